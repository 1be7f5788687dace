"""Network edge cases for the client's HTTP senders and certificate checks.

Paths (no session needed):
    GET|POST /sim/net/chain?n=K   K > 0: 302 to the relative "chain?n=K-1"; K = 0: 200 "end"
                                  with the header "X-Sim-Hops" and the request body echoed
    GET /sim/net/self             302 to itself
    GET /sim/net/scheme?to=URL    302 to an absolute URL (for example one with "https")
    GET /sim/net/hang             never answers (until the client goes away or reset)
    GET /sim/net/nul              200, a body with a NUL byte inside
    GET /sim/net/headers          200 "ok" with the header "X-Vantory-Port: 5001"

Test control (test mode only):
    POST /__sim/tls/start {"cert": path, "key": path}  TLS in front of this server on a free
                                  port; answers {"port": n}. The files are written by the test.
    POST /__sim/tls/swap {"cert": path, "key": path}   connections made from now on get the
                                  other certificate
    POST /__sim/proxy/start       a plain HTTP forward proxy on a free port; {"port": n}. Host
                                  names ending in ".sim.test" are forwarded to 127.0.0.1 (a
                                  client sends loopback addresses past any proxy).
    GET  /__sim/proxy/log         the absolute URLs the proxy forwarded
"""

import asyncio
import json
import ssl

from aiohttp import web

import vsim

# Per application (one per simulator process): the TLS front and the proxy once started.
_FRONTS = {}
_PROXIES = {}


async def _chain(request):
    try:
        n = int(request.query.get("n", "0"))
    except ValueError:
        n = 0
    if n > 0:
        raise web.HTTPFound(f"chain?n={n - 1}")
    body = await request.read()
    return web.Response(body=b"end" + body, headers={"X-Sim-Hops": "done"})


async def _self(request):
    raise web.HTTPFound(str(request.url))


async def _scheme(request):
    raise web.HTTPFound(request.query.get("to", "/"))


async def _hang(request):
    await request.app["vsim"].hang(request)
    return web.Response(status=503, text="released")


async def _nul(request):
    return web.Response(body=b"before\x00after")


async def _headers(request):
    return web.Response(text="ok", headers={"X-Vantory-Port": "5001"})


async def _pipe(reader, writer):
    try:
        while True:
            data = await reader.read(65536)
            if not data:
                break
            writer.write(data)
            await writer.drain()
    except (ConnectionError, asyncio.CancelledError):
        pass
    finally:
        try:
            writer.close()
        except Exception:
            pass


class _TlsFront:
    """Terminates TLS and forwards the bytes to the plain port of the simulator."""

    def __init__(self, backend_port: int):
        self.backend_port = backend_port
        self.context = None
        self.server = None
        # Local ports of the front's connections to the simulator: a request whose peer
        # port is one of them came in over TLS.
        self.backend_ports = set()

    @staticmethod
    def make_context(cert: str, key: str):
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        return context

    async def start(self, cert: str, key: str) -> int:
        self.context = self.make_context(cert, key)
        self.server = await asyncio.start_server(self._client, "127.0.0.1", 0)
        return self.server.sockets[0].getsockname()[1]

    async def _client(self, reader, writer):
        try:
            # Handshake with the context in force when the connection arrived.
            await writer.start_tls(self.context)
        except (ssl.SSLError, ConnectionError, OSError):
            writer.close()
            return
        try:
            back_reader, back_writer = await asyncio.open_connection("127.0.0.1",
                                                                     self.backend_port)
        except OSError:
            writer.close()
            return
        local_port = back_writer.get_extra_info("sockname")[1]
        self.backend_ports.add(local_port)
        try:
            await asyncio.gather(_pipe(reader, back_writer), _pipe(back_reader, writer))
        finally:
            self.backend_ports.discard(local_port)


class _Proxy:
    def __init__(self):
        self.log = []
        self.server = None

    async def start(self) -> int:
        self.server = await asyncio.start_server(self._client, "127.0.0.1", 0)
        return self.server.sockets[0].getsockname()[1]

    async def _client(self, reader, writer):
        try:
            head = await reader.readuntil(b"\r\n\r\n")
        except (asyncio.IncompleteReadError, asyncio.LimitOverrunError, ConnectionError):
            writer.close()
            return
        lines = head.decode("latin-1").split("\r\n")
        parts = lines[0].split(" ")
        if len(parts) != 3 or not parts[1].startswith("http://"):
            writer.write(b"HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n")
            writer.close()
            return
        method, url, version = parts
        self.log.append(url)
        rest = url[len("http://"):]
        authority, _, path = rest.partition("/")
        host, _, port = authority.partition(":")
        if host.endswith(".sim.test"):
            host = "127.0.0.1"
        headers = [h for h in lines[1:] if h and not h.lower().startswith(
            ("proxy-connection:", "connection:", "keep-alive:"))]
        headers.append("Connection: close")
        try:
            back_reader, back_writer = await asyncio.open_connection(host, int(port or 80))
        except (OSError, ValueError):
            writer.write(b"HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n")
            writer.close()
            return
        request_head = f"{method} /{path} {version}\r\n" + "\r\n".join(headers) + "\r\n\r\n"
        back_writer.write(request_head.encode("latin-1"))
        length = 0
        for h in lines[1:]:
            if h.lower().startswith("content-length:"):
                length = int(h.split(":", 1)[1].strip() or 0)
        if length:
            back_writer.write(await reader.readexactly(length))
        await back_writer.drain()
        # The answer ends with the backend's close (Connection: close).
        await _pipe(back_reader, writer)
        back_writer.close()


async def _read_json(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        return None
    return body if isinstance(body, dict) else None


async def _ctl_tls_start(request):
    body = await _read_json(request)
    if body is None:
        return web.json_response({"success": False}, status=400)
    front = _FRONTS.get(id(request.app))
    if front is None:
        backend = request.transport.get_extra_info("sockname")[1]
        front = _TlsFront(backend)
        port = await front.start(body["cert"], body["key"])
        _FRONTS[id(request.app)] = front
    else:
        front.context = _TlsFront.make_context(body["cert"], body["key"])
        port = front.server.sockets[0].getsockname()[1]
    return web.json_response({"success": True, "data": {"port": port}})


async def _ctl_tls_swap(request):
    body = await _read_json(request)
    front = _FRONTS.get(id(request.app))
    if body is None or front is None:
        return web.json_response({"success": False}, status=400)
    front.context = _TlsFront.make_context(body["cert"], body["key"])
    return web.json_response({"success": True})


async def _ctl_proxy_start(request):
    proxy = _PROXIES.get(id(request.app))
    if proxy is None:
        proxy = _Proxy()
        port = await proxy.start()
        _PROXIES[id(request.app)] = proxy
    else:
        port = proxy.server.sockets[0].getsockname()[1]
    return web.json_response({"success": True, "data": {"port": port}})


async def _ctl_proxy_log(request):
    proxy = _PROXIES.get(id(request.app))
    return web.json_response({"success": True, "data": proxy.log if proxy else []})


def came_through_tls(request) -> bool:
    """True when the request reached the simulator through its TLS front."""
    front = _FRONTS.get(id(request.app))
    peer = request.transport.get_extra_info("peername") if request.transport else None
    return bool(front and peer and peer[1] in front.backend_ports)


def routes(app):
    app.router.add_route("*", "/sim/net/chain", _chain)
    app.router.add_get("/sim/net/self", _self)
    app.router.add_get("/sim/net/scheme", _scheme)
    app.router.add_get("/sim/net/hang", _hang)
    app.router.add_get("/sim/net/nul", _nul)
    app.router.add_get("/sim/net/headers", _headers)
    vsim.add_control_route(app, "POST", "tls/start", _ctl_tls_start)
    vsim.add_control_route(app, "POST", "tls/swap", _ctl_tls_swap)
    vsim.add_control_route(app, "POST", "proxy/start", _ctl_proxy_start)
    vsim.add_control_route(app, "GET", "proxy/log", _ctl_proxy_log)
