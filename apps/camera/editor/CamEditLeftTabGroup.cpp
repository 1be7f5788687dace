/*
 * Only logs an error, so a saver must override Save.
 */
#include "apps/camera/editor/CamEditLeftTabGroup.h"

#include "core/JournalSender.h"

void CamEditLeftTabGroup::Save()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "base class save is called");
}
