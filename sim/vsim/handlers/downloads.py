"""File downloads: binary bodies with Content-Length, "Range: bytes=N-" answered 206 with
Content-Range, through the download calls of the web API and a plain URL, with switches for
the ways servers answer badly.

Fixtures: none of their own. A test has the simulator make a body (deterministic pseudo-random
bytes of a given size and seed, written into a private temporary folder removed at exit) under
a name; the test compares what it downloaded with the file at the returned path. Bodies and
switches are forgotten at reset.

Calls (session needed), the body named by one parameter:
    "BORV.Vantory.Recording" "Download" v4   name = "eventId"
    "BORV.Vantory.SnapShot"  "Download" v1   name = "id"
    "BORV.Vantory.Log"       "Download" v3   name = "type"
Plain URL (no session): GET /sim/downloads/<name>

Answers: "Range: bytes=X-" (or "X-Y") 206 with Content-Range and Content-Length; no Range 200
with the whole body; a range past the end 416. An unknown name: 404. Switches of a body
(all optional, combinable):
    pace_ms: N        wait N ms between chunks of "chunk" bytes (default 65536 when paced)
    chunk: N          chunk size in bytes (default 1 MiB)
    status: N         answer N with a short page instead of the body
    request_error: true   answer 200 with a JSON error body and the header "x-request-error"
    norange: true     Range ignored: 200 and the whole body
    drop_at: N        the connection is dropped after byte N of the body (0-based, exclusive)
    stall_at: N       the body stops after byte N and the answer hangs until the client goes
                      away or reset
A request starting at or after drop_at / stall_at is served whole.

Test control (test mode only):
    POST /__sim/downloads {"name": n, "size": bytes, "seed": s, "switches": {...}}
        makes the body n (size and seed given) and/or replaces its switches; answers
        {"path": p, "size": bytes}
    GET  /__sim/downloads  {"bodies": {name: {"size", "served", "stalled"}}}: answers started
        and answers that reached their stall point, per body
"""

import asyncio
import atexit
import json
import os
import random
import re
import shutil
import tempfile

from aiohttp import web

import vsim

KEY = "downloads"
MIB = 1 << 20
MAX_SIZE = 1 << 32
RANGE = re.compile(r"bytes=(\d{1,18})-(\d{0,18})$")
_FOLDER = None


def _folder() -> str:
    global _FOLDER
    if _FOLDER is None:
        _FOLDER = tempfile.mkdtemp(prefix="vsim-downloads-")
        atexit.register(shutil.rmtree, _FOLDER, True)
    return _FOLDER


def _data(app) -> dict:
    state = app["vsim"].state
    data = state.get(KEY)
    if data is None:
        data = {"bodies": {}}
        state[KEY] = data
    return data


def _make_body(path: str, size: int, seed: int) -> None:
    """Pseudo-random bytes: one random MiB, each following MiB rotated by another amount, so
    that a body offset by whole MiB differs too."""
    block = random.Random(seed).randbytes(MIB)
    with open(path, "wb") as f:
        at = 0
        index = 0
        while at < size:
            turn = (index * 7919 + seed) % MIB
            piece = block[turn:] + block[:turn]
            n = min(MIB, size - at)
            f.write(piece[:n])
            at += n
            index += 1


def _page(status: int, text: str) -> web.Response:
    return web.Response(status=status, content_type="text/html",
                        text=f"<html><body><h1>{status}</h1><p>{text}</p></body></html>")


async def serve_body(request, sim, name: str) -> web.StreamResponse:
    body = _data(request.app)["bodies"].get(name)
    if body is None or not os.path.isfile(body["path"]):
        return _page(404, "no such download")
    switches = body["switches"]
    body["served"] += 1
    if "status" in switches:
        return _page(int(switches["status"]), "refused by the test")
    if switches.get("request_error"):
        return web.Response(status=200, content_type="application/json",
                            headers={"x-request-error": "1"},
                            text=json.dumps({"success": False, "error": {"code": 117}}))
    path = body["path"]
    size = os.path.getsize(path)
    match = None if switches.get("norange") else RANGE.match(request.headers.get("Range", "").strip())
    start, end = 0, size
    if match:
        start = int(match.group(1))
        if match.group(2):
            end = min(int(match.group(2)) + 1, size)
        if start >= size or start >= end:
            return web.Response(status=416, headers={"Content-Range": f"bytes */{size}"})

    response = web.StreamResponse(status=206 if match else 200)
    response.content_type = "application/octet-stream"
    if match:
        response.headers["Content-Range"] = f"bytes {start}-{end - 1}/{size}"
    response.content_length = end - start
    pace = int(switches.get("pace_ms", 0))
    chunk = int(switches.get("chunk", 65536 if pace > 0 else MIB))
    drop = int(switches.get("drop_at", -1))
    stall = int(switches.get("stall_at", -1))
    stop = end
    if start < drop < end:
        stop = drop
    if start < stall < stop:
        stop = stall
    await response.prepare(request)
    try:
        with open(path, "rb") as f:
            f.seek(start)
            at = start
            while at < stop:
                piece = f.read(min(chunk, stop - at))
                if not piece:
                    break
                await response.write(piece)
                at += len(piece)
                if pace > 0 and at < stop:
                    await asyncio.sleep(pace / 1000.0)
        if stop == stall and stop < end:
            body["stalled"] += 1
            await sim.hang(request)
            return response
        if stop == drop and stop < end:
            # The connection ends in the middle of the announced body.
            if request.transport is not None:
                request.transport.abort()
            return response
        await response.write_eof()
    except ConnectionError:
        pass
    return response


@vsim.api("BORV.Vantory.Recording", "Download")
async def recording_download(ctx):
    return await serve_body(ctx.request, ctx.sim, str(ctx.param("eventId", "")))


@vsim.api("BORV.Vantory.SnapShot", "Download")
async def snapshot_download(ctx):
    return await serve_body(ctx.request, ctx.sim, str(ctx.param("id", "")))


@vsim.api("BORV.Vantory.Log", "Download")
async def log_download(ctx):
    return await serve_body(ctx.request, ctx.sim, str(ctx.param("type", "")))


async def url_download(request):
    return await serve_body(request, request.app["vsim"], request.match_info["name"])


async def _ctl_downloads(request):
    data = _data(request.app)
    if request.method == "GET":
        return web.json_response({"success": True, "data": {"bodies": {
            name: {"size": os.path.getsize(b["path"]), "served": b["served"], "stalled": b["stalled"]}
            for name, b in data["bodies"].items() if os.path.isfile(b["path"])}}})
    try:
        body = json.loads(await request.read())
        name = str(body["name"])
    except (ValueError, KeyError, TypeError):
        return web.json_response({"success": False}, status=400)
    if not re.fullmatch(r"[A-Za-z0-9._-]{1,64}", name) or name in (".", ".."):
        return web.json_response({"success": False}, status=400)
    entry = data["bodies"].get(name)
    if "size" in body:
        size = body["size"]
        if not isinstance(size, int) or not 0 <= size <= MAX_SIZE:
            return web.json_response({"success": False}, status=400)
        path = os.path.join(_folder(), name)
        await asyncio.get_running_loop().run_in_executor(None, _make_body, path, size,
                                                         int(body.get("seed", 1)))
        entry = {"path": path, "switches": {}, "served": 0, "stalled": 0}
        data["bodies"][name] = entry
    if entry is None:
        return web.json_response({"success": False}, status=400)
    if "switches" in body:
        if not isinstance(body["switches"], dict):
            return web.json_response({"success": False}, status=400)
        entry["switches"] = dict(body["switches"])
    return web.json_response({"success": True, "data": {
        "path": entry["path"], "size": os.path.getsize(entry["path"])}})


def routes(app):
    app.router.add_get("/sim/downloads/{name}", url_download)
    vsim.add_control_route(app, "POST", "downloads", _ctl_downloads)
    vsim.add_control_route(app, "GET", "downloads", _ctl_downloads)
