"""Server side of the live view's alert panel: "BORV.Vantory.Alert" "Enum", "Lock", "Unlock",
"ClearSelected" and "Clear" v1.

Fixture: data/alerts.json. "records" holds the alert records of the host (crvId 0) and of the
recording server 3, whose ids repeat the host's as a central-management host's servers do: cameras
(one still recording, locked ones, a camera-application event, a user-defined event, a file gone,
a digital input), an I/O module, a point-of-sale device and an analytics task with paired
cameras. A record gives "event" (the set positions of its "event_type"), "ago" (seconds before
the server's present when the state was loaded, stores.server_now: its "startTime"), "snap" (a snapshot in "snapshot_medium", none without:
a 320x180 JPEG of the camera's own picture, its name on it, at the alert's start, made by ffmpeg
from the camera's clip, vsim/mediacache.py; for another device its paired camera's; a seeded
test pattern only when no camera is known) and "host" (the device's id on the host when "cameraId" is its
id on a recording server). "setup" holds the layouts, the e-map and the speaker group that
"alerts/setup" adds to the sources.

Enum answers every member the client's store declares, newest first ("startTime", then "id"),
for the devices the request names: devType 1 records whose camera's host id is in "camIdList"
(text "1,4") or "deviceList"; any other record whose {"deviceType", "idOnHost"} is in
"deviceList"; and digital inputs of "emapDIList" (a camera entry's "portIdx" is a bit mask of
ports, an I/O module's the port). The alert history's filter narrows that further: "srcId"
(the record's server), "type" (80 '0'/'1', a record matches when one of its event positions is
set there), "viewed" (1 not viewed, 2 viewed) and "lock" (1 not locked, 2 locked); Clear takes
the same members. "limit" (default 50) bounds the list, "total" counts all
matches. With "update" (JSON text {"<crvId>": last update_time}) only records changed since are
listed (those of servers it does not name all count as changed). "auInfo" is
{"timestamp": the action count, "deleteByRecordId": {"data": [{"id": "<devType>_<id>"}]}} with
the deletions since "auActionTimestamp"; a deletion of all that match ("Clear", or the control
below) is listed as "0_-1".
Lock and Unlock take "crvId" (the server as JSON text, equal to the server the call reached,
directly or through the host's redirect) and "idList" ("101,102"); ClearSelected reaches the
host only and takes "idList" {"<crvId>": "101,102"}; Clear takes Enum's device lists. Every call
bumps the changed records' "update_time". Wrong parameter types answer error 101. The request
log (GET /__sim/log) keeps what arrived.

A host camera's digital input that activates (handlers/io_port.py) raises an alert of event 3 on
that port ("port_idx") when the alert settings tick it (handlers/alert_settings.py), as the
server raises one.

Test control (test mode only):
    POST /__sim/alerts/setup {}      adds the "setup" layouts (61 "Alert desk", 62 "Branch
                                     cameras"), e-map 9 and speaker group 52 to the sources
    POST /__sim/alerts/raise {"record": {...}}   a new alert (fields as in the fixture; "id"
                                     defaults to the server's next one, "recording" to true,
                                     "ago" to 0); the camera status stream's alert time moves
                                     to now; answers {"id": ...}
    POST /__sim/alerts/change {"crvId", "id", "devType", "set": {...}}   changes members (e.g.
                                     "recording": false ends the recording)
    POST /__sim/alerts/delete {"crvId", "id", "devType"} or {"crvId", "bulk": true}
                                     deletes one record, or notes a deletion of unknown extent
    GET  /__sim/alerts              {"records": the records as Enum sends them (snapshots left out)}
"""

import asyncio
import base64
import copy
import json
import time

from aiohttp import web

import vsim
from vsim import errors
from vsim import mediacache
from vsim.handlers import camera_media, camera_status
from vsim.handlers import webapi_path

KEY = "alerts_rt"
API = "BORV.Vantory.Alert"
_SNAPSHOTS = {}
FIELDS = {"archived": False, "reason": 1, "folder": "", "camera_name": "", "event_type": "",
          "audio_format": "", "cameraId": 0, "recording": False, "update_time": 0, "closing": False,
          "snapshot_medium": "", "resoW": 320, "crvId": 0, "startTime": 0, "resoH": 180, "devType": 1,
          "stopTime": 0, "eventSize": 1.5, "frameCount": 100, "id": 0, "video_type": 1, "mountId": 0,
          "blViewed": False, "name": "", "blFileDel": False, "sub_type": 0}
OPTIONAL = ("port_idx", "index", "event_name", "pairedCamCrvId", "pairedCamId", "pairedCamIdOnRec")


def _int(value):
    return value if isinstance(value, int) and not isinstance(value, bool) else None


def _flags(positions) -> str:
    chars = ["0"] * 80
    for p in positions or []:
        if isinstance(p, int) and 0 <= p < 80:
            chars[p] = "1"
    return "".join(chars)


def _runtime(state) -> dict:
    """The records as loaded (made on first use; a reset drops them)."""
    rt = state.get(KEY)
    if rt is None:
        now = _server_now(state)
        rt = {"seq": 1000, "actions": 0, "deleted": [], "records": []}
        for fields in state["alerts"]["records"]:
            rt["records"].append(_make(rt, fields, now))
        state[KEY] = rt
    return rt


def _server_now(state) -> int:
    """The server's present (stores.server_now): alerts start on the server's clock, as the
    recording list's records do."""
    from vsim.handlers import stores  # pylint: disable=import-outside-toplevel
    return stores.server_now(state)


def _make(rt, fields, now) -> dict:
    rec = dict(FIELDS)
    for key in list(FIELDS) + list(OPTIONAL):
        if key in fields:
            rec[key] = copy.deepcopy(fields[key])
    rec["startTime"] = now - int(fields.get("ago", 0))
    rec["stopTime"] = rec["startTime"] + int(fields.get("length", 20))
    rec["event_type"] = fields.get("event_type") or _flags(fields.get("event"))
    rec["name"] = rec["name"] or "%d-%d.mp4" % (rec["cameraId"], rec["id"])
    rt["seq"] += 1
    rec["update_time"] = rt["seq"]
    rec["_host"] = fields.get("host", rec["cameraId"])
    rec["_snap"] = fields.get("snap")
    return rec


async def _camera_snapshot(state, rec) -> str:
    """The picture of the alert's camera (a device's paired camera) at the alert's start, a
    320x180 JPEG in base64; "" when no camera is known. Made once per camera and clip position."""
    if rec["devType"] == 1:
        cam = camera_media.camera(state, rec["_host"])
    else:
        cam = camera_media.camera(state, rec.get("pairedCamId", 0), rec.get("pairedCamCrvId", 0))
    if cam is None:
        return ""
    position = camera_media.clip_position(state, rec["startTime"] * 1000) % mediacache.LOOP_MS
    key = (cam.id, cam.default_profile, position // 1000)
    if key in _SNAPSHOTS:
        return _SNAPSHOTS[key]
    media = await mediacache.ensure(cam.recipe(cam.default_profile))
    process = await asyncio.create_subprocess_exec(
        "ffmpeg", "-v", "error", "-ss", f"{(position // 1000):d}", "-i", media.mkv, "-frames:v", "1",
        "-vf", "scale=320:180", "-pix_fmt", "yuvj420p", "-c:v", "mjpeg", "-q:v", "6", "-f", "image2pipe", "-",
        stdout=asyncio.subprocess.PIPE, stderr=asyncio.subprocess.DEVNULL)
    data, _ = await process.communicate()
    _SNAPSHOTS[key] = base64.b64encode(data).decode("ascii") if process.returncode == 0 and data else ""
    return _SNAPSHOTS[key]


async def _snapshot(seed) -> str:
    """A small JPEG (base64) whose colours follow the seed; made once per seed."""
    if seed in _SNAPSHOTS:
        return _SNAPSHOTS[seed]
    process = await asyncio.create_subprocess_exec(
        "ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc2=size=320x180:rate=1", "-frames:v", "1",
        "-vf", "hue=h=%d" % (int(seed) * 37 % 360), "-c:v", "mjpeg", "-q:v", "6", "-f", "image2pipe", "-",
        stdout=asyncio.subprocess.PIPE, stderr=asyncio.subprocess.DEVNULL)
    data, _ = await process.communicate()
    _SNAPSHOTS[seed] = base64.b64encode(data).decode("ascii") if process.returncode == 0 else ""
    return _SNAPSHOTS[seed]


def _ids(value):
    """"1,2" or 12 as ints; None for anything else."""
    if isinstance(value, bool):
        return None
    if isinstance(value, int):
        return [value]
    if not isinstance(value, str):
        return None
    out = []
    for part in value.split(","):
        part = part.strip()
        if not part:
            continue
        try:
            out.append(int(part))
        except ValueError:
            return None
    return out


def _filter(params):
    """The device test of a request, or None when its lists have the wrong types."""
    cams = _ids(params.get("camIdList", ""))
    devices = params.get("deviceList", [])
    ports = params.get("emapDIList", [])
    if cams is None or not isinstance(devices, list) or not isinstance(ports, list):
        return None
    named = set()
    for d in devices:
        if not isinstance(d, dict) or _int(d.get("deviceType")) is None or _int(d.get("idOnHost")) is None:
            return None
        named.add((d["deviceType"], d["idOnHost"]))
    port_tests = []
    for p in ports:
        if not isinstance(p, dict):
            return None
        port_tests.append((_int(p.get("deviceType")), _int(p.get("idOnHost")), p.get("portIdx")))

    conditions = _conditions(params)
    if conditions is None:
        return None

    def match(rec):
        return conditions(rec) and in_devices(rec)

    def in_devices(rec):
        host = rec["_host"]
        if rec["devType"] == 1 and host in cams:
            return True
        if (rec["devType"], host) in named:
            return True
        port = rec.get("port_idx")
        if not isinstance(port, int) or isinstance(port, bool) or port < 0:
            return False
        for dev_type, dev_id, mask in port_tests:
            if dev_type != rec["devType"] or dev_id != host or not isinstance(mask, (int, float)):
                continue
            if dev_type == 1 and int(mask) >> port & 1:
                return True
            if dev_type != 1 and int(mask) == port:
                return True
        return False

    return match


def _conditions(params):
    """The history filter's members ("srcId", "type", "viewed", "lock") as one test, or None
    when one has the wrong type. An absent member passes every record."""
    src = params.get("srcId")
    flags = params.get("type")
    viewed = params.get("viewed")
    lock = params.get("lock")
    if src is not None and _int(src) is None:
        return None
    if flags is not None and (not isinstance(flags, str) or len(flags) != 80 or set(flags) - {"0", "1"}):
        return None
    for value in (viewed, lock):
        if value is not None and _int(value) not in (1, 2):
            return None
    wanted = {i for i, c in enumerate(flags) if c == "1"} if flags is not None else None

    def test(rec):
        if src is not None and rec["crvId"] != src:
            return False
        if wanted is not None and not any(i in wanted for i, c in enumerate(rec["event_type"]) if c == "1"):
            return False
        if viewed is not None and bool(rec["blViewed"]) != (viewed == 2):
            return False
        if lock is not None and bool(rec["archived"]) != (lock == 2):
            return False
        return True

    return test


def _order(rec):
    return (-rec["startTime"], -rec["id"])


async def _public(state, rec) -> dict:
    out = {k: copy.deepcopy(v) for k, v in rec.items() if not k.startswith("_")}
    if rec.get("_snap") is not None:
        out["snapshot_medium"] = await _camera_snapshot(state, rec) or await _snapshot(rec["_snap"])
    return out


def _au_info(rt, since) -> dict:
    data = [{"id": "%d_%d" % (dev_type, rec_id)} for ts, crv, dev_type, rec_id in rt["deleted"] if ts > since]
    return {"timestamp": rt["actions"], "deleteByRecordId": {"data": data}}


def _touch(rt, rec):
    rt["seq"] += 1
    rec["update_time"] = rt["seq"]


@vsim.api(API, "Enum")
async def enum(ctx):
    rt = _runtime(ctx.state)
    match = _filter(ctx.params)
    limit = ctx.param("limit", 50)
    since = ctx.param("auActionTimestamp", 0)
    update = ctx.param("update")
    if match is None or _int(limit) is None or not isinstance(since, (int, float)) or isinstance(since, bool):
        return ctx.fail(errors.INVALID_PARAMETER)
    sequences = None
    if update is not None:
        if isinstance(update, str):
            try:
                update = json.loads(update)
            except ValueError:
                update = None
        if not isinstance(update, dict):
            return ctx.fail(errors.INVALID_PARAMETER)
        sequences = {str(k): v for k, v in update.items() if isinstance(v, (int, float))}
    matched = sorted((r for r in rt["records"] if match(r)), key=_order)
    listed = matched
    if sequences is not None:
        listed = [r for r in matched if r["update_time"] > sequences.get(str(r["crvId"]), -1)]
    page = [await _public(ctx.state, r) for r in listed[:max(0, limit)]]
    return ctx.ok({"history": page, "total": len(matched), "auInfo": _au_info(rt, since)})


def _lock(state, crv_id, params, lock):
    if not isinstance(params.get("crvId"), str) or params["crvId"] != str(crv_id):
        return {"success": False, "error": {"code": errors.INVALID_PARAMETER}}
    ids = _ids(params.get("idList"))
    if ids is None or not isinstance(params.get("idList"), str):
        return {"success": False, "error": {"code": errors.INVALID_PARAMETER}}
    rt = _runtime(state)
    for rec in rt["records"]:
        if rec["crvId"] == crv_id and rec["id"] in ids:
            rec["archived"] = lock
            _touch(rt, rec)
    rt["actions"] += 1
    return {"success": True}


@vsim.api(API, "Lock")
async def lock(ctx):
    return _lock(ctx.state, 0, ctx.params, True)


@vsim.api(API, "Unlock")
async def unlock(ctx):
    return _lock(ctx.state, 0, ctx.params, False)


def redirected(state, crv_id, call):
    """Lock and Unlock on a recording server, reached through the host's redirect."""
    if call.get("api") != API or call.get("method") not in ("Lock", "Unlock"):
        return None
    return _lock(state, crv_id, call, call.get("method") == "Lock")


webapi_path.REC_SERVER_CALLS.append(redirected)


def _delete(rt, rec):
    rt["records"].remove(rec)
    rt["actions"] += 1
    rt["deleted"].append((rt["actions"], rec["crvId"], rec["devType"], rec["id"]))


@vsim.api(API, "ClearSelected")
async def clear_selected(ctx):
    id_list = ctx.param("idList")
    if not isinstance(id_list, dict):
        return ctx.fail(errors.INVALID_PARAMETER)
    chosen = {}
    for crv, text in id_list.items():
        ids = _ids(text) if isinstance(text, str) else None
        try:
            crv_id = int(crv)
        except ValueError:
            ids = None
        if ids is None:
            return ctx.fail(errors.INVALID_PARAMETER)
        chosen[crv_id] = set(ids)
    rt = _runtime(ctx.state)
    for rec in list(rt["records"]):
        if rec["id"] in chosen.get(rec["crvId"], ()) and not rec["archived"]:
            _delete(rt, rec)
    return ctx.ok()


@vsim.api(API, "Clear")
async def clear(ctx):
    match = _filter(ctx.params)
    if match is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    rt = _runtime(ctx.state)
    gone = [r for r in rt["records"] if match(r) and not r["archived"]]
    for rec in gone:
        rt["records"].remove(rec)
    rt["actions"] += 1
    for crv in sorted({r["crvId"] for r in gone}):
        rt["deleted"].append((rt["actions"], crv, 0, -1))
    return ctx.ok()


# Test control --------------------------------------------------------------------------------
async def _body(request):
    try:
        body = json.loads(await request.read() or b"{}")
    except ValueError:
        return None
    return body if isinstance(body, dict) else None


def _find(rt, body):
    for rec in rt["records"]:
        if rec["crvId"] == body.get("crvId", 0) and rec["id"] == body.get("id") and \
                rec["devType"] == body.get("devType", rec["devType"]):
            return rec
    return None


async def _ctl_setup(request):
    state = request.app["vsim"].state
    setup = state["alerts"]["setup"]
    sources = state["sources"]
    known = {l["id"] for l in sources["layouts"]}
    sources["layouts"].extend(copy.deepcopy(l) for l in setup["layouts"] if l["id"] not in known)
    maps = {m["id"] for m in sources["emaps"]}
    sources["emaps"].extend(copy.deepcopy(m) for m in setup["emaps"] if m["id"] not in maps)
    groups = sources["speakergroups"]["ipSpeakerGrps"]
    have = {g["id"] for g in groups}
    groups.extend(copy.deepcopy(g) for g in setup["speakergroups"] if g["id"] not in have)
    return web.json_response({"success": True})


def raise_alert(state, fields) -> dict:
    """A new alert (fields as in the fixture; "id" the server's next one, "recording" true and
    "ago" 0 unless given), the camera status stream's alert time moved to now; the record."""
    rt = _runtime(state)
    fields = dict(fields)
    crv = fields.get("crvId", 0)
    fields.setdefault("id", 1 + max([r["id"] for r in rt["records"] if r["crvId"] == crv] or [100]))
    fields.setdefault("recording", True)
    rec = _make(rt, fields, _server_now(state))
    rt["records"].append(rec)
    now = int(time.time())
    camera_status._control(state)["alert"] = [now, now]
    return rec


async def _ctl_raise(request):
    body = await _body(request)
    if body is None or not isinstance(body.get("record"), dict):
        return web.json_response({"success": False}, status=400)
    rec = raise_alert(request.app["vsim"].state, body["record"])
    return web.json_response({"success": True, "data": {"id": rec["id"]}})


async def _ctl_change(request):
    body = await _body(request)
    rt = _runtime(request.app["vsim"].state)
    rec = _find(rt, body or {})
    if rec is None or not isinstance(body.get("set"), dict):
        return web.json_response({"success": False}, status=400)
    for key, value in body["set"].items():
        if key in FIELDS or key in OPTIONAL:
            rec[key] = value
    _touch(rt, rec)
    return web.json_response({"success": True})


async def _ctl_delete(request):
    body = await _body(request)
    if body is None:
        return web.json_response({"success": False}, status=400)
    rt = _runtime(request.app["vsim"].state)
    if body.get("bulk"):
        rt["actions"] += 1
        rt["deleted"].append((rt["actions"], body.get("crvId", 0), 0, -1))
        return web.json_response({"success": True})
    rec = _find(rt, body)
    if rec is None:
        return web.json_response({"success": False}, status=400)
    _delete(rt, rec)
    return web.json_response({"success": True})


async def _ctl_get(request):
    rt = _runtime(request.app["vsim"].state)
    records = [{k: v for k, v in r.items() if not k.startswith("_") and k != "snapshot_medium"}
               for r in sorted(rt["records"], key=_order)]
    return web.json_response({"success": True, "data": {"records": records}})


def routes(app):
    vsim.add_control_route(app, "POST", "alerts/setup", _ctl_setup)
    vsim.add_control_route(app, "POST", "alerts/raise", _ctl_raise)
    vsim.add_control_route(app, "POST", "alerts/change", _ctl_change)
    vsim.add_control_route(app, "POST", "alerts/delete", _ctl_delete)
    vsim.add_control_route(app, "GET", "alerts", _ctl_get)
