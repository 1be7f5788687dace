/*
 * Sends the audio-pattern requests for one server and reports the replies as signals. A refresh
 * loads the list into m_records and m_count, from which the lookups answer without a request.
 * Saving and deleting both end in a new refresh, whether they worked or not, so the list shown
 * follows the server. Each of the list, upload, delete and commit requests has its own id, 0 when
 * none is pending, and starting one aborts an earlier one of the same kind.
 */
#include "apps/audio/AudioPatternController.h"

#include <QFile>
#include <QHttpMultiPart>
#include <QWidget>

#include <memory>

#include "apps/audio/AudioPatternRules.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/audio/AudioPatternInfo.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/window/WindowLookups.h"

namespace AudioPatternControllerFile {

// Gives -1 when the reply carries no error code.
int ReplyErrorCode(const Json::Value &reply)
{
    return JsonIn(VTRYJson::MemberOrNull(reply, "error"), "code", -1);
}

}  // namespace AudioPatternControllerFile

using namespace AudioPatternControllerFile;

// The window is both the parent, which destroys this object with it, and the source of the server
// id; a null window gives id 0.
AudioPatternController::AudioPatternController(QWidget *window)
    : QObject(window), m_crvId(window ? GetAppCrvId(window) : 0)
{
}

AudioPatternController::AudioPatternController(int crvId, QObject *parent) : QObject(parent), m_crvId(crvId) {}

// Aborts the four tracked requests, whose callbacks are bound to this object. Cancel requests have
// no id here and are left to run.
AudioPatternController::~AudioPatternController()
{
    for (int req : {m_listReq, m_uploadReq, m_deleteReq, m_commitReq}) {
        if (req != 0) {
            AbortReq(req);
        }
    }
}

// The caller sets info.id, and the record with that id fills in the rest. If the list is empty,
// failed to load or lacks the id, only serverId is written and the other fields keep the caller's
// values.
void AudioPatternController::GetAdoPatternInfo(AudioPatternInfo &info) const
{
    info.serverId = m_crvId;
    if (m_count < 1) {
        return;
    }
    const Json::Value *record = AudioPatternRules::FindRecord(m_records, m_count, info.id);
    if (!record) {
        return;
    }
    info.isDefault = JsonIn(*record, "isDefault", false);
    info.length = JsonIn(*record, "length", 1);
    // Only a default pattern gets a file name, joined from two fields: "bell" and ".wav" give
    // "bell.wav".
    info.fileName = info.isDefault ? QString::fromStdString(JsonIn(*record, "name", "") + JsonIn(*record, "fmt", ""))
                                   : QString();
}

// The reference points into m_records, or to m_empty for an unknown id. The next successful
// refresh replaces the records, so copy the value to keep it longer.
const Json::Value &AudioPatternController::GetJsonParamById(int id) const
{
    const Json::Value *record = AudioPatternRules::FindRecord(m_records, m_count, id);
    return record ? *record : m_empty;
}

void AudioPatternController::SlotRefreshData()
{
    emit SigStartLoading();
    if (m_listReq != 0) {
        AbortReq(m_listReq);
    }
    m_listReq = SendWebApi(QString::fromLatin1(kApi), QStringLiteral("List"), 1, m_crvId,
                           Json::Value(Json::objectValue),
                           QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<AudioPatternController>(
                               this, &AudioPatternController::ListCallback)));
}

void AudioPatternController::ListCallback(bool success, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    m_listReq = 0;
    // The count stays -1 unless the list is read in full, which sets a failed load apart from an
    // empty list with 0.
    m_count = -1;
    if (success) {
        Json::Value records;
        int count = -1;
        if (AudioPatternRules::ReadList(data, &records, &count)) {
            m_records.swap(records);
            m_count = count;
        }
    } else {
        VTRY_LOG(LOG_CATEG_AUDIOPATTERN, LOG_LEVEL_NOTICE, "Failed to get audio pattern list.");
    }
    // Sent after a failure too, so a view that began to show loading can stop.
    emit SigDataRefreshed();
}

void AudioPatternController::UploadAudio(const QString &path)
{
    // The smart pointer closes and frees the file on the early returns below.
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        VTRY_LOG(LOG_CATEG_AUDIOPATTERN, LOG_LEVEL_ERROR, "Can not open file");
        emit SigUploadDone(false, QString(), 0);
        return;
    }
    // Checked before SigUploading, so a file that is too large reports only the failed result. A
    // file of exactly the limit is accepted.
    if (file->size() > AudioPatternRules::kMaxUploadBytes) {
        VTRY_LOG(LOG_CATEG_AUDIOPATTERN, LOG_LEVEL_ERROR, "Audio file too large to upload (%lld bytes)",
                 static_cast<long long>(file->size()));
        emit SigUploadDone(false, QString(), 0);
        return;
    }
    emit SigUploading();
    auto *body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setRawHeader("Content-Disposition", AudioPatternRules::UploadDisposition(path));
    part.setRawHeader("Content-Type", AudioPatternRules::UploadContentType(path));
    part.setBodyDevice(file.get());
    // QHttpPart does not own its device. As a child of the body the file stays open for the whole
    // transfer and is deleted with it.
    file.release()->setParent(body);
    body->append(part);
    if (m_uploadReq != 0) {
        AbortReq(m_uploadReq);
    }
    m_uploadReq = SendWebApi(QString::fromLatin1(kApi), QStringLiteral("Upload"), 1, 0, Json::Value(Json::objectValue),
                             {},
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<AudioPatternController>(
                                 this, &AudioPatternController::UploadCallback)),
                             body, BorvWebApi::REDIRECT_NONE, false, false);
}

void AudioPatternController::UploadCallback(bool success, const Json::Value &data, const Json::Value &,
                                            QSharedPointer<Destructible>)
{
    // Cleared before the signal, so a slot that starts another upload does not abort a finished
    // request.
    m_uploadReq = 0;
    if (success) {
        emit SigUploadDone(true, QString::fromStdString(JsonIn(data, "fileName", "")), JsonIn(data, "length", 0));
        return;
    }
    VTRY_LOG(LOG_CATEG_AUDIOPATTERN, LOG_LEVEL_NOTICE, "Failed to upload audio pattern.");
    emit SigUploadDone(false, QString(), 0);
}

void AudioPatternController::CommitAudioPattern(const Json::Value &params)
{
    if (m_commitReq != 0) {
        AbortReq(m_commitReq);
    }
    m_commitReq = SendWebApi(QString::fromLatin1(kApi), QStringLiteral("Set"), 1, m_crvId, params,
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<AudioPatternController>(
                                 this, &AudioPatternController::CommitCallback)));
}

void AudioPatternController::CommitCallback(bool success, const Json::Value &data, const Json::Value &,
                                            QSharedPointer<Destructible>)
{
    m_commitReq = 0;
    if (!success) {
        VTRY_LOG(LOG_CATEG_AUDIOPATTERN, LOG_LEVEL_NOTICE, "Failed to Save audio pattern.  ErrorCode = %d",
                 ReplyErrorCode(data));
    }
    // Listeners hear the result before the new list is requested.
    emit SigCommitDone(success);
    SlotRefreshData();
}

void AudioPatternController::DeleteAudioPattern(const QStringList &ids)
{
    // A delete sends this signal again through SlotRefreshData but ends in one SigDataRefreshed,
    // so listeners must not count the two in pairs.
    emit SigStartLoading();
    Json::Value params(Json::objectValue);
    // The ids travel as one text: 3, 7 and 12 become "3,7,12".
    params["idList"] = ids.join(QLatin1Char(',')).toStdString();
    if (m_deleteReq != 0) {
        AbortReq(m_deleteReq);
    }
    m_deleteReq = SendWebApi(QString::fromLatin1(kApi), QStringLiteral("Delete"), 1, m_crvId, params,
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<AudioPatternController>(
                                 this, &AudioPatternController::DeleteCallback)));
}

void AudioPatternController::DeleteCallback(bool success, const Json::Value &data, const Json::Value &,
                                            QSharedPointer<Destructible>)
{
    m_deleteReq = 0;
    if (!success) {
        VTRY_LOG(LOG_CATEG_AUDIOPATTERN, LOG_LEVEL_NOTICE, "Failed to Delete audio pattern.  ErrorCode = %d",
                 ReplyErrorCode(data));
    }
    SlotRefreshData();
}

void AudioPatternController::CancelUploadedFile(const QString &uploadFileName)
{
    Json::Value params(Json::objectValue);
    params["uploadFileName"] = uploadFileName.toStdString();
    SendCancel(params);
}

void AudioPatternController::CancelUploadedRec(qint64 startRecTime)
{
    Json::Value params(Json::objectValue);
    // The cast selects one Json::Value constructor. On platforms where Json::Int64 is not long
    // long, a bare qint64 would be ambiguous.
    params["startRecTime"] = Json::Int64(startRecTime);
    SendCancel(params);
}

void AudioPatternController::CancelAllUploaded(const QString &uploadFileName, qint64 startRecTime)
{
    Json::Value params(Json::objectValue);
    params["uploadFileName"] = uploadFileName.toStdString();
    params["startRecTime"] = Json::Int64(startRecTime);
    SendCancel(params);
}

// Shared end of the three cancel calls, which differ only in the keys they set. The server goes
// into dstCrvId, while the request itself passes 0 where List, Set and Delete pass m_crvId.
void AudioPatternController::SendCancel(const Json::Value &params)
{
    Json::Value sent = params;
    sent["dstCrvId"] = m_crvId;
    // Not tracked: a closing editor's cancel outlives the request slots.
    SendWebApi(QString::fromLatin1(kApi), QStringLiteral("Cancel"), 1, 0, sent,
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<AudioPatternController>(
                   this, &AudioPatternController::CancelFileCallback)));
}

// A failed cancel is only logged; no signal is sent and the list is not loaded again.
void AudioPatternController::CancelFileCallback(bool success, const Json::Value &, const Json::Value &,
                                                QSharedPointer<Destructible>)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_AUDIOPATTERN, LOG_LEVEL_NOTICE, "Failed to delete audio pattern upload track.");
    }
}
