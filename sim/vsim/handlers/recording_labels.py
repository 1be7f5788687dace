"""Server side of recording labels, comments and range exports of "BORV.Vantory.Recording".

Fixture: data/recording_labels.json: "settings", the label list per event type ("0" the
recording list, "4" the analytics history; records "enabled", "categ", "type", "createTime",
"text", "background"); "recordings", the label flags and comment of a few recordings by "id",
"crvId", "archId" and "eventType"; "ranges", the recorded spans of cameras ("camId", "crvId",
"from", "to", UTC seconds); "noRecordings" (optional, none in the default fixture), the ids of
host cameras without recordings, whose exports are refused: a test's folder may list a camera
there that no answer gives recordings of, and the fixture check (check.exports_refused_apart)
names a camera listed there that the recording list holds recordings of.

Calls (session needed):
    "GetLabelSetting" v5 {"eventType"}          {"setting": [...]}
    "SetLabelSetting" v5 {"eventType", "setting", "customLabel"}
                    replaces the list (error 120 when "setting" is no array of objects)
    "DeleteLabel" v5 {"eventType", "customLabel"}
                    strips the custom bits "customLabel" from every recording of the event type
    "SaveTag" v5 {"id", "crvId", "archId", "eventType", "systemLabel", "customLabel", "comment"}
                    stores the flags and comment (error 418 for an unknown recording); with
                    "eventType" 4 those of the analytics result "id" (va_recordings.py), pushed
                    to the clients as the server does
    "RangeExport" v6 (answered by range_export.py, which asks check_range first): error 430
                    (no recording in the range) when no recorded span of a camera with spans
                    (the fixture's "ranges", its recordings in the recording list and the
                    timeline) overlaps it; error 437 for a camera listed without recordings
                    or a range that is no pair of integers

Test control (test mode only):
    GET /__sim/recording_labels   {"settings", "recordings"}: the current state (the range
                                  exports started: GET /__sim/range_export)
"""

from aiohttp import web

import vsim
from vsim.handlers import va_recordings
from vsim.model import check as model_check

KEY = "recording_labels"
API = "BORV.Vantory.Recording"


def _data(state) -> dict:
    return state[KEY]


def _event_key(ctx) -> str:
    value = ctx.param("eventType", 0)
    return str(value if isinstance(value, int) else 0)


@vsim.api(API, "GetLabelSetting")
async def get_label_setting(ctx):
    return ctx.ok({"setting": _data(ctx.state)["settings"].get(_event_key(ctx), [])})


@vsim.api(API, "SetLabelSetting")
async def set_label_setting(ctx):
    setting = ctx.param("setting")
    if not isinstance(setting, list) or not all(isinstance(s, dict) for s in setting):
        return ctx.fail(120)
    _data(ctx.state)["settings"][_event_key(ctx)] = setting
    return ctx.ok()


@vsim.api(API, "DeleteLabel")
async def delete_label(ctx):
    mask = ctx.param("customLabel", 0)
    if not isinstance(mask, int) or mask <= 0:
        return ctx.fail(120)
    event = int(_event_key(ctx))
    for rec in _data(ctx.state)["recordings"]:
        if rec["eventType"] == event:
            rec["customLabel"] &= ~mask
    return ctx.ok()


@vsim.api(API, "SaveTag")
async def save_tag(ctx):
    ids = {name: ctx.param(name) for name in ("id", "crvId", "archId", "eventType")}
    if ids["eventType"] == 4 and ids["crvId"] == 0:
        labels = [ctx.param(name, 0) for name in ("systemLabel", "customLabel")]
        if not all(isinstance(v, int) and not isinstance(v, bool) for v in labels):
            return ctx.fail(120)
        comment = ctx.param("comment", "")
        found = isinstance(ids["id"], int) and await va_recordings.save_remark(
            ctx.state, ids["id"], labels[0], labels[1], comment if isinstance(comment, str) else str(comment))
        return ctx.ok() if found else ctx.fail(418)
    for rec in _data(ctx.state)["recordings"]:
        if all(rec[name] == value for name, value in ids.items()):
            for name in ("systemLabel", "customLabel"):
                value = ctx.param(name, 0)
                if not isinstance(value, int):
                    return ctx.fail(120)
                rec[name] = value
            comment = ctx.param("comment", "")
            rec["comment"] = comment if isinstance(comment, str) else str(comment)
            return ctx.ok()
    return ctx.fail(418)


def check_range(ctx):
    """The server's say on a "RangeExport" start (range_export.py answers the call): error 437
    for a camera listed without recordings ("noRecordings") or a range that is no pair of
    integers for a camera with spans; error 430 when none of that camera's recorded spans (the
    fixture's "ranges" and its recordings, those of the recording list and the timeline)
    overlaps the range; otherwise None."""
    code = refusal(ctx.state, ctx.param("camId"), ctx.param("crvId", 0), ctx.param("fromTime"), ctx.param("toTime"))
    return ctx.fail(code) if code else None


def refusal(state, cam, crv, start, stop):
    """The error code check_range answers for an export of camera cam of server crv from start to
    stop, or None."""
    from vsim.handlers import camera_media  # pylint: disable=import-outside-toplevel
    data = _data(state)
    if isinstance(cam, int) and cam in data.get("noRecordings", []):
        return 437
    spans = [(r["from"], r["to"]) for r in data["ranges"] if r["camId"] == cam and r.get("crvId", 0) == crv]
    if isinstance(cam, int) and isinstance(crv, int):
        spans += [(r["start"], r["stop"]) for r in camera_media.recordings_of(state, cam, crv, 0, 2 ** 62)]
    if spans:
        if not all(isinstance(v, int) and not isinstance(v, bool) for v in (start, stop)):
            return 437
        if not any(first < stop and start < last for first, last in spans):
            return 430
    return None


def _listed(state):
    from vsim.handlers import recording_list  # pylint: disable=import-outside-toplevel
    return recording_list.records(state)["events"]


model_check.EXPORT_ANSWERS.append(("recording_labels: the range export", _listed, refusal))


async def _control(request):
    data = _data(request.app["vsim"].state)
    return web.json_response({"settings": data["settings"], "recordings": data["recordings"]})


def routes(app):
    vsim.add_control_route(app, "GET", "recording_labels", _control)
