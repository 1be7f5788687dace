"""Server side of the recording share folders: "BORV.Vantory.Share" "ListRecShare" v1 on the host
(of the host's folders, of the server named by "crvId", or with "crvId" -1 of the host and every
recording server behind it) and, through the central-management redirect, on the recording
servers 3 and 5. This module owns the recording folders; handlers/rec_storage.py changes them
(create, edit, delete, reconnect, encryption) through the functions below.

Fixture: data/shares.json, the folders of each server ("servers": id -> list), each with every
member of a recording folder record: "shareId" unique over all servers (the host's key of the
folder), "shareIdOnRec" (the id on its own server), mount type, volume format, mount status,
quota, names and paths ("shareVolume" the volume's name without a slash), flags, encryption state
"encType" (0 none, 1 encrypted and unmounted, 2 encrypted and mounted), recording limit and
camera count. A recording server the host lists without folders in the fixture (the
federation's of cms.py) has one, "surveillance" on volume1 (shareId 1000 + its id), as a set-up
server has, so that cameras can migrate to it. The host has a folder named exactly "wardex" on a copy-on-write volume, a
fractional quota on an encrypted, mounted and hidden folder; server 3 one named "Wardex"
(another case), a mounted NFS folder (mountType 1) with the quota 2.9 and an encrypted,
unmounted folder; server 5 an abnormal CIFS folder and a negative fractional quota. Three
fixture-only flags hide a folder unless the request's inclusion switch (a JSON boolean) is
true: "migrating" (blIncldMigrating), "encUnmounted" (blIncldEncUnmount) and "remoteAbnormal"
(blIncldRemoteAbnormal); a switch that is present and no boolean is answered with error 120.
The reply is {"total": n, "sharelist": [...]}, each record with "shareCrvId" its server. An
unknown server is answered with error 117.

Test control (test mode only):
    POST /__sim/share {"fail": id, "code": n, "count": k}
                    the next k (default 1) list calls for server id fail with error n
                    (default 117)
    POST /__sim/share {"total": id, "value": v}
                    server id reports "total" v (any JSON value) instead of its count
    GET  /__sim/share
                    {"calls": [{"crvId": id, "redirected": bool}]}: every list call in arrival
                    order, the server asked for (-1: all) and whether it came through the redirect
"""

import copy
import json

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures
from vsim.handlers import webapi_path

KEY = "shares"
RUNTIME = "shares_runtime"
API = ("BORV.Vantory.Share", "ListRecShare")
SWITCHES = (("blIncldMigrating", "migrating"), ("blIncldEncUnmount", "encUnmounted"),
            ("blIncldRemoteAbnormal", "remoteAbnormal"))


def _runtime(state) -> dict:
    rt = state.get(RUNTIME)
    if rt is None:
        rt = {"fail": Failures(), "total": {}, "calls": []}  # failures by server id (text)
        state[RUNTIME] = rt
    return rt


def servers(state) -> dict:
    """Server id (text) -> its folder records, the fixture state itself."""
    return state[KEY]["servers"]


def folders_of(state, crv_id) -> list:
    """The folder records of one server (the state's own list), or None for an unknown one."""
    return servers(state).get(str(crv_id))


def find(state, share_id):
    """(server id, folder record) of the folder with that host-wide id, or (None, None)."""
    for crv, folders in servers(state).items():
        for folder in folders:
            if folder.get("shareId") == share_id:
                return int(crv), folder
    return None, None


def find_on(state, crv_id, key, value):
    """The first folder of a server whose member key equals value, or None."""
    return next((f for f in folders_of(state, crv_id) or [] if f.get(key) == value), None)


def add_folder(state, crv_id, record) -> dict:
    """Appends a folder to a server with the next free ids; answers the stored record."""
    folders = folders_of(state, crv_id)
    record = dict(record)
    record["shareId"] = 1 + max((f.get("shareId", 0) for fs in servers(state).values() for f in fs), default=0)
    record["shareIdOnRec"] = 1 + max((f.get("shareIdOnRec", 0) for f in folders), default=0)
    folders.append(record)
    return record


def remove_folder(state, share_id) -> bool:
    for folders in servers(state).values():
        for i, folder in enumerate(folders):
            if folder.get("shareId") == share_id:
                del folders[i]
                return True
    return False


def _visible(state, crv_id, included) -> list:
    shares = []
    for folder in folders_of(state, crv_id):
        if any(folder.get(flag) and flag not in included for _, flag in SWITCHES):
            continue
        record = {k: copy.deepcopy(v) for k, v in folder.items() if k not in dict(SWITCHES).values()}
        record["shareCrvId"] = crv_id
        shares.append(record)
    return shares


def _listed_recording_server(state, crv_id) -> bool:
    """A recording server the host lists (a failover server is none)."""
    from vsim.handlers import cms  # pylint: disable=import-outside-toplevel
    return crv_id != 0 and any(s.get("id") == crv_id and s.get("slave_mode", 0) == 0 for s in cms.host_servers(state))


def _default_folder(crv_id) -> dict:
    """The one recording folder of a listed server the fixture gives none: what a recording
    server has after its set-up, so that cameras can be migrated to it."""
    return {"shareId": 1000 + crv_id, "shareIdOnRec": 1, "shareName": "surveillance", "description": "",
            "sharePath": "/volume1/surveillance", "shareVolume": "volume1", "mountType": 0, "volumeFormat": 2,
            "mountStatus": 0, "quota": 0, "blHidden": False, "blAutoMount": False, "blCOW": False, "encType": 0,
            "blMigrating": False, "enableRecLimit": False, "recLimitGB": 0, "camCnt": 0}


def recording_path(state, crv_id, name="") -> str:
    """The path of the folder a camera of server crv_id records to: its folder of that name, else
    the server's first folder that takes recordings (mounted, not migrating, not hidden by a
    fixture-only flag), else the set-up folder of a listed server without folders; "" when the
    server has none."""
    folders = folders_of(state, crv_id)
    if folders is None:
        return _default_folder(crv_id)["sharePath"] if _listed_recording_server(state, crv_id) else ""
    usable = [f for f in folders if f.get("mountStatus", 0) == 0 and not f.get("blMigrating")
              and not any(f.get(flag) for _, flag in SWITCHES)]
    named = [f for f in usable if name and f.get("shareName") == name]
    chosen = (named or usable or [{}])[0]
    return chosen.get("sharePath", "")


def list_shares(state, crv_id, params, redirected=False) -> dict:
    """The reply of one list call of server crv_id (-1: the host and every recording server)
    with the call's parameters; the call is logged."""
    rt = _runtime(state)
    rt["calls"].append({"crvId": crv_id, "redirected": redirected})
    failed = rt["fail"].reply(str(crv_id))
    if failed:
        return failed
    if crv_id != -1 and folders_of(state, crv_id) is None:
        if not _listed_recording_server(state, crv_id):
            return {"success": False, "error": {"code": 117}}
        shares = [dict(_default_folder(crv_id), shareCrvId=crv_id)]
        return {"success": True, "data": {"total": rt["total"].get(str(crv_id), 1), "sharelist": shares}}
    included = set()
    for switch, flag in SWITCHES:
        value = params.get(switch, False)
        if not isinstance(value, bool):
            return {"success": False, "error": {"code": 120}}
        if value:
            included.add(flag)
    ids = sorted((int(c) for c in servers(state)), key=lambda c: (c != 0, c)) if crv_id == -1 else [crv_id]
    shares = [record for crv in ids for record in _visible(state, crv, included)]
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
    return list_shares(state, crv_id, call, redirected=True)


webapi_path.REC_SERVER_CALLS.append(redirected)


async def _ctl_share(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    rt = _runtime(request.app["vsim"].state)
    if isinstance(body.get("fail"), int) and not isinstance(body["fail"], bool):
        try:
            rt["fail"].arm_named(dict(body, fail=str(body["fail"])))
        except ControlError:
            return web.json_response({"success": False}, status=400)
    elif isinstance(body.get("total"), int):
        rt["total"][str(body["total"])] = body.get("value")
    else:
        return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True})


async def _ctl_share_state(request):
    rt = _runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"calls": rt["calls"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "share", _ctl_share)
    vsim.add_control_route(app, "GET", "share", _ctl_share_state)
