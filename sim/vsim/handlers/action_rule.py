"""Server side of the action-rule app: "BORV.Vantory.ActionRule" "List" v3 (pages), "Enable",
"Disable" and "Delete" v1 by "idList", "ListHistory", "DeleteHistory" and "DownloadHistory" v1,
"LoadAdvanced" and "SaveAdvanced" v3; and "BORV.Vantory.AddOns" "List" v1 of a recording server
reached through the central-management redirect.

Fixture data/action_rule.json: "rules" as the host lists them (with the members the host adds:
"evtStatus", "evtDevEnable", the device names, empty for a deleted device, the action "status"
bits, switched-off actions, a notification whose snapshot camera is gone; action secrets such as
a webhook "password" and an IFTTT key are part of the records, as on a real host). "actSchedule"
"S" stands for every half hour of the week, "W" for the weekend. "history_count" entries are made
from "history_first_time" (UTC seconds, one a minute), cycling through the levels 1 to 3 and the
results 0 to 5 and the rules' names and types. "advanced": the "log_archive_cfg" record.
"rec_addons": per recording server id (text) the "list" its "BORV.Vantory.AddOns" "List" answers.

"List" answers {"actRule": rules[start:start+limit], "total": n} ("start" 0, "limit" 50 when
missing, "limit" 0 every rule from "start" on); version 1 pages the older flat form, one element {"ruleId", "name", "actId", "actSrc"}
per action of every rule, "total" counting those elements. "idList" is a text of action ids joined by ","; "Enable" and "Disable" switch those
actions on or off, "Delete" removes every rule holding one of them. "DeleteHistory" with "idList"
"-1" clears the history. "DownloadHistory" answers an HTML page of the history, titled in the
language "lang" asks ("enu" and others English, "ger" German). "SaveAdvanced" takes
{"log_archive_cfg": {"kept_days" 1..1000, "limit_by_size" bool, "size_limit_mb" 1..2048,
"limit_by_num" bool, "num_limit" int}}; anything else is error 120. Enable, Disable, Delete,
DeleteHistory and SaveAdvanced need an administrator (error 105).

"Save" v3 takes the rule record ({"multiRuleId" (-1 new), "name" (1 to 64 characters, unique),
"ruleType" 0/1, "actType" 0/1, "multiEvtSetting", "evtMinIntvl", "events", "actions" (arrays),
"actSchedule" (336 digits)}); a new rule gets the next id, an existing one is replaced. Listed rules
carry "ruleId" and "multiRuleId" (their "id"). The actions' secrets ("password", "iftttKey")
travel only in the encrypted block, as "actSecrets": a JSON array of {"password", "iftttKey"}
in the order of "actions", put back into the actions by position; a secret member in the clear
(inside an action, or "actSecrets" itself) or an "actSecrets" of another length is refused (120).
The events' incoming-webhook tokens travel the same way, as "evtSecrets" ({"evtWebhookToken"} per
event, by position): a token in the clear, an "evtSecrets" in the clear or of another length is
refused (120); per save "sealedTokens" tells which events brought a token through the block.
The record as saved, the action secrets left out, is kept in "saved", and per save "sealed"
tells which actions brought a secret through the block. A saved rule is listed as the host lists
it: the events and actions of a known device (camera, door, access controller, I/O module,
transaction device, speaker, analytics task or task group) carry its name ("evtDevName",
"actDevName"), "evtDevEnable"/"actDevEnable" true and "evtStatus" 1; every action "enabled"
(unless the save said otherwise) with "status" 0. handlers/rule_engine.py runs the rules. A saved action is listed in the read form, as a host lists it: "actItemId"
becomes "actItem" {"id"}, "actRetPos" "actRetItem" {"id"}, the text "actTimeDur" an integer (the
save form writes it as decimal text); with {"durAsText": true} "List" answers every "actTimeDur"
as a numeric string instead.

What the rule editor enumerates ("enum" of the fixture): per server id, "servers" holds what that
server answers itself (directly for the host "0", through the redirect for recording servers 3
and 5): "cameras" (Camera "List" v1 with "ownerCrvId" 0), "acsCtrlers" (AxisAcsCtrler "Enum",
answered by door_access.py), "doors" (AxisAcsCtrler "ListDoor", recording servers), "acsRules"
("EnumAccessRule" of a server without door-access data, answered by door_access.py), "presets"
and "patrols" by camera id of a recording server (PTZ "ListPreset" v4 "cameraId", PTZ.Patrol
"EnumPartial" "camId"; a host camera's are its one list of each, the PTZ app's (ptz.py), none for
a camera without PTZ settings, and its record's "presetNum" counts them), "speakerGroups" (IPSpeaker.Group "Enum", recording servers); the analytics task groups
(IVA.TaskGroup "List") are va_tasks.py's, which keeps the calls, holds and failures below;
"fail" lists the calls ("AxisAcsCtrler.Enum", ...) that server refuses. "host_rec_cameras": the
cameras the host lists for "ownerCrvId" 3 and 5 ("camIdOnRecServer" their ids there).
"cross_server_rule": a rule naming both recording servers, added by {"addCrossRule": true}.
Notification "GetNotiServiceStatus" v8 answers "noti_status" (the four channel flags).

Test control (test mode only):
    POST /__sim/actionrule {"fail": "<method>", "code": n, "count": k}   the next k (default 1)
                    calls of the method ("List", "Enable", ..., "AddOns.List") fail with error n
                    (default 117); "code": 0 ends it
    POST /__sim/actionrule {"generate": n}   replaces the rules with n made ones (5 events and
                    5 actions each; with "notify": true the first action of each sends a
                    notification, actId 22)
    POST /__sim/actionrule {"history": n}    replaces the history with n made entries
    POST /__sim/actionrule {"recAddons": {"<crvId>": [...]}}   the add-on lists
    POST /__sim/actionrule {"hold": "<method>"}   the next call of the method (also
                    "Camera.List", "AxisAcsCtrler.Enum", "PTZ.ListPreset", ...) waits until
                    {"release": true}; {"hold": ""} ends holding
    POST /__sim/actionrule {"noti": {...}}   the channel flags; {"fail": "GetNotiServiceStatus"}
                    refuses the call
    POST /__sim/actionrule {"addCrossRule": true}   adds the fixture's cross-server rule
    POST /__sim/actionrule {"add": {"name", "events", "actions", ...}}   adds a rule as the host
                    holds a saved one (a triggered rule due at every hour unless the record says
                    otherwise) under the next rule id; answers {"ruleId": id}
    POST /__sim/actionrule {"durAsText": bool}   "List" answers "actTimeDur" as text (or not)
    POST /__sim/actionrule {"recCameras": n}   recording servers 3 and 5 get n made cameras each
    POST /__sim/actionrule {"longName": n}   the first rule is named n letters "A" (a hostile
                    server's 30 MB name; 0 gives it back its own)
                    (ids there 1001.., host ids 3000.. and 5000..), listed by both the host and
                    the servers themselves
    GET  /__sim/actionrule  {"rules": n, "ruleNames", "ruleIds" (in the order of the names),
                    "history": n, "advanced", "calls": [...],
                    "saved", "sealed", "sealedTokens"}
"""

import asyncio
import copy
import html
import json

from aiohttp import web

import vsim
from vsim import model as server_model
from vsim import wire
from vsim.failures import ControlError, Failures
from vsim.handlers import sources
from vsim.handlers import webapi_path
from vsim.handlers.webapi_path import CIPHER_KEY, decrypt_block
from vsim.model import check as model_check

KEY = "action_rule"
RT_KEY = "action_rule_runtime"
API = "BORV.Vantory.ActionRule"
INVALID = 120
NO_RIGHT = 105
REFUSED = 117
SLOTS = 336
# The analytics event of a task group: its "evtDevId" names the group, not a task.
QVA_GROUP_EVENT = 33
# Functions (state, runtime) that other modules' fixtures run once on a fresh runtime
# (handlers/action_rule_devices.py adds its devices and rule).
RUNTIME_HOOKS = []


def _schedule(code):
    if code == "S":
        return "1" * SLOTS
    if code == "W":
        return "1" * 48 + "0" * (48 * 5) + "1" * 48
    return code if isinstance(code, str) else ""


def _make_history(state, count):
    cfg = state[KEY]
    rules = cfg["rules"]
    first = cfg.get("history_first_time", 1798700000)
    out = []
    for n in range(count):
        rule = rules[n % len(rules)] if rules else {"name": f"Rule {n}", "ruleType": 0}
        out.append({"id": n + 1, "time": first + 60 * n, "level": 1 + n % 3, "ruleName": rule["name"],
                    "ruleType": rule.get("ruleType", 0), "actResult": n % 6})
    out.reverse()
    return out


# The host's listed cameras a made rule names (id, name), as the camera list holds them.
MADE_RULE_CAMERAS = ((1, "Lobby Entrance"), (2, "Parking <East>"), (3, "Loading Bay"))


def _made_rule(n, notify=False):
    # Every event and action on a camera the host lists, each event (camera, event) once: a rule
    # naming cameras the server does not have opens with invalid fields.
    pairs = [(camera, event) for event in (5, 8) for camera in MADE_RULE_CAMERAS][:5]
    events = [{"evtSrc": 0, "evtId": event, "evtCrvId": 0, "evtDevId": camera[0], "evtDevIds": str(camera[0]),
               "evtDevName": camera[1], "evtStatus": 1, "evtDevEnable": True, "evtTrig": k % 2,
               "evtItem": -1} for k, (camera, event) in enumerate(pairs)]
    actions = [{"id": n * 10 + k + 1, "actSrc": 0, "actId": 4, "actCrvId": 0,
                "actDevId": MADE_RULE_CAMERAS[k % 3][0], "actDevName": MADE_RULE_CAMERAS[k % 3][1],
                "actDevEnable": True, "enabled": n % 7 != 3, "status": 0, "actTimes": 2 + k, "actTimeDur": 5,
                "actTimeUnit": 1} for k in range(5)]
    if notify:
        actions[0]["actId"] = 22
    return {"id": n + 1, "name": f"Rule {n + 1:05d}", "ruleType": n % 2, "actType": n % 2, "status": 0,
            "multiEvtSetting": 1, "actSchedule": "1" * SLOTS, "events": events, "actions": actions}


def runtime(state) -> dict:
    rt = state.get(RT_KEY)
    if rt is None:
        rules = copy.deepcopy(state[KEY]["rules"])
        for rule in rules:
            rule["actSchedule"] = _schedule(rule.get("actSchedule"))
        rt = {"rules": rules, "history": _make_history(state, state[KEY].get("history_count", 0)),
              "advanced": copy.deepcopy(state[KEY]["advanced"]), "fail": Failures(REFUSED), "calls": [],
              "recAddons": copy.deepcopy(state[KEY].get("rec_addons", {})),
              "enum": copy.deepcopy(state[KEY].get("enum", {})), "saved": [], "hold": "", "holding": 0,
              "release": None}
        state[RT_KEY] = rt
        for hook in RUNTIME_HOOKS:
            hook(state, rt)
    return rt


def _is_admin(ctx):
    return (ctx.user or {}).get("userPriv") == 1


def _failure(rt, method):
    return rt["fail"].reply(method)


def _ids(value):
    if not isinstance(value, str):
        return None
    out = set()
    for part in value.split(","):
        number = wire.int_value(part.strip()) if part.strip() else None
        if number is not None:
            out.add(number)
    return out


def _paged(ctx, items):
    start = wire.int_value(ctx.param("start", 0))
    limit = wire.int_value(ctx.param("limit", 50))
    if start is None or limit is None or start < 0 or limit < 0:
        return None
    # "limit" 0 is every item from "start" on, as the host pages its lists.
    return items[start:start + limit] if limit else items[start:]


def _enter(ctx, method, version, admin=False):
    rt = runtime(ctx.state)
    rt["calls"].append({"method": method, "params": {k: v for k, v in ctx.params.items()
                                                     if k not in ("api", "method", "version")}})
    if ctx.version != version:
        return rt, ctx.fail(INVALID)
    failed = _failure(rt, method)
    if failed:
        return rt, failed
    if admin and not _is_admin(ctx):
        return rt, ctx.fail(NO_RIGHT)
    return rt, None


def _flat(rules) -> list:
    return [{"ruleId": rule["id"], "name": rule["name"], "actId": action.get("actId"), "actSrc": action.get("actSrc")}
            for rule in rules for action in rule.get("actions", [])]


@vsim.api(API, "List")
async def list_rules(ctx):
    if ctx.version == 1:
        # The older form that the notification template editor reads: one element per action.
        rt, refused = _enter(ctx, "List", 1)
        if refused:
            return refused
        flat = _flat(rt["rules"])
        page = _paged(ctx, flat)
        if page is None:
            return ctx.fail(INVALID)
        return ctx.ok({"actRule": page, "total": len(flat)})
    rt, refused = _enter(ctx, "List", 3)
    if refused:
        return refused
    page = _paged(ctx, rt["rules"])
    if page is None:
        return ctx.fail(INVALID)
    listed = [dict(rule, ruleId=rule["id"], multiRuleId=rule["id"]) for rule in page]
    if rt.get("durAsText"):
        listed = [dict(rule, actions=[dict(a, actTimeDur=str(a["actTimeDur"]))
                                      if isinstance(a, dict) and isinstance(a.get("actTimeDur"), int) else a
                                      for a in rule.get("actions", [])]) for rule in listed]
    return ctx.ok({"actRule": listed, "total": len(rt["rules"])})


def _read_form(action):
    """A saved action as the host lists it."""
    if not isinstance(action, dict):
        return action
    out = dict(action)
    if "actItemId" in out:
        out["actItem"] = {"id": out.pop("actItemId")}
    if "actRetPos" in out:
        out["actRetItem"] = {"id": out.pop("actRetPos")}
    dur = out.get("actTimeDur")
    if isinstance(dur, str):
        out["actTimeDur"] = int(dur) if dur.isdigit() and len(dur) <= 9 else 10
    return out


def _switch(ctx, method, enabled):
    rt, refused = _enter(ctx, method, 1, admin=True)
    if refused:
        return refused
    ids = _ids(ctx.param("idList"))
    if ids is None:
        return ctx.fail(INVALID)
    for rule in rt["rules"]:
        for action in rule.get("actions", []):
            if action.get("id") in ids:
                action["enabled"] = enabled
    return ctx.ok()


@vsim.api(API, "Enable")
async def enable_rules(ctx):
    return _switch(ctx, "Enable", True)


@vsim.api(API, "Disable")
async def disable_rules(ctx):
    return _switch(ctx, "Disable", False)


@vsim.api(API, "Delete")
async def delete_rules(ctx):
    rt, refused = _enter(ctx, "Delete", 1, admin=True)
    if refused:
        return refused
    ids = _ids(ctx.param("idList"))
    if ids is None:
        return ctx.fail(INVALID)
    rt["rules"] = [rule for rule in rt["rules"]
                   if not any(a.get("id") in ids for a in rule.get("actions", []))]
    return ctx.ok()


@vsim.api(API, "ListHistory")
async def list_history(ctx):
    rt, refused = _enter(ctx, "ListHistory", 1)
    if refused:
        return refused
    page = _paged(ctx, rt["history"])
    if page is None:
        return ctx.fail(INVALID)
    return ctx.ok({"history": page, "total": len(rt["history"])})


@vsim.api(API, "DeleteHistory")
async def delete_history(ctx):
    rt, refused = _enter(ctx, "DeleteHistory", 1, admin=True)
    if refused:
        return refused
    if ctx.param("idList") != "-1":
        return ctx.fail(INVALID)
    rt["history"] = []
    return ctx.ok()


_TITLES = {"ger": "Verlauf der Aktionsregeln", "enu": "Action Rule History"}


@vsim.api(API, "DownloadHistory")
async def download_history(ctx):
    rt, refused = _enter(ctx, "DownloadHistory", 1)
    if refused:
        return web.json_response(refused, headers={"x-request-error": "1"})
    lang = ctx.param("lang")
    title = _TITLES.get(lang if isinstance(lang, str) else "", _TITLES["enu"])
    rows = "".join(
        f"<tr><td>{e['level']}</td><td>{e['time']}</td><td>{html.escape(e['ruleName'])}</td>"
        f"<td>{e['ruleType']}</td><td>{e['actResult']}</td></tr>\n" for e in rt["history"])
    page = (f"<!DOCTYPE html>\n<html lang=\"{html.escape(str(lang))}\"><head><meta charset=\"utf-8\">"
            f"<title>{title}</title></head><body><h1>{title}</h1><table>\n{rows}</table></body></html>\n")
    return web.Response(body=page.encode("utf-8"), content_type="text/html")


@vsim.api(API, "LoadAdvanced")
async def load_advanced(ctx):
    rt, refused = _enter(ctx, "LoadAdvanced", 3)
    if refused:
        return refused
    return ctx.ok(copy.deepcopy(rt["advanced"]))


def _valid_cfg(cfg):
    if not isinstance(cfg, dict):
        return False
    days, size, num = (wire.int_value(cfg.get(k)) for k in ("kept_days", "size_limit_mb", "num_limit"))
    return (days is not None and 1 <= days <= 1000 and size is not None and 1 <= size <= 2048
            and num is not None and num > 0 and isinstance(cfg.get("limit_by_size"), bool)
            and isinstance(cfg.get("limit_by_num"), bool))


@vsim.api(API, "SaveAdvanced")
async def save_advanced(ctx):
    rt, refused = _enter(ctx, "SaveAdvanced", 3, admin=True)
    if refused:
        return refused
    cfg = ctx.param("log_archive_cfg")
    if isinstance(cfg, str):
        try:
            cfg = json.loads(cfg)
        except ValueError:
            cfg = None
    if not _valid_cfg(cfg):
        return ctx.fail(INVALID)
    rt["advanced"] = {"log_archive_cfg": {k: cfg[k] for k in ("kept_days", "limit_by_size", "size_limit_mb",
                                                             "limit_by_num", "num_limit")}}
    return ctx.ok()


def redirected(state, crv_id, call):
    """A recording server's add-on list and what the rule editor enumerates there, asked through
    the host's redirect."""
    enumerated = _enum_reply(state, crv_id, call.get("api"), call.get("method"), call)
    if enumerated is not None:
        return enumerated
    if call.get("api") != "BORV.Vantory.AddOns" or call.get("method") != "List":
        return None
    rt = runtime(state)
    rt["calls"].append({"method": "AddOns.List", "crvId": crv_id})
    failed = _failure(rt, "AddOns.List")
    if failed:
        return failed
    listed = rt["recAddons"].get(str(crv_id))
    if listed is None:
        return {"success": False, "error": {"code": REFUSED}}
    return {"success": True, "data": {"list": listed}}


webapi_path.REC_SERVER_CALLS.append(redirected)


# ---- the rule editor: save and enumerations --------------------------------------------------

SECRET_ACTION_MEMBERS = ("password", "iftttKey")
NAME_MAX = 64
_ENUM_CALLS = {
    ("BORV.Vantory.Camera", "List"): "Camera.List",
    ("BORV.Vantory.AxisAcsCtrler", "ListDoor"): "AxisAcsCtrler.ListDoor",
    ("BORV.Vantory.PTZ", "ListPreset"): "PTZ.ListPreset",
    ("BORV.Vantory.PTZ.Patrol", "EnumPartial"): "PTZ.Patrol.EnumPartial",
    ("BORV.Vantory.IPSpeaker.Group", "Enum"): "IPSpeaker.Group.Enum",
}


def decoded(value):
    """An array or object member that arrived as JSON text, decoded; any other value as it is
    (a text of digits stays a text)."""
    if isinstance(value, str) and value[:1] in ("[", "{"):
        try:
            return json.loads(value)
        except ValueError:
            return value
    return value


def enum_refusal(state, crv_id, name):
    """Counts one enumeration call of the rule editor on server crv_id (the calls the controls
    name "Camera.List", ..., "IVA.TaskGroup.List") and answers its refusal, or None when the
    server answers it."""
    rt = runtime(state)
    rt["calls"].append({"method": name, "crvId": crv_id})
    return refusal(rt, rt["enum"].get("servers", {}).get(str(crv_id), {}), name)


def refusal(rt, server, name):
    """The refusal of enumeration call name: the test control's failure of it (one call used
    up), else error 117 when the server's fixture names it in its "fail" list; else None."""
    code = rt["fail"].take(name)
    if code is None and name in server.get("fail", []):
        code = REFUSED
    return None if code is None else {"success": False, "error": {"code": code}}


def _rule_camera(camera) -> dict:
    """The rule editor's record of a camera of the server model (one added in the session): a
    plain camera without PTZ, inputs or applications."""
    return {"id": camera["id"], "name": camera["name"], "ownerCrvId": camera.get("ownerCrvId", 0),
            "camIdOnRecServer": camera.get("camIdOnRecServer", camera["id"]), "presetNum": 0, "autoPan": 0,
            "objTrack": False, "DONum": 0, "deviceType": camera.get("deviceType", 1), "isPTZ": False,
            "enabled": True, "camStatus": 1, "deleted": False, "audioOut": False, "diNum": 0, "doNum": 0,
            "blSupportAutoPan": False, "blSupportObjTracking": False, "DINum": 0, "multiDI": False,
            "TDCap": 1, "ADCap": 0, "PDCap": 0, "PDDepend": 0, "application": False, "AppList": []}


def _enum_reply(state, crv_id, api, method, params):
    """What server crv_id answers to one enumeration call of the rule editor, or None for calls
    it does not serve here."""
    name = _ENUM_CALLS.get((api, method))
    if name is None:
        return None
    rt = runtime(state)
    server = rt["enum"].get("servers", {}).get(str(crv_id))
    if name == "Camera.List":
        owner = wire.int_value(decoded(params.get("ownerCrvId")))
        if owner is None or params.get("version") not in (None, 1):
            return None
        rt["calls"].append({"method": name, "crvId": crv_id, "ownerCrvId": owner})
        if owner == 0:
            cameras = (server or {}).get("cameras", [])
        elif crv_id == 0:
            cameras = rt["enum"].get("host_rec_cameras", {}).get(str(owner), [])
        else:
            cameras = []
        if crv_id == 0:
            # The cameras added in the session, as the host lists every camera it holds.
            cameras = cameras + [_rule_camera(c) for c in server_model.model(state).session_cameras(owner)]
        cameras = copy.deepcopy(cameras)
        if owner == 0 and crv_id == 0:
            for camera in cameras:
                _count_host_presets(state, server or {}, camera)
        return {"success": True, "data": {"cameras": cameras, "total": len(cameras)}}
    if server is None:
        return None
    refused = enum_refusal(state, crv_id, name)
    if refused:
        return refused
    if name == "AxisAcsCtrler.ListDoor":
        if "doors" not in server:
            return None
        data = server["doors"]
    elif name == "PTZ.ListPreset":
        cam = wire.int_value(decoded(params.get("cameraId")))
        if cam is None:
            return {"success": False, "error": {"code": INVALID}}
        data = {"cameraId": cam, "presets": _lists(state, crv_id, server, cam)[0]}
    elif name == "PTZ.Patrol.EnumPartial":
        cam = wire.int_value(decoded(params.get("camId")))
        if cam is None:
            return {"success": False, "error": {"code": INVALID}}
        data = {"camId": cam, "patrol": _lists(state, crv_id, server, cam)[1]}
    else:
        if "speakerGroups" not in server:
            return None
        data = server["speakerGroups"]
    return {"success": True, "data": copy.deepcopy(data)}


def _lists(state, crv_id, server, cam):
    """(presets, patrols) of a camera of server crv_id, by its id there. A host camera has those
    of the PTZ app (ptz.py), the one list of each a camera has; a list the fixture writes for it
    here (a server's own of another folder) stands over them, and the fixture check names one
    that differs. A recording server's cameras have the lists of its record here."""
    own = [server.get(kind, {}).get(str(cam)) for kind in ("presets", "patrols")]
    if crv_id == 0:
        from vsim.handlers import ptz  # pylint: disable=import-outside-toplevel
        answered = ptz.lists_of(state, cam) or ([], [])
        own = [mine if mine is not None else theirs for mine, theirs in zip(own, answered)]
    return [one or [] for one in own]


def _count_host_presets(state, server, camera):
    """A host camera's record of the rule editor counts the presets of its one list."""
    cam = camera.get("id")
    if isinstance(cam, int):
        camera["presetNum"] = len(_lists(state, 0, server, cam)[0])


def ptz_lists(state):
    """The lists the rule editor's preset and patrol calls give each host camera it lists, by
    (server 0, camera id) (one of the fixture check's PTZ_LIST_ANSWERS, which ptz.py adds after
    the PTZ app's own)."""
    server = runtime(state)["enum"].get("servers", {}).get("0", {})
    out = {}
    for camera in server.get("cameras", []):
        if isinstance(camera, dict) and isinstance(camera.get("id"), int):
            presets, patrols = _lists(state, 0, server, camera["id"])
            out[(0, camera["id"])] = {"preset": presets, "patrol": patrols}
    return out



def _host_cameras(state):
    """The rule editor's records of the cameras the host lists (Camera "List" v1: its own, and
    each recording server's by its "ownerCrvId"), by their ids on the host."""
    rt = runtime(state)
    own = rt["enum"].get("servers", {}).get("0", {}).get("cameras", [])
    theirs = [c for cameras in rt["enum"].get("host_rec_cameras", {}).values()
              for c in (cameras if isinstance(cameras, list) else [])]
    return [c for c in own + theirs if isinstance(c, dict)]


def _server_cameras(state):
    """(where, server, host id, id there) of each recording server's camera the host lists to the
    rule editor (Camera "List" v1 with that server's "ownerCrvId")."""
    for crv, cameras in runtime(state)["enum"].get("host_rec_cameras", {}).items():
        for camera in cameras if isinstance(cameras, list) else []:
            if isinstance(camera, dict):
                yield (f"the host's camera {camera.get('id')} of server {crv}", _int_or(crv),
                       camera.get("id"), camera.get("camIdOnRecServer"))


def _int_or(text):
    return int(text) if isinstance(text, str) and text.isdigit() else text


model_check.CAMERA_ANSWERS.append(("action_rule: the rule editor", _host_cameras))
model_check.SERVER_CAMERA_IDS.append(("action_rule: the rule editor", _server_cameras))


async def held(rt, name):
    """Waits while the next call of name is held back."""
    if rt["hold"] and rt["hold"] == name:
        rt["hold"] = ""
        rt["release"] = asyncio.Event()
        rt["holding"] += 1
        await rt["release"].wait()
        rt["holding"] -= 1


def _host_enum(api, method):
    name = _ENUM_CALLS[(api, method)]

    async def handler(ctx):
        rt = runtime(ctx.state)
        await held(rt, name)
        reply = _enum_reply(ctx.state, 0, api, method, dict(ctx.params, version=ctx.version))
        return reply if reply is not None else ctx.fail(INVALID)
    return handler


# The access controllers ("AxisAcsCtrler" "Enum") and access rules ("EnumAccessRule") of every
# server are door_access.py's, which lists the controllers of this fixture.
vsim.api("BORV.Vantory.PTZ.Patrol", "EnumPartial")(_host_enum("BORV.Vantory.PTZ.Patrol", "EnumPartial"))


async def camera_list_by_owner(ctx):
    """Camera "List" v1 with "ownerCrvId": the cameras the rule editor offers (camera.py hands
    such calls here)."""
    rt = runtime(ctx.state)
    await held(rt, "Camera.List")
    return _enum_reply(ctx.state, 0, "BORV.Vantory.Camera", "List", dict(ctx.params, version=ctx.version))


def preset_list(ctx):
    """PTZ "ListPreset" v4 of a host camera without PTZ settings (ptz.py hands such calls here)
    that the fixture gives presets of its own here; None for any other."""
    server = runtime(ctx.state)["enum"].get("servers", {}).get("0", {})
    cam = wire.int_value(decoded(ctx.param("cameraId")))
    if ctx.version != 4 or cam is None or str(cam) not in server.get("presets", {}):
        return None
    return _enum_reply(ctx.state, 0, "BORV.Vantory.PTZ", "ListPreset", ctx.params)


def _valid_record(rt, rec):
    if not isinstance(rec, dict):
        return False
    name = rec.get("name")
    schedule = rec.get("actSchedule")
    multi = wire.int_value(rec.get("multiRuleId"))
    if not isinstance(name, str) or not name or len(name) > NAME_MAX or multi is None:
        return False
    if any(r.get("name") == name and r.get("id") != multi for r in rt["rules"]):
        return False
    if rec.get("ruleType") not in (0, 1) or rec.get("actType") not in (0, 1):
        return False
    if not isinstance(rec.get("events"), list) or not isinstance(rec.get("actions"), list):
        return False
    return isinstance(schedule, str) and len(schedule) == SLOTS and schedule.isdigit()


def _sealed_secrets(ctx, rec):
    """The actions' secrets from the encrypted block, one {"password", "iftttKey"} per action
    (empty texts for an action that has none), or None when the save is to be refused."""
    actions = rec["actions"]
    if "actSecrets" in rec or any(isinstance(a, dict) and any(k in a for k in SECRET_ACTION_MEMBERS)
                                  for a in actions):
        return None
    block = decrypt_block(ctx.param(CIPHER_KEY)) or {}
    listed = decoded(block.get("actSecrets", "[]"))
    if isinstance(listed, str):
        try:
            listed = json.loads(listed)
        except ValueError:
            listed = None
    if not isinstance(listed, list) or len(listed) != len(actions):
        return None
    out = []
    for entry in listed:
        if not isinstance(entry, dict):
            return None
        out.append({k: entry[k] if isinstance(entry.get(k), str) else "" for k in SECRET_ACTION_MEMBERS})
    runtime(ctx.state).setdefault("sealed", []).append([any(s.values()) for s in out])
    return out


def _named(records, dev, crv, owner_key=None, rec_id_key=None) -> list:
    """The names of device dev of server crv among records: without owner_key every record is
    that server's, known by its "id"; with it a record belongs to the server owner_key names and
    is known there by its rec_id_key (the host's own by "id")."""
    found = []
    for rec in records:
        if not isinstance(rec, dict):
            continue
        owner = rec.get(owner_key, 0) if owner_key else crv
        ident = rec.get(rec_id_key) if owner_key and owner != 0 else rec.get("id")
        if owner == crv and ident == dev:
            found.append(rec.get("name"))
    return found


def _sealed_tokens(ctx, rec):
    """The events' incoming-webhook tokens from the encrypted block, one text per event (empty
    for an event without one), or None when the save is to be refused."""
    events = rec["events"]
    if "evtSecrets" in rec or any(isinstance(e, dict) and "evtWebhookToken" in e for e in events):
        return None
    listed = decoded((decrypt_block(ctx.param(CIPHER_KEY)) or {}).get("evtSecrets", "[]"))
    if isinstance(listed, str):
        try:
            listed = json.loads(listed)
        except ValueError:
            listed = None
    if not isinstance(listed, list) or len(listed) != len(events) or not all(isinstance(e, dict) for e in listed):
        return None
    return [e["evtWebhookToken"] if isinstance(e.get("evtWebhookToken"), str) else "" for e in listed]


def _device_name(state, rt, src, crv, dev, event=None):
    """The name a host lists for a rule's device (cameras, doors, access controllers, I/O
    modules, transaction devices, speakers, analytics tasks and task groups), or None when the
    host does not know it. An action (event None) names only cameras and I/O modules here."""
    if event is None and src not in (0, 7):
        return None
    server = rt["enum"].get("servers", {}).get(str(crv), {})
    listed = state.get("sources", {})
    if src == 0:
        cameras = server.get("cameras", [])
        if crv == 0:
            cameras = cameras + sources.all_cameras(state)
        found = [c.get("name") for c in cameras if isinstance(c, dict) and c.get("id") == dev]
    elif src == 7:
        modules = list(listed.get("iomodules", {}).get("modules", []))
        modules += state[KEY].get("devices", {}).get("io_modules", {}).get("modules", [])
        found = [m.get("name") for m in modules if isinstance(m, dict) and m.get("id") == dev
                 and m.get("owner_crv_id", 0) in (0, crv)]
    elif src == 2:
        doors = (server.get("doors") or {}).get("data", []) if isinstance(server.get("doors"), dict) else []
        doors = doors + state.get("source_tree", {}).get("doors", {}).get(str(crv), [])
        found = _named(doors, dev, crv)
    elif src == 3:
        found = _named(server.get("acsCtrlers", {}).get("data", []), dev, crv)
    elif src == 8:
        found = _named(listed.get("pos", {}).get("data", []), dev, crv, "crv_id", "id_on_rec_server")
    elif src == 9:
        found = _named(listed.get("speakers", {}).get("ipSpeakers", []), dev, crv, "ownerCrvId", "idOnRecServer")
    elif src == 11 and isinstance(event, dict) and event.get("evtId") == QVA_GROUP_EVENT:
        # The host's task groups (va_tasks.py answers their list).
        found = _named(state.get("va_tasks", {}).get("groups", {}).get("0", []), dev, 0)
    elif src == 11:
        found = [t.get("name") for t in listed.get("iva", {}).get("task", [])
                 if isinstance(t, dict) and t.get("id") == dev]
    else:
        return None
    return found[0] if found and isinstance(found[0], str) else None


def _as_listed(state, rt, stored):
    """A saved rule as the host lists it: each event and action of a known device
    with its device's name, enabled and in order ("evtStatus" 1, "status" 0); another device
    keeps what the save sent."""
    for event in stored.get("events") or []:
        if not isinstance(event, dict):
            continue
        # A camera event of several cameras names them in "evtDevIds" (its "evtDevId" 0): the
        # first of them is the one named.
        dev = wire.int_value(event.get("evtDevId"))
        ids = event.get("evtDevIds")
        if not dev and isinstance(ids, str) and ids.split(",")[0].strip().isdigit():
            dev = int(ids.split(",")[0])
        name = _device_name(state, rt, wire.int_value(event.get("evtSrc")),
                            wire.int_value(event.get("evtCrvId")) or 0, dev, event)
        if name is not None:
            event.update(evtDevName=name, evtDevEnable=True, evtStatus=1)
    for action in stored.get("actions") or []:
        if not isinstance(action, dict):
            continue
        action.setdefault("enabled", True)
        action.setdefault("status", 0)
        name = _device_name(state, rt, wire.int_value(action.get("actSrc")),
                            wire.int_value(action.get("actCrvId")) or 0, wire.int_value(action.get("actDevId")))
        if name is not None:
            action.update(actDevName=name, actDevEnable=True)


@vsim.api(API, "Save")
async def save_rule(ctx):
    rt, refused = _enter(ctx, "Save", 3, admin=True)
    if refused:
        return refused
    # A copy: the request log keeps the parameters as they arrived.
    rec = copy.deepcopy({k: decoded(v) for k, v in ctx.params.items()
                         if k not in ("api", "method", "version", CIPHER_KEY)})
    if not _valid_record(rt, rec):
        return ctx.fail(INVALID)
    tokens = _sealed_tokens(ctx, rec)
    secrets = _sealed_secrets(ctx, rec) if tokens is not None else None
    if secrets is None:
        return ctx.fail(INVALID)
    rt.setdefault("sealedTokens", []).append([bool(token) for token in tokens])
    for action, secret in zip(rec["actions"], secrets):
        if isinstance(action, dict):
            action.update(secret)
    for event, token in zip(rec["events"], tokens):
        if isinstance(event, dict) and token:
            event["evtWebhookToken"] = token
    multi = wire.int_value(rec["multiRuleId"])
    stored = {k: rec.get(k) for k in ("name", "ruleType", "actType", "multiEvtSetting", "evtMinIntvl", "events",
                                     "actions", "actSchedule")}
    shown = copy.deepcopy(stored)
    if isinstance(stored["actions"], list):
        stored["actions"] = [_read_form(action) for action in stored["actions"]]
    _as_listed(ctx.state, rt, stored)
    for action in shown["actions"]:
        if isinstance(action, dict):
            for key in SECRET_ACTION_MEMBERS:
                action.pop(key, None)
    rt["saved"].append(shown)
    if multi == -1:
        stored["id"] = max([r.get("id", 0) for r in rt["rules"]] + [0]) + 1
        stored["status"] = 0
        rt["rules"].append(stored)
        return ctx.ok({"ruleId": stored["id"]})
    for index, rule in enumerate(rt["rules"]):
        if rule.get("id") == multi:
            stored["id"] = multi
            stored["status"] = rule.get("status", 0)
            rt["rules"][index] = stored
            return ctx.ok({"ruleId": multi})
    return ctx.fail(INVALID)


@vsim.api("BORV.Vantory.Notification", "GetNotiServiceStatus")
async def noti_service_status(ctx):
    rt, refused = _enter(ctx, "GetNotiServiceStatus", 8)
    if refused:
        return refused
    flags = rt["enum"].get("noti_status", {})
    return ctx.ok({k: bool(flags.get(k, False)) for k in ("enable_mail", "enable_sms", "enable_push_mail",
                                                            "enable_mobile")})


async def _ctl_set(request):
    try:
        body = json.loads(await request.text())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    state = request.app["vsim"].state
    rt = runtime(state)
    if "fail" in body:
        try:
            rt["fail"].arm_named(dict(body, count=0) if body.get("code") == 0 else body)
        except ControlError:
            return web.json_response({"success": False}, status=400)
    if isinstance(body.get("generate"), int):
        rt["rules"] = [_made_rule(n, body.get("notify") is True) for n in range(body["generate"])]
    if isinstance(body.get("history"), int):
        rt["history"] = _make_history(state, body["history"])
    if isinstance(body.get("recAddons"), dict):
        rt["recAddons"] = body["recAddons"]
    if isinstance(body.get("hold"), str):
        rt["hold"] = body["hold"]
    if body.get("release") is True and rt["release"] is not None:
        rt["release"].set()
        rt["release"] = None
    if isinstance(body.get("noti"), dict):
        rt["enum"]["noti_status"] = body["noti"]
    if isinstance(body.get("longName"), int) and not isinstance(body["longName"], bool) and rt["rules"]:
        first = rt["rules"][0]
        if body["longName"] > 0:
            rt.setdefault("ownName", first.get("name", ""))
            first["name"] = "A" * min(body["longName"], 64 * 1024 * 1024)
        elif "ownName" in rt:
            first["name"] = rt.pop("ownName")
    if isinstance(body.get("recCameras"), int) and not isinstance(body["recCameras"], bool):
        count = max(0, min(body["recCameras"], 10000))
        for crv in (3, 5):
            own = [{"id": 1001 + n, "name": f"Camera {n + 1} of server {crv}", "ownerCrvId": 0,
                    "camIdOnRecServer": 1001 + n, "presetNum": n % 3, "enabled": True, "camStatus": 1}
                   for n in range(count)]
            rt["enum"]["servers"].setdefault(str(crv), {})["cameras"] = own
            rt["enum"].setdefault("host_rec_cameras", {})[str(crv)] = [
                dict(cam, id=crv * 1000 + n, ownerCrvId=crv) for n, cam in enumerate(own)]
    if isinstance(body.get("durAsText"), bool):
        rt["durAsText"] = body["durAsText"]
    if body.get("addCrossRule") is True and rt["enum"].get("cross_server_rule"):
        rule = copy.deepcopy(rt["enum"]["cross_server_rule"])
        rule["actSchedule"] = _schedule(rule.get("actSchedule"))
        rt["rules"].append(rule)
    if "add" in body:
        added = body["add"]
        if not (isinstance(added, dict) and isinstance(added.get("name"), str)
                and all(isinstance(added.get(k), list) and all(isinstance(x, dict) for x in added[k])
                        for k in ("events", "actions"))):
            return web.json_response({"success": False}, status=400)
        rule = {"ruleType": 0, "actType": 0, "multiEvtSetting": 1, **copy.deepcopy(added), "status": 0,
                "id": max([r.get("id", 0) for r in rt["rules"]] + [0]) + 1}
        rule["actSchedule"] = _schedule(rule.get("actSchedule", "S"))
        rt["rules"].append(rule)
        return web.json_response({"success": True, "data": {"ruleId": rule["id"]}})
    return web.json_response({"success": True})


async def _ctl_state(request):
    rt = runtime(request.app["vsim"].state)
    out = {"rules": len(rt["rules"]), "ruleNames": [r.get("name") for r in rt["rules"]],
           "ruleIds": [r.get("id") for r in rt["rules"]],
           "enabled": {str(a.get("id")): a.get("enabled", True) for r in rt["rules"] for a in r.get("actions", [])},
           "history": len(rt["history"]), "advanced": rt["advanced"], "calls": rt["calls"],
           "saved": rt["saved"], "sealed": rt.get("sealed", []), "sealedTokens": rt.get("sealedTokens", []),
           "holding": rt["holding"]}
    return web.json_response({"success": True, "data": out})


def routes(app):
    vsim.add_control_route(app, "POST", "actionrule", _ctl_set)
    vsim.add_control_route(app, "GET", "actionrule", _ctl_state)
