#pragma once
// The password validator of the account tab. The dummy password is what the server fills an
// untouched password field with: while the field still holds it untyped it passes untested and
// the server keeps the password. Typed by the user, that text or the dummy confirmation would be
// read by the server as "unchanged" too, so it is refused with its own message. A user named
// exactly "admin" (case-sensitive) needs at least 6 characters; then the server's rules apply.
// The validator is a child of the password field it checks (a BorvLineEdit: its user-edited flag
// tells a typed dummy from the filled one). GUI thread only.

#include "widget/input/PasswordValidator.h"

class OptionsPwdValidator : public PasswordValidator
{
    Q_OBJECT
public:
    static constexpr int kAdminMinLength = 6;

    explicit OptionsPwdValidator(QObject *parent = nullptr);

    // The dummy password and (refused when typed) the dummy confirmation.
    void SetDummyPwd(const QString &password, const QString &confirmation = QString());
    // The attached user-name label shows exactly "admin".
    bool IsAdmin() const;
    // Sets error when text is shorter than the administrator's minimum.
    void CheckAdminLength(const QString &text, QString &error) const;

    bool Validate(const QString &text, QString &error) const override;

private:
    bool IsTypedByUser() const;

    QString m_dummyPassword;
    QString m_dummyConfirmation;
};
