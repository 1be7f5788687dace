/*
 * Holds the process-wide pointer to the bridge in use and the fallback answers of the base class.
 */
#include "core/UtilsStoreBridge.h"

#include <atomic>

namespace UtilsStoreBridgeFile {
UtilsStoreBridge g_default;
// Starts at the default, and Install() turns null back into it, so callers of Get() need no null
// check.
std::atomic<UtilsStoreBridge *> g_current{&g_default};
}  // namespace UtilsStoreBridgeFile

UtilsStoreBridge *UtilsStoreBridge::Get()
{
    return UtilsStoreBridgeFile::g_current.load();
}

void UtilsStoreBridge::Install(UtilsStoreBridge *bridge)
{
    UtilsStoreBridgeFile::g_current = bridge ? bridge : &UtilsStoreBridgeFile::g_default;
}

QString UtilsStoreBridge::GetSessionStr(const QString &, const QString &def) const
{
    return def;
}

QDateTime UtilsStoreBridge::GetDateTimeFromUtc(qint64 utcSeconds, bool) const
{
    return QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::LocalTime);
}

QDateTime UtilsStoreBridge::CurrentDateTime() const
{
    return QDateTime::currentDateTime();
}

int UtilsStoreBridge::GetTimezoneOffsetMinutes(const QDateTime &dateTime, bool) const
{
    // Seconds to minutes: 19800 gives 330; zones west of UTC give negative values.
    return dateTime.offsetFromUtc() / 60;
}
