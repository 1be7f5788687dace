#pragma once
// The confirmation validator of the account tab: a confirmation is only compared while the
// password field itself is valid (else that field shows its own error), and the untouched dummy
// pair counts as matching. GUI thread only.

#include "widget/input/PasswordConfirmValidator.h"

class OptionsConfirmPwdValidator : public PasswordConfirmValidator
{
    Q_OBJECT
public:
    explicit OptionsConfirmPwdValidator(QObject *parent = nullptr);

    bool Validate(const QString &text, QString &error) const override;
};
