#pragma once
// The check of the advanced optimization page's restart day field: a decimal whole number of 1 to
// 365 days; anything else fails with "Please enter a value between 1 and 365.". GUI thread only.

#include "widget/input/BorvLineEditValidator.h"

class RestartDayValidator : public BorvLineEditValidator
{
    Q_OBJECT
public:
    static constexpr int kMinDays = 1;
    static constexpr int kMaxDays = 365;

    explicit RestartDayValidator(QObject *parent = nullptr);

    bool Validate(const QString &text, QString &errorText) const override;
};
