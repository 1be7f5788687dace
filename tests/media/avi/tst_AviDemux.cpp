// The AVI demuxer on files built in the test: stream ids, the time helpers and codec table,
// finding the RIFF header, the base of 'idx1' offsets, the choice between 'idx1' and OpenDML
// indexes (super index included), indexes without key frames, extending an index by scanning,
// positioning on an entry and on a byte, the audio block sizes, the refusal of more than 100
// streams, and seeks near the end, with sound as track 0 and with no frame duration.
#include <QtTest>
#include <memory>

#include "AviBytes.h"
#include "OpenedDemux.h"
#include "media/avi/DemuxAVI.h"

using namespace AviBytes;

namespace tst_AviDemux_ {

// A demuxer opened over bytes in memory, with the entry positions of a track's index.
struct Opened : OpenedDemux<DemuxAVI>
{
    using OpenedDemux::OpenedDemux;
    // Lists i_pos of the entries in index order, the order chunk numbers count in, so tests can
    // compare a whole index with one QList. The value is where the chunk's 8-byte header begins in
    // the file, not where its data begins.
    QList<qint64> Positions(unsigned track)
    {
        QList<qint64> out;
        const avi_index_t &idx = demux.Track(track)->idx;
        for (uint32_t i = 0; i < idx.i_size; ++i)
            out << idx.p_entry[i].i_pos;
        return out;
    }
};

// Mono 16-bit PCM. The scale is 1 and the rate is the sampling rate, so with a sample size of 2
// the track is timed by bytes: 16000 bytes make one second. `rate` goes into both headers, which
// keeps them in agreement.
Stream Audio(quint32 rate = 8000, quint16 blockAlign = 2, quint32 sampleSize = 2)
{
    return Stream{Strh("auds", "\0\0\0\0", 1, rate, 0, sampleSize), StrfAudio(1, 1, rate, blockAlign, 16)};
}

// The sample size 0 marks a track timed by chunks instead of bytes: at 25 fps chunk n starts at n
// * 40 ms.
Stream Video(quint32 fps = 25)
{
    return Stream{Strh("vids", "MJPG", 1, fps, 0, 0), StrfVideo("MJPG", 16, 16)};
}

// `count` chunks of `id` with `size` bytes each (filled with their number).
QByteArray Chunks(const char *id, int count, int size)
{
    // An even `size` needs no padding, so the chunks lie size + 8 bytes apart. Several tests count
    // on this, for example with a step of 108 for 100 data bytes.
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += Chunk(id, QByteArray(size, char('0' + i % 10)));
    return out;
}

// The 'idx1' entries of the chunks in `movi` (offsets from the 'movi' type field), with key
// frames as `key` says.
QByteArray Idx1Of(const QByteArray &movi, std::function<quint32(int index, const QByteArray &id)> flags)
{
    // Walks the chunk headers one after another without going into lists: a 'rec ' list would get
    // a single entry named LIST. Fewer than 8 bytes left cannot hold a header and end the walk.
    QByteArray idx1;
    int at = 0;
    int n = 0;
    while (at + 8 <= movi.size()) {
        const QByteArray id = movi.mid(at, 4);
        // The sizes are little-endian. Without the uchar casts, a byte of 0x80 or more would be
        // sign-extended where char is signed and spoil the higher bytes.
        const quint32 size = quint32(uchar(movi[at + 4])) | quint32(uchar(movi[at + 5])) << 8 |
                             quint32(uchar(movi[at + 6])) << 16 | quint32(uchar(movi[at + 7])) << 24;
        // `n` counts the chunks of all streams together, so a callback that wants the number
        // within one stream has to work it out. The 4 added to `at` is the 'movi' type field,
        // which lies before the first chunk.
        idx1 += Idx1Entry(id.constData(), flags(n++, id), quint32(4 + at), size);
        // Chunks are padded to an even length, but the pad byte is not part of the size field: a
        // size of 5 advances by 8 + 5 + 1 = 14.
        at += 8 + int(size + (size & 1));
    }
    return idx1;
}

// The stream count in the main header is taken from `streams`, so the two cannot disagree. The
// defaults describe 50 frames of 40 ms, or 2 seconds.
QByteArray PlainFile(const QList<Stream> &streams, const QByteArray &movi, const QByteArray &idx1,
                     quint32 usPerFrame = 40000, quint32 frames = 50)
{
    return File(Avih(usPerFrame, frames, quint32(streams.size())), streams, movi, idx1);
}

}  // namespace tst_AviDemux_

using namespace tst_AviDemux_;

// The class has no fields and each test builds its own bytes, so the tests do not depend on their
// order. A slot ending in _data fills the rows for the slot of the same name, and the column names
// and types must match the QFETCH lines there.
class tst_AviDemux : public QObject
{
    Q_OBJECT
private slots:
    void streamIds_data();
    void streamIds();
    void timeHelpers_data();
    void timeHelpers();
    void codecs_data();
    void codecs();
    void findsRiff_data();
    void findsRiff();
    void idx1Base_data();
    void idx1Base();
    void indexChoice_data();
    void indexChoice();
    void superIndexStopsAtUnreadableSubIndex();
    void idx1EntriesByStream();
    void indexWithoutKeyFrames();
    void scanningExtendsIndexes();
    void bytePositioning();
    void audioBlockSizes_data();
    void audioBlockSizes();
    void refusesMoreThan100Streams();
    void seeks_data();
    void seeks();
};

// Two leading digits give a stream number from 0 to 99, so 100 can stand for "no number" without
// meeting a real stream. A number can still come with an unknown category: "05xx" gives 5 and
// AVI_CAT_UNKNOWN.
void tst_AviDemux::streamIds_data()
{
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<unsigned>("number");
    QTest::addColumn<unsigned>("category");
    QTest::newRow("video") << QByteArray("00dc") << 0u << unsigned(AVI_CAT_VIDEO);
    QTest::newRow("uncompressed video") << QByteArray("07db") << 7u << unsigned(AVI_CAT_VIDEO);
    QTest::newRow("AC video") << QByteArray("00AC") << 0u << unsigned(AVI_CAT_VIDEO);
    QTest::newRow("audio") << QByteArray("01wb") << 1u << unsigned(AVI_CAT_AUDIO);
    QTest::newRow("subtitle") << QByteArray("12tx") << 12u << unsigned(AVI_CAT_SUBTITLE);
    QTest::newRow("palette change") << QByteArray("99pc") << 99u << unsigned(AVI_CAT_PALETTE);
    QTest::newRow("unknown kind") << QByteArray("05xx") << 5u << unsigned(AVI_CAT_UNKNOWN);
    QTest::newRow("letters first") << QByteArray("ab01") << 100u << unsigned(AVI_CAT_UNKNOWN);
    QTest::newRow("one digit") << QByteArray("0x01") << 100u << unsigned(AVI_CAT_UNKNOWN);
}

void tst_AviDemux::streamIds()
{
    QFETCH(QByteArray, id);
    QFETCH(unsigned, number);
    QFETCH(unsigned, category);
    unsigned n = 0;
    unsigned c = 0;
    DemuxAVI::AVI_ParseStreamHeader(AVI_FOURCC(id[0], id[1], id[2], id[3]), &n, &c);
    QCOMPARE(n, number);
    QCOMPARE(c, category);
}

// `dpts` is the time in microseconds of position `n`, which counts chunks when the sample size is
// 0 and bytes otherwise. `chunk` and `byte` are the way back from time `t`.
void tst_AviDemux::timeHelpers_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("scale");
    QTest::addColumn<quint32>("sampleSize");
    QTest::addColumn<qint64>("n");
    QTest::addColumn<qint64>("dpts");
    QTest::addColumn<qint64>("t");
    QTest::addColumn<qint64>("chunk");
    QTest::addColumn<qint64>("byte");
    // 50 chunks at 25 per second are 2000000 us, and 1000000 us lead back to chunk 25. The byte
    // result is 0 because the sample size is 0.
    QTest::newRow("25 fps") << 25 << 1 << 0u << qint64(50) << qint64(2000000) << qint64(1000000) << qint64(25)
                            << qint64(0);
    // 30 * 1001 / 30000 = 1.001 s, a whole number of microseconds, so both directions can be
    // compared exactly.
    QTest::newRow("29.97 fps") << 30000 << 1001 << 0u << qint64(30) << qint64(1001000) << qint64(1001000)
                               << qint64(30) << qint64(0);
    // 16000 bytes at 2 bytes a sample are 8000 samples, one second at 8000 Hz. The chunk helper
    // leaves the sample size out and gives 8000, the byte helper multiplies by it and gives 16000.
    QTest::newRow("PCM bytes") << 8000 << 1 << 2u << qint64(16000) << qint64(1000000) << qint64(1000000)
                               << qint64(8000) << qint64(16000);
    // A rate or scale of 0 in a header must give 0 in all three helpers, not a division by zero.
    QTest::newRow("rate 0") << 0 << 1 << 2u << qint64(100) << qint64(0) << qint64(1000000) << qint64(0)
                            << qint64(0);
    QTest::newRow("scale 0") << 25 << 0 << 0u << qint64(100) << qint64(0) << qint64(1000000) << qint64(0)
                             << qint64(0);
    // Ten hours are 36000000000 us and 6912000000 bytes, both beyond 32 bits. The LL suffix keeps
    // the product in this row itself from overflowing an int.
    QTest::newRow("hours of a large rate")
        << 48000 << 1 << 4u << qint64(48000LL * 4 * 3600 * 10) << qint64(36000000000LL)
        << qint64(36000000000LL) << qint64(1728000000LL) << qint64(6912000000LL);
}

void tst_AviDemux::timeHelpers()
{
    QFETCH(int, rate);
    QFETCH(int, scale);
    QFETCH(quint32, sampleSize);
    QFETCH(qint64, n);
    QFETCH(qint64, dpts);
    QFETCH(qint64, t);
    QFETCH(qint64, chunk);
    QFETCH(qint64, byte);
    // Value initialization zeroes the other members, so the results depend on the three fields set
    // below.
    avi_track_t track{};
    track.i_rate = rate;
    track.i_scale = scale;
    track.i_samplesize = sampleSize;
    QCOMPARE(qint64(DemuxAVI::AVI_GetDPTS(&track, n)), dpts);
    QCOMPARE(qint64(DemuxAVI::AVI_PTSToChunk(&track, t)), chunk);
    QCOMPARE(qint64(DemuxAVI::AVI_PTSToByte(&track, t)), byte);
}

// For sound the `fourcc` column holds the 16-bit format tag of the wave header, for video the
// four-character code. What the table does not know comes back as "undf", and so does H264 here.
// The blank in "a52 " counts as its fourth character.
void tst_AviDemux::codecs_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<quint32>("fourcc");
    QTest::addColumn<QByteArray>("codec");
    QTest::newRow("PCM") << int(AVI_CAT_AUDIO) << 0x0001u << QByteArray("araw");
    QTest::newRow("A-law") << int(AVI_CAT_AUDIO) << 0x0006u << QByteArray("alaw");
    QTest::newRow("MP3") << int(AVI_CAT_AUDIO) << 0x0055u << QByteArray("mpga");
    QTest::newRow("MPEG layer 2") << int(AVI_CAT_AUDIO) << 0x0050u << QByteArray("mpga");
    QTest::newRow("AAC") << int(AVI_CAT_AUDIO) << 0x00FFu << QByteArray("mp4a");
    QTest::newRow("AC-3") << int(AVI_CAT_AUDIO) << 0x2000u << QByteArray("a52 ");
    QTest::newRow("unknown tag") << int(AVI_CAT_AUDIO) << 0x1234u << QByteArray("undf");
    QTest::newRow("MJPG video") << int(AVI_CAT_VIDEO) << AVI_FOURCC('M', 'J', 'P', 'G') << QByteArray("MJPG");
    QTest::newRow("other video") << int(AVI_CAT_VIDEO) << AVI_FOURCC('H', '2', '6', '4')
                                 << QByteArray("undf");
}

void tst_AviDemux::codecs()
{
    QFETCH(int, category);
    QFETCH(quint32, fourcc);
    QFETCH(QByteArray, codec);
    QCOMPARE(QByteArray(AVI_FourccText(DemuxAVI::AVI_FourccGetCodec(category, fourcc)).text), codec);
}

// The rows place the limit of the search somewhere between 40 and 188 leading bytes.
void tst_AviDemux::findsRiff_data()
{
    QTest::addColumn<int>("prefix");
    QTest::addColumn<int>("result");
    QTest::newRow("at the start") << 0 << int(DEMUX_SUCCESS);
    QTest::newRow("after 40 bytes") << 40 << int(DEMUX_SUCCESS);
    QTest::newRow("after 188 bytes") << 188 << int(DEMUX_FAILED);
}

void tst_AviDemux::findsRiff()
{
    QFETCH(int, prefix);
    QFETCH(int, result);
    const QByteArray movi = Chunks("00wb", 4, 400);
    // The filler 'z' cannot be taken for a RIFF id. The 'idx1' offsets count from the 'movi' type
    // field, so they stay right when the whole file is shifted by the prefix.
    Opened o(QByteArray(prefix, 'z') +
             PlainFile({Audio()}, movi, Idx1Of(movi, [](int, const QByteArray &) { return 0x10u; })));
    QCOMPARE(o.result, result);
    // Tracks are looked at only after a successful open, since a failed one need not have any.
    if (result == DEMUX_SUCCESS)
        QCOMPARE(o.demux.Track(0)->idx.i_size, 4u);
}

// An offset can count from the data start or from the start of the file, and the bytes at data
// start + offset decide. For 2060 that place is 2056 + 2060 = 4116: a chunk id there gives 4116,
// while JUNK there means the offset is already a file position, 2060. An offset of 900000 leads
// past the end and still gets the base added, 902056.
void tst_AviDemux::idx1Base_data()
{
    QTest::addColumn<QByteArray>("second");  // the 4 bytes at data start + 2060
    QTest::addColumn<quint32>("offset");
    QTest::addColumn<qint64>("position");
    // 'movi' at 2048: its data start (the list type) at 2056, its first chunk at 2060.
    QTest::newRow("offsets from the data start") << QByteArray("01wb") << 4u << qint64(2060);
    QTest::newRow("smallest offset 2060 where a chunk id stands")
        << QByteArray("00wb") << 2060u << qint64(4116);
    QTest::newRow("smallest offset 2060 where no chunk id stands")
        << QByteArray("JUNK") << 2060u << qint64(2060);
    QTest::newRow("offset past the end of the file") << QByteArray("00wb") << 900000u << qint64(902056);
}

void tst_AviDemux::idx1Base()
{
    QFETCH(QByteArray, second);
    QFETCH(quint32, offset);
    QFETCH(qint64, position);
    const QList<Stream> streams{Audio()};
    // The first chunk at 2060 runs to 4116, where the second one begins.
    const QByteArray movi =
        Chunk("00wb", QByteArray(2048, 'a')) + Chunk(second.constData(), QByteArray(8, 'b'));
    // Builds the header list once more only to measure it, so it has to keep the same shape as the
    // one File() writes.
    const int hdrl =
        List("LIST", "hdrl", Avih(40000, 1, 1) + List("LIST", "strl", streams[0].strh + streams[0].strf))
            .size();
    // What lies before 'movi' is the 12-byte RIFF header, the 'hdrl' list and the 8-byte header of
    // the JUNK chunk. The JUNK data fills the rest up to 2048.
    const int junk = 2048 - 12 - hdrl - 8;
    QVERIFY(junk >= 0);
    Opened o(File(Avih(40000, 1, 1), streams, movi, Idx1Entry("00wb", 0x10, offset, 2048), junk));
    QCOMPARE(o.result, int(DEMUX_SUCCESS));
    // The positions in the rows hold only for this layout, so it is checked before them.
    QCOMPARE(o.demux.MoviStart(), qint64(2048));
    QCOMPARE(o.Positions(0), QList<qint64>{position});
}

// The OpenDML index is taken only when it has more entries than 'idx1'; a tie goes to 'idx1'.
// Counts stay at 4 or below because the test writes four chunks.
void tst_AviDemux::indexChoice_data()
{
    QTest::addColumn<int>("odml");
    QTest::addColumn<int>("standard");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("equal counts: standard") << 3 << 3 << "standard";
    QTest::newRow("longer OpenDML index") << 4 << 3 << "odml";
    QTest::newRow("longer standard index") << 2 << 4 << "standard";
    QTest::newRow("OpenDML only") << 2 << 0 << "odml";
}

void tst_AviDemux::indexChoice()
{
    QFETCH(int, odml);
    QFETCH(int, standard);
    QFETCH(QString, chosen);
    const QByteArray movi = Chunks("00wb", 4, 100);
    // OpenDML entries point 8 bytes into their chunk (at its data); their key bit is the
    // size's high bit being clear.
    QByteArray entries;
    // The offsets of this first round are not final. They only give the index its real size,
    // because the length of the header decides where 'movi' will lie.
    for (int i = 0; i < odml; ++i)
        entries += LE(quint32(12 + i * 108 + 8), 4) + LE(100, 4);
    Stream audio = Audio();
    // Fields in order: two 32-bit words per entry, sub-type 0, type 1 for an index of chunks, the
    // entry count, the chunk id, a 64-bit base and 4 reserved bytes. With a base of 0 the entry
    // offsets are file positions.
    audio.strf += Chunk("indx", LE(2, 2) + LE(0, 1) + LE(1, 1) + LE(odml, 4) + QByteArray("00wb") + LE(0, 8) +
                                    LE(0, 4) + entries);
    QByteArray idx1;
    for (int i = 0; i < standard; ++i)
        idx1 += Idx1Entry("00wb", 0x10, quint32(4 + i * 108), 100);
    // The OpenDML offsets are absolute: place 'movi' at a known position by building twice.
    const QByteArray probe = File(Avih(40000, 4, 1), {audio}, movi, idx1);
    // Goes back from the list type over 'LIST' and its size to the start of the list. The entries
    // have a fixed width and their number is unchanged, so the second build puts 'movi' at the
    // same place.
    const int movi0 = probe.indexOf("movi") - 8;
    entries.clear();
    for (int i = 0; i < odml; ++i)
        entries += LE(quint32(movi0 + 12 + i * 108 + 8), 4) + LE(100, 4);
    audio = Audio();
    audio.strf += Chunk("indx", LE(2, 2) + LE(0, 1) + LE(1, 1) + LE(odml, 4) + QByteArray("00wb") + LE(0, 8) +
                                    LE(0, 4) + entries);
    Opened o(File(Avih(40000, 4, 1), {audio}, movi, idx1));
    QCOMPARE(o.result, int(DEMUX_SUCCESS));
    // In rows with unequal counts the number of entries tells which index was taken. The positions
    // below are the same for both, which also checks that the 8 bytes between an OpenDML offset
    // and its chunk header were taken off.
    const int expected = chosen == QLatin1String("odml") ? odml : standard;
    QCOMPARE(int(o.demux.Track(0)->idx.i_size), expected);
    for (int i = 0; i < expected; ++i)
        QCOMPARE(o.Positions(0)[i], qint64(movi0 + 12 + i * 108));
}

// The super index names three sub-indexes: a readable one, one at 50000000 and the readable one
// again. Two entries in the end show that reading stopped at the second; if it were merely
// skipped, the third would add its two entries and make four.
void tst_AviDemux::superIndexStopsAtUnreadableSubIndex()
{
    const QByteArray movi = Chunks("00wb", 4, 100);
    auto ix = [](int first, int count, qint64 moviAt) {
        QByteArray entries;
        for (int i = first; i < first + count; ++i)
            entries += LE(quint32(moviAt + 12 + i * 108 + 8), 4) + LE(100, 4);
        // The whole chunk takes 8 + 24 + 2 * 8 = 48 bytes for two entries, the size written for
        // each sub-index in the super index below.
        return Chunk("ix00", LE(2, 2) + LE(0, 1) + LE(1, 1) + LE(count, 4) + QByteArray("00wb") + LE(0, 8) +
                                 LE(0, 4) + entries);
    };
    // Sub-indexes after 'movi' at root level: the first readable, the second beyond the end.
    auto build = [&](qint64 moviAt, qint64 subAt) {
        Stream audio = Audio();
        // Type 0 marks an index of indexes. Each of its entries has four 32-bit words: a 64-bit
        // file position, the size of the sub-index and its duration.
        audio.strf += Chunk("indx", LE(4, 2) + LE(0, 1) + LE(0, 1) + LE(3, 4) + QByteArray("00wb") +
                                        QByteArray(12, '\0') + LE(quint64(subAt), 8) + LE(48, 4) + LE(2, 4) +
                                        LE(quint64(50000000), 8) + LE(48, 4) + LE(2, 4) +
                                        LE(quint64(subAt), 8) + LE(48, 4) + LE(2, 4));
        return File(Avih(40000, 4, 1), {audio}, movi) + ix(0, 2, moviAt);
    };
    // Both positions are written with a fixed width, so a file built with zeros has the final
    // layout and the real values can be measured in it. The sub-index is the last thing in the
    // file, hence its position is the size less its own length.
    const QByteArray probe = build(0, 0);
    const qint64 moviAt = probe.indexOf("movi") - 8;
    const qint64 subAt = probe.size() - ix(0, 2, 0).size();
    Opened o(build(moviAt, subAt));
    QCOMPARE(o.result, int(DEMUX_SUCCESS));
    QCOMPARE(o.Positions(0), (QList<qint64>{moviAt + 12, moviAt + 12 + 108}));
}

void tst_AviDemux::idx1EntriesByStream()
{
    const QByteArray movi = Chunk("00dc", QByteArray(10, 'v')) + Chunk("01wb", QByteArray(10, 'a'));
    // The first chunk takes 8 + 10 bytes, so the second one lies at 4 + 18 = 22. The 05wb entry is
    // dropped because there is no stream 5, and 00tx because its category is not that of the video
    // stream.
    QByteArray idx1 = Idx1Entry("00dc", 0x10, 4, 10) + Idx1Entry("01wb", 0x10, 22, 10) +
                      Idx1Entry("05wb", 0x10, 22, 10) + Idx1Entry("00AC", 0x1010, 4, 10) +
                      Idx1Entry("00tx", 0x10, 4, 10) + Idx1Entry("01zz", 0x10, 22, 10);
    Opened o(PlainFile({Video(), Audio()}, movi, idx1));
    QCOMPARE(o.result, int(DEMUX_SUCCESS));
    // Video: 00dc and 00AC (its fix-key bit cleared); audio: 01wb and the 01zz of no category.
    QCOMPARE(o.demux.Track(0)->idx.i_size, 2u);
    QCOMPARE(o.demux.Track(0)->idx.p_entry[1].i_flags, 0x10u);
    QCOMPARE(o.demux.Track(1)->idx.i_size, 2u);
    // i_lengthtotal is the sum of the lengths before an entry: the first sound entry has 10 bytes,
    // so the second begins at byte 10. Byte positioning builds on these sums.
    QCOMPARE(o.demux.Track(1)->idx.p_entry[1].i_lengthtotal, qint64(10));
}

// An index with no key frame at all would leave a seek nothing to restart at, so every entry is
// turned into one. The flags of an index that marks some key frames are kept, as the seeks test
// relies on.
void tst_AviDemux::indexWithoutKeyFrames()
{
    const QByteArray movi = Chunks("00dc", 5, 20);
    Opened o(PlainFile({Video()}, movi, Idx1Of(movi, [](int, const QByteArray &) { return 0u; })));
    QCOMPARE(o.result, int(DEMUX_SUCCESS));
    const avi_index_t &idx = o.demux.Track(0)->idx;
    QCOMPARE(idx.i_size, 5u);
    for (uint32_t i = 0; i < idx.i_size; ++i)
        QCOMPARE(idx.p_entry[i].i_flags & AVIIF_KEYFRAME, quint32(AVIIF_KEYFRAME));
}

void tst_AviDemux::scanningExtendsIndexes()
{
    // Video and sound chunks interleaved, one 'rec ' list among them; 'idx1' names the first
    // three video chunks only.
    QByteArray movi;
    // A pair takes 38 + 48 = 86 bytes, the step of the 'idx1' offsets below. The fifth pair lies
    // inside a list and so moves everything after it by the 12 bytes of a list header.
    for (int i = 0; i < 8; ++i) {
        if (i == 4)
            movi +=
                List("LIST", "rec ", Chunk("00dc", QByteArray(30, 'v')) + Chunk("01wb", QByteArray(40, 'a')));
        else
            movi += Chunk("00dc", QByteArray(30, 'v')) + Chunk("01wb", QByteArray(40, 'a'));
    }
    QByteArray idx1;
    for (int i = 0; i < 3; ++i)
        idx1 += Idx1Entry("00dc", 0x10, quint32(4 + i * 86), 30);
    Opened o(PlainFile({Video(), Audio()}, movi, idx1));
    QCOMPARE(o.result, int(DEMUX_SUCCESS));
    QCOMPARE(o.demux.Track(0)->idx.i_size, 3u);
    // Chunk numbers start at 0, so number 5 needs six entries. The index has three, and the scan
    // must add three more, one of them from inside the 'rec ' list.
    QCOMPARE(o.demux.AVI_StreamChunkSet(0, 5), int(AVI_OK));
    QCOMPARE(o.demux.Track(0)->i_idxposc, 5u);
    QCOMPARE(o.demux.Track(0)->idx.i_size, 6u);
    // The sound chunks met on the way were indexed too.
    QCOMPARE(o.demux.Track(1)->idx.i_size, 3u);
    // Video chunk 5 lies after the 12-byte header of 'movi', four pairs of 86 bytes, the 12-byte
    // header of 'rec ' and the pair within it. The three sound entries are those between video
    // chunks 2 and 5, as the scan begins behind the last indexed chunk.
    const qint64 movi0 = o.demux.MoviStart();
    QCOMPARE(o.Positions(0).last(), movi0 + 12 + 4 * 86 + 12 + 86);
    // Past the last chunk the scan fails and the index stays as far as it got.
    QCOMPARE(o.demux.AVI_StreamChunkSet(0, 12), int(AVI_ERROR));
    QCOMPARE(o.demux.Track(0)->idx.i_size, 8u);
}

void tst_AviDemux::bytePositioning()
{
    const QByteArray movi = Chunks("00wb", 5, 400);
    Opened o(PlainFile({Audio()}, movi, Idx1Of(movi, [](int, const QByteArray &) { return 0x10u; })));
    QCOMPARE(o.result, int(DEMUX_SUCCESS));
    // The chunks hold 400 bytes each, so byte 1000 is in chunk 2, which covers 800 to 1199, at 200
    // bytes into it. i_idxposc is the chunk and i_idxposb the offset in its data.
    QCOMPARE(o.demux.AVI_StreamBytesSet(0, 1000), int(AVI_OK));
    QCOMPARE(o.demux.Track(0)->i_idxposc, 2u);
    QCOMPARE(o.demux.Track(0)->i_idxposb, 200u);
    QCOMPARE(o.demux.AVI_StreamBytesSet(0, 1999), int(AVI_OK));
    QCOMPARE(o.demux.Track(0)->i_idxposc, 4u);
    QCOMPARE(o.demux.AVI_StreamBytesSet(0, 0), int(AVI_OK));
    QCOMPARE(o.demux.Track(0)->i_idxposc, 0u);
    // 500 ms of 8000 Hz 16-bit sound is byte 8000.
    QCOMPARE(o.demux.AVI_TrackSeek(0, 100000), int(AVI_OK));
    // 100000 us at 8000 Hz are 800 samples or 1600 bytes, exactly where chunk 4 begins.
    QCOMPARE(o.demux.Track(0)->i_idxposc, 4u);
    QCOMPARE(o.demux.Track(0)->i_idxposb, 0u);
    // Five chunks hold bytes 0 to 1999. Byte 2000 is the first one outside, and scanning finds no
    // further chunk.
    QCOMPARE(o.demux.AVI_StreamBytesSet(0, 2000), int(AVI_ERROR));
}

// A missing block align is worked out for PCM from channels and bits, 2 * 16 / 8 = 4, and becomes
// 1 for MP3. The sample size of the stream header gives way to the block align only if both are
// nonzero: 4 becomes 2 when the block align is 2, but stays 4 when it is 0.
void tst_AviDemux::audioBlockSizes_data()
{
    QTest::addColumn<QByteArray>("strf");
    QTest::addColumn<quint32>("strhSampleSize");
    QTest::addColumn<quint32>("blockSize");
    QTest::addColumn<quint32>("sampleSize");
    QTest::newRow("PCM without block align") << StrfAudio(1, 2, 48000, 0, 16) << 0u << 4u << 0u;
    QTest::newRow("MP3 without block align") << StrfAudio(0x55, 2, 48000, 0, 0) << 0u << 1u << 0u;
    QTest::newRow("sample size unlike the block size") << StrfAudio(1, 1, 8000, 2, 16) << 4u << 2u << 2u;
    QTest::newRow("sample size without block align stays") << StrfAudio(1, 1, 8000, 0, 16) << 4u << 2u << 4u;
}

void tst_AviDemux::audioBlockSizes()
{
    QFETCH(QByteArray, strf);
    QFETCH(quint32, strhSampleSize);
    QFETCH(quint32, blockSize);
    QFETCH(quint32, sampleSize);
    const QByteArray movi = Chunks("00wb", 4, 100);
    Opened o(PlainFile({Stream{Strh("auds", "\0\0\0\0", 1, 8000, 0, strhSampleSize), strf}}, movi,
                       Idx1Of(movi, [](int, const QByteArray &) { return 0x10u; })));
    QCOMPARE(o.result, int(DEMUX_SUCCESS));
    QCOMPARE(o.demux.Track(0)->i_blocksize, blockSize);
    QCOMPARE(o.demux.Track(0)->i_samplesize, sampleSize);
}

// A chunk id has two digits for its stream, so 100 streams are the most that can be told apart.
// 101 is the smallest count that must be refused.
void tst_AviDemux::refusesMoreThan100Streams()
{
    QList<Stream> streams;
    for (int i = 0; i < 101; ++i)
        streams << Audio();
    Opened o(PlainFile(streams, Chunks("00wb", 2, 100), QByteArray()));
    QCOMPARE(o.result, int(DEMUX_FAILED));
    // Fails only if the stream is ready and its access was aborted at the same time.
    QVERIFY(!o.stream.IsReady() || !o.access.aborted);
}

// The video goes to the last key frame at or before the target: 1500 ms is frame 37, which gives
// 30. `demuxTime` is the target plus one frame duration in microseconds, so it equals the target
// when that duration is 0. A target of 2000 ms lies past the last frame and still seeks to key
// frame 40.
void tst_AviDemux::seeks_data()
{
    QTest::addColumn<quint32>("usPerFrame");
    QTest::addColumn<qint64>("targetMs");
    QTest::addColumn<quint32>("videoChunk");
    QTest::addColumn<quint32>("audioChunk");
    QTest::addColumn<qint64>("demuxTime");
    // Sound is track 0 (8000 Hz, 16-bit, 40 ms per chunk), video track 1 (25 fps, a key frame
    // every 10 frames), 50 of each.
    QTest::newRow("middle") << 40000u << qint64(1000) << 20u << 25u << qint64(1040000);
    QTest::newRow("between key frames") << 40000u << qint64(1500) << 30u << 37u << qint64(1540000);
    QTest::newRow("last frame") << 40000u << qint64(1990) << 40u << 49u << qint64(2030000);
    QTest::newRow("at the end") << 40000u << qint64(2000) << 40u << 49u << qint64(2040000);
    QTest::newRow("no frame duration") << 0u << qint64(1000) << 20u << 25u << qint64(1000000);
}

void tst_AviDemux::seeks()
{
    QFETCH(quint32, usPerFrame);
    QFETCH(qint64, targetMs);
    QFETCH(quint32, videoChunk);
    QFETCH(quint32, audioChunk);
    QFETCH(qint64, demuxTime);
    QByteArray movi;
    // 640 bytes are 320 samples, or 40 ms, as long as a video frame. The sound is listed first
    // among the streams, so its chunks must be 00wb and the video's 01dc.
    for (int i = 0; i < 50; ++i)
        movi += Chunk("00wb", QByteArray(640, 'a')) + Chunk("01dc", QByteArray(20, char(i)));
    // The callback counts both kinds of chunk: video frame k is number 2k + 1, and dividing by 2
    // gives k again.
    const QByteArray idx1 = Idx1Of(
        movi, [](int n, const QByteArray &id) { return id == "01dc" && (n / 2) % 10 == 0 ? 0x10u : 0u; });
    Opened o(PlainFile({Audio(8000, 2, 2), Video(25)}, movi, idx1, usPerFrame, 50));
    QCOMPARE(o.result, int(DEMUX_SUCCESS));
    // Both tracks have an output (the 16-bit PCM sound its decoder too).
    QVERIFY(o.demux.Track(0)->p_es);
    QVERIFY(o.demux.Track(1)->p_es);
    // SetSeekFlags takes milliseconds, AVI_TrackSeek further down microseconds. The first only
    // places the request; AVI_UpdateSeekpoint carries it out and must leave the seek flag cleared.
    o.demux.SetSeekFlags(targetMs);
    QCOMPARE(o.demux.AVI_UpdateSeekpoint(), int(AVI_OK));
    QVERIFY(!(o.demux.GetCtrlFlags() & DEMUX_CTRL_SEEK));
    QCOMPARE(o.demux.Track(1)->i_idxposc, videoChunk);
    QCOMPARE(o.demux.DemuxTime(), demuxTime);
    // The sound track is placed by its own rate and sample size.
    QCOMPARE(o.demux.AVI_TrackSeek(0, targetMs * 1000), targetMs < 2000 ? int(AVI_OK) : int(AVI_ERROR));
    // At 2000 ms the byte wanted is 32000, exactly the length of the 50 chunks, so there is no
    // chunk to compare and `audioChunk` of that row goes unused.
    if (targetMs < 2000)
        QCOMPARE(o.demux.Track(0)->i_idxposc, audioChunk);
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_AviDemux)
#include "tst_AviDemux.moc"
