"""Server side of the client's global data stores: the session script, the preload calls, the
recording servers of a central-management host (listed by cms.py), the add-on app states, the network list,
the e-map and sort settings and the central-management state (the user info is in info.py).

Fixture: data/stores.json (session values, privilege strings per user class, the host's two
recording servers, app states, sort settings). The memory sizes lie on both sides of the
wide-recording limit (more than 4194303): the host's "RAM_SIZE" 8388608, server 3's "ramSize"
4194304, server 5's 4194303; "stores/crv" puts a server into failover.

Test control (test mode only):
    POST /__sim/stores/signin {"account": name}       opens a session; answers {"sid": ..., "uid": the
                    account's user id}
    POST /__sim/stores/crv {"update": {...}} or {"delete": id}
                    changes one recording server (update by "id", merged into the record;
                    an unknown id adds it) and answers {"message": push message} with the
                    "crvUpdate" record group the host pushes for it; the message also goes
                    to every open push socket when the push channel is loaded, followed by
                    the servers' event task (type 3, param1 the id; answered as "task")
    POST /__sim/stores/clock {"zone": name, "dst": bool, "offset_sec": n, "at": t}
                    moves the server's zone and clock and answers the "taskqueueUpdate"
                    push message that carries them; "at" (UTC seconds) stops the server's
                    present at that moment (server_now), null lets it run again
    POST /__sim/stores/apps {"appsStatus": {name: bool}, "service": n}
                    changes add-on app states (merged); the next "GetAppsStatus" reports them;
                    with "service" (the server's add-on number) it also pushes the event task
                    that the add-on was switched (type 8, param1 = n, param2 = "1" on or "0"
                    off by the first state given, param3 = "0" the host) in a "taskqueueUpdate"
                    to every open push socket, as the server does when an add-on starts or stops;
                    answers {"appsStatus": ..., "message": push message or null}
    POST /__sim/stores/host {"model": name}
                    changes the host's model ("CRV_MODEL_NAME" of the session script); the
                    client's analytics server models are "NV-DL8" and "NV-DL16"
    POST /__sim/stores/formats {"date_format": "d.m.Y", "time_format": "h:i a"}
                    sets the session's "DATE_FORMAT" and "TIME_FORMAT" ("H:i" for 24-hour,
                    "h:i a" for 12-hour time), read by the next session script
"""

import datetime
import itertools
import json
import time

from aiohttp import web

import vsim
from vsim import model as server_model
from vsim.handlers import dual_auth
from vsim.handlers import push_channel
from vsim.handlers import user_options

KEY = "stores"
_SIDS = itertools.count(1)
# Ids of pushed event tasks: the client dispatches each task id once.


def _data(state) -> dict:
    return state[KEY]


def _zone_offset_min(data, zone_name, dst):
    for entry in data["session"].get("ZONE_DATA", []):
        if len(entry) >= 3 and entry[0] == zone_name:
            return entry[1] + (60 if dst else 0)
    return 0


def _present(data) -> int:
    at = data.get("server_clock_at")
    if isinstance(at, int) and not isinstance(at, bool):
        return at
    offset = data.get("server_clock_offset_sec", 0)
    return int(time.time()) + (offset if isinstance(offset, int) and not isinstance(offset, bool) else 0)


def server_now(state) -> int:
    """The server's present (UTC seconds): the moment the clock control set ("at", standing
    still, so that what a test reads of the days up to the present is the same at every run),
    else the wall clock with "server_clock_offset_sec". Every family that dates records by the
    present (the recording list, the timeline, the system log) reads it here."""
    return _present(state["stores"] if "stores" in state else {})


def set_server_now(state, moment: int) -> None:
    """Moves the server's present to moment (UTC seconds): a held clock is held there, a running
    one runs on from it. What the System app's time settings set, every family then dates by."""
    data = state["stores"]
    if isinstance(data.get("server_clock_at"), int) and not isinstance(data["server_clock_at"], bool):
        data["server_clock_at"] = moment
    else:
        data["server_clock_offset_sec"] = moment - int(time.time())


def server_zone(state) -> str:
    """The server's time zone (the session's "VTRY_TIMEZONE"): the one zone its clock, the time
    settings of the System app and the pushes go by."""
    return _data(state)["session"].get("VTRY_TIMEZONE", "")


def zone_offset_sec(state) -> int:
    """The server's zone's offset from UTC now (its "ZONE_DATA" minutes, daylight saving added)."""
    session = _data(state)["session"]
    return _zone_offset_min(_data(state), session.get("VTRY_TIMEZONE"), session.get("IS_DAYLIGHT_SAVING")) * 60


def server_wall_clock(state) -> datetime.datetime:
    """The server's present in its own zone."""
    return _server_wall_clock(_data(state))


def set_server_zone(state, zone: str) -> None:
    """The server's zone becomes zone (zone_push tells the clients)."""
    _data(state)["session"]["VTRY_TIMEZONE"] = zone


def zone_push(state) -> dict:
    """The push that tells the clients the server's zone and present."""
    return _zone_message(_data(state))


def _zone_message(data) -> dict:
    session = data["session"]
    return {"taskqueueUpdate": {"crvTimezone": session["VTRY_TIMEZONE"],
                                "blDaylightSaving": session["IS_DAYLIGHT_SAVING"],
                                "crvTime": _server_time_text(data)}}


def _server_wall_clock(data) -> datetime.datetime:
    session = data["session"]
    offset_min = _zone_offset_min(data, session.get("VTRY_TIMEZONE"), session.get("IS_DAYLIGHT_SAVING"))
    return datetime.datetime.utcfromtimestamp(_present(data) + offset_min * 60)


def _server_time_text(data) -> str:
    """The server's clock in its own zone, "yyyy/MM/dd hh:mm:ss"."""
    return _server_wall_clock(data).strftime("%Y/%m/%d %H:%M:%S")


def server_today(state) -> datetime.date:
    """The server's date: its clock ("server_clock_offset_sec" from the wall clock) in its own
    zone (the session's "VTRY_TIMEZONE"), the day the client shows as today."""
    return _server_wall_clock(_data(state)).date()


# Session script ------------------------------------------------------------------------------
@vsim.api("BORV.Vantory.Preload", "GetSession")
async def get_session(ctx):
    data = _data(ctx.state)
    user = ctx.user
    session = dict(data["session"])
    session["USER_NAME"] = user["name"]
    session["user"] = user["name"]
    # A user record may deny single operations of its class ("operations", one digit per
    # operation, "1" denied).
    session["INA_OPER"] = user.get("operations", data["privileges"].get(str(user["userPriv"]), ""))
    session["VTRY_CRV_TIME"] = _server_time_text(data)
    from vsim.handlers import cms_options  # pylint: disable=import-outside-toplevel
    session["cmsSetting"] = cms_options.sign_in_setting(ctx.state)
    dual_auth.apply_to_session(ctx.state, ctx.sid, session)
    user_options.apply_to_session(ctx.state, user, session)
    body = ("var BORV = BORV || {}; BORV.BQX = BORV.BQX || {};\n"
            "BORV.BQX.Session = " + json.dumps(session) + ";\n"
            "BORV.BQX.Ready = true;\n")
    return web.Response(text=body, content_type="application/javascript")


@vsim.api("BORV.Vantory.Preload", "InitData")
async def init_data(ctx):
    if ctx.param("clientType") != 7:
        return ctx.fail(120)
    data = _data(ctx.state)
    from vsim.handlers import personal_settings  # pylint: disable=import-outside-toplevel
    return ctx.ok({"UserSettings": personal_settings.settings_of(ctx.user), "appsStatus": data["apps_status"]})


@vsim.api("BORV.Vantory.Preload", "GblStorePreload")
async def gbl_store_preload(ctx):
    from vsim.handlers import sources  # pylint: disable=import-outside-toplevel
    data = {"sortInfo": _data(ctx.state)["sort_info"]}
    data.update(sources.preload_parts(ctx.state, ctx.user))
    return ctx.ok(data)


# The recording-server list "BORV.Vantory.CMS.SlavecrvList" "Load" is served by cms.py.
@vsim.api("BORV.Vantory.CMS", "GetInfo")
async def cms_get_info(ctx):
    return ctx.ok(_data(ctx.state)["cms_info"])


# Add-ons, network, e-map and sort settings ---------------------------------------------------
@vsim.api("BORV.Vantory.AddOns", "GetAppsStatus")
async def apps_status(ctx):
    return ctx.ok({"appsStatus": _data(ctx.state)["apps_status"]})


@vsim.api("BORV.Vantory.System", "Network")
async def network(ctx):
    if ctx.param("network_method") != "list":
        return ctx.fail(120)
    return ctx.ok(_data(ctx.state)["network"])


@vsim.api("BORV.Vantory.Emap", "GetSetting")
async def emap_setting(ctx):
    return ctx.ok(_data(ctx.state)["emap_settings"])


@vsim.api("BORV.Vantory.Emap", "SetSetting")
async def emap_set_setting(ctx):
    """Stores "subEmapOpenType" (0 or 1) and "blFixedAspectRatio" (a bool); 120 for another
    value of either."""
    from vsim.handlers import emap  # its test control's failures
    failed = emap.take_failure(ctx, "SetSetting")
    if failed:
        return failed
    open_type = ctx.param("subEmapOpenType")
    fixed = ctx.param("blFixedAspectRatio")
    if open_type not in (0, 1) or isinstance(open_type, bool) or not isinstance(fixed, bool):
        return ctx.fail(120)
    settings = _data(ctx.state)["emap_settings"]
    settings["subEmapOpenType"] = open_type
    settings["blFixedAspectRatio"] = fixed
    return ctx.ok()


@vsim.api("BORV.Vantory.Sort", "Set")
async def sort_set(ctx):
    module = ctx.param("moduleName")
    text = ctx.param("sortInfo")
    if not isinstance(module, str) or not isinstance(text, str):
        return ctx.fail(120)
    _data(ctx.state)["sort_info"][module] = text
    return ctx.ok()


# Test control --------------------------------------------------------------------------------
async def _read_json(request):
    try:
        return json.loads(await request.read())
    except ValueError:
        return None


async def _ctl_signin(request):
    body = await _read_json(request)
    sim = request.app["vsim"]
    account = body.get("account") if isinstance(body, dict) else None
    user = sim.state.user(account or "")
    if user is None:
        return web.json_response({"success": False}, status=400)
    sid = "sim-sid-%d" % next(_SIDS)
    sim.state.sessions[sid] = {"user": account}
    return web.json_response({"success": True, "data": {"sid": sid, "uid": user.get("uid")}})


async def _ctl_crv(request):
    body = await _read_json(request)
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    servers = _data(request.app["vsim"].state)["slavecrv"]
    group = {}
    if isinstance(body.get("update"), dict) and isinstance(body["update"].get("id"), int):
        change = body["update"]
        record = next((s for s in servers if s["id"] == change["id"]), None)
        if record is None:
            record = dict(change)
            servers.append(record)
        else:
            record.update(change)
        group["updData"] = {"data": {"slavecrv": [dict(record)]}}
    elif isinstance(body.get("delete"), int):
        servers[:] = [s for s in servers if s["id"] != body["delete"]]
        group["delData"] = {"data": [{"id": body["delete"]}]}
    else:
        return web.json_response({"success": False}, status=400)
    message = {"crvUpdate": {"crvRecord": group}}
    await push_channel.broadcast(message)
    from vsim.handlers import task_queue  # pylint: disable=import-outside-toplevel
    changed = body["update"]["id"] if "updData" in group else body["delete"]
    task = task_queue.event_message(request.app["vsim"].state, 3, changed)
    await push_channel.broadcast(task)
    return web.json_response({"success": True, "data": {"message": message, "task": task}})


async def _ctl_clock(request):
    body = await _read_json(request)
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    data = _data(request.app["vsim"].state)
    session = data["session"]
    session["VTRY_TIMEZONE"] = body.get("zone", session["VTRY_TIMEZONE"])
    session["IS_DAYLIGHT_SAVING"] = bool(body.get("dst", session["IS_DAYLIGHT_SAVING"]))
    data["server_clock_offset_sec"] = int(body.get("offset_sec", data["server_clock_offset_sec"]))
    if "at" in body:
        at = body["at"]
        if at is not None and (not isinstance(at, int) or isinstance(at, bool) or at < 0):
            return web.json_response({"success": False}, status=400)
        data["server_clock_at"] = at
    message = _zone_message(data)
    await push_channel.broadcast(message)
    return web.json_response({"success": True, "data": {"message": message}})


async def _ctl_apps(request):
    body = await _read_json(request)
    if not isinstance(body, dict) or not isinstance(body.get("appsStatus"), dict):
        return web.json_response({"success": False}, status=400)
    state = request.app["vsim"].state
    message = await switch_service(state, body["appsStatus"], body.get("service"))
    states = _data(state)["apps_status"]
    return web.json_response({"success": True, "data": {"appsStatus": dict(states), "message": message}})


async def switch_service(state, app_states, service):
    """Merges app states; with service (the add-on number) also pushes the event task that the
    add-on was switched, on or off by the first state given. Returns that message or None."""
    _data(state)["apps_status"].update(app_states)
    message = None
    if isinstance(service, int) and not isinstance(service, bool) and app_states:
        enabled = bool(next(iter(app_states.values())))
        # The next sessions' add-on states follow (the server holds one state per add-on).
        services = _data(state)["session"].get("addonsService", {}).get("serviceInfo")
        if isinstance(services, list) and 0 <= service < 64:
            while len(services) <= service:
                services.append({"blEnabled": False})
            services[service] = {"blEnabled": enabled}
        message = {"taskqueueUpdate": {"taskqueue": [
            {"id": server_model.model(state).next_task_id(), "type": 8, "param1": str(service), "param2": "1" if enabled else "0",
             "param3": "0", "requestFrom": ""}]}}
        await push_channel.broadcast(message)
    return message


async def _ctl_host(request):
    body = await _read_json(request)
    if not isinstance(body, dict) or not isinstance(body.get("model"), str):
        return web.json_response({"success": False}, status=400)
    _data(request.app["vsim"].state)["session"]["CRV_MODEL_NAME"] = body["model"]
    return web.json_response({"success": True, "data": {"model": body["model"]}})
async def _ctl_formats(request):
    body = await _read_json(request)
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    session = _data(request.app["vsim"].state)["session"]
    for key, field in (("DATE_FORMAT", "date_format"), ("TIME_FORMAT", "time_format")):
        if field in body:
            if not isinstance(body[field], str):
                return web.json_response({"success": False}, status=400)
            session[key] = body[field]
    return web.json_response({"success": True, "data": {"DATE_FORMAT": session["DATE_FORMAT"],
                                                        "TIME_FORMAT": session["TIME_FORMAT"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "stores/signin", _ctl_signin)
    vsim.add_control_route(app, "POST", "stores/crv", _ctl_crv)
    vsim.add_control_route(app, "POST", "stores/clock", _ctl_clock)
    vsim.add_control_route(app, "POST", "stores/apps", _ctl_apps)
    vsim.add_control_route(app, "POST", "stores/host", _ctl_host)
    vsim.add_control_route(app, "POST", "stores/formats", _ctl_formats)
