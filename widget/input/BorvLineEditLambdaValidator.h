#pragma once
// A line-edit validator made from a caller's function (usually a closure over the caller's own
// data). An empty function accepts every text.

#include <functional>

#include "widget/input/BorvLineEditValidator.h"

class BorvLineEditLambdaValidator : public BorvLineEditValidator
{
    Q_OBJECT
public:
    using CheckFunction = std::function<bool(const QString &text, QString &message)>;

    explicit BorvLineEditLambdaValidator(CheckFunction check, QObject *parent = nullptr);

    bool Validate(const QString &text, QString &message) const override;

private:
    CheckFunction m_check;
};
