/*
 * Fills in the fixed API name, version and server for the callers' requests, and ties a reaction
 * to the answer of a group cache reload.
 */
#include "apps/videoanalytics/Group/VAGroupApi.h"

#include <QMetaObject>
#include <QStringList>

#include "webapi/BorvWebApiMgr.h"
#include "widget/analytics/VAGrpData.h"
#include "widget/analytics/VAUtils.h"
#include "widget/window/WindowLookups.h"

int VAGroupApi::Send(QWidget *anchor, const char *method, const Json::Value &params,
                     QSharedPointer<BorvWebApiCallback> callback)
{
    return SendWebApi(QString::fromLatin1(kApi), QString::fromLatin1(method), kVersion, GetAppCrvId(anchor), params,
                      callback);
}

void VAGroupApi::ReloadThen(QWidget *anchor, QObject *receiver, std::function<void()> done)
{
    VAGrpData *groups = VAUtils::GetAppGrpStore(anchor);
    if (!groups) {
        done();
        return;
    }
    // The slot disconnects itself, so it needs its own connection handle. That handle sits in
    // shared memory which the lambda co-owns and which is filled in once connect returns.
    auto connection = QSharedPointer<QMetaObject::Connection>::create();
    *connection = QObject::connect(groups, &VAGrpData::SigListDone, receiver, [connection, done] {
        QObject::disconnect(*connection);
        done();
    });
    // Sent only after connecting, so the answer cannot arrive unheard.
    groups->SendListWebapi();
}

Json::Value VAGroupApi::IdsParams(const QStringList &ids)
{
    Json::Value params(Json::objectValue);
    // The ids 3 and 7 become the one string "3,7", not a JSON array.
    params["ids"] = ids.join(QLatin1Char(',')).toStdString();
    return params;
}
