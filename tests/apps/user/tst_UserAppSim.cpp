// The users app against the simulator, opened as the main menu opens it: its accounts listed,
// filtered, disabled and enabled again, deleted and reported (the report through the download
// manager into the download folder); a "userUpdate" push reloading with the selection kept; a
// directory update showing the overlay until the server's synchronisation ends; groups added
// through the wizard, edited (the "None" profile, a refusal with 419, a name in use), given a
// profile and deleted; the advanced tab's load on first show, its saves and failures; the
// profile page by id; and privilege profiles added through the wizard, edited in the editor (a
// failed save keeping the edits), a name in use refused by the server, and deleted from the tab
// in one request.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/privilege/PrivilegeEditForm.h"
#include "apps/user/CreateProfilePage.h"
#include "apps/user/GroupAddWizard.h"
#include "apps/user/GroupDeleteMsgBox.h"
#include "apps/user/GroupEditor.h"
#include "apps/user/GroupInfoForm.h"
#include "apps/user/GroupInfoPage.h"
#include "apps/user/GroupListWidget.h"
#include "apps/user/GroupProfileSelector.h"
#include "apps/user/ProfileAddWizard.h"
#include "apps/user/ProfileEditor.h"
#include "apps/user/ProfileExpandColumnModel.h"
#include "apps/user/ProfileListWidget.h"
#include "apps/user/ProfileProxyModel.h"
#include "apps/user/UserAdvancedWidget.h"
#include "apps/user/UserAppWidget.h"
#include "apps/user/UserCategorySortProxyModel.h"
#include "apps/user/UserController.h"
#include "apps/user/UserDeleteMsgBox.h"
#include "apps/user/UserListDelegate.h"
#include "apps/user/UserListWidget.h"
#include "common/WebApiIdle.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ClientSettings.h"
#include "desktop/Privilege.h"
#include "desktop/WindowMgr.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/PeakMemory.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiInfo.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvItemLimitProxyModel.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/itemview/BorvTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/tab/BorvLeftTabWidget.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;

namespace {

// Collects the visible widgets of type T from the whole application. A parented dialog counts as a
// top-level widget and is also a child of its parent, so it can turn up twice; the list keeps it
// once. Hidden windows are left out, so a closed window that still waits for its deletion is not
// returned.
template <typename T>
QList<T *> Windows()
{
    // Windows are children of the main dialog.
    QList<T *> out;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        QList<T *> found = top->findChildren<T *>();
        // findChildren() looks only below the widget it is called on, so the top-level widget
        // itself is tested separately and put in front of its children.
        if (auto *window = qobject_cast<T *>(top)) {
            found.prepend(window);
        }
        for (T *window : found) {
            if (window->isVisible() && !out.contains(window)) {
                out.append(window);
            }
        }
    }
    return out;
}

// Returns the first visible message box whose text contains the given text, or null if there is
// none. Callers poll it as a condition first and use the pointer only once that has held.
BorvMsgWidget *BoxWith(const QString &text)
{
    for (BorvMsgWidget *box : Windows<BorvMsgWidget>()) {
        if (box->GetMsgLabel()->text().contains(text)) {
            return box;
        }
    }
    return nullptr;
}

}  // namespace

// Runs each test with a new main dialog and freshly reset simulator data, while the server, the
// web API manager and the temporary folder live for the whole run. Tests act on the real widgets,
// then check two sides: what the controller and views show, and what the simulator logged. Qt runs
// the test slots in the order declared here, so the memory test comes before the others have built
// any windows in the process; initTestCase, init, cleanup and cleanupTestCase keep their special
// roles wherever they stand.
class tst_UserAppSim : public QObject
{
    Q_OBJECT
private slots:
    void longNameCostsLittle();
    void recordsMadeOnTheParseThread_data();
    void recordsMadeOnTheParseThread();
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void listsAndStatusChanges();
    void deleteAndReport();
    void pushKeepsSelection();
    void directoryUpdate();
    void groupAddedThroughWizard_data();
    void groupAddedThroughWizard();
    void groupEditor_data();
    void groupEditor();
    void groupProfileAndDelete();
    void deleteBoxes_data();
    void deleteBoxes();
    void listsFilteredSortedExpanded();
    void advancedTab();
    void profilePageById();
    void profilesAddedEditedDeleted();
    void profileNameTakenMeanwhile();

private:
    // Opens the profile wizard from its tab, names the profile and walks to the last page.
    ProfileAddWizard *WalkProfileWizard(const QString &name);
    bool Control(const Json::Value &body);
    // The next call of method fails with code.
    bool FailNext(const char *method, int code);
    QList<Json::Value> Calls(const char *method);
    UserAppWidget *Open();
    bool SelectUser(const QString &name);
    bool SelectNames(const QString &kind, const QStringList &names);
    Json::Value SimState();
    int RowOfGroup(const QString &name) const;
    bool Idle() const;

    SimServer m_sim;
    // Holds the configuration, the settings and the downloads of the whole run. It is not emptied
    // between tests, so a file that one test downloads is still there for the next.
    QTemporaryDir m_home;
    // Created by init() and deleted by cleanup(); null between tests.
    FakeMainDialog *m_dialog = nullptr;
    // A QPointer because closing the window may delete it: it then reads as null, which Idle() and
    // cleanup() both check.
    QPointer<UserAppWidget> m_app;
};

void tst_UserAppSim::initTestCase()
{
    QVERIFY(m_home.isValid());
    // The configuration and settings paths are redirected before anything below reads or writes
    // settings, so the ClientSettings saved here land in the temporary folder and not in the
    // user's own profile.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
    qRegisterMetaType<Json::Value>("Json::Value");
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    ClientSettings settings;
    settings.SetDownloadLocation(m_home.filePath(QStringLiteral("downloads")));
    // deleteAndReport waits for the report file and answers no dialog, so the download has to go
    // straight to the folder set above. With the question left on, the test would wait until its
    // timeout.
    settings.SetAlwaysAskDownloadLocation(false);
    settings.Save();
    QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("downloads"))));
    FileDownloadMgr::CreateInstance();
}

// Takes down first what was built last: the download manager goes before the web API manager, and
// the server stops at the end, when none of its clients is left.
void tst_UserAppSim::cleanupTestCase()
{
    FileDownloadMgr::FreeInstance();
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_UserAppSim::init()
{
    // Every test starts from the fixture's data.
    QVERIFY(m_sim.Reset());
    RecSimSession::SignIn(m_sim, "admin", false);
    // A failed check inside a called function returns only from that function. The test's failed
    // flag is read here so that init() does not go on to build windows without a session.
    if (QTest::currentTestFailed()) {
        return;
    }
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    // The dialog is marked as signed in before the masks, the app factory and the registrations
    // are set up on it. cleanup() takes the same pieces down again, so no test meets the windows
    // or masks of an earlier one.
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

// Closes the windows first, lets their requests finish, then stops the services and deletes the
// dialog. The order matters: a reply that came in after WindowMgr or the factory had gone would
// find its receivers half torn down.
void tst_UserAppSim::cleanup()
{
    // Windows() returns a list of its own, so closing a box does not disturb the loop. Tests may
    // therefore leave a message box open, as the refused change in listsAndStatusChanges does.
    for (BorvMsgWidget *box : Windows<BorvMsgWidget>()) {
        box->close();
    }
    if (m_app) {
        m_app->close();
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
    // Carries out the deletions that closed windows have only scheduled with deleteLater().
    // Without this they would stay until the next test's event loop runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Checked last on purpose: a failing QVERIFY2 returns at once, and the teardown above must be
    // complete before that can happen.
    QVERIFY2(idle, "requests still in flight at the end of the test");
}

// Changes the simulator's user and privilege data or its behaviour through its own control
// address, not through the web API. The tests use it to generate accounts, fail or delay a call,
// send a push or set the home-folder service. An answer without "success" reads as false, because
// a null Json value converts to false.
bool tst_UserAppSim::Control(const Json::Value &body)
{
    return m_sim.Control("POST", QStringLiteral("/__sim/user_privilege"), body)["success"].asBool();
}

// Returns the parameters of the logged calls to one UserPrivilege method, in log order. It reads
// the whole log each time, so counts add up over a test: the second "Disable" in
// listsAndStatusChanges is awaited as size 2, not 1.
QList<Json::Value> tst_UserAppSim::Calls(const char *method)
{
    QList<Json::Value> out;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == "BORV.Vantory.UserPrivilege" && entry["api_method"].asString() == method) {
            out << entry["params"];
        }
    }
    return out;
}

// False when no window is open as well as while data is loading. It can still be true just after a
// click, before the request has gone out, so waits pair it with a call count or a changed value.
bool tst_UserAppSim::Idle() const
{
    return m_app && m_app->GetController()->IsUserDataReady();
}

// Opens the users app on the dialog's first screen and waits until its accounts are in. It returns
// null on a failure instead of failing the test itself, so callers wrap it in QVERIFY.
UserAppWidget *tst_UserAppSim::Open()
{
    m_app = qobject_cast<UserAppWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_USER, 0, nullptr));
    if (!m_app) {
        return nullptr;
    }
    m_app->resize(1200, 760);
    m_app->show();
    // The synchronisation's repeat is cut to 50 ms, so that directoryUpdate gets through its
    // several Enum calls well within the wait.
    m_app->GetController()->SetDomainSyncRepeatMs(50);
    // A loaded but empty list does not count as open: the tests take rows from it right away, so
    // at least one account must be there.
    if (!QTest::qWaitFor([&] { return Idle() && m_app->GetController()->UserModel()->rowCount() > 0; }, kWaitMs)) {
        return nullptr;
    }
    return m_app;
}

// An account named 10 MB of "A" (under the reply's byte and value limits): its row keeps the
// first kMaxTextBytes of the name, and the reply costs far less than the 650 MB it once did.
void tst_UserAppSim::longNameCostsLittle()
{
    Json::Value body;
    body["long_name"] = 10 * 1024 * 1024;
    QVERIFY(Control(body));
    // The peak is reset before the resident size is read, so the difference taken later covers
    // only the loading and painting of the window and not what the process used earlier.
    QVERIFY(PeakMemory::Reset());
    const qint64 before = PeakMemory::ResidentKiB();
    QVERIFY(Open());
    // Shown: the rows painted, with their texts laid out.
    QVERIFY(!m_app->grab().isNull());
    const qint64 grown = PeakMemory::PeakKiB() - before;
    qInfo("peak memory of a 10 MB user name: +%lld MB", grown / 1024);
    QStandardItemModel *users = m_app->GetController()->UserModel();
    int longest = 0;
    // The generated account's row is not known, so the longest name of all rows is taken. Exact
    // equality with the limit shows both that the long name was cut and that it was not cut
    // shorter than allowed. For a name of plain "A" letters the string's size equals its bytes.
    for (int row = 0; row < users->rowCount(); ++row) {
        longest = qMax(longest, m_app->GetController()->GetUser(row).Name().size());
    }
    QCOMPARE(longest, UserController::kMaxTextBytes);
    // The name check above holds everywhere; the memory bound is tested only where the helper says
    // peaks can be compared. The values are in KiB, so 300 * 1024 stands for 300 MB.
    if (PeakMemory::PeaksComparable()) {
        QVERIFY2(grown < 300 * 1024, qPrintable(QStringLiteral("+%1 MB").arg(grown / 1024)));
    }
}

void tst_UserAppSim::recordsMadeOnTheParseThread_data()
{
    QTest::addColumn<int>("generated");
    QTest::newRow("the fixture's accounts") << 0;
    // Twice the step size, on top of the fixture's own accounts, so the list cannot be filled in
    // two steps. The first row of the table covers a short list.
    QTest::newRow("more accounts than a fill step") << UserController::kFillStepRows * 2;
}

// The accounts' records are made from the reply on the parse thread, before the reply reaches
// the GUI thread: the rows the delivery puts in come with them. (Made on the GUI thread, 10,000
// records took most of the fill's steps, and freed later by a pool thread they left the GUI
// thread's heap small blocks to gather at its next large allocation: a Users window opened while
// the last one's rows were being freed took 20-30 ms to build.)
void tst_UserAppSim::recordsMadeOnTheParseThread()
{
    QFETCH(int, generated);
    if (generated > 0) {
        Json::Value generate;
        generate["generate"] = generated;
        QVERIFY(Control(generate));
    }
    // Open() is not used here because it shows the window and waits for the rows. The counter
    // below has to be connected before the window is shown, or the first insertion could be
    // missed.
    m_app = qobject_cast<UserAppWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_USER, 0, nullptr));
    QVERIFY(m_app);
    UserController *controller = m_app->GetController();
    int delivered = 0;
    int prepared = 0;
    // Counts only insertions made while a reply is being delivered; Delivering() is null at other
    // times, so rows put in by later fill steps do not count. For each counted insertion it notes
    // whether the reply carried data prepared beforehand.
    connect(controller->UserModel(), &QAbstractItemModel::rowsInserted, this, [&delivered, &prepared] {
        if (const WebApiInfo *info = BorvWebApiCallback::Delivering()) {
            ++delivered;
            prepared += info->GetPrepared() ? 1 : 0;
        }
    });
    m_app->show();
    // Generated accounts are added to the fixture's, so the total must exceed the generated
    // number. With 0 generated the same condition asks for at least one row.
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && controller->UserModel()->rowCount() > generated, kWaitMs);
    // One insertion belongs to the delivery itself, even with more accounts than a fill step
    // takes, and that one must have found its records prepared.
    QCOMPARE(delivered, 1);
    QCOMPARE(prepared, 1);
}

// Makes the named account the only selected one. It searches just the page on show, so an account
// on a later page gives false although the controller holds it.
bool tst_UserAppSim::SelectUser(const QString &name)
{
    UserListWidget *list = m_app->GetUserList();
    QAbstractItemModel *page = list->GetPageProxy();
    for (int row = 0; row < page->rowCount(); ++row) {
        if (UserData(page->index(row, 0).data(UserController::ROLE_RECORD)).Name() == name) {
            list->GetListView()->selectionModel()->select(page->index(row, 0), QItemSelectionModel::ClearAndSelect);
            return true;
        }
    }
    return false;
}

// Finds a group by the text of the first column, or gives -1. The row is that of the sorted and
// filtered table, so it has to be looked up again after a reload; groupProfileAndDelete does so
// before deleting.
int tst_UserAppSim::RowOfGroup(const QString &name) const
{
    QAbstractItemModel *model = m_app->GetGroupList()->GetTable()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == name) {
            return row;
        }
    }
    return -1;
}

void tst_UserAppSim::listsAndStatusChanges()
{
    QVERIFY(Open());
    UserListWidget *list = m_app->GetUserList();
    QCOMPARE(m_app->GetTabs()->count(), 4);
    QCOMPARE(list->GetStackIndex(), 0);
    const int total = m_app->GetController()->UserModel()->rowCount();
    // The first count of the first category type covers all accounts, so without a filter it
    // equals the controller's rows. The page holds at most kPageSize of them.
    QCOMPARE(list->CategoryCounts()[0][0], total);
    QCOMPARE(list->GetPageProxy()->rowCount(), qMin(total, UserListWidget::kPageSize));
    QCOMPARE(m_app->GetGroupList()->GetTable()->model()->rowCount(), 5);
    // The counts follow the text filter: the same entry must now equal the rows that passed it.
    // They are read without a wait, so the filter has to be applied by the time setText() returns.
    list->GetFilterBox()->setText(QStringLiteral("corp"));
    QCOMPARE(list->CategoryCounts()[0][0], list->GetSortProxy()->rowCount());
    QVERIFY(list->GetSortProxy()->rowCount() > 0);
    list->GetFilterBox()->clear();

    // Disable, then enable "viewer": each change reloads and the row shows the new status.
    QVERIFY(SelectUser(QStringLiteral("viewer")));
    // The buttons follow the selected account's status: an enabled account can be disabled but not
    // enabled again.
    QVERIFY(list->GetControl(QStringLiteral("disable"))->isEnabled());
    QVERIFY(!list->GetControl(QStringLiteral("enable"))->isEnabled());
    static_cast<QAbstractButton *>(list->GetControl(QStringLiteral("disable")))->click();
    // Account 3 is "viewer"; status 2 means disabled and 1 enabled. Idle() alone could hold before
    // the request is sent, so the wait also asks for the logged call and for the new status, which
    // arrives only with the reload.
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && Calls("Disable").size() == 1 &&
                                 m_app->GetController()->GetUserById(3).Status() == 2,
                             kWaitMs);
    QCOMPARE(QString::fromStdString(Calls("Disable").first()["users"].asString()), QStringLiteral("viewer"));
    QVERIFY(SelectUser(QStringLiteral("viewer")));
    QTRY_VERIFY_WITH_TIMEOUT(list->GetControl(QStringLiteral("enable"))->isEnabled(), kWaitMs);
    static_cast<QAbstractButton *>(list->GetControl(QStringLiteral("enable")))->click();
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && Calls("Enable").size() == 1 &&
                                 m_app->GetController()->GetUserById(3).Status() == 1,
                             kWaitMs);

    // A refused change: the message once, the rows kept.
    Json::Value fail;
    fail["fail"]["method"] = "Disable";
    fail["fail"]["code"] = 117;
    QVERIFY(Control(fail));
    QVERIFY(SelectUser(QStringLiteral("viewer")));
    QVERIFY(list->GetControl(QStringLiteral("disable"))->isEnabled());
    static_cast<QAbstractButton *>(list->GetControl(QStringLiteral("disable")))->click();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("Disable").size(), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(QStringLiteral("The operation failed.")), kWaitMs);
    // The refusal must leave the list as it was; a list emptied in expectation of a reload would
    // show here.
    QCOMPARE(m_app->GetController()->UserModel()->rowCount(), total);
}

void tst_UserAppSim::deleteAndReport()
{
    QVERIFY(Open());
    UserListWidget *list = m_app->GetUserList();
    const int total = m_app->GetController()->UserModel()->rowCount();
    QVERIFY(SelectUser(QStringLiteral("no-download")));
    list->SlotGenSelectedReport();
    const QString path = m_home.filePath(QStringLiteral("downloads/userPrivReport.html"));
    // The download runs on after the slot returns. The file may appear before its content, so an
    // existing but empty file is not enough.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path) && QFileInfo(path).size() > 0, kWaitMs);
    QFile report(path);
    QVERIFY(report.open(QIODevice::ReadOnly));
    const QByteArray html = report.readAll();
    QVERIFY(html.contains("no-download"));
    // The brackets match only an element whose whole text is the name. The report is of the
    // selected account alone, so no such entry for another account may appear.
    QVERIFY(!html.contains(">viewer<"));

    QVERIFY(SelectUser(QStringLiteral("no-download")));
    list->SlotDeletePrompt();
    QTRY_VERIFY_WITH_TIMEOUT(!Windows<UserDeleteMsgBox>().isEmpty(), kWaitMs);
    Windows<UserDeleteMsgBox>().first()->GetButton(BOTTOM_BTN_OK)->click();
    // One account fewer after the reload shows that only the selected one went. The checks below
    // then confirm the name, both in the controller and in the request.
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && m_app->GetController()->UserModel()->rowCount() == total - 1, kWaitMs);
    QVERIFY(!m_app->GetController()->IsUserNameExisted(QStringLiteral("no-download")));
    QCOMPARE(QString::fromStdString(Calls("DeleteUser").first()["users"].asString()), QStringLiteral("no-download"));
}

void tst_UserAppSim::pushKeepsSelection()
{
    Json::Value generate;
    generate["generate"] = 120;
    QVERIFY(Control(generate));
    // The push connection is opened before the window, so that the "userUpdate" sent later has a
    // channel to arrive on.
    QVERIFY(RecSimSession::OpenPushSocket(m_sim, kWaitMs));
    QVERIFY(Open());
    UserListWidget *list = m_app->GetUserList();
    QVERIFY(SelectUser(QStringLiteral("operator")));
    // Opening the window has already logged an Enum, so the reload is recognised by a count above
    // this one and not by a fixed number.
    const int enums = Calls("Enum").size();
    Json::Value push;
    push["push"] = true;
    QVERIFY(Control(push));
    QTRY_VERIFY_WITH_TIMEOUT(Calls("Enum").size() > enums && Idle(), kWaitMs);
    // The rows are replaced on a reload and the selection has to be restored on the new ones,
    // which may happen after the data is ready; hence a second wait.
    QTRY_COMPARE_WITH_TIMEOUT(list->SelectedUsers().size(), 1, kWaitMs);
    QCOMPARE(list->SelectedUsers().first().Name(), QStringLiteral("operator"));
    // The 120 generated accounts and the fixture's together fill three pages, so the selection was
    // kept in a list that is split into pages.
    QCOMPARE(list->GetCategoryPage()->GetPageBar()->GetPageCount(), 3);
}

void tst_UserAppSim::directoryUpdate()
{
    QVERIFY(Open());
    Json::Value syncing;
    syncing["syncing"] = 2;
    QVERIFY(Control(syncing));
    UserListWidget *list = m_app->GetUserList();
    // Taken before the click, since the end of the synchronisation is recognised by at least three
    // further Enum calls.
    const int enums = Calls("Enum").size();
    static_cast<QAbstractButton *>(list->GetControl(QStringLiteral("updateDomain")))->click();
    QTRY_VERIFY_WITH_TIMEOUT(list->GetSyncOverlay()->isVisible(), kWaitMs);
    QCOMPARE(list->GetSyncOverlay()->size(), list->size());
    // The groups tab is not the current one, so isVisible() would be false for everything in it.
    // isVisibleTo() tells whether the overlay would show if its tab did.
    QVERIFY(m_app->GetGroupList()->GetSyncOverlay()->isVisibleTo(m_app->GetGroupList()));
    // Two syncing answers, then one that ends it: the overlay goes.
    QTRY_VERIFY_WITH_TIMEOUT(!list->GetSyncOverlay()->isVisible() && Calls("Enum").size() >= enums + 3, kWaitMs);
    // The update is asked for once; the repeated questions about its progress go out as Enum
    // calls.
    QCOMPARE(Calls("UpdateDomain").size(), 1);
}

void tst_UserAppSim::groupAddedThroughWizard_data()
{
    QTest::addColumn<bool>("nameTaken");
    QTest::newRow("saved") << false;
    QTest::newRow("name taken meanwhile") << true;
}

void tst_UserAppSim::groupAddedThroughWizard()
{
    QVERIFY(Open());
    m_app->GetTabs()->setCurrentIndex(1);
    GroupListWidget *groups = m_app->GetGroupList();
    groups->SlotAdd();
    QTRY_VERIFY_WITH_TIMEOUT(!Windows<GroupAddWizard>().isEmpty(), kWaitMs);
    GroupAddWizard *wizard = Windows<GroupAddWizard>().first();
    auto *info = qobject_cast<GroupInfoPage *>(wizard->GetPage(GroupAddWizard::PAGE_GROUP_INFO));
    QVERIFY(info);
    info->GetForm()->GetNameEdit()->setText(QStringLiteral("day-shift"));
    info->GetForm()->GetDescEdit()->setText(QStringLiteral("Guards of the day"));
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    // A page that does not exist is null. It is ruled out first, so that a null current page
    // cannot pass for the page awaited.
    QTRY_VERIFY_WITH_TIMEOUT(wizard->GetPage(GroupAddWizard::PAGE_PROFILE_SELECT) &&
                                 wizard->CurrentPage() == wizard->GetPage(GroupAddWizard::PAGE_PROFILE_SELECT),
                             kWaitMs);
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QTRY_VERIFY_WITH_TIMEOUT(wizard->CurrentPage() == wizard->GetPage(GroupAddWizard::PAGE_VIEW_PROFILE), kWaitMs);
    // An accepted Finish may delete the wizard, so its end is watched through this pointer. The
    // plain pointer is used afterwards only in the refused case, where the wizard stays.
    QPointer<GroupAddWizard> alive(wizard);
    // Fetched only here because both rows of the table take the same way up to the last page and
    // part at Finish.
    QFETCH(bool, nameTaken);
    if (nameTaken) {
        // Another group took the name since the wizard read the list: refused back on the first
        // page, at the name, with its reason beside it.
        QVERIFY(FailNext("SaveGroup", 419));
        wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
        QTRY_COMPARE_WITH_TIMEOUT(wizard->CurrentPage(), static_cast<BorvWizardPage *>(info), kWaitMs);
        // Both the saving state and the mask must be lifted, or the user could not correct the
        // name and press Finish again.
        QVERIFY(!wizard->IsSaving() && !wizard->IsMasking());
        QVERIFY(Windows<BorvMsgWidget>().isEmpty());
        BorvLineEdit *name = info->GetForm()->GetNameEdit();
        QCOMPARE(name->text(), QStringLiteral("day-shift"));
        QCOMPARE(ShownReasonField(wizard), static_cast<QWidget *>(name));
        QCOMPARE(ShownReason(wizard), StrTable::LoadStr(StrTable::vtry_common_common_name_repetition));
        QCOMPARE(wizard->focusWidget(), static_cast<QWidget *>(name));
        QCOMPARE(wizard->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
        return;
    }
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    // Closing may hide the wizard before it is deleted, so either state ends the wait.
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull() || !alive->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && RowOfGroup(QStringLiteral("day-shift")) >= 0, kWaitMs);
    const Json::Value saved = Calls("SaveGroup").last();
    QCOMPARE(saved["groupDesc"].asString(), std::string("Guards of the day"));
    // A group that does not exist yet is sent with the id -1.
    QCOMPARE(saved["id"].asInt(), -1);
}

// An empty name leaves the name field untouched. The two refusals differ in where they are shown:
// 419 belongs to the name and appears beside it, while another code such as 117 brings up a
// message box. Neither closes the editor.
void tst_UserAppSim::groupEditor_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("none");
    QTest::addColumn<int>("failure");  // 0: none
    QTest::addColumn<bool>("closes");
    QTest::newRow("the None profile") << QString() << true << 0 << true;
    QTest::newRow("renamed") << "late-shift" << false << 0 << true;
    QTest::newRow("refused with 419") << "late-shift" << false << 419 << false;
    QTest::newRow("refused otherwise") << "late-shift" << false << 117 << false;
}

void tst_UserAppSim::groupEditor()
{
    QFETCH(QString, name);
    QFETCH(bool, none);
    QFETCH(int, failure);
    QFETCH(bool, closes);
    QVERIFY(Open());
    m_app->GetTabs()->setCurrentIndex(1);
    GroupListWidget *groups = m_app->GetGroupList();
    const int row = RowOfGroup(QStringLiteral("night-shift"));
    QVERIFY(row >= 0);
    groups->SlotEdit(groups->GetTable()->model()->index(row, 0));
    QTRY_VERIFY_WITH_TIMEOUT(!Windows<GroupEditor>().isEmpty(), kWaitMs);
    GroupEditor *editor = Windows<GroupEditor>().first();
    if (!name.isEmpty()) {
        editor->GetForm()->GetNameEdit()->setText(name);
    }
    if (none) {
        // Entry 0 of the profile box is "None"; it is sent as the profile id -2, checked below.
        editor->GetForm()->GetProfileBox()->setCurrentIndex(0);
    }
    if (failure) {
        Json::Value fail;
        fail["fail"]["method"] = "SaveGroup";
        fail["fail"]["code"] = failure;
        QVERIFY(Control(fail));
    }
    QPointer<GroupEditor> alive(editor);
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("SaveGroup").size(), 1, kWaitMs);
    const Json::Value sent = Calls("SaveGroup").first();
    if (none) {
        QCOMPARE(sent["privProfileId"].asInt(), -2);
        // The name was not changed, so it is not sent as a new one. A missing key also reads as an
        // empty string, so this holds whether the field is empty or left out.
        QCOMPARE(sent["name"].asString(), std::string());
    }
    if (closes) {
        QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kWaitMs);
        // After a rename the group is looked for under its new name; with an empty name in the
        // table it must still be there under the old one.
        QTRY_VERIFY_WITH_TIMEOUT(Idle() && RowOfGroup(name.isEmpty() ? QStringLiteral("night-shift") : name) >= 0,
                                 kWaitMs);
        return;
    }
    if (failure == 419) {
        BorvStatusWidget *status = editor->GetBottomBar()->GetStatusWidget();
        QTRY_COMPARE_WITH_TIMEOUT(status->GetTextLabel()->GetCompleteText(),
                                  BorvStatusWidget::StatusText(STATUS_WARN_FORM_INVALID), kWaitMs);
        // The warning in the bottom bar is temporary: its timer must be set to the editor's own
        // duration.
        QCOMPARE(status->GetClearTimer()->interval(), GroupEditor::kWarningMs);
        QVERIFY(Windows<BorvMsgWidget>().isEmpty());
        // The server's refusal of the name is shown on the name: focused, its reason beside it.
        BorvLineEdit *nameEdit = editor->GetForm()->GetNameEdit();
        QVERIFY(!nameEdit->IsLegal());
        QCOMPARE(ShownReasonField(editor), static_cast<QWidget *>(nameEdit));
        QCOMPARE(ShownReason(editor), StrTable::LoadStr(StrTable::vtry_common_common_name_repetition));
        QCOMPARE(editor->focusWidget(), static_cast<QWidget *>(nameEdit));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!Windows<BorvMsgWidget>().isEmpty(), kWaitMs);
    }
    QVERIFY(!alive.isNull());
    // A refused save keeps what was typed, so the user can change it and save again.
    QCOMPARE(editor->GetForm()->GetNameEdit()->text(), name);
}

void tst_UserAppSim::groupProfileAndDelete()
{
    QVERIFY(Open());
    m_app->GetTabs()->setCurrentIndex(1);
    GroupListWidget *groups = m_app->GetGroupList();
    BorvTable *table = groups->GetTable();
    int row = RowOfGroup(QStringLiteral("night-shift"));
    table->selectionModel()->select(table->model()->index(row, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    groups->SlotEditProfile();
    QTRY_VERIFY_WITH_TIMEOUT(!Windows<GroupProfileSelector>().isEmpty(), kWaitMs);
    GroupProfileSelector *selector = Windows<GroupProfileSelector>().first();
    QCOMPARE(selector->GetIds(), QList<int>{3});
    BorvComboBox *box = selector->GetProfileBox();
    for (int i = 0; i < box->count(); ++i) {
        // An entry without a record is no match, whatever id a ProfileData built from it would
        // give; hence the isValid() check beside the id.
        if (ProfileData(box->itemData(i)).Id() == 4 && box->itemData(i).isValid()) {
            box->setCurrentIndex(i);
        }
    }
    selector->GetTabs()->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
    // The save is done when group 3, "night-shift", carries the chosen profile in the reloaded
    // data, not when the window closes.
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && m_app->GetController()->GetGroupById(3).ProfileId() == 4, kWaitMs);

    // The reload has replaced the rows and the sort order may have moved the group, so its row is
    // searched again and selected anew.
    row = RowOfGroup(QStringLiteral("night-shift"));
    table->selectionModel()->select(table->model()->index(row, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    groups->SlotDeletePrompt();
    QTRY_VERIFY_WITH_TIMEOUT(!Windows<GroupDeleteMsgBox>().isEmpty(), kWaitMs);
    Windows<GroupDeleteMsgBox>().first()->GetButton(BOTTOM_BTN_OK)->click();
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && RowOfGroup(QStringLiteral("night-shift")) < 0, kWaitMs);
    QCOMPARE(table->model()->rowCount(), 4);
}

// Selects exactly the named accounts or groups and returns true only if as many rows matched as
// names were given, so a misspelt or missing name fails the test. For users it sees only the page
// on show, because it works on the view's own model.
bool tst_UserAppSim::SelectNames(const QString &kind, const QStringList &names)
{
    const bool users = kind == QLatin1String("users");
    QAbstractItemView *view = users ? static_cast<QAbstractItemView *>(m_app->GetUserList()->GetListView())
                                    : static_cast<QAbstractItemView *>(m_app->GetGroupList()->GetTable());
    QAbstractItemModel *model = view->model();
    view->selectionModel()->clearSelection();
    int found = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QVariant record = model->index(row, 0).data(UserController::ROLE_RECORD);
        const QString name = users ? UserData(record).Name() : GroupData(record).Name();
        if (names.contains(name)) {
            view->selectionModel()->select(model->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
            ++found;
        }
    }
    return found == names.size();
}

// Reads the simulator's own data, so that deleteBoxes can compare the storage server's accounts,
// groups and home folders before and after a deletion without going through the app.
Json::Value tst_UserAppSim::SimState()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/user_privilege"), Json::Value())["data"];
}

namespace {

// Turns a Json array into strings. A missing key gives a null value, which iterates as empty and
// yields an empty list.
QStringList Texts(const Json::Value &array)
{
    QStringList out;
    for (const Json::Value &item : array) {
        out.append(QString::fromStdString(item.asString()));
    }
    return out;
}

}  // namespace

// Mode 1 deletes from the recording server only, mode 2 also from the storage server. In mode 2
// only local names are sent: of "viewer" and "corp\alice" just "viewer" goes. The acknowledgement
// is expected only for users, with the storage server chosen and home folders present or their
// state unknown; groups never need it. In the cancelled row the mode is not compared.
void tst_UserAppSim::deleteBoxes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("select");
    // "off", "on", "late" (on, answered after the choice) or "failed" (the question fails).
    QTest::addColumn<QString>("home");
    QTest::addColumn<bool>("storageEnabled");
    QTest::addColumn<bool>("chooseStorage");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("acknowledge");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("sent");
    const QStringList mixed{QStringLiteral("viewer"), QStringLiteral("corp\\alice")};
    QTest::newRow("users from the recording server only")
        << "users" << mixed << "on" << true << false << false << false << 1 << mixed;
    QTest::newRow("local users and home folders from the storage server")
        << "users" << mixed << "on" << true << true << false << true << 2 << QStringList{"viewer"};
    QTest::newRow("storage server without home folders")
        << "users" << mixed << "off" << true << true << false << false << 2 << QStringList{"viewer"};
    QTest::newRow("home-folder answer after the choice")
        << "users" << mixed << "late" << true << true << false << true << 2 << QStringList{"viewer"};
    QTest::newRow("failed home-folder check asks the acknowledgement")
        << "users" << mixed << "failed" << true << true << false << true << 2 << QStringList{"viewer"};
    QTest::newRow("directory accounts only")
        << "users" << QStringList{"corp\\alice", "corp\\bruno"} << "off" << false << false << false << false << 1
        << QStringList{"corp\\alice", "corp\\bruno"};
    QTest::newRow("cancel sends nothing") << "users" << mixed << "off" << true << true << true << false << 0
                                          << QStringList();
    QTest::newRow("local groups from the storage server")
        << "groups" << QStringList{"night-shift", "visitors"} << "on" << true << true << false << false << 2
        << QStringList{"night-shift", "visitors"};
    QTest::newRow("a default group keeps all on the storage server")
        << "groups" << QStringList{"administrators", "night-shift"} << "on" << false << false << false << false << 1
        << QStringList{"administrators", "night-shift"};
}

void tst_UserAppSim::deleteBoxes()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, select);
    QFETCH(QString, home);
    QFETCH(bool, storageEnabled);
    QFETCH(bool, chooseStorage);
    QFETCH(bool, cancel);
    QFETCH(bool, acknowledge);
    QFETCH(int, mode);
    QFETCH(QStringList, sent);
    const bool users = kind == QLatin1String("users");
    Json::Value control;
    control["home"] = home != QLatin1String("off");
    if (home == QLatin1String("late")) {
        control["delay"]["method"] = "CheckHomeEnable";
        control["delay"]["ms"] = 1500;
    } else if (home == QLatin1String("failed")) {
        // Here the service is really off, but the question about it fails. The box cannot know
        // that, so the row expects the acknowledgement as if home folders would be deleted too.
        control["home"] = false;
        control["fail"]["method"] = "CheckHomeEnable";
        control["fail"]["code"] = 117;
    }
    QVERIFY(Control(control));
    QVERIFY(Open());
    m_app->GetTabs()->setCurrentIndex(users ? 0 : 1);
    QVERIFY(SelectNames(kind, select));
    PrivilegeDeleteMsgBox *box = nullptr;
    if (users) {
        m_app->GetUserList()->SlotDeletePrompt();
        QTRY_VERIFY_WITH_TIMEOUT(!Windows<UserDeleteMsgBox>().isEmpty(), kWaitMs);
        box = Windows<UserDeleteMsgBox>().first();
    } else {
        m_app->GetGroupList()->SlotDeletePrompt();
        QTRY_VERIFY_WITH_TIMEOUT(!Windows<GroupDeleteMsgBox>().isEmpty(), kWaitMs);
        box = Windows<GroupDeleteMsgBox>().first();
    }
    QPointer<PrivilegeDeleteMsgBox> alive(box);
    // The box lists the names sorted and joined by commas, whatever the order of selection:
    // "viewer" and "corp\alice" show as "corp\alice,viewer".
    QStringList sorted = select;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(box->GetNameLabel()->GetCompleteText(), sorted.join(QLatin1Char(',')));
    QCOMPARE(box->GetStorageButton()->isEnabled(), storageEnabled);
    QCOMPARE(box->GetNameLabel()->isEnabled(), storageEnabled);
    QVERIFY(box->GetLocalButton()->isChecked());
    // Null for the groups' box, which has no home-folder question. The rows with a late answer are
    // all for users, so the pointer is valid where they use it below.
    auto *userBox = qobject_cast<UserDeleteMsgBox *>(box);
    // The late case must not wait here: its answer is held back for 1500 ms so that the storage
    // server is chosen while the question is still open.
    if (userBox && home != QLatin1String("late")) {
        QTRY_VERIFY_WITH_TIMEOUT(!userBox->IsHomeStatusPending(), kWaitMs);
    }
    BorvBaseButton *ok = box->GetButton(BOTTOM_BTN_OK);
    if (chooseStorage) {
        box->GetStorageButton()->click();
        if (home == QLatin1String("late")) {
            // Nothing may go while it is unknown whether home folders go too.
            QVERIFY(userBox->IsHomeStatusPending());
            QVERIFY(!ok->isEnabled());
            QVERIFY(box->GetConfirmBox()->isHidden());
        }
        // In the late case this wait spans the delayed answer. From then on OK is enabled exactly
        // when no acknowledgement is asked for.
        QTRY_COMPARE_WITH_TIMEOUT(box->GetConfirmBox()->isVisible(), acknowledge, kWaitMs);
        QCOMPARE(ok->isEnabled(), !acknowledge);
        // The list names only what the storage server is asked to delete.
        QStringList local = sent;
        std::sort(local.begin(), local.end());
        // The cancelled row also chooses the storage server but expects nothing to be sent, so its
        // label cannot be compared with that empty list.
        if (mode == 2) {
            QCOMPARE(box->GetNameLabel()->GetCompleteText(), local.join(QLatin1Char(',')));
        }
        if (acknowledge) {
            // The red acknowledgement is shown whole.
            QCoreApplication::processEvents();
            // The layout is settled by the events processed above; before that the width could
            // still be an old one. A width below the size hint would cut the text off.
            QVERIFY2(box->GetConfirmBox()->width() >= box->GetConfirmBox()->sizeHint().width(),
                     qPrintable(QStringLiteral("%1 < %2")
                                    .arg(box->GetConfirmBox()->width())
                                    .arg(box->GetConfirmBox()->sizeHint().width())));
        }
        if (acknowledge) {
            box->GetConfirmBox()->click();
            QVERIFY(ok->isEnabled());
            // Back to the recording server alone: no acknowledgement needed.
            box->GetLocalButton()->click();
            QVERIFY(box->GetConfirmBox()->isHidden());
            QVERIFY(ok->isEnabled());
            box->GetStorageButton()->click();
            // Switching away and back drops the earlier acknowledgement: OK is disabled again and
            // the box has to be ticked a second time.
            QVERIFY(!ok->isEnabled());
            box->GetConfirmBox()->click();
        }
    }
    const char *method = users ? "DeleteUser" : "DeleteGroup";
    const Json::Value before = SimState();
    if (cancel) {
        box->GetButton(BOTTOM_BTN_CANCEL)->click();
        QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kWaitMs);
        // The log is read only after all requests have answered, so a deletion sent in spite of
        // the cancel could not slip in after the check.
        QVERIFY(WebApiIdle::Wait());
        QVERIFY(Calls(method).isEmpty());
        return;
    }
    QVERIFY(ok->isEnabled());
    ok->click();
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull() && Idle() && !Calls(method).isEmpty(), kWaitMs);
    const Json::Value call = Calls(method).last();
    const Json::Value &sentMode = call["mode"];
    // The mode may arrive as a number or as text in the logged parameters; both are read as the
    // same integer.
    QCOMPARE(sentMode.isIntegral() ? sentMode.asInt() : QString::fromStdString(sentMode.asString()).toInt(), mode);
    QStringList names = QString::fromStdString(JsonIn(call, users ? "users" : "groups", "")).split(QLatin1Char(','));
    // The order of the names in the request is not fixed, so both lists are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    std::sort(sent.begin(), sent.end());
    QCOMPARE(names, sent);
    const Json::Value after = SimState();
    const char *storageKey = users ? "storage_users" : "storage_groups";
    for (const QString &name : sent) {
        // In mode 1 the storage server keeps what it had, so a name is there afterwards only if it
        // was there before; a directory account may be in neither. In mode 2 none of the sent
        // names may be left.
        QCOMPARE(Texts(after[storageKey]).contains(name), mode == 1 && Texts(before[storageKey]).contains(name));
        if (users && name == QLatin1String("viewer")) {
            // Home folders go with the storage server's accounts only while the service is on.
            QCOMPARE(Texts(after["homes"]).contains(name), !(mode == 2 && home != QLatin1String("off") &&
                                                                home != QLatin1String("failed")));
        }
    }
    if (users) {
        for (const QString &name : select) {
            // Only what was sent leaves the list. In mode 2 "corp\alice" was selected but not
            // sent, so it must still exist, while "viewer" must be gone.
            QCOMPARE(m_app->GetController()->IsUserNameExisted(name), !sent.contains(name));
        }
    }
}

void tst_UserAppSim::listsFilteredSortedExpanded()
{
    Json::Value generate;
    generate["generate"] = 30;
    QVERIFY(Control(generate));
    QVERIFY(Open());
    UserListWidget *list = m_app->GetUserList();
    QAbstractItemModel *page = list->GetPageProxy();
    // Reads the page's current order at each call, so the same helper serves before and after a
    // change of sorting or filter.
    auto ids = [page] {
        QList<int> out;
        for (int row = 0; row < page->rowCount(); ++row) {
            out.append(UserData(page->index(row, 0).data(UserController::ROLE_RECORD)).Id());
        }
        return out;
    };
    auto names = [page] {
        QStringList out;
        for (int row = 0; row < page->rowCount(); ++row) {
            out.append(UserData(page->index(row, 0).data(UserController::ROLE_RECORD)).Name());
        }
        return out;
    };
    // Creation order at start.
    QList<int> start = ids();
    QVERIFY(std::is_sorted(start.begin(), start.end()));
    // The status type's "Disabled" entry: disabled and expired accounts only.
    list->SlotCategoryType(1);
    list->GetSortProxy()->SetCategoryEntry(2);
    for (int row = 0; row < page->rowCount(); ++row) {
        const int status = UserData(page->index(row, 0).data(UserController::ROLE_RECORD)).Status();
        QVERIFY(status == 2 || status == 3);
    }
    // Without this an empty page would pass the loop above without testing any account.
    QVERIFY(page->rowCount() > 0);
    list->SlotCategoryType(0);
    // Changing the category type sets the entry back to the first, so a choice made under one type
    // does not carry over to another.
    QCOMPARE(list->GetSortProxy()->CategoryEntry(), 0);
    // By name, descending, names holding "USER0000".
    list->SlotSortKey(0);
    list->SlotSortOrder(1);
    list->GetFilterBox()->setText(QStringLiteral("USER0000"));
    // Of the 30 generated accounts, user00001 to user00009 match; user00010 has only three zeros
    // after "user" and does not. The capitals of the filter show that case is ignored.
    QTRY_VERIFY_WITH_TIMEOUT(page->rowCount() == 9, kWaitMs);
    QStringList shown = names();
    QCOMPARE(shown.first(), QStringLiteral("user00009"));
    QCOMPARE(shown.last(), QStringLiteral("user00001"));
    list->GetFilterBox()->clear();

    // A row expanded stays expanded over a reload and is 172 pixels high.
    list->SlotSortKey(2);
    list->SlotSortOrder(0);
    UserListDelegate *delegate = list->GetDelegate();
    const QModelIndex first = page->index(0, 0);
    // The account's id is kept because the reload makes the old index useless. The same account
    // must then be in row 0, or the expanded state would be checked on another one.
    const int id = UserData(first.data(UserController::ROLE_RECORD)).Id();
    list->SlotExpand(first);
    QVERIFY(delegate->IsShowExpList(first));
    QCOMPARE(delegate->sizeHint(QStyleOptionViewItem(), first).height(), UserListDelegate::ExpandedHeight());
    m_app->GetController()->Load();
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kWaitMs);
    QCOMPARE(UserData(page->index(0, 0).data(UserController::ROLE_RECORD)).Id(), id);
    // The state belongs to the account and survives the new rows. The next row is checked too,
    // since a delegate that expanded every row would also pass the first check.
    QVERIFY(delegate->IsShowExpList(page->index(0, 0)));
    QVERIFY(!delegate->IsShowExpList(page->index(1, 0)));
    list->SlotExpand(page->index(0, 0));
    // A second SlotExpand() on an expanded row collapses it.
    QVERIFY(!delegate->IsShowExpList(page->index(0, 0)));

    // The groups tab: by type, the group without a profile among the spectators' groups.
    GroupListWidget *groups = m_app->GetGroupList();
    groups->SlotSortKey(1);
    QAbstractItemModel *table = groups->GetTable()->model();
    QStringList order;
    for (int row = 0; row < table->rowCount(); ++row) {
        order.append(table->index(row, 0).data().toString() + QLatin1Char('/') +
                     table->index(row, 1).data().toString());
    }
    // Sorting the type's text would put "None" between "Manager" and "Spectator". Here "visitors"
    // counts as a spectators' group, and within one type the groups stand by name, which puts it
    // last.
    QCOMPARE(order, (QStringList{"administrators/Manager", "corp\\security/Spectator", "night-shift/Spectator",
                                 "users/Spectator", "visitors/None"}));
    groups->SlotFilter(QStringLiteral("NONE"));
    // The filter looks beyond the group's name: "visitors" is found by the text of another column,
    // again without regard to case.
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->index(0, 2).data().toString(), QStringLiteral("None"));
}

void tst_UserAppSim::advancedTab()
{
    Json::Value stored;
    stored["omit_union_type"] = false;
    QVERIFY(Control(stored));
    QVERIFY(Open());
    UserAdvancedWidget *advanced = m_app->GetAdvanced();
    QVERIFY(WebApiIdle::Wait());
    // The settings are loaded only when their tab is first shown. All requests of the opening have
    // answered by now, so a load at start would be in the log.
    QCOMPARE(Calls("GetAdvSettings").size(), 0);
    m_app->GetTabs()->SetCurrentWidget(advanced);
    QTRY_VERIFY_WITH_TIMEOUT(Calls("GetAdvSettings").size() == 1 && !advanced->IsLoading(), kWaitMs);
    QVERIFY(advanced->GetButton(0)->isChecked());
    // Nothing changed: nothing sent.
    advanced->SlotCheckSave();
    // Waiting first makes the zero below meaningful; a request still on its way would otherwise be
    // missed.
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(Calls("SetAdvSettings").size(), 0);
    advanced->GetButton(1)->setChecked(true);
    advanced->SlotCheckSave();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("SetAdvSettings").size(), 1, kWaitMs);
    // The value sent is the index of the chosen button.
    QCOMPARE(Calls("SetAdvSettings").first()["privUnionType"].asInt(), 1);
    // The change counts as saved only once the server has answered, so this needs a wait even
    // though the call is already logged.
    QTRY_VERIFY_WITH_TIMEOUT(!advanced->IsDirty(), kWaitMs);
    // A failed save keeps the change unsaved; Save sends again.
    Json::Value fail;
    fail["fail"]["method"] = "SetAdvSettings";
    fail["fail"]["code"] = 117;
    QVERIFY(Control(fail));
    advanced->GetButton(0)->setChecked(true);
    advanced->SlotCheckSave();
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(QStringLiteral("The operation failed.")), kWaitMs);
    QVERIFY(advanced->IsDirty());
    advanced->SlotCheckSave();
    // The first save, the failed one and its repetition make three. The simulated failure applies
    // to one call, so the repetition goes through.
    QTRY_COMPARE_WITH_TIMEOUT(Calls("SetAdvSettings").size(), 3, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!advanced->IsDirty(), kWaitMs);
    // Showing the tab again loads nothing more.
    m_app->GetTabs()->setCurrentIndex(0);
    m_app->GetTabs()->SetCurrentWidget(advanced);
    QVERIFY(WebApiIdle::Wait());
    // Still one load after the tab has been left and shown again.
    QCOMPARE(Calls("GetAdvSettings").size(), 1);
}

void tst_UserAppSim::profilePageById()
{
    QVERIFY(Open());
    m_app->SwitchToProfilePage(4);
    QCOMPARE(m_app->GetTabs()->GetPage(m_app->GetTabs()->currentIndex()),
             static_cast<QWidget *>(m_app->GetProfileList()));
    // The selection is complete when SwitchToProfilePage() returns; the ids are given as text.
    QCOMPARE(m_app->GetProfileList()->SelectedProfileIds(), QStringList{QStringLiteral("4")});
    // A profile the list does not hold changes nothing.
    m_app->SwitchToProfilePage(4242);
    QCOMPARE(m_app->GetProfileList()->SelectedProfileIds(), QStringList{QStringLiteral("4")});
}

// The failure is spent on one call, so a test can let the first attempt fail and then repeat the
// same action to see it succeed. Use it directly before that action, or another call of the method
// takes the failure.
bool tst_UserAppSim::FailNext(const char *method, int code)
{
    Json::Value fail;
    fail["fail"]["method"] = method;
    fail["fail"]["code"] = code;
    return Control(fail);
}

// Gives null as soon as a step does not happen in time, so callers check the result first. It
// leaves Finish to them, because they decide whether the save is to be refused.
ProfileAddWizard *tst_UserAppSim::WalkProfileWizard(const QString &name)
{
    ProfileListWidget *tab = m_app->GetProfileList();
    UserController *controller = m_app->GetController();
    m_app->GetTabs()->SetCurrentWidget(tab);
    // The tab's own model is filled from the controller's and may lag behind it. The wizard is
    // opened only when both hold the same number of profiles.
    if (!QTest::qWaitFor(
            [&] { return tab->GetColumnModel()->rowCount() == controller->ProfileModel()->rowCount(); }, kWaitMs)) {
        return nullptr;
    }
    tab->SlotAdd();
    if (!QTest::qWaitFor([] { return !Windows<ProfileAddWizard>().isEmpty(); }, kWaitMs)) {
        return nullptr;
    }
    ProfileAddWizard *wizard = Windows<ProfileAddWizard>().first();
    auto *info = qobject_cast<CreateProfilePage *>(wizard->GetPage(0));
    if (!info) {
        return nullptr;
    }
    info->GetNameEdit()->setText(name);
    info->GetDescEdit()->setText(QStringLiteral("Loading dock"));
    // Page 0 takes the name and one page follows for each section, so as many clicks as sections
    // lead to the last page: with 5 sections, from page 0 to page 5. Each page is awaited before
    // the next click, so no click lands during a change.
    const int sections = Privilege::GetSectionList().size();
    for (int page = 0; page < sections; ++page) {
        wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        if (!QTest::qWaitFor([wizard, page] { return wizard->CurrentPage() == wizard->GetPage(page + 1); }, kWaitMs)) {
            return nullptr;
        }
    }
    return wizard;
}

// A name another profile took since the wizard read the list: Finish is refused back on the first
// page, at the name, with its reason beside it; nothing else is lost.
void tst_UserAppSim::profileNameTakenMeanwhile()
{
    QVERIFY(Open());
    QPointer<ProfileAddWizard> wizard = WalkProfileWizard(QStringLiteral("Dock desk"));
    QVERIFY(wizard);
    QVERIFY(FailNext("EditPrivilege", 419));
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    auto *info = qobject_cast<CreateProfilePage *>(wizard->GetPage(0));
    QTRY_COMPARE_WITH_TIMEOUT(wizard->CurrentPage(), static_cast<BorvWizardPage *>(info), kWaitMs);
    QVERIFY(!wizard->IsSaving() && !wizard->IsMasking());
    // The refusal concerns one field, so it must not appear as a general message box as well; the
    // other failures of this call do bring that box.
    QVERIFY(!BoxWith(QStringLiteral("The operation failed.")));
    BorvLineEdit *name = info->GetNameEdit();
    QCOMPARE(name->text(), QStringLiteral("Dock desk"));
    QCOMPARE(ShownReasonField(wizard), static_cast<QWidget *>(name));
    QCOMPARE(ShownReason(wizard), StrTable::LoadStr(StrTable::vtry_common_common_name_repetition));
    QCOMPARE(wizard->focusWidget(), static_cast<QWidget *>(name));
    QCOMPARE(wizard->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
}

void tst_UserAppSim::profilesAddedEditedDeleted()
{
    QVERIFY(Open());
    ProfileListWidget *tab = m_app->GetProfileList();
    UserController *controller = m_app->GetController();
    m_app->GetTabs()->SetCurrentWidget(tab);
    QTRY_COMPARE_WITH_TIMEOUT(tab->GetColumnModel()->rowCount(), controller->ProfileModel()->rowCount(), kWaitMs);
    // The base for the later counts: one more after the add, one fewer at the end, when the new
    // profile and profile 3 are both deleted.
    const int before = tab->GetColumnModel()->rowCount();

    // Added through the wizard, page by page.
    QPointer<ProfileAddWizard> wizard = WalkProfileWizard(QStringLiteral("Dock desk"));
    QVERIFY(wizard);
    // A failed add keeps the wizard; Finish again sends the same profile.
    QVERIFY(FailNext("EditPrivilege", 117));
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(QStringLiteral("The operation failed.")), kWaitMs);
    QVERIFY(!wizard.isNull());
    // The box is closed so that a later search for the same text finds a new failure and not this
    // one.
    BoxWith(QStringLiteral("The operation failed."))->close();
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QTRY_VERIFY_WITH_TIMEOUT(wizard.isNull() || !wizard->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && tab->GetColumnModel()->rowCount() == before + 1, kWaitMs);
    const QList<Json::Value> adds = Calls("EditPrivilege");
    // The failed attempt is logged as well, so both requests can be compared: the second must
    // carry the same name and still the id -1 of a new profile.
    QCOMPARE(adds.size(), 2);
    QCOMPARE(adds[0]["name"], adds[1]["name"]);
    QCOMPARE(adds[1]["privProfileId"].asString(), std::string("-1"));
    // Adding and editing use the same method. Only an edit carries "editPrivContent", which is
    // checked as "true" further down.
    QVERIFY(!adds[1].isMember("editPrivContent"));
    QVERIFY(controller->IsProfileNameExisted(QStringLiteral("Dock desk")));
    int added = -1;
    for (const ProfileData &profile : controller->GetProfileList(false)) {
        if (profile.Name() == QStringLiteral("Dock desk")) {
            added = profile.Id();
            QCOMPARE(profile.Desc(), QStringLiteral("Loading dock"));
            QVERIFY(profile.IsValid());
        }
    }
    // The server gives the id. It has to be a new one above 5, so the profile is neither unsaved
    // nor an existing one overwritten.
    QVERIFY(added > 5);

    // Edited: a failure keeps the edits, the next save applies them and the editor stays.
    QVERIFY(tab->SelectProfileById(added));
    tab->SlotEditSelected();
    QTRY_VERIFY_WITH_TIMEOUT(!Windows<ProfileEditor>().isEmpty(), kWaitMs);
    QPointer<ProfileEditor> editor = Windows<ProfileEditor>().first();
    QCOMPARE(editor->GetNameEdit()->text(), QStringLiteral("Dock desk"));
    editor->GetDescEdit()->setText(QStringLiteral("Dock and yard"));
    QVERIFY(FailNext("EditPrivilege", 117));
    editor->SlotSave();
    // The box and the end of saving are awaited together; until then the editor could not be
    // judged dirty or saved again.
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsSaving() && BoxWith(QStringLiteral("The operation failed.")), kWaitMs);
    BoxWith(QStringLiteral("The operation failed."))->close();
    QVERIFY(editor->IsDirty());
    editor->SlotSave();
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsSaving() && !editor->IsDirty(), kWaitMs);
    QVERIFY(editor->isVisible());
    // The editor is done before the list is: the new description reaches the controller only with
    // the reload.
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && controller->GetProfileById(added).Desc() == QStringLiteral("Dock and yard"),
                             kWaitMs);
    QCOMPARE(Calls("EditPrivilege").last()["editPrivContent"].asString(), std::string("true"));
    // Nothing is unsaved at this point, so the editor closes without a question that the test
    // would have to answer.
    editor->SlotClose();
    QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), kWaitMs);

    // A name in use (other letters) is the server's to refuse as well.
    int replies = 0;
    // Starts as true so that the later check proves the reply really set it to false.
    bool accepted = true;
    Json::Value refusal;
    QMetaObject::Connection heard = connect(controller, &UserController::SigAddProfileDone, this,
                                            [&](bool success, const Json::Value &reply) {
                                                ++replies;
                                                accepted = success;
                                                refusal = reply;
                                            });
    ProfileData duplicate = controller->TemplateProfile();
    duplicate.SetName(QStringLiteral("OPERATORS"));
    // The controller is called directly, past the wizard and its own check of the name, so that
    // the request reaches the server and the server has to refuse it.
    controller->AddProfile(duplicate);
    QTRY_COMPARE_WITH_TIMEOUT(replies, 1, kWaitMs);
    // The handler writes to local variables of this test, so it is removed as soon as its one
    // reply is in.
    disconnect(heard);
    QVERIFY(!accepted);
    QCOMPARE(refusal["error"]["code"].asInt(), 419);

    // Deleted from the tab: a question first, then one request with the ids.
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kWaitMs);
    QItemSelectionModel *selection = tab->GetTable()->selectionModel();
    selection->clearSelection();
    for (int row = 0; row < tab->GetProxy()->rowCount(); ++row) {
        const QModelIndex index = tab->GetProxy()->index(row, 0);
        const int id = ProfileData(index.data(ProfileExpandColumnModel::ROLE_RECORD)).Id();
        // Two rows are selected, so that the deletion below can show both ids going in a single
        // request.
        if (id == 3 || id == added) {
            selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    QVERIFY(tab->GetDeleteButton() && tab->GetDeleteButton()->isEnabled());
    tab->SlotDeletePrompt();
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(QStringLiteral("delete the selected profile")), kWaitMs);
    // Emits the box's answer directly instead of clicking its button; nothing is deleted before
    // that signal.
    emit BoxWith(QStringLiteral("delete the selected profile"))->SigYesClicked();
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && tab->GetColumnModel()->rowCount() == before - 1, kWaitMs);
    QStringList sent = QString::fromStdString(Calls("DeleteProfile").last()["id"].asString()).split(QLatin1Char(','));
    // The order of the ids is not fixed. Both lists are sorted as text, so "10" would stand before
    // "3" in both and the comparison still holds.
    std::sort(sent.begin(), sent.end());
    QStringList expected{QStringLiteral("3"), QString::number(added)};
    std::sort(expected.begin(), expected.end());
    QCOMPARE(sent, expected);
    // Asking for an id that is no longer held gives an empty profile with the id -1.
    QCOMPARE(controller->GetProfileById(3).Id(), -1);
    // After the reload the first row is selected.
    QCOMPARE(tab->SelectedProfileIds().size(), 1);
}

QTEST_MAIN(tst_UserAppSim)
#include "tst_UserAppSim.moc"
