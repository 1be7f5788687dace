"""Server side of the player's PTZ, device and manual actions: "BORV.Vantory.PTZ" and
"BORV.Vantory.PTZ.Patrol".

Fixture: data/ptz.json, PTZ cameras by host camera id: "continuous" (the ptzContinuous bits:
directions need bits 0 and 1, zoom 0x04, focus 0x20, iris 0x80), "directions" (8 or 32) and
the camera's presets and patrols (below). Camera 2 moves continuously with 8 directions, camera 6
only steps, with 32, and has neither presets nor patrols. Any other camera id is error 117.

A camera has one list of presets and one of patrols: those the PTZ app edits. "GoPreset" v3 and
"RunPatrol" take the ids of those lists, the source stores' extras ("CamExtraSettingsLoad",
"preset" and "patrol" of server "0") answer them for every host PTZ camera that has any, and
every save or deletion in the PTZ app pushes the camera's whole new list ("camPresetUpdate",
"camPatrolUpdate"). A change of a host PTZ camera's list through /__sim/sources/change
replaces that list (its records completed with the client's defaults).

Calls (session needed); "cameraId" names the camera unless said otherwise:
    "Move" v4       "direction" "dir_<n>" (n below the camera's direction count) or "home";
                    "ptSpeed"; "moveType" "Start" or "Stop" for a continuous camera only
    "Zoom", "Iris", "Focus" v4
                    "control" "in" or "out"; "moveType" as for "Move"
    "AutoFocus" v4, "SpeedDry" v5
    "AbsPtz" v4     "posX" 0..639, "posY" 0..479
    "GoPreset" v3   "presetId" (the id of one of the camera's presets)
    "GoPreset" v4   "position", "speed", "type", "isPatrol", "isPreview"
    "RunPatrol" v4  "patrolId" (the id of one of the camera's patrols); the camera patrols until
                    stopped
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

Preset, speed and patrol settings of the PTZ app (fixture members "presetList", "homeBindPosition",
"speeds" and "patrolList" of a camera; a camera without them has none):
    "BORV.Vantory.PTZ" "ListPreset" v4
                    "cameraId", "doSync": {"presets": [{"id", "name", "position", "speed",
                    "type"}], "homeBindPosition"}
    "BORV.Vantory.PTZ.Preset" v1
        "SetPreset"     "cameraId", "position", "name", "speed": adds the preset (or renames the
                        one at that position)
        "SetHome"       "cameraId", "bindPosition" (0 unbinds): the home's bound position
        "DelPreset"     "cameraId", "position" (positions joined by ","): starts a deletion
                        job and answers its "pid"; the presets go when the job reaches 100 (the
                        home preset stays), and with them every visit of a patrol to them: a
                        patrol left with fewer than two presets goes (the patrols pushed too)
        "GetDelProgress" "pid": "progress" 0, 50, 100 on the job's successive calls (a stalled
                        job stays at 40, a job of mode "noprogress" answers without "progress")
        "DelProgressDone" "pid": ends the job (an unknown pid is error 101)
        "GetInfo"       "cameraId": "ptz_speed_keep_origin", "pt_speed", "zoom_speed"
    "BORV.Vantory.Camera" "SetPtzParameter" v8
                    "cameraIds" and any of "ptz_speed_keep_origin" (bool), "pt_speed",
                    "zoom_speed", "auto_pan_init_pos" (ints), "auto_pan_pre_sleep_time" (text);
                    the keys sent are recorded, the auto-pan values reach the camera's
                    "GetInfo" v8 record
    "BORV.Vantory.PTZ.Patrol" v1 ("camId")
        "Enum"          {"patrol": [{"id", "name", "speed", "stayTime", "presetList"}]}
        "Save"          "id" (0 creates), "name", "stayTime", "speed", "presetList"
        "Delete"        "patrolId" (ids joined by ",")
Any of these fails on demand through /__sim/script (match its api and method).

    POST /__sim/ptz {"deleteMode": "normal" | "stall" | "noprogress"}
                    the kind of the deletion jobs started from now on ("normal" at reset)
    GET  /__sim/ptz  also holds "settings", of every PTZ camera: {"<id>": {"presets",
                      "homeBindPosition", "speeds", "patrols", "setPtz": [keys sent by each
                      SetPtzParameter],
                      "presetCalls": [each SetPreset / SetHome / DelPreset /
                      DelProgressDone call with its parameters], "progressCalls": n}}
"""

import copy
import json
import re
import time

from aiohttp import web

import vsim
from vsim import errors, wire
from vsim.handlers import action_rule, camera_info, push_channel, sources
from vsim.model import check as model_check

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
    record = cam[1]
    if ctx.version == 3:
        preset = _int(ctx.param("presetId"))
        if preset is None or preset not in _ids(_cam_settings(ctx)["presets"]):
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
    if patrol is None or patrol not in _ids(_cam_settings(ctx)["patrols"]):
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


# ---- Presets, speeds and patrols of the PTZ app ------------------------------------------------
SETTINGS = "ptz_settings"
_DEL_STEPS = (0, 50, 100)


def _settings(state) -> dict:
    data = state.get(SETTINGS)
    if data is None:
        data = {"cameras": {}, "jobs": {}, "next_pid": 1, "delete_mode": "normal"}
        state[SETTINGS] = data
    return data


def _settings_of(state, cam_id):
    """A PTZ camera's editable settings (copied from the fixture at first use), or None."""
    fixture = state["ptz"]["cameras"].get(str(cam_id))
    if fixture is None:
        return None
    cams = _settings(state)["cameras"]
    if str(cam_id) not in cams:
        cams[str(cam_id)] = {
            "id": cam_id,
            "presets": copy.deepcopy(fixture.get("presetList", [])),
            "homeBindPosition": fixture.get("homeBindPosition", -1),
            "speeds": copy.deepcopy(fixture.get("speeds", {"ptz_speed_keep_origin": True, "pt_speed": 3,
                                                           "zoom_speed": 3})),
            "patrols": copy.deepcopy(fixture.get("patrolList", [])),
            "setPtz": [], "presetCalls": [], "progressCalls": 0}
    return cams[str(cam_id)]


def _cam_settings(ctx, name="cameraId"):
    """The named camera's editable settings, or None."""
    cam_id = _int(ctx.param(name))
    return _settings_of(ctx.state, cam_id) if cam_id is not None else None


def _ids(records):
    return [r.get("id") for r in records]


# kind of the source stores' extras: (settings member, push command, list key)
_LISTS = {"preset": ("presets", "camPresetUpdate", "presetList"),
          "patrol": ("patrols", "camPatrolUpdate", "patrolList")}


def _entry(cam, kind):
    member, _, list_key = _LISTS[kind]
    return {"id": cam["id"], list_key: copy.deepcopy(cam[member])}


async def _push_list(cam, kind):
    """Tells every open push socket the camera's whole new list, as the host does after a save."""
    command = _LISTS[kind][1]
    await push_channel.broadcast({command: {kind: {"updData": {kind: {"0": [_entry(cam, kind)]}}}}})


def _extras(ctx):
    """The source stores' extras with the presets and patrols of the host PTZ cameras."""
    data = copy.deepcopy(ctx.state["sources"]["camextra"])
    ptz_ids = {int(key) for key in ctx.state["ptz"]["cameras"]}
    for kind in _LISTS:
        section = data.setdefault(kind, {})
        host = [e for e in section.get("0", []) if not isinstance(e, dict) or e.get("id") not in ptz_ids]
        for cam_id in sorted(ptz_ids):
            entry = _entry(_settings_of(ctx.state, cam_id), kind)
            if entry[_LISTS[kind][2]]:
                host.append(entry)
        section["0"] = host
    return ctx.ok(data)


# The client's defaults of a record its extras leave out (the source stores' parsers).
_DEFAULTS = {"preset": {"id": 0, "name": "", "position": 0, "speed": 3, "type": 0},
             "patrol": {"id": 0, "name": "", "speed": 3, "stayTime": 5, "presetList": []}}


def _changed(state, kind, crv, cam_id, records):
    """A test's change of one camera's extras: a host PTZ camera's list is replaced."""
    cam = _settings_of(state, cam_id) if kind in _LISTS and crv == 0 and _int(cam_id) is not None else None
    if cam is None:
        return
    records = records if isinstance(records, list) else []
    cam[_LISTS[kind][0]] = [{**_DEFAULTS[kind], **r} for r in records if isinstance(r, dict)]


def lists_of(state, cam_id):
    """(presets, patrols) of a host camera as the PTZ app answers them; None for a camera
    without PTZ settings, which has neither."""
    fixture = state["ptz"]["cameras"].get(str(cam_id))
    if fixture is None:
        return None
    edited = (state.get(SETTINGS) or {}).get("cameras", {}).get(str(cam_id))
    if edited:
        return edited["presets"], edited["patrols"]
    return fixture.get("presetList", []), fixture.get("patrolList", [])


def _answered_lists(state):
    """The lists of each host camera the PTZ app answers, by (server 0, camera id): a PTZ
    camera's own, and none of a camera of the camera list without PTZ settings."""
    out = {(0, int(key)): dict(zip(("preset", "patrol"), lists_of(state, key))) for key in state["ptz"]["cameras"]}
    for camera in (state.get("camera_list") or {}).get("cameras", []):
        if isinstance(camera, dict) and isinstance(camera.get("id"), int) and not camera.get("ownerCrvId"):
            out.setdefault((0, camera["id"]), {"preset": [], "patrol": []})
    return out


sources.FAMILY_OVERRIDES.setdefault(("BORV.Vantory.Preload", "CamExtraSettingsLoad"), []).append(_extras)
sources.EXTRA_CHANGES.append(_changed)
model_check.PTZ_LIST_ANSWERS.append(("ptz: the PTZ app", _answered_lists))
model_check.PTZ_LIST_ANSWERS.append(("action_rule: the rule editor", action_rule.ptz_lists))


def _log_call(cam, method, ctx):
    cam["presetCalls"].append({"method": method, **{k: v for k, v in ctx.params.items()
                                                      if k not in ("api", "method", "version")}})


@vsim.api("BORV.Vantory.PTZ", "ListPreset")
async def list_preset(ctx):
    cam = _cam_settings(ctx)
    if cam is None:
        # The rule editor's cameras (handlers/action_rule.py).
        return action_rule.preset_list(ctx) or ctx.fail(UNKNOWN_CAMERA)
    return ctx.ok({"cameraId": cam["id"], "presets": copy.deepcopy(cam["presets"]),
                   "homeBindPosition": cam["homeBindPosition"]})


@vsim.api("BORV.Vantory.PTZ.Preset", "SetPreset")
async def set_preset(ctx):
    cam = _cam_settings(ctx)
    if cam is None:
        return ctx.fail(UNKNOWN_CAMERA)
    position, speed, name = _int(ctx.param("position")), _int(ctx.param("speed")), ctx.param("name")
    if position is None or speed is None or not isinstance(name, str) or not name.strip():
        return ctx.fail(errors.INVALID_PARAMETER)
    _log_call(cam, "SetPreset", ctx)
    for preset in cam["presets"]:
        if preset["position"] == position:
            preset.update({"name": name, "speed": speed})
            break
    else:
        next_id = max([p["id"] for p in cam["presets"]] + [0]) + 1
        cam["presets"].append({"id": next_id, "name": name, "position": position, "speed": speed, "type": 0})
    await _push_list(cam, "preset")
    return ctx.ok()


@vsim.api("BORV.Vantory.PTZ.Preset", "SetHome")
async def set_home(ctx):
    cam = _cam_settings(ctx)
    if cam is None:
        return ctx.fail(UNKNOWN_CAMERA)
    bind = _int(ctx.param("bindPosition"))
    if bind is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    _log_call(cam, "SetHome", ctx)
    cam["homeBindPosition"] = bind if bind > 0 else -1
    return ctx.ok()


@vsim.api("BORV.Vantory.PTZ.Preset", "DelPreset")
async def del_preset(ctx):
    cam = _cam_settings(ctx)
    if cam is None:
        return ctx.fail(UNKNOWN_CAMERA)
    text = ctx.param("position")
    positions = wire.int_list(text) if isinstance(text, str) else None
    if not positions:
        return ctx.fail(errors.INVALID_PARAMETER)
    _log_call(cam, "DelPreset", ctx)
    data = _settings(ctx.state)
    pid = data["next_pid"]
    data["next_pid"] += 1
    data["jobs"][str(pid)] = {"camera": cam["id"], "positions": positions, "calls": 0,
                              "mode": data["delete_mode"], "done": False}
    return ctx.ok({"pid": pid})


@vsim.api("BORV.Vantory.PTZ.Preset", "GetDelProgress")
async def del_progress(ctx):
    data = _settings(ctx.state)
    job = data["jobs"].get(str(_int(ctx.param("pid"))))
    if job is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    cam = data["cameras"][str(job["camera"])]
    cam["progressCalls"] += 1
    job["calls"] += 1
    if job["mode"] == "noprogress":
        return ctx.ok({})
    if job["mode"] == "stall":
        return ctx.ok({"progress": 40})
    progress = _DEL_STEPS[min(job["calls"] - 1, len(_DEL_STEPS) - 1)]
    if progress >= 100 and not job["done"]:
        job["done"] = True
        kept = [p for p in cam["presets"] if p["position"] not in job["positions"] or p["type"] == 1]
        gone = {p["position"] for p in cam["presets"]} - {p["position"] for p in kept}
        cam["presets"] = kept
        await _push_list(cam, "preset")
        if _drop_from_patrols(cam, gone):
            await _push_list(cam, "patrol")
    return ctx.ok({"progress": progress})


def _drop_from_patrols(cam, positions) -> bool:
    """The deleted presets leave every patrol that visits them (each visit); a patrol left with
    fewer presets than a save takes (two) goes. True when a patrol changed."""
    changed = False
    patrols = []
    for patrol in cam["patrols"]:
        visits = [p for p in patrol["presetList"] if p["position"] not in positions]
        if len(visits) != len(patrol["presetList"]):
            changed = True
            if len(visits) < 2:
                continue
            patrol = dict(patrol, presetList=visits)
        patrols.append(patrol)
    cam["patrols"] = patrols
    return changed


@vsim.api("BORV.Vantory.PTZ.Preset", "DelProgressDone")
async def del_progress_done(ctx):
    data = _settings(ctx.state)
    job = data["jobs"].pop(str(_int(ctx.param("pid"))), None)
    if job is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    cam = data["cameras"][str(job["camera"])]
    _log_call(cam, "DelProgressDone", ctx)
    return ctx.ok()


@vsim.api("BORV.Vantory.PTZ.Preset", "GetInfo")
async def preset_info(ctx):
    cam = _cam_settings(ctx)
    if cam is None:
        return ctx.fail(UNKNOWN_CAMERA)
    return ctx.ok(copy.deepcopy(cam["speeds"]))


_PTZ_PARAMS = {"ptz_speed_keep_origin": bool, "pt_speed": int, "zoom_speed": int, "auto_pan_init_pos": int,
               "auto_pan_pre_sleep_time": str}


@vsim.api("BORV.Vantory.Camera", "SetPtzParameter")
async def set_ptz_parameter(ctx):
    cam = _cam_settings(ctx, "cameraIds")
    if cam is None:
        return ctx.fail(UNKNOWN_CAMERA)
    sent = {k: v for k, v in ctx.params.items() if k in _PTZ_PARAMS}
    for key, value in sent.items():
        kind = _PTZ_PARAMS[key]
        if kind is int and _int(value) is None or kind is not int and not isinstance(value, kind):
            return ctx.fail(errors.INVALID_PARAMETER)
    if "auto_pan_pre_sleep_time" in sent and wire.int_value(sent["auto_pan_pre_sleep_time"]) is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    cam["setPtz"].append(sent)
    for key in ("ptz_speed_keep_origin", "pt_speed", "zoom_speed"):
        if key in sent:
            cam["speeds"][key] = sent[key]
    record = {}
    if "auto_pan_init_pos" in sent:
        record["autoPanInitPos"] = sent["auto_pan_init_pos"]
    if "auto_pan_pre_sleep_time" in sent:
        record["autoPanPreSleepTime"] = wire.int_value(sent["auto_pan_pre_sleep_time"])
    if record:
        camera_info.merge_override(ctx.state, cam["id"], record)
    return ctx.ok()


def _patrol_presets(value):
    if not isinstance(value, list):
        return None
    out = []
    for item in value:
        if not isinstance(item, dict) or not isinstance(item.get("name"), str) \
                or _int(item.get("position")) is None or _int(item.get("type")) is None:
            return None
        out.append({"name": item["name"], "position": item["position"], "type": item["type"]})
    return out


@vsim.api("BORV.Vantory.PTZ.Patrol", "Enum")
async def enum_patrol(ctx):
    cam = _cam_settings(ctx, "camId")
    if cam is None:
        return ctx.fail(UNKNOWN_CAMERA)
    return ctx.ok({"patrol": copy.deepcopy(cam["patrols"])})


@vsim.api("BORV.Vantory.PTZ.Patrol", "Save")
async def save_patrol(ctx):
    cam = _cam_settings(ctx, "camId")
    if cam is None:
        return ctx.fail(UNKNOWN_CAMERA)
    pid, name = _int(ctx.param("id")), ctx.param("name")
    stay, speed = _int(ctx.param("stayTime")), _int(ctx.param("speed"))
    presets = _patrol_presets(ctx.param("presetList"))
    if pid is None or not isinstance(name, str) or not name.strip() or stay is None or speed is None \
            or presets is None or len(presets) < 2:
        return ctx.fail(errors.INVALID_PARAMETER)
    record = {"id": pid, "name": name, "speed": speed, "stayTime": stay, "presetList": presets}
    if pid == 0:
        record["id"] = max([p["id"] for p in cam["patrols"]] + [0]) + 1
        cam["patrols"].append(record)
        await _push_list(cam, "patrol")
        return ctx.ok()
    for i, patrol in enumerate(cam["patrols"]):
        if patrol["id"] == pid:
            cam["patrols"][i] = record
            await _push_list(cam, "patrol")
            return ctx.ok()
    return ctx.fail(errors.INVALID_PARAMETER)


@vsim.api("BORV.Vantory.PTZ.Patrol", "Delete")
async def delete_patrol(ctx):
    cam = _cam_settings(ctx, "camId")
    if cam is None:
        return ctx.fail(UNKNOWN_CAMERA)
    text = ctx.param("patrolId")
    ids = wire.int_list(text) if isinstance(text, str) else None
    if not ids:
        return ctx.fail(errors.INVALID_PARAMETER)
    cam["patrols"] = [p for p in cam["patrols"] if p["id"] not in ids]
    await _push_list(cam, "patrol")
    return ctx.ok()


async def _ctl(request):
    try:
        body = json.loads(await request.text())
    except ValueError:
        body = None
    if not isinstance(body, dict) or body.get("deleteMode", "normal") not in ("normal", "stall", "noprogress"):
        return web.json_response({"success": False}, status=400)
    if "deleteMode" in body:
        _settings(request.app["vsim"].state)["delete_mode"] = body["deleteMode"]
    return web.json_response({"success": True})


async def _ctl_state(request):
    state = request.app["vsim"].state
    data = dict(_runtime(state))
    data["settings"] = {k: {m: v for m, v in _settings_of(state, int(k)).items() if m != "id"}
                        for k in state["ptz"]["cameras"]}
    return web.json_response({"success": True, "data": data})


def routes(app):
    vsim.add_control_route(app, "GET", "ptz", _ctl_state)
    vsim.add_control_route(app, "POST", "ptz", _ctl)
