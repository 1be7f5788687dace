#!/usr/bin/python3
"""Writes the client's alarm sound, resources/sounds/vtryalarm.wav: a PCM WAV file (format 1,
one channel, 48000 Hz, 16 bits per sample) of 50698 bytes, two short rising tones with soft
edges. The file is committed; run this again only to change the tone.

    make_alarm.py [<output path>]
"""
import math
import os
import struct
import sys
import wave

RATE = 48000
SAMPLES = (50698 - 44) // 2  # the whole file is 50698 bytes with its 44-byte header
TONES = ((0, 11000, 880.0), (13000, 24000, 1175.0))  # (first sample, end sample, Hz)
EDGE = 480  # 10 ms fade in and out


def sample(n):
    for start, end, freq in TONES:
        if start <= n < end:
            fade = min(1.0, (n - start) / EDGE, (end - n) / EDGE)
            return int(0.45 * 32767 * fade * math.sin(2 * math.pi * freq * (n - start) / RATE))
    return 0


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                              "vtryalarm.wav")
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", sample(n)) for n in range(SAMPLES)))


if __name__ == "__main__":
    main()
