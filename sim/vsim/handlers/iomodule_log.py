"""The port-event history of the I/O modules and its archive settings: "BORV.Vantory.IOModule"
"LogCountByCategory", "EnumLog", "ClearLog", "DownloadLog", "GetArchiveSetting" and
"SetArchiveSetting" v1 (the host's; the history covers the host and recording servers 3 and 5).

History records (generated once per state, over three days from 2024-01-01 UTC): {"id",
"iomodule_id", "iomodule_name", "port_idx", "port_name", "port_type" (1 output, 3 input), "type"
(an input 3 activated / 4 deactivated, an output 1 / 2), "timestamp", "active_time", "crvId",
"recCntTmstmp", and for a port paired with a camera "snapshot_medium" (a Base64 JPEG, which EnumLog
answers as the paired camera's own picture, camera_media.thumbnail),
"pairedCamCrvId", "pairedCamId", "pairedCamIdOnRec"}. The host's module 21 "Lobby IO" has its
input 0 "Door contact" paired with camera 1 and its output 1 "Siren" unpaired (70 records, two
pages on the last day); recording server 3's module 22 "Dock IO" (6 records, its input 0 "Dock sensor"
paired with camera 4 of the host, 1001 of server 3), recording server 5's module 24 "Gate IO" (4 records of its input 0,
unpaired). A port's name and type are the module's in data/seed_iomodules.json. A recording of camera 1 covers every paired record of the host (added to
data/recordings.json's events).

Filter of LogCountByCategory, EnumLog, ClearLog and DownloadLog: "crvId" (-1 or absent: every
server; 0 the host; else that server), "ioModuleIds", "port" and "eventType" (comma-separated
decimal lists), "from" and "to" (UTC seconds, both ends included; 0 or absent: open) and
"keyword" (in the module name or the port name, case-sensitive). Newest first. Counts:
{"date": {"-1": n, "yyyy/MM/dd": {"-1", "am", "pm"}}, "iomodule_name": {"-1": n, "<crvId>":
{"<id>-<name>": n}}, "server": {"<crvId>": n}, "total": n} (every server of the history that
"crvId" names, 0 for one without a matching record; with "blTotalCntOnly" true, the server layer
of a central host's history, every server whatever "crvId" names, and "total" their sum), days in the zone of "timezoneOffset"
(minutes east of UTC). EnumLog pages with "start" and "limit" (default 50): {"logs": [...]}.
ClearLog removes the matching records. DownloadLog answers
an HTML table (Range answered, handlers/media_files.py). GetArchiveSetting answers
{"log_archive_cfg": {...}} of the host and, through the redirect, of recording servers 3 and 5 (the
log centre's nine members and "archive_path_valid"); SetArchiveSetting takes "log_archive_cfg" (JSON
text or object) with the nine members and their types, "kept_days" 1 to 1000, "num_limit" 10000,
100000 or 10000000 (else 120), and marks the path valid when it lies in a share. Every call is
recorded.

Test control (test mode only):
    POST /__sim/iomodule_log/switch {"fail": {"<method>": code}}   the next call of that method
                 fails with the code
    GET  /__sim/iomodule_log/calls  {"calls": [{"method", "params"}...], "records": n}
    POST /__sim/iomodule_log/push {"iomodLog": [...], "store": bool}   pushes "iomodLogUpdate"
                 {"iomodLog": [...]} to every open push socket; with "store" the records with an
                 "id" replace the stored ones of that id, or are added
"""

import base64
import copy
import datetime
import html

from aiohttp import web

import vsim
from vsim import wire
from vsim.failures import Failures
from vsim.model import check as model_check
from vsim.handlers import camera_media, device_log, log_centre, push_channel, webapi_path
from vsim.handlers.device_log import BAD_PARAMETER

KEY = "iomodule_log_rt"
API = "BORV.Vantory.IOModule"
NUM_LIMITS = (10000, 100000, 10000000)
BASE = 1704067200  # 2024-01-01 00:00 UTC
# The servers whose I/O modules the history covers: the host and recording servers 3 and 5.
HISTORY_SERVERS = (0, 3, 5)
# The rotation and archive settings of the history per server (the log centre's members): the
# host archives into a share of data/file_manager.json, server 3 nowhere, server 5 keeps 7 days.
ARCHIVE = {
    "0": {"kept_days": 30, "limit_by_size": False, "size_limit_mb": 64, "limit_by_num": True, "num_limit": 100000,
          "archive": True, "archive_path": "/volume2/archive/2025", "archive_in_text": False,
          "compress_archive": True, "archive_path_valid": True},
    "3": {"kept_days": 90, "limit_by_size": True, "size_limit_mb": 256, "limit_by_num": False, "num_limit": 10000,
          "archive": False, "archive_path": "", "archive_in_text": False, "compress_archive": False,
          "archive_path_valid": False},
    "5": {"kept_days": 7, "limit_by_size": False, "size_limit_mb": 1, "limit_by_num": False, "num_limit": 10000000,
          "archive": False, "archive_path": "", "archive_in_text": False, "compress_archive": False,
          "archive_path_valid": False},
}
# module id, name, server, ports [(idx, paired camera (server, id on host, id on rec) or None)], records per
# day; a port's name and type are those of the module's ports in data/seed_iomodules.json
MODULES = (
    (21, "Lobby IO", 0, ((0, (0, 1, 1)), (1, None)), (8, 12, 50)),
    (22, "Dock IO", 3, ((0, (3, 4, 1001)),), (2, 2, 2)),
    (24, "Gate IO", 5, ((0, None),), (1, 1, 2)),
)
INPUT = 3
RECORDING_ID = 1951


def _paired_server_cameras(_state):
    for module_id, _, _, ports, _ in MODULES:
        for idx, paired in ports:
            if paired is not None and paired[0]:
                yield (f"module {module_id}'s port {idx}",) + paired


model_check.SERVER_CAMERA_IDS.append(("iomodule_log: the history", _paired_server_cameras))


def _snapshot(state) -> str:
    """A small JPEG of the fixtures (the intercom log's first snapshot), else a generated one."""
    for rec in state.get("intercom_log", {}).get("records", []):
        if rec.get("snapshot_medium"):
            return rec["snapshot_medium"]
    return base64.b64encode(b"\xff\xd8\xff\xd9").decode()


def _seed_ports(state, module_id) -> dict:
    """The ports of a module of the seed by index: {idx: (name, type)} (its own list, else the one
    of a family's section; none in a folder without the seed)."""
    for thing in state.get("seed_iomodules", {}).get("iomodules", []):
        if not isinstance(thing, dict) or thing.get("id") != module_id:
            continue
        ports = thing.get("io_list")
        for section in thing.values():
            if not isinstance(ports, list) and isinstance(section, dict):
                ports = section.get("io_list")
        return {p.get("idx"): (p.get("name", ""), p.get("io_type", INPUT))
                for p in ports if isinstance(p, dict)} if isinstance(ports, list) else {}
    return {}


def _generate(state) -> list:
    snapshot = _snapshot(state)
    records, next_id = [], 1
    for module_id, name, crv_id, ports, per_day in MODULES:
        seeded = _seed_ports(state, module_id)
        for day, count in enumerate(per_day):
            for k in range(count):
                idx, paired = ports[k % len(ports)]
                port_name, port_type = seeded.get(idx, ("", INPUT))
                activated = (k // len(ports)) % 2 == 0
                kind = (3 if activated else 4) if port_type == 3 else (1 if activated else 2)
                # Spread over the day: mornings and afternoons both.
                stamp = BASE + day * 86400 + 3600 + k * (80000 // max(1, count)) + module_id
                rec = {"id": next_id, "iomodule_id": module_id, "iomodule_name": name, "port_idx": idx,
                       "port_name": port_name, "port_type": port_type, "type": kind, "timestamp": stamp,
                       "active_time": 0 if k % 7 == 3 else 5 + k, "crvId": crv_id, "recCntTmstmp": stamp}
                if paired is not None:
                    rec.update({"snapshot_medium": snapshot, "pairedCamCrvId": paired[0], "pairedCamId": paired[1],
                                "pairedCamIdOnRec": paired[2]})
                records.append(rec)
                next_id += 1
    return records


def _data(state) -> dict:
    data = state.get(KEY)
    if data is None:
        data = {}
        state[KEY] = data
        data.update({"records": _generate(state), "calls": [], "fail": Failures(), "archive": copy.deepcopy(ARCHIVE)})
        paired = [r["timestamp"] for r in data["records"] if r["crvId"] == 0 and "pairedCamId" in r]
        device_log.add_recording(state, {"id": RECORDING_ID, "crvId": 0, "cameraId": 1, "camera_name": "Lobby",
                                         "startTime": min(paired) - 600, "stopTime": max(paired) + 3600})
    return data


def _begin(ctx):
    return device_log.begin(ctx, _data(ctx.state))


def _ids(value):
    """A comma-separated decimal list as a set; None when absent or empty, False when malformed."""
    if value is None or value == "":
        return None
    if not isinstance(value, str):
        value = str(value) if isinstance(value, int) and not isinstance(value, bool) else None
    if value is None:
        return False
    out = set()
    for part in value.split(","):
        if not part.strip().lstrip("-").isdigit():
            return False
        out.add(int(part))
    return out


def _selected(ctx, every_server=False):
    """The records the filter keeps, newest first (with every_server, whatever "crvId" names);
    None for a bad parameter."""
    crv = wire.int_value(ctx.param("crvId", -1))
    low = wire.int_value(ctx.param("from", 0))
    high = wire.int_value(ctx.param("to", 0))
    keyword = ctx.param("keyword", "")
    sets = [_ids(ctx.param(name)) for name in ("ioModuleIds", "port", "eventType")]
    if crv is None or low is None or high is None or not isinstance(keyword, str) or False in sets:
        return None
    modules, ports, kinds = sets
    out = []
    for rec in _data(ctx.state)["records"]:
        if crv >= 0 and rec["crvId"] != crv and not every_server:
            continue
        if low > 0 and rec["timestamp"] < low:
            continue
        if high > 0 and rec["timestamp"] > high:
            continue
        if modules is not None and rec["iomodule_id"] not in modules:
            continue
        if ports is not None and rec["port_idx"] not in ports:
            continue
        if kinds is not None and rec["type"] not in kinds:
            continue
        if keyword and keyword not in rec["iomodule_name"] and keyword not in rec["port_name"]:
            continue
        out.append(rec)
    return sorted(out, key=lambda r: (-r["timestamp"], -r["id"]))


@vsim.api(API, "LogCountByCategory")
async def count(ctx):
    refused, picked = device_log.selection(ctx, _data(ctx.state), _selected)
    if refused is not None:
        return refused
    offset = wire.int_value(ctx.param("timezoneOffset", 0))
    if offset is None:
        return ctx.fail(BAD_PARAMETER)
    names = {"-1": len(picked)}
    # Every server the history covers (as far as "crvId" asks) is listed, with 0 once cleared. The
    # server layer ("blTotalCntOnly" true) lists every server whatever "crvId" names: its filter's
    # source is then the host, the one a central host's history is asked of.
    crv = wire.int_value(ctx.param("crvId", -1))
    every = ctx.param("blTotalCntOnly") is True
    servers = {str(sid): 0 for sid in HISTORY_SERVERS if every or crv is None or crv < 0 or sid == crv}
    for rec in _selected(ctx, every_server=True) if every else picked:
        servers[str(rec["crvId"])] = servers.get(str(rec["crvId"]), 0) + 1
    for rec in picked:
        group = names.setdefault(str(rec["crvId"]), {})
        key = f'{rec["iomodule_id"]}-{rec["iomodule_name"]}'
        group[key] = group.get(key, 0) + 1
    total = sum(servers.values()) if every else len(picked)
    return ctx.ok({"date": device_log.day_counts(picked, offset), "iomodule_name": names, "server": servers, "total": total})


@vsim.api(API, "EnumLog")
async def enum_log(ctx):
    async def picture(rec):
        # The picture of the paired camera is that camera's own, whatever the record was made with.
        return await camera_media.thumbnail(ctx.state, rec.get("pairedCamId"), rec.get("pairedCamCrvId", 0))
    return await device_log.enum_log(ctx, _data(ctx.state), _selected, picture,
                                     lambda records, _total: {"logs": records})


@vsim.api(API, "ClearLog")
async def clear_log(ctx):
    return device_log.clear(ctx, _data(ctx.state), _selected)


def report(records) -> bytes:
    rows = []
    for rec in records:
        when = datetime.datetime.fromtimestamp(rec["timestamp"], datetime.timezone.utc)
        event = "Activated" if rec["type"] in (1, 3) else "Deactivated"
        rows.append(f"<tr><td>{when:%Y/%m/%d %H:%M:%S}</td><td>{html.escape(rec['iomodule_name'])}</td>"
                    f"<td>{html.escape(rec['port_name'])}</td><td>{event}</td></tr>\n")
    return ("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>vnt_iomodulelog</title></head><body>\n"
            "<table>\n<tr><th>Time</th><th>I/O Module</th><th>I/O Port</th><th>Event</th></tr>\n" + "".join(rows) +
            "</table>\n</body></html>\n").encode("utf-8")


@vsim.api(API, "DownloadLog")
async def download_log(ctx):
    return await device_log.download(ctx, _data(ctx.state), _selected, report, "vsim-iomodulelog")


def _archive_reply(state, crv_id, method, params):
    data = _data(state)
    data["calls"].append({"method": method, "crvId": crv_id, "params": params})
    failed = data["fail"].reply(method)
    if failed:
        return failed
    settings = data["archive"].get(str(crv_id))
    if settings is None:
        return {"success": False, "error": {"code": BAD_PARAMETER}}
    if method == "GetArchiveSetting":
        return {"success": True, "data": {"log_archive_cfg": copy.deepcopy(settings)}}
    cfg = log_centre._decoded(params.get("log_archive_cfg"))  # pylint: disable=protected-access
    if (cfg is None or "archive_path_valid" in cfg or
            any(not log_centre._typed(cfg.get(k), t) for k, t in log_centre.ARCHIVE_KEYS.items()) or  # pylint: disable=protected-access
            not 1 <= int(cfg["kept_days"]) <= 1000 or int(cfg["num_limit"]) not in NUM_LIMITS):
        return {"success": False, "error": {"code": BAD_PARAMETER}}
    settings.update({k: cfg[k] for k in log_centre.ARCHIVE_KEYS})
    shares = [s.get("real_path", "") for s in state.get("file_manager", {}).get("shares", [])]
    path = cfg["archive_path"]
    settings["archive_path_valid"] = any(path == s or path.startswith(s + "/") for s in shares)
    return {"success": True, "data": {}}


def _plain(ctx):
    return {k: v for k, v in ctx.params.items() if k not in ("api", "method", "version")}


@vsim.api(API, "GetArchiveSetting")
async def get_archive(ctx):
    return _archive_reply(ctx.state, 0, "GetArchiveSetting", _plain(ctx))


@vsim.api(API, "SetArchiveSetting")
async def set_archive(ctx):
    return _archive_reply(ctx.state, 0, "SetArchiveSetting", _plain(ctx))


def _redirected_archive(ctx, crv_id, call):
    if call.get("api") != API or call.get("method") not in ("GetArchiveSetting", "SetArchiveSetting"):
        return None
    params = {k: v for k, v in call.items() if k not in ("api", "method", "version")}
    return _archive_reply(ctx.state, crv_id, call["method"], params)


webapi_path.REC_SERVER_CTX_CALLS.append(_redirected_archive)


async def _ctl_switch(request):
    return await device_log.switch(request, _data(request.app["vsim"].state))


async def _ctl_calls(request):
    data = _data(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"calls": data["calls"], "records": len(data["records"])}})


async def _ctl_push(request):
    body = await device_log.json_body(request)
    if body is None or not isinstance(body.get("iomodLog"), list):
        return web.json_response({"success": False, "error": "iomodLog expected"}, status=400)
    if body.get("store") is True:
        data = _data(request.app["vsim"].state)
        for rec in body["iomodLog"]:
            if not isinstance(rec, dict) or not isinstance(rec.get("id"), int):
                continue
            stored = {k: v for k, v in rec.items() if k not in ("blNew", "refresh")}
            data["records"] = [r for r in data["records"] if r["id"] != rec["id"]] + [stored]
    message = {"iomodLogUpdate": {"iomodLog": body["iomodLog"]}}
    sent = await push_channel.broadcast(message)
    return web.json_response({"success": True, "data": {"sent": sent}})


def routes(app):
    vsim.add_control_route(app, "POST", "iomodule_log/switch", _ctl_switch)
    vsim.add_control_route(app, "GET", "iomodule_log/calls", _ctl_calls)
    vsim.add_control_route(app, "POST", "iomodule_log/push", _ctl_push)
