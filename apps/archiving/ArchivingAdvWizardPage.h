#pragma once
// The wizard's last step, "Advanced": Next finishes the wizard. GUI thread only.

#include "widget/window/BorvWizardPage.h"

class ArchivingAdvPage;
class ArchivingPageMgr;

class ArchivingAdvWizardPage : public BorvWizardPage
{
    Q_OBJECT
public:
    ArchivingAdvWizardPage(QWidget *parent, ArchivingPageMgr *mgr);

    int NextId() override { return -1; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;

private:
    ArchivingAdvPage *m_page = nullptr;
};
