/*
 * Decides for each row whether it is a title, then sets font, highlight and indent accordingly and
 * lets DarkRowPainter draw it.
 */
#include "widget/selector/SourceDelegate.h"

#include <QPainter>

#include <algorithm>

#include "skin/Skin.h"
#include "widget/selector/DarkRowPainter.h"

SourceDelegate::SourceDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
}

void SourceDelegate::SetTitleIndex(const std::vector<int> &rows)
{
    // Nothing here asks the view to repaint; paint reads the new rows the next time it runs.
    m_titleRows = rows;
}

void SourceDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const
{
    // Titles are matched by position, so inserting or removing rows above one calls for a new
    // SetTitleIndex.
    const bool title = std::find(m_titleRows.begin(), m_titleRows.end(), index.row()) != m_titleRows.end();
    const bool hovered = option.state & QStyle::State_MouseOver;
    const int pixelSize = GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
    painter->save();
    QFont font = painter->font();
    font.setPixelSize(pixelSize);
    if (title) {
        font.setWeight(75);
    }
    // Must precede Paint, which measures and elides with the painter's current font.
    painter->setFont(font);
    DarkRowPainter::Paint(painter, option.rect, index, hovered && !title, title ? 4 : 11);
    painter->restore();
}
