/*
 * Puts decoders without threads behind a demuxer and empties their queues from outside. Create,
 * installed as the decoder creator, makes them, and each one enters itself in a global set while
 * it lives. Drain walks that set and takes the blocks from each queue, and Play alternates it with
 * the Demux calls. Blocks taken are deleted here.
 */
#include "NullDecoders.h"

#include <mutex>
#include <set>

#include "media/Block.h"
#include "media/BlockFifo.h"
#include "media/DecoderBase.h"
#include "media/DemuxBase.h"
#include "media/ModuleFactory.h"

namespace NullDecodersFile {

class NullDecoder;

// Guards g_alive. Drain holds it for its whole walk, so a decoder being deleted on another thread
// waits in its destructor until its queue has been read.
std::mutex g_lock;
// The set owns nothing: it only tells Drain and Alive which decoders exist.
std::set<NullDecoder *> g_alive;

class NullDecoder : public DecoderBase
{
public:
    explicit NullDecoder(GlobalInfoBase *info) : DecoderBase("NullDecoder", info)
    {
        std::lock_guard<std::mutex> guard(g_lock);
        g_alive.insert(this);
    }
    ~NullDecoder() override
    {
        std::lock_guard<std::mutex> guard(g_lock);
        g_alive.erase(this);
    }
    int Open(const ESFormat &format, BlockFifo *fifo) override
    {
        m_format = format;
        m_fifo = fifo;
        if (m_fifo) {
            // No depth limit (a flush on a seek clears the wake-up) and no waiting.
            m_fifo->SetDepth(1, 1 << 30);
            m_fifo->WakeUp(BLOCK_FIFO_CLOSING);
        }
        return 0;
    }
    int Close() override { return 0; }
    // Success is reported without starting a thread, so nothing but Drain takes blocks from the
    // queue.
    int ThreadStart() override { return MODULE_THREAD_SUCCESS; }
    int ThreadStop() override { return MODULE_THREAD_SUCCESS; }
    int NotifyNextLevel2Destory() override { return MODULE_THREAD_SUCCESS; }
    int DestroyWhenDone() override { return MODULE_THREAD_SUCCESS; }
    BlockFifo *Fifo() const { return m_fifo; }
};

ThreadModuleBase *Create(const ESFormat &format, BlockFifo *fifo, GlobalInfoBase *info)
{
    auto *decoder = new NullDecoder(info);
    decoder->Open(format, fifo);
    return decoder;
}

// Reads every byte of the chain; false when a block breaks a promise.
bool Check(const Block *chain, unsigned &sum)
{
    // An empty block may have a null buffer. The walk stops at the first bad block, before its
    // bytes are touched.
    for (const Block *block = chain; block; block = block->next) {
        if (block->size < 0 || (block->size > 0 && !block->buffer))
            return false;
        for (int i = 0; i < block->size; ++i)
            sum += block->buffer[i];
    }
    return true;
}

}  // namespace NullDecodersFile

void NullDecoders::Install()
{
    SetDecoderCreator(&NullDecodersFile::Create);
}

int NullDecoders::Drain()
{
    using namespace NullDecodersFile;
    std::lock_guard<std::mutex> guard(g_lock);
    int taken = 0;
    bool ok = true;
    // Writing the sums to a volatile keeps the compiler from dropping the byte reads as unused.
    volatile unsigned keep = 0;
    for (NullDecoder *decoder : g_alive) {
        BlockFifo *fifo = decoder->Fifo();
        if (!fifo)
            continue;
        // The queue is woken: Get returns null at once when it is empty.
        while (fifo->FifoDepth() > 0) {
            Block *block = fifo->Get();
            if (!block)
                break;
            unsigned sum = 0;
            // Check stands first so that it still runs after an earlier block has failed.
            ok = Check(block, sum) && ok;
            keep = keep + sum;
            ++taken;
            delete block;
        }
    }
    // Even when the answer is -1, the blocks taken have been deleted.
    return ok ? taken : -1;
}

bool NullDecoders::Play(DemuxBase &demux, int calls, const std::function<void(int)> &step)
{
    bool ok = true;
    for (int call = 0; call < calls; ++call) {
        if (step)
            step(call);
        const int result = demux.Demux();
        ok = Drain() >= 0 && ok;
        // Any other result ends the loop but does not make Play return false: input that the
        // demuxer rejects is a normal outcome here.
        if (result != DEMUX_SUCCESS && result != DEMUX_AGAIN)
            break;
    }
    demux.Close();
    return Drain() >= 0 && ok;
}

bool NullDecoders::Consume(Block *chain)
{
    unsigned sum = 0;
    // The whole chain is checked before anything is deleted, and the deletion below goes through
    // to its end even if the check stopped early.
    const bool ok = NullDecodersFile::Check(chain, sum);
    volatile unsigned keep = sum;
    (void)keep;
    while (chain) {
        Block *next = chain->next;
        delete chain;
        chain = next;
    }
    return ok;
}

int NullDecoders::Alive()
{
    std::lock_guard<std::mutex> guard(NullDecodersFile::g_lock);
    return static_cast<int>(NullDecodersFile::g_alive.size());
}
