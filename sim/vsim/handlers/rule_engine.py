"""The host's rule engine: an event fired through the test control, or a call on an incoming
webhook, runs every enabled action rule it matches, as the host does.

While the host is in home mode and its home-mode profile applies its rules ("actrule_on"), only
the rules of its "actrules" run ("-1" every rule; handlers/homemode.py). A rule matches an event
when it is a triggered rule ("ruleType" 0), it is due now by its
"actSchedule" (336 half hours from Sunday 00:00, UTC) and one of its events has the event's
"evtSrc" and "evtId", the same server ("evtCrvId", 0 when missing) and, when the event names a
device, that device ("evtDevId", or one of the ids of the text "evtDevIds"); an event that names
an "evtItem" (an input port, a door event's item) matches only that item, an external device's
event n (source 1, fired as "evtId" n) the rule event that holds n in "evtItem" (the editor saves
it with "evtId" -1), and a webhook event (source 13) by its "evtWebhookToken" alone. Each enabled action of a matching rule then runs:

- an output action (10 on, 14 off) of a camera (source 0) switches its n-th output ("actItem"
  "id" n, outputs in index order) and of an I/O module (source 7) its output at index n - 1, in
  the outputs of handlers/digital_output.py, which pushes the switch (event task 33);
- "Send notification" (source 4, 22) goes out on the host's notification services that are on
  (the flags "GetNotiServiceStatus" answers, handlers/action_rule.py: e-mail, SMS, push e-mail,
  mobile) and is recorded as sent with those channels and its snapshot camera; with every service
  off it is sent nowhere, as the rule editor warns on saving such a rule (it is not a desktop
  notification: the notification centre lists the server's task-queue messages);
- "Start action rule recording" and its stop (3, 13) of a camera set its recording state;
- "Enable camera" and "Disable camera" (0, 1 and 2) enable or disable the camera of the camera
  list, as its commands do (handlers/camera_commands.py, pushed as "camUpdate");
- "Enter Home Mode" and "Leave Home Mode" (4, 15 and 16) switch the host's home mode
  (handlers/homemode.py), which runs no further rules; the host's own switch ("Switch") fires
  its event (4, 20 entering, 21 leaving);
- the host records in its task queue what a run changes of which it tells desktop clients: a
  camera enabled or disabled and home mode entered or left each queue the notification
  centre's message of that type ("msg_cam_enabled", "msg_cam_disabled" in group 2, the camera's
  name; "msg_home_mode_enter", "msg_home_mode_leave" in group 21, the rule's name), pushed as
  {"taskqueueUpdate": {"msgqueue": [message]}} (handlers/task_queue.py), unless the message-type
  settings keep that type from desktop clients;
- any other action is recorded as run.

Every rule that ran adds one entry to the history of handlers/action_rule.py, newest first, as
the host writes it ({"id", "time", "level" 1, "ruleName", "ruleType", "actResult" 0}); what an
action changes is pushed as the host pushes it (a switched output: event task 33).

EVENTS holds every event the rule editor offers, by source: a camera's (motion, digital input on
and off, tampering, audio, PIR, analytics, connection, enabled, disabled, intercom), the external
device's ten, a door's and an access controller's, the host's home mode, an I/O module's, a
transaction device's, a speaker's, an analytics task's and task group's (33), and the incoming
webhook (13, by token). Events without a device (external device, home mode) leave "evtDevId" out.
An input that changes through the test controls of handlers/io_port.py (a camera's) and
handlers/iomodule.py (an I/O module's) fires its event as the device reports it: "activated"
(6) or "deactivated" (18) of input index i, item i + 1, on the device's own server by its id
there. Every rule that runs gets a history entry and a record of the host's system log, "Action rule
[<name>] was triggered.", pushed as {"logUpdate": {"log": [[record]]}} (log_centre.py).

Test control (test mode only):
    POST /__sim/ruleengine/fire {"evtSrc": 0, "evtId": 5, "evtCrvId": 0, "evtDevId": 1,
                                 "evtItem": n}   fires one event ({"evtSrc": 13, "token": t}: a
                    call on the incoming webhook of token t) and answers
                    {"rules": [ids of the rules that ran]}; a member of another type, or an
                    event that EVENTS does not list for its source, is 400
    GET  /__sim/ruleengine  {"runs": [{"ruleId", "event", "actions": [...]}], "notifications":
                    [{"ruleId", "ruleName", "snapshotCam", "channels"}], "recording": {"<camId>":
                    bool}}
"""

import time

from aiohttp import web

import vsim
from vsim.handlers import action_rule
from vsim.handlers import digital_output
from vsim.handlers import log_centre

KEY = "rule_engine_runtime"
WEBHOOK_SOURCE = 13
OUTPUT_ON, OUTPUT_OFF = 10, 14
# The editor's "Start action rule recording" and its stop, "Enable camera" and "Disable camera".
START_RECORD, STOP_RECORD = 3, 13
ENABLE_CAMERA, DISABLE_CAMERA = 1, 2
SEND_NOTIFICATION = 22
# The host's notification services a notification goes out on, as "GetNotiServiceStatus" names them.
NOTIFICATION_SERVICES = ("enable_mail", "enable_sms", "enable_push_mail", "enable_mobile")
INPUT_ACTIVATED, INPUT_DEACTIVATED = 6, 18
# The host's home-mode events and the actions that switch it.
ENTERS_HOME_MODE, LEAVES_HOME_MODE = 20, 21
ENTER_HOME_MODE, LEAVE_HOME_MODE = 15, 16
CAMERA, EXTERNAL, VANTORY, IO_MODULE = 0, 1, 4, 7
# The events the rule editor lists per "evtSrc" (the webhook's by token).
EVENTS = {
    CAMERA: (5, 30, 6, 18, 7, 8, 16, 15, 17, 3, 4, 1, 2, 29),
    1: tuple(range(1, 11)),
    2: (9, 10, 11, 12),
    3: (13, 14),
    VANTORY: (20, 21),
    IO_MODULE: (6, 18, 3, 4),
    8: tuple(range(23, 29)),
    9: (1, 2, 3, 4),
    11: (22, 31, 32, 1, 2, 33),
}
_FIRE_TYPES = {"evtSrc": int, "evtId": int, "evtCrvId": int, "evtDevId": int, "evtItem": int, "token": str}


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        rt = {"runs": [], "notifications": [], "recording": {}}
        state[KEY] = rt
    return rt


def _int(value, default=None):
    return value if isinstance(value, int) and not isinstance(value, bool) else default


def _item_id(member) -> int:
    if isinstance(member, dict):
        return _int(member.get("id"), 0)
    return _int(member, 0)


def _due(rule, now) -> bool:
    schedule = rule.get("actSchedule")
    if not isinstance(schedule, str) or len(schedule) != action_rule.SLOTS:
        return True
    moment = time.gmtime(now)
    slot = ((moment.tm_wday + 1) % 7) * 48 + moment.tm_hour * 2 + moment.tm_min // 30
    return schedule[slot] != "0"


def _device_ids(event) -> set:
    ids = set()
    dev = _int(event.get("evtDevId"))
    text = event.get("evtDevIds")
    # A camera event of several cameras lists them in "evtDevIds", its "evtDevId" 0.
    if dev is not None and (dev != 0 or not isinstance(text, str)):
        ids.add(dev)
    if isinstance(text, str):
        for part in text.split(","):
            if part.strip().lstrip("-").isdigit():
                ids.add(int(part))
    return ids


def _matches(event, fired) -> bool:
    if not isinstance(event, dict):
        return False
    if _int(event.get("evtSrc")) != fired["evtSrc"]:
        return False
    if fired["evtSrc"] == WEBHOOK_SOURCE:
        return event.get("evtWebhookToken") == fired.get("token")
    if fired["evtSrc"] == EXTERNAL:
        # Saved as the editor saves it: "evtId" -1, the external event's number in "evtItem".
        return _int(event.get("evtItem")) == fired.get("evtId") and _int(event.get("evtCrvId"), 0) == \
            fired.get("evtCrvId", 0)
    if _int(event.get("evtId")) != fired.get("evtId") or _int(event.get("evtCrvId"), 0) != fired.get("evtCrvId", 0):
        return False
    if "evtDevId" in fired and fired["evtDevId"] not in _device_ids(event):
        return False
    item = _item_id(event.get("evtItem"))
    return "evtItem" not in fired or item in (0, -1) or item == fired["evtItem"]


async def _switch_output(state, action, on) -> str:
    ports = digital_output._runtime(state)["ports"]  # pylint: disable=protected-access
    device = _int(action.get("actDevId"), 0)
    item = _item_id(action.get("actItem", action.get("actItemId")))
    if _int(action.get("actSrc")) == CAMERA:
        outputs = ports["camera"].setdefault(str(device), {})
        ordered = sorted(outputs, key=int)
        idx = ordered[item - 1] if 0 < item <= len(ordered) else str(item)
    else:
        outputs = ports["iomodule"].setdefault(str(device), {})
        idx = str(item - 1) if str(item - 1) in outputs or str(item) not in outputs else str(item)
    port = outputs.setdefault(idx, {"current_state": 0, "normal_state": 0, "trigger_state": False})
    port["trigger_state"] = on
    port["current_state"] = 1 if on else port.get("normal_state", 0)
    await digital_output._push_state(state, device, int(idx), on)  # pylint: disable=protected-access
    return f"output {device}/{idx} {'on' if on else 'off'}"


async def _run_action(state, rt, rule, action) -> str:
    src, act = _int(action.get("actSrc")), _int(action.get("actId"))
    if act in (OUTPUT_ON, OUTPUT_OFF) and src in (CAMERA, IO_MODULE):
        return await _switch_output(state, action, act == OUTPUT_ON)
    if src == VANTORY and act == SEND_NOTIFICATION:
        flags = action_rule.runtime(state)["enum"].get("noti_status", {})
        channels = [k for k in NOTIFICATION_SERVICES if flags.get(k) is True]
        if not channels:
            return "notification not sent: no notification service is on"
        rt["notifications"].append({"ruleId": rule.get("id"), "ruleName": rule.get("name"),
                                    "snapshotCam": _int(action.get("actDevId"), 0), "channels": channels})
        return "notification"
    if src == VANTORY and act in (ENTER_HOME_MODE, LEAVE_HOME_MODE):
        from vsim.handlers import homemode  # pylint: disable=import-outside-toplevel
        on = act == ENTER_HOME_MODE
        switched = await homemode.switch_by_rule(state, on, rule.get("name", ""))
        return "home mode " + ("entered" if on else "left") + ("" if switched else " already")
    if src == CAMERA and act in (ENABLE_CAMERA, DISABLE_CAMERA):
        from vsim.handlers import camera_commands  # pylint: disable=import-outside-toplevel
        name = await camera_commands.set_enabled_by_rule(state, _int(action.get("actCrvId"), 0),
                                                         _int(action.get("actDevId"), 0), act == ENABLE_CAMERA)
        return ("camera " + ("enabled" if act == ENABLE_CAMERA else "disabled")) if name is not None \
            else "no such camera"
    if src == CAMERA and act in (START_RECORD, STOP_RECORD):
        rt["recording"][str(_int(action.get("actDevId"), 0))] = act == START_RECORD
        return "recording " + ("started" if act == START_RECORD else "stopped")
    return f"action {src}/{act}"


def _active_in_home_mode(state):
    """The ids (text) of the rules the host's home-mode profile leaves active while home mode is
    on and the profile applies its rules; None when every rule is."""
    from vsim.handlers import homemode  # pylint: disable=import-outside-toplevel
    found = homemode.record(state, 0) or {}
    text = found.get("actrules")
    if found.get("on") is not True or found.get("actrule_on") is not True or text == "-1":
        return None
    return set(text.split(",")) if isinstance(text, str) else set()


async def fire(state, fired, now=None) -> list:
    """Runs every enabled rule the event matches; answers the ids of the rules that ran."""
    now = int(time.time()) if now is None else now
    rules_rt = action_rule.runtime(state)
    rt = _runtime(state)
    active = _active_in_home_mode(state)
    ran = []
    for rule in rules_rt["rules"]:
        if rule.get("ruleType") != 0 or not _due(rule, now):
            continue
        if active is not None and str(rule.get("id")) not in active:
            continue
        if not any(_matches(event, fired) for event in rule.get("events", [])):
            continue
        actions = [a for a in rule.get("actions", []) if isinstance(a, dict) and a.get("enabled", True)]
        if not actions:
            continue
        done = [await _run_action(state, rt, rule, action) for action in actions]
        history = rules_rt["history"]
        history.insert(0, {"id": max((e.get("id", 0) for e in history), default=0) + 1, "time": now, "level": 1,
                           "ruleName": rule.get("name", ""), "ruleType": rule.get("ruleType", 0), "actResult": 0})
        rt["runs"].append({"ruleId": rule.get("id"), "event": dict(fired), "actions": done})
        # The run is logged, and the log's push tells the clients (the history follows it).
        log_centre.add_server_record(state, 0, "Action rule [%s] was triggered." % rule.get("name", ""))
        ran.append(rule.get("id"))
    return ran


async def input_changed(state, src, crv_id, device, idx, active) -> list:
    """Fires the event of a digital input that changed: "activated" (6) or "deactivated" (18)
    of the camera's or I/O module's input at index idx, which a rule names as item idx + 1."""
    return await fire(state, {"evtSrc": src, "evtId": INPUT_ACTIVATED if active else INPUT_DEACTIVATED,
                              "evtCrvId": crv_id, "evtDevId": device, "evtItem": idx + 1})


def webhook_tokens(state) -> set:
    """The tokens of the rules' incoming-webhook events."""
    return {event.get("evtWebhookToken") for rule in action_rule.runtime(state)["rules"]
            for event in rule.get("events", []) if isinstance(event, dict)
            and _int(event.get("evtSrc")) == WEBHOOK_SOURCE and isinstance(event.get("evtWebhookToken"), str)}


def _listed(body) -> bool:
    if body.get("evtSrc") == WEBHOOK_SOURCE:
        return "token" in body
    return body.get("evtId") in EVENTS.get(body.get("evtSrc"), ())


async def _ctl_fire(request):
    try:
        body = await request.json()
    except ValueError:
        body = None
    if not isinstance(body, dict) or not all(k in _FIRE_TYPES and (_int(v) is not None if _FIRE_TYPES[k] is int
                                                                    else isinstance(v, str))
                                             for k, v in body.items()) \
            or not _listed(body):
        return web.json_response({"success": False, "error": {"code": 101}}, status=400)
    ran = await fire(request.app["vsim"].state, body)
    return web.json_response({"success": True, "data": {"rules": ran}})


async def _ctl_state(request):
    return web.json_response({"success": True, "data": _runtime(request.app["vsim"].state)})


def routes(app):
    vsim.add_control_route(app, "POST", "ruleengine/fire", _ctl_fire)
    vsim.add_control_route(app, "GET", "ruleengine", _ctl_state)
