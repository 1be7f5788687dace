#pragma once
// One icon of the camera list's applications tab: the app's 48-pixel picture over a two-line
// caption in a flat 100 x 90 button, veiled in translucent grey while disabled (AppPanelIcon
// paints them). The icon starts hidden and disabled; the list shows and enables it for the
// selected camera. Its tooltip is the caption, or while disabled the disabled tooltip text.
// GUI thread only.

#include "desktop/icon/AppPanelIcon.h"

class CamAppIcon : public AppPanelIcon
{
    Q_OBJECT
public:
    // iconName: the picture's file name in the camera apps' image folder ("PTZ_48.png").
    CamAppIcon(QWidget *parent, const QString &iconName, const QString &text);
};
