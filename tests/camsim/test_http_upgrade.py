"""Firmware upload over HTTP: the wizard's multipart body is taken, the camera is away for
faults.rebootSeconds (no HTTP, no multicast answer) and comes back with the new firmware."""

import hashlib
import os
import sys
import time

from camlab import SEARCH, Adapter, Outdir, field_text, fleet_cameras, main, parse_header, wait_until
from httplab import FIRMWARE_HEADERS, firmware_body, request, silent

out = Outdir(sys.argv[1])
fleet = fleet_cameras(sys.argv[2])
lan = Adapter("pc0", "10.9.0.10")
HOST = "10.9.0.45"  # web5: rebootSeconds 4, firmwareAfterUpgrade 4.0.0-b7
MAC = fleet["web5"]["mac"]


def searched_firmware(seconds=1.5):
    """The firmware in web5's search answer, or None when it does not answer."""
    lan.drain()
    lan.send(lan.header(SEARCH, mac=MAC))
    answers = lan.collect(seconds, lambda d: parse_header(d)["command"] == SEARCH + 1
                          and parse_header(d)["mac"] == MAC)
    return field_text(answers[0], 192 + 162, 65) if answers else None


def system_values():
    return request(HOST, "/cgi-bin/system.cgi").values()


def check_malformed_uploads_are_refused():
    image = b"\x7fELF" + bytes(100)
    cases = [  # body, headers
        (firmware_body("fw.bin", image), {}),  # no multipart Content-Type
        (firmware_body("fw.bin", image).replace(b'name="file"', b'name="image"'), FIRMWARE_HEADERS),
        (firmware_body("fw.bin", b""), FIRMWARE_HEADERS),
        (firmware_body("fw.bin", image)[:200], FIRMWARE_HEADERS),  # cut short
    ]
    for body, headers in cases:
        answer = request(HOST, "/cgi-bin/upgradeFirmware.cgi", body=body, headers=headers)
        assert answer.status == 400, answer
        assert answer.pairs() == [("statusCode", "3"),
                                  ("statusString", "no firmware file in the request")], answer
        assert request(HOST, "/cgi-bin/system.cgi", timeout=1.0).status == 200, "went away"
    assert out.state("web5")["runtime"]["status"] == "running"
    assert out.state("web5")["firmware"] == "3.2.1"


def check_upgrade_reboots_into_the_new_firmware():
    assert (system_values()["firmwareVersion"], system_values()["bootCount"]) == ("3.2.1", "1")
    assert searched_firmware() == "3.2.1"
    image = os.urandom(100 * 1024)
    name = "C:\\Users\\op\\Documents\\0f8fad5b-d9cb-469f-a165-70867728950e.bin"
    answer = request(HOST, "/cgi-bin/upgradeFirmware.cgi", body=firmware_body(name, image),
                     headers=FIRMWARE_HEADERS, timeout=10)
    answered = time.monotonic()
    assert (answer.status, answer.text) == (200, "statusCode=0\n"), answer

    # Away: HTTP and multicast stay silent, the dump says so.
    assert silent(HOST, "/cgi-bin/system.cgi", seconds=1.5), "HTTP answered during the reboot"
    assert searched_firmware(1.0) is None, "multicast answered during the reboot"
    assert out.state("web5")["runtime"]["online"] is False

    # Back after about four seconds, with one more boot and the new firmware.
    def back():
        try:
            return request(HOST, "/cgi-bin/system.cgi", timeout=1.0).status == 200
        except OSError:
            return False
    assert wait_until(back, 15, step=0.25), "the camera did not come back"
    away = time.monotonic() - answered
    assert 3.5 <= away < 9, f"away for {away:.1f} s, rebootSeconds is 4"
    values = system_values()
    assert (values["firmwareVersion"], values["bootCount"]) == ("4.0.0-b7", "2"), values
    assert searched_firmware() == "4.0.0-b7"
    state = out.state("web5")
    assert (state["firmware"], state["upnp"]["modelNumber"]) == ("4.0.0-b7", "4.0.0-b7"), state
    assert (state["runtime"]["online"], state["runtime"]["bootCount"]) == (True, 2)

    http = [e for e in out.requests("web5") if e["protocol"] == "http"]
    upload = [e for e in http if e["command"] == "/cgi-bin/upgradeFirmware.cgi"][-1]
    assert upload["upload"] == {"fileName": name, "size": len(image),
                                "sha256": hashlib.sha256(image).hexdigest()}, upload["upload"]
    assert upload["body"].startswith("action=upgrade\r\n-----------------------------7da1a92410444"
                                     "\r\nContent-Disposition: form-data; name=\"file\"")
    assert upload["body"].endswith(f"<{len(image)} bytes>\r\n-----------------------------"
                                   "7da1a92410444\r\nContent-Disposition: form-data; "
                                   "name=\"send\"\r\n\r\n\r\n-----------------------------"
                                   "7da1a92410444--\r\n"), upload["body"][-200:]
    during = [e for e in http if e["time"] > upload["time"] and not e["answered"]]
    assert during and all(e["note"] == "rebooting" for e in during), during
    multicast = [e for e in out.requests("web5") if e["protocol"] == "multicast"
                 and e["time"] > upload["time"] and e.get("note") == "rebooting"]
    assert multicast, "the multicast search during the reboot is not logged as such"


if __name__ == "__main__":
    main([
        check_malformed_uploads_are_refused,
        check_upgrade_reboots_into_the_new_firmware,
    ])
