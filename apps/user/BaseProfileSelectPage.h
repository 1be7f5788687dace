#pragma once
// The add wizards' profile page (page 1): "Choose an existing privilege profile" from the
// controller's list, or "Create a new privilege profile". The first visit preselects the default
// profile; a return shows the choice of the wizard field "profile" again (a new profile, id -1,
// turns the second choice on). Validating writes the chosen profile's record, or an empty record
// for a new one, into "profile"; an existing-profile choice with nothing selected is refused, so
// no account or group is made without a profile. Next goes to 2 (view) or 3 (new profile).
// GUI thread only.

#include "widget/window/BorvWizardPage.h"

class BorvComboBox;
class BorvElideLabel;
class BorvRadioButton;
class UserController;

class BaseProfileSelectPage : public BorvWizardPage
{
    Q_OBJECT
public:
    BaseProfileSelectPage(UserController *controller, int defaultProfileId, bool withNone);

    int NextId() override;
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;

    BorvRadioButton *GetExistingButton() const { return m_existing; }
    BorvRadioButton *GetNewButton() const { return m_new; }
    BorvComboBox *GetProfileBox() const { return m_box; }

private:
    UserController *m_controller;
    QWidget *m_content = nullptr;
    BorvRadioButton *m_existing = nullptr;
    BorvRadioButton *m_new = nullptr;
    BorvComboBox *m_box = nullptr;
    BorvElideLabel *m_caption = nullptr;
    int m_defaultProfileId;
    bool m_withNone;
};
