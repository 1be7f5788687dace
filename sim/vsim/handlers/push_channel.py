"""Server push: the websocket "/vtry_message_task/" and its long-polling stand-in
"BORV.Vantory.TaskQueue" "LongPolling" v1.

The websocket accepts a client whose "id" cookie names a signed-in session, or equals the
session set for the test (with the "X-BORV-TOKEN" header equal to the set token when one is
set); others get HTTP 403. The binary frames a client sends ("connectCrv=...") are logged.
Every socket writes what is pushed to it from an outbox of its own (OUTBOX_BYTES): a push never
waits for a client, and a client that lets too much wait is cut off. A session that ends
(user_privilege.py) has its sockets closed (code 1000) once they have taken what is queued.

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

import asyncio
import collections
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


# What a socket may have waiting, in bytes: a client that lets more pile up (it stopped reading
# its socket) is cut off, so that one slow client never holds the pushes of the others, nor the
# call that pushed. Twice the client's bound on one message; a frame offered to an empty outbox
# is taken whatever its size (a hostile server's oversized push).
OUTBOX_BYTES = 16 * 1024 * 1024


class _Outbox:
    """The frames waiting for one push socket, written in order by a task of its own."""

    def __init__(self, ws, transport):
        self.ws = ws
        self.transport = transport
        self.frames = collections.deque()
        self.size = 0
        self.ready = asyncio.Event()
        self.done = False
        self.closing = False
        self.task = asyncio.get_running_loop().create_task(self._write())

    def offer(self, frame) -> bool:
        """Queues a frame (text, bytes or CLOSE); False when the socket is gone or is cut off
        now for the bytes it has not taken."""
        if self.ws.closed or self.transport is None or self.transport.is_closing():
            return False
        size = len(frame) if frame is not CLOSE else 0
        if self.frames and self.size + size > OUTBOX_BYTES:
            self.cut_off()
            return False
        self.frames.append(frame)
        self.size += size
        self.ready.set()
        return True

    def finish(self):
        """The socket is gone: the task ends once it has nothing left to write."""
        self.done = True
        self.ready.set()

    def cut_off(self):
        self.frames.clear()
        self.size = 0
        self.transport.abort()

    async def _write(self):
        try:
            while True:
                await self.ready.wait()
                if self.done and not self.frames:
                    return
                while self.frames:
                    frame = self.frames.popleft()
                    if frame is CLOSE:
                        self.closing = True
                        await self.ws.close(code=1000)
                        return
                    self.size -= len(frame)
                    if isinstance(frame, bytes):
                        await self.ws.send_bytes(frame)
                    else:
                        await self.ws.send_str(frame)
                self.ready.clear()
        except (ConnectionError, RuntimeError):
            return


# Queued in place of a frame: the socket closes (code 1000) once the frames before it are sent.
CLOSE = object()
# The open sockets, each with its outbox.
_SOCKETS = {}
# The session ("id" cookie) each open socket was accepted for.
_SOCKET_SIDS = {}


async def _handed_over():
    # An idle socket's task writes its frame on the loop's next turn: the frames of a call are
    # on their way before its reply, as a server's are.
    await asyncio.sleep(0)


def offer(ws, frame) -> bool:
    """Queues a frame (text or bytes) for one open push socket without waiting for it."""
    outbox = _SOCKETS.get(ws)
    return outbox is not None and outbox.offer(frame)


def close_session(sid) -> None:
    """Closes the push sockets of a session that ended, once they have taken what is queued."""
    for ws, owner in list(_SOCKET_SIDS.items()):
        if owner == sid:
            offer(ws, CLOSE)


def open_sockets() -> list:
    return list(_SOCKETS)


async def broadcast(message) -> int:
    """Sends a message (JSON-able) to every open push socket; a socket closing meanwhile is
    skipped. Returns how many sockets took it."""
    frame = json.dumps(message)
    sent = sum(1 for outbox in list(_SOCKETS.values()) if outbox.offer(frame))
    await _handed_over()
    return sent


async def send_to_session(sid, message) -> int:
    """Sends a message (JSON-able) to the open push sockets of one session. Returns how many
    sockets took it."""
    frame = json.dumps(message)
    sent = sum(1 for ws, owner in list(_SOCKET_SIDS.items())
               if owner == sid and offer(ws, frame))
    await _handed_over()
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
    _SOCKETS[ws] = _Outbox(ws, request.transport)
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
        outbox = _SOCKETS.pop(ws, None)
        _SOCKET_SIDS.pop(ws, None)
        if outbox is not None:
            outbox.finish()
            if outbox.closing:
                # The close ends the reading above before its frame is sent: the connection
                # stays until it is.
                await outbox.task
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
            offer(ws, frame)
        if body.get("close"):
            offer(ws, CLOSE)
    await _handed_over()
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
