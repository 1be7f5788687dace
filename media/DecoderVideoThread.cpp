/*
 * Drives a video decoder from its block queue. After the wait for the first data, the loop takes
 * one block at a time, has it decoded and deletes it; an empty queue is the moment to finish,
 * drain or wait. With a decoder set, every way out tells the output to finish and then marks the
 * decoder's thread as done.
 */
#include "media/DecoderVideoThread.h"

#include "core/JournalSender.h"
#include "media/Block.h"
#include "media/BlockFifo.h"
#include "media/DecoderVideoBase.h"
#include "media/GlobalInfoBase.h"

DecoderVideoThread::DecoderVideoThread(GlobalInfoBase *info) : m_info(info)
{
}

DecoderVideoThread::~DecoderVideoThread()
{
    Destroy();
}

void DecoderVideoThread::Execute()
{
    if (!m_pObj) {
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_ERROR, "m_pObj is NULL....");
        return;
    }
    BlockFifo *fifo = m_pObj->GetFifo();
    if (!fifo) {
        m_pObj->SetResult(DECODER_NO_OBJECT);
    } else if (fifo->WaitBlock() != BLOCK_SUCCESS) {
        VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_INFO, "Wait data failed....");
        m_pObj->SetResult(DECODER_FAILED);
    } else {
        for (;;) {
            if (WaitEvent(0) == WAIT_QUIT) {
                m_pObj->SetResult(DECODER_ENDED);
                break;
            }
            Block *block = fifo->Get();
            if (block) {
                // Finishing is only looked at on an empty queue: the blocks queued before the
                // end of the stream are still shown.
                for (;;) {
                    const bool picture = m_pObj->DecodeVideo(block);
                    if (m_info)
                        m_info->NoteVideoDecoded(picture);
                    // A call without a picture ends the block even with bytes left, so a block
                    // that yields nothing cannot hold up the loop.
                    if (!picture || block->offset >= block->size)
                        break;
                }
                delete block;
                // A drain waits for the last queued block, because the codec takes no more input
                // once draining has begun.
                if (fifo->FifoDepth() == 0 && m_pObj->TakeDrainRequest())
                    m_pObj->DrainDecoder();
                continue;
            }
            if (m_pObj->IsDestroyWhenDone()) {
                m_pObj->SetResult(DECODER_ENDED);
                // The stream ended: the pictures the codec still holds belong to it.
                m_pObj->DrainDecoder();
                break;
            }
            if (m_pObj->TakeDrainRequest())
                m_pObj->DrainDecoder();
            WaitEvent(20);
        }
    }
    m_pObj->NotifyNextLevel2Destory();
    m_pObj->ThreadDone();
}
