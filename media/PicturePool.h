#pragma once
// The picture memory of one video decoder (its codec context's get_buffer2 on the CPU road): each
// picture is one buffer holding all its planes, laid out as libavcodec's own allocator lays them
// out (the same line sizes, every plane aligned, the codec's padding past each), and reused while
// the pictures' format and size stay the same.
//
// Why not libavcodec's own: its pool keeps every buffer it ever made until the codec closes. The
// pictures in use at once are the codec's references plus those the frames of the video output
// still hold on their way to the screen, so a burst (sixteen players starting at once while the
// GUI thread is busy and frames queue) grows it to about twice what steady play uses, for the
// player's life. This pool frees the idle pictures beyond the most in use at once of the last
// seconds (PeakInUse): a burst's extra pictures go two to three seconds after it, while steady
// play takes every picture from the pool and allocates nothing. A picture is one
// allocation above the C library's mapping threshold, so it is mostly a mapping of its own that
// goes back to the system when freed; one placed in a free gap of the heap (left by a larger
// round of players) goes back to that gap.
//
// Hardware pictures, codecs that take no buffers of ours and formats with a palette go to
// libavcodec's allocator. Pictures may outlive the pool (a frame on the screen when the player
// stops): the last one returned frees the pool's state. Get() on the decoding thread; pictures
// return from any thread; the counts may be read from any thread.

#include <cstdint>
#include <functional>

struct AVCodecContext;
struct AVFrame;

class PicturePool
{
public:
    // The steady clock in µs; injectable for tests.
    using Clock = std::function<int64_t()>;

    explicit PicturePool(Clock clock = Clock());
    ~PicturePool();
    PicturePool(const PicturePool &) = delete;
    PicturePool &operator=(const PicturePool &) = delete;

    // Makes `ctx` take its pictures from this pool (its get_buffer2 and opaque); before it opens.
    void Install(AVCodecContext *ctx);
    // The get_buffer2 of a context the pool is installed in; 0 or a negative AVERROR.
    int Get(AVCodecContext *ctx, AVFrame *frame, int flags);

    // Pictures made and not freed (in use and idle).
    int Held() const;
    // Pictures handed out and not returned.
    int InUse() const;
    // Pictures allocated since the pool was made.
    int64_t Allocated() const;

private:
    static int GetBuffer2(AVCodecContext *ctx, AVFrame *frame, int flags);
    // A picture's buffer released by its last reference, on any thread.
    static void Release(void *opaque, uint8_t *data);

    struct State;
    State *m_state;
};
