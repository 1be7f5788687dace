#pragma once
// Converts PCM of one rate, channel count and sample format into another (FFmpeg's
// libswresample): signed 16-bit interleaved by default, for the sound sources that are not
// decoded by the media engine (action-rule audio, audio patterns, the microphone path), and
// any decoded frame layout into the speaker's format for the audio decoder.
//
// Contract: Init once (again to change the conversion). DoResample converts interleaved
// bytes and places the result at *dst, reusing the caller's buffer while it is large enough
// and replacing it (new[] / delete[]) with one of exactly the size otherwise; its work buffer
// comes from the process-wide pool g_AudioPool and a source of any size is converted in
// chunks that fit one pool buffer. ConvertPlanes converts one frame's planes into a buffer of
// the caller's.
//
// Threads: one resampler belongs to one thread; the pool is shared and locked by itself.

#include "media/AudioPool.h"

struct SwrContext;

class AudioResampler
{
public:
    AudioResampler();
    ~AudioResampler();
    AudioResampler(const AudioResampler &) = delete;
    AudioResampler &operator=(const AudioResampler &) = delete;

    // FFmpeg's signed 16-bit interleaved sample format (AV_SAMPLE_FMT_S16).
    static const int kFormatS16;

    // Sample formats are FFmpeg's (AVSampleFormat). False (no context, every conversion
    // yields 0) when the converter cannot be made.
    bool Init(int srcRate, int srcChannels, int dstRate, int dstChannels, int srcFormat = kFormatS16,
              int dstFormat = kFormatS16);
    bool IsReady() const { return m_context != nullptr; }
    // Converts `srcLen` bytes; the bytes placed at *dst (0 without a context or output).
    unsigned int DoResample(const unsigned char *src, unsigned int srcLen, unsigned char **dst,
                            unsigned int *dstCapacity);
    // Converts `frames` source frames, given as FFmpeg's plane pointers (one for interleaved
    // formats), into `out`, at most `outBytes` of it; what does not fit stays in the
    // converter for the next call. The bytes written, or -1 without a context or on failure.
    int ConvertPlanes(const unsigned char *const *planes, int frames, unsigned char *out, int outBytes);
    void Release();

private:
    SwrContext *m_context = nullptr;
    int m_srcChannels = 0;
    int m_srcRate = 0;
    int m_srcFormat = kFormatS16;
    int m_dstChannels = 0;
    int m_dstRate = 0;
    int m_dstFormat = kFormatS16;
};
