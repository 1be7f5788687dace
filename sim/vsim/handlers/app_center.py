"""The application centre's add-on list, on the host and on the recording servers.

"BORV.Vantory.AppCenter" "List" v1: {"appList": [...]}, one element per add-on of the fixture in
its order, each with "id", "name" and "desc" (string-table references {"section", "key"},
"desc" with its "formatArgs"), "className" (the add-on's own app, when it has one), "class",
"tags", "ops" and "screenshots", the server add-ons with "service" ("id", "blEnabled",
"autoUpdate", "enableCrvList", "modelName", "Info" with "version", "vtryMinVersion",
"maintainer", "date") and those offering a new version with "update" ("status",
"new_version"). "isCMSSync" is in "service" only when the call's "includeCMSSync" is true.
The fixture also holds an element with an id no add-on has (99) and one whose "id" is a text,
and members of the wrong type ("tags" of 2 is a text, "ops" of 11 holds a text).
A recording server (through the host's redirect) answers the same list with its time-lapse
add-on (9, service 8) running, stopped or absent, or the call failing (117).

Operations of the add-ons are the flows' own; here a running add-on offers Open (when it has an
app) and Stop, a stopped one Run, an add-on with a new version Update first.
"BORV.Vantory.AddOns" "GetUpdateInfo" ("newUpdateCnt") is task_queue.py's: the controls below
keep its count equal to the number of add-ons offering Update.

"BORV.Vantory.AppCenter" "Operation" v1 {"id", "operation"} runs (0) or stops (4) an add-on with
a service: the change is pending until "BORV.Vantory.AddOns" "CheckEnableDone" v1 {"service"}
has answered {"blDone": false} a few times (2 by default), and the answer {"blDone": true} makes
it (as the "service" control below, with its task-queue push). Update (2) starts the new
version's download: "DownloadProgress" v1 {"service"} answers {"percent"} 0, 50, 100 on
successive calls, and "Update" v1 {"service"} installs it (the add-on no longer offers Update).
Restore (3) succeeds for an add-on offering it. Automatic update on (6) or off (7) switches it as
the "autoUpdate" control does. An operation the add-on does not offer, an unknown add-on or one
without a service fails with 117; so does "CheckEnableDone", "DownloadProgress" or "Update" of a
service no add-on has. A "CheckEnableDone" of a service with nothing pending answers done.

Fixture: data/app_center.json ("apps": the list elements; "status_names": the names of
stores.py's "GetAppsStatus" that follow an add-on's running state).

Test control (test mode only):
    POST /__sim/appcenter {"service": {"id": app, "enabled": bool}}
                    runs or stops an add-on: its "blEnabled" and "ops" change, the add-on state
                    of "GetAppsStatus" follows and the finished service task (type 8, the
                    service number) is pushed on the task queue ("taskqueueUpdate")
    POST /__sim/appcenter {"autoUpdate": {"id": app, "on": bool}}
                    switches automatic update: "autoUpdate" and the 6 / 7 of "ops" change and
                    {"applicationUpdate": {"service": n, "autoUpdate": on}} is pushed
    POST /__sim/appcenter {"update": {"id": app, "available": bool}}
                    offers a new version (Update first in "ops", an "update" object) or none
    POST /__sim/appcenter {"fail": {"code": n, "count": k}}
                    the next k (default 1) host "List" calls fail with error n
    POST /__sim/appcenter {"timeLapse": "enabled" | "disabled" | "absent" | "fail"}
                    the recording servers' time-lapse add-on (also /__sim/camschedule)
    POST /__sim/appcenter {"opFail": {"code": n, "count": k}}
                    the next k (default 1) "Operation" calls fail with error n
    POST /__sim/appcenter {"checks": n}
                    the "not done" answers of "CheckEnableDone" after each run or stop
    GET  /__sim/appcenter
                    {"lists": [{"crvId": id, "includeCMSSync": value} of each List call],
                     "operations": [{"id": app, "operation": op} of each Operation call]}
"""

import copy

from aiohttp import web

import vsim
from vsim.handlers import push_channel, stores, webapi_path

KEY = "app_center"
RUNTIME = "app_center_runtime"
TIME_LAPSE = 9
_MODES = ("enabled", "disabled", "absent", "fail")


def runtime(state) -> dict:
    rt = state.get(RUNTIME)
    if rt is None:
        rt = {"time_lapse": "enabled", "lists": [], "fail": None, "op_fail": None, "checks": 2,
              "pending": {}, "downloads": {}, "operations": []}
        state[RUNTIME] = rt
    return rt


def set_time_lapse(state, mode) -> bool:
    if mode not in _MODES:
        return False
    runtime(state)["time_lapse"] = mode
    return True


def _apps(state) -> list:
    return state[KEY]["apps"]


def _find(state, app_id):
    for element in _apps(state):
        if element.get("id") == app_id and isinstance(app_id, int) and not isinstance(app_id, bool):
            return element
    return None


def _running_ops(element, enabled):
    ops = [op for op in element.get("ops", []) if op in (2, 6, 7)] if isinstance(element.get("ops"), list) else []
    update = [2] if 2 in ops else []
    auto = [op for op in ops if op in (6, 7)]
    base = ([1] if element.get("className") else []) + [4] if enabled else [0]
    return update + base + auto


def _view(element, include_sync, time_lapse=None):
    out = copy.deepcopy(element)
    service = out.get("service")
    if isinstance(service, dict) and not include_sync:
        service.pop("isCMSSync", None)
    if time_lapse is not None and out.get("id") == TIME_LAPSE and isinstance(service, dict):
        service["blEnabled"] = time_lapse == "enabled"
        out["ops"] = _running_ops(out, service["blEnabled"])
    return out


def _list(state, crv_id, include_sync, recording_server):
    rt = runtime(state)
    rt["lists"].append({"crvId": crv_id, "includeCMSSync": include_sync})
    mode = rt["time_lapse"] if recording_server else None
    if mode == "fail":
        return None, 117
    if not recording_server and rt["fail"]:
        fail = rt["fail"]
        fail["count"] -= 1
        if fail["count"] <= 0:
            rt["fail"] = None
        return None, fail["code"]
    apps = [_view(e, include_sync, mode) for e in _apps(state)
            if not (mode == "absent" and e.get("id") == TIME_LAPSE)]
    return {"appList": apps}, None


def _flag(value):
    if isinstance(value, str):
        return value.lower() == "true"
    return bool(value)


@vsim.api("BORV.Vantory.AppCenter", "List")
async def app_list(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    data, error = _list(ctx.state, 0, _flag(ctx.param("includeCMSSync", False)), False)
    return ctx.fail(error) if error else ctx.ok(data)


def redirected(ctx, crv_id, call):
    if call.get("api") != "BORV.Vantory.AppCenter" or call.get("method") != "List":
        return None
    data, error = _list(ctx.state, crv_id, _flag(call.get("includeCMSSync", False)), True)
    return ctx.fail(error) if error else ctx.ok(data)


webapi_path.REC_SERVER_CTX_CALLS.append(redirected)


def _update_count(state) -> int:
    return sum(1 for e in _apps(state) if isinstance(e.get("ops"), list) and 2 in e["ops"])


async def _switch(state, app_id, enabled):
    """True and the task-queue message pushed (None for an add-on no store state follows), or
    False and None for an add-on without a service."""
    element = _find(state, app_id)
    if element is None or not isinstance(element.get("service"), dict):
        return False, None
    element["service"]["blEnabled"] = enabled
    element["ops"] = _running_ops(element, enabled)
    name = state[KEY].get("status_names", {}).get(str(app_id))
    if not name:
        return True, None
    return True, await stores.switch_service(state, {name: enabled}, element["service"]["id"])


async def _auto_update(state, app_id, on):
    element = _find(state, app_id)
    if element is None or not isinstance(element.get("service"), dict):
        return None
    element["service"]["autoUpdate"] = on
    ops = [op for op in element.get("ops", []) if op not in (6, 7)]
    element["ops"] = ops + [7 if on else 6]
    message = {"applicationUpdate": {"service": element["service"]["id"], "autoUpdate": on}}
    await push_channel.broadcast(message)
    return message


def _offer_update(state, app_id, available):
    element = _find(state, app_id)
    if element is None:
        return False
    ops = [op for op in element.get("ops", []) if op != 2]
    if available:
        element["ops"] = [2] + ops
        element["update"] = {"status": 1, "new_version": "9.9.9"}
    else:
        element["ops"] = ops
        element.pop("update", None)
    state["task_queue"]["addon_updates"] = _update_count(state)
    return True


def _int(value):
    if isinstance(value, bool):
        return None
    if isinstance(value, int):
        return value
    if isinstance(value, str) and value.lstrip("-").isdigit():
        return int(value)
    return None


def _by_service(state, service):
    if service is None:
        return None
    for element in _apps(state):
        info = element.get("service")
        if isinstance(info, dict) and info.get("id") == service:
            return element
    return None


@vsim.api("BORV.Vantory.AppCenter", "Operation")
async def operation(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    state = ctx.state
    rt = runtime(state)
    app_id, op = _int(ctx.param("id")), _int(ctx.param("operation"))
    rt["operations"].append({"id": app_id, "operation": op})
    if rt["op_fail"]:
        fail = rt["op_fail"]
        fail["count"] -= 1
        if fail["count"] <= 0:
            rt["op_fail"] = None
        return ctx.fail(fail["code"])
    element = _find(state, app_id)
    if element is None or not isinstance(element.get("service"), dict) or op not in (element.get("ops") or []):
        return ctx.fail(117)
    service = element["service"]["id"]
    if op in (0, 4):
        rt["pending"][service] = {"id": app_id, "enabled": op == 0, "checks": rt["checks"]}
    elif op == 2:
        rt["downloads"][service] = 0
    elif op in (6, 7):
        await _auto_update(state, app_id, op == 6)
    return ctx.ok()


@vsim.api("BORV.Vantory.AddOns", "CheckEnableDone")
async def check_enable_done(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    service = _int(ctx.param("service"))
    if _by_service(ctx.state, service) is None:
        return ctx.fail(117)
    pending = runtime(ctx.state)["pending"].get(service)
    if pending is None:
        return ctx.ok({"blDone": True})
    if pending["checks"] > 0:
        pending["checks"] -= 1
        return ctx.ok({"blDone": False})
    del runtime(ctx.state)["pending"][service]
    await _switch(ctx.state, pending["id"], pending["enabled"])
    return ctx.ok({"blDone": True})


@vsim.api("BORV.Vantory.AddOns", "DownloadProgress")
async def download_progress(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    service = _int(ctx.param("service"))
    downloads = runtime(ctx.state)["downloads"]
    if service not in downloads:
        return ctx.fail(117)
    percent = downloads[service]
    downloads[service] = min(100, percent + 50)
    return ctx.ok({"percent": percent})


@vsim.api("BORV.Vantory.AddOns", "Update")
async def service_update(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    service = _int(ctx.param("service"))
    element = _by_service(ctx.state, service)
    downloads = runtime(ctx.state)["downloads"]
    if element is None or downloads.get(service) != 100:
        return ctx.fail(117)
    del downloads[service]
    _offer_update(ctx.state, element["id"], False)
    return ctx.ok()


async def _ctl(request):
    try:
        body = await request.json()
    except ValueError:
        body = None
    state = request.app["vsim"].state
    bad = web.json_response({"success": False}, status=400)
    if not isinstance(body, dict):
        return bad
    data = {}
    if "service" in body:
        member = body["service"]
        if not isinstance(member, dict):
            return bad
        ok, data["message"] = await _switch(state, member.get("id"), bool(member.get("enabled")))
        if not ok:
            return bad
    if "autoUpdate" in body:
        member = body["autoUpdate"]
        if not isinstance(member, dict):
            return bad
        data["message"] = await _auto_update(state, member.get("id"), bool(member.get("on")))
        if data["message"] is None:
            return bad
    if "update" in body:
        member = body["update"]
        if not isinstance(member, dict) or not _offer_update(state, member.get("id"), bool(member.get("available"))):
            return bad
        data["newUpdateCnt"] = state["task_queue"]["addon_updates"]
    if "fail" in body:
        member = body["fail"]
        if not isinstance(member, dict) or not isinstance(member.get("code"), int):
            return bad
        runtime(state)["fail"] = {"code": member["code"], "count": int(member.get("count", 1))}
    if "opFail" in body:
        member = body["opFail"]
        if not isinstance(member, dict) or not isinstance(member.get("code"), int):
            return bad
        runtime(state)["op_fail"] = {"code": member["code"], "count": int(member.get("count", 1))}
    if "checks" in body:
        if not isinstance(body["checks"], int) or body["checks"] < 0:
            return bad
        runtime(state)["checks"] = body["checks"]
    if "timeLapse" in body and not set_time_lapse(state, body["timeLapse"]):
        return bad
    return web.json_response({"success": True, "data": data})


async def _ctl_state(request):
    rt = runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"lists": rt["lists"], "operations": rt["operations"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "appcenter", _ctl)
    vsim.add_control_route(app, "GET", "appcenter", _ctl_state)
