#include "apps/door/DoorRules.h"

#include <QDateTime>
#include <QStringList>

#include "core/DateTimeFormatter.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/BorvSortInfo.h"
#include "strings/StrTable.h"

namespace DoorRulesFile {

// The leading decimal integer of a text ("12abc" 12, "-1" -1), 0 without one; values beyond
// 32 bits are clamped.
int LeadingInt(const std::string &text)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    bool any = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        any = true;
        if (value < 1000000000000LL) {
            value = value * 10 + (text[i] - '0');
        }
    }
    if (!any) {
        return 0;
    }
    value = negative ? -value : value;
    return int(qBound<long long>(INT_MIN, value, INT_MAX));
}

std::string Compact(const Json::Value &value)
{
    return VTRYJson::Write(value, true);
}

}  // namespace DoorRulesFile

int DoorRules::EntryStatus(const Json::Value &entry)
{
    return DoorRulesFile::LeadingInt(JsonIn(entry, "entry", ""));
}

Json::Value DoorRules::FilterParams(const Json::Value &committed, const Json::Value &entry, int page, int sortField,
                                    int sortOrder)
{
    Json::Value params = committed.isObject() ? committed : Json::Value(Json::objectValue);
    if (!entry.isNull()) {
        const int status = EntryStatus(entry);
        params["start"] = qMax(0, page) * kPageSize;
        params["filterStatus"] = status;
        params["blStatus"] = status >= 0;
    }
    params["blGetSortInfo"] = true;
    params["sortInfo"] =
        BorvSortInfo(sortField, sortOrder == 1 ? Qt::DescendingOrder : Qt::AscendingOrder).GetString().toStdString();
    return params;
}

Json::Value DoorRules::CategoryRule()
{
    Json::Value counts(Json::objectValue);
    counts["type"] = "object";
    for (const char *key : {"-1", "0", "1", "2"}) {
        counts["required"][key] = "int";
    }
    Json::Value rule(Json::objectValue);
    rule["type"] = "object";
    rule["required"]["status"] = counts;
    return rule;
}

Json::Value DoorRules::EmptyCategory()
{
    Json::Value out(Json::objectValue);
    for (const char *key : {"-1", "0", "1", "2"}) {
        out["status"][key] = 0;
    }
    return out;
}

bool DoorRules::CategoryCompare(std::string a, std::string b)
{
    return DoorRulesFile::LeadingInt(a) < DoorRulesFile::LeadingInt(b);
}

DoorRules::CardholderCommands DoorRules::CardholderCommandRule(const QList<bool> &selectedBlocked, int entryCount,
                                                               const Privileges &privileges)
{
    CardholderCommands out;
    const int n = selectedBlocked.size();
    const bool someBlocked = selectedBlocked.contains(true);
    const bool someUnblocked = selectedBlocked.contains(false);
    out.del = privileges.addDelete && n >= 1;
    out.edit = privileges.edit && n == 1;
    out.batch = privileges.edit && n == 1 && entryCount > 1;
    out.block = privileges.block && someUnblocked;
    out.unblock = privileges.block && someBlocked;
    out.blockMenu = privileges.block && (someBlocked || someUnblocked);
    return out;
}

QList<int> DoorRules::IdsWithBlocked(const QList<QPair<int, bool>> &rows, bool blocked)
{
    QList<int> out;
    for (const QPair<int, bool> &row : rows) {
        if (row.second == blocked) {
            out.append(row.first);
        }
    }
    return out;
}

Json::Value DoorRules::DeleteBody(const QList<int> &ids)
{
    Json::Value array(Json::arrayValue);
    for (int id : ids) {
        Json::Value element(Json::objectValue);
        element["id"] = id;
        array.append(element);
    }
    Json::Value body(Json::objectValue);
    body["arrayJson"] = DoorRulesFile::Compact(array);
    return body;
}

Json::Value DoorRules::BlockBody(const QList<int> &ids)
{
    Json::Value array(Json::arrayValue);
    for (int id : ids) {
        array.append(id);
    }
    Json::Value body(Json::objectValue);
    body["arrayJson"] = DoorRulesFile::Compact(array);
    return body;
}

bool DoorRules::ControllersAllNormal(bool ok, const Json::Value &data)
{
    if (!ok) {
        return false;
    }
    const Json::Value &list = VTRYJson::MemberOrNull(data, "data");
    if (list.isNull()) {
        return true;
    }
    if (!list.isArray()) {
        return false;
    }
    for (const Json::Value &controller : list) {
        // A status of another kind is no status 0.
        const Json::Value &status = VTRYJson::MemberOrNull(controller, "status");
        if (!(status.type() == Json::intValue || status.type() == Json::uintValue) || !status.isInt() ||
            status.asInt() != 0) {
            return false;
        }
    }
    return true;
}

bool DoorRules::HasController(bool ok, const Json::Value &data)
{
    if (!ok) {
        return false;
    }
    const Json::Value &list = VTRYJson::MemberOrNull(data, "data");
    return list.isArray() && !list.empty();
}

int DoorRules::ErrorCode(const Json::Value &reply)
{
    return JsonIn(VTRYJson::MemberOrNull(reply, "error"), "code", 0);
}

QString DoorRules::FailureText(const Json::Value &reply)
{
    return StrTable::LoadStr(ErrorCode(reply) == kCodeControllerConnection ? StrTable::axis_access_controller_conn_err_msg
                                                                          : StrTable::vtry_common_error_system);
}

int DoorRules::Progress(const Json::Value &data)
{
    return JsonIn(data, "progress", 0);
}

DoorRules::JOB_STEP DoorRules::FollowJob(JobState &state, bool ok, const Json::Value &data, qint64 nowMs)
{
    if (!ok) {
        return JOB_FAILED;
    }
    const int progress = Progress(data);
    if (progress >= 100) {
        state.progress = progress;
        return JOB_DONE;
    }
    if (progress > state.progress) {
        state.progress = progress;
        state.movedAtMs = nowMs;
        return JOB_POLL;
    }
    return nowMs - state.movedAtMs >= kJobStallMs ? JOB_STALLED : JOB_POLL;
}

QString DoorRules::JobEndText(JOB_STEP step)
{
    return StrTable::LoadStr(step == JOB_STALLED ? StrTable::axis_access_controller_job_stalled
                                                 : StrTable::vtry_common_error_system);
}

QString DoorRules::DayText(qint64 seconds)
{
    return DateTimeFormatter::Date2String(QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).date());
}

QString DoorRules::RuleStartText(qint64 seconds)
{
    return seconds == 0 ? StrTable::LoadStr(StrTable::vtry_common_user_disable_immediately) : DayText(seconds);
}

QString DoorRules::RuleExpiryText(qint64 seconds)
{
    return seconds == 0 ? StrTable::LoadStr(StrTable::vtry_common_common_infinite) : DayText(seconds);
}

QString DoorRules::RuleDescriptionText(const QString &description)
{
    return description.isEmpty() ? QStringLiteral("--") : description;
}

QString DoorRules::JoinIds(const QList<int> &ids)
{
    QStringList texts;
    for (int id : ids) {
        texts << QString::number(id);
    }
    return texts.join(QLatin1Char(','));
}

QString DoorRules::RuleEmptyHint(bool canAdd)
{
    if (!canAdd) {
        return StrTable::LoadStr(StrTable::vtry_common_no_items);
    }
    const QString colour = GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR);
    QString text = StrTable::LoadStr(StrTable::axis_access_controller_no_access_rule_item_tip);
    text.replace(QStringLiteral("{0}"), QStringLiteral("<a href=\"#RULE_ADD\" style=\"color:%1\">").arg(colour),
                 Qt::CaseSensitive);
    text.replace(QStringLiteral("{1}"), QStringLiteral("</a>"), Qt::CaseSensitive);
    return text;
}
