"""The server's camera model database: the vendor and model list with the preloaded capabilities,
the capability of a model by vendor, model and firmware, and the probe of a user-defined stream.

Fixture: data/camera_cap.json. "models": one entry per model in list order, {"vendor", "model",
"preload": whether its capability comes with the preload, "cap": the capability object (absent for
the models asked through the camera itself: ONVIF, generic and user-defined ones), "firmwares":
{version: {"preload", "cap": members that replace those of "cap"}}}. It holds every vendor and model
of data/camera_list.json and a few more: a multi-stream model with two codecs, bitrate lists and
constraint rules (Korvix KX-210, a second firmware adding H.265), a PTZ map with the RTSP and
optimisation lists (KX-410 PTZ), an intercom (KX-IC1), a fisheye with "camMntTypeDispMode"
(AM-F1 Fisheye), edge storage (AM-B2), the generic pairs of AXIS and AMCREST, "Netatmo", the legacy
vendor "PSIA", and names with a blank ("Vista Optics" "VO 200" beside the vendor "Vista").
"userDefine": the streams ("host:port/path" -> account, "videoType", "userDefineReso") and files
(path -> "videoType", "userDefineReso") the probe finds.

"BORV.Vantory.Preload" "CamModelCapPreload" v1: {"cameraModel": [{"vendor", "model_no"}], "camCap":
[the capability of every model and firmware with "preload" true]}; with "blAppendCamId" true each
capability carries its "id", "<vendor> <model>" with "|<firmware>" for a firmware entry.

"BORV.Vantory.CameraCap" "CamCap" v1 ("vendor", "model", "firmware", "channel"): {"result": 0,
"camCap": [capability]}, the capability of the firmware when the model lists it, else the model's
own ("default_firmware" and the empty text included), its "id" naming the firmware asked; a model
the database does not hold (or holds without a capability) fails with 400.

"BORV.Vantory.CameraCap" "CamCapUserDefineReso" v1: the camera password arrives only inside the
encrypted block ("camPass"); a plain "camPass" parameter is refused (error 120). An empty
"camSourcePath" fails with 401 (no file chosen); a path of "files", or "camIP:camPort" and the path
of "streams" with the stream's account, answers {"result": 0, "videoType", "userDefineReso"};
anything else fails with 457 (the camera test failed).

Test control (test mode only):
    POST /__sim/cameracap {"fail": method, "count": k}
                    the next k (default 1) calls of that method fail with error 117
    POST /__sim/cameracap {"invalid": k}
                    the next k preload replies fail the client's rule ("camCap" an object)
    POST /__sim/cameracap {"result": n, "count": k}
                    the next k "CamCap" replies succeed with "result" n (not 0: refused)
    GET  /__sim/cameracap/state
                    {"counts": {method: calls}, "calls": [{"method", the parameters without the
                     password, "passwordMatched": whether the decrypted password was the one
                     expected (the stream's, or "probe-secret")}]}
"""

import copy
import json

from aiohttp import web

import vsim
from vsim.handlers import webapi_path

KEY = "camera_cap"
RUNTIME = "camera_cap_runtime"
PROBE_PASSWORD = "probe-secret"
METHODS = ("CamModelCapPreload", "CamCap", "CamCapUserDefineReso")


def _runtime(state) -> dict:
    rt = state.get(RUNTIME)
    if rt is None:
        rt = {"counts": {m: 0 for m in METHODS}, "calls": [], "fail": {}, "invalid": 0, "result": (0, 0)}
        state[RUNTIME] = rt
    return rt


def _record(ctx, method, password_ok=None):
    rt = _runtime(ctx.state)
    rt["counts"][method] += 1
    call = {"method": method}
    call.update({k: v for k, v in ctx.params.items()
                 if k not in ("api", "method", "version", "camPass", webapi_path.CIPHER_KEY)})
    if password_ok is not None:
        call["passwordMatched"] = password_ok
    rt["calls"].append(call)
    failing = rt["fail"].get(method, 0)
    if failing > 0:
        rt["fail"][method] = failing - 1
        return True
    return False


def _cap_id(entry, firmware=""):
    return f'{entry["vendor"]} {entry["model"]}' + (f"|{firmware}" if firmware else "")


def _cap_of(entry, firmware):
    cap = copy.deepcopy(entry["cap"])
    variant = entry.get("firmwares", {}).get(firmware)
    if variant:
        cap.update(copy.deepcopy(variant.get("cap", {})))
    return cap


@vsim.api("BORV.Vantory.Preload", "CamModelCapPreload")
async def cam_model_cap_preload(ctx):
    if _record(ctx, "CamModelCapPreload"):
        return ctx.fail(117)
    rt = _runtime(ctx.state)
    models = ctx.state[KEY]["models"]
    with_id = ctx.param("blAppendCamId") is True
    caps = []
    for entry in models:
        if "cap" not in entry:
            continue
        versions = [""] + list(entry.get("firmwares", {}))
        for version in versions:
            preloaded = entry.get("preload", False) if not version else entry["firmwares"][version].get("preload")
            if not preloaded:
                continue
            cap = _cap_of(entry, version)
            if with_id:
                cap["id"] = _cap_id(entry, version)
            caps.append(cap)
    reply = {"cameraModel": [{"vendor": m["vendor"], "model_no": m["model"]} for m in models], "camCap": caps}
    if rt["invalid"] > 0:
        rt["invalid"] -= 1
        reply["camCap"] = {"id": "not a list"}
    return ctx.ok(reply)


@vsim.api("BORV.Vantory.CameraCap", "CamCap")
async def cam_cap(ctx):
    if _record(ctx, "CamCap"):
        return ctx.fail(117)
    vendor, model = ctx.param("vendor"), ctx.param("model")
    firmware = ctx.param("firmware")
    firmware = firmware if isinstance(firmware, str) else ""
    for entry in ctx.state[KEY]["models"]:
        if entry["vendor"] == vendor and entry["model"] == model and "cap" in entry:
            break
    else:
        return ctx.fail(400)
    cap = _cap_of(entry, firmware)
    cap["id"] = _cap_id(entry, firmware)
    rt = _runtime(ctx.state)
    count, result = rt["result"]
    if count > 0:
        rt["result"] = (count - 1, result)
        return ctx.ok({"result": result, "camCap": [cap]})
    return ctx.ok({"result": 0, "camCap": [cap]})


def _decrypted_password(ctx):
    block = webapi_path.decrypt_block(ctx.param(webapi_path.CIPHER_KEY)) or {}
    password = block.get("camPass")
    try:  # parameters travel JSON-encoded, inside the block too
        password = json.loads(password)
    except (TypeError, ValueError):
        pass
    return password


@vsim.api("BORV.Vantory.CameraCap", "CamCapUserDefineReso")
async def cam_cap_user_define_reso(ctx):
    if ctx.param("camPass") is not None:
        _record(ctx, "CamCapUserDefineReso", False)
        return ctx.fail(120)
    password = _decrypted_password(ctx)
    path = ctx.param("camSourcePath")
    book = ctx.state[KEY]["userDefine"]
    stream = book["streams"].get(f'{ctx.param("camIP")}:{ctx.param("camPort")}{path}')
    expected = stream["password"] if stream else PROBE_PASSWORD
    if _record(ctx, "CamCapUserDefineReso", password == expected or (stream is None and not password)):
        return ctx.fail(117)
    if not isinstance(path, str) or not path:
        return ctx.fail(401)
    found = book["files"].get(path)
    if found is None and stream is not None and ctx.param("camUser") == stream["user"] and password == stream["password"]:
        found = stream
    if found is None:
        return ctx.fail(457)
    return ctx.ok({"result": 0, "videoType": found["videoType"], "userDefineReso": found["userDefineReso"]})


async def _ctl(request):
    try:
        body = json.loads(await request.text())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    rt = _runtime(request.app["vsim"].state)
    count = body.get("count", 1)
    if body.get("fail") in METHODS:
        rt["fail"][body["fail"]] = count
    if isinstance(body.get("invalid"), int):
        rt["invalid"] = body["invalid"]
    if isinstance(body.get("result"), int):
        rt["result"] = (count, body["result"])
    return web.json_response({"success": True})


async def _ctl_state(request):
    rt = _runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"counts": rt["counts"], "calls": rt["calls"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "cameracap", _ctl)
    vsim.add_control_route(app, "GET", "cameracap/state", _ctl_state)
