// H.264 and H.265 clips made by ffmpeg played through demux thread -> elementary-stream output
// -> FFmpeg decoder -> video output -> media agent: every frame in order with its time stamp,
// pause, single step, resume, seek, a start beyond the end, a stop during the start, and the
// player facade's frame steps.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "AgentPlay.h"
#include "EsFileDemux.h"
#include "FrameSink.h"
#include "MediaFixtures.h"
#include "WorkerJob.h"
#include "media/BorvMpeg4Player.h"
#include "media/Clock.h"
#include "media/EngineInit.h"
#include "media/MediaAgent.h"
#include "media/MediaUtils.h"
#include "media/ModuleFactory.h"
#include "media/VideoOutBase.h"

namespace tst_PipelinePlayback_ {

using AgentPlay::kPlayNotReturned;
using AgentPlay::PlayOnWorker;

// One row for each codec the pipeline decodes, in a "codec" column.
void AddCodecRows()
{
    // The type given here must match the one in QFETCH, or the fetch aborts the test.
    QTest::addColumn<QString>("codec");
    QTest::newRow("h264") << "h264";
    QTest::newRow("hevc") << "hevc";
}

// Asks for a stop at the end of the clip, which the tests that wait for the stopped state without
// calling Stop() count on. The start code length goes into the query part of the path, so further
// options can be appended with an ampersand.
sMediaInfo Info(const QString &clip, int startCode)
{
    sMediaInfo info;
    info.path = QStringLiteral("esfile://%1?startcode=%2").arg(clip).arg(startCode);
    info.dropFrameMode = DROP_BLOCK_NONE;
    info.stopWhenEOF = true;
    // Stays at H.264 for the HEVC rows too, which must play all the same.
    info.videoType = VIDEO_TYPE_H264;
    return info;
}

}  // namespace tst_PipelinePlayback_

using namespace tst_PipelinePlayback_;

class tst_PipelinePlayback : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void playsEveryFrame_data();
    void playsEveryFrame();
    void firstPictureMatchesFfmpeg_data();
    void firstPictureMatchesFfmpeg();
    void predictedStartShowsNothingBeforeKey_data();
    void predictedStartShowsNothingBeforeKey();
    void pauseStepResume();
    void seekWhilePausedThenStep();
    void previousFrameSeeksBackAndSteps();
    void startBeyondEndKeepsPlaying();
    void stopDuringStart();
    void secondPlayIsRefused();
    void stopWhilePaused();

private:
    QString Clip(const MediaFixtures::ClipRecipe &params);
    QTemporaryDir m_dir;
};

// Returns an empty path on failure after logging the reason. QVERIFY cannot be used here because
// it returns without a value, so each caller checks the path itself.
QString tst_PipelinePlayback::Clip(const MediaFixtures::ClipRecipe &params)
{
    const QString path = MediaFixtures::MakeClip(m_dir.path(), params);
    if (path.isEmpty())
        qWarning("%s", qPrintable(MediaFixtures::LastError()));
    return path;
}

void tst_PipelinePlayback::initTestCase()
{
    QVERIFY(m_dir.isValid());
    UTIL_Init();
    SetExtraDemuxCreator(&EsFileDemux::Create);
}

void tst_PipelinePlayback::cleanupTestCase()
{
    SetExtraDemuxCreator(nullptr);
    // stopDuringStart clears its hook at its end, but a failed check leaves that function early;
    // this covers that case.
    EsFileDemux::SetOpenHook(nullptr);
}

void tst_PipelinePlayback::playsEveryFrame_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bframes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("startCode");
    // The rows vary what can upset the order or framing of pictures: B-frames make decode order
    // differ from display order, and start codes are three or four bytes long. H.264 codes whole
    // 16-line blocks, so 1080 lines are coded as 1088 and cropped, which the size check sees.
    QTest::newRow("h264 360p no B 4-byte") << "h264" << 640 << 360 << 0 << 2 << 4;
    QTest::newRow("h264 360p B-frames 3-byte") << "h264" << 640 << 360 << 2 << 2 << 3;
    QTest::newRow("h264 1080p B-frames 4-byte") << "h264" << 1920 << 1080 << 2 << 1 << 4;
    QTest::newRow("hevc 360p B-frames 4-byte") << "hevc" << 640 << 360 << 2 << 2 << 4;
    QTest::newRow("hevc 360p no B 3-byte") << "hevc" << 640 << 360 << 0 << 2 << 3;
    QTest::newRow("hevc 1080p no B 3-byte") << "hevc" << 1920 << 1080 << 0 << 1 << 3;
}

void tst_PipelinePlayback::playsEveryFrame()
{
    QFETCH(QString, codec);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bframes);
    QFETCH(int, seconds);
    QFETCH(int, startCode);
    MediaFixtures::ClipRecipe params;
    params.codec = codec;
    params.width = width;
    params.height = height;
    params.bframes = bframes;
    params.seconds = seconds;
    const QString clip = Clip(params);
    QVERIFY(!clip.isEmpty());

    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info(clip, startCode));
    FrameSink sink(&agent);
    // Connected before the play starts, so that the signal cannot be missed.
    QSignalSpy first(&agent, &MediaAgent::SigFirstFrameDisplayed);
    // As fast as frames decode: the test checks order and time stamps, not pacing.
    agent.SetMaxRate(true);
    QCOMPARE(PlayOnWorker(agent, 0, 120000), 0);
    // At the end of the clip the last module thread ends and the agent stops itself.
    QTRY_COMPARE_WITH_TIMEOUT(agent.GetStatus(), int(AGENT_STATUS_STOPPED), 120000);
    QCOMPARE(first.count(), 1);

    // At 25 pictures a second, two seconds give 50 frames, the last one at 49 * 1000 / 25 = 1960
    // ms.
    const int expected = params.fps * seconds;
    // Must come before the loop: a failed comparison leaves the function, so the indexing below
    // stays in range.
    QCOMPARE(sink.frames.size(), expected);
    for (int i = 0; i < expected; ++i) {
        // Multiplies before dividing, so the rounding of one frame's length does not add up over
        // the clip.
        QCOMPARE(sink.frames[i].pts, qint64(i) * 1000 / params.fps);
        // Nothing seeks here, so the whole clip belongs to one session.
        QCOMPARE(sink.frames[i].session, sink.frames[0].session);
        QCOMPARE(sink.frames[i].size, QSize(width, height));
    }
    QCOMPARE(agent.GetGlobalInfo()->GetThreadCnt(), 0);
}

void tst_PipelinePlayback::firstPictureMatchesFfmpeg_data()
{
    AddCodecRows();
}

void tst_PipelinePlayback::firstPictureMatchesFfmpeg()
{
    QFETCH(QString, codec);
    MediaFixtures::ClipRecipe params;
    params.codec = codec;
    params.bframes = 2;
    const QString clip = Clip(params);
    QVERIFY(!clip.isEmpty());
    // ffmpeg's own picture of the first frame, as 32-bit BGRA (the byte order of QImage's RGB32).
    const QString raw = m_dir.filePath(codec + QStringLiteral("_first.bgra"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                  QStringLiteral("-y"), QStringLiteral("-i"), clip, QStringLiteral("-frames:v"),
                  QStringLiteral("1"), QStringLiteral("-pix_fmt"), QStringLiteral("bgra"),
                  QStringLiteral("-f"), QStringLiteral("rawvideo"), raw});
    // Waits without a time limit; the result is false if ffmpeg could not be started.
    QVERIFY(ffmpeg.waitForFinished(-1));
    QFile file(raw);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray reference = file.readAll();
    // The raw output has four bytes a pixel and no padding between rows. A run of ffmpeg that
    // failed leaves no full picture, which shows up here.
    QCOMPARE(reference.size(), params.width * params.height * 4);

    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info(clip, 4));
    FrameSink sink(&agent);
    agent.SetMaxRate(true);
    QCOMPARE(PlayOnWorker(agent), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!sink.firstImage.isNull(), 60000);
    QCOMPARE(agent.Stop(), 0);
    const QImage image = sink.firstImage.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(params.width, params.height));
    // Same picture, same colours: the mean difference per colour byte stays below one step.
    qint64 diff = 0;
    // Rows are addressed separately on each side: QImage may pad its lines, while the reference
    // row y starts at exactly y * width * 4.
    for (int y = 0; y < params.height; ++y) {
        const uchar *mine = image.constScanLine(y);
        const uchar *theirs = reinterpret_cast<const uchar *>(reference.constData()) + y * params.width * 4;
        for (int x = 0; x < params.width * 4; ++x) {
            // The fourth byte of a pixel is alpha or unused and does not count as colour, which is
            // why the mean below divides by three bytes a pixel.
            if (x % 4 != 3)
                diff += qAbs(int(mine[x]) - int(theirs[x]));
        }
    }
    // If every colour byte were off by one, the mean would be 1.0 and the test would fail; small
    // rounding differences in the colour conversion pass.
    const double mean = double(diff) / (params.width * params.height * 3);
    QVERIFY2(mean < 1.0, qPrintable(QString::number(mean)));
}

void tst_PipelinePlayback::predictedStartShowsNothingBeforeKey_data()
{
    AddCodecRows();
}

void tst_PipelinePlayback::predictedStartShowsNothingBeforeKey()
{
    QFETCH(QString, codec);
    MediaFixtures::ClipRecipe params;
    params.codec = codec;
    const QString clip = Clip(params);
    QVERIFY(!clip.isEmpty());
    // Start at the sixth picture (200 ms) with the parameter sets but without its key frame:
    // pictures the codec conceals from missing references are never shown.
    sMediaInfo info = Info(clip, 4);
    // Leaves out pictures 0 to 4, so the first one read is number 5, at 5 * 40 = 200 ms. Pictures
    // 5 to 24 depend on the missing key frame, so the whole first second must stay unseen.
    info.path += QStringLiteral("&skip=5");
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, info);
    FrameSink sink(&agent);
    agent.SetMaxRate(true);
    QCOMPARE(PlayOnWorker(agent), 0);
    QTRY_COMPARE_WITH_TIMEOUT(agent.GetStatus(), int(AGENT_STATUS_STOPPED), 60000);
    // The next key frame is at 1 s; from there on every picture.
    QCOMPARE(sink.frames.size(), params.fps * (params.seconds - 1));
    // Tells the right number of frames from the right frames: the first one shown has to be the
    // key frame itself.
    QCOMPARE(sink.frames.first().pts, qint64(1000));
}

void tst_PipelinePlayback::pauseStepResume()
{
    MediaFixtures::ClipRecipe params;
    // Played at normal speed, so the clip has to be long enough not to end before the last check.
    params.seconds = 6;
    const QString clip = Clip(params);
    QVERIFY(!clip.isEmpty());
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info(clip, 4));
    FrameSink sink(&agent);
    QCOMPARE(PlayOnWorker(agent), 0);
    QTRY_VERIFY_WITH_TIMEOUT(sink.frames.size() >= 3, 60000);

    QCOMPARE(agent.Pause(), 0);
    QCOMPARE(agent.GetStatus(), int(AGENT_STATUS_PAUSED));
    // The clock stands still while paused.
    const qint64 now = UTIL_GetCurrentTimeMS();
    // Both queries derive from one reading of the time, so the result does not depend on how long
    // the test itself takes between them.
    QCOMPARE(agent.GetPlayTimeMs(now + 5000), agent.GetPlayTimeMs(now));
    // A frame already on its way may still arrive; then the output holds.
    QCoreApplication::processEvents();
    // Counted only after the pending events were handled, so a late frame from before the pause is
    // not taken for the step's frame.
    const int before = sink.frames.size();
    const qint64 lastPts = sink.frames.last().pts;

    // A new spy sees only frames from here on, so the wait below ends with the step's frame.
    QSignalSpy frames(&sink, &FrameSink::Frame);
    QCOMPARE(agent.StepNext(), 0);
    QVERIFY(frames.wait(30000));
    // Exactly one more: a step must not let the output run on.
    QCOMPARE(sink.frames.size(), before + 1);
    QVERIFY(sink.frames.last().pts > lastPts);
    QCOMPARE(agent.GetStatus(), int(AGENT_STATUS_PAUSED));

    QCOMPARE(agent.Resume(), 0);
    QCOMPARE(agent.GetStatus(), int(AGENT_STATUS_PLAYING));
    // One frame came from the step, so this asks for at least three more after the resume.
    QTRY_VERIFY_WITH_TIMEOUT(sink.frames.size() >= before + 4, 60000);
    // Runs over the whole play, so a frame repeated or shown late around the pause or the step
    // fails as well.
    for (int i = 1; i < sink.frames.size(); ++i)
        QVERIFY(sink.frames[i].pts > sink.frames[i - 1].pts);
    QCOMPARE(agent.Stop(), 0);
    QCOMPARE(agent.GetStatus(), int(AGENT_STATUS_STOPPED));
}

void tst_PipelinePlayback::seekWhilePausedThenStep()
{
    MediaFixtures::ClipRecipe params;
    params.seconds = 6;
    params.bframes = 2;
    const QString clip = Clip(params);
    QVERIFY(!clip.isEmpty());
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info(clip, 3));
    FrameSink sink(&agent);
    QCOMPARE(PlayOnWorker(agent), 0);
    // Pauses as soon as the play has returned; the test does not need any frame to have been shown
    // before.
    QCOMPARE(agent.Pause(), 0);
    QCoreApplication::processEvents();
    // Read before the seek, to show below that the seek began a new session.
    const int oldSession = agent.GetGlobalInfo()->GetClock()->GetSessionId();

    QCOMPARE(agent.SeekTime(4000), 0);
    // Doubles as the index of the next frame to arrive, which is the one the step must show.
    const int before = sink.frames.size();
    QCOMPARE(agent.StepNext(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(sink.frames.size() > before, 60000);
    // The key frame at 4 s is the first frame of the new session.
    QCOMPARE(sink.frames[before].pts, qint64(4000));
    QVERIFY(sink.frames[before].session != oldSession);

    QCOMPARE(agent.Resume(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(sink.frames.size() >= before + 4, 60000);
    // The three frames after the key frame must be 4040, 4080 and 4120 ms, with none lost between
    // the step and the resume.
    for (int i = before + 1; i < before + 4; ++i) {
        QCOMPARE(sink.frames[i].pts, sink.frames[i - 1].pts + 40);
        QCOMPARE(sink.frames[i].session, sink.frames[before].session);
    }
    QCOMPARE(agent.Stop(), 0);
}

void tst_PipelinePlayback::previousFrameSeeksBackAndSteps()
{
    MediaFixtures::ClipRecipe params;
    params.seconds = 6;
    const QString clip = Clip(params);
    QVERIFY(!clip.isEmpty());
    BorvMpeg4Player player(MEDIA_PLAYER_MODE_PLAYBACK, Info(clip, 4));
    MediaAgent *agent = player.GetAgent();
    FrameSink sink(agent);
    // Turns the facade's true into 0, the value the job's result is checked against.
    WorkerJob play([&] { return player.Play(0) ? 0 : 1; });
    QTRY_VERIFY_WITH_TIMEOUT(play.done, 60000);
    QCOMPARE(play.result.load(), 0);
    // Waits until 2500 ms, so that a step back of one second normally lands past the first key
    // frame and the restart is not simply the start of the clip.
    QTRY_VERIFY_WITH_TIMEOUT(!sink.frames.isEmpty() && sink.frames.last().pts >= 2500, 60000);
    QVERIFY(player.PauseResume());
    QCOMPARE(player.GetPlayerStatus(), int(AGENT_STATUS_PAUSED));
    QCoreApplication::processEvents();

    // The same reading goes to PreviousFrame below, so the test and the player work from the same
    // moment.
    const qint64 now = UTIL_GetCurrentTimeMS();
    const qint64 t = agent->GetPlayTimeMs(now);
    // Expects the player to aim one second back, and at the start of the clip if that falls within
    // the first second: 1900 ms gives 900 and so 0.
    qint64 target = t - 1000;
    if (target < 1000)
        target = 0;
    // The demuxer restarts at the key frame (every second) at or before the target; the
    // decoder shows nothing more than 200 ms before the target.
    const qint64 key = target / 1000 * 1000;
    // Walks forward from the key frame in steps of 40 ms. For t = 2500 the target is 1500 and the
    // key frame 1000; the first picture not before 1300 is the one at 1320 ms.
    qint64 expected = key;
    while (expected < target - 200)
        expected += 40;
    const int before = sink.frames.size();
    QVERIFY(player.PreviousFrame(now));
    QTRY_VERIFY_WITH_TIMEOUT(sink.frames.size() > before, 60000);
    // Only the first new frame counts: pictures decoded between the key frame and the expected one
    // must not appear.
    QCOMPARE(sink.frames[before].pts, expected);
    // Stepping back must not resume the play.
    QCOMPARE(player.GetPlayerStatus(), int(AGENT_STATUS_PAUSED));
    QVERIFY(player.Stop());
}

void tst_PipelinePlayback::startBeyondEndKeepsPlaying()
{
    MediaFixtures::ClipRecipe params;
    const QString clip = Clip(params);
    QVERIFY(!clip.isEmpty());
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info(clip, 4));
    FrameSink sink(&agent);
    agent.SetMaxRate(true);
    // The demuxer refuses the start position and plays from where it stands: that is no
    // failed play.
    QCOMPARE(PlayOnWorker(agent, 100000), 0);
    // The start at 100 s was refused, and this flag is how a caller learns of it, since Play
    // itself returned success.
    QVERIFY(agent.GetFlags() & AGENT_FLAG_SEEK_REJECTED);
    QTRY_COMPARE_WITH_TIMEOUT(agent.GetStatus(), int(AGENT_STATUS_STOPPED), 60000);
    // The refused seek must cost nothing: all pictures arrive, beginning with time 0.
    QCOMPARE(sink.frames.size(), params.fps * params.seconds);
    QCOMPARE(sink.frames.first().pts, qint64(0));
}

void tst_PipelinePlayback::stopDuringStart()
{
    MediaFixtures::ClipRecipe params;
    const QString clip = Clip(params);
    QVERIFY(!clip.isEmpty());
    // The lock guards both flags. The demuxer's opening sets entered and waits for release, so the
    // test can hold the start at a known point and issue the stop there.
    std::mutex lock;
    std::condition_variable cond;
    bool entered = false;
    bool release = false;
    // Captures locals by reference, so it must be taken out before this function ends.
    EsFileDemux::SetOpenHook([&] {
        std::unique_lock<std::mutex> locker(lock);
        entered = true;
        cond.notify_all();
        // Waiting gives up the lock, so the test can set release. The condition is checked again
        // on each wake-up, as both sides share one condition variable and wake-ups can be
        // spurious.
        cond.wait(locker, [&] { return release; });
    });
    {
        MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info(clip, 4));
        FrameSink sink(&agent);
        WorkerJob play([&] { return agent.Play(0); });
        {
            // The inner scope frees the lock before the stop begins.
            std::unique_lock<std::mutex> locker(lock);
            cond.wait(locker, [&] { return entered; });
        }
        WorkerJob stop([&] { return agent.Stop(); });
        // The abort flag shows that Stop() has really begun while the start is still held.
        QTRY_VERIFY_WITH_TIMEOUT(agent.GetGlobalInfo()->GetAbort(), 30000);
        // A stop must wait for the start in progress and not return before it.
        QVERIFY(!stop.done);
        // Rate changes are refused while the modules are being made.
        QCOMPARE(agent.SetRate(2000), int(AGENT_FAILED));
        {
            std::lock_guard<std::mutex> locker(lock);
            release = true;
            cond.notify_all();
        }
        QTRY_VERIFY_WITH_TIMEOUT(play.done && stop.done, 60000);
        // The interrupted start reports failure, while the stop that interrupted it reports
        // success.
        QCOMPARE(play.result.load(), int(AGENT_FAILED));
        QCOMPARE(stop.result.load(), int(AGENT_OK));
        QCOMPARE(agent.GetStatus(), int(AGENT_STATUS_STOPPED));
        QCOMPARE(agent.GetGlobalInfo()->GetThreadCnt(), 0);
        QCOMPARE(agent.GetGlobalInfo()->GetModuleCnt(), 0);
    }
    // Comes after the agent's scope has closed, so no pipeline of this test can still be inside
    // the hook.
    EsFileDemux::SetOpenHook(nullptr);
}

void tst_PipelinePlayback::secondPlayIsRefused()
{
    MediaFixtures::ClipRecipe params;
    params.seconds = 6;
    const QString clip = Clip(params);
    QVERIFY(!clip.isEmpty());
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info(clip, 4));
    FrameSink sink(&agent);
    QCOMPARE(PlayOnWorker(agent), 0);
    // The refused call must leave the first play running, as the status below shows.
    QCOMPARE(agent.Play(0), int(AGENT_FAILED));
    QCOMPARE(agent.GetStatus(), int(AGENT_STATUS_PLAYING));
    QCOMPARE(agent.Stop(), 0);
}

void tst_PipelinePlayback::stopWhilePaused()
{
    MediaFixtures::ClipRecipe params;
    params.seconds = 6;
    const QString clip = Clip(params);
    QVERIFY(!clip.isEmpty());
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info(clip, 4));
    FrameSink sink(&agent);
    QCOMPARE(PlayOnWorker(agent), 0);
    QCOMPARE(agent.Pause(), 0);
    QCOMPARE(agent.GetStatus(), int(AGENT_STATUS_PAUSED));
    // Stops on a worker, so a stop that hangs on the paused output ends in a timeout here and does
    // not block the test's own thread.
    WorkerJob stop([&] { return agent.Stop(); });
    QTRY_VERIFY_WITH_TIMEOUT(stop.done, 60000);
    QCOMPARE(stop.result.load(), 0);
    QCOMPARE(agent.GetStatus(), int(AGENT_STATUS_STOPPED));
    QCOMPARE(agent.GetGlobalInfo()->GetThreadCnt(), 0);
    QCOMPARE(agent.GetGlobalInfo()->GetModuleCnt(), 0);
}

// The event loop of a QCoreApplication is enough: frames are checked as data and no window is
// opened.
QTEST_GUILESS_MAIN(tst_PipelinePlayback)
#include "tst_PipelinePlayback.moc"
