#include "apps/log/SharePathValidator.h"

#include "strings/StrTable.h"

bool SharePathValidator::Validate(const QString &text, QString &message) const
{
    if (m_forbidPath.isEmpty() || m_forbidPath != text) {
        return true;
    }
    message = StrTable::LoadStr(StrTable::log_archive_invalid_location);
    return false;
}
