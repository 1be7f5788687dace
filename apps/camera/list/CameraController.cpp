/*
 * Fetches camera snapshots over the web API and caches one pixmap per device id for painting. A
 * paint calls GetSnapshotToPaint, which on a cache miss goes through LoadSnapshot to
 * SlotRequestSnapshot; the reply reaches SlotLoadSnapshot, which stores the picture and emits
 * SigThumbnailReady. Running requests, pictures and failure times sit in three maps that share the
 * device id as key.
 */
#include "apps/camera/list/CameraController.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>

#include "apps/camera/list/CamItemRoles.h"
#include "core/BoundedImage.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "storeutil/CamStatusUtils.h"
#include "storeutil/PtzGeometryUtils.h"
#include "webapi/BorvNetworkRequest.h"
#include "webapi/BorvWebApi.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/RawReplyCallbackAdapter.h"
#include "webapi/WebApiUtils.h"

namespace CameraControllerFile {

qint64 MonotonicMs()
{
    // The timer starts at the first call, so only differences between readings mean anything.
    // Unlike the wall clock, it does not jump when the system time is changed.
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

}  // namespace CameraControllerFile

CameraController::CameraController(QObject *parent) : QObject(parent), m_clock(&CameraControllerFile::MonotonicMs) {}

CameraController::~CameraController()
{
    for (int request : qAsConst(m_pending)) {
        if (request > 0)
            AbortReq(request);
    }
}

int CameraController::ReadRole(const QModelIndex &index, int role) const
{
    // An index without a model gives 0, as does a role that does not convert to a number.
    return index.model() ? index.data(role).toInt() : 0;
}

int CameraController::GetCamIdOnHost(const QModelIndex &index)
{
    return ReadRole(index, CAM_ROLE_ID);
}

int CameraController::GetCamIdOnRec(const QModelIndex &index)
{
    return ReadRole(index, CAM_ROLE_ID_ON_REC);
}

int CameraController::GetDevId(const QModelIndex &index)
{
    return ReadRole(index, CAM_ROLE_ID);
}

int CameraController::GetCrvId(const QModelIndex &index)
{
    return ReadRole(index, CAM_ROLE_OWNER_CRV_ID);
}

void CameraController::SetClock(std::function<qint64()> clock)
{
    // An empty function selects the default clock, since calling an empty std::function would
    // throw. Failure times already stored are compared with the new clock's readings.
    m_clock = clock ? std::move(clock) : std::function<qint64()>(&CameraControllerFile::MonotonicMs);
}

void CameraController::LoadSnapshot(const QModelIndex &index)
{
    if (!index.isValid() || !index.model()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "LoadSnapshot index is invalid.");
        return;
    }
    const int devId = GetDevId(index);
    // Painting can call this again and again, so a camera with a request under way is skipped.
    if (m_pending.value(devId, 0) != 0)
        return;
    // After a failure at 5000 ms, calls are ignored until the clock reaches 5000 +
    // kRetryBackoffMs, which keeps repaints from sending a request each time.
    const auto failed = m_failedAt.constFind(devId);
    if (failed != m_failedAt.constEnd() && m_clock() - failed.value() < kRetryBackoffMs)
        return;
    SlotRequestSnapshot(index);
}

void CameraController::SlotRequestSnapshot(QModelIndex index)
{
    const int devId = GetDevId(index);
    const int crvId = GetCrvId(index);
    QSharedPointer<BorvWebApiCallback> callback(
        new RawReplyCallbackAdapter<CameraController>(this, &CameraController::SlotLoadSnapshot));
    // The reply does not name its camera, so the device id travels with the request and comes back
    // as the owner.
    QSharedPointer<Destructible> owner(new IdHolder(devId));
    // A camera with a non-zero owner id is addressed by its id on that server, yet m_pending is
    // still keyed by the device id.
    const int camId = crvId != 0 ? GetCamIdOnRec(index) : GetCamIdOnHost(index);
    const QUrl url = WebApiUtils::GetSnapshotUrl(BorvWebApi::GetSchemeAuthorityPath(0), crvId, camId,
                                                 QDateTime::currentSecsSinceEpoch());
    BorvNetworkRequest request(url.toString(QUrl::FullyEncoded), 0);
    m_pending.insert(devId, SendGetRequest(request, owner, callback, false, false));
}

void CameraController::SlotLoadSnapshot(QByteArray data, QNetworkReply::NetworkError,
                                        QList<QPair<QByteArray, QByteArray>>, QSharedPointer<Destructible> owner)
{
    const IdHolder *holder = dynamic_cast<const IdHolder *>(owner.data());
    if (!holder)
        return;
    const int devId = holder->GetId();
    // Cleared before decoding, so a bad image does not leave the camera marked as pending.
    m_pending.remove(devId);
    QImage image;
    const Skin *skin = GetSkinInstance();
    const QSize thumbnail(skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::SNAPSHOT_WIDTH),
                          skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::SNAPSHOT_HEIGHT));
    // The network error argument is unused: whether the data decodes as an image decides between
    // success and failure.
    if (BoundedImage::DecodeScaled(data, BoundedImage::kDefaultMaxPixels, thumbnail, image) !=
        BoundedImage::Decoded) {
        m_failedAt.insert(devId, m_clock());
        return;
    }
    m_failedAt.remove(devId);
    AvoidColorKey(image);
    const QPixmap pixmap = QPixmap::fromImage(image);
    if (pixmap.isNull())
        return;
    // Stored before the signal, so a directly connected slot already finds the picture.
    m_snapshots.insert(devId, pixmap);
    emit SigThumbnailReady(devId);
}

QPixmap CameraController::GetSnapshot(const QModelIndex &index)
{
    return m_snapshots.value(GetDevId(index));
}

QPixmap CameraController::GetSnapshotToPaint(const QModelIndex &index, int status)
{
    const bool allowed = IsValidToGetSnapshot(status);
    if (IsContainValidSnapshot(index)) {
        if (allowed)
            return GetSnapshot(index);
        // A status that forbids snapshots drops the cached picture, so a fresh one is loaded once
        // the status allows it again.
        RemoveSnapshot(index);
    } else if (allowed) {
        LoadSnapshot(index);
    }
    return QPixmap();
}

bool CameraController::IsContainValidSnapshot(const QModelIndex &index)
{
    return !m_snapshots.value(GetDevId(index)).isNull();
}

void CameraController::RemoveSnapshot(const QModelIndex &index)
{
    m_snapshots.remove(GetDevId(index));
}

void CameraController::SlotResetSnapshotMaps()
{
    // Requests are aborted while their ids are still in the map. Clearing the failure times as
    // well lets each camera load again without waiting.
    for (int request : qAsConst(m_pending)) {
        if (request > 0)
            AbortReq(request);
    }
    m_pending.clear();
    m_snapshots.clear();
    m_failedAt.clear();
}
