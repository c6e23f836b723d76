"""The text search on UDP 6666 of KTR-500C-class video servers."""

import sys

from camlab import (BroadcastPort, Outdir, broadcast_decode, broadcast_encode, fleet_cameras, main,
                    wait_until)

out = Outdir(sys.argv[1])
fleet = fleet_cameras(sys.argv[2])
REQUEST = b"Talvenor, 00, ????"
port = BroadcastPort("pc0")


def replies(datagram, seconds=2.0):
    port.collect(0.1)
    port.send(datagram)
    return port.collect(seconds)


def check_video_servers_answer_with_their_ten_items():
    got = replies(broadcast_encode(REQUEST))
    texts = {}
    for payload, source, destination in got:
        assert source[1] == 6666, f"reply from port {source[1]}"
        assert destination == "255.255.255.255", f"reply sent to {destination}, not broadcast"
        decoded = broadcast_decode(payload).decode("utf-8")
        texts[decoded.split(",")[8]] = decoded.split(",")
        # From the address it reports, also on an interface shared with other cameras.
        assert source[0] == decoded.split(",")[3], (source, decoded)
    assert sorted(texts) == ["00:1A:2B:3C:4D:31", "00:1A:2B:3C:4D:32"], sorted(texts)
    assert texts["00:1A:2B:3C:4D:31"] == [
        "TalvenorKTR-500C", "KTR-500C", "Gate Server", "10.9.0.30", "8000", "255.255.255.0",
        "10.9.0.1", "10.9.0.1", "00:1A:2B:3C:4D:31", "V1.0.7"], texts["00:1A:2B:3C:4D:31"]
    # vs2 sits on a subnet the PC does not have: the broadcast reaches the PC all the same.
    assert texts["00:1A:2B:3C:4D:32"] == [
        "TalvenorVS-2", "KTR-500C-IR", "vs2", "192.168.7.30", "80", "255.255.255.0",
        "192.168.7.1", "192.168.7.53", "00:1A:2B:3C:4D:32", "1.0.0"], texts["00:1A:2B:3C:4D:32"]


def check_other_datagrams_get_no_reply_but_are_logged():
    cases = [
        REQUEST + b"\0",                                # plain, not encoded
        broadcast_encode(b"Talvenor, 01, ????"),        # another text
        broadcast_encode(b"talvenor, 00, ????"),        # case matters
        broadcast_encode(REQUEST)[:-1],                 # no terminating zero
        broadcast_encode(REQUEST)[:-1] + b"\0\0",       # two zeros
        b"%%%%" + broadcast_encode(REQUEST),            # not Base64
    ]
    before = len(out.requests("vs1"))
    for datagram in cases:
        assert replies(datagram, 0.8) == [], datagram
    assert wait_until(lambda: len(out.requests("vs1")) == before + len(cases), 2)
    for entry in out.requests("vs1")[before:]:
        assert entry["protocol"] == "broadcast" and entry["answered"] is False and entry["note"]


def check_multicast_cameras_do_not_answer_and_the_log_has_one_line_per_request():
    before = {n: len(out.requests(n)) for n in fleet}
    assert len(replies(broadcast_encode(REQUEST))) == 2
    assert wait_until(lambda: len(out.requests("vs2")) == before["vs2"] + 1, 2)
    for name in fleet:
        added = out.requests(name)[before[name]:]
        if name in ("vs1", "vs2"):
            assert len(added) == 1, (name, added)
            entry = added[0]
            assert entry["command"] == "Talvenor, 00, ????" and entry["answered"] is True
            assert entry["from"] == "10.9.0.10:6667" and entry["mac"] == fleet[name]["mac"]
        else:
            assert added == [], (name, added)


if __name__ == "__main__":
    main([
        check_video_servers_answer_with_their_ten_items,
        check_other_datagrams_get_no_reply_but_are_logged,
        check_multicast_cameras_do_not_answer_and_the_log_has_one_line_per_request,
    ])
