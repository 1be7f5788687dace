#pragma once
// STAND-IN with the page it shows (IpSpeakerBroadcastPageInfo): a step of the add broadcast
// wizard. Next or Finish checks the page's fields; a refused field is shown and named by the
// wizard. GUI thread only.

#include "widget/BorvWizardPage.h"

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
