// The preview windows against the simulator, opened through the window manager as the apps open
// them: reusing an open preview of the same item (and not of a different one: a patrol preview,
// a group whose primary speaker is the speaker, an id of 0), each kind's window, cell, title and
// camera request, the three instance limits (plain refused at the skin's five, alert and
// action-rule previews closing the oldest), a failed or late camera request, the camera's
// status moving the patrol button, server changes of cameras and POS devices restarting the
// preview, the door operations taken from the server's record, the patrol tour on a clock
// advanced by hand, the close checks with manual recording, and the action-rule push.

#include <QtTest>

#include <QMap>
#include <QPushButton>

#include "SimSignIn.h"
#include "common/ManualPatrolClock.h"
#include "common/WebApiIdle.h"
#include "core/VTRYJson.h"
#include "desktop/AppFactory.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "media/EngineInit.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutTimer.h"
#include "player/FunctionBase.h"
#include "player/ManualRecordConfirmWindow.h"
#include "player/camera/CamStatusMgr.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/osd/ActionHelper/ManualRecWin.h"
#include "player/osd/ActionHelper/OsdActionHelper.h"
#include "player/osd/BorvOsdButton.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/preview/ActRulePreviewPlayerWidget.h"
#include "player/preview/AlertPreviewPlayerWidget.h"
#include "player/preview/PreviewOpener.h"
#include "player/preview/PreviewPatrolClock.h"
#include "player/preview/PreviewPlayerWidget.h"
#include "player/standin/DoorLogPanel.h"
#include "player/view/BorvDoorView.h"
#include "player/view/BorvLiveviewView.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvIvaInfo.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BackgroundWsHandler.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

namespace tst_PreviewPlayerSim_ {
// Upper bound for the polling checks, which go on as soon as their condition holds. A passing run
// does not spend this time; it is used up only when something never happens.
const int kWaitMs = 20000;

// Fills just the host's camera id and leaves camIdOnRec at its default. The result serves both to
// open a preview and as the key for GetPreviewer(), since a window is found again by its kind and
// item. The name "cam 1" differs from the server's "Lobby", so a title shows which source it came
// from.
PreviewPlayerParam Camera(int camId, PREVIEW_PLAYER_TYPE type = PREVIEW_PLAYER_DEFAULT)
{
    PreviewPlayerParam param;
    param.type = type;
    param.camIdOnHost = camId;
    param.name = QStringLiteral("cam %1").arg(camId);
    return param;
}

// Id and position are the same number, so a position found in the simulator's record names the
// preset directly.
PtzPresetInfo Preset(int position)
{
    PtzPresetInfo preset;
    preset.camId = 2;
    preset.id = position;
    preset.position = position;
    preset.isPatrol = true;
    return preset;
}

// Builds a tour of camera 2. The presets are visited in the order of the list, not by number, and
// stayTime is in seconds: 10 becomes an interval of 10000 ms in the widget.
PreviewPlayerParam Patrol(int stayTime, const QList<int> &positions)
{
    PreviewPlayerParam param = Camera(2, PREVIEW_PLAYER_PATROL);
    param.isPatrol = true;
    param.patrol.id = 1;
    param.patrol.name = QStringLiteral("Round");
    param.patrol.stayTime = stayTime;
    for (int position : positions) {
        param.patrol.presets.append(Preset(position));
    }
    return param;
}

}  // namespace tst_PreviewPlayerSim_

// QTest needs the type registered before addColumn and QFETCH can carry it in a data row. The
// macro has to stand at global scope, outside the test's namespace.
Q_DECLARE_METATYPE(PreviewPlayerParam)

using namespace tst_PreviewPlayerSim_;

// One simulator and one clock serve the whole run; the dialog, the window manager, the factories
// and the camera status manager are made anew. QTest calls init() and cleanup() around each data
// row as well as each plain test, so a row starts with no preview open and an empty request log.
class TestPreviewPlayerSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void reuse_data();
    void reuse();
    void kinds_data();
    void kinds();
    void plainLimitRefuses();
    void alertLimitClosesOldest();
    void popoutCountIsClamped_data();
    void popoutCountIsClamped();
    void actionRuleLimitClosesOldest();
    void failedCameraRequestShowsDisconnected();
    void closingAbortsTheCameraRequest();
    void statusMovesThePatrolButton();
    void cameraChangesRestart_data();
    void cameraChangesRestart();
    void posChangeRestartsWithTheNewCamera();
    void speakerChangeRestarts();
    void doorOperationsFromTheServer_data();
    void doorOperationsFromTheServer();
    void patrolTour();
    void patrolWithoutPresetsStopsAtTheFirstTick();
    void newPatrolStopsTheTour();
    void closeWithManualRecording_data();
    void closeWithManualRecording();
    void recordItemStartsManualRecording_data();
    void recordItemStartsManualRecording();
    void actionRulePush();
    void kitOpenerOpensPreviews();
    void desktopShortcutLaunch();

private:
    PreviewPlayerWidget *Open(const PreviewPlayerParam &param);
    PreviewPlayerWidget *OpenPlayed(const PreviewPlayerParam &param);
    int Calls(const char *api, const char *method);
    QList<PreviewPlayerWidget *> AllPreviews() const;
    bool OpenPushSocket();
    Json::Value GoPresets();
    // Searches the whole tree under the dialog, so boxes opened with a preview or with the dialog
    // itself as parent are counted while they exist.
    QList<BorvMsgWidget *> Boxes() const { return m_dialog->findChildren<BorvMsgWidget *>(); }

    // Started once and reset before each test; the request log, the scripted replies and the
    // sources belong to the test that is running.
    SimServer m_sim;
    // Owned here: created in init(), deleted in cleanup() and null in between. The windows use it
    // as their parent or dialog, so it has to outlive them.
    FakeMainDialog *m_dialog = nullptr;
    // The preview class keeps a pointer to this clock, so cleanupTestCase() takes it back before
    // the fixture goes away.
    ManualPatrolClock m_clock;
};

// Sets up what lasts for the whole run. The simulator must be up before anything can send a
// request, and the patrol clock is replaced before a preview exists, so that no tour ever runs on
// real time.
void TestPreviewPlayerSim::initTestCase()
{
    UTIL_Init();
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
    TaskQueueMgr::CreateInstance();
    BackgroundWsHandler::CreateInstance();
    PreviewPlayerWidget::SetPatrolClock(&m_clock);
}

// Takes things down against the order of their use. The clock is detached first; running jobs are
// then waited for and their posted events delivered before the thread pool and the output timer
// are freed. The request manager goes before the simulator stops, so no request is left facing a
// closed server.
void TestPreviewPlayerSim::cleanupTestCase()
{
    PreviewPlayerWidget::SetPatrolClock(nullptr);
    BackgroundWsHandler::FreeInstance();
    FunctionBase::WaitForAllJobs();
    QCoreApplication::sendPostedEvents();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

// The order matters. Stores and simulator are emptied before the sign-in fills them again, and the
// dialog is signed in before the window manager is used. The factories are registered before
// pending apps are activated, because windows are created through them.
void TestPreviewPlayerSim::init()
{
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignInWithStores(m_sim));
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    m_dialog = new FakeMainDialog({QRect(0, 0, 1600, 1000)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    // Each of the three app ids gets its own widget class. The opener picks the id from the
    // preview's kind, which kinds() checks through GetType().
    BorvAppFactory::RegisterFactory(APP_PREVIEW_PLAYER, [] { return new AppFactory<PreviewPlayerWidget>(); });
    BorvAppFactory::RegisterFactory(APP_ALERT_PREVIEW_PLAYER, [] { return new AppFactory<AlertPreviewPlayerWidget>(); });
    BorvAppFactory::RegisterFactory(APP_ACT_RULE_CAM_PREVIEW,
                                    [] { return new AppFactory<ActRulePreviewPlayerWidget>(); });
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    CamStatusMgr::CreateInstance();
    CamStatusMgr::GetInstance()->SetActivate(true);
    // The status stream repeats every 100 ms here, so tests that wait for a camera's new status,
    // or for several further cycles, finish quickly.
    Json::Value fast;
    fast["cycle_ms"] = 100;
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/cam_status"), fast), "success", false));
    // A test that failed halfway may have left timers in the clock. Tests that check the number of
    // timers need it to start empty.
    m_clock.timers.clear();
}

// Undoes init() after each test, also after a failed one. Windows go first, then the jobs and
// players they started, then the managers these use, and the dialog last.
void TestPreviewPlayerSim::cleanup()
{
    // AllPreviews() returns a fresh list, so a window leaving its registry when it closes does not
    // disturb the loop.
    for (PreviewPlayerWidget *window : AllPreviews()) {
        window->SlotClose();
    }
    QVERIFY(AllPreviews().isEmpty());
    // The popout limit belongs to the class, not to a window, and would carry over into the next
    // test. Tests that open alert previews set their own.
    AlertPreviewPlayerWidget::SetPopoutMaxCnt(0);
    PreviewOpener::Uninstall();
    FunctionBase::WaitForAllJobs();
    // Closed windows are deleted later, which normally waits for the event loop. Sending the
    // deferred deletes now destroys them while the managers below still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Players can outlast their windows for a moment. Waiting for a count of zero keeps the status
    // manager and the window manager from being freed under a player still shutting down.
    QTRY_COMPARE_WITH_TIMEOUT(BorvPlayer::GetPlayerCount(), 0, kWaitMs);
    CamStatusMgr::FreeInstance();
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
}

// The previews are kept in three registries, one per limit. The first holds every kind that is
// neither alert nor action rule, so doors, speakers and patrols are counted there as well.
QList<PreviewPlayerWidget *> TestPreviewPlayerSim::AllPreviews() const
{
    return PreviewPlayerWidget::GetPreviewerList(PREVIEW_PLAYER_DEFAULT) +
           PreviewPlayerWidget::GetPreviewerList(PREVIEW_PLAYER_ALERT) +
           PreviewPlayerWidget::GetPreviewerList(PREVIEW_PLAYER_ACT_RULE);
}

// The opener's result is looked up by item instead of being returned. A reused window is therefore
// found just like a new one, and null means that no preview of the item is open, as after a
// refusal at the limit.
PreviewPlayerWidget *TestPreviewPlayerSim::Open(const PreviewPlayerParam &param)
{
    PreviewPlayerWidget::OpenPreviewerWin(m_dialog, param);
    return PreviewPlayerWidget::GetPreviewer(param);
}

// Opens the preview and waits for the camera request to be answered.
PreviewPlayerWidget *TestPreviewPlayerSim::OpenPlayed(const PreviewPlayerParam &param)
{
    PreviewPlayerWidget *window = Open(param);
    // A request id of 0 means that nothing is outstanding. That is true at once for kinds that
    // send no request and becomes true when a reply, good or bad, has been handled. On a timeout
    // the result is null, so callers have to check it.
    if (window && !QTest::qWaitFor([window] { return window->GetCamRequestId() == 0; }, kWaitMs)) {
        return nullptr;
    }
    return window;
}

// Counts over the simulator's whole log since its reset. Tests that care about new requests take a
// count beforehand and compare the difference.
int TestPreviewPlayerSim::Calls(const char *api, const char *method)
{
    int count = 0;
    for (const Json::Value &entry : m_sim.Log()) {
        count += entry["api"].asString() == api && entry["api_method"].asString() == method;
    }
    return count;
}

// The notifier connects in the background, so the simulator is asked until it reports one open
// socket. A push sent earlier would reach nobody, and the test would then wait in vain.
bool TestPreviewPlayerSim::OpenPushSocket()
{
    WebSocketNotifier::GetInstance()->Activate(GlobalStore::GetGlobalInfo()->GetConnectionInfo());
    return QTest::qWaitFor(
        [this] {
            return JsonIn(VTRYJson::MemberOrNull(m_sim.Control("GET", QStringLiteral("/__sim/push/state")), "data"),
                          "open", 0) == 1;
        },
        kWaitMs);
}

// Reads the preset moves that the simulator received for camera 2, in the order they came. If
// there were none, the lookups end in null, which has size 0 and loops zero times.
Json::Value TestPreviewPlayerSim::GoPresets()
{
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/ptz"));
    return state["data"]["cameras"]["2"]["goPresets"];
}

// ---- Reuse ----

void TestPreviewPlayerSim::reuse_data()
{
    // The pairs are chosen so that one shared id must not be enough: the group and the speaker
    // share speaker 41, the two doors share camera 1, and the patrol shares camera 2 with its
    // plain preview. The analytics alerts are the opposite case, where task 71 alone decides and
    // the camera may differ.
    QTest::addColumn<PreviewPlayerParam>("first");
    QTest::addColumn<PreviewPlayerParam>("second");
    QTest::addColumn<bool>("same");
    PreviewPlayerParam speaker;
    speaker.type = PREVIEW_PLAYER_IPSPEAKER;
    speaker.speakerIdOnHost = 41;
    PreviewPlayerParam group;
    group.type = PREVIEW_PLAYER_IPSPEAKER_GRP;
    group.speakerGrpId = 51;
    group.speakerIdOnHost = 41;  // its primary speaker
    PreviewPlayerParam door;
    door.type = PREVIEW_PLAYER_DOOR;
    door.doorId = 101;
    door.camIdOnHost = 1;
    PreviewPlayerParam otherDoor = door;
    otherDoor.doorId = 103;
    PreviewPlayerParam taskOne;
    taskOne.type = PREVIEW_PLAYER_VA_ALERT;
    taskOne.vaTaskId = 71;
    taskOne.camIdOnHost = 1;
    PreviewPlayerParam taskTwo = taskOne;
    taskTwo.camIdOnHost = 2;
    QTest::newRow("the same camera") << Camera(1) << Camera(1) << true;
    QTest::newRow("another camera") << Camera(1) << Camera(2) << false;
    QTest::newRow("patrol beside the plain preview") << Camera(2) << Patrol(5, {1}) << false;
    QTest::newRow("a speaker beside its group") << group << speaker << false;
    QTest::newRow("camera id 0 never reused") << Camera(0) << Camera(0) << false;
    QTest::newRow("the same door") << door << door << true;
    QTest::newRow("another door of the camera") << door << otherDoor << false;
    QTest::newRow("alerts of one task, other cameras") << taskOne << taskTwo << true;
}

void TestPreviewPlayerSim::reuse()
{
    QFETCH(PreviewPlayerParam, first);
    QFETCH(PreviewPlayerParam, second);
    QFETCH(bool, same);
    // One row opens alert windows, whose limit cleanup() leaves at 0. With that limit a second
    // window would replace the first and the count could be 1 without any reuse.
    AlertPreviewPlayerWidget::SetPopoutMaxCnt(5);
    PreviewPlayerWidget::OpenPreviewerWin(m_dialog, first);
    // The first window's own camera request is answered before the count is taken.
    for (PreviewPlayerWidget *window : AllPreviews()) {
        QTRY_COMPARE_WITH_TIMEOUT(window->GetCamRequestId(), 0, kWaitMs);
    }
    // Taken only when the first window has no request outstanding, so an increase after the second
    // opening can come only from that opening.
    const int requests = Calls("BORV.Vantory.Camera", "GetInfo");
    PreviewPlayerWidget::OpenPreviewerWin(m_dialog, second);
    QCOMPARE(AllPreviews().size(), same ? 1 : 2);
    if (same) {
        // A reused window does not play again.
        QVERIFY(WebApiIdle::Wait());
        // The log is compared after the requests have gone idle. A replay that was still under way
        // would otherwise be missed.
        QCOMPARE(Calls("BORV.Vantory.Camera", "GetInfo"), requests);
    }
}

// ---- Kinds ----

void TestPreviewPlayerSim::kinds_data()
{
    // The rows link each kind to its window class, cell and title, and tell whether a camera
    // request goes out. The info bar shows which name wins: a plain camera takes the server's
    // name, a POS device, an I/O module and an analytics task show their own, and a speaker with a
    // camera shows the camera's.
    QTest::addColumn<PreviewPlayerParam>("param");
    QTest::addColumn<int>("app");
    QTest::addColumn<int>("viewType");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("request");  // a camera request is sent
    QTest::addColumn<QString>("infoBar");  // the cell's title once playing
    // Host and recorder ids differ here (32 and 2), and there is no camera id, so nothing can be
    // requested and the title has to come from the parameter.
    PreviewPlayerParam posOnly;
    posOnly.type = PREVIEW_PLAYER_POS;
    posOnly.posIdOnHost = 32;
    posOnly.posIdOnRec = 2;
    posOnly.posServerId = 3;
    posOnly.name = QStringLiteral("Till 2");
    PreviewPlayerParam pos = Camera(1, PREVIEW_PLAYER_POS);
    pos.posIdOnHost = 31;
    pos.posIdOnRec = 31;
    pos.name = QStringLiteral("Till 1");
    PreviewPlayerParam speakerOnly;
    speakerOnly.type = PREVIEW_PLAYER_IPSPEAKER;
    speakerOnly.speakerIdOnHost = 41;
    speakerOnly.speakerIdOnRec = 41;
    speakerOnly.name = QStringLiteral("Hall speaker");
    // The same speaker with camera 1 paired. Compared with the row before, this alone turns the
    // request on and moves the title from "Hall speaker" to "Lobby".
    PreviewPlayerParam speaker = speakerOnly;
    speaker.camIdOnHost = 1;
    speaker.camIdOnRec = 1;
    speaker.pairedCamEnabled = true;
    PreviewPlayerParam io = Camera(1, PREVIEW_PLAYER_IOMODULE);
    io.ioModuleId = 21;
    io.name = QStringLiteral("Lobby IO");
    PreviewPlayerParam task = Camera(1, PREVIEW_PLAYER_VA_TASK);
    task.vaTaskId = 71;
    task.name = QStringLiteral("Door count");
    QTest::newRow("camera") << Camera(1) << int(APP_PREVIEW_PLAYER) << int(VIEW_TYPE_PREVIEW)
                            << "Preview - Camera" << true << "Lobby";
    QTest::newRow("patrol") << Patrol(5, {1}) << int(APP_PREVIEW_PLAYER) << int(VIEW_TYPE_PATROL_PREVIEW)
                            << "Preview - Patrol" << true << "Parking Lot";
    QTest::newRow("intercom") << Camera(1, PREVIEW_PLAYER_INTERCOM) << int(APP_PREVIEW_PLAYER)
                              << int(VIEW_TYPE_INTERCOM_PREVIEW) << "Preview - Intercom camera" << true << "Lobby";
    QTest::newRow("POS with its camera: the POS name")
        << pos << int(APP_PREVIEW_PLAYER) << int(VIEW_TYPE_POS_PREVIEW) << "Preview - Transactions" << true << "Till 1";
    QTest::newRow("POS without camera: no request")
        << posOnly << int(APP_PREVIEW_PLAYER) << int(VIEW_TYPE_POS_PREVIEW) << "Preview - Transactions" << false
        << "Till 2";
    QTest::newRow("I/O module: its name") << io << int(APP_PREVIEW_PLAYER) << int(VIEW_TYPE_PREVIEW)
                                          << "Preview - I/O Module" << true << "Lobby IO";
    QTest::newRow("speaker alone: no request") << speakerOnly << int(APP_PREVIEW_PLAYER)
                                               << int(VIEW_TYPE_SPEAKER_PREVIEW) << "Preview - IP Speaker" << false
                                               << "Hall speaker";
    QTest::newRow("speaker with its camera")
        << speaker << int(APP_PREVIEW_PLAYER) << int(VIEW_TYPE_SPEAKER_PREVIEW) << "Preview - IP Speaker" << true
        << "Lobby";
    QTest::newRow("analytics task") << task << int(APP_PREVIEW_PLAYER) << int(VIEW_TYPE_IVA_PREVIEW)
                                    << "Preview - Neuravue" << true << "Door count";
    QTest::newRow("camera alert") << Camera(2, PREVIEW_PLAYER_ALERT) << int(APP_ALERT_PREVIEW_PLAYER)
                                  << int(VIEW_TYPE_PREVIEW) << "Alert Preview - Camera" << true << "Parking Lot";
    QTest::newRow("action rule") << Camera(2, PREVIEW_PLAYER_ACT_RULE) << int(APP_ACT_RULE_CAM_PREVIEW)
                                 << int(VIEW_TYPE_PREVIEW) << "Action Rule Preview - Camera" << true << "Parking Lot";
    QTest::newRow("unknown kind: a camera") << Camera(1, PREVIEW_PLAYER_TYPE(40)) << int(APP_PREVIEW_PLAYER)
                                            << int(VIEW_TYPE_PREVIEW) << "Preview - Camera" << true << "Lobby";
}

// Opens each kind through the common path and then checks it from the outside: the window class,
// the title, the cell, and what the simulator received.
void TestPreviewPlayerSim::kinds()
{
    QFETCH(PreviewPlayerParam, param);
    QFETCH(int, app);
    QFETCH(int, viewType);
    QFETCH(QString, title);
    QFETCH(bool, request);
    QFETCH(QString, infoBar);
    AlertPreviewPlayerWidget::SetPopoutMaxCnt(1);
    if (param.vaTaskId > 0) {
        // The analytics task takes its name from the task store.
        BorvIvaInfo *tasks = GlobalStore::GetIvaInfo();
        // The store is loaded before the window opens; opened earlier, the preview would find no
        // record of the task to take the name from.
        tasks->SlotLoad();
        QTRY_VERIFY_WITH_TIMEOUT(tasks->GetTaskJson(param.vaTaskId).isObject(), kWaitMs);
    }
    // Counted just before opening, so that camera requests made during sign-in do not enter the
    // difference.
    const int before = Calls("BORV.Vantory.Camera", "GetInfo");
    PreviewPlayerWidget *window = OpenPlayed(param);
    QVERIFY(window);
    QCOMPARE(int(window->GetType()), app);
    QVERIFY(window->isVisible());
    // Only the beginning of the title is fixed here; a kind may add the item's name after it. The
    // message prints the whole title when the check fails.
    QVERIFY2(window->GetAppTitle().startsWith(title), qPrintable(window->GetAppTitle()));
    QVERIFY(window->GetView());
    QCOMPARE(int(window->GetView()->GetViewType()), viewType);
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Camera", "GetInfo") - before, request ? 1 : 0, kWaitMs);
    if (request) {
        // The simulator keeps the parameters of the camera requests it received, and the last one
        // belongs to this window. The count check above guarantees that there is one, so size() -
        // 1 cannot wrap below zero.
        const Json::Value sent = m_sim.Control("GET", QStringLiteral("/__sim/camdetail/state"))["data"]["getinfo"];
        const Json::Value &last = sent[sent.size() - 1];
        // The request names the camera by its host id, sent as text. It also asks for stream 1 and
        // for the multicast details in the same call.
        QCOMPARE(JsonIn(last, "cameraIds", ""), std::to_string(param.camIdOnHost));
        QCOMPARE(JsonIn(last, "camStm", 0), 1);
        QVERIFY(JsonIn(last, "blGetMulticastInfo", false));
        // With a request the title arrives with the reply, so it is polled. Without one it must
        // already be right when the window has opened, and the other branch compares it directly.
        QTRY_COMPARE_WITH_TIMEOUT(window->GetView()->GetInfoBarTitle(), infoBar, kWaitMs);
    } else {
        QCOMPARE(window->GetView()->GetInfoBarTitle(), infoBar);
    }
}

// ---- Limits ----

void TestPreviewPlayerSim::plainLimitRefuses()
{
    // The plain limit is five. Cameras 1 to 5 fill it without a message, and camera 6 is refused:
    // Open() finds no window for it, the count stays at five and one box explains why.
    QCOMPARE(PreviewPlayerWidget::GetMaxInstance(), 5);
    for (int camId = 1; camId <= 5; ++camId) {
        QVERIFY(Open(Camera(camId)));
    }
    QVERIFY(Boxes().isEmpty());
    QVERIFY(!Open(Camera(6)));
    QCOMPARE(AllPreviews().size(), 5);
    QCOMPARE(Boxes().size(), 1);
    QVERIFY(Boxes().first()->GetMsgLabel()->text().contains(QStringLiteral("reached the limit")));
    // The first preview comes to the front instead of a new one.
    QVERIFY(Open(Camera(1)));
    // An open preview is looked for before the limit is applied. With five windows open, asking
    // for camera 1 again therefore succeeds and adds none.
    QCOMPARE(AllPreviews().size(), 5);
}

// Unlike the plain previews, alerts are never refused: at the limit a window closes to make room.
// With a limit of 3 and cameras 1, 2, 3, 2, 4 the count stays at 3, and the repeated camera 2
// costs nobody their window.
void TestPreviewPlayerSim::alertLimitClosesOldest()
{
    AlertPreviewPlayerWidget::SetPopoutMaxCnt(3);
    // QPointer turns null when its window is deleted, so the survivors can be counted afterwards
    // without touching a deleted object.
    QList<QPointer<PreviewPlayerWidget>> open;
    for (int camId = 1; camId <= 3; ++camId) {
        AlertPreviewPlayerWidget::OpenAlertPreviewerWin(m_dialog, camId, QStringLiteral("alert %1").arg(camId));
        open.append(PreviewPlayerWidget::GetPreviewer(Camera(camId, PREVIEW_PLAYER_ALERT)));
        QVERIFY(open.last());
        QVERIFY(open.last()->GetWindowFlag() & WINDOW_FLAG_ALERT_POS);
    }
    // An alert of an open preview's camera brings it up, nothing closes.
    AlertPreviewPlayerWidget::OpenAlertPreviewerWin(m_dialog, 2, QStringLiteral("again"));
    QCOMPARE(PreviewPlayerWidget::GetPreviewerList(PREVIEW_PLAYER_ALERT).size(), 3);
    // A fourth camera closes one of the three.
    AlertPreviewPlayerWidget::OpenAlertPreviewerWin(m_dialog, 4, QStringLiteral("alert 4"));
    QCOMPARE(PreviewPlayerWidget::GetPreviewerList(PREVIEW_PLAYER_ALERT).size(), 3);
    QVERIFY(PreviewPlayerWidget::GetPreviewer(Camera(4, PREVIEW_PLAYER_ALERT)));
    // A closed window may still exist until its deferred deletion, so a pointer that is not null
    // does not prove it open; it must also be in the registry. Two of the first three remain
    // beside camera 4.
    QCOMPARE(std::count_if(open.cbegin(), open.cend(),
                           [](const QPointer<PreviewPlayerWidget> &w) {
                               return w && PreviewPlayerWidget::GetPreviewerList(PREVIEW_PLAYER_ALERT).contains(w);
                           }),
             2);
    // The plain registry is another list.
    QVERIFY(PreviewPlayerWidget::GetPreviewerList(PREVIEW_PLAYER_DEFAULT).isEmpty());
    // Making room happens silently: no limit message may appear for an alert.
    QVERIFY(Boxes().isEmpty());
}

// The limit is held within 0 to 10, so 25 becomes 10 and -4 becomes 0.
void TestPreviewPlayerSim::popoutCountIsClamped_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("limit");
    QTest::newRow("inside") << 4 << 4;
    QTest::newRow("above ten") << 25 << 10;
    QTest::newRow("negative") << -4 << 0;
    QTest::newRow("zero") << 0 << 0;
}

void TestPreviewPlayerSim::popoutCountIsClamped()
{
    QFETCH(int, set);
    QFETCH(int, limit);
    AlertPreviewPlayerWidget::SetPopoutMaxCnt(set);
    QCOMPARE(AlertPreviewPlayerWidget::GetMaxInstance(), limit);
    // With no alert window open there is nothing to close, and the call still reports success, so
    // an opener is not stopped by it.
    QVERIFY(AlertPreviewPlayerWidget::CloseLastApp());
    if (limit == 0) {
        // Every new alert preview replaces the open one.
        AlertPreviewPlayerWidget::OpenAlertPreviewerWin(m_dialog, 1, QString());
        AlertPreviewPlayerWidget::OpenAlertPreviewerWin(m_dialog, 2, QString());
        // A limit of 0 does not block alerts. The window for camera 1 opens, and that for camera 2
        // takes its place, so exactly one is left and it shows the newer camera.
        QCOMPARE(PreviewPlayerWidget::GetPreviewerList(PREVIEW_PLAYER_ALERT).size(), 1);
        QCOMPARE(PreviewPlayerWidget::GetPreviewerList(PREVIEW_PLAYER_ALERT).first()->GetParam().camIdOnHost, 2);
    }
}

// These previews have their own limit of ten. Eleven cameras are opened in turn: the eleventh is
// there, nine of the first ten are left, and 9 + 1 = 10.
void TestPreviewPlayerSim::actionRuleLimitClosesOldest()
{
    for (int camId = 1; camId <= 11; ++camId) {
        // Action rules open without a dialog at hand, so null is passed and the window has to find
        // its own place.
        ActRulePreviewPlayerWidget::OpenPreviewerWin(nullptr, camId);
    }
    const QList<PreviewPlayerWidget *> open = PreviewPlayerWidget::GetPreviewerList(PREVIEW_PLAYER_ACT_RULE);
    QCOMPARE(open.size(), 10);
    QVERIFY(PreviewPlayerWidget::GetPreviewer(Camera(11, PREVIEW_PLAYER_ACT_RULE)));
    int kept = 0;
    for (int camId = 1; camId <= 10; ++camId) {
        kept += PreviewPlayerWidget::GetPreviewer(Camera(camId, PREVIEW_PLAYER_ACT_RULE)) != nullptr;
    }
    QCOMPARE(kept, 9);
    QCOMPARE(PreviewPlayerWidget::GetPreviewer(Camera(11, PREVIEW_PLAYER_ACT_RULE))->GetAppTitle(),
             QStringLiteral("Action Rule Preview - Camera"));
}

// ---- Camera requests ----

void TestPreviewPlayerSim::failedCameraRequestShowsDisconnected()
{
    // The script makes the simulator answer the camera request with an error. It has to be set
    // before the window opens, because the request goes out during opening.
    Json::Value failure;
    failure["match"]["api"] = "BORV.Vantory.Camera";
    failure["match"]["method"] = "GetInfo";
    failure["reply"]["success"] = false;
    failure["reply"]["error"]["code"] = 117;
    QVERIFY(m_sim.Script(failure));
    PreviewPlayerWidget *window = OpenPlayed(Camera(1));
    QVERIFY(window);
    // A refused request ends in a hint on the picture, not in a closed window, so the user sees
    // which preview failed.
    QCOMPARE(window->GetView()->GetPlayer()->GetMaskHintType(), MASK_CAM_DISCONNECTED);
    QVERIFY(window->isVisible());
}

void TestPreviewPlayerSim::closingAbortsTheCameraRequest()
{
    // The reply is held back for 400 ms, which leaves time to look at the loading state and to
    // close the window while the request is still running.
    Json::Value slow;
    slow["match"]["api"] = "BORV.Vantory.Camera";
    slow["match"]["method"] = "GetInfo";
    slow["delay_ms"] = 400;
    QVERIFY(m_sim.Script(slow));
    QPointer<PreviewPlayerWidget> window = Open(Camera(1));
    QVERIFY(window);
    // Proves that the request is really in flight. Otherwise the zero after closing would be no
    // evidence of an abort.
    QVERIFY(window->GetCamRequestId() > 0);
    QCOMPARE(window->GetView()->GetPlayer()->GetMaskHintType(), MASK_LOADING);
    window->SlotClose();
    // Closing drops the request at once and takes the window out of the registry, but deletes it
    // later. That is why the object can still be read here and why its end is polled below.
    QCOMPARE(window->GetCamRequestId(), 0);
    QVERIFY(AllPreviews().isEmpty());
    // The late reply reaches nothing: the request is gone, or it answered into no window.
    QVERIFY(WebApiIdle::Wait());
    QTRY_VERIFY_WITH_TIMEOUT(!window, kWaitMs);
}

// ---- Status and server changes ----

void TestPreviewPlayerSim::statusMovesThePatrolButton()
{
    PreviewPlayerWidget *window = OpenPlayed(Patrol(5, {1, 2}));
    QVERIFY(window);
    QPushButton *button = window->GetPatrolButton();
    QVERIFY(button);
    QCOMPARE(button->size(), QSize(48, 48));
    // The button keeps 6 pixels of distance from the right and bottom edges: 48 for its size plus
    // 6 makes the 54 taken off the cell's width and height.
    QCOMPARE(button->pos(), QPoint(window->GetView()->width() - 54, window->GetView()->height() - 54));
    // The button stays hidden until the status stream has reported the camera, which takes a cycle
    // or more after opening.
    QTRY_VERIFY_WITH_TIMEOUT(!button->isHidden(), kWaitMs);
    button->setChecked(true);
    // Checking the button starts the tour. The timer id makes that visible, so its return to 0
    // further down shows that the tour really ended.
    QVERIFY(window->GetPatrolTimerId() != 0);
    Json::Value item;
    item["crvId"] = 0;
    item["type"] = "camera";
    item["id"] = 2;
    // Status 5 takes the camera away and status 1 brings it back. Losing it hides the button,
    // unchecks it and stops the timer together; a tour left running would go on sending moves to a
    // camera that is not there.
    item["connStatus"] = 5;
    Json::Value body;
    body["item"] = item;
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/cam_status"), body), "success", false));
    QTRY_VERIFY_WITH_TIMEOUT(button->isHidden(), kWaitMs);
    QVERIFY(!button->isChecked());
    QCOMPARE(window->GetPatrolTimerId(), 0);
    body["item"]["connStatus"] = 1;
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/cam_status"), body), "success", false));
    QTRY_VERIFY_WITH_TIMEOUT(!button->isHidden(), kWaitMs);
    // A returning camera gives the button back but does not resume the tour; the user has to start
    // it again.
    QVERIFY(!button->isChecked());
    // Another item's status leaves the button alone.
    CameraStatusInfo other(ItemIdentifier(LAYOUT_ITEM_CAMERA, 1, 0));
    // The same status 5, now for camera 1, is handed straight to the slot. The slot has to compare
    // the item before acting, since statuses of all cameras pass through it.
    other.connStatus = 5;
    window->SlotUpdateCamStatus(other);
    QVERIFY(!button->isHidden());
}

void TestPreviewPlayerSim::cameraChangesRestart_data()
{
    // The rows differ in what is left of the record. A renamed camera plays on under its new name,
    // one marked deleted keeps its record and name but shows the deleted hint, and a removed one
    // has no record, so its name is empty and it counts as disconnected.
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("mask");  // -1: plays
    QTest::addColumn<QString>("name");
    QTest::newRow("renamed") << R"({"kind": "camera", "update": {"id": 1, "name": "Hall"}, "eventTask": true})"
                             << -1 << "Hall";
    QTest::newRow("marked deleted")
        << R"({"kind": "camera", "update": {"id": 1, "deleted": true}, "eventTask": true})" << int(MASK_CAM_DELETED)
        << "Lobby";
    QTest::newRow("removed: no record") << R"({"kind": "camera", "delete": 1, "eventTask": true})"
                                        << int(MASK_CAM_DISCONNECTED) << "";
}

void TestPreviewPlayerSim::cameraChangesRestart()
{
    QFETCH(QString, change);
    QFETCH(int, mask);
    QFETCH(QString, name);
    QVERIFY(OpenPushSocket());
    // The changes in these rows are sent as event tasks, so the task queue has to run to work them
    // off.
    TaskQueueMgr::GetInstance()->SlotStart();
    PreviewPlayerWidget *window = OpenPlayed(Camera(1));
    QVERIFY(window);
    const int before = Calls("BORV.Vantory.Camera", "GetInfo");
    Json::Value body;
    // Parse() returns 0 on success, which catches a typing error in a row before the change is
    // sent.
    QCOMPARE(VTRYJson::Parse(change.toStdString(), body), 0);
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/change"), body)["success"].asBool());
    // Exactly one further request is expected per change. The name is read only after this request
    // has been answered, because the restart sets it.
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Camera", "GetInfo"), before + 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(window->GetCamRequestId(), 0, kWaitMs);
    QCOMPARE(window->GetParam().name, name);
    BorvPlayer *player = window->GetView()->GetPlayer();
    if (mask < 0) {
        QTRY_COMPARE_WITH_TIMEOUT(window->GetView()->GetInfoBarTitle(), name, kWaitMs);
        QCOMPARE(window->GetView()->GetMediaInfo().cameraId, 1);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(int(player->GetMaskHintType()), mask, kWaitMs);
    }
    // A list with an empty part still names the camera; another camera's change does nothing.
    const int after = Calls("BORV.Vantory.Camera", "GetInfo");
    // The slot takes a comma-separated list of ids. "3" does not hold camera 1 and must do
    // nothing, while "5,,1" does in spite of its empty part. Together they may add one request: a
    // restart for "3" as well would make it two.
    window->SlotUpdateCamInfo(QStringLiteral("3"));
    window->SlotUpdateCamInfo(QStringLiteral("5,,1"));
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Camera", "GetInfo"), after + 1, kWaitMs);
}

void TestPreviewPlayerSim::posChangeRestartsWithTheNewCamera()
{
    QVERIFY(OpenPushSocket());
    PreviewPlayerParam pos = Camera(1, PREVIEW_PLAYER_POS);
    pos.posIdOnHost = 31;
    pos.posIdOnRec = 31;
    pos.name = QStringLiteral("Till 1");
    PreviewPlayerWidget *window = OpenPlayed(pos);
    QVERIFY(window);
    // The test set only the host's camera id, so the preview has filled in the recorder's id
    // itself.
    QCOMPARE(window->GetParam().camIdOnRec, 1);
    const int before = Calls("BORV.Vantory.Camera", "GetInfo");
    Json::Value change;
    change["kind"] = "pos";
    change["update"]["id"] = 31;
    change["update"]["name"] = "Till one";
    // The POS device moves from camera 1 to camera 2 and gets a new name in the same change. The
    // window stays, but has to request the new camera and must not keep the old pairing.
    change["update"]["pairedcam_id"] = 2;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/change"), change)["success"].asBool());
    // The parameter is replaced before the new request goes out, so it is waited for first, then
    // the request, and last the title that comes with the reply.
    QTRY_COMPARE_WITH_TIMEOUT(window->GetParam().camIdOnHost, 2, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Camera", "GetInfo"), before + 1, kWaitMs);
    QCOMPARE(window->GetParam().name, QStringLiteral("Till one"));
    QTRY_COMPARE_WITH_TIMEOUT(window->GetView()->GetInfoBarTitle(), QStringLiteral("Till one"), kWaitMs);
}

// The reverse of the POS case: here the change takes the camera away, and the restart must not
// send a request.
void TestPreviewPlayerSim::speakerChangeRestarts()
{
    QVERIFY(OpenPushSocket());
    PreviewPlayerParam speaker;
    speaker.type = PREVIEW_PLAYER_IPSPEAKER;
    speaker.speakerIdOnHost = 41;
    speaker.speakerIdOnRec = 41;
    speaker.camIdOnHost = 1;
    speaker.camIdOnRec = 1;
    speaker.pairedCamEnabled = true;
    speaker.name = QStringLiteral("Hall speaker");
    PreviewPlayerWidget *window = OpenPlayed(speaker);
    QVERIFY(window);
    const int before = Calls("BORV.Vantory.Camera", "GetInfo");
    // Unpaired on the server: the preview restarts as the speaker alone, without a camera request.
    Json::Value change;
    change["kind"] = "speaker";
    change["update"]["id"] = 41;
    change["update"]["name"] = "Hall two";
    change["update"]["pairedCamEnabled"] = false;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/change"), change)["success"].asBool());
    // The new name is the sign that the change has arrived. Counting requests before it would
    // prove nothing, as the restart might not have happened yet.
    QTRY_COMPARE_WITH_TIMEOUT(window->GetParam().name, QStringLiteral("Hall two"), kWaitMs);
    QVERIFY(!window->GetParam().pairedCamEnabled);
    QTRY_VERIFY_WITH_TIMEOUT(window->GetView()->GetMediaInfo().lvInfo.speakerOnly, kWaitMs);
    QVERIFY(WebApiIdle::Wait());
    // Compared only after the speaker-only state is reached and the requests are idle, so a late
    // camera request would still be noticed.
    QCOMPARE(Calls("BORV.Vantory.Camera", "GetInfo"), before);
}

// ---- Doors ----

void TestPreviewPlayerSim::doorOperationsFromTheServer_data()
{
    // The operations are bits: 0x1 | 0x4 = 5 for door 101 and 2 for door 103. Door 999 is not in
    // the server's record and gets 0, so an unknown door offers no operation instead of a default
    // set.
    QTest::addColumn<int>("doorId");
    QTest::addColumn<int>("camId");
    QTest::addColumn<int>("priv");
    QTest::newRow("lock and access") << 101 << 1 << (0x1 | 0x4);
    QTest::newRow("unlock only") << 103 << 2 << 0x2;
    QTest::newRow("a door the record does not name: nothing") << 999 << 1 << 0;
}

void TestPreviewPlayerSim::doorOperationsFromTheServer()
{
    QFETCH(int, doorId);
    QFETCH(int, camId);
    QFETCH(int, priv);
    PreviewPlayerParam door = Camera(camId, PREVIEW_PLAYER_DOOR);
    door.doorId = doorId;
    // The parameter carries no operation bits, so whatever the cell and its log panel show must
    // have come from the server's record.
    PreviewPlayerWidget *window = OpenPlayed(door);
    QVERIFY(window);
    QCOMPARE(window->minimumWidth(), 640 + 76);
    auto *cell = qobject_cast<BorvDoorView *>(window->GetView());
    QVERIFY(cell);
    QCOMPARE(window->GetAppTitle(), QStringLiteral("Preview - Door"));
    // The item id is set when the reply is handled. Waiting for it first lets the operation bits
    // be compared directly afterwards.
    QTRY_COMPARE_WITH_TIMEOUT(cell->GetMediaInfo().lvInfo.itemId, doorId, kWaitMs);
    QCOMPARE(cell->GetMediaInfo().lvInfo.operationPriv, priv);
    QCOMPARE(cell->GetLogPanel()->GetOperationPriv(), priv);
    // The log panel opening widens the window and its minimum by the panel's growth.
    const int width = window->width();
    const int minimum = window->minimumWidth();
    // The spy has to exist before the panel opens, or the first width changes would be missed.
    QSignalSpy grown(cell, &BorvLiveviewView::SigLogPanelWidthChanged);
    cell->SlotExpandPanel(true);
    int diff = 0;
    // The panel may report its growth in several steps, so the changes are added up. The window
    // and its minimum must both have grown by this sum.
    for (const QList<QVariant> &change : grown) {
        diff += change.first().toInt();
    }
    // If the panel had not grown, the two comparisons below would hold for an unchanged window.
    QVERIFY(diff > 0);
    QCOMPARE(window->minimumWidth(), minimum + diff);
    QCOMPARE(window->width(), width + diff);
}

// ---- Patrol tour ----

void TestPreviewPlayerSim::patrolTour()
{
    // Presets A, B, C at positions 3, 1, 2, ten seconds apart.
    PreviewPlayerWidget *window = OpenPlayed(Patrol(10, {3, 1, 2}));
    // The tour of 3, 1, 2 is deliberately unsorted, so visiting the presets by number would fail.
    // The widget turns the 10 seconds into 10000 ms.
    QVERIFY(window);
    QCOMPARE(window->GetPatrolInterval(), 10000);
    QCOMPARE(window->GetPresetCount(), 3);
    QPushButton *button = window->GetPatrolButton();
    QVERIFY(button);
    // Asks the simulator each time it is called, so it reports the moves that really arrived and
    // not what the widget believes it sent.
    auto positions = [this] {
        QList<int> out;
        for (const Json::Value &call : GoPresets()) {
            out << JsonIn(call, "position", -1);
        }
        return out;
    };
    // Checking the button goes to the first preset at once; the timer covers only the time until
    // the second.
    button->setChecked(true);
    QTRY_COMPARE_WITH_TIMEOUT(positions(), (QList<int>{3}), kWaitMs);
    QCOMPARE(m_clock.timers.size(), 1);
    QCOMPARE(m_clock.timers.first().interval, 10000);
    // One millisecond short of the interval nothing may move, and the next single millisecond
    // brings preset 1. Waiting for idle requests in between makes sure that no move is merely
    // late.
    m_clock.Advance(9999);
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(positions(), (QList<int>{3}));
    m_clock.Advance(1);
    QTRY_COMPARE_WITH_TIMEOUT(positions(), (QList<int>{3, 1}), kWaitMs);
    QCOMPARE(window->GetPresetIndex(), 1);
    m_clock.Advance(10000);
    QTRY_COMPARE_WITH_TIMEOUT(positions(), (QList<int>{3, 1, 2}), kWaitMs);
    // The last preset is reached, but the tour is still on: it keeps its stay time like the
    // others.
    QVERIFY(button->isChecked());
    // The tick after the last preset ends the tour instead of starting over. The button is
    // unchecked, the timer is gone, and the number of moves stays at three.
    m_clock.Advance(10000);
    QVERIFY(!button->isChecked());
    QVERIFY(m_clock.timers.isEmpty());
    QCOMPARE(window->GetPatrolTimerId(), 0);
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(positions().size(), 3);
    for (const Json::Value &call : GoPresets()) {
        // The moves are marked as coming from a preview; an absent mark would read as false and
        // fail.
        QVERIFY(JsonIn(call, "isPreview", false));
    }
}

// A patrol without presets can be started, and its timer runs, but the first tick after 5 × 1000
// ms finds nowhere to go and ends it. No move may reach the camera, neither at the start nor at
// that tick.
void TestPreviewPlayerSim::patrolWithoutPresetsStopsAtTheFirstTick()
{
    PreviewPlayerWidget *window = OpenPlayed(Patrol(5, {}));
    QVERIFY(window);
    window->GetPatrolButton()->setChecked(true);
    QCOMPARE(m_clock.timers.size(), 1);
    m_clock.Advance(5000);
    QVERIFY(!window->GetPatrolButton()->isChecked());
    QVERIFY(m_clock.timers.isEmpty());
    QVERIFY(WebApiIdle::Wait());
    // Json sizes are unsigned and QCOMPARE wants both sides of the same type, hence the 0u.
    QCOMPARE(GoPresets().size(), 0u);
}

void TestPreviewPlayerSim::newPatrolStopsTheTour()
{
    PreviewPlayerWidget *window = OpenPlayed(Patrol(10, {3, 1, 2}));
    QVERIFY(window);
    window->GetPatrolButton()->setChecked(true);
    // One step into the tour, so that the index is 1 and its return to 0 below can be seen.
    m_clock.Advance(10000);
    QCOMPARE(window->GetPresetIndex(), 1);
    // The PTZ app opens the same patrol preview again with another tour.
    PreviewPlayerParam changed = Patrol(4, {2});
    // The kind and the camera are the same, so the window is reused although the tour differs. It
    // must stop the old tour before taking the new one: an index of 1 would lie outside the new
    // list with its single preset.
    QCOMPARE(Open(changed), window);
    QCOMPARE(AllPreviews().size(), 1);
    QVERIFY(!window->GetPatrolButton()->isChecked());
    QVERIFY(m_clock.timers.isEmpty());
    QCOMPARE(window->GetPatrolInterval(), 4000);
    QCOMPARE(window->GetPresetCount(), 1);
    QCOMPARE(window->GetPresetIndex(), 0);
    // Closing ends a running tour too.
    window->GetPatrolButton()->setChecked(true);
    // The new tour can be started with one timer. Closing the window must remove it, or the clock
    // would later call into a closed preview.
    QCOMPARE(m_clock.timers.size(), 1);
    window->SlotClose();
    QVERIFY(m_clock.timers.isEmpty());
}

// ---- Closing ----

void TestPreviewPlayerSim::closeWithManualRecording_data()
{
    // The question appears only when the camera is recording and the user may control manual
    // recording. Without the right there is nothing the user could decide, so the window just
    // closes.
    QTest::addColumn<bool>("recording");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("stopFails");
    QTest::addColumn<bool>("asks");
    QTest::newRow("not recording: closes") << false << true << false << false;
    QTest::newRow("recording without the right: closes") << true << false << false << false;
    QTest::newRow("recording: asks, stops") << true << true << false << true;
    QTest::newRow("the stop fails: the error shows") << true << true << true << true;
}

void TestPreviewPlayerSim::closeWithManualRecording()
{
    QFETCH(bool, recording);
    QFETCH(bool, allowed);
    QFETCH(bool, stopFails);
    QFETCH(bool, asks);
    // Operation 0 (manual recording) is the first flag; "0" allows it.
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"),
                                          (allowed ? QStringLiteral("0") : QStringLiteral("1")) + QString(69, QLatin1Char('0')));
    // The failure is scripted for the recording call alone, so the preview itself still opens and
    // plays normally.
    if (stopFails) {
        Json::Value failure;
        failure["match"]["api"] = "BORV.Vantory.ExternalRecording";
        failure["match"]["method"] = "Record";
        failure["reply"]["success"] = false;
        failure["reply"]["error"]["code"] = 117;
        QVERIFY(m_sim.Script(failure));
    }
    QPointer<PreviewPlayerWidget> window = OpenPlayed(Camera(1));
    QVERIFY(window);
    BorvOsdPanel *osd = window->GetView()->GetOsdPanel();
    QVERIFY(osd->GetOsdButton(OSD_BTN_MANUAL_REC));
    // Sets the button's state without a click, so no start request is sent. The check further down
    // relies on this, as it expects the stop to be the only recording request.
    osd->SetBtnChecked(OSD_BTN_MANUAL_REC, recording, true);
    QCOMPARE(window->IsManualRecording(), recording);
    // This is the close that asks first. SlotClose(), used elsewhere in the tests, closes without
    // a question.
    window->SlotCheckClose();
    if (!asks) {
        QVERIFY(AllPreviews().isEmpty());
        QVERIFY(m_dialog->findChildren<ManualRecordConfirmWindow *>().isEmpty());
        return;
    }
    // While the question is open the preview has to stay, since the user can still decide against
    // closing.
    QCOMPARE(AllPreviews().size(), 1);
    ManualRecordConfirmWindow *confirm = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((confirm = m_dialog->findChild<ManualRecordConfirmWindow *>()) != nullptr, kWaitMs);
    // Stopping is preselected, so pressing OK alone ends the recording.
    QVERIFY(confirm->GetStopButton()->isChecked());
    confirm->GetButton(BOTTOM_BTN_OK)->click();
    // The window closes with the OK and does not wait for the server. The stop request therefore
    // has to outlive it, which the failing row puts to the test.
    QVERIFY(AllPreviews().isEmpty());
    // Where the stop succeeds, the simulator must have recorded one request, a stop for camera 1.
    // In the failing row the scripted reply answers instead, so its record of requests is not
    // consulted.
    QTRY_VERIFY_WITH_TIMEOUT(
        [this] {
            const Json::Value requests =
                m_sim.Control("GET", QStringLiteral("/__sim/external_recording"))["data"]["requests"];
            return requests.size() == 1 && requests[0u]["action"].asString() == "stop" &&
                   requests[0u]["cameraIds"].asString() == "1";
        }() || stopFails,
        kWaitMs);
    if (stopFails) {
        // The window is gone; the server's error text still reaches the user.
        QTRY_COMPARE_WITH_TIMEOUT(Boxes().size(), 1, kWaitMs);
        QVERIFY2(!Boxes().first()->GetMsgLabel()->text().isEmpty(), "error text");
    } else {
        // The stop's answer has been handled.
        QVERIFY(WebApiIdle::Wait());
        QVERIFY(Boxes().isEmpty());
    }
}

void TestPreviewPlayerSim::recordItemStartsManualRecording_data()
{
    // Two cameras are used because they reach the source list in different ways; the statuses and
    // the record button must work the same for both.
    QTest::addColumn<int>("camera");
    QTest::newRow("Lobby, in the source list") << 1;
    QTest::newRow("Hall Stream, past the source list's generated cameras") << 16;
}

// The on-screen record item of a preview asks the camera's server to start recording by hand;
// the server then shows the camera recording so (the status stream's manual recording), and the
// item stays lit through the statuses that follow; a second click stops it.
void TestPreviewPlayerSim::recordItemStartsManualRecording()
{
    QFETCH(int, camera);
    // Seventy zeros leave no operation flag set to 1, so manual recording is allowed as well.
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString(70, QLatin1Char('0')));
    QPointer<PreviewPlayerWidget> window = OpenPlayed(Camera(camera));
    QVERIFY(window);
    QTRY_COMPARE_WITH_TIMEOUT(window->GetView()->GetMediaInfo().cameraId, camera, kWaitMs);
    BorvOsdPanel *osd = window->GetView()->GetOsdPanel();
    QPushButton *record = osd->GetOsdButton(OSD_BTN_MANUAL_REC);
    QVERIFY(record);
    // The item must start unlit. A click toggles, so from a lit state the first click would send a
    // stop.
    QVERIFY(!osd->IsBtnChecked(OSD_BTN_MANUAL_REC));
    const ItemIdentifier item(LAYOUT_ITEM_CAMERA, camera, 0);
    // Gives -1 as long as no status has come in, which cannot be confused with one of the statuses
    // compared below.
    auto connStatus = [&item] {
        return CamStatusMgr::GetInstance()->HasStatus(item)
                   ? CamStatusMgr::GetInstance()->GetCameraStatus(item).connStatus
                   : -1;
    };
    // The click waits until the camera is reported with status 1, so that the later change to 3 is
    // due to the recording.
    QTRY_COMPARE_WITH_TIMEOUT(connStatus(), 1, kWaitMs);
    // The server's pushes of the camera's record reach the source list too, which holds every
    // camera of the camera list, keeps it and follows its recording (a camera it lost would leave
    // Live View's cells without a camera).
    QVERIFY(OpenPushSocket());
    QCOMPARE(GlobalStore::GetSrcList()->GetCamInfo(0, camera, 0, 0).id, camera);
    // Looks the camera up again on each call, because a push may have replaced the record in the
    // list since the last one.
    auto sourceRecStatus = [camera] {
        return GlobalStore::GetSrcList()->GetCamInfo(0, camera, 0, 0).addon.recStatus;
    };
    // Each call asks the simulator anew, so the result can be polled and counts what it has
    // received so far.
    auto requests = [this] {
        return m_sim.Control("GET", QStringLiteral("/__sim/external_recording"))["data"]["requests"];
    };
    record->click();
    QTRY_VERIFY_WITH_TIMEOUT(requests().size() == 1, kWaitMs);
    QCOMPARE(QString::fromStdString(requests()[0u]["action"].asString()), QStringLiteral("start"));
    QCOMPARE(QString::fromStdString(requests()[0u]["cameraIds"].asString()), QString::number(camera));
    // The server took it: the window that asks how the recording ends opens, and no refusal.
    QPointer<ManualRecWin> how;
    // The assignment inside the condition keeps the window that was found last. The pointer clears
    // itself when the window closes, which is used after SlotOk().
    QTRY_VERIFY_WITH_TIMEOUT((how = osd->GetOsdActionHelper()->GetManualRecWin()) != nullptr, kWaitMs);
    QVERIFY(window->findChildren<BorvMsgWidget *>().isEmpty());
    QVERIFY(window->IsManualRecording());
    // The recording has to show in both places: status 3 in the status stream and recording status
    // 6 in the source list. They are fed separately, so each is waited for on its own.
    QTRY_COMPARE_WITH_TIMEOUT(connStatus(), 3, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(sourceRecStatus(), 6, kWaitMs);
    // "Stop manually": nothing more is sent, and the statuses of the next cycles keep it lit.
    how->GetManualStopChoice()->setChecked(true);
    how->SlotOk();
    QTRY_VERIFY(!how);
    // The number of parts the status stream has sent so far, used as a measure of passed cycles in
    // place of a fixed sleep.
    const auto parts = [this] {
        return JsonIn(VTRYJson::MemberOrNull(m_sim.Control("GET", QStringLiteral("/__sim/cam_status")), "data"),
                      "parts", 0);
    };
    const int seen = parts();
    // More than two further parts means at least three. With that many, a status that switched the
    // item off would have gone out, and the events handled next let the client take in what has
    // arrived.
    QTRY_VERIFY_WITH_TIMEOUT(parts() > seen + 2, kWaitMs);
    QCoreApplication::processEvents();
    QVERIFY(window->IsManualRecording());
    // Choosing the manual stop changes nothing on the server: the recording runs on from the first
    // start request.
    QCOMPARE(int(requests().size()), 1);
    // The item's next click stops it.
    record->click();
    // The same item now sends a stop, because it is lit. The requests add up, so this one is at
    // index 1.
    QTRY_VERIFY_WITH_TIMEOUT(requests().size() == 2, kWaitMs);
    QCOMPARE(QString::fromStdString(requests()[1u]["action"].asString()), QStringLiteral("stop"));
    QTRY_COMPARE_WITH_TIMEOUT(connStatus(), 1, kWaitMs);
    QVERIFY(!window->IsManualRecording());
    // The list only has to leave the recording status; which one follows depends on the camera's
    // schedule and is left open. The last check makes sure that these updates did not drop the
    // camera from the list.
    QTRY_VERIFY_WITH_TIMEOUT(sourceRecStatus() != 6, kWaitMs);
    QCOMPARE(GlobalStore::GetSrcList()->GetCamInfo(0, camera, 0, 0).id, camera);
}

// ---- Entry points ----

void TestPreviewPlayerSim::actionRulePush()
{
    // The handler has to be connected before the push is sent, since a push without a receiver
    // opens nothing.
    PreviewOpener::ConnectBackgroundPreviews(BackgroundWsHandler::GetInstance());
    QVERIFY(OpenPushSocket());
    Json::Value body;
    // Camera 1 is named twice. The list 1, 2, 1 must give two windows, because the second mention
    // finds the first window again.
    body["camIds"].append(1);
    body["camIds"].append(2);
    body["camIds"].append(1);
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/push/pop_preview"), body)["success"].asBool());
    QTRY_COMPARE_WITH_TIMEOUT(PreviewPlayerWidget::GetPreviewerList(PREVIEW_PLAYER_ACT_RULE).size(), 2, kWaitMs);
    PreviewPlayerWidget *lobby = PreviewPlayerWidget::GetPreviewer(Camera(1, PREVIEW_PLAYER_ACT_RULE));
    QVERIFY(lobby);
    // The push carries ids only, so the preview must have looked the name up itself.
    QCOMPARE(lobby->GetParam().name, QStringLiteral("Lobby"));
    QCOMPARE(int(lobby->GetType()), int(APP_ACT_RULE_CAM_PREVIEW));
}

void TestPreviewPlayerSim::kitOpenerOpensPreviews()
{
    // No opener may be left from an earlier test; cleanup() uninstalls it for this reason.
    QVERIFY(!PreviewOpenerIf::GetInstance());
    PreviewOpener::Install();
    // The last argument chooses the kind: true opens an intercom preview, false a plain one. Code
    // that knows only the interface can open both without depending on the preview classes.
    PreviewOpenerIf::GetInstance()->OpenCameraPreview(m_dialog, 1, QStringLiteral("Lobby"), true);
    PreviewOpenerIf::GetInstance()->OpenCameraPreview(m_dialog, 2, QStringLiteral("Parking Lot"), false);
    // Counted by kind rather than by registry. Both windows share the plain registry, where the
    // count would be 2 and would not tell them apart.
    QCOMPARE(PreviewPlayerWidget::GetPreviewerListByType(PREVIEW_PLAYER_INTERCOM).size(), 1);
    QCOMPARE(PreviewPlayerWidget::GetPreviewerListByType(PREVIEW_PLAYER_DEFAULT).size(), 1);
    QCOMPARE(int(PreviewPlayerWidget::GetPreviewerListByType(PREVIEW_PLAYER_INTERCOM).first()->GetView()->GetViewType()),
             int(VIEW_TYPE_INTERCOM_PREVIEW));
}

// The desktop's camera-preview shortcut opens the window and launches it with the camera.
void TestPreviewPlayerSim::desktopShortcutLaunch()
{
    // The window is first created without an item and gets its camera only from the launch data.
    // This is the reverse of OpenPreviewerWin(), where the item is known from the start.
    auto *window = qobject_cast<PreviewPlayerWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_PREVIEW_PLAYER, 0, m_dialog));
    QVERIFY(window);
    Json::Value launch;
    // The camera id and the title sit one level down, under "param", as the shortcut stores them.
    launch["param"]["camId"] = 2;
    launch["param"]["title"] = "Parking Lot";
    BorvAppWindow::LaunchShortcutApp(window, launch);
    QVERIFY(window->isVisible());
    QCOMPARE(window->GetParam().camIdOnHost, 2);
    // Launching must start playback by itself: the camera request is answered first, and then the
    // cell's media shows camera 2.
    QTRY_COMPARE_WITH_TIMEOUT(window->GetCamRequestId(), 0, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(window->GetView()->GetMediaInfo().cameraId, 2, kWaitMs);
    QCOMPARE(window->GetAppTitle(), QStringLiteral("Preview - Camera"));
    // The window is found again by the item it shows.
    QCOMPARE(PreviewPlayerWidget::GetPreviewer(Camera(2)), window);
}

QTEST_MAIN(TestPreviewPlayerSim)
#include "tst_PreviewPlayerSim.moc"
