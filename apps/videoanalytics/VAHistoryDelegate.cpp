/*
 * Supplies the parts in which a detection result row differs from the card RecListDelegate draws:
 * its texts, its thumbnail and the loading frame. Each value is read from the model index by role
 * at the moment it is needed, so this class adds no state of its own. The text methods only build
 * strings; the draw overrides fetch those strings and handle font, pen and position.
 */
#include "apps/videoanalytics/VAHistoryDelegate.h"

#include <QPainter>
#include <QPixmap>

#include "apps/recording/RecUtils.h"
#include "skin/Skin.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/analytics/VAUtils.h"

namespace VAHistoryDelegateFile {

// These numbers are a contract with the code that fills the items. A role changed on one side only
// raises no error: the missing value converts to false, 0 or an empty string.
constexpr int kRoleTaskName = 336;
constexpr int kRoleStartTime = 337;
constexpr int kRoleStopTime = 338;
constexpr int kRoleRecording = 340;
constexpr int kRoleLocked = 341;
constexpr int kRoleClosing = 343;
constexpr int kRoleBytes = 344;
constexpr int kRoleAnalyzeType = 348;
constexpr int kRoleTaskDeleted = 350;
// Both right-hand texts are drawn in a strip of this height at the top of the rectangle they are
// given, not across its full height.
constexpr int kLineHeight = 22;

}  // namespace VAHistoryDelegateFile

using namespace VAHistoryDelegateFile;

VAHistoryDelegate::VAHistoryDelegate(QObject *parent, int styleFlags) : RecListDelegate(parent, styleFlags) {}

bool VAHistoryDelegate::IsPlayable(const QModelIndex &index) const
{
    return index.data(REC_ROLE_PLAYABLE).toBool();
}

QString VAHistoryDelegate::GetItemName(const QModelIndex &index) const
{
    const QString name = index.data(kRoleTaskName).toString();
    if (!index.data(kRoleTaskDeleted).toBool()) {
        return name;
    }
    // Both markers are replaced in one pass, so a task name that itself contains "%2" is printed
    // as it is.
    return QStringLiteral("%1 (%2)").arg(name, StrTable::LoadStr(StrTable::vtry_common_status_deleted));
}

QString VAHistoryDelegate::GetStatusString(const QModelIndex &index) const
{
    // The lock is tested first, so a result that is both locked and recording shows only the lock.
    if (index.data(kRoleLocked).toBool()) {
        return StrTable::LoadStr(StrTable::event_event_status_locked);
    }
    if (index.data(kRoleRecording).toBool()) {
        return StrTable::LoadStr(StrTable::video_analytics_triggering);
    }
    return QString();
}

QString VAHistoryDelegate::GetDurationSizeText(const QModelIndex &index) const
{
    // Subtracting in 64 bits lets the range be tested before the cast to int. Start 1000 and stop
    // 1090 give 90 seconds; a stop still at 0 gives a negative value and so the dashes.
    const qint64 seconds = index.data(kRoleStopTime).toLongLong() - index.data(kRoleStartTime).toLongLong();
    QString text = seconds <= 0 || seconds > qint64(INT_MAX) ? QStringLiteral("--:--:--")
                                                             : SecToDurationStr(int(seconds));
    if (IsPlayable(index)) {
        // The shift divides by 1048576 and rounds down: 5767168 bytes (5.5 MB) show as 5, and
        // anything under one megabyte shows as 0.
        const qint64 megabytes = index.data(kRoleBytes).toLongLong() >> 20;
        text += QStringLiteral(" (%1 %2)").arg(megabytes).arg(StrTable::LoadStr(StrTable::vtry_common_size_mb));
    }
    return text;
}

QString VAHistoryDelegate::GetAnalyzeTypeText(const QModelIndex &index)
{
    return VAUtils::AnalyticsType2Str(static_cast<IVA_ANALYZE_TYPE>(index.data(kRoleAnalyzeType).toInt()));
}

// The three false answers and the empty DrawExpList belong together: turning the list on here also
// needs a body there.
bool VAHistoryDelegate::IsShowExpListBtn(const QModelIndex &) const
{
    return false;
}

bool VAHistoryDelegate::IsShowExpList(const QModelIndex &) const
{
    return false;
}

bool VAHistoryDelegate::HasCustomBtn() const
{
    return false;
}

void VAHistoryDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    // A row without a pixmap under this role yields a null one, which selects the placeholder
    // branch.
    const QPixmap thumbnail = index.data(Qt::DecorationRole).value<QPixmap>();
    if (!thumbnail.isNull()) {
        painter->drawPixmap(rect, thumbnail);
    } else {
        Skin *skin = GetSkinInstance();
        // The background goes down first, so the area is still painted when the placeholder cannot
        // be loaded.
        painter->fillRect(rect, skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::THUMBNAIL_BG_COLOR));
        const QPixmap placeholder =
            LoadSkinPixmap(skin->GetPath(SKIN_MODULE::ITEM_DELEGATE, SKIN_ITEM_DELEGATE::QVA_NO_REC));
        if (!placeholder.isNull()) {
            painter->drawPixmap(rect, placeholder);
        }
    }
    // The tip follows the play button, not the picture drawn: a row with a snapshot but no play
    // button still gets it.
    SetIconTooltip(index, rect,
                   IsShowPlayBtn(index) ? QString() : StrTable::LoadStr(StrTable::event_no_event_to_play));
}

void VAHistoryDelegate::DrawIconStatus(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    // Results carry no recording mode; a result still being closed shows the loading frame.
    if (!index.data(kRoleClosing).toBool()) {
        return;
    }
    const QPixmap icon = LoadSkinPixmap(ModeBadgePath(-1, GetLoadingFrame()));
    if (icon.isNull()) {
        return;
    }
    const int size = GetSkinInstance()->GetInt(SKIN_MODULE::RECORDING, SKIN_RECORDING::LIST_ITEM_ICON_LOADING_SIZE);
    const int padding = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ICON_STATUS_L_PADDING);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. With bottom 59, size 16
    // and padding 4 the icon starts at 60 - 21 = 39 and ends at row 54, five rows above the edge.
    painter->drawPixmap(QRect(rect.left() + padding + 3, rect.bottom() + 1 - (size + padding + 1), size, size), icon);
}

void VAHistoryDelegate::DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal);
    SetPainterPenColor(painter, GetPenColor(index));
    DrawText(painter, QRect(rect.left(), rect.top(), rect.width(), kLineHeight), GetDurationSizeText(index),
             Qt::AlignRight);
}

void VAHistoryDelegate::DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal);
    SetPainterPenColor(painter, GetPenColor(index));
    const QString text = GetAnalyzeTypeText(index);
    const QRect line(rect.left(), rect.top(), rect.width(), kLineHeight);
    // Unlike the title's right text, this one gets a tip, so the full name and the second half of
    // DrawText's result are both passed on, for the same strip that was drawn.
    const QPair<int, QString> drawn = DrawText(painter, line, text, Qt::AlignRight);
    SetElideToolTip(ELIDE_TOOLTIP_DESC_RIGHT, line, index, text, drawn.second);
}

void VAHistoryDelegate::DrawExpList(QPainter *, const QRect &, const QModelIndex &) const {}
