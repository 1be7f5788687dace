#pragma once
// The check of the archive page's video days field: the days transaction clips are kept may not
// exceed the days their logs are kept (the bound, 2048 until set). Text that is no decimal integer
// passes here, as the field's own number check refuses it with its own words. GUI thread only.

#include <QString>

#include "widget/input/BorvLineEditValidator.h"

class UpperBoundValidator : public BorvLineEditValidator
{
    Q_OBJECT
public:
    static constexpr int kDefaultBound = 2048;

    explicit UpperBoundValidator(QObject *parent = nullptr) : BorvLineEditValidator(parent) {}

    void SetUpperBound(int bound) { m_bound = bound; }
    int GetUpperBound() const { return m_bound; }

    bool Validate(const QString &text, QString &message) const override;

private:
    int m_bound = kDefaultBound;
};
