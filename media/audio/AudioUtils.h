#pragma once
// Byte-rate arithmetic of PCM formats and the in-place volume scaler shared by every audio
// path. Volume is 0 to 100: 0 is silence, 50 plays unchanged, 100 doubles the amplitude
// (clipped). Pure functions over the caller's buffer; callable from any thread.

struct PcmFormat;

class AudioUtils
{
public:
    // (bits ÷ 8) × rate × channels, integer arithmetic.
    static int GetBufferSizePerSec(const PcmFormat &format);
    // The bytes per second ÷ 1000, truncated (192 for 48000 Hz, two channels, 16 bits).
    static int GetBufferSizePerMs(const PcmFormat &format);
    // Scales `len` bytes of samples in place. Unsigned 8-bit, signed 16-bit, signed 32-bit and
    // 32-bit float are supported; other formats are left alone and logged.
    static void VolumeAdjust(unsigned char *data, int len, const PcmFormat &format, int volume);
};

// The kernel of one sample type: `gain` is a fixed-point factor with 8 fraction bits (256
// plays unchanged, 0 is silence); `Wide` is the type the products are formed in. Only whole
// samples of `len` are touched. Instantiated for <unsigned char, int>, <short, int>,
// <int, long long> and <float, double>.
template <typename Sample, typename Wide>
void SetAdoVolume(unsigned char *data, int len, int gain);

template <>
void SetAdoVolume<unsigned char, int>(unsigned char *data, int len, int gain);
template <>
void SetAdoVolume<short, int>(unsigned char *data, int len, int gain);
template <>
void SetAdoVolume<int, long long>(unsigned char *data, int len, int gain);
template <>
void SetAdoVolume<float, double>(unsigned char *data, int len, int gain);
