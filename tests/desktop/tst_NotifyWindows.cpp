// The notification windows against the simulator: the message-type settings (categories shown by
// add-on, grouped rows, fold states, saving every record, the prompt on leaving unsaved changes,
// failures) and the message list (paging, the server column on a central-management host, new
// messages and texts), both opened through the window manager as well.

#include <QLabel>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QtTest>

#include "common/WebApiIdle.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/notify/NotificationCenter.h"
#include "desktop/notify/msglist/TaskQueueMessageWidget.h"
#include "desktop/notify/settings/TaskQueueAdvancedWidget.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvButton.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvTable.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

namespace {
// Upper bound in milliseconds for waits on the simulator. QSignalSpy::wait returns as soon as the
// signal comes, so the size of this value costs time only when an expected signal is missing.
const int kWaitMs = 15000;

// The fixture's settings: one type per category with a description only for "msg_event_lock".
const char kSettings[] = R"([
    {"logTypeKey": "msg_event_lock", "logGrp": 2, "blShow": true},
    {"logTypeKey": "msg_system_boot", "logGrp": 9, "blShow": true},
    {"logTypeKey": "msg_iomodule_di", "logGrp": 16, "blShow": false},
    {"logTypeKey": "msg_unknown_group", "logGrp": 25, "blShow": true}])";

// Keeps the order of the combo box, so a comparison checks the position of an entry as well as its
// presence.
QStringList FilterTitles(BorvComboBox *filter)
{
    QStringList titles;
    for (int i = 0; i < filter->count(); ++i) {
        titles.append(filter->itemText(i));
    }
    return titles;
}

// Rows of the source model as "group:Title" or "member:key=checked".
QStringList Rows(QStandardItemModel *model)
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex first = model->index(row, 0);
        if (IsGroupItem(first)) {
            rows.append(QStringLiteral("group:") + first.data().toString());
        } else {
            // Column 0 of a member row holds the type key and column 1 the "show" state. The bool
            // is formatted as a number, so a shown type reads "member:msg_event_lock=1" and a
            // hidden one ends in "=0".
            rows.append(QStringLiteral("member:%1=%2")
                            .arg(first.data().toString())
                            .arg(model->index(row, 1).data().toBool()));
        }
    }
    return rows;
}

// Finds a type by the key in column 0 and skips group rows, whose column 0 holds a title instead.
// Without a match the result is -1, which gives an invalid model index: setData on it changes
// nothing, and a following IsDirty check then fails.
int MemberRow(QStandardItemModel *model, const QString &key)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        if (!IsGroupItem(model->index(row, 0)) && model->index(row, 0).data().toString() == key) {
            return row;
        }
    }
    return -1;
}

// Saves a picture of the widget into VANTORY_SCREENSHOT_DIR when it is set.
void SaveShot(QWidget *widget, const QString &name)
{
    // Without the variable nothing is rendered or written, so the callers run the same steps on a
    // machine where no pictures are wanted.
    const QString dir = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        // Handles pending layout and paint events first, so that the picture shows the state the
        // test has just set.
        QCoreApplication::processEvents();
        QVERIFY(widget->grab().save(dir + QLatin1Char('/') + name));
    }
}

// Answers false both for a folded group and for a category that has no group row at all. A test
// that expects false and needs the group to exist has to check GetGroupItem separately.
bool Expanded(TaskQueueAdvancedWidget *window, TASK_TYPE_MSG_CATEG categ)
{
    QStandardItem *group = window->GetGroupItem(categ);
    return group && group->data(GROUP_ROLE_EXPANDED).toBool();
}
}  // namespace

// All tests share one simulator, one signed-in session and the global stores, while dialog and
// window are locals of each test. The dialog is declared before the window, so the window is
// destroyed first. Requests of earlier tests may still be in the simulator's log, which is why
// tests that count calls compare with a number taken beforehand instead of an absolute one.
class TestNotifyWindows : public QObject
{
    Q_OBJECT
private slots:
    // The order matters: SignIn needs the running simulator for its control call and its port, and
    // writes the result into the global store, which must exist by then. If a check in here fails,
    // Qt Test runs none of the test functions.
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        BorvScreenMaskMgr::CreateInstance();
        SignIn();
    }
    // Tears down in reverse: the web API manager goes before the simulator stops, so it is no
    // longer there to talk to a server that has gone.
    void cleanupTestCase()
    {
        BorvScreenMaskMgr::FreeInstance();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }
    // Qt Test calls this before each test function and again before each data row. It puts the
    // four fixture types back, clears the failure code that failedSaveKeepsTheEdits sets, and
    // forgets enabled add-ons. The message count and the central-management mode are not touched
    // here, so tests that depend on them set them on their own.
    void init()
    {
        Control("/__sim/taskqueue/settings",
                QByteArray(R"({"settings": )") + kSettings + R"(, "fail": null})");
        GlobalStore::GetAppsStatus()->Reset();
    }

    // The log group of a type and the category it is shown under are different numbers: group 9
    // belongs to category 1, and so does group 0, while group 16 belongs to category 3. The last
    // rows cover gaps in the numbering (3, 5, 25, 28) and the values just outside it, -1 and 30,
    // which give the unknown category.
    void categoryOfLogGroup_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("categ");
        const int none = TASK_MSG_CATEG_UNKNOWN;
        const QList<QPair<int, int>> rows = {
            {0, 1},    {9, 1},    {2, 2},     {16, 3},    {4, 4},     {1, 5},    {20, 6},  {19, 7},
            {21, 8},   {22, 9},   {23, 10},   {24, 11},   {26, 12},   {27, 13},  {29, 14}, {15, 15},
            {3, none}, {5, none}, {25, none}, {28, none}, {-1, none}, {30, none}};
        for (const auto &row : rows) {
            QTest::addRow("log group %d", row.first) << row.first << row.second;
        }
    }
    void categoryOfLogGroup()
    {
        QFETCH(int, group);
        QFETCH(int, categ);
        QCOMPARE(int(TaskQueueAdvancedWidget::CategOfLogGroup(group)), categ);
    }

    void filterEntriesFollowAddOns_data()
    {
        QTest::addColumn<QList<int>>("services");
        QTest::addColumn<QStringList>("titles");
        // These entries need no add-on. The entry of an add-on takes a fixed place between them
        // instead of going to the end: service 16 puts "I/O Module" after "Camera" and before
        // "Rotation", and "Others" stays last.
        const QStringList always = {"All", "System", "Camera", "Rotation", "Home Mode", "Others"};
        QTest::newRow("no add-on") << QList<int>{} << always;
        QTest::newRow("I/O module") << QList<int>{16}
                                    << QStringList{"All",      "System",    "Camera", "I/O Module",
                                                   "Rotation", "Home Mode", "Others"};
        QTest::newRow("CMS, door, speaker, live broadcast")
            << QList<int>{2, 5, 9, 13}
            << QStringList{"All",       "System",  "Camera",         "CMS",   "Access Control", "Rotation",
                           "Home Mode", "Speaker", "Live Broadcast", "Others"};
        QTest::newRow("Lumenbox, transactions, archiving, time lapse")
            << QList<int>{3, 7, 11, 8}
            << QStringList{"All",       "System",       "Camera",    "Lumenbox",         "Rotation",
                           "Home Mode", "Transactions", "Hoardline", "Smart Time Lapse", "Others"};
    }
    void filterEntriesFollowAddOns()
    {
        QFETCH(QList<int>, services);
        QFETCH(QStringList, titles);
        // The services are switched on before the window is made, because the filter titles are
        // compared straight after construction, when no reply has arrived yet.
        for (int service : services) {
            GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE(service), true);
        }
        FakeMainDialog dialog({QRect(0, 0, 1200, 800)}, 30);
        TaskQueueAdvancedWidget window(0, dialog.GetScreen(0));
        QCOMPARE(FilterTitles(window.GetFilter()), titles);
        // Group rows are made for the same categories once a reply arrives.
        Load(&window);
        QStringList groups;
        for (int row = 0; row < window.GetSourceModel()->rowCount(); ++row) {
            if (IsGroupItem(window.GetSourceModel()->index(row, 0))) {
                groups.append(window.GetSourceModel()->index(row, 0).data().toString());
            }
        }
        // "All" is an entry of the filter without a group row, so it is cut off. The remaining
        // titles must match the group rows in number and in order.
        QCOMPARE(groups, titles.mid(1));
    }

    void loadListsTypesWithDescriptions()
    {
        FakeMainDialog dialog({QRect(0, 0, 1200, 800)}, 30);
        TaskQueueAdvancedWidget window(0, dialog.GetScreen(0));
        // The table is empty until the first reply; the constructor adds no group rows, although
        // the filter already has its entries.
        QCOMPARE(window.GetSourceModel()->rowCount(), 0);
        Load(&window);
        // Types without a description, or of no category, get no row but stay in the list.
        QCOMPARE(Rows(window.GetSourceModel()),
                 (QStringList{"group:System", "group:Camera", "member:msg_event_lock=1", "group:Rotation",
                              "group:Home Mode", "group:Others"}));
        // All four records of the reply are kept, although the table has one member row. Saving
        // works from this list, so a record dropped here would be missing from what is sent back.
        QCOMPARE(int(window.GetSettingList().size()), 4);
        // The list is ordered by category and not as received: msg_system_boot (group 9, category
        // 1) moves ahead of msg_event_lock (group 2, category 2), and the type of the unknown
        // category goes last. The expected text in savingSendsEveryRecord relies on this order.
        QCOMPARE(window.GetSettingList().front()["logTypeKey"].asString(), std::string("msg_system_boot"));
        QCOMPARE(window.GetSettingList().back()["grpCateg"].asInt(), int(TASK_MSG_CATEG_UNKNOWN));
        QCOMPARE(window.GetSourceModel()->index(2, 0).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Recording was locked"));
        // The page bar counts types and leaves out group rows: the table has six rows here, five
        // of them groups, and the total is 1.
        QCOMPARE(window.GetCategoryPage()->GetPageBar()->GetTotalCount(), 1);
        QVERIFY(!window.IsDirty());
    }

    void savingSendsEveryRecord()
    {
        FakeMainDialog dialog({QRect(0, 0, 1200, 800)}, 30);
        TaskQueueAdvancedWidget window(0, dialog.GetScreen(0));
        Load(&window);
        QStandardItemModel *model = window.GetSourceModel();
        // Writes the "show" column of the source model directly, in place of a click on the check
        // box. This alone must make the window dirty.
        model->setData(model->index(MemberRow(model, "msg_event_lock"), 1), false);
        QVERIFY(window.IsDirty());
        // Both spies are made before SlotSave, so that no signal can be missed. SigUnmask marks
        // the point where the reply has been handled; the checks below would be too early without
        // waiting for it.
        QSignalSpy changed(&window, &TaskQueueAdvancedWidget::SigSettingChanged);
        QSignalSpy unmasked(&window, &BorvBaseWindow::SigUnmask);
        window.SlotSave();
        QVERIFY(unmasked.wait(kWaitMs));
        QCOMPARE(changed.count(), 1);
        QVERIFY(!window.IsDirty());
        QCOMPARE(VisibleChildren<BorvMsgWidget>(&dialog).size(), 0);

        // The records go out with the type key and the "show" state alone; the log group and the
        // category the window added stay behind. Comparing the written text also fixes the order
        // and shows that types without a row are sent with the state they were loaded with.
        const Json::Value sent = LastCall("SetSetting")["params"]["data"];
        QCOMPARE(VTRYJson::Write(sent), std::string(R"([{"blShow":true,"logTypeKey":"msg_system_boot"},)"
                                                    R"({"blShow":false,"logTypeKey":"msg_event_lock"},)"
                                                    R"({"blShow":false,"logTypeKey":"msg_iomodule_di"},)"
                                                    R"({"blShow":true,"logTypeKey":"msg_unknown_group"}])"));
        // The server keeps it: a new load shows it.
        TaskQueueAdvancedWidget again(0, dialog.GetScreen(0));
        // A second window has its own model, so the value read from it must have come from the
        // simulator and not from the edit above.
        Load(&again);
        QCOMPARE(again.GetSourceModel()
                     ->index(MemberRow(again.GetSourceModel(), "msg_event_lock"), 1)
                     .data()
                     .toBool(),
                 false);
    }

    void savingWithoutChangeSendsNothing()
    {
        FakeMainDialog dialog({QRect(0, 0, 1200, 800)}, 30);
        dialog.show();
        TaskQueueAdvancedWidget window(0, dialog.GetScreen(0));
        window.show();
        Load(&window);
        // Counted after the load and compared after SlotSave, so calls made by earlier tests do
        // not matter.
        const int calls = CallCount("SetSetting");
        window.SlotSave();
        // The box is looked up right after SlotSave without a wait: with nothing changed the
        // window answers on the spot, with no round trip to the server.
        BorvMsgWidget *box = ShownMsgBox(&dialog);
        QVERIFY(box);
        QVERIFY(box->GetMsgLabel()->text().contains(QStringLiteral("No settings were changed.")));
        QCOMPARE(CallCount("SetSetting"), calls);
        DropMsgBoxes(&dialog);
    }

    void failedSaveKeepsTheEdits()
    {
        FakeMainDialog dialog({QRect(0, 0, 1200, 800)}, 30);
        dialog.show();
        TaskQueueAdvancedWidget window(0, dialog.GetScreen(0));
        window.show();
        Load(&window);
        // The failure is set after the load, so that the table has been filled and there is a row
        // to edit when the save is refused.
        Control("/__sim/taskqueue/settings", R"({"fail": 105})");
        QStandardItemModel *model = window.GetSourceModel();
        model->setData(model->index(MemberRow(model, "msg_event_lock"), 1), false);
        QSignalSpy changed(&window, &TaskQueueAdvancedWidget::SigSettingChanged);
        QSignalSpy unmasked(&window, &BorvBaseWindow::SigUnmask);
        window.SlotSave();
        QVERIFY(unmasked.wait(kWaitMs));
        // The opposite of a successful save: no change is announced and the window stays dirty, so
        // the edits can be saved again or given up through the usual question.
        QCOMPARE(changed.count(), 0);
        QVERIFY(window.IsDirty());
        // Polled instead of checked once, so the test does not depend on whether the box appears
        // before or after the window is unmasked.
        QTRY_VERIFY(ShownMsgBox(&dialog));
        QVERIFY(!ShownMsgBox(&dialog)->GetMsgLabel()->text().isEmpty());
        DropMsgBoxes(&dialog);
    }

    // Three replies that are valid JSON but have the wrong shape: an object where a list is
    // expected, a record without "blShow", and a log group given as the text "2" instead of a
    // number.
    void malformedReplyLeavesTheTable_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::newRow("not an array") << QByteArray(R"({"logTypeKey": "msg_event_lock"})");
        QTest::newRow("blShow missing") << QByteArray(R"([{"logTypeKey": "msg_event_lock", "logGrp": 2}])");
        QTest::newRow("logGrp is text")
            << QByteArray(R"([{"logTypeKey": "x", "logGrp": "2", "blShow": true}])");
    }
    void malformedReplyLeavesTheTable()
    {
        QFETCH(QByteArray, settings);
        FakeMainDialog dialog({QRect(0, 0, 1200, 800)}, 30);
        TaskQueueAdvancedWidget window(0, dialog.GetScreen(0));
        Load(&window);
        const QStringList before = Rows(window.GetSourceModel());
        // The scripted reply reports success, so it is the check of the data that has to reject it
        // and not the handling of a failed request. The row's JSON is pasted in unquoted, and the
        // two closing braces end the reply and the script.
        Script(QByteArray(R"({"match": {"api": "BORV.Vantory.TaskQueue", "method": "GetSetting"},
                              "reply": {"success": true, "data": )") +
               settings + "}}");
        // The capture starts after the good load, so the message it must contain can come only
        // from the second one. That load still ends by unmasking the window, otherwise Load would
        // time out.
        JournalCapture journal;
        Load(&window);
        QCOMPARE(Rows(window.GetSourceModel()), before);
        QCOMPARE(int(window.GetSettingList().size()), 4);
        QVERIFY(journal.Contains(QStringLiteral("reload grid table abort")));
    }

    // Leaving a category with unsaved changes asks once; No returns to the shown entry, Yes
    // drops the changes and shows the chosen category.
    void leavingUnsavedChangesAsks()
    {
        FakeMainDialog dialog({QRect(0, 0, 1200, 800)}, 30);
        dialog.show();
        TaskQueueAdvancedWidget window(0, dialog.GetScreen(0));
        window.show();
        Load(&window);
        QStandardItemModel *model = window.GetSourceModel();
        const int row = MemberRow(model, "msg_event_lock");
        model->setData(model->index(row, 1), false);
        BorvComboBox *filter = window.GetFilter();
        // The position of an entry depends on the enabled add-ons, so it is looked up by the
        // category number stored as its data.
        const int camera = filter->findData(int(TASK_MSG_CATEG_CAMERA));

        filter->setCurrentIndex(camera);
        QCOMPARE(VisibleChildren<BorvMsgWidget>(&dialog).size(), 1);
        BorvMsgWidget *box = ShownMsgBox(&dialog);
        QVERIFY(box->GetMsgLabel()->text().contains(
            QStringLiteral("Changes are not saved. Are you sure you want to leave?")));
        // The answer is given by emitting the signal of the box, without finding and clicking its
        // button.
        emit box->SigNoClicked();
        DropMsgBoxes(&dialog);
        // Going back to "All" is itself a change of the combo box while the window is still dirty.
        // It must not ask a second time, hence the check that no box is visible afterwards.
        QCOMPARE(filter->currentIndex(), 0);
        QCOMPARE(VisibleChildren<BorvMsgWidget>(&dialog).size(), 0);
        QCOMPARE(window.GetShownCateg(), TASK_MSG_CATEG_ALL);
        QVERIFY(window.IsDirty());

        filter->setCurrentIndex(camera);
        box = ShownMsgBox(&dialog);
        QVERIFY(box);
        emit box->SigYesClicked();
        DropMsgBoxes(&dialog);
        QVERIFY(!window.IsDirty());
        QCOMPARE(window.GetShownCateg(), TASK_MSG_CATEG_CAMERA);
        // Camera has one member row and its group row. The count is 1 with the first argument
        // false and 2 with it true, so that argument decides whether group rows are included.
        QCOMPARE(window.GetFilterModel()->GetRowCount(false, false), 1);
        QCOMPARE(window.GetFilterModel()->GetRowCount(true, false), 2);

        // Without changes the entry changes at once.
        filter->setCurrentIndex(0);
        QCOMPARE(VisibleChildren<BorvMsgWidget>(&dialog).size(), 0);
        QCOMPARE(window.GetShownCateg(), TASK_MSG_CATEG_ALL);
    }

    void foldStatesSurviveRefreshNotLoad()
    {
        FakeMainDialog dialog({QRect(0, 0, 1200, 800)}, 30);
        TaskQueueAdvancedWidget window(0, dialog.GetScreen(0));
        Load(&window);
        // A load starts with System unfolded and the other groups checked here folded.
        QVERIFY(Expanded(&window, TASK_MSG_CATEG_SYSTEM));
        QVERIFY(!Expanded(&window, TASK_MSG_CATEG_CAMERA));
        QVERIFY(!Expanded(&window, TASK_MSG_CATEG_OTHERS));

        // "2" is the category number of Camera as text. The call stores the state for the next
        // rebuild of the table; the refresh button then reloads from the server and has to apply
        // it.
        window.SlotStoreExpandState(QStringLiteral("2"), true);
        QSignalSpy unmasked(&window, &BorvBaseWindow::SigUnmask);
        window.SlotPageBtnClicked(PAGEBAR_BTN_REFRESH);
        QVERIFY(unmasked.wait(kWaitMs));
        QVERIFY(Expanded(&window, TASK_MSG_CATEG_SYSTEM));
        QVERIFY(Expanded(&window, TASK_MSG_CATEG_CAMERA));

        // An explicit Load goes back to the starting states, unlike the refresh button: Camera is
        // folded again although it was stored as unfolded.
        Load(&window);
        QVERIFY(Expanded(&window, TASK_MSG_CATEG_SYSTEM));
        QVERIFY(!Expanded(&window, TASK_MSG_CATEG_CAMERA));

        // Choosing Camera unfolds it; back on "All" it stays unfolded.
        BorvComboBox *filter = window.GetFilter();
        filter->setCurrentIndex(filter->findData(int(TASK_MSG_CATEG_CAMERA)));
        filter->setCurrentIndex(0);
        QVERIFY(Expanded(&window, TASK_MSG_CATEG_CAMERA));
        // "All" counts the member rows of every shown category, folded or not.
        window.SlotStoreExpandState(QStringLiteral("2"), false);
        // The stored state and the filter model are set separately, so both are changed to fold
        // Camera completely before the total is read again. The total stays 1, which shows that
        // folding hides a row without taking it out of the count.
        window.GetFilterModel()->SlotSetGroupExpand(QStringLiteral("2"), false);
        window.SlotRefresh();
        QCOMPARE(window.GetCategoryPage()->GetPageBar()->GetTotalCount(), 1);
    }

    // The I/O-module group follows the add-on service as the session reports it.
    void ioModuleGroupFollowsItsService_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void ioModuleGroupFollowsItsService()
    {
        QFETCH(bool, enabled);
        // The setting travels from the simulator into the session, from there into the add-on
        // status, and is read by a window made afterwards. Each step needs the one before it to be
        // complete.
        Control("/__sim/taskqueue/service",
                QStringLiteral(R"({"service": 16, "enabled": %1})").arg(enabled ? "true" : "false").toUtf8());
        BorvSessionData *session = GlobalStore::GetSession();
        QSignalSpy loaded(session, &BorvSessionData::SigInfoChanged);
        // A result of 0 or less fails at once, so the test does not sit through the whole wait for
        // a signal that would never come.
        QVERIFY(session->Load() > 0);
        QVERIFY(loaded.wait(kWaitMs));
        // Imported only after the session has reported its new data; before that it would still
        // see the service as the previous load left it.
        GlobalStore::GetAppsStatus()->ImportSessionServiceStatus();

        FakeMainDialog dialog({QRect(0, 0, 1200, 800)}, 30);
        TaskQueueAdvancedWidget window(0, dialog.GetScreen(0));
        Load(&window);
        QCOMPARE(window.GetFilter()->findData(int(TASK_MSG_CATEG_IOMODULE)) >= 0, enabled);
        QCOMPARE(window.GetGroupItem(TASK_MSG_CATEG_IOMODULE) != nullptr, enabled);
        // Its types are saved either way.
        QCOMPARE(window.GetSaveParam()["data"].size(), 4u);
    }

    // Both windows open through their factories in place of placeholders, one at a time.
    void openedThroughTheWindowManager_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QString>("title");
        QTest::newRow("message list") << int(APP_DESKTOP_NOTIFY) << "TaskQueueMessageWidget"
                                      << QSize(940, 515) << "All Desktop Notifications";
        QTest::newRow("settings") << int(APP_DESKTOP_NOTIFY_SETTING) << "TaskQueueAdvancedWidget"
                                  << QSize(730, 580) << "Desktop Notification Settings";
    }
    void openedThroughTheWindowManager()
    {
        QFETCH(int, type);
        QFETCH(QString, className);
        QFETCH(QSize, minimum);
        QFETCH(QString, title);
        FakeMainDialog dialog({QRect(0, 0, 1200, 800)}, 30);
        dialog.show();
        dialog.SetUserSignIn(true);
        // The factories must be installed before CreateApp, because they supply the real windows
        // for these types. The class name is compared below to tell such a window from a
        // placeholder.
        BorvAppFactory::Install();
        WindowMgr *windows = WindowMgr::GetInstance();
        windows->SlotActivatePendingApp();
        // A QPointer becomes null when the window is deleted, which lets the test see both that
        // the second opening keeps this window and that closing it really destroys it.
        QPointer<BorvBaseWindow> first = windows->CreateApp(dialog.GetScreen(0), BORV_APP(type), 0, nullptr);
        QVERIFY(first);
        QCOMPARE(QString::fromLatin1(first->metaObject()->className()), className);
        QCOMPARE(first->minimumSize(), minimum);
        QCOMPARE(qobject_cast<BorvAppWindow *>(first.data())->GetAppTitle(), title);
        QVERIFY(first->GetHelpIndex().contains(QStringLiteral("messages_")));
        // One at a time: a second opening makes no other window.
        windows->CreateApp(dialog.GetScreen(0), BORV_APP(type), 0, nullptr);
        QCOMPARE(windows->GetAppCount(0, BORV_APP(type)), 1);
        QVERIFY(first);
        windows->CloseApp(qobject_cast<BorvAppWindow *>(first.data()));
        // Polled, because the window need not be gone by the time CloseApp returns; deletion may
        // wait for the event loop.
        QTRY_VERIFY(!first);
        // The manager and the factories are removed within the test, so that the next row starts
        // with a new manager and no window left from this one.
        WindowMgr::FreeInstance();
        BorvAppFactory::Uninstall();
    }

    // "Show All" and the settings button of the notification centre open their window and load it
    // from the server (a window left unloaded would stay empty).
    void openedFromTheNotificationCentre_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("method");
        QTest::newRow("show all") << int(APP_DESKTOP_NOTIFY) << "List";
        QTest::newRow("settings") << int(APP_DESKTOP_NOTIFY_SETTING) << "GetSetting";
    }
    void openedFromTheNotificationCentre()
    {
        QFETCH(int, type);
        QFETCH(QString, method);
        // Taken before anything is opened. The call count must then rise by exactly one, so both a
        // window that never loads and one that loads twice fail the test.
        const int before = CallCount(method.toLatin1().constData());
        FakeMainDialog dialog({QRect(0, 0, 1200, 800)}, 30);
        dialog.show();
        dialog.SetUserSignIn(true);
        BorvAppFactory::Install();
        TaskQueueMgr::CreateInstance();
        WindowMgr *windows = WindowMgr::GetInstance();
        windows->SlotActivatePendingApp();
        NotificationCenter *centre = NotificationCenter::GetInstance();
        centre->SetScreen(dialog.GetScreen(0));
        if (type == APP_DESKTOP_NOTIFY) {
            centre->SlotShowAll();
        } else {
            centre->SlotOption();
        }
        QCOMPARE(windows->GetAppCount(0, BORV_APP(type)), 1);
        // The request goes out through the event loop, so the simulator's log is polled until the
        // call shows up. Opening the window has already been checked above without a wait.
        QTRY_COMPARE_WITH_TIMEOUT(CallCount(method.toLatin1().constData()), before + 1, kWaitMs);
        // The windows are closed while the manager still exists. The singletons are then freed in
        // the reverse order of their creation, as the notification centre opens its windows
        // through the manager.
        for (BorvAppWindow *app : windows->RetrieveAppListByType(BORV_APP(type))) {
            windows->CloseApp(app);
        }
        NotificationCenter::FreeInstance();
        WindowMgr::FreeInstance();
        TaskQueueMgr::FreeInstance();
        BorvAppFactory::Uninstall();
    }

    // A page holds 50 messages and pages are numbered from 0, so the start is page times 50. With
    // 120 messages page 2 starts at 100 and has the remaining 20 rows. 51 messages need a second
    // page for a single row, and exactly 50 must not produce an empty second one.
    void listPages_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        QTest::newRow("first of three") << 120 << 0 << 0 << 50 << 3;
        QTest::newRow("second of three") << 120 << 1 << 50 << 50 << 3;
        QTest::newRow("third of three") << 120 << 2 << 100 << 20 << 3;
        QTest::newRow("51: two pages") << 51 << 1 << 50 << 1 << 2;
        QTest::newRow("exactly one page") << 50 << 0 << 0 << 50 << 1;
    }
    void listPages()
    {
        QFETCH(int, count);
        QFETCH(int, page);
        QFETCH(int, start);
        QFETCH(int, rows);
        QFETCH(int, pages);
        CMSInfo::GetInstance()->Reset();
        Control("/__sim/taskqueue/messages", QStringLiteral(R"({"count": %1})").arg(count).toUtf8());
        FakeMainDialog dialog({QRect(0, 0, 1200, 800)}, 30);
        TaskQueueMessageWidget window(0, dialog.GetScreen(0));
        // The page is chosen before the first load, when the window does not know the total yet.
        // The request must use it all the same.
        window.GetCategoryPage()->SetCurrentPage(page);
        LoadList(&window);
        const Json::Value params = LastCall("List")["params"];
        QCOMPARE(params["start"].asInt(), start);
        QCOMPARE(params["limit"].asInt(), 50);
        QCOMPARE(params["blLoadFromDB"].asBool(), true);
        QCOMPARE(params["crvId"].asInt(), 0);
        QCOMPARE(window.GetModel()->rowCount(), rows);
        QCOMPARE(window.GetCategoryPage()->GetPageBar()->GetPageCount(), pages);
        // Index 0 of the stack is the page with the table; index 1, seen in
        // emptyOrFailedListShowsTheHint, is the page with the hint.
        QCOMPARE(window.GetStack()->currentIndex(), 0);
        QVERIFY(!window.IsMasking());
        // Newest first: the first row of a page is message start + 1.
        QCOMPARE(window.GetModel()->index(0, 3).data().toString(),
                 QStringLiteral("Settings of [Setting %1] for camera [Camera %1] were changed to [%1].")
                     .arg(start + 1));
        // The columns as these tests read them: 0 is the type, 1 the time, 2 the server and 3 the
        // text of the message.
        QCOMPARE(window.GetModel()->index(0, 0).data().toString(), QStringLiteral("Camera"));
        QCOMPARE(window.GetModel()->index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Camera"));
    }

    void emptyOrFailedListShowsTheHint_data()
    {
        QTest::addColumn<bool>("fail");
        QTest::newRow("no messages") << false;
        QTest::newRow("failed request") << true;
    }
    void emptyOrFailedListShowsTheHint()
    {
        QFETCH(bool, fail);
        CMSInfo::GetInstance()->Reset();
        Control("/__sim/taskqueue/messages", R"({"count": 3})");
        FakeMainDialog dialog({QRect(0, 0, 1200, 800)}, 30);
        TaskQueueMessageWidget window(0, dialog.GetScreen(0));
        LoadList(&window);
        // The list is filled with three rows first, so that the empty table below is the effect of
        // the second load and not just the starting state.
        QCOMPARE(window.GetModel()->rowCount(), 3);
        // A refused request and a successful reply with no messages must look the same to the
        // user, so both rows share the checks that follow.
        if (fail) {
            Script(R"({"match": {"api": "BORV.Vantory.TaskQueue", "method": "List"},
                       "reply": {"success": false, "error": {"code": 117}}})");
        } else {
            Control("/__sim/taskqueue/messages", R"({"count": 0})");
        }
        LoadList(&window);
        // Old rows are removed even when the request fails. The settings window behaves
        // differently: it keeps its table when a reply cannot be used.
        QCOMPARE(window.GetModel()->rowCount(), 0);
        QCOMPARE(window.GetStack()->currentIndex(), 1);
        QCOMPARE(window.GetEmptyHint()->GetText(), QStringLiteral("No notifications"));
        QCOMPARE(window.GetCategoryPage()->GetPageBar()->GetPageCount(), 0);
        QVERIFY(!window.IsMasking());
    }

    // The server column and the "crvId" of the request follow the host's central-management mode.
    void serverColumnOnCentralHost_data()
    {
        QTest::addColumn<bool>("cmsHost");
        QTest::addColumn<int>("crvId");
        QTest::addColumn<QStringList>("servers");
        QTest::newRow("plain host") << false << 0 << QStringList{"", "", ""};
        QTest::newRow("central-management host")
            << true << -1 << QStringList{"", "Lobby NVR", "Warehouse NVR"};
    }
    void serverColumnOnCentralHost()
    {
        QFETCH(bool, cmsHost);
        QFETCH(int, crvId);
        QFETCH(QStringList, servers);
        // Three messages, one each from servers 0, 3 and 5. A plain host asks with "crvId" 0 and
        // gets the one message of its own; a central-management host asks with -1 and gets all
        // three.
        Control("/__sim/taskqueue/messages", R"({"count": 3, "crvIds": [0, 3, 5]})");
        CMSInfo::GetInstance()->Reset();
        if (cmsHost) {
            BecomeCentralHost();
            // The name of the local host is known only once the server list has been loaded, so
            // the first expected entry is filled in here instead of in the data row.
            servers[0] = GlobalStore::GetServerList()->GetLocalhost().GetName();
        }
        FakeMainDialog dialog({QRect(0, 0, 1200, 800)}, 30);
        TaskQueueMessageWidget window(0, dialog.GetScreen(0));
        // Checked before and after the load: the column is already shown or hidden by the
        // constructor, which is why the host has to change its mode before the window is made. A
        // reply must not alter it.
        QCOMPARE(window.GetTable()->isColumnHidden(2), !cmsHost);
        LoadList(&window);
        QCOMPARE(LastCall("List")["params"]["crvId"].asInt(), crvId);
        QCOMPARE(window.GetTable()->isColumnHidden(2), !cmsHost);
        if (!cmsHost) {
            // The plain host's list holds its own messages only.
            QCOMPARE(window.GetModel()->rowCount(), 1);
            return;
        }
        QCOMPARE(window.GetModel()->rowCount(), 3);
        QStringList shown;
        for (int row = 0; row < 3; ++row) {
            shown.append(window.GetModel()->index(row, 2).data().toString());
        }
        QCOMPARE(shown, servers);
        // The mode is global and init() does not restore it, so the host is made a plain one again
        // for the tests that follow.
        CMSInfo::GetInstance()->Reset();
    }

    void newMessageReloadsOnlyTheFirstPage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("first page") << 0 << true;
        QTest::newRow("second page") << 1 << false;
        QTest::newRow("third page") << 2 << false;
    }
    void newMessageReloadsOnlyTheFirstPage()
    {
        QFETCH(int, page);
        QFETCH(bool, reloads);
        CMSInfo::GetInstance()->Reset();
        Control("/__sim/taskqueue/messages", R"({"count": 120})");
        FakeMainDialog dialog({QRect(0, 0, 1200, 800)}, 30);
        TaskQueueMessageWidget window(0, dialog.GetScreen(0));
        window.GetCategoryPage()->SetCurrentPage(page);
        LoadList(&window);
        const int calls = CallCount("List");
        Control("/__sim/taskqueue/messages", R"({"count": 121})");
        // Made after LoadList, so the mask of that load is not counted. The reload for a new
        // message must not mask the window, as it comes without the user asking for it; for the
        // same reason its end is awaited on the store and not through SigUnmask.
        QSignalSpy masked(&window, &BorvBaseWindow::SigMask);
        QSignalSpy loaded(window.GetStore(), &BorvWebApiStore::SigLoad);
        window.SlotGotNewTask();
        if (reloads) {
            QVERIFY(loaded.wait(kWaitMs));
            QCOMPARE(window.GetCategoryPage()->GetPageBar()->GetTotalCount(), 121);
        } else {
            // That nothing happens can be observed only for a limited time. This wait always runs
            // its full length in the rows without a reload, so it is much shorter than kWaitMs.
            QVERIFY(!loaded.wait(300));
        }
        QCOMPARE(CallCount("List") - calls, reloads ? 1 : 0);
        QCOMPARE(masked.count(), 0);
    }

    // The key selects a text whose places are filled with the three parameters, and a missing
    // parameter leaves its brackets empty. A parameter of the form "section:name" is itself looked
    // up: "options:others" becomes "Others", while "q:r" has no text and appears as "q_r".
    void messageText_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("text");
        QTest::newRow("three parameters")
            << QByteArray(
                   R"({"logKey": "msg_cam_setting_change", "param1": "Bitrate", "param2": "Gate", "param3": "4M"})")
            << "Settings of [Bitrate] for camera [Gate] were changed to [4M].";
        QTest::newRow("key in another case")
            << QByteArray(
                   R"({"logKey": "MSG_CAM_SETTING_CHANGE", "param1": "a", "param2": "b", "param3": "c"})")
            << "Settings of [a] for camera [b] were changed to [c].";
        QTest::newRow("missing parameters are empty") << QByteArray(R"({"logKey": "msg_cam_setting_change"})")
                                                      << "Settings of [] for camera [] were changed to [].";
        QTest::newRow("parameter naming a key")
            << QByteArray(
                   R"({"logKey": "msg_cam_setting_change", "param1": "options:others", "param2": "q:r"})")
            << "Settings of [Others] for camera [q_r] were changed to [].";
        QTest::newRow("markup stays text")
            << QByteArray(R"({"logKey": "msg_cam_setting_change", "param1": "<b>x</b>"})")
            << "Settings of [<b>x</b>] for camera [] were changed to [].";
        // A message the client has no text for is never a bare row.
        QTest::newRow("unknown key")
            << QByteArray(R"({"logKey": "no_such_text", "param1": "x"})")
            << "The server sent a message that this version of the client cannot show: no_such_text, x.";
        QTest::newRow("no key") << QByteArray(R"({"param1": "x"})")
                                << "The server sent a message that this version of the client cannot show: x.";
        // A key that is a number counts as no key at all: the 5 is not turned into text and does
        // not appear in the sentence. With no parameters either, the list after the colon is left
        // out together with the colon.
        QTest::newRow("key not text") << QByteArray(R"({"logKey": 5})")
                                      << "The server sent a message that this version of the client cannot show.";
    }
    void messageText()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, text);
        Json::Value json;
        QCOMPARE(VTRYJson::Parse(record.toStdString(), json), 0);
        // MessageText is static and takes just the record, so these rows need neither a window nor
        // a request.
        QCOMPARE(TaskQueueMessageWidget::MessageText(json), text);
    }

    // A message's server parameters are shown as plain text, also in the tooltip.
    void markupInMessagesIsText()
    {
        CMSInfo::GetInstance()->Reset();
        Control("/__sim/taskqueue/messages", R"({"count": 1, "logKey": "msg_cam_setting_change"})");
        FakeMainDialog dialog({QRect(0, 0, 1200, 800)}, 30);
        TaskQueueMessageWidget window(0, dialog.GetScreen(0));
        // Scripted, because the parameter has to contain markup. The time 4102444800 is above
        // 2147483647, the largest signed 32-bit number; cut down to 32 bits it would become
        // -192522496, a date in 1963.
        Script(R"({"match": {"api": "BORV.Vantory.TaskQueue", "method": "List"},
                   "reply": {"success": true, "data": {"total": 1, "msgqueue": [
                     {"id": 7, "level": 1, "grpType": 2, "time": 4102444800, "crvId": 0,
                      "logKey": "msg_cam_setting_change", "param1": "<img src=x>", "param2": "", "param3": ""}]}}})");
        LoadList(&window);
        QCOMPARE(window.GetModel()->rowCount(), 1);
        const QString tooltip = window.GetModel()->index(0, 3).data(Qt::ToolTipRole).toString();
        // Qt shows a tooltip that looks like HTML as rich text, so an unescaped parameter would be
        // drawn as an image tag. It has to be there in its escaped form and not just be left out.
        QVERIFY(!tooltip.contains(QStringLiteral("<img")));
        QVERIFY(tooltip.contains(QStringLiteral("&lt;img src=x&gt;")));
        // A time past 2038 is read whole (2100-01-01).
        QVERIFY(window.GetModel()->index(0, 1).data().toString().contains(QStringLiteral("2100")));
    }

    void retranslateReloadsOnlyWithRows()
    {
        CMSInfo::GetInstance()->Reset();
        Control("/__sim/taskqueue/messages", R"({"count": 0})");
        FakeMainDialog dialog({QRect(0, 0, 1200, 800)}, 30);
        TaskQueueMessageWidget window(0, dialog.GetScreen(0));
        // The first half works with an empty table: there is no row whose text would have to
        // change, so a new language needs no request.
        LoadList(&window);
        int calls = CallCount("List");
        window.RetranslateUi();
        // Waits until the web API has nothing left to do. After that an unchanged call count means
        // that no request was made, and not that one is still on its way.
        QVERIFY(WebApiIdle::Wait());
        QCOMPARE(CallCount("List"), calls);

        Control("/__sim/taskqueue/messages", R"({"count": 2})");
        LoadList(&window);
        calls = CallCount("List");
        // Unlike the reload for a new message, this one masks the window, so it can be awaited
        // through SigUnmask, and exactly one mask is expected.
        QSignalSpy masked(&window, &BorvBaseWindow::SigMask);
        QSignalSpy unmasked(&window, &BorvBaseWindow::SigUnmask);
        window.RetranslateUi();
        QVERIFY(unmasked.wait(kWaitMs));
        QCOMPARE(masked.count(), 1);
        QCOMPARE(CallCount("List"), calls + 1);
    }

    // At midnight "Today" becomes "Yesterday": the task queue's date change reloads the page.
    void dateChangeReloads()
    {
        CMSInfo::GetInstance()->Reset();
        Control("/__sim/taskqueue/messages", R"({"count": 2})");
        // The window reacts to a signal of this singleton, so the manager is created before the
        // window.
        TaskQueueMgr::CreateInstance();
        FakeMainDialog dialog({QRect(0, 0, 1200, 800)}, 30);
        TaskQueueMessageWidget window(0, dialog.GetScreen(0));
        // The window has not been loaded yet, so its table is empty. A date change still sends the
        // request, while a change of language with an empty table does not; the two rows at the
        // end come from this one call.
        const int calls = CallCount("List");
        QSignalSpy masked(&window, &BorvBaseWindow::SigMask);
        QSignalSpy unmasked(&window, &BorvBaseWindow::SigUnmask);
        emit TaskQueueMgr::GetInstance()->SigDateChanged();
        QVERIFY(unmasked.wait(kWaitMs));
        QCOMPARE(masked.count(), 1);
        QCOMPARE(CallCount("List"), calls + 1);
        QCOMPARE(window.GetModel()->rowCount(), 2);
        TaskQueueMgr::FreeInstance();
    }

    void clearAllFollowsTheUserClass_data()
    {
        QTest::addColumn<int>("priv");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("administrator") << 1 << true;
        QTest::newRow("manager") << 2 << false;
    }
    void clearAllFollowsTheUserClass()
    {
        QFETCH(int, priv);
        QFETCH(bool, enabled);
        GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(priv));
        FakeMainDialog dialog({QRect(0, 0, 1200, 800)}, 30);
        TaskQueueMessageWidget window(0, dialog.GetScreen(0));
        // Restored as soon as the window exists and before the first check, since a failing check
        // leaves the function. The button must keep the state of the user who was signed in when
        // the window was made.
        GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
        QCOMPARE(window.GetClearAllButton()->isEnabled(), enabled);
        QSignalSpy clicked(&window, &TaskQueueMessageWidget::SigClickClearAll);
        if (enabled) {
            window.GetClearAllButton()->click();
            // The window only announces the click through its signal, which is all that is checked
            // here. A disabled button ignores click(), so the manager row has nothing to test.
            QCOMPARE(clicked.count(), 1);
        }
    }

    // Both windows with content, for a look at them (VANTORY_SCREENSHOT_DIR under Xvfb).
    void pictures()
    {
        // Without this service the I/O-module category would have neither a filter entry nor a
        // group, and the second picture could not be taken.
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_IOMODULE, true);
        // The catalogue describes one message type so far; the key matches in any case.
        Control("/__sim/taskqueue/settings", R"({"settings": [
            {"logTypeKey": "msg_event_lock", "logGrp": 2, "blShow": true},
            {"logTypeKey": "MSG_EVENT_LOCK", "logGrp": 16, "blShow": false}]})");
        FakeMainDialog dialog({QRect(0, 0, 1280, 800)}, 30);
        dialog.show();
        TaskQueueAdvancedWidget settings(0, dialog.GetScreen(0));
        settings.setGeometry(20, 20, 730, 580);
        settings.show();
        Load(&settings);
        // "3" is the category number of the I/O module. The state is stored and also given to the
        // filter model, which unfolds the group at once without a reload.
        settings.SlotStoreExpandState(QStringLiteral("3"), true);
        settings.GetFilterModel()->SlotSetGroupExpand(QStringLiteral("3"), true);
        SaveShot(&settings, QStringLiteral("notify_settings_all.png"));
        settings.GetFilter()->setCurrentIndex(settings.GetFilter()->findData(int(TASK_MSG_CATEG_IOMODULE)));
        QCOMPARE(settings.GetShownCateg(), TASK_MSG_CATEG_IOMODULE);
        SaveShot(&settings, QStringLiteral("notify_settings_iomodule.png"));
        settings.hide();

        Control("/__sim/taskqueue/messages", R"({"count": 60, "crvIds": [0, 3, 5]})");
        // Has to come before the message window is made, so that its server column is visible in
        // the picture.
        BecomeCentralHost();
        TaskQueueMessageWidget messages(0, dialog.GetScreen(0));
        messages.setGeometry(20, 20, 940, 515);
        messages.show();
        LoadList(&messages);
        // Of the 60 messages the first page shows 50, so the page bar in the picture has a second
        // page to offer.
        QCOMPARE(messages.GetModel()->rowCount(), 50);
        SaveShot(&messages, QStringLiteral("notify_messages.png"));
        Control("/__sim/taskqueue/messages", R"({"count": 0})");
        LoadList(&messages);
        SaveShot(&messages, QStringLiteral("notify_messages_empty.png"));
        CMSInfo::GetInstance()->Reset();
    }

private:
    // The host becomes a central-management host and loads its recording servers.
    void BecomeCentralHost()
    {
        // Sets the mode first and then loads the server list, waiting until it is complete.
        // Afterwards the list can supply the names that stand in the server column.
        Json::Value info;
        info["central_enable"] = true;
        info["central_mode"] = 1;
        CMSInfo::GetInstance()->UpdateCmsInfo(info);
        BorvServerList *list = GlobalStore::GetServerList();
        QSignalSpy loaded(list, &BorvServerList::SigServerLoadDone);
        QVERIFY(list->LoadServerList() > 0);
        QVERIFY(loaded.wait(kWaitMs));
    }
    // Loads the message list and returns once the reply has been handled. The spy is made before
    // Load so that an early signal is not missed. The wait also ends normally for a failed
    // request, because the window is unmasked in that case too.
    void LoadList(TaskQueueMessageWidget *window)
    {
        QSignalSpy unmasked(window, &BorvBaseWindow::SigUnmask);
        window->Load(true);
        QVERIFY(unmasked.wait(kWaitMs));
    }
    // Gives the simulator a ready-made reply for requests that match the given API and method. If
    // the simulator does not accept the script, the test is marked as failed, as later checks
    // would run against its normal answers.
    void Script(const QByteArray &script)
    {
        int status = 0;
        QByteArray reply;
        QVERIFY(m_sim.Call("POST", QStringLiteral("/__sim/script"), script, &status, &reply));
        QCOMPARE(status, 200);
    }
    // The counterpart of LoadList for the settings window. QVERIFY leaves only the function it
    // stands in, so after a timeout the failure is recorded but the calling test goes on to its
    // next line.
    void Load(TaskQueueAdvancedWidget *window)
    {
        QSignalSpy unmasked(window, &BorvBaseWindow::SigUnmask);
        window->Load();
        QVERIFY(unmasked.wait(kWaitMs));
    }
    // Changes the state of the simulator and returns the "data" part of its answer. An error gives
    // a warning and a null value instead of a failed check, because QVERIFY expands to a plain
    // return, which a function with a result cannot use.
    Json::Value Control(const QString &path, const QByteArray &body)
    {
        int status = 0;
        QByteArray reply;
        Json::Value json;
        if (!m_sim.Call("POST", path, body, &status, &reply) || status != 200 ||
            VTRYJson::Parse(reply.toStdString(), json) != 0) {
            qWarning("control call %s failed: %d", qPrintable(path), status);
            return Json::Value();
        }
        return json["data"];
    }
    // Gets a session from the simulator and stores its id with the local address and the
    // simulator's port, so that the client's requests go there. Privilege 1 is the administrator,
    // the class that clearAllFollowsTheUserClass sets again when it is done.
    void SignIn()
    {
        const Json::Value data = Control(QStringLiteral("/__sim/stores/signin"), R"({"account":"admin"})");
        const QString sid = QString::fromStdString(data["sid"].asString());
        GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(), sid, false,
                                                        QString(), QString());
        GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
        GlobalStore::GetGlobalInfo()->SetUid(1024);
    }
    Json::Value LastCall(const char *method)
    {
        const Json::Value log = m_sim.Log();
        // Searches from the end, so the newest call with this method name is found. The size is
        // converted to a signed number first: with an empty log the loop starts at -1 and ends at
        // once, and the result is a null value.
        for (int i = int(log.size()) - 1; i >= 0; --i) {
            if (log[i]["api_method"].asString() == method) {
                return log[i];
            }
        }
        return Json::Value();
    }
    // Compares the method name alone and goes through the whole log, so the number includes calls
    // from earlier tests. Callers note it before an action and look at the difference.
    int CallCount(const char *method)
    {
        int count = 0;
        for (const Json::Value &entry : m_sim.Log()) {
            count += entry["api_method"].asString() == method ? 1 : 0;
        }
        return count;
    }

    SimServer m_sim;
};

// The application object is made here, before the first test, as widgets need one. The include
// below it brings in the generated code for the Q_OBJECT class, which is required because the
// class is declared in a source file and not in a header.
QTEST_MAIN(TestNotifyWindows)
#include "tst_NotifyWindows.moc"
