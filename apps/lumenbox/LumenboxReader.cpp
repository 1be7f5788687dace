#include "apps/lumenbox/LumenboxReader.h"

#include "core/VTRYJson.h"
#include "storeutil/VersionUtils.h"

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

std::string Cut(const Json::Value &text, size_t bytes)
{
    return VTRYJson::Utf8Prefix(text, bytes);
}

QString Text(const Json::Value &object, const char *key)
{
    const Json::Value *member = VTRYJson::FindMember(object, key);
    if (!member || !member->isString()) {
        return QString();
    }
    return QString::fromStdString(Cut(*member, LumenboxReader::kMaxTextBytes));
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
                    out[m.name] = Cut(*member, kMaxTextBytes);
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

LMX_INFO LumenboxReader::ReadSearchRecord(const Json::Value &record)
{
    // Null for a record that is no object: every member then reads as its default.
    const Json::Value device = ReadDevice(record);
    const auto text = [&device](const char *key) { return QString::fromStdString(JsonIn(device, key, "")); };
    LMX_INFO info;
    info[QStringLiteral("name")] = text("name");
    info[QStringLiteral("ip")] = text("ip");
    info[QStringLiteral("mac")] = text("macAddr");
    info[QStringLiteral("mask")] = text("mask");
    info[QStringLiteral("gateway")] = text("gateway");
    const QString version = text("version");
    int major = 0, minor = 0, hotfix = 0, build = 0;
    const bool hasDns = VersionUtils::ParseVersion(version, major, minor, hotfix, build) && build > 2056;
    info[QStringLiteral("dns")] = hasDns ? text("dns") : QString();
    info[QStringLiteral("version")] = version;
    info[QStringLiteral("platform")] = text("platform");
    info[QStringLiteral("maxch")] = JsonIn(device, "maxch", 0);
    info[QStringLiteral("capFlags")] = JsonIn(device, "capFlags", 0);
    info[QStringLiteral("vtryMinVer")] = text("vtryMinVer");
    info[QStringLiteral("dhcp")] = JsonIn(device, "dhcp", false);
    info[QStringLiteral("lock")] = JsonIn(device, "lock", false);
    return info;
}

bool LumenboxReader::ReadSearchReply(const Json::Value &data, QList<LMX_INFO> &out)
{
    out.clear();
    const Json::Value &list = VTRYJson::MemberOrNull(data, "lmxList");
    if (!list.isArray()) {
        return false;
    }
    for (const Json::Value &record : list) {
        if (Json::ArrayIndex(out.size()) >= kMaxSearchRecords) {
            break;
        }
        out.append(ReadSearchRecord(record));
    }
    return true;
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

LumenboxReader::DeviceKeys LumenboxReader::KeysOf(const Json::Value &device)
{
    using LumenboxReaderFile::Text;
    DeviceKeys keys;
    keys.id = JsonIn(device, "id", 0);
    keys.status = StatusOf(device);
    keys.platform = JsonIn(device, "platform", "");
    const QString ip = Text(device, "ip");
    keys.texts = QStringList{Fold(ip), Fold(Text(device, "name")), Fold(Text(device, "platform")),
                             Fold(Text(device, "version"))};
    if (JsonIn(device, "dhcp", false)) {
        keys.texts << QStringLiteral("dhcp");
    }
    if (ip == QLatin1String("0.0.0.0")) {
        keys.texts << QStringLiteral("unknown");
    }
    return keys;
}

QVector<LumenboxReader::DeviceKeys> LumenboxReader::ReadKeys(const Json::Value &devices)
{
    QVector<DeviceKeys> out;
    if (!devices.isArray()) {
        return out;
    }
    out.reserve(int(qMin(devices.size(), kMaxDevices)));
    for (const Json::Value &device : devices) {
        out.append(KeysOf(device));
    }
    return out;
}

QString LumenboxReader::Fold(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const uint folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, text.at(i + 1)));
            out.append(QChar(QChar::highSurrogate(folded)));
            out.append(QChar(QChar::lowSurrogate(folded)));
            ++i;
        } else {
            out.append(c.toCaseFolded());
        }
    }
    return out;
}

bool LumenboxReader::MatchesFolded(const DeviceKeys &keys, const QString &folded)
{
    if (folded.isEmpty()) {
        return true;
    }
    for (const QString &text : keys.texts) {
        if (text.contains(folded, Qt::CaseSensitive)) {
            return true;
        }
    }
    return false;
}

bool LumenboxReader::MatchesKeyword(const DeviceKeys &keys, const QString &keyword)
{
    return MatchesFolded(keys, Fold(keyword));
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
