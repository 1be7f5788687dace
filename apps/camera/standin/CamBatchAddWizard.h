#pragma once
// PLACEHOLDER: the batch-add wizard. Replaced by the camera batch wizards; until then an empty titled
// window carrying the signals the camera list connects. GUI thread only.

#include "apps/camera/standin/CamPlaceholderWindow.h"

class CamBatchAddWizard : public CamPlaceholderWindow
{
    Q_OBJECT
public:
    CamBatchAddWizard();
signals:
    void SigBatAddProcessStart(int processId);
};
