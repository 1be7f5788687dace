// The taskbar against the simulator: pinning and unpinning land in the user's stored desktop
// document, add-ons the server turns off unpin their icons, a joystick plugged in or out is
// written to the server's log, and the central-management lock button follows the pairing and
// lock the server reports, and the taskbar's resource monitor shows the load the server reports
// while the resource-monitor mini widget is minimised.

#include <QtTest>

#include "MainMenuDrag.h"
#include "core/VTRYJson.h"
#include "desktop/AppFactory.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/PlaceholderAppFactory.h"
#include "desktop/ScreenBase.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WindowMgr.h"
#include "desktop/desk/DesktopBase.h"
#include "desktop/desk/ShortcutIcon.h"
#include "desktop/mainmenu/AppViewIcon.h"
#include "desktop/mainmenu/MainMenu.h"
#include "desktop/mainmenu/MainMenuTip.h"
#include "desktop/miniwidget/DesktopWidgetPanel.h"
#include "desktop/miniwidget/MiniWidgetUtils.h"
#include "desktop/miniwidget/NetIfMenuButton.h"
#include "desktop/miniwidget/ResourceMonitorMiniWidget.h"
#include "desktop/tutorial/DesktopTutorialLabel.h"
#include "tests/common/SimServer.h"
#include "tests/desktop/JoystickPlugs.h"
#include "widget/panel/BorvFlowLayout.h"
#include <QDrag>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QUrlQuery>
#include "TestDesk.h"
#include "desktop/standin/StandInTrace.h"
#include "desktop/taskbar/CmsLockBtn.h"
#include "desktop/taskbar/CpuProgressBarWidget.h"
#include "desktop/taskbar/DownloadSpeedDigitWidget.h"
#include "desktop/taskbar/IconPlaceHolder.h"
#include "desktop/taskbar/JoystickBtn.h"
#include "desktop/taskbar/MainMenuBtn.h"
#include "desktop/taskbar/RamProgressBarWidget.h"
#include "desktop/taskbar/ResourceMeasureWorker.h"
#include "desktop/taskbar/ResourceMonitor.h"
#include "desktop/taskbar/TaskbarBase.h"
#include "desktop/taskbar/TaskbarIcon.h"
#include "desktop/taskbar/UploadSpeedDigitWidget.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "desktop/taskqueue/TaskWorker.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"

namespace {
const int kWaitMs = 15000;

// The main dialog whose screen list is the client screen (its ScreenBase child), as the
// client's is; signed in.
class DeskMain : public FakeMainDialog
{
public:
    DeskMain() : FakeMainDialog({QRect(0, 0, 1280, 700)}, 40) { SetUserSignIn(true); }
    QList<ScreenBaseIf *> GetScreenList(bool visibleOnly) override
    {
        auto *screen = findChild<ScreenBase *>(QString(), Qt::FindDirectChildrenOnly);
        return screen ? QList<ScreenBaseIf *>{screen} : FakeMainDialog::GetScreenList(visibleOnly);
    }
};

// One primary client screen with its taskbar, the registry and a window manager.
class Desk : public TestDesk<DeskMain>
{
public:
    Desk() : TestDesk(QSize(1280, 700)) {}
};

// The name under which the desktop document keeps an app type.
QString Stored(BORV_APP type)
{
    return QStringLiteral("BORV.VTRY.App.%1.Instance").arg(BorvAppFactory::GetAppNameByType(type));
}

QStringList AppNames(const Json::Value &pinned)
{
    QStringList names;
    for (const Json::Value &entry : pinned) {
        names.append(QString::fromStdString(entry["appName"].asString()));
    }
    return names;
}
}  // namespace

class TestTaskbarSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        TaskQueueMgr::CreateInstance();
    }
    void cleanupTestCase()
    {
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }
    void init()
    {
        QVERIFY(m_sim.Reset());
        SignIn(QStringLiteral("admin"));
        GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
        StandInTrace::Take();
    }

    // Every pin and unpin sends the whole list in row order; the stored document holds it.
    void pinAndUnpinAreSaved()
    {
        UserSettingMgr::CreateInstance();
        UserSettingMgr::GetInstance()->SetUserSetting(Json::Value(Json::objectValue));
        {
            Desk desk;
            BorvAppWindow *log = desk.Open(APP_LOG);
            BorvAppWindow *camera = desk.Open(APP_CAMERA);
            desk.taskbar->GetContextMenu(desk.taskbar->GetAppIcon(camera));
            desk.taskbar->SlotPinApp();
            desk.taskbar->GetContextMenu(desk.taskbar->GetAppIcon(log));
            desk.taskbar->SlotPinApp();
            const QStringList both{::Stored(APP_LOG), ::Stored(APP_CAMERA)};
            QTRY_COMPARE_WITH_TIMEOUT(AppNames(Stored()["taskbar"]["pined"]), both, kWaitMs);
            desk.taskbar->GetContextMenu(desk.taskbar->GetAppIcon(log));
            desk.taskbar->SlotUnpinApp();
            QTRY_COMPARE_WITH_TIMEOUT(AppNames(Stored()["taskbar"]["pined"]),
                                      QStringList{::Stored(APP_CAMERA)}, kWaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(UserSettingMgr::GetInstance()->GetUnsavedKeys().isEmpty(), kWaitMs);
            int saves = 0;
            for (const Json::Value &entry : m_sim.Log()) {
                saves += entry["api_method"].asString() == "Save" ? 1 : 0;
            }
            QVERIFY(saves >= 2);
        }
        UserSettingMgr::FreeInstance();
    }

    // An add-on the server turned off loses its pinned icon, and the shorter list is saved.
    void disabledAddOnIsUnpinned()
    {
        UserSettingMgr::CreateInstance();
        UserSettingMgr::GetInstance()->SetUserSetting(Json::Value(Json::objectValue));
        {
            Desk desk;
            desk.taskbar->CreatePinnedAppIcon(APP_ARCHIVING);
            desk.taskbar->CreatePinnedAppIcon(APP_LOG);
            BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
            QSignalSpy loaded(apps, &BorvAppsStatus::SigLoadAppsStatusDone);
            Control("/__sim/stores/apps", R"({"appsStatus":{"Archiving":false}})");
            QVERIFY(apps->LoadAppsStatus() > 0);
            QVERIFY(loaded.wait(kWaitMs));
            desk.taskbar->RemoveInvalidPinnedApp();
            QCOMPARE(desk.taskbar->GetPinnedAppTypes(), QList<int>{APP_LOG});
            QTRY_COMPARE_WITH_TIMEOUT(AppNames(Stored()["taskbar"]["pined"]), QStringList{::Stored(APP_LOG)},
                                      kWaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(UserSettingMgr::GetInstance()->GetUnsavedKeys().isEmpty(), kWaitMs);
        }
        UserSettingMgr::FreeInstance();
    }

    // The server switches an add-on off (its event task pushed, the main dialog then reloading
    // the add-on states): its window closes, its pinned icon goes with it (the shorter pinned
    // list is saved), and the main menu no longer offers it.
    void switchedOffAddOnLeavesNoTrace()
    {
        UserSettingMgr::CreateInstance();
        UserSettingMgr::GetInstance()->SetUserSetting(Json::Value(Json::objectValue));
        {
            Desk desk;
            BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
            QSignalSpy loaded(apps, &BorvAppsStatus::SigLoadAppsStatusDone);
            QVERIFY(apps->LoadAppsStatus() > 0);
            QVERIFY(loaded.wait(kWaitMs));
            desk.taskbar->RefreshAppWall();
            QVERIFY(MenuTypes(desk).contains(APP_ARCHIVING));
            BorvAppWindow *archiving = desk.Open(APP_ARCHIVING);
            QVERIFY(archiving);
            QPointer<BorvAppWindow> watched(archiving);
            desk.taskbar->GetContextMenu(desk.taskbar->GetAppIcon(archiving));
            desk.taskbar->SlotPinApp();
            desk.taskbar->CreatePinnedAppIcon(APP_LOG);
            desk.taskbar->GetContextMenu(desk.taskbar->GetAppIcon(archiving));
            QTRY_VERIFY_WITH_TIMEOUT(AppNames(Stored()["taskbar"]["pined"]).contains(::Stored(APP_ARCHIVING)),
                                     kWaitMs);

            // The server's push, as the task queue follows it; the main dialog reloads the states.
            TaskQueueMgr *queue = TaskQueueMgr::GetInstance();
            GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
            QSignalSpy firstReply(queue, &TaskQueueMgr::SigGetTaskQueueMsg);
            queue->SlotStart();
            QTRY_VERIFY_WITH_TIMEOUT(firstReply.count() >= 1, kWaitMs);
            qRegisterMetaType<ADDON_SERVICE>();
            QSignalSpy switched(queue, &TaskQueueMgr::SigServiceComplete);
            const QMetaObject::Connection reload =
                connect(queue, &TaskQueueMgr::SigServiceComplete, apps, [apps]() { apps->LoadAppsStatus(); });
            const Json::Value reply =
                Control("/__sim/stores/apps", R"({"appsStatus":{"Archiving":false},"service":11})");
            QVERIFY(reply["message"]["taskqueueUpdate"].isObject());
            queue->GetWorker()->SlotWebSocketUpdate(WS_CMD_TASKQUEUE_UPDATE,
                                                    reply["message"]["taskqueueUpdate"]);
            QCOMPARE(switched.count(), 1);
            QCOMPARE(switched[0][0].value<ADDON_SERVICE>(), ADDON_SERVICE_ARCHIVING);
            QCOMPARE(switched[0][1].toBool(), false);
            QVERIFY(loaded.wait(kWaitMs));
            disconnect(reload);
            queue->SlotStop();

            QTRY_VERIFY(!watched || !desk.windows->IsAppExist(watched));
            QCOMPARE(desk.taskbar->GetPinnedAppTypes(), QList<int>{APP_LOG});
            const auto archivingIcons = [&desk]() {
                int shown = 0;
                for (TaskbarIcon *icon : desk.taskbar->GetIconPlaceHolder()->findChildren<TaskbarIcon *>()) {
                    shown += icon->GetAppType() == APP_ARCHIVING && icon->isVisible() ? 1 : 0;
                }
                return shown;
            };
            QTRY_COMPARE(archivingIcons(), 0);
            QVERIFY(!MenuTypes(desk).contains(APP_ARCHIVING));
            QTRY_COMPARE_WITH_TIMEOUT(AppNames(Stored()["taskbar"]["pined"]), QStringList{::Stored(APP_LOG)},
                                      kWaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(UserSettingMgr::GetInstance()->GetUnsavedKeys().isEmpty(), kWaitMs);
        }
        UserSettingMgr::FreeInstance();
    }

    // The server reports 7 add-on updates and an unread message: the Application Center's
    // shortcut and the notification button draw their numbers, white on the badge's colour, each
    // number its own picture.
    void badgesShowTheirNumbers()
    {
        QVERIFY(Control("/__sim/taskqueue/set", R"({"addon_updates":7})").isObject());
        Desk desk;
        auto *centre = qobject_cast<ShortcutIcon *>(
            desk.screen.GetDesktop()->CreateShortcut(BorvAppFactory::GetAppClassNameJson(APP_APP_CENTER)));
        QVERIFY(centre);
        TaskbarBaseBtn *notify = desk.taskbar->GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_NOTIFY);
        QVERIFY(notify);
        TaskQueueMgr *queue = TaskQueueMgr::GetInstance();
        GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
        queue->SlotStart();
        QTRY_COMPARE_WITH_TIMEOUT(centre->GetBadgeNum(), 7, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(notify->GetBadgeNumber(), 1, kWaitMs);
        queue->SlotStop();
        QVERIFY(centre->GetBadgeWidget()->isVisibleTo(centre));
        QVERIFY(notify->GetBadge()->isVisibleTo(notify));
        for (QWidget *badge : {centre->GetBadgeWidget(), static_cast<QWidget *>(notify->GetBadge())}) {
            const QImage seven = badge->grab().toImage();
            int white = 0;
            int red = 0;
            for (int y = 0; y < seven.height(); ++y) {
                for (int x = 0; x < seven.width(); ++x) {
                    const QColor pixel = seven.pixelColor(x, y);
                    white += pixel.alpha() > 200 && pixel.lightness() > 230 ? 1 : 0;
                    red += pixel.alpha() > 200 && pixel.red() > 180 && pixel.green() < 110 ? 1 : 0;
                }
            }
            QVERIFY2(white > 6 && red > white,
                     qPrintable(QStringLiteral("white %1 red %2").arg(white).arg(red)));
        }
        // Another number is another picture.
        const QImage seven = centre->GetBadgeWidget()->grab().toImage();
        centre->SetBadgeNum(8);
        QVERIFY(centre->GetBadgeWidget()->grab().toImage() != seven);
        centre->SetBadgeNum(250);
        const QImage most = centre->GetBadgeWidget()->grab().toImage();
        centre->SetBadgeNum(100);
        QCOMPARE(centre->GetBadgeWidget()->grab().toImage(), most);
    }

    // At sign-in the mini-widget panel reopens (it was not left minimised) only when it has a
    // window of its own: its placeholder, an empty window, never opens unasked.
    void widgetPanelReopensOnlyWithItsOwnWindow_data()
    {
        QTest::addColumn<bool>("ownWindow");
        QTest::newRow("placeholder only") << false;
        QTest::newRow("own window") << true;
    }
    void widgetPanelReopensOnlyWithItsOwnWindow()
    {
        QFETCH(bool, ownWindow);
        if (ownWindow) {
            BorvAppFactory::RegisterFactory(APP_DESKTOP_WIDGET_PANEL, []() {
                return new PlaceholderAppFactory(APP_DESKTOP_WIDGET_PANEL);
            });
        }
        {
            Desk desk;
            desk.windows->SlotActivatePendingApp();
            desk.taskbar->RestoreMiniWidget();
            QCOMPARE(desk.windows->RetrieveAppListByType(APP_DESKTOP_WIDGET_PANEL).size(), ownWindow ? 1 : 0);
        }
        BorvAppFactory::RegisterFactory(APP_DESKTOP_WIDGET_PANEL, nullptr);
    }

    // Reopened at sign-in, unasked, the panel stands on the desktop under the windows the
    // sign-in opened, so that it covers none of their controls; opened by its button later it
    // comes to the front as any window.
    void widgetPanelReopensUnderTheOpenWindows()
    {
        BorvAppFactory::RegisterFactory(APP_DESKTOP_WIDGET_PANEL, []() {
            return new PlaceholderAppFactory(APP_DESKTOP_WIDGET_PANEL);
        });
        BorvAppFactory::RegisterFactory(APP_EMAP, []() { return new PlaceholderAppFactory(APP_EMAP); });
        {
            Desk desk;
            BorvAppWindow *map = desk.Open(APP_EMAP);
            QVERIFY(map);
            map->resize(1200, 600);
            desk.taskbar->RestoreMiniWidget();
            const QList<BorvAppWindow *> panels = desk.windows->RetrieveAppListByType(APP_DESKTOP_WIDGET_PANEL);
            QCOMPARE(panels.size(), 1);
            BorvAppWindow *panel = panels.first();
            QVERIFY(panel->isVisible());
            QCOMPARE(panel->parentWidget(), map->parentWidget());
            const QObjectList &order = map->parentWidget()->children();  // bottom first
            QVERIFY2(order.indexOf(panel) < order.indexOf(map), "the panel came over the open window");
            // The map's close button is the map's to click.
            const QPoint close = map->mapTo(map->parentWidget(), QPoint(map->width() - 10, 10));
            QWidget *top = map->parentWidget()->childAt(close);
            QVERIFY(top == map || map->isAncestorOf(top));
        }
        BorvAppFactory::RegisterFactory(APP_EMAP, nullptr);
        BorvAppFactory::RegisterFactory(APP_DESKTOP_WIDGET_PANEL, nullptr);
    }

    // The mini widget of the widget panel starts the measuring; minimised, the taskbar's monitor
    // shows the server's figures and the rates of the interface chosen in it, one request at a
    // time at the worker's pace. A failing server leaves the last figures while the polling goes
    // on; a click on the monitor brings the mini widget back.
    void resourceMonitorShowsTheServersLoad()
    {
        AppSignaler::CreateInstance();
        ResourceMeasureWorker::CreateInstance();
        UserSettingMgr::CreateInstance();
        UserSettingMgr::GetInstance()->BlockUpdate(true);
        UserSettingMgr::GetInstance()->SetUserSetting(Json::Value(Json::objectValue));
        BorvAppFactory::RegisterFactory(APP_DESKTOP_WIDGET_PANEL, []() { return new AppFactory<DesktopWidgetPanel>; });
        ResourceMeasureWorker *worker = ResourceMeasureWorker::GetInstance();
        const int interval = 100;
        worker->SetIntervalMs(interval);
        auto restore = qScopeGuard([] {
            BorvAppFactory::RegisterFactory(APP_DESKTOP_WIDGET_PANEL, nullptr);
            ResourceMeasureWorker::FreeInstance();
            UserSettingMgr::FreeInstance();
            AppSignaler::FreeInstance();
        });
        QElapsedTimer clock;
        clock.start();
        QList<qint64> times;
        connect(worker, &ResourceMeasureWorker::SigResourceUsageMeasured, this,
                [&times, &clock]() { times.append(clock.elapsed()); });
        const auto calls = [this]() { return Control("/__sim/mini_widgets", "", "GET")["utilization_calls"].asInt(); };
        {
            Desk desk;
            BorvAppWindow *panel = desk.Open(APP_DESKTOP_WIDGET_PANEL);
            QVERIFY(panel);
            auto *mini = panel->findChild<ResourceMonitorMiniWidget *>();
            QVERIFY(mini);
            QTRY_VERIFY_WITH_TIMEOUT(!times.isEmpty(), kWaitMs);
            mini->GetNetIfButton()->SlotUpdateText(MiniWidgetUtils::NetId2String(QStringLiteral("wlan0")));
            mini->SetMinimized(true);
            ResourceMonitor *monitor = desk.taskbar->GetResourceMonitor();
            QVERIFY(!monitor->isHidden());
            // The fixture's third reply repeats from then on: 50 + 45 percent CPU, 91 percent memory;
            // wlan0 sends 5 KB/s and receives 40 KB/s.
            QTRY_VERIFY_WITH_TIMEOUT(times.size() >= 4, kWaitMs);
            QCOMPARE(monitor->GetCpuBar()->toolTip(), QStringLiteral("CPU: 95%"));
            QCOMPARE(monitor->GetRamBar()->toolTip(), QStringLiteral("RAM: 91%"));
            QCOMPARE(monitor->GetCpuBar()->GetFront()->width(), 29);
            QCOMPARE(monitor->GetUploadRate()->toolTip(), QStringLiteral("Upload: 5.0KB/s"));
            QCOMPARE(monitor->GetDownloadRate()->toolTip(), QStringLiteral("Download: 40.0KB/s"));
            // Each request leaves one interval after the previous reply.
            for (int i = 1; i < times.size(); ++i) {
                QVERIFY2(times.at(i) - times.at(i - 1) >= interval * 9 / 10,
                         qPrintable(QStringLiteral("measurements %1 ms apart").arg(times.at(i) - times.at(i - 1))));
            }
            QVERIFY(calls() <= times.size() + 1);

            QVERIFY(Control("/__sim/mini_widgets/utilization", R"({"fail": true})").isObject());
            const int measured = times.size() + 1;
            const int before = calls();
            QTRY_VERIFY_WITH_TIMEOUT(calls() >= before + 3, kWaitMs);
            QVERIFY(times.size() <= measured);
            QCOMPARE(monitor->GetCpuBar()->toolTip(), QStringLiteral("CPU: 95%"));
            QTest::mouseClick(monitor, Qt::LeftButton);
            QVERIFY(monitor->isHidden());
            QVERIFY(!mini->IsMinimized());
            worker->Stop();
        }
    }

    // Plugging and unplugging a known joystick writes one log entry each; the task queue is
    // asked at once after each.
    void joystickIsLogged()
    {
        Desk desk;
        QSignalSpy forced(TaskQueueMgr::GetInstance(), &TaskQueueMgr::SigForceToQueryTaskQueueList);
        PlugJoystick(true, QStringLiteral("AXIS T8311"));
        PlugJoystick(false, QStringLiteral("AXIS T8311"));
        PlugJoystick(true, QStringLiteral("Gamepad X"));  // unknown: no entry
        Json::Value logs;
        QTRY_VERIFY_WITH_TIMEOUT((logs = Control("/__sim/taskbar/logs", "", "GET")).size() == 2, kWaitMs);
        // The two requests travel on their own connections: the server may take them in either order.
        QList<int> types;
        for (const Json::Value &log : logs) {
            types.append(log["logType"].asInt());
            QCOMPARE(log["itemId"].asInt(), 0);
            QCOMPARE(log["param1"].asString(), std::string("AXIS - T8311"));
        }
        std::sort(types.begin(), types.end());
        QList<int> expected{JoystickBtn::kLogPlugged, JoystickBtn::kLogUnplugged};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(types, expected);
        QTRY_COMPARE_WITH_TIMEOUT(forced.count(), 2, kWaitMs);
        PlugJoystick(false, QStringLiteral("Gamepad X"));
    }

    void cmsLockButton_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("not paired") << "admin" << QByteArray(R"({"paired":false})") << false << QString()
                                    << true;
        QTest::newRow("paired, locked")
            << "admin" << QByteArray(R"({"paired":true,"locked":true})") << true << "cms_lock" << true;
        QTest::newRow("paired, unlocked")
            << "admin" << QByteArray(R"({"paired":true,"locked":false})") << true << "cms_unlock" << true;
        QTest::newRow("paired, no administrator")
            << "operator" << QByteArray(R"({"paired":true,"locked":true})") << true << "cms_lock" << false;
    }
    void cmsLockButton()
    {
        QFETCH(QString, account);
        QFETCH(QByteArray, state);
        QFETCH(bool, visible);
        QFETCH(QString, icon);
        QFETCH(bool, enabled);
        Desk desk;
        auto *button = desk.taskbar->GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_CMS_LOCK);
        QVERIFY(button && button->isHidden());
        GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(account == "admin" ? 1 : 2));
        QVERIFY(Control("/__sim/taskbar/cms", state).isObject());
        QSignalSpy refreshed(CMSInfo::GetInstance(), &CMSInfo::SigRefeshDone);
        QVERIFY(CMSInfo::GetInstance()->Refresh() > 0);
        QVERIFY(refreshed.wait(kWaitMs));
        QCOMPARE(!button->isHidden(), visible);
        if (visible) {
            QCOMPARE(button->GetIconName(), icon);
            QCOMPARE(button->isEnabled(), enabled);
        }
        // Unpairing hides it again.
        QVERIFY(Control("/__sim/taskbar/cms", R"({"paired":false})").isObject());
        QVERIFY(CMSInfo::GetInstance()->Refresh() > 0);
        QVERIFY(refreshed.wait(kWaitMs));
        QVERIFY(button->isHidden());
    }

    // The main menu's order: a drag that reorders saves the new order once, when it ends; a
    // drag that does not reorder saves nothing.
    void mainMenuOrderSavedOncePerDrag()
    {
        UserSettingMgr::CreateInstance();
        UserSettingMgr::GetInstance()->SetUserSetting(Json::Value(Json::objectValue));
        {
            Desk desk;
            desk.taskbar->NotifySignInDone();
            MainMenu *menu = desk.taskbar->GetMainMenuBtn()->GetMainMenu();
            desk.taskbar->GetMainMenuBtn()->click();
            QCoreApplication::processEvents();
            menu->GetFlowLayout()->SetAnimationDisabled(true);
            menu->GetFlowLayout()->setGeometry(QRect(QPoint(0, 0), menu->GetAppWall()->size()));
            QTRY_VERIFY_WITH_TIMEOUT(UserSettingMgr::GetInstance()->GetUnsavedKeys().isEmpty(), kWaitMs);
            const int savesBefore = Saves();
            const QPoint scroll = menu->GetScrollArea()->geometry().topLeft();
            // Onto itself: no change, nothing saved.
            DragInMenu(menu, menu->GetAppIcons()[1], scroll + QPoint(152 + 30, 100));
            QCoreApplication::processEvents();
            QCOMPARE(Saves(), savesBefore);
            // The first icon after the third: one save of the whole order.
            const QList<AppViewIcon *> icons = menu->GetAppIcons();
            DragInMenu(menu, icons[0], scroll + QPoint(2 * 152 + 120, 100));
            QStringList expected;
            for (AppViewIcon *icon : menu->GetAppIcons()) {
                expected << BorvAppFactory::GetAppClassName(icon->GetAppType());
            }
            QCOMPARE(menu->GetAppIcons()[2], icons[0]);
            // The one save of the order that reaches the server, in the new order.
            const auto sentOrders = [this] {
                QList<QStringList> orders;
                for (const Json::Value &desktop : SentDesktops()) {
                    if (desktop.isMember("appview_order")) {
                        QStringList order;
                        for (const Json::Value &name : desktop["appview_order"]) {
                            order << QString::fromStdString(name.asString());
                        }
                        orders << order;
                    }
                }
                return orders;
            };
            QTRY_COMPARE_WITH_TIMEOUT(sentOrders().size(), 1, kWaitMs);
            QCOMPARE(sentOrders().first(), expected);
            QTRY_VERIFY_WITH_TIMEOUT(UserSettingMgr::GetInstance()->GetUnsavedKeys().isEmpty(), kWaitMs);
            QCOMPARE(Saves(), savesBefore + 1);
            QCOMPARE(UserSettingMgr::GetInstance()->GetMainMenuIconList().mid(0, 3),
                     (QList<BORV_APP>{icons[1]->GetAppType(), icons[2]->GetAppType(), icons[0]->GetAppType()}));
        }
        UserSettingMgr::FreeInstance();
    }

    // Shortcuts from the main menu: dropped on the add-to-desktop region, and by "Add to
    // desktop"; both land in the stored shortcut list.
    void mainMenuShortcutsByDropAndMenu()
    {
        UserSettingMgr::CreateInstance();
        UserSettingMgr::GetInstance()->SetUserSetting(Json::Value(Json::objectValue));
        {
            Desk desk;
            desk.screen.NotifySignInDone();
            const int before = desk.screen.GetDesktop()->GetShortcutIcons().size();
            MainMenu *menu = desk.taskbar->GetMainMenuBtn()->GetMainMenu();
            desk.taskbar->GetMainMenuBtn()->click();
            QCoreApplication::processEvents();
            const QList<AppViewIcon *> icons = menu->GetAppIcons();
            const BORV_APP dropped = icons[0]->GetAppType();
            const BORV_APP added = icons[1]->GetAppType();
            DragInMenu(menu, icons[0], QPoint(2, 2));
            menu->SlotAppIconRightClicked(icons[1], QPoint(5, 5));
            menu->SlotCreateAppShortCut();
            QStringList expected;
            for (AppIconBase *icon : desk.screen.GetDesktop()->GetShortcutIcons()) {
                expected << QString::fromStdString(icon->GetShortcutJsonParam()["className"].asString());
            }
            QCOMPARE(expected.size(), before + 2);
            QCOMPARE(expected.mid(before),
                     (QStringList{BorvAppFactory::GetAppClassName(dropped), BorvAppFactory::GetAppClassName(added)}));
            // The last shortcut list the server received.
            const auto storedShortcuts = [this] {
                QStringList stored;
                for (const Json::Value &desktop : SentDesktops()) {
                    if (desktop.isMember("ShortcutItems")) {
                        stored.clear();
                        for (const Json::Value &item : desktop["ShortcutItems"]) {
                            stored << QString::fromStdString(item["className"].asString());
                        }
                    }
                }
                return stored;
            };
            QTRY_COMPARE_WITH_TIMEOUT(storedShortcuts(), expected, kWaitMs);
            // A drop inside the icons makes no shortcut.
            DragInMenu(menu, menu->GetAppIcons()[2], menu->GetScrollArea()->geometry().topLeft() + QPoint(10, 100));
            QCOMPARE(desk.screen.GetDesktop()->GetShortcutIcons().size(), before + 2);
        }
        UserSettingMgr::FreeInstance();
    }

    // The tip shows at the first showing for a user only, and a left click closes it.
    void mainMenuTipOnce()
    {
        UserSettingMgr::CreateInstance();
        UserSettingMgr::GetInstance()->SetUserSetting(Json::Value(Json::objectValue));
        {
            Desk desk;
            desk.taskbar->NotifySignInDone();
            MainMenuBtn *button = desk.taskbar->GetMainMenuBtn();
            MainMenu *menu = button->GetMainMenu();
            button->click();
            QPointer<MainMenuTip> tip = menu->GetTip();
            QVERIFY(tip);
            QVERIFY(tip->isVisible());
            QTest::mouseClick(tip, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
            QTRY_VERIFY(!tip);
            button->click();
            button->click();
            QVERIFY(!menu->GetTip());
            QTRY_VERIFY_WITH_TIMEOUT(Stored()["TutorialShowed"]["MainMenu"].asBool(), kWaitMs);
        }
        UserSettingMgr::FreeInstance();
    }

    // At the first opening the tip's callout is whole inside the panel: below the last row of
    // icons when that row is in view, at the panel's foot when the icons run below it. So the
    // operator sees what the first click on an icon closes; the next click at the same place
    // opens that app (the panel closes).
    void mainMenuTipInViewAtFirstOpening_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("lastRowInView");
        QTest::addColumn<bool>("belowLastRow");
        QTest::newRow("room below the last row") << 900 << true << true;
        QTest::newRow("the last row at the panel's foot") << 760 << true << false;
        QTest::newRow("rows below the panel") << 300 << false << false;
    }
    void mainMenuTipInViewAtFirstOpening()
    {
        QFETCH(int, height);
        QFETCH(bool, lastRowInView);
        QFETCH(bool, belowLastRow);
        UserSettingMgr::CreateInstance();
        UserSettingMgr::GetInstance()->SetUserSetting(Json::Value(Json::objectValue));
        {
            Desk desk;
            desk.screen.NotifySignInDone();
            QWidget *holder = desk.screen.GetDesktopHolder();
            QVERIFY(holder);
            holder->setFixedHeight(height);
            MainMenuBtn *button = desk.taskbar->GetMainMenuBtn();
            MainMenu *menu = button->GetMainMenu();
            button->click();
            QCoreApplication::processEvents();
            QCOMPARE(menu->height(), height);
            QPointer<MainMenuTip> tip = menu->GetTip();
            QVERIFY(tip);
            const QList<AppViewIcon *> icons = menu->GetAppIcons();
            const QWidget *viewport = menu->GetScrollArea()->viewport();
            const int lastBottom = icons.last()->mapTo(menu, QPoint(0, icons.last()->height())).y();
            QCOMPARE(lastBottom <= viewport->mapTo(menu, QPoint(0, viewport->height())).y(), lastRowInView);
            QVERIFY(tip->GetCallout()->isVisible());
            if (belowLastRow) {
                QCOMPARE(tip->GetCallout()->GetMainPart()->mapTo(tip, QPoint(0, 0)), menu->GetTipPos());
            } else {
                QCOMPARE(tip->GetCallout()->geometry().bottom(), tip->rect().bottom());
            }
            QVERIFY2(tip->rect().contains(tip->GetCallout()->geometry()),
                     qPrintable(QStringLiteral("callout at %1,%2 %3x%4 in a panel of %5x%6")
                                    .arg(tip->GetCallout()->x())
                                    .arg(tip->GetCallout()->y())
                                    .arg(tip->GetCallout()->width())
                                    .arg(tip->GetCallout()->height())
                                    .arg(tip->width())
                                    .arg(tip->height())));
            // Clicked where the operator sees the first icon, as the window system delivers it.
            const QPoint at = icons.first()->mapTo(menu, icons.first()->rect().center());
            const auto clickAt = [menu, at] {
                QWidget *under = menu->childAt(at);
                QVERIFY(under);
                QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(menu, at));
            };
            clickAt();
            QTRY_VERIFY(!tip);
            QVERIFY(menu->isVisible());
            clickAt();
            QTRY_VERIFY(!menu->isVisible());
        }
        UserSettingMgr::FreeInstance();
    }

private:
    // The "Desktop" member of every save the server received, oldest first.
    QList<Json::Value> SentDesktops()
    {
        QList<Json::Value> desktops;
        for (const Json::Value &entry : m_sim.Log()) {
            const QUrlQuery form(
                QString::fromUtf8(QByteArray::fromBase64(QByteArray::fromStdString(entry["body_base64"].asString()))));
            Json::Value data;
            if (entry["api_method"].asString() == "Save" &&
                VTRYJson::Parse(form.queryItemValue(QStringLiteral("data"), QUrl::FullyDecoded).toStdString(), data) ==
                    0 &&
                data["Desktop"].isObject()) {
                desktops << data["Desktop"];
            }
        }
        return desktops;
    }
    int Saves()
    {

        int saves = 0;
        for (const Json::Value &entry : m_sim.Log()) {
            saves += entry["api_method"].asString() == "Save" ? 1 : 0;
        }
        return saves;
    }
    // The app types the main menu offers now.
    static QList<BORV_APP> MenuTypes(Desk &desk)
    {
        QList<BORV_APP> types;
        MainMenuBtn *button = desk.taskbar->GetMainMenuBtn();
        for (AppViewIcon *icon : button->GetMainMenu()->GetAppIcons()) {
            types << icon->GetAppType();
        }
        return types;
    }
    Json::Value Control(const char *path, const QByteArray &body, const QByteArray &method = "POST")
    {
        int status = 0;
        QByteArray reply;
        Json::Value json;
        if (!m_sim.Call(method, QString::fromLatin1(path), body, &status, &reply) || status != 200 ||
            VTRYJson::Parse(reply.toStdString(), json) != 0) {
            return Json::Value();
        }
        return json["data"];
    }
    Json::Value Stored() { return Control("/__sim/personal/settings", R"({"account":"admin"})"); }
    void SignIn(const QString &account)
    {
        const Json::Value data =
            Control("/__sim/stores/signin", QStringLiteral("{\"account\":\"%1\"}").arg(account).toUtf8());
        GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(),
                                                        QString::fromStdString(data["sid"].asString()), false,
                                                        QString(), QString());
    }

    SimServer m_sim;
};

QTEST_MAIN(TestTaskbarSim)
#include "tst_TaskbarSim.moc"
