"""Server side of the recording share folders: "BORV.Vantory.Share" "ListRecShare" v1 on the host
(of the host's folders, or of the server named by "crvId") and, through the central-management
redirect, on the recording servers 3 and 5.

Fixture: data/shares.json, the folders of each server ("servers": id -> list). The host has a
folder named exactly "wardex" and a fractional quota; server 3 one named "Wardex" (another
case), a mounted remote folder (mountType 1) with the quota 2.9; server 5 a remote folder and a
negative fractional quota. Three fixture-only flags hide a folder unless the request's
inclusion switch (a JSON boolean) is true: "migrating" (blIncldMigrating), "encUnmounted"
(blIncldEncUnmount) and "remoteAbnormal" (blIncldRemoteAbnormal); a switch that is present
and no boolean is answered with error 120. The reply is {"total": n, "sharelist": [...]}.
An unknown server is answered with error 117.

Test control (test mode only):
    POST /__sim/share {"fail": id, "code": n, "count": k}
                    the next k (default 1) list calls for server id fail with error n
                    (default 117)
    POST /__sim/share {"total": id, "value": v}
                    server id reports "total" v (any JSON value) instead of its count
"""

import copy
import json

from aiohttp import web

import vsim
from vsim.handlers import webapi_path

KEY = "shares"
RUNTIME = "shares_runtime"
API = ("BORV.Vantory.Share", "ListRecShare")
SWITCHES = (("blIncldMigrating", "migrating"), ("blIncldEncUnmount", "encUnmounted"),
            ("blIncldRemoteAbnormal", "remoteAbnormal"))


def _runtime(state) -> dict:
    rt = state.get(RUNTIME)
    if rt is None:
        rt = {"fail": {}, "total": {}}
        state[RUNTIME] = rt
    return rt


def list_shares(state, crv_id, params) -> dict:
    """The reply of one list call of server crv_id with the call's parameters."""
    rt = _runtime(state)
    failure = rt["fail"].get(str(crv_id))
    if failure and failure["count"] > 0:
        failure["count"] -= 1
        return {"success": False, "error": {"code": failure["code"]}}
    folders = state[KEY]["servers"].get(str(crv_id))
    if folders is None:
        return {"success": False, "error": {"code": 117}}
    included = set()
    for switch, flag in SWITCHES:
        value = params.get(switch, False)
        if not isinstance(value, bool):
            return {"success": False, "error": {"code": 120}}
        if value:
            included.add(flag)
    shares = []
    for folder in folders:
        if any(folder.get(flag) and flag not in included for _, flag in SWITCHES):
            continue
        shares.append({k: copy.deepcopy(v) for k, v in folder.items() if k not in dict(SWITCHES).values()})
    total = rt["total"].get(str(crv_id), len(shares))
    return {"success": True, "data": {"total": total, "sharelist": shares}}


@vsim.api(*API)
async def list_rec_share(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    # The import table asks the host for the shares of a recording server by "crvId".
    crv_id = ctx.param("crvId", 0)
    if not isinstance(crv_id, int) or isinstance(crv_id, bool):
        return ctx.fail(120)
    return list_shares(ctx.state, crv_id, ctx.params)


def redirected(state, crv_id, call):
    if (call.get("api"), call.get("method")) != API:
        return None
    if crv_id == 0:
        return {"success": False, "error": {"code": 117}}
    return list_shares(state, crv_id, call)


webapi_path.REC_SERVER_CALLS.append(redirected)


async def _ctl_share(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    rt = _runtime(request.app["vsim"].state)
    if isinstance(body.get("fail"), int):
        rt["fail"][str(body["fail"])] = {"code": body.get("code", 117), "count": body.get("count", 1)}
    elif isinstance(body.get("total"), int):
        rt["total"][str(body["total"])] = body.get("value")
    else:
        return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True})


def routes(app):
    vsim.add_control_route(app, "POST", "share", _ctl_share)
