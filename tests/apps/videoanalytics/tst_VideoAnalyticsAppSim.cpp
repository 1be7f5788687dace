// The analytics app window against the simulator: the window the app registry opens for app 45
// lists the host's tasks and is unmasked after the first load; Disable, Enable, Reset counter and
// Delete (the merge-counting question first, then keep or remove the results; a task already
// deleted asks the plain question) send the commands as the server takes them, and the rows change
// with the pushes that follow; a refusal shows the server's text (the limit's "{0}" filled, another
// text's kept); the limit of four active tasks is checked before Enable and Add, deleted tasks not
// counted; a pushed change rebuilds the list keeping the selection; the count link shows the
// results tab listing the task's results of today; the results tab pages, keeps its selection
// across a pushed change, falls back to page 0 and hints at the task tab; pushed results change the loaded
// page in place; the results' actions (lock, unlock, delete with its questions, a refusal, download,
// remarks, a day's entry, the closing animation, label conditions); a selection asked for before the first load is made after it; a failed
// first load still unmasks, and a user who may not view tasks is unmasked by the results tab; Edit
// opens the task's edit window, whose saves reach the server and the list; the task of every
// analyze type a recording server lists goes out of its edit window as it came; Add creates one
// task however often its Apply is refused, and saves it with the server's id; its Parameters step
// refuses Save and Save and Preview at the refused field.
#include <QApplication>
#include <QDateTime>
#include <QItemSelectionModel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTreeWidgetItemIterator>
#include <QTemporaryDir>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/log/KeepRecordDialog.h"
#include "apps/recording/BorvClipsDownloadWidget.h"
#include "apps/recording/BorvRecRemarkButton.h"
#include "apps/videoanalytics/Group/VAGroupEditor.h"
#include "apps/videoanalytics/Group/VAGroupGeneralWidget.h"
#include "apps/videoanalytics/Group/VAGroupList.h"
#include "apps/videoanalytics/Group/VAGroupTaskField.h"
#include "apps/videoanalytics/Group/VAGroupWizard.h"
#include "apps/videoanalytics/StartHintPanel.h"
#include "apps/videoanalytics/TutorialWizard/TutorialWizard.h"
#include "apps/videoanalytics/VAAddWizard.h"
#include "apps/videoanalytics/VAArchiveSettingsTab.h"
#include "apps/videoanalytics/VAEditWindow.h"
#include "apps/videoanalytics/VAHistoryDelegate.h"
#include "apps/videoanalytics/VAHistoryFilter.h"
#include "apps/videoanalytics/VAHistoryTab.h"
#include "apps/videoanalytics/VAInfoPage.h"
#include "apps/videoanalytics/VALabelFilter.h"
#include "apps/videoanalytics/VAParamPage.h"
#include "apps/videoanalytics/VASchedulePage.h"
#include "apps/videoanalytics/VASettingPage.h"
#include "apps/videoanalytics/VATaskDelegate.h"
#include "apps/videoanalytics/VATaskRoles.h"
#include "apps/videoanalytics/VATaskTab.h"
#include "apps/videoanalytics/VAWizardInfoPage.h"
#include "apps/videoanalytics/VAWizardParamPage.h"
#include "apps/videoanalytics/VideoAnalyticsAppWidget.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/AppUtils.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/BorvPlayer.h"
#include "player/FunctionBase.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/osd/VAElementMuitiRegion.h"
#include "player/osd/VAParamFieldSet.h"
#include "player/osd/VASettingForm.h"
#include "player/view/BorvIvaView.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/analytics/VAGrpData.h"
#include "widget/analytics/VATaskData.h"
#include "widget/analytics/VAUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvBlueButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/button/BorvTickButton.h"
#include "widget/button/BorvToggleButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryTreeWidget.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvConditionButton.h"
#include "widget/filter/BorvFilterWidget.h"
#include "widget/filter/BorvKeyMultiConditionButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/itemview/BorvMultiSelectResizableListView.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindow.h"
#include "widget/window/BorvWindowHeader.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJsonOk;

namespace {
// The status text of a window's bottom bar.
QString StatusText(BorvWindow *window)
{
    return window->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText();
}

// The text a message box shows (its label is rich text).
QString Shown(BorvMsgWidget *box)
{
    return box ? ShownRichText(box->GetMsgLabel()->text()) : QString();
}
}  // namespace

class tst_VideoAnalyticsAppSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void fixtureResultPlays();
    void listsAndCommands();
    void deleteKeepingAndRemoving();
    void refusalsAndLimit_data();
    void refusalsAndLimit();
    void pushRebuildsKeepingSelection();
    void countLinkShowsResults();
    void selectBeforeFirstLoad();
    void failedLoadAndViewerUnmask();
    void refusedTaskListSaysSo();
    void tutorialOnceAfterShow();
    void mergeGroupsNamedAsWritten();
    void mergeCountingGroups();
    void archiveSettingsSavedAndMigrated();
    void systemTaskLeftToTheCamera();
    void editAndSave();
    void saveAndPreview();
    void mxpegCameraRefused();
    void dayNightByCapability_data();
    void dayNightByCapability();
    void recordsOfEveryTypeSaveUnchanged();
    void deletedTaskNotSaved_data();
    void deletedTaskNotSaved();
    void addWizardCreatesOnce();
    void addWizardParametersRefusedAtTheField_data();
    void addWizardParametersRefusedAtTheField();
    void resultsPagesAndSelection();
    void resultActions();
    void deleteAllCountsItsScope();

private:
    bool SignIn(const char *account = "admin");
    VideoAnalyticsAppWidget *SignInAndOpen(const char *account = "admin")
    {
        return SignIn(account) ? Open() : nullptr;
    }
    VideoAnalyticsAppWidget *Open();
    void Close();
    Json::Value Control(const QString &path, const char *json)
    {
        return m_sim.Control("POST", path, ParseJsonOk(json));
    }
    // The task commands (or the archive calls) the server got, "method {params}" each.
    QStringList Calls(const char *list = "calls");
    bool Select(const QList<int> &ids);
    VATaskTab *Tab() const { return m_window->GetTaskTab(); }
    QModelIndex Row(int id) const { return Tab()->IndexOfTask(id); }
    bool WaitUnmasked()
    {
        return QTest::qWaitFor([this] { return !m_window->IsMasking(); }, kWaitMs);
    }

    QTemporaryDir m_home;
    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    QPointer<VideoAnalyticsAppWidget> m_window;
};

void tst_VideoAnalyticsAppSim::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       m_home.filePath(QStringLiteral("settings")));
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
}

void tst_VideoAnalyticsAppSim::cleanupTestCase()
{
    Close();
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool tst_VideoAnalyticsAppSim::SignIn(const char *account)
{
    Close();
    RecSimSession::SignIn(m_sim, account, false);
    if (QTest::currentTestFailed() || !RecSimSession::OpenPushSocket(m_sim, kWaitMs)) {
        return false;
    }
    // The host is an analytics server (the client offers the app only on those models).
    GlobalStore::GetServerList()->SetLocalhostModel(QString::fromLatin1(AppUtils::kQvaModels[0]));
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    return true;
}

VideoAnalyticsAppWidget *tst_VideoAnalyticsAppSim::Open()
{
    m_window = qobject_cast<VideoAnalyticsAppWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_VIDEO_ANALYTICS, 0, nullptr));
    if (m_window) {
        m_window->Show(nullptr);
    }
    return m_window;
}

void tst_VideoAnalyticsAppSim::Close()
{
    if (!m_dialog) {
        return;
    }
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *app = qobject_cast<BorvAppWindow *>(widget)) {
            app->close();
        }
    }
    FunctionBase::WaitForAllJobs();
    QTest::qWait(50);
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
}

QStringList tst_VideoAnalyticsAppSim::Calls(const char *list)
{
    QStringList calls;
    const Json::Value reply = m_sim.Control("GET", QStringLiteral("/__sim/va_tasks/calls"), Json::Value());
    for (Json::Value call : reply["data"][list]) {
        for (const char *member : {"api", "method", "version"}) {
            call[2].removeMember(member);
        }
        Json::FastWriter writer;
        writer.omitEndingLineFeed();
        calls << QStringLiteral("%1 %2").arg(QString::fromStdString(call[1].asString()),
                                             QString::fromStdString(writer.write(call[2])));
    }
    return calls;
}

bool tst_VideoAnalyticsAppSim::Select(const QList<int> &ids)
{
    QItemSelectionModel *selection = Tab()->GetListView()->selectionModel();
    selection->clearSelection();
    for (int id : ids) {
        const QModelIndex index = Row(id);
        if (!index.isValid()) {
            return false;
        }
        selection->select(index, QItemSelectionModel::Select);
    }
    return Tab()->GetSelectedTaskIds().size() == ids.size();
}

void tst_VideoAnalyticsAppSim::listsAndCommands()
{
    QVERIFY(SignInAndOpen());
    QVERIFY(m_window->IsMasking());
    QVERIFY(WaitUnmasked());
    QCOMPARE(m_window->GetHeader()->GetTitle(), QStringLiteral("Neuravue"));
    QCOMPARE(m_window->GetTabs()->count(), 3);
    QCOMPARE(m_window->GetTabs()->tabText(1), QStringLiteral("Detection Results"));
    // The cache is the window's store; its pushes reload the groups too.
    QCOMPARE(m_window->GetStore(QStringLiteral("TaskList")), m_window->GetTaskData());
    QCOMPARE(Tab()->GetModel()->rowCount(), 2);
    QCOMPARE(Row(71).data(VA_ROLE_TASK_NAME).toString(), QStringLiteral("Door count"));
    QCOMPARE(Tab()->GetCurrentPage(), int(VATaskTab::kListPage));

    // Disable task 72, then enable it again: the rows follow the pushes.
    QVERIFY(Select({72}));
    QVERIFY(Tab()->GetDisableEntry()->isEnabled());
    QVERIFY(!Tab()->GetEnableEntry()->isEnabled());
    Tab()->GetDisableEntry()->click();
    QVERIFY(m_window->IsMasking());
    QVERIFY(WaitUnmasked());
    QTRY_VERIFY_WITH_TIMEOUT(!Row(72).data(VA_ROLE_ENABLED).toBool(), kWaitMs);
    QCOMPARE(Tab()->GetSelectedTaskIds(), QList<int>{72});
    QVERIFY(Tab()->GetEnableEntry()->isEnabled());
    Tab()->GetEnableEntry()->click();
    QTRY_VERIFY_WITH_TIMEOUT(Row(72).data(VA_ROLE_ENABLED).toBool(), kWaitMs);

    // Task 72 counts people: its counter is reset after the question.
    QVERIFY(Tab()->GetResetEntry()->isEnabled());
    Tab()->GetResetEntry()->click();
    QVERIFY(Tab()->GetLastMessage());
    QCOMPARE(Shown(Tab()->GetLastMessage()),
             QStringLiteral("Are you sure you want to reset the counting number?"));
    emit Tab()->GetLastMessage()->SigYesClicked();
    QVERIFY(WaitUnmasked());
    QCOMPARE(Calls(), (QStringList{R"(DisableTask {"ids":"72"})", R"(EnableTask {"ids":"72"})",
                                   R"(ResetPplCntCounter {"taskId":72})"}));
    // Two selected: Disable sends both ids.
    QVERIFY(Select({71, 72}));
    Tab()->GetDisableEntry()->click();
    QTRY_VERIFY_WITH_TIMEOUT(
        !Row(71).data(VA_ROLE_ENABLED).toBool() && !Row(72).data(VA_ROLE_ENABLED).toBool(), kWaitMs);
    QCOMPARE(Calls().last(), QStringLiteral(R"(DisableTask {"ids":"71,72"})"));
}

void tst_VideoAnalyticsAppSim::deleteKeepingAndRemoving()
{
    QVERIFY(SignInAndOpen());
    QVERIFY(WaitUnmasked());
    QVERIFY(Select({72}));
    // The host's group "Entrances" holds no task, 72 among none: no group question, the delete
    // question at once.
    Tab()->GetDeleteButton()->click();
    QCOMPARE(Tab()->GetLastMessage(), nullptr);
    KeepRecordDialog *keep = Tab()->GetLastKeepDialog();
    QVERIFY(keep);
    keep->GetKeepChoice()->setChecked(true);
    keep->SlotMsgBtnOK();
    QVERIFY(m_window->IsMasking());
    // Kept: the task stays as deleted; the groups reload before the mask goes.
    QTRY_VERIFY_WITH_TIMEOUT(Row(72).data(VA_ROLE_DELETED).toBool(), kWaitMs);
    QVERIFY(WaitUnmasked());
    QCOMPARE(Calls(), QStringList{QStringLiteral(R"(DeleteTask {"ids":"72","keepRecording":true})")});
    // A deleted task selected: Edit, Enable, Disable and Reset off, Delete on.
    QVERIFY(Select({72}));
    QVERIFY(Tab()->GetDeleteButton()->isEnabled());
    QVERIFY(!Tab()->GetEditButton()->isEnabled() && !Tab()->GetEnableMenu()->isEnabled() &&
            !Tab()->GetResetEntry()->isEnabled());
    // Deleting it again asks the plain question and removes its results.
    Tab()->GetDeleteButton()->click();
    QVERIFY(Tab()->GetLastMessage());
    QCOMPARE(Shown(Tab()->GetLastMessage()),
             QStringLiteral(
                 "Deleting the selected tasks will also remove the corresponding detection results. Are you "
                 "sure you want to continue?"));
    emit Tab()->GetLastMessage()->SigYesClicked();
    QTRY_VERIFY_WITH_TIMEOUT(!Row(72).isValid(), kWaitMs);
    QVERIFY(WaitUnmasked());
    QCOMPARE(Calls().last(), QStringLiteral(R"(DeleteTask {"ids":"72","keepRecording":false})"));
    // Removing the results of task 71: the first row is selected.
    QVERIFY(Select({71}));
    Tab()->GetDeleteButton()->click();
    keep = Tab()->GetLastKeepDialog();
    QVERIFY(keep);
    keep->GetRemoveChoice()->setChecked(true);
    keep->SlotMsgBtnOK();
    QTRY_COMPARE_WITH_TIMEOUT(Tab()->GetModel()->rowCount(), 0, kWaitMs);
    QCOMPARE(Calls().last(), QStringLiteral(R"(DeleteTask {"ids":"71","keepRecording":false})"));
    // No task left: the start hint for a user who may add.
    QVERIFY(WaitUnmasked());
    QCOMPARE(Tab()->GetCurrentPage(), int(VATaskTab::kEmptyPage));
    QVERIFY(Tab()->GetStartHint()->isVisibleTo(Tab()));
}

void tst_VideoAnalyticsAppSim::refusalsAndLimit_data()
{
    QTest::addColumn<QString>("extra");  // tasks added on the server before the window opens
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("failure");  // a failure switch of the enable, or empty
    QTest::addColumn<QString>("shown");    // the message, or empty
    QTest::addColumn<bool>("sent");
    const QString limit = QStringLiteral(
        "Neuravue currently supports 4 active tasks. To add or enable tasks, please "
        "disable active tasks first.");
    QTest::newRow("the server's limit refusal: its text, 4 filled")
        << "" << QList<int>{72} << R"({"method": "EnableTask", "code": 543})" << limit << true;
    QTest::newRow("another refusal's {0} is not the limit")
        << "" << QList<int>{72} << R"({"method": "EnableTask", "code": 525})"
        << "{0} archive task(s) are currently corresponding to this recording storage. Please modify storage "
           "settings "
           "or delete the corresponding tasks in the Hoardline application."
        << true;
    QTest::newRow("a fifth active task refused here first")
        << R"([{"id": 73, "enable": true}, {"id": 74, "enable": true}, {"id": 75, "enable": false}])"
        << QList<int>{72, 75} << "" << limit << false;
    QTest::newRow("a deleted enabled task takes no place")
        << R"([{"id": 73, "enable": true}, {"id": 74, "enable": true, "deleted": true}, {"id": 75, "enable": false}])"
        << QList<int>{72} << ""
        << "" << true;
}

void tst_VideoAnalyticsAppSim::refusalsAndLimit()
{
    QFETCH(QString, extra);
    QFETCH(QList<int>, selected);
    QFETCH(QString, failure);
    QFETCH(QString, shown);
    QFETCH(bool, sent);
    QVERIFY(SignIn());
    // Task 72 starts disabled; the extras are motion tasks of camera 1.
    QVERIFY(Control(QStringLiteral("/__sim/sources/change"),
                    R"({"kind": "iva", "update": {"id": 72, "enable": false}})")["success"]
                .asBool());
    Json::Value tasks;
    Json::Reader().parse(extra.toStdString(), tasks);
    for (Json::Value task : tasks) {
        task["name"] = "Extra " + std::to_string(task["id"].asInt());
        task["camera_id"] = 1;
        task["analyze_type"] = 1;
        Json::Value change;
        change["kind"] = "iva";
        change["update"] = task;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/change"), change)["success"].asBool());
    }
    if (!failure.isEmpty()) {
        QVERIFY(Control(QStringLiteral("/__sim/va_tasks/fail"), failure.toUtf8().constData())["success"]
                    .asBool());
    }
    QVERIFY(Open());
    QVERIFY(WaitUnmasked());
    QVERIFY(Select(selected));
    Tab()->GetEnableEntry()->click();
    QVERIFY(WaitUnmasked());
    QCOMPARE(Calls().size(), sent ? 1 : 0);
    if (shown.isEmpty()) {
        QVERIFY(!Tab()->GetLastMessage());
        QTRY_VERIFY_WITH_TIMEOUT(Row(72).data(VA_ROLE_ENABLED).toBool(), kWaitMs);
    } else {
        QVERIFY(Tab()->GetLastMessage());
        QCOMPARE(Shown(Tab()->GetLastMessage()), shown);
        QVERIFY(!Row(72).data(VA_ROLE_ENABLED).toBool());
    }
}

void tst_VideoAnalyticsAppSim::pushRebuildsKeepingSelection()
{
    QVERIFY(SignInAndOpen());
    QVERIFY(WaitUnmasked());
    QVERIFY(Select({72}));
    QVERIFY(Control(QStringLiteral("/__sim/sources/change"),
                    R"({"kind": "iva", "update": {"id": 72, "name": "Aa <b>yard</b> & gate"}})")["success"]
                .asBool());
    QTRY_COMPARE_WITH_TIMEOUT(Row(72).data(VA_ROLE_TASK_NAME).toString(),
                              QStringLiteral("Aa <b>yard</b> & gate"), kWaitMs);
    QCOMPARE(Tab()->GetSelectedTaskIds(), QList<int>{72});
    // Sorted by name, descending: "Door count" above; the setting is saved.
    Tab()->GetSortEntry(1467)->click();
    Tab()->GetOrderEntry(Qt::DescendingOrder)->click();
    QCOMPARE(Tab()->GetModel()->index(0, 0).data(VA_ROLE_TASK_ID).toInt(), 71);
    QCOMPARE(GlobalStore::GetGlobalInfo()->GetSortInfo(QStringLiteral("video_analytics")).GetString(),
             QStringLiteral("name,desc"));
    QVERIFY(Tab()->GetSortEntry(1467)->isChecked() && !Tab()->GetSortEntry(1466)->isChecked());
    // A task removed on the server leaves the list.
    QVERIFY(Control(QStringLiteral("/__sim/sources/change"), R"({"kind": "iva", "delete": 71})")["success"]
                .asBool());
    QTRY_VERIFY_WITH_TIMEOUT(!Row(71).isValid(), kWaitMs);
    QCOMPARE(Tab()->GetSelectedTaskIds(), QList<int>{72});
}

void tst_VideoAnalyticsAppSim::countLinkShowsResults()
{
    QVERIFY(SignInAndOpen());
    QVERIFY(WaitUnmasked());
    QCOMPARE(m_window->GetTabs()->currentIndex(), int(VideoAnalyticsAppWidget::kTaskTab));
    // Task 71 has an old result and one of today.
    const QByteArray today = QStringLiteral(R"({"new": [{"id": 31000, "taskId": 71, "taskName": "Door count",
        "cameraId": 1, "startTime": %1, "stopTime": %1, "analyze_type": 1}]})")
                                 .arg(QDateTime::currentSecsSinceEpoch())
                                 .toUtf8();
    QVERIFY(Control(QStringLiteral("/__sim/va_recordings/push"), today.constData())["success"].asBool());
    emit Tab()->GetDelegate()->SigTodayEvtCntClicked(71);
    QCOMPARE(m_window->GetTabs()->currentIndex(), int(VideoAnalyticsAppWidget::kResultsTab));
    QCOMPARE(m_window->GetHistoryTab()->GetShownTaskId(), 71);
    // The tab lists that task's results only, under the condition bar naming it.
    VAHistoryTab *results = m_window->GetHistoryTab();
    QTRY_VERIFY_WITH_TIMEOUT(results->GetPageLoadCount() > 0 && !m_window->IsMasking(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(results->GetModel()->rowCount(), 1, kWaitMs);
    QCOMPARE(results->GetModel()->index(0, 0).data(332).toInt(), 31000);
    QCOMPARE(JsonIn(results->GetFilter()->GetFilterParams(), "taskIdList", ""), std::string("71"));
    QVERIFY(results->GetConditionBar()->isVisibleTo(results));
    // The chips say what the list shows: the day and the task by its name.
    const QList<BorvConditionButton *> chips = results->GetConditionBar()->GetConditionButtons();
    QCOMPARE(chips.size(), 3);
    auto *task = qobject_cast<BorvKeyMultiConditionButton *>(chips.last());
    QVERIFY(task);
    QCOMPARE(task->GetConditionKey(), StrTable::LoadStr(StrTable::video_analytics_task));
    QCOMPARE(task->GetValueList(), QStringList{QStringLiteral("Door count")});
    QVERIFY(Control(QStringLiteral("/__sim/va_recordings/push"), R"({"deleted": [31000]})")["success"].asBool());
    emit m_window->GetHistoryTab()->SigSwitchToTask();
    QCOMPARE(m_window->GetTabs()->currentIndex(), int(VideoAnalyticsAppWidget::kTaskTab));
}

void tst_VideoAnalyticsAppSim::selectBeforeFirstLoad()
{
    QVERIFY(SignIn());
    QVERIFY(Open());
    QVERIFY(!Tab()->IsLoaded());
    // A selection and an edit both asked for before the load: each waits on its own (the
    // selection's wait does not drop the edit's), so the edit opens the selected task.
    m_window->ManualSelect(72);
    Tab()->SlotEdit();
    QTRY_COMPARE_WITH_TIMEOUT(Tab()->GetSelectedTaskIds(), QList<int>{72}, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Tab()->GetEditWindow(72), kWaitMs);
    // A second Edit raises the open window; an unknown id selects nothing.
    BorvBaseWindow *edit = Tab()->GetEditWindow(72);
    Tab()->SlotEdit();
    QCOMPARE(Tab()->GetEditWindow(72), edit);
    edit->close();
    m_window->ManualSelect(999);
    QVERIFY(Tab()->GetSelectedTaskIds().isEmpty());
}

// A task list larger than the client reads: none of it is shown, and the list's place says so in
// the words every list uses instead of "The operation failed.".
void tst_VideoAnalyticsAppSim::refusedTaskListSaysSo()
{
    QVERIFY(SignIn());
    QVERIFY(Control(QStringLiteral("/__sim/hostile"), R"({"oversize_every": 1, "oversize_mb": 33, "deep_every": 0,
                                                         "mutate": 0, "push_interval_ms": 3600000})")["success"]
                .asBool());
    QVERIFY(Open());
    QTRY_VERIFY_WITH_TIMEOUT(m_window->IsFirstRefreshDone(), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(Tab()->GetCurrentPage(), int(VATaskTab::kEmptyPage), kWaitMs);
    QVERIFY(Tab()->GetFailHint()->isVisibleTo(Tab()));
    QCOMPARE(Tab()->GetFailHint()->GetText(), StrTable::LoadStr(StrTable::list_refused_note));
    QCOMPARE(Tab()->GetModel()->rowCount(), 0);
    QVERIFY(Control(QStringLiteral("/__sim/hostile"), R"({"off": true})")["success"].asBool());
}

void tst_VideoAnalyticsAppSim::failedLoadAndViewerUnmask()
{
    // The first task load fails: the window is unmasked all the same.
    QVERIFY(SignIn());
    QVERIFY(Control(QStringLiteral("/__sim/va_tasks/fail"), R"({"method": "ListTask"})")["success"].asBool());
    QVERIFY(Open());
    QVERIFY(WaitUnmasked());
    QVERIFY(m_window->IsFirstRefreshDone());
    // No task could be read: said so, not the start hint of a server without tasks.
    QCOMPARE(Tab()->GetCurrentPage(), int(VATaskTab::kEmptyPage));
    QVERIFY(Tab()->GetFailHint()->isVisibleTo(Tab()));
    QVERIFY(!Tab()->GetStartHint()->isVisibleTo(Tab()));
    QCOMPARE(Tab()->GetFailHint()->GetText(), QStringLiteral("The operation failed."));
    // The next load (a pushed change) lists the tasks.
    QVERIFY(Control(QStringLiteral("/__sim/sources/change"),
                    R"({"kind": "iva", "update": {"id": 72, "name": "Yard"}})")["success"]
                .asBool());
    QTRY_COMPARE_WITH_TIMEOUT(Tab()->GetModel()->rowCount(), 2, kWaitMs);
    QCOMPARE(Tab()->GetCurrentPage(), int(VATaskTab::kListPage));
    // A viewer may not view tasks: the tab is off and the results tab lifts the mask.
    QVERIFY(SignIn());
    GlobalStore::GetGlobalInfo()->SetUserPriv(4);
    const int archiveCalls = Calls("archiveCalls").size();
    QVERIFY(Open());
    QVERIFY(!m_window->GetTabs()->isTabEnabled(VideoAnalyticsAppWidget::kTaskTab));
    QVERIFY(!m_window->GetTabs()->isTabEnabled(VideoAnalyticsAppWidget::kArchiveTab));
    QVERIFY(WaitUnmasked());
    QCOMPARE(m_window->GetHistoryTab()->GetRefreshCount(), 1);
    // Nor are the archive settings or the shares asked for.
    QCOMPARE(m_window->GetArchiveTab()->GetRequestCount(), 0);
    QCOMPARE(m_window->GetArchiveTab()->GetStorageCmb()->count(), 0);
    QCOMPARE(Calls("archiveCalls").size(), archiveCalls);
}

// The tutorial opens over the window after its first show, once per user; the start hint's link
// opens it again.
void tst_VideoAnalyticsAppSim::tutorialOnceAfterShow()
{
    QVERIFY(SignIn());
    UserSettingMgr::CreateInstance();
    const auto free = qScopeGuard([] { UserSettingMgr::FreeInstance(); });
    QVERIFY(Open());
    // Not during the show itself.
    QVERIFY(!m_window->GetTutorial());
    QTRY_VERIFY_WITH_TIMEOUT(m_window->GetTutorial() && m_window->GetTutorial()->isVisible(), kWaitMs);
    QVERIFY(!UserSettingMgr::GetInstance()->IsShowTutorial(QStringLiteral("VideoAnalytics")));
    m_window->GetTutorial()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_window->GetTutorial());
    // Shown again: no tutorial.
    m_window->hide();
    m_window->Show(nullptr);
    QCoreApplication::processEvents();
    QVERIFY(!m_window->GetTutorial());
    // The start hint's link opens it on request.
    QVERIFY(WaitUnmasked());
    emit Tab()->GetStartHint()->SigTutorial();
    auto *asked = qobject_cast<TutorialWizard *>(Tab()->GetLastWindow());
    QVERIFY(asked);
    QVERIFY(asked->isVisible());
    asked->close();
}

// The merge-counting groups a delete would leave with fewer than two tasks are named as written
// (a name that looks like mark-up shows as it is); a group of three losing one is not named; the
// counter reset of a task in a group asks about the group's count.
void tst_VideoAnalyticsAppSim::mergeGroupsNamedAsWritten()
{
    QVERIFY(SignInAndOpen());
    QVERIFY(WaitUnmasked());
    m_window->GetGrpData()->ListBack(true, ParseJsonOk(R"({"groups": [
        {"id": 5, "name": "<b>R&D</b> &amp; lab", "task_ids": "71,72"},
        {"id": 6, "name": "Three", "task_ids": "71,72,73"}]})"),
                                     Json::Value(), nullptr);
    QVERIFY(Select({71}));
    Tab()->GetDeleteButton()->click();
    QCOMPARE(Shown(Tab()->GetLastMessage()),
             QStringLiteral(
                 "Merge Counting Task <b>R&D</b> &amp; lab will be deleted along with the task. Are you sure "
                 "you want to delete the task?"));
    emit Tab()->GetLastMessage()->SigNoClicked();
    QVERIFY(Select({72}));
    Tab()->GetResetEntry()->click();
    QCOMPARE(
        Shown(Tab()->GetLastMessage()),
        QStringLiteral(
            "If you reset the counter, the number of this task will be subtracted from the Merge Counter "
            "task. Are you sure you want to continue?"));
    emit Tab()->GetLastMessage()->SigNoClicked();
    QVERIFY(Calls().isEmpty());
}

// The group list and its wizard and editor against the server: every call as the server takes
// it, the list following the reloaded groups, each refusal said with the window kept.
void tst_VideoAnalyticsAppSim::mergeCountingGroups()
{
    QVERIFY(SignIn());
    for (const char *change : {R"({"kind": "iva", "update": {"id": 73, "name": "Hall count", "camera_id": 1,
                                   "analyze_type": 3, "groupId": 0, "enable": false, "deleted": false}})",
                               R"({"kind": "iva", "update": {"id": 74, "name": "Stairs count", "camera_id": 1,
                                   "analyze_type": 6, "groupId": 0, "enable": false, "deleted": false}})"}) {
        QVERIFY(Control(QStringLiteral("/__sim/sources/change"), change)["success"].asBool());
    }
    QVERIFY(Open());
    QVERIFY(WaitUnmasked());
    Tab()->SlotManagerGrp();
    QPointer<VAGroupList> list = qobject_cast<VAGroupList *>(Tab()->GetLastWindow());
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), kWaitMs);
    QCOMPARE(list->GetModel()->rowCount(), 1);
    QCOMPARE(list->GetModel()->item(0, 0)->text(), QStringLiteral("Entrances"));
    const auto rowOf = [&list](const QString &name) {
        const QList<QStandardItem *> found = list->GetModel()->findItems(name, Qt::MatchExactly, 0);
        return found.isEmpty() ? -1 : found.first()->row();
    };
    const auto selectRow = [&list](int row) {
        list->GetTable()->selectionModel()->clearSelection();
        list->GetTable()->selectionModel()->select(list->GetModel()->index(row, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    const auto failed = [&list] {
        return list->GetLastMessage() && list->GetLastMessage()->isVisible() &&
               Shown(list->GetLastMessage()) == StrTable::LoadStr(StrTable::vtry_common_error_system);
    };

    // Add: one member, then a crowd limit out of range, are refused before anything is sent.
    list->GetAddButton()->click();
    QPointer<VAGroupWizard> wizard = qobject_cast<VAGroupWizard *>(list->GetLastWindow());
    QVERIFY(wizard);
    QTRY_VERIFY_WITH_TIMEOUT(wizard->isVisible(), kWaitMs);
    VAGroupGeneralWidget *form = wizard->GetSettingsPage()->GetContentPage();
    QCOMPARE(form->GetTaskField()->GetModeCount(), 3);
    form->GetNameEdit()->setText(QStringLiteral("Lobby"));
    form->GetTaskField()->SetMode(QList<int>{73});
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QVERIFY(!wizard->GetLastMessage());
    form->GetTaskField()->SetMode(QList<int>{73, 74});
    form->GetCrowdCmb()->SelectByData(true, -1);
    form->GetLimitEdit()->setText(QStringLiteral("1000001"));
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QVERIFY(!wizard->GetLastMessage());
    QVERIFY(!form->GetLimitEdit()->property("Legal").toBool());
    form->GetLimitEdit()->setText(QStringLiteral("50"));
    // A refused Create keeps the wizard with its values; the next one is made.
    QVERIFY(Control(QStringLiteral("/__sim/va_tasks/fail"), R"({"method": "TaskGroup.Create", "code": 105})")
                ["success"].asBool());
    for (bool refused : {true, false}) {
        wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
        QVERIFY(wizard->GetLastMessage());
        emit wizard->GetLastMessage()->SigYesClicked();
        QVERIFY(wizard->IsMasking());
        if (refused) {
            QTRY_VERIFY_WITH_TIMEOUT(!wizard->IsSaving(), kWaitMs);
            QCOMPARE(Shown(wizard->GetLastMessage()), StrTable::LoadStr(StrTable::vtry_common_error_system));
            QVERIFY(!wizard->IsMasking());
            QCOMPARE(form->GetNameEdit()->text(), QStringLiteral("Lobby"));
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(wizard.isNull(), kWaitMs);
    QCOMPARE(list->GetModel()->rowCount(), 2);
    const int lobby = rowOf(QStringLiteral("Lobby"));
    QVERIFY(lobby >= 0);
    QCOMPARE(list->GetModel()->item(lobby, 1)->text(), QStringLiteral("Hall count, Stairs count"));
    QCOMPARE(Calls().last(),
             QStringLiteral(R"(TaskGroup.Create {"enable":true,"name":"Lobby","people_display_info":0,)"
                            R"("people_enable_stay_max":true,"people_stay_max":50,"reset_cnt_frequency":1,)"
                            R"("reset_date":1,"reset_time_hour":0,"reset_time_minute":0,"reset_weekday":0,)"
                            R"("task_ids":"73,74"})"));

    // Edit: loaded as stored; a refused Edit keeps the editor; the saved name reaches the list.
    selectRow(lobby);
    list->GetEditButton()->click();
    QPointer<VAGroupEditor> editor = qobject_cast<VAGroupEditor *>(list->GetLastWindow());
    QVERIFY(editor);
    QTRY_VERIFY_WITH_TIMEOUT(editor->isVisible() && editor->GetSettingsPage(), kWaitMs);
    form = editor->GetSettingsPage()->GetContentPage();
    QCOMPARE(form->GetLimitEdit()->text(), QStringLiteral("50"));
    QCOMPARE(form->GetTaskField()->GetSelectedModes(), (QList<int>{73, 74}));
    form->GetNameEdit()->setText(QStringLiteral("Lobby east"));
    form->GetPeriodCmb()->SelectByData(2, -1);
    form->GetWeekDayCmb()->SelectByData(5, -1);
    QVERIFY(Control(QStringLiteral("/__sim/va_tasks/fail"), R"({"method": "TaskGroup.Edit", "code": 105})")
                ["success"].asBool());
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsSaving(), kWaitMs);
    QCOMPARE(Shown(editor->GetLastMessage()), StrTable::LoadStr(StrTable::vtry_common_error_system));
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), kWaitMs);
    QCOMPARE(list->GetModel()->item(lobby, 0)->text(), QStringLiteral("Lobby east"));
    const Json::Value stored = m_window->GetGrpData()->GetJson(3);
    QCOMPARE(QString::fromStdString(stored["name"].asString()), QStringLiteral("Lobby east"));
    QCOMPARE(stored["reset_cnt_frequency"].asInt(), 2);
    QCOMPARE(stored["reset_weekday"].asInt(), 5);
    QVERIFY(stored["enable"].asBool());

    // Disable, Enable, Reset and Delete, each refused once first.
    const QStringList before = Calls();
    struct Step
    {
        const char *method;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"Disable", [&] { list->GetDisableEntry()->click(); }},
        {"Enable", [&] { list->GetEnableEntry()->click(); }},
        {"ResetPeopleCount",
         [&] {
             list->GetResetButton()->click();
             emit list->GetLastMessage()->SigYesClicked();
         }},
        {"Delete",
         [&] {
             list->GetDeleteButton()->click();
             QCOMPARE(Shown(list->GetLastMessage()),
                      StrTable::LoadStr(StrTable::video_analytics_confirm_del_merged_counting_alert));
             emit list->GetLastMessage()->SigYesClicked();
         }},
    };
    for (const Step &step : steps) {
        const QByteArray fail = QStringLiteral(R"({"method": "TaskGroup.%1", "code": 105})").arg(step.method).toUtf8();
        QVERIFY(Control(QStringLiteral("/__sim/va_tasks/fail"), fail.constData())["success"].asBool());
        for (bool refused : {true, false}) {
            selectRow(rowOf(QStringLiteral("Lobby east")));
            DropMsgBoxes();
            step.act();
            if (refused) {
                QTRY_VERIFY2_WITH_TIMEOUT(failed(), step.method, kWaitMs);
                QCOMPARE(list->GetModel()->rowCount(), 2);
            }
        }
        if (QLatin1String(step.method) == QLatin1String("Disable")) {
            QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->item(rowOf(QStringLiteral("Lobby east")), 2)->text(),
                                      StrTable::LoadStr(StrTable::vtry_common_common_disabled), kWaitMs);
            QVERIFY(list->GetResetButton()->isEnabled() == false);
        } else if (QLatin1String(step.method) == QLatin1String("Enable")) {
            QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->item(rowOf(QStringLiteral("Lobby east")), 2)->text(),
                                      StrTable::LoadStr(StrTable::vtry_common_common_enabled), kWaitMs);
        } else if (QLatin1String(step.method) == QLatin1String("ResetPeopleCount")) {
            QTRY_COMPARE_WITH_TIMEOUT(Calls().last(), QStringLiteral(R"(TaskGroup.ResetPeopleCount {"id":3})"), kWaitMs);
        }
    }
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), 1, kWaitMs);
    QCOMPARE(Calls().mid(before.size()),
             (QStringList{R"(TaskGroup.Disable {"ids":"3"})", R"(TaskGroup.Disable {"ids":"3"})",
                          R"(TaskGroup.Enable {"ids":"3"})", R"(TaskGroup.Enable {"ids":"3"})",
                          R"(TaskGroup.ResetPeopleCount {"id":3})", R"(TaskGroup.ResetPeopleCount {"id":3})",
                          R"(TaskGroup.Delete {"ids":"3"})", R"(TaskGroup.Delete {"ids":"3"})"}));
    list->close();
}

// The archive settings against the server: loaded, a refused save said, saved to another share
// with the migration polled to its end (the tab's timer run by hand), loaded again as stored with
// the MB limit kept; a host with no archive folder opens the window on this tab.
void tst_VideoAnalyticsAppSim::archiveSettingsSavedAndMigrated()
{
    QVERIFY(SignInAndOpen());
    QVERIFY(WaitUnmasked());
    // A server with an archive folder: the tab is made when it is first asked for, not at the
    // opening (the opening asks only whether there is a folder).
    QTRY_VERIFY_WITH_TIMEOUT(BorvWebApiMgr::GetInstance()->GetReqIdList(false).isEmpty(), kWaitMs);
    QVERIFY(!m_window->IsArchiveTabMade());
    VAArchiveSettingsTab *arch = m_window->GetArchiveTab();
    QVERIFY(m_window->GetTabs()->isTabEnabled(VideoAnalyticsAppWidget::kArchiveTab));
    QCOMPARE(m_window->GetTabs()->currentIndex(), int(VideoAnalyticsAppWidget::kTaskTab));
    QTRY_VERIFY_WITH_TIMEOUT(arch->GetStorageCmb()->count() > 0 && arch->GetDaysEdit()->text() == "30", kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(arch->GetStorageCmb()->currentData().toString(), QStringLiteral("/volume1/odd_mount"),
                              kWaitMs);
    QCOMPARE(arch->GetLimitEdit()->text(), QStringLiteral("1"));
    QVERIFY(arch->GetLimitCheck()->isChecked());
    QCOMPARE(arch->GetConditionCmb()->currentIndex(), 1);
    QVERIFY(!arch->IsDirty());
    arch->GetDaysEdit()->setText(QStringLiteral("45"));
    arch->GetStorageCmb()->SelectByData(QStringLiteral("/volume1/wardex"), -1);
    QVERIFY(Control(QStringLiteral("/__sim/va_tasks/fail"), R"({"method": "Archive.SaveSettings", "code": 105})")
                ["success"].asBool());
    const auto saved = [this, arch] {
        return !m_window->IsMasking() && arch->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText() ==
                                             StrTable::LoadStr(StrTable::vtry_common_setting_applied);
    };
    for (bool refused : {true, false}) {
        DropMsgBoxes();
        arch->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
        QVERIFY(m_window->IsMasking());
        if (refused) {
            QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking() && !MsgBoxes().isEmpty(), kWaitMs);
            QVERIFY(arch->IsDirty());
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(saved(), kWaitMs);
    // The server migrates for two polls: the choice is off meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(arch->GetMigrationTimer()->isActive(), kWaitMs);
    QVERIFY(!arch->GetStorageCmb()->isEnabled());
    arch->GetMigrationTimer()->stop();
    arch->CheckMigrating();
    QTRY_VERIFY_WITH_TIMEOUT(arch->GetMigrationTimer()->isActive(), kWaitMs);
    arch->GetMigrationTimer()->stop();
    arch->CheckMigrating();
    QTRY_VERIFY_WITH_TIMEOUT(arch->GetStorageCmb()->isEnabled(), kWaitMs);
    QVERIFY(!arch->IsMigrating() && !arch->GetMigrationTimer()->isActive());
    const QStringList calls = Calls("archiveCalls");
    QCOMPARE(calls.filter(QStringLiteral("MigratingStatus")).size(), 3);
    QVERIFY2(calls.filter(QStringLiteral("SaveSettings")).last().contains(QStringLiteral(
                 R"("daysKeepHistory":45,"limitRecSize":1536,"recLimitSizeGB":1,"rotateOption":1,)"
                 R"("storagePath":"/volume1/wardex")")),
             qPrintable(calls.filter(QStringLiteral("SaveSettings")).last()));

    // Loaded again (as the server's settings notice does): as stored.
    arch->GetDaysEdit()->setText(QStringLiteral("46"));
    arch->SlotSettingChanged();
    QVERIFY(m_window->IsMasking());
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking() && arch->GetDaysEdit()->text() == "45", kWaitMs);
    QCOMPARE(arch->GetStorageCmb()->currentData().toString(), QStringLiteral("/volume1/wardex"));
    QCOMPARE(arch->GetLimitEdit()->text(), QStringLiteral("1"));
    QVERIFY(!arch->IsDirty());

    // No archive folder: the window shows this tab.
    QVERIFY(SignIn());
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/rec_storage"),
                          ParseJsonOk(R"({"paths": {"crvId": 0, "analytics": ""}})"))["success"]
                .asBool());
    QVERIFY(Open());
    QTRY_COMPARE_WITH_TIMEOUT(m_window->GetTabs()->currentIndex(), int(VideoAnalyticsAppWidget::kArchiveTab), kWaitMs);
    arch = m_window->GetArchiveTab();
    QCOMPARE(arch->GetStorageCmb()->currentIndex(), -1);
    // The folder is what is missing: the size keeps its own state (not red for nothing), and a
    // Save names the folder with its reason.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QVERIFY(arch->GetLimitEdit()->property("Legal").toBool());
    arch->GetDaysEdit()->setText(QStringLiteral("44"));
    arch->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
    QVERIFY(!m_window->IsMasking());
    QCOMPARE(ShownReasonField(arch), arch->GetStorageCmb());
    QCOMPARE(ShownReason(arch), StrTable::LoadStr(StrTable::extlang_fieldblank));
    QCOMPARE(arch->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
}

// A task the system added for a camera's motion detection is not enabled, disabled or deleted
// here: the message says where it is changed, and nothing is sent.
void tst_VideoAnalyticsAppSim::systemTaskLeftToTheCamera()
{
    QVERIFY(SignIn());
    QVERIFY(Control(QStringLiteral("/__sim/sources/change"),
                    R"({"kind": "iva", "update": {"id": 76, "name": "Motion of Lobby", "camera_id": 1,
                        "analyze_type": 1, "owner_app": 1, "enable": true, "deleted": false}})")["success"]
                .asBool());
    QVERIFY(Open());
    QVERIFY(WaitUnmasked());
    const QString where = QStringLiteral(
        "The system has automatically created this task as you have selected Neuravue as "
        "the detection source of motion detection. You can always edit or deactivate it "
        "in IP Camera > Edit Camera > Event Detection > Motion.");
    QVERIFY(Select({71, 76}));
    Tab()->GetDisableEntry()->click();
    QCOMPARE(Shown(Tab()->GetLastMessage()), where);
    emit Tab()->GetLastMessage()->SigOkClicked();
    Tab()->GetDeleteButton()->click();
    // The merge-counting question first (the host's group lists no task), then the message.
    emit Tab()->GetLastMessage()->SigYesClicked();
    QCOMPARE(Shown(Tab()->GetLastMessage()), where);
    QVERIFY(!Tab()->GetLastKeepDialog());
    QVERIFY(Calls().isEmpty());
}



// Edit on a task opens its edit window: an unchanged Save sends nothing, another task's name is
// refused before sending, a change is saved with the whole record (never "enable", "deleted" or
// "trigger_alert") and the list row follows the push; a refused save keeps the values and the
// window, and Close then asks.
void tst_VideoAnalyticsAppSim::editAndSave()
{
    QVERIFY(SignInAndOpen());
    QVERIFY(WaitUnmasked());
    QVERIFY(Select({71}));
    Tab()->SlotEdit();
    auto *edit = qobject_cast<VAEditWindow *>(Tab()->GetEditWindow(71));
    QVERIFY(edit);
    QTRY_VERIFY_WITH_TIMEOUT(edit->GetInfoPage() && !edit->IsMasking(), kWaitMs);
    QCOMPARE(edit->GetHeader()->GetTitle(), QStringLiteral("Edit Neuravue Task - Door count"));
    QCOMPARE(edit->GetTabs()->count(), 4);
    QVERIFY(!edit->IsDirty());
    const int before = Calls().size();
    edit->GetButton(BOTTOM_BTN_SAVE)->click();
    QCOMPARE(StatusText(edit), BorvStatusWidget::StatusText(STATUS_WARN_NO_CHANGE));
    // Another task's name: refused on the page, nothing sent.
    edit->GetInfoPage()->GetNameEdit()->setText(QStringLiteral("Yard intrusion"));
    edit->GetButton(BOTTOM_BTN_SAVE)->click();
    QCOMPARE(StatusText(edit), GeneralRefusal());
    QVERIFY2(RefusalNamed(edit, QStringLiteral("Name")), qPrintable(RefusalShown(edit)));
    QCOMPARE(Calls().size(), before);
    // A new name, a parameter and a setting: one save with the whole record.
    edit->GetInfoPage()->GetNameEdit()->setText(QStringLiteral("Door count east"));
    edit->GetParamPage()->GetForm()->GetParamFieldSet(1)->GetSensitivityCombo()->SelectByData(2, -1);
    edit->GetSettingPage()->GetIntegrationCheck()->setChecked(true);
    QVERIFY(edit->IsDirty());
    edit->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!edit->IsMasking() && Calls().size() == before + 1, kWaitMs);
    QVERIFY(Calls().last().startsWith(QStringLiteral("SaveTask ")));
    const Json::Value saved = ParseJsonOk(Calls().last().mid(QStringLiteral("SaveTask ").size()));
    QCOMPARE(QString::fromStdString(saved["name"].asString()), QStringLiteral("Door count east"));
    QCOMPARE(saved["id"].asInt(), 71);
    QCOMPARE(saved["sensitivity"].asInt(), 2);
    QVERIFY(saved["blEditMode"].asBool());
    QVERIFY(saved.isMember("schedule") && saved["enable_schedule"].asBool());
    for (const char *member : {"enable", "deleted", "trigger_alert"}) {
        QVERIFY2(!saved.isMember(member), member);
    }
    QTRY_COMPARE_WITH_TIMEOUT(StatusText(edit), BorvStatusWidget::StatusText(STATUS_SUCCESS_APPLIED), kWaitMs);
    QVERIFY(!edit->IsDirty());
    QTRY_COMPARE_WITH_TIMEOUT(Row(71).data(VA_ROLE_TASK_NAME).toString(), QStringLiteral("Door count east"), kWaitMs);
    // A refused save: the server's text, the values and the window stay; Close asks.
    Control(QStringLiteral("/__sim/va_tasks/fail"), R"({"method": "SaveTask", "code": 117})");
    edit->GetInfoPage()->GetNameEdit()->setText(QStringLiteral("Door count west"));
    edit->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!edit->IsMasking() && Calls().size() == before + 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!MsgBoxes().isEmpty(), kWaitMs);
    DropMsgBoxes();
    QVERIFY(edit->isVisible());
    QVERIFY(edit->IsDirty());
    QCOMPARE(edit->GetInfoPage()->GetName(), QStringLiteral("Door count west"));
    edit->GetButton(BOTTOM_BTN_CLOSE)->click();
    QVERIFY(edit->isVisible());
    QCOMPARE(MsgBoxes().size(), 1);
    QPointer<VAEditWindow> guard(edit);
    emit MsgBoxes().first()->SigYesClicked();
    QTRY_VERIFY_WITH_TIMEOUT(!guard || !guard->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!Tab()->GetEditWindow(71), kWaitMs);
    QCOMPARE(Row(71).data(VA_ROLE_TASK_NAME).toString(), QStringLiteral("Door count east"));
}

// A task deleted on the server while its edit window is open (kept as deleted, or removed) is not
// saved: "The operation failed." in a message box, nothing sent, the window and its change stay.
void tst_VideoAnalyticsAppSim::deletedTaskNotSaved_data()
{
    QTest::addColumn<QByteArray>("change");
    QTest::newRow("marked deleted") << QByteArray(R"({"kind": "iva", "update": {"id": 71, "deleted": true}})");
    QTest::newRow("removed") << QByteArray(R"({"kind": "iva", "delete": 71})");
}

void tst_VideoAnalyticsAppSim::deletedTaskNotSaved()
{
    QFETCH(QByteArray, change);
    QVERIFY(SignInAndOpen());
    QVERIFY(WaitUnmasked());
    QVERIFY(Select({71}));
    Tab()->SlotEdit();
    auto *edit = qobject_cast<VAEditWindow *>(Tab()->GetEditWindow(71));
    QVERIFY(edit);
    QTRY_VERIFY_WITH_TIMEOUT(edit->GetInfoPage() && !edit->IsMasking(), kWaitMs);
    edit->GetInfoPage()->GetNameEdit()->setText(QStringLiteral("Door count west"));
    QVERIFY(Control(QStringLiteral("/__sim/sources/change"), change.constData())["success"].asBool());
    const VATaskData *tasks = VAUtils::GetAppStore(Tab());
    QVERIFY(tasks);
    QTRY_VERIFY_WITH_TIMEOUT(tasks->GetTaskDeletedValue(71), kWaitMs);
    const int before = Calls().size();
    edit->GetButton(BOTTOM_BTN_SAVE)->click();
    QCOMPARE(MsgBoxes().size(), 1);
    QCOMPARE(Shown(MsgBoxes().first()), QStringLiteral("The operation failed."));
    DropMsgBoxes();
    QTest::qWait(50);
    QCOMPARE(Calls().size(), before);
    QVERIFY(edit->isVisible() && edit->IsDirty());
    QCOMPARE(edit->GetInfoPage()->GetName(), QStringLiteral("Door count west"));
}

// The Parameters tab: the task camera's record is loaded and its live cell plays; "Save and
// Preview" is shown only while the Parameters tab is the one pressed, saves even an unchanged
// task and enters the preview (form disabled, "Stop Preview") only after the save succeeded; a
// refused save stays in edit mode; "Stop Preview" edits again. A disabled task is enabled after
// the question, then saved and previewed.
void tst_VideoAnalyticsAppSim::saveAndPreview()
{
    QVERIFY(SignInAndOpen());
    QVERIFY(WaitUnmasked());
    QVERIFY(Select({71}));
    Tab()->SlotEdit();
    auto *edit = qobject_cast<VAEditWindow *>(Tab()->GetEditWindow(71));
    QVERIFY(edit);
    QTRY_VERIFY_WITH_TIMEOUT(edit->GetInfoPage() && !edit->IsMasking(), kWaitMs);
    VAParamPage *page = edit->GetParamPage();
    QTRY_COMPARE_WITH_TIMEOUT(page->GetMediaInfo().cameraId, 1, kWaitMs);
    QCOMPARE(page->GetMediaInfo().cameraName, QStringLiteral("Lobby"));
    QVERIFY(page->GetView()->GetVAPanel() == page->GetOverlay());
    BorvToggleButton *preview = page->GetBtnPreview();
    QVERIFY(!preview->isVisible());
    auto *bar = edit->GetTabs()->findChild<QTabBar *>();
    QVERIFY(bar);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    QTRY_VERIFY(preview->isVisible());
    QTRY_COMPARE(preview->text(), QStringLiteral("Save and Preview"));
    QVERIFY(preview->isEnabled() && !preview->isChecked());
    // Refused: the page stays editing.
    const int before = Calls().size();
    Control(QStringLiteral("/__sim/va_tasks/fail"), R"({"method": "SaveTask", "code": 117})");
    preview->click();
    QTRY_VERIFY_WITH_TIMEOUT(!edit->IsMasking() && Calls().size() == before + 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!MsgBoxes().isEmpty(), kWaitMs);
    DropMsgBoxes();
    QVERIFY(page->IsEditMode() && page->GetForm()->isEnabled());
    QTRY_COMPARE(preview->text(), QStringLiteral("Save and Preview"));
    QVERIFY(!preview->isChecked());
    // Saved unchanged, then previewed.
    preview->click();
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsEditMode(), kWaitMs);
    QCOMPARE(Calls().size(), before + 2);
    QVERIFY(Calls().last().startsWith(QStringLiteral("SaveTask ")));
    QVERIFY(!page->GetForm()->isEnabled());
    QTRY_COMPARE(preview->text(), QStringLiteral("Stop Preview"));
    QVERIFY(preview->isChecked() && preview->isEnabled());
    preview->click();
    QVERIFY(page->IsEditMode() && page->GetForm()->isEnabled());
    QTRY_COMPARE(preview->text(), QStringLiteral("Save and Preview"));
    QCOMPARE(Calls().size(), before + 2);
    // Another tab pressed: the button goes.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QVERIFY(!preview->isVisible());
    // A disabled task: asked, enabled, saved, previewed.
    QVERIFY(Control(QStringLiteral("/__sim/sources/change"), R"({"kind": "iva", "update": {"id": 71, "enable": false}})")
                ["success"]
                    .asBool());
    const VATaskData *tasks = VAUtils::GetAppStore(Tab());
    QTRY_VERIFY_WITH_TIMEOUT(!tasks->GetTaskEnabledValue(71), kWaitMs);
    page->UpdateBtnPreview();
    QVERIFY(preview->isEnabled());
    preview->click();
    QCOMPARE(MsgBoxes().size(), 1);
    QCOMPARE(Shown(MsgBoxes().first()), StrTable::LoadStr(StrTable::video_analytics_simulator_preview_hint));
    emit MsgBoxes().first()->SigYesClicked();
    DropMsgBoxes();
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsEditMode(), kWaitMs);
    const QStringList calls = Calls().mid(before + 2);
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls.first(), QStringLiteral("EnableTask {\"ids\":71}"));
    QVERIFY(calls.last().startsWith(QStringLiteral("SaveTask ")));
    QTRY_VERIFY_WITH_TIMEOUT(tasks->GetTaskEnabledValue(71), kWaitMs);
    // A task whose camera the server does not return: the cell says so in words.
    QVERIFY(Select({72}));
    Tab()->SlotEdit();
    auto *other = qobject_cast<VAEditWindow *>(Tab()->GetEditWindow(72));
    QVERIFY(other);
    QTRY_VERIFY_WITH_TIMEOUT(other->GetParamPage() && !other->IsMasking(), kWaitMs);
    BorvPlayer *player = other->GetParamPage()->GetView()->GetPlayer();
    QTRY_COMPARE_WITH_TIMEOUT(player->GetMaskHintType(), MASK_CAM_DISCONNECTED, kWaitMs);
    QVERIFY(player->IsMasked());
}

// A task whose camera streams MxPEG (the server's push says so) is refused on Save with the
// codec's message, its camera marked, and nothing sent.
void tst_VideoAnalyticsAppSim::mxpegCameraRefused()
{
    QVERIFY(SignInAndOpen());
    QVERIFY(WaitUnmasked());
    QVERIFY(Control(QStringLiteral("/__sim/sources/change"),
                    R"({"kind": "camera", "update": {"id": 1, "camVideoType": "MXPEG"}})")["success"]
                .asBool());
    QTRY_VERIFY_WITH_TIMEOUT(GlobalStore::GetSrcList()->GetCamInfo(0, 1, 0, 0).IsMxpegCodec(), kWaitMs);
    QVERIFY(Select({71}));
    Tab()->SlotEdit();
    auto *edit = qobject_cast<VAEditWindow *>(Tab()->GetEditWindow(71));
    QVERIFY(edit);
    QTRY_VERIFY_WITH_TIMEOUT(edit->GetInfoPage() && !edit->IsMasking(), kWaitMs);
    edit->GetInfoPage()->GetNameEdit()->setText(QStringLiteral("Door count east"));
    const int before = Calls().size();
    edit->GetButton(BOTTOM_BTN_SAVE)->click();
    QCOMPARE(MsgBoxes().size(), 1);
    QCOMPARE(Shown(MsgBoxes().first()), QStringLiteral("MxPEG video codec is not supported"));
    DropMsgBoxes();
    QVERIFY(!edit->GetInfoPage()->GetCameraCombo()->IsLegal());
    QTest::qWait(50);
    QCOMPARE(Calls().size(), before);
}

// The settings page offers the day/night filter only for deep motion and intrusion on a camera
// whose model lists day/night (exposure) modes in the server's capability database: the
// Parking Lot's KX-410 PTZ does, the Lobby's KX-210 does not.
void tst_VideoAnalyticsAppSim::dayNightByCapability_data()
{
    QTest::addColumn<int>("camera");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("shown");
    QTest::newRow("intrusion, camera with day/night modes") << 2 << 8 << true;
    QTest::newRow("deep motion, camera with day/night modes") << 2 << 1 << true;
    QTest::newRow("no-idle zone, camera with day/night modes") << 2 << 2 << false;
    QTest::newRow("intrusion, camera without") << 1 << 8 << false;
}

void tst_VideoAnalyticsAppSim::dayNightByCapability()
{
    QFETCH(int, camera);
    QFETCH(int, type);
    QFETCH(bool, shown);
    QVERIFY(SignInAndOpen());
    QVERIFY(WaitUnmasked());
    const QString change = QStringLiteral(R"({"kind": "iva", "update": {"id": 73, "name": "Gate watch", "owner_crv_id": 0,
        "camera_id": %1, "analyze_type": %2, "enable": false, "deleted": false, "scheduleOn": true,
        "region_type": 0, "det_region_cnt": 1}})")
                               .arg(camera)
                               .arg(type);
    QVERIFY(Control(QStringLiteral("/__sim/sources/change"), change.toUtf8().constData())["success"].asBool());
    QTRY_VERIFY_WITH_TIMEOUT(Row(73).isValid(), kWaitMs);
    QVERIFY(Select({73}));
    Tab()->SlotEdit();
    auto *edit = qobject_cast<VAEditWindow *>(Tab()->GetEditWindow(73));
    QVERIFY(edit);
    QTRY_VERIFY_WITH_TIMEOUT(edit->GetInfoPage() && !edit->IsMasking(), kWaitMs);
    VASettingPage *page = edit->GetSettingPage();
    // The capability of the camera's model, asked for on the import.
    QTRY_VERIFY_WITH_TIMEOUT(page->GetCapInfo()->IsDataReady(), kWaitMs);
    QCoreApplication::processEvents();
    QCOMPARE(!page->GetDayNightFieldSet()->isHidden(), shown);
}

// Recording server 3 lists a task of every analyze type, with values the lists lack, a border
// zone's own settings and a malformed week: opened in the app on that server, each task's edit
// window exports every member of the record as the server sent it (but "enable" and "deleted",
// which a save never carries), and an unchanged Save sends nothing.
void tst_VideoAnalyticsAppSim::recordsOfEveryTypeSaveUnchanged()
{
    Close();
    RecSimSession::SignIn(m_sim, "admin", true);
    QVERIFY(!QTest::currentTestFailed() && RecSimSession::OpenPushSocket(m_sim, kWaitMs));
    // Server 3 of the central host becomes a model that runs analytics (the next sign-in resets it).
    QVERIFY(Control(QStringLiteral("/__sim/stores/crv"), R"({"update": {"id": 3, "crv_model": "NV-DL8"}})")["success"]
                .asBool());
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    QTRY_VERIFY_WITH_TIMEOUT(AppUtils::IsCrvHasQva(3), kWaitMs);
    m_window = qobject_cast<VideoAnalyticsAppWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_VIDEO_ANALYTICS, 3, nullptr));
    QVERIFY(m_window);
    m_window->Show(nullptr);
    QVERIFY(WaitUnmasked());
    const VATaskData *tasks = VAUtils::GetAppStore(Tab());
    QVERIFY(tasks);
    QSet<int> types;
    const int before = Calls().size();
    for (int id : {31, 32, 33, 34, 36, 37, 38, 39, 40}) {
        QVERIFY2(tasks->GetMap().contains(id), qPrintable(QString::number(id)));
        const Json::Value record = tasks->GetMap().value(id);
        types.insert(record["analyze_type"].asInt());
        QVERIFY(Select({id}));
        Tab()->SlotEdit();
        auto *edit = qobject_cast<VAEditWindow *>(Tab()->GetEditWindow(id));
        QVERIFY(edit);
        QTRY_VERIFY_WITH_TIMEOUT(edit->GetInfoPage() && !edit->IsMasking(), kWaitMs);
        const Json::Value out = edit->Export();
        for (const std::string &member : record.getMemberNames()) {
            if (member == "enable" || member == "deleted" || (id == 39 && member == "schedule")) {
                QVERIFY2(member == "schedule" || !out.isMember(member), member.c_str());
                continue;
            }
            QVERIFY2(out[member] == record[member],
                     qPrintable(QStringLiteral("task %1 %2: %3 went out as %4")
                                    .arg(id)
                                    .arg(QString::fromStdString(member),
                                         QString::fromStdString(record[member].toStyledString()).trimmed(),
                                         QString::fromStdString(out[member].toStyledString()).trimmed())));
        }
        // The malformed week is shown (and would be saved) as an empty one.
        if (id == 39) {
            QCOMPARE(QString::fromStdString(out["schedule"].asString()), QString(336, QLatin1Char('0')));
        }
        QVERIFY2(!edit->IsDirty(), qPrintable(QString::number(id)));
        // Nothing to save; a camera the server's source list lacks is refused first.
        edit->GetButton(BOTTOM_BTN_SAVE)->click();
        const bool listed = edit->GetInfoPage()->GetCameraCombo()->currentIndex() != -1;
        QCOMPARE(StatusText(edit), listed ? BorvStatusWidget::StatusText(STATUS_WARN_NO_CHANGE) : GeneralRefusal());
        if (!listed) {
            QVERIFY2(RefusalNamed(edit, QStringLiteral("Video source")), qPrintable(RefusalShown(edit)));
        }
        QPointer<VAEditWindow> guard(edit);
        edit->GetButton(BOTTOM_BTN_CLOSE)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!guard, kWaitMs);
    }
    QCOMPARE(types, (QSet<int>{0, 1, 2, 3, 4, 5, 6, 8}));
    QCOMPARE(Calls().size(), before);
}

void tst_VideoAnalyticsAppSim::addWizardParametersRefusedAtTheField_data()
{
    QTest::addColumn<bool>("preview");
    QTest::newRow("Save") << false;
    QTest::newRow("Save and Preview") << true;
}

// On the wizard's Parameters step a refused Save or Save and Preview goes to the refused field,
// focuses it and shows its reason beside it (a zone that crosses itself, at the form's zone
// field); nothing is sent and the page stays editing.
void tst_VideoAnalyticsAppSim::addWizardParametersRefusedAtTheField()
{
    QFETCH(bool, preview);
    QVERIFY(SignInAndOpen());
    QVERIFY(WaitUnmasked());
    for (int id : {71, 72}) {
        Control(QStringLiteral("/__sim/sources/change"),
                qPrintable(QStringLiteral(R"({"kind": "iva", "update": {"id": %1, "enable": false}})").arg(id)));
    }
    const VATaskData *tasks = VAUtils::GetAppStore(Tab());
    QTRY_VERIFY_WITH_TIMEOUT(!tasks->GetTaskEnabledValue(71) && !tasks->GetTaskEnabledValue(72), kWaitMs);
    Tab()->SlotAdd();
    QPointer<VAAddWizard> wizard = qobject_cast<VAAddWizard *>(Tab()->GetLastWindow());
    QVERIFY(wizard);
    QTRY_VERIFY(wizard->GetInfoPage() && wizard->isVisible());
    wizard->GetInfoPage()->GetInfoPage()->GetNameEdit()->setText(QStringLiteral("Gate count"));
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    wizard->GetBottomBarButton(BOTTOM_BTN_APPLY)->click();
    QTRY_COMPARE_WITH_TIMEOUT(wizard->GetHistory().last(), 2, kWaitMs);
    const int id = JsonIn(wizard->GetTaskRecord(), "id", 0);
    QTRY_VERIFY_WITH_TIMEOUT(tasks->GetMap().contains(id), kWaitMs);
    VAParamPage *page = wizard->GetParamPage()->GetParamPage();
    QTRY_VERIFY_WITH_TIMEOUT(page->GetBtnPreview()->isEnabled(), kWaitMs);
    // The second of two zones crosses itself.
    const QString zone = QStringLiteral("0.1000,0.1000,0.9000,0.1000,0.9000,0.9000,0.1000,0.9000");
    const QString bowTie = QStringLiteral("0.1000,0.1000,0.9000,0.9000,0.9000,0.1000,0.1000,0.9000");
    Json::Value task = wizard->GetTaskRecord();
    task["analyze_type"] = 1;
    task["region_type"] = 0;
    task["det_region_cnt"] = 2;
    task["det_region"] = QStringLiteral("%1;%2;%1").arg(zone, bowTie).toStdString();
    wizard->GetParamPage()->Import(task);
    BorvOsdVideoAnalysisPanel *overlay = page->GetOverlay();
    QVERIFY(overlay);
    QCOMPARE(overlay->GetMultiRegionElement()->FirstCrossedZone(), 1);
    const int before = Calls().size();
    QAbstractButton *button = preview ? static_cast<QAbstractButton *>(page->GetBtnPreview())
                                      : wizard->GetBottomBarButton(BOTTOM_BTN_SAVE);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(wizard->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
    VASettingForm *form = page->GetForm();
    QWidget *field = ShownReasonField(wizard);
    QVERIFY2(field == form->GetRegionCountCombo() || field == form->GetRegionModeCombo() ||
                 field == form->GetRegionTypeCombo(),
             qPrintable(RefusalShown(wizard)));
    QVERIFY2(RefusalNamed(wizard, BorvInvalidField::NameOf(field)), qPrintable(RefusalShown(wizard)));
    QCOMPARE(ShownReason(wizard), StrTable::LoadStr(StrTable::video_analytics_zone_crosses_itself)
                                      .replace(QStringLiteral("{0}"), QStringLiteral("2")));
    QCOMPARE(QApplication::focusWidget(), field);
    QVERIFY(page->IsEditMode());
    QVERIFY(!wizard->IsMasking());
    QCOMPARE(Calls().size(), before);
    QCOMPARE(wizard->GetHistory().last(), 2);
}

// The results tab against the server's results: pages of 50 with the counts, the selection kept
// by id across a pushed change, a page left beyond the last falling back to page 0, the hint
// once no result is left.
void tst_VideoAnalyticsAppSim::resultsPagesAndSelection()
{
    QVERIFY(SignInAndOpen());
    QVERIFY(WaitUnmasked());
    // The results are not made with the window: their tab's first show makes and loads them.
    QVERIFY(m_window->findChild<VAHistoryTab *>() == nullptr);
    QString added = QStringLiteral("[");
    for (int i = 0; i < 60; ++i) {
        added += QStringLiteral("%1{\"id\": %2, \"taskId\": 72, \"taskName\": \"Yard\", \"cameraId\": 1, "
                                "\"startTime\": %3, \"stopTime\": %4, \"analyze_type\": 1}")
                     .arg(i ? QStringLiteral(",") : QString())
                     .arg(30000 + i)
                     .arg(1704200000 + i * 60)
                     .arg(1704200030 + i * 60);
    }
    added += QLatin1Char(']');
    QVERIFY(Control(QStringLiteral("/__sim/va_recordings/push"),
                    QStringLiteral("{\"new\": %1}").arg(added).toUtf8().constData())["success"].asBool());
    m_window->GetTabs()->setCurrentIndex(VideoAnalyticsAppWidget::kResultsTab);
    QVERIFY(m_window->IsHistoryTabMade());
    VAHistoryTab *results = m_window->GetHistoryTab();
    QVERIFY(results->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(results->GetPageLoadCount() > 0 && !m_window->IsMasking(), kWaitMs);
    // 60 results of task 72 and one of task 71: the first page holds the newest 50.
    QCOMPARE(results->GetCategory()->GetTotalCount(), 61);
    QCOMPARE(results->GetModel()->rowCount(), 50);
    QCOMPARE(results->GetModel()->index(0, 0).data(332).toInt(), 30059);
    QVERIFY(!results->GetHintPanel()->isVisibleTo(results));
    // Page 2 holds the other 11.
    results->GetCategoryPage()->SetCurrentPage(1);
    const int loads = results->GetPageLoadCount();
    results->SlotPageBtnClicked(PAGEBAR_BTN_NEXT);
    QTRY_VERIFY_WITH_TIMEOUT(results->GetPageLoadCount() > loads, kWaitMs);
    QCOMPARE(results->GetModel()->rowCount(), 11);
    // Two rows selected; a pushed change reloads the page silently, the two kept by id.
    QItemSelectionModel *selection = results->GetListView()->selectionModel();
    selection->clearSelection();
    selection->select(results->GetModel()->index(3, 0), QItemSelectionModel::Select);
    selection->select(results->GetModel()->index(5, 0), QItemSelectionModel::Select);
    const QStringList chosen = results->GetSelectedIds();
    QCOMPARE(chosen.size(), 2);
    // The change is applied to the loaded row in place: no reload.
    const int beforeChange = results->GetPageLoadCount();
    QVERIFY(Control(QStringLiteral("/__sim/va_recordings/push"), R"({"changed": [{"id": 30000, "archived": true}]})")
                ["success"].asBool());
    QModelIndex changed;
    QTRY_VERIFY_WITH_TIMEOUT((changed = results->GetModel()->match(results->GetModel()->index(0, 0), 332, 30000,
                                                                     1, Qt::MatchExactly)
                                            .value(0))
                                     .isValid() &&
                                 changed.data(341).toBool(),
                             kWaitMs);
    QCOMPARE(results->GetPageLoadCount(), beforeChange);
    QCOMPARE(results->GetModel()->rowCount(), 11);
    QCOMPARE(results->GetCategoryPage()->GetCurrentPage(), 1);
    QCOMPARE(results->GetSelectedIds(), chosen);
    // More changed results in one message than a page holds: the page is read again.
    QString many = QStringLiteral("{\"changed\": [");
    for (int i = 0; i <= VAHistoryTab::kMaxPushedRecords; ++i) {
        many += QStringLiteral("%1{\"id\": %2, \"comment\": \"Batch\"}").arg(i ? QStringLiteral(",") : QString()).arg(30000 + i);
    }
    many += QStringLiteral("]}");
    QVERIFY(Control(QStringLiteral("/__sim/va_recordings/push"), many.toUtf8().constData())["success"].asBool());
    QTRY_VERIFY_WITH_TIMEOUT(results->GetPageLoadCount() > beforeChange && !m_window->IsMasking(), kWaitMs);
    QCOMPARE(results->GetSelectedIds(), chosen);
    const int afterBatch = results->GetPageLoadCount();
    // A new result while page 2 shows: the shown window shifts back by one (the first page's last
    // row comes down), the counts follow, nothing is read again.
    const int lastOfPageOne = results->GetSourceModel()->index(49, 0).data(332).toInt();
    QVERIFY(Control(QStringLiteral("/__sim/va_recordings/push"), R"({"new": [{"id": 30100, "taskId": 72,
        "taskName": "Yard", "cameraId": 1, "startTime": 1704300000, "stopTime": 1704300030, "analyze_type": 1}]})")
                ["success"].asBool());
    QTRY_COMPARE_WITH_TIMEOUT(results->GetCategory()->GetTotalCount(), 62, kWaitMs);
    QCOMPARE(results->GetModel()->rowCount(), 12);
    QCOMPARE(results->GetModel()->index(0, 0).data(332).toInt(), lastOfPageOne);
    QCOMPARE(results->GetPageLoadCount(), afterBatch);
    QCOMPARE(results->GetSelectedIds(), chosen);
    // Another server's push changes nothing here.
    QVERIFY(Control(QStringLiteral("/__sim/va_recordings/push"), R"({"crvId": 3, "deleted": [30005]})")
                ["success"].asBool());
    // (A push of this server behind it: once that is in, so is the other one.)
    QVERIFY(Control(QStringLiteral("/__sim/va_recordings/push"), R"({"changed": [{"id": 30050, "comment": "Seen"}]})")
                ["success"].asBool());
    const QModelIndex seen = results->GetSourceModel()->match(results->GetSourceModel()->index(0, 0), 332, 30050, 1,
                                                              Qt::MatchExactly)
                                 .value(0);
    QTRY_COMPARE_WITH_TIMEOUT(seen.data(326).toString(), QStringLiteral("Seen"), kWaitMs);
    QCOMPARE(results->GetCategory()->GetTotalCount(), 62);
    QCOMPARE(results->GetModel()->rowCount(), 12);
    // A push asking for a reload reads the counts and the page again, on the same entry and page.
    const int beforeReload = results->GetPageLoadCount();
    QVERIFY(Control(QStringLiteral("/__sim/va_recordings/push"), R"({"reload": true})")["success"].asBool());
    QTRY_VERIFY_WITH_TIMEOUT(results->GetPageLoadCount() > beforeReload && !m_window->IsMasking(), kWaitMs);
    QCOMPARE(results->GetCategoryPage()->GetCurrentPage(), 1);
    QCOMPARE(results->GetModel()->rowCount(), 12);
    QCOMPARE(results->GetSelectedIds(), chosen);
    // Fifteen results go: page 2 lies beyond the last, the tab falls back to page 0.
    QString gone = QStringLiteral("{\"deleted\": [30100");
    for (int i = 0; i < 15; ++i) {
        gone += QStringLiteral(",%1").arg(30000 + i);
    }
    gone += QStringLiteral("]}");
    QVERIFY(Control(QStringLiteral("/__sim/va_recordings/push"), gone.toUtf8().constData())["success"].asBool());
    QTRY_COMPARE_WITH_TIMEOUT(results->GetCategory()->GetTotalCount(), 46, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(results->GetCategoryPage()->GetCurrentPage(), 0, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(results->GetModel()->rowCount(), 46, kWaitMs);
    // Grouped by task: the entries order by task id.
    qobject_cast<QAbstractButton *>(results->GetControl(QStringLiteral("task")))->click();
    QCOMPARE(results->GetCurrentCateg(), QStringLiteral("iva_task"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(results->GetModel()->rowCount(), 46, kWaitMs);
    // Clean up for the functions that follow.
    QString rest = QStringLiteral("{\"deleted\": [");
    for (int i = 15; i < 60; ++i) {
        rest += QStringLiteral("%1%2").arg(i > 15 ? QStringLiteral(",") : QString()).arg(30000 + i);
    }
    rest += QStringLiteral(",9101]}");
    QVERIFY(Control(QStringLiteral("/__sim/va_recordings/push"), rest.toUtf8().constData())["success"].asBool());
    // No results left and no filter: the tree gives way to the hint, whose link shows the tasks.
    QTRY_VERIFY_WITH_TIMEOUT(results->GetHintPanel()->isVisibleTo(results), kWaitMs);
    QVERIFY(!results->GetCategory()->isVisibleTo(results));
    QCOMPARE(results->GetModel()->rowCount(), 0);
    QCOMPARE(ShownRichText(results->GetHintPanel()->GetText()),
             QStringLiteral("Please go to the Task tab to check if there are active tasks."));
    QVERIFY(results->GetHintPanel()->GetText().contains(QLatin1String("href=\"#VA_TASK\"")));
    emit results->GetHintPanel()->SigLinkActivated(QStringLiteral("#VA_TASK"));
    QCOMPARE(m_window->GetTabs()->currentIndex(), int(VideoAnalyticsAppWidget::kTaskTab));
}

// The actions against the simulator: lock and unlock of the selection (kept across the reload),
// a refusal in the server's words that leaves the app unmasked, delete after its question (No
// sends nothing; a locked result stays), "Delete all" naming its count, the download of several
// results announcing their size and of one opening the clip window, and a remark saved to a row.
// The results tab's own result of a task, a complete recording: selected, it plays and downloads.
void tst_VideoAnalyticsAppSim::fixtureResultPlays()
{
    QVERIFY(SignInAndOpen());
    QVERIFY(WaitUnmasked());
    m_window->GetTabs()->setCurrentIndex(VideoAnalyticsAppWidget::kResultsTab);
    VAHistoryTab *results = m_window->GetHistoryTab();
    QAbstractItemModel *model = results->GetModel();
    QTRY_VERIFY_WITH_TIMEOUT(model->rowCount() > 0 && !m_window->IsMasking(), kWaitMs);
    QModelIndex door;
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->index(r, 0).data(332).toInt() == 9101) {
            door = model->index(r, 0);
        }
    }
    QVERIFY(door.isValid());
    QItemSelectionModel *selection = results->GetListView()->selectionModel();
    selection->clearSelection();
    selection->select(door, QItemSelectionModel::Select);
    QVERIFY(results->GetControl(QStringLiteral("play"))->isEnabled());
    QVERIFY(results->GetControl(QStringLiteral("download"))->isEnabled());
}

void tst_VideoAnalyticsAppSim::resultActions()
{
    QVERIFY(SignInAndOpen());
    QVERIFY(WaitUnmasked());
    QVERIFY(Control(QStringLiteral("/__sim/va_recordings/push"), R"({"new": [
        {"id": 31001, "taskId": 72, "taskName": "Yard", "cameraId": 1, "startTime": 1704200000,
         "stopTime": 1704200030, "archived": true, "event_size_bytes": 1048576},
        {"id": 31002, "taskId": 72, "taskName": "Yard", "cameraId": 1, "startTime": 1704200100,
         "stopTime": 1704200130, "recording": true, "event_size_bytes": 1572864},
        {"id": 31003, "taskId": 72, "taskName": "Yard", "cameraId": 1, "startTime": 1704200200,
         "stopTime": 1704200230, "event_size_bytes": 524288},
        {"id": 31004, "taskId": 72, "taskName": "Yard", "cameraId": 1, "startTime": 1704200300,
         "stopTime": 1704200330, "event_size_bytes": 3145728}]})")["success"].asBool());
    m_window->GetTabs()->setCurrentIndex(VideoAnalyticsAppWidget::kResultsTab);
    VAHistoryTab *results = m_window->GetHistoryTab();
    QAbstractItemModel *model = results->GetModel();
    QTRY_VERIFY_WITH_TIMEOUT(model->rowCount() >= 4 && !m_window->IsMasking(), kWaitMs);
    // The fixture's own result, unless a function before took it.
    const int others = model->rowCount() - 4;
    auto row = [model](int id) {
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->index(r, 0).data(332).toInt() == id) {
                return model->index(r, 0);
            }
        }
        return QModelIndex();
    };
    auto select = [results, &row](const QList<int> &ids) {
        QItemSelectionModel *selection = results->GetListView()->selectionModel();
        selection->clearSelection();
        for (int id : ids) {
            selection->select(row(id), QItemSelectionModel::Select);
        }
    };
    auto control = [results](const char *name) { return qobject_cast<QAbstractButton *>(results->GetControl(QLatin1String(name))); };

    // Lock two: the rows come back locked, still selected.
    select({31003, 31004});
    QVERIFY(control("lockSelected")->isEnabled());
    QVERIFY(!control("unlockSelected")->isEnabled());
    const QStringList chosen = results->GetSelectedIds();
    control("lockSelected")->click();
    QVERIFY(m_window->IsMasking());
    QTRY_VERIFY_WITH_TIMEOUT(row(31003).data(341).toBool() && row(31004).data(341).toBool(), kWaitMs);
    QVERIFY(WaitUnmasked());
    QCOMPARE(results->GetSelectedIds(), chosen);
    // Only locked ones selected: delete off, unlock on.
    QVERIFY(!control("deleteSelected")->isEnabled());
    QVERIFY(control("unlockSelected")->isEnabled());
    control("unlockSelected")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!row(31003).data(341).toBool() && !row(31004).data(341).toBool(), kWaitMs);
    QVERIFY(WaitUnmasked());

    // A refusal: the server's words, the app unmasked, the rows as they were.
    DropMsgBoxes();
    Control(QStringLiteral("/__sim/va_recordings/fail"), R"({"method": "Lock", "code": 105})");
    control("lockSelected")->click();
    QTRY_VERIFY_WITH_TIMEOUT(results->GetLastMessage() && results->GetPendingRequest() == 0, kWaitMs);
    QCOMPARE(Shown(results->GetLastMessage()),
             StrTable::LoadStr(BorvWebApiMgr::GetErrorStrId(VTRY_WEBAPI_ERR_CODE(105))));
    QVERIFY(!m_window->IsMasking());
    QVERIFY(!row(31003).data(341).toBool());
    DropMsgBoxes();

    // Delete a locked and an unlocked one: No sends nothing; Yes keeps the locked one.
    select({31001, 31003});
    QVERIFY(control("deleteSelected")->isEnabled());
    control("deleteSelected")->click();
    QVERIFY(results->GetDeleteBox() && results->GetDeleteBox()->isVisible());
    QCOMPARE(Shown(results->GetDeleteBox()),
             QStringLiteral("The selected detection results will be deleted. Do you want to continue?"));
    emit results->GetDeleteBox()->SigNoClicked();
    QVERIFY(!results->GetDeleteBox()->isVisible());
    QCOMPARE(results->GetPendingRequest(), 0);
    control("deleteSelected")->click();
    emit results->GetDeleteBox()->SigYesClicked();
    QTRY_VERIFY_WITH_TIMEOUT(!row(31003).isValid() && model->rowCount() == others + 3, kWaitMs);
    QVERIFY(row(31001).isValid());
    QVERIFY(WaitUnmasked());

    // Delete all names every result of the server and how many; No keeps them.
    QVERIFY(!control("deleteAll")->isHidden() && control("deleteAll")->isEnabled());
    control("deleteAll")->click();
    QTRY_VERIFY_WITH_TIMEOUT(results->GetDeleteBox() && results->GetDeleteBox()->isVisible(), kWaitMs);
    QVERIFY(Shown(results->GetDeleteBox()).startsWith(QStringLiteral("All detection results of this server (total ")));
    emit results->GetDeleteBox()->SigNoClicked();
    QCOMPARE(results->GetPendingRequest(), 0);
    QCOMPARE(model->rowCount(), others + 3);

    // Download of two: whole megabytes of each (3 + 1); of one: the clip window.
    select({31004, 31002});
    QVERIFY(control("download")->isEnabled());
    control("download")->click();
    QVERIFY(results->GetLastMessage());
    QCOMPARE(Shown(results->GetLastMessage()),
             QStringLiteral("2 files (4MB) will be downloaded. Do you want to continue?"));
    DropMsgBoxes();
    select({31004});
    control("download")->click();
    QPointer<BorvClipsDownloadWidget> clip;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *found = qobject_cast<BorvClipsDownloadWidget *>(widget)) {
            clip = found;
        }
    }
    QVERIFY(clip);
    clip->close();
    delete clip.data();

    // A remark saved from the remark button reaches the server and the row.
    select({31004});
    auto *remark = qobject_cast<BorvRecRemarkButton *>(results->GetControl(QStringLiteral("remark")));
    QVERIFY(remark);
    remark->SlotSaveRecordTag(QStringLiteral("Van at the gate"));
    QTRY_COMPARE_WITH_TIMEOUT(row(31004).data(326).toString(), QStringLiteral("Van at the gate"), kWaitMs);
    QVERIFY(WaitUnmasked());

    // A day's entry: its rows show their time only, and "Lock this category" locks the day's.
    auto *delegate = qobject_cast<VAHistoryDelegate *>(results->GetListView()->itemDelegate());
    QVERIFY(delegate && !delegate->IsSingleDayDisplay());
    QVERIFY(!control("lockFiltered")->isEnabled());  // the all-results entry
    QStringList days;
    auto *tree = results->GetCategory()->findChild<BorvCategoryTreeWidget *>();
    QVERIFY(tree);
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->data(CATEG_COL_TOP_KEY, Qt::UserRole).toString().contains(QLatin1Char('/')) &&
            (*it)->parent() == nullptr) {
            days << (*it)->data(CATEG_COL_ENTRY_ID, Qt::UserRole).toString();
        }
    }
    // The day of the results added here (the fixture's own lies on another).
    for (const QString &day : days) {
        const int dayLoads = results->GetPageLoadCount();
        results->GetCategory()->ManualSelectEntry(day);
        QTRY_VERIFY_WITH_TIMEOUT(results->GetPageLoadCount() > dayLoads && !m_window->IsMasking(), kWaitMs);
        if (row(31004).isValid()) {
            break;
        }
    }
    QVERIFY(row(31004).isValid());
    QVERIFY(delegate->IsSingleDayDisplay());
    QCOMPARE(control("lockFiltered")->text(), QStringLiteral("Lock this category"));
    QVERIFY(control("lockFiltered")->isEnabled());
    control("lockFiltered")->click();
    QTRY_VERIFY_WITH_TIMEOUT(row(31002).data(341).toBool() && row(31004).data(341).toBool(), kWaitMs);
    QVERIFY(WaitUnmasked());
    control("unlockFiltered")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!row(31001).data(341).toBool() && !row(31004).data(341).toBool(), kWaitMs);
    QVERIFY(WaitUnmasked());

    // Label conditions: with "Include People" a result that gains the label enters the list as
    // new; with "Exclude People" one that gains it leaves the list.
    VAHistoryFilter *filter = results->GetFilter();
    auto applyLabels = [&](int oper) {
        filter->GetPanel()->SetCompCheckBoxCheck(filter->GetLabelFilter(), true);
        filter->GetLabelFilter()->GetOperField()->SelectByData(oper, -1);
        filter->GetLabelFilter()->GetLabelField()->SetMode(QList<int>{1});
        const int before = results->GetPageLoadCount();
        filter->GetPanel()->GetOkButton()->click();
        return QTest::qWaitFor([&] { return results->GetPageLoadCount() > before && !m_window->IsMasking(); },
                               kWaitMs);
    };
    QVERIFY(applyLabels(VALabelFilter::kOperInclude));
    QVERIFY(!row(31004).isValid());
    const int labelLoads = results->GetPageLoadCount();
    QVERIFY(Control(QStringLiteral("/__sim/va_recordings/push"), R"({"changed": [{"id": 31004, "systemLabel": 1}]})")
                ["success"].asBool());
    QTRY_VERIFY_WITH_TIMEOUT(row(31004).isValid(), kWaitMs);
    QCOMPARE(results->GetPageLoadCount(), labelLoads);
    QVERIFY(applyLabels(VALabelFilter::kOperExclude));
    QVERIFY(!row(31004).isValid() && row(31002).isValid());
    QVERIFY(Control(QStringLiteral("/__sim/va_recordings/push"), R"({"changed": [{"id": 31002, "systemLabel": 1}]})")
                ["success"].asBool());
    QTRY_VERIFY_WITH_TIMEOUT(!row(31002).isValid(), kWaitMs);
    const int clearLoads = results->GetPageLoadCount();
    emit results->GetConditionBar()->SigConditionBarClosed();
    QTRY_VERIFY_WITH_TIMEOUT(results->GetPageLoadCount() > clearLoads && !m_window->IsMasking(), kWaitMs);

    // A result still being closed: its loading frame steps every 100 ms, for at most 5 s in all,
    // also across a reload.
    QCOMPARE(results->GetLoadingTimer(), 0);
    QVERIFY(Control(QStringLiteral("/__sim/va_recordings/push"), R"({"new": [
        {"id": 31005, "taskId": 72, "taskName": "Yard", "cameraId": 1, "startTime": 1704200400,
         "stopTime": 1704200430, "closing": true}]})")["success"].asBool());
    QTRY_VERIFY_WITH_TIMEOUT(row(31005).isValid() && results->GetLoadingTimer() != 0, kWaitMs);
    auto tick = [results](int count) {
        for (int i = 0; i < count && results->GetLoadingTimer() != 0; ++i) {
            QTimerEvent event(results->GetLoadingTimer());
            QCoreApplication::sendEvent(results, &event);
        }
    };
    const int frame = delegate->GetLoadingFrame();
    tick(1);
    QVERIFY(delegate->GetLoadingFrame() != frame);
    tick(29);
    QCOMPARE(VAHistoryTab::GetLoadingTotalMs(), 3000);
    const int reloads = results->GetPageLoadCount();
    results->SilentRefresh();
    QTRY_VERIFY_WITH_TIMEOUT(results->GetPageLoadCount() > reloads, kWaitMs);
    QVERIFY(results->GetLoadingTimer() != 0);
    QCOMPARE(VAHistoryTab::GetLoadingTotalMs(), 3000);
    tick(19);
    QVERIFY(results->GetLoadingTimer() != 0);
    tick(1);
    QCOMPARE(results->GetLoadingTimer(), 0);
    QCOMPARE(VAHistoryTab::GetLoadingTotalMs(), 0);

    // Clean up for the functions that follow.
    QVERIFY(Control(QStringLiteral("/__sim/va_recordings/push"), R"({"deleted": [31001, 31002, 31004, 31005]})")
                ["success"].asBool());
    QTRY_COMPARE_WITH_TIMEOUT(results->GetCategory()->GetTotalCount(), others, kWaitMs);
}

// "Delete all" deletes every unlocked result of the server, also of a task the app does not
// list: the question's count is that scope's, which the delete then takes away exactly.
void tst_VideoAnalyticsAppSim::deleteAllCountsItsScope()
{
    QVERIFY(SignInAndOpen());
    QVERIFY(WaitUnmasked());
    QVERIFY(Control(QStringLiteral("/__sim/va_recordings/push"), R"({"new": [
        {"id": 31101, "taskId": 999, "taskName": "Not listed", "cameraId": 1, "startTime": 1704300000,
         "stopTime": 1704300030},
        {"id": 31102, "taskId": 72, "taskName": "Yard", "cameraId": 1, "startTime": 1704300100,
         "stopTime": 1704300130, "archived": true}]})")["success"].asBool());
    m_window->GetTabs()->setCurrentIndex(VideoAnalyticsAppWidget::kResultsTab);
    VAHistoryTab *results = m_window->GetHistoryTab();
    QTRY_VERIFY_WITH_TIMEOUT(results->GetPageLoadCount() > 0 && !m_window->IsMasking(), kWaitMs);
    auto held = [this] {
        return Control(QStringLiteral("/__sim/va_recordings/size"), R"({"count": 0})")["data"]["total"].asInt();
    };
    const int before = held();
    qobject_cast<QAbstractButton *>(results->GetControl(QStringLiteral("deleteAll")))->click();
    QTRY_VERIFY_WITH_TIMEOUT(results->GetDeleteBox() && results->GetDeleteBox()->isVisible(), kWaitMs);
    const QString asked = Shown(results->GetDeleteBox());
    const QRegularExpressionMatch count = QRegularExpression(QStringLiteral(R"(\(total (\d+)\))")).match(asked);
    QVERIFY2(count.hasMatch(), qPrintable(asked));
    emit results->GetDeleteBox()->SigYesClicked();
    QVERIFY(WaitUnmasked());
    QTRY_COMPARE_WITH_TIMEOUT(before - held(), count.captured(1).toInt(), kWaitMs);
    // The locked one stays.
    QCOMPARE(held(), before - count.captured(1).toInt());
    QVERIFY(count.captured(1).toInt() >= 1);
}

QTEST_MAIN(tst_VideoAnalyticsAppSim)
#include "tst_VideoAnalyticsAppSim.moc"

// Add: a refused Apply stays on Settings without a task; the next Apply creates the task once and
// moves on; an unchanged Save says so; a changed one goes out with the server's id and closes.
void tst_VideoAnalyticsAppSim::addWizardCreatesOnce()
{
    QVERIFY(SignInAndOpen());
    QVERIFY(WaitUnmasked());
    // Room under the limit of four active tasks.
    for (int id : {71, 72}) {
        Control(QStringLiteral("/__sim/sources/change"),
                qPrintable(QStringLiteral(R"({"kind": "iva", "update": {"id": %1, "enable": false}})").arg(id)));
    }
    const VATaskData *tasks = VAUtils::GetAppStore(Tab());
    QTRY_VERIFY_WITH_TIMEOUT(!tasks->GetTaskEnabledValue(71) && !tasks->GetTaskEnabledValue(72), kWaitMs);
    Tab()->SlotAdd();
    QPointer<VAAddWizard> wizard = qobject_cast<VAAddWizard *>(Tab()->GetLastWindow());
    QVERIFY(wizard);
    QTRY_VERIFY(wizard->GetInfoPage() && wizard->isVisible());
    QCOMPARE(wizard->GetHeader()->GetTitle(), QStringLiteral("Add Neuravue Task"));
    wizard->GetInfoPage()->GetInfoPage()->GetNameEdit()->setText(QStringLiteral("Gate count"));
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QCOMPARE(wizard->GetHistory().last(), 1);
    const int before = Calls().size();
    Control(QStringLiteral("/__sim/va_tasks/fail"), R"({"method": "SaveTask", "code": 543})");
    wizard->GetBottomBarButton(BOTTOM_BTN_APPLY)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!MsgBoxes().isEmpty(), kWaitMs);
    const QString refusal = Shown(MsgBoxes().first());
    QVERIFY2(!refusal.contains(QStringLiteral("{0}")) && refusal.contains(QLatin1Char('4')), qPrintable(refusal));
    DropMsgBoxes();
    QCOMPARE(wizard->GetHistory().last(), 1);
    QVERIFY(wizard->GetTaskRecord().isNull() && !wizard->IsMasking());
    QCOMPARE(wizard->GetBottomBarButton(BOTTOM_BTN_APPLY)->isVisible(), true);
    // Applied: created once, with the server's id, and on to Parameters.
    wizard->GetBottomBarButton(BOTTOM_BTN_APPLY)->click();
    QTRY_COMPARE_WITH_TIMEOUT(wizard->GetHistory().last(), 2, kWaitMs);
    const int id = JsonIn(wizard->GetTaskRecord(), "id", 0);
    QVERIFY(id > 72);
    QCOMPARE(wizard->GetHeader()->GetTitle(), QStringLiteral("Edit Neuravue Task - Gate count"));
    QCOMPARE(wizard->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(),
             StrTable::LoadStr(StrTable::vtry_common_setting_applied));
    QStringList saves = Calls().mid(before);
    QCOMPARE(saves.size(), 2);
    for (const QString &call : saves) {
        QVERIFY2(call.startsWith(QStringLiteral("SaveTask ")), qPrintable(call));
        const Json::Value params = ParseJsonOk(qPrintable(call.mid(int(qstrlen("SaveTask ")))));
        QCOMPARE(JsonIn(params, "id", 0), 0);
        QVERIFY(!params.isMember("trigger_alert"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(tasks->GetMap().contains(id), kWaitMs);
    QVERIFY(wizard->GetBottomBarButton(BOTTOM_BTN_SAVE)->isVisible());
    QVERIFY(!wizard->GetBottomBarButton(BOTTOM_BTN_PREVIOUS)->isVisible());
    VAParamPage *page = wizard->GetParamPage()->GetParamPage();
    QVERIFY(page->GetBtnPreview()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(page->GetMediaInfo().cameraId, JsonIn(wizard->GetTaskRecord(), "camera_id", 0),
                              kWaitMs);
    // The preview is offered once the list holds the task: saved (with its id), then shown.
    QTRY_VERIFY_WITH_TIMEOUT(page->GetBtnPreview()->isEnabled(), kWaitMs);
    page->GetBtnPreview()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsEditMode(), kWaitMs);
    QCOMPARE(Calls().size(), before + 3);
    QCOMPARE(JsonIn(ParseJsonOk(qPrintable(Calls().last().mid(int(qstrlen("SaveTask "))))), "id", 0), id);
    QCOMPARE(page->GetBtnPreview()->text(), QStringLiteral("Stop Preview"));
    page->GetBtnPreview()->click();
    QVERIFY(page->IsEditMode());
    // Unchanged: nothing sent.
    wizard->GetBottomBarButton(BOTTOM_BTN_SAVE)->click();
    QCOMPARE(wizard->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(),
             StrTable::LoadStr(StrTable::vtry_common_setting_nochange));
    QCOMPARE(Calls().size(), before + 3);
    // Changed: saved as that task, the list told, the wizard closed.
    page->GetForm()->SetSmallObjectPercent(1, 4.5);
    QVERIFY(page->IsDirty());
    wizard->GetBottomBarButton(BOTTOM_BTN_SAVE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(wizard.isNull(), kWaitMs);
    saves = Calls().mid(before + 3);
    QCOMPARE(saves.size(), 1);
    const Json::Value sent = ParseJsonOk(qPrintable(saves.first().mid(int(qstrlen("SaveTask ")))));
    QCOMPARE(JsonIn(sent, "id", 0), id);
    QCOMPARE(JsonIn(sent, "name", ""), std::string("Gate count"));
    int named = 0;
    for (const Json::Value &task : tasks->GetMap()) {
        named += JsonIn(task, "name", "") == "Gate count" ? 1 : 0;
    }
    QCOMPARE(named, 1);
    QTRY_VERIFY_WITH_TIMEOUT(Row(id).isValid(), kWaitMs);
}
