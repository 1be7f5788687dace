"""Server side of the storage server's own notification settings in the notification app: its
events on the Rules tab ("BORV.Core.Notification.Advance.FilterSettings" "list" and "set" v1),
its mail sender ("BORV.Core.Notification.Mail.Conf" "get"/"set" v1), its message templates
("BORV.Core.Notification.Advance.CustomizedData" "get"/"set" v1, by "tag", the event name) and
the free-space thresholds of its storage-full events ("Advance.WarningPercentage" "set" v1).

Fixture: data/notification.json, "crvm": the events as "list" answers them under "All"
({"group", "title", "name", "mail", "sms", "mobile", "cms", optional "warnPercent"}): groups
apart, a name listed twice (the client keeps the first), storage-full events with their
thresholds, and an event of a group without a title.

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
                                    "message_sets", "warn_sets"}
"""

import copy

from aiohttp import web

import vsim
from vsim import errors
from vsim.handlers.notification import encrypted_params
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
              "warn_sets": []}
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
    return web.json_response({"success": True, "data": data})


def routes(app):
    vsim.add_control_route(app, "GET", "crvm_notification", _ctl_get)
