#pragma once
// For tests signed in to the simulator: while it lives, the server's clock is in use, in a zone
// of UTC+13 ("Tongatapu", added to the zone table), about two days behind this computer's and at
// noon of its day, and the machine's zone is UTC-10 (TZ): the server's date is then never the
// machine's, 13 to 37 hours apart, at any hour the test runs. Gone, it puts back TZ, the
// session's zone and clock, and the time source. Header-only; GUI thread.
#include <QByteArray>
#include <QDateTime>
#include <QVariantList>

#include <ctime>

#include "store/TimeInfo.h"
#include "tests/common/ServerNoon.h"

class ServerApart
{
public:
    explicit ServerApart(TimeInfo *time)
        : m_time(time),
          m_zone(qgetenv("TZ")),
          m_hadZone(qEnvironmentVariableIsSet("TZ")),
          m_clientTime(time->IsUseClientTime())
    {
        constexpr int kOffset = 13 * 3600;
        qputenv("TZ", "Pacific/Honolulu");
        tzset();
        time->ParseTzOffsetMap(QVariantList{QVariant(QVariantList{"Tongatapu", 780, "(GMT+13:00) Nuku'alofa"})});
        time->ParseCrvTimeZone(QStringLiteral("Tongatapu"), false);
        time->SetTimeSource(false);
        time->ParseTimeDiff(QDateTime::currentDateTimeUtc()
                                .addSecs(ServerNoon::AheadSec(-2 * 86400, kOffset))
                                .toOffsetFromUtc(kOffset)
                                .toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")));
    }
    ~ServerApart()
    {
        if (m_hadZone) {
            qputenv("TZ", m_zone);
        } else {
            qunsetenv("TZ");
        }
        tzset();
        m_time->SlotUpdateTimeFromSession();
        m_time->SetTimeSource(m_clientTime);
    }
    ServerApart(const ServerApart &) = delete;
    ServerApart &operator=(const ServerApart &) = delete;

private:
    TimeInfo *m_time;
    QByteArray m_zone;
    bool m_hadZone;
    bool m_clientTime;
};
