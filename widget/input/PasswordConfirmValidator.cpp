/*
 * Compares the confirmation with the password field's text as it is at the moment of the call, so
 * a later edit of the password needs another Validate.
 */
#include "widget/input/PasswordConfirmValidator.h"

#include "strings/StrTable.h"

PasswordConfirmValidator::PasswordConfirmValidator(QObject *parent) : BorvLineEditValidator(parent) {}

void PasswordConfirmValidator::SetDummyPwd(const QString &password, const QString &confirmation)
{
    m_dummyPassword = password;
    m_dummyConfirmation = confirmation;
    m_dummyMode = true;
}

bool PasswordConfirmValidator::IsDummyPair(const QString &password, const QString &confirmation) const
{
    return m_dummyMode && password == m_dummyPassword && confirmation == m_dummyConfirmation;
}

bool PasswordConfirmValidator::Validate(const QString &text, QString &error) const
{
    if (m_passwordEdit.isNull()) {
        return true;
    }
    const QString password = m_passwordEdit->text();
    // The dummy texts may differ from each other, so they are tested as a pair; once either field
    // changes, plain equality decides.
    if (IsDummyPair(password, text) || password == text) {
        return true;
    }
    error = StrTable::LoadStr(StrTable::vtype_password_confirm_failed);
    return false;
}
