"""Server side of the analytics result recordings: "BORV.Vantory.IVA.Recording" "List" v1, an
analytics task's last recordings that start before "endTime", newest first, as the event log
(VAUtils::LoadQvaRecording) asks: "taskIdList" the task ids as text joined by ","
(a text of digits that the wire decoded as a number is taken as that text), "endTime" (0 or
less: no bound) and "limit" (0: no bound) integers, anything else refused with 120.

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


@vsim.api("BORV.Vantory.IVA.Recording", "List")
async def analytics_recordings(ctx):
    tasks = ctx.param("taskIdList")
    end_time = _int(ctx.param("endTime", 0))
    limit = _int(ctx.param("limit", 0))
    if isinstance(tasks, int) and not isinstance(tasks, bool):
        tasks = str(tasks)  # the wire decodes a text that looks like a number
    if ctx.version != 1 or not isinstance(tasks, str) or end_time is None or limit is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    stored = ctx.state.get("log_centre", {}).get("va_recordings", {})
    events = []
    for task in tasks.split(","):
        found = stored.get(task.strip(), [])
        if found == "fail":
            return ctx.fail(FAILED)
        events.extend(r for r in found if isinstance(r, dict) and (end_time <= 0 or r.get("startTime", 0) < end_time))
    events.sort(key=lambda r: r.get("startTime", 0), reverse=True)
    if limit > 0:
        events = events[:limit]
    return ctx.ok({"events": json.loads(json.dumps(events)), "total": len(events)})
