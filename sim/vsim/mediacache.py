"""Camera pictures made by ffmpeg once and kept in the user's cache folder.

A camera's clip is one minute of its own picture: a background colour and a moving shape of its
own (`colour`, `accent`, `pattern`), its name, and a clock of the seconds of the minute with
tenths. Position p of the clip shows second p, so a stream that starts at the clip position of
a moment (live: now; a recording: its start plus the position asked; handlers/camera_media.py
says on which clock) shows the seconds of that moment, and cameras in step show the same numbers. Video is H.264,
H.265 or MJPEG in the profile's size and frame rate, a key picture every second; a camera with
sound gets a tick of AAC every second.

Files, per recipe (its parameters hashed into the name), under "$XDG_CACHE_HOME/vantory-sim/
media-v<N>" (else "~/.cache/..."; N counts the versions of the pictures, and a new one removes
the folders of the others):
    <key>.mkv     the video: the source of downloads, exports and snapshots (their sound, the same
                  tick, is made with them)
    <key>.video   the video as an elementary stream (Annex B with an access-unit delimiter in front
                  of every picture, parameter sets in-band; or the JPEG pictures one after another)
    <key>.audio   ADTS AAC (cameras with sound)
    <key>.json    written last, when the others are complete: the recipe
A file lock (<key>.lock) makes simulators that start together make each clip once; files are
written under temporary names and renamed into place.

`ensure(recipe)` returns the made files, making them first when needed (a stream that asks
before its clip exists waits for it); `prefetch(recipes)` makes clips one after another in the
background at low priority; `clip(recipe)` is the clip cut into frames for the stream endpoints
(vsim/mediaclip.py's `Clip`).

`still(recipe)` is the clip's first picture as a JPEG (the camera's colour, shape and name as its
stream shows them, the clock at 00.0), made alone (one picture, without the minute's clip) once per
name, look and size into the same folder as <still key>.jpg: a camera's snapshot. At most a few are
made at a time; the last ones asked are also kept in memory.
"""

import asyncio
import colorsys
import fcntl
import hashlib
import json
import os
import shutil
from collections import OrderedDict
from typing import Dict, List, Optional

from vsim import mediaclip

VERSION = 3
LOOP_SECONDS = 60
LOOP_MS = LOOP_SECONDS * 1000
VIDEO_CODECS = ("h264", "hevc", "mjpeg")
# Background colours of the first cameras (id 1 first); others come from the hue circle.
PALETTE = [0x1F4E79, 0x8B2323, 0x2E6B30, 0x6A3D8F, 0x9A5B13, 0x17707A, 0x7A1F5C, 0x4D5A12,
           0x3B3F99, 0x5C3A21, 0x0F5F4A, 0x8F2F4F, 0x2B5F8F, 0x6B6B1F, 0x4A2A6B, 0x7A4A1F]
ACCENTS = [0xF0C000, 0x80E0FF, 0xFF9090, 0xA0FF90, 0xFFFFFF, 0xFFB040]
PATTERNS = 3
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

_TASKS: Dict[str, asyncio.Future] = {}
_CLIPS: Dict[str, mediaclip.Clip] = {}
_PREFETCH: List[asyncio.Task] = []
_STILLS: Dict[str, asyncio.Future] = {}
_STILL_BYTES: "OrderedDict[str, bytes]" = OrderedDict()
STILLS_KEPT = 64
STILLS_AT_ONCE = 3
_STILL_TURNS: Dict[int, asyncio.Semaphore] = {}


class MediaError(Exception):
    pass


def cache_dir() -> str:
    base = os.path.join(os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache"),
                        "vantory-sim")
    path = os.path.join(base, f"media-v{VERSION}")
    if not os.path.isdir(path):
        os.makedirs(path, mode=0o700, exist_ok=True)
        # The clips of earlier versions of the pictures are of no more use.
        for entry in os.listdir(base):
            if entry.startswith("media-v") and entry != os.path.basename(path):
                shutil.rmtree(os.path.join(base, entry), ignore_errors=True)
    return path


def colour_of(camera_id: int) -> int:
    """The background colour of a camera (the tests read it back to tell cameras apart)."""
    if 1 <= camera_id <= len(PALETTE):
        return PALETTE[camera_id - 1]
    hue = (camera_id * 0.618034) % 1.0
    r, g, b = colorsys.hsv_to_rgb(hue, 0.7, 0.5)
    return (int(r * 255) << 16) | (int(g * 255) << 8) | int(b * 255)


def camera_recipe(camera_id: int, name: str, video: str, width: int, height: int, fps: int,
                  audio: bool = False, fisheye: bool = False) -> dict:
    """The recipe of a camera's clip in one profile."""
    return normalise({"name": name, "colour": colour_of(camera_id),
                      "accent": ACCENTS[camera_id % len(ACCENTS)], "pattern": camera_id % PATTERNS,
                      "video": video, "width": width, "height": height, "fps": fps,
                      "audio": "aac" if audio else "none", "fisheye": fisheye})


def normalise(recipe: dict) -> dict:
    out = {
        "name": str(recipe.get("name", ""))[:64],
        "colour": int(recipe.get("colour", PALETTE[0])) & 0xFFFFFF,
        "accent": int(recipe.get("accent", ACCENTS[0])) & 0xFFFFFF,
        "pattern": int(recipe.get("pattern", 0)) % PATTERNS,
        "video": recipe.get("video", "h264"),
        "width": int(recipe.get("width", 640)),
        "height": int(recipe.get("height", 360)),
        "fps": int(recipe.get("fps", 25)),
        "audio": recipe.get("audio", "none"),
        "fisheye": bool(recipe.get("fisheye", False)),
    }
    if out["video"] not in VIDEO_CODECS:
        raise MediaError(f"video codec {out['video']!r}: one of {VIDEO_CODECS}")
    if out["audio"] not in ("none", "aac"):
        raise MediaError("audio: none or aac")
    if not (16 <= out["width"] <= 3840 and 16 <= out["height"] <= 2160 and 1 <= out["fps"] <= 60):
        raise MediaError("size or frame rate out of range")
    # The encoders take even sizes.
    out["width"] -= out["width"] % 2
    out["height"] -= out["height"] % 2
    return out


def key_of(recipe: dict) -> str:
    text = json.dumps(normalise(recipe), sort_keys=True) + f"/v{VERSION}/{LOOP_SECONDS}"
    return hashlib.sha1(text.encode("utf-8")).hexdigest()[:24]


class Media:
    """The made files of one recipe."""

    def __init__(self, recipe: dict, folder: str, key: str):
        self.recipe = recipe
        self.key = key
        self.mkv = os.path.join(folder, key + ".mkv")
        self.video = os.path.join(folder, key + ".video")
        self.audio = os.path.join(folder, key + ".audio") if recipe["audio"] != "none" else None

    def complete(self) -> bool:
        paths = [self.mkv, self.video] + ([self.audio] if self.audio else [])
        return all(os.path.isfile(p) and os.path.getsize(p) > 0 for p in paths)


# The picture -----------------------------------------------------------------------------------
def _filter_path(path: str) -> str:
    """A path as a filter option value inside single quotes."""
    return path.replace("\\", "\\\\").replace("'", "'\\''")


def _moving_shape(recipe: dict):
    """(width, height, x, y) of the moving shape, kept in the middle band of the picture so that
    the corners always show the background."""
    w, h, pattern = recipe["width"], recipe["height"], recipe["pattern"]
    if pattern == 0:  # a tall bar sweeping to the right every 10 s
        return max(4, w // 20), max(4, h * 2 // 5), "(W-w)*mod(t,10)/10", "H*0.3"
    if pattern == 1:  # a square sweeping to the left
        side = max(4, h // 5)
        return side, side, "(W-w)*(1-mod(t,10)/10)", "H*0.4"
    side = max(4, h // 6)  # a square going to and fro
    return side * 2, side, "(W-w)*abs(mod(t,10)/5-1)", "H*0.42"


def picture_graph(recipe: dict, name_file: str) -> str:
    w, h, fps = recipe["width"], recipe["height"], recipe["fps"]
    sw, sh, sx, sy = _moving_shape(recipe)
    font = f"fontfile='{_filter_path(FONT)}'" if os.path.isfile(FONT) else "font='Sans'"
    box = f"box=1:boxcolor=black@0.55:boxborderw={max(2, h // 60)}"
    # Inside a fisheye's circle the texts stand nearer the centre.
    top, bottom = (0.16, 0.86) if recipe["fisheye"] else (0.07, 0.93)
    parts = [
        f"color=c=0x{recipe['colour']:06X}:size={w}x{h}:rate={fps}:duration={LOOP_SECONDS}[bg]",
        f"color=c=0x{recipe['accent']:06X}:size={sw}x{sh}:rate={fps}[shape]",
        f"[bg][shape]overlay=x='{sx}':y='{sy}':shortest=1,"
        f"drawtext={font}:textfile='{_filter_path(name_file)}':expansion=none:fontsize={max(8, h // 9)}"
        f":fontcolor=white:{box}:x=(w-tw)/2:y=h*{top},"
        f"drawtext={font}:text='%{{eif\\:mod(floor(t),60)\\:d\\:2}}.%{{eif\\:mod(floor(t*10),10)\\:d}}'"
        f":fontsize={max(8, h // 6)}:fontcolor=white:{box}:x=(w-tw)/2:y=h*{bottom}-th[pic]",
    ]
    last = "pic"
    if recipe["fisheye"]:
        # A fisheye lens: the picture inside a circle of the frame's height, black outside.
        parts.append(f"color=c=black:size={w}x{h}:rate={fps}:duration=1,format=rgba,"
                     "geq=r=0:g=0:b=0:a='if(lt(hypot(X-W/2,Y-H/2),H/2),0,255)',loop=-1:1:0[mask]")
        parts.append("[pic][mask]overlay=shortest=1[lens]")
        last = "lens"
    pix = "yuvj420p" if recipe["video"] == "mjpeg" else "yuv420p"
    parts.append(f"[{last}]format={pix}[v]")
    if recipe["audio"] == "aac":
        # A short tick at every second.
        parts.append(f"{TICK}:d={LOOP_SECONDS}[a]")
    return ";".join(parts)


TICK = "aevalsrc='0.3*sin(2*PI*880*t)*lt(mod(t,1),0.06)':s=16000"


def encode_args(recipe: dict, graph: str, mkv: str, audio: Optional[str], threads: int) -> List[str]:
    """The picture into mkv (video alone, so that its timestamps run from 0 and a loop of it is
    exactly a minute long) and the sound into audio (ADTS)."""
    fps = str(recipe["fps"])
    args = ["-filter_complex", graph, "-map", "[v]", "-t", str(LOOP_SECONDS), "-threads", str(threads)]
    if recipe["video"] == "h264":
        args += ["-c:v", "libx264", "-preset", "ultrafast", "-crf", "30", "-bf", "0", "-g", fps,
                 "-keyint_min", fps, "-sc_threshold", "0"]
    elif recipe["video"] == "hevc":
        args += ["-c:v", "libx265", "-preset", "ultrafast", "-crf", "32", "-x265-params",
                 f"log-level=error:bframes=0:keyint={fps}:min-keyint={fps}:scenecut=0:open-gop=0"
                 f":pools={threads}:frame-threads={threads}"]
    else:
        args += ["-c:v", "mjpeg", "-q:v", "8"]
    args += ["-fflags", "+bitexact", "-map_metadata", "-1", "-f", "matroska", mkv]
    if audio:
        args += ["-map", "[a]", "-t", str(LOOP_SECONDS), "-c:a", "aac", "-b:a", "32k", "-ac", "1",
                 "-f", "adts", audio]
    return args


def split_args(recipe: dict, mkv: str, video: str) -> List[str]:
    args = ["-i", mkv, "-map", "0:v", "-c", "copy"]
    if recipe["video"] == "h264":
        return args + ["-bsf:v", "h264_mp4toannexb,h264_metadata=aud=insert", "-f", "h264", video]
    if recipe["video"] == "hevc":
        return args + ["-bsf:v", "hevc_mp4toannexb,hevc_metadata=aud=insert", "-f", "hevc", video]
    return args + ["-f", "mjpeg", video]


async def run_ffmpeg(args: List[str], low_priority: bool = False) -> None:
    proc = await asyncio.create_subprocess_exec(
        "ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y", *args,
        stdin=asyncio.subprocess.DEVNULL, stdout=asyncio.subprocess.DEVNULL,
        stderr=asyncio.subprocess.PIPE, preexec_fn=(lambda: os.nice(10)) if low_priority else None)
    try:
        _, err = await proc.communicate()
    except asyncio.CancelledError:
        if proc.returncode is None:
            proc.kill()
            await proc.wait()
        raise
    if proc.returncode != 0:
        raise MediaError(f"ffmpeg failed: {err.decode('utf-8', 'replace')[-2000:]}")


# Making ----------------------------------------------------------------------------------------
async def _make(recipe: dict, key: str, low_priority: bool) -> Media:
    folder = cache_dir()
    media = Media(recipe, folder, key)
    marker = os.path.join(folder, key + ".json")
    if os.path.isfile(marker) and media.complete():
        return media
    fd = await mediaclip.locked(os.path.join(folder, key + ".lock"))
    try:
        if os.path.isfile(marker) and media.complete():
            return media  # another simulator made it meanwhile
        stage = f".{os.getpid()}.part"
        name_file = os.path.join(folder, key + stage + ".name")
        with open(name_file, "w", encoding="utf-8") as f:
            f.write(recipe["name"])
        try:
            threads = 1 if low_priority else 2
            await run_ffmpeg(encode_args(recipe, picture_graph(recipe, name_file), media.mkv + stage,
                                         media.audio + stage if media.audio else None, threads),
                             low_priority)
            await run_ffmpeg(split_args(recipe, media.mkv + stage, media.video + stage), low_priority)
            for path in (media.mkv, media.video, media.audio):
                if path:
                    os.replace(path + stage, path)
            with open(marker + stage, "w", encoding="utf-8") as f:
                json.dump(recipe, f, sort_keys=True)
            os.replace(marker + stage, marker)
        finally:
            for path in (name_file, media.mkv + stage, media.video + stage,
                         (media.audio or "") + stage, marker + stage):
                if os.path.exists(path):
                    os.unlink(path)
        return media
    finally:
        fcntl.flock(fd, fcntl.LOCK_UN)
        os.close(fd)


async def ensure(recipe: dict, low_priority: bool = False) -> Media:
    """The made files of recipe, made first when the cache does not hold them yet."""
    recipe = normalise(recipe)
    key = key_of(recipe)
    task = _TASKS.get(key)
    if task is None or (task.done() and task.exception() is not None):
        task = asyncio.ensure_future(_make(recipe, key, low_priority))
        _TASKS[key] = task
    return await asyncio.shield(task)


def _cut(media: Media) -> mediaclip.Clip:
    recipe = media.recipe
    clip = mediaclip.Clip({"video": recipe["video"]})
    with open(media.video, "rb") as f:
        video = f.read()
    if recipe["video"] == "mjpeg":
        frames = mediaclip.cut_jpeg(video, recipe["fps"])
    else:
        frames, clip.video_config = mediaclip.cut_video(video, recipe["video"] == "hevc", recipe["fps"])
    if not frames or not frames[0].key:
        raise MediaError("the video does not start with a key picture")
    if media.audio:
        with open(media.audio, "rb") as f:
            audio_frames, asc, rate, channels = mediaclip.cut_adts(f.read())
        clip.audio_codec = mediaclip.AUDIO_CODECS["aac"]
        clip.audio_config = f"{channels}|{rate}|".encode() + asc
        frames += audio_frames
    frames.sort(key=lambda f: (f.pos, f.kind))
    clip.duration_ms = LOOP_MS
    # Nothing at or past the loop's length (the encoder pads the audio): it would step back in time.
    clip.frames = [f for f in frames if f.pos < clip.duration_ms]
    return clip


async def clip(recipe: dict) -> mediaclip.Clip:
    """The clip of recipe cut into frames (kept per process)."""
    media = await ensure(recipe)
    cut = _CLIPS.get(media.key)
    if cut is None:
        cut = await asyncio.get_running_loop().run_in_executor(None, _cut, media)
        _CLIPS[media.key] = cut
    return cut


def still_recipe(recipe: dict) -> dict:
    """What a still of recipe is made of: its look and size (codec, rate and sound show in no picture)."""
    return normalise(dict(recipe, video="mjpeg", fps=1, audio="none"))


async def _make_still(recipe: dict, key: str, second: int) -> bytes:
    folder = cache_dir()
    path = os.path.join(folder, key + ".jpg")
    if not os.path.isfile(path):
        loop = id(asyncio.get_running_loop())
        if loop not in _STILL_TURNS:  # a semaphore serves the loop it was first used in
            _STILL_TURNS.clear()
            _STILL_TURNS[loop] = asyncio.Semaphore(STILLS_AT_ONCE)
        async with _STILL_TURNS[loop]:
            fd = await mediaclip.locked(path + ".lock")
            try:
                if not os.path.isfile(path):  # else another simulator made it meanwhile
                    stage = f"{path}.{os.getpid()}.part"
                    name_file = stage + ".name"
                    with open(name_file, "w", encoding="utf-8") as f:
                        f.write(recipe["name"])
                    try:
                        # At one picture a second the pictures before the one wanted cost
                        # next to nothing to skip.
                        await run_ffmpeg(["-filter_complex", picture_graph(recipe, name_file), "-map", "[v]",
                                          "-ss", str(second), "-frames:v", "1", "-c:v", "mjpeg", "-q:v", "4", "-fflags", "+bitexact",
                                          "-map_metadata", "-1", "-f", "image2", "-update", "1", stage])
                        os.replace(stage, path)
                    finally:
                        for leftover in (name_file, stage):
                            if os.path.exists(leftover):
                                os.unlink(leftover)
            finally:
                fcntl.flock(fd, fcntl.LOCK_UN)
                os.close(fd)
    with open(path, "rb") as f:
        return f.read()


async def still(recipe: dict, position_ms: int = 0) -> bytes:
    """The JPEG of the picture of recipe at a clip position (its first by default; the picture
    of the whole second at or before the position, whose clock shows that second), made first
    when the cache does not hold it yet."""
    recipe = still_recipe(recipe)
    second = position_ms % LOOP_MS // 1000
    key = "still-" + key_of(recipe) + (f"-{second}" if second else "")
    data = _STILL_BYTES.get(key)
    if data is not None:
        _STILL_BYTES.move_to_end(key)
        return data
    task = _STILLS.get(key)
    if task is None or (task.done() and (task.cancelled() or task.exception() is not None)):
        task = asyncio.ensure_future(_make_still(recipe, key, second))
        _STILLS[key] = task
    data = await asyncio.shield(task)
    _STILLS.pop(key, None)
    _STILL_BYTES[key] = data
    while len(_STILL_BYTES) > STILLS_KEPT:
        _STILL_BYTES.popitem(last=False)
    return data


def prefetch(recipes: List[dict]) -> asyncio.Task:
    """Makes the clips of recipes one after another in the background, at low priority; a clip
    that fails is left for the request that needs it to report."""

    async def run():
        for recipe in recipes:
            try:
                await ensure(recipe, low_priority=True)
            except (MediaError, OSError):
                pass

    task = asyncio.ensure_future(run())
    _PREFETCH.append(task)
    return task


async def stop_prefetch() -> None:
    """Ends the making in progress (the background's and the requests'): its ffmpeg is killed,
    its partial files and lock go."""
    pending = [t for t in _PREFETCH + list(_TASKS.values()) if not t.done()]
    for task in pending:
        task.cancel()
    for task in pending:
        try:
            await task
        except (asyncio.CancelledError, MediaError, OSError):
            pass
    _PREFETCH.clear()
    for key in [k for k, t in _TASKS.items() if t.cancelled()]:
        del _TASKS[key]
