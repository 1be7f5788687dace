// The System app's Network tab against the simulator, in the window the main menu opens: the
// interface rows (bond first, display names, link texts, lost link, unknown speed, IPv6, bond
// members), the refresh every 5000 ms run by the test (the rows rewritten in place: selection
// and expanded rows kept), a failed first load told in the tab and recovered by the refresh or
// by Retry, a failed later load keeping the rows, and Edit enabled for exactly one row; the
// interface editor: opened by Edit and a double click with the refresh held, its pages loaded on
// first show, each combination of changed pages saved, a failed save naming its page, a bad
// gateway refused on its own tab; the 802.1X page set, tested, saved and reopened (the passwords
// only encrypted on the wire, never in the journal), a certificate imported, refused and
// removed; the service-order window: loaded and sorted, moves and the unchanged state, the save body, IPv6,
// the hint of an empty order, a failed save, and Cancel asking; the System window and the editor
// opened within a full-HD desktop at scale 1 and 2, buttons and rows uncut; a save that moves the
// server to 127.0.0.2 (the simulator's second listener) followed there on the test's clock, with
// the mask, the package's wait, the sign-in again there, and every way it may end told in words.
#include <QLabel>
#include <QPointer>
#include <QStandardItemModel>
#include <QTextDocumentFragment>
#include <QtTest>

#include <json/json.h>

#include <functional>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/system/AuthUploadWin.h"
#include "apps/system/DisplayField.h"
#include "apps/system/NetAddressMove.h"
#include "apps/system/NetEditAuth.h"
#include "apps/system/NetEditIPv6.h"
#include "apps/system/NetInterfaceInfo.h"
#include "apps/system/NetSettingHelper.h"
#include "apps/system/NetworkEditWindow.h"
#include "apps/system/NetworkIPv4.h"
#include "apps/system/NetworkListDelegate.h"
#include "apps/system/NetworkServiceOrder.h"
#include "apps/system/SysFirmwareWidget.h"
#include "apps/system/SysInfoWidget.h"
#include "apps/system/SysLoadFailedPanel.h"
#include "apps/system/SysNetworkWidget.h"
#include "apps/system/SysTimeWidget.h"
#include "apps/system/SystemWidget.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvNetworkCertRelay.h"
#include "webapi/BorvNetworkMgr.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvFileButton.h"
#include "widget/button/BorvHeaderButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/itemview/BorvListView.h"
#include "widget/itemview/BorvTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/progress/BorvProgressWidget.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowHeader.h"

using TestSupport::kWaitMs;

namespace {

struct Step
{
    int ms;
    QPointer<QObject> receiver;
    std::function<void()> run;
};

void DropBoxes()
{
    QList<QPointer<BorvMsgWidget>> boxes;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget))
            boxes << box;
    }
    for (const QPointer<BorvMsgWidget> &box : boxes)
        delete box.data();
}

QList<BorvMsgWidget *> Boxes()
{
    QList<BorvMsgWidget *> boxes;
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *box = qobject_cast<BorvMsgWidget *>(widget);
        if (box && box->isVisible())
            boxes << box;
    }
    return boxes;
}

// Where a widget's whole rect would show, in the main dialog's coordinates, and whether none of
// it is cut by a parent.
bool WhollyShown(QWidget *widget, QWidget *dialog, QRect *shown)
{
    QRect rect(QPoint(0, 0), widget->size());
    QRect clipped = rect;
    for (QWidget *w = widget; w && w != dialog; w = w->parentWidget()) {
        rect.translate(w->pos());
        clipped.translate(w->pos());
        if (w->parentWidget())
            clipped &= QRect(QPoint(0, 0), w->parentWidget()->size());
    }
    *shown = clipped;
    return widget->isVisible() && clipped == rect;
}

}  // namespace

class tst_SystemNetworkSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void interfaceRows();
    void refreshKeepsSelectionAndExpansion();
    void refreshOnlyWhileShown();
    void reopenedOnItsTab();
    void failedFirstLoadRecovers();
    void failedLaterLoadKeepsRows();
    void editForOneRow();
    void editorSaysSaveAndClose();
    void editorSaves_data();
    void editorSaves();
    void editorFailedSave_data();
    void editorFailedSave();
    void editorSavesIpv4Form_data();
    void editorSavesIpv4Form();
    void editorSavesIpv6Setup_data();
    void editorSavesIpv6Setup();
    void editorRefusesBadGateway();
    void editorRefusesBadAddress_data();
    void editorRefusesBadAddress();
    void editorRefusalReasons_data();
    void editorRefusalReasons();
    void editorRedirectWithoutAddress_data();
    void editorRedirectWithoutAddress();
    void saveFollowsTheServer_data();
    void saveFollowsTheServer();
    void gatewayInNetwork_data();
    void gatewayInNetwork();
    void serviceOrder();
    void serviceOrderEmptyAndFailed();
    void windowsFitTheDesktop_data();
    void windowsFitTheDesktop();
    void authSetTestedAndReopened();
    void authCertificates();
    void authFailedLoad();

private:
    void SetUpDesktop(const QRect &screen, int taskbarHeight);
    SysNetworkWidget *OpenNetwork(const QSize &size = QSize(1200, 800));
    int ListCalls(const char *call);
    Json::Value LastCall(const char *call);
    AuthUploadWin *OpenUpload(NetEditAuth *page, NetEditAuth::FormEntry entry, const QString &file);
    void Control(const char *json);
    bool Refresh(SysNetworkWidget *tab);
    NetworkEditWindow *OpenEditor(SysNetworkWidget *tab, int row);
    bool RunMoveStep(int ms);
    QStringList HostsOf(const std::string &api);

    SimServer m_sim;
    QList<Step> m_moveSteps;
    FakeMainDialog *m_dialog = nullptr;
    QPointer<SystemWidget> m_window;
    QList<Step> m_steps;
};

void tst_SystemNetworkSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    // The second listener stands in for the address a save moves the server to.
    QVERIFY2(m_sim.Start({QStringLiteral("--second-address"), QStringLiteral("127.0.0.2")}),
             qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    CrvmNetSettingHelper::SetScheduler([this](int ms, QObject *receiver, std::function<void()> run) {
        m_moveSteps.append({ms, receiver, std::move(run)});
    });
}

void tst_SystemNetworkSim::cleanupTestCase()
{
    CrvmNetSettingHelper::SetScheduler(CrvmNetSettingHelper::Scheduler());
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_SystemNetworkSim::init()
{
    RecSimSession::SignIn(m_sim, "admin", true);
    if (QTest::currentTestFailed())
        return;
    m_steps.clear();
    m_moveSteps.clear();
    SetUpDesktop(QRect(0, 0, 1600, 1000), 30);
}

void tst_SystemNetworkSim::SetUpDesktop(const QRect &screen, int taskbarHeight)
{
    m_dialog = new FakeMainDialog({screen}, taskbarHeight);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

void tst_SystemNetworkSim::cleanup()
{
    DropBoxes();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The System window on its Network tab, of the given size (an invalid one: as it opens).
SysNetworkWidget *tst_SystemNetworkSim::OpenNetwork(const QSize &size)
{
    auto *window = qobject_cast<SystemWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_SYSTEM, 0, nullptr));
    if (!window)
        return nullptr;
    m_window = window;
    if (size.isValid())
        window->resize(size);
    window->Show(nullptr);
    window->GetTabs()->SetCurrentWidget(window->GetNetworkTab());
    // The tab loads as it is first shown.
    if (window->GetInfoTab()->GetTimer())
        window->GetInfoTab()->GetTimer()->stop();
    SysNetworkWidget *tab = window->GetNetworkTab();
    // The refresh runs when the test says.
    tab->GetTimer()->stop();
    return tab;
}

int tst_SystemNetworkSim::ListCalls(const char *call)
{
    int count = 0;
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/network"));
    for (const Json::Value &entry : state["data"]["calls"]) {
        if (entry["call"].asString() == call)
            ++count;
    }
    return count;
}

// The parameters of the last call of a kind, as the simulator got them.
Json::Value tst_SystemNetworkSim::LastCall(const char *call)
{
    Json::Value last;
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/network"));
    for (const Json::Value &entry : state["data"]["calls"]) {
        if (entry["call"].asString() == call)
            last = entry["params"];
    }
    return last;
}

void tst_SystemNetworkSim::Control(const char *json)
{
    Json::Value body;
    Json::Reader().parse(json, body);
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/network"), body)["success"].asBool());
}

// One refresh, as the 5000 ms timer runs it; true once both lists have answered.
bool tst_SystemNetworkSim::Refresh(SysNetworkWidget *tab)
{
    const int ethernet = ListCalls("ethernet");
    const int bond = ListCalls("bond");
    QSignalSpy done(tab->GetHelper(), &NetSettingHelper::SigLoadNetworkDone);
    QSignalSpy failed(tab->GetHelper(), &NetSettingHelper::SigLoadNetworkFailed);
    tab->GetHelper()->SlotLoadNetWork();
    const bool answered = QTest::qWaitFor([&] { return done.count() + failed.count() == 1; }, kWaitMs);
    // A failed list aborts the other one, which may then never reach the server; an aborted
    // request of an earlier refresh may still arrive now. Only a refresh that showed rows is
    // sure to have asked for the bonds.
    const int bonds = ListCalls("bond") - bond;
    const bool asked = ListCalls("ethernet") == ethernet + 1 && (failed.count() ? bonds >= 0 : bonds >= 1);
    if (!answered || !asked)
        qWarning("refresh: answered %d done %d failed %d ethernet %d->%d bond %d->%d", answered, int(done.count()),
                 int(failed.count()), ethernet, ListCalls("ethernet"), bond, ListCalls("bond"));
    return answered && asked;
}

void tst_SystemNetworkSim::interfaceRows()
{
    SysNetworkWidget *tab = OpenNetwork();
    QVERIFY(tab);
    QVERIFY(QTest::qWaitFor([tab] { return !tab->IsLoading(); }, kWaitMs));
    QVERIFY(tab->GetListView()->isVisible());
    QVERIFY(tab->GetButtonBar()->isVisible());
    QVERIFY(!m_window->IsMasking());
    QCOMPARE(tab->GetTimer()->interval(), 5000);
    QStandardItemModel *model = tab->GetModel();
    QStringList names, states, links;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        names << index.data(NET_ROLE_DISPLAY_NAME).toString();
        states << NetworkListDelegate::GetStatusString(index.data(NET_ROLE_STATUS).toString());
        links << index.data(NET_ROLE_LINK_TEXT).toString();
    }
    // Six LAN ports in all (the bond's two members counted): numbered by their names.
    QCOMPARE(names, (QStringList{"Bond 1", "LAN 1", "LAN 2", "LAN 5", "LAN 6"}));
    QCOMPARE(states, (QStringList{"Connected", "Connected", "Connected", "Disconnected", "Connecting"}));
    QCOMPARE(links, (QStringList{"2000 Mbps, Full duplex, MTU 1500, Failed to establish IEEE 802.3ad connection.",
                                 "1000 Mbps, Full duplex, MTU 1500", "10000 Mbps, Full duplex, MTU 9000", "--", "--"}));
    const QModelIndex bond = model->index(0, 0);
    QCOMPARE(NetworkListDelegate::GetInterfaceWithinBond(bond), 2);
    const QVariantList slaves = bond.data(NET_ROLE_SLAVES).toList();
    QCOMPARE(slaves.at(0).value<BondSlave>().strName, QString("LAN 3"));
    QCOMPARE(slaves.at(1).value<BondSlave>().strLinkStatus, QString("--"));
    QCOMPARE(NetworkListDelegate::DetailValues(model->index(1, 0)),
             (QStringList{"No", "192.168.10.20", "255.255.255.0", "fe80::211:32ff:fe0a:1b20/64",
                          "1000 Mbps, Full duplex, MTU 1500"}));
    // No "ipv6" member, and an empty one: "--" both.
    QCOMPARE(NetworkListDelegate::DetailValues(model->index(3, 0)).at(3), QString("--"));
    QCOMPARE(NetworkListDelegate::DetailValues(model->index(4, 0)).at(3), QString("--"));
    QCOMPARE(NetworkListDelegate::IconKey(model->index(3, 0)), int(SKIN_SYSTEM::LAN_DISCONNECT));
    QCOMPARE(NetworkListDelegate::IconKey(bond), int(SKIN_SYSTEM::BOND_CONNECT));
    // Expanded, the bond's row holds its member table above the details.
    const int collapsed = tab->GetListView()->visualRect(bond).height();
    tab->SlotToggleExpList(bond);
    QCoreApplication::processEvents();
    const auto list = [](int key) { return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, key); };
    const auto table = [](int key) { return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_TABLE, key); };
    const int members = 2 * table(SKIN_BORV_TABLE::TABLE_ROW_HEIGHT) + table(SKIN_BORV_TABLE::TABLE_HEADER_HEIGHT) +
                        list(SKIN_BORV_LIST::EXPLIST_TOP_PADDING);
    QCOMPARE(NetworkListDelegate::InterfaceTabeSizeHint(bond), members);
    QCOMPARE(tab->GetListView()->visualRect(bond).height(),
             collapsed + list(SKIN_BORV_LIST::EXPLIST_TOP_PADDING) + 5 * list(SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT) +
                 list(SKIN_BORV_LIST::EXPLIST_BOTTOM_PADDING) + members);
    // A row without members expands by the details alone.
    const QModelIndex lan = model->index(1, 0);
    const int lanCollapsed = tab->GetListView()->visualRect(lan).height();
    tab->SlotToggleExpList(lan);
    QCoreApplication::processEvents();
    QCOMPARE(NetworkListDelegate::InterfaceTabeSizeHint(lan), 0);
    QCOMPARE(tab->GetListView()->visualRect(lan).height(),
             lanCollapsed + list(SKIN_BORV_LIST::EXPLIST_TOP_PADDING) + 5 * list(SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT) +
                 list(SKIN_BORV_LIST::EXPLIST_BOTTOM_PADDING));
    NetInterfaceInfo info;
    info.SetDataByIndex(model->index(2, 0));
    QCOMPARE(info.strIfName, QString("eth1"));
    QCOMPARE(info.mtu, 9000);
    QCOMPARE(info.vlanId, 12);
    QVERIFY(info.blUseDhcp);
    QVERIFY(info.blEnableVlan);
}

void tst_SystemNetworkSim::refreshKeepsSelectionAndExpansion()
{
    SysNetworkWidget *tab = OpenNetwork();
    QVERIFY(tab);
    QVERIFY(QTest::qWaitFor([tab] { return !tab->IsLoading(); }, kWaitMs));
    QStandardItemModel *model = tab->GetModel();
    tab->GetListView()->setCurrentIndex(model->index(3, 0));
    tab->SlotToggleExpList(model->index(0, 0));
    Control(R"({"link": {"ifname": "eth4", "status": "connected", "speed": 100, "duplex": true}})");
    QVERIFY(Refresh(tab));
    QCOMPARE(model->rowCount(), 5);
    QCOMPARE(model->index(3, 0).data(NET_ROLE_STATUS).toString(), QString("connected"));
    QCOMPARE(model->index(3, 0).data(NET_ROLE_LINK_TEXT).toString(), QString("100 Mbps, Full duplex, MTU 1500"));
    QCOMPARE(tab->GetListView()->selectionModel()->selectedIndexes(), QModelIndexList{model->index(3, 0)});
    QVERIFY(model->index(0, 0).data(NET_ROLE_EXPANDED).toBool());
    QVERIFY(!model->index(1, 0).data(NET_ROLE_EXPANDED).toBool());
    QVERIFY(tab->GetEditButton()->isEnabled());
}

void tst_SystemNetworkSim::failedFirstLoadRecovers()
{
    Control(R"({"fail": "ethernet", "count": 2, "code": 105})");
    SysNetworkWidget *tab = OpenNetwork();
    QVERIFY(tab);
    QVERIFY(QTest::qWaitFor([tab] { return tab->IsLoadFailed(); }, kWaitMs));
    QCOMPARE(tab->GetFailedPanel()->GetMessage(), QString("Unable to load the server's network interfaces."));
    QVERIFY(tab->GetFailedPanel()->isVisible());
    QVERIFY(!tab->GetListView()->isVisible());
    QVERIFY(!m_window->IsMasking());
    QVERIFY(tab->IsLoading());
    // The refresh goes on behind the panel: a failing one changes nothing, the next one shows.
    QVERIFY(Refresh(tab));
    QVERIFY(tab->IsLoadFailed());
    QVERIFY(Refresh(tab));
    QVERIFY(!tab->IsLoadFailed());
    QVERIFY(!tab->IsLoading());
    QVERIFY(tab->GetListView()->isVisible());
    QCOMPARE(tab->GetModel()->rowCount(), 5);
}

void tst_SystemNetworkSim::failedLaterLoadKeepsRows()
{
    SysNetworkWidget *tab = OpenNetwork();
    QVERIFY(tab);
    QVERIFY(QTest::qWaitFor([tab] { return !tab->IsLoading(); }, kWaitMs));
    Control(R"({"fail": "bond"})");
    Control(R"({"link": {"ifname": "eth4", "status": "connected"}})");
    QVERIFY(Refresh(tab));
    QCOMPARE(tab->GetModel()->rowCount(), 5);
    QCOMPARE(tab->GetModel()->index(3, 0).data(NET_ROLE_STATUS).toString(), QString("connection_lost"));
    QVERIFY(!tab->IsLoadFailed());
    QVERIFY(tab->GetListView()->isVisible());
    QVERIFY(Boxes().isEmpty());
}

void tst_SystemNetworkSim::editForOneRow()
{
    SysNetworkWidget *tab = OpenNetwork();
    QVERIFY(tab);
    QVERIFY(QTest::qWaitFor([tab] { return !tab->IsLoading(); }, kWaitMs));
    BorvListView *list = tab->GetListView();
    list->clearSelection();
    QVERIFY(!tab->GetEditButton()->isEnabled());
    // A stale double click with the button disabled does nothing but log.
    tab->SlotEditNetwork();
    QVERIFY(Boxes().isEmpty());
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->selectionModel()->select(QItemSelection(tab->GetModel()->index(0, 0), tab->GetModel()->index(1, 0)),
                                   QItemSelectionModel::Select);
    QVERIFY(!tab->GetEditButton()->isEnabled());
    list->selectionModel()->select(tab->GetModel()->index(1, 0), QItemSelectionModel::ClearAndSelect);
    QVERIFY(tab->GetEditButton()->isEnabled());
    tab->GetEditButton()->click();
    NetworkEditWindow *editor = tab->GetEditor();
    QVERIFY(editor);
    QVERIFY(editor->windowTitle().endsWith(QStringLiteral(" - LAN 1")));
    QVERIFY(QTest::qWaitFor([editor] { return !editor->IsMasking(); }, kWaitMs));
    QCOMPARE(editor->GetIPv4Page()->GetAddressEdit()->text(), QString("192.168.10.20"));
    // The list holds still while the editor is open; closing it loads the list and starts the
    // refresh again.
    QVERIFY(!tab->GetTimer()->isActive());
    const int loads = ListCalls("ethernet");
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!tab->GetEditor());
    QVERIFY(tab->GetTimer()->isActive());
    QTRY_COMPARE_WITH_TIMEOUT(ListCalls("ethernet"), loads + 1, kWaitMs);
    // A double click opens it too.
    tab->GetTimer()->stop();
    const QRect rect = list->visualRect(tab->GetModel()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.topLeft() + QPoint(20, 10));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.topLeft() + QPoint(20, 10));
    QVERIFY(tab->GetEditor());
    QVERIFY(tab->GetEditor()->windowTitle().endsWith(QStringLiteral(" - Bond 1")));
}

NetworkEditWindow *tst_SystemNetworkSim::OpenEditor(SysNetworkWidget *tab, int row)
{
    tab->GetListView()->selectionModel()->select(tab->GetModel()->index(row, 0), QItemSelectionModel::ClearAndSelect);
    tab->GetEditButton()->click();
    NetworkEditWindow *editor = tab->GetEditor();
    if (!editor || !QTest::qWaitFor([editor] { return !editor->IsMasking(); }, kWaitMs))
        return nullptr;
    return editor;
}

// The editor's buttons say Save and Close, as every other editor's (they said OK and Cancel).
// The list is polled only while the Network tab is in front; in front again it loads at once.
void tst_SystemNetworkSim::refreshOnlyWhileShown()
{
    auto *window = qobject_cast<SystemWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_SYSTEM, 0, nullptr));
    QVERIFY(window);
    m_window = window;
    window->Show(nullptr);
    const QList<Step> steps = m_steps;
    m_steps.clear();
    for (const Step &step : steps) {
        if (step.receiver)
            step.run();
    }
    if (window->GetInfoTab()->GetTimer())
        window->GetInfoTab()->GetTimer()->stop();
    SysNetworkWidget *tab = window->GetNetworkTab();
    // Behind the information tab the network tab is not built: it neither loads nor polls.
    QCOMPARE(window->GetTabs()->currentWidget(), static_cast<QWidget *>(window->GetInfoTab()));
    QVERIFY(!tab->IsInitialised());
    window->GetTabs()->SetCurrentWidget(tab);
    QVERIFY(tab->IsInitialised());
    QVERIFY(tab->GetTimer()->isActive());
    QVERIFY(QTest::qWaitFor([tab] { return !tab->IsLoading(); }, kWaitMs));
    auto *helper = qobject_cast<CrvmNetSettingHelper *>(tab->GetHelper());
    const int loads = helper->GetListLoadCount();
    QVERIFY(loads >= 1);
    window->GetTabs()->SetCurrentWidget(window->GetTimeTab());
    QVERIFY(!tab->GetTimer()->isActive());
    QCOMPARE(helper->GetListLoadCount(), loads);
    window->GetTabs()->SetCurrentWidget(tab);
    QVERIFY(tab->GetTimer()->isActive());
    QCOMPARE(helper->GetListLoadCount(), loads + 1);
}

// The window's state names the tab in front, and a window opened from it (as the re-sign-in
// after a network move opens it) shows that tab.
void tst_SystemNetworkSim::reopenedOnItsTab()
{
    SysNetworkWidget *tab = OpenNetwork();
    QVERIFY(tab);
    Json::Value state(Json::objectValue);
    m_window->AppendAppParams(state);
    QCOMPARE(state["tab"].asInt(), int(SystemWidget::TAB_NETWORK));
    m_window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto *window = qobject_cast<SystemWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_SYSTEM, 0, nullptr));
    QVERIFY(window);
    m_window = window;
    window->Restore(state);
    window->Show(nullptr);
    QCOMPARE(window->GetTabs()->currentWidget(), static_cast<QWidget *>(window->GetNetworkTab()));
    // A state without a tab, or with one out of range, leaves the first.
    Json::Value outOfRange(Json::objectValue);
    outOfRange["tab"] = 9;
    window->Restore(outOfRange);
    QCOMPARE(window->GetTabs()->currentWidget(), static_cast<QWidget *>(window->GetNetworkTab()));
}

void tst_SystemNetworkSim::editorSaysSaveAndClose()
{
    SysNetworkWidget *tab = OpenNetwork();
    QVERIFY(QTest::qWaitFor([tab] { return !tab->IsLoading(); }, kWaitMs));
    NetworkEditWindow *editor = OpenEditor(tab, 1);
    QVERIFY(editor);
    QMap<int, QAbstractButton *> byPlace;
    for (QAbstractButton *button : editor->GetBottomBar()->findChildren<QAbstractButton *>()) {
        if (button->isVisibleTo(editor) && !button->text().isEmpty())
            byPlace.insert(button->mapTo(editor, QPoint(0, 0)).x(), button);
    }
    QStringList texts;
    for (QAbstractButton *button : byPlace)
        texts << button->text();
    QCOMPARE(texts, (QStringList{QStringLiteral("Save"), QStringLiteral("Close")}));
}

void tst_SystemNetworkSim::editorSaves_data()
{
    QTest::addColumn<bool>("ipv4");
    QTest::addColumn<bool>("ipv6");
    QTest::addColumn<bool>("auth");
    QTest::newRow("nothing changed") << false << false << false;
    QTest::newRow("IPv4 alone") << true << false << false;
    QTest::newRow("IPv6 alone") << false << true << false;
    QTest::newRow("802.1X alone") << false << false << true;
    QTest::newRow("IPv4 with the other pages") << true << true << true;
}

void tst_SystemNetworkSim::editorSaves()
{
    QFETCH(bool, ipv4);
    QFETCH(bool, ipv6);
    QFETCH(bool, auth);
    SysNetworkWidget *tab = OpenNetwork();
    QVERIFY(QTest::qWaitFor([tab] { return !tab->IsLoading(); }, kWaitMs));
    QPointer<NetworkEditWindow> editor = OpenEditor(tab, 1);
    QVERIFY(editor);
    // The IPv6 and 802.1X pages load once, when the window is first shown.
    QCOMPARE(ListCalls("ipv6_get"), 1);
    QCOMPARE(ListCalls("auth_get"), 1);
    QStringList titles;
    for (int i = 0; i < editor->GetTabs()->count(); ++i)
        titles << editor->GetTabs()->tabText(i);
    QCOMPARE(titles, (QStringList{"IPv4", "IPv6", "802.1X"}));
    QCOMPARE(editor->GetIPv6Page()->GetTypeCombo()->currentData().toString(), QString("auto"));

    if (ipv4)
        editor->GetIPv4Page()->GetDnsEdit()->setText(QStringLiteral("192.168.10.53"));
    if (ipv6) {
        editor->GetIPv6Page()->GetTypeCombo()->setCurrentIndex(2);
        editor->GetIPv6Page()->GetAddressEdit()->setText(QStringLiteral("fd00::20"));
    }
    if (auth)
        editor->GetAuthPage()->GetEnableBox()->setChecked(true);
    auto *helper = qobject_cast<CrvmNetSettingHelper *>(tab->GetHelper());
    QVERIFY(helper);
    const int loads = helper->GetListLoadCount();
    QTest::mouseClick(editor->GetButton(BOTTOM_BTN_SAVE), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(editor.isNull() || !editor->isVisible(), kWaitMs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(editor.isNull());
    // The list loads once after the save: by the save of the interface, or by the close.
    QCOMPARE(helper->GetListLoadCount(), loads + 1);
    QCOMPARE(ListCalls("ethernet_set"), ipv4 ? 1 : 0);
    QCOMPARE(ListCalls("ipv6_set"), ipv6 ? 1 : 0);
    QCOMPARE(ListCalls("auth_set"), auth ? 1 : 0);
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/network"))["data"];
    QCOMPARE(QString::fromStdString(state["ethernet"][0]["dns"].asString()),
             QString(ipv4 ? "192.168.10.53" : "192.168.10.1"));
    QCOMPARE(state["ethernet"][0]["ip"].asString(), std::string("192.168.10.20"));
    if (ipv6)
        QCOMPARE(state["ipv6"]["eth0"]["ip"].asString(), std::string("fd00::20"));
    if (auth)
        QVERIFY(state["auth"]["eth0"]["enable"].asBool());
}

void tst_SystemNetworkSim::editorFailedSave_data()
{
    QTest::addColumn<QString>("failures");  // the save calls that fail
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("ipv4");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("text");  // what follows the prefix; empty: the server's text
    const QString failed = StrTable::LoadStr(StrTable::common_error_system);
    QTest::newRow("IPv4 and IPv6 fail: IPv4 is named") << "ethernet_set ipv6_set" << 117 << true << "IPv4: "
                                                       << QString();
    QTest::newRow("IPv6 fails, 802.1X saved") << "ipv6_set" << 117 << false << "IPv6: " << failed;
    QTest::newRow("IPv6 refuses a link-local address")
        << "ipv6_set" << 4315 << false << "IPv6: " << StrTable::LoadStr(StrTable::system_ipv6_err_link_local);
    QTest::newRow("802.1X fails beside IPv4") << "auth_set" << 117 << true << "802.1X: " << failed;
}

void tst_SystemNetworkSim::editorFailedSave()
{
    QFETCH(QString, failures);
    QFETCH(int, code);
    QFETCH(bool, ipv4);
    QFETCH(QString, prefix);
    QFETCH(QString, text);
    SysNetworkWidget *tab = OpenNetwork();
    QVERIFY(QTest::qWaitFor([tab] { return !tab->IsLoading(); }, kWaitMs));
    NetworkEditWindow *editor = OpenEditor(tab, 1);
    QVERIFY(editor);
    for (const QString &call : failures.split(QLatin1Char(' ')))
        Control(QStringLiteral(R"({"fail": "%1", "code": %2})").arg(call).arg(code).toUtf8().constData());
    if (ipv4)
        editor->GetIPv4Page()->GetDnsEdit()->setText(QStringLiteral("192.168.10.53"));
    editor->GetIPv6Page()->GetTypeCombo()->setCurrentIndex(0);
    editor->GetAuthPage()->GetEnableBox()->setChecked(true);
    QTest::mouseClick(editor->GetButton(BOTTOM_BTN_SAVE), Qt::LeftButton);
    QVERIFY(editor->IsSaving());
    QVERIFY(QTest::qWaitFor([editor] { return !editor->IsSaving(); }, kWaitMs));
    QVERIFY(editor->isVisible());
    QVERIFY(!editor->IsMasking());
    QVERIFY2(editor->SaveErrorText().startsWith(prefix), qPrintable(editor->SaveErrorText()));
    if (!text.isEmpty())
        QCOMPARE(editor->SaveErrorText(), prefix + text);
    QCOMPARE(editor->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), editor->SaveErrorText());
    // The entries stay, and Close asks before dropping them.
    QCOMPARE(editor->GetIPv4Page()->GetDnsEdit()->text(), QString(ipv4 ? "192.168.10.53" : "192.168.10.1"));
    QVERIFY(Boxes().isEmpty());
    QTest::mouseClick(editor->GetButton(BOTTOM_BTN_CLOSE), Qt::LeftButton);
    QCOMPARE(Boxes().size(), 1);
    QVERIFY(editor->isVisible());
}

void tst_SystemNetworkSim::editorSavesIpv4Form_data()
{
    QTest::addColumn<bool>("dhcp");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<int>("vlanId");  // VLAN on when not 0
    QTest::newRow("a fixed address") << false << "192.168.10.30" << "192.168.10.254" << 0;
    QTest::newRow("DHCP") << true << "" << "" << 0;
    QTest::newRow("VLAN with its ID") << false << "192.168.10.20" << "192.168.10.1" << 4094;
}

// The IPv4 page's form is saved on the server as chosen, and shown so when the editor opens again.
void tst_SystemNetworkSim::editorSavesIpv4Form()
{
    QFETCH(bool, dhcp);
    QFETCH(QString, ip);
    QFETCH(QString, gateway);
    QFETCH(int, vlanId);
    SysNetworkWidget *tab = OpenNetwork();
    QVERIFY(QTest::qWaitFor([tab] { return !tab->IsLoading(); }, kWaitMs));
    QPointer<NetworkEditWindow> editor = OpenEditor(tab, 1);
    QVERIFY(editor);
    NetworkIPv4 *page = editor->GetIPv4Page();
    QVERIFY(page->GetManualButton()->isChecked());
    QVERIFY(!page->GetVlanIdEdit()->isEnabled());
    if (dhcp) {
        QTest::mouseClick(page->GetDhcpBox(), Qt::LeftButton, {}, QPoint(4, page->GetDhcpBox()->height() / 2));
        QVERIFY(!page->GetAddressEdit()->isEnabled());
    } else {
        page->GetAddressEdit()->setText(ip);
        page->GetGatewayEdit()->setText(gateway);
    }
    if (vlanId) {
        QTest::mouseClick(page->GetVlanBox(), Qt::LeftButton, {}, QPoint(4, page->GetVlanBox()->height() / 2));
        QVERIFY(page->GetVlanIdEdit()->isEnabled());
        page->GetVlanIdEdit()->setText(QString::number(vlanId));
    }
    QVERIFY(page->IsDirty());
    QTest::mouseClick(editor->GetButton(BOTTOM_BTN_SAVE), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(editor.isNull() || !editor->isVisible(), kWaitMs);
    QCOMPARE(ListCalls("ethernet_set"), 1);
    const Json::Value eth0 = m_sim.Control("GET", QStringLiteral("/__sim/network"))["data"]["ethernet"][0];
    QCOMPARE(eth0["use_dhcp"].asBool(), dhcp);
    QCOMPARE(eth0["enable_vlan"].asBool(), vlanId != 0);
    if (vlanId)
        QCOMPARE(eth0["vlan_id"].asInt(), vlanId);
    if (!dhcp) {
        QCOMPARE(QString::fromStdString(eth0["ip"].asString()), ip);
        QCOMPARE(QString::fromStdString(eth0["gateway"].asString()), gateway);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QTest::qWaitFor([tab] { return !tab->IsLoading(); }, kWaitMs));
    QPointer<NetworkEditWindow> again = OpenEditor(tab, 1);
    QVERIFY(again);
    page = again->GetIPv4Page();
    QCOMPARE(page->GetDhcpBox()->isChecked(), dhcp);
    QCOMPARE(page->GetAddressEdit()->isEnabled(), !dhcp);
    QCOMPARE(page->GetVlanBox()->isChecked(), vlanId != 0);
    QCOMPARE(page->GetVlanIdEdit()->text(), vlanId ? QString::number(vlanId) : QString());
    if (!dhcp) {
        QCOMPARE(page->GetAddressEdit()->text(), ip);
        QCOMPARE(page->GetGatewayEdit()->text(), gateway);
    }
    QVERIFY(!page->IsDirty());
    again->close();
}

void tst_SystemNetworkSim::editorSavesIpv6Setup_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("yes");  // the answer to the router type's question
    QTest::newRow("manual") << "static" << false;
    QTest::newRow("6in4, confirmed") << "6in4" << true;
    QTest::newRow("6to4, declined: nothing to save") << "6to4" << false;
}

// The IPv6 page saves its setup on the server (a router type through the router's call, after
// the question) and shows it when the editor opens again.
void tst_SystemNetworkSim::editorSavesIpv6Setup()
{
    QFETCH(QString, type);
    QFETCH(bool, yes);
    SysNetworkWidget *tab = OpenNetwork();
    QVERIFY(QTest::qWaitFor([tab] { return !tab->IsLoading(); }, kWaitMs));
    QPointer<NetworkEditWindow> editor = OpenEditor(tab, 1);
    QVERIFY(editor);
    QCOMPARE(ListCalls("router_get"), 1);
    NetEditIPv6 *page = editor->GetIPv6Page();
    editor->GetTabs()->setCurrentIndex(1);
    QCOMPARE(page->GetData(NetEditIPv6::ENTRY_TYPE).toString(), QString("auto"));
    page->GetTypeCombo()->setCurrentIndex(page->GetTypeCombo()->findData(type));
    const bool router = NetEditIPv6::IsRouterType(type);
    QCOMPARE(Boxes().size(), router ? 1 : 0);
    if (router) {
        QVERIFY(Boxes().first()->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::system_ipv6_tunnel_warning)));
        QTest::mouseClick(Boxes().first()->GetButton(yes ? MSG_BTN_YES : MSG_BTN_NO), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(Boxes().isEmpty(), kWaitMs);
    }
    if (type == QLatin1String("static")) {
        page->GetAddressEdit()->setText(QStringLiteral("fd00::20"));
        page->GetLineEdit(NetEditIPv6::ENTRY_PREFIX_LENGTH)->setText(QStringLiteral("56"));
        page->GetLineEdit(NetEditIPv6::ENTRY_ROUTER)->setText(QStringLiteral("fd00::1"));
    } else if (yes) {
        page->GetLineEdit(NetEditIPv6::ENTRY_LOCAL_ADDR)->setText(QStringLiteral("2001:db8::2"));
        page->GetLineEdit(NetEditIPv6::ENTRY_LOCAL_PREFIX_LENGTH)->setText(QStringLiteral("64"));
        page->GetLineEdit(NetEditIPv6::ENTRY_PREFIX)->setText(QStringLiteral("2001:db8:1::"));
        page->GetLineEdit(NetEditIPv6::ENTRY_REMOTE_IPV4)->setText(QStringLiteral("198.51.100.1"));
    }
    const bool saves = !router || yes;
    QCOMPARE(page->IsDirty(), saves);
    QTest::mouseClick(editor->GetButton(BOTTOM_BTN_SAVE), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(editor.isNull() || !editor->isVisible(), kWaitMs);
    QCOMPARE(ListCalls("ipv6_set"), saves && !router ? 1 : 0);
    QCOMPARE(ListCalls("router_set"), saves ? 1 : 0);
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/network"))["data"];
    if (router && yes) {
        QCOMPARE(state["router"]["type"].asString(), type.toStdString());
        QCOMPARE(state["router"]["config"]["local_addr_v6"].asString(), std::string("2001:db8::2/64"));
        QCOMPARE(state["router"]["config"]["prefix"].asString(), std::string("2001:db8:1::/64"));
    } else if (!router) {
        QCOMPARE(state["ipv6"]["eth0"]["prefix_length"].asInt(), 56);
        QCOMPARE(state["ipv6"]["eth0"]["router"].asString(), std::string("fd00::1"));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QTest::qWaitFor([tab] { return !tab->IsLoading(); }, kWaitMs));
    QPointer<NetworkEditWindow> again = OpenEditor(tab, 1);
    QVERIFY(again);
    page = again->GetIPv6Page();
    QCOMPARE(page->GetData(NetEditIPv6::ENTRY_TYPE).toString(), saves ? type : QString("auto"));
    if (type == QLatin1String("static")) {
        QCOMPARE(page->GetAddressEdit()->text(), QString("fd00::20"));
        QCOMPARE(page->GetData(NetEditIPv6::ENTRY_PREFIX_LENGTH).toString(), QString("56"));
    } else if (yes) {
        QCOMPARE(page->GetData(NetEditIPv6::ENTRY_LOCAL_PREFIX_LENGTH).toString(), QString("64"));
        QCOMPARE(page->GetData(NetEditIPv6::ENTRY_REMOTE_IPV4).toString(), QString("198.51.100.1"));
    }
    QVERIFY(!page->IsDirty());
    again->close();
}

void tst_SystemNetworkSim::editorRefusesBadGateway()
{
    SysNetworkWidget *tab = OpenNetwork();
    QVERIFY(QTest::qWaitFor([tab] { return !tab->IsLoading(); }, kWaitMs));
    NetworkEditWindow *editor = OpenEditor(tab, 1);
    QVERIFY(editor);
    NetworkIPv4 *page = editor->GetIPv4Page();
    page->GetGatewayEdit()->setText(QStringLiteral("10.0.0.1"));
    // Another tab is current: the refusal goes back to the field on its own tab and names it.
    editor->GetTabs()->setCurrentIndex(1);
    QVERIFY(Boxes().isEmpty());  // switching tabs with a change asks nothing
    QTest::mouseClick(editor->GetButton(BOTTOM_BTN_SAVE), Qt::LeftButton);
    QCOMPARE(editor->GetTabs()->currentWidget(), static_cast<QWidget *>(page));
    QVERIFY(!page->GetGatewayEdit()->IsLegal());
    QCOMPARE(editor->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
    QVERIFY2(RefusalNamed(editor, QStringLiteral("Gateway")), qPrintable(RefusalShown(editor)));
    QTest::qWait(50);
    QCOMPARE(ListCalls("ethernet_set"), 0);
    QVERIFY(!editor->IsSaving());
    // With DHCP the fixed fields are not asked.
    page->GetDhcpBox()->setChecked(true);
    QTest::mouseClick(editor->GetButton(BOTTOM_BTN_SAVE), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(ListCalls("ethernet_set"), 1, kWaitMs);
}

void tst_SystemNetworkSim::editorRefusesBadAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QString>("field");  // the field named, empty when the save goes out
    QTest::newRow("the broadcast address") << "192.168.10.255" << "255.255.255.0" << "192.168.10.1" << "IP address";
    QTest::newRow("a gateway in another subnet") << "192.168.10.20" << "255.255.255.0" << "192.168.11.1"
                                                 << "Gateway";
    QTest::newRow("the same gateway in a wider subnet") << "192.168.10.20" << "255.255.0.0" << "192.168.11.1" << "";
}

// A fixed address the page's checks refuse is named on Save and never sent; one they accept is saved.
void tst_SystemNetworkSim::editorRefusesBadAddress()
{
    QFETCH(QString, address);
    QFETCH(QString, mask);
    QFETCH(QString, gateway);
    QFETCH(QString, field);
    SysNetworkWidget *tab = OpenNetwork();
    QVERIFY(QTest::qWaitFor([tab] { return !tab->IsLoading(); }, kWaitMs));
    QPointer<NetworkEditWindow> editor = OpenEditor(tab, 1);
    QVERIFY(editor);
    NetworkIPv4 *page = editor->GetIPv4Page();
    page->GetAddressEdit()->setText(address);
    page->GetMaskEdit()->setText(mask);
    page->GetGatewayEdit()->setText(gateway);
    QTest::mouseClick(editor->GetButton(BOTTOM_BTN_SAVE), Qt::LeftButton);
    if (field.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(ListCalls("ethernet_set"), 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(editor.isNull() || !editor->isVisible(), kWaitMs);
        return;
    }
    QCOMPARE(editor->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
    QVERIFY2(RefusalNamed(editor, field), qPrintable(RefusalShown(editor)));
    QVERIFY(!editor->IsSaving());
    QTest::qWait(50);
    QCOMPARE(ListCalls("ethernet_set"), 0);
}

using EditorSetup = std::function<void(NetworkEditWindow *)>;
Q_DECLARE_METATYPE(EditorSetup)

// Each field of the interface editor that refuses says its rule beside it, on its own tab, with
// the general refusal in the status line, whatever tab Save is pressed on; nothing is sent.
void tst_SystemNetworkSim::editorRefusalReasons_data()
{
    QTest::addColumn<EditorSetup>("setup");
    QTest::addColumn<QString>("shown");  // "<field>: <reason>" as the note beside the field shows it
    const auto ipv4 = [](const char *address, const char *mask) {
        return EditorSetup([address, mask](NetworkEditWindow *editor) {
            editor->GetIPv4Page()->GetAddressEdit()->setText(QString::fromLatin1(address));
            editor->GetIPv4Page()->GetMaskEdit()->setText(QString::fromLatin1(mask));
        });
    };
    const auto vlan = [](const char *id) {
        return EditorSetup([id](NetworkEditWindow *editor) {
            editor->GetIPv4Page()->GetVlanBox()->setChecked(true);
            editor->GetIPv4Page()->GetVlanIdEdit()->setText(QString::fromLatin1(id));
        });
    };
    const auto prefix = [](const char *length) {
        return EditorSetup([length](NetworkEditWindow *editor) {
            NetEditIPv6 *page = editor->GetIPv6Page();
            page->GetTypeCombo()->setCurrentIndex(page->GetTypeCombo()->findData(QStringLiteral("static")));
            page->GetAddressEdit()->setText(QStringLiteral("fd00::20"));
            page->GetLineEdit(NetEditIPv6::ENTRY_PREFIX_LENGTH)->setText(QString::fromLatin1(length));
        });
    };
    QTest::newRow("the broadcast address")
        << ipv4("192.168.10.255", "255.255.255.0")
        << "IP address: The IP address you entered is invalid because it is a broadcast address.";
    QTest::newRow("VLAN 0") << vlan("0") << "VLAN ID: Please enter a value between 1 and 4094.";
    QTest::newRow("VLAN 4095") << vlan("4095") << "VLAN ID: Please enter a value between 1 and 4094.";
    QTest::newRow("IPv6 prefix 0") << prefix("0") << "Prefix length: Please enter a value between 1 and 128.";
    QTest::newRow("IPv6 prefix 129") << prefix("129") << "Prefix length: Please enter a value between 1 and 128.";
    QTest::newRow("IPv6 prefix 200") << prefix("200") << "Prefix length: Please enter a value between 1 and 128.";
    QTest::newRow("802.1X anonymous identity") << EditorSetup([](NetworkEditWindow *editor) {
        NetEditAuth *page = editor->GetAuthPage();
        page->GetEnableBox()->setChecked(true);
        page->GetEapCombo()->setCurrentIndex(page->GetEapCombo()->findData(QStringLiteral("peap")));
        page->GetLineEdit(NetEditAuth::AUTH_ENTRY_IDENTITY)->setText(QStringLiteral("operator"));
    }) << "Anonymous identity: This field is required.";
}

void tst_SystemNetworkSim::editorRefusalReasons()
{
    QFETCH(EditorSetup, setup);
    QFETCH(QString, shown);
    SysNetworkWidget *tab = OpenNetwork();
    QVERIFY(QTest::qWaitFor([tab] { return !tab->IsLoading(); }, kWaitMs));
    QPointer<NetworkEditWindow> editor = OpenEditor(tab, 1);
    QVERIFY(editor);
    setup(editor);
    editor->GetTabs()->setCurrentIndex(0);
    QTest::mouseClick(editor->GetButton(BOTTOM_BTN_SAVE), Qt::LeftButton);
    QCOMPARE(editor->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
    QCOMPARE(RefusalShown(editor), shown);
    QWidget *field = ShownReasonField(editor);
    QVERIFY(field);
    QVERIFY(field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(!editor->IsSaving());
    for (const char *call : {"ethernet_set", "ipv6_set", "auth_set"})
        QCOMPARE(ListCalls(call), 0);
}

void tst_SystemNetworkSim::editorRedirectWithoutAddress_data()
{
    QTest::addColumn<QString>("redirect");  // the members the save's reply carries beside "redirect"
    QTest::newRow("an empty address list") << R"({"ip_list": [], "port": "5000"})";
    QTest::newRow("no port") << R"({"ip_list": ["127.0.0.2"]})";
    QTest::newRow("a list of another type") << R"({"ip_list": "127.0.0.2", "port": "5000"})";
}

// A save the server answers with a move to new addresses that names none to go to (or no port)
// is a failed save: the editor stays with the entries and names it, and the list is loaded again.
void tst_SystemNetworkSim::editorRedirectWithoutAddress()
{
    QFETCH(QString, redirect);
    SysNetworkWidget *tab = OpenNetwork();
    QVERIFY(QTest::qWaitFor([tab] { return !tab->IsLoading(); }, kWaitMs));
    NetworkEditWindow *editor = OpenEditor(tab, 1);
    QVERIFY(editor);
    Control(QStringLiteral(R"({"redirect": %1})").arg(redirect).toUtf8().constData());
    const int loads = ListCalls("ethernet");
    QSignalSpy done(tab->GetHelper(), &NetSettingHelper::SigSaveNetworkDone);
    editor->GetIPv4Page()->GetDnsEdit()->setText(QStringLiteral("192.168.10.53"));
    QTest::mouseClick(editor->GetButton(BOTTOM_BTN_SAVE), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([editor] { return !editor->IsSaving(); }, kWaitMs));
    QCOMPARE(ListCalls("ethernet_set"), 1);
    QCOMPARE(done.count(), 0);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->SaveErrorText(),
             QStringLiteral("IPv4: ") + StrTable::LoadStr(StrTable::vtry_common_error_system));
    QCOMPARE(editor->GetIPv4Page()->GetDnsEdit()->text(), QString("192.168.10.53"));
    QTRY_COMPARE_WITH_TIMEOUT(ListCalls("ethernet"), loads + 1, kWaitMs);
}

// Runs the last pending wait of the move of that length once there is one (the earlier ones are
// stale: a poll answered before its time-out); false when none came.
bool tst_SystemNetworkSim::RunMoveStep(int ms)
{
    auto last = [this, ms] {
        for (int i = m_moveSteps.size() - 1; i >= 0; --i) {
            if (m_moveSteps.at(i).ms == ms)
                return i;
        }
        return -1;
    };
    if (!QTest::qWaitFor([&] { return last() >= 0; }, kWaitMs))
        return false;
    const int index = last();
    const Step step = m_moveSteps.at(index);
    m_moveSteps = m_moveSteps.mid(index + 1);
    if (step.receiver)
        step.run();
    return true;
}

// The host (without port) each call of that API was sent to, in order.
QStringList tst_SystemNetworkSim::HostsOf(const std::string &api)
{
    QStringList hosts;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() != api)
            continue;
        for (const Json::Value &header : entry["headers"]) {
            if (QString::fromStdString(header[0].asString()).compare(QLatin1String("Host"), Qt::CaseInsensitive) == 0)
                hosts << QString::fromStdString(header[1].asString()).section(QLatin1Char(':'), 0, 0);
        }
    }
    return hosts;
}

void tst_SystemNetworkSim::saveFollowsTheServer_data()
{
    QTest::addColumn<QString>("ipList");   // the move's "ip_list"
    QTest::addColumn<QString>("package");  // the package control while the client waits
    QTest::addColumn<QString>("end");
    QTest::newRow("followed to 127.0.0.2 and signed in there")
        << R"(["127.0.0.2"])" << R"({"starting": 1, "silent": ["127.0.0.1"]})" << "signed in";
    QTest::newRow("the new address never answers") << R"(["127.0.0.2"])" << R"({"silent": ["127.0.0.2"]})"
                                                   << "silent";
    QTest::newRow("the package never runs") << R"(["127.0.0.2"])" << R"({"starting": 1000})" << "not running";
    QTest::newRow("an address that was not saved") << R"(["127.0.0.3"])" << "{}" << "refused";
    QTest::newRow("another certificate at the new address") << R"(["127.0.0.2"])" << "{}" << "certificate";
}

// A fixed address saved on the interface the client reaches the server through: the server's
// reply moves it to 127.0.0.2, and the client follows only there, with the certificate it
// accepted, masked, waiting for the recording package on the test's clock, then signs in again
// there. A server that stays silent or a package that never runs is told and ends at the
// sign-in window; a move elsewhere is refused in words; a changed certificate signs in nowhere.
void tst_SystemNetworkSim::saveFollowsTheServer()
{
    QFETCH(QString, ipList);
    QFETCH(QString, package);
    QFETCH(QString, end);
    const int port = m_sim.Port();
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    QCOMPARE(info->GetConnectionInfo().connection.host, QStringLiteral("127.0.0.1"));
    SslCertificatePack accepted;
    accepted.host = QStringLiteral("127.0.0.1");
    info->SetCertificate(accepted);
    SysNetworkWidget *tab = OpenNetwork();
    QVERIFY(QTest::qWaitFor([tab] { return !tab->IsLoading(); }, kWaitMs));
    auto *helper = qobject_cast<CrvmNetSettingHelper *>(tab->GetHelper());
    QVERIFY(helper);
    Control(QStringLiteral(R"({"redirect": {"ip_list": %1, "port": "%2"}, "package": %3})")
                .arg(ipList)
                .arg(port)
                .arg(package)
                .toUtf8()
                .constData());
    // The interface editor refuses a loopback address, as it should: the record it would hand
    // over is given to the helper here, the address it moves to that of the second listener.
    NetInterfaceInfo before;
    before.SetDataByIndex(tab->GetModel()->index(1, 0));
    QCOMPARE(before.strIfName, QStringLiteral("eth0"));
    NetInterfaceInfo saved = before;
    saved.strIp = QStringLiteral("127.0.0.2");
    saved.strMask = QStringLiteral("255.0.0.0");
    saved.strGateway = QStringLiteral("127.0.0.254");
    QSignalSpy done(helper, &NetSettingHelper::SigSaveNetworkDone);
    helper->SaveNetworkSetting(saved, before);
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(QString::fromStdString(
                 m_sim.Control("GET", QStringLiteral("/__sim/network"))["data"]["ethernet"][0]["ip"].asString()),
             QStringLiteral("127.0.0.2"));
    if (end == QLatin1String("refused")) {
        QVERIFY(!helper->IsFollowing());
        QVERIFY(!helper->GetMask());
        QCOMPARE(info->GetConnectionInfo().connection.host, QStringLiteral("127.0.0.1"));
        QCOMPARE(info->GetCertificate().host, QStringLiteral("127.0.0.1"));
        QCOMPARE(Boxes().size(), 1);
        QCOMPARE(QTextDocumentFragment::fromHtml(Boxes().first()->GetMsgLabel()->text()).toPlainText(),
                 StrTable::LoadStr(StrTable::system_network_move_refused)
                     .replace(QStringLiteral("{0}"), QStringLiteral("LAN 1"))
                     .replace(QStringLiteral("{1}"), QStringLiteral("127.0.0.3")));
        QVERIFY(m_moveSteps.isEmpty());
        QCOMPARE(m_dialog->ReSignInCount(), 0);
        QCOMPARE(m_dialog->SignOutCount(), 0);
        return;
    }
    // Moved before the first poll: the login connection, its port and the accepted certificate.
    QVERIFY(helper->IsFollowing());
    QCOMPARE(info->GetConnectionInfo().connection.host, QStringLiteral("127.0.0.2"));
    QCOMPARE(info->GetConnectionInfo().connection.port, port);
    QCOMPARE(info->GetCertificate().host, QStringLiteral("127.0.0.2"));
    auto *mask = qobject_cast<BorvProgressWidget *>(helper->GetMask());
    QVERIFY(mask && mask->isVisible());
    QStringList texts;
    for (QLabel *label : mask->findChildren<QLabel *>())
        texts << label->text();
    QVERIFY2(texts.contains(QStringLiteral("Applying network settings...")), qPrintable(texts.join('|')));
    QVERIFY(HostsOf("BORV.Core.Package").isEmpty());
    if (end == QLatin1String("certificate")) {
        emit BorvNetworkMgr::CertRelay()->SigSslCertChanged();
        QTRY_VERIFY_WITH_TIMEOUT(!helper->IsFollowing(), kWaitMs);
        QVERIFY(!helper->GetMask());
        // The first poll's time comes: nothing is asked, nobody signs in.
        QVERIFY(RunMoveStep(NetAddressMove::kFirstPollMs));
        QTest::qWait(50);
        QVERIFY(HostsOf("BORV.Core.Package").isEmpty());
        QCOMPARE(m_dialog->ReSignInCount(), 0);
        return;
    }
    QVERIFY(RunMoveStep(NetAddressMove::kFirstPollMs));
    QTRY_COMPARE_WITH_TIMEOUT(HostsOf("BORV.Core.Package"), QStringList{"127.0.0.2"}, kWaitMs);
    if (end == QLatin1String("signed in")) {
        const int loads = ListCalls("ethernet");
        QSignalSpy loaded(helper, &NetSettingHelper::SigLoadNetworkDone);
        QVERIFY(RunMoveStep(NetAddressMove::kRepeatPollMs));
        QTRY_VERIFY_WITH_TIMEOUT(!helper->IsFollowing(), kWaitMs);
        QCOMPARE(HostsOf("BORV.Core.Package"), (QStringList{"127.0.0.2", "127.0.0.2"}));
        QVERIFY(!helper->GetMask());
        QTRY_COMPARE_WITH_TIMEOUT(m_dialog->ReSignInCount(), 1, kWaitMs);
        // The session goes on there: the list is loaded again from 127.0.0.2.
        QTRY_VERIFY_WITH_TIMEOUT(loaded.count() >= 1, kWaitMs);
        QCOMPARE(ListCalls("ethernet"), loads + 1);
        QCOMPARE(HostsOf("BORV.Core.Network.Ethernet").last(), QStringLiteral("127.0.0.2"));
        QCOMPARE(m_dialog->SignOutCount(), 0);
        QVERIFY(Boxes().isEmpty());
        return;
    }
    QString text;
    if (end == QLatin1String("silent")) {
        // Nothing within the time a poll is given.
        QVERIFY(RunMoveStep(NetAddressMove::kAnswerMs));
        text = StrTable::LoadStr(StrTable::system_network_move_silent)
                   .replace(QStringLiteral("{0}"), QStringLiteral("127.0.0.2"))
                   .replace(QStringLiteral("{1}"), QString::number(NetAddressMove::kAnswerMs / 1000));
    } else {
        for (int waited = 0; waited < NetAddressMove::kStartLimitMs; waited += NetAddressMove::kRepeatPollMs)
            QVERIFY(RunMoveStep(NetAddressMove::kRepeatPollMs));
        text = StrTable::LoadStr(StrTable::system_network_move_not_running)
                   .replace(QStringLiteral("{0}"), QStringLiteral("127.0.0.2"))
                   .replace(QStringLiteral("{1}"), QString::number(NetAddressMove::kStartLimitMs / 1000));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!helper->IsFollowing(), kWaitMs);
    QVERIFY(!helper->GetMask());
    QTRY_COMPARE_WITH_TIMEOUT(Boxes().size(), 1, kWaitMs);
    BorvMsgWidget *box = Boxes().first();
    QCOMPARE(QTextDocumentFragment::fromHtml(box->GetMsgLabel()->text()).toPlainText(), text);
    QCOMPARE(m_dialog->SignOutCount(), 0);
    box->GetButton(MSG_BTN_OK)->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_dialog->SignOutCount(), 1, kWaitMs);
    QCOMPARE(m_dialog->ReSignInCount(), 0);
}

void tst_SystemNetworkSim::gatewayInNetwork_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<bool>("inside");
    QTest::newRow("inside") << "192.168.10.20" << "255.255.255.0" << "192.168.10.1" << true;
    QTest::newRow("other network") << "192.168.10.20" << "255.255.255.0" << "10.0.0.1" << false;
    QTest::newRow("network address") << "192.168.10.20" << "255.255.255.0" << "192.168.10.0" << false;
    QTest::newRow("broadcast") << "192.168.10.20" << "255.255.255.0" << "192.168.10.255" << false;
    QTest::newRow("the address itself") << "192.168.10.20" << "255.255.255.0" << "192.168.10.20" << false;
    QTest::newRow("wide mask") << "10.20.0.57" << "255.255.0.0" << "10.20.200.1" << true;
    QTest::newRow("no address") << "" << "255.255.255.0" << "192.168.10.1" << false;
    QTest::newRow("IPv6 text") << "192.168.10.20" << "255.255.255.0" << "fe80::1" << false;
}

void tst_SystemNetworkSim::gatewayInNetwork()
{
    QFETCH(QString, address);
    QFETCH(QString, mask);
    QFETCH(QString, gateway);
    QFETCH(bool, inside);
    QCOMPARE(NetworkIPv4::IsGatewayInNetwork(address, mask, gateway), inside);
}

namespace {

NetworkServiceOrder *OrderWindow()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *window = qobject_cast<NetworkServiceOrder *>(widget))
            return window;
    }
    return nullptr;
}

QStringList Column(NetworkServiceOrder *window, int column)
{
    QStringList texts;
    for (int row = 0; row < window->GetModel()->rowCount(); ++row)
        texts << window->GetModel()->index(row, column).data().toString();
    return texts;
}

void SelectRow(NetworkServiceOrder *window, int row)
{
    window->GetTable()->selectionModel()->select(window->GetModel()->index(row, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace

void tst_SystemNetworkSim::serviceOrder()
{
    SysNetworkWidget *tab = OpenNetwork();
    QVERIFY(tab);
    QVERIFY(QTest::qWaitFor([tab] { return !tab->IsLoading(); }, kWaitMs));
    tab->GetServiceOrderEntry()->click();
    QPointer<NetworkServiceOrder> window = OrderWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitFor([&] { return window->GetModel()->rowCount() == 3; }, kWaitMs));
    QCOMPARE(window->GetTypeCombo()->count(), 2);
    QCOMPARE(window->GetTypeCombo()->currentData().toString(), QString("ipv4"));
    // Sorted by the server's priorities; names from the tab's row count.
    QCOMPARE(Column(window, NetworkServiceOrder::COL_IFNAME), (QStringList{"eth0", "eth1", "bond0"}));
    QCOMPARE(Column(window, NetworkServiceOrder::COL_NAME), (QStringList{"LAN 1", "LAN 2", "Bond 1"}));
    QCOMPARE(Column(window, NetworkServiceOrder::COL_GATEWAY),
             (QStringList{"192.168.10.1", "10.20.0.1", "192.168.20.1"}));
    QVERIFY(!window->IsDirty());
    QVERIFY(!window->GetUpButton()->isEnabled());
    QVERIFY(!window->IsHintShown());
    // Up on the first row and Down on the last have nowhere to go: disabled (and change nothing).
    SelectRow(window, 0);
    QVERIFY(!window->GetUpButton()->isEnabled());
    QVERIFY(window->GetDownButton()->isEnabled());
    window->GetUpButton()->click();
    QCOMPARE(Column(window, NetworkServiceOrder::COL_IFNAME).first(), QString("eth0"));
    SelectRow(window, 2);
    QVERIFY(window->GetUpButton()->isEnabled());
    QVERIFY(!window->GetDownButton()->isEnabled());
    window->GetDownButton()->click();
    QCOMPARE(Column(window, NetworkServiceOrder::COL_IFNAME).last(), QString("bond0"));
    // Down and back up: unchanged again; the buttons follow the row as it moves.
    SelectRow(window, 0);
    window->GetDownButton()->click();
    QVERIFY(window->IsDirty());
    QVERIFY(window->GetUpButton()->isEnabled());
    window->GetUpButton()->click();
    QVERIFY(!window->IsDirty());
    QVERIFY(!window->GetUpButton()->isEnabled());
    // The tab refreshes while the window is open.
    QVERIFY(Refresh(tab));
    // IPv6 reloads (moves dropped), and back.
    window->GetDownButton()->click();
    QVERIFY(window->IsDirty());
    window->GetTypeCombo()->setCurrentIndex(1);
    QVERIFY(QTest::qWaitFor([&] { return window->GetModel()->rowCount() == 1; }, kWaitMs));
    QVERIFY(!window->IsDirty());
    window->GetTypeCombo()->setCurrentIndex(0);
    QVERIFY(QTest::qWaitFor([&] { return window->GetModel()->rowCount() == 3; }, kWaitMs));
    QCOMPARE(Column(window, NetworkServiceOrder::COL_IFNAME), (QStringList{"eth0", "eth1", "bond0"}));
    // Bond first, saved: the window closes and the server has the order.
    SelectRow(window, 2);
    window->GetUpButton()->click();
    window->GetUpButton()->click();
    QCOMPARE(window->OrderedNames(), (QStringList{"bond0", "eth0", "eth1"}));
    QVERIFY(!window->GetUpButton()->isEnabled());
    window->GetButton(BOTTOM_BTN_OK)->click();
    QVERIFY(QTest::qWaitFor([&] { return window.isNull() || !window->isVisible(); }, kWaitMs));
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/network"));
    QCOMPARE(state["data"]["gateways"]["ipv4"][0]["ifname"].asString(), std::string("bond0"));
    QCOMPARE(state["data"]["gateways"]["ipv4"][2]["ifname"].asString(), std::string("eth1"));
}

void tst_SystemNetworkSim::serviceOrderEmptyAndFailed()
{
    // Priorities not numbered from 0: changed from the start; OK sends the order as it stands.
    Control(R"({"gateways": {"ipv4": [{"ifname": "eth0", "gateway": "10.0.0.1", "priority": 1},
                                      {"ifname": "eth1", "gateway": "10.0.1.1", "priority": 1},
                                      {"ifname": "bond0", "gateway": "10.0.2.1", "priority": 3}],
                             "ipv6": []}})");
    SysNetworkWidget *tab = OpenNetwork();
    QVERIFY(tab);
    QVERIFY(QTest::qWaitFor([tab] { return !tab->IsLoading(); }, kWaitMs));
    tab->SlotEditServiceOrder();
    QPointer<NetworkServiceOrder> window = OrderWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitFor([&] { return window->GetModel()->rowCount() == 3; }, kWaitMs));
    // Equal priorities keep the server's order.
    QCOMPARE(Column(window, NetworkServiceOrder::COL_IFNAME), (QStringList{"eth0", "eth1", "bond0"}));
    QVERIFY(window->IsDirty());
    // Cancel with a change asks; No keeps the window.
    window->GetButton(BOTTOM_BTN_CANCEL)->click();
    QVERIFY(QTest::qWaitFor([] { return !Boxes().isEmpty(); }, kWaitMs));
    Boxes().constFirst()->GetButton(MSG_BTN_NO)->click();
    QVERIFY(window && window->isVisible());
    // A failed save: the server's text, the window stays with the order.
    Control(R"({"fail": "order_set", "code": 117})");
    window->GetButton(BOTTOM_BTN_OK)->click();
    QVERIFY(QTest::qWaitFor([] { return !Boxes().isEmpty(); }, kWaitMs));
    QVERIFY(window && window->isVisible());
    QVERIFY(!window->IsMasking());
    QCOMPARE(window->OrderedNames(), (QStringList{"eth0", "eth1", "bond0"}));
    DropBoxes();
    QVERIFY(window->GetButton(BOTTOM_BTN_OK)->isEnabled());
    // No interface with a gateway: the hint instead of the table, and OK is not offered
    // (it had nothing to save and refused with the general text); back on IPv4 it is again.
    window->GetTypeCombo()->setCurrentIndex(1);
    QVERIFY(QTest::qWaitFor([&] { return window->IsHintShown(); }, kWaitMs));
    QCOMPARE(window->GetModel()->rowCount(), 0);
    QVERIFY(!window->GetButton(BOTTOM_BTN_OK)->isEnabled());
    const int saves = ListCalls("order_set");
    QTest::mouseClick(window->GetButton(BOTTOM_BTN_OK), Qt::LeftButton);
    QCOMPARE(ListCalls("order_set"), saves);
    QVERIFY(window->isVisible());
    QVERIFY(window->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText() !=
            QStringLiteral("Some of your settings are invalid. Please enter them again."));
    window->GetTypeCombo()->setCurrentIndex(0);
    QVERIFY(QTest::qWaitFor([&] { return window->GetModel()->rowCount() == 3; }, kWaitMs));
    QVERIFY(window->GetButton(BOTTOM_BTN_OK)->isEnabled());
    window->GetTypeCombo()->setCurrentIndex(1);
    QVERIFY(QTest::qWaitFor([&] { return window->IsHintShown(); }, kWaitMs));
    // Cancel without a change closes at once.
    window->GetButton(BOTTOM_BTN_CANCEL)->click();
    QVERIFY(QTest::qWaitFor([&] { return window.isNull() || !window->isVisible(); }, kWaitMs));
}

void tst_SystemNetworkSim::windowsFitTheDesktop_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<int>("taskbar");
    QTest::newRow("full-HD screen") << QRect(0, 0, 1920, 1080) << 40;
    // At scale 2 a full-HD screen is 960 x 540 of the client's pixels, its desktop 500 high:
    // lower than the System window's and the editor's own sizes.
    QTest::newRow("full-HD screen at scale 2") << QRect(0, 0, 960, 540) << 40;
}

// The System window and the interface editor open within the desktop, however low it is, with
// their buttons and every row of the editor's IPv4 page on it and none of them cut.
void tst_SystemNetworkSim::windowsFitTheDesktop()
{
    QFETCH(QRect, screen);
    QFETCH(int, taskbar);
    cleanup();
    SetUpDesktop(screen, taskbar);
    const QRect desktop = m_dialog->GetScreen(0)->GetDesktopRect();
    SysNetworkWidget *tab = OpenNetwork(QSize());
    QVERIFY(tab);
    QVERIFY(QTest::qWaitFor([tab] { return !tab->IsLoading(); }, kWaitMs));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto check = [this, &desktop](QWidget *widget, const char *what) {
        QRect shown;
        const bool whole = WhollyShown(widget, m_dialog, &shown);
        return whole && desktop.contains(shown)
                   ? QString()
                   : QStringLiteral("%1 at %2,%3 %4x%5 (%6)")
                         .arg(QString::fromLatin1(what))
                         .arg(shown.x())
                         .arg(shown.y())
                         .arg(shown.width())
                         .arg(shown.height())
                         .arg(whole ? QStringLiteral("off the desktop") : QStringLiteral("cut"));
    };
    QStringList faults;
    faults << check(m_window, "System window") << check(m_window->GetHeader()->GetCloseBtn(), "its close button")
           << check(tab->GetEditButton(), "Edit") << check(tab->GetManageButton(), "Manage");
    SysFirmwareWidget *firmware = m_window->GetFirmwareTab();
    m_window->GetTabs()->SetCurrentWidget(firmware);
    // Its page shows once the server's firmware information is in.
    QVERIFY(QTest::qWaitFor([firmware] { return !firmware->GetVersionValue()->GetCompleteText().isEmpty(); },
                            kWaitMs));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    faults << check(firmware->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE), "firmware Save")
           << check(firmware->GetBottomBar()->GetButton(BOTTOM_BTN_CLOSE), "firmware Close");
    m_window->GetTabs()->SetCurrentWidget(tab);

    NetworkEditWindow *editor = OpenEditor(tab, 1);
    QVERIFY(editor);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    NetworkIPv4 *page = editor->GetIPv4Page();
    faults << check(editor, "editor") << check(editor->GetButton(BOTTOM_BTN_SAVE), "editor Save")
           << check(editor->GetButton(BOTTOM_BTN_CLOSE), "editor Close")
           << check(page->GetDhcpBox(), "Use DHCP") << check(page->GetDnsEdit(), "DNS server")
           << check(page->GetDefaultGatewayBox(), "default gateway");
    faults.removeAll(QString());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

namespace {

QString StatusText(BorvWindow *window)
{
    return window->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText();
}

QString Plain(const QString &rich)
{
    return QTextDocumentFragment::fromHtml(rich).toPlainText();
}

}  // namespace

// Set as an operator does: enable, PEAP, the account; tested against the fake network, saved,
// reopened with what was saved. The passwords travel only inside the encrypted block and never
// reach the journal.
void tst_SystemNetworkSim::authSetTestedAndReopened()
{
    JournalCapture journal;
    SysNetworkWidget *tab = OpenNetwork();
    QVERIFY(QTest::qWaitFor([tab] { return !tab->IsLoading(); }, kWaitMs));
    QPointer<NetworkEditWindow> editor = OpenEditor(tab, 1);
    QVERIFY(editor);
    NetEditAuth *page = editor->GetAuthPage();
    QCOMPARE(Plain(page->GetStatusField()->text()), QString("Disabled"));
    editor->GetTabs()->SetCurrentWidget(page);
    page->GetEnableBox()->setChecked(true);
    page->GetEapCombo()->setCurrentIndex(page->GetEapCombo()->findData(QStringLiteral("peap")));
    QCOMPARE(page->GetPhaseTwoCombo()->currentData().toString(), QString("mschapv2"));
    page->GetLineEdit(NetEditAuth::AUTH_ENTRY_IDENTITY)->setText(QStringLiteral("operator"));
    page->GetLineEdit(NetEditAuth::AUTH_ENTRY_PASSWORD)->setText(QStringLiteral("wrong-secret"));
    // PEAP wants an anonymous identity: a Save from another tab goes back to it and names it.
    editor->GetTabs()->setCurrentIndex(0);
    QTest::mouseClick(editor->GetButton(BOTTOM_BTN_SAVE), Qt::LeftButton);
    QCOMPARE(editor->GetTabs()->currentWidget(), static_cast<QWidget *>(page));
    BorvLineEdit *anonymous = page->GetLineEdit(NetEditAuth::AUTH_ENTRY_ANONYMOUS_IDENTITY);
    QVERIFY(!anonymous->IsLegal());
    QCOMPARE(StatusText(editor), GeneralRefusal());
    QVERIFY2(RefusalNamed(editor, QStringLiteral("Anonymous identity")), qPrintable(RefusalShown(editor)));
    QVERIFY(!editor->IsSaving());
    QCOMPARE(ListCalls("auth_set"), 0);
    // Nor is the page left while the field is invalid.
    editor->GetTabs()->SetCurrentWidget(editor->GetIPv4Page());
    QCOMPARE(editor->GetTabs()->currentWidget(), static_cast<QWidget *>(page));
    anonymous->setText(QStringLiteral("anon"));
    // A wrong password fails the test; the right one passes. Neither is kept.
    const std::pair<const char *, const char *> tries[] = {{"wrong-secret", "Authentication failed."},
                                                           {"eap-secret", "Authentication successful"}};
    for (const auto &attempt : tries) {
        page->GetLineEdit(NetEditAuth::AUTH_ENTRY_PASSWORD)->setText(QString::fromLatin1(attempt.first));
        QTest::mouseClick(page->GetTestButton(), Qt::LeftButton);
        QVERIFY(editor->IsMasking());
        QTRY_COMPARE_WITH_TIMEOUT(Plain(page->GetStatusField()->text()), QString(attempt.second), kWaitMs);
        QVERIFY(QTest::qWaitFor([editor] { return !editor->IsMasking(); }, kWaitMs));
        const Json::Value sent = LastCall("auth_test");
        QVERIFY(!sent.isMember("password") && !sent.isMember("key_password"));
        QVERIFY(sent.isMember("__cIpHeRtExT"));
        QCOMPARE(sent["identity"].asString(), std::string("operator"));
    }
    QCOMPARE(m_sim.Control("GET", QStringLiteral("/__sim/network"))["data"]["auth"]["eth0"]["password"].asString(),
             std::string());
    // A test the server refuses says why, and the editor stays usable.
    Control(R"({"fail": "auth_test", "code": 5002})");
    QTest::mouseClick(page->GetTestButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!StatusText(editor).isEmpty() && !editor->IsMasking(), kWaitMs);
    QCOMPARE(Plain(page->GetStatusField()->text()), QString("Authentication successful"));

    QVERIFY(editor->GetTabs()->IsDirty());
    QTest::mouseClick(editor->GetButton(BOTTOM_BTN_SAVE), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(editor.isNull() || !editor->isVisible(), kWaitMs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const Json::Value saved = m_sim.Control("GET", QStringLiteral("/__sim/network"))["data"]["auth"]["eth0"];
    QCOMPARE(saved["eap"].asString(), std::string("peap"));
    QCOMPARE(saved["phase2"].asString(), std::string("mschapv2"));
    QCOMPARE(saved["password"].asString(), std::string("eap-secret"));
    QCOMPARE(saved["anonymous_identity"].asString(), std::string("anon"));
    QCOMPARE(saved["status"].asString(), std::string("authenticated"));
    QVERIFY(!LastCall("auth_set").isMember("password"));

    editor = OpenEditor(tab, 1);
    QVERIFY(editor);
    page = editor->GetAuthPage();
    QVERIFY(page->GetEnableBox()->isChecked());
    QCOMPARE(page->GetData(NetEditAuth::AUTH_ENTRY_EAP).toString(), QString("peap"));
    QCOMPARE(page->GetLineEdit(NetEditAuth::AUTH_ENTRY_IDENTITY)->text(), QString("operator"));
    QCOMPARE(page->GetLineEdit(NetEditAuth::AUTH_ENTRY_PASSWORD)->echoMode(), QLineEdit::Password);
    QCOMPARE(Plain(page->GetStatusField()->text()), QString("Authentication successful"));
    QVERIFY(!editor->GetTabs()->IsDirty());
    // The saved password is never put back: the empty field says one is saved.
    QPointer<BorvLineEdit> password = page->GetLineEdit(NetEditAuth::AUTH_ENTRY_PASSWORD);
    QCOMPARE(password->text(), QString());
    QVERIFY(page->IsSecretStored(NetEditAuth::AUTH_ENTRY_PASSWORD));
    QCOMPARE(password->placeholderText(), QString("Saved"));
    // A test with the field left empty tries the saved one.
    QTest::mouseClick(page->GetTestButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsMasking(), kWaitMs);
    QCOMPARE(Plain(page->GetStatusField()->text()), QString("Authentication successful"));
    // An editor closed empties the password fields with it.
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(password.isNull());
    for (const QString &line : journal.Lines())
        QVERIFY2(!line.contains(QStringLiteral("eap-secret")) && !line.contains(QStringLiteral("wrong-secret")),
                 qPrintable(line));
}

AuthUploadWin *tst_SystemNetworkSim::OpenUpload(NetEditAuth *page, NetEditAuth::FormEntry entry, const QString &file)
{
    emit page->GetCertField(entry)->linkActivated(QString::number(int(entry)));
    AuthUploadWin *window = nullptr;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *upload = qobject_cast<AuthUploadWin *>(widget); upload && upload->isVisible())
            window = upload;
    }
    if (!window)
        return nullptr;
    BorvFileButton::SetDialogFunctions(nullptr, [file](QWidget *, const QString &, const QString &) { return file; });
    QTest::mouseClick(window->GetFileButton(), Qt::LeftButton);
    BorvFileButton::SetDialogFunctions(nullptr, nullptr);
    QCoreApplication::processEvents();
    return window;
}

// A CA certificate imported through the upload window, a wrong file and one far too large refused
// in words (the second before anything is sent), the certificate removed, a refused removal
// keeping the row.
void tst_SystemNetworkSim::authCertificates()
{
    QTemporaryDir dir;
    auto write = [&dir](const char *name, const QByteArray &content) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return file.fileName();
    };
    const QString good = write("ca.pem", "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n");
    const QString wrong = write("wrong.pem", "-----BEGIN PRIVATE KEY-----\nMIIE\n-----END PRIVATE KEY-----\n");
    const QString large = write("large.pem", QByteArray(int(AuthUploadWin::kMaxFileBytes) + 1, 'x'));
    SysNetworkWidget *tab = OpenNetwork();
    QVERIFY(QTest::qWaitFor([tab] { return !tab->IsLoading(); }, kWaitMs));
    QPointer<NetworkEditWindow> editor = OpenEditor(tab, 1);
    QVERIFY(editor);
    NetEditAuth *page = editor->GetAuthPage();
    editor->GetTabs()->SetCurrentWidget(page);
    // PEAP checks the network by a CA certificate.
    page->GetEnableBox()->setChecked(true);
    page->GetEapCombo()->setCurrentIndex(page->GetEapCombo()->findData(QStringLiteral("peap")));
    DisplayField *ca = page->GetCertField(NetEditAuth::AUTH_ENTRY_CA_CERT);
    QVERIFY(ca->isVisible() && ca->isEnabled());
    QCOMPARE(Plain(ca->text()), QString("Import file"));

    // OK with no file says so and sends nothing.
    QPointer<AuthUploadWin> window = OpenUpload(page, NetEditAuth::AUTH_ENTRY_CA_CERT, QString());
    QVERIFY(window);
    QCOMPARE(window->GetKindLabel()->GetCompleteText(), QString("CA certificate"));
    QTest::mouseClick(window->GetButton(BOTTOM_BTN_OK), Qt::LeftButton);
    QCOMPARE(Boxes().size(), 1);
    DropBoxes();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    for (const auto &refused : {std::make_pair(wrong, QString("Illegal certificate")),
                                std::make_pair(large, AuthUploadWin::RefusalText(true, QByteArray(
                                                          int(AuthUploadWin::kMaxFileBytes) + 1, 'x')))}) {
        const int uploads = ListCalls("cert_upload");
        window = OpenUpload(page, NetEditAuth::AUTH_ENTRY_CA_CERT, refused.first);
        QVERIFY(window);
        QCOMPARE(window->GetPathEdit()->text(), QFileInfo(refused.first).fileName());
        QTest::mouseClick(window->GetButton(BOTTOM_BTN_OK), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(window->GetRefusal(), refused.second, kWaitMs);
        QVERIFY(window->GetRefusalLabel()->isVisible());
        QVERIFY(!window->IsUploading() && !window->IsMasking());
        QCOMPARE(ListCalls("cert_upload"), uploads + (refused.first == wrong ? 1 : 0));
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCOMPARE(Plain(ca->text()), QString("Import file"));

    window = OpenUpload(page, NetEditAuth::AUTH_ENTRY_CA_CERT, good);
    QVERIFY(window);
    QTest::mouseClick(window->GetButton(BOTTOM_BTN_OK), Qt::LeftButton);
    QVERIFY(window->IsMasking());
    QTRY_VERIFY_WITH_TIMEOUT(window.isNull() || !window->isVisible(), kWaitMs);
    QVERIFY2(Plain(ca->text()).startsWith(QStringLiteral("Imported on ")), qPrintable(ca->text()));
    const Json::Value sent = LastCall("cert_upload");
    QCOMPARE(sent["ifname"].asString(), std::string("eth0"));
    QCOMPARE(sent["upload_type"].asString(), std::string("ca_cert"));
    QCOMPARE(sent["ca_cert"]["filename"].asString(), std::string("ca.pem"));
    const Json::Value certs = m_sim.Control("GET", QStringLiteral("/__sim/network"))["data"]["certs"]["eth0"];
    QCOMPARE(certs["ca_cert"]["size"].asInt(), int(QFileInfo(good).size()));

    // A refused removal keeps the row; an accepted one empties it.
    Control(R"({"fail": "cert_delete", "code": 5002})");
    emit ca->linkActivated(QString::number(int(NetEditAuth::AUTH_ENTRY_CA_CERT)));
    QTRY_VERIFY_WITH_TIMEOUT(!StatusText(editor).isEmpty() && !editor->IsMasking(), kWaitMs);
    QVERIFY(Plain(ca->text()).startsWith(QStringLiteral("Imported on ")));
    emit ca->linkActivated(QString::number(int(NetEditAuth::AUTH_ENTRY_CA_CERT)));
    QTRY_COMPARE_WITH_TIMEOUT(Plain(ca->text()), QString("Import file"), kWaitMs);
    QVERIFY(QTest::qWaitFor([editor] { return !editor->IsMasking(); }, kWaitMs));
    QCOMPARE(m_sim.Control("GET", QStringLiteral("/__sim/network"))["data"]["auth"]["eth0"]["ca_cert_update_time"]
                 .asString(),
             std::string());
}

// A refused load says why in the editor and leaves the defaults of a page never set.
void tst_SystemNetworkSim::authFailedLoad()
{
    SysNetworkWidget *tab = OpenNetwork();
    QVERIFY(QTest::qWaitFor([tab] { return !tab->IsLoading(); }, kWaitMs));
    Control(R"({"fail": "auth_get", "code": 105})");
    NetworkEditWindow *editor = OpenEditor(tab, 1);
    QVERIFY(editor);
    QTRY_VERIFY_WITH_TIMEOUT(!StatusText(editor).isEmpty(), kWaitMs);
    NetEditAuth *page = editor->GetAuthPage();
    QVERIFY(!page->GetEnableBox()->isChecked());
    QCOMPARE(page->GetData(NetEditAuth::AUTH_ENTRY_EAP).toString(), QString("auto"));
    QCOMPARE(Plain(page->GetStatusField()->text()), QString("Disabled"));
    QVERIFY(!editor->GetTabs()->IsDirty());
}

QTEST_MAIN(tst_SystemNetworkSim)
#include "tst_SystemNetworkSim.moc"
