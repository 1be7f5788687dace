"""A camera's box-framed H.264 stream over HTTP, for the media engine's MPEG file demuxer.

Fixture: made by ffmpeg at the first request into the process's media folder (never
committed): 2 s of a 320x240 test pattern, 25 fps, H.264 without B-frames, a key picture every
25, as a fragmented MP4 with one fragment per picture.

Path (no session needed; the query selects everything):
    GET /sim/media/boxstream   200 video/mp4, an endless body: the file type box, the movie box
                               (avcC inside), then one movie fragment and media data box per
                               picture, the fragments repeated from the first when they run out
        fps=N          pacing in pictures per second (default 25; 0 as fast as possible)
        foreign=N      after N pictures a "free" box of 16 bytes comes between two fragments
        close=N        the connection closes after N pictures
        status=N       answer N (401, 404, 500, ...) with a short text
        auth=basic|digest  the stream needs credentials (query "user" and "pass", by default
                       camuser / Pa55word), as the multipart streams do
"""

import asyncio
import os
import struct

from aiohttp import web

from vsim.handlers import media_streams

FPS_DEFAULT = 25
_CLIP = {}
_CLIP_LOCK = asyncio.Lock()


async def _clip():
    """(head bytes, [fragment bytes]) of the fixture: ftyp + moov, then moof + mdat pairs."""
    async with _CLIP_LOCK:
        if "boxes" not in _CLIP:
            path = os.path.join(media_streams._folder(), "boxes.mp4")
            await media_streams._ffmpeg(
                "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=2", "-c:v", "libx264",
                "-g", "25", "-bf", "0", "-pix_fmt", "yuv420p",
                "-movflags", "frag_every_frame+empty_moov+default_base_moof", "-f", "mp4", path)
            with open(path, "rb") as f:
                data = f.read()
            head, fragments, pending, pos = b"", [], b"", 0
            while pos + 8 <= len(data):
                size, kind = struct.unpack(">I4s", data[pos:pos + 8])
                box = data[pos:pos + size]
                pos += size
                if kind in (b"ftyp", b"moov"):
                    head += box
                elif kind == b"moof":
                    pending = box
                elif kind == b"mdat":
                    fragments.append(pending + box)
            _CLIP["boxes"] = (head, fragments)
    return _CLIP["boxes"]


async def box_stream(request):
    refused = media_streams.refusal(request)
    if refused is not None:
        return refused
    q = request.query
    head, fragments = await _clip()
    fps = int(q.get("fps", FPS_DEFAULT))
    foreign = int(q.get("foreign", -1))
    close = int(q.get("close", -1))
    response = web.StreamResponse(headers={"Content-Type": "video/mp4"})
    await response.prepare(request)
    try:
        await response.write(head)
        sent = 0
        while sent != close:
            if sent == foreign:
                await response.write(struct.pack(">I4s", 16, b"free") + bytes(8))
            await response.write(fragments[sent % len(fragments)])
            sent += 1
            if fps > 0:
                await asyncio.sleep(1.0 / fps)
    except ConnectionError:
        pass
    return response


def routes(app):
    app.router.add_get("/sim/media/boxstream", box_stream)
