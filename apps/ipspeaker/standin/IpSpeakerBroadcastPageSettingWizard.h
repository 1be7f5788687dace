#pragma once
// STAND-IN with the page it shows (IpSpeakerBroadcastPageSetting): a step of the add broadcast
// wizard. Next or Finish checks the page's fields; a refused field is shown and named by the
// wizard. GUI thread only.

#include "widget/BorvWizardPage.h"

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
