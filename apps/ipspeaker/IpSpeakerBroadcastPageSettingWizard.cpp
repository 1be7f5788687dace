/*
 * One page serves both calls: GetSettingPage fills the step in the constructor and is asked again
 * in ValidatePage, so it must give back the page the user has been editing.
 */
#include "apps/ipspeaker/IpSpeakerBroadcastPageSettingWizard.h"

#include "apps/ipspeaker/IpSpeakerBroadcastPageMgr.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageSetting.h"
#include "strings/StrTable.h"

IpSpeakerBroadcastPageSettingWizard::IpSpeakerBroadcastPageSettingWizard(QWidget *parent,
                                                                         IpSpeakerBroadcastPageMgr *mgr)
    : BorvWizardPage(parent), m_mgr(mgr)
{
    SetPageTitle(StrTable::LoadStr(StrTable::vtry_common_setting));
    SetPageContent(mgr->GetSettingPage(this));
}

WIZARD_VALIDATE_RESULT IpSpeakerBroadcastPageSettingWizard::ValidatePage()
{
    IpSpeakerBroadcastPageSetting *page = m_mgr->GetSettingPage(this);
    // Runs before IsLegal, whose answer alone decides whether Next goes on.
    page->ValidateLineEdit();
    return page->IsLegal() ? VALIDATE_PASS : VALIDATE_INVALID;
}
