"""The live view's layout calls: "BORV.Vantory.Layout" "CheckLayoutValid" v2 (a desktop
shortcut's layout) and "BORV.Vantory.PersonalSettings.Layout" "LoadSetting" and "SaveSetting"
v1 (the user's display options of the live view and the timeline).

Fixture: data/liveview_layouts.json, the live view's layout set: the automatic layout (id 0,
first), a default grid, an irregular, a customised (cells merged away as 0 x 0), a camera-group
layout, one whose camera group was deleted, a sequence (naming itself, a missing layout and one
layout twice), an alert layout, a layout without privilege (privilege 0), a 16-camera grid, a
customised layout whose merged-away cells come before its placed ones (20), an I/O module cell
with the e-map 1 (21), an alert layout over it and two grids (22), an alert layout that names no
usable layout (23), a POS device bound to camera 1 (24), the door 101 whose camera is camera 1,
saved as the layout editor saves a door (its camera by "id", no "idOnHost") (25), and a 16-cell
grid of cameras 1 and 2 with the camera group in cell 5 and that door in cell 10 (26). Camera 1
shows in two cells of the default layout.
The layout list of handlers/sources.py keeps its own set until a test switches to this one.

CheckLayoutValid answers "itemStatus" 0 for a listed layout, 2 for a listed layout whose
"privilege" is 0, 1 for any other id. LoadSetting answers the user's saved options over the
defaults (false, "timeline_info" true); SaveSetting takes "appType" 0 or 1 and exactly one of
"fixedRatio", "showInfo", "showVideoLabel" (bool), else error 120.

Outside test mode (a developer run) this set is the layout list from the start, so that the live
view opens on layouts of the simulator's streaming cameras.

Test control (test mode only):
    POST /__sim/layouts/liveview {}   the layout list and the automatic layout become this set
A layout of the set is changed, with its push message and event task, through
"/__sim/sources/change" with kind "layout" (handlers/sources.py).
"""

import copy

from aiohttp import web

import vsim
from vsim import errors

_KEYS = {"fixedRatio": "fixed_ratio", "showInfo": "info", "showVideoLabel": "showvideolabel"}
_APPS = {0: "liveview", 1: "timeline"}


def _layouts(state):
    return state["sources"]["layouts"]


def _settings(user):
    return user.setdefault("layoutSettings", {})


@vsim.api("BORV.Vantory.Layout", "CheckLayoutValid")
async def check_layout_valid(ctx):
    layout_id = ctx.param("layoutId")
    if not isinstance(layout_id, int) or isinstance(layout_id, bool):
        return ctx.fail(errors.INVALID_PARAMETER)
    # Layout ids are the server's across apps: the timeline's layouts are checked too.
    for layout in _layouts(ctx.state) + ctx.state["sources"].get("tl_layouts", []):
        if layout.get("id") == layout_id:
            return ctx.ok({"itemStatus": 2 if layout.get("privilege", 3) == 0 else 0})
    return ctx.ok({"itemStatus": 1})


@vsim.api("BORV.Vantory.PersonalSettings.Layout", "LoadSetting")
async def load_setting(ctx):
    data = {"liveview_fixed_ratio": False, "liveview_info": False, "liveview_showvideolabel": False,
            "timeline_fixed_ratio": False, "timeline_info": True, "timeline_showvideolabel": False}
    data.update(_settings(ctx.user))
    return ctx.ok(data)


@vsim.api("BORV.Vantory.PersonalSettings.Layout", "SaveSetting")
async def save_setting(ctx):
    app = ctx.param("appType")
    given = [k for k in _KEYS if ctx.param(k) is not None]
    if app not in _APPS or isinstance(app, bool) or len(given) != 1 or not isinstance(ctx.param(given[0]), bool):
        return ctx.fail(errors.INVALID_PARAMETER)
    _settings(ctx.user)["%s_%s" % (_APPS[app], _KEYS[given[0]])] = ctx.param(given[0])
    return ctx.ok()


def _use_liveview_set(state):
    fixture = state["liveview_layouts"]
    state["sources"]["layouts"] = copy.deepcopy(fixture["layouts"])
    state["sources"]["auto_layout"] = copy.deepcopy(fixture["auto_layout"])


async def _ctl_liveview(request):
    _use_liveview_set(request.app["vsim"].state)
    return web.json_response({"success": True})


async def _developer_run_start(app):
    _use_liveview_set(app["vsim"].state)


def routes(app):
    if not vsim.add_control_route(app, "POST", "layouts/liveview", _ctl_liveview):
        app.on_startup.append(_developer_run_start)
