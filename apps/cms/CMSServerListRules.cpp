/*
 * Turns a server list's JSON reply into records of one fixed shape and answers the rule questions
 * asked of them: category counts, the records of a category entry, entry order, partner servers
 * and button states. ReadList is the main path: it reads each record once into the shape, takes
 * the row values from the same typed members, and adds the id lookup, the comparison with the
 * previous records and the counts. The later functions rely on the defaults and key names set
 * here, and counting and picking share StatusEntryOf so that an entry's number and its rows agree.
 * The only state kept between calls is a few constant tables, built at their first use.
 */
#include "apps/cms/CMSServerListRules.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "apps/cms/CMSAppUtil.h"
#include "core/JournalSender.h"
#include "core/JsonMemberIndex.h"
#include "core/VTRYJson.h"
#include "storeutil/ServerLookupUtils.h"
#include "storeutil/StatusStrUtils.h"

namespace CMSServerListRulesFile {

const char kStatusCateg[] = "recServ";
const char kFailoverCateg[] = "failover";
const char kModelCateg[] = "model";

// Members of a record, by type, with their values when absent.
const char kVolSpace[] = "volSpace";
// A name added to one of these tables reaches the required fields, the shape and the reader
// without further work. To show it in a row it also needs a slot in RowSlots, a line in
// ValuesOfTyped and one in ItemRoles.
const char *const kIntMembers[] = {
    "id",          "port",         "connectType",    "status",         "status_flags",
    "max_cam_num", "curr_cam_num", "curr_dev_num",   "max_io_num",     "curr_io_num",
    kVolSpace,     "slave_mode",   "failoverStatus", "failoverReason", "failoverServerSts"};
const char *const kMinusOneMembers[] = {"failover_pair_id", "recoverProgress", "volStatus", "pkgStatus"};
const char *const kBoolMembers[] = {"useHttps", "enable", "cms_locked", "cms_masked", "cms_synctime"};
const char *const kTextMembers[] = {"name",         "ip",          "farlinkId",
                                    "serial_num",   "crv_model",   "crvm_version",
                                    "vtry_version", "lmd_version", "failoverServer"};

// The members the list store requires of every record (the reader writes them all).
const std::set<std::string> &Fields()
{
    static const std::set<std::string> fields = [] {
        // These two are in none of the tables because no reply value is read for them; Shape()
        // adds them by hand as well, and both places must agree.
        std::set<std::string> names{"checked", "isCheckDisabled"};
        for (const char *name : kIntMembers) {
            names.insert(name);
        }
        for (const char *name : kMinusOneMembers) {
            names.insert(name);
        }
        for (const char *name : kBoolMembers) {
            names.insert(name);
        }
        for (const char *name : kTextMembers) {
            names.insert(name);
        }
        return names;
    }();
    return fields;
}

// How a member of a record is read.
enum class MemberRule
{
    Int,
    // Read as a double, held within the int range and cut to a whole number.
    RealInt,
    MinusOne,
    Bool,
    Text,
    // The reply is not asked for such a member; the record gets false whatever the server sent.
    AlwaysFalse
};

// The record every server's is made from: all its members, named by static strings (the record
// and its copies keep pointers to them, not copies of their own), and the rule of each member
// in the order the record keeps them. A copy of it takes its tree as it is: no member is looked
// for or put in its place, as adding them one by one does.
struct RecordShape
{
    Json::Value record{Json::objectValue};
    // Runs parallel to the iteration order of record, which is the JSON object's own order and not
    // that of the tables. ReadRecords steps through both together and depends on this.
    std::vector<std::pair<const char *, MemberRule>> members;
};

const RecordShape &Shape()
{
    // A function-local static is initialized once even when two threads arrive together, so the
    // GUI thread and a pool thread can share the shape. It is not changed afterwards.
    static const RecordShape shape = [] {
        RecordShape made;
        std::vector<std::pair<const char *, MemberRule>> rules;
        for (const char *name : kIntMembers) {
            // "volSpace" may be a real number of gigabytes.
            rules.emplace_back(name, name == kVolSpace ? MemberRule::RealInt : MemberRule::Int);
        }
        for (const char *name : kMinusOneMembers) {
            rules.emplace_back(name, MemberRule::MinusOne);
        }
        for (const char *name : kBoolMembers) {
            rules.emplace_back(name, MemberRule::Bool);
        }
        for (const char *name : kTextMembers) {
            rules.emplace_back(name, MemberRule::Text);
        }
        rules.emplace_back("checked", MemberRule::AlwaysFalse);
        rules.emplace_back("isCheckDisabled", MemberRule::AlwaysFalse);
        for (const auto &rule : rules) {
            // StaticString makes the object keep the pointer, not a copy of the name. That holds
            // only because the names are string literals, which live as long as the program.
            made.record[Json::StaticString(rule.first)] = Json::Value();
        }
        const auto end = made.record.end();
        // Walks the finished object to learn the order it gives its members, and looks up the rule
        // of each. The nested search costs little, as it runs once per program and not once per
        // record.
        for (auto it = made.record.begin(); it != end; ++it) {
            const char *name = it.memberName();
            for (const auto &rule : rules) {
                if (std::strcmp(rule.first, name) == 0) {
                    made.members.emplace_back(rule.first, rule.second);
                    break;
                }
            }
        }
        Q_ASSERT(made.members.size() == made.record.size());
        return made;
    }();
    return shape;
}

// Limits a text to kMaxTextBytes bytes without leaving half a character. text[end] is the first
// byte to be dropped: if it is a continuation byte (10xxxxxx), the cut would split a character, so
// end moves back to that character's lead byte, which is dropped too. With a three-byte character
// starting one byte before the limit, the result is one byte shorter than the limit.
std::string Cut(std::string text)
{
    if (text.size() > size_t(CMSServerListRules::kMaxTextBytes)) {
        size_t end = CMSServerListRules::kMaxTextBytes;
        // Never end inside a UTF-8 sequence.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            --end;
        }
        text.resize(end);
    }
    return text;
}

QString Text(const Json::Value &record, const char *key)
{
    return QString::fromStdString(JsonIn(record, key, ""));
}

// The rank of a status entry in a table by key value 0..18; 6 for any other key.
int Rank(const int (&ranks)[19], const std::string &key)
{
    char *end = nullptr;
    // The whole key must be a number: "3" is looked up, while "3x" stops before the end of the
    // text and ranks 6. A number too large for long comes back as the largest or smallest long and
    // falls to the range test.
    const long value = std::strtol(key.c_str(), &end, 10);
    if (key.empty() || !end || *end != '\0' || value < 0 || value > 18) {
        return 6;
    }
    return ranks[value];
}

// The index is the status key, the value its place in the list: "0", "1", "3", "18", "15", then
// the rest. Keys such as "22" and "-1" lie outside the table and get 6 as well, so a comparison
// leaves them tied.
const int kServerRanks[19] = {1, 2, 6, 3, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 5, 6, 6, 4};
// The failover-server list ranks "18" second.
const int kFailoverRanks[19] = {1, 3, 6, 4, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 5, 6, 6, 2};

// Reads the number a text starts with, after blanks and a sign, and ignores what follows: "12ab"
// gives 12, "-1" gives -1, and a text that starts with a letter gives 0.
long LeadingNumber(const std::string &key)
{
    size_t i = 0;
    while (i < key.size() && std::isspace(static_cast<unsigned char>(key[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < key.size() && (key[i] == '+' || key[i] == '-')) {
        negative = key[i] == '-';
        ++i;
    }
    long value = 0;
    // No digit is taken once the value has reached 100000000, so it ends at 999999999 at the most,
    // which fits a 32-bit long. Longer numbers are compared by their first nine significant
    // digits.
    for (; i < key.size() && std::isdigit(static_cast<unsigned char>(key[i])) && value < 100000000; ++i) {
        value = value * 10 + (key[i] - '0');
    }
    return negative ? -value : value;
}

using RowValues = CMSServerListRules::RowValues;

// The sort keys of a row, made with its values.
void MakeSortKeys(RowValues &v)
{
    // Case folding makes names that differ only in case sort as equals. Folding once here spares
    // the work in each comparison of a sort.
    v.sortName = v.name.toCaseFolded();
    // A server with a nonzero connectType is sorted by its farlink text, the others by their
    // address, so both kinds share one sort key.
    v.sortIp = GetIpWithoutDots(v.connectType != 0 ? v.farlink : v.ip);
}

QMap<int, QVariant> RolesOf(const RowValues &v)
{
    QMap<int, QVariant> roles;
    // ForEachRole decides which roles there are; this only gathers them in a map, so the list of
    // roles stays in one place.
    CMSServerListRules::ForEachRole(
        v, [&roles](int role, QVariant value) { roles.insert(role, std::move(value)); });
    return roles;
}

// Where each member the roles take sits in a record of the shape.
struct RowSlots
{
    // Each field is an index into the shape's members, valid for the pointer array that
    // ReadRecords fills.
    int id, port, connectType, status, statusFlags, maxCam, curCam, curDev, maxIo, curIo, volSpace, slaveMode,
        failoverStatus, failoverReason, failoverSts, pairId, recover, volStatus, pkgStatus, locked, masked,
        syncTime, enable, https, name, ip, farlink, serial, model, crvmVersion, vtryVersion, lmdVersion,
        failoverServ;
};

const RowSlots &Slots()
{
    // The names are searched once, so reading a row afterwards is plain indexing with no text
    // comparison.
    static const RowSlots positions = [] {
        const RecordShape &shape = Shape();
        const auto at = [&shape](const char *name) {
            for (size_t i = 0; i < shape.members.size(); ++i) {
                if (std::strcmp(shape.members[i].first, name) == 0) {
                    return int(i);
                }
            }
            // Reached when a name above is in none of the member tables; a debug build stops here.
            Q_ASSERT(false);
            return 0;
        };
        // Aggregate initialization goes by position, and all the fields are int, so the compiler
        // does not notice two swapped entries. Keep this order the same as the declaration in
        // RowSlots.
        return RowSlots{at("id"),
                        at("port"),
                        at("connectType"),
                        at("status"),
                        at("status_flags"),
                        at("max_cam_num"),
                        at("curr_cam_num"),
                        at("curr_dev_num"),
                        at("max_io_num"),
                        at("curr_io_num"),
                        at(kVolSpace),
                        at("slave_mode"),
                        at("failoverStatus"),
                        at("failoverReason"),
                        at("failoverServerSts"),
                        at("failover_pair_id"),
                        at("recoverProgress"),
                        at("volStatus"),
                        at("pkgStatus"),
                        at("cms_locked"),
                        at("cms_masked"),
                        at("cms_synctime"),
                        at("enable"),
                        at("useHttps"),
                        at("name"),
                        at("ip"),
                        at("farlinkId"),
                        at("serial_num"),
                        at("crv_model"),
                        at("crvm_version"),
                        at("vtry_version"),
                        at("lmd_version"),
                        at("failoverServer")};
    }();
    return positions;
}

// The row values of a record of the shape, its members in shape order (all typed).
RowValues ValuesOfTyped(const Json::Value *const *at)
{
    // The typed getters are used without a check because ReadRecords has just written each member
    // by its rule. A record straight from a reply must go through ItemRoles instead, which
    // supplies defaults.
    const RowSlots &p = Slots();
    RowValues v;
    v.id = at[p.id]->asInt();
    v.port = at[p.port]->asInt();
    v.connectType = at[p.connectType]->asInt();
    v.status = at[p.status]->asInt();
    v.statusFlags = at[p.statusFlags]->asInt();
    v.maxCam = at[p.maxCam]->asInt();
    v.curCam = at[p.curCam]->asInt();
    v.curDev = at[p.curDev]->asInt();
    v.maxIo = at[p.maxIo]->asInt();
    v.curIo = at[p.curIo]->asInt();
    v.volSpace = at[p.volSpace]->asInt();
    v.slaveMode = at[p.slaveMode]->asInt();
    v.failoverStatus = at[p.failoverStatus]->asInt();
    v.failoverReason = at[p.failoverReason]->asInt();
    v.failoverSts = at[p.failoverSts]->asInt();
    v.pairId = at[p.pairId]->asInt();
    v.recover = at[p.recover]->asInt();
    v.volStatus = at[p.volStatus]->asInt();
    v.pkgStatus = at[p.pkgStatus]->asInt();
    v.locked = at[p.locked]->asBool();
    v.masked = at[p.masked]->asBool();
    v.syncTime = at[p.syncTime]->asBool();
    v.enable = at[p.enable]->asBool();
    v.https = at[p.https]->asBool();
    v.name = JsonTextOf(at[p.name]);
    v.ip = JsonTextOf(at[p.ip]);
    v.farlink = JsonTextOf(at[p.farlink]);
    v.serial = JsonTextOf(at[p.serial]);
    v.model = JsonTextOf(at[p.model]);
    v.crvmVersion = JsonTextOf(at[p.crvmVersion]);
    v.vtryVersion = JsonTextOf(at[p.vtryVersion]);
    v.lmdVersion = JsonTextOf(at[p.lmdVersion]);
    const Json::Value &failoverServ = *at[p.failoverServ];
    const char *begin = nullptr;
    const char *end = nullptr;
    // Only whether the text is empty matters here, so its bytes are looked at in place and no
    // QString is made.
    v.hasFailoverServ = failoverServ.getString(&begin, &end) && end != begin;
    // Must come last: the keys are made from the name, address, farlink and connectType set above.
    MakeSortKeys(v);
    return v;
}

// The records of a reply, read into the shape; each kept record's row values go to values when
// it is given.
Json::Value ReadRecords(const Json::Value &data, std::vector<RowValues> *values)
{
    const RecordShape &shape = Shape();
    Json::Value list(Json::arrayValue);
    // A reply without this member, or with one that is not an array, gives an empty list with a
    // total of 0 and no error.
    const Json::Value *records = VTRYJson::FindMember(data, "slavecrv");
    std::vector<const Json::Value *> at(shape.members.size());
    if (values && records && records->isArray()) {
        values->reserve(std::min(records->size(), Json::ArrayIndex(CMSServerListRules::kMaxServers)));
    }
    if (records && records->isArray()) {
        for (const Json::Value &in : *records) {
            // Entries that are no objects are passed over and do not count towards the limit.
            if (!in.isObject()) {
                continue;
            }
            // Tested before the append, so the list ends with exactly kMaxServers records, and the
            // warning is logged only when a further object was waiting.
            if (list.size() >= unsigned(CMSServerListRules::kMaxServers)) {
                VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_WARNING, "Server list cut at %d servers",
                         CMSServerListRules::kMaxServers);
                break;
            }
            // Each member is asked for once: the index finds it without a walk down the record.
            const JsonMemberIndex members(in);
            // Copies the whole prepared tree, then the loop below overwrites the values in place,
            // so no member is inserted or searched for in the new record.
            Json::Value &out = list.append(shape.record);
            auto rule = shape.members.cbegin();
            size_t slot = 0;
            const auto end = out.end();
            // The copy iterates in the same order as shape.members, so the iterator, the rule and
            // the slot number advance together. Leaving one of them behind would put values under
            // the wrong names.
            for (auto it = out.begin(); it != end; ++it, ++rule, ++slot) {
                const char *name = rule->first;
                switch (rule->second) {
                    case MemberRule::Int:
                        *it = JsonIn(members, name, 0);
                        break;
                    // The clamp comes before the cast because converting a double outside the int
                    // range is undefined in C++. A value of 1536.7 becomes 1536, and 5.0e12
                    // becomes 2000000000.
                    case MemberRule::RealInt:
                        *it = static_cast<int>(qBound(-2.0e9, JsonIn(members, name, 0.0), 2.0e9));
                        break;
                    case MemberRule::MinusOne:
                        *it = JsonIn(members, name, -1);
                        break;
                    case MemberRule::Bool:
                        *it = JsonIn(members, name, false);
                        break;
                    case MemberRule::Text:
                        *it = Cut(JsonIn(members, name, ""));
                        break;
                    case MemberRule::AlwaysFalse:
                        *it = false;
                        break;
                }
                // Points into the record just appended. The array is reused, so its pointers
                // describe this record only until the next one is read.
                at[slot] = &*it;
            }
            if (values) {
                // One entry is pushed for each record appended, so values[i] always belongs to
                // slavecrv[i]. ReadList builds its row numbers on this.
                values->push_back(ValuesOfTyped(at.data()));
            }
        }
    }
    Json::Value reply(Json::objectValue);
    // The size must be taken before the next line moves the list away.
    reply["total"] = list.size();
    reply["slavecrv"] = std::move(list);
    return reply;
}

}  // namespace CMSServerListRulesFile

// For callers that need the records alone; without a place for row values, none are made.
Json::Value CMSServerListRules::ReadServerList(const Json::Value &data)
{
    return CMSServerListRulesFile::ReadRecords(data, nullptr);
}

// Does the whole reading of a reply in one call that touches no widget, which lets a pool thread
// run it and hand the finished result over. The result is returned as const, so it can be shared
// afterwards without being changed.
QSharedPointer<const CMSServerListRules::ListRead> CMSServerListRules::ReadList(
    const Json::Value &data, QSharedPointer<const Json::Value> previous, bool byStatus, const QString &filter)
{
    using namespace CMSServerListRulesFile;
    QSharedPointer<ListRead> read(new ListRead);
    auto kept = QSharedPointer<Json::Value>::create(ReadRecords(data, &read->rows));
    QSet<int> twice;
    read->rowOf.reserve(int(read->rows.size()));
    for (size_t row = 0; row < read->rows.size(); ++row) {
        const int id = read->rows[row].id;
        if (read->rowOf.contains(id)) {
            // The id is only noted here, not removed at once. With the ids 5, 7, 5, 5, an
            // immediate removal at the second 5 would let the third one in again; collecting first
            // leaves only 7 in rowOf.
            twice.insert(id);
        } else {
            read->rowOf.insert(id, int(row));
        }
    }
    // Records of one id may differ: their rows take the roles of their own records.
    for (int id : twice) {
        read->rowOf.remove(id);
    }
    // Compares contents, not pointers, and is false when there is no previous list. Both sides
    // have the fixed shape, so a member that was left out equals one sent with its default, and a
    // reply member outside the shape makes no difference.
    read->samePrevious = previous && *previous == *kept;
    // The view and filter text are kept beside the counts, since the counts hold only for that
    // pair and either may have changed by the time the read is shown.
    read->countsByStatus = byStatus;
    read->countsFilter = filter;
    read->counts = CountCategories((*kept)["slavecrv"], byStatus, filter);
    const Json::Value *records = VTRYJson::FindMember(data, "slavecrv");
    // Counts what the server sent, including entries the reader skipped, so it can be larger than
    // the number of kept records.
    read->listed = records && records->isArray() ? records->size() : 0;
    // A long reply alone does not mean a cut. With a limit of M, a reply of M+3 entries of which 5
    // are no objects keeps M-2 records and is not marked as cut.
    read->cut = (*kept)["slavecrv"].size() >= unsigned(kMaxServers) && read->listed > unsigned(kMaxServers);
    // Comes after the counts and the cut test because both still read through kept, which is null
    // after the move.
    read->kept = std::move(kept);
    return read;
}

const std::set<std::string> &CMSServerListRules::RecordFields()
{
    return CMSServerListRulesFile::Fields();
}

// Turns the partner text of a record into display entries. An empty text gives an invalid
// QVariant, meaning no partners are set; "-2" takes all ids that CMSAppUtil lists; anything else
// is a comma list. "3, x,7" gives the entries of 3 and 7, and a text without a single number gives
// an empty list, not an invalid value.
QVariant CMSServerListRules::PartnerList(const QString &failoverServer)
{
    if (failoverServer.isEmpty()) {
        return QVariant();
    }
    QStringList ids;
    if (failoverServer == QLatin1String("-2")) {
        for (int id : CMSAppUtil::FailoverServerIds()) {
            ids.append(QString::number(id));
        }
    } else {
        ids = failoverServer.split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    QVariantList partners;
    for (const QString &text : ids) {
        bool number = false;
        const int id = text.trimmed().toInt(&number);
        if (!number) {
            continue;
        }
        partners.append(CMSAppUtil::PartnerEntry(id));
        // Bounds the work for an overlong text; the rest of its ids are not looked at.
        if (partners.size() >= kMaxServers) {
            break;
        }
    }
    return partners;
}

// Makes the same roles as the row values of ReadList, but from a record that may lack members. The
// names and defaults must match the member tables and ValuesOfTyped, or a row would change its
// look depending on the path that filled it.
QMap<int, QVariant> CMSServerListRules::ItemRoles(const Json::Value &record)
{
    // About 35 members of one record: each found through the index, each text read from the
    // member's own bytes.
    const JsonMemberIndex members(record);
    auto text = [&members](const char *key) { return JsonTextIn(members, key); };
    RowValues v;
    v.id = JsonIn(members, "id", 0);
    v.port = JsonIn(members, "port", 0);
    v.connectType = JsonIn(members, "connectType", 0);
    v.status = JsonIn(members, "status", 0);
    v.statusFlags = JsonIn(members, "status_flags", 0);
    v.maxCam = JsonIn(members, "max_cam_num", 0);
    v.curCam = JsonIn(members, "curr_cam_num", 0);
    v.curDev = JsonIn(members, "curr_dev_num", 0);
    v.maxIo = JsonIn(members, "max_io_num", 0);
    v.curIo = JsonIn(members, "curr_io_num", 0);
    // Read as a plain int: in a kept record, ReadRecords has already turned a real number into
    // one.
    v.volSpace = JsonIn(members, "volSpace", 0);
    v.slaveMode = JsonIn(members, "slave_mode", 0);
    v.failoverStatus = JsonIn(members, "failoverStatus", 0);
    v.failoverReason = JsonIn(members, "failoverReason", 0);
    v.failoverSts = JsonIn(members, "failoverServerSts", 0);
    v.pairId = JsonIn(members, "failover_pair_id", -1);
    v.recover = JsonIn(members, "recoverProgress", -1);
    v.volStatus = JsonIn(members, "volStatus", -1);
    v.pkgStatus = JsonIn(members, "pkgStatus", -1);
    v.locked = JsonIn(members, "cms_locked", false);
    v.masked = JsonIn(members, "cms_masked", false);
    v.syncTime = JsonIn(members, "cms_synctime", false);
    v.enable = JsonIn(members, "enable", false);
    v.https = JsonIn(members, "useHttps", false);
    v.name = text("name");
    v.ip = text("ip");
    v.farlink = text("farlinkId");
    v.serial = text("serial_num");
    v.model = text("crv_model");
    v.crvmVersion = text("crvm_version");
    v.vtryVersion = text("vtry_version");
    v.lmdVersion = text("lmd_version");
    v.hasFailoverServ = !text("failoverServer").isEmpty();
    CMSServerListRulesFile::MakeSortKeys(v);
    return RolesOfRow(v);
}

QMap<int, QVariant> CMSServerListRules::RolesOfRow(const RowValues &values)
{
    return CMSServerListRulesFile::RolesOf(values);
}

std::string CMSServerListRules::StatusEntryOf(const Json::Value &record)
{
    const int status = JsonIn(record, "status", 0);
    // The failover state is tested first and wins over the status number, so such a server counts
    // under "18" whatever its own status is.
    if (CMSAppUtil::IsFailoverNormalStatus(JsonIn(record, "failoverStatus", 0))) {
        return "18";
    }
    // Must come before the switch: a server whose package or volume state puts it among the others
    // goes to "22" even when its status number has an entry of its own.
    if (CMSAppUtil::IsOthersServerStatus(status, JsonIn(record, "pkgStatus", -1),
                                         JsonIn(record, "volStatus", -1))) {
        return "22";
    }
    switch (status) {
        case 0:
            return "0";
        case 1:
            return "1";
        case 3:
        // Two status values share one entry, so the entry "3" also holds the records of status 19.
        case 19:
            return "3";
        case 15:
            return "15";
        default:
            return "22";
    }
}

bool CMSServerListRules::IsServNameIpContainsFilter(const QString &name, const QString &ip,
                                                    const QString &keyword)
{
    return keyword.isEmpty() || name.contains(keyword, Qt::CaseInsensitive) ||
           ip.contains(keyword, Qt::CaseInsensitive);
}

// Counts the records under their entry and under "-1", the total. Three records of the entries
// "1", "1" and "3" give "-1": 3, "1": 2, "3": 1 and 0 for the other status keys. The result is
// wrapped in an object named after the category.
Json::Value CMSServerListRules::CountCategories(const Json::Value &records, bool byStatus,
                                                const QString &filter)
{
    using CMSServerListRulesFile::Text;
    Json::Value counts(Json::objectValue);
    if (byStatus) {
        // Each status entry starts at 0 so that it is present even when no server has it. Model
        // entries have no fixed set and appear with their first record.
        for (const char *key : {"-1", "0", "1", "3", "18", "15", "22"}) {
            counts[key] = 0;
        }
    } else {
        counts["-1"] = 0;
    }
    if (records.isArray()) {
        for (const Json::Value &record : records) {
            // Without a filter every record counts: its name and address are not even read.
            if (!filter.isEmpty() &&
                !IsServNameIpContainsFilter(Text(record, "name"), Text(record, "ip"), filter)) {
                continue;
            }
            counts["-1"] = JsonIn(counts, "-1", 0) + 1;
            // A record without a model is counted under the empty key, and still in the total.
            const std::string key = byStatus ? StatusEntryOf(record) : JsonIn(record, "crv_model", "");
            counts[key] = JsonIn(counts, key.c_str(), 0) + 1;
        }
    }
    Json::Value result(Json::objectValue);
    result[byStatus ? CMSServerListRulesFile::kStatusCateg : CMSServerListRulesFile::kModelCateg] =
        std::move(counts);
    return result;
}

namespace CMSServerListRulesFile {

// Calls take(place, record) for each record of the entry params names, in order.
template <class Take>
void ForEachOfEntry(const Json::Value &records, bool byStatus, const Json::Value &params, Take &&take)
{
    // A missing status is read as 0 and so picks the entry "0", not all records; -1 has to be
    // asked for.
    const int status = JsonIn(params, "status", 0);
    const std::string model = JsonIn(params, "model", "");
    const std::string statusKey = std::to_string(status);
    if (records.isArray()) {
        Json::ArrayIndex place = 0;
        for (const Json::Value &record : records) {
            // Uses the same StatusEntryOf as the counting, so status 3 also finds records of
            // status 19. The filter text plays no part here.
            const bool in = byStatus
                                ? (status == -1 || CMSServerListRules::StatusEntryOf(record) == statusKey)
                                : (model == "-1" || JsonIn(record, "crv_model", "") == model);
            if (in) {
                take(place, record);
            }
            // Advances for records outside the entry too, so place is the index in the whole list
            // and not in the picked part.
            ++place;
        }
    }
}

}  // namespace CMSServerListRulesFile

// Copies each matching record whole into the answer, in the order of the kept list; PlacesOfEntry
// is the light form of the same choice.
Json::Value CMSServerListRules::RecordsOfEntry(const Json::Value &records, bool byStatus,
                                               const Json::Value &params, const QString &sortText)
{
    Json::Value list(Json::arrayValue);
    CMSServerListRulesFile::ForEachOfEntry(
        records, byStatus, params,
        [&list](Json::ArrayIndex, const Json::Value &record) { list.append(record); });
    Json::Value result(Json::objectValue);
    result["slavecrv"] = std::move(list);
    result["sortInfo"] = sortText.toStdString();
    return result;
}

// Gives only the index and id of each matching record, for example {"at": 2, "id": 7}, which
// spares copying about 35 members per row. The index means something only together with the
// records it was taken from; the id lets a reader check that the two belong together.
Json::Value CMSServerListRules::PlacesOfEntry(const Json::Value &records, bool byStatus,
                                              const Json::Value &params, const QString &sortText)
{
    Json::Value list(Json::arrayValue);
    CMSServerListRulesFile::ForEachOfEntry(records, byStatus, params,
                                           [&list](Json::ArrayIndex place, const Json::Value &record) {
                                               Json::Value &row = list.append(Json::Value(Json::objectValue));
                                               row[Json::StaticString("at")] = place;
                                               row[Json::StaticString("id")] = JsonIn(record, "id", 0);
                                           });
    Json::Value result(Json::objectValue);
    result["slavecrv"] = std::move(list);
    result["sortInfo"] = sortText.toStdString();
    return result;
}

bool CMSServerListRules::CompareStatusKey(std::string a, std::string b)
{
    return CMSServerListRulesFile::Rank(CMSServerListRulesFile::kServerRanks, a) <
           CMSServerListRulesFile::Rank(CMSServerListRulesFile::kServerRanks, b);
}

bool CMSServerListRules::CompareModelKey(std::string a, std::string b)
{
    // Model keys are ordered by their leading number alone. "-1" comes before the models that
    // start with a letter, which all count as 0 and are tied with each other.
    return CMSServerListRulesFile::LeadingNumber(a) < CMSServerListRulesFile::LeadingNumber(b);
}

// Turns the recording servers' partner texts round, so that a failover server finds those it
// protects without a walk over all records. With server 10 naming "4,5", 11 naming "-2" and 12
// naming "x", entries holds 10 and 11, byId has 4 and 5 at position 0, and every holds position 1;
// 12 is left out.
CMSServerListRules::ProtectedIndex CMSServerListRules::ProtectedMap(const Json::Value &recServData)
{
    ProtectedIndex index;
    const Json::Value *records = VTRYJson::FindMember(recServData, "slavecrv");
    if (!records || !records->isArray()) {
        return index;
    }
    for (const Json::Value &record : *records) {
        const QString text = QString::fromStdString(JsonIn(record, "failoverServer", ""));
        const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (parts.isEmpty()) {
            continue;
        }
        QList<int> failoverIds;
        for (const QString &part : parts) {
            bool number = false;
            // The checks on this number also drop repeats, so "4,4" lists the server once under 4.
            // "-2" is a number but not above 0, so it never becomes an id of its own.
            const int failoverId = part.trimmed().toInt(&number);
            // A part that is no id names no failover server.
            if (number && failoverId > 0 && !failoverIds.contains(failoverId)) {
                failoverIds.append(failoverId);
            }
        }
        const bool every = text == QLatin1String("-2");
        // Skipped before the entry is made, so each entry in the index is reachable through byId
        // or every.
        if (!every && failoverIds.isEmpty()) {
            continue;
        }
        const int id = JsonIn(record, "id", 0);
        const QVariantMap entry = CMSAppUtil::PartnerEntry(id);
        // Taken before the append, so it is the index the new entry is about to get. Positions
        // only grow, which keeps the lists ascending as ProtectedList needs.
        const int position = index.entries.size();
        index.entries.append(entry);
        if (every) {
            index.every.append(position);
        }
        for (int failoverId : failoverIds) {
            index.byId[failoverId].append(position);
        }
    }
    return index;
}

QVariantList CMSServerListRules::ProtectedList(const ProtectedIndex &index, int failoverId)
{
    // Both position lists ascend: merge them to keep the order of the recording-server data.
    const QVector<int> own = index.byId.value(failoverId);
    const QVector<int> &every = index.every;
    QVariantList list;
    list.reserve(own.size() + every.size());
    int i = 0;
    int j = 0;
    while (i < own.size() || j < every.size()) {
        // The lists cannot share a position, because a record with "-2" has no ids of its own. Own
        // positions 0 and 3 with the common position 1 give the order 0, 1, 3. When every is used
        // up, the loop condition guarantees that own still has an element.
        if (j >= every.size() || (i < own.size() && own[i] < every[j])) {
            list.append(index.entries[own[i++]]);
        } else {
            list.append(index.entries[every[j++]]);
        }
    }
    return list;
}

Json::Value CMSServerListRules::FailoverCountCategories(const Json::Value &records, bool byStatus,
                                                        const QString &filter)
{
    if (!byStatus) {
        // The model counts are those of every record, whatever the filter text.
        return CountCategories(records, false, QString());
    }
    Json::Value counts = CountCategories(records, true, filter);
    Json::Value result(Json::objectValue);
    // CountCategories files status counts under "recServ"; they are passed on under "failover",
    // the name this list's category goes by.
    result[CMSServerListRulesFile::kFailoverCateg] = counts["recServ"];
    return result;
}

bool CMSServerListRules::CompareFailoverStatusKey(std::string a, std::string b)
{
    // Differs from CompareStatusKey only in the table: here "18" (rank 2) comes before "1" (rank
    // 3) and "3" (rank 4).
    return CMSServerListRulesFile::Rank(CMSServerListRulesFile::kFailoverRanks, a) <
           CMSServerListRulesFile::Rank(CMSServerListRulesFile::kFailoverRanks, b);
}

// Works out which buttons of the failover list are usable for the selection. One enabled and one
// disabled row, neither busy, make both "enable" and "disable" usable; busy rows add nothing to
// either, though "delete" asks only for a selection.
CMSServerListRules::ActionStates CMSServerListRules::FailoverButtonsFor(const QList<FailoverRow> &rows)
{
    bool canEnable = false;
    bool canDisable = false;
    for (const FailoverRow &row : rows) {
        if (!row.busy) {
            canEnable = canEnable || !row.enabled;
            canDisable = canDisable || row.enabled;
        }
    }
    const bool any = !rows.isEmpty();
    // The actions on one server need exactly one selected row, and that row must not be busy.
    const bool single = rows.size() == 1 && !rows.first().busy;
    // The 0 is only a filler for when there is no single row; each use below is guarded by single.
    const int s = single ? rows.first().failoverStatus : 0;
    return {{QStringLiteral("delete"), any},
            {QStringLiteral("edit"), single},
            {QStringLiteral("enableBtn"), any && (canEnable || canDisable)},
            {QStringLiteral("enable"), any && canEnable},
            {QStringLiteral("disable"), any && canDisable},
            {QStringLiteral("advanced"), single && CMSAppUtil::IsFailoverNormalStatus(s)},
            {QStringLiteral("stopRecover"), single && s == FAILOVER_STS_RESTORING},
            {QStringLiteral("replace"), single && CMSAppUtil::IsUnderFailoverSts(s)}};
}

CMSServerListRules::ActionStates CMSServerListRules::ServerButtonsFor(const QList<ServerRow> &rows, bool someUsable,
                                                                     bool failoverAddon)
{
    bool canEnable = false;
    bool canDisable = false;
    bool canLock = false;
    bool canUnlock = false;
    for (const ServerRow &row : rows) {
        if (row.busy) {
            continue;
        }
        canEnable = canEnable || !row.enabled;
        canDisable = canDisable || row.enabled;
        // Locking needs a server that is enabled and online. A mixed selection can make both
        // "lockSelected" and "unlockSelected" usable, as one fitting row is enough for each.
        canLock = canLock || (row.enabled && row.online && !row.locked);
        canUnlock = canUnlock || (row.enabled && row.online && row.locked);
    }
    bool canStart = false;
    bool canStop = false;
    const bool single = rows.size() == 1 && !rows.first().busy;
    if (single) {
        const ServerRow &row = rows.first();
        // Starting and stopping are judged apart: starting by the failover status alone, stopping
        // by a manual reason or a manual status. Both stay false unless a single idle row is
        // selected.
        canStart = !CMSAppUtil::IsFailoverNormalStatus(row.failoverStatus);
        canStop = row.failoverReason == FAILOVER_REASON_MANUAL || row.failoverStatus == FAILOVER_STS_MANUAL;
    }
    ActionStates states;
    // These do not depend on the selection and stay usable even when nothing is selected.
    for (const char *always : {"lockBtn", "lockAll", "unlockAll", "add", "addServer", "addBatch"}) {
        states.insert(QString::fromLatin1(always), true);
    }
    // "lock" and "unlock" follow the caller's someUsable, while "lockSelected" and
    // "unlockSelected" below follow the selected rows.
    states.insert(QStringLiteral("lock"), someUsable);
    states.insert(QStringLiteral("unlock"), someUsable);
    states.insert(QStringLiteral("delete"), !rows.isEmpty());
    states.insert(QStringLiteral("enableBtn"), !rows.isEmpty() && (canEnable || canDisable));
    states.insert(QStringLiteral("edit"), single);
    states.insert(QStringLiteral("startFailover"), canStart && failoverAddon);
    states.insert(QStringLiteral("stopFailover"), canStop && failoverAddon);
    // The menu button is usable when at least one of its two failover entries is, so it does not
    // open onto disabled entries only.
    states.insert(QStringLiteral("advanced"), (canStart || canStop) && failoverAddon);
    states.insert(QStringLiteral("enable"), canEnable);
    states.insert(QStringLiteral("disable"), canDisable);
    states.insert(QStringLiteral("lockSelected"), canLock);
    states.insert(QStringLiteral("unlockSelected"), canUnlock);
    return states;
}

// Describes the form the counts must have, in the JSON terms of a type and its required members.
// By status, the keys are the ones CountCategories sets to 0 at its start, so a key added there
// belongs here too; by model, only the total "-1" can be required.
Json::Value CMSServerListRules::CategRule(const char *statusCateg, bool byStatus)
{
    Json::Value counts(Json::objectValue);
    counts["type"] = "object";
    counts["-1"] = "int";
    if (byStatus) {
        for (const char *key : {"0", "1", "3", "18", "15", "22"}) {
            counts[key] = "int";
        }
    }
    Json::Value rule(Json::objectValue);
    rule["type"] = "object";
    // The status name comes from the caller because the two lists file their counts under
    // different names; the model name is the same for both.
    rule["required"][byStatus ? statusCateg : CMSServerListRulesFile::kModelCateg] = std::move(counts);
    return rule;
}
