"""The client-side analytics settings of a camera's live view: "BORV.Vantory.Analytics.Setting"
"Save" v1, as the live-view analytics window sends it: "action" "save", "camId", "type" (0 to 6),
"showFrame", "showLine", "showVirtualFence" (booleans), "sens", "dwellTime", "direction",
"objSize" (integers) and "region" (text). A save of the host's camera is stored and becomes the
analytics members of its player record (camera_info.py: "analyticsType", "analyticsFrame",
"analyticsLine", "analyticsVirtualFence", "analyticsSens", "analyticsDwellTime",
"analyticsDirection", "analyticsObjSize", "analyticsRegion"), so the next load shows it. A member
missing or of another type is refused (error 120). Every call is recorded.

"BORV.Vantory.Camera" "List" v8 with "liveviewAnalytics" and "blCameraIdChecked" true and a
"camIdList" (the window's load, through camera.py): the player's records (camera_info.py) of the host cameras in "camIdList" (one integer,
or ids as text joined by ","), in that order, unknown ids left out, each with every analytics
member; until a save changes them, camera 1 has a No-Idle Zone with a quadrangle, 5 s dwell and
direction 2, camera 2 a Foreign Object with an object size out of range (40) and camera 3 a
Motion Detection zone (a block of cells in the middle of the picture) with high sensitivity; a
camera without such members answers the defaults (type 0). {"cameras": [...], "total": n}.
A camera list with a non-integer id is refused (120).

Test control (test mode only):
    POST /__sim/analytics_setting/switch {"fail": code}   the next save fails with the code
    GET  /__sim/analytics_setting {"calls": [params...] in order, "saved": {"<camId>": params}}
"""

import json

from aiohttp import web

import vsim
from vsim import wire
from vsim.failures import ControlError, Failures
from vsim.handlers import camera_info

KEY = "analytics_setting"
API = "BORV.Vantory.Analytics.Setting"
BAD_PARAMETER = 120
INTEGERS = {"camId": "camId", "type": "analyticsType", "sens": "analyticsSens", "dwellTime": "analyticsDwellTime",
            "direction": "analyticsDirection", "objSize": "analyticsObjSize"}
BOOLEANS = {"showFrame": "analyticsFrame", "showLine": "analyticsLine", "showVirtualFence": "analyticsVirtualFence"}


MEMBER_DEFAULTS = {"analyticsType": 0, "analyticsFrame": False, "analyticsLine": False,
                   "analyticsVirtualFence": False, "analyticsSens": 0, "analyticsDirection": 0,
                   "analyticsDwellTime": 0, "analyticsObjSize": 1, "analyticsRegion": ""}


def _zone_block(left: int, top: int, right: int, bottom: int) -> str:
    """The 40 x 30 grid text with the cells of columns left..right and rows top..bottom set."""
    return "".join("1" if left <= col <= right and top <= row <= bottom else "0"
                   for row in range(30) for col in range(40))


FIXTURE = {
    1: {"analyticsType": 6, "analyticsFrame": True, "analyticsLine": True, "analyticsVirtualFence": True,
        "analyticsSens": 1, "analyticsDirection": 2, "analyticsDwellTime": 5, "analyticsObjSize": 1,
        "analyticsRegion": "2000,2000,8000,2000,8000,8000,2000,8000,"},
    2: {"analyticsType": 3, "analyticsFrame": True, "analyticsLine": False, "analyticsVirtualFence": False,
        "analyticsSens": 0, "analyticsDirection": 0, "analyticsDwellTime": 10, "analyticsObjSize": 40,
        "analyticsRegion": _zone_block(0, 0, 39, 29)},
    3: {"analyticsType": 1, "analyticsFrame": True, "analyticsLine": False, "analyticsVirtualFence": False,
        "analyticsSens": 2, "analyticsDirection": 0, "analyticsDwellTime": 10, "analyticsObjSize": 1,
        "analyticsRegion": _zone_block(10, 8, 29, 21)},
}


def camera_list(ctx):
    """Called by camera.py for "List" v8 with "liveviewAnalytics"."""
    ids = wire.int_list(ctx.param("camIdList"))
    if ids is None:
        return ctx.fail(BAD_PARAMETER)
    records = camera_info.host_records(ctx.state, ids)
    saved = ctx.state.get("camera_info", {}).get("overrides", {})
    cameras = []
    for cam_id in ids:
        record = records.get(cam_id)
        if record is None:
            continue
        for key, value in {**MEMBER_DEFAULTS, **FIXTURE.get(cam_id, {})}.items():
            if key not in saved.get(cam_id, {}):
                record[key] = value
        cameras.append(record)
    return ctx.ok({"cameras": cameras, "total": len(cameras)})


def _data(state) -> dict:
    data = state.get(KEY)
    if data is None:
        data = {"calls": [], "saved": {}, "fail": Failures(methods=("Save",))}
        state[KEY] = data
    return data


@vsim.api(API, "Save")
async def save(ctx):
    data = _data(ctx.state)
    params = {k: v for k, v in ctx.params.items() if k not in ("api", "method", "version")}
    data["calls"].append(params)
    failed = data["fail"].reply("Save")
    if failed:
        return failed
    record = {}
    for key, member in INTEGERS.items():
        value = wire.int_value(params.get(key))
        if value is None or isinstance(params.get(key), str):
            return ctx.fail(BAD_PARAMETER)
        record[member] = value
    for key, member in BOOLEANS.items():
        if not isinstance(params.get(key), bool):
            return ctx.fail(BAD_PARAMETER)
        record[member] = params[key]
    region = params.get("region", "")
    if params.get("action") != "save" or not 0 <= record["analyticsType"] <= 6 or not isinstance(region, str):
        return ctx.fail(BAD_PARAMETER)
    record["analyticsRegion"] = region
    cam_id = record.pop("camId")
    data["saved"][str(cam_id)] = params
    camera_info.merge_override(ctx.state, cam_id, record)
    return ctx.ok()


async def _ctl_switch(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    try:
        if not isinstance(body, dict) or body.get("fail") is None:
            raise ControlError("no code")
        _data(request.app["vsim"].state)["fail"].arm_code(body, "Save")
    except ControlError:
        return web.json_response({"success": False, "error": "{\"fail\": code} expected"}, status=400)
    return web.json_response({"success": True})


async def _ctl_state(request):
    data = _data(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"calls": data["calls"], "saved": data["saved"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "analytics_setting/switch", _ctl_switch)
    vsim.add_control_route(app, "GET", "analytics_setting", _ctl_state)
