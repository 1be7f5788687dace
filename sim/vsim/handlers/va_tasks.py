"""Server side of the analytics task lists: "BORV.Vantory.IVA" "ListTask" v1 of the host and,
through the redirect call, of the recording servers.

Fixture: data/va_tasks.json "servers", the complete task records of recording server 3 (camera
ids on that server), one of every analyze type: deep motion detection with a central and a
border zone (the border zone's settings are the "_2" members; enabled, on schedule, today's
events), intrusion detection (off schedule, low camera frame rate, "transientSts" 1), a disabled
no-idle zone, ceiling-mount people counting in no group ("groupId" 0, unstable fetch,
"transientSts" 2), a deleted people-counting task, the task a camera's motion detection made
("owner_app" 1, being adjusted, "transientSts" 3), and four disabled ones: object detection with
recording times and smart-tag bits the client does not offer (45 s, 7 s, bit 18), wall-mount
people counting in the other mode, a member of the enabled group "Dock doors", foreign-object
detection with a zone type and a stream profile no list holds and a malformed "schedule" (ten
characters), missing-object detection with a sensitivity beyond the list. The host's tasks are
those of the source store (the "iva" family of data/sources.json, which other fixtures extend
and /__sim/sources/change kind "iva" changes), answered as they are stored; their "schedule" is
the week a server sends (task 71 always, 72 from 06:00 to 22:00). Recording server 5 (the analytics model of the log
centre's fixture) lists "Loading bay count" (81) and "Fence intrusion" (82); its call counts as a
log centre call, so that /__sim/log_centre/fail {"method": "ListTask"} makes it fail.

"ListTask" takes no required parameter; "blGetTodayEvtCnt", "startTime" and "endTime" (the
client's today) are accepted and change nothing here. Any other server answers error 117.

The task groups: "BORV.Vantory.IVA.TaskGroup" "List" v1 of the host and, through the redirect
call, of recording servers 3 and 5 answers {"groups": [...]} from data/va_tasks.json "groups"
(by server id: the host's "Entrances", server 3's "Dock doors", none on server 5). The rule editor
enumerates them, so its controls count, hold and refuse these calls too under the name
"IVA.TaskGroup.List" (see action_rule.py). A server without an entry refuses the host's call
with 120 and leaves the redirected one to the other handlers.

Group commands, "BORV.Vantory.IVA.TaskGroup" v1 of the host and, through the redirect call, of
recording server 3 (any other server answers 117). A group's members are its "task_ids" (ids
joined by ","); each member task carries "groupId", "groupName" and "isGroupEnabled", 0, "" and
false when in no group. A task belongs to one group at most.
    "Create" {the group record without "id"}: "name" a non-empty text no other group holds
        (compared with case), "task_ids" two or more people-counting tasks (types 3, 6) that are
        not deleted and in no other group, "people_stay_max" 1..1000000 when
        "people_enable_stay_max" is true, the reset members integers; else 120. The next free id;
        "data" is the stored record.
    "Edit" {the whole record with "id"}: "id" names a group (else 117); the same checks, the
        group's own members not counted as taken; "enable" kept when not sent.
    "Enable", "Disable", "Delete" {"ids"}: group ids joined by ","; each must name a group (else
        117). Delete frees the members.
    "ResetPeopleCount" {"id"}: a group id (else 117); its members count from 0 again.
After each change of the host's groups the member tasks' changed records are pushed as a task
change is.

The analytics archive, "BORV.Vantory.IVA.Archive" v1 of the host and, through the redirect
call, of the servers with recording folders (share.py's; any other server answers 117). The
archive's folder is the path the recording storage keeps (rec_storage.py's "analytics_path", which
its usage check reads and its "paths" control sets); the other settings are data/va_tasks.json
"archive" by server:
    "GetSettings": {"storagePath", "daysKeepHistory", "blLimitRecSize", "limitRecSize" (MB),
        "rotateOption"}; rec_storage.py's failure control of "GetSettings" refuses it too.
    "SaveSettings" {"daysKeepHistory" 1..1000, "blLimitRecSize", "rotateOption" 0 or 1,
        "storagePath" (one of the server's recording folders; "" refused), and the size limit
        as "limitRecSize" in MB or, without it, "recLimitSizeGB" in GB (1 MB to 2048 GB; the MB
        value is stored as sent, so a limit that is not a whole GB stays so)}: else 120. A new
        folder starts a migration of the archive into it.
    "MigratingStatus": {"blMigrating"}: true for the first two calls after a save that moved
        the archive, then false.

The host's task records change through /__sim/sources/change kind "iva" (registered here): an
"update" record is merged into the stored task of that id (or added), a "delete" id removes it,
and every open push socket gets "videoAnalyticsTaskUpdate" "videoAnalyticsTaskRecord" with
"updData" or "delData", as the host sends it.

Task commands, "BORV.Vantory.IVA" v1 of the host and, through the redirect call, of recording
server 3 (the tasks listed above; any other server answers 117):
    "EnableTask" {"ids"}, "DisableTask" {"ids"}: "ids" the task ids as text joined by "," (the
        parameter page sends one id as a number); every id must name a task (else 117). Enabling
        refuses with 543 (whose text holds "{0}") when more than four tasks would be active:
        enabled or being adjusted ("transientSts" 3), deleted ones not counted.
    "DeleteTask" {"ids", "keepRecording"}: with "keepRecording" true a task stays listed as
        deleted (disabled, its results kept), without it the record goes; a task already deleted
        goes either way.
    "ResetPplCntCounter" {"taskId"}: a people-counting task (types 3, 6) counts from 0 again in
        its live results; any other task refuses with 120.
    "SaveTask" {the whole task record, "blEditMode"}: "id" must name a task (else 117) that is not
        deleted (120), "name" a non-empty text no other task of the server holds (compared with
        case; else 120), "camera_id" and "analyze_type" integers (else 120). Every member sent
        replaces the stored one, except "id", "enable" and "deleted" (the edit window's save
        changes neither), "blEditMode" and "trigger_alert". Without an "id" (or with 0) the
        call creates the task (the add wizard's Apply): the next free id, enabled, not deleted,
        "scheduleOn" from its week and the present half hour, refused with 543
        when four tasks are active already. The reply's "data" is the stored record.
A missing or mistyped parameter refuses with 120. After each change of the host's tasks every
open push socket gets "videoAnalyticsTaskUpdate" "videoAnalyticsTaskRecord" ("updData" with
the changed records, "delData" with the removed ids), as the host sends it.

Test control (test mode only):
    POST /__sim/va_tasks/fail {"method": m, "count": n, "code": c}   the next n calls of task
         command m (one of the four above; host or redirected), or of the host's "ListTask",
         fail with code c (default 117); "TaskGroup.<method>" names a group command and
         "Archive.<method>" an archive call
    GET  /__sim/va_tasks/calls     {"calls": [[crvId, method, params]...]} of the task commands
         (a group command's method is "TaskGroup.<method>"), "archiveCalls" those of the
         archive
"""

import copy
import json
import time

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures
from vsim.handlers import action_rule, log_centre, push_channel, rec_storage, share, sources, webapi_path

API = "BORV.Vantory.IVA"
GROUP_API = "BORV.Vantory.IVA.TaskGroup"
# The name the rule editor's controls give the group list.
GROUP_CALL = "IVA.TaskGroup.List"
NOT_FOUND = 117
INVALID = 120
LIMIT_REACHED = 543
ACTIVE_LIMIT = 4
ADJUSTING = 3
COMMANDS = ("EnableTask", "DisableTask", "DeleteTask", "ResetPplCntCounter", "SaveTask")
GROUP_COMMANDS = ("Create", "Edit", "Enable", "Disable", "Delete", "ResetPeopleCount")
PEOPLE_COUNTING = (3, 6)
STAY_MAX = 1000000
ARCHIVE_API = "BORV.Vantory.IVA.Archive"
ARCHIVE_METHODS = ("GetSettings", "SaveSettings", "MigratingStatus")
MAX_KEEP_DAYS = 1000
MAX_LIMIT_MB = 2048 * 1024
MIGRATION_POLLS = 2
GROUP_INT_MEMBERS = ("people_display_info", "people_stay_max", "reset_cnt_frequency", "reset_date",
                     "reset_time_hour", "reset_time_minute", "reset_weekday")
# Members of a "SaveTask" call that are the call's own, not the task's; and those the edit
# window never sends, which the stored record keeps.
SAVE_CALL_MEMBERS = ("api", "method", "version", "blEditMode", "trigger_alert")
SAVE_KEPT_MEMBERS = ("enable", "deleted", "id")
# The server whose task commands are answered through the redirect besides the host.
COMMAND_SERVER = 3
# The recording server whose tasks the log centre's fixture names.
LOG_CENTRE_SERVER = 5
LOG_CENTRE_TASKS = [
    {"id": 81, "name": "Loading bay count", "camera_id": 5, "analyze_type": 3, "enable": True},
    {"id": 82, "name": "Fence intrusion", "camera_id": 6, "analyze_type": 1, "enable": True},
]


def _server_tasks(state, crv_id):
    """The task records of a recording server, or None when it has no analytics tasks."""
    listed = state.get("va_tasks", {}).get("servers", {}).get(str(crv_id))
    return copy.deepcopy(listed) if isinstance(listed, list) else None


@vsim.api(API, "ListTask")
async def list_task(ctx):
    failed = _runtime(ctx.state)["fail"].reply("ListTask")
    if failed:
        return failed
    # pylint: disable=protected-access
    return ctx.ok({"task": copy.deepcopy(sources._data(ctx.state)["iva"]["task"])})


def _group_reply(state, crv_id):
    """What server crv_id answers to "TaskGroup" "List", or None when it has no group list."""
    groups = state.get("va_tasks", {}).get("groups", {}).get(str(crv_id))
    if not isinstance(groups, list):
        return None
    refused = action_rule.enum_refusal(state, crv_id, GROUP_CALL)
    if refused:
        return refused
    return {"success": True, "data": {"groups": copy.deepcopy(groups)}}


@vsim.api(GROUP_API, "List")
async def list_groups(ctx):
    await action_rule.held(action_rule.runtime(ctx.state), GROUP_CALL)
    reply = _group_reply(ctx.state, 0)
    return reply if reply is not None else ctx.fail(INVALID)


def _runtime(state) -> dict:
    rt = state.get("va_tasks_runtime")
    if rt is None:
        rt = {"fail": Failures(NOT_FOUND, COMMANDS + ("ListTask",) + tuple("TaskGroup." + m for m in GROUP_COMMANDS)
                               + tuple("Archive." + m for m in ARCHIVE_METHODS)),
              "calls": [], "archive_calls": []}
        state["va_tasks_runtime"] = rt
    return rt


def _task_list(state, crv_id):
    """The stored (changeable) task records of a server, or None when it has no task commands."""
    if crv_id == 0:
        # pylint: disable=protected-access
        return sources._data(state)["iva"]["task"]
    if crv_id != COMMAND_SERVER:
        return None
    return state.get("va_tasks", {}).get("servers", {}).get(str(crv_id))


def _id_list(value):
    """"ids" as the list sends it ("71,72") or as one number; None when it is neither."""
    if isinstance(value, int) and not isinstance(value, bool):
        return [value]
    if not isinstance(value, str) or not value:
        return None
    try:
        return [int(part) for part in value.split(",")]
    except ValueError:
        return None


def _active(task) -> bool:
    return not task.get("deleted", True) and (task.get("enable") is True or task.get("enable") == 1
                                              or task.get("transientSts") == ADJUSTING)


def run_command(state, crv_id, method, params):
    """Runs a task command on a server's records: (reply, changed records, removed ids)."""
    from vsim.handlers import va_results  # pylint: disable=import-outside-toplevel
    rt = _runtime(state)
    rt["calls"].append([crv_id, method, params])
    tasks = _task_list(state, crv_id)
    if tasks is None:
        return {"success": False, "error": {"code": NOT_FOUND}}, [], []
    failed = rt["fail"].reply(method)
    if failed:
        return failed, [], []
    by_id = {t.get("id"): t for t in tasks}
    if method == "SaveTask":
        return _save_task(tasks, by_id, params)
    if method == "ResetPplCntCounter":
        task_id = params.get("taskId")
        if not isinstance(task_id, int) or isinstance(task_id, bool) or task_id not in by_id:
            return {"success": False, "error": {"code": INVALID}}, [], []
        if by_id[task_id].get("analyze_type") not in (3, 6):
            return {"success": False, "error": {"code": INVALID}}, [], []
        va_results.reset_counts(state, task_id)
        return {"success": True}, [], []
    ids = _id_list(params.get("ids"))
    if ids is None:
        return {"success": False, "error": {"code": INVALID}}, [], []
    if any(i not in by_id for i in ids):
        return {"success": False, "error": {"code": NOT_FOUND}}, [], []
    chosen = [by_id[i] for i in dict.fromkeys(ids)]
    if method == "EnableTask":
        others = sum(1 for t in tasks if _active(t) and t not in chosen)
        if others + sum(1 for t in chosen if not t.get("deleted", True)) > ACTIVE_LIMIT:
            return {"success": False, "error": {"code": LIMIT_REACHED}}, [], []
        for task in chosen:
            task["enable"] = True
        return {"success": True}, chosen, []
    if method == "DisableTask":
        for task in chosen:
            task["enable"] = False
        return {"success": True}, chosen, []
    keep = params.get("keepRecording")
    if not isinstance(keep, bool):
        return {"success": False, "error": {"code": INVALID}}, [], []
    changed, removed = [], []
    for task in chosen:
        if keep and not task.get("deleted", True):
            task["deleted"] = True
            task["enable"] = False
            changed.append(task)
        else:
            tasks.remove(task)
            removed.append(task["id"])
    return {"success": True}, changed, removed


def _group_list(state, crv_id):
    """The stored (changeable) groups of a server with group commands, or None."""
    if crv_id not in (0, COMMAND_SERVER):
        return None
    groups = state.get("va_tasks", {}).get("groups", {}).get(str(crv_id))
    return groups if isinstance(groups, list) else None


def _members(group):
    text = group.get("task_ids")
    if not isinstance(text, str):
        return []
    return [int(part) for part in text.split(",") if part.strip().isdigit()]


def _set_membership(tasks, group, member_ids):
    """Gives the tasks of member_ids the group and frees the group's other tasks; the changed ones."""
    changed = []
    for task in tasks:
        inside = task.get("id") in member_ids
        if inside:
            values = (group["id"], group.get("name", ""), group.get("enable") is True)
        elif task.get("groupId") == group["id"]:
            values = (0, "", False)
        else:
            continue
        if (task.get("groupId"), task.get("groupName"), task.get("isGroupEnabled")) != values:
            task["groupId"], task["groupName"], task["isGroupEnabled"] = values
            changed.append(task)
    return changed


def _group_record_refusal(tasks, groups, params, group_id):
    """120 when a Create or Edit record breaks a rule, else None."""
    name = params.get("name")
    if not isinstance(name, str) or not name.strip():
        return INVALID
    if any(g.get("id") != group_id and g.get("name") == name for g in groups):
        return INVALID
    if not isinstance(params.get("task_ids"), str) or not all(_is_int(params.get(k)) for k in GROUP_INT_MEMBERS):
        return INVALID
    if not isinstance(params.get("people_enable_stay_max"), bool):
        return INVALID
    if params["people_enable_stay_max"] and not 1 <= params["people_stay_max"] <= STAY_MAX:
        return INVALID
    ids = _id_list(params["task_ids"])
    if ids is None or len(set(ids)) < 2:
        return INVALID
    by_id = {t.get("id"): t for t in tasks}
    taken = {i for g in groups if g.get("id") != group_id for i in _members(g)}
    for task_id in ids:
        task = by_id.get(task_id)
        if (task is None or task.get("deleted", True) is not False or task.get("analyze_type") not in PEOPLE_COUNTING
                or task_id in taken):
            return INVALID
    return None


def run_group_command(state, crv_id, method, params):
    """Runs a group command on a server's groups: (reply, changed task records)."""
    from vsim.handlers import va_results  # pylint: disable=import-outside-toplevel
    rt = _runtime(state)
    rt["calls"].append([crv_id, "TaskGroup." + method, params])
    groups, tasks = _group_list(state, crv_id), _task_list(state, crv_id)
    if groups is None or tasks is None:
        return {"success": False, "error": {"code": NOT_FOUND}}, []
    failed = rt["fail"].reply("TaskGroup." + method)
    if failed:
        return failed, []
    by_id = {g.get("id"): g for g in groups}
    record_keys = ("name", "task_ids", "people_enable_stay_max") + GROUP_INT_MEMBERS
    if method in ("Create", "Edit"):
        group_id = 0 if method == "Create" else params.get("id")
        if method == "Edit" and (not _is_int(group_id) or group_id not in by_id):
            return {"success": False, "error": {"code": NOT_FOUND if _is_int(group_id) else INVALID}}, []
        refusal = _group_record_refusal(tasks, groups, params, group_id)
        if refusal:
            return {"success": False, "error": {"code": refusal}}, []
        if method == "Create":
            group = {"id": max([g.get("id") for g in groups if _is_int(g.get("id"))] + [0]) + 1, "enable": True}
            groups.append(group)
        else:
            group = by_id[group_id]
            if isinstance(params.get("enable"), bool):
                group["enable"] = params["enable"]
        for key in record_keys:
            group[key] = copy.deepcopy(params[key])
        group["task_ids"] = ",".join(str(i) for i in dict.fromkeys(_id_list(params["task_ids"])))
        return {"success": True, "data": copy.deepcopy(group)}, _set_membership(tasks, group, _members(group))
    if method == "ResetPeopleCount":
        group_id = params.get("id")
        if not _is_int(group_id):
            return {"success": False, "error": {"code": INVALID}}, []
        if group_id not in by_id:
            return {"success": False, "error": {"code": NOT_FOUND}}, []
        for task_id in _members(by_id[group_id]):
            va_results.reset_counts(state, task_id)
        return {"success": True}, []
    ids = _id_list(params.get("ids"))
    if ids is None:
        return {"success": False, "error": {"code": INVALID}}, []
    if any(i not in by_id for i in ids):
        return {"success": False, "error": {"code": NOT_FOUND}}, []
    changed = []
    for group in [by_id[i] for i in dict.fromkeys(ids)]:
        if method == "Delete":
            groups.remove(group)
            changed += _set_membership(tasks, group, [])
        else:
            group["enable"] = method == "Enable"
            changed += _set_membership(tasks, group, _members(group))
    return {"success": True}, changed


def _group_handler(method):
    async def handler(ctx):
        reply, changed = run_group_command(ctx.state, 0, method, dict(ctx.params))
        await _push_changes(changed, [])
        return reply
    return handler


for _method in GROUP_COMMANDS:
    vsim.api(GROUP_API, _method)(_group_handler(_method))


def _archive(state, crv_id) -> dict:
    """crv_id's stored archive settings (the fixture's, changed by saves) and its migration."""
    archives = state.get("va_archive")
    if archives is None:
        archives = {}
        state["va_archive"] = archives
    key = str(crv_id)
    if key not in archives:
        stored = state.get("va_tasks", {}).get("archive", {}).get(key)
        archives[key] = {"settings": copy.deepcopy(stored) if isinstance(stored, dict) else
                         {"daysKeepHistory": 90, "blLimitRecSize": False, "limitRecSize": 10240, "rotateOption": 0},
                         "migrating": 0}
    return archives[key]


def _save_archive(state, crv_id, params):
    days, limited, rotate, path = (params.get(k) for k in ("daysKeepHistory", "blLimitRecSize", "rotateOption",
                                                             "storagePath"))
    if not _is_int(days) or not 1 <= days <= MAX_KEEP_DAYS or not isinstance(limited, bool):
        return {"success": False, "error": {"code": INVALID}}
    if rotate not in (0, 1) or isinstance(rotate, bool) or not isinstance(path, str) or not path:
        return {"success": False, "error": {"code": INVALID}}
    if "limitRecSize" in params:
        limit = params["limitRecSize"]
    else:
        limit = params.get("recLimitSizeGB") * 1024 if _is_int(params.get("recLimitSizeGB")) else None
    if not _is_int(limit) or not 1 <= limit <= MAX_LIMIT_MB:
        return {"success": False, "error": {"code": INVALID}}
    if all(f.get("sharePath") != path for f in share.folders_of(state, crv_id)):
        return {"success": False, "error": {"code": INVALID}}
    archive = _archive(state, crv_id)
    archive["settings"] = {"daysKeepHistory": days, "blLimitRecSize": limited, "limitRecSize": limit,
                           "rotateOption": rotate}
    old = rec_storage.analytics_path(state, crv_id)
    if old != path:
        rec_storage.set_analytics_path(state, crv_id, path)
        archive["migrating"] = MIGRATION_POLLS if old else 0
    return {"success": True}


def run_archive(state, crv_id, method, params):
    """One archive call to server crv_id."""
    rt = _runtime(state)
    rt["archive_calls"].append([crv_id, method, params])
    rec_storage.note_call(state, crv_id, ARCHIVE_API, method, params)
    if share.folders_of(state, crv_id) is None:
        return {"success": False, "error": {"code": NOT_FOUND}}
    failed = rt["fail"].reply("Archive." + method)
    if failed:
        return failed
    archive = _archive(state, crv_id)
    if method == "GetSettings":
        code = rec_storage.fail_scripted(state, "GetSettings")
        if code is not None:
            return {"success": False, "error": {"code": code}}
        data = dict(copy.deepcopy(archive["settings"]), storagePath=rec_storage.analytics_path(state, crv_id))
        return {"success": True, "data": data}
    if method == "MigratingStatus":
        migrating = archive["migrating"] > 0
        archive["migrating"] = max(0, archive["migrating"] - 1)
        return {"success": True, "data": {"blMigrating": migrating}}
    return _save_archive(state, crv_id, params)


def _archive_handler(method):
    async def handler(ctx):
        return run_archive(ctx.state, 0, method, dict(ctx.params))
    return handler


for _method in ARCHIVE_METHODS:
    vsim.api(ARCHIVE_API, _method)(_archive_handler(_method))


def _is_int(value) -> bool:
    return isinstance(value, int) and not isinstance(value, bool)


def _in_schedule(task, now=None) -> bool:
    """Whether the task's week (336 half hours from Sunday 00:00) holds the present half hour."""
    if task.get("enable_schedule") is not True:
        return True
    week = task.get("schedule")
    if not isinstance(week, str) or len(week) != 336:
        return False
    now = now or time.localtime()
    slot = ((now.tm_wday + 1) % 7) * 48 + now.tm_hour * 2 + now.tm_min // 30
    return week[slot] == "1"


def _create_task(tasks, params):
    name = params.get("name")
    if (not isinstance(name, str) or not name.strip() or not _is_int(params.get("camera_id"))
            or not _is_int(params.get("analyze_type"))):
        return {"success": False, "error": {"code": INVALID}}, [], []
    if any(t.get("name") == name for t in tasks):
        return {"success": False, "error": {"code": INVALID}}, [], []
    if sum(1 for t in tasks if _active(t)) >= ACTIVE_LIMIT:
        return {"success": False, "error": {"code": LIMIT_REACHED}}, [], []
    task = {key: copy.deepcopy(value) for key, value in params.items()
            if key not in SAVE_CALL_MEMBERS and key not in SAVE_KEPT_MEMBERS}
    task["id"] = max([t.get("id") for t in tasks if _is_int(t.get("id"))] + [0]) + 1
    task["enable"] = True
    task["deleted"] = False
    # A new task is in no group ("groupId" 0 for people counting, -1 for the other types).
    task["groupId"] = 0 if task["analyze_type"] in PEOPLE_COUNTING else -1
    task["scheduleOn"] = _in_schedule(task)
    tasks.append(task)
    return {"success": True, "data": copy.deepcopy(task)}, [task], []


def _save_task(tasks, by_id, params):
    task_id = params.get("id", 0)
    if "id" not in params or (_is_int(task_id) and task_id == 0):
        return _create_task(tasks, params)
    if not _is_int(task_id):
        return {"success": False, "error": {"code": INVALID}}, [], []
    task = by_id.get(task_id)
    if task is None:
        return {"success": False, "error": {"code": NOT_FOUND}}, [], []
    name = params.get("name")
    if (task.get("deleted") is True or not isinstance(name, str) or not name.strip()
            or not _is_int(params.get("camera_id")) or not _is_int(params.get("analyze_type"))):
        return {"success": False, "error": {"code": INVALID}}, [], []
    if any(t is not task and t.get("name") == name for t in tasks):
        return {"success": False, "error": {"code": INVALID}}, [], []
    for key, value in params.items():
        if key not in SAVE_CALL_MEMBERS and key not in SAVE_KEPT_MEMBERS:
            task[key] = copy.deepcopy(value)
    return {"success": True, "data": copy.deepcopy(task)}, [task], []


async def _push_changes(changed, removed):
    group = {}
    if changed:
        group["updData"] = {"data": {"task": copy.deepcopy(changed)}}
    if removed:
        group["delData"] = {"data": [{"id": i} for i in removed]}
    if group:
        await push_channel.broadcast({"videoAnalyticsTaskUpdate": {"videoAnalyticsTaskRecord": group}})


def _command_handler(method):
    async def handler(ctx):
        reply, changed, removed = run_command(ctx.state, 0, method, dict(ctx.params))
        await _push_changes(changed, removed)
        return reply
    return handler


for _method in COMMANDS:
    vsim.api(API, _method)(_command_handler(_method))


def _redirected(ctx, crv_id, call):
    if call.get("api") == API and call.get("method") in COMMANDS:
        params = {k: v for k, v in call.items() if k not in ("api", "method", "version")}
        return run_command(ctx.state, crv_id, call["method"], params)[0]
    if (call.get("api"), call.get("method")) == (GROUP_API, "List"):
        return _group_reply(ctx.state, crv_id)
    if call.get("api") == ARCHIVE_API and call.get("method") in ARCHIVE_METHODS:
        params = {k: v for k, v in call.items() if k not in ("api", "method", "version")}
        return run_archive(ctx.state, crv_id, call["method"], params)
    if call.get("api") == GROUP_API and call.get("method") in GROUP_COMMANDS:
        params = {k: v for k, v in call.items() if k not in ("api", "method", "version")}
        return run_group_command(ctx.state, crv_id, call["method"], params)[0]
    if (call.get("api"), call.get("method")) != (API, "ListTask"):
        return None
    if crv_id == LOG_CENTRE_SERVER:
        # pylint: disable=protected-access
        refused = log_centre._refusal(ctx, "ListTask")
        if refused:
            return refused
        return {"success": True, "data": {"task": copy.deepcopy(LOG_CENTRE_TASKS)}}
    tasks = _server_tasks(ctx.state, crv_id)
    if tasks is None:
        return {"success": False, "error": {"code": NOT_FOUND}}
    return {"success": True, "data": {"task": tasks}}


webapi_path.REC_SERVER_CTX_CALLS.append(_redirected)


# The host's task records are the "iva" family of the source store.
# pylint: disable=protected-access
sources.RECORD_GROUPS["iva"] = ("videoAnalyticsTaskUpdate", "videoAnalyticsTaskRecord", "task",
                                lambda s: sources._data(s)["iva"]["task"])


async def _ctl_fail(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    try:
        _runtime(request.app["vsim"].state)["fail"].arm_named(body, key="method", required=True)
    except ControlError:
        return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True})


async def _ctl_calls(request):
    rt = _runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"calls": rt["calls"], "archiveCalls": rt["archive_calls"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "va_tasks/fail", _ctl_fail)
    vsim.add_control_route(app, "GET", "va_tasks/calls", _ctl_calls)
