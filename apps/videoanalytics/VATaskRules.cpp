/*
 * Turns a task record into the data of a list row, and list rows back into decisions. FillItem
 * reads the JSON member by member, with a default for what is absent, looks the camera up in the
 * sources store and writes the item's roles. RowOf later reads a few of those roles into a plain
 * Row, on which GetButtonStates and IsExceedEnabledLimitAfterOper work without touching a widget.
 * No state is kept between calls, so a changed record reaches those decisions only once FillItem
 * has rewritten its row.
 */
#include "apps/videoanalytics/VATaskRules.h"

#include <QStandardItem>

#include "apps/videoanalytics/VATaskRoles.h"
#include "core/VTRYJson.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/analytics/VAUtils.h"

namespace VATaskRulesFile {

// A text member through the bounded reader (a 30 MB name costs its first 64 KB, not 30 MB in
// every copy the rows make).
QString Utf8(const Json::Value &task, const char *key, const QString &fallback = QString())
{
    // The fallback stands in for an absent member or one that is not a string. A present but empty
    // string is returned as empty, not replaced by the fallback.
    const Json::Value *value = VTRYJson::FindMember(task, key);
    return value && value->isString() ? QString::fromStdString(JsonIn(task, key, "")) : fallback;
}

QString Sensitivity(const Json::Value &task, const char *level, const char *custom)
{
    const int value = JsonIn(task, level, 1);
    QString text = VAUtils::Type2Str(static_cast<VA_SENSITIVITY_TYPE>(value));
    // Only the custom level carries a number. It is stored on another scale than the one shown,
    // hence the conversion by SensitivityDb2Ui before it is appended after " - ".
    if (value == VA_SENSITIVITY_CUSTOM) {
        text += QStringLiteral(" - ") + QString::number(VAUtils::SensitivityDb2Ui(JsonIn(task, custom, 0)));
    }
    return text;
}

QString Objects(const Json::Value &task)
{
    const int objects = JsonIn(task, "det_fg_obj", 0);
    // Intrusion tasks word the object mask in their own way: 0 reads as "all objects", another
    // value as the "specific objects" text with the names in brackets. Other types show the names
    // of the mask as they are.
    if (JsonIn(task, "analyze_type", -1) != IVA_TYPE_INTRUSION) {
        return VAUtils::GetNamesByFlag<VA_OBJECT_TYPE>(objects);
    }
    if (objects == 0) {
        return StrTable::LoadStr(StrTable::video_analytics_all_objects);
    }
    // The two-argument arg fills both markers in one pass, so a percent sign inside the first text
    // is not taken for a marker.
    return QStringLiteral("%1 (%2)").arg(StrTable::LoadStr(StrTable::video_analytics_specific_objects),
                                         VAUtils::GetNamesByFlag<VA_OBJECT_TYPE>(objects));
}

// Each value is stored as finished, translated text, so a painter needs no knowledge of the
// record. Roles are written for every task type, whether or not the type uses them, which also
// overwrites what an earlier record left in the item.
void FillParams(QStandardItem *item, const Json::Value &task)
{
    item->setData(Sensitivity(task, "sensitivity", "sensitivity_custom_value"), VA_ROLE_PARAM_SENSITIVITY);
    item->setData(Sensitivity(task, "sensitivity_2", "sensitivity_custom_value_2"),
                  VA_ROLE_PARAM_SENSITIVITY_BORDER);
    item->setData(Objects(task), VA_ROLE_PARAM_OBJECTS);
    item->setData(VAUtils::GetOnOffString(JsonIn(task, "people_enable_stay_max", false),
                                          QStringLiteral("%1 (%2)").arg(
                                              QString::number(JsonIn(task, "people_stay_max", 1)),
                                              StrTable::LoadStr(StrTable::video_analytics_number_of_people))),
                  VA_ROLE_PARAM_CROWD);
    item->setData(VAUtils::GetOnOffString(
                      JsonIn(task, "min_obj_size_option", false),
                      VAUtils::GetPercentString(JsonIn(task, "min_obj_size", 0.0), QStringLiteral(" (%)"))),
                  VA_ROLE_PARAM_OBJECT_SIZE);
    item->setData(VAUtils::GetNamesByFlag<VA_EVENT_TYPE>(JsonIn(task, "ignore_bg_event", 0)),
                  VA_ROLE_PARAM_BG_EVENTS);
    item->setData(VAUtils::GetNamesByFlag<VA_OBJECT_TYPE>(JsonIn(task, "ignore_bg_obj", 0)),
                  VA_ROLE_PARAM_BG_OBJECTS);
    item->setData(VAUtils::GetDurationString(JsonIn(task, "min_duration", 0)), VA_ROLE_PARAM_MIN_DURATION);
    item->setData(VAUtils::GetOnOffString(JsonIn(task, "enable_tampering", false)), VA_ROLE_PARAM_TAMPERING);
}

}  // namespace VATaskRulesFile

namespace VATaskRules {

QString StreamText(const Json::Value &streams, int profile)
{
    if (!streams.isArray()) {
        return QString();
    }
    for (const Json::Value &stream : streams) {
        // The first stream of the wanted type decides. A stream without "type" counts as 3, and
        // entries that are not objects are skipped.
        if (!stream.isObject() || JsonIn(stream, "type", 3) != profile) {
            continue;
        }
        QString text = VATaskRulesFile::Utf8(stream, "resolution", QStringLiteral("0x0"));
        const int fps = JsonIn(stream, "fps", 0);
        if (fps >= 1) {
            // With several arguments, arg serves the markers in ascending number: %2 takes the
            // rate and %3 the unit, though there is no %1. A stream of "1280x720" with fps 0 does
            // not get here and stays "1280x720".
            text += QStringLiteral(", %2%3").arg(QString::number(fps),
                                                 StrTable::LoadStr(StrTable::camera_stm_info_fps));
        }
        return text;
    }
    return QString();
}

void FillItem(QStandardItem *item, const Json::Value &task, int crvId)
{
    using VATaskRulesFile::Utf8;
    const int id = JsonIn(task, "id", 0);
    const QString name = Utf8(task, "name");
    item->setData(id, VA_ROLE_TASK_ID);
    item->setData(name, VA_ROLE_TASK_NAME);
    item->setData(JsonIn(task, "analyze_type", -1), VA_ROLE_ANALYZE_TYPE);
    item->setData(crvId, VA_ROLE_CRV_ID);
    item->setData(JsonIn(task, "owner_app", 0), VA_ROLE_OWNER_APP);
    const int profile = JsonIn(task, "stream_profile", 1);
    item->setData(profile, VA_ROLE_STREAM_PROFILE);
    // The camera as the sources store holds it: by host id for the host's own camera, else by
    // its id on the recording server that owns it (a host lists tasks of its recording servers'
    // cameras too, "owner_crv_id" naming the server; "camera_id" is that server's id).
    const int cameraId = JsonIn(task, "camera_id", 0);
    // On a recording server's window (crvId 5, camera_id 12) the lookup is GetCamInfo(5, 0, 12,
    // 0). On the host, owner_crv_id 5 gives the same call, while an absent or zero one gives
    // GetCamInfo(0, 12, 0, 0). The row's own server role stays crvId in both cases; the owner only
    // finds the camera.
    const int owner = crvId != 0 ? crvId : JsonIn(task, "owner_crv_id", 0);
    BorvDevInfo camera;
    if (BorvSrcList *sources = GlobalStore::GetSrcList()) {
        camera =
            owner == 0 ? sources->GetCamInfo(0, cameraId, 0, 0) : sources->GetCamInfo(owner, 0, cameraId, 0);
    }
    item->setData(camera.id, VA_ROLE_CAM_ID_ON_HOST);
    item->setData(camera.idOnRec, VA_ROLE_CAM_ID_ON_REC);
    item->setData(camera.vendor, VA_ROLE_CAM_VENDOR);
    item->setData(StreamText(camera.addon.streamInfo, profile), VA_ROLE_STREAM_TEXT);
    item->setData(JsonIn(task, "deleted", false), VA_ROLE_DELETED);
    item->setData(JsonIn(task, "enable", true), VA_ROLE_ENABLED);
    item->setData(JsonIn(task, "enable_schedule", true), VA_ROLE_ENABLE_SCHEDULE);
    item->setData(Utf8(task, "schedule", QString(336, QLatin1Char('1'))), VA_ROLE_SCHEDULE);
    item->setData(JsonIn(task, "scheduleOn", false), VA_ROLE_SCHEDULE_ON);
    item->setData(JsonIn(task, "todayEvtCnt", 0), VA_ROLE_TODAY_EVT_CNT);
    item->setData(JsonIn(task, "region_type", -1), VA_ROLE_REGION_TYPE);
    item->setData(JsonIn(task, "det_region_cnt", 1), VA_ROLE_REGION_COUNT);
    item->setData(JsonIn(task, "transientSts", 0), VA_ROLE_TRANSIENT_STS);
    // The sort roles repeat the id and the name because the model sorts on one role's value. The
    // id is stored as an int, so task 9 sorts before task 10, which text would reverse.
    item->setData(id, kSortRoleCreation);
    item->setData(name, kSortRoleName);
    VATaskRulesFile::FillParams(item, task);
}

Row RowOf(const QModelIndex &index)
{
    Row row;
    // Reads what FillItem wrote. An index without a model gives empty variants, so such a row
    // reads as not enabled with type 0, not with the defaults of the struct.
    row.deleted = index.data(VA_ROLE_DELETED).toBool();
    row.enabled = index.data(VA_ROLE_ENABLED).toBool();
    row.transient = index.data(VA_ROLE_TRANSIENT_STS).toInt();
    row.ownerApp = index.data(VA_ROLE_OWNER_APP).toInt();
    row.analyzeType = index.data(VA_ROLE_ANALYZE_TYPE).toInt();
    return row;
}

ButtonStates GetButtonStates(const QList<Row> &selected, bool op30, bool op31)
{
    ButtonStates states;
    const bool single = selected.size() == 1;
    bool resettable = single;
    bool editable = single;
    bool anyEnabled = false;
    bool anyDisabled = false;
    bool adjusting = false;
    for (const Row &row : selected) {
        // One deleted row rules out editing, resetting, enabling and disabling for the whole
        // selection, and the rows after it are not looked at. Deleting stays possible, since it
        // depends only on the privilege and on a selection.
        if (row.deleted) {
            resettable = editable = anyEnabled = anyDisabled = false;
            break;
        }
        adjusting = adjusting || row.transient == 3;
        anyEnabled = anyEnabled || row.enabled;
        anyDisabled = anyDisabled || !row.enabled;
        states.systemTask = states.systemTask || row.ownerApp == 1;
        resettable = resettable && VAUtils::IsPeopleCountingType(row.analyzeType);
    }
    states.add = op31;
    states.del = op31 && !selected.isEmpty();
    states.edit = op30 && editable;
    // A mixed selection offers both commands: one enabled and one disabled row set anyEnabled and
    // anyDisabled. One row being adjusted (transient 3) blocks both.
    states.enable = op30 && anyDisabled && !adjusting;
    states.disable = op30 && anyEnabled && !adjusting;
    states.enableMenu = states.enable || states.disable;
    states.reset = op30 && resettable;
    return states;
}

bool IsExceedEnabledLimitAfterOper(const QList<Row> &rows, int added)
{
    int active = 0;
    for (const Row &row : rows) {
        if (!row.deleted && (row.enabled || row.transient == 3)) {
            ++active;
        }
    }
    // With three active tasks one more gives 4 > 4, false, and is allowed; with four it gives 5 >
    // 4, true.
    return added + active > kMaxActiveTasks;
}

QString GetMaxTaskMsgString()
{
    return StrTable::LoadStr(StrTable::video_analytics_task_num_reach_max_desc)
        .replace(QStringLiteral("{0}"), QString::number(kMaxActiveTasks));
}

QString ActionErrorText(const Json::Value &reply)
{
    QString text = GetErrorMsg(reply);
    // The placeholder is filled here because the server's text for this code comes with "{0}"
    // still in it.
    if (GetErrorCodeInt(reply) == kLimitErrorCode) {
        text.replace(QStringLiteral("{0}"), QString::number(kMaxActiveTasks));
    }
    return text;
}

QStringList GroupsLeftTooSmall(const QMap<int, Json::Value> &groups, const QStringList &ids)
{
    QStringList names;
    for (const Json::Value &group : groups) {
        // An empty member text is no member: "" split is one empty part.
        QStringList tasks = VATaskRulesFile::Utf8(group, "task_ids").split(QLatin1Char(','), Qt::SkipEmptyParts);
        const int before = tasks.size();
        for (const QString &id : ids) {
            // Ids are compared as whole texts, so "7" does not remove "17". For the group "3,7"
            // and the id "7" the count falls from 2 to 1 and the group is named; "3,7,9" keeps two
            // members and is not.
            tasks.removeAll(id);
        }
        // Only a group that loses a member here goes with the delete; one already short is the
        // server's to mend and no reason to ask about this task.
        if (tasks.size() < before && tasks.size() < 2) {
            names.append(VATaskRulesFile::Utf8(group, "name"));
        }
    }
    return names;
}

QString NamesForReading(const QStringList &names)
{
    return names.join(QStringLiteral(", "));
}

}  // namespace VATaskRules
