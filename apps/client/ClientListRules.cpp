#include "apps/client/ClientListRules.h"

#include <QStringList>

#include <json/json.h>

#include "core/VTRYJson.h"
#include "storeutil/ClientAppUtils.h"
#include "strings/StrTable.h"

QString ClientListRules::NameText(const Json::Value &record)
{
    if (!ClientAppUtils::IsTypeSupportName(JsonIn(record, "client_type", 0))) {
        return QStringLiteral("--");
    }
    return QString::fromStdString(JsonIn(record, "client_name", ""));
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
