/*
 * Paints a table cell in layers on one painter, the chip of column 1 after the background, which
 * would otherwise cover it, and before content and grid line.
 */
#include "apps/recording/BorvLabelManagementDelegate.h"

#include <QPainter>

void BorvLabelManagementDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    PaintBackGround(painter, option, index);
    if (index.column() == 1) {
        PaintColorLabel(painter, option, index);
    }
    PaintConetent(painter, option, index);
    PaintGridLine(painter, option, index);
}

void BorvLabelManagementDelegate::PaintColorLabel(QPainter *painter, const QStyleOptionViewItem &option,
                                                  const QModelIndex &index) const
{
    const QVariant value = index.data(Qt::BackgroundRole);
    const QColor colour = value.canConvert<QColor>() ? value.value<QColor>() : QColor();
    // Saving and restoring the painter keeps the antialiasing, the brush and the missing pen away
    // from the content and grid line drawn next.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(QBrush(colour, Qt::SolidPattern));
    painter->setPen(Qt::NoPen);
    QRect chip(0, 0, 16, 16);
    chip.moveCenter(option.rect.center());
    painter->drawRoundedRect(chip, 3, 3);
    painter->restore();
}
