"""Server side of the digital outputs of cameras and I/O modules: "BORV.Vantory.DigitalOutput"
(the player's wiper and LED, the live view's output panel) and "BORV.Vantory.IOModule"
"PortSetting" (an I/O module's output).

Fixture: the cameras with a wiper or an LED are those whose "camosd" record of
data/sources.json has "blWiper" or "blLed" (camera 2); another camera is error 117. The output
states are "ports" of data/liveview_outputs.json, by device and port index: camera 1 has
outputs at 1 and 3 (3 triggered), I/O module 23 at 2 (indexes start at 1 and leave gaps, as a
device numbers them).

Calls (session needed):
    "CtrlWiper" v1  {"camId": n, "blActivate": bool}   the wiper runs or stops
    "CtrlLED" v1    {"camId": n, "ctrlVal": 1 | 0}     the LED goes on or off
    "Enum" v1       {"camId": n}   {"list": [{"idx", "current_state", "trigger_state",
                                   "normal_state"}...]} of the camera's (or module's) outputs;
                                   a device without outputs lists none; a camera's outputs
                                   also carry the camera editor's "keep_setting",
                                   "relay_port" and "name" (io_port.py, which also adds
                                   intercom 9's and camera 19's outputs)
    "Save" v1       {"camId": n, "idx": i, "trigger_state": bool, "isCheckPriv": bool}
                                   switches the output and answers {"camId": n}; an unknown
                                   output is error 117
    IOModule "PortSetting" v1 {"id": n, "DIOdata": [{"idx": i, "trigger_state": bool}...]}
                                   switches the module's outputs; answers nothing (a module
                                   of handlers/iomodule.py's list: its record's outputs)
A switched output pushes the event task type 33 (param1 the device id, param2 the port index,
param3 1 or 0) to every open push socket, as the host does. A parameter of the wrong type or
value is error 101. Failures and delays are scripted through /__sim/script; the request log
keeps every call with its arrival time.

Test control (test mode only):
    GET /__sim/digital_output   {"cameras": {"<id>": {"wiper": bool, "led": 0 | 1}},
                                 "ports": {"camera" | "iomodule": {"<id>": {"<idx>": state}}}}
"""

import copy

from aiohttp import web

import vsim
from vsim import errors
from vsim.handlers import push_channel
from vsim.handlers import sources

KEY = "digital_output_runtime"
UNKNOWN_CAMERA = 117


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        rt = {"cameras": {}, "ports": copy.deepcopy(state["liveview_outputs"]["ports"])}
        state[KEY] = rt
    return rt


def _is_int(value) -> bool:
    return isinstance(value, int) and not isinstance(value, bool)


async def _push_state(state, device, idx, on):
    from vsim.handlers import task_queue  # pylint: disable=import-outside-toplevel
    await push_channel.broadcast(task_queue.event_message(state, 33, device, idx, 1 if on else 0))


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


def camera_ports(state) -> dict:
    """The cameras' outputs: camera id (text) -> output index (text) -> port record."""
    return _runtime(state)["ports"]["camera"]


@vsim.api("BORV.Vantory.DigitalOutput", "Enum")
async def enum_outputs(ctx):
    cam_id = ctx.param("camId")
    if not _is_int(cam_id):
        return ctx.fail(errors.INVALID_PARAMETER)
    from vsim.handlers import io_port  # pylint: disable=import-outside-toplevel
    ports = _runtime(ctx.state)["ports"]
    # A camera's outputs carry the camera editor's members too ("keep_setting", "relay_port",
    # "name"); see io_port.py.
    outputs = io_port.outputs_of(ctx.state, cam_id) or ports["iomodule"].get(str(cam_id)) or {}
    return ctx.ok({"list": [dict(port, idx=int(idx)) for idx, port in sorted(outputs.items(),
                                                                              key=lambda p: int(p[0]))]})


@vsim.api("BORV.Vantory.DigitalOutput", "Save")
async def save_output(ctx):
    cam_id, idx, on = ctx.param("camId"), ctx.param("idx"), ctx.param("trigger_state")
    if not _is_int(cam_id) or not _is_int(idx) or not isinstance(on, bool):
        return ctx.fail(errors.INVALID_PARAMETER)
    port = _runtime(ctx.state)["ports"]["camera"].get(str(cam_id), {}).get(str(idx))
    if port is None:
        return ctx.fail(UNKNOWN_CAMERA)
    port["trigger_state"] = on
    port["current_state"] = 1 if on else port.get("normal_state", 0)
    await _push_state(ctx.state, cam_id, idx, on)
    return ctx.ok({"camId": cam_id})


@vsim.api("BORV.Vantory.IOModule", "PortSetting")
async def port_setting(ctx):
    module_id, data = ctx.param("id"), ctx.param("DIOdata")
    if not _is_int(module_id) or not isinstance(data, list) or not data:
        return ctx.fail(errors.INVALID_PARAMETER)
    outputs = _runtime(ctx.state)["ports"]["iomodule"].get(str(module_id))
    if outputs is None or any(isinstance(e, dict) and str(e.get("idx")) not in outputs for e in data):
        # A module of the I/O module app's own list: its record's output switches.
        from vsim.handlers import iomodule  # pylint: disable=import-outside-toplevel
        switched = iomodule.switch_outputs(ctx.state, module_id, data)
        if switched is None:
            return ctx.fail(UNKNOWN_CAMERA)
        for idx, on in switched:
            await _push_state(ctx.state, module_id, idx, on)
        return ctx.ok()
    changes = []
    for entry in data:
        if not isinstance(entry, dict) or not _is_int(entry.get("idx")) or \
                not isinstance(entry.get("trigger_state"), bool) or str(entry["idx"]) not in outputs:
            return ctx.fail(errors.INVALID_PARAMETER)
        changes.append((entry["idx"], entry["trigger_state"]))
    for idx, on in changes:
        port = outputs[str(idx)]
        port["trigger_state"] = on
        port["current_state"] = 1 if on else port.get("normal_state", 0)
        await _push_state(ctx.state, module_id, idx, on)
    return ctx.ok()


async def _ctl_state(request):
    return web.json_response({"success": True, "data": _runtime(request.app["vsim"].state)})


def routes(app):
    vsim.add_control_route(app, "GET", "digital_output", _ctl_state)
