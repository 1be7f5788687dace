"""The media stream websocket "/vtry_webstream_task/": live and recorded video with audio, one
binary frame per message, steered by the client's text messages.

Handshake: the cookie "id" must name a signed-in session (POST /__sim/stores/signin opens
one); other requests get HTTP 403.

Stream query (the handshake URL's query; later stamped queries change it):
    camId=N        a camera whose clip a test registered; the player's JSON-text form names
                   the camera "id" (in recorded play "id" is the recording), with "crvId" the
                   recording server of a camera reached through the host
    profile=P      the stream profile asked (0 high, 1 balanced, 2 low)
    stmSrc=1       recorded play; anything else is live
    start=S        recorded play starts at the key picture at or before S seconds
    reverse=true   recorded play backwards: key pictures only, newest first, from S down to the
                   start of the recording (the end is "close=eof" as forwards)
    pace=fast      recorded frames go out as fast as the connection takes them (benchmarks)

The media: a clip a test registered (POST /__sim/webstream/clip: the recording's own clip, else
the one of "camId" in that profile, else its plain clip; a recorded play without "camId" takes
camera 1's) plays from its start; a recorded play asked past the clip's end plays it from that
place in it (the start modulo the clip's length) to its end, at the recording's positions.
Otherwise the fixture's camera plays (handlers/camera_media.py, made by vsim/mediacache.py: the
camera's name, its colour and a clock of the seconds): live in
the profile asked, at the clip position of now on the server's clock; a recording in its
camera's recording profile, at the clip position of its start plus "start", looped over the
recording's length. A camera the fixture does not know, or one disabled or deleted, and a
recording it does not know are answered 404. The socket opens before a clip not yet made is
ready; its first frame follows when it is.

Binary frame: 4 bytes header end L (big-endian), the header "msec=..&stamp=..&mediaType=.."
(+ "vdoCodec", "vdoExtra", "adoCodec", "adoExtra" on the first frame after every start),
the configuration blocks, the frame. An audio-only clip (video "none") sends no "vdoCodec" and
no "vdoExtra". Live: real time without end (the clip loops), msec is the
wall clock. Recorded: paced by the requested speed, msec is the position in the recording,
the end is a header-only frame "close=eof". Every frame carries the stamp of the request it
answers.

Client text messages, each recorded in the request log (method "WSTEXT", member "text"):
"keepAlive"; "pause=true|false" and/or "speed=F" (recorded play); a query ending in "stamp=N"
restarts the stream under that stamp (at its "start" in recorded play, in the direction of its
"reverse").

Test control (test mode only):
    POST /__sim/webstream/clip {"camId": n, "profile": p (optional), "video": "h264"|"hevc"|
                 "mjpeg"|"none", "audio": "none"|
                 "aac"|"pcmu"|"pcma"|"g726", "width", "height", "fps", "seconds", "gop",
                 "channels" (AAC: 2 is 440 Hz left, 660 Hz right), "rate" (AAC)}
                 makes (or reuses) the clip of a camera; with "recId": n the clip of one recorded
                 play (the stream's "id"), and {"recId": n, "fail": true} answers that
                 recording's stream with HTTP 404 ({"camId": n, "fail": true} a camera's live
                 streams, as a server that lists the camera but does not stream it); answers its
                 summary {"video_ms",
                 "keys_ms", "audio_frames", "duration_ms", "video_codec", "audio_codec"}
    POST /__sim/webstream/switch {...}  test switches of the open and next streams:
                 "stale": n        after the next stamped query, n more frames of the old
                                   request under the old stamp before the restart: from the
                                   old position, or with "stale_from_ms": p from the key
                                   picture at or before p
                 "stall_ms": n     no frame for n ms (-1: until switched off with 0)
                 "close_after": n  the connection is cut (no close frame) after n more frames
                 "malformed": [kinds]  frames sent once before the next frame: "short" (2
                                   bytes), "end_small" (L = 2), "end_beyond" (L past the end),
                                   "vdo_big" (vdoExtra 2000 present in full), "vdo_beyond"
                                   (vdoExtra past the end), "ado_beyond", "ado_big"
                 "ado_codec": name the audio codec name announced instead of the clip's
                                   (a codec the client may not know)
                 "live_from_ms": p the next live stream starts at the first frame at or after
                                   position p of the clip instead of its start, key picture
                                   or not (a client joining a camera mid-GOP)
                 "live_speed": f   live streams opened from now on (these and the web API
                                   live source's, handlers/liveview_src.py) go f times as
                                   fast as the clock, their time stamps with them: minutes
                                   of a camera's stream in seconds of a test
    GET  /__sim/webstream/state  {"open", "opened", "refused", "streams": [{"stamp", "recorded",
                 "paused", "speed", "sent", "held", "position_ms", "profile", "reverse"}], "cpu_s":
                 the simulator process's CPU seconds so far (benchmarks set its own cost beside
                 the client's)}; "held" counts the sender's turns that found the stream paused
                 (once it has grown since a pause, nothing more is sent until the resume)
"""

import asyncio
import json
import struct
import sys
import time
from urllib.parse import parse_qsl

from aiohttp import WSMsgType, web

import vsim
from vsim import mediacache, mediaclip, wire
from vsim.handlers import camera_media

KEY = "webstream"
_STREAMS = set()


def _data(sim) -> dict:
    return _data_of(sim.state)


def _data_of(state) -> dict:
    data = state.get(KEY)
    if data is None:
        data = {"cams": {}, "switch": {}, "opened": 0, "refused": 0}
        state[KEY] = data
    return data


def _now_ms() -> int:
    return int(time.time() * 1000)


def _message(header: str, *blocks: bytes) -> bytes:
    head = header.encode("ascii")
    return struct.pack(">I", 4 + len(head)) + head + b"".join(blocks)


def _malformed(kind: str, stamp: int) -> bytes:
    header = f"msec={_now_ms()}&stamp={stamp}&mediaType=1"
    if kind == "short":
        return b"\x00\x00"
    if kind == "end_small":
        return struct.pack(">I", 2) + header.encode() + b"\x00" * 8
    if kind == "end_beyond":
        head = header.encode()
        return struct.pack(">I", 4 + len(head) + 100) + head + b"\x00" * 8
    if kind == "vdo_big":
        return _message(header + "&vdoExtra=2000", b"\x00" * 2000, b"\x00\x00\x00\x01\x09")
    if kind == "vdo_beyond":
        return _message(header + "&vdoExtra=500", b"\x00" * 10)
    if kind == "ado_big":
        return _message(header + "&adoExtra=1500", b"\x00" * 1500, b"\x00" * 8)
    if kind == "ado_beyond":
        return _message(header + "&vdoExtra=4&adoExtra=40", b"\x00" * 12)
    raise ValueError(kind)


class CameraSource:
    """A camera's clip as the server's media: live at the clip position of now, a recording at
    the clip position of its start plus the position asked, looped over its length."""

    def __init__(self, clip, rec_start_ms: int = 0, length_ms=None):
        self.clip = clip
        self.rec_start_ms = rec_start_ms
        self.length_ms = length_ms


def _live_speed(sim) -> float:
    try:
        return max(0.01, float(_data(sim)["switch"].get("live_speed", 1.0)))
    except (TypeError, ValueError):
        return 1.0


def _flag(value) -> bool:
    return value in ("true", "1", True)


class Stream:
    def __init__(self, sim, request, ws, clip, query: dict, source: CameraSource = None):
        self.sim = sim
        self.request = request
        self.ws = ws
        self.clip = clip if source is None else source.clip
        self.source = source
        self.recorded = query.get("stmSrc") == "1"
        self.reverse = self.recorded and _flag(query.get("reverse"))
        self.profile = query.get("profile")
        self.query = dict(query)  # the request as the stamped queries changed it
        self.fast = query.get("pace") == "fast"
        self.stamp = 0
        self.paused = False
        self.speed = 1.0
        self.live_speed = 1.0 if self.recorded else _live_speed(sim)
        self.sent = 0
        self.held = 0
        self.wake = asyncio.Event()
        self.pending_restart = None   # (stamp, start seconds)
        self.loop_offset = 0
        self.index = 0
        self.anchor_wall = 0.0
        self.anchor_pos = 0
        self.live_base = 0
        self.announce = True
        self.finished = False
        self._restart(self._start_of(query))

    @staticmethod
    def _start_of(query: dict) -> float:
        try:
            return float(query.get("start", "0"))
        except ValueError:
            return 0.0

    def _restart(self, start_s: float) -> None:
        self.live_base = _now_ms()
        if self.source is not None:
            # The clip's position follows the clock (a recording's: its start plus the position
            # asked); msec is the wall clock live, the recording position recorded.
            if self.recorded:
                at = self.source.rec_start_ms + int(start_s * 1000)
                position = camera_media.clip_position(self.sim.state, at)
            else:
                at = self.live_base
                position = camera_media.live_position(self.sim.state, at)
            self.index = self.clip.key_index(position)
            self.loop_offset = at - position - (self.source.rec_start_ms if self.recorded else 0)
            self.live_base = 0
        elif self.recorded:
            # The clip stands for a recording of any length: a start past its end takes it
            # again from that place in it, sent at the position asked in the recording.
            start_ms = int(start_s * 1000)
            length = self.clip.duration_ms
            self.loop_offset = start_ms // length * length if length > 0 else 0
            self.index = self.clip.key_index(start_ms - self.loop_offset)
        else:
            # A live stream joins the camera where it is: "live_from_ms" of the switches (taken
            # once) starts it at that position of the clip, key picture or not.
            live_from = _data(self.sim)["switch"].pop("live_from_ms", 0)
            self.index = next((i for i, f in enumerate(self.clip.frames) if f.pos >= live_from), 0)
            self.loop_offset = 0
        self._anchor()
        self.announce = True
        self.finished = False

    def _anchor(self) -> None:
        self.anchor_wall = time.monotonic()
        frames = self.clip.frames
        self.anchor_pos = frames[self.index].pos + self.loop_offset if 0 <= self.index < len(frames) else 0

    def state(self) -> dict:
        frames = self.clip.frames
        position = frames[self.index].pos if 0 <= self.index < len(frames) else self.clip.duration_ms
        return {"stamp": self.stamp, "recorded": self.recorded, "paused": self.paused,
                "speed": self.speed, "sent": self.sent, "held": self.held, "position_ms": position,
                "profile": self.profile, "reverse": self.reverse}

    # Client messages -------------------------------------------------------------------------
    def on_text(self, text: str) -> None:
        if text == "keepAlive":
            return
        items = dict(parse_qsl(text, keep_blank_values=True))
        if "stamp" in items:
            try:
                stamp = int(items["stamp"])
            except ValueError:
                return
            self.pending_restart = (stamp, self._start_of(items))
            self.query.update(items)
            if self.recorded and "reverse" in items:
                self.reverse = _flag(items["reverse"])
        if self.recorded and "pause" in items:
            self.paused = items["pause"] == "true"
            self._anchor()
        if self.recorded and "speed" in items:
            try:
                self.speed = max(0.01, float(items["speed"]))
            except ValueError:
                pass
            self._anchor()
        self.wake.set()

    # Sending ---------------------------------------------------------------------------------
    def _header(self, frame) -> str:
        position = frame.pos + self.loop_offset
        msec = self.live_base + position if not self.recorded else position
        header = f"msec={msec}&stamp={self.stamp}&mediaType={frame.kind}"
        if self.announce:
            clip = self.clip
            if clip.video_codec:
                header += f"&vdoCodec={clip.video_codec}&vdoExtra={len(clip.video_config)}"
            if clip.audio_codec:
                name = _data(self.sim)["switch"].get("ado_codec", clip.audio_codec)
                header += f"&adoCodec={name}&adoExtra={len(clip.audio_config)}"
        return header

    async def _send_frame(self, frame) -> None:
        blocks = []
        if self.announce:
            blocks = [self.clip.video_config, self.clip.audio_config if self.clip.audio_codec else b""]
        await self.ws.send_bytes(_message(self._header(frame), *blocks, frame.data))
        self.announce = False
        self.sent += 1

    async def _sleep(self, seconds: float) -> bool:
        """Waits, or less when a message arrives; True when woken."""
        try:
            await asyncio.wait_for(self.wake.wait(), timeout=max(0.0, seconds))
            return True
        except asyncio.TimeoutError:
            return False
        finally:
            self.wake.clear()

    async def _switches(self) -> bool:
        """Applies the test switches before a frame; False when the connection was cut."""
        switch = _data(self.sim)["switch"]
        for kind in switch.pop("malformed", []):
            await self.ws.send_bytes(_malformed(kind, self.stamp))
        stall = switch.get("stall_ms", 0)
        if stall:
            if stall < 0:
                await self._sleep(0.05)
                return True
            switch["stall_ms"] = 0
            await asyncio.sleep(stall / 1000.0)
            self._anchor()
        close_after = switch.get("close_after")
        if close_after is not None:
            if close_after <= 0:
                switch.pop("close_after")
                transport = self.request.transport
                if transport is not None:
                    transport.abort()
                return False
            switch["close_after"] = close_after - 1
        return True

    async def _take_restart(self) -> None:
        stamp, start = self.pending_restart
        self.pending_restart = None
        switch = _data(self.sim)["switch"]
        stale = switch.pop("stale", 0)
        stale_from = switch.pop("stale_from_ms", None)
        if stale and stale_from is not None:
            self.index = self.clip.key_index(int(stale_from))
        frames = self.clip.frames
        for _ in range(stale):
            if self.index >= len(frames):
                break
            await self._send_frame(frames[self.index])
            self.index += 1
        self.stamp = stamp
        if self.source is not None and not await self._repoint():
            return
        self._restart(start)

    async def _repoint(self) -> bool:
        """A stamped query may name another recording or profile: the fixture's media of the
        request as it now stands (False, and the socket closed, when there are none)."""
        self.profile = self.query.get("profile")
        made = _camera_media(self.sim, self.query, self.recorded, wire.int_value(self.profile))
        if isinstance(made, web.Response):
            await self.ws.close()
            return False
        recipe, rec_start_ms, length_ms = made
        try:
            clip = await mediacache.clip(recipe)
        except (mediacache.MediaError, OSError):
            await self.ws.close()
            return False
        self.clip = clip
        self.source = CameraSource(clip, rec_start_ms, length_ms)
        self.announce = True
        return True

    def _current(self):
        """The frame to send next (looping where the media go on), or None at the end of a
        recording."""
        frames = self.clip.frames
        camera = self.source is not None
        if self.reverse:
            if self.index < 0:
                if not camera:
                    return None
                self.loop_offset -= self.clip.duration_ms
                self.index = self._key_before(len(frames))
            frame = frames[self.index]
            return None if camera and frame.pos + self.loop_offset < 0 else frame
        if self.index >= len(frames):
            if self.recorded and not camera:
                return None
            self.loop_offset += self.clip.duration_ms
            self.index = 0
        frame = frames[self.index]
        if camera and self.recorded and self.source.length_ms is not None \
                and frame.pos + self.loop_offset >= self.source.length_ms:
            return None
        return frame

    def _key_before(self, index: int) -> int:
        """The last key picture before index, -1 for none (reverse play sends key pictures
        only, newest first)."""
        frames = self.clip.frames
        for i in range(min(index, len(frames)) - 1, -1, -1):
            if frames[i].kind == 1 and frames[i].key:
                return i
        return -1

    async def run(self) -> None:
        while not self.ws.closed:
            if self.pending_restart is not None:
                await self._take_restart()
                continue
            if _data(self.sim)["switch"].get("stall_ms", 0) < 0:
                await self._sleep(0.05)
                continue
            if self.paused or self.finished:
                if self.paused:
                    self.held += 1
                await self._sleep(1.0)
                continue
            frame = self._current()
            if frame is None:
                await self.ws.send_bytes(_message(f"stamp={self.stamp}&close=eof"))
                self.finished = True
                continue
            if not self.fast:
                moved = frame.pos + self.loop_offset - self.anchor_pos
                due = self.anchor_wall + (-moved if self.reverse else moved) / 1000.0 / \
                    (self.speed if self.recorded else self.live_speed)
                if due > time.monotonic() and await self._sleep(due - time.monotonic()):
                    continue
            if not await self._switches():
                return
            if _data(self.sim)["switch"].get("stall_ms", 0) < 0 or self.pending_restart is not None:
                continue
            await self._send_frame(frame)
            self.index = self._key_before(self.index) if self.reverse else self.index + 1


async def _socket(request):
    if request.query.get("method") == "IVAResult":
        from vsim.handlers import va_results
        return await va_results.socket(request)
    if request.query.get("method") == "AlertStream":
        from vsim.handlers import va_alert_stream
        return await va_alert_stream.socket(request)
    sim = request.app["vsim"]
    data = _data(sim)
    if sim.state.session_user(request.cookies.get("id")) is None:
        data["refused"] += 1
        return web.Response(status=403, text="session refused")
    query = request.query
    recorded = query.get("stmSrc") == "1"
    cam = query.get("camId") or (None if recorded else query.get("id")) or "1"
    profile = wire.int_value(query.get("profile"))
    clip = data["cams"].get(f"{cam}/{profile}") if profile is not None else None
    clip = clip or data["cams"].get(cam)
    if clip == "fail":
        # A camera's live streams fail; its recordings still play.
        if not recorded:
            return web.Response(status=404, text="no stream for this camera")
        clip = None
    if recorded and f"rec:{query.get('id')}" in data["cams"]:
        # A recording with a clip (or a failure) of its own.
        clip = data["cams"][f"rec:{query.get('id')}"]
        if clip == "fail":
            return web.Response(status=404, text="no stream for this recording")
    made = None
    if clip is None:
        made = _camera_media(sim, query, recorded, profile)
        if isinstance(made, web.Response):
            return made
    ws = web.WebSocketResponse(max_msg_size=0)
    await ws.prepare(request)
    data["opened"] += 1
    source = None
    if made is not None:
        # The socket is open while the clip is made (a cold cache): the first frame follows.
        recipe, rec_start_ms, length_ms = made
        try:
            source = CameraSource(await mediacache.clip(recipe), rec_start_ms, length_ms)
        except (mediacache.MediaError, OSError) as e:
            print(f"webstream: no media: {e}", file=sys.stderr, flush=True)
            await ws.close()
            return ws
    stream = Stream(sim, request, ws, clip, dict(request.query), source)
    stream.cam = cam
    _STREAMS.add(stream)
    sender = asyncio.ensure_future(stream.run())
    try:
        async for msg in ws:
            if msg.type == WSMsgType.TEXT:
                entry = sim.log.begin(request, msg.data.encode("utf-8"))
                entry["method"] = "WSTEXT"
                entry["text"] = msg.data
                sim.log.finish(entry, None, "answered")
                stream.on_text(msg.data)
            elif msg.type == WSMsgType.ERROR:
                break
    finally:
        _STREAMS.discard(stream)
        sender.cancel()
        try:
            await sender
        except (asyncio.CancelledError, ConnectionError):
            pass
    return ws


def _camera_media(sim, query, recorded: bool, profile):
    """(recipe, recording start in ms, length in ms) of the fixture's media a stream asks for,
    or the refusal: a recording the server does not know, a camera it does not know or that
    does not stream (disabled or deleted)."""
    if recorded:
        rec = camera_media.recording(sim.state, query.get("id"), query.get("recEvtType"))
        if rec is None:
            return web.Response(status=404, text="no such recording")
        cam = camera_media.camera_of_recording(sim.state, rec)
        return cam.recording_recipe(), rec["start"] * 1000, max(0, rec["stop"] - rec["start"]) * 1000
    cam = camera_media.camera(sim.state, query.get("camId") or query.get("id") or 1, query.get("crvId"))
    if cam is None or not cam.streams:
        return web.Response(status=404, text="no such camera")
    return cam.recipe(profile), 0, None


async def _read_json(request):
    try:
        return json.loads(await request.read())
    except ValueError:
        return None


async def _ctl_clip(request):
    body = await _read_json(request)
    if not isinstance(body, dict):
        return web.json_response({"success": False, "error": "object expected"}, status=400)
    if body.get("fail") is True:
        key = f"rec:{body['recId']}" if body.get("recId") is not None else str(body.get("camId", 1))
        _data(request.app["vsim"])["cams"][key] = "fail"
        return web.json_response({"success": True, "data": {}})
    try:
        clip = await mediaclip.make(body)
    except mediaclip.ClipError as e:
        return web.json_response({"success": False, "error": str(e)}, status=400)
    key = str(body.get("camId", 1))
    if body.get("profile") is not None:
        key += f"/{body['profile']}"
    if body.get("recId") is not None:
        key = f"rec:{body['recId']}"
    _data(request.app["vsim"])["cams"][key] = clip
    return web.json_response({"success": True, "data": clip.summary()})


async def _ctl_switch(request):
    body = await _read_json(request)
    if not isinstance(body, dict):
        return web.json_response({"success": False, "error": "object expected"}, status=400)
    _data(request.app["vsim"])["switch"].update(body)
    for stream in list(_STREAMS):
        stream.wake.set()
    return web.json_response({"success": True})


async def _ctl_state(request):
    data = _data(request.app["vsim"])
    return web.json_response({"success": True, "data": {
        "open": len(_STREAMS), "opened": data["opened"], "refused": data["refused"],
        "streams": [s.state() for s in list(_STREAMS)], "cpu_s": time.process_time()}})


def routes(app):
    app.router.add_get("/vtry_webstream_task/", _socket)
    vsim.add_control_route(app, "POST", "webstream/clip", _ctl_clip)
    vsim.add_control_route(app, "POST", "webstream/switch", _ctl_switch)
    vsim.add_control_route(app, "GET", "webstream/state", _ctl_state)
