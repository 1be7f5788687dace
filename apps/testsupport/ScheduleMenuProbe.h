#pragma once
// What tests read of the schedule page's menus beyond their masks: which detection modes and
// inputs are shown, which entries are checked whether shown or not, and whether the trigger
// button is enabled. GUI thread only.

#include <QList>

#include "apps/camera/editor/recording/DetectionModeMenuIf.h"

class DetectionModeMenu;
class DigitalInputMenu;

class ScheduleMenuProbe
{
public:
    ScheduleMenuProbe() = delete;

    // The modes of the shown entries, ascending, each once.
    static QList<int> ShownModes(const DetectionModeMenu *menu);
    // The flags of every checked entry, hidden ones included.
    static int CheckedMask(const DetectionModeMenu *menu);
    static bool IsChecked(const DetectionModeMenu *menu, SCHEDULE_DETECTION_MODE mode);

    // The number of the camera's own inputs shown (entries 1 to 16).
    static int ShownInputs(const DigitalInputMenu *menu);
    static bool IsExternalShown(const DigitalInputMenu *menu);
    static bool IsTriggerEnabled(const DigitalInputMenu *menu);
};
