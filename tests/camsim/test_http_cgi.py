"""The native CGIs over HTTP: answer lines, set calls that change the camera (and its state
dump), refused values with the status codes and texts the wizard shows, unknown CGIs, the
CGI faults and the request log."""

import sys
import time

from camlab import Outdir, main, wait_until
from httplab import request, silent

out = Outdir(sys.argv[1])
WEB1 = "10.9.0.41"


def get(path, host=WEB1, **kwargs):
    answer = request(host, path, **kwargs)
    assert answer.status == 200, (path, answer)
    return answer


def post(path, body, host=WEB1, **kwargs):
    answer = request(host, path, body=body, **kwargs)
    assert answer.status == 200, (path, body, answer)
    return answer


def channel_keys(n):
    return [f"CH{n}.{k}" for k in (
        "enabled", "video.format.codecType", "video.format.resolutionWidth",
        "video.format.resolutionHeight", "video.format.frameRate", "video.format.constantBitrate",
        "video.format.bitrateInKbps", "video.format.quality", "transportType",
        "video.transport.multicastEnabled", "audio.enabled", "audio.format.codecType",
        "audio.format.codecSubType")]


def check_get_answers():
    cases = [  # path, the answer's lines in order
        ("/cgi-bin/system.cgi", [("model", "TRV-8310"), ("firmwareVersion", "3.2.1"),
                                 ("macAddress", "00:1A:2B:3C:5E:01"), ("cameraName", "Hall Camera"),
                                 ("manufacturer", "Talvenor"), ("bootCount", "1")]),
        ("/cgi-bin/basicNetwork.cgi?action=get",
         [("addressType", "0"), ("ipv4Address", WEB1), ("subnetMask", "255.255.255.0"),
          ("gatewayAddress", "10.9.0.1"), ("dnsAddress1", "10.9.0.1"), ("dnsAddress2", "10.9.0.2")]),
        ("/cgi-bin/http.cgi?action=get", [("enabled", "1"), ("port", "80")]),
        ("/cgi-bin/featureList.cgi?action=get", [("Orbisync", "0"), ("MSNSetting", "1")]),
        ("/cgi-bin/upnp.cgi?action=get", [("enabled", "1"), ("name", "Hall Camera")]),
        ("/cgi-bin/Discovery.cgi?action=get",
         [("enabled", "1"), ("RefreshTime", "10"), ("username", "hallcam"), ("update", "0"),
          ("weburl", ""), ("upnp_status", "0"), ("register_status", "0"), ("online", "0"),
          ("check", "0"), ("checkname", "")]),
        ("/cgi-bin/msn.cgi?action=get",
         [("account", "hall@example.com"), ("passwd", "msn-pass"), ("friendlyName", "Hall"),
          ("buddy1.enabled", "1"), ("buddy1.account", "guard@example.com"),
          ("buddy2.enabled", "0"), ("buddy2.account", ""), ("buddy3.enabled", "0"),
          ("buddy3.account", ""), ("buddy4.enabled", "1"), ("buddy4.account", "fourth@example.org"),
          ("buddy5.enabled", "0"), ("buddy5.account", "")]),
    ]
    for path, expected in cases:
        assert get(path).pairs() == expected, (path, get(path).pairs())
    channels = get("/cgi-bin/channels.cgi?action=get")
    assert [k for k, _ in channels.pairs()] == channel_keys(1) + channel_keys(2), channels
    values = channels.values()
    assert (values["CH1.video.format.codecType"], values["CH1.video.format.resolutionWidth"],
            values["CH1.video.format.resolutionHeight"], values["CH1.audio.format.codecType"],
            values["CH2.video.format.codecType"], values["CH2.audio.enabled"]) == (
        "H264", "1920", "1080", "G711", "MJPEG", "0"), values
    # The answer to a set call: "statusCode=0" and a line end, nothing else.
    answer = post("/cgi-bin/upnp.cgi", "action=set&enabled=1&name=Hall Camera")
    assert answer.text == "statusCode=0\n", answer


def check_set_calls_change_the_camera():
    single = ("action=updateAll&apply=0"
              "&c1Enable=1&c1VideoFormatCodecType=H264&c1VideoFormatResolutionWidth=1280"
              "&c1VideoFormatResolutionHeight=720&c1VideoFormatFrameRate=30"
              "&c1VideoFormatConstantBitrate=1&c1VideoFormatBitrateInKbps=2048&c1TransportType=0"
              "&c2Enable=1&c2VideoFormatCodecType=MIMIC&c2VideoFormatResolutionWidth=640"
              "&c2VideoFormatResolutionHeight=480&c2VideoFormatFrameRate=15"
              "&c2VideoFormatConstantBitrate=0&c2VideoFormatBitrateInKbps=1024&c2TransportType=0")
    mass = ("action=updateAll&apply=1&c1Enable=1&c1VideoFormatCodecType=MJPEG"
            "&c1VideoFormatResolutionWidth=800&c1VideoFormatResolutionHeight=600"
            "&c1VideoFormatFrameRate=25&c1VideoFormatConstantBitrate=0&c1VideoFormatQuality=70"
            "&c1TransportType=1&c1AudioEnabled=1&c1AudioFormatCodecType=AMR"
            "&c1AudioFormatCodecSubType=AMR-MR122&c2AudioEnabled=0")
    overlay = ("action=setCameraSetting&videoOverlay.useTimestamp=1&videoOverlay.osdWindow2.XPos=0"
               "&videoOverlay.osdWindow2.YPos=1&videoOverlay.useText=1"
               "&videoOverlay.displayString=Gate A&videoOverlay.osdWindow1.XPos=0"
               "&videoOverlay.osdWindow1.YPos=0")
    msn = ("action=set&account=new@example.com&passwd=pw&friendlyName=Front"
           "&buddyenabled0=1&buddyaccount0=one@example.com&buddyenabled1=1"
           "&buddyaccount1=two@example.com&buddyenabled2=0&buddyaccount2="
           "&buddyenabled3=0&buddyaccount3=&buddyenabled4=1&buddyaccount4=five@example.net")
    cases = [  # path, body, then the get that shows it, the values it must show
        ("/cgi-bin/upnp.cgi", "action=set&enabled=1&name=Front Door",
         "/cgi-bin/upnp.cgi?action=get", {"name": "Front Door"}),
        ("/cgi-bin/channels.cgi", single, "/cgi-bin/channels.cgi?action=get",
         {"CH1.video.format.resolutionWidth": "1280", "CH1.video.format.bitrateInKbps": "2048",
          "CH2.video.format.codecType": "MIMIC"}),
        ("/cgi-bin/channels.cgi", mass, "/cgi-bin/channels.cgi?action=get",
         {"CH1.video.format.codecType": "MJPEG", "CH1.video.format.resolutionHeight": "600",
          "CH1.video.format.quality": "70", "CH1.video.format.constantBitrate": "0",
          "CH1.transportType": "1", "CH1.audio.format.codecType": "AMR",
          "CH1.audio.format.codecSubType": "AMR-MR122", "CH2.audio.enabled": "0",
          "CH2.video.format.codecType": "MIMIC"}),
        ("/cgi-bin/msn.cgi", msn, "/cgi-bin/msn.cgi?action=get",
         {"account": "new@example.com", "buddy1.enabled": "1", "buddy1.account": "one@example.com",
          "buddy2.account": "two@example.com", "buddy4.enabled": "0", "buddy4.account": "",
          "buddy5.account": "five@example.net"}),
        ("/cgi-bin/Discovery.cgi", "action=set&enabled=1&username=front-door&RefreshTime=60",
         "/cgi-bin/Discovery.cgi?action=get",
         {"enabled": "1", "username": "front-door", "RefreshTime": "60"}),
        ("/cgi-bin/camera.cgi", overlay, None, None),
    ]
    for path, body, shown_by, expected in cases:
        assert post(path, body).text == "statusCode=0\n", (path, body)
        if shown_by:
            values = get(shown_by).values()
            assert {k: values[k] for k in expected} == expected, (path, values)
    # The state dump has the same.
    state = out.state("web1")
    assert (state["cameraName"], state["upnp"]["friendlyName"]) == ("Front Door", "Front Door")
    assert state["channels"][1]["video.format.codecType"] == "MIMIC"
    assert state["channels"][0]["audio.format.codecType"] == "AMR"
    assert state["msn"]["buddies"][0] == {"enabled": True, "account": "one@example.com"}
    assert state["discovery"]["username"] == "front-door"
    assert state["cameraSettings"] == {
        "videoOverlay.useTimestamp": "1", "videoOverlay.osdWindow2.XPos": "0",
        "videoOverlay.osdWindow2.YPos": "1", "videoOverlay.useText": "1",
        "videoOverlay.displayString": "Gate A", "videoOverlay.osdWindow1.XPos": "0",
        "videoOverlay.osdWindow1.YPos": "0"}, state["cameraSettings"]


def check_refused_values_change_nothing():
    resolution = ("action=updateAll&apply=1&c1Enable=1&c1VideoFormatCodecType=H264"
                  "&c1VideoFormatResolutionWidth=9999999&c1VideoFormatResolutionHeight=9999999"
                  "&c1VideoFormatFrameRate=30")
    cases = [  # path, body, statusCode, statusString
        ("/cgi-bin/channels.cgi", resolution, "3", "video resolution error"),
        ("/cgi-bin/channels.cgi", "action=updateAll&apply=1&c2VideoFormatResolutionWidth=1280"
         "&c2VideoFormatResolutionHeight=480", "3", "video resolution error"),
        ("/cgi-bin/channels.cgi", "action=updateAll&apply=1&c1VideoFormatFrameRate=60",
         "3", "streaming fram rate error"),
        ("/cgi-bin/channels.cgi", "action=updateAll&apply=1&c1Enable=0&c2VideoFormatCodecType=XVID",
         "3", "streaming channel name error"),
        ("/cgi-bin/channels.cgi", "action=updateAll&apply=1&c1VideoFormatFramerate=30",
         "2", "unknown parameter c1VideoFormatFramerate"),
        ("/cgi-bin/basicNetwork.cgi?action=set", "action=set&addressType=0&ipv4Address=10.9.0.300"
         "&subnetMask=255.255.255.0&gatewayAddress=&dnsAddress1=&dnsAddress2=",
         "3", "invalid ipv4Address"),
        ("/cgi-bin/basicNetwork.cgi?action=set", "action=set&addressType=0&ipv4Address=10.9.0.99"
         "&subnetMask=255.0.255.0", "3", "invalid network setting"),
        ("/cgi-bin/basicNetwork.cgi?action=set", "action=set&ipv4Address=10.9.0.99",
         "2", "missing parameter addressType"),
        ("/cgi-bin/upnp.cgi", "action=set&enabled=1&name=", "3", "camera name is empty"),
        ("/cgi-bin/users.cgi", "action=update&username=nobody&password=x&privilege=1",
         "3", "user nobody does not exist"),
        ("/cgi-bin/msn.cgi", "action=set&buddyenabled0=2", "3", "invalid buddyenabled0"),
        ("/cgi-bin/msn.cgi", "action=set&passwd=" + "p" * 17, "3", "passwd is longer than 16 bytes"),
        ("/cgi-bin/camera.cgi", "action=setCameraSetting&videoOverlay.useTimestamp=yes",
         "3", "invalid videoOverlay.useTimestamp"),
        ("/cgi-bin/Discovery.cgi", "action=set&enabled=1&username=TAKEN-name&RefreshTime=60",
         "1", "the name is already in use"),
        ("/cgi-bin/Discovery.cgi", "action=set&enabled=1&username=-bad-&RefreshTime=60",
         "3", "invalid domain name"),
        ("/cgi-bin/msn.cgi", "action=frob", "4", "unknown action frob"),
    ]
    for path, body, code, text in cases:
        revision = out.state("web1")["runtime"]["revision"]
        answer = post(path, body)
        assert answer.pairs() == [("statusCode", code), ("statusString", text)], (body, answer)
        assert out.state("web1")["runtime"]["revision"] == revision, f"{body} changed the camera"


def check_discovery_check_and_unreachable_camera():
    cases = [  # host, tls port, body, statusCode
        (WEB1, None, "action=check&apply=0&username=free-name", "0"),
        (WEB1, None, "action=check&apply=0&username=taken-NAME", "1"),
        (WEB1, None, "action=check&apply=0&username=abc", "3"),
        ("10.9.0.43", 443, "action=check&apply=0&username=free-name", "11"),
        ("10.9.0.43", 443, "action=set&enabled=1&username=free-name&RefreshTime=60", "11"),
        # Switching the registration off needs no service.
        ("10.9.0.43", 443, "action=set&enabled=0&username=&RefreshTime=10", "0"),
    ]
    for host, tls_port, body, code in cases:
        kwargs = {"port": tls_port, "tls": True} if tls_port else {}
        answer = post("/cgi-bin/Discovery.cgi", body, host=host, **kwargs)
        assert answer.values()["statusCode"] == code, (host, body, answer)
        assert ("statusString" in answer.values()) == (code != "0"), answer
    # The camera remembers its last check.
    values = get("/cgi-bin/Discovery.cgi?action=get").values()
    assert (values["check"], values["checkname"]) == ("3", "abc"), values


def check_unknown_cgis_and_methods():
    cases = [  # host, path, status
        (WEB1, "/cgi-bin/nothing.cgi", 404),
        (WEB1, "/cgi-bin/admin/param.cgi?action=list", 404),  # not a video server
        ("10.9.0.50", "/cgi-bin/system.cgi", 404),            # a video server
        ("10.9.0.50", "/index.html", 404),
    ]
    for host, path, status in cases:
        assert request(host, path).status == status, (host, path)
        assert request(host, path, auth=None).status == status, (host, path)
    # A set call must be a POST: as a GET it is refused and the camera stays where it is.
    answer = request(WEB1, "/cgi-bin/basicNetwork.cgi?action=set&addressType=1")
    assert answer.status == 405, answer
    assert get("/cgi-bin/basicNetwork.cgi?action=get").values()["ipv4Address"] == WEB1


def check_cgi_errors_drops_and_delay():
    host = "10.9.0.46"  # drops its first answer, answers 600 ms late
    assert silent(host, "/cgi-bin/http.cgi?action=get", seconds=2.0), "the first answer must drop"
    cases = [  # path, status, body
        ("/cgi-bin/system.cgi", 404, "404 Not Found\n"),
        ("/cgi-bin/featureList.cgi?action=get", 500, "500 Internal Server Error\n"),
        ("/cgi-bin/http.cgi?action=get", 200, "enabled=1\nport=80\n"),
    ]
    for path, status, text in cases:
        started = time.monotonic()
        answer = request(host, path)
        took = time.monotonic() - started
        assert (answer.status, answer.text) == (status, text), (path, answer)
        assert 0.58 <= took < 2.0, f"{path} answered after {took:.2f} s"
    # A configured error answers even without credentials: the CGI never runs.
    assert request(host, "/cgi-bin/system.cgi", auth=None).status == 404
    logged = [e for e in out.requests("web6") if e["protocol"] == "http"]
    assert [(e.get("status"), e["dropped"], e.get("note")) for e in logged[:4]] == [
        (None, True, None), (404, False, "faults.cgiErrors"), (500, False, "faults.cgiErrors"),
        (200, False, None)], logged[:4]


def check_one_dropped_call_changes_nothing():
    host = "10.9.0.47"  # the first Discovery.cgi set goes unanswered
    body = "action=set&enabled=1&username=Front-Door&RefreshTime=60"
    name = lambda: get("/cgi-bin/Discovery.cgi?action=get", host=host).values()["username"]
    assert name() == ""
    assert silent(host, "/cgi-bin/Discovery.cgi", body=body), "the first set must drop"
    assert name() == "", "a dropped call has no effect"
    assert post("/cgi-bin/Discovery.cgi", body, host=host).text == "statusCode=0\n"
    assert name() == "Front-Door"
    logged = [(e.get("action"), e["dropped"], e.get("note"))
              for e in out.requests("web7") if e["protocol"] == "http"]
    assert logged == [("get", False, None), ("set", True, "faults.dropCgiAnswers"),
                      ("get", False, None), ("set", False, None), ("get", False, None)], logged


def check_cgi_error_of_one_action():
    host = "10.9.0.47"  # msn.cgi's set answers 503, its get answers as usual
    assert "friendlyName" in get("/cgi-bin/msn.cgi?action=get", host=host).values()
    answer = request(host, "/cgi-bin/msn.cgi", body="action=set&friendlyName=x")
    assert (answer.status, answer.text) == (503, "503 Service Unavailable\n"), answer


def check_request_log_has_one_line_per_request():
    before = len([e for e in out.requests("web1") if e["protocol"] in ("http", "https")])
    request(WEB1, "/cgi-bin/http.cgi?action=get", password="wrong")
    post("/cgi-bin/users.cgi", "action=update&username=viewer&password=view-only&privilege=3")
    get("/cgi-bin/http.cgi?action=get", port=443, tls=True)
    assert wait_until(lambda: len([e for e in out.requests("web1")
                                   if e["protocol"] in ("http", "https")]) >= before + 3, 2)
    time.sleep(0.3)
    lines = [e for e in out.requests("web1") if e["protocol"] in ("http", "https")][before:]
    assert len(lines) == 3, lines
    refused, changed, secure = lines
    assert (refused["status"], refused["user"], refused["note"]) == (401, "admin",
                                                                     "not authenticated"), refused
    assert {k: changed[k] for k in ("protocol", "method", "url", "command", "action", "body", "user",
                                    "status", "response", "answered")} == {
        "protocol": "http", "method": "POST", "url": "/cgi-bin/users.cgi",
        "command": "/cgi-bin/users.cgi", "action": "update",
        "body": "action=update&username=viewer&password=view-only&privilege=3", "user": "admin",
        "status": 200, "response": "statusCode=0\n", "answered": True}, changed
    assert changed["from"].startswith("10.9.0.10:"), changed
    assert (secure["protocol"], secure["url"], secure["status"]) == (
        "https", "/cgi-bin/http.cgi?action=get", 200), secure


if __name__ == "__main__":
    main([
        check_get_answers,
        check_set_calls_change_the_camera,
        check_refused_values_change_nothing,
        check_discovery_check_and_unreachable_camera,
        check_unknown_cgis_and_methods,
        check_cgi_errors_drops_and_delay,
        check_one_dropped_call_changes_nothing,
        check_cgi_error_of_one_action,
        check_request_log_has_one_line_per_request,
    ])
