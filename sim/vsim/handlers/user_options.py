"""BORV.Vantory.UserPrivilege LoadOptions / SaveOptions and BORV.Core.User.PasswordPolicy check:
the signed-in user's own account options and the server's password policy.

Fixture: data/user_options.json: the dummy pair the server shows for an unchanged password
("dummy_password", "dummy_confirmation"), the server address put into a directory account's
"pageUrl", the password rules ("passwdRules") and per account name its options: "authType"
(1 local account with an editable description, 8 directory account, others read-only
description; also the session script's "USER_AUTH_TYPE"), "lang", "editable",
"disallowchpasswd" and, for a directory account, "pageUrl". The description is the user's
"description" in data/seed_accounts.json ("user" records), the password its "password".

LoadOptions (v1) answers the dummy pair, never a password. SaveOptions (v1) takes "userName",
"userDesc", "displayLang", "oriDisplayLang" and, inside the encrypted block only, "userPwd" and
"userConfirmPwd"; the dummy pair keeps the password, anything else must be confirmed, pass the
rules and is then the user's password (the next sign-in needs it). The policy check (v1) takes
"name", "description" and "password", all inside the encrypted block.

Errors: 104 another version; 105 an account that is not editable, another user's name, or a
password change the account may not make; 101 a parameter missing, sent in clear or not
confirmed; 3123 a password that breaks the rules.

Test control (test mode only):
    GET /__sim/user_options      {"calls": every SaveOptions and check so far (no password:
                                  whether it came encrypted, whether it changed, the result),
                                  "accounts": name -> {"description", "lang", "password_changed"}}
    POST /__sim/user_options {"account": name, member: value, ...}
                                 changes members of an account's options (null removes one)
"""

import json

from aiohttp import web

import vsim
from vsim import errors
from vsim.handlers.webapi_path import CIPHER_KEY, decrypt_block

KEY = "user_options"
ERR_WEAK_PASSWORD = 3123
ERR_PRIVILEGE = 105
SPECIAL = set("~`!@#$%^&*()-_+={[}]|\\:;\"'<,>.?/ ")


def _options(state) -> dict:
    return state[KEY]


def _account(state, name) -> dict:
    return _options(state)["accounts"].get(name, {})


def _calls(state) -> list:
    return _options(state).setdefault("calls", [])


def apply_to_session(state, user, session) -> None:
    """The account kind of the session script."""
    if user is not None and KEY in state:
        session["USER_AUTH_TYPE"] = _account(state, user["name"]).get("authType", 0)


def _text(value):
    """An encrypted member arrives JSON-encoded like the plain ones; a bare word is kept."""
    try:
        decoded = json.loads(value)
    except (TypeError, ValueError):
        return value
    return decoded if isinstance(decoded, str) else value


def broken_rules(rules, password, name, description) -> list:
    """The rules the password breaks, in the client's order."""
    broken = []
    if rules.get("mixed_case") and not (any("A" <= c <= "Z" for c in password)
                                        and any("a" <= c <= "z" for c in password)):
        broken.append("mixed_case")
    if rules.get("included_special_char") and not any(c in SPECIAL for c in password):
        broken.append("included_special_char")
    if rules.get("included_numeric_char") and not any("0" <= c <= "9" for c in password):
        broken.append("included_numeric_char")
    if rules.get("exclude_username") and any(
            text and text.lower() in password.lower() for text in (name, description)):
        broken.append("exclude_username")
    minimum = rules.get("min_length", 0)
    if rules.get("min_length_enable") and isinstance(minimum, int) and len(password) < minimum:
        broken.append("min_length")
    return broken


def _secret(ctx, name):
    """(value from the encrypted block or None, whether it also or only came in clear)."""
    block = decrypt_block(ctx.param(CIPHER_KEY)) or {}
    clear = ctx.param(name) is not None
    value = _text(block[name]) if name in block else None
    return value, clear


@vsim.api("BORV.Vantory.UserPrivilege", "LoadOptions")
async def load_options(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    options = _options(ctx.state)
    user = ctx.user
    account = _account(ctx.state, user["name"])
    data = {
        "username": user["name"],
        "fullname": user.get("description", ""),
        "password": options["dummy_password"],
        "password2": options["dummy_confirmation"],
        "lang": account.get("lang", "def"),
        "editable": account.get("editable", True),
        "disallowchpasswd": account.get("disallowchpasswd", False),
        "passwdRules": options["passwdRules"],
    }
    if "pageUrl" in account:
        data["pageUrl"] = account["pageUrl"]
        data["serverAddr"] = options["server_addr"]
    return ctx.ok(data)


@vsim.api("BORV.Vantory.UserPrivilege", "SaveOptions")
async def save_options(ctx):
    options = _options(ctx.state)
    user = ctx.user
    account = _account(ctx.state, user["name"])
    password, pwd_clear = _secret(ctx, "userPwd")
    confirm, confirm_clear = _secret(ctx, "userConfirmPwd")
    record = {"method": "SaveOptions", "account": user["name"], "userName": ctx.param("userName"),
              "userDesc": ctx.param("userDesc"), "displayLang": ctx.param("displayLang"),
              "oriDisplayLang": ctx.param("oriDisplayLang"),
              "password_in_clear": pwd_clear or confirm_clear,
              "password_encrypted": password is not None and confirm is not None,
              "password_changed": False}
    _calls(ctx.state).append(record)

    def result(code):
        record["result"] = code
        return ctx.fail(code) if code else ctx.ok()

    if ctx.version != 1:
        return result(104)
    if record["password_in_clear"] or password is None or confirm is None:
        return result(errors.INVALID_PARAMETER)
    if ctx.param("userName") != user["name"] or not account.get("editable", True):
        return result(ERR_PRIVILEGE)
    unchanged = password == options["dummy_password"] and confirm == options["dummy_confirmation"]
    if not unchanged:
        if password != confirm:
            return result(errors.INVALID_PARAMETER)
        if account.get("disallowchpasswd") or "pageUrl" in account:
            return result(ERR_PRIVILEGE)
        if broken_rules(options["passwdRules"], password, user["name"], user.get("description", "")):
            return result(ERR_WEAK_PASSWORD)
    description = ctx.param("userDesc")
    if account.get("authType") == 1 and isinstance(description, str):
        user["description"] = description
    language = ctx.param("displayLang")
    if isinstance(language, str):
        account["lang"] = language
    if not unchanged:
        user["password"] = password
        account["password_changed"] = True
        record["password_changed"] = True
    return result(0)


@vsim.api("BORV.Core.User.PasswordPolicy", "check")
async def password_check(ctx):
    values = {}
    in_clear = False
    for name in ("name", "description", "password"):
        values[name], clear = _secret(ctx, name)
        in_clear = in_clear or clear
    record = {"method": "check", "account": ctx.user["name"], "name": values["name"],
              "description": values["description"], "password_in_clear": in_clear,
              "password_encrypted": values["password"] is not None}
    _calls(ctx.state).append(record)
    if ctx.version != 1:
        code = 104
    elif in_clear or any(value is None for value in values.values()):
        code = errors.INVALID_PARAMETER
    elif broken_rules(_options(ctx.state)["passwdRules"], values["password"], values["name"],
                      values["description"]):
        code = ERR_WEAK_PASSWORD
    else:
        code = 0
    record["result"] = code
    return ctx.fail(code) if code else ctx.ok()


async def _ctl_get(request):
    state = request.app["vsim"].state
    accounts = {}
    for name, account in _options(state)["accounts"].items():
        user = state.user(name) or {}
        accounts[name] = {"description": user.get("description", ""), "lang": account.get("lang"),
                          "password_changed": account.get("password_changed", False)}
    return web.json_response({"success": True, "data": {"calls": _calls(state), "accounts": accounts}})


async def _ctl_post(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    state = request.app["vsim"].state
    if not isinstance(body, dict) or body.get("account") not in _options(state)["accounts"]:
        return web.json_response({"success": False}, status=400)
    account = _options(state)["accounts"][body.pop("account")]
    for key, value in body.items():
        if value is None:
            account.pop(key, None)
        else:
            account[key] = value
    return web.json_response({"success": True, "data": account})


def routes(app):
    vsim.add_control_route(app, "GET", "user_options", _ctl_get)
    vsim.add_control_route(app, "POST", "user_options", _ctl_post)
