#include "apps/lumenbox/LumenboxReader.h"

#include "core/VTRYJson.h"

namespace LumenboxReaderFile {

enum Kind
{
    KIND_INT,
    KIND_BOOL,
    KIND_TEXT,
};

struct Member
{
    const char *name;
    Kind kind;
};

const Member kMembers[] = {
    {"id", KIND_INT},          {"name", KIND_TEXT},      {"ip", KIND_TEXT},
    {"mask", KIND_TEXT},       {"gateway", KIND_TEXT},   {"dns", KIND_TEXT},
    {"dhcp", KIND_BOOL},       {"macAddr", KIND_TEXT},   {"platform", KIND_TEXT},
    {"version", KIND_TEXT},    {"maxch", KIND_INT},      {"enable", KIND_BOOL},
    {"status", KIND_INT},      {"crvStatus", KIND_INT},  {"lock", KIND_BOOL},
    {"defLayout", KIND_TEXT},  {"timezone", KIND_TEXT},  {"language", KIND_TEXT},
    {"capFlags", KIND_INT},    {"ownerCrvId", KIND_INT}, {"idOnRecServer", KIND_INT},
    {"vtryMinVer", KIND_TEXT},
};

bool IsInt(const Json::Value &value)
{
    return value.isInt() && !value.isBool();
}

std::string Cut(const std::string &text, size_t bytes)
{
    return VTRYJson::Utf8Prefix(text.data(), text.data() + text.size(), bytes);
}

QString Text(const Json::Value &object, const char *key)
{
    const Json::Value *member = VTRYJson::FindMember(object, key);
    if (!member || !member->isString()) {
        return QString();
    }
    return QString::fromStdString(Cut(member->asString(), LumenboxReader::kMaxTextBytes));
}

}  // namespace LumenboxReaderFile

Json::Value LumenboxReader::ReadDevice(const Json::Value &record)
{
    using namespace LumenboxReaderFile;
    if (!record.isObject()) {
        return Json::Value();
    }
    Json::Value out(Json::objectValue);
    for (const Member &m : kMembers) {
        const Json::Value *member = VTRYJson::FindMember(record, m.name);
        if (!member) {
            continue;
        }
        switch (m.kind) {
            case KIND_INT:
                if (IsInt(*member)) {
                    out[m.name] = member->asInt();
                }
                break;
            case KIND_BOOL:
                if (member->isBool()) {
                    out[m.name] = member->asBool();
                } else if (IsInt(*member)) {
                    out[m.name] = member->asInt() != 0;
                }
                break;
            case KIND_TEXT:
                if (member->isString()) {
                    out[m.name] = Cut(member->asString(), kMaxTextBytes);
                }
                break;
        }
    }
    return out;
}

Json::Value LumenboxReader::ReadDevices(const Json::Value &array)
{
    if (!array.isArray()) {
        return Json::Value();
    }
    Json::Value out(Json::arrayValue);
    for (const Json::Value &record : array) {
        if (out.size() >= kMaxDevices) {
            break;
        }
        if (record.isObject()) {
            out.append(ReadDevice(record));
        }
    }
    return out;
}

Json::Value LumenboxReader::ReadEnumReply(const Json::Value &data)
{
    return ReadDevices(VTRYJson::MemberOrNull(data, "LMX"));
}

int LumenboxReader::StatusOf(const Json::Value &device)
{
    return JsonIn(device, "status", 0);
}

bool LumenboxReader::IsConfiguring(int status)
{
    return status == STATUS_CONFIGURING || status == STATUS_CONFIGURING_2;
}

LumenboxReader::TIME_REPLY LumenboxReader::ReadTimeReply(const Json::Value &data,
                                                         QList<QPair<QString, QString>> &zones,
                                                         QString &timezone)
{
    using namespace LumenboxReaderFile;
    if (!data.isArray() || data.size() != 2) {
        return TIME_NOT_ARRAY;
    }
    const Json::Value &zoneData = VTRYJson::MemberOrNull(data[0], "data");
    const Json::Value &zoneList = VTRYJson::MemberOrNull(zoneData, "zonedata");
    const Json::Value &settings = VTRYJson::MemberOrNull(data[1], "data");
    if (!zoneList.isArray() || !settings.isObject()) {
        return TIME_INVALID;
    }
    QList<QPair<QString, QString>> read;
    for (const Json::Value &zone : zoneList) {
        if (read.size() >= int(kMaxZones)) {
            break;
        }
        if (zone.isObject()) {
            read.append(qMakePair(Text(zone, "display"), Text(zone, "value")));
        }
    }
    zones = read;
    timezone = Text(settings, "timezone");
    return TIME_OK;
}
