#include "apps/timelapse/TimeLapseTaskListDelegate.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>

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

const QString kSeparator = QStringLiteral(" - ");

int ListInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, key);
}

QColor General(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, key);
}

int FontSize()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
}

int Int(const QModelIndex &index, int role)
{
    return index.data(role).toInt();
}

bool Bool(const QModelIndex &index, int role)
{
    return index.data(role).toBool();
}

// The skin image of a path, loaded once; a null pixmap when it does not load.
QPixmap Icon(const QString &path)
{
    static QHash<QString, QPixmap> cache;
    const auto found = cache.constFind(path);
    if (found != cache.constEnd()) {
        return found.value();
    }
    const QPixmap pixmap = LoadSkinPixmap(path);
    if (!pixmap.isNull()) {
        cache.insert(path, pixmap);
    }
    return pixmap;
}

QString Utc(qint64 seconds)
{
    return DateTimeFormatter::Utc2DateTimeStr(seconds, true);
}

}  // namespace TimeLapseTaskListDelegateFile

// The 60 to 40 split: the type and the compression rate fit at the right beside long names.
TimeLapseTaskListDelegate::TimeLapseTaskListDelegate(QObject *parent, int serverId)
    : BorvListDelegate(parent, LIST_STYLE_WIDE_RIGHT_COLUMN), m_serverId(serverId)
{
}

BorvDevInfo TimeLapseTaskListDelegate::Camera(const QModelIndex &index) const
{
    BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!sources) {
        return BorvDevInfo();
    }
    return sources->GetCamInfo(m_serverId, 0, TimeLapseTaskListDelegateFile::Int(index, TL_ROLE_CAMERA_ID), 0);
}

bool TimeLapseTaskListDelegate::GetStatusColorText(const QModelIndex &index, QString &text, QColor &colour) const
{
    using namespace TimeLapseTaskListDelegateFile;
    colour = General(SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR);
    text.clear();
    const int status = Int(index, TL_ROLE_STATUS);
    const int type = Int(index, TL_ROLE_TYPE);
    if (Bool(index, TL_ROLE_MIGRATING)) {
        text = StrTable::LoadStr(StrTable::camera_conn_status_migrating);
    } else if (Bool(index, TL_ROLE_CONFIGURING)) {
        text = StrTable::LoadStr(StrTable::camera_conn_status_configuring);
    } else if (Bool(index, TL_ROLE_DELETED)) {
        text = StrTable::LoadStr(StrTable::vtry_common_status_deleted);
    } else if (!Bool(index, TL_ROLE_ENABLED)) {
        text = StrTable::LoadStr(StrTable::vtry_common_status_disabled);
    } else if (!Bool(index, TL_ROLE_STORAGE_AVAILABLE)) {
        text = StrTable::LoadStr(StrTable::archive_storage_unavailable);
        colour = General(SKIN_GENERAL::ABNORMAL_ORANGE_COLOR);
    } else if (type == TimeLapseUtils::kTypeOneTime && status == 2) {
        text = StrTable::LoadStr(StrTable::archive_onetime_task_complete);
    } else if (status == 1) {
        if (type == TimeLapseUtils::kTypeOneTime) {
            text = QString::number(Int(index, TL_ROLE_PROGRESS_PERCENT)) + QLatin1Char('%');
        }
    } else if (status == 3) {
        colour = General(SKIN_GENERAL::STATUS_TEXT_RED_COLOR);
        text = StrTable::LoadStr(StrTable::vtry_common_status_abnormal);
        if (type == TimeLapseUtils::kTypeSchedule) {
            const BorvDevInfo camera = Camera(index);
            if (camera.idOnRec <= 0 && camera.id <= 0) {
                text = StrTable::LoadStr(StrTable::time_lapse_cam_deleted);
            } else if (IsCamDisconnectSts(camera.camStatus)) {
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
    const bool oneTime = TimeLapseTaskListDelegateFile::Int(index, TL_ROLE_TYPE) == TimeLapseUtils::kTypeOneTime;
    switch (TimeLapseUtils::GetStsCateg(index)) {
        case TimeLapseUtils::STS_ABNORMAL:
            return oneTime ? SKIN_TIME_LAPSE::TASK_ICON_ONETIME_ABNORMAL : SKIN_TIME_LAPSE::TASK_ICON_SCHEDULE_ABNORMAL;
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
    if (camera.idOnRec > 0 || camera.id > 0) {
        return camera.name;
    }
    return index.data(TL_ROLE_CAMERA_NAME).toString();
}

QString TimeLapseTaskListDelegate::GetTypeText(const QModelIndex &index)
{
    return StrTable::LoadStr(TimeLapseTaskListDelegateFile::Int(index, TL_ROLE_TYPE) == TimeLapseUtils::kTypeSchedule
                                 ? StrTable::archive_schedule_execution
                                 : StrTable::archive_one_time);
}

QString TimeLapseTaskListDelegate::GetCompressText(const QModelIndex &index)
{
    return StrTable::LoadStr(StrTable::time_lapse_compress_rate) + QStringLiteral(": ") +
           QString::number(TimeLapseTaskListDelegateFile::Int(index, TL_ROLE_COMPRESS_FACTOR));
}

QString TimeLapseTaskListDelegate::OccupiedGbText(qint64 bytes)
{
    // Tenths of a GiB, halves upward, in integers: a double loses nothing below 2^53 bytes.
    const double gb = static_cast<double>(bytes) / 1073741824.0;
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
    return QStringLiteral("%1 %2 / %3 GB")
        .arg(Bool(index, TL_ROLE_LIMIT_BY_DATE) ? QString::number(Int(index, TL_ROLE_DAY_LIMIT)) : none,
             StrTable::LoadStr(StrTable::camera_days),
             Bool(index, TL_ROLE_LIMIT_BY_SIZE) ? QString::number(Int(index, TL_ROLE_SIZE_LIMIT_GB)) : none);
}

QString TimeLapseTaskListDelegate::StorageText(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    QString head = slash < 0 ? QString() : path.left(slash);
    const QString folder = path.mid(slash + 1);
    head.remove(QRegularExpression(QStringLiteral(".*volume")));
    return QStringLiteral("%1 (%2)").arg(
        folder, QStringLiteral("%1 %2").arg(StrTable::LoadStr(StrTable::camera_recording_volume), head));
}

QString TimeLapseTaskListDelegate::GetStoragePath(const QModelIndex &index)
{
    return StorageText(index.data(TL_ROLE_STORAGE_PATH).toString());
}

QString TimeLapseTaskListDelegate::GetRecordingRange(const QModelIndex &index)
{
    using namespace TimeLapseTaskListDelegateFile;
    const QString start = Utc(index.data(TL_ROLE_REC_START_TIME).toLongLong());
    if (Int(index, TL_ROLE_TYPE) == TimeLapseUtils::kTypeOneTime) {
        return StrTable::LoadStr(StrTable::archive_range_from_to)
            .replace(QStringLiteral("{0}"), start)
            .replace(QStringLiteral("{1}"), Utc(index.data(TL_ROLE_REC_END_TIME).toLongLong()));
    }
    return StrTable::LoadStr(StrTable::archive_range_start_from).replace(QStringLiteral("{0}"), start);
}

QStringList TimeLapseTaskListDelegate::GetExpLabels()
{
    return {StrTable::LoadStr(StrTable::vtry_common_occupied), StrTable::LoadStr(StrTable::camera_limit_to),
            StrTable::LoadStr(StrTable::camera_storage), StrTable::LoadStr(StrTable::time_lapse_rec_range)};
}

QStringList TimeLapseTaskListDelegate::GetExpValues(const QModelIndex &index)
{
    return {GetOccupiedSize(index), GetRotateCond(index), GetStoragePath(index), GetRecordingRange(index)};
}

QSize TimeLapseTaskListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    int height = TimeLapseTaskListDelegateFile::ListInt(SKIN_BORV_LIST::ITEM_HEIGHT);
    if (IsShowExpList(index)) {
        height += kExpandedHeight;
    }
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height);
}

bool TimeLapseTaskListDelegate::IsShowExpListBtn(const QModelIndex &) const
{
    return true;
}

bool TimeLapseTaskListDelegate::IsShowExpList(const QModelIndex &index) const
{
    return index.data(TL_ROLE_EXPANDED).toBool();
}

void TimeLapseTaskListDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const QPixmap icon = TimeLapseTaskListDelegateFile::Icon(GetIconPath(index));
    if (icon.isNull()) {
        VTRY_LOG(LOG_CATEG_TIMELAPSE, LOG_LEVEL_ERROR, "Failed to load default icon from file.");
        return;
    }
    const qreal ratio = icon.devicePixelRatio() > 0 ? icon.devicePixelRatio() : 1.0;
    const int width = qRound(icon.width() / ratio);
    const int height = qRound(icon.height() / ratio);
    const QPoint centre = rect.center();
    painter->drawPixmap(QRect(centre.x() - (width - 1) / 2, centre.y() - (height - 1) / 2, width, height), icon);
}

void TimeLapseTaskListDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using namespace TimeLapseTaskListDelegateFile;
    PainterSaver saver(painter);
    QString status;
    QColor colour;
    const bool shown = GetStatusColorText(index, status, colour);
    int reserved = 0;
    if (shown) {
        SetPainterFont(painter, QFont::Normal, FontSize());
        reserved = painter->fontMetrics().horizontalAdvance(kSeparator + status);
    }
    SetPainterFont(painter, QFont::Bold, FontSize());
    QRect nameRect = rect;
    nameRect.setRight(rect.right() - reserved);
    const QString name = index.data(TL_ROLE_NAME).toString();
    const QPair<int, QString> drawn = DrawText(painter, nameRect, name);
    SetElideToolTip(ELIDE_TOOLTIP_TITLE, nameRect, index, name, drawn.second, true);
    if (!shown) {
        return;
    }
    SetPainterFont(painter, QFont::Normal, FontSize());
    const int sepLeft = rect.left() + drawn.first;
    const QPair<int, QString> sep =
        DrawText(painter, QRect(sepLeft, rect.top(), qMax(0, rect.right() - sepLeft + 1), rect.height()), kSeparator);
    painter->setPen(colour);
    const int statusLeft = sepLeft + sep.first;
    DrawText(painter, QRect(statusLeft, rect.top(), qMax(0, rect.right() - statusLeft + 1), rect.height()), status);
}

void TimeLapseTaskListDelegate::DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, TimeLapseTaskListDelegateFile::FontSize());
    DrawText(painter, rect, GetCameraText(index));
}

void TimeLapseTaskListDelegate::DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, TimeLapseTaskListDelegateFile::FontSize());
    DrawText(painter, rect, GetTypeText(index), Qt::AlignRight);
}

void TimeLapseTaskListDelegate::DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, TimeLapseTaskListDelegateFile::FontSize());
    const QString text = GetCompressText(index);
    const QPair<int, QString> drawn = DrawText(painter, rect, text, Qt::AlignRight);
    SetElideToolTip(ELIDE_TOOLTIP_DESC_RIGHT, rect, index, text, drawn.second, false);
}

void TimeLapseTaskListDelegate::DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using namespace TimeLapseTaskListDelegateFile;
    PainterSaver saver(painter);
    const int padLeft = ListInt(SKIN_BORV_LIST::VIEW_CONTENT_PADDING_LEFT);
    const int column = (rect.width() - padLeft - ListInt(SKIN_BORV_LIST::ITEM_PADDING_RIGHT)) / 3;
    const int top = rect.top() + ListInt(SKIN_BORV_LIST::ITEM_HEIGHT) + ListInt(SKIN_BORV_LIST::EXPLIST_TOP_PADDING);
    const int line = ListInt(SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT);
    const int left = rect.left() + padLeft;
    painter->setPen(General(SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    SetPainterFont(painter, QFont::Bold, FontSize());
    DrawTexts(painter, QRect(left, top, column, line), GetExpLabels(), 0);
    SetPainterFont(painter, QFont::Normal, FontSize());
    DrawTexts(painter, QRect(left + column, top, 2 * column, line), GetExpValues(index), 0);
}
