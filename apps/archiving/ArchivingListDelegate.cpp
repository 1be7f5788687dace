#include "apps/archiving/ArchivingListDelegate.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>

#include <cmath>

#include "core/DateTimeFormatter.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "store/ArchivingUtil.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/BorvListView.h"

namespace ArchivingListDelegateFile {

const QString kSeparator = QStringLiteral(" - ");

int Geometry(int module, int key)
{
    return GetSkinInstance()->GetInt(module, key);
}

int ListInt(int key)
{
    return Geometry(SKIN_MODULE::BORV_LIST, key);
}

QColor General(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, key);
}

int FontSize()
{
    return Geometry(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
}

int Int(const QModelIndex &index, int role)
{
    return index.data(role).toInt();
}

bool Bool(const QModelIndex &index, int role)
{
    return index.data(role).toBool();
}

bool IsOneTime(const QModelIndex &index)
{
    return ArchivingUtil::IsOneTimeType(Int(index, ARCHIVING_ROLE_TYPE));
}

bool IsCompleted(const QModelIndex &index)
{
    return IsOneTime(index) && Int(index, ARCHIVING_ROLE_STATUS) == 2;
}

// The skin image of a path, loaded once; a null pixmap when it does not load.
QPixmap Icon(int key)
{
    static QHash<QString, QPixmap> cache;
    const QString path = GetSkinInstance()->GetPath(SKIN_MODULE::ARCHIVING, key);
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
    return DateTimeFormatter::Utc2DateTimeStr(seconds, false);
}

}  // namespace ArchivingListDelegateFile

// The wide right-hand column: "Storage unavailable" and "One Time Execution" fit beside the
// title at the window's smallest width.
ArchivingListDelegate::ArchivingListDelegate(QObject *parent)
    : BorvListDelegate(parent, LIST_STYLE_WIDE_RIGHT_COLUMN)
{
}

// ---- Texts ---------------------------------------------------------------------------------------

ArchivingListDelegate::TitleStatus ArchivingListDelegate::GetTitleStatus(const QModelIndex &index)
{
    using namespace ArchivingListDelegateFile;
    TitleStatus status;
    status.shown = true;
    status.colour = General(SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR);
    const int code = Int(index, ARCHIVING_ROLE_STATUS);
    if (Bool(index, ARCHIVING_ROLE_MIGRATING)) {
        status.text = StrTable::LoadStr(StrTable::camera_conn_status_migrating);
    } else if (Bool(index, ARCHIVING_ROLE_CONFIGURING)) {
        status.text = StrTable::LoadStr(StrTable::camera_conn_status_configuring);
    } else if (Bool(index, ARCHIVING_ROLE_DELETED)) {
        status.text = StrTable::LoadStr(StrTable::vtry_common_status_deleted);
    } else if (!Bool(index, ARCHIVING_ROLE_ENABLED)) {
        status.text = StrTable::LoadStr(StrTable::vtry_common_status_disabled);
    } else if (IsCompleted(index)) {
        status.text = StrTable::LoadStr(StrTable::archive_onetime_task_complete);
    } else if (code == 3 || code == 4 || code == 5 || code == 6) {
        status.colour = General(SKIN_GENERAL::STATUS_TEXT_RED_COLOR);
        status.text = StrTable::LoadStr(code == 5   ? StrTable::archive_unauthorized
                                        : code == 6 ? StrTable::vtry_common_incompatible
                                                    : StrTable::vtry_common_status_disconnected);
    } else if (code == 7) {
        status.colour = General(SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR);
        status.link = true;
        status.text = StrTable::LoadStr(StrTable::archive_source_server_changed);
    } else {
        return TitleStatus();
    }
    return status;
}

int ArchivingListDelegate::GetIconKey(const QModelIndex &index)
{
    using namespace ArchivingListDelegateFile;
    const bool enabled = Bool(index, ARCHIVING_ROLE_ENABLED);
    if (Bool(index, ARCHIVING_ROLE_DELETED)) {
        return SKIN_ARCHIVING::TASK_ICON_DISABLE;
    }
    if (IsCompleted(index)) {
        return enabled ? SKIN_ARCHIVING::TASK_ICON_ONE_COMP_NORMAL
                       : SKIN_ARCHIVING::TASK_ICON_ONE_COMP_DISABLE;
    }
    if (!enabled) {
        return SKIN_ARCHIVING::TASK_ICON_DISABLE;
    }
    if (ArchivingUtil::IsTaskAbnormalSts(Int(index, ARCHIVING_ROLE_STATUS))) {
        return SKIN_ARCHIVING::TASK_ICON_ABNORMAL;
    }
    return SKIN_ARCHIVING::TASK_ICON_NORMAL;
}

QString ArchivingListDelegate::GetDescText(const QModelIndex &index)
{
    const QString host = index.data(ARCHIVING_ROLE_HOSTNAME).toString();
    if (host == QLatin1String("127.0.0.1")) {
        return QStringLiteral("[%1]").arg(StrTable::LoadStr(StrTable::vtry_common_local_host));
    }
    return host + QLatin1Char(':') +
           QString::number(ArchivingListDelegateFile::Int(index, ARCHIVING_ROLE_PORT));
}

QString ArchivingListDelegate::GetTitleRightText(const QModelIndex &index, bool *warning)
{
    using namespace ArchivingListDelegateFile;
    const bool unavailable =
        !Bool(index, ARCHIVING_ROLE_STORAGE_AVAILABLE) && !Bool(index, ARCHIVING_ROLE_MIGRATING);
    if (warning) {
        *warning = unavailable;
    }
    if (unavailable) {
        return StrTable::LoadStr(StrTable::archive_storage_unavailable);
    }
    return StrTable::LoadStr(StrTable::vtry_common_occupied) + QStringLiteral(": ") +
           GetOccupiedSizeText(index.data(ARCHIVING_ROLE_OCCUPIED_SIZE).toLongLong()) + QLatin1Char(' ') +
           StrTable::LoadStr(StrTable::archive_size_gb);
}

QString ArchivingListDelegate::GetDescRightText(const QModelIndex &index)
{
    return StrTable::LoadStr(ArchivingListDelegateFile::Int(index, ARCHIVING_ROLE_TYPE) == 3
                                 ? StrTable::archive_schedule_execution
                                 : StrTable::archive_one_time);
}

QString ArchivingListDelegate::GetSubStatusText(const QModelIndex &index)
{
    using namespace ArchivingListDelegateFile;
    if (Bool(index, ARCHIVING_ROLE_MIGRATING)) {
        return StrTable::LoadStr(StrTable::camera_conn_status_migrating);
    }
    if (Bool(index, ARCHIVING_ROLE_CONFIGURING)) {
        return StrTable::LoadStr(StrTable::camera_conn_status_configuring);
    }
    if (Bool(index, ARCHIVING_ROLE_DELETED)) {
        return QStringLiteral("--");
    }
    if (!Bool(index, ARCHIVING_ROLE_ENABLED)) {
        return StrTable::LoadStr(StrTable::vtry_common_status_disabled);
    }
    if (IsCompleted(index)) {
        return StrTable::LoadStr(StrTable::archive_onetime_task_complete);
    }
    switch (Int(index, ARCHIVING_ROLE_STATUS)) {
        case 0:
            return StrTable::LoadStr(StrTable::archive_pending_dueto_schedule);
        case 1:
            return StrTable::LoadStr(StrTable::archive_archiving_progress)
                .arg(StrTable::LoadStr(StrTable::archive_archiving))
                .arg(Int(index, ARCHIVING_ROLE_PROGRESS_PERCENT));
        case 2:
            return StrTable::LoadStr(StrTable::archive_up_to_date);
        case 3:
        case 4:
            return StrTable::LoadStr(StrTable::vtry_common_status_disconnected);
        case 5:
            return StrTable::LoadStr(StrTable::archive_unauthorized);
        case 6:
            return StrTable::LoadStr(StrTable::vtry_common_incompatible);
        case 7:
            return StrTable::LoadStr(StrTable::archive_source_server_changed);
        default:
            return QString();
    }
}

QStringList ArchivingListDelegate::GetExpLabels(const QModelIndex &index)
{
    QStringList labels{StrTable::LoadStr(StrTable::vtry_common_status),
                       StrTable::LoadStr(StrTable::archive_transmission_speed),
                       StrTable::LoadStr(StrTable::archive_speed_limit),
                       StrTable::LoadStr(StrTable::vtry_common_cameras)};
    if (!ArchivingListDelegateFile::IsOneTime(index)) {
        labels << StrTable::LoadStr(StrTable::camera_limit_to);
    }
    labels << StrTable::LoadStr(StrTable::camera_storage)
           << StrTable::LoadStr(StrTable::archive_archive_range);
    return labels;
}

QStringList ArchivingListDelegate::GetExpValues(const QModelIndex &index)
{
    using namespace ArchivingListDelegateFile;
    const int speed = Int(index, ARCHIVING_ROLE_TRANSMISSION_SPEED);
    const bool moving =
        Bool(index, ARCHIVING_ROLE_ENABLED) && Int(index, ARCHIVING_ROLE_STATUS) == 1 && speed != -1;
    QStringList values{GetSubStatusText(index),
                       moving ? ArchivingUtil::GetSpeedStringFromKb(speed) : QStringLiteral("--"),
                       index.data(ARCHIVING_ROLE_CUR_SPEED_LIMIT).toString(),
                       QString::number(index.data(ARCHIVING_ROLE_CAMERA_COUNT).toUInt())};
    const bool oneTime = IsOneTime(index);
    if (!oneTime) {
        values << QStringLiteral("%1 %2 / %3 GB")
                      .arg(Int(index, ARCHIVING_ROLE_DAY_LIMIT))
                      .arg(StrTable::LoadStr(StrTable::camera_days))
                      .arg(Bool(index, ARCHIVING_ROLE_LIMIT_BY_SIZE)
                               ? QString::number(Int(index, ARCHIVING_ROLE_SIZE_LIMIT_GB))
                               : QStringLiteral("--"));
    }
    values << GetStorageText(index.data(ARCHIVING_ROLE_STORAGE_PATH).toString());
    const qint64 start = index.data(ARCHIVING_ROLE_REC_START_TM).toLongLong();
    if (oneTime) {
        values << StrTable::LoadStr(StrTable::archive_range_from_to)
                      .replace(QStringLiteral("{0}"), Utc(start))
                      .replace(QStringLiteral("{1}"),
                               Utc(index.data(ARCHIVING_ROLE_REC_END_TM).toLongLong()));
    } else if (start != 0) {
        values << StrTable::LoadStr(StrTable::archive_range_start_from)
                      .replace(QStringLiteral("{0}"), Utc(start));
    } else {
        values << StrTable::LoadStr(StrTable::archive_range_first_recording);
    }
    return values;
}

QString ArchivingListDelegate::GetStorageText(const QString &path)
{
    if (path.isEmpty()) {
        return QString();
    }
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    QString folder = slash < 0 ? QString() : path.left(slash);
    folder.remove(QRegularExpression(QStringLiteral(".*volume")));
    return QStringLiteral("%1 (%2)").arg(
        path.mid(slash + 1),
        QStringLiteral("%1 %2").arg(StrTable::LoadStr(StrTable::camera_recording_volume), folder));
}

QString ArchivingListDelegate::GetOccupiedSizeText(qint64 bytes)
{
    const float gb = static_cast<float>(bytes) / 1073741824.0f;
    const long tenths = std::lround(gb * 10.0f);
    return QString::number(tenths / 10.0, 'f', 1);
}

// ---- Geometry and the link -----------------------------------------------------------------------

QSize ArchivingListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    int height = ArchivingListDelegateFile::ListInt(SKIN_BORV_LIST::ITEM_HEIGHT);
    if (IsShowExpList(index)) {
        height += ArchivingListDelegateFile::IsOneTime(index) ? kExpandedOneTime : kExpandedScheduled;
    }
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height);
}

bool ArchivingListDelegate::IsShowExpListBtn(const QModelIndex &) const
{
    return true;
}

bool ArchivingListDelegate::IsShowExpList(const QModelIndex &index) const
{
    return index.data(kExpandedRole).toBool();
}

bool ArchivingListDelegate::HasCustomBtn() const
{
    return true;
}

void ArchivingListDelegate::SavePrevCustomBtnStatus()
{
    m_prevLinkState = m_linkState;
}

void ArchivingListDelegate::HandleCustomBtn(QEvent::Type type, const QModelIndex &index, const QPoint &pos)
{
    const auto found = m_linkRects.constFind(QPersistentModelIndex(index));
    if (found == m_linkRects.constEnd()) {
        return;
    }
    const QRect link = found.value();
    if (!link.contains(pos)) {
        m_linkState = kLinkNormal;
    } else if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        m_linkState = kLinkPressed;
        m_pressIndex = index;
    } else if (type == QEvent::MouseButtonRelease) {
        m_linkState = kLinkHover;
        if (m_pressIndex == index) {
            emit SigServerChangedClicked();
        }
    } else if (type == QEvent::MouseMove) {
        m_linkState = m_linkState == kLinkPressed ? kLinkPressed : kLinkHover;
    }
    if (IsNeedUpdate() && GetListView()) {
        GetListView()->viewport()->update(link);
    }
}

bool ArchivingListDelegate::IsShowHandCursor() const
{
    return m_linkState == kLinkPressed || m_linkState == kLinkHover;
}

bool ArchivingListDelegate::IsNeedUpdate() const
{
    return m_linkState != m_prevLinkState;
}

// ---- Painting ------------------------------------------------------------------------------------

void ArchivingListDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const QPixmap icon = ArchivingListDelegateFile::Icon(GetIconKey(index));
    if (icon.isNull()) {
        VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_ERROR, "Failed to load default icon from file.");
        return;
    }
    const qreal ratio = icon.devicePixelRatio() > 0 ? icon.devicePixelRatio() : 1.0;
    const int width = qRound(icon.width() / ratio);
    const int height = qRound(icon.height() / ratio);
    const QPoint centre = rect.center();
    painter->drawPixmap(QRect(centre.x() - (width - 1) / 2, centre.y() - (height - 1) / 2, width, height),
                        icon);
}

void ArchivingListDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using namespace ArchivingListDelegateFile;
    PainterSaver saver(painter);
    const TitleStatus status = GetTitleStatus(index);
    int statusWidth = 0;
    int linkWidth = 0;
    if (status.shown) {
        SetPainterFont(painter, QFont::Normal, FontSize());
        statusWidth = painter->fontMetrics().horizontalAdvance(kSeparator + status.text);
        linkWidth =
            static_cast<int>(std::ceil(QFontMetricsF(painter->font()).horizontalAdvance(status.text)));
    }
    SetPainterFont(painter, QFont::Bold, FontSize());
    QRect nameRect = rect;
    nameRect.setRight(rect.right() - statusWidth);
    const QString name = index.data(ARCHIVING_ROLE_NAME).toString();
    const QPair<int, QString> drawn = DrawText(painter, nameRect, name);
    SetElideToolTip(ELIDE_TOOLTIP_TITLE, nameRect, index, name, drawn.second, true);
    if (!status.shown) {
        m_linkRects.remove(QPersistentModelIndex(index));
        return;
    }
    SetPainterFont(painter, QFont::Normal, FontSize());
    const int sepLeft = rect.left() + drawn.first;
    const QPair<int, QString> sep = DrawText(
        painter, QRect(sepLeft, rect.top(), qMax(0, rect.right() - sepLeft + 1), rect.height()), kSeparator);
    painter->setPen(status.colour);
    const int statusLeft = sepLeft + sep.first;
    QRect statusRect(statusLeft, rect.top(), qMax(0, rect.right() - statusLeft + 1), rect.height());
    if (status.link) {
        SetPainterFontUnderline(painter, true);
        statusRect.setWidth(qMin(statusRect.width(), linkWidth));
        m_linkRects.insert(QPersistentModelIndex(index), statusRect);
    } else {
        m_linkRects.remove(QPersistentModelIndex(index));
    }
    DrawText(painter, statusRect, status.text);
}

void ArchivingListDelegate::DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, ArchivingListDelegateFile::FontSize());
    DrawText(painter, rect, GetDescText(index));
}

void ArchivingListDelegate::DrawTitleRight(QPainter *painter, const QRect &rect,
                                           const QModelIndex &index) const
{
    using namespace ArchivingListDelegateFile;
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, FontSize());
    bool warning = false;
    const QString text = GetTitleRightText(index, &warning);
    painter->setPen(
        General(warning ? SKIN_GENERAL::ABNORMAL_ORANGE_COLOR : SKIN_GENERAL::SECONDARY_TEXT_COLOR));
    DrawText(painter, rect, text, Qt::AlignRight);
}

void ArchivingListDelegate::DrawDescRight(QPainter *painter, const QRect &rect,
                                          const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, ArchivingListDelegateFile::FontSize());
    const QString text = GetDescRightText(index);
    const QPair<int, QString> drawn = DrawText(painter, rect, text, Qt::AlignRight);
    SetElideToolTip(ELIDE_TOOLTIP_DESC_RIGHT, rect, index, text, drawn.second, true);
}

void ArchivingListDelegate::DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using namespace ArchivingListDelegateFile;
    PainterSaver saver(painter);
    const int padLeft = ListInt(SKIN_BORV_LIST::VIEW_CONTENT_PADDING_LEFT);
    const int top =
        rect.top() + ListInt(SKIN_BORV_LIST::ITEM_HEIGHT) + ListInt(SKIN_BORV_LIST::EXPLIST_TOP_PADDING);
    const int column = (rect.width() - padLeft - ListInt(SKIN_BORV_LIST::ITEM_PADDING_RIGHT)) / 3;
    const int line = ListInt(SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT);
    const int left = rect.left() + padLeft;
    painter->setPen(General(SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    SetPainterFont(painter, QFont::Bold, FontSize());
    const QStringList labels = GetExpLabels(index);
    // A third of a narrow row cuts the longest label ("Transmission speed"): the labels get
    // their width, up to half the row, and the values the rest.
    int labelWidth = column;
    for (const QString &label : labels) {
        labelWidth = qMax(labelWidth, painter->fontMetrics().horizontalAdvance(label) + 12);
    }
    labelWidth = qMin(labelWidth, 3 * column / 2);
    DrawTexts(painter, QRect(left, top, labelWidth, line), labels, 0);
    SetPainterFont(painter, QFont::Normal, FontSize());
    DrawTexts(painter, QRect(left + labelWidth, top, 3 * column - labelWidth, line), GetExpValues(index), 0);
}
