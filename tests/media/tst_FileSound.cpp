// The sound of recorded files made by ffmpeg, through the whole pipeline (file access, cached
// stream, MP4 or AVI demuxer, FFmpeg audio decoder, audio output, mixer) into a recording
// device: AVI files with PCM (16 and 8 bits), G.711 and IMA ADPCM, MP4 files of sound alone and
// with video. The tone arrives whole, the player stops by itself at the end, and the normal end
// of a file with sound logs no error. At the fastest rate a file of sound alone still plays
// through (silent) and a file with video, however short, ends without a decoder error.
#include <QTemporaryDir>
#include <QtTest>

#include "ContainerFixtures.h"
#include "FilePlayback.h"
#include "FrameSink.h"
#include "PcmTone.h"
#include "RecordingAudioDevice.h"
#include "media/EngineInit.h"
#include "media/GlobalInfoBase.h"
#include "media/MediaAgent.h"
#include "media/MediaUtils.h"
#include "media/audio/AudioMixerThread.h"
#include "tests/common/JournalCapture.h"

using ContainerFixtures::Recipe;

namespace tst_FileSound_ {

// The device's format: 48 kHz, two channels of 16 bits.
constexpr int kBytesPerSec = 192000;

Recipe Sound(const QString &format, const QString &video, const QString &audio)
{
    Recipe s;
    s.format = format;
    s.video = video;
    s.audio = audio;
    s.seconds = 3;
    return s;
}

}  // namespace tst_FileSound_

using namespace tst_FileSound_;

class tst_FileSound : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void toneArrivesWhole_data();
    void toneArrivesWhole();
    void playsThroughAtFastestRate_data();
    void playsThroughAtFastestRate();

private:
    QTemporaryDir m_dir;
    RecordingAudioDevice *m_device = nullptr;
};

void tst_FileSound::initTestCase()
{
    QVERIFY(m_dir.isValid());
    UTIL_Init();
    m_device = new RecordingAudioDevice();
    AudioDeviceBase::SetInstance(m_device);
    AudioMixerThread::CreateInstance();
    AudioMixerThread::GetInstance()->Start();
}

void tst_FileSound::cleanupTestCase()
{
    AudioMixerThread::FreeInstance();
    AudioDeviceBase::FreeInstance();
}

void tst_FileSound::toneArrivesWhole_data()
{
    QTest::addColumn<Recipe>("recipe");
    const QString avi = QStringLiteral("avi");
    const QString mjpeg = QStringLiteral("mjpeg");
    QTest::newRow("avi, PCM 16 bits") << Sound(avi, mjpeg, QStringLiteral("pcm_s16le"));
    QTest::newRow("avi, PCM 8 bits") << Sound(avi, mjpeg, QStringLiteral("pcm_u8"));
    QTest::newRow("avi, mu-law") << Sound(avi, mjpeg, QStringLiteral("pcm_mulaw"));
    QTest::newRow("avi, A-law") << Sound(avi, mjpeg, QStringLiteral("pcm_alaw"));
    QTest::newRow("avi, IMA ADPCM") << Sound(avi, mjpeg, QStringLiteral("adpcm_ima_wav"));
    QTest::newRow("mp4, AAC alone") << Sound(QStringLiteral("mp4"), QString(), QStringLiteral("aac"));
    QTest::newRow("mp4, AAC alone, movie box first") << [] {
        Recipe s = Sound(QStringLiteral("mp4"), QString(), QStringLiteral("aac"));
        s.faststart = true;
        return s;
    }();
    QTest::newRow("mp4, h264 + AAC") << Sound(QStringLiteral("mp4"), QStringLiteral("h264"), QStringLiteral("aac"));
}

void tst_FileSound::toneArrivesWhole()
{
    QFETCH(Recipe, recipe);
    const QString path = ContainerFixtures::Make(m_dir.path(), recipe);
    QVERIFY(!path.isEmpty());
    JournalCapture journal;
    const qint64 before = m_device->BytesWritten();
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, FilePlayback::Info(path));
    FrameSink sink(&agent);
    agent.SetVolume(50);
    agent.SetFocus(true);
    QCOMPARE(FilePlayback::PlayOnWorker(agent), 0);
    QTRY_COMPARE_WITH_TIMEOUT(agent.GetStatus(), int(AGENT_STATUS_STOPPED), 30000);
    const QByteArray heard = m_device->Data().mid(static_cast<int>(before));
    // Nearly the whole file was heard (the mixer's last period may be cut short) ...
    QVERIFY2(heard.size() >= kBytesPerSec * recipe.seconds * 3 / 4, qPrintable(QString::number(heard.size())));
    // ... as the file's tone, a second from its middle.
    const double hz = PcmTone::Frequency(heard.mid(kBytesPerSec / 2, kBytesPerSec));
    QVERIFY2(hz > 430 && hz < 450, qPrintable(QString::number(hz)));
    if (!recipe.video.isEmpty())
        QVERIFY(!sink.frames.isEmpty());
    QCOMPARE(agent.GetGlobalInfo()->GetThreadCnt(), 0);
    // The end of the file is no failure of a decoder.
    for (const QString &line : journal.Lines())
        QVERIFY2(!line.contains(QLatin1String("[decoder/error]")), qPrintable(line));
}

void tst_FileSound::playsThroughAtFastestRate_data()
{
    QTest::addColumn<Recipe>("recipe");
    QTest::newRow("mp4, AAC alone") << Sound(QStringLiteral("mp4"), QString(), QStringLiteral("aac"));
    QTest::newRow("mp4, h264 + AAC") << Sound(QStringLiteral("mp4"), QStringLiteral("h264"), QStringLiteral("aac"));
    // Two pictures: the whole file may be shown and ended before the start is confirmed.
    QTest::newRow("mp4, h264 + AAC, two frames") << [] {
        Recipe s = Sound(QStringLiteral("mp4"), QStringLiteral("h264"), QStringLiteral("aac"));
        s.seconds = 1;
        s.fps = 2;
        s.gop = 2;
        return s;
    }();
}

void tst_FileSound::playsThroughAtFastestRate()
{
    QFETCH(Recipe, recipe);
    const QString path = ContainerFixtures::Make(m_dir.path(), recipe);
    QVERIFY(!path.isEmpty());
    JournalCapture journal;
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, FilePlayback::Info(path));
    FrameSink sink(&agent);
    agent.SetMaxRate(true);
    QCOMPARE(FilePlayback::PlayOnWorker(agent), 0);
    QTRY_COMPARE_WITH_TIMEOUT(agent.GetStatus(), int(AGENT_STATUS_STOPPED), 30000);
    if (!recipe.video.isEmpty())
        QCOMPARE(sink.frames.size(), recipe.fps * recipe.seconds);
    QCOMPARE(agent.GetGlobalInfo()->GetThreadCnt(), 0);
    for (const QString &line : journal.Lines())
        QVERIFY2(!line.contains(QLatin1String("[decoder/error]")), qPrintable(line));
}

QTEST_GUILESS_MAIN(tst_FileSound)
#include "tst_FileSound.moc"
