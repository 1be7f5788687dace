/*
 * Wraps the page manager's general page in a wizard step and lets that page's own lock decide
 * whether the step may be left.
 */
#include "apps/archiving/ArchivingGeneralWizardPage.h"

#include "apps/archiving/ArchivingGeneralPage.h"
#include "apps/archiving/ArchivingPageMgr.h"
#include "strings/StrTable.h"

ArchivingGeneralWizardPage::ArchivingGeneralWizardPage(QWidget *parent, ArchivingPageMgr *mgr) : BorvWizardPage(nullptr)
{
    SetPageTitle(StrTable::LoadStr(StrTable::vtry_common_general));
    m_page = mgr->GetGeneralPage(this);
    SetPageContent(m_page);
    // The base was built without a parent, so the step joins the parent's widgets here.
    setParent(parent);
}

WIZARD_VALIDATE_RESULT ArchivingGeneralWizardPage::ValidatePage()
{
    return m_page->IsLocked() ? VALIDATE_INVALID : VALIDATE_PASS;
}
