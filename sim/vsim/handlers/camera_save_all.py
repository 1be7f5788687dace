"""The camera editor's saves of its basic settings, applied to the stored "GetInfo" v8 records of
camera_detail.py (so the editor's reload shows them):

"BORV.Vantory.Camera.Wizard" "CamSaveAll" v2 on the host: "actFromHost" (bool), "camId" (int) and
"data", an object (or its JSON text) holding "camId" (or "id") and the members of every page of
the editor: device ("name", "ip", "port", "vendor", "model", "firmware", "videoMode", "mountType",
"tvStandard", "channel", "userName", "password", ...), video ("videoType", "audioType",
"uiStmNoList", the three uses' stream members), recording, schedule, advanced, live view,
intercom, external input, edge and optimization members (camera_optimization.py's rules for those)
and "profileSettingList". "data" may travel encrypted: the encryption member (webapi_path's
CIPHER_KEY) then holds one or more base64 RSA blocks joined by ","; their plain texts, joined,
are the form-encoded block. A member present with the wrong form fails the call with 120 and
changes nothing; a camera that GetInfo does not answer fails with 117. A camera of the camera list
without a record of camera_detail.py's fixture keeps what was saved beside its record
(camera_detail.save_members). Members that are absent are
left as stored. The camera list's row of a listed camera (camera_list.py) takes the saved name,
address, port, vendor and model, and its record is pushed ("camUpdate", the source list's record
over the camera list's) to every open push socket.

"BORV.Vantory.Camera" "SaveLiveviewParam" v8: "cameraIds" (one integer) with the record profile
and live view members ("enableAdvCont", "advContTrigEvt", "advContMinDuration", "enableAdvLive",
"advLiveTrigAuto", "advLiveTrigEvt", "advLiveTrigSingle", "advLiveMinDuration", "camLiveMode",
"camMobileLiveMode", "enableMulticast", "multicastGrpAddr", "multicastVideoPort",
"multicastAudioPort", "blEnableLiveBuffering", "liveBufferingSec", "profileSettingList").

"BORV.Vantory.Camera" "Save" v9 carrying "doorLock" (the intercom page): "id" with "doorLock",
"doorbell", "rexButton", "acsDuration", "enableCallingNotify", "CallingNotifyAdoSrcId",
"CallingNotifyDuration" (stream_path.py's dispatch of "Save").

Each of them needs the session's operation 17 (editing cameras; error 105 without it). Every
call is logged with its method, version, parameters (the password and a cloud camera's
client secret left out), the names that arrived encrypted and the server it was sent to ("crvId",
0: the host, the only one that answers these calls). A "CamSaveAll" of a camera that a recording
server owns (its record's "ownerCrvId") is passed on by the host: its entry names that server and
the camera's id there ("forwardedTo": {"crvId", "camId"}).

Test control (test mode only):
    POST /__sim/camsaveall {"fail": "CamSaveAll" | "SaveLiveviewParam" | "SaveIntercom",
                            "count": k, "code": c}
                    the next k (default 1) calls of that method fail with error c (default 117)
    GET  /__sim/camsaveall/state
                    {"requests": [{"method", "version", "params", "encrypted": [names],
                                   "passwordSent": bool, "crvId": 0, "forwardedTo"}]}
"""

import base64
import copy
import json
from urllib.parse import parse_qsl

from aiohttp import web
from cryptography.hazmat.primitives.asymmetric import padding

import vsim
from vsim import errors
from vsim import model as server_model
from vsim.failures import ControlError, Failures
from vsim.handlers import (camera_detail, camera_list, camera_optimization, made_cameras, sources, stream_path,
                           webapi_path)

RUNTIME = "camera_save_all_runtime"
API = "BORV.Vantory.Camera"
WIZARD_API = "BORV.Vantory.Camera.Wizard"
# The operation a session needs to save a camera's settings.
OPER_EDIT_CAMERA = 17
_MAX_TEXT = 4096
_MAX_BLOCKS = 64
_METHODS = ("CamSaveAll", "SaveLiveviewParam", "SaveIntercom")
# Functions (ctx, params, data) that answer a "CamSaveAll" adding a camera ("camId" 0; camera_add.py).
ADD_CAMERA = []

# Request member -> (place, record member, kind). place "top" is the camera record, "detail" its
# "detailInfo"; kind "text", "int" (an integer or its decimal text), "bool", "port" (as "int",
# stored as an integer).
_MEMBERS = {
    "name": ("top", "name", "text"),
    "ip": ("top", "host", "text"),
    "port": ("top", "port", "int"),
    "vendor": ("top", "vendor", "text"),
    "model": ("top", "model", "text"),
    "firmware": ("top", "firmware", "text"),
    "videoMode": ("top", "videoMode", "text"),
    "mountType": ("top", "camMountType", "int"),
    "tvStandard": ("top", "tvStandard", "int"),
    "fov": ("top", "camFov", "text"),
    "blDisableRec": ("top", "blDisableRec", "bool"),
    "blAudioDisableRec": ("top", "blAudioDisableRec", "bool"),
    "camLiveMode": ("top", "camLiveMode", "int"),
    "camMobileLiveMode": ("top", "camMobileLiveMode", "int"),
    "enableMulticast": ("top", "enableMulticast", "bool"),
    "multicastGrpAddr": ("top", "multicastGrpAddr", "text"),
    "multicastVideoPort": ("top", "multicastVideoPort", "int"),
    "multicastAudioPort": ("top", "multicastAudioPort", "int"),
    "blEnableLiveBuffering": ("top", "blEnableLiveBuffering", "bool"),
    "liveBufferingSec": ("top", "liveBufferingSec", "int"),
    "enableExtDI": ("top", "blEnableExtDI", "bool"),
    "extDIDev": ("top", "extDIDev", "int"),
    "extDIPorts": ("top", "extDIPorts", "int"),
    "doorLock": ("top", "door_lock", "int"),
    "doorbell": ("top", "doorbell", "int"),
    "rexButton": ("top", "rex_button", "int"),
    "acsDuration": ("top", "acs_duration", "int"),
    "enableCallingNotify": ("top", "enable_calling_notify", "bool"),
    "CallingNotifyAdoSrcId": ("top", "calling_notify_ado_src_id", "int"),
    "CallingNotifyDuration": ("top", "calling_notify_duration", "int"),
    "userName": ("detail", "camUserName", "text"),
    "password": ("detail", "camPassWord", "text"),
    "videoType": ("detail", "camVideoType", "text"),
    "audioType": ("detail", "camAudioType", "int"),
    "userDefinePath": ("detail", "camSourcePath", "text"),
    "enableSetRecordFolder": ("detail", "camIsSetRecFolder", "bool"),
    "recordFolder": ("detail", "camFolder", "text"),
    "enableSetRecordPrefix": ("detail", "camIsSetEvtPrefix", "bool"),
    "recordPrefix": ("detail", "camPrefix", "text"),
    "recordSharePath": ("detail", "camRecSharePath", "text"),
    "enableRecordingKeepDays": ("detail", "camIsRotByDate", "bool"),
    "recordingKeepDays": ("detail", "camRotByDate", "int"),
    "enableRecordingKeepSize": ("detail", "camIsRotBySpace", "bool"),
    "recordingKeepSize": ("detail", "camRotBySpace", "int"),
    "recordTime": ("detail", "camRecTime", "int"),
    "preRecordTime": ("detail", "camPreRecTime", "int"),
    "postRecordTime": ("detail", "camPostRecTime", "int"),
    "profileSettingList": ("detail", "profileSettingList", "text"),
    "custom1Detect": ("detail", "custom1Detect", "int"),
    "custom1DIDetect": ("detail", "custom1DIDetect", "int"),
    "custom2Detect": ("detail", "custom2Detect", "int"),
    "custom2DIDetect": ("detail", "custom2DIDetect", "int"),
    "enableAdvCont": ("detail", "enableAdvCont", "bool"),
    "advContTrigEvt": ("detail", "advContTrigEvt", "text"),
    "advContMinDuration": ("detail", "advContMinDuration", "int"),
    "enableAdvLive": ("detail", "enableAdvLive", "bool"),
    "advLiveTrigAuto": ("detail", "advLiveTrigAuto", "bool"),
    "advLiveTrigEvt": ("detail", "advLiveTrigEvt", "text"),
    "advLiveTrigSingle": ("detail", "advLiveTrigSingle", "bool"),
    "advLiveMinDuration": ("detail", "advLiveMinDuration", "int"),
    "rtspProtocol": ("detail", "camRtspProtocol", "int"),
    "rtspKeepAlive": ("detail", "camRtspKeepAlive", "int"),
    "extraDataSrc": ("detail", "extraDataSrc", "int"),
    "enablePtzControl": ("detail", "enablePtzControl", "bool"),
    "applyCodecOptimization": ("detail", "camApplyCodecOptimization", "bool"),
    "codecOptimization": ("detail", "camCodecOptimization", "text"),
    "dynamicGop": ("detail", "camDynamicGop", "bool"),
    "dynamicFps": ("detail", "camDynamicFps", "bool"),
    "recStreamNo": ("detail", "camRecStreamNo", "int"),
    "liveStreamNo": ("detail", "camLiveStreamNo", "int"),
    "mobileStreamNo": ("detail", "camMobileStreamNo", "int"),
    "uiStmNoList": ("top", "uiStmNoList", "text"),
    "edgeStgEnabled": ("detail", "edgeStgEnabled", "bool"),
    "edgeStgRecMode": ("detail", "edgeStgRecMode", "int"),
    "edgeStgRecDays": ("detail", "edgeStgRecDays", "int"),
    "edgeStgRecStartTime": ("detail", "edgeStgRecStartTime", "text"),
    "edgeStgRecStopTime": ("detail", "edgeStgRecStopTime", "text"),
    "edgeStgPreRecTime": ("detail", "edgeStgPreRecTime", "int"),
    "edgeStgPostRecTime": ("detail", "edgeStgPostRecTime", "int"),
    "edgeStgRecTime": ("detail", "edgeStgRecTime", "int"),
    "edgeStgRetEnabled": ("detail", "edgeStgRetEnabled", "bool"),
    "edgeStgRetrieve": ("detail", "edgeStgRetrieveAction", "int"),
}

_LIVEVIEW_MEMBERS = ("enableAdvCont", "advContTrigEvt", "advContMinDuration", "enableAdvLive", "advLiveTrigAuto",
                     "advLiveTrigEvt", "advLiveTrigSingle", "advLiveMinDuration", "camLiveMode", "camMobileLiveMode",
                     "enableMulticast", "multicastGrpAddr", "multicastVideoPort", "multicastAudioPort",
                     "blEnableLiveBuffering", "liveBufferingSec", "profileSettingList")
_INTERCOM_MEMBERS = ("doorLock", "doorbell", "rexButton", "acsDuration", "enableCallingNotify",
                     "CallingNotifyAdoSrcId", "CallingNotifyDuration")


def _runtime(state) -> dict:
    rt = state.get(RUNTIME)
    if rt is None:
        rt = {"fail": Failures(methods=_METHODS), "requests": []}
        state[RUNTIME] = rt
    return rt


def _failing(state, method):
    return _runtime(state)["fail"].take(method)


def _is_int(value) -> bool:
    return isinstance(value, int) and not isinstance(value, bool)


def _convert(kind, value):
    """The stored form of a request value, or raises ValueError."""
    if kind == "text":
        if not isinstance(value, str) or len(value) > _MAX_TEXT:
            raise ValueError
        return value
    if kind == "bool":
        if isinstance(value, bool):
            return value
        if _is_int(value) and value in (0, 1):
            return bool(value)
        raise ValueError
    if isinstance(value, str) and value.strip().lstrip("-").isdigit() and len(value) < 12:
        value = int(value)
    if not _is_int(value) or not -(2 ** 31) <= value < 2 ** 31:
        raise ValueError
    return value


def decrypt_blocks(text):
    """The parameters of the encryption member: one or more base64 RSA blocks joined by ",",
    whose plain texts joined are one form-encoded block; None when one does not decrypt."""
    if not isinstance(text, str) or not text:
        return None
    pieces = text.split(",")
    if len(pieces) > _MAX_BLOCKS:
        return None
    plain = b""
    for piece in pieces:
        try:
            plain += webapi_path._PRIVATE_KEY.decrypt(base64.b64decode(piece, validate=True), padding.PKCS1v15())
        except (ValueError, TypeError):
            return None
    try:
        return dict(parse_qsl(plain.decode("utf-8"), keep_blank_values=True))
    except UnicodeDecodeError:
        return None


def _json_member(value):
    """A member that travels JSON-encoded (inside the block), or as it arrived."""
    if isinstance(value, str):
        try:
            return json.loads(value)
        except ValueError:
            return value
    return value


def _plain_and_encrypted(ctx):
    params = {k: v for k, v in ctx.params.items() if k not in ("api", "method", "version")}
    encrypted = []
    raw = params.pop(webapi_path.CIPHER_KEY, None)
    if raw is None:
        raw = ctx.param(webapi_path.CIPHER_KEY)
    if raw is not None:
        block = decrypt_blocks(raw) or {}
        block.pop(webapi_path.CIPHER_TOKEN, None)
        for name, value in block.items():
            params[name] = _json_member(value)
            encrypted.append(name)
    return params, encrypted


def _redacted(params):
    out = copy.deepcopy(params)

    def strip(obj):
        if isinstance(obj, dict):
            obj.pop("password", None)
            obj.pop("camClientSecret", None)
            if obj.get("vendor") == "Netatmo" and isinstance(obj.get("ip"), str):
                obj["ip"] = obj["ip"].split(",", 1)[0]
    strip(out)
    if isinstance(out.get("data"), dict):
        strip(out["data"])
    return out


def _log(ctx, method, version, params, encrypted, password_sent=False):
    entry = {"method": method, "version": version, "params": _redacted(params), "encrypted": sorted(encrypted),
             "passwordSent": password_sent, "crvId": 0}
    _runtime(ctx.state)["requests"].append(entry)
    return entry


def _route(ctx, entry, cam_id):
    """Notes in the log entry where the host passes the save of a recording server's camera:
    that server's id and the camera's id there."""
    answered = camera_detail.records(ctx.state, [cam_id]) if _is_int(cam_id) else []
    record = answered[0] if answered else None
    owner = record.get("ownerCrvId") if isinstance(record, dict) else None
    if _is_int(owner) and owner > 0:
        entry["forwardedTo"] = {"crvId": owner, "camId": record.get("camIdOnRecServer")}


def _record_changes(members: dict, names=None):
    """(top, detail) changes of the members, or None when one has the wrong form."""
    top, detail = {}, {}
    for name, value in members.items():
        if names is not None and name not in names:
            continue
        entry = _MEMBERS.get(name)
        if entry is None:
            continue
        place, key, kind = entry
        if kind == "int" and value == "":
            continue  # a number the page left empty: the stored one stays
        try:
            converted = _convert(kind, value)
        except ValueError:
            return None
        (top if place == "top" else detail)[key] = converted
    return top, detail


def _apply(ctx, cam_id, members, names=None):
    """Applies the members to the stored record; the error reply or None."""
    if isinstance(cam_id, str) and cam_id.isdigit():
        cam_id = int(cam_id)
    cameras = ctx.state[camera_detail.KEY]["cameras"]
    if made_cameras.is_made(ctx.state, cam_id) and str(cam_id) not in cameras:
        cameras[str(cam_id)] = made_cameras.detail_record(ctx.state, cam_id)
    if not _is_int(cam_id) or not camera_detail.records(ctx.state, [cam_id]):
        return ctx.fail(117)
    changes = _record_changes(members, names)
    if changes is None:
        return ctx.fail(120)
    optimization = None
    if names is None and "camParamChkList" in members:
        optimization = camera_optimization.record_members(members)
        if optimization is None:
            return ctx.fail(120)
    top, detail = changes
    if optimization:
        top.update(optimization)
    if str(cam_id) not in cameras:
        # A camera of the camera list that the detail fixture does not hold.
        camera_detail.save_members(ctx.state, cam_id, top, detail)
        _update_list_row(ctx.state, cam_id, top)
        return None
    record = copy.deepcopy(cameras[str(cam_id)])
    record.update(top)
    if detail:
        info = record.get("detailInfo")
        info = dict(info) if isinstance(info, dict) else {}
        info.update(detail)
        record["detailInfo"] = info
    cameras[str(cam_id)] = record
    _update_list_row(ctx.state, cam_id, top)
    return None


def _update_list_row(state, cam_id, top):
    """The camera list's row of the camera shows the saved name and address too."""
    for row in camera_list._runtime(state)["cameras"]:
        if row.get("id") == cam_id:
            row.update({k: v for k, v in top.items() if k in ("name", "host", "port", "vendor", "model")})
    if made_cameras.is_made(state, cam_id):
        made_cameras.saved(state, cam_id, top)
    if isinstance(top.get("name"), str):
        # One name per camera: the source set, the rule editor and the grants follow.
        server_model.model(state).rename_camera(cam_id, top["name"])


@vsim.api(WIZARD_API, "CamSaveAll")
async def cam_save_all(ctx):
    params, encrypted = _plain_and_encrypted(ctx)
    data = _json_member(params.get("data"))
    if isinstance(data, dict):
        params["data"] = data
    entry = _log(ctx, "CamSaveAll", 2, params, encrypted, isinstance(data, dict) and "password" in data)
    if not isinstance(data, dict):
        return ctx.fail(120)
    if not ctx.allows(OPER_EDIT_CAMERA):
        return ctx.fail(errors.NO_PERMISSION)
    code = _failing(ctx.state, "CamSaveAll") or camera_optimization._failing(ctx.state, "save")
    if code:
        return ctx.fail(code)
    cam_id = data.get("camId", data.get("id"))
    _route(ctx, entry, cam_id)
    if cam_id == 0 and not isinstance(cam_id, bool):
        for add in ADD_CAMERA:
            return add(ctx, params, data)
    error = _apply(ctx, cam_id, data)
    if error is not None:
        return error
    if "camParamChkList" in data:
        camera_optimization._runtime(ctx.state)["saveAlls"].append(data)
    await _push_saved(ctx.state, cam_id)
    return ctx.ok({"camId": cam_id})


async def _push_saved(state, cam_id):
    """The camera list's record of a camera saved, pushed as the server pushes a changed camera
    ("camUpdate"), so that every signed-in client's lists show the save."""
    if camera_list.listed_camera(state, cam_id) is None:
        return
    source = next((c for c in sources.all_cameras(state) if c.get("id") == cam_id), None)
    await camera_list.update_camera(state, {"id": cam_id}, dict(source) if source is not None else None)


@vsim.api(API, "SaveLiveviewParam")
async def save_liveview_param(ctx):
    params, encrypted = _plain_and_encrypted(ctx)
    _log(ctx, "SaveLiveviewParam", 8, params, encrypted)
    if not ctx.allows(OPER_EDIT_CAMERA):
        return ctx.fail(errors.NO_PERMISSION)
    code = _failing(ctx.state, "SaveLiveviewParam")
    if code:
        return ctx.fail(code)
    cam_id = params.get("cameraIds")
    if isinstance(cam_id, str) and "," in cam_id:
        return ctx.fail(120)
    error = _apply(ctx, cam_id, params, _LIVEVIEW_MEMBERS)
    if error is not None:
        return error
    return ctx.ok({})


def _save_intercom(ctx):
    if ctx.param("doorLock") is None:
        return None
    params, encrypted = _plain_and_encrypted(ctx)
    _log(ctx, "Save", 9, params, encrypted)
    if not ctx.allows(OPER_EDIT_CAMERA):
        return ctx.fail(errors.NO_PERMISSION)
    code = _failing(ctx.state, "SaveIntercom")
    if code:
        return ctx.fail(code)
    error = _apply(ctx, params.get("id"), params, _INTERCOM_MEMBERS)
    if error is not None:
        return error
    return ctx.ok({"id": params.get("id")})


stream_path.CAMERA_SAVES.append(_save_intercom)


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
    return web.json_response({"success": True})


async def _ctl_state(request):
    rt = _runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"requests": rt["requests"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "camsaveall", _ctl)
    vsim.add_control_route(app, "GET", "camsaveall/state", _ctl_state)
