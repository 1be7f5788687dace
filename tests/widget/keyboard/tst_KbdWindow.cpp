// On-screen keyboard window: placement at the bottom of its screen, the taskbar buttons that
// follow its screen and its visibility, the layout menu (saved layout ticked, a choice closes it
// and is stored), floating menus that ignore presses on the keyboard, and the window manager's
// default way of showing it.

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvTickButton.h"
#include "widget/interface/WindowMgrStandIn.h"
#include "widget/keyboard/BorvKbdWindow.h"
#include "widget/keyboard/KbdLayoutSetting.h"
#include "widget/keyboard/KbdMenu.h"
#include "widget/keyboard/KbdTaskbarButtonIf.h"
#include "widget/keyboard/WidgetKeyboard.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/testsupport/FakeScreen.h"

namespace {

// Plays a taskbar button for the tests. It is both a real push button and the interface, so the
// window can ask which screen it belongs to and set the checked state that the test reads back.
class FakeKbdButton : public QPushButton, public KbdTaskbarButtonIf
{
public:
    FakeKbdButton(ScreenBaseIf *screen, QWidget *parent) : QPushButton(parent), m_screen(screen)
    {
        // A button that is not checkable ignores setChecked, so isChecked would stay false and the
        // taskbar test could never see a button go on.
        setCheckable(true);
    }
    QAbstractButton *AsButton() override { return this; }
    ScreenBaseIf *GetScreen() const override { return m_screen; }

private:
    // Borrowed and never deleted here; the tests take it from the fake dialog, which is also the
    // button's parent.
    ScreenBaseIf *m_screen;
};

}  // namespace

// Each test starts with a new fake dialog and no keyboard window. The window is made on first
// request as a child of that dialog, so cleanup has only the dialog to delete, unless a test has
// taken the window out of it.
class TestKbdWindow : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_home;
    FakeMainDialog *m_dialog = nullptr;
    // Installed by address for the whole run, so it is a member, and cleanupTestCase uninstalls it
    // before this object is destroyed.
    WindowMgrStandIn m_windows;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        // Has to come before the first QSettings object is made, because a changed path does not
        // reach objects that already exist. The layout choices then go to the temporary directory
        // and not to the user's own settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_home.filePath(QStringLiteral("settings")));
        QVERIFY(InitKitTestEnv());
        WindowMgrIf::Install(&m_windows);
    }
    void cleanupTestCase() { WindowMgrIf::Install(nullptr); }

    void init()
    {
        // A layout stored by one test would otherwise be the saved layout of the next.
        KbdLayoutSetting::Clear();
        // Two screens side by side, so the global x of the second starts at 1920. The 40 is the
        // strip kept free at the bottom of a screen, and the expected positions below count on it.
        m_dialog = new FakeMainDialog({QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)}, 40);
        m_dialog->resize(3840, 1080);
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    }
    void cleanup()
    {
        delete m_dialog;  // null when the test deleted it
        m_dialog = nullptr;
        // The window went with its dialog, and the singleton must have noticed. A stale pointer
        // here would be handed to the next test by GetInstance.
        QVERIFY(!BorvKbdWindow::FindInstance());
    }

    void singletonCreatedOnDemand()
    {
        QVERIFY(!BorvKbdWindow::FindInstance());
        BorvKbdWindow *window = BorvKbdWindow::GetInstance();
        QCOMPARE(BorvKbdWindow::FindInstance(), window);
        QCOMPARE(BorvKbdWindow::GetInstance(), window);
        QVERIFY(window->isHidden());
        QCOMPARE(window->parentWidget(), static_cast<QWidget *>(m_dialog));
        // The keyboard must not take the focus from the field it types into.
        QCOMPARE(window->focusPolicy(), Qt::NoFocus);
    }

    void placement_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("pos");
        // Centred across the screen and resting on the bottom strip: x = (1920 - 660) / 2 = 630
        // and y = 1080 - 40 - 300 = 740. The second screen adds 1920 to x, giving 2550.
        QTest::newRow("first screen") << 0 << QSize(660, 300) << QPoint(630, 740);
        QTest::newRow("second screen") << 1 << QSize(660, 300) << QPoint(2550, 740);
        // An odd remainder rounds down: (1920 - 701) / 2 gives 609, and y = 1080 - 40 - 251 = 789.
        QTest::newRow("odd size") << 0 << QSize(701, 251) << QPoint(609, 789);
    }
    void placement()
    {
        QFETCH(int, screen);
        QFETCH(QSize, size);
        BorvKbdWindow *window = BorvKbdWindow::GetInstance();
        window->SetScreen(m_dialog->GetScreen(screen));
        window->resize(size);
        window->Reposition();
        QTEST(window->pos(), "pos");
    }

    void windowManagerShowsItOnAScreen()
    {
        WindowMgrIf::GetInstance()->ShowKbdWin(m_dialog->GetScreen(1));
        BorvKbdWindow *window = BorvKbdWindow::GetInstance();
        QVERIFY(window->isVisible());
        QCOMPARE(window->GetScreen(), m_dialog->GetScreen(1));
        // Integer division turns a global x into a screen index: 0 to 1919 gives 0, 1920 to 3839
        // gives 1.
        QCOMPARE(window->geometry().center().x() / 1920, 1);
        // QRect::bottom() is the last row inside the rectangle, so a window ending right above the
        // 40 pixel strip of a 1080 pixel screen has its bottom at 1039.
        QCOMPARE(window->geometry().bottom(), 1079 - 40);
    }

    void taskbarButtonsFollowScreenAndVisibility()
    {
        BorvKbdWindow *window = BorvKbdWindow::GetInstance();
        auto *first = new FakeKbdButton(m_dialog->GetScreen(0), m_dialog);
        auto *second = new FakeKbdButton(m_dialog->GetScreen(1), m_dialog);
        // By the end this button has been seen checked and then unchecked again, so a count of 0
        // means that the window changes the state without letting toggled out.
        QSignalSpy toggles(first, &QAbstractButton::toggled);
        window->SetTaskbarButton(first);
        // Registering a second button adds to the first one and does not replace it: both are
        // expected to follow the window below. The null after them must be ignored.
        window->SetTaskbarButton(second);
        window->SetTaskbarButton(nullptr);
        WindowMgrIf::GetInstance()->ShowKbdWin(m_dialog->GetScreen(0));
        window->SetScreen(m_dialog->GetScreen(1));
        QVERIFY(!first->isChecked());
        QVERIFY(second->isChecked());
        window->SetScreen(m_dialog->GetScreen(0));
        QVERIFY(first->isChecked());
        QVERIFY(!second->isChecked());
        window->hide();
        QVERIFY(!first->isChecked());
        QVERIFY(!second->isChecked());
        // Mirroring the state does not feed back into the buttons' own toggle handling.
        QCOMPARE(toggles.count(), 0);
    }

    void layoutMenuShowsSavedLayoutAndStoresChoice()
    {
        BorvKbdWindow *window = BorvKbdWindow::GetInstance();
        WindowMgrIf::GetInstance()->ShowKbdWin(m_dialog->GetScreen(0));
        KbdMenu *menu = window->GetKbdMenu();
        QCOMPARE(menu->GetTitle()->text(), QStringLiteral("Layout"));
        // Saved when the menu object already exists, so the tick has to be brought up to date when
        // the menu is shown, not just when it is built.
        KbdLayoutSetting::Save(KBD_LAYOUT_QWERTZ);
        menu->SetVisible(true);
        QVERIFY(menu->isVisible());
        // The ids in the button group are the layout values themselves, which is also why
        // button(KBD_LAYOUT_AZERTY) below finds the right entry.
        QCOMPARE(menu->GetButtonGroup()->checkedId(), int(KBD_LAYOUT_QWERTZ));
        QList<int> chosen;
        connect(menu, &KbdMenu::SigBtnClicked, this, [&chosen](KbdLayoutMode mode) { chosen << mode; });
        menu->GetButtonGroup()->button(KBD_LAYOUT_AZERTY)->click();
        QCOMPARE(chosen, QList<int>{KBD_LAYOUT_AZERTY});
        QVERIFY(!menu->isVisible());
        QCOMPARE(WidgetKeyboard::GetKbdLayoutFromConf(), KBD_LAYOUT_AZERTY);
        menu->SetVisible(true);
        menu->Abort();
        QVERIFY(!menu->isVisible());
    }

    // The window opened in the main dialog, then taken out of it (a test's desk going, a window
    // moved): the layout menu stays with the keyboard window and outlives the dialog.
    void layoutMenuLeavesTheMainDialogWithTheWindow_data()
    {
        QTest::addColumn<bool>("menuOpened");
        QTest::addColumn<bool>("backIn");
        QTest::newRow("menu never opened") << false << false;
        QTest::newRow("menu opened") << true << false;
        QTest::newRow("out and back in") << true << true;
    }
    void layoutMenuLeavesTheMainDialogWithTheWindow()
    {
        QFETCH(bool, menuOpened);
        QFETCH(bool, backIn);
        WindowMgrIf::GetInstance()->ShowKbdWin(m_dialog->GetScreen(0));
        BorvKbdWindow *window = BorvKbdWindow::GetInstance();
        // A QPointer turns null when its object is deleted. It proves below that the menu outlives
        // the dialog and later dies with the keyboard window.
        QPointer<KbdMenu> menu = window->GetKbdMenu();
        if (menuOpened) {
            menu->SetVisible(true);
            menu->SetVisible(false);
        }
        QVERIFY(m_dialog->isAncestorOf(menu));
        window->setParent(nullptr);
        QVERIFY(window->isAncestorOf(menu));
        if (backIn) {
            window->setParent(m_dialog);
            QVERIFY(m_dialog->isAncestorOf(menu));
            window->setParent(nullptr);
        }
        // Outside the dialog the window has no parent to delete it. The scoped pointer does so
        // even when a failing check leaves the test early.
        QScopedPointer<BorvKbdWindow> kept(window);
        delete m_dialog;
        m_dialog = nullptr;
        QVERIFY(menu);
        QVERIFY(window->isAncestorOf(menu));
        // Asked with the dialog already deleted, so the answer must not depend on it.
        QVERIFY(!window->IsUnderMouse());
        menu->SetVisible(true);
        menu->SetVisible(false);
        // Deletes the window and with it the menu, its descendant. It also lets the check in
        // cleanup find no instance.
        kept.reset();
        QVERIFY(!menu);
    }

    void pressOnKeyboardClosesLayoutMenuOnly()
    {
        BorvKbdWindow *window = BorvKbdWindow::GetInstance();
        WindowMgrIf::GetInstance()->ShowKbdWin(m_dialog->GetScreen(0));
        KbdMenu *menu = window->GetKbdMenu();
        menu->SetVisible(true);
        QVERIFY(menu->isVisible());
        // A press on the keyboard: the window is under the mouse.
        window->setAttribute(Qt::WA_UnderMouse, true);
        QVERIFY(window->IsUnderMouse());
        const QPoint onKeyboard = window->mapToGlobal(window->rect().center());
        QMouseEvent press(QEvent::MouseButtonPress, window->rect().center(), onKeyboard, Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // The press is handed straight to the menu, so the result is there at once, with no real
        // mouse or event loop involved.
        menu->HandleEvent(&press);
        QVERIFY(!menu->isVisible());
        // An ordinary floating menu keeps open on the same press.
        auto *anchor = new QPushButton(m_dialog);
        // Needed for the setChecked call below to have any effect on the anchor.
        anchor->setCheckable(true);
        anchor->setGeometry(10, 10, 80, 24);
        anchor->show();
        BorvFloatMenu other(anchor);
        other.resize(100, 100);
        anchor->setChecked(true);
        other.SetVisible(true);
        QVERIFY(other.isVisible());
        other.HandleEvent(&press);
        QVERIFY(other.isVisible());
        // The same press at the same point now closes the menu. What kept it open was the window
        // being under the mouse, not the position in the event.
        window->setAttribute(Qt::WA_UnderMouse, false);
        other.HandleEvent(&press);
        QVERIFY(!other.isVisible());
    }
};

QTEST_MAIN(TestKbdWindow)
#include "tst_KbdWindow.moc"
