#pragma once
// The add wizard's Parameters page, its last: the task parameter page in wizard mode for the task
// the apply step created. Its check: the form's fields, the task still on the server, and a
// change since the last commit ("No settings were changed." otherwise). The page's mask
// requests mask the wizard. GUI thread only.

#include <json/json.h>

#include "widget/window/BorvWizardPage.h"

class BorvToggleButton;
class VAParamPage;

class VAWizardParamPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit VAWizardParamPage(QWidget *parent);

    int NextId() override { return -1; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    Json::Value Export();
    // Imports the record and takes it as the unchanged state.
    void Import(const Json::Value &task);
    void CommitChange();
    BorvToggleButton *GetBtnPreview() const;
    void UpdateBtnPreview();
    void ToggleAnlysViewMode();
    VAParamPage *GetParamPage() const { return m_page; }

signals:
    void SigBtnPreviewClicked(bool blEditMode);

private:
    VAParamPage *m_page = nullptr;
};
