#pragma once
// "Now" and "today" as the server sees them: the chosen time source (the local clock corrected
// by the server's clock difference, or the system clock) in the zone in use (the server's zone,
// or the system zone with the client clock). Date and time widgets ask here instead of the
// machine's own clock and zone. GUI thread only.

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

namespace ServerClock {
QDateTime Now();
QDate Today();
// The zone in which dates and times of day are shown and entered.
QTimeZone Zone();
// The moment of a wall-clock date and time of day in Zone(); invalid for an invalid date.
QDateTime MakeDateTime(const QDate &date, const QTime &time);
}  // namespace ServerClock
