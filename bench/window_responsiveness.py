#!/usr/bin/python3
"""The wizard's window against lumeris-cli on the same simulated fleet (see
run-window-responsiveness); runs in the lab's PC namespace.

    window_responsiveness.py CLI WINDOW_BENCH COUNT RUNS WAIT [MAC USER PASSWORD]

RUNS times, in turn:
- "CLI search --wait WAIT --json-lines" under /usr/bin/time: when its last camera was
  listed ("ms" of the last "added" line), how many, and its peak resident memory;
- WINDOW_BENCH COUNT [MAC USER PASSWORD] on a virtual X display: when the search page's list
  held COUNT rows, the user-interface thread's largest gaps (idle, search, Simple-mode
  configuration of MAC) with the processor time the thread used in each ("busy"), and
  the window program's peak resident memory.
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

WINDOW_RUN_LIMIT_S = 300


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


def window_run(bench, arguments):
    # A virtual X display of its own for each run: one that served several programs has
    # been seen to stop answering new connections.
    with tempfile.TemporaryDirectory() as home:
        xvfb, display = start_xvfb(home)
        environment = dict(os.environ, DISPLAY=display, HOME=home,
                           XDG_CONFIG_HOME=os.path.join(home, "config"))
        try:
            done = subprocess.run([bench, *arguments], env=environment, capture_output=True,
                                  text=True, stdin=subprocess.DEVNULL, check=True,
                                  timeout=WINDOW_RUN_LIMIT_S)
        finally:
            xvfb.terminate()
            xvfb.wait()
    # Its figures are the JSON line; gaps may still be reported while it shuts down.
    lines = done.stdout.splitlines()
    for line in lines:
        if not line.startswith("{"):
            print("  window: " + line)
    figures = json.loads(next(line for line in reversed(lines) if line.startswith("{")))
    figures["peakKb"] = figures["endKb"]["VmHWM"]
    for phase in ("idle", "search", "configure"):
        gap = figures.get(phase + "Gap", {})
        figures[phase + "GapMs"], figures[phase + "BusyMs"] = gap.get("ms"), gap.get("busyMs")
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
    for run in range(1, int(runs) + 1):
        clis.append(cli_run(cli, wait))
        windows.append(window_run(bench, window_arguments))
        c, w = clis[-1], windows[-1]
        print(f"run {run}: cli listed {c['listed']}, the last at {c['listedMs']} ms, peak "
              f"{c['peakKb'] / 1024:.0f} MB; window listed {w['listed']}/{count}, the last at "
              f"{w['listedMs']} ms, peak {w['peakKb'] / 1024:.0f} MB; largest UI gap (busy) idle "
              f"{w['idleGapMs']} ({w['idleBusyMs']}) ms, search {w['searchGapMs']} "
              f"({w['searchBusyMs']}) ms, configuration {w['configureGapMs']} "
              f"({w['configureBusyMs']}) ms (page {w.get('page')})", flush=True)
    ratios = [w["listedMs"] / c["listedMs"] for c, w in zip(clis, windows)
              if w["listed"] >= int(count) and c["listedMs"]]

    def ms(runs, key):
        value = median(runs, key)
        return "-" if value is None else f"{value:.0f}"

    print(f"median of {runs} runs: cli last listed at {ms(clis, 'listedMs')} ms, peak "
          f"{median(clis, 'peakKb') / 1024:.0f} MB; window last listed at "
          f"{ms(windows, 'listedMs')} ms, peak {median(windows, 'peakKb') / 1024:.0f} MB; "
          f"window/cli listing time {statistics.median(ratios) if ratios else float('nan'):.2f}; "
          f"largest UI gap (busy) idle {ms(windows, 'idleGapMs')} ({ms(windows, 'idleBusyMs')}) "
          f"ms, search {ms(windows, 'searchGapMs')} ({ms(windows, 'searchBusyMs')}) ms, "
          f"configuration {ms(windows, 'configureGapMs')} ({ms(windows, 'configureBusyMs')}) ms")


if __name__ == "__main__":
    main()
