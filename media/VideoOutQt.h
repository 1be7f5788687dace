#pragma once
// The Qt frame output: a pool of five reusable frames, the queue of decoded frames waiting for
// their time, and the hand-over of shown frames to the player's agent.
// A frame keeps its image (the cell-sized RGB picture on the CPU road) when it comes back, so
// that the next picture is converted into it without an allocation. The decoder takes the frame
// given back last whose image no one else still shares (the screen keeps the one it shows), else
// the oldest. Steady play cycles through two or three images, while a burst (the GUI thread busy
// as sixteen players start, frames queued) gives all five one: at the decoder's takes the output
// lets go of the idle frames' images beyond the most in use at once over the last seconds
// (PeakInUse, as the decoder's PicturePool does with its pictures), so a burst's images go two to
// three seconds after it and steady play allocates none.
// The decoder hands each frame over with HandOverVideoFrame. In real-time live view a frame has
// no time to wait for: it is shown on the decoder's thread at once, unless frames are still
// queued or the worker holds one (the mode changed a moment ago), when it queues behind them so
// that pictures keep their order. Otherwise it is queued for the worker, which times it.

#include <QList>
#include <condition_variable>
#include <functional>

#include "core/PeakInUse.h"
#include "media/VideoOutBase.h"

class VideoOutQt : public VideoOutBase
{
public:
    static constexpr int kPoolSize = 5;
    // The steady clock in µs of the idle images' release; injectable for tests.
    using ReleaseClock = std::function<qint64()>;

    explicit VideoOutQt(GlobalInfoBase *info, ReleaseClock clock = ReleaseClock());
    ~VideoOutQt() override;

    int Open() override;
    int Close() override;
    void FlushBuffer() override;
    QSharedPointer<VideoFrameBase> RequestDisplayVideoFrame() override;
    void Display(QSharedPointer<VideoFrameBase> frame, bool show) override;
    void WakeUp(unsigned int bits) override;

    // A frame of the pool (see above), waiting while it is empty; null when woken or closing.
    // Called by the decoder's thread.
    QSharedPointer<VideoFrameQt> GetEmptyVideoFrame();
    void PutDisplayVideoFrame(QSharedPointer<VideoFrameQt> frame);
    // The decoder's hand-over of a decoded frame (see above); called by one thread.
    void HandOverVideoFrame(QSharedPointer<VideoFrameQt> frame);
    // Resets the frame and returns it to the pool.
    void PutEmptyVideoFrame(QSharedPointer<VideoFrameQt> frame);

    int GetEmptyCount();
    int GetDisplayCount();
    // The frames in the pool that hold an image.
    int GetIdleImageCount();

private:
    void PutFrame(QList<QSharedPointer<VideoFrameQt>> &list, std::condition_variable &cond,
                  const QSharedPointer<VideoFrameQt> &frame);
    QSharedPointer<VideoFrameQt> GetVideoFrame(QList<QSharedPointer<VideoFrameQt>> &list,
                                               std::condition_variable &cond, bool newest);
    void ClearDisplayQueueLocked();
    // Takes the decoder's frame out of the non-empty pool; the images let go are moved to `freed`
    // (released by the caller once the lock is open) and their count returned.
    QSharedPointer<VideoFrameQt> TakeEmptyLocked(QImage (&freed)[kPoolSize], int &freedCount);

    std::condition_variable m_emptyCond;
    std::condition_variable m_displayCond;
    QList<QSharedPointer<VideoFrameQt>> m_displayList;
    QList<QSharedPointer<VideoFrameQt>> m_emptyList;
    // The worker took a frame from the display queue and has not handed it over yet.
    bool m_workerHolds = false;
    ReleaseClock m_releaseClock;
    // The images in use: those of the frames out of the pool and those still shared.
    PeakInUse m_imagesInUse;
};
