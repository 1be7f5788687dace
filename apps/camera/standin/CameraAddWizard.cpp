/*
 * Gives the placeholder window its title from the string table.
 */
#include "apps/camera/standin/CameraAddWizard.h"

#include "strings/StrTable.h"

CameraAddWizard::CameraAddWizard() : CamPlaceholderWindow(StrTable::LoadStr(StrTable::camera_add_camera)) {}
