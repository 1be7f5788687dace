"""Server side of the IP speaker LAN search: "BORV.Vantory.IPSpeaker.Search" v1 "Start" and
"InfoGet", on the signed-in server.

"Start" (no parameters) begins a search task and answers {"pid": n} (ids from 1, one more per
search). The task finds its speakers over time, as a server's search of its network does: each
"InfoGet" {"pid", "offset"} answers {"ipSpeakers": [the results found since "offset"], "alive":
true while the search goes on}; every poll finds the next "batch" results (2 by default), and the
poll that finds the last one ends the search. The speakers found by default are five of the
models of data/ipspeaker.json: one answers on port 0 (shown "N/A"), one has no "port" and no
"mac", one is a host name. An unknown "pid" or a malformed "offset" is refused (120).

Test control (test mode only):
    POST /__sim/ipspeaker_search {"results": [...], "batch": n, "never_end": bool,
                                  "no_pid": bool, "fail_after": n, "generate": n, "reset": true}
                    the results the next searches find (or n generated ones), the results a
                    poll finds, a search that never ends (the list runs dry and "alive" stays
                    true), "Start" answering without a "pid", polls failing (117) once n results
                    were delivered; "reset" brings back the defaults
    POST /__sim/ipspeaker_search {"fail": "Start" | "InfoGet", "code": n, "count": k}
                    the next k (default 1) calls fail with error n (default 117)
    GET  /__sim/ipspeaker_search  {"starts": n, "polls": [{"pid", "offset"}...], "tasks": {pid:
                    delivered}}
"""

import copy
import json

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures

API = "BORV.Vantory.IPSpeaker.Search"
RT_KEY = "ipspeaker_search_runtime"
INVALID = 120
NO_SUCH = 117

DEFAULT_RESULTS = (
    {"ip": "127.0.0.92", "vendor": "Sonorix", "model": "SX-10", "port": 80, "mac": "00:11:32:5a:00:92"},
    {"ip": "127.0.0.101", "vendor": "Acoustra", "model": "AC-4", "port": 8080, "mac": "00:11:32:5a:01:01"},
    {"ip": "127.0.0.93", "vendor": "Sonorix", "model": "SX-20", "port": 0, "mac": "00:11:32:5a:00:93"},
    {"ip": "127.0.0.94", "vendor": "Acoustra", "model": "AC-2"},
    {"ip": "speaker-lobby.local", "vendor": "Acoustra", "model": "AC-2", "port": 8080, "mac": "00:11:32:5a:00:95"},
)
_MODELS = (("Sonorix", "SX-10"), ("Sonorix", "SX-20"), ("Acoustra", "AC-2"), ("Acoustra", "AC-4"))


def _runtime(state) -> dict:
    rt = state.get(RT_KEY)
    if rt is None:
        rt = {"results": [dict(r) for r in DEFAULT_RESULTS], "batch": 2, "never_end": False, "no_pid": False,
              "fail_after": None, "next_pid": 1, "tasks": {}, "starts": 0, "polls": [],
              "fail": Failures(NO_SUCH, ("Start", "InfoGet"))}
        state[RT_KEY] = rt
    return rt


def _int(value):
    return value if isinstance(value, int) and not isinstance(value, bool) else None


def _failure(ctx, rt, method):
    return rt["fail"].reply(method)


def generated(count: int) -> list:
    out = []
    for i in range(count):
        vendor, model = _MODELS[i % len(_MODELS)]
        out.append({"ip": f"127.1.{i // 250}.{i % 250 + 1}", "vendor": vendor, "model": model,
                    "port": 80 + i % 3, "mac": "00:11:32:%02x:%02x:%02x" % (i >> 16 & 255, i >> 8 & 255, i & 255)})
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
    if rt["no_pid"]:
        return ctx.ok({})
    pid = rt["next_pid"]
    rt["next_pid"] += 1
    # The task keeps what it will find; a later change of the control is for later searches.
    rt["tasks"][pid] = {"found": copy.deepcopy(rt["results"]), "delivered": 0, "batch": rt["batch"],
                        "never_end": rt["never_end"], "fail_after": rt["fail_after"]}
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
    if task["fail_after"] is not None and task["delivered"] >= task["fail_after"]:
        # The search process died on the server.
        return ctx.fail(NO_SUCH)
    task["delivered"] = min(len(task["found"]), max(task["delivered"], offset) + task["batch"])
    results = task["found"][offset:task["delivered"]]
    alive = task["never_end"] or task["delivered"] < len(task["found"])
    return ctx.ok({"ipSpeakers": results, "alive": alive})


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
    if "fail_after" in body:
        after = body["fail_after"]
        if after is not None and (_int(after) is None or after < 0):
            return _bad()
        rt["fail_after"] = after
    for flag in ("never_end", "no_pid"):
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
    vsim.add_control_route(app, "POST", "ipspeaker_search", _ctl_set)
    vsim.add_control_route(app, "GET", "ipspeaker_search", _ctl_get)
