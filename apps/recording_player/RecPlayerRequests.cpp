#include "apps/recording_player/RecPlayerRequests.h"

#include <QStandardItemModel>
#include <QTimerEvent>

#include <algorithm>

#include "apps/recording/RecUtils.h"
#include "apps/recording_player/RecPlayRules.h"
#include "apps/recording_player/RecPlayerReplies.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "store/BorvIvaInfo.h"
#include "store/GlobalStore.h"
#include "store/sMediaInfo.h"
#include "storeutil/TimeStrUtils.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"

namespace RecPlayerRequestsFile {

constexpr int kDeviceTypeIntercom = 128;
constexpr int kPeopleDisplayDefault = -1;
const char *const kRecApi = "BORV.Vantory.Recording";

}  // namespace RecPlayerRequestsFile
using namespace RecPlayerRequestsFile;

RecPlayerRequests::RecPlayerRequests(QObject *parent, QStandardItemModel *playlist, const sMediaInfo &media)
    : QObject(parent), m_playlist(playlist), m_media(media)
{
}

int RecPlayerRequests::SendTracked(const QString &api, const QString &method, int version, int serverId,
                                   const Json::Value &params, ReplyMember member)
{
    const int token = ++m_reqToken;
    const int id = SendWebApi(api, method, version, serverId, params, QSharedPointer<Destructible>(new IdHolder(token)),
                              QSharedPointer<BorvWebApiCallback>(
                                  new BorvWebApiCallbackAdapter<RecPlayerRequests>(this, member)),
                              nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    if (id > 0) {
        m_pendingReqs.insert(token, id);
    }
    return id;
}

void RecPlayerRequests::ForgetRequest(const QSharedPointer<Destructible> &owner)
{
    if (const auto *holder = dynamic_cast<const IdHolder *>(owner.data())) {
        m_pendingReqs.remove(holder->GetId());
    }
}

void RecPlayerRequests::AbortAll()
{
    for (int id : qAsConst(m_pendingReqs)) {
        AbortReq(id);
    }
    m_pendingReqs.clear();
    AbortVAResult();
}

QList<QStandardItem *> RecPlayerRequests::RowsOfEvent(int eventId) const
{
    QList<QStandardItem *> rows;
    for (int row = 0; row < m_playlist->rowCount(); ++row) {
        QStandardItem *item = m_playlist->item(row);
        if (item->data(REC_ROLE_ID).toInt() == eventId) {
            rows.append(item);
        }
    }
    return rows;
}

// ---- validity poll ------------------------------------------------------------------------------

void RecPlayerRequests::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_validityTimerId) {
        CheckRecValid();
        return;
    }
    QObject::timerEvent(event);
}

void RecPlayerRequests::StartValidityTimer()
{
    if (m_validityTimerId != 0) {
        killTimer(m_validityTimerId);
    }
    m_validityTimerId = startTimer(kValidityMs, Qt::CoarseTimer);
}

void RecPlayerRequests::AbortCheckRecValid()
{
    if (m_validityTimerId != 0) {
        killTimer(m_validityTimerId);
        m_validityTimerId = 0;
    }
    if (m_validityReqId != 0) {
        AbortReq(m_validityReqId);
        m_validityReqId = 0;
    }
}

void RecPlayerRequests::CheckRecValid()
{
    AbortCheckRecValid();
    Json::Value params(Json::objectValue);
    params["eventId"] = m_media.recInfo.recordingId;
    params["mountId"] = m_media.mountId;
    params["archId"] = m_media.archId;
    params["crvId"] = m_media.serverId;
    params["recEventType"] = m_media.recInfo.recEvtType;
    m_validityReqId = SendWebApi(QString::fromLatin1(kRecApi), QStringLiteral("CheckEventValid"), 5, 0, params,
                                 QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<RecPlayerRequests>(
                                     this, &RecPlayerRequests::CheckRecValidBack)));
}

void RecPlayerRequests::CheckRecValidBack(bool ok, const Json::Value &data, const Json::Value &params,
                                          QSharedPointer<Destructible>)
{
    m_validityReqId = 0;
    if (!ok) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_ERROR, "Check rec valid webapi failed.");
        return;
    }
    int status = 1;
    if (!RecPlayerReplies::ReadItemStatus(data, &status)) {
        // A reply that says nothing about the recording is no verdict: keep playing, ask again.
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_WARNING, "Check rec valid reply without itemStatus; asked again.");
        StartValidityTimer();
        return;
    }
    if (status == 0) {
        StartValidityTimer();
        return;
    }
    // Every row of the recording is gone, not only the first: smart-search results are several
    // rows of one recording, and marking only the first would play the current one again and
    // ask again every few seconds.
    const QList<QStandardItem *> rows = RowsOfEvent(JsonIn(params, "eventId", 0));
    for (QStandardItem *item : rows) {
        item->setData(true, REC_ROLE_MARK_AS_DEL);
    }
    if (!rows.isEmpty()) {
        emit SigRecordingGone();
    }
}

// ---- header flush -------------------------------------------------------------------------------

void RecPlayerRequests::FlushHeader(QStandardItem *item)
{
    if (!item || item->data(REC_ROLE_FLUSHING).toBool()) {
        return;
    }
    const RecPlayRules::FlushRequest request = RecPlayRules::FlushRequestOf(item->data(REC_ROLE_EVENT_TYPE).toInt());
    if (!request.valid) {
        return;
    }
    item->setData(true, REC_ROLE_FLUSHING);
    Json::Value params(Json::objectValue);
    params["eventId"] = item->data(REC_ROLE_ID).toInt();
    if (request.retrieved) {
        params["isRetrieved"] = true;
    }
    SendTracked(request.api, QStringLiteral("EventFlushHeader"), request.version,
                item->data(REC_ROLE_PLAY_CRV_ID).toInt(), params, &RecPlayerRequests::FlushHeaderBack);
}

void RecPlayerRequests::FlushHeaderBack(bool ok, const Json::Value &data, const Json::Value &params,
                                        QSharedPointer<Destructible> owner)
{
    ForgetRequest(owner);
    const int eventId = JsonIn(params, "eventId", 0);
    const QList<QStandardItem *> rows = RowsOfEvent(eventId);
    const bool current = eventId != 0 && eventId == m_media.recInfo.recordingId;
    if (!ok) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_ERROR, "Failed to send flush header cgi.");
        // The rows may be flushed again: Play asks anew, and the error is said once.
        for (QStandardItem *item : rows) {
            item->setData(false, REC_ROLE_FLUSHING);
        }
        if (current) {
            emit SigFlushFailed(GetErrorMsg(data));
        }
        return;
    }
    qint64 stopTime = 0;
    const bool hasStop = RecPlayerReplies::ReadFlushStopTime(data, &stopTime);
    QStandardItem *remembered = nullptr;
    for (QStandardItem *item : rows) {
        if (hasStop) {
            qint64 stop = stopTime;
            if (item->data(REC_ROLE_SRC_KIND).toInt() == kDeviceTypeIntercom) {
                stop = std::min(stop, item->data(REC_ROLE_STOP_TIME).toLongLong());
            }
            item->setData(stop, REC_ROLE_STOP_TIME);
            item->setData(SecToDurationStr(static_cast<int>(stop - item->data(REC_ROLE_START_TIME).toLongLong())),
                          REC_ROLE_DURATION_TEXT);
        }
        item->setData(true, REC_ROLE_FLUSHED);
        item->setData(false, REC_ROLE_FLUSHING);
        if (item->data(REC_ROLE_START_TIME).toLongLong() == m_media.recInfo.startTime) {
            remembered = item;
        }
    }
    if (!remembered && !rows.isEmpty()) {
        remembered = rows.first();
    }
    if (current && remembered) {
        emit SigFlushed(remembered->index());
    }
}

// ---- viewed mark ----------------------------------------------------------------------------------

void RecPlayerRequests::SetAlertRecViewed(QStandardItem *item)
{
    if (!item || item->data(REC_ROLE_RECORDING).toBool()) {
        return;
    }
    Json::Value params(Json::objectValue);
    params["eventId"] = item->data(REC_ROLE_ID).toInt();
    params["crvId"] = item->data(REC_ROLE_PLAY_CRV_ID).toInt();
    SendTracked(QStringLiteral("BORV.Vantory.Alert"), QStringLiteral("MarkAsViewed"), 1,
                item->data(REC_ROLE_PLAY_CRV_ID).toInt(), params, &RecPlayerRequests::SetAlertRecViewedBack);
}

void RecPlayerRequests::SetAlertRecViewedBack(bool ok, const Json::Value &, const Json::Value &params,
                                              QSharedPointer<Destructible> owner)
{
    ForgetRequest(owner);
    if (!ok) {
        return;
    }
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        signaler->NotifyAlertRecViewed(JsonIn(params, "crvId", 0), JsonIn(params, "eventId", 0));
    }
}

// ---- analytics results ----------------------------------------------------------------------------

void RecPlayerRequests::LoadVAResult(QStandardItem *item)
{
    Json::Value params(Json::objectValue);
    params["taskId"] = item->data(REC_ROLE_IVA_TASK_ID).toInt();
    params["eventId"] = item->data(REC_ROLE_ID).toInt();
    params["startTime"] = Json::Int64(item->data(REC_ROLE_START_TIME).toLongLong());
    params["blAlertEvt"] = item->data(REC_ROLE_EVENT_TYPE).toInt() == REC_EVENT_ALERT;
    QVariantMap owner;
    owner.insert(QStringLiteral("CrvId"), item->data(REC_ROLE_PLAY_CRV_ID).toInt());
    owner.insert(QStringLiteral("DisplayInfo"), item->data(REC_ROLE_PEOPLE_DISPLAY).isValid()
                                                    ? item->data(REC_ROLE_PEOPLE_DISPLAY).toInt()
                                                    : kPeopleDisplayDefault);
    owner.insert(QStringLiteral("FromEventLog"), item->data(REC_ROLE_FROM_EVENT_LOG).toBool());
    m_vaReqId = SendWebApi(QStringLiteral("BORV.Vantory.IVA.Recording"), QStringLiteral("GetAnalyticsResult"), 1,
                           item->data(REC_ROLE_PLAY_CRV_ID).toInt(), params,
                           QSharedPointer<Destructible>(new DestructibleVar(owner)),
                           QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<RecPlayerRequests>(
                               this, &RecPlayerRequests::LoadVAResultBack)),
                           nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void RecPlayerRequests::AbortVAResult()
{
    if (m_vaReqId != 0) {
        AbortReq(m_vaReqId);
        m_vaReqId = 0;
    }
}

void RecPlayerRequests::LoadVAResultBack(bool ok, const Json::Value &data, const Json::Value &params,
                                         QSharedPointer<Destructible> owner)
{
    m_vaReqId = 0;
    if (!ok) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_NOTICE, "Fail to Load VA Result, param = %s",
                 VTRYJson::WriteRedacted(params).c_str());
        emit SigVAResult(false, data, kPeopleDisplayDefault);
        return;
    }
    int display = kPeopleDisplayDefault;
    if (const auto *held = dynamic_cast<DestructibleVar *>(owner.data())) {
        const QVariantMap map = held->GetValue().toMap();
        display = map.value(QStringLiteral("DisplayInfo"), kPeopleDisplayDefault).toInt();
        const Json::Value &setting = VTRYJson::MemberOrNull(data, "setting");
        if (map.value(QStringLiteral("CrvId")).toInt() == 0) {
            if (const BorvIvaInfo *iva = GlobalStore::GetIvaInfo()) {
                display = iva->GetDisplayInfo(JsonIn(params, "taskId", 0));
            }
        } else if (map.value(QStringLiteral("FromEventLog")).toBool()) {
            display = JsonIn(setting, "people_display_info", kPeopleDisplayDefault);
        }
    }
    emit SigVAResult(true, data, display);
}

// ---- shortcut list and bookmarks ------------------------------------------------------------------

void RecPlayerRequests::LoadShortcutRecInfo(const Json::Value &params)
{
    SendTracked(QString::fromLatin1(kRecApi), QStringLiteral("List"), 5, 0, params,
                &RecPlayerRequests::LoadShortcutRecInfoBack);
}

void RecPlayerRequests::LoadShortcutRecInfoBack(bool ok, const Json::Value &data, const Json::Value &,
                                                QSharedPointer<Destructible> owner)
{
    ForgetRequest(owner);
    static const Json::Value kEmpty(Json::objectValue);
    if (!ok) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_ERROR,
                 "Failed to load shortcut recording info. Still do play process to play empty.");
    }
    emit SigShortcutList(ok ? data : kEmpty);
}

void RecPlayerRequests::DeleteBookmarks(const QStringList &ids, int serverId)
{
    Json::Value params(Json::objectValue);
    params["bookmarkIds"] = ids.join(QLatin1Char(',')).toStdString();
    SendTracked(QStringLiteral("BORV.Vantory.Recording.Bookmark"), QStringLiteral("DeleteBookmark"), 1, serverId,
                params, &RecPlayerRequests::DeleteBookmarkBack);
}

void RecPlayerRequests::DeleteBookmarkBack(bool ok, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible> owner)
{
    ForgetRequest(owner);
    // On success the list changes with the server's push.
    if (!ok) {
        emit SigBookmarkDeleteFailed(GetErrorMsg(data));
    }
}
