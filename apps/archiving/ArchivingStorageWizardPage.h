#pragma once
// The wizard's "Storage" step over the page manager's storage page: it moves on while the page is not locked. GUI thread only.

#include "widget/window/BorvWizardPage.h"

class ArchivingStoragePage;
class ArchivingPageMgr;

class ArchivingStorageWizardPage : public BorvWizardPage
{
    Q_OBJECT
public:
    ArchivingStorageWizardPage(QWidget *parent, ArchivingPageMgr *mgr);

    int NextId() override { return 2; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;

private:
    ArchivingStoragePage *m_page = nullptr;
};
