#pragma once
// The Qt frame output: a pool of five reusable frames, the queue of decoded frames waiting for
// their time, and the hand-over of shown frames to the player's agent.
// The decoder hands each frame over with HandOverVideoFrame. In real-time live view a frame has
// no time to wait for: it is shown on the decoder's thread at once, unless frames are still
// queued or the worker holds one (the mode changed a moment ago), when it queues behind them so
// that pictures keep their order. Otherwise it is queued for the worker, which times it.

#include <QList>
#include <condition_variable>

#include "media/VideoOutBase.h"

class VideoOutQt : public VideoOutBase
{
public:
    static constexpr int kPoolSize = 5;

    explicit VideoOutQt(GlobalInfoBase *info);
    ~VideoOutQt() override;

    int Open() override;
    int Close() override;
    void FlushBuffer() override;
    QSharedPointer<VideoFrameBase> RequestDisplayVideoFrame() override;
    void Display(QSharedPointer<VideoFrameBase> frame, bool show) override;
    void WakeUp(unsigned int bits) override;

    // The oldest frame of the pool, waiting while it is empty; null when woken or closing.
    QSharedPointer<VideoFrameQt> GetEmptyVideoFrame();
    void PutDisplayVideoFrame(QSharedPointer<VideoFrameQt> frame);
    // The decoder's hand-over of a decoded frame (see above); called by one thread.
    void HandOverVideoFrame(QSharedPointer<VideoFrameQt> frame);
    // Resets the frame and returns it to the pool.
    void PutEmptyVideoFrame(QSharedPointer<VideoFrameQt> frame);

    int GetEmptyCount();
    int GetDisplayCount();

private:
    void PutFrame(QList<QSharedPointer<VideoFrameQt>> &list, std::condition_variable &cond,
                  const QSharedPointer<VideoFrameQt> &frame);
    QSharedPointer<VideoFrameQt> GetVideoFrame(QList<QSharedPointer<VideoFrameQt>> &list,
                                               std::condition_variable &cond, bool newest);
    void ClearDisplayQueueLocked();

    std::condition_variable m_emptyCond;
    std::condition_variable m_displayCond;
    QList<QSharedPointer<VideoFrameQt>> m_displayList;
    QList<QSharedPointer<VideoFrameQt>> m_emptyList;
    // The worker took a frame from the display queue and has not handed it over yet.
    bool m_workerHolds = false;
};
