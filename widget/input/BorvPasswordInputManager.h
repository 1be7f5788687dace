#pragma once
// A password field and its confirmation as one unit: a PasswordValidator on the password field,
// a PasswordConfirmValidator (told the password field) on the confirmation, both validated at
// once, and one revertable group of the two fields (password first). SetPlaceHolderLength shows
// an unchanged password: both fields hold n copies of U+001F, committed, so the pair is not
// dirty and both validators accept it. Finishing an edit of the password so that it equals the
// confirmation clears the confirmation's illegal state (it never sets it).
// Neither field is owned; each validator dies with its field. GUI thread only.

#include <QObject>

#include <json/json.h>

#include "widget/mixin/BorvRevertableGroup.h"

class BorvLineEdit;
class PasswordConfirmValidator;
class PasswordValidator;
class QLabel;
class QLineEdit;

class BorvPasswordInputManager : public QObject, public BorvRevertableGroup
{
    Q_OBJECT
public:
    BorvPasswordInputManager(BorvLineEdit *password, BorvLineEdit *confirmation, QObject *parent = nullptr);

    void SetUserNameLabel(QLabel *label);
    void SetUserNameEdit(QLineEdit *edit);
    void SetUserDescEdit(QLineEdit *edit);
    void SetPasswordRule(Json::Value rules);
    // Both fields, both always; true when both are legal afterwards.
    bool Validate();
    void SetPlaceHolderLength(int n);

    PasswordValidator *GetPasswordValidator() const { return m_passwordValidator; }
    PasswordConfirmValidator *GetConfirmValidator() const { return m_confirmValidator; }

private:
    BorvLineEdit *m_password;
    BorvLineEdit *m_confirmation;
    PasswordValidator *m_passwordValidator;
    PasswordConfirmValidator *m_confirmValidator;
};
