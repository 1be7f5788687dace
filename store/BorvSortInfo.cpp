#include "store/BorvSortInfo.h"

#include <QMap>
#include <QStringList>

namespace BorvSortInfoFile {

const QMap<QString, int> &FieldMap()
{
    static const QMap<QString, int> map = {
        {QStringLiteral("id"), BORV_SORT_ROLE_ID},
        {QStringLiteral("name"), BORV_SORT_ROLE_NAME},
        {QStringLiteral("ip"), BORV_SORT_ROLE_IP},
        {QStringLiteral("version"), BORV_SORT_ROLE_VERSION},
        {QStringLiteral("priv_type"), BORV_SORT_ROLE_PRIV_TYPE},
        {QStringLiteral("type"), BORV_SORT_ROLE_TYPE},
        {QStringLiteral("video_time"), BORV_SORT_ROLE_VIDEO_TIME},
        {QStringLiteral("snapshot_time"), BORV_SORT_ROLE_SNAPSHOT_TIME},
        {QStringLiteral("position"), BORV_SORT_ROLE_POSITION},
        {QStringLiteral("idx"), BORV_SORT_ROLE_IDX},
        {QStringLiteral("first_name"), BORV_SORT_ROLE_FIRST_NAME},
        {QStringLiteral("last_name"), BORV_SORT_ROLE_LAST_NAME},
        {QStringLiteral("last_access"), BORV_SORT_ROLE_LAST_ACCESS},
    };
    return map;
}

const QMap<QString, Qt::SortOrder> &OrderMap()
{
    static const QMap<QString, Qt::SortOrder> map = {
        {QStringLiteral("asc"), Qt::AscendingOrder},
        {QStringLiteral("desc"), Qt::DescendingOrder},
    };
    return map;
}

}  // namespace BorvSortInfoFile

BorvSortInfo::BorvSortInfo()
{
    Parse(QStringLiteral("id,asc"));
}

BorvSortInfo::BorvSortInfo(int role, Qt::SortOrder order) : m_role(role), m_order(order)
{
}

BorvSortInfo::BorvSortInfo(const QString &text)
{
    Parse(text);
}

void BorvSortInfo::Parse(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    m_role = BorvSortInfoFile::FieldMap().value(parts.value(0), BORV_SORT_ROLE_ID);
    m_order = BorvSortInfoFile::OrderMap().value(parts.value(1), Qt::AscendingOrder);
}

QString BorvSortInfo::GetString() const
{
    return BorvSortInfoFile::FieldMap().key(m_role) + QLatin1Char(',') +
           BorvSortInfoFile::OrderMap().key(m_order);
}
