// The time-lapse task wizard and editor end to end against the simulator, opened from the
// time-lapse app window's task list: a scheduled and a one-time task added (the one-time recording check
// passing or refused), the saved record read back from the server with its day and size limits
// as integers; an edit saved and read back, a refused save keeping the edits, and the editor of a
// task the server no longer lists, which cannot save. The task list's commands (enable,
// disable, delete keeping or removing the recordings, the yes/no question for deleted tasks, a
// refusal told) followed by the host's pushes or, for recording server 3, by a fetch again; the
// recording tab listed, filtered, locked and deleted (a refusal told), following pushes and the
// task queue; the player opened from it (a still-recording one flushed first, no time labels,
// nothing without the play right).
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabBar>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/archiving/ArchivingSchedulePicker.h"
#include "apps/recording/RecUtils.h"
#include "apps/timelapse/TimeLapseEditor.h"
#include "apps/timelapse/TimeLapseFilter.h"
#include "apps/timelapse/TimeLapseGeneralPage.h"
#include "apps/timelapse/TimeLapsePageMgr.h"
#include "apps/timelapse/TimeLapsePlayerWidget.h"
#include "apps/timelapse/TimeLapseRecListWidget.h"
#include "apps/timelapse/TimeLapseSettingPage.h"
#include "apps/timelapse/TimeLapseStoragePage.h"
#include "apps/timelapse/TimeLapseTaskListWidget.h"
#include "apps/timelapse/TimeLapseUtils.h"
#include "apps/timelapse/TimeLapseWidget.h"
#include "apps/timelapse/TimeLapseWizard.h"
#include "common/WebApiIdle.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/view/BorvBaseView.h"
#include "skin/Skin.h"
#include "store/BorvTimeLapseInfo.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/ServerApart.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/CategoryResizePanel.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/datetime/ServerClock.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/tab/BorvLazyTabPage.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvRadioMsgWidget.h"
#include "widget/window/BorvWizardPage.h"

using TestSupport::kWaitMs;

namespace {

// Drives a real time-lapse window against a simulator and checks both ends of an action: what the
// widgets show and what the simulator's request log received. init() signs in, fills the shared
// task cache, builds the window and stores the log's length in m_logFrom; Requests() and Calls()
// read from that mark on, so setup traffic is not counted. cleanup() lifts the simulated refusal,
// then stops the push sources before it frees the windows and the dialog they stand on. Results
// that depend on a reply are polled for up to kWaitMs, while local decisions are compared at once.
Json::Value Refuse(const Json::Value &code)
{
    // A null code goes out as an explicit null member, not as an absent one. cleanup() posts that
    // form to switch the refusal off, and refusedSave() posts 400 to switch it on.
    Json::Value body(Json::objectValue);
    body["refuse"] = code;
    return body;
}

}  // namespace

// The simulator and the global managers live for the whole run, the dialog and the window for one
// test. Tests that count rows start from 8 tasks and 7 recordings, so what one test adds or
// deletes must not carry over into the next.
class tst_TimeLapseSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void listsTasks();
    void categoryPanelKeepsItsWidth();
    void wizardAdds_data();
    void wizardAdds();
    void wizardRefusesAnEmptyRange();
    void newTaskRangeFromTheServersToday();
    void editSaveReadBack_data();
    void editSaveReadBack();
    void refusedSave();
    void taskNoLongerListed();
    void nameRules_data();
    void nameRules();
    void mergedRecord_data();
    void mergedRecord();
    void dirtyAndLocks();
    void oneTimeLock();
    void taskCommands_data();
    void taskCommands();
    void refusedTaskCommand();
    void recordingServerRefetches();
    void recordingsTabBuiltWhenFirstShown_data();
    void recordingsTabBuiltWhenFirstShown();
    void recordingsListedAndFiltered();
    void recordingCommands();
    void recordingPushes();
    void playerOpens_data();
    void playerOpens();

private:
    void InitWindow();
    // Parameters of the matching requests since m_logFrom. With crvId 0 the API and method are
    // matched directly and "params" is returned; with a positive id the call is looked for inside
    // the CMS redirect, and its "webAPI" object is returned. The id just picks the form and is not
    // compared with the server named in the request.
    QList<Json::Value> Calls(const char *api, const char *method, int crvId);
    TimeLapseWidget *OpenWindow(int crvId);
    bool LoadTasks();
    QList<Json::Value> Requests(const char *method);
    BorvMsgWidget *ShownBox() const;
    QString StatusOf(TimeLapseEditor *editor) const;
    TimeLapseEditor *OpenEditor(int taskId);
    void SetRange(TimeLapseGeneralPage *page, int start, int end);

    SimServer m_sim;
    // Owned by the test: made in InitWindow(), deleted in cleanup() and set back to null there, so
    // that a second cleanup() has nothing left to delete.
    FakeMainDialog *m_dialog = nullptr;
    // Made through the window manager, which may also destroy it. The QPointer then turns null
    // instead of dangling.
    QPointer<TimeLapseWidget> m_window;
    // Index of the first log entry that belongs to the running test.
    Json::ArrayIndex m_logFrom = 0;
};

// Runs once, before the first test. The web API manager, the global store and the task queue made
// here are shared by the tests, while the mask manager, the app factory and the window manager are
// set up again for each window.
void tst_TimeLapseSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    // The simulator's own error text goes into the failure message, as a bare false would not tell
    // why it did not start.
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
}

// The push socket and the web API manager go before the simulator stops, so neither is left
// talking to a server that has ended.
void tst_TimeLapseSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_TimeLapseSim::init()
{
    RecSimSession::SignIn(m_sim, "admin", false);
    // A failed check inside a helper returns from the helper alone, not from its caller. The
    // failure therefore has to be looked up here, or a window would be built without a session.
    if (QTest::currentTestFailed())
        return;
    InitWindow();
}

// Called by init() and once more by playerOpens() for another account. The order matters: the task
// cache is filled before the window opens, and the app factory is installed and the apps
// registered before the window manager is asked to create one.
void tst_TimeLapseSim::InitWindow()
{
    QVERIFY(LoadTasks());
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    // The third argument is the recording server's id: 0 is the host itself, and
    // recordingServerRefetches() opens the window for 3 through OpenWindow(). The cast gives null
    // for a window of another class, which the check after it catches.
    m_window = qobject_cast<TimeLapseWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_TIME_LAPSE, 0, nullptr));
    QVERIFY(m_window);
    m_window->resize(1000, 700);
    m_window->Show(nullptr);
    // Taken last, so that requests logged up to here, such as the one from LoadTasks(), are left
    // out. If the log holds 12 entries now, Requests() and Calls() start reading at index 12.
    m_logFrom = m_sim.Log().size();
}

// Runs after each test, a failed one included, and is called directly by playerOpens() in the
// middle of a test. It must therefore leave a state from which SignIn() and InitWindow() can start
// again.
void tst_TimeLapseSim::cleanup()
{
    // The refusal set by refusedSave() is kept in the simulator, not in the window, so tearing the
    // widgets down does not end it. It is lifted whether or not this test set one.
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/timelapse"),
                          Refuse(Json::Value()))["success"].asBool());
    // A test may end with a wizard, a message box or an editor still open. They are marked for
    // deletion rather than deleted on the spot, because deleting one could destroy another that it
    // owns and leave a dangling pointer further on in this list.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<BorvWizard *>(widget) || qobject_cast<BorvMsgWidget *>(widget) ||
            qobject_cast<TimeLapseEditor *>(widget))
            widget->deleteLater();
    }
    // The task queue and the push socket stop first, so that no late message reaches widgets that
    // are being destroyed.
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    // Deleted after the window manager is freed, because the window was created on this dialog's
    // screen.
    delete m_dialog;
    m_dialog = nullptr;
    // Carries out the pending deleteLater() calls now. The windows marked above are then gone
    // before the next test starts, where ShownBox() expects a single visible message box.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Fetches the host's tasks from the server into the shared cache again, which is how the tests
// read back what was really stored. Returns false if there is no cache or if no answer is
// signalled within kWaitMs.
bool tst_TimeLapseSim::LoadTasks()
{
    BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo();
    if (!cache)
        return false;
    // Set up before Load(), so that an answer given inside the call is recorded too.
    QSignalSpy loaded(cache, &BorvTimeLapseInfo::SigLoadTimeLapseInfoBack);
    cache->Load(0);
    // The count is looked at first because wait() waits for a further signal: if Load() had
    // already answered, wait() alone would run into its timeout.
    return loaded.count() > 0 || loaded.wait(kWaitMs);
}

// Whole log entries of the host's task API since m_logFrom, so callers still pick "params"
// themselves. Calls() covers the other APIs and the redirected requests.
QList<Json::Value> tst_TimeLapseSim::Requests(const char *method)
{
    QList<Json::Value> out;
    const Json::Value log = m_sim.Log();
    for (Json::ArrayIndex i = m_logFrom; i < log.size(); ++i) {
        const Json::Value &entry = log[i];
        if (entry["api"].asString() == "BORV.Vantory.TimeLapse" && entry["api_method"].asString() == method)
            out << entry;
    }
    return out;
}

// Null when no box is visible and also when there are two or more, so a caller that gets a box
// knows it is the single one on show. Question boxes of the same class count as well.
BorvMsgWidget *tst_TimeLapseSim::ShownBox() const
{
    const QList<BorvMsgWidget *> boxes = VisibleWidgets<BorvMsgWidget>();
    return boxes.size() == 1 ? boxes.first() : nullptr;
}

// Reads the label's complete text, since an eliding label may display a shortened one when the
// window is narrow.
QString tst_TimeLapseSim::StatusOf(TimeLapseEditor *editor) const
{
    return editor->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText();
}

// Opens an editor directly, without going through the task list, so an id that the list does not
// hold can be tried too. The tests leave the editors open, and cleanup() finds them among the
// top-level widgets.
TimeLapseEditor *tst_TimeLapseSim::OpenEditor(int taskId)
{
    auto *editor = new TimeLapseEditor(m_window, taskId);
    editor->Show(m_window);
    return editor;
}

// start and end are UTC seconds; TimeInfo turns them into the date and time that the fields
// display. The time is chosen as hh:mm, so seconds would be lost: callers pass whole minutes, such
// as 1704095400, which is 07:50 UTC, and can then expect the same number back.
void tst_TimeLapseSim::SetRange(TimeLapseGeneralPage *page, int start, int end)
{
    TimeInfo *time = GlobalStore::GetTimeInfo();
    const QPair<BorvDateTimeField *, int> fields[] = {{page->GetFromField(), start}, {page->GetToField(), end}};
    for (const auto &field : fields) {
        const QDateTime moment = time->GetDateTimeFromUtc(field.second, true);
        field.first->GetDateField()->SetDate(moment.date());
        BorvTimeField *clock = field.first->GetTimeField();
        const QString text = moment.time().toString(QStringLiteral("hh:mm"));
        // The list may have no entry for this minute. One is then added with the seconds since
        // midnight as its data, for example 7 * 3600 + 50 * 60 = 28200 for 07:50, so that the
        // selection below finds its text.
        if (clock->findText(text) < 0)
            clock->addItem(text, QTime(0, 0).secsTo(moment.time()));
        clock->SelectByText(text, -1);
    }
}

void tst_TimeLapseSim::listsTasks()
{
    // Every task of the host's fixture is a row, in every status category.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->GetTaskList()->GetModel()->rowCount(), 8, kWaitMs);
    // Gathered as a set because the 8 rows share 5 categories: what counts is that each of 0 to 4
    // occurs, not how often.
    QSet<int> categories;
    for (int row = 0; row < m_window->GetTaskList()->GetModel()->rowCount(); ++row)
        categories << TimeLapseUtils::GetStsCateg(m_window->GetTaskList()->GetModel()->index(row, 0));
    QCOMPARE(categories, (QSet<int>{0, 1, 2, 3, 4}));
    // The first row is current: an enabled task the user may edit.
    QCOMPARE(m_window->GetTaskList()->GetSelectedIds(), QList<int>{91});
    QVERIFY(m_window->GetTaskList()->GetEditButton()->isEnabled());
}

// The status entries and their one-digit counts fit the panel's own width: the panel stays
// at it, leaving the list its room (it once measured a tree not laid out yet and widened).
void tst_TimeLapseSim::categoryPanelKeepsItsWidth()
{
    QTRY_COMPARE_WITH_TIMEOUT(m_window->GetTaskList()->GetModel()->rowCount(), 8, kWaitMs);
    BorvCategory *category = m_window->GetTaskList()->GetCategory();
    QVERIFY(category);
    QTRY_VERIFY_WITH_TIMEOUT(!category->IsLoading(), kWaitMs);
    // Lets queued resize and layout events run before the width is read, as a widening that was
    // still pending would otherwise go unnoticed.
    QCoreApplication::processEvents();
    // The expected width is read from the skin, so a changed skin value does not break the test.
    QCOMPARE(category->GetLeftPanel()->width(),
             GetSkinInstance()->GetInt(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::CATEGORY_WIDTH));
}

void tst_TimeLapseSim::wizardAdds_data()
{
    // Type 1 is a one-time task and type 2 a scheduled one. The scheduled row leaves start and end
    // at 0 because wizardAdds() sets a range for type 1 alone; checkPasses likewise matters just
    // for type 1.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("checkPasses");
    // The Lobby camera (1) recorded from 1704096000 to 1704097500.
    QTest::newRow("scheduled, no recording check") << 2 << 0 << 0 << true;
    // Begins 1704096000 - 1704095400 = 600 seconds before the recording and ends 1704099000 -
    // 1704097500 = 1500 seconds after it, so the footage lies wholly inside the range.
    QTest::newRow("one-time over recordings") << 1 << 1704095400 << 1704099000 << true;
    // One hour that ends 1704096000 - 1703005200 = 1090800 seconds, more than 12 days, before the
    // recording begins. The range itself is valid, so the refusal has to come from the server's
    // check.
    QTest::newRow("one-time before any recording") << 1 << 1703001600 << 1703005200 << false;
}

// Walks the wizard's three pages to Finish, then reads the task back. The size of the page history
// tells how far the wizard has come: 1 on the first page, 2 and 3 after each accepted Next. The
// row whose recording check fails ends on page one.
void tst_TimeLapseSim::wizardAdds()
{
    QFETCH(int, type);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(bool, checkPasses);

    QTest::mouseClick(m_window->GetTaskList()->GetAddButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_window->GetTaskList()->GetWizard() && m_window->GetTaskList()->GetWizard()->isVisible(), kWaitMs);
    TimeLapseWizard *wizard = m_window->GetTaskList()->GetWizard();
    TimeLapsePageMgr *mgr = wizard->GetPageMgr();
    TimeLapseGeneralPage *general = mgr->GetGeneralPage();
    general->GetNameEdit()->setText(QStringLiteral("Added task"));
    // Either outcome is accepted here, a selection that succeeds or camera 1 being chosen already.
    // The compare after it settles which camera the page reports.
    QVERIFY(general->GetCameraCombo()->SelectByData(1, -1) >= 0 || general->GetCamId() == 1);
    QCOMPARE(general->GetCamId(), 1);
    general->GetTypeCombo()->SelectByData(type, -1);
    if (type == 1)
        SetRange(general, start, end);

    QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_NEXT), Qt::LeftButton);
    if (type == 2) {
        QTRY_COMPARE_WITH_TIMEOUT(wizard->GetHistory().size(), 2, kWaitMs);
        // Looked at after the page has turned, so a recording check that was wrongly made for a
        // scheduled task would be in the log by now.
        QVERIFY(Requests("TestRecordingExist").isEmpty());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(Requests("TestRecordingExist").size(), 1, kWaitMs);
        const Json::Value check = Requests("TestRecordingExist").first()["params"];
        // asString() renders a JSON number and a JSON text alike, so the comparison does not
        // depend on how the parameter was encoded.
        QCOMPARE(check["cameraId"].asString(), std::string("1"));
        QCOMPARE(check["recStartTime"].asString(), std::to_string(start));
        QCOMPARE(check["recEndTime"].asString(), std::to_string(end));
        // After a refusal the wizard has to stay on its first page with the mask lifted, so that
        // the user can correct the range. There is no task to read back, and the row ends here.
        if (!checkPasses) {
            QTRY_VERIFY_WITH_TIMEOUT(ShownBox(), kWaitMs);
            QCOMPARE(wizard->GetHistory().size(), 1);
            QVERIFY(!wizard->IsMasking());
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(wizard->GetHistory().size(), 2, kWaitMs);
    }
    QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_NEXT), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(wizard->GetHistory().size(), 3, kWaitMs);
    mgr->GetStoragePage()->GetDaysEdit()->setText(QStringLiteral("45"));
    // The wizard is deleted once its save has succeeded, which turns this pointer null. That is
    // the sign waited for below, and the raw pointer must not be used afterwards.
    QPointer<TimeLapseWizard> guard(wizard);
    QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_FINISH), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!guard, kWaitMs);

    const QList<Json::Value> saves = Requests("SaveTask");
    QCOMPARE(saves.size(), 1);
    // A new task is sent as enabled and without an id. An edited one is the reverse, with an id
    // and no "enabled", as editSaveReadBack() checks.
    QCOMPARE(saves.first()["params"]["enabled"].asString(), std::string("true"));
    QVERIFY(!saves.first()["params"].isMember("id"));
    // The record read back from the server: the list holds the new task with the limits as
    // integers.
    QVERIFY(LoadTasks());
    BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo();
    Json::Value added;
    // The server chose the new task's id, which the test does not know, so the task is looked up
    // by its name.
    for (const TimeLapseTaskInfo &task : cache->GetTaskMap(0)) {
        if (task.data["name"] == "Added task")
            added = task.data;
    }
    QVERIFY(added.isObject());
    QCOMPARE(added["type"].asInt(), type);
    QCOMPARE(added["cameraId"].asInt(), 1);
    QVERIFY(added["dayLimit"].isInt());
    QCOMPARE(added["dayLimit"].asInt(), 45);
    QVERIFY(added["sizeLimitGB"].isInt());
    QCOMPARE(added["storagePath"].asString(), std::string("/volume1/wardex"));
    if (type == 1) {
        QCOMPARE(added["recStartTime"].asInt(), start);
        QCOMPARE(added["recEndTime"].asInt(), end);
    }
    QCOMPARE(TimeLapseUtils::ReadCount(added, "dayLimit", 0), 45);
    // The fixture's 8 tasks and the added one.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->GetTaskList()->GetModel()->rowCount(), 9, kWaitMs);
}

void tst_TimeLapseSim::wizardRefusesAnEmptyRange()
{
    // A one-time range that ends where it starts: refused on the range's end, in the status
    // line and beside it, with nothing asked of the server and no box; a valid range passes.
    QTest::mouseClick(m_window->GetTaskList()->GetAddButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        m_window->GetTaskList()->GetWizard() && m_window->GetTaskList()->GetWizard()->isVisible(), kWaitMs);
    TimeLapseWizard *wizard = m_window->GetTaskList()->GetWizard();
    TimeLapseGeneralPage *general = wizard->GetPageMgr()->GetGeneralPage();
    general->GetNameEdit()->setText(QStringLiteral("Empty range"));
    QVERIFY(general->GetCameraCombo()->SelectByData(1, -1) >= 0 || general->GetCamId() == 1);
    general->GetTypeCombo()->SelectByData(1, -1);
    SetRange(general, 1704095400, 1704095400);
    QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_NEXT), Qt::LeftButton);
    const QString reason = StrTable::LoadStr(StrTable::event_achieving_export_msg_invalid_range);
    // Compared right after the click, without waiting, because the refusal is decided in the page
    // itself. The history still holds just the first page.
    QCOMPARE(wizard->GetHistory().size(), 1);
    QCOMPARE(wizard->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), reason);
    // A range field is made of a date part and a time part; the mark belongs to the date part of
    // the range's end.
    QCOMPARE(ShownReasonField(wizard), static_cast<QWidget *>(general->GetToField()->GetDateField()));
    QCOMPARE(ShownReason(wizard), reason);
    QVERIFY(!ShownBox());
    QVERIFY(Requests("TestRecordingExist").isEmpty());
    // The same start with an end one hour later. It covers the Lobby recording of wizardAdds(), so
    // the server's recording check lets it through as well.
    SetRange(general, 1704095400, 1704099000);
    QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_NEXT), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(wizard->GetHistory().size(), 2, kWaitMs);
    // The mark on the date field must go once the range is valid.
    QVERIFY(general->GetToField()->GetDateField()->IsLegal());
}

void tst_TimeLapseSim::newTaskRangeFromTheServersToday()
{
    // The server's clock in use, its date never the machine's: a new task's range runs from a
    // month before the server's today to that today.
    ServerApart apart(GlobalStore::GetTimeInfo());
    const QDate today = ServerClock::Today();
    // Guards the test's premise: if both clocks showed the same date, the compares below would
    // pass even with the machine's date in use.
    QVERIFY(today != QDate::currentDate());
    QTest::mouseClick(m_window->GetTaskList()->GetAddButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        m_window->GetTaskList()->GetWizard() && m_window->GetTaskList()->GetWizard()->isVisible(), kWaitMs);
    TimeLapseGeneralPage *general = m_window->GetTaskList()->GetWizard()->GetPageMgr()->GetGeneralPage();
    // addMonths() cuts the day to the length of the month, so 31 March gives 28 or 29 February.
    // The page has to count a calendar month in the same way and not a fixed number of days.
    QCOMPARE(general->GetFromField()->GetDateField()->GetDate(), today.addMonths(-1));
    QCOMPARE(general->GetToField()->GetDateField()->GetDate(), today);
}

void tst_TimeLapseSim::editSaveReadBack_data()
{
    // days and size are the texts typed into the editor, and path is the folder expected on the
    // server after the save. An empty size means that the row leaves the size limit untouched and
    // does not check it.
    QTest::addColumn<int>("taskId");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("path");
    // 91 keeps integers, 92 (one-time) has its day limit stored as text on the server; 104
    // records into a folder the share list no longer holds, which a save keeps.
    QTest::newRow("scheduled") << 91 << QStringLiteral("7") << QStringLiteral("250") << QStringLiteral("/volume1/wardex");
    QTest::newRow("one-time, limit kept as text")
        << 92 << QStringLiteral("12") << QString() << QStringLiteral("/volume1/wardex");
    QTest::newRow("share no longer listed")
        << 104 << QStringLiteral("20") << QString() << QStringLiteral("/volume1/surveillance");
}

// Follows one editor through opening, a save without changes, a real save and the reading back.
// The task must be clean both after opening and after the save, since dirtiness decides whether a
// save sends anything.
void tst_TimeLapseSim::editSaveReadBack()
{
    QFETCH(int, taskId);
    QFETCH(QString, days);
    QFETCH(QString, size);
    QFETCH(QString, path);

    TimeLapseEditor *editor = OpenEditor(taskId);
    QPointer<TimeLapseEditor> guard(editor);
    TimeLapsePageMgr *mgr = editor->GetPageMgr();
    TimeLapseStoragePage *storage = mgr->GetStoragePage();
    QVERIFY(mgr->HasTask());
    QVERIFY(!mgr->IsDirty());
    // The limit that the server keeps as text reads as its number.
    QCOMPARE(storage->GetDaysEdit()->text(), taskId == 92 ? QStringLiteral("30") : QStringLiteral("180"));
    // The share list arrives; a folder it does not hold leaves the choice empty.
    QTRY_VERIFY_WITH_TIMEOUT(storage->GetShareCombo()->count() > 0, kWaitMs);
    // Compares two conditions: the choice is empty for the row whose folder is not among the
    // shares, and a share is selected for the other two.
    QCOMPARE(storage->GetShareCombo()->currentIndex() < 0, path == QLatin1String("/volume1/surveillance"));
    // Checked again now that the shares have arrived. The empty choice of task 104 must not count
    // as an edit, or opening the task would be enough to make it dirty.
    QVERIFY(!mgr->IsDirty());

    // Unchanged: nothing is sent.
    QTest::mouseClick(editor->GetButton(BOTTOM_BTN_SAVE), Qt::LeftButton);
    // Read without waiting, as the editor decides this on its own.
    QCOMPARE(StatusOf(editor), BorvStatusWidget::StatusText(STATUS_WARN_NO_CHANGE));

    storage->GetDaysEdit()->setText(days);
    if (!size.isEmpty())
        storage->GetSizeEdit()->setText(size);
    QVERIFY(mgr->IsDirty());
    QTest::mouseClick(editor->GetButton(BOTTOM_BTN_SAVE), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(StatusOf(editor), BorvStatusWidget::StatusText(STATUS_SUCCESS_APPLIED), kWaitMs);
    // Unlike the wizard, the editor stays open after a save. What was saved becomes its new
    // starting point, so the task is clean again.
    QVERIFY(guard);
    QVERIFY(!mgr->IsDirty());
    const QList<Json::Value> saves = Requests("SaveTask");
    // Exactly one request: had the earlier click on the unchanged task sent something, it would
    // show up here as a second.
    QCOMPARE(saves.size(), 1);
    QCOMPARE(saves.first()["params"]["id"].asString(), std::to_string(taskId));
    QVERIFY(!saves.first()["params"].isMember("enabled"));

    QVERIFY(LoadTasks());
    const Json::Value task = GlobalStore::GetTimeLapseInfo()->GetTaskJson(0, taskId);
    QVERIFY(task["dayLimit"].isInt());
    QCOMPARE(task["dayLimit"].asInt(), days.toInt());
    // For task 104 this shows that the stored folder was sent back, although the share choice on
    // the page is empty.
    QCOMPARE(QString::fromStdString(task["storagePath"].asString()), path);
    if (!size.isEmpty())
        QCOMPARE(task["sizeLimitGB"].asInt(), size.toInt());
    // A new editor of the saved task shows what was saved.
    TimeLapseEditor *again = OpenEditor(taskId);
    QCOMPARE(again->GetPageMgr()->GetStoragePage()->GetDaysEdit()->text(), days);
    if (!size.isEmpty())
        QCOMPARE(again->GetPageMgr()->GetStoragePage()->GetSizeEdit()->text(), size);
}

void tst_TimeLapseSim::refusedSave()
{
    // Has the simulator refuse saves from here on, until cleanup() posts the null code.
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/timelapse"),
                          Refuse(400))["success"].asBool());
    TimeLapseEditor *editor = OpenEditor(91);
    TimeLapsePageMgr *mgr = editor->GetPageMgr();
    mgr->GetStoragePage()->GetDaysEdit()->setText(QStringLiteral("9"));
    QTest::mouseClick(editor->GetButton(BOTTOM_BTN_SAVE), Qt::LeftButton);
    // Waits for the box that tells the refusal. By the time it shows, the editor must also have
    // dropped its mask, so that the user can try again.
    QTRY_VERIFY_WITH_TIMEOUT(ShownBox(), kWaitMs);
    QVERIFY(!ShownBox()->GetMsgLabel()->text().isEmpty());
    QVERIFY(!editor->IsMasking());
    // The edits stay, and the server's task is as it was.
    QVERIFY(mgr->IsDirty());
    QCOMPARE(mgr->GetStoragePage()->GetDaysEdit()->text(), QStringLiteral("9"));
    QVERIFY(StatusOf(editor) != BorvStatusWidget::StatusText(STATUS_SUCCESS_APPLIED));
    // Fetched anew, because the cached copy would not show whether the refused save had changed
    // the record on the server. 180 is the limit that task 91 has in the fixture.
    QVERIFY(LoadTasks());
    QCOMPARE(GlobalStore::GetTimeLapseInfo()->GetTaskJson(0, 91)["dayLimit"].asInt(), 180);
}

void tst_TimeLapseSim::taskNoLongerListed()
{
    // No task of the fixture has this id, so the lookup in the cache fails as it would for a task
    // deleted in the meantime.
    TimeLapseEditor *editor = OpenEditor(9999);
    QVERIFY(!editor->GetPageMgr()->HasTask());
    QVERIFY(!editor->GetButton(BOTTOM_BTN_SAVE)->isEnabled());
    QCOMPARE(StatusOf(editor), StrTable::LoadStr(StrTable::time_lapse_task_gone));
    // Save sends nothing, at once: the refusal is local.
    editor->SlotSave();
    // The slot was called directly because a click does not get through a disabled button and
    // would prove nothing. It refuses at once, so the log can be read without waiting.
    QVERIFY(Requests("SaveTask").isEmpty());
}

void tst_TimeLapseSim::nameRules_data()
{
    // taskId 0 stands for the wizard, another id for the editor of that task; locked is whether
    // the name must be refused.
    QTest::addColumn<int>("taskId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("locked");
    // A new task (0) and the editor of "Build site" (91); the server's other names are taken,
    // case-sensitively, the task's own is not.
    QTest::newRow("new, empty") << 0 << QString() << true;
    QTest::newRow("new, free") << 0 << QStringLiteral("Garden") << false;
    QTest::newRow("new, another task's") << 0 << QStringLiteral("Build site") << true;
    QTest::newRow("new, other case") << 0 << QStringLiteral("build site") << false;
    QTest::newRow("new, leading space") << 0 << QStringLiteral(" Garden") << true;
    QTest::newRow("new, trailing space") << 0 << QStringLiteral("Garden ") << true;
    QTest::newRow("new, refused character") << 0 << QStringLiteral("Gar/den") << true;
    QTest::newRow("new, 64 characters") << 0 << QString(64, QLatin1Char('g')) << false;
    // The task's own name is on the server too, so the check for taken names has to leave out the
    // task being edited.
    QTest::newRow("edit, own name") << 91 << QStringLiteral("Build site") << false;
    QTest::newRow("edit, another task's") << 91 << QStringLiteral("Sunset") << true;
}

void tst_TimeLapseSim::nameRules()
{
    QFETCH(int, taskId);
    QFETCH(QString, name);
    QFETCH(bool, locked);
    TimeLapsePageMgr *mgr = nullptr;
    if (taskId == 0) {
        QTest::mouseClick(m_window->GetTaskList()->GetAddButton(), Qt::LeftButton);
        // Waits for the wizard to exist, not to be visible, as its fields are set directly and
        // need no clicks.
        QTRY_VERIFY_WITH_TIMEOUT(m_window->GetTaskList()->GetWizard(), kWaitMs);
        mgr = m_window->GetTaskList()->GetWizard()->GetPageMgr();
    } else {
        mgr = OpenEditor(taskId)->GetPageMgr();
    }
    // (A new task is legal once the share list gave it a share.)
    QTRY_VERIFY_WITH_TIMEOUT(mgr->GetStoragePage()->GetShareCombo()->count() > 0, kWaitMs);
    TimeLapseGeneralPage *general = mgr->GetGeneralPage();
    general->GetNameEdit()->setText(name);
    // IsLocked() judges the general page alone, while IsLegal() judges the whole task. The two are
    // opposites here because the other pages hold legal values, which for a new task needs the
    // share awaited above.
    QCOMPARE(general->IsLocked(), locked);
    QCOMPARE(mgr->IsLegal(), !locked);
}

void tst_TimeLapseSim::mergedRecord_data()
{
    QTest::addColumn<int>("taskId");
    QTest::newRow("new") << 0;
    QTest::newRow("edited scheduled") << 91;
    QTest::newRow("edited one-time") << 92;
}

// BuildSaveRecord() returns the object that a save would send, without sending it, so its exact
// set of members and their types can be checked here.
void tst_TimeLapseSim::mergedRecord()
{
    QFETCH(int, taskId);
    TimeLapsePageMgr *mgr = nullptr;
    if (taskId == 0) {
        QTest::mouseClick(m_window->GetTaskList()->GetAddButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(m_window->GetTaskList()->GetWizard(), kWaitMs);
        mgr = m_window->GetTaskList()->GetWizard()->GetPageMgr();
    } else {
        mgr = OpenEditor(taskId)->GetPageMgr();
    }
    QTRY_VERIFY_WITH_TIMEOUT(mgr->GetStoragePage()->GetShareCombo()->count() > 0, kWaitMs);
    const Json::Value record = mgr->BuildSaveRecord();
    // The three pages' members, no more, with "id" for a saved task and "enabled" for a new one.
    QStringList keys;
    for (const std::string &key : record.getMemberNames())
        keys << QString::fromStdString(key);
    // Both lists are sorted, so the order of the members does not matter, while a missing or
    // surplus one makes the compare fail.
    keys.sort();
    // The keys have to match the server's spelling letter for letter: the values of an edited task
    // are compared further down under these same names.
    QStringList expected{"name", "cameraId", "type", "recStartTime", "recEndTime", "streamProfType", "schedule",
                         "trucateMinute", "compressFactor", "videoSmooth", "blReduceTimeFactor", "detectMode",
                         "reducedCompType", "reducedCompressFactor", "storagePath", "blCustomFolder",
                         "customFolder", "dayLimit", "blLimitByDate", "blLimitBySize", "sizeLimitGB",
                         "blRotateFile"};
    expected << (taskId == 0 ? QStringLiteral("enabled") : QStringLiteral("id"));
    expected.sort();
    QCOMPARE(keys, expected);
    // The counts go out as decimal text.
    QVERIFY(record["dayLimit"].isString());
    QVERIFY(record["sizeLimitGB"].isString());
    if (taskId == 0) {
        // The defaults of an untouched wizard: enabled, scheduled (type 2), a schedule of 336
        // marks that are all set, and a share chosen.
        QCOMPARE(record["enabled"].asBool(), true);
        QCOMPARE(record["type"].asInt(), 2);
        QCOMPARE(record["schedule"].asString(), std::string(336, '1'));
        QCOMPARE(record["storagePath"].asString(), std::string("/volume1/wardex"));
        // A new task has no record on the server to compare with.
        return;
    }
    // An unchanged task goes out as the server holds it.
    const Json::Value task = GlobalStore::GetTimeLapseInfo()->GetTaskJson(0, taskId);
    QCOMPARE(record["id"].asInt(), taskId);
    for (const char *key : {"name", "schedule", "storagePath", "detectMode", "customFolder"})
        QCOMPARE(record[key].asString(), task[key].asString());
    for (const char *key : {"cameraId", "type", "trucateMinute", "compressFactor", "videoSmooth", "reducedCompressFactor"})
        QCOMPARE(record[key].asInt(), task[key].asInt());
    // A one-time task keeps its range; a scheduled one sends the time of the save.
    if (taskId == 92) {
        // This holds for the one-time task alone: the times sent for a scheduled task depend on
        // when the record is built and cannot be compared with stored ones.
        QCOMPARE(record["recStartTime"].asInt(), task["recStartTime"].asInt());
        QCOMPARE(record["recEndTime"].asInt(), task["recEndTime"].asInt());
    }
    for (const char *key : {"blReduceTimeFactor", "blCustomFolder", "blLimitByDate", "blRotateFile"})
        QCOMPARE(record[key].asBool(), task[key].asBool());
    // Task 92 has its limit stored as text, so it is read through ReadCount() first. Its "30"
    // becomes 30 and then "30" again, the form in which the record carries it.
    QCOMPARE(record["dayLimit"].asString(), std::to_string(TimeLapseUtils::ReadCount(task, "dayLimit", 0)));
}

void tst_TimeLapseSim::dirtyAndLocks()
{
    TimeLapseEditor *editor = OpenEditor(91);
    TimeLapsePageMgr *mgr = editor->GetPageMgr();
    QTRY_VERIFY_WITH_TIMEOUT(mgr->GetStoragePage()->GetShareCombo()->count() > 0, kWaitMs);
    QVERIFY(!mgr->IsDirty());
    // Each page's change makes the task dirty; writing the value back makes it clean again.
    TimeLapseSettingPage *settings = mgr->GetSettingPage();
    // Dirtiness is a comparison with the values the editor was opened with, not a flag raised by
    // the first edit. Task 91 opens with 6 here, so 10 makes it dirty and typing 6 makes it clean
    // again; its name and its size limit of 100 are tried in the same way.
    settings->GetTruncateEdit()->setText(QStringLiteral("10"));
    QVERIFY(settings->IsDirty());
    QVERIFY(mgr->IsDirty());
    settings->GetTruncateEdit()->setText(QStringLiteral("6"));
    QVERIFY(!mgr->IsDirty());
    BorvLineEdit *name = mgr->GetGeneralPage()->GetNameEdit();
    name->setText(QStringLiteral("Build site 2"));
    QVERIFY(mgr->GetGeneralPage()->IsDirty());
    name->setText(QStringLiteral("Build site"));
    QVERIFY(!mgr->IsDirty());
    mgr->GetStoragePage()->GetSizeEdit()->setText(QStringLiteral("99"));
    QVERIFY(mgr->GetStoragePage()->IsDirty());
    mgr->GetStoragePage()->GetSizeEdit()->setText(QStringLiteral("100"));
    QVERIFY(!mgr->IsDirty());

    // An illegal value locks its page; Save from the first tab goes to the field on its own
    // tab, focuses it and names it, sending nothing.
    BorvLineEdit *days = mgr->GetStoragePage()->GetDaysEdit();
    // Zero days is not a legal limit. One locked page is enough to make the whole task illegal.
    days->setText(QStringLiteral("0"));
    QVERIFY(mgr->GetStoragePage()->IsLocked());
    QVERIFY(!mgr->IsLegal());
    // Makes sure that the editor still shows its first tab, so that the switch to the storage tab
    // below is the work of Save.
    QCOMPARE(editor->GetTabWidget()->currentIndex(), 0);
    QTest::mouseClick(editor->GetButton(BOTTOM_BTN_SAVE), Qt::LeftButton);
    QCOMPARE(editor->GetTabWidget()->currentWidget(), static_cast<QWidget *>(mgr->GetStoragePage()));
    // Asks the window for its focus widget. hasFocus() would also need the window to be the active
    // one, which a test run cannot rely on.
    QCOMPARE(days->window()->focusWidget(), days);
    QCOMPARE(StatusOf(editor), GeneralRefusal());
    // The refusal names the field by its label with the unit in brackets, so the expected text is
    // put together from the same two strings.
    QVERIFY2(RefusalNamed(editor, QStringLiteral("%1 (%2)").arg(StrTable::LoadStr(StrTable::camera_camera_rotate_by_date),
                                                                StrTable::LoadStr(StrTable::camera_days))),
             qPrintable(RefusalShown(editor)));
    QVERIFY(Requests("SaveTask").isEmpty());
    mgr->GetStoragePage()->GetDaysEdit()->setText(QStringLiteral("180"));
    QVERIFY(mgr->IsLegal());
    // With the day limit legal again, an empty ratio must lock its own page and, through it, the
    // task.
    settings->GetRatioEdit()->setText(QString());
    QVERIFY(settings->IsLocked());
    QVERIFY(!mgr->IsLegal());
}

// Compares what may still be changed in three saved tasks: a one-time one (92), a scheduled one
// (91) and one whose camera is gone (104).
void tst_TimeLapseSim::oneTimeLock()
{
    // A saved one-time task keeps its camera, type, range, schedule and settings.
    TimeLapseEditor *editor = OpenEditor(92);
    TimeLapsePageMgr *mgr = editor->GetPageMgr();
    TimeLapseGeneralPage *general = mgr->GetGeneralPage();
    QVERIFY(mgr->IsOneTimeTask());
    // The list's type is spelled out because the inputs are of different classes, which a plain
    // braced list could not bring to one type. The class name in the message tells which of them
    // failed, as they share one check.
    for (QWidget *input : std::initializer_list<QWidget *>{general->GetCameraCombo(), general->GetTypeCombo(),
                                                           general->GetFromField(), general->GetToField(),
                                                           general->GetSchedulePicker()})
        QVERIFY2(!input->isEnabled(), input->metaObject()->className());
    TimeLapseSettingPage *settings = mgr->GetSettingPage();
    for (QWidget *input : std::initializer_list<QWidget *>{settings->GetTruncateEdit(), settings->GetRatioEdit(),
                                                           settings->GetFpsCombo(), settings->GetReduceCheck()})
        QVERIFY2(!input->isEnabled(), input->metaObject()->className());
    // The name and the storage stay editable.
    QVERIFY(general->GetNameEdit()->isEnabled());
    QVERIFY(mgr->GetStoragePage()->GetDaysEdit()->isEnabled());
    // A scheduled task keeps only camera and type.
    TimeLapseEditor *scheduled = OpenEditor(91);
    TimeLapseGeneralPage *page = scheduled->GetPageMgr()->GetGeneralPage();
    QVERIFY(!page->GetCameraCombo()->isEnabled());
    QVERIFY(!page->GetTypeCombo()->isEnabled());
    // The fixed camera is the list's only entry, by its current name; a gone one by the name
    // stored with the task.
    QCOMPARE(page->GetCameraCombo()->count(), 1);
    QCOMPARE(page->GetCameraCombo()->currentText(), QStringLiteral("Lobby"));
    QCOMPARE(page->GetCamId(), 1);
    // Task 104 belongs to camera 77. The page shows the name stored with the task but still
    // reports the id 77, so the task keeps its camera.
    TimeLapseGeneralPage *gone = OpenEditor(104)->GetPageMgr()->GetGeneralPage();
    QCOMPARE(gone->GetCameraCombo()->count(), 1);
    QCOMPARE(gone->GetCameraCombo()->currentText(), QStringLiteral("Roof camera"));
    QCOMPARE(gone->GetCamId(), 77);
    // A scheduled task, unlike the one-time one, still lets its schedule and its settings be
    // edited.
    QVERIFY(page->GetSchedulePicker()->isEnabled());
    QVERIFY(scheduled->GetPageMgr()->GetSettingPage()->GetRatioEdit()->isEnabled());
}

// ---- Task commands, recordings and the player ----------------------------------------------------

QList<Json::Value> tst_TimeLapseSim::Calls(const char *api, const char *method, int crvId)
{
    QList<Json::Value> out;
    const Json::Value log = m_sim.Log();
    for (Json::ArrayIndex i = m_logFrom; i < log.size(); ++i) {
        const Json::Value &entry = log[i];
        if (crvId == 0 && entry["api"].asString() == api && entry["api_method"].asString() == method) {
            out << entry["params"];
        } else if (crvId > 0 && entry["api"].asString() == "BORV.Vantory.CMS" &&
                   entry["params"]["webAPI"]["api"].asString() == api &&
                   entry["params"]["webAPI"]["method"].asString() == method) {
            out << entry["params"]["webAPI"];
        }
    }
    return out;
}

// Closes the current window and opens one for recording server crvId, or returns null if that
// fails. m_window is not set, so the caller does that. m_logFrom stays as it was, so the new
// window's own requests are counted too.
TimeLapseWidget *tst_TimeLapseSim::OpenWindow(int crvId)
{
    m_window->close();
    WindowMgr::GetInstance()->CloseApp(m_window);
    auto *window = qobject_cast<TimeLapseWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_TIME_LAPSE, crvId, nullptr));
    if (window) {
        window->resize(1000, 700);
        window->Show(nullptr);
    }
    return window;
}

void tst_TimeLapseSim::taskCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("ids");
    // The choice made in the delete box and also the keepRec value expected in the request: 0
    // removes the recordings, 1 keeps them. Enable and disable go out with 0.
    QTest::addColumn<int>("keep");
    QTest::addColumn<QString>("after");  // what the cache holds of the first task afterwards
    // Selected as 92 and then 91, and the ids are expected in that order: the request follows the
    // selection, not the ids' size.
    QTest::newRow("disable two") << "disable" << QList<int>{92, 91} << "DisableTask" << "92,91" << 0 << "disabled";
    QTest::newRow("enable one") << "enable" << QList<int>{102} << "EnableTask" << "102" << 0 << "enabled";
    QTest::newRow("delete, keep the recordings") << "keep" << QList<int>{91, 92} << "DeleteTask" << "91,92" << 1
                                                 << "deleted";
    QTest::newRow("delete with the recordings") << "remove" << QList<int>{91} << "DeleteTask" << "91" << 0
                                                << "gone";
    // Task 103 is deleted already and so offers no choice about its recordings: a plain yes/no
    // question takes the place of the box with options.
    QTest::newRow("delete of deleted tasks: asked yes or no") << "deleted" << QList<int>{103} << "DeleteTask"
                                                              << "103" << 0 << "gone";
}

void tst_TimeLapseSim::taskCommands()
{
    QFETCH(QString, command);
    QFETCH(QList<int>, selected);
    QFETCH(QString, method);
    QFETCH(QString, ids);
    QFETCH(int, keep);
    QFETCH(QString, after);
    // Opened before the command is given, because the row changes through the host's push and a
    // push sent without a socket would not arrive.
    QVERIFY(RecSimSession::OpenPushSocket(m_sim, kWaitMs));
    TimeLapseTaskListWidget *list = m_window->GetTaskList();
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), 8, kWaitMs);
    QVERIFY(list->SelectTasks(selected));
    if (command == QLatin1String("disable")) {
        QVERIFY(list->GetDisableEntry()->isEnabled());
        list->GetDisableEntry()->click();
    } else if (command == QLatin1String("enable")) {
        QVERIFY(list->GetEnableEntry()->isEnabled());
        list->GetEnableEntry()->click();
    } else if (command == QLatin1String("deleted")) {
        list->GetDeleteButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(ShownBox(), kWaitMs);
        // The question is a plain message box, so the box with the two options must not have been
        // made.
        QVERIFY(!list->GetDeleteBox());
        QTest::mouseClick(ShownBox()->GetButton(MSG_BTN_YES), Qt::LeftButton);
    } else {
        list->GetDeleteButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(list->GetDeleteBox() && list->GetDeleteBox()->isVisible(), kWaitMs);
        // Removing the recordings is the preselected option. Setting the index to 1 instead is
        // what makes the request carry keepRec 1.
        QCOMPARE(list->GetDeleteBox()->CheckedIndex(), 0);
        list->GetDeleteBox()->SetCheckedIndex(keep);
        QTest::mouseClick(list->GetDeleteBox()->GetButton(BOTTOM_BTN_OK), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!list->GetDeleteBox()->isVisible(), kWaitMs);
    }
    // One request for the whole selection.
    QTRY_COMPARE_WITH_TIMEOUT(Requests(method.toLatin1().constData()).size(), 1, kWaitMs);
    const Json::Value params = Requests(method.toLatin1().constData()).first()["params"];
    QCOMPARE(QString::fromStdString(params["id"].asString()), ids);
    QCOMPARE(params["keepRec"].asString(), std::to_string(keep));
    // The mask has to go once the command is answered, or the window would stay blocked.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    // The host's push brings the change to the row.
    const int first = selected.first();
    // A task deleted with its recordings loses its row. One whose recordings are kept stays listed
    // and is marked as deleted. After enable or disable just the enabled state changes. The first
    // selected task is checked in each case.
    if (after == QLatin1String("gone")) {
        QTRY_VERIFY_WITH_TIMEOUT(!list->GetItem(first), kWaitMs);
    } else if (after == QLatin1String("deleted")) {
        QTRY_VERIFY_WITH_TIMEOUT(list->GetItem(first) && list->GetItem(first)->data(TL_ROLE_DELETED).toBool(),
                                 kWaitMs);
    } else {
        const bool enabled = after == QLatin1String("enabled");
        QTRY_VERIFY_WITH_TIMEOUT(list->GetItem(first)->data(TL_ROLE_ENABLED).toBool() == enabled, kWaitMs);
    }
    // A command that succeeds shows no box.
    QVERIFY(!ShownBox());
}

void tst_TimeLapseSim::refusedTaskCommand()
{
    Json::Value refuse(Json::objectValue);
    // Refuses the task commands. This is a member of its own, apart from the "refuse" that
    // cleanup() posts, so the test sets it back to null itself at the end.
    refuse["refuseCmd"] = 401;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/timelapse"), refuse)["success"].asBool());
    TimeLapseTaskListWidget *list = m_window->GetTaskList();
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), 8, kWaitMs);
    QVERIFY(list->SelectTasks({91}));
    list->GetDisableEntry()->click();
    // The refusal is told, the window unmasked, the task as it was.
    QTRY_VERIFY_WITH_TIMEOUT(ShownBox(), kWaitMs);
    QVERIFY(!ShownBox()->GetMsgLabel()->text().isEmpty());
    QVERIFY(!m_window->IsMasking());
    // Still enabled: the row must not be changed ahead of the server's answer.
    QVERIFY(list->GetItem(91)->data(TL_ROLE_ENABLED).toBool());
    refuse["refuseCmd"] = Json::Value();
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/timelapse"), refuse)["success"].asBool());
}

void tst_TimeLapseSim::recordingServerRefetches()
{
    QPointer<TimeLapseWidget> window = OpenWindow(3);
    QVERIFY(window);
    // The first window has been closed, so the member follows the new one and the code that goes
    // through m_window meets a live window.
    m_window = window;
    TimeLapseTaskListWidget *list = window->GetTaskList();
    QCOMPARE(list->GetServerId(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), 1, kWaitMs);
    // Opening the window has already fetched the list through the redirect. The count so far is
    // kept, and a larger one later proves a second fetch.
    const int fetches = Calls("BORV.Vantory.TimeLapse", "ListTask", 3).size();
    QVERIFY(list->SelectTasks({93}));
    list->GetDisableEntry()->click();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.TimeLapse", "DisableTask", 3).size(), 1, kWaitMs);
    // No push from a recording server: the reply has the cache fetch the tasks again.
    QTRY_VERIFY_WITH_TIMEOUT(Calls("BORV.Vantory.TimeLapse", "ListTask", 3).size() > fetches, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!list->GetItem(93)->data(TL_ROLE_ENABLED).toBool(), kWaitMs);
    // Its recordings come through the redirect too.
    window->GetTabWidget()->setCurrentIndex(1);
    TimeLapseRecListWidget *recs = window->GetRecList();
    QTRY_COMPARE_WITH_TIMEOUT(recs->GetModel()->rowCount(), 1, kWaitMs);
    QVERIFY(recs->GetRow(QStringLiteral("93_601")));
    // No single task is asked for: -1 is the value of the source filter's first entry, the one
    // that stands before the tasks.
    QCOMPARE(Calls("BORV.Vantory.TimeLapse.Recording", "List", 3).last()["lapseId"].asString(), std::string("-1"));
    QCOMPARE(window->GetHelpIndex(), recs->GetHelpIndex());
}

void tst_TimeLapseSim::recordingsTabBuiltWhenFirstShown_data()
{
    QTest::addColumn<bool>("byGetter");
    QTest::newRow("its tab clicked") << false;
    QTest::newRow("asked for") << true;
}

// The recordings tab is built once the task list and the shared task cache have loaded; the tab
// bar is the same from the start, and the late page lists the recordings and offers every task
// of the cache as a source, as a page built with the window does.
void tst_TimeLapseSim::recordingsTabBuiltWhenFirstShown()
{
    QFETCH(bool, byGetter);
    // Both loads are awaited before the tab is looked at, so that whatever they set off has had
    // its chance to build the page too early.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->GetTaskList()->GetModel()->rowCount(), 8, kWaitMs);
    const BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo();
    QVERIFY(cache);
    QTRY_VERIFY_WITH_TIMEOUT(!cache->GetTaskMap(0).isEmpty(), kWaitMs);
    BorvTabWidget *tabs = m_window->GetTabWidget();
    const QSize windowSize = m_window->size();
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), StrTable::LoadStr(StrTable::video_analytics_task));
    QCOMPARE(tabs->tabText(1), StrTable::LoadStr(StrTable::camera_recording));
    QVERIFY(tabs->isTabEnabled(0) && tabs->isTabEnabled(1));
    auto *standIn = qobject_cast<BorvLazyTabPage *>(tabs->widget(1));
    QVERIFY(standIn);
    QVERIFY(!standIn->IsBuilt());
    QVERIFY(Calls("BORV.Vantory.TimeLapse.Recording", "List", 0).isEmpty());

    if (byGetter) {
        TimeLapseRecListWidget *asked = m_window->GetRecList();
        QVERIFY(asked);
        // Asking for the page builds it but does not fetch anything yet: the first List request
        // comes when the page is shown.
        QVERIFY(Calls("BORV.Vantory.TimeLapse.Recording", "List", 0).isEmpty());
        tabs->SetCurrentWidget(asked);
    } else {
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    }
    QCOMPARE(tabs->currentIndex(), 1);
    TimeLapseRecListWidget *recs = m_window->GetRecList();
    QCOMPARE(tabs->GetPage(1), static_cast<QWidget *>(recs));
    QTRY_COMPARE_WITH_TIMEOUT(recs->GetModel()->rowCount(), 7, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QCOMPARE(recs->geometry(), standIn->rect());
    QCOMPARE(m_window->GetHelpIndex(), recs->GetHelpIndex());
    BorvComboBox *source = recs->GetFilter()->GetSourceField();
    const QMap<int, TimeLapseTaskInfo> tasks = cache->GetTaskMap(0);
    // One entry more than there are tasks: the first one, with -1 as its data, belongs to no
    // single task.
    QCOMPARE(source->count(), tasks.size() + 1);
    QCOMPARE(source->itemData(0).toInt(), -1);
    int item = 1;
    // A QMap is walked by ascending key, so this also requires the entries to be in the order of
    // the task ids. item starts at 1 to step over the first entry.
    for (auto it = tasks.constBegin(); it != tasks.constEnd(); ++it, ++item) {
        QCOMPARE(source->itemData(item).toInt(), it.key());
        QCOMPARE(source->itemText(item), it.value().name);
    }
    // Building the page late must not make the window grow.
    QCOMPARE(m_window->size(), windowSize);
}

void tst_TimeLapseSim::recordingsListedAndFiltered()
{
    // The help topic follows the tab in front: the task list's now, the recording list's after the
    // switch.
    QCOMPARE(m_window->GetHelpIndex(), m_window->GetTaskList()->GetHelpIndex());
    m_window->GetTabWidget()->setCurrentIndex(1);
    TimeLapseRecListWidget *recs = m_window->GetRecList();
    QTRY_COMPARE_WITH_TIMEOUT(recs->GetModel()->rowCount(), 7, kWaitMs);
    QCOMPARE(m_window->GetHelpIndex(), recs->GetHelpIndex());
    const Json::Value list = Calls("BORV.Vantory.TimeLapse.Recording", "List", 0).last();
    QCOMPARE(list["lapseId"].asString(), std::string("-1"));
    // The first request asks for one page of at most 50 recordings from offset 0, so the 7 of the
    // fixture fit into it.
    QCOMPARE(list["limit"].asString(), std::string("50"));
    QCOMPARE(list["start"].asString(), std::string("0"));
    QCOMPARE(list["blIncludeSnapshot"].asString(), std::string("true"));
    QVERIFY(!Calls("BORV.Vantory.TimeLapse.Recording", "CountByCategory", 0).isEmpty());
    QStandardItem *row = recs->GetRow(QStringLiteral("91_501"));
    QVERIFY(row);
    QCOMPARE(row->data(REC_ROLE_EVENT_TYPE).toInt(), 3);
    QVERIFY(!row->data(Qt::DecorationRole).value<QPixmap>().isNull());
    QVERIFY(recs->IsClosingTimerActive());  // 506 is being closed
    // "All" without a filter: no category commands, "Delete all" offered.
    QVERIFY(!recs->GetButton(QStringLiteral("deleteCategory"))->isEnabled());
    QVERIFY(!recs->GetButton(QStringLiteral("lockCategory"))->isEnabled());
    QVERIFY(recs->GetButton(QStringLiteral("deleteAll"))->isEnabled());

    // The filter: locked ones only, applied.
    TimeLapseFilter *filter = recs->GetFilter();
    filter->GetFilterCheckbox(filter->GetLockedField())->setChecked(true);
    filter->GetLockedField()->setCurrentIndex(filter->GetLockedField()->findData(TimeLapseFilter::kLocked));
    // Applying takes two steps, and their order counts: the chosen values are committed, then the
    // signal has the list fetch with them. Signalled first, the request could still carry the old
    // ones.
    filter->SlotUpdateCommittedParams();
    emit filter->SigFilterChanged();
    QTRY_COMPARE_WITH_TIMEOUT(recs->GetModel()->rowCount(), 2, kWaitMs);
    // The kLocked choice goes out as "2", and the unlock request further down carries the same
    // value.
    QCOMPARE(Calls("BORV.Vantory.TimeLapse.Recording", "List", 0).last()["locked"].asString(), std::string("2"));
    QTRY_VERIFY_WITH_TIMEOUT(!recs->GetConditionBar()->isHidden(), kWaitMs);
    QCOMPARE(recs->GetButton(QStringLiteral("deleteCategory"))->text(),
             StrTable::LoadStr(StrTable::event_delete_filtered_category));
    QVERIFY(recs->GetButton(QStringLiteral("deleteAll"))->isHidden());
    QVERIFY(recs->GetButton(QStringLiteral("deleteCategory"))->isEnabled());
    // Unlock this category: the entry's parameters, without a page offset.
    recs->SlotUnlockFiltered();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.TimeLapse.Recording", "UnlockFilter", 0).size(), 1, kWaitMs);
    const Json::Value unlock = Calls("BORV.Vantory.TimeLapse.Recording", "UnlockFilter", 0).first();
    QCOMPARE(unlock["locked"].asString(), std::string("2"));
    QCOMPARE(unlock["lapseId"].asString(), std::string("-1"));
    QVERIFY(!unlock.isMember("start"));
    // The recordings just unlocked no longer match the filter, which still shows locked ones, so
    // the list runs empty.
    QTRY_COMPARE_WITH_TIMEOUT(recs->GetModel()->rowCount(), 0, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    // Closing the condition bar resets the filter: every recording again.
    emit recs->GetConditionBar()->SigConditionBarClosed();
    QTRY_COMPARE_WITH_TIMEOUT(recs->GetModel()->rowCount(), 7, kWaitMs);
    QVERIFY(recs->GetConditionBar()->isHidden());
}

void tst_TimeLapseSim::recordingCommands()
{
    QVERIFY(RecSimSession::OpenPushSocket(m_sim, kWaitMs));
    m_window->GetTabWidget()->setCurrentIndex(1);
    TimeLapseRecListWidget *recs = m_window->GetRecList();
    QTRY_COMPARE_WITH_TIMEOUT(recs->GetModel()->rowCount(), 7, kWaitMs);
    // Locked and recording rows: which selected-row commands apply.
    recs->SelectRows({QStringLiteral("91_502"), QStringLiteral("102_507")});
    // Of the three commands just unlocking applies to these two rows: neither of them may be
    // deleted or locked.
    QVERIFY(!recs->GetButton(QStringLiteral("deleteSelected"))->isEnabled());
    QVERIFY(!recs->GetButton(QStringLiteral("lockSelected"))->isEnabled());
    QVERIFY(recs->GetButton(QStringLiteral("unlockSelected"))->isEnabled());
    recs->SelectRows({QStringLiteral("91_502"), QStringLiteral("101_505")});
    // Recording 505 is still running. With it in the selection instead of 507, deleting is
    // offered, while locking and unlocking are not.
    QVERIFY(recs->GetButton(QStringLiteral("deleteSelected"))->isEnabled());
    QVERIFY(!recs->GetButton(QStringLiteral("lockSelected"))->isEnabled());
    QVERIFY(!recs->GetButton(QStringLiteral("unlockSelected"))->isEnabled());

    // Lock the selection: "idList", the push rewrites the row, the selection is kept.
    recs->SelectRows({QStringLiteral("91_501"), QStringLiteral("91_503")});
    recs->SlotLockSelected();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.TimeLapse.Recording", "Lock", 0).size(), 1, kWaitMs);
    // A row's key joins the task's id and the recording's, as in 91_501. The request sends the
    // second part alone, so the two rows become "501,503".
    QCOMPARE(Calls("BORV.Vantory.TimeLapse.Recording", "Lock", 0).first()["idList"].asString(),
             std::string("501,503"));
    QTRY_VERIFY_WITH_TIMEOUT(recs->GetRow(QStringLiteral("91_501"))->data(REC_ROLE_LOCKED).toBool(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QCOMPARE(recs->GetSelectedIndexes().size(), 2);

    // A refused delete: the server's error, the rows as they were.
    Json::Value refuse(Json::objectValue);
    // The recordings have their own refusal switch with its own address. cleanup() does not reset
    // it, so the test posts null to it before the second attempt.
    refuse["refuse"] = 105;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/tlrec/refuse"), refuse)["success"].asBool());
    recs->SelectRows({QStringLiteral("92_504")});
    recs->SlotDeleteSelected();
    QTRY_VERIFY_WITH_TIMEOUT(recs->GetDeleteBox() && recs->GetDeleteBox()->isVisible(), kWaitMs);
    QTest::mouseClick(recs->GetDeleteBox()->GetButton(MSG_BTN_YES), Qt::LeftButton);
    // The delete question is a message box as well, so ShownBox() may return it until it has
    // closed. The error is a box other than the question.
    QTRY_VERIFY_WITH_TIMEOUT(ShownBox() && ShownBox() != recs->GetDeleteBox(), kWaitMs);
    QVERIFY(!m_window->IsMasking());
    QVERIFY(recs->GetRow(QStringLiteral("92_504")));
    // Closed before the next attempt, so that the error is not left on screen beside the new
    // question.
    ShownBox()->close();
    refuse["refuse"] = Json::Value();
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/tlrec/refuse"), refuse)["success"].asBool());

    // Deleted for real: gone from the page.
    recs->SlotDeleteSelected();
    // No rows are selected anew: the second attempt works on the selection that was kept through
    // the refusal.
    QTRY_VERIFY_WITH_TIMEOUT(recs->GetDeleteBox()->isVisible(), kWaitMs);
    QTest::mouseClick(recs->GetDeleteBox()->GetButton(MSG_BTN_YES), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!recs->GetRow(QStringLiteral("92_504")), kWaitMs);
    QCOMPARE(Calls("BORV.Vantory.TimeLapse.Recording", "Delete", 0).last()["idList"].asString(), std::string("504"));
    // One of the 7 recordings is gone.
    QCOMPARE(recs->GetModel()->rowCount(), 6);
}

void tst_TimeLapseSim::recordingPushes()
{
    QVERIFY(RecSimSession::OpenPushSocket(m_sim, kWaitMs));
    m_window->GetTabWidget()->setCurrentIndex(1);
    TimeLapseRecListWidget *recs = m_window->GetRecList();
    QTRY_COMPARE_WITH_TIMEOUT(recs->GetModel()->rowCount(), 7, kWaitMs);
    QStandardItem *row = recs->GetRow(QStringLiteral("91_501"));
    // A pixmap's cache key changes when its content is replaced, so an equal key later on shows
    // that the thumbnail was kept.
    const qint64 thumb = row->data(Qt::DecorationRole).value<QPixmap>().cacheKey();
    const int lists = Calls("BORV.Vantory.TimeLapse.Recording", "List", 0).size();
    // A changed record of the page: in place, thumbnail kept, no reload.
    Json::Value change(Json::objectValue);
    change["change"]["id"] = 501;
    // The row shows this member of the record as its locked state.
    change["change"]["archived"] = true;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/tlrec/push"), change)["success"].asBool());
    QTRY_VERIFY_WITH_TIMEOUT(row->data(REC_ROLE_LOCKED).toBool(), kWaitMs);
    // The same item object as before: the row was updated, not removed and built again, so the
    // pointer taken above stays valid.
    QCOMPARE(recs->GetRow(QStringLiteral("91_501")), row);
    QCOMPARE(row->data(Qt::DecorationRole).value<QPixmap>().cacheKey(), thumb);
    QCOMPARE(Calls("BORV.Vantory.TimeLapse.Recording", "List", 0).size(), lists);
    // A new record of the entry shown: a silent reload.
    Json::Value added(Json::objectValue);
    added["new"]["taskId"] = 92;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/tlrec/push"), added)["success"].asBool());
    // The fixture's 7 recordings and the new one; the deletion pushed next brings the count back
    // to 7.
    QTRY_COMPARE_WITH_TIMEOUT(recs->GetModel()->rowCount(), 8, kWaitMs);
    // A deleted one.
    Json::Value gone(Json::objectValue);
    gone["delete"] = 503;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/tlrec/push"), gone)["success"].asBool());
    QTRY_COMPARE_WITH_TIMEOUT(recs->GetModel()->rowCount(), 7, kWaitMs);
    QVERIFY(!recs->GetRow(QStringLiteral("91_503")));
    // The task queue's recording-server event refreshes the list.
    TaskQueueMgr *taskQueue = TaskQueueMgr::GetInstance();
    // Watches from before the start, so that the queue's first message cannot be missed.
    QSignalSpy firstList(taskQueue, &TaskQueueMgr::SigGetTaskQueueMsg);
    taskQueue->SlotStart();
    // The queue's first message and the end of the masking are awaited before anything is counted,
    // so that traffic from the start is not taken for the effect of the push below.
    QTRY_VERIFY_WITH_TIMEOUT(firstList.count() >= 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QSignalSpy crvEvents(taskQueue, &TaskQueueMgr::SigUpdateCrv);
    // A count and not a fixed number, since the pushes above have already caused reloads. One
    // request more than this shows that the queue's event refreshed the list.
    const int before = Calls("BORV.Vantory.TimeLapse.Recording", "List", 0).size();
    Json::Value queue(Json::objectValue);
    queue["taskqueue"] = true;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/tlrec/push"), queue)["success"].asBool());
    QTRY_COMPARE_WITH_TIMEOUT(crvEvents.count(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Calls("BORV.Vantory.TimeLapse.Recording", "List", 0).size() > before, kWaitMs);
}

void tst_TimeLapseSim::playerOpens_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("playlist");
    // One selected row: the recording player lists the page, that row current.
    QTest::newRow("one row") << "admin" << QStringList{"91_501"} << true << 7;
    QTest::newRow("still recording: flushed first") << "admin" << QStringList{"101_505"} << true << 7;
    // With several rows selected the playlist holds just those: 2 of the page's 7.
    QTest::newRow("several rows") << "admin" << QStringList{"91_501", "91_502"} << true << 2;
    QTest::newRow("no play right") << "no-instant-playback" << QStringList{"91_501"} << false << 0;
}

void tst_TimeLapseSim::playerOpens()
{
    QFETCH(QString, account);
    QFETCH(QStringList, rows);
    QFETCH(bool, opens);
    QFETCH(int, playlist);
    // init() has already signed in as admin and opened a window. Another account therefore needs
    // all of that taken down, a new sign-in and a new window; the regular cleanup() runs again
    // after the test.
    if (account != QLatin1String("admin")) {
        cleanup();
        RecSimSession::SignIn(m_sim, account.toLatin1().constData(), false);
        // A failure inside SignIn() does not leave this function by itself, so it is checked
        // before the window is built.
        QVERIFY(!QTest::currentTestFailed());
        InitWindow();
    }
    m_window->GetTabWidget()->setCurrentIndex(1);
    TimeLapseRecListWidget *recs = m_window->GetRecList();
    QTRY_COMPARE_WITH_TIMEOUT(recs->GetModel()->rowCount(), 7, kWaitMs);
    recs->SelectRows(rows);
    recs->SlotPlayRec();
    if (!opens) {
        // The missing right is told in a box, and no player window may open beside it.
        QTRY_VERIFY_WITH_TIMEOUT(ShownBox(), kWaitMs);
        QVERIFY(ShownBox()->GetMsgLabel()->text().contains(
            StrTable::LoadStr(StrTable::vtry_privilege_no_permission_play_video)));
        QVERIFY(VisibleWidgets<TimeLapsePlayerWidget>().isEmpty());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(VisibleWidgets<TimeLapsePlayerWidget>().size(), 1, kWaitMs);
    TimeLapsePlayerWidget *player = VisibleWidgets<TimeLapsePlayerWidget>().first();
    // Both sides are turned into int because QCOMPARE wants two values of the same type.
    QCOMPARE(int(player->GetType()), int(APP_TIME_LAPSE_PLAYER));
    QCOMPARE(player->GetExplistModel()->rowCount(), playlist);
    for (BorvBaseView *view : player->GetViews()) {
        // An empty view or one without a time label has nothing to hide and is passed over.
        if (view && view->GetTimeLabel()) {
            QVERIFY(view->GetTimeLabel()->isHidden());
        }
    }
    if (rows.first() == QLatin1String("101_505")) {
        // A recording that is still being written has its header flushed on the server, and the
        // request names it by the second part of its row key, 505.
        QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.TimeLapse.Recording", "EventFlushHeader", 0).size(), 1,
                                  kWaitMs);
        QCOMPARE(Calls("BORV.Vantory.TimeLapse.Recording", "EventFlushHeader", 0).first()["eventId"].asString(),
                 std::string("505"));
    } else {
        // That a request was not sent cannot be polled for. Waiting until the web API is idle
        // gives a late flush the time to reach the log before the check.
        QVERIFY(WebApiIdle::Wait());
        QVERIFY(Calls("BORV.Vantory.TimeLapse.Recording", "EventFlushHeader", 0).isEmpty());
    }
    // cleanup() looks for wizards, message boxes and editors, not for players. The player is
    // closed here, so the next row finds exactly one visible again.
    player->close();
}

// Supplies main() with the QApplication that widgets need. The moc file included after it is
// required because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_TimeLapseSim)
#include "tst_TimeLapseSim.moc"
