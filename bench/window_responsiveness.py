#!/usr/bin/python3
"""The wizard's window against lumeris-cli on the same simulated fleet (see
run-window-responsiveness).

    window_responsiveness.py run CLI WINDOW_BENCH COUNT RUNS WAIT REQUESTS SUMMARY [MAC USER PASSWORD]
    window_responsiveness.py table SUMMARY...

run (in the lab's PC namespace), RUNS times, in turn:
- "CLI search --wait WAIT --json-lines" under /usr/bin/time: when its last camera was
  listed ("ms" of the last "added" line), how many, the replies the kernel dropped unread
  ("dropped" of the "end" line) and its peak resident memory;
- WINDOW_BENCH COUNT [MAC USER PASSWORD] on a virtual X display, with the accessibility
  bridge on (and live when an AT-SPI bus could be started): when the search page's list
  held COUNT rows, the same after Search pressed again over the full list, the
  user-interface thread's largest gaps (idle, search, second search, Simple-mode
  configuration of MAC) with the processor time the thread used in each ("busy"), the
  replies dropped in each search, and the window program's peak resident memory.
For both, reply-to-row: from each camera's first answer to the search (REQUESTS, the
simulators' request log) to its row, median over the cameras. When the last camera is
listed depends mostly on when the slowest simulator answers (they share this machine);
reply-to-row is the program's own part. Prints each run, then the medians over the runs
and the median of the window's listing time over the CLI's, pair by pair; the medians go
to SUMMARY (JSON).

table prints one line of medians per SUMMARY, e.g. one per fleet size.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

from accessibility_bus import accessibility_environment
from search_listing import first_replies, utc_seconds
from window_startup import start_xvfb

WINDOW_RUN_LIMIT_S = 600
GAP_PHASES = ("idle", "search", "research", "configure")


def cli_run(cli, wait):
    with tempfile.TemporaryDirectory() as work:
        lines_path, time_path = os.path.join(work, "lines"), os.path.join(work, "time")
        with open(lines_path, "w", encoding="utf-8") as lines:
            subprocess.run(["/usr/bin/time", "-o", time_path, "-f", "%M", cli, "search", "--wait",
                            str(wait), "--json-lines"], stdout=lines, stderr=subprocess.DEVNULL,
                           stdin=subprocess.DEVNULL, check=True)
        with open(lines_path, encoding="utf-8") as lines:
            events = list(map(json.loads, lines))
        with open(time_path, encoding="utf-8") as peak:
            peak_kb = int(peak.read().split()[-1])
    added = [line for line in events if line["event"] == "added"]
    end = next((line for line in events if line["event"] == "end"), {})
    return {"listed": len(added), "listedMs": max((line["ms"] for line in added), default=None),
            "dropped": end.get("dropped"), "peakKb": peak_kb,
            "rows": [(line["mac"], utc_seconds(line["time"])) for line in added]}


def figures_on_virtual_display(bench, arguments, limit_s=WINDOW_RUN_LIMIT_S):
    """Runs a window benchmark program on a virtual X display of its own, with the
    accessibility bridge on, and returns its figures (its last JSON line); its other lines
    are printed."""
    # A display of its own for each run: one that served several programs has been seen
    # to stop answering new connections.
    with tempfile.TemporaryDirectory() as home:
        xvfb, display = start_xvfb(home)
        environment = dict(os.environ, DISPLAY=display, HOME=home,
                           XDG_CONFIG_HOME=os.path.join(home, "config"))
        try:
            with accessibility_environment(environment) as environment:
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
    for phase in GAP_PHASES:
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


def shown(value, digits=0):
    return "-" if value is None else f"{value:.{digits}f}"


def print_run(run, count, c, w):
    print(f"run {run}: cli listed {c['listed']}, the last at {c['listedMs']} ms, reply-to-row "
          f"{shown(c['replyToRowMs'])} ms, dropped {c['dropped']}, peak "
          f"{c['peakKb'] / 1024:.0f} MB; window listed {w['listed']}/{count}, the last at "
          f"{w['listedMs']} ms, reply-to-row {shown(w['replyToRowMs'])} ms, dropped "
          f"{w['dropped']}; again {w['relisted']}/{count}, the last at {w['relistedMs']} ms, "
          f"dropped {w['redropped']}; peak {w['peakKb'] / 1024:.0f} MB; accessibility live "
          f"{w['accessibilityActive']}; largest UI gap (busy) idle {w['idleGapMs']} "
          f"({w['idleBusyMs']}) ms, search {w['searchGapMs']} ({w['searchBusyMs']}) ms, "
          f"search again {w['researchGapMs']} ({w['researchBusyMs']}) ms, configuration "
          f"{w['configureGapMs']} ({w['configureBusyMs']}) ms (page {w.get('page')})",
          flush=True)


def summary(count, clis, windows):
    """The medians over the runs (drops: the most of any run; accessibility: in every run)."""
    ratios = [w["listedMs"] / c["listedMs"] for c, w in zip(clis, windows)
              if w["listed"] >= count and c["listedMs"]]
    result = {"count": count, "runs": len(clis),
              "cliListedMs": median(clis, "listedMs"), "windowListedMs": median(windows, "listedMs"),
              "ratio": statistics.median(ratios) if ratios else None,
              "cliReplyToRowMs": median(clis, "replyToRowMs"),
              "windowReplyToRowMs": median(windows, "replyToRowMs"),
              "windowRelistedMs": median(windows, "relistedMs"),
              "cliPeakMb": median(clis, "peakKb") / 1024,
              "windowPeakMb": median(windows, "peakKb") / 1024,
              "cliDropped": max(c["dropped"] or 0 for c in clis),
              "windowDropped": max(max(w["dropped"], w["redropped"]) for w in windows),
              "cliFull": sum(c["listed"] >= count for c in clis),
              "windowFull": sum(w["listed"] >= count and w["relisted"] >= count for w in windows),
              "accessibilityLive": all(w["accessibilityActive"] for w in windows)}
    for phase in GAP_PHASES:
        for figure in ("GapMs", "BusyMs"):
            result[phase + figure] = median(windows, phase + figure)
    return result


def print_summary(s):
    print(f"median of {s['runs']} runs over {s['count']} cameras: cli last listed at "
          f"{shown(s['cliListedMs'])} ms (reply-to-row {shown(s['cliReplyToRowMs'])} ms, peak "
          f"{s['cliPeakMb']:.0f} MB); window last listed at {shown(s['windowListedMs'])} ms "
          f"(reply-to-row {shown(s['windowReplyToRowMs'])} ms, again "
          f"{shown(s['windowRelistedMs'])} ms, peak {s['windowPeakMb']:.0f} MB); window/cli "
          f"pair by pair {shown(s['ratio'], 2)}; largest UI gap (busy) idle "
          f"{shown(s['idleGapMs'])} ({shown(s['idleBusyMs'])}) ms, search "
          f"{shown(s['searchGapMs'])} ({shown(s['searchBusyMs'])}) ms, search again "
          f"{shown(s['researchGapMs'])} ({shown(s['researchBusyMs'])}) ms, configuration "
          f"{shown(s['configureGapMs'])} ({shown(s['configureBusyMs'])}) ms; dropped at most "
          f"cli {s['cliDropped']}, window {s['windowDropped']}; accessibility live in every "
          f"run: {s['accessibilityLive']}", flush=True)


def run(cli, bench, count, runs, wait, requests, summary_path, configure):
    window_arguments = [str(count), *configure]
    clis, windows = [], []
    for number in range(1, runs + 1):
        for results, measure in ((clis, lambda: cli_run(cli, wait)),
                                 (windows, lambda: window_run(bench, window_arguments))):
            start = time.time()
            results.append(measure())
            results[-1]["replyToRowMs"] = reply_to_row(results[-1], requests, start)
        print_run(number, count, clis[-1], windows[-1])
    result = summary(count, clis, windows)
    print_summary(result)
    with open(summary_path, "w", encoding="utf-8") as f:
        json.dump(result, f)


TABLE = (("cameras", "count", 0), ("runs", "runs", 0), ("cli last ms", "cliListedMs", 0),
         ("window last ms", "windowListedMs", 0), ("window/cli", "ratio", 2),
         ("gap search ms (busy)", ("searchGapMs", "searchBusyMs"), 0),
         ("gap search again ms (busy)", ("researchGapMs", "researchBusyMs"), 0),
         ("gap idle ms", "idleGapMs", 0), ("window MB", "windowPeakMb", 0),
         ("cli MB", "cliPeakMb", 0), ("dropped cli/window", ("cliDropped", "windowDropped"), 0),
         ("full lists cli/window", ("cliFull", "windowFull"), 0),
         ("a11y live", "accessibilityLive", None))


def cell(s, key, digits):
    if digits is None:
        return "yes" if s[key] else "no"
    if isinstance(key, tuple):
        first, second = (shown(s[k], digits) for k in key)
        return f"{first} ({second})" if key[0].endswith("GapMs") else f"{first}/{second}"
    return shown(s[key], digits)


def table(summary_paths):
    summaries = []
    for path in summary_paths:
        with open(path, encoding="utf-8") as f:
            summaries.append(json.load(f))
    rows = [[title for title, _, _ in TABLE]]
    rows += [[cell(s, key, digits) for _, key, digits in TABLE] for s in summaries]
    widths = [max(len(row[i]) for row in rows) for i in range(len(TABLE))]
    print("medians over the runs (dropped: the most of any run)")
    for row in rows:
        print("  ".join(text.rjust(width) for text, width in zip(row, widths)))


def main():
    arguments = sys.argv[1:]
    if arguments[:1] == ["run"] and len(arguments) in (8, 11):
        cli, bench, count, runs, wait, requests, summary_path = arguments[1:8]
        run(cli, bench, int(count), int(runs), wait, requests, summary_path, arguments[8:])
    elif arguments[:1] == ["table"] and len(arguments) >= 2:
        table(arguments[1:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
