/*
 * Asks the controller about the path now chosen in the information form; both are guarded
 * pointers, so a destroyed one yields false here.
 */
#include "apps/recording/storage/StorageFormHelper.h"

#include "apps/recording/storage/RecStorageController.h"
#include "apps/recording/storage/StorageInfoForm.h"

StorageFormHelper::StorageFormHelper(QObject *parent, RecStorageController *controller)
    : QObject(parent), m_controller(controller)
{
}

bool StorageFormHelper::IsCowSupported() const
{
    if (!m_infoForm || !m_controller)
        return false;
    return m_controller->IsBtrfs(m_infoForm->GetSharePath());
}
