#!/usr/bin/python3
"""Local recording-server simulator.

    /usr/bin/python3 sim/vantory_sim.py --port 5000 [--test-mode] [--data DIR]
        [--https-port PORT [--tls-cert PEM --tls-key PEM]] [--second-address 127.0.0.2]
        [--user-settings JSON] [--user-settings-file PATH]

Listens on 127.0.0.1 only. Once listening it prints one line "LISTENING <port>" to stdout
(with --port 0 the port is a free one picked by the system). --test-mode adds the test-control
interface under /__sim/. --https-port also serves the same API over HTTPS (a self-signed
certificate made at start-up unless --tls-cert/--tls-key name one) and then prints
"LISTENING_HTTPS <port>" after the first line. --second-address also listens on another
loopback address on the same port, sharing the state (the address a server moves to after a
network change), and then prints "LISTENING_SECOND <address> <port>". --user-settings gives
every user without one of the fixture's own that desktop document instead of an empty one (as
after a sign-out that saved it). --user-settings-file keeps the users' saved desktop documents
in that file between runs (read at start, written at every save), so that a user signs in again
to the desktop left last time; the members --user-settings gives are set over a document kept
there (at every depth), so they hold at every start. See sim/README.md.
"""

import argparse
import json
import asyncio
import os
import signal
import sys

SIM_DIR = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, SIM_DIR)


def keep_compiled_modules():
    """Keeps the simulator's compiled modules in the user's cache folder, beside the media
    cache, whatever PYTHONDONTWRITEBYTECODE says: compiling its modules again took 0.4 s of CPU
    of each start, and the tests start hundreds of simulators. The source tree stays clean (the
    files go to a tree of their own), which is what that setting is for."""
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    folder = os.path.join(base, "vantory-sim", "pycache")
    try:
        os.makedirs(folder, mode=0o700, exist_ok=True)
    except OSError:
        return
    sys.pycache_prefix = folder
    sys.dont_write_bytecode = False


keep_compiled_modules()

LOOPBACK = "127.0.0.1"


def parse_args(argv):
    parser = argparse.ArgumentParser(description="Local recording-server simulator")
    parser.add_argument("--port", type=int, default=5000,
                        help="TCP port on 127.0.0.1; 0 picks a free one (default 5000)")
    parser.add_argument("--bind", default=LOOPBACK,
                        help="listening address; only 127.0.0.1 is accepted")
    parser.add_argument("--data", default=os.path.join(SIM_DIR, "data"),
                        help="fixture folder (default sim/data)")
    parser.add_argument("--test-mode", action="store_true",
                        help="enable the test-control interface under /__sim/")
    parser.add_argument("--exit-on-stdin-eof", action="store_true",
                        help="stop when standard input closes (the launching process ended)")
    parser.add_argument("--https-port", type=int, default=None,
                        help="also serve HTTPS on this port of 127.0.0.1 (0 picks a free one)")
    parser.add_argument("--tls-cert", default=None, help="PEM certificate of the HTTPS port")
    parser.add_argument("--tls-key", default=None, help="PEM private key of the HTTPS port")
    parser.add_argument("--user-settings", default=None,
                        help="the desktop document (JSON object) every user starts with")
    parser.add_argument("--user-settings-file", default=None,
                        help="keep the users' saved desktop documents in this file between runs")
    parser.add_argument("--second-address", default=None,
                        help="also listen on this loopback address (127.0.0.2 to 127.255.255.254), same port")
    args = parser.parse_args(argv)
    if args.user_settings is not None:
        try:
            args.user_settings = json.loads(args.user_settings)
        except ValueError:
            args.user_settings = None
        if not isinstance(args.user_settings, dict):
            parser.error("--user-settings: a JSON object")
    if (args.tls_cert is None) != (args.tls_key is None):
        parser.error("--tls-cert and --tls-key go together")
    if args.bind != LOOPBACK:
        parser.error(f"--bind {args.bind}: the simulator listens on {LOOPBACK} only")
    if not 0 <= args.port <= 65535:
        parser.error(f"--port {args.port}: not a TCP port")
    if args.second_address is not None:
        import ipaddress
        try:
            second = ipaddress.IPv4Address(args.second_address)
        except ValueError:
            second = None
        if second is None or not second.is_loopback or str(second) == LOOPBACK:
            parser.error(f"--second-address {args.second_address}: another loopback address only")
    return args


async def serve(args) -> None:
    from aiohttp import web
    import vsim

    app = vsim.create_app(args.data, test_mode=args.test_mode)
    # The fixture files are the seed of one server: say where they disagree (on a copy, so that
    # the served state starts untouched).
    from vsim.model import check
    from vsim.state import State
    for problem in check.problems(State(args.data)):
        sys.stderr.write(f"vantory_sim: fixture: {problem}\n")
    if args.user_settings is not None:
        app["vsim"].state.set_user_settings(args.user_settings)
    if args.user_settings_file:
        app["vsim"].state.keep_user_settings_in(args.user_settings_file)
    # No access log: request lines can carry session ids and encrypted credentials.
    runner = web.AppRunner(app, access_log=None, handle_signals=False)
    await runner.setup()
    site = web.TCPSite(runner, LOOPBACK, args.port, reuse_address=True)
    await site.start()
    port = site._server.sockets[0].getsockname()[1]
    sys.stdout.write(f"LISTENING {port}\n")
    if args.https_port is not None:
        from vsim.tls import server_context
        tls_site = web.TCPSite(runner, LOOPBACK, args.https_port, reuse_address=True,
                               ssl_context=server_context(args.tls_cert, args.tls_key))
        await tls_site.start()
        sys.stdout.write(f"LISTENING_HTTPS {tls_site._server.sockets[0].getsockname()[1]}\n")
    if args.second_address is not None:
        second_site = web.TCPSite(runner, args.second_address, port, reuse_address=True)
        await second_site.start()
        sys.stdout.write(f"LISTENING_SECOND {args.second_address} {port}\n")
    sys.stdout.flush()

    loop = asyncio.get_running_loop()
    stop = loop.create_future()

    def request_stop(*_):
        if not stop.done():
            stop.set_result(None)

    for sig in (signal.SIGTERM, signal.SIGINT):
        loop.add_signal_handler(sig, request_stop)
    if args.exit_on_stdin_eof:
        def on_stdin():
            if not os.read(sys.stdin.fileno(), 4096):
                loop.remove_reader(sys.stdin.fileno())
                request_stop()
        loop.add_reader(sys.stdin.fileno(), on_stdin)
    try:
        await stop
    finally:
        await runner.cleanup()


def main(argv=None) -> int:
    args = parse_args(sys.argv[1:] if argv is None else argv)
    from vsim.state import FixtureError

    try:
        asyncio.run(serve(args))
    except FixtureError as e:
        print(f"vantory_sim: {e}", file=sys.stderr)
        return 1
    except OSError as e:
        print(f"vantory_sim: cannot listen on {LOOPBACK}:{args.port}: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
