#pragma once
// STAND-IN: the add-group wizard's page naming a new profile, least form: a name (required,
// unused by the controller's profiles) put into the field "profile" (the template profile when
// the field holds none). Its next id is the one passed.
// Replaced by the page of "Privilege profiles in the users app: operation table and account
// counters, profile editor, section pages and profile add wizard, profile list models and tab",
// which keeps this name. GUI thread only.

#include "widget/BorvWizardPage.h"

class BorvLineEdit;
class UserController;

class CreateProfilePage : public BorvWizardPage
{
    Q_OBJECT
public:
    CreateProfilePage(UserController *controller, int nextId);

    int NextId() override { return m_nextId; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    BorvLineEdit *GetNameEdit() const { return m_name; }

private:
    UserController *m_controller;
    int m_nextId;
    BorvLineEdit *m_name = nullptr;
};
