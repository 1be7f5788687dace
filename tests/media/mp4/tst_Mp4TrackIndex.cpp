// The MP4 demuxer's track index and formats on sample tables built in the test: the 'stsc'
// walk, decoding-time and composition runs split across chunks, tracks whose tables disagree
// (the shortest wins), decoding and presentation times with edit lists, the chunk and sample for
// a time with and without sync samples, grouped fixed-size sound, the sound-entry fix-ups, the
// MPEG-4 object types and the measured frame rate.
#include <QtTest>

#include "BoxBytes.h"
#include "media/GlobalInfoBase.h"
#include "media/mp4/DemuxMp4.h"
#include "media/mp4/LibMp4.h"

using namespace BoxBytes;

namespace tst_Mp4TrackIndex_ {

// A table box: full-box header, entry count, entries of 32-bit values.
QByteArray Table(const char *type, const QList<quint32> &values, int width)
{
    QByteArray entries;
    // Every value takes four bytes, and the count written is values per entry: Stsc({1, 3, 1, 3,
    // 2, 1}) has 6 values at width 3, so the box announces 2 entries. A list whose length is no
    // multiple of the width would leave bytes behind the last counted entry.
    for (quint32 v : values)
        entries += U32(v);
    return FullBox(type, 0, 0, U32(values.size() / width) + entries);
}

QByteArray Stco(const QList<quint32> &offsets)
{
    return Table("stco", offsets, 1);
}
// Each entry is first chunk (counted from 1), samples per chunk, sample description, and holds
// until the next entry's first chunk.
QByteArray Stsc(const QList<quint32> &entries)
{
    return Table("stsc", entries, 3);
}
// Pairs of sample count and duration in units of the track's time scale.
QByteArray Stts(const QList<quint32> &entries)
{
    return Table("stts", entries, 2);
}
// Pairs of sample count and the offset added to the decoding time to get the presentation time.
QByteArray Ctts(const QList<quint32> &entries)
{
    return Table("ctts", entries, 2);
}
QByteArray Stss(const QList<quint32> &numbers)
{
    return Table("stss", numbers, 1);
}
// A size other than 0 holds for all samples, so no table follows the count.
QByteArray StszFixed(quint32 size, quint32 count)
{
    return FullBox("stsz", 0, 0, U32(size) + U32(count));
}
// The leading 0 says that one size per sample follows. That extra field before the count is why
// this box is not made with Table().
QByteArray StszSizes(const QList<quint32> &sizes)
{
    QByteArray entries;
    for (quint32 v : sizes)
        entries += U32(v);
    return FullBox("stsz", 0, 0, U32(0) + U32(sizes.size()) + entries);
}
// An edit list of {duration, media time, rate} entries (version 0).
QByteArray Elst(const QList<QList<qint64>> &entries)
{
    QByteArray data = U32(entries.size());
    // A media time of -1 becomes 0xFFFFFFFF in the cast, the version 0 mark of an empty edit. The
    // rate goes in as its integer half, with the fraction 0.
    for (const QList<qint64> &e : entries)
        data += U32(quint32(e[0])) + U32(quint32(e[1])) + U16(int(e[2])) + U16(0);
    return Box("edts", FullBox("elst", 0, 0, data));
}

// The fixed fields take 78 bytes, and child boxes such as avcC start right behind them. Adding or
// dropping a field here shifts the children to where a parser does not look for them.
QByteArray VideoEntry(const char *type, int width, int height, const QByteArray &children = {})
{
    return Box(type, QByteArray(6, '\0') + U16(1) + U16(0) + U16(0) + U32(0) + U32(0) + U32(0) + U16(width) +
                         U16(height) + U32(0x480000) + U32(0x480000) + U32(0) + U16(1) +
                         QByteArray(32, '\0') + U16(24) + U16(0xFFFF) + children);
}

// The rate is the upper half of a 16.16 number, so it must stay below 65536. `extra` starts behind
// the 28 bytes of a version 0 entry: child boxes there, or for version 1 first the four 32-bit
// fields samples per packet, bytes per packet, bytes per frame and bytes per sample.
QByteArray SoundEntry(const char *type, int version, int channels, int bits, int rate,
                      const QByteArray &extra = {})
{
    return Box(type, QByteArray(6, '\0') + U16(1) + U16(version) + U16(0) + U32(0) + U16(channels) +
                         U16(bits) + U16(0) + U16(0) + U16(rate) + U16(0) + extra);
}

// Lengths are written in one byte, which holds 7 bits of length, so `dsi` must stay below 113
// bytes. The outer length is 13 fixed bytes plus 2 for the inner tag and length plus the data: 17
// for a `dsi` of 2 bytes. An empty `dsi` still writes the inner descriptor, with length 0.
QByteArray Esds(int object, const QByteArray &dsi)
{
    return FullBox("esds", 0, 0,
                   U8(4) + U8(13 + 2 + dsi.size()) + U8(object) + U8(0x15) + BE(0, 3) + U32(0) + U32(0) +
                       U8(5) + U8(dsi.size()) + dsi);
}

// One track: its sample tables, sample entries, time scale and (optional) edit list.
struct Track
{
    // Builds the smallest movie tree that the lookups below need, with the caller's tables beside
    // the 'stsd' in the sample table box. The boxes are parsed by Tree, so the demuxer works on
    // the same structures as for a file, without any access or stream.
    Track(const QByteArray &tables, const QByteArray &entries, quint32 timescale,
          const char *handler = "vide", const QByteArray &edts = {})
        : info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK),
          tree(Box(
              "moov",
              Box("trak",
                  edts +
                      Box("mdia",
                          FullBox("hdlr", 0, 0, U32(0) + QByteArray(handler, 4) + QByteArray(12, '\0')) +
                              Box("minf", Box("stbl", FullBox("stsd", 0, 0, U32(1) + entries) + tables)))))),
          demux(&info)
    {
        // With 1000 units per second the edit durations in the tests read as milliseconds,
        // whatever the track's own time scale is.
        demux.SetMovieTimeScale(1000);
        // These pointers lead into the boxes held by `tree`, and `track` is of use only as long as
        // that lives.
        MP4_Box_s *trak = MP4_BoxGet(tree.root(), "moov/trak");
        track.p_stbl = MP4_BoxGet(trak, "mdia/minf/stbl");
        track.p_stsd = MP4_BoxGet(trak, "mdia/minf/stbl/stsd");
        track.p_elst = MP4_BoxGet(trak, "edts/elst");
        track.i_timescale = timescale;
        // Any handler other than "soun" makes a video track.
        track.fmt.kind = qstrcmp(handler, "soun") == 0 ? ES_KIND_AUDIO : ES_KIND_VIDEO;
    }
    // The chunk index has to come first, because the sample index spreads its time runs over those
    // chunks. The first code that is not DEMUX_SUCCESS is returned as it is, so a test can expect
    // either step to fail.
    int Index()
    {
        const int chunks = demux.TrackCreateChunksIndex(&track);
        return chunks != DEMUX_SUCCESS ? chunks : demux.TrackCreateSamplesIndex(&track);
    }
    // "first+count@firstDts..lastDts[n×delta ...]{n×offset ...}" per chunk.
    QString Chunks() const
    {
        // The last time is that of the last sample's start, not its end: three samples of 1024
        // from 0 give "0+3@0..2048[3x1024]".
        QStringList parts;
        for (uint32_t c = 0; c < track.i_chunk_count; ++c) {
            const Mp4Chunk &ck = track.chunk[c];
            QString text = QStringLiteral("%1+%2@%3..%4[")
                               .arg(ck.i_sample_first)
                               .arg(ck.i_sample_count)
                               .arg(ck.i_first_dts)
                               .arg(ck.i_last_dts);
            QStringList runs;
            // A run that crosses a chunk border shows up in both chunks, each with its own part of
            // the count.
            for (size_t i = 0; i < ck.p_sample_count_dts.size(); ++i)
                runs << QStringLiteral("%1x%2").arg(ck.p_sample_count_dts[i]).arg(ck.p_sample_delta_dts[i]);
            text += runs.join(QLatin1Char(' ')) + QLatin1Char(']');
            // Without composition offsets the braces are left out altogether, so a row also tells
            // whether the index made such runs.
            if (!ck.p_sample_count_pts.empty()) {
                QStringList offsets;
                for (size_t i = 0; i < ck.p_sample_count_pts.size(); ++i)
                    offsets << QStringLiteral("%1x%2")
                                   .arg(ck.p_sample_count_pts[i])
                                   .arg(ck.p_sample_offset_pts[i]);
                text += QLatin1Char('{') + offsets.join(QLatin1Char(' ')) + QLatin1Char('}');
            }
            parts << text;
        }
        return parts.join(QStringLiteral(" | "));
    }
    // Moves to `sample` (and the chunk that holds it).
    void Goto(uint32_t sample)
    {
        // A chunk is passed while the sample lies at or behind its end: with chunks of 3, sample 3
        // passes chunk 0 (3 >= 0 + 3) and stays in chunk 1 (3 < 6). The search stops at the last
        // chunk, so a sample past the end is not noticed here.
        uint32_t c = 0;
        while (c + 1 < track.i_chunk_count &&
               sample >= track.chunk[c].i_sample_first + track.chunk[c].i_sample_count)
            ++c;
        track.i_chunk = c;
        track.i_sample = sample;
    }

    // The order of these members matters: `demux` is constructed with the address of `info`, and
    // `track` points into `tree`. Members are destroyed in reverse, so both go before what they
    // refer to.
    GlobalInfoBase info;
    Tree tree;
    DemuxMp4 demux;
    Mp4Track track;
};

}  // namespace tst_Mp4TrackIndex_

using namespace tst_Mp4TrackIndex_;

// Every test row builds a Track of its own from bytes, runs Index() on it and then asks the
// demuxer, so rows share no state and may run alone or in any order.
class tst_Mp4TrackIndex : public QObject
{
    Q_OBJECT
private slots:
    void buildsIndex_data();
    void buildsIndex();
    void timesWithEditLists_data();
    void timesWithEditLists();
    void timeToChunkAndSample_data();
    void timeToChunkAndSample();
    void positionsAndSizes();
    void groupsSmallFixedSizeSound();
    void soundEntryFixUps_data();
    void soundEntryFixUps();
    void codecsFromEntries_data();
    void codecsFromEntries();
    void frameRate_data();
    void frameRate();
};

void tst_Mp4TrackIndex::buildsIndex_data()
{
    QTest::addColumn<QByteArray>("tables");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("samples");
    QTest::addColumn<QString>("chunks");
    const QByteArray stco = Stco({100, 200, 300, 400});
    // Chunks 1 and 2 hold 3 samples and chunks 3 and 4 hold 2, since the last entry runs on to the
    // last chunk offset: 3 + 3 + 2 + 2 = 10 samples.
    const QByteArray stsc = Stsc({1, 3, 1, 3, 2, 1});
    QTest::newRow("stsc walk")
        << stco + stsc + Stts({10, 1024}) + StszFixed(100, 10) << int(DEMUX_SUCCESS) << 10
        << "0+3@0..2048[3x1024] | 3+3@3072..5120[3x1024] | 6+2@6144..7168[2x1024] | 8+2@8192..9216[2x1024]";
    // Chunk 0 uses up 3 of the 4 long samples. Chunk 1 starts at 3000 with the one left, then
    // takes two of 500, so its samples start at 3000, 4000 and 4500.
    QTest::newRow("time runs split across chunks")
        << stco + stsc + Stts({4, 1000, 6, 500}) + StszFixed(100, 10) << int(DEMUX_SUCCESS) << 10
        << "0+3@0..2000[3x1000] | 3+3@3000..4500[1x1000 2x500] | 6+2@5000..5500[2x500] | "
           "8+2@6000..6500[2x500]";
    // The run of 7 is dealt out as 3 + 2 + 2. The decoding times stay those of 'stts' alone,
    // because the offsets are kept apart from them.
    QTest::newRow("composition runs")
        << stco + stsc + Stts({10, 100}) + Ctts({1, 200, 2, 0, 7, 100}) + StszFixed(1, 10)
        << int(DEMUX_SUCCESS) << 10
        << "0+3@0..200[3x100]{1x200 2x0} | 3+3@300..500[3x100]{3x100} | 6+2@600..700[2x100]{2x100} | "
           "8+2@800..900[2x100]{2x100}";
    // Two chunks take 6 of the 7 timed samples, the third keeps 1 of its 2, and the fourth
    // vanishes from the index.
    QTest::newRow("decoding times for fewer samples: the track ends there")
        << stco + stsc + Stts({7, 100}) + StszFixed(1, 10) << int(DEMUX_SUCCESS) << 7
        << "0+3@0..200[3x100] | 3+3@300..500[3x100] | 6+1@600..600[1x100]";
    // Four sizes against ten samples in the other tables: the second chunk is cut to one sample.
    QTest::newRow("sizes for fewer samples")
        << stco + stsc + Stts({10, 100}) + StszSizes({5, 6, 7, 8}) << int(DEMUX_SUCCESS) << 4
        << "0+3@0..200[3x100] | 3+1@300..300[1x100]";
    QTest::newRow("offsets for fewer samples")
        << stco + stsc + Stts({10, 100}) + Ctts({2, 0}) + StszFixed(1, 10) << int(DEMUX_SUCCESS) << 2
        << "0+2@0..100[2x100]{2x0}";
    QTest::newRow("chunks for fewer samples")
        << Stco({100}) + Stsc({1, 3, 1}) + Stts({10, 100}) + StszFixed(1, 10) << int(DEMUX_SUCCESS) << 3
        << "0+3@0..200[3x100]";
    // Only 4 chunk offsets exist, so an entry starting at chunk 9 fails the whole index instead of
    // shortening the track.
    QTest::newRow("stsc first chunk past the chunk count")
        << stco + Stsc({1, 3, 1, 9, 2, 1}) + Stts({10, 100}) + StszFixed(1, 10) << int(MP4_CORRUPTED_CHUNKS)
        << 0 << "";
    // Chunk numbers start at 1, which makes 0 an invalid first chunk.
    QTest::newRow("stsc first chunk 0") << stco + Stsc({0, 3, 1}) + Stts({10, 100}) + StszFixed(1, 10)
                                        << int(MP4_CORRUPTED_CHUNKS) << 0 << "";
    QTest::newRow("no chunk offsets")
        << stsc + Stts({10, 100}) + StszFixed(1, 10) << int(MP4_MISSING_BOX) << 0 << "";
    QTest::newRow("no sample sizes") << stco + stsc + Stts({10, 100}) << int(MP4_MISSING_BOX) << 0 << "";
    // Tables that are there but hold no entries give the same error as absent ones, not a track
    // with 0 samples.
    QTest::newRow("empty sample tables")
        << Stco({}) + Stsc({}) + Stts({}) + StszFixed(0, 0) << int(MP4_MISSING_BOX) << 0 << "";
}

void tst_Mp4TrackIndex::buildsIndex()
{
    QFETCH(QByteArray, tables);
    QFETCH(int, result);
    QFETCH(int, samples);
    QFETCH(QString, chunks);
    Track t(tables, VideoEntry("avc1", 16, 16), 1000);
    QCOMPARE(t.Index(), result);
    // After a failure only the code is compared, as there is no index to describe.
    if (result != DEMUX_SUCCESS)
        return;
    QCOMPARE(int(t.track.i_sample_count), samples);
    QCOMPARE(t.Chunks(), chunks);
}

void tst_Mp4TrackIndex::timesWithEditLists_data()
{
    QTest::addColumn<QByteArray>("edts");
    QTest::addColumn<QString>("times");  // decoding/presentation time in ms of samples 0..5
    // Pictures I0 P3 B1 B2 P5 B4 in decoding order, 100 units each at time scale 1000: the
    // composition offsets put them back in order 2 pictures later.
    QTest::newRow("no edit list") << QByteArray() << "0/200 100/500 200/300 300/400 400/700 500/600";
    // 200 is taken off both times: sample 1 goes from 100/500 to -100/300, and its decoding time
    // is shown as 0.
    QTest::newRow("media time 200 (the B-frame delay)")
        << Elst({{600, 200, 1}}) << "0/0 0/300 0/100 100/200 200/500 300/400";
    // The empty edit puts 500 ms before the media, so sample 0 moves from 0/200 to 500/700.
    QTest::newRow("empty edit of 500 ms, then the media")
        << Elst({{500, -1, 1}, {600, 0, 1}}) << "500/700 600/1000 700/800 800/900 900/1200 1000/1100";
    // Both shifts add up, 500 - 200 = 300 ms: sample 0 moves from 0/200 to 300/500.
    QTest::newRow("empty edit, then media time 200")
        << Elst({{500, -1, 1}, {600, 200, 1}}) << "300/500 400/800 500/600 600/700 700/1000 800/900";
    // The result equals that of no edit list: the 200 is not taken off.
    QTest::newRow("rate 0 keeps the media time out")
        << Elst({{600, 200, 0}}) << "0/200 100/500 200/300 300/400 400/700 500/600";
}

void tst_Mp4TrackIndex::timesWithEditLists()
{
    QFETCH(QByteArray, edts);
    QFETCH(QString, times);
    // The offsets 200, 400, 100, 100, 300, 100 on decoding times 0 to 500 give the presentation
    // times 200, 500, 300, 400, 700, 600.
    Track t(Stco({100}) + Stsc({1, 6, 1}) + Stts({6, 100}) + Ctts({1, 200, 1, 400, 2, 100, 1, 300, 1, 100}) +
                StszFixed(10, 6),
            VideoEntry("avc1", 16, 16), 1000, "vide", edts);
    QCOMPARE(t.Index(), int(DEMUX_SUCCESS));
    // As at the start of play: the entry for time 0, then sample after sample.
    t.demux.MP4_TrackSetELST(&t.track, 0);
    QStringList stamped;
    // The current sample is stamped before advancing, otherwise sample 0 would be missed. The loop
    // ends when no sample follows the sixth.
    do {
        long long dts = 0;
        long long pts = 0;
        // Both times come in microseconds with 1 added, which the checks below take off again.
        t.demux.TrackBlockTimes(&t.track, dts, pts);
        // The index itself reports the decoding time clamped at 0.
        QCOMPARE(qint64(t.demux.MP4_TrackGetDTS(&t.track)), qMax<qint64>(0, dts - 1));
        stamped << QStringLiteral("%1/%2").arg(qMax<qint64>(0, dts - 1) / 1000).arg((pts - 1) / 1000);
    } while (t.demux.MP4_TrackNextSample(&t.track) == DEMUX_SUCCESS);
    QCOMPARE(stamped.join(QLatin1Char(' ')), times);
}

void tst_Mp4TrackIndex::timeToChunkAndSample_data()
{
    QTest::addColumn<QByteArray>("stss");
    QTest::addColumn<qint64>("timeMs");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("chunk");
    QTest::addColumn<int>("sample");
    // 30 samples of 100 ms in chunks of 10; sync samples 1, 11, 21 (stored 1-based).
    const QByteArray stss = Stss({1, 11, 21});
    // Sample 15 covers 1500 to 1600 ms, and chunk 1 holds samples 10 to 19.
    QTest::newRow("without stss: the sample holding the time")
        << QByteArray() << qint64(1550) << int(DEMUX_SUCCESS) << 1 << 15;
    // Number 11 in the table is sample 10 counted from 0, the last sync sample at or before sample
    // 15.
    QTest::newRow("with stss: back to the sync sample")
        << stss << qint64(1550) << int(DEMUX_SUCCESS) << 1 << 10;
    // 2550 ms lies in sample 25 of chunk 2, but the last sync sample is number 6, index 5. The
    // chunk has to go back to 0 along with the sample, or position and sample would not belong
    // together.
    QTest::newRow("sync sample in an earlier chunk")
        << Stss({1, 6}) << qint64(2550) << int(DEMUX_SUCCESS) << 0 << 5;
    // A time equal to a sample's start belongs to that sample, not to the one ending there: 2000
    // ms is sample 20, the first of chunk 2.
    QTest::newRow("on a chunk boundary") << stss << qint64(2000) << int(DEMUX_SUCCESS) << 2 << 20;
    QTest::newRow("last sample") << QByteArray() << qint64(2950) << int(DEMUX_SUCCESS) << 2 << 29;
    // The media end at 3000 ms. A later time is an error and is not moved back to the last sample.
    QTest::newRow("past the last sample") << stss << qint64(3500) << int(MP4_NO_MORE_SAMPLE) << 0 << 0;
}

void tst_Mp4TrackIndex::timeToChunkAndSample()
{
    QFETCH(QByteArray, stss);
    QFETCH(qint64, timeMs);
    QFETCH(int, result);
    QFETCH(int, chunk);
    QFETCH(int, sample);
    Track t(Stco({1000, 2000, 3000}) + Stsc({1, 10, 1}) + Stts({30, 100}) + StszFixed(10, 30) + stss,
            VideoEntry("avc1", 16, 16), 1000);
    QCOMPARE(t.Index(), int(DEMUX_SUCCESS));
    uint32_t c = 0;
    uint32_t s = 0;
    // The rows give milliseconds, the demuxer takes microseconds.
    QCOMPARE(t.demux.TrackTimeToSampleChunk(&t.track, timeMs * 1000, &c, &s), result);
    if (result == DEMUX_SUCCESS) {
        QCOMPARE(int(c), chunk);
        QCOMPARE(int(s), sample);
    }
}

void tst_Mp4TrackIndex::positionsAndSizes()
{
    // One 'stsc' entry covers both chunks, three samples each.
    Track t(Stco({1000, 5000}) + Stsc({1, 3, 1}) + Stts({6, 100}) + StszSizes({10, 20, 30, 40, 50, 60}),
            VideoEntry("avc1", 16, 16), 1000);
    QCOMPARE(t.Index(), int(DEMUX_SUCCESS));
    // A position is the chunk's offset plus the sizes before the sample in that chunk: sample 5
    // lies at 5000 + 40 + 50 = 5090. The sum starts anew with each chunk, as the gap between 1060
    // and 5000 shows.
    const QList<QPair<quint64, quint32>> expected = {{1000, 10}, {1010, 20}, {1030, 30},
                                                     {5000, 40}, {5040, 50}, {5090, 60}};
    for (int s = 0; s < 6; ++s) {
        t.Goto(uint32_t(s));
        QCOMPARE(quint64(t.demux.MP4_TrackGetPos(&t.track)), expected[s].first);
        QCOMPARE(t.demux.MP4_TrackSampleSize(&t.track), expected[s].second);
    }
    // Advancing crosses into the next chunk and stops after the last sample.
    t.Goto(2);
    // Sample 2 is the last of chunk 0, so the step to sample 3 has to move the chunk as well.
    QCOMPARE(t.demux.MP4_TrackNextSample(&t.track), int(DEMUX_SUCCESS));
    QCOMPARE(t.track.i_chunk, 1u);
    t.Goto(5);
    QCOMPARE(t.demux.MP4_TrackNextSample(&t.track), int(MP4_NO_MORE_SAMPLE));
}

void tst_Mp4TrackIndex::groupsSmallFixedSizeSound()
{
    // 'twos', version 0, 16 bits, 2 channels, the fixed size stored as 1: each sample takes 4
    // bytes and up to 1024 of them go in one block, fewer at a chunk's end.
    Track t(Stco({1000, 100000}) + Stsc({1, 3000, 1}) + Stts({6000, 1}) + StszFixed(1, 6000),
            SoundEntry("twos", 0, 2, 16, 48000), 48000, "soun");
    QCOMPARE(t.Index(), int(DEMUX_SUCCESS));
    // This has to come before the reads: it sets the sample size to 2 channels of 2 bytes, and
    // positions and block sizes are worked out from that.
    QCOMPARE(t.demux.TrackCreateES(&t.track, 0, nullptr), int(DEMUX_SUCCESS));
    QCOMPARE(t.track.i_sample_size, 4u);
    QCOMPARE(t.track.fmt.codec, VTRY_FOURCC('t', 'w', 'o', 's'));
    QList<QPair<quint64, quint32>> reads;
    // Ends the loop after 100 reads, so a demuxer that never reports the end fails the comparison
    // instead of hanging the test.
    int guard = 0;
    do {
        reads << qMakePair(quint64(t.demux.MP4_TrackGetPos(&t.track)), t.demux.MP4_TrackSampleSize(&t.track));
    } while (t.demux.MP4_TrackNextSample(&t.track) == DEMUX_SUCCESS && ++guard < 100);
    // The 3000 samples of a chunk go as 1024 + 1024 + 952, that is 4096, 4096 and 952 * 4 = 3808
    // bytes. No block reaches over into the next chunk.
    const QList<QPair<quint64, quint32>> expected = {{1000, 4096},   {5096, 4096},   {9192, 3808},
                                                     {100000, 4096}, {104096, 4096}, {108192, 3808}};
    QCOMPARE(reads, expected);
}

void tst_Mp4TrackIndex::soundEntryFixUps_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<quint32>("fixedSize");
    QTest::addColumn<QString>("expected");
    // The entry is turned into version 1 with packets of 64 samples and 34 bytes per channel, so a
    // frame of two channels has 68 bytes.
    QTest::newRow("ima4 version 0") << SoundEntry("ima4", 0, 2, 16, 44100) << 1u
                                    << "ima4 v1 spp=64 bpp=34 bpf=68 fixed=1 ch=2 bits=16 rate=44100";
    // A-law takes 8 bits a sample whatever the entry says, and two channels make the fixed size 2.
    QTest::newRow("alaw, two channels") << SoundEntry("alaw", 0, 2, 16, 8000) << 1u
                                        << "alaw v0 spp=0 bpp=0 bpf=0 fixed=2 ch=2 bits=8 rate=8000";
    QTest::newRow("raw 8 bits") << SoundEntry("raw ", 0, 1, 8, 8000) << 1u
                                << "u8   v0 spp=0 bpp=0 bpf=0 fixed=1 ch=1 bits=8 rate=8000";
    // With 16 bits 'raw ' becomes 'twos' and the size 2 * 2 = 4. The missing rate is filled with
    // the time scale of 8000 that the test gives its tracks.
    QTest::newRow("raw 16 bits, rate 0 takes the time scale")
        << SoundEntry("raw ", 0, 2, 16, 0) << 2u
        << "twos v0 spp=0 bpp=0 bpf=0 fixed=4 ch=2 bits=16 rate=8000";
    // Without samples per packet the entry is treated as version 0. The third extra field, 4 bytes
    // per frame, is kept.
    QTest::newRow("version 1 without samples per packet")
        << SoundEntry("twos", 1, 2, 16, 8000, U32(0) + U32(0) + U32(4) + U32(2)) << 2u
        << "twos v0 spp=0 bpp=0 bpf=4 fixed=2 ch=2 bits=16 rate=8000";
    QTest::newRow("mp3 version 1 with a fixed size")
        << SoundEntry(".mp3", 1, 2, 16, 8000, U32(1152) + U32(0) + U32(0) + U32(0)) << 4u
        << "mpga v0 spp=1152 bpp=0 bpf=0 fixed=4 ch=2 bits=16 rate=8000";
    // Unlike the 'twos' row with the same 0, this format does not fall back to version 0, and no
    // stream is made.
    QTest::newRow("version 1, fixed size, no samples per packet is refused")
        << SoundEntry("QDM2", 1, 2, 16, 8000, U32(0) + U32(0) + U32(0) + U32(0)) << 4u << "refused";
}

void tst_Mp4TrackIndex::soundEntryFixUps()
{
    QFETCH(QByteArray, entry);
    QFETCH(quint32, fixedSize);
    QFETCH(QString, expected);
    Track t(Stco({1000}) + Stsc({1, 8, 1}) + Stts({8, 1}) + StszFixed(fixedSize, 8), entry, 8000, "soun");
    QCOMPARE(t.Index(), int(DEMUX_SUCCESS));
    // The word is compared with the row's text, so a track refused against expectation fails just
    // as one accepted against it does.
    if (t.demux.TrackCreateES(&t.track, 0, nullptr) != DEMUX_SUCCESS) {
        QCOMPARE(QStringLiteral("refused"), expected);
        return;
    }
    // The fields are read from the sample entry itself after TrackCreateES, because the
    // corrections are written back into it. The format's own values come from `fmt`.
    const auto *s = MP4_BoxData<MP4_BoxData_sample_soun>(t.track.p_sample);
    QCOMPARE(QStringLiteral("%1 v%2 spp=%3 bpp=%4 bpf=%5 fixed=%6 ch=%7 bits=%8 rate=%9")
                 .arg(Fourcc(t.track.fmt.codec))
                 .arg(s->i_qt_version)
                 .arg(s->i_sample_per_packet)
                 .arg(s->i_bytes_per_packet)
                 .arg(s->i_bytes_per_frame)
                 .arg(t.track.i_sample_size)
                 .arg(t.track.fmt.audio.channels)
                 .arg(t.track.fmt.audio.bitsPerSample)
                 .arg(t.track.fmt.audio.rate),
             expected);
}

void tst_Mp4TrackIndex::codecsFromEntries_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("expected");
    QTest::newRow("AAC") << SoundEntry("mp4a", 0, 2, 16, 48000, Esds(0x40, QByteArray::fromHex("1210")))
                         << "soun"
                         << "mp4a extra=1210";
    // The object type is the same 0x40 as for AAC, so the codec can only be told from the
    // configuration bytes.
    QTest::newRow("MPEG-4 ALS") << SoundEntry("mp4a", 0, 2, 16, 48000,
                                              Esds(0x40, QByteArray::fromHex("f880")))
                                << "soun"
                                << "als  extra=f880";
    QTest::newRow("MPEG-2 AAC") << SoundEntry("mp4a", 0, 2, 16, 48000, Esds(0x67, QByteArray())) << "soun"
                                << "mp4a extra=";
    QTest::newRow("MP3 in esds") << SoundEntry("mp4a", 0, 2, 16, 48000, Esds(0x6B, QByteArray())) << "soun"
                                 << "mpga extra=";
    // An object type that is not known is no error: the entry's own code stays.
    QTest::newRow("unknown object type")
        << SoundEntry("mp4a", 0, 2, 16, 48000, Esds(0x99, QByteArray())) << "soun"
        << "mp4a extra=";
    QTest::newRow("QCELP object type on sound")
        << SoundEntry("mp4a", 0, 1, 16, 8000, Esds(0xE1, QByteArray())) << "soun"
        << "Qclp extra=";
    QTest::newRow("MJPEG in mp4v") << VideoEntry("mp4v", 16, 16, Esds(0x6C, QByteArray())) << "vide"
                                   << "jpeg extra=";
    QTest::newRow("MPEG-4 video") << VideoEntry("mp4v", 16, 16, Esds(0x20, QByteArray::fromHex("000001b0")))
                                  << "vide"
                                  << "mp4v extra=000001b0";
    // The three bytes hold the bit rate code in bits 5 to 9 and the channel mode in bits 11 to 13.
    // Code 10 stands for 192 kbit/s in AC-3. The channel count ends as 0 although the entry says
    // 2.
    QTest::newRow("AC-3 bit rate from dac3")
        << SoundEntry("ac-3", 0, 2, 16, 48000, Box("dac3", BE((10u << 5) | (7u << 11), 3))) << "soun"
        << "a52  extra= bitrate=192000 ch=0";
    // The extra data are the whole payload of the avcC box, without its size and type.
    QTest::newRow("avc1 takes its avcC record")
        << VideoEntry("avc1", 16, 16,
                      Box("avcC", QByteArray::fromHex("0142c01effe100046742c01e01000468ce3c80")))
        << "vide"
        << "avc1 extra=0142c01effe100046742c01e01000468ce3c80";
    QTest::newRow("hvc1 takes its hvcC")
        << VideoEntry("hvc1", 16, 16, Box("hvcC", QByteArray::fromHex("0102"))) << "vide"
        << "hevc extra=0102";
    // The change to 'hevc' depends on the hvcC box: without it the code stays as stored.
    QTest::newRow("hvc1 without hvcC") << VideoEntry("hvc1", 16, 16) << "vide"
                                       << "hvc1 extra=";
    // The codec comes from 'frma' inside 'sinf', while the decoder record is still taken from the
    // avcC next to it.
    QTest::newRow("protected entry names its original format")
        << VideoEntry(
               "encv", 16, 16,
               Box("sinf", Box("frma", QByteArray("avc1"))) + Box("avcC", QByteArray::fromHex("0142c01eff")))
        << "vide"
        << "avc1 extra=0142c01eff";
    QTest::newRow("yuv2") << VideoEntry("yuv2", 16, 16) << "vide"
                          << "YUY2 extra=";
    QTest::newRow("video entry in a sound track is refused") << VideoEntry("avc1", 16, 16) << "soun"
                                                             << "refused";
}

void tst_Mp4TrackIndex::codecsFromEntries()
{
    QFETCH(QByteArray, entry);
    QFETCH(QString, handler);
    QFETCH(QString, expected);
    Track t(Stco({1000}) + Stsc({1, 2, 1}) + Stts({2, 1000}) + StszFixed(300, 2), entry, 48000,
            handler == QLatin1String("soun") ? "soun" : "vide");
    QCOMPARE(t.Index(), int(DEMUX_SUCCESS));
    if (t.demux.TrackCreateES(&t.track, 0, nullptr) != DEMUX_SUCCESS) {
        QCOMPARE(QStringLiteral("refused"), expected);
        return;
    }
    const ESFormat &f = t.track.fmt;
    // The size is passed along because the extra data may contain zero bytes, at which a plain
    // string would end.
    QString text =
        Fourcc(f.codec) + QStringLiteral(" extra=") +
        QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(f.extra), f.extraSize).toHex());
    // Only AC-3 rows carry these two values in their expected text.
    if (f.codec == VTRY_FOURCC('a', '5', '2', ' '))
        text += QStringLiteral(" bitrate=%1 ch=%2").arg(f.bitrate).arg(f.audio.channels);
    QCOMPARE(text, expected);
}

void tst_Mp4TrackIndex::frameRate_data()
{
    QTest::addColumn<quint32>("timescale");
    QTest::addColumn<quint32>("delta");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("base");
    QTest::newRow("30 per second at 90 kHz") << 90000u << 3000u << 30 << 1;
    // 30000 and 1001 have no common divisor, so the fraction stays as it is, where 12800/512 in
    // the next row shrinks to 25/1.
    QTest::newRow("29.97 per second") << 30000u << 1001u << 30000 << 1001;
    QTest::newRow("25 per second at 12800") << 12800u << 512u << 25 << 1;
    // 1000003/33333 cannot be reduced to fit, so a close fraction is used: 65521/2184 is about
    // 30.00046 against 30.00039.
    QTest::newRow("parts beyond 65535 are approximated") << 1000003u << 33333u << 65521 << 2184;
}

void tst_Mp4TrackIndex::frameRate()
{
    QFETCH(quint32, timescale);
    QFETCH(quint32, delta);
    QFETCH(int, rate);
    QFETCH(int, base);
    // All 30 samples last `delta` units, so the rate is `timescale` / `delta`, also across the
    // border between the two chunks.
    Track t(Stco({1000, 2000}) + Stsc({1, 15, 1}) + Stts({30, delta}) + StszFixed(10, 30),
            VideoEntry("avc1", 16, 16), timescale);
    QCOMPARE(t.Index(), int(DEMUX_SUCCESS));
    QCOMPARE(t.demux.TrackCreateES(&t.track, 0, nullptr), int(DEMUX_SUCCESS));
    QCOMPARE(t.track.fmt.video.frameRate, rate);
    QCOMPARE(t.track.fmt.video.frameRateBase, base);
}

// Makes a main() with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(tst_Mp4TrackIndex)
#include "tst_Mp4TrackIndex.moc"
