#include "apps/cms/CMSHeaderView.h"

#include <QMouseEvent>
#include <QSortFilterProxyModel>

CMSHeaderView::CMSHeaderView(Qt::Orientation orientation, QWidget *parent)
    : CamBatchSearchHeaderView(orientation, parent, HEADER_MODEL_TABLE)
{
    setSortIndicatorShown(false);
    setSortIndicator(-1, Qt::AscendingOrder);
}

void CMSHeaderView::SetColumnHeaderCheckable(const int &column)
{
    if (model()) {
        model()->setHeaderData(column, orientation(), true, HeaderCheckableRole);
    }
}

void CMSHeaderView::UpdateHeaderChecks(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    QAbstractItemModel *rows = model();
    if (!rows) {
        return;
    }
    const int first = topLeft.isValid() ? topLeft.column() : 0;
    const int last = bottomRight.isValid() ? bottomRight.column() : count() - 1;
    for (int section = std::max(0, first); section <= last && section < count(); ++section) {
        if (!rows->headerData(section, orientation(), HeaderCheckableRole).toBool() ||
            isSectionHidden(section)) {
            continue;
        }
        bool seen = false;
        bool unchecked = false;
        for (int row = 0; row < rows->rowCount() && !unchecked; ++row) {
            const QModelIndex cell = rows->index(row, section);
            if (!(cell.flags() & Qt::ItemIsEditable)) {
                continue;
            }
            seen = true;
            unchecked = cell.data(Qt::CheckStateRole).toInt() == Qt::Unchecked;
        }
        const int state = (seen && !unchecked) ? Qt::Checked : Qt::Unchecked;
        if (rows->headerData(section, orientation(), Qt::CheckStateRole) != QVariant(state)) {
            rows->setHeaderData(section, orientation(), state, Qt::CheckStateRole);
        }
    }
}

void CMSHeaderView::ToggleCheckAll(const int &column)
{
    QAbstractItemModel *rows = model();
    if (!rows) {
        return;
    }
    const bool wasChecked = rows->headerData(column, orientation(), Qt::CheckStateRole).toInt() == Qt::Checked;
    const int state = (rows->rowCount() == 0 || wasChecked) ? Qt::Unchecked : Qt::Checked;
    rows->setHeaderData(column, orientation(), state, Qt::CheckStateRole);
    auto *proxy = qobject_cast<QSortFilterProxyModel *>(rows);
    m_toggling = true;
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QModelIndex cell = rows->index(row, column);
        if (!(cell.flags() & Qt::ItemIsEditable)) {
            continue;
        }
        rows->setData(cell, state, Qt::CheckStateRole);
        if (proxy) {
            rows->setData(cell, state, proxy->sortRole());
        }
    }
    m_toggling = false;
    emit SigToggleCheckAll();
}

void CMSHeaderView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                const QVector<int> &roles)
{
    BorvHeaderView::dataChanged(topLeft, bottomRight, roles);
    if (!m_toggling) {
        UpdateHeaderChecks(topLeft, bottomRight);
    }
}

void CMSHeaderView::mousePressEvent(QMouseEvent *event)
{
    const int section = orientation() == Qt::Horizontal ? logicalIndexAt(event->pos().x())
                                                        : logicalIndexAt(event->pos().y());
    if (model() && section >= 0 && model()->headerData(section, orientation(), HeaderCheckableRole).toBool()) {
        const QRect icon = GetIconRect(section);
        if (!icon.isNull() && icon.contains(event->pos())) {
            ToggleCheckAll(section);
            return;
        }
    }
    BorvHeaderView::mousePressEvent(event);
}
