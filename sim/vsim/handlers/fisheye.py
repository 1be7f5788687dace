"""The dewarped regions of the host's fisheye cameras: "BORV.Vantory.Fisheye" "Load", "Save" and
"Delete" v1, over the regions the source stores preload (data/sources.json "camextra" "feRegion"
"0": per camera {"id": camera id, "feRegionList": [...]}), so that a saved region is what the
live view's region items list at the next sign-in.

A region: {"id", "name", "type" (dewarp type 0 to 4), "regions" (sub-views, each {"type",
"posX", "posY", "zoom"})}.

Calls:
    Load    camIdList (one id, or ids as text joined by ",") -> {"feRegionList": [...]}, the
            regions of those cameras in stored order
    Save    id (0 for a new region), name (non-empty text), type (0 to 4), regions (the sub-view
            array as JSON text), camId -> {"id": the region's id}; a new one takes the next
            free id; another camera's region id or unreadable sub-views are refused (120)
    Delete  id (ids as text joined by ","), camId -> {}; unknown ids are left alone
Every call is recorded with its parameters.

Test control (test mode only):
    POST /__sim/fisheye/switch {"fail": {"<method>": code}}   the next call of that method fails
                 with the code
    GET  /__sim/fisheye/calls  {"calls": [{"method", "params"}...] in order}
    POST /__sim/fisheye/enable {"id": n}   switches the host camera n on (data/seed_cameras.json "player":
                 "enabled", "camStatus" 1), so that the fixture's disabled fisheye camera 3 streams
                 its round picture
"""

import copy
import json

from aiohttp import web

import vsim
from vsim import wire
from vsim.failures import ControlError, Failures

KEY = "fisheye"
API = "BORV.Vantory.Fisheye"
BAD_PARAMETER = 120
MAX_SUBVIEWS = 16


def _data(state) -> dict:
    data = state.get(KEY)
    if data is None:
        data = {"calls": [], "fail": Failures()}
        state[KEY] = data
    return data


def _cameras(state) -> list:
    extra = state["sources"].setdefault("camextra", {}).setdefault("feRegion", {})
    return extra.setdefault("0", [])


def _regions_of(state, cam_id: int) -> list:
    for camera in _cameras(state):
        if camera.get("id") == cam_id:
            return camera.setdefault("feRegionList", [])
    camera = {"id": cam_id, "feRegionList": []}
    _cameras(state).append(camera)
    return camera["feRegionList"]


def _begin(ctx):
    """Records the call; the failure code switched on for it, else None."""
    data = _data(ctx.state)
    params = {k: v for k, v in ctx.params.items() if k not in ("api", "method", "version")}
    data["calls"].append({"method": ctx.method, "params": params})
    return data["fail"].take(ctx.method)


def _subviews(text):
    try:
        views = json.loads(text) if isinstance(text, str) else text
    except ValueError:
        return None
    if not isinstance(views, list) or len(views) > MAX_SUBVIEWS:
        return None
    out = []
    for view in views:
        if not isinstance(view, dict):
            return None
        item = {k: wire.int_value(view.get(k, 0)) for k in ("type", "posX", "posY", "zoom")}
        if any(v is None for v in item.values()):
            return None
        out.append(item)
    return out


@vsim.api(API, "Load")
async def load(ctx):
    fail = _begin(ctx)
    if fail is not None:
        return ctx.fail(fail)
    ids = wire.int_list(ctx.param("camIdList"))
    if ids is None:
        return ctx.fail(BAD_PARAMETER)
    regions = []
    for cam_id in ids:
        regions += copy.deepcopy(_regions_of(ctx.state, cam_id))
    return ctx.ok({"feRegionList": regions})


@vsim.api(API, "Save")
async def save(ctx):
    fail = _begin(ctx)
    if fail is not None:
        return ctx.fail(fail)
    region_id, cam_id = wire.int_value(ctx.param("id")), wire.int_value(ctx.param("camId"))
    dewarp, name = wire.int_value(ctx.param("type")), ctx.param("name")
    views = _subviews(ctx.param("regions"))
    if (region_id is None or cam_id is None or dewarp is None or not 0 <= dewarp <= 4 or
            not isinstance(name, str) or not name.strip() or views is None):
        return ctx.fail(BAD_PARAMETER)
    regions = _regions_of(ctx.state, cam_id)
    record = {"name": name, "type": dewarp, "regions": views}
    if region_id == 0:
        used = [r.get("id", 0) for c in _cameras(ctx.state) for r in c.get("feRegionList", [])]
        region_id = max(used + [0]) + 1
        regions.append({"id": region_id, **record})
    else:
        found = next((r for r in regions if r.get("id") == region_id), None)
        if found is None:
            return ctx.fail(BAD_PARAMETER)
        found.update(record)
    return ctx.ok({"id": region_id})


@vsim.api(API, "Delete")
async def delete(ctx):
    fail = _begin(ctx)
    if fail is not None:
        return ctx.fail(fail)
    ids, cam_id = wire.int_list(ctx.param("id")), wire.int_value(ctx.param("camId"))
    if ids is None or cam_id is None:
        return ctx.fail(BAD_PARAMETER)
    regions = _regions_of(ctx.state, cam_id)
    regions[:] = [r for r in regions if r.get("id") not in ids]
    return ctx.ok()


async def _ctl_switch(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict) or not isinstance(body.get("fail", {}), dict):
        return web.json_response({"success": False, "error": "object expected"}, status=400)
    try:
        _data(request.app["vsim"].state)["fail"].arm_codes(body.get("fail", {}))
    except ControlError:
        return web.json_response({"success": False, "error": "object expected"}, status=400)
    return web.json_response({"success": True})


async def _ctl_calls(request):
    return web.json_response({"success": True, "data": {"calls": _data(request.app["vsim"].state)["calls"]}})


async def _ctl_enable(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    cameras = request.app["vsim"].state["cameras"]["cameras"]
    found = next((c for c in cameras if isinstance(body, dict) and c.get("id") == body.get("id")), None)
    if found is None:
        return web.json_response({"success": False, "error": "a host camera's id expected"}, status=400)
    found.update({"enabled": True, "camStatus": 1})
    return web.json_response({"success": True})


def routes(app):
    vsim.add_control_route(app, "POST", "fisheye/switch", _ctl_switch)
    vsim.add_control_route(app, "GET", "fisheye/calls", _ctl_calls)
    vsim.add_control_route(app, "POST", "fisheye/enable", _ctl_enable)
