"""Server side of manual recording started from outside the schedule: "BORV.Vantory.ExternalRecording".

Fixture: none of its own; the cameras are those of sources.py (their "recStatus", 6 while a
camera records manually, is what the client reads at sign-in to ask whether to keep the
recordings).

Calls (session needed):
    "Record" v1 {"cameraId": n, "action": "start" | "stop", "delayTime": ms}
                    one camera, from a player: "start" starts manual recording, "stop" ends it
                    now or, with "delayTime" (a positive number of ms), that much later (kept
                    in the requests as "delayTime"; the recording stays on meanwhile); error
                    101 for another action, a missing id or a "delayTime" that is not a positive
                    number, 117 for an unknown camera
    "Record" v3 {"action": "start" | "stop", "cameraIds": "1,2,3"}
                    starts or stops manual recording on the listed host cameras: their
                    "recStatus" becomes 6 or 0 in the camera list; error 101 for another
                    action or an id list that is not decimal numbers joined by ","; error 117
                    for an id that names no camera. A failure is scripted through
                    /__sim/script like any other answer.

Test control (test mode only):
    POST /__sim/external_recording/manual {"cameraIds": [1, 2]}
                    marks the cameras as recording manually (recStatus 6), as a server does
                    whose cameras were put into manual recording before the sign-in
    GET /__sim/external_recording   {"requests": [{"action", "cameraIds"}...], "manual": [ids]}
"""

import json
import re

from aiohttp import web

import vsim
from vsim.handlers import sources

KEY = "external_recording_runtime"
MANUAL = 6
_IDS = re.compile(r"^[0-9]+(,[0-9]+)*$")


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        rt = {"requests": []}
        state[KEY] = rt
    return rt


def _set_manual(state, ids, on) -> bool:
    cameras = {c["id"]: c for c in sources.all_cameras(state) if c.get("ownerCrvId", 0) == 0}
    if any(i not in cameras for i in ids):
        return False
    for i in ids:
        cameras[i]["recStatus"] = MANUAL if on else 0
    return True


def _parse_ids(value):
    # The wire decodes "5" as the number 5; a list of several ids stays text.
    if isinstance(value, int) and not isinstance(value, bool):
        value = str(value)
    if not isinstance(value, str) or not _IDS.match(value):
        return None
    return [int(v) for v in value.split(",")]


def _record_one(ctx):
    action = ctx.param("action")
    cam_id = ctx.param("cameraId")
    delay = ctx.param("delayTime")
    if action not in ("start", "stop") or not isinstance(cam_id, int) or isinstance(cam_id, bool):
        return ctx.fail(101)
    if delay is not None and (action != "stop" or not isinstance(delay, int) or isinstance(delay, bool)
                              or delay <= 0):
        return ctx.fail(101)
    entry = {"action": action, "cameraIds": str(cam_id)}
    if delay is not None:
        entry["delayTime"] = delay
    _runtime(ctx.state)["requests"].append(entry)
    # A delayed stop leaves the recording on; the server ends it later.
    if not _set_manual(ctx.state, [cam_id], action == "start" or delay is not None):
        return ctx.fail(117)
    return ctx.ok()


@vsim.api("BORV.Vantory.ExternalRecording", "Record")
async def record(ctx):
    if ctx.version == 1:
        return _record_one(ctx)
    action = ctx.param("action")
    raw = ctx.param("cameraIds")
    ids = _parse_ids(raw)
    if action not in ("start", "stop") or ids is None:
        return ctx.fail(101)
    _runtime(ctx.state)["requests"].append({"action": action, "cameraIds": raw if isinstance(raw, str) else str(raw)})
    if not _set_manual(ctx.state, ids, action == "start"):
        return ctx.fail(117)
    return ctx.ok()


async def _read_json(request):
    try:
        return json.loads(await request.read())
    except ValueError:
        return None


async def _ctl_manual(request):
    body = await _read_json(request)
    state = request.app["vsim"].state
    ids = body.get("cameraIds") if isinstance(body, dict) else None
    if not isinstance(ids, list) or not all(isinstance(i, int) and not isinstance(i, bool) for i in ids):
        return web.json_response({"success": False}, status=400)
    if not _set_manual(state, ids, True):
        return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True, "data": {}})


async def _ctl_state(request):
    state = request.app["vsim"].state
    manual = [c["id"] for c in sources.all_cameras(state) if c.get("recStatus") == MANUAL]
    return web.json_response({"success": True,
                              "data": {"requests": _runtime(state)["requests"], "manual": manual}})


def routes(app):
    vsim.add_control_route(app, "POST", "external_recording/manual", _ctl_manual)
    vsim.add_control_route(app, "GET", "external_recording", _ctl_state)
