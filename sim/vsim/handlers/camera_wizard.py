"""Batch verification, check, add and progress of found cameras:
"BORV.Vantory.CameraCap" "CamBatAddVerify" v1 and the "BORV.Vantory.Camera.Wizard" module:
"CamBatAddCheck" v2 (on the receiving server: the host, or a recording server through
"BORV.Vantory.CMS" "Redirect"), "CamBatAddSaveAll" v2, "GetBatSaveProgress" v1 and
"BatAddProgressDone" v1. The batch add and batch edit grow this module.

The camera lists arrive sealed: the member ("camList" of the verification, "data" of the check
and the add) is the base64 text of its JSON, AES-256-CBC encrypted (salted, MD5 key derivation)
under a pass phrase that arrives only inside the RSA-encrypted block ("listKey"). A member that
arrives in clear, or does not open, is refused (error 120).

Fixture: data/camera_wizard.json: "accounts" ([{"ip", "port", "username", "password"}]) and
"defaultAccount" for any other camera, the credentials a verification passes with; "folders",
the names whose recording folder exists (the check answers them in "dupNameList", with empty
parts between names as the server writes them); "progress", the scripted answers of
"GetBatSaveProgress" for a task, one per poll (the last repeats); "pid", the first task id.

"CamBatAddVerify" answers {"resultList": [{"tmpId", "name", "result"}]}, result 0 when the
camera's user name and password match, 1 otherwise. "CamBatAddSaveAll" starts a task and answers
{"pid"}; in complete mode "data" must also hold the camera editor's save members
(COMPLETE_MEMBERS) and the firmware, or the add is refused with error 101 and nothing starts.
"GetBatSaveProgress" {"pid"} answers {"progress"} of that task (error 400 for an unknown
task); the first answer of 100 or more adds the task's cameras to the camera list (camera_list.py:
new ids, "name", "host", "port", "vendor", "model" as sent) and to the source set (sources.py, so
the names a later add must avoid hold them) and pushes them as "camUpdate"
"updData" once the answer has left, as the server does when its batch is over.
"BatAddProgressDone" {"pid"} ends it. Refusals come from the framework's scripted answers.

Test control (test mode only):
    POST /__sim/camwizard {"progress": [..]}  the progress sequence of tasks started later
    POST /__sim/camwizard {"stall": n}        tasks started later stand still at n
    GET  /__sim/camwizard/state               {"calls": [{"method", "crvId", "params"} with every
                                              password left out], "tasks": {pid: {"polls",
                                              "done", "added": [camera ids]}}}
"""

import asyncio
import base64
import copy
import json

from aiohttp import web

import vsim
from vsim.handlers import camera_list, push_channel, session, sources, webapi_path

KEY = "camera_wizard"
RUNTIME = "camera_wizard_runtime"
API = "BORV.Vantory.Camera.Wizard"
LIST_KEY = "listKey"
# What the camera editor's save always writes into a complete add's "data", beside the firmware.
COMPLETE_MEMBERS = ("profileSettingList",)


def _runtime(state) -> dict:
    rt = state.get(RUNTIME)
    if rt is None:
        data = state[KEY]
        rt = {"calls": [], "tasks": {}, "next_pid": int(data.get("pid", 31)),
              "progress": list(data.get("progress", [100]))}
        state[RUNTIME] = rt
    return rt


def _json_param(value):
    """Parameters travel JSON-encoded, inside the encrypted block too."""
    try:
        return json.loads(value)
    except (TypeError, ValueError):
        return value


def _unseal(params, name):
    """The sealed member's JSON value, or None when it is missing, in clear or does not open."""
    sealed = params.get(name)
    if not isinstance(sealed, str):
        return None
    block = webapi_path.decrypt_block(params.get(webapi_path.CIPHER_KEY)) or {}
    phrase = _json_param(block.get(LIST_KEY))
    if not isinstance(phrase, str) or not phrase:
        return None
    try:
        plain = session._aes_decrypt(base64.b64decode(sealed), phrase.encode("utf-8"))
        return json.loads(plain.decode("utf-8")) if plain is not None else None
    except (ValueError, TypeError, UnicodeDecodeError):
        return None


def _strip(value):
    if isinstance(value, dict):
        return {k: _strip(v) for k, v in value.items() if k != "password"}
    if isinstance(value, list):
        return [_strip(v) for v in value]
    return value


def _record(state, method, crv_id, params):
    _runtime(state)["calls"].append({"method": method, "crvId": crv_id, "params": _strip(params)})


def _cameras(value):
    return [c for c in value if isinstance(c, dict)] if isinstance(value, list) else None


def _account(state, camera):
    data = state[KEY]
    for entry in data.get("accounts", []):
        if entry["ip"] == camera.get("ip") and entry["port"] == camera.get("port"):
            return entry
    return data.get("defaultAccount", {})


@vsim.api("BORV.Vantory.CameraCap", "CamBatAddVerify")
async def bat_add_verify(ctx):
    cameras = _cameras(_unseal(ctx.params, "camList"))
    if cameras is None:
        _record(ctx.state, "CamBatAddVerify", 0, {"sealed": False})
        return ctx.fail(120)
    _record(ctx.state, "CamBatAddVerify", 0, {"camList": cameras})
    results = []
    for camera in cameras:
        account = _account(ctx.state, camera)
        passed = (camera.get("username") == account.get("username")
                  and camera.get("password") == account.get("password"))
        results.append({"tmpId": camera.get("tmpId"), "name": camera.get("name"), "result": 0 if passed else 1})
    return ctx.ok({"resultList": results})


def _check(ctx, crv_id, params):
    data = _unseal(params, "data")
    cameras = _cameras(data.get("camList")) if isinstance(data, dict) else None
    if cameras is None:
        _record(ctx.state, "CamBatAddCheck", crv_id, {"sealed": False})
        return ctx.fail(120)
    _record(ctx.state, "CamBatAddCheck", crv_id, {"data": data})
    folders = ctx.state[KEY].get("folders", [])
    taken = [c.get("name") for c in cameras if c.get("name") in folders]
    # The server's list has empty parts: a leading and a trailing comma and doubled ones.
    text = ("," + ",,".join(taken) + ",") if taken else ""
    return ctx.ok({"dupNameList": text})


@vsim.api(API, "CamBatAddCheck")
async def bat_add_check(ctx):
    return _check(ctx, 0, ctx.params)


def _served(ctx, crv_id, call):
    if call.get("api") != API or call.get("method") != "CamBatAddCheck":
        return None
    return _check(ctx, crv_id, ctx.params)


webapi_path.REC_SERVER_CTX_CALLS.append(_served)


@vsim.api(API, "CamBatAddSaveAll")
async def bat_add_save_all(ctx):
    data = _unseal(ctx.params, "data")
    cameras = _cameras(data.get("camList")) if isinstance(data, dict) else None
    if cameras is None or data.get("mode") not in ("quick", "complete"):
        _record(ctx.state, "CamBatAddSaveAll", 0, {"sealed": cameras is not None})
        return ctx.fail(120)
    _record(ctx.state, "CamBatAddSaveAll", 0, {"data": data})
    if data["mode"] == "complete":
        firmware = data.get("firmware")
        if not isinstance(firmware, str) or any(m not in data for m in COMPLETE_MEMBERS):
            return ctx.fail(101)
    rt = _runtime(ctx.state)
    pid = rt["next_pid"]
    rt["next_pid"] += 1
    rt["tasks"][str(pid)] = {"polls": 0, "done": False, "sequence": list(rt["progress"]) or [100],
                             "cameras": copy.deepcopy(cameras), "added": None}
    return ctx.ok({"pid": pid})


def _list_cameras(state, task) -> list:
    """The task's cameras join the camera list under new ids; their full records."""
    listed = camera_list._runtime(state)
    next_id = max([c.get("id", 0) for c in listed["cameras"]] + [0]) + 1
    added = []
    for camera in task["cameras"]:
        port = camera.get("port")
        record = {"id": next_id, "name": str(camera.get("name", "")), "host": str(camera.get("ip", "")),
                  "port": port if isinstance(port, int) else 80, "vendor": str(camera.get("vendor", "")),
                  "model": str(camera.get("model", ""))}
        listed["cameras"].append(record)
        added.append(record)
        next_id += 1
    listed["timestamp"] += 1
    task["added"] = [c["id"] for c in added]
    # The one camera in both lists: the pushed record is the list's and the source set's.
    return [dict(camera_list._full(c), **sources.add_camera(state, c)) for c in added]


async def _push_added(records):
    await asyncio.sleep(0.01)  # after the answer has left
    await push_channel.broadcast({"camUpdate": {"camRecord": {"updData": {"data": {"cameras": records}}}}})


@vsim.api(API, "GetBatSaveProgress")
async def get_bat_save_progress(ctx):
    rt = _runtime(ctx.state)
    task = rt["tasks"].get(str(ctx.param("pid")))
    if task is None or task["done"]:
        return ctx.fail(400)
    sequence = task["sequence"]
    progress = sequence[min(task["polls"], len(sequence) - 1)]
    task["polls"] += 1
    # A batch edit's task (camera_batch_edit.py) adds no camera.
    if progress >= 100 and task.get("cameras") and task.get("added") is None:
        asyncio.ensure_future(_push_added(_list_cameras(ctx.state, task)))
    return ctx.ok({"progress": progress})


@vsim.api(API, "BatAddProgressDone")
async def bat_add_progress_done(ctx):
    rt = _runtime(ctx.state)
    task = rt["tasks"].get(str(ctx.param("pid")))
    if task is None:
        return ctx.fail(400)
    task["done"] = True
    return ctx.ok()


async def _ctl(request):
    try:
        body = json.loads(await request.text())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    rt = _runtime(request.app["vsim"].state)
    if isinstance(body.get("progress"), list) and body["progress"]:
        rt["progress"] = [int(p) for p in body["progress"]]
    if isinstance(body.get("stall"), int):
        rt["progress"] = [body["stall"]]
    return web.json_response({"success": True})


async def _ctl_state(request):
    rt = _runtime(request.app["vsim"].state)
    tasks = {pid: {"polls": t["polls"], "done": t["done"], "added": t.get("added") or []}
             for pid, t in rt["tasks"].items()}
    return web.json_response({"success": True, "data": {"calls": copy.deepcopy(rt["calls"]), "tasks": tasks}})


def routes(app):
    vsim.add_control_route(app, "POST", "camwizard", _ctl)
    vsim.add_control_route(app, "GET", "camwizard/state", _ctl_state)
