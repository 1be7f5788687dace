#pragma once
// One dual-authentication rule by value, and the three helpers around it: reading a rule from
// the server's rule record, the parameters that save it, and the defaults of a new rule taken
// from the last list load. A rule belongs to one account (its uid names it towards the server);
// it grants that account a second privilege profile at sign-in while one of its supervisors
// signs in with it, in the half hours its weekly schedule marks. Readers never fail: a missing
// or mistyped member gives the field's default. GUI thread only.

#include <QList>
#include <QMetaType>
#include <QString>
#include <json/json.h>

class DualAuthStore;

namespace DualAuth {

// At most this many supervisors per rule, and at least one.
constexpr int kMaxSupervisors = 20;
// Seven days of 48 half hours, one digit each ("1" on, "0" off), Sunday first.
constexpr int kScheduleLength = 336;

struct RuleInfo
{
    bool dualAuthEnabled = false;
    quint32 dualAuthPrivProfileId = 0;
    QString dualAuthPrivProfileName;
    QString dualAuthSched;
    qint32 dualAuthSupervisorCnt = 0;
    QList<quint32> dualAuthSupervisorUids;
    quint32 id = 0;
    qint32 photoHeight = 0;
    QString photoName;
    qint64 photoTmstmp = 0;
    qint32 photoWidth = 0;
    qint32 privProfileId = 0;
    qint32 status = 0;
    quint32 uid = 0;
    QString user;
};

// Overwrites every field from one rule record.
void FillRuleFromJson(RuleInfo &info, const Json::Value &rule);
// "uid", "profileId", "schedule" and "supervisorIds" (comma-joined, list order).
Json::Value GetSaveParam(const RuleInfo &info);
// Enabled, the first account without a rule that is no administrator, the first profile other
// than that account's own, the whole week on.
void FillDefaultRule(RuleInfo &info, const DualAuthStore *store);
// The uids of a comma-separated text; a piece that is no unsigned decimal number gives 0.
QList<quint32> ParseUidList(const QString &text);
QString JoinUidList(const QList<quint32> &uids);

}  // namespace DualAuth

Q_DECLARE_METATYPE(DualAuth::RuleInfo)
