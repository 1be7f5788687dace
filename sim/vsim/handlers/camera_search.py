"""Server side of the network camera search: "BORV.Vantory.Camera.Search" "Start" and
"GetInfo" v1.

Fixture: data/camera_search.json: "cameras", the search results in the order found ("vendor",
"model", "ip", "port", "mac", "blNativeIntegrated"), "polls", the number of "GetInfo" polls a
search runs, and "pid", the process id of the first search (later searches count up from it).
The results cover both tabs ("ONVIF", the standard-interface brand, and other brands, "onvif" in
lower case among the others), empty and unknown models, ports -1 and 0, a host name that is no
IPv4 address and cameras already added (Korvix KX-210 at 127.0.0.1:8081, an ONVIF camera at
127.0.0.1:8083). "extraCameras" are results only a search started after the control call below
finds, after "cameras" (an intercom, Korvix KX-IC1 at 192.168.1.40:80), so that what every other
search finds stays as it is.

"Start" begins a new search (the old one is dropped) and answers {"pid"}. Each "GetInfo"
({"target": "all", "pid", "offset"}) reveals a further share of the results: "camCount" is the
running total found so far, "camList" the found cameras from the offset sent, and
"searchStatus" is true until the last poll, which answers false. The parameters are checked:
a "target" other than "all", a "pid" other than the running search's or an "offset" other than
the total of the previous answer (0 for the first poll) is refused (error 400). "GetInfo"
without a started search answers searchStatus false and no cameras. Refused starts, pid 0 and
absurd counts come from the framework's scripted answers.

Test control (test mode only):
    POST /__sim/camsearch {"extra": true | false}  searches started later also find
                                                    "extraCameras" (false: no longer; a reset
                                                    drops it too)
    POST /__sim/camsearch {"endless": {"per_poll": n, "repeat": true | false}}
                                                    a server that never stops finding: searches
                                                    started later answer every poll "still
                                                    searching" with n more cameras (Korvix
                                                    "EN-<n>" at 10.x.y.z:80, a MAC of their
                                                    own), or with repeat the same n cameras again
                                                    at every poll (the running total counting
                                                    them anew); {"endless": null} ends it (so
                                                    does a reset)
"""

import json

from aiohttp import web

import vsim

KEY = "camera_search"
RUNTIME = "camera_search_runtime"
# Not fixture files, so that a reset of the state drops them.
EXTRA = "camera_search_extra"
ENDLESS = "camera_search_endless"
API = "BORV.Vantory.Camera.Search"


@vsim.api(API, "Start")
async def start(ctx):
    previous = ctx.state.get(RUNTIME) or {}
    pid = previous.get("next_pid", int(ctx.state[KEY].get("pid", 7)))
    data = ctx.state[KEY]
    cameras = list(data["cameras"])
    if ctx.state.get(EXTRA):
        cameras += data.get("extraCameras", [])
    # A search keeps the results it started with, whatever the control call says later.
    ctx.state[RUNTIME] = {"poll": 0, "pid": pid, "total": 0, "next_pid": pid + 1, "cameras": cameras,
                          "endless": ctx.state.get(ENDLESS)}
    return ctx.ok({"pid": pid})


def _endless_camera(n):
    return {"vendor": "Korvix", "model": f"EN-{n}", "ip": f"10.{(n >> 16) & 255}.{(n >> 8) & 255}.{n & 255}",
            "port": 80, "mac": f"00:11:32:{(n >> 16) & 255:02X}:{(n >> 8) & 255:02X}:{n & 255:02X}",
            "blNativeIntegrated": True}


@vsim.api(API, "GetInfo")
async def get_info(ctx):
    run = ctx.state.get(RUNTIME)
    if not run or run.get("pid") is None:
        return ctx.ok({"searchStatus": False, "camCount": 0, "camList": []})
    if ctx.param("target") != "all" or ctx.param("pid") != run["pid"] or ctx.param("offset") != run["total"]:
        return ctx.fail(400)
    endless = run.get("endless")
    if endless:
        per = endless["per_poll"]
        first = 0 if endless["repeat"] else run["total"]
        run["poll"] += 1
        run["total"] += per
        return ctx.ok({"searchStatus": True, "camCount": run["total"],
                       "camList": [_endless_camera(first + i) for i in range(per)]})
    data = ctx.state[KEY]
    polls = max(1, int(data.get("polls", 1)))
    cameras = run["cameras"]
    run["poll"] += 1
    per = -(-len(cameras) // polls)
    found = cameras[:min(len(cameras), per * run["poll"])]
    offset = run["total"]
    run["total"] = len(found)
    done = run["poll"] >= polls
    if done:
        ctx.state[RUNTIME] = {"next_pid": run["next_pid"], "pid": None}
    return ctx.ok({"searchStatus": not done, "camCount": len(found), "camList": found[offset:]})


async def _ctl(request):
    try:
        body = json.loads(await request.text())
    except ValueError:
        body = None
    if isinstance(body, dict) and "endless" in body:
        endless = body["endless"]
        valid = endless is None or (
            isinstance(endless, dict) and isinstance(endless.get("per_poll"), int)
            and not isinstance(endless.get("per_poll"), bool) and 0 <= endless["per_poll"] <= 100000
            and isinstance(endless.get("repeat", False), bool))
        if not valid:
            return web.json_response({"success": False}, status=400)
        request.app["vsim"].state[ENDLESS] = None if endless is None else {
            "per_poll": endless["per_poll"], "repeat": endless.get("repeat", False)}
        return web.json_response({"success": True})
    if not isinstance(body, dict) or not isinstance(body.get("extra"), bool):
        return web.json_response({"success": False}, status=400)
    request.app["vsim"].state[EXTRA] = body["extra"]
    return web.json_response({"success": True})


def routes(app):
    vsim.add_control_route(app, "POST", "camsearch", _ctl)
