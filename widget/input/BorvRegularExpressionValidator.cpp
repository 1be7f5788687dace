/*
 * Runs the stored pattern over each text it is given; the caller's message is written only when
 * nothing matches and stays as it was on success.
 */
#include "widget/input/BorvRegularExpressionValidator.h"

BorvRegularExpressionValidator::BorvRegularExpressionValidator(const QString &pattern, const QString &message,
                                                               QObject *parent)
    : BorvLineEditValidator(parent), m_expression(pattern), m_message(message)
{
}

bool BorvRegularExpressionValidator::Validate(const QString &text, QString &message) const
{
    if (m_expression.match(text).hasMatch()) {
        return true;
    }
    message = m_message;
    return false;
}
