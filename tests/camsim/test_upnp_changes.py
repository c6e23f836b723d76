"""The UPnP device follows the camera's changes made over its web interface: a new friendly
name is announced and described, UPnP switched off says byebye and goes quiet, and a firmware
upgrade keeps the device away (no announcement, no answer) until the camera is back."""

import base64
import http.client
import sys
import time

from camlab import Outdir, fleet_cameras, main, wait_until
from ssdp import Listener, fetch, location_pattern, parse_description, search

out = Outdir(sys.argv[1])
fleet = fleet_cameras(sys.argv[2])
PC0 = ("pc0", "10.9.0.10")
DSC = "urn:schemas-upnp-org:device:DigitalSecurityCamera:1"


def udn_of(name):
    return "uuid:00000000-0000-1000-8000-" + fleet[name]["mac"].replace(":", "")


def targets(name):
    """USN of each of the three things a root device announces."""
    udn = udn_of(name)
    return {f"{udn}::upnp:rootdevice", udn, f"{udn}::{DSC}"}


def post(ip, port, path, body, content_type=None):
    """A CGI request with the fleet's admin account; (status, body)."""
    headers = {"Authorization": "Basic " + base64.b64encode(b"admin:admin").decode()}
    if content_type:
        headers["Content-Type"] = content_type
    connection = http.client.HTTPConnection(ip, port, timeout=5)
    try:
        connection.request("POST", path, body=body, headers=headers)
        response = connection.getresponse()
        return response.status, response.read()
    finally:
        connection.close()


def current_location(name):
    answers = search(*PC0, st=udn_of(name), mx=1)
    assert len(answers) == 1, answers
    return answers[0].headers["LOCATION"]


def announced(listener, ip, name, kind, seconds, location_other_than=None):
    """Waits until each of the three USNs of `name` came as `kind` (ssdp:alive / ssdp:byebye)
    from `ip` (an alive with a LOCATION other than the given one), or until `seconds` passed.
    Returns whether all three came, and every NOTIFY about `name` in the order it came.
    GSSDP sends each announcement three times over, 120 ms apart, so a device just made keeps
    repeating its first ones for about two seconds."""
    wanted = targets(name)

    def fits(source, h):
        return (source == ip and h.get("NTS") == kind and h.get("USN") in wanted
                and (location_other_than is None or h.get("LOCATION") != location_other_than))

    found = listener.collect_until(
        lambda f: wanted <= {h["USN"] for s, h in f if fits(s, h)}, seconds)
    mine = [(s, h) for s, h in found if h.get("USN") in wanted]
    return wanted <= {h["USN"] for s, h in mine if fits(s, h)}, mine


def check_new_friendly_name_is_announced_and_described():
    old = current_location("cam1")
    listener = Listener(*PC0)
    try:
        status, body = post("10.9.0.21", 8080, "/cgi-bin/upnp.cgi", b"action=set&name=Front Door")
        assert (status, body) == (200, b"statusCode=0\n"), (status, body)
        complete, mine = announced(listener, "10.9.0.21", "cam1", "ssdp:alive", 5, old)
    finally:
        listener.close()
    assert complete, mine
    # Control points get a byebye for each USN before the new alive (the old device's farewell
    # and GSSDP's byebye-before-first-alive look the same), then nothing more of the old one.
    first_new = min(i for i, (_, h) in enumerate(mine)
                    if h["NTS"] == "ssdp:alive" and h["LOCATION"] != old)
    for usn in targets("cam1"):
        assert any(h["USN"] == usn and h["NTS"] == "ssdp:byebye" for _, h in mine[:first_new]), mine
    assert all(h.get("LOCATION") != old for _, h in mine[first_new:]), mine
    location = current_location("cam1")
    assert location != old and location_pattern("10.9.0.21", udn_of("cam1")).match(location)
    code, body = fetch(location)
    assert code == 200, (code, body)
    described = parse_description(body)
    assert described["friendlyName"] == "Front Door", described
    assert described["presentationURL"] == "https://10.9.0.21:8443/", described


def check_upnp_off_says_byebye_and_on_says_alive():
    old = current_location("cam1")
    listener = Listener(*PC0)
    try:
        assert post("10.9.0.21", 8080, "/cgi-bin/upnp.cgi", b"action=set&enabled=0")[0] == 200
        complete, mine = announced(listener, "10.9.0.21", "cam1", "ssdp:byebye", 5)
        assert complete, mine
        last_byebye = max(i for i, (_, h) in enumerate(mine) if h["NTS"] == "ssdp:byebye")
        later = mine[last_byebye + 1:] + listener.collect_until(lambda f: False, 1.5)
        assert not [h for _, h in later if h.get("USN") in targets("cam1")
                    and h.get("NTS") == "ssdp:alive"], later
        assert search(*PC0, st=udn_of("cam1"), mx=1) == []
        assert search(*PC0, st="ssdp:all", mx=1, seconds=2.5) != [], "the other cameras went quiet"

        assert post("10.9.0.21", 8080, "/cgi-bin/upnp.cgi", b"action=set&enabled=1")[0] == 200
        complete, mine = announced(listener, "10.9.0.21", "cam1", "ssdp:alive", 5, old)
        assert complete, mine
    finally:
        listener.close()
    assert current_location("cam1") != old


def firmware_upload():
    """(body, Content-Type) of a multipart upload with a "file" part."""
    boundary = "----camsimUpnpProof"
    body = (f"--{boundary}\r\n"
            'Content-Disposition: form-data; name="file"; filename="fw.bin"\r\n'
            "Content-Type: application/octet-stream\r\n\r\n").encode() + bytes(range(256)) * 16
    body += f"\r\n--{boundary}--\r\n".encode()
    return body, f"multipart/form-data; boundary={boundary}"


def check_rebooting_camera_is_away_until_it_is_back():
    reboot = fleet["cam8"].get("faults", {}).get("rebootSeconds", 5)
    old = current_location("cam8")
    listener = Listener(*PC0)
    try:
        body, content_type = firmware_upload()
        status, _ = post("10.9.0.28", 80, "/cgi-bin/upgradeFirmware.cgi", body, content_type)
        started = time.monotonic()
        assert status == 200, status
        complete, mine = announced(listener, "10.9.0.28", "cam8", "ssdp:byebye", 3)
        assert complete, mine
        assert wait_until(lambda: out.state("cam8")["runtime"]["online"] is False, 2)
        # Away: no search answer, no ssdp:alive until shortly before the reboot is over.
        assert search(*PC0, st=udn_of("cam8"), mx=1) == []
        left = reboot - 1.0 - (time.monotonic() - started)
        quiet = listener.collect_until(lambda f: False, max(0.0, left))
        assert not [h for _, h in quiet if h.get("USN") in targets("cam8")
                    and h.get("NTS") == "ssdp:alive"], quiet
        complete, mine = announced(listener, "10.9.0.28", "cam8", "ssdp:alive", reboot + 3, old)
        assert complete, mine
        assert time.monotonic() - started >= reboot - 0.5, "back before the reboot was over"
    finally:
        listener.close()
    assert out.state("cam8")["runtime"]["online"] is True
    assert current_location("cam8") != old


if __name__ == "__main__":
    main([
        check_new_friendly_name_is_announced_and_described,
        check_upnp_off_says_byebye_and_on_says_alive,
        check_rebooting_camera_is_away_until_it_is_back,
    ])
