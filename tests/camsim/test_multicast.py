"""Multicast protocol of the simulated cameras, checked byte for byte against the tables."""

import struct
import sys

from camlab import (AUTH, HTTPINFO, NET_QUERY, NETCONN, NETTYPE, SEARCH, UNKNOWN_ACK, Adapter,
                    Outdir, auth_block, fleet_cameras, header, main, parse_header,
                    parse_network_block, status, text)

out = Outdir(sys.argv[1])
fleet = fleet_cameras(sys.argv[2])
lan = Adapter("pc0", "10.9.0.10")
far = Adapter("pc1", "10.20.0.10", gateway="10.20.0.1")

MULTICAST_ON_LAN = ["cam1", "cam2", "cam3", "cam4", "cam5", "cam6", "cam7", "cam8"]


def echo_of(name):
    return out.state(name)["echo"]


def search(adapter, seconds=2.5, mac=""):
    """Every search answer, by MAC, after one request."""
    adapter.drain()
    adapter.send(adapter.header(SEARCH, mac=mac))
    answers = adapter.collect(seconds, lambda d: parse_header(d)["command"] == SEARCH + 1)
    return {parse_header(d)["mac"]: d for d in answers}


def expected_search_answer(adapter, model, mac, echo, ip, info, firmware, manufacturer,
                           name_value, name):
    """BD_SEARCH_ACK as the tables lay it out, 924 bytes."""
    h = text(model, 16) + struct.pack("<H", 111) + text(mac, 18) + struct.pack("<H", echo)
    h += adapter.address_part() + bytes(5)
    status_block = struct.pack("<H", 0) + text(f"IP={ip}\n", 126)
    device = bytearray(598)
    widths = {0: 65, 65: 65, 130: 32, 162: 65, 227: 65, 292: 65, 357: 65, 422: 16, 438: 32, 470: 128}
    texts = dict(info)
    texts[162], texts[438] = firmware, manufacturer
    for offset, value in texts.items():
        device[offset:offset + widths[offset]] = text(value, widths[offset])
    name_block = struct.pack("<I", name_value) + text(name, 128)
    return h + status_block + bytes(device) + bytes(2) + name_block


def check_search_answer_byte_for_byte():
    answers = search(lan)
    c = fleet["cam1"]
    got = answers.get(c["mac"])
    assert got is not None, f"cam1 did not answer; answers from {sorted(answers)}"
    assert len(got) == 924, len(got)
    info = {int(k): v for k, v in c["deviceInfo"].items()}
    expected = expected_search_answer(lan, "TRV-8310", "00:1A:2B:3C:4D:01", 4660, "10.9.0.21",
                                      info, "3.2.1-b45", "Talvenor", 5, "Lobby Camera")
    for offset in range(924):
        assert got[offset] == expected[offset], (
            f"byte {offset}: got {got[offset]:#04x}, want {expected[offset]:#04x}; "
            f"got {got[max(0, offset - 8):offset + 8]!r}")
    # The same facts at their absolute offsets, read independently of the builder above.
    assert got[0:9] == b"TRV-8310\0"
    assert struct.unpack_from("<H", got, 16)[0] == 111
    assert got[18:36] == b"00:1A:2B:3C:4D:01\0"
    assert struct.unpack_from("<H", got, 36)[0] == 0x1234
    assert got[38:59] == bytes([0, 10, 9, 0, 10, 255, 255, 255, 0, 10, 9, 0, 10]) + bytes(8)
    assert got[64:66] == b"\0\0" and got[66:80] == b"IP=10.9.0.21\n\0"
    assert got[192 + 162:192 + 172] == b"3.2.1-b45\0"
    assert got[192 + 438:192 + 447] == b"Talvenor\0"
    assert got[790:792] == b"\0\0"
    assert got[792:796] == struct.pack("<I", 5) and got[796:809] == b"Lobby Camera\0"


def check_every_lan_camera_answers_search_with_defaults():
    answers = search(lan)
    macs = {fleet[n]["mac"]: n for n in MULTICAST_ON_LAN}
    # cam6 drops its first answers; cam7 drops by chance: both are checked elsewhere.
    for mac, name in macs.items():
        if name in ("cam6", "cam7"):
            continue
        assert mac in answers, f"{name} ({mac}) did not answer the search"
    for mac in answers:
        assert mac in macs, f"unexpected answer from {mac} (not a multicast camera on this segment)"
    # Defaults of a minimal entry: manufacturer Talvenor, firmware 1.0.0, camera name = host
    # name, model at device-info offset 0, MAC without colons at offset 65, name value 1.
    got = answers[fleet["cam8"]["mac"]]
    assert parse_header(got)["echo"] == echo_of("cam8") != 0
    assert status(got) == (0, "IP=10.9.0.28\n")
    assert got[192:201] == b"TRV-8310\0"
    assert got[192 + 65:192 + 78] == b"001A2B3C4D08\0"
    assert got[192 + 162:192 + 168] == b"1.0.0\0"
    assert got[192 + 438:192 + 447] == b"Talvenor\0"
    assert got[792:796] == struct.pack("<I", 1) and got[796:801] == b"cam8\0"
    # A camera that still has the address DHCP gives without a server.
    assert status(answers[fleet["cam3"]["mac"]]) == (0, "IP=192.168.1.245\n")


def check_answers_leave_from_the_address_they_report():
    # Also when the cameras share one interface and one socket (start-fleet --shared-host).
    lan.drain()
    lan.send(lan.header(SEARCH))
    sources = []
    answers = lan.collect(2.5, lambda d: parse_header(d)["command"] == SEARCH + 1, sources)
    assert len(answers) >= len(MULTICAST_ON_LAN) - 2, len(answers)  # cam6, cam7 may drop
    for answer, source in zip(answers, sources):
        assert status(answer) == (0, f"IP={source}\n"), (parse_header(answer)["mac"], source)


def check_camera_on_foreign_subnet_answers_and_full_fields_have_no_terminator():
    answers = search(lan)
    got = answers.get("00:1a:2b:3c:4d:02")
    assert got is not None, "cam2 (172.16.5.9/16, PC on 10.9.0.0/24) did not answer"
    assert got[0:16] == b"TRV-9000X-PRO-4K", got[0:16]  # fills the field: no terminator
    assert got[18:36] == b"00:1a:2b:3c:4d:02\0", "MAC text is sent as configured"
    assert status(got) == (0, "IP=172.16.5.9\n")
    name = fleet["cam2"]["cameraName"].encode()
    assert len(name) == 128 and got[796:924] == name
    assert got[192 + 438:192 + 470] == text("Talvenor Imaging Co", 32)


def check_segments_keep_apart_and_address_part_is_the_senders():
    answers = search(far)
    assert list(answers) == ["00:1A:2B:3C:4D:09"], f"from pc1 on 'far': {sorted(answers)}"
    got = answers["00:1A:2B:3C:4D:09"]
    assert got[38:59] == far.address_part()
    assert got[39:43] == bytes([10, 20, 0, 10]) and got[47:51] == bytes([10, 20, 0, 1])
    assert status(got) == (0, "IP=10.20.0.21\n")
    # Whatever the sender puts there comes back unchanged: type byte, gateway, both DNS.
    request = header(SEARCH, address_type=1, ip="10.9.0.10", mask="255.255.255.0",
                     gateway="10.9.0.1", dns1="10.9.0.53", dns2="8.8.4.4")
    lan.drain()
    lan.send(request)
    replies = lan.collect(2.0, lambda d: parse_header(d)["mac"] == "00:1A:2B:3C:4D:01")
    assert len(replies) == 1, len(replies)
    assert replies[0][38:59] == request[38:59] and replies[0][38] == 1


def check_search_for_one_mac_and_requests_for_other_macs():
    answers = search(lan, mac="00:1A:2B:3C:4D:04")
    assert list(answers) == ["00:1A:2B:3C:4D:04"], sorted(answers)
    lan.drain()
    for command in (NET_QUERY, AUTH, HTTPINFO, 150):
        body = auth_block("admin", "admin") if command == AUTH else b""
        lan.send(lan.header(command, mac="00:1A:2B:3C:4D:99", echo=1) + body)
    # Requests without a MAC other than the search, and the cameras' own answers, are not
    # requests for anyone.
    lan.send(lan.header(NET_QUERY))
    lan.send(lan.header(111, mac="00:1A:2B:3C:4D:01", echo=4660))
    lan.send(lan.header(116, mac="00:1A:2B:3C:4D:01", echo=4660))
    lan.send(lan.header(UNKNOWN_ACK, mac="00:1A:2B:3C:4D:01", echo=4660))
    heard = lan.collect(2.0)
    assert heard == [], [parse_header(d) for d in heard]


ACKNOWLEDGED = (AUTH, NET_QUERY, NETTYPE, NETCONN, HTTPINFO)


def acked(name, command, body=b"", echo=None):
    """Sends one request to camera `name`; its answer, after the checks every answer meets."""
    mac = fleet[name]["mac"]
    request = lan.header(command, mac=mac, echo=echo_of(name) if echo is None else echo) + body
    expect = command + 1 if command in ACKNOWLEDGED else UNKNOWN_ACK
    got = lan.request(request, expect, mac)
    assert got is not None, f"{name}: no answer to {command}"
    h = parse_header(got)
    assert h["echo"] == echo_of(name), f"{name}: echo {h['echo']} != {echo_of(name)}"
    assert got[0:16] == text(fleet[name]["model"][:16], 16)
    assert h["address_part"] == lan.address_part(), f"{name}: address part not echoed"
    assert h["reserved"] == bytes(5)
    return got


def check_authentication():
    cases = [  # camera, user, password, result, text
        ("cam1", "admin", "admin", 3, "privilege=1\n"),
        ("cam1", "viewer", "view-only", 3, "privilege=3\n"),
        ("cam1", "admin", "wrong", 2, ""),
        ("cam1", "viewer", "admin", 2, ""),
        ("cam1", "nobody", "", 2, ""),
        ("cam1", "Admin", "admin", 2, ""),
        ("cam8", "admin", "admin", 3, "privilege=1\n"),
    ]
    for name, user, password, result, note in cases:
        got = acked(name, AUTH, auth_block(user, password))
        assert len(got) == 64 + 128, len(got)
        assert status(got) == (result, note), f"{name} {user}/{password}: {status(got)}"
    # Credentials that fill 29 bytes plus the terminator are read whole.
    got = acked("cam1", AUTH, auth_block("v" * 29, "p" * 29))
    assert status(got)[0] == 2
    logged = [e["user"] for e in out.requests("cam1") if e.get("command") == AUTH]
    assert logged[-7:] == [user for name, user, *_ in cases if name == "cam1"] + ["v" * 29], logged


def check_network_query():
    cases = [  # camera, block expected
        ("cam1", dict(type=0, ip="10.9.0.21", mask="255.255.255.0", gateway="10.9.0.1",
                      dns1="10.9.0.1", dns2="10.9.0.2", value=0, pppoe_user="", pppoe_password="")),
        ("cam2", dict(type=0, ip="172.16.5.9", mask="255.255.0.0", gateway="", dns1="", dns2="",
                      value=0, pppoe_user="", pppoe_password="")),
        ("cam3", dict(type=1, ip="192.168.1.245", mask="255.255.255.0", gateway="", dns1="",
                      dns2="", value=0, pppoe_user="", pppoe_password="")),
    ]
    for name, block in cases:
        got = acked(name, NET_QUERY)
        assert len(got) == 64 + 148, len(got)
        assert parse_network_block(got) == block, f"{name}: {parse_network_block(got)}"


def check_network_type_connection_and_http_information():
    for name, kind in (("cam1", "StaticIP"), ("cam2", "PPPoE"), ("cam3", "DHCP")):
        got = acked(name, NETTYPE)
        assert len(got) == 192 and status(got) == (4, kind), (name, status(got))
    got = acked("cam1", NETCONN)
    assert len(got) == 192 and status(got) == (0, "")
    for name, http, https in (("cam1", (1, 8080), (1, 8443)), ("cam2", (0, 80), (1, 443)),
                              ("cam8", (1, 80), (0, 443))):
        got = acked(name, HTTPINFO)
        assert len(got) == 64 + 16, len(got)
        assert struct.unpack_from("<IIII", got, 64) == http + https, (name, got[64:80])


def check_unknown_command_gets_216_header_only():
    for command in (150, 0, 112 + 1000):
        got = acked("cam1", command)
        assert len(got) == 64, len(got)
        assert parse_header(got)["command"] == UNKNOWN_ACK
        assert got[18:36] == b"00:1A:2B:3C:4D:01\0"


def check_acknowledgements_carry_the_cameras_echo_whatever_the_request_had():
    # cam2 has no echo in the fleet file: a fixed value of its own, the same in every answer,
    # also when the request carries another one.
    echo = echo_of("cam2")
    assert echo != 0 and echo != echo_of("cam1")
    for request_echo in (0, 1, echo):
        got = acked("cam2", NET_QUERY, echo=request_echo)
        assert parse_header(got)["echo"] == echo


if __name__ == "__main__":
    main([
        check_search_answer_byte_for_byte,
        check_every_lan_camera_answers_search_with_defaults,
        check_answers_leave_from_the_address_they_report,
        check_camera_on_foreign_subnet_answers_and_full_fields_have_no_terminator,
        check_segments_keep_apart_and_address_part_is_the_senders,
        check_search_for_one_mac_and_requests_for_other_macs,
        check_authentication,
        check_network_query,
        check_network_type_connection_and_http_information,
        check_unknown_command_gets_216_header_only,
        check_acknowledgements_carry_the_cameras_echo_whatever_the_request_had,
    ])
