/*
 * Builds the live view event menu with its constructor's last flag false.
 */
#include "apps/camera/editor/recording/RecordEventMenu.h"

RecordEventMenu::RecordEventMenu(BorvTriggerButton *trigger, QList<AcapAppInfo> apps, const QString &vendor)
    : LiveviewEventMenu(trigger, std::move(apps), vendor, false)
{
}
