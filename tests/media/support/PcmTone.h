#pragma once
// Sine tones as interleaved signed 16-bit PCM, and the frequency of a tone found in such PCM,
// for tests that check that sound arrives whole (rate, channels and pitch) after conversion.

#include <QByteArray>

namespace PcmTone {

// `frames` frames of a `hz` tone at `rate`, every channel alike.
QByteArray Make(int frames, int rate, int channels, int hz, int amplitude = 10000);
// Rising zero crossings per second of the first channel, between the first and the last one;
// 0 when there are fewer than two.
double Frequency(const QByteArray &pcm, int rate = 48000, int channels = 2);

}  // namespace PcmTone
