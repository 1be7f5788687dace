// Qt video output: the pool of five frames and the display queue, wake-ups, closing, newest-
// first taking in real-time live view, double queuing, the frame counter, and the timing
// thread's handling of frames of other sessions, pause and single steps, the decoder's
// hand-over: shown on its own thread in real time unless frames are queued or held before it, and
// the frames' images: a burst's let go two to three seconds after it, none made in steady play.
#include <QtTest>
#include <deque>
#include <thread>

extern "C" {
#include <libavutil/frame.h>
}

#include "media/Clock.h"
#include "media/GlobalInfoBase.h"
#include "media/GlobalInfoOwner.h"
#include "media/PictureScaler.h"
#include "media/VideoOutQt.h"

namespace tst_VideoOutQt_ {

// Receives what the output hands to the player and returns it to the pool at once.
class Owner : public GlobalInfoOwner
{
    Q_OBJECT
public:
    void ModuleReady(MODULE_ID) override {}
    void ModuleUnReg(MODULE_ID, int) override {}
    void ThreadChg(int) override {}
    void CheckCreateModuleSts(int) override {}
    VideoOutQt *out = nullptr;
    QVector<qint64> shown;

signals:
    void SigFirstFrameDisplayed();

public slots:
    void SlotDisplayVideoFrame(QSharedPointer<VideoFrameQt> frame) override
    {
        shown.append(frame->m_pts);
        out->PutEmptyVideoFrame(frame);
    }
    void SlotRawImageSizeChanged() {}
};

QSharedPointer<VideoFrameQt> Fill(QSharedPointer<VideoFrameQt> frame, qint64 pts, int session)
{
    frame->m_pts = pts;
    frame->m_sessionId = session;
    frame->m_valid = true;
    return frame;
}

// A clock that stands still and counts who asks it the time.
std::atomic<int> g_clockReads{0};
qint64 StillNow()
{
    ++g_clockReads;
    return 1000;
}

}  // namespace tst_VideoOutQt_

using namespace tst_VideoOutQt_;

class tst_VideoOutQt : public QObject
{
    Q_OBJECT
private slots:
    void poolOfFive();
    void openNeedsClock();
    void wakeUpReturnsEmptyOnce();
    void closedOutputQueuesNothing();
    void realTimeTakesNewest();
    void playbackTakesOldest();
    void doubleQueueKeepsOneEntry();
    void frameCountResetsOnRead();
    void otherSessionGoesBackUnseen();
    void pausedOutputStepsOneFrame();
    void stepDuringWaitIsKept();
    void waitEndsWithItsSession();
    void handOverShowsOrQueues_data();
    void handOverShowsOrQueues();
    void burstImagesGoSteadyMakesNone_data();
    void burstImagesGoSteadyMakesNone();
};

void tst_VideoOutQt::poolOfFive()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    VideoOutQt out(&info);
    QCOMPARE(out.GetEmptyCount(), 5);
    QSet<VideoFrameQt *> frames;
    for (int i = 0; i < 5; ++i)
        frames.insert(out.GetEmptyVideoFrame().data());
    QCOMPARE(frames.size(), 5);
    QCOMPARE(out.GetEmptyCount(), 0);
    QCOMPARE(info.GetModule(MOD_VIDEO_OUT), static_cast<ModuleBase *>(&out));
}

void tst_VideoOutQt::openNeedsClock()
{
    VideoOutQt orphan(nullptr);
    QCOMPARE(orphan.Open(), int(VIDEO_OUT_NO_CLOCK));
    QVERIFY(!orphan.IsReady());
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    VideoOutQt out(&info);
    QCOMPARE(out.Open(), int(VIDEO_OUT_SUCCESS));
    QVERIFY(out.IsReady());
}

void tst_VideoOutQt::wakeUpReturnsEmptyOnce()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    VideoOutQt out(&info);
    QSharedPointer<VideoFrameBase> first;
    std::thread taker([&] { first = out.RequestDisplayVideoFrame(); });
    out.WakeUp(0);
    taker.join();
    QVERIFY(!first);
    // The wake-up was used up: the next request waits for a frame.
    QSharedPointer<VideoFrameBase> second;
    std::thread waiter([&] { second = out.RequestDisplayVideoFrame(); });
    QSharedPointer<VideoFrameQt> frame = Fill(out.GetEmptyVideoFrame(), 40, 1);
    out.PutDisplayVideoFrame(frame);
    waiter.join();
    QCOMPARE(second.data(), static_cast<VideoFrameBase *>(frame.data()));
}

void tst_VideoOutQt::closedOutputQueuesNothing()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    VideoOutQt out(&info);
    QSharedPointer<VideoFrameQt> a = Fill(out.GetEmptyVideoFrame(), 40, 1);
    QSharedPointer<VideoFrameQt> b = Fill(out.GetEmptyVideoFrame(), 80, 1);
    QCOMPARE(out.Close(), int(VIDEO_OUT_SUCCESS));
    out.PutDisplayVideoFrame(a);
    out.PutEmptyVideoFrame(b);
    QCOMPARE(out.GetDisplayCount(), 0);
    QCOMPARE(out.GetEmptyCount(), 3);
    // The frame given back is still reset.
    QCOMPARE(b->m_pts, qint64(0));
    QVERIFY(!b->IsValid());
    QVERIFY(!out.GetEmptyVideoFrame());
    QVERIFY(!out.RequestDisplayVideoFrame());
}

void tst_VideoOutQt::realTimeTakesNewest()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    QVERIFY(info.IsRealTime());
    VideoOutQt out(&info);
    QVector<QSharedPointer<VideoFrameQt>> frames;
    for (int i = 0; i < 3; ++i) {
        frames.append(Fill(out.GetEmptyVideoFrame(), 40 * (i + 1), 1));
        out.PutDisplayVideoFrame(frames.last());
    }
    QCOMPARE(out.GetEmptyCount(), 2);
    QSharedPointer<VideoFrameBase> taken = out.RequestDisplayVideoFrame();
    QCOMPARE(taken.data(), static_cast<VideoFrameBase *>(frames[2].data()));
    QCOMPARE(out.GetDisplayCount(), 0);
    QCOMPARE(out.GetEmptyCount(), 4);
    QCOMPARE(frames[0]->m_pts, qint64(0));
    QVERIFY(!frames[1]->IsValid());
    QCOMPARE(frames[2]->m_pts, qint64(120));
    // The two older pictures were let go unseen.
    QCOMPARE(info.GetDroppedVideoFrames(), 2LL);
}

void tst_VideoOutQt::playbackTakesOldest()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    VideoOutQt out(&info);
    for (int i = 0; i < 3; ++i)
        out.PutDisplayVideoFrame(Fill(out.GetEmptyVideoFrame(), 40 * (i + 1), 1));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(out.RequestDisplayVideoFrame()->m_pts, qint64(40 * (i + 1)));
}

void tst_VideoOutQt::doubleQueueKeepsOneEntry()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    VideoOutQt out(&info);
    QSharedPointer<VideoFrameQt> frame = Fill(out.GetEmptyVideoFrame(), 40, 1);
    out.PutDisplayVideoFrame(frame);
    out.PutDisplayVideoFrame(frame);
    QCOMPARE(out.GetDisplayCount(), 1);
    // Given back while still queued: neither reset nor queued twice.
    out.PutEmptyVideoFrame(frame);
    QCOMPARE(out.GetEmptyCount(), 4);
    QCOMPARE(frame->m_pts, qint64(40));
    QCOMPARE(out.RequestDisplayVideoFrame().data(), static_cast<VideoFrameBase *>(frame.data()));
    out.PutEmptyVideoFrame(frame);
    QCOMPARE(out.GetEmptyCount(), 5);
}

void tst_VideoOutQt::frameCountResetsOnRead()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    VideoOutQt out(&info);
    QSharedPointer<VideoFrameQt> a = Fill(out.GetEmptyVideoFrame(), 40, 1);
    QSharedPointer<VideoFrameQt> b = Fill(out.GetEmptyVideoFrame(), 80, 1);
    QSharedPointer<VideoFrameQt> c = Fill(out.GetEmptyVideoFrame(), 120, 1);
    out.Display(a, true);
    out.Display(b, true);
    out.Display(c, false);
    QCOMPARE(out.GetFrameCnt(), 2);
    QCOMPARE(out.GetFrameCnt(), 0);
    QCOMPARE(out.GetDisplayTimeMs(), qint64(80));
    // The unshown frame went back to the pool, and counts as dropped.
    QCOMPARE(out.GetEmptyCount(), 3);
    QCOMPARE(info.GetDroppedVideoFrames(), 1LL);
}

void tst_VideoOutQt::otherSessionGoesBackUnseen()
{
    Owner owner;
    GlobalInfoBase info(&owner, MEDIA_PLAYER_MODE_PLAYBACK);
    VideoOutQt out(&info);
    owner.out = &out;
    QSignalSpy first(&owner, &Owner::SigFirstFrameDisplayed);
    QCOMPARE(out.Open(), int(VIDEO_OUT_SUCCESS));
    QCOMPARE(out.ThreadStart(), int(MODULE_THREAD_SUCCESS));
    const int session = info.GetClock()->GetSessionId();
    out.PutDisplayVideoFrame(Fill(out.GetEmptyVideoFrame(), 40, session + 1));
    out.PutDisplayVideoFrame(Fill(out.GetEmptyVideoFrame(), 80, session));
    QTRY_COMPARE(owner.shown.size(), 1);
    QCOMPARE(owner.shown[0], qint64(80));
    QTRY_COMPARE(out.GetEmptyCount(), 5);
    QCOMPARE(out.GetFrameCnt(), 1);
    QCOMPARE(info.GetDroppedVideoFrames(), 1LL);
    QCOMPARE(first.count(), 1);
    QVERIFY(info.GetClock()->IsVideoDisplayed());
    QCOMPARE(info.GetLastVdoPts(), qint64(80));
}

void tst_VideoOutQt::pausedOutputStepsOneFrame()
{
    Owner owner;
    GlobalInfoBase info(&owner, MEDIA_PLAYER_MODE_PLAYBACK);
    VideoOutQt out(&info);
    owner.out = &out;
    QCOMPARE(out.Open(), int(VIDEO_OUT_SUCCESS));
    out.Pause();
    info.GetClock()->Pause();
    QVERIFY(out.IsPause());
    QCOMPARE(out.ThreadStart(), int(MODULE_THREAD_SUCCESS));
    const int session = info.GetClock()->GetSessionId();
    // Nothing shown yet in this session: a paused output still shows one frame.
    out.PutDisplayVideoFrame(Fill(out.GetEmptyVideoFrame(), 40, session));
    QTRY_COMPARE(owner.shown.size(), 1);
    out.PutDisplayVideoFrame(Fill(out.GetEmptyVideoFrame(), 80, session));
    out.PutDisplayVideoFrame(Fill(out.GetEmptyVideoFrame(), 120, session));
    info.GetClock()->StepNext();
    QCOMPARE(out.StepNext(), int(VIDEO_OUT_SUCCESS));
    QTRY_COMPARE(owner.shown.size(), 2);
    QCOMPARE(owner.shown[1], qint64(80));
    QTRY_VERIFY(!out.IsStepNext());
    QVERIFY(!info.IsVoStepNext());
    info.GetClock()->StepNext();
    out.StepNext();
    QTRY_COMPARE(owner.shown.size(), 3);
    QCOMPARE(owner.shown[2], qint64(120));
    QCOMPARE(out.Close(), int(VIDEO_OUT_SUCCESS));
}

void tst_VideoOutQt::stepDuringWaitIsKept()
{
    Owner owner;
    GlobalInfoBase info(&owner, MEDIA_PLAYER_MODE_PLAYBACK);
    info.GetClock()->SetNowSource(&StillNow);
    VideoOutQt out(&info);
    owner.out = &out;
    QCOMPARE(out.Open(), int(VIDEO_OUT_SUCCESS));
    out.Pause();
    info.GetClock()->Pause();
    QCOMPARE(out.ThreadStart(), int(MODULE_THREAD_SUCCESS));
    const int session = info.GetClock()->GetSessionId();
    out.PutDisplayVideoFrame(Fill(out.GetEmptyVideoFrame(), 40, session));
    QTRY_COMPARE(owner.shown.size(), 1);
    // A step shows the next frame, which sets the clock's position.
    out.PutDisplayVideoFrame(Fill(out.GetEmptyVideoFrame(), 80, session));
    out.StepNext();
    QTRY_COMPARE(owner.shown.size(), 2);
    QTRY_VERIFY(!out.IsStepNext());
    // Two frames a minute apart on a clock that stands still: each waits for its time.
    out.PutDisplayVideoFrame(Fill(out.GetEmptyVideoFrame(), 60000, session));
    out.PutDisplayVideoFrame(Fill(out.GetEmptyVideoFrame(), 120000, session));
    g_clockReads = 0;
    out.StepNext();
    // The step let the frame through: it waits on the clock now.
    QTRY_VERIFY(g_clockReads.load() > 0);
    out.StepNext();
    info.GetClock()->StepNext();
    out.TrigEvent();
    // The waiting frame answers the step that let it through; the second step shows the frame
    // after it.
    QTRY_COMPARE(owner.shown.size(), 4);
    QCOMPARE(owner.shown[2], qint64(60000));
    QCOMPARE(owner.shown[3], qint64(120000));
    QTRY_VERIFY(!out.IsStepNext());
    QCOMPARE(out.Close(), int(VIDEO_OUT_SUCCESS));
}

void tst_VideoOutQt::waitEndsWithItsSession()
{
    Owner owner;
    GlobalInfoBase info(&owner, MEDIA_PLAYER_MODE_PLAYBACK);
    info.GetClock()->SetNowSource(&StillNow);
    VideoOutQt out(&info);
    owner.out = &out;
    QCOMPARE(out.Open(), int(VIDEO_OUT_SUCCESS));
    QCOMPARE(out.ThreadStart(), int(MODULE_THREAD_SUCCESS));
    const int session = info.GetClock()->GetSessionId();
    // The first frame is shown untimed, the second anchors the clock.
    out.PutDisplayVideoFrame(Fill(out.GetEmptyVideoFrame(), 40, session));
    out.PutDisplayVideoFrame(Fill(out.GetEmptyVideoFrame(), 80, session));
    QTRY_COMPARE(owner.shown.size(), 2);
    // A frame a minute ahead on a clock that stands still: the thread waits for it.
    g_clockReads = 0;
    out.PutDisplayVideoFrame(Fill(out.GetEmptyVideoFrame(), 60080, session));
    QTRY_VERIFY(g_clockReads.load() > 0);
    QCOMPARE(owner.shown.size(), 2);
    QCOMPARE(out.GetEmptyCount(), 4);
    // A seek begins a new session: the frame of the old one goes back to the pool at once,
    // unseen, and the decoder has all five frames again.
    info.GetClock()->SeekTimeMs(0);
    QTRY_COMPARE_WITH_TIMEOUT(out.GetEmptyCount(), 5, 2000);
    QCOMPARE(owner.shown.size(), 2);
    QCOMPARE(out.Close(), int(VIDEO_OUT_SUCCESS));
}

namespace tst_VideoOutQt_ {
// What stands before the decoder's hand-over of the frame of 40 ms.
enum class HandOverBefore
{
    Nothing,
    LivePaused,
    // Live view with a buffer: frames wait for their time.
    Buffering,
    // An older frame (10 ms) still in the display queue.
    Queued,
    // The worker took an older frame (10 ms) and has not handed it over yet.
    Held,
    // The same, handed over since.
    HeldThenShown,
    OtherSession,
    Closed,
};
}  // namespace tst_VideoOutQt_
Q_DECLARE_METATYPE(tst_VideoOutQt_::HandOverBefore)

void tst_VideoOutQt::handOverShowsOrQueues_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<HandOverBefore>("before");
    // The times the owner received, the frames left queued, and the frames let go unseen.
    QTest::addColumn<QVector<qint64>>("shown");
    QTest::addColumn<int>("queued");
    QTest::addColumn<qint64>("dropped");
    const int live = MEDIA_PLAYER_MODE_LIVEVIEW;
    const int playback = MEDIA_PLAYER_MODE_PLAYBACK;
    QTest::newRow("live: shown at once") << live << HandOverBefore::Nothing << QVector<qint64>{40} << 0 << 0LL;
    QTest::newRow("live paused: back unseen") << live << HandOverBefore::LivePaused << QVector<qint64>{} << 0 << 1LL;
    QTest::newRow("live buffered: queued") << live << HandOverBefore::Buffering << QVector<qint64>{} << 1 << 0LL;
    QTest::newRow("playback: queued") << playback << HandOverBefore::Nothing << QVector<qint64>{} << 1 << 0LL;
    QTest::newRow("live, a frame queued: behind it") << live << HandOverBefore::Queued << QVector<qint64>{} << 2
                                                     << 0LL;
    QTest::newRow("live, a frame held: behind it") << live << HandOverBefore::Held << QVector<qint64>{} << 1 << 0LL;
    QTest::newRow("live, the held frame shown: at once")
        << live << HandOverBefore::HeldThenShown << QVector<qint64>{10, 40} << 0 << 0LL;
    QTest::newRow("live, first picture of another session: back unseen")
        << live << HandOverBefore::OtherSession << QVector<qint64>{} << 0 << 1LL;
    QTest::newRow("closed: nothing") << live << HandOverBefore::Closed << QVector<qint64>{} << 0 << 0LL;
}

void tst_VideoOutQt::handOverShowsOrQueues()
{
    QFETCH(int, mode);
    QFETCH(HandOverBefore, before);
    QFETCH(QVector<qint64>, shown);
    QFETCH(int, queued);
    QFETCH(qint64, dropped);
    Owner owner;
    GlobalInfoBase info(&owner, static_cast<MEDIA_PLAYER_MODE>(mode));
    if (before == HandOverBefore::Buffering) {
        LiveviewInfo lv = info.GetLvInfo();
        lv.liveBuffering = true;
        info.SetLvInfo(lv);
    }
    VideoOutQt out(&info);
    owner.out = &out;
    QSignalSpy first(&owner, &Owner::SigFirstFrameDisplayed);
    // No worker runs: whatever is shown was shown by the hand-over itself.
    QCOMPARE(out.Open(), int(VIDEO_OUT_SUCCESS));
    const int session = info.GetClock()->GetSessionId();
    if (before == HandOverBefore::LivePaused)
        out.Pause();
    if (before == HandOverBefore::Queued || before == HandOverBefore::Held ||
        before == HandOverBefore::HeldThenShown) {
        out.PutDisplayVideoFrame(Fill(out.GetEmptyVideoFrame(), 10, session));
    }
    if (before == HandOverBefore::Held || before == HandOverBefore::HeldThenShown) {
        QSharedPointer<VideoFrameBase> held = out.RequestDisplayVideoFrame();
        QVERIFY(held);
        if (before == HandOverBefore::HeldThenShown)
            out.Display(held, true);
    }
    QSharedPointer<VideoFrameQt> frame = out.GetEmptyVideoFrame();
    if (before == HandOverBefore::Closed)
        out.Close();
    out.HandOverVideoFrame(Fill(frame, 40, before == HandOverBefore::OtherSession ? session + 1 : session));
    QCOMPARE(owner.shown, shown);
    QCOMPARE(out.GetDisplayCount(), queued);
    QCOMPARE(info.GetDroppedVideoFrames(), dropped);
    const bool handedOver40 = shown.contains(40);
    QCOMPARE(info.GetClock()->IsVideoDisplayed(), !shown.isEmpty());
    if (handedOver40) {
        QCOMPARE(info.GetLastVdoPts(), qint64(40));
        QCOMPARE(out.GetDisplayTimeMs(), qint64(40));
    }
    QCOMPARE(first.count(), shown.isEmpty() ? 0 : 1);
    // A frame let go unseen is back in the pool.
    if (dropped > 0)
        QCOMPARE(out.GetEmptyCount(), VideoOutQt::kPoolSize);
}

void tst_VideoOutQt::burstImagesGoSteadyMakesNone_data()
{
    QTest::addColumn<int>("burst");
    // How many of the last images the screen still shares (the one it shows, and those its
    // copies still hold after their frames went back).
    QTest::addColumn<int>("screenHolds");
    QTest::newRow("burst of 5, the screen sharing one") << 5 << 1;
    QTest::newRow("burst of 5, the screen sharing two") << 5 << 2;
    QTest::newRow("burst of 3, the screen sharing one") << 3 << 1;
    QTest::newRow("no burst, the screen sharing two") << 1 << 2;
}

void tst_VideoOutQt::burstImagesGoSteadyMakesNone()
{
    QFETCH(int, burst);
    QFETCH(int, screenHolds);
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    qint64 nowUs = 5000000;
    VideoOutQt out(&info, [&nowUs] { return nowUs; });
    AVFrame *picture = av_frame_alloc();
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = 64;
    picture->height = 36;
    QCOMPARE(av_frame_get_buffer(picture, 32), 0);
    for (int p = 0; p < 3; ++p)
        memset(picture->data[p], 0x80, picture->linesize[p] * (p ? 18 : 36));
    PictureScaler scaler;
    // The frames out of the pool (the last one on the screen), and the screen's images.
    std::deque<QSharedPointer<VideoFrameQt>> lent;
    std::deque<QImage> screen;
    auto decode = [&] {
        QSharedPointer<VideoFrameQt> frame = out.GetEmptyVideoFrame();
        if (!frame || !scaler.Convert(picture, VideoFrameFit(), frame->m_image))
            return false;
        lent.push_back(frame);
        screen.push_back(frame->m_image);
        while (int(screen.size()) > screenHolds)
            screen.pop_front();
        return true;
    };
    // The GUI thread busy: `burst` pictures before the first frame comes back.
    for (int i = 0; i < burst; ++i)
        QVERIFY(decode());
    const int steadyImages = screenHolds + 1;
    QCOMPARE(scaler.GetImagesMade(), (long long)burst);
    // 25 pictures a second over four seconds; each shown frame goes back when the next comes.
    long long madeBefore = 0;
    for (int tick = 0; tick < 100; ++tick) {
        nowUs += 40000;
        while (!lent.empty()) {
            out.PutEmptyVideoFrame(lent.front());
            lent.pop_front();
        }
        QVERIFY(decode());
        if (tick == 48) {
            // Two windows after the burst its images are all still there.
            QCOMPARE(out.GetIdleImageCount(), std::max(burst, steadyImages) - 1);
        }
        if (tick == 74)
            madeBefore = scaler.GetImagesMade();
    }
    // Steady play keeps what it uses and made nothing in its last second.
    QCOMPARE(out.GetIdleImageCount(), steadyImages - 1);
    QCOMPARE(scaler.GetImagesMade(), madeBefore);
    QCOMPARE(scaler.GetImagesMade(), (long long)std::max(burst, steadyImages));
    av_frame_free(&picture);
}

QTEST_GUILESS_MAIN(tst_VideoOutQt)
#include "tst_VideoOutQt.moc"
