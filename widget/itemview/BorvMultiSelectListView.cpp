/*
 * Keeps the delegate's multi-play flag in step with the pointer and decides whether a left press
 * reduces the selection. Press, move and leave all end in UpdateMultiPlaySelectedRows, and the
 * flag it sets is what IsMouseOnMultiPlayIcon tests at the next press.
 */
#include "widget/itemview/BorvMultiSelectListView.h"

#include <QCursor>
#include <QMouseEvent>

#include "widget/itemview/BorvListDelegate.h"

BorvMultiSelectListView::BorvMultiSelectListView(QWidget *parent) : BorvListView(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

bool BorvMultiSelectListView::IsMouseOnMultiPlayIcon(QMouseEvent *event) const
{
    return m_pDelegate && m_pDelegate->IsMultiPlayEnable() && m_pDelegate->IsWithinMultiPlaySelArea() &&
           IsWithinIconRect(event);
}

void BorvMultiSelectListView::UpdateMultiPlaySelectedRows()
{
    // The cursor's global position is read because a leave event carries none.
    const QModelIndex index = indexAt(viewport()->mapFromGlobal(QCursor::pos()));
    const QModelIndexList selected = selectedIndexes();
    const bool within = index.isValid() && selected.contains(index);
    // While the flag stays the same no row is repainted, so moving about within the selection
    // costs no updates.
    if (!m_pDelegate || within == m_pDelegate->IsWithinMultiPlaySelArea()) {
        return;
    }
    m_pDelegate->SetWithinMultiPlaySelArea(within);
    for (const QModelIndex &row : selected) {
        update(row);
    }
}

void BorvMultiSelectListView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier &&
        !IsMouseOnMultiPlayIcon(event)) {
        const QModelIndex index = indexAt(event->pos());
        if (index.isValid()) {
            setCurrentIndex(index);
        }
    }
    BorvListView::mousePressEvent(event);
    // Runs after the base class, whose press handling can change the selection that the flag
    // depends on.
    UpdateMultiPlaySelectedRows();
}

void BorvMultiSelectListView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pDelegate && m_pDelegate->IsMultiPlayEnable()) {
        UpdateMultiPlaySelectedRows();
    }
    BorvListView::mouseMoveEvent(event);
}

void BorvMultiSelectListView::leaveEvent(QEvent *event)
{
    if (m_pDelegate && m_pDelegate->IsMultiPlayEnable()) {
        UpdateMultiPlaySelectedRows();
    }
    BorvListView::leaveEvent(event);
}
