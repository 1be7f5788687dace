"""Server side of the player's PTZ, device and manual actions: "BORV.Vantory.PTZ" and
"BORV.Vantory.PTZ.Patrol".

Fixture: data/ptz.json, PTZ cameras by host camera id: "continuous" (the ptzContinuous bits:
directions need bits 0 and 1, zoom 0x04, focus 0x20, iris 0x80), "directions" (8 or 32),
"presets" and "patrols" (their ids). Camera 2 moves continuously with 8 directions, camera 6 only
steps, with 32. Any other camera id is error 117.

Calls (session needed); "cameraId" names the camera unless said otherwise:
    "Move" v4       "direction" "dir_<n>" (n below the camera's direction count) or "home";
                    "ptSpeed"; "moveType" "Start" or "Stop" for a continuous camera only
    "Zoom", "Iris", "Focus" v4
                    "control" "in" or "out"; "moveType" as for "Move"
    "AutoFocus" v4, "SpeedDry" v5
    "AbsPtz" v4     "posX" 0..639, "posY" 0..479
    "GoPreset" v3   "presetId" (one of the camera's presets)
    "GoPreset" v4   "position", "speed", "type", "isPatrol", "isPreview"
    "RunPatrol" v4  "patrolId" (one of the camera's patrols); the camera patrols until stopped
    "AutoPan", "ObjTracking" v5
                    "moveType" "Step" (start) or "Stop"
    "BORV.Vantory.PTZ.Patrol" "Stop" v1
                    "camId" (not "cameraId"): ends the camera's patrol
A parameter of the wrong type or value is error 101; a "moveType" sent for a camera that only
steps is error 101 too. Answers are scripted through /__sim/script like any other (error codes,
delays); the request log keeps every call with its arrival time.

Test control (test mode only):
    GET /__sim/ptz   {"cameras": {"<id>": {"moving": {kind: direction}, "patrol": id or null,
                      "autoPan": bool, "tracking": bool, "position": [x, y], "preset": id,
                      "speedDry": n, "goPresets": [{"position", "isPatrol", "isPreview",
                      "received_ms"}, ...] (every accepted "GoPreset" v4 call, oldest first)}}}
"""

import re
import time

from aiohttp import web

import vsim
from vsim import errors

KEY = "ptz_runtime"
UNKNOWN_CAMERA = 117
_DIR = re.compile(r"^dir_([0-9]+)$")


def _int(value):
    return value if isinstance(value, int) and not isinstance(value, bool) else None


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        rt = {"cameras": {}}
        state[KEY] = rt
    return rt


def _camera(ctx, name="cameraId"):
    """(fixture, runtime record) of the named camera, or None."""
    cam_id = _int(ctx.param(name))
    if cam_id is None:
        return None
    fixture = ctx.state["ptz"]["cameras"].get(str(cam_id))
    if fixture is None:
        return None
    record = _runtime(ctx.state)["cameras"].setdefault(
        str(cam_id), {"moving": {}, "patrol": None, "autoPan": False, "tracking": False,
                      "position": None, "preset": None, "speedDry": 0, "goPresets": []})
    return fixture, record


def _continuous(fixture, kind) -> bool:
    bits = fixture.get("continuous", 0)
    if kind == "move":
        return bits & 0x03 == 0x03
    return bool(bits & {"zoom": 0x04, "focus": 0x20, "iris": 0x80}[kind])


def _move_type(ctx, fixture, kind, value):
    """Applies "moveType"; None when the call is well formed, else the error code."""
    record = _camera(ctx)[1]
    move_type = ctx.param("moveType")
    if move_type is None:
        record["moving"].pop(kind, None)  # a step
        return None
    if not _continuous(fixture, kind) or move_type not in ("Start", "Stop"):
        return errors.INVALID_PARAMETER
    if move_type == "Start":
        record["moving"][kind] = value
    else:
        record["moving"].pop(kind, None)
    return None


@vsim.api("BORV.Vantory.PTZ", "Move")
async def move(ctx):
    cam = _camera(ctx)
    if cam is None:
        return ctx.fail(UNKNOWN_CAMERA)
    fixture, record = cam
    direction = ctx.param("direction")
    if direction == "home":
        record["position"] = None
        return ctx.ok()
    found = _DIR.match(direction) if isinstance(direction, str) else None
    if found is None or int(found.group(1)) >= fixture["directions"] or _int(ctx.param("ptSpeed", 0)) is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    code = _move_type(ctx, fixture, "move", int(found.group(1)))
    return ctx.fail(code) if code else ctx.ok()


def _lens(kind):
    async def handler(ctx):
        cam = _camera(ctx)
        if cam is None:
            return ctx.fail(UNKNOWN_CAMERA)
        control = ctx.param("control")
        if control not in ("in", "out"):
            return ctx.fail(errors.INVALID_PARAMETER)
        code = _move_type(ctx, cam[0], kind, control)
        return ctx.fail(code) if code else ctx.ok()
    return handler


for _kind, _method in (("zoom", "Zoom"), ("iris", "Iris"), ("focus", "Focus")):
    vsim.api("BORV.Vantory.PTZ", _method)(_lens(_kind))


@vsim.api("BORV.Vantory.PTZ", "AutoFocus")
async def auto_focus(ctx):
    return ctx.ok() if _camera(ctx) else ctx.fail(UNKNOWN_CAMERA)


@vsim.api("BORV.Vantory.PTZ", "SpeedDry")
async def speed_dry(ctx):
    cam = _camera(ctx)
    if cam is None:
        return ctx.fail(UNKNOWN_CAMERA)
    cam[1]["speedDry"] += 1
    return ctx.ok()


@vsim.api("BORV.Vantory.PTZ", "AbsPtz")
async def abs_ptz(ctx):
    cam = _camera(ctx)
    if cam is None:
        return ctx.fail(UNKNOWN_CAMERA)
    x, y = _int(ctx.param("posX")), _int(ctx.param("posY"))
    if x is None or y is None or not 0 <= x < 640 or not 0 <= y < 480:
        return ctx.fail(errors.INVALID_PARAMETER)
    cam[1]["position"] = [x, y]
    return ctx.ok()


@vsim.api("BORV.Vantory.PTZ", "GoPreset")
async def go_preset(ctx):
    cam = _camera(ctx)
    if cam is None:
        return ctx.fail(UNKNOWN_CAMERA)
    fixture, record = cam
    if ctx.version == 3:
        preset = _int(ctx.param("presetId"))
        if preset not in fixture["presets"]:
            return ctx.fail(errors.INVALID_PARAMETER)
        record["preset"] = preset
        return ctx.ok()
    position = _int(ctx.param("position"))
    if position is None or _int(ctx.param("speed")) is None or _int(ctx.param("type")) is None \
            or not isinstance(ctx.param("isPatrol"), bool):
        return ctx.fail(errors.INVALID_PARAMETER)
    record["preset"] = position
    record["goPresets"].append({"position": position, "isPatrol": ctx.param("isPatrol"),
                                "isPreview": ctx.param("isPreview") is True,
                                "received_ms": round(time.time() * 1000.0, 3)})
    return ctx.ok()


@vsim.api("BORV.Vantory.PTZ", "RunPatrol")
async def run_patrol(ctx):
    cam = _camera(ctx)
    if cam is None:
        return ctx.fail(UNKNOWN_CAMERA)
    patrol = _int(ctx.param("patrolId"))
    if patrol not in cam[0]["patrols"]:
        return ctx.fail(errors.INVALID_PARAMETER)
    cam[1]["patrol"] = patrol
    return ctx.ok()


def _switch(field):
    async def handler(ctx):
        cam = _camera(ctx)
        if cam is None:
            return ctx.fail(UNKNOWN_CAMERA)
        move_type = ctx.param("moveType")
        if move_type not in ("Step", "Stop"):
            return ctx.fail(errors.INVALID_PARAMETER)
        cam[1][field] = move_type == "Step"
        return ctx.ok()
    return handler


vsim.api("BORV.Vantory.PTZ", "AutoPan")(_switch("autoPan"))
vsim.api("BORV.Vantory.PTZ", "ObjTracking")(_switch("tracking"))


@vsim.api("BORV.Vantory.PTZ.Patrol", "Stop")
async def stop_patrol(ctx):
    cam = _camera(ctx, "camId")
    if cam is None:
        return ctx.fail(UNKNOWN_CAMERA)
    cam[1]["patrol"] = None
    return ctx.ok()


async def _ctl_state(request):
    state = request.app["vsim"].state
    return web.json_response({"success": True, "data": _runtime(state)})


def routes(app):
    vsim.add_control_route(app, "GET", "ptz", _ctl_state)
