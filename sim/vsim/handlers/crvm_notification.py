"""Server side of the storage server's own notification settings in the notification app: its
events on the Rules tab ("BORV.Core.Notification.Advance.FilterSettings" "list" and "set" v1),
its mail sender ("BORV.Core.Notification.Mail.Conf" "get"/"set" v1), its message templates
("BORV.Core.Notification.Advance.CustomizedData" "get"/"set" v1, by "tag", the event name) and
the free-space thresholds of its storage-full events ("Advance.WarningPercentage" "set" v1)
its SMS settings ("BORV.Core.Notification.SMS.Conf" "get"/"set" v1, the test
"BORV.Core.Notification.SMS" "send_test" v1) its paired Findlet devices ("BORV.Core.Notification.Push.Mobile" "list"/"unpair" v1) and its
SMS service providers ("BORV.Core.Notification.SMS.Provider" "list"/"get"/"create"/"set"/
"delete" v1).

Fixture: data/notification.json, "crvm": the events as "list" answers them under "All"
({"group", "title", "name", "mail", "sms", "mobile", "cms", optional "warnPercent"}): groups
apart, a name listed twice (the client keeps the first), storage-full events with their
thresholds, and an event of a group without a title; "crvm_sms_providers" the SMS service
providers ({"provider_id", "provider_name", "api_id", "url", "template", "sep_char"}), the
built-in "clickatell" first. A provider's id is its name.

"Push.Mobile" "list" answers {"list": [{"target_id", "category", "device_name",
"firmware_version", "app_version"}]} (fixture "findlet_devices", plus the devices the
notification control route "pair" added); "unpair" takes "target_id_list", one id in decimal
text; an unknown id or any other form answers 101.

"SMS.Conf" "get" never answers the password ("passwd" left out); "set" takes "phone_info" (two
{"prefix", "code", "num"} texts), "enable_sms" (bool), "provider_name" (text), "msg_interval"
(int), and optionally "user" with "passwd" (only encrypted; in clear: 120) and "api_id". Without
"user" the stored account stays. "send_test" takes "phone_info" and "provider_id" and answers by
the notification control route's "testsms" outcome.

"SMS.Provider" "list" answers {"provider_info": [...]} without "url" and "sep_char"; "get" takes
"provider_id" and answers {"url"}; "create" takes "provider_name" (1 to 32 characters, unique),
"url", "template" (each placeholder exactly once) and "sep_char" (one character); "set" takes the
same and "provider_id" (the provider to change; its id follows a new name); "delete" takes
"provider_id" and answers it. The built-in provider is never changed or deleted; any other form
answers 101.

"set" takes {"settings": [{"name", "conf"}]} where "conf" names the channels that are on among
"mail", "sms", "mobile", "cms", joined by "," (empty: none); every event of that name takes
them. A name the server does not know, or an element of another form, answers error 101 and
changes nothing. Failures come from the scripted replies (POST /__sim/script).

"Mail.Conf" "get" never returns the password ("smtp_auth" carries "enable" and "user" only);
"set" takes "smtp_auth" and "smtp_oauth" only encrypted (in clear: 120), replaces "smtp_auth" only
when the call carries it, and keeps the stored password when
"pass" is "########". "CustomizedData" answers "default_subject", "default_content", "subject"
and "content" (fixture "crvm_messages"; a tag it does not know answers 101). "WarningPercentage"
takes "warn_type" (an event with a threshold) and "warn_percent" as text of a number 1 to 99;
anything else answers 101.

Test control (test mode only):
    GET /__sim/crvm_notification   {"events": [...], "sets": [the set parameters], "mail" (without
                                    the password; "hasPassword"), "mail_sets" (the same), "messages",
                                    "message_sets", "warn_sets", "sms" (no password; "hasPassword"),
                                    "sms_password", "sms_sets", "sms_tests", "sms_providers",
                                    "provider_calls"}
"""

import copy

from aiohttp import web

import vsim
from vsim import errors
from vsim.handlers.notification import BUILTIN_PROVIDER, encrypted_params, provider_template_ok
from vsim.handlers.webapi_path import CIPHER_KEY

KEY = "crvm_notification_rt"
API = "BORV.Core.Notification.Advance.FilterSettings"
CHANNELS = ("mail", "sms", "mobile", "cms")
MAIL_API = "BORV.Core.Notification.Mail.Conf"
DATA_API = "BORV.Core.Notification.Advance.CustomizedData"
WARN_API = "BORV.Core.Notification.Advance.WarningPercentage"
PLACEHOLDER = "########"
# Members that carry a password or token: only inside the encrypted block.
SECRETS = ("smtp_auth", "smtp_oauth")


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        fixture = state["notification"]
        rt = {"events": copy.deepcopy(fixture["crvm"]), "sets": [], "mail": copy.deepcopy(fixture["crvm_mail"]),
              "mail_sets": [], "messages": copy.deepcopy(fixture["crvm_messages"]), "message_sets": [],
              "warn_sets": [], "sms_providers": copy.deepcopy(fixture["crvm_sms_providers"]),
              "provider_calls": [], "sms": copy.deepcopy(fixture["crvm_sms"]), "sms_sets": [], "sms_tests": 0,
              "findlet": copy.deepcopy(fixture["findlet_devices"]), "unpairs": []}
        state[KEY] = rt
    return rt


@vsim.api(API, "list")
async def filter_list(ctx):
    return ctx.ok({"All": _runtime(ctx.state)["events"]})


@vsim.api(API, "set")
async def filter_set(ctx):
    rt = _runtime(ctx.state)
    settings = ctx.param("settings")
    if not isinstance(settings, list):
        return ctx.fail(errors.INVALID_PARAMETER)
    names = {event["name"] for event in rt["events"]}
    changes = []
    for element in settings:
        if not isinstance(element, dict) or not isinstance(element.get("name"), str) \
                or not isinstance(element.get("conf"), str):
            return ctx.fail(errors.INVALID_PARAMETER)
        conf = [c for c in element["conf"].split(",") if c]
        if element["name"] not in names or any(c not in CHANNELS for c in conf):
            return ctx.fail(errors.INVALID_PARAMETER)
        changes.append((element["name"], set(conf)))
    rt["sets"].append(settings)
    for name, conf in changes:
        for event in rt["events"]:
            if event["name"] == name:
                for channel in CHANNELS:
                    event[channel] = channel in conf
    return ctx.ok()


def _without_pass(mail: dict) -> dict:
    out = copy.deepcopy(mail)
    auth = out.get("smtp_auth")
    if isinstance(auth, dict):
        out["hasPassword"] = bool(auth.pop("pass", ""))
    return out


@vsim.api(MAIL_API, "get")
async def mail_get(ctx):
    data = _without_pass(_runtime(ctx.state)["mail"])
    data.pop("hasPassword", None)
    return ctx.ok(data)


def _mail_ok(params) -> bool:
    kinds = {"enable_mail": bool, "subject_prefix": str, "sender_name": str, "sender_mail": str,
             "send_welcome_mail": bool}
    if any(not isinstance(params.get(k), t) for k, t in kinds.items()):
        return False
    mail = params.get("mail")
    if not isinstance(mail, list) or len(mail) != 2 or not all(isinstance(m, str) for m in mail):
        return False
    info = params.get("smtp_info")
    if not isinstance(info, dict) or not isinstance(info.get("server"), str) or not isinstance(info.get("ssl"), bool) \
            or not isinstance(info.get("port"), int) or isinstance(info.get("port"), bool):
        return False
    auth = params.get("smtp_auth")
    if auth is not None and (not isinstance(auth, dict) or not isinstance(auth.get("enable"), bool)
                             or not isinstance(auth.get("user"), str) or not isinstance(auth.get("pass"), str)):
        return False
    return True


@vsim.api(MAIL_API, "set")
async def mail_set(ctx):
    rt = _runtime(ctx.state)
    if any(name in ctx.params for name in SECRETS):
        return ctx.fail(120, detail="sent in clear")
    params = {k: v for k, v in ctx.params.items() if k not in ("api", "method", "version", CIPHER_KEY)}
    params.update({k: v for k, v in encrypted_params(ctx).items() if k in SECRETS})
    if not _mail_ok(params):
        return ctx.fail(errors.INVALID_PARAMETER)
    stored = rt["mail"]
    auth = params.pop("smtp_auth", None)
    record = dict(params, **({"smtp_auth": auth} if auth else {}))
    record.pop("smtp_oauth", None)
    rt["mail_sets"].append(_without_pass(record))
    old_pass = stored.get("smtp_auth", {}).get("pass", "")
    stored.update(copy.deepcopy(params))
    if auth is not None:
        new_auth = dict(auth)
        if new_auth["pass"] == PLACEHOLDER:
            new_auth["pass"] = old_pass
        stored["smtp_auth"] = new_auth
    return ctx.ok()


@vsim.api(DATA_API, "get")
async def data_get(ctx):
    tag = ctx.param("tag")
    messages = _runtime(ctx.state)["messages"]
    if not isinstance(tag, str) or tag not in messages:
        return ctx.fail(errors.INVALID_PARAMETER)
    return ctx.ok(dict(messages[tag]))


@vsim.api(DATA_API, "set")
async def data_set(ctx):
    rt = _runtime(ctx.state)
    tag, subject, content = ctx.param("tag"), ctx.param("subject"), ctx.param("content")
    if not isinstance(tag, str) or tag not in rt["messages"] or not isinstance(subject, str) \
            or not isinstance(content, str):
        return ctx.fail(errors.INVALID_PARAMETER)
    rt["message_sets"].append({"tag": tag, "subject": subject, "content": content})
    rt["messages"][tag].update({"subject": subject, "content": content})
    return ctx.ok()


@vsim.api(WARN_API, "set")
async def warn_set(ctx):
    rt = _runtime(ctx.state)
    name, percent = ctx.param("warn_type"), ctx.param("warn_percent")
    # Both travel as JSON text; the parameter decoder leaves "15" (quoted) as the string "15".
    if not isinstance(name, str) or not isinstance(percent, str) or not percent.isdigit() \
            or not 1 <= int(percent) <= 99:
        return ctx.fail(errors.INVALID_PARAMETER)
    events = [e for e in rt["events"] if e["name"] == name and "warnPercent" in e]
    if not events:
        return ctx.fail(errors.INVALID_PARAMETER)
    rt["warn_sets"].append({"warn_type": name, "warn_percent": percent})
    for event in events:
        event["warnPercent"] = int(percent)
    return ctx.ok()


async def _ctl_get(request):
    rt = _runtime(request.app["vsim"].state)
    data = dict(rt)
    data["mail"] = _without_pass(rt["mail"])
    data["sms"] = {k: v for k, v in rt["sms"].items() if k != "passwd"}
    data["sms"]["hasPassword"] = bool(rt["sms"].get("passwd"))
    data["sms_password"] = rt["sms"].get("passwd", "")
    return web.json_response({"success": True, "data": data})


MOBILE_API = "BORV.Core.Notification.Push.Mobile"


def _findlet(ctx):
    rt = _runtime(ctx.state)
    paired = ctx.state.get("findlet_paired") or []
    ctx.state["findlet_paired"] = []
    for name in paired:
        next_id = max((d["target_id"] for d in rt["findlet"]), default=0) + 1
        rt["findlet"].append({"target_id": next_id, "category": "wardex", "device_name": name,
                              "firmware_version": "Android 14", "app_version": "2.1.0"})
    return rt


@vsim.api(MOBILE_API, "list")
async def mobile_list(ctx):
    return ctx.ok({"list": _findlet(ctx)["findlet"]})


@vsim.api(MOBILE_API, "unpair")
async def mobile_unpair(ctx):
    rt = _findlet(ctx)
    text = ctx.param("target_id_list")
    found = next((d for d in rt["findlet"] if isinstance(text, str) and str(d["target_id"]) == text), None)
    if found is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    rt["findlet"].remove(found)
    rt["unpairs"].append({"target_id_list": text})
    return ctx.ok()


SMS_CONF_API = "BORV.Core.Notification.SMS.Conf"
SMS_API = "BORV.Core.Notification.SMS"


def _phones_ok(phones) -> bool:
    return (isinstance(phones, list) and len(phones) == 2 and all(
        isinstance(p, dict) and all(isinstance(p.get(k), str) for k in ("prefix", "code", "num")) for p in phones))


@vsim.api(SMS_CONF_API, "get")
async def sms_conf_get(ctx):
    data = copy.deepcopy(_runtime(ctx.state)["sms"])
    data.pop("passwd", None)
    return ctx.ok(data)


@vsim.api(SMS_CONF_API, "set")
async def sms_conf_set(ctx):
    rt = _runtime(ctx.state)
    if "passwd" in ctx.params:
        return ctx.fail(120, detail="sent in clear")
    secrets = encrypted_params(ctx)
    params = {k: ctx.param(k) for k in ("phone_info", "enable_sms", "provider_name", "msg_interval", "user", "api_id")
              if k in ctx.params}
    if (not _phones_ok(params.get("phone_info")) or not isinstance(params.get("enable_sms"), bool)
            or not isinstance(params.get("provider_name"), str)
            or not isinstance(params.get("msg_interval"), int) or isinstance(params.get("msg_interval"), bool)
            or any(not isinstance(params[k], str) for k in ("user", "api_id") if k in params)
            or ("user" in params) != ("passwd" in secrets) or not isinstance(secrets.get("passwd", ""), str)):
        return ctx.fail(errors.INVALID_PARAMETER)
    rt["sms_sets"].append({"params": params, "secrets": sorted(k for k in secrets if k == "passwd")})
    rt["sms"].update(params)
    if "passwd" in secrets:
        rt["sms"]["passwd"] = secrets["passwd"]
    return ctx.ok()


@vsim.api(SMS_API, "send_test")
async def sms_send_test(ctx):
    rt = _runtime(ctx.state)
    if "passwd" in ctx.params:
        return ctx.fail(120, detail="sent in clear")
    if not _phones_ok(ctx.param("phone_info")) or not isinstance(ctx.param("provider_id"), str):
        return ctx.fail(errors.INVALID_PARAMETER)
    rt["sms_tests"] += 1
    return ctx.ok() if ctx.state.get("sms_test_outcome", "ok") == "ok" else ctx.fail(400)


PROVIDER_API = "BORV.Core.Notification.SMS.Provider"
PROVIDER_KEYS = ("provider_name", "url", "template", "sep_char")


def _provider_params(ctx, extra=()):
    params = {key: ctx.param(key) for key in PROVIDER_KEYS + tuple(extra)}
    if any(not isinstance(v, str) for v in params.values()):
        return None
    if not 0 < len(params["provider_name"]) <= 32 or not provider_template_ok(params["template"], params["sep_char"]):
        return None
    return params


def _provider_find(rt, provider_id):
    return next((p for p in rt["sms_providers"] if p["provider_id"] == provider_id), None)


def _api_id(template) -> str:
    marker = "api_id="
    at = template.find(marker)
    return "" if at < 0 else template[at + len(marker):].split("&", 1)[0]


@vsim.api(PROVIDER_API, "list")
async def provider_list(ctx):
    rows = [{k: p[k] for k in ("provider_id", "provider_name", "api_id", "template")}
            for p in _runtime(ctx.state)["sms_providers"]]
    return ctx.ok({"provider_info": rows})


@vsim.api(PROVIDER_API, "get")
async def provider_get(ctx):
    found = _provider_find(_runtime(ctx.state), ctx.param("provider_id"))
    if found is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    return ctx.ok({"url": found["url"]})


@vsim.api(PROVIDER_API, "create")
async def provider_create(ctx):
    rt = _runtime(ctx.state)
    params = _provider_params(ctx)
    if params is None or _provider_find(rt, params["provider_name"]) is not None:
        return ctx.fail(errors.INVALID_PARAMETER)
    rt["provider_calls"].append({"method": "create", "params": params})
    record = dict(params, provider_id=params["provider_name"], api_id=_api_id(params["template"]))
    rt["sms_providers"].append(record)
    return ctx.ok()


@vsim.api(PROVIDER_API, "set")
async def provider_set(ctx):
    rt = _runtime(ctx.state)
    params = _provider_params(ctx, ("provider_id",))
    if params is None or params["provider_id"] == BUILTIN_PROVIDER:
        return ctx.fail(errors.INVALID_PARAMETER)
    old = _provider_find(rt, params["provider_id"])
    clash = _provider_find(rt, params["provider_name"])
    if old is None or (clash is not None and clash is not old):
        return ctx.fail(errors.INVALID_PARAMETER)
    rt["provider_calls"].append({"method": "set", "params": params})
    old.update({k: params[k] for k in PROVIDER_KEYS})
    old["provider_id"] = params["provider_name"]
    old["api_id"] = _api_id(params["template"])
    return ctx.ok()


@vsim.api(PROVIDER_API, "delete")
async def provider_delete(ctx):
    rt = _runtime(ctx.state)
    provider_id = ctx.param("provider_id")
    if not isinstance(provider_id, str) or provider_id == BUILTIN_PROVIDER or _provider_find(rt, provider_id) is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    rt["sms_providers"] = [p for p in rt["sms_providers"] if p["provider_id"] != provider_id]
    rt["provider_calls"].append({"method": "delete", "params": {"provider_id": provider_id}})
    return ctx.ok({"provider_id": provider_id})


def routes(app):
    vsim.add_control_route(app, "GET", "crvm_notification", _ctl_get)
