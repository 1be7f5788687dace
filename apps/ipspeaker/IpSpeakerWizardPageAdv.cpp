/*
 * Wraps the page manager's advanced page as a wizard step, asking the manager for it on each use
 * instead of keeping a pointer.
 */
#include "apps/ipspeaker/IpSpeakerWizardPageAdv.h"

#include "apps/ipspeaker/IpSpeakerPageAdv.h"
#include "apps/ipspeaker/IpSpeakerPageMgr.h"
#include "strings/StrTable.h"
#include "widget/window/BorvWizard.h"

IpSpeakerWizardPageAdv::IpSpeakerWizardPageAdv(QWidget *parent, IpSpeakerPageMgr *mgr)
    : BorvWizardPage(parent), m_mgr(mgr)
{
    SetPageTitle(StrTable::LoadStr(StrTable::vtry_common_advanced));
    SetPageContent(mgr->GetAdvPage(this, false));
}

void IpSpeakerWizardPageAdv::InitializePage()
{
    // Without a wizard the id falls back to 0, the host.
    const int crvId = GetWizard() ? GetWizard()->Field(QStringLiteral("crvId"), 0).toInt() : 0;
    m_mgr->GetAdvPage(this, false)->UpdateCamCmbContent(crvId);
}

WIZARD_VALIDATE_RESULT IpSpeakerWizardPageAdv::ValidatePage()
{
    IpSpeakerPageAdv *page = m_mgr->GetAdvPage(this, false);
    // IsLegal is asked only after Validate has run, so the verdict is on the input as it stands
    // now.
    page->Validate();
    return page->IsLegal() ? VALIDATE_PASS : VALIDATE_INVALID;
}
