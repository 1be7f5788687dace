/*
 * Makes a sine tone and measures one by its rising zero crossings, so that a test can compare the
 * pitch before and after a conversion.
 */
#include "PcmTone.h"

#include <QtGlobal>
#include <cmath>

namespace PcmTone {

QByteArray Make(int frames, int rate, int channels, int hz, int amplitude)
{
    QByteArray data(frames * channels * 2, '\0');
    qint16 *s = reinterpret_cast<qint16 *>(data.data());
    for (int i = 0; i < frames; ++i) {
        // The amplitude must stay within 32767 to fit the 16-bit sample.
        const qint16 v = static_cast<qint16>(amplitude * std::sin(2 * M_PI * hz * i / rate));
        for (int c = 0; c < channels; ++c)
            s[i * channels + c] = v;
    }
    return data;
}

double Frequency(const QByteArray &pcm, int rate, int channels)
{
    const qint16 *s = reinterpret_cast<const qint16 *>(pcm.constData());
    const int frames = pcm.size() / (2 * channels);
    int first = -1;
    int last = -1;
    int crossings = 0;
    for (int i = 1; i < frames; ++i) {
        if (s[channels * (i - 1)] < 0 && s[channels * i] >= 0) {
            if (first < 0)
                first = i;
            last = i;
            ++crossings;
        }
    }
    // N crossings enclose N - 1 periods: 10 crossings from frame 48 to 480 at 48000 Hz give 9 *
    // 48000 / 432 = 1000 Hz.
    return crossings > 1 ? (crossings - 1) * static_cast<double>(rate) / (last - first) : 0;
}

}  // namespace PcmTone
