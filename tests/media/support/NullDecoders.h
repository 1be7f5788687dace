#pragma once
// Decoders that decode nothing, for running a demuxer alone (the fuzz programs of the container
// and stream readers): once installed, every decoder a demuxer's stream output asks for is one of
// these. Its queue is woken for good, so that the demuxer never waits on it, and Drain() takes
// every queued block, reads each byte of it (so that the sanitizers check the block's bounds)
// and checks what every block promises: a size of 0 or more, a buffer for any byte.
//
// Install() once per process; Drain() and Play() on the demuxer's thread.

#include <functional>

class Block;
class DemuxBase;

class NullDecoders
{
public:
    static void Install();
    // Runs an opened demuxer for up to `calls` Demux calls while they succeed (or ask to be
    // called again), `step(call)` before each (a seek, a changed query), draining after each;
    // then closes it and drains once more. False when a block broke a promise.
    static bool Play(DemuxBase &demux, int calls, const std::function<void(int)> &step = {});
    // Reads every byte of a chain of blocks and deletes it; false when a block broke a promise.
    static bool Consume(Block *chain);
    // The blocks taken since the last call; -1 when one broke a promise.
    static int Drain();
    // Decoders alive now (made by the demuxers' outputs and not yet deleted).
    static int Alive();
};
