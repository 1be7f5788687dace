#include "widget/itemview/ListViewTitle.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QToolTip>
#include <QtMath>

#include "skin/Skin.h"

ListViewTitle::ListViewTitle(ItemViewElement *parent, TextGetter titleGetter, TextGetter statusGetter,
                             int height)
    : ItemViewText(parent, std::move(titleGetter), height, Qt::AlignLeft | Qt::AlignVCenter),
      m_statusGetter(std::move(statusGetter))
{
}

TextElement::Pieces ListViewTitle::GetTitleLayout(const QModelIndex &index, const QRect &rect) const
{
    TextElement::Pieces pieces;
    const TextElementPtr title = TextFor(index);
    if (!title) {
        return pieces;
    }
    const int room = qRound(rect.width() * m_ratio);
    const TextElementPtr status = m_statusGetter ? m_statusGetter(index) : TextElementPtr();
    if (!status || status->Text().isEmpty()) {
        pieces.append(qMakePair(QRect(rect.left(), rect.top(), room, LineHeight()), title));
        return pieces;
    }
    Skin *skin = GetSkinInstance();
    auto separator = TextElementPtr::create(
        QStringLiteral(" - "), skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL),
        skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR), QFont::Normal, false);
    const int width = qMin(room, title->Width());
    int offset = width + 1;
    if (title->Width() > room) {
        const QFontMetricsF metrics(title->Font());
        offset =
            qCeil(metrics.horizontalAdvance(metrics.elidedText(title->Text(), Qt::ElideRight, width))) + 1;
    }
    pieces.append(qMakePair(QRect(rect.left(), rect.top(), width, LineHeight()), title));
    pieces += TextElement::LayoutTexts({separator, status}, rect, LineHeight(), QPoint(offset, 0));
    return pieces;
}

int ListViewTitle::HeightForWidth(const QModelIndex &index, int width) const
{
    const TextElement::Pieces pieces = GetTitleLayout(index, QRect(0, 0, width, 0));
    if (pieces.isEmpty()) {
        return 0;
    }
    return pieces.last().first.bottom() - pieces.first().first.top() + 1;
}

void ListViewTitle::Paint(QPainter *painter, const QStyleOptionViewItem &, const QRect &rect,
                          const QModelIndex &index) const
{
    for (const auto &piece : GetTitleLayout(index, rect)) {
        piece.second->PaintTo(painter, piece.first, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void ListViewTitle::HelpEvent(QHelpEvent *event, const QSize &size, const QPoint &pos,
                              const QModelIndex &index)
{
    const TextElement::Pieces pieces = GetTitleLayout(index, QRect(QPoint(0, 0), size));
    if (event && !pieces.isEmpty() && pieces.first().first.contains(pos)) {
        QToolTip::showText(event->globalPos(), pieces.first().second->Text());
    }
}
