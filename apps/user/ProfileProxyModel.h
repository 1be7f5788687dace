#pragma once
// The profile list's filter and sort proxy over ProfileExpandColumnModel: the stock fixed-string
// filter over the display texts of all four columns (letter case ignored, so "--" finds the
// empty names and descriptions), and sorting by name, privilege class or creation (the id) read
// from each row's record; ties fall back to the id for the name and to the name for the other
// two keys. The descending order reverses the whole comparison, tie-break included. GUI thread
// only.

#include <QSortFilterProxyModel>
#include <QVariant>

#include "apps/privilege/ProfileData.h"

enum PRIVILEGE_PROFILE_SORT_KEY : int
{
    PRIVILEGE_PROFILE_SORT_NAME = 0,
    PRIVILEGE_PROFILE_SORT_TYPE = 1,
    PRIVILEGE_PROFILE_SORT_CREATE_TIME = 2,
    PRIVILEGE_PROFILE_SORT_COUNT = 3,
};

class ProfileProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    typedef QVariant (*ValueGetter)(const ProfileData &profile);
    static const ValueGetter SORT_VALUE_GETTER[PRIVILEGE_PROFILE_SORT_COUNT];

    explicit ProfileProxyModel(QObject *parent);

    PRIVILEGE_PROFILE_SORT_KEY SortKey() const { return m_key; }
    void SetSortKey(const PRIVILEGE_PROFILE_SORT_KEY &key);
    Qt::SortOrder SortOrder() const { return m_order; }
    void SetSortOrder(const Qt::SortOrder &order);
    QString Keyword() const { return m_keyword; }
    void SetKeyword(const QString &keyword);
    // Positive when left sorts before right, 0 when equal, negative otherwise.
    int CompareQVariant(const QVariant &left, const QVariant &right) const;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    PRIVILEGE_PROFILE_SORT_KEY m_key = PRIVILEGE_PROFILE_SORT_CREATE_TIME;
    PRIVILEGE_PROFILE_SORT_KEY m_secondKey = PRIVILEGE_PROFILE_SORT_CREATE_TIME;
    Qt::SortOrder m_order = Qt::AscendingOrder;
    QString m_keyword;
};
