"""The simulator's media: every camera streams its own picture on every path, recordings play
(also backwards) and download as files a player opens, exports are cut to their range, and the
simulator answers at once while its clips are still being made."""

import asyncio
import base64
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
from collections import Counter
from unittest import mock

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The simulator on the path, its background making off, as for every test of it.
from test_vsim import DATA_DIR, SIM_DIR, form  # noqa: E402

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402
from vsim import mediacache, mediaclip, wire  # noqa: E402
from vsim.handlers import webstream  # noqa: E402

ENTRY = wire.ENTRY_PATH
FFMPEG_ANSWER_S = 300


def ffmpeg(args, data=b""):
    return subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", *args], input=data,
                          capture_output=True, timeout=FFMPEG_ANSWER_S)


async def in_thread(func, *args):
    """A blocking call (ffmpeg, ffprobe) off the event loop that serves the simulator."""
    return await asyncio.get_running_loop().run_in_executor(None, func, *args)


def picture_colour(data: bytes, demuxer: str) -> tuple:
    """The most common colour of a picture (not counting near-black: a fisheye's surround, the
    text boxes), from a 32x18 sample of its first frame."""
    done = ffmpeg(["-f", demuxer, "-i", "pipe:0", "-frames:v", "1", "-vf", "scale=32:18:flags=neighbor",
                   "-pix_fmt", "rgb24", "-f", "rawvideo", "pipe:1"], data)
    assert done.returncode == 0 and len(done.stdout) == 32 * 18 * 3, done.stderr.decode()
    pixels = [tuple(done.stdout[i:i + 3]) for i in range(0, len(done.stdout), 3)]
    counted = Counter(tuple(v // 8 * 8 for v in p) for p in pixels if sum(p) > 90)
    return counted.most_common(1)[0][0]


def name_band(data: bytes, demuxer: str) -> list:
    """Where a picture's top band (the camera's name) is white, on a 96x12 grid of its first frame."""
    done = ffmpeg(["-f", demuxer, "-i", "pipe:0", "-frames:v", "1", "-vf",
                   "crop=iw:ih*0.16:0:ih*0.05,scale=96:12,format=gray", "-f", "rawvideo", "pipe:1"], data)
    assert done.returncode == 0 and len(done.stdout) == 96 * 12, done.stderr.decode()
    return [v > 170 for v in done.stdout]


def clock_band(data: bytes) -> list:
    """Where a picture's bottom band (the clock of the camera's picture) is white, on a 64x8 grid
    of its first frame scaled to a thumbnail's size."""
    done = ffmpeg(["-f", "mjpeg", "-i", "pipe:0", "-frames:v", "1", "-vf",
                   "scale=128:72,crop=iw*0.5:ih*0.22:iw*0.25:ih*0.72,scale=64:8,format=gray", "-f", "rawvideo",
                   "pipe:1"], data)
    assert done.returncode == 0 and len(done.stdout) == 64 * 8, done.stderr.decode()
    return [v > 150 for v in done.stdout]


def picture_size(data: bytes) -> tuple:
    done = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "stream=width,height", "-of", "json", "-"],
                          input=data, capture_output=True, timeout=FFMPEG_ANSWER_S)
    stream = json.loads(done.stdout)["streams"][0]
    return stream["width"], stream["height"]


def rgb(colour: int) -> tuple:
    return (colour >> 16) & 255, (colour >> 8) & 255, colour & 255


def distance(a, b) -> int:
    return sum(abs(x - y) for x, y in zip(a, b))


def probe(path: str) -> dict:
    done = subprocess.run(["ffprobe", "-v", "error", "-show_entries",
                           "format=duration,format_name:stream=codec_type,codec_name,width,height",
                           "-of", "json", path], capture_output=True, timeout=FFMPEG_ANSWER_S)
    return json.loads(done.stdout)


def ws_header(message: bytes) -> dict:
    end = struct.unpack(">I", message[:4])[0]
    return dict(part.split("=", 1) for part in message[4:end].decode().split("&")), end


class MediaTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    @property
    def state(self):
        return self.app["vsim"].state

    def admin(self):
        self.app["vsim"].state.sessions["sid-admin"] = {"user": "admin"}
        return {"id": "sid-admin"}

    async def frames(self, query: str, count: int, then=None):
        """The first count binary frames of a media socket (then: text sent after the first)."""
        out = []
        self.admin()
        async with self.client.ws_connect("/vtry_webstream_task/?" + query,
                                          headers={"Cookie": "id=sid-admin"}) as ws:
            while len(out) < count:
                message = await asyncio.wait_for(ws.receive(), FFMPEG_ANSWER_S)
                self.assertEqual(message.type.name, "BINARY", query)
                out.append(message.data)
                if then and len(out) == 1:
                    await ws.send_str(then)
        return out

    def first_picture(self, messages) -> tuple:
        """(codec, the bytes of the first frame with its configuration in front)."""
        header, end = ws_header(messages[0])
        video = int(header.get("vdoExtra", 0))
        audio = int(header.get("adoExtra", 0))
        return header["vdoCodec"], messages[0][end:end + video] + messages[0][end + video + audio:]

    def assert_camera(self, colour, camera_id: int):
        expected = rgb(mediacache.colour_of(camera_id))
        others = [rgb(mediacache.colour_of(i)) for i in list(range(1, 17)) + [1003] if i != camera_id]
        self.assertLess(distance(colour, expected), 60, (camera_id, colour, expected))
        self.assertLess(distance(colour, expected), min(distance(colour, o) for o in others))

    def recording_of(self, camera_id: int) -> int:
        from vsim.handlers import range_export, recording_list
        return next(r["id"] for r in recording_list.runtime(self.state)["events"]
                    if r["cameraId"] == camera_id and r["crvId"] == 0)

    async def test_each_camera_streams_its_own_picture(self):
        self.admin()
        demuxers = {"H264": "h264", "H265": "hevc", "JPEG": "mjpeg"}
        cases = [
            ("live H.264", "id=1&profile=1&stmSrc=0&method=MixStream", 1, "H264"),
            ("live H.265", "id=2&profile=1&stmSrc=0&method=MixStream", 2, "H265"),
            ("live, listed camera", "id=15&profile=2&stmSrc=0&method=MixStream", 15, "H264"),
            ("live, a user-defined stream of the camera list", "id=16&profile=1&stmSrc=0&method=MixStream", 16,
             "H264"),
            ("live, recording server through the host", "crvId=3&id=1001&profile=1&stmSrc=0", 4, "H264"),
            ("recorded", "id=1501&stmSrc=1&start=30&method=MixStream", 1, "H264"),
            ("recorded MJPEG fisheye", f"id={self.recording_of(3)}&stmSrc=1&start=0", 3, "JPEG"),
        ]
        for name, query, camera_id, codec in cases:
            with self.subTest(name):
                got, picture = self.first_picture(await self.frames(query, 1))
                self.assertEqual(got, codec)
                self.assert_camera(await in_thread(picture_colour, picture, demuxers[codec]), camera_id)

    async def test_web_api_live_source_is_a_multipart_stream_of_the_camera(self):
        resp = await self.client.get(f"{ENTRY}?api=BORV.Vantory.Player.LiveviewSrc&method=Play&version=1"
                                     "&camera=1&archId=0&profileType=1&itemType=0", cookies=self.admin())
        self.assertEqual(resp.status, 200)
        self.assertIn("multipart/x-mixed-replace", resp.headers["Content-Type"])
        self.assertEqual(await resp.content.readline(), b"--vtryframe\r\n")
        extras, headers = {}, {}
        while True:
            line = (await resp.content.readline()).decode()
            if line == "\r\n":
                break
            name, value = line.strip().split(": ", 1)
            if name.endswith("-extrasize"):
                extras[name] = await resp.content.readexactly(int(value))
            else:
                headers[name.lower()] = value
        body = await resp.content.readexactly(int(headers["content-length"]))
        resp.close()
        self.assertEqual((headers["codec"], headers["content-type"]), ("h264;mpeg4-generic", "image/h264"))
        self.assertTrue(extras["ado-extrasize"].startswith(b"1|16000|"))
        self.assertLess(abs(int(headers["timestamp"]) / 1e6 - time.time()), 5)
        self.assert_camera(await in_thread(picture_colour, extras["vdo-extrasize"] + body, "h264"), 1)

    async def test_web_api_live_source_of_a_speaker_is_its_g726_sound(self):
        # Yard speaker (42) of the source list: G.726 parts; a speaker it does not list is 117.
        resp = await self.client.get(f"{ENTRY}?api=BORV.Vantory.Player.LiveviewSrc&method=Play&version=1"
                                     "&camera=42&archId=0&profileType=0&itemType=8", cookies=self.admin())
        self.assertEqual(resp.status, 200)
        self.assertIn("multipart/x-mixed-replace", resp.headers["Content-Type"])
        self.assertEqual(await resp.content.readline(), b"--vtryframe\r\n")
        extras, headers = {}, {}
        while True:
            line = (await resp.content.readline()).decode()
            if line == "\r\n":
                break
            name, value = line.strip().split(": ", 1)
            if name.endswith("-extrasize"):
                extras[name] = await resp.content.readexactly(int(value))
            else:
                headers[name.lower()] = value
        body = await resp.content.readexactly(int(headers["content-length"]))
        resp.close()
        self.assertEqual((headers["codec"], headers["content-type"]), ("g726", "audio/g726"))
        self.assertEqual(extras["ado-extrasize"], b"1|8000|32")
        self.assertGreater(len(body), 0)
        resp = await self.client.get(f"{ENTRY}?api=BORV.Vantory.Player.LiveviewSrc&method=Play&version=1"
                                     "&camera=999&archId=0&profileType=0&itemType=8", cookies=self.admin())
        self.assertEqual((await resp.json())["error"]["code"], 117)

    async def test_shared_addresses_stream_the_camera(self):
        # The RTSP peer serves the addresses "GetStmUrlPath" gives, and the client's multicast
        # path; the HTTP address is an MJPEG multipart stream.
        resp = await self.client.post("/__sim/rtsp", data=json.dumps(
            {"made": ["/Sms=15.unicast", "/Sms=15_low.multicast"]}))
        port = (await resp.json())["data"]["port"]
        resp = await self.client.post(f"{ENTRY}?api=BORV.Vantory.Camera&method=GetStmUrlPath&version=8",
                                      data=form(cameraIds="15"), cookies=self.admin())
        paths = (await resp.json())["data"]["pathInfos"][0]
        self.assertTrue(paths["unicastPath"].startswith(f"rtsp://127.0.0.1:{port}/Sms=15.unicast?token="))
        for name, url in (("unicast", paths["unicastPath"]),
                          ("multicast path of the live view", f"rtsp://borv:key@127.0.0.1:{port}/Sms=15_low.multicast")):
            with self.subTest(name):
                done = await in_thread(ffmpeg, ["-rtsp_transport", "tcp", "-i", url, "-frames:v", "1", "-c:v",
                                                "mjpeg", "-f", "image2", "pipe:1"])
                self.assertEqual(done.returncode, 0, done.stderr.decode())
                self.assert_camera(await in_thread(picture_colour, done.stdout, "mjpeg"), 15)
        resp = await self.client.get(paths["mjpegHttpPath"].split(str(self.client.port), 1)[1])
        self.assertIn("multipart/x-mixed-replace", resp.headers["Content-Type"])
        head = b""
        while not head.endswith(b"\r\n\r\n"):
            head += await resp.content.readline()
        length = int(head.split(b"Content-Length: ")[1].split(b"\r\n")[0])
        self.assert_camera(await in_thread(picture_colour, await resp.content.readexactly(length), "mjpeg"), 15)
        resp.close()
        resp = await self.client.get(f"/stream/mjpeg?camera=15&token=0")
        self.assertEqual(resp.status, 403)

    async def test_streams_of_what_the_server_does_not_have_are_refused(self):
        admin = self.admin()
        # A listed camera whose live streams a test made fail.
        resp = await self.client.post("/__sim/webstream/clip", json={"camId": 15, "fail": True})
        self.assertTrue((await resp.json())["success"])
        for name, query in (("unknown recording", "id=999999&stmSrc=1&start=0"),
                            ("unknown camera", "id=999&profile=1&stmSrc=0"),
                            ("disabled camera", "id=3&profile=1&stmSrc=0"),
                            ("camera made to fail", "camId=15&profile=1&stmSrc=0")):
            with self.subTest(name):
                resp = await self.client.get("/vtry_webstream_task/?" + query, cookies=admin,
                                             headers={"Upgrade": "websocket", "Connection": "Upgrade",
                                                      "Sec-WebSocket-Version": "13",
                                                      "Sec-WebSocket-Key": "dGhlIHNhbXBsZSBub25jZQ=="})
                self.assertEqual(resp.status, 404)
        for name, camera in (("unknown camera", 999), ("disabled camera", 3)):
            with self.subTest("web-API live source, " + name):
                resp = await self.client.get(f"{ENTRY}?api=BORV.Vantory.Player.LiveviewSrc&method=Play"
                                             f"&version=1&camera={camera}&profileType=1", cookies=admin)
                self.assertEqual((await resp.json())["error"]["code"], 117)

    async def test_the_intercom_is_one_camera_in_every_list_and_streams(self):
        # Camera 9 is "Front Intercom" in the camera list app's fixture, in GetInfo and in the
        # source list the live view and the intercom's player read; its live socket plays.
        base = {"camStm": 1, "blIncludeDeletedCam": True, "blIncludeIdsHash": True}
        _, body = await self.call("Camera&method=List", 8, base)
        listed = next(c for c in json.loads(body)["data"]["cameras"] if c["id"] == 9)
        self.assertEqual((listed["name"], listed["deviceType"], listed["ownerCrvId"], listed["deleted"]),
                         ("Front Intercom", 128, 0, False))
        _, body = await self.call("Camera&method=GetInfo", 8, {"cameraIds": 9})
        info = json.loads(body)["data"]["cameras"][0]
        self.assertEqual((info["name"], info.get("deleted", False)), ("Front Intercom", False))
        messages = await self.frames("id=9&profile=1&stmSrc=0", 2)
        self.assertIn("vdoCodec", ws_header(messages[0])[0])

    async def test_reverse_play_sends_key_pictures_back_to_the_start(self):
        messages = await self.frames("id=1501&stmSrc=1&start=4&reverse=true&method=MixStream", 6)
        headers = [ws_header(m)[0] for m in messages]
        self.assertEqual([h.get("msec") for h in headers[:5]], ["4000", "3000", "2000", "1000", "0"])
        self.assertTrue(all(h["mediaType"] == "1" for h in headers[:5]))
        self.assertEqual(headers[5].get("close"), "eof")

    async def test_a_registered_clip_plays_a_longer_recording_from_the_place_asked(self):
        # A test's short clip stands for a recording of any length: a start past the clip's end
        # plays it from that place in it, at the recording's own positions (a timeline that
        # opens a recording begun before the day it shows asks for minutes into it).
        clip = {"camId": 1, "video": "h264", "width": 160, "height": 90, "fps": 5, "gop": 5, "seconds": 4}
        resp = await self.client.post("/__sim/webstream/clip", json=clip)
        self.assertEqual(resp.status, 200)
        for start, first in ((2, 2000), (4, 4000), (1641, 1641000), (1641.5, 1641000)):
            messages = await self.frames(f"id=1501&stmSrc=1&start={start}&method=MixStream", 5)
            headers = [ws_header(m)[0] for m in messages]
            self.assertIn("vdoCodec", headers[0], start)
            self.assertEqual([int(h["msec"]) for h in headers], list(range(first, first + 1000, 200)), start)

    async def test_live_speed_sends_the_stream_faster_than_the_clock(self):
        # A minute of a camera's live stream in seconds of a test: its msec runs with the stream.
        # The streams' clock is the test's: a wait moves it on at once, and each frame sent is
        # stamped with it, so a loaded machine neither slows nor speeds the pace measured.
        clock = {"now": 1000.0}
        sent_at = []

        async def wait(stream, seconds):
            clock["now"] += max(0.0, seconds)
            await asyncio.sleep(0)
            return False

        send = webstream.Stream._send_frame

        async def stamped_send(stream, frame):
            sent_at.append(clock["now"])
            await send(stream, frame)

        fake_time = mock.Mock(wraps=time)
        fake_time.monotonic = lambda: clock["now"]

        async def pace(count):
            sent_at.clear()
            messages = await self.frames("id=1&profile=1&stmSrc=0&method=MixStream", count)
            stamps = [int(ws_header(m)[0]["msec"]) for m in messages]
            self.assertEqual(stamps, sorted(stamps))
            return (stamps[-1] - stamps[0]) / ((sent_at[count - 1] - sent_at[0]) * 1000)

        with mock.patch.object(webstream, "time", fake_time), \
                mock.patch.object(webstream.Stream, "_sleep", wait), \
                mock.patch.object(webstream.Stream, "_send_frame", stamped_send):
            for speed, low, high in ((1, 0.9, 1.1), (8, 7, 9)):
                with self.subTest(speed=speed):
                    resp = await self.client.post("/__sim/webstream/switch", json={"live_speed": speed})
                    self.assertEqual(resp.status, 200)
                    ratio = await pace(60)
                    self.assertTrue(low < ratio < high, ratio)
            # Not a number: the clock's pace.
            self.state["webstream"]["switch"]["live_speed"] = "fast"
            ratio = await pace(30)
            self.assertTrue(0.9 < ratio < 1.1, ratio)

    async def test_a_stamped_query_for_another_recording_plays_that_one(self):
        # The timeline moves an open stream to the next recording of its camera, or of another.
        other = self.recording_of(2)
        messages = await self.frames("id=1501&stmSrc=1&start=0&method=MixStream", 400,
                                     then=f"id={other}&stmSrc=1&start=12&flushTo=12&stamp=1")
        restarted = [m for m in messages if ws_header(m)[0].get("stamp") == "1"]
        self.assertTrue(restarted)
        self.assertEqual(ws_header(restarted[0])[0]["msec"], "12000")
        codec, picture = self.first_picture(restarted)
        self.assert_camera(await in_thread(picture_colour, picture, {"H264": "h264", "H265": "hevc"}[codec]), 2)

    async def call(self, method, version, params, headers=None):
        resp = await self.client.post(f"{ENTRY}?api=BORV.Vantory.{method}&version={version}",
                                      data=form(**params), cookies=self.admin(), headers=headers or {})
        return resp, await resp.read()

    async def range_export(self, params):
        """The "OnRangeExportDone" call of a finished export, and its file extension."""
        started = json.loads((await self.call("Recording&method=RangeExport", 6, params))[1])
        dlid = started["data"]["dlid"]
        for _ in range(FFMPEG_ANSWER_S * 5):
            polled = json.loads((await self.call("Recording&method=GetRangeExportProgress", 6, {"dlid": dlid}))[1])
            if polled["data"]["progress"] == 100:
                return ("Recording&method=OnRangeExportDone", 6, {"dlid": dlid}), polled["data"]["fileExt"]
            await asyncio.sleep(0.2)
        self.fail("the export did not finish")

    async def test_downloads_and_exports_are_files_a_player_opens(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        download = "Recording&method=Download"
        cases = [
            # name, parameters, the recording settings' format, (format, codec, size, seconds)
            ("whole recording", {"eventId": 1501}, ".mp4", ("mp4", "h264", (640, 360), 600)),
            # The analytics adjuster's shortest recordings and the one still being recorded.
            ("9 s recording", {"eventId": 1511}, ".mp4", ("mp4", "h264", (640, 360), 9)),
            ("10 s recording", {"eventId": 1512}, ".mp4", ("mp4", "h264", (640, 360), 10)),
            ("still recording", {"eventId": 1513}, ".mp4", ("mp4", "h264", (640, 360), 300)),
            ("clip of a recording", {"eventId": 1501, "offsetTimeMs": 60000, "playTimeMs": 30000}, ".mp4",
             ("mp4", "h264", (640, 360), 30)),
            ("clip as AVI", {"eventId": self.recording_of(3), "offsetTimeMs": 0, "playTimeMs": 20000}, ".avi",
             ("avi", "mjpeg", (1280, 720), 20)),
            ("time-lapse recording", {"eventId": 501, "archId": 0, "recEvtType": 3}, ".mp4",
             ("mp4", "h264", (640, 360), 40)),
            ("range export", {"camId": 2, "fromTime": 1700007300, "toTime": 1700007330}, ".mp4",
             ("mp4", "hevc", (640, 360), 30)),
        ]
        for name, params, setting, (fmt, codec, size, seconds) in cases:
            with self.subTest(name):
                self.state["recording_advanced"]["settings"]["downloadFormat"] = setting
                call = (download, 4, params)
                if "camId" in params:
                    call, ext = await self.range_export(params)
                    self.assertEqual(ext, fmt)
                resp, body = await self.call(*call)
                self.assertEqual(resp.status, 200, body[:200])
                path = os.path.join(folder, name)
                with open(path, "wb") as f:
                    f.write(body)
                info = await in_thread(probe, path)
                self.assertIn(fmt, info["format"]["format_name"])
                video = next(s for s in info["streams"] if s["codec_type"] == "video")
                self.assertEqual((video["codec_name"], (video["width"], video["height"])), (codec, size))
                if params.get("recEvtType") == 3:
                    # The Lobby's time-lapse recording: its record holds no sound, nor its file.
                    self.assertEqual([s for s in info["streams"] if s["codec_type"] == "audio"], [])
                # The cut starts at the key picture at or before the start: at most a second more.
                self.assertGreaterEqual(float(info["format"]["duration"]), seconds - 0.5)
                self.assertLessEqual(float(info["format"]["duration"]), seconds + 1.5)
                self.assertEqual((await in_thread(ffmpeg, ["-i", path, "-f", "null", "-"])).stderr, b"")
                resp, tail = await self.call(*call, headers={"Range": "bytes=1000-"})
                self.assertEqual((resp.status, tail), (206, body[1000:]))

    async def test_a_cut_holds_what_the_camera_showed_at_its_server_moment(self):
        """Recordings, exports and transactions are dated on the server's clock, which runs
        behind the wall clock that the cameras keep: a cut of the moment t starts at the picture
        live showed when the server's clock read t, the wall's t minus the offset, not at that of
        the wall's t."""
        from vsim.handlers import camera_media, range_export, transactions
        offset = self.state["stores"]["server_clock_offset_sec"]
        self.assertNotEqual(offset % 60, 0, "the fixture's clock must run apart from the wall's")
        made = tempfile.NamedTemporaryFile(suffix=".mp4", delete=False)
        made.write(b"cut")
        made.close()
        self.addCleanup(os.remove, made.name)
        cuts = []

        async def cut(recipe, position_ms, duration_ms, fmt="mp4", sound=True):  # pylint: disable=unused-argument
            cuts.append((position_ms, duration_ms))
            return made.name

        till = next(r for r in transactions._transactions(self.state) if r["transaction_id"] == 101)  # pylint: disable=protected-access
        recording = camera_media.recording(self.state, 1501)
        cases = [
            # name, the call, the server moment the cut starts at (UTC seconds), its length
            ("clip of a recording", ("Recording&method=Download", 4,
                                     {"eventId": 1501, "offsetTimeMs": 37000, "playTimeMs": 20000}),
             recording["start"] + 37, 20),
            ("range export", ("Recording&method=RangeExport", 6,
                              {"camId": 2, "fromTime": 1700007317, "toTime": 1700007347}), 1700007317, 30),
            ("transaction clip", ("Transactions.Transaction&method=Download", 2,
                                  {"filterIds": '[{"pos_id":31,"transaction_id":101}]', "crvId": 0,
                                   "fileName": "Till 1", "startOffset": 10, "endOffset": 15}),
             camera_media.recording(self.state, till["eventId"])["start"] + 10, 5),
        ]
        with mock.patch("vsim.mediacut.cut", cut):
            for name, call, moment, seconds in cases:
                with self.subTest(name):
                    cuts.clear()
                    resp, body = await self.call(*call)
                    self.assertEqual(resp.status, 200, body[:200])
                    if "RangeExport" in call[0]:
                        # An export cuts on a task of its own, started with the call.
                        dlid = json.loads(body)["data"]["dlid"]
                        await range_export._data(self.state)["exports"][dlid]["file"]  # pylint: disable=protected-access
                    self.assertEqual(cuts, [(((moment - offset) * 1000) % mediacache.LOOP_MS, seconds * 1000)])

    async def test_an_export_is_refused_only_where_the_camera_recorded_nothing(self):
        """A range export meets the camera's recordings wherever the server keeps them: the
        fixture's spans, the recording list's (today's newest among them) and the timeline's;
        a range where the camera recorded nothing is refused as empty (430)."""
        from vsim.handlers import range_export, recording_list

        async def cut(*_args, **_kwargs):
            return __file__

        newest = max((r for r in recording_list.runtime(self.state)["events"]
                      if r["cameraId"] == 2 and r["crvId"] == 0), key=lambda r: r["startTime"])
        third = min((r for r in recording_list.runtime(self.state)["events"]
                     if r["cameraId"] == 3 and r["crvId"] == 0), key=lambda r: r["startTime"])
        oldest = min(r["startTime"] for r in recording_list.runtime(self.state)["events"])
        cases = [
            # name, camera, from, to, the cameras listed without recordings, the error code
            # (None: the export starts)
            ("a span of the fixture's", 2, 1700007300, 1700007330, [], None),
            ("the newest recording of the list", 2, newest["startTime"] - 40, newest["startTime"] + 20, [], None),
            ("before every recording", 2, oldest - 7200, oldest - 3600, [], 430),
            ("another camera's oldest recording", 3, third["startTime"], third["startTime"] + 20, [], None),
            ("a camera listed without recordings", 3, third["startTime"], third["startTime"] + 20, [3], 437),
        ]
        with mock.patch("vsim.mediacut.cut", cut):
            for name, cam, first, last, without, code in cases:
                with self.subTest(name):
                    self.state["recording_labels"]["noRecordings"] = without
                    _, body = await self.call("Recording&method=RangeExport", 6,
                                              {"camId": cam, "fromTime": first, "toTime": last})
                    reply = json.loads(body)
                    self.assertEqual(reply.get("error", {}).get("code"), code, reply)
                    if code is None:
                        dlid = reply["data"]["dlid"]
                        await range_export._data(self.state)["exports"][dlid]["file"]  # pylint: disable=protected-access

    async def test_a_download_sounds_the_tick_at_each_second_of_its_picture(self):
        """The Lobby's sound along a clip of 150 s: its tick at every whole second of the picture's
        clock (the cut starts on one) and silence between, on either side of the sound's seams,
        and the sound as long as the picture."""
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        self.state["recording_advanced"]["settings"]["downloadFormat"] = ".mp4"
        seconds = 150
        resp, body = await self.call("Recording&method=Download", 4,
                                     {"eventId": self.recording_of(1), "offsetTimeMs": 37000,
                                      "playTimeMs": seconds * 1000})
        self.assertEqual(resp.status, 200, body[:200])
        path = os.path.join(folder, "lobby.mp4")
        with open(path, "wb") as f:
            f.write(body)
        info = await in_thread(probe, path)
        self.assertEqual([s["codec_name"] for s in info["streams"] if s["codec_type"] == "audio"], ["aac"])
        done = await in_thread(ffmpeg, ["-i", path, "-map", "0:a", "-ac", "1", "-ar", "16000",
                                        "-f", "s16le", "pipe:1"])
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        samples = struct.unpack(f"<{len(done.stdout) // 2}h", done.stdout)
        rate = 16000
        # The picture runs at most a second longer (back to its key picture); so does the sound.
        self.assertGreaterEqual(len(samples), (seconds - 0.5) * rate)
        self.assertLessEqual(abs(len(samples) / rate - float(info["format"]["duration"])), 0.1)

        def loudness(first_s: float, last_s: float) -> float:
            part = samples[int(first_s * rate):int(last_s * rate)]
            return sum(abs(v) for v in part) / max(1, len(part))

        for second in range(seconds - 1):
            with self.subTest(second=second):
                tick, quiet = loudness(second, second + 0.05), loudness(second + 0.2, second + 0.9)
                self.assertGreater(tick, 2000)
                self.assertLess(quiet, 100)

    async def test_a_time_lapse_or_timeline_record_is_as_large_as_its_download(self):
        from vsim.handlers import timeline
        day = timeline._server_now(self.state) // 86400 * 86400 - 86400
        picker = {"content": [{"crvId": 0, "mountId": 0, "camGrpId": 0, "archId": 0, "camList": [2]}],
                  "recording": True, "from": day, "to": day + 86400}

        async def time_lapse():
            reply = json.loads((await self.call("TimeLapse.Recording&method=List", 1, {"start": 0, "limit": 0}))[1])
            row = next(r for r in reply["data"]["events"] if r["id"] == 501)
            return row["event_size_bytes"], {"eventId": 501, "archId": 0, "recEvtType": 3}

        async def picked():
            reply = json.loads((await self.call("RecordingPicker&method=EnumInterval", 1, picker))[1])
            # Camera 2's first recording of the day.
            row = reply["data"]["cameras"][0][0]["event"][-1]
            return row["event_size"] * 1024, {"eventId": row["id"]}

        # (case, the record's size in bytes and its download's parameters)
        for name, listed in (("time-lapse recording", time_lapse), ("timeline recording", picked)):
            with self.subTest(name):
                _, params = await listed()
                resp, body = await self.call("Recording&method=Download", 4, params)
                self.assertEqual(resp.status, 200, body[:200])
                # Its size as listed once its camera's clip is made: the file's, within the mux's
                # few per cent.
                size, _ = await listed()
                self.assertLess(abs(size - len(body)), len(body) * 0.1 + 65536, (size, len(body)))

    async def test_a_recording_list_row_is_as_large_as_its_download(self):
        from vsim.handlers import range_export, recording_list
        page = {"evtSrcType": 2, "evtSrcId": -1, "offset": 0, "limit": 0}

        async def listed():
            resp, body = await self.call("Recording&method=List", 5, page)
            return {r["id"]: r for r in json.loads(body)["data"]["events"]}

        events = recording_list.runtime(self.state)["events"]
        # The newest still being written (two minutes so far), a whole one of a camera with sound
        # and one of a recording server's camera.
        picked = [max((r for r in events if r["recording"]), key=lambda r: r["startTime"]),
                  next(r for r in events if not r["recording"] and r["cameraId"] == 1 and r["crvId"] == 0),
                  next(r for r in events if r["crvId"] == 3)]
        for rec in picked:
            with self.subTest(recording=rec["id"], camera=rec["cameraId"]):
                await listed()
                resp, body = await self.call("Recording&method=Download", 4, {"eventId": rec["id"]})
                self.assertEqual(resp.status, 200, body[:200])
                # Its size as the list gives it (its camera's clip made): the file's, within the
                # mux's few per cent.
                row = (await listed())[rec["id"]]
                self.assertLess(abs(row["eventSize"] * 1048576 - len(body)), len(body) * 0.1 + 65536,
                                (row["eventSize"], len(body), row["stopTime"] - row["startTime"]))

        from vsim.handlers import sources
        # A recording server's camera by its id there: its host id, which its picture is made of.
        on_servers = {(c["ownerCrvId"], c["camIdOnRecServer"]): c["id"] for c in sources.all_cameras(self.state)
                      if c.get("ownerCrvId")}
        # (case, list call, version, parameters, the server whose cameras are looked at, how many)
        cases = [
            ("recording list", "Recording&method=List", 5, {"evtSrcType": 1, "evtSrcId": 0, "offset": 0, "limit": 0},
             0, 2),
            ("time-lapse list", "TimeLapse.Recording&method=List", 1, {"start": 0, "limit": 0}, 0, 2),
            ("time-lapse list of a recording server through the redirect", "CMS&method=Redirect", 1,
             {"crvId": 3, "webAPI": {"api": "BORV.Vantory.TimeLapse.Recording", "method": "List", "version": 1,
                                     "start": 0, "limit": 0}}, 3, 1),
        ]
        for name, method, version, params, crv, cameras in cases:
            with self.subTest(name):
                resp, body = await self.call(method, version, params)
                events = json.loads(body)["data"]["events"]
                shown = {}
                for rec in events:
                    camera_id = rec["cameraId"] if crv == 0 else on_servers.get((crv, rec["cameraId"]))
                    if rec.get("crvId", 0) == crv and camera_id not in shown:
                        shown[camera_id] = base64.b64decode(rec["snapshot_medium"])
                self.assertGreaterEqual(len(shown), cameras, sorted(shown, key=str))
                self.assertNotIn(None, shown)
                for camera_id, jpeg in shown.items():
                    self.assert_camera(await in_thread(picture_colour, jpeg, "mjpeg"), camera_id)

    async def test_a_camera_snapshot_is_its_stream_picture(self):
        self.admin()
        redirect = ("BORV.Vantory.CMS&method=Redirect&version=1&crvId=3&isImage=true&webAPI="
                    + '{"api":"BORV.Vantory.Camera","method":"GetSnapshot","version":"1","cameraId":"1001",'
                    '"timestamp":"1","preview":"true", "camStm":"1"}')
        host = "BORV.Vantory.Camera&method=GetSnapshot&version=1&timestamp=1&preview=true&camStm=1&cameraId="
        # (case, snapshot query, the camera's stream, its camera, the snapshot's size)
        cases = [
            ("host camera", host + "1", "id=1&profile=1&stmSrc=0&method=MixStream", 1, (1280, 720)),
            ("another host camera", host + "2", "id=2&profile=1&stmSrc=0&method=MixStream", 2, (640, 360)),
            ("a size asked", host + "1&width=320&height=180", None, 1, (320, 180)),
            ("recording server through the host", redirect, "crvId=3&id=1001&profile=1&stmSrc=0", 4, None),
        ]
        demuxers = {"H264": "h264", "H265": "hevc", "JPEG": "mjpeg"}
        bands = {}
        for name, query, stream, camera_id, size in cases:
            with self.subTest(name):
                resp = await self.client.get(f"{ENTRY}?api={query}", cookies={"id": "sid-admin"})
                self.assertEqual(resp.headers["Content-Type"], "image/jpeg")
                snapshot = await resp.read()
                self.assert_camera(await in_thread(picture_colour, snapshot, "mjpeg"), camera_id)
                band = await in_thread(name_band, snapshot, "mjpeg")
                self.assertGreater(sum(band), 20)
                bands[name] = band
                if stream is not None:
                    codec, picture = self.first_picture(await self.frames(stream, 1))
                    if size is None:
                        size = await in_thread(picture_size, picture)
                    # The name as the stream shows it: the same white on the same places.
                    shown = await in_thread(name_band, picture, demuxers[codec])
                    self.assertLess(sum(a != b for a, b in zip(band, shown)), len(band) // 40, name)
                self.assertEqual(await in_thread(picture_size, snapshot), size)
        # "Lobby" and "Parking Lot" are written differently.
        self.assertGreater(sum(a != b for a, b in zip(bands["host camera"], bands["another host camera"])),
                           len(bands["host camera"]) // 20)

    async def test_the_pictures_of_alerts_and_recordings_are_their_cameras(self):
        # (case, call, the records' member, which records, the camera each shows): the alerts'
        # snapshots, the thumbnails of the recordings an alert plays (the camera's own list and the
        # paired camera's) and the pictures of the I/O module and intercom histories, which a
        # fixture's grey placeholder once stood for.
        from vsim.handlers import alerts
        # The host's ids of the recording server's cameras its alerts name.
        hosts = {r["id"]: r["_host"] for r in alerts._runtime(self.state)["records"] if r["crvId"] == 3}
        cases = [
            ("alerts", ("Alert&method=Enum", 1, {"camIdList": "1,2,4,14", "limit": 100}), "history",
             lambda r: r.get("snapshot_medium") and r["devType"] == 1,
             lambda r: r["cameraId"] if r["crvId"] == 0 else hosts[r["id"]]),
            ("recordings of camera 1", ("Recording&method=List", 5, {"cameraIds": "1", "evtSrcType": 1, "evtSrcId": 0}),
             "events", lambda r: True, lambda r: r["cameraId"]),
            ("recordings of camera 2", ("Recording&method=List", 5, {"cameraIds": "2", "evtSrcType": 1, "evtSrcId": 0}),
             "events", lambda r: True, lambda r: r["cameraId"]),
            ("the paired camera's recordings", ("Recording&method=List", 4,
                                                {"cameraIds": "2", "evtSrcType": 1, "evtSrcId": 0, "recording": 0,
                                                 "locked": 0, "reason": "", "blIncludeSnapshot": True}),
             "events", lambda r: True, lambda r: r["cameraId"]),
            ("the I/O module history's paired cameras", ("IOModule&method=EnumLog", 1, {"crvId": -1, "limit": 500}),
             "logs", lambda r: r.get("snapshot_medium"), lambda r: r["pairedCamId"]),
            ("the intercom's calls", ("Camera.Intercom&method=EnumLog", 1, {"cameraId": 9, "limit": 500}),
             "data", lambda r: r.get("snapshot_medium"), lambda r: r["camera_id"]),
        ]
        seen = set()
        for name, call, member, picked, camera_of in cases:
            with self.subTest(name):
                reply = json.loads((await self.call(*call))[1])
                self.assertTrue(reply["success"], reply)
                records = [r for r in reply["data"][member] if picked(r)]
                self.assertTrue(records)
                for record in records:
                    camera_id = camera_of(record)
                    picture = base64.b64decode(record["snapshot_medium"])
                    self.assert_camera(await in_thread(picture_colour, picture, "mjpeg"), camera_id)
                    # Not a plain field: the camera's name stands written on it.
                    self.assertGreater(sum(await in_thread(name_band, picture, "mjpeg")), 10, (name, record["id"]))
                    seen.add(camera_id)
        self.assertTrue({1, 2, 4, 9} <= seen, seen)

    async def test_a_recording_thumbnail_shows_its_start(self):
        # Two recordings of one camera that start at other seconds of its clock: each thumbnail
        # shows the camera's clock (the picture's bottom band) as the recording's own picture at
        # its start shows it, and not as the other's.
        from vsim import mediacut
        from vsim.handlers import camera_media
        reply = json.loads((await self.call("Recording&method=List", 5,
                                            {"cameraIds": "1", "evtSrcType": 1, "evtSrcId": 0}))[1])
        by_second = {}
        for rec in reply["data"]["events"]:
            second = camera_media.clip_position(self.state, rec["startTime"] * 1000) // 1000
            by_second.setdefault(second, rec)
        # Seconds apart enough that the clocks differ in more than the last digit.
        seconds = sorted(by_second)
        first = by_second[seconds[0]]
        second = next((by_second[s] for s in seconds if abs(s - seconds[0]) >= 11), None)
        self.assertIsNotNone(second, seconds)
        cam = camera_media.camera(self.state, 1)
        bands = {}
        for rec in (first, second):
            thumb = base64.b64decode(rec["snapshot_medium"])
            own = await mediacut.snapshot(cam.recipe(cam.default_profile),
                                          camera_media.clip_position(self.state, rec["startTime"] * 1000))
            bands[rec["id"]] = (await in_thread(clock_band, thumb), await in_thread(clock_band, own))
        for rec, other in ((first, second), (second, first)):
            thumb, own = bands[rec["id"]]
            same = sum(a != b for a, b in zip(thumb, own))
            apart = sum(a != b for a, b in zip(thumb, bands[other["id"]][1]))
            self.assertLess(same, apart, (rec["startTime"], other["startTime"]))

    async def test_a_recording_thumbnail_reads_the_start_a_client_shows(self):
        # The server's clock runs apart from the client's; a client on its own clock shows a
        # recording's start moved by that difference, and the clock on the recording's thumbnail
        # reads that second, not the server's. A held present holds the client's clock too: no
        # difference then.
        import time
        from vsim import mediacut
        from vsim.handlers import camera_media, stores
        offset = self.state["stores"]["server_clock_offset_sec"]
        self.assertNotEqual(offset % 60, 0, "the fixture's clock must run apart from the wall's")
        cam = camera_media.camera(self.state, 1)
        for held in (False, True):
            with self.subTest(held=held):
                if held:
                    self.state["stores"]["server_clock_at"] = stores.server_now(self.state)
                reply = json.loads((await self.call("Recording&method=List", 5,
                                                    {"cameraIds": "1", "evtSrcType": 1, "evtSrcId": 0}))[1])
                rec = reply["data"]["events"][0]
                # The client's clock difference, as it takes it from the server's time at sign-in.
                time_diff = 0 if held else int(time.time()) - stores.server_now(self.state)
                shown = rec["startTime"] + time_diff
                thumb = await in_thread(clock_band, base64.b64decode(rec["snapshot_medium"]))
                bands = {}
                for name, second in (("shown", shown), ("apart", shown - offset if held else rec["startTime"])):
                    still = await mediacut.snapshot(cam.recipe(cam.default_profile), (second % 60) * 1000)
                    bands[name] = sum(a != b for a, b in zip(thumb, await in_thread(clock_band, still)))
                self.assertLess(bands["shown"], bands["apart"], bands)

    async def test_snapshot_log_and_unknown_downloads(self):
        resp, body = await self.call("SnapShot&method=Download", 1, {"id": 2})
        self.assertEqual(resp.headers["Content-Type"], "image/jpeg")
        self.assert_camera(await in_thread(picture_colour, body, "mjpeg"), 2)
        # The system log as a page (or, with "xls", a zip of one sheet).
        resp, body = await self.call("Log&method=Download", 3, {"type": "html"})
        self.assertEqual(body.decode().splitlines()[0], "<!DOCTYPE html>")
        self.assertIn("<th>Level</th><th>Time</th><th>User</th><th>Event</th>", body.decode())
        resp, body = await self.call("Log&method=Download", 3, {"type": "xls"})
        self.assertEqual(body[:4], b"PK\x03\x04")
        for name, method, version, params in (("recording", "Recording&method=Download", 4, {"eventId": 999999}),
                                              ("snapshot", "SnapShot&method=Download", 1, {"id": 999})):
            with self.subTest(name):
                resp, body = await self.call(method, version, params)
                self.assertEqual(resp.headers.get("x-request-error"), "1")
                self.assertEqual(json.loads(body)["error"]["code"], 117)


class ColdCacheTest(unittest.TestCase):
    """With no clip made yet the simulator answers at once; a stream waits for its clip."""

    SCRIPT = os.path.join(SIM_DIR, "vantory_sim.py")

    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder, True)
        # An ffmpeg that notes its start and waits for the test's go before it runs.
        self.bin = os.path.join(self.folder, "bin")
        os.mkdir(self.bin)
        self.started = os.path.join(self.folder, "started")
        self.go = os.path.join(self.folder, "go")
        with open(os.path.join(self.bin, "ffmpeg"), "w") as f:
            # It gives up once the test's folder or the simulator that started it is gone: a
            # clip the stopped simulator left waiting would otherwise wait for ever (and a
            # helper of that simulator may write into the folder after it was removed).
            f.write(f"#!/bin/sh\necho >> '{self.started}'\nwhile [ ! -e '{self.go}' ]; do\n"
                    f"  [ -d '{self.folder}' ] && [ -d /proc/$PPID ] || exit 1\n  sleep 0.05\ndone\n"
                    f"exec {shutil.which('ffmpeg')} \"$@\"\n")
        os.chmod(os.path.join(self.bin, "ffmpeg"), 0o755)

    def start(self, *args):
        env = dict(os.environ, XDG_CACHE_HOME=os.path.join(self.folder, "cache"),
                   PATH=self.bin + os.pathsep + os.environ["PATH"])
        env.pop("VANTORY_SIM_PREFETCH")
        proc = subprocess.Popen([sys.executable, self.SCRIPT, "--port", "0", *args], env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.addCleanup(self.stop, proc)
        line = proc.stdout.readline().decode()
        self.assertRegex(line, r"^LISTENING [0-9]+\n$")
        return proc, int(line.split()[1])

    @staticmethod
    def stop(proc):
        proc.terminate()
        proc.wait(timeout=60)
        proc.stdout.close()
        proc.stderr.close()

    def until(self, test, what):
        deadline = time.monotonic() + FFMPEG_ANSWER_S
        while not test():
            self.assertLess(time.monotonic(), deadline, what)
            time.sleep(0.05)

    def get(self, port, path):
        import urllib.request
        opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
        with opener.open(f"http://127.0.0.1:{port}{path}", timeout=30) as resp:
            return json.load(resp)

    def test_a_developer_run_answers_while_its_clips_are_made(self):
        _, port = self.start()
        self.until(lambda: os.path.exists(self.started), "the clips are made in the background")
        self.assertTrue(self.get(port, "/webman/pingpong.cgi")["success"])
        self.assertFalse(os.path.exists(self.go))  # the first clip is not made yet

    def test_a_stream_asked_before_its_clip_exists_waits_for_it(self):
        _, port = self.start("--test-mode")

        async def stream():
            import aiohttp
            async with aiohttp.ClientSession() as session:
                async with session.post(f"http://127.0.0.1:{port}/__sim/stores/signin",
                                        data=json.dumps({"account": "admin"})) as resp:
                    sid = (await resp.json())["data"]["sid"]
                async with session.ws_connect(f"ws://127.0.0.1:{port}/vtry_webstream_task/?id=15&profile=2&stmSrc=0",
                                              headers={"Cookie": "id=" + sid}) as ws:
                    await asyncio.get_running_loop().run_in_executor(
                        None, self.until, lambda: os.path.exists(self.started), "the clip is being made")
                    with self.assertRaises(asyncio.TimeoutError):
                        await asyncio.wait_for(ws.receive(), 0.5)  # nothing before the clip
                    open(self.go, "w").close()
                    message = await asyncio.wait_for(ws.receive(), FFMPEG_ANSWER_S)
                    return ws_header(message.data)[0]

        self.assertEqual(asyncio.run(stream())["vdoCodec"], "H264")


class SharedClipTest(unittest.TestCase):
    """A clip's streams are made once for every simulator of the user: a second simulator (the
    per-process clips forgotten) reads them back; a failed ffmpeg leaves nothing behind."""

    RECIPE = {"picture": "scene", "box": [[1, 2]], "width": 160, "height": 90, "fps": 10, "gop": 10,
              "seconds": 3, "audio": "pcmu"}

    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.bin = os.path.join(self.folder, "bin")
        os.mkdir(self.bin)
        self.calls = os.path.join(self.folder, "calls")
        self.fail_flag = os.path.join(self.folder, "fail")
        with open(os.path.join(self.bin, "ffmpeg"), "w") as f:
            f.write(f"#!/bin/sh\necho >> '{self.calls}'\n[ -e '{self.fail_flag}' ] && exit 1\n"
                    f"exec {shutil.which('ffmpeg')} \"$@\"\n")
        os.chmod(os.path.join(self.bin, "ffmpeg"), 0o755)
        # The environment as it was afterwards, variables that were not set included.
        environment = mock.patch.dict(os.environ, {"XDG_CACHE_HOME": os.path.join(self.folder, "cache"),
                                                   "PATH": self.bin + os.pathsep + os.environ["PATH"]})
        environment.start()
        self.addCleanup(environment.stop)
        self.addCleanup(mediaclip._CLIPS.clear)

    def ffmpeg_runs(self) -> int:
        if not os.path.exists(self.calls):
            return 0
        with open(self.calls) as f:
            return len(f.readlines())

    def make(self):
        mediaclip._CLIPS.clear()  # as a simulator started anew
        return asyncio.run(mediaclip.make(self.RECIPE))

    def test_second_simulator_reads_the_made_streams(self):
        first = self.make()
        self.assertEqual(self.ffmpeg_runs(), 2)  # video and sound
        second = self.make()
        self.assertEqual(self.ffmpeg_runs(), 2)
        self.assertEqual([(f.pos, f.kind, f.key, f.data) for f in first.frames],
                         [(f.pos, f.kind, f.key, f.data) for f in second.frames])
        self.assertEqual(first.video_config, second.video_config)
        # Another recipe is another stream.
        mediaclip._CLIPS.clear()
        asyncio.run(mediaclip.make(dict(self.RECIPE, box=[[0, 1]])))
        self.assertEqual(self.ffmpeg_runs(), 3)  # its sound is the same stream

    def test_no_frame_at_or_past_the_loop(self):
        # A looped stream sends the clip again from its start: a frame at or beyond the clip's
        # length (the encoder pads the sound) came before the next loop's first ones.
        for audio in ("aac", "pcmu", "g726"):
            with self.subTest(audio=audio):
                mediaclip._CLIPS.clear()
                clip = asyncio.run(mediaclip.make(dict(self.RECIPE, audio=audio)))
                self.assertTrue(any(f.kind == 2 for f in clip.frames))
                self.assertLess(max(f.pos for f in clip.frames), clip.duration_ms)

    def test_failed_making_leaves_nothing(self):
        open(self.fail_flag, "w").close()
        with self.assertRaises(mediaclip.ClipError):
            self.make()
        clips = os.path.join(self.folder, "cache", "vantory-sim", "clips")
        self.assertEqual([n for n in os.listdir(clips) if not n.endswith(".lock")], [])
        os.unlink(self.fail_flag)
        self.assertTrue(self.make().frames)


if __name__ == "__main__":
    unittest.main()
