/*
 * Paints one column by hand and passes the others to the base delegate. For its own column paint()
 * works from back to front: the selection background, the empty bar, the filled part and last the
 * number, with each offset taken from the skin and counted from the cell's edges. FillWidth()
 * holds the bar's arithmetic apart from the painting.
 */
#include "apps/system/StorageTableDelegate.h"

#include <QLinearGradient>
#include <QPainter>

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"

StorageTableDelegate::StorageTableDelegate(QObject *parent) : BorvTableDelegate(parent)
{
}

int StorageTableDelegate::FillWidth(int barWidth, int percentage)
{
    // Multiplies before dividing, since percentage / 100 in whole numbers is 0 for anything below
    // 100. A bar of 120 at 33 gives 3960 / 100 = 39; at 150 the percentage counts as 100 and all
    // 120 are filled.
    return barWidth * qBound(0, percentage, 100) / 100;
}

void StorageTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    if (index.column() != kPercentColumn) {
        BorvTableDelegate::paint(painter, option, index);
        return;
    }
    Skin *skin = GetSkinInstance();
    const int s = SKIN_MODULE::SYSTEM;
    painter->save();
    {
        PainterStyleModifier style(painter, QFont::Normal,
                                   skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
        if (option.state & QStyle::State_Selected) {
            painter->fillRect(option.rect,
                              skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_SELECTED_BG));
        }
        // Display data that is no number reads as 0 and gives an empty bar with "0 %".
        const int percentage = index.data(Qt::DisplayRole).toInt();
        const int barWidth = skin->GetInt(s, SKIN_SYSTEM::STORAGE_TABLE_PERCENT_WIDTH);
        const QRect bar(option.rect.left() + skin->GetInt(s, SKIN_SYSTEM::STORAGE_TABLE_PERCENT_PADDING_LEFT),
                        option.rect.top() + skin->GetInt(s, SKIN_SYSTEM::STORAGE_TABLE_PERCENT_PADDING_TOP),
                        barWidth, skin->GetInt(s, SKIN_SYSTEM::STORAGE_TABLE_PERCENT_HEIGHT));
        painter->setPen(Qt::NoPen);
        painter->fillRect(bar, skin->GetColor(s, SKIN_SYSTEM::STORAGE_CAP_ELLIPSE_BG));
        // A percentage outside 0 … 100 (a total of 0, a used size above the total) draws as its
        // nearer bound; the number beside the bar is the cell's own.
        const int fill = FillWidth(barWidth, percentage);
        if (fill > 0) {
            // Spans the whole bar and not just the filled part, so a low percentage shows only the
            // beginning of the colour run.
            QLinearGradient gradient(bar.topLeft(), bar.bottomRight());
            gradient.setColorAt(0, skin->GetColor(s, SKIN_SYSTEM::STORAGE_CAP_BLUE_START));
            gradient.setColorAt(1, skin->GetColor(s, SKIN_SYSTEM::STORAGE_TABLE_PERCENT_MAX_COLOR));
            painter->fillRect(QRect(bar.left(), bar.top(), fill, bar.height()), gradient);
        }
        painter->setPen(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
        const int textLeft = skin->GetInt(s, SKIN_SYSTEM::STORAGE_TABLE_PERCENT_PADDING_LEFT) + barWidth +
                             skin->GetInt(s, SKIN_SYSTEM::STORAGE_TABLE_PERCENT_TEXT_PADDING_LEFT);
        const QRect text = option.rect.adjusted(
            textLeft, 0, 0, -skin->GetInt(s, SKIN_SYSTEM::STORAGE_TABLE_PERCENT_TEXT_PADDING_BOTTOM));
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                          QString::number(percentage) + QStringLiteral(" %"));
    }
    // The block above has ended, so the style object is already destroyed when the painter's saved
    // state comes back.
    painter->restore();
}
