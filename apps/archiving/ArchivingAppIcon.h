#pragma once
// One launch icon of the archiving list's "Applications" tab: an app of the registry's 48-pixel
// picture over a two-line caption, veiled while disabled, as the camera list's icons look
// (AppPanelIcon paints them). Shown at once and disabled; the list enables it while exactly one
// task is selected. Its tooltip is the caption. GUI thread only.

#include "desktop/icon/AppPanelIcon.h"

class ArchivingAppIcon : public AppPanelIcon
{
    Q_OBJECT
public:
    // imagePath: the picture's resource path (the app registry's icon path of the app).
    ArchivingAppIcon(QWidget *parent, const QString &imagePath, const QString &caption);
};
