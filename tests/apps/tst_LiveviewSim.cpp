// The live view window against the simulator's live-view layout set: activation and clean-up,
// the combo box and the default layout, switching (also with manual recording running and each
// answer to the question), sequence rows, a deleted camera group, the automatic layout's reload
// and its failure, shortcut checks per item status, a restore round trip, display options saved
// once and leaving full screen.
#include <QtTest>

#include <memory>

#include "SimSignIn.h"
#include "apps/liveview/LiveviewBridge.h"
#include "apps/liveview/LiveviewWidget.h"
#include "apps/liveview/standin/AlertPanel.h"
#include "common/JournalCapture.h"
#include "common/KitTestEnv.h"
#include "common/SimServer.h"
#include "common/TestSupport.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "player/BorvPlayer.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/BorvVideoOutTimer.h"
#include "player/FunctionBase.h"
#include "player/ManualRecordConfirmWindow.h"
#include "player/camera/CamStatusMgr.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/view/BorvLiveviewView.h"
#include "player/view/RecordIndicator.h"
#include "store/BorvCamExtraCfg.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/BorvMsgWidget.h"
#include "widget/selector/BorvEditableTreeComboBox.h"
#include "widget/testsupport/FakeMainDialog.h"

using TestSupport::kWaitMs;

// One simulator and one main dialog serve the whole run, while init() rebuilds stores, layouts and
// sign-in for each test. Exact call counts, such as the single log entry at the start of
// switching(), hold only because every test begins with a fresh simulator log.
class TestLiveviewSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void activationAndCleanUp();
    void comboAndDefaultLayout();
    void switching();
    void sequenceAndDeletedGroup();
    void manualRecordingQuestion_data();
    void manualRecordingQuestion();
    void automaticLayout();
    void automaticLayoutFailure();
    void shortcutChecks_data();
    void shortcutChecks();
    void restoreRoundTrip();
    void displayOptionsSavedOnce();
    void fullScreen();
    void sixteenCamerasPlay();

private:
    bool Clip(int camId);
    // The count covers the whole log since the simulator's last reset, so a test that cares about
    // one action takes the value before it and compares the difference.
    int Calls(const char *api, const char *method, Json::Value *last = nullptr);
    int ComboRow(int id) const;
    void Pick(int id);
    std::unique_ptr<LiveviewWidget> OpenWindow();
    static QList<BorvMsgWidget *> MessageBoxes();
    static void CloseMessageBoxes();
    static ManualRecordConfirmWindow *Question();
    // Cells whose player runs without a mask.
    static int PlayingCells(const LiveviewWidget *window);

    SimServer m_sim;
    std::unique_ptr<FakeMainDialog> m_dialog;
    // Borrowed from the window opened last; the unique_ptr in the test owns it. ComboRow() and
    // Pick() go through this pointer, so they may run only after OpenWindow() and while that
    // window is alive.
    LiveviewWidget *m_window = nullptr;
};

void TestLiveviewSim::initTestCase()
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
    LiveviewBridge::Install();
}

// The order matters here: outstanding jobs are waited for and their posted results delivered while
// the web API manager and the thread pool still exist. The simulator stops last, so nothing that
// is still finishing loses its server.
void TestLiveviewSim::cleanupTestCase()
{
    SourceStoreBridge::Install(nullptr);
    FunctionBase::WaitForAllJobs();
    QCoreApplication::sendPostedEvents();
    m_dialog.reset();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

// QtTest runs this before each test function and, for the data-driven ones, before each row. A
// QVERIFY that fails here keeps the test body from running on half-prepared stores.
void TestLiveviewSim::init()
{
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/layouts/liveview"), Json::Value(Json::objectValue)),
                   "success", false));
    // Cameras 1 and 2 need a clip before any window opens, because the tests that count playing
    // cells rely on both of them delivering frames.
    QVERIFY(Clip(1));
    QVERIFY(Clip(2));
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    QVERIFY(SimSignIn::SignInWithStores(m_sim, QStringLiteral("admin")));
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
    // The spy is connected before the update is requested, so the signal cannot slip past it.
    // QSignalSpy::wait() reports only a signal that arrives while it is waiting, which means the
    // load has to finish through the event loop.
    QSignalSpy loaded(layouts, &BorvLayoutInfo::SigLvLayoutUpdated);
    layouts->UpdateLvLayout();
    QVERIFY(loaded.wait(kWaitMs));
    // Ten is the size of the simulator's layout set. A layout added there changes this number and
    // may also move the rows that comboAndDefaultLayout() reads by position.
    QCOMPARE(layouts->GetLiveviewLayoutData().size(), 10u);
    // Created anew for every test and freed in cleanup(), so a camera status set by one test, such
    // as the one in manualRecordingQuestion(), does not carry over into the next.
    CamStatusMgr::CreateInstance();
    CamStatusMgr::GetInstance()->SetActivate(true);
    CamStatusMgr::GetInstance()->RegisterCrvInfo(0);
    Json::Value fast;
    // A 100 ms status cycle lets a status change posted by a test reach the window soon, instead
    // of using up the waiting time.
    fast["cycle_ms"] = 100;
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/cam_status"), fast), "success", false));
}

// Runs after every test and row, also after a failed one, when the test's local windows are
// already destroyed. The last check waits for the player count to fall to zero, so a test that
// leaves a player behind fails itself and does not disturb the next one.
void TestLiveviewSim::cleanup()
{
    CloseMessageBoxes();
    CamStatusMgr::FreeInstance();
    FunctionBase::WaitForAllJobs();
    QCoreApplication::sendPostedEvents();
    QTRY_COMPARE_WITH_TIMEOUT(BorvPlayer::GetPlayerCount(), 0, kWaitMs);
}

// The clip is small to keep decoding cheap: 4 seconds at 10 frames per second make 40 frames, and
// a group length of 10 gives one key frame per second, so a player that joins late soon finds a
// point to start from.
bool TestLiveviewSim::Clip(int camId)
{
    Json::Value recipe(Json::objectValue);
    recipe["camId"] = camId;
    recipe["video"] = "h264";
    recipe["width"] = 160;
    recipe["height"] = 90;
    recipe["fps"] = 10;
    recipe["gop"] = 10;
    recipe["seconds"] = 4;
    return JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/webstream/clip"), recipe), "success", false);
}

// Scans the log from the start and overwrites the output on every match, so the caller ends up
// with the parameters of the last matching call. With no match the output keeps its earlier value.
// Inside a QTRY macro the whole scan is repeated at each poll.
int TestLiveviewSim::Calls(const char *api, const char *method, Json::Value *last)
{
    int count = 0;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == api && entry["api_method"].asString() == method) {
            ++count;
            if (last) {
                *last = entry["params"];
            }
        }
    }
    return count;
}

int TestLiveviewSim::ComboRow(int id) const
{
    return m_window->GetLayoutCmb()->GetItemIdxByKey(id);
}

// Acts on the window opened last, even when a test keeps several of them alive.
void TestLiveviewSim::Pick(int id)
{
    // The user picks the row: the combo box selects it and reports it.
    m_window->GetLayoutCmb()->SetCurIdxByKey(id, false);
}

// The window comes back shown but not active. Tests call Activate() themselves, which leaves room
// for steps that belong before it, such as Restore().
std::unique_ptr<LiveviewWidget> TestLiveviewSim::OpenWindow()
{
    std::unique_ptr<LiveviewWidget> window(new LiveviewWidget(0, nullptr));
    window->resize(1100, 700);
    window->show();
    m_window = window.get();
    return window;
}

// QApplication::allWidgets() also returns hidden widgets, so the visibility check is what keeps
// closed boxes that still await deletion out of the count.
QList<BorvMsgWidget *> TestLiveviewSim::MessageBoxes()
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

void TestLiveviewSim::CloseMessageBoxes()
{
    for (BorvMsgWidget *box : MessageBoxes()) {
        box->close();
    }
    // Deferred deletions normally wait for the event loop. Sending just these events, to all
    // receivers, destroys the boxes that delete themselves on closing before the rest of the
    // clean-up goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Returns null while no question is visible, which lets a test poll this function until the window
// has asked.
ManualRecordConfirmWindow *TestLiveviewSim::Question()
{
    for (QWidget *w : QApplication::allWidgets()) {
        if (auto *ask = qobject_cast<ManualRecordConfirmWindow *>(w)) {
            if (ask->isVisible()) {
                return ask;
            }
        }
    }
    return nullptr;
}

// A cell without a player counts as not playing, and so does one whose player runs behind a mask.
// The result climbs as streams start, so tests poll it and do not read it once.
int TestLiveviewSim::PlayingCells(const LiveviewWidget *window)
{
    int count = 0;
    for (BorvBaseView *view : window->GetViews()) {
        BorvPlayer *player = view->GetPlayer();
        count += (player && !player->IsMediaPlayerStop() && !player->IsMasked()) ? 1 : 0;
    }
    return count;
}

void TestLiveviewSim::activationAndCleanUp()
{
    auto window = OpenWindow();
    QVERIFY(!window->IsActive());
    QVERIFY(window->GetViewChnKeys().isEmpty());
    window->CheckAndCleanUp();  // inactive: nothing to do
    window->Activate();
    QVERIFY(window->IsActive());
    QCOMPARE(window->GetCurLayoutId(), 11);
    QCOMPARE(window->GetViews().size(), 4);
    // Three of the four cells can play: in layout 11 channels 0 and 3 show camera 1 and channel 1
    // shows camera 2, as comboAndDefaultLayout() verifies.
    QTRY_COMPARE_WITH_TIMEOUT(PlayingCells(window.get()), 3, kWaitMs);
    const int pooled = window->GetPooledViewCount();
    window->Activate();  // active: nothing changes
    QCOMPARE(window->GetPooledViewCount(), pooled);

    window->CheckAndCleanUp();
    QVERIFY(!window->IsActive());
    window->Activate();
    QCOMPARE(window->GetPooledViewCount(), pooled);  // the cells come from the pool again

    // Capturing starts after the activations, so only lines caused by the three signals below are
    // counted. The lines are read straight after the emits with no event loop in between, so the
    // window has to handle these signals synchronously.
    JournalCapture journal;
    emit GlobalStore::GetLayoutInfo()->SigLvLayoutModified(QList<int>{12}, QList<int>());
    emit GlobalStore::GetSrcList()->SigServerSynced(QList<int>(), QList<int>(), QList<int>(), QList<int>{0});
    emit GlobalStore::GetCamExtraCfg()->SigCamPresetUpdated(QList<int>{1});
    const QStringList lines = journal.Lines();
    QCOMPARE(lines.filter(QStringLiteral("Layout list modified")).size(), 1);
    QCOMPARE(lines.filter(QStringLiteral("Servers synced")).size(), 1);
    QCOMPARE(lines.filter(QStringLiteral("Presets of 1 cameras updated")).size(), 1);

    // Goes further than CheckAndCleanUp(): the combo box, the layout configuration and the alert
    // panel are emptied too. Players may take longer to disappear, which is why their count is
    // polled while everything else is checked at once.
    window->ResetDefault();
    QVERIFY(!window->IsActive());
    QVERIFY(window->GetViewChnKeys().isEmpty());
    QCOMPARE(window->GetLayoutCmb()->GetCount(), 0);
    QVERIFY(window->GetLayoutConf().channels.isEmpty());
    QVERIFY(window->GetAlertPanel()->GetLayoutConf().isNull());
    QTRY_COMPARE_WITH_TIMEOUT(BorvPlayer::GetPlayerCount(), 0, kWaitMs);
}

void TestLiveviewSim::comboAndDefaultLayout()
{
    auto window = OpenWindow();
    window->Activate();
    BorvEditableTreeComboBox *combo = window->GetLayoutCmb();
    // The automatic layout stays first, with a separator after it; the rest by name.
    QCOMPARE(combo->GetItemKeyByIdx(0).toInt(), 0);
    QCOMPARE(combo->GetItemTextByIdx(0), QStringLiteral("Auto"));
    QVERIFY(combo->GetItemTextByIdx(1).isEmpty());
    QCOMPARE(combo->GetItemTextByIdx(2), QStringLiteral("Alert watch"));
    QCOMPARE(combo->GetItemTextByIdx(ComboRow(11)), QStringLiteral("Lobby and parking (Default)"));
    int suffixed = 0;
    // Walking all rows shows that the suffix sits on exactly one of them; the check above alone
    // would not notice a second marked row.
    for (int row = 0; row < combo->GetCount(); ++row) {
        suffixed += combo->GetItemTextByIdx(row).contains(QStringLiteral("(Default)")) ? 1 : 0;
    }
    QCOMPARE(suffixed, 1);
    QCOMPARE(window->GetCurLayoutId(), 11);
    const LayoutConf &conf = window->GetLayoutConf();
    QCOMPARE(conf.type, 4);
    QCOMPARE(conf.chnPosList, QStringLiteral("0,0,1,1,1,0,1,1,0,1,1,1,1,1,1,1"));
    QCOMPARE(conf.channels.value(0).cameraId, 1);
    QCOMPARE(conf.channels.value(3).cameraId, 1);
    QCOMPARE(conf.channels.value(1).cameraId, 2);
    // Channels were completed from the source store before they were read.
    QCOMPARE(conf.channels.value(1).cameraName, QStringLiteral("Parking Lot"));
}

void TestLiveviewSim::switching()
{
    auto window = OpenWindow();
    window->Activate();
    // The first layout was shown through the combo box, and logged like a user's switch.
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Log", "AddLogFromPlugin"), 1, kWaitMs);
    const int logsBefore = 1;
    Pick(12);
    QCOMPARE(window->GetCurLayoutId(), 12);
    QCOMPARE(window->GetLayoutConf().type, 6);
    QCOMPARE(window->GetViews().size(), 6);
    QCOMPARE(window->GetViewChnKeys(), (QList<int>{0, 1, 2, 3, 4, 5}));
    Json::Value params;
    // The parameters are rewritten at each poll, so once the count reaches 2 they belong to the
    // entry for the switch to layout 12 and not to the first display of layout 11.
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Log", "AddLogFromPlugin", &params), logsBefore + 1, kWaitMs);
    QCOMPARE(params["logType"].asInt(), LiveviewWidget::kLayoutSwitchLogType);
    // The value is written out as JSON text, so the expected string carries its own quotation
    // marks.
    QCOMPARE(QString::fromStdString(VTRYJson::Write(params["param1"], true)), QStringLiteral("\"Irregular\""));

    // The layout already shown: no rebuild, no log entry.
    const int pooled = window->GetPooledViewCount();
    Pick(12);
    // A call that must not happen cannot be polled for. The fixed pause gives a wrongly sent log
    // entry time to reach the simulator before the count is compared.
    QTest::qWait(200);
    QCOMPARE(Calls("BORV.Vantory.Log", "AddLogFromPlugin"), logsBefore + 1);
    QCOMPARE(window->GetPooledViewCount(), pooled);

    // Customised cells: the merged-away ones get no cell.
    Pick(13);
    QCOMPARE(window->GetViews().size(), 4);
    QCOMPARE(window->GetViewChnKeys(), (QList<int>{0, 1, 2, 3}));
    QVERIFY(!window->GetLayoutConf().channels.value(4).placed);

    // Going back reuses the pooled cells.
    Pick(12);
    // Layout 12 needs six cells and layout 13 only four. Going from six to four and back to six
    // must not create new ones, so the pool count equals the value taken when layout 12 was first
    // shown.
    QCOMPARE(window->GetPooledViewCount(), pooled);
    QTRY_COMPARE_WITH_TIMEOUT(PlayingCells(window.get()), 2, kWaitMs);
}

void TestLiveviewSim::sequenceAndDeletedGroup()
{
    auto window = OpenWindow();
    window->Activate();
    Pick(16);
    // Itself, a missing layout and the repeated layout are listed once or not at all.
    BorvTreeComboBox *steps = window->GetSeqLayoutCmb();
    QCOMPARE(steps->GetCount(), 2);
    QCOMPARE(steps->GetItemKeyByIdx(0).toInt(), 12);
    QCOMPARE(steps->GetItemKeyByIdx(1).toInt(), 11);
    // The displayed layout is the first step of the sequence, 12, and not the picked layout 16.
    // The configuration follows the step as well: type 6 is what switching() finds for layout 12.
    QCOMPARE(window->GetDisplayLayoutId(), 12);
    QCOMPARE(window->GetLayoutConf().type, 6);

    Pick(15);
    QCOMPARE(window->GetLayoutConf().type, 1);
    // The layout still opens with its single cell although the item in it can no longer be
    // resolved; the item type -1 marks that. The cast makes the type comparable with a plain
    // number.
    QCOMPARE(static_cast<int>(window->GetLayoutConf().channels.value(0).itemType), -1);
    QCOMPARE(window->GetViews().size(), 1);

    Pick(14);
    QCOMPARE(window->GetLayoutConf().channels.value(0).grpChnMap.size(), 2);
    // An id of -1 is refused with false, and the refusal must leave the current layout as it was,
    // here 14.
    QVERIFY(!window->ChangeLayout(-1, LiveviewWidget::LAYOUT_CHANGE_USER));
    QCOMPARE(window->GetCurLayoutId(), 14);
}

// Both answers that go ahead end on layout 12 and differ only in the Record call that stopping
// needs. Cancelling stays on 11 and sends nothing.
void TestLiveviewSim::manualRecordingQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("stops");
    QTest::newRow("stop") << "stop" << 12 << 1;
    QTest::newRow("keep") << "keep" << 12 << 0;
    QTest::newRow("cancel") << "cancel" << 11 << 0;
}

void TestLiveviewSim::manualRecordingQuestion()
{
    QFETCH(QString, answer);
    QFETCH(int, shown);
    QFETCH(int, stops);
    auto window = OpenWindow();
    window->Activate();
    Json::Value item;
    item["crvId"] = 0;
    item["type"] = "camera";
    item["id"] = 1;
    item["connStatus"] = 3;
    Json::Value body;
    body["item"] = item;
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/cam_status"), body), "success", false));
    // The question depends on this state. Without a cell that records manually, picking layout 12
    // would switch at once, as it does in switching(), and the wait for the question would run
    // out.
    QTRY_VERIFY_WITH_TIMEOUT(window->ContainManualRecordView(), kWaitMs);

    const int stopsBefore = Calls("BORV.Vantory.ExternalRecording", "Record");
    Pick(12);
    ManualRecordConfirmWindow *ask = nullptr;
    // The assignment inside the condition keeps the pointer found by the poll that succeeded, so
    // the window need not be searched for again.
    QTRY_VERIFY_WITH_TIMEOUT((ask = Question()) != nullptr, kWaitMs);
    QCOMPARE(window->GetDisplayLayoutId(), 11);  // the switch waits for the answer
    QCOMPARE(window->GetLayoutConf().type, 4);
    // The question's signals are emitted directly in place of button clicks, so this covers how
    // the live view reacts to an answer, not the buttons. The question is then closed by hand.
    if (answer == QLatin1String("stop")) {
        emit ask->SigStopManualRecording();
    } else if (answer == QLatin1String("keep")) {
        emit ask->SigKeepManualRecording();
    } else {
        emit ask->SigCancel();
    }
    ask->close();
    QCOMPARE(window->GetDisplayLayoutId(), shown);
    // The user's pick has already moved the combo box to 12, so after a cancel the selection has
    // to return to 11 together with the display.
    QCOMPARE(window->GetLayoutCmb()->GetCurrentKey().toInt(), shown);
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.ExternalRecording", "Record") - stopsBefore, stops, kWaitMs);
}

void TestLiveviewSim::automaticLayout()
{
    auto window = OpenWindow();
    window->Activate();
    const int loads = Calls("BORV.Vantory.Layout", "LayoutLoad");
    // Both spies must exist before the pick, because the mask signal is sent during the pick
    // itself and is checked right after it, while the unmask signal follows only when the reload
    // has ended.
    QSignalSpy unmasked(window.get(), &BorvBaseWindow::SigUnmask);
    QSignalSpy masked(window.get(), &BorvBaseWindow::SigMask);
    Pick(0);
    QCOMPARE(masked.count(), 1);
    QVERIFY(window->IsAutoLayoutReloading());
    QTRY_COMPARE_WITH_TIMEOUT(unmasked.count(), 1, kWaitMs);
    QVERIFY(!window->IsAutoLayoutReloading());
    QCOMPARE(Calls("BORV.Vantory.Layout", "LayoutLoad"), loads + 1);
    QCOMPARE(window->GetCurLayoutId(), 0);
    QCOMPARE(window->GetLayoutConf().type, 4);
    QCOMPARE(window->GetLayoutConf().channels.value(1).cameraId, 2);
    QVERIFY(MessageBoxes().isEmpty());
}

void TestLiveviewSim::automaticLayoutFailure()
{
    auto window = OpenWindow();
    window->Activate();
    Json::Value script;
    script["match"]["api"] = "BORV.Vantory.Layout";
    script["match"]["method"] = "LayoutLoad";
    script["reply"]["success"] = false;
    script["reply"]["error"]["code"] = 117;
    // The scripted failure is installed after activation, so it meets the reload started by the
    // pick and leaves the layout load in init() alone.
    QVERIFY(m_sim.Script(script));
    QSignalSpy unmasked(window.get(), &BorvBaseWindow::SigUnmask);
    Pick(0);
    QVERIFY(window->IsAutoLayoutReloading());
    // The failure unmasks the window, shows the server's text and keeps the layout the list holds.
    QTRY_COMPARE_WITH_TIMEOUT(unmasked.count(), 1, kWaitMs);
    QVERIFY(!window->IsAutoLayoutReloading());
    QCOMPARE(window->GetCurLayoutId(), 0);
    QCOMPARE(window->GetViews().size(), 4);
    // The box may appear after the unmasking, so it is polled for. It stays open here and is
    // closed by cleanup().
    QTRY_COMPARE_WITH_TIMEOUT(MessageBoxes().size(), 1, kWaitMs);
}

void TestLiveviewSim::shortcutChecks_data()
{
    QTest::addColumn<int>("layoutId");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("messages");
    QTest::newRow("status 0 opens it") << 13 << 13 << 0;
    QTest::newRow("status 1 (gone) opens the default") << 99 << 11 << 1;
    QTest::newRow("status 2 (no privilege) opens the default") << 18 << 11 << 1;
}

void TestLiveviewSim::shortcutChecks()
{
    QFETCH(int, layoutId);
    QFETCH(int, shown);
    QFETCH(int, messages);
    auto window = OpenWindow();
    window->Activate();
    QSignalSpy unmasked(window.get(), &BorvBaseWindow::SigUnmask);
    Json::Value launch;
    launch["param"]["itemId"] = layoutId;
    window->LaunchCustom(launch);
    // The unmask signal marks the end of the check, whatever its result. The layout and the
    // message boxes are compared directly afterwards, so both must be settled by then.
    QTRY_COMPARE_WITH_TIMEOUT(unmasked.count(), 1, kWaitMs);
    Json::Value params;
    // Exactly one call is expected in each row, which relies on init() resetting the simulator
    // between rows.
    QCOMPARE(Calls("BORV.Vantory.Layout", "CheckLayoutValid", &params), 1);
    QCOMPARE(params["layoutId"].asInt(), layoutId);
    QCOMPARE(window->GetCurLayoutId(), shown);
    QCOMPARE(MessageBoxes().size(), messages);
}

void TestLiveviewSim::restoreRoundTrip()
{
    // Declared outside the block so that it outlives the first window. The window is destroyed at
    // the end of the block, and the next one can take its state only from this value.
    Json::Value saved;
    {
        auto window = OpenWindow();
        window->Activate();
        Pick(13);
        window->GetPlayerLayoutPanel()->SetFocusView(2, true);
        QCOMPARE(window->GetFocusIdx(), 2);
        window->GetPlayerLayoutPanel()->SetOneScreenMode(true, 2);
        saved = window->GetRestoreParam();
    }
    QCOMPARE(saved["layoutIdx"].asInt(), 13);
    QCOMPARE(saved["focusView"].asInt(), 2);
    QCOMPARE(saved["singleViewMode"].asBool(), true);
    auto again = OpenWindow();
    // Restore() comes before Activate(), so the activation opens the saved layout 13 in place of
    // the default 11 and brings back the focus and the single view.
    again->Restore(saved);
    again->Activate();
    QCOMPARE(again->GetCurLayoutId(), 13);
    QCOMPARE(again->GetFocusIdx(), 2);
    QVERIFY(again->GetPlayerLayoutPanel()->IsOneScreenMode());
    QCOMPARE(again->GetRestoreParam(), saved);

    // A restored layout that is gone gives way to the default one.
    Json::Value gone = saved;
    // No layout has the id 99. Activation must then fall back to layout 11 with its four cells and
    // not end up with an empty window.
    gone["layoutIdx"] = 99;
    auto third = OpenWindow();
    third->Restore(gone);
    third->Activate();
    QCOMPARE(third->GetCurLayoutId(), 11);
    QCOMPARE(third->GetViewChnKeys().size(), 4);
}

void TestLiveviewSim::displayOptionsSavedOnce()
{
    auto window = OpenWindow();
    window->Activate();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.PersonalSettings.Layout", "LoadSetting"), 1, kWaitMs);
    // The log shows that the load request arrived, not that its reply was applied. The short pause
    // lets the reply settle first, so that it cannot undo the toggle or be mistaken for a change
    // by the user.
    QTest::qWait(100);
    const int saves = Calls("BORV.Vantory.PersonalSettings.Layout", "SaveSetting");
    window->GetShowInfoBtn()->toggle();
    Json::Value params;
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.PersonalSettings.Layout", "SaveSetting", &params), saves + 1,
                              kWaitMs);
    QCOMPARE(params["appType"].asInt(), 0);
    QCOMPARE(params["showInfo"].asBool(), true);
    // Only the option that changed is sent, so saving one display option does not overwrite the
    // others on the server.
    QVERIFY(!params.isMember("fixedRatio"));
    QVERIFY(window->GetShowInfo());
    // The value already saved is not sent again.
    window->SlotShowInfo(true);
    QTest::qWait(200);
    QCOMPARE(Calls("BORV.Vantory.PersonalSettings.Layout", "SaveSetting"), saves + 1);

    // A fresh window loads what was saved, and saves nothing for it.
    auto second = OpenWindow();
    second->Activate();
    QTRY_VERIFY_WITH_TIMEOUT(second->GetShowInfoBtn()->isChecked(), kWaitMs);
    QVERIFY(second->GetShowInfo());
    QTest::qWait(200);
    QCOMPARE(Calls("BORV.Vantory.PersonalSettings.Layout", "SaveSetting"), saves + 1);
}

void TestLiveviewSim::fullScreen()
{
    auto window = OpenWindow();
    window->Activate();
    QSignalSpy toggled(window->GetFullScreenBtn(), &QAbstractButton::toggled);
    window->GetFullScreenBtn()->setChecked(true);
    QVERIFY(window->IsFullScreen());
    window->KeyPress(Qt::Key_Escape);
    QVERIFY(!window->IsFullScreen());
    window->GetFullScreenBtn()->setChecked(true);
    QTest::mouseClick(window.get(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!window->IsFullScreen());
    window->GetFullScreenBtn()->setChecked(true);
    window->Abort();
    QVERIFY(!window->IsFullScreen());
    // The style change never re-entered the button's own slot: one toggle per user action.
    QCOMPARE(toggled.count(), 6);
    // A style change from outside moves the button without signals.
    window->SetFullScreenStyle(true);
    QVERIFY(window->GetFullScreenBtn()->isChecked());
    QCOMPARE(toggled.count(), 6);
    window->SetFullScreenStyle(false);
}

void TestLiveviewSim::sixteenCamerasPlay()
{
    auto window = OpenWindow();
    window->Activate();
    Pick(19);
    QCOMPARE(window->GetViews().size(), 16);
    QTRY_COMPARE_WITH_TIMEOUT(PlayingCells(window.get()), 16, kWaitMs);
    // With VANTORY_SCREENSHOT_DIR set, the window is kept as liveview-16.png once frames arrived.
    const QString folder = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        // A playing cell has not necessarily painted a frame yet, so the picture is taken after a
        // fixed delay. Runs without the variable skip this wait.
        QTest::qWait(2000);
        QVERIFY(window->grab().save(folder + QStringLiteral("/liveview-16.png")));
    }
}

QTEST_MAIN(TestLiveviewSim)
#include "tst_LiveviewSim.moc"
