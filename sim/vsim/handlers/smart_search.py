"""The smart-search window's cameras: host cameras of every kind its camera box shows, added to
the camera list (handlers/sources.py), with the fisheye regions of one of them in the camera
extras ("CamExtraSettingsLoad"):
    701 "Atrium Fisheye"  a fisheye camera (deviceType 8, "stmFisheyeType" 1) with five dewarped
                          regions, one of each view type (0 region, 1 panorama, 2 double panorama,
                          3 triple view, 4 quad view), region ids 1 to 5
    702 "Yard Fisheye"    a fisheye camera without regions
    703 "Front Intercom"  an intercom (deviceType 128)
    704 "Side Gate"       disconnected (camStatus 3)
    705 "Live Only"       live view only (privilege 1): not offered for searching
With the fixture's own cameras (camera 3 disabled, generated deleted cameras, the mounted set
"Archive 2023") the box meets every kind of row. The users without downloads ("no-download",
operation 3) and without locking recordings ("no-recording-lock", operation 4) are in
data/users.json. Locking the recordings of the day lists is handlers/recording_list.py's,
downloading their pieces handlers/downloads.py's.

In a developer run the cameras are listed from the start; in test mode once asked, so that other
tests see the fixture's cameras alone.

Test control (test mode only):
    POST /__sim/smartsearch {"sources": true|false}   lists the cameras and regions, or not
"""

import copy
import json

from aiohttp import web

import vsim
from vsim.handlers import sources

KEY = "smart_search_runtime"
REGION_TYPES = ("North", "Panorama", "Double Panorama", "Triple View", "Quad View")
CAMERAS = [
    {"id": 701, "name": "Atrium Fisheye", "deviceType": 8, "stmFisheyeType": 1},
    {"id": 702, "name": "Yard Fisheye", "deviceType": 8, "stmFisheyeType": 1},
    {"id": 703, "name": "Front Intercom", "deviceType": 128},
    {"id": 704, "name": "Side Gate", "camStatus": 3},
    {"id": 705, "name": "Live Only", "privilege": 1},
]


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        rt = {"listed": False}
        state[KEY] = rt
    return rt


def _records(state):
    if not _runtime(state)["listed"]:
        return []
    out = []
    for camera in CAMERAS:
        record = {"ownerCrvId": 0, "camIdOnRecServer": camera["id"], "host": "10.9.0.%d" % (camera["id"] - 700),
                  "port": 80, "vendor": "Korvix", "model": "KX-360", "deleted": False,
                  "isStatusUnrecognized": False, "enableMulticast": False, "privilege": 31, "camStatus": 1,
                  "camVideoType": "H.264", "channel_id": "1"}
        record.update(copy.deepcopy(camera))
        out.append(record)
    return out


sources.EXTRA_CAMERAS.append(_records)


def _regions():
    return {"id": 701, "feRegionList": [
        {"id": n + 1, "name": name, "type": n, "regions": [{"type": 1, "posX": 10 * n, "posY": 5, "zoom": 30}]}
        for n, name in enumerate(REGION_TYPES)]}


def _list(state, on: bool) -> None:
    rt = _runtime(state)
    if rt["listed"] == on:
        return
    rt["listed"] = on
    host = state["sources"]["camextra"].setdefault("feRegion", {}).setdefault("0", [])
    host[:] = [entry for entry in host if entry.get("id") != 701]
    if on:
        host.append(_regions())
    sources.forget_cameras(state)


async def _ctl(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict) or not isinstance(body.get("sources"), bool):
        return web.json_response({"success": False}, status=400)
    _list(request.app["vsim"].state, body["sources"])
    return web.json_response({"success": True})


async def _developer_run_start(app):
    _list(app["vsim"].state, True)


def routes(app):
    if not vsim.add_control_route(app, "POST", "smartsearch", _ctl):
        app.on_startup.append(_developer_run_start)
