// Taskbar pop-up panels: placement below the anchor button inside the screen's desktop area (and
// at the window header in stand-alone app mode), panels that are never moved, retranslation, and
// the simple menu: title and separator first, every entry and the reboot helper hide it, its
// separators and entries styled by the application sheet.

#include <QPushButton>
#include <QtTest>

#include "desktop/BorvAppDefs.h"
#include "desktop/BorvRebootHelper.h"
#include "desktop/notify/TaskbarBaseMenu.h"
#include "desktop/notify/TaskbarFloatPanel.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/testsupport/FakeScreen.h"

namespace {
// Checks TaskbarFloatPanel and TaskbarBaseMenu against a fake main dialog that is built once and
// shared by the tests. A test that needs an anchor puts a checkable button on that dialog, hands
// it to a panel together with a fake screen, and checks the button to open the panel. Position,
// visibility and looks are then read back from the widget. The subclass here only counts
// RetranslateUi() calls, so that a test can see the dialog's signal arrive.
class CountingPanel : public TaskbarFloatPanel
{
public:
    using TaskbarFloatPanel::TaskbarFloatPanel;
    int retranslated = 0;
    void RetranslateUi() override { ++retranslated; }
};
}  // namespace

class TestTaskbarFloatPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        GlobalStore::InitGlobalStore();
        // Two screens side by side, taskbars 40 px high.
        m_dialog = new FakeMainDialog({QRect(0, 0, 800, 600), QRect(800, 0, 600, 600)}, 40);
        // As wide as both screens together, 800 + 600.
        m_dialog->resize(1400, 600);
        // A child widget counts as visible only while its ancestors are shown, so the dialog has
        // to be on screen before the visibility checks.
        m_dialog->show();
    }
    // Deleting null is harmless, so this also holds when initTestCase() stopped before creating
    // the dialog.
    void cleanupTestCase() { delete m_dialog; }

    void placement_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("buttonX");
        QTest::addColumn<int>("panelWidth");
        QTest::addColumn<bool>("standalone");
        QTest::addColumn<QPoint>("pos");
        QTest::newRow("room on the right") << 0 << 100 << 200 << false << QPoint(100, 40);
        // 700 + 200 would end at 900, past the screen's right edge at 800, so the panel moves left
        // to 800 - 200 = 600.
        QTest::newRow("near the right edge") << 0 << 700 << 200 << false << QPoint(600, 40);
        QTest::newRow("second screen, right edge") << 1 << 1350 << 300 << false << QPoint(1100, 40);
        // Aligning to the right edge would give 1400 - 700 = 700, which lies on the first screen;
        // the left edge at 800 wins and the panel overhangs on the right.
        QTest::newRow("wider than the desktop") << 1 << 900 << 700 << false << QPoint(800, 40);
        // Read from the skin so that the row follows the skin's header height; initTestCase() has
        // already run when the rows are built.
        const int header =
            GetSkinInstance()->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::HEIGHT);
        QTest::newRow("stand-alone app") << 0 << 100 << 200 << true << QPoint(100, header);
    }
    void placement()
    {
        QFETCH(int, screen);
        QFETCH(int, buttonX);
        QFETCH(int, panelWidth);
        QFETCH(bool, standalone);
        QFETCH(QPoint, pos);
        auto *button = new QPushButton(m_dialog);
        button->setCheckable(true);
        button->setGeometry(buttonX, 0, 40, 40);
        button->show();
        GlobalStore::GetGlobalInfo()->SetStandaloneAppType(BORV_APP(standalone ? 1 : -1));
        TaskbarFloatPanel panel(button, m_dialog->Screen(screen));
        // The width decides how far the panel shifts left, so it is set before the button opens
        // the panel.
        panel.resize(panelWidth, 100);
        button->setChecked(true);
        QVERIFY(panel.isVisible());
        QCOMPARE(panel.pos(), pos);
        button->setChecked(false);
        // The store is global and outlives the row; later tests expect no stand-alone app.
        GlobalStore::GetGlobalInfo()->SetStandaloneAppType(BORV_APP(-1));
        delete button;
    }

    void notMovedWithoutAnchorButtonOrScreen()
    {
        auto *button = new QPushButton(m_dialog);
        button->setCheckable(true);
        button->setGeometry(700, 0, 40, 40);
        // With a screen, a 200 px panel at x = 700 would be shifted; without one, opening it must
        // keep the position set by hand.
        TaskbarFloatPanel noScreen(button, nullptr);
        noScreen.move(5, 300);
        noScreen.resize(200, 100);
        button->setChecked(true);
        QCOMPARE(noScreen.pos(), QPoint(5, 300));
        button->setChecked(false);
        delete button;
        QWidget plain(m_dialog);
        TaskbarFloatPanel noButton(&plain, m_dialog->Screen(0));
        noButton.move(7, 200);
        // A plain widget has no checked state to open the panel, so the placement is called
        // directly.
        noButton.AdjustPos();
        QCOMPARE(noButton.pos(), QPoint(7, 200));
    }

    void retranslate()
    {
        CountingPanel panel(nullptr, m_dialog->Screen(0));
        emit m_dialog->SigRetranslateUi();
        // Exactly one: zero would mean that the signal is not connected, two that it is connected
        // twice.
        QCOMPARE(panel.retranslated, 1);
    }

    void menu()
    {
        auto *button = new QPushButton(m_dialog);
        button->setCheckable(true);
        button->setGeometry(300, 0, 40, 40);
        TaskbarBaseMenu menu(button, m_dialog->Screen(0));
        menu.SetTitleText(QStringLiteral("admin"));
        QPushButton *restart = menu.AddButton(QStringLiteral("bt_user_restart"));
        QPushButton *signOut = menu.AddButton(QStringLiteral("bt_user_signout"));
        QLayout *layout = menu.layout();
        QCOMPARE(layout->itemAt(0)->widget(), static_cast<QWidget *>(menu.GetTitle()));
        QCOMPARE(layout->itemAt(1)->widget()->objectName(), QStringLiteral("LineSeperator"));
        QVERIFY(restart->isCheckable());
        QCOMPARE(restart->height(), 36);
        // The skin path carries a %1 placeholder that takes the entry's object name, giving each
        // entry its own hover picture.
        const QString hover = GetSkinInstance()
                                  ->GetPath(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::TASKBAR_BTN_HOVER)
                                  .replace(QStringLiteral("%1"), QStringLiteral("bt_user_restart"));
        QVERIFY(restart->styleSheet().contains(QStringLiteral("hover{background-image:url(%1)").arg(hover)));
        QCOMPARE(menu.GetTitle()->text(), QStringLiteral("admin"));
        for (QPushButton *entry : {restart, signOut}) {
            // setChecked(true) does nothing on a button that is already checked, so the second
            // round also shows that hiding the menu unchecked its button.
            button->setChecked(true);
            QVERIFY(menu.isVisible());
            entry->click();
            QVERIFY(!menu.isVisible());
        }
        button->setChecked(true);
        // Emitted directly, so the hiding is tested without starting a reboot.
        emit menu.GetRebootHelper()->SigHide();
        QVERIFY(!menu.isVisible());
        delete button;
    }

    // The menu's separators are filled grey over their whole height (not only their bottom
    // border) and its entries' text has the menu's colour, from the application sheet.
    void menuLooks()
    {
        auto *button = new QPushButton(m_dialog);
        button->setCheckable(true);
        button->setGeometry(300, 0, 40, 40);
        TaskbarBaseMenu menu(button, m_dialog->Screen(0));
        QPushButton *entry = menu.AddButton(QStringLiteral("bt_user_signout"));
        QWidget *line = menu.layout()->itemAt(1)->widget();
        // Three rows are enough to tell a full fill from a line drawn only at the bottom border.
        line->setFixedHeight(3);
        button->setChecked(true);
        QVERIFY(menu.isVisible());
        // No event loop runs here, so the pending layout is applied by hand before the height is
        // checked and the picture taken.
        menu.layout()->activate();
        QCOMPARE(line->height(), 3);
        const QImage picture = line->grab().toImage();
        for (int y = 0; y < picture.height(); ++y) {
            // Every row is checked, but only each seventh column, as a missing fill would show
            // across the whole width.
            for (int x = 0; x < picture.width(); x += 7) {
                QCOMPARE(picture.pixelColor(x, y).name(), QStringLiteral("#d4d4d4"));
            }
        }
        QCOMPARE(entry->palette().color(QPalette::ButtonText).name(), QStringLiteral("#36434d"));
        delete button;
    }

private:
    FakeMainDialog *m_dialog = nullptr;
};

QTEST_MAIN(TestTaskbarFloatPanel)
#include "tst_TaskbarFloatPanel.moc"
