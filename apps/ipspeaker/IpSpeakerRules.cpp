#include "apps/ipspeaker/IpSpeakerRules.h"

#include <QStandardItem>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cstdlib>

#include "apps/ipspeaker/IpSpeakerDefs.h"
#include "core/JsonMemberIndex.h"
#include "core/VTRYJson.h"
#include "desktop/Privilege.h"
#include "store/PrivUtils.h"
#include "storeutil/SpeakerUtils.h"

namespace IpSpeakerRulesFile {

QString Text(const JsonMemberIndex &record, const char *key)
{
    // Converted from the member's own bytes, without a copy of them first.
    const Json::Value *member = record.Find(key);
    const char *begin = nullptr;
    const char *end = nullptr;
    if (!member || !member->isString() || !member->getString(&begin, &end) || !begin) {
        return QString(QLatin1String(""));
    }
    size_t size = static_cast<size_t>(end - begin);
    if (size > IpSpeakerRules::kMaxTextBytes) {
        // Cut before the character that crosses the bound, so no half character is left.
        size = IpSpeakerRules::kMaxTextBytes;
        while (size > 0 && (static_cast<unsigned char>(begin[size]) & 0xC0) == 0x80) {
            --size;
        }
    }
    return QString::fromUtf8(begin, static_cast<int>(size));
}

void Set(QStandardItem *item, int role, const QVariant &value, bool fresh = false)
{
    if (fresh) {
        item->setData(value, role);  // nothing to compare with
        return;
    }
    const QVariant current = item->data(role);
    if (!current.isValid() || current.userType() != value.userType() || current != value) {
        item->setData(value, role);
    }
}

int Rank(const std::string &key)
{
    const int entry = std::atoi(key.c_str());
    return entry >= 0 && entry <= 3 ? entry + 1 : 5;
}

constexpr int kNoneCountedFlags =
    IPSPK_FLAG_ACTIVATING | IPSPK_FLAG_STARTING | IPSPK_FLAG_DELETING | IPSPK_FLAG_CONFIGURING;

}  // namespace IpSpeakerRulesFile

const std::set<std::string> &IpSpeakerRules::Fields()
{
    static const std::set<std::string> fields{"id",
                                              "name",
                                              "vendor",
                                              "model",
                                              "hostname",
                                              "port",
                                              "username",
                                              "password",
                                              "status",
                                              "statusFlags",
                                              "enabled",
                                              "audioType",
                                              "audioOutGain",
                                              "isKeepOutputSetting",
                                              "liveviewAudioSource",
                                              "pairedCamEnabled",
                                              "pairedCamId",
                                              "timeServer",
                                              "ownerCrvId",
                                              "idOnRecServer",
                                              "ownerCrvIp",
                                              "ownerCrvPort",
                                              "enableNtp",
                                              "liveviewMode",
                                              "deleted",
                                              "updateTime"};
    return fields;
}

void IpSpeakerRules::FillItem(QStandardItem *item, const Json::Value &record)
{
    FillItem(item, JsonMemberIndex(record));
}

void IpSpeakerRules::FillItem(QStandardItem *item, const JsonMemberIndex &record)
{
    using namespace IpSpeakerRulesFile;
    if (!item) {
        return;
    }
    // A new item holds nothing yet: its values are set without reading each one first.
    const bool fresh = !item->data(IPSPK_ROLE_ID).isValid();
    Set(item, IPSPK_ROLE_ID, JsonIn(record, "id", 0), fresh);
    Set(item, IPSPK_ROLE_NAME, Text(record, "name"), fresh);
    Set(item, IPSPK_ROLE_VENDOR, Text(record, "vendor"), fresh);
    Set(item, IPSPK_ROLE_MODEL, Text(record, "model"), fresh);
    Set(item, IPSPK_ROLE_HOSTNAME, Text(record, "hostname"), fresh);
    Set(item, IPSPK_ROLE_PORT, JsonIn(record, "port", 0), fresh);
    Set(item, IPSPK_ROLE_USERNAME, Text(record, "username"), fresh);
    Set(item, IPSPK_ROLE_PASSWORD, Text(record, "password"), fresh);
    Set(item, IPSPK_ROLE_STATUS, JsonIn(record, "status", 0), fresh);
    Set(item, IPSPK_ROLE_STATUS_FLAGS, JsonIn(record, "statusFlags", 0), fresh);
    Set(item, IPSPK_ROLE_ENABLED, JsonIn(record, "enabled", false), fresh);
    Set(item, IPSPK_ROLE_AUDIO_TYPE, JsonIn(record, "audioType", 0), fresh);
    Set(item, IPSPK_ROLE_AUDIO_OUT_GAIN, Text(record, "audioOutGain"), fresh);
    Set(item, IPSPK_ROLE_KEEP_OUTPUT_SETTING, JsonIn(record, "isKeepOutputSetting", false), fresh);
    Set(item, IPSPK_ROLE_LIVEVIEW_AUDIO_SOURCE, JsonIn(record, "liveviewAudioSource", 0), fresh);
    Set(item, IPSPK_ROLE_PAIRED_CAM_ENABLED, JsonIn(record, "pairedCamEnabled", false), fresh);
    Set(item, IPSPK_ROLE_PAIRED_CAM_ID, JsonIn(record, "pairedCamId", 0), fresh);
    Set(item, IPSPK_ROLE_TIME_SERVER, Text(record, "timeServer"), fresh);
    Set(item, IPSPK_ROLE_OWNER_CRV_ID, JsonIn(record, "ownerCrvId", 0), fresh);
}

Json::Value IpSpeakerRules::RecordForLog(const Json::Value &record)
{
    Json::Value shown = record;
    if (shown.isObject()) {
        shown.removeMember("password");
    }
    return shown;
}

int IpSpeakerRules::EntryOf(const Json::Value &record)
{
    return SpeakerUtils::MapStatusToSpeakerListEntry(JsonIn(record, "status", 0));
}

int IpSpeakerRules::EntryOf(const JsonMemberIndex &record)
{
    return SpeakerUtils::MapStatusToSpeakerListEntry(JsonIn(record, "status", 0));
}

Json::Value IpSpeakerRules::GetJsonCategRule()
{
    Json::Value rule(Json::objectValue);
    rule["type"] = "object";
    rule["required"][kStatusCateg] = "object";
    return rule;
}

Json::Value IpSpeakerRules::CreateEmptyCateg()
{
    Json::Value empty(Json::objectValue);
    empty[kStatusCateg]["-1"] = 0;
    empty["total"] = 0;
    return empty;
}

bool IpSpeakerRules::StatusCategCompare(std::string a, std::string b)
{
    return IpSpeakerRulesFile::Rank(a) < IpSpeakerRulesFile::Rank(b);
}

IpSpeakerRules::Row IpSpeakerRules::RowOf(const QModelIndex &index)
{
    Row row;
    row.id = index.data(IPSPK_ROLE_ID).toInt();
    row.status = index.data(IPSPK_ROLE_STATUS).toInt();
    row.statusFlags = index.data(IPSPK_ROLE_STATUS_FLAGS).toInt();
    row.enabled = index.data(IPSPK_ROLE_ENABLED).toBool();
    return row;
}

IpSpeakerRules::Privileges IpSpeakerRules::CurrentPrivileges()
{
    Privileges privileges;
    if (!PrivUtils::HasMgrPriv()) {
        return privileges;
    }
    privileges.edit = PrivUtils::IsOperAllow(Privilege::PRIV_OPER_EDIT_SPEAKER);
    privileges.addDelete = PrivUtils::IsOperAllow(Privilege::PRIV_OPER_ADD_DEL_SPEAKER);
    privileges.enable = PrivUtils::IsOperAllow(Privilege::PRIV_OPER_ENABLE_SPEAKER);
    return privileges;
}

IpSpeakerRules::ButtonStates IpSpeakerRules::ButtonRule(const QList<Row> &rows, const Privileges &privileges)
{
    ButtonStates states;
    if (rows.isEmpty()) {
        return states;
    }
    bool blocked = false;
    bool someEnabled = false;
    bool someDisabled = false;
    for (const Row &row : rows) {
        blocked = blocked || row.status == IPSPK_STATUS_SERVER_DISCONNECTED;
        if (row.statusFlags <= 0) {
            (row.enabled ? someEnabled : someDisabled) = true;
        }
    }
    const bool change = !blocked && privileges.enable;
    states.enable = someDisabled && change;
    states.disable = someEnabled && change;
    states.enableMenu = (someEnabled || someDisabled) && change;
    states.edit = !blocked && privileges.edit && IsEditable(rows);
    states.del = !blocked && privileges.addDelete;
    return states;
}

bool IpSpeakerRules::IsEditable(const QList<Row> &rows)
{
    return rows.size() == 1 && rows.first().statusFlags == 0 &&
           rows.first().status != IPSPK_STATUS_ACTIVATING;
}

QString IpSpeakerRules::ChosenIds(const QString &method, const QList<Row> &rows)
{
    QStringList ids;
    for (const Row &row : rows) {
        if (row.statusFlags & IpSpeakerRulesFile::kNoneCountedFlags) {
            continue;
        }
        if ((method == QLatin1String("Enable") && row.enabled) ||
            (method == QLatin1String("Disable") && !row.enabled)) {
            continue;
        }
        ids.append(QString::number(row.id));
    }
    return ids.join(QLatin1Char(','));
}

Json::Value IpSpeakerRules::EditorData(const QModelIndex &index)
{
    if (!index.isValid()) {
        return Json::Value();
    }
    auto text = [&index](int role) { return index.data(role).toString().toStdString(); };
    Json::Value data(Json::objectValue);
    data["audioCodec"] = index.data(IPSPK_ROLE_AUDIO_TYPE).toInt();
    data["ip"] = text(IPSPK_ROLE_HOSTNAME);
    data["id"] = index.data(IPSPK_ROLE_ID).toInt();
    data["model"] = text(IPSPK_ROLE_MODEL);
    data["name"] = text(IPSPK_ROLE_NAME);
    data["password"] = text(IPSPK_ROLE_PASSWORD);
    data["port"] = index.data(IPSPK_ROLE_PORT).toInt();
    data["userName"] = text(IPSPK_ROLE_USERNAME);
    data["vendor"] = text(IPSPK_ROLE_VENDOR);
    data["audioOutGain"] = text(IPSPK_ROLE_AUDIO_OUT_GAIN);
    data["isKeepOutputSetting"] = index.data(IPSPK_ROLE_KEEP_OUTPUT_SETTING).toBool();
    data["liveviewAudioSource"] = index.data(IPSPK_ROLE_LIVEVIEW_AUDIO_SOURCE).toInt();
    data["isPairedCamEnabled"] = index.data(IPSPK_ROLE_PAIRED_CAM_ENABLED).toBool();
    data["pairedCamId"] = index.data(IPSPK_ROLE_PAIRED_CAM_ID).toInt();
    data["timeServer"] = text(IPSPK_ROLE_TIME_SERVER);
    return data;
}

QList<QPair<QString, QString>> IpSpeakerRules::ReadVendorModels(const Json::Value &data)
{
    QList<QPair<QString, QString>> pairs;
    const Json::Value &list = VTRYJson::MemberOrNull(data, "speaker");
    if (!list.isArray()) {
        return pairs;
    }
    const Json::ArrayIndex count = std::min(list.size(), Json::ArrayIndex(kMaxVendorModels));
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        const JsonMemberIndex pair(list[i]);
        pairs.append(qMakePair(IpSpeakerRulesFile::Text(pair, "vendor"), IpSpeakerRulesFile::Text(pair, "model_no")));
    }
    return pairs;
}
