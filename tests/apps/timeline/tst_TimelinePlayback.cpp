// The timeline's playback against the simulator's recordings, with fake engine players on an
// injected wall clock: the seek pipeline (players awaited, queued seeks, the status a seek asks
// for, the pause after a paused seek and its cancellation), the clock reference every player
// receives across seek, pause and rate, rate and reverse, the tick chaining recordings and
// crossing a gap shared by all channels, non-sync seeks of the focused channel only, frame steps,
// previous and next recording, the go button, the time labels and the button states per status.
//
// Fixture (the plan off, recordings added; D is the day's start):
//   channel 0 (camera 1): [D+3600, D+7200) 501, [D+10800, D+14400) 502
//   channel 1 (camera 2): [D+3600, D+5400) 511, [D+9000, D+14400) 512
//   channel 2 (camera 3): [D+4000, D+7200) 521
// so that D+7200 .. D+9000 is a gap of every channel.
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <memory>
#include <tuple>

#include "SimSignIn.h"
#include "apps/liveview/LiveviewBridge.h"
#include "apps/recording_player/RatePanelWidget.h"
#include "apps/timeline/FilterRecEAField.h"
#include "apps/timeline/FilterRecModeField.h"
#include "apps/timeline/TimelineWidget.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "media/BorvMpeg4Player.h"
#include "player/BorvFocusWidget.h"
#include "player/BorvPlayer.h"
#include "player/BorvPlayerDefs.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/BorvVideoOutTimer.h"
#include "player/FunctionBase.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/view/BorvBaseView.h"
#include "player/view/BorvPlayerTimeLabel.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/GlobalStore.h"
#include "store/ServerLinkState.h"
#include "storeutil/SourceStoreBridge.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvToggleButton.h"
#include "widget/datetime/BorvDatePicker.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/menu/BorvAction.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;

namespace {

std::atomic<qint64> g_now{1000000};

// An engine player whose position runs on g_now from where it was started or sought.
class FakeEngine : public BorvMpeg4Player
{
public:
    FakeEngine(MEDIA_PLAYER_MODE mode, const sMediaInfo &info)
        : BorvMpeg4Player(mode, info), recordingId(info.recInfo.recordingId)
    {
        All().append(this);
    }
    ~FakeEngine() override { All().removeAll(this); }

    static QList<FakeEngine *> &All()
    {
        static QList<FakeEngine *> engines;
        return engines;
    }
    static bool &FailFrameSteps()
    {
        static bool fail = false;
        return fail;
    }
    // The server is gone: no stream opens.
    static bool &FailPlays()
    {
        static bool fail = false;
        return fail;
    }
    // The stream is cut where it stands.
    void Break()
    {
        base = Position(g_now.load());
        stopped = true;
    }

    long long Position(long long now) const
    {
        if (paused || stopped) {
            return base;
        }
        return base + (reverse ? -(now - anchor) : now - anchor);
    }
    bool Play(int start) override
    {
        base = start;
        anchor = g_now.load();
        return true;
    }
    bool IsPlaySuccessful() override { return !FailPlays(); }
    bool Stop() override
    {
        stopped = true;
        return true;
    }
    bool PauseResume() override
    {
        if (paused) {
            anchor = g_now.load();
        } else {
            base = Position(g_now.load());
        }
        paused = !paused;
        return true;
    }
    bool SeekTime(int ms) override
    {
        ++seeks;
        base = ms;
        anchor = g_now.load();
        return true;
    }
    bool PreviousFrame(long long now) override
    {
        if (FailFrameSteps()) {
            return false;
        }
        base = Position(now) - 1000;
        anchor = now;
        ++steps;
        return true;
    }
    bool NextFrame(long long now) override
    {
        if (FailFrameSteps()) {
            return false;
        }
        base = Position(now) + 1000;
        anchor = now;
        ++steps;
        return true;
    }
    bool IsStop() const override { return stopped; }
    // As the engine does: a stopped stream has no position.
    long long GetPlayerCurrentTime(long long now) const override { return stopped ? 0 : Position(now); }
    qint64 GetLastVideoOutPts() override { return 0; }
    bool IsSupported() override { return true; }
    void SetReverse(bool on) override
    {
        base = Position(g_now.load());
        anchor = g_now.load();
        reverse = on;
    }
    void SetFocus(bool) override {}
    void UpdateSyncInfo(const SyncInfo &info) override { syncInfos.append(info); }
    void SetMaxRate(bool) override {}
    bool SetVolume(int) override { return true; }
    int GetVolume() override { return 50; }
    bool SetRate(int) override { return true; }
    void SetCropRect(const QRect &) override {}
    bool GetSnapshotImage(QImage &) override { return false; }
    void SendMaskPic() override {}

    int recordingId = 0;
    long long base = 0;
    long long anchor = 0;
    bool paused = false;
    bool reverse = false;
    bool stopped = false;
    int seeks = 0;
    int steps = 0;
    QList<SyncInfo> syncInfos;
};

FakeEngine *EngineOf(const TlViewData &data)
{
    return data.player ? dynamic_cast<FakeEngine *>(data.player->GetMediaPlayer()) : nullptr;
}

bool Playing(const TlViewData &data)
{
    return data.player && data.player->GetPlayerStatus() != PLAYER_STATUS_STOP;
}

}  // namespace

class TestTimelinePlayback : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void syncPlayPauseResume();
    void queuedSeeks();
    void pausedSeekAndItsCancel();
    void rateAndReverse();
    void turnRestartsSharedClock_data();
    void turnRestartsSharedClock();
    void tickCrossesSharedGap();
    void nonSyncMovesFocusedChannel();
    void frameSteps();
    void previousAndNextRecording();
    void goButton();
    void timeLabels();
    void strayStartReport();
    void calendarMarks();
    void latestDateJump();
    void cleanUpAbortsLatestDate();
    void chosenDateOutlivesLatestJump_data();
    void chosenDateOutlivesLatestJump();
    void endOfDayQuestion();
    void endOfDayQuestionFromTheTick_data();
    void endOfDayQuestionFromTheTick();
    void lostServerAsksNothing_data();
    void lostServerAsksNothing();
    void brokenStreamWaitsForTheLinksVerdict();
    void nothingToPlay();
    void filtersApplied();
    void eventFilterEntries();
    void modeNamesFit();
    void focusFrameAfterEventJumps();
    void filtersRestored_data();
    void filtersRestored();
    void buttonsPerStatus_data();
    void buttonsPerStatus();

private:
    bool AddFixture();
    bool Control(const Json::Value &body);
    static QList<BorvMsgWidget *> MessageBoxes();
    static void CloseMessageBoxes();
    bool Settled();

    SimServer m_sim;
    std::unique_ptr<FakeMainDialog> m_dialog;
    std::unique_ptr<TimelineWidget> m_window;
    qint64 m_day = 0;
};

void TestTimelinePlayback::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
    m_dialog.reset(new FakeMainDialog({QRect(0, 0, 1280, 800)}, 0));
    m_dialog->show();
    TaskQueueMgr::CreateInstance();
    LiveviewBridge::Install();
    BorvPlayer::SetMediaPlayerFactory(
        [](MEDIA_PLAYER_MODE mode, const sMediaInfo &info) { return new FakeEngine(mode, info); });
    TimelineWidget::SetWallClock([] { return g_now.load(); });
}

void TestTimelinePlayback::cleanupTestCase()
{
    FunctionBase::WaitForAllJobs();
    QCoreApplication::sendPostedEvents();
    TimelineWidget::SetWallClock(nullptr);
    BorvPlayer::SetMediaPlayerFactory(nullptr);
    SourceStoreBridge::Install(nullptr);
    m_dialog.reset();
    TaskQueueMgr::FreeInstance();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void TestTimelinePlayback::init()
{
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(JsonIn(
        m_sim.Control("POST", QStringLiteral("/__sim/layouts/timeline"), Json::Value(Json::objectValue)),
        "success", false));
    Json::Value planOff;
    planOff["plan"] = false;
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/timeline"), planOff), "success", false));
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    QVERIFY(SimSignIn::SignInWithStores(m_sim, QStringLiteral("admin")));
    BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
    QSignalSpy loaded(layouts, &BorvLayoutInfo::SigTlLayoutUpdated);
    layouts->UpdateTlLayout();
    QVERIFY(loaded.wait(kWaitMs));
    UserSettingMgr::CreateInstance();
    g_now = 1000000;
    FakeEngine::FailFrameSteps() = false;
    FakeEngine::FailPlays() = false;
    ServerLinkState::GetInstance()->Reset();

    m_window.reset(new TimelineWidget(0, nullptr));
    m_window->resize(1280, 700);
    m_window->show();
    m_window->Activate();
    QVERIFY(QTest::qWaitFor([this] { return m_window->GetDayReqId() == 0 && m_window->IsDayLoaded(); }, kWaitMs));
    m_day = m_window->GetDayStartTs();
    QVERIFY(AddFixture());
    QVERIFY(m_window->LoadDay(CCF_SELECT_DATE));
    QVERIFY(QTest::qWaitFor([this] { return m_window->GetDayReqId() == 0; }, kWaitMs));
    QVERIFY(Settled());
}

void TestTimelinePlayback::cleanup()
{
    CloseMessageBoxes();
    m_window.reset();
    UserSettingMgr::FreeInstance();
    FunctionBase::WaitForAllJobs();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool TestTimelinePlayback::AddFixture()
{
    Json::Value add;
    auto rec = [&](int id, int camera, int from, int to) {
        Json::Value r;
        r["id"] = id;
        r["camera_id"] = camera;
        r["startTime"] = static_cast<Json::Int64>(m_day + from);
        r["stopTime"] = static_cast<Json::Int64>(m_day + to);
        add["add"].append(r);
    };
    rec(501, 1, 3600, 7200);
    rec(502, 1, 10800, 14400);
    rec(511, 2, 3600, 5400);
    rec(512, 2, 9000, 14400);
    rec(521, 3, 4000, 7200);
    return JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/timeline"), add), "success", false);
}

bool TestTimelinePlayback::Control(const Json::Value &body)
{
    return JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/timeline"), body), "success", false);
}

QList<BorvMsgWidget *> TestTimelinePlayback::MessageBoxes()
{
    QList<BorvMsgWidget *> boxes;
    for (QWidget *w : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(w)) {
            if (box->isVisible()) {
                boxes << box;
            }
        }
    }
    return boxes;
}

void TestTimelinePlayback::CloseMessageBoxes()
{
    for (BorvMsgWidget *box : MessageBoxes()) {
        box->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every awaited player has reported.
bool TestTimelinePlayback::Settled()
{
    return QTest::qWaitFor([this] { return m_window->IsSeekable(); }, kWaitMs);
}

void TestTimelinePlayback::syncPlayPauseResume()
{
    TimelineWidget *w = m_window.get();
    // The day's load seeks to its start: the earliest recording of any channel, playing.
    QCOMPARE(w->GetStatus(), TL_STATUS_PLAYING);
    const QList<TlViewData> &ch = w->GetViewDataList();
    QCOMPARE(ch[0].curTime, m_day + 3600);
    QCOMPARE(ch[0].curRecIdx, 0);
    QCOMPARE(ch[1].curRecIdx, 0);
    // Channel 2 has nothing at D+3600: stopped, its next recording known.
    QCOMPARE(ch[2].curRecIdx, -1);
    QCOMPARE(ch[2].nextRecIdx, 0);
    QVERIFY(!Playing(ch[2]));
    // The clock reference: taken when the players opened and again once they all had, handed to
    // every player.
    const SyncInfo ref = w->GetSyncInfo();
    QVERIFY(ref.blSyncMode);
    QCOMPARE(ref.sysRefTime, g_now.load());
    QCOMPARE(ref.streamRefTime, (m_day + 3600) * 1000);
    for (int i : {0, 1}) {
        FakeEngine *engine = EngineOf(ch[i]);
        QVERIFY(engine);
        QVERIFY(!engine->paused);
        QCOMPARE(engine->syncInfos.last().sysRefTime, ref.sysRefTime);
        QCOMPARE(engine->syncInfos.last().streamRefTime, ref.streamRefTime);
    }

    g_now += 2000;
    w->PlaybackTick();
    QCOMPARE(ch[0].curTime, m_day + 3602);
    QCOMPARE(ch[2].curTime, m_day + 3602);

    // Pause for 5 s, then play: the reference moves by the paused time and reaches every player.
    w->GetPlaybackButton(TimelineWidget::BTN_PAUSE)->click();
    QCOMPARE(w->GetStatus(), TL_STATUS_PAUSED);
    QCOMPARE(w->GetPauseWallMs(), g_now.load());
    QVERIFY(EngineOf(ch[0])->paused && EngineOf(ch[1])->paused);
    g_now += 5000;
    w->GetPlaybackButton(TimelineWidget::BTN_PLAY)->click();
    QCOMPARE(w->GetStatus(), TL_STATUS_PLAYING);
    QCOMPARE(w->GetSyncInfo().sysRefTime, ref.sysRefTime + 5000);
    QCOMPARE(w->GetSyncInfo().streamRefTime, ref.streamRefTime);
    for (int i : {0, 1}) {
        QVERIFY(!EngineOf(ch[i])->paused);
        QCOMPARE(EngineOf(ch[i])->syncInfos.last().sysRefTime, ref.sysRefTime + 5000);
    }
    // The position went on from where it paused.
    w->PlaybackTick();
    QCOMPARE(ch[0].curTime, m_day + 3602);
}

void TestTimelinePlayback::queuedSeeks()
{
    TimelineWidget *w = m_window.get();
    // Another recording of channel 0 opens: the timeline is busy until it reports.
    w->SliderTotalSeek(m_day + 10900, TL_STATUS_PLAYING, true);
    QVERIFY(!w->IsSeekable());
    QVERIFY(w->GetPlayVideoSet().contains(w->GetViewDataList()[0].player));
    // Two more seeks meanwhile: queued per channel, the later one kept.
    w->SliderTotalSeek(m_day + 4100, TL_STATUS_PAUSED, true);
    w->SliderTotalSeek(m_day + 4200, TL_STATUS_PAUSED, true);
    QCOMPARE(w->GetPendingSeekMap().size(), w->GetChannelCount());
    QCOMPARE(w->GetPendingSeekMap().value(2).seekTime, m_day + 4200);
    const int seeksBefore = w->GetSeekLog().size();
    QVERIFY(Settled());
    QVERIFY(w->GetPendingSeekMap().isEmpty());
    // Only the last one ran, with the status of the first seek.
    QCOMPARE(w->GetSeekLog().size(), seeksBefore + 1);
    QCOMPARE(w->GetSeekLog().last().value(0).seekTime, m_day + 4200);
    QCOMPARE(w->GetSeekStatus(), TL_STATUS_PLAYING);
    QCOMPARE(w->GetStatus(), TL_STATUS_PLAYING);
    const QList<TlViewData> &ch = w->GetViewDataList();
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(ch[i].curTime, m_day + 4200);
        QCOMPARE(ch[i].curRecIdx, 0);
        QVERIFY(Playing(ch[i]));
    }
    QCOMPARE(EngineOf(ch[0])->recordingId, 501);
    QCOMPARE(EngineOf(ch[2])->recordingId, 521);
    QCOMPARE(w->GetSyncInfo().streamRefTime, (m_day + 4200) * 1000);
}

void TestTimelinePlayback::pausedSeekAndItsCancel()
{
    TimelineWidget *w = m_window.get();
    w->SliderTotalSeek(m_day + 4300, TL_STATUS_PAUSED, true);
    QVERIFY(Settled());
    // The players are open; the pause follows 600 ms later.
    QVERIFY(w->IsPausedSeekDelayActive());
    QCOMPARE(w->GetStatus(), TL_STATUS_PLAYING);
    QTRY_COMPARE_WITH_TIMEOUT(w->GetStatus(), TL_STATUS_PAUSED, kWaitMs);
    QVERIFY(EngineOf(w->GetViewDataList()[0])->paused);

    // Stopping cancels a pause still waiting.
    w->GetPlaybackButton(TimelineWidget::BTN_PLAY)->click();
    w->SliderTotalSeek(m_day + 4400, TL_STATUS_PAUSED, true);
    QVERIFY(Settled());
    QVERIFY(w->IsPausedSeekDelayActive());
    w->StopRec();
    QVERIFY(!w->IsPausedSeekDelayActive());
    QCOMPARE(w->GetStatus(), TL_STATUS_STOPPED);
    // With the delay's timer stopped, nothing left pending pauses the stopped window.
    QCoreApplication::processEvents();
    QVERIFY(!w->IsPausedSeekDelayActive());
    QCOMPARE(w->GetStatus(), TL_STATUS_STOPPED);
}

void TestTimelinePlayback::rateAndReverse()
{
    TimelineWidget *w = m_window.get();
    const QList<TlViewData> &ch = w->GetViewDataList();
    g_now += 3000;
    // Rate 100: the tick every 10 ms, every player at index 10, the clock re-anchored at the
    // first channel's position.
    w->GetRatePanel()->UpdateCurIndex(10, false);
    QCOMPARE(w->GetRateIdx(), 10);
    QCOMPARE(w->GetTickIntervalMs(), 10);
    QCOMPARE(ch[0].player->GetRateIndex(), 10);
    QCOMPARE(ch[2].player->GetRateIndex(), 10);
    QCOMPARE(w->GetSyncInfo().sysRefTime, g_now.load());
    QCOMPARE(w->GetSyncInfo().streamRefTime, (m_day + 3600) * 1000 + 3000);
    QCOMPARE(EngineOf(ch[1])->syncInfos.last().streamRefTime, (m_day + 3600) * 1000 + 3000);
    w->GetRatePanel()->UpdateCurIndex(0, false);
    QCOMPARE(w->GetTickIntervalMs(), 200);

    // Reverse: every player reversed, the buttons follow, the rate back to normal.
    w->GetPlaybackButton(TimelineWidget::BTN_REVERSE)->click();
    QVERIFY(w->IsReverse());
    QVERIFY(EngineOf(ch[0])->reverse && EngineOf(ch[1])->reverse);
    QVERIFY(w->GetPlaybackButton(TimelineWidget::BTN_REVERSE)->isChecked());
    QVERIFY(!w->GetPlaybackButton(TimelineWidget::BTN_FORWARD)->isChecked());
    QCOMPARE(w->GetRateIdx(), 3);
    QCOMPARE(ch[0].player->GetRateIndex(), 3);
    g_now += 1000;
    w->PlaybackTick();
    QCOMPARE(ch[0].curTime, m_day + 3602);
    w->GetPlaybackButton(TimelineWidget::BTN_FORWARD)->click();
    QVERIFY(!w->IsReverse());
    QVERIFY(!EngineOf(ch[0])->reverse);
}

void TestTimelinePlayback::turnRestartsSharedClock_data()
{
    QTest::addColumn<bool>("paused");
    QTest::newRow("turned while playing") << false;
    QTest::newRow("turned while paused") << true;
}

// The players of a synchronised timeline take their positions from the shared reference: after
// a turn to reverse it must run back from the position of the turn, not from the last seek (read
// backwards off that one, the pictures' time fell twice the time played forward behind).
void TestTimelinePlayback::turnRestartsSharedClock()
{
    QFETCH(bool, paused);
    TimelineWidget *w = m_window.get();
    const QList<TlViewData> &ch = w->GetViewDataList();
    const qint64 start = (m_day + 3600) * 1000;
    QCOMPARE(w->GetSyncInfo().streamRefTime, start);
    g_now += 12500;
    if (paused) {
        w->GetPlaybackButton(TimelineWidget::BTN_PAUSE)->click();
        g_now += 4000;
    }
    w->GetPlaybackButton(TimelineWidget::BTN_REVERSE)->click();
    QVERIFY(w->IsReverse());
    if (paused) {
        g_now += 3000;
        w->GetPlaybackButton(TimelineWidget::BTN_PLAY)->click();
        QCOMPARE(w->GetStatus(), TL_STATUS_PLAYING);
    }
    g_now += 2000;
    for (int i : {0, 1}) {
        const SyncInfo &ref = EngineOf(ch[i])->syncInfos.last();
        QCOMPARE(ref.streamRefTime - (g_now.load() - ref.sysRefTime), start + 12500 - 2000);
    }
}

void TestTimelinePlayback::tickCrossesSharedGap()
{
    TimelineWidget *w = m_window.get();
    const QList<TlViewData> &ch = w->GetViewDataList();
    w->SliderTotalSeek(m_day + 7100, TL_STATUS_PLAYING, true);
    QVERIFY(Settled());
    QVERIFY(Playing(ch[0]) && !Playing(ch[1]) && Playing(ch[2]));
    QCOMPARE(ch[1].nextRecIdx, 1);
    // Past the end of every recording: all stop, and the next start of any channel (channel 1's
    // D+9000) is sought by all.
    g_now += 101000;
    w->PlaybackTick();
    QVERIFY(Settled());
    QCOMPARE(ch[0].curTime, m_day + 9000);
    QCOMPARE(ch[1].curRecIdx, 1);
    QCOMPARE(EngineOf(ch[1])->recordingId, 512);
    QVERIFY(!Playing(ch[0]) && !Playing(ch[2]));
    QCOMPARE(w->GetStatus(), TL_STATUS_PLAYING);
    // Channel 0 waits for the shared time to reach its next recording, and not earlier.
    g_now += 1000000;
    w->PlaybackTick();
    QVERIFY(Settled());
    QVERIFY(!Playing(ch[0]));
    g_now += 800000;
    w->PlaybackTick();
    QVERIFY(Settled());
    QCOMPARE(ch[0].curRecIdx, 1);
    QCOMPARE(EngineOf(ch[0])->recordingId, 502);
    QVERIFY(ch[0].curTime >= m_day + 10800);
    // Both end at D+14400 with nothing after: stopped.
    g_now += 3700000;
    w->PlaybackTick();
    QVERIFY(Settled());
    w->PlaybackTick();
    QCOMPARE(w->GetStatus(), TL_STATUS_STOPPED);
    QVERIFY(w->IsAllPlayersStopped());
}

void TestTimelinePlayback::nonSyncMovesFocusedChannel()
{
    TimelineWidget *w = m_window.get();
    const QList<TlViewData> &ch = w->GetViewDataList();
    w->GetPlayerLayoutPanel()->SetFocusView(1, true);
    QCOMPARE(w->GetFocusConfIdx(), 1);
    w->GetSyncBtn()->setChecked(false);
    QVERIFY(!w->IsSyncMode());
    QVERIFY(Settled());
    // Playing in non-sync mode: previous and next recording are offered.
    QVERIFY(w->GetPlaybackButton(TimelineWidget::BTN_NEXT_REC)->isEnabled());
    FakeEngine *e0 = EngineOf(ch[0]);
    FakeEngine *e1 = EngineOf(ch[1]);
    const int seeks0 = e0->seeks;
    const int seeks1 = e1->seeks;
    const qint64 cur0 = ch[0].curTime;
    w->SeekRec(m_day + 4500, true, false);
    QVERIFY(Settled());
    // The focused channel's open recording is sought in place; channel 0 is untouched.
    QCOMPARE(e1->seeks, seeks1 + 1);
    QCOMPARE(e0->seeks, seeks0);
    QCOMPARE(EngineOf(ch[0]), e0);
    QCOMPARE(ch[1].curTime, m_day + 4500);
    QCOMPARE(ch[0].curTime, cur0);
    QCOMPARE(w->GetHourField()->GetCurrentTimeInSec() + w->GetMinuteField()->GetCurrentTimeInSec() +
                 w->GetSecondField()->GetCurrentTimeInSec(),
             4500);  // the seek fields follow the focused channel
    // Each channel follows its own player.
    g_now += 10000;
    w->PlaybackTick();
    QCOMPARE(ch[1].curTime, m_day + 4510);
    QCOMPARE(ch[0].curTime, cur0 + 10);
}

void TestTimelinePlayback::frameSteps()
{
    TimelineWidget *w = m_window.get();
    const QList<TlViewData> &ch = w->GetViewDataList();
    w->GetPlaybackButton(TimelineWidget::BTN_PAUSE)->click();
    // Sync: the channels at the reference step.
    const int steps0 = EngineOf(ch[0])->steps;
    w->GetPlaybackButton(TimelineWidget::BTN_NEXT_FRAME)->click();
    QCOMPARE(EngineOf(ch[0])->steps, steps0 + 1);
    QCOMPARE(w->GetStatus(), TL_STATUS_PAUSED);
    // An engine that cannot step forward: all channels seek, paused, to 1 s past the recording.
    FakeEngine::FailFrameSteps() = true;
    w->GetPlaybackButton(TimelineWidget::BTN_NEXT_FRAME)->click();
    QVERIFY(Settled());
    QCOMPARE(w->GetSeekLog().last().value(0).seekTime, m_day + 7201);
    QTRY_COMPARE_WITH_TIMEOUT(w->GetStatus(), TL_STATUS_PAUSED, kWaitMs);
    FakeEngine::FailFrameSteps() = false;

    // Non-sync, backward at the start of the first recording: the channel stops, and with every
    // other player stopped the timeline stops.
    w->GetSyncBtn()->setChecked(false);
    QVERIFY(Settled());
    w->GetPlayerLayoutPanel()->SetFocusView(0, true);
    for (int i : {1, 2}) {
        w->StopVideo(i, false);
    }
    w->SeekRec(m_day + 3601, true, false);
    QVERIFY(Settled());
    w->GetPlaybackButton(TimelineWidget::BTN_PAUSE)->click();
    FakeEngine::FailFrameSteps() = true;
    w->GetPlaybackButton(TimelineWidget::BTN_PREV_FRAME)->click();
    QCOMPARE(w->GetStatus(), TL_STATUS_STOPPED);
    QVERIFY(w->IsAllPlayersStopped());
}

void TestTimelinePlayback::previousAndNextRecording()
{
    TimelineWidget *w = m_window.get();
    const QList<TlViewData> &ch = w->GetViewDataList();
    // Sync mode offers neither.
    QVERIFY(!w->GetPlaybackButton(TimelineWidget::BTN_NEXT_REC)->isEnabled());
    w->GetPlayerLayoutPanel()->SetFocusView(0, true);
    w->GetSyncBtn()->setChecked(false);
    QVERIFY(Settled());
    w->GetPlaybackButton(TimelineWidget::BTN_NEXT_REC)->click();
    QVERIFY(Settled());
    QCOMPARE(ch[0].curRecIdx, 1);
    QCOMPARE(ch[0].curTime, m_day + 10800);
    QCOMPARE(EngineOf(ch[0])->recordingId, 502);
    w->GetPlaybackButton(TimelineWidget::BTN_PREV_REC)->click();
    QVERIFY(Settled());
    QCOMPARE(ch[0].curRecIdx, 0);
    QCOMPARE(ch[0].curTime, m_day + 3600);
    // From the first recording a step back stays on it.
    w->GetPlaybackButton(TimelineWidget::BTN_PREV_REC)->click();
    QVERIFY(Settled());
    QCOMPARE(ch[0].curRecIdx, 0);
    // Past the last one the channel stops.
    w->GetPlaybackButton(TimelineWidget::BTN_NEXT_REC)->click();
    QVERIFY(Settled());
    w->GetPlaybackButton(TimelineWidget::BTN_NEXT_REC)->click();
    QCOMPARE(ch[0].nextRecIdx, -1);
    QVERIFY(!Playing(ch[0]));
}

void TestTimelinePlayback::goButton()
{
    TimelineWidget *w = m_window.get();
    QVERIFY(w->GetGotoBtn()->isEnabled());
    auto pick = [](BorvTimeField *field, int seconds) { field->setCurrentIndex(field->findData(seconds)); };
    pick(w->GetHourField(), 3600);
    pick(w->GetMinuteField(), 600);
    pick(w->GetSecondField(), 5);
    w->GetGotoBtn()->click();
    QVERIFY(Settled());
    QCOMPARE(w->GetSeekLog().last().value(0).seekTime, m_day + 4205);
    QVERIFY(w->GetSeekLog().last().value(0).allowJump);
    QCOMPARE(w->GetViewDataList()[2].curTime, m_day + 4205);
    // A time in the shared gap plays the next recording.
    pick(w->GetHourField(), 7200);
    pick(w->GetMinuteField(), 0);
    pick(w->GetSecondField(), 0);
    w->GetGotoBtn()->click();
    QVERIFY(Settled());
    QCOMPARE(w->GetViewDataList()[1].curTime, m_day + 9000);
    // 23:59:59 with nothing after: none; the channels stop at the asked time.
    pick(w->GetHourField(), 23 * 3600);
    pick(w->GetMinuteField(), 59 * 60);
    pick(w->GetSecondField(), 59);
    w->GetGotoBtn()->click();
    QVERIFY(Settled());
    QCOMPARE(w->GetViewDataList()[0].curTime, m_day + 86399);
    QVERIFY(w->IsAllPlayersStopped());
}

void TestTimelinePlayback::timeLabels()
{
    TimelineWidget *w = m_window.get();
    w->UpdatePlayerTimeText();
    const QList<TlViewData> &ch = w->GetViewDataList();
    auto text = [&](int i) { return qobject_cast<QLabel *>(ch[i].view->GetTimeLabel())->text(); };
    QVERIFY(!text(0).isEmpty());
    QVERIFY(text(0) != QLatin1String(BorvPlayerTimeLabel::kPlaceholder));
    // Stopped camera channel: the placeholder; a cell past the layout (one an earlier layout
    // made): nothing.
    QCOMPARE(text(2), QLatin1String(BorvPlayerTimeLabel::kPlaceholder));
    // and its cell says in words that there is nothing to play, while a playing one says nothing.
    QCOMPARE(ch[2].player->GetMaskHintType(), MASK_NO_REC);
    QVERIFY(ch[0].player->GetMaskHintType() != MASK_NO_REC);
    for (int i = w->GetChannelCount(); i < ch.size(); ++i) {
        QVERIFY(text(i).isEmpty());
    }
}

void TestTimelinePlayback::strayStartReport()
{
    TimelineWidget *w = m_window.get();
    JournalCapture journal;
    emit w->GetViewDataList()[0].player->SigPlayVideoDone(true);
    QVERIFY(journal.Contains(QStringLiteral("is not in m_PlayVideoSet")));
    QCOMPARE(w->GetStatus(), TL_STATUS_PLAYING);
}

void TestTimelinePlayback::calendarMarks()
{
    TimelineWidget *w = m_window.get();
    const QDate today = w->GetDatePicker()->GetSelectedDate();
    Json::Value add;
    Json::Value r;
    r["id"] = 530;
    r["camera_id"] = 3;
    r["startTime"] = static_cast<Json::Int64>(m_day - 3 * 86400 + 600);
    r["stopTime"] = static_cast<Json::Int64>(m_day - 3 * 86400 + 900);
    add["add"].append(r);
    QVERIFY(Control(add));
    w->SlotLoadMonth();
    QVERIFY(w->GetMonthReqId() > 0);
    QTRY_COMPARE_WITH_TIMEOUT(w->GetMonthReqId(), 0, kWaitMs);
    const QList<QDate> enabled = w->GetDatePicker()->GetEnabledDateList();
    QVERIFY2(enabled.contains(today), qPrintable(today.toString()));
    if (today.addDays(-3) >= w->GetDatePicker()->GetFirstDate()) {
        QVERIFY(enabled.contains(today.addDays(-3)));
    }
    QVERIFY(!enabled.contains(today.addDays(-1)));
    QVERIFY(w->GetMonthTimerId() != 0);
    // The request: "content" as JSON text with "camlist".
    const Json::Value sent = m_sim.Control("GET", QStringLiteral("/__sim/timeline"))["month_requests"];
    const Json::Value &last = sent[sent.size() - 1];
    QVERIFY(last["content"].isString());
    QVERIFY(QString::fromStdString(last["content"].asString()).contains(QLatin1String("\"camlist\":[1,2,3]")));
    // A failed reply keeps the marks and still restarts the hourly timer.
    Json::Value fail;
    fail["month_fail"] = true;
    QVERIFY(Control(fail));
    w->SlotLoadMonth();
    QCOMPARE(w->GetMonthTimerId(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(w->GetMonthReqId(), 0, kWaitMs);
    QCOMPARE(w->GetDatePicker()->GetEnabledDateList(), enabled);
    QVERIFY(w->GetMonthTimerId() != 0);
}

void TestTimelinePlayback::latestDateJump()
{
    TimelineWidget *w = m_window.get();
    const QDate today = w->GetDatePicker()->GetSelectedDate();
    // A day without recordings, then the layout is applied again: the picker goes to the day of
    // the latest recording.
    w->GetDatePicker()->SetSelectedDate(today.addDays(-10));
    QVERIFY(QTest::qWaitFor([w] { return w->GetDayReqId() == 0; }, kWaitMs));
    QVERIFY(w->GetDayStartTs() < m_day);
    w->ChangeLayout(w->GetCurLayoutId());
    QVERIFY(w->IsCheckLatestDate());
    QTRY_COMPARE_WITH_TIMEOUT(w->GetDatePicker()->GetSelectedDate(), today, kWaitMs);
    QVERIFY(QTest::qWaitFor([w, this] { return w->GetDayReqId() == 0 && w->GetDayStartTs() == m_day; }, kWaitMs));
    QVERIFY(!w->IsCheckLatestDate());
    const Json::Value sent = m_sim.Control("GET", QStringLiteral("/__sim/timeline"))["latest_requests"];
    // The first went at activation, on a day before the fixture was added.
    QCOMPARE(sent.size(), 2u);
    QVERIFY(sent[1u]["content"].isString());
    QVERIFY(QString::fromStdString(sent[1u]["content"].asString()).contains(QLatin1String("\"camList\":[{")));
}

void TestTimelinePlayback::cleanUpAbortsLatestDate()
{
    TimelineWidget *w = m_window.get();
    const QDate today = w->GetDatePicker()->GetSelectedDate();
    w->GetDatePicker()->SetSelectedDate(today.addDays(-10));
    QVERIFY(QTest::qWaitFor([w] { return w->GetDayReqId() == 0; }, kWaitMs));
    Json::Value slow;
    slow["delay_ms"] = 400;
    QVERIFY(Control(slow));
    w->LoadLatestVdoDate();
    const int request = w->GetLatestDateReqId();
    QVERIFY(request > 0);
    QSignalSpy removed(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqRemoved);
    // The pooled window is handed back before the reply: the reply moves no date.
    w->ResetDefault();
    QCOMPARE(w->GetLatestDateReqId(), 0);
    const QDate after = w->GetDatePicker()->GetSelectedDate();
    // The request has ended, aborted or answered (its callback runs before it is removed).
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(removed.cbegin(), removed.cend(),
                                         [request](const QList<QVariant> &args) { return args.at(0).toInt() == request; }),
                             kWaitMs);
    QCOMPARE(w->GetDatePicker()->GetSelectedDate(), after);
}

void TestTimelinePlayback::chosenDateOutlivesLatestJump_data()
{
    // When the date is chosen: before the calendar's answer that would ask for the latest
    // recorded day, or while that day is being asked for.
    QTest::addColumn<bool>("asking");
    QTest::newRow("before the calendar answers") << false;
    QTest::newRow("while the latest day is asked") << true;
}

void TestTimelinePlayback::chosenDateOutlivesLatestJump()
{
    QFETCH(bool, asking);
    TimelineWidget *w = m_window.get();
    const QDate today = w->GetDatePicker()->GetSelectedDate();
    const QDate chosen = today.addDays(-12);  // no recordings
    if (asking) {
        w->GetDatePicker()->SetSelectedDate(today.addDays(-10));
        QVERIFY(QTest::qWaitFor([w] { return w->GetDayReqId() == 0; }, kWaitMs));
        w->LoadLatestVdoDate();
        QVERIFY(w->GetLatestDateReqId() > 0);
    } else {
        // The layout applied again on a day with recordings asks the calendar first.
        w->ChangeLayout(w->GetCurLayoutId());
        QVERIFY(w->IsCheckLatestDate());
        QVERIFY(w->GetMonthReqId() > 0);
    }
    w->GetDatePicker()->SetSelectedDate(chosen);
    QVERIFY(QTest::qWaitFor(
        [w] { return w->GetMonthReqId() == 0 && w->GetLatestDateReqId() == 0 && w->GetDayReqId() == 0; },
        kWaitMs));
    QCOMPARE(w->GetDatePicker()->GetSelectedDate(), chosen);
    // Its day is the one loaded (within the hour a daylight-saving change between may move it).
    QVERIFY(qAbs(w->GetDayStartTs() - (m_day - 12 * 86400)) <= 3600);
    QVERIFY(!w->IsCheckLatestDate());
}

void TestTimelinePlayback::endOfDayQuestion()
{
    TimelineWidget *w = m_window.get();
    // Playing: nothing to ask.
    w->CheckNeedShowMsgBox();
    QVERIFY(MessageBoxes().isEmpty());
    w->StopRec();
    w->CheckNeedShowMsgBox();
    QCOMPARE(MessageBoxes().size(), 1);
    BorvMsgWidget *box = MessageBoxes().first();
    emit box->SigYesClicked();
    QVERIFY(Settled());
    QCOMPARE(w->GetStatus(), TL_STATUS_PLAYING);
    QCOMPARE(w->GetViewDataList()[0].curTime, m_day + 3600);
}

void TestTimelinePlayback::endOfDayQuestionFromTheTick_data()
{
    QTest::addColumn<bool>("sync");
    QTest::newRow("sync") << true;
    QTest::newRow("not sync") << false;
}

// Played to the end of the day's last recordings: the tick stops the timeline and asks once.
void TestTimelinePlayback::endOfDayQuestionFromTheTick()
{
    QFETCH(bool, sync);
    TimelineWidget *w = m_window.get();
    w->SliderTotalSeek(m_day + 14300, TL_STATUS_PLAYING, true);
    QVERIFY(Settled());
    if (!sync) {
        w->GetSyncBtn()->setChecked(false);
        QVERIFY(Settled());
    }
    QCOMPARE(w->GetStatus(), TL_STATUS_PLAYING);
    QVERIFY(MessageBoxes().isEmpty());
    g_now += 200000;
    w->PlaybackTick();
    QVERIFY(Settled());
    w->PlaybackTick();
    QCOMPARE(int(w->GetStatus()), int(TL_STATUS_STOPPED));
    QCOMPARE(MessageBoxes().size(), 1);
    // A later tick asks nothing more while the question is open.
    w->PlaybackTick();
    w->CheckNeedShowMsgBox();
    QCOMPARE(MessageBoxes().size(), 1);
}

void TestTimelinePlayback::lostServerAsksNothing_data()
{
    QTest::addColumn<bool>("sync");
    QTest::newRow("sync") << true;
    QTest::newRow("not sync") << false;
}

// The server goes away while every channel plays: the streams end and no new one opens, the
// link monitor marks the link lost; the timeline chains nothing and asks no end-of-day question
// however long that lasts, and once the server answers again every channel plays on from where
// it stood.
void TestTimelinePlayback::lostServerAsksNothing()
{
    QFETCH(bool, sync);
    TimelineWidget *w = m_window.get();
    w->SliderTotalSeek(m_day + 3700, TL_STATUS_PLAYING, true);
    QVERIFY(Settled());
    if (!sync) {
        w->GetSyncBtn()->setChecked(false);
        QVERIFY(Settled());
    }
    g_now += 10000;
    w->PlaybackTick();
    const qint64 stood = w->GetViewDataList()[0].curTime;
    QVERIFY(stood >= m_day + 3705);
    FakeEngine::FailPlays() = true;
    for (FakeEngine *engine : FakeEngine::All()) {
        engine->Break();
    }
    ServerLinkState *link = ServerLinkState::GetInstance();
    link->SetLost(ServerLinkState::Clock(), 1, ServerLinkState::Clock() + 1000, false);
    for (int second = 0; second < 60; ++second) {
        g_now += 1000;
        w->PlaybackTick();
        QVERIFY(Settled());
        w->CheckNeedShowMsgBox();
    }
    QVERIFY(MessageBoxes().isEmpty());
    QCOMPARE(int(w->GetStatus()), int(TL_STATUS_PLAYING));
    QCOMPARE(w->GetViewDataList()[0].curTime, stood);
    // What the operator sees: the cells say why they stand still, and the buttons show a playback
    // standing still (play, which cannot play until the server answers), not a pause button.
    BorvPlayer *player = w->GetViewDataList()[0].player;
    QVERIFY(player);
    QVERIFY(player->IsMasked());
    QCOMPARE(int(player->GetMaskHintType()), int(MASK_CAM_DISCONNECTED));
    QVERIFY(!w->GetPlaybackButton(TimelineWidget::BTN_PAUSE)->isVisibleTo(w));
    QVERIFY(w->GetPlaybackButton(TimelineWidget::BTN_PLAY)->isVisibleTo(w));
    QVERIFY(!w->GetPlaybackButton(TimelineWidget::BTN_PLAY)->isEnabled());
    QVERIFY(!w->GetPlaybackButton(TimelineWidget::BTN_NEXT_FRAME)->isEnabled());
    FakeEngine::FailPlays() = false;
    const int seeks = w->GetSeekLog().size();
    link->SetOnline();
    QVERIFY(Settled());
    QVERIFY(w->GetPlaybackButton(TimelineWidget::BTN_PAUSE)->isVisibleTo(w));
    QVERIFY(!w->GetPlaybackButton(TimelineWidget::BTN_PLAY)->isVisibleTo(w));
    player = w->GetViewDataList()[0].player;
    QVERIFY(player && (!player->IsMasked() || player->GetMaskHintType() != MASK_CAM_DISCONNECTED));
    QCOMPARE(w->GetSeekLog().size(), seeks + 1);
    QVERIFY(w->GetSeekLog().last().contains(0));
    QCOMPARE(w->GetSeekLog().last().value(0).seekTime, stood);
    QVERIFY(EngineOf(w->GetViewDataList()[0]));
    QVERIFY(!EngineOf(w->GetViewDataList()[0])->IsStop());
    g_now += 1000;
    w->PlaybackTick();
    QVERIFY(MessageBoxes().isEmpty());
    QCOMPARE(int(w->GetStatus()), int(TL_STATUS_PLAYING));
}

// A stream that ends before its recording does while the link still reads online: the link
// monitor is asked to check the server, and the channel waits for its verdict before it counts
// as ended (then, in sync mode, it stops until the shared clock reaches its next recording).
void TestTimelinePlayback::brokenStreamWaitsForTheLinksVerdict()
{
    TimelineWidget *w = m_window.get();
    w->SliderTotalSeek(m_day + 3700, TL_STATUS_PLAYING, true);
    QVERIFY(Settled());
    QSignalSpy trouble(ServerLinkState::GetInstance(), &ServerLinkState::SigTrouble);
    EngineOf(w->GetViewDataList()[0])->Break();
    const int seeks = w->GetSeekLog().size();
    w->PlaybackTick();
    QCOMPARE(trouble.count(), 1);
    g_now += TimelineWidget::kBrokenStreamHoldMs - 1000;
    w->PlaybackTick();
    QCOMPARE(trouble.count(), 1);
    QCOMPARE(w->GetSeekLog().size(), seeks);
    QVERIFY(Playing(w->GetViewDataList()[0]));
    g_now += 1000;
    w->PlaybackTick();
    QVERIFY(Settled());
    QVERIFY(!Playing(w->GetViewDataList()[0]));
    QVERIFY(Playing(w->GetViewDataList()[1]));
    QVERIFY(MessageBoxes().isEmpty());
}

void TestTimelinePlayback::nothingToPlay()
{
    TimelineWidget *w = m_window.get();
    w->StopRec();
    for (TlViewData &data : w->ViewDataListRef()) {
        data.filteredRecList.clear();
    }
    w->GetPlaybackButton(TimelineWidget::BTN_PLAY)->click();
    QCOMPARE(MessageBoxes().size(), 1);
    QCOMPARE(w->GetStatus(), TL_STATUS_STOPPED);
}

void TestTimelinePlayback::filtersApplied()
{
    TimelineWidget *w = m_window.get();
    // A motion recording of channel 2 and one of mode 7, which no filter offers.
    Json::Value add;
    for (const auto &rec : {std::make_tuple(540, 8000, 8500, 2), std::make_tuple(541, 8600, 8800, 7)}) {
        Json::Value r;
        r["id"] = std::get<0>(rec);
        r["camera_id"] = 3;
        r["startTime"] = static_cast<Json::Int64>(m_day + std::get<1>(rec));
        r["stopTime"] = static_cast<Json::Int64>(m_day + std::get<2>(rec));
        r["record_type"] = std::get<3>(rec);
        add["add"].append(r);
    }
    QVERIFY(Control(add));
    QVERIFY(w->LoadDay(CCF_SELECT_DATE));
    QVERIFY(QTest::qWaitFor([w] { return w->GetDayReqId() == 0; }, kWaitMs));
    QVERIFY(Settled());
    const QList<TlViewData> &ch = w->GetViewDataList();
    QCOMPARE(ch[2].recList.size(), 3);
    QCOMPARE(ch[2].filteredRecList.size(), 2);  // mode 7 never plays
    // Unchecking motion: the bars follow at once, the played list when the menu closes.
    const int seeks = w->GetSeekLog().size();
    w->GetRecModeField()->GetAction(2)->click();
    QVERIFY(!w->IsRecModeSelected(2));
    QCOMPARE(ch[2].filteredRecList.size(), 2);
    emit w->GetRecModeField()->SigMenuHiden();
    QVERIFY(Settled());
    QCOMPARE(ch[2].filteredRecList.size(), 1);
    QCOMPARE(w->GetSeekLog().size(), seeks + 1);
    QVERIFY(!w->GetSelRecModeList().contains(2));
    const Json::Value stored = UserSettingMgr::GetInstance()->GetAppJsonSetting(w)["filter"];
    QVERIFY(stored["recModeList"].isArray());
    QCOMPARE(stored["recModeList"].size(), 7u);
    QCOMPARE(stored["eventList"][0u].asInt(), 0);
    // A menu closed without a change: no rebuild, no seek.
    emit w->GetEvtFilterField()->SigMenuHiden();
    QCOMPARE(w->GetSeekLog().size(), seeks + 1);
    // The last mode cannot be unchecked.
    for (const auto &mode : FilterRecModeField::Modes()) {
        if (mode.first != 1 && w->IsRecModeSelected(mode.first)) {
            w->GetRecModeField()->GetAction(mode.first)->click();
        }
    }
    w->GetRecModeField()->GetAction(1)->click();
    QVERIFY(!w->GetRecModeField()->GetSelectedActionList().isEmpty());
}

void TestTimelinePlayback::eventFilterEntries()
{
    TimelineWidget *w = m_window.get();
    FilterRecEAField *field = w->GetEvtFilterField();
    QCOMPARE(field->GetSelectedActionList(), QList<int>{0});
    QWidget *menu = field->GetAction(0)->parentWidget();
    menu->show();
    // A click on the chosen entry keeps it; a click on the other moves the choice.
    QTest::mouseClick(field->GetAction(0), Qt::LeftButton);
    QCOMPARE(field->GetSelectedActionList(), QList<int>{0});
    QTest::mouseClick(field->GetAction(1), Qt::LeftButton);
    QCOMPARE(field->GetSelectedActionList(), QList<int>{1});
    menu->hide();
    // Events only: the channel plays only the pieces its event spans cover (none here).
    emit field->SigMenuHiden();
    QVERIFY(Settled());
    QVERIFY(w->GetViewDataList()[0].filteredRecList.isEmpty());
    QCOMPARE(w->GetSelEvtFilterList(), QList<int>{1});
}

// With the events-only filter the tick jumps from one event piece to the next; the focused cell
// keeps its focus frame over every jump.
void TestTimelinePlayback::focusFrameAfterEventJumps()
{
    TimelineWidget *w = m_window.get();
    Json::Value events;
    for (const auto &span :
         {std::make_pair(3700, 3760), std::make_pair(4000, 4060), std::make_pair(5000, 5060)}) {
        for (int camera : {1, 2}) {
            Json::Value e;
            e["camera_id"] = camera;
            e["start"] = static_cast<Json::Int64>(m_day + span.first);
            e["stop"] = static_cast<Json::Int64>(m_day + span.second);
            e["type"] = 1;
            events["events"].append(e);
        }
    }
    QVERIFY(Control(events));
    QVERIFY(w->LoadDay(CCF_SELECT_DATE));
    QVERIFY(QTest::qWaitFor([w] { return w->GetDayReqId() == 0; }, kWaitMs));
    QVERIFY(Settled());
    const int focus = 1;
    w->GetPlayerLayoutPanel()->SetFocusView(focus, true);
    BorvFocusWidget *frame = w->GetPlayerLayoutPanel()->GetFocusFrame();
    QVERIFY(frame->isVisible());
    FilterRecEAField *field = w->GetEvtFilterField();
    QWidget *menu = field->GetAction(0)->parentWidget();
    menu->show();
    QTest::mouseClick(field->GetAction(1), Qt::LeftButton);
    menu->hide();
    emit field->SigMenuHiden();
    QVERIFY(Settled());
    QVERIFY(!w->GetViewDataList()[focus].filteredRecList.isEmpty());
    QVERIFY(frame->isVisible());
    for (int jump = 0; jump < 3; ++jump) {
        g_now += 70000;
        w->PlaybackTick();
        QVERIFY(Settled());
        w->PlaybackTick();
        QVERIFY(Settled());
        QCOMPARE(w->GetFocusConfIdx(), focus);
        QVERIFY2(frame->isVisible(), qPrintable(QStringLiteral("after jump %1").arg(jump)));
        QCOMPARE(frame->GetSizeTrackingWidget(), static_cast<QWidget *>(w->GetViewDataList()[focus].view));
    }
}

// Every mode of the filter shows its whole name: the entries are as wide as the widest needs.
void TestTimelinePlayback::modeNamesFit()
{
    FilterRecModeField *field = m_window->GetRecModeField();
    QWidget *menu = field->GetAction(1)->parentWidget();
    menu->show();
    int width = -1;
    for (const auto &mode : FilterRecModeField::Modes()) {
        BorvAction *action = field->GetAction(mode.first);
        QVERIFY2(action->width() >= action->sizeHint().width(), qPrintable(action->text()));
        QVERIFY(QFontMetrics(action->font()).horizontalAdvance(action->text()) < action->width());
        QVERIFY(width < 0 || action->width() == width);
        width = action->width();
    }
    menu->hide();
}

void TestTimelinePlayback::filtersRestored_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QList<int>>("modes");
    QTest::addColumn<QList<int>>("events");
    const QList<int> all{1, 2, 3, 4, 5, 8, 9, 10};
    QTest::newRow("both lists") << R"({"recModeList":[2,1],"eventList":[1]})" << QList<int>{1, 2} << QList<int>{1};
    QTest::newRow("no event list: all") << R"({"recModeList":[1]})" << all << QList<int>{0};
    QTest::newRow("empty modes keep the selection") << R"({"recModeList":[],"eventList":[0]})" << all
                                                    << QList<int>{0};
    QTest::newRow("hostile members") << R"({"recModeList":["1",77,5],"eventList":[true]})" << QList<int>{5}
                                     << QList<int>{0};
}

void TestTimelinePlayback::filtersRestored()
{
    QFETCH(QString, stored);
    Json::Value document;
    Json::Value filter;
    VTRYJson::Parse(stored.toStdString(), filter);
    document[BorvAppFactory::GetAppClassName(APP_TIMELINE).toStdString()]["filter"] = filter;
    UserSettingMgr::GetInstance()->SetUserSetting(document);
    m_window.reset(new TimelineWidget(0, nullptr));
    m_window->Activate();
    QTEST(m_window->GetRecModeField()->GetSelectedActionList(), "modes");
    QTEST(m_window->GetEvtFilterField()->GetSelectedActionList(), "events");
    QTEST(m_window->GetSelRecModeList(), "modes");
}

void TestTimelinePlayback::buttonsPerStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("sync");
    // Shown: pause, reverse, forward, prev frame, play, next frame; enabled: frames, recordings.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("enabled");
    QTest::newRow("playing, sync") << int(TL_STATUS_PLAYING) << true << "111000" << "00";
    QTest::newRow("playing, non-sync") << int(TL_STATUS_PLAYING) << false << "111000" << "01";
    QTest::newRow("paused") << int(TL_STATUS_PAUSED) << false << "000111" << "10";
    QTest::newRow("stopped") << int(TL_STATUS_STOPPED) << false << "000111" << "00";
}

void TestTimelinePlayback::buttonsPerStatus()
{
    QFETCH(int, status);
    QFETCH(bool, sync);
    QFETCH(QString, shown);
    QFETCH(QString, enabled);
    TimelineWidget *w = m_window.get();
    {
        const QSignalBlocker quiet(w->GetSyncBtn());
        w->GetSyncBtn()->setChecked(sync);
    }
    w->SlotBtnSyncChecked(sync);
    QVERIFY(Settled());
    w->UpdatePlayerStatus(static_cast<TIMELINE_STATUS>(status));
    QString s;
    for (int b : {TimelineWidget::BTN_PAUSE, TimelineWidget::BTN_REVERSE, TimelineWidget::BTN_FORWARD,
                  TimelineWidget::BTN_PREV_FRAME, TimelineWidget::BTN_PLAY, TimelineWidget::BTN_NEXT_FRAME}) {
        s += w->GetPlaybackButton(b)->isVisibleTo(w) ? QLatin1Char('1') : QLatin1Char('0');
    }
    QCOMPARE(s, shown);
    QString e;
    e += w->GetPlaybackButton(TimelineWidget::BTN_NEXT_FRAME)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    e += w->GetPlaybackButton(TimelineWidget::BTN_NEXT_REC)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(e, enabled);
    QCOMPARE(int(w->GetStatus()), status);
}

QTEST_MAIN(TestTimelinePlayback)
#include "tst_TimelinePlayback.moc"
