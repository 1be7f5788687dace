"""Server side of the client's source and feature stores: the camera list v8 (split loads with
"start", "limit" and "idsHash"), stream keys, I/O modules, camera groups, mounts, POS devices,
IP speakers and speaker groups, layouts, e-maps, the home-mode records (answered by
homemode.py), the
time-lapse task lists (also on recording servers through the redirect call), the analytics task
records of the host (answered by va_tasks.py), the per-camera extras and the push messages that
change them.

Fixture: a generated source set of a chosen size, which holds each camera of the camera list app
(data/seed_cameras.json "list") as that list does. The host's cameras of data/seed_cameras.json
"player" come first; generated cameras follow, spread over the host (0) and the recording servers 3
and 5, among them deleted, unrecognised and multicast ones (see _camera). A generated camera whose
id the camera list holds is that camera: its name, server, status (deleted: status 2,
unrecognised: status flag 1) and address are the list's (a host intercom there is the
intercom, "Front Intercom", 9, as GetInfo names it); one whose id only the camera editor's seed
record holds (20 to 29 and above 100) is that camera under its seed name; the camera list's
cameras past the size follow. Every generated camera the camera list holds no record of joins
that list (listed_by_sources), so that one camera has one record at every size; the other
families come from data/sources.json; the made cameras of the list size (made_cameras.py) come last. The default
size is small (SMALL_GENERATED cameras); the split-load tests and the benchmark ask for 10,000. The on-screen display's capabilities of some cameras (PTZ bits,
auto-pan type, object tracking, wiper, LED, speed dry, sound in and out, instant playback, the
fisheye parameters of camera 1, which has the fisheye region, the third stream of camera 2) come
from "camosd" of data/sources.json, keyed by host camera id, and are merged into those camera
records. The layout list gives every channel that shows a camera that camera's "enableInstPlay"
(the alert panel lists the alerts of those cameras alone), unless the channel names its own.

Test control (test mode only):
    POST /__sim/sources/size {"cameras": n}     regenerates the camera list with n cameras
    POST /__sim/sources/size {"cameras": n, "hostOnly": true, "intercoms": k}
                    a camera wall instead: n generated cameras all on the host, normal (none
                    deleted, unrecognised or multicast), named "Wall N", then k intercom
                    cameras (deviceType 128) "Intercom N"
    POST /__sim/sources/skew {"start": n, "count": k}
                    the next k camera-list replies for "start" n carry another "idsHash"
    POST /__sim/sources/apps {"IOModule": b, ...} changes add-on app states
    POST /__sim/sources/change {"kind": k, "update": record} or {"kind": k, "delete": id}
                    changes one record of family k (camera, camgroup, layout, tllayout,
                    iomodule, emap, pos, timelapse, speaker, speakergroup, iva (the
                    analytics tasks, va_tasks.py), preset, patrol, feregion, homemode) and pushes the message the host sends
                    for it to every open push socket, then for camgroup and layout the
                    event task (types 15 and 5, see task_queue.event_message), and for camera
                    with "eventTask": true the camera event task (type 1, the camera's id), as
                    the host queues after a camera was edited, marked deleted or removed;
                    answers {"message": ..., "task": the event task's message or null}
    POST /__sim/sources/timelapse {"refuse": code}
                    every "SaveTask" (host and recording servers) fails with that error code
                    until {"refuse": null}; {"refuseCmd": code} the same for "EnableTask",
                    "DisableTask" and "DeleteTask"

Time lapse: "SaveTask" stores a record with "enabled" true under a new id (from 201), or
updates the task named by "id"; "dayLimit" and "sizeLimitGB" are taken as decimal text or
integers and kept as integers; a save on the host pushes "timeLapseTaskRecord". Recording
server 3 answers the same calls through the redirect. "TestRecordingExist" succeeds when a
recording of data/recordings.json for the camera overlaps the range and the schedule has a "1".
"EnableTask" and "DisableTask" set "enabled" of the tasks named by "id" (ids joined by ","; an
unknown one fails with 117, a malformed list with 120); "DeleteTask" with "keepRec" 1 marks a
live task deleted (disabled, its recordings kept) and removes a task already marked, with
"keepRec" 0 removes the tasks and their time-lapse recordings (handlers/timelapse_recordings.py).
On the host each pushes "timeLapseTaskRecord" ("updData" with the changed records, "delData"
with the removed ids).
"""

import copy
import json
import zlib
from typing import Optional

from aiohttp import web

import vsim
from vsim import model as server_model
from vsim.model import check as model_check
from vsim.failures import ControlError, Failures
from vsim.handlers import archive_layouts
from vsim.handlers import camera_info, camera_list, made_cameras
from vsim.handlers import object_access
from vsim.handlers import push_channel
from vsim.handlers import webapi_path

KEY = "sources_runtime"
SMALL_GENERATED = 12
# The stream profiles of a host camera (high, balanced, low) in the camera list.
_HOST_STREAMS = [{"type": 0, "stmNo": 1, "resolution": "1280x720", "fps": 10},
                 {"type": 1, "stmNo": 2, "resolution": "640x360", "fps": 10},
                 {"type": 2, "stmNo": 3, "resolution": "320x180", "fps": 10}]
# The profiles of a camera whose camera list record names none, as its editor's record gives
# them (camera_info.list_record) and it streams them.
_EDITOR_STREAMS = [{"type": 0, "stmNo": 1, "resolution": "1280x720", "fps": 10},
                   {"type": 1, "stmNo": 2, "resolution": "640x360", "fps": 10}]
SERVERS = (0, 3, 5)

# More cameras other modules' fixtures add to the list: functions (state) -> list of records.
EXTRA_CAMERAS = []


def runtime(state) -> dict:
    """The generated set and its counters."""
    rt = state.get(KEY)
    if rt is None:
        rt = {"size": SMALL_GENERATED, "cameras": None, "skew": {}, "wall": None}
        state[KEY] = rt
    return rt


_runtime = runtime


# Host camera 9 (i = 6) is the camera list app's intercom; host camera 6 (i = 3) is deleted in
# its place, so that every size keeps its count of deleted cameras and the host one of them.
_INTERCOM_I = 6
_DELETED_FOR_THE_INTERCOM_I = 3


def _camera(i: int, listed: Optional[dict] = None) -> dict:
    """Generated camera i (host id 3 + i, named and filed in the folder "Camera <id>"): server
    by i % 3, deleted when i % 10 is 6 or 7 but for i = 6 (the intercom) and when i is 3 (in the
    small set: camera 6 of the host and 10 of server 3),
    unrecognised when 8 or 9, multicast when i % 5 is 0 or 3; ids on a recording server are
    1000 + i (never equal to the host id). A camera the camera list holds (listed, its record
    there) is that camera: its name (and folder), server, id on that server, address, vendor
    and model are the list's, and it is deleted when the list says so (status 2)."""
    crv = SERVERS[i % 3]
    deleted = (i % 10 in (6, 7) and i != _INTERCOM_I) or i == _DELETED_FOR_THE_INTERCOM_I
    cam_id = 3 + i
    record = {
        "id": cam_id, "name": "Camera %d" % cam_id, "folder": "Camera %d" % cam_id, "ownerCrvId": crv,
        "camIdOnRecServer": 1000 + i if crv else cam_id,
        "host": "10.1.%d.%d" % (i // 250, i % 250 + 1), "port": 80 + i % 3,
        "vendor": "Korvix" if i % 4 else "ONVIF", "model": "KX-%d" % (100 + i % 7),
        "deleted": deleted, "isStatusUnrecognized": i % 10 in (8, 9),
        "enableMulticast": i % 5 in (0, 3), "privilege": 31, "camStatus": 1, "enabled": True,
        "camVideoType": "H.264", "channel_id": "1",
    }
    if deleted:
        record["camStatus"] = camera_list.DELETED
    if listed is not None:
        crv = listed.get("ownerCrvId") or 0
        on_server = listed.get("camIdOnRecServer")
        record.update({"name": listed["name"], "folder": listed["name"], "ownerCrvId": crv,
                       "camIdOnRecServer": on_server if crv and isinstance(on_server, int) and on_server
                       else (1000 + i if crv else cam_id)})
        for member in ("host", "port", "vendor", "model"):
            if member in listed:
                record[member] = listed[member]
        record.update(_listed_state(listed))
        # The profiles it streams in, where its list record names them (the others get those
        # of the camera editor's record once the set is made: _with_profiles).
        streams = _listed_streams(listed)
        if streams:
            record["stm_info"] = streams
    if i % 4 == 1:
        record["io_list"] = [{"idx": 0, "name": "DI %d" % cam_id, "io_type": 3},
                             {"idx": 1, "name": "DO %d" % cam_id, "io_type": 2}]
        record["checkedAlertDIs"] = 1
    return record


def _listed_streams(listed: dict):
    """The stream profiles (high, balanced, low) a camera list record writes, or None."""
    streams = listed.get("stm_info")
    if not isinstance(streams, list) or not streams \
            or not all(isinstance(s, dict) and isinstance(s.get("resolution"), str) for s in streams):
        return None
    return [{"type": i, "stmNo": i + 1, "resolution": s["resolution"], "fps": s.get("fps", 10)}
            for i, s in enumerate(streams[:3])]


def _listed_state(listed: dict) -> dict:
    """What the source record of a camera says of its state, as its camera list record says it:
    its status, whether it is enabled, deleted (status 2) or unrecognised (status flag 1)."""
    status = listed.get("camStatus", 1)
    flags = listed.get("status_flags", 0)
    return {"camStatus": status, "enabled": listed.get("enabled", True) is not False,
            "deleted": status == camera_list.DELETED,
            "isStatusUnrecognized": isinstance(flags, int) and bool(flags & 1)}


def _list_record(source: dict) -> dict:
    """The camera list's record of a generated camera that no camera list record names (the
    larger sizes): the camera of the source set, under the same name, state and server."""
    record = {"id": source["id"], "name": source["name"], "host": source.get("host", ""),
              "port": source.get("port", 80), "vendor": source.get("vendor", ""), "model": source.get("model", ""),
              "camStatus": source.get("camStatus", 1), "enabled": source.get("enabled", True),
              "status_flags": 1 if source.get("isStatusUnrecognized") else 0,
              "enableMulticast": source.get("enableMulticast", False),
              "stm_info": copy.deepcopy(source.get("stm_info", _HOST_STREAMS))}
    if source.get("ownerCrvId"):
        record.update(ownerCrvId=source["ownerCrvId"], camIdOnRecServer=source["camIdOnRecServer"])
    if source.get("deviceType"):
        record["deviceType"] = source["deviceType"]
    ports = source.get("io_list") or []
    if ports:
        record["DINum"] = sum(1 for p in ports if p.get("io_type") == 3)
        record["DONum"] = sum(1 for p in ports if p.get("io_type") == 2)
    return record


def _intercom_camera(entry: dict) -> dict:
    """The source-list record of an intercom of the camera list app's fixture: on the host,
    normal, streaming H.264 live, under its name there."""
    record = {"id": entry["id"], "name": entry["name"], "folder": entry["name"], "ownerCrvId": 0,
              "camIdOnRecServer": entry["id"], "host": entry.get("host", ""), "port": entry.get("port", 80),
              "vendor": entry.get("vendor", ""), "model": entry.get("model", ""), "enableMulticast": False,
              "privilege": 31, "camVideoType": "H.264", "channel_id": "1", "deviceType": 128,
              "stm_info": _listed_streams(entry) or copy.deepcopy(_EDITOR_STREAMS)}
    record.update(_listed_state(entry))
    return record


def _wall_camera(i: int, intercom: bool) -> dict:
    """Camera i of a camera wall: on the host (id 3 + i), normal, streaming H.264 live."""
    cam_id = 3 + i
    record = _camera(i)
    record.update({"name": ("Intercom %d" if intercom else "Wall %d") % cam_id, "ownerCrvId": 0,
                   "camIdOnRecServer": cam_id, "deleted": False, "camStatus": 1, "isStatusUnrecognized": False,
                   "enableMulticast": False, "stm_info": _HOST_STREAMS})
    record.pop("io_list", None)
    record.pop("checkedAlertDIs", None)
    if intercom:
        record["deviceType"] = 128
    return record


def add_camera(state, camera) -> dict:
    """A camera an add wizard put in the camera list (camera_list.py: "id", "name", "host",
    "port", "vendor", "model") joins the source set as a host camera, the same id and name, and
    stays in it when the set is made again; answers its source record (what a push carries)."""
    record = {"id": camera["id"], "name": camera["name"], "ownerCrvId": camera.get("ownerCrvId", 0),
              "host": camera.get("host", ""), "port": camera.get("port", 80), "vendor": camera.get("vendor", ""),
              "model": camera.get("model", ""), "deleted": False, "isStatusUnrecognized": False,
              "enableMulticast": False, "privilege": 31, "camStatus": 1, "enabled": True,
              "camVideoType": "H.264", "stm_info": copy.deepcopy(_HOST_STREAMS)}
    rt = _runtime(state)
    rt.setdefault("added", []).append(record)
    if rt["cameras"] is not None:
        rt["cameras"].append(copy.deepcopy(record))
    return copy.deepcopy(record)


def _model_camera(state, record, new) -> None:
    """A camera the server model took in joins the source set; a renamed one keeps its record
    under its new name."""
    rt = _runtime(state)
    for listed in [rt.get("added", [])] + ([rt["cameras"]] if rt["cameras"] is not None else []):
        for camera in listed:
            if camera.get("id") == record["id"]:
                camera["name"] = record["name"]
                if "folder" in camera:
                    camera["folder"] = record["name"]
    listed = rt.get("listed")
    if listed is not None and any(c["id"] == record["id"] for c in listed[1]):
        for camera in listed[1]:
            if camera["id"] == record["id"]:
                camera["name"] = record["name"]
        rt["serial"] = listed[0] + 1
        rt["listed"] = (rt["serial"],) + listed[1:]
    if new:
        add_camera(state, record)


server_model.CAMERA_HOOKS.append(_model_camera)
model_check.CAMERA_ANSWERS.append(("sources: the source set", lambda state: all_cameras(state)))
server_model.id_source("camera", lambda state: server_model.ids_of(all_cameras(state)))


def _extra_lists(state):
    """The presets and patrols the source set's extras give, by (server, camera id there)."""
    out = {}
    for kind in ("preset", "patrol"):
        for server, entries in (_data(state)["camextra"].get(kind) or {}).items():
            for entry in entries if isinstance(entries, list) and server.isdigit() else []:
                if isinstance(entry, dict) and isinstance(entry.get(kind + "List"), list):
                    out.setdefault((int(server), entry.get("id")), {})[kind] = entry[kind + "List"]
    return out


model_check.PTZ_LIST_ANSWERS.append(("sources: the source set's extras", _extra_lists))


def forget_cameras(state):
    """The camera list is made again on its next use (another fixture's cameras changed)."""
    _runtime(state)["cameras"] = None


def all_cameras(state) -> list:
    rt = _runtime(state)
    if rt["cameras"] is None:
        # One camera, one record: every camera of the camera list is a camera of the source set
        # under its name, state and server, and every generated camera the list does not name
        # joins the list (listed_by_sources).
        listed = {c["id"]: c for c in camera_list.fixture_records(state)
                  if isinstance(c.get("id"), int) and isinstance(c.get("name"), str)}
        wall = rt.get("wall")
        host = []
        for c in state["cameras"]["cameras"]:
            record = {"id": c["id"], "name": c["name"], "ownerCrvId": 0, "host": c["ip"],
                      "port": c["port"], "vendor": c["vendor"], "model": c["model"],
                      "deleted": c.get("deleted", False), "isStatusUnrecognized": False,
                      "enableMulticast": False, "privilege": c.get("privilege", 31),
                      "camStatus": c.get("camStatus", 1), "enabled": c.get("enabled", True),
                      # Every host camera streams H.264 live (its websocket clip), in the
                      # profiles its player's record gives.
                      "camVideoType": c.get("camVideoType", "H.264"),
                      "stm_info": c.get("stm_info") or camera_info.streams_of(state, c)}
            if c["id"] in listed:
                record.update(_listed_state(listed[c["id"]]))
            host.append(record)
        if wall is not None:
            generated = [_wall_camera(i, False) for i in range(1, rt["size"] + 1)]
            generated += [_wall_camera(rt["size"] + i, True) for i in range(1, wall["intercoms"] + 1)]
            kept = {c["id"] for c in host}
        else:
            # The camera list app's host intercoms are the same cameras here (its camera 9,
            # "Front Intercom", which GetInfo and the intercom's log name so). Every camera of
            # the camera list is in the set at every size, those past its size after it.
            intercoms = {k: c for k, c in listed.items() if c.get("deviceType") == 128 and not c.get("ownerCrvId")}
            beyond = sorted(k - 3 for k in listed if k > rt["size"] + 3)
            # A camera of the seed that only the camera editor holds is that camera where the
            # set reaches its id.
            seeded = _seeded_cameras(state)
            generated = [_intercom_camera(intercoms[3 + i]) if 3 + i in intercoms
                         else _camera(i, listed.get(3 + i) or seeded.get(3 + i))
                         for i in list(range(1, rt["size"] + 1)) + beyond]
            kept = None
        made = [c for c in generated if c["id"] not in listed or kept is not None]
        # A camera wall is the host's cameras alone.
        extras = [copy.deepcopy(c) for extra in (EXTRA_CAMERAS if wall is None else []) for c in extra(state)]
        # The cameras other modules add are cameras of the server: the camera list holds them too.
        made += [c for c in extras if c["id"] not in listed]
        rt["listed"] = (rt.get("serial", 0) + 1, [_list_record(c) for c in made], kept)
        rt["serial"] = rt["listed"][0]
        cameras = host + generated + copy.deepcopy(rt.get("added", [])) + made_cameras.source_records(state) + extras
        osd = state["sources"].get("camosd", {})
        for c in cameras:
            c.update(copy.deepcopy(osd.get(str(c["id"]), {})))
        rt["cameras"] = cameras
        _with_profiles(state, cameras)
    return rt["cameras"]


def _with_profiles(state, cameras) -> None:
    """Gives every camera of the set whose record names no stream profiles ("stm_info") those of
    its editor's record (GetInfo), else the host's three, so that a player of the record knows
    what it plays (a camera without profiles shows as one whose format cannot be played). Run
    once the set is kept: the editor's records read the camera list, which reads the set."""
    from vsim.handlers import camera_detail  # pylint: disable=import-outside-toplevel
    lacking = [c["id"] for c in cameras if not c.get("stm_info")]
    if not lacking:
        return
    said = {r["id"]: r.get("stm_info") for r in camera_detail.records(state, lacking)}
    for c in cameras:
        if not c.get("stm_info"):
            c["stm_info"] = copy.deepcopy(said.get(c["id"]) or _HOST_STREAMS)


def _seeded_cameras(state) -> dict:
    """The cameras of data/seed_cameras.json without a camera list record, by id: their name,
    server, address and the editor record's status."""
    out = {}
    for thing in (state.get("seed_cameras") or {}).get("cameras", []):
        if not isinstance(thing, dict) or "list" in thing or not isinstance(thing.get("id"), int) \
                or not isinstance(thing.get("name"), str):
            continue
        detail = thing.get("detail") if isinstance(thing.get("detail"), dict) else {}
        record = {"id": thing["id"], "name": thing["name"]}
        owner = thing.get("ownerCrvId")
        if isinstance(owner, int) and owner:
            record["ownerCrvId"] = owner
            if isinstance(detail.get("camIdOnRecServer"), int):
                record["camIdOnRecServer"] = detail["camIdOnRecServer"]
        for member, kind in (("host", str), ("port", int), ("vendor", str), ("model", str)):
            if isinstance(thing.get(member), kind):
                record[member] = thing[member]
        status = detail.get("camStatus")
        record["camStatus"] = status if isinstance(status, int) and not isinstance(status, bool) else 1
        out[thing["id"]] = record
    return out


def listed_by_sources(state) -> tuple:
    """(a number that changes whenever the set is made again, the camera list records of the
    generated cameras no record of the camera list names, the ids of the camera list's own
    records that remain listed: None for all, a camera wall keeps the host's alone)."""
    all_cameras(state)
    return _runtime(state)["listed"]


camera_list.LISTED_BY_SOURCES.append(listed_by_sources)


def _ids_hash(cameras) -> int:
    return zlib.crc32(",".join(str(c["id"]) for c in cameras).encode()) + (1 << 33)


def _data(state) -> dict:
    return state["sources"]


def _int(ctx, name, default):
    value = ctx.param(name, default)
    return value if isinstance(value, int) and not isinstance(value, bool) else None


# Cameras -------------------------------------------------------------------------------------
def camera_list_v8(ctx):
    """Called by camera.py for "List" with the store's parameters."""
    start = _int(ctx, "start", 0)
    limit = _int(ctx, "limit", 0)
    if start is None or limit is None or start < 0 or limit < 0:
        return ctx.fail(101)
    cameras = object_access.filter_records(ctx.user, object_access.CAMERAS, all_cameras(ctx.state), "ownerCrvId")
    if not ctx.param("blIncludeDeletedCam", False):
        cameras = [c for c in cameras if not c.get("deleted")]
    page = cameras[start:start + limit] if limit else cameras[start:]
    data = {"cameras": page, "total": len(cameras)}
    if ctx.param("blIncludeIdsHash", False):
        data["idsHash"] = _ids_hash(cameras)
        skew = _runtime(ctx.state)["skew"]
        if skew.get(start, 0) > 0:
            skew[start] -= 1
            data["idsHash"] += 1
    return ctx.ok(data)


@vsim.api("BORV.Vantory.Camera", "GetStmKey")
async def get_stm_key(ctx):
    if ctx.param("crvIds") != -1 and ctx.param("crvIds") != "-1":
        return ctx.fail(120)
    keys = [{"camId": c["id"], "stmKey": "stm-%d-%s" % (c["id"], ctx.sid[-4:])}
            for c in all_cameras(ctx.state) if not c.get("deleted")]
    return ctx.ok({"stmKeys": keys})


# Other source families ------------------------------------------------------------------------
# Other modules' answers to a family's call with parameters of their own: (api, method) ->
# functions (ctx) -> reply, or None when the call is not theirs.
FAMILY_OVERRIDES = {}


def with_pairings(state, modules) -> None:
    """Each module's cameras paired with its ports ("io_port_pairing", by port index) are its
    stored pairing (log_centre.pairings), the one the module editor's "GetCamPairing" answers
    and saves; a module without one pairs no port."""
    from vsim.handlers import log_centre  # pylint: disable=import-outside-toplevel
    for module in modules if isinstance(modules, list) else ():
        if not isinstance(module, dict):
            continue
        owner = module.get("owner_crv_id") if isinstance(module.get("owner_crv_id"), int) else 0
        there = module.get("id_on_rec_server") if owner else module.get("id")
        stored = log_centre.pairings(state, owner, there)
        module.pop("io_port_pairing", None)
        if stored:
            by_port = {r.get("port_idx"): r for r in stored if isinstance(r, dict)}
            count = max((i for i in by_port if isinstance(i, int)), default=-1) + 1
            module["io_port_pairing"] = [
                {"blEnablePairing": bool(by_port.get(i, {}).get("blEnablePairing")), "cam_id": by_port.get(i, {}).get("cam_id", 0)}
                for i in range(count)]


def _family(name, api, method):
    async def handler(ctx):
        for override in FAMILY_OVERRIDES.get((api, method), []):
            reply = override(ctx)
            if reply is not None:
                return reply
        data = copy.deepcopy(_data(ctx.state)[name])
        if name == "iomodules":
            with_pairings(ctx.state, data.get("modules"))
        # An account sees the modules, speakers and speaker groups its profile grants.
        for key, kind, owner_key, total in (("modules", object_access.IO_MODULES, "owner_crv_id", "total"),
                                            ("ipSpeakers", object_access.SPEAKERS, "ownerCrvId", None),
                                            ("ipSpeakerGrps", object_access.SPEAKER_GROUPS, None, None)):
            if isinstance(data.get(key), list):
                data[key] = object_access.filter_records(ctx.user, kind, data[key], owner_key)
                if total:
                    data[total] = len(data[key])
        return ctx.ok(data)
    return handler


for _api, _method, _name in (("BORV.Vantory.IOModule", "Enum", "iomodules"),
                             ("BORV.Vantory.Transactions.Device", "Enum", "pos"),
                             ("BORV.Vantory.IPSpeaker", "Enum", "speakers"),
                             ("BORV.Vantory.IPSpeaker.Group", "Enum", "speakergroups"),
                             ("BORV.Vantory.Recording.Mount", "Load", "mounts"),
                             ("BORV.Vantory.Preload", "CamExtraSettingsLoad", "camextra")):
    vsim.api(_api, _method)(_family(_name, _api, _method))


def preload_parts(state, user=None) -> dict:
    """The source parts of "GblStorePreload" (the e-maps the user's profile grants)."""
    data = _data(state)
    from vsim.handlers import emap  # the list's records (emap.py reads this module's state)
    emaps = emap.list_records(state, user)
    return {"camGroup": copy.deepcopy(data["camgroups"]),
            "emapData": {"emap": emaps, "total": len(emaps)},
            "eventmount": copy.deepcopy(data["mounts"]["eventmount"])}


@vsim.api("BORV.Vantory.Layout", "List")
async def layout_list(ctx):
    if archive_layouts.is_archive_call(ctx):
        return await archive_layouts.layout_list(ctx)
    app_type = ctx.param("appType")
    if app_type not in (0, 1):
        return ctx.fail(120)
    data = _data(ctx.state)
    layouts = data["layouts"] if app_type == 0 else data["tl_layouts"]
    # The layouts of the group (0 live view, 1 timeline) the account's profile grants; the
    # automatic layout (id 0) is no saved layout and stays.
    granted = object_access.filter_records(ctx.user, object_access.LAYOUTS, layouts, owner=app_type)
    layouts = [layout for layout in layouts if layout in granted or layout.get("id") == 0]
    # The timeline set (handlers/timeline.py) brings its own sort setting.
    sort = data.get("tl_layout_sort", data["layout_sort"]) if app_type == 1 else data["layout_sort"]
    layouts = copy.deepcopy(layouts)
    _with_instant_playback(ctx.state, layouts)
    return ctx.ok({"layout": layouts, "sortInfo": sort})


# Channel item types that show a camera: camera, door and point-of-sale device (by the camera
# they are bound to) and IP speaker (its paired camera).
_CAMERA_CHANNELS = (0, 2, 5, 8)


def _with_instant_playback(state, layouts) -> None:
    """A camera's channel carries the camera's "enableInstPlay", as every channel the server
    lists does; a channel that names its own value (a layout saved with it) keeps it."""
    cameras = {c["id"]: c for c in all_cameras(state)}
    for layout in layouts:
        for channel in layout.get("Channels") or []:
            if not isinstance(channel, dict) or channel.get("itemType") not in _CAMERA_CHANNELS \
                    or "enableInstPlay" in channel:
                continue
            camera = cameras.get(channel.get("idOnHost", channel.get("id")), {})
            channel["enableInstPlay"] = bool(camera.get("enableInstPlay", False))


@vsim.api("BORV.Vantory.Layout", "LayoutLoad")
async def layout_load(ctx):
    if archive_layouts.is_archive_call(ctx):
        return await archive_layouts.layout_load(ctx)
    return ctx.ok({"layout": [copy.deepcopy(_data(ctx.state)["auto_layout"])]})


def _home_record(state, crv_id):
    return _data(state)["homemode"].get(str(crv_id))


@vsim.api("BORV.Vantory.TimeLapse", "ListTask")
async def timelapse_list(ctx):
    return ctx.ok({"task": copy.deepcopy(_data(ctx.state)["timelapse"].get("0", []))})


# Time-lapse tasks: saving and the recording check ------------------------------------------------
# The record members a save keeps, with their JSON types; "dayLimit" and "sizeLimitGB" come as
# decimal text (or integers) and are kept as integers, as the server stores them.
_TL_MEMBERS = {"name": str, "cameraId": int, "type": int, "recStartTime": int, "recEndTime": int,
               "streamProfType": int, "schedule": str, "trucateMinute": int, "compressFactor": int,
               "videoSmooth": int, "blReduceTimeFactor": bool, "detectMode": str, "reducedCompType": int,
               "reducedCompressFactor": int, "storagePath": str, "blCustomFolder": bool,
               "customFolder": str, "blLimitByDate": bool, "blLimitBySize": bool, "blRotateFile": bool}
_TL_COUNTS = ("dayLimit", "sizeLimitGB")


def _tl_runtime(state) -> dict:
    rt = _runtime(state)
    if "tl_refuse" not in rt:
        # "SaveTask" refused, and the commands ("Command": "EnableTask", ... alike), until null.
        rt["tl_refuse"] = Failures(methods=("SaveTask", "Command"))
    rt.setdefault("tl_next_id", 200)
    return rt


def _count(value):
    if isinstance(value, bool):
        return None
    if isinstance(value, int):
        return value
    if isinstance(value, str) and value.isdigit() and len(value) <= 9:
        return int(value)
    return None


def timelapse_save(state, crv_id, params):
    """The reply of "SaveTask" on server crv_id, and the stored record (or None)."""
    rt = _tl_runtime(state)
    refused = rt["tl_refuse"].reply("SaveTask")
    if refused:
        return refused, None
    tasks = _data(state)["timelapse"].get(str(crv_id))
    if tasks is None:
        return {"success": False, "error": {"code": 117}}, None
    record = {}
    for key, kind in _TL_MEMBERS.items():
        value = params.get(key)
        if value is None:
            continue
        if not isinstance(value, kind) or (kind is int and isinstance(value, bool)):
            return {"success": False, "error": {"code": 120}}, None
        record[key] = value
    for key in _TL_COUNTS:
        if key in params:
            value = _count(params[key])
            if value is None:
                return {"success": False, "error": {"code": 120}}, None
            record[key] = value
    task_id = params.get("id")
    if isinstance(task_id, int) and not isinstance(task_id, bool):
        existing = next((t for t in tasks if t.get("id") == task_id), None)
        if existing is None:
            return {"success": False, "error": {"code": 117}}, None
        existing.update(record)
        return {"success": True, "data": {"id": task_id}}, dict(existing)
    if params.get("enabled") is not True:
        return {"success": False, "error": {"code": 120}}, None
    rt["tl_next_id"] += 1
    record.update({"id": rt["tl_next_id"], "enabled": True, "deleted": False, "migrating": False,
                   "configuring": False, "storageAvailable": True, "status": 0, "occupiedSize": 0,
                   "progressPercent": 0, "cameraName": _camera_name(state, crv_id, record.get("cameraId"))})
    tasks.append(record)
    return {"success": True, "data": {"id": record["id"]}}, dict(record)


def _camera_name(state, crv_id, cam_id) -> str:
    for c in all_cameras(state):
        if c.get("ownerCrvId") == crv_id and c.get("camIdOnRecServer", c.get("id")) == cam_id:
            return c.get("name", "")
    return ""


def timelapse_test_recording(state, params):
    """The reply of "TestRecordingExist": success when a recording of the camera overlaps the
    range and the schedule has an active half hour."""
    cam, start, end = params.get("cameraId"), params.get("recStartTime"), params.get("recEndTime")
    schedule = params.get("schedule")
    if not all(isinstance(v, int) and not isinstance(v, bool) for v in (cam, start, end)) or \
            not isinstance(schedule, str):
        return {"success": False, "error": {"code": 120}}
    events = state.get("recordings", {}).get("events", [])
    found = any(e.get("cameraId") == cam and e.get("startTime", 0) < end and e.get("stopTime", 0) > start
                for e in events)
    if not found or "1" not in schedule[:336]:
        return {"success": False, "error": {"code": 400}}
    return {"success": True}


def _task_ids(value):
    """The ids of a comma-joined "id" (an integer alone too), or None when malformed."""
    if isinstance(value, int) and not isinstance(value, bool):
        return [value]
    if not isinstance(value, str) or not value or len(value) > 100000:
        return None
    ids = []
    for part in value.split(","):
        part = part.strip()
        if not part.isdigit() or len(part) > 9:
            return None
        ids.append(int(part))
    return ids


def timelapse_command(state, crv_id, method, params):
    """The reply of "EnableTask", "DisableTask" or "DeleteTask" on server crv_id, and the
    push group of what changed (None when nothing did)."""
    rt = _tl_runtime(state)
    refused = rt["tl_refuse"].reply("Command")
    if refused:
        return refused, None
    tasks = _data(state)["timelapse"].get(str(crv_id))
    ids = _task_ids(params.get("id"))
    keep = params.get("keepRec", 0)
    if tasks is None:
        return {"success": False, "error": {"code": 117}}, None
    if ids is None or keep not in (0, 1) or isinstance(keep, bool):
        return {"success": False, "error": {"code": 120}}, None
    by_id = {t.get("id"): t for t in tasks}
    if any(i not in by_id for i in ids):
        return {"success": False, "error": {"code": 117}}, None
    updated, removed = [], []
    for i in dict.fromkeys(ids):
        task = by_id[i]
        if method == "EnableTask":
            task["enabled"] = True
            updated.append(dict(task))
        elif method == "DisableTask":
            task["enabled"] = False
            updated.append(dict(task))
        elif keep == 1 and not task.get("deleted"):
            task.update({"deleted": True, "enabled": False})
            updated.append(dict(task))
        else:
            removed.append(i)
    if removed:
        tasks[:] = [t for t in tasks if t.get("id") not in removed]
        from vsim.handlers import timelapse_recordings  # pylint: disable=import-outside-toplevel
        timelapse_recordings.drop_tasks(state, crv_id, removed)
    group = {}
    if updated:
        group["updData"] = {"data": {"task": updated}}
    if removed:
        group["delData"] = {"data": [{"id": i} for i in removed]}
    return {"success": True, "data": {}}, group or None


async def _timelapse_command(ctx, method):
    reply, group = timelapse_command(ctx.state, 0, method, ctx.params)
    if group is not None:
        await push_channel.broadcast({"timeLapseTaskUpdate": {"timeLapseTaskRecord": group}})
    return reply


@vsim.api("BORV.Vantory.TimeLapse", "EnableTask")
async def timelapse_enable_task(ctx):
    return await _timelapse_command(ctx, "EnableTask")


@vsim.api("BORV.Vantory.TimeLapse", "DisableTask")
async def timelapse_disable_task(ctx):
    return await _timelapse_command(ctx, "DisableTask")


@vsim.api("BORV.Vantory.TimeLapse", "DeleteTask")
async def timelapse_delete_task(ctx):
    return await _timelapse_command(ctx, "DeleteTask")


@vsim.api("BORV.Vantory.TimeLapse", "SaveTask")
async def timelapse_save_task(ctx):
    reply, record = timelapse_save(ctx.state, 0, ctx.params)
    if record is not None:
        await push_channel.broadcast({"timeLapseTaskUpdate": {"timeLapseTaskRecord": {
            "updData": {"data": {"task": [record]}}}}})
    return reply


@vsim.api("BORV.Vantory.TimeLapse", "TestRecordingExist")
async def timelapse_test_recording_exist(ctx):
    return timelapse_test_recording(ctx.state, ctx.params)


def redirected(state, crv_id, call):
    """What a recording server answers to a call the host forwards to it; None for calls
    the fake recording servers do not serve (the redirect then echoes)."""
    api, method = call.get("api"), call.get("method")
    if (api, method) == ("BORV.Vantory.TimeLapse", "ListTask"):
        tasks = _data(state)["timelapse"].get(str(crv_id))
        if tasks is None:
            return {"success": False, "error": {"code": 417}}
        return {"success": True, "data": {"task": copy.deepcopy(tasks)}}
    if (api, method) == ("BORV.Vantory.TimeLapse", "SaveTask"):
        return timelapse_save(state, crv_id, call)[0]
    if (api, method) == ("BORV.Vantory.TimeLapse", "TestRecordingExist"):
        return timelapse_test_recording(state, call)
    if api == "BORV.Vantory.TimeLapse" and method in ("EnableTask", "DisableTask", "DeleteTask"):
        return timelapse_command(state, crv_id, method, call)[0]
    return None


webapi_path.REC_SERVER_CALLS.append(redirected)


# Test control --------------------------------------------------------------------------------
async def _read_json(request):
    try:
        return json.loads(await request.read())
    except ValueError:
        return None


def _ok(data):
    return web.json_response({"success": True, "data": data})


def _bad():
    return web.json_response({"success": False}, status=400)


async def _ctl_size(request):
    body = await _read_json(request)
    state = request.app["vsim"].state
    if not isinstance(body, dict) or not isinstance(body.get("cameras"), int) or body["cameras"] < 0:
        return _bad()
    rt = _runtime(state)
    rt["size"] = body["cameras"]
    intercoms = body.get("intercoms", 0)
    if not isinstance(intercoms, int) or isinstance(intercoms, bool) or intercoms < 0:
        return _bad()
    rt["wall"] = {"intercoms": intercoms} if body.get("hostOnly") is True else None
    rt["cameras"] = None
    return _ok({"total": len(all_cameras(state))})


async def _ctl_skew(request):
    body = await _read_json(request)
    if not isinstance(body, dict) or not isinstance(body.get("start"), int):
        return _bad()
    _runtime(request.app["vsim"].state)["skew"][body["start"]] = int(body.get("count", 1))
    return _ok({})


async def _ctl_apps(request):
    body = await _read_json(request)
    if not isinstance(body, dict):
        return _bad()
    request.app["vsim"].state["stores"]["apps_status"].update(body)
    return _ok({})


def _upsert(records, record, key="id"):
    for existing in records:
        if existing.get(key) == record.get(key):
            existing.update(record)
            return dict(existing)
    records.append(dict(record))
    return dict(record)


def _delete(records, rid, key="id"):
    records[:] = [r for r in records if r.get(key) != rid]


# kind: (command, group key, list key, the stored list); other handlers add theirs (va_tasks.py
# the analytics tasks, "iva")
RECORD_GROUPS = {
    "camera": ("camUpdate", "camRecord", "cameras", lambda s: all_cameras(s)),
    "camgroup": ("camGrpUpdate", "camGrpRecord", "data", lambda s: _data(s)["camgroups"]["data"]),
    "layout": ("layoutUpdate", "layoutRecord", "layout", lambda s: _data(s)["layouts"]),
    "tllayout": ("timelineLayoutUpdate", "timelineLayoutRecord", "layout",
                 lambda s: _data(s)["tl_layouts"]),
    "iomodule": ("iomodUpdate", "iomodRecord", "modules", lambda s: _data(s)["iomodules"]["modules"]),
    "timelapse": ("timeLapseTaskUpdate", "timeLapseTaskRecord", "task",
                  lambda s: _data(s)["timelapse"]["0"]),
    "speaker": ("ipSpeakerUpdate", "ipSpeakerRecord", "ipSpeakers",
                lambda s: _data(s)["speakers"]["ipSpeakers"]),
    "speakergroup": ("ipSpeakerGrpUpdate", "ipSpeakerGrpRecord", "ipSpeakerGrps",
                     lambda s: _data(s)["speakergroups"]["ipSpeakerGrps"]),
}

# Handlers that hold a family of the extras themselves (ptz.py the host PTZ cameras' presets and
# patrols): each is called (state, kind, server, camera id, new list) after a change.
EXTRA_CHANGES = []
_EXTRAS = {"preset": ("camPresetUpdate", "presetList"), "patrol": ("camPatrolUpdate", "patrolList"),
           "feregion": ("camFeRegionUpdate", "feRegionList")}
_EXTRA_KEYS = {"preset": "preset", "patrol": "patrol", "feregion": "feRegion"}


def _change_message(state, body):
    kind = body.get("kind")
    update, delete = body.get("update"), body.get("delete")
    if kind in RECORD_GROUPS:
        command, group_key, list_key, records = RECORD_GROUPS[kind]
        group = {}
        if isinstance(update, dict):
            group["updData"] = {"data": {list_key: [_upsert(records(state), update)]}}
        elif isinstance(delete, int):
            _delete(records(state), delete)
            group["delData"] = {"data": [{"id": delete}]}
        else:
            return None
        return {command: {group_key: group}}
    if kind == "emap":
        emaps = _data(state)["emaps"]
        if isinstance(update, dict):
            record = _upsert(emaps, update)
            return {"emapUpdate": {"emapRecord": {"updData": {"total": 1, "data": {"emap": [record]}}}}}
        if isinstance(delete, int):
            _delete(emaps, delete)
            return {"emapUpdate": {"emapRecord": {"delData": {"data": [{"id": delete}]}}}}
        return None
    if kind == "pos":
        devices = _data(state)["pos"]["data"]
        if isinstance(update, dict):
            return {"POSUpdate": {"POSStatus": [{"updateData": _upsert(devices, update)}]}}
        if isinstance(delete, int):
            record = next((d for d in devices if d["id"] == delete), {"id": delete})
            _delete(devices, delete)
            return {"POSUpdate": {"POSStatus": [{"delData": record}]}}
        return None
    if kind in _EXTRAS and isinstance(update, dict):
        command, list_key = _EXTRAS[kind]
        key = _EXTRA_KEYS[kind]
        crv, cam = str(update.get("crvId", 0)), update.get("camId")
        section = {crv: [{"id": cam, list_key: update.get("list", [])}]}
        extra = _data(state)["camextra"][key]
        extra.setdefault(crv, [])
        extra[crv] = [e for e in extra[crv] if e.get("id") != cam] + section[crv]
        for changed in EXTRA_CHANGES:
            changed(state, kind, update.get("crvId", 0), cam, section[crv][0][list_key])
        return {command: {key: {"updData": {key: section}}}}
    if kind == "homemode" and isinstance(update, dict):
        record = _home_record(state, update.get("crvId", 0))
        if record is None:
            return None
        record.update({k: v for k, v in update.items() if k != "crvId"})
        return {"taskqueueUpdate": {"taskqueue": [{"id": server_model.model(state).next_task_id(), "type": 24}]}}
    return None


async def _ctl_change(request):
    body = await _read_json(request)
    if not isinstance(body, dict):
        return _bad()
    state = request.app["vsim"].state
    message = _change_message(state, body)
    if message is None:
        return _bad()
    await push_channel.broadcast(message)
    task = _event_task(state, body)
    if task is not None:
        await push_channel.broadcast(task)
    return _ok({"message": message, "task": task})


def _event_task(state, body):
    """The event task the host queues after a camera group or layout change, or None."""
    from vsim.handlers import task_queue  # pylint: disable=import-outside-toplevel
    kind, update = body.get("kind"), body.get("update")
    changed = update.get("id") if isinstance(update, dict) else body.get("delete")
    if kind == "camgroup":
        return task_queue.event_message(state, 15, changed)
    if kind == "layout":
        return task_queue.event_message(state, 5, "update" if isinstance(update, dict) else "delete", changed, 0)
    if kind == "camera" and body.get("eventTask") is True:
        return task_queue.event_message(state, 1, changed)
    return None


async def _ctl_timelapse(request):
    body = await _read_json(request)
    if not isinstance(body, dict) or ("refuse" not in body and "refuseCmd" not in body):
        return _bad()
    rt = _tl_runtime(request.app["vsim"].state)
    try:
        for key, method in (("refuse", "SaveTask"), ("refuseCmd", "Command")):
            rt["tl_refuse"].arm_code(body, method, key=key, count=None)
    except ControlError:
        return _bad()
    return _ok({})


def routes(app):
    vsim.add_control_route(app, "POST", "sources/size", _ctl_size)
    vsim.add_control_route(app, "POST", "sources/skew", _ctl_skew)
    vsim.add_control_route(app, "POST", "sources/apps", _ctl_apps)
    vsim.add_control_route(app, "POST", "sources/change", _ctl_change)
    vsim.add_control_route(app, "POST", "sources/timelapse", _ctl_timelapse)
