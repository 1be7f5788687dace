#pragma once
// The full path's "Recording" page of the add-camera wizard (id 5): the full editor's recording
// page. On entry the space estimate follows the page, and the folder-name check is rebuilt when
// the receiving server changed since the last entry. Next refuses invalid input. GUI thread only.

#include "widget/window/BorvWizardPage.h"

class FullCameraEdit;
class RecordEdit;

class RecordEditPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit RecordEditPage(FullCameraEdit *editor);

    int NextId() override { return 6; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    RecordEdit *GetRecordEdit() const { return m_recordEdit; }

private:
    FullCameraEdit *m_editor = nullptr;
    RecordEdit *m_recordEdit = nullptr;
    int m_lastServerId = -1;
};
