#pragma once
// The add speaker wizard's last step, "Advanced": the page manager's advanced page for a new
// speaker (IpSpeakerPageAdv). Each entry offers the cameras of the server chosen on the server
// step (the wizard's "crvId", 0 for the host); another server unpairs. Finish checks the page.
// GUI thread only.

#include "widget/window/BorvWizardPage.h"

class IpSpeakerPageMgr;

class IpSpeakerWizardPageAdv : public BorvWizardPage
{
    Q_OBJECT
public:
    IpSpeakerWizardPageAdv(QWidget *parent, IpSpeakerPageMgr *mgr);

    int NextId() override { return -1; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;

private:
    IpSpeakerPageMgr *m_mgr = nullptr;
};
