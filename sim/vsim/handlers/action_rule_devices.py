"""The rule editor's device fixture: I/O modules with their ports, one more camera and a rule
whose actions switch I/O-module outputs and doors, on the host and on recording server 3.

Fixture: "devices" of data/action_rule.json. "io_modules" is the host's I/O module list (its
records the "rule" ones of data/seed_iomodules.json: the source store's modules, with the counts
of inputs and outputs and the status the rule editor reads)
("IOModule" "Enum", {"modules", "total"}) as the I/O-module add-on lists it: every record with
"io_list" ("idx", "name", "io_type" 1 for an output, 3 for an input) and "DINum" and "DONum"
counted from it; "Barrier IO" (8) has two outputs, "Spare IO" (9) inputs only, "Lobby IO" (21) one
input and one output, "Dock IO" (22) belongs to recording server 3 (its id there 7, one output). "cameras" per server
id: cameras added to that server's rule-editor cameras ("Hall Stream" tracks objects and has no
audio output). "rule": "Gate and doors", with the actions: output 2 of Gate I/O, unlock the
host's Front door, deactivate Dock IO's output on server 3, lock server 3's Dock door, and a
pattern on server 3's speaker group. The doors themselves are those of data/source_tree.json.

While the set is off (the default, "enabled" false) none of it shows: the host's I/O module list
is the source store's records of the same modules (without "DINum" and "DONum"). Switched on (by the fixture or by the control below), the host
answers "IOModule" "Enum" calls without "ownerCrvId" with "io_modules", the cameras join the
rule editor's lists and the rule is listed first. The control also enables the session's add-on
service 16 (I/O modules) for later sign-ins; a fixture that starts with the set on enables it in
its data/stores.json, since the session is made before the first rule-editor call.

Test control (test mode only):
    POST /__sim/actionrule/devices {"enabled": true}   switches the set on (false: the I/O
                    module list goes back to the source store's records; the rule and cameras stay);
                    with "withoutCounts": [module ids] those modules' records leave "DINum" and
                    "DONum" out (a server that does not count them), until the next switch
    GET  /__sim/actionrule/devices  {"enabled": bool, "ioModuleCalls": n}
"""

import copy
import json

from aiohttp import web

import vsim
from vsim.handlers import action_rule
from vsim.handlers import sources

KEY = "devices"
IOMODULE_SERVICE = 16


def _fixture(state) -> dict:
    return state[action_rule.KEY].get(KEY, {})


def _apply(state, rt):
    """Puts the set into the rule editor's runtime once."""
    if rt.get("devicesApplied"):
        return
    rt["devicesApplied"] = True
    fixture = _fixture(state)
    for crv, cameras in fixture.get("cameras", {}).items():
        server = rt["enum"].setdefault("servers", {}).setdefault(crv, {})
        server.setdefault("cameras", []).extend(copy.deepcopy(cameras))
    rule = fixture.get("rule")
    if isinstance(rule, dict):
        rule = copy.deepcopy(rule)
        rule["actSchedule"] = action_rule._schedule(rule.get("actSchedule"))  # pylint: disable=protected-access
        rt["rules"].insert(0, rule)
    session = state.get("stores", {}).get("session", {})
    services = session.get("addonsService", {}).get("serviceInfo")
    if isinstance(services, list):
        while len(services) <= IOMODULE_SERVICE:
            services.append({"blEnabled": False})
        services[IOMODULE_SERVICE] = {"blEnabled": True}


def _on_runtime(state, rt):
    rt["devicesOn"] = bool(_fixture(state).get("enabled", False))
    rt["ioModuleCalls"] = 0
    if rt["devicesOn"]:
        _apply(state, rt)


action_rule.RUNTIME_HOOKS.append(_on_runtime)


def _iomodule_enum(ctx):
    """The host's I/O modules with their ports while the set is on; None otherwise, and for the
    notification schedule editor's calls by owner."""
    if ctx.param("ownerCrvId") is not None:
        return None
    # The rule editor's runtime is made here only when the fixture starts with the set on.
    if ctx.state.get(action_rule.RT_KEY) is None and not _fixture(ctx.state).get("enabled", False):
        return None
    rt = action_rule.runtime(ctx.state)
    if not rt.get("devicesOn"):
        return None
    rt["ioModuleCalls"] += 1
    listed = copy.deepcopy(_fixture(ctx.state).get("io_modules", {"modules": [], "total": 0}))
    for module in listed.get("modules", []):
        if module.get("id") in rt.get("withoutCounts", ()):
            module.pop("DINum", None)
            module.pop("DONum", None)
    return ctx.ok(listed)


sources.FAMILY_OVERRIDES.setdefault(("BORV.Vantory.IOModule", "Enum"), []).append(_iomodule_enum)


async def _ctl_set(request):
    try:
        body = json.loads(await request.text())
    except ValueError:
        body = None
    if not isinstance(body, dict) or not isinstance(body.get("enabled"), bool):
        return web.json_response({"success": False}, status=400)
    without = body.get("withoutCounts", [])
    if not isinstance(without, list) or not all(isinstance(i, int) and not isinstance(i, bool) for i in without):
        return web.json_response({"success": False}, status=400)
    state = request.app["vsim"].state
    rt = action_rule.runtime(state)
    rt["devicesOn"] = body["enabled"]
    rt["withoutCounts"] = list(without)
    if body["enabled"]:
        _apply(state, rt)
    return web.json_response({"success": True})


async def _ctl_state(request):
    rt = action_rule.runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"enabled": rt.get("devicesOn", False),
                                                        "ioModuleCalls": rt.get("ioModuleCalls", 0)}})


def routes(app):
    vsim.add_control_route(app, "POST", "actionrule/devices", _ctl_set)
    vsim.add_control_route(app, "GET", "actionrule/devices", _ctl_state)
