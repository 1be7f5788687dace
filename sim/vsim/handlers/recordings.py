"""Recordings of one camera around a moment ("BORV.Vantory.Recording" "List" version 5, as the
recording helpers send it for instant playback, the log centre and the event lists). The label
settings of recordings are those of recording_labels.py.

Fixture: data/recordings.json. "events": recordings, listed beside the cameras' recordings of the
server's one record set (recording_list.py: the recording list's, with those still being written
up to the present, which instant playback plays), with every member the client reads (host
cameras 1, 2 and the deleted camera 4; cameras 14 and 4 on recording server 3, by their host
ids, named as the camera list names them; camera 3's one marked
deleted by the rotation rules, "markAsDel"), every one with its "path" and "recording", among them a locked,
labelled and bookmarked one, one still being closed, one with a file prefix and fisheye
parameters, and one of a deleted camera; every one carries a thumbnail ("snapshot_medium"), which
List answers as its camera's own picture (camera_media.thumbnail, as the recording list does). The
analytics adjuster's camera 1 (task 71) also holds, on 2024-01-03, a 9 s recording (1511, too short
for it), a 10 s one (1512, just long enough) and one still being recorded (1513); the camera of
task 72 (camera 5 of recording server 5, 1005 on the host) has none.
"malformed": records of camera 98 with members of other types ("eventSize" as text) or missing,
and an element that is no object.

List takes "cameraIds" (decimal text of one or more ids joined by ","), "evtSrcType" (1 the host,
2 a recording server) with "evtSrcId", "fromTime" and "toTime" (with "getTimeOverlapped" true
every recording overlapping the range, else only those starting in it; a "toTime" of 0 or none
leaves the range open at its end, so a camera's list without a range is all its recordings, as
the analytics adjuster asks), "recording" 1 (only the recordings still being recorded that meet
"From_Time".."To_Time", both inclusive, 0 open: the intercom log's retry), "orderMethod" (1 oldest
first, 2 newest first) and "limit" (0: all). Other members are accepted and ignored. Answers
{"events": [...], "total": n}. A request with "offset" is the recording list's paged request,
answered by recording_list.py; version 4 is the paired camera's, answered by
paired_recordings.py.
"""

import vsim
from vsim import errors, wire
from vsim.handlers import camera_media, paired_recordings, recording_list

KEY = "recordings"


def _int(value, default=None):
    return value if isinstance(value, int) and not isinstance(value, bool) else default


def _camera_ids(text):
    if isinstance(text, int) and not isinstance(text, bool):
        return {text}
    if not isinstance(text, str):
        return None
    numbers = wire.int_list(text)
    return set(numbers) if numbers is not None else None


def _camera_records(state):
    """The cameras' own recordings of the server's one record set (those the recording list and
    the timeline hold, the ones still being written among them), without those of mounted or
    archived sets."""
    return [r for r in recording_list.records(state)["events"]
            if r["mountId"] == 0 and r["archId"] == 0 and not r["deleted"]]


@vsim.api("BORV.Vantory.Recording", "List")
async def list_recordings(ctx):
    if "offset" in ctx.params:
        # The recording list pages its requests; its side lives in recording_list.py.
        return await recording_list.list_page(ctx)
    if ctx.version == 4:
        # The paired camera's recordings around an alert.
        return await paired_recordings.list_v4(ctx)
    if ctx.version != 5:
        return ctx.fail(errors.INVALID_PARAMETER)
    cameras = _camera_ids(ctx.param("cameraIds", ""))
    src_type = _int(ctx.param("evtSrcType", 1), None)
    src_id = _int(ctx.param("evtSrcId", 0), None)
    from_time = _int(ctx.param("fromTime", 0), None)
    to_time = _int(ctx.param("toTime", 0), None)
    limit = _int(ctx.param("limit", 0), None)
    order = _int(ctx.param("orderMethod", 1), None)
    if None in (cameras, src_type, src_id, from_time, to_time, limit, order):
        return ctx.fail(errors.INVALID_PARAMETER)
    overlapped = ctx.param("getTimeOverlapped", False) is True
    still_recording = ctx.param("recording", 0) == 1
    if still_recording:
        from_time = _int(ctx.param("From_Time", 0), None)
        to_time = _int(ctx.param("To_Time", 0), None)
        if None in (from_time, to_time):
            return ctx.fail(errors.INVALID_PARAMETER)
    end = to_time if to_time > 0 else None
    data = ctx.state[KEY]
    server = src_id if src_type == 2 else 0
    events = []
    for record in data["events"] + _camera_records(ctx.state):
        if record["cameraId"] not in cameras or (server != -1 and record.get("crvId", 0) != server):
            continue
        start, stop = record["startTime"], record["stopTime"]
        if still_recording:
            inside = record.get("recording") is True and (end is None or start <= end) and from_time <= stop
        elif overlapped:
            inside = (end is None or start < end) and from_time < stop
        else:
            inside = from_time <= start and (end is None or start < end)
        if inside:
            events.append(record)
    if 98 in cameras:
        events.extend(data["malformed"])
    events.sort(key=lambda r: r.get("startTime", 0) if isinstance(r, dict) else 0, reverse=order == 2)
    if limit > 0:
        events = events[:limit]
    camera_media.remember_records(ctx.state, events)
    return ctx.ok({"events": await camera_media.with_thumbnails(ctx.state, events), "total": len(events)})
