// Floating menu: placement below, above, clamped and at the bottom of the bounds (inclusive
// edges), the main dialog's screen bounds and the fallback when no screen is under the cursor,
// closing on an outside press routed by the main dialog and on Escape, the dependent button in step, the
// registry, and following the anchor's window.

#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/menu/BorvFloatMenu.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

// A 150 x 120 panel, as a subclass sizes its content.
class Panel : public BorvFloatMenu
{
public:
    explicit Panel(QWidget *dependent, QSize size = QSize(150, 120)) : BorvFloatMenu(dependent) { resize(size); }
};

// Counts the Escape releases that reach a widget (a window acts on a key's release).
class EscapeReleases : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            ++count;
        }
        return false;
    }
};

QPushButton *MakeButton(QWidget *parent, QRect geometry)
{
    auto *button = new QPushButton(parent);
    button->setCheckable(true);
    button->setGeometry(geometry);
    return button;
}

}  // namespace

class tst_FloatMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void placementInParent_data()
    {
        QTest::addColumn<QRect>("button");
        QTest::addColumn<QSize>("menu");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("below") << QRect(100, 200, 80, 30) << QSize(150, 120) << QPoint(100, 232);
        // x clamped to 799 - 150; 500 + 30 + 2 + 120 passes 599, so it flips to 500 - 3 - 120.
        QTest::newRow("clamped and above") << QRect(700, 500, 80, 30) << QSize(150, 120) << QPoint(649, 377);
        QTest::newRow("fits neither way") << QRect(10, 250, 80, 30) << QSize(150, 400) << QPoint(10, 199);
        QTest::newRow("left edge") << QRect(-40, 10, 80, 30) << QSize(150, 120) << QPoint(0, 42);
    }
    void placementInParent()
    {
        QFETCH(QRect, button);
        QFETCH(QSize, menu);
        QFETCH(QPoint, expected);
        QWidget window;
        window.resize(800, 600);
        QPushButton *owner = MakeButton(&window, button);
        Panel panel(owner, menu);
        // Made while its window is hidden, the menu joins the window when the window shows.
        QVERIFY(!panel.parentWidget());
        window.show();
        QCOMPARE(panel.parentWidget(), &window);
        owner->setChecked(true);
        QVERIFY(panel.isVisible());
        QCOMPARE(panel.pos(), expected);
        QCOMPARE(panel.maximumSize(), QSize(800, 600));
    }

    void tallerThanParentShrinks()
    {
        QWidget window;
        window.resize(400, 300);
        QPushButton *owner = MakeButton(&window, QRect(10, 10, 60, 30));
        Panel panel(owner, QSize(150, 500));
        window.show();
        panel.SetVisible(true);
        QCOMPARE(panel.height(), 300);
        // At the bottom of the bounds (299 - 300) but never above their top: its first row shows.
        QCOMPARE(panel.y(), 0);
    }

    void mainDialogBounds_data()
    {
        QTest::addColumn<bool>("screens");
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QPoint>("expected");
        // The desktop of the right-hand screen ends at 1599, 819 (the dialog goes on below it).
        QTest::newRow("on a screen") << true << QPoint(1200, 400) << QPoint(1599 - 150, 700 - 3 - 120);
        // No screen to ask: the dialog's own rectangle (to 1599, 899) bounds the menu.
        QTest::newRow("on no screen") << false << QPoint(1200, 880) << QPoint(1599 - 150, 732);
    }
    void mainDialogBounds()
    {
        QFETCH(bool, screens);
        QFETCH(QPoint, cursor);
        QFETCH(QPoint, expected);
        const QList<QRect> areas{QRect(0, 0, 800, 820), QRect(800, 0, 800, 820)};
        FakeMainDialog dialog(screens ? areas : QList<QRect>(), 0);
        dialog.resize(1600, 900);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QPushButton *owner = MakeButton(&dialog, QRect(1550, 700, 40, 30));
        Panel panel(owner);
        QCOMPARE(panel.parentWidget(), static_cast<QWidget *>(&dialog));
        QCursor::setPos(dialog.mapToGlobal(cursor));
        QCOMPARE(QCursor::pos(), dialog.mapToGlobal(cursor));
        panel.SetVisible(true);
        QCOMPARE(panel.pos(), expected);
    }

    void withoutDependentWidget()
    {
        FakeMainDialog dialog({}, 0);
        dialog.resize(1600, 900);
        dialog.show();
        Panel panel(nullptr);
        QCOMPARE(panel.parentWidget(), static_cast<QWidget *>(&dialog));
        panel.move(33, 44);
        panel.SetVisible(true);
        QVERIFY(panel.isVisible());
        QCOMPARE(panel.pos(), QPoint(33, 44));
        panel.SetVisible(false);
        QVERIFY(panel.isHidden());
    }

    void setVisibleOnlyOnChange()
    {
        QWidget window;
        QPushButton *owner = MakeButton(&window, QRect(0, 0, 40, 30));
        Panel panel(owner);
        window.show();
        QSignalSpy toggled(owner, &QAbstractButton::toggled);
        QSignalSpy hidden(&panel, &BorvFloatMenu::SigFloatMenuHide);
        panel.SetVisible(false);
        QCOMPARE(toggled.count(), 0);
        panel.SetVisible(true);
        QCOMPARE(toggled.count(), 1);
        QVERIFY(owner->isChecked());
        panel.SetVisible(true);
        QCOMPARE(toggled.count(), 1);
        owner->setChecked(false);
        QVERIFY(panel.isHidden());
        QCOMPARE(hidden.count(), 1);
    }

    void pressesRoutedByMainDialog()
    {
        FakeMainDialog dialog({}, 0);
        dialog.resize(800, 600);
        dialog.InstallEventHook();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QPushButton *owner = MakeButton(&dialog, QRect(100, 100, 60, 30));
        auto *elsewhere = new QWidget(&dialog);
        elsewhere->setGeometry(500, 400, 100, 100);
        elsewhere->show();
        Panel panel(owner);
        panel.SetVisible(true);
        QCOMPARE(dialog.GetFloatMenus(), QList<BorvFloatMenu *>({&panel}));

        // A press inside the menu keeps it open.
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QVERIFY(panel.isVisible());
        // A press on the button is not an outside press: the button's own toggle closes it.
        QTest::mousePress(owner, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(panel.isVisible());
        QTest::mouseRelease(owner, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(panel.isHidden());
        QVERIFY(dialog.GetFloatMenus().isEmpty());

        // A press anywhere else closes it and unchecks the button.
        panel.SetVisible(true);
        const int presses = dialog.PressCount();
        QTest::mouseClick(elsewhere, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        QVERIFY(dialog.PressCount() > presses);
        QVERIFY(panel.isHidden());
        QVERIFY(!owner->isChecked());
    }

    // Escape closes the menu shown last, whichever widget has the keyboard, and goes no further:
    // not to the focused field (press or release), nor to a shortcut of the window; with no menu
    // shown it does.
    void escapeClosesTheLastMenu()
    {
        FakeMainDialog dialog({}, 0);
        dialog.resize(800, 600);
        dialog.InstallEventHook();
        auto *field = new QLineEdit(&dialog);
        field->setGeometry(10, 10, 200, 30);
        EscapeReleases releases;
        field->installEventFilter(&releases);
        int shortcuts = 0;
        auto *shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), &dialog);
        connect(shortcut, &QShortcut::activated, &dialog, [&shortcuts] { ++shortcuts; });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        field->setFocus();
        QPushButton *owner = MakeButton(&dialog, QRect(100, 100, 60, 30));
        Panel first(owner);
        Panel second(nullptr);
        first.SetVisible(true);
        second.SetVisible(true);

        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(second.isHidden());
        QVERIFY(first.isVisible());
        QCOMPARE(shortcuts, 0);
        QCOMPARE(releases.count, 0);
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(first.isHidden());
        QVERIFY(!owner->isChecked());
        QCOMPARE(shortcuts, 0);
        QVERIFY(dialog.GetFloatMenus().isEmpty());
        // Another key, or Escape with a modifier, is the field's.
        first.SetVisible(true);
        QTest::keyClick(field, Qt::Key_A);
        QTest::keyClick(field, Qt::Key_Escape, Qt::ShiftModifier);
        QVERIFY(first.isVisible());
        QCOMPARE(field->text(), QStringLiteral("a"));
        first.SetVisible(false);
        const int before = releases.count;
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(shortcuts, 1);
        QCOMPARE(releases.count, before + 1);
    }

    void registryDropsDeletedMenus()
    {
        FakeMainDialog dialog({}, 0);
        dialog.resize(1600, 900);
        dialog.show();
        auto *first = new Panel(nullptr);
        auto *second = new Panel(nullptr);
        first->SetVisible(true);
        second->SetVisible(true);
        QCOMPARE(dialog.GetFloatMenus().size(), 2);
        delete first;
        QCOMPARE(dialog.GetFloatMenus(), QList<BorvFloatMenu *>({second}));
        const QPointF outside(dialog.mapToGlobal(QPoint(700, 500)));
        QMouseEvent press(QEvent::MouseButtonPress, outside, outside, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        dialog.HandleEvent(&dialog, &press);
        QVERIFY(second->isHidden());
        QVERIFY(dialog.GetFloatMenus().isEmpty());

        second->SetVisible(true);
        dialog.HideFloatMenu();
        QVERIFY(second->isHidden());
        second->SetVisible(true);
        dialog.resize(dialog.width() + 10, dialog.height());
        QVERIFY(second->isHidden());
        delete second;
    }

    void followsDependentWidget()
    {
        QWidget window;
        QPushButton *owner = MakeButton(&window, QRect(0, 0, 40, 30));
        QPointer<Panel> panel = new Panel(owner);
        window.show();
        panel->SetVisible(true);
        owner->setEnabled(false);
        QVERIFY(panel->isHidden());
        owner->setEnabled(true);
        panel->SetVisible(true);
        owner->hide();
        QVERIFY(panel->isHidden());
        delete owner;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(panel.isNull());
    }

    void followsAnchorIntoAnotherWindow_data()
    {
        QTest::addColumn<bool>("shownFirst");
        // Never shown in the first window: the menu joins the window its widget shows in.
        QTest::newRow("built in a hidden window") << false;
        // Shown in the first window: the menu moves with its widget into the new one.
        QTest::newRow("shown in the first window") << true;
    }
    void followsAnchorIntoAnotherWindow()
    {
        QFETCH(bool, shownFirst);
        QWidget dock;
        auto *torn = new QWidget();
        QPushButton *owner = MakeButton(torn, QRect(0, 0, 40, 30));
        QPointer<Panel> panel = new Panel(owner);
        if (shownFirst) {
            torn->show();
            QCOMPARE(panel->parentWidget(), torn);
        } else {
            QVERIFY(!panel->parentWidget());
        }
        torn->setParent(&dock);
        dock.show();
        QCOMPARE(panel->parentWidget(), &dock);
        delete torn;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(panel.isNull());
    }
};

QTEST_MAIN(tst_FloatMenu)
#include "tst_FloatMenu.moc"
