// The AVI chunk reader on RIFF bytes built in the test: the tree of lists and chunks, the
// passed-over 'movi', chunks a short RIFF size leaves at root level, OpenDML index chunks, the
// header, stream-header and format bodies with their short and oversized forms, counting,
// lookup and release.
#include <QtTest>

#include "AviBytes.h"
#include "MemoryAccess.h"
#include "media/access/StreamVlc.h"
#include "media/avi/LibAVI.h"

using namespace AviBytes;

namespace tst_AviChunks_ {

// A code's four characters; "?" for the record of a chunk that could not be read.
QString Text(uint32_t code)
{
    // A code of 0 is how an unread chunk or an unset list type shows up.
    return code ? QString::fromLatin1(AVI_FourccText(code).text) : QStringLiteral("?");
}

// Writes the children of `list`, not the list itself, as one line: siblings are separated by
// spaces, the children of a chunk follow it in parentheses, and LIST and RIFF carry their type
// after a colon. The space in "RIFF:AVI (" is the fourth character of the code "AVI ", not a
// separator.
QString Shape(const avi_chunk_u *list)
{
    QStringList parts;
    for (const avi_chunk_u *c = list->p_first; c; c = c->p_next) {
        QString text = Text(c->i_chunk_fourcc);
        if (c->i_chunk_fourcc == AVI_FOURCC('L', 'I', 'S', 'T') ||
            c->i_chunk_fourcc == AVI_FOURCC('R', 'I', 'F', 'F'))
            text += QLatin1Char(':') + Text(c->list.i_type);
        // A list without child records gets no parentheses, which is how a passed-over 'movi'
        // prints as plain "LIST:movi".
        if (c->p_first)
            text += QLatin1Char('(') + Shape(c) + QLatin1Char(')');
        parts << text;
    }
    return parts.join(QLatin1Char(' '));
}

// The chunk tree of `bytes` read through a cached stream over memory.
struct Tree
{
    // The result is only stored, so a test can build a tree from malformed bytes and decide itself
    // what to check.
    explicit Tree(const QByteArray &bytes) : access(bytes), stream(nullptr)
    {
        access.Open(QString());
        stream.Open(&access);
        result = AVI_ChunkReadRoot(&stream, &root);
    }
    // The chunks are freed in the destructor body, while the stream passed along with them is
    // still alive; the members go only afterwards.
    ~Tree() { AVI_ChunkFreeRoot(&stream, &root); }
    // Walks down from the root, one code per level. A code may carry a zero-based index after one
    // separator character, as in "strl:1" for the second 'strl'; without it the first match is
    // taken. The chunk returned belongs to the tree and must not outlive it.
    avi_chunk_u *Find(std::initializer_list<const char *> path)
    {
        avi_chunk_u *at = &root;
        for (const char *code : path) {
            const QByteArray c(code);
            const int index = c.size() > 4 ? c.mid(5).toInt() : 0;
            at = _AVI_ChunkFind(at, AVI_FOURCC(c[0], c[1], c[2], c[3]), index);
        }
        return at;
    }
    // Keep `access` before `stream`: members are destroyed in reverse order, so the stream goes
    // before the source it reads from.
    MemoryAccess access;
    StreamVlc stream;
    avi_chunk_u root{};
    int result;
};

// A header list for 25 frames of 40000 microseconds each, one second of video, followed by the
// given stream lists.
QByteArray Hdrl(const QByteArray &strls)
{
    return List("LIST", "hdrl", Avih(40000, 25, 1) + strls);
}

}  // namespace tst_AviChunks_

using namespace tst_AviChunks_;

class tst_AviChunks : public QObject
{
    Q_OBJECT
private slots:
    void readsTree_data();
    void readsTree();
    void readsBodies();
    void audioFormats_data();
    void audioFormats();
    void indexChunks_data();
    void indexChunks();
    void findsPastShortRiff();
    void refusesBigAndMalformedChunks();
};

void tst_AviChunks::readsTree_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shape");
    const QByteArray strl =
        List("LIST", "strl", Strh("vids", "MJPG", 1, 25, 25, 0) + StrfVideo("MJPG", 320, 240));
    // The payload has an odd length, which RIFF pads to an even one; the 'idx1' behind the list
    // must still be found.
    const QByteArray movi = List("LIST", "movi", Chunk("00dc", QByteArray(101, 'x')));
    QTest::newRow("hdrl, movi passed over, idx1")
        << List("RIFF", "AVI ", Hdrl(strl) + movi + Chunk("idx1", Idx1Entry("00dc", 0x10, 4, 101)))
        << "RIFF:AVI (LIST:hdrl(avih LIST:strl(strh strf)) LIST:movi idx1)";
    // Chunks without a known meaning stay in the tree as leaves, and reading goes on to the 'strl'
    // behind them.
    QTest::newRow("junk and unknown chunks inside hdrl")
        << List("RIFF", "AVI ",
                List("LIST", "hdrl",
                     Avih(40000, 25, 1) + Chunk("JUNK", QByteArray(30, '\0')) +
                         Chunk("vprp", QByteArray(12, 'v')) + strl) +
                    movi)
        << "RIFF:AVI (LIST:hdrl(avih JUNK vprp LIST:strl(strh strf)) LIST:movi)";
    // With no size to stop at, the list reads 'INAM' and then tries once more at the end of the
    // data, which leaves the "?" record.
    QTest::newRow("list of size 0 read until its children run out")
        << QByteArray("LIST") + LE(0, 4) + QByteArray("INFO") + Chunk("INAM", QByteArray("clip", 5))
        << "LIST:INFO(INAM ?)";
    // Size 4 covers the list type and leaves no room for a child. The type stays unset, hence
    // "LIST:?", yet reading the root still succeeds.
    QTest::newRow("list of size 4 is refused")
        << QByteArray("LIST") + LE(4, 4) + QByteArray("INFO") + Chunk("INAM", QByteArray("clip", 5))
        << "LIST:?";
    // The size is 4 for the type, 8 for the chunk header and 56 for the body. mid(8) strips the
    // code and size from a normal 'avih' so that its body can be put under 'ON2h'; all three codes
    // must come out as their AVI counterparts.
    QTest::newRow("ON2 header becomes RIFF AVI")
        << QByteArray("ON2 ") + LE(4 + 8 + 56, 4) + QByteArray("ON2f") + Chunk("ON2h", Avih(1, 1, 1).mid(8))
        << "RIFF:AVI (avih)";
    // The 'JUNK' after the index must not show up in the shape.
    QTest::newRow("root ends at a root-level idx1")
        << List("RIFF", "AVI ", Hdrl(strl)) + Chunk("idx1", QByteArray()) + Chunk("JUNK", QByteArray(8, '\0'))
        << "RIFF:AVI (LIST:hdrl(avih LIST:strl(strh strf))) idx1";
    // A chunk that cannot be read stays in its list as a bare record and ends the list.
    QTest::newRow("null code ends reading") << List("RIFF", "AVI ", Hdrl(strl) + QByteArray(12, '\0'))
                                            << "RIFF:AVI (LIST:hdrl(avih LIST:strl(strh strf)) ?) ?";
}

void tst_AviChunks::readsTree()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shape);
    Tree tree(bytes);
    // This holds for the damaged rows too: a chunk that cannot be read shortens the tree but does
    // not make the root fail.
    QCOMPARE(tree.result, int(AVI_OK));
    // The root has no bytes of its own in the data; it is a made-up LIST of type 'root' that holds
    // the top-level chunks.
    QCOMPARE(tree.root.i_chunk_fourcc, AVI_FOURCC('L', 'I', 'S', 'T'));
    QCOMPARE(tree.root.list.i_type, AVI_FOURCC('r', 'o', 'o', 't'));
    QCOMPARE(Shape(&tree.root), shape);
}

void tst_AviChunks::readsBodies()
{
    // The stream header says MJPG and the format says H264, so the compression checked below can
    // only come from 'strf'.
    const QByteArray strl = List("LIST", "strl",
                                 Strh("vids", "MJPG", 1001, 30000, 300, 4096) +
                                     StrfVideo("H264", 640, 480, 24, QByteArray("\x01\x02\x03", 3)) +
                                     Chunk("strd", QByteArray("abc")) + Chunk("strn", QByteArray("cam")));
    Tree tree(List("RIFF", "AVI ", List("LIST", "hdrl", Avih(33366, 300, 1, 0x910) + strl)));
    const avi_chunk_u *avih = tree.Find({"RIFF", "hdrl", "avih"});
    QVERIFY(avih);
    QCOMPARE(avih->avih.i_microsecperframe, 33366u);
    QCOMPARE(avih->avih.i_totalframes, 300u);
    QCOMPARE(avih->avih.i_flags, 0x910u);
    QCOMPARE(avih->avih.i_width, 320u);
    const avi_chunk_u *strh = tree.Find({"RIFF", "hdrl", "strl", "strh"});
    QCOMPARE(Text(strh->strh.i_type), QStringLiteral("vids"));
    // Rate divided by scale is the frame rate: 30000 / 1001 is about 29.97 frames per second.
    QCOMPARE(strh->strh.i_scale, 1001u);
    QCOMPARE(strh->strh.i_rate, 30000u);
    // A video format clears the stream header's sample size.
    QCOMPARE(strh->strh.i_samplesize, 0u);
    const avi_chunk_u *strf = tree.Find({"RIFF", "hdrl", "strl", "strf"});
    QCOMPARE(strf->strf.i_cat, int(AVI_CAT_VIDEO));
    QCOMPARE(Text(strf->strf.bih.biCompression), QStringLiteral("H264"));
    QCOMPARE(strf->strf.bih.biWidth, 640);
    // The bytes behind the bitmap header are kept with their count, here 3, and are compared by
    // length because they need not be text.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(strf->strf.p_extra), int(strf->strf.i_extra)),
             QByteArray("\x01\x02\x03", 3));
    const avi_chunk_u *strd = tree.Find({"RIFF", "hdrl", "strl", "strd"});
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(strd->strd.p_data), int(strd->strd.i_size)),
             QByteArray("abc"));
    const avi_chunk_u *strn = tree.Find({"RIFF", "hdrl", "strl", "strn"});
    // For text chunks `p_type` is a readable label for the kind of chunk, while `p_str` is the
    // text read from it.
    QCOMPARE(QByteArray(strn->strz.p_type), QByteArray("stream name"));
    QCOMPARE(QByteArray(strn->strz.p_str), QByteArray("cam"));
    QCOMPARE(_AVI_ChunkCount(tree.Find({"RIFF", "hdrl"}), AVI_FOURCC('s', 't', 'r', 'l')), 1);
    // The index counts from zero, so with a single 'strl' index 1 finds nothing and gives null.
    QCOMPARE(_AVI_ChunkFind(tree.Find({"RIFF", "hdrl"}), AVI_FOURCC('s', 't', 'r', 'l'), 1),
             static_cast<avi_chunk_u *>(nullptr));
}

void tst_AviChunks::audioFormats_data()
{
    QTest::addColumn<QByteArray>("strf");
    QTest::addColumn<int>("cbSize");
    QTest::addColumn<QByteArray>("extra");
    QTest::newRow("PCM of 18 bytes") << StrfAudio(1, 2, 48000, 4, 16, QByteArray(), 0) << 0 << QByteArray();
    QTest::newRow("tag 0x00FF with 2 extra bytes")
        << StrfAudio(0xFF, 2, 48000, 1, 16, QByteArray("\x12\x10", 2)) << 2 << QByteArray("\x12\x10", 2);
    // The format claims 40 extra bytes but carries 3, so both the count and the data must shrink
    // to 3.
    QTest::newRow("cbSize beyond the chunk is cut")
        << StrfAudio(0x55, 2, 44100, 1, 0, QByteArray("\x01\x02\x03", 3), 40) << 3
        << QByteArray("\x01\x02\x03", 3);
    // With format tag 1 the two bytes present are ignored and `cbSize` is reset to 0.
    QTest::newRow("PCM keeps no extra bytes")
        << StrfAudio(1, 1, 8000, 2, 16, QByteArray("\x01\x02", 2)) << 0 << QByteArray();
}

void tst_AviChunks::audioFormats()
{
    QFETCH(QByteArray, strf);
    QFETCH(int, cbSize);
    QFETCH(QByteArray, extra);
    // The stream header has to come first: its type 'auds' makes the reader take the following
    // 'strf' as an audio format. No RIFF is needed around the list.
    Tree tree(List("LIST", "strl", Strh("auds", "\0\0\0\0", 1, 48000, 0, 4) + strf));
    const avi_chunk_u *chunk = tree.Find({"strl", "strf"});
    QVERIFY(chunk);
    QCOMPARE(chunk->strf.i_cat, int(AVI_CAT_AUDIO));
    QCOMPARE(int(chunk->strf.wf.cbSize), cbSize);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(chunk->strf.p_extra), int(chunk->strf.i_extra)),
             extra);
}

void tst_AviChunks::indexChunks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    // A standard index header of 24 bytes: 2 words per entry, subtype 0, type 1, 3 entries in use,
    // the chunk code, the 64-bit base offset 0x1000 (4096 in the expected text) and 4 reserved
    // bytes.
    const QByteArray stdHeader =
        LE(2, 2) + LE(0, 1) + LE(1, 1) + LE(3, 4) + QByteArray("00dc") + LE(0x1000, 8) + LE(0, 4);
    // Three pairs of offset and size, 8 bytes each; the expected texts show only the first,
    // 100/10.
    const QByteArray entries =
        LE(100, 4) + LE(10, 4) + LE(200, 4) + LE(0x80000014, 4) + LE(300, 4) + LE(30, 4);
    QTest::newRow("ix00 read as indx")
        << Chunk("ix00", stdHeader + entries) << "indx type=1 sub=0 base=4096 n=3 first=100/10";
    QTest::newRow("00ix read as indx")
        << Chunk("00ix", stdHeader + entries) << "indx type=1 sub=0 base=4096 n=3 first=100/10";
    QTest::newRow("xi00 is unknown") << Chunk("xi00", stdHeader + entries) << "xi00";
    // The header still claims 3 entries, but 16 bytes hold only two of 8, so the count must drop
    // to 2.
    QTest::newRow("entries in use cut to the chunk")
        << Chunk("indx", stdHeader + entries.left(16)) << "indx type=1 sub=0 base=4096 n=2 first=100/10";
    // A super index has 4 words per entry: a 64-bit offset, a size and a duration. The first
    // offset, 0x123456789 or 4886718345, does not fit in 32 bits, so a truncated read would fail
    // the row.
    const QByteArray superHeader =
        LE(4, 2) + LE(0, 1) + LE(0, 1) + LE(2, 4) + QByteArray("00dc") + QByteArray(12, '\0');
    QTest::newRow("super index") << Chunk("indx", superHeader + LE(0x123456789ULL, 8) + LE(64, 4) +
                                                      LE(25, 4) + LE(9000, 8) + LE(64, 4) + LE(25, 4))
                                 << "indx type=0 sub=0 base=0 n=2 first=4886718345/64";
    // For type 7 no entry array is made, but the count of 3 from the header stays; nobody may take
    // that count as proof that entries exist.
    QTest::newRow("unknown type") << Chunk("indx",
                                           LE(2, 2) + LE(0, 1) + LE(7, 1) + LE(3, 4) + QByteArray("00dc"))
                                  << "indx type=7 sub=0 base=0 n=3 first=none";
    // An entry takes 16 bytes, so 20 / 16 gives one and the last 4 bytes are ignored.
    QTest::newRow("idx1 of 20 bytes holds one entry")
        << Chunk("idx1", Idx1Entry("00dc", 0x10, 4, 100) + QByteArray(4, 'x')) << "idx1 n=1 first=00dc@4";
    QTest::newRow("empty idx1") << Chunk("idx1", QByteArray()) << "idx1 n=0 first=none";
}

void tst_AviChunks::indexChunks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    Tree tree(bytes);
    const avi_chunk_u *c = tree.root.p_first;
    QVERIFY(c);
    QString text = Text(c->i_chunk_fourcc);
    if (c->i_chunk_fourcc == AVI_FOURCC('i', 'n', 'd', 'x')) {
        const avi_chunk_indx_s &x = c->indx;
        QString first = QStringLiteral("none");
        // The array that is set tells which layout was read, standard or super; with neither, the
        // text stays "none".
        if (x.std)
            first = QStringLiteral("%1/%2").arg(x.std[0].i_offset).arg(x.std[0].i_size);
        if (x.super)
            first = QStringLiteral("%1/%2").arg(x.super[0].i_offset).arg(x.super[0].i_size);
        text += QStringLiteral(" type=%1 sub=%2 base=%3 n=%4 first=%5")
                    .arg(x.i_indextype)
                    .arg(x.i_indexsubtype)
                    .arg(x.i_baseoffset)
                    .arg(x.i_entriesinuse)
                    .arg(first);
    } else if (c->i_chunk_fourcc == AVI_FOURCC('i', 'd', 'x', '1')) {
        const avi_chunk_idx1_s &x = c->idx1;
        text += QStringLiteral(" n=%1 first=%2")
                    .arg(x.i_entry_count)
                    .arg(x.entry ? Text(x.entry[0].i_fourcc) + QLatin1Char('@') +
                                       QString::number(x.entry[0].i_pos)
                                 : QStringLiteral("none"));
    }
    QCOMPARE(text, expected);
}

void tst_AviChunks::findsPastShortRiff()
{
    // A RIFF size that covers only its header part leaves 'movi' and 'idx1' at root level.
    const QByteArray hdrl = Hdrl(QByteArray());
    // The size counts only the type and the 'hdrl' list, so the RIFF ends before 'movi' and
    // 'idx1'.
    const QByteArray bytes = QByteArray("RIFF") + LE(4 + hdrl.size(), 4) + QByteArray("AVI ") + hdrl +
                             List("LIST", "movi", Chunk("00dc", QByteArray(4, 'x'))) +
                             Chunk("idx1", Idx1Entry("00dc", 0x10, 4, 4));
    Tree tree(bytes);
    QCOMPARE(Shape(&tree.root), QStringLiteral("RIFF:AVI (LIST:hdrl(avih)) LIST:movi idx1"));
    avi_chunk_u *riff = tree.Find({"RIFF"});
    // The search starts at the RIFF, yet it must reach chunks that the shape above shows beside
    // it, not inside it.
    QVERIFY(_AVI_ChunkFind(riff, AVI_FOURCC('i', 'd', 'x', '1'), 0));
    QVERIFY(_AVI_ChunkFind(riff, AVI_FOURCC('m', 'o', 'v', 'i'), 0));
    // Counting does not look past the RIFF as the search does: it takes only direct children, so
    // the same 'idx1' counts as 0.
    QCOMPARE(_AVI_ChunkCount(riff, AVI_FOURCC('i', 'd', 'x', '1')), 0);
}

void tst_AviChunks::refusesBigAndMalformedChunks()
{
    // A body above 100000000 bytes is not read: the reading of its list ends there (and the
    // root's next attempt stops at the same chunk).
    Tree big(List("LIST", "hdrl", ChunkSized("avih", 100000000, QByteArray(56, '\0')) + Avih(1, 1, 1)));
    // The first 'avih' is the refused record inside 'hdrl', the second the root's attempt at the
    // same place. The well-formed header behind it is never reached.
    QCOMPARE(Shape(&big.root), QStringLiteral("LIST:hdrl(avih) avih"));
    QCOMPARE(big.Find({"hdrl", "avih"})->avih.i_microsecperframe, 0u);
    // A format without a stream header before it in its list.
    Tree malformed(List("LIST", "strl", StrfVideo("MJPG", 8, 8) + Strh("vids", "MJPG", 1, 25, 1, 0)));
    // The refused 'strf' ends its list, so the 'strh' after it is not read and cannot help; the
    // root then fails on the same 'strf'.
    QCOMPARE(Shape(&malformed.root), QStringLiteral("LIST:strl(strf) strf"));
    // A short body: the header needs its 14 words.
    Tree shortBody(Chunk("avih", QByteArray(20, '\1')) + Chunk("JUNK", QByteArray(4, '\0')));
    // 14 words are 56 bytes and only 20 are there. The chunk lies directly in the root, so its
    // failure ends the root and 'JUNK' is missing.
    QCOMPARE(Shape(&shortBody.root), QStringLiteral("avih"));
}

QTEST_GUILESS_MAIN(tst_AviChunks)
#include "tst_AviChunks.moc"
