#include "apps/camera/standin/CamBatchAddWizard.h"

#include "strings/StrTable.h"

CamBatchAddWizard::CamBatchAddWizard() : CamPlaceholderWindow(StrTable::LoadStr(StrTable::camera_batch_add_batch)) {}
