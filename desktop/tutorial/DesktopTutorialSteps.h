#pragma once
// The steps of the desktop tutorial: step 1 explains the taskbar's main-menu button, steps 2 to
// 5 the desktop shortcuts of live view, timeline, camera list and video analytics. Any other
// step has empty texts and no app.

#include <QString>

#include "desktop/BorvAppDefs.h"

struct DesktopTutorialStep
{
    int titleId = -1;
    int textId = -1;
    BORV_APP app = APP_INVALID;

    static constexpr int kStepCount = 5;
    static DesktopTutorialStep Of(int step);
    // The title with every "{0}" replaced by the step number.
    QString Title(int step) const;
    QString Text() const;
};
