// The window manager: opening and closing every app type, instance limits (refusal box,
// bringing the open window forward, closing the least recently raised), pending launches paced
// by the launch timer, sign-out, pools; placement (cascade, saved geometry, fan-out around an
// anchor, the alert grid, re-placement after a screen change); stacking, focus, modal chains,
// show desktop, full screen, video layers and the routing of key releases and mouse presses.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QThreadPool>
#include <QtTest>

#include <QLabel>

#include <atomic>
#include <memory>

#include "desktop/AppFactory.h"
#include "desktop/AppUtils.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/PlaceholderAppWindow.h"
#include "desktop/ScreenBase.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskbar/TaskbarBase.h"
#include "platform/ProcessMemory.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "store/StoreLinks.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/interface/UserSettingMgrStandIn.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/testsupport/FakeScreen.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvViewContainer.h"

// A video view window: the manager hands it a layer number; it counts the keys it is given.
class ViewWindow : public BorvAppWindow, public BorvViewContainer
{
    Q_OBJECT
public:
    static int GetMaxInstance() { return 5; }
    static bool CloseLastApp() { return false; }
    ViewWindow(int serverId, ScreenBaseIf *screen)
        : BorvAppWindow(APP_LIVEVIEW, serverId, screen), BorvViewContainer(this)
    {
        resize(300, 200);
    }
    void UpdateViewZOrder(int layer) override { zOrder = layer; }
    void UpdateViewFocus(bool) override {}
    void KeyPress(int key) override { keys.append(key); }
    int zOrder = -1;
    QList<int> keys;
};

// An alert pop-up: placed in the alert grid around the desktop's centre.
class AlertWindow : public BorvAppWindow
{
    Q_OBJECT
public:
    static int GetMaxInstance() { return 10; }
    static bool CloseLastApp() { return true; }
    AlertWindow(int serverId, ScreenBaseIf *screen)
        : BorvAppWindow(APP_ALERT_PREVIEW_PLAYER, serverId, screen)
    {
        setMinimumSize(100, 100);
        resize(300, 200);
        SetWindowFlag(WINDOW_FLAG_ALERT_POS, true);
    }
};

namespace {
constexpr int kWidth = 1000;
constexpr int kHeight = 700;
constexpr int kTaskbar = 30;

// Two screens side by side, the screen masks, the registry and a fresh window manager.
class Desk
{
public:
    Desk() : dialog({QRect(0, 0, kWidth, kHeight), QRect(kWidth, 0, kWidth, kHeight)}, kTaskbar)
    {
        dialog.move(0, 0);
        dialog.show();
        BorvScreenMaskMgr::CreateInstance();
        BorvScreenMaskMgr::GetInstance()->CreateScreenMask();
        BorvAppFactory::Install();
        windows = WindowMgr::GetInstance();
    }
    ~Desk()
    {
        WindowMgr::FreeInstance();
        BorvAppFactory::Uninstall();
        BorvScreenMaskMgr::FreeInstance();
        dynamic_cast<UserSettingMgrStandIn *>(UserSettingMgrIf::GetInstance())->Clear();
    }
    ScreenBaseIf *Screen(int id) { return dialog.GetScreen(id); }
    // Opens and shows an app on a screen (the session's data are loaded).
    BorvAppWindow *Open(BORV_APP type, int screen = 0, int id = 0, QWidget *anchor = nullptr)
    {
        auto *app = qobject_cast<BorvAppWindow *>(windows->CreateApp(Screen(screen), type, id, anchor));
        if (app) {
            app->Show(nullptr);
        }
        return app;
    }
    QList<BorvMsgWidget *> Boxes() const { return VisibleChildren<BorvMsgWidget>(&dialog); }

    FakeMainDialog dialog;
    WindowMgr *windows = nullptr;
};

bool BoxSays(BorvMsgWidget *box, const QString &text)
{
    for (QLabel *label : box->findChildren<QLabel *>()) {
        // The box wraps its message in markup.
        if (label->text().contains(text)) {
            return true;
        }
    }
    return false;
}

// Saves a picture of the widget into VANTORY_SCREENSHOT_DIR when it is set.
void SaveShot(QWidget *widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QCoreApplication::processEvents();
        QVERIFY(widget->grab().save(dir + QLatin1Char('/') + name));
    }
}

QList<int> Ids(const QList<BorvAppWindow *> &apps)
{
    QList<int> ids;
    for (BorvAppWindow *app : apps) {
        ids.append(app->GetCrvId());
    }
    return ids;
}
}  // namespace

class TestWindowMgr : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        GlobalStore::InitGlobalStore();
    }

    void init()
    {
        // An administrator allowed every operation on an analytics host.
        GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
        GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString(70, QLatin1Char('0')));
        GlobalStore::GetServerList()->SetLocalhostModel(QString::fromLatin1(AppUtils::kQvaModels[0]));
        GlobalStore::GetAppsStatus()->Reset();
    }

    void cleanup()
    {
        BorvAppFactory::RegisterFactory(APP_LIVEVIEW, nullptr);
        BorvAppFactory::RegisterFactory(APP_ALERT_PREVIEW_PLAYER, nullptr);
    }

    void everyAppTypeOpensAndCloses()
    {
        Desk desk;
        desk.windows->SlotActivatePendingApp();
        for (BORV_APP type : BorvAppFactory::GetWindowAppList()) {
            const QString name = QString::number(type);
            QPointer<BorvAppWindow> app = desk.Open(type);
            if (!AppUtils::IsValidApp(type)) {
                QVERIFY2(!app, qPrintable(name));
                continue;
            }
            QVERIFY2(app, qPrintable(name));
            // The type's own window where this layer builds it, else a placeholder standing for it.
            QCOMPARE(PlaceholderAppWindow::WindowClassNameOf(app), BorvAppFactory::GetWindowClassName(type));
            QCOMPARE(qobject_cast<PlaceholderAppWindow *>(app) != nullptr,
                     type != APP_DESKTOP_NOTIFY && type != APP_DESKTOP_NOTIFY_SETTING);
            QCOMPARE(app->GetType(), type);
            QVERIFY2(app->isVisible(), qPrintable(name));
            QCOMPARE(desk.windows->GetFocusWin(), app.data());
            QCOMPARE(desk.windows->RetrieveAppListByType(type, 0), QList<BorvAppWindow *>{app.data()});
            QCOMPARE(desk.windows->GetAppCount(0, type), 1);
            app->SlotClose();
            QVERIFY2(!desk.windows->IsAppExist(app), qPrintable(name));
            QCOMPARE(desk.windows->GetAppCount(0, type), 0);
            QTRY_VERIFY2(!app, qPrintable(name));
        }
        QVERIFY(desk.windows->GetWinList().isEmpty());
        QVERIFY(!desk.windows->GetFocusWin());
    }

    void limits_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("open");  // server ids of the windows already open
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("created");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QList<int>>("after");  // server ids of the type's windows afterwards
        const QList<int> fiveHost{0, 0, 0, 0, 0};
        QTest::newRow("live view below the limit")
            << 0 << QList<int>{0, 0, 0, 0} << 0 << true << "" << fiveHost;
        QTest::newRow("live view at the limit")
            << 0 << fiveHost << 0 << false << "Number of launched applications reached the limit."
            << fiveHost;
        QTest::newRow("live view counts per server")
            << 0 << fiveHost << 4 << true << "" << QList<int>{4, 0, 0, 0, 0, 0};
        const int players =
            GetSkinInstance()->GetInt(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::MAX_INSTANCE_CNT);
        QList<int> hostAndRemote;
        for (int i = 0; i < players; ++i) {
            hostAndRemote.append(i % 2 ? 3 : 0);
        }
        QTest::newRow("players count on all servers")
            << 20 << hostAndRemote << 0 << false << "The number of players has reached the limit."
            << hostAndRemote;
        QTest::newRow("camera list: the open one comes forward")
            << 2 << QList<int>{0} << 0 << false << "" << QList<int>{0};
        QTest::newRow("action rule preview closes the last raised")
            << 12 << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0} << 0 << true << ""
            << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        // Counted on every server, so the window it closes is the least recently raised of every
        // server, not only of the one asking.
        QTest::newRow("action rule preview counted everywhere, closes anywhere")
            << 12 << QList<int>{3, 3, 3, 3, 3, 3, 3, 3, 3, 3} << 0 << true << ""
            << QList<int>{0, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    }
    void limits()
    {
        QFETCH(int, type);
        QFETCH(QList<int>, open);
        QFETCH(int, id);
        QFETCH(bool, created);
        QFETCH(QString, box);
        QFETCH(QList<int>, after);
        Desk desk;
        desk.windows->SlotActivatePendingApp();
        QList<QPointer<BorvAppWindow>> opened;
        for (int serverId : open) {
            opened.append(desk.Open(BORV_APP(type), 0, serverId));
            QVERIFY(opened.last());
        }
        BorvAppWindow *oldest = opened.first();
        // Raise the first window again, so that the second is the least recently raised.
        desk.windows->FocusAndShowWin(oldest);
        QPointer<BorvAppWindow> second = opened.size() > 1 ? opened.at(1).data() : nullptr;

        BorvAppWindow *app = desk.Open(BORV_APP(type), 0, id);
        QCOMPARE(app != nullptr, created);
        QStringList ids;
        QCOMPARE(desk.Boxes().size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty()) {
            QVERIFY(BoxSays(desk.Boxes().first(), box));
        }
        QList<int> now = Ids(desk.windows->RetrieveAppListByType(BORV_APP(type)));
        std::sort(now.begin(), now.end());
        std::sort(after.begin(), after.end());
        QCOMPARE(now, after);
        // The stores see the same servers through their link.
        QList<int> linked = StoreLinks::OpenAppServerIds(type);
        std::sort(linked.begin(), linked.end());
        QCOMPARE(linked, after);
        if (!created && box.isEmpty()) {
            QCOMPARE(desk.windows->GetFocusWin(), oldest);
        }
        if (created && BorvAppFactory::MakeFactory(BORV_APP(type))->CloseLastApp()) {
            QVERIFY(!desk.windows->IsAppExist(second));
            QVERIFY(desk.windows->IsAppExist(oldest));
        }
    }

    void singleAppMovesToTheAskingScreen()
    {
        Desk desk;
        desk.windows->SlotActivatePendingApp();
        BorvAppWindow *camera = desk.Open(APP_CAMERA, 0);
        BorvAppWindow *other = desk.Open(APP_LOG, 0);
        QCOMPARE(desk.windows->GetFocusWin(), other);
        QWidget anchor(&desk.dialog);
        anchor.setGeometry(kWidth + 300, 300, 40, 20);
        QVERIFY(!desk.windows->CreateApp(desk.Screen(1), APP_CAMERA, 0, &anchor));
        QCOMPARE(camera->GetScreen(), desk.Screen(1));
        QCOMPARE(camera->GetAnchorWidget(), &anchor);
        QVERIFY(desk.Screen(1)->GetDesktopRect().contains(camera->geometry()));
        QCOMPARE(desk.windows->GetFocusWin(), camera);
        QCOMPARE(desk.windows->GetWinList().first(), camera);
        QVERIFY(desk.Boxes().isEmpty());
    }

    void otherServersAreCheckedToo()
    {
        Desk desk;
        desk.windows->SlotActivatePendingApp();
        Json::Value data(Json::objectValue);
        data["appsStatus"]["Camera"] = false;
        GlobalStore::GetAppsStatus()->UpdateAppStatus(data);
        QVERIFY(!desk.windows->CreateApp(desk.Screen(0), APP_CAMERA, 0, nullptr));
        // A disabled app must not open for a recording server either.
        QVERIFY(!desk.windows->CreateApp(desk.Screen(0), APP_CAMERA, 5, nullptr));
        // Analytics of a recording server depend on that server's model.
        QVERIFY(!desk.windows->CreateApp(desk.Screen(0), APP_VIDEO_ANALYTICS, 5, nullptr));
        QVERIFY(desk.windows->GetWinList().isEmpty());
    }

    void pendingLaunchesWaitForTheSessionData()
    {
        Desk desk;
        ScreenBase screen(ScreenInfo(2, 2, QPoint(0, 0), QSize(kWidth, kHeight)), &desk.dialog);
        screen.Init();
        screen.show();
        QVERIFY(!desk.windows->CreateApp(&screen, APP_LIVEVIEW, 0, nullptr));
        QVERIFY(!desk.windows->CreateApp(&screen, APP_CAMERA, 0, nullptr));
        QCOMPARE(screen.GetTaskBar()->GetLoadingAppTypes(), (QList<int>{APP_LIVEVIEW, APP_CAMERA}));
        // An app that needs no session data opens at once.
        QVERIFY(desk.windows->CreateApp(&screen, APP_DESKTOP_WIDGET_PANEL, 0, nullptr));
        QCOMPARE(desk.windows->GetPendingApps().size(), 2);
        QVERIFY(desk.windows->RetrieveAppListByType(APP_LIVEVIEW).isEmpty());

        desk.windows->SlotActivatePendingApp();
        QCOMPARE(desk.windows->RetrieveAppListByType(APP_LIVEVIEW).size(), 1);
        QVERIFY(desk.windows->RetrieveAppListByType(APP_LIVEVIEW).first()->isVisible());
        QVERIFY(desk.windows->RetrieveAppListByType(APP_CAMERA).isEmpty());
        QCOMPARE(screen.GetTaskBar()->GetLoadingAppTypes(), QList<int>{APP_CAMERA});
        QTimer *timer = desk.windows->GetLaunchTimer();
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 300);
        // The next tick opens the next launch.
        desk.windows->SlotDelayLaunchApp();
        QCOMPARE(desk.windows->RetrieveAppListByType(APP_CAMERA).size(), 1);
        QVERIFY(desk.windows->GetPendingApps().isEmpty());
        QVERIFY(screen.GetTaskBar()->GetLoadingAppTypes().isEmpty());
        timer->stop();
        desk.windows->SlotDelayLaunchApp();
        QVERIFY(!timer->isActive());
        desk.windows->CloseAllApp({});
    }

    void pendingLaunchRunsItsShortcut()
    {
        Desk desk;
        QVERIFY(!desk.windows->CreateApp(desk.Screen(0), APP_SNAPSHOT, 0, nullptr));
        Json::Value params(Json::objectValue);
        params["param"]["page"] = 2;
        desk.windows->SetPendingAppParam(desk.Screen(1), APP_SNAPSHOT, 0, PENDING_TYPE_SHORTCUT, params);
        QCOMPARE(desk.windows->GetPendingApps().first().pendingType, PENDING_TYPE_NONE);
        desk.windows->SetPendingAppParam(desk.Screen(0), APP_SNAPSHOT, 0, PENDING_TYPE_STANDALONE_SHORTCUT,
                                         params);
        QCOMPARE(desk.windows->GetPendingApps().first().pendingType, PENDING_TYPE_STANDALONE_SHORTCUT);
        desk.windows->SlotActivatePendingApp();
        BorvAppWindow *app = desk.windows->RetrieveAppListByType(APP_SNAPSHOT).value(0);
        QVERIFY(app);
        QVERIFY(app->isVisible());
        QVERIFY(app->GetWindowFlag() & WINDOW_FLAG_STANDALONE);
    }

    void signOutClosesAppsAndDropsQueuedLaunches()
    {
        Desk desk;
        ScreenBase screen(ScreenInfo(2, 2, QPoint(0, 0), QSize(kWidth, kHeight)), &desk.dialog);
        screen.Init();
        QVERIFY(!desk.windows->CreateApp(&screen, APP_TIMELINE, 0, nullptr));
        desk.windows->SlotActivatePendingApp();
        desk.windows->GetLaunchTimer()->stop();
        QPointer<BorvAppWindow> a = desk.Open(APP_LIVEVIEW);
        QPointer<BorvAppWindow> b = desk.Open(APP_CAMERA, 1);
        desk.windows->SetFullScreenApp(a, false);
        // The user signs out before the data arrive for the next launch.
        QVERIFY(desk.windows->CreateApp(&screen, APP_LOG, 0, nullptr));
        desk.windows->NotifySignOut();
        QVERIFY(!desk.windows->IsGblDataReady());
        QVERIFY(!desk.windows->IsAppExist(a));
        QVERIFY(!desk.windows->IsAppExist(b));
        QCOMPARE(desk.windows->GetAppCount(0, APP_LIVEVIEW), 0);
        QVERIFY(!desk.windows->CreateApp(&screen, APP_EVENT, 0, nullptr));
        desk.windows->NotifySignOut();
        QVERIFY(desk.windows->GetPendingApps().isEmpty());
        QVERIFY(screen.GetTaskBar()->GetLoadingAppTypes().isEmpty());
        // The next user's first window cascades from the start again.
        desk.windows->SlotActivatePendingApp();
        BorvAppWindow *next = desk.Open(APP_LOG);
        QCOMPARE(next->pos(), QPoint(10, kTaskbar + 10));
    }

    void pooledWindowsGoBackToThePool()
    {
        Desk desk;
        BorvAppFactory::RegisterFactory(APP_LIVEVIEW, []() { return new AppFactory<ViewWindow>; });
        // The manager builds its factories when it is made.
        WindowMgr::FreeInstance();
        desk.windows = WindowMgr::GetInstance();
        WindowMgr *windows = desk.windows;
        windows->PreInitApp();
        windows->SlotActivatePendingApp();
        const QList<ViewWindow *> before = desk.dialog.findChildren<ViewWindow *>();
        QCOMPARE(before.size(), 1);
        QPointer<BorvAppWindow> pooled = desk.Open(APP_LIVEVIEW);
        QCOMPARE(pooled.data(), static_cast<BorvAppWindow *>(before.first()));
        // A recording server's window is made anew and counted under its own id.
        QPointer<BorvAppWindow> remote = desk.Open(APP_LIVEVIEW, 0, 6);
        QVERIFY(remote != pooled);
        QCOMPARE(windows->GetAppCount(6, APP_LIVEVIEW), 1);
        pooled->SlotClose();
        remote->SlotClose();
        QCOMPARE(windows->GetAppCount(0, APP_LIVEVIEW), 0);
        QCOMPARE(windows->GetAppCount(6, APP_LIVEVIEW), 0);
        QTRY_VERIFY(!remote);
        QVERIFY(pooled);
        QVERIFY(pooled->isHidden());
        QCOMPARE(desk.Open(APP_LIVEVIEW), pooled.data());
    }

    void listsAndLookups()
    {
        Desk desk;
        desk.windows->SlotActivatePendingApp();
        BorvAppWindow *log = desk.Open(APP_LOG);
        BorvAppWindow *remote = desk.Open(APP_LOG, 0, 4);
        BorvAppWindow *camera = desk.Open(APP_CAMERA);
        // The top-most open window of the type and server, else a new one.
        QCOMPARE(desk.windows->GetAppOrCreateOne(desk.Screen(0), APP_LOG, 0, nullptr), log);
        QWidget *event = desk.windows->GetAppOrCreateOne(desk.Screen(0), APP_EVENT, 0, nullptr);
        QVERIFY(qobject_cast<BorvAppWindow *>(event));
        // Apps of a server whose state is kept, in stacking order, less one type.
        camera->ClearWindowFlag(WINDOW_FLAG_APP_STATE);
        QCOMPARE(desk.windows->GetAllAppWin(0, APP_EVENT), QList<BorvAppWindow *>{log});
        QCOMPARE(desk.windows->GetAllAppWin(4, -1), QList<BorvAppWindow *>{remote});
        // Closing all but the listed types.
        desk.windows->CloseAllApp({APP_CAMERA});
        QCOMPARE(desk.windows->GetWinList(), QList<BorvBaseWindow *>{camera});
        QVERIFY(!desk.windows->IsAppExist(nullptr));
    }

    void misuseIsRefusedAndLogged_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("journal");
        QTest::newRow("ShowWin of an app window") << "showApp"
                                                  << "The window is NULL [0] or using ShowApp() instead";
        QTest::newRow("ShowWin of null") << "showNull"
                                         << "The window is NULL [1] or using ShowApp() instead";
        QTest::newRow("ShowWin without an app") << "noApp"
                                                << "Please specify an application";
        QTest::newRow("modal over a window without an app") << "modalNoApp"
                                                            << "Masked window doesn't have an application";
    }
    void misuseIsRefusedAndLogged()
    {
        QFETCH(QString, call);
        QFETCH(QString, journal);
        Desk desk;
        desk.windows->SlotActivatePendingApp();
        BorvAppWindow *app = desk.Open(APP_LOG);
        BorvBaseWindow loose(WINDOW_MARGIN_NONE, desk.Screen(0));
        BorvBaseWindow other(WINDOW_MARGIN_NONE, desk.Screen(0));
        JournalCapture capture;
        if (call == QLatin1String("showApp")) {
            desk.windows->ShowWin(app);
        } else if (call == QLatin1String("showNull")) {
            desk.windows->ShowWin(nullptr);
        } else if (call == QLatin1String("noApp")) {
            desk.windows->ShowWin(&loose);
        } else {
            desk.windows->ShowModalWin(&loose, &other);
        }
        QVERIFY(capture.Contains(journal));
        QVERIFY(loose.isHidden());
        QCOMPARE(desk.windows->GetWinList(), QList<BorvBaseWindow *>{app});
    }

    void standaloneApp()
    {
        Desk desk;
        // A stand-alone client hides its taskbars.
        desk.dialog.Screen(0)->SetTaskbarHidden(true);
        BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
        info->SetStandaloneAppType(APP_SNAPSHOT);
        info->SetStandaloneAppLaunchParam(QStringLiteral("{\"param\":{\"page\":1}}"));
        // Before the session's data the launch waits, with its shortcut and style kept.
        QVERIFY(!desk.windows->CreateStandaloneApp(desk.Screen(0), 0));
        QCOMPARE(desk.windows->GetPendingApps().size(), 1);
        QCOMPARE(desk.windows->GetPendingApps().first().pendingType, PENDING_TYPE_STANDALONE_SHORTCUT);
        desk.windows->SlotActivatePendingApp();
        auto *app = qobject_cast<BorvAppWindow *>(desk.windows->RetrieveAppListByType(APP_SNAPSHOT).value(0));
        QVERIFY(app);
        // It fills its screen and carries the stand-alone header.
        QCOMPARE(app->geometry(), desk.dialog.Screen(0)->geometry());
        QVERIFY(app->GetWindowFlag() & WINDOW_FLAG_STANDALONE);
        JournalCapture journal;
        QCOMPARE(desk.windows->CreateStandaloneApp(desk.Screen(0), 0), static_cast<QObject *>(app));
        QVERIFY(journal.Contains(QStringLiteral("Standalone app already exists")));
        info->SetStandaloneAppType(APP_INVALID);
        info->SetStandaloneAppLaunchParam(QString());
    }

    void cascade()
    {
        Desk desk;
        desk.windows->SlotActivatePendingApp();
        // 640 x 420 windows on a 1000 x 670 desktop that starts 30 pixels down.
        const QList<QPoint> expected{QPoint(10, 40),   QPoint(70, 100), QPoint(130, 160),
                                     QPoint(190, 220), QPoint(250, 40), QPoint(310, 100)};
        QList<QPoint> placed;
        for (int i = 0; i < expected.size(); ++i) {
            placed.append(desk.Open(APP_PTZ_CONTROL)->pos());
        }
        QCOMPARE(placed, expected);
        // Crossing the right edge starts again at the left, keeping the downward step.
        for (int i = 0; i < 4; ++i) {
            placed.append(desk.Open(APP_PTZ_CONTROL)->pos());
        }
        QCOMPARE(placed.mid(6),
                 (QList<QPoint>{QPoint(10, 160), QPoint(70, 220), QPoint(130, 40), QPoint(190, 100)}));
        // The other screen cascades on its own.
        QCOMPARE(desk.Open(APP_FISHEYE, 1)->pos(), QPoint(kWidth + 10, 40));
    }

    // A window without a saved place, closed and opened again while none of its type is open,
    // comes back where the cascade put it; a second one of the type still takes the next step.
    void reopenedWindowKeepsItsCascadedPlace()
    {
        Desk desk;
        desk.windows->SlotActivatePendingApp();
        QPointer<BorvAppWindow> first = desk.Open(APP_PTZ_CONTROL);
        const QPoint at = first->pos();
        QCOMPARE(at, QPoint(10, 40));
        QCOMPARE(desk.Open(APP_FISHEYE)->pos(), QPoint(70, 100));
        first->SlotClose();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        BorvAppWindow *again = desk.Open(APP_PTZ_CONTROL);
        QCOMPARE(again->pos(), at);
        QCOMPARE(desk.Open(APP_PTZ_CONTROL)->pos(), QPoint(130, 160));
    }

    void savedGeometryOnlyForTheFirstOfAType()
    {
        Desk desk;
        desk.windows->SlotActivatePendingApp();
        BorvAppWindow *first = desk.Open(APP_TIMELINE);
        first->setGeometry(200, 150, 600, 400);
        UserSettingMgrIf::GetInstance()->UpdateAppSizePos(first);
        first->SlotClose();
        BorvAppWindow *reopened = desk.Open(APP_TIMELINE);
        QCOMPARE(reopened->geometry(), QRect(200, 150, 600, 400));
        BorvAppWindow *second = desk.Open(APP_TIMELINE);
        QVERIFY(second->geometry() != reopened->geometry());
        // The first window cascaded before its geometry was saved: this one takes the next step.
        QCOMPARE(second->geometry(), QRect(70, kTaskbar + 70, 640, 420));
    }

    void anchorFanOut()
    {
        Desk desk;
        desk.windows->SlotActivatePendingApp();
        QWidget anchor(&desk.dialog);
        // Centre (419, 409): a 640 x 420 window centred there starts at (100, 200).
        anchor.setGeometry(400, 400, 40, 20);
        anchor.show();
        QPointer<BorvAppWindow> first = desk.Open(APP_PTZ_CONTROL, 0, 0, &anchor);
        BorvAppWindow *second = desk.Open(APP_PTZ_CONTROL, 0, 0, &anchor);
        BorvAppWindow *third = desk.Open(APP_PTZ_CONTROL, 0, 0, &anchor);
        QCOMPARE(first->pos(), QPoint(100, 200));
        QCOMPARE(second->pos(), QPoint(160, 260));
        // Past the desktop's bottom the next step starts at its top.
        QCOMPARE(third->pos(), QPoint(220, kTaskbar));
        // Another class from the same anchor is not fanned out against these.
        QCOMPARE(desk.Open(APP_FISHEYE, 0, 0, &anchor)->pos(), QPoint(100, 200));
        // A closed window frees its place.
        first->SlotClose();
        QCOMPARE(desk.Open(APP_PTZ_CONTROL, 0, 0, &anchor)->pos(), QPoint(100, 200));
    }

    // Windows and anchors leave the fan-out's memory with their objects, also when they are
    // deleted without closing through the manager: nothing stale answers for a new widget.
    void anchorEntriesLeaveWithTheirObjects()
    {
        Desk desk;
        desk.windows->SlotActivatePendingApp();
        auto *anchor = new QWidget(&desk.dialog);
        anchor->setGeometry(400, 400, 40, 20);
        anchor->show();
        QPointer<BorvAppWindow> first = desk.Open(APP_PTZ_CONTROL, 0, 0, anchor);
        QPointer<BorvAppWindow> second = desk.Open(APP_PTZ_CONTROL, 0, 0, anchor);
        QVERIFY(first && second);
        QCOMPARE(desk.windows->GetAnchorEntryCount(), 3);  // one anchor, two windows
        delete second.data();
        QCOMPARE(desk.windows->GetAnchorEntryCount(), 2);
        delete anchor;
        QCOMPARE(desk.windows->GetAnchorEntryCount(), 1);  // the window, its anchor gone
        first->SlotClose();
        QCOMPARE(desk.windows->GetAnchorEntryCount(), 0);
    }

    void alertGrid()
    {
        BorvAppFactory::RegisterFactory(APP_ALERT_PREVIEW_PLAYER,
                                        []() { return new AppFactory<AlertWindow>; });
        Desk desk;
        desk.windows->SlotActivatePendingApp();
        // Desktop (0, 30)-(999, 699): centre (499, 364); 300 x 200 pop-ups, four grid cells.
        const int header =
            GetSkinInstance()->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::HEIGHT);
        const int row2 = kTaskbar + 200 + 120 - header;
        const QList<QPoint> expected{QPoint(79, 30),    QPoint(509, 30), QPoint(79, row2),
                                     QPoint(509, row2), QPoint(139, 90), QPoint(569, 90)};
        QList<QPoint> placed;
        for (int i = 0; i < expected.size(); ++i) {
            placed.append(desk.Open(APP_ALERT_PREVIEW_PLAYER)->pos());
        }
        QCOMPARE(placed, expected);
    }

    void alertWithoutFactoryIsCentred()
    {
        Desk desk;
        BorvAppWindow *app = desk.Open(APP_DESKTOP_WIDGET_PANEL);
        QRect rect;
        JournalCapture journal;
        desk.windows->DecideAlertWinPos(app, rect, desk.Screen(0)->GetDesktopRect(), nullptr);
        QCOMPARE(rect, QRect(QPoint(499 - 319, 364 - 209), app->size()));
        QVERIFY(journal.Contains(QStringLiteral("Can't find AppFactory, move to center")));
    }

    void windowsFollowAHiddenScreen()
    {
        Desk desk;
        desk.windows->SlotActivatePendingApp();
        BorvAppWindow *app = desk.Open(APP_LOG, 1);
        BorvBaseWindow dialogWin;
        dialogWin.setParent(&desk.dialog);
        dialogWin.resize(200, 100);
        dialogWin.ShowAsModalWindow(app);
        desk.dialog.Screen(1)->hide();
        desk.windows->MoveWinAfterScreenAdjust(desk.Screen(1));
        QCOMPARE(app->GetScreen(), desk.Screen(0));
        QCOMPARE(dialogWin.GetScreen(), desk.Screen(0));
        QVERIFY(desk.Screen(0)->GetDesktopRect().contains(app->geometry()));
        // The modal window stays centred over its app.
        QCOMPARE(dialogWin.geometry().center().x() / 2, app->geometry().center().x() / 2);
        // With no screen left nothing moves.
        desk.dialog.Screen(0)->hide();
        const QRect before = app->geometry();
        JournalCapture journal;
        desk.windows->MoveWinAfterScreenAdjust(desk.Screen(0));
        QVERIFY(journal.Contains(QStringLiteral("No Available screens")));
        QCOMPARE(app->GetScreen(), desk.Screen(0));
        QCOMPARE(app->geometry(), before);
    }

    void focusAndModalChains()
    {
        Desk desk;
        desk.windows->SlotActivatePendingApp();
        BorvAppWindow *a = desk.Open(APP_LOG);
        BorvAppWindow *b = desk.Open(APP_CAMERA);
        QCOMPARE(desk.windows->GetFocusWin(), b);
        QVERIFY(b->IsFocus());
        QVERIFY(!a->IsFocus());

        auto *modal = new BorvBaseWindow(WINDOW_MARGIN_NONE, desk.Screen(0));
        modal->setAttribute(Qt::WA_DeleteOnClose);
        modal->resize(200, 100);
        modal->ShowAsModalWindow(a);
        auto *inner = new BorvBaseWindow(WINDOW_MARGIN_NONE, desk.Screen(0));
        inner->resize(100, 50);
        inner->ShowAsModalWindow(modal);
        QCOMPARE(desk.windows->GetFocusWin(), inner);
        QCOMPARE(desk.windows->GetWinList(), (QList<BorvBaseWindow *>{inner, modal, a, b}));
        QCOMPARE(desk.windows->GetRelatedWins(a), (QList<BorvBaseWindow *>{inner, modal, a}));

        // Asking for the masked app focuses the deepest modal window.
        desk.windows->FocusAndShowWin(b);
        QCOMPARE(desk.windows->GetWinList().first(), b);
        desk.windows->FocusAndShowWin(a);
        QCOMPARE(desk.windows->GetFocusWin(), inner);
        QCOMPARE(desk.windows->GetWinList(), (QList<BorvBaseWindow *>{inner, modal, a, b}));

        // Closing the modal windows frees their parents, one after the other.
        inner->close();
        QVERIFY(!modal->GetModalWinPair().first);
        QCOMPARE(desk.windows->GetFocusWin(), modal);
        QPointer<BorvBaseWindow> gone = modal;
        modal->close();
        QCOMPARE(desk.windows->GetFocusWin(), a);
        desk.windows->FocusAndShowWin(b);
        desk.windows->FocusAndShowWin(a);
        QCOMPARE(desk.windows->GetFocusWin(), a);
        QTRY_VERIFY(!gone);
        delete inner;
    }

    void closingAnAppClosesItsWindows()
    {
        Desk desk;
        desk.windows->SlotActivatePendingApp();
        BorvAppWindow *a = desk.Open(APP_LOG);
        BorvAppWindow *b = desk.Open(APP_CAMERA);
        auto *child = new BorvBaseWindow(WINDOW_MARGIN_NONE, desk.Screen(0));
        child->resize(200, 100);
        child->Show(b);
        QCOMPARE(desk.windows->GetRelatedWins(b), (QList<BorvBaseWindow *>{child, b}));
        b->SlotClose();
        QVERIFY(child->isHidden());
        QCOMPARE(desk.windows->GetWinList(), QList<BorvBaseWindow *>{a});
        QCOMPARE(desk.windows->GetFocusWin(), a);
        JournalCapture journal;
        desk.windows->CloseApp(b);
        QVERIFY(journal.Contains(QStringLiteral("Close an App which is not maintained by WindowMgr")));
        delete child;
    }

    void closedAppGivesTheHeapBackOnceQuiet()
    {
        // The window is deleted later: a round of giving the heap back at the close itself frees
        // nothing yet and takes the allocator's locks from a worker while the next window is built.
        std::atomic<int> rounds{0};
        ProcessMemory::SetTrimmer([&rounds] { ++rounds; });
        ProcessMemory::SetSettleMs(50);
        auto restore = qScopeGuard([] {
            QThreadPool::globalInstance()->waitForDone();
            ProcessMemory::SetTrimmer(nullptr);
            ProcessMemory::SetSettleMs(0);
        });
        Desk desk;
        desk.windows->SlotActivatePendingApp();
        BorvAppWindow *app = desk.Open(APP_LOG);
        QVERIFY(app);
        QThreadPool::globalInstance()->waitForDone();
        rounds = 0;
        desk.windows->CloseApp(app);
        QThreadPool::globalInstance()->waitForDone();
        QCOMPARE(rounds.load(), 0);
        // Once the close and its deletions have been quiet for the settle time.
        QTRY_VERIFY(rounds.load() > 0);
    }

    void showDesktop()
    {
        Desk desk;
        desk.windows->SlotActivatePendingApp();
        BorvAppWindow *a = desk.Open(APP_LOG);
        BorvAppWindow *b = desk.Open(APP_CAMERA);
        BorvAppWindow *c = desk.Open(APP_EVENT, 1);
        desk.windows->FocusAndShowWin(b);
        desk.windows->ShowDesktop();
        QCOMPARE(desk.windows->GetShowDesktopState(), 2);
        QVERIFY(a->isHidden() && b->isHidden() && c->isHidden());
        QVERIFY(!desk.windows->GetFocusWin());
        desk.windows->ShowDesktop();
        QCOMPARE(desk.windows->GetShowDesktopState(), 0);
        QVERIFY(a->isVisible() && b->isVisible() && c->isVisible());
        // The former stacking order comes back.
        QCOMPARE(desk.windows->GetWinList(), (QList<BorvBaseWindow *>{b, c, a}));
        QCOMPARE(desk.windows->GetFocusWin(), b);

        // Focusing a window ends the shown desktop: the next command minimises again.
        desk.windows->MinimizAllWin();
        desk.windows->FocusAndShowWin(a);
        QCOMPARE(desk.windows->GetShowDesktopState(), 0);
        desk.windows->ShowDesktop();
        QVERIFY(a->isHidden());
        QCOMPARE(desk.windows->GetShowDesktopState(), 2);
    }

    void minimiseAndTaskbarIcon()
    {
        Desk desk;
        desk.windows->SlotActivatePendingApp();
        BorvAppWindow *a = desk.Open(APP_LOG);
        BorvAppWindow *b = desk.Open(APP_CAMERA);
        QSignalSpy deactivated(b, &BorvAppWindow::SigDeactivated);
        desk.windows->SlotAppIconChecked(b, false);
        QVERIFY(b->isHidden());
        QCOMPARE(deactivated.count(), 1);
        QCOMPARE(desk.windows->GetWinList(), (QList<BorvBaseWindow *>{a, b}));
        QCOMPARE(desk.windows->GetFocusWin(), a);
        QSignalSpy activated(b, &BorvAppWindow::SigActivated);
        desk.windows->SlotAppIconChecked(b, true);
        QVERIFY(b->isVisible());
        QCOMPARE(activated.count(), 1);
        QCOMPARE(desk.windows->GetFocusWin(), b);
    }

    void fullScreenApp()
    {
        Desk desk;
        desk.windows->SlotActivatePendingApp();
        BorvAppWindow *a = desk.Open(APP_LOG);
        BorvAppWindow *b = desk.Open(APP_CAMERA);
        a->SetFullScreenStyle(true);
        QCOMPARE(desk.windows->GetFullScreenApp(desk.Screen(0)), a);
        b->SetFullScreenStyle(true);
        QVERIFY(!a->IsFullScreen());
        QCOMPARE(desk.windows->GetFullScreenApp(desk.Screen(0)), b);
        QVERIFY(!desk.windows->GetFullScreenApp(desk.Screen(1)));
        b->SetFullScreenStyle(false);
        QVERIFY(!desk.windows->GetFullScreenApp(desk.Screen(0)));
    }

    void videoLayers()
    {
        BorvAppFactory::RegisterFactory(APP_LIVEVIEW, []() { return new AppFactory<ViewWindow>; });
        Desk desk;
        desk.windows->SlotActivatePendingApp();
        auto *one = qobject_cast<ViewWindow *>(desk.Open(APP_LIVEVIEW, 0));
        auto *two = qobject_cast<ViewWindow *>(desk.Open(APP_LIVEVIEW, 0));
        auto *other = qobject_cast<ViewWindow *>(desk.Open(APP_LIVEVIEW, 1));
        desk.Open(APP_LOG, 0);
        auto *three = qobject_cast<ViewWindow *>(desk.Open(APP_LIVEVIEW, 0));
        QCOMPARE((QList<int>{three->zOrder, two->zOrder, one->zOrder, other->zOrder}),
                 (QList<int>{32, 30, 28, 32}));
        desk.windows->FocusAndShowWin(one);
        QCOMPARE((QList<int>{one->zOrder, three->zOrder, two->zOrder}), (QList<int>{32, 30, 28}));
        QCOMPARE(desk.windows->GetViewZOrder(one), 32);
    }

    void keyReleasesGoToTheTopWindowOnly()
    {
        BorvAppFactory::RegisterFactory(APP_LIVEVIEW, []() { return new AppFactory<ViewWindow>; });
        Desk desk;
        desk.windows->SlotActivatePendingApp();
        auto *below = qobject_cast<ViewWindow *>(desk.Open(APP_LIVEVIEW));
        auto *top = qobject_cast<ViewWindow *>(desk.Open(APP_LIVEVIEW));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        desk.windows->HandleKeyEvent(&press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier);
        release.ignore();
        desk.windows->HandleKeyEvent(&release);
        QVERIFY(release.isAccepted());
        QCOMPARE(top->keys, QList<int>{Qt::Key_F5});
        QVERIFY(below->keys.isEmpty());
        // A dialog on top takes the keys from every app.
        auto *dialogWin = new BorvBaseWindow(WINDOW_MARGIN_NONE, desk.Screen(0));
        dialogWin->resize(100, 80);
        dialogWin->Show(top);
        QKeyEvent again(QEvent::KeyRelease, Qt::Key_F6, Qt::NoModifier);
        again.ignore();
        desk.windows->HandleKeyEvent(&again);
        QVERIFY(!again.isAccepted());
        QCOMPARE(top->keys, QList<int>{Qt::Key_F5});
        delete dialogWin;
    }

    // A key pressed into a text field (a search picked with Return, a name typed) is the field's:
    // its release reaches no app, while a key pressed elsewhere still does.
    void keysTypedIntoAFieldAreNoShortcuts_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("routed");
        QTest::newRow("line edit") << QStringLiteral("line") << false;
        QTest::newRow("read-only line edit") << QStringLiteral("read-only") << true;
        QTest::newRow("spin box") << QStringLiteral("spin") << false;
        QTest::newRow("editable combo box") << QStringLiteral("editable combo") << false;
        QTest::newRow("combo box") << QStringLiteral("combo") << true;
        QTest::newRow("a button") << QStringLiteral("button") << true;
    }
    void keysTypedIntoAFieldAreNoShortcuts()
    {
        QFETCH(QString, field);
        QFETCH(bool, routed);
        BorvAppFactory::RegisterFactory(APP_LIVEVIEW, []() { return new AppFactory<ViewWindow>; });
        Desk desk;
        desk.windows->SlotActivatePendingApp();
        auto *top = qobject_cast<ViewWindow *>(desk.Open(APP_LIVEVIEW));
        QVERIFY(top);
        std::unique_ptr<QWidget> receiver;
        if (field == QStringLiteral("spin")) {
            receiver.reset(new QSpinBox(top));
        } else if (field == QStringLiteral("button")) {
            receiver.reset(new QPushButton(top));
        } else if (field.endsWith(QStringLiteral("combo"))) {
            auto *combo = new QComboBox(top);
            combo->setEditable(field == QStringLiteral("editable combo"));
            receiver.reset(combo);
        } else {
            auto *line = new QLineEdit(top);
            line->setReadOnly(field == QStringLiteral("read-only"));
            receiver.reset(line);
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        desk.windows->HandleKeyEvent(&press, receiver.get());
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        desk.windows->HandleKeyEvent(&release, receiver.get());
        QCOMPARE(top->keys, routed ? QList<int>{Qt::Key_Return} : QList<int>());
        // The next press and release elsewhere is a shortcut again.
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        desk.windows->HandleKeyEvent(&again, top);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        desk.windows->HandleKeyEvent(&up, top);
        QCOMPARE(top->keys.size(), routed ? 2 : 1);
    }

    // A preview opened from an app belongs to it: raising the app keeps the preview above it (on
    // screen, in the stacking list that presses walk, in the video layers) while the app keeps the
    // focus and the keys; a press on the preview still focuses the preview; a window opened
    // otherwise, or a hidden preview, is not lifted.
    void ownedPreviewStaysAboveItsOwner()
    {
        BorvAppFactory::RegisterFactory(APP_LIVEVIEW, []() { return new AppFactory<ViewWindow>; });
        Desk desk;
        desk.windows->SlotActivatePendingApp();
        auto *owner = qobject_cast<ViewWindow *>(desk.Open(APP_LIVEVIEW));
        BorvAppWindow *preview = desk.Open(APP_PREVIEW_PLAYER, 0, 0, owner);
        BorvAppWindow *hiddenPreview = desk.Open(APP_PREVIEW_PLAYER, 0, 0, owner);
        BorvAppWindow *other = desk.Open(APP_LOG, 0, 0, owner);
        QVERIFY(owner && preview && hiddenPreview && other);
        hiddenPreview->hide();
        preview->move(owner->pos() + QPoint(40, 40));
        QCOMPARE(preview->parentWidget(), owner->parentWidget());
        auto stackIndex = [](QWidget *window) { return window->parentWidget()->children().indexOf(window); };

        desk.windows->FocusAndShowWin(owner);
        QCOMPARE(desk.windows->GetFocusWin(), owner);
        QCOMPARE(desk.windows->GetWinList().mid(0, 2), (QList<BorvBaseWindow *>{preview, owner}));
        QVERIFY(stackIndex(preview) > stackIndex(owner));
        QVERIFY(stackIndex(other) < stackIndex(owner));
        QVERIFY(hiddenPreview->isHidden());
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier);
        release.ignore();
        desk.windows->HandleKeyEvent(&release);
        QVERIFY(release.isAccepted());
        QCOMPARE(owner->keys, QList<int>{Qt::Key_F5});

        // A press where the preview covers the owner goes to the preview.
        preview->setAttribute(Qt::WA_UnderMouse, true);
        const QPoint overlap = desk.dialog.mapToGlobal(preview->geometry().topLeft() + QPoint(10, 10));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), overlap, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        desk.windows->HandleMouseEvent(&press);
        QCOMPARE(desk.windows->GetFocusWin(), preview);
        preview->setAttribute(Qt::WA_UnderMouse, false);

        // Another window raised over both, then the owner again: the preview comes along.
        desk.windows->FocusAndShowWin(other);
        QVERIFY(stackIndex(other) > stackIndex(preview));
        desk.windows->FocusAndShowWin(owner);
        QVERIFY(stackIndex(preview) > stackIndex(owner));
        QVERIFY(stackIndex(other) < stackIndex(owner));
        QVERIFY(hiddenPreview->isHidden());
    }

    // Three cascaded app windows with a message box modal over the top-most one.
    void cascadedAndModalPicture()
    {
        Desk desk;
        desk.dialog.resize(2 * kWidth, kHeight);
        desk.windows->SlotActivatePendingApp();
        desk.Open(APP_CAMERA);
        desk.Open(APP_EVENT);
        BorvAppWindow *top = desk.Open(APP_LOG);
        auto *box = new BorvMsgWidget(top);
        box->SetParam(ICON_TYPE_EXCLAMATION, MSG_BTNS_OK_CANCEL, QStringLiteral("Close every log filter?"),
                      SCREEN_MASK_PRIORITY_NONE);
        box->ShowAsModalWindow(top);
        QCOMPARE(desk.windows->GetFocusWin(), box);
        QVERIFY(top->IsMasking() || top->GetModalWinPair().first == box);
        QCOMPARE(box->geometry().center().x() / 4, top->geometry().center().x() / 4);
        SaveShot(&desk.dialog, QStringLiteral("window-manager-cascade.png"));
        box->close();
        delete box;
    }

    void mousePressFocusesTheVisibleWindowUnderIt()
    {
        Desk desk;
        desk.windows->SlotActivatePendingApp();
        BorvAppWindow *visible = desk.Open(APP_LOG);
        BorvAppWindow *hidden = desk.Open(APP_CAMERA);
        BorvAppWindow *front = desk.Open(APP_EVENT);
        hidden->setGeometry(visible->geometry());
        hidden->hide();
        front->move(visible->x() + 400, visible->y());
        // The window stacking order lists the hidden one above the visible one.
        desk.windows->FocusAndShowWin(hidden);
        hidden->hide();
        QCOMPARE(desk.windows->GetWinList().first(), hidden);
        visible->setAttribute(Qt::WA_UnderMouse, true);
        const QPoint inside = desk.dialog.mapToGlobal(visible->geometry().topLeft() + QPoint(20, 20));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), inside, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        desk.windows->HandleMouseEvent(&press);
        QCOMPARE(desk.windows->GetFocusWin(), visible);
        // Only presses count: a release over another window changes nothing.
        front->setAttribute(Qt::WA_UnderMouse, true);
        const QPoint overFront = desk.dialog.mapToGlobal(front->geometry().topLeft() + QPoint(20, 20));
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), overFront, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        desk.windows->HandleMouseEvent(&release);
        QCOMPARE(desk.windows->GetFocusWin(), visible);
    }
};

QTEST_MAIN(TestWindowMgr)
#include "tst_WindowMgr.moc"
