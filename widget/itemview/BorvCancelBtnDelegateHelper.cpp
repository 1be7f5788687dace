/*
 * Draws a close image centred in marked cells and turns a left release on it into a signal.
 * EditorEvent stores the pointer position and forces a repaint through the model; PaintCancelBtn
 * then compares that position with the button's rectangle to choose the image, so both must be
 * given the same cell rectangle.
 */
#include "widget/itemview/BorvCancelBtnDelegateHelper.h"

#include <QAbstractItemModel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionViewItem>

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/ItemViewUtils.h"

namespace BorvCancelBtnDelegateHelperImpl {

QPixmap CloseImage(bool hover)
{
    // The skin path is a pattern whose placeholder takes the button's name.
    const QString pattern = GetSkinInstance()->GetPath(
        SKIN_MODULE::BORV_WINDOW_HEADER,
        hover ? SKIN_BORV_WINDOW_HEADER::BTN_ARG_HOVER : SKIN_BORV_WINDOW_HEADER::BTN_ARG_NORMAL);
    return LoadSkinPixmap(pattern.arg(QStringLiteral("close")));
}

}  // namespace BorvCancelBtnDelegateHelperImpl

using BorvCancelBtnDelegateHelperImpl::CloseImage;

BorvCancelBtnDelegateHelper::BorvCancelBtnDelegateHelper()
{
    // The normal image sets the size for both looks, so the click area does not change on hover.
    const QSize size = LogicalSize(CloseImage(false));
    m_iconWidth = size.width();
    m_iconHeight = size.height();
}

QRect BorvCancelBtnDelegateHelper::IconRect(const QRect &cell) const
{
    return GetRectCenterAlign(cell, GetIconSize());
}

bool BorvCancelBtnDelegateHelper::IsCancelColumn(const QModelIndex &index) const
{
    return index.data(BORV_ROLE_CANCEL_CELL).toBool();
}

void BorvCancelBtnDelegateHelper::RepaintCell(QAbstractItemModel *model, const QModelIndex &index) const
{
    if (model && index.isValid()) {
        // The value itself carries no meaning; inverting it gives the model a real change to
        // announce, which makes the views repaint the cell.
        model->setData(index, !index.data(BORV_ROLE_REPAINT).toBool(), BORV_ROLE_REPAINT);
    }
}

void BorvCancelBtnDelegateHelper::EditorEvent(QEvent *event, QAbstractItemModel *model,
                                              const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove) {
        return;
    }
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QRect icon = IconRect(option.rect);
    // Stored before the repaint, since painting reads it.
    m_mouseX = qRound(mouse->localPos().x());
    m_mouseY = qRound(mouse->localPos().y());
    RepaintCell(model, index);
    // Only the primary button cancels: a right click belongs to the context menu.
    if (IsCancelColumn(index) && type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton &&
        icon.contains(m_mouseX, m_mouseY)) {
        emit SigCancelClicked(index);
    }
}

void BorvCancelBtnDelegateHelper::PaintCancelBtn(QPainter *painter, const QStyleOptionViewItem &option,
                                                 const QModelIndex &index) const
{
    if (!painter || !IsCancelColumn(index)) {
        return;
    }
    const QRect icon = IconRect(option.rect);
    // Position and rectangle are both in view coordinates, so just the cell under the stored
    // position shows the hover look.
    painter->drawPixmap(icon.topLeft(), CloseImage(icon.contains(m_mouseX, m_mouseY)));
}
