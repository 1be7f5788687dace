/*
 * Checks how moments, clock times and durations become text: the server's date and time formats,
 * the 12-hour clock, the words for today and yesterday, and zones whose offset changes. The
 * formats, the current time, the zone and the clock correction come from one fake bridge,
 * installed for the whole run, and tests steer the formatter by setting its fields. The formats
 * are cleared before each test row, while a test that changes the zone or the clock correction
 * puts it back itself. Lists of moments are compared with texts made one at a time, so both ways
 * of formatting must agree.
 */
#include <QTimeZone>
#include <QtTest>

#include "core/DateTimeFormatter.h"
#include "core/UtilsStoreBridge.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"

namespace {
// Session formats and a fixed server clock in UTC.
class FakeBridge : public UtilsStoreBridge
{
public:
    QString dateFormat;
    QString timeFormat;
    // With the clock fixed at 5 January 2024, 15:00, the rows for today and yesterday give the
    // same result on whatever day the tests run.
    QDateTime now = QDateTime(QDate(2024, 1, 5), QTime(15, 0), Qt::UTC);
    int offsetMinutes = 0;
    // The zone moments are shown in (UTC unless a test sets one).
    QTimeZone zone = QTimeZone::utc();
    // The clock correction the time store adds when asked (this computer's clock against the
    // server's).
    int clockDiffSeconds = 0;

    // The two format keys ignore the caller's default: an unset format comes back as an empty
    // text, which is how the fallback to the default form is reached.
    QString GetSessionStr(const QString &key, const QString &def) const override
    {
        if (key == "DATE_FORMAT") {
            return dateFormat;
        }
        if (key == "TIME_FORMAT") {
            return timeFormat;
        }
        return def;
    }
    QDateTime GetDateTimeFromUtc(qint64 utc, bool applyDiff) const override
    {
        return QDateTime::fromSecsSinceEpoch(utc + (applyDiff ? clockDiffSeconds : 0), zone);
    }
    QDateTime CurrentDateTime() const override { return now; }
    int GetTimezoneOffsetMinutes(const QDateTime &, bool withDiff) const override
    {
        // The extra minute only makes the flag visible in the result: 480 without it, 481 with it.
        return withDiff ? offsetMinutes + 1 : offsetMinutes;
    }
};

// Seconds since the epoch for a UTC date and time, so rows do not depend on the zone of the
// computer running them.
qint64 Utc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC).toSecsSinceEpoch();
}
}  // namespace

class TestDateTimeFormatter : public QObject
{
    Q_OBJECT
private:
    FakeBridge m_bridge;

private slots:
    void initTestCase()
    {
        StrTable::InitStrTable();
        UtilsStoreBridge::Install(&m_bridge);
    }
    // The bridge is installed by address and belongs to this object, so it is taken out before the
    // object goes.
    void cleanupTestCase() { UtilsStoreBridge::Install(nullptr); }
    void init()
    {
        m_bridge.dateFormat.clear();
        m_bridge.timeFormat.clear();
    }

    void dateFormats_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("text");
        QTest::newRow("d.m.Y") << "d.m.Y"
                               << "05.01.2024";
        QTest::newRow("m/d/Y") << "m/d/Y"
                               << "01/05/2024";
        QTest::newRow("Y-m-d") << "Y-m-d"
                               << "2024-01-05";
        // A format the formatter does not know is treated like a missing one: both give year,
        // month and day with slashes.
        QTest::newRow("unknown") << "D M Y"
                                 << "2024/01/05";
        QTest::newRow("empty") << ""
                               << "2024/01/05";
    }
    void dateFormats()
    {
        QFETCH(QString, server);
        QFETCH(QString, text);
        m_bridge.dateFormat = server;
        QCOMPARE(DateTimeFormatter::Date2String(QDate(2024, 1, 5)), text);
        // The setting counts as present even for the unknown format "D M Y". Only an empty one
        // reads as absent.
        QCOMPARE(DateTimeFormatter::HasCrvmSetting(), !server.isEmpty());
    }

    void twelveHour_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QString>("text");
        // Hour 0 becomes 12 am and hour 12 stays 12 pm, while 23 becomes 23 - 12 = 11 pm. These
        // are the hours where a plain remainder by 12 would show 0.
        QTest::newRow("00:05") << "h:i a" << QTime(0, 5) << false << "12:05 am";
        QTest::newRow("12:00") << "h:i a" << QTime(12, 0) << false << "12:00 pm";
        QTest::newRow("23:59") << "h:i a" << QTime(23, 59) << false << "11:59 pm";
        // The keep argument overrides a 12-hour server format and leaves 23:59 as it is.
        QTest::newRow("kept 24") << "h:i a" << QTime(23, 59) << true << "23:59";
        QTest::newRow("24 hour server") << "H:i" << QTime(23, 59) << false << "23:59";
        QTest::newRow("unknown format") << "x" << QTime(23, 59) << false << "23:59";
    }
    void twelveHour()
    {
        QFETCH(QString, server);
        QFETCH(QTime, time);
        QFETCH(bool, keep);
        QFETCH(QString, text);
        m_bridge.timeFormat = server;
        QCOMPARE(DateTimeFormatter::DateTime2TimeStr(QDateTime(QDate(2024, 1, 5), time), keep), text);
    }

    void dateTimeUnder12Hour()
    {
        m_bridge.timeFormat = "h:i a";
        QCOMPARE(DateTimeFormatter::DateTime2DateTimeStr(QDateTime(QDate(2024, 1, 5), QTime(14, 30)), false),
                 QString("2024/01/05 02:30 pm"));
        QCOMPARE(DateTimeFormatter::DateTime2TimeSecStr(QDateTime(QDate(2024, 1, 5), QTime(0, 15, 9)), false),
                 QString("12:15:09 am"));
        QCOMPARE(DateTimeFormatter::GetCrvmTimeSecFotmat(), QString("h:i:s a"));
        QCOMPARE(DateTimeFormatter::ApplyTimeStrFormat("18:45"), QString("06:45 pm"));
    }

    void parse12_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // The colon is expected after two hour digits. In "9:30" it comes after one, so the text
        // is handed back untouched, as is one without a colon.
        QTest::newRow("colon at 1 unchanged") << "9:30"
                                              << "9:30";
        QTest::newRow("no colon") << "0930"
                                  << "0930";
        // "ab" has its colon in the right place and is converted: the hour reads as 0, which
        // becomes 12 am.
        QTest::newRow("not a number reads 0") << "ab:30"
                                              << "12:30 am";
        QTest::newRow("13h") << "13:01"
                             << "01:01 pm";
    }
    void parse12()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(DateTimeFormatter::Parse24HrTo12tHr(in), out);
    }

    void defaultFormReformatted()
    {
        m_bridge.dateFormat = "d-m-Y";
        QCOMPARE(DateTimeFormatter::ApplyDateStrFotmatFromDef("2024/01/05"), QString("05-01-2024"));
        // This helper accepts only the default slash form, so a date already in the session's form
        // gives an empty text. String2DateTime below is the reverse and reads the session's form.
        QCOMPARE(DateTimeFormatter::ApplyDateStrFotmatFromDef("05-01-2024"), QString());
        QVERIFY(DateTimeFormatter::String2DateTime("05-01-2024").isValid());
        QVERIFY(!DateTimeFormatter::String2DateTime("2024/01/05").isValid());
    }

    void formattedDateTime_data()
    {
        QTest::addColumn<qint64>("utc");
        QTest::addColumn<bool>("alwaysDate");
        QTest::addColumn<QString>("text");
        const QString today = StrTable::LoadStr(StrTable::common_today);
        const QString yesterday = StrTable::LoadStr(StrTable::common_yesterday);
        QTest::newRow("earlier today") << Utc(2024, 1, 5, 9, 7) << false << today + " 09:07";
        // Midnight belongs to the day it starts, so 00:00 reads as today, and 23:59 one minute
        // earlier as yesterday.
        QTest::newRow("midnight today") << Utc(2024, 1, 5, 0, 0) << false << today + " 00:00";
        QTest::newRow("yesterday") << Utc(2024, 1, 4, 23, 59) << false << yesterday + " 23:59";
        QTest::newRow("older") << Utc(2024, 1, 3, 8, 0) << false << "2024/01/03 08:00";
        QTest::newRow("always date") << Utc(2024, 1, 5, 9, 7) << true << "2024/01/05 09:07";
    }
    void formattedDateTime()
    {
        QFETCH(qint64, utc);
        QFETCH(bool, alwaysDate);
        QFETCH(QString, text);
        QCOMPARE(GetFormatedDateTime(utc, false, false, false, alwaysDate), text);
        // With both flags set, only the time with seconds is left. The last blank-separated part
        // of "Today 09:07" is "09:07", and ":00" fits because the rows fall on whole minutes.
        QCOMPARE(GetFormatedDateTime(utc, true, true, false, alwaysDate), text.section(' ', -1) + ":00");
    }

    // A list's texts made in one go read as each made alone, in zones whose offset changes
    // (summer time, a half-hour shift) and across the change, every minute of a few hours.
    void listTextsAsSingleTexts_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<qint64>("from");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("clockDiff");
        QTest::newRow("UTC, yesterday into today") << QByteArray("UTC") << Utc(2024, 1, 4, 22, 0)
                                                   << StrTable::LoadStr(StrTable::common_yesterday) + " 22:00" << 0;
        // 23:00 UTC is midnight in Berlin, and the clocks go forward at 01:00 UTC, two hours into
        // the five that are checked.
        QTest::newRow("Berlin, summer time starts")
            << QByteArray("Europe/Berlin") << Utc(2024, 3, 30, 23, 0) << "2024/03/31 00:00" << 0;
        QTest::newRow("Berlin, summer time ends")
            << QByteArray("Europe/Berlin") << Utc(2024, 10, 26, 23, 0) << "2024/10/27 01:00" << 0;
        QTest::newRow("Lord Howe, half an hour back")
            << QByteArray("Australia/Lord_Howe") << Utc(2024, 4, 6, 13, 0) << "2024/04/07 00:00" << 0;
        QTest::newRow("Berlin, today from its midnight")
            << QByteArray("Europe/Berlin") << Utc(2024, 1, 4, 22, 0)
            << StrTable::LoadStr(StrTable::common_yesterday) + " 23:00" << 0;
        // 00:58 UTC less 90 seconds is 00:56:30, shown as 01:56. The correction also moves the
        // summer time change away from a whole minute of the input.
        QTest::newRow("Berlin, clock 90 s behind, across summer time")
            << QByteArray("Europe/Berlin") << Utc(2024, 3, 31, 0, 58) << "2024/03/31 01:56" << -90;
        QTest::newRow("UTC, clock 40 s ahead, yesterday into today")
            << QByteArray("UTC") << Utc(2024, 1, 4, 23, 59)
            << StrTable::LoadStr(StrTable::common_yesterday) + " 23:59" << 40;
    }
    void listTextsAsSingleTexts()
    {
        QFETCH(QByteArray, zone);
        QFETCH(qint64, from);
        QFETCH(QString, first);
        QFETCH(int, clockDiff);
        m_bridge.zone = QTimeZone(zone);
        m_bridge.clockDiffSeconds = clockDiff;
        // A zone missing from the system's zone data would be invalid, and this stops the test
        // before it compares meaningless texts.
        QVERIFY(m_bridge.zone.isValid());
        // One object serves the whole loop, so anything it keeps from one moment to the next is
        // put to the test at midnight and at offset changes.
        DateTimeTexts texts;
        QCOMPARE(texts.Format(from, false, false, false, false), first);
        // Five hours in steps of a minute make 300 moments, each compared with and without the
        // forced date.
        for (qint64 utc = from; utc < from + 5 * 3600; utc += 60) {
            for (const bool alwaysDate : {false, true}) {
                const QString single = GetFormatedDateTime(utc, false, true, false, alwaysDate);
                if (texts.Format(utc, false, true, false, alwaysDate) != single) {
                    // QFAIL returns from the function at once, so the bridge has to be put back
                    // before it.
                    m_bridge.zone = QTimeZone::utc();
                    m_bridge.clockDiffSeconds = 0;
                    QFAIL(qPrintable(QStringLiteral("%1: %2").arg(utc).arg(single)));
                }
            }
        }
        m_bridge.zone = QTimeZone::utc();
        m_bridge.clockDiffSeconds = 0;
    }

    // A stored moment reads with the clock correction applied, as every other view of it does.
    void storedMomentWithClockCorrection_data()
    {
        QTest::addColumn<int>("clockDiff");
        QTest::addColumn<qint64>("utc");
        QTest::addColumn<QString>("text");
        // 1700000000 is 22:13:20 UTC. Adding 40 seconds gives 22:14:00 and taking 45 away gives
        // 22:12:35, so both corrections change the minute shown.
        QTest::newRow("no correction") << 0 << qint64(1700000000) << "2023/11/14 22:13";
        QTest::newRow("clock 40 s ahead") << 40 << qint64(1700000000) << "2023/11/14 22:14";
        QTest::newRow("clock 45 s behind") << -45 << qint64(1700000000) << "2023/11/14 22:12";
        QTest::newRow("clock an hour ahead, earlier today")
            << 3600 << Utc(2024, 1, 5, 9, 7) << StrTable::LoadStr(StrTable::common_today) + " 10:07";
        QTest::newRow("clock a day behind, two days ago")
            << -86400 << Utc(2024, 1, 4, 23, 59) << "2024/01/03 23:59";
        // The correction is added before the day is chosen: 4 January moves to the 5th and reads
        // as today.
        QTest::newRow("clock a day ahead, yesterday's moment today")
            << 86400 << Utc(2024, 1, 4, 8, 30) << StrTable::LoadStr(StrTable::common_today) + " 08:30";
    }
    void storedMomentWithClockCorrection()
    {
        QFETCH(int, clockDiff);
        QFETCH(qint64, utc);
        QFETCH(QString, text);
        m_bridge.clockDiffSeconds = clockDiff;
        const QString shown = GetFormatedDateTime(utc, false, false, false, false);
        // The correction is cleared before the comparison, because a failing QCOMPARE leaves the
        // function immediately.
        m_bridge.clockDiffSeconds = 0;
        QCOMPARE(shown, text);
    }

    void timeString_data()
    {
        QTest::addColumn<uint>("seconds");
        QTest::addColumn<bool>("minutesOnly");
        QTest::addColumn<bool>("noHourPadding");
        QTest::addColumn<QString>("text");
        // 3723 is 1 × 3600 + 2 × 60 + 3. With minutes only, the hour is folded in: 62 × 60 + 3.
        QTest::newRow("3723") << 3723u << false << false << "01:02:03";
        QTest::newRow("no hour padding") << 3723u << false << true << "1:02:03";
        QTest::newRow("minutes only") << 3723u << true << false << "62:03";
        // Zero stands for no time and gives dashes, not 00:00:00.
        QTest::newRow("zero") << 0u << false << false << "--:--:--";
        // Hours are not wrapped at 24: 216005 is 60 × 3600 + 5.
        QTest::newRow("60 hours") << 216005u << false << false << "60:00:05";
    }
    void timeString()
    {
        QFETCH(uint, seconds);
        QFETCH(bool, minutesOnly);
        QFETCH(bool, noHourPadding);
        QFETCH(QString, text);
        QCOMPARE(GetTimeString(seconds, minutesOnly, noHourPadding), text);
    }

    void duration_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("59") << 59 << "00:00:59";
        // The hour field grows past two digits: 360000 / 3600 is 100.
        QTest::newRow("100 hours") << 360000 << "100:00:00";
        QTest::newRow("3661") << 3661 << "01:01:01";
    }
    void duration()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(SecToDurationStr(seconds), text);
    }

    void timezoneOffsetPassesFlag()
    {
        m_bridge.offsetMinutes = 480;
        QCOMPARE(GetTimezoneOffset(false), 480);
        QCOMPARE(GetTimezoneOffset(true), 481);
    }

    void localtime()
    {
        const time_t t = 86400 * 365;
        tm out{};
        QCOMPARE(localtime_s(&t, &out), &out);
        // The expected value comes from the standard function in the same local zone, so the test
        // holds in any zone. Its result lies in shared storage, while localtime_s fills the
        // caller's own struct and returns its address.
        tm *expected = std::localtime(&t);
        QCOMPARE(out.tm_year, expected->tm_year);
        QCOMPARE(out.tm_yday, expected->tm_yday);
        // A null time must be answered with a null pointer.
        QVERIFY(!localtime_s(nullptr, &out));
    }
};

QTEST_GUILESS_MAIN(TestDateTimeFormatter)
#include "tst_DateTimeFormatter.moc"
