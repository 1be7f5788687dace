#pragma once
// One launch icon of the archiving list's "Applications" tab: the camera list's application icon
// (an app's 48-pixel picture over a two-line caption, veiled while disabled) for an app of the
// registry, shown at once; the list enables it while exactly one task is selected. GUI thread only.

#include "apps/camera/list/CamAppIcon.h"

class ArchivingAppIcon : public CamAppIcon
{
    Q_OBJECT
public:
    // imagePath: the picture's resource path (the app registry's icon path of the app).
    ArchivingAppIcon(QWidget *parent, const QString &imagePath, const QString &caption);
};
