"""What a recording shortcut on the desktop asks before the recording list opens at it:
"BORV.Vantory.Recording" "CheckEventValid" v4 (reached from handlers/recording_player.py, which
answers version 5).

CheckEventValid v4 takes "chkDetail" (boolean), "crvId", "eventId" and "mountId" (integers).
With "chkDetail" true the recording "eventId" must be one of the recording list's (of server
"crvId", or of the mounted set "mountId" when that is above 0); without it only the server
(a recording server of data/stores.json when above 0) or the mounted set (7) must exist.
Answers {"itemStatus": 0} when it does, 1 when not.

Test control (test mode only):
    POST /__sim/recshortcut {"status": n}   every answer carries "itemStatus" n (null: computed;
                                            "omit": no "itemStatus" at all)
    GET  /__sim/recshortcut   {"calls": the parameters of every v4 call}
"""

import json

from aiohttp import web

import vsim
from vsim import errors
from vsim.handlers import recording_list

RT_KEY = "recording_shortcut_runtime"


def runtime(state) -> dict:
    rt = state.get(RT_KEY)
    if rt is None:
        rt = {"status": None, "calls": []}
        state[RT_KEY] = rt
    return rt


def _int(value):
    return value if isinstance(value, int) and not isinstance(value, bool) else None


def check_event_valid_v4(ctx):
    rt = runtime(ctx.state)
    params = {k: ctx.param(k) for k in ("chkDetail", "crvId", "eventId", "mountId")}
    rt["calls"].append(params)
    detail = params["chkDetail"]
    crv_id, event_id, mount_id = _int(params["crvId"]), _int(params["eventId"]), _int(params["mountId"])
    if not isinstance(detail, bool) or None in (crv_id, event_id, mount_id):
        return ctx.fail(errors.INVALID_PARAMETER)
    if rt["status"] == "omit":
        return ctx.ok({})
    if rt["status"] is not None:
        return ctx.ok({"itemStatus": rt["status"]})
    if detail:
        found = any(r["id"] == event_id and r["crvId"] == crv_id and (mount_id <= 0 or r["mountId"] == mount_id)
                    for r in recording_list.runtime(ctx.state)["events"])
    elif mount_id > 0:
        found = mount_id == ctx.state["recording_list"]["mounted"]["mountId"]
    elif crv_id > 0:
        found = any(s["id"] == crv_id for s in ctx.state["stores"]["slavecrv"])
    else:
        found = True
    return ctx.ok({"itemStatus": 0 if found else 1})


async def _ctl_set(request):
    try:
        body = json.loads(await request.text())
    except ValueError:
        body = None
    if not isinstance(body, dict) or "status" not in body:
        return web.json_response({"success": False}, status=400)
    runtime(request.app["vsim"].state)["status"] = body["status"]
    return web.json_response({"success": True})


async def _ctl_state(request):
    return web.json_response({"success": True, "data": {"calls": runtime(request.app["vsim"].state)["calls"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "recshortcut", _ctl_set)
    vsim.add_control_route(app, "GET", "recshortcut", _ctl_state)
