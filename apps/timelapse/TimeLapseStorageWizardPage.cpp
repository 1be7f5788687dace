/*
 * Wraps a TimeLapseStoragePage as a wizard page and leaves both the refresh on entry and the lock
 * check to it.
 */
#include "apps/timelapse/TimeLapseStorageWizardPage.h"

#include "apps/timelapse/TimeLapseStoragePage.h"
#include "strings/StrTable.h"

TimeLapseStorageWizardPage::TimeLapseStorageWizardPage(QWidget *parent, TimeLapsePageMgr *mgr)
    : BorvWizardPage(parent)
{
    SetPageTitle(StrTable::LoadStr(StrTable::time_lapse_storage_settings));
    m_page = new TimeLapseStoragePage(this, mgr);
    SetPageContent(m_page);
}

void TimeLapseStorageWizardPage::InitializePage()
{
    // Done on entry, not in the constructor: the task type can change between visits.
    m_page->SlotUpdateTaskType();
}

WIZARD_VALIDATE_RESULT TimeLapseStorageWizardPage::ValidatePage()
{
    return m_page->IsLocked() ? VALIDATE_INVALID : VALIDATE_PASS;
}
