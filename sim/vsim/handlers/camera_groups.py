"""Server side of the camera group app: "BORV.Vantory.Camera.Group" "Enum", "Save" and "Delete"
v1 on the host. The groups are the "camgroups" of data/sources.json (state["sources"]), so the
source stores and the source tree see every change.

"Enum" answers {"data": [...groups], "total": n} (a camera without "crvId" gets its group's) and, with "blGetSortInfo" true, "sortInfo"
(the saved sort of the group list, "id,asc" at start). "Save" takes "groupList", an array of
exactly one group ("id" -1 makes a new group with the next free id; an existing id replaces that
group's name, description and cameras), refuses a missing or duplicate name (same case) with
error 400 and an unknown id with 418, and answers {"groupList": [{"id": saved id}]}. "Delete"
takes "id", decimal ids joined by ",", refuses any unknown or malformed id with 418 and removes
nothing then. Every change queues the event task of a group change (type 15, param1 the ids,
task_queue.event_message) and pushes it to every open push socket.

Test control (test mode only):
    POST /__sim/camgroup {"nogrouplist": true}
                    "Save" answers without "groupList" (the reply the app must still survive)
    POST /__sim/camgroup {"sortInfo": "name,desc"}
                    the sort "Enum" reports
    POST /__sim/camgroup {"generate": n, "members": m}
                    after the fixture's groups n made ones "Group 00001", ... (0 <= n <=
                    MAX_MADE; 0 takes them away again), ids after every other group's (from
                    MADE_FIRST + 1 at least), each of the
                    fixture's cameras "Lobby" and "Parking Lot"; the first of them holds the
                    first m made cameras of the list size (made_cameras.py: "Camera <id>" on
                    the host) instead, so that m may be at most their count; refused with 400
                    otherwise. Answers {"groups": the total}
    GET  /__sim/camgroup            the groups and the saved calls ("saves", "deletes")
Failures of single calls are scripted with POST /__sim/script.
"""

import copy
import json

from aiohttp import web

import vsim
from vsim.handlers import made_cameras, push_channel

API = "BORV.Vantory.Camera.Group"
RUNTIME = "camgroups_runtime"
MADE_FIRST = 100000
MAX_MADE = 100000
# The fixture's cameras a made group holds (data/sources.json's host cameras 1 and 2).
_MADE_MEMBERS = [{"id": 1, "crvId": 0, "camIdOnRecServer": 1, "name": "Lobby", "status": 1},
                 {"id": 2, "crvId": 0, "camIdOnRecServer": 2, "name": "Parking Lot", "status": 1}]


def _groups(state) -> list:
    return state["sources"]["camgroups"]["data"]


def _runtime(state) -> dict:
    rt = state.get(RUNTIME)
    if rt is None:
        rt = {"sortInfo": "id,asc", "nogrouplist": False, "saves": [], "deletes": []}
        state[RUNTIME] = rt
    return rt


async def _push_change(state, ids):
    from vsim.handlers import task_queue  # pylint: disable=import-outside-toplevel
    await push_channel.broadcast(task_queue.event_message(state, 15, ",".join(str(i) for i in ids)))


@vsim.api(API, "Enum")
async def enum_groups(ctx):
    # The answer is only written out: each group a new record over the stored members, its
    # cameras shared but for those that need their server named (as the host's own records do).
    # A copy of every record took most of the answer's time at 10,000 groups.
    groups = []
    for stored in _groups(ctx.state):
        group = dict(stored)
        cams = stored.get("camList")
        if isinstance(cams, list):
            crv = stored.get("crvId", 0)
            group["camList"] = [cam if not isinstance(cam, dict) or "crvId" in cam else {**cam, "crvId": crv}
                                for cam in cams]
        groups.append(group)
    data = {"data": groups, "total": len(groups)}
    if ctx.param("blGetSortInfo") is True:
        data["sortInfo"] = _runtime(ctx.state)["sortInfo"]
    return ctx.ok(data)


@vsim.api(API, "Save")
async def save_group(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    rt = _runtime(ctx.state)
    group_list = ctx.param("groupList")
    if not isinstance(group_list, list) or len(group_list) != 1 or not isinstance(group_list[0], dict):
        return ctx.fail(120)
    group = group_list[0]
    rt["saves"].append(copy.deepcopy(group))
    gid, name = group.get("id"), group.get("name")
    if not isinstance(gid, int) or isinstance(gid, bool) or not isinstance(name, str) or not name:
        return ctx.fail(120)
    cams = group.get("camList", [])
    if not isinstance(cams, list):
        return ctx.fail(120)
    groups = _groups(ctx.state)
    if any(g["name"] == name and g["id"] != gid for g in groups):
        return ctx.fail(400)
    record = {"name": name, "desc": group.get("desc", ""), "crvId": 0, "privilege": 3,
              "camList": [{"id": c.get("id"), "crvId": c.get("crvId"), "camIdOnRecServer": c.get("camIdOnRecServer"),
                           "name": c.get("name")} for c in cams if isinstance(c, dict)]}
    if gid == -1:
        gid = max((g["id"] for g in groups), default=0) + 1
        record["id"] = gid
        groups.append(record)
    else:
        existing = next((g for g in groups if g["id"] == gid), None)
        if existing is None:
            return ctx.fail(418)
        existing.update(record)
    await _push_change(ctx.state, [gid])
    if rt["nogrouplist"]:
        return ctx.ok({})
    return ctx.ok({"groupList": [{"id": gid}]})


@vsim.api(API, "Delete")
async def delete_groups(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    text = ctx.param("id")
    _runtime(ctx.state)["deletes"].append(text)
    groups = _groups(ctx.state)
    # A single id arrives decoded as a number; several as the text "2,5".
    parts = [str(text)] if isinstance(text, int) and not isinstance(text, bool) else (
        text.split(",") if isinstance(text, str) else None)
    try:
        ids = [int(p) for p in parts] if parts else None
    except ValueError:
        ids = None
    known = {g["id"] for g in groups}
    if not ids or any(i not in known for i in ids):
        return ctx.fail(418)
    groups[:] = [g for g in groups if g["id"] not in ids]
    await _push_change(ctx.state, ids)
    return ctx.ok()


def _made_group(gid: int, k: int, members: list) -> dict:
    return {"id": gid, "crvId": 0, "name": "Group %05d" % k, "desc": "Made group %d" % k,
            "privilege": 3, "camList": copy.deepcopy(members)}


def make_groups(state, n: int, members: int) -> None:
    """After the fixture's groups n made ones (those made before go); the first holds the first
    `members` made cameras. Their ids follow every other group's, at least MADE_FIRST + 1."""
    rt = _runtime(state)
    groups = _groups(state)
    made = set(rt.get("made", ()))
    groups[:] = [g for g in groups if g.get("id") not in made]
    first = max([MADE_FIRST] + [g.get("id", 0) for g in groups]) + 1
    cameras = [{"id": c["id"], "crvId": 0, "camIdOnRecServer": c["id"], "name": c["name"], "status": 1}
               for c in made_cameras.source_records(state)[:members]]
    groups += [_made_group(first + k - 1, k, cameras if k == 1 and members > 0 else _MADE_MEMBERS)
               for k in range(1, n + 1)]
    rt["made"] = list(range(first, first + n))


async def _ctl_set(request):
    try:
        body = json.loads(await request.text())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    state = request.app["vsim"].state
    rt = _runtime(state)
    if "generate" in body:
        n, members = body.get("generate"), body.get("members", 0)
        counts = (n, members)
        if any(not isinstance(v, int) or isinstance(v, bool) or v < 0 for v in counts) or n > MAX_MADE or \
                members > made_cameras.count(state):
            return web.json_response({"success": False}, status=400)
        make_groups(state, n, members)
        return web.json_response({"success": True, "data": {"groups": len(_groups(state))}})
    if "nogrouplist" in body:
        rt["nogrouplist"] = bool(body["nogrouplist"])
    if isinstance(body.get("sortInfo"), str):
        rt["sortInfo"] = body["sortInfo"]
    return web.json_response({"success": True})


async def _ctl_get(request):
    state = request.app["vsim"].state
    rt = _runtime(state)
    return web.json_response({"success": True, "data": {"groups": _groups(state), "saves": rt["saves"],
                                                        "deletes": rt["deletes"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "camgroup", _ctl_set)
    vsim.add_control_route(app, "GET", "camgroup", _ctl_get)
