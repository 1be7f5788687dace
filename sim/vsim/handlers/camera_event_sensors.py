"""PIR and audio detection settings of a camera (camera_event.py answers the calls through
answer() below, so that its call log, scripted refusals and redirect serve them too).

"BORV.Vantory.Camera.Event" v1, keyed "host:<id>" or "<crvId>:<id>" as in camera_event.py:
    "PirEnum"      {"PDParam": {"source": -1 | 0, "keep", "sensitivity": {"value", "minValue",
                   "maxValue", "cap"}, "triggerMotion"}}
    "AudioEnum"    {"ADParam": {"source": -1 | 0, "keep", "level": {"value", "minValue",
                   "maxValue", "cap"}, "triggerMotion"}}
    "PDParamSave"  "camId", "source", "keep", "triggerMotion", "sensitivity" (a text): applied to
                   the camera's PDParam
    "ADParamSave"  "camId", "source", "keep", "triggerMotion", "level" (a text): applied to the
                   camera's ADParam
A save whose number text is no integer or out of its range, or whose source is neither -1 nor 0,
answers error 400 and applies nothing. Every save body is kept in camera_event.py's "saves" (with
its "method").

The records by camera (host ids; other cameras get the defaults, PIR disabled and audio by camera
with level 50 of 1 to 100):
    host:5      "Back Door": PIR by camera, sensitivity 70 of 1 to 100 set by the client; audio
                by camera with the camera's own settings kept (level 40 of 0 to 100)
    host:2      members missing or of another type ("source" as text, "keep" a number, a
                "sensitivity" without a range and with a word for its value, "level" a list,
                "triggerMotion" a word)
    host:3      the sensitivity and level capabilities off
    3:1002      "Archive Shelf" (a recording server's camera): PIR by camera, sensitivity 3 of 1
                to 10; audio disabled, level 20 of 1 to 100

Camera-record members for "GetInfo" (SENSOR_MEMBERS, applied by camera_event.py's
add_detection_members before its own defaults; masks: 0x01 MJPEG, 0x04 H.264, 0x10 H.265):
    5     "PDCap" 0x04: PIR of its own for its H.264 (audio and tampering as every camera)
    14    "PDCap" 0x1f on a recording server: PIR of its own
    19    "PDCap" 0x10 and "ADCap" 0x01: masks that miss its H.264 (no PIR, no audio)

Test control (test mode only):
    POST /__sim/camevent/sensors {"pd": {"key": k, ...}, "ad": {"key": k, ...}}
                    members merged into that camera's PDParam or ADParam
    GET  /__sim/camevent/sensors {"pd": {key: PDParam}, "ad": {key: ADParam}} of the cameras
                    asked for or saved so far
"""

import copy
import json

from aiohttp import web

import vsim
from vsim import wire

KEY = "camera_event_sensors"

SENSOR_MEMBERS = {
    5: {"PDCap": 0x04},
    14: {"PDCap": 0x1f},
    19: {"PDCap": 0x10, "ADCap": 0x01},
}


def _range(value, lo, hi, cap=True):
    return {"value": value, "minValue": lo, "maxValue": hi, "cap": cap}


def default_pd() -> dict:
    return {"source": -1, "keep": False, "sensitivity": _range(50, 1, 100), "triggerMotion": False}


def default_ad() -> dict:
    return {"source": 0, "keep": False, "level": _range(50, 1, 100), "triggerMotion": False}


_PD_BY_KEY = {
    "host:5": {"source": 0, "keep": False, "sensitivity": _range(70, 1, 100), "triggerMotion": False},
    "host:2": {"source": "0", "keep": 1, "sensitivity": {"value": "high", "cap": True}, "triggerMotion": "yes"},
    "host:3": {"source": 0, "keep": False, "sensitivity": _range(50, 1, 100, cap=False), "triggerMotion": True},
    "3:1002": {"source": 0, "keep": False, "sensitivity": _range(3, 1, 10), "triggerMotion": False},
}

_AD_BY_KEY = {
    "host:5": {"source": 0, "keep": True, "level": _range(40, 0, 100), "triggerMotion": False},
    "host:2": {"source": 0, "keep": "no", "level": [5], "triggerMotion": "yes"},
    "host:3": {"source": 0, "keep": False, "level": _range(50, 1, 100, cap=False), "triggerMotion": True},
    "3:1002": {"source": -1, "keep": False, "level": _range(20, 1, 100), "triggerMotion": False},
}

# method -> (record kind, reply member, number member)
_KINDS = {
    "PirEnum": ("pd", "PDParam", None),
    "AudioEnum": ("ad", "ADParam", None),
    "PDParamSave": ("pd", None, "sensitivity"),
    "ADParamSave": ("ad", None, "level"),
}


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        rt = {"pd": {}, "ad": {}}
        state[KEY] = rt
    return rt


def _record(rt, kind: str, key: str) -> dict:
    records = rt[kind]
    if key not in records:
        table, default = (_PD_BY_KEY, default_pd) if kind == "pd" else (_AD_BY_KEY, default_ad)
        records[key] = copy.deepcopy(table[key]) if key in table else default()
    return records[key]


def add_members(record: dict) -> None:
    """The PIR and audio capability members of a "GetInfo" record (set where it lacks them)."""
    for name, value in SENSOR_MEMBERS.get(record.get("id"), {}).items():
        record.setdefault(name, value)


def _save(record: dict, number_name: str, params: dict) -> dict:
    update = {}
    if number_name in params:
        number = wire.int_value(params[number_name])
        bounds = record.get(number_name) if isinstance(record.get(number_name), dict) else {}
        lo, hi = bounds.get("minValue", 0), bounds.get("maxValue", 100)
        if number is None or not (isinstance(lo, int) and isinstance(hi, int) and lo <= number <= hi):
            return {"success": False, "error": {"code": 400}}
        update[number_name] = number
    if "source" in params:
        source = wire.int_value(params["source"])
        if source not in (-1, 0):
            return {"success": False, "error": {"code": 400}}
        update["source"] = source
    for name in ("keep", "triggerMotion"):
        if isinstance(params.get(name), bool):
            update[name] = params[name]
    for name, value in update.items():
        if name == number_name:
            if not isinstance(record.get(name), dict):
                record[name] = {"minValue": 0, "maxValue": 100, "cap": True}
            record[name]["value"] = value
        else:
            record[name] = value
    return {"success": True}


def answer(state, key: str, method: str, params: dict, saves: list):
    """The reply of a PIR or audio call, None for other methods."""
    kind = _KINDS.get(method)
    if kind is None:
        return None
    rt = _runtime(state)
    name, member, number_name = kind
    record = _record(rt, name, key)
    if member is not None:
        return {"success": True, "data": {member: copy.deepcopy(record)}}
    body = {k: v for k, v in params.items() if k not in ("api", "method", "version")}
    saves.append({"key": key, "method": method, "params": body})
    return _save(record, number_name, body)


async def _ctl_set(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    rt = _runtime(request.app["vsim"].state)
    for kind in ("pd", "ad"):
        members = body.get(kind)
        if isinstance(members, dict) and isinstance(members.get("key"), str):
            members = dict(members)
            _record(rt, kind, members.pop("key")).update(members)
    return web.json_response({"success": True})


async def _ctl_get(request):
    rt = _runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"pd": rt["pd"], "ad": rt["ad"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "camevent/sensors", _ctl_set)
    vsim.add_control_route(app, "GET", "camevent/sensors", _ctl_get)
