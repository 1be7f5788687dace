"""The failover policy of a central-management host: "BORV.Vantory.CMS.Failover" "LoadSetting" and
"SaveSetting" (v1), one record with the disconnection time in seconds.

"SaveSetting" takes every member of the record with its type (booleans, "disconTm" a whole number
of minutes in seconds from 60 to 3600, "storageErrCond" and "camCap" 0 or 1) and refuses anything
else with error 120.

Fixture: data/cms_failover.json: "setting", the record as loaded.

Test control (test mode only):
    POST /__sim/cms_failover {"fail": {"LoadSetting": n, "SaveSetting": n}}
                    the next n calls of a method fail with error 117
    GET  /__sim/cms_failover
                    {"setting": the record, "saves": n}
"""

import json

from aiohttp import web

import vsim

KEY = "cms_failover"
API = "BORV.Vantory.CMS.Failover"
BOOLS = ("blEnableAutoFailover", "checkStorageErr", "checkVTRYPkgSts", "checkVTRYUninstall", "checkVTRYDisable",
         "blEnableAutoRestore", "synRecording")


def _data(state) -> dict:
    data = state[KEY]
    if "_runtime" not in data:
        data["_runtime"] = {"fail": {}, "saves": 0}
    return data


def _failing(state, method):
    fail = _data(state)["_runtime"]["fail"]
    if fail.get(method, 0) > 0:
        fail[method] -= 1
        return True
    return False


def _is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


@vsim.api(API, "LoadSetting")
async def load_setting(ctx):
    if _failing(ctx.state, "LoadSetting"):
        return ctx.fail(117)
    return ctx.ok(dict(_data(ctx.state)["setting"]))


@vsim.api(API, "SaveSetting")
async def save_setting(ctx):
    if _failing(ctx.state, "SaveSetting"):
        return ctx.fail(117)
    record = {}
    for key in BOOLS:
        if not isinstance(ctx.param(key), bool):
            return ctx.fail(120)
        record[key] = ctx.param(key)
    seconds = ctx.param("disconTm")
    if not _is_int(seconds) or seconds < 60 or seconds > 3600 or seconds % 60:
        return ctx.fail(120)
    record["disconTm"] = seconds
    for key in ("storageErrCond", "camCap"):
        if not _is_int(ctx.param(key)) or ctx.param(key) not in (0, 1):
            return ctx.fail(120)
        record[key] = ctx.param(key)
    data = _data(ctx.state)
    data["setting"] = record
    data["_runtime"]["saves"] += 1
    return ctx.ok()


async def _ctl_post(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    fail = body.get("fail") if isinstance(body, dict) else None
    if not isinstance(fail, dict) or not all(
            m in ("LoadSetting", "SaveSetting") and _is_int(n) and n >= 0 for m, n in fail.items()):
        return web.json_response({"success": False}, status=400)
    _data(request.app["vsim"].state)["_runtime"]["fail"].update(fail)
    return web.json_response({"success": True})


async def _ctl_get(request):
    data = _data(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"setting": data["setting"], "saves": data["_runtime"]["saves"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "cms_failover", _ctl_post)
    vsim.add_control_route(app, "GET", "cms_failover", _ctl_get)
