#pragma once
// Test helper: pushes pieces of a stream through a packetizer holder the way a demuxer does
// (one block per piece, calling Packetize again with the same pointer until it returns null) and
// collects every block that comes out, chains flattened.

#include <QByteArray>
#include <QList>
#include <functional>

class Block;
class Mpeg4Stream;

namespace PacketizerFeed {

struct Out
{
    int flags = 0;
    QByteArray data;
    qint64 pts = 0;
    qint64 dts = 0;
    qint64 length = 0;
    qint64 timestamp = 0;
    qint64 ptsMs = 0;
};

// Sets up the block made for piece `index` (time stamps, flags); by default timestamp = pts =
// (index + 1) * 1000.
using Prepare = std::function<void(Block *block, int index)>;

QList<Out> Feed(Mpeg4Stream &stream, const QList<QByteArray> &pieces, const Prepare &prepare = Prepare());
// Feeds one block as it is (it may carry flags) and collects the outputs.
QList<Out> FeedBlock(Mpeg4Stream &stream, Block *block);
// `data` cut into pieces of `size` bytes (the last one shorter).
QList<QByteArray> Cut(const QByteArray &data, int size);
// The NAL units of an Annex B stream (3- or 4-byte start codes), without their start codes and
// trailing zero bytes.
QList<QByteArray> SplitAnnexB(const QByteArray &data);

}  // namespace PacketizerFeed
