#pragma once
// The first page of the add-group wizard: the group form in add mode. It fills the form from the
// field "group" the first time only (going back keeps what was typed) and, once the form checks
// out, publishes the form's record as the field "group". Next id 1 (the profile choice). GUI
// thread only.

#include "widget/window/BorvWizardPage.h"

class GroupInfoForm;
class UserController;

class GroupInfoPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit GroupInfoPage(UserController *controller);

    int NextId() override { return 1; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    GroupInfoForm *GetForm() const { return m_form; }

private:
    UserController *m_controller;
    GroupInfoForm *m_form = nullptr;
    bool m_initialized = false;
};
