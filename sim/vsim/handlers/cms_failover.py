"""The failover policy of a central-management host: "BORV.Vantory.CMS.Failover" "LoadSetting" and
"SaveSetting" (v1), one record with the disconnection time in seconds, and the failover calls of the
failover-server list on the host's servers (cms.py's records, changed in place):
    "StopRecovering" {"CrvId"}: a failover server restoring (failoverStatus 2) and the recording
                    server it stands in for go back to normal (failoverStatus 0); another state 117
    "ReplaceServer" {"failoverCrvId", "targetCrvId"}: a failover server in failover (1 or 4); the
                    target is the failover server itself (it becomes a recording server) or a
                    connected, enabled recording server not itself failed over; the protected
                    server leaves the host's list; anything else 120
    "ManualRestore" {"CrvId"}: the recording server failed over by hand (4) and its failover server
                    start restoring (2); another state 117

"SaveSetting" takes every member of the record with its type (booleans, "disconTm" a whole number
of minutes in seconds from 60 to 3600, "storageErrCond" and "camCap" 0 or 1) and refuses anything
else with error 120.

Fixture: data/cms_failover.json: "setting", the record as loaded.

Test control (test mode only):
    POST /__sim/cms_failover {"fail": {"LoadSetting": n, "SaveSetting": n, "StopRecovering": n,
                                       "ReplaceServer": n, "ManualRestore": n}}
                    the next n calls of a method fail with error 117
    GET  /__sim/cms_failover
                    {"setting": the record, "saves": n, "calls": [{"method", "params"}]: the
                    failover calls in order}
"""

import json

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures

KEY = "cms_failover"
API = "BORV.Vantory.CMS.Failover"
METHODS = ("LoadSetting", "SaveSetting", "StopRecovering", "ReplaceServer", "ManualRestore")
BOOLS = ("blEnableAutoFailover", "checkStorageErr", "checkVTRYPkgSts", "checkVTRYUninstall", "checkVTRYDisable",
         "blEnableAutoRestore", "synRecording")


def _data(state) -> dict:
    data = state[KEY]
    if "_runtime" not in data:
        data["_runtime"] = {"fail": Failures(methods=METHODS), "saves": 0, "calls": []}
    return data


def _failing(state, method):
    return _data(state)["_runtime"]["fail"].take(method) is not None


def _is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


@vsim.api(API, "LoadSetting")
async def load_setting(ctx):
    if _failing(ctx.state, "LoadSetting"):
        return ctx.fail(117)
    return ctx.ok(dict(_data(ctx.state)["setting"]))


@vsim.api(API, "SaveSetting")
async def save_setting(ctx):
    if _failing(ctx.state, "SaveSetting"):
        return ctx.fail(117)
    record = {}
    for key in BOOLS:
        if not isinstance(ctx.param(key), bool):
            return ctx.fail(120)
        record[key] = ctx.param(key)
    seconds = ctx.param("disconTm")
    if not _is_int(seconds) or seconds < 60 or seconds > 3600 or seconds % 60:
        return ctx.fail(120)
    record["disconTm"] = seconds
    for key in ("storageErrCond", "camCap"):
        if not _is_int(ctx.param(key)) or ctx.param(key) not in (0, 1):
            return ctx.fail(120)
        record[key] = ctx.param(key)
    data = _data(ctx.state)
    data["setting"] = record
    data["_runtime"]["saves"] += 1
    return ctx.ok()


def _servers(state):
    from vsim.handlers import cms  # pylint: disable=import-outside-toplevel
    return cms.host_servers(state)


def _server(state, crv_id):
    if not _is_int(crv_id):
        return None
    return next((s for s in _servers(state) if s.get("id") == crv_id), None)


def _call(ctx, method, keys):
    params = {k: ctx.param(k) for k in keys}
    _data(ctx.state)["_runtime"]["calls"].append({"method": method, "params": params})
    return params


@vsim.api(API, "StopRecovering")
async def stop_recovering(ctx):
    params = _call(ctx, "StopRecovering", ("CrvId",))
    if _failing(ctx.state, "StopRecovering"):
        return ctx.fail(117)
    failover = _server(ctx.state, params["CrvId"])
    if failover is None or failover.get("slave_mode") != 1 or failover.get("failoverStatus") != 2:
        return ctx.fail(117)
    protected = _server(ctx.state, failover.get("failover_pair_id"))
    for server in (failover, protected):
        if server is not None:
            server.update({"failoverStatus": 0, "failover_pair_id": -1, "recoverProgress": -1})
    return ctx.ok()


@vsim.api(API, "ReplaceServer")
async def replace_server(ctx):
    params = _call(ctx, "ReplaceServer", ("failoverCrvId", "targetCrvId"))
    if _failing(ctx.state, "ReplaceServer"):
        return ctx.fail(117)
    failover = _server(ctx.state, params["failoverCrvId"])
    if failover is None or failover.get("slave_mode") != 1 or failover.get("failoverStatus") not in (1, 4):
        return ctx.fail(120)
    target_id = params["targetCrvId"]
    target = _server(ctx.state, target_id)
    if target_id != failover["id"] and (
            target is None or target.get("slave_mode", 0) != 0 or target.get("status", 0) != 0
            or not target.get("enable", False) or target.get("failoverStatus", 0) in (1, 2, 4)):
        return ctx.fail(120)
    protected = _server(ctx.state, failover.get("failover_pair_id"))
    if protected is not None:
        for records in (ctx.state["stores"]["slavecrv"], ctx.state["cms"]["federation"],
                        ctx.state["cms"].setdefault("_added", [])):
            if protected in records:
                records.remove(protected)
    failover.update({"failoverStatus": 0, "failover_pair_id": -1})
    if target_id == failover["id"]:
        failover["slave_mode"] = 0
    return ctx.ok()


@vsim.api(API, "ManualRestore")
async def manual_restore(ctx):
    params = _call(ctx, "ManualRestore", ("CrvId",))
    if _failing(ctx.state, "ManualRestore"):
        return ctx.fail(117)
    server = _server(ctx.state, params["CrvId"])
    if server is None or server.get("failoverStatus") != 4:
        return ctx.fail(117)
    partner = _server(ctx.state, server.get("failover_pair_id"))
    for record in (server, partner):
        if record is not None:
            record.update({"failoverStatus": 2, "recoverProgress": 0})
    return ctx.ok()


async def _ctl_post(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    try:
        counts = body.get("fail") if isinstance(body, dict) else None
        _data(request.app["vsim"].state)["_runtime"]["fail"].arm_counts(counts)
    except ControlError:
        return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True})


async def _ctl_get(request):
    data = _data(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"setting": data["setting"], "saves": data["_runtime"]["saves"],
                                                           "calls": data["_runtime"]["calls"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "cms_failover", _ctl_post)
    vsim.add_control_route(app, "GET", "cms_failover", _ctl_get)
