/*
 * Shows the page manager's advanced page as a wizard step and lets the step pass only when that
 * page reports itself legal.
 */
#include "apps/ipspeaker/standin/IpSpeakerWizardPageAdv.h"

#include "apps/ipspeaker/IpSpeakerPageMgr.h"
#include "apps/ipspeaker/standin/IpSpeakerPageAdv.h"
#include "strings/StrTable.h"

IpSpeakerWizardPageAdv::IpSpeakerWizardPageAdv(QWidget *parent, IpSpeakerPageMgr *mgr)
    : BorvWizardPage(parent), m_mgr(mgr)
{
    SetPageTitle(StrTable::LoadStr(StrTable::vtry_common_advanced));
    SetPageContent(mgr->GetAdvPage(this, false));
}

WIZARD_VALIDATE_RESULT IpSpeakerWizardPageAdv::ValidatePage()
{
    IpSpeakerPageAdv *page = m_mgr->GetAdvPage(this, false);
    // Validate runs first, but the verdict comes from IsLegal alone.
    page->Validate();
    return page->IsLegal() ? VALIDATE_PASS : VALIDATE_INVALID;
}
