#pragma once
// The worker of a video decoder: waits for the queue to fill to its start depth, then decodes
// block after block until told to finish or quit, and passes the end on to the video output.

#include "media/BaseThread.h"

class DecoderVideoBase;
class GlobalInfoBase;

class DecoderVideoThread : public BaseThread
{
    Q_OBJECT
public:
    explicit DecoderVideoThread(GlobalInfoBase *info);
    ~DecoderVideoThread() override;
    void SetObj(DecoderVideoBase *obj) { m_pObj = obj; }

protected:
    void Execute() override;

private:
    DecoderVideoBase *m_pObj = nullptr;
    GlobalInfoBase *m_info;
};
