"""The recording-server list of a central-management host: "BORV.Vantory.CMS.SlavecrvList" "Load".

One call serves two clients. The server list store asks with "UserId" (the signed-in user's id) and "slaveMode" -1
and gets the host's servers as listed (the servers of data/seed_servers.json with a "store"
record, the stores' "slavecrv", which "stores/crv" changes); the
central-management app asks with "slaveMode" (0 recording servers, 1 failover servers) and gets
the servers of that mode with every member its list requires ("defaults" of cms.json fill what a
record lacks) and the saved "cms_failover" sort text as "sortInfo".

Fixture: data/seed_servers.json, the servers with a "federation" record (cms.json's
"federation"): a host's servers in every state the app shows (statuses 0,
1, 2, 3, 15 and 20; failover states 1 to 4 with restoring progress; "failoverServer" empty,
listed and "-2"; package updating and uninstalled, volume crashed; a busy server; a server reached
by Farlink ID; several models; the failover servers 20, 21 and 22, each paired with the server it
stands in for), and data/cms.json "defaults". The federation is
off after a reset (the host lists only the stores' servers 3 and 5) and on when the simulator
starts with VANTORY_SIM_FEDERATION=1 in its environment (what a developer run of the app wants),
which also enables the failover add-on (service 14) in the session's add-on list.

Servers added through "BORV.Vantory.CMS.SlavecrvWizard" "Save" (cms_wizard.py) join both answers
until the next reset.

Test control (test mode only):
    POST /__sim/cms/federation {"on": bool}
                    adds the federation's servers to (or takes them from) both answers
    POST /__sim/cms/load {"fail": n, "delay_ms": ms}
                    the next n app loads fail with error 117; the next app load waits ms
                    before it goes out, with the servers as they were when it came
    GET  /__sim/cms/loads
                    {"loads": n}: the app loads come in since the reset (counted as they come,
                    before any wait)
    POST /__sim/cms/actions {"fail": {"Delete": n, "Enable": n, "Disable": n}, "delay_ms": ms}
                    the next n list actions of a method fail with error 117; the answer of the
                    next list action waits ms after the action is logged and done (both optional)
    GET  /__sim/cms/actions
                    {"actions": [{"method", "ids"}]}: the list actions asked for, in order

List actions: "BORV.Vantory.CMS.SlavecrvList" "Delete", "Enable" and "Disable" with "slavecrvlist"
(ids as decimal text joined by ","; anything else 120) remove, enable or disable those servers.
"""

import asyncio
import json
import os

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures
from vsim.handlers import object_access

KEY = "cms"
FAILOVER_SERVICE = 14

# Functions (state) run before each app load is answered (cms_actions.py settles busy servers).
LOAD_HOOKS = []


def _data(state) -> dict:
    data = state[KEY]
    if "_switches" not in data:
        data["_switches"] = {"federation": os.environ.get("VANTORY_SIM_FEDERATION") == "1",
                             # "Load": the app's server list; the list actions by method.
                             "fail": Failures(methods=("Load", "Delete", "Enable", "Disable")),
                             "delay_ms": 0, "loads": 0}
    return data


def host_servers(state) -> list:
    """The host's servers as the server list store gets them (the records themselves: a change
    to one shows in both answers)."""
    servers = list(state["stores"]["slavecrv"])
    if _data(state)["_switches"]["federation"]:
        servers += _data(state)["federation"]
    servers += _data(state).setdefault("_added", [])
    return servers


def add_server(state, record) -> None:
    """Lists a server the host has just taken in (cms_wizard's "Save")."""
    _data(state).setdefault("_added", []).append(record)


def _full(data, record) -> dict:
    full = dict(data["defaults"])
    full.update(record)
    return full


@vsim.api("BORV.Vantory.CMS.SlavecrvList", "Load")
async def slavecrv_load(ctx):
    mode = ctx.param("slaveMode")
    if mode is None or mode == -1 or ctx.param("UserId") is not None:
        if ctx.param("UserId") != ctx.user["uid"]:
            return ctx.fail(105)
        # The servers the account's profile grants.
        servers = object_access.filter_records(ctx.user, object_access.SERVERS, host_servers(ctx.state))
        return ctx.ok({"slavecrv": servers, "total": len(servers)})
    if not isinstance(mode, int) or isinstance(mode, bool) or mode not in (0, 1):
        return ctx.fail(120)
    data = _data(ctx.state)
    switches = data["_switches"]
    switches["loads"] += 1
    for hook in LOAD_HOOKS:
        hook(ctx.state)
    delay = switches["delay_ms"]
    switches["delay_ms"] = 0
    # The answer holds the servers as they were when the request came, however late it goes
    # out: a held-back load answers with what a later change has made old.
    servers = [_full(data, s) for s in host_servers(ctx.state) if s.get("slave_mode", 0) == mode]
    sort = ctx.state["stores"]["sort_info"].get("cms_failover", "id,asc")
    if delay > 0:
        await asyncio.sleep(delay / 1000.0)
    failed = switches["fail"].reply("Load")
    if failed:
        return failed
    return ctx.ok({"slavecrv": servers, "total": len(servers), "sortInfo": sort})


def _is_count(value) -> bool:
    return isinstance(value, int) and not isinstance(value, bool) and value >= 0


async def _read_json(request):
    try:
        return json.loads(await request.read())
    except ValueError:
        return None


async def _ctl_federation(request):
    body = await _read_json(request)
    if not isinstance(body, dict) or not isinstance(body.get("on"), bool):
        return web.json_response({"success": False}, status=400)
    _data(request.app["vsim"].state)["_switches"]["federation"] = body["on"]
    return web.json_response({"success": True, "data": {"on": body["on"]}})


async def _ctl_load(request):
    body = await _read_json(request)
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    switches = _data(request.app["vsim"].state)["_switches"]
    delay = body.get("delay_ms", switches["delay_ms"])
    if not _is_count(delay):
        return web.json_response({"success": False}, status=400)
    try:
        switches["fail"].arm_count(body, "Load")
    except ControlError:
        return web.json_response({"success": False}, status=400)
    switches["delay_ms"] = delay
    return web.json_response({"success": True, "data": {"fail": switches["fail"].left("Load"),
                                                        "delay_ms": switches["delay_ms"]}})


async def _ctl_loads(request):
    return web.json_response({"success": True, "data": {"loads": _data(request.app["vsim"].state)["_switches"]["loads"]}})


def _enable_failover_addon(state) -> None:
    """The federation's host has the failover add-on (service 14) enabled, so that its failover
    tabs show in a developer run."""
    services = state["stores"]["session"]["addonsService"]["serviceInfo"]
    while len(services) <= FAILOVER_SERVICE:
        services.append({"blEnabled": False})
    services[FAILOVER_SERVICE] = {"blEnabled": True}


def routes(app):
    if os.environ.get("VANTORY_SIM_FEDERATION") == "1":
        _enable_failover_addon(app["vsim"].state)
    vsim.add_control_route(app, "POST", "cms/federation", _ctl_federation)
    vsim.add_control_route(app, "POST", "cms/load", _ctl_load)
    vsim.add_control_route(app, "GET", "cms/loads", _ctl_loads)
    action_routes(app)


async def _list_action(ctx, method, change):
    switches = _data(ctx.state)["_switches"]
    text = ctx.param("slavecrvlist")
    if not isinstance(text, str):
        return ctx.fail(120)
    ids = []
    for part in text.split(","):
        if not part.strip().isdigit():
            return ctx.fail(120)
        ids.append(int(part))
    switches.setdefault("actions", []).append({"method": method, "ids": ids})
    refused = switches["fail"].take(method)
    if refused is None:
        for server in [s for s in host_servers(ctx.state) if s.get("id") in ids]:
            change(ctx.state, server)
    # A held-back answer: the action is logged and done, its caller does not know yet.
    delay = switches.pop("action_delay_ms", 0)
    if delay > 0:
        await asyncio.sleep(delay / 1000.0)
    return ctx.fail(refused) if refused is not None else ctx.ok()


def _remove(state, server):
    for records in (state["stores"]["slavecrv"], _data(state)["federation"], _data(state).setdefault("_added", [])):
        if server in records:
            records.remove(server)


@vsim.api("BORV.Vantory.CMS.SlavecrvList", "Delete")
async def slavecrv_delete(ctx):
    return await _list_action(ctx, "Delete", _remove)


@vsim.api("BORV.Vantory.CMS.SlavecrvList", "Enable")
async def slavecrv_enable(ctx):
    return await _list_action(ctx, "Enable", lambda state, s: s.update({"enable": True, "status": 0}))


@vsim.api("BORV.Vantory.CMS.SlavecrvList", "Disable")
async def slavecrv_disable(ctx):
    return await _list_action(ctx, "Disable", lambda state, s: s.update({"enable": False, "status": 1}))


async def _ctl_actions(request):
    body = await _read_json(request) if request.method == "POST" else {}
    switches = _data(request.app["vsim"].state)["_switches"]
    if request.method == "POST":
        if not isinstance(body, dict) or not ("fail" in body or "delay_ms" in body):
            return web.json_response({"success": False}, status=400)
        fail = body.get("fail", {})
        delay = body.get("delay_ms", 0)
        if not _is_count(delay) or (isinstance(fail, dict) and "Load" in fail):
            return web.json_response({"success": False}, status=400)
        try:
            switches["fail"].arm_counts(fail)
        except ControlError:
            return web.json_response({"success": False}, status=400)
        if "delay_ms" in body:
            switches["action_delay_ms"] = delay
    return web.json_response({"success": True, "data": {"actions": switches.get("actions", [])}})


def action_routes(app):
    vsim.add_control_route(app, "POST", "cms/actions", _ctl_actions)
    vsim.add_control_route(app, "GET", "cms/actions", _ctl_actions)
