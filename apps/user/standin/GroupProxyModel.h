#pragma once
// STAND-IN: the group list's filter and sort proxy, least form: keeps the rows in which any
// column's text holds the keyword (case-insensitive) and sorts them by name, privilege class or
// creation (id), read from role 256 of the first three cells. Replaced by the proxy of "Users
// app lists: group list models, group information form, user list filter and sorting, user row
// delegate, delete confirmations", which keeps this name. GUI thread only.

#include <QSortFilterProxyModel>

enum GROUP_SORT_KEY : int
{
    GROUP_SORT_NAME = 0,
    GROUP_SORT_PRIVILEGE = 1,
    GROUP_SORT_CREATION = 2,
};

class GroupProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit GroupProxyModel(QObject *parent);

    void SetSortKey(GROUP_SORT_KEY key);
    void SetSortOrder(Qt::SortOrder order);
    int SortKey() const { return m_key; }
    Qt::SortOrder SortOrder() const { return m_order; }
    void SetKeyword(const QString &text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    int m_key = GROUP_SORT_CREATION;
    Qt::SortOrder m_order = Qt::AscendingOrder;
    QString m_keyword;
};
