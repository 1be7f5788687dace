"""Recording range export: the server cuts a time range of a recording into one file, reports
its progress and then serves the file.

    "BORV.Vantory.Recording" "RangeExport" v6             the export's parameters (kept for the
        test); answers {"dlid": n}, ids counted from 1 per reset
    "BORV.Vantory.Recording" "GetRangeExportProgress" v6  {"dlid": n}; answers {"progress": p}
        with the next of the export's steps (the last one repeats), plus {"fileExt": e} at 100;
        an unknown id is an invalid parameter
    "BORV.Vantory.Recording" "OnRangeExportDone" v6        {"dlid": n, ...}; serves the download
        body named for the exports (handlers/downloads.py: 200, or 206 for "Range: bytes=N-")

Fixtures: none. Defaults: steps [0, 40, 100], fileExt "mp4", body "rangeexport" (the test makes
it through POST /__sim/downloads). Everything is forgotten at reset.

Test control (test mode only):
    POST /__sim/range_export {"steps": [p, ...], "fileExt": e, "body": name,
                              "fail_start": bool, "fail_poll": n}
        replaces the given switches for the exports started afterwards; "fail_poll": n makes
        the n-th poll of an export (counted from 1) fail (0: none)
    GET  /__sim/range_export  {"exports": {dlid: {"params", "polls", "downloads"}}}
"""

import json

from aiohttp import web

import vsim
from vsim import errors, wire
from vsim.handlers import downloads, recording_labels

KEY = "_range_export"
API = "BORV.Vantory.Recording"


def _data(state) -> dict:
    if KEY not in state:
        state[KEY] = {"next": 1, "exports": {},
                      "switches": {"steps": [0, 40, 100], "fileExt": "mp4", "body": "rangeexport",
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
    data["exports"][dlid] = {"params": dict(ctx.params), "polls": 0, "downloads": 0,
                             "steps": list(switches["steps"]), "fileExt": switches["fileExt"],
                             "body": switches["body"], "fail_poll": switches["fail_poll"]}
    return ctx.ok({"dlid": dlid})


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
    return await downloads.serve_body(ctx.request, ctx.sim, export["body"])


async def _ctl(request):
    data = _data(request.app["vsim"].state)
    if request.method == "GET":
        return web.json_response({"success": True, "data": {"exports": {
            str(dlid): {"params": e["params"], "polls": e["polls"], "downloads": e["downloads"]}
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
    for name, kind in (("fileExt", str), ("body", str), ("fail_start", bool), ("fail_poll", int)):
        if name in body and not isinstance(body[name], kind):
            return web.json_response({"success": False}, status=400)
    switches.update({k: body[k] for k in ("fileExt", "body", "fail_start", "fail_poll") if k in body})
    switches["steps"] = steps
    return web.json_response({"success": True, "data": switches})


def routes(app):
    vsim.add_control_route(app, "POST", "range_export", _ctl)
    vsim.add_control_route(app, "GET", "range_export", _ctl)
