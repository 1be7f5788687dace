/*
 * Sends one sync request for a camera and reports its outcome through SigSynced. SyncDisplayData
 * stores the camera id in the kept parameters, checks them, aborts an older request and sends the
 * new one; SyncDisplayDataBack ends the round.
 */
#include "apps/camera/webapi/AcapDataSyncer.h"

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/BorvWebApi.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"

AcapDataSyncer::AcapDataSyncer(QObject *parent) : QObject(parent), m_params(Json::objectValue) {}

AcapDataSyncer::~AcapDataSyncer()
{
    if (m_pendingRequest > 0)
        AbortReq(m_pendingRequest);
}

bool AcapDataSyncer::CheckParams() const
{
    // Until the first sync has stored a camId the parameters are an empty object, and the check
    // fails.
    return VTRYJson::Validate("{type: object, required: {camId: int}}", m_params) == 0;
}

void AcapDataSyncer::SyncDisplayData(const int &serverId, const int &camId)
{
    m_params["camId"] = camId;
    if (!CheckParams()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Invalid params fore syncing display data");
        // This path ends before SigBeforeSync and before the abort, so SigSynced can arrive
        // without its partner and an older request keeps running.
        emit SigSynced(GetErrorMsg(Json::Value()));
        return;
    }
    emit SigBeforeSync();
    if (m_pendingRequest > 0) {
        AbortReq(m_pendingRequest);
        m_pendingRequest = 0;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Send sync display data web api");
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2, "Crv id = '%d', Params = '%s'", serverId,
             VTRYJson::Write(m_params).c_str());
    m_pendingRequest = SendWebApi(
        QStringLiteral("BORV.Vantory.Camera.Event"), QStringLiteral("AppSyncData"), 1, serverId, m_params,
        QSharedPointer<Destructible>(),
        QSharedPointer<BorvWebApiCallback>(
            new BorvWebApiCallbackAdapter<AcapDataSyncer>(this, &AcapDataSyncer::SyncDisplayDataBack)),
        nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void AcapDataSyncer::SyncDisplayDataBack(bool success, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    // Cleared first, so that a slot of SigSynced may start the next sync at once and its new id
    // survives.
    m_pendingRequest = 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2, "Sync display callback, success = '%d', response = '%s'",
             int(success), VTRYJson::WriteRedacted(data).c_str());
    emit SigSynced(success ? QString() : GetErrorMsg(data));
}
