// The PTZ app end to end against the simulator's PTZ camera 2 ("Parking Lot": presets Home,
// Gate, Entrance and Ramp, patrols Perimeter and Night round), every request checked in the
// simulator's log or its PTZ state: one window per camera, video without sound and status only for
// this camera's cell; presets listed, added, bound as home, picked (the camera goes there) and
// deleted through the polled job, also a stalled job and a failed one on an injected clock; the
// advanced page loaded and saved; patrols saved in the included order, deleted and played in the
// preview on a hand-driven patrol clock.

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <json/json.h>

#include <QPushButton>
#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/ptz/PatrolListEditWidget.h"
#include "apps/ptz/PatrolListViewDelegate.h"
#include "apps/ptz/PtzAppAdvanced.h"
#include "apps/ptz/PtzAppMain.h"
#include "apps/ptz/PtzAppPatrol.h"
#include "apps/ptz/PtzAppPreset.h"
#include "common/ManualPatrolClock.h"
#include "common/WebApiIdle.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/camera/CameraStatusInfo.h"
#include "player/osd/ActionHelper/PtzActionHelper.h"
#include "player/preview/PreviewPatrolClock.h"
#include "player/preview/PreviewPlayerWidget.h"
#include "player/view/BorvBaseView.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "store/PtzPresetInfo.h"
#include "store/sMediaInfo.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvAddDelGridPanel.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"

using TestSupport::kWaitMs;

namespace {

// Collects the display text of column 0 for the top-level rows in model order, so a comparison
// with a list checks the sorting as well as the content. An empty model gives an empty list.
QStringList Rows(const QAbstractItemModel *model)
{
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->index(row, 0).data().toString();
    return out;
}

}  // namespace

// One simulator and one patrol clock serve the whole run, while the dialog, the window manager and
// the sign-in are rebuilt around every test function and data row. A test acts on the page objects
// directly and then checks three places: the simulator's request log (Calls, Answered), its camera
// state (PtzState) and what the window shows (Rows, Status). Open() has to come before the helpers
// that use m_app.
class tst_PtzAppSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void oneWindowPerCamera();
    void withoutPresetsOnlyAdvanced();
    void presetsAddedPickedAndBound();
    void quickPresetChoicesEndAtTheLast();
    void deleteThroughJob_data();
    void deleteThroughJob();
    void advancedLoadedAndSaved();
    void patrolsSavedDeletedPlayed();
    void deletedPresetsLeaveThePatrols_data();
    void deletedPresetsLeaveThePatrols();
    void screenshots();

private:
    PtzAppMain *Open();
    QList<Json::Value> Calls(const char *api, const char *method);
    bool Answered(const char *api, const char *method, int count);
    Json::Value PtzState();
    QString Status() const;
    void Pick(BorvAddDelGridPanel *panel, const QStringList &names);
    bool Idle();
    // The next deletion job's progress request is refused (117).
    bool RefuseDelProgress();
    // Runs the deletion job the page started to its end: each poll is answered and taken in,
    // the clock moved 10 s on and the next poll sent at once; false when a reply never came.
    bool PollDeletionJob(PtzAppPreset *page, qint64 &now);

    // Started once and reset in init(). The tests compare absolute call counts, such as exactly
    // one GetInfo, so nothing logged by an earlier test may remain.
    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    // Turns null by itself when the window is destroyed, be it by SlotClose() or by the cleanup,
    // so a stale window is never used. Idle() tests it first for that reason.
    QPointer<PtzAppMain> m_app;
    // Time for the preview's patrol stands still until a test calls Advance(), which lets it check
    // the last millisecond before a move.
    ManualPatrolClock m_clock;
};

void tst_PtzAppSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    // Qt needs the type registered to carry it as an argument of a queued signal.
    qRegisterMetaType<PtzPresetInfo>();
    // Only the address is handed over: the clock stays owned by this object and is taken back in
    // cleanupTestCase().
    PreviewPlayerWidget::SetPatrolClock(&m_clock);
}

void tst_PtzAppSim::cleanupTestCase()
{
    PreviewPlayerWidget::SetPatrolClock(nullptr);
    // The notifier and the web API manager go before the simulator stops, so that no client part
    // is left talking to a server that is gone.
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_PtzAppSim::init()
{
    // The stores and the simulator are reset before the sign-in. The other way round, the resets
    // would wipe what the sign-in has just set up.
    GlobalStore::Reset();
    CMSInfo::GetInstance()->Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignInWithStores(m_sim, QStringLiteral("admin")));
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

void tst_PtzAppSim::cleanup()
{
    DropMsgBoxes();
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    // Objects released with deleteLater() normally die only when control is back in an event loop.
    // Sending those events here destroys them now, before the next test builds its own dialog and
    // window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Fetches the log afresh on each call and keeps the matching entries in log order, whatever their
// outcome. A request still waiting for its reply or refused therefore counts as well, which makes
// the size suitable for proving that nothing more was sent.
QList<Json::Value> tst_PtzAppSim::Calls(const char *api, const char *method)
{
    QList<Json::Value> out;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == api && entry["api_method"].asString() == method)
            out << entry;
    }
    return out;
}

// Counts over the whole log of the running test, not since the last check: to wait for a second
// patrol listing, ask for 2. A scripted refusal counts as answered too, since PollDeletionJob()
// relies on that in the "failed" row. True says that the simulator has replied, not that the page
// has already handled the reply.
bool tst_PtzAppSim::Answered(const char *api, const char *method, int count)
{
    int answered = 0;
    for (const Json::Value &entry : Calls(api, method))
        answered += entry["outcome"].asString() == "answered" ? 1 : 0;
    return answered >= count;
}

// A fresh snapshot on each call, so it can stand inside a QTRY macro. Cameras are keyed by their
// id as text, hence ["2"] in the tests.
Json::Value tst_PtzAppSim::PtzState()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/ptz"))["data"];
}

// A hidden status widget reads as an empty string, so a leftover text in it isn't taken for a
// message.
QString tst_PtzAppSim::Status() const
{
    BorvStatusWidget *status = m_app->GetBottomBar()->GetStatusWidget();
    return status->isVisible() ? status->GetTextLabel()->GetCompleteText() : QString();
}

// Lets events run until the window's mask is gone. The condition is tested at once, so this waits
// for an action only if that action raised the mask before returning; where the reply is what
// matters, the tests wait on Answered() or the rows as well.
bool tst_PtzAppSim::Idle()
{
    return QTest::qWaitFor([this] { return m_app && !m_app->IsMasking(); }, kWaitMs);
}

// Leaves a script in the simulator that matches on API and method, so it must be placed before the
// job's first poll. The tests do so before opening the window.
bool tst_PtzAppSim::RefuseDelProgress()
{
    Json::Value script(Json::objectValue);
    script["match"]["api"] = "BORV.Vantory.PTZ.Preset";
    script["match"]["method"] = "GetDelProgress";
    script["reply"]["success"] = false;
    script["reply"]["error"]["code"] = 117;
    return m_sim.Script(script);
}

// Poll number n is recognised by n answered GetDelProgress calls in the whole log, so this fits
// only the first deletion job of a test. The loop ends when a reply leaves the poll timer stopped,
// and gives up after nine polls. The closing DelProgressDone call is expected after every ending,
// a failed job included.
bool tst_PtzAppSim::PollDeletionJob(PtzAppPreset *page, qint64 &now)
{
    for (int polls = 1; polls < 10; ++polls) {
        if (!QTest::qWaitFor([&] { return Answered("BORV.Vantory.PTZ.Preset", "GetDelProgress", polls); },
                             kWaitMs))
            return false;
        // The simulator has answered; wait until the page has taken the reply in, which either
        // schedules the next poll or ends the job.
        if (!QTest::qWaitFor([&] { return page->GetPollTimer()->isActive() || page->GetDelJobId() == -1; },
                             kWaitMs))
            return false;
        if (!page->GetPollTimer()->isActive())
            break;
        // The window has to stay masked as long as the job runs; a mask lifted between two polls
        // is a failure.
        if (!m_app->IsMasking())
            return false;
        // In milliseconds: from 5000000 the second poll sees 5010000 and the fourth 5030000. The
        // slot is then called directly, so the test need not wait for the timer.
        now += 10000;
        page->SlotDelProgressPolling();
    }
    return QTest::qWaitFor([this] { return Answered("BORV.Vantory.PTZ.Preset", "DelProgressDone", 1); }, kWaitMs);
}

// Selecting through the selection model makes no mouse press, so the panel's signal is sent by
// hand with the last item, as if that one had been pressed last. The earlier selection is dropped
// first, and the names are added in the order given.
void tst_PtzAppSim::Pick(BorvAddDelGridPanel *panel, const QStringList &names)
{
    QAbstractItemView *view = panel->GetListView();
    view->clearSelection();
    QModelIndex last;
    for (const QString &name : names) {
        last = panel->GetItem(name, Qt::DisplayRole);
        view->selectionModel()->select(last, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    emit panel->SigPressed(last);
}

// Always opens camera 2. Null comes back if the window wasn't made, its tabs never appeared or its
// mask never went, so QVERIFY(Open()) stops a test before it touches a page that has not loaded.
PtzAppMain *tst_PtzAppSim::Open()
{
    PtzAppMain::OpenPtzApp(m_dialog, 2, QStringLiteral("Parking Lot"));
    m_app = PtzAppMain::GetPtzApp(2);
    if (!m_app)
        return nullptr;
    if (!QTest::qWaitFor([this] { return m_app->GetTabs()->isVisible(); }, kWaitMs))
        return nullptr;
    return Idle() ? m_app.data() : nullptr;
}

// ---- Window ----

void tst_PtzAppSim::oneWindowPerCamera()
{
    QVERIFY(Open());
    QCOMPARE(Calls("BORV.Vantory.Camera", "GetInfo").size(), 1);
    const Json::Value params = Calls("BORV.Vantory.Camera", "GetInfo").first()["params"];
    QCOMPARE(params["cameraIds"].asString(), std::string("2"));
    QCOMPARE(params["camStm"].asInt(), 1);
    QVERIFY(params["ptz"].asBool() && params["blGetSortInfo"].asBool());
    QCOMPARE(m_app->GetAppTitle(), QStringLiteral("PTZ Control - Parking Lot"));
    QCOMPARE(m_app->GetTabs()->count(), 3);
    // The second opening shows the same window and loads nothing.
    PtzAppMain::OpenPtzApp(m_dialog, 2, QStringLiteral("Parking Lot"));
    QCOMPARE(PtzAppMain::GetPtzAppList().size(), 1);
    QCOMPARE(Calls("BORV.Vantory.Camera", "GetInfo").size(), 1);
    // The video plays in the preset page's holder, without sound.
    BorvBaseView *view = m_app->GetView();
    QTRY_COMPARE_WITH_TIMEOUT(view->parentWidget(),
                              static_cast<QWidget *>(m_app->GetPresetPage()->GetPlayerHolder()), kWaitMs);
    QVERIFY(view->isVisible());
    QVERIFY(!view->GetMediaInfo().hasAudio);
    QCOMPARE(view->GetMediaInfo().cameraId, 2);
    // Only this camera's status reaches the cell.
    const int before = view->GetLatestCameraStatus();
    // The status is chosen to differ from the present one: 6 if that is 5, otherwise 5. Camera 2
    // then gets the very same value, so the camera id alone decides whether the cell changes.
    CameraStatusInfo other(ItemIdentifier(LAYOUT_ITEM_CAMERA, 1, 0));
    other.connStatus = before == 5 ? 6 : 5;
    m_app->SlotUpdateCamStatus(other);
    QCOMPARE(view->GetLatestCameraStatus(), before);
    CameraStatusInfo own(ItemIdentifier(LAYOUT_ITEM_CAMERA, 2, 0));
    own.connStatus = other.connStatus;
    m_app->SlotUpdateCamStatus(own);
    QCOMPARE(view->GetLatestCameraStatus(), other.connStatus);
    // Closing destroys the window: the next opening makes a new one.
    m_app->SlotClose();
    // Runs the pending deferred deletion now, as the test function doesn't return to an event loop
    // by itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY_WITH_TIMEOUT(PtzAppMain::GetPtzAppList().isEmpty(), kWaitMs);
}

void tst_PtzAppSim::withoutPresetsOnlyAdvanced()
{
    // Set before Open(), because the number of presets reaches the window with the camera
    // information it loads when opening.
    Json::Value body(Json::objectValue);
    body["id"] = 2;
    body["presetNum"] = 0;
    m_sim.Control("POST", QStringLiteral("/__sim/camera_info/set"), body);
    QVERIFY(Open());
    QCOMPARE(m_app->GetTabs()->count(), 1);
    QCOMPARE(m_app->GetTabs()->tabText(0), QStringLiteral("Advanced"));
    QVERIFY(Answered("BORV.Vantory.PTZ.Preset", "GetInfo", 1));
    QVERIFY(Calls("BORV.Vantory.PTZ", "ListPreset").isEmpty());
    QVERIFY(Calls("BORV.Vantory.PTZ.Patrol", "Enum").isEmpty());
}

// ---- Presets ----

void tst_PtzAppSim::presetsAddedPickedAndBound()
{
    QVERIFY(Open());
    PtzAppPreset *page = m_app->GetPresetPage();
    const Json::Value list = Calls("BORV.Vantory.PTZ", "ListPreset").first()["params"];
    QCOMPARE(list["cameraId"].asInt(), 2);
    QVERIFY(list["doSync"].asBool());
    // Sorted by name ("presetSortInfo"), home first.
    QCOMPARE(Rows(page->GetPanel()->GetListView()->model()),
             (QStringList{"Home", "Entrance", "Gate", "Ramp"}));

    // Picking moves the camera there.
    Pick(page->GetPanel(), {QStringLiteral("Gate")});
    // Gate is position 1. The move is sent without blocking, so the simulator's state has to be
    // polled.
    QTRY_COMPARE_WITH_TIMEOUT(PtzState()["cameras"]["2"]["preset"].asInt(), 1, kWaitMs);
    QVERIFY(page->GetPanel()->GetDelBtn()->isEnabled());
    // Home can't be deleted, and one home among the selected presets is enough to disable the
    // button.
    Pick(page->GetPanel(), {QStringLiteral("Gate"), QStringLiteral("Home")});
    QVERIFY(!page->GetPanel()->GetDelBtn()->isEnabled());

    // A new preset at the first free position.
    page->SlotAddPreset();
    QVERIFY(m_app->IsOsdEnabled());
    page->GetNameEdit()->setText(QStringLiteral("Dock"));
    page->GetSpeedBox()->SelectByData(4, -1);
    m_app->SlotSave();
    QVERIFY(Idle());
    const QList<Json::Value> added = Calls("BORV.Vantory.PTZ.Preset", "SetPreset");
    QCOMPARE(added.size(), 1);
    // Gate, Entrance and Ramp hold 1, 2 and 4, so the first gap is 3 and not the next number after
    // the last, 5.
    QCOMPARE(added.first()["params"]["position"].asInt(), 3);
    QCOMPARE(added.first()["params"]["name"].asString(), std::string("Dock"));
    QCOMPARE(added.first()["params"]["speed"].asInt(), 4);
    // Dock lands between Home and Entrance: the new preset is sorted in by name, not added at the
    // end.
    QTRY_COMPARE_WITH_TIMEOUT(Rows(page->GetPanel()->GetListView()->model()),
                              (QStringList{"Home", "Dock", "Entrance", "Gate", "Ramp"}), kWaitMs);

    // The home bound to Entrance: choosing it moves the camera there, saving sends the binding.
    Pick(page->GetPanel(), {QStringLiteral("Home")});
    QVERIFY(page->GetPositionBox()->isEnabled());
    // 2 is Entrance's position. The choice alone moves the camera; the binding reaches the server
    // only with SlotSave().
    page->GetPositionBox()->SelectByData(2, -1);
    QTRY_COMPARE_WITH_TIMEOUT(PtzState()["cameras"]["2"]["preset"].asInt(), 2, kWaitMs);
    m_app->SlotSave();
    QVERIFY(Idle());
    QCOMPARE(Calls("BORV.Vantory.PTZ.Preset", "SetHome").size(), 1);
    QCOMPARE(Calls("BORV.Vantory.PTZ.Preset", "SetHome").first()["params"]["bindPosition"].asInt(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(page->GetSavedHomeBinding(), 2, kWaitMs);

    // Nothing changed: nothing sent.
    Pick(page->GetPanel(), {QStringLiteral("Gate")});
    m_app->SlotSave();
    QCOMPARE(Status(), QStringLiteral("No settings were changed."));
    // Still the one call that added Dock: neither picking Gate nor saving it unchanged has sent
    // another.
    QCOMPARE(Calls("BORV.Vantory.PTZ.Preset", "SetPreset").size(), 1);
}

void tst_PtzAppSim::quickPresetChoicesEndAtTheLast()
{
    // The first move is slow to reach the server; the second, chosen meanwhile, must not overtake
    // it, or the camera would end at the first choice.
    Json::Value script;
    script["match"]["api"] = "BORV.Vantory.PTZ";
    script["match"]["method"] = "GoPreset";
    script["delay_ms"] = 1500;
    QVERIFY(m_sim.Script(script));
    sMediaInfo media;
    media.cameraId = 2;
    // The helper is driven directly, without a window, so all three choices are made in one go
    // before any reply can be handled.
    PtzActionHelper helper(nullptr, media);
    PtzPresetInfo preset;
    preset.camId = 2;
    // Position 1 goes out and its reply is held back by the scripted delay. 2 is remembered as the
    // next, then replaced by 3, which is sent once the first is answered.
    for (const int position : {1, 2, 3}) {
        preset.position = position;
        helper.LensPreset(preset);
    }
    // The first is sent at once, the last when it is answered; the one between is passed over.
    QTRY_VERIFY_WITH_TIMEOUT(Answered("BORV.Vantory.PTZ", "GoPreset", 2), kWaitMs);
    // Exactly two calls prove that 2 was never sent, rather than sent and overtaken.
    QCOMPARE(Calls("BORV.Vantory.PTZ", "GoPreset").size(), 2);
    const Json::Value camera = PtzState()["cameras"]["2"];
    QCOMPARE(camera["preset"].asInt(), 3);
    // The simulator lists the moves in the order it carried them out, so this also excludes 3
    // followed by 1, which the final position alone would show only indirectly.
    QList<int> order;
    for (const Json::Value &call : camera["goPresets"])
        order << call["position"].asInt();
    QCOMPARE(order, (QList<int>{1, 3}));
}

void tst_PtzAppSim::deleteThroughJob_data()
{
    // The number of progress calls shows when the page gives up. In the two rows without headway
    // the fourth reply arrives with the clock 30 s past the start and ends the job; a refused
    // request ends it at the first.
    QTest::addColumn<QString>("mode");  // the simulator's job mode, or "failed"
    QTest::addColumn<int>("progressCalls");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("done") << "normal" << 3 << true;
    QTest::newRow("stalled") << "stall" << 4 << false;
    QTest::newRow("without progress") << "noprogress" << 4 << false;
    QTest::newRow("failed") << "failed" << 1 << false;
}

void tst_PtzAppSim::deleteThroughJob()
{
    QFETCH(QString, mode);
    QFETCH(int, progressCalls);
    QFETCH(bool, deleted);
    if (mode == QLatin1String("failed")) {
        QVERIFY(RefuseDelProgress());
    } else {
        Json::Value body(Json::objectValue);
        body["deleteMode"] = mode.toStdString();
        m_sim.Control("POST", QStringLiteral("/__sim/ptz"), body);
    }
    QVERIFY(Open());
    PtzAppPreset *page = m_app->GetPresetPage();
    qint64 now = 5000000;
    // The lambda refers to the local variable, so each step made in PollDeletionJob() through its
    // reference is seen by the page at once.
    page->SetClock([&now] { return now; });
    Pick(page->GetPanel(), {QStringLiteral("Ramp"), QStringLiteral("Gate")});
    page->SlotConfirmDelPreset();
    // The mask must be up as soon as the deletion is confirmed, before any reply.
    QVERIFY(m_app->IsMasking());
    QTRY_VERIFY_WITH_TIMEOUT(!Calls("BORV.Vantory.PTZ.Preset", "DelPreset").isEmpty(), kWaitMs);
    // Both presets go in one request, as a comma-separated text in the order they were picked:
    // Ramp is 4, Gate is 1.
    QCOMPARE(Calls("BORV.Vantory.PTZ.Preset", "DelPreset").first()["params"]["position"].asString(),
             std::string("4,1"));
    // Each poll waits a second; the test moves the clock 10 s on and polls at once.
    QVERIFY(PollDeletionJob(page, now));
    QCOMPARE(Calls("BORV.Vantory.PTZ.Preset", "GetDelProgress").size(), progressCalls);
    QVERIFY(Idle());
    // -1 stands for no running job. It must be back after a failure too, as PollDeletionJob()
    // reads it as the end.
    QCOMPARE(page->GetDelJobId(), -1);
    if (deleted) {
        QTRY_COMPARE_WITH_TIMEOUT(Rows(page->GetPanel()->GetListView()->model()),
                                  (QStringList{"Home", "Entrance"}), kWaitMs);
    } else {
        // A job that stalls or fails must say so and leave the list as it was.
        QVERIFY(!Status().isEmpty());
        QCOMPARE(Rows(page->GetPanel()->GetListView()->model()),
                 (QStringList{"Home", "Entrance", "Gate", "Ramp"}));
    }
}

// ---- Advanced ----

void tst_PtzAppSim::advancedLoadedAndSaved()
{
    QVERIFY(Open());
    PtzAppAdvanced *page = m_app->GetAdvancedPage();
    m_app->GetTabs()->setCurrentWidget(page);
    QTRY_VERIFY_WITH_TIMEOUT(Answered("BORV.Vantory.PTZ.Preset", "GetInfo", 1), kWaitMs);
    QVERIFY(Idle());
    // There is a single video view, which moves into the holder of the page being shown. The
    // patrol page has it hidden instead.
    QTRY_COMPARE_WITH_TIMEOUT(m_app->GetView()->parentWidget(), page->GetPlayerHolder(), kWaitMs);
    QVERIFY(m_app->IsOsdEnabled());
    QVERIFY(!page->GetKeepBox()->isChecked());
    QCOMPARE(page->GetPanTiltBox()->GetCurrentData().toInt(), 4);
    QCOMPARE(page->GetZoomBox()->GetCurrentData().toInt(), 2);
    // The presets listed by the preset page are the initial positions.
    QCOMPARE(page->GetInitPosBox()->count(), 6);
    // Three values are changed, the pan and tilt speed from 4 to 5 among them. The zoom speed
    // stays at 2 and so must be absent from the request below.
    page->GetPanTiltBox()->SelectByData(5, -1);
    page->GetInitPosBox()->SelectByData(1, -1);
    page->GetIdleBox()->setCurrentText(QStringLiteral("30"));
    m_app->SlotSave();
    QVERIFY(Idle());
    QTRY_COMPARE_WITH_TIMEOUT(Status(), QStringLiteral("Setting applied."), kWaitMs);
    const Json::Value sent = PtzState()["settings"]["2"]["setPtz"];
    // JsonCpp keeps object members sorted by key, so the text can be compared as a whole; an
    // unchanged setting sent by mistake would show up as an extra key. The idle time is typed into
    // the box and travels as text.
    QCOMPARE(QString::fromStdString(VTRYJson::Write(sent, true)),
             QStringLiteral(R"([{"auto_pan_init_pos":1,"auto_pan_pre_sleep_time":"30","pt_speed":5}])"));
    QCOMPARE(Calls("BORV.Vantory.Camera", "SetPtzParameter").first()["params"]["cameraIds"].asInt(), 2);
    // Saved: nothing left to save.
    m_app->SlotSave();
    QCOMPARE(Status(), QStringLiteral("No settings were changed."));
    QCOMPARE(Calls("BORV.Vantory.Camera", "SetPtzParameter").size(), 1);
}

// ---- Patrols ----

void tst_PtzAppSim::patrolsSavedDeletedPlayed()
{
    QVERIFY(Open());
    PtzAppPatrol *page = m_app->GetPatrolPage();
    m_app->GetTabs()->setCurrentWidget(page);
    QTRY_VERIFY_WITH_TIMEOUT(Answered("BORV.Vantory.PTZ.Patrol", "Enum", 1), kWaitMs);
    QVERIFY(Idle());
    QVERIFY(m_app->GetView()->isHidden());
    QCOMPARE(Rows(page->GetPanel()->GetListView()->model()), (QStringList{"Perimeter", "Night round"}));
    QCOMPARE(Calls("BORV.Vantory.PTZ.Patrol", "Enum").first()["params"]["camId"].asInt(), 2);

    // Entrance moved above Gate, then saved in that order.
    page->GetPanel()->GetListView()->setCurrentIndex(page->GetPanel()->GetItem("Perimeter", Qt::DisplayRole));
    PatrolListEditWidget *editor = page->GetEditor();
    QCOMPARE(Rows(editor->GetIncludedList()->model()), (QStringList{"Gate", "Entrance"}));
    // The list of all presets follows the positions, unlike the preset page, which sorts by name.
    QCOMPARE(Rows(editor->GetAllList()->model()), (QStringList{"Home", "Gate", "Entrance", "Ramp"}));
    // Row 1 of the included list is Entrance; moving it up swaps it with Gate, giving Entrance,
    // Gate.
    const QModelIndex entrance = editor->GetIncludedList()->model()->index(1, 0);
    editor->GetIncludedList()->selectionModel()->select(entrance, QItemSelectionModel::Select);
    editor->SlotBtnUpClicked();
    m_app->SlotSave();
    QVERIFY(Idle());
    const QList<Json::Value> saved = Calls("BORV.Vantory.PTZ.Patrol", "Save");
    QCOMPARE(saved.size(), 1);
    QCOMPARE(QString::fromStdString(VTRYJson::Write(saved.first()["params"]["presetList"], true)),
             QStringLiteral(
                 R"([{"name":"Entrance","position":2,"type":0},{"name":"Gate","position":1,"type":0}])"));
    QCOMPARE(saved.first()["params"]["id"].asInt(), 1);
    // The second listing is the reload after the save, so the order checked next comes from the
    // server and not from the editor.
    QTRY_VERIFY_WITH_TIMEOUT(Answered("BORV.Vantory.PTZ.Patrol", "Enum", 2), kWaitMs);
    QVERIFY(Idle());
    QCOMPARE(page->GetPatrolList().first().presets.first().name, QStringLiteral("Entrance"));

    // Deleting Night round.
    Pick(page->GetPanel(), {QStringLiteral("Night round")});
    page->SlotConfirmDelPatrol();
    QVERIFY(Idle());
    QCOMPARE(Calls("BORV.Vantory.PTZ.Patrol", "Delete").first()["params"]["patrolId"].asString(),
             std::string("2"));
    QTRY_COMPARE_WITH_TIMEOUT(Rows(page->GetPanel()->GetListView()->model()), (QStringList{"Perimeter"}),
                              kWaitMs);

    // Playing: the preview moves the camera along the patrol, one stay time apart.
    const int before = Calls("BORV.Vantory.PTZ", "GoPreset").size();
    // Stands for a click on the play button of row 0, which is Perimeter, the only patrol left.
    emit page->GetDelegate()->SigPlay(0);
    PreviewPlayerWidget *preview = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(!PreviewPlayerWidget::GetPreviewerList(PREVIEW_PLAYER_PATROL).isEmpty(),
                             kWaitMs);
    preview = PreviewPlayerWidget::GetPreviewerList(PREVIEW_PLAYER_PATROL).first();
    QCOMPARE(Calls("BORV.Vantory.PTZ", "GoPreset").size(), before);
    QCOMPARE(preview->GetPresetCount(), 2);
    QCOMPARE(preview->GetPatrolInterval(), 10000);
    auto positions = [this] {
        QList<int> out;
        // The state is kept in a variable on purpose. Looping straight over PtzState()["cameras"]
        // would refer into a temporary that is already destroyed when the loop body runs. Moves
        // made by hand are left out by the isPatrol flag.
        const Json::Value state = PtzState();
        for (const Json::Value &call : state["cameras"]["2"]["goPresets"]) {
            if (call["isPatrol"].asBool())
                out << call["position"].asInt();
        }
        return out;
    };
    preview->GetPatrolButton()->setChecked(true);
    // The first move comes without a stay before it, and goes to 2, because Entrance was moved to
    // the front above.
    QTRY_COMPARE_WITH_TIMEOUT(positions(), (QList<int>{2}), kWaitMs);
    // One millisecond short of the 10000 ms stay, so the second move must not have happened yet.
    m_clock.Advance(9999);
    // A tick on the way would have sent its move by now.
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(positions(), (QList<int>{2}));
    m_clock.Advance(1);
    QTRY_COMPARE_WITH_TIMEOUT(positions(), (QList<int>{2, 1}), kWaitMs);
    // After Gate's stay the round is over. The patrol doesn't start again, and the button switches
    // itself off.
    m_clock.Advance(10000);
    QVERIFY(!preview->GetPatrolButton()->isChecked());
}

void tst_PtzAppSim::deletedPresetsLeaveThePatrols_data()
{
    QTest::addColumn<QStringList>("deleted");   // the presets picked for deletion
    QTest::addColumn<bool>("refused");          // the deletion job fails
    QTest::addColumn<QStringList>("patrols");   // the patrol tab's rows afterwards, "name: presets"
    // The fixture: Perimeter visits Gate and Entrance, Night round Ramp, Gate and Ramp.
    QTest::newRow("one patrol shortened, one gone") << QStringList{"Gate"} << false
                                                    << QStringList{"Night round: Ramp, Ramp"};
    // Each patrol is left with just its one visit to Gate, so both go.
    QTest::newRow("every patrol gone") << QStringList{"Entrance", "Ramp"} << false << QStringList();
    QTest::newRow("deletion refused") << QStringList{"Gate"} << true
                                      << QStringList{"Perimeter: Gate, Entrance", "Night round: Ramp, Gate, Ramp"};
}

void tst_PtzAppSim::deletedPresetsLeaveThePatrols()
{
    // The patrols were loaded before the presets went: the patrol tab shows what the server holds
    // after the deletion, not the visits it loaded.
    QFETCH(QStringList, deleted);
    QFETCH(bool, refused);
    QFETCH(QStringList, patrols);
    if (refused)
        QVERIFY(RefuseDelProgress());
    QVERIFY(Open());
    PtzAppPatrol *patrolPage = m_app->GetPatrolPage();
    PtzAppPreset *presetPage = m_app->GetPresetPage();
    m_app->GetTabs()->setCurrentWidget(patrolPage);
    QTRY_VERIFY_WITH_TIMEOUT(Answered("BORV.Vantory.PTZ.Patrol", "Enum", 1), kWaitMs);
    QVERIFY(Idle());
    QCOMPARE(patrolPage->GetPatrolList().size(), 2);
    m_app->GetTabs()->setCurrentWidget(presetPage);
    QVERIFY(Idle());

    qint64 now = 5000000;
    presetPage->SetClock([&now] { return now; });
    // Counted beforehand, because the window has already listed the presets while opening; the
    // reload after the deletion is the next one.
    const int lists = Calls("BORV.Vantory.PTZ", "ListPreset").size();
    Pick(presetPage->GetPanel(), deleted);
    presetPage->SlotConfirmDelPreset();
    QVERIFY(PollDeletionJob(presetPage, now));
    // A refused job leaves the presets alone, so there is no new listing to wait for.
    if (!refused)
        QTRY_VERIFY_WITH_TIMEOUT(Answered("BORV.Vantory.PTZ", "ListPreset", lists + 1), kWaitMs);
    QVERIFY(Idle());
    // Hidden, the patrol tab asks nothing yet.
    QCOMPARE(Calls("BORV.Vantory.PTZ.Patrol", "Enum").size(), 1);

    m_app->GetTabs()->setCurrentWidget(patrolPage);
    QVERIFY(Idle());
    // Showing the tab again is what triggers the reload, and only if presets were really deleted.
    // After a refusal the patrols already loaded remain in use.
    QCOMPARE(Calls("BORV.Vantory.PTZ.Patrol", "Enum").size(), refused ? 1 : 2);
    QStringList shown;
    for (const PtzPatrolInfo &patrol : patrolPage->GetPatrolList()) {
        QStringList visits;
        for (const PtzPresetInfo &visit : patrol.presets)
            visits << visit.name;
        shown << QStringLiteral("%1: %2").arg(patrol.name, visits.join(QStringLiteral(", ")));
    }
    QCOMPARE(shown, patrols);
    // The rows are checked apart from the page's own list, as the view could still show a patrol
    // that the list has lost.
    QCOMPARE(Rows(patrolPage->GetPanel()->GetListView()->model()).size(), patrols.size());
}

void tst_PtzAppSim::screenshots()
{
    // Runs only when a target folder is given. The folder has to exist, since saving doesn't
    // create it and the check on save() would fail.
    const QString folder = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("VANTORY_SCREENSHOT_DIR is not set");
    // Used only to name the images, so runs at different scales don't overwrite each other. Qt
    // reads the variable by itself at the start.
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    QVERIFY(Open());
    m_app->move(40, 20);
    // A plain pause rather than a condition: it gives the page and the video time to be painted
    // before the dialog is grabbed.
    QTest::qWait(1500);
    QVERIFY(m_dialog->grab().save(folder + QStringLiteral("/ptz-preset-x%1.png").arg(scale)));
    m_app->GetTabs()->setCurrentWidget(m_app->GetPatrolPage());
    QVERIFY(Idle());
    m_app->GetPatrolPage()->GetPanel()->GetListView()->setCurrentIndex(
        m_app->GetPatrolPage()->GetPanel()->GetItem("Perimeter", Qt::DisplayRole));
    QTest::qWait(300);
    QVERIFY(m_dialog->grab().save(folder + QStringLiteral("/ptz-patrol-x%1.png").arg(scale)));
    m_app->GetTabs()->setCurrentWidget(m_app->GetAdvancedPage());
    QVERIFY(Idle());
    QTest::qWait(1000);
    QVERIFY(m_dialog->grab().save(folder + QStringLiteral("/ptz-advanced-x%1.png").arg(scale)));
}

// Provides main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_PtzAppSim)
#include "tst_PtzAppSim.moc"
