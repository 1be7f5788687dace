#!/usr/bin/python3
"""Loopback stand-in for the relay service's front end ("/Serv.php" over HTTPS).

    /usr/bin/python3 sim/relay_service.py --cert CERT --key KEY --site 127.0.0.1 --punch-port N

Listens on 127.0.0.1 only (port 0 picks a free one) and prints "LISTENING <port>" once ready.
Answers the punch-server list request ("get_echo_list") with the given sites and port, or with
--reply verbatim. Every request body is appended, one per line, to --log when given.
"""

import argparse
import json
import ssl
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

LOOPBACK = "127.0.0.1"


def parse_args(argv):
    parser = argparse.ArgumentParser(description="relay service front-end stand-in")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--cert", required=True, help="server certificate (PEM)")
    parser.add_argument("--key", required=True, help="private key of the certificate (PEM)")
    parser.add_argument("--site", action="append", default=[], help="punch server address (repeatable)")
    parser.add_argument("--punch-port", type=int, default=0, help="UDP port of the punch servers")
    parser.add_argument("--errno", type=int, default=0, help="errno of the list reply")
    parser.add_argument("--reply", default=None, help="reply body sent verbatim to every request")
    parser.add_argument("--log", default=None, help="file that receives every request body")
    return parser.parse_args(argv)


def make_handler(args):
    class Handler(BaseHTTPRequestHandler):
        def log_message(self, *_):
            pass

        def do_POST(self):
            length = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(length).decode("utf-8", "replace")
            if args.log:
                with open(args.log, "a", encoding="utf-8") as out:
                    out.write(json.dumps({"path": self.path, "body": body}) + "\n")
            if self.path != "/Serv.php":
                self.send_error(404)
                return
            if args.reply is not None:
                reply = args.reply
            else:
                try:
                    request = json.loads(body)
                except ValueError:
                    request = {}
                if request.get("command") == "get_echo_list":
                    reply = json.dumps({"errno": args.errno, "sites": args.site, "port": args.punch_port})
                else:
                    reply = json.dumps({"errno": 1})
            data = reply.encode("utf-8")
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

    return Handler


def main(argv=None):
    args = parse_args(sys.argv[1:] if argv is None else argv)
    server = ThreadingHTTPServer((LOOPBACK, args.port), make_handler(args))
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    sys.stdout.write(f"LISTENING {server.server_address[1]}\n")
    sys.stdout.flush()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
