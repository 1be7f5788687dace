"""BORV.Vantory.LocalDisplay GetAutoLogin / CheckLogin / SetAutoLogin (v1) and
BORV.Vantory.AddOns Restart (v1): the auto login of the recorder's own local display, and the
restart of one of its services.

Fixture: data/local_display.json: "staySignedIn", "userName" and "password" of the local
display's auto login. The accounts that CheckLogin and an enabled SetAutoLogin accept are those
of data/seed_accounts.json ("user" records) with their "password".

GetAutoLogin answers the three values (the password too, as the server does). CheckLogin takes
"userName" and, inside the encrypted block only, "password"; SetAutoLogin also "staySignedIn".
A disabled auto login is stored without a check; an enabled one only for a known account and
its password. Errors: 104 another version; 101 a password missing or sent in clear; 105 the
account or password refused; 117 the GetAutoLogin failure switch.

Restart takes "service" (6: the local display) and is recorded; it always succeeds.

Test control (test mode only):
    GET /__sim/local_display   {"settings": the stored values, "calls": every CheckLogin and
                                SetAutoLogin (no password: "password_encrypted",
                                "password_in_clear", "userName", "staySignedIn", "result"),
                                "restarts": the "service" of every Restart}
    POST /__sim/local_display  {"fail_get": bool} switches the GetAutoLogin failure
"""

import json

from aiohttp import web

import vsim
from vsim import errors
from vsim.handlers.user_options import _secret

KEY = "local_display"
ERR_REFUSED = 105
ERR_FAILED = 117


def _data(state) -> dict:
    return state[KEY]


def _runtime(state) -> dict:
    data = _data(state)
    data.setdefault("_calls", [])
    data.setdefault("_restarts", [])
    data.setdefault("_fail_get", False)
    return data


def _accepted(state, name, password) -> bool:
    user = state.user(name) if isinstance(name, str) else None
    return user is not None and isinstance(password, str) and user.get("password") == password


@vsim.api("BORV.Vantory.LocalDisplay", "GetAutoLogin")
async def get_auto_login(ctx):
    data = _runtime(ctx.state)
    if ctx.version != 1:
        return ctx.fail(104)
    if data["_fail_get"]:
        return ctx.fail(ERR_FAILED)
    return ctx.ok({"staySignedIn": data["staySignedIn"], "userName": data["userName"],
                   "password": data["password"]})


def _record(ctx, method):
    password, clear = _secret(ctx, "password")
    record = {"method": method, "userName": ctx.param("userName"),
              "staySignedIn": ctx.param("staySignedIn"), "password_in_clear": clear,
              "password_encrypted": password is not None}
    _runtime(ctx.state)["_calls"].append(record)
    return record, password


@vsim.api("BORV.Vantory.LocalDisplay", "CheckLogin")
async def check_login(ctx):
    record, password = _record(ctx, "CheckLogin")
    if ctx.version != 1:
        code = 104
    elif record["password_in_clear"] or password is None:
        code = errors.INVALID_PARAMETER
    elif not _accepted(ctx.state, ctx.param("userName"), password):
        code = ERR_REFUSED
    else:
        code = 0
    record["result"] = code
    return ctx.fail(code) if code else ctx.ok()


@vsim.api("BORV.Vantory.LocalDisplay", "SetAutoLogin")
async def set_auto_login(ctx):
    record, password = _record(ctx, "SetAutoLogin")
    enabled = ctx.param("staySignedIn")
    name = ctx.param("userName")
    if ctx.version != 1:
        code = 104
    elif record["password_in_clear"] or password is None or not isinstance(enabled, bool):
        code = errors.INVALID_PARAMETER
    elif enabled and not _accepted(ctx.state, name, password):
        code = ERR_REFUSED
    else:
        code = 0
        data = _data(ctx.state)
        data["staySignedIn"] = enabled
        data["userName"] = name if isinstance(name, str) else ""
        data["password"] = password
    record["result"] = code
    return ctx.fail(code) if code else ctx.ok()


@vsim.api("BORV.Vantory.AddOns", "Restart")
async def restart(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    _runtime(ctx.state)["_restarts"].append(ctx.param("service"))
    return ctx.ok()


async def _ctl_get(request):
    data = _runtime(request.app["vsim"].state)
    settings = {k: data[k] for k in ("staySignedIn", "userName", "password")}
    return web.json_response({"success": True, "data": {
        "settings": settings, "calls": data["_calls"], "restarts": data["_restarts"]}})


async def _ctl_post(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict) or not isinstance(body.get("fail_get"), bool):
        return web.json_response({"success": False}, status=400)
    _runtime(request.app["vsim"].state)["_fail_get"] = body["fail_get"]
    return web.json_response({"success": True})


def routes(app):
    vsim.add_control_route(app, "GET", "local_display", _ctl_get)
    vsim.add_control_route(app, "POST", "local_display", _ctl_post)
