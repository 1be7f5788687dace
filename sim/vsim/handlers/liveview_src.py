"""The web-API live source: "BORV.Vantory.Player.LiveviewSrc" "Play" v1, a camera's (or an IP
speaker's) live stream as an endless multipart HTTP body, the form the client's multipart reader
takes (the engine opens the entry URL with the call in its query and the session cookie).

Parameters: "camera" (the camera's id on the host), "profileType" (0 high, 1 balanced, 2 low),
"itemType" (0 a camera; 8 the audio of an IP speaker, "camera" then naming the speaker), "archId"
and "pairSpeakerId" (accepted and kept in the log).

A camera's stream is its picture of handlers/camera_media.py in the profile asked, at the wall
clock's position of its clip, one frame per part: "multipart/x-mixed-replace; boundary=vtryframe",
each part with "codec" (h264, h265 or jpeg; ";mpeg4-generic" after it for a camera with sound),
"timestamp" (microseconds of the wall clock), "Content-Type" (image/h264, image/h265, image/jpeg,
audio/aac) and "Content-Length"; the first part also carries "vdo-extrasize" with the video
parameter sets and, with sound, "ado-extrasize" with "channels|rate|" and the AAC configuration.
A speaker's stream is G.726 at 32 kbit/s ("codec: g726", "ado-extrasize" "1|8000|32", 20 ms a
part).

Refusals (JSON, as the entry answers): another version, or a camera or speaker that is not an
integer, error 101; a camera the fixture does not know, or one that does not stream (disabled,
deleted), error 117; a speaker the fixture does not list, 117.
"""

import asyncio
import time

from aiohttp import web

import vsim
from vsim import errors, mediacache, mediaclip
from vsim.handlers import camera_media

BOUNDARY = "vtryframe"
_CODECS = {"H264": ("h264", "image/h264"), "H265": ("h265", "image/h265"), "JPEG": ("jpeg", "image/jpeg")}


def _int(value):
    return value if isinstance(value, int) and not isinstance(value, bool) else None


def _head(codec: str, content_type: str, ts_us: int, size: int, extras=()) -> bytes:
    head = b"--" + BOUNDARY.encode() + b"\r\n"
    for name, data in extras:
        head += f"{name}: {len(data)}\r\n".encode() + data
    head += f"codec: {codec}\r\ntimestamp: {ts_us}\r\nContent-Type: {content_type}\r\n" \
            f"Content-Length: {size}\r\n\r\n".encode()
    return head


async def _pace(state, clip, start_ms: int):
    """(frame, wall-clock ms) from the key picture at or before the clip position of start_ms,
    looping, each when it is due."""
    frames = clip.frames
    position = camera_media.clip_position(state, start_ms)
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
        delay = wall0 + (at - first_ms) / 1000.0 - time.monotonic()
        if delay > 0:
            await asyncio.sleep(delay)
        yield frame, at
        index += 1


async def _stream(request, clip, codec_of, first_extras) -> web.StreamResponse:
    response = web.StreamResponse(headers={
        "Content-Type": f"multipart/x-mixed-replace; boundary={BOUNDARY}", "Cache-Control": "no-cache"})
    response.force_close()
    await response.prepare(request)
    extras = first_extras
    try:
        async for frame, at in _pace(request.app["vsim"].state, clip, int(time.time() * 1000)):
            codec, content_type = codec_of(frame)
            await response.write(_head(codec, content_type, at * 1000, len(frame.data), extras) +
                                 frame.data + b"\r\n")
            extras = ()
    except (ConnectionError, asyncio.CancelledError):
        pass
    return response


async def _speaker(ctx, speaker_id: int):
    if not any(s.get("id") == speaker_id for s in ctx.state["sources"].get("speakers", [])
               if isinstance(s, dict)):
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
