"""Media clips made by ffmpeg at run time and cut into frames, for the stream endpoints.

A clip is a test-pattern video (H.264 or H.265, no B-frames, a key frame every `gop` frames; or
MJPEG, every picture a whole JPEG image and a key; or none: an audio-only clip) with an optional audio track (AAC, G.711 mu-law or A-law, G.726 at
32 kbit/s) of a 440 Hz tone, each written as a raw elementary stream and cut here; an AAC track
may be stereo ("channels": 2: 440 Hz left, 660 Hz right) at any AAC rate ("rate", default
16000). "picture": "fisheye" puts the pattern inside a circle of the frame's height, black
outside, as a fisheye lens delivers it; "picture": "scene" is a still picture on which a light box is
shown during the spans of "box" ([[from, to], ...] in seconds, at most 8; none: a still clip), so
that client-side detection has something to find at chosen times:
  * video: Annex B with an access-unit delimiter in front of every picture, so that a picture
    runs from one delimiter to the next; key pictures carry their parameter sets in-band;
  * AAC: ADTS frames, the header taken off (1024 samples a frame);
  * G.711 and G.726: constant-rate bytes cut into 20 ms frames.

Positions are milliseconds from the start of the clip. Cut clips are kept per process, keyed by
their parameters. The streams ffmpeg wrote are kept for every simulator of the user, in
"$XDG_CACHE_HOME/vantory-sim/clips" (else "~/.cache/..."), named after a hash of ffmpeg's arguments
(so a change of the recipe or of how it is encoded makes a new file): a simulator started for
every test makes each clip once rather than once per start. A file lock (<name>.lock) makes
simulators that start together make a stream once; a stream is written under a temporary name
and renamed into place when ffmpeg has ended well.
"""

import asyncio
import fcntl
import hashlib
import json
import os
from typing import Dict, List, Optional

VIDEO_CODECS = {"h264": "H264", "hevc": "H265", "mjpeg": "JPEG"}
# name -> (codec name in the stream header, configuration text before the codec data)
AUDIO_CODECS = {
    "aac": "MPEG4-GENERIC",
    "pcmu": "PCMU",
    "pcma": "PCMA",
    "g726": "G726-32",
}
AAC_RATES = [96000, 88200, 64000, 48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000,
             7350]


class ClipError(Exception):
    pass


class Frame:
    __slots__ = ("pos", "kind", "data", "key")

    def __init__(self, pos: int, kind: int, data: bytes, key: bool = False):
        self.pos = pos      # ms from the start of the clip
        self.kind = kind    # 1 video, 2 audio
        self.data = data
        self.key = key


class Clip:
    def __init__(self, recipe: dict):
        self.recipe = recipe
        self.frames: List[Frame] = []   # video and audio, in order of position
        self.video_codec = VIDEO_CODECS.get(recipe["video"])  # None: audio only
        self.video_config = b""
        self.audio_codec: Optional[str] = None
        self.audio_config = b""
        self.duration_ms = 0

    def key_index(self, position_ms: int) -> int:
        """Index of the last key picture at or before position_ms (the first one for earlier)."""
        best = None
        for i, frame in enumerate(self.frames):
            if frame.kind == 1 and frame.key:
                if frame.pos <= position_ms or best is None:
                    best = i
                if frame.pos > position_ms:
                    break
        return best or 0

    def summary(self) -> dict:
        video = [f for f in self.frames if f.kind == 1]
        return {
            "video_ms": [f.pos for f in video],
            "keys_ms": [f.pos for f in video if f.key],
            "audio_frames": sum(1 for f in self.frames if f.kind == 2),
            "duration_ms": self.duration_ms,
            "video_codec": self.video_codec,
            "audio_codec": self.audio_codec,
        }


_CLIPS: Dict[str, Clip] = {}


def normalise(recipe: dict) -> dict:
    out = {
        "video": recipe.get("video", "h264"),
        "audio": recipe.get("audio", "none"),
        "width": int(recipe.get("width", 640)),
        "height": int(recipe.get("height", 360)),
        "fps": int(recipe.get("fps", 25)),
        "seconds": int(recipe.get("seconds", 4)),
        "gop": int(recipe.get("gop", 25)),
        "channels": int(recipe.get("channels", 1)),
        "rate": int(recipe.get("rate", 16000 if recipe.get("audio") == "aac" else 8000)),
        "picture": recipe.get("picture", "pattern"),
    }
    if out["picture"] not in ("pattern", "fisheye", "scene"):
        raise ClipError("picture: pattern, fisheye or scene")
    if out["picture"] == "scene":
        spans = recipe.get("box", [])
        if not isinstance(spans, list) or len(spans) > 8 or not all(
                isinstance(p, list) and len(p) == 2 and all(isinstance(v, int) and not isinstance(v, bool) for v in p)
                and 0 <= p[0] < p[1] for p in spans):
            raise ClipError("box: at most 8 spans [from, to] of whole seconds")
        out["box"] = [list(p) for p in spans]
    if out["video"] != "none" and out["video"] not in VIDEO_CODECS:
        raise ClipError(f"video codec {out['video']!r}: none or one of {sorted(VIDEO_CODECS)}")
    if out["audio"] != "none" and out["audio"] not in AUDIO_CODECS:
        raise ClipError(f"audio codec {out['audio']!r}: none or one of {sorted(AUDIO_CODECS)}")
    if out["video"] == "none" and out["audio"] == "none":
        raise ClipError("a clip needs video or audio")
    if out["audio"] != "aac" and (out["channels"] != 1 or out["rate"] != 8000):
        raise ClipError("only an AAC track takes other channels or rates")
    if out["channels"] not in (1, 2) or out["rate"] not in AAC_RATES:
        raise ClipError("channels 1 or 2, and an AAC rate")
    if not (0 < out["fps"] <= 60 and 0 < out["seconds"] <= 120 and out["gop"] > 0):
        raise ClipError("fps, seconds or gop out of range")
    return out


async def _ffmpeg(args: List[str]) -> None:
    proc = await asyncio.create_subprocess_exec(
        "ffmpeg", "-hide_banner", "-loglevel", "error", "-y", *args,
        stdout=asyncio.subprocess.DEVNULL, stderr=asyncio.subprocess.PIPE)
    _, err = await proc.communicate()
    if proc.returncode != 0:
        raise ClipError(f"ffmpeg failed: {err.decode('utf-8', 'replace')[-2000:]}")


def _shared_folder() -> str:
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    path = os.path.join(base, "vantory-sim", "clips")
    os.makedirs(path, mode=0o700, exist_ok=True)
    return path


async def locked(path: str) -> int:
    """An open file descriptor holding the exclusive lock of path (polled, so that the event loop
    goes on while another simulator makes the file)."""
    fd = os.open(path, os.O_RDWR | os.O_CREAT, 0o600)
    while True:
        try:
            fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
            return fd
        except BlockingIOError:
            await asyncio.sleep(0.1)
        except BaseException:
            os.close(fd)
            raise


async def _made(args_of, suffix: str) -> bytes:
    """The bytes of the stream that ffmpeg writes with args_of(output path), made first when the
    shared folder does not hold it yet."""
    folder = _shared_folder()
    key = hashlib.sha256(json.dumps(args_of("")).encode()).hexdigest()[:32]
    path = os.path.join(folder, key + suffix)
    if not os.path.isfile(path):
        fd = await locked(path + ".lock")
        try:
            if not os.path.isfile(path):  # else another simulator made it meanwhile
                stage = f"{path}.{os.getpid()}.part"
                try:
                    await _ffmpeg(args_of(stage))
                    os.replace(stage, path)
                finally:
                    if os.path.exists(stage):
                        os.unlink(stage)
        finally:
            fcntl.flock(fd, fcntl.LOCK_UN)
            os.close(fd)
    with open(path, "rb") as f:
        return f.read()


# A fisheye lens's picture: the moving pattern inside a circle of the frame's height round the
# centre, black outside.
_FISHEYE = ("format=rgb24,geq=r='if(lt(hypot(X-W/2,Y-H/2),H/2),r(X,Y),0)'"
            ":g='if(lt(hypot(X-W/2,Y-H/2),H/2),g(X,Y),0)':b='if(lt(hypot(X-W/2,Y-H/2),H/2),b(X,Y),0)'")


def _scene(recipe: dict) -> str:
    """A still picture (a dark floor and a grey bar) with the box shown during its spans."""
    source = (f"color=c=0x2E4A62:size={recipe['width']}x{recipe['height']}:rate={recipe['fps']},"
              "drawbox=x=0:y=ih*0.8:w=iw:h=ih*0.05:color=0x808080:t=fill")
    if recipe["box"]:
        enable = "+".join(f"between(t,{a},{b - 0.001})" for a, b in recipe["box"])
        source += f",drawbox=x=iw*0.35:y=ih*0.3:w=iw*0.3:h=ih*0.4:color=0xF0F0F0:t=fill:enable='{enable}'"
    return source


def _video_args(recipe: dict, path: str) -> List[str]:
    source = f"testsrc2=size={recipe['width']}x{recipe['height']}:rate={recipe['fps']}"
    if recipe.get("picture") == "scene":
        source = _scene(recipe)
    if recipe.get("picture") == "fisheye":
        source += "," + _FISHEYE
    args = ["-f", "lavfi", "-i", source, "-t", str(recipe["seconds"]), "-pix_fmt", "yuv420p"]
    gop = str(recipe["gop"])
    if recipe["video"] == "mjpeg":
        # testsrc2 rounds odd sizes down; testsrc keeps them (snapshots of odd widths).
        odd = recipe["width"] % 2 or recipe["height"] % 2
        if odd and recipe.get("picture") == "pattern":
            args[3] = f"testsrc=size={recipe['width']}x{recipe['height']}:rate={recipe['fps']}"
        return args[:-2] + ["-pix_fmt", "yuvj420p", "-c:v", "mjpeg", "-q:v", "5", "-f", "mjpeg", path]
    if recipe["video"] == "hevc":
        args += ["-c:v", "libx265", "-preset", "ultrafast", "-x265-params",
                 f"log-level=error:bframes=0:keyint={gop}:min-keyint={gop}:scenecut=0:open-gop=0",
                 "-bsf:v", "hevc_metadata=aud=insert", "-f", "hevc"]
    else:
        args += ["-c:v", "libx264", "-preset", "veryfast", "-bf", "0", "-g", gop,
                 "-keyint_min", gop, "-sc_threshold", "0",
                 "-bsf:v", "h264_metadata=aud=insert", "-f", "h264"]
    return args + [path]


def _audio_args(recipe: dict, path: str) -> List[str]:
    audio = recipe["audio"]
    rate = recipe["rate"]
    args = ["-f", "lavfi", "-i", f"sine=frequency=440:sample_rate={rate}"]
    if recipe["channels"] == 2:
        args += ["-f", "lavfi", "-i", f"sine=frequency=660:sample_rate={rate}", "-filter_complex",
                 "[0:a][1:a]join=inputs=2:channel_layout=stereo[a]", "-map", "[a]"]
    args += ["-t", str(recipe["seconds"]), "-ac", str(recipe["channels"])]
    if audio == "aac":
        args += ["-c:a", "aac", "-b:a", f"{32 * recipe['channels']}k", "-f", "adts"]
    elif audio == "pcmu":
        args += ["-c:a", "pcm_mulaw", "-f", "mulaw"]
    elif audio == "pcma":
        args += ["-c:a", "pcm_alaw", "-f", "alaw"]
    else:
        args += ["-c:a", "g726", "-b:a", "32k", "-f", "g726"]
    return args + [path]


def _nal_units(data: bytes):
    """(start, payload start, end) of every NAL unit of an Annex B stream; `start` includes a
    4-byte start code's leading zero."""
    starts = []
    i = data.find(b"\x00\x00\x01")
    while i >= 0:
        begin = i - 1 if i > 0 and data[i - 1] == 0 else i
        starts.append((begin, i + 3))
        i = data.find(b"\x00\x00\x01", i + 3)
    for n, (begin, payload) in enumerate(starts):
        end = starts[n + 1][0] if n + 1 < len(starts) else len(data)
        yield begin, payload, end


def cut_video(data: bytes, hevc: bool, fps: int):
    """Pictures (pos, bytes, key) and the parameter sets in front of the first picture."""
    aud = 35 if hevc else 9
    parameter_sets = (32, 33, 34) if hevc else (7, 8)
    pictures = []
    config = b""
    current = None  # [begin, key]
    for begin, payload, end in _nal_units(data):
        if payload >= len(data):
            break
        nal_type = (data[payload] >> 1) & 0x3F if hevc else data[payload] & 0x1F
        if nal_type == aud:
            if current is not None:
                pictures.append((current[0], begin, current[1]))
            current = [begin, False]
            continue
        if current is None:
            current = [begin, False]
        if (hevc and 16 <= nal_type <= 21) or (not hevc and nal_type == 5):
            current[1] = True
        if not pictures and nal_type in parameter_sets:
            config += data[begin:end]
    if current is not None:
        pictures.append((current[0], len(data), current[1]))
    frames = [Frame(i * 1000 // fps, 1, data[b:e], key) for i, (b, e, key) in enumerate(pictures)]
    return frames, config


def cut_jpeg(data: bytes, fps: int):
    """Pictures (pos, bytes, key) of a stream of JPEG images, each from its SOI to its EOI."""
    frames = []
    i = data.find(b"\xff\xd8")
    while i >= 0:
        end = data.find(b"\xff\xd9", i + 2)
        if end < 0:
            break
        nxt = data.find(b"\xff\xd8", end + 2)
        stop = nxt if nxt >= 0 else len(data)
        frames.append(Frame(len(frames) * 1000 // fps, 1, data[i:stop], True))
        i = nxt
    return frames


def cut_adts(data: bytes):
    """Raw AAC frames (pos, bytes) and the AudioSpecificConfig, rate and channels."""
    frames = []
    config = b""
    rate = 0
    channels = 0
    i = 0
    n = 0
    while i + 7 <= len(data):
        if data[i] != 0xFF or (data[i + 1] & 0xF0) != 0xF0:
            raise ClipError("ADTS sync lost")
        protection_absent = data[i + 1] & 1
        profile = (data[i + 2] >> 6) & 3
        rate_index = (data[i + 2] >> 2) & 0xF
        channels = ((data[i + 2] & 1) << 2) | ((data[i + 3] >> 6) & 3)
        length = ((data[i + 3] & 3) << 11) | (data[i + 4] << 3) | (data[i + 5] >> 5)
        header = 7 if protection_absent else 9
        if length < header or i + length > len(data):
            break
        rate = AAC_RATES[rate_index]
        if not config:
            object_type = profile + 1
            value = (object_type << 11) | (rate_index << 7) | (channels << 3)
            config = bytes([value >> 8, value & 0xFF])
        frames.append(Frame(n * 1024 * 1000 // rate, 2, data[i + header:i + length]))
        n += 1
        i += length
    return frames, config, rate, channels


def cut_constant(data: bytes, bytes_per_ms: int, frame_ms: int = 20):
    step = bytes_per_ms * frame_ms
    return [Frame(n * frame_ms, 2, data[i:i + step]) for n, i in enumerate(range(0, len(data), step))]


async def make(recipe: dict) -> Clip:
    recipe = normalise(recipe)
    key = json.dumps(recipe, sort_keys=True)
    if key in _CLIPS:
        return _CLIPS[key]
    clip = Clip(recipe)
    frames = []
    if clip.video_codec:
        video = await _made(lambda path: _video_args(recipe, path), ".video")
        if recipe["video"] == "mjpeg":
            frames = cut_jpeg(video, recipe["fps"])
        else:
            frames, clip.video_config = cut_video(video, recipe["video"] == "hevc", recipe["fps"])
        if not frames or not frames[0].key:
            raise ClipError("the video does not start with a key picture")
    if recipe["audio"] != "none":
        audio = await _made(lambda path: _audio_args(recipe, path), ".audio")
        clip.audio_codec = AUDIO_CODECS[recipe["audio"]]
        if recipe["audio"] == "aac":
            audio_frames, asc, rate, channels = cut_adts(audio)
            clip.audio_config = f"{channels}|{rate}|".encode() + asc
        elif recipe["audio"] == "g726":
            audio_frames = cut_constant(audio, 4)
            clip.audio_config = b"1|8000|32"
        else:
            audio_frames = cut_constant(audio, 8)
            clip.audio_config = b"1|8000|"
        frames += audio_frames
    # Video before audio at the same position, so that a stream starts with a key picture. The
    # encoder pads the audio past the clip's end: a frame at or beyond the loop's length would come
    # again before the next loop's first ones, a step back in the stream's time.
    frames.sort(key=lambda f: (f.pos, f.kind))
    clip.duration_ms = recipe["seconds"] * 1000
    clip.frames = [f for f in frames if f.pos < clip.duration_ms]
    _CLIPS[key] = clip
    return clip
