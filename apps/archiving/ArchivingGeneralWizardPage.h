#pragma once
// The wizard's "General" step over the page manager's general page: it moves on while the page
// is not locked. GUI thread only.

#include "widget/window/BorvWizardPage.h"

class ArchivingGeneralPage;
class ArchivingPageMgr;

class ArchivingGeneralWizardPage : public BorvWizardPage
{
    Q_OBJECT
public:
    ArchivingGeneralWizardPage(QWidget *parent, ArchivingPageMgr *mgr);

    int NextId() override { return 1; }
    void InitializePage() override {}
    WIZARD_VALIDATE_RESULT ValidatePage() override;

private:
    ArchivingGeneralPage *m_page = nullptr;
};
