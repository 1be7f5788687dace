/*
 * Hosts one settings page as a wizard step: entering the step rebuilds the page's detection
 * choices, and leaving it is refused for as long as the page reports itself locked.
 */
#include "apps/timelapse/TimeLapseSettingWizardPage.h"

#include "apps/timelapse/TimeLapseSettingPage.h"
#include "strings/StrTable.h"

TimeLapseSettingWizardPage::TimeLapseSettingWizardPage(QWidget *parent, TimeLapsePageMgr *mgr)
    : BorvWizardPage(parent)
{
    SetPageTitle(StrTable::LoadStr(StrTable::vtry_common_setting));
    m_page = new TimeLapseSettingPage(this, mgr);
    SetPageContent(m_page);
}

void TimeLapseSettingWizardPage::InitializePage()
{
    m_page->InitDetectModeMsf();
}

WIZARD_VALIDATE_RESULT TimeLapseSettingWizardPage::ValidatePage()
{
    return m_page->IsLocked() ? VALIDATE_INVALID : VALIDATE_PASS;
}
