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
    // Holds a paused recorded player once it shows a frame of the current session; returns
    // false when the thread must quit. `stepSeq`, when given, receives the step number read
    // with the state that let the frame through; with `onlyIfHeld` only when this call held
    // the frame (a frame let through already stays the answer to the step that did it).
    bool CheckPause(unsigned int *stepSeq = nullptr, bool onlyIfHeld = false);

protected:
    void Execute() override;

private:
    VideoOutBase *m_pObj = nullptr;
    GlobalInfoBase *m_info;
};
