#pragma once
// The "Information" page of the add wizard: the page manager's information page in a wizard
// page. Next (recording server) tests the connection first; in failover mode it is the last page
// and its check tests and saves. GUI thread only.

#include "widget/window/BorvWizardPage.h"

class CMSPageInfo;
class CMSPageMgr;

class CMSWizardPageInfo : public BorvWizardPage
{
    Q_OBJECT
public:
    CMSWizardPageInfo(QWidget *parent, CMSPageMgr *mgr);

    int NextId() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    CMSPageInfo *GetContentPage() const { return m_page; }

private:
    CMSPageMgr *m_mgr = nullptr;
    CMSPageInfo *m_page = nullptr;
};
