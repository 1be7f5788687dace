/*
 * Pure calculations on bookmark lists, model rows and slider marks, with no state kept between
 * calls. BuildRows turns a list into model items and matching marks, the two Find methods look up
 * a second among such rows, and the last two methods serve hovering: one hits a mark, the other
 * decides which rows to select for it.
 */
#include "apps/recording_player/RecBookmarkRules.h"

#include <QStandardItemModel>

#include "apps/recording/Bookmark.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"

namespace RecBookmarkRulesFile {

int OffsetOf(const QStandardItemModel &model, int row)
{
    return model.index(row, 0).data(BKM_ROLE_OFFSET).toInt();
}

}  // namespace RecBookmarkRulesFile
using namespace RecBookmarkRulesFile;

RecBookmarkRules::Rows RecBookmarkRules::BuildRows(const QVariantList &bookmarks, qint64 startTime, qint64 lengthSec)
{
    Rows rows;
    rows.items.reserve(bookmarks.size());
    rows.marks.reserve(bookmarks.size());
    for (int i = 0; i < bookmarks.size(); ++i) {
        const QVariant &value = bookmarks.at(i);
        if (!value.canConvert<Bookmark>()) {
            continue;
        }
        QStandardItem *item = value.value<Bookmark>().ToItem(startTime);
        const qint64 offset = item->data(BKM_ROLE_OFFSET).toInt();
        // With a length of 60, offsets 0 and 60 stay, while -1 and 61 are dropped.
        if (offset < 0 || offset > lengthSec) {
            VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG, "Skip");
            // A dropped item never reaches the caller, so it has to be freed here.
            delete item;
            ++rows.skipped;
            continue;
        }
        rows.items.append(item);
        // The offset is 64-bit, so the conversion to milliseconds cannot overflow.
        rows.marks.append(offset * 1000);
        // Skipped entries leave gaps: if entry 0 is dropped, row 0 holds list index 1.
        rows.listIndex.append(i);
    }
    return rows;
}

int RecBookmarkRules::FindDuplicateRow(const QStandardItemModel &model, int second, int editingRow)
{
    // Halving works only while the rows ascend by offset; an empty model gives high = -1 and skips
    // the loop.
    int low = 0;
    int high = model.rowCount() - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int offset = OffsetOf(model, middle);
        if (offset > second) {
            high = middle - 1;
        } else if (offset < second) {
            low = middle + 1;
        } else {
            return middle == editingRow ? -1 : middle;
        }
    }
    return -1;
}

int RecBookmarkRules::FindRowAt(const QStandardItemModel &model, int second)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (OffsetOf(model, row) == second) {
            return row;
        }
    }
    return -1;
}

int RecBookmarkRules::HoveredMark(const QList<BorvSliderRectDecoration::RectDecorationInfo> &marks, int x)
{
    for (int i = 0; i + 1 < marks.size(); ++i) {
        const QRect &rect = marks.at(i).rect;
        // QRect::right() is left + width - 1, so a mark at 10 with width 4 accepts x from 10 to
        // 14.
        if (rect.left() <= x && x <= rect.right() + 1) {
            return i;
        }
    }
    return -1;
}

QList<QModelIndex> RecBookmarkRules::HoverSelection(const QList<QModelIndex> &hovered, const QModelIndex &editing,
                                                    bool markIsEditing)
{
    QList<QModelIndex> rows = hovered;
    if (editing.isValid()) {
        // Taken out first so that it cannot appear twice when it is put back below.
        rows.removeAll(editing);
        if (markIsEditing) {
            if (rows.isEmpty()) {
                rows.append(editing);
            } else if (editing.data(BKM_ROLE_OFFSET).toInt() < rows.first().data(BKM_ROLE_OFFSET).toInt()) {
                rows.prepend(editing);
            } else {
                rows.append(editing);
            }
        }
    }
    return rows;
}
