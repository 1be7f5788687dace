"""Server side of mounted recording archives: the records "BORV.Vantory.Recording.Mount" "Load"
answers (handlers/sources.py serves it from the sources fixture's "mounts"), changed here:
    "BORV.Vantory.Recording.Mount" "Delete"         "eventmountlist" ids "3,7": status 5
                                                    (deleting) until settled
    "BORV.Vantory.Recording.Mount" "Enable"         the ids: enabled, status 0
    "BORV.Vantory.Recording.Mount" "Disable"        the ids: disabled, status 1
    "BORV.Vantory.Recording.Mount.Wizard" "Save"    "crvId", "shareName", "bkplist" (the text
                                                    of {"data": [archive, ...]}): one new mount
                                                    per archive, status 4 (configuring) until
                                                    settled; an archive already mounted is 117
    "BORV.Vantory.Recording.Mount.Wizard" "BackupEnum" "shareName" of the server the call goes
                                                    to (host or, redirected, 3 and 5):
                                                    {"backuplist": [...]}, 117 for an unknown folder
Every change pushes the event task 19 (mounted recordings changed).

Fixture: the archives per server and shared folder are below ("public" of the host holds three,
the first mounted by the sources fixture as mount 61; server 3's "public" two).

Test control (test mode only):
    POST /__sim/rec_mount {"settle": true}    configuring mounts become normal, deleting ones go
    POST /__sim/rec_mount {"fill": n}         n mounts in all (normal, enabled), as a full list
    POST /__sim/rec_mount {"fail": {"method": m, "code": n, "count": k}}   the next k (default 1)
                                              calls of m fail with error n (default 117)
    GET  /__sim/rec_mount                     {"calls": [{"method", "params"}], "mounts": [...]}
"""

import asyncio
import copy
import json

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures
from vsim.handlers import push_channel, task_queue, webapi_path

MOUNT_API = "BORV.Vantory.Recording.Mount"
WIZARD_API = "BORV.Vantory.Recording.Mount.Wizard"
RUNTIME = "rec_mount"

ARCHIVES = {
    "0": {"public": [
        {"expid": "exp-host-2023", "name": "Archive 2023", "camlist": "Old lobby", "srcdir": "public/a2023",
         "start_time": 1672531200, "stop_time": 1675209600},
        {"expid": "exp-host-yard", "name": "Yard week", "camlist": "Yard, Gate", "srcdir": "public/yard",
         "start_time": 1680307200, "stop_time": 1680912000},
        {"expid": "exp-host-dock", "name": "Dock night", "camlist": "Dock", "srcdir": "public/dock",
         "start_time": 1685577600, "stop_time": 1685620800}],
        "backup": []},
    "3": {"public": [
        {"expid": "exp-crv3-lobby", "name": "Lobby NVR export", "camlist": "Lobby, Stairs",
         "srcdir": "public/lobby", "start_time": 1690848000, "stop_time": 1690934400},
        {"expid": "exp-crv3-ramp", "name": "Ramp", "camlist": "Ramp", "srcdir": "public/ramp",
         "start_time": 1693526400, "stop_time": 1693612800}]},
    "5": {},
}


def _runtime(state) -> dict:
    rt = state.get(RUNTIME)
    if rt is None:
        rt = {"calls": [], "fail": Failures(), "archives": copy.deepcopy(ARCHIVES)}
        state[RUNTIME] = rt
    return rt


def _mounts(state) -> list:
    return state["sources"]["mounts"]["eventmount"]


def _changed(state) -> None:
    message = task_queue.event_message(state, 19)
    asyncio.get_running_loop().create_task(push_channel.broadcast(message))


def _ids(text):
    if not isinstance(text, str) or not text:
        return None
    try:
        return [int(part) for part in text.split(",")]
    except ValueError:
        return None


def _begin(ctx, method):
    rt = _runtime(ctx.state)
    rt["calls"].append({"method": method, "params": copy.deepcopy(ctx.params)})
    if ctx.version != 1:
        return ctx.fail(104)
    return rt["fail"].reply(method)


def _change(ctx, method, apply):
    refused = _begin(ctx, method)
    if refused:
        return refused
    ids = _ids(ctx.param("eventmountlist"))
    if ids is None:
        return ctx.fail(120)
    for mount in _mounts(ctx.state):
        if mount.get("id") in ids:
            apply(mount)
    _changed(ctx.state)
    return ctx.ok()


@vsim.api(MOUNT_API, "Delete")
async def delete(ctx):
    return _change(ctx, "Delete", lambda m: m.update({"status": 5}))


@vsim.api(MOUNT_API, "Enable")
async def enable(ctx):
    return _change(ctx, "Enable", lambda m: m.update({"enable": True, "status": 0}))


@vsim.api(MOUNT_API, "Disable")
async def disable(ctx):
    return _change(ctx, "Disable", lambda m: m.update({"enable": False, "status": 1}))


@vsim.api(WIZARD_API, "Save")
async def save(ctx):
    refused = _begin(ctx, "Save")
    if refused:
        return refused
    crv_id, share = ctx.param("crvId"), ctx.param("shareName")
    try:
        archives = json.loads(ctx.param("bkplist"))["data"]
    except (TypeError, ValueError, KeyError):
        return ctx.fail(120)
    if not isinstance(crv_id, int) or not isinstance(share, str) or not isinstance(archives, list) or not archives:
        return ctx.fail(120)
    known = {a["expid"]: a for a in _runtime(ctx.state)["archives"].get(str(crv_id), {}).get(share, [])}
    mounted = {m.get("expid") for m in _mounts(ctx.state)}
    for archive in archives:
        expid = archive.get("expid") if isinstance(archive, dict) else None
        if expid not in known or expid in mounted or archive.get("checked") is not True:
            return ctx.fail(117)
    mounts = _mounts(ctx.state)
    for archive in archives:
        record = known[archive["expid"]]
        mounts.append({"id": max((m.get("id", 0) for m in mounts), default=0) + 1, "crvId": crv_id,
                       "name": record["name"], "start_time": record["start_time"], "stop_time": record["stop_time"],
                       "status": 4, "enable": True, "expid": record["expid"],
                       "camlist": [{"id": 950 + i, "name": name.strip(), "status": 1}
                                   for i, name in enumerate(record["camlist"].split(","))]})
    _changed(ctx.state)
    return ctx.ok()


def _backup_enum(state, crv_id, params):
    share = params.get("shareName")
    archives = _runtime(state)["archives"].get(str(crv_id), {}).get(share) if isinstance(share, str) else None
    if archives is None:
        return {"success": False, "error": {"code": 117}}
    return {"success": True, "data": {"backuplist": [dict(a, checked=False) for a in archives]}}


@vsim.api(WIZARD_API, "BackupEnum")
async def backup_enum(ctx):
    refused = _begin(ctx, "BackupEnum")
    return refused or _backup_enum(ctx.state, 0, ctx.params)


def redirected(state, crv_id, call):
    """BackupEnum asked of a recording server through the central-management redirect."""
    if (call.get("api"), call.get("method")) != (WIZARD_API, "BackupEnum"):
        return None
    _runtime(state)["calls"].append({"method": "BackupEnum", "params": dict(call, crvId=crv_id)})
    return _backup_enum(state, crv_id, call)


webapi_path.REC_SERVER_CALLS.append(redirected)


async def _ctl(request):
    state = request.app["vsim"].state
    rt = _runtime(state)
    if request.method == "GET":
        return web.json_response({"success": True, "data": {"calls": rt["calls"], "mounts": _mounts(state)}})
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    mounts = _mounts(state)
    if body.get("settle") is True:
        mounts[:] = [m for m in mounts if m.get("status") != 5]
        for mount in mounts:
            if mount.get("status") == 4:
                mount["status"] = 0
    elif isinstance(body.get("fill"), int) and 0 <= body["fill"] <= 1000:
        del mounts[body["fill"]:]
        while len(mounts) < body["fill"]:
            n = len(mounts)
            mounts.append({"id": 1000 + n, "crvId": 0, "name": "Mount %03d" % n, "start_time": 1600000000 + n,
                           "stop_time": 1600086400 + n, "status": 0, "enable": True, "expid": "fill-%d" % n,
                           "camlist": []})
    elif "fail" in body:
        try:
            rt["fail"].arm_nested(body)
        except ControlError:
            return web.json_response({"success": False}, status=400)
    else:
        return web.json_response({"success": False}, status=400)
    _changed(state)
    return web.json_response({"success": True})


def routes(app):
    vsim.add_control_route(app, "POST", "rec_mount", _ctl)
    vsim.add_control_route(app, "GET", "rec_mount", _ctl)
