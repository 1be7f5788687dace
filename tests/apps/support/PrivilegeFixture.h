#pragma once
// The global state the privilege model reads, for the privilege tests: central-management role,
// app and add-on service states, the host's model and the two recording servers of the
// simulator's fixture (3 "Lobby NVR", 5 "Warehouse NVR"). Header-only; GUI thread.

#include <QString>
#include <QVariantMap>

#include <json/json.h>

#include "core/JsonQtModel.h"
#include "core/VTRYJson.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvServerList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "store/StoreLinks.h"
#include "desktop/BorvAppDefs.h"
#include "webapi/WebSocketUtils.h"

namespace PrivilegeFixture {

inline Json::Value ParseJson(const QString &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

// A record as the user controller keeps it: the JSON text turned into a QVariant.
inline QVariantMap Record(const QString &json)
{
    return VTRYJson::ToQVariant(ParseJson(json)).toMap();
}

inline void SetCmsHost(bool host)
{
    Json::Value info(Json::objectValue);
    info["central_enable"] = host;
    info["central_mode"] = host ? 1 : 0;
    CMSInfo::GetInstance()->UpdateCmsInfo(info, false);
}

inline void SetApps(bool io, bool door, bool speaker)
{
    StoreLinks::appTypeByName = [](const QString &name) {
        return name == QLatin1String("IOModule")        ? int(APP_IO_MODULE)
               : name == QLatin1String("AxisAcsCtrler") ? int(APP_AXIS_ACS_CTRLER)
               : name == QLatin1String("IPSpeaker")     ? int(APP_IP_SPEAKER)
                                                        : -1;
    };
    Json::Value data(Json::objectValue);
    data["appsStatus"]["IOModule"] = io;
    data["appsStatus"]["AxisAcsCtrler"] = door;
    data["appsStatus"]["IPSpeaker"] = speaker;
    GlobalStore::GetAppsStatus()->UpdateAppStatus(data);
}

inline void SetServices(bool on)
{
    for (ADDON_SERVICE service : {ADDON_SERVICE_DOOR, ADDON_SERVICE_TRANSACTIONS, ADDON_SERVICE_TIMELAPSE,
                                  ADDON_SERVICE_IPSPEAKER, ADDON_SERVICE_IOMODULE}) {
        GlobalStore::GetAppsStatus()->SetServiceStatus(service, on);
    }
}

// With analytics, the host is one of the analytics server models.
inline void SetHostModel(bool analytics)
{
    GlobalStore::GetServerList()->SetLocalhostModel(analytics ? QStringLiteral("NV-DL8") : QStringLiteral("CRV-920"));
}

inline void AddServers()
{
    const Json::Value message = ParseJson(QStringLiteral(
        R"({"crvRecord":{"updData":{"data":{"slavecrv":[)"
        R"({"id":3,"name":"Lobby NVR","enable":true,"status":0,"crv_model":"CRV-920"},)"
        R"({"id":5,"name":"Warehouse NVR","enable":true,"status":3,"crv_model":"Quillet"}]}}}})"));
    GlobalStore::GetServerList()->SlotWebSocketUpdate(WS_CMD_CRV_UPDATE, message);
}

// Every app and service on, a central-management host without analytics, the two servers.
inline void SetDefaults()
{
    SetCmsHost(true);
    SetApps(true, true, true);
    SetServices(true);
    SetHostModel(false);
    AddServers();
}

}  // namespace PrivilegeFixture
