// The live view analytics window against the simulator (its cameras' analytics members: camera 1
// a No-Idle Zone with direction 2, camera 2 a Foreign Object whose object size is out of range,
// camera 3 a Motion Detection zone; short moving clips for cameras 1 and 3): one window per
// camera, the controls of each type, the editor's fallbacks for stored values outside the
// lists, the stored values and region a type switch brings back, the booleans each type sends,
// the empty-zone refusal at save and simulation, the direction kept across saves, a failed save
// and a failed load, and the simulation on the moving clip, followed through the window's
// blinking agent.

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/alert/AlertCtrlAgent.h"
#include "apps/analytics/AnalyticsApp.h"
#include "apps/analytics/AnalyticsRules.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutTimer.h"
#include "player/FunctionBase.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/osd/BorvOsdAnlysPanel.h"
#include "player/view/BorvLiveviewView.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvWordWrapCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;

namespace tst_AnalyticsAppSim_ {

// A clip is made by ffmpeg at the first stream; playing waits for it.
constexpr int kPlayMs = 60000;

}  // namespace tst_AnalyticsAppSim_

using namespace tst_AnalyticsAppSim_;

// The simulator and the process-wide instances live for the whole run, while stores, sign-in, main
// dialog and window manager are made anew around each test function and each data row. Tests open
// a window with Open, drive its controls directly, and judge the result by the window's state and
// by the simulator's log of calls.
class tst_AnalyticsAppSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void oneWindowPerCamera();
    void controlsByType_data();
    void controlsByType();
    void editorFallbacks_data();
    void editorFallbacks();
    void typeSwitchBringsStoredValuesBack();
    void booleansSentByType_data();
    void booleansSentByType();
    void emptyZoneRefused();
    void directionKeptAcrossSaves();
    void failedSaveKeepsEverything();
    void failedLoadSavesNothing();
    void simulationBlinksOnTheMovingClip();

private:
    AnalyticsApp *Open(int camId, const QString &name, bool play);
    bool Clip(int camId);
    void SetMembers(int camId, const Json::Value &members);
    QList<Json::Value> Calls(const char *api, const char *method);
    // The window's loads among the camera list calls.
    int Loads();
    QString Status() const;
    BorvMsgWidget *OnlyBox();

    SimServer m_sim;
    // Created in init and deleted in cleanup; it is the parent handed to each window opened here.
    FakeMainDialog *m_dialog = nullptr;
    // A QPointer, so it turns null by itself when the window is destroyed. It refers to the window
    // opened last.
    QPointer<AnalyticsApp> m_app;
};

void tst_AnalyticsAppSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    // The simulator must be running before a test resets it or signs in; its own error text is
    // shown if it can't start.
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    // The players' picture clock and image processing (dewarping, detectors).
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
}

// Takes things down from the users to what they use: notifier off, running jobs finished, and
// queued events delivered while the instances they may refer to still exist. The simulator stops
// last.
void tst_AnalyticsAppSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    FunctionBase::WaitForAllJobs();
    QCoreApplication::sendPostedEvents();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

// Runs before every data row too, so changes one row makes to the simulated cameras don't reach
// the next.
void tst_AnalyticsAppSim::init()
{
    GlobalStore::Reset();
    CMSInfo::GetInstance()->Reset();
    QVERIFY(m_sim.Reset());
    // The clips are requested after the simulator's reset and before any window can ask for a
    // stream. Only cameras 1 and 3 get one, so the tests open no other camera with play set.
    QVERIFY(Clip(1));
    QVERIFY(Clip(3));
    QVERIFY(SimSignIn::SignInWithStores(m_sim, QStringLiteral("admin")));
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

// Message boxes go first and the main dialog last, after the window manager has been freed, so
// windows don't outlive the dialog they were opened on.
void tst_AnalyticsAppSim::cleanup()
{
    DropMsgBoxes();
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    // Objects given to deleteLater would otherwise wait for an event loop. Deleting them here
    // keeps them out of the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Asks the simulator for a short clip: 10 seconds at 10 frames a second make 100 frames, and a
// group of 10 starts a new key frame every second. The result is the answer's success member.
bool tst_AnalyticsAppSim::Clip(int camId)
{
    Json::Value recipe(Json::objectValue);
    recipe["camId"] = camId;
    recipe["video"] = "h264";
    recipe["width"] = 320;
    recipe["height"] = 180;
    recipe["fps"] = 10;
    recipe["gop"] = 10;
    recipe["seconds"] = 10;
    return JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/webstream/clip"), recipe), "success", false);
}

// Overwrites the given members of a simulated camera. It has to run before Open, because the
// window reads the camera's settings while opening.
void tst_AnalyticsAppSim::SetMembers(int camId, const Json::Value &members)
{
    Json::Value body = members;
    body["id"] = camId;
    m_sim.Control("POST", QStringLiteral("/__sim/camera_info/set"), body);
}

// Collects the log entries of one API method in log order, so first() and last() are the oldest
// and newest call. Only answered requests count, which lets a test wait on the list's size until
// the simulator has dealt with a call. The log is fetched anew each time.
QList<Json::Value> tst_AnalyticsAppSim::Calls(const char *api, const char *method)
{
    QList<Json::Value> out;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == api && entry["api_method"].asString() == method &&
            entry["outcome"].asString() == "answered")
            out << entry;
    }
    return out;
}

int tst_AnalyticsAppSim::Loads()
{
    int count = 0;
    // The condition binds tighter than the question mark, so a call adds 1 only if it has both the
    // camera id and the analytics flag. Other camera lists, such as those without camIdList, add
    // 0.
    for (const Json::Value &call : Calls("BORV.Vantory.Camera", "List"))
        count += call["params"].isMember("camIdList") && call["params"]["liveviewAnalytics"].asBool() ? 1 : 0;
    return count;
}

// A hidden status line reads as empty, so text left in it can't satisfy a comparison. The window
// must be open.
QString tst_AnalyticsAppSim::Status() const
{
    BorvStatusWidget *status = m_app->GetBottomBar()->GetStatusWidget();
    return status->isVisible() ? status->GetTextLabel()->GetCompleteText() : QString();
}

// Gives null both for no box and for several, so one QVERIFY on the result proves that exactly one
// is shown.
BorvMsgWidget *tst_AnalyticsAppSim::OnlyBox()
{
    const QList<BorvMsgWidget *> boxes = MsgBoxes();
    return boxes.size() == 1 ? boxes.first() : nullptr;
}

// Opens a camera's window and waits in stages: its load answered, its mask gone and, if asked, its
// picture playing. Null means that a stage timed out or the window vanished. It needs a camera
// without a window, since opening the same camera again sends no new load to wait for.
AnalyticsApp *tst_AnalyticsAppSim::Open(int camId, const QString &name, bool play)
{
    // Counted before opening, so that loads of windows opened earlier in the test aren't taken for
    // this one's.
    const int lists = Loads();
    AnalyticsApp::OpenAnalyticsApp(m_dialog, camId, name);
    m_app = AnalyticsApp::GetAnalyticsApp(camId);
    if (!m_app)
        return nullptr;
    if (!QTest::qWaitFor([&] { return Loads() > lists; }, kWaitMs))
        return nullptr;
    // The wait runs the event loop, in which the window may be destroyed, hence the check of m_app
    // before its use.
    if (!QTest::qWaitFor([this] { return m_app && !m_app->IsMasking(); }, kWaitMs))
        return nullptr;
    // Playing gets the longer limit because the clip may first have to be made.
    if (play && !QTest::qWaitFor([this] { return m_app->IsPlayerPlaying(); }, kPlayMs))
        return nullptr;
    return m_app.data();
}

void tst_AnalyticsAppSim::oneWindowPerCamera()
{
    QVERIFY(Open(1, QStringLiteral("Lobby"), false));
    QCOMPARE(m_app->GetAppTitle(), QStringLiteral("Live View Analytics - Lobby"));
    Json::Value params;
    // Keeps the last call that names a camera. Despite its name, camIdList carries a single
    // number, read below with asInt.
    for (const Json::Value &call : Calls("BORV.Vantory.Camera", "List")) {
        if (call["params"].isMember("camIdList"))
            params = call["params"];
    }
    QCOMPARE(params["camIdList"].asInt(), 1);
    QVERIFY(params["liveviewAnalytics"].asBool());
    QCOMPARE(params["camStm"].asInt(), 1);
    QCOMPARE(m_app->GetTypeBox()->currentData().toInt(), 6);
    // Called directly and not through Open, which would wait for a load that must not come: the
    // window count and the load count both stay at 1.
    AnalyticsApp::OpenAnalyticsApp(m_dialog, 1, QStringLiteral("Lobby"));
    QCOMPARE(AnalyticsApp::GetAnalyticsAppList().size(), 1);
    QCOMPARE(Loads(), 1);
    // Open replaces m_app, so the first window is remembered to show that camera 3 got a different
    // one.
    QPointer<AnalyticsApp> first = m_app;
    QVERIFY(Open(3, QStringLiteral("Loading Dock"), false));
    QCOMPARE(AnalyticsApp::GetAnalyticsAppList().size(), 2);
    QVERIFY(first != m_app);
    QCOMPARE(m_app->GetTypeBox()->currentData().toInt(), 1);
}

void tst_AnalyticsAppSim::controlsByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("zone");
    QTest::addColumn<bool>("objSize");
    QTest::addColumn<bool>("dwell");
    QTest::addColumn<bool>("path");
    QTest::addColumn<bool>("fence");
    QTest::addColumn<bool>("enabled");  // sensitivity, "Show detection frames" and "Simulation"
    // None turns off even the controls that stay visible. Types 4 and 5 have those controls but no
    // zone, and type 6 has no grid zone although it offers dwell time, path and fence.
    QTest::newRow("None") << 0 << false << false << false << false << false << false;
    QTest::newRow("Motion Detection") << 1 << true << false << false << false << false << true;
    QTest::newRow("Missing Object") << 2 << true << false << false << true << false << true;
    QTest::newRow("Foreign Object") << 3 << true << true << false << true << false << true;
    QTest::newRow("Camera Occlusion") << 4 << false << false << false << false << false << true;
    QTest::newRow("Focus Lost") << 5 << false << false << false << false << false << true;
    QTest::newRow("No-Idle Zone") << 6 << false << false << true << true << true << true;
}

void tst_AnalyticsAppSim::controlsByType()
{
    QFETCH(int, type);
    QFETCH(bool, zone);
    QFETCH(bool, objSize);
    QFETCH(bool, dwell);
    QFETCH(bool, path);
    QFETCH(bool, fence);
    QFETCH(bool, enabled);
    QVERIFY(Open(3, QStringLiteral("Loading Dock"), false));
    // From another type first, so that every control changes at least once across the rows.
    m_app->GetTypeBox()->setCurrentIndex(type == 6 ? 0 : 6);
    // Type 6 is reached by way of None, the others by way of type 6. Camera 3 already stores type
    // 1, so choosing 1 straight away would change nothing and leave the switching code untested.
    m_app->GetTypeBox()->setCurrentIndex(type);
    QCOMPARE(m_app->GetZoneFieldSet()->isVisible(), zone);
    // The requirement follows the visible grid: where no grid is shown, a save must not demand a
    // zone.
    QCOMPARE(m_app->IsZoneRequired(), zone);
    QCOMPARE(m_app->GetObjSizeBox()->isVisible(), objSize);
    QCOMPARE(m_app->GetObjSizeLabel()->isVisible(), objSize);
    QCOMPARE(m_app->GetDwellBox()->isVisible(), dwell);
    QCOMPARE(m_app->GetLineBox()->isVisible(), path);
    QCOMPARE(m_app->GetFenceBox()->isVisible(), fence);
    QVERIFY(m_app->GetSensBox()->isVisible() && m_app->GetFrameBox()->isVisible());
    QCOMPARE(m_app->GetSensBox()->isEnabled(), enabled);
    QCOMPARE(m_app->GetFrameBox()->isEnabled(), enabled);
    QCOMPARE(m_app->GetSimulationButton()->isEnabled(), enabled);
    // The type list stays usable under None too, or there would be no way to choose another type.
    QVERIFY(m_app->GetTypeBox()->isEnabled());
}

void tst_AnalyticsAppSim::editorFallbacks_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("index");
    // The index is the row that must end up selected. An object size of 6 isn't in the list and
    // falls back to the value 2 in row 1, while 40 is first limited to 25 and so lands in row 7. A
    // dwell time of 11 falls back to 10 in row 5; 30 is on offer and is simply found in row 9.
    QTest::newRow("sensitivity not offered: Low") << "analyticsSens" << 7 << "sens" << 0;
    QTest::newRow("object size not offered: 2") << "analyticsObjSize" << 6 << "objSize" << 1;
    QTest::newRow("object size beyond 25: clamped") << "analyticsObjSize" << 40 << "objSize" << 7;
    QTest::newRow("dwell time not offered: 10") << "analyticsDwellTime" << 11 << "dwell" << 5;
    QTest::newRow("dwell time 30") << "analyticsDwellTime" << 30 << "dwell" << 9;
    QTest::newRow("type not offered: None") << "analyticsType" << 9 << "type" << 0;
}

void tst_AnalyticsAppSim::editorFallbacks()
{
    QFETCH(QString, member);
    QFETCH(int, value);
    QFETCH(QString, list);
    QFETCH(int, index);
    Json::Value members(Json::objectValue);
    // Type 3 is the base because it shows the object size. It is set before the row's own member,
    // so the last row can replace it with 9.
    members["analyticsType"] = 3;
    members[member.toStdString()] = value;
    SetMembers(3, members);
    QVERIFY(Open(3, QStringLiteral("Loading Dock"), false));
    // Any list name other than the first three means the type list. The dwell box is read even
    // though type 3 doesn't show it, so its value must be filled in regardless of visibility.
    BorvComboBox *box = list == "sens"      ? m_app->GetSensBox()
                        : list == "objSize" ? m_app->GetObjSizeBox()
                        : list == "dwell"   ? m_app->GetDwellBox()
                                            : m_app->GetTypeBox();
    QCOMPARE(box->currentIndex(), index);
}

void tst_AnalyticsAppSim::typeSwitchBringsStoredValuesBack()
{
    QVERIFY(Open(3, QStringLiteral("Loading Dock"), false));
    const QString stored = m_app->GetStoredSettings().analyticsRegion;
    // The stored zone has 20 × 14 = 280 cells set, so it can't be confused with the empty zone of
    // a new type or with a fully selected one.
    QCOMPARE(stored.count(QLatin1Char('1')), 20 * 14);
    QCOMPARE(m_app->GetEditorContent().analyticsRegion, stored);
    // Changed by hand so that the switch has something to undo: the choice must not be carried to
    // the next type.
    m_app->GetFrameBox()->SetChecked(false);
    // Another type: frames on, path off, zone on and its new region.
    m_app->GetTypeBox()->setCurrentIndex(6);
    QVERIFY(m_app->GetFrameBox()->IsChecked());
    QVERIFY(!m_app->GetLineBox()->IsChecked());
    QVERIFY(m_app->GetFenceBox()->IsChecked());
    QCOMPARE(m_app->GetEditorContent().analyticsRegion, QString::fromLatin1(AnalyticsRules::kDefaultQuadrangle));
    // A switch between two types that aren't stored also starts afresh: type 2 gets 1200 zeros,
    // not the quadrangle of type 6.
    m_app->GetTypeBox()->setCurrentIndex(2);
    QCOMPARE(m_app->GetEditorContent().analyticsRegion, QString(1200, QLatin1Char('0')));
    // Back to the stored type: its boxes and zone.
    m_app->GetTypeBox()->setCurrentIndex(1);
    // The frame box returns to the stored value, not to the unchecked state set by hand above.
    QCOMPARE(m_app->GetFrameBox()->IsChecked(), m_app->GetStoredSettings().analyticsFrame);
    QCOMPARE(m_app->GetEditorContent().analyticsRegion, stored);
}

void tst_AnalyticsAppSim::booleansSentByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("frame");
    QTest::addColumn<bool>("line");
    QTest::addColumn<bool>("fence");
    // The booleans are those expected in the request, not the state of the boxes, which the test
    // checks in every row. A type thus sends true only for the options it supports.
    QTest::newRow("None: all false") << 0 << false << false << false;
    QTest::newRow("Motion Detection: frames only") << 1 << true << false << false;
    QTest::newRow("Missing Object: frames and path") << 2 << true << true << false;
    QTest::newRow("Foreign Object: frames and path") << 3 << true << true << false;
    QTest::newRow("Camera Occlusion: frames only") << 4 << true << false << false;
    QTest::newRow("Focus Lost: frames only") << 5 << true << false << false;
    QTest::newRow("No-Idle Zone: all three") << 6 << true << true << true;
}

void tst_AnalyticsAppSim::booleansSentByType()
{
    QFETCH(int, type);
    QFETCH(bool, frame);
    QFETCH(bool, line);
    QFETCH(bool, fence);
    QVERIFY(Open(1, QStringLiteral("Lobby"), true));
    // Camera 1 already stores type 6, so that row goes to type 1 and back to run the switch as
    // well.
    m_app->GetTypeBox()->setCurrentIndex(type == 6 ? 1 : type);
    if (type == 6)
        m_app->GetTypeBox()->setCurrentIndex(6);
    // A grid type starts with an empty zone here, and saving would be refused; selecting all cells
    // gets the request sent.
    if (AnalyticsRules::UsesGrid(type))
        m_app->GetZoneButton(AnalyticsApp::ZONE_SELECT_ALL)->click();
    // Every box checked, hidden ones too.
    m_app->GetFrameBox()->SetChecked(true);
    m_app->GetLineBox()->SetChecked(true);
    m_app->GetFenceBox()->SetChecked(true);
    // Changes a setting apart from the type, so the window also has something to save in the row
    // for the stored type 6.
    m_app->GetSensBox()->setCurrentIndex(2);
    QVERIFY(m_app->IsDirty());
    m_app->SlotSave();
    // The macro leaves the function on a timeout, so first() below is not reached with an empty
    // list.
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Analytics.Setting", "Save").size(), 1, kWaitMs);
    const Json::Value params = Calls("BORV.Vantory.Analytics.Setting", "Save").first()["params"];
    QCOMPARE(params["type"].asInt(), type);
    QCOMPARE(params["showFrame"].asBool(), frame);
    QCOMPARE(params["showLine"].asBool(), line);
    QCOMPARE(params["showVirtualFence"].asBool(), fence);
    QCOMPARE(params["camId"].asInt(), 1);
    QCOMPARE(params["action"].asString(), std::string("save"));
    // The request being answered doesn't mean the window has handled the reply. The stored
    // settings are compared only once the status says so.
    QTRY_COMPARE_WITH_TIMEOUT(Status(), QStringLiteral("Setting applied."), kWaitMs);
    QCOMPARE(m_app->GetStoredSettings().analyticsType, type);
    QVERIFY(!m_app->IsDirty());
}

void tst_AnalyticsAppSim::emptyZoneRefused()
{
    QVERIFY(Open(1, QStringLiteral("Lobby"), true));
    // A new grid type starts with an empty zone; a cleared one is as empty.
    m_app->GetTypeBox()->setCurrentIndex(1);
    // Selecting all and then clearing goes through both buttons and must end in the same 1200
    // zeros as an untouched new zone.
    m_app->GetZoneButton(AnalyticsApp::ZONE_SELECT_ALL)->click();
    m_app->GetZoneButton(AnalyticsApp::ZONE_CLEAR_ALL)->click();
    QCOMPARE(m_app->GetEditorContent().analyticsRegion, QString(1200, QLatin1Char('0')));
    // The editor differs from the stored settings, so the refusal below comes from the empty zone
    // and not from a lack of changes.
    QVERIFY(m_app->IsDirty());
    m_app->SlotSave();
    BorvMsgWidget *box = OnlyBox();
    QVERIFY(box);
    QVERIFY(box->GetMsgLabel()->text().contains(QStringLiteral("Please drag on the grid to set detection zone(s).")));
    // Removed so that the next OnlyBox sees just the box raised by the simulation attempt.
    DropMsgBoxes();
    // Nor is it simulated.
    m_app->GetSimulationButton()->setChecked(true);
    // A refused simulation unchecks its own button before setChecked returns, so no wait is
    // needed.
    QVERIFY(!m_app->GetSimulationButton()->isChecked());
    QVERIFY(OnlyBox());
    QVERIFY(m_app->GetAlertAgent()->IsStopped());
    QVERIFY(Calls("BORV.Vantory.Analytics.Setting", "Save").isEmpty());
    // A zone again: it saves.
    m_app->GetZoneButton(AnalyticsApp::ZONE_SELECT_ALL)->click();
    // The earlier refusals sent nothing, so this save must be the first in the log, with all 1200
    // cells set.
    m_app->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Analytics.Setting", "Save").size(), 1, kWaitMs);
    QCOMPARE(QString::fromStdString(Calls("BORV.Vantory.Analytics.Setting", "Save").first()["params"]["region"].asString()),
             QString(1200, QLatin1Char('1')));
}

void tst_AnalyticsAppSim::directionKeptAcrossSaves()
{
    QVERIFY(Open(1, QStringLiteral("Lobby"), true));
    QCOMPARE(m_app->GetStoredSettings().analyticsDirection, 2);
    QVERIFY(!m_app->IsDirty());
    // Nothing has been edited, so the answer is there at once and no request goes out; the count
    // of 1 after the next save confirms that.
    m_app->SlotSave();
    QCOMPARE(Status(), QStringLiteral("No settings were changed."));
    m_app->GetSensBox()->setCurrentIndex(2);
    m_app->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Analytics.Setting", "Save").size(), 1, kWaitMs);
    // The second edit waits until the first save has been applied, so that it starts from settings
    // that have been through a save. A direction lost on the way would show in the second request.
    QTRY_COMPARE_WITH_TIMEOUT(Status(), QStringLiteral("Setting applied."), kWaitMs);
    m_app->GetDwellBox()->setCurrentIndex(9);
    m_app->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Analytics.Setting", "Save").size(), 2, kWaitMs);
    // The window's direction isn't touched by the test, yet both requests must carry the 2 loaded
    // from the camera. Row 9 of the dwell list is sent as its value, 30.
    for (const Json::Value &call : Calls("BORV.Vantory.Analytics.Setting", "Save"))
        QCOMPARE(call["params"]["direction"].asInt(), 2);
    QCOMPARE(Calls("BORV.Vantory.Analytics.Setting", "Save").last()["params"]["dwellTime"].asInt(), 30);
    QCOMPARE(m_app->GetStoredSettings().analyticsDirection, 2);
}

void tst_AnalyticsAppSim::failedSaveKeepsEverything()
{
    QVERIFY(Open(1, QStringLiteral("Lobby"), true));
    Json::Value fail(Json::objectValue);
    fail["fail"] = 117;
    // Makes the simulator answer saves with an error. Such a call is still logged as answered,
    // which the wait below relies on.
    m_sim.Control("POST", QStringLiteral("/__sim/analytics_setting/switch"), fail);
    // A copy taken before the edit, to compare with after the failed save.
    const ImageAnalysisInfo before = m_app->GetStoredSettings();
    m_app->GetSensBox()->setCurrentIndex(2);
    m_app->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Analytics.Setting", "Save").size(), 1, kWaitMs);
    // Waits for a final status: neither empty nor the progress text. The wording of the error is
    // left open; the next two checks only rule out the texts for success and for no changes.
    QTRY_VERIFY_WITH_TIMEOUT(!Status().isEmpty() && Status() != QStringLiteral("Saving..."), kWaitMs);
    QVERIFY(Status() != QStringLiteral("Setting applied."));
    QVERIFY(Status() != QStringLiteral("No settings were changed."));
    QVERIFY(m_app->GetStoredSettings() == before);
    // The edit stays in the editor and still counts as unsaved, so the user can save again without
    // repeating it.
    QCOMPARE(m_app->GetSensBox()->currentIndex(), 2);
    QVERIFY(m_app->IsDirty());
}

void tst_AnalyticsAppSim::failedLoadSavesNothing()
{
    // Camera 99 can't be loaded, but the request is still answered and the window's mask removed,
    // so Open succeeds. Playing isn't waited for, as it never starts.
    QVERIFY(Open(99, QStringLiteral("Gone"), false));
    QVERIFY(!m_app->IsMasking());
    // The mask is now on the player alone, so the rest of the window can still be operated.
    QVERIFY(m_app->GetView()->GetPlayer()->IsMasked());
    QVERIFY(!m_app->IsPlayerPlaying());
    // Even a changed type isn't sent: without loaded settings a save ends as if nothing had
    // changed.
    m_app->GetTypeBox()->setCurrentIndex(4);
    m_app->SlotSave();
    QCOMPARE(Status(), QStringLiteral("No settings were changed."));
    // Checking "Simulation" while nothing plays starts nothing.
    m_app->GetSimulationButton()->setChecked(true);
    // Unlike the refusal of an empty zone, the button stays checked here; that nothing runs shows
    // only in the stopped agent.
    QVERIFY(m_app->GetSimulationButton()->isChecked());
    QVERIFY(m_app->GetAlertAgent()->IsStopped());
    QVERIFY(Calls("BORV.Vantory.Analytics.Setting", "Save").isEmpty());
}

void tst_AnalyticsAppSim::simulationBlinksOnTheMovingClip()
{
    QVERIFY(Open(1, QStringLiteral("Lobby"), true));
    // Motion detection over the whole grid, so that movement anywhere in the clip can set it off.
    m_app->GetTypeBox()->setCurrentIndex(1);
    m_app->GetZoneButton(AnalyticsApp::ZONE_SELECT_ALL)->click();
    m_app->GetSensBox()->setCurrentIndex(2);
    // The spy is attached before the simulation starts, so the first signal can't be missed.
    QSignalSpy alerting(m_app->GetAlertAgent(), &AlertCtrlAgent::SigUpdateItemAlerting);
    m_app->GetSimulationButton()->setChecked(true);
    // Simulating: the editor off, the zone and its editor hidden, the agent running.
    QVERIFY(!m_app->GetAlertAgent()->IsStopped());
    QVERIFY(!m_app->GetTypeBox()->isEnabled());
    QVERIFY(!m_app->GetSensBox()->isEnabled());
    QVERIFY(!m_app->GetZoneFieldSet()->isVisible());
    QVERIFY(!m_app->GetZoneEditor()->isVisible());
    QVERIFY(m_app->GetView()->IsWatchingAnalysis());
    const ItemIdentifier camera = m_app->GetView()->GetCamItemIdentifier();
    // The moving box sets the detector off: the agent blinks the camera's cell.
    const auto blinked = [&] {
        // Looks through every signal recorded so far, since the camera may have been added in an
        // earlier one than the last. The first argument is the set of alerting items.
        for (const QList<QVariant> &args : alerting) {
            if (args.at(0).value<QSet<ItemIdentifier>>().contains(camera))
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(blinked(), kPlayMs);
    // By now a blink may have ended and taken the camera out of the set; in that case a further
    // signal must have been recorded.
    QVERIFY(m_app->GetAlertAgent()->GetAlertingSet().contains(camera) || alerting.size() > 1);
    // Unchecked: the editor back, the agent stopped, the detector off.
    m_app->GetSimulationButton()->setChecked(false);
    // The editor and the zone come back without a wait: unchecking the button has restored them by
    // the time it returns.
    QVERIFY(m_app->GetAlertAgent()->IsStopped());
    QVERIFY(m_app->GetTypeBox()->isEnabled());
    QVERIFY(m_app->GetZoneFieldSet()->isVisible());
    QVERIFY(!m_app->GetView()->IsWatchingAnalysis());
    // Save ends a simulation too.
    m_app->GetSimulationButton()->setChecked(true);
    QVERIFY(!m_app->GetAlertAgent()->IsStopped());
    m_app->SlotSave();
    // The button is already unchecked when SlotSave returns, so the save itself stops the
    // simulation and doesn't wait for the server's reply.
    QVERIFY(!m_app->GetSimulationButton()->isChecked());
    QVERIFY(m_app->GetAlertAgent()->IsStopped());
}

QTEST_MAIN(tst_AnalyticsAppSim)
#include "tst_AnalyticsAppSim.moc"
