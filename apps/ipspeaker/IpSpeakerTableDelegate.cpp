/*
 * Draws each cell in one of two ways, picked by kCheckBoxRole: a check box painted by the helper,
 * or an icon followed by elided text. TextRect computes the text area and PaintItem draws into it,
 * so a caller that asks for the area gets the one painted.
 */
#include "apps/ipspeaker/IpSpeakerTableDelegate.h"

#include <QPainter>
#include <QPixmap>

namespace IpSpeakerTableDelegateFile {

// A decoration that cannot become a pixmap gives a null one, which the callers treat as no icon.
QPixmap Icon(const QModelIndex &index)
{
    const QVariant value = index.data(Qt::DecorationRole);
    return value.canConvert<QPixmap>() ? value.value<QPixmap>() : QPixmap();
}

}  // namespace IpSpeakerTableDelegateFile

IpSpeakerTableDelegate::IpSpeakerTableDelegate(QTableView *table, QObject *parent) : BorvGridDelegate(table, parent)
{
}

bool IpSpeakerTableDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                         const QModelIndex &index)
{
    m_checkBox.EditorEvent(event, model, option, index);
    return BorvGridDelegate::editorEvent(event, model, option, index);
}

QRect IpSpeakerTableDelegate::TextRect(const QRect &rect, const QModelIndex &index)
{
    QRect area = rect;
    area.setLeft(rect.left() + kTextLeft);
    const QPixmap icon = IpSpeakerTableDelegateFile::Icon(index);
    if (!icon.isNull()) {
        // Pixmap sizes are in device pixels, so they are divided by the ratio. With a left edge of
        // 100 and an icon 32 wide at ratio 2, text starts at 100 + 25 + 16 + 3 = 144; without an
        // icon at 125.
        area.setLeft(area.left() + int(icon.width() / icon.devicePixelRatio()) + kIconGap);
    }
    return area;
}

void IpSpeakerTableDelegate::PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const
{
    if (!painter) {
        return;
    }
    if (index.data(kCheckBoxRole).toBool()) {
        m_checkBox.PaintCheckBox(painter, rect, index);
        return;
    }
    const QPixmap icon = IpSpeakerTableDelegateFile::Icon(index);
    if (!icon.isNull()) {
        // QRect's bottom is top + height - 1, hence the + 1. A 30 high cell with a 16 high icon
        // puts it 15 - 8 = 7 below the top.
        const int top = rect.top() + (rect.bottom() - rect.top() + 1) / 2 - int(icon.height() / icon.devicePixelRatio() / 2);
        painter->drawPixmap(rect.left() + kTextLeft, top, icon);
    }
    const QRect area = TextRect(rect, index);
    const QString text = painter->fontMetrics().elidedText(index.data(Qt::ToolTipRole).toString(), Qt::ElideRight,
                                                           area.right() - area.left() + 1);
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
}
