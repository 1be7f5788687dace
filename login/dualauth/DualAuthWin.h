#pragma once
// The dual-authentication panel in a framed program window, for login hosts that show their
// dialogs as windows (the login screen of a local display). The header's close button cancels
// like the panel's Cancel; the window masks itself while the choice is on its way and deletes
// itself when closed. GUI thread only.

#include "widget/window/BorvBaseWindow.h"

class DualAuthInitHelper;
class DualAuthPanel;

class DualAuthWin : public BorvBaseWindow
{
    Q_OBJECT
public:
    explicit DualAuthWin(DualAuthInitHelper *helper);

    DualAuthPanel *GetPanel() const { return m_panel; }

private:
    DualAuthPanel *m_panel = nullptr;
};
