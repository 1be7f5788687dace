#include "apps/camera/standin/CamImportWizard.h"

#include "strings/StrTable.h"

CamImportWizard::CamImportWizard() : CamPlaceholderWindow(StrTable::LoadStr(StrTable::cam_archiving_camera_import)) {}
