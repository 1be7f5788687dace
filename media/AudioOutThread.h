#pragma once
// The worker of an audio output: takes the filled blocks in order, holds each until the
// player's clock says it is due and hands it to the concrete output.

#include "media/BaseThread.h"

class AudioOutBase;
class GlobalInfoBase;

class AudioOutThread : public BaseThread
{
    Q_OBJECT
public:
    explicit AudioOutThread(GlobalInfoBase *info);
    ~AudioOutThread() override;

    void SetObj(AudioOutBase *obj) { m_pObj = obj; }
    // Holds the thread while a recorded player is paused after its first video frame;
    // false when the thread must quit.
    bool CheckPause();

protected:
    void Execute() override;

private:
    AudioOutBase *m_pObj = nullptr;
    GlobalInfoBase *m_info;
};
