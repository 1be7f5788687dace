#include "widget/itemview/BorvListPageProxyModel.h"

BorvListPageProxyModel::BorvListPageProxyModel(QObject *parent) : QAbstractProxyModel(parent)
{
}

int BorvListPageProxyModel::SourceRows() const
{
    const QAbstractItemModel *source = sourceModel();
    return source ? source->rowCount() : 0;
}

int BorvListPageProxyModel::WindowRows(int sourceRows) const
{
    return qBound(0, sourceRows - m_offset, m_limit);
}

void BorvListPageProxyModel::SetOffset(int offset)
{
    MoveWindow(qMax(0, offset), m_limit);
}

void BorvListPageProxyModel::SetLimit(int limit)
{
    MoveWindow(m_offset, qMax(0, limit));
}

void BorvListPageProxyModel::MoveWindow(int offset, int limit)
{
    const int oldStart = m_offset;
    const int oldEnd = m_offset + m_shown;
    const int newStart = offset;
    const int newEnd = offset + qBound(0, SourceRows() - offset, limit);
    const int keptStart = qMax(oldStart, newStart);
    const int keptEnd = qMin(oldEnd, newEnd);
    if (keptStart >= keptEnd) {
        if (m_shown > 0) {
            beginRemoveRows(QModelIndex(), 0, m_shown - 1);
            m_shown = 0;
            endRemoveRows();
        }
        m_offset = newStart;
        m_limit = limit;
        if (newEnd > newStart) {
            beginInsertRows(QModelIndex(), 0, newEnd - newStart - 1);
            m_shown = newEnd - newStart;
            endInsertRows();
        }
        return;
    }
    // The rows that leave, from the end, then those that come in; the rows kept in between stay
    // in the order they had.
    if (keptEnd < oldEnd) {
        beginRemoveRows(QModelIndex(), keptEnd - oldStart, m_shown - 1);
        m_shown = keptEnd - oldStart;
        endRemoveRows();
    }
    if (oldStart < keptStart) {
        beginRemoveRows(QModelIndex(), 0, keptStart - oldStart - 1);
        m_offset = keptStart;
        m_shown = keptEnd - keptStart;
        endRemoveRows();
    }
    m_limit = limit;
    if (newStart < keptStart) {
        beginInsertRows(QModelIndex(), 0, keptStart - newStart - 1);
        m_offset = newStart;
        m_shown += keptStart - newStart;
        endInsertRows();
    }
    if (keptEnd < newEnd) {
        beginInsertRows(QModelIndex(), m_shown, m_shown + newEnd - keptEnd - 1);
        m_shown += newEnd - keptEnd;
        endInsertRows();
    }
}

void BorvListPageProxyModel::setSourceModel(QAbstractItemModel *model)
{
    beginResetModel();
    for (const QMetaObject::Connection &connection : qAsConst(m_watch)) {
        disconnect(connection);
    }
    m_watch.clear();
    QAbstractProxyModel::setSourceModel(model);
    if (model) {
        using Model = QAbstractItemModel;
        using Self = BorvListPageProxyModel;
        m_watch = {
            connect(model, &Model::rowsAboutToBeInserted, this, &Self::SourceAboutToInsert),
            connect(model, &Model::rowsInserted, this, &Self::SourceInserted),
            connect(model, &Model::rowsAboutToBeRemoved, this, &Self::SourceAboutToRemove),
            connect(model, &Model::rowsRemoved, this, &Self::SourceRemoved),
            connect(model, &Model::rowsAboutToBeMoved, this, &Self::SourceLayoutAboutToChange),
            connect(model, &Model::rowsMoved, this, &Self::SourceLayoutChanged),
            connect(model, &Model::layoutAboutToBeChanged, this, &Self::SourceLayoutAboutToChange),
            connect(model, &Model::layoutChanged, this, &Self::SourceLayoutChanged),
            connect(model, &Model::columnsAboutToBeMoved, this, &Self::SourceLayoutAboutToChange),
            connect(model, &Model::columnsMoved, this, &Self::SourceLayoutChanged),
            connect(model, &Model::modelAboutToBeReset, this, [this] { beginResetModel(); }),
            connect(model, &Model::modelReset, this,
                    [this] {
                        m_shown = WindowRows(SourceRows());
                        endResetModel();
                    }),
            connect(model, &Model::columnsAboutToBeInserted, this,
                    [this](const QModelIndex &parent, int first, int last) {
                        if (!parent.isValid()) {
                            beginInsertColumns(QModelIndex(), first, last);
                        }
                    }),
            connect(model, &Model::columnsInserted, this,
                    [this](const QModelIndex &parent) {
                        if (!parent.isValid()) {
                            endInsertColumns();
                        }
                    }),
            connect(model, &Model::columnsAboutToBeRemoved, this,
                    [this](const QModelIndex &parent, int first, int last) {
                        if (!parent.isValid()) {
                            beginRemoveColumns(QModelIndex(), first, last);
                        }
                    }),
            connect(model, &Model::columnsRemoved, this,
                    [this](const QModelIndex &parent) {
                        if (!parent.isValid()) {
                            endRemoveColumns();
                        }
                    }),
            connect(model, &Model::dataChanged, this, &Self::SourceDataChanged),
            connect(model, &Model::headerDataChanged, this, &Self::SourceHeaderChanged),
            // A source destroyed leaves nothing to show, as a filter proxy's source does.
            connect(model, &QObject::destroyed, this,
                    [this] {
                        m_shown = 0;
                        m_skip = 0;
                        m_pendingAt = -1;
                    }),
        };
    }
    m_shown = WindowRows(SourceRows());
    m_skipAt = 0;
    m_skip = 0;
    m_pendingAt = -1;
    endResetModel();
}

// ---- Source rows in and out ------------------------------------------------------------------

void BorvListPageProxyModel::SourceAboutToInsert(const QModelIndex &parent, int first, int last)
{
    m_pendingAt = -1;
    if (parent.isValid() || first >= m_offset + m_limit) {
        return;
    }
    const int count = last - first + 1;
    const int after = WindowRows(SourceRows() + count);
    // The new rows enter where they land (at the top for rows landing before the window); the
    // window's last rows leave first when it has no room for them.
    const int at = qBound(0, first - m_offset, m_shown);
    const int entering = qMin(count, after - at);
    const int kept = after - entering;
    if (kept < m_shown) {
        beginRemoveRows(QModelIndex(), kept, m_shown - 1);
        m_shown = kept;
        endRemoveRows();
    }
    m_pendingAt = at;
    m_pendingCount = entering;
}

void BorvListPageProxyModel::SourceInserted(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid() || m_pendingAt < 0) {
        return;
    }
    const int at = m_pendingAt;
    m_pendingAt = -1;
    // Until the rows are told, the page's rows from the landing place stand below the new ones.
    m_skipAt = at;
    m_skip = last - first + 1;
    if (m_pendingCount > 0) {
        beginInsertRows(QModelIndex(), at, at + m_pendingCount - 1);
        m_shown += m_pendingCount;
        m_skip = 0;
        endInsertRows();
    }
    m_skip = 0;
}

void BorvListPageProxyModel::SourceAboutToRemove(const QModelIndex &parent, int first, int last)
{
    m_pendingAt = -1;
    if (parent.isValid() || first >= m_offset + m_limit) {
        return;
    }
    const int count = last - first + 1;
    const int after = WindowRows(SourceRows() - count);
    // The removed rows on the page leave (the window's first rows, for rows removed before the
    // window); the rows below move up, and rows from below the window fill the page after.
    const int at = qBound(0, first - m_offset, m_shown);
    const int leaving = qMin(count, m_shown - at);
    if (leaving > 0) {
        beginRemoveRows(QModelIndex(), at, at + leaving - 1);
        m_shown -= leaving;
        m_skipAt = at;
        m_skip = leaving;
        endRemoveRows();
    }
    m_pendingAt = m_shown;
    m_pendingCount = after - m_shown;
}

void BorvListPageProxyModel::SourceRemoved(const QModelIndex &parent, int, int)
{
    if (parent.isValid() || m_pendingAt < 0) {
        return;
    }
    m_pendingAt = -1;
    m_skip = 0;
    if (m_pendingCount > 0) {
        beginInsertRows(QModelIndex(), m_shown, m_shown + m_pendingCount - 1);
        m_shown += m_pendingCount;
        endInsertRows();
    }
}

// ---- Source layout, data and headers --------------------------------------------------------

void BorvListPageProxyModel::SourceLayoutAboutToChange()
{
    emit layoutAboutToBeChanged();
    m_layoutProxy = persistentIndexList();
    m_layoutSource.clear();
    m_layoutSource.reserve(m_layoutProxy.size());
    for (const QModelIndex &index : qAsConst(m_layoutProxy)) {
        m_layoutSource.append(QPersistentModelIndex(mapToSource(index)));
    }
}

void BorvListPageProxyModel::SourceLayoutChanged()
{
    m_shown = WindowRows(SourceRows());
    QModelIndexList moved;
    moved.reserve(m_layoutSource.size());
    for (const QPersistentModelIndex &source : qAsConst(m_layoutSource)) {
        moved.append(mapFromSource(source));
    }
    changePersistentIndexList(m_layoutProxy, moved);
    m_layoutProxy.clear();
    m_layoutSource.clear();
    emit layoutChanged();
}

void BorvListPageProxyModel::SourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                               const QVector<int> &roles)
{
    if (!topLeft.isValid() || topLeft.parent().isValid()) {
        return;
    }
    const int first = qMax(topLeft.row(), m_offset) - m_offset;
    const int last = qMin(bottomRight.row(), m_offset + m_shown - 1) - m_offset;
    if (first <= last) {
        emit dataChanged(index(first, topLeft.column()), index(last, bottomRight.column()), roles);
    }
}

void BorvListPageProxyModel::SourceHeaderChanged(Qt::Orientation orientation, int first, int last)
{
    if (orientation == Qt::Horizontal) {
        emit headerDataChanged(orientation, first, last);
        return;
    }
    first = qMax(first, m_offset) - m_offset;
    last = qMin(last, m_offset + m_shown - 1) - m_offset;
    if (first <= last) {
        emit headerDataChanged(orientation, first, last);
    }
}

// ---- Mapping ---------------------------------------------------------------------------------

QModelIndex BorvListPageProxyModel::mapToSource(const QModelIndex &proxyIndex) const
{
    const QAbstractItemModel *source = sourceModel();
    if (!source || !proxyIndex.isValid() || proxyIndex.model() != this) {
        return QModelIndex();
    }
    const int row = proxyIndex.row();
    return source->index(m_offset + row + (row >= m_skipAt ? m_skip : 0), proxyIndex.column());
}

QModelIndex BorvListPageProxyModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid() || sourceIndex.model() != sourceModel() || sourceIndex.parent().isValid()) {
        return QModelIndex();
    }
    int row = sourceIndex.row() - m_offset;
    if (row >= m_skipAt + m_skip) {
        row -= m_skip;
    } else if (row >= m_skipAt) {
        return QModelIndex();
    }
    return index(row, sourceIndex.column());
}

QModelIndex BorvListPageProxyModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= m_shown || column >= columnCount()) {
        return QModelIndex();
    }
    return createIndex(row, column);
}

QModelIndex BorvListPageProxyModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

QModelIndex BorvListPageProxyModel::sibling(int row, int column, const QModelIndex &) const
{
    return index(row, column);
}

int BorvListPageProxyModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_shown;
}

int BorvListPageProxyModel::columnCount(const QModelIndex &parent) const
{
    const QAbstractItemModel *source = sourceModel();
    return parent.isValid() || !source ? 0 : source->columnCount();
}

bool BorvListPageProxyModel::hasChildren(const QModelIndex &parent) const
{
    return !parent.isValid() && m_shown > 0;
}
