#pragma once
// The batch-add wizard's video step (page id 5): the full editor's video page shown as the
// wizard page's content (moved into it; the editor keeps using the same page for its state and
// its save). Entering it restricts the video formats of a user-defined camera; in the batch-add
// kind it also takes the wizard's field-set width and, when the wizard field "sel_changed" is
// true (a new model selection), refills the video page once and sets the field back to false.
// Next goes to the recording step (6); Next is refused while the page holds invalid input.
// GUI thread only.

#include "player/camera/CamEditCmdParams.h"
#include "widget/window/BorvWizardPage.h"

class FullCameraEdit;
class VideoEdit;

class CamVideoEditPage : public BorvWizardPage
{
    Q_OBJECT
public:
    CamVideoEditPage(FullCameraEdit *editor, CAM_EDITOR_TYPE const &type);

    int NextId() override;
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    VideoEdit *GetVideoEdit() const { return m_videoEdit; }

private:
    const CAM_EDITOR_TYPE m_type;
    FullCameraEdit *m_editor = nullptr;
    VideoEdit *m_videoEdit = nullptr;
};
