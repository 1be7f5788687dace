// The e-map viewer window against the simulator: opening loads the map after the server's e-map
// setting (its fixed aspect ratio applied) and takes the map's name when it had none; the same
// map of the same server is reused whatever name comes with the request, but a viewer tied to
// a live-view panel is another window; at most five viewers over all servers together, the
// sixth refused with the window manager's message; a closed viewer leaves its server's empty
// list; the devices of the map's tree register with the status manager, those of id 0 not; a
// viewer tied to a panel closes on the panel's layout change and outlives a panel that goes
// first; the live view's cells reach it through the player's opener; a desktop shortcut launches
// it with its map and title.

#include <QtTest>

#include <QPointer>

#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/emap/EmapPreviewWidget.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/camera/CamStatusMgr.h"
#include "player/emap/EmapItemWidget.h"
#include "player/emap/EmapViewWidget.h"
#include "player/view/BorvEmapView.h"
#include "player/view/EmapPreviewOpener.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

namespace tst_EmapPreviewSim_ {

constexpr int kWaitMs = 20000;

bool Loaded(EmapPreviewWidget *window)
{
    return window && window->GetView() && window->GetView()->GetEmapViewer() &&
           !window->GetView()->GetEmapViewer()->GetImage().isNull();
}

}  // namespace tst_EmapPreviewSim_

using namespace tst_EmapPreviewSim_;

class tst_EmapPreviewSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensAndLoads();
    void reuseRules();
    void limitOverAllServers();
    void registeredDevices();
    void tiedToAPanel();
    void fromADesktopShortcut();

private:
    int Calls(const char *api, const char *method);

    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
};

void tst_EmapPreviewSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    AppSignaler::CreateInstance();
    CamStatusMgr::CreateInstance();
}

void tst_EmapPreviewSim::cleanupTestCase()
{
    CamStatusMgr::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_EmapPreviewSim::init()
{
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignInWithStores(m_sim, QStringLiteral("admin")));
    GlobalStore::GetServerList()->RetranslateUi();
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    EmapPreviewOpener::ClearRequests();
}

void tst_EmapPreviewSim::cleanup()
{
    DropMsgBoxes();
    TaskQueueMgr::GetInstance()->SlotStop();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int tst_EmapPreviewSim::Calls(const char *api, const char *method)
{
    int n = 0;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == api && entry["api_method"].asString() == method) {
            ++n;
        }
    }
    return n;
}

void tst_EmapPreviewSim::opensAndLoads()
{
    const QString viewer = StrTable::LoadStr(StrTable::emap_emap_viewer);
    EmapPreviewWidget *window = EmapPreviewWidget::OpenPreviewerWin(nullptr, 0, 10, QString(), false);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->GetEmapId(), 10);
    QCOMPARE(window->GetEmapName(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(Loaded(window), kWaitMs);
    QCOMPARE(Calls("BORV.Vantory.Emap", "GetSetting"), 1);
    // The map's name, once loaded, names the window; the server's setting fixes the ratio.
    QTRY_COMPARE_WITH_TIMEOUT(window->GetEmapName(), QStringLiteral("Building"), kWaitMs);
    QCOMPARE(window->GetView()->GetInfoBarTitle(), QStringLiteral("Building"));
    QVERIFY(window->GetView()->GetEmapViewer()->IsFixedAspectRatio());
    QCOMPARE(window->GetView()->GetEmapViewer()->GetItems().size(), 9);
    QCOMPARE(window->GetAppTitle(), viewer);
    QVERIFY(!window->GetAlertCap());
}

void tst_EmapPreviewSim::reuseRules()
{
    EmapPreviewWidget *first = EmapPreviewWidget::OpenPreviewerWin(nullptr, 0, 10, QStringLiteral("Plan A"), false);
    QVERIFY(first);
    QTRY_VERIFY_WITH_TIMEOUT(Loaded(first), kWaitMs);
    const int loads = Calls("BORV.Vantory.Emap", "Load");
    // The same map again: the open window, not reloaded, whatever name the request brings.
    EmapPreviewWidget *again = EmapPreviewWidget::OpenPreviewerWin(nullptr, 0, 10, QStringLiteral("Plan B"), false);
    QCOMPARE(again, first);
    QCOMPARE(Calls("BORV.Vantory.Emap", "Load"), loads);
    QVERIFY(first->GetEmapName() != QStringLiteral("Plan B"));
    // Another map, and the same map of another server, are other windows.
    EmapPreviewWidget *other = EmapPreviewWidget::OpenPreviewerWin(nullptr, 0, 11, QString(), false);
    QVERIFY(other && other != first);
    EmapPreviewWidget *remote = EmapPreviewWidget::OpenPreviewerWin(nullptr, 3, 10, QString(), false);
    QVERIFY(remote && remote != first);
    QCOMPARE(EmapPreviewWidget::GetPreviewerMap().value(0).size(), 2);
    QCOMPARE(EmapPreviewWidget::GetPreviewerMap().value(3).size(), 1);

    // A closed viewer leaves its server's key with an empty list.
    QPointer<EmapPreviewWidget> gone(remote);
    remote->SlotClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY_WITH_TIMEOUT(gone.isNull(), kWaitMs);
    QVERIFY(EmapPreviewWidget::GetPreviewerMap().contains(3));
    QVERIFY(EmapPreviewWidget::GetPreviewerMap().value(3).isEmpty());
    QVERIFY(!EmapPreviewWidget::GetPreviewer(3, 10, false));
}

void tst_EmapPreviewSim::limitOverAllServers()
{
    const int maps[][2] = {{0, 10}, {0, 11}, {0, 12}, {3, 10}, {5, 10}};
    for (const auto &map : maps) {
        QVERIFY(EmapPreviewWidget::OpenPreviewerWin(nullptr, map[0], map[1], QString(), false));
    }
    QCOMPARE(WindowMgr::GetInstance()->RetrieveAppListByType(APP_EMAP_PREVIEWER).size(), 5);
    // The sixth, of yet another map, is refused with the window manager's message.
    QVERIFY(!EmapPreviewWidget::OpenPreviewerWin(nullptr, 0, 13, QString(), false));
    QCOMPARE(WindowMgr::GetInstance()->RetrieveAppListByType(APP_EMAP_PREVIEWER).size(), 5);
    const QString limit = StrTable::LoadStr(StrTable::desktop_app_cnt_limit);
    auto told = [&limit] {
        for (BorvMsgWidget *box : MsgBoxes()) {
            if (box->GetMsgLabel()->text().contains(limit)) {
                return true;
            }
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(told(), kWaitMs);
    // An open one is still raised at the limit.
    QVERIFY(EmapPreviewWidget::OpenPreviewerWin(nullptr, 3, 10, QString(), false));
}

void tst_EmapPreviewSim::registeredDevices()
{
    // Map 1 holds camera 1, an output of I/O module 21 and the sub-map 2 with camera 4 of
    // server 3: the devices register whole (no port fields), once.
    EmapPreviewWidget *window = EmapPreviewWidget::OpenPreviewerWin(nullptr, 0, 1, QStringLiteral("Site"), false);
    QVERIFY(window);
    const QSet<ItemIdentifier> registered = window->GetRegisteredItems();
    QVERIFY(registered.contains(ItemIdentifier(LAYOUT_ITEM_CAMERA, 1, 0)));
    QVERIFY(registered.contains(ItemIdentifier(LAYOUT_ITEM_CAMERA, 4, 3)));
    QVERIFY(registered.contains(ItemIdentifier(LAYOUT_ITEM_IOMODULE, 21, 0)));
    for (const ItemIdentifier &item : registered) {
        QVERIFY(item.GetDevId() > 0);
        QCOMPARE(item.GetDIPortIdx(), 0);
    }
}

void tst_EmapPreviewSim::tiedToAPanel()
{
    QList<BorvBaseView *> views;
    auto *panel = new BorvPlayerLayoutPanel(nullptr, views);
    // Through the player's opener, as a live view's cell opens a sub-map.
    QWidget *opened = EmapPreviewOpener::OpenPreviewerWin(nullptr, 0, 10, QStringLiteral("Building"), panel);
    auto *tied = qobject_cast<EmapPreviewWidget *>(opened);
    QVERIFY(tied);
    QVERIFY(tied->GetAlertCap());
    QCOMPARE(EmapPreviewOpener::Requests().size(), 1);
    QVERIFY(EmapPreviewOpener::Requests().first().fromLayoutPanel);
    // The same map without a panel is another window; with a panel of another live view the
    // tied one, still tied to the first panel.
    EmapPreviewWidget *plain = EmapPreviewWidget::OpenPreviewerWin(nullptr, 0, 10, QString(), false);
    QVERIFY(plain && plain != tied);
    auto *second = new BorvPlayerLayoutPanel(nullptr, views);
    QCOMPARE(EmapPreviewOpener::OpenPreviewerWin(nullptr, 0, 10, QString(), second), opened);
    QTRY_VERIFY_WITH_TIMEOUT(Loaded(tied), kWaitMs);

    // The panel's alerts reach the map: the camera on it alerts.
    emit panel->SigUpdateItemAlerting({ItemIdentifier(LAYOUT_ITEM_CAMERA, 1, 0)}, true, true);
    bool alerting = false;
    for (EmapItemWidget *item : tied->GetView()->GetEmapViewer()->GetItems()) {
        alerting = alerting || item->IsAlerting();
    }
    QVERIFY(alerting);

    // The first panel goes before the viewer: the viewer stays tied and reloads safely.
    delete panel;
    QVERIFY(tied->GetAlertCap());
    QSignalSpy reloaded(tied->GetView(), &BorvEmapView::SigEmapDataLoadDone);
    tied->GetView()->SlotCheckEmapUpdate(QStringLiteral("10"));
    QVERIFY(reloaded.wait(kWaitMs));

    // The second panel's layout change closes the viewer it reached.
    QPointer<EmapPreviewWidget> guard(tied);
    emit second->SigChangeLayout();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull() || !guard->isVisible(), kWaitMs);
    delete second;
}

void tst_EmapPreviewSim::fromADesktopShortcut()
{
    // The desktop's e-map viewer shortcut: the window manager's window, launched with the
    // shortcut's map and title.
    auto *window = qobject_cast<EmapPreviewWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_EMAP_PREVIEWER, 0, nullptr));
    QVERIFY(window);
    QCOMPARE(window->GetEmapId(), 0);  // empty until launched
    Json::Value launch;
    launch["param"]["emapId"] = 11;
    launch["param"]["title"] = "Upstairs";
    BorvAppWindow::LaunchShortcutApp(window, launch);
    QCOMPARE(window->GetEmapId(), 11);
    QCOMPARE(window->GetEmapName(), QStringLiteral("Upstairs"));
    QTRY_VERIFY_WITH_TIMEOUT(Loaded(window), kWaitMs);
    QCOMPARE(window->GetView()->GetEmapViewer()->GetItems().size(), 4);
    QCOMPARE(EmapPreviewWidget::GetPreviewer(0, 11, false), window);
}

QTEST_MAIN(tst_EmapPreviewSim)
#include "tst_EmapPreviewSim.moc"
