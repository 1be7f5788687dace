"""Server side of the recording app's advanced tab: "BORV.Vantory.Recording" "LoadAdvanced" and
"ApplyAdvanced" v4 (forced rotation, download format, the re-index task's state) and
"BORV.Vantory.Recording.Reindex" "Start" and "Stop" v1.

Fixture: data/recording_advanced.json. "settings": "enableForceRotate", "forceRotateSize" (GB),
"downloadFormat"; "reindex": "lastReindexedRecCnt", "lastRunTm", "lastTaskComplete" and the
fraction "step" a running re-index advances at every LoadAdvanced; "recordings": the count a
finished re-index reports.

LoadAdvanced answers the settings and "reindexTaskInfo" with the last run's members and
"progress": the fraction done while a re-index runs (each call advances it by "step"; reaching 1
finishes the run: last run now, complete, the count), 1 when idle. ApplyAdvanced takes
"enableForceRotate" (boolean), "forceRotateSize" (decimal 1 to 65535) and "downloadFormat"
(".mp4" or ".avi"); anything else is error 120 and changes nothing. Start begins a run (error
400 while one runs); Stop ends it incomplete.

Test control (test mode only):
    POST /__sim/recadvanced {"failApply": bool, "omitProgress": bool, "failLoad": bool}
    GET  /__sim/recadvanced   {"settings", "reindex", "running", "progress", "applies", "loads",
                               "starts", "stops"}
"""

import json
import time

from aiohttp import web

import vsim
from vsim import wire

KEY = "recording_advanced"
RT_KEY = "recording_advanced_runtime"
INVALID = 120


def runtime(state) -> dict:
    rt = state.get(RT_KEY)
    if rt is None:
        rt = {"running": False, "progress": 0.0, "applies": [], "loads": 0, "starts": 0, "stops": 0,
              "failApply": False, "omitProgress": False, "failLoad": False}
        state[RT_KEY] = rt
    return rt


@vsim.api("BORV.Vantory.Recording", "LoadAdvanced")
async def load_advanced(ctx):
    rt = runtime(ctx.state)
    rt["loads"] += 1
    if ctx.version != 4:
        return ctx.fail(INVALID)
    if rt["failLoad"]:
        return ctx.fail(117)
    data = ctx.state[KEY]
    info = dict(data["reindex"])
    step = info.pop("step")
    if rt["running"]:
        rt["progress"] = min(1.0, rt["progress"] + step)
        if rt["progress"] >= 1.0:
            rt["running"] = False
            data["reindex"].update(lastRunTm=int(time.time()), lastTaskComplete=True,
                                   lastReindexedRecCnt=data["recordings"])
            info = dict(data["reindex"])
            info.pop("step")
        info["progress"] = rt["progress"]
    else:
        info["progress"] = 1
    if rt["omitProgress"]:
        info.pop("progress")
    reply = dict(data["settings"])
    reply["reindexTaskInfo"] = info
    return ctx.ok(reply)


@vsim.api("BORV.Vantory.Recording", "ApplyAdvanced")
async def apply_advanced(ctx):
    rt = runtime(ctx.state)
    params = {k: ctx.param(k) for k in ("enableForceRotate", "forceRotateSize", "downloadFormat")}
    rt["applies"].append(params)
    size = wire.int_value(params["forceRotateSize"])
    if ctx.version != 4 or not isinstance(params["enableForceRotate"], bool) or size is None \
            or not 1 <= size <= 65535 or params["downloadFormat"] not in (".mp4", ".avi"):
        return ctx.fail(INVALID)
    if rt["failApply"]:
        return ctx.fail(117)
    ctx.state[KEY]["settings"].update(enableForceRotate=params["enableForceRotate"], forceRotateSize=size,
                                      downloadFormat=params["downloadFormat"])
    return ctx.ok()


@vsim.api("BORV.Vantory.Recording.Reindex", "Start")
async def reindex_start(ctx):
    rt = runtime(ctx.state)
    rt["starts"] += 1
    if ctx.version != 1:
        return ctx.fail(INVALID)
    if rt["running"]:
        return ctx.fail(400)
    rt["running"], rt["progress"] = True, 0.0
    return ctx.ok()


@vsim.api("BORV.Vantory.Recording.Reindex", "Stop")
async def reindex_stop(ctx):
    rt = runtime(ctx.state)
    rt["stops"] += 1
    if ctx.version != 1:
        return ctx.fail(INVALID)
    if rt["running"]:
        rt["running"] = False
        ctx.state[KEY]["reindex"].update(lastRunTm=int(time.time()), lastTaskComplete=False)
    return ctx.ok()


async def _ctl_set(request):
    try:
        body = json.loads(await request.text())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    rt = runtime(request.app["vsim"].state)
    for flag in ("failApply", "omitProgress", "failLoad"):
        if flag in body:
            rt[flag] = bool(body[flag])
    return web.json_response({"success": True})


async def _ctl_state(request):
    state = request.app["vsim"].state
    rt = runtime(state)
    out = {k: rt[k] for k in ("running", "progress", "applies", "loads", "starts", "stops")}
    out["settings"] = state[KEY]["settings"]
    out["reindex"] = state[KEY]["reindex"]
    return web.json_response({"success": True, "data": out})


def routes(app):
    vsim.add_control_route(app, "POST", "recadvanced", _ctl_set)
    vsim.add_control_route(app, "GET", "recadvanced", _ctl_state)
