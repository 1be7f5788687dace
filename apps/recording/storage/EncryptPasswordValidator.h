#pragma once
// The rule of a folder's encryption key, a pluggable check of the key fields: no equals sign,
// comma or colon (the server's key file separates its fields with them), then at least eight
// characters. GUI thread only.

#include <QRegularExpression>

#include "widget/input/BorvLineEditValidator.h"

class EncryptPasswordValidator : public BorvLineEditValidator
{
    Q_OBJECT
public:
    explicit EncryptPasswordValidator(QObject *parent = nullptr);

    bool Validate(const QString &text, QString &errorText) const override;

private:
    int m_minLength = 8;
    QRegularExpression m_reserved;
};
