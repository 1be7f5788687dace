#pragma once
// The wizard's "Source" step over the page manager's source page: moving on validates the
// address, port and user name and, when they are legal, masks the wizard with "Loading..." and
// signs in to the source server through the host (the wizard moves on when the reply arrives).
// GUI thread only.

#include "widget/window/BorvWizardPage.h"

class ArchivingPageMgr;
class ArchivingSourcePage;

class ArchivingSourceWizardPage : public BorvWizardPage
{
    Q_OBJECT
public:
    ArchivingSourceWizardPage(QWidget *parent, ArchivingPageMgr *mgr);

    int NextId() override { return 3; }
    void InitializePage() override {}
    WIZARD_VALIDATE_RESULT ValidatePage() override;

private:
    ArchivingPageMgr *m_mgr = nullptr;
    ArchivingSourcePage *m_page = nullptr;
};
