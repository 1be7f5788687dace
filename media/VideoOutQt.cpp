/*
 * Circulates a fixed set of frames between two lists, the pool and the display queue, both guarded
 * by m_mutex. The decoding thread takes a frame from the pool and hands it back filled, either to
 * be shown at once or to be queued. The worker takes queued frames, times them and ends in
 * Display, which passes the frame on or returns it to the pool. The lowest bit of a frame's flags
 * says that it sits in one of the lists, and the put and take methods keep it in step with them.
 * The state bits set through WakeUp end the waits on either list.
 */
#include "media/VideoOutQt.h"

#include <algorithm>

#include "media/GlobalInfoBase.h"
#include "media/LogThread.h"

#define VIDEOOUTQT_LOG(level, ...)                                                                  \
    LogThread::EngineLog(m_info ? m_info->GetLogger() : nullptr, level, "src/VideoOutQt", __LINE__, \
                         __VA_ARGS__)

VideoOutQt::VideoOutQt(GlobalInfoBase *info, ReleaseClock clock)
    : VideoOutBase("VideoOutQt", info),
      m_releaseClock(clock ? std::move(clock) : ReleaseClock(&VideoFrameBase::SteadyNowUs))
{
    VideoFrameQt::RegisterMetaType();
    for (int i = 0; i < kPoolSize; ++i) {
        QSharedPointer<VideoFrameQt> frame(new VideoFrameQt());
        // The mark of a listed frame: PutFrame refuses a frame that carries it and GetVideoFrame
        // removes it, so no frame can be in two places at once.
        frame->m_flags |= 1;
        m_emptyList.append(frame);
    }
    RegModule();
}

VideoOutQt::~VideoOutQt()
{
    // The worker calls this class's virtual methods, so it is ended while the lists and conditions
    // still exist.
    Close();
    UnregModule();
}

int VideoOutQt::Open()
{
    if (!m_clock) {
        VIDEOOUTQT_LOG(ELOG_LEVEL_ERROR, "No Clock Object specified");
        return VIDEO_OUT_NO_CLOCK;
    }
    SetModReady();
    return VIDEO_OUT_SUCCESS;
}

int VideoOutQt::Close()
{
    // The bit comes before Destroy: a worker waiting on an empty queue sleeps on a condition
    // variable and needs this notify to leave it.
    WakeUp(VO_FLAG_CLOSING);
    m_worker.Destroy();
    ClearModReady();
    return VIDEO_OUT_SUCCESS;
}

void VideoOutQt::FlushBuffer()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    ClearDisplayQueueLocked();
}

// The caller holds m_mutex, which is not recursive; that is why frames are moved by hand here and
// not through PutFrame. They stay marked, as they go straight from one list into the other.
void VideoOutQt::ClearDisplayQueueLocked()
{
    for (const QSharedPointer<VideoFrameQt> &frame : qAsConst(m_displayList)) {
        frame->Reset();
        frame->m_flags |= 1;
        m_emptyList.append(frame);
    }
    m_displayList.clear();
    m_emptyCond.notify_all();
}

void VideoOutQt::PutFrame(QList<QSharedPointer<VideoFrameQt>> &list, std::condition_variable &cond,
                          const QSharedPointer<VideoFrameQt> &frame)
{
    if (!frame)
        return;
    std::lock_guard<std::mutex> locker(m_mutex);
    // Once closing, a frame is let go instead of listed; it then lives only as long as its other
    // holders keep it.
    if (m_state & VO_FLAG_CLOSING)
        return;
    if (frame->m_flags & 1) {
        VIDEOOUTQT_LOG(ELOG_LEVEL_ERROR, "Video Frame[0x%08X] is already in List..",
                       static_cast<unsigned int>(reinterpret_cast<quintptr>(frame.data())));
        return;
    }
    frame->m_flags |= 1;
    list.append(frame);
    cond.notify_all();
}

// Serves both lists. The flags are looked at only while the list is empty, so frames queued before
// a finish are still handed out; closing alone is tested up front and refuses even those.
QSharedPointer<VideoFrameQt> VideoOutQt::GetVideoFrame(QList<QSharedPointer<VideoFrameQt>> &list,
                                                       std::condition_variable &cond, bool newest)
{
    std::unique_lock<std::mutex> locker(m_mutex);
    if (m_state & VO_FLAG_CLOSING)
        return {};
    while (list.isEmpty()) {
        if (m_state & (VO_FLAG_WAKE | VO_FLAG_CLOSING | VO_FLAG_FINISH)) {
            // Only the wake bit is used up, so one wake ends one wait. Closing and finish stay set
            // and release every later waiter too.
            m_state &= ~VO_FLAG_WAKE;
            if (newest)
                ClearDisplayQueueLocked();
            return {};
        }
        cond.wait(locker);
    }
    // Declared after the lock, this array would be destroyed before it, with the mutex still held;
    // hence the explicit unlock and release further down.
    QImage freed[kPoolSize];
    int freedCount = 0;
    QSharedPointer<VideoFrameQt> frame;
    if (&list == &m_emptyList)
        frame = TakeEmptyLocked(freed, freedCount);
    else
        frame = newest ? list.takeLast() : list.takeFirst();
    frame->m_flags &= ~1;
    // Set under the same lock that emptied the queue. Otherwise HandOverVideoFrame could find the
    // queue empty and show a newer frame ahead of this one.
    if (&list == &m_displayList)
        m_workerHolds = true;
    if (newest) {
        // In real time the newest picture is shown; those decoded before it are let go.
        if (m_info && !list.isEmpty())
            m_info->AddDroppedVideoFrames(list.size());
        ClearDisplayQueueLocked();
    }
    if (freedCount > 0) {
        // An image is one mapping of its own: unmapped outside the lock.
        locker.unlock();
        for (int i = 0; i < freedCount; ++i)
            freed[i] = QImage();
    }
    return frame;
}

QSharedPointer<VideoFrameQt> VideoOutQt::TakeEmptyLocked(QImage (&freed)[kPoolSize], int &freedCount)
{
    // An idle frame's image that another holder still shares is in use all the same: the frame
    // cannot convert into it, and letting go of it would free nothing.
    int shared = 0;
    for (const QSharedPointer<VideoFrameQt> &frame : qAsConst(m_emptyList))
        shared += !frame->m_image.isNull() && !frame->m_image.isDetached();
    // Everything not in the pool counts as out: frames being decoded, queued, timed or on the
    // screen.
    const int out = kPoolSize - m_emptyList.size();
    // A negative answer means that nothing is released at this take.
    int keep = m_imagesInUse.Turn(m_releaseClock(), out + shared);
    if (keep >= 0) {
        // Never the image this take would convert into: freed now, it would be made again.
        keep = std::max(keep, out + shared + 1);
        // Example: one frame out, four idle with images, one of those shared, and Turn says 2. The
        // limit is raised to 1 + 1 + 1 = 3, images starts at 5, and the two oldest unshared images
        // go, leaving one to convert into.
        int images = out;
        for (const QSharedPointer<VideoFrameQt> &frame : qAsConst(m_emptyList))
            images += !frame->m_image.isNull();
        // The coldest go first: the oldest frames given back.
        for (int i = 0; i < m_emptyList.size() && images > keep; ++i) {
            QImage &image = m_emptyList[i]->m_image;
            if (!image.isNull() && image.isDetached()) {
                freed[freedCount++].swap(image);
                --images;
            }
        }
    }
    int taken = 0;
    // Searches from the frame given back last. Index 0 need not be tested, as it is the fallback
    // anyway.
    for (int i = m_emptyList.size() - 1; i > 0; --i) {
        const QImage &image = m_emptyList[i]->m_image;
        if (!image.isNull() && image.isDetached()) {
            taken = i;
            break;
        }
    }
    QSharedPointer<VideoFrameQt> frame = m_emptyList.takeAt(taken);
    // A taken frame whose image is shared is already in the "+ 1" below. With two out and three
    // idle, all shared, the sum is 2 + 1 + 2 = 5; without this line it would be 6, more than the
    // pool has.
    shared -= !frame->m_image.isNull() && !frame->m_image.isDetached();
    m_imagesInUse.Note(out + 1 + shared);
    return frame;
}

QSharedPointer<VideoFrameBase> VideoOutQt::RequestDisplayVideoFrame()
{
    const bool newest = m_info && m_info->IsRealTime();
    return GetVideoFrame(m_displayList, m_displayCond, newest);
}

QSharedPointer<VideoFrameQt> VideoOutQt::GetEmptyVideoFrame()
{
    return GetVideoFrame(m_emptyList, m_emptyCond, false);
}

void VideoOutQt::PutDisplayVideoFrame(QSharedPointer<VideoFrameQt> frame)
{
    PutFrame(m_displayList, m_displayCond, frame);
}

void VideoOutQt::HandOverVideoFrame(QSharedPointer<VideoFrameQt> frame)
{
    if (!frame)
        return;
    if (m_info && m_info->IsRealTime()) {
        bool direct;
        {
            // The lock covers only the test: ShowRealTime ends in Display, which takes the same
            // mutex and would deadlock.
            std::lock_guard<std::mutex> locker(m_mutex);
            direct = m_displayList.isEmpty() && !m_workerHolds && !(m_state & VO_FLAG_CLOSING);
        }
        if (direct) {
            m_worker.ShowRealTime(frame);
            return;
        }
    }
    PutDisplayVideoFrame(frame);
}

void VideoOutQt::PutEmptyVideoFrame(QSharedPointer<VideoFrameQt> frame)
{
    if (!frame)
        return;
    {
        // A frame still queued must not lose its mark: it would then be queued twice.
        std::lock_guard<std::mutex> locker(m_mutex);
        if (frame->m_flags & 1) {
            VIDEOOUTQT_LOG(ELOG_LEVEL_ERROR, "Video Frame[0x%08X] is already in List..",
                           static_cast<unsigned int>(reinterpret_cast<quintptr>(frame.data())));
            return;
        }
        // Reset happens under the lock, but the block must end before PutFrame, which locks again.
        frame->Reset();
    }
    PutFrame(m_emptyList, m_emptyCond, frame);
}

void VideoOutQt::Display(QSharedPointer<VideoFrameBase> frame, bool show)
{
    VideoOutBase::Display(frame, show);
    QSharedPointer<VideoFrameQt> qtFrame = qSharedPointerCast<VideoFrameQt>(frame);
    if (show && m_info) {
        m_info->DisplayVideoFrame(qtFrame);
    } else {
        // Only a valid frame that went unseen counts as dropped; invalid ones and those discarded
        // while closing do not.
        if (m_info && qtFrame && qtFrame->IsValid() && !(GetStateFlags() & VO_FLAG_CLOSING))
            m_info->AddDroppedVideoFrames(1);
        PutEmptyVideoFrame(qtFrame);
    }
    // Only now may the decoding thread show a newer frame itself: released before the frame
    // was handed on, the hold would let the newer one reach the screen first. (A frame the
    // decoding thread shows itself is never held: none is queued while it shows one.)
    std::lock_guard<std::mutex> locker(m_mutex);
    m_workerHolds = false;
}

void VideoOutQt::WakeUp(unsigned int bits)
{
    VideoOutBase::WakeUp(bits);
    // Taken after the bits are set: a waiter has either not tested them yet or is already asleep,
    // so none can miss the notify.
    std::lock_guard<std::mutex> locker(m_mutex);
    m_emptyCond.notify_all();
    m_displayCond.notify_all();
}

int VideoOutQt::GetEmptyCount()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_emptyList.size();
}

int VideoOutQt::GetIdleImageCount()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    int images = 0;
    for (const QSharedPointer<VideoFrameQt> &frame : qAsConst(m_emptyList))
        images += !frame->m_image.isNull();
    return images;
}

int VideoOutQt::GetDisplayCount()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_displayList.size();
}
