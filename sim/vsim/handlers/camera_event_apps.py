"""Tampering detection settings of a camera and the settings of its own analytics applications
(camera_event.py answers the calls through answer() below, so that its call log, scripted
refusals ("refuse") and redirect serve them too).

"BORV.Vantory.Camera.Event" v1, keyed "host:<id>" or "<crvId>:<id>" as in camera_event.py:
    "TamperingEnum"  {"TDParam": {"source": -1 | 0, "keep", "triggerMotion", "duration": {"value",
                     "minValue", "maxValue", "cap"}}}
    "TDParamSave"    "camId", "source", "keep", "triggerMotion", "duration" (a text): applied to the
                     camera's TDParam. A duration that is no integer or out of its range, one sent
                     for a camera whose "cap" is false, or a source that is neither -1 nor 0
                     answers error 400 and applies nothing. Every save body is kept in
                     camera_event.py's "saves" (with its "method").

The records by camera (other cameras: disabled, nothing kept, duration 10 of 1 to 60 settable):
    host:1      by camera, a duration the camera does not let be set (15 of 1 to 60), no trigger
    host:5      by camera, the camera's settings kept, duration 20 of 5 to 30 settable, triggers
                motion
    3:1002      (a recording server's camera) by camera, duration 3 of 1 to 10 settable

Camera applications, "BORV.Vantory.Camera.Event" v1, keyed as above:
    "GetApplicationInfo"    {"applicationList": [record...]}: the camera's application records
                            ("vendor", "idx", "application", "version", "installed", "supported",
                            "asEvent", "triggerMotion", "liveViewEdit" or the older
                            "live_view_edit", "configurationPage", "showAreaFlag",
                            "firmwareVersion")
    "AppEnum"               {"AppParam": [{"idx", "showAreaFlag"}...]} of the listed records
    "AppParamSave"          "camId", "AppData" [{"idx", "asEvent", "triggerMotion"...}]: applied to
                            the records of those indexes (an index not listed is skipped); the
                            reply's data carry "enableFailedAppIdxList" (the indexes set by the
                            test control, taken back to not used as event)
    "AppLiveViewParamSave"  "camId", "AppData" [{"idx", "showAreaFlag"}]: applied (an index not
                            listed or a flag outside 0..3: error 400)
    "AppSyncData"           "camId": counted per camera
Every save and sync body is kept in camera_event.py's "saves" (with its "method").

The application lists by camera (others list none):
    host:3      an "AXIS" camera ("127.0.0.1":8083): VMD3 (index 0, not installed, firmware
                "7.10"), VMD4 (index 4, installed, used as event with motion, its page
                "local/vmd/index.html"), "Fence <Guard>" (index 7, installed, the older display
                area key for an area, used as event, flag 3), "Loiter & Co" (index 8, installed
                but not supported), "Counter" (index 9, not installed, without "firmwareVersion"),
                a record without "idx", and one that is no object
    host:5      an "ONVIF" camera ("Back Door"): "Crossline" (index 2, a line, used as event,
                flag 1, page "crossline/index.html?lang=en") and "Heatmap" (index 5, no display
                area)

Test control (test mode only):
    POST /__sim/camevent/apps  any of:
        "td": {"key": k, ...}                 members merged into that camera's TDParam
        "apps": {"key": k, "list": [...]}      the camera's application records (a camera of the
                                              host then has their "vendor", "idx" and
                                              "application" as the "AppList" of its "GetInfo"
                                              record)
        "enableFailed": {"key": k, "list": [idx...]}
                                              indexes the next AppParamSave of that camera
                                              cannot enable
    GET  /__sim/camevent/apps {"td": {key: TDParam}, "apps": {key: [record...]},
                               "syncs": {key: n}} of the cameras asked for or saved so far
"""

import copy
import json

from aiohttp import web

import vsim
from vsim import wire

KEY = "camera_event_apps"


def _duration(value, lo, hi, cap=True):
    return {"value": value, "minValue": lo, "maxValue": hi, "cap": cap}


def default_td() -> dict:
    return {"source": -1, "keep": False, "triggerMotion": False, "duration": _duration(10, 1, 60)}


_TD_BY_KEY = {
    "host:1": {"source": 0, "keep": False, "triggerMotion": False, "duration": _duration(15, 1, 60, cap=False)},
    "host:5": {"source": 0, "keep": True, "triggerMotion": True, "duration": _duration(20, 5, 30)},
    "3:1002": {"source": 0, "keep": False, "triggerMotion": False, "duration": _duration(3, 1, 10)},
}


_VMD_PAGE = "local/vmd/index.html"

_APPS_BY_KEY = {
    "host:3": [
        {"vendor": "AXIS", "idx": 0, "application": "VMD3", "version": "3.2", "installed": "no",
         "supported": "yes", "asEvent": False, "triggerMotion": False, "liveViewEdit": "include_area,detected_area",
         "showAreaFlag": 1, "configurationPage": "local/vmd3/index.html", "firmwareVersion": "7.10"},
        {"vendor": "AXIS", "idx": 4, "application": "VMD4", "version": "4.5", "installed": "yes",
         "supported": "yes", "asEvent": True, "triggerMotion": True, "configurationPage": _VMD_PAGE,
         "firmwareVersion": "6.50"},
        {"vendor": "AXIS", "idx": 7, "application": "Fence <Guard>", "version": "2.1", "installed": "yes",
         "supported": "yes", "asEvent": True, "triggerMotion": False, "live_view_edit": "include_area,detected_area",
         "showAreaFlag": 3, "configurationPage": "local/fence/index.html"},
        {"vendor": "AXIS", "idx": 8, "application": "Loiter & Co", "version": "", "installed": "yes",
         "supported": "no", "asEvent": False, "triggerMotion": False, "liveViewEdit": "monitor_line,detected_line",
         "configurationPage": "local/loiter/"},
        {"vendor": "AXIS", "idx": 9, "application": "Counter", "version": "1.0", "installed": "no",
         "asEvent": False, "triggerMotion": True, "configurationPage": "local/counter/"},
        {"vendor": "AXIS", "application": "No index", "installed": "yes", "supported": "yes"},
        "not a record",
    ],
    "host:5": [
        {"vendor": "ONVIF", "idx": 2, "application": "Crossline", "installed": "yes", "supported": "yes",
         "asEvent": True, "triggerMotion": False, "liveViewEdit": "monitor_line,detected_line", "showAreaFlag": 1,
         "configurationPage": "crossline/index.html?lang=en"},
        {"vendor": "ONVIF", "idx": 5, "application": "Heatmap", "installed": "yes", "supported": "yes",
         "asEvent": False, "triggerMotion": False, "configurationPage": "heatmap"},
    ],
}


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        rt = {"td": {}, "apps": {}, "failed": {}, "syncs": {}, "set_apps": set()}
        state[KEY] = rt
    return rt


def _apps(rt, key: str) -> list:
    if key not in rt["apps"]:
        rt["apps"][key] = copy.deepcopy(_APPS_BY_KEY.get(key, []))
    return rt["apps"][key]


def set_info_apps(state, records: list) -> None:
    """The "AppList" of the host cameras whose application list a test set (camera_event.py)."""
    rt = state.get(KEY)
    if not rt:
        return
    for record in records:
        if not isinstance(record, dict) or record.get("ownerCrvId", 0) != 0:
            continue
        key = f"host:{record.get('id')}"
        if key in rt.get("set_apps", ()):
            record["AppList"] = [{name: app[name] for name in ("vendor", "idx", "application") if name in app}
                                 for app in rt["apps"].get(key, []) if isinstance(app, dict)]


def region_records(state, key: str) -> str:
    """The display areas of the camera's installed applications with one, as the camera's
    detection stream carries them: "appIdx=i&showAreaFlag=f" and the points, one record a line
    (a monitored line across the middle of the picture, an included area as a rectangle)."""
    rt = _runtime(state)
    lines = []
    for app in _apps(rt, key):
        if not isinstance(app, dict) or app.get("installed") != "yes" or not isinstance(app.get("idx"), int):
            continue
        edit = app.get("liveViewEdit", app.get("live_view_edit"))
        if not isinstance(edit, str) or not edit:
            continue
        flag = app.get("showAreaFlag", 0) if isinstance(app.get("showAreaFlag"), int) else 0
        if edit.startswith("monitor_line"):
            points = ((-0.8, 0.1), (0.8, -0.1))
        else:
            points = ((-0.5, 0.5), (0.5, 0.5), (0.5, -0.5), (-0.5, -0.5), (-0.5, 0.5))
        lines.append(f"appIdx={app['idx']}&showAreaFlag={flag}&" + "&".join(f"x={x},y={y}" for x, y in points))
    return "\n".join(lines)


def _app_by_idx(apps: list, idx):
    for record in apps:
        if isinstance(record, dict) and isinstance(record.get("idx"), int) and record["idx"] == idx:
            return record
    return None


def _app_data(params) -> list:
    data = params.get("AppData")
    if not isinstance(data, list) or not all(isinstance(item, dict) for item in data):
        return None
    return data


def _save_apps(rt, key: str, params: dict) -> dict:
    apps = _apps(rt, key)
    data = _app_data(params)
    if data is None:
        return {"success": False, "error": {"code": 400}}
    for item in data:
        record = _app_by_idx(apps, item.get("idx"))
        if record is None:
            continue
        for name in ("asEvent", "triggerMotion"):
            if isinstance(item.get(name), bool):
                record[name] = item[name]
    failed = [idx for idx in rt["failed"].pop(key, []) if _app_by_idx(apps, idx) is not None]
    for idx in failed:
        _app_by_idx(apps, idx)["asEvent"] = False
    return {"success": True, "data": {"enableFailedAppIdxList": failed}}


def _save_flags(rt, key: str, params: dict) -> dict:
    apps = _apps(rt, key)
    data = _app_data(params)
    if data is None:
        return {"success": False, "error": {"code": 400}}
    for item in data:
        flag = item.get("showAreaFlag")
        if _app_by_idx(apps, item.get("idx")) is None or not isinstance(flag, int) or not 0 <= flag <= 3:
            return {"success": False, "error": {"code": 400}}
    for item in data:
        _app_by_idx(apps, item["idx"])["showAreaFlag"] = item["showAreaFlag"]
    return {"success": True}


def _td(rt, key: str) -> dict:
    if key not in rt["td"]:
        rt["td"][key] = copy.deepcopy(_TD_BY_KEY[key]) if key in _TD_BY_KEY else default_td()
    return rt["td"][key]


def _save_td(record: dict, params: dict) -> dict:
    update = {}
    duration = record.get("duration") if isinstance(record.get("duration"), dict) else {}
    if "duration" in params:
        number = wire.int_value(params["duration"])
        lo, hi = duration.get("minValue", 0), duration.get("maxValue", 0)
        if not duration.get("cap") or number is None or not lo <= number <= hi:
            return {"success": False, "error": {"code": 400}}
        update["duration"] = number
    if "source" in params:
        source = wire.int_value(params["source"])
        if source not in (-1, 0):
            return {"success": False, "error": {"code": 400}}
        update["source"] = source
    for name in ("keep", "triggerMotion"):
        if isinstance(params.get(name), bool):
            update[name] = params[name]
    for name, value in update.items():
        if name == "duration":
            record.setdefault("duration", _duration(value, 0, 0, cap=False))["value"] = value
        else:
            record[name] = value
    return {"success": True}


def answer(state, key: str, method: str, params: dict, saves: list):
    """The reply of a tampering or application call, None for other methods."""
    rt = _runtime(state)
    body = {k: v for k, v in params.items() if k not in ("api", "method", "version")}
    if method == "TamperingEnum":
        return {"success": True, "data": {"TDParam": copy.deepcopy(_td(rt, key))}}
    if method == "GetApplicationInfo":
        return {"success": True, "data": {"applicationList": copy.deepcopy(_apps(rt, key))}}
    if method == "AppEnum":
        flags = [{"idx": record["idx"], "showAreaFlag": record.get("showAreaFlag", 0)}
                 for record in _apps(rt, key) if isinstance(record, dict) and isinstance(record.get("idx"), int)]
        return {"success": True, "data": {"AppParam": flags}}
    if method not in ("TDParamSave", "AppParamSave", "AppLiveViewParamSave", "AppSyncData"):
        return None
    saves.append({"key": key, "method": method, "params": body})
    if method == "TDParamSave":
        return _save_td(_td(rt, key), body)
    if method == "AppParamSave":
        return _save_apps(rt, key, body)
    if method == "AppLiveViewParamSave":
        return _save_flags(rt, key, body)
    rt["syncs"][key] = rt["syncs"].get(key, 0) + 1
    return {"success": True}


async def _ctl_set(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    rt = _runtime(request.app["vsim"].state)
    members = body.get("td")
    if isinstance(members, dict) and isinstance(members.get("key"), str):
        members = dict(members)
        _td(rt, members.pop("key")).update(members)
    apps = body.get("apps")
    if isinstance(apps, dict) and isinstance(apps.get("key"), str) and isinstance(apps.get("list"), list):
        rt["apps"][apps["key"]] = copy.deepcopy(apps["list"])
        rt["set_apps"].add(apps["key"])
    failed = body.get("enableFailed")
    if isinstance(failed, dict) and isinstance(failed.get("key"), str) and isinstance(failed.get("list"), list):
        rt["failed"][failed["key"]] = [idx for idx in failed["list"] if isinstance(idx, int)]
    return web.json_response({"success": True})


async def _ctl_get(request):
    rt = _runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"td": rt["td"], "apps": rt["apps"], "syncs": rt["syncs"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "camevent/apps", _ctl_set)
    vsim.add_control_route(app, "GET", "camevent/apps", _ctl_get)
