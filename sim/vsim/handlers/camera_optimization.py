"""The camera editor's Optimization tab: saving its members, the immediate time synchronisation
and the immediate restart.

"BORV.Vantory.Camera" "Save" v9 on the host (a call carrying "camParamChkList"; the other members
of this call are the other modules' of stream_path.CAMERA_SAVES): "id" (a camera of the detail
fixture, camera_detail.py, or a host camera of seed_cameras.json "player", whose player's record of
camera_info.py then carries them) with the optimization members "camParamChkList", "timeServer"
(text; "disable" for none), "expCtrl" (0 to 7), "expMode" (0 to 4), "dayBegin" and "dayEnd" (0
to 23), "osdStatus" (0 or 1), "osdFormat" (0 to 10), "osdPosition" (0 to 6),
"periodSyncTimeHour" (0 to 720) with "lastSyncTime" (a UTC date-time text) while it is above 0,
"vdoMirror" and "vdoFlip" (0 or 1), "vdoRotation" (0 to 3), "restartDay" (0 to 365) with
"lastRestartTime" while it is above 0, and "auto_restart_interval" (0 to 60). They are written
into the camera's record as the "GetInfo" v8 members ("param_chklist", "time_server",
"exposure_control", "exposure_mode", "daybegin", "dayend", "osd_status", "osd_format",
"osd_position", "period_sync_time_hour", "last_sync_time", "video_mirror", "video_flip",
"video_rotation", "restart_day", "last_restart_time", "auto_restart_interval"), so a reopened
editor shows them. A member missing or of the wrong form fails the call with 120 and changes
nothing; an unknown camera fails with 117.

"BORV.Vantory.Camera.Wizard" "CamSaveAll" v2 is camera_save_all.py's: it applies the same
optimization members through record_members and keeps the "data" of each such call here
("saveAlls"); a "save" failure switched on here fails it too.

"BORV.Vantory.Camera" "ForceSyncTime" v8 on the host and on a recording server (through the
host's redirect): "cameraId" (an integer), "dateFmt" and "timeFmt" (texts); answers
{"settedTime": "<yyyy/MM/dd HH:mm:ss>"}, the simulator's UTC clock at the call.
"BORV.Vantory.Camera" "ForceRestartCam" v8 on the host: "cameraId" and "forceRestartTime"
(integers); answers {}.

Test control (test mode only):
    POST /__sim/camoptimization {"fail": "sync" | "restart" | "save", "count": k, "code": c}
                    the next k (default 1) calls of that kind fail with error c (default 117)
    POST /__sim/camoptimization {"settedTime": text}
                    later sync answers carry this text (null: the clock again)
    GET  /__sim/camoptimization/state
                    {"syncs": [params of each ForceSyncTime, with "crvId"], "restarts": [params
                     of each ForceRestartCam], "saves": [params of each Save it applied],
                     "saveAlls": [the "data" of each CamSaveAll with optimization members]}
"""

import copy
import datetime

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures
from vsim.handlers import camera_detail, camera_info, stream_path, webapi_path

RUNTIME = "camera_optimization_runtime"
API = "BORV.Vantory.Camera"

# Request member -> (record member, lowest, highest); booleans are stored as such.
_INTS = {
    "camParamChkList": ("param_chklist", 0, 127),
    "expCtrl": ("exposure_control", 0, 7),
    "expMode": ("exposure_mode", 0, 4),
    "dayBegin": ("daybegin", 0, 23),
    "dayEnd": ("dayend", 0, 23),
    "osdFormat": ("osd_format", 0, 10),
    "osdPosition": ("osd_position", 0, 6),
    "periodSyncTimeHour": ("period_sync_time_hour", 0, 720),
    "vdoRotation": ("video_rotation", 0, 3),
    "restartDay": ("restart_day", 0, 365),
    "auto_restart_interval": ("auto_restart_interval", 0, 60),
}
_BOOLS = {"osdStatus": "osd_status", "vdoMirror": "video_mirror", "vdoFlip": "video_flip"}
_MAX_TEXT = 256


def _runtime(state) -> dict:
    rt = state.get(RUNTIME)
    if rt is None:
        rt = {"fail": Failures(methods=("sync", "restart", "save")), "settedTime": None, "syncs": [], "restarts": [],
              "saves": [], "saveAlls": []}
        state[RUNTIME] = rt
    return rt


def _failing(state, kind):
    """The error code when the next call of this kind is to fail, else None."""
    return _runtime(state)["fail"].take(kind)


def _is_int(value) -> bool:
    return isinstance(value, int) and not isinstance(value, bool)


def _utc_text(value) -> bool:
    if not isinstance(value, str) or not value or len(value) > 64:
        return False
    try:
        datetime.datetime.fromisoformat(value.replace("Z", "+00:00"))
    except ValueError:
        return False
    return True


def record_members(members: dict):
    """The "GetInfo" record members of a request's optimization members, or None when one is
    missing or of the wrong form."""
    out = {}
    for name, (key, low, high) in _INTS.items():
        value = members.get(name)
        if isinstance(value, str) and value.isdigit():
            value = int(value)
        if not _is_int(value) or not low <= value <= high:
            return None
        out[key] = value
    for name, key in _BOOLS.items():
        value = members.get(name)
        if not _is_int(value) or value not in (0, 1):
            return None
        out[key] = bool(value)
    server = members.get("timeServer")
    if not isinstance(server, str) or len(server) > _MAX_TEXT:
        return None
    out["time_server"] = server
    for period, stamp, key in (("periodSyncTimeHour", "lastSyncTime", "last_sync_time"),
                               ("restartDay", "lastRestartTime", "last_restart_time")):
        if members[period] > 0:
            if not _utc_text(members.get(stamp)):
                return None
            out[key] = members[stamp]
    return out


def _apply(ctx, cam_id, members):
    if isinstance(cam_id, str) and cam_id.isdigit():
        cam_id = int(cam_id)
    cameras = ctx.state[camera_detail.KEY]["cameras"]
    host = {c["id"] for c in ctx.state["cameras"]["cameras"]}
    if not _is_int(cam_id) or (str(cam_id) not in cameras and cam_id not in host):
        return ctx.fail(117)
    values = record_members(members)
    if values is None:
        return ctx.fail(120)
    if str(cam_id) not in cameras:
        # A host camera without a detail record: the player's record carries the members.
        camera_info.merge_override(ctx.state, cam_id, values)
        return ctx.ok({"id": cam_id})
    record = copy.deepcopy(cameras[str(cam_id)])
    record.update(values)
    cameras[str(cam_id)] = record
    return ctx.ok({"id": cam_id})


def camera_save(ctx):
    if ctx.param("camParamChkList") is None:
        return None
    code = _failing(ctx.state, "save")
    if code:
        return ctx.fail(code)
    reply = _apply(ctx, ctx.param("id"), ctx.params)
    if reply.get("success"):
        _runtime(ctx.state)["saves"].append({k: v for k, v in ctx.params.items() if k not in ("api", "method")})
    return reply


stream_path.CAMERA_SAVES.append(camera_save)


def _sync_reply(ctx, crv_id, params):
    cam_id = params.get("cameraId")
    if not _is_int(cam_id) or not isinstance(params.get("dateFmt"), str) \
            or not isinstance(params.get("timeFmt"), str):
        return ctx.fail(120)
    rt = _runtime(ctx.state)
    rt["syncs"].append(dict(params, crvId=crv_id))
    code = _failing(ctx.state, "sync")
    if code:
        return ctx.fail(code)
    text = rt["settedTime"]
    if text is None:
        text = datetime.datetime.now(datetime.timezone.utc).strftime("%Y/%m/%d %H:%M:%S")
    return ctx.ok({"settedTime": text})


@vsim.api(API, "ForceSyncTime")
async def force_sync_time(ctx):
    return _sync_reply(ctx, 0, {k: v for k, v in ctx.params.items() if k not in ("api", "method", "version")})


def redirected(ctx, crv_id, call):
    if call.get("api") != API or call.get("method") != "ForceSyncTime":
        return None
    params = {k: v for k, v in call.items() if k not in ("api", "method", "version")}
    return _sync_reply(ctx, crv_id, params)


webapi_path.REC_SERVER_CTX_CALLS.append(redirected)


@vsim.api(API, "ForceRestartCam")
async def force_restart_cam(ctx):
    cam_id = ctx.param("cameraId")
    restart = ctx.param("forceRestartTime")
    if not _is_int(cam_id) or not _is_int(restart):
        return ctx.fail(120)
    _runtime(ctx.state)["restarts"].append({"cameraId": cam_id, "forceRestartTime": restart})
    code = _failing(ctx.state, "restart")
    if code:
        return ctx.fail(code)
    return ctx.ok({})


async def _ctl(request):
    try:
        body = await request.json()
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    rt = _runtime(request.app["vsim"].state)
    try:
        rt["fail"].arm_named(body)
    except ControlError:
        return web.json_response({"success": False}, status=400)
    if "settedTime" in body:
        if body["settedTime"] is not None and not isinstance(body["settedTime"], str):
            return web.json_response({"success": False}, status=400)
        rt["settedTime"] = body["settedTime"]
    return web.json_response({"success": True})


async def _ctl_state(request):
    rt = _runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {k: rt[k] for k in ("syncs", "restarts", "saves",
                                                                             "saveAlls")}})


def routes(app):
    vsim.add_control_route(app, "POST", "camoptimization", _ctl)
    vsim.add_control_route(app, "GET", "camoptimization/state", _ctl_state)
