"""Server side of the analytics parameter adjuster's reservation: "BORV.Vantory.IVA.Simulator" v1
of the host and, through the redirect call, of recording server 3 (the servers whose task
commands va_tasks.py answers).

Each server has one adjuster slot. The client reserves it with one sequential compound request,
"BORV.Vantory.IVA" "DisableTask" then "Acquire", and gives it back with "Remove" ("blRelease"
true) then "EnableTask"; redirected compounds of these calls are run here call by call as the
host's compound handler runs them.
    "Acquire" {"id"}: the task must exist and not be deleted (117, 120); the slot must be free or
        already held by this session for this task (549, the adjuster in use elsewhere). The task
        is marked as being adjusted ("transientSts" 3) and the lease starts.
    "KeepAlive" {"id"}: renews the lease of the slot this session holds for the task (117 when it
        holds none).
    "Add" {"id", the task's settings, "eventId", "recEvtType", "startTime"}: starts a simulation on
        the held slot (117 when the session holds none for the task; 120 without an integer
        "eventId" and "startTime"); the settings are kept for the result stream.
    "Remove" {"id", "blRelease"}: ends the running simulation; with "blRelease" true the slot is
        given back as well and the task's adjusting mark cleared. A session holding no slot for
        the task gets success and nothing changes (the client sends it as a tidy-up).
A lease lasts LEASE_S seconds from the last "Acquire", "KeepAlive" or "Add" of its holder; a
lease that ends (its client stopped renewing it: closed without releasing, or crashed; an open
result stream of the simulation renews it, see va_results.py) gives the
slot back and enables the task again, as a release would. Leases are looked at on every call
and by the expire switch below. Changes of the host's tasks are pushed as va_tasks.py pushes
them.

Test control (test mode only):
    POST /__sim/va_simulator/fail {"method": m, "count": n, "code": c}   the next n calls of m
         fail with code c (default 549)
    POST /__sim/va_simulator/expire {}     every lease ends now
    POST /__sim/va_simulator/hold {"crvId", "id"}   the slot is taken by another client
    GET  /__sim/va_simulator/state    {"slots": {crvId: {"id", "simulating", "settings", "elsewhere"}},
         "calls": [[crvId, method, params]...], "tasks": {crvId: {taskId: {"enable", "transientSts"}}}}
         (the tasks of the host and of server 3)
"""

import copy
import json
import time

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures
from vsim.handlers import va_tasks, webapi_path

API = "BORV.Vantory.IVA.Simulator"
METHODS = ("Acquire", "KeepAlive", "Add", "Remove")
IN_USE = 549
LEASE_S = 30.0
ELSEWHERE = "another client"
ADJUSTING = va_tasks.ADJUSTING
# "recEvtType" of an analytics result's recording; other types are camera recordings.
IVA_EVENT = 4


def _runtime(state) -> dict:
    rt = state.get("va_simulator_runtime")
    if rt is None:
        rt = {"fail": Failures(IN_USE, METHODS), "calls": [], "slots": {}}
        state["va_simulator_runtime"] = rt
    return rt


def _is_int(value) -> bool:
    return isinstance(value, int) and not isinstance(value, bool)


def _end_lease(tasks, slot):
    """Gives a slot back: the task is no longer being adjusted; the changed record or None."""
    task = next((t for t in tasks or [] if t.get("id") == slot["id"]), None)
    if task is None or task.get("transientSts") != ADJUSTING:
        return None
    task["transientSts"] = 0
    return task


def _expire(state, crv_id, now, force=False):
    """Ends the server's lease when it has run out; the task records changed."""
    rt = _runtime(state)
    slot = rt["slots"].get(crv_id)
    if slot is None or (not force and (slot["holder"] == ELSEWHERE or now - slot["alive"] < LEASE_S)):
        return []
    del rt["slots"][crv_id]
    tasks = va_tasks._task_list(state, crv_id)  # pylint: disable=protected-access
    changed = []
    ended = _end_lease(tasks, slot)
    if ended is not None:
        changed.append(ended)
    task = next((t for t in tasks or [] if t.get("id") == slot["id"]), None)
    if task is not None and not task.get("deleted", False) and task.get("enable") is not True:
        task["enable"] = True
        if task not in changed:
            changed.append(task)
    return changed


def run(state, crv_id, holder, method, params, now=None):
    """Runs a call of the adjuster's API on a server: (reply, changed task records)."""
    now = time.monotonic() if now is None else now
    rt = _runtime(state)
    rt["calls"].append([crv_id, method, copy.deepcopy(params)])
    changed = _expire(state, crv_id, now)
    failed = rt["fail"].reply(method)
    if failed:
        return failed, changed
    tasks = va_tasks._task_list(state, crv_id)  # pylint: disable=protected-access
    if tasks is None:
        return {"success": False, "error": {"code": va_tasks.NOT_FOUND}}, changed
    task_id = params.get("id")
    task = next((t for t in tasks if _is_int(task_id) and t.get("id") == task_id), None)
    slot = rt["slots"].get(crv_id)
    held = slot is not None and slot["holder"] == holder and slot["id"] == task_id
    if method == "Remove":
        if held:
            slot["simulating"] = False
            slot["settings"] = None
            if params.get("blRelease") is True:
                del rt["slots"][crv_id]
                ended = _end_lease(tasks, slot)
                if ended is not None and ended not in changed:
                    changed.append(ended)
        return {"success": True}, changed
    if task is None:
        return {"success": False, "error": {"code": va_tasks.NOT_FOUND}}, changed
    if method == "Acquire":
        if task.get("deleted") is True:
            return {"success": False, "error": {"code": va_tasks.INVALID}}, changed
        if slot is not None and not held:
            return {"success": False, "error": {"code": IN_USE}}, changed
        rt["slots"][crv_id] = {"id": task_id, "holder": holder, "alive": now, "simulating": False,
                               "settings": None}
        if task.get("transientSts") != ADJUSTING:
            task["transientSts"] = ADJUSTING
            if task not in changed:
                changed.append(task)
        return {"success": True}, changed
    if not held:
        return {"success": False, "error": {"code": va_tasks.NOT_FOUND}}, changed
    slot["alive"] = now
    if method == "KeepAlive":
        return {"success": True}, changed
    if not _is_int(params.get("eventId")) or not _is_int(params.get("startTime")):
        return {"success": False, "error": {"code": va_tasks.INVALID}}, changed
    slot["simulating"] = True
    slot["settings"] = {k: copy.deepcopy(v) for k, v in params.items() if k != "id"}
    # The engine analyses the recording from "startTime" to its end, as a server's does.
    slot["length_s"] = recording_length(state, params.get("eventId"), params.get("recEvtType"))
    return {"success": True}, changed


def recording_length(state, event_id, rec_evt_type):
    """The length in seconds of the recording a simulation plays: a camera recording (event type
    0, recording_list.py's records) or an analytics result (event type 4, va_recordings.py's);
    None when the server holds no such recording."""
    from vsim.handlers import recording_list, va_recordings
    if not _is_int(event_id):
        return None
    if rec_evt_type == IVA_EVENT:
        media = va_recordings.media_of(state, event_id)
        return None if media is None else max(0, media[2] - media[1])
    for rec in recording_list.runtime(state).get("events", []):
        if isinstance(rec, dict) and rec.get("id") == event_id:
            start, stop = rec.get("startTime"), rec.get("stopTime")
            if _is_int(start) and _is_int(stop):
                return max(0, stop - start)
    return None


def simulation(state, crv_id, holder, task_id):
    """The slot of a server that the session holds for the task with a simulation added, or None."""
    slot = _runtime(state)["slots"].get(crv_id)
    if slot is None or slot["holder"] != holder or slot["id"] != task_id or not slot["simulating"]:
        return None
    return slot


def task_record(state, crv_id, task_id):
    tasks = va_tasks._task_list(state, crv_id) or []  # pylint: disable=protected-access
    return next((t for t in tasks if t.get("id") == task_id), None)


def _holder(ctx):
    return ctx.sid or "anonymous"


def _handler(method):
    async def handler(ctx):
        params = {k: v for k, v in ctx.params.items() if k not in ("api", "method", "version")}
        reply, changed = run(ctx.state, 0, _holder(ctx), method, params)
        # pylint: disable=protected-access
        await va_tasks._push_changes(changed, [])
        return reply
    return handler


for _method in METHODS:
    vsim.api(API, _method)(_handler(_method))


def _redirected_call(ctx, crv_id, call):
    if call.get("api") == API and call.get("method") in METHODS:
        params = {k: v for k, v in call.items() if k not in ("api", "method", "version")}
        return run(ctx.state, crv_id, _holder(ctx), call["method"], params)[0]
    return None


def _reservation_call(call) -> bool:
    return isinstance(call, dict) and (
        (call.get("api") == API and call.get("method") in METHODS)
        or (call.get("api") == va_tasks.API and call.get("method") in ("EnableTask", "DisableTask")))


def _redirected_compound(ctx, crv_id, call):
    """A compound of reservation calls sent to recording server 3, run call by call."""
    if call.get("api") != "BORV.Entry.Request" or crv_id != va_tasks.COMMAND_SERVER:
        return None
    calls, stop = call.get("compound"), call.get("stop_when_error")
    if not isinstance(calls, list) or not calls or not all(_reservation_call(c) for c in calls):
        return None
    if call.get("mode") not in ("parallel", "sequential") or not isinstance(stop, bool):
        return {"success": False, "error": {"code": va_tasks.INVALID}}
    results = []
    for sub in calls:
        reply = _redirected_call(ctx, crv_id, sub)
        if reply is None:
            params = {k: v for k, v in sub.items() if k not in ("api", "method", "version")}
            reply = va_tasks.run_command(ctx.state, crv_id, sub["method"], params)[0]
        result = {"api": sub.get("api"), "method": sub.get("method"), "version": sub.get("version")}
        result.update(reply)
        results.append(result)
        if stop and not reply.get("success", False):
            break
    return {"success": True, "data": {"result": results}}


webapi_path.REC_SERVER_CTX_CALLS.append(_redirected_call)
webapi_path.REC_SERVER_CTX_CALLS.append(_redirected_compound)


async def _body(request):
    try:
        body = json.loads(await request.read() or b"{}")
    except ValueError:
        return None
    return body if isinstance(body, dict) else None


async def _ctl_fail(request):
    body = await _body(request)
    try:
        _runtime(request.app["vsim"].state)["fail"].arm_named(body, key="method", required=True)
    except ControlError:
        return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True})


async def _ctl_expire(request):
    state = request.app["vsim"].state
    changed = []
    for crv_id in list(_runtime(state)["slots"]):
        for task in _expire(state, crv_id, time.monotonic(), force=True):
            if crv_id == 0:
                changed.append(task)
    # pylint: disable=protected-access
    await va_tasks._push_changes(changed, [])
    return web.json_response({"success": True})


async def _ctl_hold(request):
    body = await _body(request)
    if body is None or not _is_int(body.get("crvId")) or not _is_int(body.get("id")):
        return web.json_response({"success": False}, status=400)
    _runtime(request.app["vsim"].state)["slots"][body["crvId"]] = {
        "id": body["id"], "holder": ELSEWHERE, "alive": time.monotonic(), "simulating": False, "settings": None}
    return web.json_response({"success": True})


async def _ctl_state(request):
    rt = _runtime(request.app["vsim"].state)
    slots = {str(crv): {"id": s["id"], "simulating": s["simulating"], "settings": s["settings"],
                        "elsewhere": s["holder"] == ELSEWHERE} for crv, s in rt["slots"].items()}
    tasks = {}
    for crv_id in (0, va_tasks.COMMAND_SERVER):
        records = va_tasks._task_list(request.app["vsim"].state, crv_id) or []  # pylint: disable=protected-access
        tasks[str(crv_id)] = {str(t.get("id")): {"enable": t.get("enable"), "transientSts": t.get("transientSts", 0)}
                              for t in records}
    return web.json_response({"success": True, "data": {"slots": slots, "calls": rt["calls"], "tasks": tasks}})


def routes(app):
    vsim.add_control_route(app, "POST", "va_simulator/fail", _ctl_fail)
    vsim.add_control_route(app, "POST", "va_simulator/expire", _ctl_expire)
    vsim.add_control_route(app, "POST", "va_simulator/hold", _ctl_hold)
    vsim.add_control_route(app, "GET", "va_simulator/state", _ctl_state)
