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

int ListViewTitle::StatusOffset(const TextElement &title, int titleWidth, int room)
{
    if (titleWidth <= room) {
        return titleWidth + 1;
    }
    const QFontMetricsF metrics(title.Font());
    return qCeil(metrics.horizontalAdvance(metrics.elidedText(title.Text(), Qt::ElideRight, room))) + 1;
}

TextElementPtr ListViewTitle::Separator()
{
    Skin *skin = GetSkinInstance();
    return TextElementPtr::create(
        QStringLiteral(" - "), skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL),
        skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR), QFont::Normal, false);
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
    const int titleWidth = title->Width();
    pieces.append(qMakePair(QRect(rect.left(), rect.top(), qMin(room, titleWidth), LineHeight()), title));
    pieces += TextElement::LayoutTexts({Separator(), status}, rect, LineHeight(),
                                       QPoint(StatusOffset(*title, titleWidth, room), 0));
    return pieces;
}

int ListViewTitle::HeightForWidth(const QModelIndex &index, int width) const
{
    const TextElementPtr title = TextFor(index);
    if (!title) {
        return 0;
    }
    const TextElementPtr status = m_statusGetter ? m_statusGetter(index) : TextElementPtr();
    if (!status || status->Text().isEmpty()) {
        return LineHeight();
    }
    // The title keeps to its line; only the separator and the status may wrap below it.
    const quint64 styles = (quint64(title->LayoutStyle()) << 32) | status->LayoutStyle();
    return m_heights.Height({title->Text(), status->Text(), styles, width}, [&title, &status, width, this]() {
        const int room = qRound(width * m_ratio);
        const QPoint start(StatusOffset(*title, title->Width(), room), 0);
        const int bottom =
            TextElement::FlowBottom({Separator(), status}, QRect(0, 0, width, 0), LineHeight(), start);
        return qMax(bottom, LineHeight());
    });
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
