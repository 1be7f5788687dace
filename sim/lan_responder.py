#!/usr/bin/python3
"""Loopback stand-in for storage servers answering the LAN discovery query.

    /usr/bin/python3 sim/lan_responder.py --answers FILE [--port 19998]

Binds 127.0.0.1 only (never another interface) and prints "LISTENING <port>"; with --port 0 the
system picks a free port, so that searches of several processes at once keep to their own
responders (the client under test is given the printed port). For every query
packet (type 1) it prints "QUERY <mac text of element 0x7C>" and sends each answer of FILE, in
order, to 127.255.255.255 on the same port (loopback broadcast: every listener on the port of
this machine gets it, nothing leaves the machine). FILE holds a JSON list; an answer is either
{"raw": "<hex>"} sent as is, or an object of fields: "type" (default 2), "name", "ip", "port",
"identity", "version", "model", "values" (six integers), "a4" (default 0x01020000).

With --mark, every query's answers end with one more of type 2 named "mark <n>" with the identity
"MARK-<n>", n counting the queries from 1: a client that reads its answers in order has read all
answers to query n once it has that record, so a test waits for it instead of for a time.
"""

import argparse
import json
import socket
import struct
import sys

LOOPBACK = "127.0.0.1"
LOOPBACK_BROADCAST = "127.255.255.255"
HEADER = bytes([0x12, 0x34, 0x56, 0x78]) + b"BORV"


def element_int(elem_id, value):
    return bytes([elem_id, 4]) + struct.pack("<I", value & 0xFFFFFFFF)


def element_text(elem_id, text):
    data = text.encode("utf-8")
    return bytes([elem_id, len(data)]) + data


def build_answer(answer):
    if "raw" in answer:
        return bytes.fromhex(answer["raw"])
    out = bytearray(HEADER)
    out += element_int(0x01, answer.get("type", 2))
    if "name" in answer:
        out += element_text(0x11, answer["name"])
    if "ip" in answer:
        out += bytes([0x12, 4]) + socket.inet_aton(answer["ip"])
    if "identity" in answer:
        out += element_text(0x19, answer["identity"])
    if "port" in answer:
        out += element_int(0x75, answer["port"])
    if "model" in answer:
        out += element_text(0x78, answer["model"])
    if "version" in answer:
        out += element_text(0x7F, answer["version"])
    for index, value in enumerate(answer.get("values", [])[:6]):
        out += element_int(0x80 + index, value)
    out += element_int(0xA4, answer.get("a4", 0x01020000))
    return bytes(out)


def parse_query(packet):
    """The elements of a packet as {id: bytes}, or None when it is not a discovery packet."""
    if len(packet) <= 8 or packet[:8] != HEADER:
        return None
    elements = {}
    pos = 8
    while pos + 2 <= len(packet):
        elem_id, length = packet[pos], packet[pos + 1]
        if pos + 2 + length > len(packet):
            return None
        elements[elem_id] = packet[pos + 2:pos + 2 + length]
        pos += 2 + length
    return elements


def main(argv=None):
    parser = argparse.ArgumentParser(description="LAN discovery responder on loopback")
    parser.add_argument("--port", type=int, default=19998)
    parser.add_argument("--answers", required=True)
    parser.add_argument("--mark", action="store_true")
    args = parser.parse_args(sys.argv[1:] if argv is None else argv)
    with open(args.answers, encoding="utf-8") as f:
        answers = [build_answer(a) for a in json.load(f)]

    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    sock.setsockopt(socket.SOL_SOCKET, socket.SO_BROADCAST, 1)
    sock.bind((LOOPBACK, args.port))
    port = sock.getsockname()[1]
    print(f"LISTENING {port}", flush=True)
    queries = 0
    while True:
        packet, _ = sock.recvfrom(8192)
        elements = parse_query(packet)
        if not elements or struct.unpack("<I", elements.get(0x01, b"\0\0\0\0").ljust(4, b"\0")[:4])[0] != 1:
            continue
        mac = elements.get(0x7C, b"").decode("latin-1")
        a4 = struct.unpack("<I", elements.get(0xA4, b"\0\0\0\0"))[0]
        a6 = struct.unpack("<I", elements.get(0xA6, b"\0\0\0\0"))[0]
        print(f"QUERY {mac} {a4:#x} {a6}", flush=True)
        queries += 1
        marked = answers
        if args.mark:
            marked = answers + [build_answer({"name": f"mark {queries}", "identity": f"MARK-{queries}"})]
        for answer in marked:
            sock.sendto(answer, (LOOPBACK_BROADCAST, port))


if __name__ == "__main__":
    try:
        sys.exit(main())
    except KeyboardInterrupt:
        sys.exit(0)
