#pragma once
// The "Intercom camera" page of the add wizards: the camera editor's intercom page inside a
// wizard page. In the batch add wizard the field sets take the batch width. Finishing the page
// asks the wizard to add the camera (SigAddCam) and leaves the page as it is (VALIDATE_PENDING).
// GUI thread only.

#include "player/camera/CamEditCmdParams.h"
#include "widget/window/BorvWizardPage.h"

class FullCameraEdit;

class IntercomEditPage : public BorvWizardPage
{
    Q_OBJECT
public:
    static constexpr int kNextId = 8;

    IntercomEditPage(FullCameraEdit *edit, const CAM_EDITOR_TYPE &type);

    int NextId() override { return kNextId; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;

signals:
    void SigAddCam();

private:
    FullCameraEdit *m_edit = nullptr;
    CAM_EDITOR_TYPE m_type = CAM_EDITOR_ADD;
};
