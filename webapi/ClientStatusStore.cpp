/*
 * Builds the store that loads a server's login list and turns one login record into the texts a
 * view shows. The overloads taking a JSON record only pull out members, with a fallback for each,
 * and pass them to the plain-value overloads, which hold the formatting. Nothing here keeps state,
 * so calls need no order among themselves.
 */
#include "webapi/ClientStatusStore.h"

#include <json/json.h>

#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiStore.h"

BorvWebApiStore *ClientStatusStore::CreateStore(int serverId, QObject *parent)
{
    auto *store = new BorvWebApiStore(parent);
    store->SetApi(QStringLiteral("BORV.Vantory.Info"), QStringLiteral("GetLoginInfo"), 1);
    store->SetCrvId(serverId);
    store->SetBaseParams(Json::Value());
    store->SetStructure(QStringLiteral("loginList"), QString(), QStringLiteral("id"));
    store->SetCheckTotalProperty(false);
    store->SetFields(std::map<std::string, std::string>{{"id", "int"},
                                                        {"user", "string"},
                                                        {"ip", "string"},
                                                        {"me", "bool"},
                                                        {"client_name", "string"},
                                                        {"client_type", "int"},
                                                        {"client_version", "string"},
                                                        {"client_login_time", "int|uint"},
                                                        {"dual_auth_session", "bool"}});
    // Comes after the setters, so the store has its API, server and field map by then.
    store->Setup();
    return store;
}

QString ClientStatusStore::GetUserNameDisplayText(const QString &user, bool dualAuth)
{
    if (!dualAuth) {
        return user;
    }
    // Both values go in through one arg call, so a user name that itself contains "%2" is shown as
    // it is and not replaced.
    return QStringLiteral("%1 (%2)").arg(user, StrTable::LoadStr(StrTable::dual_auth_dual_auth));
}

QString ClientStatusStore::GetUserNameDisplayText(const Json::Value &record)
{
    return GetUserNameDisplayText(QString::fromStdString(JsonIn(record, "user", "")),
                                  JsonIn(record, "dual_auth_session", false));
}

QString ClientStatusStore::GetClientTypeText(int type)
{
    // Indexed by the client-type code, so the order must follow VTRY_CLIENT_TYPE: 3 gives
    // "LMX200", 9 gives "Local Display".
    static const char *const kTexts[] = {"Web Client", "Vazero Zovudo", "LMX100",        "LMX200",
                                         "Glancer",    "Glancer",       "Archiving",     "Vazero Zovudo",
                                         "Vazero Zovudo", "Local Display", "Pocketlens", "Pocketlens"};
    // The bound comes from the array itself: with 12 entries, 11 is the last code with a text, and
    // 12 or -1 gives an empty string.
    if (type < 0 || type >= static_cast<int>(sizeof(kTexts) / sizeof(kTexts[0]))) {
        return QString();
    }
    return QString::fromLatin1(kTexts[type]);
}

QString ClientStatusStore::GetClientTypeDisplayText(int type, bool me)
{
    return (me ? QStringLiteral("%1 (Me)") : QStringLiteral("%1")).arg(GetClientTypeText(type));
}

QString ClientStatusStore::GetClientTypeDisplayText(const Json::Value &record)
{
    // A record without "client_type" falls back to 0 and so reads as "Web Client".
    return GetClientTypeDisplayText(JsonIn(record, "client_type", 0), JsonIn(record, "me", false));
}
