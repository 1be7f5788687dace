"""Adding and editing a managed server on a central-management host:
"BORV.Vantory.CMS.SlavecrvWizard" "Load", "Test", "Save" and "Enable" (v1).

"Load" {"crvId"} answers the settings of a server of the host's list (cms.host_servers) as the
settings pages read them, never with a password. "Test" and "Save" answer per address (the
"slavecrvIP", or the "farlinkId" with "connectType" 1) from the fixture's "addresses"; an address
not named there passes:
    "pass"                      the test passes, the save adds or updates the server
    "status" (status n)         the test and the save answer {"status": n} (2, 10, 12, 15 ...)
                                and the save adds nothing
    "error" (code n)            both fail with error n (417: the host cannot reach the server)
    "otp"                       the account uses 2-step verification: the test answers status 2
                                with login code 403 (the host reached it), a save without
                                "otpCode" fails with errors {"loginCode": 403}, a wrong code with
                                404, the fixture's "otp_code" passes; with "no_2step" the account
                                has no 2-step set-up where it is enforced: a save with a code
                                fails with 406
A passed save with "slavecrvId" 0 adds a server (ids from "first_new_id" on) to the host's list;
with another id it updates that server. An edit without "adminPasswd" keeps the stored one.
"adminPasswd" and "otpCode" are read only from the encrypted block; one sent in the clear is
refused with error 400.

A "Test" that passes answers the account's status from the fixture's "accounts" (user name to
status: 0 an administrator, 10 not an administrator, 5 no access, 12 already present; an account
not named there is an administrator), the "name" sent and the server's "mac": the one sent, else
the found server's of that address in the LAN search script (empty when none).

"Enable" {"slavecrvName", "slavecrvIP", "slavecrvPort", "adminUsername", "adminPasswd",
"cms_masked", "slaveMode"} switches central management on for a found server: the address's
"enable_error" (code n) refuses it with error n; otherwise the server becomes a recording server
(slave mode 0) or a failover server (slave mode 1), and later LAN searches report it with
"cmsMode" 1 or 6 (enabled_mode).

Fixture: data/cms_wizard.json: "addresses", "otp_code", "first_new_id", "managed" (per server
id: "adminUsername", the stored "password", "cms_masked").

Test control (test mode only):
    POST /__sim/cms_wizard {"fail": {"Load": n, "Test": n, "Save": n, "Enable": n},
                            "test_fail": {address: code}, "save_fail": {address: code}}
                    the next n calls of a method fail with error 117; every "Test" or "Save" of
                    a listed address fails with its code until the list is replaced ({} clears it)
    GET  /__sim/cms_wizard
                    {"calls": [{"method", "params" (secrets left out), "encrypted": [names that
                    came only encrypted], "clear": [secret names sent in the clear]}],
                    "passwords": {id: stored password}, "enabled": {ip: slave mode}}
"""

import json

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures
from vsim.handlers import cms
from vsim.handlers.webapi_path import CIPHER_KEY, decrypt_block

KEY = "cms_wizard"
API = "BORV.Vantory.CMS.SlavecrvWizard"
SECRETS = ("adminPasswd", "otpCode")


def _data(state) -> dict:
    data = state[KEY]
    if "_runtime" not in data:
        data["_runtime"] = {"fail": Failures(methods=("Load", "Test", "Save", "Enable")), "test_fail": {},
                            "save_fail": {}, "calls": [], "next_id": data.get("first_new_id", 100), "enabled": {}}
    return data


def _text(value):
    try:
        decoded = json.loads(value)
    except (TypeError, ValueError):
        return value
    return decoded if isinstance(decoded, (str, int, bool)) else value


def _call(ctx, method):
    """The call's parameters (the encrypted block merged over the plain ones) and its record."""
    runtime = _data(ctx.state)["_runtime"]
    block = {k: _text(v) for k, v in (decrypt_block(ctx.param(CIPHER_KEY)) or {}).items()}
    plain = {k: v for k, v in ctx.params.items() if k not in ("api", "method", "version", CIPHER_KEY)}
    record = {"method": method,
              "params": {k: v for k, v in plain.items() if k not in SECRETS},
              "encrypted": sorted(k for k in block if k not in plain),
              "clear": sorted(k for k in plain if k in SECRETS)}
    runtime["calls"].append(record)
    params = dict(plain)
    params.update(block)
    return params, record


def _failing(state, method):
    return _data(state)["_runtime"]["fail"].take(method) is not None


def _find(state, crv_id):
    for server in cms.host_servers(state):
        if server.get("id") == crv_id:
            return server
    return None


def _int(value, default=None):
    if isinstance(value, bool):
        return default
    if isinstance(value, int):
        return value
    if isinstance(value, str):
        try:
            return int(value)
        except ValueError:
            return default
    return default


@vsim.api(API, "Load")
async def load(ctx):
    _call(ctx, "Load")
    if _failing(ctx.state, "Load"):
        return ctx.fail(117)
    crv_id = _int(ctx.param("crvId"))
    server = _find(ctx.state, crv_id) if crv_id is not None else None
    if server is None:
        return ctx.fail(400)
    managed = _data(ctx.state)["managed"].get(str(crv_id), {})
    return ctx.ok({
        "slavecrvId": crv_id,
        "slavecrvName": server.get("name", ""),
        "slavecrvIP": server.get("ip", ""),
        "slavecrvPort": server.get("port", 5000),
        "connectType": server.get("connectType", 0),
        "farlinkId": server.get("farlinkId", ""),
        "useHttps": server.get("useHttps", False),
        "adminUsername": managed.get("adminUsername", "admin"),
        "slavecrvEnable": "1" if server.get("enable", True) else "0",
        "slavecrvVersion": server.get("vtry_version", ""),
        "slavecrvModel": server.get("crv_model", ""),
        "slavecrvCamCnt": server.get("curr_dev_num", 0),
        "cms_locked": server.get("cms_locked", False),
        "cms_masked": managed.get("cms_masked", server.get("cms_masked", False)),
        "failoverServer": server.get("failoverServer", ""),
    })


def _address(params):
    if _int(params.get("connectType"), 0) == 1:
        return params.get("farlinkId", "")
    return params.get("slavecrvIP", "")


def _behaviour(state, params):
    return _data(state)["addresses"].get(_address(params), {"result": "pass"})


@vsim.api(API, "Test")
async def test(ctx):
    params, record = _call(ctx, "Test")
    if record["clear"]:
        return ctx.fail(400)
    if _failing(ctx.state, "Test"):
        return ctx.fail(117)
    test_fail = _data(ctx.state)["_runtime"]["test_fail"]
    if _address(params) in test_fail:
        return ctx.fail(test_fail[_address(params)])
    behaviour = _behaviour(ctx.state, params)
    result = behaviour["result"]
    if result == "error":
        return ctx.fail(behaviour["code"])
    if result == "status":
        return ctx.ok({"status": behaviour["status"]})
    if result == "otp":
        return ctx.ok({"status": 2, "loginCode": 403})
    status = _data(ctx.state).get("accounts", {}).get(str(params.get("adminUsername", "")), 0)
    return ctx.ok({"status": status, "name": str(params.get("slavecrvName", "")), "mac": _mac(ctx.state, params)})


def _mac(state, params):
    mac = params.get("mac")
    if isinstance(mac, str) and mac:
        return mac
    ip = params.get("slavecrvIP", "")
    for step in state.get("crv_search", {}).get("steps", []):
        for server in step.get("servers", []) if isinstance(step, dict) else []:
            if isinstance(server, dict) and server.get("ip") == ip and isinstance(server.get("mac"), str):
                return server["mac"]
    return ""


def _store(ctx, params):
    data = _data(ctx.state)
    crv_id = _int(params.get("slavecrvId"), 0)
    server = _find(ctx.state, crv_id) if crv_id else None
    if crv_id and server is None:
        return None
    if server is None:
        runtime = data["_runtime"]
        crv_id = runtime["next_id"]
        runtime["next_id"] += 1
        server = {"id": crv_id, "status": 0, "enable": True, "slave_mode": _int(params.get("slaveMode"), 0),
                  "crv_model": params.get("slavecrvModel", ""), "vtry_version": params.get("slavecrvVersion", ""),
                  "curr_dev_num": 0, "max_cam_num": 40}
        cms.add_server(ctx.state, server)
    server.update({
        "name": params.get("slavecrvName", ""),
        "ip": params.get("slavecrvIP", ""),
        "port": _int(params.get("slavecrvPort"), 5000),
        "connectType": _int(params.get("connectType"), 0),
        "farlinkId": params.get("farlinkId", ""),
        "useHttps": params.get("useHttps") is True,
    })
    for key in ("cms_locked", "failoverServer"):
        if key in params:
            server[key] = params[key]
    managed = data["managed"].setdefault(str(crv_id), {})
    managed["adminUsername"] = params.get("adminUsername", "admin")
    if "cms_masked" in params:
        managed["cms_masked"] = params["cms_masked"] is True
    if "adminPasswd" in params:
        managed["password"] = params["adminPasswd"]
    return crv_id


@vsim.api(API, "Save")
async def save(ctx):
    params, record = _call(ctx, "Save")
    if record["clear"]:
        return ctx.fail(400)
    if _failing(ctx.state, "Save"):
        return ctx.fail(117)
    save_fail = _data(ctx.state)["_runtime"]["save_fail"]
    if _address(params) in save_fail:
        return ctx.fail(save_fail[_address(params)])
    behaviour = _behaviour(ctx.state, params)
    result = behaviour["result"]
    if result == "error":
        return ctx.fail(behaviour["code"])
    if result == "status":
        return ctx.fail(400, errors={"status": behaviour["status"]})
    if result == "otp":
        code = params.get("otpCode")
        if code is None:
            return ctx.fail(400, errors={"loginCode": 403})
        if behaviour.get("no_2step"):
            return ctx.fail(400, errors={"loginCode": 406})
        if str(code) != _data(ctx.state)["otp_code"]:
            return ctx.fail(400, errors={"loginCode": 404})
    crv_id = _store(ctx, params)
    if crv_id is None:
        return ctx.fail(400)
    return ctx.ok({"crvId": crv_id})


def enabled_mode(state, ip):
    """The slave mode a found server at ip was switched into by "Enable", else None."""
    return _data(state)["_runtime"]["enabled"].get(ip)


@vsim.api(API, "Enable")
async def enable(ctx):
    params, record = _call(ctx, "Enable")
    if record["clear"]:
        return ctx.fail(400)
    if _failing(ctx.state, "Enable"):
        return ctx.fail(117)
    ip = params.get("slavecrvIP")
    mode = _int(params.get("slaveMode"))
    if not isinstance(ip, str) or not ip or mode not in (0, 1):
        return ctx.fail(101)
    behaviour = _behaviour(ctx.state, params)
    if "enable_error" in behaviour:
        return ctx.fail(behaviour["enable_error"])
    _data(ctx.state)["_runtime"]["enabled"][ip] = mode
    return ctx.ok({})


async def _read_json(request):
    try:
        return json.loads(await request.read())
    except ValueError:
        return None


async def _ctl_post(request):
    body = await _read_json(request)
    if not isinstance(body, dict) or not any(k in body for k in ("fail", "test_fail", "save_fail")):
        return web.json_response({"success": False}, status=400)
    per_address = {k: body[k] for k in ("test_fail", "save_fail") if k in body}
    for codes in per_address.values():
        if not isinstance(codes, dict) or not all(
                isinstance(a, str) and isinstance(c, int) and not isinstance(c, bool) for a, c in codes.items()):
            return web.json_response({"success": False}, status=400)
    runtime = _data(request.app["vsim"].state)["_runtime"]
    try:
        runtime["fail"].arm_counts(body.get("fail", {}))
    except ControlError:
        return web.json_response({"success": False}, status=400)
    for key, codes in per_address.items():
        runtime[key] = dict(codes)
    return web.json_response({"success": True})


async def _ctl_get(request):
    data = _data(request.app["vsim"].state)
    passwords = {k: v.get("password") for k, v in data["managed"].items() if "password" in v}
    return web.json_response({"success": True, "data": {"calls": data["_runtime"]["calls"], "passwords": passwords,
                                                         "enabled": data["_runtime"]["enabled"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "cms_wizard", _ctl_post)
    vsim.add_control_route(app, "GET", "cms_wizard", _ctl_get)
