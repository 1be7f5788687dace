#include "apps/client/ClientListRules.h"

#include <QStringList>

#include <algorithm>

#include <json/json.h>

#include "core/VTRYJson.h"
#include "storeutil/ClientAppUtils.h"
#include "webapi/ClientStatusStore.h"
#include "strings/StrTable.h"

QString ClientListRules::NameText(const Json::Value &record)
{
    if (!ClientAppUtils::IsTypeSupportName(JsonIn(record, "client_type", 0))) {
        return QStringLiteral("--");
    }
    return QString::fromStdString(JsonIn(record, "client_name", ""));
}

QString ClientListRules::TypeText(const Json::Value &record)
{
    const int type = JsonIn(record, "client_type", 0);
    if (!ClientStatusStore::GetClientTypeText(type).isEmpty()) {
        return ClientStatusStore::GetClientTypeDisplayText(record);
    }
    return (JsonIn(record, "me", false) ? QStringLiteral("%1 (Me)") : QStringLiteral("%1")).arg(QStringLiteral("--"));
}

bool ClientListRules::IsConfigurableType(int type)
{
    switch (type) {
        case 4:
        case 5:
        case 6:
        case 10:
        case 11:
            return false;
        default:
            return true;
    }
}

bool ClientListRules::IsFirmwareType(int type)
{
    return type == 2 || type == 3;
}

bool ClientListRules::HasSecondMonitor(int type)
{
    return type == 2 || type == 3;
}

bool ClientListRules::HasFullScreenChoice(int type)
{
    switch (type) {
        case 1:
        case 2:
        case 3:
        case 7:
        case 8:
        case 9:
            return true;
        default:
            return false;
    }
}

QList<QPair<QString, int>> ClientListRules::OfferedLayouts(const Json::Value &profile)
{
    QList<QPair<QString, int>> layouts;
    const Json::Value &list = VTRYJson::MemberOrNull(profile, "authLayoutList");
    if (!list.isArray()) {
        return layouts;
    }
    const Json::ArrayIndex count = std::min<Json::ArrayIndex>(list.size(), kMaxLayouts);
    for (Json::ArrayIndex index = 0; index < count; ++index) {
        const Json::Value &entry = list[index];
        if (!entry.isObject() || JsonIn(entry, "groupingId", -1) != 0 || JsonIn(entry, "type", -1) != 4 ||
            !JsonIn(entry, "access", false)) {
            continue;
        }
        // -1 stands for "by current settings": a layout needs an id of 0 or more.
        const int id = JsonIn(entry, "objId", -1);
        if (id < 0) {
            continue;
        }
        layouts.append({QString::fromStdString(JsonIn(entry, "name", "")), id});
    }
    return layouts;
}

QString ClientListRules::KillQuestion(const QList<Row> &rows, const QString &signedInUser)
{
    if (rows.isEmpty()) {
        return QString();
    }
    for (const Row &row : rows) {
        if (row.user == signedInUser) {
            return StrTable::LoadStr(StrTable::vtry_client_kill_own_connection);
        }
    }
    // The box shows rich text: the server's texts are escaped.
    if (rows.size() == 1) {
        return StrTable::LoadStr(StrTable::vtry_client_kill_connection_of)
            .replace(QLatin1String("{0}"), rows.first().userText.toHtmlEscaped())
            .replace(QLatin1String("{1}"), rows.first().typeText.toHtmlEscaped());
    }
    QStringList named;
    for (const Row &row : rows) {
        named << QStringLiteral("%1 (%2)").arg(row.userText.toHtmlEscaped(), row.typeText.toHtmlEscaped());
    }
    return StrTable::LoadStr(StrTable::client_list_kill_several)
        .replace(QLatin1String("{0}"), named.join(QStringLiteral(", ")));
}
