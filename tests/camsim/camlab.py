"""PC side of the camera simulator's proof tests: builds requests from the byte tables of
the multicast and broadcast protocols by hand and waits (always bounded) for answers.
Runs in the PC namespace of a lab; standard library only."""

import base64
import json
import os
import select
import socket
import struct
import sys
import time
import traceback

GROUP = "234.2.2.9"
PORT = 14675
BROADCAST_PORT = 6666
BROADCAST_REPLY_PORT = 6667

# Commands (request, acknowledgement = request + 1).
SEARCH, AUTH, NET_QUERY, NET_CONF, NETTYPE, NETCONN, HTTPINFO = 110, 113, 115, 117, 119, 121, 123
UNKNOWN_ACK = 216

SO_BINDTODEVICE = getattr(socket, "SO_BINDTODEVICE", 25)
IP_PKTINFO = getattr(socket, "IP_PKTINFO", 8)


# ---- byte building ---------------------------------------------------------------------

def text(value, width):
    """A zero-padded text field; a text that fills the field has no terminator."""
    raw = value.encode("utf-8") if isinstance(value, str) else value
    assert len(raw) <= width, f"{value!r} does not fit {width} bytes"
    return raw + bytes(width - len(raw))


def octets(dotted):
    return bytes(int(p) for p in dotted.split("."))


def header(command, mac="", echo=0, model="TRVXA", address_type=0, ip="0.0.0.0",
           mask="0.0.0.0", gateway="0.0.0.0", dns1="0.0.0.0", dns2="0.0.0.0"):
    """The 64-byte frame header: model 0/16, command 16/2, MAC text 18/18, echo 36/2,
    address type 38/1, IP 39/4, mask 43/4, gateway 47/4, DNS 51/4 and 55/4, reserved 59/5."""
    h = (text(model, 16) + struct.pack("<H", command) + text(mac, 18) + struct.pack("<H", echo)
         + bytes([address_type]) + octets(ip) + octets(mask) + octets(gateway) + octets(dns1)
         + octets(dns2) + bytes(5))
    assert len(h) == 64
    return h


def auth_block(user, password, privilege=1, value=0):
    """AuthBlock, 68 bytes: value 0/4, user 4/30, password 34/30, privilege 64/4."""
    return struct.pack("<I", value) + text(user, 30) + text(password, 30) + struct.pack("<I", privilege)


def network_block(address_type, ip="", mask="", gateway="", dns1="", dns2="", value=0,
                  pppoe_user="", pppoe_password=""):
    """NetworkBlock, 148 bytes: type 0/4 (signed), IP 4/16, mask 20/16, gateway 36/16,
    DNS 52/16 and 68/16, value 84/4, PPPoE user 88/30, password 118/30."""
    b = (struct.pack("<i", address_type) + text(ip, 16) + text(mask, 16) + text(gateway, 16)
         + text(dns1, 16) + text(dns2, 16) + struct.pack("<I", value) + text(pppoe_user, 30)
         + text(pppoe_password, 30))
    assert len(b) == 148
    return b


def field_text(data, offset, width):
    raw = data[offset:offset + width]
    return raw.split(b"\0", 1)[0].decode("utf-8")


def parse_header(data):
    return {
        "model": field_text(data, 0, 16),
        "command": struct.unpack_from("<H", data, 16)[0],
        "mac": field_text(data, 18, 18),
        "echo": struct.unpack_from("<H", data, 36)[0],
        "address_part": data[38:59],
        "reserved": data[59:64],
    }


def parse_network_block(data, at=64):
    return {
        "type": struct.unpack_from("<i", data, at)[0],
        "ip": field_text(data, at + 4, 16),
        "mask": field_text(data, at + 20, 16),
        "gateway": field_text(data, at + 36, 16),
        "dns1": field_text(data, at + 52, 16),
        "dns2": field_text(data, at + 68, 16),
        "value": struct.unpack_from("<I", data, at + 84)[0],
        "pppoe_user": field_text(data, at + 88, 30),
        "pppoe_password": field_text(data, at + 118, 30),
    }


def status(data, at=64):
    """(result, text) of the StatusBlock at `at`: result 0/2, text 2/126."""
    return struct.unpack_from("<H", data, at)[0], field_text(data, at + 2, 126)


def broadcast_encode(plain):
    """Every byte inverted, standard Base64 with padding, one zero byte."""
    return base64.b64encode(bytes(255 - b for b in plain)) + b"\0"


def broadcast_decode(datagram):
    assert datagram.endswith(b"\0") and b"\0" not in datagram[:-1], f"not one trailing zero: {datagram!r}"
    raw = base64.b64decode(datagram[:-1], validate=True)
    return bytes(255 - b for b in raw)


# ---- the PC's adapters -----------------------------------------------------------------

def ifindex(name):
    return socket.if_nametoindex(name)


class Adapter:
    """A PC adapter that speaks the multicast protocol: bound to it, member of the group
    on it, sending out of it with TTL 1 and no loop-back."""

    def __init__(self, name, ip, mask="255.255.255.0", gateway=None, address_type=0):
        self.name, self.ip, self.mask = name, ip, mask
        self.gateway = gateway or ip  # an adapter without gateway sends its own address
        self.address_type = address_type
        s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM, socket.IPPROTO_UDP)
        s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        s.setsockopt(socket.SOL_SOCKET, SO_BINDTODEVICE, name.encode())
        s.bind(("0.0.0.0", PORT))
        mreqn = socket.inet_aton(GROUP) + socket.inet_aton(ip) + struct.pack("@i", ifindex(name))
        s.setsockopt(socket.IPPROTO_IP, socket.IP_ADD_MEMBERSHIP, mreqn)
        s.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_IF,
                     socket.inet_aton("0.0.0.0") + socket.inet_aton(ip) + struct.pack("@i", ifindex(name)))
        s.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_TTL, 1)
        s.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_LOOP, 0)
        self.sock = s

    def header(self, command, mac="", echo=0, model="TRVXA"):
        return header(command, mac, echo, model, self.address_type, self.ip, self.mask,
                      self.gateway, "0.0.0.0", "0.0.0.0")

    def address_part(self):
        return self.header(0)[38:59]

    def drain(self):
        while select.select([self.sock], [], [], 0)[0]:
            self.sock.recv(65536)

    def send(self, datagram):
        self.sock.sendto(datagram, (GROUP, PORT))

    def collect(self, seconds, accept=lambda d: True, sources=None):
        """Every datagram that `accept` takes, within `seconds`; the address each came from
        is appended to `sources` when given."""
        found = []
        deadline = time.monotonic() + seconds
        while (left := deadline - time.monotonic()) > 0:
            if select.select([self.sock], [], [], left)[0]:
                data, source = self.sock.recvfrom(65536)
                if accept(data):
                    found.append(data)
                    if sources is not None:
                        sources.append(source[0])
        return found

    def request(self, datagram, ack, mac, seconds=3.0):
        """Sends once; the first datagram with command `ack` and MAC `mac`, or None."""
        self.drain()
        self.send(datagram)
        deadline = time.monotonic() + seconds
        while (left := deadline - time.monotonic()) > 0:
            if not select.select([self.sock], [], [], left)[0]:
                break
            data = self.sock.recv(65536)
            h = parse_header(data)
            if h["command"] == ack and h["mac"] == mac:
                return data
        return None


class BroadcastPort:
    """The PC's broadcast search socket: port 6667 on one adapter, broadcast permitted,
    told the destination address of every datagram it receives."""

    def __init__(self, name):
        s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM, socket.IPPROTO_UDP)
        s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        s.setsockopt(socket.SOL_SOCKET, socket.SO_BROADCAST, 1)
        s.setsockopt(socket.SOL_SOCKET, SO_BINDTODEVICE, name.encode())
        s.setsockopt(socket.IPPROTO_IP, IP_PKTINFO, 1)
        s.bind(("0.0.0.0", BROADCAST_REPLY_PORT))
        self.sock = s

    def send(self, datagram):
        self.sock.sendto(datagram, ("255.255.255.255", BROADCAST_PORT))

    def collect(self, seconds):
        """[(payload, source (ip, port), destination ip)] within `seconds`."""
        found = []
        deadline = time.monotonic() + seconds
        while (left := deadline - time.monotonic()) > 0:
            if not select.select([self.sock], [], [], left)[0]:
                continue
            data, ancillary, _flags, source = self.sock.recvmsg(65536, 256)
            destination = None
            for level, kind, value in ancillary:
                if level == socket.IPPROTO_IP and kind == IP_PKTINFO:
                    destination = socket.inet_ntoa(value[8:12])  # in_pktinfo.ipi_addr
            found.append((data, source, destination))
        return found


# ---- ICMP echo -------------------------------------------------------------------------

def _checksum(data):
    if len(data) % 2:
        data += b"\0"
    total = sum(struct.unpack(f"!{len(data) // 2}H", data))
    total = (total >> 16) + (total & 0xFFFF)
    total += total >> 16
    return ~total & 0xFFFF


def ping(address, seconds=1.0):
    """True when `address` sends an echo reply within `seconds`."""
    s = socket.socket(socket.AF_INET, socket.SOCK_RAW, socket.IPPROTO_ICMP)
    try:
        ident = os.getpid() & 0xFFFF
        packet = struct.pack("!BBHHH", 8, 0, 0, ident, 1) + b"camsim-proof"
        packet = packet[:2] + struct.pack("!H", _checksum(packet)) + packet[4:]
        try:
            s.sendto(packet, (address, 0))
        except OSError:
            return False  # no route: cannot answer
        deadline = time.monotonic() + seconds
        while (left := deadline - time.monotonic()) > 0:
            if not select.select([s], [], [], left)[0]:
                break
            data, source = s.recvfrom(1024)
            icmp = data[(data[0] & 0x0F) * 4:]
            if source[0] == address and icmp[0] == 0 and struct.unpack("!H", icmp[4:6])[0] == ident:
                return True
        return False
    finally:
        s.close()


def wait_until(condition, seconds, step=0.2):
    deadline = time.monotonic() + seconds
    while True:
        if condition():
            return True
        if time.monotonic() >= deadline:
            return False
        time.sleep(step)


# ---- the fleet's output ----------------------------------------------------------------

class Outdir:
    def __init__(self, path):
        self.path = path

    def state(self, camera):
        with open(os.path.join(self.path, "state", camera + ".json")) as f:
            return json.load(f)

    def requests(self, camera=None):
        lines = []
        with open(os.path.join(self.path, "requests.jsonl")) as f:
            for line in f:
                entry = json.loads(line)
                if camera is None or entry["camera"] == camera:
                    lines.append(entry)
        return lines


def fleet_cameras(path):
    with open(path) as f:
        fleet = json.load(f)
    return {c["name"]: c for c in fleet["cameras"]}


# ---- running -----------------------------------------------------------------------

def main(checks):
    """Runs every check (a function of no arguments that raises on failure) and reports."""
    failed = 0
    for check in checks:
        started = time.monotonic()
        try:
            check()
            print(f"PASS {check.__name__} ({time.monotonic() - started:.1f} s)", flush=True)
        except Exception:  # noqa: BLE001 - report every kind of failure the same way
            failed += 1
            print(f"FAIL {check.__name__}", flush=True)
            traceback.print_exc(file=sys.stdout)
    print(f"{len(checks) - failed} of {len(checks)} checks passed")
    sys.exit(1 if failed else 0)
