#include "apps/camera/list/SnapShotUtils.h"

#include <QDateTime>
#include <QNetworkReply>
#include <QNetworkRequest>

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
        // A reply that announces more is ended before its body is read (one that arrives faster
        // than this thread turns is otherwise read whole before its progress is told); one that
        // announces nothing, once it has grown past the bound.
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes] {
            if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxBytes) {
                reply->abort();
            }
        });
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes](qint64 received, qint64) {
            if (received > maxBytes) {
                reply->abort();
            }
        });
    }
    return reply;
}
