#pragma once
// STAND-IN with the information page it shows (IpSpeakerPageInfo): the add speaker wizard's
// information step. Next checks the page's fields; a refused field is shown and named by the
// wizard. Leads to the advanced step (2). GUI thread only.

#include "widget/BorvWizardPage.h"

class IpSpeakerPageMgr;

class IpSpeakerWizardPageInfo : public BorvWizardPage
{
    Q_OBJECT
public:
    IpSpeakerWizardPageInfo(QWidget *parent, IpSpeakerPageMgr *mgr);

    int NextId() override { return 2; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;

private:
    IpSpeakerPageMgr *m_mgr = nullptr;
};
