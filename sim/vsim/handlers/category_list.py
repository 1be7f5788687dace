"""A category list for the client's category frame: "SIM.Test" "CategList" v1 (the list) and
"SIM.Test" "CountByCategory" v1 (its counts), test mode only (code 102 otherwise).

Records (fixture-free, reset with the state): 12 camera events over three days, each with "id",
"name", "time" (UTC seconds), "status" (1, 3 or 7), "cameraId", "cameraName", "crvId" (server 0
or 3) and "updateTime". Dates are "yyyy/MM/dd" in the zone the request's "timezoneOffset"
(minutes east of UTC, default 0) names; a time before 12:00 is "am", else "pm".

CountByCategory answers, for the records that pass the request's filters:
    {"date": {"-1": n, "<day>": {"-1": n, "am": a, "pm": p}, ...},
     "cam_status": {"-1": n, "<status>": n, ...},
     "evt_cam": {"-1": n, "<server name>": {"-1": n, "<cameraId>-<cameraName>": n, ...}},
     "server": {"-1": n, "<crvId>": n, ...},
     "total": n, "recCntTmstmp": <timestamp> or {"<crvId>": <timestamp>, ...}}
(the per-server form once POST /__sim/categ_list/mode {"perServer": true}); with
"blTotalCntOnly" true only "server", "total" and "recCntTmstmp".

CategList pages the records that pass the filters ("offset", "limit"; default 0 and 50):
{"data": [...], "total": n}. Filters of both methods: "status", "item_id" (camera id),
"from_start" and "from_end" (UTC seconds, end excluded), "crvId".
With "update" (a JSON text of server id -> newest update time the client holds) CategList is an
update query: {"timestamp": "<count timestamp>" (text), "auInfo": {"timestamp": <action stamp>},
"recCntData": {"recCnt": <counts as above>}, "data": [records changed after those times],
"total": n}.

Test control (test mode only):
    POST /__sim/categ_list/records [records...]   replaces the records
    POST /__sim/categ_list/mode {"perServer": bool, "auTimestamp": n, "timestamp": n}
    POST /__sim/categ_list/fail {"method": "CountByCategory"|"CategList", "count": n, "code": c}
                                  the next n calls of the method fail with the error code
    POST /__sim/categ_list/push {"action": "add"|"delete", "record": {...}, "repeat": n,
                                 "cmd": "eventlogUpdate"}
          adds the record (or deletes the record of that "id"), advances the count timestamp of
          its server, and sends to every open push socket (handlers/push_channel.py) the text
          frame {"<cmd>": [record + {"action", "recCntTmstmp", "crvId"}]}, repeat times (a
          replay); answers the record as pushed
The connect-slave requests the client sends on the push socket are in GET /__sim/push/state
("binary").
"""

import datetime
import json

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures
from vsim.handlers import push_channel

KEY = "categ_list"
BASE_TIME = 1773100800  # 2026-03-10 00:00:00 UTC
SERVER_NAMES = {0: "Host", 3: "Branch NVR"}
CAMERAS = ((17, "Lobby"), (18, "Dock"), (21, "Gate"))


def _default_records():
    records = []
    for i in range(12):
        day = i % 3
        hour = (3, 9, 14, 20)[i % 4]
        camera = CAMERAS[i % 3]
        records.append({"id": i + 1, "name": f"event-{i + 1:02d}",
                        "time": BASE_TIME - day * 86400 + hour * 3600 + i,
                        "status": (1, 3, 1, 7)[i % 4], "cameraId": camera[0], "cameraName": camera[1],
                        "crvId": 0 if i % 4 else 3, "updateTime": 100 + i})
    return records


def _state(sim):
    state = sim.state.get(KEY)
    if state is None:
        state = {"records": _default_records(), "perServer": False, "timestamps": {"0": 1000, "3": 2000},
                 "auTimestamp": 0, "fail": Failures(methods=("CountByCategory", "CategList"))}
        sim.state[KEY] = state
    return state


def _int(value, default=None):
    return value if isinstance(value, int) and not isinstance(value, bool) else default


def _passes(record, params):
    for name, field in (("status", "status"), ("item_id", "cameraId"), ("crvId", "crvId")):
        wanted = _int(params.get(name))
        if wanted is not None and record.get(field) != wanted:
            return False
    start, end = _int(params.get("from_start")), _int(params.get("from_end"))
    if start is not None and record["time"] < start:
        return False
    if end is not None and record["time"] >= end:
        return False
    return True


def _local(record, offset_min):
    when = datetime.datetime.fromtimestamp(record["time"] + offset_min * 60, datetime.timezone.utc)
    return when.strftime("%Y/%m/%d"), "am" if when.hour < 12 else "pm"


def _count_stamp(state):
    if state["perServer"]:
        return dict(state["timestamps"])
    return state["timestamps"]["0"]


def _counts(state, params):
    records = [r for r in state["records"] if _passes(r, params)]
    offset = _int(params.get("timezoneOffset"), 0)
    servers = {"-1": len(records)}
    for r in records:
        servers[str(r["crvId"])] = servers.get(str(r["crvId"]), 0) + 1
    data = {"server": servers, "total": len(records), "recCntTmstmp": _count_stamp(state)}
    if params.get("blTotalCntOnly") is True:
        return data
    dates, status, cams = {"-1": len(records)}, {"-1": len(records)}, {"-1": len(records)}
    for r in records:
        day, half = _local(r, offset)
        entry = dates.setdefault(day, {"-1": 0, "am": 0, "pm": 0})
        entry["-1"] += 1
        entry[half] += 1
        status[str(r["status"])] = status.get(str(r["status"]), 0) + 1
        group = cams.setdefault(SERVER_NAMES.get(r["crvId"], str(r["crvId"])), {"-1": 0})
        group["-1"] += 1
        key = f'{r["cameraId"]}-{r["cameraName"]}'
        group[key] = group.get(key, 0) + 1
    data.update({"date": dates, "cam_status": status, "evt_cam": cams})
    return data


def _refusal(ctx):
    """The reply of a call that does not run: outside test mode, or a failure asked for."""
    if not ctx.sim.test_mode:
        return ctx.fail(102)
    return _state(ctx.sim)["fail"].reply(ctx.method)


@vsim.api("SIM.Test", "CountByCategory", session=False)
async def count_by_category(ctx):
    return _refusal(ctx) or ctx.ok(_counts(_state(ctx.sim), ctx.params))


@vsim.api("SIM.Test", "CategList", session=False)
async def categ_list(ctx):
    refused = _refusal(ctx)
    if refused:
        return refused
    state = _state(ctx.sim)
    update = ctx.param("update")
    if isinstance(update, str):
        try:
            update = json.loads(update)
        except ValueError:
            return ctx.fail(120)
    if update is not None:
        if not isinstance(update, dict):
            return ctx.fail(120)
        known = {str(k): _int(v, 0) for k, v in update.items()}
        changed = [r for r in state["records"]
                   if r.get("updateTime", 0) > known.get(str(r["crvId"]), 0) and _passes(r, ctx.params)]
        limit = _int(ctx.param("limit"), 200)
        stamp = _count_stamp(state)
        return ctx.ok({"timestamp": str(stamp if isinstance(stamp, int) else max(stamp.values())),
                       "auInfo": {"timestamp": state["auTimestamp"]},
                       "recCntData": {"recCnt": _counts(state, ctx.params)},
                       "data": changed[:limit], "total": len(changed)})
    offset, limit = _int(ctx.param("offset"), 0), _int(ctx.param("limit"), 50)
    if offset is None or limit is None or offset < 0 or limit < 0:
        return ctx.fail(120)
    records = sorted((r for r in state["records"] if _passes(r, ctx.params)), key=lambda r: -r["time"])
    return ctx.ok({"data": records[offset:offset + limit], "total": len(records)})


async def _body(request):
    try:
        return json.loads(await request.read())
    except ValueError:
        return None


def _bad():
    return web.json_response({"success": False}, status=400)


async def _ctl_records(request):
    body = await _body(request)
    if not isinstance(body, list):
        return _bad()
    _state(request.app["vsim"])["records"] = body
    return web.json_response({"success": True})


async def _ctl_mode(request):
    body = await _body(request)
    if not isinstance(body, dict):
        return _bad()
    state = _state(request.app["vsim"])
    if "perServer" in body:
        state["perServer"] = bool(body["perServer"])
    if _int(body.get("auTimestamp")) is not None:
        state["auTimestamp"] = body["auTimestamp"]
    if _int(body.get("timestamp")) is not None:
        for server in state["timestamps"]:
            state["timestamps"][server] = body["timestamp"]
    return web.json_response({"success": True})


async def _ctl_fail(request):
    body = await _body(request)
    try:
        _state(request.app["vsim"])["fail"].arm_named(body, key="method", required=True)
    except ControlError:
        return _bad()
    return web.json_response({"success": True})


async def _ctl_push(request):
    body = await _body(request)
    if not isinstance(body, dict) or body.get("action") not in ("add", "delete") or \
            not isinstance(body.get("record"), dict):
        return _bad()
    state = _state(request.app["vsim"])
    record = dict(body["record"])
    server = _int(record.get("crvId"), 0)
    if body["action"] == "add":
        state["records"].append(record)
    else:
        state["records"] = [r for r in state["records"] if r.get("id") != record.get("id")]
    stamps = state["timestamps"]
    stamps[str(server)] = stamps.get(str(server), 0) + 1
    pushed = dict(record, action=body["action"], recCntTmstmp=stamps[str(server)], crvId=server)
    message = {body.get("cmd", "eventlogUpdate"): [pushed]}
    sockets = 0
    for _ in range(max(1, _int(body.get("repeat"), 1))):
        sockets = await push_channel.broadcast(message)
    return web.json_response({"success": True, "data": {"pushed": pushed, "sockets": sockets}})


def routes(app):
    vsim.add_control_route(app, "POST", "categ_list/records", _ctl_records)
    vsim.add_control_route(app, "POST", "categ_list/mode", _ctl_mode)
    vsim.add_control_route(app, "POST", "categ_list/fail", _ctl_fail)
    vsim.add_control_route(app, "POST", "categ_list/push", _ctl_push)
