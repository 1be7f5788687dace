"""One size for every list the administration apps show: after its fixture's records each list
holds n made ones, complete enough for its editor.

    cameras      n made host cameras (made_cameras.py), the same in the source list (sources.py:
                 the Live View's tree and the stores), the camera list app (camera_list.py) and
                 the camera editor's "GetInfo" record, which a "CamSaveAll" saves
    users        n local accounts "user00001", ... (user_privilege.py's generated accounts; the
                 texts "Enum" keeps of them and of the made cameras are written by the control)
    iomodules    n I/O modules "IO 0001", ... of the I/O module app (iomodule.py's generated ones: on
                 the host and recording servers 3 and 5, statuses and vendors cycled, an input and
                 an output port each, with their states), ids from iomodule.MADE_FIRST_ID + 1
    rules        n action rules "Rule 00001", ... with 5 events and 5 actions each (action_rule.py),
                 ids from RULE_FIRST + 1
    logs         n entries of the log centre's list (log_centre.py), one a second back from the
                 fixture's day, ids from LOG_FIRST + 1
    tasks        n stored task queue messages (task_queue.py's, paged by taskqueue_pages.py),
                 one a minute back from now, ids from TASK_FIRST + 1
    cardholders  n cardholders of the host's door-access app (door_access.py's made ones, each
                 name, employee number and card its own), ids from CARDHOLDER_FIRST + 1
    transactions n completed transactions of the host's POS device 31 (transactions.py's
                 receipts), an hour apart and older than the fixture's, ids from TRANSACTION_FIRST + 1
    archiving    n archiving tasks (archiving.py's generated ones, every status, type and flag
                 cycled), ids from archiving.FIRST_GENERATED; what changes is pushed as the
                 host pushes it (archiving.push_changes)
    alerts       n camera alerts of the host's cameras 1 and 2 (alerts.py's records, every member
                 Enum sends), a minute apart and older than the fixture's, half of them with a
                 snapshot, ids from ALERT_FIRST + 1

Test control (test mode only):
    POST /__sim/size {"records": n}   every list its fixture's records and n made ones
                    (0 <= n <= MAX_RECORDS; 0 takes the made ones away again); answers the
                    totals of GET
    GET  /__sim/size                  {"records": n, "totals": {"sources": n, "camera_list": n,
                    "users": n, "iomodules": n, "rules": n, "logs": n,
                    "tasks": n, "cardholders": n, "transactions": n, "archiving": n,
                    "alerts": n}}: what each list holds now

The older per-list controls (/__sim/camlist/synthetic, /__sim/user_privilege "generate",
/__sim/actionrule "generate", /__sim/sources/size, /__sim/log_centre/records,
/__sim/taskqueue/messages, /__sim/door_access "generate", /__sim/transactions/log,
/__sim/archiving/size) stay as they are for the tests that shape one list.
"""

import json
import time

from aiohttp import web

import vsim
from vsim.handlers import action_rule, alerts, archiving, camera_list, door_access, iomodule, log_centre, \
    made_cameras, sources, transactions, user_privilege

KEY = "list_size"
MAX_RECORDS = 100000
RULE_FIRST = 100000
LOG_FIRST = 1000000
TASK_FIRST = 100000
CARDHOLDER_FIRST = 100000
TRANSACTION_FIRST = 1000000
ALERT_FIRST = 1000000


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        rt = {"records": 0}
        state[KEY] = rt
    return rt


def _made_rules(n: int) -> list:
    rules = []
    for k in range(n):
        rule = action_rule._made_rule(k)
        rule["id"] = RULE_FIRST + k + 1
        for j, act in enumerate(rule["actions"]):
            act["id"] = (RULE_FIRST + k) * 10 + j + 1
        rules.append(rule)
    return rules


def _made_logs(n: int) -> list:
    midnight = log_centre._midnight()
    return [log_centre._record({"id": LOG_FIRST + k + 1, "at": 86399 - k % 86400, "day": k // 86400,
                                "user_name": "admin", "desc": "Entry %d" % (k + 1)}, midnight)
            for k in range(n)]


def _made_tasks(n: int) -> list:
    now = int(time.time())
    return [{"id": TASK_FIRST + k + 1, "level": 1, "grpType": 2, "time": now - 60 * (k + 1), "crvId": 0,
             "logKey": "msg_cam_setting_change", "hasRead": False, "param1": "Setting %d" % (k + 1),
             "param2": "Camera %d" % (made_cameras.FIRST_ID + k + 1), "param3": str(k + 1)}
            for k in range(n)]


def _made_cardholders(state, n: int) -> list:
    now = state[door_access.KEY]["now"]
    made = []
    for k in range(1, n + 1):
        rec = door_access._made(k, now)
        rec["id"] = CARDHOLDER_FIRST + k
        rec["employ_no"] = "M-%06d" % k
        rec["card_num"] = str(CARDHOLDER_FIRST * 10 + k)
        made.append(rec)
    return made


def _made_transactions(n: int, oldest: int) -> list:
    return [transactions._receipt(TRANSACTION_FIRST + k + 1, 0, 31, 1, oldest - 3600 * (k + 1), 1,
                                  ["Item %d 1.00\r\n" % (k + 1), "Total 1.00\r\n"])
            for k in range(n)]


def _made_alerts(rt, n: int, oldest_ago: int) -> list:
    now = int(time.time())
    return [alerts._make(rt, {"crvId": 0, "id": ALERT_FIRST + k + 1, "devType": 1, "cameraId": 1 + k % 2,
                              "camera_name": ("Lobby", "Parking Lot")[k % 2], "event": [k % 3],
                              "ago": oldest_ago + 60 * (k + 1), "snap": k % 8 if k % 2 == 0 else None,
                              "recording": False, "blFileDel": False}, now)
            for k in range(n)]


def set_records(state, n: int):
    """Every list its fixture's records and n made ones. Returns the archiving tasks' changes,
    which the host pushes."""
    _runtime(state)["records"] = n
    made_cameras.set_count(state, n)
    user_privilege._runtime(state)["generate"] = n
    iomodule.set_made(state, n)
    rules = action_rule.runtime(state)
    rules["rules"] = [r for r in rules["rules"] if not RULE_FIRST < r.get("id", 0) <= RULE_FIRST + MAX_RECORDS]
    rules["rules"] += _made_rules(n)
    logs = log_centre.runtime(state)
    logs["records"] = [r for r in logs["records"] if not LOG_FIRST < r.get("id", 0) <= LOG_FIRST + MAX_RECORDS]
    logs["records"] += _made_logs(n)
    tasks = state["task_queue"]
    tasks["messages"] = [m for m in tasks["messages"] if not TASK_FIRST < m.get("id", 0) <= TASK_FIRST + MAX_RECORDS]
    tasks["messages"] += _made_tasks(n)
    holders = door_access.runtime(state)["servers"]["0"]
    holders["cardholders"] = [c for c in holders["cardholders"] if not CARDHOLDER_FIRST < c.get("id", 0)]
    holders["cardholders"] += _made_cardholders(state, n)
    log = transactions._transactions(state)
    log[:] = [r for r in log if not TRANSACTION_FIRST < r.get("id", 0)]
    log += _made_transactions(n, min((r["begin_tmstmp"] for r in log), default=transactions._DAY))
    log.sort(key=lambda r: -r["begin_tmstmp"])
    archived = archiving.resize(state, n)
    raised = alerts._runtime(state)
    raised["records"] = [r for r in raised["records"] if not (r["crvId"] == 0 and ALERT_FIRST < r["id"])]
    now = int(time.time())
    oldest = max((now - r["startTime"] for r in raised["records"]), default=0)
    raised["records"] += _made_alerts(raised, n, oldest)
    user_privilege.keep_texts(state)
    return archived


def totals(state) -> dict:
    return {"sources": len(sources.all_cameras(state)), "camera_list": len(camera_list.cameras(state)),
            "users": len(user_privilege._accounts(user_privilege._runtime(state))), "iomodules": iomodule.count(state),
            "rules": len(action_rule.runtime(state)["rules"]), "logs": len(log_centre.runtime(state)["records"]),
            "tasks": len(state["task_queue"]["messages"]),
            "cardholders": len(door_access.runtime(state)["servers"]["0"]["cardholders"]),
            "transactions": len(transactions._transactions(state)), "archiving": len(archiving._tasks(state)),
            "alerts": len(alerts._runtime(state)["records"])}


async def _ctl_set(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    n = body.get("records") if isinstance(body, dict) else None
    if not isinstance(n, int) or isinstance(n, bool) or not 0 <= n <= MAX_RECORDS:
        return web.json_response({"success": False, "error": "{\"records\": 0..%d}" % MAX_RECORDS}, status=400)
    state = request.app["vsim"].state
    await archiving.push_changes(state, set_records(state, n))
    return web.json_response({"success": True, "data": {"records": n, "totals": totals(state)}})


async def _ctl_get(request):
    state = request.app["vsim"].state
    return web.json_response({"success": True, "data": {"records": _runtime(state)["records"],
                                                        "totals": totals(state)}})


def routes(app):
    vsim.add_control_route(app, "POST", "size", _ctl_set)
    vsim.add_control_route(app, "GET", "size", _ctl_get)
