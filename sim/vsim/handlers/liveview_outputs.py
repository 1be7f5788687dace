"""Server side of the live view's alert calls: "BORV.Vantory.Alert.Setting" "GetAdvSetting" and
"SetAdvSetting" v1 (the advanced alert setting, of the host and of each recording server
through the host's redirect) and "BORV.Vantory.Alert" "Trigger" v1 (the
client-side analytics triggers of the cells, on the host or on a recording server through the
host's redirect), with the layout set of the live view's outputs and analytics.

Fixture: data/liveview_outputs.json. "adv_setting" holds the ten members GetAdvSetting answers
on the host; a recording server starts from the same members with its "adv_servers" entry laid
over them;
"setup" material: "camosd" (camera 1 gets audio output, two digital outputs at port indexes 1
and 3 and a digital input at 0), "iomodules" (I/O module 23 with an input at 0 and an output at
2, the input paired with camera 1), "iva" (task 73, enabled but outside its schedule, raising
alerts; task 71 of sources.json is inside its schedule), "maps" (e-map 14 "Gate" with I/O module
23, its input and its output), "layouts" (31 "Outputs": camera 1, I/O module 23, camera 2 and
camera 1 again; 32 "Analytics": tasks 71, 73 and 71 again, and camera 1; 33 "Gate map": the
e-map 14) and "ports" (the output states digital_output.py serves). "host_model" is the host's
model after the setup: analytics tasks and layouts of them are found on the deep-learning
analytics servers only (the client loads the tasks for such a host alone), so the host becomes
one.

GetAdvSetting answers the stored members as they are (a member set to null is left out, so
the client reads its default). SetAdvSetting takes all ten members, each of its type and range
("beepDuration" 0, 1, 5, 10, 15, 20, 30 or 60; "frameType" 0 to 2; "maxPopout" 0 to 10; the day
counts 1 to 1825; "recRotSize" 1 to 500), else error 101; a stored setting pushes nothing. Trigger takes "trigCamIdList" (text "5,7"), else error 101, and
records {"crvId", "trigCamIdList", "time"}; it answers nothing of interest.

Test control (test mode only):
    POST /__sim/liveview_outputs/setup {}   adds the fixture's cameras' capabilities, I/O
                                             module, task and layouts to the sources and
                                             makes the host an analytics server model
                                             (call before the sign-in loads the stores)
    POST /__sim/liveview_outputs/adv {...}   replaces members of the host's advanced setting
                                             (any value, also of another type; null removes;
                                             "crvId" names a recording server instead)
    POST /__sim/liveview_outputs/adv_fail {"crvId": 0, "times": 1, "code": 117}
                                             the next SetAdvSetting calls on that server fail
    GET  /__sim/liveview_outputs/adv_saves   {"saves": [{"crvId", "params"}...] in order}
    GET  /__sim/liveview_outputs/triggers    {"triggers": the recorded Trigger calls, in order}
"""

import copy
import json
import time

from aiohttp import web

import vsim
from vsim import errors
from vsim.failures import ControlError, Failures
from vsim.handlers import sources
from vsim.handlers import webapi_path

KEY = "liveview_outputs_rt"


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        fixture = state["liveview_outputs"]
        rt = {"adv": copy.deepcopy(fixture["adv_setting"]), "servers": {}, "fails": Failures(), "saves": [],
              "triggers": []}
        state[KEY] = rt
    return rt


ADV_API = "BORV.Vantory.Alert.Setting"
ADV_BOOLS = ("enableEmapTraversing", "enableBeep", "enableIconFlash", "blRecRotBySize")
ADV_RANGES = {"beepDuration": (0, 1, 5, 10, 15, 20, 30, 60), "frameType": range(0, 3), "maxPopout": range(0, 11),
              "logRotDay": range(1, 1826), "recRotDay": range(1, 1826), "recRotSize": range(1, 501)}


def _adv(state, crv_id) -> dict:
    """The advanced setting of a server (0 the host)."""
    rt = _runtime(state)
    if crv_id == 0:
        return rt["adv"]
    adv = rt["servers"].get(crv_id)
    if adv is None:
        adv = copy.deepcopy(state["liveview_outputs"]["adv_setting"])
        adv.update(copy.deepcopy(state["liveview_outputs"].get("adv_servers", {}).get(str(crv_id), {})))
        rt["servers"][crv_id] = adv
    return adv


def _get_adv(state, crv_id):
    adv = _adv(state, crv_id)
    return {"success": True, "data": {k: v for k, v in adv.items() if v is not None}}


def _set_adv(state, crv_id, params):
    rt = _runtime(state)
    failed = rt["fails"].reply(str(crv_id))
    if failed:
        return failed
    for key in ADV_BOOLS:
        if not isinstance(params.get(key), bool):
            return {"success": False, "error": {"code": errors.INVALID_PARAMETER}}
    for key, allowed in ADV_RANGES.items():
        value = params.get(key)
        if not isinstance(value, int) or isinstance(value, bool) or value not in allowed:
            return {"success": False, "error": {"code": errors.INVALID_PARAMETER}}
    adv = _adv(state, crv_id)
    for key in ADV_BOOLS + tuple(ADV_RANGES):
        adv[key] = params[key]
    rt["saves"].append({"crvId": crv_id, "params": {k: params[k] for k in ADV_BOOLS + tuple(ADV_RANGES)}})
    return {"success": True}


@vsim.api(ADV_API, "GetAdvSetting")
async def get_adv_setting(ctx):
    return _get_adv(ctx.state, 0)


@vsim.api(ADV_API, "SetAdvSetting")
async def set_adv_setting(ctx):
    return _set_adv(ctx.state, 0, ctx.params)


def redirected_adv(state, crv_id, call):
    """The advanced setting of a recording server, reached through the host's redirect."""
    if call.get("api") != ADV_API:
        return None
    if call.get("method") == "GetAdvSetting":
        return _get_adv(state, crv_id)
    if call.get("method") == "SetAdvSetting":
        return _set_adv(state, crv_id, call)
    return None


webapi_path.REC_SERVER_CALLS.append(redirected_adv)


def _trigger(state, crv_id, params):
    ids = params.get("trigCamIdList")
    if not isinstance(ids, str):
        return {"success": False, "error": {"code": errors.INVALID_PARAMETER}}
    _runtime(state)["triggers"].append({"crvId": crv_id, "trigCamIdList": ids, "time": time.time()})
    return {"success": True, "data": {}}


@vsim.api("BORV.Vantory.Alert", "Trigger")
async def trigger(ctx):
    return _trigger(ctx.state, 0, ctx.params)


def redirected(state, crv_id, call):
    """Trigger on a recording server, reached through the host's redirect."""
    if call.get("api") != "BORV.Vantory.Alert" or call.get("method") != "Trigger":
        return None
    return _trigger(state, crv_id, call)


webapi_path.REC_SERVER_CALLS.append(redirected)


def setup(state):
    fixture = state["liveview_outputs"]
    data = state["sources"]
    osd = data.setdefault("camosd", {})
    for cam, fields in fixture["camosd"].items():
        osd.setdefault(cam, {}).update(copy.deepcopy(fields))
    modules = data["iomodules"]["modules"]
    for module in fixture["iomodules"]:
        if not any(m["id"] == module["id"] for m in modules):
            modules.append(copy.deepcopy(module))
    data["iomodules"]["total"] = len(modules)
    tasks = data["iva"]["task"]
    for task in fixture["iva"]:
        if not any(t["id"] == task["id"] for t in tasks):
            tasks.append(copy.deepcopy(task))
    maps = state["emap_load"]["maps"]
    for emap in fixture["maps"]:
        if not any(m.get("id") == emap["id"] for m in maps):
            maps.append(copy.deepcopy(emap))
    layouts = data["layouts"]
    for layout in fixture["layouts"]:
        if not any(l.get("id") == layout["id"] for l in layouts):
            layouts.append(copy.deepcopy(layout))
    state["stores"]["session"]["CRV_MODEL_NAME"] = fixture["host_model"]
    # The camera list is made again with the new capabilities.
    sources._runtime(state)["cameras"] = None  # pylint: disable=protected-access


async def _read_json(request):
    try:
        return json.loads(await request.read())
    except ValueError:
        return None


async def _ctl_setup(request):
    setup(request.app["vsim"].state)
    return web.json_response({"success": True})


async def _ctl_adv(request):
    body = await _read_json(request)
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    crv_id = body.pop("crvId", 0)
    if not isinstance(crv_id, int):
        return web.json_response({"success": False}, status=400)
    adv = _adv(request.app["vsim"].state, crv_id)
    adv.update(body)
    return web.json_response({"success": True, "data": adv})


async def _ctl_adv_fail(request):
    body = await _read_json(request)
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    try:
        # By server id (as text): "times" is the count.
        _runtime(request.app["vsim"].state)["fails"].arm_named(
            {"fail": str(int(body.get("crvId", 0))), "code": body.get("code"), "count": body.get("times")})
    except (ControlError, TypeError, ValueError):
        return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True})


async def _ctl_adv_saves(request):
    return web.json_response({"success": True, "data": {"saves": _runtime(request.app["vsim"].state)["saves"]}})


async def _ctl_triggers(request):
    return web.json_response({"success": True,
                              "data": {"triggers": _runtime(request.app["vsim"].state)["triggers"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "liveview_outputs/setup", _ctl_setup)
    vsim.add_control_route(app, "POST", "liveview_outputs/adv", _ctl_adv)
    vsim.add_control_route(app, "GET", "liveview_outputs/triggers", _ctl_triggers)
    vsim.add_control_route(app, "POST", "liveview_outputs/adv_fail", _ctl_adv_fail)
    vsim.add_control_route(app, "GET", "liveview_outputs/adv_saves", _ctl_adv_saves)
