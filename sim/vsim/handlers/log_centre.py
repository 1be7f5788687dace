"""The log centre's system log: "BORV.Vantory.Log" "List" v3, "CountByCategory" v3, "Clear" v3,
"CheckDownLoadLogAlive" v1, "GetLogDetail" v3 (also on a recording server, through the host's
redirect), "CheckLogValid" v3 and "AddLogFromPlugin" v3 (the client's own entries: a joystick
plugged in, a layout switched, a recording played; also on a recording server). The analytics
task lists ("BORV.Vantory.IVA" "ListTask" v1) are handlers/va_tasks.py's; that of the
analytics-model recording server 5 counts as a call of this module for the fail control.

Records (data/log_centre.json "records"): "id", "type" (level 1 information, 2 warning, 3
error), "crvId" (0 the host, 3 and 5 the recording servers), "desc" (may hold a link part
between "{^%}" and "{%^}"), "user_name", "logLevel" (the message code), "detail_id", "categ" (the
log category), "device" ([kind, id]: 1 camera, 16 I/O module, 256 point-of-sale, 512 speaker),
and "day" and "at": the record's "time" is today's midnight (UTC) less "day" days plus "at"
seconds, fixed when the state is first read; while one of today's lies at an hour still to come,
every such record is a day earlier (their order kept), so that none lies ahead of the server's
present. "update_time" is the time.
Records made now (a plugin's entry, a pushed record whose "time" is "now") take the server's
clock (data/stores.json "server_clock_offset_sec" from the wall clock, POST /__sim/stores/clock).

Filters of List and CountByCategory: "crvId" (an id >= 0 keeps that server's records; -1 all),
"level" (an integer keeps that type), "categ", "from" and "to" (UTC seconds, 0 open, end
excluded), "keyword" (in "desc" or "user_name", any case) with "keywordCrvId" (the servers whose
name matched: their records pass too), "filterDev" "true" with "cameraIds", "ioModuleIds",
"transactionIds", "speakerIds" (texts of ids joined by ","; a record without a device is
dropped). Parameters of another type than the server's are refused (code 120).
    List: newest first, "start" and "limit" (default 0 and 50): {"log": [...], "total": n}
    CountByCategory: {"date": {"-1": n, "yyyy/MM/dd": {"-1", "am", "pm"}}, "log_type": {"-1": n,
        "<type>": n}, "server": {"-1": n, "<crvId>": n}, "total": n}, days in the zone
        "timezoneOffset" (minutes east of UTC) names; "log_type" also names, with 0, the other
        types of the records the level filter alone drops; with "blTotalCntOnly" true only
        "server" and "total"
    Clear: "blClearAll" true drops every record, false those that pass the filters
    GetLogDetail: "detail_id" -> {"json_detail": text, "arch_name": text when the detail has one}
        (data/log_centre.json "details"; code 117 for an unknown id)
    CheckLogValid: "crvId" -> {"itemStatus": 0} for the host and server 3, 2 for server 5 (no
        privilege), 1 for any other id
    AddLogFromPlugin: "logType" (integer), "param1" to "param4" (texts; "itemId" an integer,
        optional); the entry is kept (GET /__sim/taskbar/logs, with its "crvId"), becomes a
        record of the signed-in account ("desc" the type's wording, PLUGIN_TEXTS, with the texts
        filled in; "Unknown event (<type>)" for another type) and is pushed as
        {"logUpdate": {"log": [[record]]}}

Test control (test mode only):
    GET  /__sim/log_centre             {"records": [...], "calls": [{"method", "params"}...], "events": [...]}
    POST /__sim/log_centre/records [records...]   replaces the records ("time" given or day/at)
    POST /__sim/log_centre/fail {"method": m, "count": n, "code": c}   the next n calls of m
         (List, CountByCategory, Clear, CheckDownLoadLogAlive, GetLogDetail, CheckLogValid,
         ListTask) fail with code c (default 117)
    POST /__sim/log_centre/status {"crvId": id, "itemStatus": s}   CheckLogValid answers s for id
    POST /__sim/log_centre/push {"records": [...], "refresh": n, "repeat": k}   adds the records and
         sends {"logUpdate": {"log": [[record]..., {"refresh": true} n times]}} k times
    POST /__sim/log_centre/plain {"plain": bool}   the host leaves (or rejoins) central management:
         its "GetInfo" reports no central mode, the client shows one layer

The event log (data/log_centre.json "events"): the ten members of an event ("id", "crvId",
"description", "device_id", "device_item_id", "device_name", "device_type" 1 camera, 16 I/O
module, 1024 analytics task, "start_time", "paired_cam_id", "paired_cam_crvid") and "level" (1
to 3); "start_time" given, else from "day" and "at" as the system log's "time" (and, as its
records, a day earlier while one of today's lies at an hour still to come).
    "ListEvent" v1, "EventCountByCategory" v1, "ClearEvent" v1, "CheckDownLoadEventlogAlive" v1
        and "DownloadEvent" v1 as the system log's calls, over "start_time"; filters "crvId",
        "level", "deviceType", "from", "to", "keyword" (in "description" or "device_name"),
        "filterDev" "true" with "cameraIds", "ioModuleIds", "qvaTaskIds"; List answers
        {"event": [...], "total": n}; DownloadEvent an HTML page or, "type" "xls", a small zip
        (the days of the HTML page in the zone "timezoneOffset" names)
    "BORV.Vantory.IOModule" "GetCamPairing" v1: "Id" and "CrvId" name the module ("pairings"
        "<crvId>:<id>"): the array of its port pairings, [] for a module without any; also on a
        recording server through the redirect. Without "CrvId" and with "Vendor" and "Model" (the
        module editor's call) handlers/iomodule.py answers a record per port; its "Save" stores
        "CamPairing" here
Test control: POST /__sim/log_centre/events [events...] replaces the events;
    POST /__sim/log_centre/eventpush {"events": [...], "refresh": n} adds them and sends
    {"eventlogUpdate": {"eventlog": [[event]..., {"refresh": true} n times]}}; the fail switch
    takes the event calls' names too (ListEvent, EventCountByCategory, ClearEvent,
    CheckDownLoadEventlogAlive, DownloadEvent, GetCamPairing).

The log type settings of every server: "GetSetting" v3 (no parameters) answers {"data": [...]}
with the log-type records of the host or, through the redirect, of recording server 3 or 5
("logGrp", "VTRYLogType", "enable", "logTypeKey"; among them a record of an unknown group, one
without "logTypeKey", one with a key the client has no text for and one without "VTRYLogType");
"SetSetting" v3 takes "data" (the array as JSON text, or the array) of {"VTRYLogType": int,
"enable": bool} and sets those records of that server (anything else is refused, code 101);
"BatSetSetting" v3 takes "crvIds" (ids joined by ",") and "data" (the same array, "enable" also
the integer 0 or 1) and sets them on every named server (an unknown id is refused, code 101); every
call is kept in the calls log with its server ("crvId").
Test control: GET /__sim/log_centre/settings {"settings": {"<crvId>": [...]}, "batch": [...]};
    POST /__sim/log_centre/settings {"crvId": id, "records": [...]} replaces a server's records,
    {"reset": true} brings back every server's first records;
    POST /__sim/log_centre/omit {"crvId": id, "types": [VTRYLogType...]} leaves those records
    out of that server's next GetSetting reply; the fail switch takes "GetSetting",
    "SetSetting" and "BatSetSetting" (a code of its own with "code").

Archive settings, log sending and the syslog certificate:
    "GetArchiveSetting" and "SetArchiveSetting" v3 on the host and, through the redirect, on
        recording servers 3 and 5: {"log_archive_cfg": {...}}; the host's destination lies in a
        share of data/file_manager.json and is valid, server 3's is gone and its reply has no
        "archive_path_valid", server 5 archives nowhere. A write takes the nine members with
        their types (JSON text or object; "archive_path_valid" is refused) and marks the path
        valid when it lies in a share.
    "GetSendLogSetting" v1 {"logSendCfg": {...}} (the port an integer), "SetSendLogSetting" v3
        and "SendTestLog" v3 take {"logSendCfg": six members, the port as text}; a test log is
        kept and, with a listener set, goes as one line over TCP or UDP to 127.0.0.1.
    "UploadCrt" v3: a multipart POST on the plain entry path (also over --https-port) with the
        part "crtFile"; kept with its part names, file name, type, size and (small) bytes.
    The fail switch takes every one of these methods.
Test control: GET /__sim/log_centre/sending {"archive", "sending", "test_logs", "uploads"};
    POST /__sim/log_centre/sending {"reset": true, "omit_port": bool, "syslog_port": n,
    "upload_reply": "ok" | "refuse" | "not_json", "crvId": id with "archive": {...}}.
"""

import asyncio
import copy
import datetime
import json
import time
from typing import Callable, NamedTuple

from aiohttp import web

import vsim
from vsim import errors, wire
from vsim.failures import ControlError, Failures
from vsim.handlers import push_channel, webapi_path

KEY = "log_centre"
RT_KEY = "log_centre_runtime"
API = "BORV.Vantory.Log"
DEVICE_LISTS = {1: "cameraIds", 16: "ioModuleIds", 256: "transactionIds", 512: "speakerIds"}
HOST_NAME = "Host"
BAD = object()


def _midnight() -> int:
    now = int(time.time())
    return now - now % 86400


def _clock(state) -> int:
    """The time of a record made now: the server's clock (data/stores.json
    "server_clock_offset_sec" from the wall clock)."""
    from vsim.handlers import stores  # pylint: disable=import-outside-toplevel
    return stores.server_now(state)


def _fixture_records(raws, midnight: int, now: int) -> list:
    """The fixture's records. While one of today's is at an hour still to come, the whole day
    plan is a day earlier (their order kept): a log holds no record later than the server's
    present."""
    records = [_record(r, midnight) for r in raws]
    for rec in _a_day_earlier_while_ahead(raws, records, "time", now):
        rec["update_time"] = rec["time"]
    return records


def _fixture_events(raws, midnight: int, now: int) -> list:
    """The fixture's events, their day plan a day earlier as the records' while one of today's
    is still to come."""
    events = [_event(e, midnight) for e in raws]
    _a_day_earlier_while_ahead(raws, events, "start_time", now)
    return events


def _a_day_earlier_while_ahead(raws, made, key: str, now: int) -> list:
    """Moves the entries made from "day" and "at" (not given key) a day earlier when one of
    them lies after now; answers them."""
    planned = [entry for raw, entry in zip(raws, made) if not isinstance(raw.get(key), int)]
    if any(entry[key] > now for entry in planned):
        for entry in planned:
            entry[key] -= 86400
    return planned


def _record(raw: dict, midnight: int) -> dict:
    record = dict(raw)
    if not isinstance(record.get("time"), int):
        record["time"] = midnight - int(record.get("day", 0)) * 86400 + int(record.get("at", 0))
    record.setdefault("detail_id", 0)
    record.setdefault("user_name", "")
    record.setdefault("logLevel", 0)
    record.setdefault("type", 1)
    record.setdefault("crvId", 0)
    record.setdefault("desc", "")
    record["update_time"] = record["time"]
    return record


def _event(raw: dict, midnight: int) -> dict:
    event = dict(raw)
    if not isinstance(event.get("start_time"), int):
        event["start_time"] = midnight - int(event.get("day", 0)) * 86400 + int(event.get("at", 0))
    for name in ("crvId", "device_id", "device_item_id", "paired_cam_id", "paired_cam_crvid"):
        event.setdefault(name, 0)
    event.setdefault("device_type", 1)
    event.setdefault("device_name", "")
    event.setdefault("description", "")
    event.setdefault("level", 1)
    return event


def runtime(state) -> dict:
    rt = state.get(RT_KEY)
    if rt is None:
        midnight = _midnight()
        rt = {"records": _fixture_records(state[KEY]["records"], midnight, _clock(state)), "fail": Failures(),
              "status": {},
              "calls": [], "next_id": 1000,
              "events": _fixture_events(state[KEY].get("events", []), midnight, _clock(state))}
        state[RT_KEY] = rt
    return rt


def _int(value, default=None):
    return value if isinstance(value, int) and not isinstance(value, bool) else default


def _ids(text):
    if text in (None, ""):
        return set()
    if isinstance(text, int) and not isinstance(text, bool):
        return {text}
    if not isinstance(text, str):
        return BAD
    out = set()
    for part in text.split(","):
        try:
            out.add(int(part))
        except ValueError:
            return BAD
    return out


def _filters(params, numbers=("crvId", "categ", "from", "to"), devices=None, crv_keyword=True):
    """The request's filters, or None when one has another type than the server's. numbers: the
    integer filters; devices: the id lists by device kind (the system log's DEVICE_LISTS by
    default); crv_keyword: whether "keywordCrvId" is read (the system log's)."""
    f = {}
    for name in numbers:
        value = params.get(name)
        if value is not None and _int(value) is None:
            return None
        f[name] = _int(value)
    level = params.get("level")
    if level not in (None, ""):
        if _int(level) is None:
            return None
        f["level"] = level
    keyword = params.get("keyword", "")
    if isinstance(keyword, (int, float)) and not isinstance(keyword, bool):
        keyword = str(keyword)  # the wire decodes a text that looks like a number
    if not isinstance(keyword, str):
        return None
    f["keyword"] = keyword.lower()
    if crv_keyword:
        f["keywordCrvId"] = _ids(params.get("keywordCrvId", ""))
    filter_dev = params.get("filterDev", "false")
    if filter_dev not in ("true", "false", True, False):
        return None
    f["filterDev"] = filter_dev in ("true", True)
    f["devices"] = {}
    for kind, name in (DEVICE_LISTS if devices is None else devices).items():
        f["devices"][kind] = _ids(params.get(name, ""))
    if f.get("keywordCrvId") is BAD or any(v is BAD for v in f["devices"].values()):
        return None
    return f


def _passes(record, f) -> bool:
    crv = f.get("crvId")
    if crv is not None and crv >= 0 and record["crvId"] != crv:
        return False
    if f.get("level") is not None and record["type"] != f["level"]:
        return False
    if f.get("categ") is not None and record.get("categ") != f["categ"]:
        return False
    if f.get("from") and record["time"] < f["from"]:
        return False
    if f.get("to") and record["time"] >= f["to"]:
        return False
    if f["keyword"]:
        text = (str(record["desc"]) + " " + str(record["user_name"])).lower()
        if f["keyword"] not in text and record["crvId"] not in f["keywordCrvId"]:
            return False
    if f["filterDev"]:
        device = record.get("device")
        if not isinstance(device, list) or len(device) != 2:
            return False
        if device[1] not in f["devices"].get(device[0], set()):
            return False
    return True


def _refusal(ctx, method):
    rt = runtime(ctx.state)
    rt["calls"].append({"method": method, "params": {k: v for k, v in ctx.params.items()
                                                     if k not in ("api", "method", "version")}})
    return rt["fail"].reply(method)


class _Log(NamedTuple):
    """What tells the system log and the event log apart in the calls they share."""
    key: str  # the entries in the runtime
    version: int
    time: str  # the member the list is sorted by, newest first
    member: str  # the list's in the List reply
    filters: Callable
    passes: Callable
    public: Callable  # what of an entry a reply shows


def _public_record(record) -> dict:
    return {k: v for k, v in record.items() if k not in ("day", "at", "device", "categ")}


SYSTEM_LOG = _Log("records", 3, "time", "log", _filters, _passes, _public_record)


def _selected(ctx, log=SYSTEM_LOG):
    f = log.filters(ctx.params)
    if f is None:
        return None
    return [e for e in runtime(ctx.state)[log.key] if log.passes(e, f)]


def _list(ctx, method, log):
    """The List call of a log: a page of its entries that pass the filters, newest first."""
    refused = _refusal(ctx, method)
    if refused:
        return refused
    entries = _selected(ctx, log)
    start, limit = _int(ctx.param("start", 0)), _int(ctx.param("limit", 50))
    if entries is None or ctx.version != log.version or start is None or limit is None or start < 0 or limit < 0:
        return ctx.fail(errors.INVALID_PARAMETER)
    entries.sort(key=lambda e: (-e[log.time], -e["id"]))
    page = [log.public(e) for e in entries[start:start + limit]]
    return ctx.ok({log.member: copy.deepcopy(page), "total": len(entries)})


def _clear(ctx, method, log):
    """The Clear call of a log: "blClearAll" true drops every entry, false those that pass the
    filters."""
    refused = _refusal(ctx, method)
    if refused:
        return refused
    rt = runtime(ctx.state)
    clear_all = ctx.param("blClearAll")
    if not isinstance(clear_all, bool) or ctx.version != log.version:
        return ctx.fail(errors.INVALID_PARAMETER)
    if clear_all:
        rt[log.key] = []
        return ctx.ok()
    f = log.filters(ctx.params)
    if f is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    rt[log.key] = [e for e in rt[log.key] if not log.passes(e, f)]
    return ctx.ok()


def counts(records, params, levels_seen=()) -> dict:
    """levels_seen: the records that pass every filter but the level; their levels stay in
    "log_type" (0 when the level filter leaves none of them), so the tree keeps them."""
    servers = {"-1": len(records)}
    for r in records:
        servers[str(r["crvId"])] = servers.get(str(r["crvId"]), 0) + 1
    data = {"server": servers, "total": len(records)}
    if params.get("blTotalCntOnly") is True:
        return data
    offset = _int(params.get("timezoneOffset"), 0)
    dates, levels = {"-1": len(records)}, {"-1": len(records)}
    for r in levels_seen:
        levels.setdefault(str(r["type"]), 0)
    for r in records:
        when = datetime.datetime.fromtimestamp(r["time"] + offset * 60, datetime.timezone.utc)
        day = dates.setdefault(when.strftime("%Y/%m/%d"), {"-1": 0, "am": 0, "pm": 0})
        day["-1"] += 1
        day["am" if when.hour < 12 else "pm"] += 1
        levels[str(r["type"])] = levels.get(str(r["type"]), 0) + 1
    data.update({"date": dates, "log_type": levels})
    return data


@vsim.api(API, "List")
async def log_list(ctx):
    return _list(ctx, "List", SYSTEM_LOG)


@vsim.api(API, "CountByCategory")
async def log_count(ctx):
    refused = _refusal(ctx, "CountByCategory")
    if refused:
        return refused
    records = _selected(ctx)
    if records is None or ctx.version != 3:
        return ctx.fail(errors.INVALID_PARAMETER)
    f = _filters(ctx.params)
    f.pop("level", None)
    levels_seen = [r for r in runtime(ctx.state)["records"] if _passes(r, f)]
    return ctx.ok(counts(records, ctx.params, levels_seen))


@vsim.api(API, "Clear")
async def log_clear(ctx):
    return _clear(ctx, "Clear", SYSTEM_LOG)


@vsim.api(API, "CheckDownLoadLogAlive")
async def log_download_alive(ctx):
    return _refusal(ctx, "CheckDownLoadLogAlive") or ctx.ok()


def _detail(state, detail_id):
    details = state[KEY].get("details", {})
    entry = details.get(str(detail_id)) if _int(detail_id) is not None else None
    if entry is None:
        return None
    return copy.deepcopy(entry)


@vsim.api(API, "GetLogDetail")
async def log_detail(ctx):
    refused = _refusal(ctx, "GetLogDetail")
    if refused:
        return refused
    entry = _detail(ctx.state, ctx.param("detail_id"))
    return ctx.ok(entry) if entry is not None else ctx.fail(117)


@vsim.api(API, "CheckLogValid")
async def log_check_valid(ctx):
    refused = _refusal(ctx, "CheckLogValid")
    if refused:
        return refused
    crv = _int(ctx.param("crvId", 0))
    if crv is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    status = runtime(ctx.state)["status"]
    if str(crv) in status:
        return ctx.ok({"itemStatus": status[str(crv)]})
    return ctx.ok({"itemStatus": {0: 0, 3: 0, 5: 2}.get(crv, 1)})


def _plugin_entry(params):
    """The entry of an AddLogFromPlugin call, or None when a member has another type."""
    log_type = params.get("logType")
    item_id = params.get("itemId", 0)
    texts = [params.get("param%d" % n, "") for n in range(1, 5)]
    if params.get("param1") is None:
        return None
    # Texts that look like numbers arrive decoded as numbers (the wire decodes JSON values).
    texts = [str(p) if isinstance(p, (int, float)) and not isinstance(p, bool) else p for p in texts]
    if _int(log_type) is None or _int(item_id) is None or not all(isinstance(p, str) for p in texts):
        return None
    entry = {"logType": log_type, "itemId": item_id, "param1": texts[0]}
    for n in (2, 3, 4):
        if params.get("param%d" % n) is not None:
            entry["param%d" % n] = texts[n - 1]
    return entry


# The wording of the entries the client writes itself ("AddLogFromPlugin"), as the server words
# its own records: "{user}" is the account that wrote it, "{1}" to "{4}" the entry's texts.
PLUGIN_TEXTS = {
    0x133000B7: "Joystick [{1}] is plugged in.",
    0x133000B8: "Joystick [{1}] is plugged out.",
    0x13300168: "User [{user}] switched the live view to layout [{1}].",
    0x13300175: "User [{user}] viewed the timeline of layout [{1}] on {2}.",
    0x13300176: "User [{user}] searched the recordings of camera [{1}] on server [{2}] for {3} on {4}.",
    0x13300179: "User [{user}] played recording [{1}].",
    0x13300195: "User [{user}] played recording [{1}] of server [{3}].",
    0x1330017A: "User [{user}] played recording [{2}] of archiving task [{1}].",
    0x1330017B: "User [{user}] played recording [{2}] of mounted archive [{1}].",
}


def plugin_text(log_type, texts, user):
    """The record text of a client's entry: its type's wording with the texts filled in, or
    "Unknown event (<type>)" for a type the server has no wording for."""
    wording = PLUGIN_TEXTS.get(log_type & 0xffffffff)
    if wording is None:
        return "Unknown event (%d)" % log_type
    text = wording.replace("{user}", user)
    for n in range(4, 0, -1):
        text = text.replace("{%d}" % n, texts[n - 1] if n <= len(texts) else "")
    return text


def _add_plugin_entry(state, crv_id, entry, user="admin"):
    # The taskbar's state buttons read these entries (handlers/taskbar_state.py).
    logs = state.get("_taskbar_state")
    if logs is None:
        logs = {"logs": []}
        state["_taskbar_state"] = logs
    logs["logs"].append(dict(entry, crvId=crv_id))
    rt = runtime(state)
    rt["next_id"] += 1
    texts = [entry.get("param%d" % n, "") for n in range(1, 5)]
    record = _record({"id": rt["next_id"], "time": _clock(state), "type": 1, "crvId": crv_id,
                      "user_name": user, "logLevel": entry["logType"], "categ": 16,
                      "desc": plugin_text(_int(entry["logType"]), texts, user)}, _midnight())
    rt["records"].append(record)
    asyncio.ensure_future(push_channel.broadcast({"logUpdate": {"log": [[record]]}}))


def add_server_record(state, crv_id, desc, level=1):
    """A record the server writes of its own doing (a rule it ran), pushed as a plugin's is."""
    rt = runtime(state)
    rt["next_id"] += 1
    record = _record({"id": rt["next_id"], "time": _clock(state), "type": level, "crvId": crv_id,
                      "user_name": "", "categ": 0, "desc": desc}, _midnight())
    rt["records"].append(record)
    asyncio.ensure_future(push_channel.broadcast({"logUpdate": {"log": [[record]]}}))
    return record


def _user_name(ctx):
    user = ctx.user
    name = user.get("name") if isinstance(user, dict) else None
    return name if isinstance(name, str) and name else "admin"


@vsim.api(API, "AddLogFromPlugin")
async def add_log_from_plugin(ctx):
    entry = _plugin_entry(ctx.params)
    if ctx.version != 3 or entry is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    _add_plugin_entry(ctx.state, 0, entry, _user_name(ctx))
    return ctx.ok()


def _redirected_ctx(ctx, crv_id, call):
    """Calls the host forwards to a recording server."""
    api, method = call.get("api"), call.get("method")
    if (api, method) == (API, "GetLogDetail"):
        refused = _refusal(ctx, "GetLogDetail")
        if refused:
            return refused
        entry = _detail(ctx.state, wire.int_value(call.get("detail_id")))
        return {"success": True, "data": entry} if entry is not None else \
            {"success": False, "error": {"code": 117}}
    if (api, method) == (API, "AddLogFromPlugin"):
        entry = _plugin_entry(call)
        if entry is None:
            return {"success": False, "error": {"code": errors.INVALID_PARAMETER}}
        _add_plugin_entry(ctx.state, crv_id, entry, _user_name(ctx))
        return {"success": True, "data": {}}
    return None


webapi_path.REC_SERVER_CTX_CALLS.append(_redirected_ctx)


async def _body(request):
    try:
        return json.loads(await request.read())
    except ValueError:
        return None


def _bad():
    return web.json_response({"success": False}, status=400)


async def _ctl_get(request):
    rt = runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"records": rt["records"], "calls": rt["calls"],
                                                         "events": rt["events"]}})


async def _ctl_records(request):
    body = await _body(request)
    if not isinstance(body, list) or not all(isinstance(r, dict) for r in body):
        return _bad()
    rt = runtime(request.app["vsim"].state)
    midnight = _midnight()
    rt["records"] = [_record(r, midnight) for r in body]
    return web.json_response({"success": True, "data": rt["records"]})


async def _ctl_fail(request):
    body = await _body(request)
    try:
        runtime(request.app["vsim"].state)["fail"].arm_named(body, key="method", required=True)
    except ControlError:
        return _bad()
    return web.json_response({"success": True})


async def _ctl_status(request):
    body = await _body(request)
    if not isinstance(body, dict) or _int(body.get("crvId")) is None or _int(body.get("itemStatus")) is None:
        return _bad()
    runtime(request.app["vsim"].state)["status"][str(body["crvId"])] = body["itemStatus"]
    return web.json_response({"success": True})


async def _ctl_push(request):
    body = await _body(request)
    if not isinstance(body, dict) or not isinstance(body.get("records", []), list):
        return _bad()
    rt = runtime(request.app["vsim"].state)
    midnight = _midnight()
    added = []
    for raw in body.get("records", []):
        if isinstance(raw, dict):
            added.append(_record(dict(raw, time=_clock(request.app["vsim"].state)) if raw.get("time") == "now"
                                 else raw, midnight))
            rt["records"].append(added[-1])
    elements = [[r] for r in added] + [{"refresh": True}] * max(0, _int(body.get("refresh"), 0))
    sockets = 0
    for _ in range(max(1, _int(body.get("repeat"), 1))):
        sockets = await push_channel.broadcast({"logUpdate": {"log": elements}})
    return web.json_response({"success": True, "data": {"pushed": added, "sockets": sockets}})


async def _ctl_plain(request):
    body = await _body(request)
    if not isinstance(body, dict) or not isinstance(body.get("plain"), bool):
        return _bad()
    info = request.app["vsim"].state["stores"]["cms_info"]
    if body["plain"]:
        info.update({"central_enable": False, "central_mode": 0})
    else:
        info.update({"central_enable": True, "central_mode": 1})
    return web.json_response({"success": True, "data": info})


def routes(app):
    vsim.add_control_route(app, "GET", "log_centre", _ctl_get)
    vsim.add_control_route(app, "POST", "log_centre/records", _ctl_records)
    vsim.add_control_route(app, "POST", "log_centre/fail", _ctl_fail)
    vsim.add_control_route(app, "POST", "log_centre/status", _ctl_status)
    vsim.add_control_route(app, "POST", "log_centre/push", _ctl_push)
    vsim.add_control_route(app, "POST", "log_centre/plain", _ctl_plain)
    vsim.add_control_route(app, "POST", "log_centre/events", _ctl_events)
    vsim.add_control_route(app, "POST", "log_centre/eventpush", _ctl_event_push)
    vsim.add_control_route(app, "GET", "log_centre/settings", _ctl_settings_get)
    vsim.add_control_route(app, "POST", "log_centre/settings", _ctl_settings)
    vsim.add_control_route(app, "POST", "log_centre/omit", _ctl_omit)
    sending_routes(app)


# ---- The event log ----------------------------------------------------------------------------

EVENT_DEVICE_LISTS = {1: "cameraIds", 16: "ioModuleIds", 1024: "qvaTaskIds"}


def _event_filters(params):
    """The event request's filters, or None when one has another type than the server's."""
    return _filters(params, ("crvId", "deviceType", "from", "to"), EVENT_DEVICE_LISTS, crv_keyword=False)


def _event_passes(event, f) -> bool:
    crv = f.get("crvId")
    if crv is not None and crv >= 0 and event["crvId"] != crv:
        return False
    if f.get("level") is not None and event["level"] != f["level"]:
        return False
    if f.get("deviceType") and event["device_type"] != f["deviceType"]:
        return False
    if f.get("from") and event["start_time"] < f["from"]:
        return False
    if f.get("to") and event["start_time"] >= f["to"]:
        return False
    if f["keyword"]:
        text = (str(event["description"]) + " " + str(event["device_name"])).lower()
        if f["keyword"] not in text:
            return False
    if f["filterDev"] and event["device_id"] not in f["devices"].get(event["device_type"], set()):
        return False
    return True


def event_counts(events, params) -> dict:
    """The counts of the event tree: as the system log's, by "start_time" and "level"."""
    as_records = [{"crvId": e["crvId"], "time": e["start_time"], "type": e["level"]} for e in events]
    return counts(as_records, params)


def _public_event(event) -> dict:
    return {k: v for k, v in event.items() if k not in ("day", "at", "level")}


EVENT_LOG = _Log("events", 1, "start_time", "event", _event_filters, _event_passes, _public_event)


@vsim.api(API, "ListEvent")
async def event_list(ctx):
    return _list(ctx, "ListEvent", EVENT_LOG)


@vsim.api(API, "EventCountByCategory")
async def event_count(ctx):
    refused = _refusal(ctx, "EventCountByCategory")
    if refused:
        return refused
    events = _selected(ctx, EVENT_LOG)
    if events is None or ctx.version != 1:
        return ctx.fail(errors.INVALID_PARAMETER)
    return ctx.ok(event_counts(events, ctx.params))


@vsim.api(API, "ClearEvent")
async def event_clear(ctx):
    return _clear(ctx, "ClearEvent", EVENT_LOG)


@vsim.api(API, "CheckDownLoadEventlogAlive")
async def event_download_alive(ctx):
    return _refusal(ctx, "CheckDownLoadEventlogAlive") or ctx.ok()


def server_names(state) -> dict:
    """The name of each server an event may come from: the host, and the recording servers under
    their names in the host's list (data/seed_servers.json)."""
    names = {0: HOST_NAME}
    for server in (state.get("stores") or {}).get("slavecrv", []):
        if isinstance(server, dict) and isinstance(server.get("name"), str):
            names[server.get("id")] = server["name"]
    return names


def event_file(events, kind, offset_minutes, names) -> bytes:
    """The downloaded event log: an HTML table, or for "xls" a small zip of one sheet; names: the
    servers' (server_names)."""
    import csv
    import html
    import io
    import zipfile
    rows = []
    for e in sorted(events, key=lambda e: (-e["start_time"], -e["id"])):
        when = datetime.datetime.fromtimestamp(e["start_time"] + offset_minutes * 60, datetime.timezone.utc)
        rows.append([str(e["device_type"]), e["device_name"], when.strftime("%Y/%m/%d %H:%M:%S"),
                     names.get(e["crvId"], str(e["crvId"])), e["description"]])
    head = ["Category", "Items", "Time", "Server", "Description"]
    if kind == "xls":
        out = io.BytesIO()
        with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
            sheet = io.StringIO()
            csv.writer(sheet, lineterminator="\r\n").writerows([head] + rows)
            z.writestr(zipfile.ZipInfo("wdxeventlog.xlsx", (2026, 1, 1, 0, 0, 0)), sheet.getvalue())
        return out.getvalue()
    cells = "".join("<tr>" + "".join(f"<td>{html.escape(str(c))}</td>" for c in row) + "</tr>\n" for row in rows)
    return ("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>wdxeventlog</title></head><body>\n"
            "<table>\n<tr>" + "".join(f"<th>{h}</th>" for h in head) + "</tr>\n" + cells +
            "</table>\n</body></html>\n").encode("utf-8")


@vsim.api(API, "DownloadEvent")
async def event_download(ctx):
    refused = _refusal(ctx, "DownloadEvent")
    if refused:
        return refused
    events = _selected(ctx, EVENT_LOG)
    offset = _int(ctx.param("timezoneOffset", 0))
    if events is None or offset is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    kind = ctx.param("type", "html")
    body = event_file(events, kind, offset, server_names(ctx.state))
    return web.Response(body=body, content_type="application/zip" if kind == "xls" else "text/html")


def pairings(state, crv_id, module_id):
    return copy.deepcopy(state[KEY].get("pairings", {}).get("%s:%s" % (crv_id, module_id), []))


@vsim.api("BORV.Vantory.IOModule", "GetCamPairing")
async def cam_pairing(ctx):
    refused = _refusal(ctx, "GetCamPairing")
    if refused:
        return refused
    if ctx.param("CrvId") is None and ctx.version == 1 and ("Vendor" in ctx.params or "Model" in ctx.params):
        # The module editor's and the add wizard's call: a record per port of the module.
        from vsim.handlers import iomodule  # pylint: disable=import-outside-toplevel
        records = iomodule.editor_pairings(ctx.state, ctx.params)
        return ctx.fail(errors.INVALID_PARAMETER) if records is None else ctx.ok(records)
    module_id, crv_id = _int(ctx.param("Id")), _int(ctx.param("CrvId", 0))
    if ctx.version != 1 or module_id is None or crv_id is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    return ctx.ok(pairings(ctx.state, crv_id, module_id))


def _redirected_pairing(ctx, crv_id, call):
    if (call.get("api"), call.get("method")) != ("BORV.Vantory.IOModule", "GetCamPairing"):
        return None
    refused = _refusal(ctx, "GetCamPairing")
    if refused:
        return refused
    module_id = wire.int_value(call.get("Id"))
    if module_id is None:
        return {"success": False, "error": {"code": errors.INVALID_PARAMETER}}
    return {"success": True, "data": pairings(ctx.state, crv_id, module_id)}


webapi_path.REC_SERVER_CTX_CALLS.append(_redirected_pairing)


async def _ctl_events(request):
    body = await _body(request)
    if not isinstance(body, list) or not all(isinstance(e, dict) for e in body):
        return _bad()
    rt = runtime(request.app["vsim"].state)
    midnight = _midnight()
    rt["events"] = [_event(e, midnight) for e in body]
    return web.json_response({"success": True, "data": rt["events"]})


async def _ctl_event_push(request):
    body = await _body(request)
    if not isinstance(body, dict) or not isinstance(body.get("events", []), list):
        return _bad()
    rt = runtime(request.app["vsim"].state)
    midnight = _midnight()
    added = [_event(e, midnight) for e in body.get("events", []) if isinstance(e, dict)]
    rt["events"].extend(added)
    elements = [[_public_event(e)] for e in added] + [{"refresh": True}] * max(0, _int(body.get("refresh"), 0))
    sockets = await push_channel.broadcast({"eventlogUpdate": {"eventlog": elements}})
    return web.json_response({"success": True, "data": {"pushed": added, "sockets": sockets}})


# ---- Log type settings ------------------------------------------------------------------------

# (logGrp, VTRYLogType, enable, logTypeKey): the groups of the client's table (several groups of
# one category, one category split by another's records), and the odd records.
SETTING_ROWS = [
    (0, 1, True, "msg_started"), (0, 2, True, "msg_stopped"), (2, 10, True, "msg_cam_deleted"),
    (2, 11, False, "msg_cam_enabled"), (6, 3, True, "login"), (3, 12, True, "msg_cam_conn_lost"),
    (16, 20, False, "iomodule_added"), (26, 21, True, "ip_speaker_added"), (28, 22, False, "ip_speaker_deleted"),
    (8, 23, True, "msg_emap_added"), (4, 24, False, "msg_lmx_added"), (1, 25, True, "msg_cms_join"),
    (20, 26, True, "msg_ctrler_add"), (5, 27, True, "msg_event_lock"), (14, 28, False, "msg_event_unlock"),
    (7, 29, True, "msg_user_added"), (11, 30, False, "msg_user_deleted"), (19, 31, True, "msg_rotation_reach_sizelimit"),
    (21, 32, True, "msg_home_mode_enter"), (22, 33, False, "msg_iva_settings_added"), (23, 34, True, "msg_pos_added"),
    (24, 35, True, "arch_create_task"), (15, 36, False, "msg_addons_action"), (25, 37, True, "msg_privprofile_add"),
    (27, 38, False, "timelapse_task_add"), (29, 39, True, "live_broadcast_start"), (30, 40, True, "msg_liveview_view"),
    (31, 41, False, "msg_timeline_view"), (32, 42, True, "msg_smartsearch"), (9, 4, False, "msg_log_clear"),
    (99, 50, True, "msg_generic_setting_change"), (0, 51, False, None), (2, 52, True, "no_such_key"),
    (0, None, True, "msg_export_starting"),
]
SETTING_SERVERS = (0, 3, 5)


def _setting_record(row):
    grp, log_type, enable, key = row
    record = {"logGrp": grp, "enable": enable}
    if log_type is not None:
        record["VTRYLogType"] = log_type
    if key is not None:
        record["logTypeKey"] = key
    return record


def settings_rt(state) -> dict:
    rt = runtime(state)
    if "settings" not in rt:
        rt["settings"] = {}
        for crv_id in SETTING_SERVERS:
            rows = SETTING_ROWS if crv_id != 3 else SETTING_ROWS[:12]
            records = [_setting_record(r) for r in rows]
            if crv_id == 5:
                for record in records:
                    record["enable"] = not record["enable"]
            rt["settings"][str(crv_id)] = records
        rt["omit"] = {}
        rt["batch"] = []
    return rt


def _changes(value, flags=False):
    """The [{"VTRYLogType": int, "enable": bool}...] of a "data" parameter, or None. With flags
    (BatSetSetting) "enable" may also be the integer 0 or 1."""
    if isinstance(value, str):
        try:
            value = json.loads(value)
        except ValueError:
            return None
    if not isinstance(value, list) or len(value) > 10000:
        return None
    out = []
    for item in value:
        if not isinstance(item, dict) or _int(item.get("VTRYLogType")) is None:
            return None
        enable = item.get("enable")
        if flags and not isinstance(enable, bool) and enable in (0, 1):
            enable = enable == 1
        elif not isinstance(enable, bool):
            return None
        out.append({"VTRYLogType": item["VTRYLogType"], "enable": enable})
    return out


def _log_call(state, method, crv_id, params):
    runtime(state)["calls"].append({"method": method, "crvId": crv_id, "params": params})


def _failure(state, method):
    return runtime(state)["fail"].reply(method)


def _apply(state, crv_id, changes):
    records = settings_rt(state)["settings"].get(str(crv_id))
    if records is None:
        return False
    for change in changes:
        for record in records:
            if record.get("VTRYLogType") == change["VTRYLogType"]:
                record["enable"] = change["enable"]
    return True


def _settings_reply(state, crv_id, method, params, version):
    """The reply of GetSetting or SetSetting on one server."""
    rt = settings_rt(state)
    _log_call(state, method, crv_id, params)
    refused = _failure(state, method)
    if refused:
        return refused
    if version != 3 or str(crv_id) not in rt["settings"]:
        return {"success": False, "error": {"code": errors.INVALID_PARAMETER}}
    if method == "GetSetting":
        omit = set(rt["omit"].pop(str(crv_id), []))
        records = [copy.deepcopy(r) for r in rt["settings"][str(crv_id)] if r.get("VTRYLogType") not in omit]
        return {"success": True, "data": {"data": records}}
    changes = _changes(params.get("data"))
    if changes is None:
        return {"success": False, "error": {"code": errors.INVALID_PARAMETER}}
    _apply(state, crv_id, changes)
    return {"success": True, "data": {}}


def _plain_params(ctx):
    return {k: v for k, v in ctx.params.items() if k not in ("api", "method", "version")}


@vsim.api(API, "GetSetting")
async def get_setting(ctx):
    return _settings_reply(ctx.state, 0, "GetSetting", _plain_params(ctx), ctx.version)


@vsim.api(API, "SetSetting")
async def set_setting(ctx):
    return _settings_reply(ctx.state, 0, "SetSetting", _plain_params(ctx), ctx.version)


@vsim.api(API, "BatSetSetting")
async def bat_set_setting(ctx):
    rt = settings_rt(ctx.state)
    params = _plain_params(ctx)
    _log_call(ctx.state, "BatSetSetting", 0, params)
    refused = _failure(ctx.state, "BatSetSetting")
    if refused:
        return refused
    ids = _ids(params.get("crvIds"))
    changes = _changes(params.get("data"), flags=True)
    if ctx.version != 3 or ids is BAD or not ids or changes is None or any(str(i) not in rt["settings"] for i in ids):
        return ctx.fail(errors.INVALID_PARAMETER)
    for crv_id in ids:
        _apply(ctx.state, crv_id, changes)
    rt["batch"].append({"crvIds": str(params.get("crvIds")), "data": changes})
    return ctx.ok({})


def _redirected_settings(ctx, crv_id, call):
    if call.get("api") != API or call.get("method") not in ("GetSetting", "SetSetting"):
        return None
    params = {k: v for k, v in call.items() if k not in ("api", "method", "version")}
    return _settings_reply(ctx.state, crv_id, call["method"], params, wire.int_value(call.get("version")))


webapi_path.REC_SERVER_CTX_CALLS.append(_redirected_settings)


async def _ctl_settings_get(request):
    rt = settings_rt(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"settings": rt["settings"], "batch": rt["batch"]}})


async def _ctl_settings(request):
    body = await _body(request)
    if isinstance(body, dict) and body.get("reset") is True:
        rt = runtime(request.app["vsim"].state)
        for key in ("settings", "omit", "batch"):
            rt.pop(key, None)
        settings_rt(request.app["vsim"].state)
        return web.json_response({"success": True})
    if (not isinstance(body, dict) or _int(body.get("crvId")) is None or not isinstance(body.get("records"), list)
            or not all(isinstance(r, dict) for r in body["records"])):
        return _bad()
    settings_rt(request.app["vsim"].state)["settings"][str(body["crvId"])] = body["records"]
    return web.json_response({"success": True})


async def _ctl_omit(request):
    body = await _body(request)
    if not isinstance(body, dict) or _int(body.get("crvId")) is None or not isinstance(body.get("types"), list):
        return _bad()
    settings_rt(request.app["vsim"].state)["omit"][str(body["crvId"])] = body["types"]
    return web.json_response({"success": True})


# ---- Archive settings, log sending and the syslog certificate ---------------------------------

# The rotation and archive settings of every server: the host's destination is a folder of the
# file manager's shares (data/file_manager.json) and reported valid; recording server 3 has one
# that no longer exists and answers without "archive_path_valid"; recording server 5 archives
# nowhere.
ARCHIVE_SETTINGS = {
    "0": {"kept_days": 30, "limit_by_size": True, "size_limit_mb": 512, "limit_by_num": True, "num_limit": 100000,
          "archive": True, "archive_path": "/volume2/archive/2025", "archive_in_text": True,
          "compress_archive": False, "archive_path_valid": True},
    "3": {"kept_days": 7, "limit_by_size": False, "size_limit_mb": 128, "limit_by_num": False, "num_limit": 10000,
          "archive": True, "archive_path": "/volume9/gone", "archive_in_text": False, "compress_archive": True},
    "5": {"kept_days": 90, "limit_by_size": False, "size_limit_mb": 1, "limit_by_num": False, "num_limit": 10000000,
          "archive": False, "archive_path": "", "archive_in_text": False, "compress_archive": False,
          "archive_path_valid": False},
}
ARCHIVE_KEYS = {"kept_days": int, "limit_by_size": bool, "size_limit_mb": int, "limit_by_num": bool,
                "num_limit": int, "archive": bool, "archive_path": str, "archive_in_text": bool,
                "compress_archive": bool}
SEND_SETTING = {"enable_send": True, "destination_ip": "127.0.0.1", "port": 514, "protocol": "tcp",
                "format": "BSD", "enable_ssl": False}
SEND_KEYS = {"enable_send": bool, "destination_ip": str, "port": str, "protocol": str, "format": str,
             "enable_ssl": bool}
MAX_CERT_BYTES = 8 * 1024 * 1024


def sending_rt(state) -> dict:
    rt = runtime(state)
    if "archive" not in rt:
        rt["archive"] = copy.deepcopy(ARCHIVE_SETTINGS)
        rt["sending"] = dict(SEND_SETTING)
        rt["omit_port"] = False
        rt["syslog_port"] = None
        rt["test_logs"] = []
        rt["uploads"] = []
        rt["upload_reply"] = "ok"
    return rt


def _typed(value, kind):
    if kind is int:
        return _int(value) is not None
    return isinstance(value, kind)


def _decoded(value):
    """A JSON object parameter, sent as text or as the object."""
    if isinstance(value, str):
        try:
            value = json.loads(value)
        except ValueError:
            return None
    return value if isinstance(value, dict) else None


def _archive_reply(state, crv_id, method, params, version):
    rt = sending_rt(state)
    _log_call(state, method, crv_id, params)
    refused = _failure(state, method)
    if refused:
        return refused
    settings = rt["archive"].get(str(crv_id))
    if version != 3 or settings is None:
        return {"success": False, "error": {"code": errors.INVALID_PARAMETER}}
    if method == "GetArchiveSetting":
        return {"success": True, "data": {"log_archive_cfg": copy.deepcopy(settings)}}
    cfg = _decoded(params.get("log_archive_cfg"))
    if cfg is None or any(not _typed(cfg.get(k), t) for k, t in ARCHIVE_KEYS.items()) or "archive_path_valid" in cfg:
        return {"success": False, "error": {"code": errors.INVALID_PARAMETER}}
    settings.update({k: cfg[k] for k in ARCHIVE_KEYS})
    shares = [s.get("real_path", "") for s in state.get("file_manager", {}).get("shares", [])]
    path = cfg["archive_path"]
    settings["archive_path_valid"] = any(path == s or path.startswith(s + "/") for s in shares)
    return {"success": True, "data": {}}


@vsim.api(API, "GetArchiveSetting")
async def get_archive_setting(ctx):
    return _archive_reply(ctx.state, 0, "GetArchiveSetting", _plain_params(ctx), ctx.version)


@vsim.api(API, "SetArchiveSetting")
async def set_archive_setting(ctx):
    return _archive_reply(ctx.state, 0, "SetArchiveSetting", _plain_params(ctx), ctx.version)


def _redirected_archive(ctx, crv_id, call):
    if call.get("api") != API or call.get("method") not in ("GetArchiveSetting", "SetArchiveSetting"):
        return None
    params = {k: v for k, v in call.items() if k not in ("api", "method", "version")}
    return _archive_reply(ctx.state, crv_id, call["method"], params, wire.int_value(call.get("version")))


webapi_path.REC_SERVER_CTX_CALLS.append(_redirected_archive)


def _send_cfg(params):
    cfg = _decoded(params.get("logSendCfg"))
    if cfg is None or any(not _typed(cfg.get(k), t) for k, t in SEND_KEYS.items()):
        return None
    return cfg


@vsim.api(API, "GetSendLogSetting")
async def get_send_log_setting(ctx):
    rt = sending_rt(ctx.state)
    _log_call(ctx.state, "GetSendLogSetting", 0, _plain_params(ctx))
    refused = _failure(ctx.state, "GetSendLogSetting")
    if refused:
        return refused
    if ctx.version != 1:
        return ctx.fail(errors.INVALID_PARAMETER)
    cfg = dict(rt["sending"])
    if rt["omit_port"]:
        cfg.pop("port", None)
    return ctx.ok({"logSendCfg": cfg})


@vsim.api(API, "SetSendLogSetting")
async def set_send_log_setting(ctx):
    rt = sending_rt(ctx.state)
    params = _plain_params(ctx)
    _log_call(ctx.state, "SetSendLogSetting", 0, params)
    refused = _failure(ctx.state, "SetSendLogSetting")
    if refused:
        return refused
    cfg = _send_cfg(params)
    if ctx.version != 3 or cfg is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    stored = {k: cfg[k] for k in SEND_KEYS}
    try:
        stored["port"] = int(cfg["port"])
    except ValueError:
        stored["port"] = 0
    rt["sending"] = stored
    return ctx.ok({})


async def _deliver(protocol, port, line):
    data = (line + "\n").encode("utf-8")
    if protocol == "udp":
        loop = asyncio.get_running_loop()
        transport, _ = await loop.create_datagram_endpoint(asyncio.DatagramProtocol,
                                                           remote_addr=("127.0.0.1", port))
        transport.sendto(data)
        transport.close()
        return
    _, writer = await asyncio.wait_for(asyncio.open_connection("127.0.0.1", port), 5)
    writer.write(data)
    await writer.drain()
    writer.close()


@vsim.api(API, "SendTestLog")
async def send_test_log(ctx):
    rt = sending_rt(ctx.state)
    params = _plain_params(ctx)
    _log_call(ctx.state, "SendTestLog", 0, params)
    refused = _failure(ctx.state, "SendTestLog")
    if refused:
        return refused
    cfg = _send_cfg(params)
    if ctx.version != 3 or cfg is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    line = f"<14>{cfg['format']} vantory test log to {cfg['destination_ip']}:{cfg['port']}"
    rt["test_logs"].append({"line": line, "protocol": cfg["protocol"]})
    if rt["syslog_port"]:
        try:
            await _deliver(cfg["protocol"], rt["syslog_port"], line)
        except (OSError, asyncio.TimeoutError):
            return ctx.fail(errors.INVALID_PARAMETER)
    return ctx.ok({})


@vsim.api(API, "UploadCrt")
async def upload_crt(ctx):
    rt = sending_rt(ctx.state)
    body = await ctx.request.read()
    fields = wire.parse_multipart(body[:MAX_CERT_BYTES + 65536], ctx.request.headers.get("Content-Type", ""))
    part = fields.get("crtFile")
    record = {"parts": list(fields.keys()), "version": ctx.version, "content_type_header":
              ctx.request.headers.get("Content-Type", ""), "scheme": ctx.request.scheme}
    if isinstance(part, dict):
        record.update(filename=part.get("filename"), content_type=part.get("content_type"), size=part.get("size"),
                      data_base64=part.get("data_base64") if (part.get("size") or 0) <= 65536 else None)
    rt["uploads"].append(record)
    refused = _failure(ctx.state, "UploadCrt")
    if refused:
        return refused
    answer = rt["upload_reply"]
    if answer == "not_json":
        return web.Response(text="<html>upload failed</html>", content_type="text/html")
    if answer == "refuse" or ctx.version != 3 or not isinstance(part, dict):
        return ctx.fail(errors.INVALID_PARAMETER)
    return ctx.ok({})


async def _ctl_sending_get(request):
    rt = sending_rt(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {
        "archive": rt["archive"], "sending": rt["sending"], "test_logs": rt["test_logs"], "uploads": rt["uploads"]}})


async def _ctl_sending(request):
    body = await _body(request)
    if not isinstance(body, dict):
        return _bad()
    rt = sending_rt(request.app["vsim"].state)
    if body.get("reset") is True:
        for key in ("archive", "sending", "omit_port", "syslog_port", "test_logs", "uploads", "upload_reply"):
            rt.pop(key, None)
        sending_rt(request.app["vsim"].state)
    if "omit_port" in body:
        rt["omit_port"] = body["omit_port"] is True
    if "syslog_port" in body:
        rt["syslog_port"] = _int(body["syslog_port"])
    if body.get("upload_reply") in ("ok", "refuse", "not_json"):
        rt["upload_reply"] = body["upload_reply"]
    if isinstance(body.get("archive"), dict) and _int(body.get("crvId")) is not None:
        rt["archive"][str(body["crvId"])] = body["archive"]
    return web.json_response({"success": True})


def sending_routes(app):
    vsim.add_control_route(app, "GET", "log_centre/sending", _ctl_sending_get)
    vsim.add_control_route(app, "POST", "log_centre/sending", _ctl_sending)
