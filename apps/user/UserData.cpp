/*
 * Looks account values up by key in the wrapped map and converts them at the call; a read adds no
 * key, so asking for a field leaves IsValid() unchanged.
 */
#include "apps/user/UserData.h"

#include <QStringList>

const QString UserData::EXPIRE_DATE_FORMAT = QStringLiteral("yyyy/MM/dd");

// A variant that holds no map gives an empty one, so IsValid() is then false.
UserData::UserData(const QVariant &variant) : m_data(variant.toMap())
{
}

UserData::UserData(const QVariantMap &map) : m_data(map)
{
}

int UserData::GetInt(const QString &key) const
{
    return m_data.value(key).toInt();
}

QString UserData::GetStr(const QString &key) const
{
    return m_data.value(key).toString();
}

bool UserData::IsValid() const
{
    static const QStringList RequiredFields{QStringLiteral("id"), QStringLiteral("status")};
    for (const QString &key : RequiredFields) {
        if (!m_data.contains(key)) {
            return false;
        }
    }
    return true;
}

qint64 UserData::Uid() const
{
    // Read as 64 bits: a uid of 3000000000 is past the range of GetInt().
    return m_data.value(QStringLiteral("uid")).toLongLong();
}

qint64 UserData::PhotoTimeStamp() const
{
    return m_data.value(QStringLiteral("photoTmstmp")).toLongLong();
}

QSize UserData::PhotoSize() const
{
    // Without both keys this is QSize(0, 0), for which isNull() and also isValid() are true.
    return QSize(GetInt(QStringLiteral("photoWidth")), GetInt(QStringLiteral("photoHeight")));
}

void UserData::SetPhotoSize(const QSize &size)
{
    m_data.insert(QStringLiteral("photoWidth"), size.width());
    m_data.insert(QStringLiteral("photoHeight"), size.height());
}
