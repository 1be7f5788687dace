"""The layouts of an archiving task: "BORV.Vantory.Layout" "List" v2 and "LayoutLoad" v2 with an
"archId" above 0 (handlers/sources.py hands these calls over; without "archId" they keep their
own answers).

"List" takes "appType" 1 and "archId" and answers {"layout": the task's timeline layouts}; an
unknown task has none. "LayoutLoad" takes "appType" 1, "idList" (text: layout ids joined by ","),
"archId" and "getLastRecTm" true, and answers {"layout": [{"id", "lastRecTm", "cameraList":
[detailed camera records]}]} for the listed layouts of the task; "idList" that is no text of
decimal ids, or an empty text, lists nothing. A layout's "lastRecTm" is two days before now
unless a test set it.

Fixture (built in): task 81 has one four-cell layout 901 "Archive entrances": cameras 12 and 5
of the archive (their detail brings "name" and "videoType"), and a mounted camera (mount 4) that
detail never replaces.

Test control (test mode only):
    POST /__sim/archlayouts {"archId": n, "layouts": [...]}   the layouts of task n
    POST /__sim/archlayouts {"lastRecTm": {"<layout id>": t}}  the latest recording of a layout
    POST /__sim/archlayouts {"list_fail": b, "load_fail": b}   "List" / "LayoutLoad" fail (117)
    GET  /__sim/archlayouts  {"list_requests": [...], "load_requests": [...]}
"""

import copy
import re
import time

from aiohttp import web

import vsim

KEY = "archive_layouts_runtime"


def _default_layouts():
    def cam(location, cam_id, name, mount=0):
        return {"itemType": 0, "location": location, "idOnHost": cam_id, "id": cam_id, "crvId": 0,
                "regionId": 0, "archId": 81, "mountId": mount, "name": name, "itemName": name}
    return {"81": [{"id": 901, "name": "Archive entrances", "type": 4, "appType": 1, "isDefault": True,
                    "camGrpId": -1, "archId": 81, "customPosList": [],
                    "Channels": [cam(0, 12, "Lobby"), cam(1, 5, "Gate"), cam(2, 3, "Dock", mount=4)]}]}


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        rt = {"layouts": _default_layouts(), "last": {}, "list_fail": False, "load_fail": False,
              "list_requests": [], "load_requests": []}
        state[KEY] = rt
    return rt


def is_archive_call(ctx) -> bool:
    arch = ctx.param("archId")
    return isinstance(arch, int) and not isinstance(arch, bool) and arch > 0


async def layout_list(ctx):
    rt = _runtime(ctx.state)
    rt["list_requests"].append(copy.deepcopy(ctx.params))
    if ctx.param("appType") != 1:
        return ctx.fail(120)
    if rt["list_fail"]:
        return ctx.fail(117)
    return ctx.ok({"layout": copy.deepcopy(rt["layouts"].get(str(ctx.param("archId")), []))})


async def layout_load(ctx):
    rt = _runtime(ctx.state)
    rt["load_requests"].append(copy.deepcopy(ctx.params))
    if rt["load_fail"]:
        return ctx.fail(117)
    text = ctx.param("idList")
    if not isinstance(text, str) or (text and not re.fullmatch(r"-?\d+(,-?\d+)*", text)):
        return ctx.ok({"layout": []})
    ids = [int(t) for t in text.split(",")] if text else []
    layouts = {l["id"]: l for l in rt["layouts"].get(str(ctx.param("archId")), [])}
    out = []
    for lid in ids:
        layout = layouts.get(lid)
        if layout is None:
            continue
        cameras = [{"id": ch["id"], "regionId": ch.get("regionId", 0), "archId": ch.get("archId", 0),
                    "crvId": ch.get("crvId", 0), "name": ch.get("name", "") + " (arch)", "videoType": 3,
                    "mountId": ch.get("mountId", 0)}
                   for ch in layout.get("Channels", []) if ch.get("itemType") == 0]
        entry = {"id": lid, "cameraList": cameras}
        if ctx.param("getLastRecTm") is True:
            entry["lastRecTm"] = rt["last"].get(str(lid), int(time.time()) - 2 * 86400)
        out.append(entry)
    return ctx.ok({"layout": out})


async def _ctl(request):
    rt = _runtime(request.app["vsim"].state)
    if request.method == "GET":
        return web.json_response({"list_requests": rt["list_requests"], "load_requests": rt["load_requests"]})
    body = await request.json()
    if isinstance(body.get("archId"), int) and isinstance(body.get("layouts"), list):
        rt["layouts"][str(body["archId"])] = copy.deepcopy(body["layouts"])
    if isinstance(body.get("lastRecTm"), dict):
        rt["last"].update(body["lastRecTm"])
    for key in ("list_fail", "load_fail"):
        if isinstance(body.get(key), bool):
            rt[key] = body[key]
    return web.json_response({"success": True})


def routes(app):
    vsim.add_control_route(app, "POST", "archlayouts", _ctl)
    vsim.add_control_route(app, "GET", "archlayouts", _ctl)
