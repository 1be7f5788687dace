// Application style rules that reach a widget through a fixed chain of parents: a menu's entries
// (menu, scroll area, viewport, button column, entry) take the menu's rows, 28 pixels inside a
// one-pixel border, nested menus too; the calendar's own parts (the day table one level below
// it, its header two levels below) are transparent; an editable combo box's editor (its direct
// child) has no background of its own, a tree view's header (its direct child) is grey, the
// schedule legend's radio buttons (its direct children) have large indicators; a combo box's
// list (in its pop-up, two levels below it) has the pop-up's ground, a tab bar's scroll buttons
// (its children) are grey and a menu's scroll area (its child) has no frame. A change in any of
// those chains leaves the widget unstyled; the same widgets elsewhere keep their own look.

#include <QHeaderView>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <functional>

#include <QRadioButton>
#include <QStyle>

#include "tests/common/KitTestEnv.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvEditableComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvTreeView.h"
#include "widget/menu/BorvMenu.h"
#include "widget/menu/BorvRightMenu.h"
#include "widget/schedule/BorvScheduleLegend.h"
#include "widget/tab/BorvTabBar.h"

namespace {

// Builds the widgets under the given window and returns the one the rule styles.
using Probe = std::function<QWidget *(QWidget *window)>;

QColor Background(QWidget *widget)
{
    widget->ensurePolished();
    return widget->palette().color(widget->backgroundRole());
}

QWidget *MenuEntry(BorvMenu *menu)
{
    auto *entry = new QPushButton(QStringLiteral("Entry"));
    menu->UpdateBtnList({entry});
    return entry;
}

}  // namespace

Q_DECLARE_METATYPE(Probe)

class tst_SheetChains : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void menuEntryRows_data()
    {
        QTest::addColumn<Probe>("probe");
        QTest::addColumn<int>("height");
        QTest::newRow("menu entry") << Probe([](QWidget *window) {
            auto *button = new QPushButton(window);
            return MenuEntry(new BorvMenu(button));
        }) << 30;
        QTest::newRow("nested menu entry") << Probe([](QWidget *window) {
            auto *button = new QPushButton(window);
            return MenuEntry(new BorvRightMenu(button));
        }) << 30;
        QTest::newRow("push button outside a menu") << Probe([](QWidget *window) {
            auto *column = new QWidget(new QWidget(new QWidget(new QWidget(window))));
            return static_cast<QWidget *>(new QPushButton(QStringLiteral("Entry"), column));
        }) << QWIDGETSIZE_MAX;
    }
    void menuEntryRows()
    {
        QFETCH(Probe, probe);
        QFETCH(int, height);
        QWidget window;
        QWidget *entry = probe(&window);
        entry->ensurePolished();
        QCOMPARE(entry->maximumHeight(), height);
        if (height != QWIDGETSIZE_MAX) {
            QCOMPARE(entry->minimumHeight(), height);
        }
    }

    void directChildren_data()
    {
        QTest::addColumn<Probe>("probe");
        QTest::addColumn<bool>("styled");
        QTest::newRow("combo box editor") << Probe([](QWidget *window) -> QWidget * {
            auto *box = new BorvEditableComboBox(window);
            auto *editor = new BorvLineEdit(window);
            box->setLineEdit(editor);
            return editor;
        }) << true;
        QTest::newRow("line edit in a widget beside a combo box") << Probe([](QWidget *window) -> QWidget * {
            new BorvEditableComboBox(window);
            return new BorvLineEdit(new QWidget(window));
        }) << false;
        QTest::newRow("tree view header") << Probe([](QWidget *window) -> QWidget * {
            return (new BorvTreeView(window, true))->header();
        }) << true;
        QTest::newRow("table header") << Probe([](QWidget *window) -> QWidget * {
            return (new QTableView(window))->horizontalHeader();
        }) << false;
        QTest::newRow("legend radio button") << Probe([](QWidget *window) -> QWidget * {
            ScheduleInfo info;
            info.value = 1;
            info.color = SCHEDULE_COLOR_GREEN;
            info.text = QStringLiteral("Motion");
            auto *legend = new BorvScheduleLegend(window, {info});
            return legend->findChild<QRadioButton *>();
        }) << true;
        QTest::newRow("radio button in a widget") << Probe([](QWidget *window) -> QWidget * {
            return new QRadioButton(QStringLiteral("Motion"), new QWidget(window));
        }) << false;
    }
    void directChildren()
    {
        QFETCH(Probe, probe);
        QFETCH(bool, styled);
        QWidget window;
        QWidget *widget = probe(&window);
        QVERIFY(widget);
        widget->ensurePolished();
        if (qobject_cast<QLineEdit *>(widget)) {
            // No background of its own inside the box; #E9EEF2 elsewhere.
            QCOMPARE(Background(widget).alpha() == 0, styled);
            QCOMPARE(Background(widget) == QColor(0xE9, 0xEE, 0xF2), !styled);
        } else if (qobject_cast<QHeaderView *>(widget)) {
            QCOMPARE(Background(widget) == QColor(0xD9, 0xDB, 0xDB), styled);
        } else {
            const int indicator = widget->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, widget);
            QCOMPARE(indicator == 24, styled);
        }
    }

    // The widget's ground colour, or (an invalid colour) that it has no frame.
    void partsAtKnownDepths_data()
    {
        QTest::addColumn<Probe>("probe");
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<bool>("styled");
        const QColor popupGround(0xF0, 0xF5, 0xFA);
        const QColor tabGrey(0xEE, 0xEE, 0xEE);
        const QColor noFrame;
        QTest::newRow("combo box list") << Probe([](QWidget *window) -> QWidget * {
            auto *box = new BorvComboBox(window);
            box->addItem(QStringLiteral("One"), 1);
            box->PreparePopup();
            return box->view();
        }) << popupGround << true;
        QTest::newRow("list view in a widget beside a combo box") << Probe([](QWidget *window) -> QWidget * {
            new BorvComboBox(window);
            return new QListView(new QWidget(window));
        }) << popupGround << false;
        QTest::newRow("tab bar scroll button") << Probe([](QWidget *window) -> QWidget * {
            return (new BorvTabBar(window))->findChild<QToolButton *>(QStringLiteral("ScrollRightButton"));
        }) << tabGrey << true;
        QTest::newRow("tool button in a widget beside a tab bar") << Probe([](QWidget *window) -> QWidget * {
            new BorvTabBar(window);
            return new QToolButton(new QWidget(window));
        }) << tabGrey << false;
        QTest::newRow("menu scroll area") << Probe([](QWidget *window) -> QWidget * {
            return (new BorvMenu(new QPushButton(window)))->findChild<QScrollArea *>();
        }) << noFrame << true;
        QTest::newRow("scroll area in a widget beside a menu") << Probe([](QWidget *window) -> QWidget * {
            new BorvMenu(new QPushButton(window));
            return new QScrollArea(new QWidget(window));
        }) << noFrame << false;
    }
    void partsAtKnownDepths()
    {
        QFETCH(Probe, probe);
        QFETCH(QColor, ground);
        QFETCH(bool, styled);
        QWidget window;
        QWidget *widget = probe(&window);
        QVERIFY(widget);
        if (ground.isValid()) {
            QCOMPARE(Background(widget) == ground, styled);
        } else {
            widget->ensurePolished();
            QCOMPARE(widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget) == 0,
                     styled);
        }
    }
};

QTEST_MAIN(tst_SheetChains)
#include "tst_SheetChains.moc"
