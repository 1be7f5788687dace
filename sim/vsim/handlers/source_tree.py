"""Server side of the source tree's server lists: the door list of the access-controller
add-on, the add-on state of one service, and what a recording server answers through the
central-management redirect for the tree's lists (doors, I/O modules, camera groups,
transaction devices, e-maps and add-on states). The host's I/O module, camera-group,
transaction-device and e-map lists are those of sources.py; a recording server's camera groups
are the host's records of that server's groups (data/sources.json "camgroups", own_groups).

Fixture: data/source_tree.json: doors per server id, add-on states per server id and service
number, and the lists of recording server 3 (its I/O modules made from data/seed_iomodules.json,
their "server" section). A server without lists answers empty lists; an
unknown service is disabled. Failures, delays and overlapping loads come from scripts (a
recording server's answers are the host's "BORV.Vantory.CMS" "Redirect" requests).

Test control (test mode only):
    POST /__sim/source_tree {"fail": "ListDoor", "code": n, "count": k}
                    the next k (default 1) door lists, of the host or of a recording server,
                    fail with error n (default 117); "GetInfo" and "Enable" (of "BORV.Vantory.AddOns",
                    on the host or on a recording server) fail the same way
    POST /__sim/source_tree {"addon": {"crvId": r, "service": n, "on": bool}}
                    turns a server's service on or off
    GET  /__sim/source_tree/calls
                    {"calls": [{"crvId", "method"}]}: the add-on "GetInfo" and "Enable" calls
                    asked, failed ones included, in order

"BORV.Vantory.AddOns" "Enable" {"service": n, "serviceName": text, "description": text} turns the
service on for the server asked (the host, or a recording server through the redirect); its later
"GetInfo" says so. A service or name of another type is refused with 120.
"""

import copy
import json

from aiohttp import web

import vsim
from vsim import wire
from vsim.failures import ControlError, Failures
from vsim.handlers import object_access, webapi_path

KEY = "source_tree"
RT_KEY = "source_tree_runtime"
FAILABLE = ("ListDoor", "GetInfo", "Enable")


def _runtime(state) -> dict:
    rt = state.get(RT_KEY)
    if rt is None:
        rt = {"fail": Failures(methods=FAILABLE), "calls": []}
        state[RT_KEY] = rt
    return rt


def _failure(state, method):
    """The failed reply of a method switched to fail, counting it down, or None."""
    return _runtime(state)["fail"].reply(method)


def _data(state) -> dict:
    return state[KEY]


def _doors(state, crv_id):
    return copy.deepcopy(_data(state)["doors"].get(str(crv_id), []))


def _addon(state, crv_id, service):
    states = _data(state)["addons"].get(str(crv_id), {})
    return {"service": service, "blEnabled": bool(states.get(str(service), False))}


def _session_doors(ctx, crv_id):
    """The doors of a server that the session's profile grants."""
    return object_access.filter_records(ctx.user, object_access.DOORS, _doors(ctx.state, crv_id), owner=crv_id)


@vsim.api("BORV.Vantory.AxisAcsCtrler", "ListDoor")
async def list_door(ctx):
    failed = _failure(ctx.state, "ListDoor")
    if failed:
        return ctx.fail(failed["error"]["code"])
    return ctx.ok(_session_doors(ctx, 0))


def _asked(state, crv_id, method):
    _runtime(state)["calls"].append({"crvId": crv_id, "method": method})


def _enable_addon(state, crv_id, call):
    """The reply of an add-on "Enable" on server crv_id, turning the service on."""
    service, name = call.get("service"), call.get("serviceName")
    if not isinstance(service, int) or isinstance(service, bool) or not isinstance(name, str):
        return {"success": False, "error": {"code": 120}}
    _data(state)["addons"].setdefault(str(crv_id), {})[str(service)] = True
    return {"success": True}


@vsim.api("BORV.Vantory.AddOns", "GetInfo")
async def addon_info(ctx):
    _asked(ctx.state, 0, "GetInfo")
    failed = _failure(ctx.state, "GetInfo")
    if failed:
        return failed
    service = ctx.param("service")
    if not isinstance(service, int) or isinstance(service, bool):
        return ctx.fail(120)
    return ctx.ok(_addon(ctx.state, 0, service))


@vsim.api("BORV.Vantory.AddOns", "Enable")
async def addon_enable(ctx):
    _asked(ctx.state, 0, "Enable")
    return _failure(ctx.state, "Enable") or _enable_addon(ctx.state, 0, ctx.params)


def redirected(state, crv_id, call):
    api, method = call.get("api"), call.get("method")
    lists = _data(state)["rec_lists"].get(str(crv_id), {})

    def ok(data):
        return {"success": True, "data": data}

    if api == "BORV.Vantory.AddOns" and method in ("GetInfo", "Enable"):
        _asked(state, crv_id, method)
    if (api, method) == ("BORV.Vantory.AddOns", "Enable"):
        return _failure(state, "Enable") or _enable_addon(state, crv_id, call)
    if (api, method) == ("BORV.Vantory.AddOns", "GetInfo"):
        failed = _failure(state, "GetInfo")
        if failed:
            return failed
        service = call.get("service")
        if not isinstance(service, int) or isinstance(service, bool):
            return {"success": False, "error": {"code": 120}}
        return ok(_addon(state, crv_id, service))
    if (api, method) == ("BORV.Vantory.IOModule", "Enum"):
        return ok(copy.deepcopy(lists.get("iomodules", {"modules": []})))
    if (api, method) == ("BORV.Vantory.Camera.Group", "Enum"):
        return ok(own_groups(state, crv_id))
    if (api, method) == ("BORV.Vantory.Transactions.Device", "Enum"):
        return ok(copy.deepcopy(lists.get("pos", {"data": []})))
    if (api, method) == ("BORV.Vantory.Emap", "List"):
        emaps = copy.deepcopy(lists.get("emaps", []))
        return ok({"emap": emaps, "total": len(emaps)})
    return None


def own_groups(state, crv_id) -> dict:
    """A recording server's camera groups as it lists them itself: the host's records of that
    server's groups (data/sources.json "camgroups"), owned by itself, each holding the group's
    cameras of that server under their ids there; the one record of each group and its cameras,
    so that both lists name and place a camera alike."""
    groups = []
    for group in state["sources"]["camgroups"]["data"]:
        if not isinstance(group, dict) or group.get("crvId") != crv_id:
            continue
        own = {k: copy.deepcopy(v) for k, v in group.items() if k != "camList"}
        own["crvId"] = 0
        own["camList"] = [dict({k: copy.deepcopy(v) for k, v in cam.items() if k not in ("id", "camIdOnRecServer")},
                               id=cam.get("camIdOnRecServer"), crvId=0)
                          for cam in group.get("camList", [])
                          if isinstance(cam, dict) and cam.get("crvId", crv_id) == crv_id
                          and cam.get("camIdOnRecServer") is not None]
        groups.append(own)
    return {"data": groups, "total": len(groups)}


def redirected_for_session(ctx, crv_id, call):
    """A recording server's door list, as the session's profile grants it."""
    if (call.get("api"), call.get("method")) == ("BORV.Vantory.AxisAcsCtrler", "ListDoor"):
        return _failure(ctx.state, "ListDoor") or {"success": True, "data": _session_doors(ctx, crv_id)}
    return None


webapi_path.REC_SERVER_CTX_CALLS.append(redirected_for_session)
webapi_path.REC_SERVER_CALLS.append(redirected)


async def _ctl(request):
    state = request.app["vsim"].state
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    addon = body.get("addon") if isinstance(body, dict) else None
    if isinstance(addon, dict):
        crv_id, service = wire.int_value(addon.get("crvId")), wire.int_value(addon.get("service"))
        if crv_id is None or service is None or not isinstance(addon.get("on"), bool):
            return web.json_response({"success": False}, status=400)
        _data(state)["addons"].setdefault(str(crv_id), {})[str(service)] = addon["on"]
        return web.json_response({"success": True})
    try:
        _runtime(state)["fail"].arm_named(body, required=True)
    except ControlError:
        return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True})


async def _ctl_calls(request):
    return web.json_response({"success": True, "data": {"calls": _runtime(request.app["vsim"].state)["calls"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "source_tree", _ctl)
    vsim.add_control_route(app, "GET", "source_tree/calls", _ctl_calls)
