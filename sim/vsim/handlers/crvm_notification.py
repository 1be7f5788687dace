"""Server side of the storage server's own notification events on the notification app's Rules
tab: "BORV.Core.Notification.Advance.FilterSettings" "list" and "set" v1.

Fixture: data/notification.json, "crvm": the events as "list" answers them under "All"
({"group", "title", "name", "mail", "sms", "mobile", "cms", optional "warnPercent"}): groups
apart, a name listed twice (the client keeps the first), storage-full events with their
thresholds, and an event of a group without a title.

"set" takes {"settings": [{"name", "conf"}]} where "conf" names the channels that are on among
"mail", "sms", "mobile", "cms", joined by "," (empty: none); every event of that name takes
them. A name the server does not know, or an element of another form, answers error 101 and
changes nothing. Failures come from the scripted replies (POST /__sim/script).

Test control (test mode only):
    GET /__sim/crvm_notification   {"events": [...], "sets": [the set parameters]}
"""

import copy

from aiohttp import web

import vsim
from vsim import errors

KEY = "crvm_notification_rt"
API = "BORV.Core.Notification.Advance.FilterSettings"
CHANNELS = ("mail", "sms", "mobile", "cms")


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        rt = {"events": copy.deepcopy(state["notification"]["crvm"]), "sets": []}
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


async def _ctl_get(request):
    return web.json_response({"success": True, "data": _runtime(request.app["vsim"].state)})


def routes(app):
    vsim.add_control_route(app, "GET", "crvm_notification", _ctl_get)
