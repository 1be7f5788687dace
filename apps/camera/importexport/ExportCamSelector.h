#pragma once
// The camera page of the camera export wizard: the two-list camera picker (cameras only), which
// keeps its choice while the user goes back and forth. Validation needs at least one chosen
// camera. GUI thread only.

#include "widget/window/BorvWizardPage.h"

class CamGroupCamSelectWidget;

class ExportCamSelector : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit ExportCamSelector(QWidget *parent = nullptr);

    int NextId() override { return -1; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    CamGroupCamSelectWidget *GetPicker() const { return m_picker; }

private:
    CamGroupCamSelectWidget *m_picker = nullptr;
};
