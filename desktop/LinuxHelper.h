#pragma once
// The platform helper of the desktop client: the shell has exactly one screen, id 0 on video
// output 0 at (0, 0), 1280 x 660, so the main window has one desktop and cannot be made smaller
// than that. No state of its own; GUI thread in practice.

#include "desktop/PlatformHelper.h"

class LinuxHelper : public PlatformHelper
{
    Q_OBJECT
public:
    explicit LinuxHelper(QObject *parent);

    QList<ScreenInfo> GetScreenInfoList() const override;
};
