// Clock formulas under an injected wall clock: play position, rate changes and their limits,
// reverse, pause and single steps, the seek protocol, session ids and the wait queries.
#include <QtTest>

#include "media/Block.h"
#include "media/Clock.h"

namespace tst_Clock_ {
// Wall time in milliseconds as the clock under test sees it. It lives at file scope because
// FakeNow is handed over as a plain function and carries no state of its own. Tests move time by
// assigning it, so nothing sleeps and the expected positions are exact.
qint64 g_now = 0;
qint64 FakeNow()
{
    return g_now;
}
}  // namespace tst_Clock_
using tst_Clock_::g_now;

// Each test builds its own Clock, so g_now is the only state the tests share. Expected positions
// follow one formula: stream reference plus elapsed wall time times rate / 1000, with the elapsed
// part subtracted in reverse. GetPlayTimeMs takes the wall time as an argument, so a position can
// be read at a later moment without moving g_now; calls such as Pause, Resume and SetRate take no
// time and depend on g_now being set first.
class tst_Clock : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void positionBeforeAnchor();
    void setRate_data();
    void setRate();
    void rateChangeKeepsPosition();
    void pauseResume();
    void doublePauseKeepsPosition();
    void stepThenResume();
    void holdPositionBounds_data();
    void holdPositionBounds();
    void turnKeepsPosition_data();
    void turnKeepsPosition();
    void sessionIdsWrap();
    void seekProtocol();
    void lateVideoAdjust_data();
    void lateVideoAdjust();
    void waitQueries_data();
    void waitQueries();
    void lateness_data();
    void lateness();
    void maxRate();
    void videoDisplayedOncePerSession();
    void syncReferenceReplacesAnchor();

private:
    // Anchors the clock at wall time 10000 on stream time 0 with one video wait query.
    void Anchor(Clock &clock);
};

// Qt Test calls this before each test function and again before each data row, so a time left
// behind by one row cannot leak into the next. turnKeepsPosition does not use Anchor and relies on
// this value for its start.
void tst_Clock::init()
{
    g_now = 10000;
}

// The fake time source has to be in place before the query, because the query takes no time
// argument and the anchor is formed from the clock's own notion of now. The empty ClockRef leaves
// the clock to use its own reference. Afterwards position = wall time - 10000 at normal speed.
void tst_Clock::Anchor(Clock &clock)
{
    clock.SetNowSource(&tst_Clock_::FakeNow);
    g_now = 10000;
    QCOMPARE(clock.GetPtsWaitTimeMs(MEDIA_ES_VIDEO, 1, 0, ClockRef(), false), 0LL);
}

// Until a first wait query has anchored it, the clock reports 0 whatever wall time is passed in.
// Once anchored, 12500 - 10000 gives 2500.
void tst_Clock::positionBeforeAnchor()
{
    Clock clock;
    clock.SetNowSource(&tst_Clock_::FakeNow);
    QCOMPARE(clock.GetPlayTimeMs(50000), 0LL);
    QCOMPARE(clock.GetSessionId(), 1);
    QCOMPARE(clock.GetRate(), 1000);
    Anchor(clock);
    QCOMPARE(clock.GetPlayTimeMs(12500), 2500LL);
}

// Both limits are inclusive: 31 and 100000 are taken, their outer neighbours are not. A refused
// rate is not clamped to the nearest limit; the previous 1000 stays. Direction is set through
// SetReverse, so a negative rate is refused as well.
void tst_Clock::setRate_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("expected");
    QTest::newRow("30 refused") << 30 << 1000;
    QTest::newRow("31 accepted") << 31 << 31;
    QTest::newRow("100000 accepted") << 100000 << 100000;
    QTest::newRow("100001 refused") << 100001 << 1000;
    QTest::newRow("negative refused") << -1000 << 1000;
    QTest::newRow("double speed") << 2000 << 2000;
}

void tst_Clock::setRate()
{
    QFETCH(int, rate);
    Clock clock;
    Anchor(clock);
    clock.SetRate(rate);
    QTEST(clock.GetRate(), "expected");
}

// A new rate must apply only from the moment of the change, otherwise the time already played
// would be rescaled and the picture would jump. Traced: 2000 at wall 12000, then 1000 ms at four
// times speed gives 6000 at 13000, then 2000 ms at half speed gives 7000 at 15000.
void tst_Clock::rateChangeKeepsPosition()
{
    Clock clock;
    Anchor(clock);
    g_now = 12000;
    clock.SetRate(1000);  // current rate: nothing changes
    QCOMPARE(clock.GetPlayTimeMs(g_now), 2000LL);
    clock.SetRate(4000);
    QCOMPARE(clock.GetPlayTimeMs(g_now), 2000LL);
    QCOMPARE(clock.GetPlayTimeMs(13000), 6000LL);
    QVERIFY(clock.IsFastRate());
    g_now = 13000;
    clock.SetRate(500);
    QCOMPARE(clock.GetPlayTimeMs(15000), 7000LL);
    QVERIFY(!clock.IsFastRate() && !clock.IsDefaultRate());
}

// Time spent paused must not count. Held at 1000 from wall 11000 to 16000, the position reaches
// 2000 at 17000, where an unpaused clock would read 7000.
void tst_Clock::pauseResume()
{
    Clock clock;
    Anchor(clock);
    g_now = 11000;
    clock.Pause();
    QCOMPARE(clock.GetPlayTimeMs(16000), 1000LL);
    g_now = 16000;
    clock.Resume();
    QCOMPARE(clock.GetPlayTimeMs(16000), 1000LL);
    QCOMPARE(clock.GetPlayTimeMs(17000), 2000LL);
    clock.Resume();  // not paused: nothing moves
    QCOMPARE(clock.GetPlayTimeMs(17000), 2000LL);
}

// The second Pause at 14000 must keep the first hold position. Taking a new one from the running
// formula would give 4000 instead of 1000.
void tst_Clock::doublePauseKeepsPosition()
{
    Clock clock;
    Anchor(clock);
    g_now = 11000;
    clock.Pause();
    g_now = 14000;
    clock.Pause();
    g_now = 16000;
    clock.Resume();
    QCOMPARE(clock.GetPlayTimeMs(16000), 1000LL);
}

void tst_Clock::stepThenResume()
{
    Clock clock;
    Anchor(clock);
    g_now = 11000;
    clock.Pause();
    clock.StepNext();
    QVERIFY(!clock.IsVideoDisplayed());
    // In step mode video is due at once and becomes the hold position; audio waits for it.
    QCOMPARE(clock.GetPtsWaitTimeMs(MEDIA_ES_VIDEO, 1, 1040, ClockRef(), true), 0LL);
    // Audio is measured against the hold position the video step has just set, not against wall
    // time: 1000 - 1040 = -40, and 1100 - 1040 = 60 below.
    QCOMPARE(clock.GetPtsWaitTimeMs(MEDIA_ES_AUDIO, 1, 1000, ClockRef(), true), -40LL);
    QCOMPARE(clock.GetPtsWaitTimeMs(MEDIA_ES_AUDIO, 1, 1100, ClockRef(), true), 60LL);
    QCOMPARE(clock.GetPtsWaitTimeMsConst(1, 0), 0LL);
    // Resuming continues from the stepped frame at 1040 and not from the 1000 held at the pause,
    // so the frame on screen and the clock agree.
    g_now = 20000;
    clock.Resume();
    QCOMPARE(clock.GetPlayTimeMs(20000), 1040LL);
    QCOMPARE(clock.GetPlayTimeMs(20500), 1540LL);
}

void tst_Clock::holdPositionBounds_data()
{
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<qlonglong>("position");
    QTest::newRow("forward below seek target") << false << 5000LL;
    QTest::newRow("reverse above hold") << true << 1000LL;
}

// The hold position, here the seek target, bounds the running position on the side playback comes
// from: a floor going forward, a ceiling in reverse. A seek can land on a block before the target,
// and without the bound the reported position would jump back behind the point asked for.
void tst_Clock::holdPositionBounds()
{
    QFETCH(bool, reverse);
    Clock clock;
    Anchor(clock);
    clock.SetReverse(reverse);
    QCOMPARE(clock.IsReverse(), reverse);
    g_now = 11000;
    clock.Pause();  // hold = 1000 forward, -1000 in reverse
    clock.Resume();
    if (!reverse) {
        clock.SeekTimeMs(5000);
        clock.ClearDemuxSeekFlag(5000);
        Block b;
        // This is the first block after the demuxer's seek was acknowledged, so it opens a new
        // session and gets its id. The query below has to use that id, since blocks of an older
        // session are answered with kDropWait.
        clock.CorrectTimeFile(&b, MEDIA_ES_VIDEO);
        // Anchor the new session on a block before the target: the position stays at the target.
        QCOMPARE(clock.GetPtsWaitTimeMs(MEDIA_ES_VIDEO, b.session_id, 4000, ClockRef(), false), 0LL);
        // Anchored on 4000 at wall 11000, the plain formula gives 4500 here; the floor lifts it to
        // 5000.
        QTEST(clock.GetPlayTimeMs(11500), "position");
    } else {
        // Reverse: the position runs back from the anchor, never above the hold position.
        QCOMPARE(clock.GetPlayTimeMs(11000), -1000LL);
        clock.SeekTimeMs(1000);
        clock.ClearDemuxSeekFlag(1000);
        Block b;
        clock.CorrectTimeFile(&b, MEDIA_ES_VIDEO);
        QCOMPARE(clock.GetPtsWaitTimeMs(MEDIA_ES_VIDEO, b.session_id, 3000, ClockRef(), false), 0LL);
        // Anchored on 3000 at wall 11000, running back 500 ms gives 2500, which the ceiling lowers
        // to 1000. At 15000 the formula gives 3000 - 4000 = -1000, already below the ceiling, so
        // it is reported as it is.
        QTEST(clock.GetPlayTimeMs(11500), "position");
        QCOMPARE(clock.GetPlayTimeMs(15000), -1000LL);
    }
}

void tst_Clock::turnKeepsPosition_data()
{
    // Played from a seek to `seek` (anchored at wall time 10000), turned at `turnAt`, read at
    // `readAt`; with `pauseAt` >= 0 paused from then until `resumeAt`.
    QTest::addColumn<bool>("startReverse");
    QTest::addColumn<qlonglong>("seek");
    QTest::addColumn<qlonglong>("pauseAt");
    QTest::addColumn<qlonglong>("resumeAt");
    QTest::addColumn<qlonglong>("turnAt");
    QTest::addColumn<qlonglong>("readAt");
    QTest::addColumn<qlonglong>("expected");
    // 12.5 s forward from 5000 reaches 17500, and 2 s back gives 15500.
    QTest::newRow("forward 12.5 s, then back 2 s")
        << false << 5000LL << -1LL << -1LL << 22500LL << 24500LL << 15500LL;
    // 5 s back from 30000 reaches 25000, and 2 s forward gives 27000.
    QTest::newRow("back 5 s, then forward 2 s")
        << true << 30000LL << -1LL << -1LL << 15000LL << 17000LL << 27000LL;
    // The pause at 12000 holds 7000. The turn at 14000 changes only the direction, and one second
    // after the resume at 16000 the position is 6000.
    QTest::newRow("turned while paused")
        << false << 5000LL << 12000LL << 16000LL << 14000LL << 17000LL << 6000LL;
}

void tst_Clock::turnKeepsPosition()
{
    QFETCH(bool, startReverse);
    QFETCH(qlonglong, seek);
    QFETCH(qlonglong, pauseAt);
    QFETCH(qlonglong, resumeAt);
    QFETCH(qlonglong, turnAt);
    QFETCH(qlonglong, readAt);
    Clock clock;
    clock.SetNowSource(&tst_Clock_::FakeNow);
    clock.SetReverse(startReverse);
    clock.SeekTimeMs(seek);
    clock.ClearDemuxSeekFlag(seek);
    Block b;
    clock.CorrectTimeFile(&b, MEDIA_ES_VIDEO);
    QCOMPARE(clock.GetPtsWaitTimeMs(MEDIA_ES_VIDEO, b.session_id, seek, ClockRef(), false), 0LL);
    // Listed in the order they have to happen, as g_now must not run backwards: a turn while
    // paused falls between pause and resume. A negative time means the event is left out of the
    // row.
    const qint64 events[] = {pauseAt, turnAt, resumeAt};
    for (int i = 0; i < 3; ++i) {
        if (events[i] < 0) {
            continue;
        }
        g_now = events[i];
        if (i == 0) {
            clock.Pause();
        } else if (i == 1) {
            const qint64 before = clock.GetPlayTimeMs(g_now);
            clock.SetReverse(!startReverse);
            // The turn itself moves nothing.
            QCOMPARE(clock.GetPlayTimeMs(g_now), before);
        } else {
            clock.Resume();
        }
    }
    QTEST(clock.GetPlayTimeMs(readAt), "expected");
}

// Ids run from 1 to 127 and then start at 1 again, so 0 is never handed out. The loop covers each
// step up to 127 before the wrap is checked.
void tst_Clock::sessionIdsWrap()
{
    Clock clock;
    QCOMPARE(clock.GetSessionId(), 1);
    for (int expected = 2; expected <= 127; ++expected) {
        clock.ChangeSid();
        QCOMPARE(clock.GetSessionId(), expected);
    }
    clock.ChangeSid();
    QCOMPARE(clock.GetSessionId(), 1);
    QVERIFY(clock.IsSameSession(1));
    QVERIFY(!clock.IsSameSession(127));
}

// A seek passes through three session changes: the request itself (1 to 2), the demuxer's
// acknowledgement (2 to 3) and the first block read afterwards (3 to 4). Blocks queued before any
// of these carry an older id and can be told apart from the new content.
void tst_Clock::seekProtocol()
{
    Clock clock;
    Anchor(clock);
    QVERIFY(clock.SetVideoDisplayed(1));
    clock.SeekTimeMs(60000);
    QCOMPARE(clock.GetSessionId(), 2);
    QVERIFY(!clock.IsVideoDisplayed());
    QCOMPARE(clock.GetPlayTimeMs(99999), 60000LL);
    // While seeking every block is dropped, of any session.
    QCOMPARE(clock.GetPtsWaitTimeMs(MEDIA_ES_VIDEO, 2, 60000, ClockRef(), false), Clock::kDropWait);
    QCOMPARE(clock.GetPtsWaitTimeMsConst(2, 60000), Clock::kDropWait);

    // A block arriving before the demuxer repositioned does not end the seek.
    Block early;
    // Negative timestamps are raised to 0 while the block is stamped; the session it gets is still
    // that of the pending seek.
    early.pts = -5;
    early.dts = -7;
    clock.CorrectTimeFile(&early, MEDIA_ES_VIDEO);
    QCOMPARE(early.session_id, 2);
    QCOMPARE(early.pts, 0LL);
    QCOMPARE(early.dts, 0LL);

    // The acknowledgement must name the current target, so one that belongs to an earlier seek
    // cannot end a later one.
    clock.ClearDemuxSeekFlag(59999);  // another target: ignored
    QCOMPARE(clock.GetSessionId(), 2);
    clock.ClearDemuxSeekFlag(60000);
    QCOMPARE(clock.GetSessionId(), 3);

    Block first;
    // Block timestamps are in microseconds, while the clock's queries take milliseconds: 60000000
    // here is the 60000 asked for below.
    first.pts = 60000000;
    clock.CorrectTimeFile(&first, MEDIA_ES_VIDEO);
    QCOMPARE(first.session_id, 4);
    QCOMPARE(clock.GetPtsWaitTimeMs(MEDIA_ES_VIDEO, 3, 60000, ClockRef(), false), Clock::kDropWait);
    g_now = 50000;
    QCOMPARE(clock.GetPtsWaitTimeMs(MEDIA_ES_VIDEO, 4, 60000, ClockRef(), false), 0LL);  // re-anchors
    QCOMPARE(clock.GetPlayTimeMs(50250), 60250LL);

    Block live;
    // CorrectTime stamps the running session and opens no new one.
    clock.CorrectTime(&live, MEDIA_ES_AUDIO);
    QCOMPARE(live.session_id, 4);
}

void tst_Clock::lateVideoAdjust_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("rate");
    QTest::addColumn<bool>("adjust");
    QTest::addColumn<qlonglong>("wait");
    QTest::addColumn<qlonglong>("requery");
    QTest::newRow("mode 0 adjusts") << 0 << 1000 << true << -200LL << -200LL;
    QTest::newRow("mode 1 never") << 1 << 1000 << true << -500LL << -500LL;
    QTest::newRow("mode 2 normal speed") << 2 << 1000 << true << -200LL << -200LL;
    QTest::newRow("mode 2 fast") << 2 << 2000 << true << -500LL << -500LL;
    QTest::newRow("mode 0 without adjust") << 0 << 1000 << false << -500LL << -500LL;
}

void tst_Clock::lateVideoAdjust()
{
    QFETCH(int, mode);
    QFETCH(int, rate);
    QFETCH(bool, adjust);
    Clock clock;
    Anchor(clock);
    // The mode decides whether a late video frame may pull the clock back. Where it does, the 500
    // ms of lateness shrink to 200 because the reference moves by 300 ms.
    clock.SetPtsDelayAdjustMode(static_cast<DROP_BLOCK_MODE>(mode));
    if (rate != 1000) {
        clock.SetRate(rate);  // re-anchored at 10000 on stream time 0
    }
    // A frame that is 500 ms late at this rate.
    g_now = 11500;
    // The stream position one wall second after the anchor, so at 11500 the frame is 500 ms late
    // at either rate. At 2000 the position is 3000 and pts is 2000: 1000 ms of stream, or 500 ms
    // of wall time.
    const qint64 pts = static_cast<qint64>(1000) * rate / 1000;
    QTEST(clock.GetPtsWaitTimeMs(MEDIA_ES_VIDEO, 1, pts, ClockRef(), adjust), "wait");
    // The same frame asked again without adjustment: the reference moved when adjusted.
    QTEST(clock.GetPtsWaitTimeMs(MEDIA_ES_VIDEO, 1, pts, ClockRef(), false), "requery");
    // Audio is never adjusted.
    QCOMPARE(clock.GetPtsWaitTimeMs(MEDIA_ES_AUDIO, 1, pts - 1000 * rate / 1000, ClockRef(), true),
             adjust && (mode == 0 || (mode == 2 && rate <= 1000)) ? -1200LL : -1500LL);
}

void tst_Clock::waitQueries_data()
{
    QTest::addColumn<int>("es");
    QTest::addColumn<int>("sid");
    QTest::addColumn<qlonglong>("pts");
    QTest::addColumn<int>("delay");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<qlonglong>("wait");
    QTest::newRow("video due later") << 1 << 1 << 3000LL << 0 << false << 1000LL;
    QTest::newRow("audio with output delay") << 2 << 1 << 3000LL << 5000 << false << 6000LL;
    QTest::newRow("audio old session") << 2 << 9 << 3000LL << 0 << false << Clock::kDropWait;
    QTest::newRow("unknown kind") << 3 << 1 << 3000LL << 0 << false << Clock::kDropWait;
    QTest::newRow("reverse") << 1 << 1 << -3000LL << 0 << true << 1000LL;
}

// All rows are asked at position 2000, or -2000 in reverse. In reverse a smaller pts lies ahead,
// so -3000 is due in 1000 ms. The output delay is added to the audio wait: 1000 + 5000 = 6000.
void tst_Clock::waitQueries()
{
    QFETCH(int, es);
    QFETCH(int, sid);
    QFETCH(qlonglong, pts);
    QFETCH(int, delay);
    QFETCH(bool, reverse);
    Clock clock;
    Anchor(clock);
    clock.SetReverse(reverse);
    clock.SetOutputDelay(delay);
    g_now = 12000;
    QTEST(clock.GetPtsWaitTimeMs(static_cast<MediaES>(es), sid, pts, ClockRef(), false), "wait");
}

void tst_Clock::lateness_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("rate");
    QTest::addColumn<qlonglong>("lateness");
    QTest::newRow("mode 0 never late") << 0 << 1000 << 0LL;
    QTest::newRow("mode 1") << 1 << 1000 << -500LL;
    QTest::newRow("mode 2 normal") << 2 << 1000 << 0LL;
    QTest::newRow("mode 2 fast") << 2 << 2000 << -1000LL;
}

// Lateness reads 0 in the modes and rates where lateVideoAdjust shows the clock giving way to late
// video, and the full amount elsewhere. It is counted in stream time: 500 ms of wall time at rate
// 2000 gives -1000.
void tst_Clock::lateness()
{
    QFETCH(int, mode);
    QFETCH(int, rate);
    Clock clock;
    Anchor(clock);
    clock.SetRate(rate);
    clock.SetPtsDelayAdjustMode(static_cast<DROP_BLOCK_MODE>(mode));
    g_now = 10500;
    QTEST(clock.GetPtsWaitTimeMsConst(1, 0), "lateness");
    QCOMPARE(clock.GetPtsWaitTimeMsConst(2, 0), Clock::kDropWait);
}

// At the maximum rate the blocks drive the clock instead of wall time: a video query is due at
// once and sets the position to its pts. Returning to 1000 at wall 12000 anchors on the 9000
// reached, so 12500 reads 9500.
void tst_Clock::maxRate()
{
    Clock clock;
    Anchor(clock);
    g_now = 11000;
    clock.SetMaxRate(true);
    QCOMPARE(clock.GetRate(), Clock::kMaxRate);
    QCOMPARE(clock.GetPlayTimeMs(99000), 1000LL);  // does not advance with wall time
    QCOMPARE(clock.GetPtsWaitTimeMs(MEDIA_ES_VIDEO, 1, 9000, ClockRef(), false), 0LL);
    QCOMPARE(clock.GetPlayTimeMs(99000), 9000LL);
    QCOMPARE(clock.GetPtsWaitTimeMsConst(1, 0), 0LL);
    clock.SetMaxRate(false);  // already at the maximum: ignored
    QCOMPARE(clock.GetPlayTimeMs(99000), 9000LL);
    g_now = 12000;
    clock.SetRate(1000);
    QCOMPARE(clock.GetPlayTimeMs(12500), 9500LL);
}

// True is returned only for the first report of the current session, so a caller can act once on a
// session's first picture. A report with another session's id is refused and does not use up that
// one chance.
void tst_Clock::videoDisplayedOncePerSession()
{
    Clock clock;
    QVERIFY(!clock.SetVideoDisplayed(2));
    QVERIFY(clock.SetVideoDisplayed(1));
    QVERIFY(clock.IsVideoDisplayed());
    QVERIFY(!clock.SetVideoDisplayed(1));
    clock.ChangeSid();
    QVERIFY(!clock.IsVideoDisplayed());
    QVERIFY(clock.SetVideoDisplayed(2));
}

void tst_Clock::syncReferenceReplacesAnchor()
{
    Clock clock;
    Anchor(clock);
    ClockRef ref;
    ref.sysRef = 20000;
    ref.streamRef = 500;
    g_now = 20100;
    // The shared reference replaces the clock's own, and no late-frame adjustment follows.
    QCOMPARE(clock.GetPtsWaitTimeMs(MEDIA_ES_VIDEO, 1, 0, ref, true), -600LL);
    QCOMPARE(clock.GetPlayTimeMs(20100), 600LL);
    g_now = 21000;
    clock.Pause();
    clock.StepNext();
    ref.sysRef = 30000;
    ref.streamRef = 7000;
    // Hands the stepped frame's time to the paused clock without a wait query. The resume
    // continues from the frame's 7040, not from the reference's 7000, and the wall time between
    // the two does not count.
    clock.UpdateStepNextRef(MEDIA_ES_VIDEO, 1, 7040, ref);
    g_now = 40000;
    clock.Resume();
    QCOMPARE(clock.GetPlayTimeMs(40000), 7040LL);
}

// No application object is created; none is needed, as these tests use no event loop and take
// their time from g_now.
QTEST_APPLESS_MAIN(tst_Clock)
#include "tst_Clock.moc"
