// Date widgets against the simulator: with the server's zone, clock and formats moved by the
// test control (none of them the machine's), the date field, the date-time field and the clock
// show the server's today, time and formats once the session is loaded.

#include <json/json.h>

#include <QSignalSpy>
#include <QtTest>

#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/ServerNoon.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/datetime/BorvDateTimeLabel.h"
#include "widget/datetime/BorvDigitalClock.h"
#include "widget/datetime/BorvTimeField.h"

namespace {

// Newfoundland (UTC-03:30) with daylight saving: UTC-02:30; the clock three days behind, give or
// take half a day, at noon of the server's day when the test starts, so that the server's "today"
// cannot turn while the test runs (the machine's date, UTC+05:30, is always days ahead).
constexpr int kServerOffsetSec = -150 * 60;
qint64 g_widgetsSimServerBehindSec = 3 * 86400;

QDateTime ServerNow()
{
    return QDateTime::currentDateTimeUtc()
        .addSecs(-g_widgetsSimServerBehindSec)
        .toOffsetFromUtc(kServerOffsetSec);
}

}  // namespace

class TestDateWidgetsSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv("TZ", "Asia/Kolkata");
        tzset();
        QVERIFY(InitKitTestEnv());
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();

        Json::Value signin(Json::objectValue);
        signin["account"] = "admin";
        const QString sid = QString::fromStdString(
            m_sim.Control("POST", QStringLiteral("/__sim/stores/signin"), signin)["data"]["sid"].asString());
        QVERIFY(!sid.isEmpty());
        GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(), sid, false,
                                                        QString(), QString());

        Json::Value clock(Json::objectValue);
        clock["zone"] = "Newfoundland";
        clock["dst"] = true;
        g_widgetsSimServerBehindSec = -ServerNoon::AheadSec(-3 * 86400, kServerOffsetSec);
        clock["offset_sec"] = Json::Int64(-g_widgetsSimServerBehindSec);
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/stores/clock"), clock)["success"].asBool());
        Json::Value formats(Json::objectValue);
        formats["date_format"] = "d.m.Y";
        formats["time_format"] = "h:i a";
        const Json::Value set = m_sim.Control("POST", QStringLiteral("/__sim/stores/formats"), formats);
        QCOMPARE(QString::fromStdString(set["data"]["TIME_FORMAT"].asString()), QStringLiteral("h:i a"));

        BorvSessionData *session = GlobalStore::GetSession();
        QSignalSpy loaded(session, &BorvSessionData::SigInfoChanged);
        QVERIFY(session->Load() > 0);
        QVERIFY(loaded.wait(TestSupport::kWaitMs));
        TimeInfo *time = GlobalStore::GetTimeInfo();
        time->SlotUpdateTimeFromSession();
        time->SetTimeSource(false);
        QCOMPARE(time->GetServerZone().offsetFromUtc(QDateTime::currentDateTimeUtc()), kServerOffsetSec);
    }
    void cleanupTestCase()
    {
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }

    void dateFieldShowsServerToday()
    {
        BorvDateField field(nullptr, true);
        QCOMPARE(field.GetDate(), ServerNow().date());
        QVERIFY(field.GetDate() != QDate::currentDate());
        QCOMPARE(field.text(), ServerNow().date().toString(QStringLiteral("dd.MM.yyyy")));
    }

    void dateTimeFieldUsesServerFormatsAndZone()
    {
        BorvDateTimeField field(nullptr);
        field.GetDateField()->SetDate(QDate(2024, 5, 2));
        BorvTimeField *time = field.GetTimeField();
        time->setCurrentIndex(time->findText(QStringLiteral("13:15")));
        QCOMPARE(field.GetConditionValue(), QStringList{QStringLiteral("02.05.2024 01:15 pm")});
        // 13:15 at UTC-02:30 is 15:45 UTC.
        QCOMPARE(field.GetUtcTimestamp(false),
                 QDateTime(QDate(2024, 5, 2), QTime(15, 45), Qt::UTC).toSecsSinceEpoch());
    }

    void clockShowsServerTime()
    {
        BorvDigitalClock clock;
        clock.show();
        QTRY_VERIFY_WITH_TIMEOUT(!clock.GetMinuteLabel()->text().isEmpty(), BorvDigitalClock::kRefreshMs * 3);
        const QDateTime now = ServerNow();
        const QTime shown = QTime::fromString(clock.GetHourLabel()->text() + clock.GetMinuteLabel()->text(),
                                              QStringLiteral("HHmm"));
        const int apart = qAbs(shown.secsTo(now.time()));
        QVERIFY2(apart <= 120 || apart >= 86400 - 120,
                 qPrintable(shown.toString() + " vs " + now.toString()));
        QCOMPARE(clock.GetDateLabel()->text().left(10), now.toString(QStringLiteral("yyyy/MM/dd")));
    }

private:
    SimServer m_sim;
};

QTEST_MAIN(TestDateWidgetsSim)
#include "tst_DateWidgetsSim.moc"
