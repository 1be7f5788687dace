// Date picker, date field, date-time field and date restriction, on a server whose zone
// (UTC+13) and clock (about two days behind, at noon of its day) are unlike the machine's
// (UTC-10): today, ranges, page reports, enabled days, the chooser, texts in the server's
// formats, and the from/to pair.

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

#include "core/DateTimeFormatter.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/ServerNoon.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDatePicker.h"
#include "widget/datetime/BorvDateRestrict.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/datetime/CalendarView.h"
#include "widget/datetime/CalendarWeekRow.h"

namespace {

// 46800 seconds, the same offset as the 780 minutes handed to the zone map.
constexpr int kServerOffsetSec = 13 * 3600;
// Two days behind, give or take half a day: the server's clock is at noon when the test starts,
// so that its "today" cannot turn while the test runs. The machine's date is 13 to 37 hours
// ahead of the server's noon: never the same date.
qint64 g_pickerServerBehindSec = 2 * 86400;

// Sets the global TimeInfo in order: the zone list, the zone's name, the time source, then the
// server's time. It also sets g_pickerServerBehindSec, so ServerToday() is right only after this
// has run.
void UseServerClock()
{
    TimeInfo *info = GlobalStore::GetTimeInfo();
    info->ParseTzOffsetMap(QVariantList{QVariant(QVariantList{"Tongatapu", 780, "(GMT+13:00) Nuku'alofa"})});
    info->ParseCrvTimeZone(QStringLiteral("Tongatapu"), false);
    // QCOMPARE returns from this helper on a mismatch, so the clock would then stay unset.
    QCOMPARE(info->GetServerZone().offsetFromUtc(QDateTime::currentDateTimeUtc()), kServerOffsetSec);
    info->SetTimeSource(false);
    // AheadSec is asked for a shift near minus two days and its result is negated, because the
    // variable counts how far the server is behind.
    g_pickerServerBehindSec = -ServerNoon::AheadSec(-2 * 86400, kServerOffsetSec);
    // The text handed over carries no zone, so it has to be the server's wall-clock time: shift
    // the instant first, then express it at UTC+13.
    const QDateTime serverNow =
        QDateTime::currentDateTimeUtc().addSecs(-g_pickerServerBehindSec).toOffsetFromUtc(kServerOffsetSec);
    info->ParseTimeDiff(serverNow.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")));
}

// Repeats the arithmetic of UseServerClock, and the two must stay alike. The conversion to UTC+13
// has to come before date(): noon at the server is 23:00 UTC of the day before, so the UTC date
// would be one day short.
QDate ServerToday()
{
    return QDateTime::currentDateTimeUtc()
        .addSecs(-g_pickerServerBehindSec)
        .toOffsetFromUtc(kServerOffsetSec)
        .date();
}

// The formats live in the global session and stay until set again; init() empties them before each
// test function and data row.
void SetFormats(const QString &date, const QString &time)
{
    GlobalStore::GetSession()->SetVarData(QStringLiteral("DATE_FORMAT"), date);
    GlobalStore::GetSession()->SetVarData(QStringLiteral("TIME_FORMAT"), time);
}

// A real click on a day of the shown six-week grid.
void ClickDay(BorvDatePicker &picker, const QDate &date)
{
    // The picker's first date is cell 0. In May 2024 that is 28 April, so 20 May is 22 days on:
    // row 3, column 1, a Monday.
    const int n = static_cast<int>(picker.GetFirstDate().daysTo(date));
    // A failure here returns only from this helper. The test is marked failed and no click is
    // sent, but the caller runs on.
    QVERIFY2(n >= 0 && n < 42, qPrintable(date.toString()));
    CalendarView *grid = picker.GetCalendar();
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->CellRect(n / 7, n % 7).center());
}

// Stands in for a user's choice in the list. setCurrentIndex() does not emit activated(), which Qt
// keeps for user action, so the signal is sent by hand after the index is in place.
void SelectTime(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

}  // namespace

// The tests share the process's TZ variable, the global TimeInfo and the session formats. A test
// that changes TZ or the time source has to put it back itself, since init() resets the formats
// only.
class TestDatePicker : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The zone has to be in place before any code asks for local time; tzset() makes the C
        // library read the changed variable.
        qputenv("TZ", "Pacific/Honolulu");
        tzset();
        QVERIFY(InitKitTestEnv());
        GlobalStore::InitGlobalStore();
        // The clock is set once for the whole run, after the global store exists, because
        // UseServerClock() writes into the store's TimeInfo.
        UseServerClock();
        // The machine and the server never share a date in this set-up.
        QVERIFY(ServerToday() != QDate::currentDate());
    }
    void init() { SetFormats(QString(), QString()); }

    void dateRange_data()
    {
        QTest::addColumn<QDate>("min");
        QTest::addColumn<QDate>("max");
        QTest::addColumn<QDate>("low");
        QTest::addColumn<QDate>("high");
        // The default range runs from 1 January a hundred years back to 31 December a hundred
        // years on, counted from the server's year. For a server in 2024 that is 1924 to 2124, so
        // 1800 and 2300 are both cut to the default bounds.
        const int year = ServerToday().year();
        QTest::newRow("both invalid")
            << QDate() << QDate() << QDate(year - 100, 1, 1) << QDate(year + 100, 12, 31);
        QTest::newRow("both inside") << QDate(2020, 3, 4) << QDate(2021, 5, 6) << QDate(2020, 3, 4)
                                     << QDate(2021, 5, 6);
        QTest::newRow("outside the default")
            << QDate(1800, 1, 1) << QDate(2300, 1, 1) << QDate(year - 100, 1, 1) << QDate(year + 100, 12, 31);
    }
    // An invalid bound means no bound from the caller. The bounds are read from the calendar,
    // where they take effect, not from the picker.
    void dateRange()
    {
        QFETCH(QDate, min);
        QFETCH(QDate, max);
        BorvDatePicker picker(nullptr, false, false);
        picker.SetDateRange(min, max);
        QTEST(picker.GetCalendar()->minimumDate(), "low");
        QTEST(picker.GetCalendar()->maximumDate(), "high");
    }

    void validFromTodayUsesServerDate()
    {
        BorvDatePicker picker(nullptr, false, false);
        picker.SetValidFromToday();
        // The machine's date is later than the server's, so a picker that asked the local clock
        // would give a different minimum.
        QCOMPARE(picker.GetCalendar()->minimumDate(), ServerToday());
    }

    void arrowsAndWheelStopAtRange()
    {
        BorvDatePicker picker(nullptr, false, false);
        picker.SetFloat(false);
        // Only the pages of May and June hold days of this range, so one turn either way reaches
        // an end.
        picker.SetDateRange(QDate(2024, 5, 10), QDate(2024, 6, 20));
        picker.SetSelectedDate(QDate(2024, 5, 15));
        picker.GetPrevMonthButton()->click();
        QCOMPARE(picker.GetShownMonth(), 5);
        // A positive delta turns back a month. The same event is sent twice: at May it must change
        // nothing, and later, from June, it must reach May, which shows that the first refusal
        // came from the range and not from a dead wheel.
        QWheelEvent up(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(&picker, &up);
        QCOMPARE(picker.GetShownMonth(), 5);
        picker.GetNextMonthButton()->click();
        QCOMPARE(picker.GetShownMonth(), 6);
        picker.GetNextMonthButton()->click();
        QCOMPARE(picker.GetShownMonth(), 6);
        QApplication::sendEvent(&picker, &up);
        QCOMPARE(picker.GetShownMonth(), 5);
    }

    void wheelIgnoredWhileChooserShown()
    {
        BorvDatePicker picker(nullptr, false, false);
        picker.SetFloat(false);
        picker.SetSelectedDate(QDate(2024, 5, 15));
        picker.ShowMonthPicker();
        // The chooser may need the event loop before it counts as visible, so the check polls.
        QTRY_VERIFY(picker.IsMonthPickerVisible());
        QWheelEvent down(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        // One notch down would otherwise turn the page to June.
        QApplication::sendEvent(&picker, &down);
        QCOMPARE(picker.GetShownMonth(), 5);
    }

    // The chooser is made by the first click on the month button, with its texts and on top of
    // the day grid.
    void chooserMadeOnFirstOpening()
    {
        BorvDatePicker picker(nullptr, false, false);
        picker.SetFloat(false);
        picker.SetSelectedDate(QDate(2024, 5, 15));
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QVERIFY(!picker.IsMonthPickerVisible());
        // The texts are renewed while the chooser has not been opened; this must work, and the
        // names on the buttons made afterwards must still be right.
        picker.RetranslateUi();
        QTest::mouseClick(picker.GetMonthButton(), Qt::LeftButton);
        QTRY_VERIFY(picker.IsMonthPickerVisible());
        // The month buttons count from 0, so 4 is May, the month shown, and 1 below is February.
        QAbstractButton *may = picker.GetMonthChoiceButton(4);
        QCOMPARE(may->text(), QStringLiteral("May"));
        QCOMPARE(picker.GetMonthChoiceButton(0)->text(), QStringLiteral("Jan"));
        QVERIFY(may->isChecked());
        // The panel two levels above the button has to reach its resting place first; until then
        // the point computed next could lie elsewhere in the picker.
        QTRY_COMPARE(may->parentWidget()->parentWidget()->pos(), QPoint(0, 0));
        const QPoint centre = may->mapTo(&picker, may->rect().center());
        // childAt() returns the topmost visible child at a point, so getting the button itself
        // shows that the day grid does not cover it.
        QCOMPARE(picker.childAt(centre), static_cast<QWidget *>(may));
        picker.GetMonthChoiceButton(1)->click();
        // The month button only marks a choice; the page is checked after this call has taken it
        // over.
        picker.ConfirmPage();
        QCOMPARE(picker.GetShownMonth(), 2);
        QTRY_VERIFY(!picker.IsMonthPickerVisible());
    }

    void pageTurnsReportedOnceAfterPause()
    {
        BorvDatePicker picker(nullptr, false, false);
        picker.SetFloat(false);
        picker.SetSelectedDate(QDate(2024, 1, 15));
        QSignalSpy pages(&picker, &BorvDatePicker::SigPageChanged);
        // The loop does not return to the event loop, so no timer can fire between the turns. All
        // five, from January to June, fall into one pause.
        for (int i = 0; i < 5; ++i) {
            picker.ShowNextMonth();
        }
        QCOMPARE(pages.count(), 0);
        // The page itself has turned at once; only the report waits. The count is therefore 0
        // here, and QTRY_COMPARE below lets events run until the single report arrives.
        QVERIFY(picker.IsPageReportPending());
        QTRY_COMPARE(pages.count(), 1);
        // Nothing is left to report: no timer runs that could send a second one.
        QVERIFY(!picker.IsPageReportPending());
        QCoreApplication::processEvents();
        QCOMPARE(pages.count(), 1);
        QCOMPARE(picker.GetShownMonth(), 6);
        QCOMPARE(picker.GetMonthButton()->text(), QStringLiteral("June 2024"));
    }

    void neighbourDayReportsPageAtOnce()
    {
        BorvDatePicker picker(nullptr, false, false);
        picker.SetFloat(false);
        picker.SetSelectedDate(QDate(2024, 5, 15));
        QSignalSpy pages(&picker, &BorvDatePicker::SigPageChanged);
        QSignalSpy dates(&picker, &BorvDatePicker::SigDateSelected);
        // 1 June 2024 is a grey day in the last row of May's grid.
        QList<int> order;
        // Two spies give counts but not which signal came first, so both signals also write to one
        // list.
        connect(&picker, &BorvDatePicker::SigPageChanged, [&order]() { order << 1; });
        connect(&picker, &BorvDatePicker::SigDateSelected, [&order]() { order << 2; });
        // 1 June is cell 34 of May's grid, row 4 and column 6.
        ClickDay(picker, QDate(2024, 6, 1));
        QCOMPARE(pages.count(), 1);
        QCOMPARE(dates.count(), 1);
        // The page is reported at once, without the pause used for page turns, and before the
        // date. A listener thus hears of June before it is told of a day in June.
        QCOMPARE(order, (QList<int>{1, 2}));
        QCOMPARE(dates.first().first().toDate(), QDate(2024, 6, 1));
    }

    void restrictedClick_data()
    {
        QTest::addColumn<bool>("acceptDisabled");
        QTest::addColumn<QDate>("clicked");
        QTest::addColumn<QDate>("selected");
        QTest::addColumn<int>("reports");
        // Only 15 and 20 May are enabled. A refused day leaves the selection on the 15th and
        // reports nothing; with acceptDisabled the same 21 May is selected and reported once.
        QTest::newRow("enabled day") << false << QDate(2024, 5, 20) << QDate(2024, 5, 20) << 1;
        QTest::newRow("disabled day refused") << false << QDate(2024, 5, 21) << QDate(2024, 5, 15) << 0;
        QTest::newRow("disabled day of next month refused")
            << false << QDate(2024, 6, 1) << QDate(2024, 5, 15) << 0;
        QTest::newRow("disabled day accepted") << true << QDate(2024, 5, 21) << QDate(2024, 5, 21) << 1;
    }
    void restrictedClick()
    {
        QFETCH(bool, acceptDisabled);
        QFETCH(QDate, clicked);
        BorvDatePicker picker(nullptr, false, acceptDisabled);
        picker.SetFloat(false);
        picker.SetSelectedDate(QDate(2024, 5, 15));
        picker.SetDefaultDisableAllDates(true);
        picker.DisableAllDates();
        // The selected day is enabled too, so the start state is a legal one and a refused click
        // has an enabled day to stay on.
        picker.AddEnabledDate(QDate(2024, 5, 15));
        picker.AddEnabledDate(QDate(2024, 5, 20));
        QSignalSpy dates(&picker, &BorvDatePicker::SigDateSelected);
        QSignalSpy pages(&picker, &BorvDatePicker::SigPageChanged);
        ClickDay(picker, clicked);
        QTEST(picker.GetSelectedDate(), "selected");
        QTEST(int(dates.count()), "reports");
        // Matters most for the row with 1 June: a refused day of the next month must not turn the
        // page either, nor report one.
        QCOMPARE(picker.GetShownMonth(), 5);
        QCOMPARE(pages.count(), 0);
    }

    void enabledSpanOfMonths()
    {
        BorvDatePicker picker(nullptr, false, false);
        picker.SetSelectedDate(QDate(2024, 1, 10));
        picker.SetDefaultDisableAllDates(true);
        // The numbers are a start relative to the selected month and a count of months: from one
        // month before January 2024, three months, so December to February.
        picker.SetDisabledDates({QDate(2024, 1, 5), QDate(2023, 12, 25)}, -1, 3);
        const QList<QDate> enabled = picker.GetEnabledDateList();
        // December and January give 31 days each and February 29, as 2024 is a leap year; less the
        // two disabled days that makes 89.
        QCOMPARE(enabled.size(), 31 + 31 + 29 - 2);
        QCOMPARE(enabled.first(), QDate(2023, 12, 1));
        QCOMPARE(enabled.last(), QDate(2024, 2, 29));
        QVERIFY(!picker.IsDateEnabled(QDate(2024, 1, 5)));
        // 1 March is not in the list of disabled days. It is off because it lies past the span and
        // days are disabled by default here.
        QVERIFY(!picker.IsDateEnabled(QDate(2024, 3, 1)));
        QVERIFY(picker.IsDateEnabled(QDate(2024, 1, 6)));
    }

    void firstGridDate_data()
    {
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<QDate>("first");
        // 1 May 2024 is a Wednesday, so the grid begins on Sunday 28 April. 1 September is a
        // Sunday itself, and the grid then begins a full week earlier, on 25 August, so the 1st
        // does not take the first cell.
        QTest::newRow("month on a Wednesday") << QDate(2024, 5, 15) << QDate(2024, 4, 28);
        QTest::newRow("month on a Sunday: a week earlier") << QDate(2024, 9, 10) << QDate(2024, 8, 25);
    }
    void firstGridDate()
    {
        QFETCH(QDate, shown);
        BorvDatePicker picker(nullptr, false, false);
        picker.SetSelectedDate(shown);
        QTEST(picker.GetFirstDate(), "first");
        // Picker and grid must agree on cell 0, since ClickDay counts from the picker's date but
        // clicks into the grid's boxes.
        QTEST(picker.GetCalendar()->GetDate(0, 0), "first");
    }

    void chooserYears_data()
    {
        QTest::addColumn<QDate>("min");
        QTest::addColumn<QDate>("max");
        QTest::addColumn<int>("firstYear");
        QTest::addColumn<int>("shownButton");
        // The shown year is 2024 in these rows, so shownButton is 2024 less firstYear: 4, 2 and 8.
        // Four years come before it when the bounds are far; a near minimum cuts the list's start
        // to 2022, and a near maximum moves the start back to 2016.
        QTest::newRow("far bounds") << QDate() << QDate() << 2020 << 4;
        QTest::newRow("minimum two years before") << QDate(2022, 1, 1) << QDate() << 2022 << 2;
        QTest::newRow("maximum one year after") << QDate() << QDate(2025, 12, 31) << 2016 << 8;
    }
    void chooserYears()
    {
        QFETCH(QDate, min);
        QFETCH(QDate, max);
        QFETCH(int, firstYear);
        QFETCH(int, shownButton);
        BorvDatePicker picker(nullptr, false, false);
        picker.SetFloat(false);
        // The range is set before the chooser is opened, as the list of years depends on it.
        picker.SetDateRange(min, max);
        picker.SetSelectedDate(QDate(2024, 5, 15));
        picker.ShowMonthPicker();
        QCOMPARE(picker.GetYearButton(0)->text().toInt(), firstYear);
        QCOMPARE(picker.GetYearButton(shownButton)->text(), QStringLiteral("2024"));
        QVERIFY(picker.GetYearButton(shownButton)->isChecked());
        QVERIFY(picker.GetMonthChoiceButton(4)->isChecked());
        // Choose March 2022 (or the first listed year) and confirm.
        QAbstractButton *year = picker.GetYearButton(0);
        // The year is chosen by a real click and the month by click(); month index 2 is March. In
        // these rows March of the first listed year lies inside the range, so the page can go
        // there.
        QTest::mouseClick(year, Qt::LeftButton);
        picker.GetMonthChoiceButton(2)->click();
        picker.ConfirmPage();
        QCOMPARE(picker.GetShownYear(), firstYear);
        QCOMPARE(picker.GetShownMonth(), 3);
    }

    void todayIsServerToday_data()
    {
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("restrictedWithoutToday");
        QTest::addColumn<bool>("todayChosen");
        // The middle row shows that the today button obeys the enabled days; the last one shows
        // that the force switch overrides them.
        QTest::newRow("plain") << false << false << true;
        QTest::newRow("not enabled") << false << true << false;
        QTest::newRow("not enabled, forced") << true << true << true;
    }
    void todayIsServerToday()
    {
        QFETCH(bool, force);
        QFETCH(bool, restrictedWithoutToday);
        BorvDatePicker picker(nullptr, true, false);
        picker.SetFloat(false);
        picker.SetForceSelectTodayEnabled(force);
        // Forty days back is in an earlier month in any case, so choosing today also has to turn
        // the page, and the old selection cannot be mistaken for today.
        const QDate start = ServerToday().addDays(-40);
        picker.SetSelectedDate(start);
        if (restrictedWithoutToday) {
            picker.SetDefaultDisableAllDates(true);
            // Only the start date is enabled, which leaves the server's today disabled.
            picker.AddEnabledDate(start);
        }
        QSignalSpy dates(&picker, &BorvDatePicker::SigDateSelected);
        QVERIFY(picker.GetTodayButton());
        picker.GetTodayButton()->click();
        QFETCH(bool, todayChosen);
        QCOMPARE(picker.GetSelectedDate(), todayChosen ? ServerToday() : start);
        // A refused today reports no date, just as a refused click on a day does not.
        QCOMPARE(dates.count(), todayChosen ? 1 : 0);
    }

    void spaceWithoutTodayPanelDoesNothing()
    {
        BorvDatePicker picker(nullptr, false, false);
        picker.SetFloat(false);
        picker.SetSelectedDate(QDate(2024, 5, 15));
        // The selected day is a fixed one in the past, so a space key that chose today would
        // change it and be seen.
        QTest::keyClick(&picker, Qt::Key_Space);
        QCOMPARE(picker.GetSelectedDate(), QDate(2024, 5, 15));
    }

    void fieldShowsServerTodayInServerFormat()
    {
        SetFormats(QStringLiteral("d.m.Y"), QStringLiteral("H:i"));
        BorvDateField field(nullptr, false);
        QCOMPARE(field.GetDate(), ServerToday());
        // The server's letters d, m and Y stand for padded day, padded month and four-digit year,
        // written dd, MM and yyyy in Qt.
        QCOMPARE(field.text(), ServerToday().toString(QStringLiteral("dd.MM.yyyy")));
        QVERIFY(!field.IsDirty());
        QVERIFY(field.IsDefault());
        QCOMPARE(field.GetConditionValue(),
                 QStringList{ServerToday().toString(QStringLiteral("dd.MM.yyyy"))});
        // A changed server format shows when the pointer enters.
        SetFormats(QStringLiteral("m/d/Y"), QStringLiteral("H:i"));
        // Enter is sent by hand because no real pointer moves in the test. The field refreshes its
        // text on this event, and its date stays the same.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&field, &enter);
        QCOMPARE(field.text(), ServerToday().toString(QStringLiteral("MM/dd/yyyy")));
    }

    void fieldRevertProtocol()
    {
        BorvDateField field(nullptr, false);
        QSignalSpy changes(&field, &BorvDateField::SigDateChanged);
        // The offset sets a new base for Revert(): the field holds tomorrow and is not dirty, yet
        // it is not at its default, which is today.
        field.ResetWithDateOffset(1);
        QCOMPARE(field.GetDate(), ServerToday().addDays(1));
        QVERIFY(!field.IsDirty());
        QVERIFY(!field.IsDefault());
        QCOMPARE(changes.count(), 1);
        field.SetDate(QDate(2024, 2, 29));
        QVERIFY(field.IsDirty());
        // Goes back to the base set by the reset, which is tomorrow, not today.
        field.Revert();
        QCOMPARE(field.GetDate(), ServerToday().addDays(1));
        QVERIFY(!field.IsDirty());
        // Plays a choice in the picker of the date the field already holds: the selection first,
        // then the signal, as after a click.
        field.GetDatePicker()->SetSelectedDate(field.GetDate());
        emit field.GetDatePicker()->SigDateSelected(field.GetDate());
        // The three reports are the reset with its offset, the date set, and the revert. The
        // repeated choice at the end adds none.
        QCOMPARE(changes.count(), 3);
    }

    void fieldLegalityTooltip()
    {
        BorvDateField field(nullptr, false);
        field.SetErrorText(QStringLiteral("Too early"));
        field.SetLegal(false);
        // While the field is not legal its tooltip is the error text; once legal again it is the
        // field's own text.
        QCOMPARE(field.toolTip(), QStringLiteral("Too early"));
        QCOMPARE(field.property("Legal").toBool(), false);
        field.SetLegal(true);
        QCOMPARE(field.toolTip(), field.text());
    }

    void fieldDeletesItsPicker()
    {
        QWidget window;
        auto *field = new BorvDateField(&window, false);
        // Asking for the picker creates it, so there is something to delete. The window outlives
        // the field, so the picker cannot be going away along with the window.
        QPointer<BorvDatePicker> picker = field->GetDatePicker();
        delete field;
        // QPointer turns null when the object is destroyed; polling gives a deletion left to the
        // event loop the time to happen.
        QTRY_VERIFY(picker.isNull());
    }

    void fieldOpensPickerAndClosesOnChoice()
    {
        QWidget window;
        window.resize(400, 400);
        auto *field = new BorvDateField(&window, false);
        field->move(10, 10);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The click makes the picker, and the field says so once.
        QVERIFY(!field->HasDatePicker());
        // QSignalSpy records arguments as QVariant and needs the pointer type registered before it
        // is created.
        qRegisterMetaType<BorvDatePicker *>();
        QSignalSpy made(field, &BorvDateField::SigPickerMade);
        field->click();
        QVERIFY(field->GetDatePicker()->isVisible());
        // The field's checked state follows the picker: checked while it is open, unchecked once
        // it closes.
        QVERIFY(field->isChecked());
        QCOMPARE(made.count(), 1);
        QCOMPARE(made.first().first().value<BorvDatePicker *>(), field->GetDatePicker());
        QSignalSpy changes(field, &BorvDateField::SigDateChanged);
        // The date already shown: the picker closes and nothing is reported.
        ClickDay(*field->GetDatePicker(), field->GetDate());
        QVERIFY(!field->GetDatePicker()->isVisible());
        QVERIFY(!field->isChecked());
        QCOMPARE(changes.count(), 0);
        field->click();
        QVERIFY(field->GetDatePicker()->isVisible());
        // The second opening uses the picker made by the first, so the count stays at 1.
        QCOMPARE(made.count(), 1);
    }

    // A field whose picker is not made yet answers as one whose picker was made at once: the
    // steps are "set <date>", "range <min> <max>" (a dash for none), "reset", "revert",
    // "commit" and "follow" (the field takes its calendar's selection).
    void pickerMadeLater_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("dates set") << QStringList{"set 2024-05-02", "set 2024-05-02", "set 2024-06-30"};
        // The range starts after 2 May, so the calendar's selection moves into it while the field
        // keeps its own date. The two differ until "follow" copies the calendar's selection into
        // the field.
        QTest::newRow("range narrows the selection, the field follows")
            << QStringList{"set 2024-05-02", "range 2024-05-10 2024-05-20", "follow", "set 2024-04-01"};
        // The field still holds 2 May when it is set again, but the calendar has moved on, so "no
        // change for the field" and "no change for the calendar" are different cases here.
        QTest::newRow("range moves the selection, the old date set again")
            << QStringList{"set 2024-05-02", "range 2024-05-10 -", "set 2024-05-02", "follow"};
        QTest::newRow("bounds given the wrong way round")
            << QStringList{"set 2024-05-02", "range 2024-06-01 2024-05-01", "follow", "set 2024-07-01"};
        QTest::newRow("range widened again") << QStringList{"range 2024-05-10 2024-05-20",
                                                            "follow",
                                                            "range - -",
                                                            "set 2024-01-01",
                                                            "commit",
                                                            "reset",
                                                            "revert"};
        // "x" is not an ISO date and becomes an invalid QDate, which must leave date, dirty state
        // and report count alike in both fields.
        QTest::newRow("invalid date ignored") << QStringList{"set 2024-05-02", "set x", "commit", "reset"};
    }
    void pickerMadeLater()
    {
        QFETCH(QStringList, steps);
        QWidget page;
        BorvDateField eager(&page, false);
        BorvDateField lazy(&page, false);
        QVERIFY(!lazy.HasDatePicker());
        // Makes the picker of one field before the first step. The spies follow, so both counts
        // start from zero.
        eager.GetDatePicker();
        QSignalSpy eagerChanges(&eager, &BorvDateField::SigDateChanged);
        QSignalSpy lazyChanges(&lazy, &BorvDateField::SigDateChanged);
        // Both a dash and an unreadable text end as an invalid date; the dash is the plain way to
        // say "no bound".
        const auto dateOf = [](const QString &text) {
            return text == QLatin1String("-") ? QDate() : QDate::fromString(text, Qt::ISODate);
        };
        for (const QString &step : steps) {
            const QStringList words = step.split(QLatin1Char(' '));
            for (BorvDateField *field : {&eager, &lazy}) {
                if (words[0] == QLatin1String("set")) {
                    field->SetDate(dateOf(words[1]));
                } else if (words[0] == QLatin1String("range")) {
                    field->SetDateRange(dateOf(words[1]), dateOf(words[2]));
                } else if (words[0] == QLatin1String("reset")) {
                    field->Reset();
                } else if (words[0] == QLatin1String("revert")) {
                    field->Revert();
                } else if (words[0] == QLatin1String("commit")) {
                    field->CommitChange();
                } else {
                    // Any word not matched above lands here, so a misspelt step would act as
                    // "follow".
                    field->SetDate(field->GetPickerDate());
                }
            }
            // Compared after every step, so a difference is caught at the step that causes it and
            // cannot be evened out by a later one.
            QCOMPARE(lazy.GetDate(), eager.GetDate());
            QCOMPARE(lazy.GetPickerDate(), eager.GetPickerDate());
            QCOMPARE(lazy.GetMinimumDate(), eager.GetMinimumDate());
            QCOMPARE(lazy.IsDirty(), eager.IsDirty());
            QCOMPARE(lazyChanges.count(), eagerChanges.count());
        }
        // None of the steps or getters above may create the picker; otherwise the loop would have
        // compared two fields that both have one.
        QVERIFY(!lazy.HasDatePicker());
        // Made now, the picker holds what the field kept, and a date set then still reports.
        BorvDatePicker *picker = lazy.GetDatePicker();
        QCOMPARE(picker->GetSelectedDate(), eager.GetDatePicker()->GetSelectedDate());
        QCOMPARE(picker->GetCalendar()->minimumDate(), eager.GetDatePicker()->GetCalendar()->minimumDate());
        QCOMPARE(picker->GetCalendar()->maximumDate(), eager.GetDatePicker()->GetCalendar()->maximumDate());
        // One day past the calendar's selection, to see that a picker made late is wired to its
        // field and does not cause an extra or a missing report.
        const QDate next = eager.GetPickerDate().addDays(1);
        eager.SetDate(next);
        lazy.SetDate(next);
        QCOMPARE(lazy.GetDate(), eager.GetDate());
        QCOMPARE(lazyChanges.count(), eagerChanges.count());
    }

    void restrict_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("toEnabled");
        QTest::addColumn<bool>("moveFrom");
        QTest::addColumn<QDate>("moved");
        QTest::addColumn<QDate>("expectFrom");
        QTest::addColumn<QDate>("expectTo");
        // The gap is one day. From moved to 7 May passes 5 May, so the end becomes the 8th; an end
        // on the 9th stays. A disabled end follows to the 8th even from the 20th. An end moved to
        // 4 May, before the 10th, pulls the start to the 3rd.
        QTest::newRow("from past to") << QDate(2024, 5, 1) << QDate(2024, 5, 5) << true << true
                                      << QDate(2024, 5, 7) << QDate(2024, 5, 7) << QDate(2024, 5, 8);
        QTest::newRow("from still before to") << QDate(2024, 5, 1) << QDate(2024, 5, 9) << true << true
                                              << QDate(2024, 5, 7) << QDate(2024, 5, 7) << QDate(2024, 5, 9);
        QTest::newRow("to disabled follows from")
            << QDate(2024, 5, 1) << QDate(2024, 5, 20) << false << true << QDate(2024, 5, 7)
            << QDate(2024, 5, 7) << QDate(2024, 5, 8);
        QTest::newRow("to before from") << QDate(2024, 5, 10) << QDate(2024, 5, 12) << true << false
                                        << QDate(2024, 5, 4) << QDate(2024, 5, 3) << QDate(2024, 5, 4);
    }
    void restrict()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(bool, toEnabled);
        QFETCH(bool, moveFrom);
        QFETCH(QDate, moved);
        QWidget page;
        auto *fromField = new BorvDateField(&page, false);
        auto *toField = new BorvDateField(&page, false);
        // The dates go in before the fields are linked, so they stand as given and only the later
        // move is subject to the rule.
        fromField->SetDate(from);
        toField->SetDate(to);
        // This lives on the stack but has the page as parent. Declared after the page, it is
        // destroyed first and takes itself off the page's children, so the page does not delete it
        // again.
        BorvDateRestrict restrict(&page);
        restrict.SetDate(fromField, toField, 1);
        // The end is disabled after linking, so the pair has to honour a state that changes later.
        toField->setEnabled(toEnabled);
        (moveFrom ? fromField : toField)->SetDate(moved);
        QTEST(fromField->GetDate(), "expectFrom");
        QTEST(toField->GetDate(), "expectTo");
        // The rule works on the fields' dates alone and must not cause a picker to be built.
        QVERIFY(!fromField->HasDatePicker() && !toField->HasDatePicker());
        if (moveFrom && toEnabled) {
            // The minimum is the start date itself, not the day after it: with the start at 7 May
            // the end is pushed to the 8th, but the 7th can still be chosen.
            QCOMPARE(toField->GetDatePicker()->GetCalendar()->minimumDate(), moved);
        }
    }

    void restrictEndTime_data()
    {
        QTest::addColumn<bool>("sameDay");
        QTest::addColumn<QString>("endBefore");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("firstEnd");
        QTest::addColumn<QString>("endAfter");
        // On one day the list of end times begins at the start time. An end of 09:30 before a
        // start of 10:00 is dropped and becomes 11:00, an hour past the start, while 12:15 is
        // still in the list and stays. On different days the list begins at 00:00 and 09:30
        // stands.
        QTest::newRow("same day, end before start") << true << "09:30"
                                                    << "10:00"
                                                    << "10:00"
                                                    << "11:00";
        QTest::newRow("same day, end after start") << true << "12:15"
                                                   << "10:00"
                                                   << "10:00"
                                                   << "12:15";
        QTest::newRow("other days keep the whole list") << false << "09:30"
                                                        << "10:00"
                                                        << "00:00"
                                                        << "09:30";
    }
    void restrictEndTime()
    {
        QFETCH(bool, sameDay);
        QFETCH(QString, endBefore);
        QFETCH(QString, start);
        QWidget page;
        auto *from = new BorvDateTimeField(&page);
        auto *to = new BorvDateTimeField(&page);
        from->GetDateField()->SetDate(QDate(2024, 5, 2));
        to->GetDateField()->SetDate(sameDay ? QDate(2024, 5, 2) : QDate(2024, 5, 3));
        BorvDateRestrict restrict(&page);
        restrict.SetDate(from->GetDateField(), to->GetDateField(), 1);
        restrict.SetTime(from->GetTimeField(), to->GetTimeField());
        // The end time is chosen while the list is still whole; the choice of the start time after
        // it is what triggers the rule.
        SelectTime(to->GetTimeField(), endBefore);
        SelectTime(from->GetTimeField(), start);
        QTEST(to->GetTimeField()->itemText(0), "firstEnd");
        QTEST(to->GetTimeField()->currentText(), "endAfter");
        // The end time alone never rebuilds the list.
        const int count = to->GetTimeField()->count();
        // The last entry is picked because it is present whether or not the list was shortened.
        SelectTime(to->GetTimeField(), to->GetTimeField()->itemText(count - 1));
        QCOMPARE(to->GetTimeField()->count(), count);
    }

    void dateTimeInServerZone()
    {
        SetFormats(QStringLiteral("m/d/Y"), QStringLiteral("h:i a"));
        BorvDateTimeField field(nullptr, true);
        field.GetDateField()->SetDate(QDate(2024, 5, 2));
        // The list offers 24-hour texts although the server's format is a 12-hour one; the format
        // shows in the condition value, as 01:15 pm.
        SelectTime(field.GetTimeField(), QStringLiteral("13:15"));
        const QDateTime dt = field.GetDateTime();
        QCOMPARE(dt.date(), QDate(2024, 5, 2));
        QCOMPARE(dt.time(), QTime(13, 15));
        // 13:15 at UTC+13 is 00:15 UTC the same day.
        QCOMPARE(field.GetUtcTimestamp(false),
                 QDateTime(QDate(2024, 5, 2), QTime(0, 15), Qt::UTC).toSecsSinceEpoch());
        QCOMPARE(field.GetConditionValue(), QStringList{QStringLiteral("05/02/2024 01:15 pm")});
        // The field created with the second argument true shows a slash in a label.
        QVERIFY(field.findChild<QLabel *>() && field.findChild<QLabel *>()->text() == QStringLiteral("/"));
    }

    void dateTimeOnDaylightSavingDay()
    {
        // The client clock uses the machine's zone; in Berlin 31 March 2024 has 23 hours.
        qputenv("TZ", "Europe/Berlin");
        tzset();
        GlobalStore::GetTimeInfo()->SetTimeSource(true);
        // Qt may not take its system zone from TZ on some systems, and the sum below holds only in
        // Berlin. The time source is put back first because QSKIP leaves the function at once.
        if (QTimeZone::systemTimeZoneId() != "Europe/Berlin") {
            GlobalStore::GetTimeInfo()->SetTimeSource(false);
            QSKIP("the system zone does not follow TZ here");
        }
        BorvDateTimeField field(nullptr);
        field.GetDateField()->SetDate(QDate(2024, 3, 31));
        SelectTime(field.GetTimeField(), QStringLiteral("12:00"));
        const qint64 utc = field.GetUtcTimestamp(false);
        // Everything is restored before the comparison: a failing QCOMPARE returns immediately and
        // would leave the later tests in Berlin on the client clock.
        GlobalStore::GetTimeInfo()->SetTimeSource(false);
        qputenv("TZ", "Pacific/Honolulu");
        tzset();
        // The clocks go forward in the night, so noon is at UTC+2, 10:00 UTC. Adding twelve hours
        // to midnight (23:00 UTC the day before) would give 11:00 UTC, an hour late.
        QCOMPARE(utc, QDateTime(QDate(2024, 3, 31), QTime(10, 0), Qt::UTC).toSecsSinceEpoch());
    }

    void dateTimeRevertForwardsToBoth()
    {
        BorvDateTimeField field(nullptr);
        // Makes the present state the one that Revert() returns to.
        field.CommitChange();
        QVERIFY(!field.IsDirty());
        SelectTime(field.GetTimeField(), QStringLiteral("08:45"));
        QVERIFY(field.IsDirty());
        // Date and time are both changed, so the field is clean after Revert() only if both parts
        // went back.
        field.GetDateField()->SetDate(QDate(2024, 1, 1));
        field.Revert();
        QVERIFY(!field.IsDirty());
        QCOMPARE(field.GetDateField()->GetDate(), ServerToday());
    }

    // The week-day names painted by one row look as the seven labels that held them, laid out
    // in a row of the picker's body and given the looks the application sheet gave them.
    void weekDaysPaintedAsLabels_data()
    {
        QTest::addColumn<bool>("todayPanel");
        QTest::addColumn<qreal>("fontScale");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("plain") << false << 1.0 << false;
        QTest::newRow("today panel") << true << 1.0 << false;
        QTest::newRow("a larger body font") << false << 1.5 << false;
        QTest::newRow("right to left") << false << 1.0 << true;
    }
    void weekDaysPaintedAsLabels()
    {
        QFETCH(bool, todayPanel);
        QFETCH(qreal, fontScale);
        QFETCH(bool, rightToLeft);
        // The first picker stays as it is; the second is rebuilt with labels and serves as the
        // pattern. Both go through the same set-up, so the row of names is the only thing that can
        // differ.
        std::unique_ptr<BorvDatePicker> pickers[2];
        for (auto &picker : pickers) {
            picker = std::make_unique<BorvDatePicker>(nullptr, todayPanel, false);
            if (rightToLeft) {
                picker->setLayoutDirection(Qt::RightToLeft);
            }
            picker->SetFloat(false);
            picker->SetSelectedDate(QDate(2024, 5, 15));
        }
        // The second as it was built with a label per name.
        auto *row = pickers[1]->findChild<CalendarWeekRow *>();
        QVERIFY(row);
        QWidget *body = row->parentWidget();
        auto *bodyLayout = qobject_cast<QVBoxLayout *>(body->layout());
        QVERIFY(bodyLayout);
        // Read before the row leaves the layout, so the labels get the height it had.
        const int rowHeight = row->height();
        const QStringList names = row->Texts();
        QCOMPARE(names, QStringList({"S", "M", "T", "W", "T", "F", "S"}));
        // removeWidget() only takes the row out of the layout; it remains a child of the body and
        // would still be painted over the labels if it were not hidden.
        bodyLayout->removeWidget(row);
        row->hide();
        auto *labels = new QHBoxLayout();
        labels->setSpacing(0);
        for (const QString &name : names) {
            auto *label = new QLabel(body);
            label->setStyleSheet(
                QStringLiteral("QLabel{color: #676C70; font-size: 10px; font-weight: bold; "
                               "background-color: transparent; border: none;}"));
            label->setEnabled(false);
            // Equal stretching with no spacing makes the seven labels share the width, the split
            // that the painted row has to reproduce.
            label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            label->setAlignment(Qt::AlignCenter);
            label->setFixedHeight(rowHeight);
            label->setText(name);
            labels->addWidget(label);
        }
        // The labels go in at the top of the body, in place of the row.
        bodyLayout->insertLayout(0, labels);
        for (auto &picker : pickers) {
            if (fontScale != 1.0) {
                QFont font = picker->findChild<QWidget *>(QStringLiteral("Body"))->font();
                // pixelSize() is -1 for a font given in points, so this scaling relies on the
                // body's font being set in pixels.
                font.setPixelSize(qRound(font.pixelSize() * fontScale));
                picker->findChild<QWidget *>(QStringLiteral("Body"))->setFont(font);
            }
            picker->show();
            QVERIFY(QTest::qWaitForWindowExposed(picker.get()));
        }
        // Direct children only, so labels deeper in the body are not counted. They come in order
        // of creation, which makes made[0] the first S and lets the loop below pair them with the
        // days.
        const QList<QLabel *> made = body->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(made.size(), 7);
        auto *painted = pickers[0]->findChild<CalendarWeekRow *>();
        QVERIFY(painted && painted->isVisible());
        // Makes sure that the first picker really paints its names and that the pictures are not
        // two sets of labels compared with each other.
        QCOMPARE(pickers[0]->findChild<QWidget *>(QStringLiteral("Body"))->findChildren<QLabel *>().size(),
                 0);
        for (int day = 0; day < 7; ++day) {
            // The boxes have different parents, so both are mapped to their picker before
            // comparing. From right to left, day 0 has to sit at the right end in both.
            QCOMPARE(QRect(painted->mapTo(pickers[0].get(), painted->CellRect(day).topLeft()),
                           painted->CellRect(day).size()),
                     QRect(made[day]->mapTo(pickers[1].get(), QPoint()), made[day]->size()));
        }
        // Compares every pixel of the two pickers, so a difference in font, colour or position of
        // a name fails here even when the boxes agree.
        QCOMPARE(pickers[0]->grab().toImage(), pickers[1]->grab().toImage());
    }

    // A picker made embedded in its holder looks and reads as one made floating and then placed
    // in the same holder's column, after the same steps.
    void embeddedMatchesPlaced_data()
    {
        QTest::addColumn<bool>("todayPanel");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("monthsOn");
        QTest::newRow("a date") << false << false << QDate(2024, 5, 15) << 0;
        QTest::newRow("a month on") << false << false << QDate(2024, 5, 15) << 1;
        // The two enabled days are 29 February, a leap day, and 26 February, three days earlier.
        QTest::newRow("restricted, two days enabled") << false << true << QDate(2024, 2, 29) << 0;
        // Two months on from 31 December 2023 crosses the year's end and shows February 2024,
        // which has no 31st.
        QTest::newRow("today panel, two months on") << true << false << QDate(2023, 12, 31) << 2;
    }
    void embeddedMatchesPlaced()
    {
        QFETCH(bool, todayPanel);
        QFETCH(bool, restricted);
        QFETCH(QDate, date);
        QFETCH(int, monthsOn);
        bool partFromStart = true;
        // Returns a holder that the caller owns; the picker belongs to the holder. partFromStart
        // is written by the embedded build only and is kept in a variable because QVERIFY cannot
        // return out of a lambda that has a result.
        auto build = [&](bool embedded) {
            auto *holder = new QWidget;
            auto *column = new QVBoxLayout(holder);
            column->setContentsMargins(0, 0, 0, 0);
            auto *picker = embedded ? new BorvDatePicker(holder, todayPanel, false,
                                                         BorvDatePicker::Placement::Embedded)
                                    : new BorvDatePicker(holder, todayPanel, false);
            // Checked before the picker enters the layout, since addWidget() gives it the holder
            // as parent in any case and would hide a constructor that had not done so.
            if (embedded) {
                // A part of the holder from the start, hidden until shown.
                partFromStart = picker->parentWidget() == holder && !picker->isWindow() && !picker->IsFloat() &&
                                picker->isHidden();
            }
            column->addWidget(picker, 0, Qt::AlignHCenter);
            column->addStretch(1);
            // Called on both so that the steps are the same; for the embedded one, which does not
            // float, it should change nothing.
            picker->SetFloat(false);
            picker->SetDefaultDisableAllDates(restricted);
            if (restricted) {
                picker->AddEnabledDate(date.addDays(-3));
                picker->AddEnabledDate(date);
            }
            picker->SetSelectedDate(date);
            for (int i = 0; i < monthsOn; ++i) {
                picker->ShowNextMonth();
            }
            holder->resize(320, 420);
            holder->show();
            return holder;
        };
        std::unique_ptr<QWidget> placed(build(false));
        std::unique_ptr<QWidget> embedded(build(true));
        QVERIFY(partFromStart);
        QVERIFY(QTest::qWaitForWindowExposed(placed.get()));
        QVERIFY(QTest::qWaitForWindowExposed(embedded.get()));
        auto *a = placed->findChild<BorvDatePicker *>();
        auto *b = embedded->findChild<BorvDatePicker *>();
        QVERIFY(a && b);
        QCOMPARE(a->parentWidget(), placed.get());
        QCOMPARE(b->parentWidget(), embedded.get());
        QVERIFY(b->isVisible());
        // Each geometry is relative to its own holder, and the holders have the same size, so the
        // numbers can be compared directly.
        QCOMPARE(b->geometry(), a->geometry());
        QCOMPARE(b->GetSelectedDate(), a->GetSelectedDate());
        QCOMPARE(b->GetShownFirstDate(), a->GetShownFirstDate());
        QCOMPARE(b->GetMonthButton()->text(), a->GetMonthButton()->text());
        // The day before the date is not among the enabled ones in the restricted row, and is an
        // ordinary day in the others.
        QCOMPARE(b->IsDateEnabled(date.addDays(-1)), a->IsDateEnabled(date.addDays(-1)));
        QCOMPARE(b->grab().toImage(), a->grab().toImage());
        // The day grid answers a click the same way.
        QSignalSpy chosenA(a, &BorvDatePicker::SigDateSelected);
        QSignalSpy chosenB(b, &BorvDatePicker::SigDateSelected);
        for (BorvDatePicker *picker : {a, b}) {
            // In the rows that turned the page, the day to click may be off the grid; going back
            // to the selected date's month brings it within the 42 cells that ClickDay accepts.
            picker->ShowSelectedDate();
            ClickDay(*picker, date.addDays(-3));
        }
        QCOMPARE(chosenB.count(), chosenA.count());
        QCOMPARE(b->GetSelectedDate(), a->GetSelectedDate());
    }
};

QTEST_MAIN(TestDatePicker)
#include "tst_DatePicker.moc"
