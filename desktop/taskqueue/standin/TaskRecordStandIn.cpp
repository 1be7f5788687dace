/*
 * Supplies what a notification list shows: group titles, expanded message parameters and painted
 * cells. The two free functions turn a group number or a parameter into display text through the
 * string table and keep no state. The delegate does not call them; it paints whatever text the
 * model already holds for the cell.
 */
#include "desktop/taskqueue/standin/TaskRecordStandIn.h"

#include <QPainter>

#include "skin/Skin.h"
#include "strings/StrTable.h"

QString GetTaskTitle(int type)
{
    using namespace StrTable;
    // Numbers without a case, such as 17, 18, 25 and 28, get the "unknown" text, while -1 is
    // listed and counts as "others".
    switch (type) {
        case 0:
        case 9:
            return LoadStr(vtry_common_system);
        case 1:
            return LoadStr(vtry_common_common_central_management);
        case 2:
        case 3:
            return LoadStr(vtry_common_common_camera);
        case 4:
            return LoadStr(vtry_common_common_lmx);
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
            return LoadStr(options_others);
        case 16:
            return LoadStr(vtry_common_common_iomodule);
        case 19:
            return LoadStr(camera_rotation);
        case 20:
            return LoadStr(axis_access_controller_access_control);
        case 21:
            return LoadStr(home_mode_home_mode);
        case 22:
            return LoadStr(video_analytics_video_analytics);
        case 23:
            return LoadStr(transactions_transactions);
        case 24:
            return LoadStr(archive_archive_task);
        case 26:
            return LoadStr(ip_speaker_ip_speaker_speaker);
        case 27:
            return LoadStr(time_lapse_time_lapse);
        case 29:
            return LoadStr(youtube_live_youtube_live);
        case 30:
            // This is the one title that carries markup, so it needs a rich-text display; plain
            // drawing would show the tags.
            return QStringLiteral("<font color=#FFAA00><b>%1</b></font>").arg(LoadStr(vtry_log_log_warning));
        default:
            return LoadStr(vtry_common_status_unknown);
    }
}

QString LoadStrFromParam(const QString &param)
{
    if (!param.contains(QLatin1Char(':'))) {
        return param;
    }
    QString key = param;
    key.replace(QLatin1Char(':'), QLatin1Char('_'));
    // A negative id means the key is not in the table: "10:30" then comes back as "10_30", not in
    // its original form.
    const int id = StrTable::LookupStrID(key);
    return id >= 0 ? StrTable::LoadStr(id) : key;
}

TaskQueueDelegate::TaskQueueDelegate(QTableView *view, QObject *parent) : BorvGridDelegate(view, parent)
{
}

void TaskQueueDelegate::PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const
{
    // Leaving before save() keeps save() and restore() paired.
    if (!painter || index.column() < 0 || index.column() > 3) {
        return;
    }
    painter->save();
    painter->setPen(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    const QString text = index.data().toString();
    if (index.column() == 3) {
        const QRect moved = rect.translated(7, 0);
        // The text starts 7 px in, so it is elided to 7 px less: a 100 px cell leaves 93 px, and
        // the ellipsis still ends inside the cell.
        painter->drawText(moved, Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width() - 7));
    } else {
        painter->drawText(rect, Qt::AlignCenter,
                          painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width()));
    }
    painter->restore();
}
