/*
 * Wraps the page manager's information page as a wizard step and turns its field check into the
 * wizard's pass or invalid result.
 */
#include "apps/ipspeaker/IpSpeakerWizardPageInfo.h"

#include "apps/ipspeaker/IpSpeakerPageMgr.h"
#include "apps/ipspeaker/IpSpeakerPageInfo.h"
#include "strings/StrTable.h"

IpSpeakerWizardPageInfo::IpSpeakerWizardPageInfo(QWidget *parent, IpSpeakerPageMgr *mgr)
    : BorvWizardPage(parent), m_mgr(mgr)
{
    SetPageTitle(StrTable::LoadStr(StrTable::vtry_common_device_info));
    SetPageContent(mgr->GetInfoPage(this, false));
}

WIZARD_VALIDATE_RESULT IpSpeakerWizardPageInfo::ValidatePage()
{
    IpSpeakerPageInfo *page = m_mgr->GetInfoPage(this, false);
    // The check has to come before IsLegal, which is read for its outcome.
    page->ValidateLineEdit();
    return page->IsLegal() ? VALIDATE_PASS : VALIDATE_INVALID;
}
