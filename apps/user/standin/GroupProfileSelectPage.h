#pragma once
// STAND-IN: the add-group wizard's profile page, least form: "Choose an existing privilege
// profile" with a box of the controller's profiles (checked at first) or "Create a new
// privilege profile"; validating publishes the chosen profile as the field "profile" (the
// template profile for a new one). Next id 2 for the first choice, 3 for the second.
// Replaced by the page of "Privilege profiles in the users app: operation table and account
// counters, profile editor, section pages and profile add wizard, profile list models and tab",
// which keeps this name. GUI thread only.

#include "widget/BorvWizardPage.h"

class BorvRadioButton;
class QComboBox;
class UserController;

class GroupProfileSelectPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit GroupProfileSelectPage(UserController *controller);

    int NextId() override;
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;

    BorvRadioButton *GetExistingButton() const { return m_existing; }
    BorvRadioButton *GetNewButton() const { return m_new; }
    QComboBox *GetProfileBox() const { return m_box; }

private:
    UserController *m_controller;
    BorvRadioButton *m_existing = nullptr;
    BorvRadioButton *m_new = nullptr;
    QComboBox *m_box = nullptr;
};
