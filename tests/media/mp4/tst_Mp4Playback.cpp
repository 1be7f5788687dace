// MP4 and QuickTime files made by ffmpeg played through the whole pipeline (file or HTTP
// access, cached stream, MP4 demuxer, FFmpeg decoder, video output, media agent): every frame in
// order with the time stamps ffprobe reports (B-frames, edit lists, movie box first or last,
// several tracks, sparse key frames), seeks that restart at the sync sample before the target,
// pause and single steps, the end reported once the last frame was shown, the length of the
// presentation (the edit list's, or what a cut file still holds), and files that no demuxer of
// this build reads refused (a damaged one at once, every time). Over HTTP the same plays run
// under each switch of the simulator's file server, and a play whose body stalls stops at once.
#include <QTemporaryDir>
#include <QtTest>

#include "ContainerFixtures.h"
#include "FilePlayback.h"
#include "FrameSink.h"
#include "HttpFiles.h"
#include "MediaFixtures.h"
#include "WorkerJob.h"
#include "media/EngineInit.h"
#include "media/GlobalInfoBase.h"
#include "media/MediaAgent.h"
#include "media/MediaUtils.h"
#include "tests/common/JournalCapture.h"

using ContainerFixtures::Recipe;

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
    void lengthIsTheEndOfPresentation_data();
    void lengthIsTheEndOfPresentation();
    void cutFileReportsWhatPlays();
    void refusesWhatNoDemuxerReads_data();
    void refusesWhatNoDemuxerReads();
    void refusesDamagedFileAtOnce();
    void playsOverHttp_data();
    void playsOverHttp();
    void seeksOverHttp_data();
    void seeksOverHttp();
    void stalledPlayStopsAtOnce();
    void stopWhileOpeningOverStalledBody();

private:
    QString Make(const Recipe &recipe);
    QTemporaryDir m_dir;
    HttpFiles m_files;
};

QString tst_Mp4Playback::Make(const Recipe &recipe)
{
    return ContainerFixtures::Make(m_dir.path(), recipe);
}

void tst_Mp4Playback::initTestCase()
{
    QVERIFY(m_dir.isValid());
    UTIL_Init();
}

void tst_Mp4Playback::playsEveryFrame_data()
{
    QTest::addColumn<Recipe>("recipe");
    Recipe s;
    QTest::newRow("h264 without B-frames") << s;
    s.bframes = 2;
    s.audio = QStringLiteral("aac");
    QTest::newRow("h264 B-frames + aac, movie box last") << s;
    s.faststart = true;
    QTest::newRow("h264 B-frames + aac, movie box first") << s;
    s = Recipe();
    s.bframes = 2;
    s.startOffsetMs = 500;
    QTest::newRow("edit list starting at 500 ms") << s;
    s = Recipe();
    s.seconds = 6;
    s.bframes = 2;
    s.cutMs = 2300;
    // The frames from the key frame to the cut are decoded for those after them, never shown.
    QTest::newRow("edit list starting inside a GOP") << s;
    s.bframes = 0;
    s.audio = QStringLiteral("aac");
    QTest::newRow("edit list starting inside a GOP, no B-frames, aac") << s;
    s = Recipe();
    s.gop = 100;
    s.seconds = 5;
    s.bframes = 3;
    QTest::newRow("sparse key frames") << s;
    s = Recipe();
    s.video = QStringLiteral("hevc");
    s.bframes = 2;
    QTest::newRow("hevc B-frames") << s;
    s = Recipe();
    s.video = QStringLiteral("mjpeg");
    QTest::newRow("mjpeg in mp4") << s;
    s = Recipe();
    s.format = QStringLiteral("mov");
    s.audio = QStringLiteral("pcm_alaw");
    s.bframes = 1;
    QTest::newRow("mov h264 + A-law") << s;
    s = Recipe();
    s.format = QStringLiteral("mov");
    s.video = QStringLiteral("mjpeg");
    s.audio = QStringLiteral("pcm_s16be");
    QTest::newRow("mov mjpeg + PCM") << s;
}

void tst_Mp4Playback::playsEveryFrame()
{
    QFETCH(Recipe, recipe);
    const QString path = Make(recipe);
    QVERIFY(!path.isEmpty());
    if (!recipe.cutMs)
        QCOMPARE(ProbeTimes(path).size(), recipe.fps * recipe.seconds);
    PlaysEveryFrame(path, QSize(recipe.width, recipe.height), QStringLiteral("DemuxMp4"));
}

void tst_Mp4Playback::seekRestartsAtSyncSample_data()
{
    QTest::addColumn<Recipe>("recipe");
    QTest::addColumn<qint64>("target");
    Recipe s;
    s.seconds = 6;
    s.bframes = 2;
    QTest::newRow("on a key frame") << s << qint64(4000);
    QTest::newRow("between key frames") << s << qint64(2680);
    s.gop = 100;
    s.faststart = true;
    QTest::newRow("sparse key frames, movie box first") << s << qint64(3500);
    s = Recipe();
    s.seconds = 6;
    s.bframes = 2;
    s.startOffsetMs = 500;
    QTest::newRow("edit list") << s << qint64(3000);
    QTest::newRow("near the end") << s << qint64(6400);
    s = Recipe();
    s.seconds = 6;
    s.bframes = 2;
    s.cutMs = 2300;
    QTest::newRow("edit list starting inside a GOP, first GOP") << s << qint64(100);
    QTest::newRow("edit list starting inside a GOP, later GOP") << s << qint64(1680);
}

void tst_Mp4Playback::seekRestartsAtSyncSample()
{
    QFETCH(Recipe, recipe);
    QFETCH(qint64, target);
    const QString path = Make(recipe);
    QVERIFY(!path.isEmpty());
    SeekPausedThenStep(path, target);
}

void tst_Mp4Playback::pauseAndSingleSteps()
{
    Recipe s;
    s.seconds = 6;
    s.bframes = 2;
    s.audio = QStringLiteral("aac");
    const QString path = Make(s);
    QVERIFY(!path.isEmpty());
    PauseAndSingleSteps(path);
}

void tst_Mp4Playback::lengthIsTheEndOfPresentation_data()
{
    // The files every frame of which is shown.
    playsEveryFrame_data();
}

void tst_Mp4Playback::lengthIsTheEndOfPresentation()
{
    QFETCH(Recipe, recipe);
    const QString path = Make(recipe);
    QVERIFY(!path.isEmpty());
    const qint64 expected = ContainerFixtures::DurationMs(path);
    QVERIFY(expected > 0);
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info(path));
    FrameSink sink(&agent);
    QCOMPARE(PlayOnWorker(agent), 0);
    QVERIFY2(qAbs(agent.GetTotalTimeMS() - expected) <= 1,
             qPrintable(QStringLiteral("%1 ms, ffprobe %2 ms").arg(agent.GetTotalTimeMS()).arg(expected)));
    QCOMPARE(agent.Stop(), 0);
}

void tst_Mp4Playback::cutFileReportsWhatPlays()
{
    // A recording whose copy broke off: the movie box is whole, 40 % of the media data are not.
    Recipe s;
    s.seconds = 6;
    s.faststart = true;
    const QString whole = Make(s);
    QVERIFY(!whole.isEmpty());
    const QString path = ContainerFixtures::Truncate(whole, 60);
    QVERIFY(!path.isEmpty());
    JournalCapture journal;
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info(path));
    FrameSink sink(&agent);
    agent.SetMaxRate(true);
    QCOMPARE(PlayOnWorker(agent), 0);
    const qint64 total = agent.GetTotalTimeMS();
    QTRY_COMPARE_WITH_TIMEOUT(agent.GetStatus(), int(AGENT_STATUS_STOPPED), 60000);
    // Every frame the file still holds is shown, and the length reported ends with the last.
    const QList<qint64> shown = ShownTimes(sink);
    QVERIFY(shown.size() > 50 && shown.size() < 6 * 25);
    QCOMPARE(shown, ProbeTimes(whole).mid(0, shown.size()));
    QCOMPARE(total, shown.last() + 40);
    QVERIFY(journal.Contains(QStringLiteral("is cut short")));
}

void tst_Mp4Playback::refusesWhatNoDemuxerReads_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("told");
    QTest::newRow("text file") << "text" << QString();
    QTest::newRow("empty file") << "empty" << QString();
    QTest::newRow("MPEG transport stream") << "ts" << QString();
    QTest::newRow("MPEG program stream") << "ps" << QString();
    QTest::newRow("fragmented MP4") << "fragmented" << "movie fragments, which are not read";
    QTest::newRow("missing file") << "missing" << QString();
}

void tst_Mp4Playback::refusesWhatNoDemuxerReads()
{
    QFETCH(QString, kind);
    QFETCH(QString, told);
    JournalCapture journal;
    QString path = m_dir.filePath(kind);
    if (kind == QLatin1String("text") || kind == QLatin1String("empty")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (kind == QLatin1String("text"))
            file.write(QByteArray("moov and ftyp are words in this text, RIFF and AVI  too.\n").repeated(50));
    } else if (kind == QLatin1String("ts")) {
        path = MediaFixtures::MakeClip(m_dir.path(), MediaFixtures::ClipRecipe());
    } else if (kind == QLatin1String("ps")) {
        Recipe s;
        s.format = QStringLiteral("mpg");
        s.video = QString();
        s.audio = QStringLiteral("mp3");
        s.extra << QStringLiteral("-f") << QStringLiteral("mpeg");
        path = Make(s);
    } else if (kind == QLatin1String("fragmented")) {
        Recipe s;
        s.fragmented = true;
        path = Make(s);
    }
    QVERIFY(!path.isEmpty());
    IsRefused(path);
    if (!told.isEmpty())
        QVERIFY(journal.Contains(told));
}

void tst_Mp4Playback::refusesDamagedFileAtOnce()
{
    // Every track names a sample description that does not exist from its second chunk on: the
    // outputs made at the open are deleted again right after their threads were started.
    Recipe s;
    s.bframes = 2;
    s.audio = QStringLiteral("aac");
    const QString whole = Make(s);
    QVERIFY(!whole.isEmpty());
    const QString path = ContainerFixtures::BreakSampleDescriptions(whole);
    QVERIFY(!path.isEmpty());
    for (int round = 0; round < 20; ++round) {
        MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info(path));
        FrameSink sink(&agent);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(PlayOnWorker(agent, 0, 10000), int(AGENT_FAILED));
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QStringLiteral("round %1: %2 ms").arg(round).arg(timer.elapsed())));
        QTRY_COMPARE_WITH_TIMEOUT(agent.GetStatus(), int(AGENT_STATUS_STOPPED), 5000);
        QVERIFY(sink.frames.isEmpty());
        QCOMPARE(agent.GetGlobalInfo()->GetThreadCnt(), 0);
    }
}

void tst_Mp4Playback::playsOverHttp_data()
{
    QTest::addColumn<Recipe>("recipe");
    QTest::addColumn<QString>("switches");
    QTest::addColumn<bool>("plays");
    Recipe s;
    s.bframes = 2;
    s.audio = QStringLiteral("aac");
    QTest::newRow("movie box last") << s << QString() << true;
    QTest::newRow("movie box last, Range ignored (read through)") << s << "norange=1" << true;
    QTest::newRow("no Content-Length") << s << "nolength=1" << false;
    QTest::newRow("401") << s << "status=401" << false;
    QTest::newRow("404") << s << "status=404" << false;
    s.faststart = true;
    QTest::newRow("movie box first") << s << QString() << true;
    const Recipe last = ContainerFixtures::Bulky(false);
    const Recipe first = ContainerFixtures::Bulky(true);
    // The movie box is fetched from the end and the media data from the start again.
    QTest::newRow("large, movie box last") << last << QString() << true;
    QTest::newRow("large, movie box last, closed after each body") << last << "close=1" << true;
    QTest::newRow("large, movie box last, Range ignored") << last << "norange=1" << false;
    QTest::newRow("large, movie box last, error page") << last << "repage=200" << false;
    QTest::newRow("large, movie box first, Range ignored") << first << "norange=1" << true;
    QTest::newRow("large, movie box first, error page") << first << "repage=500" << true;
    s = Recipe();
    s.format = QStringLiteral("mov");
    s.audio = QStringLiteral("pcm_alaw");
    s.bframes = 1;
    QTest::newRow("mov h264 + A-law") << s << QString() << true;
}

void tst_Mp4Playback::playsOverHttp()
{
    QFETCH(Recipe, recipe);
    QFETCH(QString, switches);
    QFETCH(bool, plays);
    QVERIFY(m_files.Start());
    const QString path = Make(recipe);
    QVERIFY(!path.isEmpty());
    const QString url = m_files.Url(path, switches);
    QVERIFY(!url.isEmpty());
    if (plays)
        PlaysEveryFrame(path, QSize(recipe.width, recipe.height), QStringLiteral("DemuxMp4"), url);
    else
        IsRefused(url);
}

void tst_Mp4Playback::seeksOverHttp_data()
{
    QTest::addColumn<Recipe>("recipe");
    QTest::addColumn<QString>("switches");
    QTest::addColumn<qint64>("target");
    Recipe s;
    s.seconds = 6;
    s.bframes = 2;
    QTest::newRow("between key frames") << s << QString() << qint64(2680);
    QTest::newRow("between key frames, closed after each body") << s << "close=1" << qint64(4100);
    QTest::newRow("large, movie box last") << ContainerFixtures::Bulky(false) << QString() << qint64(1400);
}

void tst_Mp4Playback::seeksOverHttp()
{
    QFETCH(Recipe, recipe);
    QFETCH(QString, switches);
    QFETCH(qint64, target);
    QVERIFY(m_files.Start());
    const QString path = Make(recipe);
    QVERIFY(!path.isEmpty());
    SeekPausedThenStep(path, target, m_files.Url(path, switches));
}

void tst_Mp4Playback::stalledPlayStopsAtOnce()
{
    QVERIFY(m_files.Start());
    const QString path = Make(ContainerFixtures::Bulky(true));
    QVERIFY(!path.isEmpty());
    const QString url = m_files.Url(path, QStringLiteral("stall=%1").arg(QFileInfo(path).size() / 2));
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info(url));
    FrameSink sink(&agent);
    agent.SetMaxRate(true);
    QCOMPARE(PlayOnWorker(agent), 0);
    QTRY_VERIFY_WITH_TIMEOUT(m_files.Stalled() >= 1, 60000);
    // The frames before the stall are shown, in order.
    const QList<qint64> expected = ProbeTimes(path);
    QTRY_VERIFY_WITH_TIMEOUT(sink.frames.size() >= 10, 30000);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(agent.Stop(), 0);
    // A read waiting for the stalled body ends within a second of the abort.
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(agent.GetStatus(), int(AGENT_STATUS_STOPPED));
    const QList<qint64> shown = ShownTimes(sink);
    QVERIFY(shown.size() < expected.size());
    QCOMPARE(shown, expected.mid(0, shown.size()));
}

void tst_Mp4Playback::stopWhileOpeningOverStalledBody()
{
    QVERIFY(m_files.Start());
    Recipe s;
    s.bframes = 2;
    const QString path = Make(s);
    QVERIFY(!path.isEmpty());
    // The movie box lies after the stall: the demuxer's open waits for the body.
    const QString url = m_files.Url(path, QStringLiteral("stall=%1").arg(QFileInfo(path).size() / 2));
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info(url));
    FrameSink sink(&agent);
    WorkerJob play([&] { return agent.Play(0); });
    QTRY_VERIFY_WITH_TIMEOUT(m_files.Stalled() >= 1, 60000);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(agent.Stop(), 0);
    // The abort reaches the access before any demuxer exists (the read time-out is 15 s).
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    QTRY_VERIFY_WITH_TIMEOUT(play.done.load(), 10000);
    QCOMPARE(play.result.load(), int(AGENT_FAILED));
    QVERIFY(sink.frames.isEmpty());
}

QTEST_GUILESS_MAIN(tst_Mp4Playback)
#include "tst_Mp4Playback.moc"
