#pragma once
// Times and durations as the texts that lists, players and history views show.

#include <QString>
#include <ctime>

// A moment the server stored (UTC seconds) in the zone in use, with the clock correction applied.
QString GetFormatedDateTime(qint64 utcSeconds, bool timeOnly, bool withSeconds, bool keep24Hour,
                            bool alwaysDate);
QString GetTimeString(unsigned seconds, bool minutesOnly, bool noHourPadding);
QString SecToDurationStr(int seconds);
int GetTimezoneOffset(bool withClockOffset);
// Thread-safe local-time conversion into the caller's record.
tm *localtime_s(const time_t *when, tm *out);
