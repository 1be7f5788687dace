#pragma once
// One clock for a test signed in to the simulator: the moment the server's present is held at
// (POST /__sim/stores/clock {"at": t}) is the client's clock too (TimeInfo::SetClock), both
// standing still, so that the day the client asks for and the server's recordings of it meet
// alike at every run. The moment of a run is today's date (UTC) at the time of day the variable
// VANTORY_TEST_TIME_OF_DAY gives ("hh:mm", UTC), 22:00 when it is unset: set, it runs the test at
// another hour of the day, and the tests that otherwise run on the wall clock (RecSimSession's)
// hold it too. Header-only; GUI thread.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTime>

#include "core/VTRYJson.h"
#include "store/TimeInfo.h"
#include "tests/common/SimServer.h"

class HeldPresent
{
public:
    // Whether the run names its time of day.
    static bool Asked() { return !qgetenv("VANTORY_TEST_TIME_OF_DAY").isEmpty(); }
    // Today (UTC) at the time of day of the run.
    static qint64 OfTheRun()
    {
        QTime at = QTime::fromString(QString::fromLatin1(qgetenv("VANTORY_TEST_TIME_OF_DAY")),
                                     QStringLiteral("hh:mm"));
        if (!at.isValid()) {
            at = QTime(22, 0);
        }
        return QDateTime(QDateTime::currentDateTimeUtc().date(), at, Qt::UTC).toSecsSinceEpoch();
    }
    // The server's present and the client's clock held at `at` (UTC seconds).
    static bool Hold(SimServer &sim, qint64 at)
    {
        Json::Value clock(Json::objectValue);
        clock["at"] = Json::Int64(at);
        Moment() = at;
        TimeInfo::SetClock(&ClockMs);
        return JsonIn(sim.Control("POST", QStringLiteral("/__sim/stores/clock"), clock), "success", false);
    }
    // The client's wall clock again (the server's present runs again with its reset).
    static void Release() { TimeInfo::SetClock(nullptr); }

private:
    static qint64 &Moment()
    {
        static qint64 at = 0;
        return at;
    }
    static qint64 ClockMs() { return Moment() * 1000; }
};
