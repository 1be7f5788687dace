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
A failing "Save" is scripted through /__sim/script like any other.

Test control (test mode only):
    POST /__sim/joystick {"no_speed_control": bool, "settings": [...]}
                    "no_speed_control": "Get" leaves "speedControl" out of the first element;
                    "settings" replaces the stored elements
    POST /__sim/joystick/event
                    queues the joystick-setting event task (type 6) and pushes it to every
                    open push socket
    GET  /__sim/joystick   {"settings": [...], "saves": [params of each accepted "Save"]}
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


def _data(state) -> dict:
    data = state[KEY]
    data.setdefault("saves", [])
    data.setdefault("no_speed_control", False)
    return data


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
