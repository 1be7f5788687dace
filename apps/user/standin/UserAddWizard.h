#pragma once
// STAND-IN: the add-user wizard, least form: an empty window titled "Add" with Close; it adds
// nothing. Replaced by the wizard of "User accounts: photo selection and upload, user
// information form, user editor, profile selection pages, user add wizard, profile selector
// windows", which keeps this name. GUI thread only.

#include "widget/BorvWindow.h"

class UserController;

class UserAddWizard : public BorvWindow
{
    Q_OBJECT
public:
    explicit UserAddWizard(UserController *controller);

private:
    UserController *m_controller;
};
