// The MP4 demuxer on files built in the test: which files it opens and refuses, enabling the
// tracks of a file that enables none, leaving out text tracks, and the end of play: 0x300C
// until the last video picture sent has been shown, 0x300B at once without video.
#include <QtTest>

#include "BoxBytes.h"
#include "OpenedDemux.h"
#include "media/mp4/DemuxMp4.h"

using namespace BoxBytes;

namespace tst_DemuxMp4_ {

QByteArray Mvhd(quint32 timescale)
{
    // The duration is 3 * timescale, so it comes to three seconds at any time scale; the row with
    // time scale 0 writes 0 into both fields.
    return FullBox("mvhd", 0, 0,
                   U32(0) + U32(0) + U32(timescale) + U32(3 * timescale) + QByteArray(76, '\0') + U32(2));
}

QByteArray Tkhd(int flags, int id)
{
    // Width and height are 16.16 fixed point, so 16 << 16 means 16 pixels. Bit 0 of `flags` marks
    // the track as enabled, which is the bit the enabling test varies.
    return FullBox("tkhd", 0, flags,
                   U32(0) + U32(0) + U32(id) + U32(0) + U32(3000) + QByteArray(52, '\0') + U32(16 << 16) +
                       U32(16 << 16));
}

// A track of three 100-byte samples at 1000, 1100, 1200 of `handler` with `entry`.
QByteArray Trak(const char *handler, const QByteArray &entry, int flags = 1, int id = 1)
{
    // A handler other than "soun" gets a video media header, the text track included.
    const QByteArray media = qstrcmp(handler, "soun") == 0 ? FullBox("smhd", 0, 0, U32(0))
                                                           : FullBox("vmhd", 0, 1, QByteArray(8, '\0'));
    // One run gives the three samples a duration of 40 each, and one chunk holds them all. The
    // nonzero size in stsz applies to each sample, so no size table follows. The last sample ends
    // at 1300.
    const QByteArray stbl =
        FullBox("stsd", 0, 0, U32(1) + entry) + FullBox("stts", 0, 0, U32(1) + U32(3) + U32(40)) +
        FullBox("stsc", 0, 0, U32(1) + U32(1) + U32(3) + U32(1)) + FullBox("stsz", 0, 0, U32(100) + U32(3)) +
        FullBox("stco", 0, 0, U32(1) + U32(1000));
    // The media header declares 120 units at 1000 per second, which is 3 * 40 ms. The total time
    // of 120 ms expected below agrees with this, not with the three seconds in the movie and track
    // headers.
    return Box(
        "trak",
        Tkhd(flags, id) +
            Box("mdia", FullBox("mdhd", 0, 0, U32(0) + U32(0) + U32(1000) + U32(120) + U16(0) + U16(0)) +
                            FullBox("hdlr", 0, 0, U32(0) + QByteArray(handler, 4) + QByteArray(12, '\0')) +
                            Box("minf", media + Box("stbl", stbl))));
}

QByteArray Jpeg()
{
    // The body is 78 bytes (8 + 16 + 4 + 50), the fixed part of a video sample entry, so no child
    // boxes follow.
    return Box("jpeg", QByteArray(6, '\0') + U16(1) + QByteArray(16, '\0') + U16(16) + U16(16) +
                           QByteArray(50, '\0'));
}

QByteArray Sound(const char *type)
{
    return Box(type, QByteArray(6, '\0') + U16(1) + U16(0) + U16(0) + U32(0) + U16(2) + U16(16) + U16(0) +
                         U16(0) + U16(8000) + U16(0));
}

// ftyp, the boxes given, and media data up to 1400 bytes.
QByteArray File(const QByteArray &boxes)
{
    QByteArray bytes = Box("ftyp", QByteArray("isom") + U32(0)) + boxes;
    // The 8 taken off is the header of mdat itself, so the file is 1400 bytes long. The samples
    // lie inside mdat as long as the bytes before it number 992 or fewer; longer input gets an
    // empty mdat.
    bytes += Box("mdat", QByteArray(qMax(1400 - bytes.size() - 8, 0), '\x55'));
    return bytes;
}

typedef OpenedDemux<DemuxMp4> Opened;

}  // namespace tst_DemuxMp4_

using namespace tst_DemuxMp4_;

class tst_DemuxMp4 : public QObject
{
    Q_OBJECT
private slots:
    void opens_data();
    void opens();
    void enablesTracksOfFileThatEnablesNone();
    void endWaitsForLastPictureShown();
    void endAtOnceWithoutVideo();
};

void tst_DemuxMp4::opens_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("usable");
    const QByteArray moov = Box("moov", Mvhd(1000) + Trak("vide", Jpeg()));
    QTest::newRow("movie box first") << File(moov) << int(DEMUX_SUCCESS) << 1;
    QTest::newRow("media box first") << Box("mdat", QByteArray(1000, 'x')) + moov << int(DEMUX_SUCCESS) << 1;
    QTest::newRow("movie box hidden in a free box")
        << File(Box("free", Mvhd(1000) + Trak("vide", Jpeg()))) << int(DEMUX_SUCCESS) << 1;
    // A complete movie follows, so the refusal comes from the first box alone.
    QTest::newRow("unknown first box")
        << Box("abcd", QByteArray(8, '\0')) + File(moov) << int(DEMUX_NO_MODULE) << 0;
    QTest::newRow("no movie box") << File(QByteArray()) << int(DEMUX_NO_MODULE) << 0;
    QTest::newRow("no movie header") << File(Box("moov", Trak("vide", Jpeg()))) << int(DEMUX_NO_MODULE) << 0;
    QTest::newRow("time scale 0") << File(Box("moov", Mvhd(0) + Trak("vide", Jpeg()))) << int(DEMUX_NO_MODULE)
                                  << 0;
    QTest::newRow("no track") << File(Box("moov", Mvhd(1000))) << int(DEMUX_NO_MODULE) << 0;
    QTest::newRow("text track left out")
        << File(Box("moov", Mvhd(1000) + Trak("text", Box("text", QByteArray(40, '\0'))) +
                                Trak("vide", Jpeg(), 1, 2)))
        << int(DEMUX_SUCCESS) << 1;
    // Opening succeeds with no usable track here, while the next row refuses a video track whose
    // entry has an unknown type.
    QTest::newRow("sound without a decoder stays unusable")
        << File(Box("moov", Mvhd(1000) + Trak("soun", Sound("zzzz")))) << int(DEMUX_SUCCESS) << 0;
    // mid(8) cuts off the box header, so the same 78 bytes appear under another type.
    QTest::newRow("video no decoder can play")
        << File(Box("moov", Mvhd(1000) + Trak("vide", Box("xxxx", Jpeg().mid(8))))) << int(DEMUX_NO_MODULE)
        << 0;
    // The sound body has 28 bytes, fewer than the 78 a video entry needs.
    QTest::newRow("video of another track's kind of entry")
        << File(Box("moov", Mvhd(1000) + Trak("vide", Sound("twos")))) << int(DEMUX_NO_MODULE) << 0;
}

void tst_DemuxMp4::opens()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, result);
    QFETCH(int, usable);
    Opened o(bytes);
    QCOMPARE(o.result, result);
    int count = 0;
    for (int i = 0; i < o.demux.TrackCount(); ++i)
        count += (o.demux.Track(i)->i_flags & MP4_TRACK_USABLE) ? 1 : 0;
    QCOMPARE(count, usable);
    QCOMPARE(o.demux.IsReady(), result == DEMUX_SUCCESS);
    // A refused file leaves the stream to the next demuxer: not aborted.
    if (result != DEMUX_SUCCESS)
        QVERIFY(!o.access.aborted);
}

void tst_DemuxMp4::enablesTracksOfFileThatEnablesNone()
{
    Opened none(File(Box("moov", Mvhd(1000) + Trak("vide", Jpeg(), 0))));
    QCOMPARE(none.result, int(DEMUX_SUCCESS));
    QVERIFY(none.demux.Track(0)->i_flags & MP4_TRACK_ENABLED);
    // One enabled track is enough to leave the flags of the others as the file has them.
    Opened some(File(Box("moov", Mvhd(1000) + Trak("vide", Jpeg(), 0) + Trak("vide", Jpeg(), 1, 2))));
    QCOMPARE(some.result, int(DEMUX_SUCCESS));
    QVERIFY(!(some.demux.Track(0)->i_flags & MP4_TRACK_ENABLED));
    QVERIFY(some.demux.Track(1)->i_flags & MP4_TRACK_ENABLED);
}

void tst_DemuxMp4::endWaitsForLastPictureShown()
{
    Opened o(File(Box("moov", Mvhd(1000) + Trak("vide", Jpeg()))));
    QCOMPARE(o.result, int(DEMUX_SUCCESS));
    QCOMPARE(o.demux.GetTotalTimeMS(), qint64(120));
    // Three samples at 0, 40 and 80 ms leave within the first calls.
    int result = DEMUX_SUCCESS;
    // The limit of five calls keeps a demuxer that goes on returning success from looping forever;
    // the comparison below then fails instead.
    for (int i = 0; i < 5 && result == DEMUX_SUCCESS; ++i)
        result = o.demux.Demux();
    QCOMPARE(result, int(DEMUX_AGAIN));
    QCOMPARE(o.demux.Demux(), int(DEMUX_AGAIN));
    // A picture at 40 has been shown, but the last one sent is at 80, so the end is held back. The
    // time is reported under the clock's current session.
    o.info.SetLastVdoPts(o.info.GetClock()->GetSessionId(), 40);
    QCOMPARE(o.demux.Demux(), int(DEMUX_AGAIN));
    o.info.SetLastVdoPts(o.info.GetClock()->GetSessionId(), 80);
    QCOMPARE(o.demux.Demux(), int(DEMUX_EOF));
}

void tst_DemuxMp4::endAtOnceWithoutVideo()
{
    // The track is unusable, so there is no sample to send and no picture to wait for: the first
    // call already reports the end.
    Opened o(File(Box("moov", Mvhd(1000) + Trak("soun", Sound("zzzz")))));
    QCOMPARE(o.result, int(DEMUX_SUCCESS));
    QCOMPARE(o.demux.Demux(), int(DEMUX_EOF));
}

QTEST_GUILESS_MAIN(tst_DemuxMp4)
#include "tst_DemuxMp4.moc"
