#pragma once
// What several media fuzz programs take from their input in the same way (header only: the
// fuzz programs alone have FuzzedDataProvider).
//
//     qint64 time = 1000;
//     Block *in = FuzzInput::NextBlock(input, time, 40000);   // a piece for a packetizer
//     peer.Script(FuzzInput::Connections(input));              // answers for FuzzPeer

#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <cstdint>
#include <string>
#include <vector>

#include "media/Block.h"

class FuzzInput
{
public:
    // The next piece as a block: up to 4,096 bytes, then a control byte for its flags
    // (discontinuity, corrupted) and its time, which moves on by `stepUs` (or back by it) or is 0.
    static Block *NextBlock(FuzzedDataProvider &input, qint64 &time, qint64 stepUs)
    {
        const std::vector<uint8_t> bytes = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 4096));
        Block *block = new Block(static_cast<int>(bytes.size()), bytes.data());
        const uint8_t control = input.ConsumeIntegral<uint8_t>();
        if (control & 1)
            block->flags |= BLOCK_FLAG_DISCONTINUITY;
        if (control & 2)
            block->flags |= BLOCK_FLAG_CORRUPTED;
        time += (control & 4) ? -stepUs : stepUs;
        block->timestamp = block->pts = block->dts = (control & 8) ? 0 : time;
        return block;
    }

    // The answers of one to three connections, one answer each; the last takes what is left.
    static QList<QList<QByteArray>> Connections(FuzzedDataProvider &input)
    {
        QList<QList<QByteArray>> script;
        const int connections = input.ConsumeIntegralInRange(1, 3);
        for (int i = 0; i < connections; ++i) {
            const std::string answer =
                i + 1 < connections ? input.ConsumeRandomLengthString(1 << 20) : input.ConsumeRemainingBytesAsString();
            script.append({QByteArray(answer.data(), static_cast<int>(answer.size()))});
        }
        return script;
    }
};
