/*
 * Wraps the manager's single information page as a wizard step; Next runs that page's own checks
 * and passes only when they find it legal.
 */
#include "apps/ipspeaker/IpSpeakerBroadcastPageInfoWizard.h"

#include "apps/ipspeaker/IpSpeakerBroadcastPageMgr.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageInfo.h"
#include "strings/StrTable.h"

IpSpeakerBroadcastPageInfoWizard::IpSpeakerBroadcastPageInfoWizard(QWidget *parent, IpSpeakerBroadcastPageMgr *mgr)
    : BorvWizardPage(parent), m_mgr(mgr)
{
    SetPageTitle(StrTable::LoadStr(StrTable::vtry_common_device_info));
    // If no page exists yet, it is made here as this step's child.
    SetPageContent(mgr->GetInfoPage(this));
}

WIZARD_VALIDATE_RESULT IpSpeakerBroadcastPageInfoWizard::ValidatePage()
{
    IpSpeakerBroadcastPageInfo *page = m_mgr->GetInfoPage(this);
    page->ValidateLineEdit();
    return page->IsLegal() ? VALIDATE_PASS : VALIDATE_INVALID;
}
