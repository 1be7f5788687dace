#pragma once
// PLACEHOLDER: the add-camera wizard. Replaced by the camera add wizard; until then an empty titled
// window carrying the signals the camera list connects. GUI thread only.

#include "apps/camera/standin/CamPlaceholderWindow.h"

class CameraAddWizard : public CamPlaceholderWindow
{
    Q_OBJECT
public:
    CameraAddWizard();
signals:
    void SigAddCameraDone();
};
