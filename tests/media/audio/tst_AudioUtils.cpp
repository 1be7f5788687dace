// PCM helpers: format equality, byte rates, and the in-place volume kernels per sample type
// (silence, truncation toward zero, clipping above unity, unsupported formats left alone).
#include <QtTest>
#include <cfloat>
#include <cstring>

#include "media/audio/AudioUtils.h"
#include "media/audio/PcmFormat.h"
#include "tests/common/JournalCapture.h"

namespace tst_AudioUtils_ {

// Checks the PCM helpers on plain values, without a device or a mixer. Samples are written in the
// tables as doubles, turned by Encode() into the raw bytes of the format that Format() describes,
// changed in place by VolumeAdjust(), and compared with the expected samples encoded the same way.
// Since both sides pass through Encode(), a kernel has to match bit for bit. Volume 50 is unity,
// so the factor is volume / 50: 25 halves, 100 doubles and 0 silences.
PcmFormat Format(int size, bool isFloat, bool isSigned)
{
    PcmFormat format;
    format.sampleSize = size;
    format.isFloat = isFloat;
    format.isSigned = isSigned;
    return format;
}

// The samples as the bytes of the format (8-bit unsigned, 16/32-bit signed, 32-bit float).
QByteArray Encode(const PcmFormat &format, const QVector<double> &samples)
{
    QByteArray bytes;
    for (double v : samples) {
        // The 8-bit and 16-bit branches look at the size alone; the float flag decides only
        // between the two 32-bit layouts. Samples must fit the type, as converting a double that
        // is out of range is undefined in C++.
        if (format.sampleSize == 8) {
            // Goes through unsigned char so that values above 127 keep their bit pattern: 200
            // becomes the byte 0xC8.
            bytes.append(static_cast<char>(static_cast<unsigned char>(v)));
        } else if (format.sampleSize == 16) {
            const qint16 s = static_cast<qint16>(v);
            // Appended in the machine's own byte order, which is how the samples lie in memory for
            // the kernels.
            bytes.append(reinterpret_cast<const char *>(&s), 2);
        } else if (format.isFloat) {
            const float f = static_cast<float>(v);
            bytes.append(reinterpret_cast<const char *>(&f), 4);
        } else {
            const qint32 i = static_cast<qint32>(v);
            bytes.append(reinterpret_cast<const char *>(&i), 4);
        }
    }
    return bytes;
}

}  // namespace tst_AudioUtils_

using namespace tst_AudioUtils_;

class tst_AudioUtils : public QObject
{
    Q_OBJECT
private slots:
    void formatEquality_data();
    void formatEquality();
    void byteRates_data();
    void byteRates();
    void volumeKernels_data();
    void volumeKernels();
    void partialSampleIsLeftAlone();
    void unsupportedFormatIsLeftAndLogged_data();
    void unsupportedFormatIsLeftAndLogged();
};

void tst_AudioUtils::formatEquality_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("equal");
    // The number picks the case in formatEquality() that changes one field; -1 meets the default
    // case and changes none.
    QTest::newRow("same") << -1 << true;
    QTest::newRow("channels") << 0 << false;
    QTest::newRow("rate") << 1 << false;
    QTest::newRow("size") << 2 << false;
    QTest::newRow("float flag") << 3 << false;
    QTest::newRow("signed flag only") << 4 << false;
    // The `reserved` flag takes part in the comparison as well, so two formats differing in
    // nothing else are unequal.
    QTest::newRow("third flag") << 5 << false;
}

void tst_AudioUtils::formatEquality()
{
    QFETCH(int, field);
    QFETCH(bool, equal);
    // Left at the defaults, which the last checks pin as 2 channels, 8000 Hz and 16 bits. The
    // values set in the cases must differ from these defaults, or a row would compare equal
    // formats.
    const PcmFormat a;
    PcmFormat b;
    switch (field) {
        case 0:
            b.channelCount = 1;
            break;
        case 1:
            b.sampleRate = 48000;
            break;
        case 2:
            b.sampleSize = 8;
            break;
        case 3:
            b.isFloat = true;
            break;
        case 4:
            b.isSigned = false;
            break;
        case 5:
            b.reserved = true;
            break;
        default:
            break;
    }
    QCOMPARE(a == b, equal);
    // Both operators are checked, so that one cannot be changed without the other.
    QCOMPARE(a != b, !equal);
    // Has to undo whichever field the row changed, which is why Reset() is tried in each row and
    // not once.
    b.Reset();
    QVERIFY(a == b);
    QCOMPARE(a.channelCount, 2);
    QCOMPARE(a.sampleRate, 8000);
    QCOMPARE(a.sampleSize, 16);
}

void tst_AudioUtils::byteRates_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("perSec");
    QTest::addColumn<int>("perMs");
    QTest::newRow("speaker 48k stereo 16") << 48000 << 16 << 2 << 192000 << 192;
    QTest::newRow("microphone 8k mono 16") << 8000 << 16 << 1 << 16000 << 16;
    // 44100 * 2 * 2 = 176400 bytes a second; a thousandth of that is 176.4 and the fraction is
    // cut.
    QTest::newRow("44.1k stereo truncates") << 44100 << 16 << 2 << 176400 << 176;
    QTest::newRow("11025 mono 8") << 11025 << 8 << 1 << 11025 << 11;
    // Whole bytes per sample come from an integer division, 12 / 8 = 1, so the rate is 8000 * 1 *
    // 1.
    QTest::newRow("12 bits count as one byte") << 8000 << 12 << 1 << 8000 << 8;
}

void tst_AudioUtils::byteRates()
{
    QFETCH(int, rate);
    QFETCH(int, bits);
    QFETCH(int, channels);
    QFETCH(int, perSec);
    QFETCH(int, perMs);
    PcmFormat format;
    format.sampleRate = rate;
    format.sampleSize = bits;
    format.channelCount = channels;
    QCOMPARE(AudioUtils::GetBufferSizePerSec(format), perSec);
    QCOMPARE(AudioUtils::GetBufferSizePerMs(format), perMs);
}

void tst_AudioUtils::volumeKernels_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("isFloat");
    QTest::addColumn<bool>("isSigned");
    QTest::addColumn<int>("volume");
    QTest::addColumn<QVector<double>>("in");
    QTest::addColumn<QVector<double>>("out");
    // The pair of 3 and -3 shows the rounding: half of -3 is -1.5, which has to become -1, while
    // rounding down would give -2.
    const QVector<double> s16{20000, -20000, -3, 3, 1000};
    QTest::newRow("s16 50 unchanged") << 16 << false << true << 50 << s16 << s16;
    QTest::newRow("s16 0 silence") << 16 << false << true << 0 << s16 << QVector<double>{0, 0, 0, 0, 0};
    QTest::newRow("s16 25 truncates toward zero")
        << 16 << false << true << 25 << s16 << QVector<double>{10000, -10000, -1, 1, 500};
    // Doubling 20000 gives 40000, beyond the 16-bit range, and has to stop at 32767 instead of
    // wrapping to a negative sample.
    QTest::newRow("s16 100 clips") << 16 << false << true << 100 << s16
                                   << QVector<double>{32767, -32768, -6, 6, 2000};
    // On paper 1000 * 51 / 50 is 1020, yet the row expects 1019, and -1019 for the negative
    // sample. A kernel that rounds, or that works in exact integers, fails here.
    QTest::newRow("s16 51 adds the fraction")
        << 16 << false << true << 51 << QVector<double>{1000, -1000} << QVector<double>{1019, -1019};
    // Unsigned bytes are scaled from zero and not about their midpoint: 200 becomes 100, 0 stays
    // 0, and 255 gives 127.5, cut to 127.
    QTest::newRow("u8 25") << 8 << false << false << 25 << QVector<double>{200, 0, 255}
                           << QVector<double>{100, 0, 127};
    // Silence is a value of its own here: multiplying by zero would give 0, but the bytes are set
    // to 127.
    QTest::newRow("u8 0 is 127") << 8 << false << false << 0 << QVector<double>{200, 0}
                                 << QVector<double>{127, 127};
    QTest::newRow("u8 100 clips at 255")
        << 8 << false << false << 100 << QVector<double>{200, 100} << QVector<double>{255, 200};
    // Twice 2000000000 does not fit 32 bits, so the product has to be formed in a wider type
    // before it is clipped.
    QTest::newRow("s32 100 clips") << 32 << false << true << 100
                                   << QVector<double>{2000000000, -2000000000, 5}
                                   << QVector<double>{2147483647, -2147483648.0, 10};
    QTest::newRow("s32 25 truncates")
        << 32 << false << true << 25 << QVector<double>{-3, 7} << QVector<double>{-1, 3};
    QTest::newRow("s32 0 silence") << 32 << false << true << 0 << QVector<double>{123456}
                                   << QVector<double>{0};
    // Halves and quarters are exact in binary, so the byte comparison needs no tolerance.
    QTest::newRow("float 25") << 32 << true << true << 25 << QVector<double>{0.5, -1.0}
                              << QVector<double>{0.25, -0.5};
    // Twice 3e38 exceeds the float range and has to become FLT_MAX, not infinity. The limit is the
    // type's and not full scale, so samples beyond 1.0 are let through.
    QTest::newRow("float 100 clips at the largest float")
        << 32 << true << true << 100 << QVector<double>{0.5, -0.25, 3e38, -3e38}
        << QVector<double>{1.0, -0.5, FLT_MAX, -FLT_MAX};
    QTest::newRow("float 0 silence") << 32 << true << true << 0 << QVector<double>{0.5} << QVector<double>{0};
}

void tst_AudioUtils::volumeKernels()
{
    QFETCH(int, size);
    QFETCH(bool, isFloat);
    QFETCH(bool, isSigned);
    QFETCH(int, volume);
    QFETCH(QVector<double>, in);
    QFETCH(QVector<double>, out);
    const PcmFormat format = Format(size, isFloat, isSigned);
    QByteArray data = Encode(format, in);
    AudioUtils::VolumeAdjust(reinterpret_cast<unsigned char *>(data.data()), data.size(), format, volume);
    // Hex text makes a mismatch readable in the log. For floats the comparison is stricter than
    // ==, since 0.0 and -0.0 have different bytes.
    QCOMPARE(data.toHex(), Encode(format, out).toHex());
}

void tst_AudioUtils::partialSampleIsLeftAlone()
{
    const PcmFormat format = Format(16, false, true);
    // Five bytes: two samples at an odd offset of a larger buffer, then half a sample.
    QByteArray buffer(1, '\x55');
    buffer += Encode(format, {1000, -1000});
    buffer += '\x7f';
    // Starting one byte in puts the 16-bit samples at an odd offset, so a kernel must not count on
    // alignment. Of the 5 bytes, 5 / 2 = 2 samples are processed and the last byte is left over.
    AudioUtils::VolumeAdjust(reinterpret_cast<unsigned char *>(buffer.data()) + 1, 5, format, 100);
    QByteArray expected(1, '\x55');
    expected += Encode(format, {2000, -2000});
    expected += '\x7f';
    // The bytes before and after the samples are compared too, so writing outside the whole
    // samples shows up.
    QCOMPARE(buffer.toHex(), expected.toHex());
}

void tst_AudioUtils::unsupportedFormatIsLeftAndLogged_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("isFloat");
    QTest::addColumn<bool>("isSigned");
    QTest::addColumn<QString>("line");
    // The logged triple is the sample size, the float flag and the signed flag, the flags printed
    // as 0 or 1.
    QTest::newRow("24-bit") << 24 << false << true << "Pcm Format is not supported (24, 0, 1)";
    QTest::newRow("16-bit unsigned") << 16 << false << false << "Pcm Format is not supported (16, 0, 0)";
    QTest::newRow("8-bit signed") << 8 << false << true << "Pcm Format is not supported (8, 0, 1)";
    QTest::newRow("64-bit float") << 64 << true << true << "Pcm Format is not supported (64, 1, 1)";
}

void tst_AudioUtils::unsupportedFormatIsLeftAndLogged()
{
    QFETCH(int, size);
    QFETCH(bool, isFloat);
    QFETCH(bool, isSigned);
    QFETCH(QString, line);
    // Created before the call under test so that the line it logs is captured.
    JournalCapture journal;
    QByteArray data = QByteArray::fromHex("0102030405060708090a0b0c");
    // Shares its bytes with `data` until data() is called on the non-const array, which detaches
    // it; this copy therefore keeps the old bytes.
    const QByteArray before = data;
    // Volume 0 would overwrite these bytes in a supported format, so finding them unchanged proves
    // that no kernel ran.
    AudioUtils::VolumeAdjust(reinterpret_cast<unsigned char *>(data.data()), data.size(),
                             Format(size, isFloat, isSigned), 0);
    QCOMPARE(data, before);
    QVERIFY2(journal.Contains(line), qPrintable(journal.Lines().join('\n')));
}

// A console application is enough, as the helpers work on memory alone.
QTEST_GUILESS_MAIN(tst_AudioUtils)
#include "tst_AudioUtils.moc"
