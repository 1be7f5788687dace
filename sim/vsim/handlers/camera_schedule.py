"""Saving a camera's recording schedule, and the recording servers' add-on list.

"BORV.Vantory.Camera" "Save" v9 on the host (a call that carries one of these members; the
stream address's own call is stream_path.py's): "id" (a camera of the detail fixture,
camera_detail.py) with any of "recordSchedule" (336 digits 0 to 4: the week from Sunday, 48
half-hours a day from 00:00) and the masks "custom1Detect", "custom2Detect", "custom1DIDetect" and
"custom2DIDetect" (integers). They are stored in the camera's record: the schedule as the text
"recordSchedule" and as the "camSchedule" rows (7 rows of 48, Sunday first), the masks in
"detailInfo", so the next "GetInfo" shows them. A member of the wrong form fails with 120 and
changes nothing; an unknown camera fails with 117. Every call's parameters are kept ("saves").

The recording servers' add-on list ("BORV.Vantory.AppCenter" "List") is app_center.py's; the
control below switches its time-lapse add-on as app_center.py's own does.

Fixture: camera 27 of data/seed_cameras.json "detail" ("Loading dock", an AXIS Q1615 of recording server 3,
id 7 there) has a camera-side motion detection application (index 0), an event application
(index 3) and one without the event flag (index 5), two numbered inputs ("DINum", "multiDI"), PIR,
a "recordSchedule" with "camSchedule" (Sunday motion, Tuesday customized 1, Friday customized 2)
and its four masks.

Test control (test mode only):
    POST /__sim/camschedule {"timeLapse": "enabled" | "disabled" | "absent" | "fail"}
                    the recording servers' time-lapse add-on in later "List" replies: running,
                    stopped, not listed, or the call failing (117)
    GET  /__sim/camschedule/state
                    {"saves": [params of each Save], "lists": [crvId of each recording server's List]}
"""

import copy

from aiohttp import web

import vsim
from vsim.handlers import app_center, camera_detail, stream_path

RUNTIME = "camera_schedule_runtime"
_MASKS = ("custom1Detect", "custom2Detect", "custom1DIDetect", "custom2DIDetect")
_DAYS = 7
_SLOTS = 48


def _runtime(state) -> dict:
    rt = state.get(RUNTIME)
    if rt is None:
        rt = {"saves": []}
        state[RUNTIME] = rt
    return rt


def schedule_rows(text):
    """The 7 day rows of a 336-digit schedule text, or None when it is no such text."""
    if not isinstance(text, str) or len(text) != _DAYS * _SLOTS or any(c not in "01234" for c in text):
        return None
    return [[int(c) for c in text[d * _SLOTS:(d + 1) * _SLOTS]] for d in range(_DAYS)]


def camera_save(ctx):
    if not any(ctx.param(key) is not None for key in ("recordSchedule",) + _MASKS):
        return None
    rt = _runtime(ctx.state)
    rt["saves"].append({k: v for k, v in ctx.params.items() if k not in ("api", "method")})
    cam_id = ctx.param("id")
    if isinstance(cam_id, str) and cam_id.isdigit():
        cam_id = int(cam_id)
    cameras = ctx.state[camera_detail.KEY]["cameras"]
    if not isinstance(cam_id, int) or isinstance(cam_id, bool) or str(cam_id) not in cameras:
        return ctx.fail(117)
    record = copy.deepcopy(cameras[str(cam_id)])
    detail = record.setdefault("detailInfo", {})
    text = ctx.param("recordSchedule")
    if text is not None:
        rows = schedule_rows(text)
        if rows is None:
            return ctx.fail(120)
        detail["recordSchedule"] = text
        detail["camSchedule"] = rows
    for key in _MASKS:
        value = ctx.param(key)
        if value is None:
            continue
        if isinstance(value, str) and value.lstrip("-").isdigit():
            value = int(value)
        if not isinstance(value, int) or isinstance(value, bool) or not -2**31 <= value < 2**31:
            return ctx.fail(120)
        detail[key] = value
    cameras[str(cam_id)] = record
    return ctx.ok({"id": cam_id})


stream_path.CAMERA_SAVES.append(camera_save)


async def _ctl(request):
    try:
        body = await request.json()
    except ValueError:
        body = None
    if not isinstance(body, dict) or not app_center.set_time_lapse(request.app["vsim"].state, body.get("timeLapse")):
        return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True})


async def _ctl_state(request):
    state = request.app["vsim"].state
    lists = [entry["crvId"] for entry in app_center.runtime(state)["lists"] if entry["crvId"] != 0]
    return web.json_response({"success": True, "data": {"saves": _runtime(state)["saves"], "lists": lists}})


def routes(app):
    vsim.add_control_route(app, "POST", "camschedule", _ctl)
    vsim.add_control_route(app, "GET", "camschedule/state", _ctl_state)
