"""The signed-in server's own central-management options and pairing (its "GetInfo" record is
stores.json's "cms_info", served by stores.py; the session script's "cmsSetting", which the client
reads at sign-in, is made from the same record by sign_in_setting, so every change below is what
the next sign-in reads, as on a real server):

    "BORV.Vantory.CMS" "CheckSambaEnabled" {}      {"sambaEnabled": bool}
    "BORV.Vantory.CMS" "EnableSamba" {}            turns the file service on
    "BORV.Vantory.CMS" "ApplyOption" {"central_rec_mask_mode": bool, "central_enable": bool,
            "central_mode": 1..3, "central_video_relay_type": 0..2, "action": 1}
                    writes the options into "cms_info" (a new mode becomes the server's role,
                    which the client reads after its silent re-sign-in); a mode other than 1 turns
                    the file service on; a wrong type or value 120
    "BORV.Vantory.CMS" "LockSelf" {"locked": bool} sets "central_locked"
    "BORV.Vantory.CMS.GetCrvStatus" "UnPair" {"cmsMode": 2}
                    the server leaves its host: unpaired, mode 0, failover state cleared
    "BORV.Vantory.CMS.GetCrvStatus" "TestHostCrv" {"hostIp": str, "hostPort": str, "saveHostIp": bool}
                    tests (and with "saveHostIp" saves) the host's address; the host answers at
                    "reachable" (default the paired host's address) and the port 1..65535, else
                    415; a saved address becomes "central_host_ip"/"central_host_port" and the
                    connection normal (status 0)

No fixture of its own. Started with VANTORY_SIM_CMS_ROLE=paired in its environment (a developer
run of the server's own "Server" tab), the signed-in server is a recording server paired with the
host "CMS Host" (10.0.9.100:5001), locked, its connection limited (status 17).

Test control (test mode only):
    POST /__sim/cms_options {"fail": {"<method>": n}, "code": {"<method>": code}, "samba": bool,
                             "reachable": "address", "stale_sign_in": bool, "role": 1..3}
                    the next n calls of a method fail with the code (default 117, e.g. 415 or
                    105 for "TestHostCrv"); the file service's state; the address the host
                    answers at; "stale_sign_in" true keeps the sign-in data as they are now while
                    "GetInfo" follows later changes (a server whose answers disagree with its
                    sign-in data, the client's re-sign-in guard's case), false ends that;
                    "role" gives the server a new role as "ApplyOption" does (an administrator's
                    change elsewhere, which the client meets in its next "GetInfo")
    GET  /__sim/cms_options
                    {"calls": [{"method", "params"}], "samba": bool, "info": the "GetInfo" record,
                     "sign_in": the "cmsSetting" the next sign-in reads}
"""

import json
import os

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures

KEY = "_cms_options"
METHODS = ("CheckSambaEnabled", "EnableSamba", "ApplyOption", "LockSelf", "UnPair", "TestHostCrv")


def _rt(state):
    if KEY not in state:
        # "code": the code each method's failures answer (117 unless given), kept for later ones.
        state[KEY] = {"fail": Failures(methods=METHODS), "code": {}, "samba": False, "reachable": None, "calls": [],
                      "stale": None}
    return state[KEY]


# "GetInfo" member -> session "cmsSetting" member.
SIGN_IN_KEYS = (("central_enable", "blEnabled"), ("central_mode", "mode"),
                ("central_failover_status", "failoverStatus"), ("central_failover_reason", "failoverReason"),
                ("central_paired_host_name", "strPairedHostName"),
                ("central_paired_host_model", "strPairedHostModel"), ("central_host_ip", "strPairedHostIp"),
                ("central_host_port", "strPairedHostPort"), ("central_locked", "blLocked"),
                ("central_rec_status", "recServerStatus"), ("central_rec_mask_mode", "blRecServerMask"),
                ("central_video_relay_type", "VdoRelayType"))


def _sign_in_of(info):
    return {key: info[member] for member, key in SIGN_IN_KEYS if member in info}


def sign_in_setting(state):
    """The session's "cmsSetting": the "GetInfo" record's state, or the one frozen by the test
    control "stale_sign_in"."""
    stale = _rt(state)["stale"]
    return dict(stale) if stale is not None else _sign_in_of(_info(state))


def _info(state):
    return state["stores"]["cms_info"]


def _is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


def _enter(ctx, method, keys):
    rt = _rt(ctx.state)
    rt["calls"].append({"method": method, "params": {k: ctx.param(k) for k in keys}})
    return rt["fail"].reply(method)


@vsim.api("BORV.Vantory.CMS", "CheckSambaEnabled")
async def check_samba(ctx):
    refused = _enter(ctx, "CheckSambaEnabled", ())
    if refused:
        return refused
    return ctx.ok({"sambaEnabled": _rt(ctx.state)["samba"]})


@vsim.api("BORV.Vantory.CMS", "EnableSamba")
async def enable_samba(ctx):
    refused = _enter(ctx, "EnableSamba", ())
    if refused:
        return refused
    _rt(ctx.state)["samba"] = True
    return ctx.ok()


@vsim.api("BORV.Vantory.CMS", "ApplyOption")
async def apply_option(ctx):
    keys = ("central_rec_mask_mode", "central_enable", "central_mode", "central_video_relay_type", "action")
    refused = _enter(ctx, "ApplyOption", keys)
    if refused:
        return refused
    mask, enable = ctx.param("central_rec_mask_mode"), ctx.param("central_enable")
    mode, relay = ctx.param("central_mode"), ctx.param("central_video_relay_type")
    if (not isinstance(mask, bool) or not isinstance(enable, bool) or not _is_int(mode) or mode not in (1, 2, 3)
            or not _is_int(relay) or relay not in (0, 1, 2) or ctx.param("action") != 1):
        return ctx.fail(120)
    info = _new_role(ctx.state, mode)
    info.update({"central_video_relay_type": relay, "central_rec_mask_mode": mask})
    return ctx.ok(dict(info))


def _new_role(state, mode):
    """The server takes the role `mode` (1 host, 2 recording server, 3 failover server)."""
    info = _info(state)
    if info.get("central_mode") != mode:
        # A new role: unpaired until a host takes the server in again (a host is its own host).
        info.update({"central_paired_host_name": "", "central_failover_status": 0, "central_rec_status": 0})
    info.update({"central_enable": True, "central_mode": mode})
    if mode != 1:
        _rt(state)["samba"] = True
    return info


@vsim.api("BORV.Vantory.CMS", "LockSelf")
async def lock_self(ctx):
    refused = _enter(ctx, "LockSelf", ("locked",))
    if refused:
        return refused
    if not isinstance(ctx.param("locked"), bool):
        return ctx.fail(120)
    _info(ctx.state)["central_locked"] = ctx.param("locked")
    return ctx.ok()


@vsim.api("BORV.Vantory.CMS.GetCrvStatus", "UnPair")
async def unpair(ctx):
    refused = _enter(ctx, "UnPair", ("cmsMode",))
    if refused:
        return refused
    if ctx.param("cmsMode") != 2:
        return ctx.fail(120)
    _info(ctx.state).update({"central_enable": False, "central_mode": 0, "central_paired_host_name": "",
                             "central_failover_status": 0, "central_locked": False})
    return ctx.ok()


@vsim.api("BORV.Vantory.CMS.GetCrvStatus", "TestHostCrv")
async def test_host(ctx):
    refused = _enter(ctx, "TestHostCrv", ("hostIp", "hostPort", "saveHostIp"))
    if refused:
        return refused
    ip, port, save = ctx.param("hostIp"), ctx.param("hostPort"), ctx.param("saveHostIp")
    if not isinstance(ip, str) or not isinstance(port, str) or not isinstance(save, bool):
        return ctx.fail(120)
    info = _info(ctx.state)
    reachable = _rt(ctx.state)["reachable"] or info.get("central_host_ip", "")
    if ip != reachable or not port.isdigit() or not 1 <= int(port) <= 65535:
        return ctx.fail(415)
    if save:
        info.update({"central_host_ip": ip, "central_host_port": int(port), "central_rec_status": 0})
    return ctx.ok()


async def _ctl_post(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    rt = _rt(request.app["vsim"].state)
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    codes = body.get("code", {})
    if not isinstance(codes, dict) or not all(m in METHODS and _is_int(n) and n >= 0 for m, n in codes.items()):
        return web.json_response({"success": False}, status=400)
    rt["code"].update(codes)
    for method, armed in rt["fail"].snapshot().items():
        rt["fail"].arm(method, rt["code"].get(method, 117), armed["count"])
    try:
        rt["fail"].arm_counts(body.get("fail", {}), codes=dict(rt["code"]))
    except ControlError:
        return web.json_response({"success": False}, status=400)
    if "samba" in body:
        if not isinstance(body["samba"], bool):
            return web.json_response({"success": False}, status=400)
        rt["samba"] = body["samba"]
    if "reachable" in body:
        if not isinstance(body["reachable"], str):
            return web.json_response({"success": False}, status=400)
        rt["reachable"] = body["reachable"]
    if "role" in body:
        if not _is_int(body["role"]) or body["role"] not in (1, 2, 3):
            return web.json_response({"success": False}, status=400)
        _new_role(request.app["vsim"].state, body["role"])
    if "stale_sign_in" in body:
        if not isinstance(body["stale_sign_in"], bool):
            return web.json_response({"success": False}, status=400)
        state = request.app["vsim"].state
        rt["stale"] = _sign_in_of(_info(state)) if body["stale_sign_in"] else None
    return web.json_response({"success": True})


async def _ctl_get(request):
    state = request.app["vsim"].state
    rt = _rt(state)
    return web.json_response({"success": True, "data": {"calls": rt["calls"], "samba": rt["samba"],
                                                        "info": _info(state),
                                                        "sign_in": sign_in_setting(state)}})


def _pair(state):
    _info(state).update({"central_enable": True, "central_mode": 2, "central_paired_host_name": "CMS Host",
                         "central_paired_host_model": "CRV-1600", "central_host_ip": "10.0.9.100",
                         "central_host_port": 5001, "central_locked": True, "central_rec_status": 17,
                         "central_failover_status": 0, "central_failover_reason": 0})


def routes(app):
    if os.environ.get("VANTORY_SIM_CMS_ROLE") == "paired":
        _pair(app["vsim"].state)
    vsim.add_control_route(app, "POST", "cms_options", _ctl_post)
    vsim.add_control_route(app, "GET", "cms_options", _ctl_get)
