/*
 * Puts the manager's speakers page into a wizard step and lets the wizard go on only while
 * something is chosen there; the choice stays in that page.
 */
#include "apps/ipspeaker/IpSpeakerBroadcastPageDeviceWizard.h"

#include "apps/ipspeaker/IpSpeakerBroadcastPageMgr.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageDevice.h"
#include "strings/StrTable.h"

IpSpeakerBroadcastPageDeviceWizard::IpSpeakerBroadcastPageDeviceWizard(QWidget *parent,
                                                                       IpSpeakerBroadcastPageMgr *mgr)
    : BorvWizardPage(parent), m_mgr(mgr)
{
    SetPageTitle(StrTable::LoadStr(StrTable::menu_menu_device));
    SetPageContent(mgr->GetDevicePage(this));
}

WIZARD_VALIDATE_RESULT IpSpeakerBroadcastPageDeviceWizard::ValidatePage()
{
    IpSpeakerBroadcastPageDevice *page = m_mgr->GetDevicePage(this);
    // Runs before the check so that a refused step shows its reason.
    page->ValidateLineEdit();
    return page->IsLegal() ? VALIDATE_PASS : VALIDATE_INVALID;
}
