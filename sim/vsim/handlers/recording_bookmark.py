"""The bookmarks of recordings: "BORV.Vantory.Recording.Bookmark" "SaveBookmark" v1 and
"DeleteBookmark" v1, as the recording player sends them. Both change the recording's "bookmark"
array and "bookmarkCount" and push "bookmarkUpdate" (command 42) with the changed lists:
{"bookmarkUpdate": {"bookmark": {"<crvId>": [{"crvId", "eventId", "archId", "bookmark",
"bookmarkCount"}]}}}. The recordings are those of data/recordings.json and of the recording
list (recording_list.py), on the host.

SaveBookmark takes the bookmark record ("id" 0 for a new one, "eventId", "cameraId", "archId",
"timestamp", "name", "comment") and answers {"id": the bookmark's id}; a new bookmark gets the
next id. Error 551 when another bookmark of the recording has that second, 400 when the
recording or an edited bookmark does not exist. DeleteBookmark takes "bookmarkIds", the ids as
decimal text joined by ","; ids that no recording holds are ignored; answers {}.

Fixture data/recording_bookmarks.json: recordings of camera 61 "Player Bay" on 2024-01-03 that a
test switches in (they are not in the recording lists otherwise): 9101 of 100 s with bookmarks
at the start, at the end, past the end, before the start and 1 s apart; 9102 of 90 s; 9103 of
600 s with a hundred bookmarks 5 s apart; 9104 of 26 h with a bookmark after 25 h. Each copies
the members of recording 7003 (data/recordings.json).

Test control (test mode only):
    POST /__sim/recbookmark {...}   any of:
            "fixtures": true          adds the fixture recordings (once per state)
            "fail_save": bool         SaveBookmark fails (error 117)
            "fail_delete": bool       DeleteBookmark fails (error 117)
    GET  /__sim/recbookmark/state   {"saves": [params...], "deletes": ["bookmarkIds" texts]}
"""

import copy
import json

from aiohttp import web

import vsim
from vsim import errors, wire
from vsim.handlers import push_channel, recording_list

API = "BORV.Vantory.Recording.Bookmark"
KEY = "recording_bookmarks"
RT_KEY = "recording_bookmarks_runtime"
FAILED = 117
DUPLICATE = 551
NOT_FOUND = 400
TEMPLATE_ID = 7003


def _int(value):
    return value if isinstance(value, int) and not isinstance(value, bool) else None


def runtime(state) -> dict:
    rt = state.get(RT_KEY)
    if rt is None:
        rt = {"saves": [], "deletes": [], "fail_save": False, "fail_delete": False, "fixtures": False,
              "next_id": state.get(KEY, {}).get("next_id", 9001)}
        state[RT_KEY] = rt
    return rt


def _recordings(state):
    yield from state.get("recordings", {}).get("events", [])
    yield from recording_list.runtime(state)["events"]


def _find(state, event_id, arch_id):
    for rec in _recordings(state):
        if rec.get("id") == event_id and rec.get("crvId", 0) == 0 and rec.get("archId", 0) == arch_id:
            return rec
    return None


def _add_fixtures(state):
    events = state.get("recordings", {}).get("events", [])
    template = next((r for r in events if r.get("id") == TEMPLATE_ID), None)
    if template is None:
        return False
    for fixture in state.get(KEY, {}).get("recordings", []):
        rec = copy.deepcopy(template)
        start, length = fixture["start"], fixture["length"]
        rec.update({"id": fixture["id"], "eventId": fixture["id"], "idOnRecServer": fixture["id"], "startTime": start,
                    "stopTime": start + length, "playTimeMS": length * 1000, "frameCount": length * 10,
                    "update_time": start + length, "recording": False, "is_complete": True})
        rec["recordId"] = "%d_%d_%d" % (rec.get("crvId", 0), rec["id"], rec.get("archId", 0))
        marks = []
        if "every" in fixture:
            for n in range(fixture["count"]):
                marks.append([n * fixture["every"], "%s %d" % (fixture.get("name", "Mark"), n + 1), ""])
        else:
            marks = fixture.get("bookmarks", [])
        rec["bookmark"] = []
        for offset, name, comment in marks:
            rec["bookmark"].append({"id": fixture["id"] * 1000 + len(rec["bookmark"]) + 1, "eventId": rec["id"],
                                    "cameraId": rec.get("camIdOnRecServer", rec.get("cameraId", 0)),
                                    "archId": rec.get("archId", 0), "timestamp": start + offset,
                                    "name": name, "comment": comment})
        rec["bookmarkCount"] = len(rec["bookmark"])
        events.append(rec)
    return True


async def _push(records):
    update = [{"crvId": r.get("crvId", 0), "eventId": r["id"], "archId": r.get("archId", 0),
               "bookmark": r["bookmark"], "bookmarkCount": r["bookmarkCount"]} for r in records]
    if update:
        await push_channel.broadcast({"bookmarkUpdate": {"bookmark": {"0": update}}})


def _all_ids(state):
    return [b.get("id") for r in _recordings(state) for b in r.get("bookmark", []) if isinstance(b, dict)]


@vsim.api(API, "SaveBookmark")
async def save_bookmark(ctx):
    rt = runtime(ctx.state)
    fields = {k: _int(ctx.param(k)) for k in ("id", "eventId", "cameraId", "archId", "timestamp")}
    name, comment = ctx.param("name"), ctx.param("comment")
    if ctx.version != 1 or None in fields.values() or not isinstance(name, str) or not isinstance(comment, str):
        return ctx.fail(errors.INVALID_PARAMETER)
    rt["saves"].append(dict(ctx.params))
    if rt["fail_save"]:
        return ctx.fail(FAILED)
    rec = _find(ctx.state, fields["eventId"], fields["archId"])
    if rec is None:
        return ctx.fail(NOT_FOUND)
    marks = rec.setdefault("bookmark", [])
    if any(b.get("timestamp") == fields["timestamp"] and b.get("id") != fields["id"] for b in marks):
        return ctx.fail(DUPLICATE)
    if fields["id"] == 0:
        bookmark_id = max([rt["next_id"]] + [i + 1 for i in _all_ids(ctx.state) if isinstance(i, int)])
        rt["next_id"] = bookmark_id + 1
        marks.append({"id": bookmark_id})
    else:
        bookmark_id = fields["id"]
    target = next((b for b in marks if b.get("id") == bookmark_id), None)
    if target is None:
        return ctx.fail(NOT_FOUND)
    target.update({"id": bookmark_id, "eventId": fields["eventId"], "cameraId": fields["cameraId"],
                   "archId": fields["archId"], "timestamp": fields["timestamp"], "name": name,
                   "comment": comment})
    rec["bookmarkCount"] = len(marks)
    await _push([rec])
    return ctx.ok({"id": bookmark_id})


@vsim.api(API, "DeleteBookmark")
async def delete_bookmark(ctx):
    rt = runtime(ctx.state)
    text = ctx.param("bookmarkIds")
    ids = wire.int_list(text) if isinstance(text, str) else None
    if ctx.version != 1 or not ids:
        return ctx.fail(errors.INVALID_PARAMETER)
    rt["deletes"].append(text)
    if rt["fail_delete"]:
        return ctx.fail(FAILED)
    changed = []
    for rec in _recordings(ctx.state):
        marks = rec.get("bookmark", [])
        kept = [b for b in marks if not (isinstance(b, dict) and b.get("id") in ids)]
        if len(kept) != len(marks):
            rec["bookmark"] = kept
            rec["bookmarkCount"] = len(kept)
            changed.append(rec)
    await _push(changed)
    return ctx.ok({})


async def _ctl(request):
    try:
        body = json.loads(await request.text() or "null")
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    state = request.app["vsim"].state
    rt = runtime(state)
    if body.get("fixtures") is True and not rt["fixtures"]:
        if not _add_fixtures(state):
            return web.json_response({"success": False}, status=404)
        rt["fixtures"] = True
    for switch in ("fail_save", "fail_delete"):
        if isinstance(body.get(switch), bool):
            rt[switch] = body[switch]
    return web.json_response({"success": True})


async def _ctl_state(request):
    rt = runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"saves": rt["saves"], "deletes": rt["deletes"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "recbookmark", _ctl)
    vsim.add_control_route(app, "GET", "recbookmark/state", _ctl_state)
