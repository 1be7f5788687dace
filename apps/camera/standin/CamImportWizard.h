#pragma once
// PLACEHOLDER: the camera import wizard. Replaced by the camera import wizard; until then an empty titled
// window carrying the signals the camera list connects. GUI thread only.

#include "apps/camera/standin/CamPlaceholderWindow.h"

class CamImportWizard : public CamPlaceholderWindow
{
    Q_OBJECT
public:
    CamImportWizard();
signals:
    void SigImportDone();
};
