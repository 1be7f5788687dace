#pragma once
// The add wizard's second page: the device's system settings (LumenboxSystemForm), filled each
// time it is entered from the information page's hidden fields ("InfoPageHiddenField"). GUI
// thread only.

#include <json/json.h>

#include "widget/window/BorvWizardPage.h"

class LumenboxController;
class LumenboxSystemForm;

class LumenboxSystemPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit LumenboxSystemPage(LumenboxController *controller);

    int NextId() override { return 2; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    void GetJsonData(Json::Value &out);
    LumenboxSystemForm *GetForm() const { return m_form; }

private:
    LumenboxSystemForm *m_form = nullptr;
};
