"""What the taskbar's state buttons show and write: the client's plugin log entries
("BORV.Vantory.Log" "AddLogFromPlugin" version 3, e.g. a joystick plugged in or out), and test
switches for the states its buttons follow (the central-management pairing and lock of
"BORV.Vantory.CMS" "GetInfo", served by handlers/stores.py).

AddLogFromPlugin takes "logType" (integer) and "param1" (text), optionally "itemId" (integer)
and "param2" to "param4" (texts; the playback entries of recordings send all four); anything
else is an invalid parameter. Accepted entries are kept in order.

Test control (test mode only):
    GET  /__sim/taskbar/logs                 the accepted plugin log entries, oldest first
    POST /__sim/taskbar/cms {"paired": bool, "locked": bool}
                    pairs the server with a central-management host (recording-server mode
                    with a host name) or unpairs it, and locks or unlocks the host; the next
                    "GetInfo" reports it
"""

import json

from aiohttp import web

import vsim
from vsim import errors

KEY = "_taskbar_state"


def _switches(state):
    if KEY not in state:
        state[KEY] = {"logs": []}
    return state[KEY]


@vsim.api("BORV.Vantory.Log", "AddLogFromPlugin")
async def add_log_from_plugin(ctx):
    if ctx.version != 3:
        return ctx.fail(errors.INVALID_PARAMETER)
    log_type = ctx.param("logType")
    item_id = ctx.param("itemId", 0)
    params = [ctx.param("param%d" % n, "") for n in range(1, 5)]
    if ctx.param("param1") is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    # Texts that look like numbers arrive decoded as numbers (the wire decodes JSON values).
    params = [str(p) if isinstance(p, (int, float)) and not isinstance(p, bool) else p for p in params]
    if (not isinstance(log_type, int) or isinstance(log_type, bool) or not isinstance(item_id, int)
            or isinstance(item_id, bool) or not all(isinstance(p, str) for p in params)):
        return ctx.fail(errors.INVALID_PARAMETER)
    entry = {"logType": log_type, "itemId": item_id, "param1": params[0]}
    for n in (2, 3, 4):
        if ctx.param("param%d" % n) is not None:
            entry["param%d" % n] = params[n - 1]
    _switches(ctx.state)["logs"].append(entry)
    return ctx.ok()


async def _ctl_logs(request):
    logs = _switches(request.app["vsim"].state)["logs"]
    return web.json_response({"success": True, "data": logs})


async def _ctl_cms(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if (not isinstance(body, dict) or not isinstance(body.get("paired"), bool)
            or not isinstance(body.get("locked", False), bool)):
        return web.json_response({"success": False}, status=400)
    info = request.app["vsim"].state["stores"]["cms_info"]
    if body["paired"]:
        info.update({"central_enable": True, "central_mode": 2, "central_rec_status": 0,
                     "central_paired_host_name": info.get("central_paired_host_name") or "cms-host"})
    else:
        info.update({"central_enable": False, "central_mode": 0, "central_paired_host_name": ""})
    info["central_locked"] = body.get("locked", False)
    return web.json_response({"success": True, "data": info})


def routes(app):
    vsim.add_control_route(app, "GET", "taskbar/logs", _ctl_logs)
    vsim.add_control_route(app, "POST", "taskbar/cms", _ctl_cms)
