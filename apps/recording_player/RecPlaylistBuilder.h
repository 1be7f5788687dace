#pragma once
// How the recording player copies the rows chosen in another app's list into its own playlist:
// with fewer than two selected rows every playable row of the list is copied (in list order) and
// the selected one becomes current; with two or more only the selected rows are copied, in row
// order, and the first plays. A copy keeps every role of the source item, then roles 256 to 330
// as the model answers them; rows that are not playable are left out, and a playable copy gets
// its start date-time text (role 289). Static members only; GUI thread (the date texts read the
// server's time zone).

#include <QHash>
#include <QString>

class QItemSelectionModel;
class QModelIndex;
class QStandardItem;
class QStandardItemModel;

class RecPlaylistBuilder
{
public:
    static constexpr int kFirstRole = 256;
    static constexpr int kLastRole = 330;

    // A new playable copy of the row, or null (nothing is kept) when it is not playable.
    static QStandardItem *GetPlayableItem(const QModelIndex &index);
    // Clears the playlist and the hash (unique id to playlist item), fills both from the
    // selection and returns the current row: the copied row of the only selected index, else 0
    // (also when that index was not playable or nothing was selected). Several columns of one row
    // count as one selected row.
    static int Build(const QItemSelectionModel *selection, QStandardItemModel &playlist,
                     QHash<QString, QStandardItem *> &hash);
};
