#pragma once
// The batch-add wizard's recording step (page id 6): the full editor's recording page as the
// wizard page's content. Entering it updates the storage-space estimate control and, in the
// batch-add kind, takes the wizard's field-set width. Next goes to the schedule step (7) and is
// refused while the page holds invalid input. GUI thread only.

#include "player/camera/CamEditCmdParams.h"
#include "widget/window/BorvWizardPage.h"

class FullCameraEdit;
class RecordEdit;

class CamRecordEditPage : public BorvWizardPage
{
    Q_OBJECT
public:
    CamRecordEditPage(FullCameraEdit *editor, CAM_EDITOR_TYPE const &type);

    int NextId() override;
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    RecordEdit *GetRecordEdit() const { return m_recordEdit; }

private:
    const CAM_EDITOR_TYPE m_type;
    FullCameraEdit *m_editor = nullptr;
    RecordEdit *m_recordEdit = nullptr;
};
