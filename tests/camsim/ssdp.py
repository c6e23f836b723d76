"""PC side of SSDP for the camera simulator's UPnP proof: M-SEARCH requests written by hand,
a listener for NOTIFY announcements, and description documents fetched and read with the
standard library. Every wait is bounded."""

import re
import select
import socket
import struct
import time
import urllib.error
import urllib.request
import xml.etree.ElementTree as ET

SSDP_GROUP = "239.255.255.250"
SSDP_PORT = 1900
SO_BINDTODEVICE = getattr(socket, "SO_BINDTODEVICE", 25)

DIGITAL_SECURITY_CAMERA = "urn:schemas-upnp-org:device:DigitalSecurityCamera:1"
BASIC = "urn:schemas-upnp-org:device:Basic:1"

DEVICE_NS = "{urn:schemas-upnp-org:device-1-0}"
DEVICE_FIELDS = ("deviceType", "friendlyName", "manufacturer", "manufacturerURL",
                 "modelDescription", "modelName", "modelNumber", "modelURL", "serialNumber",
                 "UDN", "UPC", "presentationURL")


def parse_message(data):
    """(first line, {UPPER-CASE header: value}) of an SSDP datagram."""
    text = data.decode("utf-8", "replace")
    head = text.split("\r\n\r\n", 1)[0]
    lines = head.split("\r\n")
    headers = {}
    for line in lines[1:]:
        name, sep, value = line.partition(":")
        if sep:
            headers[name.strip().upper()] = value.strip()
    return lines[0], headers


class Answer:
    def __init__(self, source, data, after):
        self.source = source  # (ip, port)
        self.after = after    # seconds after the request left
        self.first_line, self.headers = parse_message(data)

    @property
    def ip(self):
        return self.source[0]

    def __repr__(self):
        return (f"<answer from {self.ip} after {self.after:.2f} s: ST {self.headers.get('ST')} "
                f"USN {self.headers.get('USN')} LOCATION {self.headers.get('LOCATION')}>")


def search(adapter, adapter_ip, st, mx=2, seconds=None, man='"ssdp:discover"'):
    """Sends one M-SEARCH out of `adapter` and returns every answer that arrives within
    `seconds` (MX + 1 by default). An MX or MAN of None leaves that header out."""
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM, socket.IPPROTO_UDP)
    try:
        s.setsockopt(socket.SOL_SOCKET, SO_BINDTODEVICE, adapter.encode())
        s.bind((adapter_ip, 0))
        s.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_IF, socket.inet_aton(adapter_ip))
        s.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_TTL, 2)
        lines = ["M-SEARCH * HTTP/1.1", f"HOST: {SSDP_GROUP}:{SSDP_PORT}"]
        lines += [f"MAN: {man}"] if man is not None else []
        lines += [f"MX: {mx}"] if mx is not None else []
        lines += [f"ST: {st}"]
        request = ("\r\n".join(lines) + "\r\n\r\n").encode()
        started = time.monotonic()
        s.sendto(request, (SSDP_GROUP, SSDP_PORT))
        if seconds is None:
            seconds = (mx if isinstance(mx, int) and mx > 0 else 2) + 1
        answers = []
        while (left := started + seconds - time.monotonic()) > 0:
            if select.select([s], [], [], left)[0]:
                data, source = s.recvfrom(65536)
                answers.append(Answer(source, data, time.monotonic() - started))
        return answers
    finally:
        s.close()


class Listener:
    """Member of the SSDP group on one adapter: collects the NOTIFY announcements."""

    def __init__(self, adapter, adapter_ip):
        s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM, socket.IPPROTO_UDP)
        s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        s.setsockopt(socket.SOL_SOCKET, SO_BINDTODEVICE, adapter.encode())
        s.bind(("0.0.0.0", SSDP_PORT))
        mreqn = (socket.inet_aton(SSDP_GROUP) + socket.inet_aton(adapter_ip)
                 + struct.pack("@i", socket.if_nametoindex(adapter)))
        s.setsockopt(socket.IPPROTO_IP, socket.IP_ADD_MEMBERSHIP, mreqn)
        self.sock = s

    def close(self):
        self.sock.close()

    def collect_until(self, done, seconds):
        """NOTIFYs [(source ip, headers)] until done(list) is true or `seconds` have passed."""
        found = []
        deadline = time.monotonic() + seconds
        while not done(found) and (left := deadline - time.monotonic()) > 0:
            if select.select([self.sock], [], [], left)[0]:
                data, source = self.sock.recvfrom(65536)
                first, headers = parse_message(data)
                if first.startswith("NOTIFY "):
                    found.append((source[0], headers))
        return found


def fetch(url, seconds=3.0):
    """(HTTP status, body) of a GET, or (None, reason) when no response came."""
    opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
    try:
        with opener.open(url, timeout=seconds) as response:
            return response.status, response.read()
    except urllib.error.HTTPError as e:
        return e.code, e.read()
    except (urllib.error.URLError, OSError) as e:
        return None, str(e)


def parse_description(body):
    """{field: text} of the root device ('' for an empty element, None for a missing one)."""
    root = ET.fromstring(body)
    assert root.tag == DEVICE_NS + "root", root.tag
    device = root.find(DEVICE_NS + "device")
    assert device is not None, "no root/device element"
    fields = {}
    for name in DEVICE_FIELDS:
        element = device.find(DEVICE_NS + name)
        fields[name] = None if element is None else (element.text or "")
    return fields


def location_pattern(ip, udn):
    """What GUPnP announces: the description at /<UDN without uuid:>.xml of its own server."""
    assert udn.startswith("uuid:")
    return re.compile(rf"^http://{re.escape(ip)}:(\d+)/{re.escape(udn[5:])}\.xml$")
