#!/usr/bin/env python3
"""lumeris-cli search and configure against the simulated fleet (cli-fleet.json).

Runs in the PC namespace of the lab that run-cli-e2e builds. Each test runs the command
line as a user would and checks its output, its exit status and the camera's own state.
"""
import datetime
import json
import os
import subprocess
import sys
import threading
import time
import unittest

CLI = os.environ["LUMERIS_CLI"]
STATE = os.path.join(os.environ["CAMSIM_OUT"], "state")



def run_cli(*arguments, timeout=240):
    started = time.monotonic()
    done = subprocess.run([CLI, *arguments], capture_output=True, text=True, timeout=timeout,
                          stdin=subprocess.DEVNULL)
    return done, time.monotonic() - started


def run_cli_stamped(*arguments, timeout=240):
    """run_cli, with each line of standard error led by the UTC time it arrived (as the
    cameras' request logs write it), so that the two can be read side by side."""
    process = subprocess.Popen([CLI, *arguments], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               stdin=subprocess.DEVNULL, text=True)
    stamped = []

    def read_errors():
        for line in process.stderr:
            now = datetime.datetime.now(datetime.timezone.utc)
            stamped.append(f"{now:%Y-%m-%dT%H:%M:%S.%f}"[:-3] + "Z " + line.rstrip("\n"))

    reader = threading.Thread(target=read_errors)
    reader.start()
    started = time.monotonic()
    try:
        stdout = process.stdout.read()
        process.wait(timeout=timeout)
    finally:
        process.kill()
        reader.join()
    done = subprocess.CompletedProcess(process.args, process.returncode, stdout,
                                       "\n".join(stamped))
    return done, time.monotonic() - started


def configure(mac, *options, runner=run_cli):
    done, seconds = runner("configure", mac, "--json", *options)
    try:
        result = json.loads(done.stdout)
    except json.JSONDecodeError:
        raise AssertionError(f"no JSON from configure {mac} (exit status {done.returncode}, "
                             f"negative: killed by that signal): {done.stdout!r} {done.stderr!r}")
    return done, result, seconds


def camera_state(name):
    with open(os.path.join(STATE, f"{name}.json"), encoding="utf-8") as f:
        return json.load(f)


def camera_requests(name):
    """The requests one camera logged, in order."""
    with open(os.path.join(os.environ["CAMSIM_OUT"], "requests.jsonl"), encoding="utf-8") as f:
        lines = [json.loads(line) for line in f if line.strip()]
    return [line for line in lines if line["camera"] == name]


def camera_http_calls(name, cgi, method):
    """The camera's logged HTTP requests for one CGI and method, in order."""
    return [line for line in camera_requests(name) if line.get("command") == cgi
            and line.get("method") == method and line.get("note") != "not authenticated"]


def upnp_story(done, result, name):
    """What a lumeris-cli run (run_cli_stamped, --log-level 1) and the camera NAME tell of
    a UPnP search: the result, the log lines of the UPnP search and the flow around it, the
    other standard error lines (a sanitizer's report, say) and the camera's requests."""
    upnp_words = ("UPnP", "upnp", "GLib", "gupnp", "gssdp", "Refresh", "Cgi_", "error")
    lines = done.stderr.splitlines()
    upnp = [line for line in lines if any(word in line for word in upnp_words)]
    other = [line for line in lines
             if not line.split(" ", 1)[-1].startswith(("Lumeris::", "CVelaSetupWizardDlg"))
             and line not in upnp]
    requests = [f"{r['time']} {r['protocol']} {r.get('command', '')} {r.get('url', '')} "
                f"{r.get('status', r.get('answered', ''))}".rstrip()
                for r in camera_requests(name)]
    return "\n".join([f"exit status {done.returncode}, result {result.get('result')}, "
                      f"page {result.get('pageName')}, message {result.get('message')!r}",
                      "-- UPnP and flow log lines:", *upnp[-150:],
                      "-- other standard error lines:", *other[-50:],
                      f"-- requests to {name}:", *requests])


def camera_address(name):
    return camera_state(name)["address"]


def popup_text(key):
    """The English text of a UI_PopupMessage key, as the program shows it."""
    data = os.path.join(os.path.dirname(CLI), "Setup_EN.ini")
    with open(data, "rb") as f:
        raw = f.read()
    text = raw.decode("utf-16") if raw[:2] in (b"\xff\xfe", b"\xfe\xff") else raw.decode("utf-8-sig")
    section = None
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("["):
            section = line.strip("[]")
        elif section == "UI_PopupMessage" and line.split("=", 1)[0].strip().lower() == key:
            return line.split("=", 1)[1].strip().strip('"')
    raise AssertionError(f"no text for {key}")


class SearchTest(unittest.TestCase):
    def test_lists_every_camera_of_the_three_searches(self):
        done, seconds = run_cli("search", "--wait", "7", "--json")
        self.assertEqual(done.returncode, 0, done.stderr)
        result = json.loads(done.stdout)
        # A fleet this small fits the receive buffer: no reply is lost.
        self.assertEqual(result["dropped"], 0)
        cameras = {c["mac"]: c for c in result["cameras"]}
        print(f"search listed {len(cameras)} cameras in {seconds:.1f} s", file=sys.stderr)
        occupied = cameras["00:1A:2B:3C:5E:12"]
        self.assertEqual(occupied["foundBy"], "multicast")
        self.assertEqual(occupied["ip"], "10.9.0.11")
        self.assertEqual(cameras["00:1A:2B:3C:5E:51"]["foundBy"], "upnp")
        self.assertEqual(cameras["00:1A:2B:3C:5E:81"]["foundBy"], "broadcast")
        server = cameras["00:1A:2B:3C:5E:81"]
        self.assertIn("KTR-500C", server["model"])  # as its broadcast reply names it
        # A video server's addressing comes with its properties, read while it is listed.
        self.assertEqual((server["network"]["type"], server["network"]["gateway"]),
                         ("static", "10.9.0.1"))
        # A UPnP camera's web service comes from its presentation address.
        mover = cameras["00:1A:2B:3C:5E:51"]
        self.assertEqual((mover["http"]["enabled"], mover["http"]["port"]), (True, 80))
        self.assertFalse(mover["https"]["enabled"])

    def test_json_lines_follow_the_search_as_it_lists(self):
        # Protocol traces on stderr say why a camera is missing when one is.
        search = subprocess.Popen([CLI, "search", "--wait", "7", "--json-lines", "--log-level", "1"],
                                  text=True,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                  stdin=subprocess.DEVNULL)
        first = search.stdout.readline()
        # The first camera comes out while the search still runs, not at its end.
        still_running = search.poll() is None
        rest, errors = search.communicate(timeout=120)
        self.assertEqual(search.returncode, 0, errors)
        self.assertTrue(still_running)
        *lines, end = [json.loads(line) for line in [first, *rest.splitlines()]]
        # The last line ends the search and tells the replies lost unread.
        self.assertEqual((end["event"], end["dropped"]), ("end", 0))
        self.assertGreaterEqual(end["ms"], lines[-1]["ms"])

        seen = {}
        for line in lines:
            with self.subTest(line=line):
                self.assertEqual(line["event"], "updated" if line["mac"] in seen else "added")
                fields = {k: v for k, v in line.items() if k not in ("event", "ms", "time")}
                self.assertNotEqual(fields, seen.get(line["mac"]), "an update that changes nothing")
                seen[line["mac"]] = fields
        times = [line["ms"] for line in lines]
        self.assertEqual(times, sorted(times))
        self.assertTrue(all(isinstance(t, int) and 0 <= t for t in times))

        # The same cameras as the whole list shows (the silent camera answers 31 s late:
        # whether an answer to an earlier test's search is in time depends on the order).
        done, _ = run_cli("search", "--wait", "7", "--json")
        listed = {c["mac"]: c for c in json.loads(done.stdout)["cameras"]}
        silent = {"00:1A:2B:3C:5E:71"}
        fleet = {camera_state(name[:-5])["mac"] for name in os.listdir(STATE)
                 if name.endswith(".json")}
        upnp_traces = "\n".join(line for line in errors.splitlines()
                                 if "upnp" in line.lower() or "ssdp" in line.lower())
        self.assertEqual(set(seen) - silent, fleet - silent, upnp_traces)
        self.assertEqual(set(listed) - silent, fleet - silent)
        server = seen["00:1A:2B:3C:5E:81"]
        self.assertEqual(server, listed["00:1A:2B:3C:5E:81"])
        # The video server is listed with the properties read from it.
        self.assertEqual((server["network"]["type"], server["network"]["gateway"]),
                         ("static", "10.9.0.1"))

    def test_plain_output_has_one_row_per_camera(self):
        done, _ = run_cli("search", "--wait", "6")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stderr, "")  # the result only: no library chatter
        rows = done.stdout.splitlines()
        self.assertTrue(rows[0].startswith("No"))
        self.assertTrue(any("00:1A:2B:3C:5E:61" in row and "10.9.0.61" in row for row in rows))


class SimpleModeTest(unittest.TestCase):
    def test_static_pc_adapter_gives_first_free_address_after_the_pcs(self):
        done, result, seconds = configure("00:1A:2B:3C:5E:11", "--mode", "simple")
        print(f"simple static configuration took {seconds:.1f} s", file=sys.stderr)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(result["pageName"], "congratulation")
        address = camera_address("foreign")
        # 10.9.0.11 and 10.9.0.12 answer the probe and are skipped.
        self.assertEqual((address["type"], address["ip"]), ("static", "10.9.0.13"))
        self.assertEqual(address["mask"], "255.255.255.0")
        self.assertEqual(address["gateway"], "10.9.0.1")
        self.assertEqual(result["camera"]["ip"], "10.9.0.13")

    def test_leased_pc_adapter_gives_dhcp(self):
        done, result, _ = configure("00:1A:2B:3C:5E:21", "--mode", "simple")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(result["pageName"], "congratulation")
        address = camera_address("leased")
        self.assertEqual((address["type"], address["ip"]), ("dhcp", "10.30.0.77"))

    def test_pc_without_lease_gives_static_link_local_address(self):
        done, result, _ = configure("00:1A:2B:3C:5E:31", "--mode", "simple")
        self.assertEqual(done.returncode, 0, done.stderr)
        address = camera_address("linklocal")
        self.assertEqual(address["type"], "static")
        self.assertEqual(address["ip"], "169.254.10.21")
        self.assertEqual(address["mask"], "255.255.0.0")
        # The PC has no gateway there: neither has the camera (not the PC, which routes nothing).
        self.assertEqual(address["gateway"], "0.0.0.0")

    def test_unaddressed_camera_is_configured_without_waiting_for_a_lease(self):
        # DHCP without a server left the camera on its fallback address 192.168.1.245; that
        # answer is taken at once and the camera gets a static address next to the PC's.
        done, result, seconds = configure("00:1A:2B:3C:5E:14", "--mode", "simple")
        print(f"simple configuration of an unaddressed camera took {seconds:.1f} s",
              file=sys.stderr)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(result["pageName"], "congratulation")
        address = camera_address("unaddressed")
        self.assertEqual(address["type"], "static")
        self.assertTrue(address["ip"].startswith("10.9.0."), address)
        self.assertEqual(address["gateway"], "10.9.0.1")
        self.assertEqual(result["camera"]["ip"], address["ip"])
        requests = [line["name"] for line in camera_requests("unaddressed")
                    if line["protocol"] == "multicast"]
        configured = requests.index("BD_NETWORK_CONF_REQ")
        self.assertEqual(requests[:configured].count("BD_NETWORK_QUERY_REQ"), 1, requests)
        # The 8 s the camera is given to take its address, and round trips (it took 47 s
        # while the first answer was asked again for 30 s).
        self.assertLess(seconds, 25)

    def test_video_server_ends_on_congratulation_without_network_flow(self):
        before = camera_address("server")
        done, result, _ = configure("00:1A:2B:3C:5E:81", "--mode", "simple")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(result["pageName"], "congratulation")
        self.assertEqual(camera_address("server"), before)


class ProfessionalModeTest(unittest.TestCase):
    def test_dhcp_waits_for_a_slow_lease(self):
        # The DHCP server answers 12 s after the switch: the camera is on its fallback
        # address when first asked after the 8 s pause, and is asked again until it has the
        # lease.
        done, result, _ = configure("00:1A:2B:3C:5E:23", "--mode", "professional", "--dhcp")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn(result["pageName"], ("congratulation", "internet-discovery", "msn-setting"))
        self.assertEqual(camera_address("slowlease")["ip"], "10.30.0.79")
        self.assertEqual(result["camera"]["ip"], "10.30.0.79")
        requests = [line["name"] for line in camera_requests("slowlease")
                    if line["protocol"] == "multicast"]
        configured = requests.index("BD_NETWORK_CONF_REQ")
        self.assertGreater(requests[configured:].count("BD_NETWORK_QUERY_REQ"), 1, requests)

    def test_dhcp(self):
        done, result, _ = configure("00:1A:2B:3C:5E:22", "--mode", "professional", "--dhcp")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn(result["pageName"], ("congratulation", "internet-discovery", "msn-setting"))
        address = camera_address("prodhcp")
        self.assertEqual((address["type"], address["ip"]), ("dhcp", "10.30.0.78"))

    def test_refused_static_input_prints_its_message_and_changes_nothing(self):
        cases = [
            ("10.9.0.255/255.255.255.0", [], "str12"),
            ("10.9.0.60/255.0.255.0", [], "str10"),
            ("10.9.0.60/255.255.255.255", [], "str13"),
            ("10.9.0.60/255.255.255.0", ["--gateway", "224.0.0.1"], "str15"),
            ("10.9.0.63/255.255.255.192", [], "str12"),  # the broadcast address of its /26
            ("10.9.0.60/255.255.255.0", ["--gateway", "10.8.0.1"], "str15"),  # another subnet
            ("10.9.0.11/255.255.255.0", [], "str28"),  # another camera answers there
        ]
        before = camera_address("prostatic")
        for static, extra, key in cases:
            with self.subTest(static=static, key=key):
                done, result, _ = configure("00:1A:2B:3C:5E:41", "--mode", "professional",
                                            "--static", static, *extra)
                self.assertEqual(done.returncode, 1)
                self.assertEqual(result["pageName"], "static-ip")
                self.assertIn(popup_text(key), done.stderr)
                self.assertEqual(camera_address("prostatic"), before)

    def test_static(self):
        done, result, _ = configure("00:1A:2B:3C:5E:41", "--mode", "professional",
                                    "--static", "10.9.0.60/255.255.255.0", "--gateway", "10.9.0.1")
        self.assertEqual(done.returncode, 0, done.stderr)
        address = camera_address("prostatic")
        self.assertEqual((address["type"], address["ip"], address["gateway"]),
                         ("static", "10.9.0.60", "10.9.0.1"))
        self.assertEqual(result["camera"]["ip"], "10.9.0.60")

    def test_upnp_camera_is_found_again_at_its_new_address(self):
        done, result, _ = configure("00:1A:2B:3C:5E:51", "--mode", "professional",
                                    "--static", "10.9.0.52/255.255.255.0", "--gateway", "10.9.0.1",
                                    "--log-level", "1", runner=run_cli_stamped)
        # A failure shows the page and result code the run ended on, the UPnP lines of the
        # diagnostic log and what the camera was asked, each with its time.
        self.assertEqual(done.returncode, 0, upnp_story(done, result, "upnpmover"))
        self.assertEqual(camera_address("upnpmover")["ip"], "10.9.0.52")
        self.assertEqual(result["camera"]["ip"], "10.9.0.52")
        self.assertEqual(result["camera"]["foundBy"], "upnp")


class OptionalPagesTest(unittest.TestCase):
    def test_page_after_configuration_follows_what_the_camera_offers_and_answers(self):
        cases = [
            ("00:1A:2B:3C:5E:91", "msn-setting"),         # MSN offered, msn.cgi answers
            ("00:1A:2B:3C:5E:92", "congratulation"),      # MSN offered, msn.cgi missing (404)
            ("00:1A:2B:3C:5E:93", "internet-discovery"),  # both offered: discovery comes first
        ]
        for mac, page in cases:
            with self.subTest(mac=mac):
                done, result, _ = configure(mac, "--mode", "professional", "--keep")
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual(result["pageName"], page)


class OptionalPageOptionsTest(unittest.TestCase):
    NAMER = "00:1A:2B:3C:5E:94"   # offers internet discovery only
    ALERTS = "00:1A:2B:3C:5E:95"  # offers MSN notification only
    ORBIS = "00:1A:2B:3C:5E:93"   # offers both

    def test_discovery_name_is_registered_and_a_taken_one_refused(self):
        done, result, _ = configure(self.NAMER, "--mode", "professional", "--keep",
                                    "--discovery-name", "Taken-Name")
        self.assertEqual(done.returncode, 1)
        self.assertEqual(result["pageName"], "internet-discovery")
        self.assertEqual(result["message"], popup_text("str19"))
        self.assertEqual(camera_state("namer")["discovery"]["username"], "")

        done, result, _ = configure(self.NAMER, "--mode", "professional", "--keep",
                                    "--discovery-name", "Yard-Cam-01")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(result["pageName"], "congratulation")
        discovery = camera_state("namer")["discovery"]
        self.assertEqual((discovery["username"], discovery["enabled"]), ("Yard-Cam-01", "1"))

    def test_notification_reaches_the_camera_in_utf8_and_starts_its_stream(self):
        done, result, _ = configure(self.ALERTS, "--mode", "professional", "--keep",
                                    "--notify", "owner@example.com,night@example.com.au",
                                    "--notify-name", "\u00dcberwachung S\u00fcd", "--notify-start")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(result["pageName"], "congratulation")
        state = camera_state("alerts")
        self.assertEqual(state["msn"]["friendlyName"], "\u00dcberwachung S\u00fcd")
        self.assertEqual(state["msn"]["account"], "porch@example.com")  # not given: kept
        self.assertEqual([(b["enabled"], b["account"]) for b in state["msn"]["buddies"][:2]],
                         [(True, "owner@example.com"), (True, "night@example.com.au")])
        self.assertEqual((state["channels"][1]["enabled"],
                          state["channels"][1]["video.format.codecType"],
                          state["channels"][1]["transportType"]), ("1", "MIMIC", "0"))
        # Read back after the write: the camera gives the name back as it was sent.
        read_back = camera_http_calls("alerts", "/cgi-bin/msn.cgi", "GET")[-1]
        self.assertIn("friendlyName=\u00dcberwachung S\u00fcd\n", read_back["response"])

    def test_notification_alone_skips_the_discovery_page(self):
        done, result, _ = configure(self.ORBIS, "--mode", "professional", "--keep",
                                    "--notify-name", "Porch Cam")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(result["pageName"], "congratulation")
        self.assertEqual(camera_state("orbis")["msn"]["friendlyName"], "Porch Cam")
        self.assertEqual(camera_state("orbis")["discovery"]["username"], "Porch-Cam")
        self.assertEqual(camera_http_calls("orbis", "/cgi-bin/Discovery.cgi", "POST"), [])

    def test_option_for_a_page_the_camera_does_not_offer_fails(self):
        done, result, _ = configure(self.ALERTS, "--mode", "professional", "--keep",
                                    "--discovery-name", "Alerts-Cam")
        self.assertEqual(done.returncode, 1)
        self.assertEqual(result["pageName"], "msn-setting")
        self.assertIn("does not offer internet discovery", result["message"])


class LoginTest(unittest.TestCase):
    def test_refused_default_login_goes_through_the_prompt(self):
        done, result, _ = configure("00:1A:2B:3C:5E:61", "--mode", "professional", "--keep",
                                    "--user", "admin", "--password", "s3cret")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn(result["pageName"], ("congratulation", "internet-discovery", "msn-setting"))

    def test_passwords_stay_out_of_the_diagnostic_output(self):
        # The refused factory login and the given one, then the flow's calls, all logged.
        done, _, _ = configure("00:1A:2B:3C:5E:61", "--mode", "professional", "--keep",
                               "--user", "admin", "--password", "s3cret", "--log-level", "2")
        self.assertEqual(done.returncode, 0, done.stderr)
        # The camera answers both searches: whichever listed it first decides whether the
        # factory login was refused over HTTP or by the multicast authentication.
        self.assertTrue("username or password error(401)" in done.stderr
                        or "BD_AUTH_ACK ID/PW error" in done.stderr, done.stderr)
        self.assertIn("Start http://10.9.0.61", done.stderr)
        for password in ("s3cret", "kelpo"):
            self.assertNotIn(password, done.stderr)

    def test_refused_login_without_terminal_fails_with_its_message(self):
        done, result, _ = configure("00:1A:2B:3C:5E:61", "--mode", "professional", "--keep")
        self.assertEqual(done.returncode, 1)
        self.assertEqual(result["result"], -301)
        self.assertEqual(result["pageName"], "search")

    def test_silent_camera_ends_with_no_answer(self):
        done, result, _ = configure("00:1A:2B:3C:5E:71", "--mode", "professional", "--wait", "45")
        self.assertEqual(done.returncode, 1)
        self.assertEqual(result["result"], -2)
        self.assertIn(popup_text("str8"), done.stderr)
        self.assertEqual(result["message"], popup_text("str8"))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[1:]])
