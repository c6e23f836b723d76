"""BD_NETWORK_CONF_REQ: the simulated camera answers, then really moves its address."""

import sys

from camlab import (NET_CONF, NET_QUERY, Adapter, Outdir, fleet_cameras, main, network_block,
                    parse_header, parse_network_block, ping, status, wait_until)

out = Outdir(sys.argv[1])
fleet = fleet_cameras(sys.argv[2])
lan = Adapter("pc0", "10.9.0.10")


def request(name, command, body=b""):
    mac = fleet[name]["mac"]
    echo = out.state(name)["echo"]
    got = lan.request(lan.header(command, mac=mac, echo=echo) + body, command + 1, mac)
    assert got is not None, f"{name}: no answer to {command}"
    assert parse_header(got)["echo"] == echo
    return got


def configure(name, block):
    got = request(name, NET_CONF, block)
    assert len(got) == 64 + 128, len(got)
    return status(got)


def query(name):
    return parse_network_block(request(name, NET_QUERY))


def check_static_address_moves_the_camera():
    assert ping("10.9.0.21", 2.0), "cam1 does not answer at its first address"
    result = configure("cam1", network_block(0, "10.9.0.77", "255.255.255.0", "10.9.0.1",
                                             "10.9.0.53", "9.9.9.9", value=42,
                                             pppoe_user="dsl-user", pppoe_password="dsl-pass"))
    assert result == (7, ""), result
    block = query("cam1")
    assert block == dict(type=0, ip="10.9.0.77", mask="255.255.255.0", gateway="10.9.0.1",
                         dns1="10.9.0.53", dns2="9.9.9.9", value=42, pppoe_user="dsl-user",
                         pppoe_password="dsl-pass"), block
    assert wait_until(lambda: ping("10.9.0.77", 0.5), 5), "no echo reply from the new address"
    assert not ping("10.9.0.21", 1.0), "the old address still answers"
    state = out.state("cam1")
    assert state["address"] == {"type": "static", "ip": "10.9.0.77", "mask": "255.255.255.0",
                                "gateway": "10.9.0.1", "dns1": "10.9.0.53", "dns2": "9.9.9.9"}
    # The search reports the new address too.
    lan.drain()
    lan.send(lan.header(110, mac=fleet["cam1"]["mac"]))
    answers = lan.collect(2.0, lambda d: parse_header(d)["command"] == 111)
    assert len(answers) == 1 and status(answers[0]) == (0, "IP=10.9.0.77\n")


def check_move_to_another_subnet_still_configurable_over_multicast():
    assert configure("cam1", network_block(0, "172.30.1.5", "255.255.0.0")) == (7, "")
    assert query("cam1")["ip"] == "172.30.1.5"
    assert not ping("10.9.0.77", 1.0)
    assert configure("cam1", network_block(0, "10.9.0.21", "255.255.255.0", "10.9.0.1")) == (7, "")
    assert wait_until(lambda: ping("10.9.0.21", 0.5), 5)


def check_dhcp_without_server_gives_the_fallback_address():
    assert ping("10.9.0.28", 2.0)
    # The wizard sends zeros in the address fields with type 1.
    assert configure("cam8", network_block(1)) == (7, "")
    block = query("cam8")
    assert (block["type"], block["ip"], block["mask"], block["gateway"]) == (
        1, "192.168.1.245", "255.255.255.0", ""), block
    assert not ping("10.9.0.28", 1.0), "the old address still answers"
    assert out.state("cam8")["address"]["type"] == "dhcp"


def check_dhcp_with_server_gives_the_lease():
    assert configure("cam5", network_block(1, "1.2.3.4", "255.0.0.0")) == (7, "")
    block = query("cam5")
    assert (block["type"], block["ip"], block["mask"], block["gateway"], block["dns1"]) == (
        1, "10.9.0.150", "255.255.255.0", "10.9.0.1", "10.9.0.1"), block
    assert wait_until(lambda: ping("10.9.0.150", 0.5), 5)
    assert not ping("10.9.0.25", 1.0)


def check_refused_and_unusable_settings_change_nothing():
    cases = [  # camera, block, expected status
        ("cam4", network_block(0, "10.9.0.94", "255.255.255.0"), 5),  # fault: refuses with 5
        ("cam4", network_block(1), 5),
        ("cam8", network_block(0, "10.9.0", "255.255.255.0"), None),  # not an address
        ("cam8", network_block(0, "10.9.0.95", "255.0.255.0"), None),  # mask with holes
        ("cam8", network_block(0, "", ""), None),
        ("cam8", network_block(2, "10.9.0.96", "255.255.255.0"), None),  # unknown type
    ]
    for name, block, expected in cases:
        before = query(name)
        revision = out.state(name)["runtime"]["revision"]
        result, _ = configure(name, block)
        if expected is None:
            assert result != 7, f"{name} took an unusable block"
        else:
            assert result == expected, (name, result)
        assert query(name) == before
        assert out.state(name)["runtime"]["revision"] == revision
    assert ping("10.9.0.24", 1.0), "a refused camera keeps answering at its address"


def check_short_configuration_request_is_not_acted_on():
    mac = fleet["cam4"]["mac"]
    short = lan.header(NET_CONF, mac=mac, echo=out.state("cam4")["echo"]) + network_block(
        0, "10.9.0.97", "255.255.255.0")[:100]
    assert lan.request(short, NET_CONF + 1, mac, seconds=1.5) is None
    assert query("cam4")["ip"] == "10.9.0.24"
    logged = [e for e in out.requests("cam4") if e.get("command") == NET_CONF]
    assert logged[-1]["answer"] is None and "shorter" in logged[-1]["note"], logged[-1]


if __name__ == "__main__":
    main([
        check_static_address_moves_the_camera,
        check_move_to_another_subnet_still_configurable_over_multicast,
        check_dhcp_without_server_gives_the_fallback_address,
        check_dhcp_with_server_gives_the_lease,
        check_refused_and_unusable_settings_change_nothing,
        check_short_configuration_request_is_not_acted_on,
    ])
