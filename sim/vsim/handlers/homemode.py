"""Home mode of the host and of the recording servers (through the host's redirect): the
information per server ("GetInfo"), the manual switch ("Switch") and the unbinding of the mobile
devices bound to the geofence ("BORV.Vantory.HomeMode.Mobile" "Unbind").

Fixture: "homemode" of data/sources.json, one record per server id (0 the host, 3 a recording
server; 5 has none and answers 117): the switch ("on", "reason" of the last switch: 1 manual,
2 geofence, 3 action rule, 4 and 5 schedule), the stream profile, the applied cameras, the
schedule flags and "mode_schedule_next_time" (microseconds since the epoch, -1 for none), the
bound devices "geo_mobiles" ("mobile_id", "name", "os_type" 1 iOS 2 Android, "glancer_version",
"user_name", "bind_wifi") and the geofence ("geo_lat", "geo_lng", "geo_radius" in metres,
"geo_delay_time" in seconds, "wifi_ssid").

"Switch" takes "on" (bool) and records the manual reason. "Unbind" takes "id_list": the text
"-1" unbinds every device, else the decimal ids joined by ","; an id that is not bound fails
with 117, anything else than such a text with 120. A change on the host queues a home-mode task
(type 24) on the push channel, as the host does, after which clients load the information again.

Test control (test mode only):
    GET /__sim/homemode                      the records per server id and the refusals
    POST /__sim/homemode {"refuse": {"<method>": code, ...}}
                    the named methods ("Switch", "Unbind", ...) fail with that error code on
                    every server until given null
"""

import copy
import json

from aiohttp import web

import vsim
from vsim.handlers import push_channel
from vsim.handlers import sources
from vsim.handlers import webapi_path

API = "BORV.Vantory.HomeMode"
MOBILE_API = "BORV.Vantory.HomeMode.Mobile"
KEY = "homemode_runtime"


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        rt = {"refuse": {}}
        state[KEY] = rt
    return rt


def record(state, crv_id):
    """The home-mode information of a server, or None for a server without home mode."""
    return state["sources"]["homemode"].get(str(crv_id))


def _refused(state, method):
    code = _runtime(state)["refuse"].get(method)
    return {"success": False, "error": {"code": code}} if code is not None else None


def get_info(state, crv_id, _call):
    found = record(state, crv_id)
    if found is None:
        return {"success": False, "error": {"code": 117}}
    return {"success": True, "data": copy.deepcopy(found)}


def switch(state, crv_id, call):
    refused = _refused(state, "Switch")
    if refused:
        return refused
    found = record(state, crv_id)
    if found is None or not isinstance(call.get("on"), bool):
        return {"success": False, "error": {"code": 120}}
    found["on"] = call["on"]
    found["reason"] = 1
    return {"success": True}


def _unbind_ids(text):
    """The ids of an "id_list" text: None for every device ("-1"), else a list; False when the
    text is not such a list."""
    if not isinstance(text, str):
        return False
    if text == "-1":
        return None
    parts = text.split(",")
    if not all(p.isdigit() and p.isascii() for p in parts):
        return False
    return [int(p) for p in parts]


def unbind(state, crv_id, call):
    refused = _refused(state, "Unbind")
    if refused:
        return refused
    found = record(state, crv_id)
    ids = _unbind_ids(call.get("id_list"))
    if found is None or ids is False:
        return {"success": False, "error": {"code": 120}}
    mobiles = found.setdefault("geo_mobiles", [])
    if ids is None:
        mobiles.clear()
        return {"success": True}
    bound = {m.get("mobile_id") for m in mobiles}
    if any(i not in bound for i in ids):
        return {"success": False, "error": {"code": 117}}
    mobiles[:] = [m for m in mobiles if m.get("mobile_id") not in ids]
    return {"success": True}


_CALLS = {(API, "GetInfo"): get_info, (API, "Switch"): switch, (MOBILE_API, "Unbind"): unbind}
# Calls after which the host queues a home-mode task.
_CHANGES = {(API, "Switch"), (MOBILE_API, "Unbind")}


async def _host(ctx, api, method):
    reply = _CALLS[(api, method)](ctx.state, 0, ctx.params)
    if reply["success"] and (api, method) in _CHANGES:
        await push_channel.broadcast(task_message(ctx.state))
    return reply


def task_message(state):
    """The push message of a new home-mode task (type 24) of the host."""
    rt = sources.runtime(state)
    rt["task_id"] += 1
    return {"taskqueueUpdate": {"taskqueue": [{"id": rt["task_id"], "type": 24}]}}


@vsim.api(API, "GetInfo")
async def home_get_info(ctx):
    return await _host(ctx, API, "GetInfo")


@vsim.api(API, "Switch")
async def home_switch(ctx):
    return await _host(ctx, API, "Switch")


@vsim.api(MOBILE_API, "Unbind")
async def mobile_unbind(ctx):
    return await _host(ctx, MOBILE_API, "Unbind")


def redirected(state, crv_id, call):
    """A recording server's answer to a home-mode call the host forwards; None for others."""
    serve = _CALLS.get((call.get("api"), call.get("method")))
    return serve(state, crv_id, call) if serve else None


webapi_path.REC_SERVER_CALLS.append(redirected)


async def _ctl_refuse(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    refuse = body.get("refuse") if isinstance(body, dict) else None
    if not isinstance(refuse, dict):
        return web.json_response({"success": False}, status=400)
    rt = _runtime(request.app["vsim"].state)
    for method, code in refuse.items():
        if code is None:
            rt["refuse"].pop(method, None)
        elif isinstance(code, int) and not isinstance(code, bool):
            rt["refuse"][method] = code
        else:
            return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True, "data": {"refuse": dict(rt["refuse"])}})


async def _ctl_state(request):
    state = request.app["vsim"].state
    return web.json_response({"success": True, "data": {"records": copy.deepcopy(state["sources"]["homemode"]),
                                                        "refuse": dict(_runtime(state)["refuse"])}})


def routes(app):
    vsim.add_control_route(app, "GET", "homemode", _ctl_state)
    vsim.add_control_route(app, "POST", "homemode", _ctl_refuse)
