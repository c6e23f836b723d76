"""UPnP side of the simulated cameras: SSDP answers, description documents, announcements
after an address change and on the way out. The PC searches by hand from its namespace."""

import os
import signal
import sys

from camlab import NET_CONF, Adapter, Outdir, fleet_cameras, main, network_block, status, wait_until
from ssdp import (BASIC, DIGITAL_SECURITY_CAMERA, Listener, fetch, location_pattern,
                  parse_description, search)

out = Outdir(sys.argv[1])
fleet = fleet_cameras(sys.argv[2])

PC0, PC1 = ("pc0", "10.9.0.10"), ("pc1", "10.20.0.10")

# Who can answer pc0 (10.9.0.10/24 on "lan"): cam2 (172.16.5.9/16) and cam3 (192.168.1.245)
# are on the segment but have no route back; vs2 (192.168.7.30) sends its answer to a gateway
# that is not there; vs1 has UPnP off; cam9 is on "far"; cam4 is the one Basic:1 device.
CAMERAS_ON_PC0 = {"cam1", "cam5", "cam6", "cam7", "cam8"}
BASIC_ON_PC0 = {"cam4"}
NO_ROUTE_BACK = {"cam2", "cam3"}
LOST_AT_GATEWAY = "vs2"
RANDOM_DROPS = "cam7"  # faults.dropAnswers with probability 0.5


def udn_of(name):
    entry = fleet[name]
    return entry.get("upnp", {}).get("udn", "uuid:00000000-0000-1000-8000-"
                                     + entry["mac"].replace(":", ""))


def type_of(name):
    return fleet[name].get("upnp", {}).get("deviceType", DIGITAL_SECURITY_CAMERA)


def ip_of(name):
    return out.state(name)["address"]["ip"]


def upnp_log(name, since=0):
    return [e for e in out.requests(name)[since:] if e["protocol"] == "upnp"]


def expected_description(name):
    """The description's fields as the fleet file gives them (defaults spelt out here)."""
    entry = fleet[name]
    upnp = entry.get("upnp", {})
    mac_hex = entry["mac"].replace(":", "")
    http = {"enabled": True, "port": 80, **entry.get("http", {})}
    https = {"enabled": False, "port": 443, **entry.get("https", {})}
    ip = ip_of(name)
    return {
        "deviceType": type_of(name),
        "friendlyName": upnp.get("friendlyName", entry.get("cameraName", name)),
        "manufacturer": entry.get("manufacturer", "Talvenor"),
        "modelName": entry["model"],
        "modelNumber": upnp.get("modelNumber", entry.get("firmware", "1.0.0")),
        "UDN": udn_of(name),
        "serialNumber": entry.get("deviceInfo", {}).get("65", mac_hex.upper()),
        "presentationURL": (f"https://{ip}:{https['port']}/" if https["enabled"]
                            else f"http://{ip}:{http['port']}/"),
    }


def by_camera(answers):
    """{camera name: [answers]} by source address; an answer from an unknown address fails."""
    names = {ip_of(n): n for n in fleet}
    grouped = {}
    for a in answers:
        assert a.ip in names, f"answer from {a.ip}, which is no camera: {a}"
        grouped.setdefault(names[a.ip], []).append(a)
    return grouped


def log_entry_for(name, port, since):
    """The one upnp log line of `name` for the search sent from `port`, or None."""
    lines = [e for e in upnp_log(name, since) if e["from"].endswith(f":{port}")]
    assert len(lines) <= 1, lines
    return lines[0] if lines else None


def check_answers_to_the_first_searches_go_missing_then_come_late():
    # cam6 drops the answers to its first two requests and sends every answer 400 ms late.
    # Nothing else has searched yet, so these are its first requests.
    udn = udn_of("cam6")
    results = [search(*PC0, st=udn, mx=1, seconds=2.2) for _ in range(3)]
    assert results[0] == [] and results[1] == [], results[:2]
    assert len(results[2]) == 1, results[2]
    late = results[2][0]
    assert late.ip == "10.9.0.26" and late.headers["USN"] == udn, late
    assert 0.38 <= late.after < 1.4 + 0.4, f"answered after {late.after:.2f} s (MX 1 + 400 ms)"
    lines = upnp_log("cam6")
    assert [(e["st"], e["answered"], e["dropped"]) for e in lines] == [
        (udn, False, True), (udn, False, True), (udn, True, False)], lines


def check_search_by_type_answers_exactly_the_devices_of_that_type():
    for device_type, expected in ((DIGITAL_SECURITY_CAMERA, CAMERAS_ON_PC0),
                                  (BASIC, BASIC_ON_PC0)):
        since = {n: len(out.requests(n)) for n in fleet}
        answers = search(*PC0, st=device_type, mx=2)
        grouped = by_camera(answers)
        required = expected - {RANDOM_DROPS}
        assert required <= set(grouped) <= expected, (device_type, sorted(grouped))
        for name, theirs in grouped.items():
            assert len(theirs) == 1, (name, theirs)
            a = theirs[0]
            assert a.first_line == "HTTP/1.1 200 OK", a.first_line
            late = fleet[name].get("faults", {}).get("delayMs", 0) / 1000
            assert a.source[1] == 1900 and a.after < 2 + late + 0.3, a  # MX 2, then the delay
            assert a.headers["ST"] == device_type, a
            assert a.headers["USN"] == f"{udn_of(name)}::{device_type}", a
            assert location_pattern(ip_of(name), udn_of(name)).match(a.headers["LOCATION"]), a
            assert "EXT" in a.headers and a.headers["CACHE-CONTROL"].startswith("max-age="), a
        # The request log tells the same story, camera by camera.
        for name in fleet:
            lines = [e for e in upnp_log(name, since[name]) if e["st"] == device_type]
            if name in ("vs1", "cam9"):  # no UPnP device / another segment: never reached
                assert lines == [], (name, lines)
                continue
            assert len(lines) == 1, (name, lines)
            e = lines[0]
            assert e["command"] == "M-SEARCH" and e["mx"] == "2" and e["man"] == '"ssdp:discover"'
            assert e["from"].startswith("10.9.0.10:"), e
            sent = name in grouped or (name == LOST_AT_GATEWAY and device_type == type_of(name))
            assert e["answered"] == sent, (name, e, sorted(grouped))
            if type_of(name) != device_type:
                assert e.get("note") == "not this device's type or UDN", e
            elif name in NO_ROUTE_BACK:
                assert e.get("note") == "no route back to the sender", e


def check_ssdp_all_gets_root_device_udn_and_type_from_each_device():
    grouped = by_camera(search(*PC0, st="ssdp:all", mx=2))
    everyone = CAMERAS_ON_PC0 | BASIC_ON_PC0
    assert everyone - {RANDOM_DROPS} <= set(grouped) <= everyone, sorted(grouped)
    for name, theirs in grouped.items():
        udn, device_type = udn_of(name), type_of(name)
        got = sorted((a.headers["ST"], a.headers["USN"]) for a in theirs)
        assert got == sorted([("upnp:rootdevice", f"{udn}::upnp:rootdevice"), (udn, udn),
                              (device_type, f"{udn}::{device_type}")]), (name, got)
        assert len({a.headers["LOCATION"] for a in theirs}) == 1, theirs


def check_targets_of_nobody_get_no_answer():
    cases = [
        DIGITAL_SECURITY_CAMERA.replace(":1", ":2"),  # a later version than any device has
        BASIC.lower(),                                # targets compare case-sensitively
        "uuid:00000000-0000-1000-8000-001A2B3C4D99",  # nobody's UDN
        udn_of("vs1"),                                # the device with UPnP off
    ]
    for st in cases:
        answers = search(*PC0, st=st, mx=1)
        assert answers == [], (st, answers)
    # Searches GSSDP does not take, whatever they look for: the camera drops them itself and
    # logs why (GSSDP would only warn on the camera's standard error).
    since = len(out.requests("cam8"))
    refused = [  # MX, MAN, note
        (None, '"ssdp:discover"', "no positive MX"),
        (0, '"ssdp:discover"', "no positive MX"),
        (1, "ssdp:discover", 'MAN is not "ssdp:discover"'),
        (1, None, 'MAN is not "ssdp:discover"'),
    ]
    for mx, man, _ in refused:
        answers = search(*PC0, st=udn_of("cam8"), mx=mx, man=man, seconds=1.5)
        assert answers == [], (mx, man, answers)
    lines = upnp_log("cam8", since)
    assert [(e["answered"], e.get("note")) for e in lines] == [
        (False, note) for _, _, note in refused], lines
    # A target with a lower version is answered, in the words of the search.
    older = BASIC.replace(":1", ":0")
    answers = search(*PC0, st=older, mx=1)
    assert [(a.ip, a.headers["ST"]) for a in answers] == [(ip_of("cam4"), older)], answers


def check_other_segment_hears_only_its_own_camera():
    answers = search(*PC1, st=DIGITAL_SECURITY_CAMERA, mx=2)
    assert [(a.ip, a.headers["USN"]) for a in answers] == [
        ("10.20.0.21", f"{udn_of('cam9')}::{DIGITAL_SECURITY_CAMERA}")], answers


def check_descriptions_match_the_fleet():
    grouped = by_camera(search(*PC0, st="upnp:rootdevice", mx=2))
    names = sorted(set(grouped) | {n for n in CAMERAS_ON_PC0 | BASIC_ON_PC0 if n != RANDOM_DROPS})
    for name in names:
        assert name in grouped, f"{name} did not answer"
        location = grouped[name][0].headers["LOCATION"]
        since = len(out.requests(name))
        code, body = fetch(location)
        assert code == 200, (name, location, code, body)
        got = parse_description(body)
        want = expected_description(name)
        for field, value in want.items():
            assert got[field] == value, (name, field, got[field], value)
        # The wizard takes the MAC from the UDN's last group.
        last = got["UDN"].split("-")[-1]
        assert ":".join(last[i:i + 2] for i in range(0, 12, 2)) == fleet[name]["mac"], got["UDN"]
        upc = got["UPC"]
        assert len(upc) == 12 and upc.isdigit(), upc
        odd, even = sum(map(int, upc[0:11:2])), sum(map(int, upc[1:11:2]))
        assert (3 * odd + even + int(upc[11])) % 10 == 0, f"UPC check digit: {upc}"
        made_up = bool(want["manufacturer"])  # the URLs exist only with a manufacturer
        assert bool(got["manufacturerURL"]) == made_up and bool(got["modelURL"]) == made_up, got
        assert got["modelDescription"], got
        # The server logs a request once its response is out: shortly after the PC has it.
        assert wait_until(lambda: any(e["command"] == "GET" for e in upnp_log(name, since)), 2)
        fetched = [e for e in upnp_log(name, since) if e["command"] == "GET"]
        assert len(fetched) == 1 and fetched[0]["status"] == 200, fetched
        assert fetched[0]["url"] == "/" + location.split("/", 3)[3], fetched
        assert fetched[0]["from"].startswith("10.9.0.10:"), fetched
    # Fields the defaults do not give.
    cam1 = parse_description(fetch(grouped["cam1"][0].headers["LOCATION"])[1])
    assert cam1["modelDescription"] == fleet["cam1"]["deviceInfo"]["470"]
    assert cam1["presentationURL"] == "https://10.9.0.21:8443/"  # HTTPS on: its scheme and port
    cam4 = parse_description(fetch(grouped["cam4"][0].headers["LOCATION"])[1])
    assert cam4["manufacturer"] == "" and cam4["friendlyName"] == "Side Door & <Yard>", cam4


def configure(adapter, name, block):
    mac = fleet[name]["mac"]
    echo = out.state(name)["echo"]
    got = adapter.request(adapter.header(NET_CONF, mac=mac, echo=echo) + block, NET_CONF + 1, mac)
    assert got is not None and status(got) == (7, ""), got


def alive_from(ip, name):
    """done() for Listener.collect_until: ssdp:alive for all three targets of `name` from `ip`."""
    udn = udn_of(name)
    wanted = {"upnp:rootdevice", udn, type_of(name)}

    def done(found):
        seen = {h["NT"] for source, h in found if source == ip
                and h.get("NTS") == "ssdp:alive" and h.get("USN", "").startswith(udn)}
        return wanted <= seen
    return done


def check_address_change_moves_the_announcement():
    lan = Adapter("pc0", "10.9.0.10")
    listener = Listener(*PC0)
    try:
        old_location = search(*PC0, st=udn_of("cam8"), mx=1)[0].headers["LOCATION"]
        configure(lan, "cam8", network_block(0, "10.9.0.88", "255.255.255.0", "10.9.0.1"))
        assert wait_until(lambda: ip_of("cam8") == "10.9.0.88", 5), "the address did not change"
        found = listener.collect_until(alive_from("10.9.0.88", "cam8"), 5)
        assert alive_from("10.9.0.88", "cam8")(found), f"no ssdp:alive from 10.9.0.88: {found}"
        new_location = location_pattern("10.9.0.88", udn_of("cam8"))
        for source, h in found:
            if source == "10.9.0.88" and h["NTS"] == "ssdp:alive":
                assert new_location.match(h["LOCATION"]), h
        answers = search(*PC0, st=udn_of("cam8"), mx=1)
        assert len(answers) == 1 and answers[0].ip == "10.9.0.88", answers
        location = answers[0].headers["LOCATION"]
        assert new_location.match(location), location
        code, body = fetch(location)
        assert code == 200, (code, body)
        assert parse_description(body)["presentationURL"] == "http://10.9.0.88:80/"
        assert fetch(old_location, seconds=1.0)[0] is None, "the old description still answers"

        # Moved out of the PC's subnet, it announces from there (multicast still reaches the
        # PC) but cannot answer a search.
        since = len(out.requests("cam8"))
        configure(lan, "cam8", network_block(0, "172.30.1.5", "255.255.0.0"))
        found = listener.collect_until(alive_from("172.30.1.5", "cam8"), 5)
        assert alive_from("172.30.1.5", "cam8")(found), f"no ssdp:alive from 172.30.1.5: {found}"
        assert search(*PC0, st=udn_of("cam8"), mx=1) == []
        notes = [e.get("note") for e in upnp_log("cam8", since) if e["command"] == "M-SEARCH"]
        assert notes == ["no route back to the sender"], notes
    finally:
        listener.close()


def check_stopping_camera_says_byebye():
    pids = dict(line.split() for line in open(os.path.join(out.path, "pids")))
    udn = udn_of("cam5")
    wanted = {f"{udn}::upnp:rootdevice", udn, f"{udn}::{type_of('cam5')}"}
    listener = Listener(*PC0)
    try:
        os.kill(int(pids["cam5"]), signal.SIGTERM)
        found = listener.collect_until(
            lambda f: wanted <= {h["USN"] for s, h in f if h.get("NTS") == "ssdp:byebye"}, 5)
    finally:
        listener.close()
    byebyes = {h["USN"] for source, h in found if h.get("NTS") == "ssdp:byebye"}
    assert wanted <= byebyes, found
    assert all(source == "10.9.0.25" for source, h in found if h["USN"] in wanted), found
    assert wait_until(lambda: out.state("cam5")["runtime"]["status"] == "stopped", 5)
    assert search(*PC0, st=udn, mx=1) == []


def check_no_warnings_from_glib():
    for name in fleet:
        with open(os.path.join(out.path, "logs", f"{name}.log")) as f:
            text = f.read()
        assert "WARNING" not in text and "CRITICAL" not in text, (name, text)


if __name__ == "__main__":
    main([
        check_answers_to_the_first_searches_go_missing_then_come_late,  # first: counts requests
        check_search_by_type_answers_exactly_the_devices_of_that_type,
        check_ssdp_all_gets_root_device_udn_and_type_from_each_device,
        check_targets_of_nobody_get_no_answer,
        check_other_segment_hears_only_its_own_camera,
        check_descriptions_match_the_fleet,
        check_address_change_moves_the_announcement,
        check_stopping_camera_says_byebye,
        check_no_warnings_from_glib,
    ])
