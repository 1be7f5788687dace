#pragma once
// Grouped lists: the rows of one flat item model are group header rows and the member rows that
// follow them, told apart and tied together only by item data under fixed roles (the numbers
// are what every grouped list and the grouped views read; keep them). A header row holds the
// marker 662 at role 918, its expanded flag at 919 and its group value at 920; a member row
// names its group at 923 and may carry its own item information at 927. These helpers make
// header items and answer the two questions every such list asks: is this row a header, and
// does this row belong to that group. An enumeration value is stored and compared as its
// integer. Rows are QModelIndex or QStandardItem. GUI thread only, like the models.

#include <QModelIndex>
#include <QStandardItem>
#include <QVariant>

#include <type_traits>

enum GROUP_ITEM_ROLE : int
{
    GROUP_ROLE_KIND = Qt::UserRole + 662,       // 918: GROUP_ITEM_MARKER on a header row
    GROUP_ROLE_EXPANDED = Qt::UserRole + 663,   // 919: header row, bool
    GROUP_ROLE_VALUE = Qt::UserRole + 664,      // 920: header row, the group's value
    GROUP_ROLE_MEMBER_OF = Qt::UserRole + 667,  // 923: member row, the value of its group
    GROUP_ROLE_ITEM_INFO = Qt::UserRole + 671,  // 927: member row, the list's own information
};

constexpr int GROUP_ITEM_MARKER = 662;

namespace GroupItemUtilsImpl {

template <typename V>
QVariant ToVariant(const V &value)
{
    if constexpr (std::is_enum_v<V>) {
        return QVariant(static_cast<int>(value));
    } else {
        return QVariant::fromValue(value);
    }
}

// A string literal becomes a QString, not a pointer.
inline QVariant ToVariant(const char *value)
{
    return QVariant(QString::fromUtf8(value));
}

inline QVariant RowData(const QModelIndex &row, int role)
{
    return row.data(role);
}

inline QVariant RowData(const QStandardItem &row, int role)
{
    return row.data(role);
}

}  // namespace GroupItemUtilsImpl

// True when the row is a group header row; an index without a model is none.
template <typename T>
bool IsGroupItem(const T &row)
{
    // Most rows hold nothing there: converting the empty value costs more than reading it.
    const QVariant value = GroupItemUtilsImpl::RowData(row, GROUP_ROLE_KIND);
    if (!value.isValid()) {
        return false;
    }
    bool ok = false;
    const int kind = value.toInt(&ok);
    return ok && kind == GROUP_ITEM_MARKER;
}

// For a header row, whether it is the header of group; for a member row, whether it belongs to
// group (a member without a group value belongs to none).
template <typename T, typename G>
bool IsItemOfGroup(const T &row, const G &group)
{
    const int role = IsGroupItem(row) ? GROUP_ROLE_VALUE : GROUP_ROLE_MEMBER_OF;
    const QVariant stored = GroupItemUtilsImpl::RowData(row, role);
    return stored.isValid() && stored == GroupItemUtilsImpl::ToVariant(group);
}

template <typename V>
void SetItemInfo(QStandardItem *item, V value)
{
    item->setData(GroupItemUtilsImpl::ToVariant(value), GROUP_ROLE_ITEM_INFO);
}

template <typename V>
void SetGroupInfo(QStandardItem *item, V value)
{
    item->setData(GroupItemUtilsImpl::ToVariant(value), GROUP_ROLE_MEMBER_OF);
}

// A new header item (owned by the caller until it is put into a model); it cannot be selected.
template <typename G>
QStandardItem *MakeGroupItem(G group, bool expanded)
{
    auto *item = new QStandardItem();
    item->setData(GROUP_ITEM_MARKER, GROUP_ROLE_KIND);
    item->setData(expanded, GROUP_ROLE_EXPANDED);
    item->setData(GroupItemUtilsImpl::ToVariant(group), GROUP_ROLE_VALUE);
    item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
    return item;
}
