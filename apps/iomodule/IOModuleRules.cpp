/*
 * Filters, counts and selects I/O module records for a category tree, and derives button states
 * and display texts. Records are reduced to Keys, one per record and in the same order; FilterKeys
 * turns keys and a filter text into indexes, CountKeys counts those indexes per status and brand,
 * and EntryOfKeys narrows them to one tree entry. An index is thus good only while the array and
 * its keys keep their order and length. Functions that take JSON work from the records on each
 * call, and nothing is remembered between calls.
 */
#include "apps/iomodule/IOModuleRules.h"

#include <QHash>
#include <QModelIndex>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "apps/iomodule/IOModuleDefs.h"
#include "apps/iomodule/IOModuleReader.h"
#include "core/VTRYJson.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"

namespace IOModuleRulesFile {

QString Text(const Json::Value &record, const char *name)
{
    return QString::fromStdString(JsonIn(record, name, ""));
}

// Gives the display order normal, disconnected, disabled, then everything else, whatever the size
// of the numbers themselves.
int StatusRank(const std::string &key)
{
    switch (std::atoi(key.c_str())) {
    case IOMOD_STATUS_NORMAL:
        return 1;
    case IOMOD_STATUS_DISCONNECTED:
        return 2;
    case IOMOD_STATUS_DISABLED:
        return 3;
    default:
        return 4;
    }
}

}  // namespace IOModuleRulesFile

QString IOModuleRules::ServerName(int serverId)
{
    const BorvServerList *servers = GlobalStore::GetServerList();
    BorvServerInfo info;
    // GetServerInfo reports success as 0. Otherwise the name stays empty, and an empty name
    // matches no filter that holds text.
    if (servers && servers->GetServerInfo(serverId, info, true) == 0) {
        return info.GetName();
    }
    return QString();
}

// One matching text is enough, and case is ignored. The filter is a single literal piece: "front
// door" has to occur whole, not as two separate words.
bool IOModuleRules::IsFilterAccepted(const Json::Value &module, const QString &filter, const ServerNameFn &serverName)
{
    using IOModuleRulesFile::Text;
    if (filter.isEmpty()) {
        return true;
    }
    const QString hostname = Text(module, "hostname");
    QStringList texts{hostname, Text(module, "name"), Text(module, "model"), Text(module, "vendor")};
    if (serverName) {
        // The name is asked for before any text is compared, so it costs a look-up even when the
        // hostname matches; FilterIndexes passes a caching function for this reason.
        texts.append(serverName(JsonIn(module, "owner_crv_id", 0)));
    }
    // A module with this hostname is also found by "unknown" or a part of it, such as "know"; the
    // word is fixed and does not follow the interface language.
    if (hostname == QLatin1String("0.0.0.0")) {
        texts.append(QStringLiteral("unknown"));
    }
    for (const QString &text : texts) {
        if (text.contains(filter, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

Json::Value IOModuleRules::FilterModules(const Json::Value &modules, const QString &filter,
                                         const ServerNameFn &serverName)
{
    Json::Value out(Json::arrayValue);
    for (int at : FilterIndexes(modules, filter, serverName)) {
        // append copies the record; FilterIndexes gives the same selection as places only.
        out.append(modules[Json::ArrayIndex(at)]);
    }
    return out;
}

QVector<int> IOModuleRules::FilterIndexes(const Json::Value &modules, const QString &filter,
                                          const ServerNameFn &serverName)
{
    QVector<int> out;
    if (!modules.isArray()) {
        return out;
    }
    out.reserve(int(modules.size()));
    QHash<int, QString> names;
    // Asks for each owner id once per call, so 5000 modules on 3 servers need 3 look-ups. A
    // missing serverName yields empty names, which match nothing.
    const ServerNameFn cached = [&names, &serverName](int id) {
        auto found = names.constFind(id);
        if (found == names.constEnd()) {
            found = names.insert(id, serverName ? serverName(id) : QString());
        }
        return found.value();
    };
    for (Json::ArrayIndex i = 0; i < modules.size(); ++i) {
        if (IsFilterAccepted(modules[i], filter, cached)) {
            out.append(int(i));
        }
    }
    return out;
}

// Folds a status into an entry of the tree: the three named ones keep their number, others share
// "12". A record without a status counts as disconnected, through the default of StatusOf.
std::string IOModuleRules::StatusEntryOf(const Json::Value &module)
{
    const int status = IOModuleReader::StatusOf(module);
    if (status == IOMOD_STATUS_NORMAL || status == IOMOD_STATUS_DISCONNECTED || status == IOMOD_STATUS_DISABLED) {
        return std::to_string(status);
    }
    return "12";
}

// The fixed entries exist even at 0, as GetJsonCategRule requires; other brands are added only
// once a module is counted under them.
Json::Value IOModuleRules::CreateEmptyCateg()
{
    Json::Value counts(Json::objectValue);
    for (const char *entry : {"-1", "1", "3", "7", "12"}) {
        counts[kStatusCateg][entry] = 0;
    }
    counts[kBrandCateg]["-1"] = 0;
    counts["total"] = 0;
    return counts;
}

Json::Value IOModuleRules::CountCategByJson(const Json::Value &filtered)
{
    QVector<int> all;
    // Anything but an array yields no indexes, and so the counts of an empty list.
    for (Json::ArrayIndex i = 0; filtered.isArray() && i < filtered.size(); ++i) {
        all.append(int(i));
    }
    return CountCategOf(filtered, all);
}

Json::Value IOModuleRules::CountCategOf(const Json::Value &modules, const QVector<int> &indexes)
{
    QVector<Keys> keys;
    if (modules.isArray()) {
        keys.reserve(int(modules.size()));
        // Keys are built for the whole array, not just the indexed records, because an index is a
        // place in that array.
        for (const Json::Value &module : modules) {
            keys.append(KeysOf(module));
        }
    }
    return CountKeys(keys, modules.isArray() ? indexes : QVector<int>());
}

IOModuleRules::Keys IOModuleRules::KeysOf(const Json::Value &module)
{
    using IOModuleRulesFile::Text;
    Keys keys;
    keys.id = JsonIn(module, "id", 0);
    // stoi cannot throw here, as StatusEntryOf returns either a printed int or "12".
    keys.statusEntry = std::stoi(StatusEntryOf(module));
    const std::string vendor = JsonIn(module, "vendor", "");
    // A module that names no brand (none, or one of another kind) counts under "Unrecognized":
    // no entry of the brand tree is without a name.
    keys.vendor = vendor.empty() ? std::string(kUnrecognizedBrand) : vendor;
    const QString hostname = Text(module, "hostname");
    // The vendor goes in as sent, so the brand name given to modules without one is not found by a
    // filter here. These texts have to stay in step with IsFilterAccepted, or FilterKeys and
    // FilterIndexes would choose different modules.
    keys.texts = QStringList{hostname, Text(module, "name"), Text(module, "model"), QString::fromStdString(vendor)};
    if (hostname == QLatin1String("0.0.0.0")) {
        keys.texts.append(QStringLiteral("unknown"));
    }
    // Only the owner's id is kept; its name is looked up while filtering, so renaming a server
    // does not make the keys stale.
    keys.ownerCrvId = JsonIn(module, "owner_crv_id", 0);
    return keys;
}

QVector<IOModuleRules::Keys> IOModuleRules::KeysOfAll(const Json::Value &modules)
{
    QVector<Keys> keys;
    if (!modules.isArray()) {
        return keys;
    }
    keys.reserve(int(modules.size()));
    for (const Json::Value &module : modules) {
        keys.append(KeysOf(module));
    }
    return keys;
}

// Cleans the records and builds their keys in one pass shared by several threads, then closes the
// gaps so that keys[i] describes modules[i]. The caller must not touch modules until this returns.
QVector<IOModuleRules::Keys> IOModuleRules::TakeModulesWithKeys(Json::Value &modules)
{
    if (!modules.isArray()) {
        modules = Json::Value(Json::arrayValue);
        return {};
    }
    if (modules.size() > IOModuleReader::kMaxModules) {
        modules.resize(IOModuleReader::kMaxModules);
    }
    // The records' places, found once: each thread reads its own records and writes their keys.
    std::vector<Json::Value *> records;
    records.reserve(modules.size());
    // These pointers hold until the resize at the end: nothing before it adds or removes elements,
    // and a swap exchanges contents, not places.
    for (Json::Value &record : modules) {
        records.push_back(&record);
    }
    const size_t count = records.size();
    QVector<Keys> keys(static_cast<int>(count));
    // Fetched once before the threads start, since the non-const access of a QVector may detach
    // it, which must not happen in several threads at once.
    Keys *keyAt = keys.data();
    // One char per record lets threads mark neighbours independently; vector<bool> packs its flags
    // into shared words, and such writes would race.
    std::vector<char> kept(count, 0);
    // Parts of a few hundred records, taken by the threads in turn until none is left.
    const size_t kPartRecords = 512;
    std::atomic<size_t> nextPart{0};
    auto work = [&] {
        // fetch_add gives each caller a start that no other gets, so the ranges never overlap. For
        // 1300 records the starts 0, 512 and 1024 are handed out, the last part ending at 1300; a
        // start of 1536 ends the loop.
        for (size_t begin = nextPart.fetch_add(kPartRecords); begin < count;
             begin = nextPart.fetch_add(kPartRecords)) {
            const size_t end = std::min(count, begin + kPartRecords);
            for (size_t at = begin; at < end; ++at) {
                if (IOModuleReader::TakeModule(*records[at])) {
                    keyAt[at] = KeysOf(*records[at]);
                    kept[at] = 1;
                }
            }
        }
    };
    // Rounds up: 1300 records give (1300 + 511) / 512 = 3 parts.
    const size_t parts = (count + kPartRecords - 1) / kPartRecords;
    // hardware_concurrency may return 0 when the number is not known; raising it to 1 keeps the
    // unsigned cores - 1 below from wrapping round.
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // The calling thread works too, so one helper fewer than there are parts is enough. 1300
    // records on 8 cores give min(2, 7, 3) = 2 helpers; up to 512 records start none.
    const size_t extra = std::min({parts > 0 ? parts - 1 : 0, cores - 1, size_t(3)});
    std::vector<std::thread> threads;
    threads.reserve(extra);
    for (size_t i = 0; i < extra; ++i) {
        threads.emplace_back(work);
    }
    work();
    // Has to come before kept and the keys are read: joining makes the threads' writes visible,
    // and work refers to locals of this call.
    for (std::thread &thread : threads) {
        thread.join();
    }
    // Records that are no object leave the list; the others keep their order.
    size_t left = 0;
    for (size_t at = 0; at < count; ++at) {
        if (!kept[at]) {
            continue;
        }
        // Record and key move as a pair; moving one alone would leave a module with another
        // module's key.
        if (left != at) {
            records[left]->swap(*records[at]);
            std::swap(keyAt[left], keyAt[at]);
        }
        ++left;
    }
    modules.resize(Json::ArrayIndex(left));
    keys.resize(int(left));
    return keys;
}

QVector<int> IOModuleRules::FilterKeys(const QVector<Keys> &keys, const QString &filter, const ServerNameFn &serverName)
{
    QVector<int> out;
    out.reserve(keys.size());
    // Without a filter each index is taken and no server name is asked for.
    if (filter.isEmpty()) {
        for (int at = 0; at < keys.size(); ++at) {
            out.append(at);
        }
        return out;
    }
    // Whether a server's name holds the text, asked once per server.
    QHash<int, bool> serverPasses;
    for (int at = 0; at < keys.size(); ++at) {
        const Keys &module = keys.at(at);
        bool passes = false;
        for (const QString &text : module.texts) {
            if (text.contains(filter, Qt::CaseInsensitive)) {
                passes = true;
                break;
            }
        }
        // The server is consulted only when the module's own texts do not match. What is
        // remembered per owner is the verdict for this filter, not the name, so the text search is
        // not repeated either.
        if (!passes && serverName) {
            auto found = serverPasses.constFind(module.ownerCrvId);
            if (found == serverPasses.constEnd()) {
                found = serverPasses.insert(module.ownerCrvId,
                                            serverName(module.ownerCrvId).contains(filter, Qt::CaseInsensitive));
            }
            passes = found.value();
        }
        if (passes) {
            out.append(at);
        }
    }
    return out;
}

Json::Value IOModuleRules::CountKeys(const QVector<Keys> &keys, const QVector<int> &indexes)
{
    Json::Value counts = CreateEmptyCateg();
    // The totals are the length of the index list, whereas the loop skips an index outside keys;
    // for the entries to add up, callers pass indexes that belong to these keys.
    counts["total"] = indexes.size();
    counts[kStatusCateg]["-1"] = indexes.size();
    counts[kBrandCateg]["-1"] = indexes.size();
    int status[4] = {0, 0, 0, 0};  // 1, 3, 7, 12
    QHash<QByteArray, int> brands;
    for (int at : indexes) {
        if (at < 0 || at >= keys.size()) {
            continue;
        }
        const Keys &module = keys.at(at);
        // Slots follow the order 1, 3, 7, 12, with the last taking whatever is left. Entries 1, 1
        // and 12 leave status as {2, 0, 0, 1}.
        ++status[module.statusEntry == 1 ? 0 : module.statusEntry == 3 ? 1 : module.statusEntry == 7 ? 2 : 3];
        // "-1" is the count of all: a vendor of that name counts there already.
        if (module.vendor != "-1") {
            ++brands[QByteArray::fromStdString(module.vendor)];
        }
    }
    Json::Value &statuses = counts[kStatusCateg];
    statuses["1"] = status[0];
    statuses["3"] = status[1];
    statuses["7"] = status[2];
    statuses["12"] = status[3];
    Json::Value &brand = counts[kBrandCateg];
    // Only brands met among the indexes are written, so a brand filtered away completely has no
    // entry rather than a 0.
    for (auto it = brands.constBegin(); it != brands.constEnd(); ++it) {
        brand[it.key().toStdString()] = it.value();
    }
    return counts;
}

QVector<int> IOModuleRules::EntryOfKeys(const QVector<Keys> &keys, const QVector<int> &indexes,
                                        const std::string &categ, const std::string &entry)
{
    QVector<int> out;
    const bool all = entry == "-1";
    const bool byStatus = categ == kStatusCateg;
    // An unknown category selects nothing, even with the entry "-1" that otherwise takes all the
    // indexes.
    if (!byStatus && categ != kBrandCateg) {
        return out;
    }
    const int status = byStatus && !all ? std::atoi(entry.c_str()) : 0;
    out.reserve(indexes.size());
    for (int at : indexes) {
        if (at < 0 || at >= keys.size()) {
            continue;
        }
        const Keys &module = keys.at(at);
        // The entry must be spelled as std::to_string prints it: atoi alone would also accept "03"
        // or "3x" as 3. Brands are compared exactly, case included.
        if (all || (byStatus ? module.statusEntry == status && entry == std::to_string(status)
                             : module.vendor == entry)) {
            out.append(at);
        }
    }
    return out;
}

Json::Value IOModuleRules::GetJsonCategRule()
{
    Json::Value rule(Json::objectValue);
    rule["type"] = "object";
    rule["required"]["total"] = "int";
    Json::Value status(Json::objectValue);
    status["type"] = "object";
    // The same list stands in CreateEmptyCateg; an entry added there has to be added here as well.
    for (const char *entry : {"-1", "1", "3", "7", "12"}) {
        status["required"][entry] = "int";
    }
    rule["required"][kStatusCateg] = status;
    Json::Value brand(Json::objectValue);
    brand["type"] = "object";
    // Brand names come from the records, so "-1" is the only one that can be required by name.
    brand["required"]["-1"] = "int";
    brand["optional"]["*"] = "int";
    rule["required"][kBrandCateg] = brand;
    return rule;
}

Json::Value IOModuleRules::RecordsOfEntry(const Json::Value &filtered, const std::string &categ,
                                          const std::string &entry)
{
    Json::Value out(Json::arrayValue);
    QVector<int> all;
    for (Json::ArrayIndex i = 0; filtered.isArray() && i < filtered.size(); ++i) {
        all.append(int(i));
    }
    for (int at : EntryIndexes(filtered, all, categ, entry)) {
        out.append(filtered[Json::ArrayIndex(at)]);
    }
    return out;
}

QVector<int> IOModuleRules::EntryIndexes(const Json::Value &modules, const QVector<int> &indexes,
                                         const std::string &categ, const std::string &entry)
{
    // The keys are built anew on each call; to ask for several entries of one array, build them
    // once with KeysOfAll and use EntryOfKeys.
    QVector<Keys> keys;
    if (!modules.isArray()) {
        return QVector<int>();
    }
    keys.reserve(int(modules.size()));
    for (const Json::Value &module : modules) {
        keys.append(KeysOf(module));
    }
    return EntryOfKeys(keys, indexes, categ, entry);
}

// Keys outside the three named statuses share a rank, so neither sorts before the other and an
// ordered container using this comparison would treat them as one key.
bool IOModuleRules::CategoryCompareStatus(std::string a, std::string b)
{
    return IOModuleRulesFile::StatusRank(a) < IOModuleRulesFile::StatusRank(b);
}

bool IOModuleRules::CategoryCompareBrand(std::string a, std::string b)
{
    const bool aLast = a == kUnrecognizedBrand;
    const bool bLast = b == kUnrecognizedBrand;
    // When just one side is the unrecognized brand, a comes first exactly if b is that brand. If
    // both are, the plain comparison below gives false, as a strict ordering needs. That
    // comparison goes by character code, so "Zeta" sorts before "acme".
    if (aLast != bLast) {
        return bLast;
    }
    return a < b;
}

IOModuleRules::ButtonStates IOModuleRules::ButtonRule(const Privileges &privileges, const QList<Selected> &selected)
{
    ButtonStates states;
    // Adding does not depend on the selection, so it is settled before the early returns.
    states.add = privileges.addDel;
    if (selected.isEmpty()) {
        return states;
    }
    bool anyEnabled = false;
    bool anyDisabled = false;
    for (const Selected &module : selected) {
        // A single module of this status decides for the whole selection: delete, enable and
        // disable stay off, whatever the modules before it were, because those are set only after
        // the loop.
        if (module.status == IOMOD_STATUS_SERVER_DISCONNECTED) {
            // One such module alone keeps Edit, whose message says why it cannot be edited.
            states.edit = selected.size() == 1 && privileges.manager && privileges.edit;
            return states;
        }
        anyEnabled = anyEnabled || module.enabled;
        anyDisabled = anyDisabled || !module.enabled;
    }
    // Deleting needs only the add/delete privilege; the changes below also need the manager one.
    states.del = privileges.addDel;
    if (privileges.manager) {
        states.enableMenu = true;
        // A mixed selection offers both: one enabled and one disabled module turn on enable as
        // well as disable.
        states.enable = anyDisabled;
        states.disable = anyEnabled;
        states.edit = selected.size() == 1 && privileges.edit;
    }
    return states;
}

QList<IOModuleRules::Selected> IOModuleRules::SelectedOf(const QModelIndexList &rows)
{
    QList<Selected> selected;
    for (const QModelIndex &row : rows) {
        // A selected row can appear once per column. Taking column 0 alone counts each module
        // once, which the size() == 1 tests of ButtonRule rely on.
        if (row.column() != 0) {
            continue;
        }
        Selected module;
        module.status = row.data(IOMOD_ROLE_STATUS).toInt();
        module.enabled = row.data(IOMOD_ROLE_ENABLED).toBool();
        selected.append(module);
    }
    return selected;
}

Json::Value IOModuleRules::CommandParams(const QList<int> &ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (int id : ids) {
        texts.append(QString::number(id));
    }
    Json::Value params(Json::objectValue);
    // The ids travel as one text, not as a JSON array: 3 and 8 become "3,8".
    params["iomlist"] = texts.join(QLatin1Char(',')).toStdString();
    return params;
}

QString IOModuleRules::CvtIOTypeToStr(int ioType)
{
    if (ioType == IOMOD_PORT_DO) {
        return StrTable::LoadStr(StrTable::digital_output_digital_output);
    }
    if (ioType == IOMOD_PORT_DI) {
        return StrTable::LoadStr(StrTable::vtry_common_trigger_digital_input);
    }
    return QStringLiteral("--");
}

QList<IOModuleRules::PortRow> IOModuleRules::GetTableContent(const Json::Value &ports)
{
    QList<PortRow> rows;
    if (!ports.isArray()) {
        return rows;
    }
    for (const Json::Value &port : ports) {
        PortRow row;
        row.name = QString::fromStdString(JsonIn(port, "name", "--"));
        const int type = JsonIn(port, "io_type", 0);
        row.type = CvtIOTypeToStr(type);
        if (type == IOMOD_PORT_DI) {
            // An input is active only in state 1; a missing state reads as -1 and so as inactive.
            // Outputs carry a flag of their own instead of this number.
            row.active = JsonIn(port, "current_state", -1) == 1;
        } else if (type == IOMOD_PORT_DO) {
            row.active = JsonIn(port, "trigger_state", false);
        }
        rows.append(row);
    }
    return rows;
}

QString IOModuleRules::GetStatusRichText(bool active, const QString &activeColour, const QString &inactiveColour)
{
    // Both places are filled by one arg call, so a "%2" inside the colour text would not be
    // replaced in turn.
    return QStringLiteral("<span style=\"color:%1\">%2</span>")
        .arg(active ? activeColour : inactiveColour,
             StrTable::LoadStr(active ? StrTable::event_detection_dio_active : StrTable::event_detection_dio_inactive));
}

IOModuleRules::TitleParts IOModuleRules::GetTitleParts(int status, const QString &name)
{
    TitleParts parts;
    // A missing name is shown as an error whatever the status, so even a disabled module is not
    // muted then.
    if (name.isEmpty()) {
        parts.name = StrTable::LoadStr(StrTable::vtry_common_status_unknown);
        parts.nameKind = TEXT_ERROR;
    } else {
        parts.name = name;
        parts.nameKind = status == IOMOD_STATUS_DISABLED ? TEXT_MUTED : TEXT_NORMAL;
    }
    // A normal module shows no status text.
    if (status != IOMOD_STATUS_NORMAL) {
        parts.statusShown = true;
        parts.status = status == IOMOD_STATUS_SERVER_DISCONNECTED
                           ? StrTable::LoadStr(StrTable::vtry_common_status_unknown)
                           : GetIOModuleStatusStr(status);
        // Both disconnected states are shown as errors; disabled and the remaining ones are muted.
        parts.statusKind = status == IOMOD_STATUS_DISCONNECTED || status == IOMOD_STATUS_SERVER_DISCONNECTED
                               ? TEXT_ERROR
                               : TEXT_MUTED;
    }
    return parts;
}

QString IOModuleRules::GetDescText(const QString &hostname, int port)
{
    return hostname + QLatin1Char(':') + QString::number(port);
}

QString IOModuleRules::GetTitleRightText(int portCount)
{
    return StrTable::LoadStr(StrTable::camera_io_port) + QLatin1Char(':') + QString::number(portCount);
}

QString IOModuleRules::GetDescRightText(const QString &serverName)
{
    return QLatin1Char('[') + serverName + QLatin1Char(']');
}

// The table is counted with one row more than there are ports, each row with its grid line. With
// tableRow 20, gridLine 1 and 8 ports that part is 9 * 21 = 189; with no ports it is still 21.
int IOModuleRules::ExpandedHeight(const Heights &heights, int portCount)
{
    return heights.row + heights.gap + heights.modelLine + heights.titleGap + heights.title +
           (portCount + 1) * (heights.tableRow + heights.gridLine) + heights.bottom;
}
