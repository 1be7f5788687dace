#!/usr/bin/python3
"""Loopback stand-in for the relay service ("/Serv.php" over HTTPS).

    /usr/bin/python3 sim/relay_service.py --cert CERT --key KEY [--site 127.0.0.1 --punch-port N]
        [--servers FILE] [--extra-sites K] [--forward PORT] [--log FILE]

Listens on 127.0.0.1 only (port 0 picks a free one). Before its last line it prints
"SITES <port>..." (the --extra-sites listeners, in order) and "FORWARD <port>" (with
--forward), then "LISTENING <port>" (the front end) once ready.

Commands (the JSON body's "command"):
    get_echo_list     the punch-server list: {"errno", "sites": --site..., "port": --punch-port}
    get_server_info   the server information of "serverID" from --servers
    request_tunnel    the tunnel reply of "serverID" from --servers
--reply answers every request verbatim instead. Every request is appended, one JSON line per
request ({"path", "body", "listener"}), to --log.

--servers FILE: {"unknown_errno": 3, "ids": {ID: {...}}} where an ID's object holds
    "front", "site1", "site2", ...  the get_server_info reply of that listener (an object, or
                                    a string sent verbatim); a listener without one answers
                                    {"errno": unknown_errno}
    "tunnel"                        the request_tunnel reply (any listener)
    "client_ip"                     the "X-FL-CLIENT-IP" header (default: the peer's address;
                                    null leaves the header out)
    "delay_ms"                      wait before answering
IDs compare exactly. In replies, "${self}", "${site1}"... and "${dead}" become
"127.0.0.1:<port>" of the front end, an extra site, or a port that accepts nothing;
"${<name>_port}" becomes that port as a number ("${forward_port}": the --forward listener).

--forward PORT: a plain TCP port that forwards every connection to 127.0.0.1:PORT (a relay
candidate in front of the simulator).
"""

import argparse
import json
import socket
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

LOOPBACK = "127.0.0.1"


def parse_args(argv):
    parser = argparse.ArgumentParser(description="relay service stand-in")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--cert", required=True, help="server certificate (PEM)")
    parser.add_argument("--key", required=True, help="private key of the certificate (PEM)")
    parser.add_argument("--site", action="append", default=[], help="punch server address (repeatable)")
    parser.add_argument("--punch-port", type=int, default=0, help="UDP port of the punch servers")
    parser.add_argument("--errno", type=int, default=0, help="errno of the list reply")
    parser.add_argument("--reply", default=None, help="reply body sent verbatim to every request")
    parser.add_argument("--log", default=None, help="file that receives every request")
    parser.add_argument("--servers", default=None, help="server information per ID (JSON file)")
    parser.add_argument("--extra-sites", type=int, default=0, help="further HTTPS listeners")
    parser.add_argument("--forward", type=int, default=0, help="TCP port the relay candidate forwards to")
    return parser.parse_args(argv)


class Service:
    def __init__(self, args):
        self.args = args
        self.servers = {"ids": {}}
        if args.servers:
            with open(args.servers, encoding="utf-8") as source:
                self.servers = json.load(source)
        self.ports = {}          # listener name -> port
        self.log_lock = threading.Lock()

    def substitute(self, value):
        if isinstance(value, dict):
            return {k: self.substitute(v) for k, v in value.items()}
        if isinstance(value, list):
            return [self.substitute(v) for v in value]
        if isinstance(value, str):
            if value.startswith("${") and value.endswith("_port}"):
                return self.ports.get(value[2:-6], 0)
            for name, port in self.ports.items():
                value = value.replace("${%s}" % name, f"{LOOPBACK}:{port}")
            return value
        return value

    def log(self, path, body, listener):
        if not self.args.log:
            return
        with self.log_lock, open(self.args.log, "a", encoding="utf-8") as out:
            out.write(json.dumps({"path": path, "body": body, "listener": listener}) + "\n")

    def answer(self, request, listener, peer):
        """(reply text, client ip or None, delay in seconds)"""
        command = request.get("command")
        if command == "get_echo_list":
            return json.dumps({"errno": self.args.errno, "sites": self.args.site,
                               "port": self.args.punch_port}), peer, 0
        entry = self.servers.get("ids", {}).get(request.get("serverID"))
        unknown = {"errno": self.servers.get("unknown_errno", 3)}
        if entry is None:
            return json.dumps(unknown), peer, 0
        client_ip = entry.get("client_ip", peer)
        delay = entry.get("delay_ms", 0) / 1000.0
        key = "tunnel" if command == "request_tunnel" else listener
        reply = entry.get(key, unknown) if command in ("get_server_info", "request_tunnel") else {"errno": 1}
        reply = self.substitute(reply)
        return (reply if isinstance(reply, str) else json.dumps(reply)), client_ip, delay


def make_handler(service, listener):
    args = service.args

    class Handler(BaseHTTPRequestHandler):
        def log_message(self, *_):
            pass

        def do_POST(self):
            length = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(length).decode("utf-8", "replace")
            service.log(self.path, body, listener)
            if self.path != "/Serv.php":
                self.send_error(404)
                return
            client_ip = None
            if args.reply is not None:
                reply = args.reply
            else:
                try:
                    request = json.loads(body)
                except ValueError:
                    request = {}
                if not isinstance(request, dict):
                    request = {}
                reply, client_ip, delay = service.answer(request, listener, self.client_address[0])
                if delay:
                    time.sleep(delay)
            data = reply.encode("utf-8")
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(data)))
            if client_ip is not None:
                self.send_header("X-FL-CLIENT-IP", client_ip)
            self.end_headers()
            self.wfile.write(data)

    return Handler


def https_server(service, listener, port):
    server = ThreadingHTTPServer((LOOPBACK, port), make_handler(service, listener))
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(service.args.cert, service.args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    service.ports[listener] = server.server_address[1]
    return server


def pipe(source, target):
    try:
        while True:
            data = source.recv(65536)
            if not data:
                break
            target.sendall(data)
    except OSError:
        pass
    finally:
        for sock in (source, target):
            try:
                sock.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass


def forwarder(listen, target_port):
    while True:
        client, _ = listen.accept()
        try:
            backend = socket.create_connection((LOOPBACK, target_port), timeout=5)
            backend.settimeout(None)
        except OSError:
            client.close()
            continue
        threading.Thread(target=pipe, args=(client, backend), daemon=True).start()
        threading.Thread(target=pipe, args=(backend, client), daemon=True).start()


def main(argv=None):
    args = parse_args(sys.argv[1:] if argv is None else argv)
    service = Service(args)
    extra = [https_server(service, f"site{i + 1}", 0) for i in range(args.extra_sites)]
    # A port that takes no connection: bound, never listening.
    dead = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    dead.bind((LOOPBACK, 0))
    service.ports["dead"] = dead.getsockname()[1]
    if args.forward:
        listen = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listen.bind((LOOPBACK, 0))
        listen.listen(16)
        service.ports["forward"] = listen.getsockname()[1]
        threading.Thread(target=forwarder, args=(listen, args.forward), daemon=True).start()
        sys.stdout.write(f"FORWARD {service.ports['forward']}\n")
    server = https_server(service, "front", args.port)
    service.ports["self"] = service.ports["front"]
    for site in extra:
        threading.Thread(target=site.serve_forever, daemon=True).start()
    sys.stdout.write("SITES " + " ".join(str(s.server_address[1]) for s in extra) + "\n")
    sys.stdout.write(f"LISTENING {server.server_address[1]}\n")
    sys.stdout.flush()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
