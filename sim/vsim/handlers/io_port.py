"""The camera editor's digital I/O pages: "BORV.Vantory.Camera.Event" "DIEnum", "DIStsPolling"
and "DIParamSave" v1 (a camera's digital inputs), the editor's members of
"BORV.Vantory.DigitalOutput" "Enum" and its "PollState" and "SaveMulti" v1 (a camera's digital
outputs; "Enum" and the panel's "Save" are digital_output.py's), and "BORV.Vantory.Camera" "Save"
v9, the saved-camera settings of the Edit Camera window's own saves.

Real contacts and relays sit behind the recording server; here each camera has a record of its
inputs and outputs (key: the camera id the call carries; the host's ids equal their ids on the
recording server):
    inputs  [{"keep", "normal", "name", "trigger"}]  by index; camera 1 "Lobby door" and "Window",
            intercom 9 "Exit button" (its REX input) and "Tamper", any other camera two
            inputs "Input 1" and "Input 2"; all inactive, keeping the camera's own settings
    outputs {"<idx>": {"keep_setting", "normal_state", "current_state", "trigger_state",
            "relay_port", "name"}}: the panel's ports of data/liveview_outputs.json (camera 1
            at 1 and 3) named "Lobby siren" and "Lobby light"; intercom 9 "Relay 0" (a relay)
            and its door lock (output 2); camera 19 two outputs, 2 "Barrier" and 24 "Floodlight"; any other camera none
Calls (session needed), every parameter checked (error 101):
    "DIEnum" {"camId"}                 {"DIParam": [{"keep", "normal", "name"}]}
    "DIParamSave" {"camId", "DIData": [{"idx", "keep", "name", "normal"?}]}   applied
    "DIStsPolling" {"camId", "list": [{"idx", "trigger"}], "timeOut": ms}
                    answers {"list": [{"idx", "trigger"}]} of every input as soon as one differs
                    from the client's list, else when "timeOut" (at most 30 s) has passed
    DigitalOutput "PollState" {"camId", "idx", "keep", "setNormalCap", "normal", "trigger",
                    "timeOut"}   {"current_state": s} at once (-2 while the camera's outputs are
                    unreadable); an unknown output is error 117
    DigitalOutput "SaveMulti" {"camId", "DOData": [{"idx", "keep_setting", "trigger_state",
                    "name", "normal_state"?}]}   applied (a triggered output reads grounded,
                    else its normal state); pushes event type 33 per switched output
    Camera "Save" v9 {"id", "enableExtDI", "extDIDev", "extDIPorts"} (the handler is
                    stream_path.py's; this module serves the saves with these members): merged
                    into the saved record the Edit Camera window reads ("GetInfo" v8),
                    "enableExtDI" as "blEnableExtDI"; other members are error 101, an id that
                    is no camera 117
Failures are scripted with /__sim/script; the request log keeps every call.

Test control (test mode only):
    POST /__sim/io_port {"camId": n, any of:
        "di": {"idx": i, "trigger": 0 | 1}   an input changes (a held poll answers; the rules
                                             of its event run, handlers/rule_engine.py; an
                                             input the alert settings tick raises an alert
                                             as it activates, handlers/alerts.py)
        "do": {"idx": i, "state": s}         an output's current state
        "unreadable": bool                   the outputs' states read -2
        "silent": bool                       polls of this camera get no answer while set
    }
    GET  /__sim/io_port   {"cameras": {"<id>": {"inputs", "outputs", "unreadable", "silent"}},
                           "saves": [{"method", "params"}], "polls": n}
"""

import asyncio
import copy
import time

from aiohttp import web

import vsim
from vsim import errors
from vsim.handlers import camera_detail, camera_info, digital_output, push_channel, stream_path

KEY = "io_port_runtime"
EVENT_API = "BORV.Vantory.Camera.Event"
DO_API = "BORV.Vantory.DigitalOutput"
UNKNOWN_CAMERA = 117
# The alert event of a digital input.
DIGITAL_INPUT = 3
MAX_POLL_MS = 30000

_INPUTS = {
    1: ["Lobby door", "Window"],
    9: ["Exit button", "Tamper"],
}
_DEFAULT_INPUTS = ["Input 1", "Input 2"]
# The editor's members of the panel's ports, and the outputs of cameras the panel has none of.
_OUTPUT_NAMES = {1: {"1": "Lobby siren", "3": "Lobby light"}}
_OUTPUTS = {
    9: {"1": {"current_state": 0, "normal_state": 0, "trigger_state": False, "relay_port": True,
              "keep_setting": False, "name": "Relay"},
        "2": {"current_state": 0, "normal_state": 0, "trigger_state": False, "relay_port": False,
              "keep_setting": False, "name": "Door lock"}},
    2: {"1": {"current_state": 0, "normal_state": 0, "trigger_state": False, "name": "Barrier"}},
    24: {"1": {"current_state": 0, "normal_state": 0, "trigger_state": False, "name": "Floodlight"}},
    19: {"1": {"current_state": 0, "normal_state": 0, "trigger_state": False, "name": "Output 1"},
         "2": {"current_state": 1, "normal_state": 1, "trigger_state": False, "name": "Output 2"}},
}


def _is_int(value) -> bool:
    return isinstance(value, int) and not isinstance(value, bool)


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        rt = {"cameras": {}, "saves": [], "polls": 0, "events": {}}
        state[KEY] = rt
    return rt


def _camera(state, cam_id: int) -> dict:
    cams = _runtime(state)["cameras"]
    record = cams.get(str(cam_id))
    if record is None:
        names = _INPUTS.get(cam_id, _DEFAULT_INPUTS)
        record = {"inputs": [{"keep": True, "normal": 0, "name": n, "trigger": 0} for n in names],
                  "unreadable": False, "silent": False}
        cams[str(cam_id)] = record
    return record


def outputs_of(state, cam_id: int) -> dict:
    """The camera's outputs by index (the panel's ports, the editor's members added)."""
    ports = digital_output.camera_ports(state)
    outputs = ports.get(str(cam_id))
    if outputs is None and cam_id in _OUTPUTS:
        outputs = copy.deepcopy(_OUTPUTS[cam_id])
        ports[str(cam_id)] = outputs
    outputs = outputs or {}
    for idx, port in outputs.items():
        port.setdefault("keep_setting", True)
        port.setdefault("relay_port", False)
        port.setdefault("name", _OUTPUT_NAMES.get(cam_id, {}).get(idx, "Output %s" % idx))
    return outputs


def _event(state, cam_id: int) -> asyncio.Event:
    events = _runtime(state)["events"]
    if cam_id not in events:
        events[cam_id] = asyncio.Event()
    return events[cam_id]


def _changed(state, cam_id: int) -> None:
    event = _event(state, cam_id)
    event.set()
    _runtime(state)["events"][cam_id] = asyncio.Event()


async def _hold_while_silent(state, cam_id: int, limit_s: float) -> None:
    deadline = time.monotonic() + limit_s
    while _camera(state, cam_id)["silent"] and time.monotonic() < deadline:
        await asyncio.sleep(0.05)


def _cam_param(ctx):
    cam_id = ctx.param("camId")
    return cam_id if _is_int(cam_id) else None


@vsim.api(EVENT_API, "DIEnum")
async def di_enum(ctx):
    cam_id = _cam_param(ctx)
    if cam_id is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    inputs = _camera(ctx.state, cam_id)["inputs"]
    return ctx.ok({"DIParam": [{"keep": i["keep"], "normal": i["normal"], "name": i["name"]} for i in inputs]})


@vsim.api(EVENT_API, "DIParamSave")
async def di_save(ctx):
    cam_id, data = _cam_param(ctx), ctx.param("DIData")
    if cam_id is None or not isinstance(data, list) or not data:
        return ctx.fail(errors.INVALID_PARAMETER)
    inputs = _camera(ctx.state, cam_id)["inputs"]
    for entry in data:
        if not isinstance(entry, dict) or not _is_int(entry.get("idx")) or not 0 <= entry["idx"] < len(inputs) \
                or not isinstance(entry.get("keep"), bool) or not isinstance(entry.get("name"), str) \
                or ("normal" in entry and entry["normal"] not in (0, 1)):
            return ctx.fail(errors.INVALID_PARAMETER)
    for entry in data:
        port = inputs[entry["idx"]]
        port.update({"keep": entry["keep"], "name": entry["name"]})
        if "normal" in entry:
            port["normal"] = entry["normal"]
    _runtime(ctx.state)["saves"].append({"method": "DIParamSave", "params": copy.deepcopy(ctx.params)})
    return ctx.ok()


def _poll_list(inputs) -> list:
    return [{"idx": i, "trigger": port["trigger"]} for i, port in enumerate(inputs)]


@vsim.api(EVENT_API, "DIStsPolling")
async def di_polling(ctx):
    cam_id, known, timeout = _cam_param(ctx), ctx.param("list"), ctx.param("timeOut")
    if cam_id is None or not isinstance(known, list) or not _is_int(timeout) or timeout < 0:
        return ctx.fail(errors.INVALID_PARAMETER)
    shown = {}
    for entry in known:
        if not isinstance(entry, dict) or not _is_int(entry.get("idx")) or not _is_int(entry.get("trigger")):
            return ctx.fail(errors.INVALID_PARAMETER)
        shown[entry["idx"]] = entry["trigger"]
    rt = _runtime(ctx.state)
    rt["polls"] += 1
    limit = min(timeout, MAX_POLL_MS) / 1000.0
    deadline = time.monotonic() + limit
    await _hold_while_silent(ctx.state, cam_id, limit)
    while True:
        inputs = _camera(ctx.state, cam_id)["inputs"]
        if any(shown.get(i, -1) != port["trigger"] for i, port in enumerate(inputs) if i in shown):
            break
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            break
        try:
            await asyncio.wait_for(_event(ctx.state, cam_id).wait(), remaining)
        except asyncio.TimeoutError:
            break
    return ctx.ok({"list": _poll_list(_camera(ctx.state, cam_id)["inputs"])})


@vsim.api(DO_API, "PollState")
async def do_poll(ctx):
    cam_id, idx, timeout = _cam_param(ctx), ctx.param("idx"), ctx.param("timeOut")
    if cam_id is None or not _is_int(idx) or not _is_int(timeout) or timeout < 0:
        return ctx.fail(errors.INVALID_PARAMETER)
    for name in ("keep", "setNormalCap", "trigger"):
        if not isinstance(ctx.param(name), bool):
            return ctx.fail(errors.INVALID_PARAMETER)
    if not _is_int(ctx.param("normal")):
        return ctx.fail(errors.INVALID_PARAMETER)
    outputs = list(outputs_of(ctx.state, cam_id).values())
    if not 0 <= idx < len(outputs):
        return ctx.fail(UNKNOWN_CAMERA)
    await _hold_while_silent(ctx.state, cam_id, min(timeout, MAX_POLL_MS) / 1000.0 + 60)
    camera = _camera(ctx.state, cam_id)
    return ctx.ok({"current_state": -2 if camera["unreadable"] else outputs[idx]["current_state"]})


@vsim.api(DO_API, "SaveMulti")
async def do_save_multi(ctx):
    cam_id, data = _cam_param(ctx), ctx.param("DOData")
    if cam_id is None or not isinstance(data, list) or not data:
        return ctx.fail(errors.INVALID_PARAMETER)
    outputs = list(outputs_of(ctx.state, cam_id).items())
    for entry in data:
        if not isinstance(entry, dict) or not _is_int(entry.get("idx")) or not 0 <= entry["idx"] < len(outputs) \
                or not isinstance(entry.get("keep_setting"), bool) \
                or not isinstance(entry.get("trigger_state"), bool) or not isinstance(entry.get("name"), str) \
                or ("normal_state" in entry and entry["normal_state"] not in (0, 1)):
            return ctx.fail(errors.INVALID_PARAMETER)
    for entry in data:
        port_idx, port = outputs[entry["idx"]]
        switched = port.get("trigger_state") != entry["trigger_state"]
        port.update({"keep_setting": entry["keep_setting"], "trigger_state": entry["trigger_state"],
                     "name": entry["name"]})
        if "normal_state" in entry:
            port["normal_state"] = entry["normal_state"]
        port["current_state"] = 1 if entry["trigger_state"] else port.get("normal_state", 0)
        if switched:
            from vsim.handlers import task_queue  # pylint: disable=import-outside-toplevel
            await push_channel.broadcast(task_queue.event_message(ctx.state, 33, cam_id, int(port_idx),
                                                                  1 if entry["trigger_state"] else 0))
    _runtime(ctx.state)["saves"].append({"method": "SaveMulti", "params": copy.deepcopy(ctx.params)})
    return ctx.ok()


_EXT_DI = ("enableExtDI", "extDIDev", "extDIPorts")


def _serve_ext_di(ctx):
    """The external digital input members of "BORV.Vantory.Camera" "Save" v9 (the handler is
    stream_path.py's, which asks its CAMERA_SAVES first); None for a save without them."""
    if not any(name in ctx.params for name in _EXT_DI):
        return None
    cam_id = ctx.param("id")
    extra = set(ctx.params) - {"api", "method", "version", "id"} - set(_EXT_DI)
    if not _is_int(cam_id) or extra or not isinstance(ctx.param("enableExtDI", False), bool) \
            or not all(_is_int(ctx.param(name, 0)) for name in ("extDIDev", "extDIPorts")):
        return ctx.fail(errors.INVALID_PARAMETER)
    members = {}
    if "enableExtDI" in ctx.params:
        members["blEnableExtDI"] = ctx.param("enableExtDI")
    for name in ("extDIDev", "extDIPorts"):
        if name in ctx.params:
            members[name] = ctx.param(name)
    saved = ctx.state[camera_detail.KEY]["cameras"].get(str(cam_id))
    if saved is not None:
        saved.update(members)
    elif camera_info.host_records(ctx.state, [cam_id]):
        camera_info.merge_override(ctx.state, cam_id, members)
    else:
        return ctx.fail(UNKNOWN_CAMERA)
    _runtime(ctx.state)["saves"].append({"method": "Camera.Save", "params": copy.deepcopy(ctx.params)})
    return ctx.ok()


stream_path.CAMERA_SAVES.append(_serve_ext_di)


async def _ctl_set(request):
    state = request.app["vsim"].state
    body = await request.json()
    cam_id = body.get("camId") if isinstance(body, dict) else None
    if not _is_int(cam_id):
        return web.json_response({"success": False, "error": "camId"}, status=400)
    camera = _camera(state, cam_id)
    if "di" in body:
        di = body["di"]
        was = camera["inputs"][di["idx"]]["trigger"]
        camera["inputs"][di["idx"]]["trigger"] = di["trigger"]
        _changed(state, cam_id)
        if bool(was) != bool(di["trigger"]):
            # pylint: disable=import-outside-toplevel
            from vsim.handlers import alert_settings, alerts, rule_engine
            if di["trigger"] and alert_settings.input_alerts(state, cam_id, di["idx"]):
                alerts.raise_alert(state, {"crvId": 0, "devType": 1, "cameraId": cam_id, "event": [DIGITAL_INPUT],
                                           "port_idx": di["idx"]})
            await rule_engine.input_changed(state, rule_engine.CAMERA, 0, cam_id, di["idx"], bool(di["trigger"]))
    if "do" in body:
        do = body["do"]
        list(outputs_of(state, cam_id).values())[do["idx"]]["current_state"] = do["state"]
    for flag in ("unreadable", "silent"):
        if flag in body:
            camera[flag] = bool(body[flag])
    return web.json_response({"success": True})


async def _ctl_state(request):
    state = request.app["vsim"].state
    rt = _runtime(state)
    cameras = {}
    for key, record in rt["cameras"].items():
        cameras[key] = dict(record, outputs=outputs_of(state, int(key)))
    return web.json_response({"success": True, "data": {"cameras": cameras, "saves": rt["saves"],
                                                        "polls": rt["polls"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "io_port", _ctl_set)
    vsim.add_control_route(app, "GET", "io_port", _ctl_state)
