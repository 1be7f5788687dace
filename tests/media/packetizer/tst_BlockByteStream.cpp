// The byte stream over block chains (peek, get, skip, pop and start-code search across block
// borders and at range ends), the block-chain utilities and the buffer chain.

#include <QtTest>

#include "media/Block.h"
#include "media/packetizer/BlockByteStream.h"
#include "media/packetizer/BlockChain.h"
#include "media/packetizer/BufferChain.h"
#include "media/packetizer/StartCode.h"

namespace {

// Callers pass temporaries, so the block has to stay usable after the byte array is gone. It
// belongs to the caller until it is pushed onto a stream or appended to a chain.
Block *MakeBlock(const QByteArray &bytes)
{
    return new Block(bytes.size(), reinterpret_cast<const unsigned char *>(bytes.constData()));
}

// A byte stream holding one block per piece.
struct PieceStream
{
    // Pushed blocks belong to the stream, and the destructor releases those still in it. A block
    // popped by a test has left the stream and must be deleted there.
    explicit PieceStream(const QList<QByteArray> &pieces)
    {
        BlockByteStreamInit(&bs);
        for (const QByteArray &p : pieces)
            BlockByteStreamPush(&bs, MakeBlock(p));
    }
    ~PieceStream() { BlockByteStreamRelease(&bs); }
    __tag_BLOCK_BYTESTREAM bs;
};

QByteArray Payload(const Block *b)
{
    // Uses the block's current start and size, so a trimmed block shows only what is left of it.
    return QByteArray(reinterpret_cast<const char *>(b->buffer), b->size);
}

int Count(const Block *chain)
{
    int n = 0;
    // The totals that are not wanted may be passed as null.
    BlockChainProperties(chain, &n, nullptr, nullptr);
    return n;
}

}  // namespace

class tst_BlockByteStream : public QObject
{
    Q_OBJECT
private slots:
    void readsAcrossBlocks_data();
    void readsAcrossBlocks();
    void getMoreThanHeldChangesNothing();
    void skipByteMovesToNextNonEmptyBlock();
    void findStartCode_data();
    void findStartCode();
    void findResumesAtPendingMatch();
    void popTrimsOnlyBlock();
    void popHandsBackLastBlock();
    void flushReleasesConsumedAndEmpty();
    void takeOverExactBlock();
    void chainGather();
    void chainAppendAndDuplicate();
    void bufferChain();
};

// Steps: "pN" peek N, "oS:N" peek N at offset S, "gN" get N, "sN" skip N; each with the bytes
// it yields ("-" for a refused step) and the remaining count after it.
void tst_BlockByteStream::readsAcrossBlocks_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("results");

    const QList<QByteArray> three{QByteArray("ABC"), QByteArray("DE"), QByteArray("FGHI")};
    // The pieces form the nine bytes ABCDEFGHI. Peeking 4 leaves 9 and getting 4 leaves 5, in the
    // middle of the second block. The final peek on the drained stream is refused.
    QTest::newRow("peek leaves, get moves") << three << QStringList{"p4", "g4", "p2", "g5", "p1"}
                                            << QStringList{"ABCD:9", "ABCD:5", "EF:5", "EFGHI:0", "-:0"};
    // Offset 8 is the last byte, so one byte can be peeked there and two cannot. Offset 9 is the
    // end, where a peek of zero bytes still succeeds.
    QTest::newRow("peek at offset across two borders")
        << three << QStringList{"o2:4", "o8:1", "o8:2", "o9:0"} << QStringList{"CDEF:9", "I:9", "-:9", ":9"};
    // Skipping 10 with 4 left is refused as a whole: the count stays at 4 and the following skip
    // of 4 succeeds.
    QTest::newRow("skip and get") << three << QStringList{"s3", "g2", "s10", "s4", "g0"}
                                  << QStringList{":6", "DE:4", "-:4", ":0", ":0"};
    // The get of 2 takes A, has to pass two blocks without data and then takes B, leaving one
    // byte.
    QTest::newRow("empty blocks in between")
        << QList<QByteArray>{QByteArray("A"), QByteArray(), QByteArray(), QByteArray("BC")}
        << QStringList{"g2", "p1", "g1"} << QStringList{"AB:1", "C:1", "C:0"};
    QTest::newRow("get nothing from nothing")
        << QList<QByteArray>{} << QStringList{"g0", "p1"} << QStringList{":0", "-:0"};
}

void tst_BlockByteStream::readsAcrossBlocks()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, results);
    PieceStream s(pieces);
    for (int i = 0; i < steps.size(); ++i) {
        const QString step = steps.at(i);
        size_t skip = 0;
        size_t n = 0;
        if (step.startsWith('o')) {
            // For "o2:4" the part between the letter and the colon gives offset 2, and the part
            // after the colon gives length 4.
            skip = step.mid(1).section(':', 0, 0).toUInt();
            n = step.section(':', 1).toUInt();
        } else {
            n = step.mid(1).toUInt();
        }
        QByteArray out(static_cast<int>(n), '\0');
        uint8_t *dst = reinterpret_cast<uint8_t *>(out.data());
        int r = -1;
        switch (step.at(0).toLatin1()) {
            case 'p':
                r = BlockPeekBytes(&s.bs, dst, n);
                break;
            case 'o':
                r = BlockPeekOffsetBytes(&s.bs, skip, dst, n);
                break;
            case 'g':
                r = BlockGetBytes(&s.bs, dst, n);
                break;
            default:
                r = BlockSkipBytes(&s.bs, n);
                // A skip yields no bytes, so the zero filler is dropped and the result text
                // becomes ":6" rather than zeros. From here on dst no longer points into out and
                // must not be used.
                out.clear();
                break;
        }
        const QString got = QStringLiteral("%1:%2")
                                .arg(r == 0 ? QString::fromLatin1(out) : QStringLiteral("-"))
                                .arg(BlockByteStreamRemaining(&s.bs));
        QCOMPARE(got, results.at(i));
        // After every step, refused ones included, waiting for exactly the remaining count
        // succeeds and waiting for one byte more fails.
        QCOMPARE(BlockWaitBytes(&s.bs, BlockByteStreamRemaining(&s.bs)), 0);
        QCOMPARE(BlockWaitBytes(&s.bs, BlockByteStreamRemaining(&s.bs) + 1), -1);
    }
}

void tst_BlockByteStream::getMoreThanHeldChangesNothing()
{
    PieceStream s({QByteArray("12"), QByteArray("345")});
    uint8_t buf[8] = {};
    QCOMPARE(BlockSkipBytes(&s.bs, 1), 0);
    // Of the five bytes one is consumed, so a get of 5 finds only 4. It must fail without moving
    // the read position, or the next get would not start at "2".
    QCOMPARE(BlockGetBytes(&s.bs, buf, 5), -1);
    QCOMPARE(BlockByteStreamRemaining(&s.bs), size_t(4));
    QCOMPARE(BlockGetBytes(&s.bs, buf, 4), 0);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(buf), 4), QByteArray("2345"));
}

void tst_BlockByteStream::skipByteMovesToNextNonEmptyBlock()
{
    PieceStream s({QByteArray("a"), QByteArray(), QByteArray("bc")});
    uint8_t c = 0;
    QCOMPARE(BlockSkipByte(&s.bs), 0);
    // The first skip used up "a". This one has to pass the empty block before it can consume "b",
    // which leaves the position in front of "c".
    QCOMPARE(BlockSkipByte(&s.bs), 0);  // into "bc" at offset 1
    QCOMPARE(Payload(s.bs.current), QByteArray("bc"));
    QCOMPARE(s.bs.offset, size_t(1));
    QCOMPARE(BlockPeekBytes(&s.bs, &c, 1), 0);
    QCOMPARE(c, uint8_t('c'));
    QCOMPARE(BlockSkipByte(&s.bs), 0);
    QCOMPARE(BlockSkipByte(&s.bs), -1);
}

// `from` is the search offset; `expected` the code's position or, with `found` false, the
// offset a failed search leaves.
void tst_BlockByteStream::findStartCode_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<int>("skipFirst");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<bool>("helper");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("expected");

    // The explicit lengths are needed because the literals contain zero bytes, at which a length
    // taken from the C string would stop.
    const QByteArray four("\x00\x00\x00\x01", 4);
    const QByteArray three("\x00\x00\x01", 3);
    QTest::newRow("4-byte code split 00 00 | 00 01")
        << QList<QByteArray>{QByteArray("\x11\x00\x00", 3), QByteArray("\x00\x01\x65", 3)} << 0 << four
        << false << 0 << true << 1;
    QTest::newRow("split 00 | 00 00 01")
        << QList<QByteArray>{QByteArray("\x11\x22\x00", 3), QByteArray("\x00\x00\x01\x65", 4)} << 0 << four
        << false << 0 << true << 2;
    // Three zeros match from position 0, but the fourth byte is 00 instead of 01. The search must
    // retry at position 1, back in the first block; going on after the failed match would miss the
    // code.
    QTest::newRow("false start across a border resumes one byte on")
        << QList<QByteArray>{QByteArray("\x00\x00", 2), QByteArray("\x00\x00\x01", 3)} << 0 << four << false
        << 0 << true << 1;
    // The data holds only two zeros before the 01. Nothing at the end could begin a code, so the
    // failed search leaves the offset at the full length, 6.
    QTest::newRow("3-byte code is not a 4-byte code")
        << QList<QByteArray>{QByteArray("\x11\x00\x00\x01\x65\x22", 6)} << 0 << four << false << 0 << false
        << 6;
    // Starting at 1 steps over the code at 0. The next one begins one byte into the second block,
    // at 4 + 1 = 5.
    QTest::newRow("search from an offset in a later block")
        << QList<QByteArray>{QByteArray("\x00\x00\x00\x01", 4), QByteArray("\x41\x00\x00\x00\x01\x41", 6)}
        << 0 << four << false << 1 << true << 5;
    // Two bytes are consumed first, so the code at byte 2 of the block is reported as 0.
    QTest::newRow("offset counts from the read position")
        << QList<QByteArray>{QByteArray("\x99\x99\x00\x00\x00\x01\x41", 7)} << 2 << four << false << 0 << true
        << 0;
    QTest::newRow("offset beyond the data")
        << QList<QByteArray>{QByteArray("\x00\x00\x01", 3)} << 0 << three << false << 3 << false << 3;
    // The five bytes end in 00 00, which may be the first half of a code. The offset therefore
    // stops at 3 rather than 5.
    QTest::newRow("failure leaves the pending partial match")
        << QList<QByteArray>{QByteArray("\x41\x42", 2), QByteArray("\x43\x00\x00", 3)} << 0 << four << false
        << 0 << false << 3;
    QTest::newRow("helper: code inside a block")
        << QList<QByteArray>{QByteArray("\x40\x01\x0C\x00\x00\x01\x42\x01", 8)} << 0 << three << true << 0
        << true << 3;
    QTest::newRow("helper: code ending a block, nothing after it in that block")
        << QList<QByteArray>{QByteArray("\x40\x01\x0C\x55\x00\x00\x01", 7), QByteArray("\x42\x01", 2)} << 0
        << three << true << 1 << true << 4;
    // The zero ending the first block and the 00 01 opening the second form the code, so its
    // position is 5 even though neither block contains it whole.
    QTest::newRow("helper: code split over blocks")
        << QList<QByteArray>{QByteArray("\x40\x01\x0C\x55\x66\x00", 6), QByteArray("\x00\x01\x42", 3)} << 0
        << three << true << 1 << true << 5;
    QTest::newRow("helper: no code, partial match kept")
        << QList<QByteArray>{QByteArray("\x40\x01\x0C\x55\x66\x00\x00", 7)} << 0 << three << true << 0
        << false << 5;
}

void tst_BlockByteStream::findStartCode()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(int, skipFirst);
    QFETCH(QByteArray, code);
    QFETCH(bool, helper);
    QFETCH(int, from);
    QFETCH(bool, found);
    QFETCH(int, expected);
    PieceStream s(pieces);
    QCOMPARE(BlockSkipBytes(&s.bs, static_cast<size_t>(skipFirst)), 0);
    size_t offset = static_cast<size_t>(from);
    // With a null helper the code is matched byte by byte. The table passes the helper only
    // together with the 3-byte code, and the result and offset follow the same rules either way.
    const int r =
        BlockFindStartCodeFromOffset(&s.bs, &offset, reinterpret_cast<const uint8_t *>(code.constData()),
                                     code.size(), helper ? startcode_FindAnnexB : nullptr);
    QCOMPARE(r == 0, found);
    QCOMPARE(static_cast<int>(offset), expected);
}

void tst_BlockByteStream::findResumesAtPendingMatch()
{
    const QByteArray four("\x00\x00\x00\x01", 4);
    const uint8_t *code = reinterpret_cast<const uint8_t *>(four.constData());
    PieceStream s({QByteArray("\x00\x00\x00\x01\x67\x42\x00", 7)});
    // Starts behind the first byte of the code at 0, so that this code is not found again.
    size_t offset = 1;
    QCOMPARE(BlockFindStartCodeFromOffset(&s.bs, &offset, code, 4, nullptr), -1);
    QCOMPARE(offset, size_t(6));  // the trailing 00 may begin the next code
    BlockByteStreamPush(&s.bs, MakeBlock(QByteArray("\x00\x00\x01\x68", 4)));
    // The kept 00 at position 6 and the new 00 00 01 complete the code. A search resumed at 7, the
    // old end of the data, would have missed it.
    QCOMPARE(BlockFindStartCodeFromOffset(&s.bs, &offset, code, 4, nullptr), 0);
    QCOMPARE(offset, size_t(6));
}

void tst_BlockByteStream::popTrimsOnlyBlock()
{
    PieceStream s({QByteArray("abcdef")});
    BlockSkipBytes(&s.bs, 2);
    // With a single block in the stream, pop cuts off the two consumed bytes and hands over the
    // rest. The stream is left without a chain, and the caller owns the block.
    Block *b = BlockByteStreamPop(&s.bs);
    QVERIFY(b);
    QCOMPARE(Payload(b), QByteArray("cdef"));
    QVERIFY(!s.bs.chain && !s.bs.current);
    QCOMPARE(b->SetBufferSize(3), 0x5000);  // a trimmed block still resizes from its data
    // The new size counts from the trimmed start, so three bytes are "cde" and not "abc".
    QCOMPARE(Payload(b), QByteArray("cde"));
    delete b;
    QVERIFY(!BlockByteStreamPop(&s.bs));
}

void tst_BlockByteStream::popHandsBackLastBlock()
{
    PieceStream s({QByteArray("ab"), QByteArray("cd"), QByteArray("ef")});
    BlockSkipBytes(&s.bs, 3);
    // The read position is inside "cd", yet pop takes the block at the end of the chain, not the
    // current one.
    Block *b = BlockByteStreamPop(&s.bs);
    QCOMPARE(Payload(b), QByteArray("ef"));
    delete b;
    // The flush released "ab"; "cd" stays with its read position.
    QCOMPARE(Count(s.bs.chain), 1);
    QCOMPARE(BlockByteStreamRemaining(&s.bs), size_t(1));
}

void tst_BlockByteStream::flushReleasesConsumedAndEmpty()
{
    PieceStream s({QByteArray("ab"), QByteArray(), QByteArray("c"), QByteArray("de")});
    BlockSkipBytes(&s.bs, 3);  // ends exactly at the end of "c"
    BlockByteStreamFlush(&s.bs);
    QCOMPARE(Count(s.bs.chain), 1);
    QCOMPARE(Payload(s.bs.current), QByteArray("de"));
    // The position stood at the end of "c". Once that block is released it has to become the start
    // of "de", as an offset kept from a freed block would point to the wrong byte.
    QCOMPARE(s.bs.offset, size_t(0));
}

void tst_BlockByteStream::takeOverExactBlock()
{
    PieceStream s({QByteArray("xx"), QByteArray("unit"), QByteArray("rest")});
    // The required count must equal the current block exactly. Six bytes would span "xx" and
    // "unit", and further down 3 is refused as well because "unit" holds 4.
    QVERIFY(!IsRequiredDataInCurBlock(&s.bs, 2 + 4));
    BlockSkipBytes(&s.bs, 2);
    // Releases the consumed "xx" and makes "unit" the current block, which the exact match depends
    // on.
    BlockByteStreamFlush(&s.bs);
    QVERIFY(!IsRequiredDataInCurBlock(&s.bs, 3));
    QVERIFY(IsRequiredDataInCurBlock(&s.bs, 4));
    Block *unit = PopCurBlockFromList(&s.bs);
    QCOMPARE(Payload(unit), QByteArray("unit"));
    // The block must come out unlinked, or whoever receives it would still be holding "rest"
    // through it.
    QVERIFY(!unit->next);
    delete unit;
    QCOMPARE(Payload(s.bs.current), QByteArray("rest"));
    QCOMPARE(Payload(s.bs.chain), QByteArray("rest"));

    // Taking over a block in the middle of the chain relinks its predecessor.
    PieceStream m({QByteArray("a"), QByteArray("bc"), QByteArray("d")});
    // The current block is set by hand, because skipping and flushing would release "a" and leave
    // no predecessor to relink.
    m.bs.current = m.bs.chain->next;
    delete PopCurBlockFromList(&m.bs);
    QCOMPARE(Payload(m.bs.chain), QByteArray("a"));
    QCOMPARE(Payload(m.bs.chain->next), QByteArray("d"));

    __tag_BLOCK_BYTESTREAM empty;
    BlockByteStreamInit(&empty);
    QVERIFY(!PopCurBlockFromList(&empty));
    // Without a current block even a requirement of zero bytes is not met.
    QVERIFY(!IsRequiredDataInCurBlock(&empty, 0));
}

void tst_BlockByteStream::chainGather()
{
    Block *single = MakeBlock("one");
    // A chain of one block is returned as it is, with no new block, so it is deleted only once.
    QCOMPARE(BlockChainGather(single), single);
    delete single;
    QVERIFY(!BlockChainGather(nullptr));

    Block *chain = nullptr;
    const char *parts[] = {"ab", "", "cde"};
    for (int i = 0; i < 3; ++i) {
        Block *b = MakeBlock(parts[i]);
        // Each block gets its own times, so the checks below can tell that the gathered block
        // takes them from the first one: 100 and 50, with the flags of type I.
        b->pts = 100 + i;
        b->dts = 50 + i;
        b->flags = i == 0 ? BLOCK_FLAG_TYPE_I : BLOCK_FLAG_TYPE_P;
        b->length = 10;
        BlockChainAppend(&chain, b);
    }
    int count = 0;
    int64_t size = 0;
    int64_t length = 0;
    BlockChainProperties(chain, &count, &size, &length);
    QCOMPARE(count, 3);
    QCOMPARE(size, int64_t(5));
    QCOMPARE(length, int64_t(30));
    // Sizes 2 + 0 + 3 give 5 bytes, and three lengths of 10 give 30. The result replaces the
    // chain, which is neither used nor released after this.
    Block *one = BlockChainGather(chain);
    QCOMPARE(Payload(one), QByteArray("abcde"));
    QCOMPARE(one->pts, qint64(100));
    QCOMPARE(one->dts, qint64(50));
    QCOMPARE(one->flags, int(BLOCK_FLAG_TYPE_I));
    QCOMPARE(one->length, qint64(30));
    QVERIFY(!one->next);
    delete one;
}

void tst_BlockByteStream::chainAppendAndDuplicate()
{
    Block *head = nullptr;
    // Points to the link that the next append will fill, at first the head itself, so appending
    // needs no walk from the start.
    Block **last = &head;
    Block *pair = MakeBlock("1");
    pair->next = MakeBlock("2");
    // The appended piece is itself a chain of two, so the pointer has to move to the link behind
    // "2". Stopping behind "1" would let the next append overwrite "2".
    BlockChainLastAppend(&last, pair);
    BlockChainLastAppend(&last, MakeBlock("3"));
    QCOMPARE(Count(head), 3);
    QVERIFY(last == &head->next->next->next);

    head->pts = 7;
    head->dts = 6;
    head->flags = BLOCK_FLAG_TYPE_B;
    head->length = 5;
    head->timestamp = 99;
    // Only the one block is duplicated: its properties carry over, but it has its own buffer and
    // no successor, so it can be deleted apart from the chain.
    Block *copy = BlockDuplicate(head);
    QCOMPARE(Payload(copy), QByteArray("1"));
    QVERIFY(copy->buffer != head->buffer);
    QCOMPARE(copy->pts, qint64(7));
    QCOMPARE(copy->dts, qint64(6));
    QCOMPARE(copy->flags, int(BLOCK_FLAG_TYPE_B));
    QCOMPARE(copy->length, qint64(5));
    QVERIFY(!copy->next);
    delete copy;
    BlockChainRelease(head);
}

void tst_BlockByteStream::bufferChain()
{
    __tag_SOUT_BUFFER_CHAIN c;
    BufferChainInit(&c);
    QVERIFY(!BufferChainGet(&c));
    Block *pair = MakeBlock("a");
    pair->next = MakeBlock("b");
    // Appending a linked pair counts both blocks, which brings the count to 3 with the next one.
    BufferChainAppend(&c, pair);
    BufferChainAppend(&c, MakeBlock("c"));
    QCOMPARE(c.count, 3);
    QCOMPARE(Payload(BufferChainPeek(&c)), QByteArray("a"));
    for (const char *expected : {"a", "b", "c"}) {
        Block *b = BufferChainGet(&c);
        QCOMPARE(Payload(b), QByteArray(expected));
        // Each block leaves the chain unlinked, so deleting it does not touch those still queued.
        QVERIFY(!b->next);
        delete b;
    }
    QCOMPARE(c.count, 0);
    // Once drained, the append link must point back to the head. Otherwise the next append would
    // write into the link of a deleted block.
    QVERIFY(c.last_link == &c.first);
    BufferChainAppend(&c, MakeBlock("d"));
    BufferChainAppend(&c, MakeBlock("e"));
    BufferChainClean(&c);
    QCOMPARE(c.count, 0);
    QVERIFY(!c.first);
}

// Nothing here uses events or signals, so the tests run without an application object.
QTEST_APPLESS_MAIN(tst_BlockByteStream)
#include "tst_BlockByteStream.moc"
