"""Server side of the client's task queue and notification centre: the task-queue list and
clear, the periodic checks (add-on updates, shared-folder usage; the firmware check,
"BORV.Vantory.System" "GetFirmwareInfo", is in system.py), the intercom
camera's door control, and the pushes "taskqueueUpdate" and "intercomLogUpdate". (The intercom camera's
snapshot, "BORV.Vantory.Camera" "GetSnapshot", is in camera_detail.py.)
("BORV.Vantory.CMS" "GetInfo" is in stores.py.)

Fixture: data/task_queue.json (event tasks, messages, the rule members of the List reply,
add-on update count, shares, the intercom camera with its calling-notify settings).

"List" answers "taskqueue", "msgqueue" and the five rule members ("nonRecMode", "volSpace",
"camNonRecCnt", "recServerMask", "CmsMode", "central_failover_status" when set in "rules");
with "isReading" true every message becomes read. "Clear" empties the messages.
"ListShareUsage" with "shareId" -1 answers the fixture's "shares" (the transactions folder check);
with the id of a recording folder it is the storage module's call (handlers/rec_storage.py).
"DoorControl" is recorded in "door_controls" and fails with code 117 while "door_fail" is set.

event_message() queues the event task of a changed record family; the change calls of
stores.py ("stores/crv") and sources.py ("sources/change" of camgroup and layout) push it.
queue_message() queues a message of the notification centre, as the host does when it writes a
log entry of a type it sends to desktop clients (the "blShow" of the message-type settings,
handlers/taskqueue_pages.py): home mode entered or left (handlers/homemode.py, by hand or by an
action rule), a camera enabled or disabled by an action rule (handlers/rule_engine.py). The
message takes the next id of the queue (above every message queued before, a cleared queue
included) and the server's clock, is kept unread in "messages" (what "List" answers) and is
pushed as {"taskqueueUpdate": {"msgqueue": [message]}}, which the notification centre merges.

Test control (test mode only):
    POST /__sim/taskqueue/push {"taskqueue": [...], "msgqueue": [...], ...}
                    sends {"taskqueueUpdate": body} to every open push socket; messages of
                    "msgqueue" are kept in the list too; answers {"message": ...}
    POST /__sim/taskqueue/intercom {...}
                    sends {"intercomLogUpdate": body} to every open push socket
    POST /__sim/taskqueue/set {"rules": {...}, "door_fail": bool, "tasks": [...], ...}
                    replaces those members of the fixture state ("rules" is merged); a
                    "firmware" member is answered by "GetFirmwareInfo" in place of system.py's set
    GET  /__sim/taskqueue/state     the fixture state (messages, door_controls ...)
"""

import json

from aiohttp import web

import vsim
from vsim import model as server_model
from vsim.handlers import push_channel

KEY = "task_queue"
def _data(state) -> dict:
    return state[KEY]


@vsim.api("BORV.Vantory.TaskQueue", "List")
async def list_queue(ctx):
    data = _data(ctx.state)
    if ctx.param("blLoadFromDB") is True:
        # The message list window pages the stored messages (taskqueue_pages.py).
        from vsim.handlers import taskqueue_pages  # pylint: disable=import-outside-toplevel
        return taskqueue_pages.stored_page(ctx, data["messages"])
    if ctx.param("isReading") is True:
        for message in data["messages"]:
            message["hasRead"] = True
    reply = {"taskqueue": data["tasks"], "msgqueue": data["messages"]}
    reply.update(data["rules"])
    return ctx.ok(reply)


@vsim.api("BORV.Vantory.TaskQueue", "Clear")
async def clear_queue(ctx):
    _data(ctx.state)["messages"] = []
    return ctx.ok()


@vsim.api("BORV.Vantory.AddOns", "GetUpdateInfo")
async def addon_update_info(ctx):
    if ctx.version != 2:
        return ctx.fail(104)
    return ctx.ok({"newUpdateCnt": _data(ctx.state)["addon_updates"]})


@vsim.api("BORV.Vantory.Share", "ListShareUsage")
async def share_usage(ctx):
    share_id = ctx.param("shareId", -1)
    if share_id != -1:
        # The services of one recording folder: the storage module's form of the call.
        from vsim.handlers import rec_storage  # pylint: disable=import-outside-toplevel
        return rec_storage.answer_here(ctx, "BORV.Vantory.Share", "ListShareUsage")
    return ctx.ok({"usage": _data(ctx.state)["shares"]})


@vsim.api("BORV.Vantory.Camera.Intercom", "DoorControl")
async def door_control(ctx):
    data = _data(ctx.state)
    params = {k: v for k, v in ctx.params.items() if k not in ("api", "method", "version")}
    data["door_controls"].append(params)
    if data.get("door_fail"):
        return ctx.fail(117)
    return ctx.ok()


@vsim.api("BORV.Vantory.Camera.Intercom", "GetSetting")
async def intercom_setting(ctx):
    return ctx.ok({"intercom": [_data(ctx.state)["intercom"]]})


async def _read_json(request):
    try:
        return json.loads(await request.read())
    except ValueError:
        return None


def event_message(state, task_type: int, param1="", param2="", param3="") -> dict:
    """Queues one event task, as the host does when a record family changes (3: recording
    servers, param1 their ids; 5: layouts, param1 "update" or "delete", param2 the id, param3
    the server; 15: camera groups, param1 the id), and answers the "taskqueueUpdate" message
    that carries it. Its id is the next of the server's one task queue (vsim/model), above every
    queued one, so the client passes it on."""
    tasks = _data(state)["tasks"]
    task = {"id": server_model.model(state).next_task_id(), "type": task_type,
            "param1": str(param1), "param2": str(param2), "param3": str(param3), "requestFrom": ""}
    tasks.append(task)
    return {"taskqueueUpdate": {"taskqueue": [task]}}


async def queue_message(state, log_key: str, group: int, crv_id=0, params=()):
    """Queues and pushes one message of the notification centre of type log_key in message group
    group, with up to three texts for its placeholders; None when the message-type settings keep
    that type from desktop clients."""
    settings = (state.get("taskqueue_pages") or {}).get("settings", [])
    if any(isinstance(s, dict) and s.get("logTypeKey") == log_key and s.get("blShow") is False for s in settings):
        return None
    data = _data(state)
    messages = data["messages"]
    ids = [m["id"] for m in messages if isinstance(m, dict) and isinstance(m.get("id"), int)]
    data["next_message_id"] = max(ids + [data.get("next_message_id", 0)]) + 1
    from vsim.handlers import stores  # pylint: disable=import-outside-toplevel
    texts = [str(p) for p in params][:3] + [""] * (3 - min(3, len(params)))
    message = {"id": data["next_message_id"], "level": 1, "time": stores.server_now(state), "crvId": crv_id,
               "logKey": log_key, "hasRead": False, "grpType": group,
               "param1": texts[0], "param2": texts[1], "param3": texts[2]}
    messages.append(message)
    await push_channel.broadcast({"taskqueueUpdate": {"msgqueue": [message]}})
    return message


async def _ctl_push(request):
    body = await _read_json(request)
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    data = _data(request.app["vsim"].state)
    for message in body.get("msgqueue", []):
        data["messages"].append(message)
    message = {"taskqueueUpdate": body}
    await push_channel.broadcast(message)
    return web.json_response({"success": True, "data": {"message": message}})


async def _ctl_intercom(request):
    body = await _read_json(request)
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    message = {"intercomLogUpdate": body}
    await push_channel.broadcast(message)
    return web.json_response({"success": True, "data": {"message": message}})


async def _ctl_set(request):
    body = await _read_json(request)
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    data = _data(request.app["vsim"].state)
    for key, value in body.items():
        if key == "rules" and isinstance(value, dict):
            data[key].update(value)
        else:
            data[key] = value
    return web.json_response({"success": True, "data": data})


async def _ctl_state(request):
    return web.json_response({"success": True, "data": _data(request.app["vsim"].state)})


def routes(app):
    vsim.add_control_route(app, "POST", "taskqueue/push", _ctl_push)
    vsim.add_control_route(app, "POST", "taskqueue/intercom", _ctl_intercom)
    vsim.add_control_route(app, "POST", "taskqueue/set", _ctl_set)
    vsim.add_control_route(app, "GET", "taskqueue/state", _ctl_state)




server_model.id_source("task", lambda state: server_model.ids_of(_data(state)["tasks"]))
