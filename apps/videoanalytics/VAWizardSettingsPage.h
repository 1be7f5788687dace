#pragma once
// The add wizard's Settings page, its apply page: the task settings page set up for the camera
// and analyze type chosen on General. Left backwards it keeps what was entered; entered again
// with the same type it shows that, with another type the page's defaults. GUI thread only.

#include <json/json.h>

#include "widget/window/BorvWizardPage.h"

class VASettingPage;

class VAWizardSettingsPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit VAWizardSettingsPage(QWidget *parent);

    int NextId() override { return 2; }
    void InitializePage() override;
    void CleanupPage() override;
    Json::Value Export() const;
    VASettingPage *GetSettingPage() const { return m_page; }

private:
    VASettingPage *m_page = nullptr;
    int m_analyzeType = -1;
};
