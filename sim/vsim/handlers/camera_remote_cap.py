"""What the capability probe of an ONVIF or generic camera ("BORV.Vantory.CameraCap" "CamCapRemote",
answered in camera_detail.py) finds on the camera: by default only the camera's identity (vendor,
model, address, port and command, no video formats); a test can script the members the camera
reports (a "videoCapList" among them, so that the probe counts as a fetched capability) and the
failure of the next probes.

Test control (test mode only):
    POST /__sim/camremotecap {"cap": {...}}
                    later probe replies carry these members beside the identity ({} takes them
                    away again)
    POST /__sim/camremotecap {"fail": k}
                    the next k probes fail with error 117
"""

from aiohttp import web

import vsim

KEY = "camera_remote_cap"


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        rt = {"cap": {}, "fail": 0}
        state[KEY] = rt
    return rt


def take_failure(state) -> bool:
    """True (and one failure used up) when the probe is to fail."""
    rt = _runtime(state)
    if rt["fail"] > 0:
        rt["fail"] -= 1
        return True
    return False


def scripted_members(state) -> dict:
    """The members the camera reports beside its identity."""
    return dict(_runtime(state)["cap"])


async def _ctl(request):
    body = await request.json()
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    rt = _runtime(request.app["vsim"].state)
    if isinstance(body.get("cap"), dict):
        rt["cap"] = body["cap"]
    if isinstance(body.get("fail"), int) and body["fail"] >= 0:
        rt["fail"] = body["fail"]
    return web.json_response({"success": True})


def routes(app):
    vsim.add_control_route(app, "POST", "camremotecap", _ctl)
