"""Server side of the IP speaker broadcasts: "BORV.Vantory.IPSpeaker.Broadcast" v1 "Enum",
"UpdateStatus", "Delete" and "Save" on the host.

The tasks are the fixture data/ipspeaker_broadcast.json "tasks": both types (0 a task, once or
weekly by "task_mode"; 1 a schedule of 7 x 48 half-hour digits), to individual speakers (target
0, "device_ids" speaker ids, "all_device_crv_ids" servers whose every speaker plays too) and to a
speaker group (target 1, "device_ids" the group id; one names a group the host no longer has),
enabled and not, one playing a pattern the host no longer has; weekly on one day, on weekdays, at the
weekend; one to every speaker of a recording server, one to a speaker of one recording server and
every speaker of another. The speakers a task names are those of the speaker list (ipspeaker.py's
source store list, whose fleet only a server's every speaker reaches; model/check.py names any
other). "Enum" answers
{"ipSpeakerBroadcast": [tasks]}. "UpdateStatus" ("ids" decimal ids joined by ",", "status" 0 or
1) and "Delete" ("ids") change the named tasks; an unknown id is 117, a malformed list or status
120, nothing changed. "Save" ("ipSpeakerBroadcast": the task object; "one_time_date",
"weekly_day", "weekly_time", "schedule" and "all_device_crv_ids" may be left out) adds a task
("id" 0, the next free id) or replaces one: "name" 1 to
64 characters, no other task's (same case); "type" 0 or 1; for type 0 "task_mode" 0 or 1, for a
weekly one "weekly_day" 1 to 127 and "weekly_time" "h:m"; for type 1 "schedule" 336 digits;
"times" 1 to 100; "audio_pattern_id" one of the host's audio patterns (audio_pattern.py);
"applied_target" 0 or 1, for 0 a speaker or a server in "device_ids" or "all_device_crv_ids", for 1
"device_ids" one of the host's groups; "status" 0 or 1. It answers {"id": saved id}; a malformed or
refused task is 120 (a task without a target with the rule it breaks: "errors": {"errinfo": {"sec":
"ip_speaker", "key": "broadcast_select_speakers" or "broadcast_select_group"}}), an unknown id 117. Every change needs a
manager or administrator (105).

Test control (test mode only):
    POST /__sim/ipspeaker_broadcast {"fail": "<method>", "code": n, "count": k}
                    the next k (default 1) calls of the method fail with error n (default 117)
    POST /__sim/ipspeaker_broadcast {"generate": n}   the list becomes n generated tasks (ids
                    from 1; types, modes, targets, patterns and statuses cycled)
    GET  /__sim/ipspeaker_broadcast  {"tasks": [...], "calls": {method: n},
                    "params": {method: the parameters of its last call}}
"""

import copy
import json
import re

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures
from vsim.handlers import sources

API = "BORV.Vantory.IPSpeaker.Broadcast"
KEY = "ipspeaker_broadcast"
RT_KEY = "ipspeaker_broadcast_runtime"
NO_SUCH, INVALID, NO_RIGHT = 117, 120, 105
NAME_MAX, SCHEDULE_DIGITS, TIMES_MAX = 64, 7 * 48, 100
_METHODS = ("Enum", "UpdateStatus", "Delete", "Save")
_IDS = re.compile(r"^\d+(,\d+)*$")
_TIME = re.compile(r"^([01]?\d|2[0-3]):[0-5]?\d$")


def _tasks(state) -> list:
    return state[KEY]["tasks"]


def _runtime(state) -> dict:
    rt = state.get(RT_KEY)
    if rt is None:
        rt = {"fail": Failures(NO_SUCH, _METHODS), "calls": {}, "params": {}}
        state[RT_KEY] = rt
    return rt


def _count(ctx, method):
    rt = _runtime(ctx.state)
    rt["calls"][method] = rt["calls"].get(method, 0) + 1
    rt["params"][method] = {key: copy.deepcopy(value) for key, value in ctx.params.items()
                            if key not in ("api", "method", "version")}
    return rt["fail"].reply(method)


def _is_int(value) -> bool:
    return isinstance(value, int) and not isinstance(value, bool)


def _manager(ctx) -> bool:
    return (ctx.user or {}).get("userPriv") in (1, 2)


def _ids(ctx):
    text = ctx.param("ids")
    if not isinstance(text, str) or not _IDS.match(text):
        return None
    return [int(part) for part in text.split(",")]


@vsim.api(API, "Enum")
async def enum(ctx):
    failed = _count(ctx, "Enum")
    if failed is not None:
        return failed
    return ctx.ok({"ipSpeakerBroadcast": copy.deepcopy(_tasks(ctx.state))})


def _named(ctx):
    """The tasks the "ids" name, or an error reply."""
    if not _manager(ctx):
        return None, ctx.fail(NO_RIGHT)
    ids = _ids(ctx)
    if ids is None:
        return None, ctx.fail(INVALID)
    by_id = {t.get("id"): t for t in _tasks(ctx.state)}
    if any(task_id not in by_id for task_id in ids):
        return None, ctx.fail(NO_SUCH)
    return ids, None


@vsim.api(API, "UpdateStatus")
async def update_status(ctx):
    failed = _count(ctx, "UpdateStatus")
    if failed is not None:
        return failed
    ids, error = _named(ctx)
    if error is not None:
        return error
    status = ctx.param("status")
    if status not in (0, 1) or isinstance(status, bool):
        return ctx.fail(INVALID)
    for task in _tasks(ctx.state):
        if task.get("id") in ids:
            task["status"] = status
    return ctx.ok()


@vsim.api(API, "Delete")
async def delete(ctx):
    failed = _count(ctx, "Delete")
    if failed is not None:
        return failed
    ids, error = _named(ctx)
    if error is not None:
        return error
    _tasks(ctx.state)[:] = [t for t in _tasks(ctx.state) if t.get("id") not in ids]
    return ctx.ok()


def _pattern_ids(state) -> set:
    patterns = state["audio_patterns"]["servers"].get("0", [])
    return {p.get("id") for p in patterns if isinstance(p, dict)}


def _group_ids(state) -> set:
    groups = sources._data(state)["speakergroups"]["ipSpeakerGrps"]  # pylint: disable=protected-access
    return {g.get("id") for g in groups if isinstance(g, dict)}


_KEYS = {"id": int, "name": str, "type": int, "task_mode": int, "times": int, "one_time_date": int,
         "weekly_day": int, "weekly_time": str, "schedule": str, "audio_pattern_id": int, "applied_target": int,
         "device_ids": str, "all_device_crv_ids": str, "status": int}


def _valid(state, task, others) -> bool:
    for key, kind in _KEYS.items():
        value = task.get(key)
        if kind is int and not _is_int(value) or kind is str and not isinstance(value, str):
            return False
    name = task["name"]
    if not name.strip() or len(name) > NAME_MAX or any(t.get("name") == name for t in others):
        return False
    if task["type"] not in (0, 1) or task["status"] not in (0, 1) or not 1 <= task["times"] <= TIMES_MAX:
        return False
    if task["type"] == 0:
        if task["task_mode"] not in (0, 1):
            return False
        if task["task_mode"] == 1 and (not 1 <= task["weekly_day"] <= 127 or not _TIME.match(task["weekly_time"])):
            return False
    elif len(task["schedule"]) != SCHEDULE_DIGITS or not task["schedule"].isdigit():
        return False
    if task["audio_pattern_id"] not in _pattern_ids(state):
        return False
    for key in ("device_ids", "all_device_crv_ids"):
        if task[key] and not _IDS.match(task[key]):
            return False
    if task["applied_target"] == 1:
        return bool(task["device_ids"]) and int(task["device_ids"].split(",")[0]) in _group_ids(state)
    return task["applied_target"] == 0 and bool(task["device_ids"] or task["all_device_crv_ids"])


def _missing_target(task):
    """The string key of the rule a task without a target breaks, or None."""
    if not isinstance(task.get("device_ids"), str) or not isinstance(task.get("all_device_crv_ids"), str):
        return None
    if task.get("applied_target") == 1 and not task["device_ids"]:
        return "broadcast_select_group"
    if task.get("applied_target") == 0 and not task["device_ids"] and not task["all_device_crv_ids"]:
        return "broadcast_select_speakers"
    return None


@vsim.api(API, "Save")
async def save(ctx):
    failed = _count(ctx, "Save")
    if failed is not None:
        return failed
    if not _manager(ctx):
        return ctx.fail(NO_RIGHT)
    sent = ctx.param("ipSpeakerBroadcast")
    if not isinstance(sent, dict):
        return ctx.fail(INVALID)
    task = {key: sent.get(key) for key in _KEYS}
    for key in ("one_time_date", "weekly_day"):
        task[key] = 0 if task[key] is None else task[key]
    for key in ("weekly_time", "schedule", "all_device_crv_ids"):
        task[key] = "" if task[key] is None else task[key]
    tasks = _tasks(ctx.state)
    task_id = task["id"]
    if _is_int(task_id) and task_id != 0 and all(t.get("id") != task_id for t in tasks):
        return ctx.fail(NO_SUCH)
    others = [t for t in tasks if t.get("id") != task_id]
    if not _valid(ctx.state, task, others):
        missing = _missing_target(task)
        if missing is not None:
            return ctx.fail(INVALID, errors={"errinfo": {"sec": "ip_speaker", "key": missing}})
        return ctx.fail(INVALID)
    if task_id == 0:
        task["id"] = max([t.get("id", 0) for t in tasks if _is_int(t.get("id"))] + [0]) + 1
        tasks.append(task)
    else:
        tasks[:] = [task if t.get("id") == task_id else t for t in tasks]
    return ctx.ok({"id": task["id"]})


def _generated(count):
    made = []
    for i in range(count):
        kind = i % 3
        made.append({
            "id": i + 1, "name": f"Broadcast {i + 1:04d}", "type": 1 if kind == 2 else 0,
            "task_mode": 1 if kind == 1 else 0, "times": i % 5 + 1,
            "one_time_date": 1767300000 + 3600 * i if kind == 0 else 0,
            "weekly_day": 1 << (i % 7) if kind == 1 else 0, "weekly_time": f"{i % 24}:{(i * 7) % 60}" if kind == 1 else "",
            "schedule": ("1" * 48 + "0" * 48 * 6) if kind == 2 else "", "audio_pattern_id": i % 5 + 1,
            "applied_target": i % 2, "device_ids": "51" if i % 2 else "41,42", "all_device_crv_ids": "",
            "status": i % 2})
    return made


async def _read_json(request):
    try:
        return json.loads(await request.text())
    except ValueError:
        return None


def _bad():
    return web.json_response({"success": False, "error": {"code": INVALID}}, status=400)


async def _ctl_set(request):
    body = await _read_json(request)
    if not isinstance(body, dict):
        return _bad()
    state = request.app["vsim"].state
    rt = _runtime(state)
    if "fail" in body:
        try:
            rt["fail"].arm_named(body)
        except ControlError:
            return _bad()
    if "generate" in body:
        count = body.get("generate")
        if not _is_int(count) or not 0 <= count <= 5000:
            return _bad()
        _tasks(state)[:] = _generated(count)
    return web.json_response({"success": True, "data": {}})


async def _ctl_get(request):
    state = request.app["vsim"].state
    rt = _runtime(state)
    return web.json_response({"success": True, "data": {"tasks": copy.deepcopy(_tasks(state)),
                                                        "calls": dict(rt["calls"]),
                                                        "params": copy.deepcopy(rt["params"])}})


def routes(app):
    vsim.add_control_route(app, "POST", "ipspeaker_broadcast", _ctl_set)
    vsim.add_control_route(app, "GET", "ipspeaker_broadcast", _ctl_get)
