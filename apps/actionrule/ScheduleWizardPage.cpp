/*
 * Shows the page manager's schedule page as a wizard step; validation asks that page for its lock
 * state, and a locked page makes the step invalid.
 */
#include "apps/actionrule/ScheduleWizardPage.h"

#include "apps/actionrule/ActRulePageMgr.h"
#include "apps/actionrule/SchedulePage.h"
#include "strings/StrTable.h"

ScheduleWizardPage::ScheduleWizardPage(QWidget *parent, ActRulePageMgr *mgr) : BorvWizardPage(nullptr)
{
    SetPageTitle(StrTable::LoadStr(StrTable::action_rule_schedule));
    m_page = mgr->GetSchedulePage();
    SetPageContent(m_page);
    setParent(parent);
}

WIZARD_VALIDATE_RESULT ScheduleWizardPage::ValidatePage()
{
    return m_page->IsLocked() ? VALIDATE_INVALID : VALIDATE_PASS;
}
