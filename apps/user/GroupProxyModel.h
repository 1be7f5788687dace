#pragma once
// The group list's filter and sort proxy over GroupColumnModel: the stock fixed-string filter
// over the display texts of all four columns (letter case ignored, so "None" finds the groups
// without a profile and "--" the empty names and descriptions), and sorting by name, privilege
// class or creation (the id) of each row's record (as GroupColumnModel keeps them beside the
// record, so that a click sorts 10,000 groups within a frame), compared and tie-broken as the
// profile list does (RecordSortCompare): name ties fall back to the id, the other two keys to
// the name. GUI thread only.

#include <QSortFilterProxyModel>
#include <QVariant>

#include "apps/user/GroupData.h"

enum GROUP_SORT_KEY : int
{
    GROUP_SORT_NAME = 0,
    GROUP_SORT_TYPE = 1,
    GROUP_SORT_CREATE_TIME = 2,
    GROUP_SORT_COUNT = 3,
};

class GroupProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    typedef QVariant (*ValueGetter)(const GroupData &group);
    static const ValueGetter SORT_VALUE_GETTER[GROUP_SORT_COUNT];

    explicit GroupProxyModel(QObject *parent);

    GROUP_SORT_KEY SortKey() const { return m_key; }
    void SetSortKey(const GROUP_SORT_KEY &key);
    Qt::SortOrder SortOrder() const { return m_order; }
    void SetSortOrder(const Qt::SortOrder &order);
    QString Keyword() const { return m_keyword; }
    void SetKeyword(const QString &keyword);
    // Positive when left sorts before right, 0 when equal, negative otherwise.
    int CompareQVariant(const QVariant &left, const QVariant &right) const;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    int CompareKey(int key, const QModelIndex &left, const QModelIndex &right) const;

    GROUP_SORT_KEY m_key = GROUP_SORT_CREATE_TIME;
    GROUP_SORT_KEY m_secondKey = GROUP_SORT_CREATE_TIME;
    Qt::SortOrder m_order = Qt::AscendingOrder;
    QString m_keyword;
};
