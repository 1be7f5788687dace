#pragma once
// The arithmetic of the recording player's bookmarks, kept apart from the window so that it can
// be checked case by case: which listed bookmarks become rows and marks of the playing recording,
// the duplicate-second search over the rows, the hovered mark under the pointer, and the rows the
// panel selects for a hovered mark. Offsets are seconds from the recording's start; marks and
// slider values milliseconds. Static members only; GUI thread (model access).

#include <QList>
#include <QModelIndex>
#include <QVariantList>

#include "widget/slider/BorvSliderRectDecoration.h"

class QStandardItem;
class QStandardItemModel;

class RecBookmarkRules
{
public:
    struct Rows
    {
        QList<QStandardItem *> items;  // owned by the caller
        QList<qint64> marks;           // ms, one per item
        QList<int> listIndex;          // the item's place in the given list
        int skipped = 0;
    };
    // The rows of a recording's bookmark list (QVariantList of Bookmark, ascending): a bookmark
    // before the start or more than `length` seconds after it is skipped; one exactly at the
    // end is kept.
    static Rows BuildRows(const QVariantList &bookmarks, qint64 startTime, qint64 lengthSec);

    // Binary search over rows in ascending offset order: the row (other than editingRow) whose
    // offset is `second`, or -1 when there is none. A match on the edited row is no conflict.
    static int FindDuplicateRow(const QStandardItemModel &model, int second, int editingRow);
    // The first row whose offset is `second`, or -1.
    static int FindRowAt(const QStandardItemModel &model, int second);

    // The first painted mark (the closing entry excluded) with left <= x <= right + 1, or -1.
    static int HoveredMark(const QList<BorvSliderRectDecoration::RectDecorationInfo> &marks, int x);

    // The rows the bookmark view selects for a hovered mark: the hovered rows without the edited
    // one; when the hovered mark is the editing region and a row is edited, that row goes back,
    // in front when its offset is smaller than the first hovered row's, else at the end.
    static QList<QModelIndex> HoverSelection(const QList<QModelIndex> &hovered, const QModelIndex &editing,
                                             bool markIsEditing);
};
