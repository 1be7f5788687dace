"""What the capability probe of an ONVIF or generic camera ("BORV.Vantory.CameraCap" "CamCapRemote",
answered in camera_detail.py) finds on the camera: what the camera reports, as a server passes it
on, beside the camera's identity (vendor, model, address, port and command). By default every
camera probed reports the capability of data/camera_cap.json "remote" (two streams in H.264 and
MJPEG with their resolutions and frame rates, audio, one channel); a test can script what the
camera reports instead, and the failure of the next probes.

Test control (test mode only):
    POST /__sim/camremotecap {"cap": {...}}
                    later probes find these members instead of the fixture's report ({}: a
                    camera that reports nothing beyond its identity)
    POST /__sim/camremotecap {"cap": null}
                    later probes find the fixture's report again
    POST /__sim/camremotecap {"fail": k}
                    the next k probes fail with error 117
"""

import copy

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures

KEY = "camera_remote_cap"


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        rt = {"cap": None, "fail": Failures(methods=("probe",))}
        state[KEY] = rt
    return rt


def take_failure(state) -> bool:
    """True (and one failure used up) when the probe is to fail."""
    return _runtime(state)["fail"].take("probe") is not None


def reported_members(state) -> dict:
    """The members the camera reports beside its identity: the scripted ones, else the fixture's."""
    scripted = _runtime(state)["cap"]
    if scripted is not None:
        return copy.deepcopy(scripted)
    return copy.deepcopy(state["camera_cap"].get("remote", {}))


async def _ctl(request):
    body = await request.json()
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    rt = _runtime(request.app["vsim"].state)
    if "cap" in body and (body["cap"] is None or isinstance(body["cap"], dict)):
        rt["cap"] = body["cap"]
    try:
        rt["fail"].arm_count(body, "probe")
    except ControlError:
        return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True})


def routes(app):
    vsim.add_control_route(app, "POST", "camremotecap", _ctl)
