#pragma once
// The add broadcast wizard's first step, "Information": the manager's information page
// (IpSpeakerBroadcastPageInfo). Next checks its fields (the name, the pattern) and stays on a
// refusal, which the wizard shows and names; then Settings. GUI thread only.

#include "widget/window/BorvWizardPage.h"

class IpSpeakerBroadcastPageMgr;

class IpSpeakerBroadcastPageInfoWizard : public BorvWizardPage
{
    Q_OBJECT
public:
    IpSpeakerBroadcastPageInfoWizard(QWidget *parent, IpSpeakerBroadcastPageMgr *mgr);

    int NextId() override { return 1; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;

private:
    IpSpeakerBroadcastPageMgr *m_mgr = nullptr;
};
