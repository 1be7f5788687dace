/*
 * Converts between UTC seconds and the dates and times shown to the user, on this computer's clock
 * and zone or on the server's. The session slot fills the zone table, then sets the server's zone
 * from it, then reads the server time in that zone; a push repeats the last two steps. m_timeDiff
 * is this computer's clock minus the server's, in seconds, so it is added to reach client time and
 * subtracted to reach server time. ResetToDefault puts back all the state the conversions and
 * parsers share.
 */
#include "store/TimeInfo.h"

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"

namespace TimeInfoFile {
const int kCmdTaskqueueUpdate = 1;  // push command "taskqueueUpdate"
const char kServerTimeFormat[] = "yyyy/MM/dd hh:mm:ss";
qint64 (*g_clock)() = nullptr;
}  // namespace TimeInfoFile

qint64 TimeInfo::ClockMs()
{
    return TimeInfoFile::g_clock ? TimeInfoFile::g_clock() : QDateTime::currentMSecsSinceEpoch();
}

void TimeInfo::SetClock(qint64 (*clock)())
{
    TimeInfoFile::g_clock = clock;
}

TimeInfo::TimeInfo(QObject *parent) : QObject(parent)
{
    // Gives m_useClientTime and m_timeDiff their first values, as neither has an initializer in
    // the class, so it has to come before the link to the pushes.
    ResetToDefault();
    StorePushLink::Connect(this);
}

TimeInfo::~TimeInfo() = default;

QTimeZone TimeInfo::GetServerZone() const
{
    // An invalid zone means "not looked up yet". The result is kept, so a later change of the
    // system zone does not show here until a reset.
    if (!m_serverZone.isValid()) {
        m_serverZone = QTimeZone::systemTimeZone();
    }
    return m_serverZone;
}

QTimeZone TimeInfo::GetZoneInUse() const
{
    return m_useClientTime ? QTimeZone::systemTimeZone() : GetServerZone();
}

QDateTime TimeInfo::GetDateTimeFromUtc(qint64 utcSec, bool applyTimeDiff) const
{
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "UtcTimeInSec:%lld m_TimeDiff:%d blApplyTimeDiff:%d",
             static_cast<long long>(utcSec), m_timeDiff, applyTimeDiff ? 1 : 0);
    // With a difference of 100, second 1000 becomes 1100 on the client's clock and stays 1000 on
    // the server's, where ApplyDiff is false whatever the caller asked.
    const qint64 secs = utcSec + (ApplyDiff(applyTimeDiff) ? m_timeDiff : 0);
    if (m_useClientTime) {
        return QDateTime::fromSecsSinceEpoch(secs, Qt::LocalTime);
    }
    return QDateTime::fromSecsSinceEpoch(secs, GetServerZone());
}

unsigned TimeInfo::GetUtcInSecFromDateTime(const QDateTime &dt, bool applyTimeDiff) const
{
    return GetUtcInSecFromDateTime(dt, applyTimeDiff, GetZoneInUse());
}

// Takes the date and time fields of dt as if they were UTC, then subtracts the zone's offset. For
// 12:00 in a zone at +8 hours, 12:00 UTC less 28800 seconds gives 04:00 UTC. The clock difference
// comes off last, undoing what GetDateTimeFromUtc adds.
unsigned TimeInfo::GetUtcInSecFromDateTime(const QDateTime &dt, bool applyTimeDiff,
                                           const QTimeZone &zone) const
{
    const int offset = zone.offsetFromUtc(dt);
    const QDateTime asUtc(dt.date(), dt.time(), Qt::UTC);
    qint64 result = asUtc.toMSecsSinceEpoch() / 1000 - offset;
    if (ApplyDiff(applyTimeDiff)) {
        result -= m_timeDiff;
    }
    // For the log only: the result above used the offset of the given zone, not the system's.
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "sys offset %d",
             QTimeZone::systemTimeZone().offsetFromUtc(asUtc));
    // Checked after the clock difference too, so that no difference wraps a time around.
    if (result < 0 || result > 4294967294LL) {
        return kInvalidUtc;
    }
    return static_cast<unsigned>(result);
}

QString TimeInfo::GetDateTimeString(unsigned utcSec, const QString &format) const
{
    return GetDateTimeFromUtc(utcSec, true).toString(format);
}

int TimeInfo::GetTimezoneOffsetMinutes(const QDateTime &dt, bool applyTimeDiff) const
{
    // The clock difference counts as part of the offset: +8 hours with a difference of 90 seconds
    // is 28890 seconds, which the whole-number division turns into 481 minutes.
    const int seconds = GetZoneInUse().offsetFromUtc(dt) + (ApplyDiff(applyTimeDiff) ? m_timeDiff : 0);
    return seconds / 60;
}

QDateTime TimeInfo::CurrentDateTime() const
{
    qint64 now = ClockMs() / 1000;
    if (!m_useClientTime) {
        // ClockMs reads this computer's clock, so taking off the difference gives the server's
        // present moment. The conversion below is then told not to apply it again.
        now -= m_timeDiff;
    }
    return GetDateTimeFromUtc(now, false);
}

QDateTime TimeInfo::CurrentServerDateTime() const
{
    return GetDateTimeFromUtc(ClockMs() / 1000 - m_timeDiff, false);
}

void TimeInfo::ResetToDefault()
{
    m_useClientTime = true;
    m_timeDiff = 0;
    // The system zone, looked up when first needed (GetServerZone): the look-up reads the zone
    // files, and the first reset comes with the store, before the sign-in window shows.
    m_serverZone = QTimeZone();
    // The next session brings its own table; nothing of this server's stays behind.
    m_zoneTable.clear();
}

void TimeInfo::ParseTimeDiff(const QString &serverTime)
{
    QDateTime serverNow = QDateTime::fromString(serverTime, QLatin1String(TimeInfoFile::kServerTimeFormat));
    if (!serverNow.isValid()) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Failed to parse server time [%s]",
                 serverTime.toUtf8().constData());
        return;
    }
    // Changes only the zone the text is read in; the date and time fields stay as parsed. The
    // server's zone must therefore be set before this runs, or the difference is off by the gap
    // between the zones.
    serverNow.setTimeZone(GetServerZone());
    // Positive when this computer is ahead: a local clock at 1000100 and a server time of 1000000
    // give 100.
    m_timeDiff = static_cast<int>(ClockMs() / 1000 - serverNow.toMSecsSinceEpoch() / 1000);
}

// Adds to the table without emptying it: a known id is overwritten, other ids stay. Entries that
// are not lists or have fewer than three values are skipped. An offset of 480 minutes is stored as
// 28800 seconds.
void TimeInfo::ParseTzOffsetMap(const QList<QVariant> &zoneData)
{
    for (const QVariant &element : zoneData) {
        if (!element.canConvert<QVariantList>()) {
            continue;
        }
        const QVariantList values = element.toList();
        if (values.size() < 3) {
            continue;
        }
        CustomTzInfo info;
        info.id = values.at(0).toString().toUtf8();
        info.offsetSec = values.at(1).toInt() * 60;
        info.name = values.at(2).toString();
        m_zoneTable.insert(info.id, info);
    }
}

void TimeInfo::ParseCrvTimeZone(const QString &zoneName, bool daylightSaving)
{
    const QByteArray id = zoneName.toUtf8();
    auto it = m_zoneTable.constFind(id);
    if (it == m_zoneTable.constEnd()) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Failed to set timezone as [%s]", id.constData());
        return;
    }
    const int offset = it.value().offsetSec + (daylightSaving ? 3600 : 0);
    // The zone has one fixed offset and no daylight-saving rules of its own, so a change of season
    // takes effect only through another call with the new flag. A 60-minute entry with daylight
    // saving gives 7200 seconds.
    QTimeZone zone(QByteArrayLiteral("CrvTimeZone"), offset, it.value().name, it.value().name,
                   QLocale::AnyCountry, QString());
    if (!zone.isValid()) {
        // An offset outside what a zone can hold (beyond 14 hours) keeps the previous zone.
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Failed to set timezone as [%s]", id.constData());
        return;
    }
    m_serverZone = zone;
}

void TimeInfo::SlotUpdateTimeFromSession()
{
    BorvSessionData *session = GlobalStore::GetSession();
    // The order matters: the zone is looked up in the table filled here, and the server time is
    // read in that zone.
    ParseTzOffsetMap(session->GetListData(QStringLiteral("ZONE_DATA"), QList<QVariant>()));
    const bool daylightSaving = session->GetBoolData(QStringLiteral("IS_DAYLIGHT_SAVING"), false);
    ParseCrvTimeZone(session->GetStrData(QStringLiteral("VTRY_TIMEZONE"), QString()), daylightSaving);
    ParseTimeDiff(session->GetStrData(QStringLiteral("VTRY_CRV_TIME"), QString()));
}

void TimeInfo::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData)
{
    if (static_cast<int>(CmdType) != TimeInfoFile::kCmdTaskqueueUpdate || !jsonData.isObject() ||
        !jsonData.isMember("crvTimezone") || !jsonData.isMember("crvTime")) {
        return;
    }
    // A push brings a zone name but no table, so the name is looked up among the entries loaded
    // from the session. A missing daylight-saving flag counts as off.
    ParseCrvTimeZone(QString::fromStdString(JsonIn(jsonData, "crvTimezone", "")),
                     JsonIn(jsonData, "blDaylightSaving", false));
    ParseTimeDiff(QString::fromStdString(JsonIn(jsonData, "crvTime", "")));
}
