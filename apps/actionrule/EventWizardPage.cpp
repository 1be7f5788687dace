/*
 * Places the page manager's own event page in the wizard instead of building another, so the
 * manager and the wizard work on the same widget.
 */
#include "apps/actionrule/EventWizardPage.h"

#include "apps/actionrule/ActRulePageMgr.h"
#include "apps/actionrule/EventPage.h"
#include "strings/StrTable.h"

EventWizardPage::EventWizardPage(QWidget *parent, ActRulePageMgr *mgr) : BorvWizardPage(nullptr)
{
    SetPageTitle(StrTable::LoadStr(StrTable::action_rule_event));
    m_page = mgr->GetEventPage();
    SetPageContent(m_page);
    setParent(parent);
}

int EventWizardPage::NextId()
{
    return ACTRULE_PAGE_ACTION;
}

WIZARD_VALIDATE_RESULT EventWizardPage::ValidatePage()
{
    return m_page->IsLocked() ? VALIDATE_INVALID : VALIDATE_PASS;
}
