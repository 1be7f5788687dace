"""The recordings of a device's paired camera around an alert: "BORV.Vantory.Recording" "List"
v4 (reached from handlers/recordings.py, which answers the other versions). The recordings are
those of data/recordings.json; a record counts as still being recorded ("recording" true) when
it is not complete.

List v4 takes "cameraIds" (one id), "evtSrcType" (1 the host, 2 a recording server) with
"evtSrcId", "recording" (1: only recordings still being recorded; 0: any), and with
"getTimeOverlapped" true "from_start" and "from_end" (64-bit seconds): the recordings that
overlap that range. "locked", "reason" and "blIncludeSnapshot" must be present. Answers
{"events": [...], "total": n} in start order, each record's "snapshot_medium" its camera's own
picture (camera_media.thumbnail), as every list of recordings answers it. The request log shows what was asked.
"""

import copy

import vsim
from vsim import errors, wire
from vsim.handlers import camera_media

async def list_v4(ctx):
    params = {k: v for k, v in ctx.params.items() if k not in ("api", "method", "version")}
    camera = wire.int_value(ctx.param("cameraIds"))
    src_type, src_id = wire.int_value(ctx.param("evtSrcType")), wire.int_value(ctx.param("evtSrcId"))
    ongoing = wire.int_value(ctx.param("recording"))
    if None in (camera, src_type, src_id, ongoing) or src_type not in (1, 2) \
            or not all(k in params for k in ("locked", "reason", "blIncludeSnapshot")):
        return ctx.fail(errors.INVALID_PARAMETER)
    overlapped = ctx.param("getTimeOverlapped") is True
    start, end = wire.int_value(ctx.param("from_start", 0)), wire.int_value(ctx.param("from_end", 0))
    if overlapped and (start is None or end is None):
        return ctx.fail(errors.INVALID_PARAMETER)
    server = src_id if src_type == 2 else 0
    events = []
    for record in ctx.state["recordings"]["events"]:
        if record["cameraId"] != camera or record.get("crvId", 0) != server:
            continue
        recording = not record.get("is_complete", True)
        if ongoing == 1 and not recording:
            continue
        if overlapped and not (record["startTime"] < end and start < record["stopTime"]):
            continue
        out = copy.deepcopy(record)
        out["recording"] = recording
        events.append(out)
    events.sort(key=lambda r: r["startTime"])
    return ctx.ok({"events": await camera_media.with_thumbnails(ctx.state, events), "total": len(events)})

