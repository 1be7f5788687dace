"""The web-API live source: "BORV.Vantory.Player.LiveviewSrc" "Play" v1, a camera's (or an IP
speaker's) live stream as an endless multipart HTTP body, the form the client's multipart reader
takes (the engine opens the entry URL with the call in its query and the session cookie).

Parameters: "camera" (the camera's id on the host), "profileType" (0 high, 1 balanced, 2 low),
"itemType" (0 a camera; 8 the audio of an IP speaker, "camera" then naming the speaker), "archId"
and "pairSpeakerId" (accepted and kept in the log).

A camera's stream is its picture of handlers/camera_media.py in the profile asked, at the wall
clock's position of its clip, one frame per part: "multipart/x-mixed-replace; boundary=vtryframe",
each part with "codec" (h264, h265 or jpeg; ";mpeg4-generic" after it for a camera with sound),
"timestamp" (microseconds of the wall clock; of the stream's own time under the test switch
"live_speed" of handlers/webstream.py), "Content-Type" (image/h264, image/h265, image/jpeg,
audio/aac) and "Content-Length"; the first part also carries "vdo-extrasize" with the video
parameter sets and, with sound, "ado-extrasize" with "channels|rate|" and the AAC configuration.
A speaker's stream is G.726 at 32 kbit/s ("codec: g726", "ado-extrasize" "1|8000|32", 20 ms a
part).

Refusals (JSON, as the entry answers): another version, or a camera or speaker that is not an
integer, error 101; a camera the fixture does not know, or one that does not stream (disabled,
deleted), error 117; a speaker the fixture does not list, 117.

The cameras' shared HTTP addresses ("GetStmUrlPath", handlers/stream_path.py; no session, the
address's token instead):
    GET /stream/mjpeg?camera=N&token=T   the camera's picture as MJPEG, one JPEG a part
    GET /stream/mxpeg?camera=N&token=T   the same pictures as MxPEG frames (the frame header
                                          comment with the time stamp after each start of image)
A token other than the camera's is answered 403, a camera that does not stream 404.
"""

import asyncio
import time

from aiohttp import web

import vsim
from vsim import errors, mediacache, mediaclip
from vsim.handlers import camera_media, media_streams, stream_path

BOUNDARY = "vtryframe"
_CODECS = {"H264": ("h264", "image/h264"), "H265": ("h265", "image/h265"), "JPEG": ("jpeg", "image/jpeg")}


def _int(value):
    return value if isinstance(value, int) and not isinstance(value, bool) else None


def _head(codec: str, content_type: str, ts_us: int, size: int, extras=()) -> bytes:
    head = b"--" + BOUNDARY.encode() + b"\r\n"
    for name, data in extras:
        head += f"{name}: {len(data)}\r\n".encode() + data
    if codec:
        head += f"codec: {codec}\r\n".encode()
    head += f"timestamp: {ts_us}\r\nContent-Type: {content_type}\r\nContent-Length: {size}\r\n\r\n".encode()
    return head


def _speed(state) -> float:
    """The test switch "live_speed" of the live streams (handlers/webstream.py): how many times
    as fast as the clock a stream opened now goes, its time stamps with it."""
    switch = state.get("webstream", {}).get("switch", {})
    try:
        return max(0.01, float(switch.get("live_speed", 1.0)))
    except (TypeError, ValueError):
        return 1.0


async def _pace(state, clip, start_ms: int):
    """(frame, wall-clock ms) from the key picture at or before the clip position of start_ms,
    looping, each when it is due."""
    speed = _speed(state)
    frames = clip.frames
    position = camera_media.live_position(state, start_ms)
    index = clip.key_index(position)
    base = start_ms - position
    first_ms = base + frames[index].pos
    wall0 = time.monotonic()
    while True:
        if index >= len(frames):
            index = 0
            base += clip.duration_ms
        frame = frames[index]
        at = base + frame.pos
        delay = wall0 + (at - first_ms) / 1000.0 / speed - time.monotonic()
        if delay > 0:
            await asyncio.sleep(delay)
        yield frame, at
        index += 1


async def _stream(request, clip, codec_of, first_extras, body_of=None) -> web.StreamResponse:
    response = web.StreamResponse(headers={
        "Content-Type": f"multipart/x-mixed-replace; boundary={BOUNDARY}", "Cache-Control": "no-cache"})
    response.force_close()
    await response.prepare(request)
    extras = first_extras
    try:
        async for frame, at in _pace(request.app["vsim"].state, clip, int(time.time() * 1000)):
            codec, content_type = codec_of(frame)
            data = body_of(frame, at) if body_of else frame.data
            await response.write(_head(codec, content_type, at * 1000, len(data), extras) + data + b"\r\n")
            extras = ()
    except (ConnectionError, asyncio.CancelledError):
        pass
    return response


async def _speaker(ctx, speaker_id: int):
    listed = ctx.state["sources"].get("speakers", {}).get("ipSpeakers", [])
    if not any(isinstance(s, dict) and s.get("id") == speaker_id for s in listed):
        return ctx.fail(117)
    clip = await mediaclip.make({"video": "none", "audio": "g726", "seconds": 4})
    return await _stream(ctx.request, clip, lambda frame: ("g726", "audio/g726"),
                         [("ado-extrasize", clip.audio_config)])


@vsim.api("BORV.Vantory.Player.LiveviewSrc", "Play")
async def play(ctx):
    camera_id, profile = _int(ctx.param("camera")), ctx.param("profileType", 1)
    if ctx.version != 1 or camera_id is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    if ctx.param("itemType", 0) == 8:
        return await _speaker(ctx, camera_id)
    cam = camera_media.camera(ctx.state, camera_id)
    if cam is None or not cam.streams:
        return ctx.fail(117)
    clip = await mediacache.clip(cam.recipe(_int(profile)))
    video_codec, video_type = _CODECS[clip.video_codec]
    extras = [("vdo-extrasize", clip.video_config)] if clip.video_config else []
    codec = video_codec
    if clip.audio_codec:
        codec += ";" + clip.audio_codec.lower()
        extras.append(("ado-extrasize", clip.audio_config))

    def codec_of(frame):
        return codec, (video_type if frame.kind == 1 else "audio/aac")

    return await _stream(ctx.request, clip, codec_of, extras)


async def _shared(request, mxpeg: bool):
    state = request.app["vsim"].state
    try:
        cam_id = int(request.query.get("camera", ""))
    except ValueError:
        return web.Response(status=404, text="no such camera")
    cam = camera_media.camera(state, cam_id)
    if cam is None or not cam.streams:
        return web.Response(status=404, text="no such camera")
    if request.query.get("token") != stream_path.token(state, cam_id):
        return web.Response(status=403, text="token refused")
    recipe = dict(cam.recipe(cam.default_profile), video="mjpeg", audio="none")
    clip = await mediacache.clip(recipe)
    body_of = (lambda frame, at: media_streams.mxpeg_frame(frame.data, at * 1000)) if mxpeg else None
    # MxPEG parts name no codec: the frame header tells the reader.
    return await _stream(request, clip, lambda frame: ("" if mxpeg else "jpeg", "image/jpeg"), [], body_of)


async def _mjpeg(request):
    return await _shared(request, False)


async def _mxpeg(request):
    return await _shared(request, True)


def routes(app):
    app.router.add_get("/stream/mjpeg", _mjpeg)
    app.router.add_get("/stream/mxpeg", _mxpeg)
