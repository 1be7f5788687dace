#!/usr/bin/python3
"""An RTSP camera for the media engine's tests and benchmarks, on GStreamer's RTSP server.

It serves clips made by ffmpeg at start-up (into --media, reused when present) as they are:
nothing is encoded here, the files are only parsed, looped and put into RTP at their own pace.

Mounts (one per medium; every client gets its own pipeline unless noted):
    /h264     H.264 320x240 25 fps (a key picture a second) + PCMU 8000 Hz mono
    /h265     H.265 320x240 25 fps + AAC 16000 Hz mono as MPEG4-GENERIC
    /latm     H.264 as /h264 + AAC 16000 Hz mono as MP4A-LATM
    /mjpeg    MJPEG (JPEG over RTP) 320x240 25 fps
    /mpeg4    MPEG-4 Part 2 320x240 25 fps
    /silent   /h264 whose pipeline never lets a packet out: silence after PLAY
    /big      (with --bench) H.264 1920x1080 25 fps, one pipeline shared by all clients
With --mounts FILE the mounts are those of the file instead (the simulator's cameras): a JSON
object of mount path -> {"video": path of an elementary stream (Annex B H.264 or H.265, or JPEG
pictures one after another), "codec": "h264" | "hevc" | "mjpeg", "fps": n, "audio": path of an
ADTS AAC stream or null}, each served looped at its frame rate.
Any other path is answered 404. Transports: RTP over UDP, interleaved in the RTSP connection
(TCP), and RTSP tunnelled in HTTP on the same port.

Options:
    --port N              RTSP port (0: a free one below the system's range of ephemeral ports,
                          so that no outgoing connection takes it while a restarted camera
                          waits for it); the same port again after a restart
    --media DIR           fixture folder (default: a temporary folder removed at exit)
    --auth none|basic|digest   credentials wanted for every mount (default none)
    --user U --password P      the one account (default camuser / Pa55word)
    --session-timeout S   the session time-out announced in SETUP and enforced (default 20)
    --no-udp              RTP over UDP refused (461), the other transports served
    --bench               also the /big mount (its clip takes a few seconds to make)
    --mounts FILE         the mounts of FILE (above) instead of the fixture's
    --exit-on-stdin-eof   stop when standard input closes (the test launcher's guard)

Standard output: "LISTENING <port>" once the port is open, then one line per event:
"CLIENT" for each new connection and "<METHOD> <mount>" for each request that the server
accepted (OPTIONS, DESCRIBE, SETUP, PLAY, GET_PARAMETER, TEARDOWN); never a header or a
credential. SIGTERM and SIGINT end it.
"""

import argparse
import atexit
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading

import gi

gi.require_version("Gst", "1.0")
gi.require_version("GstRtsp", "1.0")
gi.require_version("GstRtspServer", "1.0")
from gi.repository import GLib, Gst, GstRtsp, GstRtspServer  # noqa: E402

CLIP_SECONDS = 4
SIZE = "320x240"
FPS = 25

# name -> ffmpeg arguments after the input (the input is a test source of CLIP_SECONDS)
VIDEO_CLIPS = {
    "v.h264": ["-c:v", "libx264", "-g", "25", "-bf", "0", "-pix_fmt", "yuv420p", "-f", "h264"],
    "v.h265": ["-c:v", "libx265", "-x265-params", "keyint=25:bframes=0:log-level=error",
               "-pix_fmt", "yuv420p", "-f", "hevc"],
    "v.mjpeg": ["-c:v", "mjpeg", "-q:v", "5", "-pix_fmt", "yuvj420p", "-f", "mjpeg"],
    "v.m4v": ["-c:v", "mpeg4", "-g", "25", "-bf", "0", "-q:v", "5", "-f", "m4v"],
}
AUDIO_CLIPS = {
    "a.ul": ["-ar", "8000", "-ac", "1", "-c:a", "pcm_mulaw", "-f", "mulaw"],
    "a.aac": ["-ar", "16000", "-ac", "1", "-c:a", "aac", "-b:a", "32k", "-f", "adts"],
}
BIG_CLIP = ("big.h264", ["-c:v", "libx264", "-preset", "veryfast", "-b:v", "4M", "-g", "50",
                         "-bf", "0", "-pix_fmt", "yuv420p", "-f", "h264"])

# The parsers' time stamps are incomplete (decoding times only, or none after the first JPEG);
# pictures are stamped here by their count, sound takes its decoding times (no B-pictures).
PARSED = "parsed"


def video_branch(clip, caps, parser, payloader):
    return (f"multifilesrc location={clip} loop=true caps={caps},framerate={FPS}/1 ! "
            f"{parser} name={PARSED}v ! {payloader} name=pay0 pt=96 ")


def make_clip(folder, name, args, video_size=SIZE, seconds=CLIP_SECONDS):
    path = os.path.join(folder, name)
    if os.path.exists(path):
        return path
    if name.startswith("a."):
        source = ["-f", "lavfi", "-i", f"sine=frequency=440:sample_rate=48000:duration={seconds}"]
    else:
        source = ["-f", "lavfi", "-i", f"testsrc=size={video_size}:rate={FPS}:duration={seconds}"]
    part = path + f".{os.getpid()}.part"
    subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", *source, *args, part],
                   check=True)
    os.replace(part, path)  # atomic, so that cameras sharing the folder never read half a clip
    return path


def launch_lines(folder, bench):
    clip = {name: make_clip(folder, name, args) for name, args in {**VIDEO_CLIPS, **AUDIO_CLIPS}.items()}
    h264 = video_branch(clip["v.h264"], "video/x-h264,stream-format=byte-stream", "h264parse",
                        "rtph264pay config-interval=-1")
    pcmu = (f"multifilesrc location={clip['a.ul']} loop=true caps=audio/x-mulaw,rate=8000,channels=1 ! "
            f"rawaudioparse use-sink-caps=true ! rtppcmupay name=pay1 pt=0 max-ptime=20000000 ")
    aac = (f"multifilesrc location={clip['a.aac']} loop=true caps=audio/mpeg,mpegversion=4,"
           f"stream-format=adts ! aacparse name={PARSED}a ! ")
    lines = {
        "/h264": h264 + pcmu,
        "/h265": video_branch(clip["v.h265"], "video/x-h265,stream-format=byte-stream", "h265parse",
                              "rtph265pay config-interval=-1")
        + aac + "rtpmp4gpay name=pay1 pt=97 ",
        "/latm": h264 + aac + "audio/mpeg,stream-format=raw ! rtpmp4apay name=pay1 pt=97 ",
        "/mjpeg": video_branch(clip["v.mjpeg"], "image/jpeg", "jpegparse", "rtpjpegpay"),
        "/mpeg4": video_branch(clip["v.m4v"], "video/mpeg,mpegversion=4,systemstream=false",
                               "mpeg4videoparse", "rtpmp4vpay config-interval=-1"),
        "/silent": video_branch(clip["v.h264"], "video/x-h264,stream-format=byte-stream", "h264parse",
                                "valve drop=true drop-mode=transform-to-gap ! rtph264pay config-interval=-1"),
    }
    if bench:
        name, args = BIG_CLIP
        big = make_clip(folder, name, args, video_size="1920x1080", seconds=10)
        lines["/big"] = video_branch(big, "video/x-h264,stream-format=byte-stream", "h264parse",
                                     "rtph264pay config-interval=-1")
    return {mount: f"( {text})" for mount, text in lines.items()}


_PARSERS = {
    "h264": ("video/x-h264,stream-format=byte-stream", "h264parse", "rtph264pay config-interval=-1"),
    "hevc": ("video/x-h265,stream-format=byte-stream", "h265parse", "rtph265pay config-interval=-1"),
    "mjpeg": ("image/jpeg", "jpegparse", "rtpjpegpay"),
}


def mount_lines(path):
    """The launch lines of a --mounts file."""
    with open(path, encoding="utf-8") as f:
        mounts = json.load(f)
    lines = {}
    for mount, media in mounts.items():
        caps, parser, payloader = _PARSERS[media["codec"]]
        line = f"multifilesrc location=\"{media['video']}\" loop=true caps={caps},framerate={int(media['fps'])}/1 ! " \
               f"{parser} name={PARSED}v ! {payloader} name=pay0 pt=96 "
        if media.get("audio"):
            line += (f"multifilesrc location=\"{media['audio']}\" loop=true caps=audio/mpeg,mpegversion=4,"
                     f"stream-format=adts ! aacparse name={PARSED}a ! rtpmp4gpay name=pay1 pt=97 ")
        lines[mount] = f"( {line})"
    return lines


def picture_stamper(fps=FPS):
    count = [0]

    def probe(pad, info):
        buffer = info.get_buffer()
        buffer.pts = buffer.dts = count[0] * Gst.SECOND // fps
        buffer.duration = Gst.SECOND // fps
        count[0] += 1
        return Gst.PadProbeReturn.OK
    return probe


def sound_stamp(pad, info):
    buffer = info.get_buffer()
    if buffer.pts == Gst.CLOCK_TIME_NONE:
        buffer.pts = buffer.dts
    return Gst.PadProbeReturn.OK


def on_media_configure(factory, media, fps=FPS):
    bin_ = media.get_element()
    for suffix, probe in (("v", picture_stamper(fps)), ("a", sound_stamp)):
        parser = bin_.get_by_name(PARSED + suffix)
        if parser:
            parser.get_static_pad("src").add_probe(Gst.PadProbeType.BUFFER, probe)


class Camera:
    def __init__(self, opts):
        self.opts = opts
        self.server = GstRtspServer.RTSPServer()
        self.server.set_address("127.0.0.1")
        self.server.set_service(str(opts.port))
        self.lock = threading.Lock()
        if opts.auth != "none":
            self.server.set_auth(self.make_auth())
        mounts = self.server.get_mount_points()
        if opts.mounts:
            lines = mount_lines(opts.mounts)
            with open(opts.mounts, encoding="utf-8") as f:
                rates = {mount: int(media["fps"]) for mount, media in json.load(f).items()}
        else:
            lines = launch_lines(opts.media, opts.bench)
            rates = {}
        for mount, line in lines.items():
            factory = GstRtspServer.RTSPMediaFactory()
            factory.set_launch(line)
            factory.set_shared(mount == "/big")
            factory.connect("media-configure", on_media_configure, rates.get(mount, FPS))
            if opts.no_udp:
                factory.set_protocols(GstRtsp.RTSPLowerTrans.TCP)
            if opts.auth != "none":
                permissions = GstRtspServer.RTSPPermissions.new()
                permissions.add_role("user")
                permissions.add_permission_for_role("user", "media.factory.access", True)
                permissions.add_permission_for_role("user", "media.factory.construct", True)
                factory.set_permissions(permissions)
            mounts.add_factory(mount, factory)
        self.server.connect("client-connected", self.on_client)

    def make_auth(self):
        auth = GstRtspServer.RTSPAuth.new()
        token = GstRtspServer.RTSPToken.new()
        token.set_string("media.factory.role", "user")
        if self.opts.auth == "basic":
            auth.add_basic(GstRtspServer.RTSPAuth.make_basic(self.opts.user, self.opts.password), token)
            auth.set_supported_methods(GstRtsp.RTSPAuthMethod.BASIC)
        else:
            auth.add_digest(self.opts.user, self.opts.password, token)
            auth.set_supported_methods(GstRtsp.RTSPAuthMethod.DIGEST)
        return auth

    def emit(self, text):
        with self.lock:
            sys.stdout.write(text + "\n")
            sys.stdout.flush()

    def on_client(self, server, client):
        self.emit("CLIENT")
        client.connect("new-session", self.on_session)
        for method in ("options", "describe", "setup", "play", "get-parameter", "teardown"):
            client.connect(f"{method}-request", self.on_request, method.upper().replace("-", "_"))

    def on_session(self, client, session):
        session.set_timeout(self.opts.session_timeout)

    def on_request(self, client, context, method):
        uri = context.uri
        mount = uri.abspath if uri else "*"
        self.emit(f"{method} {mount}")

    def run(self):
        for port in listen_ports(self.opts.port):
            self.server.set_service(str(port))
            if self.server.attach(None) != 0:
                break
        else:
            sys.stderr.write(f"rtsp_camera: cannot listen on port {self.opts.port}\n")
            sys.exit(1)
        pool = self.server.get_session_pool()
        GLib.timeout_add(500, lambda: pool.cleanup() >= 0)
        self.emit(f"LISTENING {self.server.get_bound_port()}")
        loop = GLib.MainLoop()
        for sig in (signal.SIGTERM, signal.SIGINT):
            GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, sig, loop.quit)
        if self.opts.exit_on_stdin_eof:
            GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()),
                              GLib.IO_IN | GLib.IO_HUP, self.on_stdin, loop)
        loop.run()

    @staticmethod
    def on_stdin(channel, condition, loop):
        if condition & GLib.IO_HUP or not os.read(sys.stdin.fileno(), 4096):
            loop.quit()
            return False
        return True


def listen_ports(port):
    """The port to listen on, or for 0 a few candidates below the ephemeral range: a port
    the kernel handed out as free is one it may hand to any outgoing connection once the camera
    is killed, and a restart on it then fails for as long as that connection lasts."""
    if port:
        return [port]
    try:
        with open("/proc/sys/net/ipv4/ip_local_port_range", encoding="ascii") as f:
            low = int(f.read().split()[0])
    except (OSError, ValueError, IndexError):
        low = 32768
    first = max(1024, low - 12000)
    return random.sample(range(first, low), min(50, max(0, low - first))) + [0]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8554)
    parser.add_argument("--media")
    parser.add_argument("--auth", choices=("none", "basic", "digest"), default="none")
    parser.add_argument("--user", default="camuser")
    parser.add_argument("--password", default="Pa55word")
    parser.add_argument("--session-timeout", type=int, default=20)
    parser.add_argument("--no-udp", action="store_true")
    parser.add_argument("--bench", action="store_true")
    parser.add_argument("--mounts")
    parser.add_argument("--exit-on-stdin-eof", action="store_true")
    opts = parser.parse_args()
    if not opts.media and not opts.mounts:
        opts.media = tempfile.mkdtemp(prefix="rtsp-camera-")
        atexit.register(shutil.rmtree, opts.media, True)
    if opts.media:
        os.makedirs(opts.media, exist_ok=True)
    Gst.init(None)
    try:
        camera = Camera(opts)
    except subprocess.CalledProcessError as error:
        sys.stderr.write(f"rtsp_camera: ffmpeg failed: {error}\n")
        sys.exit(1)
    camera.run()


if __name__ == "__main__":
    main()
