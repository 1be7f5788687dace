#pragma once
// Converts signed 16-bit interleaved PCM of any rate and channel count into the speaker's
// sample format (FFmpeg's libswresample), for the sound sources that are not decoded by the
// media engine (action-rule audio, audio patterns, the microphone path).
//
// Contract: Init once (again to change the conversion); DoResample converts what it is given
// and places the result at *dst, reusing the caller's buffer while it is large enough and
// replacing it (new[] / delete[]) with one of exactly the size otherwise. Its work buffer
// comes from the process-wide pool g_AudioPool; a source of any size is converted in chunks
// that fit one pool buffer.
//
// Threads: one resampler belongs to one thread; the pool is shared and locked by itself.

#include "media/AudioPool.h"

struct SwrContext;

// The process-wide pool of conversion buffers, shared by every resampler and audio decoder.
extern AudioPool g_AudioPool;

class AudioResampler
{
public:
    AudioResampler();
    ~AudioResampler();
    AudioResampler(const AudioResampler &) = delete;
    AudioResampler &operator=(const AudioResampler &) = delete;

    // False (no context, every conversion yields 0) when the converter cannot be made.
    bool Init(int srcRate, int srcChannels, int dstRate, int dstChannels);
    // Converts `srcLen` bytes; the bytes placed at *dst (0 without a context or output).
    unsigned int DoResample(const unsigned char *src, unsigned int srcLen, unsigned char **dst,
                            unsigned int *dstCapacity);
    void Release();

private:
    SwrContext *m_context = nullptr;
    int m_srcChannels = 0;
    int m_srcRate = 0;
    int m_srcFormat;
    int m_dstChannels = 0;
    int m_dstRate = 0;
    int m_dstFormat;
};
