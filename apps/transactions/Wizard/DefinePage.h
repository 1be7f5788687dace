#pragma once
// The add wizard's "Data Definition" step: hosts the data definition page of the new POS device.
// The content page is filled on the first visit only, so that what the operator defined survives
// a Back and a return; every visit starts the device's raw input (through the wizard's raw input
// client), going back from the step stops it and going on keeps it running. Next validates the
// page (a refusal goes to the refused pattern and names it) and publishes its keys as wizard
// fields. GUI thread only.

#include "widget/window/BorvWizardPage.h"

class TransWizardDefinitionPage;

class DefinePage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit DefinePage(QWidget *parent = nullptr);

    int NextId() override { return 3; }
    void InitializePage() override;
    void CleanupPage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;

    TransWizardDefinitionPage *GetContent() const { return m_page; }
    bool IsInitialised() const { return m_initialised; }

private:
    TransWizardDefinitionPage *m_page = nullptr;
    bool m_initialised = false;
};
