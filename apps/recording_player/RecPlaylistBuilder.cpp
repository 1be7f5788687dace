/*
 * Turns a list selection into independent playlist items. Build settles which source rows to take,
 * has GetPlayableItem copy each one, and fills the playlist and its id hash side by side. The hash
 * points at items the playlist owns, so the two must be cleared and changed together.
 */
#include "apps/recording_player/RecPlaylistBuilder.h"

#include <QItemSelectionModel>
#include <QStandardItemModel>

#include <algorithm>

#include "apps/recording/RecUtils.h"
#include "storeutil/TimeStrUtils.h"

// The caller owns the returned item until a model takes it, as appendRow does in Build.
QStandardItem *RecPlaylistBuilder::GetPlayableItem(const QModelIndex &index)
{
    const QAbstractItemModel *model = index.model();
    if (!model) {
        return nullptr;
    }
    auto *item = new QStandardItem();
    const QMap<int, QVariant> data = model->itemData(index);
    for (auto it = data.constBegin(); it != data.constEnd(); ++it) {
        item->setData(it.value(), it.key());
    }
    // The default itemData covers only roles below 256, so a model's own roles are asked for one
    // by one. Invalid answers are skipped so that they do not overwrite a value copied above.
    for (int role = kFirstRole; role <= kLastRole; ++role) {
        const QVariant value = index.data(role);
        if (value.isValid()) {
            item->setData(value, role);
        }
    }
    // The test reads the copy, so it has to run after the roles are filled in.
    if (!RecUtils::IsItemPlayable(item)) {
        delete item;
        return nullptr;
    }
    item->setData(GetFormatedDateTime(item->data(REC_ROLE_START_TIME).toLongLong(), false, true, false, false),
                  REC_ROLE_START_TEXT);
    return item;
}

int RecPlaylistBuilder::Build(const QItemSelectionModel *selection, QStandardItemModel &playlist,
                              QHash<QString, QStandardItem *> &hash)
{
    playlist.clear();
    hash.clear();
    const QAbstractItemModel *source = selection ? selection->model() : nullptr;
    if (!source) {
        return 0;
    }
    QModelIndexList selected = selection->selectedIndexes();
    // Sorting comes first because unique drops only neighbouring duplicates: rows 2, 0, 2 become
    // 0, 2, 2 and then 0, 2.
    std::sort(selected.begin(), selected.end(),
              [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    // A table selects every column of a row: one index per row.
    selected.erase(std::unique(selected.begin(), selected.end(),
                               [](const QModelIndex &a, const QModelIndex &b) { return a.row() == b.row(); }),
                   selected.end());
    QModelIndexList rows;
    if (selected.size() < 2) {
        for (int row = 0; row < source->rowCount(); ++row) {
            rows.append(source->index(row, 0));
        }
    } else {
        for (const QModelIndex &index : selected) {
            rows.append(index.sibling(index.row(), 0));
        }
    }
    int current = 0;
    for (const QModelIndex &index : rows) {
        QStandardItem *copy = GetPlayableItem(index);
        if (!copy) {
            continue;
        }
        // The position is counted in the playlist, not the source: if row 3 is selected and row 1
        // is not playable, rows 0 and 2 were copied before it and current becomes 2.
        if (selected.size() == 1 && index.row() == selected.first().row()) {
            current = playlist.rowCount();
        }
        playlist.appendRow(copy);
        // Of two rows with the same id both stay in the playlist, but the hash keeps the later
        // one.
        hash.insert(RecUtils::GetRecUniqueId(copy), copy);
    }
    return current;
}
