/*
 * Answers questions about the mode and the camera record from the current fields; a record not
 * made yet reads as not loaded.
 */
#include "apps/camera/editor/CamEditState.h"

#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/record/CamInfo.h"

bool CamEditState::IsEdit() const
{
    return mode == FullCameraEdit::MODE_EDIT;
}

bool CamEditState::IsAdd() const
{
    return mode == FullCameraEdit::MODE_ADD;
}

bool CamEditState::IsBatchAdd() const
{
    return mode == FullCameraEdit::MODE_BATCH_ADD;
}

bool CamEditState::IsCamLoaded() const
{
    return camInfo && camInfo->IsDataReady();
}
