/*
 * Reads the state of the real schedule menus for tests by walking their entries, without changing
 * anything. Shown or hidden is asked of CamSelectionMenu::IsEntryHidden; QWidget::isVisible would
 * be false for every entry while the menu is closed.
 */
#include "apps/testsupport/ScheduleMenuProbe.h"

#include <algorithm>

#include "apps/camera/editor/recording/DetectionModeChkBtn.h"
#include "apps/camera/editor/recording/DetectionModeMenu.h"
#include "apps/camera/editor/recording/DigitalInputChkBtn.h"
#include "apps/camera/editor/recording/DigitalInputMenu.h"
#include "widget/button/BorvTriggerButton.h"

QList<int> ScheduleMenuProbe::ShownModes(const DetectionModeMenu *menu)
{
    QList<int> modes;
    for (const DetectionModeChkBtn *entry : menu->GetModes()) {
        // Several entries can carry one mode, so a mode already listed is skipped.
        if (!CamSelectionMenu::IsEntryHidden(entry) && !modes.contains(entry->GetMode()))
            modes << entry->GetMode();
    }
    std::sort(modes.begin(), modes.end());
    return modes;
}

int ScheduleMenuProbe::CheckedMask(const DetectionModeMenu *menu)
{
    unsigned mask = 0;
    for (const DetectionModeChkBtn *entry : menu->GetModes()) {
        if (entry->isChecked())
            mask |= menu->FlagOf(entry);
    }
    return static_cast<int>(mask);
}

// The first entry of the mode decides, and a mode without an entry counts as unchecked.
bool ScheduleMenuProbe::IsChecked(const DetectionModeMenu *menu, SCHEDULE_DETECTION_MODE mode)
{
    for (const DetectionModeChkBtn *entry : menu->GetModes()) {
        if (entry->GetMode() == mode)
            return entry->isChecked();
    }
    return false;
}

int ScheduleMenuProbe::ShownInputs(const DigitalInputMenu *menu)
{
    int shown = 0;
    // Entry 0 is the external input, which IsExternalShown reads, so counting starts at 1.
    for (int index = 1; index < DigitalInputMenu::kEntryCount; ++index) {
        if (!CamSelectionMenu::IsEntryHidden(menu->GetInput(index)))
            ++shown;
    }
    return shown;
}

bool ScheduleMenuProbe::IsExternalShown(const DigitalInputMenu *menu)
{
    return !CamSelectionMenu::IsEntryHidden(menu->GetInput(0));
}

bool ScheduleMenuProbe::IsTriggerEnabled(const DigitalInputMenu *menu)
{
    // A menu without a trigger button counts as disabled.
    return menu->GetTriggerButton() && menu->GetTriggerButton()->isEnabled();
}
