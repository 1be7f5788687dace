#include "apps/camera/standin/CamBatchEditWizard.h"

#include "strings/StrTable.h"

CamBatchEditWizard::CamBatchEditWizard(const CamEditorParams &params)
    : CamPlaceholderWindow(StrTable::LoadStr(StrTable::camera_batch_batch_edit))
    , m_params(params)
{
}
