#pragma once
// A line-edit validator of the path part of a camera's stream address: the text is acceptable
// when "http://" followed by it is a valid address to a tolerant URL parse. The message of a
// failure is "Invalid format.". One URL object is reused by every check, so a validator serves
// one thread (the GUI thread).

#include <QUrl>

#include "widget/input/BorvLineEditValidator.h"

class BorvStreamPathValidator : public BorvLineEditValidator
{
    Q_OBJECT
public:
    explicit BorvStreamPathValidator(QObject *parent = nullptr);

    bool Validate(const QString &text, QString &message) const override;

private:
    mutable QUrl m_url;
};
