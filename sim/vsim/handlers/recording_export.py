"""Server side of the recording export tab and its wizard: "BORV.Vantory.Recording.Export"
"Load", "Delete", "CheckName", "CamEnum" and "Save" v1, "BORV.Vantory.CMS"
"BatCheckSambaService" v1, and "BORV.Vantory.Share" "List" v1 as the recording servers 3 and 5
answer it through the central-management redirect (the host's own folders are those of
camera_archive.py).

Fixture: data/recording_export.json. "tasks": the export tasks with every member the list
needs; a task with "status" 0 and a "step" advances by "step" exported recordings after every Load,
and on reaching "total_count" takes its "end_status" (1 finished, 3 out of space, anything else
failed). The fixture holds a finished task, one exporting from server 3 (3 of 7, step 2), one
from archiving task 81 out of space, one exporting to the offline server 5 that never advances,
and a failed one (status 4). "cameras": the CamEnum lists of server 3 ("3", ids on the recording
server differing from the host's) and of archiving task 81 ("arch:81", with "occupiedSizeGB");
the host's list is its camera list (camera_list.py: every camera of the host as it stands, at its
address, in its status, a deleted one, status 2, too, its recordings kept), and "0" holds only
what the export says of a camera beyond it (camera 7 being migrated, status 11), by id.
"shares": the folders servers 3 ("public" among them) and 5 (none) list. "denied_shares": folders CheckName answers with
"permission_denied". "archives": archive names per "<crvId>/<share>" that CheckName reports as
"conflict" 1 (overwritable); "taken": names it reports as "conflict" 2. "samba": per server
whether its file service is on.

Load takes "start" and "limit" (both integers, "limit" 0 all) and answers {"exporttask": page,
"evtexptotal": n}. Delete takes "exportlist" (decimal ids joined by ",") and "deletefile" (0 or
1), removes those tasks and keeps the call. Save checks the type of every member (error 120),
keeps the call and adds an exporting task (4 recordings, 2 a load, then finished). CamEnum
takes "crvId" and "archId" (archId 1 or more: the archiving task's cameras).

Test control (test mode only):
    POST /__sim/recexport {"tasks": [...]}      replaces the task list
    POST /__sim/recexport {"many": n}           n finished tasks instead (for paging)
    POST /__sim/recexport {"saveError": code}   every Save fails with that code (407: central
                                                management turned off elsewhere); null clears
    POST /__sim/recexport {"samba": {"<id>": bool}}  file-service states
    GET  /__sim/recexport   {"tasks", "saves", "deletes", "checks", "sambaChecks", "camEnums",
                             "loads", "shareLists"}
"""

import copy
import json

from aiohttp import web

import vsim
from vsim import wire
from vsim.failures import ControlError, Failures
from vsim.handlers import webapi_path

KEY = "recording_export"
RT_KEY = "recording_export_runtime"
API = "BORV.Vantory.Recording.Export"
INVALID = 120


def _data(state) -> dict:
    return state[KEY]


def runtime(state) -> dict:
    rt = state.get(RT_KEY)
    if rt is None:
        rt = {"fail": Failures(methods=("Save",)), "saves": [], "deletes": [], "checks": [], "sambaChecks": [],
              "camEnums": [], "loads": [], "shareLists": []}
        state[RT_KEY] = rt
    return rt


def _int(value):
    return value if isinstance(value, int) and not isinstance(value, bool) else None


def _text(value):
    # A form value that looks like a number arrives as one.
    if isinstance(value, str):
        return value
    if isinstance(value, int) and not isinstance(value, bool):
        return str(value)
    return None


def _public(task) -> dict:
    return {k: copy.deepcopy(v) for k, v in task.items() if k not in ("step", "end_status")}


def _advance(task) -> None:
    step = task.get("step", 0)
    if task.get("status") != 0 or not step:
        return
    task["exported_count"] = min(task["total_count"], task["exported_count"] + step)
    if task["exported_count"] >= task["total_count"]:
        task["status"] = task.get("end_status", 1)


@vsim.api(API, "Load")
async def load(ctx):
    rt = runtime(ctx.state)
    start, limit = _int(ctx.param("start", 0)), _int(ctx.param("limit", 0))
    rt["loads"].append({"start": ctx.param("start"), "limit": ctx.param("limit"),
                        "blGetSortInfo": ctx.param("blGetSortInfo")})
    if ctx.version != 1 or start is None or limit is None or start < 0 or limit < 0:
        return ctx.fail(INVALID)
    tasks = _data(ctx.state)["tasks"]
    page = tasks[start:start + limit] if limit else tasks[start:]
    reply = {"exporttask": [_public(t) for t in page], "evtexptotal": len(tasks)}
    # The next load sees the tasks one step further.
    for task in tasks:
        _advance(task)
    return ctx.ok(reply)


@vsim.api(API, "Delete")
async def delete(ctx):
    rt = runtime(ctx.state)
    ids = wire.int_list(ctx.param("exportlist"))
    delete_file = _int(ctx.param("deletefile"))
    rt["deletes"].append({"exportlist": ctx.param("exportlist"), "deletefile": ctx.param("deletefile")})
    if ctx.version != 1 or ids is None or delete_file not in (0, 1):
        return ctx.fail(INVALID)
    data = _data(ctx.state)
    data["tasks"] = [t for t in data["tasks"] if t["id"] not in ids]
    return ctx.ok()


def _share_names(state, crv_id):
    if crv_id == 0:
        return {s.get("value") for s in state["camera_archive"]["shares"]}
    return {s.get("value") for s in _data(state)["shares"].get(str(crv_id), [])}


@vsim.api(API, "CheckName")
async def check_name(ctx):
    rt = runtime(ctx.state)
    crv_id, name, share = _int(ctx.param("crvId")), _text(ctx.param("name")), _text(ctx.param("share"))
    rt["checks"].append({"crvId": ctx.param("crvId"), "name": ctx.param("name"), "share": ctx.param("share")})
    if ctx.version != 1 or crv_id is None or name is None or share is None \
            or share not in _share_names(ctx.state, crv_id):
        return ctx.fail(INVALID)
    data = _data(ctx.state)
    if share in data["denied_shares"]:
        return ctx.ok({"permission_denied": True, "conflict": 0})
    conflict = 0
    if name in data["archives"].get("%d/%s" % (crv_id, share), []):
        conflict = 1
    elif name in data["taken"]:
        conflict = 2
    return ctx.ok({"permission_denied": False, "conflict": conflict})


def _host_cameras(state) -> list:
    """The host's cameras as CamEnum lists them: those of its camera list, with what the fixture's
    "0" says of one beyond it."""
    from vsim.handlers import camera_list  # pylint: disable=import-outside-toplevel
    own = {c.get("id"): c for c in _data(state)["cameras"].get("0", []) if isinstance(c, dict)}
    out = []
    for cam in camera_list.cameras(state):
        if cam.get("ownerCrvId"):
            continue
        record = {"id": cam["id"], "idOnRecServ": cam["id"], "name": cam.get("name", ""),
                  "ipaddr": cam.get("host", ""), "status": cam.get("camStatus", 1), "camRecStorageStatus": 0,
                  "enable": cam.get("enabled", True) is not False, "deleted": cam.get("camStatus") == 2,
                  "blDisableRec": False}
        record.update(copy.deepcopy(own.get(cam["id"], {})))
        out.append(record)
    return out


@vsim.api(API, "CamEnum")
async def cam_enum(ctx):
    rt = runtime(ctx.state)
    crv_id, arch_id = _int(ctx.param("crvId")), _int(ctx.param("archId"))
    rt["camEnums"].append({"crvId": ctx.param("crvId"), "archId": ctx.param("archId")})
    if ctx.version != 1 or crv_id is None or arch_id is None:
        return ctx.fail(INVALID)
    key = "arch:%d" % arch_id if arch_id >= 1 else str(crv_id)
    cameras = _host_cameras(ctx.state) if key == "0" else _data(ctx.state)["cameras"].get(key)
    if cameras is None:
        return ctx.fail(117)
    out = []
    for cam in cameras:
        record = {"checked": False, "archId": max(arch_id, 0), "occupiedSizeGB": 0, "isCheckDisabled": False}
        record.update(copy.deepcopy(cam))
        out.append(record)
    return ctx.ok({"camlist": out})


SAVE_TYPES = {"srcCrvId": "int", "dstCrvId": "int", "srcArchId": "int", "isoverwrite": "bool",
              "start_time": "int", "stop_time": "int"}


@vsim.api(API, "Save")
async def save(ctx):
    rt = runtime(ctx.state)
    params = {k: copy.deepcopy(v) for k, v in ctx.params.items() if k not in ("api", "method", "version")}
    rt["saves"].append(params)
    if ctx.version != 1:
        return ctx.fail(INVALID)
    for key, kind in SAVE_TYPES.items():
        value = params.get(key)
        if kind == "int" and _int(value) is None or kind == "bool" and not isinstance(value, bool):
            return ctx.fail(INVALID)
    name, dstdir = _text(params.get("name")), _text(params.get("dstdir"))
    cameras = wire.int_list(params.get("camlistid"))
    if not name or dstdir is None or not cameras or "srcArchName" not in params or "freesize" not in params \
            or params["start_time"] >= params["stop_time"]:
        return ctx.fail(INVALID)
    failed = rt["fail"].reply("Save")
    if failed:
        return failed
    data = _data(ctx.state)
    data["next_id"] += 1
    data["tasks"].append({
        "id": data["next_id"], "name": name, "dstdir": dstdir, "srcCrvId": params["srcCrvId"],
        "srcArchId": params["srcArchId"], "srcArchName": _text(params.get("srcArchName")) or "",
        "dstCrvId": params["dstCrvId"], "dstDirName": dstdir, "srcCrvName": "",
        "start_time": params["start_time"], "stop_time": params["stop_time"], "exported_count": 0,
        "total_count": 4, "status": 0, "step": 2, "end_status": 1})
    return ctx.ok()


@vsim.api("BORV.Vantory.CMS", "BatCheckSambaService")
async def bat_check_samba(ctx):
    rt = runtime(ctx.state)
    ids = wire.int_list(ctx.param("crvIdList"))
    rt["sambaChecks"].append(ctx.param("crvIdList"))
    if ctx.version != 1 or ids is None:
        return ctx.fail(INVALID)
    samba = _data(ctx.state)["samba"]
    return ctx.ok({"allSambaEnabled": all(samba.get(str(i), False) for i in ids)})


def redirected(state, crv_id, call):
    """The shared folders a recording server lists for an export."""
    if (call.get("api"), call.get("method")) != ("BORV.Vantory.Share", "List"):
        return None
    runtime(state)["shareLists"].append(crv_id)
    shares = _data(state)["shares"].get(str(crv_id))
    if shares is None or call.get("sharePriv") not in (2, "2", 3, "3"):
        return {"success": False, "error": {"code": 117 if shares is None else INVALID}}
    return {"success": True, "data": {"sharelist": copy.deepcopy(shares), "total": len(shares)}}


webapi_path.REC_SERVER_CALLS.append(redirected)


async def _ctl_set(request):
    try:
        body = json.loads(await request.text())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    state = request.app["vsim"].state
    rt, data = runtime(state), _data(state)
    if isinstance(body.get("tasks"), list):
        data["tasks"] = body["tasks"]
    if isinstance(body.get("many"), int):
        data["tasks"] = [{"id": 1000 + i, "name": "Archive %03d" % i, "dstdir": "public/a%d" % i, "srcCrvId": 0,
                          "srcArchId": -1, "srcArchName": "", "dstCrvId": 0, "dstDirName": "public",
                          "srcCrvName": "", "start_time": 1735603200 + i * 60, "stop_time": 1735603800 + i * 60,
                          "exported_count": 1, "total_count": 1, "status": 1} for i in range(body["many"])]
    try:
        rt["fail"].arm_code(body, "Save", key="saveError", count=None)
    except ControlError:
        return web.json_response({"success": False}, status=400)
    if isinstance(body.get("samba"), dict):
        data["samba"].update(body["samba"])
    return web.json_response({"success": True})


async def _ctl_state(request):
    state = request.app["vsim"].state
    rt = runtime(state)
    out = {k: v for k, v in rt.items() if k != "fail"}
    out["tasks"] = _data(state)["tasks"]
    return web.json_response({"success": True, "data": out})


def routes(app):
    vsim.add_control_route(app, "POST", "recexport", _ctl_set)
    vsim.add_control_route(app, "GET", "recexport", _ctl_state)
