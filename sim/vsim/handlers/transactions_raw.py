"""The POS device editor's raw data: "BORV.Vantory.Transactions.Device" v1 "ConnectAnonymousDevice",
"GetAnonymousDeviceData", "PauseAnonymousDevice", "ResumeAnonymousDevice",
"ClearAnonymousDeviceData", "DisconnectAnonymousDevice" and "GetEncodingList", of the host and,
through the redirect call, of every recording server.

A connect ({"objectJson": the device record as JSON text, which must be an object, else 120}) opens
an anonymous connection to the simulated device and answers {"deviceToken"}; the token belongs to
the session that opened it (another session's, or a closed one, answers 117). The device sends a
receipt a line at a time: every data request of a connection that is not paused collects the next
line (STX, ETX, CR, LF, a tab and markup characters among them), and answers {"content": every line
collected since the connect or the last clear}. The device's bytes are in its own encoding (UTF-8
unless the device control below says otherwise): a request naming an encoding the server does not
know fails with "error" {"code": 400, "errors": {"encoding_error": 1, "suggested_encoding": []}}, one
naming a known encoding other than the device's with "encoding_error" 2 and the device's encoding
as the suggestion ([[name, language id]]; none when the device control turns suggestions off).
Pause, resume and clear change the connection (a paused one collects nothing); a disconnect closes
it. "GetEncodingList" answers {"encoding": [[name, language id], ...]}, a language id being "LANG_"
and the client's language code in capitals ("LANG_KRN" for Korean, as the client knows it).

Test control (test mode only):
    POST /__sim/transactions_raw/fail {"method": m, "count": n, "code": c}   the next n calls of m
         fail with code c (default 117)
    POST /__sim/transactions_raw/device {"encoding": e, "suggest": bool, "lines": [...]}
         the device's encoding, whether a wrong encoding gets a suggestion, and the lines it sends
         (in a cycle)
    GET  /__sim/transactions_raw/state   {"connections": [{"token", "crvId", "paused", "length"}],
         "calls": [[crvId, method, params]...]}
"""

import copy
import json

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures
from vsim.handlers import webapi_path

API = "BORV.Vantory.Transactions.Device"
METHODS = ("ConnectAnonymousDevice", "GetAnonymousDeviceData", "PauseAnonymousDevice", "ResumeAnonymousDevice",
           "ClearAnonymousDeviceData", "DisconnectAnonymousDevice", "GetEncodingList")
NOT_FOUND = 117
INVALID = 120
ENCODING_FAILED = 400
ENCODINGS = [["UTF-8", "LANG_ENU"], ["BIG-5", "LANG_CHT"], ["GB2312", "LANG_CHS"], ["Shift_JIS", "LANG_JPN"],
             ["EUC-KR", "LANG_KRN"], ["ISO-8859-1", "LANG_ENU"]]
LINES = ["\u0002STORE 12  REG 3\r\n", "Coffee        2.50\r\n", "Bagel\t      3.00\r\n",
         "<b>TOTAL</b>  5.50 & tax\r\n", "Thank you\r\n\u0003"]


def _runtime(state) -> dict:
    rt = state.get("transactions_raw_runtime")
    if rt is None:
        rt = {"fail": Failures(NOT_FOUND, METHODS), "calls": [], "connections": {}, "next": 1,
              "device": {"encoding": "UTF-8", "suggest": True, "lines": list(LINES)}}
        state["transactions_raw_runtime"] = rt
    return rt


def _failure(code, **errors):
    reply = {"success": False, "error": {"code": code}}
    if errors:
        reply["error"]["errors"] = errors
    return reply


def run(state, crv_id, holder, method, params):
    """Answers one call of a server's anonymous-device methods."""
    rt = _runtime(state)
    rt["calls"].append([crv_id, method, copy.deepcopy(params)])
    code = rt["fail"].take(method)
    if code is not None:
        return _failure(code)
    if method == "GetEncodingList":
        return {"success": True, "data": {"encoding": copy.deepcopy(ENCODINGS)}}
    if method == "ConnectAnonymousDevice":
        try:
            device = json.loads(params.get("objectJson")) if isinstance(params.get("objectJson"), str) else None
        except ValueError:
            device = None
        if not isinstance(device, dict):
            return _failure(INVALID)
        token = f"anon-{crv_id}-{rt['next']}"
        rt["next"] += 1
        rt["connections"][token] = {"crvId": crv_id, "holder": holder, "paused": False, "lines": [], "sent": 0,
                                    "device": device}
        return {"success": True, "data": {"deviceToken": token}}
    token = params.get("deviceToken")
    conn = rt["connections"].get(token) if isinstance(token, str) else None
    if conn is None or conn["holder"] != holder or conn["crvId"] != crv_id:
        return _failure(NOT_FOUND)
    if method == "DisconnectAnonymousDevice":
        del rt["connections"][token]
        return {"success": True}
    if method in ("PauseAnonymousDevice", "ResumeAnonymousDevice"):
        conn["paused"] = method == "PauseAnonymousDevice"
        return {"success": True}
    if method == "ClearAnonymousDeviceData":
        conn["lines"] = []
        return {"success": True}
    encoding = params.get("encoding")
    device = rt["device"]
    known = {name for name, _ in ENCODINGS}
    if not isinstance(encoding, str) or encoding not in known:
        return _failure(ENCODING_FAILED, encoding_error=1, suggested_encoding=[])
    if encoding != device["encoding"]:
        suggested = [list(e) for e in ENCODINGS if e[0] == device["encoding"]] if device["suggest"] else []
        return _failure(ENCODING_FAILED, encoding_error=2, suggested_encoding=suggested)
    if not conn["paused"] and device["lines"]:
        conn["lines"].append(device["lines"][conn["sent"] % len(device["lines"])])
        conn["sent"] += 1
    return {"success": True, "data": {"content": "".join(conn["lines"])}}


def _handler(method):
    async def handler(ctx):
        params = {k: v for k, v in ctx.params.items() if k not in ("api", "method", "version")}
        return run(ctx.state, 0, ctx.sid, method, params)
    return handler


for _method in METHODS:
    vsim.api(API, _method)(_handler(_method))


def _redirected(ctx, crv_id, call):
    if call.get("api") != API or call.get("method") not in METHODS:
        return None
    params = {k: v for k, v in call.items() if k not in ("api", "method", "version")}
    return run(ctx.state, crv_id, ctx.sid, call["method"], params)


webapi_path.REC_SERVER_CTX_CALLS.append(_redirected)


async def _body(request):
    try:
        body = json.loads(await request.read() or b"{}")
    except ValueError:
        return None
    return body if isinstance(body, dict) else None


async def _ctl_fail(request):
    body = await _body(request)
    try:
        _runtime(request.app["vsim"].state)["fail"].arm_named(body, key="method", required=True)
    except ControlError:
        return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True})


async def _ctl_device(request):
    body = await _body(request)
    device = _runtime(request.app["vsim"].state)["device"]
    if (body is None or ("encoding" in body and not isinstance(body["encoding"], str))
            or ("suggest" in body and not isinstance(body["suggest"], bool))
            or ("lines" in body and not (isinstance(body["lines"], list)
                                         and all(isinstance(line, str) for line in body["lines"])))):
        return web.json_response({"success": False}, status=400)
    for key in ("encoding", "suggest", "lines"):
        if key in body:
            device[key] = copy.deepcopy(body[key])
    return web.json_response({"success": True})


async def _ctl_state(request):
    rt = _runtime(request.app["vsim"].state)
    connections = [{"token": token, "crvId": c["crvId"], "paused": c["paused"], "length": len("".join(c["lines"]))}
                   for token, c in rt["connections"].items()]
    return web.json_response({"success": True, "data": {"connections": connections, "calls": rt["calls"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "transactions_raw/fail", _ctl_fail)
    vsim.add_control_route(app, "POST", "transactions_raw/device", _ctl_device)
    vsim.add_control_route(app, "GET", "transactions_raw/state", _ctl_state)
