"""Server push: the websocket "/vtry_message_task/" and its long-polling stand-in
"BORV.Vantory.TaskQueue" "LongPolling" v1.

The websocket accepts a client whose "id" cookie names a signed-in session, or equals the
session set for the test (with the "X-BORV-TOKEN" header equal to the set token when one is
set); others get HTTP 403. The binary frames a client sends ("connectCrv=...") are logged.

Test control (test mode only):
    POST /__sim/push/session {"sid": ..., "token": ...}   the session the socket accepts
    POST /__sim/push/silence {"on": bool}   open sockets stay open but answer no ping (a server
                                          that hangs)
    POST /__sim/push/send {"frames": ["text", ...], "close": false}
                                          text frames to every open socket, in order, then
                                          optionally a close (code 1000)
    GET  /__sim/push/state                {"open": n, "opened": total, "refused": n,
                                           "binary": [texts of binary frames],
                                           "pings": pings received, answered or not}
    POST /__sim/push/pop_preview {"camIds": [n, ...]}
                                          the action-rule push "popCamPreview" naming those
                                          host cameras to every open socket; its data repeats
                                          the command: {"popCamPreview": {"popCamPreview":
                                          [{"camId": n}, ...]}}; answers {"sockets": n}
    POST /__sim/push/poll [{"TimeStamp": n, "LongPollingData": [...]}, ...]
                                          the next long-polling replies, in order; without
                                          a queued reply the call echoes its own TimeStamp
                                          with an empty "LongPollingData"
"""

import json

from aiohttp import WSMsgType, web

import vsim

PUSH_KEY = "push_channel"


def _push(sim) -> dict:
    state = sim.state.get(PUSH_KEY)
    if state is None:
        state = {"sid": None, "token": None, "opened": 0, "refused": 0, "binary": [],
                 "poll": [], "pings": 0}
        sim.state[PUSH_KEY] = state
    return state


_SOCKETS = set()
# The session ("id" cookie) each open socket was accepted for.
_SOCKET_SIDS = {}


async def broadcast(message) -> int:
    """Sends a message (JSON-able) to every open push socket; a socket closing meanwhile is
    skipped. Returns how many sockets took it."""
    frame = json.dumps(message)
    sent = 0
    for ws in list(_SOCKETS):
        if ws.closed:
            continue
        try:
            await ws.send_str(frame)
            sent += 1
        except (ConnectionError, RuntimeError):
            continue
    return sent


async def send_to_session(sid, message) -> int:
    """Sends a message (JSON-able) to the open push sockets of one session. Returns how many
    sockets took it."""
    frame = json.dumps(message)
    sent = 0
    for ws, owner in list(_SOCKET_SIDS.items()):
        if owner != sid or ws.closed:
            continue
        try:
            await ws.send_str(frame)
            sent += 1
        except (ConnectionError, RuntimeError):
            continue
    return sent


def _accepted(sim, request) -> bool:
    sid = request.cookies.get("id")
    if sid and sim.state.session_user(sid) is not None:
        return True
    push = _push(sim)
    if not push["sid"] or sid != push["sid"]:
        return False
    return not push["token"] or request.headers.get("X-BORV-TOKEN") == push["token"]


async def _socket(request):
    sim = request.app["vsim"]
    push = _push(sim)
    if not _accepted(sim, request):
        push["refused"] += 1
        return web.Response(status=403, text="session refused")
    # Pings are answered here, so that a silenced server can leave them unanswered.
    ws = web.WebSocketResponse(autoping=False)
    await ws.prepare(request)
    push["opened"] += 1
    _SOCKETS.add(ws)
    _SOCKET_SIDS[ws] = request.cookies.get("id")
    try:
        async for msg in ws:
            if msg.type == WSMsgType.BINARY:
                _push(sim)["binary"].append(msg.data.decode("latin-1"))
            elif msg.type == WSMsgType.PING:
                _push(sim)["pings"] += 1
                if not _push(sim).get("silent"):
                    await ws.pong(msg.data)
            elif msg.type == WSMsgType.ERROR:
                break
    finally:
        _SOCKETS.discard(ws)
        _SOCKET_SIDS.pop(ws, None)
    return ws


@vsim.api("BORV.Vantory.TaskQueue", "LongPolling", session=False)
async def long_polling(ctx):
    stamp = ctx.param("TimeStamp")
    if not isinstance(stamp, int) or isinstance(stamp, bool):
        return ctx.fail(120)
    queued = _push(ctx.sim)["poll"]
    if queued:
        return ctx.ok(queued.pop(0))
    return ctx.ok({"TimeStamp": stamp, "LongPollingData": []})


async def _read_json(request):
    try:
        return json.loads(await request.read())
    except ValueError:
        return None


async def _ctl_session(request):
    body = await _read_json(request)
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    push = _push(request.app["vsim"])
    push["sid"] = body.get("sid")
    push["token"] = body.get("token")
    return web.json_response({"success": True})


async def _ctl_silence(request):
    body = await _read_json(request)
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    _push(request.app["vsim"])["silent"] = bool(body.get("on"))
    return web.json_response({"success": True})


async def _ctl_send(request):
    body = await _read_json(request)
    if not isinstance(body, dict) or not isinstance(body.get("frames", []), list):
        return web.json_response({"success": False}, status=400)
    sockets = list(_SOCKETS)
    for ws in sockets:
        for frame in body.get("frames", []):
            await ws.send_str(frame)
        if body.get("close"):
            await ws.close(code=1000)
    return web.json_response({"success": True, "data": {"sockets": len(sockets)}})


async def _ctl_pop_preview(request):
    body = await _read_json(request)
    ids = body.get("camIds") if isinstance(body, dict) else None
    if not isinstance(ids, list):
        return web.json_response({"success": False}, status=400)
    sent = await broadcast({"popCamPreview": {"popCamPreview": [{"camId": i} for i in ids]}})
    return web.json_response({"success": True, "data": {"sockets": sent}})


async def _ctl_state(request):
    push = _push(request.app["vsim"])
    return web.json_response({"success": True, "data": {
        "open": len(_SOCKETS), "opened": push["opened"], "refused": push["refused"],
        "binary": push["binary"], "pings": push["pings"]}})


async def _ctl_poll(request):
    body = await _read_json(request)
    if not isinstance(body, list):
        return web.json_response({"success": False}, status=400)
    _push(request.app["vsim"])["poll"].extend(body)
    return web.json_response({"success": True})


def routes(app):
    app.router.add_get("/vtry_message_task/", _socket)
    vsim.add_control_route(app, "POST", "push/session", _ctl_session)
    vsim.add_control_route(app, "POST", "push/send", _ctl_send)
    vsim.add_control_route(app, "POST", "push/silence", _ctl_silence)
    vsim.add_control_route(app, "GET", "push/state", _ctl_state)
    vsim.add_control_route(app, "POST", "push/poll", _ctl_poll)
    vsim.add_control_route(app, "POST", "push/pop_preview", _ctl_pop_preview)
