/*
 * Puts the text behind a fixed scheme and lets QUrl judge the result; setUrl replaces the URL of
 * the previous check, so nothing carries over.
 */
#include "widget/input/BorvStreamPathValidator.h"

#include "strings/StrTable.h"

BorvStreamPathValidator::BorvStreamPathValidator(QObject *parent) : BorvLineEditValidator(parent) {}

bool BorvStreamPathValidator::Validate(const QString &text, QString &message) const
{
    m_url.setUrl(QStringLiteral("http://%1").arg(text), QUrl::TolerantMode);
    if (m_url.isValid()) {
        return true;
    }
    message = StrTable::LoadStr(StrTable::vtry_common_invalid_format);
    return false;
}
