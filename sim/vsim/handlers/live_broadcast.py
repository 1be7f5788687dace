"""BORV.Vantory.YoutubeLive Load / Save / CloseLive / GetConnectStatus (v1) of a recording
server, reached through the host's "BORV.Vantory.CMS" "Redirect" (or asked of the host itself,
server id 0): the server's setting for streaming one camera to the live-streaming service, kept
per recording server.

Fixture: data/live_broadcast.json: "cameras" (recording server 3's cameras for the checks: H.264,
H.264+ with a third stream in status 13, MJPEG, H.265 with a third stream, and H.264 in status 3,
added to the camera list of sources.py once the test control asks), "default" (the setting of a server never saved) and
"servers" (settings by recording server id): "cam_id", "stream_profile", "rtmp_path", "key",
"live_on" and "connect" (whether the stream is transmitting; the outside service is not there,
the test control stands for it).

Load answers the setting (the key too, as the server does). Save takes "rtmp_path", "cam_id",
"stream_profile" and "live_on" in clear and "key" only inside the encrypted block; a key sent in
clear, a missing key or a member of another type fails with 101 and stores nothing. A saved
setting with "live_on" true is transmitting ("connect" true) until the test control says not.
CloseLive sets "live_on" and "connect" false. GetConnectStatus answers "connect". Calls are
recorded without the key (only whether it came encrypted or in clear). "fail" names methods that
fail with code 117. Any other version fails with 104.

Test control (test mode only):
    GET  /__sim/live_broadcast  {"servers": the settings by id (keys included), "calls": the
                                 recorded calls ("crvId", "method", "key_encrypted",
                                 "key_in_clear", "params" without the key)}
    POST /__sim/live_broadcast  {"crvId": n, "connect": bool} sets the server's "connect" and
                                 pushes the event task of type 31 (param1 "1" or "0");
                                 {"fail": [methods]} sets the failing methods;
                                 {"crvId": n, "setting": {...}} replaces members of a setting;
                                 {"cameras": true} lists the fixture's cameras from then on
"""

import copy
import json

from aiohttp import web

import vsim
from vsim import errors
from vsim.handlers import push_channel, sources, task_queue, webapi_path
from vsim.handlers.user_options import _secret

KEY = "live_broadcast"
API = "BORV.Vantory.YoutubeLive"
ERR_FAILED = 117
METHODS = ("Load", "Save", "CloseLive", "GetConnectStatus")


def _data(state) -> dict:
    data = state[KEY]
    data.setdefault("_calls", [])
    data.setdefault("_fail", [])
    return data


def _setting(state, crv_id) -> dict:
    data = _data(state)
    servers = data.setdefault("servers", {})
    return servers.setdefault(str(crv_id), copy.deepcopy(data["default"]))


def _is_int(value) -> bool:
    return isinstance(value, int) and not isinstance(value, bool)


def _param(ctx, call, name):
    """A parameter sent inside the forwarded call, else beside it (calls with encrypted
    parameters carry their clear ones beside the call)."""
    if isinstance(call, dict) and name in call:
        return call[name]
    return ctx.param(name)


def _save(ctx, crv_id, call, record):
    key, clear = _secret(ctx, "key")
    record["key_encrypted"] = key is not None
    record["key_in_clear"] = clear or (isinstance(call, dict) and "key" in call)
    values = {name: _param(ctx, call, name) for name in ("rtmp_path", "cam_id", "stream_profile", "live_on")}
    record["params"] = values
    if (record["key_in_clear"] or key is None or not isinstance(values["rtmp_path"], str)
            or not _is_int(values["cam_id"]) or not _is_int(values["stream_profile"])
            or not isinstance(values["live_on"], bool)):
        return ctx.fail(errors.INVALID_PARAMETER)
    setting = _setting(ctx.state, crv_id)
    setting.update(values)
    setting["key"] = key
    setting["connect"] = values["live_on"]
    return ctx.ok()


def served(ctx, crv_id, call):
    if call.get("api") != API or call.get("method") not in METHODS:
        return None
    method = call["method"]
    record = {"crvId": crv_id, "method": method, "key_encrypted": False, "key_in_clear": False}
    _data(ctx.state)["_calls"].append(record)
    if call.get("version") != 1:
        return ctx.fail(104)
    if method in _data(ctx.state)["_fail"]:
        return ctx.fail(ERR_FAILED)
    setting = _setting(ctx.state, crv_id)
    if method == "Load":
        return ctx.ok(copy.deepcopy(setting))
    if method == "Save":
        return _save(ctx, crv_id, call, record)
    if method == "CloseLive":
        setting["live_on"] = False
        setting["connect"] = False
        return ctx.ok()
    return ctx.ok({"connect": setting["connect"]})


webapi_path.REC_SERVER_CTX_CALLS.append(served)


def _direct(method):
    async def handler(ctx):
        """The signed-in host's own setting (server id 0), asked without a redirect."""
        return served(ctx, 0, {"api": API, "method": method, "version": ctx.version})
    return handler


for _method in METHODS:
    vsim.api(API, _method)(_direct(_method))
# Listed only once a test asks, so that other tests see the source fixture's cameras alone.
sources.EXTRA_CAMERAS.append(lambda state: state[KEY].get("cameras", []) if state[KEY].get("_listed") else [])


async def _ctl_get(request):
    data = _data(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"servers": data.get("servers", {}),
                                                        "calls": data["_calls"]}})


async def _ctl_post(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    state = request.app["vsim"].state
    data = _data(state)
    if body.get("cameras") is True:
        state[KEY]["_listed"] = True
        sources.forget_cameras(state)
    if isinstance(body.get("fail"), list):
        data["_fail"] = [m for m in body["fail"] if isinstance(m, str)]
    crv_id = body.get("crvId")
    if _is_int(crv_id) and isinstance(body.get("setting"), dict):
        _setting(state, crv_id).update(body["setting"])
    if _is_int(crv_id) and isinstance(body.get("connect"), bool):
        _setting(state, crv_id)["connect"] = body["connect"]
        message = task_queue.event_message(state, 31, "1" if body["connect"] else "0")
        await push_channel.broadcast(message)
    return web.json_response({"success": True})


def routes(app):
    vsim.add_control_route(app, "GET", "live_broadcast", _ctl_get)
    vsim.add_control_route(app, "POST", "live_broadcast", _ctl_post)
