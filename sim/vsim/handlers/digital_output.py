"""Server side of a camera's digital outputs switched from the player: "BORV.Vantory.DigitalOutput".

Fixture: none of its own; the cameras with a wiper or an LED are those whose "camosd" record of
data/sources.json has "blWiper" or "blLed" (camera 2). Another camera is error 117.

Calls (session needed):
    "CtrlWiper" v1  {"camId": n, "blActivate": bool}   the wiper runs or stops
    "CtrlLED" v1    {"camId": n, "ctrlVal": 1 | 0}     the LED goes on or off
A parameter of the wrong type or value is error 101. Failures and delays are scripted through
/__sim/script; the request log keeps every call with its arrival time.

Test control (test mode only):
    GET /__sim/digital_output   {"cameras": {"<id>": {"wiper": bool, "led": 0 | 1}}}
"""

from aiohttp import web

import vsim
from vsim import errors
from vsim.handlers import sources

KEY = "digital_output_runtime"
UNKNOWN_CAMERA = 117


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        rt = {"cameras": {}}
        state[KEY] = rt
    return rt


def _camera(ctx, capability):
    cam_id = ctx.param("camId")
    if not isinstance(cam_id, int) or isinstance(cam_id, bool):
        return None
    osd = ctx.state["sources"].get("camosd", {}).get(str(cam_id), {})
    if not osd.get(capability):
        return None
    if not any(c["id"] == cam_id for c in sources.all_cameras(ctx.state)):
        return None
    return _runtime(ctx.state)["cameras"].setdefault(str(cam_id), {"wiper": False, "led": 0})


@vsim.api("BORV.Vantory.DigitalOutput", "CtrlWiper")
async def ctrl_wiper(ctx):
    record = _camera(ctx, "blWiper")
    if record is None:
        return ctx.fail(UNKNOWN_CAMERA)
    on = ctx.param("blActivate")
    if not isinstance(on, bool):
        return ctx.fail(errors.INVALID_PARAMETER)
    record["wiper"] = on
    return ctx.ok()


@vsim.api("BORV.Vantory.DigitalOutput", "CtrlLED")
async def ctrl_led(ctx):
    record = _camera(ctx, "blLed")
    if record is None:
        return ctx.fail(UNKNOWN_CAMERA)
    value = ctx.param("ctrlVal")
    if value not in (0, 1) or isinstance(value, bool):
        return ctx.fail(errors.INVALID_PARAMETER)
    record["led"] = value
    return ctx.ok()


async def _ctl_state(request):
    return web.json_response({"success": True, "data": _runtime(request.app["vsim"].state)})


def routes(app):
    vsim.add_control_route(app, "GET", "digital_output", _ctl_state)
