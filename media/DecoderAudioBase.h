#pragma once
// Base of audio decoders: its worker thread and its audio output (owned).

#include "media/DecoderAudioThread.h"
#include "media/DecoderBase.h"

class AudioOutBase;

class DecoderAudioBase : public DecoderBase
{
public:
    DecoderAudioBase(const char *name, GlobalInfoBase *info);
    ~DecoderAudioBase() override;

    int NotifyNextLevel2Destory() override;
    int DestroyWhenDone() override;
    void FlushBuffer() override;
    // Only the player with the focus is heard.
    void SetFocus(bool focus) override;
    virtual bool DecodeAudio(Block *block) = 0;
    int CreateAOut();
    int DestroyAOut();
    AudioOutBase *GetAudioOut() const { return m_audioOut; }

protected:
    DecoderAudioThread m_worker;
    AudioOutBase *m_audioOut = nullptr;
};
