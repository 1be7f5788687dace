#include "apps/camera/SnapShotUtils.h"

#include <QDateTime>
#include <QNetworkReply>
#include <QUrl>
#include <QUrlQuery>

#include "webapi/BorvNetworkMgr.h"
#include "webapi/BorvNetworkRequest.h"
#include "webapi/BorvWebApi.h"

QString SnapShotUtils::GetSnapshotUrl(int crvId, int camId)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch() / 1000;
    QUrlQuery query;
    if (crvId == 0) {
        query.addQueryItem(QStringLiteral("api"), QStringLiteral("BORV.Vantory.Camera"));
        query.addQueryItem(QStringLiteral("method"), QStringLiteral("GetSnapshot"));
        query.addQueryItem(QStringLiteral("version"), QStringLiteral("1"));
        query.addQueryItem(QStringLiteral("cameraId"), QString::number(camId));
        query.addQueryItem(QStringLiteral("timestamp"), QString::number(now));
        query.addQueryItem(QStringLiteral("preview"), QStringLiteral("true"));
        query.addQueryItem(QStringLiteral("camStm"), QStringLiteral("1"));
    } else {
        const QString call =
            QStringLiteral("{\"api\":\"BORV.Vantory.Camera\",\"method\":\"GetSnapshot\",\"version\":\"1\","
                           "\"cameraId\":\"%1\",\"timestamp\":\"%2\",\"preview\":\"true\", \"camStm\":\"1\"}")
                .arg(camId)
                .arg(now);
        query.addQueryItem(QStringLiteral("api"), QStringLiteral("BORV.Vantory.CMS"));
        query.addQueryItem(QStringLiteral("version"), QStringLiteral("1"));
        query.addQueryItem(QStringLiteral("method"), QStringLiteral("Redirect"));
        query.addQueryItem(QStringLiteral("crvId"), QString::number(crvId));
        query.addQueryItem(QStringLiteral("isImage"), QStringLiteral("true"));
        // Every character of the embedded call that could end or split a query item is
        // encoded, so that the host reads back exactly this text.
        query.addQueryItem(QStringLiteral("webAPI"),
                           QString::fromLatin1(QUrl::toPercentEncoding(call)));
    }
    // The host address already ends in the entry path.
    return BorvWebApi::GetSchemeAuthorityPath(0) + QLatin1Char('?') +
           query.toString(QUrl::FullyEncoded);
}

QNetworkReply *SnapShotUtils::GetSnapshotReply(int crvId, int camId)
{
    BorvNetworkRequest request(GetSnapshotUrl(crvId, camId), 0);
    return BorvNetworkMgr::GetThreadInstance()->get(request);
}
