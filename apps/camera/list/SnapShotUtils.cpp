#include "apps/camera/list/SnapShotUtils.h"

#include <QDateTime>
#include <QNetworkReply>

#include "webapi/BorvNetworkMgr.h"
#include "webapi/BorvNetworkRequest.h"
#include "webapi/BorvWebApi.h"
#include "webapi/WebApiUtils.h"

QUrl SnapShotUtils::GetSnapshotUrl(int crvId, int camId)
{
    return WebApiUtils::GetSnapshotUrl(BorvWebApi::GetSchemeAuthorityPath(0), crvId, camId,
                                       QDateTime::currentSecsSinceEpoch());
}

QNetworkReply *SnapShotUtils::GetSnapshotReply(int crvId, int camId, qint64 maxBytes)
{
    const QUrl url = GetSnapshotUrl(crvId, camId);
    QNetworkReply *reply =
        BorvNetworkMgr::GetThreadInstance()->get(BorvNetworkRequest(url.toString(QUrl::FullyEncoded), 0));
    if (reply) {
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes](qint64 received, qint64) {
            if (received > maxBytes) {
                reply->abort();
            }
        });
    }
    return reply;
}
