#pragma once
// The user list's filter and sort proxy, straight on the controller's user model: an account is
// listed when its name holds the filter text (letter case ignored) and the value of the chosen
// category type (privilege class or status) lies in the chosen entry's set; the rows sort by
// name, privilege class or creation (the id), compared as the other users-app lists compare
// (RecordSortCompare), every tie broken by the id. The descending order reverses the tie-break
// too.
//
// The values the filter and the sort read are taken from a record when first needed and kept per
// source row: rows inserted or removed insert or remove their entries, changed rows are read
// again, a reset, move or layout change drops them all. A click so re-filters or re-sorts 10,000
// accounts without reading 10,000 records, and a model filled row by row costs one read per
// row. The proxy listens to the source before its base does, so the kept values follow a change
// before the base re-filters. GUI thread only.

#include <QSortFilterProxyModel>
#include <QSet>
#include <QVariant>
#include <QVector>

#include "apps/user/UserData.h"

enum USER_ACCOUNT_CATEGORY_TYPE : int
{
    USER_ACCOUNT_CATEGORY_PRIVILEGE = 0,
    USER_ACCOUNT_CATEGORY_STATUS = 1,
    USER_ACCOUNT_CATEGORY_COUNT = 2,
};

enum USER_ACCOUNT_SORT_KEY : int
{
    USER_ACCOUNT_SORT_NAME = 0,
    USER_ACCOUNT_SORT_TYPE = 1,
    USER_ACCOUNT_SORT_CREATE_TIME = 2,
    USER_ACCOUNT_SORT_COUNT = 3,
};

// One value of an account record.
class UserValueGetter
{
public:
    virtual QVariant Get(const UserData &user) const = 0;
};

template <class T>
class UserFunctionWrapper : public UserValueGetter
{
public:
    typedef T (UserData::*Function)() const;
    explicit UserFunctionWrapper(Function function) : m_function(function) {}
    QVariant Get(const UserData &user) const override { return QVariant((user.*m_function)()); }

private:
    Function m_function;
};

class UserCategorySortProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    static constexpr int kCategoryEntries = 3;
    // [type][entry]: the values an entry accepts; entry 0 is the union of entries 1 and 2.
    static const QVector<QVector<QSet<int>>> CATEGORY_ITEM_TO_ACTUAL_VALUES;
    static const UserValueGetter *const CATEGORY_VALUE_GETTER[USER_ACCOUNT_CATEGORY_COUNT];
    static const UserValueGetter *const SORT_VALUE_GETTER[USER_ACCOUNT_SORT_COUNT];

    explicit UserCategorySortProxyModel(QObject *parent);

    // Whether a privilege class or status value belongs to an entry of a category type.
    static bool InEntry(int type, int entry, int value);
    // Counts one account of these values (privilege class, status) in counts[type][entry], the
    // first entry that takes it, and in its type's entry 0.
    static void CountValues(QVector<QVector<int>> &counts, const int (&values)[USER_ACCOUNT_CATEGORY_COUNT]);
    // The counts per category type and entry of the source's accounts whose name holds text in
    // any case, from the values kept per row for filtering and sorting (a filter keystroke
    // reads no account record).
    QVector<QVector<int>> CountByText(const QString &text) const;

    USER_ACCOUNT_CATEGORY_TYPE CategoryType() const { return m_type; }
    void SetCategoryType(const USER_ACCOUNT_CATEGORY_TYPE &type);
    int CategoryEntry() const { return m_entry; }
    void SetCategoryEntry(int entry);
    QString FilterText() const { return m_text; }
    void SetFilterText(const QString &text);
    USER_ACCOUNT_SORT_KEY SortKey() const { return m_key; }
    void SetSortKey(const USER_ACCOUNT_SORT_KEY &key);
    Qt::SortOrder SortOrder() const { return m_order; }
    void SetSortOrder(const Qt::SortOrder &order);
    // Sorts in the current order, then filters and sorts every row again.
    void SetupSort();
    void Reapply() { SetupSort(); }
    // Positive when left sorts before right, 0 when equal, negative otherwise.
    int CompareQVariant(const QVariant &left, const QVariant &right) const;

    void setSourceModel(QAbstractItemModel *model) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    struct RowValues
    {
        bool valid = false;
        QString name;
        // The name case-folded, compared in place of the name while the sort ignores case.
        QString folded;
        int category[USER_ACCOUNT_CATEGORY_COUNT] = {};
        // By sort key; the name's entry is unused (the texts above).
        int sort[USER_ACCOUNT_SORT_COUNT] = {};
    };
    const RowValues &ValuesOf(int sourceRow) const;
    void DropValues() { m_values.clear(); }
    void Refilter();
    void SourceRowsInserted(const QModelIndex &parent, int first, int last);
    void SourceRowsRemoved(const QModelIndex &parent, int first, int last);
    void SourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);

    USER_ACCOUNT_CATEGORY_TYPE m_type = USER_ACCOUNT_CATEGORY_PRIVILEGE;
    int m_entry = 0;
    USER_ACCOUNT_SORT_KEY m_key = USER_ACCOUNT_SORT_CREATE_TIME;
    Qt::SortOrder m_order = Qt::AscendingOrder;
    QString m_text;
    mutable QVector<RowValues> m_values;
    QMetaObject::Connection m_watch[7];
};
