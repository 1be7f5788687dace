#pragma once
// The Action step of the rule wizard: the page manager's one action page. Next is refused while
// any field set is incomplete; the next step is the schedule page.

#include "widget/window/BorvWizardPage.h"

class ActRulePageMgr;
class ActionPage;

class ActionWizardPage : public BorvWizardPage
{
    Q_OBJECT
public:
    ActionWizardPage(QWidget *parent, ActRulePageMgr *mgr);

    int NextId() override;
    void InitializePage() override {}
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    ActionPage *GetPage() const { return m_page; }

private:
    ActionPage *m_page = nullptr;
};
