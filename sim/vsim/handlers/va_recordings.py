"""Server side of the analytics result recordings: "BORV.Vantory.IVA.Recording" "List" v1, an
analytics task's recordings, newest first: "taskIdList" the task ids as text joined by ","
("-1": none; a text of digits that the wire decoded as a number is taken as that text),
"endTime" (results that start before it; 0 or less: no bound), "limit" (0: no bound) and
"offset" (results skipped, default 0) integers, as the event log (VAUtils::LoadQvaRecording)
and the detection results tab ask. The results tab's filter narrows the list further: "startTime"
(results that start at or after it), "analyze_type" (the types as text joined by ","),
"locked" (2: "archived" results only, 1: the others), "labelOper" (1: results carrying one of
the labels, 2: results carrying none of them) with "systemLabel" and "customLabel" (bit sets
matched against the result's own), "comment" (text found in the result's "comment", case
ignored). A parameter of another type, or a value outside its set, is refused with 101
(invalid parameter). "total" counts every result the filter keeps, before "offset" and "limit".

Fixture: data/log_centre.json "va_recordings", per task id the recording records (with
"startTime", "stopTime", "taskId", "cameraId" ...), or "fail" for a task whose list fails with
code 117; a task without any gets {"events": []}. Answers {"events": [...], "total": n}.

Test control: none.
"""

import json

import vsim
from vsim import errors

FAILED = 117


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


@vsim.api("BORV.Vantory.IVA.Recording", "List")
async def analytics_recordings(ctx):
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
    return ctx.ok({"events": json.loads(json.dumps(events)), "total": total})
