// MP4 and QuickTime files made by ffmpeg played through the whole pipeline (file access,
// cached stream, MP4 demuxer, FFmpeg decoder, video output, media agent): every frame in order
// with the time stamps ffprobe reports (B-frames, edit lists, movie box first or last, several
// tracks, sparse key frames), seeks that restart at the sync sample before the target, pause and
// single steps, the end reported once the last frame was shown, and files that no demuxer of
// this build reads refused.
#include <QTemporaryDir>
#include <QtTest>

#include "ContainerFixtures.h"
#include "FilePlayback.h"
#include "FrameSink.h"
#include "MediaFixtures.h"
#include "media/EngineInit.h"
#include "media/GlobalInfoBase.h"
#include "media/MediaAgent.h"
#include "media/MediaUtils.h"

using ContainerFixtures::Spec;

using namespace FilePlayback;

class tst_Mp4Playback : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void playsEveryFrame_data();
    void playsEveryFrame();
    void seekRestartsAtSyncSample_data();
    void seekRestartsAtSyncSample();
    void pauseAndSingleSteps();
    void refusesWhatNoDemuxerReads_data();
    void refusesWhatNoDemuxerReads();

private:
    QString Make(const Spec &spec);
    QTemporaryDir m_dir;
};

QString tst_Mp4Playback::Make(const Spec &spec)
{
    return ContainerFixtures::Make(m_dir.path(), spec);
}

void tst_Mp4Playback::initTestCase()
{
    QVERIFY(m_dir.isValid());
    UTIL_Init();
}

void tst_Mp4Playback::playsEveryFrame_data()
{
    QTest::addColumn<Spec>("spec");
    Spec s;
    QTest::newRow("h264 without B-frames") << s;
    s.bframes = 2;
    s.audio = QStringLiteral("aac");
    QTest::newRow("h264 B-frames + aac, movie box last") << s;
    s.faststart = true;
    QTest::newRow("h264 B-frames + aac, movie box first") << s;
    s = Spec();
    s.bframes = 2;
    s.startOffsetMs = 500;
    QTest::newRow("edit list starting at 500 ms") << s;
    s = Spec();
    s.gop = 100;
    s.seconds = 5;
    s.bframes = 3;
    QTest::newRow("sparse key frames") << s;
    s = Spec();
    s.video = QStringLiteral("hevc");
    s.bframes = 2;
    QTest::newRow("hevc B-frames") << s;
    s = Spec();
    s.video = QStringLiteral("mjpeg");
    QTest::newRow("mjpeg in mp4") << s;
    s = Spec();
    s.format = QStringLiteral("mov");
    s.audio = QStringLiteral("pcm_alaw");
    s.bframes = 1;
    QTest::newRow("mov h264 + A-law") << s;
    s = Spec();
    s.format = QStringLiteral("mov");
    s.video = QStringLiteral("mjpeg");
    s.audio = QStringLiteral("pcm_s16be");
    QTest::newRow("mov mjpeg + PCM") << s;
}

void tst_Mp4Playback::playsEveryFrame()
{
    QFETCH(Spec, spec);
    const QString path = Make(spec);
    QVERIFY(!path.isEmpty());
    QCOMPARE(ProbeTimes(path).size(), spec.fps * spec.seconds);
    PlaysEveryFrame(path, QSize(spec.width, spec.height), QStringLiteral("DemuxMp4"));
}

void tst_Mp4Playback::seekRestartsAtSyncSample_data()
{
    QTest::addColumn<Spec>("spec");
    QTest::addColumn<qint64>("target");
    Spec s;
    s.seconds = 6;
    s.bframes = 2;
    QTest::newRow("on a key frame") << s << qint64(4000);
    QTest::newRow("between key frames") << s << qint64(2680);
    s.gop = 100;
    s.faststart = true;
    QTest::newRow("sparse key frames, movie box first") << s << qint64(3500);
    s = Spec();
    s.seconds = 6;
    s.bframes = 2;
    s.startOffsetMs = 500;
    QTest::newRow("edit list") << s << qint64(3000);
    QTest::newRow("near the end") << s << qint64(6400);
}

void tst_Mp4Playback::seekRestartsAtSyncSample()
{
    QFETCH(Spec, spec);
    QFETCH(qint64, target);
    const QString path = Make(spec);
    QVERIFY(!path.isEmpty());
    SeekPausedThenStep(path, target);
}

void tst_Mp4Playback::pauseAndSingleSteps()
{
    Spec s;
    s.seconds = 6;
    s.bframes = 2;
    s.audio = QStringLiteral("aac");
    const QString path = Make(s);
    QVERIFY(!path.isEmpty());
    PauseAndSingleSteps(path);
}

void tst_Mp4Playback::refusesWhatNoDemuxerReads_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("text file") << "text";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("MPEG transport stream") << "ts";
    QTest::newRow("MPEG program stream") << "ps";
    QTest::newRow("fragmented MP4") << "fragmented";
    QTest::newRow("missing file") << "missing";
}

void tst_Mp4Playback::refusesWhatNoDemuxerReads()
{
    QFETCH(QString, kind);
    QString path = m_dir.filePath(kind);
    if (kind == QLatin1String("text") || kind == QLatin1String("empty")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (kind == QLatin1String("text"))
            file.write(QByteArray("moov and ftyp are words in this text, RIFF and AVI  too.\n").repeated(50));
    } else if (kind == QLatin1String("ts")) {
        path = MediaFixtures::MakeClip(m_dir.path(), MediaFixtures::ClipSpec());
    } else if (kind == QLatin1String("ps")) {
        Spec s;
        s.format = QStringLiteral("mpg");
        s.video = QString();
        s.audio = QStringLiteral("mp3");
        s.extra << QStringLiteral("-f") << QStringLiteral("mpeg");
        path = Make(s);
    } else if (kind == QLatin1String("fragmented")) {
        Spec s;
        s.fragmented = true;
        path = Make(s);
    }
    QVERIFY(!path.isEmpty());
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info(path));
    FrameSink sink(&agent);
    QCOMPARE(PlayOnWorker(agent), int(AGENT_FAILED));
    QTRY_COMPARE_WITH_TIMEOUT(agent.GetStatus(), int(AGENT_STATUS_STOPPED), 30000);
    QVERIFY(sink.frames.isEmpty());
    QCOMPARE(agent.GetGlobalInfo()->GetThreadCnt(), 0);
}

QTEST_GUILESS_MAIN(tst_Mp4Playback)
#include "tst_Mp4Playback.moc"
