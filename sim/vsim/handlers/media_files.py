"""Recordings served over HTTP with byte ranges, for the media engine's HTTP access (MP4,
QuickTime and AVI files played from an http URL), with switches for the ways servers answer
badly.

Fixtures: none of its own. A test registers the files it made (by ffmpeg, at test time) under a
name; they are read from disk at each request and forgotten at reset.

Paths (no session needed):
    GET /sim/media/files/<name>   the registered file: "Range: bytes=X-" (or "X-Y") answers 206
        with Content-Range and Content-Length, no Range 200 with the whole file, a range past
        the end 416. Query switches (combinable):
        norange=1    Range ignored: 200 and the whole body
        nolength=1   no Content-Length: the body ends when the connection closes (asked in
                     HTTP/1.0, as the engine does; an HTTP/1.1 request gets it chunked)
        status=N     answer N with a short page instead (401 carries a Basic challenge)
        close=1      as an HTTP/1.0 server: "Connection: close", the connection closed right
                     after the body
        stall=N      the body stops after byte N of the file (0-based, exclusive); the answer
                     then hangs until the client goes away or reset. Requests starting at or
                     after N are served whole.
        repage=N     a request whose range starts after byte 0 gets an HTML error page under
                     status N (200, 500, ...) instead of the bytes

Test control (test mode only):
    POST /__sim/media/files {"name": n, "path": p}  serves the file at path p as <name>
    GET  /__sim/media/files  {"files": [names], "stalled": n}: n answers reached their stall
"""

import asyncio
import json
import os
import re

from aiohttp import web

import vsim

KEY = "media_files"
CHUNK = 1 << 20
RANGE = re.compile(r"bytes=(\d{1,18})-(\d{0,18})$")


def _data(app) -> dict:
    state = app["vsim"].state
    data = state.get(KEY)
    if data is None:
        data = {"files": {}, "stalled": 0}
        state[KEY] = data
    return data


def _page(status: int, text: str) -> web.Response:
    response = web.Response(status=status, content_type="text/html",
                            text=f"<html><body><h1>{status}</h1><p>{text}</p></body></html>")
    if status == 401:
        response.headers["WWW-Authenticate"] = 'Basic realm="vsim-files"'
    return response


async def serve_file(request, path: str, *, norange: bool = False, nolength: bool = False,
                     close: bool = False, repage=None, chunk: int = CHUNK, pace_ms: int = 0,
                     stall_at: int = -1, drop_at: int = -1, on_stall=None) -> web.StreamResponse:
    """Answers a GET of the file at path: "Range: bytes=X-" (or "X-Y") 206 with Content-Range
    and Content-Length, no Range 200 with the whole file, a range past the end 416. The switches
    are those of the module docstring (and of handlers/downloads.py): norange, nolength, close,
    repage (a status), chunk and pace_ms (bytes per write, a pause between writes), stall_at
    (on_stall() is called, then the answer hangs) and drop_at (the connection is cut)."""
    size = os.path.getsize(path)
    match = None if norange else RANGE.match(request.headers.get("Range", "").strip())
    start, end = 0, size
    if match:
        start = int(match.group(1))
        if match.group(2):
            end = min(int(match.group(2)) + 1, size)
        if start >= size or start >= end:
            return web.Response(status=416, headers={"Content-Range": f"bytes */{size}"})
        if start > 0 and repage is not None:
            return _page(repage, "the server could not answer this range")

    response = web.StreamResponse(status=206 if match else 200)
    response.content_type = "application/octet-stream"
    if match:
        response.headers["Content-Range"] = f"bytes {start}-{end - 1}/{size}"
    if not nolength:
        response.content_length = end - start
    if close or nolength:
        response.headers["Connection"] = "close"
        response.force_close()
    stop = drop_at if start < drop_at < end else end
    if start < stall_at < stop:
        stop = stall_at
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
                if pace_ms > 0 and at < stop:
                    await asyncio.sleep(pace_ms / 1000.0)
        if stop == stall_at and stop < end:
            if on_stall is not None:
                on_stall()
            await request.app["vsim"].hang(request)
            return response
        if stop == drop_at and stop < end:
            # The connection ends in the middle of the announced body.
            if request.transport is not None:
                request.transport.abort()
            return response
        await response.write_eof()
    except ConnectionError:
        pass
    return response


async def _serve_registered(request):
    q = request.query
    data = _data(request.app)
    path = data["files"].get(request.match_info["name"])
    if path is None or not os.path.isfile(path):
        return _page(404, "no such file")
    if "status" in q:
        return _page(int(q["status"]), "refused by the test")

    def stalled():
        data["stalled"] += 1

    return await serve_file(request, path, norange=q.get("norange") == "1",
                            nolength=q.get("nolength") == "1", close=q.get("close") == "1",
                            repage=int(q["repage"]) if "repage" in q else None,
                            stall_at=int(q.get("stall", -1)), on_stall=stalled)


async def _ctl_files(request):
    data = _data(request.app)
    if request.method == "GET":
        return web.json_response({"success": True, "data": {
            "files": sorted(data["files"]), "stalled": data["stalled"]}})
    try:
        body = json.loads(await request.read())
        name, path = str(body["name"]), str(body["path"])
    except (ValueError, KeyError):
        return web.json_response({"success": False}, status=400)
    if "/" in name or not os.path.isfile(path):
        return web.json_response({"success": False}, status=400)
    data["files"][name] = path
    return web.json_response({"success": True})


def routes(app):
    app.router.add_get("/sim/media/files/{name}", _serve_registered)
    vsim.add_control_route(app, "POST", "media/files", _ctl_files)
    vsim.add_control_route(app, "GET", "media/files", _ctl_files)
