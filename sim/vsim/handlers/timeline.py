"""The timeline's recording data: "BORV.Vantory.RecordingPicker" "EnumInterval" v1, and the
timeline layout set.

Fixture: data/timeline.json: the timeline layout set ("layouts": a default four-channel layout,
a customised nine with merged-away cells, one bound to a vanished camera group (99), sixty-four
channels, an unsupported type (7), two sequence types (0, -3), a one-camera layout, and live-view
layouts marked "appType" 0 that the server offers to the timeline) and its "sortInfo".
A camera's recordings are those of the server's one record set, the recording list's
(handlers/recording_list.py: its days up to the server's present, stores.server_now, the moment
the clock control sets, else the wall clock with data/stores.json "server_clock_offset_sec"), by
the camera's id on the host or on its recording server, with the same ids, starts and ends; a
recording's record type is its recording mode there. Its event spans follow that mode
(EVENT_OF_MODE): a motion-detection recording (2) holds a motion span (1), one of custom mode 1
(3) an alarm span (2), one of custom mode 2 (4) a span of both (3), each from 10 seconds after
the recording's start to 20 seconds before its end; a continuous recording holds none. What the
recording list shows of a camera's day, the timeline shows, whatever the hour of the present and
the zone of the day asked for (model/check.py compares the two).

EnumInterval takes "from" and "to" (UTC seconds, to > from, at most 26 hours apart: a day of 23,
24 or 25 hours), "recording" and "content", an array of {"crvId", "mountId", "camGrpId",
"archId", "camList": [camera ids]}; "content" as JSON text, an element with "camlist" instead of
"camList", or a missing member ("archId" may be left out: 0) answer error 101. It answers {"cameras": [one array per content
element, of camera entries {"crvId", "mountId", "archId", "camera_id", "total", "blSetPrefix",
"blG726LE", "filePrefix", "event": [recordings meeting the range, newest first], "event_map":
[[count, type], ...] in 5-second slots from "from" to "to"]}]}. Recordings are the recording
list's that meet the range, followed by those a test added; a recording still being written
carries "is_recording" true.

"SearchAvaiDate" v1 takes "day_count" (42), "timezoneOffset" (minutes), "start" (UTC seconds of the
grid's first day), "dstInfo" (an object; the smart-search window sends none) and "content" as JSON text of an array of {"crvId",
"mountId", "camGrpId", "archId", "camlist": [camera ids]}; an array in place of the text, or
"camList" in place of "camlist", answers error 101. It answers {"available_day": 42 flags (1: a
recording of a listed camera meets the 24 hours from start + i days), "search_time": start}.
"SearchLatestDate" v1 takes "content" as JSON text of an array of {"crvId", "camList": [{"camId",
"archId", "mountId"}]}; an array, or "camlist", answers error 101. It answers {"latestRecTm": the
latest start of a recording of a listed camera, 0 for none}.

Outside test mode (a developer run) the timeline set is the timeline layout list from the start.

Test control (test mode only):
    POST /__sim/layouts/timeline {}      the timeline layout list becomes this set; with
         {"add": [layouts]} these layouts follow the set
    POST /__sim/timeline {"plan": false} the recording list's recordings and their spans are off
         (only added recordings and spans), "true" on again;
         {"fail": true|false} EnumInterval fails with error 117 while on;
         {"delay_ms": n} every EnumInterval and SearchLatestDate answers n ms late;
         {"month_fail": true|false}, {"latest_fail": true|false} SearchAvaiDate or SearchLatestDate
         fail with error 117 while on;
         {"add": [records]} adds recordings ({"camera_id", "startTime", "stopTime", optional
         "crvId" (0), "record_type" (1), "is_recording", "id", "name"}) and pushes
         "recordingUpdate" with them ("blNew"); {"delete": id} removes one and pushes it with
         "markAsDel"; {"complete": id} ends a recording being written and pushes it with
         "is_complete"; {"events": [{"camera_id", "start", "stop", "type"}]} adds event spans.
         Answers {"success": true, "message": the push sent or null}.
    GET  /__sim/timeline                 {"requests": the EnumInterval parameters received,
         "month_requests" and "latest_requests": those of SearchAvaiDate and SearchLatestDate}
"""

import asyncio
import copy
import json

from aiohttp import web

import vsim
from vsim import errors
from vsim.handlers import camera_media, push_channel, recording_list
from vsim.model import check as model_check

KEY = "timeline_runtime"
SLOT = 5
MAX_SPAN = 26 * 3600


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        rt = {"plan": True, "fail": False, "delay_ms": 0, "added": [], "events": [], "next_id": 90000,
              "requests": [], "month_fail": False, "latest_fail": False, "month_requests": [],
              "latest_requests": []}
        state[KEY] = rt
    return rt


def _is_int(v) -> bool:
    return isinstance(v, int) and not isinstance(v, bool)


def _server_now(state) -> int:
    """The server's present (stores.server_now)."""
    from vsim.handlers import stores  # pylint: disable=import-outside-toplevel
    return stores.server_now(state)


def _holds(rec, crv_id, cam_id, mount_id=0, arch_id=0) -> bool:
    """Whether a record of the recording list is of that camera (by its id on the host, or on its
    recording server) and source."""
    return (rec["crvId"] == crv_id and rec["mountId"] == mount_id and rec["archId"] == arch_id
            and (rec["cameraId"] == cam_id or (crv_id != 0 and rec["camIdOnRecServer"] == cam_id)))


def _listed_recordings(state, crv_id, cam_id, mount_id=0, arch_id=0):
    """The camera's recordings of the server's one record set, the recording list's, as the
    timeline lists them (the list's recording mode its record type)."""
    out = []
    for rec in recording_list.records(state)["events"]:
        if _holds(rec, crv_id, cam_id, mount_id, arch_id):
            out.append({"id": rec["id"], "crvId": crv_id, "camera_id": cam_id, "startTime": rec["startTime"],
                        "stopTime": rec["stopTime"], "record_type": rec["reason"], "is_recording": rec["recording"]})
    return out


# The event spans a recording of a mode carries: a recording made on motion (mode 2) holds a
# motion span, one of the first custom mode (3, on an alarm input) an alarm span, one of the
# second (4, on motion and an alarm input) a span of both; the continuous modes hold none.
# A span begins EVENT_LEAD seconds after its recording (the pre-record time) and ends EVENT_TAIL
# seconds before its end (the post-record time), so that its 5-second slots lie inside it.
EVENT_OF_MODE = {2: 1, 3: 2, 4: 3}
EVENT_LEAD = 10
EVENT_TAIL = 20


def _recording_events(recordings):
    """The event spans of the recordings of the one record set, by each one's mode."""
    spans = []
    for rec in recordings:
        kind = EVENT_OF_MODE.get(rec["record_type"])
        start, stop = rec["startTime"] + EVENT_LEAD, rec["stopTime"] - EVENT_TAIL
        if kind is not None and stop > start:
            spans.append({"start": start, "stop": stop, "type": kind})
    return spans


def _record(rec, rates):
    """A recording as EnumInterval lists it; its "event_size" (kB) is that of the file its
    download gives: its length (from the key picture a second before at most) at the bytes a
    second of its camera's recording clip (rates: camera_media.byte_rates of the answer)."""
    cam = rec["camera_id"]
    rate, _ = rates({"camera_id": cam, "crvId": rec.get("crvId", 0), "camera_name": ""})
    size = int(rate * (rec["stopTime"] - rec["startTime"] + 1)) // 1024
    return {"id": rec["id"], "id_on_RecServer": rec["id"], "name": rec.get("name", "cam%d/%d.mp4" % (cam, rec["id"])),
            "startTime": rec["startTime"], "stopTime": rec["stopTime"], "frameCount": 10 * (rec["stopTime"] - rec["startTime"]),
            "is_recording": rec.get("is_recording", False), "event_size": size, "img_width": 640, "img_height": 360,
            "video_type": 3, "audio_format": "", "record_type": rec.get("record_type", 1)}


def _event_map(spans, day_from, day_to):
    """Run-length pairs of 5-second slots from day_from to day_to: the type of the span that
    covers a slot's start, 0 for none; overlapping spans keep the first."""
    slots = (day_to - day_from + SLOT - 1) // SLOT
    marks = []
    for s in sorted(spans, key=lambda e: e["start"]):
        a = max(0, (s["start"] - day_from + SLOT - 1) // SLOT)
        b = min(slots, (s["stop"] - day_from + SLOT - 1) // SLOT)
        if b > a:
            marks.append((a, b, s["type"]))
    pairs = []
    cursor = 0
    for a, b, t in marks:
        a = max(a, cursor)
        if b <= a:
            continue
        if a > cursor:
            pairs.append([a - cursor, 0])
        pairs.append([b - a, t])
        cursor = b
    if cursor < slots:
        pairs.append([slots - cursor, 0])
    return pairs


def camera_entry(state, rates, crv, mount, arch, cam, day_from, day_to) -> dict:
    """A camera's entry of an EnumInterval answer: its recordings that meet [day_from, day_to),
    newest first, and the event map of their spans and of those a test added."""
    rt = _runtime(state)
    listed = _listed_recordings(state, crv, cam, mount, arch) if rt["plan"] else []
    listed = [r for r in listed if r["startTime"] < day_to and r["stopTime"] > day_from]
    recs = listed + [r for r in rt["added"] if r["camera_id"] == cam and r.get("crvId", 0) == crv
                     and r["startTime"] < day_to and r["stopTime"] > day_from]
    recs.sort(key=lambda r: r["startTime"], reverse=True)
    spans = _recording_events(listed) + [e for e in rt["events"] if e["camera_id"] == cam]
    return {"crvId": crv, "mountId": mount, "archId": arch, "camera_id": cam, "total": len(recs),
            "blSetPrefix": False, "blG726LE": False, "filePrefix": "", "event": [_record(r, rates) for r in recs],
            "event_map": _event_map(spans, day_from, day_to)}


@vsim.api("BORV.Vantory.RecordingPicker", "EnumInterval")
async def enum_interval(ctx):
    rt = _runtime(ctx.state)
    day_from, day_to, content = ctx.param("from"), ctx.param("to"), ctx.param("content")
    rt["requests"].append(copy.deepcopy(ctx.params))
    if rt["delay_ms"]:
        await asyncio.sleep(rt["delay_ms"] / 1000.0)
    if not _is_int(day_from) or not _is_int(day_to) or not (0 < day_to - day_from <= MAX_SPAN):
        return ctx.fail(errors.INVALID_PARAMETER)
    if not isinstance(content, list):
        return ctx.fail(errors.INVALID_PARAMETER)
    for element in content:
        if not isinstance(element, dict) or "camlist" in element or not isinstance(element.get("camList"), list):
            return ctx.fail(errors.INVALID_PARAMETER)
        if not all(_is_int(element.get(k, 0 if k == "archId" else None)) for k in ("crvId", "mountId", "camGrpId", "archId")):
            return ctx.fail(errors.INVALID_PARAMETER)
    if rt["fail"]:
        return ctx.fail(117)
    cameras = []
    rates = camera_media.byte_rates(ctx.state)
    for element in content:
        entries = []
        for cam in element["camList"]:
            if not _is_int(cam):
                return ctx.fail(errors.INVALID_PARAMETER)
            crv = element["crvId"]
            entry = camera_entry(ctx.state, rates, crv, element["mountId"], element.get("archId", 0), cam,
                                 day_from, day_to)
            camera_media.remember(ctx.state, [(r["id"], cam, r["startTime"], r["stopTime"], crv)
                                              for r in entry["event"]])
            entries.append(entry)
        cameras.append(entries)
    return ctx.ok({"cameras": cameras})


def _unsized(_rec):
    return 0, True


model_check.DAY_ANSWERS.append((
    "timeline: EnumInterval", lambda state: recording_list.records(state)["events"],
    lambda state, crv, mount, arch, cam, day_from, day_to: camera_entry(
        state, _unsized, crv, mount, arch, cam, day_from, day_to),
    {kind: mode for mode, kind in EVENT_OF_MODE.items()}))


def _content_text(ctx):
    """The "content" member as the JSON text it must be: the parsed array, or None."""
    text = ctx.param("content")
    if not isinstance(text, str):
        return None
    try:
        value = json.loads(text)
    except ValueError:
        return None
    return value if isinstance(value, list) and all(isinstance(e, dict) for e in value) else None


def _camera_recordings(state, rt, crv, cam, mount=0, arch=0):
    """The camera's recordings: the recording list's (unless switched off) and those a test added."""
    listed = _listed_recordings(state, crv, cam, mount, arch) if rt["plan"] else []
    return listed + [r for r in rt["added"] if r["camera_id"] == cam and r.get("crvId", 0) == crv]


@vsim.api("BORV.Vantory.RecordingPicker", "SearchAvaiDate")
async def search_avai_date(ctx):
    rt = _runtime(ctx.state)
    rt["month_requests"].append(copy.deepcopy(ctx.params))
    start, content = ctx.param("start"), _content_text(ctx)
    dst = ctx.param("dstInfo")
    if not _is_int(start) or not _is_int(ctx.param("timezoneOffset")) or not isinstance(dst, (dict, type(None))):
        return ctx.fail(errors.INVALID_PARAMETER)
    if content is None or any("camList" in e or not isinstance(e.get("camlist"), list) for e in content):
        return ctx.fail(errors.INVALID_PARAMETER)
    if rt["month_fail"]:
        return ctx.fail(117)
    days = [0] * 42
    for element in content:
        crv = element.get("crvId", 0)
        for cam in element["camlist"]:
            if not _is_int(cam):
                return ctx.fail(errors.INVALID_PARAMETER)
            for r in _camera_recordings(ctx.state, rt, crv, cam, element.get("mountId", 0), element.get("archId", 0)):
                for i in range(42):
                    lo = start + i * 86400
                    if r["startTime"] < lo + 86400 and r["stopTime"] > lo:
                        days[i] = 1
    return ctx.ok({"available_day": days, "search_time": start})


@vsim.api("BORV.Vantory.RecordingPicker", "SearchLatestDate")
async def search_latest_date(ctx):
    rt = _runtime(ctx.state)
    rt["latest_requests"].append(copy.deepcopy(ctx.params))
    if rt["delay_ms"]:
        await asyncio.sleep(rt["delay_ms"] / 1000.0)
    content = _content_text(ctx)
    if content is None or any("camlist" in e or not isinstance(e.get("camList"), list) for e in content):
        return ctx.fail(errors.INVALID_PARAMETER)
    if rt["latest_fail"]:
        return ctx.fail(117)
    latest = 0
    for group in content:
        crv = group.get("crvId", 0)
        for cam in group["camList"]:
            if not isinstance(cam, dict) or not _is_int(cam.get("camId")):
                return ctx.fail(errors.INVALID_PARAMETER)
            for r in _camera_recordings(ctx.state, rt, crv, cam["camId"], cam.get("mountId", 0), cam.get("archId", 0)):
                latest = max(latest, r["startTime"])
    return ctx.ok({"latestRecTm": latest})


async def _push(state, records, **flags):
    event = {}
    rates = camera_media.byte_rates(state)
    for rec in records:
        pushed = _record(rec, rates)
        pushed.update({"crvId": rec.get("crvId", 0), "cameraId": rec["camera_id"]})
        pushed.update(flags)
        event.setdefault(str(rec.get("crvId", 0)), []).append(pushed)
    message = {"recordingUpdate": {"event": event}}
    await push_channel.broadcast(message)
    return message


async def _ctl(request):
    rt = _runtime(request.app["vsim"].state)
    if request.method == "GET":
        return web.json_response({"requests": rt["requests"], "month_requests": rt["month_requests"],
                                  "latest_requests": rt["latest_requests"]})
    body = await request.json()
    message = None
    for key in ("plan", "fail", "month_fail", "latest_fail"):
        if isinstance(body.get(key), bool):
            rt[key] = body[key]
    if _is_int(body.get("delay_ms")):
        rt["delay_ms"] = max(0, body["delay_ms"])
    if isinstance(body.get("events"), list):
        rt["events"].extend(copy.deepcopy(body["events"]))
    if isinstance(body.get("add"), list):
        added = []
        for rec in body["add"]:
            rec = dict(rec)
            if not _is_int(rec.get("id")):
                rt["next_id"] += 1
                rec["id"] = rt["next_id"]
            rt["added"].append(rec)
            added.append(rec)
        message = await _push(request.app["vsim"].state, added, blNew=True, is_complete=False)
    elif _is_int(body.get("delete")):
        rec = next((r for r in rt["added"] if r["id"] == body["delete"]), None)
        if rec is None:
            return web.json_response({"success": False}, status=404)
        rt["added"].remove(rec)
        message = await _push(request.app["vsim"].state, [rec], markAsDel=True)
    elif _is_int(body.get("complete")):
        rec = next((r for r in rt["added"] if r["id"] == body["complete"]), None)
        if rec is None:
            return web.json_response({"success": False}, status=404)
        rec["is_recording"] = False
        message = await _push(request.app["vsim"].state, [rec], is_complete=True)
    return web.json_response({"success": True, "message": message})


def _use_timeline_set(state):
    fixture = state["timeline"]
    state["sources"]["tl_layouts"] = copy.deepcopy(fixture["layouts"])
    state["sources"]["tl_layout_sort"] = fixture["sortInfo"]


async def _ctl_layouts(request):
    state = request.app["vsim"].state
    _use_timeline_set(state)
    body = await request.json() if request.can_read_body else {}
    if isinstance(body, dict) and isinstance(body.get("add"), list):
        state["sources"]["tl_layouts"].extend(copy.deepcopy([l for l in body["add"] if isinstance(l, dict)]))
    return web.json_response({"success": True})


async def _developer_run_start(app):
    _use_timeline_set(app["vsim"].state)


def routes(app):
    if not vsim.add_control_route(app, "POST", "layouts/timeline", _ctl_layouts):
        app.on_startup.append(_developer_run_start)
    vsim.add_control_route(app, "POST", "timeline", _ctl)
    vsim.add_control_route(app, "GET", "timeline", _ctl)
