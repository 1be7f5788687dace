/*
 * Ties an audio decoder to its worker thread and its audio output, and passes focus, flush and
 * shutdown on to the output while there is one.
 */
#include "media/DecoderAudioBase.h"

#include "core/JournalSender.h"
#include "media/AudioOutBase.h"
#include "media/ModuleFactory.h"

DecoderAudioBase::DecoderAudioBase(const char *name, GlobalInfoBase *info)
    : DecoderBase(name, info), m_worker(info)
{
    m_worker.SetObj(this);
    m_thread = &m_worker;
    SetModuleType(MOD_DECODER_AUDIO);
}

DecoderAudioBase::~DecoderAudioBase()
{
    VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_DEBUG3, "~DecoderAudioBase Begin");
    // The worker has to end first: its thread uses this object and the output deleted next.
    m_worker.Destroy();
    delete m_audioOut;
    m_audioOut = nullptr;
    // It points to a member that is destroyed before the base destructor runs, so the base must
    // not find it.
    m_thread = nullptr;
    VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_DEBUG3, "~DecoderAudioBase End");
}

int DecoderAudioBase::NotifyNextLevel2Destory()
{
    if (m_audioOut)
        return m_audioOut->DestroyWhenDone();
    // Without an output nothing is left to finish, so this counts as success.
    return MODULE_THREAD_SUCCESS;
}

int DecoderAudioBase::DestroyWhenDone()
{
    return MarkDestroyWhenDone();
}

void DecoderAudioBase::FlushBuffer()
{
    if (m_audioOut)
        m_audioOut->FlushBuffer();
}

void DecoderAudioBase::SetFocus(bool focus)
{
    if (m_audioOut)
        m_audioOut->SetFocus(focus);
}

int DecoderAudioBase::CreateAOut()
{
    m_audioOut = GetAudioOutModule(m_info);
    if (!m_audioOut) {
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_ERROR, "Failed to create audio out module....");
        return DECODER_NO_OBJECT;
    }
    return DECODER_SUCCESS;
}

int DecoderAudioBase::DestroyAOut()
{
    delete m_audioOut;
    m_audioOut = nullptr;
    return DECODER_SUCCESS;
}
