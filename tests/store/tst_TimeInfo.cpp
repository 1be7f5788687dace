// Server time zone and clock: conversions in both time sources, the zone table, clamping of
// UTC seconds, the clock difference and the push message that moves both, and an installed
// wall clock read in place of the system's.
#include <QtTest>

#include "core/VTRYJson.h"
#include "store/TimeInfo.h"

namespace {
// Rows for ParseTzOffsetMap: zone name, minutes east of UTC, display text. The last two rows are
// malformed on purpose, one lacking its text and one not a list, so each test that loads the table
// also checks that bad rows do not spoil the good ones.
QVariantList ZoneTable()
{
    return {QVariantList{"Taipei", 480, "(GMT+08:00) Taipei"},
            QVariantList{"Newfoundland", -210, "(GMT-03:30) NF"}, QVariantList{"Short", 60},
            QVariant(QStringLiteral("not a list"))};
}

// 2024-05-02 09:41:27.600 UTC.
qint64 FixedClock()
{
    // The trailing 600 ms shows whether milliseconds are cut or rounded: cut, the clock reads
    // 1714642887 s; rounded, it would read one second more and installedClock would see a
    // difference of 61, not 60.
    return Q_INT64_C(1714642887600);
}
}  // namespace

// Qt Test runs the private slots in declaration order and feeds each test from the slot with the
// same name plus _data. Each test builds its own TimeInfo, but the TZ setting and the clock given
// to the static SetClock are shared by the whole process.
class tst_TimeInfo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void clientTimeAppliesDifference();
    void serverTimeNeverAppliesDifference();
    void zones_data();
    void zones();
    void offsetMinutes_data();
    void offsetMinutes();
    void utcSeconds_data();
    void utcSeconds();
    void timeDifference_data();
    void timeDifference();
    void pushMessage_data();
    void pushMessage();
    void resetToDefault();
    void systemZoneBeforeServerZone_data();
    void systemZoneBeforeServerZone();
    void installedClock_data();
    void installedClock();
};

void tst_TimeInfo::initTestCase()
{
    // A fixed system zone with daylight saving, so that system-zone results are known.
    qputenv("TZ", "Europe/Berlin");
    // Makes the C library read the changed TZ. This has to happen before any test or data slot
    // runs, because they build Qt::LocalTime values that are expected to be Berlin time.
    tzset();
}

void tst_TimeInfo::clientTimeAppliesDifference()
{
    TimeInfo info;
    info.ParseTzOffsetMap(ZoneTable());
    info.ParseCrvTimeZone(QStringLiteral("Taipei"), false);
    QDateTime now = QDateTime::currentDateTime();
    // The text carries no zone and is read as wall time in the server's zone, hence the conversion
    // to Taipei first. A server 120 s behind gives +120: a positive difference means this computer
    // is ahead.
    info.ParseTimeDiff(now.addSecs(-120).toTimeZone(info.GetServerZone()).toString("yyyy/MM/dd hh:mm:ss"));
    QVERIFY(qAbs(info.GetTimeDiff() - 120) <= 1);
    // The clock may tick between taking the time and parsing it, so the exact comparisons below
    // use the difference actually stored, not 120.
    const int diff = info.GetTimeDiff();
    QCOMPARE(info.GetDateTimeFromUtc(1000, true).toSecsSinceEpoch(), 1000 + diff);
    QCOMPARE(info.GetDateTimeFromUtc(1000, false).toSecsSinceEpoch(), 1000);
    QCOMPARE(info.GetDateTimeFromUtc(1000, true).timeSpec(), Qt::LocalTime);
    // Without a flag, the string form applies the difference too: with 120 s, 86400 becomes 86520,
    // shown in Berlin as 1970-01-02 01:02:00.
    QCOMPARE(info.GetDateTimeString(86400, QStringLiteral("yyyy-MM-dd hh:mm:ss")),
             QDateTime::fromSecsSinceEpoch(86400 + diff, Qt::LocalTime).toString("yyyy-MM-dd hh:mm:ss"));
}

void tst_TimeInfo::serverTimeNeverAppliesDifference()
{
    TimeInfo info;
    info.ParseTzOffsetMap(ZoneTable());
    info.ParseCrvTimeZone(QStringLiteral("Taipei"), false);
    // Builds Taipei wall time by shifting the UTC fields: 8 hours forward for the zone, 300 s back
    // for the slow server. At 04:00:00 UTC the text reads 11:55:00.
    info.ParseTimeDiff(
        QDateTime::currentDateTimeUtc().addSecs(8 * 3600 - 300).toString("yyyy/MM/dd hh:mm:ss"));
    QVERIFY(qAbs(info.GetTimeDiff() - 300) <= 1);
    info.SetTimeSource(false);
    // Under server time the flag must have no effect, since times from the server already follow
    // its own clock. Adding the difference here would shift them by 300 s.
    QCOMPARE(info.GetDateTimeFromUtc(5000, true), info.GetDateTimeFromUtc(5000, false));
    QCOMPARE(info.GetDateTimeFromUtc(0, false).toString("hh:mm"), QStringLiteral("08:00"));
    QVERIFY(qAbs(info.CurrentDateTime().secsTo(info.CurrentServerDateTime())) <= 1);
    QVERIFY(qAbs(info.CurrentServerDateTime().toSecsSinceEpoch() -
                 (QDateTime::currentSecsSinceEpoch() - info.GetTimeDiff())) <= 1);
}

void tst_TimeInfo::zones_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("dst");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("display");
    QTest::newRow("Taipei") << "Taipei" << false << 28800 << "(GMT+08:00) Taipei";
    // Daylight saving adds one hour to the table's offset, 28800 + 3600 = 32400, while the display
    // text stays as the table gives it.
    QTest::newRow("Taipei with daylight saving") << "Taipei" << true << 32400 << "(GMT+08:00) Taipei";
    QTest::newRow("negative half hour") << "Newfoundland" << false << -12600 << "(GMT-03:30) NF";
    QTest::newRow("two-value entry skipped: previous zone stays")
        << "Short" << false << 28800 << "(GMT+08:00) Taipei";
    QTest::newRow("unknown name: previous zone stays") << "Mars" << false << 28800 << "(GMT+08:00) Taipei";
    QTest::newRow("empty name: previous zone stays") << "" << false << 28800 << "(GMT+08:00) Taipei";
}

void tst_TimeInfo::zones()
{
    QFETCH(QString, name);
    QFETCH(bool, dst);
    QFETCH(int, offset);
    QFETCH(QString, display);
    TimeInfo info;
    info.ParseTzOffsetMap(ZoneTable());
    // Taipei is set first so that a rejected name has a previous zone to keep. A fall back to UTC
    // or to the system zone would then show as a wrong offset.
    info.ParseCrvTimeZone(QStringLiteral("Taipei"), false);
    info.ParseCrvTimeZone(name, dst);
    const QTimeZone zone = info.GetServerZone();
    const QDateTime when = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    QCOMPARE(zone.offsetFromUtc(when), offset);
    QCOMPARE(zone.displayName(when), display);
    QCOMPARE(zone.abbreviation(when), display);
}

void tst_TimeInfo::offsetMinutes_data()
{
    QTest::addColumn<bool>("clientTime");
    QTest::addColumn<bool>("apply");
    QTest::addColumn<int>("minutes");
    // Server zone -12600 s; clock difference 30 s.
    QTest::newRow("server time") << false << true << -210;
    // The test parses no server time, so the difference is still zero and both client rows must
    // give Berlin's winter offset, 3600 / 60 = 60.
    QTest::newRow("client time, no difference known") << true << true << 60;
    QTest::newRow("client time, no difference") << true << false << 60;
}

void tst_TimeInfo::offsetMinutes()
{
    QFETCH(bool, clientTime);
    QFETCH(bool, apply);
    QFETCH(int, minutes);
    TimeInfo info;
    info.ParseTzOffsetMap(ZoneTable());
    info.ParseCrvTimeZone(QStringLiteral("Newfoundland"), false);
    info.SetTimeSource(clientTime);
    // Winter date: the system zone (Berlin) is at +3600 s.
    const QDateTime winter(QDate(2024, 1, 15), QTime(12, 0), Qt::UTC);
    QCOMPARE(info.GetTimezoneOffsetMinutes(winter, apply), minutes);
}

void tst_TimeInfo::utcSeconds_data()
{
    QTest::addColumn<QDateTime>("local");
    QTest::addColumn<bool>("clientTime");
    QTest::addColumn<bool>("apply");
    QTest::addColumn<qint64>("expected");
    // Although built as local time, just the date and clock fields count; they are read in the
    // zone in use. Noon is 1705320000 if read as UTC, so Taipei gives 28800 less and Berlin 3600
    // less.
    const QDateTime noon(QDate(2024, 1, 15), QTime(12, 0), Qt::LocalTime);
    QTest::newRow("server zone Taipei") << noon << false << true << qint64(1705320000 - 28800);
    QTest::newRow("client zone Berlin in winter") << noon << true << false << qint64(1705320000 - 3600);
    QTest::newRow("client zone, difference applied")
        << noon << true << true << qint64(1705320000 - 3600 - 600);
    QTest::newRow("1969 gives the invalid value")
        << QDateTime(QDate(1969, 12, 31), QTime(20, 0), Qt::LocalTime) << false << false
        << qint64(4294967295u);
    // The result is an unsigned 32-bit count of seconds, which runs out in February 2106. Its
    // largest value, 4294967295, doubles as the invalid marker.
    QTest::newRow("beyond 2106 gives the invalid value")
        << QDateTime(QDate(2107, 1, 1), QTime(0, 0), Qt::LocalTime) << false << false << qint64(4294967295u);
    // 01:05 in Berlin is 300 s after the epoch; taking off 600 gives -300. Plain unsigned
    // arithmetic would yield 4294966996, a believable time in 2106, so the invalid value is
    // required instead.
    QTest::newRow("difference does not wrap below zero")
        << QDateTime(QDate(1970, 1, 1), QTime(1, 5), Qt::LocalTime) << true << true << qint64(4294967295u);
}

void tst_TimeInfo::utcSeconds()
{
    QFETCH(QDateTime, local);
    QFETCH(bool, clientTime);
    QFETCH(bool, apply);
    QFETCH(qint64, expected);
    TimeInfo info;
    info.ParseTzOffsetMap(ZoneTable());
    info.ParseCrvTimeZone(QStringLiteral("Taipei"), false);
    // A clock difference of 600 s (this computer ahead of the server).
    info.ParseTimeDiff(QDateTime::currentDateTimeUtc()
                           .addSecs(-600)
                           .toTimeZone(info.GetServerZone())
                           .toString("yyyy/MM/dd hh:mm:ss"));
    QVERIFY(qAbs(info.GetTimeDiff() - 600) <= 1);
    // The expected values assume exactly 600. The check above has already failed anything more
    // than a second off, so the skip covers just a tick of the clock, not a wrong difference.
    if (info.GetTimeDiff() != 600) {
        QSKIP("clock second changed during the set-up");
    }
    info.SetTimeSource(clientTime);
    QCOMPARE(qint64(info.GetUtcInSecFromDateTime(local, apply)), expected);
}

void tst_TimeInfo::timeDifference_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("changes");
    QTest::newRow("valid") << "now-3600" << true;
    // The rejected texts start from a difference of about 77 s, so keeping the old value can be
    // told apart from resetting it to zero.
    QTest::newRow("empty keeps previous") << "" << false;
    QTest::newRow("other format keeps previous") << "2024-01-15 12:00:00" << false;
    QTest::newRow("impossible date keeps previous") << "2024/02/31 12:00:00" << false;
}

void tst_TimeInfo::timeDifference()
{
    QFETCH(QString, text);
    QFETCH(bool, changes);
    TimeInfo info;
    info.ParseTzOffsetMap(ZoneTable());
    info.ParseCrvTimeZone(QStringLiteral("Taipei"), false);
    info.ParseTimeDiff(QDateTime::currentDateTimeUtc()
                           .addSecs(-77)
                           .toTimeZone(info.GetServerZone())
                           .toString("yyyy/MM/dd hh:mm:ss"));
    const int before = info.GetTimeDiff();
    QVERIFY(qAbs(before - 77) <= 1);
    // The row holds a marker instead of a time because all rows are built before the first one
    // runs; a time written there would already have aged.
    if (text == QLatin1String("now-3600")) {
        text = QDateTime::currentDateTimeUtc()
                   .addSecs(-3600)
                   .toTimeZone(info.GetServerZone())
                   .toString("yyyy/MM/dd hh:mm:ss");
    }
    info.ParseTimeDiff(text);
    if (changes) {
        QVERIFY(qAbs(info.GetTimeDiff() - 3600) <= 1);
    } else {
        QCOMPARE(info.GetTimeDiff(), before);
    }
}

void tst_TimeInfo::pushMessage_data()
{
    QTest::addColumn<int>("cmd");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("offset");
    // Newfoundland with daylight saving: -210 * 60 + 3600 = -9000 s.
    QTest::newRow("taskqueueUpdate with zone and time")
        << 1 << QByteArray(R"({"crvTimezone":"Newfoundland","blDaylightSaving":true,"crvTime":"TIME"})")
        << -9000;
    // A message lacking the time is ignored as a whole: the zone stays Taipei even though a valid
    // new one was sent.
    QTest::newRow("without the time") << 1 << QByteArray(R"({"crvTimezone":"Newfoundland"})") << 28800;
    QTest::newRow("other command") << 14 << QByteArray(R"({"crvTimezone":"Newfoundland","crvTime":"TIME"})")
                                   << 28800;
}

void tst_TimeInfo::pushMessage()
{
    QFETCH(int, cmd);
    QFETCH(QByteArray, data);
    QFETCH(int, offset);
    TimeInfo info;
    info.ParseTzOffsetMap(ZoneTable());
    info.ParseCrvTimeZone(QStringLiteral("Taipei"), false);
    QTimeZone target(QByteArrayLiteral("UTC-02:30"));
    // The time is written in the zone the same message announces, so the handler must set the zone
    // before parsing the time. Read as Taipei time, it would put the difference out by 37800 s.
    const QString serverNow =
        QDateTime::currentDateTimeUtc().addSecs(-45).toOffsetFromUtc(-9000).toString("yyyy/MM/dd hh:mm:ss");
    // The match is case-sensitive, so the keys crvTime and crvTimezone are left alone and just the
    // placeholder is filled in.
    data.replace("TIME", serverNow.toUtf8());
    Json::Value json;
    QCOMPARE(VTRYJson::Parse(data.toStdString(), json), 0);
    info.SlotWebSocketUpdate(static_cast<WEBSOCKET_MSG_CMD>(cmd), json);
    QCOMPARE(info.GetServerZone().offsetFromUtc(QDateTime::currentDateTimeUtc()), offset);
    if (offset == -9000) {
        QVERIFY(qAbs(info.GetTimeDiff() - 45) <= 1);
    } else {
        QCOMPARE(info.GetTimeDiff(), 0);
    }
}

void tst_TimeInfo::resetToDefault()
{
    TimeInfo info;
    info.ParseTzOffsetMap(ZoneTable());
    info.ParseCrvTimeZone(QStringLiteral("Taipei"), false);
    // Source, difference and zone are all moved off their defaults first, so that each check after
    // the reset can fail.
    info.SetTimeSource(false);
    info.ParseTimeDiff(QStringLiteral("2020/01/01 00:00:00"));
    info.ResetToDefault();
    QVERIFY(info.IsUseClientTime());
    QCOMPARE(info.GetTimeDiff(), 0);
    QCOMPARE(info.GetServerZone(), QTimeZone::systemTimeZone());
    QVERIFY(qAbs(info.CurrentDateTime().secsTo(QDateTime::currentDateTime())) <= 1);
    QCOMPARE(info.CurrentDateTime().timeSpec(), Qt::LocalTime);
    // The previous server's zone table is gone.
    info.ParseCrvTimeZone(QStringLiteral("Taipei"), false);
    QCOMPARE(info.GetServerZone(), QTimeZone::systemTimeZone());
}

// Until a server gives its zone, every conversion on the server's side uses the system zone, on a
// fresh object as after a reset.
void tst_TimeInfo::systemZoneBeforeServerZone_data()
{
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QString>("first");
    // One row per conversion and starting state, eight in all. Separate rows matter because an
    // earlier conversion on the same object could set up the zone and hide a failure in the next.
    for (const char *first : {"shown", "clock text", "offset", "read back"}) {
        QTest::newRow(qPrintable(QStringLiteral("fresh, %1").arg(first))) << false << first;
        QTest::newRow(qPrintable(QStringLiteral("after a reset, %1").arg(first))) << true << first;
    }
}

void tst_TimeInfo::systemZoneBeforeServerZone()
{
    QFETCH(bool, reset);
    TimeInfo info;
    if (reset) {
        info.ParseTzOffsetMap(ZoneTable());
        info.ParseCrvTimeZone(QStringLiteral("Taipei"), false);
        info.ResetToDefault();
    }
    // Each conversion is the first use of the zone in its row (Berlin, one hour ahead in January).
    QFETCH(QString, first);
    const QDateTime epoch = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    info.SetTimeSource(false);
    if (first == "shown") {
        const QDateTime shown = info.GetDateTimeFromUtc(0, false);
        QVERIFY(shown.isValid());
        QCOMPARE(shown.toString("hh:mm"), QStringLiteral("01:00"));
        QCOMPARE(shown.offsetFromUtc(), 3600);
    } else if (first == "clock text") {
        TimeInfo::SetClock(&FixedClock);
        info.ParseTimeDiff(QStringLiteral("1970/01/01 01:10:00"));
        // The system clock is restored before comparing, as a failed QCOMPARE returns at once and
        // would leave the fixed clock installed for later tests.
        TimeInfo::SetClock(nullptr);
        // 01:10 in Berlin is 600 s after the epoch, so the difference is 1714642887 - 600 =
        // 1714642287, which still fits an int.
        QCOMPARE(info.GetTimeDiff(), int(FixedClock() / 1000 - 600));
    } else if (first == "offset") {
        QCOMPARE(info.GetTimezoneOffsetMinutes(epoch, false), 60);
    } else {
        QCOMPARE(info.GetUtcInSecFromDateTime(QDateTime(QDate(1970, 1, 1), QTime(2, 0)), false), 3600u);
    }
    QCOMPARE(info.GetZoneInUse(), QTimeZone::systemTimeZone());
}

// "Now", the server's now and the clock difference all read the installed clock; without one
// they follow the system's again.
void tst_TimeInfo::installedClock_data()
{
    QTest::addColumn<bool>("clientTime");
    QTest::addColumn<qint64>("now");
    QTest::addColumn<qint64>("serverNow");
    QTest::addColumn<int>("offset");
    // The installed clock reads 09:41:27.6 UTC; the server's (Taipei) is a minute behind.
    const qint64 clock = Q_INT64_C(1714642887);
    // Under client time "now" is the installed clock unchanged, not corrected by the difference.
    // The offset is two hours because Berlin is on summer time in May.
    QTest::newRow("client time") << true << clock << clock - 60 << 2 * 3600;
    QTest::newRow("server time") << false << clock - 60 << clock - 60 << 8 * 3600;
}

void tst_TimeInfo::installedClock()
{
    QFETCH(bool, clientTime);
    // Must precede ParseTimeDiff, which measures against the installed clock: 17:40:27 in Taipei
    // is 09:40:27 UTC, 60 s behind.
    TimeInfo::SetClock(&FixedClock);
    TimeInfo info;
    info.ParseTzOffsetMap(ZoneTable());
    info.ParseCrvTimeZone(QStringLiteral("Taipei"), false);
    info.ParseTimeDiff(QStringLiteral("2024/05/02 17:40:27"));
    info.SetTimeSource(clientTime);
    const int diff = info.GetTimeDiff();
    const QDateTime now = info.CurrentDateTime();
    const QDateTime serverNow = info.CurrentServerDateTime();
    TimeInfo::SetClock(nullptr);
    QCOMPARE(diff, 60);
    QTEST(now.toSecsSinceEpoch(), "now");
    QTEST(serverNow.toSecsSinceEpoch(), "serverNow");
    QTEST(now.offsetFromUtc(), "offset");
    // The server's now is also shown in the zone of the selected source: under client time it is
    // the server's instant with Berlin's offset.
    QTEST(serverNow.offsetFromUtc(), "offset");
    // Removing the clock does not touch the stored difference; the server's now becomes the system
    // time less the same 60 s.
    QVERIFY(qAbs(info.CurrentServerDateTime().toSecsSinceEpoch() -
                 (QDateTime::currentSecsSinceEpoch() - info.GetTimeDiff())) <= 1);
}

QTEST_GUILESS_MAIN(tst_TimeInfo)
#include "tst_TimeInfo.moc"
