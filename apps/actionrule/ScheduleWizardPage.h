#pragma once
// The last step of the rule wizard: the page manager's one schedule page. It never keeps the
// wizard (the schedule page is never locked).

#include "widget/window/BorvWizardPage.h"

class ActRulePageMgr;
class SchedulePage;

class ScheduleWizardPage : public BorvWizardPage
{
    Q_OBJECT
public:
    ScheduleWizardPage(QWidget *parent, ActRulePageMgr *mgr);

    int NextId() override { return -1; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    SchedulePage *GetPage() const { return m_page; }

private:
    SchedulePage *m_page = nullptr;
};
