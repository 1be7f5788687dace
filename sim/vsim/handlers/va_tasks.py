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

Test control: none of its own (see the controls named above).
"""

import copy

import vsim
from vsim.handlers import log_centre, sources, webapi_path

API = "BORV.Vantory.IVA"
NOT_FOUND = 117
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


def _redirected(ctx, crv_id, call):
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
