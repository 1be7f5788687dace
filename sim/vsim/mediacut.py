"""Files cut by ffmpeg from the cameras' clips (vsim/mediacache.py): recordings, clips of
recordings and range exports as MP4 or AVI, snapshots as JPEG.

A cut starts at the key picture at or before its start (the clips have one every second) and
runs the clip on, loop after loop, to its end: a file of the recording's camera showing its
clock at the recording's time. A camera with sound gets its tick as AAC: one block of it, made
once, copied along the cut as the picture's loop is. Files are made once per process, into a
private temporary folder removed at exit, so that range and resume requests read the same bytes;
the last few made are kept.
"""

import asyncio
import hashlib
import os
from collections import OrderedDict
from typing import Optional

from vsim import mediacache, scratch

FORMATS = ("mp4", "avi")
KEEP = 12
_MADE: "OrderedDict[str, asyncio.Future]" = OrderedDict()
TICK_BLOCK_S = 64
TICK_FRAME_S = 1024 / 16000
_TICK: "Optional[asyncio.Future]" = None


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


def _quoted(path: str) -> str:
    return "'" + path.replace("'", "'\\''") + "'"


async def tick_block() -> str:
    """The path of the tick as ADTS AAC, made once: TICK_BLOCK_S seconds of it from its frame at
    TICK_FRAME_S on (the frame before holds the encoder's priming), so that the block repeated
    is the tick without a seam: the tick repeats every second and the block is a whole number
    of frames (1000 of 1024 samples at 16 kHz)."""
    async def make() -> str:
        out = os.path.join(scratch.folder("vsim-cuts-"), "tick.aac")
        try:
            await mediacache.run_ffmpeg(["-f", "lavfi", "-i", mediacache.TICK, "-t", str(TICK_BLOCK_S + 1),
                                         "-c:a", "aac", "-b:a", "32k", "-ac", "1", "-fflags", "+bitexact",
                                         "-f", "adts", out + ".part"])
            os.replace(out + ".part", out)
        finally:
            if os.path.exists(out + ".part"):
                os.unlink(out + ".part")
        return out

    global _TICK
    if _TICK is None or (_TICK.done() and (_TICK.cancelled() or _TICK.exception() is not None)):
        _TICK = asyncio.ensure_future(make())
    return await asyncio.shield(_TICK)


def key_start_ms(position_ms: int) -> int:
    """The key picture at or before a clip position (one every whole second)."""
    return position_ms - position_ms % 1000


async def cut(recipe: dict, position_ms: int, duration_ms: int, fmt: str = "mp4", sound: bool = True) -> str:
    """The path of a file of the clip of recipe from the key picture at or before position_ms,
    duration_ms long from position_ms (so longer by the way back to that key picture); without
    sound when sound is false (a time-lapse recording keeps none)."""
    if fmt not in FORMATS:
        raise mediacache.MediaError(f"format {fmt!r}: one of {FORMATS}")
    media = await mediacache.ensure(recipe)
    start = key_start_ms(position_ms % mediacache.LOOP_MS)
    length = max(1, duration_ms + position_ms % mediacache.LOOP_MS - start)
    with_sound = bool(media.audio) and sound
    key = hashlib.sha1(f"{media.key}/{start}/{length}/{fmt}/{with_sound}".encode()).hexdigest()[:24]

    async def make() -> str:
        folder = scratch.folder("vsim-cuts-")
        out = os.path.join(folder, f"{key}.{fmt}")
        listing = os.path.join(folder, key + ".txt")
        sound = os.path.join(folder, key + ".sound.txt")
        loops = (start + length) // mediacache.LOOP_MS + 1
        quoted = _quoted(media.mkv)
        with open(listing, "w", encoding="utf-8") as f:
            f.write(f"ffconcat version 1.0\nfile {quoted}\ninpoint {start / 1000:.3f}\n")
            f.write(f"file {quoted}\n" * loops)
        args = ["-f", "concat", "-safe", "0", "-i", listing]
        if with_sound:
            # The tick is copied block after block as the picture is: encoding hours of it for
            # each cut kept a long recording's download from its first byte for half a minute.
            block = _quoted(await tick_block())
            with open(sound, "w", encoding="utf-8") as f:
                f.write("ffconcat version 1.0\n")
                f.write(f"file {block}\ninpoint {TICK_FRAME_S:.3f}\noutpoint {TICK_FRAME_S + TICK_BLOCK_S:.3f}\n"
                        * (length // (TICK_BLOCK_S * 1000) + 1))
            args += ["-f", "concat", "-safe", "0", "-i", sound]
        args += ["-t", f"{length / 1000:.3f}", "-map", "0:v", "-c:v", "copy"]
        if with_sound:
            args += ["-map", "1:a", "-c:a", "copy"]
        if fmt == "avi" and recipe["video"] in ("h264", "hevc"):
            args += ["-bsf:v", f"{recipe['video']}_mp4toannexb"]
        args += ["-fflags", "+bitexact", "-map_metadata", "-1", "-f", fmt, out + ".part"]
        try:
            await mediacache.run_ffmpeg(args)
            os.replace(out + ".part", out)
        finally:
            for path in (listing, sound, out + ".part"):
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
