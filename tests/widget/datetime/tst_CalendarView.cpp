// The date picker's painted day grid against a bare Qt month calendar set up as the grid was
// before (Sunday first, no navigation bar, no headers): after the same steps (selections, ranges,
// page turns, clicks and drags on days, keys, wheel notches) both select the same day, show the
// same page and report the same pages and clicks in the same order; and their days sit in the
// same boxes at the picker's sizes and others.

#include <QCalendarWidget>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/datetime/CalendarView.h"

namespace {

// A bare calendar shaped as the grid's former base was.
struct CalViewReference
{
    QCalendarWidget calendar;
    // The table belongs to the calendar and dies with it; this pointer only borrows it and is set
    // once, in the constructor.
    QTableView *table = nullptr;

    CalViewReference()
    {
        calendar.setNavigationBarVisible(false);
        calendar.setHorizontalHeaderFormat(QCalendarWidget::NoHorizontalHeader);
        calendar.setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar.setFirstDayOfWeek(Qt::Sunday);
        // An explicit minimum size takes precedence over the calendar's own size hint, so the
        // window can shrink to the smallest size tested, 15 by 13.
        calendar.setMinimumSize(1, 1);
        // This is the object name that Qt gives the table inside its calendar. The lines below and
        // the accessors use the result unchecked, so the lookup has to succeed.
        table = calendar.findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
        table->setMinimumSize(1, 1);
        // At 15 pixels wide a column gets about 2 pixels. With a larger minimum section the header
        // would refuse that, and the columns would no longer divide the width.
        table->horizontalHeader()->setMinimumSectionSize(1);
        table->verticalHeader()->setMinimumSectionSize(1);
    }
    // With both headers off, row 0 and column 0 of the model are already the first week and
    // Sunday. The rectangle is in viewport coordinates, which are also those in which Surface()
    // takes mouse events.
    QRect Cell(int row, int column) const { return table->visualRect(table->model()->index(row, column)); }
    QWidget *Surface() const { return table->viewport(); }
};

// This and the overload pairs below give both grids one vocabulary, so that CalViewStep is written
// once and cannot treat the two differently. They must be declared before the template that calls
// them.
QRect CalViewCell(CalendarView &grid, int row, int column)
{
    return grid.CellRect(row, column);
}
QRect CalViewCell(CalViewReference &ref, int row, int column)
{
    return ref.Cell(row, column);
}
QWidget *CalViewSurface(CalendarView &grid)
{
    return &grid;
}
QWidget *CalViewSurface(CalViewReference &ref)
{
    return ref.Surface();
}
// The painted grid takes mouse and keys itself. The reference takes the mouse on the table's
// viewport but keys on the table, hence an accessor apart from CalViewSurface.
QWidget *CalViewKeys(CalendarView &grid)
{
    return &grid;
}
QWidget *CalViewKeys(CalViewReference &ref)
{
    return ref.table;
}
QCalendarWidget &CalViewApi(CalViewReference &ref)
{
    return ref.calendar;
}
CalendarView &CalViewApi(CalendarView &grid)
{
    return grid;
}

// One step of a script: "select 2024-05-15", "range 2024-05-10 2024-06-20", "page 2024 7",
// "next", "prev", "shown", "click 2024-06-01", "drag 2024-05-03 2024-05-09", "press 2024-05-03",
// "release 2024-05-09", "dbl 2024-05-04", "key Right", "wheel -120".
template <class Grid>
void CalViewStep(Grid &grid, const QString &step)
{
    // For the painted grid, api and grid are the same object; for the reference, api is the
    // calendar inside it, while cells and events go through the wrapper.
    auto &api = CalViewApi(grid);
    const QStringList parts = step.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // value() gives an empty string past the end of the list, so an empty step ends in the
    // unknown-step branch instead of reading out of bounds.
    const QString verb = parts.value(0);
    auto date = [&](int i) { return QDate::fromString(parts.value(i), Qt::ISODate); };
    // Finds the cell of a date on the page shown now. dayOfWeek() runs from 1 for Monday to 7 for
    // Sunday, so the subtraction lands on the Sunday before the 1st, a full week earlier when the
    // 1st is itself a Sunday. For May 2024 (a Wednesday, 3) the grid starts on 28 April; 1 June is
    // then 34 days on, row 4, column 6.
    auto pointOf = [&](const QDate &d) {
        const QDate first(api.yearShown(), api.monthShown(), 1);
        const int n = static_cast<int>(first.addDays(-first.dayOfWeek()).daysTo(d));
        // A date that is not on the page gets a point outside the widget, so the step still sends
        // its events but they meet no day.
        if (n < 0 || n >= 42) {
            return QPoint(-5, -5);
        }
        return CalViewCell(grid, n / 7, n % 7).center();
    };
    QWidget *surface = CalViewSurface(grid);
    if (verb == QLatin1String("select")) {
        api.setSelectedDate(date(1));
    } else if (verb == QLatin1String("range")) {
        api.setDateRange(date(1), date(2));
    } else if (verb == QLatin1String("page")) {
        api.setCurrentPage(parts.value(1).toInt(), parts.value(2).toInt());
    } else if (verb == QLatin1String("next")) {
        api.showNextMonth();
    } else if (verb == QLatin1String("prev")) {
        api.showPreviousMonth();
    } else if (verb == QLatin1String("shown")) {
        api.showSelectedDate();
    } else if (verb == QLatin1String("click")) {
        QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, pointOf(date(1)));
    } else if (verb == QLatin1String("press")) {
        QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, pointOf(date(1)));
    } else if (verb == QLatin1String("release")) {
        QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, pointOf(date(1)));
    } else if (verb == QLatin1String("drag")) {
        QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, pointOf(date(1)));
        // The move is built by hand to carry the held left button in its buttons state, with no
        // button as its cause, as in a real drag. pointOf runs again for the target, so the cell
        // is looked up on the page shown after the press.
        QMouseEvent move(QEvent::MouseMove, pointOf(date(2)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &move);
        QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, pointOf(date(2)));
    } else if (verb == QLatin1String("dbl")) {
        // The point is worked out once, before the first press. If that press turns the page, the
        // second one falls on the same spot of the new page: 2 June is cell 35 of May's grid, and
        // cell 35 of June's grid is 30 June.
        QTest::mouseDClick(surface, Qt::LeftButton, Qt::NoModifier, pointOf(date(1)));
    } else if (verb == QLatin1String("key")) {
        // A name absent from this table yields key 0 without a failure, so a script that uses a
        // new key needs an entry here.
        const QHash<QString, Qt::Key> keys{
            {QStringLiteral("Left"), Qt::Key_Left},     {QStringLiteral("Right"), Qt::Key_Right},
            {QStringLiteral("Up"), Qt::Key_Up},         {QStringLiteral("Down"), Qt::Key_Down},
            {QStringLiteral("Home"), Qt::Key_Home},     {QStringLiteral("End"), Qt::Key_End},
            {QStringLiteral("PageUp"), Qt::Key_PageUp}, {QStringLiteral("PageDown"), Qt::Key_PageDown}};
        QTest::keyClick(CalViewKeys(grid), keys.value(parts.value(1)));
    } else if (verb == QLatin1String("wheel")) {
        // The wheel turns over a cell near the middle of the grid, well inside the surface at the
        // size used by the scripts.
        const QPoint at = CalViewCell(grid, 2, 3).center();
        QWheelEvent wheel(at, surface->mapToGlobal(at), QPoint(), QPoint(0, parts.value(1).toInt()),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface, &wheel);
    } else {
        // QFAIL marks the test as failed but returns only from this function; CalViewRun goes on
        // with the next step.
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

// What a script leaves: per step the selection and page, then every page and click reported.
template <class Grid, class Api>
QStringList CalViewRun(Grid &grid, Api &api, const QStringList &script)
{
    // The log is interleaved: signals raised during a step are written before that step's own
    // line. For "next" from May 2024 the order is "page 2024-6", then "next -> 2024-05-15 on
    // 2024-6". Comparing two logs therefore checks the order of reports and the step that caused
    // them, not just the final state.
    QStringList log;
    // These connections hold the local log by reference and last until api is destroyed, so the
    // grid must not be driven any further once this function has returned.
    QObject::connect(&api, &Api::currentPageChanged, [&log](int year, int month) {
        log << QStringLiteral("page %1-%2").arg(year).arg(month);
    });
    QObject::connect(&api, &Api::clicked, [&log](const QDate &date) {
        log << QStringLiteral("clicked ") + date.toString(Qt::ISODate);
    });
    for (const QString &step : script) {
        CalViewStep(grid, step);
        log << step + QStringLiteral(" -> ") + api.selectedDate().toString(Qt::ISODate) +
                   QStringLiteral(" on %1-%2").arg(api.yearShown()).arg(api.monthShown());
    }
    return log;
}

}  // namespace

// QtTest finds the private slots by name. A slot ending in _data fills the table, and its partner
// then runs once per row, building fresh widgets, so no row depends on the one before.
class TestCalendarView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void sameStepsSameState_data()
    {
        QTest::addColumn<QStringList>("script");
        // Each script begins with this step, so the date on which the test runs has no part in
        // what follows it.
        const QString start = QStringLiteral("select 2024-05-15");
        // 31 January has no counterpart in February, which the next page shows. The last step
        // selects the date that is already selected while another month is on show, so the page
        // change alone is compared there.
        QTest::newRow("selections and page turns") << QStringList{start,
                                                                  QStringLiteral("next"),
                                                                  QStringLiteral("next"),
                                                                  QStringLiteral("prev"),
                                                                  QStringLiteral("shown"),
                                                                  QStringLiteral("select 2024-01-31"),
                                                                  QStringLiteral("next"),
                                                                  QStringLiteral("page 2023 12"),
                                                                  QStringLiteral("select 2024-01-31")};
        // The selection lies first below the range, then a date above it is selected, then the
        // bounds arrive in the wrong order, and at last a date years below is selected.
        QTest::newRow("range moves the selection in and its page") << QStringList{
            start, QStringLiteral("range 2024-06-10 2024-08-20"), QStringLiteral("select 2024-09-01"),
            QStringLiteral("range 2024-06-20 2024-06-10"), QStringLiteral("select 2020-01-01")};
        QTest::newRow("range that keeps the selection turns no page")
            << QStringList{start, QStringLiteral("next"), QStringLiteral("range 2024-01-01 2024-12-31"),
                           QStringLiteral("prev")};
        // 26 May is the first cell of June's grid, so it can be clicked right after 1 June has
        // turned the page; 30 April is cell 2 of May's grid.
        QTest::newRow("clicks on this month's and the neighbours' days")
            << QStringList{start, QStringLiteral("click 2024-05-20"), QStringLiteral("click 2024-06-01"),
                           QStringLiteral("click 2024-05-26"), QStringLiteral("click 2024-04-30")};
        QTest::newRow("clicks outside the range are no clicks") << QStringList{
            start, QStringLiteral("range 2024-05-10 2024-05-25"), QStringLiteral("click 2024-05-05"),
            QStringLiteral("click 2024-05-28"), QStringLiteral("click 2024-05-24")};
        // Covers a drag between two allowed days, one that starts on a day outside the range, and
        // one that ends on such a day.
        QTest::newRow("a drag selects where it is released")
            << QStringList{start,
                           QStringLiteral("drag 2024-05-03 2024-05-09"),
                           QStringLiteral("range 2024-05-05 2024-05-31"),
                           QStringLiteral("drag 2024-05-01 2024-05-20"),
                           QStringLiteral("press 2024-05-12"),
                           QStringLiteral("release 2024-05-02")};
        QTest::newRow("double click reports one click per press")
            << QStringList{start, QStringLiteral("dbl 2024-05-04"), QStringLiteral("dbl 2024-06-02")};
        // Steps of a day and of a week carry 15 May to 16, 23 and 30 May and then over the month's
        // end to 6 June. The closing pair presses a key while the page is turned away from the
        // selection.
        QTest::newRow("keys move from the current day") << QStringList{start,
                                                                       QStringLiteral("key Right"),
                                                                       QStringLiteral("key Down"),
                                                                       QStringLiteral("key Down"),
                                                                       QStringLiteral("key Down"),
                                                                       QStringLiteral("key Up"),
                                                                       QStringLiteral("key Left"),
                                                                       QStringLiteral("key Home"),
                                                                       QStringLiteral("key End"),
                                                                       QStringLiteral("key PageDown"),
                                                                       QStringLiteral("key PageUp"),
                                                                       QStringLiteral("next"),
                                                                       QStringLiteral("key Left")};
        // From 15 May, PageUp would reach 15 April and End 31 May; both lie outside 10 to 20 May.
        QTest::newRow("keys stop at the range")
            << QStringList{start, QStringLiteral("range 2024-05-10 2024-05-20"), QStringLiteral("key PageUp"),
                           QStringLiteral("key End"), QStringLiteral("key Down")};
        // 120 units make one wheel notch. The steps of -480 and 960 are four and eight notches,
        // more pages than the range from April to July holds, so both ends are hit in one event.
        QTest::newRow("wheel turns pages from the current day, within the range")
            << QStringList{start,
                           QStringLiteral("wheel -120"),
                           QStringLiteral("wheel -240"),
                           QStringLiteral("wheel 120"),
                           QStringLiteral("range 2024-04-01 2024-07-31"),
                           QStringLiteral("wheel -480"),
                           QStringLiteral("wheel 960"),
                           QStringLiteral("click 2024-04-10")};
        QTest::newRow("page turned away from the selection, then clicked")
            << QStringList{start,
                           QStringLiteral("page 2024 2"),
                           QStringLiteral("key Right"),
                           QStringLiteral("click 2024-02-29"),
                           QStringLiteral("page 2024 3"),
                           QStringLiteral("wheel 120")};
    }
    void sameStepsSameState()
    {
        QFETCH(QStringList, script);
        CalViewReference reference;
        reference.calendar.resize(218, 180);
        reference.calendar.show();
        CalendarView grid(nullptr, false);
        grid.resize(218, 180);
        grid.show();
        // Cells have their final boxes only after the windows are laid out, and the scripts aim
        // their clicks at those boxes.
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QVERIFY(QTest::qWaitForWindowExposed(&reference.calendar));
        const QStringList expected = CalViewRun(reference, reference.calendar, script);
        const QStringList got = CalViewRun(grid, grid, script);
        QCOMPARE(got, expected);
    }

    void cellsWhereTheTablePutThem_data()
    {
        // The sizes vary what is left over after dividing by 7 columns and 6 rows: 218 is 7 x 31 +
        // 1, 220 is 7 x 31 + 3, and 223 by 185 leaves 6 and 5, the largest remainders possible.
        // The table has to give those pixels to some cells, and the painted grid must pick the
        // same ones.
        QTest::addColumn<QSize>("size");
        QTest::newRow("picker") << QSize(218, 180);
        QTest::newRow("picker with today panel") << QSize(218, 181);
        QTest::newRow("width with three pixels over") << QSize(220, 186);
        QTest::newRow("six over both ways") << QSize(223, 185);
        QTest::newRow("scale two") << QSize(436, 360);
        QTest::newRow("small") << QSize(15, 13);
    }
    void cellsWhereTheTablePutThem()
    {
        QFETCH(QSize, size);
        CalViewReference reference;
        reference.calendar.resize(size);
        reference.calendar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&reference.calendar));
        // Guards the comparison below: if a frame or margin took pixels from the viewport, the two
        // sides would divide different sizes.
        QCOMPARE(reference.table->viewport()->size(), size);
        for (int row = 0; row < CalendarView::kRows; ++row) {
            for (int column = 0; column < CalendarView::kColumns; ++column) {
                // The static overload computes a box from a size alone, so no painted grid has to
                // be created or shown here.
                QCOMPARE(CalendarView::CellRect(size, row, column), reference.Cell(row, column));
            }
        }
    }

    void firstOfMonthNeverInFirstCell_data()
    {
        // 1 September 2024 needs a whole leading week, from 25 August. February 2026 fills exactly
        // four rows, so its grid has one row of January above and one of March below.
        QTest::addColumn<QDate>("shown");
        QTest::newRow("1st on a Sunday") << QDate(2024, 9, 10);
        QTest::newRow("1st on a Saturday") << QDate(2024, 6, 10);
        QTest::newRow("1st on a Monday") << QDate(2024, 7, 10);
        QTest::newRow("February of 28 days from a Sunday") << QDate(2026, 2, 10);
    }
    void firstOfMonthNeverInFirstCell()
    {
        QFETCH(QDate, shown);
        CalViewReference reference;
        reference.calendar.setSelectedDate(shown);
        CalendarView grid(nullptr, false);
        grid.setSelectedDate(shown);
        const QAbstractItemModel *model = reference.table->model();
        for (int row = 0; row < CalendarView::kRows; ++row) {
            for (int column = 0; column < CalendarView::kColumns; ++column) {
                // The table's model holds day numbers, not dates, so only the day is compared
                // here; the check after the loops pins the first cell to the month before.
                QCOMPARE(grid.GetDate(row, column).day(), model->data(model->index(row, column)).toInt());
            }
        }
        QVERIFY(grid.GetDate(0, 0) < QDate(shown.year(), shown.month(), 1));
    }
};

// The moc output is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_MAIN(TestCalendarView)
#include "tst_CalendarView.moc"
