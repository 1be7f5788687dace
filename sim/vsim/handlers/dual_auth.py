"""BORV.Vantory.DualAuth: the dual-authentication step of a sign-in.

A session whose script says "SHOW_DUAL_AUTH_LOGIN_DIALOG" chooses its privilege profile with
SetProfile (version 1): "default", or "dual-auth" authorised by a supervisor account (fixture
data/dual_auth.json "supervisors", each an account of data/seed_accounts.json) and its password, which must
arrive inside the encrypted block. The reply sets the cookie "vnt_dual_auth"; from then on every
call of that session must carry it (else error 106), and the session script reports the step as
done ("SHOW_DUAL_AUTH_LOGIN_DIALOG" false, "IS_DUAL_AUTH" for the dual-auth profile). The script
also carries the profile ids and names ("DEF_PRIV_PROFILE_ID", "DEF_PRIV_PROFILE_NAME",
"DUAL_AUTH_PRIV_PROFILE_ID", "DUAL_AUTH_PRIV_PROFILE_NAME").

Errors: 101 unknown profile, 400 a supervisor that is not one, 402 wrong supervisor password
(also a password sent in the clear).

The rules of the dual-authentication app, one per account (keyed by its uid), start from the
fixture's "rules" (account and supervisors by name) over the users module's accounts and
profiles (handlers/user_privilege.py):
    "List" v1      "keyword" (on account names, letter case ignored): {"rules", "users",
                   "profiles"}; a rule's "status" is 0, 1 disabled, 2 when its profile no longer
                   exists, 3 when its profile is its account's own; an account's "isAdmin" is true
                   for the fixture's "admins", absent for "admin_unknown", false otherwise
    "Enable", "Disable", "Delete" v1   the rules of the accounts in "uids" (joined by ",")
    "Save" v1      "uid", "profileId", "schedule" (336 digits 0/1), "supervisorIds" (joined by
                   ","): creates or changes the account's rule; refused with 120 for an unknown
                   account or profile, the account's own profile, the account as its own
                   supervisor, no or more than 20 supervisors, or another schedule text
Each change pushes {"userUpdate": true}.

Test control (test mode only):
    POST /__sim/dual_auth {"cookie": false}   the next successful SetProfile sets no cookie
    POST /__sim/dual_auth {"fail": {"method": m, "code": n, "count": k}}
                                              the next k (default 1) calls of the rule method m
                                              fail with error n
    POST /__sim/dual_auth {"delete_profile": id}  the users module loses that profile
    GET /__sim/dual_auth                      every SetProfile so far: profile, username,
                                              whether the password came encrypted, outcome;
                                              "rule_calls": every rule call with its parameters
"""

import json
import re
import secrets

from aiohttp import web

import vsim
from vsim import wire
from vsim.failures import ControlError, Failures
from vsim.handlers import push_channel, user_privilege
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
    if isinstance(body.get("delete_profile"), int):
        users_rt = user_privilege._runtime(request.app["vsim"].state)
        users_rt["profiles"] = [p for p in users_rt["profiles"] if p["id"] != body["delete_profile"]]
    try:
        _rules(request.app["vsim"].state)["fail"].arm_nested(body)
    except ControlError:
        return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True})


async def _ctl_get(request):
    state = request.app["vsim"].state
    return web.json_response({"success": True, "data": _calls(state),
                              "rule_calls": _rules(state)["calls"]})


def routes(app):
    vsim.add_control_route(app, "POST", "dual_auth", _ctl_set)
    vsim.add_control_route(app, "GET", "dual_auth", _ctl_get)


# ---- The rules of the dual-authentication app ---------------------------------------------------

RULES = "dual_auth_rules"
BAD_PARAM = 120
MAX_SUPERVISORS = 20
SCHEDULE = re.compile(r"[01]{336}")


def _rules(state) -> dict:
    """The rule store: {"rules": {uid: rule}, "next_id", "fail", "calls"}, made from the fixture
    on first use."""
    rt = state.get(RULES)
    if rt is None:
        config = state["dual_auth"]
        accounts = {a["user"]: a for a in user_privilege._accounts(user_privilege._runtime(state))}
        rules = {}
        for fixture in config.get("rules", []):
            account = accounts.get(fixture["user"])
            if account is None:
                continue
            rules[account["uid"]] = {
                "id": fixture["id"], "uid": account["uid"], "profile": fixture["profile"],
                "supervisors": [accounts[n]["uid"] for n in fixture["supervisors"] if n in accounts],
                "enabled": fixture.get("enabled", True), "schedule": fixture.get("schedule", "1" * 336)}
        rt = {"rules": rules, "next_id": max([r["id"] for r in rules.values()] + [0]) + 1, "fail": Failures(),
              "calls": []}
        state[RULES] = rt
    return rt


def _users_runtime(state):
    return user_privilege._runtime(state)


def _rule_record(rule, account, profiles) -> dict:
    profile = profiles.get(rule["profile"])
    if profile is None:
        status = 2
    elif rule["profile"] == account.get("privProfileId"):
        status = 3
    elif not rule["enabled"]:
        status = 1
    else:
        status = 0
    return {"id": rule["id"], "uid": rule["uid"], "user": account["user"], "status": status,
            "dualAuthEnabled": rule["enabled"], "dualAuthPrivProfileId": rule["profile"],
            "dualAuthPrivProfileName": profile["name"] if profile else "",
            "dualAuthSched": rule["schedule"],
            "dualAuthSupervisorUids": ",".join(str(u) for u in rule["supervisors"]),
            "dualAuthSupervisorCnt": len(rule["supervisors"]),
            "privProfileId": account.get("privProfileId", 0),
            "photoName": account.get("photoName", ""), "photoTmstmp": account.get("photoTmstmp", 0),
            "photoWidth": 120 if account.get("photoName") else 0,
            "photoHeight": 90 if account.get("photoName") else 0}


def _user_record(config, account, rules) -> dict:
    record = {"uid": account["uid"], "name": account["user"], "privProfileId": account.get("privProfileId", 0),
              "dualAuthPrivProfileId": rules[account["uid"]]["profile"] if account["uid"] in rules else 0,
              "status": account.get("status", 1), "expiredDate": account.get("expiredDate", "")}
    if account["user"] not in config.get("admin_unknown", []):
        record["isAdmin"] = account["user"] in config.get("admins", [])
    return record


async def _rule_call(ctx, change):
    rt = _rules(ctx.state)
    rt["calls"].append({"method": ctx.method,
                        "params": {k: v for k, v in ctx.params.items() if k not in ("api", "method", "version")}})
    failed = rt["fail"].reply(ctx.method)
    if failed:
        return failed
    if ctx.version != 1:
        return ctx.fail(104)
    result = change(ctx, rt)
    if isinstance(result, int):
        return ctx.fail(result)
    if result is None:
        await push_channel.broadcast({"userUpdate": True})
        return ctx.ok()
    return ctx.ok(result)


def _list(ctx, rt):
    config = ctx.state["dual_auth"]
    users_rt = _users_runtime(ctx.state)
    accounts = user_privilege._accounts(users_rt)
    by_uid = {a["uid"]: a for a in accounts}
    profiles = {p["id"]: p for p in users_rt["profiles"]}
    keyword = ctx.param("keyword")
    keyword = keyword.lower() if isinstance(keyword, str) else ""
    rules = [_rule_record(r, by_uid[r["uid"]], profiles)
             for r in sorted(rt["rules"].values(), key=lambda r: r["id"])
             if r["uid"] in by_uid and keyword in by_uid[r["uid"]]["user"].lower()]
    return {"rules": rules,
            "users": [_user_record(config, a, rt["rules"]) for a in accounts],
            "profiles": [{"id": p["id"], "name": p["name"], "privilege": p.get("privilege", 0)}
                         for p in users_rt["profiles"]]}


def _uids(ctx) -> list:
    text = ctx.param("uids")
    if not isinstance(text, str):
        return []
    return [v for v in (wire.int_value(p) for p in text.split(",")) if v is not None]


def _set_enabled(enabled):
    def change(ctx, rt):
        uids = _uids(ctx)
        if not uids:
            return BAD_PARAM
        for uid in uids:
            if uid in rt["rules"]:
                rt["rules"][uid]["enabled"] = enabled
        return None
    return change


def _delete(ctx, rt):
    uids = _uids(ctx)
    if not uids:
        return BAD_PARAM
    for uid in uids:
        rt["rules"].pop(uid, None)
    return None


def _save(ctx, rt):
    users_rt = _users_runtime(ctx.state)
    by_uid = {a["uid"]: a for a in user_privilege._accounts(users_rt)}
    profiles = {p["id"] for p in users_rt["profiles"]}
    uid = wire.int_value(ctx.param("uid"))
    profile = wire.int_value(ctx.param("profileId"))
    schedule = ctx.param("schedule")
    text = ctx.param("supervisorIds")
    if uid not in by_uid or profile not in profiles or profile == by_uid[uid].get("privProfileId"):
        return BAD_PARAM
    if not isinstance(schedule, str) or not SCHEDULE.fullmatch(schedule) or not isinstance(text, str):
        return BAD_PARAM
    supervisors = [wire.int_value(p) for p in text.split(",")] if text else []
    if (not supervisors or len(supervisors) > MAX_SUPERVISORS or uid in supervisors
            or any(s not in by_uid for s in supervisors)):
        return BAD_PARAM
    rule = rt["rules"].get(uid)
    if rule is None:
        rule = {"id": rt["next_id"], "uid": uid, "enabled": True}
        rt["next_id"] += 1
        rt["rules"][uid] = rule
    rule.update({"profile": profile, "schedule": schedule, "supervisors": supervisors})
    return None


@vsim.api("BORV.Vantory.DualAuth", "List")
async def list_rules(ctx):
    return await _rule_call(ctx, _list)


@vsim.api("BORV.Vantory.DualAuth", "Enable")
async def enable_rules(ctx):
    return await _rule_call(ctx, _set_enabled(True))


@vsim.api("BORV.Vantory.DualAuth", "Disable")
async def disable_rules(ctx):
    return await _rule_call(ctx, _set_enabled(False))


@vsim.api("BORV.Vantory.DualAuth", "Delete")
async def delete_rules(ctx):
    return await _rule_call(ctx, _delete)


@vsim.api("BORV.Vantory.DualAuth", "Save")
async def save_rule(ctx):
    return await _rule_call(ctx, _save)
