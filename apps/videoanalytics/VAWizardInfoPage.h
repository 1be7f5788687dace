#pragma once
// The add wizard's General page: the task information page in wizard mode (name, camera and
// analyze type chosen here), shown with its defaults. Its check publishes "name", "camera_id"
// and "analyze_type" for the pages after it. GUI thread only.

#include <json/json.h>

#include "widget/window/BorvWizardPage.h"

class VAInfoPage;

class VAWizardInfoPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit VAWizardInfoPage(QWidget *parent);

    int NextId() override { return 1; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    Json::Value Export() const;
    VAInfoPage *GetInfoPage() const { return m_page; }

private:
    VAInfoPage *m_page = nullptr;
};
