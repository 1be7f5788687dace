/*
 * Turns alert flag texts and alert records into display texts, and a choice of I/O modules and
 * ports into request JSON. GetAlertRecordTexts is the widest entry: it tries the application event
 * names first, then the analytics type, and last the scan of the built-in positions, which gets
 * its words from GetAlertEvtStringSingle. The flag tests all go through TextBitwiseUtil, so the
 * layout of the flag text is known there and not here. Texts are loaded anew on each call and
 * nothing is cached. GetIoDevPortParam stands apart from the texts and shares only the stores with
 * them.
 */
#include "apps/alert/AlertUtils.h"

#include <QModelIndex>
#include <QSet>

#include "core/TextBitwiseUtil.h"
#include "core/VTRYJson.h"
#include "store/BorvIvaInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"

namespace AlertUtilsFile {

// Built-in positions scanned for texts; the application positions come from the records.
constexpr int kBuiltInPositions = 64;
// Position 13 has no event of its own and is never listed.
constexpr int kSkippedPosition = 13;
constexpr int kUserDefineEvent = 19;
constexpr int kIoDeviceType = 16;

// Gives "group - item" from two table entries, so that a kind of event is shown under its family,
// such as analytics or intercom.
QString Joined(StrTable::StringID group, StrTable::StringID item)
{
    return StrTable::LoadStr(group) + QStringLiteral(" - ") + StrTable::LoadStr(item);
}

QString Analytics(StrTable::StringID item)
{
    return Joined(StrTable::vtry_common_common_liveview_analytics, item);
}

QString Intercom(StrTable::StringID item)
{
    return Joined(StrTable::vtry_common_common_intercom, item);
}

}  // namespace AlertUtilsFile

// Maps one event type to its text. Type 4 is the bare analytics name, while 5 to 12 put that name
// before the kind. Numbers without a case, such as 13 or 24, get the "unknown" text, so the result
// does not tell a caller that the type was invalid. userDefineNo matters for type 19 alone: with 3
// the text ends in " 3".
QString GetAlertEvtStringSingle(unsigned int type, int userDefineNo)
{
    using namespace AlertUtilsFile;
    switch (type) {
        case 0:
            return StrTable::LoadStr(StrTable::vtry_common_trigger_motion);
        case 1:
            return StrTable::LoadStr(StrTable::vtry_common_trigger_audio);
        case 2:
            return StrTable::LoadStr(StrTable::vtry_common_trigger_tampering);
        case 3:
            return StrTable::LoadStr(StrTable::vtry_common_trigger_digital_input);
        case 4:
            return StrTable::LoadStr(StrTable::vtry_common_common_liveview_analytics);
        case 5:
            return Analytics(StrTable::smartsearch_search_type_motion);
        case 6:
            return Analytics(StrTable::smartsearch_search_type_missing_object);
        case 7:
            return Analytics(StrTable::smartsearch_search_type_foreign_object);
        case 8:
            return Analytics(StrTable::smartsearch_search_type_occlusion);
        case 9:
            return Analytics(StrTable::smartsearch_search_type_focus_lost);
        case 10:
            return Analytics(StrTable::smartsearch_search_type_loitering_detection);
        case 11:
            return Analytics(StrTable::smartsearch_search_type_object_counting);
        case 12:
            return Analytics(StrTable::smartsearch_search_type_virtual_fence);
        case 14:
            return StrTable::LoadStr(StrTable::vtry_common_trigger_pir);
        case 15:
            return StrTable::LoadStr(StrTable::camera_iomodule_external_di_header);
        case 16:
            return Intercom(StrTable::vtry_common_trigger_doorbell);
        case 17:
            return Intercom(StrTable::vtry_common_trigger_door_acs);
        case 18:
            return StrTable::LoadStr(StrTable::transactions_new_transaction);
        case kUserDefineEvent:
            return QStringLiteral("%1 %2")
                .arg(StrTable::LoadStr(StrTable::camera_camera_model_u_define))
                .arg(userDefineNo);
        // This constant is 20 and so fills the gap between 19 and 21; a further case 20 would not
        // compile.
        case kAlertVideoAnalyticsEvent:
            return StrTable::LoadStr(StrTable::video_analytics_video_analytics);
        case 21:
            return Intercom(StrTable::vtry_common_trigger_rex);
        case 22:
            return Intercom(StrTable::vtry_common_trigger_door_lock);
        case 23:
            return Intercom(StrTable::vtry_common_trigger_door_unlock);
        case kAlertAppEventFirst:
            return StrTable::LoadStr(StrTable::event_detection_acap);
        default:
            return StrTable::LoadStr(StrTable::vtry_common_status_unknown);
    }
}

QString GetAlertAnalyticsString(ALERT_ANALYTICS_TYPE kind, int userDefineNo)
{
    // Kind 3 becomes type 7, the foreign object text. The shift holds for kinds 0 to 8; kind 9
    // would land on 13, which has no text of its own.
    return GetAlertEvtStringSingle(static_cast<unsigned int>(kind + 4), userDefineNo);
}

QStringList GetAlertEvtStringList(const QString &flags, int userDefineNo)
{
    using namespace AlertUtilsFile;
    QStringList texts;
    // The scan stops at the shorter of the text's length and 64. A full text of 80 positions
    // therefore never yields application events here, and a short or empty one is not read past
    // its end. With positions 0, 2 and 13 set, the list holds motion and tampering.
    const int end = qMin(flags.size(), kBuiltInPositions);
    for (int position = 0; position < end; ++position) {
        if (position != kSkippedPosition && TextBitwiseUtil::IsFlag(flags, position)) {
            texts << GetAlertEvtStringSingle(static_cast<unsigned int>(position), userDefineNo);
        }
    }
    return texts;
}

// With no listed position set the result is an empty string, not the "unknown" text.
QString GetAlertEvtString(const QString &flags, int userDefineNo)
{
    return GetAlertEvtStringList(flags, userDefineNo).join(QStringLiteral(", "));
}

bool IsAppEvent(const QString &flags)
{
    // Both ends belong to the range, so 64 and 79 are tested too; the first set position settles
    // the answer.
    for (int position = kAlertAppEventFirst; position <= kAlertAppEventLast; ++position) {
        if (TextBitwiseUtil::IsFlag(flags, position)) {
            return true;
        }
    }
    return false;
}

bool IsAppEventId(int type)
{
    return type >= kAlertAppEventFirst && type <= kAlertAppEventLast;
}

void FillDefaultAlertIfEmpty(QString &flags)
{
    // The caller's text is changed in place. A text that is merely shorter than the full length is
    // not padded.
    if (flags.isEmpty()) {
        flags = TextBitwiseUtil::GetAllZeroText(kAlertFlagLength);
    }
}

QString GetAlertVideoAnalyticsString(ALERT_VIDEO_ANALYTICS_TYPE bits, int taskId)
{
    // The place in this table is the bit number, so the order must not change: entry n belongs to
    // the value 1 << n. Bits of 9, which is 1 + 8, give object detection and people counting.
    const StrTable::StringID texts[] = {StrTable::video_analytics_object_detection,
                                        StrTable::video_analytics_deep_motion_detection,
                                        StrTable::smartsearch_search_type_loitering_detection,
                                        StrTable::video_analytics_people_counting,
                                        StrTable::video_analytics_people_reach_limit,
                                        StrTable::smartsearch_search_type_foreign_object,
                                        StrTable::smartsearch_search_type_missing_object,
                                        StrTable::video_analytics_intrusion_detection};
    QStringList parts;
    for (int bit = 0; bit < 8; ++bit) {
        if (bits & (1 << bit)) {
            parts << StrTable::LoadStr(texts[bit]);
        }
    }
    // Bit 256 is handled outside the table because its text is built from the task's group name.
    // taskId is used for this bit alone, and without a task store a null JSON value stands in for
    // the task.
    if (bits & 256) {
        const BorvIvaInfo *tasks = GlobalStore::GetIvaInfo();
        const Json::Value task = tasks ? tasks->GetTaskJson(taskId) : Json::Value();
        const QString group = QString::fromStdString(JsonIn(task, "groupName", ""));
        parts << QStringLiteral("%1 - %2").arg(
            group, StrTable::LoadStr(StrTable::video_analytics_people_reach_limit));
    }
    return parts.isEmpty() ? StrTable::LoadStr(StrTable::vtry_common_status_unknown)
                           : parts.join(QLatin1Char(','));
}

void PrependAcapPrefix(QStringList &names)
{
    // The names are changed through the reference, so a second call on the same list would add the
    // prefix twice.
    for (QString &name : names) {
        name.prepend(QStringLiteral("ACAP - "));
    }
}

QStringList GetAlertRecordTexts(const Json::Value &record, int taskId)
{
    const QString flags = QString::fromStdString(JsonIn(record, "event_type", ""));
    // Application events come first and end the method. Built-in positions set in the same record
    // are then not listed, and the result has just the names the record carries.
    if (IsAppEvent(flags)) {
        QStringList names = JsonArrayToQStringList(VTRYJson::MemberOrNull(record, "event_name"));
        PrependAcapPrefix(names);
        return names;
    }
    // An analytics alert that names its analytics type is called by it; one that does not keeps
    // the event's own name rather than "Unknown".
    const int analytics = JsonIn(record, "sub_type", 0);
    // Here too the analytics text replaces the built-in ones: with positions 0 and 20 set and a
    // "sub_type" of 1, the list has the single entry for object detection and motion is left out.
    if (TextBitwiseUtil::IsFlag(flags, kAlertVideoAnalyticsEvent) && analytics != 0) {
        return QStringList(GetAlertVideoAnalyticsString(analytics, taskId));
    }
    return GetAlertEvtStringList(flags, JsonIn(record, "index", 0));
}

Json::Value GetIoDevPortParam(const QList<QModelIndex> &indexes)
{
    using AlertUtilsFile::kIoDeviceType;
    if (indexes.isEmpty()) {
        return Json::Value();
    }
    // A first pass collects the modules chosen whole, because such an index may come after a port
    // of the same module. With a single pass that earlier port would already have been written
    // out.
    QSet<int> whole;
    for (const QModelIndex &index : indexes) {
        if (index.data(Qt::UserRole + 3).toInt() == -1) {
            whole.insert(index.data(Qt::UserRole + 1).toInt());
        }
    }
    Json::Value params(Json::objectValue);
    // devices refers to the array inside params, so appending to it fills the result directly.
    // ports is kept apart and added at the end only if it has entries, so the key "emapDIList" is
    // absent otherwise.
    Json::Value &devices = params["deviceList"] = Json::Value(Json::arrayValue);
    Json::Value ports(Json::arrayValue);
    QSet<int> listed;
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    for (const QModelIndex &index : indexes) {
        const int id = index.data(Qt::UserRole + 1).toInt();
        // Several ports of one module bring the same id, and the set keeps it to one device entry.
        // Choosing module 5 port 0, module 5 whole and module 7 port 2 gives devices 5 and 7, and
        // one port entry, for module 7.
        if (!listed.contains(id)) {
            listed.insert(id);
            Json::Value device(Json::objectValue);
            device["idOnHost"] = id;
            device["deviceType"] = kIoDeviceType;
            devices.append(device);
        }
        if (whole.contains(id)) {
            continue;
        }
        // The port entry also needs the module's recording server and its id there, which the
        // index does not supply. Without a source list both come from a default BorvDevInfo.
        const BorvDevInfo module = sources ? sources->GetIOModuleInfo(-1, id, 0) : BorvDevInfo();
        Json::Value port(Json::objectValue);
        port["idOnHost"] = id;
        port["idOnRec"] = module.idOnRec;
        port["crvId"] = module.crvId;
        port["portIdx"] = index.data(Qt::UserRole + 3).toInt();
        port["devType"] = kIoDeviceType;
        ports.append(port);
    }
    if (!ports.empty()) {
        params["emapDIList"] = ports;
    }
    return params;
}
