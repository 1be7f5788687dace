/*
 * Draws the three columns of the detail table alike: PaintItem fetches the display text and
 * RepaintItem elides, centres and draws it, then passes the full and the shown text on for the
 * tooltip.
 */
#include "apps/log/LogDetailDelegate.h"

#include <QPainter>

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"

LogDetailDelegate::LogDetailDelegate(QTableView *view, QObject *parent) : BorvGridDelegate(view, parent) {}

void LogDetailDelegate::PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const
{
    if (index.column() > 2) {
        return;
    }
    RepaintItem(painter, index.column(), index.data(Qt::DisplayRole).toString(), rect, index);
}

void LogDetailDelegate::RepaintItem(QPainter *painter, int, const QString &text, QRect rect,
                                    const QModelIndex &index) const
{
    PainterStyleModifier style(painter, QFont::Normal,
                               GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    // QRect's right edge is inclusive, hence the added 1: left 0 and right 99 make 100 pixels.
    const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.right() - rect.left() + 1);
    painter->drawText(rect, Qt::AlignCenter, shown);
    SetElideTip(text, shown, index);
}
