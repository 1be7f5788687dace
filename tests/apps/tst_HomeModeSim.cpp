// Home mode against the simulator: the bound mobile devices window, opened from the mini
// widget's device link and reused for its server, lists the server's devices in its order with
// their system and app version; Unbind of the selected device and Unbind All, each after the
// question, change the server and the table through the store's reload; a refused unbind says
// why and keeps the rows; a store update of another server leaves the table; without the right
// to change home-mode settings both buttons stay disabled.
#include <QPointer>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/homemode/HomeModeBindingDevWin.h"
#include "common/SimServer.h"
#include "common/TestSupport.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/HomeModeUtils.h"
#include "desktop/WindowMgr.h"
#include "desktop/miniwidget/HomeModeMiniWidget.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/FunctionBase.h"
#include "store/GlobalStore.h"
#include "store/HomeModeInfo.h"
#include "store/BorvSessionData.h"
#include "desktop/Privilege.h"
#include "widget/BorvWindowHeader.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/BorvButton.h"
#include "widget/BorvMsgWidget.h"
#include "widget/BorvScreenMaskMgr.h"
#include "widget/BorvWrapLabel.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/testsupport/FakeMainDialog.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJsonOk;

// Drives the bound devices window with real clicks and compares what its table shows with what the
// simulator holds. Each test starts at SignInAndOpen, which builds a fresh desktop and leaves the
// window in m_window; Column and SelectRow read that member, so they may only be called once it is
// set. ServerDevices asks the simulator directly, which lets a test tell a changed server from a
// merely changed table. Close takes the desktop down after each test, while the simulator, the web
// API manager and the store last for the whole run.
class tst_HomeModeSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup() { Close(); }
    void openedFromTheMiniWidget();
    void unbindOneThenAll();
    void refusedUnbindSaysWhy();
    void noRightNoButtons();
    void recordingServersOwn();

private:
    // Returns null when signing in, the push socket, the store load or the window itself fails, so
    // callers check the result before anything else.
    HomeModeBindingDevWin *SignInAndOpen(bool cmsHost = false);
    void Close();
    QStringList Column(int column) const;
    BorvMsgWidget *OnlyBox() const;
    bool SelectRow(int row);
    int ServerDevices(int crvId);

    QTemporaryDir m_home;
    SimServer m_sim;
    // Also the sign that a desktop is up: Close does nothing while it is null.
    FakeMainDialog *m_dialog = nullptr;
    // A QPointer, because the window can be deleted by closing it or with the desktop; it then
    // reads null instead of dangling.
    QPointer<HomeModeBindingDevWin> m_window;
};

void tst_HomeModeSim::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Both settings locations are moved into the temporary folder before the environment and the
    // singletons start, so that what they read and write afterwards stays out of the user's own
    // configuration.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
}

void tst_HomeModeSim::cleanupTestCase()
{
    Close();
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
    // Ordinary posted events go first, as handling them may post more deletions. Deferred
    // deletions are then asked for by type, because a plain call leaves them waiting for an event
    // loop to take them.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Signs in afresh, makes the desktop and opens the host's window from the mini widget's link.
HomeModeBindingDevWin *tst_HomeModeSim::SignInAndOpen(bool cmsHost)
{
    // Clears the desktop of an earlier call, so that m_dialog is not overwritten while it still
    // points to one.
    Close();
    RecSimSession::SignIn(m_sim, "admin", cmsHost);
    // A failed check inside SignIn only leaves SignIn, so its outcome is read from the test state
    // here. The socket is not tried after a failed sign-in.
    if (QTest::currentTestFailed() || !RecSimSession::OpenPushSocket(m_sim, kWaitMs)) {
        return nullptr;
    }
    // The store outlives the tests; resetting it keeps the devices of the test before from passing
    // for freshly loaded ones.
    GlobalStore::GetHomeModeInfo()->ResetToDefault();
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    // Close undoes these steps in the opposite order: window manager, factory, masks, dialog.
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    // The spy is connected before Load, and wait counts only signals that arrive while it runs, so
    // this relies on the reply coming later through the event loop.
    QSignalSpy updated(GlobalStore::GetHomeModeInfo(), &HomeModeInfo::SigInfoUpdated);
    GlobalStore::GetHomeModeInfo()->Load(0);
    if (!updated.wait(kWaitMs)) {
        return nullptr;
    }
    // Owned by the dialog and deleted with it. SlotUpdateUi comes after the load so that the
    // widget has the server's info when its link is activated.
    auto *mini = new HomeModeMiniWidget(m_dialog);
    mini->SlotUpdateUi();
    emit mini->GetDevNameValue()->linkActivated(QStringLiteral("HomeModeOverview"));
    // Exactly one window is accepted: with none, or with two for the same server, m_window becomes
    // null and the test fails at its first check.
    const QList<BorvAppWindow *> open = WindowMgr::GetInstance()->RetrieveAppListByType(APP_HOME_MODE_BINDING_DEV, 0);
    m_window = open.size() == 1 ? qobject_cast<HomeModeBindingDevWin *>(open.first()) : nullptr;
    return m_window;
}

void tst_HomeModeSim::Close()
{
    if (!m_dialog) {
        return;
    }
    // The windows are closed while the window manager, the factory and the dialog still exist,
    // since closing may need them.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *app = qobject_cast<BorvAppWindow *>(widget)) {
            app->close();
        }
    }
    // Running jobs are waited for, then 50 ms of event loop lets what they posted be delivered
    // before its receivers are destroyed.
    FunctionBase::WaitForAllJobs();
    QTest::qWait(50);
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
}

// Reads the model attached to the table, so the texts come in the order the table shows, after
// sorting too.
QStringList tst_HomeModeSim::Column(int column) const
{
    QStringList texts;
    const QAbstractItemModel *view = m_window->GetTable()->model();
    for (int row = 0; row < view->rowCount(); ++row) {
        texts << view->index(row, column).data().toString();
    }
    return texts;
}

// Returns null for no visible box and also for two or more, so a message stacked on a question
// that stayed open fails the caller's check.
BorvMsgWidget *tst_HomeModeSim::OnlyBox() const
{
    QList<BorvMsgWidget *> shown;
    for (BorvMsgWidget *box : m_dialog->findChildren<BorvMsgWidget *>()) {
        if (box->isVisible()) {
            shown << box;
        }
    }
    return shown.size() == 1 ? shown.first() : nullptr;
}

// Clicks the middle of the row's first cell and returns true only when that row, and no other, is
// selected afterwards.
bool tst_HomeModeSim::SelectRow(int row)
{
    BorvMultiSelectTable *table = m_window->GetTable();
    const QModelIndex index = table->model()->index(row, 0);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(index).center());
    return table->selectionModel()->selectedRows().size() == 1 &&
           table->selectionModel()->selectedRows().first().row() == row;
}

// Returns -1 when the server has no record or no device list, which keeps that case apart from a
// list emptied by unbinding, 0.
int tst_HomeModeSim::ServerDevices(int crvId)
{
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/homemode"), Json::Value());
    // The records are keyed by the id as text. On a const value a missing key gives a null value
    // and adds nothing, which the next line turns into -1.
    const Json::Value &record = state["data"]["records"][std::to_string(crvId)];
    return record.isObject() && record["geo_mobiles"].isArray() ? int(record["geo_mobiles"].size()) : -1;
}

// The steps build on each other: the rows renamed through the store are the ones sorted at the
// end.
void tst_HomeModeSim::openedFromTheMiniWidget()
{
    HomeModeBindingDevWin *window = SignInAndOpen();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->GetHeader()->GetTitle(), QStringLiteral("Bound Geofence Devices"));
    QCOMPARE(window->size(), QSize(800, 494));
    QCOMPARE(window->GetWindowFlag(), int(WINDOW_FLAG_CLOSE | WINDOW_FLAG_SHADOW));
    QStringList headers;
    for (int column = 0; column < 3; ++column) {
        headers << window->GetModel()->headerData(column, Qt::Horizontal).toString();
    }
    QCOMPARE(headers, (QStringList{"Name", "Information", "User"}));
    // The server's order, the system and app version, the user.
    QCOMPARE(Column(0), (QStringList{"Phone of Ana", "Phone of Ben"}));
    QCOMPARE(Column(1), (QStringList{"iOS 2.4.1", "Android 2.3.0"}));
    QCOMPARE(Column(2), (QStringList{"admin", "operator"}));
    // The device's id travels as data of the first column's item; the second row, Ben's phone,
    // carries 9.
    QCOMPARE(window->GetModel()->index(1, 0).data(HomeModeBindingDevWin::kRoleMobileId).toInt(), 9);
    QVERIFY(!window->GetTable()->GetEmptyWidget()->isVisible());
    // Unbind needs a selected row and none is selected yet; Unbind All needs only rows.
    QVERIFY(!window->GetUnbindButton()->isEnabled());
    QVERIFY(window->GetUnbindAllButton()->isEnabled());

    // The same server's window again; a null widget makes none.
    auto *other = new QWidget(m_dialog);
    // The casts give both sides the same pointer type, which QCOMPARE requires.
    QCOMPARE(HomeModeUtils::GetBindingDevWin(other), static_cast<BorvAppWindow *>(window));
    QCOMPARE(HomeModeUtils::GetBindingDevWin(nullptr), static_cast<BorvAppWindow *>(nullptr));
    QCOMPARE(WindowMgr::GetInstance()->RetrieveAppListByType(APP_HOME_MODE_BINDING_DEV, 0).size(), 1);

    // An update of another server leaves the rows; sorting ignores letter case.
    HomeModeInfo *store = GlobalStore::GetHomeModeInfo();
    Json::Value info = store->GetJson(0);
    info["geo_mobiles"][0]["name"] = "Beta";
    info["geo_mobiles"][1]["name"] = "alpha";
    {
        // Keeps the store silent while it takes the new names, so the table still shows the old
        // ones. The block must end before the signals below, which would otherwise be held back as
        // well.
        const QSignalBlocker quiet(store);
        store->LoadCallback(true, info, Json::Value(), QSharedPointer<Destructible>());
    }
    // The store already holds the new names, so a refill on this signal would show at once. Only
    // the signal for server 0 may bring them in.
    emit store->SigInfoUpdated(3);
    QCOMPARE(Column(0), (QStringList{"Phone of Ana", "Phone of Ben"}));
    emit store->SigInfoUpdated(0);
    QCOMPARE(Column(0), (QStringList{"Beta", "alpha"}));
    // An order by character code would leave Beta first, as B is 66 and a is 97; alpha comes first
    // only when case is ignored.
    window->GetTable()->sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(Column(0), (QStringList{"alpha", "Beta"}));
}

void tst_HomeModeSim::unbindOneThenAll()
{
    HomeModeBindingDevWin *window = SignInAndOpen();
    QVERIFY(window);
    QVERIFY(SelectRow(0));
    QVERIFY(window->GetUnbindButton()->isEnabled());
    // The click returns with the question already open, so the box can be looked up without
    // waiting.
    window->GetUnbindButton()->click();
    BorvMsgWidget *box = OnlyBox();
    QVERIFY(box);
    // The angle brackets are the ends of the markup around the text, so the whole sentence must
    // match, not a part of a longer one.
    QVERIFY(box->GetMsgLabel()->text().contains(QLatin1String(">Are you sure you want to unbind?<")));
    box->GetButton(MSG_BTN_NO)->click();
    // An id of 0 means that no unbind is under way: answering No sent nothing.
    QCOMPARE(window->GetUnbindReqId(), 0);
    QCOMPARE(ServerDevices(0), 2);

    // The row is still selected after No, so it is not clicked again.
    window->GetUnbindButton()->click();
    box = OnlyBox();
    QVERIFY(box);
    box->GetButton(MSG_BTN_YES)->click();
    // Checked before the event loop runs again, so the reply cannot have reset the id yet.
    QVERIFY(window->GetUnbindReqId() != 0);
    QTRY_COMPARE_WITH_TIMEOUT(Column(0), QStringList{"Phone of Ben"}, kWaitMs);
    QCOMPARE(ServerDevices(0), 1);
    QVERIFY(!window->GetUnbindButton()->isEnabled());  // the refill leaves no selection

    window->GetUnbindAllButton()->click();
    box = OnlyBox();
    QVERIFY(box);
    box->GetButton(MSG_BTN_YES)->click();
    QTRY_COMPARE_WITH_TIMEOUT(window->GetModel()->rowCount(), 0, kWaitMs);
    QVERIFY(window->GetTable()->GetEmptyWidget()->isVisible());
    QCOMPARE(ServerDevices(0), 0);
    QCOMPARE(ServerDevices(3), 1);  // the recording server's stay
    QVERIFY(!window->GetUnbindButton()->isEnabled());
    QVERIFY(!window->GetUnbindAllButton()->isEnabled());
}

void tst_HomeModeSim::refusedUnbindSaysWhy()
{
    HomeModeBindingDevWin *window = SignInAndOpen();
    QVERIFY(window);
    // From here the simulator answers Unbind with error 418, which the client has to turn into the
    // sentence checked below.
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/homemode"), ParseJsonOk(R"({"refuse": {"Unbind": 418}})"))
                ["success"].asBool());
    window->GetUnbindAllButton()->click();
    BorvMsgWidget *box = OnlyBox();
    QVERIFY(box);
    box->GetButton(MSG_BTN_YES)->click();
    // Both parts are needed: the reply has been handled, and a single box is visible, so the
    // question is gone and the message has taken its place.
    QTRY_VERIFY_WITH_TIMEOUT(window->GetUnbindReqId() == 0 && OnlyBox(), kWaitMs);
    QVERIFY2(OnlyBox()->GetMsgLabel()->text().contains(QLatin1String(">This item no longer exists.<")),
             qPrintable(OnlyBox()->GetMsgLabel()->text()));
    QCOMPARE(window->GetModel()->rowCount(), 2);
    QCOMPARE(ServerDevices(0), 2);
    QVERIFY(window->GetUnbindAllButton()->isEnabled());
}

void tst_HomeModeSim::noRightNoButtons()
{
    HomeModeBindingDevWin *window = SignInAndOpen();
    QVERIFY(window);
    const QString flags = GlobalStore::GetSession()->GetStrData(QStringLiteral("INA_OPER"), QString());
    // An empty value is replaced by 40 zeros so that the position written next exists. A 1 at a
    // position refuses that right.
    QString refused = flags.isEmpty() ? QString(40, QLatin1Char('0')) : flags;
    refused[Privilege::PRIV_OPER_EDIT_HOME_MODE] = QLatin1Char('1');
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), refused);
    // The session value was changed behind the window's back, so the update is called by hand to
    // make it look at the right again.
    window->SlotUpdateTable(0);
    // Without a selection Unbind would be disabled anyway, and the check after it would prove
    // nothing about the right.
    QVERIFY(SelectRow(0) || window->GetTable()->selectionModel()->hasSelection());
    QVERIFY(!window->GetUnbindButton()->isEnabled());
    QVERIFY(!window->GetUnbindAllButton()->isEnabled());
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), flags);
}

// A recording server's window beside the host's: its own devices through the host's redirect,
// and its unbinding leaves the host's.
void tst_HomeModeSim::recordingServersOwn()
{
    HomeModeBindingDevWin *host = SignInAndOpen(true);
    QVERIFY(host);
    QCOMPARE(host->GetModel()->rowCount(), 2);
    auto *window = qobject_cast<HomeModeBindingDevWin *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_HOME_MODE_BINDING_DEV, 3, nullptr));
    // Windows are kept per server, so asking for server 3 must not hand back the host's.
    QVERIFY(window && window != host);
    window->Show(nullptr);
    // Column reads m_window, so it is pointed at the new window; the host's stays reachable
    // through its own pointer.
    m_window = window;
    // This server's info was not loaded beforehand as the host's was, so its rows arrive some time
    // after Show.
    QTRY_COMPARE_WITH_TIMEOUT(Column(0), QStringList{"Tablet of Cleo"}, kWaitMs);
    QCOMPARE(Column(1), QStringList{"Others 2.4.1"});
    window->GetUnbindAllButton()->click();
    BorvMsgWidget *box = OnlyBox();
    QVERIFY(box);
    box->GetButton(MSG_BTN_YES)->click();
    QTRY_COMPARE_WITH_TIMEOUT(window->GetModel()->rowCount(), 0, kWaitMs);
    QCOMPARE(ServerDevices(3), 0);
    QCOMPARE(ServerDevices(0), 2);
    QCOMPARE(host->GetModel()->rowCount(), 2);
}

QTEST_MAIN(tst_HomeModeSim)
#include "tst_HomeModeSim.moc"
