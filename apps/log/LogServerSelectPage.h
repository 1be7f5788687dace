#pragma once
// The second page of the log settings batch-edit wizard: the server multi-select form. Entering the
// page reloads the server list (every box unticked), except once right after a Finish that passed
// this page's check (its request then failed): Back and Next keep the choice that one time. Finish
// needs at least one ticked server (else the status line says so, the table focused); when ticked
// servers are hidden by the keyword, the keyword is cleared so that every server that will receive
// the settings shows, and the page stays. A valid Finish hands the ids to the wizard's field
// "crvIds". GUI thread only.

#include "widget/window/BorvWizardPage.h"

class LogServerMultiSelectForm;

class LogServerSelectPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit LogServerSelectPage(QWidget *parent = nullptr);

    int NextId() override { return -1; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;

    LogServerMultiSelectForm *GetForm() const { return m_form; }
    bool IsValidated() const { return m_validated; }

private:
    LogServerMultiSelectForm *m_form;
    bool m_validated = false;
};
