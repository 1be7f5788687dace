// The timeline with its real media engines against the simulator's recorded streams: seeks one
// after another (some while the players of the previous one are still opening, some dropped in
// place like a released time bar) and a pause with its resume; after each, every channel must
// show new pictures again. A cell that keeps its last picture while its clock runs on fails here.
// Played forward and then in reverse, the time each cell shows stays with its pictures.
//
// Fixture: the default three-camera timeline layout (cameras 1, 2 and 3), one 60-second 10 fps
// recording per camera from D+3600 (D the day's start), each streamed from a clip of its own.
// With VANTORY_SCREENSHOT_DIR set the window is saved there after the seeks.
#include <QtTest>

#include <limits>
#include <memory>

#include "SimSignIn.h"
#include "apps/liveview/LiveviewBridge.h"
#include "apps/timeline/TimelineWidget.h"
#include "apps/timeline/TlRecData.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "media/BorvMpeg4Player.h"
#include "media/MediaAgent.h"
#include "media/VideoOutQt.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutTimer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/FunctionBase.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/view/BorvBaseView.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/SourceStoreBridge.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/testsupport/FakeMainDialog.h"

using TestSupport::kWaitMs;

namespace {

constexpr int kChannels = 3;
constexpr int kRecStart = 3600;
constexpr int kSeconds = 60;
// Recordings per camera, each kSeconds long, one every kPieceStep seconds.
constexpr int kPieces = 3;
constexpr int kPieceStep = 100;
// Pictures a channel must show after a seek before the next one.
constexpr int kFreshFrames = 5;
constexpr int kFrameWaitMs = 15000;

}  // namespace

class TestTimelineSeekSoakSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyCellPlaysOnAfterSeeks();
    void labelFollowsPicturesBothWays();

private:
    qint64 Received(int channel) const;
    // Waits until every channel has received kFreshFrames pictures more than in `before`.
    bool AllFresh(const QList<qint64> &before, QString &stalled) const;
    QList<qint64> Counts() const;
    qint64 LabelLead(int channel) const;
    void Shoot(const QString &name) const;

    SimServer m_sim;
    std::unique_ptr<FakeMainDialog> m_dialog;
    std::unique_ptr<TimelineWidget> m_window;
};

void TestTimelineSeekSoakSim::initTestCase()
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
    for (int camera = 1; camera <= kChannels; ++camera) {
        Json::Value clip;
        clip["camId"] = camera;
        clip["video"] = "h264";
        clip["audio"] = "aac";
        clip["width"] = 640;
        clip["height"] = 360;
        clip["fps"] = 10;
        clip["gop"] = 10;
        clip["seconds"] = kSeconds;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/webstream/clip"), clip)["success"].asBool());
    }
    QVERIFY(JsonIn(
        m_sim.Control("POST", QStringLiteral("/__sim/layouts/timeline"), Json::Value(Json::objectValue)),
        "success", false));
    Json::Value planOff;
    planOff["plan"] = false;
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/timeline"), planOff), "success", false));
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    QVERIFY(SimSignIn::SignInWithStores(m_sim, QStringLiteral("admin")));
    QSignalSpy sources(GlobalStore::GetSrcList(), &BorvSrcList::SigAllSrcReady);
    GlobalStore::GetSrcList()->LoadSrcList();
    QVERIFY(sources.wait(kWaitMs));
    QSignalSpy layouts(GlobalStore::GetLayoutInfo(), &BorvLayoutInfo::SigTlLayoutUpdated);
    GlobalStore::GetLayoutInfo()->UpdateTlLayout();
    QVERIFY(layouts.wait(kWaitMs));
    UserSettingMgr::CreateInstance();

    m_window.reset(new TimelineWidget(0, nullptr));
    m_window->resize(1280, 700);
    m_window->show();
    m_window->Activate();
    QVERIFY(
        QTest::qWaitFor([this] { return m_window->GetDayReqId() == 0 && m_window->IsDayLoaded(); }, kWaitMs));
    Json::Value add;
    for (int camera = 1; camera <= kChannels; ++camera) {
        for (int piece = 0; piece < kPieces; ++piece) {
            Json::Value r;
            r["camera_id"] = camera;
            r["startTime"] =
                static_cast<Json::Int64>(m_window->GetDayStartTs() + kRecStart + piece * kPieceStep);
            r["stopTime"] = static_cast<Json::Int64>(m_window->GetDayStartTs() + kRecStart +
                                                     piece * kPieceStep + kSeconds);
            add["add"].append(r);
        }
    }
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/timeline"), add), "success", false));
    QVERIFY(m_window->LoadDay(CCF_SELECT_DATE));
    QVERIFY(
        QTest::qWaitFor([this] { return m_window->GetDayReqId() == 0 && m_window->IsSeekable(); }, kWaitMs));
    QCOMPARE(m_window->GetChannelCount() >= kChannels, true);
}

void TestTimelineSeekSoakSim::cleanupTestCase()
{
    if (m_window) {
        m_window->StopRec();
    }
    m_window.reset();
    FunctionBase::WaitForAllJobs();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UserSettingMgr::FreeInstance();
    SourceStoreBridge::Install(nullptr);
    m_dialog.reset();
    TaskQueueMgr::FreeInstance();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

qint64 TestTimelineSeekSoakSim::Received(int channel) const
{
    const TlViewData &data = m_window->GetViewDataList()[channel];
    if (!data.view || !data.view->GetPlayer()) {
        return 0;
    }
    return data.view->GetPlayer()->GetVoWidget()->GetFrameCounts().received;
}

QList<qint64> TestTimelineSeekSoakSim::Counts() const
{
    QList<qint64> counts;
    for (int i = 0; i < kChannels; ++i) {
        counts << Received(i);
    }
    return counts;
}

bool TestTimelineSeekSoakSim::AllFresh(const QList<qint64> &before, QString &stalled) const
{
    const bool fresh = QTest::qWaitFor(
        [&] {
            for (int i = 0; i < kChannels; ++i) {
                if (Received(i) < before[i] + kFreshFrames) {
                    return false;
                }
            }
            return true;
        },
        kFrameWaitMs);
    stalled.clear();
    for (int i = 0; i < kChannels; ++i) {
        if (Received(i) < before[i] + kFreshFrames) {
            stalled += QStringLiteral(" channel %1 (%2 new)").arg(i).arg(Received(i) - before[i]);
            const TlViewData &data = m_window->GetViewDataList()[i];
            BorvPlayer *player = data.view->GetPlayer();
            MediaAgent *agent = player->GetMediaPlayer() ? player->GetMediaPlayer()->GetAgent() : nullptr;
            auto *out = agent ? dynamic_cast<VideoOutQt *>(agent->GetGlobalInfo()->GetModule(MOD_VIDEO_OUT))
                              : nullptr;
            stalled += QStringLiteral(" [status %1 agent %2 onDisplay %3 held %4 empty %5 display %6]")
                           .arg(player->GetPlayerStatus())
                           .arg(agent ? agent->GetStatus() : -1)
                           .arg(agent ? agent->FramesOnDisplay() : -1)
                           .arg(player->GetVoWidget()->GetFramesHeld())
                           .arg(out ? out->GetEmptyCount() : -1)
                           .arg(out ? out->GetDisplayCount() : -1);
        }
    }
    return fresh;
}

void TestTimelineSeekSoakSim::Shoot(const QString &name) const
{
    const QString dir = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        m_window->grab().save(QDir(dir).filePath(name));
    }
}

void TestTimelineSeekSoakSim::everyCellPlaysOnAfterSeeks()
{
    TimelineWidget *w = m_window.get();
    const qint64 start = w->GetDayStartTs() + kRecStart;
    QString stalled;
    QVERIFY2(AllFresh(Counts(), stalled), qPrintable(QStringLiteral("first play:") + stalled));
    // Seek targets within the recordings, forward and back, ten in all; every third one is
    // dropped on the focused channel like a released time bar, every fourth follows the one
    // before it at once (queued while its players open).
    const int offsets[] = {30, 105, 245, 12, 150, 220, 3, 140, 25, 208};
    int round = 0;
    for (const int offset : offsets) {
        ++round;
        const QList<qint64> before = Counts();
        if (round % 3 == 0) {
            w->SlotSliderPressed();
            w->ViewDataListRef()[w->GetFocusConfIdx()].pointerTime = start + offset;
            w->SlotSliderReleased();
        } else {
            w->SliderTotalSeek(start + offset, TL_STATUS_PLAYING, true);
        }
        if (round % 4 == 0) {
            w->SliderTotalSeek(start + offset + 2, TL_STATUS_PLAYING, true);
        }
        QVERIFY2(AllFresh(before, stalled),
                 qPrintable(QStringLiteral("after seek %1 to +%2 s:").arg(round).arg(offset) + stalled));
    }
    Shoot(QStringLiteral("timeline-after-ten-seeks.png"));
    // A pause and its resume: the pictures go on.
    w->GetPlaybackButton(TimelineWidget::BTN_PAUSE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(w->GetStatus(), TL_STATUS_PAUSED, kWaitMs);
    w->GetPlaybackButton(TimelineWidget::BTN_PLAY)->click();
    QVERIFY2(AllFresh(Counts(), stalled), qPrintable(QStringLiteral("after the resume:") + stalled));
}

// How far (ms) the time a channel shows, its label's, runs from its last picture's: in reverse
// only key pictures come, one a second.
qint64 TestTimelineSeekSoakSim::LabelLead(int channel) const
{
    const TlViewData &data = m_window->GetViewDataList()[channel];
    if (!data.player || !data.player->GetMediaPlayer() ||
        !TlRecData::IsValidRecInfoIdx(data.curRecIdx, data.filteredRecList)) {
        return std::numeric_limits<qint64>::max();
    }
    const qint64 pts = data.player->GetMediaPlayer()->GetLastVideoOutPts();
    if (pts < 0) {
        return std::numeric_limits<qint64>::max();
    }
    return data.curTime * 1000 - (data.filteredRecList.at(data.curRecIdx).fileStartTime * 1000 + pts);
}

void TestTimelineSeekSoakSim::labelFollowsPicturesBothWays()
{
    TimelineWidget *w = m_window.get();
    const qint64 start = w->GetDayStartTs() + kRecStart;
    // The channels whose time is off their pictures, with how far.
    const auto strayed = [&] {
        QString text;
        for (int i = 0; i < kChannels; ++i) {
            const qint64 lead = LabelLead(i);
            if (lead <= -2500 || lead >= 1500) {
                text += QStringLiteral(" channel %1 by %2 ms").arg(i).arg(lead);
            }
        }
        return text;
    };
    // Forward a few seconds from a seek, then back: the time shown stays with the pictures (it
    // fell behind them by twice the time played forward).
    w->SliderTotalSeek(start + 40, TL_STATUS_PLAYING, true);
    QString stalled;
    QVERIFY2(AllFresh(Counts(), stalled), qPrintable(QStringLiteral("after the seek:") + stalled));
    QVERIFY(QTest::qWaitFor([&] { return w->GetViewDataList()[0].curTime >= start + 44; }, kFrameWaitMs));
    QString off = strayed();
    QVERIFY2(off.isEmpty(), qPrintable(QStringLiteral("forward:") + off));
    const qint64 turn = w->GetViewDataList()[0].curTime;
    w->GetPlaybackButton(TimelineWidget::BTN_REVERSE)->click();
    QVERIFY(w->IsReverse());
    QVERIFY(QTest::qWaitFor(
        [&] {
            for (int i = 0; i < kChannels; ++i) {
                const TlViewData &data = w->GetViewDataList()[i];
                if (!data.player || !data.player->GetMediaPlayer()) {
                    return false;
                }
                const qint64 pts = data.player->GetMediaPlayer()->GetLastVideoOutPts();
                if (pts < 0 ||
                    data.filteredRecList.value(data.curRecIdx).fileStartTime + pts / 1000 > turn - 3) {
                    return false;
                }
            }
            return true;
        },
        kFrameWaitMs));
    off = strayed();
    QVERIFY2(off.isEmpty(), qPrintable(QStringLiteral("reverse:") + off));
    w->GetPlaybackButton(TimelineWidget::BTN_FORWARD)->click();
    QVERIFY(!w->IsReverse());
}

QTEST_MAIN(TestTimelineSeekSoakSim)
#include "tst_TimelineSeekSoakSim.moc"
