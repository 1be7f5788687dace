/*
 * Places the page manager's information page in the wizard and reads its rule type afresh whenever
 * the next step is asked for, so a changed type needs no signal to the wizard.
 */
#include "apps/actionrule/InfoWizardPage.h"

#include "apps/actionrule/ActRulePageMgr.h"
#include "apps/actionrule/InfoPage.h"
#include "strings/StrTable.h"

InfoWizardPage::InfoWizardPage(QWidget *parent, ActRulePageMgr *mgr) : BorvWizardPage(nullptr)
{
    SetPageTitle(StrTable::LoadStr(StrTable::action_rule_information));
    m_page = mgr->GetInfoPage();
    SetPageContent(m_page);
    setParent(parent);
}

int InfoWizardPage::NextId()
{
    return m_page->GetRuleType() == 0 ? ACTRULE_PAGE_EVENT : ACTRULE_PAGE_ACTION;
}

WIZARD_VALIDATE_RESULT InfoWizardPage::ValidatePage()
{
    return m_page->IsLocked() ? VALIDATE_INVALID : VALIDATE_PASS;
}
