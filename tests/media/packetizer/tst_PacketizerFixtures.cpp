// The packetizers over streams made by ffmpeg, compared with what ffprobe reports for the same
// files: H.264 with B-frames and four slices per picture, H.265 in Annex B and in MP4 (hvcC),
// MPEG-4 Part 2, and AAC as ADTS, LATM/LOAS and raw frames. Each is fed the way the network
// demuxers hand it over: NAL units behind 00 00 00 01, or arbitrary pieces of the byte stream.

#include <QTemporaryDir>
#include <QtTest>

#include "PacketizerFeed.h"
#include "StreamFixtures.h"
#include "media/Block.h"
#include "media/packetizer/Mpeg4Stream.h"

using PacketizerFeed::Out;
using StreamFixtures::ProbedPacket;

namespace {

const QByteArray kStartCode("\x00\x00\x00\x01", 4);

QList<int> NalTypes(const QByteArray &picture, bool hevc)
{
    QList<int> types;
    for (const QByteArray &nal : PacketizerFeed::SplitAnnexB(picture))
        types << (hevc ? (static_cast<quint8>(nal[0]) >> 1) & 0x3F : nal[0] & 0x1F);
    return types;
}

// The elementary stream as the RTSP layer hands it over, one NAL unit per block behind a 4-byte
// start code, or cut into pieces of `pieceSize` bytes of that same stream.
QList<QByteArray> Pieces(const QByteArray &es, int pieceSize, const QByteArray &trailer)
{
    QList<QByteArray> units;
    for (const QByteArray &nal : PacketizerFeed::SplitAnnexB(es))
        units << kStartCode + nal;
    units << trailer << trailer;
    if (pieceSize == 0)
        return units;
    QByteArray joined;
    for (const QByteArray &u : units)
        joined += u;
    return PacketizerFeed::Cut(joined, pieceSize);
}

QList<Out> Pictures(const QList<Out> &outs)
{
    QList<Out> pictures;
    for (const Out &o : outs) {
        if (o.flags & BLOCK_FLAG_TYPE_MASK)
            pictures << o;
    }
    return pictures;
}

QString KeyPattern(const QList<Out> &pictures)
{
    QString s;
    for (const Out &o : pictures)
        s += (o.flags & BLOCK_FLAG_TYPE_I) ? 'K' : '.';
    return s;
}

QString KeyPattern(const QList<ProbedPacket> &packets)
{
    QString s;
    for (const ProbedPacket &p : packets)
        s += p.key ? 'K' : '.';
    return s;
}

void Setup(Mpeg4Stream &s, int kind, unsigned int fourcc, const QByteArray &extra = QByteArray())
{
    s.format.Init(kind);
    s.format.codec = fourcc;
    s.format.SetExtra(reinterpret_cast<const unsigned char *>(extra.constData()), extra.size());
    QCOMPARE(s.Init(), 0);
}

QByteArray Extra(const Mpeg4Stream &s)
{
    return QByteArray(reinterpret_cast<const char *>(s.format.extra), s.format.extraSize);
}

}  // namespace

class tst_PacketizerFixtures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void h264_data();
    void h264();
    void hevcAnnexB_data();
    void hevcAnnexB();
    void hevcInMp4();
    void mpeg4Visual();
    void aacAdts_data();
    void aacAdts();
    void aacLatm();
    void aacRaw();

private:
    QString Need(const QString &path);
    QTemporaryDir m_dir;
    QString m_h264;
    QString m_hevc;
    QString m_hevcMp4;
    QString m_mpeg4;
    QString m_adts;
    QString m_latm;
    QString m_m4a;
};

QString tst_PacketizerFixtures::Need(const QString &path)
{
    if (path.isEmpty())
        qWarning("ffmpeg: %s", qPrintable(StreamFixtures::LastError()));
    return path;
}

void tst_PacketizerFixtures::initTestCase()
{
    QVERIFY(m_dir.isValid());
    StreamFixtures::VideoRecipe h264;
    h264.slices = 4;
    m_h264 = Need(StreamFixtures::MakeVideo(m_dir.path(), h264));
    StreamFixtures::VideoRecipe hevc;
    hevc.codec = QStringLiteral("hevc");
    hevc.extraArgs = QStringList{"-color_primaries", "bt709", "-color_trc", "bt709", "-colorspace", "bt709"};
    m_hevc = Need(StreamFixtures::MakeVideo(m_dir.path(), hevc));
    hevc.container = QStringLiteral("mp4");
    hevc.extraArgs.clear();
    m_hevcMp4 = Need(StreamFixtures::MakeVideo(m_dir.path(), hevc));
    StreamFixtures::VideoRecipe mpeg4;
    mpeg4.codec = QStringLiteral("mpeg4");
    m_mpeg4 = Need(StreamFixtures::MakeVideo(m_dir.path(), mpeg4));
    StreamFixtures::AudioRecipe aac;
    m_adts = Need(StreamFixtures::MakeAudio(m_dir.path(), aac));
    aac.format = QStringLiteral("latm");
    m_latm = Need(StreamFixtures::MakeAudio(m_dir.path(), aac));
    aac.format = QStringLiteral("mp4");
    m_m4a = Need(StreamFixtures::MakeAudio(m_dir.path(), aac));
    QVERIFY(!m_h264.isEmpty() && !m_hevc.isEmpty() && !m_hevcMp4.isEmpty() && !m_mpeg4.isEmpty());
    QVERIFY(!m_adts.isEmpty() && !m_latm.isEmpty() && !m_m4a.isEmpty());
}

void tst_PacketizerFixtures::h264_data()
{
    QTest::addColumn<int>("pieceSize");
    QTest::newRow("one NAL unit per block") << 0;
    QTest::newRow("RTP-sized pieces") << 1400;
    QTest::newRow("13-byte pieces") << 13;
}

void tst_PacketizerFixtures::h264()
{
    QFETCH(int, pieceSize);
    const QList<ProbedPacket> probed = StreamFixtures::ProbePackets(m_h264, "v");
    QCOMPARE(probed.size(), 50);
    QCOMPARE(StreamFixtures::ProbeFrameCount(m_h264, "v"), probed.size());
    Mpeg4Stream s;
    Setup(s, ES_KIND_VIDEO, VTRY_FOURCC('h', '2', '6', '4'));
    const QByteArray aud("\x00\x00\x00\x01\x09\xF0", 6);
    const QList<Out> outs = PacketizerFeed::Feed(s, Pieces(StreamFixtures::ReadFile(m_h264), pieceSize, aud));
    QCOMPARE(outs.size(), probed.size());
    QCOMPARE(KeyPattern(outs), KeyPattern(probed));
    int bPictures = 0;
    for (const Out &o : outs) {
        const QList<int> types = NalTypes(o.data, false);
        QCOMPARE(types.count(7) + types.count(8) > 0, bool(o.flags & BLOCK_FLAG_TYPE_I));
        QCOMPARE(types.count(1) + types.count(5), 4);  // the slices of one picture
        bPictures += (o.flags & BLOCK_FLAG_TYPE_B) ? 1 : 0;
    }
    QVERIFY(bPictures > 0);
    // Whole macroblocks: the cropping window is not applied.
    const int width = StreamFixtures::ProbeStreamField(m_h264, "v", "width").toInt();
    const int height = StreamFixtures::ProbeStreamField(m_h264, "v", "height").toInt();
    QCOMPARE(s.format.video.width, (width + 15) / 16 * 16);
    QCOMPARE(s.format.video.height, (height + 15) / 16 * 16);
}

void tst_PacketizerFixtures::hevcAnnexB_data()
{
    QTest::addColumn<int>("pieceSize");
    QTest::newRow("one NAL unit per block") << 0;
    QTest::newRow("RTP-sized pieces") << 1400;
    QTest::newRow("13-byte pieces") << 13;
}

void tst_PacketizerFixtures::hevcAnnexB()
{
    QFETCH(int, pieceSize);
    const QList<ProbedPacket> probed = StreamFixtures::ProbePackets(m_hevc, "v");
    QCOMPARE(probed.size(), 50);
    QCOMPARE(StreamFixtures::ProbeFrameCount(m_hevc, "v"), probed.size());
    const QByteArray es = StreamFixtures::ReadFile(m_hevc);
    Mpeg4Stream s;
    Setup(s, ES_KIND_VIDEO, VTRY_FOURCC('h', 'e', 'v', 'c'));
    const QByteArray aud("\x00\x00\x00\x01\x46\x01\x50", 7);
    const QList<Out> pictures = Pictures(PacketizerFeed::Feed(s, Pieces(es, pieceSize, aud)));
    QCOMPARE(pictures.size(), probed.size());
    QCOMPARE(KeyPattern(pictures), KeyPattern(probed));
    for (const Out &o : pictures) {
        for (int type : NalTypes(o.data, true))
            QVERIFY2(type < 32, "pictures hold slices only");
    }

    // The decoder configuration: the stream's first VPS, SPS and PPS.
    QByteArray firstSets;
    for (int wanted : {32, 33, 34}) {
        for (const QByteArray &nal : PacketizerFeed::SplitAnnexB(es)) {
            if (((static_cast<quint8>(nal[0]) >> 1) & 0x3F) == wanted) {
                firstSets += kStartCode + nal;
                break;
            }
        }
    }
    QCOMPARE(Extra(s).toHex(), firstSets.toHex());
    const QStringList rate = StreamFixtures::ProbeStreamField(m_hevc, "v", "r_frame_rate").split('/');
    QVERIFY(s.format.video.frameRateBase > 0);
    QCOMPARE(qint64(s.format.video.frameRate) * rate.value(1).toInt(),
             qint64(rate.value(0).toInt()) * s.format.video.frameRateBase);
    QCOMPARE(StreamFixtures::ProbeStreamField(m_hevc, "v", "color_primaries"), QStringLiteral("bt709"));
    QCOMPARE(s.format.video.colourPrimaries, 3);
    QCOMPARE(s.format.video.transfer, 3);
    QCOMPARE(s.format.video.colourSpace, 2);
}

void tst_PacketizerFixtures::hevcInMp4()
{
    const QList<ProbedPacket> probed = StreamFixtures::ProbePackets(m_hevcMp4, "v");
    QCOMPARE(probed.size(), 50);
    QByteArray hvcc;
    QList<QByteArray> samples = StreamFixtures::ReadPackets(m_hevcMp4, true, &hvcc);
    QCOMPARE(samples.size(), probed.size());
    QVERIFY(hvcc.size() > 23);
    Mpeg4Stream s;
    Setup(s, ES_KIND_VIDEO, VTRY_FOURCC('h', 'e', 'v', 'c'), hvcc);
    // The record became its units (parameter sets and SEI) in Annex B; the sets were decoded.
    const QList<QByteArray> sets = PacketizerFeed::SplitAnnexB(Extra(s));
    QList<int> types;
    for (const QByteArray &nal : sets)
        types << ((static_cast<quint8>(nal[0]) >> 1) & 0x3F);
    QVERIFY(types.contains(32) && types.contains(33) && types.contains(34));
    QVERIFY(s.video.hevc_vps[0] && s.video.hevc_sps[0] && s.video.hevc_pps[0]);
    samples << QByteArray("\x00\x00\x00\x03\x46\x01\x50", 7);  // a delimiter ends the last picture
    const QList<Out> pictures = Pictures(PacketizerFeed::Feed(s, samples));
    QCOMPARE(pictures.size(), probed.size());
    QCOMPARE(KeyPattern(pictures), KeyPattern(probed));
    // Each picture is its sample with 4-byte start codes in place of the lengths.
    QCOMPARE(pictures[1].data.size(), samples[1].size());
    QCOMPARE(pictures[1].data.mid(4), samples[1].mid(4));
}

void tst_PacketizerFixtures::mpeg4Visual()
{
    const QList<ProbedPacket> probed = StreamFixtures::ProbePackets(m_mpeg4, "v");
    QCOMPARE(probed.size(), 50);
    Mpeg4Stream s;
    Setup(s, ES_KIND_VIDEO, VTRY_FOURCC('m', 'p', '4', 'v'));
    QList<QByteArray> pieces = PacketizerFeed::Cut(StreamFixtures::ReadFile(m_mpeg4), 1400);
    pieces << QByteArray("\x00\x00\x01\xB1", 4);
    const QList<Out> outs = PacketizerFeed::Feed(s, pieces);
    QCOMPARE(outs.size(), probed.size());
    QCOMPARE(KeyPattern(outs), KeyPattern(probed));
    // One VOP each; the first picture also holds the headers from the VOL on (what comes before
    // the first VOL is dropped).
    for (int i = 1; i < outs.size(); ++i)
        QCOMPARE(outs[i].data.size(), probed[i].size);
    QVERIFY(outs[0].data.contains(QByteArray("\x00\x00\x01\x20", 4)));
    QCOMPARE(s.format.video.width, 640);
    QCOMPARE(s.format.video.height, 360);
    QVERIFY(s.video.b_vop_seen);
}

void tst_PacketizerFixtures::aacAdts_data()
{
    QTest::addColumn<int>("pieceSize");
    QTest::newRow("RTP-sized pieces") << 1400;
    QTest::newRow("3-byte pieces") << 3;
}

void tst_PacketizerFixtures::aacAdts()
{
    QFETCH(int, pieceSize);
    const QList<ProbedPacket> probed = StreamFixtures::ProbePackets(m_adts, "a");
    QVERIFY(probed.size() > 80);
    QList<QByteArray> pieces = PacketizerFeed::Cut(StreamFixtures::ReadFile(m_adts), pieceSize);
    pieces << QByteArray("\xFF\xF1", 2);
    Mpeg4Stream s;
    Setup(s, ES_KIND_AUDIO, VTRY_FOURCC('m', 'p', '4', 'a'));
    const QList<Out> outs = PacketizerFeed::Feed(s, pieces, [](Block *b, int i) {
        b->timestamp = i;
        b->pts = i == 0 ? 10000000 : 0;
    });
    QCOMPARE(outs.size(), probed.size());
    for (int i = 0; i < outs.size(); ++i) {
        QCOMPARE(outs[i].data.size() + 7, probed[i].size);  // ADTS headers without CRC
        QCOMPARE(outs[i].pts, 10000000 + qint64(i) * 1024 * 1000000 / 44100);
    }
    QCOMPARE(s.format.audio.rate, 44100);
    QCOMPARE(int(s.format.audio.channels), 2);
    QCOMPARE(Extra(s).toHex(), QByteArray("1210"));
}

void tst_PacketizerFixtures::aacLatm()
{
    const QList<ProbedPacket> probed = StreamFixtures::ProbePackets(m_latm, "a");
    QVERIFY(probed.size() > 80);
    QList<QByteArray> pieces = PacketizerFeed::Cut(StreamFixtures::ReadFile(m_latm), 1400);
    pieces << QByteArray("\x56\xE0", 2);
    Mpeg4Stream s;
    Setup(s, ES_KIND_AUDIO, VTRY_FOURCC('m', 'p', '4', 'a'));
    const QList<Out> outs = PacketizerFeed::Feed(s, pieces);
    QCOMPARE(outs.size(), probed.size());
    // The raw frames are those of the same audio in ADTS.
    QList<QByteArray> adtsFrames;
    pieces = PacketizerFeed::Cut(StreamFixtures::ReadFile(m_adts), 1400);
    pieces << QByteArray("\xFF\xF1", 2);
    Mpeg4Stream adts;
    Setup(adts, ES_KIND_AUDIO, VTRY_FOURCC('m', 'p', '4', 'a'));
    const QList<Out> reference = PacketizerFeed::Feed(adts, pieces);
    QCOMPARE(reference.size(), outs.size());
    for (int i = 0; i < outs.size(); ++i)
        QCOMPARE(outs[i].data, reference[i].data);
    QCOMPARE(Extra(s).toHex(), QByteArray("1210"));
    QCOMPARE(s.format.audio.frameLength, 1024);
}

void tst_PacketizerFixtures::aacRaw()
{
    const QList<ProbedPacket> probed = StreamFixtures::ProbePackets(m_m4a, "a");
    QByteArray config;
    const QList<QByteArray> frames = StreamFixtures::ReadPackets(m_m4a, false, &config);
    QCOMPARE(frames.size(), probed.size());
    Mpeg4Stream s;
    Setup(s, ES_KIND_AUDIO, VTRY_FOURCC('m', 'p', '4', 'a'), config);
    QCOMPARE(s.format.audio.rate, 44100);
    QCOMPARE(int(s.format.audio.channels), 2);
    const QList<Out> outs =
        PacketizerFeed::Feed(s, frames, [](Block *b, int i) { b->pts = i == 0 ? 5000000 : 0; });
    QCOMPARE(outs.size(), frames.size());
    for (int i = 0; i < outs.size(); ++i) {
        QCOMPARE(outs[i].data, frames[i]);
        QVERIFY(outs[i].length == 23219 || outs[i].length == 23220);
    }
    QCOMPARE(outs.last().pts, 5000000 + qint64(outs.size() - 1) * 1024 * 1000000 / 44100);
}

QTEST_GUILESS_MAIN(tst_PacketizerFixtures)
#include "tst_PacketizerFixtures.moc"
