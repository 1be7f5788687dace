"""The aiohttp application: request logging and scripting around every request, the web-API
entry path dispatching to the handler table, the raw routes, and the test-control interface."""

import asyncio
import base64
import importlib
import json
import os
import sys
import traceback
from typing import Optional

from aiohttp import web

from . import errors, registry, wire
from .context import Context, WrittenReply, settle
from .reqlog import RequestLog
from .scripts import ScriptBook, ScriptError
from .state import State

CONTROL_PREFIX = "/__sim/"
HANDLERS_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "handlers")
SIM_KEY = "vsim"
CALL_KEY = "vsim.call"


def _dumps(value) -> str:
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False)


def json_response(value, status: int = 200) -> web.Response:
    return web.Response(text=_dumps(value), status=status, content_type="application/json")


def load_handler_modules():
    """Imports every sim/vsim/handlers/*.py (not starting with "_"), in name order."""
    modules = []
    for entry in sorted(os.listdir(HANDLERS_DIR)):
        if entry.endswith(".py") and not entry.startswith("_"):
            modules.append(importlib.import_module(f"{__package__}.handlers.{entry[:-3]}"))
    return modules


class Call:
    """What the middleware learnt about one request before its handler runs."""

    def __init__(self, params: dict, api: Optional[str], method: Optional[str],
                 version: Optional[int]):
        self.params = params
        self.api = api
        self.method = method
        self.version = version


def _text_param(query, params: dict, name: str) -> Optional[str]:
    if name in query:
        text = query[name]
        # A name sent JSON-encoded (the session check encodes every member) reads as itself.
        if len(text) >= 2 and text[0] == '"' and text[-1] == '"':
            try:
                return json.loads(text)
            except ValueError:
                return text
        return text
    value = params.get(name)
    return value if isinstance(value, str) else None


def _int_param(query, params: dict, name: str) -> Optional[int]:
    text = query.get(name)
    if text is not None:
        try:
            return int(text)
        except ValueError:
            return None
    value = params.get(name)
    return value if isinstance(value, int) and not isinstance(value, bool) else None


class Sim:
    """One simulator: state, request log, scripts and the requests held by "hang" scripts."""

    def __init__(self, data_dir: str, test_mode: bool):
        self.state = State(data_dir)
        self.log = RequestLog()
        self.scripts = ScriptBook()
        self.test_mode = test_mode
        self._hangs = set()

    # Web-API dispatch ------------------------------------------------------------------------
    async def call_api(self, request, api: Optional[str], method: Optional[str],
                       version: Optional[int], params: dict):
        if not api or not any(a == api for a, _ in registry.API_HANDLERS):
            return Context.fail(errors.API_NOT_FOUND)
        reg = registry.API_HANDLERS.get((api, method or ""))
        if reg is None:
            return Context.fail(errors.METHOD_NOT_FOUND)
        ctx = Context(self, request, params, api, method, version)
        if reg.session and ctx.user is None:
            return Context.fail(errors.SESSION_EXPIRED)
        return await reg.func(ctx)

    # Hanging requests ------------------------------------------------------------------------
    async def hang(self, request) -> bool:
        """Holds a request until reset (returns True) or until the client goes away (False).

        The connection is checked every 50 ms: this aiohttp version does not cancel a handler
        whose client has gone."""
        released = asyncio.get_running_loop().create_future()
        self._hangs.add(released)
        try:
            while True:
                done, _ = await asyncio.wait({released}, timeout=0.05)
                if done:
                    return True
                if request.transport is None or request.transport.is_closing():
                    return False
        finally:
            self._hangs.discard(released)

    def reset(self) -> None:
        for released in list(self._hangs):
            if not released.done():
                released.set_result(None)
        self.scripts.clear()
        self.log.clear()
        self.state.reset()


def _as_response(reply) -> web.StreamResponse:
    if isinstance(reply, web.StreamResponse):
        return reply
    if isinstance(reply, WrittenReply):
        return web.Response(body=reply.body(), content_type="application/json", charset="utf-8")
    return json_response(reply)


def _scripted_response(script: dict) -> Optional[web.StreamResponse]:
    status = script.get("status", 200)
    if "reply" in script:
        return json_response(script["reply"], status=status)
    if "body" in script:
        return web.Response(body=script["body"].encode("utf-8"), status=status,
                            content_type=script.get("content_type", "text/plain"))
    if "body_base64" in script:
        return web.Response(body=base64.b64decode(script["body_base64"]), status=status,
                            content_type=script.get("content_type", "text/plain"))
    return None


@web.middleware
async def _sim_middleware(request: web.Request, handler):
    sim: Sim = request.app[SIM_KEY]
    if request.path.startswith(CONTROL_PREFIX):
        sim.state.changes += 1
        try:
            return await handler(request)
        except ConnectionResetError:
            if not _client_gone(request):
                raise
            return web.Response(status=499)  # nobody left to read it
        finally:
            sim.state.changes += 1
            settle()  # a control may have made thousands of records

    streamed = (request.query.get("api"), request.query.get("method")) in registry.STREAMED_BODY
    try:
        body = b"" if streamed else await request.read()
    except ConnectionResetError:
        # The client gave up while sending (a window closing aborts its calls): nobody to answer,
        # and no call to log.
        return web.Response(status=499)
    entry = sim.log.begin(request, body)
    status = None
    changing = True
    try:
        params, _ = wire.decode_params(request.query_string, body,
                                       request.headers.get("Content-Type", ""))
        call = Call(params, _text_param(request.query, params, "api"),
                    _text_param(request.query, params, "method"),
                    _int_param(request.query, params, "version"))
        request[CALL_KEY] = call
        registration = registry.API_HANDLERS.get((call.api, call.method or "")) \
            if request.path == wire.ENTRY_PATH else None
        changing = registration is None or not registration.reads_only
        if changing:
            sim.state.changes += 1
        entry.update(params=params, api=call.api, api_method=call.method, version=call.version)

        script = sim.scripts.take(request.path, call.api, call.method)
        if script is not None:
            entry["scripted"] = script["id"]
            if script["delay_ms"]:
                await asyncio.sleep(script["delay_ms"] / 1000.0)
            if script.get("hang"):
                if not await sim.hang(request):
                    sim.log.finish(entry, None, "client_gone")
                    return web.Response(status=499)  # nobody left to read it
                # Released by reset. An answer (not a bare close, which an HTTP client may
                # answer by sending the request again into the next test) ends it.
                sim.log.finish(entry, 503, "released")
                response = web.Response(status=503, text="released by reset")
                response.force_close()
                return response
            response = _scripted_response(script)
            if response is None:
                try:
                    response = await handler(request)
                except web.HTTPException as e:
                    response = e
            if "status" in script and not response.prepared:
                response.set_status(script["status"])
            for name, value in script["headers"]:
                if not response.prepared:
                    response.headers.add(name, value)
        else:
            response = await handler(request)
        status = response.status
        sim.log.finish(entry, status, "answered")
        return response
    except web.HTTPException as e:
        status = e.status
        sim.log.finish(entry, status, "answered")
        raise
    except asyncio.CancelledError:
        sim.log.finish(entry, None, "client_gone")
        raise
    except ConnectionResetError:
        # A handler reading a streamed body when its client goes: no fault of the handler's.
        if not _client_gone(request):
            return _handler_error(sim, entry)
        sim.log.finish(entry, None, "client_gone")
        return web.Response(status=499)
    except Exception:
        return _handler_error(sim, entry)
    finally:
        if changing:
            sim.state.changes += 1


def _client_gone(request: web.Request) -> bool:
    """Whether the connection the request came on is closed (a reset from another connection, a
    handler's own, is a fault)."""
    transport = request.transport
    return transport is None or transport.is_closing()


def _handler_error(sim: "Sim", entry) -> web.Response:
    """The answer to a handler's exception (being handled): its traceback, printed and logged."""
    text = traceback.format_exc()
    print(text, file=sys.stderr, flush=True)
    sim.log.finish(entry, 500, "handler_error", text)
    return web.Response(status=500, text=text)


async def _entry(request: web.Request) -> web.StreamResponse:
    sim: Sim = request.app[SIM_KEY]
    call: Call = request[CALL_KEY]
    return _as_response(await sim.call_api(request, call.api, call.method, call.version,
                                           call.params))


def _route_endpoint(reg: registry.Registration):
    async def endpoint(request: web.Request) -> web.StreamResponse:
        sim: Sim = request.app[SIM_KEY]
        call: Call = request[CALL_KEY]
        ctx = Context(sim, request, call.params, call.api, call.method, call.version)
        if reg.session and ctx.user is None:
            return json_response(Context.fail(errors.SESSION_EXPIRED))
        return _as_response(await reg.func(ctx))

    return endpoint


# Test-control interface ---------------------------------------------------------------------
def _control(func):
    async def guarded(request: web.Request) -> web.StreamResponse:
        if request.remote not in ("127.0.0.1", "::1"):
            return json_response({"success": False, "error": "local only"}, status=403)
        return await func(request)

    return guarded


@_control
async def _ctl_health(request):
    sim: Sim = request.app[SIM_KEY]
    return json_response({"success": True, "data": {
        "pid": os.getpid(), "handlers": len(registry.API_HANDLERS),
        "fixtures": sim.state.names()}})


@_control
async def _ctl_log(request):
    return json_response(request.app[SIM_KEY].log.entries)


@_control
async def _ctl_reset(request):
    request.app[SIM_KEY].reset()
    return json_response({"success": True})


@_control
async def _ctl_script(request):
    try:
        scripts = json.loads(await request.read())
        ids = request.app[SIM_KEY].scripts.add(scripts)
    except (ValueError, ScriptError) as e:
        return json_response({"success": False, "error": str(e)}, status=400)
    return json_response({"success": True, "data": {"ids": ids}})


def add_control_route(app: web.Application, http_method: str, name: str, handler) -> bool:
    """Adds a test-control endpoint /__sim/<name> for a handler module (from its routes hook).

    It exists only in test mode (returns False otherwise) and answers only 127.0.0.1, like the
    built-in ones; its requests are not logged."""
    if not app[SIM_KEY].test_mode:
        return False
    app.router.add_route(http_method, CONTROL_PREFIX + name, _control(handler))
    return True


def create_app(data_dir: str, test_mode: bool = False) -> web.Application:
    modules = load_handler_modules()
    app = web.Application(middlewares=[_sim_middleware], client_max_size=256 * 1024 * 1024)
    app[SIM_KEY] = Sim(data_dir, test_mode)
    if test_mode:
        app.router.add_get(CONTROL_PREFIX + "health", _ctl_health)
        app.router.add_get(CONTROL_PREFIX + "log", _ctl_log)
        app.router.add_post(CONTROL_PREFIX + "reset", _ctl_reset)
        app.router.add_post(CONTROL_PREFIX + "script", _ctl_script)
    app.router.add_route("*", wire.ENTRY_PATH, _entry)
    for (http_method, path), reg in registry.ROUTE_HANDLERS.items():
        app.router.add_route(http_method, path, _route_endpoint(reg))
    for module in modules:
        hook = getattr(module, "routes", None)
        if callable(hook):
            hook(app)
    settle()  # the fixtures' records
    return app
