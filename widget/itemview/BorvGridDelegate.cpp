#include "widget/itemview/BorvGridDelegate.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>
#include <QToolTip>

#include "core/JournalSender.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BottomLineHelper.h"
#include "widget/itemview/ItemViewUtils.h"

namespace BorvGridDelegateImpl {

QPixmap GroupIcon(bool expanded)
{
    return LoadSkinPixmap(GetSkinInstance()->GetPath(
        SKIN_MODULE::BORV_TABLE,
        expanded ? SKIN_BORV_TABLE::GROUP_ICON_EXPAND_PATH : SKIN_BORV_TABLE::GROUP_ICON_COLLAPSE_PATH));
}

QFont BoldFont(const QFont &font)
{
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    return bold;
}

}  // namespace BorvGridDelegateImpl

using namespace BorvGridDelegateImpl;

BorvGridDelegate::BorvGridDelegate(QTableView *tableView, QObject *parent)
    : QStyledItemDelegate(parent), m_pTableView(tableView)
{
    m_GroupIconWidth = LogicalSize(GroupIcon(true)).width();
}

void BorvGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    if (!painter) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Painter is null");
        return;
    }
    if (!m_pTableView) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Table view/model is null: {'m_pTableView': %p}",
                 static_cast<void *>(m_pTableView));
        return;
    }
    BottomLineHelper line(painter, option);
    const Skin *skin = GetSkinInstance();
    if (IsGroupItem(index)) {
        PaintGroup(painter, option, index);
    } else if (IsGroupItem(index.sibling(index.row(), 0))) {
        painter->fillRect(option.rect,
                          skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BORV_BACKGROUND_COLOR));
    } else if (option.state & QStyle::State_Selected) {
        painter->fillRect(option.rect,
                          skin->GetColor(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::GRID_SELECT_COLOR));
        PaintItem(painter, option.rect, index);
    } else if (option.state & QStyle::State_MouseOver) {
        // The whole row takes the hover colour: the cells left of this one are painted again
        // over it, those right of it paint over it themselves.
        painter->fillRect(QRect(0, option.rect.top(), m_pTableView->width(), option.rect.height()),
                          skin->GetColor(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::GRID_MOUSE_OVER_COLOR));
        int x = 0;
        for (int column = 0; column <= index.column(); ++column) {
            const int width = m_pTableView->columnWidth(column);
            PaintItem(painter, QRect(x, option.rect.top(), width, option.rect.height()),
                      index.sibling(index.row(), column));
            x += width;
        }
    } else {
        PaintItem(painter, option.rect, index);
    }
}

QSize BorvGridDelegate::PaintGroupIcon(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    const QPixmap image = GroupIcon(index.data(GROUP_ROLE_EXPANDED).toBool());
    const QSize size = LogicalSize(image);
    const int y = int((option.rect.height() - size.height()) * 0.5 + option.rect.top());
    painter->drawPixmap(0, y, image);
    return size;
}

int BorvGridDelegate::PaintGroup(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    QRect rect = option.rect;
    const int iconWidth = PaintGroupIcon(painter, option, index).width();
    rect.setLeft(rect.left() + iconWidth);

    const QPen oldPen = painter->pen();
    const QFont oldFont = painter->font();
    painter->setPen(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    painter->setFont(BoldFont(painter->font()));
    const QString text = index.data(Qt::DisplayRole).toString();
    const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
    const int textWidth = painter->fontMetrics().horizontalAdvance(shown);
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, shown);
    painter->setPen(oldPen);
    painter->setFont(oldFont);
    SetElideTip(text, shown, index);
    return iconWidth + textWidth;
}

int BorvGridDelegate::GroupPaintWidth(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    Q_UNUSED(option)
    const QFontMetrics metrics(BoldFont(painter->font()));
    return m_GroupIconWidth + metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString());
}

void BorvGridDelegate::SetElideTip(QString fullText, QString shownText, const QModelIndex &index) const
{
    if (m_pTableView) {
        SetDataIfChanged(m_pTableView->model(), index, fullText == shownText ? QString() : fullText,
                         BORV_ROLE_ELIDED_TEXT);
    }
}

bool BorvGridDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                 const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (!event || event->type() != QEvent::ToolTip) {
        return QAbstractItemDelegate::helpEvent(event, view, option, index);
    }
    const QVariant tip = index.data(Qt::ToolTipRole);
    const QVariant elided = index.data(BORV_ROLE_ELIDED_TEXT);
    QString text;
    if (tip.isValid() && tip.canConvert<QString>()) {
        // A cell with a hit rectangle shows its tooltip only over it.
        const QRect hit = index.data(BORV_ROLE_TOOLTIP_RECT).toRect();
        if (!hit.isValid() || hit.translated(option.rect.topLeft()).contains(event->pos())) {
            text = tip.toString();
        }
    } else if (elided.isValid() && elided.canConvert<QString>()) {
        text = elided.toString();
    }
    auto *table = qobject_cast<QTableView *>(view);
    if (!table) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    QRect area = option.rect;
    area.translate(0, table->horizontalHeader()->height());
    if (text.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(event->globalPos(), text, view, area);
    }
    return true;
}

bool BorvGridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex first = index.sibling(index.row(), 0);
        if (mouse->button() == Qt::LeftButton && IsGroupItem(first)) {
            emit SigGroupClicked(model->data(first, GROUP_ROLE_VALUE).toString(),
                                 !model->data(first, GROUP_ROLE_EXPANDED).toBool());
        }
    } else if (event->type() == QEvent::MouseMove && m_pTableView) {
        m_pTableView->setCursor(
            GetCursor(IsGroupItem(index.sibling(index.row(), 0)) ? CURSOR_POINTING_HAND : CURSOR_ARROW));
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
