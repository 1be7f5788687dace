/*
 * Stands between a play list and playback: a finished recording is passed on at once with
 * SigPlayItem, while one still being recorded first has its header flushed through a web API call.
 * The reply updates the list's rows and then releases the same signal, or Fail clears the view and
 * reports a message. At most one request is tracked, with m_reqId at 0 when none is pending;
 * m_model and m_eventId tell which recording it belongs to.
 */
#include "apps/videoanalytics/RecordingComponent/RecordPlayGuard.h"

#include <QStandardItemModel>
#include <QWidget>

#include <limits>

#include "apps/recording/RecUtils.h"
#include "apps/videoanalytics/RecordingComponent/PlayBackCtrler.h"
#include "apps/videoanalytics/RecordingComponent/RecordingPlayList.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "storeutil/TimeStrUtils.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"

namespace RecordPlayGuardFile {

// The list kind whose stop time a flush may only shorten.
constexpr int kKindCapped = 128;

// The web API and its version that take the EventFlushHeader call for one event type.
struct FlushApi
{
    const char *api;
    int version;
};

// By the row's recording event type: recording, alert, transaction, time lapse, analytics.
bool ApiOfType(int type, FlushApi &out)
{
    // The position in the table is the event type, so the order is fixed and a new type goes at
    // the end: type 3 gives the time lapse entry.
    static const FlushApi apis[] = {{"BORV.Vantory.Recording", 5},
                                    {"BORV.Vantory.Alert", 1},
                                    {"BORV.Vantory.Transactions.Transaction", 1},
                                    {"BORV.Vantory.TimeLapse.Recording", 1},
                                    {"BORV.Vantory.IVA.Recording", 1}};
    // A negative type or one past the table, such as 5, fails and leaves the output unchanged.
    if (type < 0 || type >= int(sizeof(apis) / sizeof(apis[0]))) {
        return false;
    }
    out = apis[type];
    return true;
}

}  // namespace RecordPlayGuardFile

RecordPlayGuard::RecordPlayGuard(QWidget *parent, PlayBackCtrler *ctrler) : QObject(parent), m_ctrler(ctrler)
{
}

RecordPlayGuard::~RecordPlayGuard()
{
    // The callback points at this object, so a pending request is aborted before the object goes
    // away.
    if (m_reqId != 0) {
        AbortReq(m_reqId);
    }
}

void RecordPlayGuard::SlotPlayItem(QModelIndex index, RecordingPlayList *playList)
{
    QStandardItemModel *model = playList ? playList->GetBaseModel() : nullptr;
    // An index of another model, such as a proxy over the list, is refused; it would not lead to
    // an item of this model.
    QStandardItem *item = model && index.model() == model ? model->itemFromIndex(index) : nullptr;
    if (!item) {
        return;
    }
    const int eventId = item->data(REC_ROLE_ID).toInt();
    if (m_reqId != 0) {
        // Model and id are both compared, so the same number in another list counts as another
        // recording.
        if (m_model == model && m_eventId == eventId) {
            // The flush already running plays it.
            return;
        }
        // Another recording was chosen, and a late reply to the old request would start the wrong
        // one.
        AbortReq(m_reqId);
        m_reqId = 0;
    }
    if (item->data(REC_ROLE_RECORDING).toBool()) {
        FlushHeader(item, model);
    } else {
        emit SigPlayItem(index);
    }
}

void RecordPlayGuard::FlushHeader(QStandardItem *item, QStandardItemModel *model)
{
    // Shown before the request is sent, so the view says why nothing plays yet. Each failure below
    // ends in Fail, which takes the words off again.
    if (m_ctrler) {
        m_ctrler->ShowPrepareRecording();
    }
    const int type = item->data(REC_ROLE_EVENT_TYPE).toInt();
    RecordPlayGuardFile::FlushApi api{};
    if (!RecordPlayGuardFile::ApiOfType(type, api)) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_ERROR, "can't handle RecEvtType = %d,", type);
        Fail(GetErrorMsg(Json::Value()));
        return;
    }
    const int eventId = item->data(REC_ROLE_ID).toInt();
    Json::Value params(Json::objectValue);
    params["eventId"] = eventId;
    // This parameter goes with plain recordings alone; the other types send just the event id.
    if (type == 0) {
        params["isRetrieved"] = true;
    }
    // Kept until the reply: SlotPlayItem uses both to recognise a repeated click, and the reply
    // updates the rows of this model.
    m_model = model;
    m_eventId = eventId;
    if (m_reqId != 0) {
        AbortReq(m_reqId);
    }
    m_reqId = SendWebApi(QLatin1String(api.api), QStringLiteral("EventFlushHeader"), api.version,
                         item->data(REC_ROLE_PLAY_CRV_ID).toInt(), params,
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<RecordPlayGuard>(
                             this, &RecordPlayGuard::FlushHeaderBack)));
}

void RecordPlayGuard::FlushHeaderBack(bool success, const Json::Value &data, const Json::Value &params,
                                      QSharedPointer<Destructible>)
{
    // Cleared before the signals below, so a handler that starts another flush does not abort a
    // request that has already ended.
    m_reqId = 0;
    if (!success) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_ERROR, "Failed to send flush header cgi.");
        Fail(GetErrorMsg(data));
        return;
    }
    if (!m_model) {
        return;
    }
    // The id comes from the parameters returned with the reply, which ties the update to the
    // request that was sent.
    const QModelIndex first = ApplyFlushReply(m_model, JsonIn(params, "eventId", 0), data);
    // If the list no longer holds the event, the index is invalid and nothing is played.
    if (first.isValid()) {
        // Emitted directly instead of going through SlotPlayItem, so a row still marked as
        // recording is not flushed again in a loop.
        emit SigPlayItem(first);
    }
}

QModelIndex RecordPlayGuard::ApplyFlushReply(QStandardItemModel *model, int eventId, const Json::Value &data)
{
    const bool recording = JsonIn(data, "recording", false);
    // A stop time of another type is no stop time.
    const int stop = JsonIn(data, "stopTime", std::numeric_limits<int>::min());
    const bool hasStop = stop != std::numeric_limits<int>::min();
    QModelIndex first;
    // Goes on after a match, because several rows may carry the same event id; the first is the
    // one returned. A null model gives an invalid index.
    for (int row = 0; model && row < model->rowCount(); ++row) {
        QStandardItem *item = model->item(row);
        if (!item || item->data(REC_ROLE_ID).toInt() != eventId) {
            continue;
        }
        if (hasStop) {
            int newStop = stop;
            if (item->data(REC_ROLE_SRC_KIND).toInt() == RecordPlayGuardFile::kKindCapped) {
                // With a stored stop of 1000, a reply of 1060 keeps 1000 and a reply of 940 gives
                // 940.
                newStop = qMin(newStop, item->data(REC_ROLE_STOP_TIME).toInt());
            }
            item->setData(newStop, REC_ROLE_STOP_TIME);
            // A stop before the start (or far off it) reads as no length, never an overflow.
            const qint64 length = qint64(newStop) - item->data(REC_ROLE_START_TIME).toInt();
            // A start of 1000 and a stop of 1060 give 60 seconds; a stop of 990 gives -10, shown
            // as 0.
            item->setData(SecToDurationStr(int(qBound<qint64>(0, length, std::numeric_limits<int>::max()))),
                          REC_ROLE_DURATION_TEXT);
        }
        // Both marks are set even without a stop time. With the recording mark false, the next
        // play of this row needs no flush.
        item->setData(true, REC_ROLE_FLUSHED);
        item->setData(recording, REC_ROLE_RECORDING);
        if (!first.isValid()) {
            first = item->index();
        }
    }
    return first;
}

void RecordPlayGuard::Fail(const QString &message)
{
    if (m_ctrler) {
        // The view is cleared before the signal, so the owner's message appears over a finished
        // state and not over the preparing one.
        m_ctrler->ShowPlayFailed();
    }
    emit SigPlayFailed(message);
}
