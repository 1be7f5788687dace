"""Server side of the notification app's Push Service tab.

The recording server's own push settings: "BORV.Vantory.Notification.PushService" "GetSetting",
"SetSetting", "SendTestMessage" and "SendVerificationMail" v1. The record holds "borvMailEnable",
"primaryEmail", "secondaryEmail", "mobileEnable", "attachSnapshot", "enableInterval" and
"msgInterval" (1 to 10000); "GetSetting" adds "unverifiedMails" (the addresses not verified yet,
joined by ","). "SetSetting" takes any of the seven members, each of its type (101 otherwise),
stores them, and answers {"unverifiedMails": ...}: an address the server has not seen verified
stays unverified until the test control verifies it. "SendVerificationMail" takes "mailAccounts"
(a string) and counts; "SendTestMessage" takes "borvMailEnable" and "mobileEnable" (bools) and
answers by the control's outcome ("ok", else 400).

The storage server's own push settings: "BORV.Core.Notification.Push.Mail" "get" ({"enable_mail",
"mail": [addresses]}), "set" (the same members: a bool and an array of one or two strings),
"send_verify" and "status" ({"verified_mail": [the verified ones of its addresses]}), and
"BORV.Core.Notification.Push.Conf" "get"/"set" ({"mobile_enable"}).

Fixture: data/push_service.json "push" (the recording server's record and its verified
addresses) and "crvm_push" (the storage server's record and its verified addresses).

Test control (test mode only):
    GET  /__sim/push                         the records, calls and counters
    POST /__sim/push {"verify": ["a@b.c"], "testOutcome": "fail", "fail": ["get", ...]}
         verifies addresses on both servers, sets the test message's outcome, and makes the
         named calls fail with 400 ("GetSetting", "SetSetting", "get", "set", "status", ...)
    POST /__sim/push {"setting": {"msgInterval": 40, ...}}
         another administrator's save: members of the recording server's record, each of its
         type (400 otherwise), stored without a call being recorded
"""

import copy

from aiohttp import web

import vsim
from vsim import errors

KEY = "push_service_rt"
VNT_API = "BORV.Vantory.Notification.PushService"
MAIL_API = "BORV.Core.Notification.Push.Mail"
CONF_API = "BORV.Core.Notification.Push.Conf"
VNT_TYPES = {"borvMailEnable": bool, "primaryEmail": str, "secondaryEmail": str, "mobileEnable": bool,
             "attachSnapshot": bool, "enableInterval": bool, "msgInterval": int}


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        fixture = state["push_service"]
        push = copy.deepcopy(fixture["push"])
        crvm = copy.deepcopy(fixture["crvm_push"])
        rt = {"vnt": push["setting"], "crvm": crvm["setting"],
              "verified": set(push["verified"]) | set(crvm["verified"]),
              "calls": [], "verify_mails": [], "tests": [], "test_outcome": "ok", "fail": set()}
        state[KEY] = rt
    return rt


def _typed(value, kind) -> bool:
    if kind is bool:
        return isinstance(value, bool)
    if kind is int:
        return isinstance(value, int) and not isinstance(value, bool)
    return isinstance(value, kind)


def _begin(ctx, method):
    """Records the call; a failure the test control asked for, else None."""
    rt = _runtime(ctx.state)
    rt["calls"].append({"method": method, "params": {k: v for k, v in ctx.params.items()
                                                     if k not in ("api", "method", "version")}})
    return rt, (ctx.fail(400) if method in rt["fail"] else None)


def _unverified(rt, addresses) -> str:
    return ",".join(a for a in addresses if a and a not in rt["verified"])


def _vnt_addresses(record):
    return [record.get("primaryEmail", ""), record.get("secondaryEmail", "")]


@vsim.api(VNT_API, "GetSetting")
async def vnt_get(ctx):
    rt, failed = _begin(ctx, "GetSetting")
    if failed:
        return failed
    data = dict(rt["vnt"])
    data["unverifiedMails"] = _unverified(rt, _vnt_addresses(rt["vnt"]))
    return ctx.ok(data)


@vsim.api(VNT_API, "SetSetting")
async def vnt_set(ctx):
    rt, failed = _begin(ctx, "SetSetting")
    if failed:
        return failed
    changes = {}
    for key, kind in VNT_TYPES.items():
        if key in ctx.params:
            value = ctx.param(key)
            if not _typed(value, kind):
                return ctx.fail(errors.INVALID_PARAMETER)
            changes[key] = value.strip() if isinstance(value, str) else value
    if "msgInterval" in changes and not 1 <= changes["msgInterval"] <= 10000:
        return ctx.fail(errors.INVALID_PARAMETER)
    rt["vnt"].update(changes)
    return ctx.ok({"unverifiedMails": _unverified(rt, _vnt_addresses(rt["vnt"]))})


@vsim.api(VNT_API, "SendVerificationMail")
async def vnt_send_verify(ctx):
    rt, failed = _begin(ctx, "SendVerificationMail")
    if failed:
        return failed
    accounts = ctx.param("mailAccounts")
    if not isinstance(accounts, str):
        return ctx.fail(errors.INVALID_PARAMETER)
    rt["verify_mails"].append(accounts)
    return ctx.ok()


@vsim.api(VNT_API, "SendTestMessage")
async def vnt_send_test(ctx):
    rt, failed = _begin(ctx, "SendTestMessage")
    if failed:
        return failed
    mail, mobile = ctx.param("borvMailEnable"), ctx.param("mobileEnable")
    if not isinstance(mail, bool) or not isinstance(mobile, bool):
        return ctx.fail(errors.INVALID_PARAMETER)
    rt["tests"].append({"borvMailEnable": mail, "mobileEnable": mobile})
    return ctx.ok() if rt["test_outcome"] == "ok" else ctx.fail(400)


@vsim.api(MAIL_API, "get")
async def crvm_mail_get(ctx):
    rt, failed = _begin(ctx, "get")
    if failed:
        return failed
    return ctx.ok({"enable_mail": rt["crvm"]["enable_mail"], "mail": list(rt["crvm"]["mail"])})


@vsim.api(MAIL_API, "set")
async def crvm_mail_set(ctx):
    rt, failed = _begin(ctx, "set")
    if failed:
        return failed
    enable, mail = ctx.param("enable_mail"), ctx.param("mail")
    if not isinstance(enable, bool) or not isinstance(mail, list) or not 1 <= len(mail) <= 2 \
            or not all(isinstance(m, str) for m in mail):
        return ctx.fail(errors.INVALID_PARAMETER)
    rt["crvm"]["enable_mail"] = enable
    rt["crvm"]["mail"] = [m.strip() for m in mail]
    return ctx.ok()


@vsim.api(MAIL_API, "send_verify")
async def crvm_mail_send_verify(ctx):
    rt, failed = _begin(ctx, "send_verify")
    if failed:
        return failed
    rt["verify_mails"].append(",".join(rt["crvm"]["mail"]))
    return ctx.ok()


@vsim.api(MAIL_API, "status")
async def crvm_mail_status(ctx):
    rt, failed = _begin(ctx, "status")
    if failed:
        return failed
    return ctx.ok({"verified_mail": [m for m in rt["crvm"]["mail"] if m and m in rt["verified"]]})


@vsim.api(CONF_API, "get")
async def crvm_conf_get(ctx):
    rt, failed = _begin(ctx, "conf_get")
    if failed:
        return failed
    return ctx.ok({"mobile_enable": rt["crvm"]["mobile_enable"]})


@vsim.api(CONF_API, "set")
async def crvm_conf_set(ctx):
    rt, failed = _begin(ctx, "conf_set")
    if failed:
        return failed
    enable = ctx.param("mobile_enable")
    if not isinstance(enable, bool):
        return ctx.fail(errors.INVALID_PARAMETER)
    rt["crvm"]["mobile_enable"] = enable
    return ctx.ok()


def _snapshot(rt) -> dict:
    return {"vnt": rt["vnt"], "crvm": rt["crvm"], "verified": sorted(rt["verified"]), "calls": rt["calls"],
            "verifyMails": rt["verify_mails"], "tests": rt["tests"]}


async def _ctl_get(request):
    return web.json_response({"success": True, "data": _snapshot(_runtime(request.app["vsim"].state))})


async def _ctl_set(request):
    try:
        body = await request.json()
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False, "error": {"code": 101}}, status=400)
    rt = _runtime(request.app["vsim"].state)
    verify = body.get("verify", [])
    fail = body.get("fail")
    outcome = body.get("testOutcome")
    if not isinstance(verify, list) or not all(isinstance(v, str) for v in verify) \
            or (fail is not None and not (isinstance(fail, list) and all(isinstance(f, str) for f in fail))) \
            or (outcome is not None and not isinstance(outcome, str)):
        return web.json_response({"success": False, "error": {"code": 101}}, status=400)
    setting = body.get("setting")
    if setting is not None and not (isinstance(setting, dict) and all(
            key in VNT_TYPES and _typed(value, VNT_TYPES[key]) for key, value in setting.items())):
        return web.json_response({"success": False, "error": {"code": 101}}, status=400)
    rt["verified"].update(verify)
    if setting:
        rt["vnt"].update(setting)
    if fail is not None:
        rt["fail"] = set(fail)
    if outcome is not None:
        rt["test_outcome"] = outcome
    return web.json_response({"success": True, "data": _snapshot(rt)})


def routes(app):
    vsim.add_control_route(app, "GET", "push", _ctl_get)
    vsim.add_control_route(app, "POST", "push", _ctl_set)
