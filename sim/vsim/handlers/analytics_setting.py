"""The client-side analytics settings of a camera's live view: "BORV.Vantory.Analytics.Setting"
"Save" v1, as the live-view analytics window sends it: "action" "save", "camId", "type" (0 to 6),
"showFrame", "showLine", "showVirtualFence" (booleans), "sens", "dwellTime", "direction",
"objSize" (integers) and "region" (text). A save of the host's camera is stored and becomes the
analytics members of its player record (camera_info.py: "analyticsType", "analyticsFrame",
"analyticsLine", "analyticsVirtualFence", "analyticsSens", "analyticsDwellTime",
"analyticsDirection", "analyticsObjSize", "analyticsRegion"), so the next load shows it. A member
missing or of another type is refused (error 120). Every call is recorded.

Test control (test mode only):
    POST /__sim/analytics_setting/switch {"fail": code}   the next save fails with the code
    GET  /__sim/analytics_setting {"calls": [params...] in order, "saved": {"<camId>": params}}
"""

import json

from aiohttp import web

import vsim
from vsim import wire
from vsim.handlers import camera_info

KEY = "analytics_setting"
API = "BORV.Vantory.Analytics.Setting"
BAD_PARAMETER = 120
INTEGERS = {"camId": "camId", "type": "analyticsType", "sens": "analyticsSens", "dwellTime": "analyticsDwellTime",
            "direction": "analyticsDirection", "objSize": "analyticsObjSize"}
BOOLEANS = {"showFrame": "analyticsFrame", "showLine": "analyticsLine", "showVirtualFence": "analyticsVirtualFence"}


def _data(state) -> dict:
    data = state.get(KEY)
    if data is None:
        data = {"calls": [], "saved": {}, "fail": None}
        state[KEY] = data
    return data


@vsim.api(API, "Save")
async def save(ctx):
    data = _data(ctx.state)
    params = {k: v for k, v in ctx.params.items() if k not in ("api", "method", "version")}
    data["calls"].append(params)
    if data["fail"] is not None:
        code, data["fail"] = data["fail"], None
        return ctx.fail(code)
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
    if not isinstance(body, dict) or not isinstance(body.get("fail"), int):
        return web.json_response({"success": False, "error": "{\"fail\": code} expected"}, status=400)
    _data(request.app["vsim"].state)["fail"] = body["fail"]
    return web.json_response({"success": True})


async def _ctl_state(request):
    data = _data(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"calls": data["calls"], "saved": data["saved"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "analytics_setting/switch", _ctl_switch)
    vsim.add_control_route(app, "GET", "analytics_setting", _ctl_state)
