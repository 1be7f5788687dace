"""A POS device's user-defined events: "BORV.Vantory.Transactions.Device" v1 "GetEventConf" {"id"} and
"SetEventConf" {"arrayJson"}, of the host and, through the redirect call, of every recording
server.

Every device (any id above 0) has five events, "define_id" 0 to 4, each with its own "id"
(the device id times 10 plus the define id), "pos_id" the device id, a "content" and "is_regular":
event 0 matches "VOID" as plain text, event 1 the regular expression "REFUND\\s+[0-9.]+", event 2
"Manager override", the others are empty. "GetEventConf" answers {"data": [the five records]} (117
for an id that is no positive integer). "SetEventConf" takes the records as JSON text (an array of
objects with the five members, each of its kind; else 120); each record names its event by "id"
and its device by "pos_id" (an event of another device, or none, refuses the whole call with 117),
and its "content" and "is_regular" replace the stored ones; a regular expression that does not
compile refuses the call with 120, changing nothing.

Test control (test mode only):
    POST /__sim/transactions_events/fail {"method": m, "count": n, "code": c}   the next n calls of m
         fail with code c (default 117)
    GET  /__sim/transactions_events/state   {"devices": {"crvId/id": [records]}, "calls": [[crvId, method, params]...]}
"""

import copy
import json
import re

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures
from vsim.handlers import webapi_path

API = "BORV.Vantory.Transactions.Device"
METHODS = ("GetEventConf", "SetEventConf")
NOT_FOUND = 117
INVALID = 120
DEFAULTS = [("VOID", False), (r"REFUND\s+[0-9.]+", True), ("Manager override", False), ("", False), ("", False)]


def _runtime(state) -> dict:
    rt = state.get("transactions_events_runtime")
    if rt is None:
        rt = {"fail": Failures(NOT_FOUND, METHODS), "calls": [], "devices": {}}
        state["transactions_events_runtime"] = rt
    return rt


def _whole(value) -> bool:
    return isinstance(value, int) and not isinstance(value, bool)


def _events(rt, crv_id, device_id):
    key = f"{crv_id}/{device_id}"
    if key not in rt["devices"]:
        rt["devices"][key] = [{"define_id": i, "id": device_id * 10 + i, "pos_id": device_id, "content": content,
                               "is_regular": regular} for i, (content, regular) in enumerate(DEFAULTS)]
    return rt["devices"][key]


def _valid_record(record) -> bool:
    return (isinstance(record, dict) and all(_whole(record.get(k)) for k in ("define_id", "id", "pos_id"))
            and isinstance(record.get("content"), str) and isinstance(record.get("is_regular"), bool))


def run(state, crv_id, method, params):
    rt = _runtime(state)
    rt["calls"].append([crv_id, method, copy.deepcopy(params)])
    failed = rt["fail"].reply(method)
    if failed:
        return failed
    if method == "GetEventConf":
        device_id = params.get("id")
        if not _whole(device_id) or device_id < 1:
            return {"success": False, "error": {"code": NOT_FOUND}}
        return {"success": True, "data": copy.deepcopy(_events(rt, crv_id, device_id))}
    try:
        records = json.loads(params.get("arrayJson")) if isinstance(params.get("arrayJson"), str) else None
    except ValueError:
        records = None
    if not isinstance(records, list) or not all(_valid_record(r) for r in records):
        return {"success": False, "error": {"code": INVALID}}
    targets = []
    for record in records:
        if record["pos_id"] < 1:
            return {"success": False, "error": {"code": NOT_FOUND}}
        stored = next((e for e in _events(rt, crv_id, record["pos_id"]) if e["id"] == record["id"]), None)
        if stored is None:
            return {"success": False, "error": {"code": NOT_FOUND}}
        if record["is_regular"]:
            try:
                re.compile(record["content"])
            except re.error:
                return {"success": False, "error": {"code": INVALID}}
        targets.append((stored, record))
    for stored, record in targets:
        stored["content"] = record["content"]
        stored["is_regular"] = record["is_regular"]
    return {"success": True}


def _handler(method):
    async def handler(ctx):
        params = {k: v for k, v in ctx.params.items() if k not in ("api", "method", "version")}
        return run(ctx.state, 0, method, params)
    return handler


for _method in METHODS:
    vsim.api(API, _method)(_handler(_method))


def _redirected(ctx, crv_id, call):
    if call.get("api") != API or call.get("method") not in METHODS:
        return None
    params = {k: v for k, v in call.items() if k not in ("api", "method", "version")}
    return run(ctx.state, crv_id, call["method"], params)


webapi_path.REC_SERVER_CTX_CALLS.append(_redirected)


async def _ctl_fail(request):
    try:
        body = json.loads(await request.read() or b"{}")
    except ValueError:
        body = None
    try:
        _runtime(request.app["vsim"].state)["fail"].arm_named(body, key="method", required=True)
    except ControlError:
        return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True})


async def _ctl_state(request):
    rt = _runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"devices": rt["devices"], "calls": rt["calls"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "transactions_events/fail", _ctl_fail)
    vsim.add_control_route(app, "GET", "transactions_events/state", _ctl_state)
