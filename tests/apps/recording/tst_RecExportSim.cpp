// The recording app's Export tab and its wizard end to end against the simulator
// (sim/vsim/handlers/recording_export.py): task rows on a plain and on a central-management
// host (source and destination texts, states with their percentage and colour), the reload of
// running tasks until they end, deletion (tasks whose destination server is offline left out,
// the delete-files choice sent), the question central management asks before removing servers
// (every page, whether or not the tab was ever shown), the empty list's hint, the page bar's
// refresh; the wizard's pages (folders with "public" preselected, name checks, camera rows with
// the migrating camera locked, the archiving-task source, the period rules) and its Finish (the
// file-service decision, the parameters of "Save", error 407), from Add to the task exporting
// in the list and deleted again.

#include <QItemSelectionModel>
#include <QPointer>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/recording/ExportCamPage.h"
#include "apps/recording/ExportDestPage.h"
#include "apps/recording/ExportPeriodPage.h"
#include "apps/recording/RecExportDeleteMsgBox.h"
#include "apps/recording/RecExportWidget.h"
#include "apps/recording/RecExportWizard.h"
#include "apps/recording/RecWidget.h"
#include "common/WebApiIdle.h"
#include "core/DateTimeFormatter.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/Skin.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "storeutil/StatusStrUtils.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/datetime/ServerClock.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/selector/BorvSrcComboBox.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJsonOk;

// Tests the Export tab and its wizard by driving the widgets and then reading from the simulator
// what it was asked to do. A typical test calls SignIn(), changes the simulated tasks with
// SetTasks() if needed, opens the tab with OpenTab() and compares cells with SimState(), which
// holds the recorded loads, checks, saves and deletes. Changes that affect the first load must
// therefore be made before OpenTab(). Wizard tests continue through OpenWizard(), Next() and
// ToCameraPage(). The simulator and the global services live for the whole run, while the dialog,
// windows and socket are taken down in cleanup() after each row.
class tst_RecExportSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void statusTexts_data();
    void statusTexts();
    void rowsPerHostKind_data();
    void rowsPerHostKind();
    void runningTasksReloadUntilDone();
    void deletion_data();
    void deletion();
    void isExporting_data();
    void isExporting();
    void emptyListHintOpensTheWizard();
    void refreshReturnsToTheFirstPage();
    void wizardFromAddToDelete();
    void nameChecks_data();
    void nameChecks();
    void cameraRowsAndMigration();
    void archivingTaskSource();
    void periodRules_data();
    void periodRules();
    void centralManagementWizard_data();
    void centralManagementWizard();

private:
    void SignIn(bool cmsHost);
    bool OpenTab();
    void SetTasks(const QByteArray &json);
    Json::Value SimState();
    int Row(int taskId) const;  // source-model row of a task, -1 when not listed
    QString Cell(int taskId, int column) const;
    void Select(const QList<int> &taskIds);
    BorvMsgWidget *VisibleBox() const;
    RecExportWizard *OpenWizard();
    void Next(RecExportWizard *wizard);
    // Name and folder typed on the destination page, Next, and the camera page loaded.
    bool ToCameraPage(RecExportWizard *wizard, const QString &name);

    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    // A QPointer, so it turns null by itself when the window is destroyed with the window manager.
    QPointer<RecWidget> m_app;
    // A plain pointer into the window of m_app, set by the test that opens it and cleared in
    // cleanup(); it must not be used after that window is gone.
    RecExportWidget *m_tab = nullptr;
};

// These services are made once and shared by the tests, so a test that changes global state has to
// put it back itself, as the wizard test does with the clock.
void tst_RecExportSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
}

// The client's connections are closed before the simulator stops, so nothing is left waiting for
// an answer from it.
void tst_RecExportSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_RecExportSim::SignIn(bool cmsHost)
{
    RecSimSession::SignIn(m_sim, "admin", cmsHost);
    // A failed check in the helper doesn't leave this function by itself. Returning here avoids
    // building windows on a session that was never opened.
    if (QTest::currentTestFailed())
        return;
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    // The factory and the app types have to be in place before a test calls CreateApp() for the
    // recording app.
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

// Closes what a test left open, lets its requests finish and then frees the session's objects. It
// also runs after rows that never signed in, where deleting the null m_dialog does nothing.
void tst_RecExportSim::cleanup()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget))
            box->close();
        // Hidden wizards are passed over: they are already closed and may only be waiting for
        // their deletion.
        if (auto *wizard = qobject_cast<RecExportWizard *>(widget); wizard && wizard->isVisible())
            wizard->close();
    }
    // What the closed windows sent has answered before the session's services stop under it.
    const bool idle = WebApiIdle::Wait();
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    m_tab = nullptr;
    // Checked last on purpose. A failing QVERIFY2 returns at once, so checking earlier would skip
    // the teardown and spoil the next test as well.
    QVERIFY2(idle, "requests still in flight at the end of the test");
}

// Opens the recording app on its Export tab and waits for the first load to end. Returns false
// when the app can't be made or the load takes longer than kWaitMs.
bool tst_RecExportSim::OpenTab()
{
    m_app = qobject_cast<RecWidget *>(WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_EVENT, 0, nullptr));
    if (!m_app)
        return false;
    m_tab = m_app->GetExportTab();
    m_app->show();
    m_app->GetTabWidget()->SetCurrentWidget(m_tab);
    // IsBuilt() covers the time before the tab has been shown, when its store isn't loading yet
    // either. The mask has to be gone too, so that tests act on a window that takes input.
    return QTest::qWaitFor([this] { return m_tab->IsBuilt() && !m_tab->GetStore()->IsLoading() && !m_app->IsMasking(); },
                           kWaitMs);
}

// Takes any setting of the simulated export service, not only tasks: the tests also send "many",
// "samba" and "saveError". A refusal marks the test as failed, but the caller goes on.
void tst_RecExportSim::SetTasks(const QByteArray &json)
{
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/recexport"), ParseJsonOk(QString::fromUtf8(json)))["success"].asBool());
}

// Asks the simulator afresh on each call, so it can stand inside a QTRY macro and see requests
// that arrive during the wait.
Json::Value tst_RecExportSim::SimState()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/recexport"))["data"];
}

int tst_RecExportSim::Row(int taskId) const
{
    QStandardItemModel *model = m_tab->GetModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        // The task id is read from the first column of the source model, so sorting the table
        // doesn't change which row is found.
        if (model->item(row, 0)->data(RecExportWidget::ROLE_TASK_ID).toInt() == taskId)
            return row;
    }
    return -1;
}

QString tst_RecExportSim::Cell(int taskId, int column) const
{
    const int row = Row(taskId);
    // A task that isn't listed gives a text no cell has, so a comparison fails with a readable
    // message instead of reaching into row -1.
    return row < 0 ? QStringLiteral("<none>") : m_tab->GetModel()->item(row, column)->text();
}

// Replaces the table's selection with the rows of the given tasks. An id that isn't listed fails
// the test and names the id.
void tst_RecExportSim::Select(const QList<int> &taskIds)
{
    BorvMultiSelectTable *table = m_tab->GetTable();
    table->clearSelection();
    QSortFilterProxyModel *proxy = table->GetProxyModel();
    for (int id : taskIds) {
        const int row = Row(id);
        QVERIFY2(row >= 0, qPrintable(QString::number(id)));
        // The table shows the sorted proxy, so a row number of the source model has to be mapped
        // first; used directly it could select another task.
        const QModelIndex index = proxy->mapFromSource(m_tab->GetModel()->index(row, 0));
        // Select without Clear adds to the selection, so the rows of earlier ids stay selected.
        table->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

BorvMsgWidget *tst_RecExportSim::VisibleBox() const
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Looks for the wizard right after the slot returns, without waiting, so the slot has to show it
// at once. Returns null when no wizard is visible.
RecExportWizard *tst_RecExportSim::OpenWizard()
{
    m_tab->SlotAdd();
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *wizard = qobject_cast<RecExportWizard *>(widget); wizard && wizard->isVisible())
            return wizard;
    }
    return nullptr;
}

void tst_RecExportSim::Next(RecExportWizard *wizard)
{
    // Goes through the real button, so a disabled Next does nothing here, just as for a user.
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
}

bool tst_RecExportSim::ToCameraPage(RecExportWizard *wizard, const QString &name)
{
    ExportDestPage *dest = wizard->GetDestPage();
    // The folder count is needed besides the request id: before the folder request is sent the id
    // is 0 too, but the list is still empty.
    if (!QTest::qWaitFor([dest] { return dest->GetPendingReqId() == 0 && dest->GetShareCombo()->count() > 0; }, kWaitMs))
        return false;
    dest->GetNameEdit()->setText(name);
    Next(wizard);
    // Moving on takes a name check by the server and then the load of the cameras. The page
    // pointer is tested first because the page may not have been made yet.
    return QTest::qWaitFor(
        [wizard] {
            return wizard->GetCamPage() && wizard->CurrentPage() == wizard->GetCamPage() &&
                   !wizard->GetCamPage()->GetStore()->IsLoading();
        },
        kWaitMs);
}

// ---- Task rows --------------------------------------------------------------------------------

void tst_RecExportSim::statusTexts_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("exported");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("alert");
    // 3 of 7 is 42.86 percent; the fraction is cut off, so 42 is shown and not 43.
    QTest::newRow("3 of 7: the integral part") << 0 << 3 << 7 << "Exporting (42%)" << false;
    // A total of 0 must give 0 percent without a division by it.
    QTest::newRow("nothing to export yet") << 0 << 0 << 0 << "Exporting (0%)" << false;
    QTest::newRow("finished") << 1 << 5 << 5 << "Finished" << false;
    QTest::newRow("not enough space") << 3 << 2 << 9 << "Not enough space" << true;
    QTest::newRow("2 is failed") << 2 << 0 << 1 << "Failed" << true;
    // Any status without a text of its own falls back to "Failed", so an unknown number from the
    // server still shows as an error.
    QTest::newRow("any other is failed") << 17 << 0 << 1 << "Failed" << true;
}

void tst_RecExportSim::statusTexts()
{
    QFETCH(int, status);
    QFETCH(int, exported);
    QFETCH(int, total);
    QFETCH(QString, text);
    QFETCH(bool, alert);
    QCOMPARE(RecExportWidget::StatusText(status, exported, total), text);
    const QColor red = GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::ALERT_RED_COLOR_HEX);
    // Comparing the two truth values checks both directions: failures have to be red, and running
    // or finished tasks must not be.
    QCOMPARE(RecExportWidget::StatusColor(status) == red, alert);
}

void tst_RecExportSim::rowsPerHostKind_data()
{
    QTest::addColumn<bool>("cms");
    QTest::addColumn<int>("task");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("status");
    // "%host" stands for the signed-in server, "Local Host".
    QTest::newRow("plain: the folder alone") << false << 11 << "%host" << "public/exports" << "Finished";
    // A task whose source is an archiving task shows that task's name after "Archiving - " instead
    // of a server name.
    QTest::newRow("plain: an archiving task's source") << false << 13 << "Archiving - Nightly pull"
                                                       << "public/pulled" << "Not enough space";
    // Under central management the server's name goes in front of the folder, even when it is the
    // signed-in host itself.
    QTest::newRow("cms: server and folder") << true << 11 << "%host" << "%host / public/exports" << "Finished";
    QTest::newRow("cms: from a recording server") << true << 12 << "Lobby NVR" << "%host / public/dock"
                                                  << "Exporting (42%)";
    // An offline destination keeps its name and the task still counts as exporting; what changes
    // for such a task is that it can't be deleted.
    QTest::newRow("cms: to the offline server") << true << 14 << "%host" << "Warehouse NVR / backup/wh"
                                                << "Exporting (0%)";
    QTest::newRow("cms: failed") << true << 15 << "%host" << "%host / public/broken" << "Failed";
}

void tst_RecExportSim::rowsPerHostKind()
{
    QFETCH(bool, cms);
    QFETCH(int, task);
    QFETCH(QString, source);
    QFETCH(QString, destination);
    QFETCH(QString, status);
    SignIn(cms);
    QVERIFY(OpenTab());
    const QString host = QStringLiteral("Local Host");
    // The count of the simulator's own task list, which rows such as 11 to 15 refer to.
    QCOMPARE(m_tab->GetModel()->rowCount(), 5);
    // The replacement works on a copy, as QString::replace() changes the string it is called on.
    QCOMPARE(Cell(task, RecExportWidget::COL_SOURCE), QString(source).replace(QLatin1String("%host"), host));
    QCOMPARE(Cell(task, RecExportWidget::COL_DEST), QString(destination).replace(QLatin1String("%host"), host));
    QCOMPARE(Cell(task, RecExportWidget::COL_STATUS), status);
    // Every cell sorts by its key at role 256.
    const int row = Row(task);
    // Reading the task at the same row number works because the source model keeps the order in
    // which the server lists the tasks.
    QCOMPARE(m_tab->GetModel()->item(row, RecExportWidget::COL_START)->data(RecExportWidget::ROLE_SORT).toLongLong(),
             SimState()["tasks"][row]["start_time"].asInt64());
    QVERIFY(!m_tab->IsHintShown());
    // The first load asks for one page of 100 entries from the start and requests the sort
    // information with it.
    const Json::Value load = SimState()["loads"][0];
    QCOMPARE(load["start"].asInt(), 0);
    QCOMPARE(load["limit"].asInt(), 100);
    QVERIFY(load["blGetSortInfo"].asBool());
}

void tst_RecExportSim::runningTasksReloadUntilDone()
{
    SignIn(false);
    // Task 21 is at 3 of 7 and the simulator moves it on by 2 per load: 3/7 shows 42%, 5/7 shows
    // 71%, and after that it ends with status 1. Task 22 is finished from the start and must not
    // keep the reload going.
    SetTasks(R"({"tasks": [
        {"id": 21, "name": "Short", "dstdir": "public/s", "srcCrvId": 0, "srcArchId": -1, "srcArchName": "",
         "dstCrvId": 0, "dstDirName": "public", "srcCrvName": "", "start_time": 1735603200, "stop_time": 1735606800,
         "exported_count": 3, "total_count": 7, "status": 0, "step": 2, "end_status": 1},
        {"id": 22, "name": "Done", "dstdir": "public/d", "srcCrvId": 0, "srcArchId": -1, "srcArchName": "",
         "dstCrvId": 0, "dstDirName": "public", "srcCrvName": "", "start_time": 1735603200, "stop_time": 1735606800,
         "exported_count": 1, "total_count": 1, "status": 1}]})");
    // OpenTab() isn't used here, because the interval, the spies and the handler below have to be
    // in place before the first load begins.
    m_app = qobject_cast<RecWidget *>(WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_EVENT, 0, nullptr));
    QVERIFY(m_app);
    m_tab = m_app->GetExportTab();
    // Shortens the pause between two reloads, so that the three loads fit well within the waiting
    // time.
    m_tab->SetReloadInterval(30);
    QSignalSpy masks(m_tab, &RecExportWidget::SigMaskAll);
    QSignalSpy unmasks(m_tab, &RecExportWidget::SigUnmaskAll);
    QStringList seen;
    // The unmask signal ends a load, so it is the moment to note the text of that load. Task 21 is
    // selected after the first one only; still finding it selected at the end shows that reloading
    // restores the selection.
    connect(m_tab, &RecExportWidget::SigUnmaskAll, this, [this, &seen] {
        seen << Cell(21, RecExportWidget::COL_STATUS);
        if (seen.size() == 1)
            Select({21});
    });
    m_app->show();
    m_app->GetTabWidget()->SetCurrentWidget(m_tab);
    // Three loads are expected: two with the task still running and the one that finds it
    // finished.
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 3, kWaitMs);
    QCOMPARE(seen, (QStringList{"Exporting (42%)", "Exporting (71%)", "Finished"}));
    // Nothing runs any more: no further reload; the selection survived every load.
    QVERIFY(!m_tab->IsRunning());
    QVERIFY(!m_tab->IsReloadPending());
    const int loads = int(SimState()["loads"].size());
    QCOMPARE(loads, 3);
    // Lets any request under way finish before the loads are counted again, so that a fourth one
    // couldn't slip past the comparison.
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(int(SimState()["loads"].size()), loads);
    QCOMPARE(m_tab->GetSelectedIdsForDelete(), QList<int>{21});
    // Only the first load masked; every load unmasked.
    QCOMPARE(masks.count(), 1);
    QCOMPARE(unmasks.count(), 3);
}

// ---- Deleting ---------------------------------------------------------------------------------

void tst_RecExportSim::deletion_data()
{
    QTest::addColumn<bool>("cms");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("keepFiles");
    QTest::addColumn<QString>("sent");  // empty: nothing may be sent
    // Task 14 writes to the offline server, so nothing is left to delete and the user gets a
    // message instead of the question.
    QTest::newRow("only the offline destination") << true << QList<int>{14} << false << QString();
    // Task 14 is dropped from the selection without stopping the others, so "11,15" is sent.
    QTest::newRow("mixed: the reachable ones") << true << QList<int>{11, 14, 15} << true << "11,15";
    QTest::newRow("plain host, deleting files") << false << QList<int>{12, 13} << false << "12,13";
}

void tst_RecExportSim::deletion()
{
    QFETCH(bool, cms);
    QFETCH(QList<int>, selected);
    QFETCH(bool, keepFiles);
    QFETCH(QString, sent);
    SignIn(cms);
    QVERIFY(OpenTab());
    Select(selected);
    // Brings the button up to date at once, instead of waiting for whatever normally triggers this
    // after a change of selection.
    m_tab->SlotUpdateBtnStatus();
    QVERIFY(m_tab->GetDeleteButton()->isEnabled());
    m_tab->SlotDelete();
    if (sent.isEmpty()) {
        BorvMsgWidget *box = VisibleBox();
        QVERIFY(box);
        QVERIFY(box->GetMsgLabel()->text().contains(QStringLiteral("Failed to connect to the client.")));
        // Waits for the client to fall silent first; counting at once would miss a request that
        // was still on its way.
        QVERIFY(WebApiIdle::Wait());
        QCOMPARE(SimState()["deletes"].size(), 0u);
        return;
    }
    RecExportDeleteMsgBox *question = nullptr;
    // The question is a class of its own, so it is searched for by that type rather than through
    // VisibleBox().
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *found = qobject_cast<RecExportDeleteMsgBox *>(widget); found && found->isVisible())
            question = found;
    }
    QVERIFY(question);
    // Deleting the files is preselected; a row that keeps them has to change the choice itself.
    QVERIFY(question->GetDeleteRadio()->isChecked());
    if (keepFiles)
        question->GetKeepRadio()->setChecked(true);
    question->GetButton(BOTTOM_BTN_OK)->click();
    QTRY_COMPARE_WITH_TIMEOUT(SimState()["deletes"].size(), 1u, kWaitMs);
    const Json::Value call = SimState()["deletes"][0];
    // A list of one id arrives as a number.
    QCOMPARE(QString::fromStdString(call["exportlist"].isString() ? call["exportlist"].asString()
                                                                    : std::to_string(call["exportlist"].asInt())),
             sent);
    // The radio choice arrives as a number: 1 deletes the exported files along with the tasks, 0
    // keeps them.
    QCOMPARE(call["deletefile"].asInt(), keepFiles ? 0 : 1);
    // The answer to the deletion starts a new load, so both have to end before the rows are looked
    // up.
    QTRY_VERIFY_WITH_TIMEOUT(m_tab->GetDeleteReqId() == 0 && !m_tab->GetStore()->IsLoading(), kWaitMs);
    for (const QString &id : sent.split(QLatin1Char(',')))
        QTRY_COMPARE_WITH_TIMEOUT(Row(id.toInt()), -1, kWaitMs);
}

// ---- Central management's question ----------------------------------------------------------

void tst_RecExportSim::isExporting_data()
{
    QTest::addColumn<QByteArray>("tasks");  // empty: the fixture's
    QTest::addColumn<QList<int>>("servers");
    QTest::addColumn<bool>("exporting");
    // Server 3 is the source of a task that is still exporting; the row below does the same for
    // server 5 as a destination.
    QTest::newRow("source of an exporting task") << QByteArray() << QList<int>{3} << true;
    QTest::newRow("destination of an exporting task") << QByteArray() << QList<int>{5} << true;
    QTest::newRow("a server in no task") << QByteArray() << QList<int>{7, 8} << false;
    // Even with nothing to ask about, the callback has to be called with false, or the caller
    // would wait forever.
    QTest::newRow("no server asked about") << QByteArray() << QList<int>{} << false;
    // The task names server 3 as its source but has status 1, finished. Such a server is free to
    // be removed.
    const QByteArray finishedSource = R"({"tasks": [
        {"id": 31, "name": "Old", "dstdir": "public/o", "srcCrvId": 3, "srcArchId": -1, "srcArchName": "",
         "dstCrvId": 0, "dstDirName": "public", "srcCrvName": "", "start_time": 1, "stop_time": 2,
         "exported_count": 1, "total_count": 1, "status": 1}]})";
    QTest::newRow("only the source of a finished task") << finishedSource << QList<int>{3} << false;
}

void tst_RecExportSim::isExporting()
{
    QFETCH(QByteArray, tasks);
    QFETCH(QList<int>, servers);
    QFETCH(bool, exporting);
    SignIn(true);
    if (!tasks.isEmpty())
        SetTasks(tasks);
    // A tab that was never shown answers from the server too.
    RecExportWidget tab(nullptr);
    // A list rather than a single bool, so that no answer yet can be told apart from the answer
    // false.
    QList<bool> answers;
    tab.IsExporting(servers, [&answers](bool answer) { answers << answer; });
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1, kWaitMs);
    QCOMPARE(answers.first(), exporting);
    // Asking must not build the tab as a side effect, since central management may ask while the
    // tab has never been opened.
    QVERIFY(!tab.IsBuilt());
}

void tst_RecExportSim::emptyListHintOpensTheWizard()
{
    SignIn(false);
    // An empty task list, set before the tab opens, makes the hint appear with the first load.
    SetTasks(R"({"tasks": []})");
    QVERIFY(OpenTab());
    QVERIFY(m_tab->IsHintShown());
    QVERIFY(m_tab->GetHint()->GetText().contains(QStringLiteral("#REC_EXPORT")));
    // Sends what a click on the link in the hint would send, without having to find the link's
    // position on the screen.
    emit m_tab->GetHint()->SigLinkActivated(QStringLiteral("#REC_EXPORT"));
    RecExportWizard *wizard = nullptr;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *found = qobject_cast<RecExportWizard *>(widget); found && found->isVisible())
            wizard = found;
    }
    QVERIFY(wizard);
}

void tst_RecExportSim::refreshReturnsToTheFirstPage()
{
    SignIn(false);
    // 150 tasks at 100 to a page make two pages, the second with the remaining 50.
    SetTasks(R"({"many": 150})");
    QVERIFY(OpenTab());
    QCOMPARE(m_tab->GetModel()->rowCount(), 100);
    // The pages follow the server's total, so the second page can be reached.
    QCOMPARE(m_tab->GetPageBar()->GetPageCount(), 2);
    // Pages are counted from 0, so this is the second one. Setting it only moves the page bar; the
    // slot called next makes the tab load that page.
    m_tab->GetPageBar()->SetCurrentPage(1);
    m_tab->SlotPageBtnClicked(PAGEBAR_BTN_NEXT);
    QTRY_COMPARE_WITH_TIMEOUT(m_tab->GetModel()->rowCount(), 50, kWaitMs);
    // The start sent is the page number times the page size: 1 * 100.
    QCOMPARE(SimState()["loads"][1]["start"].asInt(), 100);
    m_tab->SlotPageBtnClicked(PAGEBAR_BTN_REFRESH);
    QTRY_COMPARE_WITH_TIMEOUT(m_tab->GetModel()->rowCount(), 100, kWaitMs);
    // Refreshing goes back to the first page and doesn't reload the one shown, so the bar and the
    // start sent must both be 0 again.
    QCOMPARE(m_tab->GetPageBar()->GetCurrentPage(), 0);
    QCOMPARE(SimState()["loads"][2]["start"].asInt(), 0);
}

// ---- The wizard ---------------------------------------------------------------------------------

void tst_RecExportSim::wizardFromAddToDelete()
{
    SignIn(false);
    // Times shown on the client's clock, the server's 90 s behind it.
    TimeInfo *times = GlobalStore::GetTimeInfo();
    // Chooses the client's clock for display, which makes the difference between the clocks matter
    // in the rest of the test.
    times->SetTimeSource(true);
    times->ParseTimeDiff(QDateTime::currentDateTime()
                             .toTimeZone(times->GetServerZone())
                             .addSecs(-90)
                             .toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")));
    QCOMPARE(times->GetTimeDiff(), 90);
    // The clock difference is global and would shift the times in later tests. The guard sets it
    // back to none even when a check below returns early.
    auto sameClock = qScopeGuard([times] {
        times->ParseTimeDiff(QDateTime::currentDateTime()
                                 .toTimeZone(times->GetServerZone())
                                 .toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")));
    });
    QVERIFY(OpenTab());
    // Noted before the wizard opens, so that a run across midnight can accept either day further
    // down.
    const QDate before = ServerClock::Today();
    // The wizard may delete itself when it closes after saving; the QPointer makes that visible
    // instead of dangling.
    QPointer<RecExportWizard> wizard = OpenWizard();
    QVERIFY(wizard);
    QCOMPARE(wizard->size(), QSize(836, 435));
    ExportDestPage *dest = wizard->GetDestPage();
    // Plain host: no destination server row; "public" preselected among the host's folders.
    QVERIFY(!dest->GetDstCombo()->isVisibleTo(dest));
    QTRY_COMPARE_WITH_TIMEOUT(dest->GetShareCombo()->currentText(), QStringLiteral("public"), kWaitMs);
    // The folder without display text is not offered.
    QCOMPARE(dest->GetShareCombo()->count(), 3);
    // No name: the invalid-form warning, no name check.
    Next(wizard);
    QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(dest));
    // An empty name has to be caught on the client; a request here would mean that the form was
    // sent unchecked.
    QCOMPARE(SimState()["checks"].size(), 0u);

    QVERIFY(ToCameraPage(wizard, QStringLiteral("Night shift")));
    const Json::Value check = SimState()["checks"][0];
    QCOMPARE(check["name"].asString(), std::string("Night shift"));
    QCOMPARE(check["share"].asString(), std::string("public"));
    QCOMPARE(check["crvId"].asInt(), 0);
    ExportCamPage *cams = wizard->GetCamPage();
    // Every camera of the host's camera list.
    QCOMPARE(cams->GetModel()->rowCount(), 14);
    // Nothing ticked: the page's own message.
    Next(wizard);
    QVERIFY(VisibleBox());
    QVERIFY(VisibleBox()->GetMsgLabel()->text().contains(QStringLiteral("Please select at least one camera.")));
    VisibleBox()->close();
    // Check-all ticks every camera that may be ticked.
    cams->GetHeader()->CheckAll(cams->GetTable()->model(), ExportCamPage::COL_CHECK, true);
    // Collects the ids of the cameras that aren't locked straight from the model, as an
    // independent list to compare the page's own selection with.
    QList<int> open;
    for (int row = 0; row < cams->GetModel()->rowCount(); ++row) {
        if (!cams->GetModel()->item(row, 0)->data(BORV_ROLE_CELL_DISABLED).toBool())
            open << cams->GetModel()->item(row, ExportCamPage::COL_CHECK)->data(ExportCamPage::kRoleCamId).toInt();
    }
    QVERIFY(!open.contains(7));
    // Compared as lists, so the order of the rows counts as well as the ids.
    QCOMPARE(cams->GetSelectedCamIds(), open);
    Next(wizard);
    QVERIFY(wizard->GetPeriodPage() && wizard->CurrentPage() == wizard->GetPeriodPage());
    // Today to tomorrow, of the day the wizard was opened on (the day may turn before the end).
    const QDate day = wizard->GetPeriodPage()->GetStartField()->GetDateField()->GetDate();
    QVERIFY2(day == before || day == ServerClock::Today(), qPrintable(day.toString(Qt::ISODate)));
    // The default period runs to the following day, which becomes the one-day difference checked
    // in the saved parameters.
    QCOMPARE(wizard->GetPeriodPage()->GetStopField()->GetDateField()->GetDate(), day.addDays(1));

    // Attached before Finish is clicked, so the signal is counted however quickly the save is
    // answered.
    QSignalSpy refresh(wizard.data(), &RecExportWizard::SigRefresh);
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QTRY_COMPARE_WITH_TIMEOUT(SimState()["saves"].size(), 1u, kWaitMs);
    // Only the signed-in server takes part: no file-service check.
    QCOMPARE(SimState()["sambaChecks"].size(), 0u);
    const Json::Value save = SimState()["saves"][0];
    QCOMPARE(save["name"].asString(), std::string("Night shift"));
    QCOMPARE(save["srcCrvId"].asInt(), 0);
    QCOMPARE(save["dstCrvId"].asInt(), 0);
    // -1 means that no archiving task is the source; 0 in srcCrvId is the signed-in server itself.
    QCOMPARE(save["srcArchId"].asInt(), -1);
    QCOMPARE(save["dstdir"].asString(), std::string("public"));
    QCOMPARE(save["freesize"].asInt(), 2048);
    QCOMPARE(save["isoverwrite"].asBool(), false);
    QStringList openIds;
    for (int id : open)
        openIds << QString::number(id);
    // The cameras go out as one text with the ids joined by commas, in the order of the rows.
    QCOMPARE(QString::fromStdString(save["camlistid"].asString()), openIds.join(','));
    const qint64 start = save["start_time"].asInt64();
    const qint64 stop = save["stop_time"].asInt64();
    // The difference is compared and not the two times themselves, which depend on the day of the
    // run: one day is 86400 s.
    QCOMPARE(stop - start, qint64(86400));
    // Either ending is accepted, the wizard deleted or only hidden.
    QTRY_VERIFY_WITH_TIMEOUT(!wizard || !wizard->isVisible(), kWaitMs);
    QCOMPARE(refresh.count(), 1);

    // The new task runs in the list and is deleted again.
    QTRY_COMPARE_WITH_TIMEOUT(m_tab->GetModel()->rowCount(), 6, kWaitMs);
    const int id = SimState()["tasks"][5]["id"].asInt();
    QTRY_VERIFY_WITH_TIMEOUT(Cell(id, RecExportWidget::COL_STATUS).startsWith(QStringLiteral("Exporting")), kWaitMs);
    QCOMPARE(Cell(id, RecExportWidget::COL_NAME), QStringLiteral("Night shift"));
    // Listed at the times entered (today 00:00 to tomorrow 00:00), whatever the difference
    // between the server's clock and the client's.
    QCOMPARE(Cell(id, RecExportWidget::COL_START),
             DateTimeFormatter::DateTime2DateTimeStr(QDateTime(day, QTime(0, 0)), false));
    QCOMPARE(Cell(id, RecExportWidget::COL_STOP),
             DateTimeFormatter::DateTime2DateTimeStr(QDateTime(day.addDays(1), QTime(0, 0)), false));
    // A reload that is still running could rebuild the rows and drop the selection made next, so
    // the load has to end first.
    QTRY_VERIFY_WITH_TIMEOUT(!m_tab->GetStore()->IsLoading(), kWaitMs);
    Select({id});
    // Calls the slot behind the question box directly with the choice to delete the files; the box
    // itself is covered by the deletion test.
    m_tab->SlotDeleteConfirmed(1);
    QTRY_COMPARE_WITH_TIMEOUT(Row(id), -1, kWaitMs);
    QCOMPARE(SimState()["tasks"].size(), 5u);
}

void tst_RecExportSim::nameChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("share");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<bool>("movesOn");
    // The name of an existing archive may be reused, but only after a question. This row answers
    // yes and the next one no, and only yes leads to the camera page.
    QTest::newRow("in use, overwritten") << "Lobby week" << "public"
                                         << "The archive name is already in use. Do you want to overwrite it?" << true
                                         << true;
    QTest::newRow("in use, kept") << "Lobby week" << "public"
                                  << "The archive name is already in use. Do you want to overwrite it?" << false
                                  << false;
    // A refusal of this kind comes as a plain message with no choice, so the wizard stays where it
    // is whatever the user does.
    QTest::newRow("taken otherwise") << "System" << "public" << "The name is in use." << false << false;
    QTest::newRow("no access to the folder") << "Fresh" << "backup"
                                             << "You are not authorized to access the shared folder." << false << false;
}

void tst_RecExportSim::nameChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, share);
    QFETCH(QString, message);
    QFETCH(bool, answerYes);
    QFETCH(bool, movesOn);
    SignIn(false);
    QVERIFY(OpenTab());
    QPointer<RecExportWizard> wizard = OpenWizard();
    QVERIFY(wizard);
    ExportDestPage *dest = wizard->GetDestPage();
    // The folders have to be loaded before one can be chosen by its text; findText() would give -1
    // on an empty list.
    QTRY_VERIFY_WITH_TIMEOUT(dest->GetShareCombo()->count() > 0 && dest->GetPendingReqId() == 0, kWaitMs);
    dest->GetShareCombo()->setCurrentIndex(dest->GetShareCombo()->findText(share));
    dest->GetNameEdit()->setText(name);
    Next(wizard);
    QTRY_VERIFY_WITH_TIMEOUT(VisibleBox(), kWaitMs);
    BorvMsgWidget *box = VisibleBox();
    QVERIFY2(box->GetMsgLabel()->text().contains(message), qPrintable(box->GetMsgLabel()->text()));
    // Answers by sending the box's own signals. A message ending in a question mark expects yes or
    // no; the other messages are only closed.
    if (answerYes)
        emit box->SigYesClicked();
    else if (message.endsWith(QLatin1Char('?')))
        emit box->SigNoClicked();
    box->close();
    // The wizard is masked while a check is under way, so the current page is compared only after
    // the mask has gone.
    QTRY_VERIFY_WITH_TIMEOUT(!wizard->IsMasking(), kWaitMs);
    QCOMPARE(wizard->GetCamPage() != nullptr && wizard->CurrentPage() == wizard->GetCamPage(), movesOn);
    // Both rows with a question expect the flag to be set, the one answered with no included.
    if (message.endsWith(QLatin1Char('?')))
        QVERIFY(dest->IsOverwrite());
}

void tst_RecExportSim::cameraRowsAndMigration()
{
    SignIn(false);
    QVERIFY(OpenTab());
    QPointer<RecExportWizard> wizard = OpenWizard();
    QVERIFY(wizard);
    QVERIFY(ToCameraPage(wizard, QStringLiteral("Cameras")));
    ExportCamPage *cams = wizard->GetCamPage();
    QStandardItemModel *model = cams->GetModel();
    // Server 0 and archiving task -1 ask for the cameras of the signed-in host itself.
    QCOMPARE(SimState()["camEnums"][0]["crvId"].asInt(), 0);
    QCOMPARE(SimState()["camEnums"][0]["archId"].asInt(), -1);
    QCOMPARE(model->headerData(ExportCamPage::COL_STATUS, Qt::Horizontal).toString(), QStringLiteral("Status"));
    // Finds a camera's row by the name shown, or gives -1. The two rows used as indexes below are
    // checked for that first.
    auto rowOf = [model](const QString &name) {
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->item(row, ExportCamPage::COL_NAME)->text() == name)
                return row;
        }
        return -1;
    };
    // The migrating camera (Storage Room): locked and explained on every cell.
    const int migrating = rowOf(QStringLiteral("Storage Room"));
    const int parking = rowOf(QStringLiteral("Parking Lot"));
    QVERIFY(migrating >= 0 && parking >= 0);
    // The lock sits on the cell in the first column, the one that holds the tick, while the
    // explanation has to be on the whole row.
    QVERIFY(model->item(migrating, 0)->data(BORV_ROLE_CELL_DISABLED).toBool());
    for (int column = 0; column < ExportCamPage::COL_COUNT; ++column)
        QCOMPARE(model->item(migrating, column)->toolTip(),
                 QStringLiteral("Cannot export camera recordings during migration."));
    QVERIFY(model->item(rowOf(QStringLiteral("Lobby")), 0)->toolTip().isEmpty());
    // Addresses sort by their numeric key (10.0.0.17 before 127.0.0.1, as 10.0.0.6 before 10.0.0.17).
    QCOMPARE(model->item(migrating, ExportCamPage::COL_ADDRESS)->data(ExportCamPage::kRoleChecked).toString(),
             GetIpWithoutDots(QStringLiteral("10.0.0.17")));
    QCOMPARE(model->item(parking, ExportCamPage::COL_ADDRESS)->data(ExportCamPage::kRoleChecked).toString(),
             GetIpWithoutDots(QStringLiteral("127.0.0.1")));
    // The keys are compared as text, so they must order addresses correctly as plain strings.
    QVERIFY(model->item(migrating, ExportCamPage::COL_ADDRESS)->data(ExportCamPage::kRoleChecked).toString() <
            model->item(parking, ExportCamPage::COL_ADDRESS)->data(ExportCamPage::kRoleChecked).toString());
    // Sets the tick in the model, as a click would; the parking camera has id 2.
    model->item(parking, 0)->setData(true, ExportCamPage::kRoleChecked);
    QCOMPARE(cams->GetSelectedCamIds(), QList<int>{2});
    // Back, a new name, on again: the same source keeps the list and its ticks.
    wizard->GetBottomBarButton(BOTTOM_BTN_PREVIOUS)->click();
    QVERIFY(ToCameraPage(wizard, QStringLiteral("Cameras two")));
    // Still one request for cameras after the second visit. Loading the list again would clear the
    // ticks the user had made.
    QCOMPARE(SimState()["camEnums"].size(), 1u);
    QCOMPARE(cams->GetSelectedCamIds(), QList<int>{2});
}

void tst_RecExportSim::archivingTaskSource()
{
    SignIn(false);
    QVERIFY(OpenTab());
    // The source row depends on there being an archiving task, so a missing one is reported here
    // and not as a puzzling failure below.
    QVERIFY(GlobalStore::GetArchInfo()->HasArchTask());
    QPointer<RecExportWizard> wizard = OpenWizard();
    QVERIFY(wizard);
    ExportDestPage *dest = wizard->GetDestPage();
    QVERIFY(dest->GetSrcCombo()->isVisibleTo(dest));
    // The source list is searched by the whole source description wrapped in a QVariant, not by a
    // number or a text.
    const QVariant key = QVariant::fromValue(GlobalStore::GetArchInfo()->GetSrcInfo(81));
    const int row = dest->GetSrcCombo()->GetItemIdxByKey(key);
    QVERIFY(row >= 0);
    dest->GetSrcCombo()->SetCurrentIndex(row);
    QCOMPARE(dest->GetSrcCrvId(), 0);
    // Picking the archiving task sets the task id and leaves the source server at 0.
    QCOMPARE(dest->GetSrcArchId(), 81);
    QVERIFY(ToCameraPage(wizard, QStringLiteral("Pulled")));
    ExportCamPage *cams = wizard->GetCamPage();
    QCOMPARE(SimState()["camEnums"][0]["archId"].asInt(), 81);
    // For an archiving task the column that otherwise shows the camera's state shows the space
    // taken up, under another heading.
    QCOMPARE(cams->GetModel()->headerData(ExportCamPage::COL_STATUS, Qt::Horizontal).toString(),
             QStringLiteral("Occupied (GB)"));
    QCOMPARE(cams->GetModel()->item(0, ExportCamPage::COL_STATUS)->text(), QStringLiteral("37"));
    // The size is plain information, so it has to use the normal text colour and none meant for a
    // camera state.
    QCOMPARE(cams->GetModel()->item(0, ExportCamPage::COL_STATUS)->foreground().color(),
             GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    cams->GetModel()->item(1, 0)->setData(true, ExportCamPage::kRoleChecked);
    // Builds the parameters without pressing Finish, so the test needn't fill in the period page
    // and no task is created.
    const Json::Value params = wizard->MakeSubmitParams();
    QCOMPARE(params["srcArchId"].asInt(), 81);
    QCOMPARE(params["srcArchName"].asString(), std::string("Nightly pull"));
    QCOMPARE(params["srcCrvId"].asInt(), 0);
    QCOMPARE(params["camlistid"].asString(), std::string("5"));
}

void tst_RecExportSim::periodRules_data()
{
    QTest::addColumn<int>("startDays");
    QTest::addColumn<int>("startSlot");  // 15-minute steps from midnight
    QTest::addColumn<int>("stopDays");
    QTest::addColumn<int>("stopSlot");
    QTest::addColumn<bool>("valid");
    QTest::newRow("the defaults: today to tomorrow") << 0 << 0 << 1 << 0 << true;
    // Slot 8 is 8 * 15 minutes, 02:00. An empty period is refused just like a reversed one.
    QTest::newRow("start and stop equal") << 0 << 8 << 0 << 8 << false;
    // The start is tomorrow at 00:00 and the stop is today at 23:45 (slot 95), a quarter of an
    // hour too early. The later slot number alone must not make it valid.
    QTest::newRow("stop before start") << 1 << 0 << 0 << 95 << false;
    // From 02:00 to 02:15, one step of the time list and so the shortest period that can be
    // chosen: 900 s.
    QTest::newRow("a quarter of an hour") << 0 << 8 << 0 << 9 << true;
}

void tst_RecExportSim::periodRules()
{
    QFETCH(int, startDays);
    QFETCH(int, startSlot);
    QFETCH(int, stopDays);
    QFETCH(int, stopSlot);
    QFETCH(bool, valid);
    SignIn(false);
    const QDate before = ServerClock::Today();
    // The page is used on its own, without a wizard, so the rules are checked without the pages
    // before it.
    ExportPeriodPage page;
    // The page's today (the day may turn while it is made).
    const QDate today = page.GetStartField()->GetDateField()->GetDate();
    QVERIFY2(today == before || today == ServerClock::Today(), qPrintable(today.toString(Qt::ISODate)));
    QCOMPARE(page.GetStartField()->GetTimeField()->GetCurrentTimeInSec(), 0);
    // The offsets are added to the day the page shows and not to a new reading of the clock, so
    // the row means the same across midnight.
    page.GetStartField()->GetDateField()->SetDate(today.addDays(startDays));
    page.GetStartField()->GetTimeField()->setCurrentIndex(startSlot);
    page.GetStopField()->GetDateField()->SetDate(today.addDays(stopDays));
    page.GetStopField()->GetTimeField()->setCurrentIndex(stopSlot);
    // A refused range has shown its own message.
    QCOMPARE(page.ValidatePage(), valid ? VALIDATE_PASS : VALIDATE_ERROR_SHOWN);
    // A refused period has nothing to submit, so the parameters are checked for valid rows only.
    if (!valid)
        return;
    Json::Value params(Json::objectValue);
    page.FillSubmitInfo(params);
    QVERIFY(params["start_time"].isInt64() && params["stop_time"].isInt64());
    // Only the length is compared: the default row gives 1 * 86400 + 0 * 900, the last one 0 *
    // 86400 + 1 * 900.
    QCOMPARE(params["stop_time"].asInt64() - params["start_time"].asInt64(),
             qint64(stopDays - startDays) * 86400 + qint64(stopSlot - startSlot) * 900);
}

void tst_RecExportSim::centralManagementWizard_data()
{
    QTest::addColumn<bool>("sambaOn");
    QTest::addColumn<int>("saveError");
    QTest::newRow("file service off: asked, yes") << false << 0;
    QTest::newRow("file service on: saved at once") << true << 0;
    // The file service is on in this row, so no question comes first and the error meets the save
    // itself.
    QTest::newRow("central management turned off") << true << 407;
}

void tst_RecExportSim::centralManagementWizard()
{
    QFETCH(bool, sambaOn);
    QFETCH(int, saveError);
    SignIn(true);
    // The setting is keyed by server id: the service is reported as running on recording server 3.
    if (sambaOn)
        SetTasks(R"({"samba": {"3": true}})");
    // Makes the simulator refuse the coming "Save" with this error number; the text sent is
    // {"saveError": 407}.
    if (saveError)
        SetTasks(QByteArray(R"({"saveError": )") + QByteArray::number(saveError) + "}");
    QVERIFY(OpenTab());
    QPointer<RecExportWizard> wizard = OpenWizard();
    QVERIFY(wizard);
    ExportDestPage *dest = wizard->GetDestPage();
    // Destinations: the host and the normal recording server 3, not the offline 5.
    QVERIFY(dest->GetDstCombo()->isVisibleTo(dest));
    QCOMPARE(dest->GetDstCombo()->count(), 2);
    // The host stands at index 0 and server 3 at index 1, the indexes used to switch between them
    // below.
    QCOMPARE(dest->GetDstCombo()->itemData(1).toInt(), 3);
    // Recording server 3 as destination: its folders, "public" preselected.
    QTRY_VERIFY_WITH_TIMEOUT(dest->GetPendingReqId() == 0 && dest->GetShareCombo()->count() > 0, kWaitMs);
    dest->GetDstCombo()->setCurrentIndex(1);
    // A recorded folder request has to be there as well; right after the switch the pending id
    // alone could still be 0 from before.
    QTRY_VERIFY_WITH_TIMEOUT(SimState()["shareLists"].size() > 0 && dest->GetPendingReqId() == 0, kWaitMs);
    QCOMPARE(dest->GetShareCombo()->count(), 2);
    QCOMPARE(dest->GetShareCombo()->currentText(), QStringLiteral("public"));
    dest->GetDstCombo()->setCurrentIndex(0);
    // The count of 3 tells the host's folders from the two of server 3, so the wait can't end on
    // the list of the server just left.
    QTRY_VERIFY_WITH_TIMEOUT(dest->GetPendingReqId() == 0 && dest->GetShareCombo()->count() == 3, kWaitMs);
    // Source: recording server 3; its cameras go out by their ids on that server.
    const QVariant key = QVariant::fromValue(GlobalStore::GetSrcList()->GetServSrcInfo(3));
    dest->GetSrcCombo()->SetCurrentIndex(dest->GetSrcCombo()->GetItemIdxByKey(key));
    QCOMPARE(dest->GetSrcCrvId(), 3);
    QVERIFY(ToCameraPage(wizard, QStringLiteral("Dock copy")));
    ExportCamPage *cams = wizard->GetCamPage();
    QCOMPARE(cams->GetModel()->rowCount(), 2);
    cams->GetHeader()->CheckAll(cams->GetTable()->model(), ExportCamPage::COL_CHECK, true);
    // These are the ids the cameras have on recording server 3, and the same ids are expected in
    // the saved list.
    QCOMPARE(cams->GetSelectedCamIds(), (QList<int>{7, 8}));
    Next(wizard);
    QSignalSpy refresh(wizard.data(), &RecExportWizard::SigRefresh);
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QTRY_COMPARE_WITH_TIMEOUT(SimState()["sambaChecks"].size(), 1u, kWaitMs);
    // The source server and the destination are both asked about, as one text. With only the host
    // taking part, as in the plain wizard test, no such check is sent.
    QCOMPARE(SimState()["sambaChecks"][0].asString(), std::string("3,0"));
    if (!sambaOn) {
        QTRY_VERIFY_WITH_TIMEOUT(VisibleBox(), kWaitMs);
        QVERIFY(VisibleBox()->GetMsgLabel()->text().contains(
            QStringLiteral("Windows File Service will be enabled for this action. Do you want to continue?")));
        // Saving has to wait for this answer; in the rows with the service on, the save must
        // follow without any question.
        emit VisibleBox()->SigYesClicked();
        VisibleBox()->close();
    }
    QTRY_COMPARE_WITH_TIMEOUT(SimState()["saves"].size(), 1u, kWaitMs);
    QCOMPARE(SimState()["saves"][0]["srcCrvId"].asInt(), 3);
    QCOMPARE(SimState()["saves"][0]["camlistid"].asString(), std::string("7,8"));
    // Closed either way; only the accepted task reloads the list; 407 shows no message.
    QTRY_VERIFY_WITH_TIMEOUT(!wizard || !wizard->isVisible(), kWaitMs);
    // A refused save has created no task, so reloading the list would be pointless; the wizard
    // closes all the same.
    QCOMPARE(refresh.count(), saveError ? 0 : 1);
    QVERIFY(!VisibleBox());
}

// Supplies main() with a QApplication. The generated code for the Q_OBJECT class above is included
// right after it, as the class has no header of its own.
QTEST_MAIN(tst_RecExportSim)
#include "tst_RecExportSim.moc"
