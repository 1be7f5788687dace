#pragma once
// Stand-in for the notification settings' helpers (NotifyUtils), which replace this file when
// they land and keep StatusToString unchanged: the status suffix that lists append to a
// device's name. Camera and I/O module statuses are device statuses already; a speaker's status
// is turned into one first (SpeakerUtils::SpeakerStatus2DeviceStatus). GUI thread (texts).

#include <QString>

typedef int DEVICE_STATUS;

class NotifyUtils
{
public:
    NotifyUtils() = delete;

    // " (" + status word + ")" for an abnormal status (deleted 2, disconnected 3, disabled 7,
    // unrecognized 8, unknown 10, unavailable 12); empty for any other status.
    static QString StatusToString(const DEVICE_STATUS &status);
};
