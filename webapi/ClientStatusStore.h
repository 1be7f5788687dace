#pragma once
// The connected clients of a server: the factory of the list store over "BORV.Vantory.Info"
// "GetLoginInfo" v1 (records under "loginList", keyed by "id", no total count) and the display
// texts of a login record (the user, marked for a dual-authorisation session; the client kind
// from the fixed table of client-type codes, marked "(Me)" for this client's own connection).
// Members of another type read as missing. GUI thread only.

#include <QString>

namespace Json {
class Value;
}
class BorvWebApiStore;
class QObject;

class ClientStatusStore
{
public:
    enum VTRY_CLIENT_TYPE : int
    {
        CLIENT_TYPE_WEB = 0,
        CLIENT_TYPE_DESKTOP_LEGACY = 1,
        CLIENT_TYPE_LMX100 = 2,
        CLIENT_TYPE_LMX200 = 3,
        CLIENT_TYPE_GLANCER_IOS = 4,
        CLIENT_TYPE_GLANCER_ANDROID = 5,
        CLIENT_TYPE_ARCHIVING = 6,
        CLIENT_TYPE_DESKTOP = 7,
        CLIENT_TYPE_DESKTOP_MAC = 8,
        CLIENT_TYPE_LOCAL_DISPLAY = 9,
        CLIENT_TYPE_POCKETLENS_IOS = 10,
        CLIENT_TYPE_POCKETLENS_ANDROID = 11,
    };

    ClientStatusStore() = delete;

    // A new store, child of parent, set up for the server.
    static BorvWebApiStore *CreateStore(int serverId, QObject *parent);
    static QString GetUserNameDisplayText(const QString &user, bool dualAuth);
    static QString GetUserNameDisplayText(const Json::Value &record);
    // The type's literal display text; empty for a code outside the table.
    static QString GetClientTypeText(int type);
    // "%1 (Me)" for the client's own row; "--" stands for a code outside the table.
    static QString GetClientTypeDisplayText(int type, bool me);
    static QString GetClientTypeDisplayText(const Json::Value &record);
};
