/*
 * Maps a message group number to its string-table title, puts the warning group's title in bold
 * coloured markup, and turns a message parameter that names a table text into that text. A caller
 * that shows a title reads GetTaskTitle and IsTaskTitleRichText for the same group, so that the
 * markup and the label's text format agree. No state is kept between calls.
 */
#include "desktop/taskqueue/TaskBaseInfo.h"

#include "strings/StrTable.h"

namespace TaskBaseInfoFile {
const TASKQUEUE_PANEL_TYPE kWarningGroup = 30;

StrTable::StringID TitleId(TASKQUEUE_PANEL_TYPE type)
{
    switch (type) {
        case 0:
        case 9:
            return StrTable::vtry_common_system;
        case 1:
            return StrTable::vtry_common_common_central_management;
        case 2:
        case 3:
            return StrTable::vtry_common_common_camera;
        case 4:
            return StrTable::vtry_common_common_lmx;
        case -1:
        case 5:
        case 6:
        case 7:
        case 8:
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            return StrTable::options_others;
        case 16:
            return StrTable::vtry_common_common_iomodule;
        case 19:
            return StrTable::camera_rotation;
        case 20:
            return StrTable::axis_access_controller_access_control;
        case 21:
            return StrTable::home_mode_home_mode;
        case 22:
            return StrTable::video_analytics_video_analytics;
        case 23:
            return StrTable::transactions_transactions;
        case 24:
            return StrTable::archive_archive_task;
        case 26:
            return StrTable::ip_speaker_ip_speaker_speaker;
        case 27:
            return StrTable::time_lapse_time_lapse;
        case 29:
            return StrTable::youtube_live_youtube_live;
        case kWarningGroup:
            return StrTable::vtry_log_log_warning;
        // Groups without a case, such as 17, 18, 25 and 28, end here. So does 31, the group a
        // default-built TaskBaseInfo carries.
        default:
            return StrTable::vtry_common_status_unknown;
    }
}
}  // namespace TaskBaseInfoFile

QString GetTaskTitle(TASKQUEUE_PANEL_TYPE type)
{
    const QString text = StrTable::LoadStr(TaskBaseInfoFile::TitleId(type));
    if (IsTaskTitleRichText(type)) {
        // A label must be set to rich text for this value; a plain-text label would show the tags
        // as characters.
        return QStringLiteral("<font color=#FFAA00><b>") + text + QStringLiteral("</b></font>");
    }
    return text;
}

bool IsTaskTitleRichText(TASKQUEUE_PANEL_TYPE type)
{
    return type == TaskBaseInfoFile::kWarningGroup;
}

QString LoadStrFromParam(const QString &param)
{
    if (!param.contains(QLatin1Char(':'))) {
        return param;
    }
    QString key = param;
    key.replace(QLatin1Char(':'), QLatin1Char('_'));
    const int id = StrTable::LookupStrID(key);
    // "camera:lost" is looked up as "camera_lost". Zero counts as a valid id; only a negative one
    // means that the table has no such key.
    return id >= 0 ? StrTable::LoadStr(id) : key;
}
