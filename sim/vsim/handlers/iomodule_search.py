"""Server side of the I/O module LAN search: "BORV.Vantory.IOModule.Search" v1 "Start" and
"InfoGet", on the signed-in server.

"Start" (no parameters) begins a search task and answers {"pid": n} (ids from 1, one more per
search). The task finds its modules over time, as a server's search of its network does: each
"InfoGet" {"pid", "offset"} answers {"moduleList": [the results found since "offset"],
"searchStatus": true while the search goes on}; every poll finds the next "batch" results (3 by
default), and the poll that finds the last one ends the search. The modules found by default
are six devices of the vendor and model list of data/iomodule.json: one address is found twice
(in a later batch, with another port), one result has no "port", one no "mac" and no "vendor",
and one has no "ip" at all. An unknown "pid" or a malformed "offset" is refused (120).

Test control (test mode only):
    POST /__sim/iomodule_search {"results": [...], "batch": n, "never_end": bool,
                                 "pid_zero": bool, "generate": n, "reset": true}
                    the results the next searches find (or n generated ones, ids of the
                    addresses 10.3.x.y), the results a poll finds, a search that never ends
                    (the list runs dry and "searchStatus" stays true), "Start" answering pid 0;
                    "reset" brings back the defaults
    POST /__sim/iomodule_search {"fail": "Start" | "InfoGet", "code": n, "count": k}
                    the next k (default 1) calls fail with error n (default 117)
    GET  /__sim/iomodule_search  {"starts": n, "polls": [{"pid", "offset"}...], "tasks": {pid:
                    delivered}}
"""

import copy
import json

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures

API = "BORV.Vantory.IOModule.Search"
RT_KEY = "iomodule_search_runtime"
INVALID = 120
NO_SUCH = 117

DEFAULT_RESULTS = (
    {"ip": "10.2.1.11", "vendor": "Korvix", "model": "IO-8", "port": 502, "mac": "00:11:32:0a:01:0b"},
    {"ip": "10.2.1.12", "vendor": "Zentro", "model": "ZX-2", "port": 8080, "mac": "00:11:32:0a:01:0c"},
    {"ip": "10.2.1.13", "vendor": "Acme", "model": "A-1", "mac": "00:11:32:0a:01:0d"},
    {"vendor": "Acme", "model": "A-2", "port": 80, "mac": "00:11:32:0a:01:0e"},
    {"ip": "10.2.1.11", "vendor": "Korvix", "model": "IO-8", "port": 503, "mac": "00:11:32:0a:01:0b"},
    {"ip": "10.2.1.15", "model": "IO-4", "port": 1025},
    {"ip": "10.2.1.16", "vendor": "Korvix", "model": "IO-4", "port": 502, "mac": "00:11:32:0a:01:10"},
)
_VENDORS = (("Korvix", "IO-8"), ("Korvix", "IO-4"), ("Zentro", "ZX-2"), ("Acme", "A-1"), ("Acme", "A-2"))


def _runtime(state) -> dict:
    rt = state.get(RT_KEY)
    if rt is None:
        rt = {"results": [dict(r) for r in DEFAULT_RESULTS], "batch": 3, "never_end": False, "pid_zero": False,
              "next_pid": 1, "tasks": {}, "starts": 0, "polls": [], "fail": Failures(NO_SUCH, ("Start", "InfoGet"))}
        state[RT_KEY] = rt
    return rt


def _int(value):
    return value if isinstance(value, int) and not isinstance(value, bool) else None


def _failure(ctx, rt, method):
    return rt["fail"].reply(method)


def generated(count: int) -> list:
    out = []
    for i in range(count):
        vendor, model = _VENDORS[i % len(_VENDORS)]
        out.append({"ip": f"10.3.{i // 250}.{i % 250 + 1}", "vendor": vendor, "model": model,
                    "port": 502 + i % 3, "mac": "00:11:32:%02x:%02x:%02x" % (i >> 16 & 255, i >> 8 & 255, i & 255)})
    return out


@vsim.api(API, "Start")
async def start(ctx):
    rt = _runtime(ctx.state)
    rt["starts"] += 1
    failed = _failure(ctx, rt, "Start")
    if failed is not None:
        return failed
    if ctx.version != 1:
        return ctx.fail(104)
    if rt["pid_zero"]:
        return ctx.ok({"pid": 0})
    pid = rt["next_pid"]
    rt["next_pid"] += 1
    # The task keeps what it will find; a later change of the control is for later searches.
    rt["tasks"][pid] = {"found": copy.deepcopy(rt["results"]), "delivered": 0, "batch": rt["batch"],
                        "never_end": rt["never_end"]}
    return ctx.ok({"pid": pid})


@vsim.api(API, "InfoGet")
async def info_get(ctx):
    rt = _runtime(ctx.state)
    pid, offset = _int(ctx.param("pid")), _int(ctx.param("offset"))
    rt["polls"].append({"pid": ctx.param("pid"), "offset": ctx.param("offset")})
    failed = _failure(ctx, rt, "InfoGet")
    if failed is not None:
        return failed
    task = rt["tasks"].get(pid) if pid is not None else None
    if ctx.version != 1 or task is None or offset is None or offset < 0:
        return ctx.fail(INVALID)
    # This poll finds the next batch; the client names how many it has received.
    task["delivered"] = min(len(task["found"]), max(task["delivered"], offset) + task["batch"])
    results = task["found"][offset:task["delivered"]]
    searching = task["never_end"] or task["delivered"] < len(task["found"])
    return ctx.ok({"moduleList": results, "searchStatus": searching})


async def _read_json(request):
    try:
        return json.loads(await request.text())
    except ValueError:
        return None


def _bad():
    return web.json_response({"success": False, "error": {"code": INVALID}}, status=400)


async def _ctl_set(request):
    body = await _read_json(request)
    if not isinstance(body, dict):
        return _bad()
    state = request.app["vsim"].state
    if body.get("reset") is True:
        state[RT_KEY] = None
    rt = _runtime(state)
    if "results" in body:
        if not isinstance(body["results"], list) or not all(isinstance(r, dict) for r in body["results"]):
            return _bad()
        rt["results"] = copy.deepcopy(body["results"])
    if "generate" in body:
        count = _int(body["generate"])
        if count is None or not 0 <= count <= 20000:
            return _bad()
        rt["results"] = generated(count)
    if "batch" in body:
        batch = _int(body["batch"])
        if batch is None or batch < 1:
            return _bad()
        rt["batch"] = batch
    for flag in ("never_end", "pid_zero"):
        if flag in body:
            if not isinstance(body[flag], bool):
                return _bad()
            rt[flag] = body[flag]
    if "fail" in body:
        try:
            rt["fail"].arm_named(body)
        except ControlError:
            return _bad()
    return web.json_response({"success": True, "data": {}})


async def _ctl_get(request):
    rt = _runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {
        "starts": rt["starts"], "polls": rt["polls"],
        "tasks": {str(pid): task["delivered"] for pid, task in rt["tasks"].items()}}})


def routes(app):
    vsim.add_control_route(app, "POST", "iomodule_search", _ctl_set)
    vsim.add_control_route(app, "GET", "iomodule_search", _ctl_get)
