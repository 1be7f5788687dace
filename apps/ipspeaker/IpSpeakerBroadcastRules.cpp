/*
 * Carries a broadcast task between three forms: the server's JSON record, the task struct and the
 * roles of a list row. Read goes from JSON to the struct, FillItem to a row, TaskOf back to the
 * struct and ToJson to JSON, so a field left out of one of them is lost on the way to the editors.
 * Sizes are bounded on the way in; ToJson and JoinIds write what they are given. The id and target
 * texts come in two overloads, one with a lookup function and one that looks in the global source
 * list.
 */
#include "apps/ipspeaker/IpSpeakerBroadcastRules.h"

#include <QStandardItem>
#include <QVariant>

#include <algorithm>

#include "core/VTRYJson.h"
#include "player/audio/AudioPatternUtils.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"

namespace IpSpeakerBroadcastRulesFile {

// A text of at most maxBytes bytes as UTF-8: bytes that are no UTF-8 become replacement
// characters, which take more bytes than they replace, so the bound holds for the decoded text.
QString Bounded(const std::string &bytes, size_t maxBytes)
{
    // Decodes first and then measures character by character, so a cut never splits one. With
    // maxBytes 1024, 1023 ASCII letters and then a two-byte letter would make 1025, so the text is
    // cut to the 1023 letters.
    QString text = QString::fromUtf8(bytes.data(), int(bytes.size()));
    int size = 0;
    for (int i = 0; i < text.size(); ++i) {
        // A surrogate pair is two QChars but one character of four UTF-8 bytes. A surrogate
        // without its partner counts as three.
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const uint code = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        const int width = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
        // Tested before the width is added: a text of exactly maxBytes stays whole, and i is still
        // the start of the character that does not fit.
        if (size_t(size + width) > maxBytes) {
            text.truncate(i);
            break;
        }
        size += width;
        // Steps over the low half of a pair, already counted with its high half.
        i += pair ? 1 : 0;
    }
    return text;
}

QString Text(const Json::Value &record, const char *key)
{
    return Bounded(JsonIn(record, key, ""), IpSpeakerBroadcastRules::kMaxTextBytes);
}

// A text that is of use only whole (an id list): empty when it is longer than maxBytes.
QString Whole(const Json::Value &record, const char *key, size_t maxBytes)
{
    const std::string bytes = JsonInWhole(record, key, maxBytes);
    const QString text = QString::fromUtf8(bytes.data(), int(bytes.size()));
    // Measured again after decoding, because an invalid byte becomes U+FFFD, which takes three
    // bytes: a list within maxBytes as received can be over it as text.
    return size_t(text.toUtf8().size()) <= maxBytes ? text : QString();
}

QString Schedule(const Json::Value &record)
{
    const std::string text = JsonInWhole(record, "schedule", IpSpeakerBroadcastRules::kScheduleDigits);
    // The length test is also what refuses an empty text, for which all_of alone would be true.
    if (text.size() != size_t(IpSpeakerBroadcastRules::kScheduleDigits) ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return QString();
    }
    return QString::fromLatin1(text.data(), int(text.size()));
}

}  // namespace IpSpeakerBroadcastRulesFile

// Compares all the fields. A field added to the struct must be added here too, or two tasks that
// differ only in it pass as equal.
bool IpSpeakerBroadcastTask::operator==(const IpSpeakerBroadcastTask &o) const
{
    return id == o.id && name == o.name && type == o.type && taskMode == o.taskMode && times == o.times &&
           oneTimeDate == o.oneTimeDate && weeklyDay == o.weeklyDay && weeklyTime == o.weeklyTime &&
           schedule == o.schedule && audioPatternId == o.audioPatternId && appliedTarget == o.appliedTarget &&
           deviceIds == o.deviceIds && allDeviceCrvIds == o.allDeviceCrvIds && status == o.status;
}

// No member is required: a record without "id" still gives a task, with id 0. Numbers are not
// checked for range here, which is why KindText and TargetText have an answer for unknown values.
IpSpeakerBroadcastTask IpSpeakerBroadcastRules::Read(const Json::Value &record)
{
    using namespace IpSpeakerBroadcastRulesFile;
    IpSpeakerBroadcastTask task;
    task.id = JsonIn(record, "id", 0);
    task.name = Text(record, "name");
    task.type = JsonIn(record, "type", 0);
    task.taskMode = JsonIn(record, "task_mode", 0);
    task.times = JsonIn(record, "times", 0);
    task.oneTimeDate = JsonIn(record, "one_time_date", 0);
    task.weeklyDay = JsonIn(record, "weekly_day", 0);
    task.weeklyTime = Text(record, "weekly_time");
    task.schedule = Schedule(record);
    task.audioPatternId = JsonIn(record, "audio_pattern_id", 0);
    task.appliedTarget = JsonIn(record, "applied_target", 0);
    task.deviceIds = Whole(record, "device_ids", kMaxIdsBytes);
    task.allDeviceCrvIds = Whole(record, "all_device_crv_ids", kMaxIdsBytes);
    task.status = JsonIn(record, "status", 0);
    return task;
}

bool IpSpeakerBroadcastRules::ReadTasks(const Json::Value &data, QList<IpSpeakerBroadcastTask> *tasks)
{
    // A null `tasks` is allowed and turns the call into a mere test for the array. Otherwise the
    // list is cleared before the reply is looked at, so a refused reply leaves no tasks of an
    // earlier one.
    if (tasks) {
        tasks->clear();
    }
    const Json::Value &list = VTRYJson::MemberOrNull(data, "ipSpeakerBroadcast");
    if (!list.isArray()) {
        return false;
    }
    // The cast gives std::min two arguments of one type. Of 6000 tasks the first 5000 are kept.
    const Json::ArrayIndex count = std::min(list.size(), Json::ArrayIndex(kMaxTasks));
    for (Json::ArrayIndex i = 0; tasks && i < count; ++i) {
        tasks->append(Read(list[i]));
    }
    return true;
}

// Uses the keys that Read looks up, and toStdString gives the UTF-8 that Read decodes, so the two
// must be changed together.
Json::Value IpSpeakerBroadcastRules::ToJson(const IpSpeakerBroadcastTask &task)
{
    Json::Value record(Json::objectValue);
    record["id"] = task.id;
    record["status"] = task.status;
    record["task_mode"] = task.taskMode;
    record["times"] = task.times;
    record["one_time_date"] = task.oneTimeDate;
    record["weekly_day"] = task.weeklyDay;
    record["weekly_time"] = task.weeklyTime.toStdString();
    record["schedule"] = task.schedule.toStdString();
    record["device_ids"] = task.deviceIds.toStdString();
    record["name"] = task.name.toStdString();
    record["type"] = task.type;
    record["audio_pattern_id"] = task.audioPatternId;
    record["applied_target"] = task.appliedTarget;
    record["all_device_crv_ids"] = task.allDeviceCrvIds.toStdString();
    return record;
}

// The caller supplies the two texts, because they depend on the source list and the pattern list,
// which the task does not hold.
void IpSpeakerBroadcastRules::FillItem(QStandardItem *item, const IpSpeakerBroadcastTask &task,
                                       const QString &targetText, const QString &patternName)
{
    if (!item) {
        return;
    }
    item->setData(task.appliedTarget, IPSPK_BC_ROLE_APPLIED_TARGET);
    item->setData(targetText, IPSPK_BC_ROLE_TARGET_TEXT);
    item->setData(task.audioPatternId, IPSPK_BC_ROLE_AUDIO_PATTERN_ID);
    item->setData(patternName, IPSPK_BC_ROLE_AUDIO_PATTERN_NAME);
    item->setData(task.deviceIds, IPSPK_BC_ROLE_DEVICE_IDS);
    item->setData(task.id, IPSPK_BC_ROLE_ID);
    item->setData(task.name, IPSPK_BC_ROLE_NAME);
    item->setData(task.oneTimeDate, IPSPK_BC_ROLE_ONE_TIME_DATE);
    item->setData(task.schedule, IPSPK_BC_ROLE_SCHEDULE);
    item->setData(task.status, IPSPK_BC_ROLE_STATUS);
    item->setData(task.taskMode, IPSPK_BC_ROLE_TASK_MODE);
    item->setData(task.times, IPSPK_BC_ROLE_TIMES);
    item->setData(task.type, IPSPK_BC_ROLE_TYPE);
    item->setData(task.weeklyDay, IPSPK_BC_ROLE_WEEKLY_DAY);
    item->setData(task.weeklyTime, IPSPK_BC_ROLE_WEEKLY_TIME);
    item->setData(task.allDeviceCrvIds, IPSPK_BC_ROLE_ALL_DEVICE_CRV_IDS);
}

// A role that was never set reads as 0 or as an empty string, so a row that FillItem has not
// filled gives a default task, not an error.
IpSpeakerBroadcastTask IpSpeakerBroadcastRules::TaskOf(const QModelIndex &index)
{
    IpSpeakerBroadcastTask task;
    if (!index.isValid()) {
        return task;
    }
    task.id = index.data(IPSPK_BC_ROLE_ID).toInt();
    task.name = index.data(IPSPK_BC_ROLE_NAME).toString();
    task.type = index.data(IPSPK_BC_ROLE_TYPE).toInt();
    task.taskMode = index.data(IPSPK_BC_ROLE_TASK_MODE).toInt();
    task.times = index.data(IPSPK_BC_ROLE_TIMES).toInt();
    task.oneTimeDate = index.data(IPSPK_BC_ROLE_ONE_TIME_DATE).toInt();
    task.weeklyDay = index.data(IPSPK_BC_ROLE_WEEKLY_DAY).toInt();
    task.weeklyTime = index.data(IPSPK_BC_ROLE_WEEKLY_TIME).toString();
    task.schedule = index.data(IPSPK_BC_ROLE_SCHEDULE).toString();
    task.audioPatternId = index.data(IPSPK_BC_ROLE_AUDIO_PATTERN_ID).toInt();
    task.appliedTarget = index.data(IPSPK_BC_ROLE_APPLIED_TARGET).toInt();
    task.deviceIds = index.data(IPSPK_BC_ROLE_DEVICE_IDS).toString();
    task.allDeviceCrvIds = index.data(IPSPK_BC_ROLE_ALL_DEVICE_CRV_IDS).toString();
    task.status = index.data(IPSPK_BC_ROLE_STATUS).toInt();
    return task;
}

QStringList IpSpeakerBroadcastRules::SplitIds(const QString &text)
{
    QStringList ids;
    for (const QStringRef &part : text.splitRef(QLatin1Char(','), QString::SkipEmptyParts)) {
        // The limit counts the ids kept, not the parts looked at.
        if (ids.size() >= kMaxTargetIds) {
            break;
        }
        bool ok = false;
        // toInt also fails on a number too large for int, and the id is written anew in plain
        // form: "3,x,-1,007" gives "3" and "7".
        const int id = part.toInt(&ok);
        if (ok && id >= 0) {
            ids.append(QString::number(id));
        }
    }
    return ids;
}

QStringList IpSpeakerBroadcastRules::SpeakerIdList(const QString &ids, const QString &crvIds,
                                                   const std::function<QList<int>(int crvId)> &speakersOf)
{
    QStringList list = SplitIds(ids);
    // Without a lookup the server ids add nothing, and the result is the split `ids` alone.
    if (!speakersOf) {
        return list;
    }
    for (const QString &crvId : SplitIds(crvIds)) {
        for (int id : speakersOf(crvId.toInt())) {
            // Needed inside the loop: SplitIds bounds each of the two lists, but not the sum of
            // the speakers that the servers bring in.
            if (list.size() >= kMaxTargetIds) {
                return list;
            }
            list.append(QString::number(id));
        }
    }
    return list;
}

QStringList IpSpeakerBroadcastRules::SpeakerIdList(const QString &ids, const QString &crvIds)
{
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    // The lambda holds a bare pointer to the source list, which is enough because it is used only
    // during this call. With no source list each server gives no speakers.
    return SpeakerIdList(ids, crvIds, [sources](int crvId) {
        QList<int> speakers;
        if (sources) {
            for (const BorvIpSpeakerInfo &speaker : sources->GetServSrcInfo(crvId).speakers) {
                speakers.append(speaker.id);
            }
        }
        return speakers;
    });
}

QString IpSpeakerBroadcastRules::TargetText(int appliedTarget, const QStringList &speakerIds,
                                            const std::function<QString(int groupId)> &groupName)
{
    // Counts entries, not distinct speakers: ids "4,9" and a server with three speakers give 5,
    // even if 9 is one of the three.
    if (appliedTarget == IPSPEAKER_BROADCAST_TARGET_SPEAKERS) {
        return QString::number(speakerIds.size()) + QLatin1Char(' ') +
               StrTable::LoadStr(StrTable::ip_speaker_broadcast_speakers);
    }
    // `groupName` is tested because calling an empty std::function throws.
    if (appliedTarget == IPSPEAKER_BROADCAST_TARGET_GROUP && !speakerIds.isEmpty() && groupName) {
        return groupName(speakerIds.first().toInt());
    }
    return QString();
}

QString IpSpeakerBroadcastRules::TargetText(const IpSpeakerBroadcastTask &task)
{
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    // A group task takes the same path: SpeakerIdList puts the ids of `deviceIds` before those of
    // the servers, so the group id is the first one, where TargetText looks for it.
    return TargetText(task.appliedTarget, SpeakerIdList(task.deviceIds, task.allDeviceCrvIds),
                      [sources](int groupId) {
                          return sources ? sources->GetIpSpeakerGrpInfo(groupId).name : QString();
                      });
}

QString IpSpeakerBroadcastRules::KindText(int type, int taskMode)
{
    // A schedule is known by its type alone; taskMode counts only for type 0.
    if (type == 1) {
        return StrTable::LoadStr(StrTable::ip_speaker_broadcast_regular_schedule);
    }
    if (type == 0 && taskMode == 0) {
        return StrTable::LoadStr(StrTable::ip_speaker_broadcast_one_time_task);
    }
    if (type == 0 && taskMode == 1) {
        return StrTable::LoadStr(StrTable::ip_speaker_broadcast_weekly_task);
    }
    return QString();
}

QList<IpSpeakerAudioPattern> IpSpeakerBroadcastRules::ReadPatterns(const Json::Value &data)
{
    QList<IpSpeakerAudioPattern> patterns;
    const Json::Value &list = VTRYJson::MemberOrNull(data, "audioPattern");
    if (!list.isArray()) {
        return patterns;
    }
    const Json::ArrayIndex count = std::min(list.size(), Json::ArrayIndex(kMaxPatterns));
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        IpSpeakerAudioPattern pattern;
        // The defaults here equal those of the struct, so a pattern with no readable id gets -1
        // and stays in the list.
        pattern.id = JsonIn(list[i], "id", -1);
        pattern.name = IpSpeakerBroadcastRulesFile::Text(list[i], "name");
        pattern.fmt = IpSpeakerBroadcastRulesFile::Text(list[i], "fmt");
        pattern.isDefault = JsonIn(list[i], "isDefault", false);
        pattern.length = JsonIn(list[i], "length", 1);
        patterns.append(pattern);
    }
    return patterns;
}

QString IpSpeakerBroadcastRules::PatternName(const QList<IpSpeakerAudioPattern> &patterns, int id)
{
    for (const IpSpeakerAudioPattern &pattern : patterns) {
        if (pattern.id == id) {
            return AudioPatternUtils::GetAudioPatternDefName(pattern.name);
        }
    }
    return QString();
}

// Unlike PatternName, this uses the stored name and not the display name, since the stored one
// forms the file name.
AudioPatternInfo IpSpeakerBroadcastRules::PatternInfo(const QList<IpSpeakerAudioPattern> &patterns, int id)
{
    AudioPatternInfo info;
    info.id = id;
    for (const IpSpeakerAudioPattern &pattern : patterns) {
        if (pattern.id == id) {
            info.length = pattern.length;
            info.isDefault = pattern.isDefault;
            // Nothing is put between the two parts: "chime" and ".wav" give "chime.wav", while
            // "chime" and "wav" would give "chimewav".
            info.fileName = pattern.name + pattern.fmt;
            break;
        }
    }
    return info;
}

// Writes the form that SplitIds reads: 3 and 7 give "3,7", and an empty list gives an empty text.
QString IpSpeakerBroadcastRules::JoinIds(const QList<int> &ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (int id : ids) {
        texts.append(QString::number(id));
    }
    return texts.join(QLatin1Char(','));
}
