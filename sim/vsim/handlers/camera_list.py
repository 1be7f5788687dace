"""BORV.Vantory.Camera for the camera list app: "List" v8 with "blFromCamList" (the 39 fields of
each camera, "total" and "sortInfo"), "CountByCategory" and "EnumFilterData" v8.

Fixture data/seed_cameras.json "list": "cameras" (cameras in every status and transient flag, an
unstable one, one without a host address, ONVIF generic and user-defined models, a phone camera
of the "Borvath" vendor, fisheye and intercom cameras, third streams, a remote recording folder,
disabled recording, cameras of the recording servers 3 and 5 behind the central-management
host, and camera 15 of server 8, which runs without recording: the tests add that server with
"stores/crv", status 14; a user-defined HTTP stream, a user-defined MP4 file, a cloud camera and
a plain one, 16 to 19, whose device settings camera_detail.py holds; digital inputs and outputs
for the I/O port app: 1 "Lobby" two inputs and one output, 9 "Front Intercom" two of each, 19
"Reception" two outputs; camera_info.py adds what the ports can do). A member a camera leaves
out takes the server's default (see _full). "analyticsType" and "rec_storage_status" are what the
filter keys of the same names match. A camera without a "type" streams H.264 (3); its "GetInfo"
record follows from its entry here (camera_info.list_record). The groups and layouts are
those of data/sources.json ("camgroups", "layouts"), as the source and layout stores load them.

Filters of List and CountByCategory (each value key only while its "bl...Checked" key is true):
"camStatus" (1: 1, 9, 14; 3: 3 and 15-18; 12: 0, 4-6, 8, 10-13; else itself), "vendor" and
"model" (under "blVendorChecked"; model also with "blModelChecked"; the vendor "unrecognized" is
that of the cameras of status flags 1), "keyword" (name, vendor,
model, host; any case), "groupId" (0: all groups), "ownerCrvId" (-1: all servers), "deviceType"
(2: video servers, else the others) and "cameraType" (the device type bits), "analyticsType",
"layout" (the cameras of a layout: its "Channels" of "itemType" 0 by "crvId" and "idOnHost", as
the client reads them), and
"rec_storage_status". "sortInfo" "id|name|ip,asc|desc" sorts the reply (by owner, deletion and
id; the case-folded name; the dotless address) and is echoed; without it "id,asc" is answered.
"start" and "limit" page the sorted list (limit 0: all).

CountByCategory answers {"cam_status": {"-1": n, "<status class>": n} (the class a status counts
under, as the "camStatus" filter asks for it: 1, 3, 12, or the status itself), "cam_group": {"-1": n,
"<group>": n}, "cam_device": {"-1": n, "<bits>": n}, "cam_brand": {"-1": n, "<vendor>": n} (an
unrecognised camera, status flags 1, counts under "unrecognized"), "server": {"-1": n,
"<crvId>": n}, "total": n, "recCntTmstmp": t}.

Test control (test mode only):
    POST /__sim/camlist/change {"update": {camera fields with "id"}} or {"delete": id}
         changes the fixture and pushes "camUpdate" {"camRecord": {"updData": {"data":
         {"cameras": [full record]}}}} or {"camRecord": {"delData": {"data": [{"id": id}]}}};
         answers the message
    GET  /__sim/camlist/state                    the cameras as served
    POST /__sim/camlist/synthetic {"count": n}   from then on "List" answers n generated small
         records {"id": 1.., "name": "C<id>"} (about 30 bytes each; paged by "start" and
         "limit" as the fixture's list is; "total" n, "sortInfo" "id,asc") and CountByCategory counts n cameras of status 1, as a server listing more
         cameras than any real one would; {"count": 0} switches it off (so does a reset);
         with "empty": true the n records are empty objects "{}" (3 bytes each), the shape of a
         server that floods the list with values (the records of a hostile server: for a
         list of complete cameras at scale, see list_size.py, whose made cameras follow the
         fixture's here)
"""

import copy
import json
import time

from aiohttp import web

import vsim
from vsim import model as server_model
from vsim.context import WrittenReply
from vsim.handlers import made_cameras, object_access, push_channel

KEY = "camera_list"
DEFAULTS = {
    "camIdOnRecServer": 0, "ownerCrvId": 0, "volume_space": 0.0, "is_rotated_by_space": False,
    "rotation_by_space": 0, "is_rotated_by_date": False, "rotation_by_date": 0, "recStatus": 0,
    "camStatus": 1, "enabled": True, "status_flags": 0, "resolution": "", "audioType": 0, "type": 3,
    "stm_info": [], "audioOut": False, "presetNum": 0, "privilege": 31, "ptzCap": 0,
    "snapshot_path": "", "blDisableRec": False, "update_time": 0, "camRecShare": "",
    "camRecVolume": "", "camRecShareMountType": 0, "camRecStorageStatus": 0,
    "enableMulticast": False, "stmFisheyeType": 0, "blPtzShowIcon": False, "DINum": 0, "DONum": 0,
    "blThirdStream": False, "deviceType": 1, "host": "", "port": 80, "vendor": "", "model": "",
    "name": "", "analyticsType": 0, "rec_storage_status": 0,
}


def _runtime(state) -> dict:
    rt = state.get(KEY + "_runtime")
    if rt is None:
        rt = {"cameras": copy.deepcopy(state[KEY]["cameras"]), "timestamp": int(time.time())}
        state[KEY + "_runtime"] = rt
    return rt


def _full(camera: dict) -> dict:
    record = dict(DEFAULTS)
    record.update(camera)
    streams = record.get("stm_info") or []
    if streams and not record.get("resolution"):
        record["resolution"] = streams[0].get("resolution", "")
    return record


# Members a camera of the list is matched by that "List" does not send.
UNSENT = ("analyticsType", "rec_storage_status")


def _dumps(value) -> str:
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False)


def _sent(camera: dict) -> dict:
    return {k: v for k, v in camera.items() if k not in UNSENT}


def _made_cache(state) -> tuple:
    """(serial, the made cameras of the list size (made_cameras.py) filled in, {id(camera): (the
    record "List" sends, its JSON text)}), made once per change of the made cameras: a server
    keeps what it answers for thousands of cameras until they change."""
    cached = state.get(KEY + "_made")
    serial = made_cameras.serial(state)
    if cached is None or cached[0] != serial:
        records = [_full(c) for c in made_cameras.list_records(state)]
        sent = {}
        for record in records:
            served = _sent(record)
            sent[id(record)] = (served, _dumps(served))
        cached = (serial, records, sent)
        state[KEY + "_made"] = cached
    return cached


def _made(state) -> list:
    return _made_cache(state)[1]


# The status of a deleted camera.
DELETED = 2
# The source set's generated cameras as this list holds them (sources.py): functions (state) ->
# (serial, records, the ids of this list's own records that stay listed or None for all).
LISTED_BY_SOURCES = []


def fixture_records(state) -> list:
    """This list's own cameras as the fixture writes them, filled in."""
    return [_full(c) for c in state[KEY]["cameras"]]


def _generated_cache(state) -> tuple:
    """(serial, the source set's generated cameras filled in, {id(camera): (sent record, its JSON
    text)}, the ids of the own records kept or None), made once per making of the source set."""
    if not LISTED_BY_SOURCES:
        return (None, [], {}, None)
    serial, records, kept = LISTED_BY_SOURCES[0](state)
    cached = state.get(KEY + "_generated")
    if cached is None or cached[0] != serial:
        full = [_full(c) for c in records]
        sent = {}
        for record in full:
            served = _sent(record)
            sent[id(record)] = (served, _dumps(served))
        cached = (serial, full, sent, kept)
        state[KEY + "_generated"] = cached
    return cached


def cameras(state) -> list:
    _, generated, _, kept = _generated_cache(state)
    rt = _runtime(state)
    own = [_full(c) for c in rt["cameras"] if kept is None or c.get("id") in kept]
    # A camera removed from the list is gone, whichever list made it.
    ids = {c.get("id") for c in own} | rt.get("removed", set())
    return own + [c for c in generated if c["id"] not in ids] + _made(state)


def host_camera(state, cam_id: int):
    """The stored record of the host camera cam_id (changed in place by its caller), or None."""
    return next((c for c in _runtime(state)["cameras"] if c["id"] == cam_id and not c.get("ownerCrvId")), None)


def listed_camera(state, cam_id: int):
    """The stored record of the camera cam_id of any server (changed in place by its caller), or
    None."""
    return next((c for c in _runtime(state)["cameras"] if c["id"] == cam_id), None)


async def update_camera(state, update: dict, source=None) -> dict:
    """Applies update (camera fields with "id", a camera it names no record of is added) as the
    server changes a camera, and pushes the camera's whole record as "camUpdate"; returns the
    message pushed. Every consumer of the push reads the one record: with source (the camera's
    record in the source list, sources.py), the record pushed is that one over this list's, so
    that the source list keeps the camera as it has it, and the update over both."""
    rt = _runtime(state)
    rt["timestamp"] += 1
    target = next((c for c in rt["cameras"] if c["id"] == update["id"]), None)
    if target is None:
        target = {"id": update["id"]}
        rt["cameras"].append(target)
    target.update(update)
    record = _full(target)
    if source is not None:
        record.update(source)
        record.update(update)
    message = {"camUpdate": {"camRecord": {"updData": {"data": {"cameras": [record]}}}}}
    await push_channel.broadcast(message)
    return message


_ADDED_MEMBERS = ("id", "name", "host", "port", "vendor", "model")


def _model_camera(state, record, new) -> None:
    """A camera the server model took in (an add wizard's) or renamed joins or changes the list."""
    listed = _runtime(state)["cameras"]
    found = next((c for c in listed if c.get("id") == record["id"]), None)
    if found is None and new:
        entry = {k: record[k] for k in _ADDED_MEMBERS if k in record}
        if record.get("ownerCrvId"):
            entry.update(ownerCrvId=record["ownerCrvId"], camIdOnRecServer=record["camIdOnRecServer"])
        listed.append(entry)
    elif found is not None:
        found["name"] = record["name"]


server_model.CAMERA_HOOKS.append(_model_camera)
server_model.id_source("camera", lambda state: server_model.ids_of(_runtime(state)["cameras"]))


def _flag(ctx, name) -> bool:
    return ctx.param(name, False) is True


def _int(ctx, name, default=0):
    value = ctx.param(name, default)
    return value if isinstance(value, int) and not isinstance(value, bool) else default


def _text(ctx, name) -> str:
    value = ctx.param(name, "")
    return value if isinstance(value, str) else str(value)


def _status_ok(wanted: int, status: int) -> bool:
    if wanted == 1:
        return status in (1, 9, 14)
    if wanted == 3:
        return status == 3 or 15 <= status <= 18
    if wanted == 12:
        return status in (0, 4, 5, 6, 8, 10, 11, 12, 13)
    return status == wanted


# The status classes the client's status tree names and its status filter asks for ("camStatus"
# of List and CountByCategory): normal, disconnected and others gather several statuses.
STATUS_CLASSES = (1, 3, 12)


def status_class(status: int) -> int:
    """The entry of the status tree a camera status counts under: 1 (normal), 3 (disconnected),
    12 (others), or the status itself (2 deleted, 7 disabled, anything unknown)."""
    for wanted in STATUS_CLASSES:
        if _status_ok(wanted, status):
            return wanted
    return status


def _groups(state) -> dict:
    """Group id (text) -> the host ids of its cameras, from the source list's groups."""
    return {str(g.get("id")): [c.get("id") for c in g.get("camList", [])]
            for g in state["sources"]["camgroups"]["data"]}


def _in_group(state, cam_id: int, group_id: int) -> bool:
    groups = _groups(state)
    if group_id == 0:
        return any(cam_id in ids for ids in groups.values())
    return cam_id in groups.get(str(group_id), [])


def _on_layout(state, cam: dict, layout_id: int) -> bool:
    for layout in state["sources"]["layouts"]:
        if layout.get("id") == layout_id:
            return any(ch.get("itemType") == 0 and ch.get("crvId") == cam["ownerCrvId"]
                       and ch.get("idOnHost") == cam["id"] for ch in layout.get("Channels", []))
    return False


def _brand(cam: dict) -> str:
    """The brand a camera is counted and listed under."""
    return "unrecognized" if cam["status_flags"] == 1 else cam["vendor"]


# The filters of List and CountByCategory, each on only while its flag is true.
FILTER_FLAGS = ("blStatusChecked", "blVendorChecked", "blKeywordChecked", "blGroupChecked", "blServerChecked",
                "blDeviceTypeChecked", "blAnalyticsTypeChecked", "blLayoutChecked", "blRecStorageStatusChecked")


def _found(ctx) -> list:
    """The host's cameras that the account's profile grants and the call's filters match."""
    granted = object_access.filter_records(ctx.user, object_access.CAMERAS, cameras(ctx.state), "ownerCrvId")
    if not any(_flag(ctx, name) for name in FILTER_FLAGS):
        return list(granted)
    return [c for c in granted if _matches(ctx, c)]


def _matches(ctx, cam: dict) -> bool:
    if _flag(ctx, "blStatusChecked") and not _status_ok(_int(ctx, "camStatus", 1), cam["camStatus"]):
        return False
    if _flag(ctx, "blVendorChecked"):
        vendor = _text(ctx, "vendor")
        if vendor and vendor != _brand(cam):
            return False
        model = _text(ctx, "model")
        if _flag(ctx, "blModelChecked") and model and model != cam["model"]:
            return False
    if _flag(ctx, "blKeywordChecked"):
        keyword = _text(ctx, "keyword").lower()
        if not any(keyword in str(cam[k]).lower() for k in ("name", "vendor", "model", "host")):
            return False
    if _flag(ctx, "blGroupChecked") and not _in_group(ctx.state, cam["id"], _int(ctx, "groupId")):
        return False
    if _flag(ctx, "blServerChecked"):
        owner = _int(ctx, "ownerCrvId", -1)
        if owner != -1 and owner != cam["ownerCrvId"]:
            return False
    if _flag(ctx, "blDeviceTypeChecked"):
        if _flag(ctx, "blCameraTypeChecked"):
            if cam["deviceType"] != _int(ctx, "cameraType"):
                return False
        elif (cam["deviceType"] == 2) != (_int(ctx, "deviceType") == 2):
            return False
    if _flag(ctx, "blAnalyticsTypeChecked") and cam["analyticsType"] != _int(ctx, "analyticsType"):
        return False
    if _flag(ctx, "blLayoutChecked") and not _on_layout(ctx.state, cam, _int(ctx, "layout")):
        return False
    if _flag(ctx, "blRecStorageStatusChecked") and cam["rec_storage_status"] != _int(ctx, "rec_storage_status"):
        return False
    return True


def _sort(records: list, sort_info: str) -> str:
    parts = [p for p in sort_info.split(",") if p] if isinstance(sort_info, str) else []
    kind, order = (parts[0], parts[1]) if len(parts) == 2 else ("id", "asc")
    if kind not in ("id", "name", "ip") or order not in ("asc", "desc"):
        kind, order = "id", "asc"
    if kind == "name":
        records.sort(key=lambda c: c["name"].casefold(), reverse=order == "desc")
    elif kind == "ip":
        records.sort(key=lambda c: (c["host"].replace(".", ""), c["port"]), reverse=order == "desc")
    else:
        records.sort(key=lambda c: c["id"], reverse=order == "desc")
        records.sort(key=lambda c: (c["ownerCrvId"], c["camStatus"] == 2))
    return "%s,%s" % (kind, order)


SYNTHETIC_KEY = KEY + "_synthetic"


def _synthetic_reply(count: int, empty: bool = False, start: int = 0, limit: int = 0) -> bytes:
    """The page of the n generated records from start (limit of them, 0: all), "total" n."""
    last = min(count, start + limit) if limit else count
    ids = range(start + 1, last + 1)
    if empty:
        records = ",".join(["{}"] * len(ids))
    else:
        records = ",".join('{"id":%d,"name":"C%d"}' % (i, i) for i in ids)
    return ('{"success":true,"data":{"cameras":[%s],"total":%d,"sortInfo":"id,asc"}}'
            % (records, count)).encode()


def camera_list(ctx):
    """Called by camera.py for "List" with "blFromCamList"."""
    start, limit = _int(ctx, "start"), _int(ctx, "limit")
    if start < 0 or limit < 0:
        return ctx.fail(101)
    synthetic = ctx.state.get(SYNTHETIC_KEY)
    if synthetic:
        # The whole list is written once; another page when it is asked for.
        body = synthetic["body"] if not start and not limit else \
            _synthetic_reply(synthetic["count"], synthetic["empty"], start, limit)
        return web.Response(body=body, content_type="application/json")
    # The camera app lists the host's cameras that the account's profile grants.
    found = _found(ctx)
    if not _flag(ctx, "blIncludeDeletedCam"):
        found = [c for c in found if c["camStatus"] != 2]
    sort_info = _sort(found, ctx.param("sortInfo", ""))
    page = found[start:start + limit] if limit else found[start:]
    # Per-account camera privileges of data/camera_commands.json (handlers/camera_commands.py).
    account = (ctx.user or {}).get("name", "")
    overrides = ctx.state.get("camera_commands", {}).get("privilege", {}).get(account, {})
    kept = dict(_made_cache(ctx.state)[2])
    kept.update(_generated_cache(ctx.state)[2])
    served, texts = [], []
    for camera in page:
        written = kept.get(id(camera))
        override = str(camera["id"]) in overrides
        if written is not None and not override:
            served.append(written[0])
            texts.append(written[1])
            continue
        record = _sent(camera)
        if override:
            record["privilege"] = overrides[str(camera["id"])]
        served.append(record)
        texts.append(_dumps(record))
    data = {"cameras": served, "total": len(found), "sortInfo": sort_info}
    text = '{"success":true,"data":{"cameras":[%s],"total":%d,"sortInfo":%s}}' % (
        ",".join(texts), len(found), _dumps(sort_info))
    return WrittenReply(ctx.ok(data), text)


@vsim.api("BORV.Vantory.Camera", "CountByCategory")
async def count_by_category(ctx):
    synthetic = ctx.state.get(SYNTHETIC_KEY)
    if synthetic:
        n = synthetic["count"]
        return ctx.ok({"cam_status": {"-1": n, "1": n}, "cam_group": {"-1": n}, "cam_device": {"-1": n, "1": n},
                       "cam_brand": {"-1": n}, "server": {"-1": n, "0": n}, "total": n,
                       "recCntTmstmp": _runtime(ctx.state)["timestamp"]})
    found = _found(ctx)
    counts = {"cam_status": {}, "cam_group": {}, "cam_device": {}, "cam_brand": {}, "server": {}}
    groups = _groups(ctx.state)

    def add(categ, key):
        counts[categ][str(key)] = counts[categ].get(str(key), 0) + 1

    for cam in found:
        add("cam_status", status_class(cam["camStatus"]))
        add("cam_device", cam["deviceType"])
        add("cam_brand", _brand(cam))
        add("server", cam["ownerCrvId"])
        for group, ids in groups.items():
            if cam["id"] in ids:
                add("cam_group", group)
    for categ in counts.values():
        categ["-1"] = len(found)
    counts["total"] = len(found)
    counts["recCntTmstmp"] = _runtime(ctx.state)["timestamp"]
    return ctx.ok(counts)


@vsim.api("BORV.Vantory.Camera", "EnumFilterData")
async def enum_filter_data(ctx):
    if ctx.version != 8:
        return ctx.fail(104)
    layouts = [{"id": l.get("id"), "name": l.get("name")} for l in ctx.state["sources"]["layouts"]]
    return ctx.ok({"layout": layouts})


async def _read_json(request):
    try:
        return json.loads(await request.read())
    except ValueError:
        return None


async def _ctl_change(request):
    body = await _read_json(request)
    state = request.app["vsim"].state
    rt = _runtime(state)
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    if isinstance(body.get("update"), dict) and isinstance(body["update"].get("id"), int):
        message = await update_camera(state, body["update"])
    elif isinstance(body.get("delete"), int):
        rt["timestamp"] += 1
        rt["cameras"] = [c for c in rt["cameras"] if c["id"] != body["delete"]]
        rt.setdefault("removed", set()).add(body["delete"])
        message = {"camUpdate": {"camRecord": {"delData": {"data": [{"id": body["delete"]}]}}}}
        await push_channel.broadcast(message)
    else:
        return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True, "data": {"message": message}})


async def _ctl_synthetic(request):
    body = await _read_json(request)
    count = body.get("count") if isinstance(body, dict) else None
    empty = body.get("empty", False) if isinstance(body, dict) else False
    if not isinstance(count, int) or isinstance(count, bool) or count < 0 or not isinstance(empty, bool):
        return web.json_response({"success": False, "error": "{\"count\": n, \"empty\": bool}"}, status=400)
    state = request.app["vsim"].state
    state[SYNTHETIC_KEY] = {"count": count, "empty": empty, "body": _synthetic_reply(count, empty)} if count else None
    return web.json_response({"success": True, "data": {"bytes": len(state[SYNTHETIC_KEY]["body"]) if count else 0}})


async def _ctl_state(request):
    return web.json_response({"success": True, "data": {"cameras": cameras(request.app["vsim"].state)}})


def routes(app):
    vsim.add_control_route(app, "POST", "camlist/change", _ctl_change)
    vsim.add_control_route(app, "GET", "camlist/state", _ctl_state)
    vsim.add_control_route(app, "POST", "camlist/synthetic", _ctl_synthetic)
