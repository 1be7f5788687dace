/*
 * Runs one list request at a time and turns the stored reply into rows. A load call drops the
 * pending request and the old reply, notes the kind of list and sends; LoadDone stores the reply
 * and fills the play list through the filler that m_sourceKind selects. Reply and play list may
 * come in either order, since SetPlayList also fills from a stored reply. Play list and task cache
 * are plain pointers, so both must stay alive as long as a fill can happen.
 */
#include "apps/videoanalytics/RecordingComponent/VARecordingLoader.h"

#include <QStandardItemModel>

#include "apps/recording/RecUtils.h"
#include "apps/videoanalytics/RecordingComponent/RecordingPlayList.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "storeutil/TimeStrUtils.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/analytics/VAUtils.h"

VARecordingLoader::VARecordingLoader(QObject *parent) : QObject(parent)
{
}

VARecordingLoader::~VARecordingLoader()
{
    Abort();
}

void VARecordingLoader::Abort()
{
    // Zero stands for no request, and resetting to it makes a repeated call do nothing.
    if (m_reqId != 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
}

void VARecordingLoader::LoadRecordByCamId(int serverId, int cameraId)
{
    Abort();
    m_serverId = serverId;
    m_sourceKind = 0;
    // With the old reply gone, IsEmpty is true while the request runs, and a play list set
    // meanwhile is not filled with another source's recordings.
    m_data = Json::Value();
    Json::Value params(Json::objectValue);
    // The server travels in the parameters here and the request itself goes to id 0, whereas the
    // task request passes serverId to SendWebApi.
    params["evtSrcType"] = serverId != 0 ? 2 : 1;
    params["evtSrcId"] = serverId;
    params["cameraIds"] = std::to_string(cameraId);
    params["blIncludeSnapshot"] = true;
    params["blonline_crv_only"] = true;
    params["timezoneOffset"] = VAUtils::ZoneOffsetMinutes();
    params["limit"] = kLimit;
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.Recording"), QStringLiteral("List"), 5, 0, params,
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<VARecordingLoader>(
                             this, &VARecordingLoader::LoadDone)));
}

void VARecordingLoader::LoadRecordByVATaskId(int serverId, int taskId, VATaskData *taskCache)
{
    Abort();
    m_sourceKind = 1;
    m_serverId = serverId;
    // Kept for the reply, because the rows are built from it only when LoadDone or SetPlayList
    // fills the list.
    m_taskCache = taskCache;
    m_data = Json::Value();
    Json::Value params(Json::objectValue);
    params["blIncludeSnapshot"] = true;
    params["limit"] = kLimit;
    params["timezone"] = VAUtils::ZoneOffsetMinutes();
    params["taskIdList"] = std::to_string(taskId);
    m_reqId =
        SendWebApi(QStringLiteral("BORV.Vantory.IVA.Recording"), QStringLiteral("List"), 1, serverId, params,
                   QSharedPointer<BorvWebApiCallback>(
                       new BorvWebApiCallbackAdapter<VARecordingLoader>(this, &VARecordingLoader::LoadDone)));
}

void VARecordingLoader::LoadDone(bool success, const Json::Value &data, const Json::Value &,
                                 QSharedPointer<Destructible>)
{
    // Cleared before the signal, so a receiver of SigLoadDone sees IsLoading false and can start
    // the next load without aborting a finished request.
    m_reqId = 0;
    if (success) {
        m_data = data;
        FillPlayList();
    } else {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_ERROR, "Failed to load");
    }
    // Comes after the fill, so receivers find the rows in place, and also after a failure, so code
    // waiting for the end of loading is not left waiting.
    emit SigLoadDone();
}

void VARecordingLoader::SetPlayList(RecordingPlayList *playList)
{
    m_playList = playList;
    // Null means no reply is stored. A reply without recordings is not null and still fills, which
    // empties the list of older rows.
    if (!m_data.isNull()) {
        FillPlayList();
    }
}

bool VARecordingLoader::IsEmpty() const
{
    const Json::Value &events = VTRYJson::MemberOrNull(m_data, "events");
    return !events.isArray() || events.empty();
}

void VARecordingLoader::FillPlayList()
{
    if (!m_playList) {
        return;
    }
    if (m_sourceKind == 0) {
        FillPlayListByRec();
    } else {
        FillPlayListByQva();
    }
    m_playList->UpdateView();
}

void VARecordingLoader::FillPlayListByRec()
{
    QStandardItemModel *model = m_playList->GetBaseModel();
    // Both fillers append, so the former rows must go first or a second reply would add to them.
    // The playing mark goes with its row.
    model->removeRows(0, model->rowCount());
    RecUtils::ParseRespToModel(m_data, *model);
}

void VARecordingLoader::FillPlayListByQva()
{
    QStandardItemModel *model = m_playList->GetBaseModel();
    model->removeRows(0, model->rowCount());
    AppendQvaRows(*model, m_data, m_serverId, m_taskCache);
}

void VARecordingLoader::AppendQvaRows(QStandardItemModel &model, const Json::Value &data, int serverId,
                                      VATaskData *taskCache)
{
    const Json::Value &events = VTRYJson::MemberOrNull(data, "events");
    if (!events.isArray()) {
        return;
    }
    // The reply's own limit bounds what a hostile server can make us draw.
    const Json::ArrayIndex count = qMin<Json::ArrayIndex>(events.size(), kLimit);
    // The cap counts entries read, not rows made: of 80 events the first 50 are looked at, and if
    // 3 of those are not objects, 47 rows result.
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        if (!events[i].isObject()) {
            continue;
        }
        auto *item = new QStandardItem;
        VAUtils::SetRecItemData(item, events[i], serverId, taskCache);
        // The model takes ownership of the item.
        model.appendRow(item);
    }
}
