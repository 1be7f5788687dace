#include "media/PicturePool.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "core/PeakInUse.h"
#include "media/FfmpegLib.h"

namespace PicturePoolFile {

// Planes start on 64 bytes (the widest vector loads libavcodec makes); past each plane, the
// bytes its own allocator leaves there for the codecs' reads beyond the last row.
constexpr size_t kAlign = 64;
constexpr size_t kPlanePadding = 16 + kAlign;
// The block's head: the buffer's record, then the picture on the next 64 bytes.
constexpr size_t kHead = kAlign;

size_t AlignUp(size_t n)
{
    return (n + kAlign - 1) & ~(kAlign - 1);
}

int64_t SteadyNowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace PicturePoolFile
using namespace PicturePoolFile;

struct PicturePool::State
{
    struct Buffer
    {
        State *state;
        size_t bytes;  // the picture's bytes after the head
        uint8_t *Data() { return reinterpret_cast<uint8_t *>(this) + kHead; }
    };
    static_assert(sizeof(Buffer) <= kHead, "the record fits the block's head");

    Clock clock;
    mutable std::mutex lock;
    // The layout of the pictures of the current format and size.
    int format = -1;
    int width = 0;
    int height = 0;
    int planes = 0;
    int linesize[4] = {};
    size_t offset[4] = {};
    size_t bytes = 0;
    // Idle pictures of that layout; the last returned is taken first (its memory is warm).
    std::vector<Buffer *> idle;
    int inUse = 0;
    PeakInUse peak;
    int64_t allocated = 0;
    // The pool is gone; the last picture returned deletes the state.
    bool orphaned = false;

    Buffer *Allocate()
    {
        void *block = nullptr;
        if (posix_memalign(&block, kAlign, kHead + bytes) != 0) {
            return nullptr;
        }
        // As libavcodec's own buffers: a broken stream never shows another picture's memory.
        std::memset(static_cast<uint8_t *>(block) + kHead, 0, bytes);
        ++allocated;
        return new (block) Buffer{this, bytes};
    }

    static void Free(Buffer *buffer) { std::free(buffer); }

    void FreeIdleLocked()
    {
        for (Buffer *buffer : idle) {
            Free(buffer);
        }
        idle.clear();
    }

    // Past the window, idle pictures beyond the most in use over it and the one before go.
    void TrimLocked(int64_t nowUs)
    {
        const int keep = peak.Turn(nowUs, inUse);
        while (keep >= 0 && !idle.empty() && inUse + static_cast<int>(idle.size()) > keep) {
            Free(idle.back());
            idle.pop_back();
        }
    }

    // Lays pictures out for the frame's format and size; false when it cannot be.
    bool LayOut(AVCodecContext *ctx, const AVFrame *frame)
    {
        const auto fmt = static_cast<AVPixelFormat>(frame->format);
        int w = frame->width;
        int h = frame->height;
        int lineAlign[AV_NUM_DATA_POINTERS] = {};
        FfmpegLib::avcodec_align_dimensions2(ctx, &w, &h, lineAlign);
        int lines[4] = {};
        // As libavcodec does: the width is widened until every line size is aligned, rather than
        // each line size on its own (which would break 4:2:2's luma line being twice chroma's).
        for (bool unaligned = true; unaligned;) {
            if (FfmpegLib::av_image_fill_linesizes(lines, fmt, w) < 0) {
                return false;
            }
            w += w & ~(w - 1);
            unaligned = false;
            for (int i = 0; i < 4; ++i) {
                unaligned |= lineAlign[i] > 0 && lines[i] % lineAlign[i] != 0;
            }
        }
        ptrdiff_t lines1[4];
        for (int i = 0; i < 4; ++i) {
            lines1[i] = lines[i];
        }
        size_t sizes[4] = {};
        if (FfmpegLib::av_image_fill_plane_sizes(sizes, fmt, h, lines1) < 0) {
            return false;
        }
        size_t at = 0;
        int count = 0;
        for (int i = 0; i < 4; ++i) {
            linesize[i] = 0;
            offset[i] = 0;
            if (sizes[i] == 0) {
                continue;
            }
            linesize[i] = lines[i];
            offset[i] = at;
            at = AlignUp(at + sizes[i] + kPlanePadding);
            count = i + 1;
        }
        if (count == 0) {
            return false;
        }
        planes = count;
        bytes = at;
        format = frame->format;
        width = frame->width;
        height = frame->height;
        return true;
    }
};

void PicturePool::Release(void *opaque, uint8_t *)
{
    auto *buffer = static_cast<State::Buffer *>(opaque);
    State *state = buffer->state;
    bool last = false;
    {
        std::lock_guard<std::mutex> locker(state->lock);
        --state->inUse;
        if (state->orphaned || buffer->bytes != state->bytes) {
            State::Free(buffer);
        } else {
            state->idle.push_back(buffer);
        }
        last = state->orphaned && state->inUse == 0;
    }
    if (last) {
        delete state;
    }
}

PicturePool::PicturePool(Clock clock) : m_state(new State)
{
    m_state->clock = clock ? std::move(clock) : Clock(&SteadyNowUs);
    // Room for the pictures of steady play, so that the vector never grows while it runs.
    m_state->idle.reserve(32);
}

PicturePool::~PicturePool()
{
    bool last;
    {
        std::lock_guard<std::mutex> locker(m_state->lock);
        m_state->FreeIdleLocked();
        m_state->orphaned = true;
        last = m_state->inUse == 0;
    }
    if (last) {
        delete m_state;
    }
}

void PicturePool::Install(AVCodecContext *ctx)
{
    if (!ctx) {
        return;
    }
    ctx->opaque = this;
    ctx->get_buffer2 = &PicturePool::GetBuffer2;
#if FF_API_THREAD_SAFE_CALLBACKS
    // Said so that libavcodec does not warn of a callback that is not: Get() takes the lock.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ctx->thread_safe_callbacks = 1;
#pragma GCC diagnostic pop
#endif
}

int PicturePool::GetBuffer2(AVCodecContext *ctx, AVFrame *frame, int flags)
{
    auto *pool = static_cast<PicturePool *>(ctx->opaque);
    return pool ? pool->Get(ctx, frame, flags) : FfmpegLib::avcodec_default_get_buffer2(ctx, frame, flags);
}

int PicturePool::Get(AVCodecContext *ctx, AVFrame *frame, int flags)
{
    const AVPixFmtDescriptor *desc =
        FfmpegLib::av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame->format));
    const bool ours =
        ctx->codec_type == AVMEDIA_TYPE_VIDEO && ctx->codec &&
        (ctx->codec->capabilities & AV_CODEC_CAP_DR1) && !ctx->hw_frames_ctx && desc &&
        !(desc->flags & (AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_BITSTREAM)) &&
        frame->width > 0 && frame->height > 0;
    if (!ours) {
        return FfmpegLib::avcodec_default_get_buffer2(ctx, frame, flags);
    }
    State *s = m_state;
    const int64_t nowUs = s->clock();
    State::Buffer *buffer = nullptr;
    int linesize[4];
    size_t offset[4];
    int planes;
    {
        std::unique_lock<std::mutex> locker(s->lock);
        if (frame->format != s->format || frame->width != s->width || frame->height != s->height) {
            s->FreeIdleLocked();
            if (!s->LayOut(ctx, frame)) {
                s->format = -1;
                locker.unlock();
                return FfmpegLib::avcodec_default_get_buffer2(ctx, frame, flags);
            }
        }
        s->TrimLocked(nowUs);
        if (!s->idle.empty()) {
            buffer = s->idle.back();
            s->idle.pop_back();
        } else {
            buffer = s->Allocate();
            if (!buffer) {
                return AVERROR(ENOMEM);
            }
        }
        ++s->inUse;
        s->peak.Note(s->inUse);
        std::copy(s->linesize, s->linesize + 4, linesize);
        std::copy(s->offset, s->offset + 4, offset);
        planes = s->planes;
    }
    frame->buf[0] = FfmpegLib::av_buffer_create(buffer->Data(), buffer->bytes, &Release, buffer, 0);
    if (!frame->buf[0]) {
        Release(buffer, nullptr);
        return AVERROR(ENOMEM);
    }
    for (int i = 0; i < AV_NUM_DATA_POINTERS; ++i) {
        const bool plane = i < planes && linesize[i] > 0;
        frame->data[i] = plane ? buffer->Data() + offset[i] : nullptr;
        frame->linesize[i] = plane ? linesize[i] : 0;
    }
    frame->extended_data = frame->data;
    return 0;
}

int PicturePool::Held() const
{
    std::lock_guard<std::mutex> locker(m_state->lock);
    return m_state->inUse + static_cast<int>(m_state->idle.size());
}

int PicturePool::InUse() const
{
    std::lock_guard<std::mutex> locker(m_state->lock);
    return m_state->inUse;
}

int64_t PicturePool::Allocated() const
{
    std::lock_guard<std::mutex> locker(m_state->lock);
    return m_state->allocated;
}
