"""What the desktop widgets ask of the server: the connected clients and the end of their
connections, the server's resource use, and the USB storage devices of the server's machine.

Fixtures: data/mini_widgets.json
    "clients"      the fixture connections listed after the signed-in sessions, written with
                   their sign-in time as seconds from now in "login_offset_sec": one of every
                   client type 0 to 11 (two web clients, 0) and the unknown type 12, one account
                   ("operator") on two machines, another account ("decoder") on both
                   decoder-device models, a dual-authorisation session; every sign-in time is in
                   the past, as a server only lists connections that have begun
    "utilization"  the scripted "BORV.Core.System.Utilization" replies, played in turn (the last
                   one repeats); "time" counts on from the first reply by "step_sec" per reply
    "usb"          the USB devices ("devices" as "List" answers them)

Every signed-in session is listed too (id from 1 in sign-in order, "me" for the calling one,
client type, name and version from the last "SetLoginInfo" of the session, if any).

BORV.Vantory.Info KillSession v1 ("idList": the ids as text, "blKillSameLoginInfoSess":
also every other connection of the same user) ends the named connections: a fixture one is
dropped, a session is signed out (its later calls answer 106); then "clientUpdate" is pushed.
An unknown id answers error 117.

Test control (test mode only):
    GET  /__sim/mini_widgets              {"killed": [params of every KillSession],
                                           "ejected": [devId, ...], "utilization_calls": n}
    POST /__sim/mini_widgets/clients      [record, ...] replaces the fixture connections
    POST /__sim/mini_widgets/utilization  {"replies": [...], "fail": bool} replaces the script
    POST /__sim/mini_widgets/usb          {"devices": [...]} replaces the USB devices
"""

import copy
import json
import time

from aiohttp import web

import vsim
from vsim.handlers import push_channel

KEY = "mini_widgets_runtime"


def _data(state) -> dict:
    return state["mini_widgets"]


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        rt = {"killed": [], "ejected": [], "utilization_calls": 0, "removed": set(), "fail_utilization": False}
        state[KEY] = rt
    return rt


def _session_records(ctx):
    state = ctx.state
    infos = state["server_info"].get("login_infos", [])
    records = []
    for index, (sid, session) in enumerate(list(state.sessions.items()), start=1):
        info = session.get("login_info") or (infos[-1] if infos else {})
        records.append({
            "id": index,
            "user": session.get("user", ""),
            "ip": "127.0.0.1",
            "me": sid == ctx.sid,
            "client_name": str(info.get("client_name", "")),
            "client_type": info.get("client_type", 7) if isinstance(info.get("client_type", 7), int) else 7,
            "client_version": str(info.get("client_version", "")),
            "client_login_time": int(session.setdefault("login_time_us", int(time.time() * 1e6))),
            "dual_auth_session": False,
            "_sid": sid,
        })
    return records


def _fixture_records(state):
    rt = _runtime(state)
    now_us = int(time.time() * 1e6)
    records = []
    for client in _data(state)["clients"]:
        if client["id"] in rt["removed"]:
            continue
        record = {k: v for k, v in client.items() if k != "login_offset_sec"}
        record["client_login_time"] = now_us + int(client.get("login_offset_sec", 0) * 1e6)
        records.append(record)
    return records


def all_records(ctx):
    """Every connection as GetLoginInfo lists it; a signed-in session's record keeps its session
    id in "_sid"."""
    return _session_records(ctx) + _fixture_records(ctx.state)



@vsim.api("BORV.Vantory.Info", "GetLoginInfo")
async def get_login_info(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    records = [{k: v for k, v in r.items() if k != "_sid"} for r in all_records(ctx)]
    return ctx.ok({"loginList": records})


@vsim.api("BORV.Vantory.Info", "KillSession")
async def kill_session(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    rt = _runtime(ctx.state)
    id_list = ctx.param("idList")
    same_login = ctx.param("blKillSameLoginInfoSess") is True
    rt["killed"].append({"idList": id_list, "blKillSameLoginInfoSess": ctx.param("blKillSameLoginInfoSess")})
    if isinstance(id_list, int):
        id_list = str(id_list)
    if not isinstance(id_list, str):
        return ctx.fail(120)
    try:
        ids = {int(part) for part in id_list.split(",") if part.strip()}
    except ValueError:
        return ctx.fail(120)
    records = all_records(ctx)
    chosen = [r for r in records if r["id"] in ids]
    if not chosen:
        return ctx.fail(117)
    if same_login:
        users = {r["user"] for r in chosen}
        chosen = [r for r in records if r["user"] in users]
    for record in chosen:
        if "_sid" in record:
            ctx.state.sessions.pop(record["_sid"], None)
        else:
            rt["removed"].add(record["id"])
    await push_channel.broadcast({"clientUpdate": {"killed": sorted(r["id"] for r in chosen)}})
    return ctx.ok()


@vsim.api("BORV.Core.System.Utilization", "get")
async def utilization(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    rt = _runtime(ctx.state)
    script = _data(ctx.state)["utilization"]
    calls = rt["utilization_calls"]
    rt["utilization_calls"] = calls + 1
    if rt["fail_utilization"]:
        return ctx.fail(117)
    replies = script["replies"]
    reply = copy.deepcopy(replies[min(calls, len(replies) - 1)])
    reply["time"] = script.get("start_time", 1000) + calls * script.get("step_sec", 5)
    return ctx.ok(reply)


@vsim.api("BORV.Vantory.ExternalDevice.Storage.USB", "List")
async def usb_list(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    return ctx.ok({"devices": copy.deepcopy(_data(ctx.state)["usb"]["devices"])})


@vsim.api("BORV.Vantory.ExternalDevice.Storage.USB", "Eject")
async def usb_eject(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    dev_id = ctx.param("devId")
    devices = _data(ctx.state)["usb"]["devices"]
    if not isinstance(dev_id, str) or not any(d.get("dev_id") == dev_id for d in devices):
        return ctx.fail(120)
    devices[:] = [d for d in devices if d.get("dev_id") != dev_id]
    _runtime(ctx.state)["ejected"].append(dev_id)
    return ctx.ok()


# Test control --------------------------------------------------------------------------------
async def _read_json(request):
    try:
        return json.loads(await request.read())
    except ValueError:
        return None


def _ok(data):
    return web.json_response({"success": True, "data": data})


def _bad():
    return web.json_response({"success": False}, status=400)


async def _ctl_state(request):
    rt = _runtime(request.app["vsim"].state)
    return _ok({"killed": rt["killed"], "ejected": rt["ejected"], "utilization_calls": rt["utilization_calls"]})


async def _ctl_clients(request):
    body = await _read_json(request)
    if not isinstance(body, list) or not all(isinstance(r, dict) and isinstance(r.get("id"), int) for r in body):
        return _bad()
    state = request.app["vsim"].state
    _data(state)["clients"] = body
    _runtime(state)["removed"] = set()
    return _ok({})


async def _ctl_utilization(request):
    body = await _read_json(request)
    if not isinstance(body, dict):
        return _bad()
    state = request.app["vsim"].state
    if isinstance(body.get("replies"), list) and body["replies"]:
        _data(state)["utilization"]["replies"] = body["replies"]
    _runtime(state)["fail_utilization"] = bool(body.get("fail", False))
    return _ok({})


async def _ctl_usb(request):
    body = await _read_json(request)
    if not isinstance(body, dict) or not isinstance(body.get("devices"), list):
        return _bad()
    _data(request.app["vsim"].state)["usb"]["devices"] = body["devices"]
    return _ok({})


def routes(app):
    vsim.add_control_route(app, "GET", "mini_widgets", _ctl_state)
    vsim.add_control_route(app, "POST", "mini_widgets/clients", _ctl_clients)
    vsim.add_control_route(app, "POST", "mini_widgets/utilization", _ctl_utilization)
    vsim.add_control_route(app, "POST", "mini_widgets/usb", _ctl_usb)
