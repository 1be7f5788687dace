/*
 * Turns device records into what a device list shows and permits: status text, colour and category
 * bucket, the commands a selection allows with the ids they act on, and the counts and rows behind
 * each category entry. Nothing is kept between calls; a method works from its arguments alone,
 * apart from logging, string lookup and the compatibility test. Counting and row picking come in
 * two forms, one reading the JSON list and one reading keys taken from it beforehand, and both
 * must sort a device into the same bucket and model. A position is an index into that list or key
 * vector, so it loses its meaning once the list changes.
 */
#include "apps/lumenbox/LumenboxRules.h"

#include <QStringList>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "apps/lumenbox/LmxAppUtils.h"
#include "apps/lumenbox/LumenboxReader.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"

namespace LumenboxRulesFile {

// False is the fallback handed to JsonIn here and in Enabled, so a record without the member is
// meant to read as unlocked and disabled.
bool Locked(const Json::Value &device)
{
    return JsonIn(device, "lock", false);
}

bool Enabled(const Json::Value &device)
{
    return JsonIn(device, "enable", false);
}

// The bucket of a status as a number ("0" .. "4" of StatusBucket).
int BucketOf(int status)
{
    // Must stay in step with StatusBucket: the list form of EntryPositions compares that text
    // while the counts use this number. If they differed, an entry could show a count that its
    // rows do not match.
    switch (status) {
        case LumenboxReader::STATUS_NORMAL:
            return 0;
        case LumenboxReader::STATUS_DISCONNECTED:
            return 1;
        case LumenboxReader::STATUS_DISABLED:
            return 2;
        case LumenboxReader::STATUS_INCOMPATIBLE:
            return 3;
        default:
            return 4;
    }
}

// The bucket an entry of the status category names; -1 when it names none.
int BucketOfEntry(const QString &entry)
{
    // Exactly one digit is accepted, so "3" gives 3 while "01", "7" and an empty entry give -1.
    // BucketOf never returns -1, hence such an entry matches no device.
    if (entry.size() == 1 && entry.at(0) >= QLatin1Char('0') && entry.at(0) <= QLatin1Char('4')) {
        return entry.at(0).unicode() - '0';
    }
    return -1;
}

// The records of a list by position, in one walk (a list's operator[] searches a tree).
std::vector<const Json::Value *> ByPosition(const Json::Value &list)
{
    // The pointers refer into the caller's list and hold only while that list is alive and
    // unchanged. A list that is not an array gives an empty vector, so a range test against its
    // size rejects every position.
    std::vector<const Json::Value *> out;
    if (!list.isArray()) {
        return out;
    }
    out.reserve(list.size());
    for (const Json::Value &device : list) {
        out.push_back(&device);
    }
    return out;
}

}  // namespace LumenboxRulesFile

QString LumenboxRules::StatusText(const Json::Value &device)
{
    // Reads the three facts the text depends on and leaves the choice to the overload below, which
    // callers without a record can use directly.
    return StatusText(LumenboxReader::StatusOf(device), LumenboxRulesFile::Locked(device),
                      JsonIn(device, "ownerCrvId", 0));
}

QString LumenboxRules::StatusText(int status, bool locked, int ownerCrvId)
{
    switch (status) {
        case LumenboxReader::STATUS_NORMAL:
            // An unlocked device in normal status gives an empty string, so a caller must accept
            // that there may be no text to show.
            return locked ? StrTable::LoadStr(StrTable::event_event_status_locked) : QString();
        case LumenboxReader::STATUS_CONFIGURING:
        case LumenboxReader::STATUS_CONFIGURING_2:
            return StrTable::LoadStr(StrTable::camera_conn_status_configuring);
        case LumenboxReader::STATUS_DISCONNECTED:
            return ownerCrvId != 0 ? StrTable::LoadStr(StrTable::camera_conn_status_unknown)
                                   : StrTable::LoadStr(StrTable::vtry_common_status_disconnected);
        case LumenboxReader::STATUS_UNPAIRED:
            return StrTable::LoadStr(StrTable::cms_status_unpaired);
        case LumenboxReader::STATUS_OCCUPIED:
            return StrTable::LoadStr(StrTable::vtry_common_occupied);
        case LumenboxReader::STATUS_DISABLED:
            return StrTable::LoadStr(StrTable::vtry_common_common_disabled);
        case LumenboxReader::STATUS_INCOMPATIBLE:
            return StrTable::LoadStr(StrTable::vtry_common_incompatible);
        default:
            // A status code added to LumenboxReader needs its own case above; until then it is
            // logged on each call and shown as unknown.
            VTRY_LOG(LOG_CATEG_LMX_APP, LOG_LEVEL_WARNING, "Unknown lmx status: [%d]", status);
            return StrTable::LoadStr(StrTable::camera_conn_status_unknown);
    }
}

LumenboxRules::STATUS_COLOR LumenboxRules::StatusColor(int status)
{
    // Normal, configuring and unrecognised codes share the default colour, so an unknown status is
    // not painted as an error.
    switch (status) {
        case LumenboxReader::STATUS_DISCONNECTED:
        case LumenboxReader::STATUS_UNPAIRED:
        case LumenboxReader::STATUS_OCCUPIED:
        case LumenboxReader::STATUS_INCOMPATIBLE:
            return COLOR_RED;
        case LumenboxReader::STATUS_DISABLED:
            return COLOR_DISABLED;
        default:
            return COLOR_SECONDARY;
    }
}

QString LumenboxRules::StatusBucket(int status)
{
    switch (status) {
        case LumenboxReader::STATUS_NORMAL:
            return QStringLiteral("0");
        case LumenboxReader::STATUS_DISCONNECTED:
            return QStringLiteral("1");
        case LumenboxReader::STATUS_DISABLED:
            return QStringLiteral("2");
        case LumenboxReader::STATUS_INCOMPATIBLE:
            return QStringLiteral("3");
        default:
            return QStringLiteral("4");
    }
}

bool LumenboxRules::IsLmxCompatible(const Json::Value &device)
{
    // Absent members are passed on with an empty text as fallback; the verdict on empty values is
    // left to LmxAppUtils.
    return LmxAppUtils::IsLmxVersionCompatible(QString::fromStdString(JsonIn(device, "platform", "")),
                                               QString::fromStdString(JsonIn(device, "version", "")),
                                               QString::fromStdString(JsonIn(device, "vtryMinVer", "")));
}

// Works in two passes: the first looks for a device that limits the whole selection to Delete, the
// second adds up what the single devices allow. A command is offered as soon as one device can
// take it, and CommandIds later picks those devices. For one enabled, unlocked, compatible device
// in normal status the result is del, disable, lock, edit and both menus.
LumenboxRules::Commands LumenboxRules::CommandRule(const QList<Json::Value> &selected,
                                                   const Compatible &compatible)
{
    using namespace LumenboxRulesFile;
    Commands out;
    if (selected.isEmpty()) {
        return out;
    }
    out.del = true;
    bool onlyDelete = false;
    for (const Json::Value &device : selected) {
        const int owner = JsonIn(device, "ownerCrvId", 0);
        if (owner != 0) {
            VTRY_LOG(LOG_CATEG_LMX_APP, LOG_LEVEL_DEBUG, "Invalid crv id: [%d]", owner);
        }
        // One device with a foreign owner or still being configured is enough: with nine ordinary
        // devices and one configuring, Delete is all that remains for the ten.
        onlyDelete =
            onlyDelete || owner != 0 || LumenboxReader::IsConfiguring(LumenboxReader::StatusOf(device));
    }
    if (onlyDelete) {
        return out;
    }
    // An incompatible device adds nothing here but does not block the others. A mixed selection
    // can set both sides of a pair: one enabled and one disabled device give disable and enable
    // together.
    for (const Json::Value &device : selected) {
        if (!compatible(device)) {
            continue;
        }
        out.disable = out.disable || Enabled(device);
        out.enable = out.enable || !Enabled(device);
        // Lock and unlock need normal status, whereas enable and disable do not, so a disconnected
        // device can still be disabled.
        if (LumenboxReader::StatusOf(device) == LumenboxReader::STATUS_NORMAL) {
            out.unlock = out.unlock || Locked(device);
            out.lock = out.lock || !Locked(device);
        }
    }
    if (selected.size() == 1) {
        const int status = LumenboxReader::StatusOf(selected.first());
        // Editing needs exactly one device and does not ask for compatibility; HasIncompatible is
        // the separate test for that.
        out.edit = status != LumenboxReader::STATUS_UNPAIRED && status != LumenboxReader::STATUS_OCCUPIED;
    }
    // The menus are derived last, since each opens when at least one of its two commands is
    // allowed.
    out.enableMenu = out.enable || out.disable;
    out.lockMenu = out.lock || out.unlock;
    return out;
}

// Applies per device the same enable, lock, status and compatibility conditions as CommandRule, so
// a change to one must be made in both. The owner and configuring tests are not repeated here.
// With devices 4 (enabled) and 7 (disabled), both compatible, CMD_DISABLE gives "4" and CMD_ENABLE
// gives "7"; when no device fits, the result is empty.
QString LumenboxRules::CommandIds(int command, const QList<Json::Value> &selected,
                                  const Compatible &compatible)
{
    using namespace LumenboxRulesFile;
    QStringList ids;
    for (const Json::Value &device : selected) {
        const bool normal = LumenboxReader::StatusOf(device) == LumenboxReader::STATUS_NORMAL;
        bool take = true;
        switch (command) {
            case CMD_DELETE:
                break;
            case CMD_ENABLE:
                take = !Enabled(device) && compatible(device);
                break;
            case CMD_DISABLE:
                take = Enabled(device) && compatible(device);
                break;
            case CMD_LOCK:
                take = !Locked(device) && normal && compatible(device);
                break;
            case CMD_UNLOCK:
                take = Locked(device) && normal && compatible(device);
                break;
            default:
                // An unknown command must select nothing, because take starts as true for the sake
                // of Delete.
                take = false;
                break;
        }
        if (take) {
            ids << QString::number(JsonIn(device, "id", 0));
        }
    }
    return ids.join(QLatin1Char(','));
}

const char *LumenboxRules::CommandMethod(int command)
{
    // Indexed by the command value, so the names must keep the order of LMX_LIST_CMD. A value
    // outside the range gives an empty name instead of reading past the array.
    static const char *const kMethods[] = {"Delete", "Enable", "Disable", "Lock", "Unlock"};
    return command >= CMD_DELETE && command <= CMD_UNLOCK ? kMethods[command] : "";
}

bool LumenboxRules::HasIncompatible(const QList<Json::Value> &selected)
{
    for (const Json::Value &device : selected) {
        if (LumenboxReader::StatusOf(device) == LumenboxReader::STATUS_INCOMPATIBLE) {
            return true;
        }
    }
    return false;
}

Json::Value LumenboxRules::CreateEmptyCateg()
{
    // Every status key is present from the start, so readers find a 0 for an empty bucket rather
    // than a missing member.
    Json::Value out(Json::objectValue);
    out["total"] = 0;
    Json::Value &status = out["lmx_status"];
    for (const char *key : {"-1", "0", "1", "2", "3", "4"}) {
        status[key] = 0;
    }
    out["lmx_model"]["-1"] = 0;
    return out;
}

Json::Value LumenboxRules::GetJsonCategRule()
{
    Json::Value rule(Json::objectValue);
    rule["type"] = "object";
    rule["required"]["total"] = "int";
    Json::Value status(Json::objectValue);
    status["type"] = "object";
    // These keys must match those CreateEmptyCateg writes, or the counts would fail the rule that
    // describes them.
    for (const char *entry : {"-1", "0", "1", "2", "3", "4"}) {
        status["required"][entry] = "int";
    }
    rule["required"]["lmx_status"] = status;
    Json::Value model(Json::objectValue);
    model["type"] = "object";
    model["required"]["-1"] = "int";
    // Model names come from the devices and cannot be listed in advance, so the wildcard covers
    // them and "-1" alone is required.
    model["optional"]["*"] = "int";
    rule["required"]["lmx_model"] = model;
    return rule;
}

Json::Value LumenboxRules::CountCategByJson(const Json::Value &list)
{
    return CountCateg(list, AllPositions(list));
}

Json::Value LumenboxRules::CountCateg(const Json::Value &list, const QVector<int> &positions)
{
    // Starting from the empty result means a list that is not an array still returns the full
    // shape with zero counts.
    Json::Value out = CreateEmptyCateg();
    if (!list.isArray()) {
        return out;
    }
    int counts[6] = {0, 0, 0, 0, 0, 0};
    // std::less<> lets find take a string_view, so a std::string is built only when a model is
    // first met, not for each device.
    std::map<std::string, int, std::less<>> models;
    int total = 0;
    const std::vector<const Json::Value *> records = LumenboxRulesFile::ByPosition(list);
    for (int at : positions) {
        // Positions outside the list are skipped before total grows, so they appear in no count. A
        // position given twice is counted twice.
        if (at < 0 || size_t(at) >= records.size()) {
            continue;
        }
        const Json::Value &device = *records[size_t(at)];
        ++total;
        ++counts[LumenboxRulesFile::BucketOf(LumenboxReader::StatusOf(device))];
        // A model named "-1" would count as all devices: it counts there only.
        const Json::Value *member = device.isObject() ? device.find("platform", "platform" + 8) : nullptr;
        // Reads the text in place, without a copy. A device that is no object, or whose platform
        // is missing or not a string, falls under the empty model name.
        const char *begin = nullptr;
        const char *end = nullptr;
        if (!member || !member->isString() || !member->getString(&begin, &end)) {
            begin = end = "";
        }
        const std::string_view platform(begin, size_t(end - begin));
        if (platform == "-1") {
            continue;
        }
        const auto found = models.find(platform);
        if (found != models.end()) {
            ++found->second;
        } else {
            models.emplace(std::string(platform), 1);
        }
    }
    out["total"] = total;
    Json::Value &status = out["lmx_status"];
    // Buckets "0" to "4" add up to this total, since BucketOf puts each device in exactly one. Two
    // normal devices and one disabled give "-1": 3, "0": 2, "2": 1 and 0 elsewhere.
    status["-1"] = total;
    for (int bucket = 0; bucket < 5; ++bucket) {
        status[std::to_string(bucket)] = counts[bucket];
    }
    Json::Value &model = out["lmx_model"];
    model["-1"] = total;
    for (const auto &entry : models) {
        model[entry.first] = entry.second;
    }
    return out;
}

Json::Value LumenboxRules::CountCateg(const QVector<LumenboxReader::DeviceKeys> &keys,
                                      const QVector<int> &positions)
{
    // Must give the same result as the list form for the same devices, with status and platform
    // taken from the keys instead of the records.
    Json::Value out = CreateEmptyCateg();
    int counts[5] = {0, 0, 0, 0, 0};
    std::map<std::string, int> models;
    int total = 0;
    for (int at : positions) {
        if (at < 0 || at >= keys.size()) {
            continue;
        }
        const LumenboxReader::DeviceKeys &device = keys.at(at);
        ++total;
        ++counts[LumenboxRulesFile::BucketOf(device.status)];
        // A model named "-1" would count as all devices: it counts there only.
        if (device.platform != "-1") {
            ++models[device.platform];
        }
    }
    out["total"] = total;
    Json::Value &status = out["lmx_status"];
    status["-1"] = total;
    for (int bucket = 0; bucket < 5; ++bucket) {
        status[std::to_string(bucket)] = counts[bucket];
    }
    Json::Value &model = out["lmx_model"];
    model["-1"] = total;
    for (const auto &entry : models) {
        model[entry.first] = entry.second;
    }
    return out;
}

QVector<int> LumenboxRules::AllPositions(const Json::Value &list)
{
    QVector<int> out;
    if (!list.isArray()) {
        return out;
    }
    // Positions are held as int throughout, so the list size is narrowed here.
    out.reserve(int(list.size()));
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        out.append(int(i));
    }
    return out;
}

Json::Value LumenboxRules::LocalDataRecord(const Json::Value &list, const QString &category,
                                           const QString &entry, int count)
{
    Json::Value out(Json::objectValue);
    Json::Value &rows = out["lmx"];
    // Set to an array at once so that an entry without devices yields an empty array, not null.
    // The reference stays valid when "total" is added, because jsoncpp keeps object members in a
    // std::map.
    rows = Json::Value(Json::arrayValue);
    // The total is the caller's number and is not checked against the rows gathered below.
    out["total"] = count;
    if (!list.isArray()) {
        return out;
    }
    for (int at : EntryPositions(list, AllPositions(list), category, entry)) {
        rows.append(list[Json::ArrayIndex(at)]);
    }
    return out;
}

QVector<int> LumenboxRules::EntryPositions(const Json::Value &list, const QVector<int> &positions,
                                           const QString &category, const QString &entry)
{
    QVector<int> out;
    if (!list.isArray()) {
        return out;
    }
    const bool all = entry == QLatin1String("-1");
    const bool byStatus = category == QLatin1String("lmx_status");
    const bool byModel = category == QLatin1String("lmx_model");
    const std::string model = entry.toStdString();
    // The entry for all devices hands the positions back as they came, with no range test and
    // whatever the category is.
    if (all) {
        return positions;
    }
    out.reserve(positions.size());
    const std::vector<const Json::Value *> records = LumenboxRulesFile::ByPosition(list);
    for (int at : positions) {
        if (at < 0 || size_t(at) >= records.size()) {
            continue;
        }
        const Json::Value &device = *records[size_t(at)];
        // A category that is neither status nor model matches nothing. By model, an empty entry
        // picks the devices whose platform is absent or empty.
        const bool take = all || (byStatus && StatusBucket(LumenboxReader::StatusOf(device)) == entry) ||
                          (byModel && JsonIn(device, "platform", "") == model);
        if (take) {
            out.append(at);
        }
    }
    return out;
}

QVector<int> LumenboxRules::EntryPositions(const QVector<LumenboxReader::DeviceKeys> &keys,
                                           const QVector<int> &positions, const QString &category,
                                           const QString &entry)
{
    if (entry == QLatin1String("-1")) {
        return positions;
    }
    const bool byStatus = category == QLatin1String("lmx_status");
    const bool byModel = category == QLatin1String("lmx_model");
    // The entry is parsed once before the walk, so each device costs a comparison of numbers
    // instead of a new bucket string.
    const int bucket = byStatus ? LumenboxRulesFile::BucketOfEntry(entry) : -1;
    const std::string model = entry.toStdString();
    QVector<int> out;
    out.reserve(positions.size());
    for (int at : positions) {
        if (at < 0 || at >= keys.size()) {
            continue;
        }
        const LumenboxReader::DeviceKeys &device = keys.at(at);
        if ((byStatus && LumenboxRulesFile::BucketOf(device.status) == bucket) ||
            (byModel && device.platform == model)) {
            out.append(at);
        }
    }
    return out;
}

bool LumenboxRules::CategoryCompareLmxStatus(const QString &a, const QString &b)
{
    // "-1" sorts ahead of "0" by its value. Text that is no number converts to 0 and so ties with
    // "0".
    return a.toInt() < b.toInt();
}

bool LumenboxRules::CategoryCompareLmxModel(const QString &a, const QString &b)
{
    // This test has to come first: two empty names, or two "-1", must give false both ways, as a
    // sort needs a strict order. For "-1" against an empty name it falls through to the next test
    // and gives true.
    if (a.isEmpty() || b == QLatin1String("-1")) {
        return false;
    }
    if (b.isEmpty() || a == QLatin1String("-1")) {
        return true;
    }
    // UTF-8 bytes are compared, so case matters: "B" comes before "a".
    return a.toUtf8() < b.toUtf8();
}
