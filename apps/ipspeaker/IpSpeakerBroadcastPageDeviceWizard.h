#pragma once
// The add broadcast wizard's last step, "Device": the manager's speakers page
// (IpSpeakerBroadcastPageDevice), always valid (no choice saves two empty id lists), so Finish
// goes on to the save. GUI thread only.

#include "widget/window/BorvWizardPage.h"

class IpSpeakerBroadcastPageMgr;

class IpSpeakerBroadcastPageDeviceWizard : public BorvWizardPage
{
    Q_OBJECT
public:
    IpSpeakerBroadcastPageDeviceWizard(QWidget *parent, IpSpeakerBroadcastPageMgr *mgr);

    int NextId() override { return -1; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;

private:
    IpSpeakerBroadcastPageMgr *m_mgr = nullptr;
};
