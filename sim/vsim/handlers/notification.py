"""Server side of the notification app's recording-server calls: "BORV.Vantory.Notification.Filter"
"Get" and "Set" v1 (the events of the Rules tab and their channel masks) and
"BORV.Vantory.Notification" "GetAdvSetting" v7 (the flags the advanced tab relays: follow the
CRVM, CRVM joined to a central-management host, combine notifications).

Fixture: data/notification.json. "filters" lists the events as "Get" answers them
({"eventGroupType", "eventType", "filter"}: bit 0 e-mail, 1 SMS, 2 mobile), in the server's order
(groups apart, "2" and "10" to show numeric ordering, a type without a title, 95, and one with an
empty title, 16); "adv" holds the three flags.

"Set" takes one member per event type (the type in decimal) with its mask 0 to 7 and sets each
named type's mask; a type the server does not know is left out; a member that is no such mask
answers error 101 and changes nothing; members whose names are no numbers are not read. Failures come from the scripted replies (POST /__sim/script).

Test control (test mode only):
    POST /__sim/notification/filter {"eventType": 3, "filter": 7}   sets one type's mask, as another
                                                                   administrator would
    POST /__sim/notification/adv {"blSyncCRVMNotify": false, ...}  changes the advanced flags
    GET  /__sim/notification        {"filters": [...], "adv": {...}, "sets": [the Set parameters]}
"""

import copy
import json

from aiohttp import web

import vsim
from vsim import errors

KEY = "notification_rt"
FILTER_API = "BORV.Vantory.Notification.Filter"
ADV_FLAGS = ("blSyncCRVMNotify", "blCRVMJoinCMS", "blCompactMsg")


def _int(value):
    return value if isinstance(value, int) and not isinstance(value, bool) else None


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        fixture = state["notification"]
        rt = {"filters": copy.deepcopy(fixture["filters"]), "adv": dict(fixture["adv"]), "sets": []}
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


@vsim.api("BORV.Vantory.Notification", "GetAdvSetting")
async def get_adv_setting(ctx):
    return ctx.ok(dict(_runtime(ctx.state)["adv"]))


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


async def _ctl_get(request):
    rt = _runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": rt})


def routes(app):
    vsim.add_control_route(app, "POST", "notification/filter", _ctl_filter)
    vsim.add_control_route(app, "POST", "notification/adv", _ctl_adv)
    vsim.add_control_route(app, "GET", "notification", _ctl_get)
