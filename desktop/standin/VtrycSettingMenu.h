#pragma once
// Stand-in: the client-settings pop-up menu (client settings, personal options and self-update
// layer). Replaced by that layer's menu; until then an empty pop-up anchored to its taskbar
// button that only records whether an update was announced. GUI thread only.

#include "widget/BorvFloatMenu.h"

class ScreenBase;

class VtrycSettingMenu : public BorvFloatMenu
{
public:
    VtrycSettingMenu(QWidget *button, ScreenBase *) : BorvFloatMenu(button) { setFixedSize(240, 120); }
    void SetHasUpdateNotification(bool hasUpdate) { m_hasUpdate = hasUpdate; }
    bool HasUpdateNotification() const { return m_hasUpdate; }

private:
    bool m_hasUpdate = false;
};
