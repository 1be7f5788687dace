/*
 * Paints table header sections and uses the model's header data as the shared record of what was
 * painted. paintSection works out the title and arrow rectangles and stores them under the
 * header's own roles, and GetTextRect and GetSortIndicatorRect read them back. Separately, each
 * data change in the model leads through dataChanged to UpdateHeaderChecks, which derives the
 * header's check state from the rows. A header data change makes the view repaint, so values are
 * written from here only if they differ; otherwise painting would trigger itself again.
 */
#include "apps/archiving/ArchivingHeaderView.h"

#include <QPainter>
#include <algorithm>

#include "skin/Skin.h"
#include "widget/itemview/ItemViewUtils.h"

ArchivingHeaderView::ArchivingHeaderView(Qt::Orientation orientation, QWidget *parent)
    : BorvHeaderView(orientation, parent)
{
    setSortIndicatorShown(false);
    setSortIndicator(-1, Qt::AscendingOrder);
}

// The mark is kept in the model, so the model has to be set first; without one the call does
// nothing.
void ArchivingHeaderView::SetColumnHeaderCheckable(int section)
{
    if (model()) {
        model()->setHeaderData(section, orientation(), true, HeaderCheckableRole);
    }
}

QRect ArchivingHeaderView::HeaderRect(int section, int role) const
{
    if (!model()) {
        return QRect();
    }
    const QVariant value = model()->headerData(section, orientation(), role);
    // A section that has not been painted has no value under the role, and an empty rectangle is
    // returned for it.
    return value.canConvert<QRect>() ? value.toRect() : QRect();
}

QRect ArchivingHeaderView::GetTextRect(int section) const
{
    return HeaderRect(section, HeaderTextRectRole);
}

QRect ArchivingHeaderView::GetSortIndicatorRect(int section) const
{
    return HeaderRect(section, HeaderSortRectRole);
}

void ArchivingHeaderView::UpdateHeaderChecks(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    QAbstractItemModel *rows = model();
    if (!rows) {
        return;
    }
    const int first = topLeft.isValid() ? std::max(0, topLeft.column()) : 0;
    const int last = bottomRight.isValid() ? bottomRight.column() : count() - 1;
    for (int section = first; section <= last && section < count(); ++section) {
        if (isSectionHidden(section) ||
            !rows->headerData(section, orientation(), HeaderCheckableRole).toBool()) {
            continue;
        }
        bool counted = false;
        bool unchecked = false;
        // Stops at the first unchecked editable row, since one settles the result. Rows that
        // cannot be edited do not count: two checked editable rows and an unchecked read-only one
        // give a checked header, while a column with no editable row gives an unchecked one.
        for (int row = 0; row < rows->rowCount() && !unchecked; ++row) {
            const QModelIndex cell = rows->index(row, section);
            if (!(cell.flags() & Qt::ItemIsEditable)) {
                continue;
            }
            counted = true;
            unchecked = cell.data(Qt::CheckStateRole).toInt() == Qt::Unchecked;
        }
        const int state = (counted && !unchecked) ? Qt::Checked : Qt::Unchecked;
        SetHeaderDataIfChanged(rows, section, state, Qt::CheckStateRole);
    }
}

void ArchivingHeaderView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                      const QVector<int> &roles)
{
    BorvHeaderView::dataChanged(topLeft, bottomRight, roles);
    UpdateHeaderChecks(topLeft, bottomRight);
}

void ArchivingHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QAbstractItemModel *rows = model();
    if (!painter || !rows) {
        return;
    }
    const Qt::Orientation orient = orientation();
    painter->save();
    QFont font = painter->font();
    font.setPixelSize(GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    painter->setFont(font);
    // Compares the visual position, so the leftmost section is still found after sections have
    // been moved.
    PaintBorders(painter, rect, visualIndex(logicalIndex) == 0);

    const QRect area = rect.adjusted(kInset, 0, -kInset, 0);
    const bool sortShown = isSortIndicatorShown() && sortIndicatorSection() == logicalIndex;
    const int room = sortShown ? kSortRoom : 0;
    const QFontMetrics metrics(font);
    const QString title = rows->headerData(logicalIndex, orient, Qt::DisplayRole).toString();
    // The arrow's room is taken off before the title is cut, so a long title cannot run into the
    // arrow.
    const QString shown = metrics.elidedText(title, Qt::ElideRight, std::max(0, area.width() - room));
    const bool elided = shown != title;
    const int width = metrics.horizontalAdvance(shown) + room;
    const int height = rect.height();
    // Half the free space, rounded half up.
    const int dx = (std::max(0, area.width() - width) + 1) / 2;
    const int dy = (std::max(0, area.height() - height) + 1) / 2;
    // For a 200 pixel section the area is 176 wide; a 60 pixel title with sort room makes 72,
    // leaving 104 free, so the content starts 52 pixels into the area.
    const QRect content(area.left() + dx, area.top() + dy, width, height);

    QRect textRect = content;
    QRect sortRect;
    if (sortShown) {
        // QRect's right() is the last pixel inside, hence the + 1 to end the arrow flush with the
        // content. The title gives up 12 pixels and the arrow takes 6, which leaves a gap of 6
        // between them.
        sortRect = QRect(content.right() - kSortSize + 1,
                         content.top() + (content.height() - kSortSize + 1) / 2, kSortSize, kSortSize);
        const QPixmap arrow = SortArrow(sortIndicatorOrder());
        if (!arrow.isNull()) {
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawPixmap(sortRect, arrow);
        }
        textRect.setRight(content.right() - kSortRoom);
    }
    // Written for unsorted sections too, where the empty rectangle clears the one left from when
    // the section was sorted.
    SetHeaderDataIfChanged(rows, logicalIndex, sortRect, HeaderSortRectRole);

    const QVariant alignData = rows->headerData(logicalIndex, orient, Qt::TextAlignmentRole);
    const int align = alignData.isValid() ? alignData.toInt() : int(Qt::AlignCenter);
    painter->setPen(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BLACK_COLOR_HEX));
    painter->drawText(textRect, align, shown);
    painter->restore();

    SetHeaderDataIfChanged(rows, logicalIndex, textRect, HeaderTextRectRole);
    SetHeaderDataIfChanged(rows, logicalIndex, elided, HeaderElidedRole);
    SetHeaderDataIfChanged(rows, logicalIndex, QRect(), HeaderIconRectRole);
    // The empty string removes an earlier tooltip once the section is wide enough for the whole
    // title.
    SetHeaderDataIfChanged(rows, logicalIndex, elided ? title : QString(), Qt::ToolTipRole);
}
