#pragma once
// A line-edit validator that searches the text for a regular expression (no anchors are added:
// a pattern that must cover the whole text carries "^" and "$" itself) and shows a fixed message
// when there is no match.

#include <QRegularExpression>

#include "widget/input/BorvLineEditValidator.h"

class BorvRegularExpressionValidator : public BorvLineEditValidator
{
    Q_OBJECT
public:
    BorvRegularExpressionValidator(const QString &pattern, const QString &message, QObject *parent = nullptr);

    bool Validate(const QString &text, QString &message) const override;

private:
    QRegularExpression m_expression;
    QString m_message;
};
