"""The intercom log of the host's intercom cameras: "BORV.Vantory.Camera.Intercom" "CountByCategory",
"EnumLog", "ClearLog", "DownloadLog", "GetArchSetting" and "SetArchSetting" v1. ("DoorControl" and
"GetSetting" of the same API are in task_queue.py, with the "intercomLogUpdate" push.)

Fixture: data/intercom_log.json. "records": log records {"id", "camera_id", "timestamp", "log_user",
"type" (1 locked, 2 unlocked, 3 accessed by a user, 4 doorbell, 5 REX button, 6 and 7 physically
locked and unlocked; 8 a type the client does not know), "is_from_host", "snapshot_medium" (Base64
JPEG or empty; EnumLog answers one as the intercom's own picture, camera_media.thumbnail)} of camera 9 ("Front Intercom") over three days, 60 of them on the third (two
pages), one of camera 1, one with markup in its user name; "arch": the rotation rules per camera
id; "recording": a recording of camera 9 around the first calls, added to data/recordings.json's
events with the first intercom call; "patterns": audio patterns of the host that the intercom page
needs (two with one display name, one not default, one with members missing), added to
data/audio_patterns.json by the control call below.

Filter of CountByCategory, EnumLog, ClearLog and DownloadLog ("cameraId" needed): "filterTimeFrom"
and "filterTimeTo" whenever sent (UTC seconds, end excluded; the filter sends them while its
condition is on, a date of the tree narrows both), "filterEvent" (a record type) while "blEvent". Newest first.
CountByCategory answers {"date": {"-1": n, "yyyy/MM/dd": {"-1", "am", "pm"}}, "total": n}, days in
the zone of "timezoneOffset" (minutes east of UTC). EnumLog pages with "start" and "limit" (default
50): {"data": [...], "total": n}. ClearLog removes the matching records. DownloadLog answers an HTML
table (Range answered, handlers/media_files.py). GetArchSetting answers {"kept_days",
"limit_by_num", "num_limit"}; SetArchSetting takes "kept_days" as decimal text (1 to 1000; a number
is refused, as the server does), "limit_by_num" (bool) and "num_limit" (10000, 100000 or
10000000). Every call is recorded with its parameters.

Test control (test mode only):
    POST /__sim/intercom_log/switch {"fail": {"<method>": code}}   the next call of that method
                 fails with the code
    GET  /__sim/intercom_log/calls  {"calls": [{"method", "params"}...]}
    POST /__sim/intercom_log/patterns {}   adds the fixture's patterns to the host's patterns
    POST /__sim/intercom_log/records {"records": [...]}   appends records (a push's records)
"""

import copy
import datetime
import html

from aiohttp import web

import vsim
from vsim import wire
from vsim.failures import Failures
from vsim.handlers import camera_media, device_log
from vsim.handlers.device_log import BAD_PARAMETER

KEY = "intercom_log"
API = "BORV.Vantory.Camera.Intercom"
NUM_LIMITS = (10000, 100000, 10000000)
TYPE_TEXT = {1: "Door was locked by [{0}].", 2: "Door was unlocked by [{0}].", 3: "Door was accessed by [{0}].",
             4: "Doorbell rang.", 5: "REX button was pressed.", 6: "Door was physically locked.",
             7: "Door was physically unlocked."}


def _data(state) -> dict:
    data = state[KEY]
    if "calls" not in data:
        data.update({"calls": [], "fail": Failures()})
        device_log.add_recording(state, data["recording"])
    return data


def _begin(ctx):
    return device_log.begin(ctx, _data(ctx.state))


def _selected(ctx):
    """The camera's records the filter keeps, newest first; None for a bad parameter."""
    cam_id = wire.int_value(ctx.param("cameraId"))
    if cam_id is None:
        return None
    # The bounds count whenever they are sent: the filter sends them while its condition is on,
    # a date chosen in the tree sends both.
    low = wire.int_value(ctx.param("filterTimeFrom")) if ctx.param("filterTimeFrom") is not None else None
    high = wire.int_value(ctx.param("filterTimeTo")) if ctx.param("filterTimeTo") is not None else None
    kind = wire.int_value(ctx.param("filterEvent")) if ctx.param("blEvent") is True else None
    out = []
    for rec in _data(ctx.state)["records"]:
        if rec["camera_id"] != cam_id:
            continue
        if low is not None and rec["timestamp"] < low:
            continue
        if high is not None and rec["timestamp"] >= high:
            continue
        if kind is not None and rec["type"] != kind:
            continue
        out.append(rec)
    return sorted(out, key=lambda r: (-r["timestamp"], -r["id"]))


@vsim.api(API, "CountByCategory")
async def count(ctx):
    refused, picked = device_log.selection(ctx, _data(ctx.state), _selected)
    if refused is not None:
        return refused
    offset = wire.int_value(ctx.param("timezoneOffset", 0))
    if offset is None:
        return ctx.fail(BAD_PARAMETER)
    return ctx.ok({"date": device_log.day_counts(picked, offset), "total": len(picked)})


@vsim.api(API, "EnumLog")
async def enum_log(ctx):
    async def picture(rec):
        # A call's snapshot is its intercom's own picture.
        return await camera_media.thumbnail(ctx.state, rec.get("camera_id"))
    return await device_log.enum_log(ctx, _data(ctx.state), _selected, picture,
                                     lambda records, total: {"data": records, "total": total})


@vsim.api(API, "ClearLog")
async def clear_log(ctx):
    return device_log.clear(ctx, _data(ctx.state), _selected)


def report(records) -> bytes:
    rows = []
    for rec in records:
        user = "Host server" if rec.get("is_from_host") else rec.get("log_user", "")
        when = datetime.datetime.fromtimestamp(rec["timestamp"], datetime.timezone.utc)
        text = TYPE_TEXT.get(rec["type"], "Unknown").replace("{0}", user)
        rows.append(f"<tr><td>{when:%Y/%m/%d %H:%M:%S}</td><td>{html.escape(text)}</td></tr>\n")
    return ("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>vtry_intercomlog</title></head><body>\n"
            "<table>\n<tr><th>Time</th><th>Event</th></tr>\n" + "".join(rows) +
            "</table>\n</body></html>\n").encode("utf-8")


@vsim.api(API, "DownloadLog")
async def download_log(ctx):
    return await device_log.download(ctx, _data(ctx.state), _selected, report, "vsim-intercomlog")


@vsim.api(API, "GetArchSetting")
async def get_arch(ctx):
    fail = _begin(ctx)
    if fail is not None:
        return ctx.fail(fail)
    cam_id = wire.int_value(ctx.param("cameraId"))
    if cam_id is None:
        return ctx.fail(BAD_PARAMETER)
    arch = _data(ctx.state)["arch"].get(str(cam_id), {"kept_days": 90, "limit_by_num": False, "num_limit": 100000})
    return ctx.ok(copy.deepcopy(arch))


@vsim.api(API, "SetArchSetting")
async def set_arch(ctx):
    fail = _begin(ctx)
    if fail is not None:
        return ctx.fail(fail)
    cam_id = wire.int_value(ctx.param("cameraId"))
    days = ctx.param("kept_days")
    limit_by, num = ctx.param("limit_by_num"), wire.int_value(ctx.param("num_limit"))
    if (cam_id is None or not isinstance(days, str) or not days.isdigit() or not 1 <= int(days) <= 1000 or
            not isinstance(limit_by, bool) or num not in NUM_LIMITS):
        return ctx.fail(BAD_PARAMETER)
    _data(ctx.state)["arch"][str(cam_id)] = {"kept_days": int(days), "limit_by_num": limit_by, "num_limit": num}
    return ctx.ok()


async def _ctl_switch(request):
    return await device_log.switch(request, _data(request.app["vsim"].state))


async def _ctl_calls(request):
    return web.json_response({"success": True, "data": {"calls": _data(request.app["vsim"].state)["calls"]}})


async def _ctl_patterns(request):
    state = request.app["vsim"].state
    host = state["audio_patterns"]["servers"].setdefault("0", [])
    for pattern in _data(state)["patterns"]:
        if not any(p.get("id") == pattern["id"] for p in host):
            host.append(copy.deepcopy(pattern))
    return web.json_response({"success": True})


async def _ctl_records(request):
    body = await device_log.json_body(request)
    if body is None or not isinstance(body.get("records"), list):
        return web.json_response({"success": False, "error": "records expected"}, status=400)
    _data(request.app["vsim"].state)["records"].extend(r for r in body["records"] if isinstance(r, dict))
    return web.json_response({"success": True})


def routes(app):
    vsim.add_control_route(app, "POST", "intercom_log/switch", _ctl_switch)
    vsim.add_control_route(app, "GET", "intercom_log/calls", _ctl_calls)
    vsim.add_control_route(app, "POST", "intercom_log/patterns", _ctl_patterns)
    vsim.add_control_route(app, "POST", "intercom_log/records", _ctl_records)
