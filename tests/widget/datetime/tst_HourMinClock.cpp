// Hour-minute picker (lists by step and width, import fallbacks, UTC shown in the server's zone,
// dirty of shown parts only) and the digital clock (server's time and zone, English date line,
// first tick, no refresh while hidden, no timer while its window is hidden).

#include <QSignalSpy>
#include <QtTest>

#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/TestSupport.h"
#include "widget/datetime/BorvDateTimeLabel.h"
#include "widget/datetime/BorvDigitalClock.h"
#include "widget/datetime/BorvHourMinPicker.h"
#include "widget/input/BorvComboBox.h"

namespace {

constexpr int kServerOffsetSec = -3 * 3600 - 1800;  // UTC-03:30
constexpr int kServerAheadSec = 5 * 3600 + 17 * 60;

QStringList Texts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) {
        texts.append(box->itemText(i));
    }
    return texts;
}

QDateTime ServerNow()
{
    return QDateTime::currentDateTimeUtc().addSecs(kServerAheadSec).toOffsetFromUtc(kServerOffsetSec);
}

}  // namespace

class TestHourMinClock : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv("TZ", "Asia/Tokyo");
        tzset();
        QVERIFY(InitKitTestEnv());
        GlobalStore::InitGlobalStore();
        TimeInfo *info = GlobalStore::GetTimeInfo();
        info->ParseTzOffsetMap(QVariantList{QVariant(QVariantList{"Newfoundland", -210, "(GMT-03:30) NF"})});
        info->ParseCrvTimeZone(QStringLiteral("Newfoundland"), false);
        info->SetTimeSource(false);
        info->ParseTimeDiff(ServerNow().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")));
        QCOMPARE(info->GetServerZone().offsetFromUtc(QDateTime::currentDateTimeUtc()), kServerOffsetSec);
    }

    void lists_data()
    {
        QTest::addColumn<int>("hourStep");
        QTest::addColumn<int>("minuteStep");
        QTest::addColumn<int>("minuteDigits");
        QTest::addColumn<int>("hours");
        QTest::addColumn<QStringList>("minutes");
        QTest::newRow("defaults") << 1 << 1 << 2 << 24 << QStringList();
        QTest::newRow("quarters") << 1 << 15 << 2 << 24 << QStringList{"00", "15", "30", "45"};
        QTest::newRow("three-digit minutes, two-hour steps")
            << 2 << 20 << 3 << 12 << QStringList{"000", "020", "040"};
    }
    void lists()
    {
        QFETCH(int, hourStep);
        QFETCH(int, minuteStep);
        QFETCH(int, minuteDigits);
        QFETCH(QStringList, minutes);
        HourMinPickerParams params;
        params.hourStep = hourStep;
        params.minuteStep = minuteStep;
        params.minuteDigits = minuteDigits;
        BorvHourMinPicker picker(nullptr, params);
        QTEST(picker.GetHourBox()->count(), "hours");
        QCOMPARE(picker.GetHourBox()->itemText(0), QStringLiteral("00"));
        if (minutes.isEmpty()) {
            QCOMPARE(picker.GetMinuteBox()->count(), 60);
            QCOMPARE(picker.GetMinuteBox()->itemText(59), QStringLiteral("59"));
        } else {
            QCOMPARE(Texts(picker.GetMinuteBox()), minutes);
        }
    }

    void import_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QTime>("shown");
        QTest::addColumn<QString>("logged");
        QTest::newRow("listed") << QTime(10, 15) << QTime(10, 15) << QString();
        QTest::newRow("minute not listed") << QTime(10, 7) << QTime(10, 0) << "Selecting min '7' failed";
    }
    void import()
    {
        QFETCH(QTime, time);
        QFETCH(QString, logged);
        JournalCapture journal;
        HourMinPickerParams params;
        params.minuteStep = 5;
        BorvHourMinPicker picker(nullptr, params);
        picker.ImportLocalTime(time);
        QTEST(picker.Export(), "shown");
        if (!logged.isEmpty()) {
            QVERIFY(journal.Contains(logged));
        }
    }

    void importUtcShowsServerZone()
    {
        BorvHourMinPicker picker(nullptr);
        // 23:30 UTC is 20:00 at UTC-03:30 (and 08:30 on this machine's clock).
        picker.ImportUtcDateTime(QDateTime(QDate(2024, 5, 2), QTime(23, 30), Qt::UTC));
        QCOMPARE(picker.Export(), QTime(20, 0));
    }

    void disabledTextExportsMidnight()
    {
        BorvHourMinPicker picker(nullptr);
        picker.ImportLocalTime(QTime(7, 45));
        picker.ShowDisabledText();
        QCOMPARE(picker.GetHourBox()->currentIndex(), -1);
        QCOMPARE(picker.Export(), QTime(0, 0));
    }

    void hiddenPartIsNeverDirty()
    {
        HourMinPickerParams params;
        params.showMinute = false;
        BorvHourMinPicker picker(nullptr, params);
        picker.CommitChange();
        QVERIFY(picker.GetColon()->isHidden());
        picker.GetMinuteBox()->setCurrentIndex(30);
        QVERIFY(!picker.IsDirty());
        picker.GetHourBox()->setCurrentIndex(3);
        QVERIFY(picker.IsDirty());
        picker.Revert();
        QVERIFY(!picker.IsDirty());
    }

    void clockShowsServerTime()
    {
        BorvDigitalClock clock;
        // Not shown, it reads no time; shown, it has the time before its first tick.
        QVERIFY(clock.GetHourLabel()->text().isEmpty());
        // The server's day may turn while the clock is shown: the texts are of a moment between
        // the two reads, their date of either.
        const QDateTime before = ServerNow();
        clock.show();
        const QDateTime now = ServerNow();
        QVERIFY(!clock.GetHourLabel()->text().isEmpty());
        QVERIFY(clock.GetDateLabel()->property("blDate").toBool());
        QVERIFY(!clock.GetHourLabel()->property("blDate").toBool());
        const QString date = clock.GetDateLabel()->text();
        const QDate day = QDate::fromString(date.left(10), QStringLiteral("yyyy/MM/dd"));
        QVERIFY2(day == before.date() || day == now.date(), qPrintable(date + " vs " + now.toString()));
        const QString shown = clock.GetHourLabel()->text() + ":" + clock.GetMinuteLabel()->text();
        const QDateTime at =
            QDateTime(day, QTime::fromString(shown, QStringLiteral("HH:mm")), now.timeZone());
        QVERIFY2(qAbs(at.secsTo(now)) <= 90, qPrintable(shown + " vs " + now.toString()));
        QCOMPARE(date.mid(11),
                 QLocale(QLocale::English).dayName(day.dayOfWeek(), QLocale::ShortFormat).toUpper());
    }

    void hiddenClockKeepsItsTexts()
    {
        BorvDigitalClock clock;
        clock.show();
        clock.UpdateDateTime();
        QVERIFY(!clock.GetSecondLabel()->text().isEmpty());
        // A tick of the refresh timer, delivered as the timer would (also once it is stopped).
        const int timerId = clock.GetRefreshTimerId();
        QVERIFY(timerId != 0);
        const auto tick = [&clock, timerId] {
            QTimerEvent event(timerId);
            QCoreApplication::sendEvent(&clock, &event);
        };
        clock.GetSecondLabel()->setText(QStringLiteral("xx"));
        tick();
        QVERIFY(clock.GetSecondLabel()->text() != QStringLiteral("xx"));
        clock.GetSecondLabel()->setText(QStringLiteral("xx"));
        clock.hide();
        tick();
        tick();
        QCOMPARE(clock.GetSecondLabel()->text(), QStringLiteral("xx"));
        // Shown again, it shows the time of now, not the one it was hidden at.
        clock.show();
        QVERIFY(clock.GetSecondLabel()->text() != QStringLiteral("xx"));
    }

    // The live view's window is built hidden in advance and goes back into hiding when closed:
    // its clock must not wake the client there.
    void clockTicksOnlyWhileItsWindowShows()
    {
        QWidget window;
        auto *clock = new BorvDigitalClock(&window);
        QCOMPARE(TestSupport::RunningTimers(&window), QStringList());
        window.show();
        QCOMPARE(TestSupport::RunningTimers(&window).size(), 1);
        QVERIFY(!clock->GetSecondLabel()->text().isEmpty());
        window.hide();
        QCOMPARE(TestSupport::RunningTimers(&window), QStringList());
        QCOMPARE(clock->GetRefreshTimerId(), 0);
        // A tick already queued when the window hid changes nothing.
        clock->GetSecondLabel()->setText(QStringLiteral("xx"));
        clock->UpdateDateTime();
        QCOMPARE(clock->GetSecondLabel()->text(), QStringLiteral("xx"));
        window.show();
        QCOMPARE(TestSupport::RunningTimers(&window).size(), 1);
        QVERIFY(clock->GetSecondLabel()->text() != QStringLiteral("xx"));
    }

    void clockSize() { QCOMPARE(BorvDigitalClock().size(), QSize(197, 71)); }
};

QTEST_MAIN(TestHourMinClock)
#include "tst_HourMinClock.moc"
