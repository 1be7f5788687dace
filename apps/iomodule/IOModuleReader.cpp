/*
 * Reduces server JSON to records whose members have known types, by two routes that share one
 * table of names and kinds. ReadModule and ReadPort copy what fits into a new object, while
 * TakeModules and TakeModule remove in place what does not fit; ReadModules copies the array and
 * then takes the second route. Both must judge a kind alike, so a change to Copy needs its match
 * in TakeMember. The cleaned records feed ItemRoles, whose values CvtJsonValToStdItem writes to a
 * list item.
 */
#include "apps/iomodule/IOModuleReader.h"

#include <QStandardItem>

#include <cstring>
#include <iterator>
#include <vector>

#include "apps/iomodule/IOModuleDefs.h"
#include "core/JsonQtModel.h"
#include "core/VTRYJson.h"
#include "storeutil/StatusStrUtils.h"

namespace IOModuleReaderFile {

enum Kind
{
    KIND_INT,
    KIND_BOOL,
    KIND_TEXT,
    KIND_PLAIN,
};

// One row of a reading table; name points at a string literal, so nobody has to own or free it.
struct Member
{
    const char *name;
    Kind kind;
};

// The members of a record; "io_list" is read apart.
const Member kMembers[] = {
    {"id", KIND_INT},
    {"enabled", KIND_BOOL},
    {"name", KIND_TEXT},
    {"vendor", KIND_TEXT},
    {"model", KIND_TEXT},
    {"hostname", KIND_TEXT},
    {"port", KIND_INT},
    {"path", KIND_PLAIN},
    {"username", KIND_TEXT},
    {"password", KIND_TEXT},
    {"update_time", KIND_PLAIN},
    {"owner_crv_id", KIND_INT},
    {"id_on_rec_server", KIND_INT},
    {"status_on_rec_server", KIND_PLAIN},
    {"status_flags", KIND_PLAIN},
    {"status", KIND_INT},
    {"cap_file_path", KIND_PLAIN},
    {"is_deleted", KIND_PLAIN},
    {"enable_ntp", KIND_BOOL},
    {"time_server", KIND_TEXT},
};

std::string Cut(const Json::Value &text)
{
    return VTRYJson::Utf8Prefix(text, IOModuleReader::kMaxTextBytes);
}

// isInt looks at the value rather than the stored type: 80.0 and an unsigned 80 pass, 80.5 and
// 3000000000 do not. The bool test keeps true from being read as 1.
bool IsInt(const Json::Value &value)
{
    return value.isInt() && !value.isBool();
}

// Writes nothing when the member does not fit its kind, so a misfit leaves no key behind and later
// reads fall back to their defaults.
void Copy(const Json::Value &from, Json::Value &to, const char *name, Kind kind)
{
    const Json::Value *member = VTRYJson::FindMember(from, name);
    if (!member) {
        return;
    }
    switch (kind) {
    case KIND_INT:
        if (IsInt(*member)) {
            to[name] = member->asInt();
        }
        break;
    case KIND_BOOL:
        if (member->isBool()) {
            to[name] = member->asBool();
        } else if (IsInt(*member)) {
            // A flag sent as a number is taken by its truth: 0 is false, 1, 2 or -1 are true.
            to[name] = member->asInt() != 0;
        }
        break;
    case KIND_TEXT:
        if (member->isString()) {
            to[name] = Cut(*member);
        }
        break;
    case KIND_PLAIN:
        if (member->isString()) {
            to[name] = Cut(*member);
        } else if (!member->isObject() && !member->isArray()) {
            to[name] = *member;
        }
        break;
    }
}

// The member named so, or null; looked up in place.
Json::Value *Find(Json::Value &object, const char *name)
{
    // FindMember hands back a const pointer; object itself is not const here, so writing through
    // the result is allowed.
    return const_cast<Json::Value *>(VTRYJson::FindMember(object, name));
}

// A member read in place with its kind, as Copy reads it: false when it goes (another type).
bool TakeMember(Json::Value &member, Kind kind)
{
    switch (kind) {
    case KIND_INT:
        if (!IsInt(member)) {
            return false;
        }
        // An integer stored as unsigned or real is rewritten as int, so 80.0 becomes 80 just as
        // Copy would store it.
        if (member.type() != Json::intValue) {
            member = member.asInt();
        }
        return true;
    case KIND_BOOL:
        if (member.isBool()) {
            return true;
        }
        if (!IsInt(member)) {
            return false;
        }
        member = member.asInt() != 0;
        return true;
    case KIND_TEXT:
    case KIND_PLAIN:
        if (member.isString()) {
            const char *begin = nullptr;
            const char *end = nullptr;
            // getString points into the value, so a text within the limit is measured without a
            // copy and left untouched. The length is in bytes, not characters.
            if (!member.getString(&begin, &end) || !begin || size_t(end - begin) > IOModuleReader::kMaxTextBytes) {
                member = Cut(member);
            }
            return true;
        }
        // Only values that are not strings get here: a text member goes, a plain one stays unless
        // it is an object or array.
        return kind == KIND_PLAIN && !member.isObject() && !member.isArray();
    }
    return false;
}

// "io_list" is kept apart from the members; every other name not among them goes.
const Member *MemberNamed(const char *name, const Member *members, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (std::strcmp(members[i].name, name) == 0) {
            return &members[i];
        }
    }
    return nullptr;
}

// An object read in place: each member of the list kept when it has its kind, the rest removed;
// "io_list" (of a record) is left for its own reading when it is an array.
void TakeRecord(Json::Value &object, const Member *members, size_t count, bool withPorts = true)
{
    // Names are gathered first and removed after the loop, because erasing the current member
    // would invalidate the iterator.
    std::vector<std::string> gone;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const char *name = it.memberName();
        const Member *member = MemberNamed(name, members, count);
        // TakeMember may rewrite the value as well as judge it. With ports wanted, {"port": "80",
        // "x": 1, "io_list": {}} loses all three members: a wrong type, an unknown name and a list
        // that is no array.
        if (member ? !TakeMember(*it, member->kind)
                   : !(withPorts && std::strcmp(name, "io_list") == 0 && it->isArray())) {
            gone.emplace_back(name);
        }
    }
    for (const std::string &name : gone) {
        object.removeMember(name);
    }
}

// Has to match the Copy calls in ReadPort, name and kind alike, or copied ports would differ from
// those read in place.
const Member kPortMembers[] = {
    {"idx", KIND_INT}, {"name", KIND_TEXT}, {"io_type", KIND_INT}, {"current_state", KIND_INT},
    {"trigger_state", KIND_BOOL},
};

// The ports of a record read in place: at most kMaxPorts, those that are no object left out.
void TakePorts(Json::Value &ports)
{
    // The limit applies before misfits are dropped: of 300 entries the first 256 are looked at,
    // and if 6 of those are no objects, 250 remain.
    if (ports.size() > IOModuleReader::kMaxPorts) {
        ports.resize(IOModuleReader::kMaxPorts);
    }
    Json::ArrayIndex kept = 0;
    for (Json::ArrayIndex i = 0; i < ports.size(); ++i) {
        Json::Value &port = ports[i];
        if (!port.isObject()) {
            continue;
        }
        // With false, an "io_list" inside a port counts as an unknown name and is removed.
        TakeRecord(port, kPortMembers, std::size(kPortMembers), false);
        // Swapping moves a port down without copying its tree; the misfit lands behind the kept
        // ones, where the last resize cuts it off.
        if (kept != i) {
            ports[kept].swap(port);
        }
        ++kept;
    }
    ports.resize(kept);
}

QString Text(const Json::Value &record, const char *name)
{
    return QString::fromStdString(JsonIn(record, name, ""));
}

}  // namespace IOModuleReaderFile

const std::set<std::string> &IOModuleReader::Fields()
{
    // Built once, on the first call, and the language makes other threads wait for it. Names come
    // from the table, so a new row there appears here too.
    static const std::set<std::string> fields = [] {
        std::set<std::string> names;
        for (const IOModuleReaderFile::Member &member : IOModuleReaderFile::kMembers) {
            names.insert(member.name);
        }
        names.insert("io_list");
        return names;
    }();
    return fields;
}

Json::Value IOModuleReader::ReadPort(const Json::Value &port)
{
    using namespace IOModuleReaderFile;
    if (!port.isObject()) {
        return Json::Value();
    }
    Json::Value out(Json::objectValue);
    Copy(port, out, "idx", KIND_INT);
    Copy(port, out, "name", KIND_TEXT);
    Copy(port, out, "io_type", KIND_INT);
    Copy(port, out, "current_state", KIND_INT);
    Copy(port, out, "trigger_state", KIND_BOOL);
    return out;
}

Json::Value IOModuleReader::ReadModule(const Json::Value &record)
{
    using namespace IOModuleReaderFile;
    if (!record.isObject()) {
        return Json::Value();
    }
    Json::Value out(Json::objectValue);
    for (const Member &member : kMembers) {
        Copy(record, out, member.name, member.kind);
    }
    const Json::Value *ports = VTRYJson::FindMember(record, "io_list");
    if (ports && ports->isArray()) {
        Json::Value list(Json::arrayValue);
        const Json::ArrayIndex count = std::min(ports->size(), kMaxPorts);
        for (Json::ArrayIndex i = 0; i < count; ++i) {
            const Json::Value port = ReadPort((*ports)[i]);
            // Only a non-object reads as null; an empty object, or one whose members all misfit,
            // still counts as a port.
            if (!port.isNull()) {
                list.append(port);
            }
        }
        out["io_list"] = list;
    }
    return out;
}

Json::Value IOModuleReader::ReadModules(const Json::Value &array)
{
    Json::Value out(Json::arrayValue);
    if (array.isArray()) {
        // The copy is of the whole array, beyond the limit too, and the caller's data stays as it
        // was.
        out = array;
        TakeModules(out);
    }
    return out;
}

void IOModuleReader::TakeModules(Json::Value &array)
{
    using namespace IOModuleReaderFile;
    if (!array.isArray()) {
        array = Json::Value(Json::arrayValue);
        return;
    }
    if (array.size() > kMaxModules) {
        array.resize(kMaxModules);
    }
    // Records that are no object leave the list; the others keep their place in it.
    Json::ArrayIndex kept = 0;
    for (Json::ArrayIndex i = 0; i < array.size(); ++i) {
        Json::Value &record = array[i];
        if (!TakeModule(record)) {
            continue;
        }
        // For [A, 7, B], B is found at i = 2 with kept = 1: it is swapped to place 1, the 7 goes
        // to place 2, and resizing to 2 drops it.
        if (kept != i) {
            array[kept].swap(record);
        }
        ++kept;
    }
    array.resize(kept);
}

bool IOModuleReader::TakeModule(Json::Value &record)
{
    using namespace IOModuleReaderFile;
    if (!record.isObject()) {
        return false;
    }
    // Has to run first: it removes an "io_list" that is no array, and it would leave the ports
    // themselves unread.
    TakeRecord(record, kMembers, std::size(kMembers));
    Json::Value *ports = Find(record, "io_list");
    if (ports && ports->isArray()) {
        TakePorts(*ports);
    }
    return true;
}

Json::Value IOModuleReader::ReadEnumReply(const Json::Value &data)
{
    return ReadModules(VTRYJson::MemberOrNull(data, "modules"));
}

Json::Value IOModuleReader::TakeEnumReply(Json::Value &data)
{
    Json::Value modules(Json::arrayValue);
    if (data.isObject()) {
        // Takes the list out of data, so a second call on the same reply gives an empty array. If
        // the member is missing, modules keeps its empty array.
        data.removeMember("modules", &modules);
    }
    TakeModules(modules);
    return modules;
}

int IOModuleReader::StatusOf(const Json::Value &record)
{
    return JsonIn(record, "status", int(IOMOD_STATUS_DISCONNECTED));
}

QMap<int, QVariant> IOModuleReader::ItemRoles(const Json::Value &record)
{
    using IOModuleReaderFile::Text;
    QMap<int, QVariant> roles;
    const QString name = Text(record, "name");
    const QString hostname = Text(record, "hostname");
    const int id = JsonIn(record, "id", 0);
    const Json::Value &ports = VTRYJson::MemberOrNull(record, "io_list");
    roles.insert(IOMOD_ROLE_STATUS, StatusOf(record));
    roles.insert(IOMOD_ROLE_NAME, name);
    roles.insert(IOMOD_ROLE_PORT_COUNT, ports.isArray() ? int(ports.size()) : 0);
    roles.insert(IOMOD_ROLE_HOSTNAME, hostname);
    roles.insert(IOMOD_ROLE_PORT, JsonIn(record, "port", 0));
    roles.insert(IOMOD_ROLE_OWNER_CRV_ID, JsonIn(record, "owner_crv_id", 0));
    roles.insert(IOMOD_ROLE_MODEL, Text(record, "model"));
    // Without an array this role is an invalid QVariant, while the port count role says 0 as it
    // does for an empty array.
    roles.insert(IOMOD_ROLE_IO_LIST, ports.isArray() ? VTRYJson::ToQVariant(ports) : QVariant());
    roles.insert(IOMOD_ROLE_VENDOR, Text(record, "vendor"));
    roles.insert(IOMOD_ROLE_USERNAME, Text(record, "username"));
    roles.insert(IOMOD_ROLE_PASSWORD, Text(record, "password"));
    roles.insert(IOMOD_ROLE_ID, id);
    roles.insert(IOMOD_ROLE_ID_ON_REC_SERVER, JsonIn(record, "id_on_rec_server", 0));
    roles.insert(IOMOD_ROLE_ENABLED, JsonIn(record, "enabled", false));
    roles.insert(IOMOD_ROLE_ENABLE_NTP, JsonIn(record, "enable_ntp", false));
    roles.insert(IOMOD_ROLE_TIME_SERVER, Text(record, "time_server"));
    // Case folding gives "Door" and "door" the same sort key.
    roles.insert(IOMOD_ROLE_SORT_NAME, name.toCaseFolded());
    roles.insert(IOMOD_ROLE_SORT_IP, GetIpWithoutDots(hostname));
    roles.insert(IOMOD_ROLE_SORT_ADD_ORDER, id);
    return roles;
}

void IOModuleReader::CvtJsonValToStdItem(const Json::Value &record, QStandardItem *item)
{
    if (!item) {
        return;
    }
    const QMap<int, QVariant> roles = ItemRoles(record);
    for (auto it = roles.constBegin(); it != roles.constEnd(); ++it) {
        // Equal values are skipped, so an unchanged record causes no change signal. A role not yet
        // set reads as an invalid QVariant, which differs from 0 or false, so defaults are written
        // the first time.
        if (item->data(it.key()) != it.value()) {
            item->setData(it.value(), it.key());
        }
    }
}

std::string IOModuleReader::LogText(const Json::Value &record)
{
    // A copy, so the caller's record keeps its password.
    Json::Value shown = record;
    // jsoncpp allows removeMember only on an object or null and raises an error for other types.
    if (shown.isObject()) {
        shown.removeMember("password");
    }
    return VTRYJson::Write(shown);
}
