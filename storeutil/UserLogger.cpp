#include "storeutil/UserLogger.h"

#include <json/json.h>

#include "webapi/BorvWebApiMgr.h"

int UserLogger::SendLog(int logType, int serverId, const QString &param1, const QString &param2,
                        const QString &param3, const QString &param4)
{
    Json::Value params(Json::objectValue);
    params["logType"] = logType;
    params["param1"] = param1.toStdString();
    params["param2"] = param2.toStdString();
    params["param3"] = param3.toStdString();
    params["param4"] = param4.toStdString();
    return SendWebApi(QStringLiteral("BORV.Vantory.Log"), QStringLiteral("AddLogFromPlugin"), 3, serverId, params,
                      QSharedPointer<BorvWebApiCallback>());
}
