"""Camera migration on a central-management host: "BORV.Vantory.Camera" "MigrationEnum",
"MigrationCancel" and "Migrate" (v7).

"MigrationEnum" {"start", "limit", "ownerCrvId", "blGetSortInfo"} answers the tasks of one page
as {"camInfo": [...], "total": n}; a task made by "Migrate" advances with every listing (state 0,
then 1 with the progress growing by 37.5 percent, then 2 "Finish"). "MigrationCancel" {"taskIds"}
(ids as decimal text joined by ",") removes those tasks. "Migrate" {"serverId", "camIdList",
"delMode" 0 to 2, "recSharePath"} makes one task per camera (named from seed_cameras.json "player" when the host
lists it) from the camera's server ("ownerDsId", else the host) to "serverId". Anything malformed is error 120. The file-service
check "BORV.Vantory.CMS" "BatCheckSambaService" is recording_export.py's, and the destination's
storages come from share.py's "ListRecShare".

Fixture: data/migration.json: "tasks" in every state the list shows (-1 to 3), a fractional
progress, space with and without rotation (rounded down and up), two addresses in one "ip", the
host (0) as source and as destination; "next_id" the id the next new task takes.

Test control (test mode only):
    POST /__sim/migration {"fail": {"MigrationEnum": n, "MigrationCancel": n, "Migrate": n},
                           "tasks": [...], "many": n}
                    the next n calls of a method fail with error 117; "tasks" replaces the task
                    list; "many" replaces it with n running tasks from server 3 to server 6
    GET  /__sim/migration
                    {"tasks": the list, "calls": [{"method", "params"}] in order}
"""

import json

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures

KEY = "migration"
API = "BORV.Vantory.Camera"
METHODS = ("MigrationEnum", "MigrationCancel", "Migrate")
STEP = 37.5


def _data(state) -> dict:
    data = state[KEY]
    if "_runtime" not in data:
        data["_runtime"] = {"fail": Failures(methods=METHODS), "calls": []}
    return data


def _is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


def _enter(ctx, method):
    data = _data(ctx.state)
    data["_runtime"]["calls"].append({"method": method, "params": dict(ctx.params)})
    failed = data["_runtime"]["fail"].reply(method)
    if failed:
        return data, failed
    if ctx.version != 7:
        return data, ctx.fail(120)
    return data, None


def _ids(text):
    if not isinstance(text, str):
        return None
    parts = [p for p in text.split(",")]
    if not parts or not all(p.strip().isdigit() for p in parts):
        return None
    return [int(p) for p in parts]


def _advance(tasks):
    for task in tasks:
        if not task.get("_advance"):
            continue
        if task["status"] == 0:
            task["status"] = 1
        elif task["status"] == 1:
            task["progress"] = task["progress"] + STEP
            if task["progress"] >= 100:
                task.update({"status": 2, "progress": 100})


@vsim.api(API, "MigrationEnum")
async def migration_enum(ctx):
    data, refused = _enter(ctx, "MigrationEnum")
    if refused:
        return refused
    start, limit = ctx.param("start"), ctx.param("limit")
    if not _is_int(start) or not _is_int(limit) or start < 0 or limit <= 0:
        return ctx.fail(120)
    tasks = data["tasks"]
    _advance(tasks)
    page = [{k: v for k, v in t.items() if not k.startswith("_")} for t in tasks[start:start + limit]]
    return ctx.ok({"camInfo": page, "total": len(tasks)})


@vsim.api(API, "MigrationCancel")
async def migration_cancel(ctx):
    data, refused = _enter(ctx, "MigrationCancel")
    if refused:
        return refused
    ids = _ids(ctx.param("taskIds"))
    if ids is None:
        return ctx.fail(120)
    data["tasks"] = [t for t in data["tasks"] if t.get("id") not in ids]
    return ctx.ok()


def _camera(state, cam_id):
    cameras = state.get("cameras", {}).get("cameras", []) if isinstance(state.get("cameras"), dict) else []
    for camera in cameras:
        if isinstance(camera, dict) and camera.get("id") == cam_id:
            return camera
    return None


@vsim.api(API, "Migrate")
async def migrate(ctx):
    data, refused = _enter(ctx, "Migrate")
    if refused:
        return refused
    server, mode, path = ctx.param("serverId"), ctx.param("delMode"), ctx.param("recSharePath")
    ids = _ids(ctx.param("camIdList"))
    if not _is_int(server) or server < 0 or ids is None or mode not in (0, 1, 2) or not isinstance(path, str):
        return ctx.fail(120)
    for cam_id in ids:
        camera = _camera(ctx.state, cam_id) or {}
        data["next_id"] += 1
        data["tasks"].append({
            "id": data["next_id"], "name": camera.get("name", "Camera %d" % cam_id),
            "ip": camera.get("ip", "192.168.20.%d" % (cam_id % 250)), "from": camera.get("ownerDsId", 0),
            "to": server, "status": 0, "progress": 0, "occupied": "4.5", "rotation_by_space": "0",
            "is_rotated_by_space": False, "_advance": True})
    return ctx.ok()


async def _ctl_post(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    data = _data(request.app["vsim"].state)
    try:
        data["_runtime"]["fail"].arm_counts(body.get("fail", {}))
    except ControlError:
        return web.json_response({"success": False}, status=400)
    if isinstance(body.get("tasks"), list):
        data["tasks"] = body["tasks"]
    if _is_int(body.get("many")):
        data["tasks"] = [{"id": 1000 + i, "name": "Camera %03d" % i, "ip": "10.1.%d.%d" % (i // 250, i % 250),
                          "from": 3, "to": 6, "status": 1, "progress": 10.0, "occupied": "1.5",
                          "rotation_by_space": "0", "is_rotated_by_space": False} for i in range(body["many"])]
    return web.json_response({"success": True})


async def _ctl_get(request):
    data = _data(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {
        "tasks": [{k: v for k, v in t.items() if not k.startswith("_")} for t in data["tasks"]],
        "calls": data["_runtime"]["calls"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "migration", _ctl_post)
    vsim.add_control_route(app, "GET", "migration", _ctl_get)
