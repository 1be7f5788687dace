#!/usr/bin/python3
"""Makes the seed inputs of the media fuzz programs (tests/media/fuzz/corpus/<Name>/): small
streams and files made by ffmpeg (16x16 pictures, a few frames, a few milliseconds of sound)
and the structures around them (multipart answers, websocket frames, RTSP answers with SDP
and interleaved RTP, box-framed H.264), laid out the way each program reads its input, including
the values libFuzzer's FuzzedDataProvider takes from the end of the input.

    /usr/bin/python3 tests/media/fuzz/make_seeds.py     (rewrites the seeds it makes)
"""

import base64
import os
import struct
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")


class Provider:
    """Builds an input for FuzzedDataProvider: bytes taken from the front, integers from the end."""

    def __init__(self):
        self.front = bytearray()
        self.back = bytearray()  # in the order the provider takes them

    def integral(self, lo, hi, value):
        span = hi - lo
        count = 0
        while count < 8 and (span >> (8 * count)) > 0:
            count += 1
        raw = value - lo
        for i in reversed(range(count)):  # the first byte taken is the most significant
            self.back.append((raw >> (8 * i)) & 0xFF)

    def boolean(self, value):
        self.integral(0, 255, 1 if value else 0)

    def pick(self, size, index):
        self.integral(0, size - 1, index)

    def take(self, data):
        self.front += data

    def string(self, data):
        self.front += data.replace(b"\\", b"\\\\") + b"\\x"

    def bytes(self):
        return bytes(self.front) + bytes(reversed(self.back))


def ffmpeg(args, out):
    subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y"] + args + [out], check=True)
    with open(out, "rb") as f:
        return f.read()


def nal_units(stream):
    """The NAL units of an Annex B stream, each with its start code."""
    units, i, starts = [], 0, []
    while True:
        j = stream.find(b"\x00\x00\x01", i)
        if j < 0:
            break
        start = j - 1 if j > 0 and stream[j - 1] == 0 else j
        starts.append(start)
        i = j + 3
    for k, s in enumerate(starts):
        e = starts[k + 1] if k + 1 < len(starts) else len(stream)
        units.append(stream[s:e])
    return units


class Bits:
    """A most-significant-bit-first writer with the Exp-Golomb codes of H.264."""

    def __init__(self):
        self.bits = []

    def put(self, n, value):
        self.bits += [(value >> i) & 1 for i in reversed(range(n))]
        return self

    def ue(self, v):
        code = v + 1
        return self.put(code.bit_length() - 1, 0).put(code.bit_length(), code)

    def se(self, v):
        return self.ue(2 * v - 1 if v > 0 else -2 * v)

    def rbsp(self):
        bits = self.bits + [1]
        bits += [0] * (-len(bits) % 8)
        return bytes(int("".join(map(str, bits[i:i + 8])), 2) for i in range(0, len(bits), 8))


def annexb(header, rbsp):
    """A NAL unit with a four-byte start code and emulation prevention."""
    out, zeros = bytearray(), 0
    for b in rbsp:
        if zeros >= 2 and b <= 3:
            out.append(3)
            zeros = 0
        out.append(b)
        zeros = zeros + 1 if b == 0 else 0
    return b"\x00\x00\x00\x01" + header + bytes(out)


def h264_out_of_range_sps():
    """A high-profile SPS whose first scaling list begins with the longest delta_scale (2^31 - 1),
    then a PPS and an IDR slice: the reader once added that value to an int."""
    sps = Bits().put(8, 100).put(16, 30).ue(0).ue(1).ue(0).ue(0).put(1, 0).put(1, 1).put(1, 1).se(2**31 - 1)
    sps.put(7, 0).ue(0).ue(0).ue(0).ue(1).put(1, 0).ue(19).ue(14).put(1, 1).put(1, 1).put(1, 0).put(1, 0)
    pps = Bits().ue(0).ue(0).put(2, 0).ue(0).ue(0).ue(0).put(1, 0).put(2, 0).se(0).se(0).se(0).put(3, 4)
    idr = Bits().ue(0).ue(7).ue(0).put(4, 0).ue(0).put(4, 0).put(8, 0xA5)
    return [annexb(b"\x67", sps.rbsp()), annexb(b"\x68", pps.rbsp()), annexb(b"\x65", idr.rbsp())]


def write(name, seed, data):
    folder = os.path.join(CORPUS, name)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, seed), "wb") as f:
        f.write(data)


def box(kind, body):
    return struct.pack(">I", 8 + len(body)) + kind + body


def main():
    with tempfile.TemporaryDirectory() as tmp:
        make_all(tmp)


def make_all(tmp):
    pic = ["-f", "lavfi", "-i", "testsrc=size=16x16:rate=10"]
    tone = ["-f", "lavfi", "-i", "sine=frequency=440:sample_rate=8000"]
    h264 = ffmpeg(pic + ["-frames:v", "3", "-c:v", "libx264", "-g", "2", "-bf", "0", "-f", "h264"], f"{tmp}/a.h264")
    hevc = ffmpeg(pic + ["-frames:v", "2", "-c:v", "libx265", "-x265-params", "log-level=none", "-f", "hevc"],
                  f"{tmp}/a.hevc")
    m4v = ffmpeg(pic + ["-frames:v", "3", "-c:v", "mpeg4", "-f", "m4v"], f"{tmp}/a.m4v")
    jpeg = ffmpeg(pic + ["-frames:v", "1", "-c:v", "mjpeg", "-f", "mjpeg"], f"{tmp}/a.jpg")
    adts = ffmpeg(tone + ["-t", "0.3", "-c:a", "aac", "-b:a", "16k", "-f", "adts"], f"{tmp}/a.aac")
    latm = ffmpeg(tone + ["-t", "0.3", "-c:a", "aac", "-b:a", "16k", "-f", "latm"], f"{tmp}/a.latm")
    ulaw = ffmpeg(tone + ["-t", "0.1", "-c:a", "pcm_mulaw", "-f", "mulaw"], f"{tmp}/a.ul")

    # Containers.
    for name, args in {
        "moov-last.mp4": ["-c:v", "libx264", "-f", "mp4"],
        "moov-first.mp4": ["-c:v", "libx264", "-movflags", "+faststart", "-f", "mp4"],
        "fragmented.mp4": ["-c:v", "libx264", "-movflags", "frag_keyframe+empty_moov", "-f", "mp4"],
        "sound.mov": ["-c:v", "mjpeg", "-c:a", "pcm_s16be", "-f", "mov"],
    }.items():
        extra = tone if "sound" in name else []
        data = ffmpeg(pic + extra + ["-frames:v", "3", "-t", "0.3"] + args, f"{tmp}/{name}")
        write("Mp4Demux", name, data)
        write("Mp4Boxes", name, data + b"\x01")
    avi = ffmpeg(pic + tone + ["-frames:v", "3", "-t", "0.3", "-c:v", "mjpeg", "-c:a", "pcm_mulaw", "-f", "avi"],
                 f"{tmp}/a.avi")
    write("AviDemux", "mjpeg-ulaw.avi", avi)
    idx = avi.rfind(b"idx1")
    if idx > 0:
        write("AviDemux", "without-index.avi", avi[:idx])

    # Video packetizer: FourCC, zero-POC rule, configuration, then pieces.
    def video(index, units, extra=b""):
        p = Provider()
        p.pick(9, index)
        p.boolean(False)
        p.integral(0, 256, len(extra))
        p.take(extra)
        for k, unit in enumerate(units):
            p.integral(0, 4096, len(unit))
            p.take(unit)
            p.integral(0, 255, 0)
        return p.bytes()
    write("VideoPacketizer", "h264-units", video(0, nal_units(h264)))
    write("VideoPacketizer", "h264-chunks", video(0, [h264[i:i + 100] for i in range(0, len(h264), 100)]))
    write("VideoPacketizer", "hevc-units", video(2, nal_units(hevc)))
    write("VideoPacketizer", "mp4v-chunks", video(3, [m4v[i:i + 200] for i in range(0, len(m4v), 200)]))
    write("VideoPacketizer", "h264-sps-delta-scale-overflow", video(0, h264_out_of_range_sps()))

    # Audio packetizer: FourCC, configuration, sample size, rate, then pieces.
    def audio(index, pieces, extra=b"", bits=0):
        p = Provider()
        p.pick(9, index)
        p.integral(0, 64, len(extra))
        p.take(extra)
        p.integral(0, 32, bits)
        p.boolean(False)
        for piece in pieces:
            p.integral(0, 4096, len(piece))
            p.take(piece)
            p.integral(0, 255, 0)
        return p.bytes()
    write("AudioPacketizer", "adts", audio(0, [adts[i:i + 300] for i in range(0, len(adts), 300)]))
    write("AudioPacketizer", "latm", audio(0, [latm[i:i + 300] for i in range(0, len(latm), 300)]))
    # Raw access units with their AudioSpecificConfig (AAC LC, 8000 Hz, mono).
    frames, i = [], 0
    while i + 7 <= len(adts):
        length = ((adts[i + 3] & 3) << 11) | (adts[i + 4] << 3) | (adts[i + 5] >> 5)
        frames.append(adts[i + 7:i + length])
        i += max(length, 7)
    write("AudioPacketizer", "raw-with-config", audio(0, frames, extra=bytes([0x15, 0x88])))
    write("AudioPacketizer", "ulaw", audio(3, [ulaw[:160], ulaw[160:320]], bits=8))

    # Audio decoder: FourCC, channels, rate, sample size, configuration, then blocks.
    def decoder(fourcc, channels, rate, bits, blocks, extra=b""):
        p = Provider()
        p.pick(14, fourcc)
        p.integral(0, 9, channels)
        p.pick(9, rate)
        p.integral(0, 64, bits)
        p.integral(0, 64, len(extra))
        p.take(extra)
        for block in blocks:
            p.integral(0, 2048, len(block))
            p.take(block)
            p.integral(-100000, 100000, 20000)
        return p.bytes()
    write("AudioDecoder", "ulaw", decoder(1, 1, 1, 8, [ulaw[:160], ulaw[160:320], ulaw[320:480]]))
    write("AudioDecoder", "aac-adts", decoder(0, 1, 1, 16, [adts[i:i + 200] for i in range(0, len(adts), 200)]))
    write("AudioDecoder", "aac-raw", decoder(0, 1, 1, 16, frames[:5], extra=bytes([0x15, 0x88])))
    # A finding: a stated rate of 2,000,000,000 Hz built gigabyte conversion filters.
    write("AudioDecoder", "ulaw-rate-2e9", decoder(1, 1, 8, 8, [ulaw[:160], ulaw[160:320]]))

    # Websocket media frames: header end, header, configuration blocks, frame.
    def message(header, payload):
        text = header.encode()
        return struct.pack(">I", 4 + len(text)) + text + payload
    units = nal_units(h264)
    config = b"".join(u for u in units if (u[4] if u[2] == 0 else u[3]) & 0x1F in (7, 8))
    pictures = [u for u in units if (u[4] if u[2] == 0 else u[3]) & 0x1F in (1, 5)]
    p = Provider()
    p.boolean(True)
    p.string(message(f"stamp=0&msec=1000&mediaType=1&vdoCodec=H264&vdoExtra={len(config)}", config + pictures[0]))
    for k, picture in enumerate(pictures[1:]):
        p.string(message(f"stamp=0&msec={1100 + 100 * k}&mediaType=1", picture))
    p.string(message("stamp=0&msec=1500&mediaType=2&adoCodec=PCMU", ulaw[:160]))
    p.string(message("stamp=0&close=eof", b""))
    write("WsFrames", "h264-and-ulaw", p.bytes())

    # Multipart answers.
    def reader_stream():
        parts = b"HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace; boundary=frame\r\n\r\n"
        parts += (b"--frame\r\ncodec: h264\r\ntimestamp: 1000000\r\nContent-Type: video/h264\r\n"
                  b"vdo-extrasize: %d\r\n\r\n" % len(config)) + config + b"\r\n"
        for k, picture in enumerate(pictures):
            parts += (b"--frame\r\nContent-Type: video/h264\r\ntimestamp: %d\r\nContent-Length: %d\r\n\r\n"
                      % (1100000 + 100000 * k, len(picture))) + picture + b"\r\n"
        parts += b"--frame\r\nContent-Type: audio/basic\r\ncodec: pcmu\r\ntimestamp: 1500000\r\n\r\n" + ulaw[:160]
        parts += b"\r\n--frame\r\n"
        return parts
    mjpeg = (b"HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace;boundary=--myboundary\r\n\r\n"
             + b"".join(b"--myboundary\r\nContent-Type: image/jpeg\r\nContent-Length: %d\r\n\r\n" % len(jpeg)
                        + jpeg + b"\r\n" for _ in range(2))
             + b"--myboundary\r\nContent-Type: image/jpeg\r\n\r\n" + jpeg + b"\r\n--myboundary\r\n")
    challenge = (b'HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Digest realm="cam", nonce="n0", qop="auth", '
                 b'opaque="o"\r\nContent-Length: 0\r\n\r\n')

    def multipart(fetcher, answers):
        p = Provider()
        p.boolean(fetcher)
        p.integral(0, 300000, 65536)
        p.integral(1, 3, len(answers))
        for answer in answers[:-1]:
            p.string(answer)
        p.take(answers[-1])
        return p.bytes()
    write("MultipartStream", "reader-parts", multipart(False, [reader_stream()]))
    write("MultipartStream", "reader-after-digest", multipart(False, [challenge, reader_stream()]))
    write("MultipartStream", "fetcher-mjpeg", multipart(True, [mjpeg]))
    write("MultipartStream", "fetcher-after-digest", multipart(True, [challenge, mjpeg]))

    # MxPEG: JPEG parts with the frame-header comment, one with an A-law segment after its end.
    comment = b"\xff\xfe" + struct.pack(">H", 26) + b"MXF\x00" + b"\x00" * 4 + struct.pack("<Q", 1234567) + b"\x00" * 4
    frame = jpeg[:2] + comment + jpeg[2:]
    sound = b"\xff\xed" + struct.pack(">H", 16 + 160) + b"\x00" * 4 + struct.pack("<Q", 1234000) + ulaw[:160]
    mxpeg = (b"HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace;boundary=--myboundary\r\n\r\n"
             + b"--myboundary\r\nContent-Type: image/jpeg\r\nContent-Length: %d\r\n\r\n" % len(frame) + frame
             + b"\r\n--myboundary\r\nContent-Type: image/jpeg\r\nContent-Length: %d\r\n\r\n" % (len(frame) + len(sound))
             + frame + sound + b"\r\n--myboundary\r\n")
    write("Mxpeg", "video-and-sound", mxpeg)

    # Box-framed H.264 over HTTP: ftyp, moov with avcC, then one mdat per picture.
    sps = [u for u in units if (u[4] if u[2] == 0 else u[3]) & 0x1F == 7][0].lstrip(b"\x00")[1:]
    pps = [u for u in units if (u[4] if u[2] == 0 else u[3]) & 0x1F == 8][0].lstrip(b"\x00")[1:]
    avcc = (bytes([1, sps[1], sps[2], sps[3], 0xFF, 0xE1]) + struct.pack(">H", len(sps)) + sps
            + b"\x01" + struct.pack(">H", len(pps)) + pps)
    movie = box(b"ftyp", b"isom\x00\x00\x02\x00") + box(b"moov", box(b"avcC", avcc))
    for picture in pictures:
        body = picture.lstrip(b"\x00")[1:]
        movie += box(b"moof", b"\x00" * 8) + box(b"mdat", struct.pack(">I", len(body)) + body)
    p = Provider()
    p.integral(1, 3, 1)
    p.take(b"HTTP/1.0 200 OK\r\nContent-Type: video/mp4\r\n\r\n" + movie)
    write("MpegFileStream", "box-framed-h264", p.bytes())

    # RTSP: the answers to OPTIONS, DESCRIBE, SETUP (video, audio) and PLAY, then interleaved RTP.
    sprop = base64.b64encode(sps).decode()
    sprop_pps = base64.b64encode(pps).decode()
    sdp = (f"v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=cam\r\nc=IN IP4 0.0.0.0\r\nt=0 0\r\na=control:*\r\n"
           f"m=video 0 RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\n"
           f"a=fmtp:96 packetization-mode=1;sprop-parameter-sets={sprop},{sprop_pps}\r\na=control:track1\r\n"
           f"m=audio 0 RTP/AVP 0\r\na=rtpmap:0 PCMU/8000\r\na=control:track2\r\n").encode()

    def answer(seq, extra=b"", body=b""):
        head = b"RTSP/1.0 200 OK\r\nCSeq: %d\r\n" % seq + extra
        if body:
            head += b"Content-Type: application/sdp\r\nContent-Length: %d\r\n" % len(body)
        return head + b"\r\n" + body

    def rtp(channel, pt, seq, ts, payload, marker):
        packet = struct.pack(">BBHII", 0x80, pt | (0x80 if marker else 0), seq, ts, 0x1234) + payload
        return b"$" + bytes([channel]) + struct.pack(">H", len(packet)) + packet

    media = b""
    for k, picture in enumerate(pictures):
        media += rtp(0, 96, k, 9000 * k, picture.lstrip(b"\x00")[1:], True)
        media += rtp(2, 0, k, 160 * k, ulaw[160 * k:160 * (k + 1)], False)
    session = b"Session: 12345678;timeout=60\r\n"
    base = b"Content-Base: rtsp://127.0.0.1/live/\r\n"
    rtsp = [
        answer(1, b"Public: OPTIONS, DESCRIBE, SETUP, PLAY, TEARDOWN, GET_PARAMETER\r\n"),
        answer(2, base, sdp),
        answer(3, session + b"Transport: RTP/AVP/TCP;unicast;interleaved=0-1\r\n"),
        answer(4, session + b"Transport: RTP/AVP/TCP;unicast;interleaved=2-3\r\n"),
        # The media right behind the answer to PLAY, before the session reads on.
        answer(5, session + b"RTP-Info: url=rtsp://127.0.0.1/live/track1;seq=0;rtptime=0\r\n") + media,
    ]
    p = Provider()
    p.boolean(True)
    for a in rtsp:
        p.string(a)
    write("RtspSession", "h264-pcmu-over-tcp", p.bytes())
    digest = (b'RTSP/1.0 401 Unauthorized\r\nCSeq: 2\r\nWWW-Authenticate: Digest realm="cam", nonce="abc"\r\n\r\n')
    p = Provider()
    p.boolean(False)
    for a in [rtsp[0], digest, answer(3, base, sdp)] + [answer(4, session + b"Transport: RTP/AVP/TCP;unicast;interleaved=0-1\r\n"),
                                                       answer(5, session) + media]:
        p.string(a)
    write("RtspSession", "digest-then-video", p.bytes())

    write("HttpHeaders", "challenges-and-types",
          b'Digest realm="cam", nonce="abc", qop="auth,auth-int", opaque="x", algorithm=MD5, stale=FALSE\n'
          b'Basic realm="r"\nmultipart/x-mixed-replace; boundary="--frame"\nmultipart/mixed;boundary=b1\n'
          b'--frame\n12345\nContent-Type: image/jpeg\n')


if __name__ == "__main__":
    main()
