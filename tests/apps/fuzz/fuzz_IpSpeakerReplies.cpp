// The IP speaker list's replies on arbitrary input: the text as the data of an "Enum" reply
// (speaker records, each filled into a row as the list fills it), as the count reply checked
// against the status category's rule, and as the vendor and model reply. Every role a record
// fills has the type the rows read it with, texts within their bound; the journal's copy of a
// record holds no password; the entry of a record is one of the four; the vendor list is bounded
// and its pairs are texts. The same text as the data of a broadcast "Enum" reply (tasks, each
// into a row and back) and of the audio pattern "List" reply: a task's texts within their bounds,
// a schedule empty or one digit per half hour, the task unchanged through its record and its row,
// an id list bounded and of decimal ids, the row's painted texts (kind, time, days, count) bounded. And as a group "Enum" reply and a group push: groups
// bounded in count, members and texts, into rows; a push of the groups just read, in their own
// form, tells nothing new, and one with a group renamed does. And as a "GetCap" reply: the
// capabilities of a model, its audio formats known and distinct, its gain and time server
// choices bounded, its range in order, its account texts within their bound and the journal's
// copy of the reply without the model's password; the same text as a page's export
// collected into "Save" parameters whose log text never holds the password. And as a poll answer
// of the LAN search: records bounded in count and text, their ports shown as a number or "N/A".
#include <QCoreApplication>
#include <QStandardItem>
#include <QMap>
#include <QStandardItemModel>

#include <json/json.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "apps/ipspeaker/IpSpeakerBroadcastListDelegate.h"
#include "apps/ipspeaker/IpSpeakerBroadcastRules.h"
#include "apps/ipspeaker/IpSpeakerDefs.h"
#include "apps/ipspeaker/IpSpeakerEditorRules.h"
#include "apps/ipspeaker/IpSpeakerGrpRules.h"
#include "apps/ipspeaker/IpSpeakerRules.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"

namespace {

using FuzzSupport::Require;

void RequireText(const QStandardItem &item, int role)
{
    const QVariant value = item.data(role);
    Require(value.type() == QVariant::String &&
            value.toString().toUtf8().size() <= int(IpSpeakerRules::kMaxTextBytes));
}

void RequireRecord(const Json::Value &record)
{
    QStandardItem item;
    IpSpeakerRules::FillItem(&item, record);
    for (int role :
         {IPSPK_ROLE_NAME, IPSPK_ROLE_VENDOR, IPSPK_ROLE_MODEL, IPSPK_ROLE_HOSTNAME, IPSPK_ROLE_USERNAME,
          IPSPK_ROLE_PASSWORD, IPSPK_ROLE_AUDIO_OUT_GAIN, IPSPK_ROLE_TIME_SERVER}) {
        RequireText(item, role);
    }
    for (int role :
         {IPSPK_ROLE_ID, IPSPK_ROLE_PORT, IPSPK_ROLE_STATUS, IPSPK_ROLE_STATUS_FLAGS, IPSPK_ROLE_AUDIO_TYPE,
          IPSPK_ROLE_LIVEVIEW_AUDIO_SOURCE, IPSPK_ROLE_PAIRED_CAM_ID, IPSPK_ROLE_OWNER_CRV_ID}) {
        Require(item.data(role).type() == QVariant::Int);
    }
    for (int role : {IPSPK_ROLE_ENABLED, IPSPK_ROLE_KEEP_OUTPUT_SETTING, IPSPK_ROLE_PAIRED_CAM_ENABLED}) {
        Require(item.data(role).type() == QVariant::Bool);
    }
    Require(!item.data(IPSPK_ROLE_EXPANDED).isValid() && !item.data(IPSPK_ROLE_SNAPSHOT).isValid());
    Require(VTRYJson::FindMember(IpSpeakerRules::RecordForLog(record), "password") == nullptr);
    const int entry = IpSpeakerRules::EntryOf(record);
    Require(entry >= 0 && entry <= 3);
}

void RequireIds(const QStringList &ids)
{
    Require(ids.size() <= IpSpeakerBroadcastRules::kMaxTargetIds);
    for (const QString &id : ids) {
        bool ok = false;
        Require(id.toInt(&ok) >= 0 && ok);
    }
}

// The longest day name or kind of task the catalogue holds is far shorter.
constexpr int kMaxDayNameChars = 64;

void RequireTask(const IpSpeakerBroadcastTask &task)
{
    using Rules = IpSpeakerBroadcastRules;
    Require(task.name.toUtf8().size() <= int(Rules::kMaxTextBytes));
    Require(task.weeklyTime.toUtf8().size() <= int(Rules::kMaxTextBytes));
    Require(task.schedule.isEmpty() || task.schedule.size() == Rules::kScheduleDigits);
    for (QChar c : task.schedule) {
        Require(c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    }
    Require(task.deviceIds.toUtf8().size() <= int(Rules::kMaxIdsBytes));
    Require(task.allDeviceCrvIds.toUtf8().size() <= int(Rules::kMaxIdsBytes));
    // The record the editors send reads back as the same task, and so does a row.
    Require(Rules::Read(Rules::ToJson(task)) == task);
    QStandardItemModel model;
    auto *item = new QStandardItem;
    Rules::FillItem(item, task, QString(), QString());
    model.appendRow(item);
    Require(Rules::TaskOf(model.index(0, 0)) == task);
    // The row's painted texts: the kind, the expanded time and count, the days; each bounded.
    const QModelIndex row = model.index(0, 0);
    const QStringList values = IpSpeakerBroadcastListDelegate::ExpandedValuesOf(row);
    Require(values.size() == 2 && values.at(1) == QString::number(task.times));
    Require(values.at(0).size() <= 8 * kMaxDayNameChars + int(Rules::kMaxTextBytes));
    Require(IpSpeakerBroadcastListDelegate::GetWeeklyDaysString(task.weeklyDay).size() <= 8 * kMaxDayNameChars);
    Require(IpSpeakerBroadcastListDelegate::GetTypeString(row).size() <= kMaxDayNameChars);
    RequireIds(Rules::SpeakerIdList(task.deviceIds, task.allDeviceCrvIds,
                                    [](int crvId) { return QList<int>{crvId, crvId + 1}; }));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::AppOf<QCoreApplication>();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0) {
        return 0;
    }
    // The list's records, at most as many as the list keeps.
    const Json::Value &records = VTRYJson::MemberOrNull(value, "ipSpeakers");
    if (records.isArray()) {
        const Json::ArrayIndex count =
            std::min(records.size(), Json::ArrayIndex(IpSpeakerRules::kMaxSpeakers));
        for (Json::ArrayIndex i = 0; i < count; ++i) {
            RequireRecord(records[i]);
        }
    }
    RequireRecord(value);
    // The counts: a reply the rule refuses gives way to the empty data, which the rule takes.
    const Json::Value rule = IpSpeakerRules::GetJsonCategRule();
    const bool valid = VTRYJson::Validate(rule, value) == 0;
    Require(!valid || VTRYJson::MemberOrNull(value, IpSpeakerRules::kStatusCateg).isObject());
    Require(VTRYJson::Validate(rule, IpSpeakerRules::CreateEmptyCateg()) == 0);
    // The vendors and models.
    const QList<QPair<QString, QString>> pairs = IpSpeakerRules::ReadVendorModels(value);
    Require(pairs.size() <= IpSpeakerRules::kMaxVendorModels);
    for (const auto &pair : pairs) {
        Require(pair.first.toUtf8().size() <= int(IpSpeakerRules::kMaxTextBytes));
        Require(pair.second.toUtf8().size() <= int(IpSpeakerRules::kMaxTextBytes));
    }
    // The speaker groups.
    QList<BorvIpSpeakerGrpInfo> groups;
    IpSpeakerGrpRules::ReadGroups(value, &groups);
    Require(groups.size() <= IpSpeakerGrpRules::kMaxGroups);
    QMap<int, BorvIpSpeakerGrpInfo> held;
    Json::Value pushed(Json::arrayValue);
    for (const BorvIpSpeakerGrpInfo &group : groups) {
        Require(group.members.size() <= IpSpeakerGrpRules::kMaxMembers);
        Require(group.name.toUtf8().size() <= IpSpeakerGrpRules::kMaxTextBytes);
        Require(group.description.toUtf8().size() <= IpSpeakerGrpRules::kMaxTextBytes);
        QStandardItem item;
        IpSpeakerGrpRules::FillItem(&item, group);
        Require(item.data(IPSPK_GRP_ROLE_ID).type() == QVariant::Int && !item.data(IPSPK_GRP_ROLE_SNAPSHOT).isValid());
        if (held.contains(group.id) || pushed.size() >= 50) {
            continue;
        }
        held.insert(group.id, group);
        Json::Value record(Json::objectValue);
        record["id"] = group.id;
        record["name"] = group.name.toStdString();
        record["description"] = group.description.toStdString();
        record["pairedCamId"] = group.pairedCamId;
        Json::Value &members = record["grpIpSpeakers"] = Json::Value(Json::arrayValue);
        for (const BorvIpSpeakerInfo &member : group.members) {
            Json::Value entry(Json::objectValue);
            entry["crvId"] = member.ownerCrvId;
            entry["ipSpeakerId"] = member.id;
            entry["ipSpeakerIdOnRec"] = member.idOnRec;
            entry["ipSpeakerName"] = member.name.toStdString();
            entry["role"] = member.role;
            members.append(entry);
        }
        pushed.append(record);
    }
    IpSpeakerGrpRules::PushChangesNothing(value, held);
    if (!pushed.empty()) {
        Json::Value push(Json::objectValue);
        push["ipSpeakerGrpRecord"]["updData"]["data"]["ipSpeakerGrps"] = pushed;
        Require(IpSpeakerGrpRules::PushChangesNothing(push, held));
        const QString name = held.value(JsonIn(pushed[0], "id", 0)).name;
        push["ipSpeakerGrpRecord"]["updData"]["data"]["ipSpeakerGrps"][0]["name"] =
            name == QLatin1String("x") ? "y" : "x";
        Require(!IpSpeakerGrpRules::PushChangesNothing(push, held));
    }
    // The broadcast tasks and audio patterns.
    QList<IpSpeakerBroadcastTask> tasks;
    const bool isList = IpSpeakerBroadcastRules::ReadTasks(value, &tasks);
    Require(tasks.size() <= IpSpeakerBroadcastRules::kMaxTasks && (isList || tasks.isEmpty()));
    for (const IpSpeakerBroadcastTask &task : tasks) {
        RequireTask(task);
    }
    RequireTask(IpSpeakerBroadcastRules::Read(value));
    const QList<IpSpeakerAudioPattern> patterns = IpSpeakerBroadcastRules::ReadPatterns(value);
    Require(patterns.size() <= IpSpeakerBroadcastRules::kMaxPatterns);
    for (const IpSpeakerAudioPattern &pattern : patterns) {
        Require(pattern.name.toUtf8().size() <= int(IpSpeakerBroadcastRules::kMaxTextBytes));
        Require(pattern.fmt.toUtf8().size() <= int(IpSpeakerBroadcastRules::kMaxTextBytes));
        // What the preview hands the player: that id, on the host, a listed pattern's file.
        const AudioPatternInfo info = IpSpeakerBroadcastRules::PatternInfo(patterns, pattern.id);
        Require(info.id == pattern.id && info.serverId == 0);
        Require(info.fileName.toUtf8().size() <= 2 * int(IpSpeakerBroadcastRules::kMaxTextBytes));
    }
    // A model's capabilities.
    const IpSpeakerEditorRules::SpeakerCap cap =
        IpSpeakerEditorRules::ReadCap(IpSpeakerEditorRules::CapOfReply(value));
    Require(cap.audioCodecs.size() <= 5);
    for (int i = 0; i < cap.audioCodecs.size(); ++i) {
        Require(!IpSpeakerEditorRules::GetAudioCapString(cap.audioCodecs[i]).isEmpty() &&
                cap.audioCodecs.indexOf(cap.audioCodecs[i]) == i);
    }
    Require(cap.gains.size() <= IpSpeakerEditorRules::kMaxChoices &&
            cap.timeServers.size() <= IpSpeakerEditorRules::kMaxChoices && cap.gainRangeMin <= cap.gainRangeMax);
    for (const QStringList &texts : {cap.gains, cap.timeServers}) {
        for (const QString &text : texts) {
            Require(!text.isEmpty() && text.toUtf8().size() <= int(IpSpeakerRules::kMaxTextBytes));
        }
    }
    Require(cap.defaultUser.toUtf8().size() <= int(IpSpeakerRules::kMaxTextBytes) &&
            cap.defaultPassword.toUtf8().size() <= int(IpSpeakerRules::kMaxTextBytes));
    // The journal's copy of a capability reply never holds the model's password.
    Json::Value capLogged;
    Require(VTRYJson::Parse(IpSpeakerEditorRules::CapLogText(value), capLogged) == 0 &&
            !(capLogged.isObject() && capLogged.isMember("speakerCap") && capLogged["speakerCap"].isObject() &&
              capLogged["speakerCap"].isMember("defPass")));
    // A poll's answer of the LAN search: bounded records, ports as the table shows them.
    int received = 0;
    bool alive = false;
    const QList<IpSpeakerSearchData> found = IpSpeakerEditorRules::ReadSearchReply(value, received, alive);
    Require(found.size() <= IpSpeakerEditorRules::kMaxSearchResults && received >= found.size());
    for (const IpSpeakerSearchData &result : found) {
        Require(result.ip.toUtf8().size() <= int(IpSpeakerRules::kMaxTextBytes) &&
                result.mac.toUtf8().size() <= int(IpSpeakerRules::kMaxTextBytes));
        const QString port = IpSpeakerEditorRules::PortText(result.port);
        Require(result.port >= 1 && result.port <= 65535 ? port.toInt() == result.port : port.toInt() == 0);
    }
    // The save parameters' log text.
    Json::Value logged;
    const Json::Value params = IpSpeakerEditorRules::SaveParams(0, false, value, value);
    Require(VTRYJson::Parse(IpSpeakerEditorRules::LogText(params), logged) == 0 && !logged.isMember("password"));
    return 0;
}
