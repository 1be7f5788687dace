"""The layout editor's calls: "BORV.Vantory.Layout" "CamEnumAll" v2 (the camera records the
editor completes layout channels with), "LayoutSave" v1 and "LayoutDelete" v1.

Fixture: data/layout_editor.json, the editor's layout set: the automatic layout named "auto"
(id 0, first), a default grid, a grid linked to an e-map, a customised grid, a camera-group
layout, one whose camera group is gone, a sequence with broken, nested, repeated and
self-references, a second sequence, an alert layout whose interval (40) the editor does not
offer, a sequence with an interval of 45 and a layout without privilege (privilege 0). The layout list itself is served by handlers/sources.py ("List" v2).

CamEnumAll answers {"camera": [...]}: every camera of the source set with "id" (its id on its
recording server), "crvId", "archId" 0, "idOnHost", "name", "vendor", "model", "camStatus",
"deleted". It checks "crvId" (int), "enableCrvOnly", "onlineCrvOnly", "incDeleted" (bool) and
"appType" (0, 1 or 2); a failure is scripted through /__sim/script.

LayoutSave checks the save form: "id" (-1 for a new layout), "appType", "archId", "camGrpId",
"type" as integers; "isDefault" and "isFixAspectRatio" as the integers 0 or 1 (not bools);
"name" a non-empty text; "camList" an array of channel objects; "customPosList" flat text of
integers, four per cell, or empty; a live-view layout also "emapId" and "interval" as integers.
A new layout needs operation 26, an existing one operation 25 for an administrator or manager
and the edit bit (1) of its "privilege" for anybody else (error 105); an unknown id is error 117.
The record is stored in the list's form (flags as bools, "Channels", "customPosList" cells; a
transaction device's channel, "itemType" 5, with "itemIdOnRec", the device's id on its server,
as the fixture's layouts have it) under a new id of the server model (vsim/model) and
a default layout takes the mark from the others. LayoutDelete checks "appType", "archId" and
"idList" (text of comma-separated ids), needs operation 26, refuses the automatic layout (id 0)
and unknown ids (error 117). After answering, both push "layoutUpdate" with the changed records
(or the deleted ids) and queue the layout event task (type 5).

Test control (test mode only):
    POST /__sim/layouts/editor {}   the layout list and the automatic layout become this set
"""

import asyncio
import copy
import re

from aiohttp import web

import vsim
from vsim import model as server_model
from vsim import errors
from vsim.handlers import push_channel
from vsim.handlers import sources
from vsim.handlers import task_queue

NO_SUCH_LAYOUT = 117
OPER_EDIT_LAYOUT, OPER_ADD_LAYOUT = 25, 26
_FLAT = re.compile(r"^-?\d+(,-?\d+)*$")


def _layouts(state):
    return state["sources"]["layouts"]


def _is_int(value) -> bool:
    return isinstance(value, int) and not isinstance(value, bool)


def _is_manager(ctx) -> bool:
    return (ctx.user or {}).get("userPriv") in (1, 2)


@vsim.api("BORV.Vantory.Layout", "CamEnumAll")
async def cam_enum_all(ctx):
    if ctx.version != 2:
        return ctx.fail(104)
    flags = [ctx.param(k) for k in ("enableCrvOnly", "onlineCrvOnly", "incDeleted")]
    if not _is_int(ctx.param("crvId")) or not all(isinstance(f, bool) for f in flags) \
            or ctx.param("appType") not in (0, 1, 2) or isinstance(ctx.param("appType"), bool):
        return ctx.fail(errors.INVALID_PARAMETER)
    cameras = []
    for c in sources.all_cameras(ctx.state):
        if c.get("deleted") and not ctx.param("incDeleted"):
            continue
        crv = c.get("ownerCrvId", 0)
        cameras.append({"id": c.get("camIdOnRecServer", c["id"]) if crv else c["id"], "crvId": crv, "archId": 0,
                        "idOnHost": c["id"], "name": c["name"], "vendor": c.get("vendor", ""),
                        "model": c.get("model", ""), "camStatus": c.get("camStatus", 1),
                        "deleted": c.get("deleted", False)})
    return ctx.ok({"camera": cameras})


def _cells(text: str):
    numbers = [int(n) for n in text.split(",")] if text else []
    return [numbers[i:i + 4] for i in range(0, len(numbers), 4)]


def _pos_id_on_rec(state, item_id, crv_id) -> int:
    """The id a transaction device has on its own server (its host id for the host's), as the
    live view's transaction text asks for it."""
    for device in sources._data(state).get("pos", {}).get("data", []):  # pylint: disable=protected-access
        if isinstance(device, dict) and device.get("id") == item_id:
            return device.get("id_on_rec_server") or item_id if device.get("crv_id", 0) else item_id
    return item_id


def _channel(state, channel: dict) -> dict:
    """A channel of the save form as the list serves it."""
    item_type = channel.get("itemType", -1)
    item_id = channel.get("itemId", 0)
    record = {"itemType": item_type, "location": channel.get("location", 0), "crvId": channel.get("crvId", 0),
              "name": channel.get("name", ""), "itemName": channel.get("name", ""),
              "crvName": channel.get("crvName", ""), "mountId": channel.get("mountId", 0),
              "archId": channel.get("archId", 0), "regionId": channel.get("regionId", 0),
              "regionName": channel.get("regionName", "")}
    if item_type in (2, 5, 7, 8, 9):
        record.update({"itemId": item_id, "id": channel.get("camId", 0)})
        if item_type == 5:
            record["itemIdOnRec"] = _pos_id_on_rec(state, item_id, record["crvId"])
    elif item_type == 6:
        record.update({"itemId": item_id, "idOnHost": item_id, "id": item_id})
    else:
        record.update({"idOnHost": item_id, "id": channel.get("camId", 0)})
    return record


def _group_channels(state, group_id: int) -> list:
    groups = state["sources"]["camgroups"]["data"]
    group = next((g for g in groups if g.get("id") == group_id), None)
    if group is None:
        return []
    members = [{"itemType": 0, "location": 0, "idOnHost": c.get("id"), "id": c.get("id"), "crvId": 0,
                "name": c.get("name", "")} for c in group.get("camList", [])]
    return [{"itemType": 3, "location": 0, "idOnHost": group_id, "id": group_id, "crvId": 0,
             "name": group.get("name", ""), "grpCamList": members}]


def _check_save(ctx):
    p = ctx.param
    ints = ("id", "appType", "archId", "camGrpId", "type")
    if not all(_is_int(p(k)) for k in ints) or p("appType") not in (0, 1):
        return False
    if p("isDefault") not in (0, 1) or p("isFixAspectRatio") not in (0, 1) \
            or isinstance(p("isDefault"), bool) or isinstance(p("isFixAspectRatio"), bool):
        return False
    if not isinstance(p("name"), str) or not p("name").strip():
        return False
    if not isinstance(p("camList"), list) or not all(isinstance(c, dict) for c in p("camList")):
        return False
    custom = p("customPosList")
    if not isinstance(custom, str) or (custom and (not _FLAT.match(custom) or custom.count(",") % 4 != 3)):
        return False
    if p("appType") == 0 and not (_is_int(p("emapId")) and _is_int(p("interval"))):
        return False
    return True


async def _push_later(state, message, task):
    await asyncio.sleep(0.01)  # after the answer has left
    await push_channel.broadcast(message)
    await push_channel.broadcast(task)


def _record_message(records):
    return {"layoutUpdate": {"layoutRecord": {"updData": {"data": {"layout": copy.deepcopy(records)}}}}}


@vsim.api("BORV.Vantory.Layout", "LayoutSave")
async def layout_save(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    if not _check_save(ctx):
        return ctx.fail(errors.INVALID_PARAMETER)
    layouts = _layouts(ctx.state)
    layout_id = ctx.param("id")
    existing = next((l for l in layouts if l.get("id") == layout_id), None) if layout_id >= 0 else None
    if layout_id >= 0 and existing is None:
        return ctx.fail(NO_SUCH_LAYOUT)
    if existing is None:
        allowed = ctx.allows(OPER_ADD_LAYOUT)
    elif _is_manager(ctx):
        allowed = ctx.allows(OPER_EDIT_LAYOUT)
    else:
        allowed = bool(existing.get("privilege", 0) & 1)
    if not allowed:
        return ctx.fail(errors.NO_PERMISSION)
    if existing is None:
        layout_id = max((l.get("id", 0) for l in layouts), default=0) + 1
        existing = {"id": layout_id, "privilege": 3}
        layouts.append(existing)
    group = ctx.param("camGrpId")
    existing.update({
        "name": ctx.param("name"), "type": ctx.param("type"), "camGrpId": group if group >= 0 else -1,
        "isDefault": ctx.param("isDefault") == 1, "isFixAspectRatio": ctx.param("isFixAspectRatio"),
        "customPosList": _cells(ctx.param("customPosList")),
        "Channels": _group_channels(ctx.state, group) if group >= 0
        else [_channel(ctx.state, c) for c in ctx.param("camList")],
    })
    if ctx.param("appType") == 0:
        existing.update({"emapid": ctx.param("emapId"), "interval": ctx.param("interval")})
    changed = [existing]
    if existing["isDefault"]:
        for other in layouts:
            if other is not existing and other.get("isDefault"):
                other["isDefault"] = False
                changed.append(other)
    task = task_queue.event_message(ctx.state, 5, "update", layout_id, 0)
    asyncio.get_running_loop().create_task(_push_later(ctx.state, _record_message(changed), task))
    return ctx.ok({"id": layout_id})


@vsim.api("BORV.Vantory.Layout", "LayoutDelete")
async def layout_delete(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    text = ctx.param("idList")
    if not isinstance(text, str) or not _FLAT.match(text) or ctx.param("appType") not in (0, 1) \
            or isinstance(ctx.param("appType"), bool) or not _is_int(ctx.param("archId")):
        return ctx.fail(errors.INVALID_PARAMETER)
    if not ctx.allows(OPER_ADD_LAYOUT):
        return ctx.fail(errors.NO_PERMISSION)
    ids = [int(i) for i in text.split(",")]
    layouts = _layouts(ctx.state)
    known = {l.get("id") for l in layouts}
    if 0 in ids or not all(i in known for i in ids):
        return ctx.fail(NO_SUCH_LAYOUT)
    layouts[:] = [l for l in layouts if l.get("id") not in ids]
    message = {"layoutUpdate": {"layoutRecord": {"delData": {"data": [{"id": i} for i in ids]}}}}
    task = task_queue.event_message(ctx.state, 5, "delete", text, 0)
    asyncio.get_running_loop().create_task(_push_later(ctx.state, message, task))
    return ctx.ok()


async def _ctl_editor(request):
    state = request.app["vsim"].state
    fixture = state["layout_editor"]
    state["sources"]["layouts"] = copy.deepcopy(fixture["layouts"])
    state["sources"]["auto_layout"] = copy.deepcopy(fixture["layouts"][0])
    return web.json_response({"success": True})


def routes(app):
    vsim.add_control_route(app, "POST", "layouts/editor", _ctl_editor)


server_model.id_source("layout", lambda state: server_model.ids_of(_layouts(state))
                       + server_model.ids_of(sources._data(state).get("tl_layouts", [])))  # pylint: disable=protected-access
