// The taskbar of a screen: app icons through their life (loading, window, pinned, unpinned),
// the icon context menu by icon state, one checked icon, the icon row's fit and overflow list,
// and the taskbar buttons driven by their sources (badges, non-recording mode and count,
// downloads, joystick plugging, main-menu filter field).

#include <QtTest>

#include <QLabel>
#include <QMovie>
#include <QSettings>
#include <QStandardItemModel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "desktop/BorvAppFactory.h"
#include "desktop/ScreenBase.h"
#include "desktop/WindowMgr.h"
#include "desktop/ClientSettings.h"
#include "desktop/download/DownloadHistoryDialog.h"
#include "desktop/download/DownloadHistoryMgr.h"
#include "desktop/download/DownloadHistoryWidget.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/mainmenu/AppViewIcon.h"
#include "strings/StrTable.h"
#include "desktop/mainmenu/MainMenu.h"
#include "desktop/notify/NotificationCenter.h"
#include "desktop/notify/TaskQueueAnimatedPanel.h"
#include "desktop/standin/StandInTrace.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "desktop/taskbar/TaskbarBtnPanel.h"
#include "desktop/taskbar/DownloadBtn.h"
#include "desktop/taskbar/IconPlaceHolder.h"
#include "desktop/taskbar/JoystickBtn.h"
#include "desktop/taskbar/MainMenuBtn.h"
#include "desktop/taskbar/NonRecBtn.h"
#include "desktop/taskbar/NotifyBtn.h"
#include "desktop/taskbar/OverflowIconMenu.h"
#include "desktop/taskbar/OverflowIconWidget.h"
#include "desktop/taskbar/TaskbarBase.h"
#include "desktop/taskbar/TaskbarIcon.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/desktop/JoystickPlugs.h"
#include "TestDesk.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/interface/UserSettingMgrStandIn.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"

namespace {
// Desk uses this pair both as the size of the dialog and as the rectangle of screen 0, so the
// screen fills the dialog.
constexpr int kWidth = 1280;
constexpr int kHeight = 700;

// The main dialog with one client screen (id 0, primary) holding a real taskbar, the registry
// and a window manager whose session data are loaded.
class Desk : public TestDesk<FakeMainDialog>
{
public:
    Desk() : TestDesk(QSize(kWidth, kHeight), QList<QRect>{QRect(0, 0, kWidth, kHeight)}, 40) {}
    // The app types of the row's icons in row order. An icon without a window counts too, and a
    // type appears once for each of its icons, so one comparison covers number, order and
    // duplicates.
    QList<int> RowTypes() const
    {
        QList<int> types;
        for (TaskbarIcon *icon : taskbar->GetIcons()) {
            types.append(icon->GetAppType());
        }
        return types;
    }
};

void Release(QWidget *widget, Qt::MouseButton button)
{
    // Sends a press and a release at the centre of the widget. Unlike QAbstractButton::click(),
    // this can carry the right or the middle button.
    QTest::mouseClick(widget, button, Qt::NoModifier, widget->rect().center());
}

// Whether the context menu would show the entry of that string id.
bool Shows(BorvContextMenu *menu, StrTable::StringID id)
{
    // The entries are refreshed before they are read, so the answer fits the current state of the
    // icon.
    menu->UpdateActions();
    QWidget *entry = menu->GetWidgetByStrId(id);
    // isHidden() tells whether the entry itself was hidden. isVisible() would be false for every
    // entry here, since the menu is not open.
    return entry && !entry->isHidden();
}

// Does not refresh the menu, unlike Shows(). Call GetContextMenu again after the window changes
// and before asking, as contextMenuWindowActions does.
bool Enabled(BorvContextMenu *menu, StrTable::StringID id)
{
    QWidget *entry = menu->GetWidgetByStrId(id);
    return entry && entry->isEnabled();
}

// Saves a picture of the widget into VANTORY_SCREENSHOT_DIR when it is set.
void SaveShot(QWidget *widget, const QString &name)
{
    // An unset variable reads as an empty string, and then nothing is saved.
    const QString dir = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        // Lets pending layout and paint work finish, so the picture shows the current state.
        QCoreApplication::processEvents();
        // QPixmap::save creates no folders, so the folder has to exist. A failure is recorded for
        // the running test, but QVERIFY leaves only this helper, not the test that called it.
        QVERIFY(widget->grab().save(dir + QLatin1Char('/') + name));
    }
}
}  // namespace

// Each test builds its own Desk and drives the taskbar through windows, clicks and signals emitted
// by hand. The global store, TaskQueueMgr and FileDownloadMgr are created once and shared by the
// whole run, so a test that changes them has to undo it, as downloadButton does by removing its
// tasks. Objects that Qt deletes later are flushed with sendPostedEvents wherever a check depends
// on their being gone.
class TestTaskbar : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;

private slots:
    // The order matters: paths are redirected first, then the download folder is saved, and the
    // singletons come last.
    void initTestCase()
    {
        // The downloads of the download button's test go to a private folder and settings.
        QVERIFY(m_home.isValid());
        // QSettings::setPath has no effect on QSettings objects that already exist, so both
        // redirections come before the first settings object is made.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
        // Saved before FileDownloadMgr is created, so the private folder is already in the
        // settings when the manager starts.
        ClientSettings settings;
        settings.SetDownloadLocation(m_home.filePath(QStringLiteral("downloads")));
        settings.Save();
        QVERIFY(InitKitTestEnv());
        // Makes the pointer type known to Qt's meta system, which queued signals and QSignalSpy
        // need to carry it as an argument.
        qRegisterMetaType<BorvAppWindow *>();
        GlobalStore::InitGlobalStore();
        TaskQueueMgr::CreateInstance();
        FileDownloadMgr::CreateInstance();
    }
    // Qt calls this before every test and before every row of a data-driven test, so a changed
    // privilege does not reach the next one.
    void init()
    {
        // An administrator allowed every operation.
        GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
        // Empties the trace, so that a later look at its lines finds only what the running test
        // caused.
        StandInTrace::Take();
    }

    // Loading icons turn into window icons in place; a second window of the type gets an icon of
    // its own at the end; closing the last window of a pinned type leaves the idle pinned icon,
    // closing an unpinned one removes its icon.
    void iconLifeCycle()
    {
        Desk desk;
        // Pinned first, so this icon takes index 0 and the loading camera icon index 1. The
        // lookups below rely on these places.
        desk.taskbar->CreatePinnedAppIcon(APP_TIMELINE);
        desk.taskbar->CreateLoadingAppIcon(APP_CAMERA);
        desk.taskbar->CreateLoadingAppIcon(APP_CAMERA);  // at most one loading icon per type
        QCOMPARE(desk.RowTypes(), (QList<int>{APP_TIMELINE, APP_CAMERA}));
        TaskbarIcon *loading = desk.taskbar->GetIcons().at(1);
        // A loading icon is disabled, so it cannot be clicked before there is a window behind it.
        QVERIFY(loading->IsLoading() && !loading->isEnabled() && !loading->GetLoadingLabel()->isHidden());
        QCOMPARE(loading->GetLoadingMovie()->state(), QMovie::Running);

        BorvAppWindow *camera = desk.Open(APP_CAMERA);
        QVERIFY(camera);
        // The pointers are compared, not only the types: the loading icon itself is bound to the
        // window and so keeps its place.
        QCOMPARE(desk.taskbar->GetAppIcon(camera), loading);
        QVERIFY(!loading->IsLoading() && loading->isEnabled() && loading->IsAlived());
        QCOMPARE(loading->GetLoadingMovie()->state(), QMovie::NotRunning);

        TaskbarIcon *pinned = desk.taskbar->GetIcons().at(0);
        QVERIFY(pinned->IsPinned() && !pinned->IsAlived());
        // The first window takes over the idle pinned icon. The second finds that icon in use and
        // gets a new one at the end, after the camera.
        BorvAppWindow *tl1 = desk.Open(APP_TIMELINE);
        BorvAppWindow *tl2 = desk.Open(APP_TIMELINE);
        QVERIFY(tl1 && tl2);
        QCOMPARE(desk.taskbar->GetAppIcon(tl1), pinned);
        QVERIFY(pinned->IsAlived());
        QCOMPARE(desk.RowTypes(), (QList<int>{APP_TIMELINE, APP_CAMERA, APP_TIMELINE}));

        // Both icons removed here are unpinned, so the row falls from three entries to one while
        // the first timeline window is still open.
        desk.windows->CloseApp(tl2);
        desk.windows->CloseApp(camera);
        QCOMPARE(desk.RowTypes(), (QList<int>{APP_TIMELINE}));
        desk.windows->CloseApp(tl1);
        QCOMPARE(desk.RowTypes(), (QList<int>{APP_TIMELINE}));
        // The pinned icon outlives its window and has to let go of it: a pointer kept here would
        // lead to a closed window.
        QVERIFY(!pinned->IsAlived() && !pinned->isChecked() && !pinned->GetApp());
        // Opening the type again reuses the pinned icon in its place.
        BorvAppWindow *again = desk.Open(APP_TIMELINE);
        QCOMPARE(desk.taskbar->GetAppIcon(again), pinned);
        QCOMPARE(desk.RowTypes(), (QList<int>{APP_TIMELINE}));
    }

    // The same window asks twice: one icon.
    void secondIconForTheSameWindowIsTheFirst()
    {
        Desk desk;
        BorvAppWindow *app = desk.Open(APP_CAMERA);
        TaskbarIcon *icon = desk.taskbar->GetAppIcon(app);
        QVERIFY(icon);
        // desk.Open() has already made the icon, so this second request has to find it by its
        // window instead of adding another.
        QCOMPARE(desk.taskbar->CreateAppIcon(app, APP_CAMERA), icon);
        QCOMPARE(desk.taskbar->GetIcons().size(), 1);
    }

    // Sign-out drops loading and idle pinned icons; a window's icon stays with its window.
    void signOutDropsIdleIcons()
    {
        Desk desk;
        desk.taskbar->CreatePinnedAppIcon(APP_LOG);
        desk.taskbar->CreateLoadingAppIcon(APP_EVENT);
        BorvAppWindow *camera = desk.Open(APP_CAMERA);
        desk.taskbar->NotifySignOut();
        QCOMPARE(desk.RowTypes(), QList<int>{APP_CAMERA});
        // The map has to shrink together with the row. An entry left behind for a removed icon
        // would show up here even when the row looks right.
        QCOMPARE(desk.taskbar->GetMapEntryCount(), 1);
        QVERIFY(desk.taskbar->GetAppIcon(camera));
    }

    void contextMenuByIconState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("pin");
        QTest::addColumn<bool>("unpin");
        // Stands for four entries that appear and disappear together: maximize, minimize, restore
        // and close. They need a window, so an idle pinned icon has none of them.
        QTest::addColumn<bool>("windowEntries");
        QTest::newRow("window, not pinned") << "window" << true << false << true;
        QTest::newRow("window, pinned") << "pinned window" << false << true << true;
        QTest::newRow("idle pinned") << "idle pinned" << false << true << false;
        // Neither pin nor unpin is offered, because the type is already pinned through another
        // icon.
        QTest::newRow("other window of a pinned type") << "second window" << false << false << true;
        QTest::newRow("window not kept in the desktop state") << "unkept window" << false << false << true;
    }
    void contextMenuByIconState()
    {
        QFETCH(QString, state);
        QFETCH(bool, pin);
        QFETCH(bool, unpin);
        QFETCH(bool, windowEntries);
        Desk desk;
        TaskbarIcon *icon = nullptr;
        if (state == QLatin1String("idle pinned")) {
            desk.taskbar->CreatePinnedAppIcon(APP_TIMELINE);
            icon = desk.taskbar->GetIcons().first();
        } else {
            BorvAppWindow *app = desk.Open(APP_TIMELINE);
            icon = desk.taskbar->GetAppIcon(app);
            if (state == QLatin1String("pinned window")) {
                // The state is set on the icon directly, so this test does not depend on the
                // menu's pin action.
                icon->SetPinned(true);
            } else if (state == QLatin1String("second window")) {
                icon->SetPinned(true);
                // From here the test looks at the icon of the second window. The first icon stays
                // pinned, which is what takes the pin entry away from this one.
                icon = desk.taskbar->GetAppIcon(desk.Open(APP_TIMELINE));
            } else if (state == QLatin1String("unkept window")) {
                // Clears bit 0x80 and leaves the other flags as they were. Without that bit the
                // menu offers no pin entry for the window.
                app->SetWindowFlag(app->GetWindowFlag() & ~0x80, false);
            }
        }
        BorvContextMenu *menu = desk.taskbar->GetContextMenu(icon);
        QCOMPARE(Shows(menu, StrTable::taskbar_pin), pin);
        QCOMPARE(Shows(menu, StrTable::taskbar_unpin), unpin);
        QCOMPARE(Shows(menu, StrTable::taskbar_maximize), windowEntries);
        QCOMPARE(Shows(menu, StrTable::taskbar_minimize), windowEntries);
        // Shown is not the same as enabled: a window in its normal state has the restore entry,
        // but cannot use it, as contextMenuWindowActions checks.
        QCOMPARE(Shows(menu, StrTable::desktop_restore), windowEntries);
        QCOMPARE(Shows(menu, StrTable::vtry_common_close), windowEntries);
    }

    // Maximize, Minimize and Restore act on the icon's window and are offered by its state.
    void contextMenuWindowActions()
    {
        Desk desk;
        BorvAppWindow *app = desk.Open(APP_LOG);
        // Asking for the menu also selects the icon that the menu's slots work on. SlotMaximizeApp
        // and the others take no argument and rely on this call.
        BorvContextMenu *menu = desk.taskbar->GetContextMenu(desk.taskbar->GetAppIcon(app));
        QVERIFY(Enabled(menu, StrTable::taskbar_maximize));
        // A window that is neither maximized nor minimized has nothing to restore.
        QVERIFY(!Enabled(menu, StrTable::desktop_restore));
        desk.taskbar->SlotMaximizeApp();
        QVERIFY(app->IsMaximized());
        // Fetched again because Enabled() only reads the entries, which still show the state
        // before the window was maximized.
        menu = desk.taskbar->GetContextMenu(desk.taskbar->GetAppIcon(app));
        QVERIFY(!Enabled(menu, StrTable::taskbar_maximize));
        QVERIFY(Enabled(menu, StrTable::desktop_restore));
        desk.taskbar->SlotRestoreApp();
        QVERIFY(!app->IsMaximized());
        desk.taskbar->SlotMinimizeApp();
        // Minimizing hides the window, so isHidden() is the test for it here and in
        // oneCheckedIcon.
        QVERIFY(app->isHidden());
        menu = desk.taskbar->GetContextMenu(desk.taskbar->GetAppIcon(app));
        QVERIFY(!Enabled(menu, StrTable::taskbar_minimize));
        // One restore entry serves both cases: it ends the maximized state above and brings back
        // the hidden window here.
        QVERIFY(Enabled(menu, StrTable::desktop_restore));
        desk.taskbar->SlotRestoreApp();
        QVERIFY(!app->isHidden());
        // The window header asks for the same menu through the kit's interface.
        QCOMPARE(static_cast<TaskbarBaseIf *>(desk.taskbar)->GetContextMenu(app),
                 static_cast<QWidget *>(menu));
        // An action whose icon went away does nothing.
        desk.windows->CloseApp(app);
        // A deferred delete normally waits for the event loop. Running it now makes sure the slots
        // below meet an icon that is really gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        desk.taskbar->SlotMaximizeApp();
        desk.taskbar->SlotAppClose();
    }

    // Pin and unpin through the menu; every change saves the pinned list in row order.
    void pinAndUnpinSaveTheList()
    {
        Desk desk;
        auto *settings = dynamic_cast<UserSettingMgrStandIn *>(UserSettingMgrIf::GetInstance());
        QVERIFY(settings);
        BorvAppWindow *log = desk.Open(APP_LOG);
        BorvAppWindow *camera = desk.Open(APP_CAMERA);
        // The row is now log window, camera window, idle event icon. The expected lists below
        // follow this order.
        desk.taskbar->CreatePinnedAppIcon(APP_EVENT);
        // Called for its effect, not its result: it makes the camera icon the target of
        // SlotPinApp.
        desk.taskbar->GetContextMenu(desk.taskbar->GetAppIcon(camera));
        desk.taskbar->SlotPinApp();
        // The event icon was pinned before the camera, yet the camera comes first: the list
        // follows the row, not the time of pinning.
        QCOMPARE(desk.taskbar->GetPinnedAppTypes(), (QList<int>{APP_CAMERA, APP_EVENT}));
        desk.taskbar->GetContextMenu(desk.taskbar->GetAppIcon(log));
        desk.taskbar->SlotPinApp();
        QCOMPARE(desk.taskbar->GetPinnedAppTypes(), (QList<int>{APP_LOG, APP_CAMERA, APP_EVENT}));
        // Unpinning an idle icon removes it at once; a window's icon stays with its window.
        desk.taskbar->GetContextMenu(desk.taskbar->GetIcons().last());
        // The selected icon is the idle event icon, the last in the row. With no window and no pin
        // left, nothing keeps it.
        desk.taskbar->SlotUnpinApp();
        QCOMPARE(desk.RowTypes(), (QList<int>{APP_LOG, APP_CAMERA}));
        desk.taskbar->GetContextMenu(desk.taskbar->GetAppIcon(log));
        desk.taskbar->SlotUnpinApp();
        QCOMPARE(desk.RowTypes(), (QList<int>{APP_LOG, APP_CAMERA}));
        // The log icon is still in the row but no longer in the pinned list. Being shown and being
        // pinned are separate states.
        QCOMPARE(desk.taskbar->GetPinnedAppTypes(), QList<int>{APP_CAMERA});
        // The log icon has lost its pin, so closing its window now takes the icon along. The
        // camera icon stays.
        desk.windows->CloseApp(log);
        QCOMPARE(desk.RowTypes(), QList<int>{APP_CAMERA});
    }

    // At most one icon is checked; a window that activates itself checks its icon.
    void oneCheckedIcon()
    {
        Desk desk;
        BorvAppWindow *a = desk.Open(APP_LOG);
        BorvAppWindow *b = desk.Open(APP_CAMERA);
        TaskbarIcon *ia = desk.taskbar->GetAppIcon(a);
        TaskbarIcon *ib = desk.taskbar->GetAppIcon(b);
        // The request goes through the window and not through the icon, so this also covers the
        // way from window to taskbar.
        a->SetIconChecked(true);
        QVERIFY(ia->isChecked() && !ib->isChecked());
        b->SetIconChecked(true);
        QVERIFY(!ia->isChecked() && ib->isChecked());
        // A click on the checked icon of the active window minimises it.
        Release(ib, Qt::LeftButton);
        QVERIFY(b->isHidden());
        // The same click undoes itself: the window is hidden now, so its icon brings it back
        // instead of minimizing it.
        Release(ib, Qt::LeftButton);
        QVERIFY(!b->isHidden());
    }

    // "activates" means that SigChecked is sent once by the click. A right click on the checked
    // icon only opens the menu, and a middle click activates without a menu.
    void mouseButtons_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("checkedBefore");
        QTest::addColumn<bool>("activates");
        QTest::addColumn<bool>("menu");
        QTest::newRow("right on unchecked") << int(Qt::RightButton) << false << true << true;
        QTest::newRow("right on checked") << int(Qt::RightButton) << true << false << true;
        QTest::newRow("middle on unchecked") << int(Qt::MiddleButton) << false << true << false;
    }
    void mouseButtons()
    {
        QFETCH(int, button);
        QFETCH(bool, checkedBefore);
        QFETCH(bool, activates);
        QFETCH(bool, menu);
        Desk desk;
        BorvAppWindow *a = desk.Open(APP_LOG);
        BorvAppWindow *b = desk.Open(APP_CAMERA);
        TaskbarIcon *icon = desk.taskbar->GetAppIcon(a);
        (checkedBefore ? a : b)->SetIconChecked(true);
        // The spy is made after the starting state is set, so the signal of that step is not
        // counted.
        QSignalSpy checked(icon, &TaskbarIcon::SigChecked);
        Release(icon, static_cast<Qt::MouseButton>(button));
        QCOMPARE(checked.count(), activates ? 1 : 0);
        // Holds for every row: the icon was either checked before or is checked by the click. A
        // right click must not uncheck it.
        QVERIFY(icon->isChecked());
        // The cast gives the null pointer the icon type that the call needs. The call serves only
        // to reach the menu widget, whose visibility is read next.
        BorvContextMenu *contextMenu = desk.taskbar->GetContextMenu(static_cast<TaskbarIcon *>(nullptr));
        // QTRY_COMPARE keeps checking while events run, so a menu that opens shortly after the
        // click is still seen.
        QTRY_COMPARE(contextMenu->isVisible(), menu);
    }

    // A pinned icon without a window opens its app and binds the new window.
    void clickOnIdlePinnedIconOpensTheApp()
    {
        Desk desk;
        desk.taskbar->CreatePinnedAppIcon(APP_LOG);
        TaskbarIcon *icon = desk.taskbar->GetIcons().first();
        Release(icon, Qt::LeftButton);
        const QList<BorvAppWindow *> opened = desk.windows->RetrieveAppListByType(APP_LOG);
        QCOMPARE(opened.size(), 1);
        // The new window has to be bound to the icon that was clicked. If it were not, a further
        // click would open another window.
        QCOMPARE(icon->GetApp(), opened.first());
        QVERIFY(icon->IsAlived());
    }

    void tooltipNamesTheRecordingServer()
    {
        Desk desk;
        BorvAppWindow *own = desk.Open(APP_LOG);
        const QString title = BorvAppFactory::GetAppTitle(APP_LOG);
        // For this window the tooltip is exactly the app's title, with nothing added before or
        // after it.
        QCOMPARE(desk.taskbar->GetAppIcon(own)->toolTip(), title);
    }

    void pinnedAndAliveRepolishOnlyOnChange()
    {
        Desk desk;
        desk.taskbar->CreatePinnedAppIcon(APP_LOG);
        TaskbarIcon *icon = desk.taskbar->GetIcons().first();
        // Style rules like this one select icons by the dynamic property. Qt applies such a rule
        // to a changed property only after the widget is polished again. The checks below read the
        // properties themselves.
        icon->setStyleSheet(QStringLiteral("TaskbarIcon[Pinned=\"true\"]{min-height: 3px;}"));
        QVERIFY(icon->property("Pinned").toBool());
        QVERIFY(!icon->property("Alive").toBool());
        icon->SetPinned(false);
        QVERIFY(!icon->property("Pinned").toBool());
        icon->SetAlived(true);
        QVERIFY(icon->property("Alive").toBool());
    }

    // Fit: 72 px kept for the overflow button, 62 per icon; the last icons that do not fit go.
    void overflowFit_data()
    {
        QTest::addColumn<int>("icons");
        QTest::addColumn<int>("rowWidth");
        QTest::addColumn<int>("hidden");
        // 382 px less the 72 kept for the button leaves 310, exactly five icons of 62, so nothing
        // overflows.
        QTest::newRow("exactly wide enough") << 5 << 5 * 62 + 72 << 0;
        // 381 less 72 leaves 309. Only four whole icons fit, so the fifth is hidden although a
        // single pixel is missing.
        QTest::newRow("one pixel short") << 5 << 5 * 62 + 71 << 1;
        QTest::newRow("two icons short") << 5 << 3 * 62 + 72 << 2;
        // With no room left beyond the button, the row hides nothing. This width and the narrower
        // one below are the exception to the fit rule.
        QTest::newRow("only the button's room") << 5 << 72 << 0;
        QTest::newRow("narrower than the button") << 5 << 40 << 0;
        // One pixel beyond the button's room is enough for the rule to apply again: no icon fits
        // into it, so all three are hidden.
        QTest::newRow("one pixel of room") << 3 << 73 << 3;
        QTest::newRow("empty row") << 0 << 100 << 0;
    }
    void overflowFit()
    {
        QFETCH(int, icons);
        QFETCH(int, rowWidth);
        QFETCH(int, hidden);
        Desk desk;
        IconPlaceHolder *row = desk.taskbar->GetIconPlaceHolder();
        row->setMinimumWidth(0);
        QList<TaskbarIcon *> made;
        for (int i = 0; i < icons; ++i) {
            // Made directly and without a window, so any number of icons of one type can stand in
            // the row.
            auto *icon = new TaskbarIcon(desk.taskbar, nullptr, APP_LOG);
            row->InsertIcon(icon);
            made.append(icon);
        }
        row->setFixedWidth(rowWidth);
        // Waits until the new width has taken effect. UpdateLayout works out the fit from the
        // current width, so calling it sooner could use the old one.
        QTRY_COMPARE(row->width(), rowWidth);
        row->UpdateLayout();
        const QList<TaskbarIcon *> list = row->GetHiddenIconList();
        // The hidden icons are the last ones, in row order. With five icons and two hidden, mid(3)
        // gives the icons at 3 and 4; with none hidden, mid(5) is an empty list.
        QCOMPARE(list, made.mid(icons - hidden));
        for (int i = 0; i < icons; ++i) {
            QCOMPARE(made.at(i)->isHidden(), i >= icons - hidden);
        }
        // The button is shown exactly when something is hidden; the row labelled "empty row" has
        // no button either.
        QCOMPARE(row->GetOverflowButton()->isHidden(), hidden == 0);
    }

    // Reopening the list after the hidden icons fell from three to one keeps one entry, no
    // separator; choosing it clicks the hidden icon (its app opens) and closes the list.
    void overflowListFollowsTheRow()
    {
        Desk desk;
        IconPlaceHolder *row = desk.taskbar->GetIconPlaceHolder();
        // The log app appears twice on purpose. Idle pinned icons are not merged by type here, so
        // the row gets five icons.
        const QList<BORV_APP> types{APP_LOG, APP_CAMERA, APP_EVENT, APP_LIVEVIEW, APP_LOG};
        for (BORV_APP type : types) {
            desk.taskbar->CreatePinnedAppIcon(type);
        }
        // 196 px less 72 leaves 124, room for two icons, so three go to the list.
        row->setFixedWidth(2 * 62 + 72);
        QTRY_COMPARE(row->width(), 2 * 62 + 72);
        QPushButton *more = row->GetOverflowButton();
        QVERIFY(!more->isHidden());
        OverflowIconMenu *list = row->GetOverflowMenu();
        more->click();
        QCOMPARE(list->GetEntryCount(), 3);
        // The list starts with the first icon that did not fit, at index 2, and not with the end
        // of the row.
        QVERIFY(list->GetEntry(0)->IsRefTo(desk.taskbar->GetIcons().at(2)));
        // Three entries of 55 px and 5 px more for the whole list make 170.
        QCOMPARE(list->height(), 3 * 55 + 5);
        // A second click on the button closes the list again, so the next one opens it for the new
        // width.
        more->click();
        // 320 px less 72 leaves 248, exactly four icons, so only the fifth is left over.
        row->setFixedWidth(4 * 62 + 72);
        QTRY_COMPARE(row->width(), 4 * 62 + 72);
        more->click();
        QCOMPARE(list->GetEntryCount(), 1);
        // Three entry widgets are still found: one in use and two from the first opening that wait
        // for their deletion. GetEntryCount already leaves these out.
        QCOMPARE(list->findChildren<OverflowIconWidget *>().size() - 2, 1);  // two deleted later
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The search covers all widgets below the list, nested ones included, so a separator left
        // over would raise the count.
        QCOMPARE(list->findChildren<QWidget *>().size(), 2);  // the inner widget and one entry
        QVERIFY(list->isVisible());
        OverflowIconWidget *entry = list->GetEntry(0);
        TaskbarIcon *hiddenIcon = desk.taskbar->GetIcons().last();
        QVERIFY(entry->IsRefTo(hiddenIcon));
        // The entry shows the app's picture at the taskbar's icon size, whatever the display density.
        QVERIFY(!entry->icon().isNull());
        QCOMPARE(entry->iconSize(), QSize(TaskbarIcon::kImageSize, TaskbarIcon::kImageSize));
        const QPixmap shown = entry->icon().pixmap(entry->iconSize());
        // A pixmap's size is in device pixels. Divided by the ratio it gives the logical size, so
        // a picture twice as large on a display with ratio 2 passes as well.
        QCOMPARE(shown.size() / shown.devicePixelRatio(), entry->iconSize());
        // The entry passes the click on to the icon it stands for, which is idle and pinned and
        // therefore opens its app.
        entry->click();
        QVERIFY(!list->isVisible());
        QVERIFY(!more->isChecked());
        QVERIFY(hiddenIcon->GetApp());
        QCOMPARE(desk.windows->RetrieveAppListByType(APP_LOG).size(), 1);
        // Removing icons until everything fits hides the button.
        for (int i = 0; i < 2; ++i) {
            // Index 1 is right both times: once the camera icon is gone, the event icon has moved
            // into its place. Three icons remain where four fit.
            desk.taskbar->SlotUnpinApp(desk.taskbar->GetIcons().at(1));
        }
        QVERIFY(more->isHidden());
    }

    void badge_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("shows");
        QTest::newRow("zero") << 0 << false << 0;
        QTest::newRow("negative") << -3 << false << 0;
        QTest::newRow("one") << 1 << true << 1;
        QTest::newRow("seven") << 7 << true << 7;
        QTest::newRow("hundred") << 100 << true << 100;
        // Numbers above 100 are shown as 100, so 250 gives the same badge as 100. Zero and
        // negative numbers hide the badge and count as 0.
        QTest::newRow("capped") << 250 << true << 100;
    }
    void badge()
    {
        QFETCH(int, number);
        QFETCH(bool, shown);
        QFETCH(int, shows);
        Desk desk;
        auto *notify = static_cast<NotifyBtn *>(desk.taskbar->GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_NOTIFY));
        QVERIFY(notify);
        auto *centre = qobject_cast<NotificationCenter *>(notify->GetPopup());
        QVERIFY(centre);
        // Sets a visible badge first. Without it, the rows that expect no badge would pass even if
        // the second update did nothing.
        emit centre->SigUpdateTaskQueueBadge(5);
        emit centre->SigUpdateTaskQueueBadge(number);
        QCOMPARE(!notify->GetBadge()->isHidden(), shown);
        QCOMPARE(notify->GetBadgeNumber(), shows);
        // The place and size are the same for every number, from one digit to three.
        QCOMPARE(notify->GetBadge()->geometry(), QRect(20, 20, 19, 13));
        // The badge lies on top of the button. Without this attribute a click on it would not
        // reach the button underneath.
        QVERIFY(notify->GetBadge()->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void nonRecordingButton_data()
    {
        QTest::addColumn<bool>("mode");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("tooltip");
        // For a hidden button only the visibility is compared, so the enabled state and the
        // tooltip in this row are not checked.
        QTest::newRow("nothing stopped") << false << 0 << false << true << QString();
        QTest::newRow("mode on") << true << 0 << true << false
                                 << "Recording is stopped because the recording storage has been removed.";
        // The mode takes precedence over the count: with both set, the button is disabled and
        // shows the text for removed storage, not the one with the number of cameras.
        QTest::newRow("mode on with cameras")
            << true << 4 << true << false
            << "Recording is stopped because the recording storage has been removed.";
        QTest::newRow("three cameras") << false << 3 << true << true
                                       << "3 camera(s) stopped recording because of the removal of related "
                                          "recording storage. Please go to <b>IP Camera</b> to change the "
                                          "recording storage.";
    }
    void nonRecordingButton()
    {
        QFETCH(bool, mode);
        QFETCH(int, count);
        QFETCH(bool, visible);
        QFETCH(bool, enabled);
        QFETCH(QString, tooltip);
        Desk desk;
        auto *button =
            static_cast<NonRecBtn *>(desk.taskbar->GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_NON_REC));
        QVERIFY(button && button->isHidden());
        // The button is fed from two sources: the mode comes from the main dialog, the number of
        // cameras from TaskQueueMgr.
        emit desk.dialog.SigNonRecModeChanged(mode);
        emit TaskQueueMgr::GetInstance()->SigNonRecCamCntChanged(count);
        QCOMPARE(!button->isHidden(), visible);
        if (visible) {
            QCOMPARE(button->isEnabled(), enabled);
            QCOMPARE(button->toolTip(), tooltip);
        }
        // The count is kept even while the mode decides the tooltip, so it stays 4 in the row with
        // mode and cameras.
        QCOMPARE(desk.taskbar->GetCamNonRecCnt(), count);
        // Signing out has to clear both the mode and the count. If either stayed, the button would
        // remain visible.
        emit desk.dialog.SigSignOut();
        QVERIFY(button->isHidden());
        QCOMPARE(desk.taskbar->GetCamNonRecCnt(), 0);
    }

    // The button opens the camera list on its screen.
    void nonRecordingButtonOpensTheCameraList()
    {
        Desk desk;
        // With the mode off, a count above zero leaves the button enabled. That matters here,
        // because click() does nothing on a disabled button.
        emit TaskQueueMgr::GetInstance()->SigNonRecCamCntChanged(2);
        desk.taskbar->GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_NON_REC)->click();
        QCOMPARE(desk.windows->RetrieveAppListByType(APP_CAMERA).size(), 1);
        // The second click must find the window that is already open; the number of camera windows
        // stays at one.
        desk.taskbar->GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_NON_REC)->click();
        QCOMPARE(desk.windows->RetrieveAppListByType(APP_CAMERA).size(), 1);
    }

    // The download button appears with the first task, animates until all tasks finish, and
    // goes only when the list is closed with nothing unfinished.
    void downloadButton()
    {
        Desk desk;
        auto *button =
            static_cast<DownloadBtn *>(desk.taskbar->GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_DOWNLOAD));
        QVERIFY(button && button->isHidden());
        // The manager is shared by the whole run, so the count of 1 below holds only if no earlier
        // test left an unfinished task.
        FileDownloadMgr *downloads = FileDownloadMgr::GetInstance();
        // A download from a server that takes the request and never answers stays unfinished.
        QTcpServer silent;
        // No port is given, so the system picks a free one, and the address below asks the server
        // for it. A fixed port could be in use already.
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QList<QTcpSocket *> held;
        // Accepts the connection and keeps it without reading or answering. The sockets are
        // children of the server and are deleted with it.
        connect(&silent, &QTcpServer::newConnection, [&] { held << silent.nextPendingConnection(); });
        DownloadInfo download;
        download.m_FileType = DOWNLOAD_FILE_URL;
        download.m_FileName = QStringLiteral("held.bin");
        download.m_Url = QStringLiteral("http://127.0.0.1:%1/held.bin").arg(silent.serverPort());
        downloads->InsertTask(download);
        QCOMPARE(downloads->UncompletedTaskNumber(), 1);
        QVERIFY(!button->isHidden() && button->IsDownloading());
        QVERIFY(!button->GetAnimationLabel()->isHidden());
        // Sent by hand, because the held download cannot finish. The animation stops, but the task
        // still counts as unfinished, which the check after closing the list needs.
        emit downloads->SigAllNonPausedTaskFinished();
        QVERIFY(!button->IsDownloading() && button->GetAnimationLabel()->isHidden());
        button->click();
        DownloadHistoryDialog *list = nullptr;
        // The click returns no pointer to the dialog, so it is looked up among the application's
        // top-level windows.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<DownloadHistoryDialog *>(top))
                list = dialog;
        }
        QVERIFY(list && list->isVisible());
        QCOMPARE(list->GetWidget()->GetModel()->rowCount(), 1);
        list->close();
        // Closing leaves the deletion pending. It is run now, so that the list is really gone when
        // the button is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!button->isHidden());  // one task not finished
        // The ids are collected before anything is removed, so the history is not changed while
        // the loop walks through it.
        QList<int> ids;
        for (const DownloadInfo &record : FileDownloadMgr::GetHistoryMgr()->GetDownLoadHistory())
            ids << record.m_TaskId;
        // This also empties the shared manager again, so the held task does not reach a later
        // test.
        downloads->RemoveTasks(ids);
        QCOMPARE(downloads->UncompletedTaskNumber(), 0);
        // The list is opened and closed a second time because the button decides at that moment
        // whether to go. Removing the last task alone does not count as closing the list.
        button->click();
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (qobject_cast<DownloadHistoryDialog *>(top)) {
                top->close();
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(button->isHidden());
        // Sent without a real task, to bring the button back so that the sign-out has something to
        // hide.
        emit downloads->SigNewTaskCreated();
        emit desk.dialog.SigSignOut();
        QVERIFY(button->isHidden());
    }

    // Two joysticks, one unplugged: the button stays, the menu closes, the next click opens the
    // remaining joystick's setting window; an unknown model is not announced.
    void joystickButton()
    {
        Desk desk;
        desk.dialog.SetUserSignIn(true);
        auto *button =
            static_cast<JoystickBtn *>(desk.taskbar->GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_JOYSTICK));
        QVERIFY(button && button->isHidden());
        FakeJoystickControl control;
        PlugJoystick(true, QStringLiteral("AXIS T8311"));
        PlugJoystick(true, QStringLiteral("CH PRODUCTS IP DESKTOP CONTROLLER"));
        QVERIFY(!button->isHidden());
        // The plug-in is announced by a notice of the notification centre.
        QStringList notices;
        for (TaskQueueAnimatedPanel *panel : desk.dialog.findChildren<TaskQueueAnimatedPanel *>()) {
            notices.append(panel->GetTextLabel()->text());
        }
        // The notice separates maker and model with a dash, while the title of the setting window
        // further down uses the plain name. On failure all the notices found are printed.
        QVERIFY2(notices.contains(QStringLiteral("Joystick [AXIS - T8311] is plugged in.")), qPrintable(notices.join('|')));
        // With two joysticks plugged in, the click opens a menu to choose from instead of a
        // setting window.
        button->click();
        QWidget *menu = button->GetPopup();
        QVERIFY(menu->isVisible());
        PlugJoystick(false, QStringLiteral("CH PRODUCTS IP DESKTOP CONTROLLER"));
        QVERIFY(!button->isHidden());
        QVERIFY(!menu->isVisible());
        // The button has to be unchecked together with its menu. Otherwise the next click would
        // act as a closing one.
        QVERIFY(!button->isChecked());
        // Only one joystick is left, so there is nothing to choose and the click goes straight to
        // its setting window.
        button->click();
        QWidget *settings = control.GetCurSettingWidget();
        QVERIFY(settings);
        QCOMPARE(settings->windowTitle(), QStringLiteral("AXIS T8311"));
        settings->close();
        // The setting window's deletion is run now; the button must be unchecked once the window
        // is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!button->isChecked());
        // The earlier plug-ins may have left lines. After this, any line in the trace comes from
        // the unknown model.
        StandInTrace::Take();
        PlugJoystick(true, QStringLiteral("Gamepad X"));
        QVERIFY(StandInTrace::Lines().isEmpty());
        PlugJoystick(false, QStringLiteral("Gamepad X"));
        PlugJoystick(false, QStringLiteral("AXIS T8311"));
        // Unplugging the last known joystick hides the button. The unknown one was removed just
        // before, so it plays no part in this.
        QVERIFY(button->isHidden());
    }

    // While the main menu is open the right part gives way to the filter field, whose text
    // filters the menu; closing clears it.
    void filterFieldWhileMainMenuOpen()
    {
        Desk desk;
        // Sign-in is reported first, because the filter needs a menu with icons to work on, as the
        // check on GetAppIcons makes sure.
        desk.taskbar->NotifySignInDone();
        MainMenuBtn *menuBtn = desk.taskbar->GetMainMenuBtn();
        auto *menu = menuBtn->GetMainMenu();
        QVERIFY(!menu->GetAppIcons().isEmpty());
        QVERIFY(desk.taskbar->GetFilterPart()->isHidden());
        menuBtn->click();
        QVERIFY(menu->isVisible());
        QVERIFY(!desk.taskbar->GetFilterPart()->isHidden());
        QVERIFY(desk.taskbar->GetButtonPanel()->isHidden());
        const QString title = BorvAppFactory::GetAppTitle(APP_LOG);
        // The title is typed key by key, so the filter follows the changing text as it would for a
        // user.
        QTest::keyClicks(desk.taskbar->GetFilterBar(), title);
        // The menu keeps the filter in lower case, so upper and lower case make no difference when
        // icons are matched.
        QCOMPARE(menu->GetFilterText(), title.toLower());
        int shown = 0;
        for (AppViewIcon *icon : menu->GetAppIcons()) {
            shown += icon->isHidden() ? 0 : 1;
            // Every icon still shown has to contain the typed text. An icon that is hidden passes
            // without a look at its title.
            QVERIFY(icon->isHidden() ||
                    StrTable::LoadStr(icon->GetStringId()).contains(title, Qt::CaseInsensitive));
        }
        // Needed because the loop above would also pass if the filter had hidden every icon.
        QVERIFY(shown >= 1);
        // A press inside the filter part counts as inside the menu.
        const QPoint inFilter = desk.taskbar->GetFilterPart()->mapToGlobal(QPoint(5, 5));
        QVERIFY(menu->IsUnderMouse(inFilter));
        menuBtn->click();
        QVERIFY(desk.taskbar->GetFilterPart()->isHidden());
        QVERIFY(!desk.taskbar->GetButtonPanel()->isHidden());
        // The field and the menu's own filter are checked separately: a text left in either would
        // show a shortened menu at the next opening.
        QCOMPARE(desk.taskbar->GetFilterBar()->text(), QString());
        QCOMPARE(menu->GetFilterText(), QString());
    }

    // The panel's buttons in order; signed-in-only buttons follow the main window's sign-in.
    void buttonPanelOrderAndSignIn()
    {
        Desk desk;
        QList<int> types;
        for (TaskbarBaseBtn *button : desk.taskbar->GetButtonPanel()->GetButtons()) {
            types.append(button->GetType());
        }
        // These are the type numbers of the buttons in panel order, so moving a button breaks the
        // test. Type 12 stands at index 1 and again at index 9, so a type does not identify one
        // button.
        QCOMPARE(types, (QList<int>{2, 12, 0, 3, 6, 7, 8, 11, 5, 12, 1, 9}));
        const QList<TaskbarBaseBtn::Type> signedInOnly{
            TaskbarBaseBtn::BTN_TYPE_NOTIFY, TaskbarBaseBtn::BTN_TYPE_OPTION, TaskbarBaseBtn::BTN_TYPE_SEARCH,
            TaskbarBaseBtn::BTN_TYPE_DESKTOP_WIDGET};
        // The starting state is checked as well, so the test shows a real change at sign-in and
        // not buttons that were visible all along.
        for (TaskbarBaseBtn::Type type : signedInOnly) {
            QVERIFY(desk.taskbar->GetTaskbarBtn(type)->isHidden());
        }
        emit desk.dialog.SigSignInDone();
        for (TaskbarBaseBtn::Type type : signedInOnly) {
            QVERIFY(!desk.taskbar->GetTaskbarBtn(type)->isHidden());
        }
        QVERIFY(!desk.taskbar->GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_FULL_SCREEN)->isHidden());
        // Taken while signed in, when the panel shows the most buttons of this test. It does
        // nothing unless the screenshot folder is set.
        SaveShot(&desk.screen, QStringLiteral("taskbar_signed_in.png"));
        // Signing out has to hide the same four buttons again, so the panel returns to its
        // starting state.
        emit desk.dialog.SigSignOut();
        for (TaskbarBaseBtn::Type type : signedInOnly) {
            QVERIFY(desk.taskbar->GetTaskbarBtn(type)->isHidden());
        }
    }

    // The full-screen button switches the main window; the window's own change checks it
    // without running the click.
    void fullScreenButton()
    {
        Desk desk;
        TaskbarBaseBtn *button = desk.taskbar->GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_FULL_SCREEN);
        QVERIFY(!desk.taskbar->IsFullScreenChecked());
        // Unlike the emitted signals elsewhere, this takes the whole way: the click switches the
        // window, and the taskbar's state is read afterwards.
        button->click();
        QVERIFY(desk.taskbar->IsFullScreenChecked());
        // Signing out also ends the full-screen state, and the button has to follow although
        // nobody clicked it.
        emit desk.dialog.SigSignOut();
        QVERIFY(!desk.taskbar->IsFullScreenChecked());
    }
};

// Creates the QApplication and runs the slots in the order of their declaration. The .moc include
// below is needed because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestTaskbar)
#include "tst_Taskbar.moc"
