/*
 * Draws one row of the entry list and answers its tool-tip requests. The constructor reads the
 * icon size and paddings from the skin once, GetIconRect and GetNameRect turn them into
 * rectangles, and both paint and helpEvent take the name's rectangle from GetNameRect, so the
 * drawn text and the tool-tip zone stay the same.
 */
#include "apps/liveview/layouteditor/SeqViewListDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>

#include "skin/Skin.h"

namespace SeqViewListDelegateFile {

int G(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::LAYOUT, key);
}

}  // namespace SeqViewListDelegateFile

SeqViewListDelegate::SeqViewListDelegate(QObject *parent) : BorvAddDelListViewDelegate(parent)
{
    using SeqViewListDelegateFile::G;
    // These sizes are read at construction and not again, so a later change of the skin values
    // does not reach an existing delegate.
    const QSize icon = GetSkinInstance()->GetSize(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::ICON_BTN_SIZE);
    m_IconWidth = icon.width();
    m_IconHeight = icon.height();
    m_NameLeftMargin = G(SKIN_LAYOUT::SEQ_VIEW_LEFT_PADDING);
    m_NameIconSpacing = G(SKIN_LAYOUT::SEQ_VIEW_MID_PADDING);
    m_IconRightMargin = G(SKIN_LAYOUT::SEQ_VIEW_RIGHT_PADDING);
    m_IconSize = icon.width();
}

// Works from the row rectangle alone, so a row without a picture still starts its name in the same
// column. With left padding 8, icon width 24, spacing 6 and right padding 8, a row from x 0 to 199
// gives a name from 38 to 191.
QRect SeqViewListDelegate::GetNameRect(const QRect &rect) const
{
    return QRect(QPoint(rect.left() + m_NameLeftMargin + m_IconWidth + m_NameIconSpacing, rect.top()),
                 QPoint(rect.right() - m_IconRightMargin, rect.bottom()));
}

QRect SeqViewListDelegate::GetIconRect(const QRect &rect) const
{
    const QRect band(QPoint(rect.left() + m_NameLeftMargin, rect.top()),
                     QPoint(rect.left() + m_NameLeftMargin + m_IconWidth, rect.bottom()));
    QRect icon(0, 0, m_IconWidth, m_IconHeight);
    // Centring in the full-height band places the picture in the middle of the row whatever the
    // row height.
    icon.moveCenter(band.center());
    return icon;
}

void SeqViewListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const Skin *skin = GetSkinInstance();
    painter->save();
    // Selection is tested first, so a selected row under the pointer keeps the selected
    // background.
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(option.rect, skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_SELECTED_BG));
    } else if ((option.state & QStyle::State_MouseOver) && GetHoverRow() != -1) {
        painter->fillRect(option.rect, skin->GetColor(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::LISTVIEW_ITEM_HOVER_COLOR));
    }
    painter->restore();
    painter->save();
    const QRect name = GetNameRect(option.rect);
    const QString text =
        option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, name.width());
    const QVariant decoration = index.data(Qt::DecorationRole);
    const QPixmap icon = decoration.canConvert<QPixmap>() ? decoration.value<QPixmap>() : QPixmap();
    const QVariant foreground = index.data(Qt::ForegroundRole);
    const QColor colour = foreground.canConvert<QColor>() ? foreground.value<QColor>() : QColor();
    // A row without a valid foreground colour keeps the pen the painter came with.
    if (colour.isValid()) {
        painter->setPen(colour);
    }
    painter->drawText(name, Qt::AlignLeft | Qt::AlignVCenter, text);
    if (!icon.isNull()) {
        // Drawing the whole pixmap into the icon rectangle scales a picture of another size to
        // fit.
        painter->drawPixmap(GetIconRect(option.rect), icon, icon.rect());
    }
    DrawGridLine(painter, option.rect);
    painter->restore();
}

bool SeqViewListDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                    const QModelIndex &index)
{
    // Other help events, such as What's This, keep the inherited handling.
    if (event->type() != QEvent::ToolTip) {
        return BorvAddDelListViewDelegate::helpEvent(event, view, option, index);
    }
    const QRect name = GetNameRect(option.rect);
    if (name.contains(event->pos())) {
        QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view, name);
    } else {
        // Without this, a tip opened over a name could linger while the pointer rests on the
        // picture or the padding.
        QToolTip::hideText();
    }
    return true;
}
