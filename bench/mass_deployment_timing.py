#!/usr/bin/python3
"""A 20-camera Mass Deployment configure run through the wizard's pages against the same
job through lumeris-cli, on the simulated fleet of run-mass-deployment-timing; runs in the
lab's PC namespace.

    mass_deployment_timing.py CLI WINDOW_BENCH COUNT RUNS

RUNS times, in turn, each moving every camera to a new address and name (the runs take
turns between two address ranges, so each one changes every camera):
- "CLI batch configure FILE --json": its wall time (its 8 s search included) and how many
  cameras succeeded;
- WINDOW_BENCH FILE COUNT on a virtual X display: from Next on the mode page until the
  result page shows (the task selection page's search until every camera is listed
  included), the run alone (the import page's Next to the result page), and the
  user-interface thread's largest gap meanwhile.
Prints each run, then the medians and the window's time over the CLI's.
"""
import json
import statistics
import subprocess
import sys
import time

from batch_timing import mac, settings_file
from window_responsiveness import figures_on_virtual_display

CLI_SEARCH_S = 8
WINDOW_RUN_LIMIT_S = 400
NETWORK_TYPE = "Network Type (DHCP:1. Static IP:0)"


def configure_file(cli, count, turn):
    """The settings file of the given turn: every camera to 10.9.<3 + turn % 2>.N."""
    rows = [{"MAC": mac(1, i), "Camera Name": f"Turn {turn} camera {i}", "Username": "admin",
             "Password": "kelpo", NETWORK_TYPE: "0", "IP": f"10.9.{3 + turn % 2}.{i}",
             "Subnet Mask": "255.255.0.0", "Gateway": "10.9.0.1"} for i in range(1, count + 1)]
    return settings_file(cli, rows)


def cli_run(cli, path):
    start = time.monotonic()
    done = subprocess.run([cli, "batch", "configure", path, "--json"], capture_output=True,
                          text=True, stdin=subprocess.DEVNULL)
    seconds = time.monotonic() - start
    results = json.loads(done.stdout or "[]")
    return {"totalMs": 1000 * seconds, "succeeded": sum(1 for r in results if r["result"] == 0)}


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
        print(f"run {run}: cli {c['totalMs']:.0f} ms ({c['succeeded']}/{count} succeeded); "
              f"window {w['totalMs']} ms, of it listing {w['listedMs']} ms and the run "
              f"{w['runMs']} ms ({w['succeeded']}/{count} succeeded); largest UI gap "
              f"{w['gapMs']} ms (busy {w['gapBusyMs']} ms)", flush=True)
    cli_ms, window_ms = median(clis, "totalMs"), median(windows, "totalMs")
    cli_job_ms = cli_ms - 1000 * CLI_SEARCH_S
    print(f"median of {runs} runs over {count} cameras: cli {cli_ms:.0f} ms (without its "
          f"{CLI_SEARCH_S} s search {cli_job_ms:.0f} ms); window {window_ms:.0f} ms (listing "
          f"{median(windows, 'listedMs'):.0f} ms, run {median(windows, 'runMs'):.0f} ms); "
          f"window/cli {window_ms / cli_ms:.2f}, run alone "
          f"{median(windows, 'runMs') / cli_job_ms:.2f}; largest UI gap "
          f"{median(windows, 'gapMs'):.0f} ms (busy {median(windows, 'gapBusyMs'):.0f} ms), "
          f"the worst run {max(w['gapMs'] for w in windows)} ms")


if __name__ == "__main__":
    main()
