"""The recording list's side of "BORV.Vantory.Recording": "List" v5 paged with "limit" and
"offset" (reached from handlers/recordings.py when the request carries "offset"),
"CountByCategory" v5, "Lock"/"UnLock" v4, "LockFilter"/"UnLockFilter" v5, "DeleteMulti",
"DeleteFilter", "DeleteAll" v3 and "Trunc" v4, each pushing what it changed as
"recordingUpdate".

Fixture data/recording_list.json: the number of days and of recordings a day (the days run up
to the server's present: the wall clock with data/stores.json "server_clock_offset_sec"; the
newest recording began two minutes before it), the cameras by their host ids (host cameras
1-3, Gate of recording server 3 and Warehouse Aisle of server 5), each named as the camera list
names it, a recording server's camera under its id there ("camIdOnRecServer"), a mounted set (7) and the archiving task 81 of data/sources.json with a few
recordings each, and bookmarks by the index of the recording. From it the recordings are generated once per state (reset
regenerates them): days x per_day recordings spread over the cameras and the hours of each
day, modes ("reason") 1-4 in turn, every seventh locked ("archived"), system labels on every
fifth, a custom label on every eleventh; the newest two of the host still being recorded
("recording": each lasts from its start to the server's present, at every answer, until "Trunc"
ends it). Ids grow with the start time; a record's size ("eventSize", MB) is that of the file its
download gives (its length at the bytes a second of its camera's recording clip:
camera_media.recording_byte_rate, the clip's own once made); each record carries every member the list reads,
"recordId" "<crvId>_<id>_<archId>" and, as List answers it, a thumbnail of its camera's picture
(camera_media.thumbnail).

Filters of List and CountByCategory: "evtSrcType" with "evtSrcId" (1 the host, 2 a recording
server, -1 all servers, 3 a mounted set by mount id, 6 an archiving task), "cameraIds",
"reason", "locked" (1 unlocked, 2 locked), "bookmarkKeyword" (bookmark name or comment, any
case), "systemLabel"/"customLabel" (a shared bit), "fromTime"/"toTime" and "from_start"/
"from_end" (start inside, end excluded; 0 open), "dayRangeFrom"/"dayRangeTo" (seconds of the
UTC day, over midnight when from > to) and "frequency" (weekdays, 0 Sunday, in the zone of
"timezoneOffset", minutes east of UTC). With "spec_id" (a record id "<crvId>_<id>_<archId>", as a
recording shortcut sends it) List answers the matches from that recording on (none when it is
not among them). List answers {"events": [...], "total": n}, newest first;
"limit" 0 is all. CountByCategory answers {"date": {"-1": n, "yyyy/MM/dd": {"-1", "am", "pm"}},
"evt_cam": {"-1": n, "<crvId>": {"<camId>-<name>": n}}, "server": {"-1": n, "<crvId>": n},
"total": n, "recCntTmstmp": t} (dates in the zone of "timezoneOffset").

Commands: "idList" elements are {"crvId": "<server>", "id": "0:<recording id>"}. The filter
commands take the filter keys above and, as the server does, also "limit" and "offset" when
given. Deleting skips locked recordings; "DeleteAll" deletes every recording of the source
("evtSrcType"/"evtSrcId") whatever the other keys say. "Trunc" ends recordings still being
recorded (error 400 when none of the list is). Every command answers {} and pushes
{"recordingUpdate": {"event": {"<crvId>": [records + "blNew"/"markAsDel", "recCntTmstmp"]}}}.
Failures: scripted answers (POST /__sim/script).

Test control (test mode only):
    POST /__sim/reclist/push {"new": {members}} a new recording (id after the newest, start now
         unless given) pushed with "blNew"; {"change": {"id", members}} changes one;
         {"delete": id} removes one ("markAsDel"); {"refresh": {"crvId", "mountId", "archId"}}
         pushes a refresh member; {"bookmark": {"id", "bookmark": [...]}} sets a recording's
         bookmarks and pushes "bookmarkUpdate"; "burst": n with "new" adds n recordings in one
         message. Answers the message sent.
    GET  /__sim/reclist/state  {"events": the recordings without thumbnails, sized as "List"
         answers them, "timestamp": t}
    POST /__sim/reclist/lock   {"refuse": code} "Lock" and "UnLock" v4 answer the error code and
         change nothing until {"refuse": null}
    POST /__sim/reclist/size   {"days": d, "per_day": p} the recordings generated again for d days
         of p recordings a day (1 <= d <= 366, 1 <= p <= 10000, d x p <= MAX_RECORDINGS; what
         pushes and commands changed is forgotten); answers {"total": the recordings}
"""

import datetime
import json

from aiohttp import web

import vsim
from vsim import errors
from vsim.failures import Failures
from vsim.handlers import camera_media, push_channel

KEY = "recording_list"
RT_KEY = "recording_list_runtime"
API = "BORV.Vantory.Recording"


def _int(value, default=None):
    return value if isinstance(value, int) and not isinstance(value, bool) else default


def _text(value):
    if isinstance(value, str):
        return value
    if isinstance(value, int) and not isinstance(value, bool):
        return str(value)
    return ""


def _list(value):
    return [part for part in _text(value).split(",") if part]


def _cameras(state, cfg) -> list:
    """The cameras of cfg["cameras"] ({"id": its id on the host, "crvId"}) as the camera list
    holds them: its name and, for a camera of a recording server, its id there; a camera the
    list does not hold keeps what the fixture writes."""
    listed = {c.get("id"): c for c in (state.get("camera_list") or {}).get("cameras", []) if isinstance(c, dict)}
    out = []
    for cam in cfg["cameras"]:
        one = listed.get(cam["id"])
        held = one is not None and (one.get("ownerCrvId") or 0) == cam["crvId"]
        out.append(dict(cam, name=one["name"] if held else cam.get("name", "Camera %d" % cam["id"]),
                        onServer=(one.get("camIdOnRecServer") if held and cam["crvId"] else None) or cam["id"]))
    return out


def _record(cfg, thumb, index, rid, cam, start, length, **extra):
    crv = cam["crvId"]
    rec = {
        "id": rid, "crvId": crv, "cameraId": cam["id"], "camera_name": cam["name"], "name": cam["name"],
        "startTime": start, "stopTime": start + length, "seekTime": 0, "offsetTime": 0,
        "offsetTimeMS": 0, "playTimeMS": length * 1000, "frameCount": length * 15, "update_time": start + length,
        "audio_format": "AAC", "is_complete": True, "closing": False, "recording": False, "blG726LE": False,
        "reason": index % 4 + 1, "filePrefix": "", "blSetPrefix": False,
        "customLabel": 1 if index % 11 == 0 else 0, "systemLabel": 2 if index % 5 == 0 else 0,
        "systemLabelAttr": 0, "bookmark": cfg.get("bookmarks", {}).get(str(index), []),
        "archived": index % 7 == 3, "deleted": False, "mountId": 0, "archId": 0, "eventSize": 0.2 + (index % 9) * 0.35,
        "video_type": 1, "resoW": 1920, "resoH": 1080, "status_flags": 0, "idOnRecServer": rid,
        "camIdOnRecServer": cam.get("onServer", cam["id"]), "mount_type": 0, "mountSrcCrvId": 0,
        "folder": "/volume1/surveillance/" + str(cam["id"]), "archived_folder": "", "fisheyeParam": "",
        "fisheye_type": 0, "fisheye_origin_view": 0, "imageEnhancement": "", "volume": 50, "mute": False,
        "eventId": rid, "snapshot_medium": thumb,
    }
    rec["bookmarkCount"] = len(rec["bookmark"])
    rec.update(extra)
    rec["recordId"] = "%d_%d_%d" % (rec["crvId"], rec["id"], rec["archId"])
    return rec


def _generate(state) -> dict:
    cfg = state[KEY]
    events = state.get("recordings", {}).get("events", [])
    thumb = events[0].get("snapshot_medium", "") if events and isinstance(events[0], dict) else ""
    cams = _cameras(state, cfg)
    offsets = []
    for day in range(cfg["days"]):
        for n in range(cfg["per_day"]):
            offsets.append((day * 86400 + (n * 3923) % 86000, cams[n % len(cams)]))
    offsets.sort(key=lambda s: s[0])
    # The days run up to the server's present: the newest recording began two minutes ago.
    now = _server_now(state)
    first = now - _IN_PROGRESS_SEC - (offsets[-1][0] if offsets else 0)
    records = []
    for index, (offset, cam) in enumerate(offsets):
        records.append(_record(cfg, thumb, index, 3001 + index, cam, first + offset, 300 + (index % 5) * 60))
    host = [r for r in records if r["crvId"] == 0]
    for rec in host[-2:]:
        # Still being written: it lasts from its start to the present.
        rec.update({"recording": True, "is_complete": False, "archived": False})
        _to_present(rec, now)
    next_id = 3001 + len(records)
    for key, member in (("mounted", "mountId"), ("archived", "archId")):
        group = cfg.get(key, {})
        for n in range(group.get("count", 0)):
            start = first + n * 7200 + 600
            rec = _record(cfg, thumb, n, next_id, cams[n % 3], start, 300, **{member: group[member]})
            records.append(rec)
            next_id += 1
    return {"events": records, "timestamp": 1, "next_id": next_id, "to_present": [r["id"] for r in host[-2:]]}


def _to_present(rec, now: int) -> None:
    """A recording still being written reaches the server's present (never before its start)."""
    length = max(now - rec["startTime"], 0)
    rec.update({"stopTime": rec["startTime"] + length, "playTimeMS": length * 1000, "frameCount": length * 15,
                "update_time": rec["startTime"] + length})


_IN_PROGRESS_SEC = 120


def _server_now(state) -> int:
    """The server's present (stores.server_now)."""
    from vsim.handlers import stores  # pylint: disable=import-outside-toplevel
    return stores.server_now(state)


def runtime(state) -> dict:
    rt = records(state)
    _sizes(state, rt)
    return rt


def records(state) -> dict:
    """The runtime state without sizing its records: what the timeline reads of the one record
    set (it sizes what it answers itself)."""
    rt = state.get(RT_KEY)
    if rt is None:
        rt = _generate(state)
        state[RT_KEY] = rt
    # The recordings the server is still writing last up to its present at every answer.
    if rt["to_present"]:
        now = _server_now(state)
        ids = set(rt["to_present"])
        for rec in rt["events"]:
            if rec["id"] in ids and rec["recording"]:
                _to_present(rec, now)
    return rt


MIB = 1048576


def _sizes(state, rt) -> None:
    """Each record's size ("eventSize", MB) is that of the file its download gives: its length
    (from the key picture a second before at most) at the bytes a second of its camera's
    recording clip (camera_media.recording_byte_rate), kept per camera once exact."""
    rates = rt.setdefault("rates", {})
    # A rate not yet exact is looked at again once an answer, not once a record.
    looked = set()
    for rec in rt["events"]:
        key = (rec["cameraId"], rec["crvId"], rec["camera_name"])
        rate = rates.get(key)
        if rate is None or (not rate[1] and key not in looked):
            rate = rates[key] = camera_media.recording_byte_rate(
                state, {"camera_id": rec["cameraId"], "crvId": rec["crvId"], "camera_name": rec["camera_name"]})
            looked.add(key)
        rec["eventSize"] = round(rate[0] * (rec["stopTime"] - rec["startTime"] + 1) / MIB, 3)


def _lock_refusal(rt) -> Failures:
    """The refusal of "Lock" and "UnLock" (by id; a filter's lock is never refused)."""
    if "refuse_lock" not in rt:
        rt["refuse_lock"] = Failures(methods=("Lock",))
    return rt["refuse_lock"]


def _source_ok(rec, params):
    src_type = _int(params.get("evtSrcType"), 1)
    src_id = _int(params.get("evtSrcId"), 0)
    if src_type == 3:
        return rec["crvId"] == 0 and rec["mountId"] == src_id
    if src_type == 6:
        return rec["crvId"] == 0 and rec["archId"] == src_id
    if rec["mountId"] or rec["archId"]:
        return False
    if src_type == 2 and src_id == -1:
        return True
    return rec["crvId"] == (src_id if src_type == 2 else 0)


def _bookmark_match(rec, keyword):
    keyword = keyword.lower()
    return any(keyword in (b.get("name", "") + " " + b.get("comment", "")).lower()
               for b in rec.get("bookmark", []) if isinstance(b, dict))


def matches(rec, params) -> bool:
    if not _source_ok(rec, params):
        return False
    cams = _list(params.get("cameraIds"))
    if cams and str(rec["cameraId"]) not in cams:
        return False
    reasons = _list(params.get("reason"))
    if reasons and str(rec["reason"]) not in reasons:
        return False
    locked = _int(params.get("locked"), 0)
    if locked and rec["archived"] != (locked == 2):
        return False
    keyword = params.get("bookmarkKeyword")
    if isinstance(keyword, str) and keyword and not _bookmark_match(rec, keyword):
        return False
    sys_bits, cus_bits = _int(params.get("systemLabel"), 0), _int(params.get("customLabel"), 0)
    if (sys_bits or cus_bits) and not (rec["systemLabel"] & sys_bits or rec["customLabel"] & cus_bits):
        return False
    start = rec["startTime"]
    for low_key, high_key in (("fromTime", "toTime"), ("from_start", "from_end")):
        low, high = _int(params.get(low_key), 0), _int(params.get(high_key), 0)
        if low and start < low:
            return False
        if high and start >= high:
            return False
    day_from, day_to = _int(params.get("dayRangeFrom"), 0), _int(params.get("dayRangeTo"), 0)
    if day_from or day_to:
        s, e = start % 86400, rec["stopTime"] % 86400
        if day_from < day_to:
            if e < day_from or s > day_to:
                return False
        elif day_to < s < day_from and day_to < e < day_from:
            return False
    days = _list(params.get("frequency"))
    if days:
        offset = _int(params.get("timezoneOffset"), 0) * 60
        weekday = datetime.datetime.fromtimestamp(start + offset, datetime.timezone.utc).isoweekday() % 7
        if str(weekday) not in days:
            return False
    return True


def _selected(rt, params):
    """The records the parameters name, newest first, with "offset" and "limit" applied when given."""
    picked = sorted((r for r in rt["events"] if matches(r, params)), key=lambda r: (-r["startTime"], -r["id"]))
    shortcut_id = params.get("spec_id")
    if isinstance(shortcut_id, str) and shortcut_id:
        # A recording shortcut's list starts at its own recording.
        at = next((i for i, r in enumerate(picked) if r["recordId"] == shortcut_id), None)
        picked = picked[at:] if at is not None else []
    offset = max(0, _int(params.get("offset"), 0))
    limit = _int(params.get("limit"), 0)
    total = len(picked)
    picked = picked[offset:]
    if limit and limit > 0:
        picked = picked[:limit]
    return picked, total


async def list_page(ctx):
    if ctx.version != 5:
        return ctx.fail(errors.INVALID_PARAMETER)
    picked, total = _selected(runtime(ctx.state), ctx.params)
    camera_media.remember_records(ctx.state, picked)
    return ctx.ok({"events": await camera_media.with_thumbnails(ctx.state, picked), "total": total})


def _day_key(start, offset_min):
    when = datetime.datetime.fromtimestamp(start + offset_min * 60, datetime.timezone.utc)
    return when.strftime("%Y/%m/%d"), "am" if when.hour < 12 else "pm"


@vsim.api(API, "CountByCategory")
async def count_by_category(ctx):
    if ctx.version != 5:
        return ctx.fail(errors.INVALID_PARAMETER)
    rt = runtime(ctx.state)
    params = dict(ctx.params)
    params.pop("offset", None)
    params.pop("limit", None)
    picked, total = _selected(rt, params)
    offset = _int(ctx.param("timezoneOffset", 0), 0)
    dates, cams, servers = {"-1": total}, {"-1": total}, {"-1": total}
    for rec in picked:
        day, half = _day_key(rec["startTime"], offset)
        entry = dates.setdefault(day, {"-1": 0, "am": 0, "pm": 0})
        entry["-1"] += 1
        entry[half] += 1
        per_server = cams.setdefault(str(rec["crvId"]), {})
        key = "%d-%s" % (rec["cameraId"], rec["camera_name"])
        per_server[key] = per_server.get(key, 0) + 1
        servers[str(rec["crvId"])] = servers.get(str(rec["crvId"]), 0) + 1
    return ctx.ok({"date": dates, "evt_cam": cams, "server": servers, "total": total,
                   "recCntTmstmp": rt["timestamp"]})


def _pushed(rt, rec, **flags):
    out = dict(rec)
    out.update(flags)
    out["recCntTmstmp"] = rt["timestamp"]
    return out


async def _push_records(rt, records):
    if not records:
        return None
    event = {}
    for rec in records:
        event.setdefault(str(rec["crvId"]), []).append(rec)
    message = {"recordingUpdate": {"event": event}}
    await push_channel.broadcast(message)
    return message


def _by_id_list(rt, id_list):
    if not isinstance(id_list, list):
        return None
    found = []
    for element in id_list:
        if not isinstance(element, dict):
            return None
        crv, rid = _text(element.get("crvId")), _text(element.get("id"))
        if not rid.startswith("0:"):
            return None
        try:
            crv_id, rec_id = int(crv), int(rid[2:])
        except ValueError:
            return None
        found.extend(r for r in rt["events"] if r["id"] == rec_id and r["crvId"] == crv_id)
    return found


async def _set_locked(ctx, locked, by_filter):
    rt = runtime(ctx.state)
    refused = None if by_filter else _lock_refusal(rt).reply("Lock")
    if refused:
        return refused
    if by_filter:
        targets, _ = _selected(rt, ctx.params)
    else:
        targets = _by_id_list(rt, ctx.param("idList"))
        if targets is None:
            return ctx.fail(errors.INVALID_PARAMETER)
    changed = []
    rt["timestamp"] += 1
    for rec in targets:
        if rec["archived"] != locked and not rec["recording"]:
            rec["archived"] = locked
            changed.append(_pushed(rt, rec))
    await _push_records(rt, changed)
    return ctx.ok({})


@vsim.api(API, "Lock")
async def lock(ctx):
    return ctx.fail(errors.INVALID_PARAMETER) if ctx.version != 4 else await _set_locked(ctx, True, False)


@vsim.api(API, "UnLock")
async def unlock(ctx):
    return ctx.fail(errors.INVALID_PARAMETER) if ctx.version != 4 else await _set_locked(ctx, False, False)


@vsim.api(API, "LockFilter")
async def lock_filter(ctx):
    return ctx.fail(errors.INVALID_PARAMETER) if ctx.version != 5 else await _set_locked(ctx, True, True)


@vsim.api(API, "UnLockFilter")
async def unlock_filter(ctx):
    return ctx.fail(errors.INVALID_PARAMETER) if ctx.version != 5 else await _set_locked(ctx, False, True)


async def _delete(ctx, targets):
    rt = runtime(ctx.state)
    gone = [r for r in targets if not r["archived"]]
    ids = {id(r) for r in gone}
    rt["events"] = [r for r in rt["events"] if id(r) not in ids]
    rt["timestamp"] += 1
    await _push_records(rt, [_pushed(rt, r, markAsDel=True) for r in gone])
    return ctx.ok({})


@vsim.api(API, "DeleteMulti")
async def delete_multi(ctx):
    if ctx.version != 3:
        return ctx.fail(errors.INVALID_PARAMETER)
    targets = _by_id_list(runtime(ctx.state), ctx.param("idList"))
    if targets is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    return await _delete(ctx, targets)


@vsim.api(API, "DeleteFilter")
async def delete_filter(ctx):
    if ctx.version != 3:
        return ctx.fail(errors.INVALID_PARAMETER)
    return await _delete(ctx, _selected(runtime(ctx.state), ctx.params)[0])


@vsim.api(API, "DeleteAll")
async def delete_all(ctx):
    if ctx.version != 3:
        return ctx.fail(errors.INVALID_PARAMETER)
    source = {"evtSrcType": ctx.param("evtSrcType", 1), "evtSrcId": ctx.param("evtSrcId", 0)}
    return await _delete(ctx, [r for r in runtime(ctx.state)["events"] if _source_ok(r, source)])


@vsim.api(API, "Trunc")
async def truncate(ctx):
    if ctx.version != 4:
        return ctx.fail(errors.INVALID_PARAMETER)
    rt = runtime(ctx.state)
    targets = _by_id_list(rt, ctx.param("idList"))
    if targets is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    recording = [r for r in targets if r["recording"]]
    if not recording:
        return ctx.fail(400)
    rt["timestamp"] += 1
    for rec in recording:
        rec.update({"recording": False, "is_complete": True, "closing": False})
    await _push_records(rt, [_pushed(rt, r) for r in recording])
    return ctx.ok({})


async def _read_json(request):
    try:
        return json.loads(await request.text() or "null")
    except ValueError:
        return None


async def _ctl_push(request):
    body = await _read_json(request)
    state = request.app["vsim"].state
    rt = runtime(state)
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    rt["timestamp"] += 1
    message = None
    if isinstance(body.get("new"), dict):
        cfg = state[KEY]
        pushed = []
        for _ in range(max(1, _int(body.get("burst"), 1))):
            fields = dict(body["new"])
            cams = _cameras(state, cfg)
            cam = next((c for c in cams if c["id"] == fields.get("cameraId", 1)), cams[0])
            newest = max((r["startTime"] for r in rt["events"]), default=_server_now(state))
            start = _int(fields.pop("startTime", None), newest + 60)
            rec = _record(cfg, "", 0, rt["next_id"], cam, start, 300, archived=False, systemLabel=0,
                          customLabel=0, bookmark=[], bookmarkCount=0, **fields)
            rt["next_id"] += 1
            rt["events"].append(rec)
            pushed.append(_pushed(rt, rec, blNew=True))
        message = await _push_records(rt, pushed)
    elif isinstance(body.get("change"), dict) and isinstance(body["change"].get("id"), int):
        rec = next((r for r in rt["events"] if r["id"] == body["change"]["id"]), None)
        if rec is None:
            return web.json_response({"success": False}, status=404)
        rec.update(body["change"])
        message = await _push_records(rt, [_pushed(rt, rec)])
    elif isinstance(body.get("delete"), int):
        rec = next((r for r in rt["events"] if r["id"] == body["delete"]), None)
        if rec is None:
            return web.json_response({"success": False}, status=404)
        rt["events"].remove(rec)
        message = await _push_records(rt, [_pushed(rt, rec, markAsDel=True)])
    elif isinstance(body.get("refresh"), dict):
        message = {"recordingUpdate": {"event": {"0": {"refresh": body["refresh"]}}}}
        await push_channel.broadcast(message)
    elif isinstance(body.get("bookmark"), dict) and isinstance(body["bookmark"].get("id"), int):
        rec = next((r for r in rt["events"] if r["id"] == body["bookmark"]["id"]), None)
        marks = body["bookmark"].get("bookmark", [])
        if rec is None or not isinstance(marks, list):
            return web.json_response({"success": False}, status=404)
        rec["bookmark"] = marks
        rec["bookmarkCount"] = len(marks)
        update = {"crvId": rec["crvId"], "eventId": rec["id"], "archId": rec["archId"], "bookmark": marks,
                  "bookmarkCount": len(marks)}
        message = {"bookmarkUpdate": {"bookmark": {str(rec["crvId"]): [update]}}}
        await push_channel.broadcast(message)
    else:
        return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True, "data": {"message": message}})


async def _ctl_state(request):
    state = request.app["vsim"].state
    rt = runtime(state)
    _sizes(state, rt)  # as "List" answers them
    events = [{k: v for k, v in r.items() if k != "snapshot_medium"} for r in rt["events"]]
    return web.json_response({"success": True, "data": {"events": events, "timestamp": rt["timestamp"]}})


async def _ctl_lock(request):
    body = await _read_json(request)
    refuse = body.get("refuse", 0) if isinstance(body, dict) else 0
    if refuse is not None and (not isinstance(refuse, int) or isinstance(refuse, bool) or refuse <= 0):
        return web.json_response({"success": False}, status=400)
    _lock_refusal(runtime(request.app["vsim"].state)).arm_code({"refuse": refuse}, "Lock", key="refuse", count=None)
    return web.json_response({"success": True})


MAX_RECORDINGS = 200000


def _count(value, high):
    return value if isinstance(value, int) and not isinstance(value, bool) and 1 <= value <= high else None


async def _ctl_size(request):
    body = await _read_json(request)
    body = body if isinstance(body, dict) else {}
    days, per_day = _count(body.get("days"), 366), _count(body.get("per_day"), 10000)
    if days is None or per_day is None or days * per_day > MAX_RECORDINGS:
        return web.json_response({"success": False}, status=400)
    state = request.app["vsim"].state
    state[KEY] = dict(state[KEY], days=days, per_day=per_day)
    state[RT_KEY] = _generate(state)
    return web.json_response({"success": True, "data": {"total": len(state[RT_KEY]["events"])}})


def routes(app):
    vsim.add_control_route(app, "POST", "reclist/push", _ctl_push)
    vsim.add_control_route(app, "POST", "reclist/size", _ctl_size)
    vsim.add_control_route(app, "POST", "reclist/lock", _ctl_lock)
    vsim.add_control_route(app, "GET", "reclist/state", _ctl_state)
