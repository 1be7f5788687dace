#pragma once
// The wizard page around the event page: the action page follows; a locked event page (a
// camera event without a camera, a device event without a device) keeps the wizard on it.

#include "widget/window/BorvWizardPage.h"

class ActRulePageMgr;
class EventPage;

class EventWizardPage : public BorvWizardPage
{
    Q_OBJECT
public:
    EventWizardPage(QWidget *parent, ActRulePageMgr *mgr);

    int NextId() override;
    void InitializePage() override {}
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    EventPage *GetPage() const { return m_page; }

private:
    EventPage *m_page = nullptr;
};
