/*
 * Turns the model roles of an archiving task into the texts, icon and colours of its card, and
 * handles the one clickable text on it. The base delegate is given the icon and description
 * functions at construction, while the titles and the expanded list are drawn by the Draw methods
 * here. Several flags can be set on a task at once, so GetTitleStatus, GetSubStatusText and
 * GetIconKey each test them in a fixed order and the first match wins. For status 7 the title's
 * status is a link: DrawTitle records where it was painted, and HandleCustomBtn tests the mouse
 * against that rectangle, so a link must be painted before it can be clicked.
 */
#include "apps/archiving/ArchivingListDelegate.h"

#include <QPainter>

#include <cmath>

#include "core/DateTimeFormatter.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "store/ArchivingUtil.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"

namespace ArchivingListDelegateFile {

bool IsOneTime(const QModelIndex &index)
{
    return ArchivingUtil::IsOneTimeType(BorvTaskCardDelegate::RoleInt(index, ARCHIVING_ROLE_TYPE));
}

// Status 2 means finished only for a one-time task; for a scheduled one the same code reads as up
// to date in GetSubStatusText.
bool IsCompleted(const QModelIndex &index)
{
    return IsOneTime(index) && BorvTaskCardDelegate::RoleInt(index, ARCHIVING_ROLE_STATUS) == 2;
}

QString Utc(qint64 seconds)
{
    return DateTimeFormatter::Utc2DateTimeStr(seconds, false);
}

}  // namespace ArchivingListDelegateFile

// "Storage unavailable" and "One Time Execution" fit the wide right-hand column.
ArchivingListDelegate::ArchivingListDelegate(QObject *parent)
    : BorvTaskCardDelegate(parent, {kExpandedRole, LOG_CATEG_ARCHIVING, true,
                                    [](const QModelIndex &index) {
                                        // The key is looked up again for each index and turned
                                        // into a path through the skin, so the icon follows the
                                        // row's current state.
                                        return GetSkinInstance()->GetPath(SKIN_MODULE::ARCHIVING, GetIconKey(index));
                                    },
                                    &GetDescText, &GetDescRightText})
{
}

// ---- Texts ---------------------------------------------------------------------------------------

ArchivingListDelegate::TitleStatus ArchivingListDelegate::GetTitleStatus(const QModelIndex &index)
{
    using namespace ArchivingListDelegateFile;
    TitleStatus status;
    status.shown = true;
    status.colour = GeneralColor(SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR);
    // The status code counts only when no flag above it applies. A deleted task with status 7, for
    // example, reads as deleted and gets no link.
    const int code = RoleInt(index, ARCHIVING_ROLE_STATUS);
    if (RoleBool(index, ARCHIVING_ROLE_MIGRATING)) {
        status.text = StrTable::LoadStr(StrTable::camera_conn_status_migrating);
    } else if (RoleBool(index, ARCHIVING_ROLE_CONFIGURING)) {
        status.text = StrTable::LoadStr(StrTable::camera_conn_status_configuring);
    } else if (RoleBool(index, ARCHIVING_ROLE_DELETED)) {
        status.text = StrTable::LoadStr(StrTable::vtry_common_status_deleted);
    } else if (!RoleBool(index, ARCHIVING_ROLE_ENABLED)) {
        status.text = StrTable::LoadStr(StrTable::vtry_common_status_disabled);
    } else if (IsCompleted(index)) {
        status.text = StrTable::LoadStr(StrTable::archive_onetime_task_complete);
    } else if (code == 3 || code == 4 || code == 5 || code == 6) {
        status.colour = GeneralColor(SKIN_GENERAL::STATUS_TEXT_RED_COLOR);
        status.text = StrTable::LoadStr(code == 5   ? StrTable::archive_unauthorized
                                        : code == 6 ? StrTable::vtry_common_incompatible
                                                    : StrTable::vtry_common_status_disconnected);
    } else if (code == 7) {
        // The link flag makes DrawTitle record the text's rectangle, without which HandleCustomBtn
        // ignores the row.
        status.colour = GeneralColor(SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR);
        status.link = true;
        status.text = StrTable::LoadStr(StrTable::archive_source_server_changed);
    } else {
        // Ordinary states, such as 0, 1 and a scheduled task's 2, return a fresh TitleStatus
        // instead of the one marked as shown above. The expanded list still names them.
        return TitleStatus();
    }
    return status;
}

// Completion is tested before the enabled flag because a completed task has a disabled icon of its
// own. A disabled one-time task with status 2 thus gets TASK_ICON_ONE_COMP_DISABLE, although its
// title says disabled. Migrating and configuring do not affect the icon.
int ArchivingListDelegate::GetIconKey(const QModelIndex &index)
{
    using namespace ArchivingListDelegateFile;
    const bool enabled = RoleBool(index, ARCHIVING_ROLE_ENABLED);
    if (RoleBool(index, ARCHIVING_ROLE_DELETED)) {
        return SKIN_ARCHIVING::TASK_ICON_DISABLE;
    }
    if (IsCompleted(index)) {
        return enabled ? SKIN_ARCHIVING::TASK_ICON_ONE_COMP_NORMAL
                       : SKIN_ARCHIVING::TASK_ICON_ONE_COMP_DISABLE;
    }
    if (!enabled) {
        return SKIN_ARCHIVING::TASK_ICON_DISABLE;
    }
    if (ArchivingUtil::IsTaskAbnormalSts(RoleInt(index, ARCHIVING_ROLE_STATUS))) {
        return SKIN_ARCHIVING::TASK_ICON_ABNORMAL;
    }
    return SKIN_ARCHIVING::TASK_ICON_NORMAL;
}

// The loopback address is replaced by the local host text in brackets, without a port. Another
// host is shown with its port, so "nas1" and 5000 give "nas1:5000".
QString ArchivingListDelegate::GetDescText(const QModelIndex &index)
{
    const QString host = index.data(ARCHIVING_ROLE_HOSTNAME).toString();
    if (host == QLatin1String("127.0.0.1")) {
        return QStringLiteral("[%1]").arg(StrTable::LoadStr(StrTable::vtry_common_local_host));
    }
    return host + QLatin1Char(':') +
           QString::number(RoleInt(index, ARCHIVING_ROLE_PORT));
}

QString ArchivingListDelegate::GetTitleRightText(const QModelIndex &index, bool *warning)
{
    using namespace ArchivingListDelegateFile;
    // While a task is migrating, storage that is not available is not reported, and the occupied
    // size is shown instead.
    const bool unavailable =
        !RoleBool(index, ARCHIVING_ROLE_STORAGE_AVAILABLE) && !RoleBool(index, ARCHIVING_ROLE_MIGRATING);
    // The caller may pass null when it needs only the text; DrawTitleRight uses the flag to choose
    // the colour.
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
    return StrTable::LoadStr(RoleInt(index, ARCHIVING_ROLE_TYPE) == 3
                                 ? StrTable::archive_schedule_execution
                                 : StrTable::archive_one_time);
}

// Tests the flags in the same order as GetTitleStatus, so that the title and the expanded list
// agree; a change to one order belongs in the other too. Unlike the title it has a text for the
// ordinary codes 0 to 2, and a deleted task shows "--".
QString ArchivingListDelegate::GetSubStatusText(const QModelIndex &index)
{
    using namespace ArchivingListDelegateFile;
    if (RoleBool(index, ARCHIVING_ROLE_MIGRATING)) {
        return StrTable::LoadStr(StrTable::camera_conn_status_migrating);
    }
    if (RoleBool(index, ARCHIVING_ROLE_CONFIGURING)) {
        return StrTable::LoadStr(StrTable::camera_conn_status_configuring);
    }
    if (RoleBool(index, ARCHIVING_ROLE_DELETED)) {
        return QStringLiteral("--");
    }
    if (!RoleBool(index, ARCHIVING_ROLE_ENABLED)) {
        return StrTable::LoadStr(StrTable::vtry_common_status_disabled);
    }
    if (IsCompleted(index)) {
        return StrTable::LoadStr(StrTable::archive_onetime_task_complete);
    }
    switch (RoleInt(index, ARCHIVING_ROLE_STATUS)) {
        case 0:
            return StrTable::LoadStr(StrTable::archive_pending_dueto_schedule);
        case 1:
            // Each arg call fills the lowest numbered marker left, so the word has to come before
            // the percentage.
            return StrTable::LoadStr(StrTable::archive_archiving_progress)
                .arg(StrTable::LoadStr(StrTable::archive_archiving))
                .arg(RoleInt(index, ARCHIVING_ROLE_PROGRESS_PERCENT));
        // Only tasks that are not one-time get here, since IsCompleted has already returned for
        // the others.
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

// Labels and values are paired by position alone, so the entries and the one-time condition have
// to match GetExpValues: seven rows for a scheduled task, and six for a one-time task, which has
// no limit row.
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
    // A speed is shown only for an enabled task with status 1 whose speed is known, -1 standing
    // for no value. A speed of 0 is still shown as a speed and not as "--".
    const int speed = RoleInt(index, ARCHIVING_ROLE_TRANSMISSION_SPEED);
    const bool moving =
        RoleBool(index, ARCHIVING_ROLE_ENABLED) && RoleInt(index, ARCHIVING_ROLE_STATUS) == 1 && speed != -1;
    QStringList values{GetSubStatusText(index),
                       moving ? ArchivingUtil::GetSpeedStringFromKb(speed) : QStringLiteral("--"),
                       index.data(ARCHIVING_ROLE_CUR_SPEED_LIMIT).toString(),
                       QString::number(index.data(ARCHIVING_ROLE_CAMERA_COUNT).toUInt())};
    const bool oneTime = IsOneTime(index);
    if (!oneTime) {
        // With 30 days and a size limit of 500 this gives "30 days / 500 GB" in English; with the
        // size limit off it gives "30 days / -- GB".
        values << QStringLiteral("%1 %2 / %3 GB")
                      .arg(RoleInt(index, ARCHIVING_ROLE_DAY_LIMIT))
                      .arg(StrTable::LoadStr(StrTable::camera_days))
                      .arg(RoleBool(index, ARCHIVING_ROLE_LIMIT_BY_SIZE)
                               ? QString::number(RoleInt(index, ARCHIVING_ROLE_SIZE_LIMIT_GB))
                               : QStringLiteral("--"));
    }
    values << GetStorageText(index.data(ARCHIVING_ROLE_STORAGE_PATH).toString());
    // For a scheduled task a start of 0 means from the first recording on, so it must not be
    // formatted as a date. A one-time task has both ends formatted as they are.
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

// Counts in units of 1024 x 1024 x 1024 bytes and rounds to tenths before formatting, with halves
// going up: 268435456 bytes are 0.25, which makes 2.5 tenths, then 3, and shows "0.3". Small
// amounts can show as "0.0".
QString ArchivingListDelegate::GetOccupiedSizeText(qint64 bytes)
{
    const float gb = static_cast<float>(bytes) / 1073741824.0f;
    const long tenths = std::lround(gb * 10.0f);
    return QString::number(tenths / 10.0, 'f', 1);
}

// ---- Geometry and the link -----------------------------------------------------------------------

int ArchivingListDelegate::ExpandedHeight(const QModelIndex &index) const
{
    // The two heights go with the row counts of GetExpLabels, so a row added there needs room
    // here.
    return ArchivingListDelegateFile::IsOneTime(index) ? kExpandedOneTime : kExpandedScheduled;
}

bool ArchivingListDelegate::HasCustomBtn() const
{
    return true;
}

// Has to run before HandleCustomBtn changes the state, because IsNeedUpdate compares the two to
// decide on a repaint.
void ArchivingListDelegate::SavePrevCustomBtnStatus()
{
    m_prevLinkState = m_linkState;
}

// Moves the link between normal, hover and pressed for one mouse event. A press on the link
// remembers its row, and a release on the link emits the signal if that row is the same, so
// pressing one row's link and releasing on another's does nothing. The signal carries no row, so
// the receiver has to find the task by other means.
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
        // Moving within the link keeps a press alive; leaving it drops to normal, and coming back
        // gives hover.
        m_linkState = m_linkState == kLinkPressed ? kLinkPressed : kLinkHover;
    }
    // Only the link's own rectangle is repainted, and only when the state has changed, so plain
    // mouse moves cost no painting.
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

void ArchivingListDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const TitleStatus status = GetTitleStatus(index);
    const QRect drawn = DrawNameAndStatus(painter, rect, index, index.data(ARCHIVING_ROLE_NAME).toString(),
                                          status.shown ? status.text : QString(), status.colour, status.link);
    // The link's rectangle as last painted; a row whose state is no longer the link loses it.
    if (status.shown && status.link) {
        // The persistent key follows its row when rows are inserted or removed above it, where a
        // plain index would come to mean another task.
        m_linkRects.insert(QPersistentModelIndex(index), drawn);
    } else {
        m_linkRects.remove(QPersistentModelIndex(index));
    }
}

void ArchivingListDelegate::DrawTitleRight(QPainter *painter, const QRect &rect,
                                           const QModelIndex &index) const
{
    using namespace ArchivingListDelegateFile;
    // The font and pen set below are for this text only and must not carry over to the parts
    // painted after it.
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, FontSize());
    bool warning = false;
    const QString text = GetTitleRightText(index, &warning);
    painter->setPen(
        GeneralColor(warning ? SKIN_GENERAL::ABNORMAL_ORANGE_COLOR : SKIN_GENERAL::SECONDARY_TEXT_COLOR));
    DrawText(painter, rect, text, Qt::AlignRight);
}

void ArchivingListDelegate::DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    const ExpFrame frame = BeginExpList(painter, rect);
    const QStringList labels = GetExpLabels(index);
    // A third of a narrow row cuts the longest label ("Transmission speed"): the labels get
    // their width, up to half the row, and the values the rest.
    int labelWidth = frame.column;
    for (const QString &label : labels) {
        // The 12 extra pixels keep the longest label clear of the value beside it.
        labelWidth = qMax(labelWidth, painter->fontMetrics().horizontalAdvance(label) + 12);
    }
    // Three columns make the row, so this cap is half of it. With columns of 100, a 130 pixel
    // label gives 142 for labels and 158 for values, while a 160 pixel label is held to 150 and
    // may be cut.
    labelWidth = qMin(labelWidth, 3 * frame.column / 2);
    DrawTexts(painter, QRect(frame.left, frame.top, labelWidth, frame.line), labels, 0);
    // Set only now because the labels are measured and drawn in the font that BeginExpList left;
    // changing it earlier could make the measured width wrong.
    SetPainterFont(painter, QFont::Normal, FontSize());
    DrawTexts(painter, QRect(frame.left + labelWidth, frame.top, 3 * frame.column - labelWidth, frame.line),
              GetExpValues(index), 0);
}
