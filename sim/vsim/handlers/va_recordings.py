"""Server side of the analytics result recordings: "BORV.Vantory.IVA.Recording" "List" v1, an
analytics task's recordings, newest first: "taskIdList" the task ids as text joined by ","
("-1": none; a text of digits that the wire decoded as a number is taken as that text),
"endTime" (results that start before it; 0 or less: no bound), "limit" (0: no bound) and
"offset" (results skipped, default 0) integers, as the event log (VAUtils::LoadQvaRecording)
and the detection results tab ask. The results tab's filter narrows the list further: "startTime"
(results that start at or after it; "startTimeBegin" too, the start of a category day), "analyze_type"
(the types as text joined by ","),
"locked" (2: "archived" results only, 1: the others), "labelOper" (1: results carrying one of
the labels, 2: results carrying none of them) with "systemLabel" and "customLabel" (bit sets
matched against the result's own), "comment" (text found in the result's "comment", case
ignored). "blIncludeSnapshot" true gives each record its "snapshot_medium" (a small Base64 JPEG,
one of the recordings' thumbnails), as the analytics adjuster's play lists ask. A parameter of another type, or a value
outside its set, is refused with 101 (invalid parameter). "total" counts every result the filter keeps, before "offset" and "limit".

Fixture: data/log_centre.json "va_recordings", per task id the recording records (with
"startTime", "stopTime", "taskId", "cameraId" ...), or "fail" for a task whose list fails with
code 117; a task without any gets {"events": []}. Answers {"events": [...], "total": n}, each
record with its "video_type", "imgWidth" and "imgHeight" (3, H.264, 1920 x 1080 when the
fixture leaves them out).

"CountByCategory" v1 counts the results the List parameters keep ("offset" and "limit" ignored;
without "taskIdList" the results of every task the server holds, as "Delete all" removes them):
{"date": {"-1": n, "yyyy/MM/dd": {"-1": n, "am": a, "pm": p}}, "iva_analyze_type": {"-1": n,
"<type>": n}, "iva_task": {"-1": n, "<task id>-<task name>": n}, "total": n, "recCntTmstmp": t};
days and halves by the start time in the zone "timezone" names (minutes east of UTC, default 0).
t is the count stamp: every pushed record carries the next one ("recCntTmstmp"), so that a client
applies to its counts only the changes its counts do not hold yet.

"Lock" and "Unlock" v1 ("idList": the result ids as text joined by ",") set and clear the
results' "archived"; "LockFilter" and "UnLockFilter" v1 do it to every result the List
parameters keep (their "offset" and "limit" ignored); "Delete" v1 removes unlocked results:
"deleteMethod" 0 those of "idList" when given, else those the List parameters keep, 1 every
result of the server (of the host's analytics tasks, those the app lists; results the fixture
keeps under another task id are not the server's). Each answers {"count": n}, the results it changed; locked results are
never deleted. As the server does, each then pushes the results it changed to every open push
socket ("ivaRecordingUpdate" {"event": [records], "reload": false}; deleted ones with
"markAsDel" true), and so does a label or comment saved to a result (recording_labels.py,
"SaveTag" with "eventType" 4, through save_remark).

Test control (test mode only):
    POST /__sim/va_recordings/fail {"method": m, "count": n, "code": c, "errors": e}   the next n
         calls of m (List, CountByCategory, Lock, Unlock, LockFilter, UnLockFilter, Delete) fail
         with code c (default 117) and, when given, the object e as the error's "errors" (e.g.
         {"errinfo": {"sec": ..., "key": ...}}, the server's own words)
    POST /__sim/va_recordings/push {"new": [records], "changed": [{"id": n, members...}],
         "deleted": [ids], "reload": bool, "crvId": n}   applies the changes to the host's results
         (a new record joins its "taskId"'s list; another server's, crvId not 0, changes nothing
         here) and sends every open push socket {"ivaRecordingUpdate": {"event": [records],
         "reload": bool}}, each record with "crvId", new ones with "blNew" true and deleted ones
         with "markAsDel" true; answers {"message": the message, "sockets": n}
    POST /__sim/va_recordings/size {"count": n}   after the fixture's results the host holds n
         made ones (0 <= n <= MAX_MADE; 0 takes them away again), ids from MADE_FIRST + 1, one
         a minute back from the fixture's newest, dealt in turn to the host's tasks 71 ("Door count",
         type 1) and 72 ("Yard intrusion", type 3), every fifth locked, the labels and remarks
         varying; answers
         {"count": n, "total": the host's results}
"""

import datetime
import json

from aiohttp import web

import vsim
from vsim import errors
from vsim.failures import ControlError, Failures
from vsim.handlers import push_channel

FAILED = 117
MADE_FIRST = 1000000
MAX_MADE = 100000
# The made results' tasks: (task id, name, analyze type, camera id, camera name).
MADE_TASKS = ((71, "Door count", 1, 1, "Lobby"), (72, "Yard intrusion", 3, 1, "Lobby"))
MADE_NEWEST = 1704110000
H264 = 3


def _int(value, default=None):
    return value if isinstance(value, int) and not isinstance(value, bool) else default


def _ids(text):
    """The integers of a text joined by ","; None when a part is not one."""
    ids = set()
    for part in text.split(","):
        part = part.strip()
        if not part.lstrip("-").isdigit():
            return None
        ids.add(int(part))
    return ids


def _flag(record, key):
    value = record.get(key)
    return value is True


def _bits(record, key):
    value = record.get(key)
    return value if isinstance(value, int) and not isinstance(value, bool) else 0


def _filter(ctx):
    """The filter's test of a record, or None when a parameter is malformed."""
    tests = []
    start_time = _int(ctx.param("startTime", 0))
    if start_time is None:
        return None
    if start_time > 0:
        tests.append(lambda r: _int(r.get("startTime"), 0) >= start_time)
    begin = _int(ctx.param("startTimeBegin", 0))
    if begin is None:
        return None
    if begin > 0:
        tests.append(lambda r: _int(r.get("startTime"), 0) >= begin)
    types = ctx.param("analyze_type")
    if types is not None:
        if isinstance(types, int) and not isinstance(types, bool):
            types = str(types)
        wanted = _ids(types) if isinstance(types, str) else None
        if wanted is None:
            return None
        tests.append(lambda r: _int(r.get("analyze_type"), -1) in wanted)
    locked = ctx.param("locked")
    if locked is not None:
        if _int(locked) not in (1, 2):
            return None
        tests.append(lambda r: _flag(r, "archived") == (locked == 2))
    oper = ctx.param("labelOper")
    if oper is not None:
        system = _int(ctx.param("systemLabel", 0))
        custom = _int(ctx.param("customLabel", 0))
        if _int(oper) not in (1, 2) or system is None or custom is None:
            return None

        def carries(r):
            return bool(_bits(r, "systemLabel") & system) or bool(_bits(r, "customLabel") & custom)
        tests.append(carries if oper == 1 else (lambda r: not carries(r)))
    comment = ctx.param("comment")
    if comment is not None:
        if not isinstance(comment, str):
            return None
        needle = comment.casefold()
        tests.append(lambda r: isinstance(r.get("comment"), str) and needle in r["comment"].casefold())
    return lambda r: all(test(r) for test in tests)


def _switches(state):
    """The failure switches by method (runtime only: a reset drops them)."""
    if "va_recordings_fail" not in state:
        state["va_recordings_fail"] = Failures(FAILED)
    return state["va_recordings_fail"]


def _failing(ctx, method):
    """The failure reply a failure switch gives this call, else None."""
    return _switches(ctx.state).reply(method)


def _stamp(state, records):
    """Gives each pushed record the next count stamp."""
    for record in records:
        state["va_recordings_stamp"] = state.get("va_recordings_stamp", 0) + 1
        record["recCntTmstmp"] = state["va_recordings_stamp"]
    return records


async def _push(state, records):
    """Sends the changed results to every open push socket, as the server does after a change."""
    if records:
        _stamp(state, records)
        await push_channel.broadcast({"ivaRecordingUpdate": {"event": json.loads(json.dumps(records)),
                                                             "reload": False}})


async def save_remark(state, rec_id, system_label, custom_label, comment) -> bool:
    """Stores the labels and comment of the host's result rec_id and pushes it; False when
    there is no such result."""
    stored = state.get("log_centre", {}).get("va_recordings", {})
    for found in stored.values():
        for r in found if isinstance(found, list) else []:
            if isinstance(r, dict) and _int(r.get("id")) == rec_id:
                r.update(systemLabel=system_label, customLabel=custom_label, comment=comment)
                await _push(state, [dict(r, crvId=0)])
                return True
    return False


def media_of(state, rec_id):
    """(camera id, start, stop) of the host's result rec_id, for playing and downloading it;
    None when there is none or it has no recording."""
    stored = state.get("log_centre", {}).get("va_recordings", {})
    for found in stored.values():
        for r in found if isinstance(found, list) else []:
            if isinstance(r, dict) and _int(r.get("id")) == rec_id:
                values = (_int(r.get("cameraId")), _int(r.get("startTime")), _int(r.get("stopTime")))
                return values if None not in values else None
    return None


def _stored(ctx):
    if "log_centre" not in ctx.state:
        ctx.state["log_centre"] = {}
    return ctx.state["log_centre"].setdefault("va_recordings", {})


def _all_results(ctx):
    return [r for found in _stored(ctx).values() if isinstance(found, list) for r in found if isinstance(r, dict)]


def _kept(ctx):
    """The results the List parameters keep, or None when they are malformed."""
    tasks = ctx.param("taskIdList")
    end_time = _int(ctx.param("endTime", 0))
    stored = _stored(ctx)
    if tasks is None:
        # Without a task list: the results of every task of the server, those of tasks the
        # client does not list among them (the scope of "Delete" with "deleteMethod" 1).
        tasks = ",".join(stored.keys())
    if isinstance(tasks, int) and not isinstance(tasks, bool):
        tasks = str(tasks)  # the wire decodes a text that looks like a number
    if not isinstance(tasks, str) or end_time is None:
        return None
    keep = _filter(ctx)
    if keep is None:
        return None
    events = []
    for task in dict.fromkeys(t.strip() for t in tasks.split(",")):
        found = stored.get(task, [])
        if task == "-1" or not isinstance(found, list):
            continue
        events.extend(r for r in found if isinstance(r, dict) and (end_time <= 0 or r.get("startTime", 0) < end_time)
                      and keep(r))
    return events


def _by_ids(ctx):
    ids = ctx.param("idList")
    if isinstance(ids, int) and not isinstance(ids, bool):
        ids = str(ids)
    wanted = _ids(ids) if isinstance(ids, str) and ids else None
    if wanted is None:
        return None
    return [r for r in _all_results(ctx) if _int(r.get("id")) in wanted]


async def _set_locked(ctx, method, locked, filtered):
    refusal = _failing(ctx, method)
    if refusal is not None:
        return refusal
    if ctx.version != 1:
        return ctx.fail(errors.INVALID_PARAMETER)
    results = _kept(ctx) if filtered else _by_ids(ctx)
    if results is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    changed = [r for r in results if (r.get("archived") is True) != locked]
    for r in changed:
        r["archived"] = locked
    await _push(ctx.state, [dict(r, crvId=0) for r in changed])
    return ctx.ok({"count": len(changed)})


@vsim.api("BORV.Vantory.IVA.Recording", "Lock")
async def lock_results(ctx):
    return await _set_locked(ctx, "Lock", True, False)


@vsim.api("BORV.Vantory.IVA.Recording", "Unlock")
async def unlock_results(ctx):
    return await _set_locked(ctx, "Unlock", False, False)


@vsim.api("BORV.Vantory.IVA.Recording", "LockFilter")
async def lock_filtered_results(ctx):
    return await _set_locked(ctx, "LockFilter", True, True)


@vsim.api("BORV.Vantory.IVA.Recording", "UnLockFilter")
async def unlock_filtered_results(ctx):
    return await _set_locked(ctx, "UnLockFilter", False, True)


@vsim.api("BORV.Vantory.IVA.Recording", "Delete")
async def delete_results(ctx):
    refusal = _failing(ctx, "Delete")
    if refusal is not None:
        return refusal
    method = _int(ctx.param("deleteMethod"))
    if ctx.version != 1 or method not in (0, 1):
        return ctx.fail(errors.INVALID_PARAMETER)
    if method == 1:
        # Every result the server holds, also those of tasks the client does not list (a task
        # deleted since): the scope "CountByCategory" counts without a task list, which leaves
        # the "-1" placeholder out as every list does.
        results = [r for task, found in _stored(ctx).items() if task != "-1" and isinstance(found, list)
                   for r in found if isinstance(r, dict)]
    elif ctx.param("idList") is not None:
        results = _by_ids(ctx)
    else:
        results = _kept(ctx)
    if results is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    deleted = [r for r in results if r.get("archived") is not True]
    gone = {id(r) for r in deleted}
    stored = _stored(ctx)
    for task, found in stored.items():
        if isinstance(found, list):
            stored[task] = [r for r in found if id(r) not in gone]
    await _push(ctx.state, [dict(r, crvId=0, markAsDel=True) for r in deleted])
    return ctx.ok({"count": len(gone)})


@vsim.api("BORV.Vantory.IVA.Recording", "CountByCategory")
async def count_results(ctx):
    refusal = _failing(ctx, "CountByCategory")
    if refusal is not None:
        return refusal
    offset = _int(ctx.param("timezone", 0))
    results = _kept(ctx) if ctx.version == 1 and offset is not None else None
    if results is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    total = len(results)
    dates, types, tasks = {"-1": total}, {"-1": total}, {"-1": total}
    for r in results:
        start = _int(r.get("startTime"), 0) + offset * 60
        when = datetime.datetime.fromtimestamp(start, datetime.timezone.utc)
        day = dates.setdefault(when.strftime("%Y/%m/%d"), {"-1": 0, "am": 0, "pm": 0})
        day["-1"] += 1
        day["am" if when.hour < 12 else "pm"] += 1
        kind = str(_int(r.get("analyze_type"), 0))
        types[kind] = types.get(kind, 0) + 1
        name = r.get("taskName") if isinstance(r.get("taskName"), str) else ""
        task = f'{_int(r.get("taskId"), 0)}-{name}'
        tasks[task] = tasks.get(task, 0) + 1
    return ctx.ok({"date": dates, "iva_analyze_type": types, "iva_task": tasks, "total": total,
                   "recCntTmstmp": ctx.state.get("va_recordings_stamp", 0)})


@vsim.api("BORV.Vantory.IVA.Recording", "List")
async def analytics_recordings(ctx):
    refusal = _failing(ctx, "List")
    if refusal is not None:
        return refusal
    tasks = ctx.param("taskIdList")
    end_time = _int(ctx.param("endTime", 0))
    limit = _int(ctx.param("limit", 0))
    offset = _int(ctx.param("offset", 0))
    if isinstance(tasks, int) and not isinstance(tasks, bool):
        tasks = str(tasks)  # the wire decodes a text that looks like a number
    if (ctx.version != 1 or not isinstance(tasks, str) or end_time is None or limit is None or limit < 0
            or offset is None or offset < 0):
        return ctx.fail(errors.INVALID_PARAMETER)
    keep = _filter(ctx)
    if keep is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    stored = ctx.state.get("log_centre", {}).get("va_recordings", {})
    events = []
    for task in dict.fromkeys(t.strip() for t in tasks.split(",")):
        if task == "-1":
            continue
        found = stored.get(task, [])
        if found == "fail":
            return ctx.fail(FAILED)
        events.extend(r for r in found if isinstance(r, dict) and (end_time <= 0 or r.get("startTime", 0) < end_time)
                      and keep(r))
    events.sort(key=lambda r: (r.get("startTime", 0), r.get("id", 0)), reverse=True)
    total = len(events)
    events = events[offset:]
    if limit > 0:
        events = events[:limit]
    # A result's recording is the camera's 1080p H.264 stream unless the record says otherwise.
    events = [dict({"video_type": H264, "imgWidth": 1920, "imgHeight": 1080}, **r) for r in events]
    snapshots = ctx.param("blIncludeSnapshot", False)
    if not isinstance(snapshots, bool):
        return ctx.fail(errors.INVALID_PARAMETER)
    if snapshots:
        # The recordings' own small thumbnail (data/recordings.json), as the server attaches the
        # picture it took at the result's start.
        thumbs = [r.get("snapshot_medium", "") for r in ctx.state.get("recordings", {}).get("events", [])
                  if isinstance(r, dict) and r.get("snapshot_medium")]
        for record in events:
            record["snapshot_medium"] = thumbs[(_int(record.get("id"), 0) or 0) % len(thumbs)] if thumbs else ""
    return ctx.ok({"events": json.loads(json.dumps(events)), "total": total})


async def _ctl_fail(request):
    try:
        body = await request.json()
    except ValueError:
        body = None
    errors_given = body.get("errors") if isinstance(body, dict) else None
    if errors_given is not None and not isinstance(errors_given, dict):
        return web.json_response({"success": False}, status=400)
    try:
        _switches(request.app["vsim"].state).arm_named(
            body, key="method", required=True, error={"errors": errors_given} if errors_given is not None else None)
    except ControlError:
        return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True})


async def _ctl_push(request):
    try:
        body = await request.json()
    except ValueError:
        body = None
    lists_ok = isinstance(body, dict) and all(isinstance(body.get(k, []), list) for k in ("new", "changed", "deleted"))
    if not lists_ok or not isinstance(body.get("reload", False), bool) or _int(body.get("crvId", 0)) is None:
        return web.json_response({"success": False}, status=400)
    crv = body.get("crvId", 0)
    state = request.app["vsim"].state
    stored = state["log_centre"].setdefault("va_recordings", {}) if crv == 0 and "log_centre" in state else {}
    by_id = {_int(r.get("id")): r for found in stored.values() if isinstance(found, list) for r in found
             if isinstance(r, dict)}
    events = []
    for record in body.get("new", []):
        if isinstance(record, dict):
            record = dict(record, crvId=crv)
            if crv == 0:
                found = stored.setdefault(str(_int(record.get("taskId"), 0)), [])
                if isinstance(found, list):
                    found.append(dict(record))
            events.append(dict(record, blNew=True))
    for change in body.get("changed", []):
        if isinstance(change, dict):
            record = by_id.get(_int(change.get("id")))
            if record is not None:
                record.update(change)
            events.append(dict(record if record is not None else change, crvId=crv))
    for gone in body.get("deleted", []):
        record = by_id.get(_int(gone))
        events.append(dict(record if record is not None else {"id": gone}, crvId=crv, markAsDel=True))
        for task, found in stored.items():
            if isinstance(found, list) and record is not None:
                stored[task] = [r for r in found if r is not record]
    if crv == 0:
        _stamp(state, events)
    message = {"ivaRecordingUpdate": {"event": json.loads(json.dumps(events)), "reload": body.get("reload", False)}}
    sockets = await push_channel.broadcast(message)
    return web.json_response({"success": True, "data": {"message": message, "sockets": sockets}})


def _made_result(k):
    task, name, kind, camera, camera_name = MADE_TASKS[k % len(MADE_TASKS)]
    rec_id = MADE_FIRST + k + 1
    start = MADE_NEWEST - 60 * k
    return {"id": rec_id, "taskId": task, "cameraId": camera, "crvId": 0, "taskName": name,
            "camera_name": camera_name, "analyze_type": kind, "path": "/vtry/iva/0/%d_%d.mp4" % (task, rec_id),
            "startTime": start, "stopTime": start + 30, "event_size_bytes": 1048576 * (k % 5),
            "recording": False, "archived": k % 5 == 4, "markAsDel": False, "systemLabel": k % 16,
            "customLabel": k % 3, "comment": "Made result %d" % (k + 1) if k % 2 else ""}


def set_made(state, n: int) -> int:
    """After the fixture's results the host holds n made ones; the host's results in all."""
    if "log_centre" not in state:
        state["log_centre"] = {}
    stored = state["log_centre"].setdefault("va_recordings", {})
    for task, *_ in MADE_TASKS:
        found = stored.get(str(task))
        kept = [r for r in found if not (isinstance(r, dict) and _int(r.get("id"), 0) > MADE_FIRST)] \
            if isinstance(found, list) else []
        stored[str(task)] = kept
    for k in range(n):
        record = _made_result(k)
        stored[str(record["taskId"])].append(record)
    return sum(len(found) for found in stored.values() if isinstance(found, list))


async def _ctl_size(request):
    try:
        body = await request.json()
    except ValueError:
        body = None
    count = _int(body.get("count")) if isinstance(body, dict) else None
    if count is None or not 0 <= count <= MAX_MADE:
        return web.json_response({"success": False}, status=400)
    total = set_made(request.app["vsim"].state, count)
    return web.json_response({"success": True, "data": {"count": count, "total": total}})


def routes(app):
    vsim.add_control_route(app, "POST", "va_recordings/size", _ctl_size)
    vsim.add_control_route(app, "POST", "va_recordings/fail", _ctl_fail)
    vsim.add_control_route(app, "POST", "va_recordings/push", _ctl_push)
