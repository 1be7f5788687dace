/*
 * Paints and measures a cell made of a text and an optional value behind it. PaintText and
 * GetTextSize read the same two roles and build the same " - value" string, so a change to one
 * must be made in the other, or the measured size no longer fits what is drawn.
 */
#include "widget/batch/CamAttributeTableDelegate.h"

#include <QPainter>

#include "skin/Skin.h"

CamAttributeTableDelegate::CamAttributeTableDelegate(BorvGroupTable *table) : BorvGroupTableDelegate(table)
{
}

void CamAttributeTableDelegate::PaintText(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index, QRect &rect) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const QString value = index.data(kValueRole).toString();
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
    // The save and restore pair keeps this cell's font and pen from leaking into whatever the
    // painter draws next.
    painter->save();
    const QVariant font = index.data(Qt::FontRole);
    if (font.canConvert<QFont>() && font.isValid()) {
        painter->setFont(font.value<QFont>());
    }
    const QVariant brush = index.data(Qt::ForegroundRole);
    if (brush.canConvert<QBrush>() && brush.isValid()) {
        painter->setPen(brush.value<QBrush>().color());
    }
    // Must come before the left edge of rect moves below, so that it gets the whole text area.
    RecordTextRect(index, rect);
    painter->drawText(rect, flags, text);
    // The value starts where the text ends: with rect at 10 and a text 80 wide, it is drawn from
    // 90. The caller's rect keeps this moved edge on return.
    rect.setLeft(rect.left() + option.fontMetrics.horizontalAdvance(text));
    if (!value.isEmpty()) {
        painter->setPen(
            GetSkinInstance()->GetColor(SKIN_MODULE::CAMERA, SKIN_CAMERA::CAM_ATTRIBUTE_TABLE_DELEGE_CURRENT_VALUE));
        painter->drawText(rect, flags, QStringLiteral(" - %1").arg(value));
    }
    painter->restore();
}

QSize CamAttributeTableDelegate::GetTextSize(const QModelIndex &index, const QStyleOptionViewItem &option,
                                             bool &hasText) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const QString value = index.data(kValueRole).toString();
    // Tells of the display text alone; a cell with only a value still reports false. With neither,
    // the size returned is QSize's invalid default.
    hasText = !text.isEmpty();
    QSize size;
    if (hasText) {
        size = option.fontMetrics.size(Qt::TextSingleLine, text);
    }
    if (!value.isEmpty()) {
        const QSize extra = option.fontMetrics.size(Qt::TextSingleLine, QStringLiteral(" - %1").arg(value));
        size.setWidth(size.width() + extra.width());
        size.setHeight(qMax(size.height(), extra.height()));
    }
    return size;
}
