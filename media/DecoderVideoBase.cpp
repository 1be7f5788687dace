/*
 * Ties a video decoder to the worker thread that runs it and the output it owns. A flush or the
 * end of the stream goes on to that output, and without one these calls do nothing.
 */
#include "media/DecoderVideoBase.h"

#include "media/VideoOutBase.h"

DecoderVideoBase::DecoderVideoBase(const char *name, GlobalInfoBase *info)
    : DecoderBase(name, info), m_worker(info)
{
    m_worker.SetObj(this);
    m_thread = &m_worker;
    SetModuleType(MOD_DECODER_VIDEO);
}

DecoderVideoBase::~DecoderVideoBase()
{
    // The worker goes before the output, which its loop reaches through this object.
    m_worker.Destroy();
    delete m_videoOut;
    m_videoOut = nullptr;
    m_thread = nullptr;
}

int DecoderVideoBase::NotifyNextLevel2Destory()
{
    if (m_videoOut)
        return m_videoOut->DestroyWhenDone();
    return MODULE_THREAD_SUCCESS;
}

int DecoderVideoBase::DestroyWhenDone()
{
    return MarkDestroyWhenDone();
}

void DecoderVideoBase::FlushBuffer()
{
    if (m_videoOut)
        m_videoOut->FlushBuffer();
}

void DecoderVideoBase::DrainDecoder()
{
}

int DecoderVideoBase::DestroyVOut()
{
    delete m_videoOut;
    m_videoOut = nullptr;
    return DECODER_SUCCESS;
}
