/*
 * Puts a page taken from the page manager into a titled wizard step with a fixed successor: the
 * action step leads to ACTRULE_PAGE_SCHEDULE, and the schedule step gives -1 because it is the
 * last.
 */
#include "apps/actionrule/standin/ActRuleLeastWizardPage.h"

#include "apps/actionrule/ActRulePageMgr.h"
#include "apps/actionrule/standin/ActionPage.h"
#include "apps/actionrule/standin/SchedulePage.h"
#include "strings/StrTable.h"

ActRuleLeastWizardPage::ActRuleLeastWizardPage(QWidget *parent, const QString &title, ActRuleLeastPage *page,
                                               int nextId)
    : BorvWizardPage(nullptr), m_page(page), m_nextId(nextId)
{
    SetPageTitle(title);
    SetPageContent(page);
    // The base is built without a parent; the parent is set once title and content are in place.
    setParent(parent);
}

ActionWizardPage::ActionWizardPage(QWidget *parent, ActRulePageMgr *mgr)
    : ActRuleLeastWizardPage(parent, StrTable::LoadStr(StrTable::action_rule_action), mgr->GetActionPage(),
                             ACTRULE_PAGE_SCHEDULE)
{
}

ScheduleWizardPage::ScheduleWizardPage(QWidget *parent, ActRulePageMgr *mgr)
    : ActRuleLeastWizardPage(parent, StrTable::LoadStr(StrTable::action_rule_schedule), mgr->GetSchedulePage(), -1)
{
}
