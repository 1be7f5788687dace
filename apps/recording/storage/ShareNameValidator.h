#pragma once
// The rule of a recording folder's name, a pluggable check of the name field: tested
// case-folded, the name must be made of characters outside the 29 reserved ones (backslash,
// braces, vertical bar, caret, square brackets, question mark, equals, colon, plus, slash,
// asterisk, parentheses, dollar, exclamation mark, double quote, number sign, percent,
// ampersand, apostrophe, comma, semicolon, angle brackets, at sign, grave accent, tilde), begin
// with neither a hyphen nor a blank, end with no blank, and may end with a dollar sign when it
// has two or more characters; it must not be a reserved folder name ("global", "home", "homes",
// "printers", ".", "..", "usbbackup", "satabackup") nor begin with "satashare". GUI thread only.

#include <QRegularExpression>
#include <QStringList>

#include "widget/input/BorvLineEditValidator.h"

class ShareNameValidator : public BorvLineEditValidator
{
    Q_OBJECT
public:
    explicit ShareNameValidator(QObject *parent = nullptr);

    bool Validate(const QString &text, QString &errorText) const override;

private:
    QStringList m_reservedNames;
    QRegularExpression m_pattern;
};
