#include "apps/camera/standin/CamAttributeTableDelegate.h"

#include <QPainter>

#include "skin/Skin.h"

CamAttributeTableDelegate::CamAttributeTableDelegate(BorvGroupTable *table) : BorvGroupTableDelegate(table)
{
}

QString CamAttributeTableDelegate::ValueText(const QModelIndex &index)
{
    if (index.column() != 0 || !index.parent().isValid()) {
        return QString();
    }
    const QString value = index.data(kValueRole).toString();
    return value.isEmpty() ? QString() : QStringLiteral(" - ") + value;
}

QSize CamAttributeTableDelegate::GetTextSize(const QModelIndex &index, const QStyleOptionViewItem &option,
                                             bool &hasText) const
{
    QSize size = BorvGroupTableDelegate::GetTextSize(index, option, hasText);
    const QString value = ValueText(index);
    if (!value.isEmpty()) {
        size.rwidth() += option.fontMetrics.horizontalAdvance(value);
        hasText = true;
    }
    return size;
}

void CamAttributeTableDelegate::PaintText(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index, QRect &rect) const
{
    const QString value = ValueText(index);
    if (value.isEmpty()) {
        BorvGroupTableDelegate::PaintText(painter, option, index, rect);
        return;
    }
    const QString name = index.data(Qt::DisplayRole).toString();
    const int nameWidth = option.fontMetrics.horizontalAdvance(name);
    QRect nameRect = rect;
    nameRect.setWidth(qMin(nameWidth, rect.width()));
    BorvGroupTableDelegate::PaintText(painter, option, index, nameRect);
    painter->save();
    painter->setPen(GetSkinInstance()->GetColor(SKIN_MODULE::CAMERA, SKIN_CAMERA::CAM_ATTRIBUTE_TABLE_DELEGE_CURRENT_VALUE));
    const QRect valueRect(rect.left() + nameWidth, rect.top(), qMax(0, rect.width() - nameWidth), rect.height());
    painter->drawText(valueRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      option.fontMetrics.elidedText(value, Qt::ElideRight, valueRect.width()));
    painter->restore();
    RecordTextRect(index, rect);
}
