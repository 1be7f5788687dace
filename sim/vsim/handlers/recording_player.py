"""What the recording player asks while it plays: "BORV.Vantory.Recording" "CheckEventValid" v5
(does the playing recording still exist; v4 is a shortcut's check, recording_shortcut.py),
"EventFlushHeader" v5 of recordings and its v1 forms of
"BORV.Vantory.Alert", "BORV.Vantory.Transactions.Transaction", "BORV.Vantory.TimeLapse.Recording"
and "BORV.Vantory.IVA.Recording" (the file header of a recording still being written, answered
with a "stopTime" that grows with every flush; an alert's from its alert record, alerts.py), "BORV.Vantory.Alert" "MarkAsViewed" v1 and
"BORV.Vantory.IVA.Recording" "GetAnalyticsResult" v1 (the analytics frame records of an item);
an analytics task's recording list is va_recordings.py's.

Fixture: data/recording_player.json. "flush_step": the seconds a recording grows between two
flushes; "analytics": per event id the reply of "GetAnalyticsResult" ("setting", "ivaResult"
frame records with "frameId" and "result", "startId"); other events get an empty result list.
The recordings are those of data/recordings.json (camera 61 "Player Bay": 59, 60 and 100 s long,
a fisheye one, one with sound, one still recording, one whose stream fails when a test says so
through webstream.py, one of 3000 MB) and of the recording list (recording_list.py).

CheckEventValid answers {"itemStatus": 0} for a recording that one of those lists holds and
that was not deleted here, else 1. EventFlushHeader answers {"stopTime": the recording's stop
time + flush_step x the number of its flushes}; "isRetrieved" must be true for recordings.
MarkAsViewed answers {} and keeps the pair (crvId, eventId).

Test control (test mode only):
    POST /__sim/recplayer {...}   any of:
            "delete": eventId          the recording counts as deleted from now on
            "omit_status": bool        successful validity replies without "itemStatus"
            "fail_valid": bool         validity calls fail (error 117)
            "fail_flush": bool         flush calls fail (error 117)
            "fail_analytics": bool     analytics calls fail (error 117)
    GET  /__sim/recplayer/state   {"deleted", "flushes" {eventId: n}, "viewed" [[crvId, eventId]],
                                   "valid_calls", "analytics_calls"}
"""

import json

from aiohttp import web

import vsim
from vsim import errors
from vsim.handlers import recording_list, recording_shortcut

KEY = "recording_player"
RT_KEY = "recording_player_runtime"
FAILED = 117


def _int(value, default=None):
    return value if isinstance(value, int) and not isinstance(value, bool) else default


def runtime(state) -> dict:
    rt = state.get(RT_KEY)
    if rt is None:
        rt = {"deleted": [], "flushes": {}, "viewed": [], "valid_calls": 0, "analytics_calls": 0,
              "omit_status": False, "fail_valid": False, "fail_flush": False, "fail_analytics": False}
        state[RT_KEY] = rt
    return rt


def _find(state, event_id, crv_id=None):
    for record in state.get("recordings", {}).get("events", []):
        if record.get("id") == event_id and (crv_id is None or record.get("crvId", 0) == crv_id):
            return record
    for record in recording_list.runtime(state)["events"]:
        if record["id"] == event_id and (crv_id is None or record["crvId"] == crv_id):
            return record
    # A transaction's clip (handlers/transactions.py).
    from vsim.handlers import transactions  # pylint: disable=import-outside-toplevel
    return transactions.clip_record(state, event_id, crv_id)


@vsim.api("BORV.Vantory.Recording", "CheckEventValid")
async def check_event_valid(ctx):
    if ctx.version == 4:
        # A recording shortcut's check (recording_shortcut.py).
        return recording_shortcut.check_event_valid_v4(ctx)
    rt = runtime(ctx.state)
    rt["valid_calls"] += 1
    event_id = _int(ctx.param("eventId"))
    crv_id = _int(ctx.param("crvId", 0))
    if ctx.version != 5 or event_id is None or crv_id is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    if rt["fail_valid"]:
        return ctx.fail(FAILED)
    if rt["omit_status"]:
        return ctx.ok({})
    gone = event_id in rt["deleted"] or _find(ctx.state, event_id, crv_id) is None
    return ctx.ok({"itemStatus": 1 if gone else 0})


def _flush(ctx, version, needs_retrieved, find=None):
    rt = runtime(ctx.state)
    event_id = _int(ctx.param("eventId"))
    if ctx.version != version or event_id is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    if needs_retrieved and ctx.param("isRetrieved") is not True:
        return ctx.fail(errors.INVALID_PARAMETER)
    if rt["fail_flush"]:
        return ctx.fail(FAILED)
    count = rt["flushes"].get(str(event_id), 0) + 1
    rt["flushes"][str(event_id)] = count
    record = (find or _find)(ctx.state, event_id)
    stop = record["stopTime"] if record else 0
    step = ctx.state.get(KEY, {}).get("flush_step", 10)
    return ctx.ok({"stopTime": stop + step * count})


@vsim.api("BORV.Vantory.Recording", "EventFlushHeader")
async def flush_recording(ctx):
    return _flush(ctx, 5, True)


def _find_alert(state, event_id):
    """The host's alert record of that id (a recording server's alerts reach it through the
    redirect, under the server's own ids)."""
    from vsim.handlers import alerts  # pylint: disable=import-outside-toplevel
    records = alerts._runtime(state)["records"]  # pylint: disable=protected-access
    return next((r for r in records if r["id"] == event_id and r.get("crvId", 0) == 0), None)


@vsim.api("BORV.Vantory.Alert", "EventFlushHeader")
async def flush_alert(ctx):
    return _flush(ctx, 1, False, _find_alert)


@vsim.api("BORV.Vantory.Transactions.Transaction", "EventFlushHeader")
async def flush_transaction(ctx):
    return _flush(ctx, 1, False)


def _find_time_lapse(state, event_id):
    from vsim.handlers import timelapse_recordings  # pylint: disable=import-outside-toplevel
    media = timelapse_recordings.media_of(state, event_id)
    return {"stopTime": media["stop"]} if media else None


@vsim.api("BORV.Vantory.TimeLapse.Recording", "EventFlushHeader")
async def flush_time_lapse(ctx):
    return _flush(ctx, 1, False, _find_time_lapse)


@vsim.api("BORV.Vantory.IVA.Recording", "EventFlushHeader")
async def flush_analytics(ctx):
    return _flush(ctx, 1, False)


@vsim.api("BORV.Vantory.Alert", "MarkAsViewed")
async def mark_as_viewed(ctx):
    event_id = _int(ctx.param("eventId"))
    crv_id = _int(ctx.param("crvId", 0))
    if ctx.version != 1 or event_id is None or crv_id is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    runtime(ctx.state)["viewed"].append([crv_id, event_id])
    return ctx.ok({})


@vsim.api("BORV.Vantory.IVA.Recording", "GetAnalyticsResult")
async def analytics_result(ctx):
    rt = runtime(ctx.state)
    rt["analytics_calls"] += 1
    event_id = _int(ctx.param("eventId"))
    task_id = _int(ctx.param("taskId"))
    if ctx.version != 1 or event_id is None or task_id is None or not isinstance(ctx.param("blAlertEvt"), bool):
        return ctx.fail(errors.INVALID_PARAMETER)
    if rt["fail_analytics"]:
        return ctx.fail(FAILED)
    stored = ctx.state.get(KEY, {}).get("analytics", {}).get(str(event_id))
    if stored is None:
        return ctx.ok({"setting": {}, "ivaResult": [], "startId": 0})
    return ctx.ok(stored)


async def _ctl(request):
    try:
        body = json.loads(await request.text() or "null")
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    rt = runtime(request.app["vsim"].state)
    if isinstance(body.get("delete"), int):
        rt["deleted"].append(body["delete"])
    for switch in ("omit_status", "fail_valid", "fail_flush", "fail_analytics"):
        if isinstance(body.get(switch), bool):
            rt[switch] = body[switch]
    return web.json_response({"success": True})


async def _ctl_state(request):
    rt = runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {
        "deleted": rt["deleted"], "flushes": rt["flushes"], "viewed": rt["viewed"],
        "valid_calls": rt["valid_calls"], "analytics_calls": rt["analytics_calls"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "recplayer", _ctl)
    vsim.add_control_route(app, "GET", "recplayer/state", _ctl_state)
