// The signed-in desktop under a real pointer and keyboard, on a private X server (input goes
// through the window system and the application's event hook, as a user's does), against the
// simulator: a shortcut group's pop-up closes on Escape and on a press elsewhere and leaves
// nothing that takes input; the tutorial's glow and callout stay under message boxes and pass
// clicks on to the tutorial's masks, and the desktop's banner links keep working above its mask;
// windows opened from the notification centre open active; the search box opens at the first click
// of a session; a double click on a shortcut opens its app once.
//
// With VANTORY_SCREENSHOT_DIR set, it saves pictures of the desktop with the group pop-up open
// and closed and of the tutorial under a message box.

#include <QApplication>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

#include <cstdio>

#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ClientSettings.h"
#include "desktop/ScreenBase.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WindowMgr.h"
#include "desktop/clientsettings/ClientSettingsDialog.h"
#include "desktop/clientsettings/GeneralTab.h"
#include "desktop/clientsettings/HwAccTab.h"
#include "desktop/desk/DesktopAlertWidget.h"
#include "desktop/desk/DesktopBase.h"
#include "desktop/desk/DesktopLayer.h"
#include "desktop/desk/ShortcutIcon.h"
#include "desktop/download/DownloadHistoryDialog.h"
#include "desktop/download/DownloadHistoryWidget.h"
#include "desktop/icon/SecondClickGuard.h"
#include "desktop/mainmenu/MainMenu.h"
#include "desktop/notify/NotificationCenter.h"
#include "desktop/notify/msglist/TaskQueueMessageWidget.h"
#include "desktop/notify/settings/TaskQueueAdvancedWidget.h"
#include "desktop/search/SearchBox.h"
#include "desktop/shortcutgroup/ShortcutGroupIcon.h"
#include "desktop/shortcutgroup/ShortcutGroupWidget.h"
#include "desktop/taskbar/MainMenuBtn.h"
#include "desktop/taskbar/TaskbarBase.h"
#include "desktop/taskbar/TaskbarBaseBtn.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "desktop/tutorial/DesktopTutorialLabel.h"
#include "desktop/tutorial/DesktopTutorialMgr.h"
#include "desktop/tutorial/TaskbarGlowWidget.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/XvfbDisplay.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"

namespace {
const int kWaitMs = 15000;

// The pointer input the application has dispatched to its windows: where the pointer last moved
// and how many button releases came, so that a test waits for the input it sent through the
// server to arrive rather than for a time.
class InputSeen : public QObject
{
public:
    InputSeen() { qApp->installEventFilter(this); }
    ~InputSeen() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Each input event reaches its window once (widgets may see it again as it propagates).
        if (qobject_cast<QWindow *>(watched)) {
            if (event->type() == QEvent::MouseMove) {
                lastMove = static_cast<QMouseEvent *>(event)->globalPos();
            } else if (event->type() == QEvent::MouseButtonRelease) {
                ++releases;
            }
        }
        return false;
    }
    QPoint lastMove{-1, -1};
    int releases = 0;
};

// The main dialog of the test: one client screen over its whole area; sign-out requests counted.
class PointerMain : public FakeMainDialog
{
public:
    PointerMain() : FakeMainDialog({QRect(0, 0, 1200, 720)}, 40) {}
    void RequestSignOut(bool byUser) override { signOuts << byUser; }
    QList<bool> signOuts;
};

// A signed-in screen with its taskbar and desktop, shortcuts of three apps and a group of two.
class Desk
{
public:
    Desk() : screen(ScreenInfo(0, 0, QPoint(0, 0), QSize(1200, 720)), &dialog)
    {
        dialog.move(0, 0);
        dialog.resize(1200, 720);
        dialog.SetUserSignIn(true);
        dialog.InstallEventHook();
        BorvScreenMaskMgr::CreateInstance();
        BorvScreenMaskMgr::GetInstance()->CreateScreenMask();
        windows = WindowMgr::GetInstance();
        windows->SlotActivatePendingApp();
        screen.Init();
        screen.setGeometry(0, 0, 1200, 720);
        dialog.show();
        screen.show();
        // The taskbar's buttons show once the sign-in is done; pop-ups take the laid-out size.
        emit dialog.SigSignInDone();
        emit dialog.SigResized();
        desktop = screen.GetDesktop();
        taskbar = screen.GetTaskBar();
    }
    ~Desk()
    {
        windows->CloseAllApp({});
        WindowMgr::FreeInstance();
        BorvScreenMaskMgr::FreeInstance();
    }
    // The centre of a widget on the X screen.
    static QPoint Centre(const QWidget *widget) { return widget->mapToGlobal(widget->rect().center()); }

    PointerMain dialog;
    ScreenBase screen;
    WindowMgr *windows = nullptr;
    DesktopBase *desktop = nullptr;
    TaskbarBase *taskbar = nullptr;
};

void SaveShot(QWidget *widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QCoreApplication::processEvents();
        widget->grab().save(dir + QLatin1Char('/') + name);
    }
}

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}
}  // namespace

class TestDesktopPointer : public QObject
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
        UserSettingMgr::CreateInstance();
        BorvAppFactory::Install();
        Json::Value account;
        account["account"] = "admin";
        const QString sid = QString::fromStdString(
            m_sim.Control("POST", QStringLiteral("/__sim/stores/signin"), account)["data"]["sid"].asString());
        GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(), sid, false,
                                                        QString(), QString());
        GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
        BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
        QSignalSpy loaded(apps, &BorvAppsStatus::SigLoadAppsStatusDone);
        QVERIFY(apps->LoadAppsStatus() > 0);
        QVERIFY(loaded.wait(kWaitMs));
    }
    void cleanupTestCase()
    {
        BorvAppFactory::Uninstall();
        UserSettingMgr::FreeInstance();
        NotificationCenter::FreeInstance();
        TaskQueueMgr::FreeInstance();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }
    void cleanup() { XvfbDisplay::MovePointer(QPoint(1250, 790)); }

    // The group pop-up, opened by a click on its icon or after a merge, closes on Escape and on
    // a press elsewhere; nothing it leaves behind takes input: the next click reaches a shortcut,
    // a right click its context menu.
    void groupPopupClosesAndLeavesNothing()
    {
        Desk desk;
        desk.desktop->CreateShortcut(BorvAppFactory::GetAppClassNameJson(APP_EVENT));
        desk.desktop->CreateShortcut(BorvAppFactory::GetAppClassNameJson(APP_LOG));
        auto *group = qobject_cast<ShortcutGroupIcon *>(desk.desktop->CreateShortcut(
            Parse(R"({"className":"BORV.BQX.VirtualGroup","title":"Work","subItems":[)"
                  R"({"className":"BORV.VTRY.App.Camera.Instance"},)"
                  R"({"className":"BORV.VTRY.App.Snapshot.Instance"}]})")));
        QVERIFY(group);
        QVERIFY(QTest::qWaitForWindowExposed(&desk.dialog));
        QTRY_VERIFY(group->isVisible() && group->geometry().top() > 0);
        ShortcutGroupWidget *popup = desk.desktop->GetGroupWidget();
        DesktopLayer *layer = desk.screen.GetDesktopLayer();
        auto *event = qobject_cast<ShortcutIcon *>(desk.desktop->GetShortcutIcons().at(0));
        QVERIFY(event);

        // Opened by its icon; a second click on the icon (under the mask now) closes it.
        QVERIFY(XvfbDisplay::Click(Desk::Centre(group)));
        QTRY_VERIFY(popup->isVisible());
        QVERIFY(layer->IsMaskShown());
        QVERIFY(popup->geometry().intersects(desk.dialog.rect()));
        SaveShot(&desk.dialog, QStringLiteral("desktop-group-open.png"));
        QVERIFY(XvfbDisplay::Click(Desk::Centre(group)));
        QTRY_VERIFY(popup->isHidden());
        QVERIFY(!layer->IsMaskShown());

        // Opened again: Escape closes it.
        QVERIFY(XvfbDisplay::Click(Desk::Centre(group)));
        QTRY_VERIFY(popup->isVisible());
        QVERIFY(XvfbDisplay::PressKey("Escape"));
        QTRY_VERIFY(popup->isHidden());
        QVERIFY(!layer->IsMaskShown());
        SaveShot(&desk.dialog, QStringLiteral("desktop-group-closed.png"));

        // After a merge the pop-up shows by the timer; a press on the taskbar closes it.
        desk.desktop->SlotToggleShortcutGroupIcon(group->GetShortcutJsonParam(), group);
        desk.desktop->GetGroupShowTimer()->start();
        QTRY_VERIFY(popup->isVisible());
        QVERIFY(XvfbDisplay::Click(desk.taskbar->mapToGlobal(QPoint(600, 20))));
        QTRY_VERIFY(popup->isHidden());
        QVERIFY(!layer->IsMaskShown());

        // Nothing takes the next input: a click opens the shortcut's app, a right click shows the
        // desktop's context menu.
        QVERIFY(XvfbDisplay::Click(Desk::Centre(event)));
        QTRY_COMPARE(desk.windows->RetrieveAppListByType(APP_EVENT).size(), 1);
        desk.windows->CloseAllApp({});
        QVERIFY(XvfbDisplay::Click(Desk::Centre(event), 3));
        QTRY_VERIFY(desk.desktop->GetContextMenu() && desk.desktop->GetContextMenu()->isVisible());
        QVERIFY(XvfbDisplay::PressKey("Escape"));
    }

    // The taskbar's search button opens its box at the first click of a session, the next click
    // closes it and the third opens it again.
    void searchOpensAtTheFirstClick()
    {
        Desk desk;
        QWidget *button = desk.taskbar->GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_SEARCH);
        QVERIFY(button);
        QVERIFY(QTest::qWaitForWindowExposed(&desk.dialog));
        QTRY_VERIFY(button->isVisible());
        auto box = [&desk] {
            const QList<SearchBox *> boxes = desk.dialog.findChildren<SearchBox *>();
            return boxes.isEmpty() ? nullptr : boxes.first();
        };
        QVERIFY(!box());
        QVERIFY(XvfbDisplay::Click(Desk::Centre(button)));
        QTRY_VERIFY(box() && box()->isVisible());
        // The X server activates the box's window a moment after it shows.
        QTRY_VERIFY(box()->GetSearchField()->hasFocus());
        QVERIFY(XvfbDisplay::Click(Desk::Centre(button)));
        QTRY_VERIFY(box()->isHidden());
        QVERIFY(XvfbDisplay::Click(Desk::Centre(button)));
        QTRY_VERIFY(box()->isVisible());
        QVERIFY(XvfbDisplay::PressKey("Escape"));
    }

    // A double click on a desktop shortcut, as users of other desktops give, opens its app once.
    void doubleClickOpensOnce()
    {
        Desk desk;
        desk.desktop->CreateShortcut(BorvAppFactory::GetAppClassNameJson(APP_EVENT));
        QVERIFY(QTest::qWaitForWindowExposed(&desk.dialog));
        auto *icon = qobject_cast<ShortcutIcon *>(desk.desktop->GetShortcutIcons().at(0));
        QVERIFY(icon);
        QTRY_VERIFY(icon->isVisible() && icon->geometry().top() > 0);
        QSignalSpy clicks(icon, &QAbstractButton::clicked);
        InputSeen input;
        QVERIFY(XvfbDisplay::DoubleClick(Desk::Centre(icon)));
        QTRY_COMPARE(desk.windows->RetrieveAppListByType(APP_EVENT).size(), 1);
        // Both clicks are in (the second taken from the opened window by the guard), and what
        // they queued (a second opening) has run.
        SecondClickGuard *guard = SecondClickGuard::Instance();
        const int taken = guard->GetTakenClicks();
        QTRY_COMPARE_WITH_TIMEOUT(input.releases + guard->GetTakenClicks() - taken, 2, kWaitMs);
        QCoreApplication::processEvents();
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(desk.windows->RetrieveAppListByType(APP_EVENT).size(), 1);
        // A single click after it opens as before.
        desk.windows->CloseAllApp({});
        QTRY_COMPARE(desk.windows->RetrieveAppListByType(APP_EVENT).size(), 0);
        QVERIFY(XvfbDisplay::Click(Desk::Centre(icon)));
        QTRY_COMPARE(desk.windows->RetrieveAppListByType(APP_EVENT).size(), 1);
        QCOMPARE(clicks.count(), 2);
    }

    // The tutorial's glow and callout stand under message boxes and the screen mask, and a click
    // on them outside their target goes on to the masks (the next step); the banner's link works
    // above the tutorial's mask.
    void tutorialUnderBoxesAndPassesClicks()
    {
        Desk desk;
        desk.desktop->CreateShortcut(BorvAppFactory::GetAppClassNameJson(APP_LIVEVIEW));
        desk.desktop->CreateShortcut(BorvAppFactory::GetAppClassNameJson(APP_TIMELINE));
        QVERIFY(QTest::qWaitForWindowExposed(&desk.dialog));
        // A box is up when the tutorial starts (a sign-in reminder, say).
        BorvMsgWidget *box =
            BorvMsgWidget::ShowMaskMsgBox(&desk.dialog, QStringLiteral("Reminder"), ICON_TYPE_EXCLAMATION,
                                          MSG_BTNS_OK, SCREEN_MASK_PRIORITY_FEATURE);
        QVERIFY(box);
        QSignalSpy ok(box, &BorvMsgWidget::SigOkClicked);
        auto *tutorial = new DesktopTutorialMgr(desk.taskbar, desk.desktop);
        QCOMPARE(tutorial->GetStep(), 1);
        TaskbarGlowWidget *glow = tutorial->GetMainMenuGlow();
        QVERIFY(glow->isVisible());
        const QObjectList stack = desk.dialog.children();  // bottom first
        QVERIFY2(stack.indexOf(glow) < stack.indexOf(box->window() == &desk.dialog ? box : box->window()),
                 "the glow stands above the message box");
        QVERIFY(box->isVisible());
        // The box's own button answers.
        QList<QPushButton *> buttons = box->findChildren<QPushButton *>();
        QPushButton *okButton = nullptr;
        for (QPushButton *button : buttons) {
            if (button->isVisible()) {
                okButton = button;
            }
        }
        QVERIFY(okButton);
        SaveShot(&desk.dialog, QStringLiteral("tutorial-under-box.png"));
        QVERIFY(XvfbDisplay::Click(Desk::Centre(okButton)));
        QTRY_COMPARE(ok.count(), 1);
        QTRY_VERIFY(!box->isVisible());
        QCOMPARE(tutorial->GetStep(), 1);

        // A click on the glow beside the main-menu button goes on to the taskbar's mask.
        const QPoint corner = glow->mapToGlobal(QPoint(glow->width() - 4, glow->height() / 2));
        QVERIFY(!desk.taskbar->GetMainMenuBtnRect().contains(desk.taskbar->mapFromGlobal(corner)));
        QVERIFY(XvfbDisplay::Click(corner));
        QTRY_COMPARE(tutorial->GetStep(), 2);
        // A click on the callout goes on to the desktop's mask.
        DesktopTutorialLabel *callout = tutorial->GetCallout();
        QVERIFY(callout->isVisible());
        QVERIFY(XvfbDisplay::Click(Desk::Centre(callout->GetMainPart())));
        QTRY_COMPARE(tutorial->GetStep(), 3);

        // The dual-authorisation banner's link signs out, above the tutorial's mask.
        DesktopAlertWidget *banner = desk.desktop->GetDualAuthAlert();
        banner->SetVisible(true);
        desk.desktop->RaiseBanners();
        QTRY_VERIFY(banner->isVisible() && banner->height() > 0);
        const int link = banner->text().indexOf(QStringLiteral("href"));
        QVERIFY(link > 0);
        // The link is the banner's middle part ("... You can log out to switch ...").
        QPoint at;
        InputSeen input;
        for (int x = 0; x < banner->width() && at.isNull(); x += 2) {
            const QPoint local(x, banner->height() / 2);
            QVERIFY(XvfbDisplay::MovePointer(banner->mapToGlobal(local)));
            QTRY_COMPARE_WITH_TIMEOUT(input.lastMove, banner->mapToGlobal(local), kWaitMs);
            if (banner->cursor().shape() == Qt::PointingHandCursor ||
                !banner->property("hoveredLink").toString().isEmpty()) {
                at = local;
            }
        }
        if (at.isNull()) {
            // Without a hover signal, the link's known place in the centred text.
            at = QPoint(
                banner->width() / 2 + banner->fontMetrics().horizontalAdvance(QStringLiteral("You can")),
                banner->height() / 2);
        }
        const int stepBefore = tutorial->GetStep();
        QVERIFY(XvfbDisplay::Click(banner->mapToGlobal(at)));
        QTRY_COMPARE(desk.dialog.signOuts.size(), 1);
        QCOMPARE(tutorial->GetStep(), stepBefore);
        tutorial->Destory();
    }

    // The tutorial is left with Escape, by clicking its lit shortcut (the app opens), or when a
    // message box shows: its dim layers go at once and the taskbar answers the next click.
    void tutorialIsLeftAndLeavesTheTaskbarWorking_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("its lit shortcut") << "shortcut";
        QTest::newRow("a message box") << "box";
    }
    void tutorialIsLeftAndLeavesTheTaskbarWorking()
    {
        QFETCH(QString, how);
        Desk desk;
        desk.desktop->CreateShortcut(BorvAppFactory::GetAppClassNameJson(APP_LIVEVIEW));
        desk.desktop->CreateShortcut(BorvAppFactory::GetAppClassNameJson(APP_TIMELINE));
        QVERIFY(QTest::qWaitForWindowExposed(&desk.dialog));
        auto *tutorial = new DesktopTutorialMgr(desk.taskbar, desk.desktop);
        QSignalSpy done(tutorial, &DesktopTutorialMgr::SigTutorialDone);
        QPointer<QWidget> taskbarMask(tutorial->GetTaskbarMask());
        QPointer<QWidget> desktopMask(tutorial->GetDesktopMask());
        // Step 1 to step 2 (Live View lit) by a click on the taskbar's mask.
        QVERIFY(XvfbDisplay::Click(desk.taskbar->mapToGlobal(QPoint(600, 20))));
        QTRY_COMPARE(tutorial->GetStep(), 2);
        if (how == QLatin1String("escape")) {
            QVERIFY(XvfbDisplay::PressKey("Escape"));
        } else if (how == QLatin1String("shortcut")) {
            QWidget *live = nullptr;
            for (QWidget *icon : desk.desktop->GetShortcutIcons()) {
                auto *shortcut = qobject_cast<ShortcutIcon *>(icon);
                if (shortcut && shortcut->GetAppType() == APP_LIVEVIEW) {
                    live = shortcut;
                }
            }
            QVERIFY(live);
            QVERIFY(XvfbDisplay::Click(Desk::Centre(live)));
            QTRY_COMPARE(desk.windows->RetrieveAppListByType(APP_LIVEVIEW).size(), 1);
        } else {
            BorvMsgWidget::ShowMaskMsgBox(&desk.dialog, QStringLiteral("Reminder"), ICON_TYPE_EXCLAMATION,
                                          MSG_BTNS_OK, SCREEN_MASK_PRIORITY_FEATURE);
        }
        QTRY_COMPARE(done.count(), 1);
        QTRY_VERIFY(taskbarMask.isNull() && desktopMask.isNull());
        SaveShot(&desk.dialog, QStringLiteral("tutorial-left-%1.png").arg(how));
        if (how == QLatin1String("box")) {
            qDeleteAll(desk.dialog.findChildren<BorvMsgWidget *>());
            BorvScreenMaskMgr::GetInstance()->FilterMaskWidget(SCREEN_MASK_PRIORITY_SESSION);
        }
        // The taskbar is alive: its notification button opens the centre.
        NotificationCenter *centre = NotificationCenter::GetInstance();
        centre->SlotUpdatePrivilege();
        QWidget *notify = desk.taskbar->GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_NOTIFY);
        QVERIFY(notify);
        QVERIFY(XvfbDisplay::Click(Desk::Centre(notify)));
        QTRY_VERIFY(centre->isVisible());
        QVERIFY(XvfbDisplay::Click(Desk::Centre(notify)));
        QTRY_VERIFY(centre->isHidden());
    }

    // The main menu over an open window: typing filters at once (no click into the search
    // field first), the window under it does not show through among the labels, and Escape
    // closes it.
    void mainMenuTakesTypingAndHidesWhatIsUnder()
    {
        Desk desk;
        QVERIFY(QTest::qWaitForWindowExposed(&desk.dialog));
        auto *window =
            qobject_cast<BorvAppWindow *>(desk.windows->CreateApp(&desk.screen, APP_LOG, 0, nullptr));
        QVERIFY(window);
        window->Show(nullptr);
        QTRY_VERIFY(window->isVisible());
        MainMenuBtn *button = desk.taskbar->GetMainMenuBtn();
        QVERIFY(XvfbDisplay::Click(Desk::Centre(button)));
        MainMenu *menu = button->GetMainMenu();
        QTRY_VERIFY(menu && menu->isVisible());
        // Keys go to the active window: the menu's once the window system has given it the focus.
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == menu->window(), kWaitMs);
        for (const char *key : {"c", "a", "m"}) {
            QVERIFY(XvfbDisplay::PressKey(key));
        }
        QTRY_COMPARE(desk.taskbar->GetFilterBar()->text(), QStringLiteral("cam"));
        QTRY_COMPARE(menu->GetFilterText(), QStringLiteral("cam"));
        // The lower part of the menu over the window (no icon there after filtering).
        const QRect over = QRect(menu->mapToGlobal(QPoint(0, 0)), menu->size())
                               .intersected(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
        QVERIFY(over.height() > 200);
        const QRect strip(over.left() + 10, over.bottom() - 120, over.width() - 20, 100);
        // The brightest grey of the strip as the server shows it, -1 when it cannot be read.
        const auto brightestShown = [&strip] {
            const QImage image = XvfbDisplay::Grab(qEnvironmentVariable("DISPLAY"), strip);
            if (image.isNull()) {
                return -1;
            }
            int brightest = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    brightest = qMax(brightest, qGray(image.pixel(x, y)));
                }
            }
            return brightest;
        };
        // The filtered menu is drawn on the server once its repaint has reached it.
        int brightest = -1;
        const bool dark = QTest::qWaitFor(
            [&] {
                brightest = brightestShown();
                return brightest >= 0 && brightest < 40;
            },
            kWaitMs);
        QVERIFY2(brightest >= 0, "the screen could not be read");
        SaveShot(&desk.dialog, QStringLiteral("mainmenu-over-window.png"));
        QVERIFY2(dark, qPrintable(QString::number(brightest)));
        // Escape closes it; the button opens and closes it again.
        QVERIFY(XvfbDisplay::PressKey("Escape"));
        QTRY_VERIFY(menu->isHidden());
        QVERIFY(XvfbDisplay::Click(Desk::Centre(button)));
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(XvfbDisplay::Click(Desk::Centre(button)));
        QTRY_VERIFY(menu->isHidden());
    }

    // The download list opens on the desktop (below the taskbar, inside the screen) and belongs
    // to the main window, which keeps it in front after a click on the desktop.
    void downloadListOpensOnTheDesktopInFront()
    {
        Desk desk;
        QVERIFY(QTest::qWaitForWindowExposed(&desk.dialog));
        QVERIFY(XvfbDisplay::MovePointer(desk.desktop->mapToGlobal(QPoint(300, 300))));
        DownloadHistoryDialog *list = DownloadHistoryWidget::ShowAndRaise();
        QVERIFY(list);
        QVERIFY(QTest::qWaitForWindowExposed(list));
        const QRect desktop(desk.desktop->mapToGlobal(QPoint(0, 0)), desk.desktop->size());
        const QRect placed = list->frameGeometry();
        QVERIFY2(placed.top() >= desk.taskbar->mapToGlobal(QPoint(0, desk.taskbar->height())).y(),
                 qPrintable(QStringLiteral("%1,%2").arg(placed.left()).arg(placed.top())));
        QVERIFY2(desktop.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                          .arg(placed.x())
                                                          .arg(placed.y())
                                                          .arg(placed.width())
                                                          .arg(placed.height())));
        QVERIFY(list->windowHandle() &&
                list->windowHandle()->transientParent() == desk.dialog.windowHandle());
        InputSeen input;
        QVERIFY(XvfbDisplay::Click(desk.desktop->mapToGlobal(QPoint(100, desk.desktop->height() - 40))));
        // The click is in and handled; what it asked of the window system went out with it.
        QTRY_COMPARE_WITH_TIMEOUT(input.releases, 1, kWaitMs);
        QCoreApplication::processEvents();
        QStringList titles = XvfbDisplay::ViewableTitles(qEnvironmentVariable("DISPLAY"));
        QVERIFY2(titles.contains(list->windowTitle()), qPrintable(titles.join('|')));
        SaveShot(&desk.dialog, QStringLiteral("download-list.png"));
        list->close();
    }

    // The Options window under the pointer: a click on a box saves at once, and Escape closes
    // the window with it kept; the GPU tab names the adapter and says why decoding is off.
    void optionsWindowKeepsWhatWasClicked()
    {
        Desk desk;
        QVERIFY(QTest::qWaitForWindowExposed(&desk.dialog));
        const bool before = ClientSettings().IsHideVntIcon();
        QPointer<ClientSettingsDialog> options = new ClientSettingsDialog(&desk.dialog);
        options->show();
        QVERIFY(QTest::qWaitForWindowExposed(options));
        QWidget *box = options->GetGeneralTab()->GetHideLogoBox();
        QVERIFY(XvfbDisplay::Click(box->mapToGlobal(QPoint(8, box->height() / 2))));  // its tick box
        QTRY_COMPARE(ClientSettings().IsHideVntIcon(), !before);
        options->GetTabWidget()->setCurrentWidget(options->GetHwAccTab());
        QTRY_VERIFY(options->GetHwAccTab()->isVisible());
        QVERIFY(!options->GetHwAccTab()->GetDescription()->text().trimmed().endsWith(QLatin1Char(':')));
        SaveShot(options, QStringLiteral("options-gpu.png"));
        QVERIFY(XvfbDisplay::PressKey("Escape"));
        QTRY_VERIFY(options.isNull());
        QCOMPARE(ClientSettings().IsHideVntIcon(), !before);
    }

    // "Show All" and the options button of the notification centre open their windows active:
    // the window manager's focus window, focused and on top.
    void notificationWindowsOpenActive_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("type");
        QTest::newRow("show all") << "all" << int(APP_DESKTOP_NOTIFY);
        QTest::newRow("options") << "options" << int(APP_DESKTOP_NOTIFY_SETTING);
    }
    void notificationWindowsOpenActive()
    {
        QFETCH(QString, button);
        QFETCH(int, type);
        Desk desk;
        NotificationCenter *centre = NotificationCenter::GetInstance();
        centre->SlotUpdatePrivilege();
        QWidget *notify = desk.taskbar->GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_NOTIFY);
        QVERIFY(notify);
        QVERIFY(QTest::qWaitForWindowExposed(&desk.dialog));
        // Another window has the focus first.
        auto *other =
            qobject_cast<BorvAppWindow *>(desk.windows->CreateApp(&desk.screen, APP_LOG, 0, nullptr));
        QVERIFY(other);
        other->Show(nullptr);
        QCOMPARE(desk.windows->GetFocusWin(), static_cast<BorvBaseWindow *>(other));

        QVERIFY(XvfbDisplay::Click(Desk::Centre(notify)));
        QTRY_VERIFY(centre->isVisible());
        QPushButton *target = button == "all" ? centre->GetShowAllButton() : centre->GetOptionButton();
        QTRY_VERIFY(target->isVisible() && target->isEnabled());
        QVERIFY(XvfbDisplay::Click(Desk::Centre(target)));
        QTRY_COMPARE(desk.windows->RetrieveAppListByType(BORV_APP(type)).size(), 1);
        BorvAppWindow *opened = desk.windows->RetrieveAppListByType(BORV_APP(type)).first();
        QTRY_COMPARE(desk.windows->GetFocusWin(), static_cast<BorvBaseWindow *>(opened));
        QVERIFY(opened->IsFocus());
        QVERIFY(!other->IsFocus());
        QCOMPARE(desk.windows->GetWinList().first(), static_cast<BorvBaseWindow *>(opened));
        QTRY_VERIFY(centre->isHidden());
    }

private:
    SimServer m_sim;
};

static int RunDesktopPointer(int argc, char **argv)
{
    XvfbDisplay display;
    if (!display.Start(QSize(1280, 800))) {
        std::fprintf(stderr, "tst_DesktopPointer: Xvfb could not be started\n");
        return 1;
    }
    QApplication app(argc, argv);
    TestDesktopPointer test;
    return QTest::qExec(&test, argc, argv);
}
VANTORY_TEST_MAIN(RunDesktopPointer)

#include "tst_DesktopPointer.moc"
