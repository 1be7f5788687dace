#pragma once
// A list sort setting: the column (an item-data role) and the direction. Its text form is the
// field name, a comma and "asc" or "desc", e.g. "name,desc".

#include <QString>
#include <Qt>

enum BORV_SORT_ROLE : int
{
    BORV_SORT_ROLE_ID = 1466,
    BORV_SORT_ROLE_NAME = 1467,
    BORV_SORT_ROLE_IP = 1468,
    BORV_SORT_ROLE_VERSION = 1469,
    BORV_SORT_ROLE_PRIV_TYPE = 1470,
    BORV_SORT_ROLE_TYPE = 1471,
    BORV_SORT_ROLE_VIDEO_TIME = 1472,
    BORV_SORT_ROLE_SNAPSHOT_TIME = 1473,
    BORV_SORT_ROLE_POSITION = 1474,
    BORV_SORT_ROLE_IDX = 1475,
    BORV_SORT_ROLE_FIRST_NAME = 1476,
    BORV_SORT_ROLE_LAST_NAME = 1477,
    BORV_SORT_ROLE_LAST_ACCESS = 1478,
};

class BorvSortInfo
{
public:
    // "id,asc".
    BorvSortInfo();
    BorvSortInfo(int role, Qt::SortOrder order);
    explicit BorvSortInfo(const QString &text);

    // Unknown or missing field: the id role; unknown or missing order: ascending.
    void Parse(const QString &text);
    // The text form; a role or order without a name contributes an empty text.
    QString GetString() const;

    int GetRole() const { return m_role; }
    Qt::SortOrder GetOrder() const { return m_order; }

    bool operator==(const BorvSortInfo &other) const
    {
        return m_role == other.m_role && m_order == other.m_order;
    }
    bool operator!=(const BorvSortInfo &other) const { return !(*this == other); }

private:
    int m_role;
    Qt::SortOrder m_order;
};
