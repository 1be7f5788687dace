/*
 * Accepts or refuses the text of a password field in a fixed order: the dummy pair, the length
 * rule for one user name, then the base class's rules. Validate drives the helpers and reads what
 * SetDummyPwd stored.
 */
#include "apps/options/OptionsPwdValidator.h"

#include "strings/StrTable.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"

OptionsPwdValidator::OptionsPwdValidator(QObject *parent) : PasswordValidator(parent) {}

void OptionsPwdValidator::SetDummyPwd(const QString &password, const QString &confirmation)
{
    m_dummyPassword = password;
    m_dummyConfirmation = confirmation;
}

bool OptionsPwdValidator::IsAdmin() const
{
    const QLabel *label = GetUserNameLabel();
    if (!label) {
        return false;
    }
    const auto *elide = qobject_cast<const BorvElideLabel *>(label);
    // An eliding label is asked for its complete text, since its shown text may be cut.
    return (elide ? elide->GetCompleteText() : label->text()) == QLatin1String("admin");
}

void OptionsPwdValidator::CheckAdminLength(const QString &text, QString &error) const
{
    if (text.size() < kAdminMinLength) {
        error = StrTable::LoadStr(StrTable::options_account_admin_min_length)
                    .replace(QLatin1String("{0}"), QLatin1String("admin"))
                    .replace(QLatin1String("{1}"), QString::number(kAdminMinLength));
    }
}

bool OptionsPwdValidator::IsTypedByUser() const
{
    const auto *field = qobject_cast<const BorvLineEdit *>(parent());
    return field && field->IsUserEdited();
}

bool OptionsPwdValidator::Validate(const QString &text, QString &error) const
{
    // Without the empty tests an empty field would pass as the dummy while none is set.
    const bool isDummy = !m_dummyPassword.isEmpty() && text == m_dummyPassword;
    const bool isDummyConfirm = !m_dummyConfirmation.isEmpty() && text == m_dummyConfirmation;
    if ((isDummy || isDummyConfirm) && IsTypedByUser()) {
        error = StrTable::LoadStr(StrTable::options_account_dummy_password);
        return false;
    }
    if (isDummy) {
        return true;
    }
    // CheckAdminLength only ever sets error, so it must arrive there empty: five characters set
    // it, six leave it empty.
    error.clear();
    if (IsAdmin()) {
        CheckAdminLength(text, error);
        if (!error.isEmpty()) {
            return false;
        }
    }
    return PasswordValidator::Validate(text, error) && error.isEmpty();
}
