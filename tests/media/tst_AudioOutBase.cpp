// Audio output base: the two block lists and their marks, quit and drain, flushing, volume and
// mute, the play loop in real time and in single steps.
#include <QtTest>

#include "FakeAudioOut.h"
#include "media/Clock.h"
#include "media/GlobalInfoBase.h"
#include "tests/common/JournalCapture.h"

class tst_AudioOutBase : public QObject
{
    Q_OBJECT
private slots:
    void startsWithEightyEmptyBlocks();
    void putNullOrTwiceLeavesListsAlone();
    void quitMakesGettersReturnNone();
    void drainPlaysQueuedBlocksInOrder();
    void flushMovesPlayListBehindEmptyList();
    void volumeIsClamped_data();
    void volumeIsClamped();
    void liveViewPauseMutes();
    void playbackPauseUpdatesFocus();
    void stepPlaysBlocksBehindClockAndEnds();
    void farAheadBlockKeepsLaterBlocksOnTime_data();
    void farAheadBlockKeepsLaterBlocksOnTime();
    void blockAtTimeZero_data();
    void blockAtTimeZero();
};

namespace tst_AudioOutBase_ {
// A wall clock that stands still, so that the clock's waits depend on the time stamps only.
qint64 StillNow()
{
    return 1700000000000LL;
}
}  // namespace tst_AudioOutBase_

void tst_AudioOutBase::startsWithEightyEmptyBlocks()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    FakeAudioOut out(&info);
    QCOMPARE(out.GetEmptyCount(), 80);
    QCOMPARE(out.GetPlayCount(), 0);
    QCOMPARE(out.GetTypeMask(), 0x80u);
    QCOMPARE(info.GetModule(MOD_AUDIO_OUT), static_cast<ModuleBase *>(&out));
}

void tst_AudioOutBase::putNullOrTwiceLeavesListsAlone()
{
    JournalCapture journal;
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    FakeAudioOut out(&info);
    Block *block = out.GetEmptyBlock();
    QVERIFY(block);
    QCOMPARE(out.GetEmptyCount(), 79);
    out.PutEmptyBlock(nullptr);
    out.PutPlayBlock(nullptr);
    QCOMPARE(out.GetEmptyCount(), 79);
    QCOMPARE(out.GetPlayCount(), 0);

    out.PutPlayBlock(block);
    QCOMPARE(out.GetPlayCount(), 1);
    // Already in the play list: refused by both lists.
    out.PutEmptyBlock(block);
    out.PutPlayBlock(block);
    QCOMPARE(out.GetEmptyCount(), 79);
    QCOMPARE(out.GetPlayCount(), 1);
    QVERIFY(journal.Contains(QStringLiteral("is already in List..")));
    QCOMPARE(out.GetPlayBlock(), block);
    QCOMPARE(out.GetPlayCount(), 0);
    out.PutEmptyBlock(block);
    QCOMPARE(out.GetEmptyCount(), 80);
}

void tst_AudioOutBase::quitMakesGettersReturnNone()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    FakeAudioOut out(&info);
    out.PutPlayBlock(out.GetEmptyBlock());
    out.WakeUp(AO_FLAG_QUIT);
    QCOMPARE(out.GetEmptyBlock(), static_cast<Block *>(nullptr));
    QCOMPARE(out.GetPlayBlock(), static_cast<Block *>(nullptr));
    QCOMPARE(out.GetEmptyCount(), 79);
    QCOMPARE(out.GetPlayCount(), 1);
}

void tst_AudioOutBase::drainPlaysQueuedBlocksInOrder()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    FakeAudioOut out(&info);
    QCOMPARE(out.Open(), int(AUDIO_OUT_SUCCESS));
    const qint64 stamps[] = {3000000, 0, 5000000};
    for (qint64 pts : stamps) {
        Block *block = out.GetEmptyBlock();
        block->pts = pts;
        out.PutPlayBlock(block);
    }
    QCOMPARE(out.DestroyWhenDone(), int(MODULE_THREAD_SUCCESS));
    QCOMPARE(out.ThreadStart(), int(MODULE_THREAD_SUCCESS));
    QTRY_VERIFY(out.GetThread()->IsReadyDestroy());
    const QVector<FakeAudioOut::Played> played = out.PlayedBlocks();
    QCOMPARE(played.size(), 3);
    QCOMPARE(played[0].pts, qint64(3000000));
    // A block without a time stamp gets the current time in microseconds.
    QVERIFY(played[1].pts > qint64(1000000000) * 1000);
    QCOMPARE(played[2].pts, qint64(5000000));
    for (const FakeAudioOut::Played &p : played)
        QVERIFY(p.play);
    QCOMPARE(out.GetEmptyCount(), 80);
}

void tst_AudioOutBase::flushMovesPlayListBehindEmptyList()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    FakeAudioOut out(&info);
    QVector<Block *> taken;
    for (int i = 0; i < 80; ++i)
        taken.append(out.GetEmptyBlock());
    // Two blocks back to the empty list, three queued for play, in this order.
    out.PutEmptyBlock(taken[10]);
    out.PutEmptyBlock(taken[11]);
    out.PutPlayBlock(taken[20]);
    out.PutPlayBlock(taken[21]);
    out.PutPlayBlock(taken[22]);
    out.FlushBuffer();
    QCOMPARE(out.GetPlayCount(), 0);
    QCOMPARE(out.GetEmptyCount(), 5);
    QVERIFY(out.IsFlushBuffer());
    const Block *expected[] = {taken[10], taken[11], taken[20], taken[21], taken[22]};
    for (const Block *b : expected)
        QCOMPARE(out.GetEmptyBlock(), b);
    for (Block *b : taken)
        out.PutEmptyBlock(b);
    QCOMPARE(out.GetEmptyCount(), 80);
}

void tst_AudioOutBase::volumeIsClamped_data()
{
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("stored");
    QTest::newRow("negative") << -5 << 0;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("half") << 50 << 50;
    QTest::newRow("full") << 100 << 100;
    QTest::newRow("above") << 250 << 100;
}

void tst_AudioOutBase::volumeIsClamped()
{
    QFETCH(int, volume);
    QFETCH(int, stored);
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    FakeAudioOut out(&info);
    out.SetVolume(volume);
    QCOMPARE(out.GetVolume(), stored);
}

void tst_AudioOutBase::liveViewPauseMutes()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    FakeAudioOut out(&info);
    out.SetVolume(70);
    QCOMPARE(out.Pause(), int(AUDIO_OUT_SUCCESS));
    QCOMPARE(out.GetVolume(), 0);
    QVERIFY(!out.IsPause());
    // The concrete output was told the volume again, so that it applies the mute.
    QCOMPARE(out.lastVolumeArg.load(), 70);
    QCOMPARE(out.Resume(), int(AUDIO_OUT_SUCCESS));
    QCOMPARE(out.GetVolume(), 70);
}

void tst_AudioOutBase::playbackPauseUpdatesFocus()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    FakeAudioOut out(&info);
    out.SetVolume(40);
    out.StepNext();
    QVERIFY(out.IsStepNext());
    out.Pause();
    QVERIFY(out.IsPause());
    QCOMPARE(out.GetVolume(), 40);
    QCOMPARE(out.focusUpdates.load(), 1);
    out.Resume();
    QVERIFY(!out.IsPause());
    QVERIFY(!out.IsStepNext());
    QCOMPARE(out.focusUpdates.load(), 2);
    out.SetFocus(true);
    QVERIFY(out.IsFocus());
    QCOMPARE(out.focusUpdates.load(), 3);
}

void tst_AudioOutBase::stepPlaysBlocksBehindClockAndEnds()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    Clock *clock = info.GetClock();
    clock->StepNext();
    // The stepped video frame stands at 1000 ms.
    clock->UpdateStepNextRef(MEDIA_ES_VIDEO, clock->GetSessionId(), 1000, ClockRef());
    FakeAudioOut out(&info, 100);
    QCOMPARE(out.Open(), int(AUDIO_OUT_SUCCESS));
    // 300, 200 and 50 ms behind the step position; blocks last 100 ms.
    for (qint64 ms : {700, 800, 950}) {
        Block *block = out.GetEmptyBlock();
        block->pts = ms * 1000;
        block->session_id = clock->GetSessionId();
        out.PutPlayBlock(block);
    }
    out.StepNext();
    out.DestroyWhenDone();
    QCOMPARE(out.ThreadStart(), int(MODULE_THREAD_SUCCESS));
    QTRY_VERIFY(out.GetThread()->IsReadyDestroy());
    const QVector<FakeAudioOut::Played> played = out.PlayedBlocks();
    QCOMPARE(played.size(), 3);
    QVERIFY(played[0].play && played[1].play && played[2].play);
    // The step ends with the block that reaches the step position.
    QVERIFY(played[0].stepPending);
    QVERIFY(played[1].stepPending);
    QVERIFY(!played[2].stepPending);
    QVERIFY(!out.IsStepNext());
}

void tst_AudioOutBase::farAheadBlockKeepsLaterBlocksOnTime_data()
{
    // How far ahead of the first block a bad time stamp lies: just past what 32 bits of
    // milliseconds hold, and further.
    QTest::addColumn<qint64>("aheadMs");
    QTest::newRow("2^32 + 1 ms") << (qint64(1) << 32) + 1;
    QTest::newRow("2^33 + 1 ms") << (qint64(1) << 33) + 1;
    QTest::newRow("2^35 + 7 ms") << (qint64(1) << 35) + 7;
}

void tst_AudioOutBase::farAheadBlockKeepsLaterBlocksOnTime()
{
    QFETCH(qint64, aheadMs);
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    Clock *clock = info.GetClock();
    clock->SetNowSource(&tst_AudioOutBase_::StillNow);
    FakeAudioOut out(&info);
    QCOMPARE(out.Open(), int(AUDIO_OUT_SUCCESS));
    const auto put = [&](qint64 ms) {
        Block *block = out.GetEmptyBlock();
        block->pts = ms * 1000;
        block->session_id = clock->GetSessionId();
        out.PutPlayBlock(block);
    };
    // The first block anchors the clock and plays at once; the second waits for its far time.
    put(1000);
    put(1000 + aheadMs);
    QCOMPARE(out.ThreadStart(), int(MODULE_THREAD_SUCCESS));
    QTRY_COMPARE(out.PlayedBlocks().size(), 1);
    // A seek drops the waiting block; the next one is due now and must play without waiting.
    out.FlushBuffer();
    QTRY_COMPARE(out.PlayedBlocks().size(), 2);
    QVERIFY(!out.PlayedBlocks()[1].play);
    put(1000);
    QTRY_COMPARE(out.PlayedBlocks().size(), 3);
    QVERIFY(out.PlayedBlocks()[2].play);
    QCOMPARE(out.PlayedBlocks()[2].pts, qint64(1000000));
}

void tst_AudioOutBase::blockAtTimeZero_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("stamped");
    // Live: no time stamp, due now. Recorded: the start of the recording, already late here.
    QTest::newRow("live view") << int(MEDIA_PLAYER_MODE_LIVEVIEW) << true;
    QTest::newRow("recording") << int(MEDIA_PLAYER_MODE_PLAYBACK) << false;
}

void tst_AudioOutBase::blockAtTimeZero()
{
    QFETCH(int, mode);
    QFETCH(bool, stamped);
    GlobalInfoBase info(nullptr, static_cast<MEDIA_PLAYER_MODE>(mode));
    Clock *clock = info.GetClock();
    clock->SetNowSource(&tst_AudioOutBase_::StillNow);
    FakeAudioOut out(&info);
    QCOMPARE(out.Open(), int(AUDIO_OUT_SUCCESS));
    for (qint64 ms : {qint64(1000), qint64(0)}) {
        Block *block = out.GetEmptyBlock();
        block->pts = ms * 1000;
        block->session_id = clock->GetSessionId();
        out.PutPlayBlock(block);
    }
    QCOMPARE(out.ThreadStart(), int(MODULE_THREAD_SUCCESS));
    QTRY_COMPARE(out.PlayedBlocks().size(), 2);
    QCOMPARE(out.PlayedBlocks().at(1).pts != 0, stamped);
    QVERIFY(out.PlayedBlocks().at(1).play);
}

QTEST_GUILESS_MAIN(tst_AudioOutBase)
#include "tst_AudioOutBase.moc"
