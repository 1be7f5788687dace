#pragma once
// The add broadcast wizard's second step, "Settings": the manager's settings page
// (IpSpeakerBroadcastPageSetting). Next checks its fields (the times, a one-time date the
// server can hold) and stays on a refusal, which the wizard shows and names; then Device.
// GUI thread only.

#include "widget/window/BorvWizardPage.h"

class IpSpeakerBroadcastPageMgr;

class IpSpeakerBroadcastPageSettingWizard : public BorvWizardPage
{
    Q_OBJECT
public:
    IpSpeakerBroadcastPageSettingWizard(QWidget *parent, IpSpeakerBroadcastPageMgr *mgr);

    int NextId() override { return 2; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;

private:
    IpSpeakerBroadcastPageMgr *m_mgr = nullptr;
};
