"""Server side of the analytics task lists: "BORV.Vantory.IVA" "ListTask" v1 of the host and,
through the redirect call, of the recording servers.

Fixture: data/va_tasks.json "servers", the complete task records of recording server 3 (camera
ids on that server): deep motion detection with two zones (enabled, on schedule, today's events),
intrusion detection (off schedule, low camera frame rate, "transientSts" 1), a disabled no-idle
zone, ceiling-mount people counting in no group ("groupId" 0, unstable fetch, "transientSts" 2),
a deleted people-counting task and the task a camera's motion detection made ("owner_app" 1,
being adjusted, "transientSts" 3). The host's tasks are those of the source store (the "iva"
family of data/sources.json, which other fixtures extend and /__sim/sources/change kind "iva"
changes), answered as they are stored. Recording server 5 (the analytics model of the log
centre's fixture) lists "Loading bay count" (81) and "Fence intrusion" (82); its call counts as a
log centre call, so that /__sim/log_centre/fail {"method": "ListTask"} makes it fail.

"ListTask" takes no required parameter; "blGetTodayEvtCnt", "startTime" and "endTime" (the
client's today) are accepted and change nothing here. Any other server answers error 117.

The task groups: "BORV.Vantory.IVA.TaskGroup" "List" v1 of the host and, through the redirect
call, of recording servers 3 and 5 answers {"groups": [...]} from data/va_tasks.json "groups"
(by server id: the host's "Entrances", none on the recording servers). The rule editor
enumerates them, so its controls count, hold and refuse these calls too under the name
"IVA.TaskGroup.List" (see action_rule.py). A server without an entry refuses the host's call
with 120 and leaves the redirected one to the other handlers.

The host's task records change through /__sim/sources/change kind "iva" (registered here): an
"update" record is merged into the stored task of that id (or added), a "delete" id removes it,
and every open push socket gets "videoAnalyticsTaskUpdate" "videoAnalyticsTaskRecord" with
"updData" or "delData", as the host sends it.

Test control: none of its own (see the controls named above).
"""

import copy

import vsim
from vsim.handlers import action_rule, log_centre, sources, webapi_path

API = "BORV.Vantory.IVA"
GROUP_API = "BORV.Vantory.IVA.TaskGroup"
# The name the rule editor's controls give the group list.
GROUP_CALL = "IVA.TaskGroup.List"
NOT_FOUND = 117
INVALID = 120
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


def _redirected(ctx, crv_id, call):
    if (call.get("api"), call.get("method")) == (GROUP_API, "List"):
        return _group_reply(ctx.state, crv_id)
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
