// Block FIFO between two threads: put/get throughput and the hand-over latency of one block.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "media/Block.h"
#include "media/BlockFifo.h"

// A producer thread allocates and puts the blocks while this thread takes and deletes them, so
// allocation and thread start are timed too.
static void BM_BlockFifoThroughput(benchmark::State &state)
{
    const int batch = 10000;
    for (auto _ : state) {
        BlockFifo fifo;
        fifo.SetDepth(1, static_cast<int>(state.range(0)));
        std::thread producer([&] {
            for (int i = 0; i < batch; ++i) {
                Block *b = new Block(64);
                b->pts = i;
                fifo.Put(b);
            }
        });
        // Takes exactly as many blocks as are put, so the producer can finish and the join
        // returns.
        for (int i = 0; i < batch; ++i)
            delete fifo.Get();
        producer.join();
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_BlockFifoThroughput)->Arg(5)->Arg(50)->UseRealTime();

static void BM_BlockFifoLatency(benchmark::State &state)
{
    BlockFifo forth;
    BlockFifo back;
    std::thread echo([&] {
        while (Block *b = forth.Get())
            back.Put(b);
    });
    // One block travels back and forth, owned by one side at a time.
    Block *ball = new Block(64);
    for (auto _ : state) {
        forth.Put(ball);
        ball = back.Get();
    }
    // The echo loop ends only on a null block, so this must precede the join.
    forth.WakeUp(BLOCK_FIFO_CLOSING);
    echo.join();
    delete ball;
    state.SetLabel("round trip");
}
BENCHMARK(BM_BlockFifoLatency)->UseRealTime();

BENCHMARK_MAIN();
