"""Server side of the archiving app's task list: "BORV.Vantory.Archiving.Pull" "ListTask" v1
and the "archTaskUpdate" push messages that change it.

Fixture: data/archiving.json, the host's archiving tasks. Tasks 81 ("Nightly pull", the
archive the recording, timeline and store tests open), 82 and 83 come first; the others cover
every state a row shows: statuses 0 to 7, types 1 to 4 and a task without a type, disabled,
deleted, migrating (with its storage unavailable), configuring, storage unavailable, a
transfer speed of -1 and a large one, a full and a short "bwSchedule", the source server on
127.0.0.1 and on other addresses with their ports. Every task carries its source account's
"passwd", as the server sends it.

A developer run can list more tasks without test mode: VSIM_ARCHIVING_TASKS=n in the
simulator's environment (scripts/run-client.sh passes its own on) adds n generated tasks, as
"archiving/size" does, before the first "ListTask".

The host's sign-in to a source server on the client's behalf, "LoginSourceCRV" v1, follows the
fixture's "source": each address named in "accounts" takes its "password" (a task's address also
takes that task's "passwd"), may need the one-time "otp" (no "otpCode": "errors"."loginCode"
403, a wrong one 404; "otpUnset": 406), or always fails with its "fail" code (464, 105, 521 or
another); an address named nowhere cannot be reached (117), nor can a wrong password sign in
(464). "passwd" and "otpCode" are read only from the encrypted block: one sent in the clear
counts as none. A
sign-in with a code (or the device code the host handed out) answers {"didCode", "crvSerial",
"data": {"cameras"}}; one whose "archId" names a status-7 task fails with 489 and the new
"didCode" and "crvSerial" (the task's "diffSerial", else the fixture's "newSerial") in
"errors". "CheckSrcRecording" v1 answers {"rangeValid"} as the test control scripts it. A task
saved with a "didCode" keeps it (not listed): a later sign-in naming the task ("archId") needs
no one-time code while that device code is one the host handed out.

"SaveTask" v1 (its calls listed with the sign-ins, "rangeValid" and "crvSerial" recorded): a
save without "id" adds a task under the next free id (never one of the generated tasks' block,
which the size controls take away again), one with "id" merges into that task
(117 when there is none; a save with "rangeValid" of a status-7 task clears the replacement).
"camInfo" becomes the stored "cameras" and an empty "camIds" "blAllCam". A save without "name"
that carries a bandwidth member is the bandwidth form: any member besides "id",
"bandwidthLimit1", "bandwidthLimit2" and "bwSchedule", or a limit outside 1 to 1000000, is
refused with 120. The answer is {"id"}; the task reaches the list only through the
"archTaskUpdate" push that follows it.

The source's cameras: one with and one without "volumeSpace", one of the cloud vendor
(Netatmo). Task 85 stores camera 7, which the source no longer has; task 91 stores all cameras.

"EnableTask" and "DisableTask" v1 set "enabled" of the tasks named by "id" (decimal ids joined
by ","; an unknown one fails with 117, a malformed list with 120); "DeleteTask" v1 with
"keepRec" 1 marks a live task deleted (disabled, its archives kept) and removes a task already
marked, with "keepRec" 0 removes the tasks. Each answers {} and then pushes "archTaskUpdate"
("updData" with the changed records, "delData" with the removed ids).

"BatchEditTask" v1 copies "attrs" (an object) onto the tasks of "taskIds" (decimal ids joined by
","; repeats ignored; 120 for a malformed list or attrs, 117 for an unknown id). A leading -1
stands for every task that is neither deleted nor migrating, less the ids the client lists
after it when they leave one task out (the base the client copies from) - else every such task.
It answers {"pid"} of a new job and pushes the edited tasks. "GetBatchEditProgress" v1 {"pid"}
answers {"progress"} rising by 40 per poll to 100 (117 for an unknown pid); on demand it stays
below 100, jumps past 100 or fails. "BatchEditProgressDone" v1 {"pid"} is recorded.

Test control (test mode only):
    POST /__sim/archiving/batch {"progress": "rise" | "stall" | "past" | "fail", "applyFail": code}
                    how the next jobs report progress ("stall": 60 for ever, "past": 130 after
                    the first poll, "fail": code 117 from the second poll on); the next
                    "BatchEditTask" fails with applyFail
    GET  /__sim/archiving/batch
                    {"calls": [{"method", "params", "result"}]}: every batch call, in order
    POST /__sim/archiving/command {"refuse": {"EnableTask": code, "DisableTask": code,
                    "DeleteTask": code}}
                    each named command fails with its code and changes nothing, until set to 0
    GET  /__sim/archiving/command
                    {"calls": [{"method", "params", "result"}]}: every command call, in order
    POST /__sim/archiving/source {"fail": code, "rangeValid": true | false | null,
                    "checkFail": code, "saveFail": code, "noCameras": bool, "holdPush": bool}
                    the next "LoginSourceCRV" fails with the code; "CheckSrcRecording" answers
                    rangeValid (null: the member left out), or fails with checkFail, until
                    changed (0 lifts it); the next "SaveTask" fails with saveFail; with
                    noCameras every sign-in lists no camera; with holdPush the pushes of saved
                    tasks wait until holdPush is false again, and then go out in order
    GET  /__sim/archiving/source
                    {"calls": [{"method", "params" (without "passwd", "otpCode" and "didCode"),
                    "encrypted": [names that came only inside the cipher block], "clear":
                    [secret names sent in the clear], "result"}]}
    POST /__sim/archiving/change {"update": record} or {"delete": id}
                    adds a task (an unknown "id") or merges the record into the task of that
                    id, or removes the task, then pushes the "archTaskUpdate" message the host
                    sends for it to every open push socket; answers {"message": ...}
    POST /__sim/archiving/service {"on": bool}
                    switches the archiving add-on (the server's add-on 11, on in the fixture)
                    off or on: the session script's service state, the "Archiving" app state
                    of "GetAppsStatus" and the event task that the add-on was switched,
                    pushed to every open push socket; answers
                    {"message": ...}
    POST /__sim/archiving/size {"tasks": n}
                    the fixture's tasks followed by n generated ones (ids from 1001, every
                    state in turn, names "Task N"); the tasks added or changed and the ids
                    taken away are pushed as the host pushes them ("archTaskUpdate", at most
                    PUSH_CHUNK tasks a message; nothing while the add-on is off, the client
                    loads anew when it comes back; /__sim/size does the same); answers
                    {"total": ...}
"""

import asyncio
import copy
import json
import os

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures
from vsim.handlers import push_channel
from vsim.handlers import stores
from vsim.handlers.webapi_path import CIPHER_KEY, CIPHER_TOKEN, decrypt_block

KEY = "archiving"
SERVICE = 11
FIRST_GENERATED = 1001
MAX_GENERATED = 100000
_FULL_BW = ("1" * 16 + "2" * 20 + "3" * 12) * 7
# The source server's calls its test control makes fail.
SOURCE_CALLS = ("LoginSourceCRV", "CheckSrcRecording", "SaveTask")


def _tasks(state) -> list:
    return state[KEY]["task"]


def generated_task(i: int) -> dict:
    """Generated task i (from 0): its status, type and flags cycle through every state a row
    shows, so that a long list mixes them."""
    status = i % 8
    record = {
        "id": FIRST_GENERATED + i, "name": "Task %d" % (FIRST_GENERATED + i),
        "type": (1, 2, 3, 4)[i % 4], "status": status, "enabled": i % 11 != 5,
        "deleted": i % 13 == 7, "migrating": i % 17 == 3, "configuring": i % 19 == 4,
        "storageAvailable": i % 23 != 9, "hostname": "10.%d.%d.%d" % (i // 65536 % 256, i // 256 % 256, i % 256),
        "port": 5000 + i % 3, "username": "archiver", "passwd": "generated-%d" % i,
        "storagePath": "/volume%d/task%d" % (1 + i % 3, i), "occupiedSize": (i % 100) * 107374182,
        "dayLimit": 30, "blLimitBySize": i % 2 == 0, "sizeLimitGB": 100 + i % 400,
        "bandwidthLimit1": 1024 + i % 4096, "bandwidthLimit2": 256, "bwSchedule": _FULL_BW,
        "progressPercent": i % 100 if status == 1 else 0,
        "transmissionSpeed": (i * 37) % 4000000 if status == 1 else -1,
        "recStartTm": 1764547200 if i % 4 < 2 else 0, "recEndTm": 1767225599 if i % 4 < 2 else 0,
        "cameras": [{"id": 1 + c, "newName": "Camera %d (arch)" % (1 + c)} for c in range(i % 4)],
    }
    return record


def _sized_from_environment(state):
    data = state[KEY]
    if data.get("envSized"):
        return
    data["envSized"] = True
    text = os.environ.get("VSIM_ARCHIVING_TASKS", "")
    if text.isdigit() and 0 < int(text) <= MAX_GENERATED:
        data["task"] += [generated_task(i) for i in range(int(text))]


@vsim.api("BORV.Vantory.Archiving.Pull", "ListTask")
async def list_task(ctx):
    _sized_from_environment(ctx.state)
    tasks = _tasks(ctx.state)
    return ctx.ok({"task": copy.deepcopy(tasks), "total": len(tasks)})


# Source sign-in ------------------------------------------------------------------------------
SECRETS = ("passwd", "otpCode", "didCode")
DEVICE_CODE = "did-%s-%d"


def _source(state) -> dict:
    data = state[KEY]
    if "_source" not in data:
        data["_source"] = {"calls": [], "fail": Failures(methods=SOURCE_CALLS), "rangeValid": True, "issued": {},
                           "noCameras": False, "holdPush": False, "heldPushes": []}
    return data["_source"]


def _text(value):
    """An encrypted member arrives JSON-encoded like the plain ones; a bare word stays as it is."""
    try:
        decoded = json.loads(value)
    except (TypeError, ValueError):
        return value
    return decoded if isinstance(decoded, (str, int, bool)) else value


def _read_call(ctx, method):
    block = {k: _text(v) for k, v in (decrypt_block(ctx.param(CIPHER_KEY)) or {}).items() if k != CIPHER_TOKEN}
    plain = {k: v for k, v in ctx.params.items() if k not in ("api", "method", "version", CIPHER_KEY)}
    record = {"method": method,
              "params": {k: v for k, v in plain.items() if k not in SECRETS},
              "encrypted": sorted(k for k in block if k not in plain),
              "clear": sorted(k for k in plain if k in ("passwd", "otpCode"))}
    _source(ctx.state)["calls"].append(record)
    params = {k: v for k, v in plain.items() if k not in ("passwd", "otpCode")}
    params.update(block)
    return params, record


def _account(state, hostname):
    accounts = state[KEY].get("source", {}).get("accounts", {})
    account = dict(accounts.get(hostname, {})) if isinstance(hostname, str) else {}
    passwords = [t.get("passwd") for t in _tasks(state) if t.get("hostname") == hostname]
    if not account and not passwords:
        return None
    account["passwords"] = [p for p in [account.get("password")] + passwords if isinstance(p, str)]
    return account


def _is_generated(task_id) -> bool:
    return _is_int(task_id) and FIRST_GENERATED <= task_id < FIRST_GENERATED + MAX_GENERATED


def _new_id(tasks) -> int:
    """The id of a saved task: above every other task's, and never one that the size controls
    make (they take the generated tasks away again, and would take the saved one with them)."""
    task_id = max([t["id"] for t in tasks if _is_int(t.get("id")) and not _is_generated(t["id"])] + [0]) + 1
    return FIRST_GENERATED + MAX_GENERATED if _is_generated(task_id) else task_id


def _task(state, task_id):
    if not _is_int(task_id):
        return None
    return next((t for t in _tasks(state) if t.get("id") == task_id), None)


@vsim.api("BORV.Vantory.Archiving.Pull", "LoginSourceCRV")
async def login_source(ctx):
    runtime = _source(ctx.state)
    params, record = _read_call(ctx, "LoginSourceCRV")
    config = ctx.state[KEY].get("source", {})

    def fail(code, **errors):
        record["result"] = code
        return ctx.fail(code, errors=errors) if errors else ctx.fail(code)

    code = runtime["fail"].take("LoginSourceCRV")
    if code is not None:
        return fail(code)
    hostname = params.get("hostname")
    account = _account(ctx.state, hostname)
    if account is None:
        return fail(117)
    if account.get("fail"):
        return fail(account["fail"])
    if not params.get("username") or params.get("passwd") not in account["passwords"]:
        return fail(464)
    device_code = DEVICE_CODE % (hostname, len(runtime["calls"]))
    if account.get("otpUnset"):
        return fail(400, loginCode=406)
    task = _task(ctx.state, params.get("archId"))
    issued = runtime["issued"].get(hostname, [])
    kept = runtime.get("taskCodes", {}).get(task["id"]) if task is not None else None
    if account.get("otp") and params.get("didCode") not in issued and kept not in issued:
        code = params.get("otpCode")
        if not isinstance(code, str) or not code:
            return fail(400, loginCode=403)
        if code != account["otp"]:
            return fail(400, loginCode=404)
    runtime["issued"].setdefault(hostname, []).append(device_code)
    if task is not None and task.get("status") == 7:
        serial = task.get("diffSerial") or config.get("newSerial", "")
        return fail(489, didCode=device_code, crvSerial=serial)
    record["result"] = 0
    cameras = [] if runtime["noCameras"] else copy.deepcopy(config.get("cameras", []))
    return ctx.ok({"didCode": device_code, "crvSerial": config.get("serial", ""),
                   "data": {"cameras": cameras}})


@vsim.api("BORV.Vantory.Archiving.Pull", "CheckSrcRecording")
async def check_src_recording(ctx):
    runtime = _source(ctx.state)
    _, record = _read_call(ctx, "CheckSrcRecording")
    code = runtime["fail"].take("CheckSrcRecording")
    if code is not None:
        record["result"] = code
        return ctx.fail(code)
    record["result"] = 0
    if runtime["rangeValid"] is None:
        return ctx.ok({})
    return ctx.ok({"data": {"rangeValid": runtime["rangeValid"]}})


# Save ----------------------------------------------------------------------------------------
BANDWIDTH_FORM = ("id", "bandwidthLimit1", "bandwidthLimit2", "bwSchedule")
# Members of a save that the host keeps apart from the task record.
NOT_STORED = ("otpCode", "didCode", "rangeValid", "camInfo")


def _bandwidth_form_error(params):
    """None when params are a legal bandwidth form, else the refusal's reason."""
    others = sorted(k for k in params if k not in BANDWIDTH_FORM)
    if others:
        return "members besides the bandwidth form: " + ",".join(others)
    for key in ("bandwidthLimit1", "bandwidthLimit2"):
        value = params.get(key)
        if not _is_int(value) or not 1 <= value <= 1000000:
            return key + " out of range"
    if not isinstance(params.get("bwSchedule"), str):
        return "bwSchedule missing"
    return None


async def _push_task_later(record):
    await asyncio.sleep(0.01)  # after the answer has left
    message = {"archTaskUpdate": {"archTaskRecord": {"updData": {"data": {"task": [copy.deepcopy(record)]}}}}}
    await push_channel.broadcast(message)


@vsim.api("BORV.Vantory.Archiving.Pull", "SaveTask")
async def save_task(ctx):
    runtime = _source(ctx.state)
    params, record = _read_call(ctx, "SaveTask")
    for key in ("rangeValid", "crvSerial"):
        if key in params:
            record[key] = params[key]
    code = runtime["fail"].take("SaveTask")
    if code is not None:
        record["result"] = code
        return ctx.fail(code)
    bandwidth = "name" not in params and any(k in params for k in BANDWIDTH_FORM[1:])
    if bandwidth:
        reason = _bandwidth_form_error(params)
        if reason:
            record["result"] = 120
            record["refused"] = reason
            return ctx.fail(120)
    tasks = _tasks(ctx.state)
    stored = {k: v for k, v in params.items() if k not in NOT_STORED}
    # The host keeps the source port as a number; the limits as they were written.
    if isinstance(stored.get("port"), str) and stored["port"].isdigit():
        stored["port"] = int(stored["port"])
    if isinstance(params.get("camInfo"), list):
        stored["cameras"] = copy.deepcopy(params["camInfo"])
    if "camIds" in params:
        stored["blAllCam"] = params.get("camIds") == ""
    if "id" not in params:
        task_id = _new_id(tasks)
        task = {"status": 0, "storageAvailable": True, "deleted": False, "occupiedSize": 0,
                "transmissionSpeed": -1}
        task.update(stored)
        task["id"] = task_id
        tasks.append(task)
    else:
        task = _task(ctx.state, params.get("id"))
        if task is None:
            record["result"] = 117
            return ctx.fail(117)
        task.update(stored)
        if "rangeValid" in params and task.get("status") == 7:
            task["status"] = 0
            task.pop("diffSerial", None)
    # The device code of a sign-in with a two-step code stays with the task, apart from its
    # listed record: the task's later sign-ins (an edit's) need no code again.
    if isinstance(params.get("didCode"), str) and params["didCode"]:
        runtime.setdefault("taskCodes", {})[task["id"]] = params["didCode"]
    record["result"] = 0
    if runtime["holdPush"]:
        runtime["heldPushes"].append(copy.deepcopy(task))
    else:
        asyncio.get_running_loop().create_task(_push_task_later(task))
    return ctx.ok({"id": task["id"]})


# Enable, disable and delete ---------------------------------------------------------------------
COMMANDS = ("EnableTask", "DisableTask", "DeleteTask")


def _commands(state) -> dict:
    data = state[KEY]
    if "_commands" not in data:
        data["_commands"] = {"calls": [], "refuse": Failures(methods=COMMANDS)}
    return data["_commands"]


def _id_list(value):
    """The ids of a comma-joined decimal text; None when it is not one."""
    if not isinstance(value, str) or not value:
        return None
    ids = []
    for part in value.split(","):
        if not part.isdigit() or len(part) > 9:
            return None
        ids.append(int(part))
    return ids


def task_command(state, method, params):
    """The reply of a command and the push group of what changed (None when nothing did)."""
    runtime = _commands(state)
    record = {"method": method, "params": {k: v for k, v in params.items() if k not in ("api", "method", "version")}}
    runtime["calls"].append(record)
    refused = runtime["refuse"].take(method)
    ids = _id_list(params.get("id"))
    keep = params.get("keepRec", 0)
    tasks = _tasks(state)
    by_id = {t.get("id"): t for t in tasks}
    if refused is not None:
        code = refused
    elif ids is None or (method == "DeleteTask" and (not _is_int(keep) or keep not in (0, 1))):
        code = 120
    elif any(i not in by_id for i in ids):
        code = 117
    else:
        code = 0
    record["result"] = code
    if code:
        return {"success": False, "error": {"code": code}}, None
    updated, removed = [], []
    for i in dict.fromkeys(ids):
        task = by_id[i]
        if method == "EnableTask":
            task["enabled"] = True
            updated.append(copy.deepcopy(task))
        elif method == "DisableTask":
            task["enabled"] = False
            updated.append(copy.deepcopy(task))
        elif keep == 1 and not task.get("deleted"):
            task.update({"deleted": True, "enabled": False})
            updated.append(copy.deepcopy(task))
        else:
            removed.append(i)
    if removed:
        tasks[:] = [t for t in tasks if t.get("id") not in removed]
    group = {}
    if updated:
        group["updData"] = {"data": {"task": updated}}
    if removed:
        group["delData"] = {"data": [{"id": i} for i in removed]}
    return {"success": True, "data": {}}, group or None


# Tasks per "archTaskUpdate" message of a change of many (a generated task's record is about 1 KB;
# the client takes messages of up to 8 MiB).
PUSH_CHUNK = 500


def service_on(state) -> bool:
    """Whether the archiving add-on runs (the session script's service state)."""
    services = state["stores"]["session"]["addonsService"]["serviceInfo"]
    return len(services) > SERVICE and bool(services[SERVICE].get("blEnabled"))


def resize(state, n: int):
    """The fixture's tasks followed by n generated ones. Returns what changed: (the records added
    or changed, the ids removed)."""
    tasks = _tasks(state)
    before = {t["id"]: t for t in tasks if _is_int(t.get("id"))}
    kept = [t for t in tasks if not _is_generated(t.get("id"))]
    made = [generated_task(i) for i in range(n)]
    tasks[:] = kept + made
    changed = [copy.deepcopy(t) for t in made if before.get(t["id"]) != t]
    now = {t["id"] for t in made}
    removed = [i for i in before if _is_generated(i) and i not in now]
    return changed, removed


async def push_changes(state, changes):
    """Pushes changed records and removed ids as the host does, in messages of PUSH_CHUNK tasks;
    nothing while the add-on is off (the client loads the tasks anew when it comes back)."""
    changed, removed = changes
    if not service_on(state):
        return
    for at in range(0, len(changed), PUSH_CHUNK):
        group = {"updData": {"data": {"task": changed[at:at + PUSH_CHUNK]}}}
        await push_channel.broadcast({"archTaskUpdate": {"archTaskRecord": group}})
    for at in range(0, len(removed), PUSH_CHUNK):
        group = {"delData": {"data": [{"id": i} for i in removed[at:at + PUSH_CHUNK]]}}
        await push_channel.broadcast({"archTaskUpdate": {"archTaskRecord": group}})


async def _push_group_later(group):
    await asyncio.sleep(0.01)  # after the answer has left
    await push_channel.broadcast({"archTaskUpdate": {"archTaskRecord": group}})


async def _task_command(ctx, method):
    reply, group = task_command(ctx.state, method, ctx.params)
    if group is not None:
        asyncio.get_running_loop().create_task(_push_group_later(group))
    if reply["success"]:
        return ctx.ok(reply["data"])
    return ctx.fail(reply["error"]["code"])


@vsim.api("BORV.Vantory.Archiving.Pull", "EnableTask")
async def enable_task(ctx):
    return await _task_command(ctx, "EnableTask")


@vsim.api("BORV.Vantory.Archiving.Pull", "DisableTask")
async def disable_task(ctx):
    return await _task_command(ctx, "DisableTask")


@vsim.api("BORV.Vantory.Archiving.Pull", "DeleteTask")
async def delete_task(ctx):
    return await _task_command(ctx, "DeleteTask")


# Batch edit ---------------------------------------------------------------------------------------
PROGRESS_MODES = ("rise", "stall", "past", "fail")


def _batch(state) -> dict:
    data = state[KEY]
    if "_batch" not in data:
        data["_batch"] = {"calls": [], "jobs": {}, "next": 1, "mode": "rise",
                          "fail": Failures(methods=("BatchEditTask",))}
    return data["_batch"]


def batch_targets(tasks, ids):
    """The ids a batch edit reaches, or None when one is unknown."""
    live = [t["id"] for t in tasks if _is_int(t.get("id")) and not t.get("deleted") and not t.get("migrating")]
    known = {t.get("id") for t in tasks}
    if ids and ids[0] == -1:
        listed = [i for i in ids[1:] if i != -1]
        if any(i not in known for i in listed):
            return None
        left_out = [i for i in live if i not in listed]
        base = left_out[0] if listed and len(left_out) == 1 else None
        return [i for i in live if i != base]
    if any(i not in known for i in ids):
        return None
    return [i for i in dict.fromkeys(ids) if i in live]


def _batch_ids(value):
    if not isinstance(value, str) or not value:
        return None
    ids = []
    for part in value.split(","):
        if part == "-1" and not ids:
            ids.append(-1)
        elif part.isdigit() and len(part) <= 9:
            ids.append(int(part))
        else:
            return None
    return ids


def _batch_record(ctx, method):
    record = {"method": method, "params": {k: v for k, v in ctx.params.items() if k not in ("api", "method", "version")}}
    _batch(ctx.state)["calls"].append(record)
    return record


@vsim.api("BORV.Vantory.Archiving.Pull", "BatchEditTask")
async def batch_edit_task(ctx):
    runtime = _batch(ctx.state)
    record = _batch_record(ctx, "BatchEditTask")
    attrs = ctx.params.get("attrs")
    ids = _batch_ids(ctx.params.get("taskIds"))
    tasks = _tasks(ctx.state)
    targets = batch_targets(tasks, ids) if ids is not None else None
    code = runtime["fail"].take("BatchEditTask") or 0
    if not code and (not isinstance(attrs, dict) or ids is None):
        code = 120
    if not code and targets is None:
        code = 117
    record["result"] = code
    if code:
        return ctx.fail(code)
    record["targets"] = targets
    edited = []
    for task in tasks:
        if task.get("id") in targets:
            task.update(copy.deepcopy(attrs))
            edited.append(copy.deepcopy(task))
    pid = runtime["next"]
    runtime["next"] += 1
    runtime["jobs"][pid] = {"polls": 0, "mode": runtime["mode"]}
    if edited:
        asyncio.get_running_loop().create_task(_push_group_later({"updData": {"data": {"task": edited}}}))
    return ctx.ok({"pid": pid})


@vsim.api("BORV.Vantory.Archiving.Pull", "GetBatchEditProgress")
async def get_batch_edit_progress(ctx):
    record = _batch_record(ctx, "GetBatchEditProgress")
    job = _batch(ctx.state)["jobs"].get(ctx.params.get("pid"))
    if job is None or (job["mode"] == "fail" and job["polls"] >= 1):
        record["result"] = 117
        return ctx.fail(117)
    job["polls"] += 1
    if job["mode"] == "stall":
        progress = min(60, 40 * job["polls"])
    elif job["mode"] == "past" and job["polls"] > 1:
        progress = 130
    else:
        progress = min(100, 40 * (job["polls"] - 1))
    record["result"] = 0
    record["progress"] = progress
    return ctx.ok({"progress": progress})


@vsim.api("BORV.Vantory.Archiving.Pull", "BatchEditProgressDone")
async def batch_edit_progress_done(ctx):
    record = _batch_record(ctx, "BatchEditProgressDone")
    record["result"] = 0
    return ctx.ok({})


# Test control --------------------------------------------------------------------------------
async def _read_json(request):
    try:
        return json.loads(await request.read())
    except ValueError:
        return None


def _ok(data):
    return web.json_response({"success": True, "data": data})


def _bad():
    return web.json_response({"success": False}, status=400)


def _is_int(value) -> bool:
    return isinstance(value, int) and not isinstance(value, bool)


async def _ctl_change(request):
    body = await _read_json(request)
    if not isinstance(body, dict):
        return _bad()
    tasks = _tasks(request.app["vsim"].state)
    update, delete = body.get("update"), body.get("delete")
    if isinstance(update, dict) and _is_int(update.get("id")):
        record = next((t for t in tasks if t.get("id") == update["id"]), None)
        if record is None:
            record = dict(update)
            tasks.append(record)
        else:
            record.update(update)
        group = {"updData": {"data": {"task": [copy.deepcopy(record)]}}}
    elif _is_int(delete):
        tasks[:] = [t for t in tasks if t.get("id") != delete]
        group = {"delData": {"data": [{"id": delete}]}}
    else:
        return _bad()
    message = {"archTaskUpdate": {"archTaskRecord": group}}
    await push_channel.broadcast(message)
    return _ok({"message": message})


async def _ctl_service(request):
    body = await _read_json(request)
    if not isinstance(body, dict) or not isinstance(body.get("on"), bool):
        return _bad()
    state = request.app["vsim"].state
    # The session script of the next sign-in says the same.
    services = state["stores"]["session"]["addonsService"]["serviceInfo"]
    while len(services) <= SERVICE:
        services.append({"blEnabled": False})
    services[SERVICE] = {"blEnabled": body["on"]}
    message = await stores.switch_service(state, {"Archiving": 1 if body["on"] else 0}, SERVICE)
    return _ok({"message": message})


async def _ctl_size(request):
    body = await _read_json(request)
    if not isinstance(body, dict) or not _is_int(body.get("tasks")) or not 0 <= body["tasks"] <= MAX_GENERATED:
        return _bad()
    state = request.app["vsim"].state
    changes = resize(state, body["tasks"])
    await push_changes(state, changes)
    return _ok({"total": len(_tasks(state))})


async def _ctl_source(request):
    body = await _read_json(request)
    if not isinstance(body, dict):
        return _bad()
    runtime = _source(request.app["vsim"].state)
    if "noCameras" in body:
        if not isinstance(body["noCameras"], bool):
            return _bad()
        runtime["noCameras"] = body["noCameras"]
    if "holdPush" in body:
        if not isinstance(body["holdPush"], bool):
            return _bad()
        runtime["holdPush"] = body["holdPush"]
        if not body["holdPush"]:
            held, runtime["heldPushes"] = runtime["heldPushes"], []
            for task in held:
                await _push_task_later(task)
    try:
        # The sign-in's and the save's failures are one call's, the check's stand until lifted.
        for key, method, count in (("fail", "LoginSourceCRV", 1), ("checkFail", "CheckSrcRecording", None),
                                   ("saveFail", "SaveTask", 1)):
            runtime["fail"].arm_code(body, method, key=key, count=count, off=(0,))
    except ControlError:
        return _bad()
    if "rangeValid" in body:
        if body["rangeValid"] is not None and not isinstance(body["rangeValid"], bool):
            return _bad()
        runtime["rangeValid"] = body["rangeValid"]
    return _ok({})


async def _ctl_source_get(request):
    runtime = _source(request.app["vsim"].state)
    return _ok({"calls": runtime["calls"]})


async def _ctl_command(request):
    body = await _read_json(request)
    try:
        _commands(request.app["vsim"].state)["refuse"].arm_codes(
            body.get("refuse") if isinstance(body, dict) else None, count=None, off=(0,))
    except ControlError:
        return _bad()
    return _ok({})


async def _ctl_command_get(request):
    return _ok({"calls": _commands(request.app["vsim"].state)["calls"]})


async def _ctl_batch(request):
    body = await _read_json(request)
    if not isinstance(body, dict):
        return _bad()
    runtime = _batch(request.app["vsim"].state)
    if "progress" in body:
        if body["progress"] not in PROGRESS_MODES:
            return _bad()
        runtime["mode"] = body["progress"]
    try:
        runtime["fail"].arm_code(body, "BatchEditTask", key="applyFail", off=(0,))
    except ControlError:
        return _bad()
    return _ok({})


async def _ctl_batch_get(request):
    return _ok({"calls": _batch(request.app["vsim"].state)["calls"]})


def routes(app):
    vsim.add_control_route(app, "POST", "archiving/change", _ctl_change)
    vsim.add_control_route(app, "POST", "archiving/service", _ctl_service)
    vsim.add_control_route(app, "POST", "archiving/size", _ctl_size)
    vsim.add_control_route(app, "POST", "archiving/source", _ctl_source)
    vsim.add_control_route(app, "GET", "archiving/source", _ctl_source_get)
    vsim.add_control_route(app, "POST", "archiving/command", _ctl_command)
    vsim.add_control_route(app, "GET", "archiving/command", _ctl_command_get)
    vsim.add_control_route(app, "POST", "archiving/batch", _ctl_batch)
    vsim.add_control_route(app, "GET", "archiving/batch", _ctl_batch_get)
