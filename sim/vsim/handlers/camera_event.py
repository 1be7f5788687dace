"""Event detection settings of a camera and its live detection values.

"BORV.Vantory.Camera.Event" v1, on the host (camera ids of the host) and on a recording server
through "BORV.Vantory.CMS" "Redirect" (the camera's id on that server), keyed "host:<id>" or
"<crvId>:<id>":
    "MotionEnum"          {"MDParam": {...}}: "source" (-1, 0, 1), "mode", "region" (1200 cells,
                          the top-left quarter in), "camRoi" {"type", "regionNumMax"}, the five fields
                          "sensitivity", "threshold", "history", "objectSize", "percentage"
                          ({"value", "minValue", "maxValue", "camCap", "ssCap"}),
                          "shortLiveSecond" {"value"} and "enhanceMDWithPD" {"value"}
    "AudioEnum"           {"ADParam": ...} (camera_event_sensors.py)
    "TamperingEnum"       {"TDParam": ...} (camera_event_apps.py)
    "PirEnum"             {"PDParam": ...} (camera_event_sensors.py)
    "GetApplicationInfo"  {"applicationList": [...]} (camera_event_apps.py, with "AppEnum",
                          "AppParamSave", "AppLiveViewParamSave" and "AppSyncData")
    "MDParamSave"         "camId", "source", "mode", the fields as texts, "shortLiveSecond",
                          "enhanceMDWithPD", "region": applied to the camera's MDParam (a field text
                          that is no number or out of its range, or a region that is not 1200
                          characters "0" and "1": error 400, nothing applied)
    "PDParamSave", "ADParamSave"  the PIR and audio saves (camera_event_sensors.py)
    "TDParamSave"         the tampering save (camera_event_apps.py)

"BORV.Vantory.Camera" "DetectValue" v8 (camId, blCamMode), on the host or through the redirect with
"isMFStream" true: a multipart/x-mixed-replace stream (boundary "vtrydetect") of text parts
"MDValue=v&MDTrigger=t&ADValue=..&ADTrigger=..&TDValue=..&TDTrigger=..&PDValue=..&PDTrigger=..
&AppTrigger=mask", one every cycle (100 ms), the values moving 0 to 95 by 5 (triggered from 50)
until a test sets the text. A camera that a test made cross one of its applications' lines
("crossing") is a camera's own stream instead: each part tells the state of the moment it is sent
(as its picture shows it), "AppTrigger" the mask of the crossings under way on the server's clock
(the one of the live pictures' time stamps), followed by the display areas of its applications
(camera_event_apps.region_records). The sign-in cookie is required (code 106). A redirect whose "webAPI"
arrives unencoded in the request line (quotes or braces as they stand) is refused (error 120);
so is a redirected snapshot call ("isImage") sent that way.

Test control (test mode only):
    POST /__sim/camevent  any of:
        "text": "..."                 the text of every later part (null: the moving values)
        "mode": "normal" | "pause" | "drop" | "oversize" | "nokeys"
                                      pause: no parts while set; drop: every open stream closes
                                      (once, then normal); oversize: parts of 70,000 bytes;
                                      nokeys: parts "foo=1&bar=2"
        "cycleMs": n                  the part cycle
        "refuse": {"method": m, "code": c, "count": k}
                                      the next k calls of that method answer error c
        "md": {"key": "host:1", ...}  members merged into that camera's MDParam
        "crossing": {"key": "host:5", "idx": 2, "atMs": t, "forMs": n}
                                      the application idx of that camera is triggered from the
                                      server time t (ms since the epoch, as the live pictures'
                                      "msec"; "inMs": d for d ms from now) for n ms (default
                                      1000); crossings of other times add up
    GET  /__sim/camevent  {"detect": [{"key", "camId", "blCamMode", "raw"}], "open": n, "parts": n,
                           "saves": [{"key", params}], "calls": [{"key", "method"}],
                           "now": the server time in ms}
"""

import asyncio
import copy
import json
import time

from aiohttp import web

import vsim
from vsim import errors, wire
from vsim.failures import ControlError, Failures
from vsim.handlers import camera_event_apps, camera_event_sensors, webapi_path

API = "BORV.Vantory.Camera.Event"
BOUNDARY = "vtrydetect"
FIELDS = ("sensitivity", "threshold", "history", "objectSize", "percentage")
OVERSIZE = 70000

# The region of the default MDParam: the top-left quarter of the 40 x 30 grid.
_REGION = "".join(("1" if (k % 40 < 20 and k // 40 < 15) else "0") for k in range(1200))

# Camera-record members of "GetInfo" for event detection: the capability masks (bit 0x04 H.264,
# 0x10 H.265, 0x01 MJPEG), the PIR dependency, the motion mode list and the applications.
DETECTION_MEMBERS = {
    "MDCap": 0x1f, "ADCap": 0x1f, "TDCap": 0x1f, "PDCap": 0, "PDDepend": 0, "MDModeList": [0, 1],
    "AppList": [],
}


def _runtime(state) -> dict:
    rt = state.get("camera_event")
    if rt is None:
        rt = {"md": {}, "text": None, "mode": "normal", "cycle_ms": 100, "refuse": Failures(400), "detect": [],
              "open": 0, "parts": 0, "drops": 0, "saves": [], "calls": [], "crossings": {}}
        state["camera_event"] = rt
    return rt


# Cameras with other detection members: 2 has a PIR sensor that works only with motion detection
# (the motion page offers PIR modes), 3 lacks audio and tampering detection and has two camera
# applications of the "AXIS" kind (its built-in motion detection and another one). The camera's
# own vendor stays that of its camera list row (a test that wants an "AXIS" camera sets it through
# camera_info.py's control).
DETECTION_BY_ID = {
    2: {"PDCap": 0x1f, "PDDepend": 1, "MDModeList": [0, 1, 16, 17]},
    3: {"ADCap": 0, "TDCap": 0,
        "AppList": [{"vendor": "AXIS", "idx": 0, "name": "VMD"}, {"vendor": "AXIS", "idx": 7, "name": "Fence"}]},
}


def add_detection_members(records: list, state=None) -> list:
    """The "GetInfo" records with the event detection members they lack (camera_detail.py); with
    the state, the application lists a test set (camera_event_apps.py) give their "AppList"."""
    if state is not None:
        camera_event_apps.set_info_apps(state, records)
    for record in records:
        if isinstance(record, dict):
            camera_event_sensors.add_members(record)
            extra = DETECTION_BY_ID.get(record.get("id")) if record.get("ownerCrvId", 0) == 0 else None
            for name, value in (extra or {}).items():
                record[name] = copy.deepcopy(value)
            for name, value in DETECTION_MEMBERS.items():
                record.setdefault(name, copy.deepcopy(value))
    return records


def default_md(cam_id) -> dict:
    def field(value, lo, hi, cam_cap=True, ss_cap=True):
        return {"value": value, "minValue": lo, "maxValue": hi, "camCap": cam_cap, "ssCap": ss_cap}
    return {
        "source": 1, "mode": 0, "region": _REGION, "camRoi": {"type": 0, "regionNumMax": 4},
        "sensitivity": field(60, 1, 99), "threshold": field(5, 1, 99),
        "history": field(70, 1, 99, cam_cap=False), "objectSize": field(30, 1, 100, cam_cap=False),
        "percentage": field(20, 1, 100, ss_cap=False),
        "shortLiveSecond": {"value": 2}, "enhanceMDWithPD": {"value": False},
        "camId": cam_id,
    }


def _md(rt, key, cam_id) -> dict:
    if key not in rt["md"]:
        rt["md"][key] = default_md(cam_id)
    return rt["md"][key]


def _refused(rt, method):
    return rt["refuse"].take(method)


def _save(rt, key, cam_id, params) -> dict:
    md = _md(rt, key, cam_id)
    update = {}
    for name in FIELDS:
        if name in params:
            number = wire.int_value(params[name] if not isinstance(params[name], int) else str(params[name]))
            bounds = md.get(name, {})
            if number is None or not bounds.get("minValue", 0) <= number <= bounds.get("maxValue", 100):
                return {"success": False, "error": {"code": 400}}
            update[name] = number
    region = params.get("region")
    if region is not None and (not isinstance(region, str) or len(region) != 1200 or set(region) - {"0", "1"}):
        return {"success": False, "error": {"code": 400}}
    rt["saves"].append({"key": key, "params": {k: v for k, v in params.items()
                                               if k not in ("api", "method", "version")}})
    for name, number in update.items():
        md[name]["value"] = number
    for name in ("source", "mode"):
        value = wire.int_value(params.get(name))
        if value is not None:
            md[name] = value
    if wire.int_value(params.get("shortLiveSecond")) is not None:
        md["shortLiveSecond"] = {"value": wire.int_value(params["shortLiveSecond"])}
    if region is not None:
        md["region"] = region
    if isinstance(params.get("enhanceMDWithPD"), bool):
        md["enhanceMDWithPD"] = {"value": params["enhanceMDWithPD"]}
    return {"success": True}


def _answer(state, key, cam_id, method, params):
    rt = _runtime(state)
    rt["calls"].append({"key": key, "method": method})
    code = _refused(rt, method)
    if code is not None:
        return {"success": False, "error": {"code": code}}
    sensors = camera_event_sensors.answer(state, key, method, params, rt["saves"])
    if sensors is not None:
        return sensors
    apps = camera_event_apps.answer(state, key, method, params, rt["saves"])
    if apps is not None:
        return apps
    if method == "MotionEnum":
        return {"success": True, "data": {"MDParam": copy.deepcopy(_md(rt, key, cam_id))}}
    if method == "MDParamSave":
        return _save(rt, key, cam_id, params)
    return None


def _make_handler(method):
    async def handler(ctx):
        cam_id = wire.int_value(ctx.param("camId"))
        if cam_id is None:
            return ctx.fail(120)
        return _answer(ctx.state, f"host:{cam_id}", cam_id, method, ctx.params)
    return handler


for _method in ("MotionEnum", "AudioEnum", "TamperingEnum", "PirEnum", "GetApplicationInfo", "MDParamSave",
                "PDParamSave", "ADParamSave", "TDParamSave", "AppEnum", "AppParamSave", "AppLiveViewParamSave",
                "AppSyncData"):
    vsim.api(API, _method)(_make_handler(_method))


def _redirected_call(state, crv_id, call):
    if call.get("api") != API:
        return None
    cam_id = wire.int_value(call.get("camId"))
    if cam_id is None:
        return None
    return _answer(state, f"{crv_id}:{cam_id}", cam_id, call.get("method"), call)


webapi_path.REC_SERVER_CALLS.insert(0, _redirected_call)


def _raw_query(ctx) -> bool:
    """Whether the query came unencoded (quotes or braces as they stand)."""
    target = ctx.request.raw_path
    return '"' in target or "{" in target


def _now_ms() -> int:
    return int(time.time() * 1000)


def _crossing_text(state, rt, key: str, count: int) -> bytes:
    now = _now_ms()
    mask = 0
    for crossing in rt["crossings"].get(key, []):
        if crossing["from"] <= now < crossing["to"]:
            mask |= 1 << crossing["idx"]
    value = (count * 5) % 100
    trig = 1 if value >= 50 else 0
    return (f"MDValue={value}&MDTrigger={trig}&ADValue={value}&ADTrigger={trig}&TDValue={value}"
            f"&TDTrigger={trig}&PDValue={value}&PDTrigger={trig}&AppTrigger={mask}\n"
            + camera_event_apps.region_records(state, key)).encode()


def _part_text(rt, count: int, state=None, key: str = "") -> bytes:
    if rt["mode"] == "oversize":
        return b"MDValue=1&MDTrigger=0&pad=" + b"x" * OVERSIZE
    if rt["mode"] == "nokeys":
        return b"foo=1&bar=2"
    if rt["text"] is not None:
        return rt["text"].encode("latin-1", errors="replace")
    if key in rt["crossings"]:
        return _crossing_text(state, rt, key, count)
    value = (count * 5) % 100
    trig = 1 if value >= 50 else 0
    return (f"MDValue={value}&MDTrigger={trig}&ADValue={value}&ADTrigger={trig}&TDValue={value}"
            f"&TDTrigger={trig}&PDValue={value}&PDTrigger={trig}&AppTrigger={trig}").encode()


async def _stream(ctx, key, cam_id, cam_mode, raw) -> web.StreamResponse:
    state = ctx.state
    rt = _runtime(state)
    rt["detect"].append({"key": key, "camId": cam_id, "blCamMode": cam_mode, "raw": raw})
    response = web.StreamResponse(headers={"Content-Type": f"multipart/x-mixed-replace; boundary={BOUNDARY}"})
    await response.prepare(ctx.request)
    drops = rt["drops"]
    rt["open"] += 1
    count = 0
    try:
        while state.get("camera_event") is rt and rt["drops"] == drops:
            if rt["mode"] != "pause":
                body = _part_text(rt, count, state, key)
                count += 1
                head = f"--{BOUNDARY}\r\nContent-Type: text/plain\r\nContent-Length: {len(body)}\r\n\r\n".encode()
                await response.write(head + body + b"\r\n")
                rt["parts"] += 1
            until = time.monotonic() + max(rt["cycle_ms"], 10) / 1000.0
            while time.monotonic() < until and state.get("camera_event") is rt and rt["drops"] == drops:
                await asyncio.sleep(min(0.02, max(until - time.monotonic(), 0)))
    except (ConnectionError, RuntimeError):
        pass
    finally:
        rt["open"] -= 1
    response.force_close()
    return response


@vsim.api("BORV.Vantory.Camera", "DetectValue")
async def detect_value(ctx):
    cam_id = wire.int_value(ctx.param("camId"))
    if cam_id is None:
        return ctx.fail(120)
    return await _stream(ctx, f"host:{cam_id}", cam_id, wire.int_value(ctx.param("blCamMode")), False)


async def _redirected_stream(ctx, crv_id, call):
    if call.get("api") != "BORV.Vantory.Camera" or call.get("method") != "DetectValue":
        return None
    if ctx.user is None:
        return ctx.fail(errors.SESSION_EXPIRED)
    if _raw_query(ctx):
        return ctx.fail(120)
    cam_id = wire.int_value(call.get("camId"))
    if cam_id is None:
        return ctx.fail(120)
    return await _stream(ctx, f"{crv_id}:{cam_id}", cam_id, wire.int_value(call.get("blCamMode")), False)


webapi_path.REC_SERVER_STREAMS.append(_redirected_stream)


def _unencoded_snapshot(ctx, crv_id, call):
    """A redirected snapshot whose inner call came raw in the request line is refused."""
    if call.get("method") == "GetSnapshot" and ctx.param("isImage") is True and _raw_query(ctx):
        return ctx.fail(120)
    return None


webapi_path.REC_SERVER_CTX_CALLS.append(_unencoded_snapshot)


async def _ctl_set(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    rt = _runtime(request.app["vsim"].state)
    if "text" in body:
        rt["text"] = body["text"] if isinstance(body["text"], str) else None
    if body.get("mode") in ("normal", "pause", "drop", "oversize", "nokeys"):
        if body["mode"] == "drop":
            rt["drops"] += 1
            rt["mode"] = "normal"
        else:
            rt["mode"] = body["mode"]
    if isinstance(body.get("cycleMs"), int) and body["cycleMs"] > 0:
        rt["cycle_ms"] = body["cycleMs"]
    try:
        rt["refuse"].arm_nested(body, key="refuse")
    except ControlError:
        return web.json_response({"success": False}, status=400)
    crossing = body.get("crossing")
    if isinstance(crossing, dict):
        key, idx = crossing.get("key"), wire.int_value(crossing.get("idx"))
        at = wire.int_value(crossing.get("atMs"))
        if at is None and wire.int_value(crossing.get("inMs")) is not None:
            at = _now_ms() + wire.int_value(crossing.get("inMs"))
        length = wire.int_value(crossing.get("forMs"))
        length = 1000 if length is None else length
        if not isinstance(key, str) or idx is None or not 0 <= idx <= 15 or at is None or length < 0:
            return web.json_response({"success": False}, status=400)
        rt["crossings"].setdefault(key, []).append({"idx": idx, "from": at, "to": at + length})
    md = body.get("md")
    if isinstance(md, dict) and isinstance(md.get("key"), str):
        key = md.pop("key")
        cam = key.split(":")[-1]
        _md(rt, key, int(cam) if cam.isdigit() else 0).update(md)
    return web.json_response({"success": True})


async def _ctl_get(request):
    rt = _runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"detect": rt["detect"], "open": rt["open"],
                                                        "parts": rt["parts"], "saves": rt["saves"],
                                                        "calls": rt["calls"], "now": _now_ms()}})


def routes(app):
    vsim.add_control_route(app, "POST", "camevent", _ctl_set)
    vsim.add_control_route(app, "GET", "camevent", _ctl_get)
