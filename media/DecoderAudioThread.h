#pragma once
// The worker of an audio decoder: like the video one, but live audio that falls behind is
// thrown away whole, and what is queued is drained before the end.

#include "media/BaseThread.h"

class DecoderAudioBase;
class GlobalInfoBase;

class DecoderAudioThread : public BaseThread
{
    Q_OBJECT
public:
    explicit DecoderAudioThread(GlobalInfoBase *info);
    ~DecoderAudioThread() override;
    void SetObj(DecoderAudioBase *obj) { m_pObj = obj; }

protected:
    void Execute() override;

private:
    DecoderAudioBase *m_pObj = nullptr;
    GlobalInfoBase *m_info;
};
