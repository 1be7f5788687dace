"""What the taskbar's state buttons show and write: the client's plugin log entries
("BORV.Vantory.Log" "AddLogFromPlugin" version 3, e.g. a joystick plugged in or out, served by
handlers/log_centre.py, which keeps them here in order with the server they reached), and test
switches for the states its buttons follow (the central-management pairing and lock of
"BORV.Vantory.CMS" "GetInfo", served by handlers/stores.py).

Test control (test mode only):
    GET  /__sim/taskbar/logs                 the accepted plugin log entries, oldest first
    POST /__sim/taskbar/cms {"paired": bool, "locked": bool}
                    pairs the server with a central-management host (recording-server mode
                    with a host name) or unpairs it, and locks or unlocks the host; the next
                    "GetInfo" reports it
"""

import json

from aiohttp import web

import vsim

KEY = "_taskbar_state"


def _switches(state):
    if KEY not in state:
        state[KEY] = {"logs": []}
    return state[KEY]


async def _ctl_logs(request):
    logs = _switches(request.app["vsim"].state)["logs"]
    return web.json_response({"success": True, "data": logs})


async def _ctl_cms(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if (not isinstance(body, dict) or not isinstance(body.get("paired"), bool)
            or not isinstance(body.get("locked", False), bool)):
        return web.json_response({"success": False}, status=400)
    info = request.app["vsim"].state["stores"]["cms_info"]
    if body["paired"]:
        info.update({"central_enable": True, "central_mode": 2, "central_rec_status": 0,
                     "central_paired_host_name": info.get("central_paired_host_name") or "cms-host"})
    else:
        info.update({"central_enable": False, "central_mode": 0, "central_paired_host_name": ""})
    info["central_locked"] = body.get("locked", False)
    return web.json_response({"success": True, "data": info})


def routes(app):
    vsim.add_control_route(app, "GET", "taskbar/logs", _ctl_logs)
    vsim.add_control_route(app, "POST", "taskbar/cms", _ctl_cms)
