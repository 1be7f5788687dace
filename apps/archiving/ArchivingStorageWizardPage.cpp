/*
 * Shows the manager's storage page as a wizard step and turns its lock state directly into the
 * step's verdict.
 */
#include "apps/archiving/ArchivingStorageWizardPage.h"

#include "apps/archiving/ArchivingPageMgr.h"
#include "apps/archiving/ArchivingStoragePage.h"
#include "strings/StrTable.h"
#include "widget/window/BorvMsgWidget.h"

ArchivingStorageWizardPage::ArchivingStorageWizardPage(QWidget *parent, ArchivingPageMgr *mgr) : BorvWizardPage(nullptr)
{
    SetPageTitle(StrTable::LoadStr(StrTable::camera_storage));
    m_page = mgr->GetStoragePage(this);
    SetPageContent(m_page);
    setParent(parent);
}

void ArchivingStorageWizardPage::InitializePage()
{
    // Visible rows depend on the manager's current task type, so they are set again here.
    m_page->SlotTaskTypeChanged();
}

WIZARD_VALIDATE_RESULT ArchivingStorageWizardPage::ValidatePage()
{
    return m_page->IsLocked() ? VALIDATE_INVALID : VALIDATE_PASS;
}
