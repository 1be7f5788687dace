#include "apps/camera/standin/CamExportWizard.h"

#include "strings/StrTable.h"

CamExportWizard::CamExportWizard() : CamPlaceholderWindow(StrTable::LoadStr(StrTable::cam_archiving_camera_export)) {}
