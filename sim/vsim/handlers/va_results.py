"""The analytics result websocket: "/vtry_webstream_task/?method=IVAResult&crvId=R&camIdList=C"
(the stream service's path; webstream.py hands such requests here). The cookie "id" must name a
signed-in session, else HTTP 403.

Fixture: the analytics tasks of data/seed_analytics.json with a "results" record (state
"va_results" "tasks"), tasks of the host's cameras: wall-mount people
counting (zone, label positions, flow edge, people mode, counter position, display bits, names,
group switch on), ceiling-mount people counting (group switch off, entering only) and object
detection; beside them the host's running tasks of the source store (the "iva" family, the tasks
the live view's task cells show: enabled, not deleted, inside their schedule); on camera 3 (the fisheye Loading Dock) region tasks ("det_region" of three zones,
"region_type", "det_region_cnt"): exclusive zones of which two count, deep motion detection
(analyze type 1) with central and border zones, one whose second zone has only two points, and
an intrusion fence ("fence_line" of four points, "fence_dir_flag" one way, display bit 16). The
tasks of the socket's camera send result frames; those of the region and fence tasks hold the
moving box, the detected object that triggers a fence.

Frames: one binary frame per shown video frame, a JSON object {"taskId", "frameId",
"analyzeTimeUs", "result": [...]} per task of the camera. The frame id is the presentation time
of the live stream the simulator serves for that camera (the "msec" of its last sent frame;
the wall clock when none plays) modulo 268435455, moved by the script below. People counting
(types 3, 6) sends one item of type 1: "peopleIn" = the position in ms // count_every_ms,
"peopleOut" = position // (2 * count_every_ms), group counts twice those, change flags set in
the frame whose count changed, "peopleUIReachStayMax" while in - out >= 3. Object detection
sends one item of type 0: a red box (colorId 1) 0.2 x 0.3 of the frame that moves from x = 0 to
0.8 every 4 s. Frames are sent every 40 ms when no stream of the camera plays.

The parameter adjuster's stream: "/vtry_webstream_task/?method=IVAResult&type=simulator&crvId=R&
taskIdList=T" carries the results of the simulation running on server R's adjuster slot for task T
(va_simulator.py), which the socket's session must hold with a simulation added ("Add"), else
HTTP 404. Its frames come every 40 ms from the socket's opening; the frame id follows the played
recording: the simulation's "startTime" in ms plus the time since the opening, modulo 268435455
(a "startTime" just before a multiple of it crosses the wrap), and the frames end with the
recording: none lies past its length (the socket stays open, sending nothing more), so a
simulation started less than the client's lead before the end never reaches it, as on a server.
The items are those of the task's
analyze type (the simulation's settings over the stored task). While the socket is open it keeps
the slot's lease alive, as the server's engine does.

Test control (test mode only):
    POST /__sim/va_results/script {...}   changes the frames of open and later sockets; answers
                                          {"sent"}: the frames sent before the change, every
                                          later frame follows it:
            "ahead_ms": n      frame ids n ms ahead of the video (negative: late frames)
            "back_ms": n       once: the next frame id goes back by n ms
            "other_task": id   also send each frame under this task id
            "unknown_type": t  append an item of type t to every frame (0 to stop)
            "count_every_ms": n  one more person every n ms (default 1000)
            "silent": true     send nothing
            "simulator_empty": true   the adjuster's frames carry no result items
            "simulator_speed": n      the adjuster's engine analyses n times faster than real
                                      time (1 to 1000, default 1): its frames run ahead of the
                                      video as a fast engine's do
    POST /__sim/va_results/drop {}        closes every open result and alert socket (code 1001,
                                          going away), as a restarting stream service does
    POST /__sim/va_results/refuse {"ms": n}  for n ms answers every new result and alert
                                          socket with HTTP 503 (counted in "refused" of both
                                          state answers); 0 ends the refusal
    GET  /__sim/va_results/tasks          {"tasks": the fixture tasks}
    GET  /__sim/va_results/state          {"open", "opened", "refused", "sent", "last_frame_id"}
"""

import asyncio
import json
import time

from aiohttp import web

import vsim

KEY = "va_results_runtime"
CYCLE = 0x0FFFFFFF
_SOCKETS = set()


def _state_data(state) -> dict:
    data = state.get(KEY)
    if data is None:
        tasks = state.get("va_results", {}).get("tasks", [])
        data = {"tasks": tasks, "script": {}, "opened": 0, "refused": 0, "sent": 0,
                "last_frame_id": None, "reset_at": {}}
        state[KEY] = data
    return data


def _data(sim) -> dict:
    return _state_data(sim.state)


def _now_ms() -> int:
    return int(time.time() * 1000)


def reset_counts(state, task_id: int) -> None:
    """A people-counting task's counters start from 0 again (the task list's counter reset)."""
    _state_data(state)["reset_at"][task_id] = _now_ms()


def refusing(sim) -> bool:
    """Whether the stream service refuses new analytics sockets now (the refuse control)."""
    return _now_ms() < _data(sim).get("refuse_until", 0)


def _served_msec(cam: str):
    """The msec of the last frame the live stream of the camera sent, or None."""
    from vsim.handlers import webstream
    for stream in list(webstream._STREAMS):
        if stream.recorded or getattr(stream, "cam", None) != cam or stream.index == 0:
            continue
        frames = stream.clip.frames
        frame = frames[min(stream.index, len(frames)) - 1]
        return stream.live_base + frame.pos + stream.loop_offset
    return None


def _items(task: dict, position: int, previous, script: dict) -> list:
    every = max(1, int(script.get("count_every_ms", 1000)))
    items = []
    if task.get("analyze_type") in (3, 6):
        people_in = position // every
        people_out = position // (2 * every)
        prev_in = previous // every if previous is not None else people_in
        prev_out = previous // (2 * every) if previous is not None else people_out
        items.append({"type": 1, "peopleIn": people_in, "peopleOut": people_out,
                      "peopleGroupIn": 2 * people_in, "peopleGroupOut": 2 * people_out,
                      "peopleInChange": people_in != prev_in, "peopleOutChange": people_out != prev_out,
                      "peopleGroupInChange": people_in != prev_in,
                      "peopleGroupOutChange": people_out != prev_out,
                      "peopleUIReachStayMax": people_in - people_out >= 3,
                      "peopleUIGroupReachStayMax": False,
                      "peopleInEnterRegion": False, "peopleInExitRegion": False})
    else:
        x = (position % 4000) / 4000.0 * 0.8
        items.append({"type": 0, "x": round(x, 4), "y": 0.35, "width": 0.2, "height": 0.3, "colorId": 1})
    unknown = script.get("unknown_type", 0)
    if unknown:
        items.append({"type": unknown, "x": 0.5})
    return items


def _camera_tasks(sim, data: dict, server: int, cam: str) -> list:
    """The tasks whose results a camera's socket carries: the fixture's, then the host's running
    tasks of the source store that the fixture does not hold."""
    tasks = [t for t in data["tasks"] if str(t.get("camera_id")) == cam
             and int(t.get("owner_crv_id", 0)) == server]
    if server != 0:
        return tasks
    from vsim.handlers import sources
    known = {t.get("id") for t in tasks}
    # pylint: disable=protected-access
    for task in sources._data(sim.state)["iva"]["task"]:
        if (str(task.get("camera_id")) == cam and task.get("id") not in known and task.get("enable")
                and not task.get("deleted", True) and task.get("scheduleOn", False)):
            tasks.append(task)
    return tasks


async def _run(sim, ws, server: int, cams: list) -> None:
    data = _data(sim)
    opened_ms = _now_ms()
    previous = {}
    last_msec = {}
    while not ws.closed:
        await asyncio.sleep(0.01)
        script = data["script"]
        for cam in cams:
            msec = _served_msec(cam)
            if msec is None:
                now = _now_ms()
                if now - last_msec.get(cam, 0) < 40:
                    continue
                msec = now
            if msec == last_msec.get(cam) or script.get("silent"):
                continue
            last_msec[cam] = msec
            frame_id = (msec + int(script.get("ahead_ms", 0))) % CYCLE
            back = script.pop("back_ms", 0)
            if back:
                frame_id = (frame_id - int(back)) % CYCLE
            tasks = _camera_tasks(sim, data, server, cam)
            for task in tasks:
                position = msec - max(opened_ms, data["reset_at"].get(task["id"], 0))
                key = (cam, task["id"])
                items = _items(task, position, previous.get(key), script)
                previous[key] = position
                ids = [task["id"]] + ([script["other_task"]] if script.get("other_task") else [])
                for task_id in ids:
                    message = {"taskId": task_id, "frameId": frame_id, "analyzeTimeUs": 1200,
                               "result": items}
                    # Counted before the send, which may yield: a script change that comes
                    # meanwhile counts this frame among those made before it.
                    data["sent"] += 1
                    data["last_frame_id"] = frame_id
                    await ws.send_bytes(json.dumps(message).encode("utf-8"))


async def _run_simulation(sim, ws, server: int, holder: str, task_id: int) -> None:
    from vsim.handlers import va_simulator
    data = _data(sim)
    opened = time.monotonic()
    previous = None
    sent_at = None
    while not ws.closed:
        await asyncio.sleep(0.01)
        slot = va_simulator.simulation(sim.state, server, holder, task_id)
        if slot is None:
            continue
        script = data["script"]
        speed = script.get("simulator_speed", 1)
        speed = speed if isinstance(speed, int) and 1 <= speed <= 1000 else 1
        elapsed = int((time.monotonic() - opened) * 1000 * speed)
        if sent_at is not None and elapsed - sent_at < 40:
            continue
        slot["alive"] = time.monotonic()
        if script.get("silent"):
            sent_at = elapsed - elapsed % 40
            continue
        settings = slot["settings"] or {}
        task = dict(va_simulator.task_record(sim.state, server, task_id) or {})
        task.update(settings)
        positions = simulation_positions(sent_at, elapsed, int(settings.get("startTime", 0)),
                                         slot.get("length_s"))
        if not positions:
            continue
        for position in positions:
            frame_id = (int(settings.get("startTime", 0)) * 1000 + position) % CYCLE
            items = [] if script.get("simulator_empty") else _items(task, position, previous, script)
            previous = position
            message = {"taskId": task_id, "frameId": frame_id, "analyzeTimeUs": 1200, "result": items}
            data["sent"] += 1
            data["last_frame_id"] = frame_id
            await ws.send_bytes(json.dumps(message).encode("utf-8"))
        sent_at = positions[-1]


def simulation_positions(sent_at, elapsed, start_s, length_s):
    """The positions (ms since the simulation's start) of the adjuster's next frames: one per 40 ms
    of the recording analysed since the last frame sent (sent_at, None before the first), at most
    a burst of 250 (a fast engine's backlog, not an unbounded one), none past the recording's end
    when its length (s) is known."""
    first = 0 if sent_at is None else sent_at + 40
    last = elapsed - elapsed % 40
    if isinstance(length_s, int):
        end = (length_s - start_s) * 1000
        last = min(last, end - end % 40)
    return list(range(max(first, last - 40 * 249), last + 1, 40))


async def socket(request):
    sim = request.app["vsim"]
    data = _data(sim)
    if sim.state.session_user(request.cookies.get("id")) is None:
        data["refused"] += 1
        return web.Response(status=403, text="session refused")
    if refusing(sim):
        data["refused"] += 1
        return web.Response(status=503, text="stream service busy")
    query = request.query
    try:
        server = int(query.get("crvId", "0"))
    except ValueError:
        server = 0
    cams = [c for c in query.get("camIdList", "").split(",") if c]
    simulated = None
    if query.get("type") == "simulator":
        from vsim.handlers import va_simulator
        ids = [t for t in query.get("taskIdList", "").split(",") if t]
        holder = request.cookies.get("id")
        if len(ids) != 1 or not ids[0].isdigit() or va_simulator.simulation(sim.state, server, holder,
                                                                             int(ids[0])) is None:
            data["refused"] += 1
            return web.Response(status=404, text="no simulation")
        simulated = (holder, int(ids[0]))
    ws = web.WebSocketResponse(max_msg_size=0)
    await ws.prepare(request)
    data["opened"] += 1
    _SOCKETS.add(ws)
    if simulated:
        sender = asyncio.ensure_future(_run_simulation(sim, ws, server, *simulated))
    else:
        sender = asyncio.ensure_future(_run(sim, ws, server, cams))
    try:
        async for _ in ws:
            pass  # "keepAlive" texts
    finally:
        _SOCKETS.discard(ws)
        sender.cancel()
        try:
            await sender
        except (asyncio.CancelledError, ConnectionError):
            pass
    return ws


async def _ctl_script(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False, "error": "object expected"}, status=400)
    data = _data(request.app["vsim"])
    data["script"].update(body)
    return web.json_response({"success": True, "data": {"sent": data["sent"]}})


async def _ctl_drop(request):
    from vsim.handlers import va_alert_stream
    sockets = list(_SOCKETS) + va_alert_stream.open_sockets()
    for ws in sockets:
        await ws.close(code=1001, message=b"going away")
    return web.json_response({"success": True, "data": {"dropped": len(sockets)}})


async def _ctl_refuse(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict) or not isinstance(body.get("ms"), int) or body["ms"] < 0:
        return web.json_response({"success": False, "error": "ms expected"}, status=400)
    _data(request.app["vsim"])["refuse_until"] = _now_ms() + body["ms"]
    return web.json_response({"success": True})


async def _ctl_tasks(request):
    return web.json_response({"success": True, "data": {"tasks": _data(request.app["vsim"])["tasks"]}})


async def _ctl_state(request):
    data = _data(request.app["vsim"])
    return web.json_response({"success": True, "data": {
        "open": len(_SOCKETS), "opened": data["opened"], "refused": data["refused"],
        "sent": data["sent"], "last_frame_id": data["last_frame_id"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "va_results/script", _ctl_script)
    vsim.add_control_route(app, "POST", "va_results/drop", _ctl_drop)
    vsim.add_control_route(app, "POST", "va_results/refuse", _ctl_refuse)
    vsim.add_control_route(app, "GET", "va_results/tasks", _ctl_tasks)
    vsim.add_control_route(app, "GET", "va_results/state", _ctl_state)
