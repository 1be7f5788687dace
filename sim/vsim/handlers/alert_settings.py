"""Server side of the per-device alert settings of the live view: "BORV.Vantory.Alert.Setting"
"GetCamSetting" and "SaveCamSetting" v1.

Fixture: data/alert_settings.json. "devices" holds the devices whose events can raise alerts,
each with its members as the reply repeats them on every event entry ("devType", "camIdOnHost",
"crvId", "camName", "vendor", "camStatus", "deleted", "enabled", optional "id" for an analytics
task, "camRecStorageStatus", "status_flags") and its "events" (each "eventId", optional
"checked", "index", "diName", "detType", "alertTriggerType", "event_name", "isDisabled"):
cameras with motion, audio, tampering, named digital inputs, PIR, user-defined, live-view
analytics and named application events and a disabled event, a camera whose storage is gone, a
disconnected and a deleted camera, an AXIS camera of the recording server 3, an I/O module's
inputs, a point-of-sale device and an analytics task's trigger rows. "emaps" names the devices
([devType, id]) placed on each e-map.

GetCamSetting answers one entry per event of the devices the request's "camList" names, in the
order named: {"itemType": 0, "id"} a camera by its id on the host, 1 the devices of an e-map, 5
a point-of-sale device, 7 an analytics task; an element without "id" and other item types name
nothing. SaveCamSetting takes "camList" (devices of every type but 1024, with the 80-character
flag texts "checkEvents" / "uncheckEvents" and the digital-input index lists "diIdxAryChecked" /
"diIdxAryUnchecked"; a digital input, event 3 or 19, changes only when both its index and its
event position are given) and "ivaList" (analytics tasks with the ORed trigger bits
"checkedTriggerType" / "uncheckedTriggerType"); the next GetCamSetting shows what it kept.
Wrong parameter types answer error 101. The request log (GET /__sim/log) keeps what arrived.

Test control (test mode only):
    POST /__sim/alert_settings/fail {"code": 435}   every SaveCamSetting fails with that code
                                                    until {"code": 0}
    GET  /__sim/alert_settings      {"devices": the devices with their current check states}
"""

import copy
import json

from aiohttp import web

import vsim
from vsim import errors
from vsim.failures import ControlError, Failures

KEY = "alert_settings_rt"
API = "BORV.Vantory.Alert.Setting"
DEVICE_FIELDS = ("devType", "camIdOnHost", "crvId", "camName", "vendor", "camStatus", "deleted", "enabled",
                 "id", "camRecStorageStatus", "status_flags")
DIGITAL_INPUTS = (3, 19)


def _int(value):
    return value if isinstance(value, int) and not isinstance(value, bool) else None


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        rt = {"devices": copy.deepcopy(state["alert_settings"]["devices"]),
              "fail": Failures(methods=("SaveCamSetting",))}
        state[KEY] = rt
    return rt


def _dev_id(device):
    return device["id"] if device["devType"] == 1024 else device["camIdOnHost"]


def _find(rt, dev_type, dev_id):
    for device in rt["devices"]:
        if device["devType"] == dev_type and _dev_id(device) == dev_id:
            return device
    return None


def input_alerts(state, cam_id, idx) -> bool:
    """Whether the host camera's digital input at index idx raises an alert when it activates:
    its event 3 of that index is ticked."""
    device = _find(_runtime(state), 1, cam_id)
    return device is not None and device.get("crvId", 0) == 0 and any(
        isinstance(e, dict) and e.get("eventId") == 3 and e.get("index") == idx and e.get("checked") is True
        for e in device.get("events", []))


def _named(state, rt, element):
    """The devices one camList element names."""
    if not isinstance(element, dict):
        return None
    item_type = _int(element.get("itemType"))
    if item_type is None or ("id" in element and _int(element["id"]) is None):
        return None
    if "id" not in element:
        return []
    dev_id = element["id"]
    keys = {0: [(1, dev_id)], 5: [(256, dev_id)], 7: [(1024, dev_id)]}.get(item_type, [])
    if item_type == 1:
        keys = [tuple(k) for k in state["alert_settings"]["emaps"].get(str(dev_id), [])]
    return [d for d in (_find(rt, t, i) for t, i in keys) if d is not None]


@vsim.api(API, "GetCamSetting")
async def get_cam_setting(ctx):
    rt = _runtime(ctx.state)
    cam_list = ctx.param("camList")
    if not isinstance(cam_list, list):
        return ctx.fail(errors.INVALID_PARAMETER)
    seen = set()
    entries = []
    for element in cam_list:
        devices = _named(ctx.state, rt, element)
        if devices is None:
            return ctx.fail(errors.INVALID_PARAMETER)
        for device in devices:
            key = (device["devType"], _dev_id(device))
            if key in seen:
                continue
            seen.add(key)
            base = {k: device[k] for k in DEVICE_FIELDS if k in device}
            for event in device["events"]:
                entry = dict(base)
                entry.update(event)
                entry["checked"] = bool(event.get("checked", False))
                entries.append(entry)
    return ctx.ok(entries)


def _flags(text):
    return isinstance(text, str) and len(text) == 80 and set(text) <= {"0", "1"}


def _int_list(value):
    return isinstance(value, list) and all(_int(v) is not None for v in value)


def _apply_cam(device, record):
    on, off = record["checkEvents"], record["uncheckEvents"]
    for event in device["events"]:
        event_id = event["eventId"]
        if not 0 <= event_id < 80:
            continue
        if event_id in DIGITAL_INPUTS:
            index = event.get("index", 0)
            if on[event_id] == "1" and index in record["diIdxAryChecked"]:
                event["checked"] = True
            elif off[event_id] == "1" and index in record["diIdxAryUnchecked"]:
                event["checked"] = False
        elif on[event_id] == "1":
            event["checked"] = True
        elif off[event_id] == "1":
            event["checked"] = False


def _apply_iva(device, record):
    for event in device["events"]:
        bits = event.get("alertTriggerType", 0)
        if bits & record["checkedTriggerType"]:
            event["checked"] = True
        elif bits & record["uncheckedTriggerType"]:
            event["checked"] = False


@vsim.api(API, "SaveCamSetting")
async def save_cam_setting(ctx):
    rt = _runtime(ctx.state)
    cam_list = ctx.param("camList")
    iva_list = ctx.param("ivaList")
    if not isinstance(cam_list, list) or not isinstance(iva_list, list):
        return ctx.fail(errors.INVALID_PARAMETER)
    for record in cam_list:
        if not isinstance(record, dict) or any(_int(record.get(k)) is None for k in ("id", "crvId", "devType")) \
                or not _flags(record.get("checkEvents")) or not _flags(record.get("uncheckEvents")) \
                or not _int_list(record.get("diIdxAryChecked")) or not _int_list(record.get("diIdxAryUnchecked")):
            return ctx.fail(errors.INVALID_PARAMETER)
    for record in iva_list:
        if not isinstance(record, dict) or any(_int(record.get(k)) is None for k in
                                               ("id", "crvId", "devType", "checkedTriggerType",
                                                "uncheckedTriggerType")):
            return ctx.fail(errors.INVALID_PARAMETER)
    failed = rt["fail"].reply("SaveCamSetting")
    if failed:
        return failed
    for record in cam_list:
        device = _find(rt, record["devType"], record["id"])
        if device is not None and device["devType"] != 1024:
            _apply_cam(device, record)
    for record in iva_list:
        device = _find(rt, 1024, record["id"])
        if device is not None:
            _apply_iva(device, record)
    return ctx.ok()


# Test control --------------------------------------------------------------------------------
async def _ctl_fail(request):
    try:
        body = json.loads(await request.read() or b"{}")
    except ValueError:
        body = None
    try:
        if not isinstance(body, dict) or body.get("code") is None:
            raise ControlError("no code")
        _runtime(request.app["vsim"].state)["fail"].arm_code(body, "SaveCamSetting", key="code", count=None, off=(0,))
    except ControlError:
        return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True})


async def _ctl_get(request):
    rt = _runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"devices": rt["devices"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "alert_settings/fail", _ctl_fail)
    vsim.add_control_route(app, "GET", "alert_settings", _ctl_get)
