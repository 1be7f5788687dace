"""Server side of manual recording started from outside the schedule: "BORV.Vantory.ExternalRecording".

Fixture: none of its own. The host's cameras are those of sources.py and those only the camera
list app holds (camera_list.py: Hall Stream and the other cameras 16 to 19); a camera records by
hand as a server shows it: its "recStatus" is 6 in the source list (what the client reads at
sign-in to ask whether to keep the recordings) and in the camera list, pushed to the client as
"camUpdate" (one record for both lists: the source list's over the camera list's), and the
status stream (camera_status.py) reports it with connection status 3 (manual recording). A
stop gives the camera back the "recStatus" it had before the start.

Calls (session needed):
    "Record" v1 {"cameraId": n, "action": "start" | "stop", "delayTime": ms}
                    one camera, from a player: "start" starts manual recording, "stop" ends it
                    now or, with "delayTime" (a positive number of ms), that much later (kept
                    in the requests as "delayTime"; the recording stays on meanwhile); error
                    101 for another action, a missing id or a "delayTime" that is not a positive
                    number, 117 for an unknown camera
    "Record" v3 {"action": "start" | "stop", "cameraIds": "1,2,3"}
                    starts or stops manual recording on the listed host cameras; error 101 for
                    another action or an id list that is not decimal numbers joined by ",";
                    error 117 for an id that names no camera. A failure is scripted through
                    /__sim/script like any other answer.

Test control (test mode only):
    POST /__sim/external_recording/manual {"cameraIds": [1, 2]}
                    marks the cameras as recording manually, as a server does whose cameras
                    were put into manual recording before the sign-in
    GET /__sim/external_recording   {"requests": [{"action", "cameraIds"}...], "manual": [ids]}
"""

import json
import re

from aiohttp import web

import vsim
from vsim.handlers import camera_list, push_channel, sources

KEY = "external_recording_runtime"
MANUAL = 6
_IDS = re.compile(r"^[0-9]+(,[0-9]+)*$")


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        # "before": the "recStatus" of each record of a camera recording by hand, as it was
        # before the start.
        rt = {"requests": [], "manual": set(), "before": {}}
        state[KEY] = rt
    return rt


def _records(state, cam_id):
    """The host camera's records, (source list, camera list), each None where that list has none."""
    source = next((c for c in sources.all_cameras(state) if c["id"] == cam_id and c.get("ownerCrvId", 0) == 0),
                  None)
    return source, camera_list.host_camera(state, cam_id)


def is_manual(state, cam_id: int) -> bool:
    """Whether the host camera cam_id records by hand now."""
    rt = state.get(KEY)
    return rt is not None and cam_id in rt["manual"]


async def _set_manual(state, ids, on) -> bool:
    records = {i: _records(state, i) for i in ids}
    if any(source is None and listed is None for source, listed in records.values()):
        return False
    rt = _runtime(state)
    for i, (source, listed) in records.items():
        if on == (i in rt["manual"]):
            continue
        if on:
            rt["manual"].add(i)
            rt["before"][i] = (source.get("recStatus", 0) if source else 0,
                               listed.get("recStatus", 0) if listed else 0)
        else:
            rt["manual"].discard(i)
        before = rt["before"].get(i, (0, 0))
        if not on:
            del rt["before"][i]
        if source is not None:
            source["recStatus"] = MANUAL if on else before[0]
        if listed is not None:
            await camera_list.update_camera(state, {"id": i, "recStatus": MANUAL if on else before[1]},
                                            dict(source) if source is not None else None)
        else:
            await push_channel.broadcast({"camUpdate": {"camRecord": {"updData": {"data": {"cameras": [
                dict(source)]}}}}})
    return True


def _parse_ids(value):
    # The wire decodes "5" as the number 5; a list of several ids stays text.
    if isinstance(value, int) and not isinstance(value, bool):
        value = str(value)
    if not isinstance(value, str) or not _IDS.match(value):
        return None
    return [int(v) for v in value.split(",")]


async def _record_one(ctx):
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
    if not await _set_manual(ctx.state, [cam_id], action == "start" or delay is not None):
        return ctx.fail(117)
    return ctx.ok()


@vsim.api("BORV.Vantory.ExternalRecording", "Record")
async def record(ctx):
    if ctx.version == 1:
        return await _record_one(ctx)
    action = ctx.param("action")
    raw = ctx.param("cameraIds")
    ids = _parse_ids(raw)
    if action not in ("start", "stop") or ids is None:
        return ctx.fail(101)
    _runtime(ctx.state)["requests"].append({"action": action, "cameraIds": raw if isinstance(raw, str) else str(raw)})
    if not await _set_manual(ctx.state, ids, action == "start"):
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
    if not await _set_manual(state, ids, True):
        return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True, "data": {}})


async def _ctl_state(request):
    state = request.app["vsim"].state
    manual = sorted(_runtime(state)["manual"])
    return web.json_response({"success": True,
                              "data": {"requests": _runtime(state)["requests"], "manual": manual}})


def routes(app):
    vsim.add_control_route(app, "POST", "external_recording/manual", _ctl_manual)
    vsim.add_control_route(app, "GET", "external_recording", _ctl_state)
