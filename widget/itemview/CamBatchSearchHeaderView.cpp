/*
 * Keeps the check box of a header section and the check states of its column in step, and paints
 * the sections. ToggleCheckAll carries a press from the header to the rows; dataChanged carries
 * edits of the rows back through UpdateHeaderChecks, and m_toggling blocks that way back while the
 * first one is writing. paintSection leaves the rectangles of the painted parts in the model's
 * header data, where mousePressEvent reads the box again, so the hit area of a titled section is
 * that of its last paint.
 */
#include "widget/itemview/CamBatchSearchHeaderView.h"

#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <algorithm>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/itemview/ItemViewUtils.h"

namespace CamBatchSearchHeaderView_ {

constexpr int kInset = 12;
constexpr int kGap = 6;
constexpr int kSortSize = 6;

// Depth first over every item under parent, the column-0 children of an item before the item;
// a visit returning false ends the walk (and the result is false).
template <typename Visit>
bool WalkTree(const QAbstractItemModel *model, const QModelIndex &parent, Visit &visit)
{
    // The row count is read once per level, so a visit must not add or remove rows.
    const int rows = model->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex item = model->index(row, 0, parent);
        if (!WalkTree(model, item, visit) || !visit(item)) {
            return false;
        }
    }
    return true;
}

// Gives the start of a span inside a room: with start 12, room 100 and size 40 it is 12 for low,
// 72 for high and 42 for neither. Low wins when both are set.
int PlaceStart(int start, int room, int size, bool low, bool high)
{
    if (low) {
        return start;
    }
    return high ? start + room - size : start + (room - size) / 2;
}

}  // namespace CamBatchSearchHeaderView_

using namespace CamBatchSearchHeaderView_;

CamBatchSearchHeaderView::CamBatchSearchHeaderView(Qt::Orientation orientation, QWidget *parent, int type)
    : BorvHeaderView(orientation, parent), m_type(type)
{
    // No arrow is painted until an owner turns the indicator on; paintSection asks for this
    // setting before it reserves room.
    setSortIndicatorShown(false);
}

void CamBatchSearchHeaderView::SetColumnHeaderCheckable(const int &column)
{
    // The flag is kept in the model's header data, so a call made before a model is set has no
    // effect.
    if (model()) {
        model()->setHeaderData(column, orientation(), true, HeaderCheckableRole);
    }
}

QRect CamBatchSearchHeaderView::HeaderRect(int section, int role) const
{
    if (!model()) {
        return QRect();
    }
    const QVariant value = model()->headerData(section, orientation(), role);
    // A section with nothing stored under the role gives a null rectangle, which mousePressEvent
    // takes as "no box here".
    return value.canConvert<QRect>() ? value.toRect() : QRect();
}

QRect CamBatchSearchHeaderView::GetIconRect(const int &section) const
{
    return HeaderRect(section, HeaderIconRectRole);
}

QRect CamBatchSearchHeaderView::GetTextRect(const int &section) const
{
    return HeaderRect(section, HeaderTextRectRole);
}

QRect CamBatchSearchHeaderView::GetSortIndicatorRect(const int &section) const
{
    return HeaderRect(section, HeaderSortRectRole);
}

void CamBatchSearchHeaderView::WriteCheckState(const QModelIndex &cell, int state)
{
    QAbstractItemModel *rows = model();
    rows->setData(cell, state, Qt::CheckStateRole);
    // The copy under the sort role lets the column sort by check state; a proxy still sorting by
    // the shown text must not get its text replaced by a number.
    if (auto *proxy = qobject_cast<QSortFilterProxyModel *>(rows)) {
        const int role = proxy->sortRole();
        // With the check state role as sort role, the write above has already done the work.
        if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::CheckStateRole) {
            rows->setData(cell, state, role);
        }
    }
}

void CamBatchSearchHeaderView::ToggleCheckAll(const int &section)
{
    QAbstractItemModel *rows = model();
    if (!rows) {
        return;
    }
    const bool wasChecked =
        rows->headerData(section, orientation(), Qt::CheckStateRole).toInt() == Qt::Checked;
    // An empty model ends unchecked. Otherwise the stored header state is turned round, and a
    // state that was not set yet counts as unchecked, so the first press checks the column.
    const int state = (rows->rowCount() == 0 || wasChecked) ? Qt::Unchecked : Qt::Checked;
    // Each write below can come back through dataChanged. Without this flag every changed cell
    // would start a new scan of the rows, and the box could change in the middle of the loop.
    m_toggling = true;
    if (m_type == HEADER_MODEL_TABLE) {
        for (int row = 0; row < rows->rowCount(); ++row) {
            WriteCheckState(rows->index(row, section), state);
        }
    } else if (m_type == HEADER_MODEL_TREE) {
        auto write = [&](const QModelIndex &item) {
            // The walk delivers column-0 items, so the cell of the wanted column is fetched as a
            // sibling in the same row.
            const QModelIndex cell = item.column() == section ? item : item.sibling(item.row(), section);
            // Tree cells without the editable flag keep their state, while the flat branch writes
            // to every row.
            if (cell.isValid() && (cell.flags() & Qt::ItemIsEditable)) {
                WriteCheckState(cell, state);
            }
            return true;
        };
        WalkTree(rows, QModelIndex(), write);
    } else {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Unhandled model type '%d'", m_type);
    }
    m_toggling = false;
    rows->setHeaderData(section, orientation(), state, Qt::CheckStateRole);
}

void CamBatchSearchHeaderView::UpdateHeaderChecks(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    QAbstractItemModel *rows = model();
    if (!rows) {
        return;
    }
    if (m_type != HEADER_MODEL_TABLE && m_type != HEADER_MODEL_TREE) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Unhandled model type '%d'", m_type);
        return;
    }
    // A change in column 2 alone gives first = last = 2, which spares a flat model the scan of its
    // other columns. The tree branch does not use this range and walks all items for each visible
    // checkable section.
    const int first = topLeft.isValid() ? topLeft.column() : 0;
    const int last = bottomRight.isValid() ? bottomRight.column() : count() - 1;
    for (int section = 0; section < count(); ++section) {
        // Hidden sections are passed over and keep the state stored last.
        if (!rows->headerData(section, orientation(), HeaderCheckableRole).toBool() ||
            isSectionHidden(section)) {
            continue;
        }
        // Starts true when there are rows; the first unchecked one turns it false and ends the
        // scan. An empty model gives an unchecked box.
        bool checked = rows->rowCount() > 0;
        if (m_type == HEADER_MODEL_TABLE) {
            if (section < first || section > last) {
                continue;
            }
            for (int row = 0; checked && row < rows->rowCount(); ++row) {
                // A partially checked cell counts as checked. A cell without any check state reads
                // as 0, which is Qt::Unchecked, and so clears the box.
                checked = rows->index(row, section).data(Qt::CheckStateRole).toInt() != Qt::Unchecked;
            }
        } else if (checked) {
            auto allChecked = [&](const QModelIndex &item) {
                const QModelIndex cell = item.column() == section ? item : item.sibling(item.row(), section);
                // Rows with no cell in this column and cells the user cannot check do not count
                // against the box.
                return !(cell.isValid() && (cell.flags() & Qt::ItemIsUserCheckable) &&
                         cell.data(Qt::CheckStateRole).toInt() == Qt::Unchecked);
            };
            checked = WalkTree(rows, QModelIndex(), allChecked);
        }
        const int state = checked ? Qt::Checked : Qt::Unchecked;
        if (rows->headerData(section, orientation(), Qt::CheckStateRole) != QVariant(state)) {
            rows->setHeaderData(section, orientation(), state, Qt::CheckStateRole);
        }
    }
}

void CamBatchSearchHeaderView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                           const QVector<int> &roles)
{
    BorvHeaderView::dataChanged(topLeft, bottomRight, roles);
    if (!m_toggling) {
        UpdateHeaderChecks(topLeft, bottomRight);
    }
}

void CamBatchSearchHeaderView::mousePressEvent(QMouseEvent *event)
{
    const int section = SectionAt(event->pos());
    if (model() && section >= 0 &&
        model()->headerData(section, orientation(), HeaderCheckableRole).toBool()) {
        const QRect icon = GetIconRect(section);
        const QString text = model()->headerData(section, orientation(), Qt::DisplayRole).toString();
        // A checkable section without a title reacts to a press anywhere in it; with a title only
        // the recorded box counts. The return keeps such a press away from the base class's
        // handling.
        if ((!icon.isNull() && icon.contains(event->pos())) || text.isEmpty()) {
            ToggleCheckAll(section);
            return;
        }
    }
    BorvHeaderView::mousePressEvent(event);
}

void CamBatchSearchHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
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

    const bool leftmost = visualIndex(logicalIndex) == 0;
    PaintBorders(painter, rect, leftmost);
    // The left pixel is left out except in the leftmost section. A section 100 pixels wide that is
    // not leftmost keeps 99, and 75 after both insets.
    QRect content = rect.adjusted(leftmost ? 0 : 1, 1, 0, -1);
    content.adjust(kInset, 0, -kInset, 0);
    int available = content.width();

    const bool sortShown = isSortIndicatorShown() && sortIndicatorSection() == logicalIndex;
    if (sortShown) {
        // The arrow's 6 pixels plus the 6-pixel gap before it.
        available -= 12;
    }
    const QVariant decoration = rows->headerData(logicalIndex, orient, Qt::DecorationRole);
    const QSize icon = iconSize();
    // The icon is shown whole or not at all. One 16 pixels wide needs at least 22 free pixels,
    // exactly what is taken off below, so the rest never turns negative here.
    const bool iconShown = !decoration.isNull() && decoration.canConvert<QIcon>() && icon.width() > 0 &&
                           icon.height() > 0 && icon.width() + 5 < available &&
                           content.height() >= icon.height();
    if (iconShown) {
        available -= icon.width() + 6;
    }
    const QFontMetrics metrics(font);
    const QString title = rows->headerData(logicalIndex, orient, Qt::DisplayRole).toString();
    QString shown = metrics.elidedText(title, Qt::ElideRight, std::max(0, available));
    // QHeaderView repaints when header data changes, so writing an unchanged value from inside a
    // paint would make it paint again and again.
    SetHeaderDataIfChanged(rows, logicalIndex, shown != title, HeaderElidedRole);
    const int textWidth = metrics.horizontalAdvance(shown);
    const bool textShown = textWidth != 0;

    const int parts = int(textShown) + int(iconShown) + int(sortShown);
    // Gaps lie only between shown parts: text 40, icon 16 and arrow 6 make 62, plus two gaps of 6,
    // so 74.
    int blockWidth = textWidth + (iconShown ? icon.width() : 0) + (sortShown ? kSortSize : 0) +
                     kGap * std::max(0, parts - 1);
    int blockHeight = std::max(
        {textShown ? metrics.height() : 0, iconShown ? icon.height() : 0, sortShown ? kSortSize : 0});
    const QVariant alignData = rows->headerData(logicalIndex, orient, Qt::TextAlignmentRole);
    // Without alignment data no flag is set, and PlaceStart centres the block both ways.
    const int align = alignData.isValid() ? alignData.toInt() : 0;
    QRect block(PlaceStart(content.left(), content.width(), blockWidth, align & Qt::AlignLeft,
                           align & Qt::AlignRight),
                PlaceStart(content.top(), content.height(), blockHeight, align & Qt::AlignTop,
                           align & Qt::AlignBottom),
                blockWidth, blockHeight);

    QRect sortRect;
    if (sortShown) {
        // QRect::right() is the last pixel inside, hence the + 1: a 74-pixel block starting at 0
        // has right() 73, and the arrow covers 68 to 73.
        sortRect = QRect(block.right() - kSortSize + 1, block.top() + (block.height() - kSortSize) / 2,
                         kSortSize, kSortSize);
        const QPixmap arrow = SortArrow(sortIndicatorOrder());
        if (!arrow.isNull()) {
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawPixmap(sortRect, arrow);
        } else {
            // Without a picture a null rectangle is recorded, but the arrow's room stays reserved.
            sortRect = QRect();
        }
        // The block loses arrow and gap: 74 becomes 62, the icon, one gap and the text.
        block.setRight(block.right() - 12);
    }
    SetHeaderDataIfChanged(rows, logicalIndex, sortRect, HeaderSortRectRole);

    QRect iconRect;
    if (iconShown) {
        iconRect = QRect(block.left(), block.top() + (block.height() - icon.height()) / 2, icon.width(),
                         icon.height());
        const bool checked =
            rows->headerData(logicalIndex, orient, Qt::CheckStateRole).toInt() == Qt::Checked;
        const QIcon image = decoration.value<QIcon>();
        // The check mark comes from the decoration icon itself, which needs different On and Off
        // pictures for the two states to be told apart.
        image.paint(painter, iconRect, Qt::AlignCenter, QIcon::Normal, checked ? QIcon::On : QIcon::Off);
        // What remains is the text's part, 62 - 16 - 6 = 40 in the example.
        block.setLeft(block.left() + icon.width() + kGap);
    }
    // Written even when no icon is shown: the null rectangle replaces the one of an earlier paint,
    // so a press cannot hit a box that is gone.
    SetHeaderDataIfChanged(rows, logicalIndex, iconRect, HeaderIconRectRole);

    if (textShown) {
        // The block was sized to the shown text's rounded width; eliding again to that width
        // would shorten a text that fits by a fraction of a pixel.
        if (block.width() < textWidth) {
            shown = metrics.elidedText(title, Qt::ElideRight, std::max(0, block.width()));
        }
        painter->setPen(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BLACK_COLOR_HEX));
        painter->drawText(block, alignData.isValid() ? align : int(Qt::AlignHCenter | Qt::AlignVCenter),
                          shown);
        SetHeaderDataIfChanged(rows, logicalIndex, block, HeaderTextRectRole);
    }
    painter->restore();
    if (orient == Qt::Horizontal) {
        const bool elided = rows->headerData(logicalIndex, orient, HeaderElidedRole).toBool();
        // The full title serves as tool tip only while the text is cut; otherwise the tip is
        // emptied.
        SetHeaderDataIfChanged(rows, logicalIndex, elided ? title : QString(), Qt::ToolTipRole);
    }
}
