"""Raw HTTP media streams of cameras, speakers and the server, for the media engine's socket,
raw HTTP client, multipart fetcher and stream readers.

Fixtures: made by ffmpeg at the first request that needs them, into a temporary folder of the
process (never committed): 20 JPEG frames (320x240, 10 fps), 20 H.264 access units (each with
an access unit delimiter; key frame every 10), 4 s of G.726 (32 kbit/s) and of A-law audio
(8000 Hz mono).

Paths (no session needed; the query selects everything):
    GET /sim/media/multipart   an endless multipart/x-mixed-replace stream, one frame per part
        codec=mjpeg|h264|g726|mxpeg   (default mjpeg; g726 is a speaker's audio-only stream)
        length=1|0|first     Content-Length after Content-Type (1, default), none (0, bodies found
                             by the boundary), or before Content-Type (first)
        boundary=TEXT        boundary value (default "vtryframe"); quote=1 announces it quoted;
                             sloppy=1 writes the lines without the boundary's own leading dashes
        mixed=1              multipart/mixed instead of multipart/x-mixed-replace
        head=1               the body starts with a part head, without a boundary line
        extra=1              "vdo-extrasize" (H.264 parameter sets) or "ado-extrasize" (G.726
                             "1|8000|32") lines followed by the raw bytes; bigextra=1 pads the
                             H.264 configuration to 2000 bytes
        ts=0                 no "timestamp" lines (default: microseconds, one frame step apart);
                             mxpeg: time stamps 0 in the frame and audio headers
        comment=TEXT         mjpeg: each frame carries TEXT in a JPEG comment segment (text that
                             resembles the boundary inside a body)
        garbage=1            mjpeg: every part is a JPEG-sized body between the JPEG start and
                             end markers that no decoder can read
        caps=1               header names and the codec value in capitals ("CODEC: H264")
        audio=1|only         mxpeg: every second frame carries an APP13 segment of A-law
                             samples (1), or every second part is audio only (only)
        fps=N                pacing in parts per second (default 10; 0 as fast as possible)
        frames=N             close the connection after N parts ("close after the body")
        oversize=N           part N (0-based) is a 300000-byte body
        stall=N              part N stops in the middle of its body; the answer then hangs
        cut=N                part N stops in the middle of its body and the connection is cut
        status=N             answer N (401, 404, 500, ...) with a short text
        plain=1              answer 200 text/plain "not a stream" (no multipart)
        auth=basic|digest|both  the stream needs credentials: query "user" and "pass", by default
                             camuser / Pa55word;
                             a request without valid ones gets 401 with the challenge(s);
                             qop=auth|list|none chooses the Digest qop (default auth; list =
                             "auth,auth-int"); a Digest answer must count nc up per nonce
    GET /sim/media/file?size=N  N bytes (byte i = i mod 251), honouring "Range: bytes=X-" (206)

Test control (test mode only):
    POST /__sim/media/late_tls {"cert": path, "key": path, "delay_ms": n}
                             a TLS front to this server on a new free port, answering {"port"}:
                             connections that arrive less than delay_ms after its first one get
                             no handshake (held until the client leaves), later ones are served
                             ("a late accept")

The raw requests are in the request log like any other (their Authorization headers included).
"""

import asyncio
import atexit
import base64
import hashlib
import json
import os
import re
import secrets
import shutil
import ssl
import tempfile
import time

from aiohttp import web

import vsim
from vsim.handlers.net_edges import _TlsFront

FPS_DEFAULT = 10
# Per process: the fixture folder and the frames made so far.
_FIXTURES = {}
_FIXTURE_LOCK = asyncio.Lock()
# Digest nonces issued, with the last nonce count seen for each.
_NONCES = {}
_OPAQUE = secrets.token_hex(8)
# Per application: the late-accepting TLS fronts started.
_FRONTS = {}
REALM = "vsim-camera"
# The credentials a stream with "auth" wants when the query names none (so that a test can
# keep the password out of the URL, which readers may log).
DEFAULT_USER = "camuser"
DEFAULT_PASSWORD = "Pa55word"


# Fixtures ------------------------------------------------------------------------------------
def _folder() -> str:
    if "dir" not in _FIXTURES:
        path = tempfile.mkdtemp(prefix="vsim-media-")
        atexit.register(shutil.rmtree, path, True)
        _FIXTURES["dir"] = path
    return _FIXTURES["dir"]


async def _ffmpeg(*args) -> None:
    proc = await asyncio.create_subprocess_exec(
        "ffmpeg", "-hide_banner", "-loglevel", "error", "-y", *args,
        stdout=asyncio.subprocess.DEVNULL, stderr=asyncio.subprocess.PIPE)
    _, err = await proc.communicate()
    if proc.returncode != 0:
        raise RuntimeError("ffmpeg failed: " + err.decode(errors="replace"))


async def _jpegs():
    out = os.path.join(_folder(), "mj%03d.jpg")
    await _ffmpeg("-f", "lavfi", "-i", "testsrc=size=320x240:rate=10", "-frames:v", "20",
                  "-c:v", "mjpeg", "-q:v", "5", "-f", "image2", out)
    frames = []
    for i in range(1, 21):
        with open(out % i, "rb") as f:
            frames.append(f.read())
    return frames


async def _h264():
    out = os.path.join(_folder(), "v.h264")
    await _ffmpeg("-f", "lavfi", "-i", "testsrc=size=320x240:rate=10", "-frames:v", "20",
                  "-c:v", "libx264", "-g", "10", "-bf", "0", "-pix_fmt", "yuv420p",
                  "-x264-params", "aud=1", "-f", "h264", out)
    with open(out, "rb") as f:
        data = f.read()
    aud = b"\x00\x00\x00\x01\x09"
    starts = [m.start() for m in re.finditer(re.escape(aud), data)]
    units = [data[s:e] for s, e in zip(starts, starts[1:] + [len(data)])]
    # The parameter sets of the first unit (SPS and PPS, Annex B) are the extra data.
    extra = b""
    for nal in units[0].split(b"\x00\x00\x01")[1:]:
        nal = nal.rstrip(b"\x00")
        if nal and nal[0] & 0x1F in (7, 8):
            extra += b"\x00\x00\x00\x01" + nal
    return units, extra


async def _audio(codec: str):
    name = "a.g726" if codec == "g726" else "a.alaw"
    out = os.path.join(_folder(), name)
    args = ["-f", "lavfi", "-i", "sine=frequency=440:sample_rate=8000", "-t", "4", "-ac", "1"]
    if codec == "g726":
        args += ["-c:a", "g726", "-b:a", "32k", "-f", "g726", out]
    else:
        args += ["-c:a", "pcm_alaw", "-f", "alaw", out]
    await _ffmpeg(*args)
    with open(out, "rb") as f:
        return f.read()


async def fixture(kind: str):
    async with _FIXTURE_LOCK:
        if kind not in _FIXTURES:
            if kind == "mjpeg":
                _FIXTURES[kind] = await _jpegs()
            elif kind == "h264":
                _FIXTURES[kind] = await _h264()
            else:
                _FIXTURES[kind] = await _audio(kind)
        return _FIXTURES[kind]


def mxpeg_frame(jpeg: bytes, ts_us: int) -> bytes:
    """The JPEG with the MxPEG frame header comment ("MXF\\0", 4 unused bytes, the time stamp
    as 64-bit little endian) right after its start-of-image marker."""
    payload = b"MXF\x00" + b"\x00" * 4 + ts_us.to_bytes(8, "little")
    comment = b"\xff\xfe" + (len(payload) + 2).to_bytes(2, "big") + payload
    return jpeg[:2] + comment + jpeg[2:]


def app13_audio(samples: bytes, ts_us: int) -> bytes:
    """The APP13 audio segment an MxPEG camera appends: 16-byte header with the time stamp at
    offsets 8..15 (64-bit little endian), then the A-law samples."""
    return (b"\xff\xed" + (len(samples) + 14).to_bytes(2, "big") + b"\x00" * 4 +
            ts_us.to_bytes(8, "little") + samples)


# Authentication ------------------------------------------------------------------------------
def _challenges(mode: str, qop: str):
    out = []
    if mode in ("basic", "both"):
        out.append(f'Basic realm="{REALM}"')
    if mode in ("digest", "both"):
        nonce = secrets.token_hex(16)
        _NONCES[nonce] = 0
        text = f'Digest realm="{REALM}", nonce="{nonce}", opaque="{_OPAQUE}", algorithm=MD5'
        if qop == "auth":
            text += ', qop="auth"'
        elif qop == "list":
            text += ', qop="auth,auth-int"'
        out.append(text)
    return out


_PARAM = re.compile(r'\s*([A-Za-z0-9_-]+)\s*=\s*(?:"((?:[^"\\]|\\.)*)"|([^\s,]*))\s*,?')


def _digest_params(text: str) -> dict:
    params = {}
    for m in _PARAM.finditer(text):
        value = m.group(2) if m.group(2) is not None else m.group(3)
        params[m.group(1).lower()] = re.sub(r"\\(.)", r"\1", value)
    return params


def _md5(text: str) -> str:
    return hashlib.md5(text.encode("utf-8")).hexdigest()


def _authorized(request, mode: str, user: str, password: str) -> bool:
    header = request.headers.get("Authorization", "")
    if header.startswith("Basic ") and mode in ("basic", "both"):
        try:
            return base64.b64decode(header[6:]).decode("latin-1") == f"{user}:{password}"
        except ValueError:
            return False
    if header.startswith("Digest ") and mode in ("digest", "both"):
        p = _digest_params(header[7:])
        nonce = p.get("nonce", "")
        if nonce not in _NONCES or p.get("username") != user or p.get("realm") != REALM:
            return False
        if p.get("uri") != request.raw_path:
            return False
        ha1 = _md5(f"{user}:{REALM}:{password}")
        ha2 = _md5(f"{request.method}:{p['uri']}")
        qop = p.get("qop")
        if qop:
            nc = int(p.get("nc", "0"), 16)
            if nc <= _NONCES[nonce]:
                return False  # a repeated nonce count is a replay
            _NONCES[nonce] = nc
            expected = _md5(f"{ha1}:{nonce}:{p.get('nc')}:{p.get('cnonce')}:{qop}:{ha2}")
        else:
            expected = _md5(f"{ha1}:{nonce}:{ha2}")
        return p.get("response") == expected
    return False


# The multipart stream ------------------------------------------------------------------------
class _Part:
    def __init__(self, content_type: str, body: bytes, ts_us: int, codec: str = "",
                 extra_name: str = "", extra: bytes = b""):
        self.content_type = content_type
        self.body = body
        self.ts_us = ts_us
        self.codec = codec
        self.extra_name = extra_name
        self.extra = extra


async def _parts(q):
    """An endless generator of parts for the query."""
    codec = q.get("codec", "mjpeg")
    fps = int(q.get("fps", FPS_DEFAULT))
    with_extra = q.get("extra") == "1"
    step_us = 1000000 // (fps if fps > 0 else FPS_DEFAULT)
    index = 0
    if codec == "h264":
        units, extra = await fixture("h264")
        if q.get("bigextra") == "1":
            extra = extra + b"\x00" * (2000 - len(extra))
        while True:
            yield _Part("image/h264", units[index % len(units)], (index + 1) * step_us, "h264",
                        "vdo-extrasize" if with_extra else "", extra)
            index += 1
    elif codec == "g726":
        audio = await fixture("g726")
        chunk = 80  # 20 ms at 32 kbit/s
        while True:
            offset = (index * chunk) % (len(audio) - chunk)
            yield _Part("audio/g726", audio[offset:offset + chunk], (index + 1) * 20000, "g726",
                        "ado-extrasize" if with_extra else "", b"1|8000|32")
            index += 1
    elif codec == "mxpeg":
        jpegs = await fixture("mjpeg")
        alaw = await fixture("alaw")
        mode = q.get("audio", "")
        samples = 8000 // (fps if fps > 0 else FPS_DEFAULT)
        zero = q.get("ts") == "0"
        while True:
            ts = 0 if zero else (index + 1) * step_us
            offset = (index * samples) % (len(alaw) - samples)
            audio = app13_audio(alaw[offset:offset + samples], ts)
            if mode == "only" and index % 2 == 1:
                # No video: a filler that ends like a JPEG, then the audio segment.
                body = b"\xff\xd8" + b"\x00" * 60 + b"\xff\xd9" + audio
            else:
                body = mxpeg_frame(jpegs[index % len(jpegs)], ts)
                if mode in ("1", "only") and index % 2 == 0:
                    body += audio
            yield _Part("image/jpeg", body, ts)
            index += 1
    else:
        jpegs = await fixture("mjpeg")
        comment = q.get("comment", "").encode()
        garbage = q.get("garbage") == "1"
        while True:
            jpeg = jpegs[index % len(jpegs)]
            if garbage:
                jpeg = b"\xff\xd8" + bytes((i * 37 + index) % 251 for i in range(len(jpeg) - 4)) + b"\xff\xd9"
            if comment:
                jpeg = jpeg[:2] + b"\xff\xfe" + (len(comment) + 2).to_bytes(2, "big") + comment + jpeg[2:]
            yield _Part("image/jpeg", jpeg, (index + 1) * step_us)
            index += 1


def _part_head(q, part: _Part, delimiter_line: bytes, first: bool) -> bytes:
    caps = q.get("caps") == "1"
    length_mode = q.get("length", "1")
    lines = []
    if not (first and q.get("head") == "1"):
        lines.append(delimiter_line)
    head = b""
    if part.extra_name:
        head += f"{part.extra_name}: {len(part.extra)}\r\n".encode() + part.extra
    if part.codec:
        head += (b"CODEC: " + part.codec.upper().encode() if caps else b"codec: " + part.codec.encode()) + b"\r\n"
    if q.get("ts", "1") == "1":
        head += f"timestamp: {part.ts_us}\r\n".encode()
    ctype = (b"Content-Type: " if caps else b"content-type: ") + part.content_type.encode() + b"\r\n"
    clen = f"Content-Length: {len(part.body)}\r\n".encode()
    if length_mode == "first":
        head += clen + ctype
    elif length_mode == "0":
        head += ctype
    else:
        head += ctype + clen
    if q.get("head") == "1" and first and length_mode == "0":
        head += clen  # a stream that starts with a part head announces that body's length
    return b"".join(lines) + head + b"\r\n"


def refusal(request):
    """The answer to a stream request whose query asks for a status or credentials it lacks, or
    None when the stream may go out."""
    q = request.query
    if "status" in q:
        return web.Response(status=int(q["status"]), text="refused by the test")
    auth = q.get("auth")
    if auth and not _authorized(request, auth, q.get("user", DEFAULT_USER), q.get("pass", DEFAULT_PASSWORD)):
        response = web.Response(status=401, text="authorization required")
        for challenge in _challenges(auth, q.get("qop", "auth")):
            response.headers.add("WWW-Authenticate", challenge)
        return response
    return None


async def multipart(request):
    q = request.query
    refused = refusal(request)
    if refused is not None:
        return refused
    if q.get("plain") == "1":
        return web.Response(text="not a stream")

    boundary = q.get("boundary", "vtryframe")
    announced = f'"{boundary}"' if q.get("quote") == "1" else boundary
    written = boundary.lstrip("-") if q.get("sloppy") == "1" else boundary
    delimiter_line = b"--" + written.encode() + b"\r\n"
    kind = "multipart/mixed" if q.get("mixed") == "1" else "multipart/x-mixed-replace"
    response = web.StreamResponse(headers={"Content-Type": f"{kind}; boundary={announced}"})
    await response.prepare(request)

    fps = int(q.get("fps", FPS_DEFAULT))
    frames = int(q["frames"]) if "frames" in q else -1
    oversize = int(q.get("oversize", -1))
    stall = int(q.get("stall", -1))
    cut = int(q.get("cut", -1))
    sent = 0
    try:
        async for part in _parts(q):
            if sent == frames:
                break
            if sent == oversize:
                filler = secrets.token_bytes(300000).replace(b"--", b"-_")
                part = _Part(part.content_type, part.body[:2] + filler, part.ts_us, part.codec)
            data = _part_head(q, part, delimiter_line, sent == 0)
            if sent == stall:
                await response.write(data + part.body[:len(part.body) // 2])
                await request.app["vsim"].hang(request)
                break
            if sent == cut:
                await response.write(data + part.body[:len(part.body) // 2])
                if request.transport is not None:
                    request.transport.abort()
                break
            await response.write(data + part.body + b"\r\n")
            sent += 1
            if fps > 0:
                await asyncio.sleep(1.0 / fps)
    except ConnectionError:
        pass
    return response


async def file_range(request):
    size = int(request.query.get("size", "1000"))
    start = 0
    match = re.match(r"bytes=(\d+)-", request.headers.get("Range", ""))
    if match:
        start = min(int(match.group(1)), size)
    body = bytes(i % 251 for i in range(start, size))
    if match:
        return web.Response(status=206, body=body, content_type="application/octet-stream",
                            headers={"Content-Range": f"bytes {start}-{size - 1}/{size}"})
    return web.Response(body=body, content_type="application/octet-stream")


# A TLS front that accepts late ------------------------------------------------------------
class _LateTlsFront(_TlsFront):
    """The TLS front of net_edges, holding back the connections of its first delay_ms."""

    def __init__(self, backend_port: int, delay_ms: int):
        super().__init__(backend_port)
        self.delay = delay_ms / 1000.0
        self.first = None

    async def _client(self, reader, writer):
        now = time.monotonic()
        if self.first is None:
            self.first = now
        if now - self.first >= self.delay:
            await super()._client(reader, writer)
            return
        try:
            while await reader.read(4096):
                pass
        except (ConnectionError, OSError):
            pass
        writer.close()


async def _ctl_late_tls(request):
    try:
        body = json.loads(await request.read())
        front = _LateTlsFront(request.transport.get_extra_info("sockname")[1], int(body.get("delay_ms", 0)))
        port = await front.start(body["cert"], body["key"])
    except (ValueError, KeyError, OSError, ssl.SSLError):
        return web.json_response({"success": False}, status=400)
    _FRONTS.setdefault(id(request.app), []).append(front)
    return web.json_response({"success": True, "data": {"port": port}})


def routes(app):
    app.router.add_get("/sim/media/multipart", multipart)
    app.router.add_get("/sim/media/file", file_range)
    vsim.add_control_route(app, "POST", "media/late_tls", _ctl_late_tls)
