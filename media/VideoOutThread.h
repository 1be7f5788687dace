#pragma once
// The worker of a video output: takes each decoded frame, waits until the player's clock
// reaches its presentation time and shows it, or returns it to the pool unseen. In real-time
// live view, where no frame waits for the clock, the output's caller shows frames itself through
// ShowRealTime (the decoding thread, without a hand-over to this thread per frame).

#include <QSharedPointer>

#include "media/BaseThread.h"

class GlobalInfoBase;
class VideoFrameBase;
class VideoOutBase;

class VideoOutThread : public BaseThread
{
    Q_OBJECT
public:
    explicit VideoOutThread(GlobalInfoBase *info);
    ~VideoOutThread() override;

    void SetObj(VideoOutBase *obj) { m_pObj = obj; }
    // The step a frame answers: its number, and whether a step (not playing) let the frame out.
    struct StepTicket
    {
        unsigned int seq = 0;
        bool byStep = false;
    };
    // Holds a paused recorded player once it shows a frame of the current session; returns
    // false when the thread must quit. `ticket`, when given, receives the step number read with
    // the state that let the frame through. A frame a step let through stays that step's answer
    // unless it is held again; a frame let through while playing answers a step asked for while
    // it waited for its time (the pause came after it had left, so it is the frame the step shows).
    bool CheckPause(StepTicket *ticket = nullptr);
    // Shows `frame` at once on the calling thread as the worker shows a real-time frame: unseen
    // while the live view is paused, or, before the first picture, when it is of another session.
    void ShowRealTime(const QSharedPointer<VideoFrameBase> &frame);

protected:
    void Execute() override;

private:
    // Records the frame's time, hands it over (shown or not) and, once shown, answers the step
    // and notes the first picture of its session.
    void Finish(const QSharedPointer<VideoFrameBase> &frame, bool show, unsigned int stepSeq);

    VideoOutBase *m_pObj = nullptr;
    GlobalInfoBase *m_info;
};
