/*
 * Wraps the page manager's existing action page as a wizard step, so the step holds no rule data
 * of its own.
 */
#include "apps/actionrule/ActionWizardPage.h"

#include "apps/actionrule/ActRulePageMgr.h"
#include "apps/actionrule/ActionPage.h"
#include "strings/StrTable.h"

ActionWizardPage::ActionWizardPage(QWidget *parent, ActRulePageMgr *mgr) : BorvWizardPage(nullptr)
{
    SetPageTitle(StrTable::LoadStr(StrTable::action_rule_action));
    m_page = mgr->GetActionPage();
    SetPageContent(m_page);
    setParent(parent);
}

int ActionWizardPage::NextId()
{
    return ACTRULE_PAGE_SCHEDULE;
}

WIZARD_VALIDATE_RESULT ActionWizardPage::ValidatePage()
{
    // Asked afresh on every call, since the lock follows the fields.
    return m_page->IsLocked() ? VALIDATE_INVALID : VALIDATE_PASS;
}
