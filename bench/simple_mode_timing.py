#!/usr/bin/env python3
"""Times a Simple-mode "lumeris-cli configure" of one camera in the lab that
run-simple-mode-timing builds (PC 10.9.0.10/24, gateway 10.9.0.1).

    simple_mode_timing.py fleet             writes the fleet file to stdout
    simple_mode_timing.py run CLI CAMERA    configures CAMERA (fallback or static) once and
                                            prints one JSON line with its figures
    simple_mode_timing.py report RUNS       the figures of every run and their medians

Per run:
- next: from the search page's Next (its diagnostic line on standard error) to the
  command's end, which prints the page the wizard ended on;
- wall: the whole command, the search that finds the camera included;
- page and result: where the wizard ended ("congratulation" and 0 when configured).
"""
import json
import statistics
import subprocess
import sys
import time

CAMERAS = {
    # DHCP without a server: the camera sits on its fallback address 192.168.1.245.
    "fallback": {"mac": "02:54:58:00:00:01", "address": {"type": "dhcp"}},
    # A static address outside the PC's subnet: the camera cannot be reached as it is.
    "static": {"mac": "02:54:58:00:00:02",
               "address": {"type": "static", "ip": "192.168.50.40", "gateway": "192.168.50.1"}},
}
NEXT_LINE = "Lumeris::Click next button on search page"


def fleet():
    cameras = [{"name": name, "model": "TRV-8310", **camera} for name, camera in CAMERAS.items()]
    return {"defaults": {"users": [{"name": "admin", "password": "kelpo", "privilege": 1}]},
            "cameras": cameras}


def run(cli, camera):
    start = time.monotonic()
    command = subprocess.Popen(
        [cli, "configure", CAMERAS[camera]["mac"], "--mode", "simple", "--json", "--log-level",
         "2"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL,
        text=True)
    next_at = None
    for line in command.stderr:
        if next_at is None and NEXT_LINE in line:
            next_at = time.monotonic()
    output = command.stdout.read()
    command.wait()
    end = time.monotonic()
    result = json.loads(output) if output.strip() else {}
    print(json.dumps({"camera": camera, "wall": end - start,
                      "next": None if next_at is None else end - next_at,
                      "page": result.get("pageName"), "result": result.get("result"),
                      "ip": result.get("camera", {}).get("ip")}))


def report(path):
    with open(path, encoding="utf-8") as f:
        runs = [json.loads(line) for line in f if line.strip()]
    print(f"{'camera':10} {'next s':>8} {'wall s':>8}  page / result / address")
    for r in runs:
        nxt = "-" if r["next"] is None else f"{r['next']:.2f}"
        print(f"{r['camera']:10} {nxt:>8} {r['wall']:8.2f}  {r['page']} / {r['result']} / {r['ip']}")
    for camera in CAMERAS:
        mine = [r for r in runs if r["camera"] == camera]
        nexts = [r["next"] for r in mine if r["next"] is not None]
        configured = sum(1 for r in mine if r["page"] == "congratulation" and r["result"] == 0)
        if not mine:
            continue
        median_next = f"{statistics.median(nexts):.2f} s" if nexts else "-"
        print(f"median {camera}: Next to end {median_next}, whole command "
              f"{statistics.median(r['wall'] for r in mine):.2f} s "
              f"({configured} of {len(mine)} runs configured)")


def main():
    if sys.argv[1:2] == ["fleet"]:
        json.dump(fleet(), sys.stdout, indent=1)
    elif sys.argv[1:2] == ["run"] and len(sys.argv) == 4:
        run(sys.argv[2], sys.argv[3])
    elif sys.argv[1:2] == ["report"] and len(sys.argv) == 3:
        report(sys.argv[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
