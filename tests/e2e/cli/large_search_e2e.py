#!/usr/bin/env python3
"""lumeris-cli search against a large simulated fleet ($FLEET, made by make-fleet and run by
camsim): every camera's MAC is listed exactly once, and the replies the PC dropped unread
are told. $REPEAT (default 1) searches run one after another; the first that fails ends the
test.

Runs in the PC namespace of the lab that run-large-search builds.
"""
import collections
import json
import os
import subprocess
import time
import unittest

CLI = os.environ["LUMERIS_CLI"]
# Seconds the search listens: longer for a larger fleet, whose answers one process sends.
WAIT_SECONDS = "12"
REPEAT = int(os.environ.get("REPEAT", "1"))


def lab_input_drops():
    """Packets the kernel dropped from its per-processor input queues (netdev_max_backlog),
    all namespaces together: where a burst through the lab's virtual links is lost."""
    with open("/proc/net/softnet_stat", encoding="ascii") as f:
        return sum(int(line.split()[1], 16) for line in f)


def fleet_macs():
    with open(os.environ["FLEET"], encoding="utf-8") as f:
        return [camera["mac"].upper() for camera in json.load(f)["cameras"]]


class LargeFleetSearch(unittest.TestCase):
    def test_every_camera_is_listed_exactly_once(self):
        expected = fleet_macs()
        for run in range(1, REPEAT + 1):
            self.search_lists_every_camera_once(expected, f"search {run}/{REPEAT}")

    def search_lists_every_camera_once(self, expected, label):
        drops_before = lab_input_drops()
        started = time.monotonic()
        done = subprocess.run([CLI, "search", "--json", "--wait", WAIT_SECONDS],
                              capture_output=True, text=True, timeout=300,
                              stdin=subprocess.DEVNULL)
        seconds = time.monotonic() - started
        lab_drops = lab_input_drops() - drops_before
        self.assertEqual(done.returncode, 0, f"{label}: {done.stderr}")
        # A sanitized build reports a fault on standard error and may still end with 0.
        self.assertNotRegex(done.stderr, r"Sanitizer|runtime error:", label)
        result = json.loads(done.stdout)
        listed = collections.Counter(camera["mac"].upper() for camera in result["cameras"])
        print(f"{label}: {len(result['cameras'])} cameras listed of {len(expected)}, "
              f"dropped {result['dropped']}, {seconds:.1f} s, lab input queues dropped "
              f"{lab_drops} packets", flush=True)
        missing = sorted(set(expected) - set(listed))
        twice = sorted(mac for mac, n in listed.items() if n > 1)
        strangers = sorted(set(listed) - set(expected))
        self.assertEqual(missing, [], f"{label}: {len(missing)} cameras not listed "
                         f"({lab_drops} packets lost in the lab's input queues meanwhile)")
        self.assertEqual(twice, [], f"{label}: cameras listed more than once")
        self.assertEqual(strangers, [], f"{label}: MACs not in the fleet")


if __name__ == "__main__":
    unittest.main(verbosity=2)
