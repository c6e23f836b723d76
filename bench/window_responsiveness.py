#!/usr/bin/python3
"""The wizard's window against lumeris-cli on the same simulated fleet (see
run-window-responsiveness); runs in the lab's PC namespace.

    window_responsiveness.py CLI WINDOW_BENCH COUNT RUNS WAIT [MAC USER PASSWORD]

Starts a virtual X display, then RUNS times, in turn:
- "CLI search --wait WAIT --json-lines" under /usr/bin/time: when its last camera was
  listed ("ms" of the last "added" line), how many, and its peak resident memory;
- WINDOW_BENCH COUNT [MAC USER PASSWORD] on the display: when the search page's list
  held COUNT rows, the user-interface thread's largest gaps (idle, search, Simple-mode
  configuration of MAC) and the window program's peak resident memory.
Prints each run, then the medians and the median of the window's listing time over the
CLI's, pair by pair.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile

from window_startup import start_xvfb


def cli_run(cli, wait):
    with tempfile.TemporaryDirectory() as work:
        lines_path, time_path = os.path.join(work, "lines"), os.path.join(work, "time")
        with open(lines_path, "w", encoding="utf-8") as lines:
            subprocess.run(["/usr/bin/time", "-o", time_path, "-f", "%M", cli, "search", "--wait",
                            str(wait), "--json-lines"], stdout=lines, stderr=subprocess.DEVNULL,
                           stdin=subprocess.DEVNULL, check=True)
        with open(lines_path, encoding="utf-8") as lines:
            added = [line["ms"] for line in map(json.loads, lines) if line["event"] == "added"]
        with open(time_path, encoding="utf-8") as peak:
            peak_kb = int(peak.read().split()[-1])
    return {"listed": len(added), "listedMs": max(added, default=None), "peakKb": peak_kb}


def window_run(bench, display, arguments):
    with tempfile.TemporaryDirectory() as home:
        environment = dict(os.environ, DISPLAY=display, HOME=home,
                           XDG_CONFIG_HOME=os.path.join(home, "config"))
        done = subprocess.run([bench, *arguments], env=environment, capture_output=True, text=True,
                              stdin=subprocess.DEVNULL, check=True)
    lines = done.stdout.splitlines()
    for line in lines[:-1]:
        print("  window: " + line)
    figures = json.loads(lines[-1])
    figures["peakKb"] = figures["endKb"]["VmHWM"]
    return figures


def median(runs, key):
    values = [run[key] for run in runs if run.get(key) is not None]
    return statistics.median(values) if values else None


def main():
    if len(sys.argv) not in (6, 9):
        sys.exit(__doc__)
    cli, bench, count, runs, wait = sys.argv[1:6]
    window_arguments = [count, *sys.argv[6:]]
    clis, windows = [], []
    with tempfile.TemporaryDirectory() as work:
        xvfb, display = start_xvfb(work)
        try:
            for run in range(1, int(runs) + 1):
                clis.append(cli_run(cli, wait))
                windows.append(window_run(bench, display, window_arguments))
                c, w = clis[-1], windows[-1]
                print(f"run {run}: cli listed {c['listed']}, the last at {c['listedMs']} ms, "
                      f"peak {c['peakKb'] / 1024:.0f} MB; window listed {w['listed']}/{count}, the "
                      f"last at {w['listedMs']} ms, peak {w['peakKb'] / 1024:.0f} MB; largest UI "
                      f"gap idle {w['idleGapMs']} ms, search {w['searchGapMs']} ms, "
                      f"configuration {w.get('configureGapMs', '-')} ms (page {w.get('page', '-')})",
                      flush=True)
        finally:
            xvfb.terminate()
            xvfb.wait()
    ratios = [w["listedMs"] / c["listedMs"] for c, w in zip(clis, windows)
              if w["listed"] >= int(count) and c["listedMs"]]
    print(f"median of {runs} runs: cli last listed at {median(clis, 'listedMs'):.0f} ms, peak "
          f"{median(clis, 'peakKb') / 1024:.0f} MB; window last listed at "
          f"{median(windows, 'listedMs'):.0f} ms, peak {median(windows, 'peakKb') / 1024:.0f} MB; "
          f"window/cli listing time {statistics.median(ratios) if ratios else float('nan'):.2f}; "
          f"largest UI gap idle {median(windows, 'idleGapMs'):.0f} ms, search "
          f"{median(windows, 'searchGapMs'):.0f} ms, configuration "
          f"{median(windows, 'configureGapMs') or 0:.0f} ms")


if __name__ == "__main__":
    main()
