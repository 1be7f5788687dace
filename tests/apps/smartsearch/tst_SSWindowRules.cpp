// The smart-search window's rules: the six timespans (the first following the day's hours),
// tick and label rows, the hour numbers on 23-, 24- and 25-hour days, the rows of the timeline
// to times and times to slider values, the hour skips at the day's and the recordings' edges,
// the daylight-saving hour of a day, and the detection settings each search type uses.

#include <QDateTime>
#include <QTimeZone>
#include <QtTest>

#include "apps/smartsearch/SSWindowRules.h"

// The rules are static functions that depend on their arguments alone, so the tests need no window
// and mostly run from data tables. QTEST compares a result with the column it names.
class TestSSWindowRules : public QObject
{
    Q_OBJECT
private slots:
    void timespans_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("dayHours");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("divisions");
        QTest::addColumn<int>("perLabel");
        QTest::addColumn<int>("labels");
        QTest::addColumn<int>("scrollMax");
        // Two columns follow from the others. Labels are divisions / perLabel + 1, as both ends
        // get one: 24 / 1 + 1 = 25. The scroll maximum is dayHours - shown + 1, as positions count
        // from 1: 24 - 24 + 1 = 1.
        QTest::newRow("whole 24-hour day") << 0 << 24 << 24 << 24 << 1 << 25 << 1;
        QTest::newRow("whole 23-hour day") << 0 << 23 << 23 << 23 << 1 << 24 << 1;
        QTest::newRow("whole 25-hour day") << 0 << 25 << 25 << 25 << 1 << 26 << 1;
        QTest::newRow("12 hours") << 1 << 24 << 12 << 24 << 2 << 13 << 13;
        // 32 divisions over 8 hours are quarter hours with a label every 4, so 32 / 4 + 1 = 9
        // labels. The scroll maximum follows the day's length: 25 - 8 + 1 = 18.
        QTest::newRow("8 hours of a 25-hour day") << 2 << 25 << 8 << 32 << 4 << 9 << 18;
        QTest::newRow("4 hours") << 3 << 24 << 4 << 24 << 6 << 5 << 21;
        QTest::newRow("2 hours") << 4 << 23 << 2 << 12 << 6 << 3 << 22;
        QTest::newRow("1 hour") << 5 << 24 << 1 << 12 << 12 << 2 << 24;
        // An index past the last timespan gives the last one, one hour.
        QTest::newRow("beyond the last") << 9 << 24 << 1 << 12 << 12 << 2 << 24;
    }
    void timespans()
    {
        QFETCH(int, index);
        QFETCH(int, dayHours);
        const SSWindowRules::Timespan span = SSWindowRules::GetTimespan(index, dayHours);
        QTEST(span.hoursShown, "shown");
        QTEST(span.divisions, "divisions");
        QTEST(span.divisionsPerLabel, "perLabel");
        QTEST(SSWindowRules::LabelCount(span), "labels");
        // The index is capped here, so the row beyond the last tests GetTimespan's own handling of
        // it and not ScrollMaximum's.
        QTEST(SSWindowRules::ScrollMaximum(std::min(index, 5), dayHours), "scrollMax");
    }

    void zoomButtons()
    {
        // Index 0 shows the whole day and cannot go wider; index 5 shows one hour and cannot go
        // narrower.
        QVERIFY(!SSWindowRules::CanZoomOut(0));
        QVERIFY(SSWindowRules::CanZoomIn(0));
        QVERIFY(SSWindowRules::CanZoomIn(4));
        QVERIFY(!SSWindowRules::CanZoomIn(5));
        QVERIFY(SSWindowRules::CanZoomOut(5));
    }

    void rows_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("divisions");
        QTest::addColumn<int>("i");
        QTest::addColumn<int>("tickY");
        QTest::addColumn<int>("labelY");
        // Ticks start at row 12 and span the height less 48; labels start at row 11 and span the
        // height less 49.
        QTest::newRow("first") << 600 << 24 << 0 << 12 << 11;
        QTest::newRow("middle") << 600 << 24 << 12 << 288 << 287;  // 552 * 12 / 24 + 12, 551 / 2 + 11 rounded
        // The last tick is at 552 + 12 = 564 and the last label at 551 + 11 = 562, so the gap
        // between them grows from one row to two down the panel.
        QTest::newRow("last") << 600 << 24 << 24 << 564 << 562;
        QTest::newRow("a third, rounded") << 500 << 23 << 1 << 32 << 31;  // 452/23 = 19.65, 451/23 = 19.6
    }
    void rows()
    {
        QFETCH(int, height);
        QFETCH(int, divisions);
        QFETCH(int, i);
        QTEST(SSWindowRules::TickY(i, divisions, height), "tickY");
        SSWindowRules::Timespan span;
        span.divisions = divisions;
        // With one division per label, label i belongs to tick i, so the same i serves both
        // functions.
        span.divisionsPerLabel = 1;
        QTEST(SSWindowRules::LabelY(i, span, height), "labelY");
    }

    void hourNumbers_data()
    {
        QTest::addColumn<int>("dayHours");
        QTest::addColumn<int>("dstHour");
        QTest::addColumn<int>("scroll");
        QTest::addColumn<QList<int>>("hours");
        // Scroll positions count from 1, so position 1 starts at the day's first hour.
        QTest::newRow("24-hour day") << 24 << 0 << 1 << QList<int>{0, 1, 2, 3, 4};
        // On the short day dstHour is the last hour before the gap: numbers up to 1 stay as they
        // are, and later ones move up by one.
        QTest::newRow("23-hour day skips 2") << 23 << 1 << 1 << QList<int>{0, 1, 3, 4, 5};
        // On the long day dstHour is the hour that occurs twice: numbers after its first
        // occurrence move down by one.
        QTest::newRow("25-hour day repeats 2") << 25 << 2 << 1 << QList<int>{0, 1, 2, 2, 3};
        // Position 4 begins three hours after midnight, which on this day is the second 2 o'clock,
        // so the row starts with 2.
        QTest::newRow("25-hour day from 3:00") << 25 << 2 << 4 << QList<int>{2, 3, 4, 5, 6};
    }
    void hourNumbers()
    {
        QFETCH(int, dayHours);
        QFETCH(int, dstHour);
        QFETCH(int, scroll);
        QFETCH(QList<int>, hours);
        QList<int> got;
        for (int n = 0; n < hours.size(); ++n) {
            got << SSWindowRules::HourNumber(n, scroll, dayHours, dstHour);
        }
        QCOMPARE(got, hours);
    }

    void timesAndSliderValues_data()
    {
        QTest::addColumn<int>("scroll");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("y");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<int>("slider");
        // A panel 600 high: rows 12 .. 564 span the hours shown.
        QTest::newRow("top") << 1 << 24 << 12 << qint64(0) << 0;
        // Rows above the first tick count as the start of the span and never give a time before
        // it.
        QTest::newRow("above the top") << 1 << 24 << 3 << qint64(0) << 0;
        // (288 - 12) / 552 is half the span, and half of 86400 is 43200.
        QTest::newRow("middle of the day") << 1 << 24 << 288 << qint64(43200) << 43200;
        QTest::newRow("bottom") << 1 << 24 << 564 << qint64(86400) << 86400;
        // Scroll 6 starts at 5 * 3600 = 18000. Row 150 is (150 - 12) / 552 = a quarter of the hour
        // shown, hence 900 s more. The slider covers 0 to 86400 whatever the span, so a quarter is
        // 21600.
        QTest::newRow("an hour from 5:00") << 6 << 1 << 150 << qint64(18000 + 900) << 21600;
    }
    void timesAndSliderValues()
    {
        QFETCH(int, scroll);
        QFETCH(int, shown);
        QFETCH(int, y);
        QFETCH(qint64, offset);
        QFETCH(int, slider);
        const qint64 dayStart = 1711839600;
        QCOMPARE(SSWindowRules::GetTimeValue(y, dayStart, scroll, shown, 600), dayStart + offset);
        // Given the expected time and not the result of the line above, so each direction is
        // checked by itself.
        QCOMPARE(SSWindowRules::GetSliderValue(dayStart + offset, dayStart, scroll, shown), slider);
    }

    void tipPastTheDay()
    {
        const qint64 dayStart = 1729980000;
        // Second 86399 is the last one of a 24-hour day and still inside; the next one is already
        // past.
        QVERIFY(!SSWindowRules::IsPastDayLastSecond(dayStart + 86399, dayStart));
        // The whole last hour of a 25-hour day.
        QVERIFY(SSWindowRules::IsPastDayLastSecond(dayStart + 86400, dayStart));
        // The last second of a 25-hour day: 25 * 3600 - 1 = 89999.
        QVERIFY(SSWindowRules::IsPastDayLastSecond(dayStart + 89999, dayStart));
    }

    void hourSkips_data()
    {
        QTest::addColumn<qint64>("slider");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<qint64>("target");
        // Recordings from 1:00 to 20:00 of a 24-hour day.
        QTest::newRow("forward inside") << qint64(5000) << true << qint64(8600);
        // 70000 + 3600 = 73600 lies beyond the recordings' end at 72000, so the skip stops one
        // second before that end.
        QTest::newRow("forward from the last hour") << qint64(70000) << true << qint64(71999);
        QTest::newRow("backward inside") << qint64(9000) << false << qint64(5400);
        // 4000 - 3600 = 400 lies before the first recording, so the skip lands on its start at
        // 3600.
        QTest::newRow("backward before the first") << qint64(4000) << false << qint64(3600);
        // 1000 - 3600 falls before midnight, and the result is again the first recording's start,
        // not the day's.
        QTest::newRow("backward before the day") << qint64(1000) << false << qint64(3600);
    }
    void hourSkips()
    {
        QFETCH(qint64, slider);
        QFETCH(bool, forward);
        QFETCH(qint64, target);
        const qint64 day = 1717192800;
        QCOMPARE(SSWindowRules::HourSkipTarget(day + slider, forward, day + 3600, day + 72000, day, day + 86400),
                 day + target);
    }

    void hourSkipCutAtTheDayEnd()
    {
        // 85000 + 3600 = 88600 is still inside the recordings, which run to 90000, so here the
        // day's end at 86400 is the limit that applies.
        const qint64 day = 1717192800;
        // The last recording runs past midnight: the skip lands one second before the day end.
        QCOMPARE(SSWindowRules::HourSkipTarget(day + 85000, true, day, day + 90000, day, day + 86400), day + 86399);
    }

    void daylightSavingHour_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("dstHour");
        // Clocks go from 2:00 to 3:00, so hour 1 is the last before the gap. In autumn hour 2
        // occurs twice and is the one returned.
        QTest::newRow("spring") << QDate(2024, 3, 31) << 23 << 1;
        QTest::newRow("autumn") << QDate(2024, 10, 27) << 25 << 2;
        // A day without a change returns the value passed in as the last known hour, here 7.
        QTest::newRow("ordinary day keeps the last") << QDate(2024, 6, 1) << 24 << 7;
    }
    void daylightSavingHour()
    {
        QFETCH(QDate, date);
        const QTimeZone zone("Europe/Berlin");
        // Both midnights are taken in the zone itself, so their distance holds the change: 82800 s
        // in spring, 90000 s in autumn.
        const qint64 start = QDateTime(date, QTime(0, 0), zone).toSecsSinceEpoch();
        const qint64 end = QDateTime(date.addDays(1), QTime(0, 0), zone).toSecsSinceEpoch();
        QTEST(SSWindowRules::DayHours(start, end), "hours");
        // The rule gets local hours through this function and so needs no time zone of its own.
        const int hour = SSWindowRules::DaylightSavingHour(start, end, 7, [&zone](qint64 t) {
            return QDateTime::fromSecsSinceEpoch(t, zone).time().hour();
        });
        QTEST(hour, "dstHour");
    }

    void detectionSettings_data()
    {
        // type visible/enabled, sensitivity visible/enabled, object size visible/enabled, dwell, zone tools
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("ui");
        QTest::newRow("none") << 0 << "11101000";
        QTest::newRow("motion") << 1 << "11111001";
        QTest::newRow("missing object") << 2 << "11111001";
        // The only type in the table with the object size enabled.
        QTest::newRow("foreign object") << 3 << "11111101";
        // Occlusion and focus loss allow the sensitivity to be set but leave the zone tools off.
        QTest::newRow("occlusion") << 4 << "11111000";
        QTest::newRow("focus lost") << 5 << "11111000";
        // Loitering hides the object size and is the only row that shows the dwell time.
        QTest::newRow("loitering") << 6 << "11110010";
    }
    void detectionSettings()
    {
        QFETCH(int, type);
        const SSWindowRules::DetectionUi ui = SSWindowRules::GetDetectionUi(type);
        QString got;
        // The flags must be listed in the order of the digits in the table, since only their
        // position tells them apart.
        for (bool flag : {ui.typeVisible, ui.typeEnabled, ui.sensitivityVisible, ui.sensitivityEnabled,
                          ui.objectSizeVisible, ui.objectSizeEnabled, ui.dwellTimeVisible, ui.zoneToolsEnabled}) {
            got += flag ? QLatin1Char('1') : QLatin1Char('0');
        }
        QTEST(got, "ui");
    }
};

// No application object is created, as none of these rules needs an event loop or a window.
QTEST_APPLESS_MAIN(TestSSWindowRules)
#include "tst_SSWindowRules.moc"
