"""The analytics alert websocket: "/vtry_webstream_task/?method=AlertStream&crvId=R&
ivaTaskIdList=T&mode=240" (the stream service's path; webstream.py hands such requests here),
one socket per analytics task whose alerts a live view waits for. The cookie "id" must name a
signed-in session, else HTTP 403.

Fixture: none; the tasks are those of the source list (task 71 of data/sources.json inside its
schedule, task 73 of data/liveview_outputs.json outside it). The server sends nothing by
itself: a test makes it send. The drop and refuse controls of va_results.py close and refuse
these sockets too.

Frames: one binary frame per message, a JSON object {"liveviewAlert": {"ivaTaskId": n,
"blTriggered": bool}}, to every open socket whose "ivaTaskIdList" names the task (the server
sends them for tasks in and out of schedule alike).

Test control (test mode only):
    POST /__sim/va_alerts/send {"ivaTaskId": n, "blTriggered": b}   sends that alert
    POST /__sim/va_alerts/send {"ivaTaskId": n, "raw": value}       sends value instead (any
                                                                    JSON, for hostile frames)
    GET  /__sim/va_alerts/state   {"open": [{"crvId", "tasks", "mode"}...], "opened", "refused",
                                   "sent"}
"""

import json

from aiohttp import web

import vsim

KEY = "va_alert_stream_rt"
_SOCKETS = {}


def _data(sim) -> dict:
    data = sim.state.get(KEY)
    if data is None:
        data = {"opened": 0, "refused": 0, "sent": 0}
        sim.state[KEY] = data
    return data


def _ids(text: str) -> list:
    ids = []
    for part in text.split(","):
        try:
            ids.append(int(part))
        except ValueError:
            pass
    return ids


async def socket(request):
    sim = request.app["vsim"]
    data = _data(sim)
    if sim.state.session_user(request.cookies.get("id")) is None:
        data["refused"] += 1
        return web.Response(status=403, text="session refused")
    from vsim.handlers import va_results
    if va_results.refusing(sim):
        data["refused"] += 1
        return web.Response(status=503, text="stream service busy")
    query = request.query
    try:
        server = int(query.get("crvId", "0"))
    except ValueError:
        server = 0
    ws = web.WebSocketResponse(max_msg_size=0)
    await ws.prepare(request)
    data["opened"] += 1
    _SOCKETS[ws] = {"crvId": server, "tasks": _ids(query.get("ivaTaskIdList", "")),
                    "mode": query.get("mode", "")}
    try:
        async for _ in ws:
            pass  # "keepAlive" texts
    finally:
        _SOCKETS.pop(ws, None)
    return ws


def open_sockets() -> list:
    """The open alert sockets (for the drop control of va_results.py)."""
    return list(_SOCKETS)


async def _ctl_send(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict) or not isinstance(body.get("ivaTaskId"), int):
        return web.json_response({"success": False, "error": "ivaTaskId expected"}, status=400)
    task = body["ivaTaskId"]
    message = body["raw"] if "raw" in body else \
        {"liveviewAlert": {"ivaTaskId": task, "blTriggered": bool(body.get("blTriggered"))}}
    data = _data(request.app["vsim"])
    sent = 0
    for ws, info in list(_SOCKETS.items()):
        if task in info["tasks"] and not ws.closed:
            await ws.send_bytes(json.dumps(message).encode("utf-8"))
            sent += 1
    data["sent"] += sent
    return web.json_response({"success": True, "data": {"sent": sent}})


async def _ctl_state(request):
    data = _data(request.app["vsim"])
    return web.json_response({"success": True, "data": {
        "open": list(_SOCKETS.values()), "opened": data["opened"], "refused": data["refused"],
        "sent": data["sent"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "va_alerts/send", _ctl_send)
    vsim.add_control_route(app, "GET", "va_alerts/state", _ctl_state)
