"""Dropped and late answers, the request log, and a clean stop on SIGTERM."""

import datetime
import os
import signal
import sys
import time

from camlab import (AUTH, NET_QUERY, SEARCH, Adapter, Outdir, auth_block, fleet_cameras, main,
                    parse_header, wait_until)

out = Outdir(sys.argv[1])
fleet = fleet_cameras(sys.argv[2])
lan = Adapter("pc0", "10.9.0.10")


def query(name, seconds):
    """(answer or None, seconds until it came)."""
    mac = fleet[name]["mac"]
    started = time.monotonic()
    got = lan.request(lan.header(NET_QUERY, mac=mac, echo=out.state(name)["echo"]),
                      NET_QUERY + 1, mac, seconds)
    return got, time.monotonic() - started


def check_first_answers_dropped_then_late():
    results = [query("cam6", 1.5) for _ in range(3)]
    assert results[0][0] is None and results[1][0] is None, "the first two answers must go missing"
    answer, took = results[2]
    assert answer is not None, "the third request must be answered"
    assert 0.38 <= took < 1.5, f"answer after {took:.2f} s, expected the 400 ms delay"
    assert [e["dropped"] for e in out.requests("cam6")] == [True, True, False]


def check_random_drops_follow_the_log():
    answered = [query("cam7", 0.6)[0] is not None for _ in range(24)]
    assert 0 < sum(answered) < 24, f"probability 0.5 answered {sum(answered)} of 24"
    logged = [not e["dropped"] for e in out.requests("cam7") if e["command"] == NET_QUERY]
    assert logged == answered, (logged, answered)


def check_request_log_lines():
    mac = fleet["cam8"]["mac"]
    echo = out.state("cam8")["echo"]
    before = {n: len(out.requests(n)) for n in fleet}
    lan.drain()
    lan.send(lan.header(SEARCH))
    lan.collect(1.5)
    sent = [
        lan.header(AUTH, mac=mac, echo=echo) + auth_block("admin", "secret"),
        lan.header(NET_QUERY, mac=mac, echo=7),
        lan.header(150, mac=mac, echo=echo),
        lan.header(NET_QUERY, mac="00:1A:2B:3C:4D:99", echo=echo),  # another camera's MAC
        lan.header(114, mac=mac, echo=echo),                        # an answer, not a request
    ]
    for datagram in sent:
        lan.send(datagram)
        lan.collect(0.3)
    assert wait_until(lambda: len(out.requests("cam8")) >= before["cam8"] + 4, 2)
    time.sleep(0.5)
    lines = out.requests("cam8")[before["cam8"]:]
    assert [(e["command"], e["answer"]) for e in lines] == [
        (110, 111), (113, 114), (115, 116), (150, 216)], lines
    for e in lines:
        assert e["camera"] == "cam8" and e["mac"] == mac and e["protocol"] == "multicast"
        assert e["from"] == "10.9.0.10:14675" and e["dropped"] is False
        assert e["sender"] == "static 10.9.0.10/255.255.255.0 gw 10.9.0.10 dns 0.0.0.0 0.0.0.0"
        stamp = datetime.datetime.fromisoformat(e["time"].replace("Z", "+00:00"))
        assert abs((datetime.datetime.now(datetime.timezone.utc) - stamp).total_seconds()) < 30
    assert lines[1]["user"] == "admin" and lines[1]["body"] == auth_block("admin", "secret").hex()
    assert lines[2]["echo"] == 7 and lines[0]["body"] == "" and lines[0]["length"] == 64
    # The search went to every multicast camera of the segment: one line each; nothing on
    # the other segment, nothing from the video servers.
    for name in fleet:
        added = [e for e in out.requests(name)[before[name]:] if e["command"] == SEARCH]
        expected = 0 if name in ("cam9", "vs1", "vs2") else 1
        assert len(added) == expected, (name, added)


def check_sigterm_stops_a_camera_cleanly():
    pids = dict(line.split() for line in open(os.path.join(out.path, "pids")))
    pid = int(pids["cam3"])
    os.kill(pid, signal.SIGTERM)
    assert wait_until(lambda: not os.path.exists(f"/proc/{pid}"), 5), "camsim did not exit"
    assert out.state("cam3")["runtime"]["status"] == "stopped"
    mac = fleet["cam3"]["mac"]
    assert lan.request(lan.header(NET_QUERY, mac=mac, echo=out.state("cam3")["echo"]),
                       NET_QUERY + 1, mac, 1.0) is None
    log = open(os.path.join(out.path, "logs", "cam3.log")).read()
    assert "ready" in log and "rror" not in log, log


if __name__ == "__main__":
    main([
        check_first_answers_dropped_then_late,
        check_random_drops_follow_the_log,
        check_request_log_lines,
        check_sigterm_stops_a_camera_cleanly,
    ])
