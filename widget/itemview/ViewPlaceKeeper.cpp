#include "widget/itemview/ViewPlaceKeeper.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QScrollBar>

ViewPlaceKeeper::ViewPlaceKeeper(QAbstractItemView *view, int idRole, int idColumn)
    : m_view(view), m_idRole(idRole), m_idColumn(idColumn)
{
}

void ViewPlaceKeeper::Take()
{
    m_held = false;
    m_topRow = -1;
    if (!m_view || !m_view->model()) {
        return;
    }
    // A list's row spans the view; a table's columns may end short of it, then its first
    // column is probed.
    QModelIndex top = m_view->indexAt(QPoint(m_view->viewport()->width() / 2, 1));
    if (!top.isValid()) {
        top = m_view->indexAt(QPoint(1, 1));
    }
    m_topId = top.isValid() ? m_view->model()->index(top.row(), m_idColumn).data(m_idRole) : QVariant();
    m_topOffset = top.isValid() ? -m_view->visualRect(top).top() : 0;
    m_topValue = m_view->verticalScrollBar()->value();
    m_held = true;
}

void ViewPlaceKeeper::Follow(int first)
{
    if (!m_held || !m_view || !m_view->model() || !m_topId.isValid()) {
        return;
    }
    if (first == 0) {
        m_topRow = -1;
    }
    const QAbstractItemModel *model = m_view->model();
    for (int row = first; m_topRow < 0 && row < model->rowCount(); ++row) {
        if (model->index(row, m_idColumn).data(m_idRole) == m_topId) {
            m_topRow = row;
        }
    }
    if (m_topRow >= 0) {
        PlaceTop();
    }
}

void ViewPlaceKeeper::PlaceTop()
{
    // The scroll range follows the rows just put in before the place is set.
    m_view->doItemsLayout();
    const QModelIndex top = m_view->model()->index(m_topRow, m_idColumn);
    m_view->scrollTo(top, QAbstractItemView::PositionAtTop);
    // A view that scrolls by rows is at the row's top already.
    const int offset = m_view->verticalScrollMode() == QAbstractItemView::ScrollPerPixel ? m_topOffset : 0;
    QScrollBar *bar = m_view->verticalScrollBar();
    bar->setValue(bar->value() + offset);
    if (m_view->visualRect(top).top() == -offset) {
        m_held = false;
    }
}

void ViewPlaceKeeper::Finish()
{
    if (m_held && m_view && m_topRow < 0) {
        QScrollBar *bar = m_view->verticalScrollBar();
        bar->setValue(qMin(m_topValue, bar->maximum()));
    }
    m_held = false;
    m_topRow = -1;
    m_topId = QVariant();
}
