"""Server side of the stored notification messages and the message-type settings: the pages of
"BORV.Vantory.TaskQueue" "List" with "blLoadFromDB" true (task_queue.py hands those calls to
stored_page), and "GetSetting" / "SetSetting" (one boolean per message type: whether it is sent
to desktop clients).

A page holds the messages of task_queue.py's state, newest first: "start" (default 0), "limit"
(default 50), "crvId" (-1 all servers of a central-management host, else the messages of that
server id, 0 the host). Answers {"msgqueue": [...], "total": n}.

Fixture: data/taskqueue_pages.json: the server's message types, each one the client has a
description for ("log_ui_desc_" + "logTypeKey"), a few in the log group of each category of the
client's settings table (system 0 and 9, camera 2, I/O module 16, ...), sent to desktop clients
or not, and one of a log group no category lists.

Test control (test mode only):
    POST /__sim/taskqueue/messages {"count": n, "crvIds": [0, 1, ...], "logKey": key}
                    replaces the stored messages (task_queue.py's) by n generated ones
                    (ids 1..n, one a minute back from now, "crvId" taken in turn from
                    crvIds, default [0]); answers {"total": n}
    POST /__sim/taskqueue/settings {"settings": [...]} and/or {"fail": code or null}
                    replaces the settings, and makes "SetSetting" fail with that error code
                    (null: succeed again)
    POST /__sim/taskqueue/service {"service": id, "enabled": bool}
                    switches an add-on service in the session script's
                    "addonsService"."serviceInfo" (the list grows to reach the id)
"""

import time

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures

KEY = "taskqueue_pages"


def _data(state) -> dict:
    return state[KEY]


def _failures(state) -> Failures:
    """The failure of "SetSetting", made from the fixture's "set_setting_error" (null: none)."""
    data = _data(state)
    if "_fail" not in data:
        data["_fail"] = Failures(methods=("SetSetting",))
        data["_fail"].arm_code({"fail": data.get("set_setting_error")}, "SetSetting", count=None)
    return data["_fail"]


def _int(value, default):
    return value if isinstance(value, int) and not isinstance(value, bool) else default


def stored_page(ctx, messages):
    start = max(0, _int(ctx.param("start"), 0))
    limit = max(0, _int(ctx.param("limit"), 50))
    crv_id = _int(ctx.param("crvId"), 0)
    if crv_id != -1:
        messages = [m for m in messages if m["crvId"] == crv_id]
    messages = sorted(messages, key=lambda m: (m["time"], m["id"]), reverse=True)
    return ctx.ok({"msgqueue": messages[start:start + limit], "total": len(messages)})


@vsim.api("BORV.Vantory.TaskQueue", "GetSetting")
async def get_setting(ctx):
    return ctx.ok(_data(ctx.state)["settings"])


@vsim.api("BORV.Vantory.TaskQueue", "SetSetting")
async def set_setting(ctx):
    data = _data(ctx.state)
    failed = _failures(ctx.state).reply("SetSetting")
    if failed:
        return failed
    changes = ctx.param("data")
    if not isinstance(changes, list) or not all(
            isinstance(c, dict) and isinstance(c.get("logTypeKey"), str) and isinstance(c.get("blShow"), bool)
            for c in changes):
        return ctx.fail(120)
    shown = {c["logTypeKey"]: c["blShow"] for c in changes}
    for record in data["settings"]:
        if record["logTypeKey"] in shown:
            record["blShow"] = shown[record["logTypeKey"]]
    return ctx.ok()


async def _read_json(request):
    try:
        return await request.json()
    except ValueError:
        return None


def _bad():
    return web.json_response({"success": False}, status=400)


async def _ctl_messages(request):
    body = await _read_json(request)
    if not isinstance(body, dict) or _int(body.get("count"), -1) < 0:
        return _bad()
    crv_ids = body.get("crvIds", [0])
    if not isinstance(crv_ids, list) or not crv_ids or not all(isinstance(i, int) for i in crv_ids):
        return _bad()
    log_key = body.get("logKey", "msg_cam_setting_change")
    now = int(time.time())
    messages = [{"id": i, "level": 1, "grpType": 2, "time": now - 60 * (i - 1),
                 "crvId": crv_ids[(i - 1) % len(crv_ids)], "logKey": log_key, "hasRead": False,
                 "param1": "Setting %d" % i, "param2": "Camera %d" % i, "param3": str(i)}
                for i in range(1, body["count"] + 1)]
    request.app["vsim"].state["task_queue"]["messages"] = messages
    return web.json_response({"success": True, "data": {"total": len(messages)}})


async def _ctl_settings(request):
    body = await _read_json(request)
    if not isinstance(body, dict):
        return _bad()
    data = _data(request.app["vsim"].state)
    if "settings" in body:
        if not isinstance(body["settings"], list):
            return _bad()
        data["settings"] = body["settings"]
    try:
        _failures(request.app["vsim"].state).arm_code(body, "SetSetting", count=None)
    except ControlError:
        return _bad()
    return web.json_response({"success": True, "data": {"settings": data["settings"]}})


async def _ctl_service(request):
    body = await _read_json(request)
    if not isinstance(body, dict) or _int(body.get("service"), -1) < 0 or \
            not isinstance(body.get("enabled"), bool):
        return _bad()
    services = request.app["vsim"].state["stores"]["session"]["addonsService"]["serviceInfo"]
    while len(services) <= body["service"]:
        services.append({"blEnabled": False})
    services[body["service"]] = {"blEnabled": body["enabled"]}
    return web.json_response({"success": True, "data": {"serviceInfo": services}})


def routes(app):
    vsim.add_control_route(app, "POST", "taskqueue/messages", _ctl_messages)
    vsim.add_control_route(app, "POST", "taskqueue/settings", _ctl_settings)
    vsim.add_control_route(app, "POST", "taskqueue/service", _ctl_service)
