"""The transaction service's settings of each server: "BORV.Vantory.Transactions.Transaction"
"GetArchiveConf" / "SetArchiveConf" v1 (how long transaction logs and their clips are kept, the
size limit, the recording folder of the transaction clips and the log archive), "MigratingStatus"
v2 (the clips moving to a newly chosen folder) and "GetAdvancedConf" / "SetAdvancedConf" v1 (how
the player shows a transaction's text), on the host and, through the redirect call, on every
recording server the host lists.

"GetArchiveConf" answers {"log_archive_cfg": {"log_kept_days", "video_kept_days",
"limit_by_size", "size_limit_gb", "archive", "archive_path", "archive_in_text",
"compress_archive", "shareId"}}. The fixture: the host keeps 90/30 days in folder 2 ("archive"),
archiving to "/volume2/archive/transactions" as text; recording server 3 keeps 60/60 days, a
40 GB limit, folder 11 ("Wardex"), no archive. "SetArchiveConf" takes the whole object, each
member of its kind: days 1 to 1000 with the video days not above the log days, the size 1 to
2048, "shareId" a folder of that server (handlers/share.py), "archive_path" a path under
"/volume" when "archive" is true (empty otherwise); anything else is refused with 120, changing
nothing. A save that changes the folder starts a migration: the next "migratingPolls" (2 unless
set) "MigratingStatus" calls of that server answer {"blMigrating": true}, then false.

"GetAdvancedConf" answers {"pos_advanced_cfg": {"displayMode": 1 or 2}} (host 1, server 3 2);
"SetAdvancedConf" takes {"pos_advanced_cfg": {"displayMode": 1 or 2}} (else 120). Once a
server's mode has been set, the transaction log's "Enum" (handlers/transactions.py) reports it in
every record of that server.

A recording server the host lists with a status other than 0 (server 5 "Warehouse NVR" of
stores.json), or one set "unreachable", answers every call of this module with 415 (the host
cannot reach it); a server the host does not list answers 117.

Test control (test mode only):
    POST /__sim/transactions_settings {"fail": method, "count": n, "code": c}
            the next n calls of that method (any server) fail with code c (default 1 and 117)
    POST /__sim/transactions_settings {"archive": {"crvId": r, "cfg": {...}}}
            replaces members of server r's archive configuration (e.g. "shareId": -1, unset)
    POST /__sim/transactions_settings {"migratingPolls": n}
            MigratingStatus calls reporting a migration after a folder change
    POST /__sim/transactions_settings {"migrate": r, "polls": n}
            starts (n > 0) or ends (0) a migration on server r at once
    POST /__sim/transactions_settings {"unreachable": [r, ...]}
            the recording servers that cannot be reached, beside those with a bad status
    GET  /__sim/transactions_settings
            {"archive": {"r": cfg}, "advanced": {"r": cfg}, "migrating": {"r": polls left},
             "calls": [[crvId, method, params]...]}
"""

import copy
import json

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures
from vsim.handlers import share, webapi_path

API = "BORV.Vantory.Transactions.Transaction"
METHODS = {"GetArchiveConf": 1, "SetArchiveConf": 1, "MigratingStatus": 2, "GetAdvancedConf": 1,
           "SetAdvancedConf": 1}
NOT_FOUND = 117
INVALID = 120
UNREACHABLE = 415
MAX_DAYS = 1000
MAX_GB = 2048
KEY = "transactions_settings_runtime"

_ARCHIVE = {
    "0": {"log_kept_days": 90, "video_kept_days": 30, "limit_by_size": False, "size_limit_gb": 256,
          "archive": True, "archive_path": "/volume2/archive/transactions", "archive_in_text": True,
          "compress_archive": False, "shareId": 2},
    "3": {"log_kept_days": 60, "video_kept_days": 60, "limit_by_size": True, "size_limit_gb": 40,
          "archive": False, "archive_path": "", "archive_in_text": False, "compress_archive": False,
          "shareId": 11},
}
_ADVANCED = {"0": 1, "3": 2}
_KINDS = {"log_kept_days": int, "video_kept_days": int, "limit_by_size": bool, "size_limit_gb": int,
          "archive": bool, "archive_path": str, "archive_in_text": bool, "compress_archive": bool,
          "shareId": int}


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        rt = {"fail": Failures(NOT_FOUND, METHODS), "calls": [], "archive": copy.deepcopy(_ARCHIVE), "advanced": {},
              "set_modes": {},
              "migrating": {}, "migrating_polls": 2, "unreachable": []}
        state[KEY] = rt
    return rt


def _whole(value) -> bool:
    return isinstance(value, int) and not isinstance(value, bool)


def _of_kind(value, kind) -> bool:
    return _whole(value) if kind is int else isinstance(value, kind)


def _folders(state, crv_id) -> list:
    """The recording folders of a server, the set-up folder of a listed one without any."""
    folders = share.folders_of(state, crv_id)
    if folders is None:
        # pylint: disable=protected-access
        return [share._default_folder(crv_id)] if share._listed_recording_server(state, crv_id) else []
    return folders


def _archive(state, rt, crv_id) -> dict:
    key = str(crv_id)
    if key not in rt["archive"]:
        # A server set up later: the defaults, its first folder, no archive.
        folders = _folders(state, crv_id)
        rt["archive"][key] = {"log_kept_days": 90, "video_kept_days": 90, "limit_by_size": False,
                              "size_limit_gb": 256, "archive": False, "archive_path": "",
                              "archive_in_text": False, "compress_archive": False,
                              "shareId": folders[0]["shareId"] if folders else -1}
    return rt["archive"][key]


def set_display_mode(state, crv_id):
    """The display mode a server's transaction records carry: the one last set there, else None
    (each record keeps the mode it was recorded with)."""
    return _runtime(state)["set_modes"].get(str(crv_id))


def _valid_archive(state, crv_id, cfg) -> bool:
    if not isinstance(cfg, dict) or set(cfg) != set(_KINDS):
        return False
    if not all(_of_kind(cfg[k], kind) for k, kind in _KINDS.items()):
        return False
    if not 1 <= cfg["log_kept_days"] <= MAX_DAYS or not 1 <= cfg["video_kept_days"] <= cfg["log_kept_days"]:
        return False
    if not 1 <= cfg["size_limit_gb"] <= MAX_GB:
        return False
    if cfg["shareId"] not in [f["shareId"] for f in _folders(state, crv_id)]:
        return False
    path = cfg["archive_path"]
    if cfg["archive"]:
        return path.startswith("/volume") and ".." not in path.split("/")
    return path == ""


def _reachable(state, rt, crv_id):
    """None when the server answers, else the failed reply."""
    if crv_id == 0:
        return None
    from vsim.handlers import cms  # pylint: disable=import-outside-toplevel
    record = next((s for s in cms.host_servers(state) if s.get("id") == crv_id), None)
    if record is None:
        return {"success": False, "error": {"code": NOT_FOUND}}
    if record.get("status", 0) != 0 or crv_id in rt["unreachable"]:
        return {"success": False, "error": {"code": UNREACHABLE}}
    return None


def run(state, crv_id, method, version, params):
    rt = _runtime(state)
    rt["calls"].append([crv_id, method, copy.deepcopy(params)])
    if version != METHODS[method]:
        return {"success": False, "error": {"code": 104}}
    unreachable = _reachable(state, rt, crv_id)
    if unreachable:
        return unreachable
    failed = rt["fail"].reply(method)
    if failed:
        return failed
    key = str(crv_id)
    if method == "GetArchiveConf":
        return {"success": True, "data": {"log_archive_cfg": copy.deepcopy(_archive(state, rt, crv_id))}}
    if method == "SetArchiveConf":
        cfg = params.get("log_archive_cfg")
        if not _valid_archive(state, crv_id, cfg):
            return {"success": False, "error": {"code": INVALID}}
        before = _archive(state, rt, crv_id)
        if cfg["shareId"] != before["shareId"]:
            rt["migrating"][key] = rt["migrating_polls"]
        rt["archive"][key] = copy.deepcopy(cfg)
        return {"success": True}
    if method == "MigratingStatus":
        left = rt["migrating"].get(key, 0)
        if left > 0:
            rt["migrating"][key] = left - 1
        return {"success": True, "data": {"blMigrating": left > 0}}
    if method == "GetAdvancedConf":
        mode = rt["advanced"].get(key, _ADVANCED.get(key, 1))
        return {"success": True, "data": {"pos_advanced_cfg": {"displayMode": mode}}}
    cfg = params.get("pos_advanced_cfg")
    mode = cfg.get("displayMode") if isinstance(cfg, dict) else None
    if not _whole(mode) or mode not in (1, 2):
        return {"success": False, "error": {"code": INVALID}}
    rt["advanced"][key] = mode
    rt["set_modes"][key] = mode
    return {"success": True}


def _params(source) -> dict:
    return {k: v for k, v in source.items() if k not in ("api", "method", "version")}


def _handler(method):
    async def handler(ctx):
        return run(ctx.state, 0, method, ctx.version, _params(ctx.params))
    return handler


for _method in METHODS:
    vsim.api(API, _method)(_handler(_method))


def _redirected(ctx, crv_id, call):
    if call.get("api") != API or call.get("method") not in METHODS:
        return None
    return run(ctx.state, crv_id, call["method"], call.get("version"), _params(call))


webapi_path.REC_SERVER_CTX_CALLS.append(_redirected)


async def _ctl(request):
    try:
        body = json.loads(await request.read() or b"{}")
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False, "error": "object expected"}, status=400)
    state = request.app["vsim"].state
    rt = _runtime(state)
    try:
        rt["fail"].arm_named(body)
    except ControlError:
        return web.json_response({"success": False, "error": "method, count and code expected"}, status=400)
    if "archive" in body:
        entry = body["archive"]
        if not isinstance(entry, dict) or not _whole(entry.get("crvId")) or not isinstance(entry.get("cfg"), dict):
            return web.json_response({"success": False, "error": "crvId and cfg expected"}, status=400)
        _archive(state, rt, entry["crvId"]).update(copy.deepcopy(entry["cfg"]))
    if "migratingPolls" in body:
        if not _whole(body["migratingPolls"]) or body["migratingPolls"] < 0:
            return web.json_response({"success": False, "error": "a count expected"}, status=400)
        rt["migrating_polls"] = body["migratingPolls"]
    if "migrate" in body:
        polls = body.get("polls", rt["migrating_polls"])
        if not _whole(body["migrate"]) or not _whole(polls) or polls < 0:
            return web.json_response({"success": False, "error": "a server and a count expected"}, status=400)
        rt["migrating"][str(body["migrate"])] = polls
    if "unreachable" in body:
        if not isinstance(body["unreachable"], list) or not all(_whole(i) for i in body["unreachable"]):
            return web.json_response({"success": False, "error": "server ids expected"}, status=400)
        rt["unreachable"] = list(body["unreachable"])
    return web.json_response({"success": True})


async def _ctl_state(request):
    rt = _runtime(request.app["vsim"].state)
    advanced = {k: rt["advanced"].get(k, v) for k, v in _ADVANCED.items()}
    advanced.update(rt["advanced"])
    return web.json_response({"success": True, "data": {
        "archive": rt["archive"], "advanced": advanced, "migrating": rt["migrating"], "calls": rt["calls"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "transactions_settings", _ctl)
    vsim.add_control_route(app, "GET", "transactions_settings", _ctl_state)
