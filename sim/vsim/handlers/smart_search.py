"""The smart-search window's cameras: host cameras of every kind its camera box shows, added to
the camera list (handlers/sources.py), with the fisheye regions of one of them in the camera
extras ("CamExtraSettingsLoad"):
    701 "Atrium Fisheye"  a fisheye camera (deviceType 8, "stmFisheyeType" 1) with five dewarped
                          regions, one of each view type (0 region, 1 panorama, 2 double panorama,
                          3 triple view, 4 quad view), region ids 1 to 5
    702 "Yard Fisheye"    a fisheye camera without regions
    704 "Side Gate"       disconnected (camStatus 3)
    705 "Live Only"       live view only (privilege 1): not offered for searching
    706 "Aisle Search"    a plain camera with the recordings below
With the fixture's own cameras (camera 3 disabled, camera 9 "Front Intercom" the intercom
(deviceType 128), generated deleted cameras, the mounted set
"Archive 2023") the box meets every kind of row. The users without downloads ("no-download",
operation 3) and without locking recordings ("no-recording-lock", operation 4) are in
data/seed_accounts.json. Locking the recordings of the day lists is handlers/recording_list.py's,
downloading their pieces handlers/downloads.py's.

Recordings to search, of 706 "Aisle Search" (first in the camera box) (the timeline's added recordings, so that its
"EnumInterval" and "SearchAvaiDate" answer them; times from the hour before now): each plays a
clip of its own made by ffmpeg (vsim/mediaclip.py, "scene": a still picture, 320x180 at 10 fps),
on which a light box is shown at chosen seconds:
    9701  60 s, mode 1   the box at 8-10 s and 40-42 s         (two clips)
    9702   2 s, mode 1   too short to be listed
    9703   3 s, mode 1   a still clip
    9704  60 s, mode 2   an object placed at 20 s (it stays)
    9705  60 s, mode 4   an object there until 30 s (removed)
    9706  the day before, 60 s, mode 1, the box at 10-12 s
    9707  35 days before (another month), 60 s, mode 1, the box at 50-52 s
    9708  still being recorded, the 100 s up to "writing" (listed up to 30 s before its stop)
No box starts in a recording's first seconds: the motion detector learns each recording's
background anew over its first pictures (at the highest rate a few seconds of recording pass).

In a developer run the cameras and recordings are listed from the start (the clips made in the
background); in test mode once asked, so that other tests see the fixture's cameras alone.

Test control (test mode only):
    POST /__sim/smartsearch {"sources": true|false}   lists the cameras and regions, or not;
         with "recordings": true also the recordings above (made before the answer), their
         times from "anchor" (UTC seconds; default: an hour before now), and the stop of the one
         still being recorded "writing" (UTC seconds; default: now)
"""

import asyncio
import copy
import json
import time

from aiohttp import web

import vsim
from vsim import mediaclip
from vsim.handlers import sources, timeline, webstream

KEY = "smart_search_runtime"
REGION_TYPES = ("North", "Panorama", "Double Panorama", "Triple View", "Quad View")
CAMERAS = [
    {"id": 701, "name": "Atrium Fisheye", "deviceType": 8, "stmFisheyeType": 1},
    {"id": 702, "name": "Yard Fisheye", "deviceType": 8, "stmFisheyeType": 1},
    {"id": 704, "name": "Side Gate", "camStatus": 3},
    {"id": 705, "name": "Live Only", "privilege": 1},
    {"id": 706, "name": "Aisle Search"},
]


SEARCH_CAMERA = 706
# (id, offset from the anchor, length, record_type, box spans, still being recorded)
RECORDINGS = [
    (9701, 0, 60, 1, [[8, 10], [40, 42]], False),
    (9702, 120, 2, 1, None, False),
    (9703, 180, 3, 1, [], False),
    (9704, 300, 60, 2, [[20, 60]], False),
    (9705, 420, 60, 4, [[0, 30]], False),
    (9706, -86400, 60, 1, [[10, 12]], False),
    (9707, -35 * 86400, 60, 1, [[50, 52]], False),
]


def _list_recordings(sim_state, anchor: int, writing: int) -> list:
    """The recordings of the search camera in the timeline's list; the recipes of their clips."""
    rt = timeline._runtime(sim_state)
    ids = {r[0] for r in RECORDINGS} | {9708}
    rt["added"][:] = [r for r in rt["added"] if r.get("id") not in ids]
    recipes = []
    for rid, offset, length, mode, box, _ in RECORDINGS:
        rt["added"].append({"id": rid, "camera_id": SEARCH_CAMERA, "startTime": anchor + offset,
                            "stopTime": anchor + offset + length, "record_type": mode,
                            "name": "intercom/%d.mp4" % rid})
        if box is not None:
            recipes.append((rid, {"picture": "scene", "box": box, "width": 320, "height": 180, "fps": 10,
                                  "gop": 10, "seconds": max(1, length)}))
    rt["added"].append({"id": 9708, "camera_id": SEARCH_CAMERA, "startTime": writing - 100, "stopTime": writing,
                        "record_type": 1, "is_recording": True, "name": "intercom/9708.mp4"})
    recipes.append((9708, {"picture": "scene", "box": [[60, 62]], "width": 320, "height": 180, "fps": 10,
                           "gop": 10, "seconds": 100}))
    return recipes


async def _make_clips(sim_state, recipes: list) -> None:
    clips = webstream._data_of(sim_state)["cams"]
    for rid, recipe in recipes:
        clips["rec:%d" % rid] = await mediaclip.make(recipe)


async def _add_recordings(sim_state, anchor: int, writing: int) -> None:
    """The recordings of the search camera with their clips."""
    await _make_clips(sim_state, _list_recordings(sim_state, anchor, writing))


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
    state = request.app["vsim"].state
    _list(state, body["sources"])
    if body.get("recordings") is True:
        now = int(time.time())
        anchor = body.get("anchor")
        if not isinstance(anchor, int) or isinstance(anchor, bool):
            anchor = now - 3600
        writing = body.get("writing")
        if not isinstance(writing, int) or isinstance(writing, bool):
            writing = now
        await _add_recordings(state, anchor, writing)
    return web.json_response({"success": True})


async def _developer_run_start(app):
    # Listed at once; the clips are made in the background, so that the run answers meanwhile
    # (a recording asked for before its clip plays the camera's own picture).
    state = app["vsim"].state
    _list(state, True)
    now = int(time.time())
    recipes = _list_recordings(state, now - 3600, now)
    _runtime(state)["clips"] = asyncio.ensure_future(_make_clips(state, recipes))


async def _developer_run_end(app):
    task = _runtime(app["vsim"].state).get("clips")
    if task is not None and not task.done():
        task.cancel()


def routes(app):
    if not vsim.add_control_route(app, "POST", "smartsearch", _ctl):
        app.on_startup.append(_developer_run_start)
        app.on_cleanup.append(_developer_run_end)
