#pragma once
// The first page of the user add wizard: the account form in add mode. It fills the form from
// the field "user" the first time only (going back keeps what was typed and asks for no rules
// again), masks the wizard while a photo uploads and, once the form checks out, publishes the
// form's record as the field "user". Next id 1 (the profile choice). GUI thread only.

#include "widget/window/BorvWizardPage.h"

class UserController;
class UserInfoForm;

class UserInfoPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit UserInfoPage(UserController *controller);

    int NextId() override { return 1; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    UserInfoForm *GetForm() const { return m_form; }

public slots:
    void SlotShowUploadMask(bool blShow);

private:
    bool m_loaded = false;
    UserController *m_controller;
    UserInfoForm *m_form = nullptr;
};
