#!/usr/bin/python3
"""Small UDP sender and listener for the network lab tests.

  udp.py send --to ADDR:PORT [--bind ADDR] [--broadcast] [--mcast-if ADDR] MESSAGE
  udp.py recv --port PORT [--join GROUP --dev IFNAME] [--ready FILE] [--timeout S] [--count N]

recv prints one line "SOURCE-ADDRESS MESSAGE" per datagram and stops after --count
datagrams or --timeout seconds, whichever comes first; it exits 0 either way.
"""
import argparse
import pathlib
import socket
import struct
import sys
import time


def send(args):
    host, port = args.to.rsplit(":", 1)
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        if args.broadcast:
            s.setsockopt(socket.SOL_SOCKET, socket.SO_BROADCAST, 1)
        if args.mcast_if:
            s.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_IF, socket.inet_aton(args.mcast_if))
            s.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_TTL, 1)
            s.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_LOOP, 0)
        s.bind((args.bind, 0))
        s.sendto(args.message.encode(), (host, int(port)))


def recv(args):
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        s.bind(("", args.port))
        if args.join:
            # struct ip_mreqn: group, local address (any), interface index
            mreq = struct.pack("4s4si", socket.inet_aton(args.join), bytes(4), socket.if_nametoindex(args.dev))
            s.setsockopt(socket.IPPROTO_IP, socket.IP_ADD_MEMBERSHIP, mreq)
        if args.ready:
            pathlib.Path(args.ready).touch()
        deadline = time.monotonic() + args.timeout
        got = 0
        while got < args.count:
            left = deadline - time.monotonic()
            if left <= 0:
                break
            s.settimeout(left)
            try:
                data, (addr, _) = s.recvfrom(2048)
            except socket.timeout:
                break
            print(addr, data.decode(errors="replace"), flush=True)
            got += 1


def main():
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest="cmd", required=True)
    p = sub.add_parser("send")
    p.add_argument("--to", required=True)
    p.add_argument("--bind", default="")
    p.add_argument("--broadcast", action="store_true")
    p.add_argument("--mcast-if")
    p.add_argument("message")
    p = sub.add_parser("recv")
    p.add_argument("--port", type=int, required=True)
    p.add_argument("--join")
    p.add_argument("--dev", default="eth0")
    p.add_argument("--ready")
    p.add_argument("--timeout", type=float, default=5.0)
    p.add_argument("--count", type=int, default=1)
    args = parser.parse_args()
    send(args) if args.cmd == "send" else recv(args)


if __name__ == "__main__":
    sys.exit(main())
