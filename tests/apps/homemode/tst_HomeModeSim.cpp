// Home mode against the simulator: the bound mobile devices window, opened from the mini
// widget's device link and reused for its server, lists the server's devices in its order with
// their system and app version; Unbind of the selected device and Unbind All, each after the
// question, change the server and the table through the store's reload; a refused unbind says
// why and keeps the rows; a store update of another server leaves the table; without the right
// to change home-mode settings both buttons stay disabled. The home-mode app: the overview's
// texts from the store, its switch asked about once whoever else shows a switch, the schedule's
// saves (weekly, one-time, nothing changed, invalid, refused) and the bottom bar per tab.
#include <functional>

#include <QListView>
#include <QPointer>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardItemModel>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <QTabBar>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/actionrule/ActRuleListDelegate.h"
#include "apps/actionrule/ActRuleListWidget.h"
#include "apps/actionrule/ActRuleWidget.h"
#include "apps/camera/editor/CamSelectionMenu.h"
#include "apps/camera/editor/recording/DetectionModeChkBtn.h"
#include "apps/camera/editor/recording/DetectionModeMenu.h"
#include "apps/camera/editor/recording/DigitalInputChkBtn.h"
#include "apps/camera/editor/recording/DigitalInputMenu.h"
#include "apps/camera/editor/recording/ScheduleEdit.h"
#include "apps/homemode/GeofenceEditWin.h"
#include "apps/homemode/HomeModeAppWidget.h"
#include "apps/homemode/HomeModeBindingDevWin.h"
#include "apps/homemode/HomeModeMapView.h"
#include "apps/homemode/HomeModeMultiSelectField.h"
#include "apps/homemode/HomeModeOverviewWidget.h"
#include "apps/homemode/HomeModeProfileActRule.h"
#include "apps/homemode/HomeModeProfileGeneral.h"
#include "apps/homemode/HomeModeProfileNotify.h"
#include "apps/homemode/HomeModeProfileRec.h"
#include "apps/homemode/HomeModeProfileStm.h"
#include "apps/homemode/HomeModeProfileWidget.h"
#include "apps/homemode/HomeModeScheduleWidget.h"
#include "apps/homemode/MapServiceWin.h"
#include "apps/homemode/OneTimeTabWidget.h"
#include "apps/homemode/ProfileActRuleDelegate.h"
#include "apps/homemode/ScheduleTabWidget.h"
#include "apps/log/DateHrMinSecField.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/HomeModeUtils.h"
#include "desktop/Privilege.h"
#include "desktop/WindowMgr.h"
#include "desktop/miniwidget/HomeModeMiniWidget.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "platform/ClientSettingsStore.h"
#include "player/FunctionBase.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/HomeModeInfo.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/SwitchButton.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/itemview/BorvTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/menu/BorvAction.h"
#include "widget/menu/BorvMultiSelectMenu.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/schedule/BorvSchedulePicker.h"
#include "widget/tab/BorvLeftTabWidget.h"
#include "widget/tab/BorvTabButton.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowHeader.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJsonOk;

namespace tst_HomeModeSimFile {
qint64 g_frozenMs = 0;

qint64 FrozenMs()
{
    return g_frozenMs;
}

// The time store's clock held at the moment this is made, for as long as it lives: the
// overview's "today" cannot move on to another day between a row's making and its check.
struct FrozenClock
{
    FrozenClock()
    {
        g_frozenMs = TimeInfo::ClockMs();
        TimeInfo::SetClock(&FrozenMs);
    }
    ~FrozenClock() { TimeInfo::SetClock(nullptr); }
};

// Noon of the day after the client's today, in the zone and on the time source the overview
// shows its times in (the server's, once signed in), as the server's microseconds.
qint64 TomorrowNoonUs()
{
    const TimeInfo *time = GlobalStore::GetTimeInfo();
    const QDate tomorrow = time->CurrentDateTime().date().addDays(1);
    return qint64(time->GetUtcInSecFromDateTime(QDateTime(tomorrow, QTime(12, 0)), true)) * 1000000;
}
}  // namespace tst_HomeModeSimFile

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
    void appWindowShowsTheServer();
    void overviewTexts_data();
    void overviewTexts();
    void switchAskedOnce_data();
    void switchAskedOnce();
    void scheduleSaves_data();
    void scheduleSaves();
    void bottomBarPerTab();
    void longMemberTouchesNothing_data();
    void longMemberTouchesNothing();
    void locationRequests_data();
    void locationRequests();
    void overviewAddress();
    void addressReplies_data();
    void addressReplies();
    void locationReplies_data();
    void locationReplies();
    void geofenceEditor_data();
    void geofenceEditor();
    void geofenceAddressLookup();
    void mapServiceCheck_data();
    void mapServiceCheck();
    void mapServiceWindow_data();
    void mapServiceWindow();
    void mapPositions_data();
    void mapPositions();
    void devicePicker_data();
    void devicePicker();
    void devicePickerOfManyDevices_data();
    void devicePickerOfManyDevices();
    void profileGeneral_data();
    void profileGeneral();
    void profilePagesMadeWhenShown_data();
    void profilePagesMadeWhenShown();
    void profileCover();
    void notifyEvents_data();
    void notifyEvents();
    void profileNotify_data();
    void profileNotify();
    void streamProfileText_data();
    void streamProfileText();
    void profileStream_data();
    void profileStream();
    void profileActRule_data();
    void profileActRule();
    void profileActRuleLink();
    void profileRec_data();
    void profileRec();
    void profileLeftWithChanges_data();
    void profileLeftWithChanges();
    void profilePushWhileChanged_data();
    void profilePushWhileChanged();
    void profileReset_data();
    void profileReset();
    void profileCleanBeforeLoad();
    void profileNotifyListedTwice();

private:
    // before runs once signed in, before the app window is made.
    HomeModeAppWidget *OpenApp(const std::function<bool()> &before = {});
    QList<BorvMsgWidget *> VisibleBoxes() const;
    Json::Value ServerRecord(int crvId);
    QString BarText() const;
    HomeModeProfileActRule *OpenActRuleTab(const QString &actrules, int rules = -1, int refuse = 0,
                                           int lateLoadMs = 0);
    static QString ActRuleBoxes(const QStandardItemModel *model, int role);
    static void ClickActRuleBox(HomeModeProfileActRule *tab, int row);
    void ClickTab(QWidget *page);
    GeofenceEditWin *OpenEditor();
    HomeModeBindingDevWin *SignInAndOpen(bool cmsHost = false);
    void Close();
    QStringList Column(int column) const;
    BorvMsgWidget *OnlyBox() const;
    bool SelectRow(int row);
    int ServerDevices(int crvId);

    QTemporaryDir m_home;
    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    QPointer<HomeModeBindingDevWin> m_window;
    QPointer<HomeModeAppWidget> m_app;
    // Given to the map service's stand-in after each sign-in (which resets the simulator).
    Json::Value m_mapControl;
};

void tst_HomeModeSim::initTestCase()
{
    QVERIFY(m_home.isValid());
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
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Signs in afresh, makes the desktop and opens the host's window from the mini widget's link.
HomeModeBindingDevWin *tst_HomeModeSim::SignInAndOpen(bool cmsHost)
{
    Close();
    RecSimSession::SignIn(m_sim, "admin", cmsHost);
    if (QTest::currentTestFailed() || !RecSimSession::OpenPushSocket(m_sim, kWaitMs)) {
        return nullptr;
    }
    if (m_mapControl.isObject()) {
        m_sim.Control("POST", QStringLiteral("/__sim/mapservice"), m_mapControl);
        m_mapControl = Json::Value();
    }
    GlobalStore::GetHomeModeInfo()->ResetToDefault();
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    QSignalSpy updated(GlobalStore::GetHomeModeInfo(), &HomeModeInfo::SigInfoUpdated);
    GlobalStore::GetHomeModeInfo()->Load(0);
    if (!updated.wait(kWaitMs)) {
        return nullptr;
    }
    auto *mini = new HomeModeMiniWidget(m_dialog);
    mini->SlotUpdateUi();
    emit mini->GetDevNameValue()->linkActivated(QStringLiteral("HomeModeOverview"));
    const QList<BorvAppWindow *> open = WindowMgr::GetInstance()->RetrieveAppListByType(APP_HOME_MODE_BINDING_DEV, 0);
    m_window = open.size() == 1 ? qobject_cast<HomeModeBindingDevWin *>(open.first()) : nullptr;
    return m_window;
}

void tst_HomeModeSim::Close()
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

QStringList tst_HomeModeSim::Column(int column) const
{
    QStringList texts;
    const QAbstractItemModel *view = m_window->GetTable()->model();
    for (int row = 0; row < view->rowCount(); ++row) {
        texts << view->index(row, column).data().toString();
    }
    return texts;
}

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

bool tst_HomeModeSim::SelectRow(int row)
{
    BorvMultiSelectTable *table = m_window->GetTable();
    const QModelIndex index = table->model()->index(row, 0);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(index).center());
    return table->selectionModel()->selectedRows().size() == 1 &&
           table->selectionModel()->selectedRows().first().row() == row;
}

int tst_HomeModeSim::ServerDevices(int crvId)
{
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/homemode"), Json::Value());
    const Json::Value &record = state["data"]["records"][std::to_string(crvId)];
    return record.isObject() && record["geo_mobiles"].isArray() ? int(record["geo_mobiles"].size()) : -1;
}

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
    QCOMPARE(window->GetModel()->index(1, 0).data(HomeModeBindingDevWin::kRoleMobileId).toInt(), 9);
    QVERIFY(!window->GetTable()->GetEmptyWidget()->isVisible());
    QVERIFY(!window->GetUnbindButton()->isEnabled());
    QVERIFY(window->GetUnbindAllButton()->isEnabled());

    // The same server's window again; a null widget makes none.
    auto *other = new QWidget(m_dialog);
    QCOMPARE(HomeModeUtils::GetBindingDevWin(other), static_cast<BorvAppWindow *>(window));
    QCOMPARE(HomeModeUtils::GetBindingDevWin(nullptr), static_cast<BorvAppWindow *>(nullptr));
    QCOMPARE(WindowMgr::GetInstance()->RetrieveAppListByType(APP_HOME_MODE_BINDING_DEV, 0).size(), 1);

    // An update of another server leaves the rows; sorting ignores letter case.
    HomeModeInfo *store = GlobalStore::GetHomeModeInfo();
    Json::Value info = store->GetJson(0);
    info["geo_mobiles"][0]["name"] = "Beta";
    info["geo_mobiles"][1]["name"] = "alpha";
    {
        const QSignalBlocker quiet(store);
        store->LoadCallback(true, info, Json::Value(), QSharedPointer<Destructible>());
    }
    emit store->SigInfoUpdated(3);
    QCOMPARE(Column(0), (QStringList{"Phone of Ana", "Phone of Ben"}));
    emit store->SigInfoUpdated(0);
    QCOMPARE(Column(0), (QStringList{"Beta", "alpha"}));
    window->GetTable()->sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(Column(0), (QStringList{"alpha", "Beta"}));
}

void tst_HomeModeSim::unbindOneThenAll()
{
    HomeModeBindingDevWin *window = SignInAndOpen();
    QVERIFY(window);
    QVERIFY(SelectRow(0));
    QVERIFY(window->GetUnbindButton()->isEnabled());
    window->GetUnbindButton()->click();
    BorvMsgWidget *box = OnlyBox();
    QVERIFY(box);
    QVERIFY(box->GetMsgLabel()->text().contains(QLatin1String(">Are you sure you want to unbind?<")));
    box->GetButton(MSG_BTN_NO)->click();
    QCOMPARE(window->GetUnbindReqId(), 0);
    QCOMPARE(ServerDevices(0), 2);

    window->GetUnbindButton()->click();
    box = OnlyBox();
    QVERIFY(box);
    box->GetButton(MSG_BTN_YES)->click();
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
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/homemode"), ParseJsonOk(R"({"refuse": {"Unbind": 418}})"))
                ["success"].asBool());
    window->GetUnbindAllButton()->click();
    BorvMsgWidget *box = OnlyBox();
    QVERIFY(box);
    box->GetButton(MSG_BTN_YES)->click();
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
    QString refused = flags.isEmpty() ? QString(40, QLatin1Char('0')) : flags;
    refused[Privilege::PRIV_OPER_EDIT_HOME_MODE] = QLatin1Char('1');
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), refused);
    window->SlotUpdateTable(0);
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
    QVERIFY(window && window != host);
    window->Show(nullptr);
    m_window = window;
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

// Signs in (the mini widget made too, as the desktop has it) and opens the host's home-mode app,
// once no load of the home-mode information is out.
HomeModeAppWidget *tst_HomeModeSim::OpenApp(const std::function<bool()> &before)
{
    if (!SignInAndOpen() || (before && !before())) {
        return nullptr;
    }
    m_window->close();
    m_app = qobject_cast<HomeModeAppWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_HOME_MODE, 0, nullptr));
    if (!m_app) {
        return nullptr;
    }
    m_app->Show(nullptr);
    // The overview shows on the first update of the store, which may answer an earlier load (the
    // host window's) while the app's own is still out: a test that then sets the store's record
    // would have it replaced by that later answer.
    HomeModeInfo *store = GlobalStore::GetHomeModeInfo();
    const auto ready = [this, store] {
        return m_app->GetOverview()->GetGeofenceStack()->isVisible() && store->GetPendingCount() == 0;
    };
    if (!QTest::qWaitFor(ready, kWaitMs)) {
        return nullptr;
    }
    return m_app;
}

QList<BorvMsgWidget *> tst_HomeModeSim::VisibleBoxes() const
{
    QList<BorvMsgWidget *> shown;
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *box = qobject_cast<BorvMsgWidget *>(widget);
        if (box && box->isVisible()) {
            shown << box;
        }
    }
    return shown;
}

Json::Value tst_HomeModeSim::ServerRecord(int crvId)
{
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/homemode"), Json::Value());
    return state["data"]["records"][std::to_string(crvId)];
}

QString tst_HomeModeSim::BarText() const
{
    return m_app->GetTabs()->GetBottomBar()->GetStatusWidget()->GetTextLabel()->text();
}

void tst_HomeModeSim::ClickTab(QWidget *page)
{
    BorvTabButton *button = m_app->GetTabs()->GetTabBtn(page);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

// The app window of the main menu's "Home Mode": its title, size, tabs and the overview of the
// host's record; the device link opens the bound devices window.
void tst_HomeModeSim::appWindowShowsTheServer()
{
    HomeModeAppWidget *app = OpenApp();
    QVERIFY(app);
    QCOMPARE(app->GetHeader()->GetTitle(), QStringLiteral("Home Mode"));
    QCOMPARE(app->minimumSize(), QSize(1017, 650));
    // Within a smaller desktop, the window's least size gives way to it.
    QCOMPARE(app->GetOpeningSize(QRect(0, 40, 1280, 620)), QSize(1017, 620));
    QCOMPARE(app->minimumSize(), QSize(1017, 620));
    QCOMPARE(app->GetOpeningSize(QRect(0, 0, 1920, 1080)), QSize(1017, 650));
    QStringList tabs;
    for (QWidget *page : app->GetTabs()->GetPageList()) {
        tabs << app->GetTabs()->GetTabBtn(page)->text().simplified();
    }
    QCOMPARE(tabs, (QStringList{"Overview", "Schedule", "Settings"}));
    QStringList profileTabs;
    for (int i = 0; i < app->GetProfile()->count(); ++i) {
        profileTabs << app->GetProfile()->tabText(i);
    }
    QCOMPARE(profileTabs, (QStringList{"General", "Recording", "Notification", "Stream Profile", "Action Rule"}));
    HomeModeOverviewWidget *overview = app->GetOverview();
    QVERIFY(!overview->IsOn());
    QVERIFY(overview->GetSwitch()->isEnabled());
    QVERIFY(!overview->GetSwitch()->IsOn());
    QCOMPARE(overview->GetReasonCaption()->GetCompleteText(), QStringLiteral("Disabled by:"));
    QCOMPARE(overview->GetReasonValue()->GetCompleteText(), QStringLiteral("Manual"));
    QCOMPARE(overview->GetTimeCaption()->GetCompleteText(), QStringLiteral("Enabled time:"));
    QCOMPARE(overview->GetTimeValue()->GetCompleteText(), QStringLiteral("--"));
    QVERIFY(!overview->GetHomeIcon()->pixmap()->isNull());
    QCOMPARE(overview->GetGeofenceStack()->currentWidget(), overview->GetDetailsPage());
    QVERIFY(overview->GetDevLink()->GetCompleteText().contains(QLatin1String("2 devices")));
    QCOMPARE(overview->GetSettingsValue()->GetCompleteText(),
             QStringLiteral("Radius: 100 meters / Trigger delay: 2 minutes / Wi-Fi SSID: HomeNet"));
    // No map service key: no address looked up; the coordinates say where the geofence is.
    QCOMPARE(overview->GetPositionValue()->text(), QStringLiteral("25.0478, 121.5319"));
    QCOMPARE(overview->GetAddressReqId(), 0);
    // The schedule page's tabs are not made with the window: its first show makes them, showing
    // the server's values (loaded before), clean.
    HomeModeScheduleWidget *schedule = app->GetSchedule();
    QVERIFY(!schedule->IsBuilt());
    QVERIFY(!schedule->IsDirty());
    ClickTab(schedule);
    QVERIFY(schedule->IsBuilt());
    QVERIFY(schedule->GetTabWidget()->isVisible());
    QVERIFY(!schedule->IsDirty());
    QVERIFY(!schedule->GetScheduleTab()->GetCheckBox()->isChecked());
    QVERIFY(!schedule->GetScheduleTab()->GetPicker()->isEnabled());
    QCOMPARE(schedule->GetScheduleTab()->GetPicker()->ExportSchedule(),
             QString::fromStdString(ServerRecord(0)["mode_schedule"].asString()));
    QVERIFY(!app->IsDirty());

    emit overview->GetDevLink()->linkActivated(QStringLiteral("HomeModeOverview"));
    QCOMPARE(WindowMgr::GetInstance()->RetrieveAppListByType(APP_HOME_MODE_BINDING_DEV, 0).size(), 1);
}

// The overview of records the store holds: captions that follow the state, the next switch, the
// guide or the details, the trigger delay and the Wi-Fi network.
void tst_HomeModeSim::overviewTexts_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("reasonCaption");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("timeCaption");
    QTest::addColumn<QString>("timeStart");
    QTest::addColumn<bool>("guide");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("settings");
    // "@tomorrow@": noon of the server's tomorrow, filled in by the test once signed in (the
    // server's today in the server's zone, which this machine's date need not be).
    const QString one = R"("geo_mobiles": [{"name": "Phone of Dee", "bind_wifi": false}])";
    QTest::newRow("on, schedule, tomorrow")
        << QStringLiteral(R"({"on": true, "reason": 4, "mode_schedule_on": true, "mode_schedule_next_time": @tomorrow@,
                              "geo_radius": 50, "geo_delay_time": 0, %1})").arg(one)
        << "Enabled by:" << "Schedule" << "Disabled time:" << "Tomorrow " << false << "Phone of Dee"
        << "Radius: 50 meters / Trigger delay: None";
    QTest::newRow("off, no schedule flag")
        << QStringLiteral(R"({"on": false, "reason": 2, "mode_schedule_next_time": @tomorrow@, "geo_delay_time": 45, %1})")
               .arg(one)
        << "Disabled by:" << "Geofence" << "Enabled time:" << "--" << false << "Phone of Dee"
        << "Radius: 0 meters / Trigger delay: 45 sec.";
    QTest::newRow("schedule on, no next time")
        << QStringLiteral(R"({"on": false, "mode_schedule_on": true, "mode_schedule_next_time": -1,
                              "geo_delay_time": 90, %1})").arg(one)
        << "Disabled by:" << "None" << "Enabled time:" << "--" << false << "Phone of Dee"
        << "Radius: 0 meters / Trigger delay: 2 minutes";
    QTest::newRow("two devices, one on Wi-Fi, 150 s")
        << QStringLiteral(R"({"on": true, "reason": 3, "geo_radius": 300, "geo_delay_time": 150, "wifi_ssid": "Den",
                              "geo_mobiles": [{"name": "A"}, {"name": "B", "bind_wifi": true}]})")
        << "Enabled by:" << "Action Rule" << "Disabled time:" << "--" << false << "2 devices"
        << "Radius: 300 meters / Trigger delay: 3 minutes / Wi-Fi SSID: Den";
    QTest::newRow("89 s, members of other types")
        << QStringLiteral(R"({"on": "yes", "reason": "4", "geo_radius": "9", "geo_delay_time": 89, %1})").arg(one)
        << "Disabled by:" << "None" << "Enabled time:" << "--" << false << "Phone of Dee"
        << "Radius: 0 meters / Trigger delay: 1 minute";
    QTest::newRow("no device, no geofence")
        << QStringLiteral(R"({"on": true, "reason": 1, "geo_mobiles": []})")
        << "Enabled by:" << "Manual" << "Disabled time:" << "--" << true << "" << "";
    // Every device unbound: the geofence stays in sight, with no device and its Set Location.
    QTest::newRow("devices unbound, the geofence kept")
        << QStringLiteral(R"({"on": false, "reason": 1, "geo_mobiles": [], "geo_lat": 48.8584, "geo_lng": 2.2945,
                              "geo_radius": 250, "geo_delay_time": 0})")
        << "Disabled by:" << "Manual" << "Enabled time:" << "--" << false << "--"
        << "Radius: 250 meters / Trigger delay: None";
}

void tst_HomeModeSim::overviewTexts()
{
    QFETCH(QString, record);
    QFETCH(QString, reasonCaption);
    QFETCH(QString, reason);
    QFETCH(QString, timeCaption);
    QFETCH(QString, timeStart);
    QFETCH(bool, guide);
    QFETCH(QString, link);
    QFETCH(QString, settings);
    if (!m_app) {
        QVERIFY(OpenApp());
    }
    const tst_HomeModeSimFile::FrozenClock frozen;
    record.replace(QLatin1String("@tomorrow@"), QString::number(tst_HomeModeSimFile::TomorrowNoonUs()));
    HomeModeOverviewWidget *overview = m_app->GetOverview();
    HomeModeInfo *store = GlobalStore::GetHomeModeInfo();
    {
        const QSignalBlocker quiet(store);
        store->LoadCallback(true, ParseJsonOk(record), Json::Value(), QSharedPointer<Destructible>());
    }
    const QString shown = overview->GetSettingsValue()->GetCompleteText();
    emit store->SigInfoUpdated(3);  // another server's update changes nothing
    QCOMPARE(overview->GetSettingsValue()->GetCompleteText(), shown);
    emit store->SigInfoUpdated(0);
    QCOMPARE(overview->GetReasonCaption()->GetCompleteText(), reasonCaption);
    QCOMPARE(overview->GetReasonValue()->GetCompleteText(), reason);
    QCOMPARE(overview->GetTimeCaption()->GetCompleteText(), timeCaption);
    QVERIFY2(overview->GetTimeValue()->GetCompleteText().startsWith(timeStart), qPrintable(overview->GetTimeValue()->GetCompleteText()));
    // The guide page is made only when a server without a bound device shows it.
    QCOMPARE(overview->GetGeofenceStack()->count(), guide ? 2 : 1);
    QCOMPARE(overview->GetGeofenceStack()->currentWidget(),
             guide ? overview->GetGuidePage() : overview->GetDetailsPage());
    if (!guide) {
        QVERIFY2(overview->GetDevLink()->GetCompleteText().contains(link), qPrintable(overview->GetDevLink()->GetCompleteText()));
        QCOMPARE(overview->GetSettingsValue()->GetCompleteText(), settings);
        QVERIFY(overview->GetDetailsPage()->findChild<QAbstractButton *>(QStringLiteral("HomeModeSetLocation"))->isEnabled());
    }
}

// The overview's switch beside the mini widget's: one question for each switch, whoever shows
// a switch; Yes switches the server, No puts the switch back, "do not show reminders" stops
// the questions.
void tst_HomeModeSim::switchAskedOnce_data()
{
    QTest::addColumn<int>("answer");  // MSG_BTN_YES or MSG_BTN_NO
    QTest::addColumn<bool>("noMore");
    QTest::newRow("yes") << int(MSG_BTN_YES) << false;
    QTest::newRow("no") << int(MSG_BTN_NO) << false;
    QTest::newRow("yes, no more reminders") << int(MSG_BTN_YES) << true;
}

void tst_HomeModeSim::switchAskedOnce()
{
    QFETCH(int, answer);
    QFETCH(bool, noMore);
    HomeModeAppWidget *app = OpenApp();
    QVERIFY(app);
    // The desktop widget panel's own mini widget.
    auto *panel = qobject_cast<BorvAppWindow *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_DESKTOP_WIDGET_PANEL, 0, nullptr));
    QVERIFY(panel);
    panel->Show(nullptr);
    auto *mini = panel->findChild<HomeModeMiniWidget *>();
    QVERIFY(mini);
    QTRY_VERIFY_WITH_TIMEOUT(mini->GetSwitch()->isVisible(), kWaitMs);
    HomeModeOverviewWidget *overview = app->GetOverview();
    SwitchButton *button = overview->GetSwitch();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    QList<BorvMsgWidget *> boxes = VisibleBoxes();
    QCOMPARE(boxes.size(), 1);
    QVERIFY(overview->IsOn());
    // The question names the way: into home mode here.
    QVERIFY(boxes.first()->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::home_mode_manual_switch_hint)));
    if (noMore) {
        BorvCheckBox *check = boxes.first()->findChild<BorvCheckBox *>();
        QVERIFY(check);
        check->setChecked(true);
    }
    boxes.first()->GetButton(MSG_BUTTON_ID(answer))->click();
    const bool yes = answer == MSG_BTN_YES;
    if (yes) {
        QTRY_VERIFY_WITH_TIMEOUT(ServerRecord(0)["on"].asBool() && mini->IsOn(), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(overview->GetReasonCaption()->GetCompleteText(), QStringLiteral("Enabled by:"), kWaitMs);
    } else {
        QVERIFY(!overview->IsOn());
        QVERIFY(!button->IsOn());
        QVERIFY(!ServerRecord(0)["on"].asBool());
    }
    // The mini widget's own switch is asked about by the mini widget alone, unless no more.
    SwitchButton *miniSwitch = mini->GetSwitch();
    QTest::mouseClick(miniSwitch, Qt::LeftButton, Qt::NoModifier, miniSwitch->rect().center());
    QCOMPARE(VisibleBoxes().size(), noMore ? 0 : 1);
    if (!noMore) {
        // Out of home mode when it went on, else into it.
        QVERIFY(VisibleBoxes().first()->GetMsgLabel()->text().contains(StrTable::LoadStr(
            yes ? StrTable::home_mode_manual_leave_hint : StrTable::home_mode_manual_switch_hint)));
        VisibleBoxes().first()->GetButton(MSG_BTN_NO)->click();
        QCOMPARE(mini->GetSwitch()->IsOn(), yes);
        QCOMPARE(overview->GetSwitch()->IsOn(), yes);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!ServerRecord(0)["on"].asBool(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!overview->GetSwitch()->IsOn(), kWaitMs);
    }
}

// Save on the schedule page: what is sent for each kind of change, and the refusals.
void tst_HomeModeSim::scheduleSaves_data()
{
    QTest::addColumn<QString>("change");  // "weekly", "one-time", "both", "none", "same minute"
    QTest::addColumn<int>("refuse");      // error code of the simulator's refusal, or 0
    QTest::addColumn<QString>("status");
    QTest::newRow("weekly") << "weekly" << 0 << "Setting applied.";
    QTest::newRow("one-time") << "one-time" << 0 << "Setting applied.";
    QTest::newRow("both: the weekly one") << "both" << 0 << "Setting applied.";
    QTest::newRow("nothing changed") << "none" << 0 << "No settings were changed.";
    QTest::newRow("enter and leave at one minute") << "same minute" << 0
                                                   << "Some of your settings are invalid. Please enter them again.";
    QTest::newRow("weekly refused") << "weekly" << 418 << "This item no longer exists.";
    QTest::newRow("one-time refused") << "one-time" << 418 << "This item no longer exists.";
}

void tst_HomeModeSim::scheduleSaves()
{
    QFETCH(QString, change);
    QFETCH(int, refuse);
    QFETCH(QString, status);
    HomeModeAppWidget *app = OpenApp();
    QVERIFY(app);
    m_sim.Control("POST", QStringLiteral("/__sim/homemode"),
                  ParseJsonOk(R"({"refuse": {"SaveSchedule": null, "SaveOneTimeSwitch": null}})"));
    if (refuse != 0) {
        Json::Value body;
        body["refuse"]["SaveSchedule"] = refuse;
        body["refuse"]["SaveOneTimeSwitch"] = refuse;
        m_sim.Control("POST", QStringLiteral("/__sim/homemode"), body);
    }
    const Json::Value before = ServerRecord(0);
    HomeModeScheduleWidget *schedule = app->GetSchedule();
    ScheduleTabWidget *weekly = schedule->GetScheduleTab();
    OneTimeTabWidget *oneTime = schedule->GetOneTimeTab();
    ClickTab(schedule);
    QCOMPARE(app->GetTabs()->GetCurrentPage(), static_cast<QWidget *>(schedule));
    // A server without one-time times shows tomorrow and the day after at midnight.
    QCOMPARE(oneTime->GetEnterField()->GetUtcTimestamp(true), OneTimeTabWidget::GetDateTime(1));
    QCOMPARE(oneTime->GetLeaveField()->GetUtcTimestamp(true), OneTimeTabWidget::GetDateTime(2));
    QVERIFY(!schedule->IsDirty());
    if (change == "weekly" || change == "both") {
        weekly->GetCheckBox()->click();
        QVERIFY(weekly->GetPicker()->isEnabled());
    }
    if (change == "one-time" || change == "both") {
        oneTime->GetEnterBox()->click();
    }
    if (change == "same minute") {
        oneTime->GetEnterBox()->click();
        oneTime->GetLeaveBox()->click();
        oneTime->GetLeaveField()->SetTime(int(OneTimeTabWidget::GetDateTime(1)));
        QVERIFY(!oneTime->GetEnterField()->GetDateField()->IsLegal());
    }
    QCOMPARE(schedule->IsDirty(), change != "none");
    QCOMPARE(app->IsDirty(), change != "none");
    app->GetTabs()->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
    const bool sent = change != "none" && change != "same minute";
    QCOMPARE(schedule->IsSaving(), sent);
    if (sent) {
        QCOMPARE(BarText(), QStringLiteral("Saving..."));
    }
    QTRY_COMPARE_WITH_TIMEOUT(BarText(), status, kWaitMs);
    QVERIFY(!schedule->IsSaving());
    if (change == "same minute") {
        // The refusal goes to the enter time, which takes the focus, and says its rule beside it.
        QWidget *enter = oneTime->GetEnterField()->GetDateField();
        QCOMPARE(ShownReasonField(app), enter);
        QCOMPARE(ShownReason(app), StrTable::LoadStr(StrTable::home_mode_onetime_invalid_text));
        QCOMPARE(app->window()->focusWidget(), enter);
    }
    const Json::Value after = ServerRecord(0);
    const bool weeklySaved = refuse == 0 && (change == "weekly" || change == "both");
    const bool oneTimeSaved = refuse == 0 && change == "one-time";
    QCOMPARE(after["mode_schedule_on"].asBool(), weeklySaved);
    QCOMPARE(after["onetime_enable_on"].asBool(), oneTimeSaved);
    QCOMPARE(after["mode_schedule"], before["mode_schedule"]);
    if (oneTimeSaved) {
        QCOMPARE(after["onetime_enable_time"].asUInt(), OneTimeTabWidget::GetDateTime(1));
        QCOMPARE(after["onetime_disable_time"].asUInt(), OneTimeTabWidget::GetDateTime(2));
        QVERIFY(after["mode_schedule_next_time"].asInt64() > 0);
    }
    // A success leaves the page clean with the server's values; a refusal or a refused save
    // keeps the user's values, unsaved.
    QTRY_COMPARE_WITH_TIMEOUT(schedule->IsDirty(), refuse != 0 || change == "same minute", kWaitMs);
    if (change == "both") {
        QVERIFY(!oneTime->GetEnterBox()->isChecked());  // the reload gave the server's value
    }
}

// Save and Reset stand on the schedule and settings pages, not on the overview; leaving a page
// with changes and closing ask; Reset reverts the page shown.
void tst_HomeModeSim::bottomBarPerTab()
{
    HomeModeAppWidget *app = OpenApp();
    QVERIFY(app);
    BorvBottomBar *bar = app->GetTabs()->GetBottomBar();
    QVERIFY(!bar->isVisible());
    ClickTab(app->GetProfile());
    QVERIFY(bar->isVisible());
    ClickTab(app->GetSchedule());
    QVERIFY(bar->isVisible());
    app->GetSchedule()->GetScheduleTab()->GetCheckBox()->click();
    app->GetSchedule()->GetOneTimeTab()->GetEnterBox()->click();
    QVERIFY(app->IsDirty());
    // Leaving the page with changes asks; No stays.
    ClickTab(app->GetOverview());
    QCOMPARE(VisibleBoxes().size(), 1);
    VisibleBoxes().first()->GetButton(MSG_BTN_NO)->click();
    QCOMPARE(app->GetTabs()->GetCurrentPage(), static_cast<QWidget *>(app->GetSchedule()));
    QVERIFY(bar->isVisible());
    app->SlotCheckClose();
    QCOMPARE(VisibleBoxes().size(), 1);
    VisibleBoxes().first()->GetButton(MSG_BTN_NO)->click();
    QVERIFY(app->isVisible());
    // Reset puts both tabs of the page back.
    bar->GetButton(BOTTOM_BTN_RESET)->click();
    QVERIFY(!app->GetSchedule()->IsDirty());
    QVERIFY(!app->GetSchedule()->GetScheduleTab()->GetCheckBox()->isChecked());
    QVERIFY(!app->GetSchedule()->GetOneTimeTab()->GetEnterBox()->isChecked());
    QVERIFY(!app->IsDirty());
    ClickTab(app->GetOverview());
    QCOMPARE(VisibleBoxes().size(), 0);
    QVERIFY(!bar->isVisible());
}

// The map service's requests: the endpoint setting (only a bare web address), the key kept
// protected in the store, every value URL-encoded.
// A server's record with one text member of 30 MB: every page shows what it can of it and holds
// no change, so that nothing asks before the window closes and no Save writes a cut value back.
void tst_HomeModeSim::longMemberTouchesNothing_data()
{
    QTest::addColumn<QString>("member");
    for (const char *member : {"mode_schedule", "rec_schedule", "stream_profile", "cameras", "io_modules",
                               "actrules", "wifi_ssid", "notify_event_list", "rec_sch_custom_det_app_list"}) {
        QTest::newRow(member) << QString::fromLatin1(member);
    }
}

void tst_HomeModeSim::longMemberTouchesNothing()
{
    QFETCH(QString, member);
    HomeModeAppWidget *app = OpenApp();
    QVERIFY(app);
    HomeModeInfo *home = GlobalStore::GetHomeModeInfo();
    Json::Value record = home->GetJson(0);
    QVERIFY(record.isObject());
    const std::string key = member.toStdString();
    std::string big = record[key].isString() ? record[key].asString() : std::string("1");
    while (big.size() < 30u * 1024 * 1024) {
        big += big;
    }
    record[key] = big;
    home->LoadCallback(true, record, Json::Value(), QSharedPointer<Destructible>());
    // Every page made after the reply and shown, then the reply once more over the pages made.
    for (int round = 0; round < 2; ++round) {
        ClickTab(app->GetProfile());
        for (int i = 0; i < app->GetProfile()->count(); ++i) {
            app->GetProfile()->setCurrentIndex(i);
        }
        ClickTab(app->GetSchedule());
        ClickTab(app->GetOverview());
        QVERIFY2(!app->IsDirty(), qPrintable(member));
        home->LoadCallback(true, record, Json::Value(), QSharedPointer<Destructible>());
    }
}

void tst_HomeModeSim::locationRequests_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lng");
    QTest::addColumn<QString>("url");
    const QString service = QStringLiteral("https://maps.googleapis.com/maps/api/geocode/json");
    QTest::newRow("the service's own") << "" << "AIzaTestKey-0123456789" << "25.0478" << "121.5319"
                                       << service + "?key=AIzaTestKey-0123456789&latlng=25.0478,121.5319&language=en";
    QTest::newRow("loopback, no key") << "http://127.0.0.1:8123" << "" << "-33.5" << "-70.25"
                                      << "http://127.0.0.1:8123/maps/api/geocode/json?key=&latlng=-33.5,-70.25&language=en";
    QTest::newRow("an address with a path") << "http://127.0.0.1:8123/elsewhere" << "key-2" << "1" << "2"
                                            << service + "?key=key-2&latlng=1,2&language=en";
    QTest::newRow("another scheme") << "ftp://127.0.0.1" << "key-3" << "1" << "2"
                                    << service + "?key=key-3&latlng=1,2&language=en";
    QTest::newRow("a user in the address") << "https://me@127.0.0.1" << "key-4" << "1" << "2"
                                           << service + "?key=key-4&latlng=1,2&language=en";
    QTest::newRow("key and position encoded") << "" << "a&latlng=0,0#" << "1&x=2" << "3 4"
                                              << service + "?key=a%26latlng%3D0%2C0%23&latlng=1%26x%3D2,3%204&language=en";
}

void tst_HomeModeSim::locationRequests()
{
    QFETCH(QString, endpoint);
    QFETCH(QString, key);
    QFETCH(QString, lat);
    QFETCH(QString, lng);
    QFETCH(QString, url);
    {
        const std::unique_ptr<QSettings> store = ClientSettingsStore::Open();
        store->setValue(QLatin1String(HomeModeUtils::kMapServiceAddressKey), endpoint);
    }
    HomeModeUtils::SetGoogleMapsQueryKey(key);
    const QString stored = ClientSettingsStore::Open()->value(QLatin1String(HomeModeUtils::kMapServiceKeyKey)).toString();
    QCOMPARE(stored.isEmpty(), key.isEmpty());
    QVERIFY(key.isEmpty() || !stored.contains(key));
    QCOMPARE(HomeModeUtils::GetGoogleMapsQueryKey(), key);
    QCOMPARE(HomeModeUtils::CreateLocationRequest(lat, lng).url().toString(QUrl::FullyEncoded), url);
    const QString forward = HomeModeUtils::GetGoogleMapsAddressQuery();
    QVERIFY2(forward.endsWith(QLatin1String("&address=%2")) && forward.startsWith(url.left(url.indexOf('?'))),
             qPrintable(forward));
    HomeModeUtils::SetGoogleMapsQueryKey(QString());
    QVERIFY(!ClientSettingsStore::Open()->contains(QLatin1String(HomeModeUtils::kMapServiceKeyKey)));
}

// The overview's address from the simulator's map service: looked up once per position, the
// key in no journal line; a refusing service leaves the coordinates.
void tst_HomeModeSim::overviewAddress()
{
    const QString key = QStringLiteral("AIzaSecretKeyOfTheTest-42");
    ClientSettingsStore::Open()->setValue(QLatin1String(HomeModeUtils::kMapServiceAddressKey), m_sim.BaseUrl());
    HomeModeUtils::SetGoogleMapsQueryKey(key);
    auto lookups = [this] {
        return m_sim.Control("GET", QStringLiteral("/__sim/mapservice"), Json::Value())["data"]["count"].asInt();
    };
    const int before = lookups();
    JournalCapture journal;
    HomeModeAppWidget *app = OpenApp();
    QVERIFY(app);
    HomeModeOverviewWidget *overview = app->GetOverview();
    QTRY_VERIFY_WITH_TIMEOUT(overview->GetPositionValue()->text().contains(QLatin1String("Taipei City")), kWaitMs);
    QCOMPARE(lookups(), before + 1);
    // The same position again asks nothing; a changed radius asks again.
    HomeModeInfo *store = GlobalStore::GetHomeModeInfo();
    Json::Value info = store->GetJson(0);
    store->LoadCallback(true, info, Json::Value(), QSharedPointer<Destructible>());
    QCOMPARE(overview->GetAddressReqId(), 0);
    m_sim.Control("POST", QStringLiteral("/__sim/mapservice"), ParseJsonOk(R"({"status": "OVER_QUERY_LIMIT"})"));
    info["geo_radius"] = 300;
    store->LoadCallback(true, info, Json::Value(), QSharedPointer<Destructible>());
    QVERIFY(overview->GetAddressReqId() != 0);
    QCOMPARE(overview->GetPositionValue()->text(), QStringLiteral("25.0478, 121.5319"));
    QTRY_COMPARE_WITH_TIMEOUT(overview->GetAddressReqId(), 0, kWaitMs);
    QCOMPARE(overview->GetPositionValue()->text(), QStringLiteral("25.0478, 121.5319"));
    QCOMPARE(lookups(), before + 2);
    QVERIFY(journal.Contains(QStringLiteral("Response is failure.")));
    for (const QString &line : journal.Lines()) {
        QVERIFY2(!line.contains(key), qPrintable(line));
    }
    m_sim.Control("POST", QStringLiteral("/__sim/mapservice"), ParseJsonOk(R"({"status": null})"));
    HomeModeUtils::SetGoogleMapsQueryKey(QString());
    ClientSettingsStore::Open()->remove(QLatin1String(HomeModeUtils::kMapServiceAddressKey));
}

// The address of a reverse geocoding answer; anything but an "OK" answer with a text address
// gives none.
void tst_HomeModeSim::addressReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("address");
    QTest::newRow("OK") << QByteArray(R"({"status": "OK", "results": [{"formatted_address": "5 Main St"}, {}]})")
                        << "5 Main St";
    QTest::newRow("the first result only") << QByteArray(R"({"status": "OK", "results": [{}, {"formatted_address": "B"}]})")
                                           << "";
    QTest::newRow("lines and blanks folded") << QByteArray("{\"status\": \"OK\", \"results\": [{\"formatted_address\": \" A\\n\\tB  \"}]}")
                                             << "A B";
    QTest::newRow("status in lower case") << QByteArray(R"({"status": "ok", "results": [{"formatted_address": "A"}]})")
                                          << "";
    QTest::newRow("refused") << QByteArray(R"({"status": "REQUEST_DENIED", "results": [{"formatted_address": "A"}]})")
                             << "";
    QTest::newRow("no results") << QByteArray(R"({"status": "OK", "results": []})") << "";
    QTest::newRow("results not a list") << QByteArray(R"({"status": "OK", "results": {"formatted_address": "A"}})")
                                        << "";
    QTest::newRow("address a number") << QByteArray(R"({"status": "OK", "results": [{"formatted_address": 5}]})") << "";
    QTest::newRow("not JSON") << QByteArray("<html>busy</html>") << "";
    QTest::newRow("a list at the top") << QByteArray(R"([{"status": "OK"}])") << "";
    const QByteArray longName(HomeModeOverviewWidget::kMaxAddressChars + 50, 'x');
    QTest::newRow("a long address cut") << QByteArray(R"({"status": "OK", "results": [{"formatted_address": ")") + longName + "\"}]}"
                                        << QString(HomeModeOverviewWidget::kMaxAddressChars, QLatin1Char('x'));
    QTest::newRow("more than a megabyte")
        << QByteArray(R"({"status": "OK", "results": [{"formatted_address": "A"}], "pad": ")") +
               QByteArray(HomeModeOverviewWidget::kMaxReplyBytes, ' ') + "\"}"
        << "";
}

void tst_HomeModeSim::addressReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, address);
    QCOMPARE(HomeModeOverviewWidget::ReadFormattedAddress(body), address);
}

// The position of a forward geocoding answer: two numbers in range of the first result only.
void tst_HomeModeSim::locationReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("found");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lng");
    const QByteArray head = R"({"status": "OK", "results": [{"geometry": {"location": )";
    QTest::newRow("OK") << head + R"({"lat": 48.8584, "lng": 2.2945}}}]})" << true << 48.8584 << 2.2945;
    QTest::newRow("whole numbers, the edges") << head + R"({"lat": -90, "lng": 180}}}]})" << true << -90.0 << 180.0;
    QTest::newRow("latitude out of range") << head + R"({"lat": 90.01, "lng": 0}}}]})" << false << 0.0 << 0.0;
    QTest::newRow("longitude out of range") << head + R"({"lat": 0, "lng": -180.5}}}]})" << false << 0.0 << 0.0;
    QTest::newRow("texts") << head + R"({"lat": "1", "lng": "2"}}}]})" << false << 0.0 << 0.0;
    QTest::newRow("booleans") << head + R"({"lat": true, "lng": false}}}]})" << false << 0.0 << 0.0;
    QTest::newRow("no longitude") << head + R"({"lat": 1}}}]})" << false << 0.0 << 0.0;
    QTest::newRow("status not OK") << QByteArray(R"({"status": "ZERO_RESULTS", "results": [{"geometry": {"location": {"lat": 1, "lng": 2}}}]})")
                                   << false << 0.0 << 0.0;
    QTest::newRow("no results") << QByteArray(R"({"status": "OK", "results": []})") << false << 0.0 << 0.0;
    QTest::newRow("not JSON") << QByteArray("OK") << false << 0.0 << 0.0;
}

void tst_HomeModeSim::locationReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, found);
    QFETCH(double, lat);
    QFETCH(double, lng);
    double a = 0;
    double b = 0;
    QCOMPARE(GeofenceEditWin::ReadLocation(body, &a, &b), found);
    QCOMPARE(a, lat);
    QCOMPARE(b, lng);
}

// The overview's "Set Location" opens the geofence editor over the app.
GeofenceEditWin *tst_HomeModeSim::OpenEditor()
{
    if (!OpenApp()) {
        return nullptr;
    }
    BorvButton *button = m_app->GetOverview()->GetSetLocationButton();
    // The map service's check has answered: the editor knows whether it has a map.
    QLabel *state = m_app->GetOverview()->GetMapState();
    if (!button->isEnabled() ||
        !QTest::qWaitFor([state] { return state->text() != QLatin1String("Checking the map service..."); }, kWaitMs)) {
        return nullptr;
    }
    button->click();
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *editor = qobject_cast<GeofenceEditWin *>(widget);
        if (editor && editor->isVisible()) {
            return editor;
        }
    }
    return nullptr;
}

// The geofence editor's OK: a typed position saved and reloaded, bad coordinates refused with
// their reason and nothing sent, a refusal of the server said and the values kept.
void tst_HomeModeSim::geofenceEditor_data()
{
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lng");
    QTest::addColumn<int>("radius");  // the radius choice's index
    QTest::addColumn<int>("refuse");
    QTest::addColumn<QString>("status");  // empty: saved and closed
    QTest::newRow("typed position saved") << "-33.45" << "-70.66" << 2 << 0 << "";
    QTest::newRow("only the radius") << "25.0478" << "121.5319" << 4 << 0 << "";
    QTest::newRow("latitude out of range") << "91" << "10" << 0 << 0 << "Enter a latitude from -90 to 90.";
    QTest::newRow("longitude out of range") << "10" << "-180.5" << 0 << 0 << "Enter a longitude from -180 to 180.";
    QTest::newRow("longitude not a number") << "10" << "east" << 0 << 0 << "Enter a longitude from -180 to 180.";
    QTest::newRow("latitude empty") << "" << "10" << 0 << 0 << "Enter a latitude from -90 to 90.";
    QTest::newRow("refused by the server") << "1" << "2" << 1 << 418 << "This item no longer exists.";
}

void tst_HomeModeSim::geofenceEditor()
{
    QFETCH(QString, lat);
    QFETCH(QString, lng);
    QFETCH(int, radius);
    QFETCH(int, refuse);
    QFETCH(QString, status);
    QPointer<GeofenceEditWin> editor = OpenEditor();
    QVERIFY(editor);
    Json::Value body;
    body["refuse"]["SaveGeofence"] = refuse != 0 ? Json::Value(refuse) : Json::Value();
    m_sim.Control("POST", QStringLiteral("/__sim/homemode"), body);
    QCOMPARE(editor->GetLatitude()->text(), QStringLiteral("25.0478"));
    QCOMPARE(editor->GetLongitude()->text(), QStringLiteral("121.5319"));
    QCOMPARE(editor->GetRadius()->currentData().toInt(), 100);
    QCOMPARE(editor->GetDelay()->currentText(), QStringLiteral("2 minutes"));
    QVERIFY(editor->GetMapHint()->isVisible());
    // No map service key: the address field says no lookup is made instead of taking one.
    QVERIFY(!editor->GetAddress()->isEnabled());
    QCOMPARE(editor->GetAddress()->placeholderText(), StrTable::LoadStr(StrTable::home_mode_address_no_key));
    // Nor does the map's note suggest one.
    QCOMPARE(editor->GetMapHint()->text(), StrTable::LoadStr(StrTable::home_mode_map_not_supported_no_key));
    QVERIFY(!editor->IsDirty());
    const Json::Value before = ServerRecord(0);
    editor->GetLatitude()->setText(lat);
    editor->GetLongitude()->setText(lng);
    editor->GetRadius()->setCurrentIndex(radius);
    editor->GetButton(BOTTOM_BTN_OK)->click();
    if (status.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(!editor, kWaitMs);
        const Json::Value after = ServerRecord(0);
        QCOMPARE(after["geo_lat"].asDouble(), lat.toDouble());
        QCOMPARE(after["geo_lng"].asDouble(), lng.toDouble());
        QCOMPARE(after["geo_radius"].asInt(), 100 * (radius + 1));
        QCOMPARE(after["geo_delay_time"].asInt(), 120);
        // The store's reload reaches the overview.
        QTRY_VERIFY_WITH_TIMEOUT(m_app->GetOverview()->GetSettingsValue()->GetCompleteText().startsWith(
                                     QStringLiteral("Radius: %1 meters").arg(100 * (radius + 1))),
                                 kWaitMs);
        return;
    }
    QVERIFY(editor);
    QTRY_COMPARE_WITH_TIMEOUT(editor->GetSaveReqId(), 0, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(editor->GetBottomBar()->GetStatusWidget()->GetTextLabel()->text(), status, kWaitMs);
    QVERIFY(editor->isVisible());
    QVERIFY(editor->IsDirty());
    QCOMPARE(editor->GetLatitude()->IsLegal() && editor->GetLongitude()->IsLegal(), refuse != 0);
    if (refuse == 0) {
        // The refused field takes the focus and shows its range beside it.
        BorvLineEdit *refused =
            editor->GetLatitude()->IsLegal() ? editor->GetLongitude() : editor->GetLatitude();
        QCOMPARE(editor->focusWidget(), static_cast<QWidget *>(refused));
        QCOMPARE(ShownReasonField(editor), static_cast<QWidget *>(refused));
        QCOMPARE(ShownReason(editor), status);
        SaveRefusalShot(
            editor,
            QStringLiteral("homemode-geofence-%1").arg(refused == editor->GetLatitude() ? "lat" : "lng"));
    }
    QCOMPARE(ServerRecord(0)["geo_lat"], before["geo_lat"]);
    QCOMPARE(ServerRecord(0)["geo_radius"], before["geo_radius"]);
    // Cancel asks about the changes; No keeps the window, Yes closes it.
    editor->GetButton(BOTTOM_BTN_CANCEL)->click();
    QCOMPARE(VisibleBoxes().size(), 1);
    VisibleBoxes().first()->GetButton(MSG_BTN_NO)->click();
    QVERIFY(editor && editor->isVisible());
    editor->GetButton(BOTTOM_BTN_CANCEL)->click();
    QCOMPARE(VisibleBoxes().size(), 1);
    VisibleBoxes().first()->GetButton(MSG_BTN_YES)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!editor, kWaitMs);
    body["refuse"]["SaveGeofence"] = Json::Value();
    m_sim.Control("POST", QStringLiteral("/__sim/homemode"), body);
}

// The editor's lookups at the simulator's map service: the stored position's address when it
// opens, a typed address's position after the pause, an unknown address said.
void tst_HomeModeSim::geofenceAddressLookup()
{
    ClientSettingsStore::Open()->setValue(QLatin1String(HomeModeUtils::kMapServiceAddressKey), m_sim.BaseUrl());
    HomeModeUtils::SetGoogleMapsQueryKey(QStringLiteral("AIzaSecretKeyOfTheTest-42"));
    // No map here (the map's own test runs under an X server): the map script is refused.
    m_mapControl = ParseJsonOk(R"({"script_http": 503})");
    QPointer<GeofenceEditWin> editor = OpenEditor();
    m_sim.Control("POST", QStringLiteral("/__sim/mapservice"), ParseJsonOk(R"({"script_http": null})"));
    QVERIFY(editor);
    QVERIFY(!editor->GetMapView());
    QVERIFY(editor->GetMapHint()->text().startsWith(QLatin1String("The map cannot be shown.")));
    QTRY_VERIFY_WITH_TIMEOUT(editor->GetAddress()->text().contains(QLatin1String("Taipei City")), kWaitMs);
    QVERIFY(!editor->GetLookupTimer()->isActive());  // the filled address is no edit
    QVERIFY(!editor->IsDirty());
    editor->GetAddress()->setText(QStringLiteral("Avenue Anatole France"));
    QVERIFY(editor->GetLookupTimer()->isActive());
    QCOMPARE(editor->GetLookupTimer()->interval(), GeofenceEditWin::kLookupDelayMs);
    editor->GetLookupTimer()->stop();
    editor->SlotQueryGeoCode();
    QTRY_COMPARE_WITH_TIMEOUT(editor->GetLatitude()->text(), QStringLiteral("48.8584"), kWaitMs);
    QCOMPARE(editor->GetLongitude()->text(), QStringLiteral("2.2945"));
    QVERIFY(editor->IsDirty());
    editor->GetAddress()->setText(QStringLiteral("Nowhere & Co, 1 Lost Lane"));
    editor->GetLookupTimer()->stop();
    editor->SlotQueryGeoCode();
    QTRY_COMPARE_WITH_TIMEOUT(editor->GetBottomBar()->GetStatusWidget()->GetTextLabel()->text(),
                              QStringLiteral("No place was found at this address."), kWaitMs);
    QCOMPARE(editor->GetLatitude()->text(), QStringLiteral("48.8584"));
    editor->GetButton(BOTTOM_BTN_OK)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!editor, kWaitMs);
    QCOMPARE(ServerRecord(0)["geo_lng"].asDouble(), 2.2945);
    HomeModeUtils::SetGoogleMapsQueryKey(QString());
    ClientSettingsStore::Open()->remove(QLatin1String(HomeModeUtils::kMapServiceAddressKey));
}

// The map service is asked once for the window, with the key: "Show Map" only when its script
// answers, and the line beside the buttons says why not otherwise. The key is in no journal line,
// also where the check fails.
void tst_HomeModeSim::mapServiceCheck_data()
{
    QTest::addColumn<bool>("withKey");
    QTest::addColumn<int>("scriptHttp");
    QTest::addColumn<bool>("showMap");
    QTest::addColumn<QString>("state");
    QTest::newRow("no key") << false << 0 << false << "No map service key is set: the map and the address lookups are off.";
    QTest::newRow("answers") << true << 0 << true << "";
    QTest::newRow("refused") << true << 503 << false << "The map service cannot be reached or refused the key.";
    QTest::newRow("not found") << true << 404 << false << "The map service cannot be reached or refused the key.";
}

void tst_HomeModeSim::mapServiceCheck()
{
    QFETCH(bool, withKey);
    QFETCH(int, scriptHttp);
    QFETCH(bool, showMap);
    QFETCH(QString, state);
    const QString key = QStringLiteral("AIzaSecretKeyOfTheTest-43");
    ClientSettingsStore::Open()->setValue(QLatin1String(HomeModeUtils::kMapServiceAddressKey), m_sim.BaseUrl());
    HomeModeUtils::SetGoogleMapsQueryKey(withKey ? key : QString());
    m_mapControl = Json::Value(Json::objectValue);
    m_mapControl["script_http"] = scriptHttp ? Json::Value(scriptHttp) : Json::Value();
    auto asked = [this] {
        return m_sim.Control("GET", QStringLiteral("/__sim/mapservice"), Json::Value())["data"]["script_count"].asInt();
    };
    JournalCapture journal;
    HomeModeAppWidget *app = OpenApp();
    QVERIFY(app);
    HomeModeOverviewWidget *overview = app->GetOverview();
    QTRY_COMPARE_WITH_TIMEOUT(overview->GetMapState()->text(), state, kWaitMs);
    QCOMPARE(overview->GetShowMapButton()->isEnabled(), showMap);
    QCOMPARE(overview->IsMapServiceOk(), showMap);
    // The simulator counts from the sign-in.
    const int before = 0;
    QCOMPARE(asked(), before + (withKey ? 1 : 0));
    // Later updates do not ask again.
    HomeModeInfo *store = GlobalStore::GetHomeModeInfo();
    store->LoadCallback(true, store->GetJson(0), Json::Value(), QSharedPointer<Destructible>());
    QTest::qWait(50);
    QCOMPARE(asked(), before + (withKey ? 1 : 0));
    QVERIFY(overview->GetMapState()->isVisible() || state.isEmpty());
    for (const QString &line : journal.Lines()) {
        QVERIFY2(!line.contains(key), qPrintable(line));
    }
    m_sim.Control("POST", QStringLiteral("/__sim/mapservice"), ParseJsonOk(R"({"script_http": null})"));
    HomeModeUtils::SetGoogleMapsQueryKey(QString());
    ClientSettingsStore::Open()->remove(QLatin1String(HomeModeUtils::kMapServiceAddressKey));
}

// The map service's window from the overview: a usable address and key are stored (the key only
// protected) and the service is asked again; a refused field is named, marked and keeps focus,
// and nothing is stored.
void tst_HomeModeSim::mapServiceWindow_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("refusal");
    const QString badAddress =
        QStringLiteral("Enter http:// or https:// and a host, without a path.");
    const QString badKey = QStringLiteral("A key has no blanks and at most 256 characters.");
    QTest::newRow("the simulator") << "SIM" << "AIzaKeyOfTheWindow" << "";
    QTest::newRow("the service's own") << "" << "AIzaKeyOfTheWindow" << "";
    QTest::newRow("a path") << "https://maps.example.com/maps" << "k" << badAddress;
    QTest::newRow("a query") << "https://maps.example.com?x=1" << "k" << badAddress;
    QTest::newRow("a user") << "https://someone@maps.example.com" << "k" << badAddress;
    QTest::newRow("another scheme") << "ftp://maps.example.com" << "k" << badAddress;
    QTest::newRow("no host") << "https://" << "k" << badAddress;
    QTest::newRow("a blank in the key") << "" << "AIza Key" << badKey;
    QTest::newRow("a key too long") << "" << QString(257, QLatin1Char('k')) << badKey;
}

void tst_HomeModeSim::mapServiceWindow()
{
    QFETCH(QString, address);
    QFETCH(QString, key);
    QFETCH(QString, refusal);
    if (address == QLatin1String("SIM")) {
        address = m_sim.BaseUrl();
    }
    HomeModeAppWidget *app = OpenApp();
    QVERIFY(app);
    HomeModeOverviewWidget *overview = app->GetOverview();
    QCOMPARE(overview->GetMapState()->text(),
             QStringLiteral("No map service key is set: the map and the address lookups are off."));
    overview->GetMapServiceButton()->click();
    QPointer<MapServiceWin> window;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *each = qobject_cast<MapServiceWin *>(widget)) {
            window = each;
        }
    }
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->GetKey()->echoMode(), QLineEdit::Password);
    QSignalSpy saved(window.data(), &MapServiceWin::SigSaved);
    window->GetAddress()->setText(address);
    window->GetKey()->setText(key);
    window->GetButton(BOTTOM_BTN_OK)->click();
    const QString stored = ClientSettingsStore::Open()->value(QLatin1String(HomeModeUtils::kMapServiceKeyKey)).toString();
    if (!refusal.isEmpty()) {
        QVERIFY(window);
        QCOMPARE(window->GetBottomBar()->GetStatusWidget()->GetTextLabel()->text(), refusal);
        BorvLineEdit *field = refusal.startsWith(QLatin1String("A key")) ? window->GetKey() : window->GetAddress();
        QVERIFY(field->hasFocus() || !QApplication::focusWidget());
        QCOMPARE(field->toolTip(), refusal);
        // Its rule beside it, without a hover.
        QCOMPARE(ShownReasonField(window), static_cast<QWidget *>(field));
        QCOMPARE(ShownReason(window), refusal);
        SaveRefusalShot(
            window,
            QStringLiteral("homemode-map-service-%1").arg(field == window->GetKey() ? "key" : "address"));
        QCOMPARE(saved.count(), 0);
        QVERIFY(stored.isEmpty());
        window->close();
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!window, kWaitMs);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(HomeModeUtils::GetGoogleMapsQueryKey(), key);
    QVERIFY(!stored.isEmpty() && !stored.contains(key));
    QCOMPARE(HomeModeUtils::GetGoogleMapsEndpoint(),
             address.isEmpty() ? QStringLiteral("https://maps.googleapis.com") : address);
    if (!address.isEmpty()) {
        // Asked again with the new key: the simulator's script answers, its geocoding too.
        QTRY_VERIFY_WITH_TIMEOUT(overview->IsMapServiceOk(), kWaitMs);
        QVERIFY(overview->GetShowMapButton()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(overview->GetPositionValue()->text().contains(QLatin1String("Taipei City")), kWaitMs);
    }
    HomeModeUtils::SetGoogleMapsQueryKey(QString());
    ClientSettingsStore::Open()->remove(QLatin1String(HomeModeUtils::kMapServiceAddressKey));
}

// What the map page hands over is a position only when it is two numbers in range.
void tst_HomeModeSim::mapPositions_data()
{
    QTest::addColumn<QVariant>("lat");
    QTest::addColumn<QVariant>("lng");
    QTest::addColumn<QString>("expected");
    QTest::newRow("numbers") << QVariant(48.8584) << QVariant(2.2945) << "48.8584,2.2945";
    QTest::newRow("the edges") << QVariant(-90.0) << QVariant(180) << "-90,180";
    QTest::newRow("texts of numbers") << QVariant(QStringLiteral("25.0478")) << QVariant(QStringLiteral("121.5319"))
                                      << "25.0478,121.5319";
    QTest::newRow("long digits") << QVariant(25.04781234567891) << QVariant(1.0) << "25.04781235,1";
    QTest::newRow("latitude beyond") << QVariant(90.000001) << QVariant(0.0) << "";
    QTest::newRow("longitude beyond") << QVariant(0.0) << QVariant(-180.5) << "";
    QTest::newRow("not a number") << QVariant(qQNaN()) << QVariant(0.0) << "";
    QTest::newRow("infinite") << QVariant(0.0) << QVariant(qInf()) << "";
    QTest::newRow("a word") << QVariant(QStringLiteral("north")) << QVariant(0.0) << "";
    QTest::newRow("a script") << QVariant(QStringLiteral("1);alert(1")) << QVariant(0.0) << "";
    QTest::newRow("a long text") << QVariant(QString(40, QLatin1Char('1'))) << QVariant(0.0) << "";
    QTest::newRow("true") << QVariant(true) << QVariant(0.0) << "";
    QTest::newRow("null") << QVariant() << QVariant(0.0) << "";
    QTest::newRow("a list") << QVariant(QVariantList{1.0, 2.0}) << QVariant(0.0) << "";
    QTest::newRow("an object") << QVariant(QVariantMap{{"lat", 1.0}}) << QVariant(0.0) << "";
}

void tst_HomeModeSim::mapPositions()
{
    QFETCH(QVariant, lat);
    QFETCH(QVariant, lng);
    QFETCH(QString, expected);
    QString a = QStringLiteral("unset");
    QString b = QStringLiteral("unset");
    const bool ok = HomeModeMapView::ReadPosition(lat, lng, &a, &b);
    QCOMPARE(ok, !expected.isEmpty());
    QCOMPARE(ok ? a + QLatin1Char(',') + b : QString(), expected);
    if (!ok) {
        QCOMPARE(a, QStringLiteral("unset"));
    }
}

// The profile's device picker: a stored -1 checks every device and stays -1 while every device
// is still checked, also after the load is committed and after a revert; any other list is the
// checked ids.
void tst_HomeModeSim::devicePicker_data()
{
    QTest::addColumn<bool>("listed");  // the devices given as one list, their entries made on opening
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QList<int>>("untick");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("saved");
    struct Case
    {
        const char *name;
        const char *stored;
        QList<int> untick;
        const char *checked;
        const char *saved;
    };
    const Case cases[] = {{"every device", "-1", {}, "3,5,9", "-1"},
                          {"every device, one unticked", "-1", {5}, "3,9", "3,9"},
                          {"a list of all", "3,5,9", {}, "3,5,9", "3,5,9"},
                          {"a list", "9,3", {}, "3,9", "3,9"},
                          {"unknown ids", "4,9", {}, "9", "9"},
                          {"none", "", {}, "", ""},
                          {"junk", "x,5,-1y", {}, "5", "5"},
                          {"-1 among ids", "-1,3", {}, "3", "3"}};
    for (bool listed : {false, true}) {
        for (const Case &c : cases) {
            QTest::addRow("%s%s", c.name, listed ? ", listed" : "")
                << listed << c.stored << c.untick << c.checked << c.saved;
        }
    }
}

void tst_HomeModeSim::devicePicker()
{
    QFETCH(bool, listed);
    QFETCH(QString, stored);
    QFETCH(QList<int>, untick);
    QFETCH(QString, checked);
    QFETCH(QString, saved);
    HomeModeMultiSelectField picker(nullptr);
    picker.setFixedWidth(276);
    picker.MenuAddModeAll(StrTable::vtry_common_common_all_cameras);
    picker.MenuAddModeNone(StrTable::vtry_common_common_none);
    picker.MenuAddSeparator();
    QVector<HomeModeMultiSelectField::Device> devices;
    for (int id : {3, 5, 9}) {
        devices.append({id, QStringLiteral("Camera %1").arg(id)});
    }
    if (listed) {
        picker.SetDevices(devices);
    } else {
        for (const HomeModeMultiSelectField::Device &device : devices) {
            picker.MenuAddMode(device.id, device.name);
        }
    }
    picker.Setup();
    picker.SetMode(stored);
    picker.CommitChange();
    QCOMPARE(picker.GetMenu()->GetBtnNum(), 3);
    QCOMPARE(picker.GetMenu()->GetChkBtnList().size(), listed ? 0 : 3);
    QVERIFY(!picker.IsDirty());
    QCOMPARE(picker.GetDeviceCount(), 3);
    // Before the list is opened, the field says and saves what the stored list holds.
    const QString text = picker.text();
    if (untick.isEmpty()) {
        QStringList ids;
        for (int id : picker.GetCheckedIds()) {
            ids << QString::number(id);
        }
        QCOMPARE(ids.join(QLatin1Char(',')), checked);
        QCOMPARE(picker.GetSavedModesStr(), saved);
    }
    // Opened, the list shows the same ticks and the field the same text.
    QTest::mouseClick(&picker, Qt::LeftButton);
    QCOMPARE(picker.GetMenu()->GetModeView() != nullptr, listed);
    QCOMPARE(picker.GetMenu()->GetBtnNum(), 3);
    QCOMPARE(picker.text(), text);
    QVERIFY(!picker.IsDirty());
    picker.GetMenu()->SetModeChecked(false, untick);
    QCOMPARE(picker.IsDirty(), !untick.isEmpty());
    QCOMPARE(picker.GetSelectedModesNumStr(), checked);
    QCOMPARE(picker.GetSavedModesStr(), saved);
    // A revert goes back to the committed state: every device again for a stored -1.
    picker.Revert();
    QVERIFY(!picker.IsDirty());
    picker.GetMenu()->SetModeChecked(false, untick);
    QCOMPARE(picker.GetSavedModesStr(), saved);
}

// Ten thousand cameras: the opened list makes no widget per camera, and a click on a row, the
// "all" entry and a revert tick as the entries of a short list do.
void tst_HomeModeSim::devicePickerOfManyDevices_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("checkedAfterClick");
    QTest::addColumn<QString>("textAfterClick");
    QTest::newRow("every device, a row unticked") << "-1" << 4 << 9999 << "";
    QTest::newRow("three devices, a row ticked") << "1,2,3" << 4 << 4 << "Camera 1,Camera 2,Camera 3,Camera 5";
}

void tst_HomeModeSim::devicePickerOfManyDevices()
{
    QFETCH(QString, stored);
    QFETCH(int, row);
    QFETCH(int, checkedAfterClick);
    QFETCH(QString, textAfterClick);
    constexpr int kDevices = 10000;
    HomeModeMultiSelectField picker(nullptr);
    const auto closeMenu = qScopeGuard([&picker] { picker.setChecked(false); });
    picker.setFixedWidth(276);
    picker.MenuAddModeAll(StrTable::vtry_common_common_all_cameras);
    picker.MenuAddModeNone(StrTable::vtry_common_common_none);
    picker.MenuAddSeparator();
    QVector<HomeModeMultiSelectField::Device> devices;
    for (int id = 1; id <= kDevices; ++id) {
        devices.append({id, QStringLiteral("Camera %1").arg(id)});
    }
    picker.SetDevices(devices);
    picker.Setup();
    picker.SetMode(stored);
    picker.CommitChange();
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QTest::mouseClick(&picker, Qt::LeftButton);
    BorvMultiSelectMenu *menu = picker.GetMenu();
    QVERIFY(menu->isVisible());
    QVERIFY(menu->findChildren<QWidget *>().size() < 50);
    const QList<QListView *> views = menu->findChildren<QListView *>();
    QCOMPARE(views.size(), 1);
    QListView *view = views.first();
    QCOMPARE(view->model()->rowCount(), kDevices);
    // The rows in sight are the first ones, ticked as stored.
    const QPoint rowCentre = view->visualRect(view->model()->index(row, 0)).center();
    QVERIFY(menu->rect().contains(view->viewport()->mapTo(menu, rowCentre)));
    const QSet<int> storedIds = stored == QLatin1String("-1") ? QSet<int>{} : QSet<int>{1, 2, 3};
    for (int r = 0; r < 8; ++r) {
        const bool ticked = view->model()->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
        QCOMPARE(ticked, storedIds.isEmpty() || storedIds.contains(r + 1));
    }
    QVERIFY(!picker.IsDirty());
    QSignalSpy activated(&picker, &BorvMultiSelectField::SigActivated);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(view->model()->index(row, 0)).center());
    QCOMPARE(activated.size(), 1);
    QVERIFY(menu->isVisible());
    QVERIFY(picker.IsDirty());
    QCOMPARE(picker.GetCheckedIds().size(), checkedAfterClick);
    QCOMPARE(picker.GetCheckedIds().contains(row + 1), !storedIds.isEmpty());
    if (!textAfterClick.isEmpty()) {
        QCOMPARE(picker.GetSelectedModesStr(), textAfterClick);
        QCOMPARE(picker.GetSavedModesStr(), QStringLiteral("1,2,3,5"));
    }
    // "All cameras" ticks every row; a stored -1 saves as -1 again.
    QTest::mouseClick(menu->GetAllAction(), Qt::LeftButton);
    QCOMPARE(picker.GetCheckedIds().size(), kDevices);
    QCOMPARE(picker.text(), StrTable::LoadStr(StrTable::vtry_common_common_all_cameras));
    QCOMPARE(view->model()->index(row, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(picker.IsDirty(), !storedIds.isEmpty());
    if (storedIds.isEmpty()) {
        QCOMPARE(picker.GetSavedModesStr(), QStringLiteral("-1"));
    }
    // Revert goes back to the stored ticks.
    picker.Revert();
    QVERIFY(!picker.IsDirty());
    QCOMPARE(picker.GetCheckedIds().size(), storedIds.isEmpty() ? kDevices : 3);
    QCOMPARE(view->model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked, storedIds.isEmpty());
    QCOMPARE(picker.GetSavedModesStr(), storedIds.isEmpty() ? QStringLiteral("-1") : QStringLiteral("1,2,3"));
}

// Opening the app makes none of the profile's pages; the Settings tab makes General, and each
// other tab its page when chosen, which then shows the server's values, clean (nothing asks on
// Close). (profileGeneral saves with the camera entries never made.)
void tst_HomeModeSim::profilePagesMadeWhenShown_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("general") << 0;
    QTest::newRow("recording") << 1;
    QTest::newRow("notification") << 2;
    QTest::newRow("stream profile") << 3;
    QTest::newRow("action rules") << 4;
}

void tst_HomeModeSim::profilePagesMadeWhenShown()
{
    QFETCH(int, tab);
    HomeModeAppWidget *app = OpenApp();
    QVERIFY(app);
    HomeModeProfileWidget *profile = app->GetProfile();
    const auto built = [profile] {
        QString pages;
        for (int i = 0; i < profile->count(); ++i) {
            pages += profile->IsPageBuilt(i) ? QLatin1Char('1') : QLatin1Char('0');
        }
        return pages;
    };
    QCOMPARE(built(), QStringLiteral("00000"));
    ClickTab(profile);
    QCOMPARE(built(), QStringLiteral("10000"));
    HomeModeProfileGeneral *general = profile->GetGeneral();
    // The cameras' list view waits for the list to be opened.
    QVERIFY(!general->GetCameras()->GetMenu()->GetModeView());
    QTRY_VERIFY_WITH_TIMEOUT(general->GetSwitches().at(0)->isChecked(), kWaitMs);
    QTabBar *bar = profile->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
    QCOMPARE(profile->currentIndex(), tab);
    QString expected = QStringLiteral("10000");
    expected[tab] = QLatin1Char('1');
    QCOMPARE(built(), expected);
    if (tab == 3) {
        QTRY_COMPARE_WITH_TIMEOUT(profile->GetStream()->GetBoxes().at(5)->currentIndex(), 1, kWaitMs);
    } else if (tab == 4) {
        QTRY_COMPARE_WITH_TIMEOUT(profile->GetActRule()->GetModel()->rowCount(), 8, kWaitMs);
    } else if (tab == 2) {
        QTRY_VERIFY_WITH_TIMEOUT(profile->GetNotify()->GetModel()->rowCount() > 0, kWaitMs);
    } else if (tab == 1) {
        QCOMPARE(profile->GetRec()->GetPicker()->ExportSchedule(),
                 QString::fromStdString(ServerRecord(0)["rec_schedule"].asString()));
    }
    QVERIFY(!profile->IsDirty());
    QVERIFY(!app->IsDirty());
    app->SlotCheckClose();
    QCOMPARE(VisibleBoxes().size(), 0);
}

// The profile's General tab against the simulator: a switch turned on saved (the I/O modules
// stored as every device stay so), no switch on refused in a box, nothing changed said, a
// refusal of the server said with the edits kept.
void tst_HomeModeSim::profileGeneral_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("refuse");
    QTest::addColumn<QString>("status");
    QTest::newRow("a switch on") << "actrule" << 0 << "Setting applied.";
    QTest::newRow("no switch on") << "none on" << 0 << "";
    QTest::newRow("nothing changed") << "" << 0 << "No settings were changed.";
    QTest::newRow("refused") << "actrule" << 105 << "";
}

void tst_HomeModeSim::profileGeneral()
{
    QFETCH(QString, change);
    QFETCH(int, refuse);
    QFETCH(QString, status);
    HomeModeAppWidget *app = OpenApp();
    QVERIFY(app);
    Json::Value body;
    body["refuse"]["SaveProfileGeneral"] = refuse ? Json::Value(refuse) : Json::Value();
    m_sim.Control("POST", QStringLiteral("/__sim/homemode"), body);
    HomeModeProfileWidget *profile = app->GetProfile();
    HomeModeProfileGeneral *general = profile->GetGeneral();
    ClickTab(profile);
    QCOMPARE(profile->GetPage(profile->currentIndex()), static_cast<QWidget *>(general));
    QVERIFY(!profile->GetHint()->isVisible());
    const QList<BorvCheckBox *> switches = general->GetSwitches();
    QTRY_VERIFY_WITH_TIMEOUT(switches.at(0)->isChecked(), kWaitMs);
    QCOMPARE(switches.at(1)->isChecked(), false);
    QCOMPARE(switches.at(2)->isChecked(), true);
    QCOMPARE(switches.at(3)->isChecked(), false);
    QVERIFY(switches.at(0)->isEnabled());
    QVERIFY(!general->IsDirty());
    const Json::Value before = ServerRecord(0);
    if (change == "actrule") {
        switches.at(3)->click();
    } else if (change == "none on") {
        switches.at(0)->click();
        switches.at(2)->click();
    }
    QCOMPARE(general->IsDirty(), !change.isEmpty());
    app->GetTabs()->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
    if (change == "none on") {
        const QList<BorvMsgWidget *> boxes = VisibleBoxes();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes.first()->GetMsgLabel()->text().contains(QLatin1String("You must enable at least one system setting.")));
        QVERIFY(!general->IsSaving());
        boxes.first()->close();
        QTest::qWait(50);
        QCOMPARE(ServerRecord(0), before);
        return;
    }
    if (refuse != 0) {
        QTRY_VERIFY_WITH_TIMEOUT(!general->IsSaving(), kWaitMs);
        QVERIFY(!BarText().isEmpty());
        QVERIFY(BarText() != QLatin1String("Saving...") && BarText() != QLatin1String("Setting applied."));
        QVERIFY(general->IsDirty());
        QCOMPARE(ServerRecord(0), before);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(BarText(), status, kWaitMs);
    const Json::Value after = ServerRecord(0);
    if (change.isEmpty()) {
        QCOMPARE(after, before);
        return;
    }
    QCOMPARE(after["actrule_on"].asBool(), true);
    QCOMPARE(after["io_modules"].asString(), std::string("-1"));
    // The checked cameras go back as stored: 1, 3 and 13 are cameras of the host's list.
    QCOMPARE(after["cameras"].asString(), std::string("1,3,13"));
    QVERIFY(!general->IsDirty());
}

// A profile tab whose part is off is covered by the hint, whose link leads to General; a tab
// whose part is on is not.
void tst_HomeModeSim::profileCover()
{
    HomeModeAppWidget *app = OpenApp();
    QVERIFY(app);
    HomeModeProfileWidget *profile = app->GetProfile();
    ClickTab(profile);
    // The host: recording on, notification off. The hint is made when a tab it covers first
    // shows.
    profile->setCurrentIndex(1);
    QVERIFY(!profile->findChild<BorvHintPanel *>(QStringLiteral("HomeModeProfileHint")));
    profile->setCurrentIndex(2);
    QVERIFY(profile->findChild<BorvHintPanel *>(QStringLiteral("HomeModeProfileHint")));
    QVERIFY(profile->GetHint()->isVisible());
    QVERIFY(profile->GetHint()->GetText().contains(QLatin1String("#ACTRULE")));
    // It covers the page, not the tab bar: another tab is chosen by a click on it.
    QWidget *pages = profile->GetTabWidgetContent();
    QCOMPARE(profile->GetHint()->geometry(), QRect(pages->mapTo(profile, QPoint(0, 0)), pages->size()));
    QTabBar *bar = profile->tabBar();
    QVERIFY(!profile->GetHint()->geometry().intersects(QRect(bar->mapTo(profile, QPoint(0, 0)), bar->size())));
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(3).center());
    QCOMPARE(profile->currentIndex(), 3);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(2).center());
    QCOMPARE(profile->currentIndex(), 2);
    emit profile->GetHint()->SigLinkActivated(QStringLiteral("#ACTRULE"));
    QCOMPARE(profile->currentIndex(), 0);
    QVERIFY(!profile->GetHint()->isVisible());
    // Once the server turns notification on, its tab is no longer covered.
    HomeModeInfo *store = GlobalStore::GetHomeModeInfo();
    Json::Value info = store->GetJson(0);
    info["notify_on"] = true;
    store->LoadCallback(true, info, Json::Value(), QSharedPointer<Destructible>());
    profile->setCurrentIndex(2);
    QVERIFY(!profile->GetHint()->isVisible());
}

// "notify_event_list" read as events: by group, then type, both as numbers; an element or member
// of another kind reads as its default; a list of another kind is none.
void tst_HomeModeSim::notifyEvents_data()
{
    QTest::addColumn<QString>("info");
    QTest::addColumn<QStringList>("events");  // group:type:mail sms mobile
    QTest::newRow("by group then type, as numbers")
        << R"({"notify_event_list": [{"eventGroupType": 2, "eventType": 10, "filter": 1},
             {"eventGroupType": 10, "eventType": 67, "filter": 6}, {"eventGroupType": 2, "eventType": 4, "filter": 2},
             {"eventGroupType": 1, "eventType": 54, "filter": 7}]})"
        << QStringList{"1:54:111", "2:4:010", "2:10:100", "10:67:011"};
    QTest::newRow("members of another kind")
        << R"({"notify_event_list": [{"eventGroupType": "2", "eventType": 3, "filter": "7"}, 5, null,
             {"eventGroupType": 2, "eventType": 3.5, "filter": 4}]})"
        << QStringList{"0:0:000", "0:0:000", "0:3:000", "2:0:001"};
    QTest::newRow("a list of another kind") << R"({"notify_event_list": {"0": 1}})" << QStringList();
    QTest::newRow("no list") << R"({"notify_on": true})" << QStringList();
}

void tst_HomeModeSim::notifyEvents()
{
    QFETCH(QString, info);
    QFETCH(QStringList, events);
    QStringList read;
    for (const NotifySettingsEvent &event : HomeModeProfileNotify::ReadEvents(ParseJsonOk(info))) {
        read << QStringLiteral("%1:%2:%3%4%5").arg(event.group, event.name).arg(int(event.mail)).arg(int(event.sms))
                    .arg(int(event.mobile));
    }
    QCOMPARE(read, events);
}

// The notification tab of the host's profile: events by group (a type without a title is not
// shown), a channel changed and saved sends every event and reloads with "Setting applied." (a
// folded group stays folded); changed back is nothing to save; a refused save says why and keeps
// the change.
void tst_HomeModeSim::profileNotify_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("refuse");
    QTest::newRow("one channel") << "sms of 54" << 0;
    QTest::newRow("changed back") << "sms of 54 twice" << 0;
    QTest::newRow("refused") << "sms of 54" << 105;
}

void tst_HomeModeSim::profileNotify()
{
    QFETCH(QString, change);
    QFETCH(int, refuse);
    HomeModeAppWidget *app = OpenApp();
    QVERIFY(app);
    Json::Value body;
    body["refuse"]["SaveNotifyFilter"] = refuse ? Json::Value(refuse) : Json::Value();
    m_sim.Control("POST", QStringLiteral("/__sim/homemode"), body);
    HomeModeProfileWidget *profile = app->GetProfile();
    HomeModeProfileNotify *notify = profile->GetNotify();
    ClickTab(profile);
    profile->setCurrentIndex(2);
    QCOMPARE(profile->GetPage(profile->currentIndex()), static_cast<QWidget *>(notify));
    QStandardItemModel *model = notify->GetModel();
    QTRY_VERIFY_WITH_TIMEOUT(model->rowCount() > 0, kWaitMs);
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem *item = model->item(row, 0);
        rows << (item->data(GROUP_ROLE_KIND).isValid() ? QStringLiteral("group ") + item->data(GROUP_ROLE_VALUE).toString()
                                                        : item->data(GROUP_ROLE_ITEM_INFO).toString());
    }
    QCOMPARE(rows, (QStringList{"group 1", "22", "54", "group 2", "3", "4", "10", "group 8", "35"}));
    const NotifySettingsItem three = notify->GetRowItems(QStringLiteral("3"));
    QVERIFY(!three.IsEmpty());
    QCOMPARE((QList<bool>{three.mailItem->data(Qt::DisplayRole).toBool(), three.smsItem->data(Qt::DisplayRole).toBool(),
                          three.mobileItem->data(Qt::DisplayRole).toBool()}),
             (QList<bool>{true, false, true}));
    QVERIFY(notify->GetRowItems(QStringLiteral("95")).IsEmpty());
    QVERIFY(notify->GetTable()->isEnabled());
    QVERIFY(!notify->IsDirty());

    const Json::Value before = ServerRecord(0);
    QStandardItem *sms = notify->GetRowItems(QStringLiteral("54")).smsItem;
    sms->setData(true, Qt::DisplayRole);
    if (change.endsWith(QLatin1String("twice"))) {
        sms->setData(false, Qt::DisplayRole);
    }
    notify->GetProxy()->SlotSetGroupExpand(QStringLiteral("2"), false);
    const bool changed = !change.endsWith(QLatin1String("twice"));
    QCOMPARE(notify->IsDirty(), changed);
    app->GetTabs()->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
    if (!changed) {
        QCOMPARE(BarText(), QStringLiteral("No settings were changed."));
        QTest::qWait(50);
        QCOMPARE(ServerRecord(0), before);
        return;
    }
    if (refuse != 0) {
        QTRY_VERIFY_WITH_TIMEOUT(!notify->IsSaving(), kWaitMs);
        QVERIFY(!BarText().isEmpty());
        QVERIFY(BarText() != QLatin1String("Saving...") && BarText() != QLatin1String("Setting applied."));
        QVERIFY(notify->IsDirty());
        QCOMPARE(ServerRecord(0), before);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(BarText(), QStringLiteral("Setting applied."), kWaitMs);
    QVERIFY(!notify->IsDirty());
    QMap<int, int> masks;
    const Json::Value after = ServerRecord(0);
    for (const Json::Value &event : after["notify_event_list"]) {
        masks.insert(event["eventType"].asInt(), event["filter"].asInt());
    }
    // Every event went back, 95 (not shown) with its stored mask.
    QCOMPARE(masks, (QMap<int, int>{{10, 1}, {3, 5}, {54, 2}, {4, 2}, {22, 7}, {95, 6}, {35, 4}}));
    QCOMPARE(notify->GetRowItems(QStringLiteral("54")).smsItem->data(Qt::DisplayRole).toBool(), true);
    QCOMPARE(model->item(3, 0)->data(GROUP_ROLE_EXPANDED).toBool(), false);
    QCOMPARE(model->item(0, 0)->data(GROUP_ROLE_EXPANDED).toBool(), true);
}

// "stream_profile" read as the six boxes' indexes: each part as a C library reads a number, and
// only six parts, each of 0 to 2.
void tst_HomeModeSim::streamProfileText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("values");
    QTest::newRow("six") << "0,1,2,0,0,1" << QList<int>{0, 1, 2, 0, 0, 1};
    QTest::newRow("blanks and trailing text") << " 2,2x,+1,\t0,0 ,1" << QList<int>{2, 2, 1, 0, 0, 1};
    QTest::newRow("three") << "2,2,2" << QList<int>();
    QTest::newRow("empty") << "" << QList<int>();
    QTest::newRow("seven") << "0,0,0,0,0,0,0" << QList<int>();
    QTest::newRow("out of range") << "0,1,2,0,0,3" << QList<int>();
    QTest::newRow("negative") << "0,1,2,0,0,-1" << QList<int>();
    QTest::newRow("no number") << "0,1,2,0,,1" << QList<int>();
    QTest::newRow("beyond an int") << "0,1,2,0,0,99999999999" << QList<int>();
}

void tst_HomeModeSim::streamProfileText()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, values);
    QList<int> read{7};
    QCOMPARE(HomeModeProfileStm::ReadStreamProfile(text, &read), !values.isEmpty());
    QCOMPARE(read, values);
}

// The stream tab of the host's profile: the stored choices shown; one changed and saved reloads
// with "Setting applied." (then a stored text that does not read leaves the boxes, clean);
// nothing changed says so; a refused save says why and keeps the change.
void tst_HomeModeSim::profileStream_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<int>("refuse");
    QTest::newRow("live view") << true << 0;
    QTest::newRow("nothing changed") << false << 0;
    QTest::newRow("refused") << true << 105;
}

void tst_HomeModeSim::profileStream()
{
    QFETCH(bool, change);
    QFETCH(int, refuse);
    HomeModeAppWidget *app = OpenApp();
    QVERIFY(app);
    Json::Value body;
    body["refuse"]["SaveSysSetting"] = refuse ? Json::Value(refuse) : Json::Value();
    m_sim.Control("POST", QStringLiteral("/__sim/homemode"), body);
    HomeModeProfileWidget *profile = app->GetProfile();
    HomeModeProfileStm *stream = profile->GetStream();
    ClickTab(profile);
    profile->setCurrentIndex(3);
    QCOMPARE(profile->GetPage(profile->currentIndex()), static_cast<QWidget *>(stream));
    const QList<BorvComboBox *> boxes = stream->GetBoxes();
    auto shown = [&boxes] {
        QStringList indexes;
        for (BorvComboBox *box : boxes) {
            indexes << QString::number(box->currentIndex());
        }
        return indexes.join(QLatin1Char(','));
    };
    QTRY_COMPARE_WITH_TIMEOUT(shown(), QStringLiteral("0,1,2,0,0,1"), kWaitMs);
    QCOMPARE(boxes.at(1)->currentText(), QStringLiteral("Balanced"));
    QVERIFY(boxes.at(5)->isEnabled());
    QVERIFY(!stream->IsDirty());
    const Json::Value before = ServerRecord(0);
    if (change) {
        boxes.at(0)->setCurrentIndex(2);
    }
    QCOMPARE(stream->IsDirty(), change);
    app->GetTabs()->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
    if (!change) {
        QCOMPARE(BarText(), QStringLiteral("No settings were changed."));
        QTest::qWait(50);
        QCOMPARE(ServerRecord(0), before);
        return;
    }
    if (refuse != 0) {
        QTRY_VERIFY_WITH_TIMEOUT(!stream->IsSaving(), kWaitMs);
        QVERIFY(!BarText().isEmpty());
        QVERIFY(BarText() != QLatin1String("Saving...") && BarText() != QLatin1String("Setting applied."));
        QVERIFY(stream->IsDirty());
        QCOMPARE(ServerRecord(0), before);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(BarText(), QStringLiteral("Setting applied."), kWaitMs);
    QCOMPARE(ServerRecord(0)["stream_profile"].asString(), std::string("2,1,2,0,0,1"));
    QCOMPARE(shown(), QStringLiteral("2,1,2,0,0,1"));
    QVERIFY(!stream->IsDirty());
    HomeModeInfo *store = GlobalStore::GetHomeModeInfo();
    Json::Value info = store->GetJson(0);
    info["stream_profile"] = "1,1,1";
    boxes.at(2)->setCurrentIndex(0);
    store->LoadCallback(true, info, Json::Value(), QSharedPointer<Destructible>());
    QCOMPARE(shown(), QStringLiteral("2,1,0,0,0,1"));
    QVERIFY(!stream->IsDirty());
}

// Opens the action-rule tab of the host's profile with "actrules" stored as given (and the part
// switched on), once the server's rules fill it; rules made in place of the fixture's when
// rules is 0 or more; the save refused with refuse when not 0; a load of the home-mode
// information out as the app opens, answered lateLoadMs late, when not 0.
HomeModeProfileActRule *tst_HomeModeSim::OpenActRuleTab(const QString &actrules, int rules, int refuse,
                                                        int lateLoadMs)
{
    // A load still out as the app opens (the host window's, answered late) must not replace the
    // stored "actrules" set below.
    const auto late = [this, lateLoadMs] {
        if (lateLoadMs <= 0) {
            return true;
        }
        Json::Value script;
        script["match"]["api"] = "BORV.Vantory.HomeMode";
        script["match"]["method"] = "GetInfo";
        script["delay_ms"] = lateLoadMs;
        return m_sim.Script(script) && GlobalStore::GetHomeModeInfo()->Load(0) > 0;
    };
    if (!OpenApp(late)) {
        return nullptr;
    }
    if (rules >= 0) {
        Json::Value generate;
        generate["generate"] = rules;
        m_sim.Control("POST", QStringLiteral("/__sim/actionrule"), generate);
    }
    Json::Value body;
    body["refuse"]["SaveSysSetting"] = refuse ? Json::Value(refuse) : Json::Value();
    m_sim.Control("POST", QStringLiteral("/__sim/homemode"), body);
    HomeModeProfileWidget *profile = m_app->GetProfile();
    HomeModeProfileActRule *tab = profile->GetActRule();
    ClickTab(profile);
    profile->setCurrentIndex(4);
    HomeModeInfo *store = GlobalStore::GetHomeModeInfo();
    Json::Value info = store->GetJson(0);
    info["actrule_on"] = true;
    info["actrules"] = actrules.toStdString();
    store->LoadCallback(true, info, Json::Value(), QSharedPointer<Destructible>());
    const int listed = m_sim.Control("GET", QStringLiteral("/__sim/actionrule"), Json::Value())["data"]["rules"].asInt();
    // Filled, and no answer left to come that could change it.
    const auto settled = [tab, store, listed] {
        return tab->GetModel()->rowCount() == listed + 1 && store->GetPendingCount() == 0 && !tab->IsListing();
    };
    if (profile->GetPage(profile->currentIndex()) != tab || !QTest::qWaitFor(settled, kWaitMs)) {
        return nullptr;
    }
    QTest::qWait(20);
    return tab;
}

// Column 1 of every row as 1/0 (the enable state, or under role the lock), row 0 first.
QString tst_HomeModeSim::ActRuleBoxes(const QStandardItemModel *model, int role)
{
    QString boxes;
    for (int row = 0; row < model->rowCount(); ++row) {
        boxes += model->item(row, 1)->data(role).toBool() ? QLatin1Char('1') : QLatin1Char('0');
    }
    return boxes;
}

void tst_HomeModeSim::ClickActRuleBox(HomeModeProfileActRule *tab, int row)
{
    BorvMultiSelectTable *table = tab->GetTable();
    table->scrollTo(tab->GetModel()->index(row, 1));
    const QRect cell = table->visualRect(tab->GetModel()->index(row, 1));
    const QPoint box = tab->GetDelegate()->GetCheckBoxHelper()->BoxRect(cell).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, box);
}

// The action-rule tab against the host's seven rules: "actrules" as stored checks and locks the
// boxes (only "-1" alone is every rule; a part naming no rule is dropped); the boxes clicked,
// saved as "actrules" and reloaded with "Setting applied."; "All action rules" checks and locks
// every rule, unchecked unchecks them all; a locked box does not toggle; nothing changed says so;
// a refused save says why and keeps the edit; a server without rules has the first row alone.
void tst_HomeModeSim::profileActRule_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("rules");     // made rules in place of the fixture's (-1: the fixture's)
    QTest::addColumn<QString>("shown");  // checked, row 0 first
    QTest::addColumn<QString>("locked");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("refuse");
    QTest::addColumn<QString>("saved");  // null: nothing to save
    QTest::addColumn<int>("lateLoadMs");  // a load of the home-mode information out, answered this late
    QTest::newRow("ids, one unchecked") << "1,4" << -1 << "01001000" << "00000000" << QList<int>{4} << 0 << "1"
                                        << 0;
    QTest::newRow("every rule unchanged") << "-1" << -1 << "11111111" << "01111111" << QList<int>{3} << 0
                                          << QString() << 0;
    QTest::newRow("every rule, a load late") << "-1" << -1 << "11111111" << "01111111" << QList<int>{3} << 0
                                             << QString() << 300;
    QTest::newRow("every rule unchecked") << "-1" << -1 << "11111111" << "01111111" << QList<int>{0} << 0 << "" << 0;
    QTest::newRow("-1 and 4 is rule 4") << "-1,4" << -1 << "00001000" << "00000000" << QList<int>{2, 7} << 0
                                        << "2,4,7" << 0;
    QTest::newRow("none, every rule checked") << "" << -1 << "00000000" << "00000000" << QList<int>{5, 0} << 0
                                              << "-1" << 0;
    QTest::newRow("parts naming no rule") << "x,,9, 3,6" << -1 << "00000010" << "00000000" << QList<int>{6, 6, 1}
                                          << 0 << "1,6" << 0;
    QTest::newRow("all then none") << "1,4" << -1 << "01001000" << "00000000" << QList<int>{0, 0} << 0 << "" << 0;
    QTest::newRow("refused") << "1,4" << -1 << "01001000" << "00000000" << QList<int>{4} << 105 << "1" << 0;
    QTest::newRow("no rules") << "" << 0 << "0" << "0" << QList<int>{0} << 0 << "-1" << 0;
}

void tst_HomeModeSim::profileActRule()
{
    QFETCH(QString, stored);
    QFETCH(int, rules);
    QFETCH(QString, shown);
    QFETCH(QString, locked);
    QFETCH(QList<int>, clicks);
    QFETCH(int, refuse);
    QFETCH(QString, saved);
    QFETCH(int, lateLoadMs);
    HomeModeProfileActRule *tab = OpenActRuleTab(stored, rules, refuse, lateLoadMs);
    QVERIFY(tab);
    const QStandardItemModel *model = tab->GetModel();
    QCOMPARE(model->item(0, 0)->text(), QStringLiteral("All action rules"));
    if (rules < 0) {
        QCOMPARE(model->item(2, 0)->text(), QStringLiteral("Night door alarm"));
        QCOMPARE(model->item(3, 0)->data(PROFILE_ACTRULE_ROLE_TYPE_TEXT).toString(), QStringLiteral("Scheduled"));
    }
    QCOMPARE(ActRuleBoxes(model, Qt::DisplayRole), shown);
    QCOMPARE(ActRuleBoxes(model, BORV_ROLE_CELL_DISABLED), locked);
    QVERIFY(tab->GetTable()->isEnabled());
    QVERIFY(!tab->IsDirty());
    for (int row : clicks) {
        ClickActRuleBox(tab, row);
    }
    const Json::Value before = ServerRecord(0);
    QCOMPARE(tab->IsDirty(), !saved.isNull());
    if (saved == QLatin1String("-1")) {
        QCOMPARE(ActRuleBoxes(model, Qt::DisplayRole), QString(model->rowCount(), QLatin1Char('1')));
        QCOMPARE(ActRuleBoxes(model, BORV_ROLE_CELL_DISABLED), QLatin1Char('0') + QString(model->rowCount() - 1, QLatin1Char('1')));
    }
    QCOMPARE(tab->GetActRules(), saved.isNull() ? stored : saved);
    m_app->GetTabs()->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
    if (saved.isNull()) {
        QCOMPARE(BarText(), QStringLiteral("No settings were changed."));
        QTest::qWait(50);
        QCOMPARE(ServerRecord(0), before);
        return;
    }
    if (refuse != 0) {
        QTRY_VERIFY_WITH_TIMEOUT(!tab->IsSaving(), kWaitMs);
        QVERIFY(!BarText().isEmpty());
        QVERIFY(BarText() != QLatin1String("Saving...") && BarText() != QLatin1String("Setting applied."));
        QVERIFY(tab->IsDirty());
        QCOMPARE(tab->GetActRules(), saved);
        QCOMPARE(ServerRecord(0), before);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(BarText(), QStringLiteral("Setting applied."), kWaitMs);
    QCOMPARE(QString::fromStdString(ServerRecord(0)["actrules"].asString()), saved);
    QTRY_VERIFY_WITH_TIMEOUT(!tab->IsDirty(), kWaitMs);
    QCOMPARE(tab->GetActRules(), saved);
}

// A left press on a rule's painted name opens the action-rule app of the tab's server on that
// rule; a press beside the name, with the right button or on "All action rules" opens nothing.
void tst_HomeModeSim::profileActRuleLink()
{
    HomeModeProfileActRule *tab = OpenActRuleTab(QStringLiteral("1,4"));
    QVERIFY(tab);
    BorvMultiSelectTable *table = tab->GetTable();
    const QModelIndex night = tab->GetModel()->index(2, 0);
    QTRY_VERIFY_WITH_TIMEOUT(night.data(PROFILE_ACTRULE_ROLE_LINK_RECT).toRect().width() > 0, kWaitMs);
    const QRect link = night.data(PROFILE_ACTRULE_ROLE_LINK_RECT).toRect();
    QVERIFY(table->visualRect(night).contains(link));
    auto opened = [] { return WindowMgr::GetInstance()->RetrieveAppListByType(APP_ACTION_RULE, 0); };
    const QRect all = tab->GetModel()->index(0, 0).data(PROFILE_ACTRULE_ROLE_LINK_RECT).toRect();
    QTest::mousePress(table->viewport(), Qt::LeftButton, Qt::NoModifier, all.center());
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, Qt::NoModifier, all.center());
    QTest::mousePress(table->viewport(), Qt::RightButton, Qt::NoModifier, link.center());
    QTest::mouseRelease(table->viewport(), Qt::RightButton, Qt::NoModifier, link.center());
    const QPoint beside(link.right() + 20, link.center().y());
    QVERIFY(table->visualRect(night).contains(beside));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, beside);
    QTest::qWait(50);
    QVERIFY(opened().isEmpty());
    QTest::mouseMove(table->viewport(), link.center());
    QCOMPARE(table->viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, link.center());
    QTRY_COMPARE_WITH_TIMEOUT(opened().size(), 1, kWaitMs);
    auto *rules = qobject_cast<ActRuleWidget *>(opened().first());
    QVERIFY(rules);
    ActRuleListWidget *list = rules->GetListTab();
    QTRY_VERIFY_WITH_TIMEOUT(list->HasData() && !list->GetListView()->selectionModel()->selectedIndexes().isEmpty(),
                             kWaitMs);
    const QModelIndexList selected = list->GetListView()->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().data(ACTRULE_ROLE_NAME).toString(), QStringLiteral("Night door alarm"));
}

// The recording tab of the host's profile: the menus offer motion detection, and PIR only once a
// camera of the server has a PIR sensor (a hidden mode is not saved); never the numbered camera
// inputs; the stored schedule and masks shown; a change saved sends all seven members (the two
// vendor groups' application masks, both customize types in each) and reloads with "Setting
// applied."; nothing changed says so; a refused save says why and keeps the change.
void tst_HomeModeSim::profileRec_data()
{
    QTest::addColumn<bool>("pir");
    QTest::addColumn<bool>("change");
    QTest::addColumn<int>("refuse");
    QTest::addColumn<int>("custom2");  // the customize-2 detections saved
    QTest::newRow("schedule changed") << false << true << 0 << 1;
    QTest::newRow("a PIR camera") << true << true << 0 << 9;
    QTest::newRow("nothing changed") << false << false << 0 << 0;
    QTest::newRow("refused") << false << true << 105 << 0;
}

void tst_HomeModeSim::profileRec()
{
    QFETCH(bool, pir);
    QFETCH(bool, change);
    QFETCH(int, refuse);
    QFETCH(int, custom2);
    auto pirCamera = [this] {
        Json::Value body;
        body["kind"] = "camera";
        body["update"]["id"] = 2;
        body["update"]["PDCap"] = true;
        body["update"]["PDDepend"] = 0;
        m_sim.Control("POST", QStringLiteral("/__sim/sources/change"), body);
        return QTest::qWaitFor([] { return GlobalStore::GetSrcList()->GetCamInfo(0, 2, 0, 0).IsCamHasPir(); }, kWaitMs);
    };
    HomeModeAppWidget *app = pir ? OpenApp(pirCamera) : OpenApp();
    QVERIFY(app);
    Json::Value body;
    body["refuse"]["SaveSysSetting"] = refuse ? Json::Value(refuse) : Json::Value();
    m_sim.Control("POST", QStringLiteral("/__sim/homemode"), body);
    HomeModeProfileWidget *profile = app->GetProfile();
    HomeModeProfileRec *rec = profile->GetRec();
    ClickTab(profile);
    profile->setCurrentIndex(1);
    QCOMPARE(profile->GetPage(profile->currentIndex()), static_cast<QWidget *>(rec));
    QVERIFY(!profile->GetHint()->isVisible());
    const Json::Value before = ServerRecord(0);
    const QString stored = QString::fromStdString(before["rec_schedule"].asString());
    QTRY_COMPARE_WITH_TIMEOUT(rec->GetPicker()->ExportSchedule(), stored, kWaitMs);
    for (int custom : {1, 2}) {
        QList<int> offered;
        for (DetectionModeChkBtn *entry : rec->GetDetectionMenu(custom)->GetModes()) {
            if (!CamSelectionMenu::IsEntryHidden(entry)) {
                offered << int(entry->GetMode());
            }
        }
        QCOMPARE(offered, pir ? (QList<int>{SCHEDULE_DETECTION_MOTION, SCHEDULE_DETECTION_PIR})
                              : QList<int>{SCHEDULE_DETECTION_MOTION});
        // The external input alone, none of the cameras' numbered inputs.
        QString inputs;
        for (int index = 0; index < DigitalInputMenu::kEntryCount; ++index) {
            inputs += CamSelectionMenu::IsEntryHidden(rec->GetInputMenu(custom)->GetInput(index)) ? QLatin1Char('-')
                                                                                                   : QLatin1Char('x');
        }
        QCOMPARE(inputs, QStringLiteral("x") + QString(DigitalInputMenu::kEntryCount - 1, QLatin1Char('-')));
    }
    QCOMPARE(rec->GetDetectionMenu(1)->Export(), 1);
    QCOMPARE(rec->GetDetectionMenu(2)->Export(), pir ? 9 : 1);
    QCOMPARE(rec->GetInputMenu(2)->Export(), 1);
    QVERIFY(rec->GetEditor()->isEnabled());
    QVERIFY(!rec->IsDirty());
    const QString changed = QStringLiteral("1") + stored.mid(1);
    if (change) {
        QList<QList<int>> schedule = BorvSchedulePicker::ConvertStrictToList(stored);
        schedule[0][0] = ScheduleEdit::TYPE_CONTINUOUS;
        // As a painted cell: the grid's saved schedule stays the stored one.
        QVERIFY(rec->GetPicker()->ImportSchedule(schedule));
        QVERIFY(stored.startsWith(QLatin1Char('2')));
    }
    QCOMPARE(rec->IsDirty(), change);
    app->GetTabs()->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
    if (!change) {
        QCOMPARE(BarText(), QStringLiteral("No settings were changed."));
        QTest::qWait(50);
        QCOMPARE(ServerRecord(0), before);
        return;
    }
    if (refuse != 0) {
        QTRY_VERIFY_WITH_TIMEOUT(!rec->IsSaving(), kWaitMs);
        QVERIFY(!BarText().isEmpty());
        QVERIFY(BarText() != QLatin1String("Saving...") && BarText() != QLatin1String("Setting applied."));
        QVERIFY(rec->IsDirty());
        QCOMPARE(rec->GetPicker()->ExportSchedule(), changed);
        QCOMPARE(ServerRecord(0), before);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(BarText(), QStringLiteral("Setting applied."), kWaitMs);
    const Json::Value after = ServerRecord(0);
    QCOMPARE(QString::fromStdString(after["rec_schedule"].asString()), changed);
    QCOMPARE((QList<int>{after["custom1_det"].asInt(), after["custom1_di"].asInt(), after["custom2_det"].asInt(),
                         after["custom2_di"].asInt()}),
             (QList<int>{1, 0, custom2, 1}));
    QCOMPARE(VTRYJson::Write(after["rec_sch_custom_det_app_list"], true),
             std::string(R"([{"custom1_app_det":0,"custom2_app_det":0},{"custom1_app_det":0,"custom2_app_det":0}])"));
    QCOMPARE(rec->GetPicker()->ExportSchedule(), changed);
    QVERIFY(!rec->IsDirty());
}

// Leaving a profile tab that holds a change asks first, by a tab click and by the hint's link to
// General alike: No keeps the tab and its change; Yes shows the other tab and reverts the one left
// (so a later Save there has nothing to save).
void tst_HomeModeSim::profileLeftWithChanges_data()
{
    QTest::addColumn<bool>("link");
    QTest::addColumn<int>("answer");
    QTest::newRow("tab click, no") << false << int(MSG_BTN_NO);
    QTest::newRow("tab click, yes") << false << int(MSG_BTN_YES);
    QTest::newRow("hint link, yes") << true << int(MSG_BTN_YES);
}

void tst_HomeModeSim::profileLeftWithChanges()
{
    QFETCH(bool, link);
    QFETCH(int, answer);
    HomeModeAppWidget *app = OpenApp();
    QVERIFY(app);
    HomeModeProfileWidget *profile = app->GetProfile();
    HomeModeProfileStm *stream = profile->GetStream();
    HomeModeProfileNotify *notify = profile->GetNotify();
    ClickTab(profile);
    // The link is on the hint, over a tab whose part is off: the host's notification tab.
    profile->setCurrentIndex(link ? 2 : 3);
    QWidget *left = profile->GetPage(profile->currentIndex());
    BorvComboBox *box = stream->GetBoxes().at(0);
    QTRY_VERIFY_WITH_TIMEOUT(stream->GetBoxes().at(5)->currentIndex() == 1 && notify->GetModel()->rowCount() > 0,
                             kWaitMs);
    QStandardItem *sms = notify->GetRowItems(QStringLiteral("54")).smsItem;
    QWidget *target = profile->GetNotify();
    if (link) {
        QVERIFY(profile->GetHint()->isVisible());
        sms->setData(true, Qt::DisplayRole);
        QVERIFY(notify->IsDirty());
        emit profile->GetHint()->SigLinkActivated(QStringLiteral("#ACTRULE"));
        target = profile->GetGeneral();
    } else {
        box->setCurrentIndex(2);
        QVERIFY(stream->IsDirty());
        QTabBar *bar = profile->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(2).center());
    }
    const QList<BorvMsgWidget *> boxes = VisibleBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(profile->GetPage(profile->currentIndex()), left);
    boxes.first()->GetButton(MSG_BUTTON_ID(answer))->click();
    if (answer == MSG_BTN_NO) {
        QCOMPARE(profile->GetPage(profile->currentIndex()), left);
        QCOMPARE(box->currentIndex(), 2);
        QVERIFY(stream->IsDirty());
        return;
    }
    QCOMPARE(profile->GetPage(profile->currentIndex()), target);
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(sms->data(Qt::DisplayRole).toBool(), false);
    QVERIFY(!profile->IsDirty());
}

// A home-mode task pushed while a profile tab holds a change (another client changed the
// profile): the store reloads and the tab shows the server's values, clean, with no "Setting
// applied." of a save it never made.
void tst_HomeModeSim::profilePushWhileChanged_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("stream profile") << 3;
    QTest::newRow("action rules") << 4;
    QTest::newRow("recording") << 1;
}

void tst_HomeModeSim::profilePushWhileChanged()
{
    QFETCH(int, tab);
    HomeModeAppWidget *app = OpenApp();
    QVERIFY(app);
    HomeModeProfileWidget *profile = app->GetProfile();
    ClickTab(profile);
    profile->setCurrentIndex(tab);
    HomeModeProfileStm *stream = profile->GetStream();
    HomeModeProfileActRule *rules = profile->GetActRule();
    HomeModeProfileRec *rec = profile->GetRec();
    QTRY_VERIFY_WITH_TIMEOUT(rules->GetModel()->rowCount() == 8 && stream->GetBoxes().at(5)->currentIndex() == 1,
                             kWaitMs);
    const QString schedule = rec->GetPicker()->ExportSchedule();
    QCOMPARE(schedule.size(), 336);
    Json::Value change;
    change["kind"] = "homemode";
    if (tab == 3) {
        stream->GetBoxes().at(0)->setCurrentIndex(2);
        change["update"]["stream_profile"] = "1,1,1,1,1,1";
    } else if (tab == 4) {
        ClickActRuleBox(rules, 2);
        change["update"]["actrules"] = "-1";
    } else {
        rec->GetPicker()->ImportSchedule(QString(336, QLatin1Char('3')));
        change["update"]["rec_schedule"] = std::string(336, '1');
    }
    QVERIFY(profile->IsDirty());
    QSignalSpy updated(GlobalStore::GetHomeModeInfo(), &HomeModeInfo::SigInfoUpdated);
    // The first task a client hears of only marks where it stands; a later one is read. When the
    // client asks for the tasks only after the second was queued too, it marks the second: a
    // third is read.
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/change"), change)["success"].asBool());
    for (int i = 0; i < 3 && updated.isEmpty(); ++i) {
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/change"), change)["success"].asBool());
        updated.wait(kWaitMs / 2);
    }
    QVERIFY(!updated.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!profile->IsDirty(), kWaitMs);
    if (tab == 3) {
        QCOMPARE(stream->GetBoxes().at(0)->currentIndex(), 1);
    } else if (tab == 4) {
        QCOMPARE(rules->GetActRules(), QStringLiteral("-1"));
        QCOMPARE(ActRuleBoxes(rules->GetModel(), Qt::DisplayRole), QStringLiteral("11111111"));
    } else {
        QCOMPARE(rec->GetPicker()->ExportSchedule(), QString(336, QLatin1Char('1')));
    }
    QVERIFY(BarText() != QLatin1String("Setting applied."));
}

// Reset on the bottom bar, with a change on one tab of the profile (a switch on General, a
// painted cell and a detection unticked on Recording, a channel of an event, a stream box, "All
// action rules"): every tab is clean again and shows what the server holds, with nothing saved.
void tst_HomeModeSim::profileReset_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("general") << 0;
    QTest::newRow("recording") << 1;
    QTest::newRow("notification") << 2;
    QTest::newRow("stream profile") << 3;
    QTest::newRow("action rules") << 4;
}

void tst_HomeModeSim::profileReset()
{
    QFETCH(int, tab);
    HomeModeAppWidget *app = OpenApp();
    QVERIFY(app);
    HomeModeProfileWidget *profile = app->GetProfile();
    ClickTab(profile);
    profile->setCurrentIndex(tab);
    HomeModeProfileGeneral *general = profile->GetGeneral();
    HomeModeProfileRec *rec = profile->GetRec();
    HomeModeProfileNotify *notify = profile->GetNotify();
    HomeModeProfileStm *stream = profile->GetStream();
    HomeModeProfileActRule *rules = profile->GetActRule();
    QTRY_VERIFY_WITH_TIMEOUT(rules->GetModel()->rowCount() == 8 && stream->GetBoxes().at(5)->currentIndex() == 1 &&
                                 notify->GetModel()->rowCount() > 0 && general->GetSwitches().at(0)->isChecked(),
                             kWaitMs);
    QVERIFY(!profile->IsDirty());
    const QString schedule = rec->GetPicker()->ExportSchedule();
    const int detection = rec->GetDetectionMenu(1)->Export();
    const QString actrules = rules->GetActRules();
    const QString boxes = ActRuleBoxes(rules->GetModel(), Qt::DisplayRole);
    const QString locked = ActRuleBoxes(rules->GetModel(), BORV_ROLE_CELL_DISABLED);
    QStandardItem *sms = notify->GetRowItems(QStringLiteral("54")).smsItem;
    QVERIFY(sms);
    const bool smsOn = sms->data(Qt::DisplayRole).toBool();
    const Json::Value before = ServerRecord(0);
    if (tab == 0) {
        general->GetSwitches().at(1)->click();
    } else if (tab == 1) {
        // Monday 00:00 painted, as the user paints a cell (the default skin's grid).
        BorvSchedulePicker *picker = rec->GetPicker();
        picker->SlotSelectorChange(schedule.startsWith(QLatin1Char('1')) ? ScheduleEdit::TYPE_CUSTOM1
                                                                         : ScheduleEdit::TYPE_CONTINUOUS);
        const QPoint cell(52 + 5, 25 + 12);
        QMouseEvent move(QEvent::MouseMove, cell, picker->mapToGlobal(cell), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(picker, &move);
        QTest::mousePress(picker, Qt::LeftButton, Qt::NoModifier, cell);
        QTest::mouseRelease(picker, Qt::LeftButton, Qt::NoModifier, cell);
        QVERIFY(picker->ExportSchedule() != schedule);
        QCOMPARE(picker->ExportSchedule().mid(1), schedule.mid(1));
        for (DetectionModeChkBtn *entry : rec->GetDetectionMenu(1)->GetModes()) {
            if (!CamSelectionMenu::IsEntryHidden(entry)) {
                entry->click();
                break;
            }
        }
        QVERIFY(rec->GetDetectionMenu(1)->Export() != detection);
    } else if (tab == 2) {
        sms->setData(!smsOn, Qt::DisplayRole);
    } else if (tab == 3) {
        stream->GetBoxes().at(0)->setCurrentIndex(2);
    } else {
        ClickActRuleBox(rules, 0);
        QVERIFY(rules->GetActRules() != actrules);
    }
    QVERIFY(profile->IsDirty());
    app->GetTabs()->GetBottomBar()->GetButton(BOTTOM_BTN_RESET)->click();
    QCOMPARE(VisibleBoxes().size(), 0);
    QCOMPARE(profile->currentIndex(), tab);
    QVERIFY(!general->IsDirty());
    QVERIFY(!rec->IsDirty());
    QVERIFY(!notify->IsDirty());
    QVERIFY(!stream->IsDirty());
    QVERIFY(!rules->IsDirty());
    QCOMPARE(general->GetSwitches().at(1)->isChecked(), false);
    QCOMPARE(rec->GetPicker()->ExportSchedule(), schedule);
    QCOMPARE(rec->GetDetectionMenu(1)->Export(), detection);
    QCOMPARE(sms->data(Qt::DisplayRole).toBool(), smsOn);
    QCOMPARE(stream->GetBoxes().at(0)->currentIndex(), 0);
    QCOMPARE(rules->GetActRules(), actrules);
    QCOMPARE(ActRuleBoxes(rules->GetModel(), Qt::DisplayRole), boxes);
    QCOMPARE(ActRuleBoxes(rules->GetModel(), BORV_ROLE_CELL_DISABLED), locked);
    // Nothing left to save: Save on the tab says so, and the server holds what it held.
    app->GetTabs()->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
    QCOMPARE(BarText(), QStringLiteral("No settings were changed."));
    QCOMPARE(ServerRecord(0), before);
}

// Before the server's home-mode record has come (or when it never comes) no tab of the profile
// holds a change: the Recording tab shown and left asks nothing.
void tst_HomeModeSim::profileCleanBeforeLoad()
{
    HomeModeProfileWidget profile(nullptr);
    profile.resize(1017, 800);
    profile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&profile));
    QVERIFY(!profile.IsDirty());
    profile.setCurrentIndex(1);
    QCOMPARE(profile.currentIndex(), 1);
    QVERIFY(!profile.GetRec()->IsDirty());
    QTabBar *bar = profile.tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(0).center());
    QCOMPARE(VisibleBoxes().size(), 0);
    QCOMPARE(profile.currentIndex(), 0);
}

// A record that lists an event type more than once (in another group, or with other channels):
// the notification tab shows the first alone, and holds no change after the load nor after a
// revert (the later ones were compared with the first one's cells for good).
void tst_HomeModeSim::profileNotifyListedTwice()
{
    HomeModeProfileNotify notify(nullptr);
    const Json::Value record = ParseJsonOk(QStringLiteral(
        R"({"notify_on": true, "notify_event_list": [{"eventGroupType": 1, "eventType": 54, "filter": 1},
            {"eventGroupType": 2, "eventType": 54, "filter": 6}, {"eventGroupType": 1, "eventType": 54, "filter": 0}]})"));
    GlobalStore::GetHomeModeInfo()->LoadCallback(true, record, Json::Value(), QSharedPointer<Destructible>());
    QCOMPARE(notify.GetModel()->rowCount(), 2);
    const NotifySettingsItem cells = notify.GetRowItems(QStringLiteral("54"));
    QVERIFY(!cells.IsEmpty());
    QCOMPARE(cells.mailItem->data(Qt::DisplayRole).toBool(), true);
    QCOMPARE(cells.smsItem->data(Qt::DisplayRole).toBool(), false);
    QCOMPARE(cells.mobileItem->data(Qt::DisplayRole).toBool(), false);
    QVERIFY(!notify.IsDirty());
    cells.smsItem->setData(true, Qt::DisplayRole);
    QVERIFY(notify.IsDirty());
    notify.Revert();
    QVERIFY(!notify.IsDirty());
    QCOMPARE(cells.smsItem->data(Qt::DisplayRole).toBool(), false);
}

QTEST_MAIN(tst_HomeModeSim)
#include "tst_HomeModeSim.moc"
