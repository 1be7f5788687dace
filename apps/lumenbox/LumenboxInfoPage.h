#pragma once
// The add wizard's first page: the device's information (LumenboxInfoForm). Validating stores
// the form's hidden fields (what a search pick or a connection test found) in the wizard's
// shared field "InfoPageHiddenField", which the system and layout pages read. GUI thread only.

#include <json/json.h>

#include "widget/window/BorvWizardPage.h"

class LumenboxController;
class LumenboxInfoForm;

class LumenboxInfoPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit LumenboxInfoPage(LumenboxController *controller);

    int NextId() override { return 1; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    void GetJsonData(Json::Value &out);
    LumenboxInfoForm *GetForm() const { return m_form; }

private:
    LumenboxInfoForm *m_form = nullptr;
};
