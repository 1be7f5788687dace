/*
 * Wraps pieces of a stream in blocks, runs them through the stream's packetizer and copies what
 * comes out into plain values, which outlive the blocks. Feed calls FeedBlock once per piece and
 * joins the results in order. Cut and SplitAnnexB turn one byte array into a list of pieces, by
 * size or by start code.
 */
#include "PacketizerFeed.h"

#include "media/Block.h"
#include "media/packetizer/Mpeg4Stream.h"
#include "media/packetizer/Packetizer.h"

namespace PacketizerFeed {

namespace {

void Collect(Block *out, QList<Out> &outs)
{
    while (out) {
        Out o;
        o.flags = out->flags;
        // This constructor copies the bytes, so the block can be deleted below.
        o.data = QByteArray(reinterpret_cast<const char *>(out->buffer), out->size);
        o.pts = out->pts;
        o.dts = out->dts;
        o.length = out->length;
        o.timestamp = out->timestamp;
        o.ptsMs = out->pts_ms;
        outs.append(o);
        Block *next = out->next;
        delete out;
        out = next;
    }
}

}  // namespace

QList<Out> FeedBlock(Mpeg4Stream &stream, Block *block)
{
    QList<Out> outs;
    Block *in = block;
    while (Block *out = stream.packetizer->Packetize(&stream, &in))
        Collect(out, outs);
    delete in;  // nothing is left once the packetizer returns null
    return outs;
}

QList<Out> Feed(Mpeg4Stream &stream, const QList<QByteArray> &pieces, const Prepare &prepare)
{
    QList<Out> outs;
    for (int i = 0; i < pieces.size(); ++i) {
        const QByteArray &p = pieces.at(i);
        Block *b = new Block(p.size(), reinterpret_cast<const unsigned char *>(p.constData()));
        if (prepare) {
            // A caller's `prepare` replaces the default time stamps altogether.
            prepare(b, i);
        } else {
            b->timestamp = (i + 1) * 1000;
            b->pts = b->timestamp;
        }
        // FeedBlock takes over the block, so it must not be used after this.
        outs += FeedBlock(stream, b);
    }
    return outs;
}

QList<QByteArray> Cut(const QByteArray &data, int size)
{
    QList<QByteArray> pieces;
    // `size` must be above 0, as it is the loop's step. 10 bytes cut by 4 give 4, 4 and 2.
    for (int i = 0; i < data.size(); i += size)
        pieces.append(data.mid(i, size));
    return pieces;
}

QList<QByteArray> SplitAnnexB(const QByteArray &data)
{
    QList<QByteArray> units;
    const int n = data.size();
    const char *d = data.constData();
    // -1 until the first start code, so bytes before it are dropped.
    int start = -1;
    auto close = [&](int end) {
        if (start < 0)
            return;
        // This also removes the first zero of a following 4-byte start code, since the search
        // matches only its last three bytes. In 00 00 01 65 88 00 00 00 01 the second match is at
        // index 6, and the zero at index 5 goes here, leaving 65 88.
        while (end > start && d[end - 1] == 0)
            --end;
        if (end > start)
            units.append(data.mid(start, end - start));
    };
    for (int i = 0; i + 2 < n;) {
        if (d[i] == 0 && d[i + 1] == 0 && d[i + 2] == 1) {
            close(i);
            i += 3;
            start = i;
            continue;
        }
        ++i;
    }
    close(n);
    return units;
}

}  // namespace PacketizerFeed
