"""File downloads: recordings and clips of recordings as MP4 or AVI files that players open,
snapshots as JPEG pictures, logs as HTML pages or zipped sheets, through the download calls of the web API; and
bodies a test makes, with switches for the ways servers answer badly, also at a plain URL.

Calls (session needed):
    "BORV.Vantory.Recording" "Download" v4   "eventId" (with "recEvtType": 1 an alert's
        recording) names the recording (handlers/camera_media.py finds it); the file is its
        camera's clip cut by ffmpeg (vsim/mediacut.py) to the recording, or to the clip asked
        by "offsetTimeMs" and "playTimeMs" (milliseconds from the recording's start) or by
        "StartTime" and "StopTime" (UTC seconds), held inside the recording, from the key
        picture at or before its start, with the camera's sound but for a time-lapse recording
        ("recEvtType" 3); ".avi" when the recording settings'
        "downloadFormat" (data/recording_advanced.json) says so, else MP4
    "BORV.Vantory.SnapShot"  "Download" v1   "id" names a snapshot of the snapshot list
        (handlers/snapshots.py: the picture a client saved, else its camera's picture at its taken
        time) or of data/downloads.json ("snapshots": id, camera, UTC time): a JPEG of that
        camera's picture at that moment
    "BORV.Vantory.Emap.Image" "Download" v1   "id" names a map of the e-map list
        (handlers/emap.py): its image file as the list serves it
    "BORV.Vantory.Log"       "Download" v3   the log lines of data/downloads.json ("log_lines"):
        "type" "xls" a small zip of one sheet, any other an HTML table
    "BORV.Core.Share.Crypto.Key" "export" v1   "name" names an encrypted recording folder and
        "password", which counts only inside the encrypted block, its pass phrase: the folder's
        key file (data/rec_storage.json "crypto"); on the host and, through the redirect with
        "isDownloadFile", on a recording server; the call is counted with the storage calls
        (GET /__sim/rec_storage). A wrong or clear pass phrase is refused with code 3308
A recording or snapshot the server does not know, or a range outside the recording, is
answered as the server refuses a download: 200 with a JSON error (code 117) and the header
"x-request-error". A body a test made under the name ("eventId", "id" or "type" as text) is
served instead.
Plain URL (no session): GET /sim/downloads/<name>, a body a test made (404 for others).

Answers of a file: "Range: bytes=X-" (or "X-Y") 206 with Content-Range and Content-Length; no
Range 200 with the whole file; a range past the end 416 (handlers/media_files.py).
Switches of a body a test made (all optional, combinable):
    pace_ms: N        wait N ms between chunks of "chunk" bytes (default 65536 when paced)
    chunk: N          chunk size in bytes (default 1 MiB)
    status: N         answer N with a short page instead of the body
    request_error: true   answer 200 with a JSON error body and the header "x-request-error"
    norange: true     Range ignored: 200 and the whole body
    drop_at: N        the connection is dropped after byte N of the body (0-based, exclusive)
    stall_at: N       the body stops after byte N and the answer hangs until the client goes
                      away or reset
A request starting at or after drop_at / stall_at is served whole. A body is deterministic
pseudo-random bytes of a given size and seed, written into a private temporary folder removed
at exit; bodies and switches are forgotten at reset.

Test control (test mode only):
    POST /__sim/downloads {"name": n, "size": bytes, "seed": s, "switches": {...}}
        makes the body n (size and seed given) and/or replaces its switches; answers
        {"path": p, "size": bytes}
    GET  /__sim/downloads  {"bodies": {name: {"size", "served", "stalled"}}, "made": [{"name",
        "size"}]}: answers started and answers that reached their stall point, per body made by
        the test; the files made for the download calls
"""

import asyncio
import csv
import html
import io
import json
import os
import random
import re
import zipfile

from aiohttp import web

import vsim
from vsim import mediacut, scratch
from vsim.handlers import camera_media, emap, media_files, rec_storage, snapshots, webapi_path

KEY = "downloads"
MIB = 1 << 20
MAX_SIZE = 1 << 32
REFUSED = 117


def _data(app) -> dict:
    state = app["vsim"].state
    data = state.get(KEY)
    if data is None:
        data = {"bodies": {}}
        state[KEY] = data
    data.setdefault("made", [])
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


def refused(code: int = REFUSED) -> web.Response:
    """The server's refusal of a download: a JSON error under status 200, flagged."""
    return web.Response(status=200, content_type="application/json", headers={"x-request-error": "1"},
                        text=json.dumps({"success": False, "error": {"code": code}}))


async def serve_body(request, name: str):
    """The answer of the body a test made under name, or None when there is none."""
    body = _data(request.app)["bodies"].get(name)
    if body is None:
        return None
    if not os.path.isfile(body["path"]):
        return _page(404, "no such download")
    switches = body["switches"]
    body["served"] += 1
    if "status" in switches:
        return _page(int(switches["status"]), "refused by the test")
    if switches.get("request_error"):
        return refused()

    def stalled():
        body["stalled"] += 1

    pace = int(switches.get("pace_ms", 0))
    return await media_files.serve_file(
        request, body["path"], norange=bool(switches.get("norange")), pace_ms=pace,
        chunk=int(switches.get("chunk", 65536 if pace > 0 else MIB)),
        stall_at=int(switches.get("stall_at", -1)), drop_at=int(switches.get("drop_at", -1)),
        on_stall=stalled)


def _int(value):
    return value if isinstance(value, int) and not isinstance(value, bool) else None


def download_format(state) -> str:
    """"avi" when the recording settings download AVI files, else "mp4"."""
    settings = state["recording_advanced"]["settings"] if "recording_advanced" in state else {}
    return "avi" if settings.get("downloadFormat") == ".avi" else "mp4"


async def serve_made(request, path: str) -> web.StreamResponse:
    _data(request.app)["made"].append({"name": os.path.basename(path), "size": os.path.getsize(path)})
    return await media_files.serve_file(request, path)


async def serve_cut(request, state, cam_id: int, crv: int, start: int, stop: int, fmt: str,
                    recording=None, sound: bool = True):
    """A file of camera cam_id's picture from UTC second start to stop (a recording's record
    names a camera the fixture may not hold)."""
    cam = camera_media.camera_of_recording(state, recording) if recording else camera_media.camera(state, cam_id, crv)
    if cam is None or stop <= start:
        return refused()
    path = await mediacut.cut(cam.recording_recipe(), camera_media.clip_position(state, start * 1000),
                              (stop - start) * 1000, fmt, sound)
    return await serve_made(request, path)


@vsim.api("BORV.Vantory.Recording", "Download")
async def recording_download(ctx):
    made = await serve_body(ctx.request, str(ctx.param("eventId", "")))
    if made is not None:
        return made
    rec = camera_media.recording(ctx.state, ctx.param("eventId"), ctx.param("recEvtType", 0))
    if rec is None:
        return refused()
    start, stop = rec["start"], rec["stop"]
    offset, play = _int(ctx.param("offsetTimeMs")), _int(ctx.param("playTimeMs"))
    first, last = _int(ctx.param("StartTime")), _int(ctx.param("StopTime"))
    if offset is not None and play is not None:
        start, stop = max(start, start + offset // 1000), min(stop, start + (offset + play) // 1000)
    elif first is not None and last is not None:
        start, stop = max(start, first), min(stop, last)
    # A time-lapse recording holds no sound: its record says so ("audio_format" empty).
    return await serve_cut(ctx.request, ctx.state, rec["camera_id"], rec["crvId"], start, stop,
                           download_format(ctx.state), recording=rec, sound=_int(ctx.param("recEvtType")) != 3)


@vsim.api("BORV.Vantory.SnapShot", "Download")
async def snapshot_download(ctx):
    made = await serve_body(ctx.request, str(ctx.param("id", "")))
    if made is not None:
        return made
    listed = await snapshots.picture(ctx.state, ctx.param("id"))
    if listed is not None:
        return web.Response(body=listed, content_type="image/jpeg")
    shot = next((s for s in ctx.state[KEY].get("snapshots", []) if s["id"] == ctx.param("id")), None)
    cam = camera_media.camera(ctx.state, shot["camId"]) if shot else None
    if cam is None:
        return refused()
    jpeg = await mediacut.snapshot(cam.recipe(cam.default_profile),
                                   camera_media.clip_position(ctx.state, shot["time"] * 1000))
    return web.Response(body=jpeg, content_type="image/jpeg")


@vsim.api("BORV.Vantory.Emap.Image", "Download")
async def emap_image_download(ctx):
    made = await serve_body(ctx.request, str(ctx.param("id", "")))
    if made is not None:
        return made
    picture = emap.image_bytes(ctx.state, ctx.param("id"))
    if picture is None:
        return refused()
    return web.Response(body=picture, content_type="image/png")


def _log_html(lines) -> bytes:
    rows = "".join("<tr>" + "".join(f"<td>{html.escape(str(c))}</td>" for c in line) + "</tr>\n"
                   for line in lines)
    return ("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>wdxlog</title></head><body>\n"
            "<table>\n<tr><th>Level</th><th>Time</th><th>User</th><th>Event</th></tr>\n" + rows +
            "</table>\n</body></html>\n").encode("utf-8")


def _log_zip(lines) -> bytes:
    """A small zip holding one spreadsheet-like sheet (the server makes the real workbook)."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        sheet = io.StringIO()
        csv.writer(sheet, lineterminator="\r\n").writerows([["Level", "Time", "User", "Event"]] + list(lines))
        z.writestr(zipfile.ZipInfo("wdxlog.xlsx", (2026, 1, 1, 0, 0, 0)), sheet.getvalue())
    return out.getvalue()


@vsim.api("BORV.Vantory.Log", "Download")
async def log_download(ctx):
    made = await serve_body(ctx.request, str(ctx.param("type", "")))
    if made is not None:
        return made
    lines = ctx.state[KEY].get("log_lines", [])
    kind = ctx.param("type", "html")
    body = _log_zip(lines) if kind == "xls" else _log_html(lines)
    path = os.path.join(scratch.folder("vsim-logs-"), "wdxlog.%s" % ("zip" if kind == "xls" else "html"))
    with open(path, "wb") as f:
        f.write(body)
    return await media_files.serve_file(ctx.request, path)


def _key_export(ctx, crv_id, params):
    text, code = rec_storage.key_file(ctx, crv_id, params)
    if text is None:
        return refused(code)
    return web.Response(body=text.encode("utf-8"), content_type="application/octet-stream")


@vsim.api("BORV.Core.Share.Crypto.Key", "export")
async def key_export(ctx):
    if ctx.version != 1:
        return refused(104)
    return _key_export(ctx, 0, ctx.params)


def _redirected_export(ctx, crv_id, call):
    if (call.get("api"), call.get("method")) != ("BORV.Core.Share.Crypto.Key", "export"):
        return None
    return _key_export(ctx, crv_id, rec_storage.forwarded(ctx, call))


webapi_path.REC_SERVER_CTX_CALLS.append(_redirected_export)


async def url_download(request):
    made = await serve_body(request, request.match_info["name"])
    return made if made is not None else _page(404, "no such download")


async def _ctl_downloads(request):
    data = _data(request.app)
    if request.method == "GET":
        return web.json_response({"success": True, "data": {"bodies": {
            name: {"size": os.path.getsize(b["path"]), "served": b["served"], "stalled": b["stalled"]}
            for name, b in data["bodies"].items() if os.path.isfile(b["path"])}, "made": data["made"]}})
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
        path = os.path.join(scratch.folder("vsim-downloads-"), name)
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
