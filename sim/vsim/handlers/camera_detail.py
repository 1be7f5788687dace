"""Camera details and per-camera snapshots.

"BORV.Vantory.Camera" "GetInfo" v8 on the host: "cameraIds" is one integer or the ids as text
joined by ", " (the list form); the reply is {"cameras": [...]} with the fixture record of each
known id, in the order asked (unknown ids are left out): this module's fixture, else the player's
record of a host camera (camera_info.py). Fixture: data/seed_cameras.json "detail" ("cameras": id -> the
camera object with "detailInfo", "videoCapList", "uiStmNoList" with and without a comma,
"profileSettingList", "camSchedule", "io_list" with "DINum" and "DONum", "AppList",
"param_chklist"; camera 107 has members of the wrong type). The camera list's (camera_list.py)
cameras of each kind of device settings have their records here too: 5 an ONVIF camera (its
account the probes' "probe-secret"), 19 a plain camera with its two outputs (not settable) and its
account, 10 a user-defined RTSP stream (account, port and a query), 16 a user-defined HTTP stream
without a port, 17 a user-defined MP4 file, 18 a cloud camera ("Netatmo") whose host is its
client id and secret joined by a comma (recording times 30, 5 and 10 seconds, no rotation). 20 a saved Korvix KX-320 (PAL, floor mount, video mode
"Corridor", a field of view the model does not offer, RTSP transport TCP with a keep-alive
method out of range, the streaming information source 1, the recording times and rotation of 18) and 21 a user-defined MP4 file several
folders deep; neither is in the camera list. 22 "Dock gate" and 23 "Side door" are saved Korvix
KX-320 cameras for the recording, schedule and live view fields: 22 with G711 audio, the field of view "Wide",
three streams ("uiStmNoList" "1,2,3": 1920x1080 at 30 variable, 1920x1080 at 25 constant 1024,
640x360 at 15 variable), a custom archive folder
and prefix, 14 days of rotation, the share path of the host's "archive" share, a record interval
of 60 minutes, pre- and post-recording 7 and 12 seconds, twelve profile entries, a week
"camSchedule" (Monday motion, Thursday customized 1, Saturday customized 2), detection and input
masks, the external input on, recording disabled, the live view from the camera, a multicast group
with ports, the dynamic stream on events (motion and digital input, maximized display, 20
seconds) and two seconds of buffering; 23 with empty folder and prefix texts, no days, a share
path no share has, an interval not offered (45), three profile entries, no schedule and no masks,
live view sources out of range (5 and -1), an empty multicast group without ports and MJPEG.
24 and 25 are saved Korvix KX-410 PTZ cameras
for the optimization and advanced device fields: 24 with every "param_chklist" bit set (the
recording server "Vantory" as its time server, forced every 48 hours with the last
synchronisation's time, 50 Hz exposure, the day/night schedule 7 to 19, time stamp on at the
bottom right in date and time, mirror on, flip off, rotation 180, a restart every 7 days with its
last time and after 5 minutes disconnected, the rotation option "stop recording", the disabled
host speaker 41 paired, the host's I/O module 21 with its first port); 25 with no bit set (so
every value left to the camera: 12-hour synchronisation, exposure 6 and day/night 4, the day
start 24, a position the model lacks, no rotation option, PTZ control off, the recording
server's speaker 42 unpaired, the I/O module 99 that no longer exists); 26 a saved Korvix KX-IC1
intercom whose "io_list" names its two inputs and its first output only, with its door lock,
doorbell, rex button, access and notification values; none of the three is in the camera list.
27 "Loading dock" (an AXIS camera of recording server 3) carries the schedule page's applications,
inputs, schedule and masks (camera_schedule.py, which also saves those members), recording times
60, 8 and 15 seconds and 30 days of rotation.
28 "Warehouse edge" is a saved Ambrel AM-B2, a model with edge storage, for the Edge recording tab
(camera_edge.py): edge recording on, motion and audio detection, weekdays 08:00 to 23:59, 10 s
before and 5 s after, 5-minute clips, the low-bandwidth profile (entry 9), retrieval on schedule
(Sunday 00:00 to 02:00 and Saturday 23:30 to 24:00).
29 "Lobby dome" is a saved Ambrel AM-D3 Dome, the optimization model with the combined date-and-time
format item and text (saved as 7), no forced synchronisation and no forced restart, its time server
"pool.ntp.org", time stamp at the bottom and rotation 180; the Optimization tab saves those members
(camera_optimization.py).
Camera 5 also has a week "camSchedule" (weekdays' daytime motion, Saturday customized 1, a Sunday
hour customized 2) with its detection masks, three streams ("uiStmNoList" "1,2,3":
variable, constant and smart bit rate), live view switched on events (motion, digital input, the
application of index 2 and the maximized display; 20 seconds), an application that is an event
and one that is not, a paired speaker and codec optimisation; camera 108 ("AXIS") has six
possible streams of which 6, 4 and 1 are used, automatic live view, the built-in motion
detection application (index 0), another one and one whose index (21) has no event position.

"BORV.Vantory.Camera" "GetSnapshot" (the host's own call, and a recording server's reached through
"BORV.Vantory.CMS" "Redirect" with "isImage"): a JPEG of the camera's picture as its stream shows
it (its colour, shape and name; vsim/mediacache.py's `still`), in the size of its default live
profile or the "width" and "height" the call asks (16x16 to 3840x2160), made by ffmpeg once per
camera and size and kept; a camera no list holds gets a picture of its own under "Camera <id>"
(for a recording server's, its colour from that server's id too), a camera id that is no integer
the 2x2 grey PNG. Every call is counted per camera: "host:<id>" or "<crvId>:<id>", and its query
kept ("snapshotQueries").

Test control (test mode only):
    POST /__sim/camdetail {"variant": v, "count": k}
                    the next k (default 1) GetInfo calls answer the variant instead: "two"
                    (two cameras), "none" (an empty list), "typed" ("cameras" an object) or
                    "fail" (error 117)
    POST /__sim/camdetail {"camera": {...}}
                    replaces (or adds) the fixture record with that "id"
    POST /__sim/camdetail {"snapshotError": "<key>", "count": k}
                    the next k snapshot calls for that camera key answer an HTML error page
                    (a body that is no image); with "status": s (400 to 599) an HTTP error s
    POST /__sim/camdetail {"snapshotDelayMs": n}
                    later snapshot answers wait n ms (0 at reset), for requests caught in flight
    GET  /__sim/camdetail/state
                    {"snapshots": {key: count}, "getinfo": [params of each GetInfo call],
                     "probes": [each CamCapRemote call without its password],
                     "snapshotQueries": [the raw query of each snapshot call, in arrival order]}

A fixture record of a camera that the camera list also holds (5, 10, 16 to 19) takes the codec
("type") and stream profiles ("stm_info") of its player's record (camera_info.py's list record)
where it has none: the camera's players (the event detection tab's among them) pick a stream of
its size and codec.

Every GetInfo record also carries the event detection members of camera_event.py ("MDCap",
"ADCap", "TDCap", "PDCap", "PDDepend", "MDModeList", "AppList") where it lacks them.

The record of a camera that the camera list app lists (camera_list.py; the player's cameras 1 to 3
among them) holds what a server stores for every camera it lists, where the record leaves it out
(complete_record): the address and port of its row, an account, the codec of its streams, the
recording interval and times, the rotation of its row, the recording folder of its row's share
on its own server (else that server's first usable folder, share.recording_path), twelve profile
entries and a whole week of continuous recording; so that the editor of any listed camera opens
with every field filled and saves. "CamSaveAll" of a listed camera without a record here keeps
the saved members beside its record (save_members), answered from then on.

"BORV.Vantory.CameraCap" "CamCapRemote" v1: see the section at the end (what the camera reports and
the probe's failures are scripted in camera_remote_cap.py).
"""

import asyncio
import copy
import json

from aiohttp import web

import vsim
from vsim import mediacache, wire
from vsim.handlers import camera_event, camera_info, camera_list, camera_remote_cap, made_cameras, share, webapi_path

KEY = "camera_detail"
RUNTIME = "camera_detail_runtime"

_GREY_PNG = bytes.fromhex(
    "89504e470d0a1a0a0000000d494844520000000200000002080000000057dd52f80000000e49444154789c"
    "6368686068680000060602012cc150d70000000049454e44ae426082")

_ERROR_PAGE = b"<html><body><h1>500 Internal Server Error</h1></body></html>"


def _runtime(state) -> dict:
    rt = state.get(RUNTIME)
    if rt is None:
        rt = {"variant": None, "variant_count": 0, "snapshot_errors": {}, "snapshots": {}, "getinfo": [],
              "snapshot_delay_ms": 0, "snapshot_queries": []}
        state[RUNTIME] = rt
    return rt


@vsim.api("BORV.Vantory.Camera", "GetInfo")
async def camera_detail(ctx):
    rt = _runtime(ctx.state)
    rt["getinfo"].append({k: v for k, v in ctx.params.items() if k not in ("api", "method")})
    if rt["variant_count"] > 0:
        rt["variant_count"] -= 1
        variant = rt["variant"]
        if variant == "fail":
            return ctx.fail(117)
        if variant == "two":
            cams = list(ctx.state[KEY]["cameras"].values())[:2]
            return ctx.ok({"cameras": copy.deepcopy(cams)})
        if variant == "none":
            return ctx.ok({"cameras": []})
        if variant == "typed":
            return ctx.ok({"cameras": {"id": 1}})
    ids = wire.int_list(ctx.param("cameraIds"))
    if ids is None:
        return ctx.fail(120)
    # The event detection members (capability masks, PIR dependency, motion modes, applications).
    return ctx.ok({"cameras": camera_event.add_detection_members(records(ctx.state, ids), ctx.state)})


def records(state, ids) -> list:
    """The GetInfo records of the known cameras among ids, in their order: this module's fixture
    record, else the player's record of a host camera (camera_info.py), else for a camera that only
    the camera list app's fixture holds (not one of the player's cameras of data/seed_cameras.json "player",
    removed or not) a record of its entry there; each completed with what the server stores for a
    camera of its list (complete_record) and with what the editor saved on a camera this fixture
    does not hold (save_members)."""
    cameras = state[KEY]["cameras"]
    host = camera_info.host_records(state, [i for i in ids if str(i) not in cameras])
    entries = {c["id"]: c for c in camera_list.cameras(state)}
    players = {c["id"] for c in state["cameras"]["cameras"]}
    out = []
    for i in ids:
        entry = entries.get(i)
        if str(i) in cameras:
            record = _with_stream_members(cameras[str(i)], None if i in players else entry)
        elif made_cameras.is_made(state, i):
            record = _with_stream_members(made_cameras.detail_record(state, i), entry)
        elif i in host:
            record = host[i]
        elif entry is not None and i not in players:
            record = camera_info.list_record(entry)
        else:
            continue
        out.append(_with_saved(state, complete_record(state, record, entry)))
    return out


# What the server keeps for every camera it lists, from the camera's adding on (complete_record).
_CODECS = {1: "MJPEG", 3: "H.264", 6: "H.265"}
_PROFILES = "1,1,1,1,2,2,2,2,3,3,3,3"


def complete_record(state, record: dict, entry) -> dict:
    """The record (changed in place) with what the server stores for a camera of its camera list
    (entry: the camera's row of camera_list.py; None leaves the record as it is) where the record
    leaves it out: the address and port of the row, an account, the codec of its streams, a record
    interval of 30 minutes with 5 seconds before and 10 after an event, the rotation of the row
    (30 days and 50 GB where the row keeps none), the recording folder of the row's share on the
    camera's server (else that server's first usable folder; share.py), twelve profile entries
    and a schedule recording the whole week."""
    if entry is None:
        return record
    record.setdefault("host", entry.get("host", ""))
    record.setdefault("port", entry.get("port", 80))
    detail = record.setdefault("detailInfo", {})
    if not isinstance(detail, dict):
        return record
    owner = record.get("ownerCrvId", entry.get("ownerCrvId", 0))
    stored = {
        "camUserName": "admin", "camPassWord": "camera-%d-secret" % entry["id"],
        "camVideoType": _CODECS.get(record.get("type", entry.get("type")), "H.264"),
        "camRecTime": 30, "camPreRecTime": 5, "camPostRecTime": 10,
        "camIsRotByDate": entry.get("is_rotated_by_date") is True,
        "camRotByDate": entry.get("rotation_by_date") or 30,
        "camIsRotBySpace": entry.get("is_rotated_by_space") is True,
        "camRotBySpace": entry.get("rotation_by_space") or 50,
        "camRecSharePath": share.recording_path(state, owner if isinstance(owner, int) else 0,
                                                entry.get("camRecShare", "")),
        "profileSettingList": _PROFILES,
    }
    for name, value in stored.items():
        detail.setdefault(name, value)
    if "camSchedule" not in detail:
        detail["camSchedule"] = [[1] * 48 for _ in range(7)]
    return record


SAVED = "camera_detail_saved"


def _saved(state) -> dict:
    saved = state.get(SAVED)
    if saved is None:
        saved = {}
        state[SAVED] = saved
    return saved


def save_members(state, cam_id: int, top: dict, detail: dict) -> None:
    """The editor's save of a camera whose record this module's fixture does not hold: its
    members are kept here and answered over the record from then on (until a reset)."""
    saved = _saved(state).setdefault(cam_id, {"top": {}, "detail": {}})
    saved["top"].update(copy.deepcopy(top))
    saved["detail"].update(copy.deepcopy(detail))


def _with_saved(state, record: dict) -> dict:
    saved = _saved(state).get(record.get("id"))
    if saved is None:
        return record
    record.update(copy.deepcopy(saved["top"]))
    if saved["detail"] and isinstance(record.get("detailInfo"), dict):
        record["detailInfo"].update(copy.deepcopy(saved["detail"]))
    return record


def _with_stream_members(fixture: dict, entry) -> dict:
    """A copy of a fixture record; for a camera the camera list holds (one the simulator streams)
    with the codec ("type") and stream profiles ("stm_info") of its player's record where the
    fixture has none, so that a player of the record knows what it plays."""
    record = copy.deepcopy(fixture)
    if entry is not None:
        player = camera_info.list_record(entry)
        for name in ("type", "stm_info"):
            if name not in record:
                record[name] = player[name]
    return record


def _asked_size(params: dict):
    """The picture size a snapshot call asks with "width" and "height", or None."""
    width, height = wire.int_value(params.get("width")), wire.int_value(params.get("height"))
    if width is None or height is None or not (16 <= width <= 3840 and 16 <= height <= 2160):
        return None
    return width, height


async def _snapshot(state, key: str, cam_id, crv_id: int, params: dict, query: str = ""):
    rt = _runtime(state)
    rt["snapshots"][key] = rt["snapshots"].get(key, 0) + 1
    rt["snapshot_queries"].append(query)
    errors = rt["snapshot_errors"]
    if errors.get(key, (0, None))[0] > 0:
        count, status = errors[key]
        errors[key] = (count - 1, status)
        return web.Response(body=_ERROR_PAGE, content_type="text/html", status=status or 200)
    if not isinstance(cam_id, int) or isinstance(cam_id, bool):
        return web.Response(body=_GREY_PNG, content_type="image/png")
    from vsim.handlers import camera_media  # it reads this module's records
    camera = camera_media.camera(state, cam_id, crv_id)
    if camera is None:
        # A camera no list holds: a picture of its own all the same, under its id.
        seed = cam_id if crv_id == 0 else crv_id * 1000 + cam_id
        camera = camera_media.Camera(seed, "Camera %d" % cam_id, "mjpeg", [(1, 640, 360, 10)])
    recipe = camera.recipe(camera.default_profile)
    size = _asked_size(params)
    if size is not None:
        recipe = dict(recipe, width=size[0], height=size[1])
    return web.Response(body=await mediacache.still(recipe), content_type="image/jpeg")


@vsim.api("BORV.Vantory.Camera", "GetSnapshot")
async def camera_snapshot(ctx):
    cam_id = wire.int_value(ctx.param("cameraId"))
    delay = _runtime(ctx.state)["snapshot_delay_ms"]
    if delay > 0:
        await asyncio.sleep(delay / 1000)
    return await _snapshot(ctx.state, f"host:{cam_id}", cam_id, 0, ctx.params, ctx.request.query_string)


async def redirected(state, crv_id, call):
    """A recording server's snapshot call reached through the host's redirect."""
    if call.get("api") != "BORV.Vantory.Camera" or call.get("method") != "GetSnapshot":
        return None
    cam_id = wire.int_value(call.get("cameraId"))
    return await _snapshot(state, f"{crv_id}:{cam_id}", cam_id, crv_id, call, json.dumps(call, sort_keys=True))


webapi_path.REC_SERVER_ASYNC_CALLS.append(redirected)


async def _read_json(request):
    try:
        return json.loads(await request.text())
    except ValueError:
        return None


async def _ctl(request):
    body = await _read_json(request)
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    state = request.app["vsim"].state
    rt = _runtime(state)
    count = body.get("count", 1)
    if "variant" in body:
        rt["variant"] = body["variant"]
        rt["variant_count"] = count
    if isinstance(body.get("camera"), dict) and "id" in body["camera"]:
        state[KEY]["cameras"][str(body["camera"]["id"])] = body["camera"]
    if "snapshotError" in body:
        status = body.get("status")
        if status is not None and (not isinstance(status, int) or not 400 <= status <= 599):
            return web.json_response({"success": False}, status=400)
        rt["snapshot_errors"][str(body["snapshotError"])] = (count, status)
    if isinstance(body.get("snapshotDelayMs"), int) and body["snapshotDelayMs"] >= 0:
        rt["snapshot_delay_ms"] = body["snapshotDelayMs"]
    return web.json_response({"success": True})


async def _ctl_state(request):
    rt = _runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"snapshots": rt["snapshots"], "getinfo": rt["getinfo"],
                                                        "probes": rt.get("probes", []),
                                                        "snapshotQueries": rt["snapshot_queries"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "camdetail", _ctl)
    vsim.add_control_route(app, "GET", "camdetail/state", _ctl_state)


# ---- Capability probe of ONVIF and generic cameras ------------------------------------------
# "BORV.Vantory.CameraCap" "CamCapRemote" v1: the camera password arrives only inside the
# encrypted block ("camPass"); a plain "camPass" parameter is refused (error 120). The reply is
# {"result": 0, "camCap": [{what the camera reports (camera_remote_cap.py), "vendor", "model", "ip",
# "port", "cmd"}]}; the probes are recorded
# without the password (GET /__sim/camdetail/state "probes", with "passwordMatched": whether the
# decrypted password was "probe-secret").

PROBE_PASSWORD = "probe-secret"


@vsim.api("BORV.Vantory.CameraCap", "CamCapRemote")
async def cam_cap_remote(ctx):
    if ctx.param("camPass") is not None:
        return ctx.fail(120)
    block = webapi_path.decrypt_block(ctx.param(webapi_path.CIPHER_KEY)) or {}
    rt = _runtime(ctx.state)
    probes = rt.setdefault("probes", [])
    probe = {k: ctx.param(k) for k in ("camId", "vendor", "model", "camChannel", "camIP", "camPort", "camUser",
                                      "camCapCmd")}
    password = block.get("camPass")
    try:  # parameters travel JSON-encoded, inside the block too
        password = json.loads(password)
    except (TypeError, ValueError):
        pass
    probe["passwordMatched"] = password == PROBE_PASSWORD
    probes.append(probe)
    if camera_remote_cap.take_failure(ctx.state):
        return ctx.fail(117)
    cap = camera_remote_cap.reported_members(ctx.state)
    cap.update({"vendor": probe["vendor"], "model": probe["model"], "ip": probe["camIP"], "port": probe["camPort"],
                "cmd": probe["camCapCmd"]})
    return ctx.ok({"result": 0, "camCap": [cap]})
