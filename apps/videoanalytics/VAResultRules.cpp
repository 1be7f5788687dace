#include "apps/videoanalytics/VAResultRules.h"

#include <QModelIndex>

#include "apps/recording/RecUtils.h"
#include "desktop/download/DownloadInfo.h"

namespace VAResultRulesFile {

constexpr int kRoleResultId = 332;
constexpr int kRoleServerId = 335;
constexpr int kRoleTaskName = 336;
constexpr int kRoleStart = 337;
constexpr int kRoleStop = 338;
constexpr int kRoleRecording = 340;
constexpr int kRoleBytes = 344;

}  // namespace VAResultRulesFile

VAResultRules::ButtonState VAResultRules::ComputeButtons(const ButtonInput &in)
{
    ButtonState out;
    const bool deleteRight = in.privDelete && !(in.totalCount == 0 && in.conditionBarHidden) && in.lockedFilter == 0;
    out.deleteAllVisible = in.conditionBarHidden;
    out.deleteAll = out.deleteAllVisible && deleteRight;
    out.deleteFiltered = deleteRight && !(in.conditionBarHidden && in.currentEntryAll) && in.rowCount > 0;

    int locked = 0;
    int recording = 0;
    bool anyLockable = false;
    bool allPlayable = !in.selected.isEmpty();
    for (const SelRow &row : in.selected) {
        locked += row.locked ? 1 : 0;
        recording += row.recording ? 1 : 0;
        anyLockable = anyLockable || (!row.locked && !row.recording);
        allPlayable = allPlayable && row.playable;
    }
    out.remarkRow = in.selected.size() == 1 && !in.selected.first().recording;
    out.play = in.privPlay && allPlayable;
    out.download = in.privDownload && allPlayable;
    out.lockFiltered = in.privLock && in.rowCount > 0 && !in.currentEntryAll;
    out.unlockFiltered = out.lockFiltered;
    if (recording > 0) {
        out.deleteSelected = deleteRight;
    } else {
        out.deleteSelected = deleteRight && locked < in.selected.size();
        out.unlockSelected = in.privLock && locked > 0;
        out.lockSelected = in.privLock && anyLockable;
    }
    out.deleteMenu = out.deleteSelected || out.deleteFiltered || out.deleteAll;
    out.lock = out.lockSelected || out.lockFiltered;
    out.unlock = out.unlockSelected || out.unlockFiltered;
    out.lockMenu = out.lock || out.unlock;
    out.modeMenu = in.totalCount > 0;
    return out;
}

QString VAResultRules::RequestMethod(const QString &action)
{
    if (action.startsWith(QLatin1String("Delete"))) {
        return QStringLiteral("Delete");
    }
    return action;
}

Json::Value VAResultRules::ActionParams(const QString &action, const QString &idList, const Json::Value &entryParams)
{
    Json::Value params(Json::objectValue);
    const Json::Value entry = entryParams.isObject() ? entryParams : Json::Value(Json::objectValue);
    if (action == QLatin1String("Lock")) {
        params["crvId"] = 0;
        params["idList"] = idList.toStdString();
    } else if (action == QLatin1String("Unlock")) {
        params["idList"] = idList.toStdString();
    } else if (action == QLatin1String("LockFilter") || action == QLatin1String("UnLockFilter")) {
        params = entry;
    } else if (action == QLatin1String("DeleteMulti")) {
        params["crvId"] = 0;
        params["deleteMethod"] = 0;
        params["idList"] = idList.toStdString();
    } else if (action == QLatin1String("DeleteFilter")) {
        params = entry;
        params.removeMember("limit");
        params.removeMember("offset");
        params["deleteMethod"] = 0;
    } else if (action == QLatin1String("DeleteAll")) {
        params["crvId"] = 0;
        params["deleteMethod"] = 1;
    } else {
        return Json::Value();
    }
    return params;
}

int VAResultRules::DeleteAllCount(const Json::Value &data)
{
    const int total = JsonIn(data, "total", -1);
    return total < 0 ? -1 : total;
}

VAResultRules::DownloadSize VAResultRules::SumDownloadSize(const QList<qint64> &bytes)
{
    DownloadSize out;
    qint64 mb = 0;
    qint64 kb = 0;
    bool anySize = false;
    for (qint64 size : bytes) {
        if (size > 0) {
            anySize = true;
            mb += size >> 20;
            kb += size >> 10;
        }
    }
    out.unknown = !anySize;
    out.size = mb > 0 ? mb : kb;
    out.unit = mb > 0 ? QStringLiteral("MB") : QStringLiteral("KB");
    return out;
}

DownloadInfo VAResultRules::Description(const QModelIndex &index, bool withRange)
{
    namespace F = VAResultRulesFile;
    DownloadInfo info;
    info.m_FileType = index.data(F::kRoleRecording).toBool() ? DOWNLOAD_FILE_RECORDING_INCOMPLETE : DOWNLOAD_FILE_RECORDING;
    info.m_FileSizeByte = index.data(F::kRoleBytes).toLongLong();
    const QString taskName = index.data(F::kRoleTaskName).toString();
    info.m_FileName = RecUtils::GetDownloadName(taskName, index.data(F::kRoleStart).toUInt(), REC_EVENT_IVA);
    info.m_CrvId = index.data(F::kRoleServerId).toInt();
    Json::Value &params = info.m_JsonParams;
    params = Json::Value(Json::objectValue);
    params["eventId"] = index.data(F::kRoleResultId).toInt();
    params["recEvtType"] = int(REC_EVENT_IVA);
    if (withRange) {
        params["StartTime"] = Json::Int64(index.data(F::kRoleStart).toLongLong());
        params["StopTime"] = Json::Int64(index.data(F::kRoleStop).toLongLong());
        params["FilePrefix"] = taskName.toStdString();
    }
    return info;
}
