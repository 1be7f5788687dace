#pragma once
// The "Advanced" page of the add wizard (recording servers only reach it): the page manager's
// advanced page in a wizard page. GUI thread only.

#include "widget/window/BorvWizardPage.h"

class CMSPageAdv;
class CMSPageMgr;

class CMSWizardPageAdv : public BorvWizardPage
{
    Q_OBJECT
public:
    CMSWizardPageAdv(QWidget *parent, CMSPageMgr *mgr);

    int NextId() override { return -1; }
    void InitializePage() override {}
    CMSPageAdv *GetContentPage() const { return m_page; }

private:
    CMSPageAdv *m_page = nullptr;
};
