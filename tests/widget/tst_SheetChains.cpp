// Application style rules that reach a widget through a fixed chain of parents: a menu's entries
// (menu, scroll area, viewport, button column, entry) take the menu's rows, 28 pixels inside a
// one-pixel border, nested menus too; the calendar's own parts (the day table one level below
// it, its header two levels below) are transparent. A change in any of those chains leaves the
// widget unstyled.

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <functional>

#include "tests/common/KitTestEnv.h"
#include "widget/BorvMenu.h"
#include "widget/BorvRightMenu.h"
#include "widget/CalendarView.h"

namespace {

// Builds the widgets under the given window and returns the one the rule styles.
using Probe = std::function<QWidget *(QWidget *window)>;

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

    void calendarPartsTransparent_data()
    {
        QTest::addColumn<Probe>("probe");
        const auto dayTable = [](QWidget *window) {
            auto *calendar = new CalendarView(window, false);
            return calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
        };
        QTest::newRow("day table") << Probe([=](QWidget *window) -> QWidget * { return dayTable(window); });
        QTest::newRow("day table header") << Probe([=](QWidget *window) -> QWidget * {
            QTableView *view = dayTable(window);
            return view ? view->horizontalHeader() : nullptr;
        });
    }
    void calendarPartsTransparent()
    {
        QFETCH(Probe, probe);
        QWidget window;
        QWidget *part = probe(&window);
        QVERIFY(part);
        part->ensurePolished();
        QCOMPARE(part->palette().color(part->backgroundRole()).alpha(), 0);
        // The same kind of widget outside a calendar keeps its background.
        QWidget *plain = new QTableView(&window);
        plain->ensurePolished();
        QCOMPARE(plain->palette().color(plain->backgroundRole()).alpha(), 255);
    }
};

QTEST_MAIN(tst_SheetChains)
#include "tst_SheetChains.moc"
