#pragma once
// The wizard page around the information page: the event page follows a triggered rule, the
// action page a scheduled one; an illegal name keeps the wizard on the page.

#include "widget/window/BorvWizardPage.h"

class ActRulePageMgr;
class InfoPage;

class InfoWizardPage : public BorvWizardPage
{
    Q_OBJECT
public:
    InfoWizardPage(QWidget *parent, ActRulePageMgr *mgr);

    int NextId() override;
    void InitializePage() override {}
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    InfoPage *GetPage() const { return m_page; }

private:
    InfoPage *m_page = nullptr;
};
