"""Who gets in over HTTP and HTTPS: basic and digest authentication against the camera's live
users, what a non-administrator may do, users.cgi changing a password for real (HTTP and the
multicast login alike), and the three kinds of HTTPS certificate."""

import socket
import ssl
import sys
import tempfile
import time

from camlab import AUTH, Adapter, Outdir, auth_block, fleet_cameras, main, status
from httplab import (FIRMWARE_HEADERS, certificate_fields, firmware_body, request,
                     served_certificate, verification_error)

out = Outdir(sys.argv[1])
fleet = fleet_cameras(sys.argv[2])
lan = Adapter("pc0", "10.9.0.10")
WEB1, WEB2, WEB3, VS1 = "10.9.0.41", "10.9.0.42", "10.9.0.43", "10.9.0.50"


def multicast_login(name, user, password):
    mac = fleet[name]["mac"]
    echo = out.state(name)["echo"]
    got = lan.request(lan.header(AUTH, mac=mac, echo=echo) + auth_block(user, password), AUTH + 1,
                      mac)
    assert got is not None, f"{name}: no answer to the multicast login"
    return status(got)


def check_basic_authentication():
    cases = [  # user, password, status
        ("admin", "admin", 200),
        ("viewer", "view-only", 200),
        ("admin", "Admin", 401),
        ("Admin", "admin", 401),
        ("admin", "", 401),
        ("nobody", "admin", 401),
        ("viewer", "admin", 401),
    ]
    for user, password, expected in cases:
        answer = request(WEB1, "/cgi-bin/system.cgi", user=user, password=password)
        assert answer.status == expected, (user, password, answer)
    for auth in (None, "digest"):
        answer = request(WEB1, "/cgi-bin/system.cgi", auth=auth)
        assert answer.status == 401, (auth, answer)
        assert answer.headers["WWW-Authenticate"] == 'Basic realm="Talvenor"', answer.headers
    # Over HTTPS the same.
    assert request(WEB1, "/cgi-bin/system.cgi", port=443, tls=True).status == 200
    assert request(WEB1, "/cgi-bin/system.cgi", port=443, tls=True, password="x").status == 401


def check_digest_authentication():
    path = "/cgi-bin/channels.cgi?action=get"
    cases = [  # user, password, status
        ("admin", "d1gest!", 200),
        ("viewer", "look", 200),
        ("admin", "d1gest", 401),
        ("nobody", "d1gest!", 401),
    ]
    for user, password, expected in cases:
        answer = request(WEB2, path, port=8080, user=user, password=password, auth="digest")
        assert answer.status == expected, (user, password, answer)
        if expected == 200:
            assert answer.values()["CH1.enabled"] == "1", answer
    # The challenge, and basic credentials (even right ones) refused by a digest camera.
    for auth in (None, "basic"):
        answer = request(WEB2, path, port=8080, password="d1gest!", auth=auth)
        assert answer.status == 401, answer
        challenge = answer.headers["WWW-Authenticate"]
        assert challenge.startswith('Digest realm="Talvenor"') and 'qop="auth"' in challenge \
            and "nonce=" in challenge and "algorithm=md5" in challenge.lower(), challenge
    # A POST with a body, digest over HTTPS (expired certificate, accepted like the wizard does).
    answer = request(WEB2, "/cgi-bin/upnp.cgi", port=8443, tls=True, password="d1gest!",
                     auth="digest", body="action=set&enabled=1&name=Digest Cam")
    assert answer.text == "statusCode=0\n", answer
    assert out.state("web2")["cameraName"] == "Digest Cam"


def check_non_administrators_only_read():
    cases = [  # host, port, auth, user, password, path, body, status
        (WEB1, 80, "basic", "viewer", "view-only", "/cgi-bin/basicNetwork.cgi?action=get", None, 200),
        (WEB1, 80, "basic", "viewer", "view-only", "/cgi-bin/msn.cgi?action=get", None, 200),
        (WEB1, 80, "basic", "viewer", "view-only", "/cgi-bin/basicNetwork.cgi?action=set",
         "action=set&addressType=1", 403),
        (WEB1, 80, "basic", "viewer", "view-only", "/cgi-bin/users.cgi",
         "action=update&username=viewer&password=mine&privilege=1", 403),
        (WEB1, 80, "basic", "viewer", "view-only", "/cgi-bin/Discovery.cgi",
         "action=check&apply=0&username=some-name", 403),
        (WEB2, 8080, "digest", "viewer", "look", "/cgi-bin/channels.cgi",
         "action=updateAll&apply=1&c1Enable=0", 403),
        (VS1, 80, "basic", "operator", "op-pass", "/cgi-bin/admin/param.cgi?action=list", None, 403),
    ]
    names = {WEB1: "web1", WEB2: "web2", VS1: "vs1"}
    for host, port, auth, user, password, path, body, expected in cases:
        revision = out.state(names[host])["runtime"]["revision"]
        answer = request(host, path, port=port, auth=auth, user=user, password=password, body=body)
        assert answer.status == expected, (user, path, answer)
        assert out.state(names[host])["runtime"]["revision"] == revision, f"{path} changed it"
    answer = request(WEB1, "/cgi-bin/upgradeFirmware.cgi", user="viewer", password="view-only",
                     body=firmware_body("fw.bin", b"\x01" * 64), headers=FIRMWARE_HEADERS)
    assert answer.status == 403, answer
    assert request(WEB1, "/cgi-bin/system.cgi").status == 200, "the camera must not reboot"


def check_users_cgi_changes_the_login():
    assert multicast_login("web1", "admin", "admin") == (3, "privilege=1\n")
    answer = request(WEB1, "/cgi-bin/users.cgi",
                     body="action=update&username=admin&password=n3w-secret&privilege=1")
    assert answer.text == "statusCode=0\n", answer
    assert request(WEB1, "/cgi-bin/system.cgi").status == 401, "the old password still works"
    assert request(WEB1, "/cgi-bin/system.cgi", password="n3w-secret").status == 200
    assert request(WEB1, "/cgi-bin/system.cgi", port=443, tls=True,
                   password="n3w-secret").status == 200
    assert multicast_login("web1", "admin", "admin") == (2, "")
    assert multicast_login("web1", "admin", "n3w-secret") == (3, "privilege=1\n")
    assert [u for u in out.state("web1")["users"] if u["name"] == "admin"][0]["password"] == \
        "n3w-secret"
    # A digest camera checks against the new password too; the privilege is taken as sent.
    answer = request(WEB2, "/cgi-bin/users.cgi", port=8080, auth="digest", password="d1gest!",
                     body="action=update&username=viewer&password=seen&privilege=1")
    assert answer.text == "statusCode=0\n", answer
    assert request(WEB2, "/cgi-bin/system.cgi", port=8080, auth="digest", user="viewer",
                   password="look").status == 401
    answer = request(WEB2, "/cgi-bin/msn.cgi", port=8080, auth="digest", user="viewer",
                     password="seen", body="action=set&friendlyName=now-admin")
    assert answer.text == "statusCode=0\n", "the new privilege 1 must allow a set call"
    refused = [("action=update&username=admin&password=", "password must have 1 to 30 bytes"),
               ("action=update&username=admin&password=" + "x" * 31,
                "password must have 1 to 30 bytes"),
               ("action=update&username=admin&password=ok&privilege=0", "invalid privilege")]
    for body, text in refused:
        answer = request(WEB1, "/cgi-bin/users.cgi", password="n3w-secret", body=body)
        assert answer.pairs() == [("statusCode", "3"), ("statusString", text)], answer
    assert request(WEB1, "/cgi-bin/system.cgi", password="n3w-secret").status == 200


def check_https_certificate_kinds():
    now = time.time()
    tmp = tempfile.mkdtemp(prefix="camsim-tls-")
    cases = [  # camera, host, port, auth, password, kind
        ("web1", WEB1, 443, "basic", "n3w-secret", "self-signed"),
        ("web2", WEB2, 8443, "digest", "d1gest!", "expired"),
        ("web3", WEB3, 443, "basic", "admin", "wrong-name"),
    ]
    for name, host, port, auth, password, kind in cases:
        # Taken without checks, as the wizard does: the CGI answers.
        answer = request(host, "/cgi-bin/http.cgi?action=get", port=port, tls=True, auth=auth,
                         password=password)
        assert answer.status == 200, (name, answer)
        pem = served_certificate(host, port)
        with open(f"{out.path}/tls/{name}.crt") as f:
            assert ssl.PEM_cert_to_DER_cert(f.read()) == ssl.PEM_cert_to_DER_cert(pem), name
        fields = dict(line.split("=", 1) for line in certificate_fields(pem).splitlines()
                      if "=" in line and not line.startswith(" "))
        alt_name = certificate_fields(pem).split("Subject Alternative Name:", 1)[1].strip()
        subject = dict(part.split("=", 1) for part in fields["subject"].split(","))
        not_before = ssl.cert_time_to_seconds(fields["notBefore"])
        not_after = ssl.cert_time_to_seconds(fields["notAfter"])
        error = verification_error(host, port, pem, tmp)
        if kind == "self-signed":
            assert subject == {"CN": host, "O": "Talvenor"}, fields
            assert alt_name == f"IP Address:{host}", alt_name
            assert not_before < now < not_after, fields
            assert error is None, f"{name}: {error}"
        elif kind == "expired":
            assert subject == {"CN": host, "O": "Talvenor"}, fields
            assert not_before < not_after < now - 86400, fields
            assert error == "certificate has expired", error
        else:
            assert subject == {"CN": "other-camera.invalid", "O": "Talvenor"}, fields
            assert alt_name == "DNS:other-camera.invalid", alt_name
            assert not_before < now < not_after, fields
            assert error is not None and "mismatch" in error, error
    # web3 serves HTTPS only.
    try:
        socket.create_connection((WEB3, 80), timeout=2).close()
        raise AssertionError("web3 has HTTP switched off, yet port 80 accepts")
    except ConnectionRefusedError:
        pass
    assert request(WEB3, "/cgi-bin/http.cgi?action=get", port=443, tls=True).values() == {
        "enabled": "0", "port": "80"}


if __name__ == "__main__":
    main([
        check_basic_authentication,
        check_digest_authentication,
        check_non_administrators_only_read,
        check_users_cgi_changes_the_login,
        check_https_certificate_kinds,
    ])
