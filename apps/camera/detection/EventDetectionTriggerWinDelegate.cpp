/*
 * Paints the link cell and, as a side effect of painting, writes the drawn text's rectangle into
 * the model, so a row gets its link area from here only once it has been painted.
 */
#include "apps/camera/detection/EventDetectionTriggerWinDelegate.h"

#include <QPainter>

#include "skin/Skin.h"
#include "widget/itemview/BorvItemRoles.h"

EventDetectionTriggerWinDelegate::EventDetectionTriggerWinDelegate(QTableView *table, QObject *parent)
    : BorvGridDelegate(table, parent)
{
}

void EventDetectionTriggerWinDelegate::PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const
{
    if (index.column() != 0)
        return;
    RepaintItem(painter, rect, index);
}

void EventDetectionTriggerWinDelegate::RepaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const
{
    // DrawAppName also changes the font and pen, so its call sits inside the save and restore;
    // otherwise the underline and link colour would leak into later drawing.
    painter->save();
    QFont font = painter->font();
    font.setWeight(QFont::Normal);
    painter->setFont(font);
    const QRect text = DrawAppName(painter, rect, index.data(Qt::DisplayRole).toString());
    painter->restore();
    // Only the drawn text is the link: its rectangle relative to the cell.
    const QRect link(text.left() - rect.left(), 0, text.width(), rect.height());
    if (auto *model = const_cast<QAbstractItemModel *>(index.model())) {
        // Writing only on a difference keeps painting from feeding itself: a model change can
        // trigger another paint, which then finds the same rectangle and stops. Text 60 wide gives
        // x 12, width 60, wherever the cell lies.
        if (index.data(BORV_ROLE_HYPERLINK_RECT).toRect() != link)
            model->setData(index, link, BORV_ROLE_HYPERLINK_RECT);
    }
}

QRect EventDetectionTriggerWinDelegate::DrawAppName(QPainter *painter, QRect rect, const QString &text) const
{
    QFont font = painter->font();
    font.setUnderline(true);
    painter->setFont(font);
    painter->setPen(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR));
    const QRect area = rect.translated(kTextIndent, 0);
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
    const int width = painter->fontMetrics().horizontalAdvance(text);
    return QRect(area.left(), rect.top(), width, rect.height());
}
