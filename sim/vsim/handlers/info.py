"""BORV.Vantory.Info and BORV.Vantory.UserPrivilege: what the server tells a signed-in client
about itself and the user, the end of a session, and the user's relay-tunnel reminder.

Fixtures: data/server_info.json (server record; "remindFarlinkTunnel" is the default of a user
who never answered the reminder), data/seed_accounts.json ("user" records).

State kept with a user record (until reset): "remindFarlinkTunnel", set by
SetRemindFarlinkTunnel. SessionLogout drops the calling session, so later calls with it are
answered with error 106. SetLoginInfo (version 1 only) keeps what each sign-in announced about
the client (state "server_info" member "login_infos", a list, newest last).

Test control (test mode only):
    POST /__sim/session {"BTRFS_ALERT": bool, "PRODUCT_NAME": text, ...}
                    changes values of the session script (data/stores.json "session"): the
                    two the main dialog reads after sign-in ("BTRFS_ALERT", "PRODUCT_NAME"),
                    "SHOW_DUAL_AUTH_LOGIN_DIALOG" and keys the script already has; answers the
                    values now in force
    POST /__sim/server_info {member: value, ...}
                    changes members of the GetInfo reply (data/server_info.json); a null value
                    removes the member (a server that names no minimum client version);
                    answers the record now in force
    GET /__sim/login_info   the SetLoginInfo parameters received so far
    GET /__sim/client_edit  {"edits": [params of every ClientEdit], "pushed": [sockets reached]}
    POST /__sim/client_edit/push {"sid": text or absent, "body": any}
                    pushes "clientAppEdit" with that body to the session's sockets (every open
                    socket without "sid"); answers {"sockets": n}

ClientEdit v1 ("connectionId": a connection id of GetLoginInfo, "layoutConf": an array of
objects, "client_name": text, optional) passes the edit on to that connection: the push
"clientAppEdit" {"client_name", "layoutConf"} goes to the push sockets of the session behind
it (a fixture connection has none: nothing is pushed). An id of no connection answers error
117, parameters of another type error 120.

LoadRestrictConnection / SetRestrictConnection v1: whether the server refuses every Glancer and
every Pocketlens connection ("restrictGlancer", "restrictPocketlens", both false at start), kept
under the host's id "0"; Set takes both members as booleans (error 120 otherwise) and answers nothing.
    POST /__sim/restrict_connection {"fail": bool}   both calls answer error 117 while set
    GET  /__sim/restrict_connection  {"settings": {server id: record}, "sets": [params, ...]}
"""

import json

from aiohttp import web

import vsim
from vsim import errors
from vsim.handlers import mini_widgets, push_channel

CLIENT_EDIT_KEY = "client_edit_runtime"


@vsim.api("BORV.Vantory.Info", "GetInfo")
async def get_info(ctx):
    data = dict(ctx.state["server_info"])
    data.pop("login_infos", None)
    user = ctx.user
    data["uid"] = user["uid"]
    data["userPriv"] = user["userPriv"]
    data["remindFarlinkTunnel"] = user.get("remindFarlinkTunnel", data.get("remindFarlinkTunnel", False))
    return ctx.ok(data)


@vsim.api("BORV.Vantory.Info", "SetLoginInfo")
async def set_login_info(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    infos = ctx.state["server_info"].setdefault("login_infos", [])
    infos.append({key: ctx.param(key) for key in ctx.params if key not in ("api", "method", "version")})
    return ctx.ok()


def _client_edit(state) -> dict:
    rt = state.get(CLIENT_EDIT_KEY)
    if rt is None:
        rt = {"edits": [], "pushed": []}
        state[CLIENT_EDIT_KEY] = rt
    return rt


@vsim.api("BORV.Vantory.Info", "ClientEdit")
async def client_edit(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    rt = _client_edit(ctx.state)
    connection = ctx.param("connectionId")
    layouts = ctx.param("layoutConf")
    name = ctx.param("client_name")
    rt["edits"].append({key: ctx.param(key) for key in ctx.params if key not in ("api", "method", "version")})
    if not isinstance(connection, int) or isinstance(connection, bool):
        return ctx.fail(120)
    if not isinstance(layouts, list) or not all(isinstance(element, dict) for element in layouts):
        return ctx.fail(120)
    if name is not None and not isinstance(name, str):
        return ctx.fail(120)
    records = [r for r in mini_widgets.all_records(ctx) if r["id"] == connection]
    if not records:
        return ctx.fail(117)
    body = {"layoutConf": layouts}
    if name is not None:
        body["client_name"] = name
    sid = records[0].get("_sid")
    sent = await push_channel.send_to_session(sid, {"clientAppEdit": body}) if sid else 0
    rt["pushed"].append(sent)
    return ctx.ok()


RESTRICT_KEY = "restrict_connection_runtime"


def _restrict(state) -> dict:
    rt = state.get(RESTRICT_KEY)
    if rt is None:
        rt = {"settings": {}, "sets": [], "fail": False}
        state[RESTRICT_KEY] = rt
    return rt


def _restrict_record(rt, server) -> dict:
    return rt["settings"].setdefault(str(server), {"restrictGlancer": False, "restrictPocketlens": False})


@vsim.api("BORV.Vantory.Info", "LoadRestrictConnection")
async def load_restrict_connection(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    rt = _restrict(ctx.state)
    if rt["fail"]:
        return ctx.fail(117)
    return ctx.ok(dict(_restrict_record(rt, 0)))


@vsim.api("BORV.Vantory.Info", "SetRestrictConnection")
async def set_restrict_connection(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    rt = _restrict(ctx.state)
    glancer = ctx.param("restrictGlancer")
    pocketlens = ctx.param("restrictPocketlens")
    rt["sets"].append({"restrictGlancer": glancer, "restrictPocketlens": pocketlens})
    if rt["fail"]:
        return ctx.fail(117)
    if not isinstance(glancer, bool) or not isinstance(pocketlens, bool):
        return ctx.fail(120)
    record = _restrict_record(rt, 0)
    record["restrictGlancer"] = glancer
    record["restrictPocketlens"] = pocketlens
    return ctx.ok()


@vsim.api("BORV.Vantory.Info", "SessionLogout")
async def session_logout(ctx):
    ctx.state.sessions.pop(ctx.sid, None)
    return ctx.ok()


@vsim.api("BORV.Vantory.UserPrivilege", "SetRemindFarlinkTunnel")
async def set_remind_farlink_tunnel(ctx):
    if ctx.version != 2:
        return ctx.fail(104)
    remind = ctx.param("blRemindFarlinkTunnel")
    if not isinstance(remind, bool):
        return ctx.fail(errors.INVALID_PARAMETER)
    ctx.user["remindFarlinkTunnel"] = remind
    return ctx.ok()


_SETTABLE = ("BTRFS_ALERT", "PRODUCT_NAME", "SHOW_DUAL_AUTH_LOGIN_DIALOG")


async def _ctl_session(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    session = request.app["vsim"].state["stores"]["session"]
    for key, value in body.items():
        if key in session or key in _SETTABLE:
            session[key] = value
    return web.json_response({"success": True, "data": {k: session[k] for k in body if k in session}})


async def _ctl_server_info(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    info = request.app["vsim"].state["server_info"]
    for key, value in body.items():
        if value is None:
            info.pop(key, None)
        else:
            info[key] = value
    return web.json_response({"success": True, "data": {k: v for k, v in info.items() if k != "login_infos"}})


async def _ctl_login_info(request):
    infos = request.app["vsim"].state["server_info"].get("login_infos", [])
    return web.json_response({"success": True, "data": infos})


async def _ctl_client_edit(request):
    rt = _client_edit(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"edits": rt["edits"], "pushed": rt["pushed"]}})


async def _ctl_client_edit_push(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict) or "body" not in body:
        return web.json_response({"success": False}, status=400)
    message = {"clientAppEdit": body["body"]}
    sid = body.get("sid")
    sent = await push_channel.send_to_session(sid, message) if sid else await push_channel.broadcast(message)
    return web.json_response({"success": True, "data": {"sockets": sent}})


async def _ctl_restrict(request):
    rt = _restrict(request.app["vsim"].state)
    if request.method == "POST":
        try:
            body = json.loads(await request.read())
        except ValueError:
            body = None
        if not isinstance(body, dict) or not isinstance(body.get("fail"), bool):
            return web.json_response({"success": False}, status=400)
        rt["fail"] = body["fail"]
    return web.json_response({"success": True, "data": {"settings": rt["settings"], "sets": rt["sets"]}})


def routes(app):
    vsim.add_control_route(app, "GET", "restrict_connection", _ctl_restrict)
    vsim.add_control_route(app, "POST", "restrict_connection", _ctl_restrict)
    vsim.add_control_route(app, "GET", "client_edit", _ctl_client_edit)
    vsim.add_control_route(app, "POST", "client_edit/push", _ctl_client_edit_push)
    vsim.add_control_route(app, "POST", "session", _ctl_session)
    vsim.add_control_route(app, "POST", "server_info", _ctl_server_info)
    vsim.add_control_route(app, "GET", "login_info", _ctl_login_info)
