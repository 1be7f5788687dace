"""Files cut by ffmpeg from the cameras' clips (vsim/mediacache.py): recordings, clips of
recordings and range exports as MP4 or AVI, snapshots as JPEG.

A cut starts at the key picture at or before its start (the clips have one every second) and
runs the clip on, loop after loop, to its end: a file of the recording's camera showing its
clock at the recording's time. A camera with sound gets its tick as AAC, made with the cut.
Files are made once per process, into a private temporary folder removed at exit, so that
range and resume requests read the same bytes; the last few made are kept.
"""

import asyncio
import hashlib
import os
from collections import OrderedDict

from vsim import mediacache, scratch

FORMATS = ("mp4", "avi")
KEEP = 12
_MADE: "OrderedDict[str, asyncio.Future]" = OrderedDict()


def _forget_old() -> None:
    while len(_MADE) > KEEP:
        _, task = _MADE.popitem(last=False)
        if task.done() and not task.cancelled() and task.exception() is None:
            try:
                os.unlink(task.result())
            except OSError:
                pass


async def _once(key: str, make) -> str:
    task = _MADE.get(key)
    if task is None or (task.done() and (task.cancelled() or task.exception() is not None)):
        task = asyncio.ensure_future(make())
        _MADE[key] = task
        _forget_old()
    _MADE.move_to_end(key)
    return await asyncio.shield(task)


def key_start_ms(position_ms: int) -> int:
    """The key picture at or before a clip position (one every whole second)."""
    return position_ms - position_ms % 1000


async def cut(recipe: dict, position_ms: int, duration_ms: int, fmt: str = "mp4") -> str:
    """The path of a file of the clip of recipe from the key picture at or before position_ms,
    duration_ms long from position_ms (so longer by the way back to that key picture)."""
    if fmt not in FORMATS:
        raise mediacache.MediaError(f"format {fmt!r}: one of {FORMATS}")
    media = await mediacache.ensure(recipe)
    start = key_start_ms(position_ms % mediacache.LOOP_MS)
    length = max(1, duration_ms + position_ms % mediacache.LOOP_MS - start)
    key = hashlib.sha1(f"{media.key}/{start}/{length}/{fmt}".encode()).hexdigest()[:24]

    async def make() -> str:
        folder = scratch.folder("vsim-cuts-")
        out = os.path.join(folder, f"{key}.{fmt}")
        listing = os.path.join(folder, key + ".txt")
        loops = (start + length) // mediacache.LOOP_MS + 1
        quoted = "'" + media.mkv.replace("'", "'\\''") + "'"
        with open(listing, "w", encoding="utf-8") as f:
            f.write(f"ffconcat version 1.0\nfile {quoted}\ninpoint {start / 1000:.3f}\n")
            f.write(f"file {quoted}\n" * loops)
        args = ["-f", "concat", "-safe", "0", "-i", listing]
        if media.audio:
            args += ["-f", "lavfi", "-i", mediacache.TICK]
        args += ["-t", f"{length / 1000:.3f}", "-map", "0:v", "-c:v", "copy"]
        if media.audio:
            args += ["-map", "1:a", "-c:a", "aac", "-b:a", "32k", "-ac", "1"]
        if fmt == "avi" and recipe["video"] in ("h264", "hevc"):
            args += ["-bsf:v", f"{recipe['video']}_mp4toannexb"]
        args += ["-fflags", "+bitexact", "-map_metadata", "-1", "-f", fmt, out + ".part"]
        try:
            await mediacache.run_ffmpeg(args)
            os.replace(out + ".part", out)
        finally:
            for path in (listing, out + ".part"):
                if os.path.exists(path):
                    os.unlink(path)
        return out

    return await _once(key, make)


async def snapshot(recipe: dict, position_ms: int) -> bytes:
    """A JPEG of the picture of recipe at a clip position."""
    media = await mediacache.ensure(recipe)
    position = position_ms % mediacache.LOOP_MS
    key = hashlib.sha1(f"{media.key}/{position}/jpeg".encode()).hexdigest()[:24]

    async def make() -> str:
        out = os.path.join(scratch.folder("vsim-cuts-"), key + ".jpg")
        await mediacache.run_ffmpeg(["-ss", f"{position / 1000:.3f}", "-i", media.mkv, "-frames:v", "1",
                                     "-pix_fmt", "yuvj420p", "-c:v", "mjpeg", "-q:v", "3", "-f", "image2",
                                     out + ".part"])
        os.replace(out + ".part", out)
        return out

    with open(await _once(key, make), "rb") as f:
        return f.read()
