#include "apps/dualauth/DualAuthRules.h"

#include <QStringList>

#include "apps/dualauth/DualAuthStore.h"
#include "core/VTRYJson.h"

namespace DualAuthRulesFile {

QString Text(const Json::Value &object, const char *key)
{
    return QString::fromStdString(JsonIn(object, key, ""));
}

// Registered once at load, so a rule travels inside a QVariant and through queued signals.
const int kRuleInfoType = qRegisterMetaType<DualAuth::RuleInfo>("DualAuth::RuleInfo");

}  // namespace DualAuthRulesFile

namespace DualAuth {

QList<quint32> ParseUidList(const QString &text)
{
    QList<quint32> uids;
    if (text.isEmpty()) {
        return uids;
    }
    const QStringList pieces = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (const QString &piece : pieces) {
        bool ok = false;
        const uint uid = piece.toUInt(&ok, 10);
        uids.append(ok ? uid : 0);
    }
    return uids;
}

QString JoinUidList(const QList<quint32> &uids)
{
    QStringList pieces;
    pieces.reserve(uids.size());
    for (quint32 uid : uids) {
        pieces.append(QString::number(uid));
    }
    return pieces.join(QLatin1Char(','));
}

void FillRuleFromJson(RuleInfo &info, const Json::Value &rule)
{
    using DualAuthRulesFile::Text;
    info.dualAuthEnabled = JsonIn(rule, "dualAuthEnabled", false);
    info.dualAuthPrivProfileId = JsonIn(rule, "dualAuthPrivProfileId", 0u);
    info.dualAuthPrivProfileName = Text(rule, "dualAuthPrivProfileName");
    info.dualAuthSched = Text(rule, "dualAuthSched");
    info.dualAuthSupervisorCnt = JsonIn(rule, "dualAuthSupervisorCnt", 0);
    info.dualAuthSupervisorUids = ParseUidList(Text(rule, "dualAuthSupervisorUids"));
    info.id = JsonIn(rule, "id", 0u);
    info.photoHeight = JsonIn(rule, "photoHeight", 0);
    info.photoName = Text(rule, "photoName");
    info.photoTmstmp = JsonIn(rule, "photoTmstmp", 0);
    info.photoWidth = JsonIn(rule, "photoWidth", 0);
    info.privProfileId = JsonIn(rule, "privProfileId", 0);
    info.status = JsonIn(rule, "status", 0);
    info.uid = JsonIn(rule, "uid", 0u);
    info.user = Text(rule, "user");
}

Json::Value GetSaveParam(const RuleInfo &info)
{
    Json::Value params(Json::objectValue);
    params["uid"] = Json::UInt(info.uid);
    params["profileId"] = Json::UInt(info.dualAuthPrivProfileId);
    params["schedule"] = info.dualAuthSched.toStdString();
    params["supervisorIds"] = JoinUidList(info.dualAuthSupervisorUids).toStdString();
    return params;
}

void FillDefaultRule(RuleInfo &info, const DualAuthStore *store)
{
    info.dualAuthEnabled = true;
    info.dualAuthSched = QString(kScheduleLength, QLatin1Char('1'));
    if (!store) {
        return;
    }
    for (auto it = store->users.cbegin(); it != store->users.cend(); ++it) {
        const Json::Value &user = it.value();
        if (!JsonIn(user, "isAdmin", true) && JsonIn(user, "dualAuthPrivProfileId", 0) == 0) {
            info.uid = quint32(JsonIn(user, "uid", 0));
            info.privProfileId = JsonIn(user, "privProfileId", 0);
            break;
        }
    }
    for (auto it = store->profiles.cbegin(); it != store->profiles.cend(); ++it) {
        if (qint64(it.key()) != qint64(info.privProfileId)) {
            info.dualAuthPrivProfileId = it.key();
            break;
        }
    }
}

}  // namespace DualAuth
