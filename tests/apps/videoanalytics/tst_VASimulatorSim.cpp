// The parameter adjuster: the frame-id threshold on the wrapping cycle; against the simulator the
// adjuster prepared from the Parameters page of an edited task (both recording lists loaded and
// the server's slot reserved), the task's analytics recording played, previewed with the
// simulated results queued ahead of the paused position before playback resumes and drawn as
// the video reaches them, stopped, applied back into the page (which makes the edit window
// dirty), closed releasing the reservation; buffering that never passes the threshold gives up
// on the analytics clock; a refused "Add" says why and keeps the recording; the refusals before
// anything opens (the slot busy, no recordings: the task never disabled, a disabled task, another
// client adjusting it).
#include <QPointer>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/recording/RecUtils.h"
#include "apps/videoanalytics/RecordingComponent/PlayBackControlPanel.h"
#include "apps/videoanalytics/RecordingComponent/PlayBackCtrler.h"
#include "apps/videoanalytics/RecordingComponent/RecordingPlayList.h"
#include "apps/videoanalytics/VAEditWindow.h"
#include "apps/videoanalytics/VAObjectSizeEditWindow.h"
#include "apps/videoanalytics/VAParamPage.h"
#include "apps/videoanalytics/VASimulator.h"
#include "apps/videoanalytics/VASimulatorTaskAcquire.h"
#include "apps/videoanalytics/VATaskTab.h"
#include "apps/videoanalytics/VideoAnalyticsAppWidget.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/AppUtils.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/VAWebSocketHandler.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/FunctionBase.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/osd/VAElementBoundingBox.h"
#include "player/osd/VASettingForm.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/ManualVAClock.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/analytics/VATaskData.h"
#include "widget/analytics/VAUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvToggleButton.h"
#include "widget/button/PlayListTitleBtn.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJsonOk;

namespace {
QString Shown(BorvMsgWidget *box)
{
    return box ? ShownRichText(box->GetMsgLabel()->text()) : QString();
}

// Answers the only message box shown with Yes; its text.
QString AnswerYes()
{
    const QList<BorvMsgWidget *> boxes = MsgBoxes();
    if (boxes.size() != 1) {
        return QStringLiteral("%1 boxes").arg(boxes.size());
    }
    const QString text = Shown(boxes.first());
    emit boxes.first()->SigYesClicked();
    DropMsgBoxes();
    return text;
}
}  // namespace

class tst_VASimulatorSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void framePastOnTheCycle_data();
    void framePastOnTheCycle();
    void leadAcrossTheWrap_data();
    void leadAcrossTheWrap();
    void previewStart_data();
    void previewStart();
    void previewApplyAndClose();
    void previewNearTheEnd();
    void bufferingGivesUp();
    void refusedAddSaysWhy();
    void shortRecordingNotPreviewed_data();
    void shortRecordingNotPreviewed();
    void refusedBeforeOpening_data();
    void refusedBeforeOpening();
    void columnsApartAtTheLeastSize();
    void objectSizeOverTheRecording_data();
    void objectSizeOverTheRecording();
    void oneZoneOffsetForBothLists();

private:
    Json::Value Control(const QString &path, const char *json)
    {
        return m_sim.Control("POST", path, ParseJsonOk(json));
    }
    Json::Value SimState() { return m_sim.Control("GET", QStringLiteral("/__sim/va_simulator/state"))["data"]; }
    // The adjuster's calls of the server, "method" each.
    QStringList SimulatorCalls();
    VAEditWindow *Edit(int taskId);
    // The adjuster of the task's edit window, opened through the page's button and its question.
    VASimulator *OpenAdjuster(VAEditWindow *edit);
    VATaskTab *Tab() const { return m_window->GetTaskTab(); }

    QTemporaryDir m_home;
    SimServer m_sim;
    ManualVAClock m_clock;
    FakeMainDialog *m_dialog = nullptr;
    QPointer<VideoAnalyticsAppWidget> m_window;
};

void tst_VASimulatorSim::initTestCase()
{
    qRegisterMetaType<VASimulator *>();
    qRegisterMetaType<VAObjectSizeEditWindow *>();
    QVERIFY(m_home.isValid());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    RecSimSession::SignIn(m_sim, "admin", false);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(RecSimSession::OpenPushSocket(m_sim, kWaitMs));
    GlobalStore::GetServerList()->SetLocalhostModel(QString::fromLatin1(AppUtils::kQvaModels[0]));
    m_dialog = new FakeMainDialog({QRect(0, 0, 1600, 1000)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    m_window = qobject_cast<VideoAnalyticsAppWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_VIDEO_ANALYTICS, 0, nullptr));
    QVERIFY(m_window);
    m_window->Show(nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking() && Tab()->IndexOfTask(71).isValid(), kWaitMs);
    // The analytics timers (the buffering's time-out among them) run when a case moves them.
    VAClock::SetInstance(&m_clock);
}

void tst_VASimulatorSim::cleanupTestCase()
{
    VAClock::SetInstance(nullptr);
    if (m_window) {
        m_window->close();
    }
    FunctionBase::WaitForAllJobs();
    QTest::qWait(50);
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_VASimulatorSim::init()
{
    DropMsgBoxes();
    Control(QStringLiteral("/__sim/va_simulator/expire"), "{}");
    Control(QStringLiteral("/__sim/va_results/script"), R"({"simulator_speed": 200, "silent": false})");
    // The last case's release has reached the task list.
    const VATaskData *tasks = VAUtils::GetAppStore(Tab());
    QTRY_VERIFY_WITH_TIMEOUT(SimState()["slots"].empty() && tasks->GetTaskEnabledValue(71) &&
                                 JsonIn(tasks->GetMap().value(71), "transientSts", 0) == 0,
                             kWaitMs);
}

void tst_VASimulatorSim::cleanup()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *edit = qobject_cast<VAEditWindow *>(widget)) {
            edit->CommitChange();
            edit->close();
        }
    }
    for (VASimulator *simulator : m_dialog->findChildren<VASimulator *>()) {
        delete simulator;
    }
    DropMsgBoxes();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList tst_VASimulatorSim::SimulatorCalls()
{
    QStringList calls;
    const Json::Value state = SimState();
    for (const Json::Value &call : state["calls"]) {
        calls << QString::fromStdString(call[1].asString());
    }
    return calls;
}

VAEditWindow *tst_VASimulatorSim::Edit(int taskId)
{
    QItemSelectionModel *selection = Tab()->GetListView()->selectionModel();
    selection->clearSelection();
    selection->select(Tab()->IndexOfTask(taskId), QItemSelectionModel::Select);
    Tab()->SlotEdit();
    auto *edit = qobject_cast<VAEditWindow *>(Tab()->GetEditWindow(taskId));
    if (!edit || !QTest::qWaitFor([edit] { return edit->GetParamPage() && !edit->IsMasking(); }, kWaitMs)) {
        return nullptr;
    }
    return edit;
}

VASimulator *tst_VASimulatorSim::OpenAdjuster(VAEditWindow *edit)
{
    VAParamPage *page = edit->GetParamPage();
    QSignalSpy opened(page, &VAParamPage::SigSimulatorOpened);
    emit page->GetForm()->SigOpenSimulator();
    const QString asked = AnswerYes();
    if (asked != StrTable::LoadStr(StrTable::video_analytics_open_simulator_warning)) {
        qWarning("asked: %s", qPrintable(asked));
        return nullptr;
    }
    if (!opened.wait(kWaitMs)) {
        qWarning("not opened: %s", qPrintable(Shown(ShownMsgBox())));
        return nullptr;
    }
    return opened.first().first().value<VASimulator *>();
}

// ---- The threshold on the cycle ----

void tst_VASimulatorSim::framePastOnTheCycle_data()
{
    constexpr int kCycle = VAUtils::kFrameIdCycle;
    QTest::addColumn<int>("frameId");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<bool>("past");
    QTest::newRow("equal") << 8000 << 8000 << false;
    QTest::newRow("one later") << 8001 << 8000 << true;
    QTest::newRow("earlier") << 5000 << 8000 << false;
    // Near the wrap the threshold lies just before it and later frames just after it.
    QTest::newRow("after the wrap") << 40 << kCycle - 100 << true;
    QTest::newRow("before the wrap") << kCycle - 200 << kCycle - 100 << false;
    // A threshold past the wrap is not passed by frames of before it (the largest ids).
    QTest::newRow("threshold past the wrap") << kCycle - 50 << 2000 << false;
    QTest::newRow("threshold past the wrap, reached") << 2001 << 2000 << true;
}

void tst_VASimulatorSim::framePastOnTheCycle()
{
    QFETCH(int, frameId);
    QFETCH(int, threshold);
    QFETCH(bool, past);
    QCOMPARE(VASimulator::IsFramePast(frameId, threshold), past);
}

void tst_VASimulatorSim::leadAcrossTheWrap_data()
{
    constexpr qint64 kCycle = VAUtils::kFrameIdCycle;
    QTest::addColumn<qint64>("playMs");
    QTest::addColumn<int>("threshold");
    QTest::newRow("start") << qint64(0) << 3000;
    QTest::newRow("inside") << qint64(125400) << 128400;
    QTest::newRow("crossing the wrap") << kCycle - 1000 << 2000;
    QTest::newRow("a later cycle") << 3 * kCycle + 10 << 3010;
}

void tst_VASimulatorSim::leadAcrossTheWrap()
{
    QFETCH(qint64, playMs);
    QFETCH(int, threshold);
    QCOMPARE(VASimulator::LeadFrameId(playMs), threshold);
}

// A preview starts where it was paused while the results' lead fits before the recording's end,
// else from the start: the 10 s recording paused at 0:07, 0:08 and 0:09.
void tst_VASimulatorSim::previewStart_data()
{
    QTest::addColumn<qint64>("pausedMs");
    QTest::addColumn<qint64>("lengthMs");
    QTest::addColumn<qint64>("startMs");
    QTest::newRow("at the start") << qint64(0) << qint64(10000) << qint64(0);
    QTest::newRow("0:07 of 10 s: the lead ends at the end") << qint64(7000) << qint64(10000) << qint64(7000);
    QTest::newRow("0:08 of 10 s") << qint64(8000) << qint64(10000) << qint64(0);
    QTest::newRow("0:09 of 10 s") << qint64(9000) << qint64(10000) << qint64(0);
    QTest::newRow("inside a long one") << qint64(125400) << qint64(300000) << qint64(125400);
    QTest::newRow("no time yet") << qint64(-1) << qint64(10000) << qint64(0);
}

void tst_VASimulatorSim::previewStart()
{
    QFETCH(qint64, pausedMs);
    QFETCH(qint64, lengthMs);
    QFETCH(qint64, startMs);
    QCOMPARE(VASimulator::PreviewStartMs(pausedMs, lengthMs), startMs);
}

// ---- Against the simulator ----

void tst_VASimulatorSim::previewApplyAndClose()
{
    VAEditWindow *edit = Edit(71);
    QVERIFY(edit);
    VAParamPage *page = edit->GetParamPage();
    QTRY_COMPARE_WITH_TIMEOUT(page->GetMediaInfo().cameraId, 1, kWaitMs);
    QPointer<VASimulator> adjuster = OpenAdjuster(edit);
    QVERIFY(adjuster);
    // Reserved: the task is held and disabled for the adjuster; the window is the reservation's owner.
    Json::Value state = SimState();
    QCOMPARE(state["slots"]["0"]["id"].asInt(), 71);
    QCOMPARE(state["tasks"]["0"]["71"]["transientSts"].asInt(), 3);
    QVERIFY(adjuster->GetAcquire() && adjuster->GetAcquire()->parent() == adjuster);
    QVERIFY(!adjuster->IsDirty());
    // The camera's first recording plays, its list shown with "Recording" checked.
    QTRY_COMPARE_WITH_TIMEOUT(adjuster->GetCtrler()->GetStatus(), int(PlayBackControlPanel::RP_STATUS_PLAYING), kWaitMs);
    QCOMPARE(adjuster->GetPlayListPages()->currentWidget(), adjuster->GetCamPlayList());
    QVERIFY(adjuster->GetPlayListButton(0)->isChecked());
    const int played = adjuster->GetCamPlayList()->GetBaseModel()->item(0)->data(REC_ROLE_ID).toInt();
    QCOMPARE(adjuster->GetChosenMedia().recInfo.recordingId, played);
    BorvToggleButton *preview = adjuster->GetPreviewButton();
    QVERIFY(preview->isEnabled());

    // Previewed: "Add" with the settings, the recording, its type and the paused time; buffered
    // under the mask until the results run kLeadMs ahead, then played with them.
    preview->click();
    QVERIFY(!adjuster->IsEditing());
    QCOMPARE(preview->text(), StrTable::LoadStr(StrTable::camera_camera_stop_preview));
    QVERIFY(!adjuster->GetButton(BOTTOM_BTN_APPLY)->isEnabled() && !adjuster->GetForm()->isEnabled());
    QVERIFY(adjuster->IsMasking());
    QCOMPARE(adjuster->GetCtrler()->GetStatus(), int(PlayBackControlPanel::RP_STATUS_PAUSED));
    QTRY_VERIFY_WITH_TIMEOUT(adjuster->IsBuffering() || !adjuster->IsMasking(), kWaitMs);
    state = SimState();
    const Json::Value settings = state["slots"]["0"]["settings"];
    QVERIFY(state["slots"]["0"]["simulating"].asBool());
    QCOMPARE(settings["eventId"].asInt(), played);
    QCOMPARE(settings["recEvtType"].asInt(), 0);
    QCOMPARE(settings["name"].asString(), std::string("Door count"));
    // The threshold lies kLeadMs past the paused position, which "startTime" gives in seconds.
    const int threshold = adjuster->GetThresholdFrameId();
    QCOMPARE((threshold - VASimulator::kLeadMs) / 1000, settings["startTime"].asInt());
    QTRY_VERIFY_WITH_TIMEOUT(!adjuster->IsBuffering() && !adjuster->IsMasking(), kWaitMs);
    BorvOsdVideoAnalysisPanel *overlay = adjuster->GetOverlay();
    QVERIFY(VASimulator::IsFramePast(overlay->GetLastFrameId(), threshold));
    QCOMPARE(adjuster->GetCtrler()->GetStatus(), int(PlayBackControlPanel::RP_STATUS_PLAYING));
    // In step: the overlay shows the results the video reached and keeps the later ones queued.
    QTRY_VERIFY_WITH_TIMEOUT(overlay->GetReachedFrameId() > threshold - VASimulator::kLeadMs, kWaitMs);
    QVERIFY(overlay->GetQueueSize() > 0);
    QVERIFY(VASimulator::IsFramePast(overlay->GetLastFrameId(), overlay->GetReachedFrameId()));
    // Drawn: the task shows detection frames, and the simulated box is over the video.
    VAElementBoundingBox *boxes = overlay->GetBoundingBoxElement();
    QVERIFY(boxes->IsVisible());
    QTRY_VERIFY_WITH_TIMEOUT(boxes->IsActive() && !boxes->GetBoxes().isEmpty(), kWaitMs);

    // Stopped: "Remove", editing again, the same recording reloaded.
    const int removesBefore = SimulatorCalls().count(QStringLiteral("Remove"));
    preview->click();
    QVERIFY(adjuster->IsEditing());
    QVERIFY(!adjuster->GetResultChannel());
    QCOMPARE(overlay->GetQueueSize(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(SimulatorCalls().count(QStringLiteral("Remove")), removesBefore + 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!SimState()["slots"]["0"]["simulating"].asBool(), kWaitMs);
    QCOMPARE(adjuster->GetCtrler()->GetMedia().recInfo.recordingId, played);
    QVERIFY(adjuster->GetButton(BOTTOM_BTN_APPLY)->isEnabled() && adjuster->GetForm()->isEnabled());

    // Applied: asked, the adjusted settings back into the page, uncommitted; the window closes.
    QList<Json::Value> changed;
    connect(adjuster.data(), &VASimulator::SigChangeSetting, this, [&changed](Json::Value value) { changed << value; });
    adjuster->GetForm()->SetSmallObjectPercent(1, 7.5);
    QVERIFY(adjuster->IsDirty());
    QVERIFY(!edit->IsDirty());
    adjuster->GetButton(BOTTOM_BTN_APPLY)->click();
    QCOMPARE(AnswerYes(), StrTable::LoadStr(StrTable::video_analytics_simulator_setting_apply_confirm));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first()["id"].asInt(), 71);
    QVERIFY2(MsgBoxes().isEmpty(), qPrintable(Shown(MsgBoxes().value(0))));
    QTRY_VERIFY_WITH_TIMEOUT(!adjuster, kWaitMs);
    QCOMPARE(page->GetForm()->GetSmailObjectSizePercent(1), 7.5);
    QVERIFY(edit->IsDirty());
    // Closed: the slot given back and the task enabled again.
    QTRY_VERIFY_WITH_TIMEOUT(SimState()["slots"].empty(), kWaitMs);
    state = SimState();
    QCOMPARE(state["tasks"]["0"]["71"]["transientSts"].asInt(), 0);
    QVERIFY(state["tasks"]["0"]["71"]["enable"].asBool());
}

// Playback reaching the recording's end stops the preview and says so.
void tst_VASimulatorSim::previewNearTheEnd()
{
    VAEditWindow *edit = Edit(71);
    QVERIFY(edit);
    QPointer<VASimulator> adjuster = OpenAdjuster(edit);
    QVERIFY(adjuster);
    QTRY_COMPARE_WITH_TIMEOUT(adjuster->GetCtrler()->GetStatus(), int(PlayBackControlPanel::RP_STATUS_PLAYING), kWaitMs);
    adjuster->GetPreviewButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(SimState()["slots"]["0"]["simulating"].asBool(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!adjuster->IsBuffering() && !adjuster->IsMasking(), kWaitMs);
    QCOMPARE(adjuster->GetCtrler()->GetStatus(), int(PlayBackControlPanel::RP_STATUS_PLAYING));
    emit adjuster->GetCtrler()->SigPlayDone();
    QVERIFY(adjuster->IsEditing());
    QVERIFY(!adjuster->GetResultChannel());
    QCOMPARE(Shown(ShownMsgBox()), StrTable::LoadStr(StrTable::video_analytics_simulator_preview_ended));
    QTRY_VERIFY_WITH_TIMEOUT(!SimState()["slots"]["0"]["simulating"].asBool(), kWaitMs);
}

void tst_VASimulatorSim::bufferingGivesUp()
{
    VAEditWindow *edit = Edit(71);
    QVERIFY(edit);
    QPointer<VASimulator> adjuster = OpenAdjuster(edit);
    QVERIFY(adjuster);
    QTRY_COMPARE_WITH_TIMEOUT(adjuster->GetCtrler()->GetStatus(), int(PlayBackControlPanel::RP_STATUS_PLAYING), kWaitMs);
    // The engine sends nothing: the window stays masked until the clock runs out.
    Control(QStringLiteral("/__sim/va_results/script"), R"({"silent": true})");
    adjuster->GetPreviewButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(adjuster->IsBuffering(), kWaitMs);
    m_clock.Advance(VASimulator::kBufferingTimeoutMs - 1);
    QVERIFY(adjuster->IsBuffering() && adjuster->IsMasking());
    QVERIFY(MsgBoxes().isEmpty());
    m_clock.Advance(1);
    QVERIFY(!adjuster->IsBuffering());
    QVERIFY(adjuster->IsEditing() && !adjuster->IsMasking());
    QVERIFY(!adjuster->GetResultChannel());
    QCOMPARE(Shown(ShownMsgBox()), StrTable::LoadStr(StrTable::video_analytics_simulator_results_timeout));
    QTRY_VERIFY_WITH_TIMEOUT(!SimState()["slots"]["0"]["simulating"].asBool(), kWaitMs);
    // The slot is still the window's: a new preview can start.
    QCOMPARE(SimState()["slots"]["0"]["id"].asInt(), 71);
}

void tst_VASimulatorSim::refusedAddSaysWhy()
{
    VAEditWindow *edit = Edit(71);
    QVERIFY(edit);
    QPointer<VASimulator> adjuster = OpenAdjuster(edit);
    QVERIFY(adjuster);
    QTRY_COMPARE_WITH_TIMEOUT(adjuster->GetCtrler()->GetStatus(), int(PlayBackControlPanel::RP_STATUS_PLAYING), kWaitMs);
    const int played = adjuster->GetChosenMedia().recInfo.recordingId;
    QVERIFY(played != 0);
    Control(QStringLiteral("/__sim/va_simulator/fail"), R"({"method": "Add", "count": 1, "code": 117})");
    adjuster->GetPreviewButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(ShownMsgBox(), kWaitMs);
    Json::Value reply;
    reply["error"]["code"] = 117;
    QCOMPARE(Shown(ShownMsgBox()), GetErrorMsg(reply));
    QVERIFY(adjuster->IsEditing() && !adjuster->IsMasking());
    QVERIFY(!adjuster->GetResultChannel());
    // The recording asked for stays in the player rather than an empty one.
    QCOMPARE(adjuster->GetCtrler()->GetMedia().recInfo.recordingId, played);
    QVERIFY(adjuster->GetPreviewButton()->isEnabled() && !adjuster->GetPreviewButton()->isChecked());
}

void tst_VASimulatorSim::shortRecordingNotPreviewed_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("previewable");
    QTest::newRow("9 s") << 9 << false;
    QTest::newRow("10 s") << 10 << true;
}

void tst_VASimulatorSim::shortRecordingNotPreviewed()
{
    QFETCH(int, seconds);
    QFETCH(bool, previewable);
    VAEditWindow *edit = Edit(71);
    QVERIFY(edit);
    QPointer<VASimulator> adjuster = OpenAdjuster(edit);
    QVERIFY(adjuster);
    QTRY_COMPARE_WITH_TIMEOUT(adjuster->GetCtrler()->GetStatus(), int(PlayBackControlPanel::RP_STATUS_PLAYING), kWaitMs);
    RecordingPlayList *list = adjuster->GetCamPlayList();
    auto *row = new QStandardItem;
    row->setData(9300 + seconds, REC_ROLE_ID);
    row->setData(1, REC_ROLE_SRC_KIND);
    row->setData(1704096850, REC_ROLE_START_TIME);
    row->setData(1704096850 + seconds, REC_ROLE_STOP_TIME);
    row->setData(false, REC_ROLE_RECORDING);
    list->GetBaseModel()->appendRow(row);
    list->SlotPlayItem(row->index());
    QCOMPARE(adjuster->GetChosenMedia().recInfo.recordingId, 9300 + seconds);
    QCOMPARE(adjuster->GetPreviewButton()->isEnabled(), previewable);
    QCOMPARE(adjuster->GetCtrler()->GetStatus() == PlayBackControlPanel::RP_STATUS_TOO_SHORT, !previewable);
    // The other list's row no longer reads as playing.
    QVERIFY(!adjuster->GetQvaPlayList()->GetBaseModel()->item(0)->data(REC_ROLE_PLAYING).toBool());
}

void tst_VASimulatorSim::refusedBeforeOpening_data()
{
    QTest::addColumn<int>("taskId");
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<int>("message");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("reserved");
    // The slot held by another client: the server's refusal, the task enabled again.
    QTest::newRow("busy") << 71 << QStringLiteral("hold") << -1 << true << true;
    // No recordings of the camera nor of the task: nothing to adjust, so the running task is
    // neither disabled nor reserved.
    QTest::newRow("no recordings") << 72 << QString() << int(StrTable::video_analytics_simulator_no_recording_error)
                                   << true << false;
    QTest::newRow("disabled task") << 71 << QStringLiteral(R"({"id": 71, "enable": false})")
                                   << int(StrTable::video_analytics_simulator_task_disabled_error) << false << false;
    QTest::newRow("adjusted elsewhere") << 71 << QStringLiteral(R"({"id": 71, "transientSts": 3})")
                                        << int(StrTable::video_analytics_simulator_started_error) << false << false;
}

void tst_VASimulatorSim::refusedBeforeOpening()
{
    QFETCH(int, taskId);
    QFETCH(QString, setUp);
    QFETCH(int, message);
    QFETCH(bool, asked);
    QFETCH(bool, reserved);
    const VATaskData *tasks = VAUtils::GetAppStore(Tab());
    if (setUp == QLatin1String("hold")) {
        Control(QStringLiteral("/__sim/va_simulator/hold"), R"({"crvId": 0, "id": 71})");
    } else if (!setUp.isEmpty()) {
        const QByteArray body = QStringLiteral(R"({"kind": "iva", "update": %1})").arg(setUp).toUtf8();
        QVERIFY(Control(QStringLiteral("/__sim/sources/change"), body.constData())["success"].asBool());
        QTRY_VERIFY_WITH_TIMEOUT(!tasks->GetTaskEnabledValue(71) ||
                                     JsonIn(tasks->GetMap().value(71), "transientSts", 0) == 3,
                                 kWaitMs);
    }
    VAEditWindow *edit = Edit(taskId);
    QVERIFY(edit);
    VAParamPage *page = edit->GetParamPage();
    QSignalSpy opened(page, &VAParamPage::SigSimulatorOpened);
    const int callsBefore = SimulatorCalls().size();
    const int requestsBefore = int(m_sim.Log().size());
    emit page->GetForm()->SigOpenSimulator();
    if (asked) {
        QCOMPARE(AnswerYes(), StrTable::LoadStr(StrTable::video_analytics_open_simulator_warning));
        QTRY_VERIFY_WITH_TIMEOUT(ShownMsgBox() && !edit->IsMasking(), kWaitMs);
    }
    QVERIFY(ShownMsgBox());
    const QString shown = Shown(ShownMsgBox());
    if (message >= 0) {
        QCOMPARE(shown, StrTable::LoadStr(StrTable::StringID(message)));
    } else {
        QVERIFY(!shown.isEmpty());
        QVERIFY(shown != StrTable::LoadStr(StrTable::video_analytics_simulator_no_recording_error));
    }
    QCOMPARE(opened.size(), 0);
    QVERIFY(m_dialog->findChildren<VASimulator *>().isEmpty());
    // Whether the task was disabled for the adjuster: its command went out, in a compound or not.
    const Json::Value log = m_sim.Log();
    bool disabled = false;
    for (Json::ArrayIndex i = Json::ArrayIndex(requestsBefore); i < log.size(); ++i) {
        disabled = disabled || VTRYJson::Write(log[i]["params"]).find("DisableTask") != std::string::npos ||
                   log[i]["api_method"].asString() == "DisableTask";
    }
    QCOMPARE(disabled, reserved);
    if (!reserved) {
        // Nothing was asked of the server's adjuster.
        QCOMPARE(SimulatorCalls().size(), callsBefore);
        QVERIFY(SimState()["slots"].empty());
    } else {
        // Refused by the server: the task enabled again as before.
        QVERIFY(SimulatorCalls().size() > callsBefore);
    }
    if (asked) {
        QTRY_VERIFY_WITH_TIMEOUT(SimState()["tasks"]["0"][std::to_string(taskId)]["enable"].asBool(), kWaitMs);
    }
    if (!setUp.isEmpty() && setUp != QLatin1String("hold")) {
        Control(QStringLiteral("/__sim/sources/change"),
                R"({"kind": "iva", "update": {"id": 71, "enable": 1, "transientSts": 0}})");
        QTRY_VERIFY_WITH_TIMEOUT(tasks->GetTaskEnabledValue(71) &&
                                     JsonIn(tasks->GetMap().value(71), "transientSts", 0) == 0,
                                 kWaitMs);
    }
}

// The adjuster's two recording lists split days alike: the camera's ("Recording" "List") and the
// task's ("IVA.Recording" "List") carry one zone offset, also with a client clock two hours off
// the server's.
void tst_VASimulatorSim::oneZoneOffsetForBothLists()
{
    TimeInfo *time = GlobalStore::GetTimeInfo();
    const bool clientTime = time->IsUseClientTime();
    time->SetTimeSource(true);
    time->ParseTimeDiff(QDateTime::fromMSecsSinceEpoch(TimeInfo::ClockMs() - 2 * 3600 * 1000, time->GetServerZone())
                            .toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")));
    auto restore = qScopeGuard([time, clientTime] {
        time->ParseTimeDiff(QDateTime::fromMSecsSinceEpoch(TimeInfo::ClockMs(), time->GetServerZone())
                                .toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")));
        time->SetTimeSource(clientTime);
    });
    QVERIFY(time->GetTimeDiff() != 0);
    VAEditWindow *edit = Edit(71);
    QVERIFY(edit);
    const int before = int(m_sim.Log().size());
    QPointer<VASimulator> adjuster = OpenAdjuster(edit);
    QVERIFY(adjuster);
    const Json::Value log = m_sim.Log();
    QList<int> offsets;
    for (Json::ArrayIndex i = Json::ArrayIndex(before); i < log.size(); ++i) {
        const Json::Value &params = log[i]["params"];
        if (log[i]["api_method"].asString() != "List") {
            continue;
        }
        if (log[i]["api"].asString() == "BORV.Vantory.Recording") {
            offsets << params["timezoneOffset"].asInt();
        } else if (log[i]["api"].asString() == "BORV.Vantory.IVA.Recording") {
            offsets << params["timezone"].asInt();
        }
    }
    QCOMPARE(offsets.size(), 2);
    QCOMPARE(offsets[0], offsets[1]);
}

// The object-size button opens the editor over the adjuster's recording and its value comes back
// into the form; over a still-recording row whose header flush failed, the editor says why
// (as the adjuster does) rather than leaving a dark picture with play-again.
void tst_VASimulatorSim::objectSizeOverTheRecording_data()
{
    QTest::addColumn<bool>("flushFails");
    QTest::newRow("the recording played") << false;
    QTest::newRow("a still-recording row whose flush failed") << true;
}

void tst_VASimulatorSim::objectSizeOverTheRecording()
{
    QFETCH(bool, flushFails);
    VAEditWindow *edit = Edit(71);
    QVERIFY(edit);
    QPointer<VASimulator> adjuster = OpenAdjuster(edit);
    QVERIFY(adjuster);
    QTRY_COMPARE_WITH_TIMEOUT(adjuster->GetCtrler()->GetStatus(),
                              int(PlayBackControlPanel::RP_STATUS_PLAYING), kWaitMs);
    int recordingId = adjuster->GetChosenMedia().recInfo.recordingId;
    QVERIFY(recordingId != 0);
    if (flushFails) {
        recordingId = 9400;
        Control(QStringLiteral("/__sim/recplayer"), R"({"fail_flush": true})");
        RecordingPlayList *list = adjuster->GetCamPlayList();
        auto *row = new QStandardItem;
        row->setData(recordingId, REC_ROLE_ID);
        row->setData(1, REC_ROLE_SRC_KIND);
        row->setData(0, REC_ROLE_EVENT_TYPE);
        row->setData(0, REC_ROLE_PLAY_CRV_ID);
        row->setData(1704096850, REC_ROLE_START_TIME);
        row->setData(1704096850 + 60, REC_ROLE_STOP_TIME);
        row->setData(true, REC_ROLE_RECORDING);
        list->GetBaseModel()->appendRow(row);
        list->SlotPlayItem(row->index());
        QTRY_COMPARE_WITH_TIMEOUT(adjuster->GetCtrler()->GetStatus(),
                                  int(PlayBackControlPanel::RP_STATUS_STOPPED), kWaitMs);
        Control(QStringLiteral("/__sim/recplayer"), R"({"fail_flush": false})");
    }
    QSignalSpy opened(adjuster.data(), &VASimulator::SigObjectSizeEditorOpened);
    emit adjuster->GetForm()->SigObjectSizeEditClicked(1);
    QCOMPARE(opened.size(), 1);
    QPointer<VAObjectSizeEditWindow> editor = opened.first().first().value<VAObjectSizeEditWindow *>();
    QVERIFY(editor && !editor->IsLive());
    QCOMPARE(editor->GetMediaInfo().recInfo.recordingId, recordingId);
    const QString status = editor->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText();
    if (flushFails) {
        Json::Value reply;
        reply["error"]["code"] = 117;
        QCOMPARE(status, GetErrorMsg(reply));
        QCOMPARE(editor->GetCtrler()->GetStatus(), int(PlayBackControlPanel::RP_STATUS_STOPPED));
        QVERIFY(!editor->GetPlayMaskHandle());
        editor->GetButton(BOTTOM_BTN_CANCEL)->click();
        QTRY_VERIFY(editor.isNull());
        return;
    }
    QVERIFY(status.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(editor->GetCtrler()->GetStatus(), int(PlayBackControlPanel::RP_STATUS_PLAYING),
                              kWaitMs);
    editor->GetEdit()->setText(QStringLiteral("6.4"));
    editor->GetButton(BOTTOM_BTN_OK)->click();
    QTRY_VERIFY(editor.isNull());
    QCOMPARE(adjuster->GetForm()->GetSmailObjectSizePercent(1), 6.4);
    QVERIFY(adjuster->IsDirty());
}

// At its least size (a 1920-pixel screen at scale 2 is 960 wide) the settings, the player and
// the video source columns stand side by side, none drawn over another.
void tst_VASimulatorSim::columnsApartAtTheLeastSize()
{
    VAEditWindow *edit = Edit(71);
    QVERIFY(edit);
    QPointer<VASimulator> adjuster = OpenAdjuster(edit);
    QVERIFY(adjuster);
    QVERIFY(adjuster->minimumWidth() <= 940);
    adjuster->resize(adjuster->minimumSize());
    QTRY_COMPARE(adjuster->size(), adjuster->minimumSize());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QWidget *player = adjuster->GetView()->parentWidget();
    QWidget *form = adjuster->GetForm()->parentWidget()->parentWidget();
    QWidget *source = adjuster->GetPlayListPages();
    const auto rect = [&adjuster](QWidget *widget) {
        return QRect(widget->mapTo(adjuster, QPoint()), widget->size());
    };
    QVERIFY2(!rect(form).intersects(rect(player)),
             qPrintable(QStringLiteral("%1 %2").arg(rect(form).right()).arg(rect(player).left())));
    QVERIFY2(!rect(player).intersects(rect(source)),
             qPrintable(QStringLiteral("%1 %2").arg(rect(player).right()).arg(rect(source).left())));
    QVERIFY(rect(source).right() < adjuster->width());
}

QTEST_MAIN(tst_VASimulatorSim)
#include "tst_VASimulatorSim.moc"
