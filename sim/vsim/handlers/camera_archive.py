"""Server side of the camera import and export wizards on the host: "BORV.Vantory.Share" "List"
v1 (the shared folders a user may write, "sharePriv" 3 for importing and 2 for exporting),
"BORV.Vantory.Camera.Import" "ArchiveEnum", "ArchiveCamEnum" and "Save" v1, and
"BORV.Vantory.Camera.Export" "CheckName" and "Save" v1.

Fixture: data/camera_archive.json. "shares": the folders with "value", "display" (one empty) and
"freesize" ("public" with room, "backup" with 1, which the client refuses). "archives": the
configuration files per folder ("empty" has none). "cameras": the cameras of each file
("<folder>/<file>"): records on shares the recording share list names, one on a share it does
not name, a Netatmo camera without address, members the client must send back untouched.
"exported": the configuration names per folder that "CheckName" reports as conflicts.

"List" with "blLocalOnly" true is the recording storage's list of shared folders
(handlers/rec_storage.py). "ArchiveEnum" and "ArchiveCamEnum" refuse an unknown folder or file with 117. "Import.Save" keeps
what it got ("imports") and answers {"DpVerDiff": flag}. "Export.Save" keeps what it got
("exports"), adds the name to "exported" and refuses a "camlistid" that is no list of decimal
ids with 120.

Test control (test mode only):
    POST /__sim/camarchive {"importError": code}
                    every "Import.Save" fails with that error (407: central management turned
                    off elsewhere); null clears it
    POST /__sim/camarchive {"capChanged": bool}
                    the "DpVerDiff" flag of "Import.Save"
    POST /__sim/camarchive {"shares": [...]}
                    replaces the folder list
    GET  /__sim/camarchive          {"imports": [...], "exports": [...], "exported": {...}}
"""

import copy
import json
import re

from aiohttp import web

import vsim

KEY = "camera_archive"
RUNTIME = "camera_archive_runtime"


def _data(state) -> dict:
    return state[KEY]


def _runtime(state) -> dict:
    rt = state.get(RUNTIME)
    if rt is None:
        rt = {"importError": None, "capChanged": False, "imports": [], "exports": []}
        state[RUNTIME] = rt
    return rt


@vsim.api("BORV.Vantory.Share", "List")
async def share_list(ctx):
    if ctx.param("blLocalOnly") is True:
        # The shared folders that may become recording folders: the storage module's form.
        from vsim.handlers import rec_storage  # pylint: disable=import-outside-toplevel
        return rec_storage.answer_here(ctx, "BORV.Vantory.Share", "List")
    if ctx.param("sharePriv") not in (2, 3):
        return ctx.fail(120)
    shares = copy.deepcopy(_data(ctx.state)["shares"])
    if ctx.param("sharePriv") == 3:
        for share in shares:
            share.pop("freesize", None)
    return ctx.ok({"sharelist": shares, "total": len(shares)})


@vsim.api("BORV.Vantory.Camera.Import", "ArchiveEnum")
async def archive_enum(ctx):
    archives = _data(ctx.state)["archives"].get(ctx.param("shareName"))
    if not isinstance(ctx.param("shareName"), str) or archives is None:
        return ctx.fail(117)
    return ctx.ok({"archivelist": copy.deepcopy(archives)})


@vsim.api("BORV.Vantory.Camera.Import", "ArchiveCamEnum")
async def archive_cam_enum(ctx):
    share, archive = ctx.param("shareName"), ctx.param("archiveName")
    if not isinstance(share, str) or not isinstance(archive, str) or not isinstance(ctx.param("serverId"), int):
        return ctx.fail(120)
    cameras = _data(ctx.state)["cameras"].get("%s/%s" % (share, archive))
    if cameras is None:
        return ctx.fail(117)
    return ctx.ok({"camlist": copy.deepcopy(cameras)})


@vsim.api("BORV.Vantory.Camera.Import", "Save")
async def import_save(ctx):
    rt = _runtime(ctx.state)
    rt["imports"].append({k: copy.deepcopy(ctx.param(k)) for k in
                          ("camlist", "camServerId", "shareName", "archiveName", "actFromHost")})
    if not isinstance(ctx.param("camlist"), list) or not isinstance(ctx.param("camServerId"), int):
        return ctx.fail(120)
    if rt["importError"] is not None:
        return ctx.fail(rt["importError"])
    return ctx.ok({"DpVerDiff": rt["capChanged"]})


def _share_names(state):
    return {s.get("value") for s in _data(state)["shares"]}


@vsim.api("BORV.Vantory.Camera.Export", "CheckName")
async def export_check_name(ctx):
    name, share = ctx.param("name"), ctx.param("share")
    if not isinstance(name, str) or not isinstance(share, str) or share not in _share_names(ctx.state):
        return ctx.fail(120)
    taken = _data(ctx.state)["exported"].get(share, [])
    return ctx.ok({"conflict": 1 if name in taken else 0})


@vsim.api("BORV.Vantory.Camera.Export", "Save")
async def export_save(ctx):
    rt = _runtime(ctx.state)
    name, share, ids = ctx.param("name"), ctx.param("share"), ctx.param("camlistid")
    rt["exports"].append({"name": name, "share": share, "camlistid": ids})
    # A single id arrives decoded as a number.
    if isinstance(ids, int) and not isinstance(ids, bool):
        ids = str(ids)
    if not isinstance(name, str) or not isinstance(share, str) or not isinstance(ids, str) \
            or not re.fullmatch(r"\d+(,\d+)*", ids) or share not in _share_names(ctx.state):
        return ctx.fail(120)
    exported = _data(ctx.state)["exported"].setdefault(share, [])
    if name not in exported:
        exported.append(name)
    return ctx.ok()


async def _ctl_set(request):
    try:
        body = json.loads(await request.text())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    state = request.app["vsim"].state
    rt = _runtime(state)
    if "importError" in body:
        rt["importError"] = body["importError"]
    if "capChanged" in body:
        rt["capChanged"] = bool(body["capChanged"])
    if isinstance(body.get("shares"), list):
        _data(state)["shares"] = body["shares"]
    return web.json_response({"success": True})


async def _ctl_get(request):
    state = request.app["vsim"].state
    rt = _runtime(state)
    return web.json_response({"success": True, "data": {"imports": rt["imports"], "exports": rt["exports"],
                                                        "exported": _data(state)["exported"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "camarchive", _ctl_set)
    vsim.add_control_route(app, "GET", "camarchive", _ctl_get)
