"""Runs lumeris_synthetic_listing RUNS times per fleet size and path, and tells the medians:
time to the last row (lumeris-cli's --json-lines path and the window's list) with the
program's processor time meanwhile, the table
and --json printing, and the window's largest user-interface gap while listing and when a
new search clears the full list after a screen reader read it. Each size's time is also
given as a multiple of the first size's.

    synthetic_listing.py PROGRAM RUNS COUNT [COUNT ...]
"""
import json
import statistics
import subprocess
import sys


def run(program, path, count):
    done = subprocess.run([program, path, str(count)], capture_output=True, text=True,
                          check=True)
    return json.loads(done.stdout.strip().splitlines()[-1])


def median(runs, *keys):
    values = []
    for figures in runs:
        for key in keys:
            figures = figures[key]
        values.append(figures)
    return statistics.median(values)


def main():
    program, runs, counts = sys.argv[1], int(sys.argv[2]), [int(c) for c in sys.argv[3:]]
    table = {}
    for count in counts:
        for path in ("cli", "window"):
            figures = [run(program, path, count) for _ in range(runs)]
            print(json.dumps({"path": path, "count": count, "runs": figures}), file=sys.stderr)
            table[(path, count)] = figures
    first = counts[0]
    base_processor = {}
    for path in ("cli", "window"):
        base = median(table[(path, first)], "listedMs")
        base_processor[path] = max(1, median(table[(path, first)], "listingProcessorMs"))
        for count in counts:
            figures = table[(path, count)]
            listed = median(figures, "listedMs")
            processor = median(figures, "listingProcessorMs")
            line = (f"{path:6} {count:5} cameras: last row at {listed:7.0f} ms "
                    f"({listed / base:4.2f}x {first}), processor {processor:6.0f} ms "
                    f"({processor / base_processor[path]:4.2f}x)")
            if path == "cli":
                line += (f", table {median(figures, 'tableMs'):.0f} ms,"
                         f" --json {median(figures, 'jsonMs'):.0f} ms")
            else:
                line += (f", listing gap {median(figures, 'listingGap', 'ms'):.0f} ms,"
                         f" clear gap {median(figures, 'clearGap', 'ms'):.0f} ms"
                         f" (busy {median(figures, 'clearGap', 'busyMs'):.0f} ms) after"
                         f" {median(figures, 'cellsRead'):.0f} cells read,"
                         f" bridge {'on' if all(f['bridge'] for f in figures) else 'off'}")
            line += f"  [medians of {len(figures)}]"
            print(line, flush=True)


if __name__ == "__main__":
    main()
