/*
 * Hosts the page manager's advanced page as a wizard step, signals a possible task type change to
 * it on each entry, and lets Next pass without a check.
 */
#include "apps/archiving/ArchivingAdvWizardPage.h"

#include "apps/archiving/ArchivingPageMgr.h"
#include "apps/archiving/ArchivingAdvPage.h"
#include "strings/StrTable.h"
#include "widget/window/BorvMsgWidget.h"

ArchivingAdvWizardPage::ArchivingAdvWizardPage(QWidget *parent, ArchivingPageMgr *mgr) : BorvWizardPage(nullptr)
{
    SetPageTitle(StrTable::LoadStr(StrTable::vtry_common_advanced));
    m_page = mgr->GetAdvancePage(this);
    SetPageContent(m_page);
    setParent(parent);
}

void ArchivingAdvWizardPage::InitializePage()
{
    m_page->SlotTaskTypeChanged();
}

WIZARD_VALIDATE_RESULT ArchivingAdvWizardPage::ValidatePage()
{
    return VALIDATE_PASS;
}
