#!/usr/bin/env python3
"""lumeris-cli batch configure / upgrade and export-settings against batch-fleet.json.

Runs in the PC namespace of the lab that run-cli-e2e builds. The camera settings files are
written the way a spreadsheet user would: the header the program exports, then rows.
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

CLI = os.environ["LUMERIS_CLI"]
OUT = os.environ["CAMSIM_OUT"]
DATA = os.path.dirname(CLI)

HEADER = [
    "MAC", "Camera Name", "Username", "Password", "Network Type (DHCP:1. Static IP:0)", "IP",
    "Subnet Mask", "Gateway", "DNS1", "DNS2", "Stream1 Video Codec (H264 MPEG4 MJPEG)",
    "Stream1 Resolution", "Stream1 Frame Rate", "Stream1 Bitrate(Kbps)", "Stream1 Quality",
    "Stream1 Transport", "Stream1 Aduio Enable (0 1)", "Stream1 Audio Codec (G711 AMR)",
    "Stream2 Video Codec (H264 MPEG4 MJPEG)", "Stream2 Resolution", "Stream2 Frame Rate",
    "Stream2 Bitrate(Kbps)", "Stream2 Quality", "Stream2 Transport", "Stream2 Aduio Enable (0 1)",
    "Stream2 Audio Codec (G711 AMR)", "Display Timestamp (0 1)",
    "Display Timestamp Position (Left-Top Left-Bottom)", "Display Text",
    "Display Text Position (Left-Top Left-Bottom)", "New Password", "Site Name", "Port", "Stream",
]


def row(mac, **values):
    """A settings row: the MAC, the default login, and the named columns."""
    cells = {"MAC": mac, "Username": "admin", "Password": "kelpo"}
    cells.update(values)
    return [cells.get(name, "") for name in HEADER]


def static_row(mac, name, ip):
    return row(mac, **{"Camera Name": name, HEADER[4]: "0", "IP": ip,
                       "Subnet Mask": "255.255.255.0", "Gateway": "10.9.0.1"})


def write_settings(rows):
    handle, path = tempfile.mkstemp(suffix=".csv")
    with os.fdopen(handle, "wb") as f:
        text = "\r\n".join("\t".join(cells) for cells in [HEADER, *rows]) + "\r\n"
        f.write(b"\xff\xfe" + text.encode("utf-16-le"))
    return path


def read_settings(path):
    with open(path, "rb") as f:
        raw = f.read()
    assert raw[:2] == b"\xff\xfe", "not UTF-16LE with BOM"
    lines = raw[2:].decode("utf-16-le").split("\r\n")
    header = lines[0].split("\t")
    return [dict(zip(header, line.split("\t"))) for line in lines[1:] if line]


def run_cli(*arguments, timeout=600):
    return subprocess.run([CLI, *arguments], capture_output=True, text=True, timeout=timeout,
                          stdin=subprocess.DEVNULL)


def requests_of(camera):
    with open(os.path.join(OUT, "requests.jsonl"), encoding="utf-8") as f:
        return [r for r in map(json.loads, f) if r["camera"] == camera]


def state(camera):
    with open(os.path.join(OUT, "state", f"{camera}.json"), encoding="utf-8") as f:
        return json.load(f)


def text_of(section, key):
    section_now = None
    with open(os.path.join(DATA, "Setup_EN.ini"), encoding="utf-8-sig") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                section_now = line.strip("[]")
            elif section_now == section and line.split("=", 1)[0].strip() == key:
                return line.split("=", 1)[1].strip().strip('"')
    raise AssertionError(f"no {section}/{key}")


class ConfigureTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        rows = [static_row(f"00:1A:2B:3C:6F:0{i}", f"Cam {i}", f"10.9.0.13{i}") for i in range(1, 6)]
        wrong = static_row("00:1A:2B:3C:6F:06", "Cam 6", "10.9.0.136")
        wrong[HEADER.index("Password")] = "not-the-password"
        rows.append(wrong)
        rows.append(row("00:1A:2B:3C:6F:07", **{"Camera Name": "Cam 7", HEADER[4]: "1"}))
        # Same name as now; stream 1 with quality and no bit rate; AAC is no audio codec.
        rows.append(row("00:1A:2B:3C:6F:11", **{
            "Camera Name": "Gate", HEADER[10]: "H264", HEADER[11]: "1280x720", HEADER[12]: "25",
            HEADER[14]: "7", HEADER[15]: "0", HEADER[16]: "1", HEADER[17]: "AAC"}))
        rows.append(static_row("00:1A:2B:3C:6F:12", "Yard", "10.9.0.142"))
        rows.append(row("00:1A:2B:3C:6F:21", **{"Camera Name": "Server A"}))
        rows.append(row("00:1A:2B:3C:6F:99", **{"Camera Name": "Not here"}))
        cls.sites = tempfile.mktemp(suffix=".xml")
        done = run_cli("batch", "configure", write_settings(rows), "--json", "--save-sites", cls.sites)
        cls.done = done
        cls.results = {r["mac"]: r for r in json.loads(done.stdout)}

    def result(self, mac):
        return self.results[mac]

    def test_exit_status_says_not_every_camera_succeeded(self):
        self.assertEqual(self.done.returncode, 1, self.done.stderr)

    def test_multicast_cameras_move_to_their_new_addresses(self):
        for i in range(1, 6):
            with self.subTest(camera=i):
                self.assertEqual(self.result(f"00:1A:2B:3C:6F:0{i}")["result"], 0)
                self.assertEqual(self.result(f"00:1A:2B:3C:6F:0{i}")["name"], f"Cam {i}")
                self.assertEqual(state(f"m{i}")["address"]["ip"], f"10.9.0.13{i}")
                self.assertEqual(state(f"m{i}")["cameraName"], f"Cam {i}")

    def test_seven_cameras_run_in_waves_of_five(self):
        first_wave = max(r["time"] for i in range(1, 6) for r in requests_of(f"m{i}")
                         if r.get("name") == "BD_NETWORK_CONF_REQ")
        second_wave = min(r["time"] for i in (6, 7) for r in requests_of(f"m{i}")
                          if r.get("name") == "BD_AUTH_REQ")
        self.assertGreater(second_wave, first_wave)

    def test_wrong_login_gives_its_state(self):
        self.assertEqual(self.result("00:1A:2B:3C:6F:06")["result"], -301)
        self.assertEqual(self.result("00:1A:2B:3C:6F:06")["state"], text_of("BatchResultPage", "State3"))
        self.assertEqual(self.result("00:1A:2B:3C:6F:06")["cause"], text_of("BatchResultPage", "Cause7"))

    def test_dhcp_without_server_gives_no_dhcp_server_state(self):
        self.assertEqual(self.result("00:1A:2B:3C:6F:07")["result"], -5)
        self.assertEqual(self.result("00:1A:2B:3C:6F:07")["state"], text_of("BatchResultPage", "State10"))
        self.assertEqual(self.result("00:1A:2B:3C:6F:07")["cause"], text_of("BatchResultPage", "Cause3"))

    def test_upnp_camera_gets_its_streams_without_name_or_audio_part(self):
        self.assertEqual(self.result("00:1A:2B:3C:6F:11")["result"], 0)
        # Requests the camera answered (the client's first try goes without credentials).
        posts = [r for r in requests_of("u1") if r.get("method") == "POST" and r["status"] == 200]
        self.assertFalse([r for r in posts if "upnp.cgi" in r["url"]])
        channels = [r["body"] for r in posts if "channels.cgi" in r["url"]]
        self.assertEqual(len(channels), 1)
        self.assertIn("c1VideoFormatConstantBitrate=0", channels[0])
        self.assertIn("c1VideoFormatQuality=70", channels[0])
        self.assertNotIn("c1Audio", channels[0])

    def test_upnp_camera_is_found_again_at_its_new_address(self):
        self.assertEqual(self.result("00:1A:2B:3C:6F:12")["result"], 0)
        self.assertEqual(self.result("00:1A:2B:3C:6F:12")["ip"], "10.9.0.142")
        self.assertEqual(state("u2")["address"]["ip"], "10.9.0.142")

    def test_video_server_is_configured_through_param_cgi(self):
        self.assertEqual(self.result("00:1A:2B:3C:6F:21")["result"], 0)
        self.assertTrue([r for r in requests_of("vs") if "FriendlyName=Server%20A" in r.get("url", "")
                         or "FriendlyName=Server A" in r.get("url", "")])

    def test_camera_not_on_the_network_is_listed_as_missing(self):
        self.assertEqual(self.result("00:1A:2B:3C:6F:99")["state"], text_of("BatchResultPage", "State9"))
        self.assertEqual(self.result("00:1A:2B:3C:6F:99")["cause"], text_of("BatchResultPage", "Cause18"))

    def test_site_file_holds_the_cameras_that_succeeded(self):
        with open(self.sites, encoding="utf-8") as f:
            xml = f.read()
        # Addresses are written as one 32-bit number: 10.9.0.131, not 10.9.0.36 (failed).
        self.assertIn('ip="168362115"', xml)
        self.assertNotIn('ip="168362020"', xml)
        self.assertIn('MAC="00:1A:2B:3C:6F:11"', xml)
        # Sites carry the names the cameras were given.
        self.assertIn('UPnP="Cam 1"', xml)
        self.assertIn('UPnP="Server A"', xml)


def upload_requests(camera):
    return [r for r in requests_of(camera) if "upgradeFirmware" in r.get("url", "")]


def upload_statuses(camera):
    """The statuses of the firmware uploads past the login (the client's first try goes
    without credentials)."""
    return [r.get("status") for r in upload_requests(camera)
            if r.get("note") != "not authenticated"]


class UpgradeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        image = tempfile.mktemp(suffix=".bin")
        with open(image, "wb") as f:
            f.write(os.urandom(200000))
        rows = [row(mac) for mac in ("00:1A:2B:3C:6F:31", "00:1A:2B:3C:6F:32", "00:1A:2B:3C:6F:33",
                                     "00:1A:2B:3C:6F:34", "00:1A:2B:3C:6F:35")]
        rows.append(row("00:1A:2B:3C:6F:36", Password="not-the-password"))
        cls.done = run_cli("batch", "upgrade", write_settings(rows), "--firmware",
                           f"TRV-8310={image}", "--json")
        cls.results = {r["mac"]: r for r in json.loads(cls.done.stdout)}

    def test_exit_status_says_not_every_camera_was_upgraded(self):
        self.assertEqual(self.done.returncode, 1, self.done.stderr)

    def test_accepted_upload_counts_once_the_camera_is_back(self):
        self.assertEqual(self.results["00:1A:2B:3C:6F:31"]["result"], 0)
        self.assertEqual(self.results["00:1A:2B:3C:6F:31"]["firmware"], "3.3.0")
        self.assertEqual(self.results["00:1A:2B:3C:6F:31"]["state"],
                         text_of("BatchResultPage", "State1"))

    def test_refused_upload_on_the_old_firmware_fails_with_the_uploads_code(self):
        # Answered 500 and still on the old firmware: found again, but not upgraded.
        result = self.results["00:1A:2B:3C:6F:32"]
        self.assertEqual(upload_statuses("up2"), [500])
        self.assertEqual((result["result"], result["firmware"]), (-1, "1.0.0"))
        self.assertEqual(result["state"], text_of("BatchResultPage", "State2"))
        self.assertEqual(result["cause"], text_of("BatchResultPage", "Cause1"))

    def test_upload_answered_with_an_error_counts_when_the_firmware_changed(self):
        result = self.results["00:1A:2B:3C:6F:35"]
        self.assertEqual(upload_statuses("up5"), [500])
        self.assertEqual(state("up5")["firmware"], "3.3.0")
        self.assertEqual((result["result"], result["firmware"]), (0, "3.3.0"))

    def test_refused_login_sends_no_image(self):
        result = self.results["00:1A:2B:3C:6F:36"]
        self.assertEqual(result["result"], -301)
        self.assertEqual(result["state"], text_of("BatchResultPage", "State3"))
        self.assertEqual(upload_requests("up6"), [])

    def test_progress_off_a_terminal_leaves_out_the_uploads(self):
        # One line per step for a log; the uploads' figures are for a terminal only.
        progress = text_of("ImportCameraPage", "ProgressText4").split("%d")[0]
        uploading = text_of("ImportCameraPage", "UploadingState").split("%1")[0]
        self.assertIn(progress, self.done.stderr)
        self.assertNotIn(uploading, self.done.stderr)

    def test_cameras_without_upnp_or_image_get_nothing(self):
        # Found by multicast only, and a model without an image.
        self.assertEqual(self.results["00:1A:2B:3C:6F:33"]["result"], -406)
        self.assertEqual(self.results["00:1A:2B:3C:6F:33"]["cause"], text_of("BatchResultPage", "Cause14"))
        self.assertEqual(self.results["00:1A:2B:3C:6F:34"]["result"], -406)
        self.assertEqual(upload_requests("up4"), [])


class ExportTest(unittest.TestCase):
    def test_exported_file_holds_the_cameras_current_settings(self):
        path = tempfile.mktemp(suffix=".csv")
        done = run_cli("export-settings", path)
        self.assertEqual(done.returncode, 0, done.stderr)
        rows = {r["MAC"]: r for r in read_settings(path)}
        dock = rows["00:1A:2B:3C:6F:41"]
        self.assertEqual(dock["Camera Name"], "Dock")
        self.assertEqual(dock["IP"], "10.9.0.61")
        self.assertEqual(dock["Gateway"], "10.9.0.1")
        self.assertEqual(dock[HEADER[4]], "0")
        self.assertEqual(dock[HEADER[10]], "H264")
        self.assertEqual(dock[HEADER[11]], "1920x1080")
        self.assertEqual(dock[HEADER[12]], "30")
        self.assertEqual(dock[HEADER[14]], "5")  # the camera's 50, as the file's scale
        self.assertEqual(dock[HEADER[18]], "MJPEG")
        self.assertEqual(dock[HEADER[19]], "640x480")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[1:]])
