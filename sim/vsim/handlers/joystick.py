"""Server side of the joystick settings: "BORV.Vantory.JoystickSetting" v1 "Get" and "Save",
and the task-queue event that tells clients the settings changed.

Fixture: data/joystick.json "settings", one element per model title ("modelName", "options"
as the client's options text, "speedControl"): both supported models and a third model the
client must leave alone.

Calls (session needed):
    "Get"   "joystickModelList" (titles joined by ","): {"joystick": [...]}, every stored
            element, also those of models not listed (as a server that keeps more models does)
    "Save"  "model", "options" (a string), "speedControl" (an int): replaces or adds the
            model's element; another type of either is error 101; answers {}
    "Export" "name" (ending ".joystick"), "share", "optList" ("<model title>:<options>"),
            "speedControl" (an int), "conflictChk" (a bool): writes the file into the share's
            list, or answers {"conflict": 1} and writes nothing when asked to check and the
            name is in use; else {"conflict": 0}
    "ArchiveEnum" "shareName", "modelName": {"archivelist": [{"display", "value"}]}, the files
            of that model in that share (none for a share without files)
    "Import" v2 "shareName", "archiveName", "modelName": {"data": {"optList", "speedControl"}}
            of the file; an unknown file is error 117. The fixture's "files" hold a map with
            fewer pairs than the model has buttons and one with an empty "optList".
A failing call is scripted through /__sim/script like any other.

Test control (test mode only):
    POST /__sim/joystick {"no_speed_control": bool, "settings": [...]}
                    "no_speed_control": "Get" leaves "speedControl" out of the first element;
                    "settings" replaces the stored elements
    POST /__sim/joystick/event
                    queues the joystick-setting event task (type 6) and pushes it to every
                    open push socket
    GET  /__sim/joystick   {"settings": [...], "saves": [params of each accepted "Save"],
                            "files": {share: [{"name", "model", "optList", "speedControl"}]}}
"""

import copy
import json

from aiohttp import web

import vsim
from vsim import errors
from vsim.handlers import push_channel, task_queue

KEY = "joystick"
API = "BORV.Vantory.JoystickSetting"
EVENT_TYPE = 6
NO_SUCH_FILE = 117


def _data(state) -> dict:
    data = state[KEY]
    data.setdefault("saves", [])
    data.setdefault("no_speed_control", False)
    data.setdefault("files", {})
    return data


def _is_text(*values) -> bool:
    return all(isinstance(v, str) for v in values)


@vsim.api(API, "Get")
async def get_setting(ctx):
    if ctx.user is None:
        return ctx.fail(errors.SESSION_EXPIRED)
    data = _data(ctx.state)
    listed = ctx.param("joystickModelList")
    if not isinstance(listed, str):
        return ctx.fail(errors.INVALID_PARAMETER)
    elements = copy.deepcopy(data["settings"])
    if data["no_speed_control"] and elements:
        elements[0].pop("speedControl", None)
    return ctx.ok({"joystick": elements})


@vsim.api(API, "Save")
async def save_setting(ctx):
    if ctx.user is None:
        return ctx.fail(errors.SESSION_EXPIRED)
    model = ctx.param("model")
    options = ctx.param("options")
    speed = ctx.param("speedControl")
    if (not isinstance(model, str) or not isinstance(options, str) or isinstance(speed, bool)
            or not isinstance(speed, int)):
        return ctx.fail(errors.INVALID_PARAMETER)
    data = _data(ctx.state)
    data["saves"].append({"model": model, "options": options, "speedControl": speed})
    element = {"modelName": model, "options": options, "speedControl": speed}
    for index, stored in enumerate(data["settings"]):
        if stored.get("modelName") == model:
            data["settings"][index] = element
            break
    else:
        data["settings"].append(element)
    return ctx.ok({})


@vsim.api(API, "Export")
async def export_setting(ctx):
    if ctx.user is None:
        return ctx.fail(errors.SESSION_EXPIRED)
    name, share, opt_list = ctx.param("name"), ctx.param("share"), ctx.param("optList")
    speed, check = ctx.param("speedControl"), ctx.param("conflictChk")
    if (not _is_text(name, share, opt_list) or not name.endswith(".joystick") or isinstance(speed, bool)
            or not isinstance(speed, int) or not isinstance(check, bool)):
        return ctx.fail(errors.INVALID_PARAMETER)
    files = _data(ctx.state)["files"].setdefault(share, [])
    existing = next((f for f in files if f["name"] == name), None)
    if existing is not None and check:
        return ctx.ok({"conflict": 1})
    record = {"name": name, "model": opt_list.split(":", 1)[0], "optList": opt_list, "speedControl": speed}
    if existing is not None:
        files[files.index(existing)] = record
    else:
        files.append(record)
    return ctx.ok({"conflict": 0})


@vsim.api(API, "ArchiveEnum")
async def archive_enum(ctx):
    if ctx.user is None:
        return ctx.fail(errors.SESSION_EXPIRED)
    share, model = ctx.param("shareName"), ctx.param("modelName")
    if not _is_text(share, model):
        return ctx.fail(errors.INVALID_PARAMETER)
    files = _data(ctx.state)["files"].get(share, [])
    listed = [{"display": f["name"].rsplit(".", 1)[0], "value": f["name"]} for f in files if f["model"] == model]
    return ctx.ok({"archivelist": listed})


@vsim.api(API, "Import")
async def import_setting(ctx):
    if ctx.user is None:
        return ctx.fail(errors.SESSION_EXPIRED)
    share, archive, model = ctx.param("shareName"), ctx.param("archiveName"), ctx.param("modelName")
    if not _is_text(share, archive, model):
        return ctx.fail(errors.INVALID_PARAMETER)
    for record in _data(ctx.state)["files"].get(share, []):
        if record["name"] == archive and record["model"] == model:
            return ctx.ok({"data": {"optList": record["optList"], "speedControl": record["speedControl"]}})
    return ctx.fail(NO_SUCH_FILE)


async def _ctl_set(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    data = _data(request.app["vsim"].state)
    if "no_speed_control" in body:
        data["no_speed_control"] = bool(body["no_speed_control"])
    if isinstance(body.get("settings"), list):
        data["settings"] = body["settings"]
    return web.json_response({"success": True, "data": data})


async def _ctl_event(request):
    message = task_queue.event_message(request.app["vsim"].state, EVENT_TYPE)
    await push_channel.broadcast(message)
    return web.json_response({"success": True, "data": {"message": message}})


async def _ctl_state(request):
    return web.json_response({"success": True, "data": _data(request.app["vsim"].state)})


def routes(app):
    vsim.add_control_route(app, "POST", "joystick", _ctl_set)
    vsim.add_control_route(app, "POST", "joystick/event", _ctl_event)
    vsim.add_control_route(app, "GET", "joystick", _ctl_state)
