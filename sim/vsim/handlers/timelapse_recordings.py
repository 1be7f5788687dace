"""The recordings the time-lapse tasks made: "BORV.Vantory.TimeLapse.Recording" v1 "List",
"CountByCategory", "Lock", "Unlock", "LockFilter", "UnlockFilter", "Delete", "DeleteFilter" and
"DeleteAll" on the host and, through the redirect, on recording server 3. ("EventFlushHeader"
is handlers/recording_player.py's.)

Fixture data/timelapse_recordings.json: per server the recordings ("id", "taskId", "cameraId",
"camera_name", "startTime", "length" in seconds, "rangeMinute", optional "archived",
"recording", "closing"). Each record carries every member the list reads; the host's List gives
each the thumbnail of its camera's picture (camera_media.thumbnail), a recording server's through
the redirect alike (its camera by its id on that server). Playing or downloading one ("recEvtType" 3) cuts its camera's picture
over its span (handlers/camera_media.py), a real file ffprobe opens.

Filters of List, CountByCategory and the filter commands: "lapseId" (-1 all), "locked" (0 any,
1 unlocked, 2 locked), "fromTime"/"toTime" (start inside, 0 open). List pages with "start" and
"limit" (0 all) and answers {"events": [...], "total": n}, newest first; CountByCategory
answers {"timelapse_rec_task": {"-1": n, "<taskId>-<task name>": n}, "total": n}.
Commands: "idList" the recording ids joined by ",". Deleting skips locked recordings;
"DeleteAll" deletes every unlocked recording of the server whatever the other keys say. Every
command answers {} and, on the host, pushes {"timeLapseRecordingUpdate": {"event": [[record],
...]}} with the changed records (deleted ones with "markAsDel").

Test control (test mode only):
    POST /__sim/tlrec/refuse {"refuse": code}  the commands fail with that code until null
    POST /__sim/tlrec/push   {"change": {"id", members}} changes one and pushes it;
         {"new": {members}} adds one (id after the highest) and pushes it; {"delete": id}
         removes one and pushes it with "markAsDel"; {"refresh": true} pushes a "refresh"
         element; {"taskqueue": true} queues the event task of type 3 (recording servers).
         Answers the message sent.
    GET  /__sim/tlrec/state  {"servers": the recordings without thumbnails, "commands": the
         command calls seen}
"""

import copy
import json

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures
from vsim.handlers import camera_media, push_channel, webapi_path

API = "BORV.Vantory.TimeLapse.Recording"
RT_KEY = "timelapse_recordings_runtime"
REFUSED = "tl_rec_refuse"
COMMANDS = ("Lock", "Unlock", "LockFilter", "UnlockFilter", "Delete", "DeleteFilter", "DeleteAll")


def _int(value):
    if isinstance(value, bool):
        return None
    if isinstance(value, int):
        return value
    if isinstance(value, str) and value.strip().lstrip("-").isdigit() and len(value) < 12:
        return int(value)
    return None


def _record(fixture: dict, crv: int, thumb: str) -> dict:
    start = fixture["startTime"]
    stop = start + fixture.get("length", 30)
    return {
        "id": fixture["id"], "taskId": fixture["taskId"], "cameraId": fixture["cameraId"],
        "camera_name": fixture.get("camera_name", ""), "startTime": start, "stopTime": stop,
        "audio_format": "", "recording": bool(fixture.get("recording", False)),
        "closing": bool(fixture.get("closing", False)), "event_size_bytes": 0,
        "rangeMinute": fixture.get("rangeMinute", 0), "snapshot_medium": thumb,
        "folder": "/volume1/wardex/%d" % fixture["taskId"], "path": "tl-%d.mp4" % fixture["id"],
        "frameCount": (stop - start) * 15, "video_type": 1, "imgWidth": 1280, "imgHeight": 720,
        "archived": bool(fixture.get("archived", False)), "markAsDel": False, "update_time": stop, "crvId": crv,
    }


def runtime(state) -> dict:
    rt = state.get(RT_KEY)
    if rt is None:
        events = state.get("recordings", {}).get("events", [])
        thumb = events[0].get("snapshot_medium", "") if events and isinstance(events[0], dict) else ""
        servers = {}
        for crv, records in state.get("timelapse_recordings", {}).get("servers", {}).items():
            servers[crv] = [_record(r, int(crv), thumb) for r in records]
        rt = state[RT_KEY] = {"servers": servers, REFUSED: Failures(methods=("Command",)), "commands": []}
    return rt


def _records(state, crv) -> list:
    return runtime(state)["servers"].setdefault(str(crv), [])


def media_of(state, rec_id):
    """camera_media's recording form of a time-lapse recording, or None."""
    rec_id = _int(rec_id)
    for crv, records in runtime(state)["servers"].items():
        for r in records:
            if r["id"] == rec_id:
                return {"id": rec_id, "camera_id": r["cameraId"], "start": r["startTime"], "stop": r["stopTime"],
                        "crvId": int(crv), "camera_name": r["camera_name"]}
    return None


def drop_tasks(state, crv, task_ids) -> None:
    """Removes the recordings of deleted tasks."""
    records = _records(state, crv)
    records[:] = [r for r in records if r["taskId"] not in task_ids]


def _task_names(state, crv) -> dict:
    tasks = state.get("sources", {}).get("timelapse", {}).get(str(crv), [])
    return {t.get("id"): t.get("name", "") for t in tasks if isinstance(t, dict)}


def _matches(record, params) -> bool:
    lapse = _int(params.get("lapseId", -1))
    if lapse is not None and lapse != -1 and record["taskId"] != lapse:
        return False
    locked = _int(params.get("locked", 0)) or 0
    if locked == 1 and record["archived"] or locked == 2 and not record["archived"]:
        return False
    start, end = _int(params.get("fromTime", 0)) or 0, _int(params.get("toTime", 0)) or 0
    if start and record["startTime"] < start or end and record["startTime"] >= end:
        return False
    return True


def _bad_filter(params) -> bool:
    return any(k in params and _int(params[k]) is None for k in ("lapseId", "locked", "fromTime", "toTime"))


def _size(record, rates) -> None:
    """A recording's "event_size_bytes" is that of the file its download gives: its length (from
    the key picture a second before at most) at the bytes a second of its camera's recording clip
    (rates: camera_media.byte_rates of the answer)."""
    rate, _ = rates({"camera_id": record["cameraId"], "crvId": record["crvId"], "camera_name": record["camera_name"]})
    record["event_size_bytes"] = int(rate * (record["stopTime"] - record["startTime"] + 1))


def list_reply(state, crv, params) -> dict:
    if _bad_filter(params):
        return {"success": False, "error": {"code": 120}}
    found = sorted((r for r in _records(state, crv) if _matches(r, params)),
                   key=lambda r: (-r["startTime"], -r["id"]))
    start = max(0, _int(params.get("start", 0)) or 0)
    limit = max(0, _int(params.get("limit", 0)) or 0)
    page = found[start:start + limit] if limit else found[start:]
    with_thumb = params.get("blIncludeSnapshot") is not False
    rates = camera_media.byte_rates(state)
    for r in page:
        _size(r, rates)
    events = [dict(r) if with_thumb else {k: v for k, v in r.items() if k != "snapshot_medium"} for r in page]
    return {"success": True, "data": {"events": events, "total": len(found)}}


def count_reply(state, crv, params) -> dict:
    if _bad_filter(params):
        return {"success": False, "error": {"code": 120}}
    names = _task_names(state, crv)
    counts = {"-1": 0}
    for r in _records(state, crv):
        if not _matches(r, params):
            continue
        key = "%d-%s" % (r["taskId"], names.get(r["taskId"], "Task %d" % r["taskId"]))
        counts[key] = counts.get(key, 0) + 1
        counts["-1"] += 1
    return {"success": True, "data": {"timelapse_rec_task": counts, "total": counts["-1"]}}


def _id_list(value):
    if isinstance(value, int) and not isinstance(value, bool):
        return [value]
    if not isinstance(value, str) or not value or len(value) > 100000:
        return None
    ids = []
    for part in value.split(","):
        n = _int(part.strip())
        if n is None:
            return None
        ids.append(n)
    return ids


def command(state, crv, method, params):
    """The reply of a command on server crv and the push message of what it changed (None when
    nothing did)."""
    rt = runtime(state)
    rt["commands"].append({"crvId": crv, "method": method, "params": copy.deepcopy(params)})
    refused = rt[REFUSED].reply("Command")
    if refused:
        return refused, None
    records = _records(state, crv)
    if method in ("Lock", "Unlock", "Delete"):
        ids = _id_list(params.get("idList"))
        if ids is None:
            return {"success": False, "error": {"code": 120}}, None
        chosen = [r for r in records if r["id"] in ids]
    elif method == "DeleteAll":
        chosen = list(records)
    else:
        if _bad_filter(params):
            return {"success": False, "error": {"code": 120}}, None
        chosen = [r for r in records if _matches(r, params)]
    changed = []
    if method in ("Lock", "LockFilter", "Unlock", "UnlockFilter"):
        lock = method.startswith("Lock")
        for r in chosen:
            if r["archived"] != lock and not r["recording"]:
                r["archived"] = lock
                r["update_time"] += 1
                changed.append(dict(r))
    else:
        gone = [r for r in chosen if not r["archived"]]
        records[:] = [r for r in records if r not in gone]
        for r in gone:
            changed.append(dict(r, markAsDel=True))
    message = {"timeLapseRecordingUpdate": {"event": [[r] for r in changed]}} if changed else None
    return {"success": True, "data": {}}, message


def _handler(method):
    async def handle(ctx):
        reply, message = command(ctx.state, 0, method, ctx.params)
        if message is not None:
            await push_channel.broadcast(message)
        return reply
    return handle


for _method in COMMANDS:
    vsim.api(API, _method)(_handler(_method))


async def _with_thumbnails(state, reply: dict) -> dict:
    """The List reply whose records carry their camera's picture as their thumbnail."""
    if reply.get("success"):
        from vsim.handlers import camera_media  # pylint: disable=import-outside-toplevel
        reply["data"]["events"] = await camera_media.with_thumbnails(state, reply["data"]["events"])
    return reply


@vsim.api(API, "List")
async def list_recordings(ctx):
    return await _with_thumbnails(ctx.state, list_reply(ctx.state, 0, ctx.params))


@vsim.api(API, "CountByCategory")
async def count_recordings(ctx):
    return count_reply(ctx.state, 0, ctx.params)


def redirected(state, crv_id, call):
    if call.get("api") != API:
        return None
    method = call.get("method")
    if str(crv_id) not in state.get("timelapse_recordings", {}).get("servers", {}):
        return None
    if method == "CountByCategory":
        return count_reply(state, crv_id, call)
    if method in COMMANDS:
        return command(state, crv_id, method, call)[0]
    return None


webapi_path.REC_SERVER_CALLS.append(redirected)


async def redirected_list(state, crv_id, call):
    """A recording server's List through the redirect: its records with their camera's picture."""
    if call.get("api") != API or call.get("method") != "List" \
            or str(crv_id) not in state.get("timelapse_recordings", {}).get("servers", {}):
        return None
    return await _with_thumbnails(state, list_reply(state, crv_id, call))


webapi_path.REC_SERVER_ASYNC_CALLS.append(redirected_list)


async def _read_json(request):
    try:
        return json.loads(await request.read())
    except ValueError:
        return None


def _ok(data):
    return web.json_response({"success": True, "data": data})


def _bad():
    return web.json_response({"success": False}, status=400)


async def _ctl_refuse(request):
    body = await _read_json(request)
    try:
        if not runtime(request.app["vsim"].state)[REFUSED].arm_code(body, "Command", key="refuse", count=None):
            return _bad()
    except ControlError:
        return _bad()
    return _ok({})


async def _ctl_push(request):
    body = await _read_json(request)
    state = request.app["vsim"].state
    if not isinstance(body, dict):
        return _bad()
    records = _records(state, 0)
    element = None
    if isinstance(body.get("change"), dict):
        target = next((r for r in records if r["id"] == body["change"].get("id")), None)
        if target is None:
            return _bad()
        target.update(body["change"])
        element = [dict(target)]
    elif isinstance(body.get("new"), dict):
        fixture = {"id": max((r["id"] for r in records), default=500) + 1, "taskId": 91, "cameraId": 1,
                   "camera_name": "Lobby", "startTime": 1704300000}
        fixture.update(body["new"])
        record = _record(fixture, 0, records[0]["snapshot_medium"] if records else "")
        records.append(record)
        element = [dict(record)]
    elif _int(body.get("delete")) is not None:
        target = next((r for r in records if r["id"] == _int(body["delete"])), None)
        if target is None:
            return _bad()
        records.remove(target)
        element = [dict(target, markAsDel=True)]
    elif body.get("refresh") is True:
        element = {"refresh": True}
    elif body.get("taskqueue") is True:
        from vsim.handlers import task_queue  # pylint: disable=import-outside-toplevel
        message = task_queue.event_message(state, 3, "3")
        await push_channel.broadcast(message)
        return _ok(message)
    else:
        return _bad()
    message = {"timeLapseRecordingUpdate": {"event": [element]}}
    await push_channel.broadcast(message)
    return _ok(message)


async def _ctl_state(request):
    rt = runtime(request.app["vsim"].state)
    servers = {crv: [{k: v for k, v in r.items() if k != "snapshot_medium"} for r in records]
               for crv, records in rt["servers"].items()}
    return _ok({"servers": servers, "commands": rt["commands"]})


def routes(app):
    vsim.add_control_route(app, "POST", "tlrec/refuse", _ctl_refuse)
    vsim.add_control_route(app, "POST", "tlrec/push", _ctl_push)
    vsim.add_control_route(app, "GET", "tlrec/state", _ctl_state)
