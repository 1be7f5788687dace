#pragma once
// STAND-IN: the wizard page around a least event, action or schedule page until those pages are
// built: it shows the page and always lets the wizard move on.

#include "widget/BorvWizardPage.h"

class ActRulePageMgr;
class ActRuleLeastPage;

class ActRuleLeastWizardPage : public BorvWizardPage
{
    Q_OBJECT
public:
    ActRuleLeastWizardPage(QWidget *parent, const QString &title, ActRuleLeastPage *page, int nextId);

    int NextId() override { return m_nextId; }
    ActRuleLeastPage *GetPage() const { return m_page; }

private:
    ActRuleLeastPage *m_page = nullptr;
    int m_nextId = -1;
};

class ActionWizardPage : public ActRuleLeastWizardPage
{
    Q_OBJECT
public:
    ActionWizardPage(QWidget *parent, ActRulePageMgr *mgr);
};

class ScheduleWizardPage : public ActRuleLeastWizardPage
{
    Q_OBJECT
public:
    ScheduleWizardPage(QWidget *parent, ActRulePageMgr *mgr);
};
