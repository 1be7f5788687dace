#pragma once
// The worker of a video output: takes each decoded frame, waits until the player's clock
// reaches its presentation time and shows it, or returns it to the pool unseen.

#include "media/BaseThread.h"

class GlobalInfoBase;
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

protected:
    void Execute() override;

private:
    VideoOutBase *m_pObj = nullptr;
    GlobalInfoBase *m_info;
};
