#!/usr/bin/env python3
"""lumeris-cli batch configure with a plan: --dry-run, the rows a run skips, --retry-file.

Runs in the PC namespace of the lab that run-cli-e2e builds, with plan-fleet.json and the
plain host "squatter" (no camera) on the cameras' segment. The settings file asks two
cameras for one address and a third for the squatter's: those three rows must never reach
a camera; the others run, one of them with a wrong password. The retry file then holds
exactly the rows that did not succeed, and once fixed it runs through.
"""
import json
import os
import sys
import unittest

from batch_e2e import HEADER, OUT, read_settings, run_cli, state, static_row, text_of, write_settings

SQUATTER = dict(h.split("=") for h in os.environ["LAB_HOSTS"].split())["squatter"]
MACS = [f"00:1A:2B:3C:8B:0{i}" for i in range(1, 6)]
CONFLICTING = MACS[:3]


def settings_rows():
    rows = [static_row(MACS[0], "Plan 1", "10.9.0.150"),
            static_row(MACS[1], "Plan 2", "10.9.0.150"),
            static_row(MACS[2], "Plan 3", SQUATTER),
            static_row(MACS[3], "Plan 4", "10.9.0.154"),
            static_row(MACS[4], "Plan 5", "10.9.0.155")]
    rows[4][HEADER.index("Password")] = "not-the-password"
    return rows


def logged_requests():
    with open(os.path.join(OUT, "requests.jsonl"), encoding="utf-8") as f:
        return [json.loads(line) for line in f]


def run_logged(*arguments):
    """Runs the command line; gives its result and the requests the cameras logged meanwhile."""
    before = len(logged_requests())
    done = run_cli(*arguments)
    return done, logged_requests()[before:]


def addresses():
    """Each camera's address now, by camera name."""
    return {f"p{i}": state(f"p{i}")["address"]["ip"] for i in range(1, 6)}


def is_search(request):
    return (request["protocol"] in ("upnp", "broadcast")
            or request["protocol"] == "multicast" and request.get("name") == "BD_SEARCH_REQ")


class PlanTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.rows = settings_rows()
        cls.file = write_settings(cls.rows)
        cls.dry_json, cls.dry_json_requests = run_logged("batch", "configure", cls.file,
                                                         "--dry-run", "--json")
        cls.dry_text, cls.dry_text_requests = run_logged("batch", "configure", cls.file,
                                                         "--dry-run")
        print("\n" + cls.dry_text.stdout, file=sys.stderr)
        cls.after_dry_runs = addresses()
        cls.retry = cls.file + ".retry.csv"
        cls.applied, cls.applied_requests = run_logged("batch", "configure", cls.file, "--json",
                                               "--retry-file", cls.retry)
        cls.results = {r["mac"]: r for r in json.loads(cls.applied.stdout)}
        cls.after_run = addresses()
        cls.retried = read_settings(cls.retry)

        fixed = {r["MAC"]: dict(r) for r in cls.retried}
        fixed[MACS[1]]["IP"] = "10.9.0.152"
        fixed[MACS[2]]["IP"] = "10.9.0.153"
        fixed[MACS[4]]["Password"] = "kelpo"
        cls.fixed_file = write_settings([[r.get(name, "") for name in HEADER] for r in fixed.values()])
        cls.rerun = run_cli("batch", "configure", cls.fixed_file, "--json")

    def test_dry_run_lists_the_three_problems_and_exits_with_3(self):
        self.assertEqual(self.dry_json.returncode, 3, self.dry_json.stderr)
        plan = json.loads(self.dry_json.stdout)
        problems = {r["mac"]: [p["kind"] for p in r["problems"]] for r in plan["rows"]}
        self.assertEqual(problems, {MACS[0]: ["target-shared"], MACS[1]: ["target-shared"],
                                    MACS[2]: ["target-answers"], MACS[3]: [], MACS[4]: []})
        self.assertEqual(plan["rowsWithProblems"], 3)
        first = plan["rows"][0]
        self.assertEqual((first["ip"], first["newIp"], first["name"], first["newName"]),
                         ("10.9.0.31", "10.9.0.150", "p1", "Plan 1"))
        self.assertEqual(first["changes"], ["address", "name"])

    def test_dry_run_table_has_a_line_per_camera_with_its_problem(self):
        self.assertEqual(self.dry_text.returncode, 3, self.dry_text.stderr)
        lines = self.dry_text.stdout.splitlines()
        self.assertEqual(len(lines), 1 + len(self.rows) + 1)
        by_mac = {mac: next(line for line in lines if mac in line) for mac in MACS}
        self.assertIn("Same new address as row 2", by_mac[MACS[0]])
        self.assertIn(f"Another device answers at {SQUATTER}", by_mac[MACS[2]])
        self.assertTrue(by_mac[MACS[3]].rstrip().endswith("-"))
        self.assertEqual(lines[-1], "5 rows: 2 will run, 3 will not.")

    def test_dry_runs_send_nothing_but_searches(self):
        for requests in (self.dry_json_requests, self.dry_text_requests):
            self.assertTrue(requests, "the search reached no camera")
            self.assertEqual([r for r in requests if not is_search(r)], [])
        self.assertEqual(self.after_dry_runs, {f"p{i}": f"10.9.0.3{i}" for i in range(1, 6)})

    def test_run_skips_the_conflicting_rows_and_says_why(self):
        self.assertEqual(self.applied.returncode, 1, self.applied.stderr)
        for i, mac in enumerate(CONFLICTING):
            with self.subTest(mac=mac):
                self.assertIn(f"row {i + 1} ({mac}) will not run", self.applied.stderr)
                self.assertEqual(self.results[mac]["result"], -603)
                self.assertEqual(self.results[mac]["state"], text_of("BatchResultPage", "State14"))
                self.assertEqual(self.results[mac]["cause"],
                                 text_of("BatchResultPage", "Cause17") + ": "
                                 + self.results[mac]["errorDetail"])
                self.assertEqual(self.after_run[f"p{i + 1}"], f"10.9.0.3{i + 1}")
                touched = [r for r in self.applied_requests
                           if r["camera"] == f"p{i + 1}" and not is_search(r)]
                self.assertEqual(touched, [])

    def test_run_configures_the_clean_rows(self):
        self.assertEqual(self.results[MACS[3]]["result"], 0)
        self.assertEqual(self.after_run["p4"], "10.9.0.154")
        self.assertEqual(state("p4")["cameraName"], "Plan 4")
        self.assertEqual(self.results[MACS[4]]["result"], -301)
        self.assertEqual(self.results[MACS[4]]["cause"], text_of("BatchResultPage", "Cause7"))
        self.assertEqual(self.results[MACS[3]]["cause"], "")

    def test_retry_file_holds_exactly_the_failed_and_skipped_rows_as_given(self):
        given = read_settings(self.file)
        self.assertEqual(self.retried, [given[0], given[1], given[2], given[4]])
        self.assertEqual(self.retried[3]["Password"], "not-the-password")

    def test_fixed_retry_file_runs_through(self):
        self.assertEqual(self.rerun.returncode, 0, self.rerun.stderr)
        results = {r["mac"]: r for r in json.loads(self.rerun.stdout)}
        self.assertEqual({mac: r["result"] for mac, r in results.items()},
                         {MACS[0]: 0, MACS[1]: 0, MACS[2]: 0, MACS[4]: 0})
        for camera, ip in (("p1", "10.9.0.150"), ("p2", "10.9.0.152"), ("p3", "10.9.0.153"),
                           ("p5", "10.9.0.155")):
            self.assertEqual(state(camera)["address"]["ip"], ip, camera)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[1:]])
