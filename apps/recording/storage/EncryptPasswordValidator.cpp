#include "apps/recording/storage/EncryptPasswordValidator.h"

#include "strings/StrTable.h"

EncryptPasswordValidator::EncryptPasswordValidator(QObject *parent)
    : BorvLineEditValidator(parent), m_reserved(QStringLiteral("[=,:]"))
{
}

bool EncryptPasswordValidator::Validate(const QString &text, QString &errorText) const
{
    if (m_reserved.match(text).hasMatch()) {
        errorText = StrTable::LoadStr(StrTable::share_folder_enc_key_reserved);
        return false;
    }
    if (text.size() < m_minLength) {
        errorText = StrTable::LoadStr(StrTable::vtype_min_length).replace(QLatin1String("{0}"), QString::number(m_minLength));
        return false;
    }
    return true;
}
