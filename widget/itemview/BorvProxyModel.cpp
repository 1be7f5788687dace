/*
 * Sorts rows by comparing typed values and filters them by keyword and, in preview mode, by
 * checked cells. lessThan chooses the role for the column, lets Compare order the two values and
 * goes on to the tie-breakers while they are equal. A new keyword or preview mode takes effect at
 * once, whereas new tie-breaker roles wait for the next sort.
 */
#include "widget/itemview/BorvProxyModel.h"

#include <QDateTime>

#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/CheckBoxColumnUtils.h"

namespace BorvProxyModelImpl {

// Booleans count as numbers, so false sorts before true.
bool IsNumber(const QVariant &value)
{
    switch (value.userType()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Float:
        case QMetaType::Double:
            return true;
        default:
            return false;
    }
}

// Needs nothing but operator<, so one template serves numbers, dates and times. Two values of
// which neither is less tie with 0.
template <typename T>
int Order(const T &left, const T &right)
{
    return left < right ? -1 : (right < left ? 1 : 0);
}

// Numbers numerically, dates and times in time order, anything else as text without regard to
// case; an empty value sorts first. Negative when left sorts first.
int Compare(const QVariant &left, const QVariant &right)
{
    if (!left.isValid() || !right.isValid()) {
        // A missing value counts as 0 and a present one as 1, so the missing one comes first and
        // two missing ones tie.
        return Order(int(left.isValid()), int(right.isValid()));
    }
    if (IsNumber(left) && IsNumber(right)) {
        // One floating-point side is enough to compare both as doubles: 2 against 2.5 gives -1,
        // where integers would drop the fraction.
        if (left.userType() == QMetaType::Double || left.userType() == QMetaType::Float ||
            right.userType() == QMetaType::Double || right.userType() == QMetaType::Float) {
            return Order(left.toDouble(), right.toDouble());
        }
        // Values beyond the signed 64-bit range keep their order when compared unsigned.
        if (left.userType() == QMetaType::ULongLong || right.userType() == QMetaType::ULongLong) {
            return Order(left.toULongLong(), right.toULongLong());
        }
        return Order(left.toLongLong(), right.toLongLong());
    }
    if (left.userType() == QMetaType::QDateTime && right.userType() == QMetaType::QDateTime) {
        return Order(left.toDateTime(), right.toDateTime());
    }
    if (left.userType() == QMetaType::QDate && right.userType() == QMetaType::QDate) {
        return Order(left.toDate(), right.toDate());
    }
    if (left.userType() == QMetaType::QTime && right.userType() == QMetaType::QTime) {
        return Order(left.toTime(), right.toTime());
    }
    // Values of different kinds end up here too: the number 10 against the string "9" is compared
    // as text, and "10" comes first.
    return QString::compare(left.toString(), right.toString(), Qt::CaseInsensitive);
}

}  // namespace BorvProxyModelImpl

BorvProxyModel::BorvProxyModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(false);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
}

void BorvProxyModel::SetKeyword(const QString &keyword)
{
    // Re-filters by itself; a further invalidateFilter() would filter every row a second time
    // on each keystroke.
    setFilterFixedString(keyword);
}

void BorvProxyModel::SetPreviewMode(bool preview, int role)
{
    m_preview = preview;
    m_previewRole = role;
    // Both members must be set before this call, which drops the proxy's mapping so that rows are
    // filtered and sorted again with them.
    invalidate();
}

void BorvProxyModel::SetTieBreakerRoles(const QList<int> &roles)
{
    m_tieBreakers = roles;
}

bool BorvProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_preview) {
        const QAbstractItemModel *source = sourceModel();
        bool checked = false;
        // One checked cell in any column is enough, and the scan stops at the first. The row must
        // still pass the keyword test below.
        for (int column = 0; column < source->columnCount() && !checked; ++column) {
            checked = IsChecked(sourceRow, column, source, m_previewRole);
        }
        if (!checked) {
            return false;
        }
    }
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

bool BorvProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // A column toggled by its icon sorts by the toggled state, which lives at the check-state
    // role, never written over the data of the sort role.
    const bool checkColumn =
        sourceModel() &&
        sourceModel()->headerData(left.column(), Qt::Horizontal, BORV_ROLE_ICON_CHECKABLE).toBool();
    const int role = checkColumn ? int(Qt::CheckStateRole) : sortRole();
    int result = BorvProxyModelImpl::Compare(left.data(role), right.data(role));
    // The first role that differs decides. A complete tie returns false in both directions, as a
    // sort predicate must. In descending order the proxy swaps the two arguments, so the
    // tie-breakers are reversed along with the main role.
    for (int i = 0; result == 0 && i < m_tieBreakers.size(); ++i) {
        result = BorvProxyModelImpl::Compare(left.data(m_tieBreakers.at(i)), right.data(m_tieBreakers.at(i)));
    }
    return result < 0;
}
