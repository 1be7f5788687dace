#include "apps/actionrule/standin/ActRuleLeastWizardPage.h"

#include "apps/actionrule/ActRulePageMgr.h"
#include "apps/actionrule/standin/EventPage.h"
#include "strings/StrTable.h"

ActRuleLeastWizardPage::ActRuleLeastWizardPage(QWidget *parent, const QString &title, ActRuleLeastPage *page,
                                               int nextId)
    : BorvWizardPage(nullptr), m_page(page), m_nextId(nextId)
{
    SetPageTitle(title);
    SetPageContent(page);
    setParent(parent);
}

EventWizardPage::EventWizardPage(QWidget *parent, ActRulePageMgr *mgr)
    : ActRuleLeastWizardPage(parent, StrTable::LoadStr(StrTable::action_rule_event), mgr->GetEventPage(),
                             ACTRULE_PAGE_ACTION)
{
}
