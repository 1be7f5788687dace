/*
 * Runs the decode loop of an audio decoder: it waits for the first block, then takes blocks from
 * the decoder's queue and hands them to DecodeAudio() until it is told to quit or the queue has
 * been drained for destruction. The reason for the end is left in the decoder's result, and the
 * output is told to finish before the decoder is told that the thread is done.
 */
#include "media/DecoderAudioThread.h"

#include "core/JournalSender.h"
#include "media/Block.h"
#include "media/BlockFifo.h"
#include "media/DecoderAudioBase.h"
#include "media/GlobalInfoBase.h"

DecoderAudioThread::DecoderAudioThread(GlobalInfoBase *info) : m_info(info)
{
}

DecoderAudioThread::~DecoderAudioThread()
{
    VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_DEBUG3, "~DecoderAudioThread()");
    Destroy();
}

void DecoderAudioThread::Execute()
{
    VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_DEBUG3, "DecoderAudioThread::Execute() start");
    if (!m_pObj) {
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_ERROR, "(Audio)m_pObj is NULL....");
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_DEBUG3, "DecoderAudioThread::Execute() end");
        return;
    }
    BlockFifo *fifo = m_pObj->GetFifo();
    if (!fifo) {
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_ERROR, "(Audio)m_pDataFifo is NULL....");
        m_pObj->SetResult(DECODER_NO_OBJECT);
    } else if (fifo->WaitBlock() != BLOCK_SUCCESS) {
        // The queue was woken before any sound came: the stream ended (a file whose sound is
        // skipped at a fast rate ends so) or the player stops. As for the video decoder, no error.
        if (!(m_info && m_info->GetAbort()))
            VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_INFO, "(Audio)Wait data failed....");
        m_pObj->SetResult(DECODER_FAILED);
    } else {
        for (;;) {
            // A zero timeout only polls for the quit request, so it is noticed between any two
            // blocks.
            if (WaitEvent(0) == WAIT_QUIT) {
                m_pObj->SetResult(DECODER_ENDED);
                break;
            }
            if (m_info && m_info->IsLiveview() && fifo->IsFull()) {
                fifo->Empty();
                VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_DEBUG3, "DecoderAudioThread::Execute() continue");
                continue;
            }
            Block *block = fifo->Get();
            VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_DEBUG3, "DecoderAudioThread::Execute() pBlock=[%p]",
                     static_cast<void *>(block));
            if (!block) {
                // The request to end is looked at only when the queue gives no block, so what is
                // queued gets decoded first. Otherwise the thread pauses briefly and looks again.
                if (m_pObj->IsDestroyWhenDone()) {
                    m_pObj->SetResult(DECODER_ENDED);
                    break;
                }
                WaitEvent(20);
                continue;
            }
            bool again;
            // A block may hold several audio frames. The loop relies on DecodeAudio() advancing
            // the offset: at offset 400 of 1024 the block is passed in again, while a false result
            // gives up the rest.
            do {
                again = m_pObj->DecodeAudio(block);
                if (!again)
                    VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_DEBUG3, "DecodeAudio error");
            } while (again && block->offset < block->size && !m_pObj->IsDestroyWhenDone());
            delete block;
        }
    }
    m_pObj->NotifyNextLevel2Destory();
    m_pObj->ThreadDone();
    VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_DEBUG3, "DecoderAudioThread::Execute() end");
}
