/*
 * Converts PCM through one libswresample context, which Init builds and Release frees. DoResample
 * cuts interleaved input into chunks, converts each into a pooled buffer with ConvertPlanes and
 * gathers the results in the caller's array. The context holds back samples between calls, so
 * successive calls must carry successive sound of one stream; a new Init drops what is held.
 */
#include "media/audio/AudioResampler.h"

#include <cstring>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/mathematics.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include "core/JournalSender.h"
#include "media/FfmpegLib.h"

namespace AudioResampler_ {
constexpr unsigned int kPoolBytes = AudioPool::kSamples * 2;
}

const int AudioResampler::kFormatS16 = AV_SAMPLE_FMT_S16;

AudioResampler::AudioResampler() = default;

AudioResampler::~AudioResampler()
{
    Release();
}

void AudioResampler::Release()
{
    // swr_free accepts a null context and nulls the pointer, so Release can be repeated and
    // IsReady is false afterwards.
    FfmpegLib::swr_free(&m_context);
}

bool AudioResampler::Init(int srcRate, int srcChannels, int dstRate, int dstChannels, int srcFormat,
                          int dstFormat)
{
    // The old context goes first, so a failed Init leaves no conversion rather than the previous
    // one.
    Release();
    m_srcFormat = srcFormat;
    m_dstFormat = dstFormat;
    AVChannelLayout srcLayout;
    AVChannelLayout dstLayout;
    FfmpegLib::av_channel_layout_default(&srcLayout, srcChannels);
    FfmpegLib::av_channel_layout_default(&dstLayout, dstChannels);
    SwrContext *context = nullptr;
    const int result =
        FfmpegLib::swr_alloc_set_opts2(&context, &dstLayout, static_cast<AVSampleFormat>(m_dstFormat), dstRate,
                            &srcLayout, static_cast<AVSampleFormat>(m_srcFormat), srcRate, 0, nullptr);
    // The context has its own copies of the layouts, so these can go on success and failure alike.
    FfmpegLib::av_channel_layout_uninit(&srcLayout);
    FfmpegLib::av_channel_layout_uninit(&dstLayout);
    if (result < 0 || !context) {
        FfmpegLib::swr_free(&context);
        VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_ERROR,
                 "Failed to alloc resampler (%d Hz %d ch -> %d Hz %d ch)", srcRate, srcChannels, dstRate,
                 dstChannels);
        return false;
    }
    if (FfmpegLib::swr_init(context) < 0) {
        // A context that did not initialise converts nothing.
        FfmpegLib::swr_free(&context);
        VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_ERROR, "Failed to init resampler (%d Hz %d ch -> %d Hz %d ch)",
                 srcRate, srcChannels, dstRate, dstChannels);
        return false;
    }
    m_context = context;
    m_srcRate = srcRate;
    m_srcChannels = srcChannels;
    m_dstRate = dstRate;
    m_dstChannels = dstChannels;
    return true;
}

unsigned int AudioResampler::DoResample(const unsigned char *src, unsigned int srcLen, unsigned char **dst,
                                        unsigned int *dstCapacity)
{
    if (!m_context || !src || !dst || !dstCapacity)
        return 0;
    const int srcFrameBytes =
        m_srcChannels * FfmpegLib::av_get_bytes_per_sample(static_cast<AVSampleFormat>(m_srcFormat));
    const int dstFrameBytes =
        m_dstChannels * FfmpegLib::av_get_bytes_per_sample(static_cast<AVSampleFormat>(m_dstFormat));
    // An unknown sample format has 0 bytes per sample; this check keeps the divisions below from
    // dividing by zero.
    if (srcFrameBytes <= 0 || dstFrameBytes <= 0)
        return 0;
    const long long poolFrames = AudioResampler_::kPoolBytes / dstFrameBytes;
    // Input that, with what the converter holds, still fits one pool buffer of output.
    const long long chunkLimit = FfmpegLib::av_rescale_rnd(poolFrames, m_srcRate, m_dstRate, AV_ROUND_DOWN);
    unsigned char **work = g_AudioPool.GetMem();
    // Whole frames only: with 4-byte frames, 10 bytes give 2 frames and the last 2 bytes are
    // ignored.
    long long remaining = srcLen / static_cast<unsigned int>(srcFrameBytes);
    const unsigned char *in = src;
    unsigned int total = 0;
    while (remaining > 0) {
        const long long delay = FfmpegLib::swr_get_delay(m_context, m_srcRate);
        // If the pool buffer holds 1000 output frames, 8000 to 48000 Hz gives a limit of 166. With
        // 10 frames held back, 155 are taken, and (155 + 10) * 6 = 990 still fits.
        const long long frames = qMin(remaining, chunkLimit - delay - 1);
        if (frames <= 0)
            break;
        const int size = ConvertPlanes(&in, static_cast<int>(frames), *work,
                                       static_cast<int>(AudioResampler_::kPoolBytes));
        in += frames * srcFrameBytes;
        // Counted as consumed before the size is checked: the converter may keep a small chunk and
        // yield nothing yet, and the loop must still advance.
        remaining -= frames;
        if (size <= 0)
            continue;
        const unsigned int needed = total + static_cast<unsigned int>(size);
        // Only the bytes gathered in this call are carried over; on the first chunk total is 0, so
        // older contents of the caller's buffer are not copied.
        if (*dstCapacity < needed || !*dst) {
            unsigned char *grown = new unsigned char[needed];
            if (total > 0)
                memcpy(grown, *dst, total);
            delete[] * dst;
            *dst = grown;
            *dstCapacity = needed;
        }
        memcpy(*dst + total, *work, static_cast<size_t>(size));
        total = needed;
    }
    g_AudioPool.ReleaseMem(work);
    return total;
}

int AudioResampler::ConvertPlanes(const unsigned char *const *planes, int frames, unsigned char *out,
                                  int outBytes)
{
    if (!m_context || !planes || !out)
        return -1;
    const int dstFrameBytes =
        m_dstChannels * FfmpegLib::av_get_bytes_per_sample(static_cast<AVSampleFormat>(m_dstFormat));
    if (dstFrameBytes <= 0)
        return -1;
    // An upper bound for the output: 1024 new and 16 held frames from 44100 to 48000 Hz need at
    // most 1132. A 4096-byte buffer of 4-byte frames caps that at 1024.
    const long long capacity = qMin<long long>(
        FfmpegLib::av_rescale_rnd(FfmpegLib::swr_get_delay(m_context, m_srcRate) + frames, m_dstRate, m_srcRate, AV_ROUND_UP),
        outBytes / dstFrameBytes);
    // A single output pointer suits interleaved formats; a planar one would need a pointer for
    // each channel.
    unsigned char *output = out;
    const int produced = FfmpegLib::swr_convert(m_context, &output, static_cast<int>(capacity),
                                     const_cast<const uint8_t **>(planes), frames);
    if (produced < 0)
        return -1;
    // Alignment 1 means no padding, so 1000 stereo 16-bit frames count as exactly 4000 bytes.
    return FfmpegLib::av_samples_get_buffer_size(nullptr, m_dstChannels, produced,
                                      static_cast<AVSampleFormat>(m_dstFormat), 1);
}
