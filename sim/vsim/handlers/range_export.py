"""Recording range export: the server cuts a time range of a recording into one file, reports
its progress and then serves the file.

    "BORV.Vantory.Recording" "RangeExport" v6             the export's parameters (kept for the
        test); answers {"dlid": n}, ids counted from 1 per reset
    "BORV.Vantory.Recording" "GetRangeExportProgress" v6  {"dlid": n}; answers {"progress": p}
        with the next of the export's steps (the last one repeats), plus {"fileExt": e} at 100;
        an unknown id is an invalid parameter
    "BORV.Vantory.Recording" "OnRangeExportDone" v6        {"dlid": n, ...}; serves the file
        (handlers/downloads.py: 200, or 206 for "Range: bytes=N-")

The file: the picture of camera "camId" (on the server the call reached, "crvId" through the
redirect) from "fromTime" to "toTime" (UTC seconds), held to the camera's recorded spans that
meet the range (the recording list, the timeline's, data/recording_labels.json's), cut by ffmpeg
from the key picture at or before its start (vsim/mediacut.py), MP4 or, when the recording
settings download AVI files, AVI ("fileExt" "avi"). It is made when the export starts; the
progress stays below 100 until it is. A body a test made under the name for the exports
(POST /__sim/downloads) is served instead, and nothing is made.

Fixtures: none. Defaults: steps [0, 40, 100], fileExt by the download format, body
"rangeexport". Everything is forgotten at reset.

Test control (test mode only):
    POST /__sim/range_export {"steps": [p, ...], "fileExt": e, "body": name,
                              "fail_start": bool, "fail_poll": n}
        replaces the given switches for the exports started afterwards; "fail_poll": n makes
        the n-th poll of an export (counted from 1) fail (0: none)
    GET  /__sim/range_export  {"exports": {dlid: {"params", "polls", "downloads", "span": [from,
        to] of the file made or null}}}
"""

import asyncio
import json

from aiohttp import web

import vsim
from vsim import errors, mediacache, mediacut, wire
from vsim.handlers import camera_media, downloads, recording_labels

KEY = "_range_export"
API = "BORV.Vantory.Recording"


def _data(state) -> dict:
    if KEY not in state:
        state[KEY] = {"next": 1, "exports": {},
                      "switches": {"steps": [0, 40, 100], "fileExt": None, "body": "rangeexport",
                                   "fail_start": False, "fail_poll": 0}}
    return state[KEY]


def _dlid(ctx):
    return wire.int_value(ctx.param("dlid"))


@vsim.api(API, "RangeExport")
async def range_export(ctx):
    if ctx.version != 6:
        return ctx.fail(errors.INVALID_PARAMETER)
    refused = recording_labels.check_range(ctx)
    if refused is not None:
        return refused
    data = _data(ctx.state)
    switches = data["switches"]
    if switches["fail_start"]:
        return ctx.fail(errors.INVALID_PARAMETER)
    dlid = data["next"]
    data["next"] += 1
    fmt = downloads.download_format(ctx.state)
    export = {"params": dict(ctx.params), "polls": 0, "downloads": 0, "steps": list(switches["steps"]),
              "fileExt": switches["fileExt"] or fmt, "body": switches["body"],
              "fail_poll": switches["fail_poll"], "span": None, "file": None}
    if switches["body"] not in downloads._data(ctx.request.app)["bodies"]:
        span = _span(ctx)
        if span is None:
            return ctx.fail(errors.INVALID_PARAMETER)
        export["span"] = span
        export["file"] = asyncio.ensure_future(_make(ctx, span, fmt))
    data["exports"][dlid] = export
    return ctx.ok({"dlid": dlid})


def _span(ctx):
    """(camera, from, to) of the file: the asked range held to the camera's recorded spans that
    meet it (the whole range when the fixture holds none for the camera)."""
    cam, start, stop = ctx.param("camId"), ctx.param("fromTime"), ctx.param("toTime")
    crv = ctx.param("crvId", 0)
    if not all(isinstance(v, int) and not isinstance(v, bool) for v in (cam, start, stop, crv)) or start >= stop:
        return None
    spans = [(r["start"], r["stop"]) for r in camera_media.recordings_of(ctx.state, cam, crv, start, stop)]
    spans += [(r["from"], r["to"]) for r in ctx.state[recording_labels.KEY]["ranges"]
              if r["camId"] == cam and r.get("crvId", 0) == crv and r["from"] < stop and start < r["to"]]
    if spans:
        start, stop = max(start, min(a for a, _ in spans)), min(stop, max(b for _, b in spans))
    return cam, start, stop


async def _make(ctx, span, fmt):
    cam_id, start, stop = span
    cam = camera_media.camera(ctx.state, cam_id, ctx.param("crvId", 0))
    if cam is None:
        raise mediacache.MediaError(f"no camera {cam_id}")
    return await mediacut.cut(cam.recording_recipe(), camera_media.clip_position(ctx.state, start * 1000),
                              (stop - start) * 1000, fmt)


def _made(export) -> bool:
    """Whether the export's file is there (always for a test's body)."""
    task = export["file"]
    return task is None or (task.done() and not task.cancelled() and task.exception() is None)


@vsim.api(API, "GetRangeExportProgress")
async def range_export_progress(ctx):
    export = _data(ctx.state)["exports"].get(_dlid(ctx))
    if ctx.version != 6 or export is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    export["polls"] += 1
    if export["polls"] == export["fail_poll"]:
        return ctx.fail(errors.INVALID_PARAMETER)
    steps = export["steps"] or [100]
    progress = steps[min(export["polls"], len(steps)) - 1]
    if progress == 100 and not _made(export):
        task = export["file"]
        if task.done():
            return ctx.fail(errors.INVALID_PARAMETER)  # ffmpeg failed: the export failed
        progress = max([p for p in steps if p < 100], default=0)
    reply = {"progress": progress}
    if progress == 100:
        reply["fileExt"] = export["fileExt"]
    return ctx.ok(reply)


@vsim.api(API, "OnRangeExportDone")
async def range_export_done(ctx):
    export = _data(ctx.state)["exports"].get(_dlid(ctx))
    if ctx.version != 6 or export is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    export["downloads"] += 1
    if export["file"] is None:
        served = await downloads.serve_body(ctx.request, export["body"])
        return served if served is not None else downloads.refused()
    try:
        path = await export["file"]
    except (mediacache.MediaError, OSError):
        return downloads.refused()
    return await downloads.serve_made(ctx.request, path)


async def _ctl(request):
    data = _data(request.app["vsim"].state)
    if request.method == "GET":
        return web.json_response({"success": True, "data": {"exports": {
            str(dlid): {"params": e["params"], "polls": e["polls"], "downloads": e["downloads"],
                        "span": list(e["span"][1:]) if e["span"] else None}
            for dlid, e in data["exports"].items()}}})
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    switches = data["switches"]
    steps = body.get("steps", switches["steps"])
    if not isinstance(steps, list) or not all(isinstance(p, int) and not isinstance(p, bool) for p in steps):
        return web.json_response({"success": False}, status=400)
    for name, kind in (("fileExt", (str, type(None))), ("body", str), ("fail_start", bool), ("fail_poll", int)):
        if name in body and not isinstance(body[name], kind):
            return web.json_response({"success": False}, status=400)
    switches.update({k: body[k] for k in ("fileExt", "body", "fail_start", "fail_poll") if k in body})
    switches["steps"] = steps
    return web.json_response({"success": True, "data": switches})


def routes(app):
    vsim.add_control_route(app, "POST", "range_export", _ctl)
    vsim.add_control_route(app, "GET", "range_export", _ctl)
