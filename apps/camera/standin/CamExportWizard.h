#pragma once
// PLACEHOLDER: the camera export wizard. Replaced by the camera export wizard; until then an empty titled
// window carrying the signals the camera list connects. GUI thread only.

#include "apps/camera/standin/CamPlaceholderWindow.h"

class CamExportWizard : public CamPlaceholderWindow
{
    Q_OBJECT
public:
    CamExportWizard();
};
