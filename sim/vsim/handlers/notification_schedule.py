"""Server side of the notification schedules: "BORV.Vantory.Notification.Schedule" (the schedule
editor's Get and Set methods per device kind, v1, "SetCameraSchedule" v2, and the batch wizard's
"SetBatchSchedule" v1), and the device lists the editor and the wizard read: "BORV.Vantory.Camera"
"List" v7 with "ownerCrvId", "BORV.Vantory.IOModule" "Enum" with "ownerCrvId",
"BORV.Vantory.AxisAcsCtrler" "Enum", "BORV.Vantory.Transactions.Device" "Enum" with
"filterCrvIds" and "BORV.Vantory.UserPrivilege" "LoadProfile". Doors ("ListDoor") are those of
source_tree.py, action rules ("List" v1 and v3) those of action_rule.py.

Schedules are kept by kind, device and item, one per event type: 7 lists of 48 integers 0 or 1
(Sunday first, half hours from 00:00). A Get answers {"list": [{"eventType", "schedule"}]}, one
entry per event type stored under its key. A Set takes "eventType" (int) and "schedule": 7 arrays
of 48 objects whose "schedule" is "0" or "1", ids as integers; anything else answers 101 and
stores nothing. The camera digital input is read with "DIIdx" (the input index + 1) and written
with "itemIdx" (its place in the list); the simulator files both under the index itself.
"SetBatchSchedule" takes "eventTypes", "actRuleIds", "cameraIds", "cameraGroupIds",
"ioModuleIds", "ctrlerIds", "transDevIds" and "ipSpeakerIds" (texts), "filter" (int) and
"schedule", and is recorded.

Camera "List" v7 answers the server's cameras (the source list's, sources.py, not deleted),
paged by "start" and "limit", with the capability members the editor filters by, made from the id:
"DINum" (digital inputs of "io_list"), "multiDI" false, "ADCap" (id % 3 == 0), "TDCap"
(id % 4 == 0), "PDCap" (id % 5 == 0) with "PDDepend" 1 when id % 10 == 0, and, when id % 6 == 0,
"application" true with an "AppList" of a camera-side motion detection ("AXIS" idx 4) and, when
id % 12 == 0 too, a line-crossing application (idx 2). The owner is "ownerCrvId"; the server
answers every camera and the client keeps the chosen server's. "IOModule" "Enum" with "ownerCrvId"
answers the source list's modules, each with its record of "iomodules" (its ports and inputs,
"DINum" and "multiDI", made from data/seed_iomodules.json) merged. "Transactions.Device" "Enum"
with "filterCrvIds" (an array of server ids, or its JSON text) answers the devices of those servers (0: all),
each with its one status (the device list's, data/seed_pos.json), and a "total" "trans_total_extra" above
the array.

"LoadProfile" ("user": the account, the caller's without it) answers the fixture's "profile" with
the server's own objects: "authCamList" per server of the camera list (the host 0 first, then
the recording servers by id) a type-2 entry for every camera of that server, a type-0 entry
("objId", "objName", "groupingId", "status", "deviceType", "liveview" and "playback" as that
account's profile grants it) per camera of the camera list (camera_list.py, so the cameras
added or renamed in the session too) and a type-1 entry per camera group of that server
(camera_groups.py); "authLayoutList" a type-4 entry ("objId", "name", "groupingId" 0 live
view, 1 timeline, "access" as that account's profile grants it) per saved layout of
handlers/sources.py; "authIOList" a type-8 entry per server holding I/O modules of the source store
(the host first) and a type-7 entry ("objId", "objName", "groupingId", "status", "access") per
module, its name and status those of data/seed_iomodules.json.

Fixture: data/notification_schedule.json (above, and "profile" for "LoadProfile"; the host's
access controllers "AxisAcsCtrler" "Enum" are action_rule.py's, the same two as "controllers"). Failures come from scripts (POST /__sim/script).

Test control (test mode only):
    GET  /__sim/notification_schedule   {"schedules": {key: {eventType: 7x48}}, "batch": [...],
                                         "calls": [{"method", "params"}]}
    POST /__sim/notification_schedule {"key": "...", "eventType": n, "schedule": 7x48}  stores one
"""

import copy
import json

from aiohttp import web

import vsim
from vsim import model as server_model
from vsim import wire
from vsim.handlers import object_access, sources

KEY = "notification_schedule"
RT_KEY = "notification_schedule_rt"
API = "BORV.Vantory.Notification.Schedule"
INVALID = 101
DAYS = 7
SLOTS = 48


def _data(state) -> dict:
    return state[KEY]


def runtime(state) -> dict:
    rt = state.get(RT_KEY)
    if rt is None:
        rt = {"schedules": {}, "batch": [], "calls": []}
        state[RT_KEY] = rt
    return rt


def _int(value):
    return value if isinstance(value, int) and not isinstance(value, bool) else None


def _wire_schedule(value):
    """The save form as 7 lists of 48 ints, or None."""
    if not isinstance(value, list) or len(value) != DAYS:
        return None
    days = []
    for day in value:
        if not isinstance(day, list) or len(day) != SLOTS:
            return None
        slots = []
        for slot in day:
            if not isinstance(slot, dict) or set(slot) != {"schedule"} or slot["schedule"] not in ("0", "1"):
                return None
            slots.append(int(slot["schedule"]))
        days.append(slots)
    return days


# (get method, id parameter, item parameter, key prefix); the camera's digital inputs are filed
# under the index (DIIdx - 1).
GETS = {
    "GetCameraSchedule": ("cameraId", None, "cam"),
    "GetCameraNotifyScheduleByIdx": ("cameraId", "itemIdx", "camidx"),
    "GetCameraDISchedule": ("cameraId", "DIIdx", "camdi"),
    "GetIOModuleSchedule": ("iomoduleId", None, "iom"),
    "GetIOModuleDISchedule": ("iomoduleId", "DIIdx", "iomdi"),
    "GetAccessControlControllerSchedule": ("controllerId", None, "ctrl"),
    "GetAccessControlDoorSchedule": ("doorId", None, "door"),
    "GetTransDevSchedule": ("transDevId", None, "trans"),
    "GetIPSpeakerSchedule": ("ipSpeakerId", None, "speaker"),
    "GetActionRuleSchedule": ("actRuleId", None, "rule"),
    "GetSystemDependentSchedule": ("eventGroupTypes", None, "system"),
}


def _key(prefix, device, item=None):
    return "%s|%s|%s" % (prefix, device, "" if item is None else item)


def _record(ctx, method):
    rt = runtime(ctx.state)
    rt["calls"].append({"method": method, "params": {k: v for k, v in ctx.params.items()
                                                     if k not in ("api", "method", "version")}})
    return rt


def _get_handler(method):
    id_name, item_name, prefix = GETS[method]

    async def handler(ctx):
        rt = _record(ctx, method)
        if ctx.version != 1:
            return ctx.fail(INVALID)
        device = _int(ctx.param(id_name))
        item = _int(ctx.param(item_name)) if item_name else None
        if device is None or (item_name and item is None):
            return ctx.fail(INVALID)
        if prefix == "camdi":
            item -= 1
        if prefix == "system":
            device = ""
        stored = rt["schedules"].get(_key(prefix, device, item), {})
        entries = []
        for event_type, schedule in sorted(stored.items(), key=lambda kv: int(kv[0])):
            if prefix == "camidx" and int(event_type) != _int(ctx.param("eventType")):
                continue
            entries.append({"eventType": int(event_type), "schedule": copy.deepcopy(schedule)})
        return ctx.ok({"list": entries})
    return handler


for _method in GETS:
    vsim.api(API, _method)(_get_handler(_method))


def _set_key(ctx, method, event_type):
    """The store key of a save, or None when its ids are missing or of another type."""
    def need(name):
        return _int(ctx.param(name))

    if method == "SetCameraSchedule":
        camera = need("cameraId")
        if camera is None:
            return None
        if event_type in (6, 13):
            item = need("itemIdx")
            return None if item is None else _key("camidx", camera, item)
        if event_type == 7:
            item = need("itemIdx")
            return None if item is None else _key("camdi", camera, item)
        return _key("cam", camera)
    if method == "SetIOModuleSchedule":
        module = need("iomoduleId")
        if module is None:
            return None
        if event_type == 56:
            item = need("DIIdx")
            return None if item is None else _key("iomdi", module, item)
        return _key("iom", module)
    if method == "SetAccessControlSchedule":
        if ctx.param("controllerId") is not None:
            ctrl = need("controllerId")
            return None if ctrl is None else _key("ctrl", ctrl)
        door = need("doorId")
        return None if door is None else _key("door", door)
    single = {"SetTransDevSchedule": ("transDevId", "trans"), "SetIPSpeakerSchedule": ("ipSpeakerId", "speaker"),
              "SetActionRuleSchedule": ("actRuleId", "rule")}
    if method in single:
        name, prefix = single[method]
        device = need(name)
        return None if device is None else _key(prefix, device)
    return _key("system", "")


def _set_handler(method, version):
    async def handler(ctx):
        rt = _record(ctx, method)
        if ctx.version != version:
            return ctx.fail(INVALID)
        event_type = _int(ctx.param("eventType"))
        schedule = _wire_schedule(ctx.param("schedule"))
        if event_type is None or schedule is None:
            return ctx.fail(INVALID)
        key = _set_key(ctx, method, event_type)
        if key is None:
            return ctx.fail(INVALID)
        rt["schedules"].setdefault(key, {})[str(event_type)] = schedule
        return ctx.ok()
    return handler


for _method, _version in (("SetCameraSchedule", 2), ("SetIOModuleSchedule", 1), ("SetAccessControlSchedule", 1),
                          ("SetTransDevSchedule", 1), ("SetIPSpeakerSchedule", 1), ("SetActionRuleSchedule", 1),
                          ("SetSystemDependentSchedule", 1)):
    vsim.api(API, _method)(_set_handler(_method, _version))

BATCH_TEXTS = ("eventTypes", "actRuleIds", "cameraIds", "cameraGroupIds", "ioModuleIds", "ctrlerIds",
               "transDevIds", "ipSpeakerIds")


@vsim.api(API, "SetBatchSchedule")
async def set_batch(ctx):
    rt = _record(ctx, "SetBatchSchedule")
    if ctx.version != 1:
        return ctx.fail(INVALID)
    schedule = _wire_schedule(ctx.param("schedule"))
    if schedule is None or _int(ctx.param("filter")) is None or \
            any(not isinstance(ctx.param(name), str) for name in BATCH_TEXTS):
        return ctx.fail(INVALID)
    entry = {name: ctx.param(name) for name in BATCH_TEXTS}
    entry["filter"] = ctx.param("filter")
    entry["schedule"] = schedule
    rt["batch"].append(entry)
    return ctx.ok()


# Device lists ---------------------------------------------------------------------------------
def _capabilities(record):
    cam_id = record["id"]
    inputs = [p for p in record.get("io_list", []) if p.get("io_type") == 3]
    record.update({"DINum": len(inputs), "multiDI": False, "ADCap": int(cam_id % 3 == 0),
                   "TDCap": int(cam_id % 4 == 0), "PDCap": int(cam_id % 5 == 0),
                   "PDDepend": int(cam_id % 10 == 0)})
    if cam_id % 6 == 0:
        apps = [{"idx": 4, "vendor": "AXIS", "application": "VMD", "asEvent": True}]
        if cam_id % 12 == 0:
            apps.append({"idx": 2, "vendor": "AXIS", "application": "Crossline", "asEvent": True})
        record["application"] = True
        record["AppList"] = apps
    return record


def editor_cameras(state) -> list:
    cameras = [copy.deepcopy(c) for c in sources.all_cameras(state) if not c.get("deleted")]
    return [_capabilities(c) for c in cameras]


def camera_list_v7(ctx):
    _record(ctx, "Camera.List")
    start = wire.int_value(ctx.param("start", 0))
    limit = wire.int_value(ctx.param("limit", 0))
    if start is None or limit is None or start < 0 or limit < 0 or _int(ctx.param("ownerCrvId")) is None:
        return ctx.fail(INVALID)
    cameras = editor_cameras(ctx.state)
    page = cameras[start:start + limit] if limit else cameras[start:]
    return ctx.ok({"cameras": page, "total": len(cameras)})


def _iomodule_enum(ctx):
    if ctx.param("ownerCrvId") is None:
        return None
    _record(ctx, "IOModule.Enum")
    if _int(ctx.param("ownerCrvId")) is None:
        return ctx.fail(INVALID)
    modules = copy.deepcopy(sources._data(ctx.state)["iomodules"]["modules"])
    inputs = _data(ctx.state).get("iomodules") or {}
    for module in modules:
        module.update(copy.deepcopy(inputs.get(str(module["id"]), {})))
    return ctx.ok({"modules": modules, "total": len(modules)})


def _trans_enum(ctx):
    text = ctx.param("filterCrvIds")
    if text is None:
        return None
    _record(ctx, "Transactions.Device.Enum")
    # The rule editor sends the ids as an array, the schedule editor as its JSON text.
    try:
        ids = json.loads(text) if isinstance(text, str) else text
    except ValueError:
        ids = None
    if not isinstance(ids, list) or any(_int(i) is None for i in ids):
        return ctx.fail(INVALID)
    data = _data(ctx.state)
    devices = copy.deepcopy(sources._data(ctx.state)["pos"]["data"])
    if 0 not in ids:
        devices = [d for d in devices if d.get("crv_id") in ids]
    return ctx.ok({"data": devices, "total": len(devices) + data["trans_total_extra"]})


sources.FAMILY_OVERRIDES.setdefault(("BORV.Vantory.IOModule", "Enum"), []).append(_iomodule_enum)
sources.FAMILY_OVERRIDES.setdefault(("BORV.Vantory.Transactions.Device", "Enum"), []).append(_trans_enum)


# The host's access controllers ("AxisAcsCtrler" "Enum") are served by action_rule.py, whose
# fixture lists the same two controllers.


def _layout_entries(state, user):
    """The profile's "authLayoutList" of a user record: one type-4 entry per saved layout of the
    live view (group 0) and of the timeline (group 1), "access" as the user's profile grants it."""
    entries = []
    for group, key in ((0, "layouts"), (1, "tl_layouts")):
        layouts = [layout for layout in sources._data(state).get(key, []) if layout.get("id") != 0]
        granted = object_access.filter_records(user, object_access.LAYOUTS, layouts, owner=group)
        for layout in layouts:
            entries.append({"type": 4, "objId": layout["id"], "name": layout.get("name", ""),
                            "groupingId": group, "access": layout in granted})
    return entries


def _iomodule_entries(state, user):
    """The profile's "authIOList" of a user record: the I/O modules of the source store grouped by
    their server (the host first), a type-8 entry for every module of each server, then one type-7
    entry per module with its one name and status (data/seed_iomodules.json's), "access" as the
    user's profile grants it."""
    the_model = server_model.model(state)
    granted = object_access.granted(user, object_access.IO_MODULES)
    statuses = {m["id"]: m["status"] for m in (state.get("seed_iomodules") or {}).get("iomodules", [])
                if isinstance(m, dict) and _int(m.get("status")) is not None}
    by_server = {}
    for module in sources._data(state)["iomodules"]["modules"]:
        by_server.setdefault(_int(module.get("owner_crv_id")) or 0, []).append(module)
    entries = []
    for crv in sorted(by_server):
        entries.append({"type": 8, "objId": 0, "groupingId": crv, "status": 0})
        for module in by_server[crv]:
            entries.append({"type": 7, "objId": module["id"],
                            "objName": the_model.name_of("iomodule", module["id"], module.get("name", "")),
                            "groupingId": crv, "status": statuses.get(module["id"], module.get("status", 1)),
                            "access": object_access.visible(granted, crv, module["id"])})
    return entries


def _camera_entries(state, user):
    """The profile's "authCamList" of a user record: the cameras and camera groups the server
    holds, grouped by their server, each granted as the user's profile grants it."""
    from vsim.handlers import camera_list  # pylint: disable=import-outside-toplevel
    the_model = server_model.model(state)
    granted = object_access.granted(user, object_access.CAMERAS)
    by_server = {}
    for camera in camera_list.cameras(state):
        if camera.get("camStatus") == 2:  # deleted
            continue
        by_server.setdefault(_int(camera.get("ownerCrvId")) or 0, []).append(camera)
    groups = [g for g in state.get("sources", {}).get("camgroups", {}).get("data", []) if isinstance(g, dict)]
    for group in groups:
        by_server.setdefault(_int(group.get("crvId")) or 0, [])
    entries = []
    for crv in sorted(by_server):
        entries.append({"type": 2, "objId": 0, "groupingId": crv, "status": 0})
        for camera in by_server[crv]:
            shown = object_access.visible(granted, crv, camera["id"])
            entries.append({"type": 0, "objId": camera["id"],
                            "objName": the_model.name_of("camera", camera["id"], camera.get("name", "")),
                            "groupingId": crv, "status": camera.get("camStatus", 1),
                            "deviceType": camera.get("deviceType", 1), "liveview": shown, "playback": shown})
        for group in groups:
            if (_int(group.get("crvId")) or 0) == crv:
                entries.append({"type": 1, "objId": group.get("id"), "objName": group.get("name", ""),
                                "groupingId": crv, "status": 0})
    return entries


@vsim.api("BORV.Vantory.UserPrivilege", "LoadProfile")
async def load_profile(ctx):
    _record(ctx, "LoadProfile")
    profile = copy.deepcopy(_data(ctx.state)["profile"])
    account = ctx.param("user")
    user = ctx.state.user(account) if isinstance(account, str) else ctx.user
    profile["authCamList"] = _camera_entries(ctx.state, user)
    if "authIOList" not in profile:
        profile["authIOList"] = _iomodule_entries(ctx.state, user)
    if "authLayoutList" not in profile:
        profile["authLayoutList"] = _layout_entries(ctx.state, user)
    return ctx.ok(profile)


async def _ctl_get(request):
    rt = runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": copy.deepcopy(rt)})


async def _ctl_post(request):
    body = await request.json()
    schedule = body.get("schedule")
    if not isinstance(body.get("key"), str) or _int(body.get("eventType")) is None or \
            not isinstance(schedule, list) or len(schedule) != DAYS:
        return web.json_response({"success": False}, status=400)
    rt = runtime(request.app["vsim"].state)
    rt["schedules"].setdefault(body["key"], {})[str(body["eventType"])] = schedule
    return web.json_response({"success": True})


def routes(app):
    vsim.add_control_route(app, "GET", "notification_schedule", _ctl_get)
    vsim.add_control_route(app, "POST", "notification_schedule", _ctl_post)
