#pragma once
// Base of the last module of a player's pipeline: state flags, pause, resume and single-step
// controls, the display time and frame count, and the worker thread that times frames.

#include <QSharedPointer>
#include <atomic>
#include <mutex>

#include "media/ModuleBase.h"
#include "media/VideoFrameQt.h"
#include "media/VideoOutThread.h"

enum VIDEO_OUT_FLAG : unsigned int
{
    VO_FLAG_WAKE = 0x01,
    VO_FLAG_CLOSING = 0x02,
    VO_FLAG_FINISH = 0x04,
    VO_FLAG_PAUSED = 0x08,
    VO_FLAG_LIVE_PAUSED = 0x10,
    VO_FLAG_STEP = 0x20,
};

enum VIDEO_OUT_RESULT : int
{
    VIDEO_OUT_NO_CLOCK = 0x6007,
    VIDEO_OUT_QUIT = 0x6008,
};

class VideoOutBase : public ThreadModuleBase
{
public:
    VideoOutBase(const char *name, GlobalInfoBase *info);
    ~VideoOutBase() override;

    int NotifyNextLevel2Destory() override;
    int DestroyWhenDone() override;
    // Wakes whoever waits for a frame, once.
    void Abort() override;

    virtual int Open() = 0;
    virtual int Close() = 0;
    virtual void FlushBuffer() = 0;
    // The next frame to time, or null when woken, closing or finishing.
    virtual QSharedPointer<VideoFrameBase> RequestDisplayVideoFrame() = 0;
    // Records a shown frame's time and counts it.
    virtual void Display(QSharedPointer<VideoFrameBase> frame, bool show);
    // ORs `bits` and the wake bit into the flags.
    virtual void WakeUp(unsigned int bits);

    int Pause();
    int Resume();
    int StepNext();
    int TrigEvent();
    bool IsPause();
    bool IsStepNext() override;
    qint64 GetDisplayTimeMs();
    // Frames shown since the previous call.
    int GetFrameCnt();
    unsigned int GetStateFlags();
    // Each step request gets a number. The worker reads it with the flags that let a frame
    // through and, once the frame is shown, clears the request only if no newer step came in
    // the meantime.
    unsigned int GetStateFlags(unsigned int &stepSeq);
    void ClearStepNext(unsigned int answeredSeq);
    // The module status the worker leaves behind (0x6008 after it was made to end).
    void SetModuleStatus(int status) { m_status = status; }

protected:
    VideoOutThread m_worker;
    std::mutex m_mutex;
    unsigned int m_state = 0;
    unsigned int m_stepSeq = 0;
    qint64 m_displayTime = 0;
    std::atomic<int> m_frameCnt{0};
};
