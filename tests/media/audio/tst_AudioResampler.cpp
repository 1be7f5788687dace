// The resampler for sources outside the decoders: output sizes between rates and channel
// counts, the caller's buffer kept or replaced, no conversion before Init, and a source
// larger than one pool buffer converted whole in chunks.
#include <QtTest>

#include "PcmTone.h"
#include "RecordingAudioDevice.h"
#include "media/audio/AudioResampler.h"

namespace tst_AudioResampler_ {

// `frames` frames of a 440 Hz tone, 16-bit, `channels` interleaved.
QByteArray Tone(int frames, int rate, int channels)
{
    return PcmTone::Make(frames, rate, channels, 440, 8000);
}

}  // namespace tst_AudioResampler_

using namespace tst_AudioResampler_;

class tst_AudioResampler : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void noConversionBeforeInit();
    void outputSizes_data();
    void outputSizes();
    void callerBufferKeptOrReplaced();
    void largeSourceIsConvertedWhole();
};

void tst_AudioResampler::initTestCase()
{
    AudioDeviceBase::SetInstance(new RecordingAudioDevice());
}

void tst_AudioResampler::cleanupTestCase()
{
    AudioDeviceBase::FreeInstance();
}

void tst_AudioResampler::noConversionBeforeInit()
{
    AudioResampler resampler;
    const QByteArray src = Tone(160, 8000, 2);
    unsigned char *dst = new unsigned char[10];
    unsigned int capacity = 10;
    unsigned char *const before = dst;
    QCOMPARE(resampler.DoResample(reinterpret_cast<const unsigned char *>(src.constData()), src.size(), &dst,
                                  &capacity),
             0u);
    QCOMPARE(dst, before);
    QCOMPARE(capacity, 10u);
    delete[] dst;
}

void tst_AudioResampler::outputSizes_data()
{
    QTest::addColumn<int>("srcRate");
    QTest::addColumn<int>("srcChannels");
    QTest::addColumn<int>("dstRate");
    QTest::addColumn<int>("dstChannels");
    QTest::addColumn<int>("frames");
    QTest::newRow("8k stereo -> 48k stereo") << 8000 << 2 << 48000 << 2 << 160;
    QTest::newRow("8k mono -> 48k stereo") << 8000 << 1 << 48000 << 2 << 160;
    QTest::newRow("48k stereo -> 8k mono") << 48000 << 2 << 8000 << 1 << 960;
    QTest::newRow("44.1k stereo -> 48k stereo") << 44100 << 2 << 48000 << 2 << 4410;
    QTest::newRow("same rate, mono -> stereo") << 48000 << 1 << 48000 << 2 << 480;
}

void tst_AudioResampler::outputSizes()
{
    QFETCH(int, srcRate);
    QFETCH(int, srcChannels);
    QFETCH(int, dstRate);
    QFETCH(int, dstChannels);
    QFETCH(int, frames);
    AudioResampler resampler;
    QVERIFY(resampler.Init(srcRate, srcChannels, dstRate, dstChannels));
    unsigned char *dst = nullptr;
    unsigned int capacity = 0;
    // Twenty chunks: after the converter's start-up delay, output keeps pace with input.
    qint64 total = 0;
    unsigned int first = 0;
    const QByteArray src = Tone(frames, srcRate, srcChannels);
    for (int i = 0; i < 20; ++i) {
        const unsigned int bytes = resampler.DoResample(
            reinterpret_cast<const unsigned char *>(src.constData()), src.size(), &dst, &capacity);
        QVERIFY(bytes <= capacity);
        QCOMPARE(bytes % (dstChannels * 2), 0u);
        if (i == 0)
            first = bytes;
        total += bytes;
    }
    // Short only by the converter's delay: some 16 input frames.
    const qint64 expectedFrames = qint64(frames) * 20 * dstRate / srcRate;
    const qint64 delayFrames = 32LL * qMax(1, dstRate / srcRate);
    const qint64 gotFrames = total / (dstChannels * 2);
    QVERIFY2(gotFrames <= expectedFrames && gotFrames >= expectedFrames - delayFrames,
             qPrintable(QStringLiteral("%1 frames for %2").arg(gotFrames).arg(expectedFrames)));
    QVERIFY(first > 0);
    QVERIFY(first <= static_cast<unsigned int>(frames * dstRate / srcRate * dstChannels * 2));
    delete[] dst;
}

void tst_AudioResampler::callerBufferKeptOrReplaced()
{
    AudioResampler resampler;
    QVERIFY(resampler.Init(8000, 2, 48000, 2));
    const QByteArray src = Tone(160, 8000, 2);
    unsigned char *dst = new unsigned char[100];
    unsigned int capacity = 100;
    const unsigned int bytes = resampler.DoResample(reinterpret_cast<const unsigned char *>(src.constData()),
                                                    src.size(), &dst, &capacity);
    QVERIFY(bytes > 100);
    QVERIFY(bytes <= 3840);
    // Replaced by one of exactly the size.
    QCOMPARE(capacity, bytes);
    // Large enough now: kept.
    unsigned char *const kept = dst;
    const QByteArray shorter = Tone(80, 8000, 2);
    const unsigned int again = resampler.DoResample(
        reinterpret_cast<const unsigned char *>(shorter.constData()), shorter.size(), &dst, &capacity);
    QVERIFY(again > 0 && again <= capacity);
    QCOMPARE(dst, kept);
    QCOMPARE(capacity, bytes);
    delete[] dst;
}

void tst_AudioResampler::largeSourceIsConvertedWhole()
{
    // 30 s of 8 kHz stereo (960000 bytes, more than two pool buffers) to 48 kHz stereo: far more
    // output than one pool buffer holds.
    AudioResampler resampler;
    QVERIFY(resampler.Init(8000, 2, 48000, 2));
    const QByteArray src = Tone(8000 * 30, 8000, 2);
    unsigned char *dst = nullptr;
    unsigned int capacity = 0;
    const unsigned int bytes = resampler.DoResample(reinterpret_cast<const unsigned char *>(src.constData()),
                                                    src.size(), &dst, &capacity);
    const unsigned int expected = 48000 * 30 * 4;
    QVERIFY2(bytes <= expected && bytes >= expected - 32 * 6 * 4, qPrintable(QString::number(bytes)));
    QCOMPARE(capacity, bytes);
    // The tone is still a 440 Hz tone at the new rate (the last second).
    const QByteArray last(reinterpret_cast<const char *>(dst) + bytes - 192000, 192000);
    const double hz = PcmTone::Frequency(last);
    QVERIFY2(hz > 438 && hz < 442, qPrintable(QString::number(hz)));
    delete[] dst;
}

QTEST_GUILESS_MAIN(tst_AudioResampler)
#include "tst_AudioResampler.moc"
