/*
 * Turns mouse events on check-box cells into value changes in the model, and paints the box from
 * the model's values and the last pointer position. EditorEvent pairs a press with its release,
 * toggles through ToggleMessage and then updates the hover, in that order; PaintCheckBox changes
 * no state and picks an image from mode, cell flags and position. Repaints are requested through
 * the model, so no view is called directly.
 */
#include "widget/itemview/BorvCheckBoxDelegateHelper.h"

#include <QAbstractItemModel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionViewItem>

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/itemview/ItemViewUtils.h"

namespace BorvCheckBoxDelegateHelperImpl {

// A group header is recognised by its first column, so a cell in another column asks its sibling
// at column 0.
bool IsInGroupRow(const QModelIndex &index)
{
    return IsGroupItem(index.column() == 0 ? index : index.sibling(index.row(), 0));
}

}  // namespace BorvCheckBoxDelegateHelperImpl

using namespace BorvCheckBoxDelegateHelperImpl;

BorvCheckBoxDelegateHelper::BorvCheckBoxDelegateHelper()
{
    // The checked image gives the size used for the box in any state, and that size also bounds
    // the hover area.
    const QSize size = LogicalSize(LoadSkinPixmap(CheckBoxSkinPath(SKIN_BORV_CHECK_BOX::CHECKBOX_CHECKED)));
    m_boxWidth = size.width();
    m_boxHeight = size.height();
}

void BorvCheckBoxDelegateHelper::SetPreviewMode(bool preview)
{
    m_preview = preview;
}

void BorvCheckBoxDelegateHelper::SetDisabledMode(bool disabled)
{
    m_disabled = disabled;
}

void BorvCheckBoxDelegateHelper::SetOperateRole(int role)
{
    // Until this is called, role 0 is used, which is Qt::DisplayRole.
    m_operateRole = role;
}

void BorvCheckBoxDelegateHelper::SetDoubleClickPropagate(int source, int target)
{
    // One target per source column: a second call for the same source replaces the first.
    m_doubleClickPropagate.insert(source, target);
}

QRect BorvCheckBoxDelegateHelper::BoxRect(const QRect &cell) const
{
    return GetRectCenterAlign(cell, QSize(m_boxWidth, m_boxHeight));
}

bool BorvCheckBoxDelegateHelper::IsColumnCheckable(const QAbstractItemModel *model, int column) const
{
    // Without the leading :: the name would find this member instead of the free function.
    return ::IsColumnCheckable(column, model);
}

void BorvCheckBoxDelegateHelper::RepaintCell(QAbstractItemModel *model, const QModelIndex &index) const
{
    if (model && index.isValid()) {
        model->setData(index, !index.data(BORV_ROLE_REPAINT).toBool(), BORV_ROLE_REPAINT);
    }
}

void BorvCheckBoxDelegateHelper::Hover(QAbstractItemModel *model, const QModelIndex &index)
{
    m_hoverRow = index.row();
    RepaintCell(model, index);
}

void BorvCheckBoxDelegateHelper::ClearHover(QAbstractItemModel *model, const QModelIndex &index)
{
    // Just the hovered row is remembered, not the column, so each checkable cell of that row is
    // repainted.
    if (m_hoverRow >= 0 && model && index.model()) {
        const int columns = model->columnCount();
        for (int column = 0; column < columns; ++column) {
            if (!IsColumnCheckable(model, column)) {
                continue;
            }
            const QModelIndex cell = (index.row() == m_hoverRow && index.column() == column)
                                         ? index
                                         : model->index(m_hoverRow, column, index.parent());
            if (cell.isValid()) {
                RepaintCell(model, cell);
            }
        }
    }
    m_hoverRow = -1;
}

void BorvCheckBoxDelegateHelper::ToggleMessage(QAbstractItemModel *model, const QModelIndex &index)
{
    if (!model || index.data(BORV_ROLE_CELL_DISABLED).toBool()) {
        return;
    }
    // A cell with no value yet reads as false and becomes true. The signal comes after the write
    // so that receivers can read the new value.
    model->setData(index, !index.data(m_operateRole).toBool(), m_operateRole);
    emit SigToggled(index);
}

void BorvCheckBoxDelegateHelper::EditorEvent(QEvent *event, QAbstractItemModel *model,
                                             const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (m_preview || m_disabled || !event) {
        return;
    }
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove) {
        return;
    }
    if (IsInGroupRow(index)) {
        return;
    }
    auto *mouse = static_cast<QMouseEvent *>(event);
    // A mouse move reports no button, so it skips this block and goes on to the hover part.
    if (mouse->button() == Qt::LeftButton) {
        if (type == QEvent::MouseButtonPress) {
            m_pressedRow = index.row();
            m_pressedColumn = index.column();
        } else if (type == QEvent::MouseButtonRelease) {
            // A press carried over to another cell toggles nothing.
            if (m_pressedRow == index.row() && m_pressedColumn == index.column() &&
                IsColumnCheckable(model, index.column())) {
                ToggleMessage(model, index);
            }
            m_pressedRow = -1;
            m_pressedColumn = -1;
        } else if (type == QEvent::MouseButtonDblClick) {
            const auto target = m_doubleClickPropagate.constFind(index.column());
            if (!index.data(BORV_ROLE_CELL_DISABLED).toBool() &&
                target != m_doubleClickPropagate.constEnd()) {
                const QModelIndex cell =
                    target.value() == index.column() ? index : index.sibling(index.row(), target.value());
                // The press is not recorded here, so the closing release finds -1 and does not
                // toggle again. With 2 mapped to 0, a double click on row 5, column 2 toggles row
                // 5, column 0.
                ToggleMessage(model, cell);
            } else {
                // Counts as the press for the closing release.
                m_pressedRow = index.row();
                m_pressedColumn = index.column();
            }
        }
    }
    // Updated before the hover changes below, because the repaints they cause compare the box with
    // this position.
    m_mouseX = qRound(mouse->localPos().x());
    m_mouseY = qRound(mouse->localPos().y());
    if (IsColumnCheckable(model, index.column()) && BoxRect(option.rect).contains(m_mouseX, m_mouseY)) {
        // Further moves over a box in the same row stop here instead of repainting each time.
        if (m_hoverRow != index.row()) {
            ClearHover(model, index);
            m_hoverRow = index.row();
            RepaintCell(model, index);
        }
    } else {
        ClearHover(model, index);
    }
}

void BorvCheckBoxDelegateHelper::PaintCheckBox(QPainter *painter, QRect rect, const QModelIndex &index) const
{
    if (!painter) {
        return;
    }
    const QRect box = BoxRect(rect);
    const bool checked = index.data(m_operateRole).toBool();
    const bool hovered = box.contains(m_mouseX, m_mouseY);
    const bool disabled = index.data(BORV_ROLE_CELL_DISABLED).toBool() || m_disabled;
    const bool tick = index.data(BORV_ROLE_TICK_STYLE).toBool();
    // Preview wins over disabled, and disabled over hover. The tick style matters just for checked
    // cells; unchecked ones use the same images with or without it.
    int key = 0;
    if (checked && tick) {
        key = m_preview  ? SKIN_BORV_CHECK_BOX::TICK_TICKED
              : disabled ? SKIN_BORV_CHECK_BOX::TICKBOX_TICKED_DISABLED
              : hovered  ? SKIN_BORV_CHECK_BOX::TICKBOX_TICKED_HOVERED
                         : SKIN_BORV_CHECK_BOX::TICKBOX_TICKED;
    } else if (checked) {
        key = m_preview  ? SKIN_BORV_CHECK_BOX::PREVIEW_TICK
              : disabled ? SKIN_BORV_CHECK_BOX::CHECKBOX_CHECKED_DISABLED
              : hovered  ? SKIN_BORV_CHECK_BOX::CHECKBOX_CHECKED_HOVERED
                         : SKIN_BORV_CHECK_BOX::CHECKBOX_CHECKED;
    } else {
        key = m_preview  ? SKIN_BORV_CHECK_BOX::PREVIEW_UNTICK
              : disabled ? SKIN_BORV_CHECK_BOX::CHECKBOX_NORMAL_DISABLED
              : hovered  ? SKIN_BORV_CHECK_BOX::CHECKBOX_NORMAL_HOVERED
                         : SKIN_BORV_CHECK_BOX::CHECKBOX_NORMAL;
    }
    const QPixmap image = LoadSkinPixmap(CheckBoxSkinPath(key));
    if (m_preview) {
        // The preview image may differ in size from the box, so it is centred by its own size.
        painter->drawPixmap(GetRectCenterAlign(rect, LogicalSize(image)).topLeft(), image);
    } else {
        painter->drawPixmap(box.topLeft(), image);
    }
}
