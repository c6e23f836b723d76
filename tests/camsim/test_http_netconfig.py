"""Address changes over HTTP: basicNetwork.cgi and param.cgi answer at the old address, then
the camera really moves and answers only at the new one (HTTP and ping)."""

import sys

from camlab import Outdir, main, ping, wait_until
from httplab import request, silent

out = Outdir(sys.argv[1])


def answers_http(host, path="/cgi-bin/basicNetwork.cgi?action=get"):
    try:
        return request(host, path, timeout=1.0).status == 200
    except OSError:
        return False


def moved(old, new, path="/cgi-bin/basicNetwork.cgi?action=get"):
    assert wait_until(lambda: answers_http(new, path), 5), f"no HTTP answer at {new}"
    assert ping(new, 1.0), f"no echo reply from {new}"
    assert not ping(old, 1.0), f"{old} still answers ping"
    assert silent(old, path, seconds=1.5), f"{old} still answers HTTP"


def check_static_address_answer_leaves_first():
    old, new = "10.9.0.44", "10.9.0.84"
    assert ping(old, 2.0)
    body = ("action=set&addressType=0&ipv4Address=10.9.0.84&subnetMask=255.255.255.0"
            "&gatewayAddress=10.9.0.1&dnsAddress1=10.9.0.53&dnsAddress2=")
    answer = request(old, "/cgi-bin/basicNetwork.cgi?action=set", body=body)
    assert (answer.status, answer.text) == (200, "statusCode=0\n"), answer
    moved(old, new)
    assert request(new, "/cgi-bin/basicNetwork.cgi?action=get").pairs() == [
        ("addressType", "0"), ("ipv4Address", new), ("subnetMask", "255.255.255.0"),
        ("gatewayAddress", "10.9.0.1"), ("dnsAddress1", "10.9.0.53"), ("dnsAddress2", "")]
    assert out.state("web4")["address"] == {"type": "static", "ip": new, "mask": "255.255.255.0",
                                            "gateway": "10.9.0.1", "dns1": "10.9.0.53", "dns2": ""}


def check_dhcp_takes_the_lease():
    old, new = "10.9.0.84", "10.9.0.160"
    answer = request(old, "/cgi-bin/basicNetwork.cgi?action=set", body="action=set&addressType=1")
    assert answer.text == "statusCode=0\n", answer
    moved(old, new)
    values = request(new, "/cgi-bin/basicNetwork.cgi?action=get").values()
    assert (values["addressType"], values["ipv4Address"], values["gatewayAddress"]) == (
        "1", new, "10.9.0.1"), values
    assert out.state("web4")["address"]["type"] == "dhcp"


def check_refused_setting_keeps_the_address():
    host = "10.9.0.160"
    revision = out.state("web4")["runtime"]["revision"]
    answer = request(host, "/cgi-bin/basicNetwork.cgi?action=set",
                     body="action=set&addressType=0&ipv4Address=0.0.0.0&subnetMask=255.255.255.0")
    assert answer.pairs() == [("statusCode", "3"), ("statusString", "invalid network setting")]
    assert answers_http(host) and ping(host, 1.0)
    assert out.state("web4")["runtime"]["revision"] == revision


def check_param_cgi_network_update_moves_the_video_server():
    old, new = "10.9.0.50", "10.9.0.85"
    base = "/cgi-bin/admin/param.cgi?"
    list_network = base + "action=list&group=Network"
    # The network step: the UPnP name first (names without "root.", %20 in the name).
    answer = request(old, base + "action=update&Network.UPnP.Enabled=yes"
                     "&Network.UPnP.FriendlyName=Gate%202&Network.UPnP.NATTraversal.Enabled=yes")
    assert answer.text == "OK\n", answer
    assert out.state("vs1")["cameraName"] == "Gate 2"
    # A refused address changes nothing.
    answer = request(old, base + "action=update&Network.BootProto=none&Network.IPAddress=10.9.0.85"
                     "&Network.SubnetMask=255.255.0.255")
    assert answer.status == 200 and answer.text.startswith("# Error:"), answer
    assert ping(old, 1.0)
    answer = request(old, base + "action=update&Network.BootProto=none&Network.IPAddress=10.9.0.85"
                     "&Network.SubnetMask=255.255.255.0&Network.DefaultRouter=10.9.0.1"
                     "&Network.DNSServer1=10.9.0.1&Network.DNSServer2=10.9.0.2")
    assert answer.text == "OK\n", answer
    moved(old, new, list_network)
    values = dict(line.split("=", 1) for line in request(new, list_network).text.splitlines())
    assert {k: values[k] for k in ("root.Network.BootProto", "root.Network.IPAddress",
                                   "root.Network.DNSServer2", "root.Network.UPnP.FriendlyName")} == {
        "root.Network.BootProto": "none", "root.Network.IPAddress": new,
        "root.Network.DNSServer2": "10.9.0.2", "root.Network.UPnP.FriendlyName": "Gate 2"}, values


if __name__ == "__main__":
    main([
        check_static_address_answer_leaves_first,
        check_dhcp_takes_the_lease,
        check_refused_setting_keeps_the_address,
        check_param_cgi_network_update_moves_the_video_server,
    ])
