#include "apps/log/LogEventLogDelegate.h"

#include <QPainter>

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/ItemViewUtils.h"

LogEventLogDelegate::LogEventLogDelegate(QTableView *view, QObject *parent) : BorvGridDelegate(view, parent) {}

void LogEventLogDelegate::PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const
{
    if (index.column() > 4) {
        return;
    }
    painter->save();
    const QString text = index.data(Qt::DisplayRole).toString();
    const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.right() - rect.left() + 1);
    if (index.column() < 4) {
        painter->drawText(rect, Qt::AlignCenter, shown);
    } else {
        SetPainterPenColor(painter,
                           GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR));
        SetPainterFontUnderline(painter, true);
        painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, shown);
        if (QAbstractItemModel *model = const_cast<QAbstractItemModel *>(index.model())) {
            // Relative to the cell, where the table's link detection looks for it.
            SetDataIfChanged(model, index, QVariant(QRect(QPoint(0, 0), rect.size())), BORV_ROLE_HYPERLINK_RECT);
        }
    }
    SetElideTip(text, shown, index);
    painter->restore();
}
