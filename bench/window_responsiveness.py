#!/usr/bin/python3
"""The wizard's window against lumeris-cli on the same simulated fleet (see
run-window-responsiveness); runs in the lab's PC namespace.

    window_responsiveness.py CLI WINDOW_BENCH COUNT RUNS WAIT REQUESTS [MAC USER PASSWORD]

RUNS times, in turn:
- "CLI search --wait WAIT --json-lines" under /usr/bin/time: when its last camera was
  listed ("ms" of the last "added" line), how many, and its peak resident memory;
- WINDOW_BENCH COUNT [MAC USER PASSWORD] on a virtual X display: when the search page's list
  held COUNT rows, the user-interface thread's largest gaps (idle, search, Simple-mode
  configuration of MAC) with the processor time the thread used in each ("busy"), and
  the window program's peak resident memory.
For both, reply-to-row: from each camera's first answer to the search (REQUESTS, the
simulators' request log) to its row, median over the cameras. When the last camera is
listed depends mostly on when the slowest simulator answers (they share this machine);
reply-to-row is the program's own part. Prints each run, then the medians over the runs
and the median of the window's listing time over the CLI's, pair by pair.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

from search_listing import first_replies, utc_seconds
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
            added = [line for line in map(json.loads, lines) if line["event"] == "added"]
        with open(time_path, encoding="utf-8") as peak:
            peak_kb = int(peak.read().split()[-1])
    return {"listed": len(added), "listedMs": max((line["ms"] for line in added), default=None),
            "peakKb": peak_kb, "rows": [(line["mac"], utc_seconds(line["time"])) for line in added]}


def figures_on_virtual_display(bench, arguments, limit_s=WINDOW_RUN_LIMIT_S):
    """Runs a window benchmark program on a virtual X display of its own and returns its
    figures (its last JSON line); its other lines are printed."""
    # A display of its own for each run: one that served several programs has been seen
    # to stop answering new connections.
    with tempfile.TemporaryDirectory() as home:
        xvfb, display = start_xvfb(home)
        environment = dict(os.environ, DISPLAY=display, HOME=home,
                           XDG_CONFIG_HOME=os.path.join(home, "config"))
        try:
            done = subprocess.run([bench, *arguments], env=environment, capture_output=True,
                                  text=True, stdin=subprocess.DEVNULL, check=True,
                                  timeout=limit_s)
        finally:
            xvfb.terminate()
            xvfb.wait()
    # Its figures are the JSON line; gaps may still be reported while it shuts down.
    lines = done.stdout.splitlines()
    for line in lines:
        if not line.startswith("{"):
            print("  window: " + line)
    return json.loads(next(line for line in reversed(lines) if line.startswith("{")))


def window_run(bench, arguments):
    figures = figures_on_virtual_display(bench, arguments)
    figures["peakKb"] = figures["endKb"]["VmHWM"]
    figures["rows"] = [(mac, ms / 1000) for mac, ms in figures["rows"]]
    for phase in ("idle", "search", "configure"):
        gap = figures.get(phase + "Gap", {})
        figures[phase + "GapMs"], figures[phase + "BusyMs"] = gap.get("ms"), gap.get("busyMs")
    return figures


def reply_to_row(figures, requests_path, start):
    """The median time from a camera's first answer after start to its row, in ms."""
    with open(requests_path, encoding="utf-8") as f:
        replies = first_replies(map(json.loads, f), start)
    delays = [1000 * (when - replies[mac.upper()]) for mac, when in figures["rows"]
              if mac.upper() in replies]
    return statistics.median(delays) if delays else None


def median(runs, key):
    values = [run[key] for run in runs if run.get(key) is not None]
    return statistics.median(values) if values else None


def shown(value):
    return "-" if value is None else f"{value:.0f}"


def main():
    if len(sys.argv) not in (7, 10):
        sys.exit(__doc__)
    cli, bench, count, runs, wait, requests = sys.argv[1:7]
    window_arguments = [count, *sys.argv[7:]]
    clis, windows = [], []
    for run in range(1, int(runs) + 1):
        for results, measure in ((clis, lambda: cli_run(cli, wait)),
                                 (windows, lambda: window_run(bench, window_arguments))):
            start = time.time()
            results.append(measure())
            results[-1]["replyToRowMs"] = reply_to_row(results[-1], requests, start)
        c, w = clis[-1], windows[-1]
        print(f"run {run}: cli listed {c['listed']}, the last at {c['listedMs']} ms, reply-to-row "
              f"{shown(c['replyToRowMs'])} ms, peak {c['peakKb'] / 1024:.0f} MB; window listed "
              f"{w['listed']}/{count}, the last at {w['listedMs']} ms, reply-to-row "
              f"{shown(w['replyToRowMs'])} ms, peak {w['peakKb'] / 1024:.0f} MB; largest UI gap "
              f"(busy) idle {w['idleGapMs']} ({w['idleBusyMs']}) ms, search {w['searchGapMs']} "
              f"({w['searchBusyMs']}) ms, configuration {w['configureGapMs']} "
              f"({w['configureBusyMs']}) ms (page {w.get('page')})", flush=True)
    ratios = [w["listedMs"] / c["listedMs"] for c, w in zip(clis, windows)
              if w["listed"] >= int(count) and c["listedMs"]]

    def ms(runs, key):
        return shown(median(runs, key))

    print(f"median of {runs} runs: cli last listed at {ms(clis, 'listedMs')} ms, reply-to-row "
          f"{ms(clis, 'replyToRowMs')} ms, peak {median(clis, 'peakKb') / 1024:.0f} MB; window "
          f"last listed at {ms(windows, 'listedMs')} ms, reply-to-row "
          f"{ms(windows, 'replyToRowMs')} ms, peak {median(windows, 'peakKb') / 1024:.0f} MB; "
          f"window/cli listing time: of the medians "
          f"{median(windows, 'listedMs') / median(clis, 'listedMs'):.2f}, pair by pair "
          f"{statistics.median(ratios) if ratios else float('nan'):.2f}; largest UI gap (busy) "
          f"idle {ms(windows, 'idleGapMs')} ({ms(windows, 'idleBusyMs')}) ms, search "
          f"{ms(windows, 'searchGapMs')} ({ms(windows, 'searchBusyMs')}) ms, configuration "
          f"{ms(windows, 'configureGapMs')} ({ms(windows, 'configureBusyMs')}) ms")


if __name__ == "__main__":
    main()
