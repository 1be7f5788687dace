#pragma once
// The wizard's second step: the settings page of a new task. Entering it rebuilds the detection
// choice for the camera chosen on the first step; Next refuses a locked page. GUI thread only.

#include "widget/window/BorvWizardPage.h"

class TimeLapsePageMgr;
class TimeLapseSettingPage;

class TimeLapseSettingWizardPage : public BorvWizardPage
{
    Q_OBJECT
public:
    TimeLapseSettingWizardPage(QWidget *parent, TimeLapsePageMgr *mgr);

    int NextId() override { return 2; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    TimeLapseSettingPage *GetSettingPage() const { return m_page; }

private:
    TimeLapseSettingPage *m_page = nullptr;
};
