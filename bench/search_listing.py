#!/usr/bin/env python3
"""Figures of the search's listing speed, from "lumeris-cli search --json-lines" runs
against a simulated fleet (see run-search-listing).

    search_listing.py run CLI WAIT OUT        one search; its lines go to OUT.jsonl, its
                                              start and end (UTC seconds) to OUT.times
    search_listing.py report FLEET REQUESTS OUT...

A camera is unreachable when it is a video server (model containing "KTR-500C") on the
172.16 subnet: the PC (10.9.0.10/16) has no route there, so reading its properties waits
for a time-out. Every other camera is reachable. Per run:

- listed: the reachable cameras listed, of all of them;
- last: when the last reachable camera was listed (ms after the search started), against
  the bound 1 s + 100 ms per camera of the fleet;
- slack: the worst of (when the k-th reachable camera was listed) - (1 s + k x 100 ms);
  at most 0 means every camera kept within its own bound;
- reply-to-row: from the camera's first answer to the search (the simulator's request
  log) to its row (the "added" line), median and 90th percentile over the reachable
  cameras;
- unreachable: how many unreachable video servers were listed (once their reads gave up),
  and when the last of them was;
- wall: the whole command, start to exit.
The last lines give the median of each figure over the runs.
"""
import datetime
import json
import statistics
import subprocess
import sys
import time


def utc_seconds(text):
    return datetime.datetime.fromisoformat(text.replace("Z", "+00:00")).timestamp()


def run(cli, wait, out):
    start = time.time()
    with open(out + ".jsonl", "w", encoding="utf-8") as lines:
        subprocess.run([cli, "search", "--wait", wait, "--json-lines"], stdout=lines,
                       stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, check=True)
    with open(out + ".times", "w", encoding="utf-8") as f:
        f.write(f"{start} {time.time()}\n")


def unreachable(camera):
    return "KTR-500C" in camera["model"] and camera["address"].get("ip", "").startswith("172.16.")


def is_reply(request):
    if request["protocol"] == "multicast":
        return request.get("answer") is not None
    return request["protocol"] in ("broadcast", "upnp") and request.get("answered") is True


def first_replies(requests, start):
    """The time of each camera's first answer to a search request after start, by MAC."""
    replies = {}
    for request in requests:
        when = utc_seconds(request["time"])
        if when >= start and is_reply(request):
            mac = request["mac"].upper()
            replies[mac] = min(replies.get(mac, when), when)
    return replies


def figures(reachable, count, requests, out):
    with open(out + ".times", encoding="utf-8") as f:
        start, end = map(float, f.read().split())
    with open(out + ".jsonl", encoding="utf-8") as f:
        added = [line for line in map(json.loads, f) if line["event"] == "added"]
    replies = first_replies(requests, start)
    rows = [line for line in added if line["mac"] in reachable]
    servers = [line["ms"] for line in added if line["mac"] not in reachable]
    delays = sorted(1000 * (utc_seconds(line["time"]) - replies[line["mac"]])
                    for line in rows if line["mac"] in replies)
    last = max((line["ms"] for line in rows), default=None)
    slack = max((line["ms"] - (1000 + 100 * k) for k, line in enumerate(rows, 1)), default=None)
    return {"listed": len(rows), "of": len(reachable), "last": last, "bound": 1000 + 100 * count,
            "slack": slack, "median": statistics.median(delays) if delays else None,
            "p90": delays[int(0.9 * (len(delays) - 1))] if delays else None,
            "servers": len(servers), "servers_last": max(servers, default=None),
            "wall": 1000 * (end - start)}


def report(fleet_path, requests_path, outs):
    with open(fleet_path, encoding="utf-8") as f:
        cameras = json.load(f)["cameras"]
    with open(requests_path, encoding="utf-8") as f:
        requests = [json.loads(line) for line in f]
    reachable = {c["mac"].upper() for c in cameras if not unreachable(c)}
    print(f"{len(cameras)} cameras, {len(cameras) - len(reachable)} unreachable video servers")
    runs = [figures(reachable, len(cameras), requests, out) for out in outs]
    unreachable_count = len(cameras) - len(reachable)
    for i, r in enumerate(runs, 1):
        print(f"run {i}: listed {r['listed']}/{r['of']}, last at {r['last']} ms "
              f"(bound {r['bound']} ms), slack {r['slack']} ms, reply-to-row median "
              f"{r['median']:.0f} ms, p90 {r['p90']:.0f} ms; unreachable listed "
              f"{r['servers']}/{unreachable_count}, last at {r['servers_last']} ms; "
              f"wall {r['wall']:.0f} ms")

    def median(key):
        values = [r[key] for r in runs if r[key] is not None]
        return f"{statistics.median(values):.0f}" if values else "-"

    print(f"median of {len(runs)} runs: last at {median('last')} ms (bound {runs[0]['bound']} ms), "
          f"slack {median('slack')} ms, reply-to-row median {median('median')} ms, "
          f"p90 {median('p90')} ms; unreachable last at {median('servers_last')} ms; "
          f"wall {median('wall')} ms")


def main():
    if sys.argv[1:2] == ["run"] and len(sys.argv) == 5:
        run(*sys.argv[2:])
    elif sys.argv[1:2] == ["report"] and len(sys.argv) >= 5:
        report(sys.argv[2], sys.argv[3], sys.argv[4:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
