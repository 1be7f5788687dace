"""The batch edit of cameras: "BORV.Vantory.Camera.Wizard" "CamBatEditCopyApply" v1 on the host.

The request copies settings of one camera (the gold camera) to others: "goldCamId" and
"camOwnerCrvId" (integers), "AttrConditionMask" (an object of booleans, one per setting key), "camIdList" and "camGrpListId" (decimal ids joined with ",", either may be empty but
not both; a single id may arrive as a number), and the gold camera's settings at the top level. A well-formed request is recorded and
starts a batch task of the camera wizard module (camera_wizard.py), so that "GetBatSaveProgress"
and "BatAddProgressDone" follow it as they follow a batch add; the answer is {"pid"}. A malformed
one is recorded with "malformed" and refused with error 120; other refusals come from the
framework's scripted answers.

Test control (test mode only):
    GET /__sim/batchedit   {"calls": [{"params": the request with every member whose name holds
                            "passw" left out, "malformed": reason or absent}]}
"""

import copy
import re

from aiohttp import web

import vsim
from vsim.handlers import camera_wizard

RUNTIME = "camera_batch_edit_runtime"
IDS = re.compile(r"^(\d+(,\d+)*)?$")


def _runtime(state) -> dict:
    rt = state.get(RUNTIME)
    if rt is None:
        rt = {"calls": []}
        state[RUNTIME] = rt
    return rt


def _without_secrets(params):
    return {k: v for k, v in params.items() if "passw" not in k.lower()}


def _id_text(value):
    """An id list as text: a single id may read as a number once decoded."""
    if isinstance(value, int) and not isinstance(value, bool):
        return str(value)
    return value


def _check(params):
    """The reason a request is malformed, or None."""
    for key in ("goldCamId", "camOwnerCrvId"):
        if not isinstance(params.get(key), int) or isinstance(params.get(key), bool):
            return key
    mask = params.get("AttrConditionMask")
    if not isinstance(mask, dict) or not mask or not all(isinstance(v, bool) for v in mask.values()):
        return "AttrConditionMask"
    cams, groups = _id_text(params.get("camIdList")), _id_text(params.get("camGrpListId"))
    if not isinstance(cams, str) or not isinstance(groups, str) or not IDS.match(cams) or not IDS.match(groups):
        return "ids"
    if not cams and not groups:
        return "no target"
    return None


@vsim.api(camera_wizard.API, "CamBatEditCopyApply")
async def bat_edit_copy_apply(ctx):
    params = _without_secrets(dict(ctx.params))
    reason = _check(params)
    call = {"params": params}
    if reason:
        call["malformed"] = reason
    _runtime(ctx.state)["calls"].append(call)
    if reason:
        return ctx.fail(120)
    rt = camera_wizard._runtime(ctx.state)  # pylint: disable=protected-access
    pid = rt["next_pid"]
    rt["next_pid"] += 1
    rt["tasks"][str(pid)] = {"polls": 0, "done": False, "sequence": list(rt["progress"]) or [100]}
    return ctx.ok({"pid": pid})


async def _ctl_state(request):
    rt = _runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"calls": copy.deepcopy(rt["calls"])}})


def routes(app):
    vsim.add_control_route(app, "GET", "batchedit", _ctl_state)
