"""The rest of the recording-server list's actions on a central-management host, beside cms.py's
"Delete", "Enable" and "Disable":

    "BORV.Vantory.CMS.SlavecrvList" "Lock" / "Unlock" {"slavecrvlist": ids as text joined by ","}
    "BORV.Vantory.CMS.SlavecrvList" "LockAll" / "UnlockAll" {}
                    the servers (every recording server for the "All" forms) show the busy bit
                    (locking 0x8, unlocking 0x10) in "status_flags" for the next "settle_loads"
                    app loads, then take their new "cms_locked"; a connected server that runs an
                    incompatible version (status 15) refuses every lock call with error 117
    "BORV.Vantory.CMS.Failover" "ManualFailover" {"CrvId"}
                    a recording server not in failover (failoverStatus 0 or 3) goes into manual
                    failover (failoverStatus 4, failoverReason 4); another state 117

and, through the host's redirect, "BORV.Vantory.AddOns" "List" of the recording servers that
data/cms_actions.json lists under "addons" (a "list" per server; the text "malformed" answers a
reply without a "list" array). Other servers are left to action_rule.py's add-on lists.

Fixture: data/cms_actions.json: "settle_loads" and "addons".

Test control (test mode only):
    POST /__sim/cms_actions {"fail": {"Lock": n, "LockAll": n, "Unlock": n, "UnlockAll": n,
                                      "ManualFailover": n, "AddOns.List": n},
                             "addons": {"<crvId>": list or "malformed"}, "addons_delay_ms": ms}
                    the next n calls of a method fail with error 117; add-on lists replaced;
                    every add-on answer waits ms first
    GET  /__sim/cms_actions
                    {"calls": [{"method", "params"}]: the calls in order}
"""

import asyncio
import json

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures
from vsim.handlers import cms, webapi_path

KEY = "cms_actions"
LIST_API = "BORV.Vantory.CMS.SlavecrvList"
METHODS = ("Lock", "LockAll", "Unlock", "UnlockAll", "ManualFailover", "AddOns.List")
LOCKING, UNLOCKING = 0x8, 0x10
INCOMPATIBLE = 15


def _data(state) -> dict:
    data = state[KEY]
    if "_runtime" not in data:
        data["_runtime"] = {"fail": Failures(methods=METHODS), "calls": [], "pending": [], "delay_ms": 0}
    return data


def _failing(state, method):
    return _data(state)["_runtime"]["fail"].take(method) is not None


def _is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


def _recording_servers(state):
    return [s for s in cms.host_servers(state) if s.get("slave_mode", 0) == 0]


def _settle(state):
    """Runs before each app load: busy servers count down and then take their new state."""
    runtime = _data(state)["_runtime"]
    kept = []
    for change in runtime["pending"]:
        change["loads"] -= 1
        if change["loads"] > 0:
            kept.append(change)
            continue
        server = change["server"]
        server["cms_locked"] = change["locked"]
        server["status_flags"] = server.get("status_flags", 0) & ~change["bit"]
    runtime["pending"] = kept


cms.LOAD_HOOKS.append(_settle)


def _lock(ctx, method, locked, bit, every):
    data = _data(ctx.state)
    data["_runtime"]["calls"].append({"method": method, "params": dict(ctx.params)})
    if _failing(ctx.state, method):
        return ctx.fail(117)
    servers = _recording_servers(ctx.state)
    if not every:
        text = ctx.param("slavecrvlist")
        if not isinstance(text, str) or not all(p.strip().isdigit() for p in text.split(",")):
            return ctx.fail(120)
        ids = [int(p) for p in text.split(",")]
        servers = [s for s in servers if s.get("id") in ids]
    if any(s.get("status") == INCOMPATIBLE for s in servers):
        return ctx.fail(117)
    for server in servers:
        server["status_flags"] = server.get("status_flags", 0) | bit
        data["_runtime"]["pending"].append({"server": server, "locked": locked, "bit": bit,
                                            "loads": data.get("settle_loads", 2)})
    return ctx.ok()


@vsim.api(LIST_API, "Lock")
async def lock(ctx):
    return _lock(ctx, "Lock", True, LOCKING, False)


@vsim.api(LIST_API, "LockAll")
async def lock_all(ctx):
    return _lock(ctx, "LockAll", True, LOCKING, True)


@vsim.api(LIST_API, "Unlock")
async def unlock(ctx):
    return _lock(ctx, "Unlock", False, UNLOCKING, False)


@vsim.api(LIST_API, "UnlockAll")
async def unlock_all(ctx):
    return _lock(ctx, "UnlockAll", False, UNLOCKING, True)


@vsim.api("BORV.Vantory.CMS.Failover", "ManualFailover")
async def manual_failover(ctx):
    data = _data(ctx.state)
    data["_runtime"]["calls"].append({"method": "ManualFailover", "params": dict(ctx.params)})
    if _failing(ctx.state, "ManualFailover"):
        return ctx.fail(117)
    crv_id = ctx.param("CrvId")
    if not _is_int(crv_id):
        return ctx.fail(120)
    server = next((s for s in _recording_servers(ctx.state) if s.get("id") == crv_id), None)
    if server is None or server.get("failoverStatus", 0) not in (0, 3):
        return ctx.fail(117)
    server.update({"failoverStatus": 4, "failoverReason": 4})
    return ctx.ok()


async def _addons(state, crv_id, call):
    if call.get("api") != "BORV.Vantory.AddOns" or call.get("method") != "List":
        return None
    data = _data(state)
    listed = data["addons"].get(str(crv_id))
    if listed is None:
        return None
    data["_runtime"]["calls"].append({"method": "AddOns.List", "params": {"crvId": crv_id}})
    delay = data["_runtime"]["delay_ms"]
    if delay > 0:
        await asyncio.sleep(delay / 1000.0)
    if _failing(state, "AddOns.List"):
        return {"success": False, "error": {"code": 117}}
    if listed == "malformed":
        return {"success": True, "data": {"list": {"service": 3}}}
    return {"success": True, "data": {"list": listed}}


webapi_path.REC_SERVER_ASYNC_CALLS.append(_addons)


async def _ctl_post(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    data = _data(request.app["vsim"].state)
    try:
        data["_runtime"]["fail"].arm_counts(body.get("fail", {}))
    except ControlError:
        return web.json_response({"success": False}, status=400)
    if isinstance(body.get("addons"), dict):
        data["addons"].update(body["addons"])
    if _is_int(body.get("addons_delay_ms")):
        data["_runtime"]["delay_ms"] = body["addons_delay_ms"]
    return web.json_response({"success": True})


async def _ctl_get(request):
    data = _data(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"calls": data["_runtime"]["calls"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "cms_actions", _ctl_post)
    vsim.add_control_route(app, "GET", "cms_actions", _ctl_get)
