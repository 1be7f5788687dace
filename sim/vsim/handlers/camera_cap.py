"""The server's camera model database: the vendor and model list with the preloaded capabilities,
the capability of a model by vendor, model and firmware, and the probe of a user-defined stream.

Fixture: data/camera_cap.json. "models": one entry per model in list order, {"vendor", "model",
"preload": whether its capability comes with the preload, "cap": the capability object (absent for
the models asked through the camera itself: ONVIF, generic and user-defined ones), "firmwares":
{version: {"preload", "cap": members that replace those of "cap"}}}. It holds every vendor and model
of data/seed_cameras.json "list" and a few more: a multi-stream model with two codecs, bitrate lists and
constraint rules (Korvix KX-210, a second firmware adding H.265), a PTZ map with the RTSP and
optimisation lists (KX-410 PTZ: time servers "Vantory", "disable" and a pool, the separate date, time
and text format items, defaults with the position as a key, a forced restart time; AM-D3 Dome: the
combined date-and-time item with text, no forced synchronisation, no forced restart time), an intercom (KX-IC1), a fisheye with "camMntTypeDispMode"
(AM-F1 Fisheye), edge storage (AM-B2), the generic pairs of AXIS and AMCREST, "Netatmo", the legacy
vendor "PSIA", a model whose codecs are listed out of the preference order (MJPEG, streamed over
HTTP only, before H.264) with firmware versions, the default port 8080, a TV standard (PAL), video
modes, mount types (one unknown), two channels, smart bit-rate controls, the RTSP transports UDP, TCP and HTTP with TCP
and GET_PARAMETER as defaults and a default account without password, and the fields of view
"Wide" and "Narrow" of its streams for NTSC "Standard" and PAL "Corridor" (KX-320), names with a blank ("Vista Optics" "VO 200" beside the vendor "Vista"), and footnote
hints ("informationHint") with a web link (KX-100) and with a "file:" link (IP2M-841).
"remote": what an ONVIF or generic camera reports when the server probes it ("CamCapRemote",
camera_remote_cap.py): two streams in H.264 and MJPEG with their resolutions, frame rates and bit
rates, audio and one channel.
"userDefine": the streams ("host:port/path" -> account, "videoType", "userDefineReso") and files
(path -> "videoType", "userDefineReso") the probe finds, among them those of the user-defined
cameras 10, 16, 17 and 21 of camera_detail.py.

"BORV.Vantory.Preload" "CamModelCapPreload" v1: {"cameraModel": [{"vendor", "model_no"}], "camCap":
[the capability of every model and firmware with "preload" true]}; with "blAppendCamId" true each
capability carries its "id", "<vendor> <model>" with "|<firmware>" for a firmware entry; the
model's own capability comes twice with ids, as "<vendor> <model>" (a firmware before the first
listed) and as "<vendor> <model>|default_firmware" (what an editor asks for before it knows the
model's firmware list, so that opening a saved camera of a preloaded model needs no request).

"BORV.Vantory.CameraCap" "CamCap" v1 ("vendor", "model", "firmware", "channel"): {"result": 0,
"camCap": [capability]}, the capability of the firmware when the model lists it, else the model's
own ("default_firmware" and the empty text included), its "id" naming the firmware asked; a model
the database does not hold (or holds without a capability) fails with 400.

"BORV.Vantory.CameraCap" "CamCapUserDefineReso" v1: the camera password arrives only inside the
encrypted block ("camPass"); a plain "camPass" parameter is refused (error 120). An empty
"camSourcePath" (or "userDefinePath") fails with 401 (no file chosen); a path of "files" (with or without its "file:"),
or "camIP:camPort" and the path of "streams" with the stream's account, answers {"result": 0,
"videoType", "userDefineReso"}; anything else fails with 457 (the camera test failed).

The probes of the camera editor's device page, each with the camera password ("password") only in
the encrypted block (a plain "password" is refused with error 120):
"CameraTest" v2: {"result": 0} (the camera could be reached), or the scripted "testResult".
"RenewCap" v2: {"Isdiff": the scripted "renewDiff"} (true at reset; null leaves "Isdiff" out).
"ChangeCap" v1 ("camIP", "camPort", "camVendor"; no password): {}.

Test control (test mode only):
    POST /__sim/cameracap {"fail": method, "count": k}
                    the next k (default 1) calls of that method fail with error 117
    POST /__sim/cameracap {"invalid": k}
                    the next k preload replies fail the client's rule ("camCap" an object)
    POST /__sim/cameracap {"result": n, "count": k}
                    the next k "CamCap" replies succeed with "result" n (not 0: refused)
    POST /__sim/cameracap {"testResult": n, "count": k}
                    the next k "CameraTest" replies succeed with "result" n (not 0: the camera
                    was not reached)
    POST /__sim/cameracap {"renewDiff": true | false | null}
                    what later "RenewCap" replies say ("Isdiff"; null: the member left out)
    POST /__sim/cameracap {"delay": method, "ms": n}
                    later calls of that method ("CamCap", "CameraTest", "CamCapUserDefineReso",
                    "RenewCap", "ChangeCap") wait n ms before answering (0: at once), so that a
                    test can start another request while one is in flight
    POST /__sim/cameracap {"probePassword": text}
                    the password "CameraTest" and "RenewCap" calls are checked against
                    ("passwordMatched" in the state; "probe-secret" at reset)
    GET  /__sim/cameracap/state
                    {"counts": {method: calls}, "calls": [{"method", the parameters without the
                     password, "passwordMatched": whether the decrypted password was the one
                     expected (the stream's, or "probe-secret")}]}
"""

import asyncio
import copy
import json

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures
from vsim.handlers import webapi_path

KEY = "camera_cap"
RUNTIME = "camera_cap_runtime"
PROBE_PASSWORD = "probe-secret"
METHODS = ("CamModelCapPreload", "CamCap", "CamCapUserDefineReso", "CameraTest", "RenewCap", "ChangeCap")


def _runtime(state) -> dict:
    rt = state.get(RUNTIME)
    if rt is None:
        rt = {"counts": {m: 0 for m in METHODS}, "calls": [], "fail": Failures(117, METHODS), "invalid": 0,
              "result": (0, 0),
              "test_result": (0, 0), "renew_diff": True, "probe_password": PROBE_PASSWORD, "delay": {}}
        state[RUNTIME] = rt
    return rt


def _record(ctx, method, password_ok=None):
    rt = _runtime(ctx.state)
    rt["counts"][method] += 1
    call = {"method": method}
    call.update({k: v for k, v in ctx.params.items()
                 if k not in ("api", "method", "version", "camPass", "password", webapi_path.CIPHER_KEY)})
    if password_ok is not None:
        call["passwordMatched"] = password_ok
    rt["calls"].append(call)
    return rt["fail"].take(method) is not None


async def _delay(ctx, method):
    ms = _runtime(ctx.state)["delay"].get(method, 0)
    if ms > 0:
        await asyncio.sleep(ms / 1000)


# The firmware name of a model's own capability, as the editors ask for it.
DEFAULT_FIRMWARE = "default_firmware"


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
            # The model's own capability is the one of the firmware before the first listed (no
            # firmware) and of "default_firmware": one entry under each name.
            for name in [version] if version else ["", DEFAULT_FIRMWARE]:
                cap = _cap_of(entry, version)
                if with_id:
                    cap["id"] = _cap_id(entry, name)
                elif name:
                    continue
                caps.append(cap)
    reply = {"cameraModel": [{"vendor": m["vendor"], "model_no": m["model"]} for m in models], "camCap": caps}
    if rt["invalid"] > 0:
        rt["invalid"] -= 1
        reply["camCap"] = {"id": "not a list"}
    return ctx.ok(reply)


@vsim.api("BORV.Vantory.CameraCap", "CamCap")
async def cam_cap(ctx):
    # Recorded on arrival: a request the client gave up while it was held still counts.
    failing = _record(ctx, "CamCap")
    await _delay(ctx, "CamCap")
    if failing:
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


def _decrypted_password(ctx, name="camPass"):
    block = webapi_path.decrypt_block(ctx.param(webapi_path.CIPHER_KEY)) or {}
    password = block.get(name)
    try:  # parameters travel JSON-encoded, inside the block too
        password = json.loads(password)
    except (TypeError, ValueError):
        pass
    return password


@vsim.api("BORV.Vantory.CameraCap", "CamCapUserDefineReso")
async def cam_cap_user_define_reso(ctx):
    await _delay(ctx, "CamCapUserDefineReso")
    if ctx.param("camPass") is not None:
        _record(ctx, "CamCapUserDefineReso", False)
        return ctx.fail(120)
    password = _decrypted_password(ctx)
    path = ctx.param("camSourcePath")
    if not isinstance(path, str):
        path = ctx.param("userDefinePath")
    book = ctx.state[KEY]["userDefine"]
    stream = book["streams"].get(f'{ctx.param("camIP")}:{ctx.param("camPort")}{path}')
    expected = stream["password"] if stream else PROBE_PASSWORD
    if _record(ctx, "CamCapUserDefineReso", password == expected or (stream is None and not password)):
        return ctx.fail(117)
    if not isinstance(path, str) or not path:
        return ctx.fail(401)
    found = book["files"].get(path[len("file:"):] if path.startswith("file:") else path)
    if found is None and stream is not None and ctx.param("camUser") == stream["user"] and password == stream["password"]:
        found = stream
    if found is None:
        return ctx.fail(457)
    return ctx.ok({"result": 0, "videoType": found["videoType"], "userDefineReso": found["userDefineReso"]})


def _probe_password_ok(ctx):
    """The probe's password travelled in the encrypted block and is the one the test expects."""
    return _decrypted_password(ctx, "password") == _runtime(ctx.state)["probe_password"]


@vsim.api("BORV.Vantory.CameraCap", "CameraTest")
async def camera_test(ctx):
    await _delay(ctx, "CameraTest")
    if ctx.param("password") is not None:
        _record(ctx, "CameraTest", False)
        return ctx.fail(120)
    if _record(ctx, "CameraTest", _probe_password_ok(ctx)):
        return ctx.fail(117)
    rt = _runtime(ctx.state)
    count, result = rt["test_result"]
    if count > 0:
        rt["test_result"] = (count - 1, result)
        return ctx.ok({"result": result})
    return ctx.ok({"result": 0})


@vsim.api("BORV.Vantory.CameraCap", "RenewCap")
async def renew_cap(ctx):
    await _delay(ctx, "RenewCap")
    if ctx.param("password") is not None:
        _record(ctx, "RenewCap", False)
        return ctx.fail(120)
    if _record(ctx, "RenewCap", _probe_password_ok(ctx)):
        return ctx.fail(117)
    diff = _runtime(ctx.state)["renew_diff"]
    return ctx.ok({} if diff is None else {"Isdiff": diff})


@vsim.api("BORV.Vantory.CameraCap", "ChangeCap")
async def change_cap(ctx):
    await _delay(ctx, "ChangeCap")
    if _record(ctx, "ChangeCap"):
        return ctx.fail(117)
    return ctx.ok({})


async def _ctl(request):
    try:
        body = json.loads(await request.text())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    rt = _runtime(request.app["vsim"].state)
    count = body.get("count", 1)
    if "fail" in body:
        try:
            # Always error 117: the body's "count" is the failures', its other members others'.
            rt["fail"].arm_named({"fail": body["fail"], "count": count})
        except ControlError:
            return web.json_response({"success": False}, status=400)
    if isinstance(body.get("invalid"), int):
        rt["invalid"] = body["invalid"]
    if isinstance(body.get("result"), int):
        rt["result"] = (count, body["result"])
    if isinstance(body.get("testResult"), int):
        rt["test_result"] = (count, body["testResult"])
    if isinstance(body.get("probePassword"), str):
        rt["probe_password"] = body["probePassword"]
    if body.get("delay") in METHODS and isinstance(body.get("ms"), int):
        rt["delay"][body["delay"]] = max(0, body["ms"])
    if "renewDiff" in body and (body["renewDiff"] is None or isinstance(body["renewDiff"], bool)):
        rt["renew_diff"] = body["renewDiff"]
    return web.json_response({"success": True})


async def _ctl_state(request):
    rt = _runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"counts": rt["counts"], "calls": rt["calls"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "cameracap", _ctl)
    vsim.add_control_route(app, "GET", "cameracap/state", _ctl_state)
