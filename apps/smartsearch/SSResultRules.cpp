/*
 * Turns the results list's selection and row data into button states, lock requests and downloads,
 * reading rows through their item roles. For a lock change, BuildIdList makes the request's list
 * and collects the recording ids, and ApplyLock later writes the new state to the rows with those
 * ids. One recording can fill several rows, one per hit, so ids are made unique on the way out and
 * matched against every row on the way back.
 */
#include "apps/smartsearch/SSResultRules.h"

#include <QStandardItemModel>

#include "apps/recording/RecUtils.h"
#include "apps/smartsearch/SmartSearchDefs.h"
#include "desktop/download/DownloadInfo.h"
#include "strings/StrTable.h"

SSResultRules::Buttons SSResultRules::ForSelection(const QModelIndex &first, int selected, bool mayLock,
                                                   bool mayDownload, const Buttons &shown)
{
    // Starting from the shown state keeps the lock or unlock button in place when the selection is
    // empty or has several rows; only the enabled flags are cleared then.
    Buttons buttons = shown;
    if (first.isValid() && selected <= 1) {
        const bool locked = first.data(REC_ROLE_LOCKED).toBool();
        buttons.lockVisible = !locked;
        buttons.unlockVisible = locked;
        buttons.lockEnabled = !locked && mayLock;
        buttons.unlockEnabled = locked && mayLock;
        buttons.downloadEnabled = mayDownload;
        return buttons;
    }
    buttons.lockEnabled = false;
    buttons.unlockEnabled = false;
    buttons.downloadEnabled = false;
    return buttons;
}

SSResultRules::Buttons SSResultRules::ForEmpty()
{
    // The default member values of Buttons are the empty state, so changing them changes this
    // result.
    return Buttons();
}

Json::Value SSResultRules::BuildIdList(const QModelIndexList &rows, QSet<int> *ids)
{
    if (rows.isEmpty()) {
        return Json::Value();
    }
    Json::Value list(Json::arrayValue);
    // Kept apart from ids, which may be null or already hold entries; ids is added to, not
    // cleared. Rows with recordings 7, 7, 9 give "0:7" and "0:9".
    QSet<int> taken;
    for (const QModelIndex &row : rows) {
        const int id = row.data(REC_ROLE_ID).toInt();
        if (taken.contains(id)) {
            continue;
        }
        taken.insert(id);
        Json::Value element;
        element["id"] = QStringLiteral("0:%1").arg(id).toStdString();
        element["crvId"] = row.data(REC_ROLE_PLAY_CRV_ID).toInt();
        list.append(element);
        if (ids) {
            ids->insert(id);
        }
    }
    return list;
}

// Counts rows, not recordings, and includes rows that already had the state. A null model or an
// empty set gives 0.
int SSResultRules::ApplyLock(QStandardItemModel *model, const QSet<int> &ids, bool locked)
{
    if (!model || ids.isEmpty()) {
        return 0;
    }
    int changed = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem *item = model->item(row);
        // item() returns null for a row where no item was set.
        if (item && ids.contains(item->data(REC_ROLE_ID).toInt())) {
            item->setData(locked, REC_ROLE_LOCKED);
            ++changed;
        }
    }
    return changed;
}

DownloadInfo SSResultRules::BuildDownloadInfo(const QModelIndex &index)
{
    const qint64 recStart = index.data(SS_ROLE_REC_START).toLongLong();
    const qint64 hitStart = index.data(REC_ROLE_START_TIME).toLongLong();
    const qint64 hitEnd = index.data(REC_ROLE_STOP_TIME).toLongLong();
    DownloadInfo info;
    info.m_FileType = DOWNLOAD_FILE_RECORDING_PART;
    // The name starts with the server's file prefix.
    info.m_FileName = DownloadInfo::CleanFileName(RecUtils::GetDownloadName(index));
    info.m_CrvId = index.data(REC_ROLE_PLAY_CRV_ID).toInt();
    info.m_JsonParams["eventId"] = index.data(REC_ROLE_ID).toInt();
    info.m_JsonParams["mountId"] = index.data(REC_ROLE_MOUNT_ID).toInt();
    // Offset and length are sent in milliseconds, the offset counted from the recording's start. A
    // recording from 1000 with a hit from 1030 to 1045 gives offset 30000 and play time 15000.
    info.m_JsonParams["offsetTimeMs"] = static_cast<Json::Int64>((hitStart - recStart) * 1000);
    info.m_JsonParams["playTimeMs"] = static_cast<Json::Int64>((hitEnd - hitStart) * 1000);
    return info;
}

QString SSResultRules::DetectTypeText(int type)
{
    // The text is loaded at each call instead of being stored, and an unknown type gives an empty
    // string.
    switch (type) {
        case 1:
            return StrTable::LoadStr(StrTable::smartsearch_search_type_motion);
        case 2:
            return StrTable::LoadStr(StrTable::smartsearch_search_type_missing_object);
        case 3:
            return StrTable::LoadStr(StrTable::smartsearch_search_type_foreign_object);
        case 4:
            return StrTable::LoadStr(StrTable::smartsearch_search_type_occlusion);
        case 5:
            return StrTable::LoadStr(StrTable::smartsearch_search_type_focus_lost);
        case 6:
            return StrTable::LoadStr(StrTable::smartsearch_search_type_loitering_detection);
        default:
            return QString();
    }
}
