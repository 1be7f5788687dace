#pragma once
// The layout of PCM samples: interleaved channels, samples per second, bits per sample and
// whether the samples are floating point or signed. A value type, copied freely; two formats
// are equal when every field is.

struct PcmFormat
{
    PcmFormat() = default;
    // Back to the defaults below.
    void Reset() { *this = PcmFormat(); }

    bool operator==(const PcmFormat &other) const
    {
        return channelCount == other.channelCount && sampleRate == other.sampleRate &&
               sampleSize == other.sampleSize && isFloat == other.isFloat && isSigned == other.isSigned &&
               reserved == other.reserved;
    }
    bool operator!=(const PcmFormat &other) const { return !(*this == other); }

    int channelCount = 2;
    int sampleRate = 8000;
    int sampleSize = 16;  // bits
    bool isFloat = false;
    bool isSigned = true;
    // Always false in this client; kept because it takes part in equality.
    bool reserved = false;
};
