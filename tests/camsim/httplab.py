"""PC side of the web-interface proofs: HTTP and HTTPS requests with basic or digest
authentication written out by hand (so that the challenge itself is checked), the CGI answer
texts, the firmware upload body, and certificates. Standard library plus the openssl command;
every request has a time-out."""

import base64
import hashlib
import http.client
import os
import re
import socket
import ssl
import subprocess

# The firmware upload: 27 dashes in the header's boundary, 29 on each delimiter line.
BOUNDARY = "-" * 27 + "7da1a92410444"


class Answer:
    def __init__(self, status, headers, body):
        self.status, self.headers, self.body = status, headers, body
        self.text = body.decode("utf-8", "replace")

    def pairs(self):
        """[(key, value)] of the key=value lines, in order."""
        assert self.text.endswith("\n"), f"answer does not end in LF: {self.text!r}"
        assert "\r" not in self.text, f"CR in the answer: {self.text!r}"
        found = []
        for line in self.text.split("\n")[:-1]:
            key, sep, value = line.partition("=")
            assert sep, f"not a key=value line: {line!r}"
            found.append((key, value))
        return found

    def values(self):
        return dict(self.pairs())

    def __repr__(self):
        return f"<{self.status} {self.text!r}>"


def unverified_context():
    """What the wizard does with a camera's certificate: take whatever it is (curl -k)."""
    context = ssl.create_default_context()
    context.check_hostname = False
    context.verify_mode = ssl.CERT_NONE
    return context


def _challenge(header):
    scheme, _, rest = header.partition(" ")
    fields = {k.lower(): (q if q else t) for k, q, t in
              re.findall(r'(\w+)=(?:"([^"]*)"|([^,\s]*))', rest)}
    return scheme.lower(), fields


def digest_header(method, uri, user, password, challenge, nc=1, cnonce="0a4f113b"):
    realm, nonce = challenge["realm"], challenge["nonce"]
    ha1 = hashlib.md5(f"{user}:{realm}:{password}".encode()).hexdigest()
    ha2 = hashlib.md5(f"{method}:{uri}".encode()).hexdigest()
    count = f"{nc:08x}"
    response = hashlib.md5(f"{ha1}:{nonce}:{count}:{cnonce}:auth:{ha2}".encode()).hexdigest()
    header = (f'Digest username="{user}", realm="{realm}", nonce="{nonce}", uri="{uri}", '
              f'algorithm=MD5, response="{response}", qop=auth, nc={count}, cnonce="{cnonce}"')
    if "opaque" in challenge:
        header += f', opaque="{challenge["opaque"]}"'
    return header


def _send(host, port, tls, method, path, body, headers, timeout):
    if tls:
        connection = http.client.HTTPSConnection(host, port, timeout=timeout,
                                                 context=unverified_context())
    else:
        connection = http.client.HTTPConnection(host, port, timeout=timeout)
    try:
        connection.request(method, path, body=body, headers=headers)
        response = connection.getresponse()
        return Answer(response.status, dict(response.getheaders()), response.read())
    finally:
        connection.close()


def request(host, path, port=80, tls=False, method=None, body=None, user="admin",
            password="admin", auth="basic", headers=None, timeout=5.0):
    """One CGI request. auth: "basic" sends the credentials at once; "digest" sends the
    request bare, answers the digest challenge and sends it again; None sends none.
    A POST body goes out as it is, with no Content-Type unless `headers` gives one (as the
    wizard sends it). Raises socket.timeout / OSError when nothing comes back."""
    method = method or ("POST" if body is not None else "GET")
    if isinstance(body, str):
        body = body.encode("utf-8")
    headers = dict(headers or {})
    if body is not None:
        headers.setdefault("Content-Length", str(len(body)))
    if auth == "basic":
        token = base64.b64encode(f"{user}:{password}".encode()).decode()
        headers["Authorization"] = "Basic " + token
    answer = _send(host, port, tls, method, path, body, headers, timeout)
    if auth != "digest" or answer.status != 401:
        return answer
    scheme, challenge = _challenge(answer.headers.get("WWW-Authenticate", ""))
    if scheme != "digest":
        return answer
    headers["Authorization"] = digest_header(method, path, user, password, challenge)
    return _send(host, port, tls, method, path, body, headers, timeout)


def silent(host, path, port=80, seconds=2.0, **kwargs):
    """True when the camera gives no HTTP answer within `seconds` (time-out or the connection
    closed without a status line)."""
    try:
        request(host, path, port=port, timeout=seconds, **kwargs)
        return False
    except (socket.timeout, TimeoutError, http.client.RemoteDisconnected, ConnectionError):
        return True


def firmware_body(file_name, image):
    """The wizard's upload body: preamble, the "file" part, the "send" part."""
    delimiter = ("--" + BOUNDARY).encode()
    return (b"action=upgrade\r\n" + delimiter + b"\r\n"
            + f'Content-Disposition: form-data; name="file"; filename="{file_name}"\r\n'.encode()
            + b"Content-Type: text/plain\r\n\r\n" + image + b"\r\n" + delimiter + b"\r\n"
            + b'Content-Disposition: form-data; name="send"\r\n\r\n\r\n' + delimiter + b"--\r\n")


FIRMWARE_HEADERS = {"Content-Type": "multipart/form-data; boundary=" + BOUNDARY}


def served_certificate(host, port):
    """The server's certificate in PEM, taken without checking it."""
    with socket.create_connection((host, port), timeout=5) as raw:
        with unverified_context().wrap_socket(raw, server_hostname=host) as tls:
            der = tls.getpeercert(binary_form=True)
    return ssl.DER_cert_to_PEM_cert(der)


def certificate_fields(pem):
    """subject, notBefore, notAfter and subjectAltName as the openssl command prints them."""
    out = subprocess.run(["openssl", "x509", "-noout", "-subject", "-startdate", "-enddate",
                          "-ext", "subjectAltName", "-nameopt", "RFC2253"],
                         input=pem.encode(), capture_output=True, timeout=10, check=True)
    return out.stdout.decode()


def verification_error(host, port, pem, tmpdir):
    """Connects trusting only `pem` and checking the host name as a browser would; returns
    None when the certificate passes, else OpenSSL's verification message."""
    path = os.path.join(tmpdir, f"trust-{host}-{port}.pem")
    with open(path, "w") as f:
        f.write(pem)
    context = ssl.create_default_context(cafile=path)
    try:
        with socket.create_connection((host, port), timeout=5) as raw:
            with context.wrap_socket(raw, server_hostname=host):
                return None
    except ssl.SSLCertVerificationError as e:
        return e.verify_message
