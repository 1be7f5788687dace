#pragma once
// How one app window is reopened after sign-in: the app type and the window-state object saved
// when the user signed out ("screenId", "pageX", "pageY", "width", "height", "minimized",
// "maximized" and whatever the window added). The window manager replays a list of them.
//
// Contract: a default-made one is invalid (type -1, empty object). Copied by value. GetScreen()
// finds the saved screen, else the screen with the lowest id, else null (no screen exists yet:
// the caller skips the entry). GUI thread for GetScreen().

#include <QRect>

#include <json/json.h>

#include "desktop/BorvAppDefs.h"

class ScreenBaseIf;

class RestoreParam
{
public:
    RestoreParam() = default;
    RestoreParam(BORV_APP type, const Json::Value &windowState);
    virtual ~RestoreParam() = default;

    bool IsValid() const { return m_type != static_cast<BORV_APP>(-1); }
    BORV_APP GetAppType() const { return m_type; }
    bool IsMinimized() const;
    bool IsMaximized() const;
    QRect GetRect() const;
    Json::Value GetParamJson() const { return m_state; }
    ScreenBaseIf *GetScreen() const;

private:
    BORV_APP m_type = static_cast<BORV_APP>(-1);
    Json::Value m_state = Json::Value(Json::objectValue);
};
