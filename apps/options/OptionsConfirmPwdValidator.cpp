/*
 * Judges the confirmation text against the attached password field, asking that field for its own
 * verdict first and loading an error text only on a real mismatch.
 */
#include "apps/options/OptionsConfirmPwdValidator.h"

#include "strings/StrTable.h"
#include "widget/input/BorvLineEdit.h"

OptionsConfirmPwdValidator::OptionsConfirmPwdValidator(QObject *parent) : PasswordConfirmValidator(parent) {}

bool OptionsConfirmPwdValidator::Validate(const QString &text, QString &error) const
{
    auto *password = qobject_cast<BorvLineEdit *>(GetPasswordLineEdit());
    // A field of another class passes here too.
    if (!password || password->Validate() != REASON_NONE) {
        return true;
    }
    error.clear();
    const QString typed = password->text();
    if (IsDummyPair(typed, text)) {
        return true;
    }
    if (typed != text) {
        error = StrTable::LoadStr(StrTable::vtype_password_confirm_failed);
        return false;
    }
    return true;
}
