#!/usr/bin/python3
"""A Mass Deployment configure run of COUNT cameras through the wizard's pages against the
same job through lumeris-cli, on the simulated fleet of run-mass-deployment-timing; runs in
the lab's PC namespace.

    mass_deployment_timing.py CLI WINDOW_BENCH COUNT RUNS

RUNS times, in turn, each moving every camera to a new address and name (the runs take
turns between two address ranges, so each one changes every camera):
- "CLI batch configure FILE --json" under /usr/bin/time: its wall time (its search
  included), how many cameras succeeded and its peak resident memory;
- WINDOW_BENCH FILE COUNT on a virtual X display: from Next on the mode page until the
  result page shows (the task selection page's search until every camera is listed
  included), the run alone (the import page's Next to the result page), the
  user-interface thread's largest gap meanwhile and the program's peak resident memory.
Prints each run, then the medians, the window's time over the CLI's, and both against the
floor that the batch engine's waves and pauses set (batch_floor.py).
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

from batch_floor import cli_search_ms, configure_floor_ms, configure_with_ticks_ms
from batch_timing import mac, settings_file
from window_responsiveness import figures_on_virtual_display

WINDOW_RUN_LIMIT_S = 900
NETWORK_TYPE = "Network Type (DHCP:1. Static IP:0)"


def configure_file(cli, count, turn):
    """The settings file of the given turn: every camera to 10.9.<3 + turn % 2>.N."""
    rows = [{"MAC": mac(1, i), "Camera Name": f"Turn {turn} camera {i}", "Username": "admin",
             "Password": "kelpo", NETWORK_TYPE: "0", "IP": f"10.9.{3 + turn % 2}.{i}",
             "Subnet Mask": "255.255.0.0", "Gateway": "10.9.0.1"} for i in range(1, count + 1)]
    return settings_file(cli, rows)


def cli_run(cli, path):
    with tempfile.TemporaryDirectory() as work:
        time_path = os.path.join(work, "time")
        start = time.monotonic()
        done = subprocess.run(["/usr/bin/time", "-o", time_path, "-f", "%M", cli, "batch",
                               "configure", path, "--json"], capture_output=True, text=True,
                              stdin=subprocess.DEVNULL)
        seconds = time.monotonic() - start
        with open(time_path, encoding="utf-8") as peak:
            peak_kb = int(peak.read().split()[-1])
    results = json.loads(done.stdout or "[]")
    return {"totalMs": 1000 * seconds, "succeeded": sum(1 for r in results if r["result"] == 0),
            "peakKb": peak_kb}


def median(runs, key):
    return statistics.median(run[key] for run in runs)


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    cli, bench, count, runs = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    clis, windows = [], []
    for run in range(1, runs + 1):
        clis.append(cli_run(cli, configure_file(cli, count, 2 * run)))
        windows.append(figures_on_virtual_display(
            bench, [configure_file(cli, count, 2 * run + 1), str(count)], WINDOW_RUN_LIMIT_S))
        c, w = clis[-1], windows[-1]
        print(f"run {run}: cli {c['totalMs']:.0f} ms ({c['succeeded']}/{count} succeeded, peak "
              f"{c['peakKb'] / 1024:.0f} MB); window {w['totalMs']} ms, of it listing "
              f"{w['listedMs']} ms and the run {w['runMs']} ms ({w['succeeded']}/{count} "
              f"succeeded, peak {w['peakKb'] / 1024:.0f} MB); largest UI gap {w['gapMs']} ms "
              f"(busy {w['gapBusyMs']} ms)", flush=True)
    search_ms, floor_ms = cli_search_ms(), configure_floor_ms(count)
    cli_ms, window_ms = median(clis, "totalMs"), median(windows, "totalMs")
    cli_job_ms, run_ms = cli_ms - search_ms, median(windows, "runMs")
    print(f"median of {runs} runs over {count} cameras: cli {cli_ms:.0f} ms (without its "
          f"{search_ms / 1000:.0f} s search {cli_job_ms:.0f} ms), peak "
          f"{median(clis, 'peakKb') / 1024:.0f} MB; window {window_ms:.0f} ms (listing "
          f"{median(windows, 'listedMs'):.0f} ms, run {run_ms:.0f} ms), peak "
          f"{median(windows, 'peakKb') / 1024:.0f} MB; window/cli {window_ms / cli_ms:.2f}, run "
          f"alone {run_ms / cli_job_ms:.2f}; largest UI gap {median(windows, 'gapMs'):.0f} ms "
          f"(busy {median(windows, 'gapBusyMs'):.0f} ms), the worst run "
          f"{max(w['gapMs'] for w in windows)} ms")
    print(f"floor of the run (waves x settle pause) {floor_ms / 1000:.1f} s, with the engine's "
          f"ticks about {configure_with_ticks_ms(count) / 1000:.1f} s: cli without its search "
          f"{cli_job_ms / floor_ms:.2f} x the floor (+{(cli_job_ms - floor_ms) / 1000:.1f} s), "
          f"window run {run_ms / floor_ms:.2f} x (+{(run_ms - floor_ms) / 1000:.1f} s)")


if __name__ == "__main__":
    main()
