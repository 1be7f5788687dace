#pragma once
// Decoders that decode nothing, for running a demuxer alone (the fuzz programs of the container
// and stream readers): once installed, every decoder a demuxer's stream output asks for is one of
// these. Its queue is woken for good, so that the demuxer never waits on it, and Drain() takes
// every queued block, reads each byte of it (so that the sanitizers check the block's bounds)
// and checks what every block promises: a size of 0 or more, a buffer for any byte.
//
// Install() once per process; Drain() from the demuxer's thread between its calls.

class NullDecoders
{
public:
    static void Install();
    // The blocks taken since the last call; -1 when one broke a promise.
    static int Drain();
    // Decoders alive now (made by the demuxers' outputs and not yet deleted).
    static int Alive();
};
