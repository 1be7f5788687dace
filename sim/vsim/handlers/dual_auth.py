"""BORV.Vantory.DualAuth: the dual-authentication step of a sign-in.

A session whose script says "SHOW_DUAL_AUTH_LOGIN_DIALOG" chooses its privilege profile with
SetProfile (version 1): "default", or "dual-auth" authorised by a supervisor account (fixture
data/dual_auth.json "supervisors", each a user of data/users.json) and its password, which must
arrive inside the encrypted block. The reply sets the cookie "vnt_dual_auth"; from then on every
call of that session must carry it (else error 106), and the session script reports the step as
done ("SHOW_DUAL_AUTH_LOGIN_DIALOG" false, "IS_DUAL_AUTH" for the dual-auth profile). The script
also carries the profile ids and names ("DEF_PRIV_PROFILE_ID", "DEF_PRIV_PROFILE_NAME",
"DUAL_AUTH_PRIV_PROFILE_ID", "DUAL_AUTH_PRIV_PROFILE_NAME").

Errors: 101 unknown profile, 400 a supervisor that is not one, 402 wrong supervisor password
(also a password sent in the clear).

Test control (test mode only):
    POST /__sim/dual_auth {"cookie": false}   the next successful SetProfile sets no cookie
    GET /__sim/dual_auth                      every SetProfile so far: profile, username,
                                              whether the password came encrypted, outcome
"""

import json
import secrets

from aiohttp import web

import vsim
from vsim.handlers.webapi_path import CIPHER_KEY, decrypt_block

COOKIE = "vnt_dual_auth"


def _text(value):
    """An encrypted member arrives JSON-encoded like the plain ones ("\"text\""); a bare word
    is kept as it is."""
    try:
        decoded = json.loads(value)
    except ValueError:
        return value
    return decoded if isinstance(decoded, str) else value


def _calls(state) -> list:
    return state["dual_auth"].setdefault("calls", [])


@vsim.api("BORV.Vantory.DualAuth", "SetProfile")
async def set_profile(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    config = ctx.state["dual_auth"]
    profile = ctx.param("profile")
    block = decrypt_block(ctx.param(CIPHER_KEY)) or {}
    record = {"profile": profile, "username": ctx.param("username"),
              "password_in_clear": ctx.param("password") is not None,
              "password_encrypted": "password" in block}
    _calls(ctx.state).append(record)
    if profile not in ("default", "dual-auth"):
        record["result"] = 101
        return ctx.fail(101)
    if profile == "dual-auth":
        name = ctx.param("username")
        user = ctx.state.user(name) if isinstance(name, str) else None
        if user is None or name not in config["supervisors"]:
            record["result"] = 400
            return ctx.fail(400)
        if "password" not in block or _text(block["password"]) != user.get("password"):
            record["result"] = 402
            return ctx.fail(402)
    record["result"] = 0
    response = web.json_response({"success": True})
    if config.get("cookie", True):
        cookie = secrets.token_hex(16)
        session = ctx.state.sessions[ctx.sid]
        session[COOKIE] = cookie
        session["dual_auth_profile"] = profile
        response.set_cookie(COOKIE, cookie)
    return response


def required_cookie(state, sid):
    """The dual-authentication cookie the session's calls must carry, or None."""
    record = state.sessions.get(sid) if sid else None
    return record.get(COOKIE) if record else None


def apply_to_session(state, sid, session: dict) -> None:
    """The dual-authentication values of one session's script."""
    config = state["dual_auth"]
    session["DEF_PRIV_PROFILE_ID"] = config["default_profile"]["id"]
    session["DEF_PRIV_PROFILE_NAME"] = config["default_profile"]["name"]
    session["DUAL_AUTH_PRIV_PROFILE_ID"] = config["dual_profile"]["id"]
    session["DUAL_AUTH_PRIV_PROFILE_NAME"] = config["dual_profile"]["name"]
    record = state.sessions.get(sid) or {}
    if record.get(COOKIE):
        session["SHOW_DUAL_AUTH_LOGIN_DIALOG"] = False
        session["IS_DUAL_AUTH"] = record.get("dual_auth_profile") == "dual-auth"


async def _ctl_set(request):
    try:
        body = await request.json()
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    config = request.app["vsim"].state["dual_auth"]
    if "cookie" in body:
        config["cookie"] = bool(body["cookie"])
    return web.json_response({"success": True})


async def _ctl_get(request):
    return web.json_response({"success": True, "data": _calls(request.app["vsim"].state)})


def routes(app):
    vsim.add_control_route(app, "POST", "dual_auth", _ctl_set)
    vsim.add_control_route(app, "GET", "dual_auth", _ctl_get)
