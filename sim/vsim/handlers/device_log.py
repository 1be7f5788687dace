"""What the logs of a device family answer alike: the intercom log of the intercom cameras
(intercom_log.py) and the port history of the I/O modules (iomodule_log.py).

A log keeps its runtime in one dict: "records", "calls" (every call with its parameters) and
"fail" (a Failures). Its handler gives the filter, selected(ctx): the records the request keeps,
newest first, or None for a bad parameter (refused with BAD_PARAMETER). Each call of the log
begins with begin(), which records it and answers the failure armed for its method.
"""

import copy
import datetime
import json
import os
import tempfile

from aiohttp import web

from vsim import wire
from vsim.failures import ControlError
from vsim.handlers import media_files

BAD_PARAMETER = 120


def begin(ctx, data):
    """Records the call; the code of the failure armed for its method, or None."""
    params = {k: v for k, v in ctx.params.items() if k not in ("api", "method", "version")}
    data["calls"].append({"method": ctx.method, "params": params})
    return data["fail"].take(ctx.method)


def selection(ctx, data, selected):
    """Begins the call and reads its filter: (None, the selected records), or (the refusal, None)."""
    fail = begin(ctx, data)
    if fail is not None:
        return ctx.fail(fail), None
    picked = selected(ctx)
    if picked is None:
        return ctx.fail(BAD_PARAMETER), None
    return None, picked


def day_counts(records, offset_minutes: int) -> dict:
    """{"-1": n, "yyyy/MM/dd": {"-1", "am", "pm"}} of the records' "timestamp", days in the zone
    offset_minutes east of UTC."""
    dates = {"-1": len(records)}
    for rec in records:
        when = datetime.datetime.fromtimestamp(rec["timestamp"] + offset_minutes * 60, datetime.timezone.utc)
        entry = dates.setdefault(when.strftime("%Y/%m/%d"), {"-1": 0, "am": 0, "pm": 0})
        entry["-1"] += 1
        entry["am" if when.hour < 12 else "pm"] += 1
    return dates


async def enum_log(ctx, data, selected, picture, reply):
    """"EnumLog": a copy of the page of the selected records that "start" and "limit" (default 50)
    name, each snapshot replaced by await picture(record), answered as reply(page, count of all
    selected)."""
    refused, picked = selection(ctx, data, selected)
    if refused is not None:
        return refused
    start, limit = wire.int_value(ctx.param("start", 0)), wire.int_value(ctx.param("limit", 50))
    if start is None or limit is None or start < 0 or limit < 0:
        return ctx.fail(BAD_PARAMETER)
    records = copy.deepcopy(picked[start:start + limit])
    for rec in records:
        if rec.get("snapshot_medium"):
            rec["snapshot_medium"] = await picture(rec)
    return ctx.ok(reply(records, len(picked)))


def clear(ctx, data, selected):
    """"ClearLog": removes the selected records."""
    refused, picked = selection(ctx, data, selected)
    if refused is not None:
        return refused
    gone = {id(r) for r in picked}
    data["records"] = [r for r in data["records"] if id(r) not in gone]
    return ctx.ok()


async def download(ctx, data, selected, report, stem: str):
    """"DownloadLog": the report (an HTML page) of the selected records, served as a file of the
    temporary folder named after stem (Range answered)."""
    refused, picked = selection(ctx, data, selected)
    if refused is not None:
        return refused
    path = os.path.join(tempfile.gettempdir(), f"{stem}-{os.getpid()}.html")
    with open(path, "wb") as f:
        f.write(report(picked))
    return await media_files.serve_file(ctx.request, path)


def add_recording(state, recording: dict) -> None:
    """Adds a recording of the log's camera to data/recordings.json's events, a copy of the first
    one with the given members, unless one of its id is there."""
    events = state.get("recordings", {}).get("events")
    if events and not any(e.get("id") == recording["id"] for e in events):
        base = copy.deepcopy(events[0])
        base.update(recording)
        events.append(base)


async def json_body(request):
    """The control's JSON object (an empty body is {}), or None."""
    try:
        body = json.loads(await request.read() or b"{}")
    except ValueError:
        return None
    return body if isinstance(body, dict) else None


async def switch(request, data):
    """The control {"fail": {"<method>": code}}: the next call of each method fails with its code."""
    body = await json_body(request)
    if body is None or not isinstance(body.get("fail", {}), dict):
        return web.json_response({"success": False, "error": "object expected"}, status=400)
    try:
        data["fail"].arm_codes(body.get("fail", {}))
    except ControlError:
        return web.json_response({"success": False, "error": "object expected"}, status=400)
    return web.json_response({"success": True})

