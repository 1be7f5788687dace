// The analytics overlay end to end: the result channel's websocket against the simulator's
// result stream, whose frame ids follow the served video's presentation times (here the wall
// clock, as no stream plays), into a live overlay whose video clock is the wall clock too:
// counts and boxes follow the picture, frames ahead of the video wait, late frames show at once,
// frame ids going back empty the queue, another task's frames and unknown items are left out,
// and stopping closes the shared socket. Then the same with the picture itself: a live view cell
// plays the simulator's served stream, and its own analytics panel, on the cell's player's clock,
// shows the counts of the picture on screen, also as the live view's analytics task cell, which
// starts and stops its results itself. The region and fence tasks of the fisheye camera:
// zones imported whole or not at all, and a fence lit by frames with objects.

#include <QScopeGuard>
#include <QWebSocket>
#include <QtTest>

#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/VAWebSocketHandler.h"
#include "desktop/VAWebSocketNotifier.h"
#include "media/MediaUtils.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutTimer.h"
#include "player/FunctionBase.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/osd/VAElementBoundingBox.h"
#include "player/osd/VAElementIntrusionDetection.h"
#include "player/osd/VAElementMuitiRegion.h"
#include "player/osd/VAElementPeopleCount.h"
#include "player/view/BorvIvaView.h"
#include "player/view/BorvLiveviewView.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/LayoutChnConf.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/ManualVAClock.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/analytics/VAClock.h"
#include "widget/analytics/VAUtils.h"
#include "widget/window/MainDialogBase.h"

namespace tst_VAResultsSim_ {

const int kWaitMs = 15000;

// The video's clock: what the simulator's live stream would show now.
class WallClock : public BorvOsdVideoAnalysisPanel::VideoClock
{
public:
    qint64 GetLastVideoOutPts() const override { return UTIL_GetCurrentTimeMS() + offset; }
    qint64 GetPlayerCurrentTime(qint64 now) const override { return now; }
    int GetPlayerStatus() const override { return 1; }
    qint64 offset = 0;
};

}  // namespace tst_VAResultsSim_

using namespace tst_VAResultsSim_;

class TestVAResultsSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        AppSignaler::CreateInstance();
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        VAWebSocketNotifier::CreateInstance();
        BorvVideoOutTimer::CreateInstance();
        BorvImgProcThreadPool::CreateInstance();
        m_dialog.reset(new MainDialogBase());
    }
    void cleanupTestCase()
    {
        FunctionBase::WaitForAllJobs();
        QCoreApplication::sendPostedEvents();
        m_dialog.reset();
        BorvImgProcThreadPool::FreeInstance();
        BorvVideoOutTimer::FreeInstance();
        VAWebSocketNotifier::FreeInstance();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }
    void init()
    {
        GlobalStore::Reset();
        QVERIFY(m_sim.Reset());
        SignIn();
    }
    void cleanup()
    {
        QTRY_COMPARE_WITH_TIMEOUT(State()["open"].asInt(), 0, kWaitMs);
    }

    void countsFollowTheVideo()
    {
        QVERIFY(Script(R"({"count_every_ms": 300})"));
        WallClock clock;
        BorvOsdVideoAnalysisPanel panel(nullptr);
        Start(panel, clock, 81);
        VAElementPeopleCount *ppl = panel.GetPeopleCountElement();
        QTRY_VERIFY_WITH_TIMEOUT(ppl->GetPeopleIn() >= 3, kWaitMs);
        QVERIFY(ppl->GetPeopleOut() >= 1);
        QCOMPARE(ppl->GetItemText(1), QStringLiteral("Enter: %1").arg(ppl->GetPeopleIn()));
        // The group of task 81 is on: its name and counts show too.
        QCOMPARE(ppl->GetItemText(4), QStringLiteral("Ground floor"));
        QVERIFY(ppl->IsItemShown(4));
        // Shown as the video reaches them: nothing waits longer than a few frames.
        QVERIFY(panel.GetQueueSize() <= 5);
        QVERIFY(qAbs(panel.GetReachedFrameId() - VAUtils::GetFrameId(UTIL_GetCurrentTimeMS())) < 1000);
        panel.SlotStopWebSocket();
        QVERIFY(!panel.IsLive());
    }

    void boxesFollowTheVideo()
    {
        WallClock clock;
        BorvOsdVideoAnalysisPanel panel(nullptr);
        Start(panel, clock, 83);
        VAElementBoundingBox *boxes = panel.GetBoundingBoxElement();
        QTRY_VERIFY_WITH_TIMEOUT(!boxes->GetBoxes().isEmpty(), kWaitMs);
        const double firstX = boxes->GetBoxes()[0].points[0].x();
        QCOMPARE(boxes->GetBoxes()[0].colorId, 1);
        QVERIFY(boxes->IsActive());
        QTRY_VERIFY_WITH_TIMEOUT(!boxes->GetBoxes().isEmpty() && boxes->GetBoxes()[0].points[0].x() != firstX, kWaitMs);
        // Height 0.3 of the frame in standard coordinates.
        QCOMPARE(boxes->GetBoxes()[0].points[3].y() - boxes->GetBoxes()[0].points[0].y(), 3000.0);
        panel.SlotStopWebSocket();
    }

    void framesAheadWaitAndGoingBackEmpties()
    {
        JournalCapture journal;
        QVERIFY(Script(R"({"ahead_ms": 600})"));
        WallClock clock;
        BorvOsdVideoAnalysisPanel panel(nullptr);
        Start(panel, clock, 81);
        QTRY_VERIFY_WITH_TIMEOUT(panel.GetQueueSize() >= 5, kWaitMs);
        for (const VAResult &r : panel.GetQueue()) {
            QVERIFY(r.frameId > panel.GetReachedFrameId() - 100);
        }
        QVERIFY(Script(R"({"back_ms": 5000})"));
        QTRY_VERIFY_WITH_TIMEOUT(journal.Contains(QStringLiteral("Clean m_FrameReulstList")), kWaitMs);
        // The frame that went back lies before the video: it was shown at once.
        QTRY_VERIFY_WITH_TIMEOUT(journal.Contains(QStringLiteral("Result late for")), kWaitMs);
        panel.SlotStopWebSocket();
    }

    // The result socket dropped: the box goes at once (not when the stream is back), the overlay
    // says that results are reconnecting, and both end when the reopened stream brings frames.
    void boxGoesWhileResultsReconnect()
    {
        ManualVAClock vaClock;
        VAClock::SetInstance(&vaClock);
        auto restore = qScopeGuard([] { VAClock::SetInstance(nullptr); });
        WallClock clock;
        BorvOsdVideoAnalysisPanel panel(nullptr);
        Start(panel, clock, 83);
        VAElementBoundingBox *boxes = panel.GetBoundingBoxElement();
        QTRY_VERIFY_WITH_TIMEOUT(!boxes->GetBoxes().isEmpty(), kWaitMs);
        QVERIFY(!panel.IsReconnecting());
        QCOMPARE(m_sim.Control("POST", QStringLiteral("/__sim/va_results/drop"), Json::Value(Json::objectValue))
                     ["data"]["dropped"].asInt(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(panel.IsReconnecting(), kWaitMs);
        QVERIFY(boxes->GetBoxes().isEmpty() && !boxes->IsActive());
        QVERIFY(panel.IsResultStale());
        // Painted although no box is: the note is what the picture shows.
        panel.show();
        QVERIFY(panel.updatesEnabled());
        // The reopening (on the analytics clock) brings frames and the box back.
        vaClock.Advance(VAWebSocketHandler::kFirstRetryMs);
        QTRY_COMPARE_WITH_TIMEOUT(State()["opened"].asInt(), 2, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!panel.IsReconnecting() && !boxes->GetBoxes().isEmpty(), kWaitMs);
        QVERIFY(!panel.IsResultStale());
        panel.SlotStopWebSocket();
    }

    void otherTasksAndUnknownItemsLeftOut()
    {
        JournalCapture journal;
        QVERIFY(Script(R"({"other_task": 99, "unknown_type": 7, "count_every_ms": 200})"));
        WallClock clock;
        BorvOsdVideoAnalysisPanel panel(nullptr);
        Start(panel, clock, 81);
        QTRY_VERIFY_WITH_TIMEOUT(journal.Contains(QStringLiteral("Unhandle Result Type [7]")), kWaitMs);
        // Each frame is sent twice (task 81 and 99); only the own task's frame is queued, so
        // a queued frame id never repeats.
        QTRY_VERIFY_WITH_TIMEOUT(panel.GetPeopleCountElement()->GetPeopleIn() >= 2, kWaitMs);
        QVERIFY(!journal.Contains(QStringLiteral("Clean m_FrameReulstList")));
        panel.SlotStopWebSocket();
    }

    void twoOverlaysShareOneSocket()
    {
        WallClock clock;
        BorvOsdVideoAnalysisPanel a(nullptr);
        BorvOsdVideoAnalysisPanel b(nullptr);
        Start(a, clock, 81);
        Start(b, clock, 83);
        QTRY_COMPARE_WITH_TIMEOUT(State()["open"].asInt(), 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!b.GetBoundingBoxElement()->GetBoxes().isEmpty(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(a.GetPeopleCountElement()->GetPeopleIn() >= 1, kWaitMs);
        a.SlotStopWebSocket();
        QTest::qWait(200);
        QCOMPARE(State()["open"].asInt(), 1);
        b.SlotStopWebSocket();
        QTRY_COMPARE_WITH_TIMEOUT(State()["open"].asInt(), 0, kWaitMs);
        QCOMPARE(State()["opened"].asInt(), 1);
    }

    void countsFollowTheServedPicture()
    {
        // Camera 1 streams live; task 81 counts on it.
        QVERIFY(ServeClip(1));
        QVERIFY(Script(R"({"count_every_ms": 300})"));
        LayoutChnConf channel;
        sMediaInfo &info = channel;
        info.itemType = LAYOUT_ITEM_CAMERA;
        info.cameraId = 1;
        info.cameraName = QStringLiteral("Entrance");
        info.videoType = VIDEO_TYPE_H264;
        info.websocket = true;
        info.lvInfo.status = 1;
        info.streamInfo.profileToStm[CAM_PROFILE_HIGH] = 1;
        info.streamInfo.stmProfiles[1] = StreamProfile{1, 160, 90, 10, QString()};
        std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
        auto *cell = qobject_cast<BorvLiveviewView *>(view.get());
        QVERIFY(cell);
        cell->resize(800, 450);
        cell->show();
        cell->SetChannelConf(&channel);
        QVERIFY(cell->PlayVideo(channel));
        BorvPlayer *player = cell->GetPlayer();
        QTRY_VERIFY_WITH_TIMEOUT(player->GetLastVideoOutPts() > 0, kWaitMs);

        BorvOsdVideoAnalysisPanel *panel = cell->GetOsdPanel()->GetVAPanel();
        QVERIFY(panel);
        const Json::Value task = Task(81);
        QVERIFY(task.isObject());
        panel->Import(task, false, -1);
        panel->StartWebSocket();
        QVERIFY(panel->IsLive());
        VAElementPeopleCount *ppl = panel->GetPeopleCountElement();
        QTRY_VERIFY_WITH_TIMEOUT(ppl->GetPeopleIn() >= 2, kWaitMs);
        // What is shown belongs to the picture on screen: the result reached is the frame the
        // player shows, give or take the frames of one result tick.
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(150);
            const int shown = VAUtils::GetFrameId(player->GetLastVideoOutPts());
            const int reached = panel->GetReachedFrameId();
            QVERIFY2(qAbs(shown - reached) <= 300, qPrintable(QStringLiteral("shown %1, reached %2").arg(shown).arg(reached)));
        }
        panel->SlotStopWebSocket();
        cell->StopVideo();
        FunctionBase::WaitForAllJobs();
    }

    // The live view's analytics task cell on its own: it imports the task it is given, goes live
    // once its camera plays, shows the counts of the picture on screen, keeps them coming through
    // a dropped socket, and leaves the result stream when its player stops.
    void analyticsCellShowsLiveResults()
    {
        QVERIFY(ServeClip(1));
        QVERIFY(Script(R"({"count_every_ms": 300})"));
        LayoutChnConf channel;
        sMediaInfo &info = channel;
        info.itemType = LAYOUT_ITEM_IVA_TASK;
        info.cameraId = 1;
        info.cameraName = QStringLiteral("Entrance");
        info.videoType = VIDEO_TYPE_H264;
        info.websocket = true;
        info.lvInfo.status = 1;
        info.lvInfo.itemId = 81;
        info.lvInfo.analyticsTask = true;
        info.lvInfo.taskJson = Task(81);
        QVERIFY(info.lvInfo.taskJson.isObject());
        info.streamInfo.profileToStm[CAM_PROFILE_HIGH] = 1;
        info.streamInfo.stmProfiles[1] = StreamProfile{1, 160, 90, 10, QString()};
        std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_IVA, nullptr));
        auto *cell = qobject_cast<BorvIvaView *>(view.get());
        QVERIFY(cell);
        cell->resize(800, 450);
        cell->show();
        cell->SetChannelConf(&channel);
        QVERIFY(cell->PlayVideo(channel));
        BorvOsdVideoAnalysisPanel *panel = cell->GetVAPanel();
        QTRY_VERIFY_WITH_TIMEOUT(cell->GetPlayer()->GetLastVideoOutPts() > 0, kWaitMs);
        // Nothing before the camera's status says it runs, as the status service tells the cells.
        QVERIFY(!panel->IsLive());
        CameraStatusInfo running(ItemIdentifier(LAYOUT_ITEM_CAMERA, 1, 0));
        running.connStatus = 1;
        cell->UpdateCamStatus(running);
        QVERIFY(panel->IsLive());
        QCOMPARE(panel->GetTaskId(), 81);
        VAElementPeopleCount *ppl = panel->GetPeopleCountElement();
        QTRY_VERIFY_WITH_TIMEOUT(ppl->GetPeopleIn() >= 2, kWaitMs);

        m_sim.Control("POST", QStringLiteral("/__sim/va_results/drop"), Json::Value(Json::objectValue));
        QTRY_COMPARE_WITH_TIMEOUT(State()["opened"].asInt(), 2, kWaitMs);
        const int counted = ppl->GetPeopleIn();
        QTRY_VERIFY_WITH_TIMEOUT(ppl->GetPeopleIn() > counted, kWaitMs);
        QVERIFY(panel->IsLive());

        cell->StopVideo();
        QVERIFY(!panel->IsLive());
        FunctionBase::WaitForAllJobs();
    }

    // The region tasks of the fisheye camera: zones, their type and count read whole; the task
    // whose second zone is a line changes nothing and shows the default zones.
    void regionTasksImported()
    {
        JournalCapture journal;
        BorvOsdVideoAnalysisPanel panel(nullptr);
        panel.resize(800, 450);
        const Json::Value zones = Task(84);
        panel.Import(zones, true, -1);
        VAElementMuitiRegion *regions = panel.GetMultiRegionElement();
        QCOMPARE(regions->GetRegionCount(), 2);
        QCOMPARE(regions->GetRegionType(), VA_REGION_EXCLUSIVE);
        QCOMPARE(regions->GetZone(1).size(), 5);
        QCOMPARE(panel.Export()["det_region"].asString(), zones["det_region"].asString());

        panel.Import(Task(85), true, -1);
        QVERIFY(regions->IsMotionDetection());
        QVERIFY(regions->IsDrawRegionId());
        panel.Import(Task(85), false, -1);
        QVERIFY(!regions->IsDrawRegionId());
        QVERIFY(regions->IsAreaShown() && regions->IsBorderShown());

        panel.Import(Task(86), true, -1);
        QVERIFY(journal.Contains(QStringLiteral("Insufficent number of vertexs in region [1]")));
        QWidget host;
        VAElementMuitiRegion defaults(&host);
        defaults.UpdateStdPoint();
        QCOMPARE(regions->GetRegions(), defaults.GetRegions());
        // Neither type nor count of the broken task: those of the task before stay.
        QCOMPARE(regions->GetRegionType(), VA_REGION_INCLUSIVE);
        QCOMPARE(regions->GetRegionCount(), 2);
    }

    // Result frames with a detected object light the fence of the intrusion task.
    void fenceLitByObjects()
    {
        WallClock clock;
        BorvOsdVideoAnalysisPanel panel(nullptr);
        Start(panel, clock, 87);
        VAElementIntrusionDetection *fence = panel.GetIntrusionElement();
        QCOMPARE(fence->GetVertices().size(), 4);
        QCOMPARE(fence->GetFenceDirection(), 1);
        QVERIFY(fence->IsFenceShown());
        QVERIFY(!fence->IsActive());
        QTRY_VERIFY_WITH_TIMEOUT(fence->IsActive(), kWaitMs);
        panel.SlotStopWebSocket();
    }


    // Live results of a camera and alerts of a task keep coming through a dropped socket and
    // through a period in which the stream service refuses new sockets.
    void resultsAndAlertsSurviveAnOutage()
    {
        QVERIFY(Script(R"({"count_every_ms": 300})"));
        WallClock clock;
        BorvOsdVideoAnalysisPanel panel(nullptr);
        Start(panel, clock, 81);
        QWidget liveView;
        VAWebSocketHandler *alerts = VAWebSocketNotifier::GetInstance()->RegisterAlertHandler(&liveView, {0, 71});
        QList<Json::Value> got;
        connect(alerts, &VAWebSocketHandler::SigNewMsg, &liveView, [&got](const Json::Value &m) { got << m; });
        QTRY_COMPARE_WITH_TIMEOUT(State()["open"].asInt(), 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(alerts->IsConnected(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(State()["sent"].asInt() > 0 && panel.GetReachedFrameId() > 0, kWaitMs);
        QVERIFY(SendAlert(71, true));
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), 1, kWaitMs);

        // A drop: both sockets come back on their own.
        QCOMPARE(m_sim.Control("POST", QStringLiteral("/__sim/va_results/drop"), Json::Value(Json::objectValue))
                     ["data"]["dropped"].asInt(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(!alerts->IsConnected(), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(State()["opened"].asInt(), 2, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(alerts->IsConnected(), kWaitMs);
        QVERIFY(SendAlert(71, false));
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), 2, kWaitMs);
        QCOMPARE(JsonIn(got.last()["liveviewAlert"], "blTriggered", true), false);

        // Refused for a while, then let in: refused attempts, but not a tight loop.
        Json::Value refuse;
        refuse["ms"] = 1500;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/va_results/refuse"), refuse)["success"].asBool());
        m_sim.Control("POST", QStringLiteral("/__sim/va_results/drop"), Json::Value(Json::objectValue));
        QTRY_VERIFY_WITH_TIMEOUT(State()["refused"].asInt() >= 1 && AlertState()["refused"].asInt() >= 1, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(State()["opened"].asInt(), 3, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(alerts->IsConnected(), kWaitMs);
        QVERIFY(State()["refused"].asInt() <= 4 && AlertState()["refused"].asInt() <= 4);
        const int sent = State()["sent"].asInt();
        const int reached = panel.GetReachedFrameId();
        QTRY_VERIFY_WITH_TIMEOUT(State()["sent"].asInt() > sent && panel.GetReachedFrameId() != reached, kWaitMs);
        QVERIFY(SendAlert(71, true));
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), 3, kWaitMs);
        panel.SlotStopWebSocket();
        VAWebSocketNotifier::GetInstance()->UnregisterAlertHandler(&liveView);
        QTRY_COMPARE_WITH_TIMEOUT(AlertState()["open"].size(), Json::ArrayIndex(0), kWaitMs);
    }

    // On the test's clock: a refused socket is reopened after 0.5 s, the delay doubling to 30 s;
    // no keep-alive while it is not connected; once connected the delay starts again at 0.5 s
    // and "keepAlive" follows every 9 s. The journal never sees the session.
    void backoffAndKeepAliveOnTheClock()
    {
        ManualVAClock clock;
        VAClock::SetInstance(&clock);
        const auto restore = qScopeGuard([] { VAClock::SetInstance(nullptr); });
        JournalCapture journal;
        Json::Value refuse;
        refuse["ms"] = 600000;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/va_results/refuse"), refuse)["success"].asBool());
        QWidget client;
        VAWebSocketHandler *handler = VAWebSocketNotifier::GetInstance()->RegisterResultHandler(&client, {0, 1});
        QList<qint64> delays;
        for (int attempt = 0; attempt < 8; ++attempt) {
            QTRY_VERIFY_WITH_TIMEOUT(handler->IsReopenPending(), kWaitMs);
            QCOMPARE(clock.Pending().size(), 1);  // the reopening only: no keep-alive
            delays << clock.Pending().first();
            clock.Advance(clock.Pending().first());
        }
        QCOMPARE(delays, (QList<qint64>{500, 1000, 2000, 4000, 8000, 16000, 30000, 30000}));
        // The attempt opened last is refused too before the service lets sockets in again.
        QTRY_VERIFY_WITH_TIMEOUT(handler->IsReopenPending(), kWaitMs);
        QCOMPARE(clock.Pending(), QList<qint64>{30000});
        refuse["ms"] = 0;
        m_sim.Control("POST", QStringLiteral("/__sim/va_results/refuse"), refuse);
        clock.Advance(clock.Pending().first());
        QTRY_VERIFY_WITH_TIMEOUT(handler->IsConnected(), kWaitMs);
        QCOMPARE(handler->GetRetryDelayMs(), VAWebSocketHandler::kFirstRetryMs);
        QCOMPARE(clock.Pending(), QList<qint64>{VAWebSocketHandler::kKeepAliveMs});
        clock.Advance(VAWebSocketHandler::kKeepAliveMs);
        QCOMPARE(clock.Pending(), QList<qint64>{VAWebSocketHandler::kKeepAliveMs});
        // A drop after the connection: 0.5 s again.
        m_sim.Control("POST", QStringLiteral("/__sim/va_results/drop"), Json::Value(Json::objectValue));
        QTRY_VERIFY_WITH_TIMEOUT(handler->IsReopenPending(), kWaitMs);
        QCOMPARE(clock.Pending(), QList<qint64>{VAWebSocketHandler::kFirstRetryMs});
        QVERIFY(!m_sid.isEmpty());
        QVERIFY(journal.Contains(QStringLiteral("/vtry_webstream_task/?method=IVAResult&crvId=0&camIdList=1")));
        QVERIFY(!journal.Contains(m_sid));
        VAWebSocketNotifier::GetInstance()->UnregisterResultHandler(&client);
        QTest::qWait(0);
    }

    // Clients of one key share one handler; unregistering or destroying the last one ends it;
    // the address is the relayed or the direct one, "wss" over TLS.
    void sharingAndAddresses()
    {
        VAWebSocketNotifier *notifier = VAWebSocketNotifier::GetInstance();
        auto *a = new QWidget;
        QWidget b;
        VAWebSocketHandler *shared = notifier->RegisterResultHandler(a, {0, 1});
        QCOMPARE(notifier->RegisterResultHandler(&b, {0, 1}), shared);
        QCOMPARE(notifier->RegisterResultHandler(&b, {0, 1}), shared);
        VAWebSocketHandler *alert = notifier->RegisterAlertHandler(a, {0, 71});
        QVERIFY(alert != shared);
        QPointer<VAWebSocketHandler> watch(shared), watchAlert(alert);
        QCOMPARE(notifier->GetResultHandlerCount(), 1);
        // A client destroyed without unregistering leaves every map.
        delete a;
        QCOMPARE(notifier->GetAlertHandlerCount(), 0);
        QCOMPARE(notifier->GetResultHandler({0, 1}), shared);
        QTRY_VERIFY(!watchAlert);
        notifier->UnregisterResultHandler(&b);
        QCOMPARE(notifier->GetResultHandlerCount(), 0);
        QTRY_VERIFY(!watch);
        notifier->UnregisterResultHandler(&b);  // nothing left: no change

        const QString host = QStringLiteral("ws://127.0.0.1:%1/vtry_webstream_task/").arg(m_sim.Port());
        VAWebSocketHandler direct(0, 12, QStringLiteral("?method=IVAResult&crvId=%1&camIdList=%2"));
        QCOMPARE(direct.GetUrl(), host + QStringLiteral("?method=IVAResult&crvId=0&camIdList=12"));
        // The central host relays video (the default): a recording server's stream through the host.
        CMSInfo *cms = CMSInfo::GetInstance();
        QVERIFY(cms->IsVideoRelayEnabled());
        VAWebSocketHandler relayed(5, 12, QStringLiteral("?method=AlertStream&crvId=%1&ivaTaskIdList=%2&mode=240"));
        QCOMPARE(relayed.GetUrl(), host + QStringLiteral("?method=AlertStream&crvId=5&ivaTaskIdList=12&mode=240"));
        VAWebSocketHandler host0(0, 3, QStringLiteral("%1/%2"));
        QCOMPARE(host0.GetUrl(), host + QStringLiteral("0/3"));
        Json::Value noRelay;
        noRelay["central_video_relay_type"] = 2;
        cms->UpdateCmsInfo(noRelay, false);
        QVERIFY(!cms->IsVideoRelayEnabled());
        VAWebSocketHandler own(5, 12, QStringLiteral("?method=IVAResult&crvId=%1&camIdList=%2"));
        QVERIFY(own.GetUrl().endsWith(QStringLiteral("/vtry_webstream_task/?method=IVAResult&crvId=0&camIdList=12")));
        QVERIFY(!own.GetUrl().startsWith(host));
        cms->Reset();
        GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(), m_sid, true,
                                                        QString(), QString());
        VAWebSocketHandler secure(0, 12, QStringLiteral("%1/%2"));
        QVERIFY(secure.GetUrl().startsWith(QStringLiteral("wss://127.0.0.1:")));
    }

private:
    bool SendAlert(int task, bool triggered)
    {
        Json::Value body;
        body["ivaTaskId"] = task;
        body["blTriggered"] = triggered;
        return m_sim.Control("POST", QStringLiteral("/__sim/va_alerts/send"), body)["data"]["sent"].asInt() == 1;
    }

    // A short live clip for a camera: 160 x 90 at 10 frames a second.
    bool ServeClip(int camId)
    {
        Json::Value recipe(Json::objectValue);
        recipe["camId"] = camId;
        recipe["video"] = "h264";
        recipe["width"] = 160;
        recipe["height"] = 90;
        recipe["fps"] = 10;
        recipe["gop"] = 10;
        recipe["seconds"] = 4;
        return m_sim.Control("POST", QStringLiteral("/__sim/webstream/clip"), recipe)["success"].asBool();
    }

    Json::Value AlertState() { return m_sim.Control("GET", QStringLiteral("/__sim/va_alerts/state"))["data"]; }

    void SignIn()
    {
        Json::Value account;
        account["account"] = "admin";
        const Json::Value data = m_sim.Control("POST", QStringLiteral("/__sim/stores/signin"), account);
        const QString sid = QString::fromStdString(data["data"]["sid"].asString());
        QVERIFY(!sid.isEmpty());
        m_sid = sid;
        BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
        info->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(), sid, false, QString(), QString());
        info->SetUserName(QStringLiteral("admin"));
        BorvServerList *servers = GlobalStore::GetServerList();
        QSignalSpy serversDone(servers, &BorvServerList::SigServerLoadDone);
        servers->LoadServerList();
        QVERIFY(serversDone.wait(kWaitMs));
    }

    Json::Value Task(int id)
    {
        const Json::Value tasks = m_sim.Control("GET", QStringLiteral("/__sim/va_results/tasks"))["data"]["tasks"];
        for (const Json::Value &task : tasks) {
            if (task["id"].asInt() == id) {
                return task;
            }
        }
        return Json::Value();
    }

    void Start(BorvOsdVideoAnalysisPanel &panel, WallClock &clock, int taskId)
    {
        panel.resize(800, 450);
        panel.SetVideoClock(&clock);
        const Json::Value task = Task(taskId);
        QVERIFY(task.isObject());
        panel.Import(task, false, -1);
        panel.StartWebSocket();
        QVERIFY(panel.IsLive());
    }

    bool Script(const char *body)
    {
        Json::Value v;
        Json::Reader().parse(body, v);
        return m_sim.Control("POST", QStringLiteral("/__sim/va_results/script"), v)["success"].asBool();
    }

    Json::Value State() { return m_sim.Control("GET", QStringLiteral("/__sim/va_results/state"))["data"]; }

    SimServer m_sim;
    QString m_sid;
    std::unique_ptr<MainDialogBase> m_dialog;
};

QTEST_MAIN(TestVAResultsSim)
#include "tst_VAResultsSim.moc"
