#include "apps/recording/storage/ShareNameValidator.h"

#include "strings/StrTable.h"

namespace ShareNameValidatorFile {

// The reserved characters inside a bracket expression.
#define SHARE_NAME_RESERVED "\\\\{}|\\^\\[\\]?=:+/*()$!\"#%&',;<>@`~"
const char kPattern[] = "\\A[^" SHARE_NAME_RESERVED "\\-\\s](?:[^" SHARE_NAME_RESERVED "]*(?:[^" SHARE_NAME_RESERVED
                        "\\s]|\\$))?\\z";
#undef SHARE_NAME_RESERVED

}  // namespace ShareNameValidatorFile

ShareNameValidator::ShareNameValidator(QObject *parent)
    : BorvLineEditValidator(parent),
      m_reservedNames(QStringLiteral("global,home,homes,printers,.,..,usbbackup,satabackup").split(QLatin1Char(','))),
      m_pattern(QLatin1String(ShareNameValidatorFile::kPattern), QRegularExpression::UseUnicodePropertiesOption)
{
}

bool ShareNameValidator::Validate(const QString &text, QString &errorText) const
{
    const QString folded = text.toCaseFolded();
    const bool legal = m_pattern.match(folded).hasMatch() && !m_reservedNames.contains(folded) &&
                       !folded.startsWith(QLatin1String("satashare"));
    if (!legal)
        errorText = StrTable::LoadStr(StrTable::share_folder_name_invalid);
    return legal;
}
