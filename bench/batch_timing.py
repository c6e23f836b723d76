#!/usr/bin/env python3
"""Times lumeris-cli batch configure over COUNT multicast cameras and batch upgrade over
UPGRADES UPnP cameras, in the PC namespace of a lab whose fleet fleet() describes.

    batch_timing.py fleet COUNT UPGRADES      writes the fleet file to stdout
    batch_timing.py run CLI COUNT UPGRADES    runs both jobs and prints their wall times
"""
import json
import os
import subprocess
import sys
import tempfile
import time



def mac(kind, i):
    return f"02:54:57:{kind:02X}:00:{i:02X}"


def fleet(count, upgrades):
    cameras = [{"name": f"cfg{i}", "mac": mac(1, i), "model": "TRV-8310",
                "address": {"type": "static", "ip": f"10.9.1.{i}", "mask": "255.255.0.0"},
                "answers": {"multicast": True, "upnp": False}} for i in range(1, count + 1)]
    cameras += [{"name": f"upg{i}", "mac": mac(2, i), "model": "TRV-8310",
                 "address": {"type": "static", "ip": f"10.9.2.{i}", "mask": "255.255.0.0"},
                 "answers": {"multicast": False, "upnp": True},
                 "faults": {"firmwareAfterUpgrade": "4.0.0"}} for i in range(1, upgrades + 1)]
    return {"defaults": {"users": [{"name": "admin", "password": "kelpo", "privilege": 1}]},
            "cameras": cameras}


def settings_file(cli, rows):
    """A camera settings file with the program's own header (taken from an empty export)."""
    empty = tempfile.mktemp(suffix=".csv")
    subprocess.run([cli, "export-settings", empty, "--wait", "1"], capture_output=True, check=True)
    with open(empty, "rb") as f:
        header = f.read()[2:].decode("utf-16-le").split("\r\n")[0].split("\t")
    lines = [header] + [[values.get(name, "") for name in header] for values in rows]
    path = tempfile.mktemp(suffix=".csv")
    with open(path, "wb") as f:
        f.write(b"\xff\xfe" + ("\r\n".join("\t".join(line) for line in lines) + "\r\n").encode("utf-16-le"))
    return path


def timed(command):
    start = time.monotonic()
    done = subprocess.run(command, capture_output=True, text=True)
    results = json.loads(done.stdout or "[]")
    succeeded = sum(1 for r in results if r["result"] == 0)
    return time.monotonic() - start, succeeded, len(results)


def run(cli, count, upgrades):
    network_type = "Network Type (DHCP:1. Static IP:0)"
    configure_rows = [{"MAC": mac(1, i), "Camera Name": f"Configured {i}", "Username": "admin",
                       "Password": "kelpo", network_type: "0", "IP": f"10.9.3.{i}",
                       "Subnet Mask": "255.255.0.0", "Gateway": "10.9.0.1"}
                      for i in range(1, count + 1)]
    seconds, ok, total = timed([cli, "batch", "configure", settings_file(cli, configure_rows),
                                "--json"])
    print(f"batch configure: {ok}/{total} cameras succeeded in {seconds:.1f} s (8 s search included)")

    image = tempfile.mktemp(suffix=".bin")
    with open(image, "wb") as f:
        f.write(os.urandom(1 << 20))
    upgrade_rows = [{"MAC": mac(2, i), "Username": "admin", "Password": "kelpo"}
                    for i in range(1, upgrades + 1)]
    seconds, ok, total = timed([cli, "batch", "upgrade", settings_file(cli, upgrade_rows),
                                "--firmware", image, "--json"])
    print(f"batch upgrade (1 MiB image): {ok}/{total} cameras succeeded in {seconds:.1f} s "
          f"(8 s search included)")


if __name__ == "__main__":
    if sys.argv[1] == "fleet":
        json.dump(fleet(int(sys.argv[2]), int(sys.argv[3])), sys.stdout, indent=1)
    else:
        run(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
