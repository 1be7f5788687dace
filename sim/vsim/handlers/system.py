"""The server's own information and storage: "BORV.Vantory.System" "Info" v1, in full (no
parameters: model, processor, memory, versions, time settings, uptime, temperature, power
supplies, expansion units and external devices) and in its storage form ({"type": "storage"}:
"vol_info", the volumes and disk groups, and "hdd_info", the drives). The host answers directly;
a recording server of the central-management host answers through "BORV.Vantory.CMS"
"Redirect" with the same records, changed by its entry in "recording_servers".

Fixture data/system.json:
    "info"               the full reply; "up_time" ("hours:minutes:seconds") counts on from the
                         moment the state was made (or the record last changed) unless frozen
    "recording_servers"  per recording server id, members that differ from the host's
    "storage_sets"       named storage replies: "none" (no volume), "one", "five" (the cards:
                         statuses of every colour, an unknown key, a disk group, a volume of size
                         0, a long description, ids out of order) and "many" (the table: every
                         volume status key, both spellings of the older format's keys, a key in
                         the wrong case, odd sizes); drives of every status, odd temperatures
                         and one without a temperature
    "storage"            the set answered (at reset "five")

Test control (test mode only):
    POST /__sim/system {"storage": "<set>"}          the storage set answered from now on
    POST /__sim/system {"storageReply": {...}}       answer this storage reply instead
    POST /__sim/system {"info": {members}}           merged into the full reply (null removes a
                                                     member); the uptime counts on from it
    POST /__sim/system {"freezeUptime": bool}        "up_time" stays as the record says
    POST /__sim/system {"fail": "info"|"storage", "code": n, "count": k}
                        the next k (default 1) calls of that form fail with error n (default 117)
    POST /__sim/system {"delay_ms": n}               every answer waits n ms (0 at reset)
    GET  /__sim/system  {"calls": [{"form": "info"|"storage", "crvId": n}, ...], "storage": set}
"""

import asyncio
import copy
import json
import time

from aiohttp import web

import vsim
from vsim.handlers import webapi_path

KEY = "system"
RT_KEY = "_system_runtime"
API = "BORV.Vantory.System"
FAILED = 117


def runtime(state) -> dict:
    rt = state.get(RT_KEY)
    if rt is None:
        rt = {"info": copy.deepcopy(state[KEY]["info"]), "storage": state[KEY]["storage"], "reply": None,
              "since": time.monotonic(), "frozen": False, "fail": {}, "delay_ms": 0, "calls": []}
        state[RT_KEY] = rt
    return rt


def _uptime(rt, text):
    """The record's uptime, counted on by the seconds since it was set."""
    if rt["frozen"] or not isinstance(text, str):
        return text
    parts = (text.split(":") + ["0", "0", "0"])[:3]
    try:
        seconds = int(parts[0]) * 3600 + int(parts[1]) * 60 + int(parts[2])
    except ValueError:
        return text
    seconds += int(time.monotonic() - rt["since"])
    return "%d:%02d:%02d" % (seconds // 3600, seconds // 60 % 60, seconds % 60)


def _answer(state, crv_id, params):
    rt = runtime(state)
    form = "storage" if isinstance(params, dict) and params.get("type") == "storage" else "info"
    rt["calls"].append({"form": form, "crvId": crv_id})
    failure = rt["fail"].get(form)
    if failure and failure["count"] > 0:
        failure["count"] -= 1
        return {"success": False, "error": {"code": failure["code"]}}
    if form == "storage":
        reply = rt["reply"] if rt["reply"] is not None else state[KEY]["storage_sets"][rt["storage"]]
        return {"success": True, "data": copy.deepcopy(reply)}
    data = copy.deepcopy(rt["info"])
    if crv_id:
        data.update(copy.deepcopy(state[KEY]["recording_servers"].get(str(crv_id), {})))
    if "up_time" in data:
        data["up_time"] = _uptime(rt, data["up_time"])
    return {"success": True, "data": data}


async def _wait(state):
    delay = runtime(state)["delay_ms"]
    if delay:
        await asyncio.sleep(delay / 1000.0)


@vsim.api(API, "Info")
async def info(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    await _wait(ctx.state)
    return _answer(ctx.state, 0, ctx.params)


async def redirected(state, crv_id, call):
    if call.get("api") != API or call.get("method") != "Info":
        return None
    await _wait(state)
    return _answer(state, crv_id, call)


webapi_path.REC_SERVER_ASYNC_CALLS.append(redirected)


def _int(value, default):
    return value if isinstance(value, int) and not isinstance(value, bool) else default


async def _ctl_get(request):
    rt = runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"calls": rt["calls"], "storage": rt["storage"]}})


async def _ctl_set(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    state = request.app["vsim"].state
    rt = runtime(state)
    if "storage" in body:
        if body["storage"] not in state[KEY]["storage_sets"]:
            return web.json_response({"success": False}, status=400)
        rt["storage"] = body["storage"]
        rt["reply"] = None
    if "storageReply" in body:
        rt["reply"] = body["storageReply"]
    if isinstance(body.get("info"), dict):
        for key, value in body["info"].items():
            if value is None:
                rt["info"].pop(key, None)
            else:
                rt["info"][key] = value
        rt["since"] = time.monotonic()
    if "freezeUptime" in body:
        rt["frozen"] = bool(body["freezeUptime"])
    if body.get("fail") in ("info", "storage"):
        rt["fail"][body["fail"]] = {"code": _int(body.get("code"), FAILED), "count": _int(body.get("count"), 1)}
    if "delay_ms" in body:
        rt["delay_ms"] = max(0, _int(body["delay_ms"], 0))
    return web.json_response({"success": True, "data": {"storage": rt["storage"]}})


def routes(app):
    vsim.add_control_route(app, "GET", "system", _ctl_get)
    vsim.add_control_route(app, "POST", "system", _ctl_set)
