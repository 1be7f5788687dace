#pragma once
// The full path's "Video" page of the add-camera wizard (id 4): the full editor's video page.
// On entry a user-defined source keeps only its current video format; Next refuses while the
// page holds invalid input. GUI thread only.

#include "widget/window/BorvWizardPage.h"

class FullCameraEdit;

class VideoEditPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit VideoEditPage(FullCameraEdit *editor);

    int NextId() override { return 5; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;

private:
    FullCameraEdit *m_editor = nullptr;
};
