#pragma once
// Stand-in: the least of the point-of-sale helpers that the camera status path shows: the text
// of a POS device status. Replaced by the transactions layer's POS utilities, which keep this
// name and these texts.

#include <QString>

// POS device status as the server and the status stream send it.
typedef int POS_STATUS;

class PosUtils
{
public:
    PosUtils() = delete;

    // 0 "Normal", 1 "Disconnected", 2 "Disabled", 3 "Deleted", 4 "Others", 5 "Configuring",
    // 6 "Activating", 7 "Stopping", 8 "Migrating", 9 and any other status "Unknown".
    static QString GetPosStatusStr(POS_STATUS status);
};
