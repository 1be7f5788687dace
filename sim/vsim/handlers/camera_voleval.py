"""The recording space estimate: "BORV.Vantory.Camera.VolEval" "CamVolEval" v1, on the host and
on a recording server through "BORV.Vantory.CMS" "Redirect".

The call carries the camera's settings ("camId", "camIP", "camPort", "camDevice", "camVideoType",
"camStreamingType", "camChannel", "camSourcePath", "camUserName", "camFps", "camResolution",
"camQuality", "camRtspProtocol") and "camPassWord" only inside the encrypted block; a plain
"camPassWord" is refused (error 120). The reply is {"result": 0, "evalValue": "<bytes per
second>"}: by default 12428 (2 GB a day), or what the test set. Every call is recorded without
the password: {"crvId", "params", "encrypted": [names that came only encrypted],
"passwordMatched": whether the decrypted password was "estimate-secret"}.

Test control (test mode only):
    POST /__sim/voleval {"result": n}          later replies carry "result" n (and no value)
    POST /__sim/voleval {"evalValue": v}        later replies carry "result" 0 and "evalValue" v
                                                (any JSON value: a word, a number, null)
    POST /__sim/voleval {"fail": code}          later calls fail with web-API error code (null:
                                                answer again)
    POST /__sim/voleval {"reset": true}         back to the default reply, calls forgotten
    GET  /__sim/voleval                          {"calls": [...]}
"""

import json

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures
from vsim.handlers import webapi_path

API = "BORV.Vantory.Camera.VolEval"
METHOD = "CamVolEval"
RUNTIME = "voleval_runtime"
PASSWORD = "estimate-secret"
SECRET = "camPassWord"
DEFAULT_VALUE = "12428"


def _runtime(state) -> dict:
    rt = state.get(RUNTIME)
    if rt is None:
        rt = {"calls": [], "result": 0, "evalValue": DEFAULT_VALUE, "fail": Failures(methods=("VolEval",))}
        state[RUNTIME] = rt
    return rt


def _text(value):
    """An encrypted member arrives JSON-encoded like the plain ones; a bare word stays as it is."""
    try:
        decoded = json.loads(value)
    except (TypeError, ValueError):
        return value
    return decoded if isinstance(decoded, (str, int, bool)) else value


def _answer(ctx, crv_id, plain, cipher_text):
    rt = _runtime(ctx.state)
    if SECRET in plain:
        return ctx.fail(120)
    block = {k: _text(v) for k, v in (webapi_path.decrypt_block(cipher_text) or {}).items()
             if k != webapi_path.CIPHER_TOKEN}
    params = {k: v for k, v in plain.items() if k not in ("api", "method", "version", webapi_path.CIPHER_KEY)}
    rt["calls"].append({"crvId": crv_id, "params": params,
                        "encrypted": sorted(k for k in block if k not in plain),
                        "passwordMatched": block.get(SECRET) == PASSWORD})
    failed = rt["fail"].reply("VolEval")
    if failed:
        return failed
    if rt["result"] != 0:
        return ctx.ok({"result": rt["result"]})
    return ctx.ok({"result": 0, "evalValue": rt["evalValue"]})


@vsim.api(API, METHOD)
async def cam_vol_eval(ctx):
    return _answer(ctx, 0, dict(ctx.params), ctx.param(webapi_path.CIPHER_KEY))


def _redirected(ctx, crv_id, call):
    """A call with parameters to encrypt carries its plain parameters beside "webAPI"."""
    if call.get("api") != API or call.get("method") != METHOD:
        return None
    plain = dict(call)
    plain.update({k: v for k, v in ctx.params.items()
                  if k not in ("api", "method", "version", "crvId", "webAPI", "isNeedEncrypt")})
    return _answer(ctx, crv_id, plain, ctx.param(webapi_path.CIPHER_KEY))


webapi_path.REC_SERVER_CTX_CALLS.append(_redirected)


async def _ctl_set(request):
    try:
        body = json.loads(await request.text())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    state = request.app["vsim"].state
    rt = _runtime(state)
    if body.get("reset") is True:
        state[RUNTIME] = None
        rt = _runtime(state)
    if "result" in body:
        if not isinstance(body["result"], int) or isinstance(body["result"], bool):
            return web.json_response({"success": False}, status=400)
        rt["result"] = body["result"]
    if "evalValue" in body:
        rt["result"] = 0
        rt["evalValue"] = body["evalValue"]
    try:
        rt["fail"].arm_code(body, "VolEval", count=None)
    except ControlError:
        return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True})


async def _ctl_get(request):
    rt = _runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"calls": rt["calls"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "voleval", _ctl_set)
    vsim.add_control_route(app, "GET", "voleval", _ctl_get)
