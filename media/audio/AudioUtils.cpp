/*
 * Scales PCM samples in place and computes byte rates. VolumeAdjust turns a volume into a
 * fixed-point gain, then picks the kernel that fits the sample size, signedness and float flag.
 * The 16-bit and 32-bit integer kernels share ScaleSigned and differ in the type that holds the
 * products and in the clipping limits. Nothing is kept between calls.
 */
#include "media/audio/AudioUtils.h"

#include <cfloat>
#include <cstring>

#include "core/JournalSender.h"
#include "media/audio/PcmFormat.h"

namespace AudioUtils_ {

// Samples are read and written through memcpy: callers hand over byte buffers at any offset.
template <typename Sample>
inline Sample Load(const unsigned char *p)
{
    Sample s;
    memcpy(&s, p, sizeof(Sample));
    return s;
}

template <typename Sample>
inline void Store(unsigned char *p, Sample s)
{
    memcpy(p, &s, sizeof(Sample));
}

// The signed integer kernels: below unity x × gain ÷ 256, above it the whole and the fraction
// part of the gain apart, clipped to the sample's range. Division truncates toward zero.
template <typename Sample, typename Wide>
void ScaleSigned(unsigned char *data, int len, int gain, Wide low, Wide high)
{
    // Integer division leaves a trailing partial sample untouched: 7 bytes of 16-bit sound give 3
    // samples.
    const int count = len / static_cast<int>(sizeof(Sample));
    if (gain <= 0) {
        memset(data, 0, static_cast<size_t>(count) * sizeof(Sample));
        return;
    }
    if (gain < 256) {
        for (int i = 0; i < count; ++i) {
            unsigned char *p = data + i * sizeof(Sample);
            const Wide x = Load<Sample>(p);
            // Below unity the result cannot leave the sample's range, so no clipping is needed.
            // With gain 128, -3 gives -384 / 256 = -1.
            Store<Sample>(p, static_cast<Sample>(x * gain / 256));
        }
        return;
    }
    const Wide whole = gain / 256;
    const Wide fraction = gain % 256;
    for (int i = 0; i < count; ++i) {
        unsigned char *p = data + i * sizeof(Sample);
        const Wide x = Load<Sample>(p);
        // Gain 384 splits into whole 1 and fraction 128: 1000 becomes 1000 + 500 = 1500, while
        // 30000 becomes 45000 and is clipped to 32767.
        Wide y = x * whole + x * fraction / 256;
        y = y < low ? low : (y > high ? high : y);
        Store<Sample>(p, static_cast<Sample>(y));
    }
}

}  // namespace AudioUtils_

template <>
void SetAdoVolume<unsigned char, int>(unsigned char *data, int len, int gain)
{
    if (len <= 0)
        return;
    if (gain <= 0) {
        memset(data, 127, static_cast<size_t>(len));
        return;
    }
    if (gain < 256) {
        for (int i = 0; i < len; ++i)
            data[i] = static_cast<unsigned char>((data[i] * gain) >> 8);
        return;
    }
    const int whole = gain / 256;
    const int fraction = gain % 256;
    for (int i = 0; i < len; ++i) {
        const int x = data[i];
        const int y = x * whole + x * fraction / 256;
        data[i] = static_cast<unsigned char>(y > 255 ? 255 : y);
    }
}

template <>
void SetAdoVolume<short, int>(unsigned char *data, int len, int gain)
{
    AudioUtils_::ScaleSigned<short, int>(data, len, gain, -32768, 32767);
}

template <>
void SetAdoVolume<int, long long>(unsigned char *data, int len, int gain)
{
    // The products need 64 bits: a full-scale 32-bit sample times even a small gain overflows int.
    AudioUtils_::ScaleSigned<int, long long>(data, len, gain, -2147483648LL, 2147483647LL);
}

template <>
void SetAdoVolume<float, double>(unsigned char *data, int len, int gain)
{
    const int count = len / static_cast<int>(sizeof(float));
    constexpr double kStep = 1.0 / 256;
    if (gain <= 0) {
        for (int i = 0; i < count; ++i)
            AudioUtils_::Store<float>(data + i * sizeof(float), 0.0f);
        return;
    }
    const double whole = gain / 256;
    const double fraction = gain % 256;
    for (int i = 0; i < count; ++i) {
        unsigned char *p = data + i * sizeof(float);
        const double x = AudioUtils_::Load<float>(p);
        double y;
        if (gain < 256) {
            y = x * gain * kStep;
        } else {
            y = x * fraction * kStep + x * whole;
            // Clips to what a float can hold, not to ±1.0, so samples louder than full scale pass
            // through as they are.
            y = y < -FLT_MAX ? -FLT_MAX : (y > FLT_MAX ? FLT_MAX : y);
        }
        AudioUtils_::Store<float>(p, static_cast<float>(y));
    }
}

int AudioUtils::GetBufferSizePerSec(const PcmFormat &format)
{
    return format.sampleSize / 8 * format.sampleRate * format.channelCount;
}

int AudioUtils::GetBufferSizePerMs(const PcmFormat &format)
{
    // The fraction is lost: 44100 Hz, mono, 16 bits is 88200 bytes per second and gives 88.
    return GetBufferSizePerSec(format) / 1000;
}

void AudioUtils::VolumeAdjust(unsigned char *data, int len, const PcmFormat &format, int volume)
{
    // Unity volume leaves the buffer untouched. ScaleSigned relies on the length check, because it
    // casts its byte count to size_t for memset.
    if (volume == 50 || len <= 0 || !data)
        return;
    // Volume 75 gives 384 (one and a half times), 100 gives 512, and 1 gives 5 after truncation.
    const int gain = volume * 256 / 50;
    if (format.sampleSize == 8 && !format.isFloat && !format.isSigned) {
        SetAdoVolume<unsigned char, int>(data, len, gain);
    } else if (format.sampleSize == 16 && format.isSigned && !format.isFloat) {
        SetAdoVolume<short, int>(data, len, gain);
    } else if (format.sampleSize == 32 && format.isFloat && format.isSigned) {
        SetAdoVolume<float, double>(data, len, gain);
    } else if (format.sampleSize == 32 && format.isSigned && !format.isFloat) {
        SetAdoVolume<int, long long>(data, len, gain);
    } else {
        VTRY_LOG(LOG_CATEG_AUDIOMIXER, LOG_LEVEL_ERROR, "Pcm Format is not supported (%d, %d, %d)",
                 format.sampleSize, format.isFloat ? 1 : 0, format.isSigned ? 1 : 0);
    }
}
