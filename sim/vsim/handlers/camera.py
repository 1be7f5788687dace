"""BORV.Vantory.Camera: the camera list. Version 8 with "blFromCamList" serves the camera list
app (camera_list.py); with the source list's parameters ("blIncludeIdsHash" or "camStm") the
generated source fixture (sources.py); version 1 with "ownerCrvId" the action-rule editor's cameras
(action_rule.py); version 7 with "ownerCrvId" the notification schedule editor's device list
(notification_schedule.py); version 8 with "liveviewAnalytics", "blCameraIdChecked" and "camIdList" the live view analytics
window's camera record (analytics_setting.py)."""

import vsim
from vsim import errors
from vsim.handlers import action_rule
from vsim.handlers import analytics_setting
from vsim.handlers import camera_list as camera_list_app
from vsim.handlers import notification_schedule
from vsim.handlers import object_access
from vsim.handlers import sources

PUBLIC_FIELDS = ("id", "name", "ip", "port", "vendor", "model", "enabled", "camStatus", "deleted")


def _int_param(ctx, name, default):
    value = ctx.param(name, default)
    return value if isinstance(value, int) and not isinstance(value, bool) and value >= 0 \
        else None


@vsim.api("BORV.Vantory.Camera", "List")
async def camera_list(ctx):
    if ctx.version == 1 and ctx.param("ownerCrvId") is not None:
        # The action-rule editor's cameras with their capabilities.
        return await action_rule.camera_list_by_owner(ctx)
    if ctx.version == 8 and ctx.param("blFromCamList") is True:
        return camera_list_app.camera_list(ctx)
    if (ctx.version == 8 and ctx.param("liveviewAnalytics") is True and ctx.param("blCameraIdChecked") is True
            and ctx.param("camIdList") is not None):
        return analytics_setting.camera_list(ctx)
    if ctx.version == 8 and (ctx.param("camStm") is not None or ctx.param("blIncludeIdsHash")):
        return sources.camera_list_v8(ctx)
    if ctx.version == 7 and ctx.param("ownerCrvId") is not None:
        return notification_schedule.camera_list_v7(ctx)
    start = _int_param(ctx, "start", _int_param(ctx, "offset", 0))
    limit = _int_param(ctx, "limit", 0)  # 0: all
    if start is None or limit is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    cameras = object_access.filter_records(ctx.user, object_access.CAMERAS, ctx.state["cameras"]["cameras"],
                                           "ownerCrvId")
    if not ctx.param("blIncludeDeletedCam", False):
        cameras = [c for c in cameras if not c.get("deleted")]
    wanted = ctx.param("camIdList")
    if wanted is not None:
        ids = set(wanted if isinstance(wanted, list) else [wanted])
        cameras = [c for c in cameras if c["id"] in ids]
    page = cameras[start:start + limit] if limit else cameras[start:]
    return ctx.ok({"cameras": [{k: c[k] for k in PUBLIC_FIELDS if k in c} for c in page],
                   "total": len(cameras)})
