/*
 * Puts the page manager's source page into the wizard as a step whose check ends in a sign-in
 * answered later, not in a direct yes or no.
 */
#include "apps/archiving/ArchivingSourceWizardPage.h"

#include "apps/archiving/ArchivingPageMgr.h"
#include "apps/archiving/ArchivingSourcePage.h"
#include "strings/StrTable.h"

ArchivingSourceWizardPage::ArchivingSourceWizardPage(QWidget *parent, ArchivingPageMgr *mgr)
    : BorvWizardPage(nullptr), m_mgr(mgr)
{
    SetPageTitle(StrTable::LoadStr(StrTable::vtry_common_source));
    m_page = mgr->GetSourcePage(this);
    SetPageContent(m_page);
    setParent(parent);
}

WIZARD_VALIDATE_RESULT ArchivingSourceWizardPage::ValidatePage()
{
    m_page->ValidateLineEdit();
    if (m_page->IsLocked()) {
        return VALIDATE_INVALID;
    }
    MaskWithStatus(STATUS_LOADING);
    m_mgr->TestConnection(TEST_CONN_GO_NEXT);
    // Pending holds the step until ArchivingWizard::SlotGoNext gets the reply.
    return VALIDATE_PENDING;
}
