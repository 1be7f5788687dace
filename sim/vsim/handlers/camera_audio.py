"""Server side of the audio settings a player saves for its camera: "BORV.Vantory.Camera"
"SetParameter" v8.

Fixture: none; the cameras are those of sources.py. The saved mute and volume are kept on the
camera: the status stream (camera_status.py) reports them from then on.

Calls (session needed):
    "SetParameter" v8  {"camId": n, "mute": bool, "volume": 0..100}   either or both of mute and
                       volume; error 101 when neither is there or one has the wrong type or
                       range, 117 for an unknown camera. Failures and delays are scripted through
                       /__sim/script; the request log keeps every call with its arrival time.

Test control: the kept values are read through GET /__sim/cam_status's stream or the log.
"""

import vsim
from vsim import errors
from vsim.handlers import camera_status
from vsim.handlers import sources

UNKNOWN_CAMERA = 117


@vsim.api("BORV.Vantory.Camera", "SetParameter")
async def set_parameter(ctx):
    cam_id = ctx.param("camId")
    if not isinstance(cam_id, int) or isinstance(cam_id, bool):
        return ctx.fail(errors.INVALID_PARAMETER)
    if not any(c["id"] == cam_id for c in sources.all_cameras(ctx.state)):
        return ctx.fail(UNKNOWN_CAMERA)
    mute, volume = ctx.param("mute"), ctx.param("volume")
    if mute is None and volume is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    if mute is not None and not isinstance(mute, bool):
        return ctx.fail(errors.INVALID_PARAMETER)
    if volume is not None and (not isinstance(volume, int) or isinstance(volume, bool) or not 0 <= volume <= 100):
        return ctx.fail(errors.INVALID_PARAMETER)
    items = camera_status._control(ctx.state)["items"]
    record = items.setdefault(f"0/camera/{cam_id}", {})
    if mute is not None:
        record["mute"] = 1 if mute else 0
    if volume is not None:
        record["volume"] = volume
    return ctx.ok()
