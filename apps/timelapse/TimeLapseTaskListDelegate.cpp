/*
 * Turns the roles of one task row into the texts, colour and icon of its card, and paints them.
 * The constructor hands the base class callbacks for the icon, the camera text and the compression
 * text; the Draw overrides fill the title, its right end and the detail lines from the public
 * getters. The static getters take the row's data from the index alone. The camera's name and its
 * trouble go through Camera(), which asks the source list anew on each call, so nothing about a
 * camera is cached here.
 */
#include "apps/timelapse/TimeLapseTaskListDelegate.h"

#include <QPainter>

#include <cmath>

#include "apps/timelapse/TimeLapseUtils.h"
#include "core/DateTimeFormatter.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "store/BorvDevInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/CamStatusUtils.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"

namespace TimeLapseTaskListDelegateFile {

QString Utc(qint64 seconds)
{
    return DateTimeFormatter::Utc2DateTimeStr(seconds, true);
}

}  // namespace TimeLapseTaskListDelegateFile

// The type and the compression rate fit the wide right-hand column beside long names.
TimeLapseTaskListDelegate::TimeLapseTaskListDelegate(QObject *parent, int serverId)
    : BorvTaskCardDelegate(parent, {TL_ROLE_EXPANDED, LOG_CATEG_TIMELAPSE, false,
                                    [this](const QModelIndex &index) { return GetIconPath(index); },
                                    [this](const QModelIndex &index) { return GetCameraText(index); },
                                    &GetCompressText}),
      m_serverId(serverId)
{
}

// Callers take the camera as known when idOnRec or id of the result is above 0, so both have to be
// tested. Without a source list a default-built record comes back.
BorvDevInfo TimeLapseTaskListDelegate::Camera(const QModelIndex &index) const
{
    BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!sources) {
        return BorvDevInfo();
    }
    return sources->GetCamInfo(m_serverId, 0, RoleInt(index, TL_ROLE_CAMERA_ID), 0);
}

bool TimeLapseTaskListDelegate::GetStatusColorText(const QModelIndex &index, QString &text, QColor &colour) const
{
    using namespace TimeLapseTaskListDelegateFile;
    // Text and colour are set before any rule runs, so the caller gets defined values even when
    // the result is false. Only the orange and red cases replace this grey.
    colour = GeneralColor(SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR);
    text.clear();
    const int status = RoleInt(index, TL_ROLE_STATUS);
    const int type = RoleInt(index, TL_ROLE_TYPE);
    // The order of the branches is the priority. A disabled task whose storage is also unavailable
    // reads as disabled in grey, because the enabled test comes first.
    if (RoleBool(index, TL_ROLE_MIGRATING)) {
        text = StrTable::LoadStr(StrTable::camera_conn_status_migrating);
    } else if (RoleBool(index, TL_ROLE_CONFIGURING)) {
        text = StrTable::LoadStr(StrTable::camera_conn_status_configuring);
    } else if (RoleBool(index, TL_ROLE_DELETED)) {
        text = StrTable::LoadStr(StrTable::vtry_common_status_deleted);
    } else if (!RoleBool(index, TL_ROLE_ENABLED)) {
        text = StrTable::LoadStr(StrTable::vtry_common_status_disabled);
    } else if (!RoleBool(index, TL_ROLE_STORAGE_AVAILABLE)) {
        text = StrTable::LoadStr(StrTable::archive_storage_unavailable);
        colour = GeneralColor(SKIN_GENERAL::ABNORMAL_ORANGE_COLOR);
    } else if (type == TimeLapseUtils::kTypeOneTime && status == 2) {
        text = StrTable::LoadStr(StrTable::archive_onetime_task_complete);
    } else if (status == 1) {
        // A one-time task at 40 percent shows "40%". A scheduled task with status 1 leaves the
        // text empty, so the method returns false and the title carries no status.
        if (type == TimeLapseUtils::kTypeOneTime) {
            text = QString::number(RoleInt(index, TL_ROLE_PROGRESS_PERCENT)) + QLatin1Char('%');
        }
    } else if (status == 3) {
        colour = GeneralColor(SKIN_GENERAL::STATUS_TEXT_RED_COLOR);
        // The general text stands for one-time tasks, and for scheduled ones whose camera matches
        // none of the cases below.
        text = StrTable::LoadStr(StrTable::vtry_common_status_abnormal);
        if (type == TimeLapseUtils::kTypeSchedule) {
            const BorvDevInfo camera = Camera(index);
            // With neither id above 0 there is no camera record, so camStatus means nothing. This
            // test must stay ahead of those that read it.
            if (camera.idOnRec <= 0 && camera.id <= 0) {
                text = StrTable::LoadStr(StrTable::time_lapse_cam_deleted);
            } else if (IsCamDisconnectSts(camera.camStatus)) {
                // Tested before the single codes: a camStatus that counts as disconnected never
                // reaches the comparisons with 2 and 7.
                text = StrTable::LoadStr(StrTable::time_lapse_cam_disconnected);
            } else if (camera.camStatus == 2) {
                text = StrTable::LoadStr(StrTable::time_lapse_cam_deleted);
            } else if (camera.camStatus == 7) {
                text = StrTable::LoadStr(StrTable::time_lapse_cam_disabled);
            }
        }
    }
    return !text.isEmpty();
}

int TimeLapseTaskListDelegate::GetIconKey(const QModelIndex &index)
{
    // Every type other than kTypeOneTime gets the schedule icons.
    const bool oneTime = RoleInt(index, TL_ROLE_TYPE) == TimeLapseUtils::kTypeOneTime;
    switch (TimeLapseUtils::GetStsCateg(index)) {
        case TimeLapseUtils::STS_ABNORMAL:
            return oneTime ? SKIN_TIME_LAPSE::TASK_ICON_ONETIME_ABNORMAL : SKIN_TIME_LAPSE::TASK_ICON_SCHEDULE_ABNORMAL;
        // Disabled and deleted tasks share one icon; only the status text tells them apart.
        case TimeLapseUtils::STS_DISABLED:
        case TimeLapseUtils::STS_DELETED:
            return oneTime ? SKIN_TIME_LAPSE::TASK_ICON_ONETIME_DISABLE : SKIN_TIME_LAPSE::TASK_ICON_SCHEDULE_DISABLE;
        default:
            return oneTime ? SKIN_TIME_LAPSE::TASK_ICON_ONETIME_NORMAL : SKIN_TIME_LAPSE::TASK_ICON_SCHEDULE_NORMAL;
    }
}

QString TimeLapseTaskListDelegate::GetIconPath(const QModelIndex &index) const
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::TIME_LAPSE, GetIconKey(index));
}

QString TimeLapseTaskListDelegate::GetCameraText(const QModelIndex &index) const
{
    const BorvDevInfo camera = Camera(index);
    // The stored name is the fallback for a camera that is no longer in the source list, so the
    // row does not lose its camera text.
    if (camera.idOnRec > 0 || camera.id > 0) {
        return camera.name;
    }
    return index.data(TL_ROLE_CAMERA_NAME).toString();
}

QString TimeLapseTaskListDelegate::GetTypeText(const QModelIndex &index)
{
    return StrTable::LoadStr(RoleInt(index, TL_ROLE_TYPE) == TimeLapseUtils::kTypeSchedule
                                 ? StrTable::archive_schedule_execution
                                 : StrTable::archive_one_time);
}

QString TimeLapseTaskListDelegate::GetCompressText(const QModelIndex &index)
{
    return StrTable::LoadStr(StrTable::time_lapse_compress_rate) + QStringLiteral(": ") +
           QString::number(RoleInt(index, TL_ROLE_COMPRESS_FACTOR));
}

QString TimeLapseTaskListDelegate::OccupiedGbText(qint64 bytes)
{
    // Tenths of a GiB, halves upward, in integers: a double loses nothing below 2^53 bytes.
    const double gb = static_cast<double>(bytes) / 1073741824.0;
    // Adding 0.5 before floor does the rounding: 1342177280 bytes are 1.25 GiB, 12.5 tenths, 13
    // after floor(13.0), shown as "1.3". Zero bytes give "0.0".
    const double tenths = std::floor(gb * 10.0 + 0.5);
    return QString::number(tenths / 10.0, 'f', 1);
}

QString TimeLapseTaskListDelegate::GetOccupiedSize(const QModelIndex &index)
{
    return OccupiedGbText(index.data(TL_ROLE_OCCUPIED_SIZE).toLongLong()) + QStringLiteral(" (GB)");
}

QString TimeLapseTaskListDelegate::GetRotateCond(const QModelIndex &index)
{
    using namespace TimeLapseTaskListDelegateFile;
    const QString none = QStringLiteral("--");
    // The three values go into one arg() call, which replaces all markers in a single pass, so a
    // percent sign in a translated word cannot be taken for a marker. With both limits on, 30 and
    // 100 give "30", the word for days, then "/ 100 GB".
    return QStringLiteral("%1 %2 / %3 GB")
        .arg(RoleBool(index, TL_ROLE_LIMIT_BY_DATE) ? QString::number(RoleInt(index, TL_ROLE_DAY_LIMIT)) : none,
             StrTable::LoadStr(StrTable::camera_days),
             RoleBool(index, TL_ROLE_LIMIT_BY_SIZE) ? QString::number(RoleInt(index, TL_ROLE_SIZE_LIMIT_GB)) : none);
}

QString TimeLapseTaskListDelegate::GetStoragePath(const QModelIndex &index)
{
    return StorageText(index.data(TL_ROLE_STORAGE_PATH).toString());
}

QString TimeLapseTaskListDelegate::GetRecordingRange(const QModelIndex &index)
{
    using namespace TimeLapseTaskListDelegateFile;
    const QString start = Utc(index.data(TL_ROLE_REC_START_TIME).toLongLong());
    // Only a one-time task has its end time read and shown; any other type gets an open range with
    // the start alone.
    if (RoleInt(index, TL_ROLE_TYPE) == TimeLapseUtils::kTypeOneTime) {
        return StrTable::LoadStr(StrTable::archive_range_from_to)
            .replace(QStringLiteral("{0}"), start)
            .replace(QStringLiteral("{1}"), Utc(index.data(TL_ROLE_REC_END_TIME).toLongLong()));
    }
    return StrTable::LoadStr(StrTable::archive_range_start_from).replace(QStringLiteral("{0}"), start);
}

QStringList TimeLapseTaskListDelegate::GetExpLabels()
{
    // Paired by position with GetExpValues: a line added, removed or moved here needs the same
    // change there, or values appear beside the wrong label.
    return {StrTable::LoadStr(StrTable::vtry_common_occupied), StrTable::LoadStr(StrTable::camera_limit_to),
            StrTable::LoadStr(StrTable::camera_storage), StrTable::LoadStr(StrTable::time_lapse_rec_range)};
}

QStringList TimeLapseTaskListDelegate::GetExpValues(const QModelIndex &index)
{
    return {GetOccupiedSize(index), GetRotateCond(index), GetStoragePath(index), GetRecordingRange(index)};
}

void TimeLapseTaskListDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    QString status;
    QColor colour;
    // The return value is not needed: when it is false, status is empty and is passed on as such.
    GetStatusColorText(index, status, colour);
    DrawNameAndStatus(painter, rect, index, index.data(TL_ROLE_NAME).toString(), status, colour, false);
}

void TimeLapseTaskListDelegate::DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    // Restores the painter at the end of the scope, so the font set here does not carry over into
    // what is drawn next.
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, FontSize());
    DrawText(painter, rect, GetTypeText(index), Qt::AlignRight);
}

void TimeLapseTaskListDelegate::DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    const ExpFrame frame = BeginExpList(painter, rect);
    // Labels take the first column and values the two after it. With a column of 100 the values
    // start 100 right of the frame's left edge and are 200 wide.
    DrawTexts(painter, QRect(frame.left, frame.top, frame.column, frame.line), GetExpLabels(), 0);
    // Set only after the labels are drawn, so it applies to the values and leaves the labels in
    // the font they were drawn with.
    SetPainterFont(painter, QFont::Normal, FontSize());
    DrawTexts(painter, QRect(frame.left + frame.column, frame.top, 2 * frame.column, frame.line), GetExpValues(index),
              0);
}
