"""Server side of the notification app's recording-server calls: "BORV.Vantory.Notification.Filter"
"Get" and "Set" v1 (the events of the Rules tab and their channel masks);
"BORV.Vantory.Notification" "GetAdvSetting"/"SetAdvSetting" v7 (the advanced record: follow the
CRVM, CRVM joined to a central-management host, combine notifications, snapshots, mobile users,
template variables), "SetMute" v5 (muting for "muteTime" minutes on the simulator's mute clock)
and "GetCustomizedMessage"/"SetCustomizedMessage" v6 (message templates per event type and, for
the action-rule event 90, per rule); "BORV.Vantory.Notification.Email" "GetSetting",
"SetSetting" and "SendTestMail" v1 (the e-mail sender settings);
"BORV.Vantory.Notification.SMS" "GetSetting"/"SetSetting"/"SendTestMessage"/"UpdateShmConf" v1
(the SMS settings), "BORV.Vantory.Notification.PushService" "ListMobileDevice"/
"UnpairMobileDevice" v1 (the paired Glancer devices) and
"BORV.Vantory.Notification.SMS.ServiceProvider" "List"/"Create"/"Set"/
"Delete" v1 (the SMS service providers).

"SMS" "GetSetting" never answers the password ("password" and "confirmPassword" are empty);
"SetSetting" and "SendTestMessage" take "password" and "confirmPassword" only encrypted (in
clear: 120) and keep the stored password when they carry "########"; the strings, bools and ints
of the record each of its type (101 otherwise). "SendTestMessage" answers by the control
route's outcome ("ok" or "fail", 400) and counts; "UpdateShmConf" counts.

Fixture: data/notification.json. "filters" lists the events as "Get" answers them
({"eventGroupType", "eventType", "filter"}: bit 0 e-mail, 1 SMS, 2 mobile), in the server's order
(groups apart, "2" and "10" to show numeric ordering, a type without a title, 95, and one with an
empty title, 16); "adv" holds the advanced record ("blCRVMJoinCMS" and "blFirstOpen" are the
server's and only the control route changes them); "email" the e-mail settings; "messages" the
default template and the stored ones by event type ("90:<ruleId>" for a rule's);
"sms_providers" the SMS service providers ({"id", "name", "fullUrl", "template"}), the built-in
"clickatell" first.

"ListMobileDevice" answers {"list": [{"targetId", "category", "deviceName", "firmwareVersion",
"appVersion"}]} (fixture "glancer_devices"); "UnpairMobileDevice" takes "targetCategory", an
object with one member named by the category whose value is the id in decimal; an unknown device
or any other form answers 101.

"SMS.ServiceProvider" "List" answers {"list": [...]} with the provider records. "Create" takes
"providerName" (1 to 32 characters, unique case-sensitively), "providerPort" (int 1 to 65535),
"providerUrl", "providerTemplate" (holding each of "@@USER@@", "@@PASS@@", "@@PHONE@@" and
"@@TEXT@@" exactly once), "providerSepChar" (one character) and "providerNeedSSL" (bool); "Set"
takes the same and "providerOldName" (the provider to change); "Delete" takes "providerName" and
answers it. The built-in provider is never changed or deleted (101); any other form answers 101.

"GetAdvSetting" adds "isMuteOn" and "remainMuteTime" (seconds left on the mute clock, which only
the control route moves). "SetAdvSetting" takes the nine written members, each of its type, and
answers 101 for any other form. "SetMute" takes "isMuteOn" (bool) and "muteTime" (one of 30, 60,
120, 240, 480, 1440).

The e-mail password travels only encrypted ("authPassword" and "refreshToken" are refused with
120 when sent in clear, and never recorded): "GetSetting" answers it as "########", and a save
that sends "########" keeps the stored one. "SendTestMail" answers by the control route's
outcome: "ok", "auth" (507), "detail" (an "errors" "param1" text); a held-back reply is a
script with "hang".

"Set" takes one member per event type (the type in decimal) with its mask 0 to 7 and sets each
named type's mask; a type the server does not know is left out; a member that is no such mask
answers error 101 and changes nothing; members whose names are no numbers are not read. Failures come from the scripted replies (POST /__sim/script).

Test control (test mode only):
    POST /__sim/notification/filter {"eventType": 3, "filter": 7}   sets one type's mask, as another
                                                                   administrator would
    POST /__sim/notification/adv {"blSyncCRVMNotify": false, ...}  changes the advanced flags
    POST /__sim/notification/clock {"advance": 30}                  moves the mute clock (seconds)
    POST /__sim/notification/testmail {"outcome": "auth"}           the next test mails' answer
    POST /__sim/notification/pair {"app": "glancer"|"findlet", "name": "Phone"}  pairs one more
                                                                   device, as the mobile app would
    POST /__sim/notification/testsms {"outcome": "fail"}            the next test SMS' answer (both servers)
    GET  /__sim/notification        {"sms" (without the password; "hasPassword"), "sms_sets"
                                     ({"params", "secrets"}), "sms_password" (the stored one, to
                                     check a change arrived), "sms_tests", "shm_updates",
                                     "sms_providers", "provider_calls" (the methods and
                                     parameters of the provider calls), "filters", "adv", "sets", "adv_sets", "mutes", "email",
                                     "email_sets" (without secrets; "secrets": the names that
                                     came encrypted), "password_changes" (saves that replaced
                                     the password), "messages", "message_sets", "test_mails"}
"""

import copy
import json

from aiohttp import web

import vsim
from vsim import errors
from vsim.handlers.webapi_path import CIPHER_KEY, decrypt_block

KEY = "notification_rt"
FILTER_API = "BORV.Vantory.Notification.Filter"
ADV_FLAGS = ("blSyncCRVMNotify", "blCRVMJoinCMS", "blCompactMsg", "blFirstOpen")
ADV_WRITTEN = {"blSyncCRVMNotify": bool, "blCompactMsg": bool, "CompactMsgInterval": int, "vtry_pkg_name": str,
               "company_name": str, "muteTime": int, "snapshotType": int, "snapshotPostEvtTime": int,
               "non_admin_setting": int}
MUTE_MINUTES = (30, 60, 120, 240, 480, 1440)
EMAIL_API = "BORV.Vantory.Notification.Email"
PLACEHOLDER = "########"
EMAIL_SECRETS = ("authPassword", "refreshToken")
EMAIL_TYPES = {"attachSnapshot": bool, "enableInterval": bool, "msgInterval": int, "mailMethod": int,
               "mailEnable": bool, "primaryEmail": str, "secondaryEmail": str, "subjectPrefix": str,
               "smtpServer": str, "smtpServerPort": int, "auth": bool, "authUserName": str, "ssl": bool,
               "senderName": str, "senderMail": str, "smtpServerProvider": str, "mail_recipient": str,
               "oauthApply": bool, "expiresIn": int}
TEST_OUTCOMES = ("ok", "auth", "detail")
ACT_EVENT = 90


def _int(value):
    return value if isinstance(value, int) and not isinstance(value, bool) else None


def _typed(value, kind) -> bool:
    if kind is bool:
        return isinstance(value, bool)
    if kind is int:
        return _int(value) is not None
    return isinstance(value, kind)


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        fixture = state["notification"]
        rt = {"filters": copy.deepcopy(fixture["filters"]), "adv": dict(fixture["adv"]), "sets": [],
              "adv_sets": [], "mutes": [], "clock": 0, "mute_until": 0,
              "email": dict(fixture["email"]), "email_sets": [], "password_changes": 0, "test_outcome": "ok", "test_mails": 0,
              "messages": copy.deepcopy(fixture["messages"]["stored"]), "message_sets": [],
              "sms_providers": copy.deepcopy(fixture["sms_providers"]), "provider_calls": [],
              "glancer": copy.deepcopy(fixture["glancer_devices"]), "unpairs": [],
              "sms": dict(fixture["sms"]), "sms_sets": [], "sms_tests": 0, "shm_updates": 0, "sms_outcome": "ok"}
        state[KEY] = rt
    return rt


@vsim.api(FILTER_API, "Get")
async def filter_get(ctx):
    return ctx.ok({"list": _runtime(ctx.state)["filters"]})


@vsim.api(FILTER_API, "Set")
async def filter_set(ctx):
    rt = _runtime(ctx.state)
    masks = {}
    for key, value in ctx.params.items():
        if not key.lstrip("-").isdigit():
            continue  # api, method, version
        if _int(value) is None or not 0 <= value <= 7:
            return ctx.fail(errors.INVALID_PARAMETER)
        masks[int(key)] = value
    rt["sets"].append(masks)
    for event in rt["filters"]:
        if event["eventType"] in masks:
            event["filter"] = masks[event["eventType"]]
    return ctx.ok()


def _remain(rt) -> int:
    return max(0, rt["mute_until"] - rt["clock"])


@vsim.api("BORV.Vantory.Notification", "GetAdvSetting")
async def get_adv_setting(ctx):
    rt = _runtime(ctx.state)
    data = dict(rt["adv"])
    data["isMuteOn"] = _remain(rt) > 0
    data["remainMuteTime"] = _remain(rt)
    return ctx.ok(data)


@vsim.api("BORV.Vantory.Notification", "SetAdvSetting")
async def set_adv_setting(ctx):
    rt = _runtime(ctx.state)
    values = {}
    for key, kind in ADV_WRITTEN.items():
        if key not in ctx.params or not _typed(ctx.params[key], kind):
            return ctx.fail(errors.INVALID_PARAMETER)
        values[key] = ctx.params[key]
    if values["snapshotType"] not in (1, 2) or not 1 <= values["snapshotPostEvtTime"] <= 5 \
            or values["non_admin_setting"] not in (0, 1, 2) or values["muteTime"] not in MUTE_MINUTES \
            or not 60 <= values["CompactMsgInterval"] <= 600000:
        return ctx.fail(errors.INVALID_PARAMETER)
    rt["adv_sets"].append(values)
    rt["adv"].update(values)
    rt["adv"]["blFirstOpen"] = False
    return ctx.ok()


@vsim.api("BORV.Vantory.Notification", "SetMute")
async def set_mute(ctx):
    rt = _runtime(ctx.state)
    on, minutes = ctx.param("isMuteOn"), ctx.param("muteTime")
    if not isinstance(on, bool) or minutes not in MUTE_MINUTES or isinstance(minutes, bool):
        return ctx.fail(errors.INVALID_PARAMETER)
    rt["mutes"].append({"isMuteOn": on, "muteTime": minutes})
    rt["mute_until"] = rt["clock"] + minutes * 60 if on else 0
    rt["adv"]["muteTime"] = minutes
    return ctx.ok()


def _message_key(ctx, event_type):
    if event_type != ACT_EVENT:
        return str(event_type)
    rule = ctx.param("Id")
    if isinstance(rule, str) and rule.isdigit():
        rule = int(rule)
    return f"{ACT_EVENT}:{rule}" if _int(rule) is not None else None


@vsim.api("BORV.Vantory.Notification", "GetCustomizedMessage")
async def get_customized_message(ctx):
    rt = _runtime(ctx.state)
    event = ctx.param("eventType")
    # The event type comes as JSON text here (and as a number in the save).
    if not isinstance(event, str) or not event.isdigit():
        return ctx.fail(errors.INVALID_PARAMETER)
    if int(event) == ACT_EVENT and "Id" in ctx.params and \
            (_int(ctx.param("Id")) is None or _int(ctx.param("serverId")) is None):
        return ctx.fail(errors.INVALID_PARAMETER)
    key = _message_key(ctx, int(event)) or event
    stored = rt["messages"].get(key, {"subject": "", "content": ""})
    return ctx.ok({"defaultMessage": dict(ctx.state["notification"]["messages"]["default"]),
                   "message": dict(stored)})


@vsim.api("BORV.Vantory.Notification", "SetCustomizedMessage")
async def set_customized_message(ctx):
    rt = _runtime(ctx.state)
    subject, content, infos = ctx.param("subject"), ctx.param("content"), ctx.param("evtInfoList")
    if not isinstance(subject, str) or not isinstance(content, str) or not isinstance(infos, list) or not infos:
        return ctx.fail(errors.INVALID_PARAMETER)
    keys = []
    for info in infos:
        if not isinstance(info, dict) or _int(info.get("eventType")) is None:
            return ctx.fail(errors.INVALID_PARAMETER)
        key = str(info["eventType"])
        if info["eventType"] == ACT_EVENT and "Id" in info:
            # Rule and server ids travel as decimal text in the save.
            if not all(isinstance(info.get(k), str) and info[k].isdigit() for k in ("Id", "serverId")):
                return ctx.fail(errors.INVALID_PARAMETER)
            key = f"{ACT_EVENT}:{info['Id']}"
        keys.append(key)
    rt["message_sets"].append({"subject": subject, "content": content, "evtInfoList": infos})
    for key in keys:
        rt["messages"][key] = {"subject": subject, "content": content}
    return ctx.ok()


def encrypted_params(ctx) -> dict:
    """The JSON values of the call's encrypted block (empty without one)."""
    block = decrypt_block(ctx.param(CIPHER_KEY)) or {}
    out = {}
    for name, text in block.items():
        try:
            out[name] = json.loads(text)
        except (TypeError, ValueError):
            out[name] = text
    return out


@vsim.api(EMAIL_API, "GetSetting")
async def email_get(ctx):
    data = dict(_runtime(ctx.state)["email"])
    data.pop("refreshToken", None)
    data.pop("expiresIn", None)
    if data.get("authPassword"):
        data["authPassword"] = PLACEHOLDER
    return ctx.ok(data)


@vsim.api(EMAIL_API, "SetSetting")
async def email_set(ctx):
    rt = _runtime(ctx.state)
    if any(name in ctx.params for name in EMAIL_SECRETS):
        return ctx.fail(120, detail="sent in clear")
    secrets = encrypted_params(ctx)
    plain = {k: v for k, v in ctx.params.items() if k not in ("api", "method", "version", CIPHER_KEY)}
    for key, value in plain.items():
        if key in EMAIL_TYPES and not _typed(value, EMAIL_TYPES[key]):
            return ctx.fail(errors.INVALID_PARAMETER)
    for key in ("attachSnapshot", "enableInterval", "msgInterval"):
        if key not in plain:
            return ctx.fail(errors.INVALID_PARAMETER)
    if any(not isinstance(secrets.get(k, ""), str) for k in EMAIL_SECRETS):
        return ctx.fail(errors.INVALID_PARAMETER)
    record = {k: v for k, v in plain.items() if k in EMAIL_TYPES}
    rt["email_sets"].append({"params": record, "secrets": sorted(k for k in secrets if k in EMAIL_SECRETS)})
    rt["email"].update(record)
    if "authPassword" in secrets and secrets["authPassword"] != PLACEHOLDER:
        rt["email"]["authPassword"] = secrets["authPassword"]
        rt["password_changes"] += 1
    if "refreshToken" in secrets:
        rt["email"]["refreshToken"] = secrets["refreshToken"]
    return ctx.ok()


@vsim.api(EMAIL_API, "SendTestMail")
async def email_test(ctx):
    rt = _runtime(ctx.state)
    rt["test_mails"] += 1
    if rt["test_outcome"] == "auth":
        return ctx.fail(507)
    if rt["test_outcome"] == "detail":
        return ctx.fail(400, errors={"param1": "535 Authentication credentials invalid"})
    return ctx.ok()


SMS_API = "BORV.Vantory.Notification.SMS"
SMS_SECRETS = ("password", "confirmPassword")
SMS_TYPES = {"smsProvider": str, "primaryPhonePrefix": str, "primaryPhoneCode": str, "primaryPhoneNumber": str,
             "secondaryPhonePrefix": str, "secondaryPhoneCode": str, "secondaryPhoneNumber": str,
             "userName": str, "setMinMessageInterval": bool, "minMessageInterval": int, "smsEnable": bool,
             "smsMethod": int, "apiId": str}
SMS_OUTCOMES = ("ok", "fail")


@vsim.api(SMS_API, "GetSetting")
async def sms_get(ctx):
    data = dict(_runtime(ctx.state)["sms"])
    data["password"] = ""
    data["confirmPassword"] = ""
    return ctx.ok(data)


def _sms_record(ctx):
    """The typed SMS record and secrets of a "SetSetting" or "SendTestMessage" call, or an
    error code."""
    if any(name in ctx.params for name in SMS_SECRETS):
        return None, None, 120
    plain = {k: v for k, v in ctx.params.items() if k not in ("api", "method", "version", CIPHER_KEY)}
    for key, kind in SMS_TYPES.items():
        if key != "apiId" and key not in plain:
            return None, None, errors.INVALID_PARAMETER
        if key in plain and not _typed(plain[key], kind):
            return None, None, errors.INVALID_PARAMETER
    secrets = encrypted_params(ctx)
    if any(not isinstance(secrets.get(k, ""), str) for k in SMS_SECRETS):
        return None, None, errors.INVALID_PARAMETER
    return {k: v for k, v in plain.items() if k in SMS_TYPES}, secrets, 0


@vsim.api(SMS_API, "SetSetting")
async def sms_set(ctx):
    rt = _runtime(ctx.state)
    record, secrets, code = _sms_record(ctx)
    if code:
        return ctx.fail(code)
    rt["sms_sets"].append({"params": record, "secrets": sorted(k for k in secrets if k in SMS_SECRETS)})
    rt["sms"].update(record)
    if secrets.get("password", PLACEHOLDER) != PLACEHOLDER:
        rt["sms"]["password"] = secrets["password"]
    return ctx.ok()


@vsim.api(SMS_API, "SendTestMessage")
async def sms_test(ctx):
    rt = _runtime(ctx.state)
    _, _, code = _sms_record(ctx)
    if code:
        return ctx.fail(code)
    rt["sms_tests"] += 1
    return ctx.ok() if rt["sms_outcome"] == "ok" else ctx.fail(400)


@vsim.api(SMS_API, "UpdateShmConf")
async def sms_update_shm(ctx):
    _runtime(ctx.state)["shm_updates"] += 1
    return ctx.ok()


PUSH_API = "BORV.Vantory.Notification.PushService"


@vsim.api(PUSH_API, "ListMobileDevice")
async def push_list_devices(ctx):
    return ctx.ok({"list": _runtime(ctx.state)["glancer"]})


@vsim.api(PUSH_API, "UnpairMobileDevice")
async def push_unpair_device(ctx):
    rt = _runtime(ctx.state)
    target = ctx.param("targetCategory")
    if not isinstance(target, dict) or len(target) != 1:
        return ctx.fail(errors.INVALID_PARAMETER)
    (category, text), = target.items()
    found = next((d for d in rt["glancer"] if d["category"] == category and str(d["targetId"]) == text), None)
    if not isinstance(text, str) or found is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    rt["glancer"].remove(found)
    rt["unpairs"].append({"targetCategory": target})
    return ctx.ok()


SMS_PROVIDER_API = "BORV.Vantory.Notification.SMS.ServiceProvider"
BUILTIN_PROVIDER = "clickatell"
PLACEHOLDERS = ("@@USER@@", "@@PASS@@", "@@PHONE@@", "@@TEXT@@")
PROVIDER_TYPES = {"providerName": str, "providerPort": int, "providerUrl": str, "providerTemplate": str,
                  "providerSepChar": str, "providerNeedSSL": bool}


def provider_template_ok(template, sep_char) -> bool:
    """A template holding each placeholder exactly once, with a one-character separator."""
    return (isinstance(template, str) and isinstance(sep_char, str) and len(sep_char) == 1
            and all(template.count(p) == 1 for p in PLACEHOLDERS))


def _provider_params(ctx, extra=()):
    """The typed provider parameters of a "Create" or "Set" call, or None for any other form."""
    params = {}
    for key, kind in list(PROVIDER_TYPES.items()) + [(k, str) for k in extra]:
        value = ctx.param(key)
        if not _typed(value, kind):
            return None
        params[key] = value
    name = params["providerName"]
    if not 0 < len(name) <= 32 or not 0 < params["providerPort"] <= 65535:
        return None
    if not provider_template_ok(params["providerTemplate"], params["providerSepChar"]):
        return None
    return params


def _provider_record(params, provider_id) -> dict:
    return {"id": provider_id, "name": params["providerName"], "fullUrl": params["providerUrl"],
            "template": params["providerTemplate"]}


@vsim.api(SMS_PROVIDER_API, "List")
async def sms_provider_list(ctx):
    return ctx.ok({"list": _runtime(ctx.state)["sms_providers"]})


@vsim.api(SMS_PROVIDER_API, "Create")
async def sms_provider_create(ctx):
    rt = _runtime(ctx.state)
    params = _provider_params(ctx)
    if params is None or any(p["name"] == params["providerName"] for p in rt["sms_providers"]):
        return ctx.fail(errors.INVALID_PARAMETER)
    rt["provider_calls"].append({"method": "Create", "params": params})
    next_id = max((p["id"] for p in rt["sms_providers"]), default=0) + 1
    rt["sms_providers"].append(_provider_record(params, next_id))
    return ctx.ok()


@vsim.api(SMS_PROVIDER_API, "Set")
async def sms_provider_set(ctx):
    rt = _runtime(ctx.state)
    params = _provider_params(ctx, ("providerOldName",))
    if params is None or params["providerOldName"] == BUILTIN_PROVIDER:
        return ctx.fail(errors.INVALID_PARAMETER)
    old = next((p for p in rt["sms_providers"] if p["name"] == params["providerOldName"]), None)
    if old is None or any(p is not old and p["name"] == params["providerName"] for p in rt["sms_providers"]):
        return ctx.fail(errors.INVALID_PARAMETER)
    rt["provider_calls"].append({"method": "Set", "params": params})
    old.update(_provider_record(params, old["id"]))
    return ctx.ok()


@vsim.api(SMS_PROVIDER_API, "Delete")
async def sms_provider_delete(ctx):
    rt = _runtime(ctx.state)
    name = ctx.param("providerName")
    if not isinstance(name, str) or name == BUILTIN_PROVIDER:
        return ctx.fail(errors.INVALID_PARAMETER)
    kept = [p for p in rt["sms_providers"] if p["name"] != name]
    if len(kept) == len(rt["sms_providers"]):
        return ctx.fail(errors.INVALID_PARAMETER)
    rt["sms_providers"] = kept
    rt["provider_calls"].append({"method": "Delete", "params": {"providerName": name}})
    return ctx.ok({"providerName": name})


async def _body(request):
    try:
        body = json.loads(await request.read() or b"{}")
    except ValueError:
        return None
    return body if isinstance(body, dict) else None


async def _ctl_filter(request):
    body = await _body(request)
    rt = _runtime(request.app["vsim"].state)
    if body is None or _int(body.get("eventType")) is None or _int(body.get("filter")) is None:
        return web.json_response({"success": False}, status=400)
    for event in rt["filters"]:
        if event["eventType"] == body["eventType"]:
            event["filter"] = body["filter"]
            return web.json_response({"success": True})
    return web.json_response({"success": False}, status=404)


async def _ctl_adv(request):
    body = await _body(request)
    if body is None or any(k not in ADV_FLAGS or not isinstance(v, bool) for k, v in body.items()):
        return web.json_response({"success": False}, status=400)
    _runtime(request.app["vsim"].state)["adv"].update(body)
    return web.json_response({"success": True})


async def _ctl_clock(request):
    body = await _body(request)
    if body is None or _int(body.get("advance")) is None or body["advance"] < 0:
        return web.json_response({"success": False}, status=400)
    _runtime(request.app["vsim"].state)["clock"] += body["advance"]
    return web.json_response({"success": True})


async def _ctl_testmail(request):
    body = await _body(request)
    if body is None or body.get("outcome") not in TEST_OUTCOMES:
        return web.json_response({"success": False}, status=400)
    _runtime(request.app["vsim"].state)["test_outcome"] = body["outcome"]
    return web.json_response({"success": True})


async def _ctl_testsms(request):
    body = await _body(request)
    if body is None or body.get("outcome") not in SMS_OUTCOMES:
        return web.json_response({"success": False}, status=400)
    state = request.app["vsim"].state
    _runtime(state)["sms_outcome"] = body["outcome"]
    state["sms_test_outcome"] = body["outcome"]
    return web.json_response({"success": True})


async def _ctl_pair(request):
    body = await _body(request)
    if body is None or body.get("app") not in ("glancer", "findlet") or not isinstance(body.get("name"), str):
        return web.json_response({"success": False}, status=400)
    state = request.app["vsim"].state
    if body["app"] == "glancer":
        devices = _runtime(state)["glancer"]
        next_id = max((d["targetId"] for d in devices), default=0) + 1
        devices.append({"targetId": next_id, "category": "wardex", "deviceName": body["name"],
                        "firmwareVersion": "iOS 17.4", "appVersion": "3.4.1"})
    else:
        state["findlet_paired"] = (state.get("findlet_paired") or []) + [body["name"]]
    return web.json_response({"success": True})


async def _ctl_get(request):
    rt = _runtime(request.app["vsim"].state)
    data = {k: v for k, v in rt.items() if k not in ("email", "sms")}
    data["sms"] = {k: v for k, v in rt["sms"].items() if k not in SMS_SECRETS}
    data["sms"]["hasPassword"] = bool(rt["sms"].get("password"))
    data["sms_password"] = rt["sms"].get("password", "")
    data["email"] = {k: v for k, v in rt["email"].items() if k not in EMAIL_SECRETS}
    data["email"]["hasPassword"] = bool(rt["email"].get("authPassword"))
    data["email"]["hasRefreshToken"] = bool(rt["email"].get("refreshToken"))
    return web.json_response({"success": True, "data": data})


def routes(app):
    vsim.add_control_route(app, "POST", "notification/filter", _ctl_filter)
    vsim.add_control_route(app, "POST", "notification/adv", _ctl_adv)
    vsim.add_control_route(app, "POST", "notification/clock", _ctl_clock)
    vsim.add_control_route(app, "POST", "notification/testmail", _ctl_testmail)
    vsim.add_control_route(app, "POST", "notification/testsms", _ctl_testsms)
    vsim.add_control_route(app, "POST", "notification/pair", _ctl_pair)
    vsim.add_control_route(app, "GET", "notification", _ctl_get)
