"""File downloads: binary bodies with Content-Length, "Range: bytes=N-" answered 206 with
Content-Range, through the download calls of the web API and a plain URL, with switches for
the ways servers answer badly.

A body is deterministic pseudo-random bytes of a given size and seed, written into a private
temporary folder removed at exit. A test has the simulator make a body under a name and
compares what it downloaded with the file at the returned path; bodies and switches made by a
test are forgotten at reset.

Fixture: data/downloads.json. "default": the "size" and "seed" of the body served for every
name without a body of its own (so that a developer run downloads recordings, snapshots, logs
and range exports); made at its first request. "bodies": none.

Calls (session needed), the body named by one parameter:
    "BORV.Vantory.Recording" "Download" v4   name = "eventId"
    "BORV.Vantory.SnapShot"  "Download" v1   name = "id"
    "BORV.Vantory.Log"       "Download" v3   name = "type"
Plain URL (no session): GET /sim/downloads/<name>

Answers: "Range: bytes=X-" (or "X-Y") 206 with Content-Range and Content-Length; no Range 200
with the whole body; a range past the end 416. A name without a body and no default: 404.
Switches of a body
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
        and answers that reached their stall point, per body made by the test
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
from vsim.handlers import media_files

KEY = "downloads"
MIB = 1 << 20
MAX_SIZE = 1 << 32
_FOLDER = None
_DEFAULTS = {}  # (size, seed) -> the task making the default body's file, kept across resets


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


async def _default_path(size: int, seed: int) -> str:
    task = _DEFAULTS.get((size, seed))
    if task is None:
        folder = os.path.join(_folder(), "default")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, f"{size}-{seed}")

        async def make():
            await asyncio.get_running_loop().run_in_executor(None, _make_body, path, size, seed)
            return path

        task = _DEFAULTS[(size, seed)] = asyncio.ensure_future(make())
    return await asyncio.shield(task)


async def _body(app, name: str):
    """The body made under name, else the fixture's default one (its file made once)."""
    data = _data(app)
    body = data["bodies"].get(name)
    default = data.get("default")
    if body is not None or not isinstance(default, dict):
        return body
    if "path" not in default:
        default.update(path=await _default_path(default["size"], default["seed"]),
                       switches={}, served=0, stalled=0)
    return default


async def serve_body(request, name: str) -> web.StreamResponse:
    body = await _body(request.app, name)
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

    def stalled():
        body["stalled"] += 1

    pace = int(switches.get("pace_ms", 0))
    return await media_files.serve_file(
        request, body["path"], norange=bool(switches.get("norange")), pace_ms=pace,
        chunk=int(switches.get("chunk", 65536 if pace > 0 else MIB)),
        stall_at=int(switches.get("stall_at", -1)), drop_at=int(switches.get("drop_at", -1)),
        on_stall=stalled)


@vsim.api("BORV.Vantory.Recording", "Download")
async def recording_download(ctx):
    return await serve_body(ctx.request, str(ctx.param("eventId", "")))


@vsim.api("BORV.Vantory.SnapShot", "Download")
async def snapshot_download(ctx):
    return await serve_body(ctx.request, str(ctx.param("id", "")))


@vsim.api("BORV.Vantory.Log", "Download")
async def log_download(ctx):
    return await serve_body(ctx.request, str(ctx.param("type", "")))


async def url_download(request):
    return await serve_body(request, request.match_info["name"])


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
