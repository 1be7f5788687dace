#include "widget/itemview/BorvGroupFilterModel.h"

#include "widget/category/GroupItemUtils.h"

BorvGroupFilterModel::BorvGroupFilterModel(QObject *parent) : QSortFilterProxyModel(parent)
{
}

void BorvGroupFilterModel::setSourceModel(QAbstractItemModel *model)
{
    for (const QMetaObject::Connection &connection : m_sourceConnections) {
        disconnect(connection);
    }
    m_sourceConnections.clear();
    DropHeaderCache();
    // Connected before the base class connects its own handlers, so that the cache is gone
    // before the proxy filters the changed rows.
    if (model) {
        auto drop = [this]() { DropHeaderCache(); };
        m_sourceConnections << connect(model, &QAbstractItemModel::rowsInserted, this, drop)
                            << connect(model, &QAbstractItemModel::rowsRemoved, this, drop)
                            << connect(model, &QAbstractItemModel::rowsMoved, this, drop)
                            << connect(model, &QAbstractItemModel::modelReset, this, drop)
                            << connect(model, &QAbstractItemModel::layoutChanged, this, drop)
                            << connect(model, &QAbstractItemModel::dataChanged, this,
                                       [this](const QModelIndex &, const QModelIndex &,
                                              const QVector<int> &roles) { DropHeaderCacheForRoles(roles); });
    }
    QSortFilterProxyModel::setSourceModel(model);
}

void BorvGroupFilterModel::DropHeaderCache()
{
    m_headerRows.clear();
    m_headerAbove.clear();
    m_headerRowsValid = false;
}

void BorvGroupFilterModel::DropHeaderCacheForRoles(const QVector<int> &roles)
{
    if (roles.isEmpty() || roles.contains(GROUP_ROLE_KIND) || roles.contains(GROUP_ROLE_VALUE)) {
        DropHeaderCache();
    }
}

void BorvGroupFilterModel::InvalidateAndNotify()
{
    invalidateFilter();
    emit SigFilterInvalidated();
}

bool BorvGroupFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex cell = sourceModel()->index(sourceRow, 0, sourceParent);
    bool shown = false;
    if (IsGroupItem(cell)) {
        shown = IsGroupShow(cell.data(GROUP_ROLE_VALUE).toString());
    } else {
        const QString key = cell.data(GROUP_ROLE_MEMBER_OF).toString();
        shown = IsGroupShow(key);
        if (shown) {
            const QModelIndex header = GetGroupIndex(key);
            if (header.isValid()) {
                shown = header.data(GROUP_ROLE_EXPANDED).toBool();
            }
        }
    }
    return shown && CustomFilterAcceptsRow(cell);
}

bool BorvGroupFilterModel::IsGroupShow(const QString &key) const
{
    if (!m_FilterGroup.isEmpty()) {
        return key == m_FilterGroup;
    }
    return !m_HiddenGroups.contains(key);
}

void BorvGroupFilterModel::EnsureHeaderCache() const
{
    if (m_headerRowsValid) {
        return;
    }
    m_headerRows.clear();
    m_headerAbove.clear();
    const QAbstractItemModel *source = sourceModel();
    const int rows = source ? source->rowCount() : 0;
    m_headerAbove.resize(rows);
    int above = -1;
    for (int i = 0; i < rows; ++i) {
        m_headerAbove[i] = above;
        const QModelIndex cell = source->index(i, 0);
        if (IsGroupItem(cell)) {
            // The first header of a key wins.
            const QString value = cell.data(GROUP_ROLE_VALUE).toString();
            if (!m_headerRows.contains(value)) {
                m_headerRows.insert(value, i);
            }
            above = i;
        }
    }
    m_headerRowsValid = true;
}

QModelIndex BorvGroupFilterModel::GetGroupIndex(const QString &key) const
{
    const QAbstractItemModel *source = sourceModel();
    if (!source) {
        return QModelIndex();
    }
    EnsureHeaderCache();
    const auto found = m_headerRows.constFind(key);
    return found == m_headerRows.constEnd() ? QModelIndex() : source->index(found.value(), 0);
}

bool BorvGroupFilterModel::CustomFilterAcceptsRow(const QModelIndex &sourceIndex) const
{
    bool accepted = true;
    // Every filter runs, also after one has refused: filters may count what they see.
    for (const QSharedPointer<BorvGroupCustomFilter> &filter : m_CustomFilters) {
        if (!IsShowByFilter(sourceIndex, filter)) {
            accepted = false;
        }
    }
    return accepted;
}

bool BorvGroupFilterModel::IsShowByFilter(const QModelIndex &sourceIndex,
                                          const QSharedPointer<BorvGroupCustomFilter> &filter) const
{
    if (filter->Accept(sourceIndex)) {
        return true;
    }
    return IsGroupItem(sourceIndex) ? IsChildMatch(sourceIndex, filter) : IsGroupMatch(sourceIndex, filter);
}

bool BorvGroupFilterModel::IsGroupMatch(const QModelIndex &sourceIndex,
                                        const QSharedPointer<BorvGroupCustomFilter> &filter) const
{
    // The nearest header row above, from the cache: a walk back per member row would make a
    // filter pass quadratic in the group size.
    EnsureHeaderCache();
    const int row = sourceIndex.row();
    const int header = row >= 0 && row < m_headerAbove.size() ? m_headerAbove.at(row) : -1;
    return header >= 0 && filter->Accept(sourceModel()->index(header, 0));
}

bool BorvGroupFilterModel::IsChildMatch(const QModelIndex &sourceIndex,
                                        const QSharedPointer<BorvGroupCustomFilter> &filter) const
{
    const QAbstractItemModel *source = sourceModel();
    const int rows = source->rowCount();
    for (int i = sourceIndex.row() + 1; i < rows; ++i) {
        const QModelIndex cell = source->index(i, 0);
        if (IsGroupItem(cell)) {
            return false;
        }
        if (filter->Accept(cell)) {
            return true;
        }
    }
    return false;
}

void BorvGroupFilterModel::SetFilterGroup(QString key)
{
    m_FilterGroup = key;
    InvalidateAndNotify();
}

void BorvGroupFilterModel::SetFilterGroup(const QMap<QString, bool> &shown)
{
    for (auto it = shown.constBegin(); it != shown.constEnd(); ++it) {
        if (it.value()) {
            m_HiddenGroups.remove(it.key());
        } else {
            m_HiddenGroups.insert(it.key());
        }
    }
    InvalidateAndNotify();
}

void BorvGroupFilterModel::ClearFilterGroup()
{
    if (QAbstractItemModel *source = sourceModel()) {
        for (const QString &key : qAsConst(m_HiddenGroups)) {
            const QModelIndex header = GetGroupIndex(key);
            if (header.isValid()) {
                source->setData(header, true, GROUP_ROLE_EXPANDED);
            }
        }
    }
    m_FilterGroup.clear();
    InvalidateAndNotify();
}

void BorvGroupFilterModel::SetGroupExpandMap(QMap<QString, bool> expanded)
{
    if (QAbstractItemModel *source = sourceModel()) {
        for (auto it = expanded.constBegin(); it != expanded.constEnd(); ++it) {
            const QModelIndex header = GetGroupIndex(it.key());
            if (header.isValid()) {
                source->setData(header, it.value(), GROUP_ROLE_EXPANDED);
            }
        }
    }
    InvalidateAndNotify();
}

void BorvGroupFilterModel::SlotSetGroupExpand(QString strGroup, bool blExpand)
{
    QMap<QString, bool> one;
    one.insert(strGroup, blExpand);
    SetGroupExpandMap(one);
}

void BorvGroupFilterModel::InsertFilter(QSharedPointer<BorvGroupCustomFilter> filter)
{
    if (filter) {
        m_CustomFilters.insert(filter);
    }
    InvalidateAndNotify();
}

void BorvGroupFilterModel::RemoveFilter(QSharedPointer<BorvGroupCustomFilter> filter)
{
    m_CustomFilters.remove(filter);
    InvalidateAndNotify();
}

void BorvGroupFilterModel::RefreshFilterResult()
{
    InvalidateAndNotify();
}

QList<QModelIndex> BorvGroupFilterModel::GetShrinkedGrpMember(int row, int column) const
{
    QList<QModelIndex> members;
    const QModelIndex group = index(row, 0);
    const QAbstractItemModel *source = sourceModel();
    if (!source || !IsGroupItem(group) || group.data(GROUP_ROLE_EXPANDED).toBool()) {
        return members;
    }
    const QString key = group.data(GROUP_ROLE_VALUE).toString();
    const int rows = source->rowCount();
    for (int i = mapToSource(group).row() + 1; i < rows; ++i) {
        const QModelIndex cell = source->index(i, 0);
        if (IsGroupItem(cell) || cell.data(GROUP_ROLE_MEMBER_OF).toString() != key) {
            break;
        }
        if (CustomFilterAcceptsRow(cell)) {
            members.append(source->index(i, column));
        }
    }
    return members;
}

int BorvGroupFilterModel::GetRowCount(bool includeGroups, bool fromSource) const
{
    const QAbstractItemModel *model = fromSource ? sourceModel() : this;
    if (!model) {
        return 0;
    }
    const int rows = model->rowCount();
    if (includeGroups) {
        return rows;
    }
    int count = rows;
    for (int i = 0; i < rows; ++i) {
        if (IsGroupItem(model->index(i, 0))) {
            --count;
        }
    }
    return count;
}
