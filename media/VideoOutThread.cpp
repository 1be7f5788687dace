/*
 * Runs the loop that takes frames from the output, holds them during a pause, waits for their time
 * and passes them to Finish. ShowRealTime reaches the same Finish from the caller's thread without
 * waiting. Every frame taken ends in the output's Display, shown or not, which is how it leaves
 * the worker's hands. Pauses and steps are read from the output's flags, and a step's number
 * travels with the frame until Finish answers it.
 */
#include "media/VideoOutThread.h"

#include "core/JournalSender.h"
#include "media/Clock.h"
#include "media/GlobalInfoBase.h"
#include "media/LogThread.h"
#include "media/MediaUtils.h"
#include "media/VideoOutBase.h"

VideoOutThread::VideoOutThread(GlobalInfoBase *info) : m_info(info)
{
}

VideoOutThread::~VideoOutThread()
{
    Destroy();
}

bool VideoOutThread::CheckPause(StepTicket *ticket)
{
    if (!m_pObj)
        return true;
    const bool liveview = m_info && m_info->IsLiveview();
    Clock *clock = m_pObj->GetClock();
    bool held = false;
    for (;;) {
        unsigned int seq = 0;
        const unsigned int state = m_pObj->GetStateFlags(seq);
        // A pause holds only a recorded player whose clock has already seen a picture displayed.
        // Before that, or with a step or finish pending, the frame passes.
        if (liveview || !(state & VO_FLAG_PAUSED) || (state & (VO_FLAG_STEP | VO_FLAG_FINISH)) || !clock ||
            !clock->IsVideoDisplayed()) {
            // Example: a step numbered 5 lets the frame out. If step 6 is asked for before the
            // frame is shown, a later check that does not hold it keeps 5, so request 6 survives
            // for the next frame.
            if (ticket && (held || !ticket->byStep)) {
                ticket->seq = seq;
                ticket->byStep = !liveview && (state & VO_FLAG_PAUSED) && (state & VO_FLAG_STEP);
            }
            return true;
        }
        // Any event other than quit only leads to the flags being read again.
        if (WaitEvent(kWaitForever) == WAIT_QUIT)
            return false;
        held = true;
    }
}

void VideoOutThread::Finish(const QSharedPointer<VideoFrameBase> &frame, bool show, unsigned int stepSeq)
{
    Clock *clock = m_pObj->GetClock();
    if (m_info)
        m_info->SetLastVdoPts(frame->m_sessionId, frame->m_pts);
    // Copied first, because Display may return the frame to the pool, where it is reset and can be
    // refilled by the decoder.
    const int sessionId = frame->m_sessionId;
    m_pObj->Display(frame, show);
    // An unseen frame answers no step; the request stays for a later one.
    if (show) {
        m_pObj->ClearStepNext(stepSeq);
        if (clock && clock->SetVideoDisplayed(sessionId) && m_info)
            m_info->NotifyFirstDisplay();
    }
}

void VideoOutThread::ShowRealTime(const QSharedPointer<VideoFrameBase> &frame)
{
    if (!m_pObj || !frame)
        return;
    // What the worker does with a frame in real time, where it waits for no clock.
    unsigned int seq = 0;
    const unsigned int state = m_pObj->GetStateFlags(seq);
    bool show = frame->IsValid() && !(state & VO_FLAG_LIVE_PAUSED);
    Clock *clock = m_pObj->GetClock();
    // The session is compared only until the first picture is displayed. The reference is updated
    // for a valid frame even if it will not be shown.
    if (clock && !clock->IsVideoDisplayed()) {
        if (!clock->IsSameSession(frame->m_sessionId))
            show = false;
        if (frame->IsValid()) {
            clock->UpdateStepNextRef(MEDIA_ES_VIDEO, frame->m_sessionId, frame->m_pts,
                                     m_info ? m_info->GetSyncClockRef() : ClockRef());
        }
    }
    Finish(frame, show, seq);
}

void VideoOutThread::Execute()
{
    if (!m_pObj) {
        LogThread::EngineLog(m_info ? m_info->GetLogger() : nullptr, ELOG_LEVEL_ERROR, "src/VideoOutThread",
                             __LINE__, "m_pObj is NULL....");
        VTRY_LOG(LOG_CATEG_VIDEOOUT, LOG_LEVEL_DEBUG3, "End of Execute");
        return;
    }
    Clock *clock = m_pObj->GetClock();
    qint64 intervalStart = UTIL_GetCurrentTimeMS();
    int frameCounter = 0;
    qint64 correction = 0;
    QSharedPointer<VideoFrameBase> frame;
    for (;;) {
        // A timeout of zero only polls for quit.
        if (WaitEvent(0) == WAIT_QUIT) {
            m_pObj->SetModuleStatus(VIDEO_OUT_QUIT);
            m_pObj->ThreadDone();
            break;
        }
        CheckPause();
        frame = m_pObj->RequestDisplayVideoFrame();
        const unsigned int state = m_pObj->GetStateFlags();
        // The flags are read after the request, since closing may be what ended it. A frame
        // obtained all the same goes through Display unseen, which also ends the worker's hold.
        if (state & VO_FLAG_CLOSING) {
            if (frame)
                m_pObj->Display(frame, false);
            VTRY_LOG(LOG_CATEG_VIDEOOUT, LOG_LEVEL_DEBUG, "Force to quit");
            m_pObj->SetModuleStatus(VIDEO_OUT_QUIT);
            m_pObj->ThreadDone();
            break;
        }
        if (!frame) {
            // With finish set, null means that the queue has run empty, so all waiting frames have
            // been handled and the thread ends without the quit status.
            if (state & VO_FLAG_FINISH) {
                VTRY_LOG(LOG_CATEG_VIDEOOUT, LOG_LEVEL_DEBUG, "Stop because of no block");
                m_pObj->ThreadDone();
                break;
            }
            VTRY_LOG(LOG_CATEG_VIDEOOUT, LOG_LEVEL_DEBUG, "Timeout when getting block or chn is closed");
            // A short rest, so that repeated wakes with no frame do not make the loop spin.
            WaitEvent(20);
            continue;
        }

        ++frameCounter;
        bool show = frame->IsValid();
        const qint64 now = UTIL_GetCurrentTimeMS();
        if (now - intervalStart > 10000) {
            // Whole seconds: 300 frames in 12400 ms are logged as 300 / 12 = 25.0. The test above
            // guarantees at least 10, so the division is never by zero.
            const qint64 seconds = (now - intervalStart) / 1000;
            VTRY_LOG(LOG_CATEG_VIDEOOUT, LOG_LEVEL_INFO, "Vdec[%d] FPS %.1f",
                     m_info ? m_info->GetVdecChnId() : 0,
                     static_cast<double>(frameCounter) / static_cast<double>(seconds));
            intervalStart = now;
            frameCounter = 0;
        }
        StepTicket step;
        // A pause may have begun while the request waited for a frame, so the frame is checked
        // again before it is timed.
        CheckPause(&step);
        // A paused live view keeps taking frames and discards them, so the queue does not fill up.
        if (m_pObj->GetStateFlags() & VO_FLAG_LIVE_PAUSED)
            show = false;

        if (clock && clock->IsVideoDisplayed()) {
            if (!(m_info && m_info->IsRealTime())) {
                // True only for the first query of a frame, and not at all in live view; queries
                // repeated after a wait pass false.
                bool reanchor = !(m_info && m_info->IsLiveview());
                for (;;) {
                    if (!frame->IsValid()) {
                        VTRY_LOG(LOG_CATEG_VIDEOOUT, LOG_LEVEL_NOTICE, "skip");
                        break;
                    }
                    const ClockRef ref = m_info ? m_info->GetSyncClockRef() : ClockRef();
                    const qint64 wait = clock->GetPtsWaitTimeMs(MEDIA_ES_VIDEO, frame->m_sessionId,
                                                                frame->m_pts, ref, reanchor);
                    reanchor = false;
                    if (wait == Clock::kDropWait) {
                        show = false;
                        break;
                    }
                    // The correction makes up for waits that overrun. With wait 40 and a 4 ms
                    // overrun, 44 is measured and the correction becomes 2; the next wait of 40
                    // asks for 38, takes 42 and raises it to 3; then 37 takes 41, and 1 / 2 adds
                    // nothing more.
                    const qint64 remainder = wait - correction;
                    if (remainder <= 0)
                        break;
                    const qint64 before = UTIL_GetCurrentTimeMS();
                    const int result = WaitEvent(static_cast<unsigned long>(remainder));
                    if (result == WAIT_QUIT) {
                        show = false;
                        break;
                    }
                    // A wait cut short by an event says nothing about overrun and leaves the
                    // correction alone. The loop then asks the clock for what remains.
                    if (result == WAIT_TIMEOUT) {
                        const qint64 measured = UTIL_GetCurrentTimeMS() - before;
                        correction += (measured - wait) / 2;
                    }
                    CheckPause(&step);
                    // The session may have changed during the wait or a pause; the frame then
                    // belongs to the old one and goes unseen.
                    if (!clock->IsSameSession(frame->m_sessionId))
                        show = false;
                    if (!show)
                        break;
                }
            }
        } else {
            // Without a clock, or before the first picture, a frame is not timed: it is shown at
            // once unless it is of another session.
            if (clock && !clock->IsSameSession(frame->m_sessionId))
                show = false;
            if (clock && frame->IsValid()) {
                clock->UpdateStepNextRef(MEDIA_ES_VIDEO, frame->m_sessionId, frame->m_pts,
                                         m_info ? m_info->GetSyncClockRef() : ClockRef());
            }
        }
        Finish(frame, show, step.seq);
    }
    VTRY_LOG(LOG_CATEG_VIDEOOUT, LOG_LEVEL_DEBUG3, "End of Execute");
    frame.reset();
}
