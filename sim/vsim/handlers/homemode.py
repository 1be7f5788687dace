"""Home mode of the host and of the recording servers (through the host's redirect): the
information per server ("GetInfo"), the manual switch ("Switch") and the unbinding of the mobile
devices bound to the geofence ("BORV.Vantory.HomeMode.Mobile" "Unbind").

Fixture: "homemode" of data/sources.json, one record per server id (0 the host, 3 a recording
server; 5 has none and answers 117): the switch ("on", "reason" of the last switch: 1 manual,
2 geofence, 3 action rule, 4 and 5 schedule), the stream profile ("stream_profile": the profile
index, 0 high quality, 1 balanced, 2 low bandwidth, for live view, mobile, continuous, motion,
customize 1 and customize 2 recording, joined by ","), the profile's recording schedule
("rec_schedule" and the customize masks, see "SaveSysSetting"), the applied cameras, the
schedule flags and "mode_schedule_next_time" (microseconds since the epoch, -1 for none), the
bound devices "geo_mobiles" ("mobile_id", "name", "os_type" 1 iOS 2 Android, "glancer_version",
"user_name", "bind_wifi") and the geofence ("geo_lat", "geo_lng", "geo_radius" in metres,
"geo_delay_time" in seconds, "wifi_ssid"), the weekly schedule "mode_schedule" (7 days from
Sunday, 48 half hours each, "1" in home mode, "0" out of it) and the one-time switch
("onetime_enable_on"/"onetime_enable_time", "onetime_disable_on"/"onetime_disable_time", UTC
seconds, 0 for none set).

"Switch" takes "on" (bool) and records the manual reason; on the host, a switch into or out of
home mode runs the action rules of the event ("Vantory enters Home Mode" 20, "leaves" 21,
handlers/rule_engine.py), and a rule's "Enter Home Mode" and "Leave Home Mode" actions switch
it with reason 3, pushing the task as a switch does. "SaveSchedule" takes
"mode_schedule_on" (bool) and "mode_schedule" (336 digits 0 or 1); "SaveOneTimeSwitch" the two
flags (bool) and the two times (whole seconds, 0 to 4294967295); "SaveGeofence" "geo_lat" (-90
to 90), "geo_lng" (-180 to 180), "geo_radius" (metres, 1 to 100000) and "geo_delay_time" (seconds,
0 to 86400); "SaveProfileGeneral" the four bools "rec_schedule_on", "notify_on", "streaming_on" and
"actrule_on" (at least one true) and the texts "cameras" and "io_modules" ("-1" for every device,
else decimal ids joined by ",", or empty); "SaveNotifyFilter" one member per event of
"notify_event_list" ({"eventGroupType", "eventType", "filter"}: bit 0 e-mail, 1 SMS, 2 mobile),
named by the event type in decimal, with its new mask (0 to 7); an unknown type fails with 120,
as does anything else. "SaveSysSetting" with "save_stream_profile" true takes "stream_profile"
(six indexes 0 to 2 joined by ","), with "save_action_rule" true "actrules" ("-1" every action
rule, else rule ids joined by ",", or empty), with "save_rec_schedule" true the recording
schedule of the profile: "rec_schedule" (336 digits 0 to 4: none, continuous, motion,
customize 1, customize 2), the masks "custom1_det", "custom1_di", "custom2_det", "custom2_di"
and "rec_sch_custom_det_app_list" (two objects, the "AXIS" cameras' applications then every
other vendor's, each with "custom1_app_det" and "custom2_app_det"); anything else fails with 120.
Each save recomputes "mode_schedule_next_time": the nearest of the schedule's next change (read
on UTC half hours, while the schedule is on) and the one-time times still ahead that are set. "Unbind" takes "id_list": the text
"-1" unbinds every device, else the decimal ids joined by ","; an id that is not bound fails
with 117, anything else than such a text with 120. A change on the host queues a home-mode task
(type 24) on the push channel, as the host does, after which clients load the information again;
the host entering or leaving home mode (by "Switch" or by a rule) also queues the notification
centre's message "msg_home_mode_enter" or "msg_home_mode_leave" (group 21, "param1" the account or
the rule that switched it; handlers/task_queue.py).

Test control (test mode only):
    GET /__sim/homemode                      the records per server id and the refusals
    POST /__sim/homemode {"refuse": {"<method>": code, ...}}
                    the named methods ("Switch", "Unbind", ...) fail with that error code on
                    every server until given null
"""

import copy
import json
import time

from aiohttp import web

import vsim
from vsim import model as server_model
from vsim.failures import ControlError, Failures
from vsim.handlers import push_channel
from vsim.handlers import sources
from vsim.handlers import webapi_path

API = "BORV.Vantory.HomeMode"
MOBILE_API = "BORV.Vantory.HomeMode.Mobile"
KEY = "homemode_runtime"


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        rt = {"refuse": Failures()}
        state[KEY] = rt
    return rt


def record(state, crv_id):
    """The home-mode information of a server, or None for a server without home mode."""
    return state["sources"]["homemode"].get(str(crv_id))


def _refused(state, method):
    return _runtime(state)["refuse"].reply(method)


def get_info(state, crv_id, _call):
    found = record(state, crv_id)
    if found is None:
        return {"success": False, "error": {"code": 117}}
    return {"success": True, "data": copy.deepcopy(found)}


BY_ACTION_RULE = 3
# The message group of home mode in the notification centre.
HOME_MODE_GROUP = 21


def switch(state, crv_id, call):
    refused = _refused(state, "Switch")
    if refused:
        return refused
    found = record(state, crv_id)
    if found is None or not isinstance(call.get("on"), bool):
        return {"success": False, "error": {"code": 120}}
    found["on"] = call["on"]
    found["reason"] = 1
    return {"success": True}


_SLOTS = 7 * 48


def _next_time(found, now):
    """Microseconds since the epoch of the next scheduled switch after now (seconds), or -1."""
    ahead = []
    text = found.get("mode_schedule")
    if found.get("mode_schedule_on") and isinstance(text, str) and len(text) == _SLOTS:
        # 1970-01-01 was a Thursday: slot 0 of the week is Sunday 00:00.
        start = int(now // 1800) * 1800
        slot = (int(now // 1800) + 4 * 48) % _SLOTS
        for step in range(1, _SLOTS + 1):
            if text[(slot + step) % _SLOTS] != text[slot]:
                ahead.append(start + step * 1800)
                break
    for flag, key in (("onetime_enable_on", "onetime_enable_time"), ("onetime_disable_on", "onetime_disable_time")):
        when = found.get(key)
        if found.get(flag) and isinstance(when, int) and when > now:
            ahead.append(when)
    return min(ahead) * 1000000 if ahead else -1


def _is_time(value):
    return isinstance(value, int) and not isinstance(value, bool) and 0 <= value <= 4294967295


def save_schedule(state, crv_id, call):
    refused = _refused(state, "SaveSchedule")
    if refused:
        return refused
    found = record(state, crv_id)
    on, text = call.get("mode_schedule_on"), call.get("mode_schedule")
    if (found is None or not isinstance(on, bool) or not isinstance(text, str) or len(text) != _SLOTS
            or set(text) - {"0", "1"}):
        return {"success": False, "error": {"code": 120}}
    found["mode_schedule_on"] = on
    found["mode_schedule"] = text
    found["mode_schedule_next_time"] = _next_time(found, time.time())
    return {"success": True}


def save_one_time(state, crv_id, call):
    refused = _refused(state, "SaveOneTimeSwitch")
    if refused:
        return refused
    found = record(state, crv_id)
    keys = ("onetime_enable_on", "onetime_enable_time", "onetime_disable_on", "onetime_disable_time")
    values = [call.get(k) for k in keys]
    if (found is None or not isinstance(values[0], bool) or not isinstance(values[2], bool)
            or not _is_time(values[1]) or not _is_time(values[3])):
        return {"success": False, "error": {"code": 120}}
    found.update(zip(keys, values))
    found["mode_schedule_next_time"] = _next_time(found, time.time())
    return {"success": True}


def _number(value, low, high, whole=False):
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        return False
    if whole and not isinstance(value, int):
        return False
    return low <= value <= high


def save_geofence(state, crv_id, call):
    refused = _refused(state, "SaveGeofence")
    if refused:
        return refused
    found = record(state, crv_id)
    lat, lng = call.get("geo_lat"), call.get("geo_lng")
    radius, delay = call.get("geo_radius"), call.get("geo_delay_time")
    if (found is None or not _number(lat, -90, 90) or not _number(lng, -180, 180)
            or not _number(radius, 1, 100000, True) or not _number(delay, 0, 86400, True)):
        return {"success": False, "error": {"code": 120}}
    found.update({"geo_lat": float(lat), "geo_lng": float(lng), "geo_radius": radius, "geo_delay_time": delay})
    return {"success": True}


def _id_list(text):
    """Whether a device list text is "-1" (every device) or decimal ids joined by "," (or empty)."""
    if not isinstance(text, str):
        return False
    if text in ("", "-1"):
        return True
    return all(part.isdigit() for part in text.split(","))


PROFILE_SWITCHES = ("rec_schedule_on", "notify_on", "streaming_on", "actrule_on")


def save_profile_general(state, crv_id, call):
    refused = _refused(state, "SaveProfileGeneral")
    if refused:
        return refused
    found = record(state, crv_id)
    switches = [call.get(k) for k in PROFILE_SWITCHES]
    cameras, io_modules = call.get("cameras"), call.get("io_modules")
    if (found is None or not all(isinstance(v, bool) for v in switches) or not any(switches)
            or not _id_list(cameras) or not _id_list(io_modules)):
        return {"success": False, "error": {"code": 120}}
    found.update(zip(PROFILE_SWITCHES, switches))
    found.update({"cameras": cameras, "io_modules": io_modules})
    return {"success": True}


def _stream_profile(text):
    """Whether a stream profile text is six indexes 0 to 2 joined by ","."""
    if not isinstance(text, str):
        return False
    parts = text.split(",")
    return len(parts) == 6 and all(p in ("0", "1", "2") for p in parts)


REC_MASKS = ("custom1_det", "custom1_di", "custom2_det", "custom2_di")
APP_MASKS = ("custom1_app_det", "custom2_app_det")


def _mask(value):
    """Whether a value is a bit mask: a whole number of 0 to 2^32 - 1 (not a bool)."""
    return isinstance(value, int) and not isinstance(value, bool) and 0 <= value < 1 << 32


def _rec_schedule(call):
    """Whether a recording-schedule save is whole: "rec_schedule" 336 digits of 0 to 4, the four
    masks, and "rec_sch_custom_det_app_list" two objects (the "AXIS" cameras' applications, then
    every other vendor's) each with both application masks."""
    text = call.get("rec_schedule")
    if not isinstance(text, str) or len(text) != 336 or any(c not in "01234" for c in text):
        return False
    if not all(_mask(call.get(key)) for key in REC_MASKS):
        return False
    apps = call.get("rec_sch_custom_det_app_list")
    return (isinstance(apps, list) and len(apps) == 2 and
            all(isinstance(a, dict) and all(_mask(a.get(key)) for key in APP_MASKS) for a in apps))


def save_sys_setting(state, crv_id, call):
    refused = _refused(state, "SaveSysSetting")
    if refused:
        return refused
    found = record(state, crv_id)
    if found is None:
        return {"success": False, "error": {"code": 120}}
    flags = [call.get(key) for key in ("save_stream_profile", "save_action_rule", "save_rec_schedule")]
    if any(flag not in (None, True) for flag in flags) or all(flag is None for flag in flags):
        return {"success": False, "error": {"code": 120}}
    stream, rules, schedule = flags
    if stream and not _stream_profile(call.get("stream_profile")):
        return {"success": False, "error": {"code": 120}}
    if rules and not _id_list(call.get("actrules")):
        return {"success": False, "error": {"code": 120}}
    if schedule and not _rec_schedule(call):
        return {"success": False, "error": {"code": 120}}
    if stream:
        found["stream_profile"] = call["stream_profile"]
    if rules:
        found["actrules"] = call["actrules"]
    if schedule:
        for key in ("rec_schedule",) + REC_MASKS:
            found[key] = call[key]
        found["rec_sch_custom_det_app_list"] = [{key: a[key] for key in APP_MASKS}
                                                for a in call["rec_sch_custom_det_app_list"]]
    return {"success": True}


def save_notify_filter(state, crv_id, call):
    refused = _refused(state, "SaveNotifyFilter")
    if refused:
        return refused
    found = record(state, crv_id)
    if found is None:
        return {"success": False, "error": {"code": 120}}
    events = found.setdefault("notify_event_list", [])
    known = {e.get("eventType") for e in events}
    masks = {}
    for key, value in call.items():
        if key in ("api", "method", "version", "crvId", "webAPI"):
            continue
        if not (key.isdigit() and key.isascii()) or int(key) not in known:
            return {"success": False, "error": {"code": 120}}
        if isinstance(value, bool) or not isinstance(value, int) or not 0 <= value <= 7:
            return {"success": False, "error": {"code": 120}}
        masks[int(key)] = value
    for event in events:
        if event.get("eventType") in masks:
            event["filter"] = masks[event["eventType"]]
    return {"success": True}


def _unbind_ids(text):
    """The ids of an "id_list" text: None for every device ("-1"), else a list; False when the
    text is not such a list."""
    if not isinstance(text, str):
        return False
    if text == "-1":
        return None
    parts = text.split(",")
    if not all(p.isdigit() and p.isascii() for p in parts):
        return False
    return [int(p) for p in parts]


def unbind(state, crv_id, call):
    refused = _refused(state, "Unbind")
    if refused:
        return refused
    found = record(state, crv_id)
    ids = _unbind_ids(call.get("id_list"))
    if found is None or ids is False:
        return {"success": False, "error": {"code": 120}}
    mobiles = found.setdefault("geo_mobiles", [])
    if ids is None:
        mobiles.clear()
        return {"success": True}
    bound = {m.get("mobile_id") for m in mobiles}
    if any(i not in bound for i in ids):
        return {"success": False, "error": {"code": 117}}
    mobiles[:] = [m for m in mobiles if m.get("mobile_id") not in ids]
    return {"success": True}


_CALLS = {(API, "GetInfo"): get_info, (API, "Switch"): switch, (API, "SaveSchedule"): save_schedule,
          (API, "SaveOneTimeSwitch"): save_one_time, (API, "SaveGeofence"): save_geofence,
          (API, "SaveProfileGeneral"): save_profile_general, (API, "SaveNotifyFilter"): save_notify_filter,
          (API, "SaveSysSetting"): save_sys_setting,
          (MOBILE_API, "Unbind"): unbind}
# Calls after which the host queues a home-mode task.
_CHANGES = {(API, "Switch"), (API, "SaveSchedule"), (API, "SaveOneTimeSwitch"), (API, "SaveGeofence"),
            (API, "SaveProfileGeneral"), (API, "SaveNotifyFilter"), (API, "SaveSysSetting"),
            (MOBILE_API, "Unbind")}


async def _host(ctx, api, method):
    was = (record(ctx.state, 0) or {}).get("on")
    reply = _CALLS[(api, method)](ctx.state, 0, ctx.params)
    if reply["success"] and (api, method) in _CHANGES:
        await push_channel.broadcast(task_message(ctx.state))
    if reply["success"] and (api, method) == (API, "Switch") and ctx.params["on"] != was:
        user = ctx.user.get("name") if isinstance(ctx.user, dict) else None
        await _queue_switch_message(ctx.state, ctx.params["on"], user if isinstance(user, str) else "")
        # Entering or leaving home mode is an event of the host: its rules run.
        from vsim.handlers import rule_engine  # pylint: disable=import-outside-toplevel
        await rule_engine.fire(ctx.state, {"evtSrc": rule_engine.VANTORY,
                                           "evtId": rule_engine.ENTERS_HOME_MODE if ctx.params["on"]
                                           else rule_engine.LEAVES_HOME_MODE})
    return reply


async def switch_by_rule(state, on, rule_name="") -> bool:
    """An action rule's switch of the host's home mode; False when it is in that mode already.
    It runs no further rules."""
    found = record(state, 0)
    if found is None or found.get("on") == on:
        return False
    found["on"] = on
    found["reason"] = BY_ACTION_RULE
    await push_channel.broadcast(task_message(state))
    await _queue_switch_message(state, on, rule_name)
    return True


async def _queue_switch_message(state, on, by):
    """The notification centre's message of the host entering or leaving home mode, by whom (an
    account's or an action rule's name)."""
    from vsim.handlers import task_queue  # pylint: disable=import-outside-toplevel
    await task_queue.queue_message(state, "msg_home_mode_enter" if on else "msg_home_mode_leave",
                                   HOME_MODE_GROUP, 0, (by,))


def task_message(state):
    """The push message of a new home-mode task (type 24) of the host."""
    return {"taskqueueUpdate": {"taskqueue": [{"id": server_model.model(state).next_task_id(), "type": 24}]}}


def _host_handler(api, method):
    async def serve(ctx):
        return await _host(ctx, api, method)
    return serve


# Each call on the host is its _CALLS entry for server 0.
for _api, _method in _CALLS:
    vsim.api(_api, _method)(_host_handler(_api, _method))


def redirected(state, crv_id, call):
    """A recording server's answer to a home-mode call the host forwards; None for others."""
    serve = _CALLS.get((call.get("api"), call.get("method")))
    return serve(state, crv_id, call) if serve else None


webapi_path.REC_SERVER_CALLS.append(redirected)


async def _ctl_refuse(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    rt = _runtime(request.app["vsim"].state)
    try:
        rt["refuse"].arm_codes(body.get("refuse") if isinstance(body, dict) else None, count=None)
    except ControlError:
        return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True, "data": {"refuse": _refusals(rt)}})


def _refusals(rt) -> dict:
    return {method: armed["code"] for method, armed in rt["refuse"].snapshot().items()}


async def _ctl_state(request):
    state = request.app["vsim"].state
    return web.json_response({"success": True, "data": {"records": copy.deepcopy(state["sources"]["homemode"]),
                                                        "refuse": _refusals(_runtime(state))}})


def routes(app):
    vsim.add_control_route(app, "GET", "homemode", _ctl_state)
    vsim.add_control_route(app, "POST", "homemode", _ctl_refuse)
