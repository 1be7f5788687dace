#pragma once
// What the signed-in user may do: privilege class tests, operation flags from the session
// string "INA_OPER", an item's edit privilege, and the decoder stand-alone flag. No state of
// its own; GUI thread.

#include "store/BorvGlobalInfo.h"

class QWidget;

// Privilege the server attaches to one item (layout, e-map); bit 0 allows editing.
typedef int ITEM_PRIV_TYPE;

class PrivUtils
{
public:
    PrivUtils() = delete;

    static PRIV_AUTH_FLAG GetUserPriv();
    // Class tests compare for equality; a class of 3 is none of them.
    static bool IsAdmin();
    static bool IsManager();
    static bool IsViewer();
    static bool HasMgrPriv();
    static bool IsOperAllow(PRIV_OPER_SETTING oper);
    static bool HasEditPriv(ITEM_PRIV_TYPE priv);
    static bool IsLmxStandaloneMode();
    // Enables (shows) w exactly when enable (visible) is true and the user is an administrator.
    static void SetEnableByAdmin(QWidget *w, bool enable);
    static void SetVisibleByAdmin(QWidget *w, bool visible);
};
