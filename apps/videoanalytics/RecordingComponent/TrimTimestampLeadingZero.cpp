/*
 * Counts leading zeros and colons up to a cap, then cuts them in one step; "10:00:00" loses
 * nothing, "01:00:00" one character.
 */
#include "apps/videoanalytics/RecordingComponent/TrimTimestampLeadingZero.h"

QString TrimTimestampLeadingZero(const QString &text)
{
    constexpr int kMaxTrimmed = 4;
    int trimmed = 0;
    while (trimmed < kMaxTrimmed && trimmed < text.size() &&
           (text.at(trimmed) == QLatin1Char('0') || text.at(trimmed) == QLatin1Char(':'))) {
        ++trimmed;
    }
    return text.mid(trimmed);
}
