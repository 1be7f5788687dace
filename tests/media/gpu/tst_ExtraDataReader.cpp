// The picture size read from H.264 and H.265 extradata: parameter sets made by ffmpeg (Annex B
// and avcC/hvcC, cropped, interlaced, scaling lists) checked against FFmpeg's own reading, and
// hand-made parameter sets for what an encoder does not make (emulation prevention inside a
// code, a PPS or SEI first, sizes past FFmpeg's limits, truncations, runaway counts). The data
// are handed over in buffers of their exact size, so that a read past the end shows under ASan.
#include <QtTest>

extern "C" {
#include <libavformat/avformat.h>
}

#include <vector>

#include "BitWriter.h"
#include "MediaFixtures.h"
#include "media/gpu/Common/ExtraDataReaderH264.h"
#include "media/gpu/Common/ExtraDataReaderHevc.h"

namespace {

// Runs the H.264 and H.265 extradata readers over encoded and hand-built parameter sets and
// compares the size they report with the expected one. Encode makes a small file with ffmpeg,
// Probe takes its extradata and FFmpeg's size, and ReadH264 or ReadHevc hands the bytes to a fresh
// reader. The hand-made rows build their bits with H264Sps, AvcC and a local lambda instead.
// Throughout, a reader that finds no usable size must answer 0x0.
QSize ReadH264(const QByteArray &bytes)
{
    const std::vector<unsigned char> exact(bytes.begin(), bytes.end());
    ExtraDataReaderH264 reader;
    reader.Init(exact.data(), static_cast<int>(exact.size()));
    // Starting from -1 makes a reader that leaves the outputs untouched differ from one that
    // answers 0x0.
    int w = -1;
    int h = -1;
    reader.GetResolution(w, h);
    return QSize(w, h);
}

// Counterpart of ReadH264 for H.265, with the same exact-size copy and the same -1 start values.
QSize ReadHevc(const QByteArray &bytes)
{
    const std::vector<unsigned char> exact(bytes.begin(), bytes.end());
    ExtraDataReaderHevc reader;
    reader.Init(exact.data(), static_cast<int>(exact.size()));
    int w = -1;
    int h = -1;
    reader.GetResolution(w, h);
    return QSize(w, h);
}

// Offsets in crop units, not pixels. For 4:2:0 a unit is 2 columns by 2 rows, or 4 rows when the
// stream may be interlaced, so a bottom of 4 removes 8 or 16 rows.
struct Crop
{
    quint32 left = 0, right = 0, top = 0, bottom = 0;
};

// An H.264 SPS RBSP (no NAL header) as H.264 7.3.2.1.1 lays it out.
QByteArray H264Sps(int profile, quint32 widthMbsMinus1, quint32 heightUnitsMinus1, bool frameMbsOnly, const Crop *crop,
                   quint32 maxRefFrames = 1, quint32 pocCycle = 0, bool trailing = true)
{
    BitWriter w;
    // Profile, constraint flags, level 40 and the set's id. Profile 100 then adds the chroma
    // format (1 for 4:2:0), two bit depths and two flags; other profiles must not have these
    // fields, or everything after them would shift.
    w.Bits(8, profile).Bits(8, 0).Bits(8, 40).Ue(0);
    if (profile == 100)
        w.Ue(1).Ue(0).Ue(0).Bit(false).Bit(false);
    w.Ue(0);                    // log2_max_frame_num_minus4
    // Order count type 1 carries a list of offsets whose length is pocCycle; zero selects type 2,
    // which has no further fields.
    if (pocCycle) {
        w.Ue(1).Bit(false).Se(0).Se(0).Ue(pocCycle);
        // Above 255 the count is written but no offsets follow, so the set announces far more
        // entries than it holds.
        for (quint32 i = 0; pocCycle <= 255 && i < pocCycle; ++i)
            w.Se(-3);
    } else {
        w.Ue(2);
    }
    // Sizes are stored in 16-pixel macroblocks less one: 119 gives 120 * 16 = 1920 and 67 gives 68
    // * 16 = 1088. When frameMbsOnly is false a height unit covers two macroblock rows, so 33
    // gives 34 * 32 = 1088.
    w.Ue(maxRefFrames).Bit(false).Ue(widthMbsMinus1).Ue(heightUnitsMinus1).Bit(frameMbsOnly);
    // The macroblock-adaptive flag exists only in streams that may be interlaced.
    if (!frameMbsOnly)
        w.Bit(false);
    // The second bit says whether the four offsets follow; a null crop writes 0 and leaves them
    // out.
    w.Bit(true).Bit(crop != nullptr);
    if (crop)
        w.Ue(crop->left).Ue(crop->right).Ue(crop->top).Ue(crop->bottom);
    w.Bit(false);
    if (trailing)
        w.Trailing();
    else
        w.Align();
    return w.Data();
}

QByteArray AvcC(const QByteArray &spsNal)
{
    // Version, profile, compatibility, level, then 4-byte unit lengths and one SPS. With the
    // 2-byte big-endian length the head takes 8 bytes, so the SPS header is at offset 8.
    QByteArray out("\x01\x64\x00\x28\xff\xe1", 6);
    out.append(char(spsNal.size() >> 8)).append(char(spsNal.size() & 0xff)).append(spsNal);
    // One PPS of 4 bytes, so that the record is complete.
    out.append("\x01\x00\x04\x68\xee\x3c\x80", 7);
    return out;
}

// What ffmpeg made: the extradata of the first video stream of `file` and the size FFmpeg reads.
bool Probe(const QString &file, QByteArray *extradata, QSize *size)
{
    AVFormatContext *fmt = nullptr;
    // On failure FFmpeg frees the context itself, so there is nothing to close.
    if (avformat_open_input(&fmt, file.toUtf8().constData(), nullptr, nullptr) < 0)
        return false;
    // The stream info has to be read first: a transport stream has no header with extradata, so
    // FFmpeg collects it from the packets.
    bool ok = avformat_find_stream_info(fmt, nullptr) >= 0 && fmt->nb_streams > 0;
    if (ok) {
        const AVCodecParameters *par = fmt->streams[0]->codecpar;
        *extradata = QByteArray(reinterpret_cast<const char *>(par->extradata), par->extradata_size);
        *size = QSize(par->width, par->height);
    }
    // The QByteArray holds its own copy, so the extradata outlives the context closed here.
    avformat_close_input(&fmt);
    return ok && !extradata->isEmpty();
}

} // namespace

class tst_ExtraDataReader : public QObject
{
    Q_OBJECT

private:
    // Shared by all rows and removed with the test object.
    QTemporaryDir m_dir;

    QString Encode(const QString &name, const QStringList &codecArgs, const QSize &size)
    {
        const QString out = m_dir.filePath(name);
        // Files are reused by name alone, so rows with different arguments need different names.
        if (QFile::exists(out))
            return out;
        QStringList args{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                         QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                         QStringLiteral("testsrc=size=%1x%2:rate=25").arg(size.width()).arg(size.height()),
                         QStringLiteral("-frames:v"), QStringLiteral("2"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")};
        // Placed after the input and before the output path, since ffmpeg applies options to the
        // file that follows them.
        args += codecArgs;
        args << out;
        return MediaFixtures::RunFfmpeg(args, out) ? out : QString();
    }

private slots:
    void fromEncoder_data()
    {
        QTest::addColumn<bool>("hevc");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("codecArgs");
        QTest::addColumn<QSize>("encoded");
        QTest::addColumn<QSize>("expected");  // H.265: the coded luma size, before the conformance window

        const QStringList x264{QStringLiteral("-c:v"), QStringLiteral("libx264")};
        const QStringList x265{QStringLiteral("-c:v"), QStringLiteral("libx265"), QStringLiteral("-x265-params"),
                               QStringLiteral("log-level=error")};
        // The container decides the form: mp4 gives avcC or hvcC, while a transport stream gives
        // Annex B.
        QTest::newRow("h264 1080p avcC (cropped 1088)") << false << "a1080.mp4" << x264 << QSize(1920, 1080) << QSize(1920, 1080);
        QTest::newRow("h264 1080p annex B") << false << "a1080.ts" << x264 << QSize(1920, 1080) << QSize(1920, 1080);
        QTest::newRow("h264 720p avcC, no cropping") << false << "a720.mp4" << x264 << QSize(1280, 720) << QSize(1280, 720);
        // 642x362 is coded as 41 by 23 macroblocks, 656x368, so cropping has to take away 14
        // columns and 6 rows.
        QTest::newRow("h264 odd size avcC, right and bottom cropping")
            << false << "a642.mp4" << x264 << QSize(642, 362) << QSize(642, 362);
        QTest::newRow("h264 baseline annex B") << false << "base.ts" << (x264 + QStringList{"-profile:v", "baseline"})
                                               << QSize(640, 360) << QSize(640, 360);
        QTest::newRow("h264 interlaced 1080 avcC")
            << false << "int1080.mp4" << (x264 + QStringList{"-flags", "+ildct+ilme", "-x264-params", "interlaced=1"})
            << QSize(1920, 1080) << QSize(1920, 1080);
        QTest::newRow("h264 scaling lists annex B") << false << "cqm.ts" << (x264 + QStringList{"-x264-params", "cqm=jvt"})
                                                    << QSize(800, 448) << QSize(800, 448);
        // 1080 is a multiple of 8, so x265 needs no padding here and coded and shown size agree.
        QTest::newRow("hevc 1080p hvcC") << true << "h1080.mp4" << (x265 + QStringList{"-tag:v", "hvc1"}) << QSize(1920, 1080)
                                         << QSize(1920, 1080);
        QTest::newRow("hevc 1080p annex B") << true << "h1080.ts" << x265 << QSize(1920, 1080) << QSize(1920, 1080);
        QTest::newRow("hevc 1440p hvcC") << true << "h1440.mp4" << x265 << QSize(2560, 1440) << QSize(2560, 1440);
        // Sizes are rounded up to multiples of 8: 642 becomes 81 * 8 = 648 and 362 becomes 46 * 8
        // = 368.
        QTest::newRow("hevc odd size: coded size, conformance window not applied")
            << true << "h642.mp4" << x265 << QSize(642, 362) << QSize(648, 368);
    }

    void fromEncoder()
    {
        QFETCH(bool, hevc);
        QFETCH(QString, file);
        QFETCH(QStringList, codecArgs);
        QFETCH(QSize, encoded);
        QFETCH(QSize, expected);
        const QString path = Encode(file, codecArgs, encoded);
        QVERIFY2(!path.isEmpty(), qPrintable(MediaFixtures::LastError()));
        QByteArray extradata;
        QSize probed;
        QVERIFY(Probe(path, &extradata, &probed));
        // Confirms the fixture first; a mismatch here lies with the encoded file or FFmpeg, not
        // with the reader under test.
        QCOMPARE(probed, encoded);
        const QSize read = hevc ? ReadHevc(extradata) : ReadH264(extradata);
        QCOMPARE(read, expected);

        // Every truncation reads either the whole answer or nothing, never past the data.
        for (int n = 0; n < extradata.size(); ++n) {
            const QSize cut = hevc ? ReadHevc(extradata.left(n)) : ReadH264(extradata.left(n));
            // A size without its cropping, such as 1920x1088 for a 1080p stream, is not accepted
            // as an answer for a cut that falls before the offsets.
            QVERIFY2(cut == expected || cut == QSize(0, 0), qPrintable(QStringLiteral("cut at %1").arg(n)));
        }
    }

    void handMade_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QSize>("expected");

        // Four units of 2 rows take 8 from 1088 and leave 1080.
        const Crop bottom4{0, 0, 0, 4};
        const QByteArray sps1080 = H264Sps(100, 119, 67, true, &bottom4);
        // Header byte plus escaped payload without a start code, for the rows that put their own
        // framing around it.
        const QByteArray spsNal = QByteArray("\x67", 1) + EscapeRbsp(sps1080);
        QTest::newRow("annex B, SPS first") << AnnexBUnit("\x67", sps1080) << QSize(1920, 1080);
        QTest::newRow("no cropping: 1088") << AnnexBUnit("\x67", H264Sps(100, 119, 67, true, nullptr)) << QSize(1920, 1088);
        QTest::newRow("interlaced, 34 map units") << AnnexBUnit("\x67", H264Sps(77, 119, 33, false, nullptr)) << QSize(1920, 1088);
        // The unit is now 4 rows, so the same offset of 4 removes 16: 1088 - 16 = 1072.
        QTest::newRow("interlaced with cropping doubles the vertical unit")
            << AnnexBUnit("\x67", H264Sps(77, 119, 33, false, &bottom4)) << QSize(1920, 1072);
        // The reader has to walk past the PPS and accept a 3-byte start code in front of the SPS.
        QTest::newRow("annex B, PPS before the SPS")
            << (QByteArray("\0\0\0\1\x68\xee\x3c\x80", 8) + QByteArray("\0\0\1", 3) + QByteArray("\x67", 1) +
                EscapeRbsp(sps1080))
            << QSize(1920, 1080);
        QTest::newRow("3-byte start code, as FFmpeg's own extradata")
            << (QByteArray("\0\0\1\x67", 4) + EscapeRbsp(sps1080)) << QSize(1920, 1080);
        QTest::newRow("access unit delimiter first")
            << (QByteArray("\0\0\0\1\x09\xf0", 6) + AnnexBUnit("\x67", sps1080)) << QSize(1920, 1080);
        // A start code followed by an SEI is no Annex B here: read as avcC, whose ninth byte is the SPS header.
        QByteArray sei = QByteArray("\0\0\0\1\x06\x00\x00\x00", 8) + spsNal;
        // The bytes at the place of the avcC length are zero, yet the full size is expected, so
        // the answer does not depend on that length.
        QTest::newRow("SEI first is read as avcC") << sei << QSize(1920, 1080);
        QTest::newRow("avcC") << AvcC(spsNal) << QSize(1920, 1080);
        // The low five bits of 0x68 give unit type 8, a PPS, where type 7 is needed.
        QTest::newRow("avcC whose first unit is no SPS") << AvcC(QByteArray("\x68", 1) + sps1080) << QSize(0, 0);
        QTest::newRow("4 bytes") << QByteArray("\0\0\0\1", 4) << QSize(0, 0);
        QTest::newRow("empty") << QByteArray() << QSize(0, 0);
        QTest::newRow("annex B without SPS") << QByteArray("\0\0\0\1\x09\xf0\0\0\1\x68\xee\x3c\x80", 13) << QSize(0, 0);

        // max_num_ref_frames of 2^30 codes as 30 zero bits: 00 00 in the payload, escaped by 03.
        const QByteArray escaped = AnnexBUnit("\x67", H264Sps(66, 79, 44, true, nullptr, 1u << 30));
        // The size fields come after the long code, so 1280x720 is reached only if the inserted 03
        // is dropped first: 80 * 16 by 45 * 16.
        QTest::newRow("emulation prevention inside a code") << escaped << QSize(1280, 720);
        // (0x7ffffff0 + 1) * 16 needs 35 bits, so the product must not be formed in 32.
        QTest::newRow("width past FFmpeg's limit") << AnnexBUnit("\x67", H264Sps(66, 0x7ffffff0, 44, true, nullptr))
                                                   << QSize(0, 0);
        // 0xfffffffe + 1 is 0xffffffff, and 16 times that in 32 bits is 0xfffffff0, or -16 when
        // signed.
        QTest::newRow("largest ue width wraps, refused") << AnnexBUnit("\x67", H264Sps(66, 0xfffffffe, 44, true, nullptr))
                                                         << QSize(0, 0);
        // 100000 units are 200000 rows, against a picture of 1088.
        const Crop huge{0, 0, 0, 100000};
        QTest::newRow("cropping larger than the picture") << AnnexBUnit("\x67", H264Sps(66, 119, 67, true, &huge))
                                                          << QSize(0, 0);
        // A loop that trusted the count would go round some four billion times after the data
        // ended.
        QTest::newRow("pic order cycle of 2^32-2 in a short SPS")
            << AnnexBUnit("\x67", H264Sps(66, 119, 67, true, &bottom4, 1, 0xfffffffe)) << QSize(0, 0);
        // Three offsets of -3, five bits each, must be consumed exactly for the size behind them
        // to line up.
        QTest::newRow("pic order cycle of 3") << AnnexBUnit("\x67", H264Sps(66, 119, 67, true, &bottom4, 1, 3))
                                              << QSize(1920, 1080);
        // Eight bytes are 64 bits. The width ends at bit 53 and the height code takes 13 more, so
        // the cut falls inside the height.
        QTest::newRow("SPS cut before its cropping") << AnnexBUnit("\x67", sps1080.left(8)) << QSize(0, 0);
    }

    void handMade()
    {
        QFETCH(QByteArray, data);
        QFETCH(QSize, expected);
        // Makes sure that the emulation row really contains an escape; mid(5) skips the start code
        // and header, whose own zeros could mislead.
        if (data.contains(QByteArray("\0\0\0\1\x67", 5)) && QByteArray(QTest::currentDataTag()).contains("emulation"))
            QVERIFY(data.mid(5).contains(QByteArray("\0\0\3", 3)));
        QCOMPARE(ReadH264(data), expected);
    }

    void hevcHandMade_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QSize>("expected");
        auto sps = [](int subLayers, quint32 w, quint32 h) {
            BitWriter b;
            b.Bits(4, 0).Bits(3, subLayers).Bit(true);
            // General profile data: 8 + 32 + 4 + 44 = 88 bits, then 8 bits of level.
            b.Bits(8, 1).Bits(32, 0x60000000).Bits(4, 0xb).Bits(44, 0).Bits(8, 120);
            if (subLayers) {
                // Two presence flags for each sub-layer, filled up to eight pairs, so this part
                // takes 16 bits whenever there are sub-layers at all.
                for (int i = 0; i < subLayers; ++i)
                    b.Bit(true).Bit(true);
                for (int i = subLayers; i < 8; ++i)
                    b.Bits(2, 0);
                // Each sub-layer repeats the 88 bits of profile and 8 of level, 96 in all; a wrong
                // skip would misplace the size.
                for (int i = 0; i < subLayers; ++i)
                    b.Bits(88, 0).Bits(8, 90);
            }
            // Width and height are stored directly in luma samples, not in blocks less one as in
            // H.264. The payload stops after the window flag, so the reader must need nothing
            // later.
            b.Ue(0).Ue(1).Ue(w).Ue(h).Bit(false);
            return b.Trailing().Data();
        };
        // H.265 has a 2-byte header with the type above the lowest bit: 0x40 is type 32, a VPS,
        // and 0x42 is type 33, an SPS.
        QTest::newRow("annex B VPS then SPS")
            << (QByteArray("\0\0\0\1\x40\x01\x0c\x01", 8) + AnnexBUnit(QByteArray("\x42\x01", 2), sps(0, 2560, 1440)))
            << QSize(2560, 1440);
        QTest::newRow("two sub-layers") << AnnexBUnit(QByteArray("\x42\x01", 2), sps(2, 1920, 1080)) << QSize(1920, 1080);
        QTest::newRow("size past FFmpeg's limit") << AnnexBUnit(QByteArray("\x42\x01", 2), sps(0, 1u << 30, 1u << 30))
                                                  << QSize(0, 0);
        QTest::newRow("4 bytes") << QByteArray("\1\2\3\4", 4) << QSize(0, 0);
        // The fixed part of an hvcC takes 22 bytes, and the number of arrays follows at offset 22.
        // Zeros will do, since the size has to come from the SPS.
        QByteArray hvcc(22, '\0');
        hvcc.append('\x02');                                       // two arrays
        hvcc.append("\x20\x00\x01\x00\x04\x40\x01\x0c\x01", 9);   // a VPS of 4 bytes, skipped
        const QByteArray spsNal = QByteArray("\x42\x01", 2) + EscapeRbsp(sps(0, 1280, 720));
        // Array type 0x21 is 33, the SPS, with one unit and its 2-byte big-endian length.
        hvcc.append('\x21').append("\x00\x01", 2).append(char(spsNal.size() >> 8)).append(char(spsNal.size())).append(spsNal);
        QTest::newRow("hvcC after a VPS") << hvcc << QSize(1280, 720);
        QByteArray runaway(22, '\0');
        // Announces 255 arrays, the first with 65535 units of 65535 bytes, and ends there, so each
        // count has to be checked against the bytes left.
        runaway.append("\xff\x20\xff\xff\xff\xff", 6);
        QTest::newRow("hvcC counts beyond the data") << runaway << QSize(0, 0);
    }

    void hevcHandMade()
    {
        QFETCH(QByteArray, data);
        QFETCH(QSize, expected);
        QCOMPARE(ReadHevc(data), expected);
    }
};

QTEST_GUILESS_MAIN(tst_ExtraDataReader)
#include "tst_ExtraDataReader.moc"
