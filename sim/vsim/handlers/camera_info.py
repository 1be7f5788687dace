"""The records of BORV.Vantory.Camera "GetInfo" version 8 (the call is answered in
camera_detail.py): the full record of the host's cameras (the ones of data/seed_cameras.json "player") that a
player needs to open a stream: codec ("type": 1 MJPEG, 3 H.264,
6 H.265), stream profiles ("stm_info": type 0 high, 1 balanced, 2 low, with stream number and
resolution), the default and alert profile settings, multicast, audio, fisheye and client
analytics keys.

    camera 1 "Lobby": H.264 with three profiles 1920x1080, 1280x720 and 640x360 (a third
             stream), AAC sound, alert profile high on motion (flag 0 of "advLiveTrigEvt"),
             and its saved video and recording settings ("uiStmNoList", "detailInfo")
    camera 2 "Parking Lot": H.265, 1366x768 and 640x360, multicast on
    camera 3 "Loading Dock": MJPEG fisheye 1280x720 (ceiling mount, the model's default channel
             "Fisheye" and video mode "1 stream"; the fisheye window's list sorted by name),
             client motion analytics

Their addresses, accounts and the rest of what the camera editor reads come from their camera
list rows (camera_detail.complete_record).

The PTZ camera 2 carries its PTZ capabilities ("ptzCap", "ptzContinuous", "ptzDirection",
"presetNum" 8, "ptzHomeType", "ptzSpeedConfig", "autoPan", "autoPanInitPos",
"autoPanPreSleepTime", "blPresetSpeed") and the PTZ app's sort settings ("presetSortInfo",
"patrolSortInfo"); its patrol is in sources.py's camera extras. Its other variants (no presets,
a home that cannot be bound, no speed bits, no auto-pan) are set through /__sim/camera_info/set. A camera that a door of the host's
access controller uses (data/source_tree.json) lists those doors with the operations the
signed-in user may perform on each: "doors": [{"id": n, "operationPriv": bits}] (bit 0 lock,
1 unlock, 2 grant access; door 101 of camera 1: lock and access, door 103 of camera 2: unlock).
The digital I/O members: "DINum" and "DONum" from the camera's entry of camera_list.py's fixture,
and (IO_CAPS) camera 1's several settable inputs and settable output, and intercom 9's settable
ports with its door lock on output 2 and its exit button on input 1. The name,
"deleted" and "camStatus" follow the host's camera list of sources.py, so a camera
renamed or marked deleted there answers so here; a camera removed there has no record.

camera_detail.py hands over the ids its own fixture does not hold (host_records).

Test control (test mode only):
    POST /__sim/camera_info/set {"id": n, ...members}  merges members into a camera's record
                 (for example "stm_info", "enableAdvLive"); {"id": n, "reset": true} restores it
"""

import copy
import json

from aiohttp import web

import vsim
from vsim.handlers import webapi_path

KEY = "camera_info"

# The door operations the signed-in user may perform, by door id.
_DOOR_PRIVS = {101: 0x1 | 0x4, 103: 0x2}

_PROFILES = {
    1: [(0, 1, "1920x1080", 25), (1, 2, "1280x720", 25), (2, 3, "640x360", 25)],
    2: [(0, 1, "1366x768", 25), (1, 2, "640x360", 15)],
    3: [(0, 1, "1280x720", 10), (1, 1, "1280x720", 10)],
}


def _base(cam: dict) -> dict:
    cid = cam["id"]
    record = {
        "id": cid, "name": cam["name"], "ownerCrvId": 0, "camIdOnRecServer": cid,
        "crvPort": 5000, "vendor": cam["vendor"], "model": cam["model"],
        "type": {1: 3, 2: 6, 3: 1}.get(cid, 3), "privilege": 31, "deviceType": 1,
        "audioType": 1 if cid == 1 else 0, "audioOut": False, "camStatus": cam.get("camStatus", 1),
        "enableMulticast": cid == 2, "camLiveMode": 0, "blThirdStream": cid == 1,
        "defLiveProfile": 1, "enableAdvLive": False,
        "stm_info": [{"type": t, "stmNo": n, "resolution": r, "fps": f}
                     for t, n, r, f in _PROFILES.get(cid, _PROFILES[1])],
    }
    if cid == 1:
        record.update({"enableAdvLive": True, "advLiveTrigAuto": False, "advLiveProfile": 0,
                       "advLiveTrigEvt": "1" + "0" * 79, "advLiveTrigSingle": False,
                       "advLiveMinDuration": 10})
        # Its saved video and recording settings, as the camera editor reads them: the model's
        # three streams (recording 1920x1080, live 1280x720, mobile 640x360 at the model's
        # most for it), the rotation of its camera list row (30 days and 200 GB).
        record.update({"uiStmNoList": "1,2,3", "detailInfo": {
            "camVideoType": "H.264", "camResolution": "1920x1080", "camFps": 25, "camRecBitrateCtrl": 1,
            "camQuality": "3", "camLiveResolution": "1280x720", "camLiveFps": 25, "camLiveBitrateCtrl": 1,
            "camLiveQuality": "3", "camMobileResolution": "640x360", "camMobileFps": 15,
            "camMobileBitrateCtrl": 1, "camMobileQuality": "3", "camRecTime": 30, "camPreRecTime": 5,
            "camPostRecTime": 10, "camIsRotByDate": True, "camRotByDate": 30, "camIsRotBySpace": True,
            "camRotBySpace": 200}})
    if cid == 2:
        # Speeds can be set (0x100 pan/tilt, 0x200 zoom), the home is set from the lens and can
        # be bound to a preset (0x2 | 0x4), the camera may keep its own speeds and auto-pans.
        record.update({"ptzCap": 255 | 0x300, "ptzContinuous": 7, "ptzDirection": 8, "presetNum": 8,
                       "ptzHomeType": 0x6, "ptzSpeedConfig": 1, "autoPan": 1, "autoPanInitPos": -2,
                       "autoPanPreSleepTime": 10, "blPresetSpeed": True,
                       "presetSortInfo": "name,asc", "patrolSortInfo": "id,asc"})
        # Its Optimization tab (its address is that of its camera list row): the recording server
        # as time server, forced daily at 02:30, the time stamp on, the rest left to the camera, a
        # restart every 7 days.
        record.update({"param_chklist": 65, "time_server": "Vantory", "period_sync_time_hour": 24,
                       "last_sync_time": "2026-12-01T02:30:00Z", "osd_status": True, "osd_format": 3,
                       "osd_position": 2, "restart_day": 7, "last_restart_time": "2026-11-30T02:30:00Z",
                       "auto_restart_interval": 0})
    if cid == 3:
        # Saved on the model's default channel and video mode.
        record.update({"camMountType": 0, "channel_id": "Fisheye", "videoMode": "1 stream", "fisheyeSortInfo": "name,asc",
                       # The lens as the client reads it (numbers as text), with the region
                       # limits the dewarped views keep within.
                       "fisheyeParam": {"centerX": 640, "centerY": 360, "radius": 350,
                                        "radius_factor": "1", "region_limit": "0.9",
                                        "radius_factor_panorama": "1", "region_limit_panorama": "0.9"},
                       "analyticsType": 1, "analyticsSens": 5, "analyticsFrame": True,
                       "analyticsRegion": ""})
    return record


def _records(state) -> dict:
    data = state.get(KEY)
    if data is None:
        data = {"overrides": {}}
        state[KEY] = data
    return data


def _doors(state, cid) -> list:
    doors = state["source_tree"]["doors"].get("0", []) if "source_tree" in state else []
    return [{"id": d["id"], "operationPriv": _DOOR_PRIVS.get(d["id"], 0)}
            for d in doors if d.get("cam_id") == cid and d.get("cam_crv_id", 0) == 0]


def _listed(state) -> dict:
    """The host's cameras of the camera list (sources.py), by id."""
    from vsim.handlers import sources  # pylint: disable=import-outside-toplevel
    return {c["id"]: c for c in sources.all_cameras(state) if c.get("ownerCrvId", 0) == 0}


# The digital I/O members of a camera's record: its input and output counts from its camera-list
# entry (camera_list.py), and from here whether they can be set and an intercom's door ports.
IO_COUNTS = ("DINum", "DONum")
IO_CAPS = {
    1: {"multiDI": True, "setDICap": True, "setDOCap": True},
    9: {"setDICap": True, "setDOCap": True, "door_lock": 2, "rex_button": 1},
}


def _io_members(entry: dict) -> dict:
    members = {k: entry[k] for k in IO_COUNTS if k in entry}
    members.update(copy.deepcopy(IO_CAPS.get(entry.get("id"), {})))
    return members


def _io_of(state, cam_id: int) -> dict:
    from vsim.handlers import camera_list  # pylint: disable=import-outside-toplevel
    for entry in camera_list.cameras(state):
        if entry.get("id") == cam_id:
            return _io_members(entry)
    return {}


def streams_of(state, cam: dict) -> list:
    """The stream profiles of a host camera's record ("stm_info"), which it streams in."""
    record = _base(cam)
    record.update(copy.deepcopy(_records(state)["overrides"].get(cam["id"], {})))
    return record["stm_info"]


def record_of(state, cam: dict, listed=None) -> dict:
    record = _base(cam)
    record.update(_io_of(state, cam["id"]))
    doors = _doors(state, cam["id"])
    if doors:
        record["doors"] = doors
    entry = (listed if listed is not None else _listed(state)).get(cam["id"])
    if entry is not None:
        record["name"] = entry.get("name", record["name"])
        record["camStatus"] = entry.get("camStatus", record["camStatus"])
        if entry.get("deleted"):
            record["deleted"] = True
    record.update(copy.deepcopy(_records(state)["overrides"].get(cam["id"], {})))
    return record


def list_record(entry: dict) -> dict:
    """The player's record of a camera that only the camera list app's fixture holds (camera_list.py):
    its name, owner, codec and stream profiles as listed there (when it lists none, profiles
    1280x720 and 640x360 at 10 fps, the pictures it streams: camera_media.py)."""
    streams = entry.get("stm_info") or [{"resolution": "1280x720", "fps": 10}, {"resolution": "640x360", "fps": 10}]
    crv = entry.get("ownerCrvId", 0)
    return {**_io_members(entry),
        "id": entry["id"], "name": entry.get("name", ""), "ownerCrvId": crv,
        "camIdOnRecServer": entry.get("camIdOnRecServer", 0) or entry["id"], "crvPort": 5000,
        "vendor": entry.get("vendor", ""), "model": entry.get("model", ""), "type": entry.get("type", 3),
        "privilege": entry.get("privilege", 31), "deviceType": entry.get("deviceType", 1),
        "audioType": entry.get("audioType", 0), "audioOut": entry.get("audioOut", False),
        "camStatus": entry.get("camStatus", 1), "enableMulticast": entry.get("enableMulticast", False),
        "camLiveMode": 0, "blThirdStream": len(streams) > 2, "defLiveProfile": 1, "enableAdvLive": False,
        "stm_info": [{"type": i, "stmNo": i + 1, "resolution": s.get("resolution", "640x360"),
                      "fps": s.get("fps", 25)} for i, s in enumerate(streams[:3])],
    }


def merge_override(state, cid: int, members: dict) -> None:
    """Members that a setting call changed on a host camera's record (ptz.py)."""
    _records(state)["overrides"].setdefault(cid, {}).update(members)


def host_records(state, ids) -> dict:
    """The player's records of the host cameras among ids that the camera list still holds, by id
    (camera_detail.py answers the call and takes these for the ids its own fixture does not
    hold)."""
    cameras = {c["id"]: c for c in state["cameras"]["cameras"]}
    listed = _listed(state)
    return {i: record_of(state, cameras[i], listed) for i in ids if i in cameras and i in listed}


async def _ctl_set(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict) or not isinstance(body.get("id"), int):
        return web.json_response({"success": False, "error": "object with an id expected"}, status=400)
    overrides = _records(request.app["vsim"].state)["overrides"]
    cid = body.pop("id")
    if body.pop("reset", False):
        overrides.pop(cid, None)
    else:
        overrides.setdefault(cid, {}).update(body)
    return web.json_response({"success": True})


# The streams of a recording server's camera: high quality and balanced, and a low-bandwidth
# third stream where its id there is even.
_REC_PROFILES = [(0, 1, "1920x1080", 25), (1, 2, "1280x720", 15), (2, 3, "640x360", 10)]


def rec_server_record(camera: dict) -> dict:
    """The "GetInfo" record of a recording server's camera of the source list, by its id there."""
    rec_id = camera["camIdOnRecServer"]
    third = rec_id % 2 == 0
    profiles = _REC_PROFILES if third else _REC_PROFILES[:2]
    return {"id": rec_id, "name": camera["name"], "ownerCrvId": 0, "camIdOnRecServer": rec_id,
            "vendor": camera.get("vendor", ""), "model": camera.get("model", ""), "type": 3,
            "privilege": camera.get("privilege", 31), "deviceType": 1,
            "camStatus": camera.get("camStatus", 1), "deleted": False, "blThirdStream": third,
            "stm_info": [{"type": t, "stmNo": n, "resolution": r, "fps": f} for t, n, r, f in profiles]}


def redirected(state, crv_id, call):
    """"GetInfo" v8 asked of a recording server through the host's redirect: the records of its
    cameras of the source list among "cameraIds" (ids on that server), in the order asked;
    unknown and deleted ones are left out."""
    if (call.get("api"), call.get("method")) != ("BORV.Vantory.Camera", "GetInfo"):
        return None
    from vsim import wire
    from vsim.handlers import sources
    ids = wire.int_list(call.get("cameraIds"))
    if ids is None:
        return {"success": False, "error": {"code": 120}}
    owned = {c["camIdOnRecServer"]: c for c in sources.all_cameras(state)
             if c.get("ownerCrvId") == crv_id and not c.get("deleted")}
    return {"success": True, "data": {"cameras": [rec_server_record(owned[i]) for i in ids if i in owned]}}


webapi_path.REC_SERVER_CALLS.append(redirected)


def routes(app):
    vsim.add_control_route(app, "POST", "camera_info/set", _ctl_set)
