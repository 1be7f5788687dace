/*
 * Hands each check to the stored function; the null test comes first because calling an empty
 * std::function throws std::bad_function_call.
 */
#include "widget/input/BorvLineEditLambdaValidator.h"

BorvLineEditLambdaValidator::BorvLineEditLambdaValidator(CheckFunction check, QObject *parent)
    : BorvLineEditValidator(parent), m_check(std::move(check))
{
}

bool BorvLineEditLambdaValidator::Validate(const QString &text, QString &message) const
{
    if (!m_check) {
        return true;
    }
    return m_check(text, message);
}
