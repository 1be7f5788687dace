"""Tampering detection settings of a camera (camera_event.py answers the calls through answer()
below, so that its call log, scripted refusals ("refuse") and redirect serve them too).

"BORV.Vantory.Camera.Event" v1, keyed "host:<id>" or "<crvId>:<id>" as in camera_event.py:
    "TamperingEnum"  {"TDParam": {"source": -1 | 0, "keep", "triggerMotion", "duration": {"value",
                     "minValue", "maxValue", "cap"}}}
    "TDParamSave"    "camId", "source", "keep", "triggerMotion", "duration" (a text): applied to the
                     camera's TDParam. A duration that is no integer or out of its range, one sent
                     for a camera whose "cap" is false, or a source that is neither -1 nor 0
                     answers error 400 and applies nothing. Every save body is kept in
                     camera_event.py's "saves" (with its "method").

The records by camera (other cameras: disabled, nothing kept, duration 10 of 1 to 60 settable):
    host:1      by camera, a duration the camera does not let be set (15 of 1 to 60), no trigger
    host:5      by camera, the camera's settings kept, duration 20 of 5 to 30 settable, triggers
                motion
    3:1002      (a recording server's camera) by camera, duration 3 of 1 to 10 settable

Test control (test mode only):
    POST /__sim/camevent/apps {"td": {"key": k, ...}}  members merged into that camera's TDParam
    GET  /__sim/camevent/apps {"td": {key: TDParam}} of the cameras asked for or saved so far
"""

import copy
import json

from aiohttp import web

import vsim
from vsim import wire

KEY = "camera_event_apps"


def _duration(value, lo, hi, cap=True):
    return {"value": value, "minValue": lo, "maxValue": hi, "cap": cap}


def default_td() -> dict:
    return {"source": -1, "keep": False, "triggerMotion": False, "duration": _duration(10, 1, 60)}


_TD_BY_KEY = {
    "host:1": {"source": 0, "keep": False, "triggerMotion": False, "duration": _duration(15, 1, 60, cap=False)},
    "host:5": {"source": 0, "keep": True, "triggerMotion": True, "duration": _duration(20, 5, 30)},
    "3:1002": {"source": 0, "keep": False, "triggerMotion": False, "duration": _duration(3, 1, 10)},
}


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        rt = {"td": {}}
        state[KEY] = rt
    return rt


def _td(rt, key: str) -> dict:
    if key not in rt["td"]:
        rt["td"][key] = copy.deepcopy(_TD_BY_KEY[key]) if key in _TD_BY_KEY else default_td()
    return rt["td"][key]


def _save_td(record: dict, params: dict) -> dict:
    update = {}
    duration = record.get("duration") if isinstance(record.get("duration"), dict) else {}
    if "duration" in params:
        number = wire.int_value(params["duration"])
        lo, hi = duration.get("minValue", 0), duration.get("maxValue", 0)
        if not duration.get("cap") or number is None or not lo <= number <= hi:
            return {"success": False, "error": {"code": 400}}
        update["duration"] = number
    if "source" in params:
        source = wire.int_value(params["source"])
        if source not in (-1, 0):
            return {"success": False, "error": {"code": 400}}
        update["source"] = source
    for name in ("keep", "triggerMotion"):
        if isinstance(params.get(name), bool):
            update[name] = params[name]
    for name, value in update.items():
        if name == "duration":
            record.setdefault("duration", _duration(value, 0, 0, cap=False))["value"] = value
        else:
            record[name] = value
    return {"success": True}


def answer(state, key: str, method: str, params: dict, saves: list):
    """The reply of a tampering call, None for other methods."""
    rt = _runtime(state)
    if method == "TamperingEnum":
        return {"success": True, "data": {"TDParam": copy.deepcopy(_td(rt, key))}}
    if method == "TDParamSave":
        body = {k: v for k, v in params.items() if k not in ("api", "method", "version")}
        saves.append({"key": key, "method": method, "params": body})
        return _save_td(_td(rt, key), body)
    return None


async def _ctl_set(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    rt = _runtime(request.app["vsim"].state)
    members = body.get("td")
    if isinstance(members, dict) and isinstance(members.get("key"), str):
        members = dict(members)
        _td(rt, members.pop("key")).update(members)
    return web.json_response({"success": True})


async def _ctl_get(request):
    rt = _runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"td": rt["td"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "camevent/apps", _ctl_set)
    vsim.add_control_route(app, "GET", "camevent/apps", _ctl_get)
