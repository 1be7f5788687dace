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

QNetworkReply *SnapShotUtils::GetSnapshotReply(int crvId, int camId)
{
    const QUrl url = GetSnapshotUrl(crvId, camId);
    return BorvNetworkMgr::GetThreadInstance()->get(BorvNetworkRequest(url.toString(QUrl::FullyEncoded), 0));
}
