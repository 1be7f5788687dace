/*
 * Orders and filters the rows of the e-map list. Each setter stores its value and applies it at
 * once, through SetupSort or invalidateFilter. For a comparison, lessThan reads one value per row
 * by the current key and leaves the verdict to CompareQVariant, where a positive result means that
 * the left row comes first.
 */
#include "apps/emap/EmapSortProxyModel.h"

#include <functional>

namespace EmapSortProxyModelFile {

using SortValue = std::function<QVariant(const QModelIndex &)>;

// One sort value per key, in key order.
const SortValue kSortValues[] = {
    [](const QModelIndex &index) { return index.data(EMAP_ROLE_NAME); },
    [](const QModelIndex &index) { return index.data(EMAP_ROLE_ID); },
};

QVariant SortValueOf(EMAP_SORT_KEY key, const QModelIndex &index)
{
    // A key other than creation falls back to the name.
    const int at = (key == EMAP_SORT_KEY_CREATION) ? 1 : 0;
    return kSortValues[at](index);
}

}  // namespace EmapSortProxyModelFile

EmapSortProxyModel::EmapSortProxyModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setSortLocaleAware(false);
    setDynamicSortFilter(true);
}

void EmapSortProxyModel::SetSortKey(const EMAP_SORT_KEY &key)
{
    m_sortKey = key;
    SetupSort();
}

void EmapSortProxyModel::SetSortOrder(const Qt::SortOrder &order)
{
    m_sortOrder = order;
    SetupSort();
}

void EmapSortProxyModel::SetFilterText(const QString &text)
{
    m_filterText = text;
    invalidateFilter();
}

void EmapSortProxyModel::setSourceModel(QAbstractItemModel *model)
{
    QSortFilterProxyModel::setSourceModel(model);
    SetupSort();
}

void EmapSortProxyModel::SetupSort()
{
    sort(0, m_sortOrder);
    invalidate();
}

int EmapSortProxyModel::CompareQVariant(const QVariant &lhs, const QVariant &rhs) const
{
    if (lhs.type() == QVariant::Int) {
        const int a = lhs.toInt();
        const int b = rhs.toInt();
        // Reversed from the usual sign: ids 3 and 8 give 1, so lessThan is true and 3 comes first
        // when ascending.
        return a < b ? 1 : (a > b ? -1 : 0);
    }
    const QString a = lhs.toString();
    const QString b = rhs.toString();
    // The operands are swapped to match the integer branch: "Attic" against "Cellar" gives 1.
    const int order = isSortLocaleAware() ? b.localeAwareCompare(a) : b.compare(a, sortCaseSensitivity());
    return order > 0 ? 1 : (order < 0 ? -1 : 0);
}

bool EmapSortProxyModel::filterAcceptsColumn(int, const QModelIndex &) const
{
    return true;
}

bool EmapSortProxyModel::filterAcceptsRow(int row, const QModelIndex &parent) const
{
    // The text is tested on top-level rows; rows below a parent pass.
    if (parent.isValid()) {
        return true;
    }
    if (m_filterText.isEmpty()) {
        return true;
    }
    const QModelIndex index = sourceModel()->index(row, 0, parent);
    return index.data(EMAP_ROLE_NAME).toString().contains(m_filterText, Qt::CaseInsensitive);
}

bool EmapSortProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    using EmapSortProxyModelFile::SortValueOf;
    return CompareQVariant(SortValueOf(m_sortKey, left), SortValueOf(m_sortKey, right)) > 0;
}
