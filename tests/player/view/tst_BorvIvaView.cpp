// The analytics task cell: the factory's types, the task's own status kept apart from its
// camera's (a stopped or deleted task shows as such whatever the camera does), the analytics
// panel and its result websocket following the status in force, task imports refused for a
// stopped task, and the alert key that the cell takes.

#include <QtTest>

#include <memory>

#include "desktop/AppSignaler.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/VAWebSocketNotifier.h"
#include "player/BorvPlayer.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/osd/PlayerOsdVideoLabel.h"
#include "player/view/BorvIvaView.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/ManualVAClock.h"
#include "widget/analytics/VAUtils.h"

namespace tst_BorvIvaView_ {

constexpr int kTask = 71;
constexpr int kCamera = 1;
constexpr int kServer = 0;

// A task cell's item; camera status 2 (deleted) makes the cell refuse to open a stream.
sMediaInfo TaskItem(const Json::Value &task = Json::Value())
{
    sMediaInfo info;
    info.itemType = LAYOUT_ITEM_IVA_TASK;
    info.serverId = kServer;
    info.cameraId = kCamera;
    info.lvInfo.itemId = kTask;
    info.lvInfo.analyticsTask = true;
    info.lvInfo.status = 2;
    info.lvInfo.taskJson = task;
    return info;
}

// The task's record as the live view hands it over: a people-counting task of the camera.
Json::Value Task(int id = kTask)
{
    Json::Value task(Json::objectValue);
    task["id"] = id;
    task["owner_crv_id"] = kServer;
    task["camera_id"] = kCamera;
    task["analyze_type"] = 3;
    return task;
}

// Whether the panel takes results: registered with the result channel for its camera.
bool IsLive(BorvOsdVideoAnalysisPanel *panel)
{
    VAWebSocketNotifier *notifier = VAWebSocketNotifier::GetInstance();
    const bool registered = notifier->GetResultHandler(qMakePair(kServer, kCamera)) != nullptr;
    if (panel->IsLive() != registered) {
        qWarning("panel live %d, channel registered %d", panel->IsLive(), registered);
    }
    return panel->IsLive() && registered;
}

CameraStatusInfo Status(LAYOUT_ITEM_TYPE type, int id, int conn)
{
    CameraStatusInfo status(ItemIdentifier(type, id, kServer));
    status.connStatus = conn;
    return status;
}

std::unique_ptr<BorvIvaView> MakeCell(VIEW_TYPE type = VIEW_TYPE_IVA)
{
    std::unique_ptr<BorvBaseView> base(BorvBaseView::CreateView(type, nullptr));
    auto *cell = qobject_cast<BorvIvaView *>(base.get());
    if (!cell) {
        return nullptr;
    }
    base.release();
    return std::unique_ptr<BorvIvaView>(cell);
}

}  // namespace tst_BorvIvaView_

using namespace tst_BorvIvaView_;

class TestBorvIvaView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void factoryTypes_data();
    void factoryTypes();
    void taskStatusApartFromCamera_data();
    void taskStatusApartFromCamera();
    void playerEventsSwitchWebSocket();
    void importsFollowTaskStatus();
    void videoLabelStepsAsideFromCounters();
    void alertKeyIsTaskOnHost_data();
    void alertKeyIsTaskOnHost();
    void connStatusOfTaskRecord_data();
    void connStatusOfTaskRecord();

private:
    ManualVAClock m_clock;
};

void TestBorvIvaView::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    AppSignaler::CreateInstance();
    UserSettingMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    // The result channel's sockets never reopen on their own here.
    VAClock::SetInstance(&m_clock);
    VAWebSocketNotifier::CreateInstance();
}

void TestBorvIvaView::cleanupTestCase()
{
    VAWebSocketNotifier::FreeInstance();
    VAClock::SetInstance(nullptr);
    UserSettingMgr::FreeInstance();
}

void TestBorvIvaView::factoryTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("className");
    QTest::newRow("layout cell") << 10 << "BorvIvaView";
    QTest::newRow("preview") << 22 << "BorvIvaView";
    QTest::newRow("task parameter page") << 24 << "BorvIvaView";
    QTest::newRow("e-map cell") << 4 << "BorvEmapView";
    QTest::newRow("e-map viewer") << 12 << "BorvEmapView";
}

void TestBorvIvaView::factoryTypes()
{
    QFETCH(int, type);
    QFETCH(QString, className);
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(static_cast<VIEW_TYPE>(type), nullptr));
    QCOMPARE(QString::fromLatin1(view->metaObject()->className()), className);
    QCOMPARE(int(view->GetViewType()), type);
}

void TestBorvIvaView::taskStatusApartFromCamera_data()
{
    QTest::addColumn<int>("taskStatus");  // 0: no task status arrives
    QTest::addColumn<int>("cameraStatus");  // 0: no camera status arrives
    QTest::addColumn<int>("shown");        // the status the cell passes on
    QTest::addColumn<bool>("panelOn");
    QTest::newRow("camera normal, task not running") << 5 << 1 << 5 << false;
    QTest::newRow("camera normal, task deleted") << 6 << 1 << 6 << false;
    QTest::newRow("camera normal, task running") << 1 << 1 << 1 << true;
    QTest::newRow("camera unplugged, task running") << 1 << 8 << 8 << false;
    QTest::newRow("camera status alone") << 0 << 1 << 1 << true;
    QTest::newRow("task running alone turns the panel on") << 1 << 0 << 1 << true;
    QTest::newRow("task stopped alone turns it off") << 5 << 0 << 5 << false;
    QTest::newRow("task deleted after the camera") << -6 << 1 << 6 << false;
}

void TestBorvIvaView::taskStatusApartFromCamera()
{
    QFETCH(int, taskStatus);
    QFETCH(int, cameraStatus);
    QFETCH(int, shown);
    QFETCH(bool, panelOn);
    std::unique_ptr<BorvIvaView> cell = MakeCell();
    QVERIFY(cell);
    cell->PlayVideo(TaskItem(Task()));
    BorvOsdVideoAnalysisPanel *panel = cell->GetVAPanel();
    QVERIFY(panel);

    // A negative task status arrives after the camera's.
    if (taskStatus > 0) {
        cell->UpdateCamStatus(Status(LAYOUT_ITEM_IVA_TASK, kTask, taskStatus));
    }
    if (cameraStatus > 0) {
        cell->UpdateCamStatus(Status(LAYOUT_ITEM_CAMERA, kCamera, cameraStatus));
    }
    if (taskStatus < 0) {
        cell->UpdateCamStatus(Status(LAYOUT_ITEM_IVA_TASK, kTask, -taskStatus));
    }
    QCOMPARE(cell->GetLatestCameraStatus(), shown);
    QCOMPARE(panel->IsShownByView(), panelOn);
    QCOMPARE(IsLive(panel), panelOn);

    // Statuses of other items leave the cell as it is.
    cell->UpdateCamStatus(Status(LAYOUT_ITEM_CAMERA, kCamera + 1, 1));
    cell->UpdateCamStatus(Status(LAYOUT_ITEM_IVA_TASK, kTask + 1, 1));
    QCOMPARE(cell->GetLatestCameraStatus(), shown);
    QCOMPARE(panel->IsShownByView(), panelOn);
}

void TestBorvIvaView::playerEventsSwitchWebSocket()
{
    std::unique_ptr<BorvIvaView> cell = MakeCell();
    cell->PlayVideo(TaskItem(Task()));
    BorvOsdVideoAnalysisPanel *panel = cell->GetVAPanel();
    cell->UpdateCamStatus(Status(LAYOUT_ITEM_CAMERA, kCamera, 1));
    QVERIFY(IsLive(panel));

    emit cell->GetPlayer()->SigPlayerStopped();
    QVERIFY(!IsLive(panel));
    QSignalSpy counters(panel, &BorvOsdVideoAnalysisPanel::SigGrpPanelVisibleUpdated);
    emit cell->GetPlayer()->SigPlayVideoDone(false);
    QVERIFY(!IsLive(panel));
    emit cell->GetPlayer()->SigPlayVideoDone(true);  // by the latest status: running
    QVERIFY(IsLive(panel));
    QCOMPARE(counters.count(), 1);

    // The live view's task status: stopped, then running again.
    cell->SetVaTaskSts(5);
    QCOMPARE(cell->GetVaTaskSts(), 5);
    QVERIFY(!panel->IsShownByView());
    QVERIFY(!IsLive(panel));
    cell->UpdateCamStatus(Status(LAYOUT_ITEM_CAMERA, kCamera, 1));
    QCOMPARE(cell->GetLatestCameraStatus(), 5);
    cell->SetVaTaskSts(1);
    QVERIFY(panel->IsShownByView());
    QVERIFY(IsLive(panel));

    // A cell that goes away leaves the channel.
    cell.reset();
    QCOMPARE(VAWebSocketNotifier::GetInstance()->GetResultHandler(qMakePair(kServer, kCamera)), nullptr);
}

void TestBorvIvaView::importsFollowTaskStatus()
{
    std::unique_ptr<BorvIvaView> cell = MakeCell(VIEW_TYPE_IVA_PREVIEW);
    BorvOsdVideoAnalysisPanel *panel = cell->GetVAPanel();
    cell->PlayVideo(TaskItem());  // no task data: nothing imported
    QCOMPARE(panel->GetTaskId(), 0);
    cell->PlayVideo(TaskItem(Task()));
    QCOMPARE(panel->GetTaskId(), kTask);
    QCOMPARE(panel->GetCrvCameraIdPair(), qMakePair(kServer, kCamera));
    QCOMPARE(int(panel->GetPanelMode()), int(VA_PANEL_MODE_VIEW_PEOPLE_COUNTING));

    // Each import is told apart by the task id it carries.
    cell->UpdateIvaInfo(Task(kTask + 1));
    QCOMPARE(panel->GetTaskId(), kTask + 1);
    cell->UpdateCamStatus(Status(LAYOUT_ITEM_IVA_TASK, kTask, 6));
    cell->UpdateIvaInfo(Task(kTask + 2));  // deleted: the panel keeps what it has
    QCOMPARE(panel->GetTaskId(), kTask + 1);
    cell->UpdateCamStatus(Status(LAYOUT_ITEM_IVA_TASK, kTask, 5));
    cell->UpdateIvaInfo(Task(kTask + 2));
    QCOMPARE(panel->GetTaskId(), kTask + 1);

    // A new play forgets the task's status.
    cell->PlayVideo(TaskItem(Task()));
    QCOMPARE(panel->GetTaskId(), kTask);
    cell->UpdateIvaInfo(Task(kTask + 3));
    QCOMPARE(panel->GetTaskId(), kTask + 3);
}

// The people counters' panel pushes the video information box to the other corner; a hidden
// counter panel of a cell whose box was never asked for leaves the box unmade.
void TestBorvIvaView::videoLabelStepsAsideFromCounters()
{
    std::unique_ptr<BorvIvaView> cell = MakeCell();
    BorvOsdPanel *osd = cell->GetOsdPanel();
    BorvOsdVideoAnalysisPanel *panel = cell->GetVAPanel();
    emit panel->SigGrpPanelVisibleUpdated(false, QRectF(0, 0, 200, 80));
    QVERIFY(!osd->IsVideoLabelMade());
    emit panel->SigGrpPanelVisibleUpdated(true, QRectF(0, 0, 200, 80));
    QVERIFY(osd->IsVideoLabelMade());
    QCOMPARE(osd->GetVideoLabel()->GetGroupRect(), QRectF(0, 0, 200, 80));
    emit panel->SigGrpPanelVisibleUpdated(false, QRectF(0, 0, 200, 80));
    QCOMPARE(osd->GetVideoLabel()->GetGroupRect(), QRectF());
}

void TestBorvIvaView::alertKeyIsTaskOnHost_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("server");
    QTest::addColumn<bool>("taken");
    QTest::newRow("the task on the host") << 7 << kTask << 0 << true;
    QTest::newRow("the task on another server") << 7 << kTask << 3 << false;
    QTest::newRow("another task") << 7 << kTask + 1 << 0 << false;
    QTest::newRow("the task's camera") << 0 << kCamera << 0 << false;
}

void TestBorvIvaView::alertKeyIsTaskOnHost()
{
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(int, server);
    QFETCH(bool, taken);
    std::unique_ptr<BorvIvaView> cell = MakeCell();
    cell->PlayVideo(TaskItem());
    const ItemIdentifier key(static_cast<LAYOUT_ITEM_TYPE>(type), id, server);
    QCOMPARE(cell->HasAlertItem(key), taken);
    const QSet<ItemIdentifier> alerting{key, ItemIdentifier(LAYOUT_ITEM_CAMERA, 9, 0)};
    QCOMPARE(cell->GetIntersectedAlertItemSet(alerting), taken ? QSet<ItemIdentifier>{key} : QSet<ItemIdentifier>());
}

void TestBorvIvaView::connStatusOfTaskRecord_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("status");
    QTest::newRow("enabled, in schedule") << R"({"enable":true,"scheduleOn":true,"deleted":false})" << 1;
    // A task record read for its status: an absent "scheduleOn" is off schedule, an absent
    // "deleted" deleted (the server always sends both).
    QTest::newRow("enabled, no schedule member") << R"({"enable":1,"deleted":false})" << 5;
    QTest::newRow("enabled, out of schedule") << R"({"enable":true,"scheduleOn":false,"deleted":false})" << 5;
    QTest::newRow("disabled") << R"({"enable":false,"scheduleOn":true,"deleted":false})" << 5;
    QTest::newRow("deleted wins") << R"({"enable":true,"scheduleOn":true,"deleted":true})" << 6;
    QTest::newRow("no deleted member") << R"({"enable":true,"scheduleOn":true})" << 6;
    QTest::newRow("members of other types") << R"({"enable":"yes","deleted":"no","scheduleOn":true})" << 6;
    QTest::newRow("members of other types, not deleted") << R"({"enable":"yes","deleted":false,"scheduleOn":true})"
                                                         << 5;
    QTest::newRow("no object") << R"([1,2])" << 6;
}

void TestBorvIvaView::connStatusOfTaskRecord()
{
    QFETCH(QString, record);
    QFETCH(int, status);
    Json::Value task;
    QCOMPARE(VTRYJson::Parse(record.toStdString(), task), 0);
    QCOMPARE(VAUtils::GetVAConnStatus(task), status);
}

QTEST_MAIN(TestBorvIvaView)
#include "tst_BorvIvaView.moc"
