#pragma once
// The status of a user account as a list row shows it: its text and its colour.
// Status values: 1 normal, 2 disabled, 3 expired, 4 enabled until the expiry date.

#include <QString>

class User
{
public:
    // Empty for 1 and unknown values; for 4 "Expires on " and the date (two blanks between).
    static QString GetStatusRenderStr(int status, const QString &date);
    // The skin's colour of the status, as "#RRGGBB".
    static QString GetStatusColorHex(int status);
};

// A desktop-shortcut launch of the user list, kept until the user data has arrived.
struct UserCustomLaunchParam
{
    UserCustomLaunchParam() { Clear(); }
    void Clear()
    {
        categoryType = -1;
        categoryEntry = -1;
        selectUserId = -1;
        pending = false;
    }

    int categoryType;
    int categoryEntry;
    int selectUserId;
    bool pending;
};
