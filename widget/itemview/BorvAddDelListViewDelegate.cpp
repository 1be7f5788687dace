/*
 * Paints a row in layers (background, name, icon, then the line under it) from state the pointer
 * handlers keep: the hovered row, the icon state and the row whose icon was pressed. The handlers
 * change that state and ask the view to repaint one cell; paint just reads it. Until a list view
 * is set, hit tests miss and no click is reported.
 */
#include "widget/itemview/BorvAddDelListViewDelegate.h"

#include <QListView>
#include <QPainter>

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"

BorvAddDelListViewDelegate::BorvAddDelListViewDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
    m_GridPen =
        QPen(GetSkinInstance()->GetColor(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::LISTVIEW_BORDER_COLOR));
    m_GridPen.setWidth(1);
}

void BorvAddDelListViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    if (!painter) {
        return;
    }
    Skin *skin = GetSkinInstance();
    {
        PainterSaver saver(painter);
        if (option.state & QStyle::State_Selected) {
            painter->fillRect(option.rect, skin->GetColor(SKIN_MODULE::BORV_TABLE,
                                                          SKIN_BORV_TABLE::BORV_TABLE_ROW_SELECTED_COLOR));
        } else if ((option.state & QStyle::State_MouseOver) && m_HoverRow != -1) {
            // The style's hover flag alone is not enough: after OnLeaveEvent m_HoverRow is -1, and
            // no tint is drawn even if the flag is still set.
            painter->fillRect(option.rect, skin->GetColor(SKIN_MODULE::BORV_LIST,
                                                          SKIN_BORV_LIST::LISTVIEW_ITEM_HOVER_COLOR));
        }
    }
    {
        PainterSaver saver(painter);
        const QColor pen =
            m_blUsePrimaryColor
                ? QColor(skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR))
                : index.data(Qt::ForegroundRole).value<QColor>();
        painter->setPen(pen);
        const QRect nameRect = GetNameRect(option.rect);
        const QString text = index.data(Qt::DisplayRole).toString();
        const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, nameRect.width());
        const QString tip = shown == text ? QString() : text;
        // Setting data makes the model announce a change and so causes another paint; writing only
        // a differing tooltip ends that after one extra pass.
        if (m_pListView && m_pListView->model() && index.data(Qt::ToolTipRole).toString() != tip) {
            m_pListView->model()->setData(index, tip, Qt::ToolTipRole);
        }
        painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
    PainterSaver saver(painter);
    if (!m_IconPixmaps.isEmpty()) {
        const int state = index.row() == m_HoverRow ? m_IconState : 0;
        // A subclass may supply fewer than three images; a missing look falls back to the first
        // one, so the list must not be empty here.
        const QPixmap &icon = m_IconPixmaps.value(state, m_IconPixmaps.first());
        painter->drawPixmap(GetIconRect(option.rect), icon);
    }
    DrawGridLine(painter, option.rect);
}

QRect BorvAddDelListViewDelegate::GetNameRect(const QRect &rect) const
{
    // Both corners are inclusive. With the default margins and no icon, a row from x 0 to 199
    // gives a name from 8 to 191.
    return QRect(QPoint(rect.left() + m_NameLeftMargin, rect.top()),
                 QPoint(rect.right() - m_NameIconSpacing - m_IconSize - m_IconRightMargin, rect.bottom()));
}

QRect BorvAddDelListViewDelegate::GetIconRect(const QRect &rect) const
{
    const int right = rect.right() - m_IconRightMargin;
    // The + 1 is needed because right is the last pixel inside: in a row ending at x 199, margin 8
    // and size 16 give 176 to 191.
    return QRect(right - m_IconSize + 1, rect.top() + (rect.height() - m_IconSize) / 2, m_IconSize,
                 m_IconSize);
}

void BorvAddDelListViewDelegate::DrawGridLine(QPainter *painter, const QRect &rect) const
{
    painter->setPen(m_GridPen);
    painter->drawLine(0, rect.bottom(), rect.right(), rect.bottom());
}

int BorvAddDelListViewDelegate::RowAt(QPoint pos) const
{
    return m_pListView ? m_pListView->indexAt(pos).row() : -1;
}

void BorvAddDelListViewDelegate::UpdateCell(QPoint pos) const
{
    if (m_pListView) {
        m_pListView->update(m_pListView->indexAt(pos));
    }
}

bool BorvAddDelListViewDelegate::IsWithinIcon(QPoint pos)
{
    if (!m_pListView || m_IconPixmaps.isEmpty()) {
        return false;
    }
    const QRect row = m_pListView->visualRect(m_pListView->indexAt(pos));
    return row.isValid() && GetIconRect(row).contains(pos);
}

void BorvAddDelListViewDelegate::OnMouseMoveEvent(QPoint pos)
{
    const bool within = IsWithinIcon(pos);
    const int row = RowAt(pos);
    const int old = m_HoverRow;
    m_HoverRow = row;
    if (within) {
        // Moves within the same icon need no repaint; coming from the name (state 0) or from
        // another row does.
        const bool same = m_IconState == 1 && row == old;
        m_IconState = 1;
        if (!same) {
            UpdateCell(pos);
        }
    } else {
        m_IconState = 0;
        if (row != old) {
            UpdateCell(pos);
        }
    }
}

void BorvAddDelListViewDelegate::OnMousePressEvent(QPoint pos)
{
    if (IsWithinIcon(pos)) {
        m_PressedIconRow = RowAt(pos);
        if (m_IconState != 2) {
            m_IconState = 2;
            UpdateCell(pos);
        }
    } else {
        m_PressedIconRow = -1;
        m_IconState = 0;
    }
}

void BorvAddDelListViewDelegate::OnMouseReleaseEvent(QPoint pos)
{
    const int pressed = m_PressedIconRow;
    m_PressedIconRow = -1;
    if (!IsWithinIcon(pos)) {
        m_IconState = 0;
        return;
    }
    const bool repaint = m_IconState != 1;
    m_IconState = 1;
    const int row = RowAt(pos);
    if (repaint) {
        UpdateCell(pos);
    }
    // Done last, because a receiver may remove the row. The row number counts in the view's model.
    if (pressed != -1 && pressed == row) {
        emit SigIconClicked(row);
    }
}

void BorvAddDelListViewDelegate::OnLeaveEvent()
{
    if (m_HoverRow == -1 || !m_pListView || !m_pListView->model()) {
        m_HoverRow = -1;
        return;
    }
    // Built before the reset, which would lose the row to repaint. The icon state can stay, since
    // paint applies it only to the hovered row.
    const QModelIndex cell = m_pListView->model()->index(m_HoverRow, 0);
    m_HoverRow = -1;
    m_pListView->update(cell);
}
