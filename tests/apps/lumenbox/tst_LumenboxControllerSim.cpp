// The decoder-device controller against the simulator: the device list loads with every record
// typed, a configuring device seen until the server says it is ready; a failed list keeps the one
// held and says so; the time zones load, and a failed, a malformed (three elements, members
// missing) and a dropped "TimeGet" each say so without touching what is held, the next request
// loading again.
//
// The app window the registry opens for app 38 once the server runs the add-on: its counts by
// status and by model, the rows of an entry, the filter text, the silent refresh while a device
// configures (the selection kept); the commands with the ids each sends, the incompatible device
// refused, Delete asked (cancelled and confirmed), a refusal said; a failed list and a failed time
// reply lift the first mask and say so with a retry that loads; "Edit Live View" lists, adds and
// deletes the device's layouts, and a failed layout list is said with the editor ready. Desktop
// shortcuts to a device and to a tree entry are made from both menus and open the window there,
// also while it is on its first load; a press off the filter text takes the focus from it.
//
// The network search window: records over several polls from the offset received, the reason a
// device cannot be added on its rows, sorting by address and the filter, the stop (also when the
// window closes first), a refused and an addable pick; a failed start leaves it idle, failed polls
// ask again for the same records and a search that found nothing after them says it failed.
// The information form: its search button's window and a pick filling it, a connection test that
// succeeds, one that fails, and a second test that aborts the first. Edit Settings: nothing
// changed, a taken name (its tab shown), a refusal kept dirty, a save that the list then shows,
// Close asking while a change is held.
#include <QApplication>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <json/json.h>

#include <QDateTime>
#include <QLabel>

#include <QPointer>
#include <QSettings>
#include <QTextDocumentFragment>
#include <QTimer>
#include <algorithm>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/liveview/layouteditor/LayoutEditorLayoutPanel.h"
#include "apps/liveview/layouteditor/LayoutForm.h"
#include "apps/lumenbox/LmxAppUtils.h"
#include "apps/lumenbox/LmxSearchWindow.h"
#include "apps/lumenbox/LumenboxAddWizard.h"
#include "apps/lumenbox/LumenboxController.h"
#include "apps/lumenbox/LumenboxCustomShortcutCreator.h"
#include "apps/lumenbox/LumenboxDefs.h"
#include "apps/lumenbox/LumenboxEditSettings.h"
#include "apps/lumenbox/LumenboxInfoForm.h"
#include "apps/lumenbox/LumenboxInfoPage.h"
#include "apps/lumenbox/LumenboxLayoutEditor.h"
#include "apps/lumenbox/LumenboxLayoutPage.h"
#include "apps/lumenbox/LumenboxListDelegate.h"
#include "apps/lumenbox/LumenboxListModel.h"
#include "apps/lumenbox/LumenboxListWidget.h"
#include "apps/lumenbox/LumenboxSystemForm.h"
#include "apps/lumenbox/LumenboxSystemPage.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/AppUtils.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/FunctionBase.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/button/BorvTickButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/progress/BorvSyncingWidget.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowHeader.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJsonOk;

class tst_LumenboxControllerSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void deviceList();
    void timezones_data();
    void timezones();
    void windowCountsRowsAndFilter();
    void windowCommands();
    void windowShowsConfiguringEnd();
    void windowFailuresSaidWithRetry();
    void windowLayoutEditor();
    void windowKeepsSelectionAcrossReplies();
    void windowShortcutsMadeAndOpened();
    void windowFilterGivesUpFocus();
    void searchPollsStopsAndPicks();
    void searchClosedEarlyStops();
    void searchFailures_data();
    void searchFailures();
    void infoFormPickAndTests();
    void editSettingsSaves();
    void editSettingsSavesManualDevice_data();
    void editSettingsSavesManualDevice();
    void addWizardAdds();

private:
    bool Control(const QString &path, const char *json)
    {
        return m_sim.Control("POST", path, ParseJsonOk(json))["success"].asBool();
    }
    Json::Value SimState()
    {
        return m_sim.Control("GET", QStringLiteral("/__sim/lumenbox"), Json::Value())["data"];
    }
    int Calls(const char *method) { return SimState()["calls"][method].asInt(); }
    Json::Value Device(int id)
    {
        const Json::Value state = SimState();
        for (const Json::Value &device : state["devices"]) {
            if (device["id"].asInt() == id) {
                return device;
            }
        }
        return Json::Value();
    }
    // Opens the app window as the desktop does, once the server says the add-on runs; controls
    // are sent before.
    LumenboxListWidget *Open(const QList<QPair<QString, QByteArray>> &controls = {});
    // Waits until the list has loaded (no pending load, no mask).
    bool Loaded() const
    {
        return QTest::qWaitFor(
            [this] { return m_list && m_list->GetPendingLoads() == 0 && !m_list->IsMasking(); }, kWaitMs);
    }
    bool SelectEntry(const char *entry, int rows);
    void CloseWindow();
    QString MessageText() const
    {
        return m_list && m_list->GetLastMessage()
                   ? QTextDocumentFragment::fromHtml(m_list->GetLastMessage()->GetMsgLabel()->text())
                         .toPlainText()
                   : QString();
    }

    // The server's present, held at every sign-in (a reset lets it run): a configuring device
    // stays so until a test moves it.
    bool HoldPresent(qint64 at)
    {
        Json::Value clock(Json::objectValue);
        clock["at"] = Json::Int64(at);
        return m_sim.Control("POST", QStringLiteral("/__sim/stores/clock"), clock)["success"].asBool();
    }
    // The admin signed in at the held present; after a reset of the simulator if asked.
    bool SignInAtThePresent(bool reset)
    {
        if ((reset && !m_sim.Reset()) || !HoldPresent(m_present)) {
            return false;
        }
        RecSimSession::SignIn(m_sim, "admin", false);
        return true;
    }
    QModelIndex DeviceRow(int id) const
    {
        for (int row = 0; row < m_list->GetModel()->rowCount(); ++row) {
            const QModelIndex index = m_list->GetModel()->index(row, 0);
            if (index.data(LMX_ROLE_ID).toInt() == id) {
                return index;
            }
        }
        return QModelIndex();
    }

    QTemporaryDir m_home;
    SimServer m_sim;
    qint64 m_present = QDateTime::currentSecsSinceEpoch();
    FakeMainDialog *m_dialog = nullptr;
    QPointer<LumenboxListWidget> m_list;
};

void tst_LumenboxControllerSim::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       m_home.filePath(QStringLiteral("settings")));
    QVERIFY(InitKitTestEnv(false));
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
}

void tst_LumenboxControllerSim::cleanupTestCase()
{
    CloseWindow();
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_LumenboxControllerSim::init()
{
    QVERIFY(SignInAtThePresent(false));
}

void tst_LumenboxControllerSim::deviceList()
{
    QWidget window;
    LumenboxController controller(&window);
    QSignalSpy done(&controller, &LumenboxController::SigLoadLmxListDone);
    QSignalSpy failed(&controller, &LumenboxController::SigLoadLmxListFailed);
    QCOMPARE(controller.GetCrvId(), 0);

    controller.LoadLmxList();
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, kWaitMs);
    QCOMPARE(controller.GetTotalLmxCount(), 13);
    QVERIFY(controller.HasLmxConfiguring());
    QVERIFY(controller.IsLmxNameExisted(QStringLiteral("Loading dock")));
    QVERIFY(controller.IsLmxIpExisted(QStringLiteral("192.0.2.41")));
    QVERIFY(controller.IsLmxMacExisted(QStringLiteral("00:11:32:4C:00:0D")));
    QVERIFY(!controller.IsLmxNameExisted(QStringLiteral("loading dock")));
    Json::Value dhcp;
    controller.GetFilteredLmxList(QStringLiteral("DHCP"), dhcp);
    QCOMPARE(dhcp.size(), 3u);

    // A failed list keeps the one held.
    QVERIFY(Control(QStringLiteral("/__sim/lumenbox"), R"({"fail": "Enum", "code": 119})"));
    controller.LoadLmxList();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kWaitMs);
    QVERIFY(!failed.at(0).at(0).toString().isEmpty());
    QCOMPARE(done.count(), 1);
    QCOMPARE(controller.GetTotalLmxCount(), 13);

    // A list in which nothing configures (device 9 of the fixture never ends).
    QVERIFY(Control(QStringLiteral("/__sim/lumenbox"), R"({"generate": 3})"));
    controller.LoadLmxList();
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 2, kWaitMs);
    QCOMPARE(controller.GetTotalLmxCount(), 3);
    QVERIFY(!controller.HasLmxConfiguring());

    // A list of another kind reads as no list.
    QVERIFY(Control(QStringLiteral("/__sim/lumenbox"), R"({"enumReply": {"LMX": "broken", "total": 3}})"));
    controller.LoadLmxList();
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 3, kWaitMs);
    QCOMPARE(controller.GetTotalLmxCount(), 0);
    QVERIFY(!controller.IsLmxFieldExisted(QStringLiteral("mask"), QString()));
    QVERIFY(Control(QStringLiteral("/__sim/lumenbox"), R"({"enumReply": null})"));
}

void tst_LumenboxControllerSim::timezones_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::newRow("failed") << QByteArray(R"({"timeFail": "get", "code": 117})");
    QTest::newRow("dropped") << QByteArray(R"({"timeFail": "get", "drop": true})");
    QTest::newRow("three elements") << QByteArray(
        R"({"timeGetReply": [{"data": {"zonedata": []}}, {"data": {}}, {}]})");
    QTest::newRow("no zonedata") << QByteArray(
        R"({"timeGetReply": [{"data": {}}, {"data": {"timezone": "Paris"}}]})");
    QTest::newRow("no settings") << QByteArray(R"({"timeGetReply": [{"data": {"zonedata": []}}, {}]})");
    QTest::newRow("object") << QByteArray(R"({"timeGetReply": {"timezone": "Paris"}})");
}

void tst_LumenboxControllerSim::timezones()
{
    QFETCH(QByteArray, control);
    QWidget window;
    LumenboxController controller(&window);
    QSignalSpy done(&controller, &LumenboxController::SigLoadTimezoneDone);
    QSignalSpy failed(&controller, &LumenboxController::SigLoadTimezoneFailed);

    QVERIFY(Control(QStringLiteral("/__sim/system"), control.constData()));
    controller.LoadTimezone();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kWaitMs);
    QVERIFY(!failed.at(0).at(0).toString().isEmpty());
    QCOMPARE(done.count(), 0);
    QVERIFY(controller.GetTimezoneList().isEmpty());
    QVERIFY(controller.GetSysTimezone().isEmpty());

    // The retry loads.
    controller.LoadTimezone();
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, kWaitMs);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(controller.GetSysTimezone(), QStringLiteral("Taipei"));
    QVERIFY(controller.GetTimezoneList().contains(
        qMakePair(QStringLiteral("(GMT+01:00) Amsterdam, Berlin, Rome"), QStringLiteral("Amsterdam"))));
}

LumenboxListWidget *tst_LumenboxControllerSim::Open(const QList<QPair<QString, QByteArray>> &controls)
{
    CloseWindow();
    for (const auto &control : controls) {
        if (!Control(control.first, control.second.constData())) {
            return nullptr;
        }
    }
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    // The add-on is stopped on the simulator's server, as on a server that has it installed:
    // the desktop offers the app once the server says it runs.
    if (!Control(QStringLiteral("/__sim/stores/apps"), R"({"appsStatus": {"Lumenbox": false}})")) {
        return nullptr;
    }
    BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    QSignalSpy appsDone(apps, &BorvAppsStatus::SigLoadAppsStatusDone);
    apps->LoadAppsStatus();
    if (!appsDone.wait(kWaitMs) || AppUtils::IsValidApp(APP_LMX)) {
        return nullptr;
    }
    if (!Control(QStringLiteral("/__sim/stores/apps"), R"({"appsStatus": {"Lumenbox": true}})")) {
        return nullptr;
    }
    apps->LoadAppsStatus();
    if (!appsDone.wait(kWaitMs) || !AppUtils::IsValidApp(APP_LMX)) {
        return nullptr;
    }
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    m_list = qobject_cast<LumenboxListWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_LMX, 0, nullptr));
    if (m_list) {
        m_list->Show(nullptr);
    }
    return m_list;
}

void tst_LumenboxControllerSim::CloseWindow()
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

bool tst_LumenboxControllerSim::SelectEntry(const char *entry, int rows)
{
    m_list->GetCategory()->ManualSelectEntry(QString::fromLatin1(entry));
    return QTest::qWaitFor([this, rows] { return m_list->GetModel()->rowCount() == rows; }, kWaitMs);
}

void tst_LumenboxControllerSim::windowCountsRowsAndFilter()
{
    LumenboxListWidget *list = Open();
    QVERIFY(list);
    QVERIFY(list->IsMasking() || list->GetPendingLoads() == 0);
    QVERIFY(Loaded());
    QCOMPARE(list->GetHeader()->GetTitle(), QStringLiteral("Lumenbox"));
    QVERIFY(!list->IsHintShown());
    // 13 devices: normal 1, 2, 11, 13; disconnected 4, 5; disabled 8; incompatible 10; the rest others.
    auto counts = [list](const char *categ) { return list->GetCategory()->GetCategoryData()[categ]; };
    const Json::Value status = counts("lmx_status");
    QCOMPARE((QList<int>{status["-1"].asInt(), status["0"].asInt(), status["1"].asInt(), status["2"].asInt(),
                         status["3"].asInt(), status["4"].asInt()}),
             (QList<int>{13, 4, 2, 1, 1, 5}));
    QVERIFY(SelectEntry("-1", 13));
    QVERIFY(SelectEntry("4", 5));
    const QModelIndex first = list->GetModel()->index(0, 0);
    QCOMPARE(first.data(LMX_ROLE_ID).toInt(), 3);
    QCOMPARE(first.data(LMX_ROLE_NAME).toString(), QStringLiteral("Loading dock"));
    QCOMPARE(first.data(LMX_ROLE_DHCP).toBool(), true);
    QCOMPARE(first.data(LMX_ROLE_PLATFORM).toString(), QStringLiteral("LMX300"));
    // Devices 3 and 9 configure: the list polls.
    QVERIFY(list->GetPollTimer()->isActive());
    QCOMPARE(list->GetPollTimer()->interval(), 5000);

    // The filter counts only what matches: "dhcp" is 3, 6 and 12; a text without a match is none.
    list->GetFilterBar()->setText(QStringLiteral("dhcp"));
    QCOMPARE(counts("lmx_status")["-1"].asInt(), 3);
    QCOMPARE(counts("lmx_status")["4"].asInt(), 3);
    list->GetFilterBar()->setText(QStringLiteral("no such device"));
    QCOMPARE(counts("lmx_status")["-1"].asInt(), 0);
    QCOMPARE(list->GetModel()->rowCount(), 0);
    list->ClearFilter();
    QCOMPARE(counts("lmx_status")["-1"].asInt(), 13);

    // By model: a device without one counts under the empty model ("Others").
    list->GetModelEntry()->click();
    QCOMPARE(list->GetCategoryType(), QStringLiteral("lmx_model"));
    QVERIFY(list->GetModelEntry()->isChecked() && !list->GetStatusEntry()->isChecked());
    QTRY_COMPARE_WITH_TIMEOUT(JsonIn(list->GetCategory()->GetCurrentEntry(), "category", ""),
                              std::string("lmx_model"), kWaitMs);
    const Json::Value model = counts("lmx_model");
    QCOMPARE((QList<int>{model["-1"].asInt(), model["LMX100"].asInt(), model["LMX300"].asInt(),
                         model["LMX200"].asInt(), model[""].asInt()}),
             (QList<int>{13, 6, 5, 1, 1}));
    QVERIFY(SelectEntry("LMX300", 5));

    // A tick of the poll is silent and keeps the selection; once nothing configures it stops.
    QVERIFY(list->SelectIds({7}));
    const int enums = Calls("Enum");
    QVERIFY(Control(QStringLiteral("/__sim/lumenbox"), R"({"fail": "Enum", "code": 117, "count": 0})"));
    list->SlotSilentRefresh();
    QVERIFY(!list->IsMasking());
    QTRY_COMPARE_WITH_TIMEOUT(Calls("Enum"), enums + 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(list->GetSelectedIds(), QList<int>{7}, kWaitMs);
    QVERIFY(Control(QStringLiteral("/__sim/lumenbox"), R"({"generate": 4})"));
    list->SlotSilentRefresh();
    QTRY_VERIFY_WITH_TIMEOUT(!list->GetPollTimer()->isActive(), kWaitMs);
    QVERIFY(!list->IsMasking());
    CloseWindow();
}

// Device 3 is ready four seconds of the server's clock after the app's first call and device 9
// fails after eight: the list's next load shows both, and it stops polling.
void tst_LumenboxControllerSim::windowShowsConfiguringEnd()
{
    QVERIFY(SignInAtThePresent(true));
    LumenboxListWidget *list = Open();
    QVERIFY(list);
    QVERIFY(Loaded());
    QVERIFY(SelectEntry("-1", 13));
    QCOMPARE(LumenboxListDelegate::GetLmxStatusText(DeviceRow(3)), QStringLiteral("Configuring"));
    QCOMPARE(LumenboxListDelegate::GetLmxStatusText(DeviceRow(9)), QStringLiteral("Configuring"));
    QVERIFY(list->GetPollTimer()->isActive());
    QVERIFY(HoldPresent(m_present + 8));
    list->SlotSilentRefresh();
    QTRY_COMPARE_WITH_TIMEOUT(DeviceRow(3).data(LMX_ROLE_STATUS).toInt(), 0, kWaitMs);
    QCOMPARE(DeviceRow(9).data(LMX_ROLE_STATUS).toInt(), 2);
    QCOMPARE(LumenboxListDelegate::GetLmxStatusText(DeviceRow(3)), QString());
    QCOMPARE(LumenboxListDelegate::GetLmxStatusText(DeviceRow(9)), QStringLiteral("Disconnected"));
    QTRY_VERIFY_WITH_TIMEOUT(!list->GetPollTimer()->isActive(), kWaitMs);
    CloseWindow();
}

void tst_LumenboxControllerSim::windowCommands()
{
    LumenboxListWidget *list = Open();
    QVERIFY(list);
    QVERIFY(Loaded());
    QVERIFY(SelectEntry("-1", 13));

    // Nothing selected: nothing to do.
    QVERIFY(list->SelectIds({}));
    QVERIFY(!list->GetDeleteButton()->isEnabled() && !list->GetEnableMenu()->isEnabled());
    // A configuring device allows Delete only.
    QVERIFY(list->SelectIds({3}));
    QVERIFY(list->GetDeleteButton()->isEnabled());
    QVERIFY(!list->GetEnableMenu()->isEnabled() && !list->GetLockMenu()->isEnabled() &&
            !list->GetEditMenu()->isEnabled());

    // Two enabled and a disabled device: both directions, Enable sends the disabled one only.
    QVERIFY(list->SelectIds({1, 8, 2}));
    QVERIFY(list->GetEnableEntry()->isEnabled() && list->GetDisableEntry()->isEnabled());
    QVERIFY(!list->GetEditMenu()->isEnabled());
    const int enables = Calls("Enable");
    list->GetEnableEntry()->click();
    QVERIFY(list->IsMasking());
    QTRY_VERIFY_WITH_TIMEOUT(Device(8)["enable"].asBool(), kWaitMs);
    QCOMPARE(Calls("Enable"), enables + 1);
    QVERIFY(Loaded());
    QCOMPARE(list->GetSelectedIds().size(), 3);

    // Lock over a disconnected device locks the normal one only.
    QVERIFY(list->SelectIds({4, 1}));
    QVERIFY(list->GetLockEntry()->isEnabled() && !list->GetUnlockEntry()->isEnabled());
    list->GetLockEntry()->click();
    QTRY_VERIFY_WITH_TIMEOUT(Device(1)["lock"].asBool(), kWaitMs);
    QVERIFY(!Device(4)["lock"].asBool());
    QVERIFY(Loaded());

    // A refusal is said with the server's reason and the mask goes.
    QVERIFY(list->SelectIds({1}));
    QVERIFY(Control(QStringLiteral("/__sim/lumenbox"), R"({"fail": "Unlock", "code": 105})"));
    list->GetUnlockEntry()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!MessageText().isEmpty(), kWaitMs);
    QVERIFY(!list->IsMasking());
    QVERIFY(Device(1)["lock"].asBool());
    list->GetLastMessage()->close();

    // An incompatible device in the selection: Disable is refused in words and not sent; Delete is
    // asked, cancelled, then sent for both.
    QVERIFY(list->SelectIds({10, 1}));
    const int disables = Calls("Disable");
    list->GetDisableEntry()->click();
    QCOMPARE(MessageText(),
             QStringLiteral("Operation failed. Some of the selected Lumenbox models are not compatible."));
    list->GetLastMessage()->close();
    QTest::qWait(100);
    QCOMPARE(Calls("Disable"), disables);
    list->GetEditLiveViewEntry()->setEnabled(true);
    QVERIFY(list->SelectIds({10}));
    list->SlotEditLiveView();
    QVERIFY(!list->GetLastLayoutEditor());
    QVERIFY(MessageText().contains(QStringLiteral("not compatible")));
    list->GetLastMessage()->close();

    QVERIFY(list->SelectIds({10, 1}));
    const int deletes = Calls("Delete");
    list->GetDeleteButton()->click();
    QCOMPARE(MessageText(), QStringLiteral("Are you sure you want to delete the selected Lumenbox?"));
    list->GetLastMessage()->close();
    QTest::qWait(100);
    QCOMPARE(Calls("Delete"), deletes);
    list->GetDeleteButton()->click();
    QVERIFY(list->GetLastMessage());
    emit list->GetLastMessage()->SigYesClicked();
    QTRY_COMPARE_WITH_TIMEOUT(SimState()["devices"].size(), 11u, kWaitMs);
    QVERIFY(Device(10).isNull() && Device(1).isNull());
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), 11, kWaitMs);
    QVERIFY(Loaded());
    CloseWindow();
}

void tst_LumenboxControllerSim::windowFailuresSaidWithRetry()
{
    // The first list fails: the mask goes and the reason stands in the tree's place.
    LumenboxListWidget *list =
        Open({{QStringLiteral("/__sim/lumenbox"), R"({"fail": "Enum", "code": 119})"}});
    QVERIFY(list);
    QVERIFY(Loaded());
    QVERIFY(list->IsHintShown());
    QVERIFY(list->GetHintText().contains(QStringLiteral("could not be loaded")));
    QVERIFY(list->GetHintText().contains(QStringLiteral("Try again")));
    emit list->GetHintPanel()->SigLinkActivated(QStringLiteral("#LMX_LIST_RETRY"));
    QTRY_COMPARE_WITH_TIMEOUT(list->GetController()->GetTotalLmxCount(), 13, kWaitMs);
    QVERIFY(Loaded());
    QVERIFY(!list->IsHintShown());

    // The time zones fail, malformed: the list is usable, the line says so and its retry loads.
    list = Open({{QStringLiteral("/__sim/system"), R"({"timeGetReply": {"timezone": "Paris"}})"}});
    QVERIFY(list);
    QVERIFY(Loaded());
    QVERIFY(!list->IsHintShown());
    QVERIFY(list->GetFailureLine()->isVisible());
    QVERIFY(list->GetFailureLine()->text().contains(QStringLiteral("time zones could not be loaded")));
    QVERIFY(SelectEntry("-1", 13));
    emit list->GetFailureLine()->linkActivated(QStringLiteral("#LMX_LIST_RETRY"));
    QTRY_VERIFY_WITH_TIMEOUT(!list->GetFailureLine()->isVisible(), kWaitMs);
    QCOMPARE(list->GetController()->GetSysTimezone(), QStringLiteral("Taipei"));

    // No device at all: the hint offers Add.
    list = Open({{QStringLiteral("/__sim/lumenbox"), R"({"empty": true})"}});
    QVERIFY(list);
    QVERIFY(Loaded());
    QVERIFY(list->IsHintShown());
    QVERIFY(list->GetHintText().contains(QStringLiteral("Lumenboxs to start")));
    QVERIFY(!list->GetCategoryMenu()->isEnabled());
    emit list->GetHintPanel()->SigLinkActivated(QStringLiteral("#LMX_LIST_ADD"));
    QVERIFY(list->GetLastAddWizard());
    list->GetLastAddWizard()->close();
    CloseWindow();
}

void tst_LumenboxControllerSim::windowLayoutEditor()
{
    // A failed layout list is said, with an offer to ask again; meanwhile the editor holds still
    // (no Save over a list that is none of the device's). The editor asks for the layouts and for
    // their order with two layout "Enum" calls that race: both fail, and so does the first retry.
    LumenboxListWidget *list =
        Open({{QStringLiteral("/__sim/lumenbox"), R"({"fail": "LayoutEnum", "code": 117, "count": 3})"}});
    QVERIFY(list);
    QVERIFY(Loaded());
    QVERIFY(SelectEntry("-1", 13));
    QVERIFY(list->SelectIds({1}));
    QVERIFY(list->GetEditLiveViewEntry()->isEnabled());
    list->GetEditLiveViewEntry()->click();
    QPointer<LumenboxLayoutEditor> editor = list->GetLastLayoutEditor();
    QVERIFY(editor);
    QTRY_VERIFY_WITH_TIMEOUT(editor->GetFailureMessage(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(editor->GetLoadDataFlags(), 0, kWaitMs);
    QVERIFY(!editor->IsMasking());
    QVERIFY(editor->GetLayoutList().isEmpty());
    QVERIFY(editor->IsListFailed());
    QVERIFY(!editor->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->isEnabled());
    QVERIFY(!editor->GetLayoutPanel()->isEnabled());
    const QString reason =
        QTextDocumentFragment::fromHtml(editor->GetFailureMessage()->GetMsgLabel()->text()).toPlainText();
    QVERIFY2(reason.startsWith(QStringLiteral("The layouts of this Lumenbox could not be loaded: ")), qPrintable(reason));
    // Yes asks again: a second failure asks again, and one that succeeds fills the editor.
    const int asked = Calls("LayoutEnum");
    emit editor->GetFailureMessage()->SigYesClicked();
    editor->GetFailureMessage()->close();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("LayoutEnum"), asked + 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(editor->GetFailureMessage(), kWaitMs);
    emit editor->GetFailureMessage()->SigYesClicked();
    editor->GetFailureMessage()->close();
    QTRY_COMPARE_WITH_TIMEOUT(editor->GetLayoutList().size(), 2, kWaitMs);
    QVERIFY(!editor->IsListFailed());
    QVERIFY(editor->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->isEnabled());
    QVERIFY(editor->GetLayoutPanel()->isEnabled());
    editor->SlotConfirmClose();
    QTRY_VERIFY_WITH_TIMEOUT(!editor, kWaitMs);

    // The device's two layouts, the default selected; one added, one deleted.
    list->GetEditLiveViewEntry()->click();
    editor = list->GetLastLayoutEditor();
    QVERIFY(editor);
    QCOMPARE(editor->GetHeader()->GetTitle(), QStringLiteral("Edit Live View - Lobby wall"));
    QTRY_COMPARE_WITH_TIMEOUT(editor->GetLoadDataFlags(), 0, kWaitMs);
    QCOMPARE(editor->GetLayoutList().size(), 2);
    QCOMPARE(editor->GetLmxId(), 1);
    QCOMPARE(editor->GetCurSelLayoutId(), 1);
    QCOMPARE(editor->GetLayoutList().at(0).channels.size(), 2);
    QCOMPARE(editor->GetLayoutList().at(0).channels.at(0).itemType, int(LAYOUT_ITEM_CAMERA));
    // The form offers the LMX100's types only, also after the editor's status updates.
    QList<LAYOUT_TYPE> types;
    LmxAppUtils::GetLmxSupportedLayoutTypeList(QStringLiteral("LMX100"), types);
    std::sort(types.begin(), types.end());
    QCOMPARE(editor->GetLayoutForm()->GetShownLayoutTypes(), types);
    const int saves = Calls("LayoutSave");
    editor->SlotAddLayout();
    editor->GetLayoutForm()->GetNameEdit()->setText(QStringLiteral("Front door"));
    QVERIFY(editor->GetLayoutForm()->IsLegal());
    editor->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("LayoutSave"), saves + 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(editor->GetLayoutList().size(), 3, kWaitMs);
    QCOMPARE(SimState()["layouts"]["1"].size(), 3u);
    editor->DoDeleteLayout({2},
                           QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<BaseLayoutEditor>(
                               editor.data(), &BaseLayoutEditor::SlotDeleteLayoutDone)));
    QTRY_COMPARE_WITH_TIMEOUT(editor->GetLayoutList().size(), 2, kWaitMs);
    QCOMPARE(SimState()["layouts"]["1"].size(), 2u);
    editor->SlotConfirmClose();
    CloseWindow();
}

namespace {

// The proxy rows' texts of a column, in view order.
QStringList Column(LmxSearchWindow *window, int column)
{
    QStringList out;
    const QAbstractItemModel *view = window->GetTable()->model();
    for (int row = 0; row < view->rowCount(); ++row) {
        out << view->index(row, column).data().toString();
    }
    return out;
}

int RowOf(LmxSearchWindow *window, const QString &name)
{
    return Column(window, LmxSearchWindow::COL_NAME).indexOf(name);
}

QString TipOf(LmxSearchWindow *window, const QString &name)
{
    const int row = RowOf(window, name);
    return window->GetTable()->model()->index(row, LmxSearchWindow::COL_MAC).data(Qt::ToolTipRole).toString();
}

void SelectRow(LmxSearchWindow *window, int row)
{
    window->GetTable()->selectRow(row);
    emit window->GetTable()->clicked(window->GetTable()->model()->index(row, LmxSearchWindow::COL_NAME));
}

}  // namespace

void tst_LumenboxControllerSim::searchPollsStopsAndPicks()
{
    QWidget host;
    LumenboxController controller(&host);
    QSignalSpy loaded(&controller, &LumenboxController::SigLoadLmxListDone);
    controller.LoadLmxList();
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, kWaitMs);
    // The minimums of the simulator's sign-in data.
    BorvGlobalInfo *global = GlobalStore::GetGlobalInfo();
    global->SetLMXApp100MinVersion(QStringLiteral("1.0.0-0100"));
    global->SetLMX300MinVersion(QStringLiteral("1.0.0-0100"));
    global->SetVntVersion(QStringLiteral("9.0.0-100"));
    const int stops = Calls("SearchStop");
    QPointer<LmxSearchWindow> window = new LmxSearchWindow(&controller);
    QSignalSpy picked(window.data(), &LmxSearchWindow::SigLmxSelected);
    window->show();
    QVERIFY(window->IsSearching());
    QVERIFY(!window->GetButton(BOTTOM_BTN_SEARCH)->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(window->GetPollTimer()->isActive(), kWaitMs);
    QCOMPARE(window->GetPollTimer()->interval(), 3000);
    QVERIFY(window->GetStopTimer()->isActive() && window->GetStopTimer()->isSingleShot());
    QCOMPARE(window->GetStopTimer()->interval(), 20000);
    // The first poll goes with the start reply; each tick asks from the records received.
    QTRY_COMPARE_WITH_TIMEOUT(window->GetReadOffset(), 3, kWaitMs);
    // The ticks from here on are the test's.
    window->GetPollTimer()->stop();
    // While the search runs the table stays, even with nothing matching the filter.
    window->GetFilterBar()->setText(QStringLiteral("no such device"));
    QVERIFY(!window->IsEmptyPanelShown());
    window->GetFilterBar()->clear();
    window->SlotPollingSearchResult();
    QTRY_COMPARE_WITH_TIMEOUT(window->GetReadOffset(), 6, kWaitMs);
    window->SlotPollingSearchResult();
    QTRY_COMPARE_WITH_TIMEOUT(window->GetReadOffset(), 9, kWaitMs);
    QCOMPARE(window->GetModel()->rowCount(), 9);
    window->SlotStopLmxSearch();
    QVERIFY(!window->GetPollTimer()->isActive() && !window->GetStopTimer()->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!window->IsSearching(), kWaitMs);
    QVERIFY(window->GetButton(BOTTOM_BTN_SEARCH)->isEnabled());
    const Json::Value search = SimState()["search"];
    QVERIFY(!search["running"].asBool());
    QCOMPARE(QString::fromStdString(VTRYJson::Write(search["offsets"], true)), QStringLiteral("[0,3,6]"));

    // Rows in arrival order, each refused one with its reason.
    QCOMPARE(Column(window, LmxSearchWindow::COL_NAME).first(), QStringLiteral("Hall display"));
    QCOMPARE(TipOf(window, QStringLiteral("Hall display")), QString());
    QCOMPARE(TipOf(window, QStringLiteral("Meeting room")), QString());
    QCOMPARE(TipOf(window, QStringLiteral("Lobby wall")), StrTable::LoadStr(StrTable::lumenbox_lmx_has_been_added));
    const QString firmware = StrTable::LoadStr(StrTable::lumenbox_search_firmware_incompatible);
    QCOMPARE(TipOf(window, QStringLiteral("Old stock")), firmware);
    // Its firmware is fine: the server is too old for it, and the row says so.
    QCOMPARE(TipOf(window, QStringLiteral("Needs newer server")),
             StrTable::LoadStr(StrTable::lumenbox_search_server_too_old)
                 .replace(QLatin1String("{0}"), QStringLiteral("99.0.0-0001")));
    QCOMPARE(TipOf(window, QStringLiteral("Older line")), firmware);
    QCOMPARE(TipOf(window, QStringLiteral("Locked unit")), StrTable::LoadStr(StrTable::lumenbox_search_locked));
    QCOMPARE(TipOf(window, QStringLiteral("Legacy box")),
             StrTable::LoadStr(StrTable::lumenbox_search_model_unsupported));
    QCOMPARE(Column(window, LmxSearchWindow::COL_LOCK).count(QStringLiteral("1")), 1);
    // Firmware build 2056 reports no DNS server of its own.
    QCOMPARE(window->GetResults().last().value(QStringLiteral("dns")).toString(), QString());
    QCOMPARE(window->GetResults().first().value(QStringLiteral("dns")).toString(), QStringLiteral("192.0.2.2"));

    // Addresses sort by their numbers, texts that are none after them. Each row goes in whole:
    // no change of a row already in for the sorted proxy to sort again.
    QSignalSpy changes(window->GetModel(), &QAbstractItemModel::dataChanged);
    window->TakePollReply(true, ParseJsonOk(R"({"lmxList": [{"name": "nine", "ip": "192.0.2.9"},
        {"name": "ten", "ip": "192.0.2.10"}, {"name": "named", "ip": "lumenbox.local"}]})"));
    QCOMPARE(changes.count(), 0);
    QCOMPARE(window->GetReadOffset(), 12);
    window->GetTable()->sortByColumn(LmxSearchWindow::COL_IP, Qt::AscendingOrder);
    const QStringList ips = Column(window, LmxSearchWindow::COL_IP);
    QCOMPARE(ips.mid(0, 3), (QStringList{"192.0.2.9", "192.0.2.10", "192.0.2.41"}));
    QCOMPARE(ips.last(), QStringLiteral("lumenbox.local"));

    // The filter, regardless of case, on every column; OK follows the selection it keeps.
    SelectRow(window, RowOf(window, QStringLiteral("Lobby wall")));
    QVERIFY(window->GetButton(BOTTOM_BTN_OK)->isEnabled());
    window->GetFilterBar()->setText(QStringLiteral("00:11:32:4c:00"));
    QCOMPARE(Column(window, LmxSearchWindow::COL_NAME), QStringList{"Lobby wall"});
    QVERIFY(window->GetButton(BOTTOM_BTN_OK)->isEnabled());
    window->GetFilterBar()->setText(QStringLiteral("LMX300"));
    QVERIFY(!window->GetButton(BOTTOM_BTN_OK)->isEnabled());
    window->GetFilterBar()->setText(QStringLiteral("no such device"));
    QVERIFY(window->IsEmptyPanelShown());
    QCOMPARE(window->GetEmptyPanel()->GetText(), StrTable::LoadStr(StrTable::lumenbox_search_none_found));
    window->GetFilterBar()->clear();
    QVERIFY(!window->IsEmptyPanelShown());

    // A device already on the server is refused in words and the window stays.
    SelectRow(window, RowOf(window, QStringLiteral("Lobby wall")));
    QTest::mouseClick(window->GetButton(BOTTOM_BTN_OK), Qt::LeftButton);
    QVERIFY(window->GetLastMessage());
    QCOMPARE(QTextDocumentFragment::fromHtml(window->GetLastMessage()->GetMsgLabel()->text()).toPlainText(),
             StrTable::LoadStr(StrTable::lumenbox_lmx_has_been_added));
    QCOMPARE(picked.count(), 0);
    QVERIFY(window->isVisible());
    window->GetLastMessage()->close();
    // An addable one is handed over and the window goes.
    const int row = RowOf(window, QStringLiteral("Meeting room"));
    SelectRow(window, row);
    emit window->GetTable()->doubleClicked(window->GetTable()->model()->index(row, LmxSearchWindow::COL_IP));
    QCOMPARE(picked.count(), 1);
    const LMX_INFO info = picked.at(0).at(0).value<LMX_INFO>();
    QCOMPARE(info.value(QStringLiteral("mac")).toString(), QStringLiteral("00:11:32:4C:10:02"));
    QVERIFY(info.value(QStringLiteral("dhcp")).toBool());
    QCOMPARE(info.value(QStringLiteral("maxch")).toInt(), 25);
    QTRY_VERIFY_WITH_TIMEOUT(!window, kWaitMs);
    // Closed after its search ended: no further stop.
    QCOMPARE(Calls("SearchStop"), stops + 1);
    global->SetLMXApp100MinVersion(QString());
    global->SetLMX300MinVersion(QString());
    global->SetVntVersion(QString());
}

void tst_LumenboxControllerSim::searchClosedEarlyStops()
{
    const int stops = Calls("SearchStop");
    QPointer<LmxSearchWindow> window = new LmxSearchWindow(nullptr);
    window->show();
    QTRY_COMPARE_WITH_TIMEOUT(window->GetReadOffset(), 3, kWaitMs);
    QVERIFY(SimState()["search"]["running"].asBool());
    window->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Calls("SearchStop"), stops + 1, kWaitMs);
    QVERIFY(!SimState()["search"]["running"].asBool());
}

void tst_LumenboxControllerSim::searchFailures_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<int>("polls");
    QTest::addColumn<bool>("saysFailed");
    QTest::newRow("start") << QByteArray(R"({"fail": "SearchStart", "code": 117})") << 0 << false;
    QTest::newRow("every poll") << QByteArray(R"({"fail": "SearchInfoGet", "code": 117, "count": 3})") << 3 << true;
    QTest::newRow("one poll, then records") << QByteArray(R"({"fail": "SearchInfoGet", "code": 117})") << 2
                                            << false;
}

void tst_LumenboxControllerSim::searchFailures()
{
    QFETCH(QByteArray, control);
    QFETCH(int, polls);
    QFETCH(bool, saysFailed);
    QVERIFY(Control(QStringLiteral("/__sim/lumenbox"), control.constData()));
    const int before = Calls("SearchInfoGet");
    QPointer<LmxSearchWindow> window = new LmxSearchWindow(nullptr);
    window->show();
    if (polls == 0) {
        // A failed start says so and leaves the window idle: Search tries again.
        QTRY_VERIFY_WITH_TIMEOUT(window->GetLastMessage(), kWaitMs);
        QVERIFY(!window->GetLastMessage()->GetMsgLabel()->text().isEmpty());
        QVERIFY(!window->IsSearching());
        QVERIFY(!window->GetPollTimer()->isActive());
        QVERIFY(window->GetButton(BOTTOM_BTN_SEARCH)->isEnabled());
        window->GetLastMessage()->close();
        QTest::mouseClick(window->GetButton(BOTTOM_BTN_SEARCH), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(window->GetReadOffset(), 3, kWaitMs);
    }
    window->GetPollTimer()->stop();
    for (int i = 0; i < polls; ++i) {
        QTRY_VERIFY_WITH_TIMEOUT(Calls("SearchInfoGet") == before + i + 1 && window->GetPendingRequest() == 0,
                                 kWaitMs);
        if (i + 1 < polls) {
            window->SlotPollingSearchResult();
        }
    }
    if (polls > 0) {
        // After a failed poll the next asks again for the same records (the offsets of the
        // polls the server answered).
        QCOMPARE(QString::fromStdString(VTRYJson::Write(SimState()["search"]["offsets"], true)),
                 saysFailed ? QStringLiteral("[]") : QStringLiteral("[0]"));
    }
    window->SlotStopLmxSearch();
    QTRY_VERIFY_WITH_TIMEOUT(!window->IsSearching(), kWaitMs);
    QCOMPARE(window->IsEmptyPanelShown(), saysFailed);
    QCOMPARE(window->GetModel()->rowCount(), saysFailed ? 0 : 3);
    if (saysFailed) {
        QCOMPARE(window->GetEmptyPanel()->GetText(), StrTable::LoadStr(StrTable::lumenbox_search_failed));
    }
    window->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window, kWaitMs);
}

void tst_LumenboxControllerSim::infoFormPickAndTests()
{
    QWidget host;
    LumenboxController controller(&host);
    QSignalSpy loaded(&controller, &LumenboxController::SigLoadLmxListDone);
    controller.LoadLmxList();
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, kWaitMs);
    LumenboxInfoForm form(nullptr, &controller);
    form.show();
    QTest::mouseClick(form.GetSearchButton(), Qt::LeftButton);
    QPointer<LmxSearchWindow> window;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *search = qobject_cast<LmxSearchWindow *>(top)) {
            window = search;
        }
    }
    QVERIFY(window);
    QTRY_COMPARE_WITH_TIMEOUT(window->GetReadOffset(), 3, kWaitMs);
    window->GetPollTimer()->stop();
    SelectRow(window, RowOf(window, QStringLiteral("Hall display")));
    QTest::mouseClick(window->GetButton(BOTTOM_BTN_OK), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window, kWaitMs);
    QCOMPARE(form.GetName(), QStringLiteral("Hall display"));
    QCOMPARE(form.GetIpEdit()->text(), QStringLiteral("192.0.2.61"));
    QCOMPARE(form.GetModelCombo()->currentData().toString(), QStringLiteral("LMX100"));
    QCOMPARE(form.GetHiddenFields().value(QStringLiteral("mac")).toString(), QStringLiteral("00:11:32:4C:10:01"));
    QVERIFY(!form.IsLocked());

    // A test that succeeds writes what the device says of itself, the fields kept.
    form.GetIpEdit()->setText(QStringLiteral("192.0.2.62"));
    form.SlotTestConnect();
    QVERIFY(!form.GetTestButton()->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(form.GetTestRequest(), 0, kWaitMs);
    QVERIFY(form.GetTestButton()->isEnabled());
    QVERIFY(form.GetTestIndicator()->GetSuccessIcon()->isVisible());
    QCOMPARE(form.GetHiddenFields().value(QStringLiteral("mac")).toString(), QStringLiteral("00:11:32:4C:10:02"));
    QVERIFY(form.GetHiddenFields().value(QStringLiteral("dhcp")).toBool());
    QCOMPARE(form.GetName(), QStringLiteral("Hall display"));
    // One that fails says so and keeps them.
    form.GetIpEdit()->setText(QStringLiteral("192.0.2.99"));
    form.SlotTestConnect();
    QTRY_VERIFY_WITH_TIMEOUT(form.GetLastMessage(), kWaitMs);
    QVERIFY(!form.GetTestIndicator()->GetSuccessIcon()->isVisible());
    QCOMPARE(form.GetHiddenFields().value(QStringLiteral("mac")).toString(), QStringLiteral("00:11:32:4C:10:02"));
    form.GetLastMessage()->close();
    // A second test aborts the first: only its reply counts.
    form.GetIpEdit()->setText(QStringLiteral("192.0.2.99"));
    form.SlotTestConnect();
    form.GetIpEdit()->setText(QStringLiteral("192.0.2.65"));
    form.SlotTestConnect();
    QTRY_COMPARE_WITH_TIMEOUT(form.GetTestRequest(), 0, kWaitMs);
    QCOMPARE(form.GetHiddenFields().value(QStringLiteral("mac")).toString(), QStringLiteral("00:11:32:4C:10:05"));
    QVERIFY(!form.GetLastMessage());
}

namespace {

QString StatusOf(BorvWindow *window)
{
    return window->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText();
}

}  // namespace

void tst_LumenboxControllerSim::editSettingsSaves()
{
    // Generated devices: 1001 a DHCP one, 1002 manual.
    LumenboxListWidget *list = Open({{QStringLiteral("/__sim/lumenbox"), R"({"generate": 3})"}});
    QVERIFY(list);
    QVERIFY(Loaded());
    QVERIFY(SelectEntry("-1", 3));
    QVERIFY(list->SelectIds({1001}));
    QVERIFY(list->GetEditSettingsEntry()->isEnabled());
    list->SlotEditSettings();
    QPointer<LumenboxEditSettings> window = list->GetLastEditSettings();
    QVERIFY(window);
    QVERIFY(window->GetTitleText().endsWith(QStringLiteral(" - Lumenbox 00001")));
    QVERIFY(window->GetSystemForm()->GetDhcpRadio()->isChecked());
    const int edits = Calls("Edit");

    // Nothing changed: said, nothing sent.
    QTest::mouseClick(window->GetButton(BOTTOM_BTN_SAVE), Qt::LeftButton);
    QCOMPARE(StatusOf(window), BorvStatusWidget::StatusText(STATUS_WARN_NO_CHANGE));
    // A name another device has: the field, on its tab, says why at once; nothing is sent.
    window->GetTabs()->setCurrentIndex(1);
    window->GetInfoForm()->GetNameEdit()->setText(QStringLiteral("Lumenbox 00002"));
    QTest::mouseClick(window->GetButton(BOTTOM_BTN_SAVE), Qt::LeftButton);
    QCOMPARE(window->GetTabs()->currentWidget(), static_cast<QWidget *>(window->GetInfoForm()));
    QCOMPARE(StatusOf(window), GeneralRefusal());
    QCOMPARE(ShownReasonField(window), static_cast<QWidget *>(window->GetInfoForm()->GetNameEdit()));
    QCOMPARE(ShownReason(window), StrTable::LoadStr(StrTable::camera_camera_name_repetition));
    QVERIFY(window->GetInfoForm()->GetNameEdit()->hasFocus());
    QCOMPARE(Calls("Edit"), edits);
    // A refusal says the server's reason and keeps the change.
    window->GetInfoForm()->GetNameEdit()->setText(QStringLiteral("Hall 1"));
    QVERIFY(Control(QStringLiteral("/__sim/lumenbox"), R"({"fail": "Edit", "code": 421})"));
    QTest::mouseClick(window->GetButton(BOTTOM_BTN_SAVE), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(window->GetLastMessage(), kWaitMs);
    QVERIFY(!window->IsSaving() && !window->IsMasking());
    QVERIFY(window->GetTabs()->IsDirty());
    window->GetLastMessage()->close();
    // A saved change is the new baseline; the list shows it.
    QSignalSpy saved(window.data(), &LumenboxEditSettings::SigSaveDone);
    QTest::mouseClick(window->GetButton(BOTTOM_BTN_SAVE), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, kWaitMs);
    QCOMPARE(Calls("Edit"), edits + 2);
    const Json::Value device = Device(1001);
    QCOMPARE(QString::fromStdString(device["name"].asString()), QStringLiteral("Hall 1"));
    QVERIFY(device["dhcp"].asBool());
    QCOMPARE(QString::fromStdString(device["ip"].asString()), QStringLiteral("10.1.0.1"));
    QVERIFY(!window->GetTabs()->IsDirty());
    QVERIFY(window->GetTitleText().endsWith(QStringLiteral(" - Hall 1")));
    QTRY_VERIFY_WITH_TIMEOUT(list->GetPendingLoads() == 0, kWaitMs);
    // Close asks while a change is held; Yes closes.
    window->GetSystemForm()->GetTimezoneCombo()->setCurrentIndex(0);
    if (!window->GetTabs()->IsDirty()) {
        window->GetSystemForm()->GetTimezoneCombo()->setCurrentIndex(1);
    }
    QTest::mouseClick(window->GetButton(BOTTOM_BTN_CLOSE), Qt::LeftButton);
    QVERIFY(window->GetLastMessage());
    QVERIFY(window->isVisible());
    emit window->GetLastMessage()->SigYesClicked();
    QTRY_VERIFY_WITH_TIMEOUT(!window, kWaitMs);
    CloseWindow();
}

void tst_LumenboxControllerSim::editSettingsSavesManualDevice_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("found");
    QTest::newRow("fixture device") << QByteArray() << 13 << 1 << true;
    QTest::newRow("generated device") << QByteArray(R"({"generate": 3})") << 3 << 1002 << false;
}

// A device with a manual address, opened and saved with its System Settings tab untouched: the tab
// takes the device's own address, and Test Connection answers for it.
void tst_LumenboxControllerSim::editSettingsSavesManualDevice()
{
    QFETCH(QByteArray, control);
    QFETCH(int, rows);
    QFETCH(int, id);
    QFETCH(bool, found);
    QVERIFY(SignInAtThePresent(true));
    QList<QPair<QString, QByteArray>> controls;
    if (!control.isEmpty()) {
        controls.append({QStringLiteral("/__sim/lumenbox"), control});
    }
    LumenboxListWidget *list = Open(controls);
    QVERIFY(list);
    QVERIFY(Loaded());
    QVERIFY(SelectEntry("-1", rows));
    QVERIFY(list->SelectIds({id}));
    list->SlotEditSettings();
    QPointer<LumenboxEditSettings> window = list->GetLastEditSettings();
    QVERIFY(window);
    const Json::Value before = Device(id);
    QVERIFY(!before["dhcp"].asBool());
    QVERIFY(window->GetSystemForm()->GetManualRadio()->isChecked());
    QVERIFY(!window->GetSystemForm()->IsLocked());

    LumenboxInfoForm *info = window->GetInfoForm();
    info->SlotTestConnect();
    QTRY_COMPARE_WITH_TIMEOUT(info->GetTestRequest(), 0, kWaitMs);
    QCOMPARE(info->GetTestIndicator()->GetSuccessIcon()->isVisible(), found);
    QCOMPARE(info->GetLastMessage() != nullptr, !found);
    if (info->GetLastMessage()) {
        info->GetLastMessage()->close();
    }

    info->GetNameEdit()->setText(QStringLiteral("Renamed unit"));
    QSignalSpy saved(window.data(), &LumenboxEditSettings::SigSaveDone);
    QTest::mouseClick(window->GetButton(BOTTOM_BTN_SAVE), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, kWaitMs);
    const Json::Value after = Device(id);
    QCOMPARE(QString::fromStdString(after["name"].asString()), QStringLiteral("Renamed unit"));
    QCOMPARE(after["ip"], before["ip"]);
    QCOMPARE(after["mask"], before["mask"]);
    QCOMPARE(after["gateway"], before["gateway"]);
    QVERIFY(!after["dhcp"].asBool());
    QVERIFY(!window->GetTabs()->IsDirty());
    window->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window, kWaitMs);
    CloseWindow();
}

// Add through the wizard: a taken name and an address that is no host's are refused on the first
// page; the device the network has at the address fills the pages; the layout page offers the
// model's layout types with "Default"; a refusal keeps the wizard on its last page; the add sends
// the device with its default layout.
void tst_LumenboxControllerSim::addWizardAdds()
{
    QVERIFY(SignInAtThePresent(true));
    LumenboxListWidget *list = Open();
    QVERIFY(list);
    QVERIFY(Loaded());
    list->SlotAddLmx();
    QPointer<LumenboxAddWizard> wizard = list->GetLastAddWizard();
    QVERIFY(wizard);
    QTRY_VERIFY_WITH_TIMEOUT(wizard->isVisible(), kWaitMs);
    QCOMPARE(wizard->GetHeader()->GetTitle(), StrTable::LoadStr(StrTable::lumenbox_add_wizard));
    QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(wizard->GetInfoPage()));
    LumenboxInfoForm *info = wizard->GetInfoPage()->GetForm();
    const int adds = Calls("Add");
    const QList<QPair<QString, QString>> refused{{QStringLiteral("Lobby wall"), QStringLiteral("192.0.2.61")},
                                                 {QStringLiteral("Hall display"), QStringLiteral("127.0.0.9")}};
    for (const auto &entry : refused) {
        info->GetNameEdit()->setText(entry.first);
        info->GetIpEdit()->setText(entry.second);
        QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_NEXT), Qt::LeftButton);
        QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(wizard->GetInfoPage()));
    }
    info->GetNameEdit()->setText(QStringLiteral("Hall display"));
    info->GetIpEdit()->setText(QStringLiteral("192.0.2.61"));
    info->SlotTestConnect();
    QTRY_COMPARE_WITH_TIMEOUT(info->GetTestRequest(), 0, kWaitMs);
    QVERIFY(info->GetTestIndicator()->GetSuccessIcon()->isVisible());
    // The model is the operator's choice (the test leaves the visible fields); the layout page
    // follows it.
    info->GetModelCombo()->setCurrentIndex(info->GetModelCombo()->findData(QStringLiteral("LMX100")));

    QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_NEXT), Qt::LeftButton);
    QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(wizard->GetSystemPage()));
    LumenboxSystemForm *system = wizard->GetSystemPage()->GetForm();
    QVERIFY(system->GetManualRadio()->isChecked());
    QCOMPARE(system->GetIpEdit()->text(), QStringLiteral("192.0.2.61"));
    QCOMPARE(system->GetGatewayEdit()->text(), QStringLiteral("192.0.2.1"));

    QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_NEXT), Qt::LeftButton);
    QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(wizard->GetLayoutPage()));
    QTRY_VERIFY_WITH_TIMEOUT(!wizard->IsMasking(), kWaitMs);
    LayoutForm *layout = wizard->GetLayoutPage()->GetForm();
    QCOMPARE(layout->GetName(), StrTable::LoadStr(StrTable::vtry_common_default));
    const QList<LAYOUT_TYPE> shown = layout->GetShownLayoutTypes();
    QVERIFY(shown.contains(LAYOUT_TYPE_36));
    QVERIFY(!shown.contains(LAYOUT_TYPE_10));

    // A refusal shows the server's reason; the wizard stays with the input.
    QVERIFY(Control(QStringLiteral("/__sim/lumenbox"), R"({"fail": "Add", "code": 421})"));
    QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_FINISH), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(wizard->GetLastMessage(), kWaitMs);
    QVERIFY(!wizard->IsAdding() && !wizard->IsMasking());
    QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(wizard->GetLayoutPage()));
    wizard->GetLastMessage()->close();

    QSignalSpy finished(wizard.data(), &LumenboxAddWizard::SigFinished);
    QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_FINISH), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!wizard, kWaitMs);
    QCOMPARE(Calls("Add"), adds + 2);
    const Json::Value state = SimState();
    Json::Value added;
    for (const Json::Value &device : state["devices"]) {
        if (device["name"].asString() == "Hall display") {
            added = device;
        }
    }
    QVERIFY(added.isObject());
    QCOMPARE(QString::fromStdString(added["ip"].asString()), QStringLiteral("192.0.2.61"));
    QCOMPARE(QString::fromStdString(added["macAddr"].asString()), QStringLiteral("00:11:32:4C:10:01"));
    QCOMPARE(QString::fromStdString(added["platform"].asString()), QStringLiteral("LMX100"));
    QVERIFY(!added["dhcp"].asBool());
    const Json::Value layouts = state["layouts"][std::to_string(added["id"].asInt())];
    QCOMPARE(int(layouts.size()), 1);
    QCOMPARE(QString::fromStdString(layouts[0]["name"].asString()), StrTable::LoadStr(StrTable::vtry_common_default));
    QVERIFY(layouts[0]["isDefault"].asBool());
    CloseWindow();
}

QTEST_MAIN(tst_LumenboxControllerSim)
// A reply keeps the selected devices selected by id wherever they moved to (rows next to each
// other and apart, a device gone, one added before them); with none of them left the first row
// becomes current.
void tst_LumenboxControllerSim::windowKeepsSelectionAcrossReplies()
{
    LumenboxListWidget *list = Open();
    QVERIFY(list);
    QVERIFY(Loaded());
    QVERIFY(SelectEntry("-1", 13));
    const auto reply = [](const QList<int> &ids) {
        Json::Value devices(Json::arrayValue);
        for (int id : ids) {
            Json::Value device(Json::objectValue);
            device["id"] = id;
            device["name"] = id == 107 ? std::string("Spare") : "Decoder " + std::to_string(id);
            device["ip"] = "127.0.0." + std::to_string(id);
            devices.append(device);
        }
        Json::Value data(Json::objectValue);
        data["LMX"] = devices;
        return data;
    };
    const auto selected = [list] {
        QList<int> ids = list->GetSelectedIds();
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    list->GetController()->TakeLmxListReply(true, reply({101, 102, 103, 104, 105, 106}));
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), 6, kWaitMs);
    QVERIFY(list->SelectIds({102, 103, 106}));
    QSignalSpy changed(list->GetListView()->selectionModel(), &QItemSelectionModel::selectionChanged);
    list->GetController()->TakeLmxListReply(true, reply({107, 106, 101, 103, 102}));
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), 5, kWaitMs);
    QCOMPARE(selected(), (QList<int>{102, 103, 106}));
    QVERIFY(changed.count() > 0);
    // The filter narrows the rows (the first device goes): what stays of the selection stays
    // selected.
    list->GetFilterBar()->setText(QStringLiteral("Decoder 10"));
    QCOMPARE(list->GetModel()->rowCount(), 4);
    QCOMPARE(selected(), (QList<int>{102, 103, 106}));
    list->GetFilterBar()->setText(QStringLiteral("127.0.0.103"));
    QCOMPARE(selected(), QList<int>{103});
    list->ClearFilter();
    list->GetController()->TakeLmxListReply(true, reply({108, 109}));
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), 2, kWaitMs);
    QCOMPARE(list->GetListView()->currentIndex().row(), 0);
    QVERIFY(!selected().contains(103));
    CloseWindow();
}

void tst_LumenboxControllerSim::windowShortcutsMadeAndOpened()
{
    LumenboxListWidget *list = Open();
    QVERIFY(list);
    QVERIFY(Loaded());
    QVERIFY(list->GetListView()->GetContextMenu()->GetWidgetByStrId(StrTable::desktop_add_desktop_shortcut));
    QVERIFY(list->GetCategory()->GetContextMenu()->GetWidgetByStrId(StrTable::desktop_add_desktop_shortcut));
    // Two devices of the "Others" entry: one shortcut each, titled and identified by the device,
    // on the window's server.
    QVERIFY(SelectEntry("4", 5));
    QVERIFY(list->SelectIds({3, 9}));
    const QList<Json::Value> items = list->GetShortcutCreator()->MakeListItemShortcuts();
    QCOMPARE(items.size(), 2);
    QList<int> ids;
    for (const Json::Value &item : items) {
        ids << item["param"]["itemId"].asInt();
        QVERIFY(item["param"]["blCmsApp"].asBool());
        QVERIFY(item["param"]["crvId"].isInt());
        QCOMPARE(item["param"]["crvId"].asInt(), 0);
        QVERIFY(!item["title"].asString().empty());
    }
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, (QList<int>{3, 9}));
    const Json::Value device3 = items.at(0)["param"]["itemId"].asInt() == 3 ? items.at(0) : items.at(1);
    QCOMPARE(device3["title"].asString(), std::string("Loading dock"));
    // The tree's entry: the status tree's "Others".
    const Json::Value others = list->GetShortcutCreator()->MakeCategItemShortcut();
    QCOMPARE(others["param"]["categInfo"]["type"].asString(), std::string("lmx_status"));
    QCOMPARE(others["param"]["categInfo"]["entryVal"].asString(), std::string("4"));
    QVERIFY(others["param"]["blCmsApp"].asBool());
    QCOMPARE(others["param"]["crvId"].asInt(), 0);
    // The LMX300 entry of the model tree.
    list->GetModelEntry()->click();
    QTRY_COMPARE_WITH_TIMEOUT(JsonIn(list->GetCategory()->GetCurrentEntry(), "category", ""),
                              std::string("lmx_model"), kWaitMs);
    QVERIFY(SelectEntry("LMX300", 5));
    const Json::Value lmx300 = list->GetShortcutCreator()->MakeCategItemShortcut();
    QCOMPARE(lmx300["param"]["categInfo"]["type"].asString(), std::string("lmx_model"));
    QCOMPARE(lmx300["param"]["categInfo"]["entryVal"].asString(), std::string("LMX300"));

    // Opened on the model tree with a filter text: the status tree's "Others", filter emptied.
    list->GetFilterBar()->setText(QStringLiteral("dhcp"));
    list->LaunchCustom(others);
    QTRY_COMPARE_WITH_TIMEOUT(list->GetCategoryType(), QStringLiteral("lmx_status"), kWaitMs);
    QVERIFY(list->GetStatusEntry()->isChecked() && !list->GetModelEntry()->isChecked());
    QTRY_COMPARE_WITH_TIMEOUT(JsonIn(list->GetCategory()->GetCurrentEntry(), "entry", ""), std::string("4"),
                              kWaitMs);
    QVERIFY(list->GetFilterBar()->text().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), 5, kWaitMs);
    // A device's shortcut selects that device alone among all.
    list->LaunchCustom(device3);
    QTRY_COMPARE_WITH_TIMEOUT(list->GetSelectedIds(), QList<int>{3}, kWaitMs);
    QCOMPARE(list->GetModel()->rowCount(), 13);

    // A window opened for a shortcut launches when its first list is in.
    list = Open();
    QVERIFY(list);
    QVERIFY(list->GetPendingLoads() != 0);
    list->LaunchCustom(lmx300);
    QVERIFY(Loaded());
    QTRY_COMPARE_WITH_TIMEOUT(JsonIn(list->GetCategory()->GetCurrentEntry(), "entry", ""),
                              std::string("LMX300"), kWaitMs);
    QCOMPARE(list->GetCategoryType(), QStringLiteral("lmx_model"));
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), 5, kWaitMs);
    CloseWindow();
}

void tst_LumenboxControllerSim::windowFilterGivesUpFocus()
{
    LumenboxListWidget *list = Open();
    QVERIFY(list);
    QVERIFY(Loaded());
    QVERIFY(SelectEntry("-1", 13));
    list->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(list->window()));
    BorvFilterTextBar *filter = list->GetFilterBar();
    const auto focusFilter = [filter] {
        filter->setFocus(Qt::MouseFocusReason);
        return QTest::qWaitFor([filter] { return filter->hasFocus(); }, kWaitMs);
    };
    // A press on the filter itself keeps the focus; one elsewhere in the window takes it, also
    // where nothing takes the focus itself (the button bar between its buttons, the header).
    QVERIFY(focusFilter());
    QTest::mouseClick(filter, Qt::LeftButton, Qt::NoModifier, filter->rect().center());
    QVERIFY(filter->hasFocus());
    QWidget *bar = list->GetAddButton()->parentWidget();
    const QPoint between((list->GetLockMenu()->geometry().right() + filter->geometry().left()) / 2,
                         bar->height() / 2);
    QVERIFY(!bar->childAt(between) || bar->childAt(between)->focusPolicy() == Qt::NoFocus);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, between);
    QVERIFY(!filter->hasFocus());
    QVERIFY(focusFilter());
    QTest::mouseClick(list->GetHeader(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!filter->hasFocus());
    // A row takes it as the list takes the focus.
    QVERIFY(focusFilter());
    QWidget *viewport = list->GetListView()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier,
                      list->GetListView()->visualRect(list->GetModel()->index(0, 0)).center());
    QVERIFY(!filter->hasFocus());
    CloseWindow();
}

#include "tst_LumenboxControllerSim.moc"
