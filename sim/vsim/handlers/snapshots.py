"""Server side of the snapshots: "BORV.Vantory.SnapShot" v1 "GetSetting", "SaveSetting",
"MigratingStatus", "Save", "List" (pages, the auto-update form, the editor's pictures and
navigation), "Edit", "ChkSnapshotValid", "CountByCategory", "Delete", "Lock", "Unlock",
"DeleteFiltered", "LockFiltered" and "UnlockFiltered". (The
picture download, "Download", is in handlers/downloads.py, which asks picture() here first.)

Fixture data/snapshots.json: the host's settings record ("settings", with "volSpaceGB"), the
first day (UTC seconds), the number of days and of snapshots a day, and the cameras
(data/seed_cameras.json "player" ids) they are taken of. From it the snapshots are generated once per state
(reset generates them again): ids from 101, spread over the cameras and the hours of each day,
every fifth locked, every fourth edited (its file name ends in "-Modified.jpg"), every third with
a video time 90 s before its taken time; "recordId" is "0_<id>". A record's thumbnail
("imageData") is a 320x180 JPEG in Base64 of its camera's picture at its taken time, made by
ffmpeg from the camera's clip (vsim/mediacache.py) when a list first needs it; a snapshot the
client saved has its own picture, and its thumbnail is made from it.

"displayTm" (and the order, the date categories and the "from"/"to" filter) is the taken time
("createdTm") when the settings' "sortInfo" is 0, else the video time ("videoTm"). List pages
with "start" and "limit" (default 0 and 50) in the order of "sortInfo" ("<snapshot_time|
video_time>,<asc|desc>", default the settings' rule ascending); filters of List, CountByCategory
and the filtered commands: "locked" and "modified" (1 yes, 2 no), "from" and "to" (UTC seconds,
end excluded; 0 open), "keyword" (camera or file name, any case). CountByCategory answers
{"date": {"-1": n, "yyyy/MM/dd": {"-1", "am", "pm"}}, "total": n}, days in the zone of
"timezoneOffset" (minutes east of UTC). With "update" (the JSON text {"0": <update time>}) List
is the auto update: {"data": [records changed after that time, at most "limit"], "auInfo":
{"timestamp": <action stamp>, "deleteByRecordId": {"data": [record ids deleted after
"auActionTimestamp"]}}, "recCntData": {"recCnt": <counts>, "total": n}, "timestamp": "<n>",
"total": n, "sortInfo": "<settings' rule>,asc"}.

Commands: "objList" elements are {"id": "0:<snapshot id>"}; deleting skips locked snapshots;
"DeleteFiltered" with "deleteAllCommand" true deletes every unlocked snapshot. Each change
stamps the records it touched with a new "update_time".
Editor calls: List with "idList" (one id or a list) answers those records, with "imgSize" 2 each
with its whole picture in "imageData"; List with "anchorId", "loadMethod" and "limit" (21) is the
editor's navigation: the anchor and up to 20 records before it (method 1, nearest first), after it
(2) or on both sides (3, in list order) of the list the filter and "sortInfo" give, without
pictures; no records when the anchor is not in that list. "Edit" (operation 11) takes "id",
"width", "height", "createCopy" and "imageData" (a JPEG): in place it replaces the picture and
marks the snapshot modified, with "createCopy" it makes a new modified snapshot of the same camera
and times; it answers {"snapshotId", "recordData"}. "ChkSnapshotValid" {"snapId"} answers
"itemStatus" 0 (there, may be seen), 1 (gone) or 2 (the user lacks operation 10).
"Save" takes "width", "height", "camName", "createdTm", "byteSize" and "imageData" (Base64 of a
JPEG; anything else is error 120) and answers {"snapshotId", "blShareAvail"}: false while no
storage folder is set or the share switch is off (the snapshot is kept all the same).
"SaveSetting" (administrators only, else 105) takes the settings record; a storage path that is
not a shared folder of the host (data/shares.json) is error 117; a new path starts a migration
that "MigratingStatus" reports ({"blMigrating": true}) for the next few calls (2 unless set).
Every saved setting pushes the task queue's snapshot-settings event (type 7, param2 "2" when no
storage is set, else "1") to every open push socket. Rights from the session user's operations
(error 105): List and CountByCategory need 10, Lock, Unlock and their filtered forms 13, Delete
and DeleteFiltered 14.

Test control (test mode only):
    POST /__sim/snapshots {"fail": "<method>", "code": n, "count": k}
                    the next k (default 1) calls of the method fail with error n (default 117)
    POST /__sim/snapshots {"shareAvail": bool}    the "blShareAvail" of later saves
    POST /__sim/snapshots {"plainThumbs": bool}   thumbnails of every snapshot of a camera are its
                    first picture (made once: many snapshots list quickly)
    POST /__sim/snapshots {"migratingPolls": n}   MigratingStatus calls that report a migration
    POST /__sim/snapshots {"settings": {...}}     merged into the settings; pushes the event
    POST /__sim/snapshots {"generate": n}         replaces the snapshots with n generated ones
    POST /__sim/snapshots {"add": {members}}      a new snapshot (taken now unless given)
    POST /__sim/snapshots {"change": {"id", members}}   changes one (a new update time)
    POST /__sim/snapshots {"delete": id}          removes one (deleted record ids follow)
    POST /__sim/snapshots {"badImage": id}        the snapshot's thumbnail becomes no picture
    GET  /__sim/snapshots  {"settings", "snapshots": [records without imageData], "saved":
                    [ids of client-saved snapshots], "migratingPolls": n}
"""

import asyncio
import base64
import datetime
import json
import os
import time

from aiohttp import web

import vsim
from vsim import mediacache, mediacut, scratch
from vsim.failures import ControlError, Failures
from vsim.handlers import camera_media, push_channel, share, task_queue

KEY = "snapshots"
RT_KEY = "snapshots_runtime"
API = "BORV.Vantory.SnapShot"
FIRST_ID = 101
THUMB_SIZE = (320, 180)
FIELDS = ("id", "locked", "byteSize", "width", "height", "camName", "createdTm", "markAsDel", "modifiedCnt",
          "update_time", "lastModifiedTm", "fileName", "imageData", "recordId", "videoTm", "displayTm")
INVALID = 120
NO_SUCH = 117
NO_RIGHT = 105
_THUMB_SLOTS = asyncio.Semaphore(4)


def _int(value, default=None):
    return value if isinstance(value, int) and not isinstance(value, bool) else default


def _record(rt, sid, cam_id, name, created, video, width, height, locked, edited):
    rt["update_seq"] += 1
    stem = f"{name}_{sid:04d}"
    return {"id": sid, "camId": cam_id, "camName": name, "createdTm": created, "videoTm": video, "width": width,
            "height": height, "locked": locked, "modifiedCnt": 1 if edited else 0,
            "fileName": stem + ("-Modified.jpg" if edited else ".jpg"), "byteSize": width * height // 12 + sid,
            "update_time": rt["update_seq"], "lastModifiedTm": created, "markAsDel": False,
            "recordId": f"0_{sid}"}


def _generate(state, rt, count=None):
    cfg = state[KEY]
    cams = []
    for cam_id in cfg["cameras"]:
        cam = camera_media.camera(state, cam_id)
        if cam is not None:
            _, width, height, _ = cam.profile(cam.default_profile)
            cams.append((cam_id, cam.name, width, height))
    per_day, days = cfg["per_day"], cfg["days"]
    total = count if count is not None else per_day * days
    records = []
    for n in range(total):
        day, slot = divmod(n, per_day) if per_day else (0, n)
        cam_id, name, width, height = cams[n % len(cams)]
        created = cfg["first_day"] + (day % max(1, days)) * 86400 + 1800 + slot * (84000 // max(1, per_day)) + n
        video = created - 90 if n % 3 == 0 else created
        records.append(_record(rt, FIRST_ID + n, cam_id, name, created, video, width, height,
                               n % 5 == 4, n % 4 == 1))
    rt["records"] = records
    rt["next_id"] = FIRST_ID + total


def runtime(state) -> dict:
    rt = state.get(RT_KEY)
    if rt is None:
        rt = {"settings": dict(state[KEY]["settings"]), "update_seq": 1000, "au_stamp": 0, "count_stamp": 1,
              "deleted": [], "fail": Failures(NO_SUCH), "share_avail": True, "plain_thumbs": False, "migrating": 0,
              "migrating_polls": 2, "thumbs": {}, "pictures": {}}
        _generate(state, rt)
        state[RT_KEY] = rt
    return rt


def _failure(ctx, method):
    return runtime(ctx.state)["fail"].reply(method)


def _allowed(ctx, oper: int) -> bool:
    user = ctx.user or {}
    flags = user.get("operations", ctx.state["stores"]["privileges"].get(str(user.get("userPriv")), ""))
    return oper < len(flags) and flags[oper] == "0"


def _sort_rule(rt) -> str:
    return "video_time" if rt["settings"].get("sortInfo") == 1 else "snapshot_time"


def _display(rt, rec) -> int:
    return rec["videoTm"] if _sort_rule(rt) == "video_time" else rec["createdTm"]


def _matches(rt, rec, params) -> bool:
    locked = _int(params.get("locked"), 0)
    if locked and rec["locked"] != (locked == 1):
        return False
    modified = _int(params.get("modified"), 0)
    if modified and (rec["modifiedCnt"] > 0) != (modified == 1):
        return False
    shown = _display(rt, rec)
    low, high = _int(params.get("from"), 0), _int(params.get("to"), 0)
    if low and shown < low:
        return False
    if high and shown >= high:
        return False
    keyword = params.get("keyword")
    if isinstance(keyword, str) and keyword:
        text = (rec["camName"] + " " + rec["fileName"]).lower()
        if keyword.lower() not in text:
            return False
    return True


def _selected(rt, params):
    sort = params.get("sortInfo")
    rule, order = _sort_rule(rt), "asc"
    if isinstance(sort, str) and "," in sort:
        rule, order = sort.split(",", 1)
    member = "videoTm" if rule == "video_time" else "createdTm"
    picked = [r for r in rt["records"] if _matches(rt, r, params)]
    picked.sort(key=lambda r: (r[member], r["id"]), reverse=order == "desc")
    return picked


# Thumbnails of camera pictures by (camera, profile, clip position), Base64.
_FRAME_THUMBS = {}


async def _make_thumb(state, rt, rec) -> str:
    folder = scratch.folder("vsim-snapshots-")
    out = os.path.join(folder, f"thumb-{rec['id']}-{rec['update_time']}.jpg")
    scale = ["-vf", f"scale={THUMB_SIZE[0]}:{THUMB_SIZE[1]}", "-frames:v", "1", "-pix_fmt", "yuvj420p",
             "-c:v", "mjpeg", "-q:v", "5", "-f", "image2", out]
    async with _THUMB_SLOTS:
        saved = rt["pictures"].get(rec["id"])
        if saved is not None:
            source = os.path.join(folder, f"picture-{rec['id']}.jpg")
            with open(source, "wb") as f:
                f.write(saved)
            await mediacache.run_ffmpeg(["-i", source] + scale)
        else:
            cam = camera_media.camera(state, rec["camId"])
            if cam is None:
                return ""
            position = camera_media.clip_position(state, rec["createdTm"] * 1000) % mediacache.LOOP_MS
            if rt["plain_thumbs"]:
                position = 0
            # A camera's picture at one moment of its clip never changes: made once per process,
            # so that a reset (every test) does not run ffmpeg for each record again.
            key = (cam.id, cam.default_profile, position)
            made = _FRAME_THUMBS.get(key)
            if made is not None:
                return made
            media = await mediacache.ensure(cam.recipe(cam.default_profile))
            await mediacache.run_ffmpeg(["-ss", f"{position / 1000:.3f}", "-i", media.mkv] + scale)
            with open(out, "rb") as f:
                made = base64.b64encode(f.read()).decode("ascii")
            os.unlink(out)
            _FRAME_THUMBS[key] = made
            return made
    with open(out, "rb") as f:
        data = base64.b64encode(f.read()).decode("ascii")
    os.unlink(out)
    return data


async def _thumb(state, rt, rec) -> str:
    key = rec["id"]
    made = rt["thumbs"].get(key)
    if made is None:
        made = await _make_thumb(state, rt, rec)
        rt["thumbs"][key] = made
    return made


async def _out(state, rt, records):
    thumbs = await asyncio.gather(*(_thumb(state, rt, r) for r in records))
    out = []
    for rec, thumb in zip(records, thumbs):
        item = {k: rec[k] for k in FIELDS if k in rec}
        item["imageData"] = thumb
        item["displayTm"] = _display(rt, rec)
        out.append(item)
    return out


def _day_key(moment, offset_min):
    when = datetime.datetime.fromtimestamp(moment + offset_min * 60, datetime.timezone.utc)
    return when.strftime("%Y/%m/%d"), "am" if when.hour < 12 else "pm"


def _counts(rt, params):
    picked = _selected(rt, params)
    offset = _int(params.get("timezoneOffset"), 0)
    dates = {"-1": len(picked)}
    for rec in picked:
        day, half = _day_key(_display(rt, rec), offset)
        entry = dates.setdefault(day, {"-1": 0, "am": 0, "pm": 0})
        entry["-1"] += 1
        entry[half] += 1
    return {"date": dates, "total": len(picked)}


def _changed(rt, rec):
    rt["update_seq"] += 1
    rec["update_time"] = rt["update_seq"]
    rec["lastModifiedTm"] = int(time.time())
    rt["count_stamp"] += 1


def _remove(rt, records):
    gone = {id(r) for r in records}
    rt["records"] = [r for r in rt["records"] if id(r) not in gone]
    if records:
        rt["au_stamp"] += 1
        rt["count_stamp"] += 1
        for rec in records:
            rt["deleted"].append((rec["recordId"], rt["au_stamp"]))
            rt["thumbs"].pop(rec["id"], None)
            rt["pictures"].pop(rec["id"], None)


def _by_obj_list(rt, obj_list):
    if not isinstance(obj_list, list):
        return None
    found = []
    for element in obj_list:
        text = element.get("id") if isinstance(element, dict) else None
        if not isinstance(text, str) or not text.startswith("0:"):
            return None
        try:
            sid = int(text[2:])
        except ValueError:
            return None
        found.extend(r for r in rt["records"] if r["id"] == sid)
    return found


async def push_setting_event(state):
    """The task queue's event that the snapshot settings changed, to every open push socket."""
    storage = runtime(state)["settings"].get("storagePath", "")
    message = task_queue.event_message(state, 7, "", "1" if storage else "2")
    await push_channel.broadcast(message)
    return message


async def picture(state, sid):
    """The JPEG of snapshot sid (its saved picture, else its camera's picture at its taken
    time), or None when there is no such snapshot."""
    rt = runtime(state)
    rec = next((r for r in rt["records"] if r["id"] == sid), None)
    if rec is None:
        return None
    saved = rt["pictures"].get(sid)
    if saved is not None:
        return saved
    cam = camera_media.camera(state, rec["camId"])
    if cam is None:
        return None
    return await mediacut.snapshot(cam.recipe(cam.default_profile),
                                   camera_media.clip_position(state, rec["createdTm"] * 1000))


# Settings --------------------------------------------------------------------------------------
def setting_reply(ctx):
    """The host's "GetSetting" reply. The storage module serves the call (its folder usage check
    asks it of every server, and counts it) and hands the host's form here."""
    return _failure(ctx, "GetSetting") or ctx.ok({"setting": dict(runtime(ctx.state)["settings"])})


_SETTING_TYPES = {"sortInfo": int, "namingRule": int, "addTimestamp": bool, "timestampPosition": int,
                  "limitTotalSize": bool, "limitSizeInMB": int, "limitByTime": bool, "limitTimeInDate": int,
                  "storagePath": str}


@vsim.api(API, "SaveSetting")
async def save_setting(ctx):
    failed = _failure(ctx, "SaveSetting")
    if failed:
        return failed
    if (ctx.user or {}).get("userPriv") != 1:
        return ctx.fail(NO_RIGHT)
    rt = runtime(ctx.state)
    update = {}
    for name, kind in _SETTING_TYPES.items():
        value = ctx.param(name)
        if value is None:
            continue
        if kind is int and _int(value) is None or kind is not int and not isinstance(value, kind):
            return ctx.fail(INVALID)
        update[name] = value
    path = update.get("storagePath", rt["settings"].get("storagePath", ""))
    if path and path not in [f["sharePath"] for f in ctx.state[share.KEY]["servers"].get("0", [])]:
        return ctx.fail(NO_SUCH)
    if path != rt["settings"].get("storagePath", ""):
        rt["migrating"] = rt["migrating_polls"]
    rt["settings"].update(update)
    await push_setting_event(ctx.state)
    return ctx.ok()


@vsim.api(API, "MigratingStatus")
async def migrating_status(ctx):
    failed = _failure(ctx, "MigratingStatus")
    if failed:
        return failed
    rt = runtime(ctx.state)
    migrating = rt["migrating"] > 0
    rt["migrating"] = max(0, rt["migrating"] - 1)
    return ctx.ok({"blMigrating": migrating})


# Snapshots -------------------------------------------------------------------------------------
def _jpeg_param(ctx):
    """The JPEG of the "imageData" parameter (strict Base64); None when it is anything else."""
    text = ctx.param("imageData")
    try:
        jpeg = base64.b64decode(text, validate=True) if isinstance(text, str) else b""
    except ValueError:
        jpeg = b""
    return jpeg if jpeg.startswith(b"\xff\xd8\xff") else None


@vsim.api(API, "Save")
async def save(ctx):
    failed = _failure(ctx, "Save")
    if failed:
        return failed
    rt = runtime(ctx.state)
    jpeg = _jpeg_param(ctx)
    width, height, created = _int(ctx.param("width")), _int(ctx.param("height")), _int(ctx.param("createdTm"))
    name = ctx.param("camName")
    if jpeg is None or None in (width, height, created) or not isinstance(name, str):
        return ctx.fail(INVALID)
    sid = rt["next_id"]
    rt["next_id"] += 1
    rec = _record(rt, sid, 0, name, created, created, width, height, False, False)
    rec["byteSize"] = len(jpeg)
    rt["records"].append(rec)
    rt["pictures"][sid] = jpeg
    rt["count_stamp"] += 1
    avail = rt["share_avail"] and bool(rt["settings"].get("storagePath"))
    return ctx.ok({"snapshotId": sid, "blShareAvail": avail})


@vsim.api(API, "List")
async def list_snapshots(ctx):
    failed = _failure(ctx, "List")
    if failed:
        return failed
    if not _allowed(ctx, 10):
        return ctx.fail(NO_RIGHT)
    rt = runtime(ctx.state)
    update = ctx.param("update")
    if update is not None:
        return await _auto_update(ctx, rt, update)
    if ctx.param("idList") is not None:
        return await _by_id_list(ctx, rt)
    if ctx.param("anchorId") is not None:
        return await _navigation(ctx, rt)
    picked = _selected(rt, ctx.params)
    start, limit = max(0, _int(ctx.param("start"), 0)), _int(ctx.param("limit"), 50)
    page = picked[start:start + limit] if limit and limit > 0 else picked[start:]
    return ctx.ok({"data": await _out(ctx.state, rt, page), "total": len(picked)})


def _plain(rt, records):
    out = []
    for rec in records:
        item = {k: rec[k] for k in FIELDS if k in rec and k != "imageData"}
        item["displayTm"] = _display(rt, rec)
        out.append(item)
    return out


async def _by_id_list(ctx, rt):
    """The records of "idList" (one id or a list of them); with "imgSize" 2 each carries its
    whole picture in "imageData", else its thumbnail."""
    wanted = ctx.param("idList")
    ids = wanted if isinstance(wanted, list) else [wanted]
    if not ids or any(_int(i) is None for i in ids):
        return ctx.fail(INVALID)
    found = [r for i in ids for r in rt["records"] if r["id"] == i]
    if _int(ctx.param("imgSize"), 0) != 2:
        return ctx.ok({"data": await _out(ctx.state, rt, found), "total": len(found)})
    out = _plain(rt, found)
    for item in out:
        jpeg = await picture(ctx.state, item["id"])
        item["imageData"] = base64.b64encode(jpeg).decode("ascii") if jpeg else ""
    return ctx.ok({"data": out, "total": len(out)})


async def _navigation(ctx, rt):
    """The editor's window onto a list: the anchor and up to "limit" - 1 records before it
    ("loadMethod" 1, nearest first), after it (2), or both sides (3, in list order), of the list
    that the filter and "sortInfo" give; no records when the anchor is not in that list."""
    anchor, method = _int(ctx.param("anchorId")), _int(ctx.param("loadMethod"))
    limit = _int(ctx.param("limit"), 21)
    if anchor is None or method not in (1, 2, 3) or limit is None or limit < 1:
        return ctx.fail(INVALID)
    picked = _selected(rt, ctx.params)
    at = next((n for n, r in enumerate(picked) if r["id"] == anchor), None)
    if at is None:
        return ctx.ok({"data": [], "total": len(picked), "sortInfo": _sort_rule(rt) + ",asc"})
    side = limit - 1
    if method == 1:
        page = list(reversed(picked[max(0, at - side):at + 1]))
    elif method == 2:
        page = picked[at:at + 1 + side]
    else:
        page = picked[max(0, at - side):at + 1 + side]
    return ctx.ok({"data": _plain(rt, page), "total": len(picked), "sortInfo": _sort_rule(rt) + ",asc"})


async def _auto_update(ctx, rt, update):
    # The client's text of a JSON object reaches the handler decoded (form values are JSON).
    try:
        times = json.loads(update) if isinstance(update, str) else update
    except ValueError:
        times = None
    since = times.get("0", 0) if isinstance(times, dict) else None
    if _int(since) is None:
        return ctx.fail(INVALID)
    params = dict(ctx.params)
    params.pop("sortInfo", None)
    changed = [r for r in _selected(rt, params) if r["update_time"] > since]
    changed.sort(key=lambda r: r["update_time"])
    limit = _int(ctx.param("limit"), 200)
    after = _int(ctx.param("auActionTimestamp"), 0)
    counts = _counts(rt, params)
    return ctx.ok({
        "data": await _out(ctx.state, rt, changed[:limit] if limit and limit > 0 else changed),
        "auInfo": {"timestamp": rt["au_stamp"],
                   "deleteByRecordId": {"data": [rid for rid, stamp in rt["deleted"] if stamp > after]}},
        "recCntData": {"recCnt": counts, "total": counts["total"]},
        "timestamp": str(rt["count_stamp"]), "total": counts["total"],
        "sortInfo": _sort_rule(rt) + ",asc"})


@vsim.api(API, "Edit")
async def edit(ctx):
    failed = _failure(ctx, "Edit")
    if failed:
        return failed
    if not _allowed(ctx, 11):
        return ctx.fail(NO_RIGHT)
    rt = runtime(ctx.state)
    jpeg = _jpeg_param(ctx)
    sid, width, height = _int(ctx.param("id")), _int(ctx.param("width")), _int(ctx.param("height"))
    copy = ctx.param("createCopy")
    if jpeg is None or None in (sid, width, height) or not isinstance(copy, bool):
        return ctx.fail(INVALID)
    rec = next((r for r in rt["records"] if r["id"] == sid), None)
    if rec is None:
        return ctx.fail(NO_SUCH)
    if copy:
        new_id = rt["next_id"]
        rt["next_id"] += 1
        target = _record(rt, new_id, rec["camId"], rec["camName"], rec["createdTm"], rec["videoTm"], width,
                         height, False, True)
        rt["records"].append(target)
    else:
        target = rec
        if not target["fileName"].endswith("-Modified.jpg"):
            target["fileName"] = target["fileName"][:-len(".jpg")] + "-Modified.jpg"
        target["modifiedCnt"] += 1
        target["width"], target["height"] = width, height
    target["byteSize"] = len(jpeg)
    rt["pictures"][target["id"]] = jpeg
    rt["thumbs"].pop(target["id"], None)
    _changed(rt, target)
    return ctx.ok({"snapshotId": target["id"], "recordData": _plain(rt, [target])[0]})


@vsim.api(API, "ChkSnapshotValid")
async def check_valid(ctx):
    """"itemStatus" 0 the snapshot exists and may be seen, 1 it does not exist, 2 the user may
    not view snapshots."""
    failed = _failure(ctx, "ChkSnapshotValid")
    if failed:
        return failed
    sid = _int(ctx.param("snapId"))
    if sid is None:
        return ctx.fail(INVALID)
    if not any(r["id"] == sid for r in runtime(ctx.state)["records"]):
        return ctx.ok({"itemStatus": 1})
    return ctx.ok({"itemStatus": 0 if _allowed(ctx, 10) else 2})


@vsim.api(API, "CountByCategory")
async def count_by_category(ctx):
    failed = _failure(ctx, "CountByCategory")
    if failed:
        return failed
    if not _allowed(ctx, 10):
        return ctx.fail(NO_RIGHT)
    return ctx.ok(_counts(runtime(ctx.state), ctx.params))


async def _by_ids(ctx, method, oper, act):
    failed = _failure(ctx, method)
    if failed:
        return failed
    if not _allowed(ctx, oper):
        return ctx.fail(NO_RIGHT)
    rt = runtime(ctx.state)
    targets = _by_obj_list(rt, ctx.param("objList"))
    if targets is None:
        return ctx.fail(INVALID)
    act(rt, targets)
    return ctx.ok()


async def _filtered(ctx, method, oper, act):
    failed = _failure(ctx, method)
    if failed:
        return failed
    if not _allowed(ctx, oper):
        return ctx.fail(NO_RIGHT)
    rt = runtime(ctx.state)
    params = dict(ctx.params)
    if params.get("deleteAllCommand") is True:
        params = {}
    act(rt, _selected(rt, params))
    return ctx.ok()


def _delete(rt, records):
    _remove(rt, [r for r in records if not r["locked"]])


def _locker(locked):
    def act(rt, records):
        for rec in records:
            if rec["locked"] != locked:
                rec["locked"] = locked
                _changed(rt, rec)
    return act


@vsim.api(API, "Delete")
async def delete(ctx):
    return await _by_ids(ctx, "Delete", 14, _delete)


@vsim.api(API, "Lock")
async def lock(ctx):
    return await _by_ids(ctx, "Lock", 13, _locker(True))


@vsim.api(API, "Unlock")
async def unlock(ctx):
    return await _by_ids(ctx, "Unlock", 13, _locker(False))


@vsim.api(API, "DeleteFiltered")
async def delete_filtered(ctx):
    return await _filtered(ctx, "DeleteFiltered", 14, _delete)


@vsim.api(API, "LockFiltered")
async def lock_filtered(ctx):
    return await _filtered(ctx, "LockFiltered", 13, _locker(True))


@vsim.api(API, "UnlockFiltered")
async def unlock_filtered(ctx):
    return await _filtered(ctx, "UnlockFiltered", 13, _locker(False))


# Test control ----------------------------------------------------------------------------------
async def _ctl(request):
    state = request.app["vsim"].state
    rt = runtime(state)
    if request.method == "GET":
        return web.json_response({"success": True, "data": {
            "settings": rt["settings"], "snapshots": rt["records"], "saved": sorted(rt["pictures"]),
            "migratingPolls": rt["migrating"]}})
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    if "fail" in body:
        try:
            rt["fail"].arm_named(body)
        except ControlError:
            return web.json_response({"success": False}, status=400)
    elif isinstance(body.get("plainThumbs"), bool):
        rt["plain_thumbs"] = body["plainThumbs"]
        rt["thumbs"].clear()
    elif isinstance(body.get("shareAvail"), bool):
        rt["share_avail"] = body["shareAvail"]
    elif _int(body.get("migratingPolls")) is not None:
        rt["migrating_polls"] = body["migratingPolls"]
    elif isinstance(body.get("settings"), dict):
        rt["settings"].update(body["settings"])
        await push_setting_event(state)
    elif _int(body.get("generate")) is not None:
        rt["thumbs"].clear()
        rt["pictures"].clear()
        _generate(state, rt, body["generate"])
    elif isinstance(body.get("add"), dict):
        fields = dict(body["add"])
        cam = camera_media.camera(state, fields.get("camId", 1))
        _, width, height, _ = cam.profile(cam.default_profile)
        created = _int(fields.get("createdTm"), int(time.time()))
        rec = _record(rt, rt["next_id"], cam.id, cam.name, created, created, width, height, False, False)
        rec.update({k: v for k, v in fields.items() if k in FIELDS and k != "id"})
        rt["next_id"] += 1
        rt["records"].append(rec)
        rt["count_stamp"] += 1
        return web.json_response({"success": True, "data": rec})
    elif isinstance(body.get("change"), dict) and _int(body["change"].get("id")) is not None:
        rec = next((r for r in rt["records"] if r["id"] == body["change"]["id"]), None)
        if rec is None:
            return web.json_response({"success": False}, status=404)
        rec.update({k: v for k, v in body["change"].items() if k in FIELDS and k != "id"})
        rt["thumbs"].pop(rec["id"], None)
        _changed(rt, rec)
    elif _int(body.get("delete")) is not None:
        rec = next((r for r in rt["records"] if r["id"] == body["delete"]), None)
        if rec is None:
            return web.json_response({"success": False}, status=404)
        _remove(rt, [rec])
    elif _int(body.get("badImage")) is not None:
        rt["thumbs"][body["badImage"]] = base64.b64encode(b"no picture at all").decode("ascii")
    else:
        return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True})


def routes(app):
    vsim.add_control_route(app, "POST", "snapshots", _ctl)
    vsim.add_control_route(app, "GET", "snapshots", _ctl)
