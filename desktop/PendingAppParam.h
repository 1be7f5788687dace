#pragma once
// One launch that waits until the signed-in session's global data are loaded: the screen, app
// type and server id for WindowMgr::CreateApp, what to restore into the window, whether it is
// the user's default app, and the desktop-shortcut launch to run once it is open. A copyable
// value; GUI thread only.

#include <json/json.h>

#include "desktop/BorvAppDefs.h"

class ScreenBaseIf;

enum PENDING_TYPE : int
{
    PENDING_TYPE_NONE = 0,
    PENDING_TYPE_SHORTCUT = 1,             // run the launch parameters as a desktop shortcut
    PENDING_TYPE_STANDALONE_SHORTCUT = 2,  // the same, then the stand-alone window style
};

class PendingAppParam
{
public:
    // restore: what to restore into the window (null: nothing).
    PendingAppParam(ScreenBaseIf *screen, BORV_APP type, int id, const Json::Value &restore,
                    bool isDefaultApp)
        : screen(screen), type(type), id(id), restore(restore), isDefaultApp(isDefaultApp)
    {
    }
    virtual ~PendingAppParam() = default;
    PendingAppParam(const PendingAppParam &) = default;
    PendingAppParam &operator=(const PendingAppParam &) = default;

    ScreenBaseIf *screen;
    BORV_APP type;
    int id;
    Json::Value restore;
    bool isDefaultApp;
    PENDING_TYPE pendingType = PENDING_TYPE_NONE;
    Json::Value launchParams;
};
