"""param.cgi and pwdgrp.cgi of a KTR-500C video server: list answers from the live camera,
updates that stick or are refused whole, and user accounts."""

import sys

from camlab import Outdir, main
from httplab import request

out = Outdir(sys.argv[1])
VS1 = "10.9.0.50"
PARAM = "/cgi-bin/admin/param.cgi?"
PWDGRP = "/cgi-bin/admin/pwdgrp.cgi?"


def param(query, **kwargs):
    answer = request(VS1, PARAM + query, **kwargs)
    assert answer.status == 200, (query, answer)
    return answer


def listed(query, **kwargs):
    text = param(query, **kwargs).text
    assert text.endswith("\n") and "\r" not in text, text
    lines = text.splitlines()
    assert all(line.startswith("root.") for line in lines), text
    return dict(line[len("root."):].split("=", 1) for line in lines)


def check_list_answers():
    assert param("action=list&group=Brand").text == (
        "root.Brand.Brand=Talvenor\nroot.Brand.ProdFullName=Talvenor KTR-500C\n"
        "root.Brand.ProdShortName=KTR-500C\n")
    assert listed("action=list&group=Network&group=HTTPS") == {
        "Network.BootProto": "none", "Network.IPAddress": VS1, "Network.SubnetMask": "255.255.255.0",
        "Network.DefaultRouter": "10.9.0.1", "Network.DNSServer1": "10.9.0.1",
        "Network.DNSServer2": "", "Network.Port": "80", "Network.UPnP.Enabled": "yes",
        "Network.UPnP.FriendlyName": "Gate Server", "Network.UPnP.NATTraversal.Enabled": "no",
        "HTTPS.Port": "443"}
    # The single-camera read: overlapping groups list each parameter once.
    query = ("action=list&group=Properties&group=Image.I0.Appearance&group=Properties.Audio"
             "&group=Network&group=Framerate")
    text = param(query).text
    assert text.count("root.Properties.Audio.Format=") == 1, text
    values = listed(query)
    assert {k: values[k] for k in ("Properties.Firmware.Version", "Properties.Image.Format",
                                   "Image.I0.Appearance.Resolution", "Properties.Audio.Audio",
                                   "Framerate.H264", "Framerate.Mjpeg")} == {
        "Properties.Firmware.Version": "V1.0.7", "Properties.Image.Format": "H264,MJPEG",
        "Image.I0.Appearance.Resolution": "1080p,720p,d1,cif", "Properties.Audio.Audio": "yes",
        "Framerate.H264": "30", "Framerate.Mjpeg": "15"}, values
    everything = listed("action=list")
    assert everything["Brand.Brand"] == "Talvenor" and everything["HTTPS.Port"] == "443"
    assert param("action=list&group=Nothing&group=root.Framerate").text == (
        "# Error: Error -1 getting param in group 'Nothing'\n"
        "root.Framerate.H264=30\nroot.Framerate.Mjpeg=15\n")


def check_updates_stick():
    cases = [  # update query, the values the list shows afterwards
        ("action=update&root.Properties.Image.Format=H264,MJPEG,MPEG4"
         "&root.Image.I0.Appearance.Resolution=vga,720p,d1,cif"
         "&root.Image.I0.Appearance.H264Bitrate=2048&root.Framerate.Mjpeg=12",
         {"Properties.Image.Format": "H264,MJPEG,MPEG4",
          "Image.I0.Appearance.Resolution": "vga,720p,d1,cif",
          "Image.I0.Appearance.H264Bitrate": "2048", "Framerate.Mjpeg": "12"}),
        ("action=update&root.Properties.Audio.Audio=no&root.Properties.Audio.Format=G711,AAC,AMR",
         {"Properties.Audio.Audio": "no", "Properties.Audio.Format": "G711,AAC,AMR"}),
        ("action=update&root.Network.UPnP.Enabled=yes&root.Network.UPnP.FriendlyName=East%20Gate"
         "&root.Network.UPnP.NATTraversal.Enabled=yes",
         {"Network.UPnP.FriendlyName": "East Gate", "Network.UPnP.NATTraversal.Enabled": "yes"}),
    ]
    for query, expected in cases:
        assert param(query).text == "OK\n", query
        values = listed("action=list")
        assert {k: values[k] for k in expected} == expected, values
    state = out.state("vs1")
    assert state["paramTree"]["Framerate.Mjpeg"] == "12"
    assert state["cameraName"] == "East Gate" and state["upnp"]["friendlyName"] == "East Gate"


def check_refused_updates_change_nothing():
    cases = [  # query, error line
        ("action=update&root.Framerate.H264=99",
         "# Error: Error setting 'root.Framerate.H264' to '99': invalid value\n"),
        ("action=update&root.Image.I0.Appearance.Resolution=4k,720p",
         "# Error: Error setting 'root.Image.I0.Appearance.Resolution' to '4k,720p': invalid value\n"),
        ("action=update&root.Properties.Firmware.Version=9.9",
         "# Error: Error setting 'root.Properties.Firmware.Version' to '9.9': read-only parameter\n"),
        ("action=update&root.Network.Port=81",
         "# Error: Error setting 'root.Network.Port' to '81': read-only parameter\n"),
        ("action=update&root.Brand.Brand=Other",
         "# Error: Error setting 'root.Brand.Brand' to 'Other': read-only parameter\n"),
        # A good value next to a bad one is not taken either.
        ("action=update&root.Framerate.H264=20&root.Image.Nothing=1",
         "# Error: Error setting 'root.Image.Nothing' to '1': no such parameter\n"),
        ("action=update&Network.IPAddress=10.9.0.300",
         "# Error: Error setting 'root.Network.IPAddress' to '10.9.0.300': invalid value\n"),
        ("action=frob", "# Error: unknown action 'frob'\n"),
    ]
    for query, error in cases:
        revision = out.state("vs1")["runtime"]["revision"]
        assert param(query).text == error, query
        assert out.state("vs1")["runtime"]["revision"] == revision, query
    assert listed("action=list&group=Framerate")["Framerate.H264"] == "30"


def check_credentials_probe():
    cases = [("admin", "admin", 200), ("admin", "wrong", 401), ("operator", "op-pass", 403),
             ("operator", "admin", 401)]
    for user, password, status in cases:
        answer = request(VS1, PARAM + "action=list&group=Brand", user=user, password=password)
        assert answer.status == status, (user, password, answer)


def check_pwdgrp_accounts():
    def pwdgrp(query, password="admin"):
        answer = request(VS1, PWDGRP + query, password=password)
        assert answer.status == 200, answer
        return answer.text

    assert pwdgrp("action=get") == ('admin="admin"\nI/O=""\ncamctrl="operator"\ntalk=""\n'
                                    'listen="operator"\ndigusers="admin,operator"\n')
    cases = [  # query, answer
        ("action=add&user=installer&pwd=inst-1&sgrp=dido:camctrl:talk:listen",
         "Created account installer.\n"),
        ("action=update&user=operator&pwd=op-2", "Modified account operator.\n"),
        ("action=add&user=installer&pwd=x&sgrp=dido", "# Error: account installer already exists\n"),
        ("action=update&user=ghost&pwd=x", "# Error: no account ghost\n"),
        ("action=add&user=new&pwd=x&sgrp=dido:admin", "# Error: unknown group 'admin'\n"),
        ("action=add&user=nopass", "# Error: password must have 1 to 30 bytes\n"),
    ]
    for query, expected in cases:
        assert pwdgrp(query) == expected, query
    text = pwdgrp("action=get")
    assert 'I/O="installer"' in text and 'camctrl="operator,installer"' in text, text
    # The accounts log in with their passwords; neither is an administrator.
    for user, password in (("installer", "inst-1"), ("operator", "op-2")):
        assert request(VS1, PARAM + "action=list", user=user, password=password).status == 403
    assert request(VS1, PARAM + "action=list", user="operator", password="op-pass").status == 401
    # The administrator's own password, as the batch sends it.
    assert pwdgrp("action=update&user=admin&pwd=s3cret") == "Modified account admin.\n"
    assert request(VS1, PARAM + "action=list&group=Brand").status == 401
    assert request(VS1, PARAM + "action=list&group=Brand", password="s3cret").status == 200
    users = {u["name"]: u for u in out.state("vs1")["users"]}
    assert (users["admin"]["password"], users["installer"]["groups"], users["installer"]["privilege"]) \
        == ("s3cret", ["dido", "camctrl", "talk", "listen"], 2), users


if __name__ == "__main__":
    main([
        check_list_answers,
        check_updates_stick,
        check_refused_updates_change_nothing,
        check_credentials_probe,
        check_pwdgrp_accounts,
    ])
