#!/usr/bin/python3
"""Loopback stand-in for the client update service, over HTTPS.

    /usr/bin/python3 sim/update_service.py --cert CERT --key KEY [--port N] [--log FILE]
        [--exit-on-stdin-eof]

Listens on 127.0.0.1 only (port 0 picks a free one) and prints "LISTENING <port>" once ready.
Every request is appended to --log as one JSON line {"method", "path", "query", "range"}.
With --exit-on-stdin-eof it stops when its standard input closes (the test launcher's guard:
a test that dies leaves no service behind).

GET /update (any query): the update query. By default it offers version 9.9.9-99999 of an
installer "/files/<name>" of this service with the right MD5 digest.
GET /files/<name>: the installer, with Range ("bytes=N-") answered by 206 and Content-Range,
or by 416 when N is at or past the end.
POST /__update/config: a JSON object whose members replace the current switches (the reply is
the whole configuration); POST /__update/reset restores the defaults; GET /__update/config
shows them.

Switches (defaults in DEFAULTS):
    offer        {"major", "minor", "hotfix", "build_number", "name"}: the offered version
    reply        "normal", "array" (a JSON array), "text" (no JSON), "no_installer" (a reply
                 without "installer"), "raw" (the string in reply_body verbatim)
    reply_body   the body of reply "raw"
    redirects    redirects before the query's reply (each to /update/hop<k> without a query)
    redirect_scheme  "https", or "http" for a last hop to http://
    hold         the query is never answered (the connection stays open until the client goes)
    size         size of the generated installer (a fixed byte pattern), unless file is set
    file         a file served as the installer instead
    checksum     "md5", "sha256", "none" (empty) or "wrong" (the digest of other bytes)
    ignore_range a Range request is answered with the whole file (200)
    bad_range    a Range request is answered by 206 starting one byte later than asked
    cut_after    the transfer of /files stops after this many bytes of the body (0: never)
    file_redirects  redirects before the installer (to /files/hop<k>/<name>)
    test_offer   the offer of the path /test-update (the test endpoint), like "offer"
"""

import argparse
import copy
import hashlib
import json
import os
import ssl
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit

from vsim.tls import server_context

LOOPBACK = "127.0.0.1"
PATTERN = bytes(i % 251 for i in range(251 * 4096))

DEFAULTS = {
    "offer": {"major": "9", "minor": "9", "hotfix": "9", "build_number": "99999",
              "name": "vantory-client.deb"},
    "test_offer": {"major": "9", "minor": "9", "hotfix": "9", "build_number": "100000",
                   "name": "vantory-client-test.deb"},
    "reply": "normal",
    "reply_body": "",
    "redirects": 0,
    "redirect_scheme": "https",
    "hold": False,
    "size": 1000000,
    "file": "",
    "checksum": "md5",
    "ignore_range": False,
    "bad_range": False,
    "cut_after": 0,
    "file_redirects": 0,
}


def pattern_bytes(offset, length):
    out = bytearray()
    while length > 0:
        start = offset % 251
        chunk = PATTERN[start:start + min(length, len(PATTERN) - 251)]
        out += chunk
        offset += len(chunk)
        length -= len(chunk)
    return bytes(out)


class Service:
    def __init__(self, args):
        self.args = args
        self.config = copy.deepcopy(DEFAULTS)
        self.lock = threading.Lock()
        self.port = 0
        self.digests = {}

    def snapshot(self):
        with self.lock:
            return copy.deepcopy(self.config)

    def log(self, entry):
        if not self.args.log:
            return
        with self.lock:
            with open(self.args.log, "a", encoding="utf-8") as out:
                out.write(json.dumps(entry) + "\n")

    def file_size(self, cfg):
        if cfg["file"]:
            return os.path.getsize(cfg["file"])
        return int(cfg["size"])

    def read(self, cfg, offset, length):
        if cfg["file"]:
            with open(cfg["file"], "rb") as source:
                source.seek(offset)
                return source.read(length)
        return pattern_bytes(offset, length)

    def digest(self, cfg, kind):
        key = (cfg["file"], int(cfg["size"]), kind)
        if key in self.digests:
            return self.digests[key]
        hasher = hashlib.md5() if kind == "md5" else hashlib.sha256()
        size = self.file_size(cfg)
        offset = 0
        while offset < size:
            piece = self.read(cfg, offset, min(1 << 22, size - offset))
            hasher.update(piece)
            offset += len(piece)
        self.digests[key] = hasher.hexdigest()
        return self.digests[key]

    def checksum(self, cfg):
        kind = cfg["checksum"]
        if kind == "none":
            return ""
        if kind == "wrong":
            return hashlib.md5(b"not the installer").hexdigest()
        return self.digest(cfg, kind)


def make_handler(service):
    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def send_body(self, status, body, content_type="application/json", headers=None):
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            for name, value in (headers or {}).items():
                self.send_header(name, value)
            self.end_headers()
            self.wfile.write(body)

        def redirect(self, location):
            self.send_response(302)
            self.send_header("Location", location)
            self.send_header("Content-Length", "14")
            self.end_headers()
            self.wfile.write(b"redirect body.")

        def do_POST(self):
            length = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(length) if length else b""
            path = urlsplit(self.path).path
            if path == "/__update/reset":
                with service.lock:
                    service.config = copy.deepcopy(DEFAULTS)
            elif path == "/__update/config":
                try:
                    change = json.loads(body or b"{}")
                except ValueError:
                    self.send_body(400, b'{"error":"not json"}')
                    return
                with service.lock:
                    service.config.update(change)
            else:
                self.send_body(404, b"{}")
                return
            self.send_body(200, json.dumps(service.snapshot()).encode())

        def do_GET(self):
            parts = urlsplit(self.path)
            service.log({"method": "GET", "path": parts.path, "query": parts.query,
                         "range": self.headers.get("Range")})
            cfg = service.snapshot()
            if parts.path == "/__update/config":
                self.send_body(200, json.dumps(cfg).encode())
            elif parts.path.startswith("/update") or parts.path == "/test-update":
                self.query(parts.path, cfg)
            elif parts.path.startswith("/files/"):
                self.installer(parts.path, cfg)
            else:
                self.send_body(404, b"{}")

        def query(self, path, cfg):
            if cfg["hold"]:
                # Keeps the connection open without answering until the client leaves.
                try:
                    while self.rfile.read(1):
                        pass
                except (OSError, ValueError):
                    pass
                self.close_connection = True
                return
            hop = 0
            if path.startswith("/update/hop"):
                hop = int(path[len("/update/hop"):] or 0)
            if hop < int(cfg["redirects"]):
                nxt = "/update/hop%d" % (hop + 1)
                if hop + 1 == int(cfg["redirects"]) and cfg["redirect_scheme"] == "http":
                    self.redirect("http://%s:%d%s" % (LOOPBACK, service.port, nxt))
                else:
                    self.redirect(nxt)
                return
            kind = cfg["reply"]
            if kind == "raw":
                self.send_body(200, cfg["reply_body"].encode())
                return
            if kind == "array":
                self.send_body(200, b"[1,2,3]")
                return
            if kind == "text":
                self.send_body(200, b"not json at all", "text/plain")
                return
            offer = cfg["test_offer"] if path == "/test-update" else cfg["offer"]
            reply = {"version": {k: offer.get(k, "") for k in ("major", "minor", "hotfix", "build_number")}}
            if kind != "no_installer":
                name = offer.get("name", "installer.deb")
                reply["installer"] = {"name": name,
                                      "url": "https://%s:%d/files/%s" % (LOOPBACK, service.port, name),
                                      "checksum": service.checksum(cfg)}
            self.send_body(200, json.dumps(reply).encode())

        def installer(self, path, cfg):
            rest = path[len("/files/"):]
            hop = 0
            if rest.startswith("hop"):
                step, _, rest = rest.partition("/")
                hop = int(step[3:] or 0)
            if hop < int(cfg["file_redirects"]):
                self.redirect("/files/hop%d/%s" % (hop + 1, rest))
                return
            size = service.file_size(cfg)
            start = 0
            status = 200
            asked = self.headers.get("Range")
            if asked and asked.startswith("bytes=") and not cfg["ignore_range"]:
                first = asked[len("bytes="):].split("-")[0]
                if first.isdigit():
                    if int(first) >= size:
                        self.send_body(416, b"", "application/octet-stream",
                                       {"Content-Range": "bytes */%d" % size})
                        return
                    start = int(first)
                    if cfg["bad_range"]:
                        start = min(start + 1, size)
                    status = 206
            length = size - start
            self.send_response(status)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(length))
            if status == 206:
                self.send_header("Content-Range", "bytes %d-%d/%d" % (start, max(size - 1, start), size))
            self.end_headers()
            limit = int(cfg["cut_after"]) or length
            sent = 0
            offset = start
            try:
                while sent < min(length, limit):
                    piece = service.read(cfg, offset, min(1 << 20, min(length, limit) - sent))
                    self.wfile.write(piece)
                    sent += len(piece)
                    offset += len(piece)
            except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
                pass
            if sent < length:
                self.close_connection = True
                try:
                    self.connection.shutdown(2)
                except OSError:
                    pass

    return Handler


def main(argv):
    parser = argparse.ArgumentParser(description="update service stand-in")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--log", default=None)
    parser.add_argument("--exit-on-stdin-eof", action="store_true",
                        help="stop when standard input closes")
    args = parser.parse_args(argv)
    service = Service(args)
    server = ThreadingHTTPServer((LOOPBACK, args.port), make_handler(service))
    server.daemon_threads = True
    server.socket = server_context(args.cert, args.key).wrap_socket(server.socket, server_side=True)
    service.port = server.server_address[1]
    if args.exit_on_stdin_eof:
        def watch_stdin():
            while os.read(sys.stdin.fileno(), 4096):
                pass
            server.shutdown()
        threading.Thread(target=watch_stdin, daemon=True).start()
    print("LISTENING %d" % service.port, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
