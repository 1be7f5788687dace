#pragma once
// PLACEHOLDER: the batch-edit wizard for the settings of one camera. Replaced by the camera batch wizards; until then an empty titled
// window carrying the signals the camera list connects. GUI thread only.

#include "apps/camera/standin/CamPlaceholderWindow.h"

#include "player/camera/CamEditorParams.h"

class CamBatchEditWizard : public CamPlaceholderWindow
{
    Q_OBJECT
public:
    explicit CamBatchEditWizard(const CamEditorParams &params);
    const CamEditorParams &GetParams() const { return m_params; }

private:
    CamEditorParams m_params;

signals:
    void SigBatEditProcessStart(int processId);
};
