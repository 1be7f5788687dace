#pragma once
// The batch add wizard's model filter page (page 3, complete setup): the brand and model of the
// cameras to search for and, where the model offers a choice, their firmware, video mode, TV
// standard, mount type and channel (CamModelFilterEdit). Next: 4, the search page.
//
// The brand list is loaded on the first entry only; every entry binds the editor's capability
// source back to the editor (the wizard lends it to its full camera editor after this page).
// Leaving writes "filter_params" (type 2 with brand and model), "cmd_params" (the seven choices)
// and "cap_info" (the editor's source, which stays the editor's), then emits SigLeavePage; an
// empty or unknown brand or model keeps the page and writes nothing. GUI thread only.

#include "widget/window/BorvWizardPage.h"

class CameraCapInfo;
class CamModelFilterEdit;
class QVBoxLayout;

class CamModelFilterPage : public BorvWizardPage
{
    Q_OBJECT
public:
    CamModelFilterPage();

    int NextId() override;
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    CameraCapInfo *GetCapInfo();
    CamModelFilterEdit *GetEditor() const { return m_editor; }

signals:
    void SigLeavePage();

private:
    void InitUi();

    bool m_firstEntry = true;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    CamModelFilterEdit *m_editor = nullptr;
};
