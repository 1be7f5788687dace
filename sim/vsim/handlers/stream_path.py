"""Shared stream addresses of cameras and their validity.

"BORV.Vantory.Camera" "GetStmUrlPath" v8: "cameraIds" is one camera id (the client writes it as
text); the reply is {"pathInfos": [{"unicastPath", "unicastOverHttpPath", "multicstPath",
"mjpegHttpPath", "mxpegHttpPath"}]}, every address carrying an access token ("token=<32 hex>")
that follows from the fixture's seed, the camera and its validity, so that a test can find it in
what the client wrote. Managers only (user classes 1 and 2, else error 105); a camera the host
does not know is answered with error 117, an id that is no integer with 101.

"BORV.Vantory.Camera" "Save" v9: {"id": camera id (an integer), "rtspPathTimeout": 0 (one hour)
or 1 (forever)}; managers only. The validity goes into the camera's detail record, which
"GetInfo" (camera_detail.py, camera_info.py) answers with from then on, and changes the token.
Members other than these two are refused with 101: this module serves the stream path window's
save only; the savers of CAMERA_SAVES (io_port.py: the external digital input) are asked first.

While the RTSP peer runs (handlers/rtsp_peer.py: a developer run, or a test that started it) the
addresses carry its port and the simulator's own (RTSP over HTTP: the peer's port, which tunnels);
the HTTP addresses are answered by handlers/liveview_src.py.

Fixture: data/stream_paths.json: the RTSP and HTTP ports, the multicast group, the token seed and
"blankPaths" (camera id -> address members answered empty; camera 3, the MJPEG camera, has no
RTSP-over-HTTP address). Known cameras: those of seed_cameras.json (player, list and editor records).

Failures and delays come from scripts (/__sim/script); the calls are in the request log.
"""

import hashlib

import vsim
from vsim import errors, wire
from vsim.handlers import camera_info, rtsp_peer

KEY = "stream_paths"
API = "BORV.Vantory.Camera"


def _is_manager(ctx) -> bool:
    user = ctx.user
    return bool(user) and user.get("userPriv") in (1, 2)


def _known(state, cam_id: int) -> bool:
    ids = {c["id"] for c in state["cameras"]["cameras"]}
    ids |= {c["id"] for c in state["camera_list"]["cameras"]}
    ids |= {int(k) for k in state["camera_detail"]["cameras"]}
    return cam_id in ids


def _timeout(state, cam_id: int) -> int:
    detail = state["camera_detail"]["cameras"].get(str(cam_id))
    if detail is not None:
        value = detail.get("rtspPathTimeout", 0)
    else:
        value = state.get(camera_info.KEY, {}).get("overrides", {}).get(cam_id, {}).get("rtspPathTimeout", 0)
    return value if isinstance(value, int) and not isinstance(value, bool) else 0


def token(state, cam_id: int) -> str:
    seed = state[KEY]["tokenSeed"]
    return hashlib.sha256(f"{seed}:{cam_id}:{_timeout(state, cam_id)}".encode()).hexdigest()[:32]


def paths(state, cam_id: int, rtsp=None, http=None) -> dict:
    """The addresses of a camera; rtsp and http are the ports of a running RTSP peer and of the
    simulator (the fixture's ports when None)."""
    fixture = state[KEY]
    tok = token(state, cam_id)
    tunnel = rtsp or fixture["httpPort"]  # the peer tunnels RTSP in HTTP on its own port
    rtsp, http, group = rtsp or fixture["rtspPort"], http or fixture["httpPort"], fixture["multicastGroup"]
    out = {
        "unicastPath": f"rtsp://127.0.0.1:{rtsp}/Sms={cam_id}.unicast?token={tok}",
        "unicastOverHttpPath": f"rtsp://127.0.0.1:{tunnel}/Sms={cam_id}.unicast.http?token={tok}",
        "multicstPath": f"rtsp://127.0.0.1:{rtsp}/Sms={cam_id}.multicast?group={group}&token={tok}",
        "mjpegHttpPath": f"http://127.0.0.1:{http}/stream/mjpeg?camera={cam_id}&token={tok}",
        "mxpegHttpPath": f"http://127.0.0.1:{http}/stream/mxpeg?camera={cam_id}&token={tok}",
    }
    for member in fixture.get("blankPaths", {}).get(str(cam_id), []):
        out[member] = ""
    return out


@vsim.api(API, "GetStmUrlPath")
async def get_stream_path(ctx):
    if not _is_manager(ctx):
        return ctx.fail(errors.NO_PERMISSION)
    cam_id = wire.int_value(ctx.param("cameraIds"))
    if cam_id is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    if not _known(ctx.state, cam_id):
        return ctx.fail(117)
    rtsp = rtsp_peer.port(ctx.request.app)
    http = ctx.request.url.port if rtsp else None
    return ctx.ok({"pathInfos": [paths(ctx.state, cam_id, rtsp, http)]})


# The other camera editor pages' members of this call: functions (ctx) that answer a call carrying
# members of theirs, and None for any other call.
CAMERA_SAVES = []


@vsim.api(API, "Save")
async def save_camera(ctx):
    if not _is_manager(ctx):
        return ctx.fail(errors.NO_PERMISSION)
    for serve in CAMERA_SAVES:
        reply = serve(ctx)
        if reply is not None:
            return reply
    cam_id = ctx.param("id")
    timeout = ctx.param("rtspPathTimeout")
    extra = set(ctx.params) - {"api", "method", "version", "id", "rtspPathTimeout"}
    if (not isinstance(cam_id, int) or isinstance(cam_id, bool) or timeout not in (0, 1)
            or isinstance(timeout, bool) or extra):
        return ctx.fail(errors.INVALID_PARAMETER)
    if not _known(ctx.state, cam_id):
        return ctx.fail(117)
    detail = ctx.state["camera_detail"]["cameras"].get(str(cam_id))
    if detail is not None:
        detail["rtspPathTimeout"] = timeout
    else:
        records = ctx.state.get(camera_info.KEY)
        if records is None:
            records = {"overrides": {}}
            ctx.state[camera_info.KEY] = records
        records["overrides"].setdefault(cam_id, {})["rtspPathTimeout"] = timeout
    return ctx.ok()
