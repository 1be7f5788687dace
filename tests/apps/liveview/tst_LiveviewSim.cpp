// The live view window against the simulator's live-view layout set: activation and clean-up,
// the combo box and the default layout, switching (also with manual recording running and each
// answer to the question), sequence rows, a deleted camera group, the automatic layout's reload
// and its failure, shortcut checks per item status, a restore round trip, display options saved
// once and leaving full screen. Then the cells: the rules without a window (item type to cell,
// position texts, titles, status mapping and matching, the control panel's enabling rule, the
// stream label), and with the window: the pool, status of every placed channel, controls that
// follow a disconnecting camera, stream items, PTZ, preset and patrol requests, the preset and
// patrol selectors following the PTZ app's saves, sequence stepping
// and holding, the alert layout's rest, jump, pending and revert, empty member lists, each refresh
// slot, a deleted current layout and the layout panel per layout type, with its sequence and
// alert rows made when first needed, the parts of the patrol, digital output and audio output
// panels made when each first expands, which panels the side column opens with the window, and
// the cameras whose alerts the alert panel asks for in each kind of layout.
#include <QtTest>

#include <QProgressBar>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>

#include <atomic>
#include <future>
#include <memory>

#include "JoystickFakes.h"
#include "LiveviewSimSession.h"
#include "apps/alert/AlertController.h"
#include "apps/alert/AlertPanel.h"
#include "apps/alert/LiveviewAlertSettingsWidget.h"
#include "apps/alert/LiveviewAlertWidget.h"
#include "apps/joystick/JoystickController.h"
#include "apps/joystick/JoystickSettingWidget.h"
#include "apps/joystick/JoystickWorker.h"
#include "apps/liveview/LayoutChannelTests.h"
#include "apps/liveview/LiveviewBridge.h"
#include "apps/liveview/LiveviewCellUtils.h"
#include "apps/liveview/LiveviewStreamPanel.h"
#include "apps/liveview/LiveviewWidget.h"
#include "common/WebApiIdle.h"
#include "core/VTRYJson.h"
#include "desktop/AppFactory.h"
#include "desktop/AppSignaler.h"
#include "media/BorvMpeg4Player.h"
#include "media/MediaAgent.h"
#include "platform/ProcessMemory.h"
#include "player/BorvPlayer.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/BorvPtzRoundPanel.h"
#include "player/BorvVideoOutTimer.h"
#include "player/FunctionBase.h"
#include "player/ManualRecordConfirmWindow.h"
#include "player/camera/CamStatusMgr.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/osd/BorvOsdButtonPanel.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/PlayerOsdVideoLabel.h"
#include "player/view/BorvLiveviewView.h"
#include "player/view/BorvSeqView.h"
#include "player/view/EmapPreviewOpener.h"
#include "player/view/RecordIndicator.h"
#include "store/BorvCamExtraCfg.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/datetime/BorvDigitalClock.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/panel/BorvControlPanel.h"
#include "widget/panel/BorvPanel.h"
#include "widget/selector/BorvEditableTreeComboBox.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;

class TestLiveviewSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void activationAndCleanUp();
    void pooledWindowKeepsNoShownLayout_data();
    void pooledWindowKeepsNoShownLayout();
    void pooledWindowHoldsNoTimer();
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
    void joystickSettingsButtonHeldLeavesFullScreen();
    void patternSliderAsWideAsTheLevelBar();
    void sixteenCamerasPlay();
    void cellBarsMadeForLabelsOnly_data();
    void cellBarsMadeForLabelsOnly();
    void groupAndDoorCellsPlay();
    void mixedSixteenPlays();
    void shrinkKeepsFewSpareCells();
    void spareCellsGoWhenNoLayoutTakesThem_data();
    void spareCellsGoWhenNoLayoutTakesThem();
    void shrinkPlaysAfterTheOldEnginesGo_data();
    void shrinkPlaysAfterTheOldEnginesGo();

    // The cell rules, without a window.
    void viewTypes_data();
    void viewTypes();
    void positionTexts_data();
    void positionTexts();
    void titlesAndTooltips_data();
    void titlesAndTooltips();
    void statusMapping_data();
    void statusMapping();
    void statusMatching_data();
    void statusMatching();
    void enablingRule_data();
    void enablingRule();
    void streamProfileText_data();
    void streamProfileText();
    void channelTests_data();
    void channelTests();

    // The cells, status, sequences, refresh and panels of the window.
    void poolAndPlacement();
    void statusOfPlacedChannels();
    void controlsFollowTheCamera();
    void ptzPresetAndPatrolRequests();
    void presetsAndPatrolsFollowThePtzApp();
    void sequenceStepping();
    void sequencePauseAndOneScreen();
    void alertLayout();
    void emptyMemberList();
    void refreshSlots();
    void deletedCurrentLayout();
    void layoutPanelPerType_data();
    void layoutPanelPerType();
    void alertPanelMadeLate_data();
    void alertPanelMadeLate();
    void alertPanelAsksForTheLayoutsCameras_data();
    void alertPanelAsksForTheLayoutsCameras();
    void subLayoutRowsMadeLate_data();
    void subLayoutRowsMadeLate();
    void collapsedPanelPartsMadeLate_data();
    void collapsedPanelPartsMadeLate();
    void sidePanelsOpenWithTheWindow_data();
    void sidePanelsOpenWithTheWindow();
    void streamPanelTheOperatorOpenedStaysOpen();

private:
    bool SetStatus(const char *type, int id, const char *field, int value)
    {
        return LiveviewSimSession::SetStatus(m_sim, type, id, field, value);
    }
    void OpenPush() { LiveviewSimSession::OpenPush(m_sim, kWaitMs); }
    static bool AllOn(LiveviewWidget *window);
    bool Clip(int camId);
    int Calls(const char *api, const char *method, Json::Value *last = nullptr)
    {
        return LiveviewSimSession::Calls(m_sim, api, method, last);
    }
    Json::Value PtzList(int camId, const char *kind) { return LiveviewSimSession::PtzList(m_sim, camId, kind); }
    int ComboRow(int id) const;
    void Pick(int id);
    // Layout 19 made a grid of 36 cameras, 1 and 2 by turns, and the layouts read again.
    bool MakeLayoutOf36();
    std::unique_ptr<LiveviewWidget> OpenWindow();
    static QList<BorvMsgWidget *> MessageBoxes();
    static void CloseMessageBoxes();
    static ManualRecordConfirmWindow *Question();
    // Cells whose player runs without a mask.
    static int PlayingCells(const LiveviewWidget *window);
    // A player that shows moving pictures: unmasked, and frames keep coming (three within 2 s).
    static bool Moving(BorvPlayer *player);

    SimServer m_sim;
    std::unique_ptr<FakeMainDialog> m_dialog;
    LiveviewWidget *m_window = nullptr;
};

void TestLiveviewSim::initTestCase()
{
    LiveviewSimSession::StartSuite(m_sim, m_dialog);
}

void TestLiveviewSim::cleanupTestCase()
{
    LiveviewSimSession::StopSuite(m_sim, m_dialog);
}

void TestLiveviewSim::init()
{
    LiveviewSimSession::ResetSim(m_sim);
    QVERIFY(Clip(1));
    QVERIFY(Clip(2));
    LiveviewSimSession::SignIn(m_sim, kWaitMs);
    QCOMPARE(GlobalStore::GetLayoutInfo()->GetLiveviewLayoutData().size(), 17u);
}

void TestLiveviewSim::cleanup()
{
    CloseMessageBoxes();
    LiveviewSimSession::Finish(kWaitMs);
}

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

int TestLiveviewSim::ComboRow(int id) const
{
    return m_window->GetLayoutCmb()->GetItemIdxByKey(id);
}

void TestLiveviewSim::Pick(int id)
{
    // The user picks the row: the combo box selects it and reports it.
    m_window->GetLayoutCmb()->SetCurIdxByKey(id, false);
}

std::unique_ptr<LiveviewWidget> TestLiveviewSim::OpenWindow()
{
    std::unique_ptr<LiveviewWidget> window(new LiveviewWidget(0, nullptr));
    window->resize(1100, 700);
    window->show();
    m_window = window.get();
    return window;
}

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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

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

int TestLiveviewSim::PlayingCells(const LiveviewWidget *window)
{
    int count = 0;
    for (BorvBaseView *view : window->GetViews()) {
        BorvPlayer *player = view->GetPlayer();
        count += (player && !player->IsMediaPlayerStop() && !player->IsMasked()) ? 1 : 0;
    }
    return count;
}

bool TestLiveviewSim::Moving(BorvPlayer *player)
{
    if (!player || player->IsMasked() || !player->GetMediaPlayer() || !player->GetMediaPlayer()->GetAgent()) {
        return false;
    }
    QSignalSpy frames(player->GetMediaPlayer()->GetAgent(), &MediaAgent::SigVideoFrameReady);
    for (int i = 0; i < 20 && frames.count() < 3; ++i) {
        frames.wait(100);
    }
    return frames.count() >= 3 && !player->IsMasked();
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
    QTRY_COMPARE_WITH_TIMEOUT(PlayingCells(window.get()), 3, kWaitMs);
    const int pooled = window->GetPooledViewCount();
    window->Activate();  // active: nothing changes
    QCOMPARE(window->GetPooledViewCount(), pooled);

    window->CheckAndCleanUp();
    QVERIFY(!window->IsActive());
    window->Activate();
    QCOMPARE(window->GetPooledViewCount(), pooled);  // the cells come from the pool again

    JournalCapture journal;
    emit GlobalStore::GetLayoutInfo()->SigLvLayoutModified(QList<int>{12}, QList<int>());
    emit GlobalStore::GetSrcList()->SigServerSynced(QList<int>(), QList<int>(), QList<int>(), QList<int>{0});
    emit GlobalStore::GetCamExtraCfg()->SigCamPresetUpdated(QList<int>{1});
    const QStringList lines = journal.Lines();
    QCOMPARE(lines.filter(QStringLiteral("Layout list modified")).size(), 1);
    QCOMPARE(lines.filter(QStringLiteral("Servers synced")).size(), 1);
    // Camera 1 shows in the default layout's cells 0 and 3: those two are refreshed.
    QCOMPARE(lines.filter(QStringLiteral("require update")).size(), 2);
    QCOMPARE(lines.filter(QStringLiteral("index 0 require update")).size(), 1);
    QCOMPARE(lines.filter(QStringLiteral("index 3 require update")).size(), 1);

    window->ResetDefault();
    QVERIFY(!window->IsActive());
    QVERIFY(window->GetViewChnKeys().isEmpty());
    QCOMPARE(window->GetLayoutCmb()->GetCount(), 0);
    QVERIFY(window->GetLayoutConf().channels.isEmpty());
    QVERIFY(window->GetAlertPanel()->GetController()->GetLayoutData().isNull());
    QTRY_COMPARE_WITH_TIMEOUT(BorvPlayer::GetPlayerCount(), 0, kWaitMs);
    // Ready for the pool: no cell, and so no player but the empty layout's placeholder, is kept.
    QCOMPARE(window->GetPooledViewCount(), 0);
    QVERIFY(window->GetViews().isEmpty());
    QCOMPARE(window->findChildren<BorvPlayer *>(),
             QList<BorvPlayer *>{window->GetPlayerLayoutPanel()->GetPlaceholderView()->GetPlayer()});
}

// The layout shown last is not kept by a window going back to the pool: the alert window, made
// before the clean-up or after it, starts the next taker without it.
void TestLiveviewSim::pooledWindowKeepsNoShownLayout_data()
{
    QTest::addColumn<bool>("alertWindowBefore");
    QTest::newRow("alert window made during the session") << true;
    QTest::newRow("alert window made after the clean-up") << false;
}

void TestLiveviewSim::pooledWindowKeepsNoShownLayout()
{
    QFETCH(bool, alertWindowBefore);
    auto window = OpenWindow();
    window->Activate();
    QCOMPARE(window->GetCurLayoutId(), 11);
    if (alertWindowBefore) {
        window->SlotOpenAlertManagement();
        QVERIFY(!window->GetAlertWidget()->GetLayoutConf().isNull());
        window->GetAlertWidget()->hide();
    }
    window->ResetDefault();
    QTRY_COMPARE_WITH_TIMEOUT(BorvPlayer::GetPlayerCount(), 0, kWaitMs);
    window->SlotOpenAlertManagement();
    LiveviewAlertWidget *alerts = window->GetAlertWidget();
    QVERIFY(alerts->GetLayoutConf().isNull());
    QVERIFY(alerts->GetSettingsPage()->GetLayoutData().isNull());
    alerts->hide();
}

// The window waits in the pool from sign-in on, built before anyone asked for it and again after
// each close: nothing in it may wake the client while it waits (its clock least of all).
void TestLiveviewSim::pooledWindowHoldsNoTimer()
{
    AppFactory<LiveviewWidget> factory;
    factory.CreateInstancePool(1, nullptr);
    QCOMPARE(factory.GetInstancePoolSize(), 1);
    QPointer<BorvAppWindow> window = factory.PrepareInstance(0, nullptr);
    QVERIFY(window);
    auto gone = qScopeGuard([&window] { delete window.data(); });
    QCOMPARE(TestSupport::RunningTimers(window), QStringList());
    window->resize(1100, 700);
    window->show();
    window->Activate();
    QTRY_VERIFY_WITH_TIMEOUT(!TestSupport::RunningTimers(window).isEmpty(), kWaitMs);
    factory.RecycleInstance(window);
    QCOMPARE(factory.GetInstancePoolSize(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(BorvPlayer::GetPlayerCount(), 0, kWaitMs);
    QCOMPARE(TestSupport::RunningTimers(window), QStringList());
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
    // Location 2 holds nothing: its cell says so in a word (it was a blank grey cell).
    const int empty = window->GetViewChnKeys().indexOf(2);
    QVERIFY(empty >= 0);
    BorvBaseView *cell = window->GetViews().value(empty);
    QVERIFY(cell);
    QCOMPARE(int(cell->GetViewType()), int(VIEW_TYPE_NONE));
    QTRY_COMPARE_WITH_TIMEOUT(int(cell->GetPlayer()->GetMaskHintType()), int(MASK_NO_CAM_AVAILABLE), kWaitMs);
    QVERIFY(cell->GetPlayer()->IsMasked());
    QCOMPARE(cell->GetPlayer()->GetMaskLabel()->accessibleName(), QStringLiteral("No camera available."));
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
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Log", "AddLogFromPlugin", &params), logsBefore + 1, kWaitMs);
    QCOMPARE(params["logType"].asInt(), LiveviewWidget::kLayoutSwitchLogType);
    QCOMPARE(QString::fromStdString(VTRYJson::Write(params["param1"], true)), QStringLiteral("\"Irregular\""));

    // The layout already shown: no rebuild, no log entry.
    const int pooled = window->GetPooledViewCount();
    Pick(12);
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(Calls("BORV.Vantory.Log", "AddLogFromPlugin"), logsBefore + 1);
    QCOMPARE(window->GetPooledViewCount(), pooled);

    // Customised cells: the merged-away ones get no cell.
    Pick(13);
    QCOMPARE(window->GetViews().size(), 4);
    QCOMPARE(window->GetViewChnKeys(), (QList<int>{0, 1, 2, 3}));
    QVERIFY(!window->GetLayoutConf().channels.value(4).placed);

    // Going back reuses the pooled cells.
    Pick(12);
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
    QCOMPARE(window->GetDisplayLayoutId(), 12);
    QCOMPARE(window->GetLayoutConf().type, 6);

    Pick(15);
    QCOMPARE(window->GetLayoutConf().type, 1);
    QCOMPARE(static_cast<int>(window->GetLayoutConf().channels.value(0).itemType), -1);
    QCOMPARE(window->GetViews().size(), 1);

    Pick(14);
    QCOMPARE(window->GetLayoutConf().channels.value(0).grpChnMap.size(), 2);
    QVERIFY(!window->ChangeLayout(-1, LiveviewWidget::LAYOUT_CHANGE_USER));
    QCOMPARE(window->GetCurLayoutId(), 14);
}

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
    QTRY_VERIFY_WITH_TIMEOUT(window->ContainManualRecordView(), kWaitMs);

    const int stopsBefore = Calls("BORV.Vantory.ExternalRecording", "Record");
    Pick(12);
    ManualRecordConfirmWindow *ask = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((ask = Question()) != nullptr, kWaitMs);
    QCOMPARE(window->GetDisplayLayoutId(), 11);  // the switch waits for the answer
    QCOMPARE(window->GetLayoutConf().type, 4);
    if (answer == QLatin1String("stop")) {
        emit ask->SigStopManualRecording();
    } else if (answer == QLatin1String("keep")) {
        emit ask->SigKeepManualRecording();
    } else {
        emit ask->SigCancel();
    }
    ask->close();
    QCOMPARE(window->GetDisplayLayoutId(), shown);
    QCOMPARE(window->GetLayoutCmb()->GetCurrentKey().toInt(), shown);
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.ExternalRecording", "Record") - stopsBefore, stops, kWaitMs);
}

void TestLiveviewSim::automaticLayout()
{
    auto window = OpenWindow();
    window->Activate();
    const int loads = Calls("BORV.Vantory.Layout", "LayoutLoad");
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
    QVERIFY(m_sim.Script(script));
    QSignalSpy unmasked(window.get(), &BorvBaseWindow::SigUnmask);
    Pick(0);
    QVERIFY(window->IsAutoLayoutReloading());
    // The failure unmasks the window, shows the server's text and keeps the layout the list holds.
    QTRY_COMPARE_WITH_TIMEOUT(unmasked.count(), 1, kWaitMs);
    QVERIFY(!window->IsAutoLayoutReloading());
    QCOMPARE(window->GetCurLayoutId(), 0);
    QCOMPARE(window->GetViews().size(), 4);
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
    QTRY_COMPARE_WITH_TIMEOUT(unmasked.count(), 1, kWaitMs);
    Json::Value params;
    QCOMPARE(Calls("BORV.Vantory.Layout", "CheckLayoutValid", &params), 1);
    QCOMPARE(params["layoutId"].asInt(), layoutId);
    QCOMPARE(window->GetCurLayoutId(), shown);
    QCOMPARE(MessageBoxes().size(), messages);
}

void TestLiveviewSim::restoreRoundTrip()
{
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
    again->Restore(saved);
    again->Activate();
    QCOMPARE(again->GetCurLayoutId(), 13);
    QCOMPARE(again->GetFocusIdx(), 2);
    QVERIFY(again->GetPlayerLayoutPanel()->IsOneScreenMode());
    QCOMPARE(again->GetRestoreParam(), saved);

    // A restored layout that is gone gives way to the default one.
    Json::Value gone = saved;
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
    // The loaded settings are applied, and whatever they sent is in the log.
    QVERIFY(WebApiIdle::Wait());
    const int saves = Calls("BORV.Vantory.PersonalSettings.Layout", "SaveSetting");
    window->GetShowInfoBtn()->toggle();
    Json::Value params;
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.PersonalSettings.Layout", "SaveSetting", &params), saves + 1,
                              kWaitMs);
    QCOMPARE(params["appType"].asInt(), 0);
    QCOMPARE(params["showInfo"].asBool(), true);
    QVERIFY(!params.isMember("fixedRatio"));
    QVERIFY(window->GetShowInfo());
    // The value already saved is not sent again.
    window->SlotShowInfo(true);
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(Calls("BORV.Vantory.PersonalSettings.Layout", "SaveSetting"), saves + 1);

    // A fresh window loads what was saved, and saves nothing for it.
    auto second = OpenWindow();
    second->Activate();
    QTRY_VERIFY_WITH_TIMEOUT(second->GetShowInfoBtn()->isChecked(), kWaitMs);
    QVERIFY(second->GetShowInfo());
    QVERIFY(WebApiIdle::Wait());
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

    // Full screen ended from outside (the window manager, the joystick's settings window): the
    // main dialog leaves it too, so that the button's "off" is true and one press goes back.
    window->GetFullScreenBtn()->setChecked(true);
    QVERIFY(m_dialog->IsFullScreenRequested());
    window->SetFullScreenStyle(false);
    QVERIFY(!window->GetFullScreenBtn()->isChecked());
    QVERIFY(!m_dialog->IsFullScreenRequested());
    window->GetFullScreenBtn()->click();
    QVERIFY(window->IsFullScreen() && m_dialog->IsFullScreenRequested());
    window->GetFullScreenBtn()->click();
    QVERIFY(!window->IsFullScreen() && !m_dialog->IsFullScreenRequested());
}

// The joystick's settings button held over a full-screen live view, from the device through
// the polling worker and the controller: the window and the main dialog leave full screen
// together, so that the button's "off" is true and one press goes back.
void TestLiveviewSim::joystickSettingsButtonHeldLeavesFullScreen()
{
    const QString model = QStringLiteral("AXIS T8311");
    JoystickFakes::FakeSdl sdl;
    JoystickFakes::FakeMouse mouse;
    JoystickController::CreateInstance();
    JoystickController *joystick = JoystickController::GetInstance();
    QVERIFY(joystick);
    struct Freed
    {
        ~Freed() { JoystickController::FreeInstance(); }
    } freed;
    JoystickWorker worker;
    worker.SetMouseCtrl(&mouse);
    connect(&worker, &JoystickWorker::SigButtonStateChanged, joystick, &JoystickController::SlotButtonChanged);
    const int unit = sdl.Plug(model, 6, QStringLiteral("t8311"));
    worker.SlotStart();
    QVERIFY(worker.IsJoystickPlugged());

    auto window = OpenWindow();
    window->Activate();
    window->SetFocus(true);
    window->GetFullScreenBtn()->click();
    QVERIFY(window->IsFullScreen() && m_dialog->IsFullScreenRequested());
    // L and R together, then released: the unit leaves mouse mode for joystick mode.
    QCOMPARE(worker.GetMode(model), JOYSTICK_MODE_MOUSE);
    sdl.SetPressed(unit, {4, 5});
    worker.SlotUpdate();
    sdl.SetPressed(unit, {});
    worker.SlotUpdate();
    QCOMPARE(worker.GetMode(model), JOYSTICK_MODE_JOYSTICK);
    // The settings button (R) goes down and stays down: the hold starts.
    const int button = joystick->GetSettingBtnIndex(model, {JOYSTICK_OPT_SETTING, 0});
    QVERIFY(button >= 0);
    sdl.SetPressed(unit, {button});
    worker.SlotUpdate();
    QTimer *hold = joystick->GetOpenSettingTimer();
    QVERIFY(hold->isActive());
    QCOMPARE(joystick->GetHeldProductName(), model);
    // The hold's time is up.
    hold->stop();
    joystick->SlotToggleSettingWidget();
    QVERIFY(!window->GetFullScreenBtn()->isChecked());
    QVERIFY(!window->IsFullScreen());
    QVERIFY(!m_dialog->IsFullScreenRequested());
    sdl.SetPressed(unit, {});
    worker.SlotUpdate();
    QVERIFY(!hold->isActive());
    if (JoystickSettingWidget *settings = JoystickSettingWidget::GetCurSettingWidget()) {
        settings->SlotClose();
    }
    // One press goes back to full screen, one more leaves it.
    window->GetFullScreenBtn()->click();
    QVERIFY(window->IsFullScreen() && m_dialog->IsFullScreenRequested());
    window->GetFullScreenBtn()->click();
    QVERIFY(!window->IsFullScreen() && !m_dialog->IsFullScreenRequested());
    worker.SlotStop();
    window->SetFocus(false);
}

// The audio pattern's progress slider stands where the level bar stands, as wide as it.
void TestLiveviewSim::patternSliderAsWideAsTheLevelBar()
{
    auto window = OpenWindow();
    window->Activate();
    QVERIFY(window->GetTalkBtn());
    window->GetControlPanel()->SetCollapse(window->GetAoPanel(), false);
    for (int round = 0; round < 5; ++round) {
        for (QPropertyAnimation *slide : window->findChildren<QPropertyAnimation *>()) {
            if (slide->state() == QAbstractAnimation::Running) {
                slide->setCurrentTime(slide->direction() == QAbstractAnimation::Forward ? slide->duration() : 0);
            }
        }
        QApplication::processEvents();
    }
    window->GetVolumeBar()->show();
    window->GetAudioSlider()->hide();
    QApplication::processEvents();
    const int width = window->GetVolumeBar()->width();
    QVERIFY(width > 100);
    window->GetVolumeBar()->hide();
    window->GetAudioSlider()->show();
    QApplication::processEvents();
    QCOMPARE(window->GetAudioSlider()->width(), width);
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
        QTest::qWait(2000);
        QVERIFY(window->grab().save(folder + QStringLiteral("/liveview-16.png")));
    }
}

void TestLiveviewSim::cellBarsMadeForLabelsOnly_data()
{
    QTest::addColumn<bool>("labels");
    QTest::newRow("labels off") << false;
    QTest::newRow("labels on") << true;
}

// Switches read every cell's manual recording and video information: the cells' bar buttons
// are made for that only when the video labels are on, and each cell shows its label as the
// window's switch says.
void TestLiveviewSim::cellBarsMadeForLabelsOnly()
{
    QFETCH(bool, labels);
    auto window = OpenWindow();
    window->Activate();
    // After the saved display options came.
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.PersonalSettings.Layout", "LoadSetting"), 1, kWaitMs);
    QVERIFY(WebApiIdle::Wait());
    window->GetVideoLabelBtn()->setChecked(labels);
    Pick(19);
    QTRY_COMPARE_WITH_TIMEOUT(PlayingCells(window.get()), 16, kWaitMs);
    Pick(11);
    Pick(19);
    QCOMPARE(window->GetViews().size(), 16);
    QTRY_COMPARE_WITH_TIMEOUT(PlayingCells(window.get()), 16, kWaitMs);
    QVERIFY(!window->ContainManualRecordView());
    QCOMPARE(window->GetShowVideoLabel(), labels);
    for (BorvBaseView *view : window->GetViews()) {
        BorvOsdPanel *osd = view->GetOsdPanel();
        QCOMPARE(osd->GetBtnPanel()->AreBarButtonsMade(), labels);
        QCOMPARE(osd->IsBtnChecked(OSD_BTN_VIDEO_INFO), labels);
        QCOMPARE(osd->GetVideoLabel()->IsShownByUser(), labels);
    }
}

void TestLiveviewSim::groupAndDoorCellsPlay()
{
    auto window = OpenWindow();
    window->Activate();
    // A camera-group cell plays its members as a plain cell plays its camera: over the
    // websocket stream, with moving pictures.
    Pick(14);
    auto *group = qobject_cast<BorvSeqView *>(window->GetViews().first());
    QVERIFY(group);
    QTRY_VERIFY_WITH_TIMEOUT(Moving(group->GetPlayer()), kWaitMs);
    QVERIFY(group->GetPlayer()->GetMediaInfo().path.contains(QStringLiteral("/vtry_webstream_task/")));
    QCOMPARE(Calls("BORV.Vantory.Player.LiveviewSrc", "Play"), 0);

    // A door saved without the host id of its camera plays that camera with the camera's
    // video type and stream profiles.
    Pick(25);
    BorvBaseView *door = window->GetViews().first();
    QCOMPARE(door->GetViewType(), VIEW_TYPE_DOOR);
    QTRY_VERIFY_WITH_TIMEOUT(Moving(door->GetPlayer()), kWaitMs);
    const sMediaInfo &media = door->GetPlayer()->GetMediaInfo();
    QCOMPARE(media.cameraId, 1);
    QCOMPARE(static_cast<int>(media.videoType), static_cast<int>(VIDEO_TYPE_H264));
    QVERIFY(!media.streamInfo.stmProfiles.isEmpty());
}

void TestLiveviewSim::mixedSixteenPlays()
{
    auto window = OpenWindow();
    window->Activate();
    Pick(26);
    QCOMPARE(window->GetViews().size(), 16);
    QCOMPARE(window->GetViews().at(5)->GetViewType(), VIEW_TYPE_SEQUENCE);
    QCOMPARE(window->GetViews().at(10)->GetViewType(), VIEW_TYPE_DOOR);
    QTRY_COMPARE_WITH_TIMEOUT(PlayingCells(window.get()), 16, kWaitMs);
    // With VANTORY_SCREENSHOT_DIR set, the window is kept once pictures came (run under an X
    // server with QT_QPA_PLATFORM=xcb, and QT_SCALE_FACTOR=2 for the doubled scale).
    const QString folder = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QTest::qWait(2000);
        const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
        QVERIFY(window->grab().save(folder + QStringLiteral("/liveview-mixed-16-x%1.png").arg(scale)));
    }
}

bool TestLiveviewSim::MakeLayoutOf36()
{
    // Layout 19 becomes a grid of 36 cameras.
    Json::Value layout(Json::objectValue);
    layout["id"] = 19;
    layout["name"] = "Sixteen";
    layout["type"] = 36;
    layout["isDefault"] = false;
    layout["interval"] = 10;
    layout["emapid"] = 0;
    layout["privilege"] = 3;
    layout["camGrpId"] = -1;
    layout["customPosList"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < 36; ++i) {
        Json::Value channel(Json::objectValue);
        channel["itemType"] = 0;
        channel["location"] = i;
        channel["idOnHost"] = 1 + i % 2;
        channel["id"] = 1 + i % 2;
        channel["name"] = i % 2 ? "Parking Lot" : "Lobby";
        channel["itemName"] = channel["name"];
        layout["Channels"].append(channel);
    }
    Json::Value change;
    change["kind"] = "layout";
    change["update"] = layout;
    if (m_sim.Control("POST", QStringLiteral("/__sim/sources/change"), change).isNull()) {
        return false;
    }
    BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
    QSignalSpy loaded(layouts, &BorvLayoutInfo::SigLvLayoutUpdated);
    layouts->UpdateLvLayout();
    return loaded.wait(kWaitMs);
}

void TestLiveviewSim::shrinkKeepsFewSpareCells()
{
    QVERIFY(MakeLayoutOf36());
    auto window = OpenWindow();
    window->Activate();
    Pick(19);
    QCOMPARE(window->GetViews().size(), 36);
    // With the default layout's empty cell, kept as a spare.
    QCOMPARE(window->GetPooledViewCount(), 37);
    // Down to the six cells of "Irregular": the other cells are kept for the next layouts only
    // up to the spare count, and their players go.
    Pick(12);
    QCOMPARE(window->GetViews().size(), 6);
    QCOMPARE(window->GetPooledViewCount(), 6 + LiveviewWidget::kSpareCells);
    QCOMPARE(window->findChildren<BorvPlayer *>().size(),
             6 + LiveviewWidget::kSpareCells + 1);  // + the placeholder
    QTRY_COMPARE_WITH_TIMEOUT(BorvPlayer::GetPlayerCount(), 2, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(PlayingCells(window.get()), 2, kWaitMs);
}

void TestLiveviewSim::spareCellsGoWhenNoLayoutTakesThem_data()
{
    QTest::addColumn<QList<int>>("picks");
    QTest::addColumn<int>("keepMs");
    // The layout shown last, and the cells pooled once the spare cells' wait is over.
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("pooledAfter");
    // Layout 12 holds 6 cells of several kinds.
    QTest::newRow("36 cameras, then 6 kept") << QList<int>{19, 12} << 50 << 6 << 6;
    QTest::newRow("6 cameras, then 36") << QList<int>{12, 19} << 50 << 36 << 36;
    // The 36 cells, and the 4 cells of other kinds of the 6 kept spare.
    QTest::newRow("36, 6, then 36 again before the wait ends")
        << QList<int>{19, 12, 19} << 600000 << 36 << 40;
}

void TestLiveviewSim::spareCellsGoWhenNoLayoutTakesThem()
{
    QFETCH(QList<int>, picks);
    QFETCH(int, keepMs);
    QFETCH(int, shown);
    QFETCH(int, pooledAfter);
    QVERIFY(MakeLayoutOf36());
    LiveviewWidget::SetSpareKeepMs(keepMs);
    auto restore = qScopeGuard([] { LiveviewWidget::SetSpareKeepMs(0); });
    auto window = OpenWindow();
    window->Activate();
    QList<BorvBaseView *> before;
    for (int id : picks) {
        // A switch within the wait takes the cells it kept, not new ones.
        const QList<BorvBaseView *> pooled = window->GetViewPool().value(VIEW_TYPE_LIVEVIEW);
        Pick(id);
        const QList<BorvBaseView *> now = window->GetViewPool().value(VIEW_TYPE_LIVEVIEW);
        QCOMPARE(now.mid(0, pooled.size()), pooled.mid(0, now.size()));
        before = now;
    }
    QCOMPARE(window->GetViews().size(), shown);
    // The wait ends: the cells the layout does not take go with their players, the others stay.
    QTRY_COMPARE_WITH_TIMEOUT(window->GetPooledViewCount(), pooledAfter, kWaitMs);
    QCOMPARE(window->findChildren<BorvPlayer *>().size(), pooledAfter + 1);  // + the placeholder
    const QList<BorvBaseView *> after = window->GetViewPool().value(VIEW_TYPE_LIVEVIEW);
    QCOMPARE(after, before.mid(0, after.size()));
}

void TestLiveviewSim::shrinkPlaysAfterTheOldEnginesGo_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // The cells that play on each layout, and whether the second one's players wait.
    QTest::addColumn<int>("playingFrom");
    QTest::addColumn<int>("playingTo");
    QTest::addColumn<bool>("held");
    // The giving back of the heap does not end until the players have started, which a cap of
    // 50 ms on the wait lets them do: a slow give-back (a loaded machine's) holds them no longer.
    QTest::addColumn<bool>("giveBackPastTheCap");
    // Layout 12 holds 6 cells of several kinds, two of them cameras.
    QTest::newRow("36 cameras, then 6 cells") << 19 << 12 << 36 << 2 << true << false;
    QTest::newRow("6 cells, then 36 cameras") << 12 << 19 << 2 << 36 << false << false;
    QTest::newRow("36 cameras, then 6 cells, give-back past the cap") << 19 << 12 << 36 << 2 << true << true;
}

// A switch to fewer cells starts its engines once every old one is stopped and deleted and the
// heap has been given back, or once the cap on that wait has passed; a switch to more cells
// starts them at once, beside the stops. The cap is a time of the window's: the rows that check
// the order lift it beyond any give-back, so that a loaded machine's slow one cannot reach it.
void TestLiveviewSim::shrinkPlaysAfterTheOldEnginesGo()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, playingFrom);
    QFETCH(int, playingTo);
    QFETCH(bool, held);
    QFETCH(bool, giveBackPastTheCap);
    QVERIFY(MakeLayoutOf36());
    auto trims = std::make_shared<std::atomic<int>>(0);
    // Once blocking, a round of giving back waits (on its pool thread) until released.
    auto blocking = std::make_shared<std::atomic<bool>>(false);
    auto release = std::make_shared<std::promise<void>>();
    const std::shared_future<void> released = release->get_future().share();
    ProcessMemory::SetTrimmer([trims, blocking, released] {
        if (blocking->load()) {
            released.wait();
        }
        ++*trims;
    });
    // At each engine the second layout starts: the stops pending and the rounds given back.
    bool recording = false;
    QList<int> pendingAtStart;
    QList<int> trimsAtStart;
    BorvPlayer::SetMediaPlayerFactory([&](MEDIA_PLAYER_MODE mode, const sMediaInfo &info) {
        if (recording) {
            pendingAtStart << FunctionBase::PendingStopJobs();
            trimsAtStart << trims->load();
        }
        return new BorvMpeg4Player(mode, info);
    });
    auto restore = qScopeGuard([release] {
        release->set_value();
        BorvPlayer::SetMediaPlayerFactory(nullptr);
        ProcessMemory::SetTrimmer(nullptr);
    });
    auto window = OpenWindow();
    window->SetShrinkHoldMaxMs(giveBackPastTheCap ? 50 : 10 * kWaitMs);
    window->Activate();
    Pick(from);
    QTRY_COMPARE_WITH_TIMEOUT(PlayingCells(window.get()), playingFrom, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(FunctionBase::PendingStopJobs(), 0, kWaitMs);
    const int trimsBefore = trims->load();
    blocking->store(giveBackPastTheCap);
    recording = true;
    Pick(to);
    QCOMPARE(FunctionBase::PendingStopJobs() > 0, true);
    // Held: nothing starts within the switch, nor on the cameras' statuses that come meanwhile
    // (a stopped player plays on a good one).
    QCOMPARE(pendingAtStart.isEmpty(), held);
    for (int camera : {1, 2}) {
        window->SlotUpdateCamStatus(
            CamStatusMgr::GetInstance()->GetCameraStatus(ItemIdentifier(LAYOUT_ITEM_CAMERA, camera, 0)));
    }
    QCOMPARE(pendingAtStart.isEmpty(), held);
    QTRY_COMPARE_WITH_TIMEOUT(PlayingCells(window.get()), playingTo, kWaitMs);
    recording = false;
    QVERIFY(pendingAtStart.size() >= playingTo);
    for (int i = 0; i < pendingAtStart.size(); ++i) {
        if (giveBackPastTheCap) {
            // Started by the cap, with the heap not given back yet.
            QCOMPARE(trimsAtStart[i], trimsBefore);
        } else if (held) {
            QCOMPARE(pendingAtStart[i], 0);
            QVERIFY(trimsAtStart[i] > trimsBefore);
        }
    }
    if (!held) {
        QVERIFY(pendingAtStart.first() > 0);
    }
}

void TestLiveviewSim::subLayoutRowsMadeLate_data()
{
    QTest::addColumn<QList<int>>("picks");
    QTest::addColumn<bool>("spaceFirst");
    QTest::addColumn<bool>("resetAfter");
    QTest::newRow("sequence") << QList<int>{16} << false << false;
    QTest::newRow("alert layout") << QList<int>{22} << false << false;
    QTest::newRow("alert layout without members") << QList<int>{23} << false << false;
    QTest::newRow("grid, then sequence, then alert layout") << QList<int>{11, 16, 22} << false << false;
    QTest::newRow("sequence, then grid") << QList<int>{16, 11} << false << false;
    QTest::newRow("space on a grid") << QList<int>{11} << true << false;
    QTest::newRow("sequence, reset for the pool") << QList<int>{16} << false << true;
}

// The sequence and alert rows of the layout panel are made when a layout first needs them: rows
// made then, after the same picks (a pause key on a grid, a reset for the pool), look and act as
// rows made with the window, in the same place.
void TestLiveviewSim::subLayoutRowsMadeLate()
{
    QFETCH(QList<int>, picks);
    QFETCH(bool, spaceFirst);
    QFETCH(bool, resetAfter);
    QStringList seen;
    for (const bool atOnce : {true, false}) {
        auto window = OpenWindow();
        QWidget *content = window->GetLayoutCmb()->parentWidget();
        if (atOnce) {
            QVERIFY(window->GetSeqLayoutCmb());
            QVERIFY(window->GetAlertLayoutCmb());
        }
        QCOMPARE(content->findChildren<BorvTreeComboBox *>().size(), atOnce ? 3 : 1);
        window->Activate();
        for (const int id : picks) {
            Pick(id);
            if (spaceFirst) {
                window->KeyPress(Qt::Key_Space);
            }
        }
        if (resetAfter) {
            window->ResetDefault();
        }
        QApplication::processEvents();
        QString look = QStringLiteral("content %1x%2 cycling-off %3 paused %4")
                           .arg(content->width())
                           .arg(content->height())
                           .arg(window->IsSequencableLayoutDisableUi())
                           .arg(window->IsSeqPaused());
        const QList<QWidget *> parts{window->GetSeqLayoutCmb(), window->GetSeqPlayBtn(),
                                     window->GetAlertLayoutCmb(), window->GetAlertLayoutBtn()};
        for (QWidget *part : parts) {
            const QPoint at = part->mapTo(content, QPoint(0, 0));
            look += QStringLiteral(" | shown %1 enabled %2 at %3,%4 %5x%6 tip %7")
                        .arg(part->isVisibleTo(window.get()))
                        .arg(part->isEnabled())
                        .arg(at.x())
                        .arg(at.y())
                        .arg(part->width())
                        .arg(part->height())
                        .arg(part->toolTip());
            if (auto *button = qobject_cast<QAbstractButton *>(part)) {
                look += QStringLiteral(" checked %1").arg(button->isChecked());
            }
            if (auto *box = qobject_cast<BorvTreeComboBox *>(part)) {
                look += QStringLiteral(" rows %1 current %2").arg(box->GetCount()).arg(box->GetCurrentKey().toInt());
            }
        }
        seen << look;
        window->CheckAndCleanUp();
    }
    QCOMPARE(seen.last(), seen.first());
}

void TestLiveviewSim::collapsedPanelPartsMadeLate_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("focus");
    QTest::addColumn<bool>("byTitle");
    QTest::addColumn<bool>("resetAfter");
    const char *panels[] = {"patrol", "digital output", "audio output"};
    for (int outputs = 0; outputs < 3; ++outputs) {
        const char *panel = panels[outputs];
        QTest::addRow("%s: PTZ camera focused, expanded by its title", panel) << outputs << QList<int>{1} << true << false;
        QTest::addRow("%s: PTZ camera focused, asked for", panel) << outputs << QList<int>{1} << false << false;
        QTest::addRow("%s: PTZ camera, then the first cell", panel) << outputs << QList<int>{1, 0} << true << false;
        QTest::addRow("%s: first cell, then the PTZ camera", panel) << outputs << QList<int>{0, 1} << true << false;
        QTest::addRow("%s: first cell", panel) << outputs << QList<int>{} << true << false;
        QTest::addRow("%s: PTZ camera, reset for the pool", panel) << outputs << QList<int>{1} << true << true;
    }
}

// The patrol, digital output and audio output panels stay collapsed at open and make their
// widgets when they first expand (or a getter asks): expanded after the same focus moves, each looks and acts
// as a panel whose selectors were made with the window, at the same place and height, and so do
// the panels around it.
void TestLiveviewSim::collapsedPanelPartsMadeLate()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, focus);
    QFETCH(bool, byTitle);
    QFETCH(bool, resetAfter);
    const int presets = static_cast<int>(PtzList(2, "presets").size());
    QVERIFY(presets > 0);
    BorvCamExtraCfg *extra = GlobalStore::GetCamExtraCfg();
    extra->LoadCamExtraCfg();
    QTRY_COMPARE_WITH_TIMEOUT(extra->GetPresetMap(0, 2).size(), presets, kWaitMs);
    QStringList seen;
    QList<QImage> pictures;
    for (const bool atOnce : {true, false}) {
        auto window = OpenWindow();
        BorvPanel *const panels[] = {window->GetPatrolPanel(), window->GetDoPanel(), window->GetAoPanel()};
        BorvPanel *panel = panels[kind];
        if (atOnce) {
            QVERIFY(kind == 0 ? window->GetPresetCmb() : kind == 1 ? window->GetDoCmb() : window->GetAoSrcCmb());
        }
        QCOMPARE(panel->GetContentWidget()->findChildren<BorvTreeComboBox *>().size(), atOnce ? (kind == 0 ? 2 : 1) : 0);
        window->Activate();
        // Both runs start from the same settled state: the PTZ camera's status and lists known,
        // the pictures of both cells up (a cell's player masked while loading turns the controls
        // off), the first cell focused.
        auto unmasked = [&window](int cell) {
            BorvBaseView *view = window->GetViews().value(cell);
            return view && view->GetPlayer() && !view->GetPlayer()->IsMasked();
        };
        window->GetPlayerLayoutPanel()->SetFocusView(1, true);
        QTRY_VERIFY_WITH_TIMEOUT(window->GetCurChnConf().status == 1 && window->GetCurChnConf().presetList.size() == presets,
                                 kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(unmasked(0) && unmasked(1), kWaitMs);
        window->GetPlayerLayoutPanel()->SetFocusView(0, true);
        QApplication::processEvents();
        for (const int cell : focus) {
            window->GetPlayerLayoutPanel()->SetFocusView(cell, true);
            QApplication::processEvents();
        }
        if (resetAfter) {
            window->ResetDefault();
        }
        QVERIFY(panel->IsCollapsed());
        if (byTitle) {
            QTest::mouseClick(panel->GetHeaderBtn(), Qt::LeftButton);
        } else {
            QVERIFY(kind == 0 ? static_cast<QWidget *>(window->GetPatrolCmb())
                    : kind == 1 ? static_cast<QWidget *>(window->GetDoTriggerBtn())
                                : static_cast<QWidget *>(window->GetTalkBtn()));
            window->GetControlPanel()->SetCollapse(panel, false);
        }
        QApplication::processEvents();
        // The slides run to their ends at once (one ending may start another).
        for (int round = 0; round < 5; ++round) {
            for (QPropertyAnimation *slide : window->findChildren<QPropertyAnimation *>()) {
                if (slide->state() == QAbstractAnimation::Running) {
                    slide->setCurrentTime(slide->direction() == QAbstractAnimation::Forward ? slide->duration() : 0);
                }
            }
            QApplication::processEvents();
        }
        QString look = QStringLiteral("collapsed %1 panel %2,%3 %4x%5 body %6")
                           .arg(panel->IsCollapsed())
                           .arg(panel->x())
                           .arg(panel->y())
                           .arg(panel->width())
                           .arg(panel->height())
                           .arg(panel->GetBodyWidget()->height());
        for (BorvPanel *other : window->GetControlPanel()->findChildren<BorvPanel *>()) {
            look += QStringLiteral(" | %1 at %2 collapsed %3").arg(other->GetTitle()).arg(other->y()).arg(other->IsCollapsed());
        }
        const QList<QWidget *> parts =
            kind == 0   ? QList<QWidget *>{window->GetPresetCmb(), window->GetPatrolCmb()}
            : kind == 1 ? QList<QWidget *>{window->GetDoCmb(), window->GetDoTriggerBtn()}
                        : QList<QWidget *>{window->GetAoSrcCmb(), window->GetTalkBtn(), window->GetVolumeBar(),
                                           window->GetAudioSlider()};
        for (QWidget *part : parts) {
            const QPoint at = part->mapTo(panel, QPoint(0, 0));
            look += QStringLiteral(" | shown %1 enabled %2 at %3,%4 %5x%6")
                        .arg(part->isVisibleTo(window.get()))
                        .arg(part->isEnabled())
                        .arg(at.x())
                        .arg(at.y())
                        .arg(part->width())
                        .arg(part->height());
            if (auto *button = qobject_cast<QAbstractButton *>(part)) {
                look += QStringLiteral(" checked %1 text %2 tip %3 sheet %4")
                            .arg(button->isChecked())
                            .arg(button->text())
                            .arg(button->toolTip())
                            .arg(button->styleSheet());
            }
            if (auto *bar = qobject_cast<QProgressBar *>(part)) {
                look += QStringLiteral(" value %1").arg(bar->value());
            }
            if (auto *slider = qobject_cast<QSlider *>(part)) {
                look += QStringLiteral(" value %1").arg(slider->value());
            }
            if (auto *box = qobject_cast<BorvTreeComboBox *>(part)) {
                look += QStringLiteral(" rows %1 current %2").arg(box->GetCount()).arg(box->GetCurrentIndex());
                for (int row = 0; row < box->GetCount(); ++row) {
                    look += QLatin1Char(' ') + box->GetItemTextByIdx(row);
                }
            }
        }
        seen << look;
        pictures << panel->grab().toImage();
        window->CheckAndCleanUp();
    }
    QCOMPARE(seen.last(), seen.first());
    QVERIFY(pictures.last() == pictures.first());
}

void TestLiveviewSim::sidePanelsOpenWithTheWindow_data()
{
    // 0: the window's least size.
    QTest::addColumn<int>("height");
    // The layout, alert, stream, patrol, digital output and audio output panels, open or not.
    QTest::addColumn<QList<bool>>("open");
    // The layouts, at the top, hold the room: the stream panel below them does not fit too.
    QTest::newRow("least size: the layouts only") << 0 << QList<bool>{true, false, false, false, false, false};
    QTest::newRow("tall: the three from the top") << 1000 << QList<bool>{true, true, true, false, false, false};
    // A window fitted to a desktop lower than its least size (scale 2 on a full-HD screen has
    // 500 px): the column scrolls and its panels open as at the least size.
    QTest::newRow("fitted to a low desktop: as at the least size")
        << 500 << QList<bool>{true, false, false, false, false, false};
}

void TestLiveviewSim::sidePanelsOpenWithTheWindow()
{
    QFETCH(int, height);
    QFETCH(QList<bool>, open);
    // Once the window is laid out and its layouts are in, the column opens the panels its
    // height holds, from the top, by their contents' heights; the last three wait for the user.
    std::unique_ptr<LiveviewWidget> window(new LiveviewWidget(0, nullptr));
    m_window = window.get();
    const int least = window->minimumHeight();
    if (height > 0 && height < least) {
        // As the opening leaves a window fitted to a smaller desktop.
        window->setMinimumHeight(height);
    }
    window->resize(1280, height > 0 ? height : window->minimumHeight());
    window->show();
    QCOMPARE(window->height(), height > 0 ? height : window->minimumSize().height());
    window->Activate();
    const QList<BorvPanel *> panels{window->GetLayoutPanel(), window->GetAlertPanelBox(), window->GetStmPanel(),
                                    window->GetPatrolPanel(),  window->GetDoPanel(),       window->GetAoPanel()};
    auto states = [&panels] {
        QStringList seen;
        for (BorvPanel *panel : panels) {
            seen << QStringLiteral("%1 %2, body %3 of %4")
                        .arg(panel->GetTitle())
                        .arg(panel->IsCollapsed() ? "closed" : "open")
                        .arg(panel->GetBodyWidget()->height())
                        .arg(panel->GetPanelContentHeight());
        }
        return seen.join(QStringLiteral("; "));
    };
    // Each panel as expected, its slide over and the column laid out around it.
    auto settled = [&panels, &open] {
        for (int i = 0; i < panels.size(); ++i) {
            BorvPanel *panel = panels[i];
            if (panel->IsCollapsed() == open[i] ||
                panel->GetBodyWidget()->height() != (open[i] ? panel->GetPanelContentHeight() : 0) ||
                panel->height() != panel->GetPanelHeight()) {
                return false;
            }
        }
        return true;
    };
    QVERIFY2(QTest::qWaitFor(settled, kWaitMs), qPrintable(states()));
    // The column scrolls only in a window lower than its least size, and its clock stays in
    // sight below the scrolled part whatever the height.
    QCOMPARE(window->GetLeftScroll()->verticalScrollBar()->maximum() > 0, height > 0 && height < least);
    BorvDigitalClock *clock = window->GetClock();
    QVERIFY(clock->isVisible());
    // Whole within every widget holding it, a scrolled viewport among them, up to the window.
    const QRect inWindow(clock->mapTo(window.get(), QPoint(0, 0)), clock->size());
    for (QWidget *holder = clock->parentWidget(); holder; holder = holder->parentWidget()) {
        const QRect held(holder->mapTo(window.get(), QPoint(0, 0)), holder->size());
        QVERIFY2(held.contains(inWindow),
                 qPrintable(QStringLiteral("clock at %1,%2 %3x%4, %5 at %6,%7 %8x%9")
                                .arg(inWindow.x())
                                .arg(inWindow.y())
                                .arg(inWindow.width())
                                .arg(inWindow.height())
                                .arg(holder->objectName().isEmpty() ? holder->metaObject()->className()
                                                                    : holder->objectName())
                                .arg(held.x())
                                .arg(held.y())
                                .arg(held.width())
                                .arg(held.height())));
        if (holder == window.get()) {
            break;
        }
    }
    // The shadow stands at the column's right edge, however the layout placed the column.
    auto *column = window->findChild<QWidget *>(QStringLiteral("LiveviewLeftColumn"));
    auto *shadow = window->findChild<QWidget *>(QStringLiteral("LiveviewLeftShadow"));
    QVERIFY(column && shadow);
    QCOMPARE(shadow->geometry().right(), column->geometry().right());
}

void TestLiveviewSim::streamPanelTheOperatorOpenedStaysOpen()
{
    // At the least size the layouts hold the room. The profile row hiding and showing again as
    // the focus moves (an empty cell, then a camera) opens and closes nothing by itself; once the
    // operator has opened the stream panel, which closes the layouts, it stays open through it.
    std::unique_ptr<LiveviewWidget> window(new LiveviewWidget(0, nullptr));
    m_window = window.get();
    window->resize(1280, window->minimumHeight());
    window->show();
    window->Activate();
    BorvPanel *layouts = window->GetLayoutPanel();
    auto *stream = qobject_cast<LiveviewStreamPanel *>(window->GetStmPanel());
    QVERIFY(stream);
    QTRY_VERIFY_WITH_TIMEOUT(!layouts->IsCollapsed() && !stream->ProfileLabel()->isHidden(), kWaitMs);
    QVERIFY(stream->IsCollapsed());
    BorvBaseView *focused = window->GetViews().value(0);
    QVERIFY(focused);
    stream->ShowProfile(nullptr);
    QVERIFY(stream->IsCollapsed());
    stream->ShowProfile(focused);
    QVERIFY(stream->IsCollapsed());
    QVERIFY(!layouts->IsCollapsed());
    QTest::mouseClick(stream->GetHeaderBtn(), Qt::LeftButton);
    QVERIFY(!stream->IsCollapsed());
    QVERIFY(layouts->IsCollapsed());
    stream->ShowProfile(nullptr);
    QVERIFY(stream->ProfileLabel()->isHidden());
    stream->ShowProfile(focused);
    QVERIFY(!stream->ProfileLabel()->isHidden());
    QVERIFY(!stream->IsCollapsed());
    QVERIFY(layouts->IsCollapsed());
}

QTEST_MAIN(TestLiveviewSim)
#include "tst_LiveviewSim.moc"

// ---- The cell rules, without a window ----

bool TestLiveviewSim::AllOn(LiveviewWidget *window)
{
    // The output panels also need outputs of the device (tst_LiveviewOutputsSim).
    return window->GetPtzPanel()->GetButton(BorvPtzRoundPanel::BTN_HOME)->isEnabled() &&
           window->GetStmTypeCmb()->isEnabled() && window->GetPresetCmb()->isEnabled() &&
           window->GetPatrolCmb()->isEnabled();
}

void TestLiveviewSim::viewTypes_data()
{
    QTest::addColumn<int>("itemType");
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<int>("viewType");
    QTest::newRow("camera") << 0 << 1 << 2;
    QTest::newRow("intercom camera") << 0 << 128 << 6;
    QTest::newRow("I/O module") << 4 << 1 << 2;
    QTest::newRow("unsupported item") << -2 << 1 << 2;
    QTest::newRow("unsupported intercom") << -2 << 128 << 6;
    QTest::newRow("e-map") << 1 << 1 << 4;
    QTest::newRow("door") << 2 << 128 << 5;
    QTest::newRow("camera group") << 3 << 1 << 3;
    QTest::newRow("POS") << 5 << 1 << 7;
    QTest::newRow("analytics task") << 7 << 1 << 10;
    QTest::newRow("speaker") << 8 << 512 << 8;
    QTest::newRow("speaker group") << 9 << 512 << 9;
    QTest::newRow("member layout") << 6 << 1 << 0;
    QTest::newRow("unset") << -1 << 1 << 0;
}

void TestLiveviewSim::viewTypes()
{
    QFETCH(int, itemType);
    QFETCH(int, deviceType);
    QFETCH(int, viewType);
    QCOMPARE(static_cast<int>(LiveviewCellUtils::ViewTypeOf(itemType, deviceType)), viewType);
}

void TestLiveviewSim::positionTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("places");  // "col row w h" per channel, '*' for a merged-away one
    QTest::newRow("grid") << "0,0,1,1,1,0,1,1" << "0 0 1 1|1 0 1 1";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("merged first") << "0,0,0,0,0,0,2,2" << "*|0 0 2 2";
    QTest::newRow("one span zero is placed") << "1,1,0,1" << "1 1 0 1";
    QTest::newRow("incomplete last group") << "0,0,1,1,2,2" << "0 0 1 1";
    QTest::newRow("no numbers read as 0") << "x,0,1,1" << "0 0 1 1";
    QTest::newRow("empty parts dropped") << ",0,,0,1,1," << "0 0 1 1";
}

void TestLiveviewSim::positionTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, places);
    QStringList got;
    for (const LiveviewCellPlace &p : LiveviewCellUtils::ParsePositions(text)) {
        got << (p.IsPlaced() ? QStringLiteral("%1 %2 %3 %4").arg(p.column).arg(p.row).arg(p.columnSpan).arg(p.rowSpan)
                             : QStringLiteral("*"));
    }
    QCOMPARE(got.join(QLatin1Char('|')), places);
}

void TestLiveviewSim::titlesAndTooltips_data()
{
    QTest::addColumn<int>("itemType");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("regionId");
    QTest::addColumn<QString>("itemName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("camera") << 0 << "Lobby" << 0 << "x" << "Lobby" << "Lobby [Main]";
    QTest::newRow("dewarped region") << 0 << "Lobby" << 1 << "x" << "Lobby - North" << "Lobby - North [Main]";
    QTest::newRow("door") << 2 << "Gate" << 0 << "Front door" << "Gate" << "Gate [Main]";
    QTest::newRow("task without device name") << 7 << "" << 0 << "Task" << "" << "";
    QTest::newRow("task") << 7 << "Dock" << 0 << "Task" << "Task" << "Task [Main]";
    QTest::newRow("POS") << 5 << "Lobby" << 0 << "Till 1" << "Till 1" << "Till 1 [Main]";
    QTest::newRow("empty item name") << 9 << "Hall" << 0 << "" << "" << "";
}

void TestLiveviewSim::titlesAndTooltips()
{
    QFETCH(int, itemType);
    QFETCH(QString, name);
    QFETCH(int, regionId);
    QFETCH(QString, itemName);
    QFETCH(QString, title);
    QFETCH(QString, tooltip);
    LayoutChnConf channel;
    channel.itemType = static_cast<LAYOUT_ITEM_TYPE>(itemType);
    channel.name = name;
    channel.itemName = itemName;
    channel.fisheyeRegion.id = regionId;
    channel.fisheyeRegion.name = QStringLiteral("North");
    const QString shown = LiveviewCellUtils::CellTitle(channel);
    QCOMPARE(shown, title);
    QCOMPARE(LiveviewCellUtils::CellTooltip(shown, QStringLiteral("Main")), tooltip);
}

void TestLiveviewSim::statusMapping_data()
{
    QTest::addColumn<int>("connStatus");
    QTest::addColumn<int>("channelStatus");
    QTest::newRow("disabled") << 5 << 7;
    QTest::newRow("deleted") << 6 << 3;
    QTest::newRow("0") << 0 << 3;
    QTest::newRow("-1") << -1 << 3;
    QTest::newRow("gone") << -100 << 3;
    QTest::newRow("normal") << 1 << 1;
    QTest::newRow("recording") << 2 << 1;
    QTest::newRow("manual recording") << 3 << 1;
    QTest::newRow("-2") << -2 << 1;
}

void TestLiveviewSim::statusMapping()
{
    QFETCH(int, connStatus);
    QFETCH(int, channelStatus);
    QCOMPARE(LiveviewCellUtils::ChannelStatusOf(connStatus), channelStatus);
}

void TestLiveviewSim::statusMatching_data()
{
    QTest::addColumn<int>("channelType");
    QTest::addColumn<int>("keyType");
    QTest::addColumn<int>("keyDevice");
    QTest::addColumn<int>("keyServer");
    QTest::addColumn<bool>("camera");
    QTest::addColumn<bool>("ioModule");
    // The channel shows device 12 of server 3.
    QTest::newRow("camera") << 0 << 0 << 12 << 3 << true << true;
    QTest::newRow("other server") << 0 << 0 << 12 << 0 << false << false;
    QTest::newRow("other device") << 0 << 0 << 13 << 3 << false << false;
    QTest::newRow("POS through its camera") << 5 << 0 << 12 << 3 << true << false;
    QTest::newRow("POS record") << 5 << 5 << 12 << 3 << true << true;
    QTest::newRow("camera not through a POS record") << 0 << 5 << 12 << 3 << false << false;
    QTest::newRow("I/O module") << 4 << 4 << 12 << 3 << true << true;
    QTest::newRow("I/O module not by a camera") << 4 << 0 << 12 << 3 << false << false;
}

void TestLiveviewSim::statusMatching()
{
    QFETCH(int, channelType);
    QFETCH(int, keyType);
    QFETCH(int, keyDevice);
    QFETCH(int, keyServer);
    QFETCH(bool, camera);
    QFETCH(bool, ioModule);
    LayoutChnConf channel;
    channel.itemType = static_cast<LAYOUT_ITEM_TYPE>(channelType);
    channel.cameraId = 12;
    channel.serverId = 3;
    const ItemIdentifier key(static_cast<LAYOUT_ITEM_TYPE>(keyType), keyDevice, keyServer);
    QCOMPARE(LiveviewCellUtils::IsCamStatusOfChannel(channel, key), camera);
    QCOMPARE(LiveviewCellUtils::IsIoModuleStatusOfChannel(channel, key), ioModule);
}

void TestLiveviewSim::enablingRule_data()
{
    QTest::addColumn<int>("viewType");
    QTest::addColumn<bool>("masked");
    QTest::addColumn<bool>("unsupported");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("cycling");
    QTest::addColumn<QString>("on");  // p: PTZ and patrols, s: stream type, d: outputs
    QTest::newRow("plain cell") << 0 << false << false << false << false << "";
    QTest::newRow("camera group cell") << 3 << false << false << false << false << "";
    QTest::newRow("playback cell") << 25 << false << false << false << false << "";
    for (int t : {2, 5, 6, 7}) {
        const QByteArray n = QByteArray::number(t);
        QTest::newRow("live " + n) << t << false << false << false << false << "psd";
        QTest::newRow("live hidden " + n) << t << false << false << true << false << "sd";
        QTest::newRow("live cycling " + n) << t << false << false << false << true << "";
        QTest::newRow("live masked " + n) << t << true << false << false << false << "";
        QTest::newRow("live masked unsupported " + n) << t << true << true << false << false << "d";
    }
    QTest::newRow("task") << 10 << false << false << false << false << "pd";
    QTest::newRow("task hidden") << 10 << false << false << true << false << "d";
    QTest::newRow("task cycling") << 10 << false << false << false << true << "";
    QTest::newRow("task masked unsupported") << 10 << true << true << false << false << "d";
    QTest::newRow("e-map") << 4 << false << false << false << false << "d";
    QTest::newRow("e-map masked unsupported") << 4 << true << true << false << false << "d";
    QTest::newRow("speaker") << 8 << false << false << false << false << "sd";
    QTest::newRow("speaker group hidden") << 9 << false << false << true << false << "sd";
    QTest::newRow("speaker masked unsupported") << 8 << true << true << false << false << "d";
    QTest::newRow("speaker masked") << 8 << true << false << false << false << "";
}

void TestLiveviewSim::enablingRule()
{
    QFETCH(int, viewType);
    QFETCH(bool, masked);
    QFETCH(bool, unsupported);
    QFETCH(bool, hidden);
    QFETCH(bool, cycling);
    QFETCH(QString, on);
    const LiveviewControlFlags flags =
        LiveviewCellUtils::ControlFlags(static_cast<VIEW_TYPE>(viewType), masked, unsupported, hidden, cycling);
    QString got;
    got += flags.ptz ? QStringLiteral("p") : QString();
    got += flags.stream ? QStringLiteral("s") : QString();
    got += flags.device ? QStringLiteral("d") : QString();
    QCOMPARE(got, on);
}

void TestLiveviewSim::streamProfileText_data()
{
    QTest::addColumn<int>("viewType");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("fps");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("playing") << 2 << 1920 << 1080 << 30 << 1 << "1920x1080 (30FPS)";
    QTest::newRow("no frame rate") << 2 << 1920 << 1080 << 0 << 1 << "1920x1080";
    QTest::newRow("paused") << 7 << 640 << 360 << 10 << 2 << "640x360 (10FPS)";
    QTest::newRow("stopped") << 2 << 1920 << 1080 << 30 << 0 << "";
    QTest::newRow("no size") << 2 << 0 << 1080 << 30 << 1 << "";
    QTest::newRow("analytics task") << 10 << 1920 << 1080 << 30 << 1 << "";
    QTest::newRow("e-map") << 4 << 1920 << 1080 << 30 << 1 << "";
    QTest::newRow("camera group") << 3 << 320 << 180 << 5 << 1 << "320x180 (5FPS)";
}

void TestLiveviewSim::streamProfileText()
{
    QFETCH(int, viewType);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, fps);
    QFETCH(int, status);
    QFETCH(QString, text);
    QCOMPARE(LiveviewCellUtils::StreamProfileText(static_cast<VIEW_TYPE>(viewType), width, height, fps, status), text);
}

void TestLiveviewSim::channelTests_data()
{
    QTest::addColumn<QString>("channel");
    QTest::addColumn<bool>("camera");
    QTest::addColumn<bool>("task");
    QTest::addColumn<bool>("server");
    // The changed ids are 2 (cameras and tasks) and 3 (servers).
    QTest::newRow("camera") << R"({"itemType":0,"idOnHost":2,"crvId":0})" << true << false << false;
    QTest::newRow("other camera") << R"({"itemType":0,"idOnHost":5,"crvId":3})" << false << false << true;
    QTest::newRow("door") << R"({"itemType":2,"idOnHost":2})" << true << false << false;
    QTest::newRow("POS") << R"({"itemType":5,"idOnHost":2})" << true << false << false;
    QTest::newRow("task") << R"({"itemType":7,"idOnHost":9,"itemId":2})" << false << true << false;
    QTest::newRow("task of the camera") << R"({"itemType":7,"idOnHost":2,"itemId":4})" << true << false << false;
    QTest::newRow("I/O module") << R"({"itemType":4,"idOnHost":2})" << false << false << false;
    QTest::newRow("no item type") << R"({"idOnHost":2,"itemId":2})" << false << false << false;
    QTest::newRow("id of another type") << R"({"itemType":0,"idOnHost":"2","crvId":"3"})" << false << false << false;
    QTest::newRow("group with camera 2") << R"({"itemType":3,"idOnHost":1})" << true << false << false;
    QTest::newRow("unknown group") << R"({"itemType":3,"idOnHost":9})" << false << false << false;
}

void TestLiveviewSim::channelTests()
{
    QFETCH(QString, channel);
    QFETCH(bool, camera);
    QFETCH(bool, task);
    QFETCH(bool, server);
    Json::Value value;
    QCOMPARE(VTRYJson::Parse(channel.toStdString(), value), 0);
    // Group 1 of the fixture ("Entrances") holds cameras 1 and 2.
    QCOMPARE(IsCamIdInChannel(QList<int>{2}, value), camera);
    QCOMPARE(IsIvaIdInChannel(QList<int>{2}, value), task);
    QCOMPARE(IsCrvIdInChannel(QList<int>{3}, value), server);
}

// ---- The cells, status, sequences, refresh and panels of the window ----

void TestLiveviewSim::poolAndPlacement()
{
    auto window = OpenWindow();
    window->Activate();
    // The default layout: cameras in cells 0, 1 and 3; cell 2 has no channel and gets a default
    // one, shown in a plain cell.
    QCOMPARE(window->GetViewChnKeys(), (QList<int>{0, 1, 2, 3}));
    QCOMPARE(window->GetViewPool().value(VIEW_TYPE_LIVEVIEW).size(), 3);
    QCOMPARE(window->GetViewPool().value(VIEW_TYPE_NONE).size(), 1);
    const QList<BorvBaseView *> four = window->GetViews();
    QCOMPARE(four[2]->GetViewType(), VIEW_TYPE_NONE);
    QCOMPARE(four[0]->GetInfoBarTitle(), QStringLiteral("Lobby"));
    QCOMPARE(four[1]->GetInfoBarTitle(), QStringLiteral("Parking Lot"));
    QCOMPARE(four[3]->GetInfoBarTitle(), QStringLiteral("Lobby"));
    QVERIFY(four[2]->GetInfoBarTitle().isEmpty());

    // Fewer cells take the first pooled ones; going back takes all, in order, creating none.
    Pick(18);
    QCOMPARE(window->GetViews(), QList<BorvBaseView *>{four[0]});
    Pick(11);
    QCOMPARE(window->GetViews(), four);
    QCOMPARE(window->GetPooledViewCount(), 4);

    // Merged-away cells before placed ones: the k-th cell is not channel k.
    Pick(20);
    QCOMPARE(window->GetViewChnKeys(), (QList<int>{2, 3}));
    QCOMPARE(window->GetViews(), (QList<BorvBaseView *>{four[0], four[1]}));
    QVERIFY(!window->GetLayoutConf().channels.value(0).placed);
    QVERIFY(!window->GetLayoutConf().channels.value(1).placed);
    QCOMPARE(window->GetViews()[1]->GetInfoBarTitle(), QStringLiteral("Parking Lot"));

    // A camera group gets the sequence cell; a POS device its own cell.
    Pick(14);
    QCOMPARE(window->GetViewPool().value(VIEW_TYPE_SEQUENCE).size(), 1);
    QCOMPARE(window->GetViews().first()->GetViewType(), VIEW_TYPE_SEQUENCE);
    Pick(24);
    QCOMPARE(window->GetViews().first()->GetViewType(), VIEW_TYPE_POS);
    QCOMPARE(window->GetViews().first()->GetInfoBarTitle(), QStringLiteral("Till 1"));
    QCOMPARE(window->GetPooledViewCount(), 6);
}

void TestLiveviewSim::statusOfPlacedChannels()
{
    auto window = OpenWindow();
    window->Activate();
    // Behind two merged-away cells, the last placed channel follows its camera too.
    Pick(20);
    QVERIFY(SetStatus("camera", 2, "connStatus", 5));
    QTRY_COMPARE_WITH_TIMEOUT(window->GetLayoutConf().channels.value(3).status, 7, kWaitMs);
    QCOMPARE(window->GetLayoutConf().channels.value(2).status, 1);
    QVERIFY(SetStatus("camera", 2, "connStatus", 1));
    QTRY_COMPARE_WITH_TIMEOUT(window->GetLayoutConf().channels.value(3).status, 1, kWaitMs);

    // One camera in two cells: registered once, both channels follow.
    Pick(11);
    QVERIFY(SetStatus("camera", 1, "connStatus", 6));
    QTRY_COMPARE_WITH_TIMEOUT(window->GetLayoutConf().channels.value(0).status, 3, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(window->GetLayoutConf().channels.value(3).status, 3, kWaitMs);
    QCOMPARE(window->GetCurChnConf().status, 3);  // the focused first cell
    QCOMPARE(window->GetLayoutConf().channels.value(1).status, 1);
    QVERIFY(SetStatus("camera", 1, "connStatus", 1));
    QTRY_COMPARE_WITH_TIMEOUT(window->GetLayoutConf().channels.value(3).status, 1, kWaitMs);

    // A POS device follows the status of the camera it is bound to.
    Pick(24);
    QVERIFY(SetStatus("camera", 1, "connStatus", 0));
    QTRY_COMPARE_WITH_TIMEOUT(window->GetLayoutConf().channels.value(0).status, 3, kWaitMs);
    QCOMPARE(window->GetCurChnConf().status, 3);
    QVERIFY(SetStatus("camera", 1, "connStatus", 1));

    // An I/O module's status is kept as it comes, and it turns the outputs off.
    Pick(21);
    QVERIFY(SetStatus("iomodule", 21, "status", 4));
    QTRY_COMPARE_WITH_TIMEOUT(window->GetCurChnConf().status, 4, kWaitMs);
    QCOMPARE(window->GetLayoutConf().channels.value(0).status, 4);
    QVERIFY(!window->GetDoCmb()->isEnabled());
}

void TestLiveviewSim::controlsFollowTheCamera()
{
    auto window = OpenWindow();
    window->Activate();
    window->GetPlayerLayoutPanel()->SetFocusView(1, true);
    QCOMPARE(window->GetFocusIdx(), 1);
    QCOMPARE(window->GetCurChnConf().cameraId, 2);
    // Camera 2 moves and has a third stream.
    QTRY_VERIFY_WITH_TIMEOUT(AllOn(window.get()), kWaitMs);
    QCOMPARE(window->GetStmTypeCmb()->count(), 5);
    QCOMPARE(window->GetStmTypeCmb()->itemText(4), QStringLiteral("Low bandwidth"));
    QTRY_VERIFY_WITH_TIMEOUT(!window->GetStmPrflLabel()->isHidden(), kWaitMs);
    QVERIFY(window->GetStmPrflLabel()->GetCompleteText().contains(QStringLiteral("FPS)")));

    // Disconnected: the player is masked and every control goes; back without a focus change.
    QVERIFY(SetStatus("camera", 2, "connStatus", 0));
    QTRY_VERIFY_WITH_TIMEOUT(!window->GetPtzPanel()->GetButton(BorvPtzRoundPanel::BTN_HOME)->isEnabled(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!window->GetStmTypeCmb()->isEnabled(), kWaitMs);
    QVERIFY(!window->GetPresetCmb()->isEnabled());
    QVERIFY(!window->GetPatrolCmb()->isEnabled());
    QVERIFY(!window->GetDoCmb()->isEnabled());
    QCOMPARE(window->GetCurChnConf().status, 3);
    QVERIFY(SetStatus("camera", 2, "connStatus", 1));
    QTRY_VERIFY_WITH_TIMEOUT(AllOn(window.get()), kWaitMs);
    QCOMPARE(window->GetFocusIdx(), 1);

    // Camera 1: no third stream, no pan or tilt.
    window->GetPlayerLayoutPanel()->SetFocusView(0, true);
    QCOMPARE(window->GetStmTypeCmb()->count(), 4);
    QVERIFY(!window->GetPresetCmb()->isEnabled());
    // Both show their placeholder ("Preset Position", "Patrol"), nothing selected.
    QCOMPARE(window->GetPresetCmb()->GetCurrentIndex(), -1);
    QCOMPARE(window->GetPatrolCmb()->GetCurrentIndex(), -1);
    QVERIFY(!window->GetPtzPanel()->GetButton(BorvPtzRoundPanel::BTN_UP)->isEnabled());
    // Back on camera 2, "Low bandwidth" is offered again.
    window->GetPlayerLayoutPanel()->SetFocusView(1, true);
    QCOMPARE(window->GetStmTypeCmb()->count(), 5);
}

void TestLiveviewSim::ptzPresetAndPatrolRequests()
{
    // Camera 2's presets and patrols, as the PTZ app holds them.
    const Json::Value presets = PtzList(2, "presets");
    const Json::Value patrols = PtzList(2, "patrols");
    QVERIFY(presets.size() >= 2 && !patrols.empty());
    BorvCamExtraCfg *extra = GlobalStore::GetCamExtraCfg();
    extra->LoadCamExtraCfg();
    QTRY_COMPARE_WITH_TIMEOUT(extra->GetPresetMap(0, 2).size(), static_cast<int>(presets.size()), kWaitMs);
    auto window = OpenWindow();
    window->Activate();
    window->GetPlayerLayoutPanel()->SetFocusView(1, true);
    QTRY_VERIFY_WITH_TIMEOUT(AllOn(window.get()), kWaitMs);
    Json::Value last;
    window->OnPtzPressed(8);
    window->OnPtzEnd();
    // The press and the release leave at once, on two connections: they may arrive either way;
    // a release this soon after the press is sent once more a moment later, in case it overtook
    // the start on its way.
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.PTZ", "Move", &last), 3, kWaitMs);
    QStringList moveTypes;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == "BORV.Vantory.PTZ" && entry["api_method"].asString() == "Move") {
            moveTypes << QString::fromStdString(entry["params"]["moveType"].asString());
            QCOMPARE(entry["params"]["cameraId"].asInt(), 2);
        }
    }
    moveTypes.sort();
    QCOMPARE(moveTypes, (QStringList{QStringLiteral("Start"), QStringLiteral("Stop"), QStringLiteral("Stop")}));
    window->OnPtzHome();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.PTZ", "Move", &last), 4, kWaitMs);
    QCOMPARE(QString::fromStdString(last["direction"].asString()), QStringLiteral("home"));
    window->OnPtzPressed(34);
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.PTZ", "Zoom", &last), 1, kWaitMs);
    QCOMPARE(QString::fromStdString(last["control"].asString()), QStringLiteral("in"));
    window->OnPtzEnd();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.PTZ", "Zoom"), 2, kWaitMs);

    // Presets and patrols by their place in the camera's lists; out of range sends nothing.
    QCOMPARE(window->GetCurChnConf().presetList.size(), static_cast<int>(presets.size()));
    QCOMPARE(window->GetPresetCmb()->GetCount(), static_cast<int>(presets.size()));
    window->GetPresetCmb()->SetCurrentIndex(1);
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.PTZ", "GoPreset", &last), 1, kWaitMs);
    QCOMPARE(last["presetId"].asInt(), presets[1]["id"].asInt());
    QCOMPARE(last["cameraId"].asInt(), 2);
    window->SlotPatrolChange(0);
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.PTZ", "RunPatrol", &last), 1, kWaitMs);
    QCOMPARE(last["patrolId"].asInt(), patrols[0]["id"].asInt());
    window->SlotPresetChange(static_cast<int>(presets.size()));
    window->SlotPatrolChange(-1);
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(Calls("BORV.Vantory.PTZ", "GoPreset"), 1);
    QCOMPARE(Calls("BORV.Vantory.PTZ", "RunPatrol"), 1);
}

// A preset or patrol saved in the PTZ app reaches an open window's selectors of that camera
// through the server's push, and the new preset moves the camera.
void TestLiveviewSim::presetsAndPatrolsFollowThePtzApp()
{
    BorvCamExtraCfg *extra = GlobalStore::GetCamExtraCfg();
    extra->LoadCamExtraCfg();
    const int presets = static_cast<int>(PtzList(2, "presets").size());
    QTRY_COMPARE_WITH_TIMEOUT(extra->GetPresetMap(0, 2).size(), presets, kWaitMs);
    auto window = OpenWindow();
    window->Activate();
    OpenPush();
    window->GetPlayerLayoutPanel()->SetFocusView(1, true);
    QTRY_VERIFY_WITH_TIMEOUT(AllOn(window.get()), kWaitMs);
    QCOMPARE(window->GetPresetCmb()->GetCount(), presets);

    Json::Value preset;
    preset["cameraId"] = 2;
    preset["position"] = 7;
    preset["name"] = "Dock";
    preset["speed"] = 2;
    QVERIFY(LiveviewSimSession::Send(QStringLiteral("BORV.Vantory.PTZ.Preset"), QStringLiteral("SetPreset"), 1,
                                     preset, kWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(window->GetPresetCmb()->GetCount(), presets + 1, kWaitMs);
    const Json::Value listed = PtzList(2, "presets");
    QCOMPARE(static_cast<int>(listed.size()), presets + 1);
    int dock = -1;
    for (int i = 0; i < window->GetPresetCmb()->GetCount(); ++i) {
        dock = window->GetPresetCmb()->GetItemTextByIdx(i) == QStringLiteral("Dock") ? i : dock;
    }
    QVERIFY(dock >= 0);
    window->GetPresetCmb()->SetCurrentIndex(dock);
    Json::Value last;
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.PTZ", "GoPreset", &last), 1, kWaitMs);
    QCOMPARE(last["presetId"].asInt(), listed[dock]["id"].asInt());
    QTRY_COMPARE_WITH_TIMEOUT(m_sim.Control("GET", QStringLiteral("/__sim/ptz"))["data"]["cameras"]["2"]["preset"].asInt(),
                              listed[dock]["id"].asInt(), kWaitMs);

    // Every patrol deleted: the patrol selector empties.
    QString ids;
    for (const Json::Value &patrol : PtzList(2, "patrols")) {
        ids += (ids.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(patrol["id"].asInt());
    }
    QVERIFY(window->GetPatrolCmb()->GetCount() > 0);
    Json::Value removal;
    removal["camId"] = 2;
    removal["patrolId"] = ids.toStdString();
    QVERIFY(LiveviewSimSession::Send(QStringLiteral("BORV.Vantory.PTZ.Patrol"), QStringLiteral("Delete"), 1,
                                     removal, kWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(window->GetPatrolCmb()->GetCount(), 0, kWaitMs);
    WebSocketNotifier::GetInstance()->DeActivate();
}

void TestLiveviewSim::sequenceStepping()
{
    auto window = OpenWindow();
    window->Activate();
    Pick(16);
    QCOMPARE(window->GetSubLayoutList(), (QList<int>{12, 11}));
    QCOMPARE(window->GetSeqPos(), 0);
    QCOMPARE(window->GetDisplayLayoutId(), 12);
    QVERIFY(window->GetSeqTimer()->isActive());
    QCOMPARE(window->GetSeqTimer()->interval(), 5000);
    // While the sequence switches by itself, no cell offers its on-screen controls.
    QVERIFY(window->IsSequencableLayoutDisableUi());
    for (BorvBaseView *view : window->GetViews()) {
        QCOMPARE(view->GetOsdPanel()->GetSupportedFlag(), 0);
    }
    window->SlotChangeSeqLayout();
    QCOMPARE(window->GetDisplayLayoutId(), 11);
    QCOMPARE(window->GetSeqLayoutCmb()->GetCurrentKey().toInt(), 11);
    QCOMPARE(window->GetViews().size(), 4);
    window->SlotChangeSeqLayout();
    QCOMPARE(window->GetDisplayLayoutId(), 12);
    QCOMPARE(window->GetCurLayoutId(), 16);
    // Picking a step shows it at once, without a question.
    window->GetSeqLayoutCmb()->SetCurIdxByKey(11, false);
    QCOMPARE(window->GetDisplayLayoutId(), 11);
    QVERIFY(window->GetSeqTimer()->isActive());
    QVERIFY(!Question());
    // Against the simulator: the step on screen plays.
    QTRY_COMPARE_WITH_TIMEOUT(PlayingCells(window.get()), 3, kWaitMs);
}

void TestLiveviewSim::sequencePauseAndOneScreen()
{
    auto window = OpenWindow();
    window->Activate();
    Pick(16);
    QAbstractButton *play = window->GetSeqPlayBtn();
    play->click();
    QVERIFY(play->isChecked());
    QVERIFY(window->IsSeqPaused());
    QVERIFY(!window->GetSeqTimer()->isActive());
    QVERIFY(!window->IsSequencableLayoutDisableUi());
    QVERIFY(window->GetViews().first()->GetOsdPanel()->GetSupportedFlag() != 0);
    QCOMPARE(play->toolTip(), QStringLiteral("Start"));
    play->click();
    QVERIFY(!window->IsSeqPaused());
    QVERIFY(window->GetSeqTimer()->isActive());
    QCOMPARE(play->toolTip(), QStringLiteral("Pause"));

    // One-screen mode holds the sequence without pausing it, and leaving it resumes.
    window->SlotSwitchOneScreenMode();
    QVERIFY(play->isChecked());
    QVERIFY(!window->IsSeqPaused());
    QVERIFY(!window->GetSeqTimer()->isActive());
    window->SlotSwitchOneScreenMode();
    QVERIFY(!play->isChecked());
    QVERIFY(window->GetSeqTimer()->isActive());
    // Resuming with the button while held leaves one-screen mode and goes on from the step.
    window->SlotSwitchOneScreenMode();
    const int shown = window->GetDisplayLayoutId();
    play->click();
    QVERIFY(!window->GetPlayerLayoutPanel()->IsOneScreenMode());
    QVERIFY(window->GetSeqTimer()->isActive());
    QCOMPARE(window->GetDisplayLayoutId(), shown);
}

void TestLiveviewSim::alertLayout()
{
    auto window = OpenWindow();
    window->Activate();
    Pick(22);
    QCOMPARE(window->GetSubLayoutList(), (QList<int>{11, 21, 12}));
    QCOMPARE(window->GetAlertHomePos(), 0);
    QCOMPARE(window->GetAlertCurPos(), 0);
    QCOMPARE(window->GetAlertPendingPos(), -1);
    QCOMPARE(window->GetDisplayLayoutId(), 11);
    QCOMPARE(window->GetAlertRevertTimer()->interval(), 5000);
    QVERIFY(!window->GetAlertRevertTimer()->isActive());
    // The items of every member layout, kept apart.
    QCOMPARE(window->GetAlertLayoutStatusItems().size(), 3);
    QVERIFY(window->GetAlertLayoutStatusItems().value(21).contains(ItemIdentifier(LAYOUT_ITEM_IOMODULE, 21, 0)));
    QVERIFY(window->GetAlertLayoutStatusItems().value(12).contains(ItemIdentifier(LAYOUT_ITEM_CAMERA, 2, 0)));

    const QSet<ItemIdentifier> camera{ItemIdentifier(LAYOUT_ITEM_CAMERA, 2, 0)};
    ItemIdentifier port(LAYOUT_ITEM_IOMODULE, 21, 0);
    port.SetDIPortIdx(2);
    const QSet<ItemIdentifier> module{port};
    // Resting: an alert whose first matching layout is the resting one changes nothing.
    window->HandleAlertEventForAlertLayout(camera, true, true);
    QCOMPARE(window->GetDisplayLayoutId(), 11);
    QVERIFY(!window->GetAlertRevertTimer()->isActive());
    // A module item without a port matches an alert of any of its ports: jump.
    window->HandleAlertEventForAlertLayout(module, true, true);
    QCOMPARE(window->GetAlertCurPos(), 1);
    QCOMPARE(window->GetDisplayLayoutId(), 21);
    QVERIFY(window->GetAlertRevertTimer()->isActive());
    // While it shows, another layout's alert waits; one for the layout shown restarts the timer.
    window->HandleAlertEventForAlertLayout(camera, true, true);
    QCOMPARE(window->GetAlertPendingPos(), 0);
    QCOMPARE(window->GetDisplayLayoutId(), 21);
    window->HandleAlertEventForAlertLayout(module, true, true);
    QCOMPARE(window->GetAlertPendingPos(), -1);
    // The single-shot timer fires (it is no longer running then).
    auto fire = [&window]() {
        window->GetAlertRevertTimer()->stop();
        window->SlotRevertAlertLayout();
    };
    fire();
    QCOMPARE(window->GetAlertCurPos(), 0);
    QVERIFY(!window->GetAlertRevertTimer()->isActive());
    window->HandleAlertEventForAlertLayout(module, true, true);
    window->HandleAlertEventForAlertLayout(camera, true, true);
    fire();  // the pending layout, which is the resting one
    QCOMPARE(window->GetAlertCurPos(), 0);
    QCOMPARE(window->GetAlertPendingPos(), -1);

    // Picking the resting layout; pausing stops the timer; resuming makes the shown one rest.
    window->GetAlertLayoutCmb()->SetCurIdxByKey(12, false);
    QCOMPARE(window->GetAlertHomePos(), 2);
    QCOMPARE(window->GetDisplayLayoutId(), 12);
    window->HandleAlertEventForAlertLayout(module, true, true);
    QCOMPARE(window->GetDisplayLayoutId(), 21);
    QAbstractButton *pause = window->GetAlertLayoutBtn();
    pause->click();
    QVERIFY(!window->GetAlertRevertTimer()->isActive());
    QVERIFY(!window->IsSequencableLayoutDisableUi());
    pause->click();
    QCOMPARE(window->GetAlertHomePos(), 1);
    QVERIFY(window->IsSequencableLayoutDisableUi());
    // Another switch drops what is pending.
    window->HandleAlertEventForAlertLayout(camera, true, true);
    Pick(11);
    QCOMPARE(window->GetAlertPendingPos(), -1);
    QVERIFY(!window->GetAlertRevertTimer()->isActive());
    QVERIFY(window->GetAlertLayoutStatusItems().isEmpty());
}

void TestLiveviewSim::emptyMemberList()
{
    auto window = OpenWindow();
    window->Activate();
    JournalCapture journal;
    Pick(23);
    QVERIFY(window->GetSubLayoutList().isEmpty());
    QCOMPARE(window->GetViews().size(), 1);
    QCOMPARE(window->GetViews().first()->GetViewType(), VIEW_TYPE_NONE);
    QVERIFY(window->GetViewChnKeys().isEmpty());
    QCOMPARE(journal.Lines().filter(QStringLiteral("Empty seq layout.")).size(), 1);
    QVERIFY(!window->GetSeqTimer()->isActive());
    QVERIFY(!window->GetAlertRevertTimer()->isActive());
    QVERIFY(!window->GetAlertLayoutCmb()->isEnabled());
    window->SlotRevertAlertLayout();  // nothing to return to
    QCOMPARE(window->GetViews().size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(BorvPlayer::GetPlayerCount(), 0, kWaitMs);
}

void TestLiveviewSim::refreshSlots()
{
    auto window = OpenWindow();
    window->Activate();
    QTRY_COMPARE_WITH_TIMEOUT(PlayingCells(window.get()), 3, kWaitMs);
    const QList<BorvBaseView *> cells = window->GetViews();
    {
        JournalCapture journal;
        window->SlotCamUpdated(QStringLiteral("5,,x"));
        window->SlotIvaTaskUpdated(QList<int>{2});
        window->SlotDsUpdated(QList<int>{0}, QList<int>(), QList<int>(), QList<int>());
        QVERIFY(journal.Lines().filter(QStringLiteral("require update")).isEmpty());
    }
    {
        JournalCapture journal;
        window->SlotCamUpdated(QStringLiteral("2"));
        QCOMPARE(journal.Lines().filter(QStringLiteral("require update")),
                 journal.Lines().filter(QStringLiteral("index 1 require update")));
        QCOMPARE(journal.Lines().filter(QStringLiteral("index 1 require update")).size(), 1);
        QCOMPARE(window->GetViews(), cells);
        QTRY_COMPARE_WITH_TIMEOUT(PlayingCells(window.get()), 3, kWaitMs);
    }
    {
        JournalCapture journal;
        window->SlotDsUpdated(QList<int>{0}, QList<int>(), QList<int>(), QList<int>{0});
        QCOMPARE(journal.Lines().filter(QStringLiteral("require update")).size(), 3);
    }
    {
        // A camera shown only through its group refreshes the group's cell.
        Pick(14);
        JournalCapture journal;
        window->SlotCamPatrolUpdated(QList<int>{2});
        QCOMPARE(journal.Lines().filter(QStringLiteral("index 0 require update")).size(), 1);
    }
    // With the automatic layout on screen, a server's status change reloads it.
    Pick(0);
    QTRY_VERIFY_WITH_TIMEOUT(!window->IsAutoLayoutReloading(), kWaitMs);
    const int loads = Calls("BORV.Vantory.Layout", "LayoutLoad");
    window->SlotDsUpdated(QList<int>(), QList<int>(), QList<int>(), QList<int>{0});
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Layout", "LayoutLoad"), loads + 1, kWaitMs);
}

void TestLiveviewSim::deletedCurrentLayout()
{
    auto window = OpenWindow();
    window->Activate();
    OpenPush();
    Pick(12);
    Json::Value change;
    change["kind"] = "layout";
    change["delete"] = 12;
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/sources/change"), change), "success", false));
    QTRY_COMPARE_WITH_TIMEOUT(window->GetCurLayoutId(), 11, kWaitMs);
    QCOMPARE(ComboRow(12), -1);
    QCOMPARE(window->GetViews().size(), 4);
    QTRY_COMPARE_WITH_TIMEOUT(PlayingCells(window.get()), 3, kWaitMs);
    WebSocketNotifier::GetInstance()->DeActivate();
}

void TestLiveviewSim::layoutPanelPerType_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("seqRow");
    QTest::addColumn<bool>("alertRow");
    QTest::addColumn<bool>("rowsEnabled");
    QTest::addColumn<bool>("alertsEnabled");
    QTest::newRow("grid") << 11 << false << false << false << true;
    QTest::newRow("sequence") << 16 << true << false << true << false;
    QTest::newRow("alert layout") << 22 << false << true << true << false;
    QTest::newRow("alert layout without members") << 23 << false << true << false << false;
    QTest::newRow("camera group") << 14 << false << false << false << true;
}

void TestLiveviewSim::alertPanelMadeLate_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("resetFirst");
    QTest::newRow("grid") << 11 << false;
    QTest::newRow("camera group") << 14 << false;
    QTest::newRow("after a reset for the pool") << 11 << true;
}

// The alert side panel is made when first shown: one made then, after the window's layout
// loaded (or was reset for the pool), shows what one made with the window does, in its place.
void TestLiveviewSim::alertPanelMadeLate()
{
    QFETCH(int, layout);
    QFETCH(bool, resetFirst);
    QStringList seen;
    for (const bool atOnce : {true, false}) {
        auto window = OpenWindow();
        if (atOnce) {
            QVERIFY(window->GetAlertPanel());
        }
        window->Activate();
        Pick(layout);
        if (resetFirst) {
            window->ResetDefault();
        }
        QCOMPARE(window->findChildren<AlertPanel *>().isEmpty(), !atOnce);
        window->GetAlertPanelToggleBtn()->setChecked(true);
        window->SlotToggleAlertPanel();
        QApplication::processEvents();
        AlertPanel *panel = window->GetAlertPanel();
        const QWidget *grid = window->GetPlayerLayoutPanel();
        seen << QStringLiteral("layout %1 shown %2 updating %3 expanded %4 at %5,%6 %7x%8 grid at %9")
                    .arg(QString::fromStdString(VTRYJson::Write(panel->GetController()->GetLayoutData())))
                    .arg(panel->isVisibleTo(window.get()))
                    .arg(panel->IsUpdateEnabled())
                    .arg(panel->IsPanelExpand())
                    .arg(panel->x())
                    .arg(panel->y())
                    .arg(panel->width())
                    .arg(panel->height())
                    .arg(grid->x());
        QVERIFY(panel->x() < grid->x());
        window->CheckAndCleanUp();
    }
    QCOMPARE(seen.last(), seen.first());
}

void TestLiveviewSim::alertPanelAsksForTheLayoutsCameras_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("cameras");
    QTest::newRow("the default grid") << 11 << "1,2";
    QTest::newRow("an irregular grid") << 12 << "1,2";
    QTest::newRow("a customised grid") << 13 << "1,2";
    QTest::newRow("one camera") << 18 << "2";
}

// The panel lists the alerts of the cameras on screen: every layout's channels say whether
// their camera's recordings may be played at once, which is what the panel asks for.
void TestLiveviewSim::alertPanelAsksForTheLayoutsCameras()
{
    QFETCH(int, layout);
    QFETCH(QString, cameras);
    auto window = OpenWindow();
    window->Activate();
    Pick(layout);
    const int before = Calls("BORV.Vantory.Alert", "Enum");
    window->GetAlertPanelToggleBtn()->setChecked(true);
    window->SlotToggleAlertPanel();
    Json::Value params;
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Alert", "Enum", &params), before + 1, kWaitMs);
    QCOMPARE(QString::fromStdString(JsonIn(params, "camIdList", "")), cameras);
    QTRY_VERIFY_WITH_TIMEOUT(window->GetAlertPanel()->GetModel()->rowCount() > 0, kWaitMs);
}

void TestLiveviewSim::layoutPanelPerType()
{
    QFETCH(int, layout);
    QFETCH(bool, seqRow);
    QFETCH(bool, alertRow);
    QFETCH(bool, rowsEnabled);
    QFETCH(bool, alertsEnabled);
    auto window = OpenWindow();
    window->Activate();
    window->GetAlertPanelToggleBtn()->setChecked(true);
    window->SlotToggleAlertPanel();
    QVERIFY(window->GetAlertPanel()->isVisibleTo(window.get()));
    Pick(layout);
    QCOMPARE(window->GetSeqLayoutCmb()->isVisibleTo(window.get()), seqRow);
    QCOMPARE(window->GetAlertLayoutCmb()->isVisibleTo(window.get()), alertRow);
    QCOMPARE(window->GetSeqPlayBtn()->isEnabled(), rowsEnabled);
    QCOMPARE(window->GetAlertLayoutCmb()->isEnabled(), rowsEnabled);
    QCOMPARE(window->GetAlertPanelToggleBtn()->isEnabled(), alertsEnabled);
    QCOMPARE(window->GetAlertManagementBtn()->isEnabled(), alertsEnabled);
    // A cycling layout closes the alert side panel.
    QCOMPARE(window->GetAlertPanel()->isVisibleTo(window.get()), alertsEnabled);
    QVERIFY(window->GetShowInfoBtn()->isEnabled());
    QVERIFY(window->GetLayoutCmb()->isEnabled());

    // The e-map of the layout, or the message that there is none.
    EmapPreviewOpener::ClearRequests();
    Pick(21);
    window->GetEmapBtn()->click();
    QCOMPARE(EmapPreviewOpener::Requests().size(), 1);
    QCOMPARE(EmapPreviewOpener::Requests().first().emapId, 1);
    Pick(11);
    window->GetEmapBtn()->click();
    QTRY_COMPARE_WITH_TIMEOUT(MessageBoxes().size(), 1, kWaitMs);
    QCOMPARE(EmapPreviewOpener::Requests().size(), 1);
}
