#pragma once
// Shortens an "hh:mm:ss" time for the adjuster's playback texts: a leading run of "0" and ":"
// characters goes, at most 4 characters of it, so "00:01:23" reads "1:23" and "00:00:05" "0:05";
// a text that starts otherwise is returned as it is.

#include <QString>

QString TrimTimestampLeadingZero(const QString &text);
