#include "media/ESOut.h"

#include "core/JournalSender.h"
#include "media/Block.h"
#include "media/BlockFifo.h"
#include "media/Clock.h"
#include "media/GlobalInfoBase.h"
#include "media/ModuleBase.h"
#include "media/ModuleFactory.h"

ESOut::ESOut(GlobalInfoBase *info, bool dropFrame)
    : m_info(info), m_dropMode(dropFrame && info && info->IsDropFrameSupported() != DROP_BLOCK_NONE)
{
}

ESOut::~ESOut()
{
    // A decoder thread waiting on the queue must see it close before the decoder stops it.
    if (m_fifo)
        m_fifo->WakeUp(BLOCK_FIFO_CLOSING);
    delete m_decoder;
    m_decoder = nullptr;
    delete m_fifo;
    m_fifo = nullptr;
}

void ESOut::CreateDataFifo()
{
    if (m_fifo)
        return;
    const LiveviewInfo lv = m_info ? m_info->GetLvInfo() : LiveviewInfo();
    if (lv.liveBuffering) {
        BlockBufferedFifo *fifo = new BlockBufferedFifo();
        fifo->SetMaxBufferTime((lv.liveBufferingSec + 3) * 1000);
        m_fifo = fifo;
    } else {
        m_fifo = new BlockFifo();
    }
}

int ESOut::CreateDecoder(const ESFormat &format)
{
    if (&format != &m_format)
        m_format = format;
    m_keyFrameTest = DecoderUtils::GetIFrameFunc(m_format.codec);
    CreateDataFifo();
    if (m_decoder) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "Decoder already existence");
        if (m_decoder->ThreadStart() == MODULE_THREAD_SUCCESS)
            return 0;
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "Failed to create [%s] Thread",
                 m_decoder->GetModuleName().toUtf8().constData());
        return ES_OUT_NO_DECODER;
    }
    if (!(m_info && m_info->IsLiveview()))
        m_fifo->SetPlaybackFlag();
    m_decoder = GetDecoderModule(m_format, m_fifo, m_info);
    if (!m_decoder) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "Failed to create decoder with type %d", m_format.kind);
        return ES_OUT_NO_DECODER;
    }
    if (m_decoder->ThreadStart() == MODULE_THREAD_SUCCESS)
        return 0;
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "Failed to create [%s] Thread",
             m_decoder->GetModuleName().toUtf8().constData());
    return ES_OUT_NO_DECODER;
}

int ESOut::SendData(Block *block)
{
    if (!block)
        return ES_OUT_QUEUED;
    if (!m_fifo)
        CreateDataFifo();
    if (!m_decoder && CreateDecoder(m_format) != 0) {
        delete block;
        return ES_OUT_NO_DECODER;
    }
    if (!m_dropMode) {
        m_fifo->Put(block);
        return ES_OUT_QUEUED;
    }
    int sessionId = 0;
    long long ptsUs = 0;
    if (!m_fifo->GetMaxDepthBlockInfo(sessionId, ptsUs)) {
        m_fifo->Put(block);
        return ES_OUT_QUEUED;
    }
    if (!(m_info && m_info->IsRealTime())) {
        Clock *clock = m_info ? m_info->GetClock() : nullptr;
        const qint64 wait = clock ? clock->GetPtsWaitTimeMsConst(sessionId, ptsUs / 1000) : Clock::kDropWait;
        if (wait == Clock::kDropWait || wait >= -kLateMs) {
            m_fifo->Put(block);
            return ES_OUT_QUEUED;
        }
    }
    const IFrameFunc test = m_keyFrameTest ? m_keyFrameTest : &DecoderUtils::DummyFunc;
    int dropped = 0;
    const bool met = m_fifo->DropUntilConditionMeet(test, &dropped);
    if (met || test(block->buffer, static_cast<unsigned int>(block->size))) {
        if (m_info)
            m_info->AddDroppedVideoFrames(dropped);
        m_fifo->Put(block);
        return ES_OUT_QUEUED;
    }
    if (m_info)
        m_info->AddDroppedVideoFrames(dropped + 1);
    delete block;
    return ES_OUT_DROPPED;
}
