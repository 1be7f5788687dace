#pragma once
// STAND-IN with the advanced page it shows (IpSpeakerPageAdv): the add speaker wizard's last
// step. Finish checks the page's fields; a refused field is shown and named by the wizard. GUI
// thread only.

#include "widget/BorvWizardPage.h"

class IpSpeakerPageMgr;

class IpSpeakerWizardPageAdv : public BorvWizardPage
{
    Q_OBJECT
public:
    IpSpeakerWizardPageAdv(QWidget *parent, IpSpeakerPageMgr *mgr);

    int NextId() override { return -1; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;

private:
    IpSpeakerPageMgr *m_mgr = nullptr;
};
