#pragma once
// STAND-IN: the user list's filter and sort proxy, least form: keeps the accounts whose
// privilege class (category type 0) or status (type 1) lies in the chosen entry and whose name
// holds the filter text (case-insensitive), sorted by name, privilege class or id. Replaced by
// the proxy of "Users app lists: group list models, group information form, user list filter
// and sorting, user row delegate, delete confirmations", which keeps this name. GUI thread only.

#include <QSortFilterProxyModel>

enum USER_ACCOUNT_CATEGORY_TYPE : int
{
    USER_CATEG_PRIVILEGE = 0,
    USER_CATEG_STATUS = 1,
};

enum USER_ACCOUNT_SORT_KEY : int
{
    USER_SORT_NAME = 0,
    USER_SORT_PRIVILEGE = 1,
    USER_SORT_CREATION = 2,
};

class UserCategorySortProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit UserCategorySortProxyModel(QObject *parent);

    // Whether a privilege class or status value belongs to an entry of a category type.
    static bool InEntry(int type, int entry, int value);

    void SetCategoryType(USER_ACCOUNT_CATEGORY_TYPE const &type);
    void SetCategoryEntry(int entry);
    int CategoryType() const { return m_type; }
    int CategoryEntry() const { return m_entry; }
    void SetSortKey(USER_ACCOUNT_SORT_KEY const &key);
    void SetSortOrder(Qt::SortOrder const &order);
    int SortKey() const { return m_key; }
    Qt::SortOrder SortOrder() const { return m_order; }
    void SetFilterText(QString text);
    // Filters and sorts again.
    void Reapply();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    int m_type = USER_CATEG_PRIVILEGE;
    int m_entry = 0;
    int m_key = USER_SORT_CREATION;
    Qt::SortOrder m_order = Qt::AscendingOrder;
    QString m_text;
};
