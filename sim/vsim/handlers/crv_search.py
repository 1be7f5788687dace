"""The LAN search of recording servers that a central-management host runs for the client:
"BORV.Vantory.CMS.CrvSearch" "Start" and "GetInfo" (v1). Shared by every app that searches
through the host (central management, archiving).

"Start" opens a search and answers its "pid". Each "GetInfo" {"pid", "offset", "slaveMode"} of
that search answers the next scripted step: {"crvList", "crvCount" (the step's "count", else the
list's length), "searchStatus" (false on the step marked "done" and after the last)}. An unknown
pid fails with error 400.

Fixture: data/crv_search.json: "steps", the batches of a search in order: servers of the host's
version and of others, every "cmsMode" (1, 3, 4, 5, 6 and one without), one already managed by
the host (192.168.10.31:5000), and an empty batch while still searching. A server switched on
through "SlavecrvWizard" "Enable" is reported in its new role ("cmsMode" 1 or 6).

Test control (test mode only):
    POST /__sim/crv_search {"steps": [...], "start_fail": bool, "no_pid": bool}
                    replaces the script (a step's "count" may exceed its list); the next "Start"
                    fails with error 117, or answers without "pid"
    GET  /__sim/crv_search
                    {"calls": [{"method", "pid", "offset", "slaveMode"}], "done": [pids]}: "done"
                    the searches that have answered their last step, in order
"""

import json

from aiohttp import web

import vsim
from vsim.handlers import cms_wizard

KEY = "crv_search"
API = "BORV.Vantory.CMS.CrvSearch"


def _data(state) -> dict:
    data = state[KEY]
    if "_runtime" not in data:
        data["_runtime"] = {"searches": {}, "next_pid": 1, "calls": [], "start_fail": False, "no_pid": False,
                            "done": []}
    return data


@vsim.api(API, "Start")
async def start(ctx):
    data = _data(ctx.state)
    runtime = data["_runtime"]
    runtime["calls"].append({"method": "Start"})
    if runtime["start_fail"]:
        runtime["start_fail"] = False
        return ctx.fail(117)
    if runtime["no_pid"]:
        runtime["no_pid"] = False
        return ctx.ok({})
    pid = runtime["next_pid"]
    runtime["next_pid"] += 1
    runtime["searches"][pid] = 0
    return ctx.ok({"pid": pid})


@vsim.api(API, "GetInfo")
async def get_info(ctx):
    data = _data(ctx.state)
    runtime = data["_runtime"]
    pid = ctx.param("pid")
    runtime["calls"].append({"method": "GetInfo", "pid": pid, "offset": ctx.param("offset"),
                             "slaveMode": ctx.param("slaveMode")})
    if isinstance(pid, bool) or pid not in runtime["searches"]:
        return ctx.fail(400)
    steps = data["steps"]
    index = runtime["searches"][pid]
    runtime["searches"][pid] = index + 1
    if index >= len(steps):
        return ctx.ok({"crvList": [], "crvCount": 0, "searchStatus": False})
    step = steps[index]
    servers = [_as_enabled(ctx.state, server) for server in step.get("servers", [])]
    done = step.get("done", False) or index == len(steps) - 1
    if done and pid not in runtime["done"]:
        runtime["done"].append(pid)
    return ctx.ok({"crvList": servers, "crvCount": step.get("count", len(servers)), "searchStatus": not done})


def _as_enabled(state, server):
    """A server switched on through "SlavecrvWizard" "Enable" is found in its new role."""
    if not isinstance(server, dict):
        return server
    mode = cms_wizard.enabled_mode(state, server.get("ip"))
    if mode is None:
        return server
    return dict(server, cmsMode=6 if mode else 1)


async def _ctl_post(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    data = _data(request.app["vsim"].state)
    if "steps" in body:
        if not isinstance(body["steps"], list):
            return web.json_response({"success": False}, status=400)
        data["steps"] = body["steps"]
    for key in ("start_fail", "no_pid"):
        if key in body:
            data["_runtime"][key] = body[key] is True
    return web.json_response({"success": True})


async def _ctl_get(request):
    runtime = _data(request.app["vsim"].state)["_runtime"]
    return web.json_response({"success": True, "data": {"calls": runtime["calls"], "done": runtime["done"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "crv_search", _ctl_post)
    vsim.add_control_route(app, "GET", "crv_search", _ctl_get)
