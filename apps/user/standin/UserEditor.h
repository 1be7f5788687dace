#pragma once
// STAND-IN: the user editor, least form: a window showing the account's name, description and
// status, with Close. Replaced by the editor of "User accounts: photo selection and upload, user
// information form, user editor, profile selection pages, user add wizard, profile selector
// windows", which keeps this name. GUI thread only.

#include "apps/user/UserData.h"
#include "widget/BorvWindow.h"

class QLabel;
class UserController;

class UserEditor : public BorvWindow
{
    Q_OBJECT
public:
    explicit UserEditor(UserController *controller);

    void FromData(const UserData &user);
    UserData GetUser() const { return m_user; }

private:
    UserController *m_controller;
    UserData m_user;
    QLabel *m_text = nullptr;
};
