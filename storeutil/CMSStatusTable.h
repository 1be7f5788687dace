#pragma once
// The texts, colours and tests of central-management states, below the apps so that the
// desktop's lock panel, the task queue and the stores read the same table as the
// central-management app: a recording server's connection status (text, error text, colour,
// verification state), the failover status and reason texts, and the package, volume and
// "other states" tests of a server record. Constant tables read on the GUI thread; a code no
// table holds gives an empty text, an invalid colour or verification state -1, never an error.

#include <QColor>
#include <QString>

#include "storeutil/CMSDefs.h"

class CMSStatusTable
{
public:
    CMSStatusTable() = delete;

    // The row's colour (skin module GENERAL, read at each call); invalid for an unknown code.
    static QColor ConnStatus2Color(int status);
    static QString ConnStatus2String(int status);
    static QString ConnStatus2ErrMsg(int status);
    // 1 verified (0), -5 no access (5), -4 not an administrator (10), -7 exists already (12),
    // -1 for every other code.
    static int ConnStatus2AuthStatus(int status);
    // Whether the code is a row of the status table.
    static bool IsKnownStatus(int status);
    // "Failed over" for 1, 2 and 4, "None" for 0; empty otherwise (callers pass failed-over
    // codes only).
    static QString FailoverStatus2String(int failoverStatus);
    // The reason text; "None" for a code the table does not hold (the reason comes from a
    // server, and a reason the client does not know is no reason it can name).
    static QString FailoverReason2String(int reason);

    static bool IsPkgDisabled(int pkgStatus);     // 2, 8, 9
    static bool IsPkgUpgrating(int pkgStatus);    // 5
    static bool IsPkgUninstalled(int pkgStatus);  // 3, 4, 7
    // The record belongs to the category of other states (key 22) unless it is failed over.
    static bool IsOthersServerStatus(int status, int pkgStatus, int volStatus);
};
