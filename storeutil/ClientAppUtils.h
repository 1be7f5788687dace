#pragma once
// This client's identity towards the server: its client-type code (7, the desktop client), the
// client name kept under "Name" of the local client settings, the default name, and the table of
// what each client-type code carries (a default name, whether it has a name at all). The
// display texts of the codes are the connected-clients store's (webapi/ClientStatusStore).
//
// Names: GetName(true) fills an empty stored name with the default name and stores it; a name is
// valid when it is what the client name field accepts (IsValidName: at most kMaxNameLength
// characters, none of the name field's refused characters, no blank at either end, not empty).
// GUI thread only (the settings store is not shared across threads).

#include <QString>

class ClientAppUtils
{
public:
    static constexpr int kMaxNameLength = 32;

    ClientAppUtils() = delete;

    static int GetClientType();
    // The default name of this client's type.
    static QString GetDefaultName();
    // The default name of a type; empty for a type without one or outside the table.
    static QString GetDefaultName(int type);
    // The stored name; with takeDefault an empty one becomes GetDefaultName(), which is stored.
    static QString GetName(bool takeDefault);
    static void SetName(const QString &name);
    // Types 1, 2, 3, 7 and 8; false for any code outside the table.
    static bool IsTypeSupportName(int type);
    static bool IsValidName(const QString &name);
};
