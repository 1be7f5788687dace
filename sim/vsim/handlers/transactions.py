"""The transaction service: the live text websocket of a POS device,
"/vtry_transaction_task/?crvId=R&id=D".

Handshake: the cookie "id" must name a signed-in session, else HTTP 403. "id" is the device's
id on the server that answers, "crvId" the recording server whose device a central host relays
(0: the answering server's own device); a missing or non-numeric "id", or one below 1, is
answered with HTTP 400. The socket then stays open and carries one text frame per message,
a JSON object of the device's text: {"content": text} appends text (CR LF between lines),
{"linebreak": "1"} (beside a content or alone) ends the line, {"clearTrigger": true} clears it.
The client sends nothing; what it sends is ignored. A central host whose video relay is off
("central_video_relay_type" 2 in stores.json's "cms_info", set by "BORV.Vantory.CMS"
"ApplyOption") relays no device: a socket for a recording server's device (crvId above 0) is
answered with HTTP 403 (the client then reaches that server directly, crvId 0).

The device list, "BORV.Vantory.Transactions.Device" "Enum" (sources.py's family table, through its
override hook; notification_schedule.py answers the calls with "filterCrvIds"): the devices of
data/seed_pos.json (state "sources" "pos"), each "status" what the status stream
(camera_status.py) reports for it. The
fixture holds devices of every status and connection, paired and unpaired, on the host and on
both recording servers (3 "Lobby NVR", 5 "Warehouse NVR"). The device list page's "Enum" brings
"filterStatus" (a status, or an array of them) and "start"/"limit" pages; "total" is the count
before paging. "CountByCategory" answers {"pos_status": {"-1": all, "0", "1", "2", "3": those
statuses, "4": the transient ones 5 to 9}, "total": all}. "Enable" and "Disable" ("ids": the JSON
text of an int array) set the devices' "enable" and "status" (0 or 2); "Delete" ("ids",
"keepLogs": bool) removes them; an id that names no device, or ids that are no such array, 120
with nothing changed. "Save" with "objectJson" (the device object as JSON text) whose "id" is 0
adds a device on the server its "crv_id" names (0 the host, else one of the host's recording
servers; another 120): a new list id, the next id on that server, every member the list reports
(those the object leaves out at the list's defaults, "status" 5 while it connects); a "name"
missing or empty is refused with 120, one that server already has with 419, a member of another
type with 120. Each change pushes "POSUpdate". "/__sim/transactions/fail"
{"method": m, "count": n, "code": c} makes the next n calls of that method fail with c (117).

"Save" v1 {"objectJson": the device object as JSON text, "actFromHost": bool} updates the device
that the object's "id" and "crv_id" name (418 when none) with every member the object carries
of the record's own kind ("port" also as the text of a number), keeping "id", "crv_id",
"id_on_rec_server" and the status the server works out; the record is then pushed as "POSUpdate"
"updateData", so the lists show it. Refused with 120, changing nothing: an "objectJson" that is
no JSON object, an "actFromHost" that is no bool, an empty name, a TCP device ("connector" 0)
whose "host" is no IPv4 address, a "port" outside 1 to 65535 (0 too for a web-API device), a
"connector" outside 0 to 2, an "osd_keep_seconds" outside 1 to 600; with 419 a name another
device of the same server holds. It fails on demand ("Save" of "/__sim/transactions/fail").

The transaction log, "BORV.Vantory.Transactions.Transaction" "Enum": the receipts the servers
parsed from their devices' text, newest first, each record with the 31 members the history asks
for ("content" one object per line with "content" and "tmstmp"). The fixture holds completed,
canceled and incomplete transactions, locked and not, with and without a recording ("eventId" 0
or missing), one still recording, on the host and on recording server 3, their text with control
characters (STX, CR, LF, TAB) and markup characters ("<b>", "&"). The history's conditions narrow
it: "crvId" (that server's transactions), "filterStatus", "filterTimeFrom"/"filterTimeTo" (the
begin time, both ends included), "filterKeyword" (in the text, any case), "filterDev" with
"filterIds" (the JSON text of [{"pos_id": n}], ids as numbers; "filterDev" without ids matches
none); a condition of another type, or ids that are no such list, 120. "start"/"limit" pages it,
"total" is the count before paging; it fails on demand as the device methods do ("Enum" of
"/__sim/transactions/fail" with "api": "Transaction"). "crvId" -1 is every server; with
"blTotalCntOnly" true the reply has the total and no records (the history's server layer).

"BORV.Vantory.Transactions.Transaction" "CountByCategory": the counts of the records the same
conditions keep, every category at once: {"server": {"-1": n, "<crvId>": n}, "date": {"-1": n,
"yyyy/MM/dd": {"-1", "am", "pm"}} (days and halves in the zone "timezoneOffset" names, minutes
east of UTC), "pos_device": {"-1": n, "<pos_id>-<device name>": n}, "trans_status": {"-1": n,
"1", "2", "3"}, "total": n}; with "blTotalCntOnly" true only "server" and "total".

"Lock", "Unlock" and "Delete" of "BORV.Vantory.Transactions.Transaction" take one of three
scopes: "filterIds" as the JSON text of [{"pos_id", "transaction_id"}] names rows ("crvId" their
server), else the history's conditions as above name what they match (a category, or all).
Delete keeps locked transactions. Each answers {"count": n} of the transactions changed, and
pushes {"transactionsLogUpdate": {"transactionslog": [...]}}: the changed records after a lock
change, {"refresh": true} after a deletion. Both fail on demand like "Enum". "DownloadLog" v1
answers an HTML report ("vtry_transactionlog.html": one table row per transaction of the scope,
its lines escaped) and "Download" v2 a zip named by "fileName" holding the transaction's text as
"<fileName>.txt" and, with an "eventId" above 0, its recording from "startOffset" to "endOffset"
(seconds into the recording) as "<fileName>.mp4", cut as recording downloads are; both as files are
served ("Range" answered, 206); a transaction the scope does not name is refused (code 117).

Test control (test mode only):
    POST /__sim/transactions/feed {"crvId": r, "id": d, "frames": [...]}
            sends each frame, in order, to every open socket of that device (crvId and id as
            the socket's query named them): an object as its JSON text, a string as it stands
            (a frame that is no JSON, as a broken server might send); answers {"sent": n}, the
            sockets reached
    POST /__sim/transactions/drop {}
            closes every open socket (code 1001, going away), as a restarting service does;
            answers {"dropped": n}
    POST /__sim/transactions/refuse {"count": n}
            answers the next n openings with HTTP 503 (counted in "refused")
    POST /__sim/transactions/fail {"method": m, "count": n, "code": c, "api": "Transaction"}
            the next n calls of a device method (of a transaction method with "api") fail with
            code c (default 1 and 117)
    GET  /__sim/transactions/calls
            {"calls": [{"method", "ids", "keepLogs"}]} of the Enable, Disable and Delete done
            ("Save" too: {"method", "ids", "actFromHost"})
    GET  /__sim/transactions/devices
            {"devices": [...]}: every device record the servers hold, as stored (the list's
            members, "status" as saved), for a test that checks what a save left
    POST /__sim/transactions/log {"generate": n, "crvId": r, "pos_id": d}
            adds n completed transactions of that device (default host device 31), an hour
            apart and older than the fixture's, for paging; answers {"total": n}
    GET  /__sim/transactions/records
            {"records": [{"id", "crvId", "pos_id", "transaction_id", "lock"}]}: the transactions
            the servers keep now, newest first (what Lock, Unlock and Delete left)
    POST /__sim/transactions/log_push {"transactionslog": [...]}
            sends {"transactionsLogUpdate": {"transactionslog": [...]}} to every open push
            socket (handlers/push_channel.py); answers {"sent": n}
    GET  /__sim/transactions/state
            {"open": number of open sockets, "opened", "refused",
             "sockets": [{"crvId", "id"}] of the open ones, in the order they opened}
"""

import copy
import datetime
import html
import io
import json
import os
import zipfile

from aiohttp import web

import vsim
from vsim import mediacut, scratch
from vsim.failures import ControlError, Failures
from vsim.handlers import camera_media, camera_status, cms, downloads, media_files, push_channel, sources

KEY = "transactions_runtime"
_SOCKETS = []   # (ws, crvId, id), in opening order


def _data(sim) -> dict:
    data = sim.state.get(KEY)
    if data is None:
        data = {"opened": 0, "refused": 0, "fail": Failures(), "calls": []}
        # The socket openings refused with HTTP 503 (the code the failure keeps).
        data["refuse"] = Failures(503, ("socket",))
        sim.state[KEY] = data
    return data


def _int(text, default=None):
    try:
        return int(text)
    except (TypeError, ValueError):
        return default


async def socket(request):
    sim = request.app["vsim"]
    data = _data(sim)
    if sim.state.session_user(request.cookies.get("id")) is None:
        data["refused"] += 1
        return web.Response(status=403, text="session refused")
    crv_id = _int(request.query.get("crvId", "0"), -1)
    pos_id = _int(request.query.get("id"), 0)
    if crv_id < 0 or pos_id < 1:
        return web.Response(status=400, text="crvId and id expected")
    if crv_id > 0 and sim.state["stores"].get("cms_info", {}).get("central_video_relay_type", 0) == 2:
        data["refused"] += 1
        return web.Response(status=403, text="video relay is off")
    status = data["refuse"].take("socket")
    if status is not None:
        data["refused"] += 1
        return web.Response(status=status, text="transaction service busy")
    ws = web.WebSocketResponse()
    await ws.prepare(request)
    data["opened"] += 1
    entry = (ws, crv_id, pos_id)
    _SOCKETS.append(entry)
    try:
        async for _ in ws:
            pass
    finally:
        if entry in _SOCKETS:
            _SOCKETS.remove(entry)
    return ws


async def _body(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    return body if isinstance(body, dict) else None


async def _ctl_feed(request):
    body = await _body(request)
    frames = body.get("frames") if body else None
    crv_id = body.get("crvId", 0) if body else None
    pos_id = body.get("id") if body else None
    if not isinstance(frames, list) or not isinstance(crv_id, int) or not isinstance(pos_id, int):
        return web.json_response({"success": False, "error": "crvId, id and frames expected"}, status=400)
    targets = [ws for ws, c, d in _SOCKETS if c == crv_id and d == pos_id and not ws.closed]
    for ws in targets:
        for frame in frames:
            await ws.send_str(frame if isinstance(frame, str) else json.dumps(frame))
    return web.json_response({"success": True, "data": {"sent": len(targets)}})


async def _ctl_drop(request):
    sockets = [ws for ws, _, _ in _SOCKETS]
    for ws in sockets:
        await ws.close(code=1001, message=b"going away")
    return web.json_response({"success": True, "data": {"dropped": len(sockets)}})


async def _ctl_refuse(request):
    body = await _body(request)
    try:
        if not _data(request.app["vsim"])["refuse"].arm_count(body, "socket", key="count"):
            raise ControlError("no count")
    except ControlError:
        return web.json_response({"success": False, "error": "count expected"}, status=400)
    return web.json_response({"success": True})


async def _ctl_state(request):
    data = _data(request.app["vsim"])
    open_sockets = [(c, d) for ws, c, d in _SOCKETS if not ws.closed]
    return web.json_response({"success": True, "data": {
        "open": len(open_sockets), "opened": data["opened"], "refused": data["refused"],
        "sockets": [{"crvId": c, "id": d} for c, d in open_sockets]}})


API = "BORV.Vantory.Transactions.Device"
TRANS_API = "BORV.Vantory.Transactions.Transaction"
_DAY = 1767225600   # 2026-01-01 00:00:00 UTC


def _receipt(rec_id, crv_id, pos_id, camera_id, begin, status, lines, **extra):
    """One transaction record as the server keeps it: lines a second apart from its begin."""
    record = {
        "id": rec_id, "crvId": crv_id, "pos_id": pos_id, "transaction_id": 100 + rec_id,
        "begin_tmstmp": begin, "end_tmstmp": begin + len(lines), "status": status, "lock": False,
        "content": [{"content": text, "tmstmp": begin + i} for i, text in enumerate(lines)],
        "posevent_ids": "", "camera_id": camera_id, "camera_name": "", "eventId": 0,
        # Without a recording the clip is the transaction's own time: its begin to its last line.
        "startTime": begin, "startOffset": 0, "customEndTime": len(lines), "stopTime": begin + len(lines),
        "folder": "", "name": "",
        "framecount": 0, "video_type": 0, "video_width": 0, "video_height": 0, "filesize": 0,
        "audio_format": "", "blG726LE": False, "volume": 0, "recording": False, "closing": False,
        "snapshot_medium": "", "displayMode": 1,
    }
    record.update(extra)
    return record


def _clip(event_id, begin, seconds):
    """The recording members of a transaction whose camera recorded it: its recording runs from
    10 s before the transaction to a minute after its last line, and the transaction's clip is
    the part from its begin to the recording's end (so the clip ends where "stopTime" says; a
    clip that ended with its last line lasted a few seconds, its player back at "play again"
    almost at once)."""
    return {"eventId": event_id, "startTime": begin - 10, "startOffset": 10, "customEndTime": 70 + seconds,
            "stopTime": begin + seconds + 60, "folder": "/volume1/recording/Camera", "name": f"event{event_id}.mp4",
            "framecount": 30 * (seconds + 70), "video_type": 7, "video_width": 1920, "video_height": 1080,
            "filesize": 1500000 * (seconds + 70) / 10, "audio_format": "AAC", "volume": 80}


def _transaction_log() -> list:
    log = [
        _receipt(1, 0, 31, 1, _DAY + 9 * 3600, 1,
                 ["\u0002Coffee 2.50\r\n", "Bagel\t3.00\r\n", "<b>Total</b> 5.50 & tax\r\n\u0003"],
                 posevent_ids="7", **_clip(9001, _DAY + 9 * 3600, 3)),
        _receipt(2, 0, 31, 1, _DAY + 10 * 3600, 2, ["Refund 4.00\n", "Void\r"], lock=True,
                 **_clip(9002, _DAY + 10 * 3600, 2)),
        _receipt(3, 3, 2, 1001, _DAY + 11 * 3600, 3, ["Beer 6.00\r\n"]),
        _receipt(4, 0, 61, 0, _DAY + 12 * 3600, 1, ["Tea 1.20\r\n", "Total 1.20\r\n"], recording=True),
        _receipt(5, 3, 2, 1001, _DAY + 13 * 3600, 1, ["Wine " + "glass " * 40 + "9.00\r\n"], lock=True,
                 displayMode=2, **_clip(9005, _DAY + 13 * 3600, 1)),
    ]
    del log[3]["eventId"]   # a transaction the server keeps without recording members
    return sorted(log, key=lambda r: -r["begin_tmstmp"])


def _transactions(state) -> list:
    data = state.get("transactions_log")
    if data is None:
        data = _transaction_log()
        state["transactions_log"] = data
        # The clips are recordings of their cameras: the players stream them as any recording.
        camera_media.remember(state, [(r["eventId"], r["camera_id"], r["startTime"], r["stopTime"], r["crvId"])
                                      for r in data if _int_member(r, "eventId") > 0])
    return data


def clip_record(state, event_id, crv_id=None):
    """The recording record ("id", "cameraId", "startTime", "stopTime", "crvId") of a
    transaction's clip with that event id, or None."""
    for r in _transactions(state):
        if _int_member(r, "eventId") == event_id and event_id and (crv_id is None or r["crvId"] == crv_id):
            return {"id": event_id, "cameraId": r["camera_id"], "startTime": r["startTime"],
                    "stopTime": r["stopTime"], "crvId": r["crvId"], "recording": False}
    return None


def _filtered(ctx, records):
    """The records the history's conditions keep, or None for a malformed condition."""
    crv_id = ctx.param("crvId")
    if crv_id is not None:
        if not _whole(crv_id):
            return None
        if crv_id != -1:
            records = [r for r in records if r["crvId"] == crv_id]
    for key, test in (("filterStatus", lambda r, v: r["status"] == v),
                      ("filterTimeFrom", lambda r, v: r["begin_tmstmp"] >= v),
                      ("filterTimeTo", lambda r, v: r["begin_tmstmp"] <= v)):
        value = ctx.param(key)
        if value is None:
            continue
        if not _whole(value):
            return None
        records = [r for r in records if test(r, value)]
    keyword = ctx.param("filterKeyword")
    if keyword is not None:
        if not isinstance(keyword, str):
            return None
        records = [r for r in records
                   if keyword.lower() in "".join(line.get("content", "") for line in r["content"]).lower()]
    if ctx.param("filterDev") is True:
        text = ctx.param("filterIds")
        if text is None:
            return []
        try:
            wanted = json.loads(text) if isinstance(text, str) else None
        except ValueError:
            return None
        if not isinstance(wanted, list) or not all(isinstance(w, dict) and _whole(w.get("pos_id")) for w in wanted):
            return None
        ids = {w["pos_id"] for w in wanted}
        records = [r for r in records if r["pos_id"] in ids]
    return records


@vsim.api(TRANS_API, "Enum")
async def transaction_enum(ctx):
    failed = _failing(ctx, "Transaction.Enum")
    if failed:
        return failed
    records = _filtered(ctx, _transactions(ctx.state))
    if records is None:
        return ctx.fail(120)
    total = len(records)
    start, limit = ctx.param("start", 0), ctx.param("limit")
    if not _whole(start) or start < 0 or (limit is not None and (not _whole(limit) or limit < 0)):
        return ctx.fail(120)
    if ctx.param("blTotalCntOnly") is True:
        return ctx.ok({"data": [], "total": total})
    # The page alone is copied, as a server reads one page of its log.
    records = records[start:]
    if limit:
        records = records[:limit]
    records = copy.deepcopy(records)
    # A server's display mode, once set (transactions_settings.py), is that of all its records.
    from vsim.handlers import transactions_settings  # pylint: disable=import-outside-toplevel
    for record in records:
        mode = transactions_settings.set_display_mode(ctx.state, record["crvId"])
        if mode is not None:
            record["displayMode"] = mode
    return ctx.ok({"data": records, "total": total})


def _pos_name(state, crv_id, pos_id) -> str:
    for device in sources._data(state)["pos"].get("data", []):
        own_id = device.get("id") if device.get("crv_id", 0) == 0 else device.get("id_on_rec_server")
        if device.get("crv_id", 0) == crv_id and own_id == pos_id:
            return device.get("name", "")
    return ""


@vsim.api(TRANS_API, "CountByCategory")
async def transaction_count(ctx):
    failed = _failing(ctx, "Transaction.CountByCategory")
    if failed:
        return failed
    records = _filtered(ctx, _transactions(ctx.state))
    offset = ctx.param("timezoneOffset", 0)
    if records is None or not _whole(offset):
        return ctx.fail(120)
    servers = {"-1": len(records)}
    for r in records:
        servers[str(r["crvId"])] = servers.get(str(r["crvId"]), 0) + 1
    data = {"server": servers, "total": len(records)}
    if ctx.param("blTotalCntOnly") is True:
        return ctx.ok(data)
    dates, devices = {"-1": len(records)}, {"-1": len(records)}
    status = {"-1": len(records), "1": 0, "2": 0, "3": 0}
    halves, names = {}, {}
    for r in records:
        # Counted by half day, each half day's date written once.
        half = (r["begin_tmstmp"] + offset * 60) // 43200
        halves[half] = halves.get(half, 0) + 1
        device = (r["crvId"], r["pos_id"])
        if device not in names:
            names[device] = f'{r["pos_id"]}-{_pos_name(ctx.state, r["crvId"], r["pos_id"])}'
        key = names[device]
        devices[key] = devices.get(key, 0) + 1
        if str(r["status"]) in status:
            status[str(r["status"])] += 1
    for half in sorted(halves, reverse=True):
        when = datetime.datetime.fromtimestamp(half * 43200, datetime.timezone.utc)
        day = dates.setdefault(when.strftime("%Y/%m/%d"), {"-1": 0, "am": 0, "pm": 0})
        day["-1"] += halves[half]
        day["am" if when.hour < 12 else "pm"] += halves[half]
    data.update({"date": dates, "pos_device": devices, "trans_status": status})
    return ctx.ok(data)


def _scope(ctx):
    """The transactions a Lock, Unlock, Delete or report names, or None for a malformed scope."""
    log = _transactions(ctx.state)
    text = ctx.param("filterIds")
    if isinstance(text, str):
        try:
            wanted = json.loads(text)
        except ValueError:
            return None
        if isinstance(wanted, list) and wanted and all(
                isinstance(w, dict) and _whole(w.get("transaction_id")) for w in wanted):
            crv_id = ctx.param("crvId", 0)
            if not _whole(crv_id):
                return None
            keys = {(w.get("pos_id"), w["transaction_id"]) for w in wanted}
            return [r for r in log if r["crvId"] == crv_id and (r["pos_id"], r["transaction_id"]) in keys]
    return _filtered(ctx, log)


async def _lock(ctx, locked):
    failed = _failing(ctx, "Transaction." + ctx.method)
    if failed:
        return failed
    chosen = _scope(ctx)
    if chosen is None:
        return ctx.fail(120)
    for record in chosen:
        record["lock"] = locked
    _data(ctx.sim)["calls"].append({"method": ctx.method, "ids": [r["id"] for r in chosen]})
    if chosen:
        await push_channel.broadcast({"transactionsLogUpdate": {"transactionslog": copy.deepcopy(chosen)}})
    return ctx.ok({"count": len(chosen)})


@vsim.api(TRANS_API, "Lock")
async def transaction_lock(ctx):
    return await _lock(ctx, True)


@vsim.api(TRANS_API, "Unlock")
async def transaction_unlock(ctx):
    return await _lock(ctx, False)


@vsim.api(TRANS_API, "Delete")
async def transaction_delete(ctx):
    failed = _failing(ctx, "Transaction.Delete")
    if failed:
        return failed
    chosen = _scope(ctx)
    if chosen is None:
        return ctx.fail(120)
    gone = [r for r in chosen if not r["lock"]]
    ids = {r["id"] for r in gone}
    log = _transactions(ctx.state)
    log[:] = [r for r in log if r["id"] not in ids]
    _data(ctx.sim)["calls"].append({"method": "Transaction.Delete", "ids": sorted(ids)})
    if gone:
        await push_channel.broadcast({"transactionsLogUpdate": {"transactionslog": [{"refresh": True}]}})
    return ctx.ok({"count": len(gone)})


def _text(record) -> str:
    return "".join(line.get("content", "") for line in record.get("content", []) if isinstance(line, dict))


def _report(records) -> bytes:
    rows = "".join(
        "<tr>" + "".join(f"<td>{html.escape(str(c))}</td>" for c in (
            r["id"], r["crvId"], r["pos_id"], r["begin_tmstmp"], r["status"], _text(r))) + "</tr>\n"
        for r in records)
    return ("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>vtry_transactionlog</title></head>"
            "<body>\n<table>\n<tr><th>Id</th><th>Server</th><th>Device</th><th>Begin</th><th>Status</th>"
            "<th>Content</th></tr>\n" + rows + "</table>\n</body></html>\n").encode("utf-8")


def _served(name: str, body: bytes) -> str:
    path = os.path.join(scratch.folder("vsim-transactions-"), name)
    with open(path, "wb") as f:
        f.write(body)
    return path


@vsim.api(TRANS_API, "DownloadLog")
async def transaction_report(ctx):
    chosen = _scope(ctx)
    if chosen is None:
        return ctx.fail(120)
    return await media_files.serve_file(ctx.request, _served("vtry_transactionlog.html", _report(chosen)))


async def _clip_video(ctx, record):
    """The MP4 file of a transaction's recording from "startOffset" to "endOffset" (seconds into
    the recording, held inside it), cut as recording downloads are; None without a recording."""
    event_id = _int_member(record, "eventId")
    if event_id <= 0:
        return None
    rec = camera_media.recording(ctx.state, event_id)
    if rec is None:
        return None
    first, last = ctx.param("startOffset", 0), ctx.param("endOffset", 0)
    start, stop = rec["start"], rec["stop"]
    if _whole(first) and _whole(last) and 0 <= first < last:
        start, stop = min(stop, start + first), min(stop, start + last)
    cam = camera_media.camera_of_recording(ctx.state, rec)
    if cam is None or stop <= start:
        return None
    return await mediacut.cut(cam.recording_recipe(), camera_media.clip_position(ctx.state, start * 1000),
                              (stop - start) * 1000, "mp4")


@vsim.api(TRANS_API, "Download")
async def transaction_clip(ctx):
    chosen = _scope(ctx)
    name = ctx.param("fileName")
    if not chosen or not isinstance(name, str) or not name or "/" in name or name.startswith("."):
        return downloads.refused()
    record = chosen[0]
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(zipfile.ZipInfo(name + ".txt", (2026, 1, 1, 0, 0, 0)), _text(record))
        video = await _clip_video(ctx, record)
        if video:
            with open(video, "rb") as f:
                z.writestr(zipfile.ZipInfo(name + ".mp4", (2026, 1, 1, 0, 0, 0)), f.read(), zipfile.ZIP_STORED)
    return await media_files.serve_file(ctx.request, _served(f'transaction-{record["id"]}.zip', out.getvalue()))


def _int_member(record, key) -> int:
    value = record.get(key, 0)
    return value if _whole(value) else 0


async def _ctl_log(request):
    body = await _body(request)
    count = body.get("generate") if body else None
    crv_id = body.get("crvId", 0) if body else None
    pos_id = body.get("pos_id", 31) if body else None
    if not _whole(count) or count < 0 or not _whole(crv_id) or not _whole(pos_id):
        return web.json_response({"success": False, "error": "generate, crvId and pos_id expected"}, status=400)
    log = _transactions(request.app["vsim"].state)
    first = max((r["id"] for r in log), default=0) + 1
    oldest = min((r["begin_tmstmp"] for r in log), default=_DAY)
    for i in range(count):
        log.append(_receipt(first + i, crv_id, pos_id, 1, oldest - 3600 * (i + 1), 1,
                            [f"Item {first + i} 1.00\r\n", "Total 1.00\r\n"]))
    log.sort(key=lambda r: -r["begin_tmstmp"])
    return web.json_response({"success": True, "data": {"total": len(log)}})


async def _ctl_records(request):
    records = _transactions(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"records": [
        {"id": r["id"], "crvId": r["crvId"], "pos_id": r["pos_id"], "transaction_id": r["transaction_id"],
         "lock": r["lock"]} for r in records]}})


async def _ctl_log_push(request):
    body = await _body(request)
    records = body.get("transactionslog") if body else None
    if not isinstance(records, list):
        return web.json_response({"success": False, "error": "transactionslog expected"}, status=400)
    sent = await push_channel.broadcast({"transactionsLogUpdate": {"transactionslog": records}})
    return web.json_response({"success": True, "data": {"sent": sent}})


def _devices(state) -> list:
    """The devices as the list reports them: each "status" the status stream's."""
    devices = copy.deepcopy(sources._data(state)["pos"].get("data", []))
    for device in devices:
        crv_id = device.get("crv_id", 0)
        own_id = device.get("id") if crv_id == 0 else device.get("id_on_rec_server")
        device["status"] = camera_status.pos_status(state, crv_id, own_id)
    return devices


def _whole(value) -> bool:
    return isinstance(value, int) and not isinstance(value, bool)


def _failing(ctx, method):
    return _data(ctx.sim)["fail"].reply(method)


def _enum(ctx):
    if ctx.param("filterCrvIds") is not None:
        return None
    failed = _failing(ctx, "Enum")
    if failed:
        return failed
    devices = _devices(ctx.state)
    wanted = ctx.param("filterStatus")
    if wanted is not None:
        statuses = wanted if isinstance(wanted, list) else [wanted]
        if not all(_whole(w) for w in statuses):
            return ctx.fail(120)
        devices = [d for d in devices if d["status"] in statuses]
    total = len(devices)
    start, limit = ctx.param("start", 0), ctx.param("limit")
    if _whole(start) and start > 0:
        devices = devices[start:]
    if _whole(limit) and limit > 0:
        devices = devices[:limit]
    return ctx.ok({"data": devices, "total": total})


@vsim.api(API, "CountByCategory")
async def count_by_category(ctx):
    failed = _failing(ctx, "CountByCategory")
    if failed:
        return failed
    statuses = [d["status"] for d in _devices(ctx.state)]
    counts = {"-1": len(statuses)}
    for key in ("0", "1", "2", "3"):
        counts[key] = statuses.count(int(key))
    counts["4"] = sum(1 for s in statuses if 5 <= s <= 9)
    return ctx.ok({"pos_status": counts, "total": len(statuses)})


def _ids(ctx):
    """The devices named by "ids" (JSON text of an int array), or None when it names none."""
    try:
        ids = json.loads(ctx.param("ids", ""))
    except (TypeError, ValueError):
        return None
    if not isinstance(ids, list) or not all(_whole(i) for i in ids):
        return None
    records = sources._data(ctx.state)["pos"].get("data", [])
    chosen = [r for r in records if r.get("id") in ids]
    return chosen if len(chosen) == len(set(ids)) else None


async def _change(ctx, method):
    failed = _failing(ctx, method)
    if failed:
        return failed
    chosen = _ids(ctx)
    if chosen is None:
        return ctx.fail(120)
    keep = ctx.param("keepLogs")
    if method == "Delete" and not isinstance(keep, bool):
        return ctx.fail(120)
    records = sources._data(ctx.state)["pos"]["data"]
    _data(ctx.sim)["calls"].append({"method": method, "ids": [r["id"] for r in chosen], "keepLogs": keep})
    if method == "Delete":
        sources._data(ctx.state)["pos"]["data"] = [r for r in records if r not in chosen]
        for record in chosen:
            await push_channel.broadcast({"POSUpdate": {"POSStatus": [{"delData": {"id": record["id"]}}]}})
        return ctx.ok()
    for record in chosen:
        record["enable"] = method == "Enable"
        record["status"] = 0 if method == "Enable" else 2
        ctl = camera_status._control(ctx.state)
        own_id = record["id"] if record.get("crv_id", 0) == 0 else record.get("id_on_rec_server")
        ctl["items"].pop(f"{record.get('crv_id', 0)}/pos/{own_id}", None)
        await push_channel.broadcast({"POSUpdate": {"POSStatus": [{"updateData": copy.deepcopy(record)}]}})
    return ctx.ok()


@vsim.api(API, "Enable")
async def enable(ctx):
    return await _change(ctx, "Enable")


@vsim.api(API, "Disable")
async def disable(ctx):
    return await _change(ctx, "Disable")


@vsim.api(API, "Delete")
async def delete(ctx):
    return await _change(ctx, "Delete")


# What a device added without a member gets: the list's members, as its other devices hold them.
_NEW_DEVICE = {"enable": True, "status": 5, "pairedcam_enable": False, "pairedcam_id": 0, "pairedcam_stream": 0,
               "trans_source": 0, "connector": 0, "host": "", "port": 0, "baudrate": 9600, "databits": 8,
               "stopbits": 1, "paritycheck": 0, "flowcontrol": 0, "encoding": "UTF-8",
               "pos_parsing_rule": {"begin": {"pattern": "", "match_type": 1},
                                    "complete": {"pattern": "", "match_type": 1},
                                    "cancel": {"pattern": "", "match_type": 1}, "text_rule": []},
               "osd_enable": True, "osd_position": 0, "osd_textalign": 0, "osd_fontsize": 14, "osd_fontstyle": 0,
               "osd_fontcolor": "#FFFFFF", "osd_bg_color": "#000000", "osd_bg_trans": 40, "osd_keep_seconds": 10,
               "osd_clear_trigger": 0, "osd_clear_trigger_text": "", "omit_segments": "0"}
NAME_TAKEN = 419


def _same_type(value, default) -> bool:
    if isinstance(default, bool):
        return isinstance(value, bool)
    if isinstance(default, int):
        return _whole(value)
    return isinstance(value, type(default))


async def add_device(ctx, device):
    """Device "Save" of a new device (its "id" 0): the record listed and pushed, or the refusal."""
    crv_id = device.get("crv_id", 0)
    if not _whole(crv_id) or (crv_id != 0 and crv_id not in {s.get("id") for s in cms.host_servers(ctx.state)}):
        return ctx.fail(120)
    name = device.get("name")
    if not isinstance(name, str) or not name.strip():
        return ctx.fail(120)
    records = sources._data(ctx.state)["pos"].setdefault("data", [])
    if any(r.get("crv_id", 0) == crv_id and r.get("name") == name for r in records):
        return ctx.fail(NAME_TAKEN)
    record = copy.deepcopy(_NEW_DEVICE)
    for key, default in _NEW_DEVICE.items():
        if key not in device:
            continue
        value = device[key]
        # The object carries the port as text; the list holds it as a number.
        if key == "port" and isinstance(value, str):
            value = _int(value, -1) if value else 0
            if value < 0:
                return ctx.fail(120)
        if not _same_type(value, default):
            return ctx.fail(120)
        record[key] = copy.deepcopy(value)
    record["name"] = name
    record["status"] = 5
    record["id"] = max([r.get("id", 0) for r in records if _whole(r.get("id"))] + [0]) + 1
    own = [r.get("id_on_rec_server", 0) for r in records if r.get("crv_id", 0) == crv_id]
    record["id_on_rec_server"] = record["id"] if crv_id == 0 else max([0] + [i for i in own if _whole(i)]) + 1
    record["crv_id"] = crv_id
    records.append(record)
    _data(ctx.sim)["calls"].append({"method": "Save", "ids": [record["id"]], "actFromHost": ctx.param("actFromHost")})
    await push_channel.broadcast({"POSUpdate": {"POSStatus": [{"updateData": _listed(ctx.state, record)}]}})
    return ctx.ok({"id": record["id"]})


def _listed(state, record):
    listed = copy.deepcopy(record)
    own_id = record["id"] if record["crv_id"] == 0 else record["id_on_rec_server"]
    listed["status"] = camera_status.pos_status(state, record["crv_id"], own_id)
    return listed


# The members a save may change, each with the kind the record keeps.
_SAVE_KINDS = {
    "name": str, "enable": bool, "connector": int, "host": str, "port": int, "trans_source": int,
    "baudrate": int, "databits": int, "stopbits": int, "paritycheck": int, "flowcontrol": int,
    "encoding": str, "pos_parsing_rule": dict, "pairedcam_enable": bool, "pairedcam_id": int,
    "pairedcam_stream": int, "osd_position": int, "osd_fontsize": int, "osd_fontstyle": int,
    "osd_fontcolor": str, "osd_textalign": int, "osd_bg_color": str, "osd_bg_trans": int,
    "omit_segments": str, "osd_keep_seconds": int, "osd_clear_trigger": int, "osd_clear_trigger_text": str,
}


def _ipv4(text) -> bool:
    parts = text.split(".") if isinstance(text, str) else []
    return len(parts) == 4 and all(p.isdigit() and len(p) <= 3 and int(p) <= 255 for p in parts)


def _saved_values(device):
    """The members of a save's object of the record's kinds, or None when one is refused."""
    values = {}
    for key, kind in _SAVE_KINDS.items():
        if key not in device:
            continue
        value = device[key]
        if key == "port" and isinstance(value, str) and value.strip().isdigit():
            value = int(value)
        if kind is int and not _whole(value):
            return None
        if kind is not int and not isinstance(value, kind):
            return None
        values[key] = value
    return values


@vsim.api(API, "Save")
async def save(ctx):
    failed = _failing(ctx, "Save")
    if failed:
        return failed
    try:
        device = json.loads(ctx.param("objectJson", ""))
    except (TypeError, ValueError):
        return ctx.fail(120)
    act = ctx.param("actFromHost", False)
    if not isinstance(device, dict) or not isinstance(act, bool):
        return ctx.fail(120)
    if not _whole(device.get("id", 0)):
        return ctx.fail(120)
    if device.get("id", 0) == 0:
        return await add_device(ctx, device)
    values = _saved_values(device)
    if values is None:
        return ctx.fail(120)
    records = sources._data(ctx.state)["pos"].get("data", [])
    crv_id = device.get("crv_id", 0)
    record = next((r for r in records if r.get("id") == device.get("id") and r.get("crv_id", 0) == crv_id), None)
    if record is None:
        return ctx.fail(418)
    merged = dict(record)
    merged.update(values)
    connector, port = merged.get("connector"), merged.get("port")
    if connector not in (0, 1, 2) or not merged.get("name", "").strip():
        return ctx.fail(120)
    if connector == 0 and (not _ipv4(merged.get("host")) or not 1 <= port <= 65535):
        return ctx.fail(120)
    if connector == 2 and not 0 <= port <= 65535:
        return ctx.fail(120)
    if not 1 <= merged.get("osd_keep_seconds", 1) <= 600:
        return ctx.fail(120)
    if any(r is not record and r.get("crv_id", 0) == crv_id and r.get("name") == merged["name"] for r in records):
        return ctx.fail(419)
    record.update(values)
    _data(ctx.sim)["calls"].append({"method": "Save", "ids": [record["id"]], "actFromHost": act})
    pushed = copy.deepcopy(record)
    own_id = record["id"] if crv_id == 0 else record.get("id_on_rec_server")
    pushed["status"] = camera_status.pos_status(ctx.state, crv_id, own_id)
    await push_channel.broadcast({"POSUpdate": {"POSStatus": [{"updateData": pushed}]}})
    return ctx.ok()


async def _ctl_fail(request):
    body = await _body(request)
    if isinstance(body, dict) and body.get("api") == "Transaction" and isinstance(body.get("method"), str):
        body = dict(body, method="Transaction." + body["method"])
    try:
        _data(request.app["vsim"])["fail"].arm_named(body, key="method", required=True)
    except ControlError:
        return web.json_response({"success": False, "error": "method, count and code expected"}, status=400)
    return web.json_response({"success": True})


async def _ctl_calls(request):
    return web.json_response({"success": True, "data": {"calls": _data(request.app["vsim"])["calls"]}})


async def _ctl_devices(request):
    records = sources._data(request.app["vsim"].state)["pos"].get("data", [])
    return web.json_response({"success": True, "data": {"devices": copy.deepcopy(records)}})


sources.FAMILY_OVERRIDES.setdefault(("BORV.Vantory.Transactions.Device", "Enum"), []).append(_enum)


def routes(app):
    app.router.add_get("/vtry_transaction_task/", socket)
    vsim.add_control_route(app, "POST", "transactions/feed", _ctl_feed)
    vsim.add_control_route(app, "POST", "transactions/drop", _ctl_drop)
    vsim.add_control_route(app, "POST", "transactions/refuse", _ctl_refuse)
    vsim.add_control_route(app, "GET", "transactions/state", _ctl_state)
    vsim.add_control_route(app, "POST", "transactions/fail", _ctl_fail)
    vsim.add_control_route(app, "GET", "transactions/calls", _ctl_calls)
    vsim.add_control_route(app, "GET", "transactions/devices", _ctl_devices)
    vsim.add_control_route(app, "POST", "transactions/log", _ctl_log)
    vsim.add_control_route(app, "POST", "transactions/log_push", _ctl_log_push)
    vsim.add_control_route(app, "GET", "transactions/records", _ctl_records)
