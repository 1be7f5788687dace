"""The camera list's commands on "BORV.Vantory.Camera": "Enable", "Disable" and "Delete" v8, each
followed by the pushed "camUpdate", and the desktop shortcut's "CheckCamValid" v7. They work on
the camera list's cameras (handlers/camera_list.py, data/seed_cameras.json "list").

Fixture data/camera_commands.json: "hidden" (account -> camera ids the account may not see:
"CheckCamValid" answers item state 2 for them) and "privilege" (account -> camera id -> the
"privilege" bits the camera list serves that account: the viewer lacks the live-view bit, 2, on
camera 1).

Parameters, all checked (error 101, version other than 8: 104):
    "cameraIds"            the ids joined by ",", each a camera of the list
    "blIncludeDeletedCam"  a boolean; Enable and Disable refuse a deleted camera (101)
    "keepEvents"           Delete only, a boolean
Rights from the session user's operations (error 105): Enable and Disable need operation 17,
Delete operation 18, and removing the recordings (keepEvents false) operation 5.
Effects: Enable gives status 1 and "enabled" true, Disable status 7 and false, both pushed as
"updData" and each camera's change queued as the notification centre's message "msg_cam_enabled"
or "msg_cam_disabled" (group 2, "param1" its name; handlers/task_queue.py); Delete with keepEvents true marks the camera deleted (status 2, pushed as "updData")
unless it already was, and otherwise removes it (pushed as "delData"). The push follows the
answer.

"CheckCamValid" v7: "cameraId" an integer (else 101); "itemStatus" 1 when no such camera or it
is deleted, 2 when hidden from the account, else 0.

Test control (test mode only):
    POST /__sim/camcmd {"hold": true}     keeps the pushes of later commands until released
    POST /__sim/camcmd {"release": true}  sends the kept pushes, in order, and stops keeping
    GET  /__sim/camcmd                    {"held": n}
Failures are scripted with POST /__sim/script (a "reply" with "error").
"""

import asyncio
import json

from aiohttp import web

import vsim
from vsim import errors
from vsim.handlers import camera_list, push_channel

KEY = "camera_commands"
RUNTIME = "camera_commands_runtime"
API = "BORV.Vantory.Camera"
OPER_REMOVE_RECORDINGS, OPER_EDIT, OPER_ADD = 5, 17, 18
# The message group of cameras in the notification centre.
CAMERA_GROUP = 2


def _runtime(state) -> dict:
    rt = state.get(RUNTIME)
    if rt is None:
        rt = {"hold": False, "held": []}
        state[RUNTIME] = rt
    return rt


def privilege_for(state, account: str, cam_id: int, default):
    """The "privilege" the camera list serves the account for a camera."""
    per_user = state.get(KEY, {}).get("privilege", {}).get(account or "", {})
    return per_user.get(str(cam_id), default)


def _ids(ctx):
    text = ctx.param("cameraIds")
    if not isinstance(text, (str, int)) or isinstance(text, bool):
        return None
    parts = str(text).split(",")
    if not all(p.isdigit() for p in parts):
        return None
    ids = [int(p) for p in parts]
    known = {c["id"] for c in camera_list._runtime(ctx.state)["cameras"]}
    return ids if all(i in known for i in ids) else None


async def _push(state, message):
    rt = _runtime(state)
    if rt["hold"]:
        rt["held"].append(message)
        return
    await asyncio.sleep(0.01)  # after the answer has left
    await push_channel.broadcast(message)


def _updated(cameras) -> dict:
    return {"camUpdate": {"camRecord": {"updData": {"data": {"cameras": [camera_list._full(c) for c in cameras]}}}}}


def _check(ctx, with_keep: bool):
    if ctx.version != 8:
        return None, ctx.fail(104)
    ids = _ids(ctx)
    if ids is None or not isinstance(ctx.param("blIncludeDeletedCam"), bool):
        return None, ctx.fail(errors.INVALID_PARAMETER)
    if with_keep and not isinstance(ctx.param("keepEvents"), bool):
        return None, ctx.fail(errors.INVALID_PARAMETER)
    return ids, None


async def _set_enabled(ctx, enable: bool):
    ids, failure = _check(ctx, False)
    if failure:
        return failure
    if not ctx.allows(OPER_EDIT):
        return ctx.fail(errors.NO_PERMISSION)
    rt = camera_list._runtime(ctx.state)
    targets = [c for c in rt["cameras"] if c["id"] in ids]
    if any(c.get("camStatus", 1) == 2 for c in targets):
        return ctx.fail(errors.INVALID_PARAMETER)
    for cam in targets:
        cam["camStatus"] = 1 if enable else 7
        cam["enabled"] = enable
        cam["status_flags"] = 0
    rt["timestamp"] += 1
    asyncio.ensure_future(_push(ctx.state, _updated(targets)))
    for cam in targets:
        await _queue_message(ctx.state, cam, enable)
    return ctx.ok()


async def _queue_message(state, camera, enable):
    """The notification centre's message of a camera enabled or disabled ("param1" its name)."""
    from vsim.handlers import task_queue  # pylint: disable=import-outside-toplevel
    await task_queue.queue_message(state, "msg_cam_enabled" if enable else "msg_cam_disabled", CAMERA_GROUP,
                                   camera.get("ownerCrvId", 0) or 0, (camera.get("name", ""),))


async def set_enabled_by_rule(state, crv_id, cam_id, enable: bool):
    """An action rule's "Enable camera" or "Disable camera" of a camera of the list (a host
    camera by its id, a recording server's by its id there): the camera takes the state the
    commands give it, pushed alike, and the notification centre's message "msg_cam_enabled" or
    "msg_cam_disabled" (group 2, "param1" the camera's name) is queued. None when the list holds
    no such camera (or a deleted one), else the camera's name."""
    rt = camera_list._runtime(state)
    found = next((c for c in rt["cameras"] if (c.get("ownerCrvId", 0) or 0) == crv_id
                  and (c.get("camIdOnRecServer") if crv_id else c["id"]) == cam_id), None)
    if found is None or found.get("camStatus", 1) == 2:
        return None
    found["camStatus"] = 1 if enable else 7
    found["enabled"] = enable
    found["status_flags"] = 0
    rt["timestamp"] += 1
    await _push(state, _updated([found]))
    await _queue_message(state, found, enable)
    return found.get("name", "")


@vsim.api(API, "Enable")
async def enable(ctx):
    return await _set_enabled(ctx, True)


@vsim.api(API, "Disable")
async def disable(ctx):
    return await _set_enabled(ctx, False)


@vsim.api(API, "Delete")
async def delete(ctx):
    ids, failure = _check(ctx, True)
    if failure:
        return failure
    keep = ctx.param("keepEvents")
    if not ctx.allows(OPER_ADD) or (not keep and not ctx.allows(OPER_REMOVE_RECORDINGS)):
        return ctx.fail(errors.NO_PERMISSION)
    rt = camera_list._runtime(ctx.state)
    marked, removed = [], []
    for cam in [c for c in rt["cameras"] if c["id"] in ids]:
        if keep and cam.get("camStatus", 1) != 2:
            cam.update({"camStatus": 2, "enabled": False, "status_flags": 0})
            marked.append(cam)
        else:
            removed.append(cam["id"])
    rt["cameras"] = [c for c in rt["cameras"] if c["id"] not in removed]
    rt["timestamp"] += 1
    if marked:
        asyncio.ensure_future(_push(ctx.state, _updated(marked)))
    if removed:
        message = {"camUpdate": {"camRecord": {"delData": {"data": [{"id": i} for i in removed]}}}}
        asyncio.ensure_future(_push(ctx.state, message))
    return ctx.ok()


@vsim.api(API, "CheckCamValid")
async def check_cam_valid(ctx):
    if ctx.version != 7:
        return ctx.fail(104)
    cam_id = ctx.param("cameraId")
    if not isinstance(cam_id, int) or isinstance(cam_id, bool):
        return ctx.fail(errors.INVALID_PARAMETER)
    cam = next((c for c in camera_list._runtime(ctx.state)["cameras"] if c["id"] == cam_id), None)
    account = (ctx.user or {}).get("name", "")
    if cam is None or cam.get("camStatus", 1) == 2:
        status = 1
    elif cam_id in ctx.state.get(KEY, {}).get("hidden", {}).get(account, []):
        status = 2
    else:
        status = 0
    return ctx.ok({"itemStatus": status})


async def _ctl(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    rt = _runtime(request.app["vsim"].state)
    if body.get("hold") is True:
        rt["hold"] = True
    if body.get("release") is True:
        rt["hold"] = False
        held, rt["held"] = rt["held"], []
        for message in held:
            await push_channel.broadcast(message)
    return web.json_response({"success": True, "data": {"held": len(rt["held"])}})


async def _ctl_state(request):
    rt = _runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"held": len(rt["held"])}})


def routes(app):
    vsim.add_control_route(app, "POST", "camcmd", _ctl)
    vsim.add_control_route(app, "GET", "camcmd", _ctl_state)
