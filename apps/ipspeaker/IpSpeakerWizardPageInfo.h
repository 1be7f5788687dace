#pragma once
// The add speaker wizard's "Information" step: the page manager's information page for a new
// speaker (IpSpeakerPageInfo). Next checks the page's fields; a refused field is shown and named
// by the wizard. Leads to the advanced step (2). GUI thread only.

#include "widget/window/BorvWizardPage.h"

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
