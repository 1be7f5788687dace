/*
 * Paints name cells and check cells and turns clicks into SigCheckBoxClicked. Both painting and
 * mouse handling ask the model's NOTIFY_ROLE_CHECK_CELL whether a cell is a check box, and both
 * use the check box helper owned by the base class. PaintGroup and editorEvent go straight to
 * BorvGridDelegate and skip the versions in NotifySettingsDelegate.
 */
#include "apps/notification/NotifySettingsBatchDelegate.h"

#include <QMouseEvent>
#include <QPainter>

#include "apps/notification/NotifySettingsRoles.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/itemview/BorvCheckBoxDelegateHelper.h"

namespace NotifySettingsBatchDelegateFile {

constexpr int kIconLeft = 30;
constexpr int kIconSize = 20;
// An icon at 30 that is 20 wide covers 30 to 49, which leaves five free pixels before a name at
// 55.
constexpr int kTextWithIcon = 55;
constexpr int kTextWithoutIcon = 30;

}  // namespace NotifySettingsBatchDelegateFile

NotifySettingsBatchDelegate::NotifySettingsBatchDelegate(QTableView *view, QObject *parent, bool showIcon)
    : NotifySettingsDelegate(view, parent, true), m_showIcon(showIcon)
{
}

int NotifySettingsBatchDelegate::TextLeft(const QRect &rect) const
{
    using namespace NotifySettingsBatchDelegateFile;
    return rect.left() + (m_showIcon ? kTextWithIcon : kTextWithoutIcon);
}

QRect NotifySettingsBatchDelegate::IconRect(const QRect &rect) const
{
    using namespace NotifySettingsBatchDelegateFile;
    if (!m_showIcon) {
        return QRect();
    }
    // For a row from 0 to 27 the centre is 13, so the icon starts at 3 and ends at 22.
    const int centre = (rect.top() + rect.bottom()) / 2;
    return QRect(rect.left() + kIconLeft, centre - kIconSize / 2, kIconSize, kIconSize);
}

int NotifySettingsBatchDelegate::PaintGroup(QPainter *painter, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    // Skipping NotifySettingsDelegate::PaintGroup means no information icon is drawn and no icon
    // rectangle is stored, so the inherited helpEvent finds nothing to show a tip for, although
    // the base was built with group information on.
    return BorvGridDelegate::PaintGroup(painter, option, index);
}

void NotifySettingsBatchDelegate::PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const
{
    if (!painter) {
        return;
    }
    if (index.data(NOTIFY_ROLE_CHECK_CELL).toBool()) {
        GetCheckBoxHelper()->PaintCheckBox(painter, rect, index);
        return;
    }
    if (m_showIcon) {
        const QPixmap icon = index.data(Qt::DecorationRole).value<QPixmap>();
        if (!icon.isNull()) {
            painter->drawPixmap(IconRect(rect), icon);
        }
    }
    const int left = TextLeft(rect);
    const QRect textRect(QPoint(left, rect.top()), QPoint(rect.right(), rect.bottom()));
    // QRect::right() is the last pixel inside the cell, hence the + 1: with icons, a cell from 0
    // to 199 leaves 55 to 199, which is 145 pixels.
    const QString text = painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                           rect.right() - left + 1);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
}

bool NotifySettingsBatchDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                              const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonDblClick && index.isValid() && model) {
        // The check cell is looked up in column 1 of the clicked row, so a double click on the
        // name works too.
        const QModelIndex check = index.sibling(index.row(), 1);
        if (check.isValid() && check.data(NOTIFY_ROLE_CHECK_CELL).toBool()) {
            model->setData(check, !check.data(Qt::DisplayRole).toBool(), Qt::DisplayRole);
            emit SigCheckBoxClicked(check);
        }
    }
    GetCheckBoxHelper()->EditorEvent(event, model, option, index);
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    if (mouse && index.isValid() && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
        !IsGroupItem(index.sibling(index.row(), 0))) {
        // A double click records no press, so the release that ends it finds the -1 left by the
        // first release and emits nothing more.
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressRow = index.row();
            m_pressColumn = index.column();
        } else {
            if (m_pressRow == index.row() && m_pressColumn == index.column() &&
                index.data(NOTIFY_ROLE_CHECK_CELL).toBool()) {
                emit SigCheckBoxClicked(index);
            }
            m_pressRow = -1;
            m_pressColumn = -1;
        }
    }
    // The grid delegate is called directly because NotifySettingsDelegate::editorEvent would hand
    // the same event to the check box helper a second time.
    return BorvGridDelegate::editorEvent(event, model, option, index);
}
