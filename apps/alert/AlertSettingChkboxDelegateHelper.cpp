/*
 * Handles mouse input and painting for check box cells whose state lives in the model. EditorEvent
 * remembers where a left press landed, and a matching release goes through ToggleMessage, which
 * flips the value and announces it. It also stores the last mouse position, which PaintCheckBox
 * later tests against the box to choose the hovered image. Disabled mode blocks toggling but not
 * the position and hover tracking.
 */
#include "apps/alert/AlertSettingChkboxDelegateHelper.h"

#include <QAbstractItemModel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionViewItem>

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/itemview/ItemViewUtils.h"

void AlertSettingChkboxDelegateHelper::EditorEvent(QEvent *event, QAbstractItemModel *model,
                                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (IsPreviewMode() || !event || !model) {
        return;
    }
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove) {
        return;
    }
    // The group test reads column 0, so every cell of a row gets the same answer.
    if (IsGroupItem(index.sibling(index.row(), 0))) {
        return;
    }
    auto *mouse = static_cast<QMouseEvent *>(event);
    // Move events report no button, so they skip this block and only update the hover state below.
    if (mouse->button() == Qt::LeftButton) {
        if (type == QEvent::MouseButtonPress) {
            m_pressedRow = index.row();
            m_pressedColumn = index.column();
        } else if (type == QEvent::MouseButtonRelease) {
            // A press on row 2 released on row 3 toggles nothing. The reset to -1 after each left
            // release means the second release of a double click finds no match.
            if (m_pressedRow == index.row() && m_pressedColumn == index.column() &&
                IsColumnCheckable(model, index.column()) && !IsDisabledMode()) {
                ToggleMessage(model, index);
            }
            m_pressedRow = -1;
            m_pressedColumn = -1;
        }
    }
    m_mouse = mouse->pos();
    if (IsColumnCheckable(model, index.column()) && BoxRect(option.rect).contains(m_mouse)) {
        if (index.row() != GetHoverRow()) {
            ClearHover(model, index);
            Hover(model, index);
        }
    } else {
        ClearHover(model, index);
    }
}

void AlertSettingChkboxDelegateHelper::ToggleMessage(QAbstractItemModel *model, const QModelIndex &index)
{
    // A cell without a value reads as false, so its first toggle writes true. Writing precedes the
    // signal so that receivers can read the new state.
    model->setData(index, !index.data(Qt::DisplayRole).toBool(), Qt::DisplayRole);
    emit SigToggled(index);
}

void AlertSettingChkboxDelegateHelper::PaintCheckBox(QPainter *painter, QRect rect, const QModelIndex &index) const
{
    const bool checked = index.data(Qt::DisplayRole).toBool();
    const bool hovered = BoxRect(rect).contains(m_mouse);
    int key = 0;
    if (checked) {
        // Order decides: preview wins over disabled, and disabled over hovered, so a disabled box
        // under the mouse keeps its disabled image.
        key = IsPreviewMode()    ? SKIN_BORV_CHECK_BOX::PREVIEW_TICK
              : IsDisabledMode() ? SKIN_BORV_CHECK_BOX::CHECKBOX_CHECKED_DISABLED
              : hovered          ? SKIN_BORV_CHECK_BOX::CHECKBOX_CHECKED_HOVERED
                                 : SKIN_BORV_CHECK_BOX::CHECKBOX_CHECKED;
    } else {
        key = IsPreviewMode()    ? SKIN_BORV_CHECK_BOX::PREVIEW_UNTICK
              : IsDisabledMode() ? SKIN_BORV_CHECK_BOX::CHECKBOX_NORMAL_DISABLED
              : hovered          ? SKIN_BORV_CHECK_BOX::CHECKBOX_NORMAL_HOVERED
                                 : SKIN_BORV_CHECK_BOX::CHECKBOX_NORMAL;
    }
    const QPixmap image = LoadSkinPixmap(CheckBoxSkinPath(key));
    painter->drawPixmap(GetRectCenterAlign(rect, LogicalSize(image)), image);
}
