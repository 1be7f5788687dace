/*
 * Paints the rows of the analytics task list and answers the mouse over them, taking its data from
 * the model's roles, the camera list and the server list. IsTaskNormal and
 * GetStatusStringColorPair judge a task's state, which decides the picture, the text after the
 * name and the alert icon. Painting also records where things landed: the camera name and event
 * count rectangles in the delegate, the alert icon's rectangle in the model. The mouse and tooltip
 * methods test positions against these, so they work only for rows already painted. An expanded
 * row is made taller by sizeHint and filled by DrawExpList.
 */
#include "apps/videoanalytics/VATaskDelegate.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QTextDocument>

#include "apps/videoanalytics/VATaskRoles.h"
#include "apps/videoanalytics/VATaskSnapshotController.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/CamStatusUtils.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/analytics/VAUtils.h"
#include "widget/schedule/BorvScheduleDefs.h"
#include "widget/window/WindowLookups.h"

namespace VATaskDelegateFile {

// The frame rate below which the server warns that the analysis suffers.
const char *const kMinFps = "20";
// The gap between the parameters and the schedule heading, and below the heading.
constexpr int kScheduleGap = 12;
constexpr int kScheduleStripGap = 4;
// What the schedule heading and strip take below the parameters of an open row.
constexpr int kScheduleHeight = 266;

// This and the helpers below ask the skin at each call and keep nothing, so a changed skin value
// shows at the next paint.
int Int(int module, int key)
{
    return GetSkinInstance()->GetInt(module, key);
}

QColor Colour(int module, int key)
{
    return GetSkinInstance()->GetColor(module, key);
}

QColor GeneralColour(int key)
{
    return Colour(SKIN_MODULE::GENERAL, key);
}

QPixmap Picture(int module, int key)
{
    return LoadSkinPixmap(GetSkinInstance()->GetPath(module, key));
}

int FontSize()
{
    return Int(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
}

int LineHeight()
{
    return Int(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT);
}

// The skin entry is read as a size first and as a plain number when no valid size comes back. Only
// the width counts, because DrawTitle draws the icon as a square.
int AlertIconSize()
{
    const QSize size = GetSkinInstance()->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_UNRECOGNIZED_SIZE);
    return size.isValid() ? size.width() : Int(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_UNRECOGNIZED_SIZE);
}

// The fallback applies only when the model has no value for the role; a stored 0 is returned as 0.
// Callers reading the analysis type pass -1, so that a row without one is not taken for type 0.
int IntRole(const QModelIndex &index, int role, int fallback = 0)
{
    const QVariant value = index.data(role);
    return value.isValid() ? value.toInt() : fallback;
}

// Callers choose the fallback that fits the question: a row without data counts as not deleted,
// enabled and outside its schedule.
bool BoolRole(const QModelIndex &index, int role, bool fallback)
{
    const QVariant value = index.data(role);
    return value.isValid() ? value.toBool() : fallback;
}

// A camera is found by the pair of server id and its id on that server, as the second alone may
// repeat between servers. Without a camera list a default entry comes back, so callers need no
// null check.
BorvDevInfo Camera(const QModelIndex &index)
{
    BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!sources) {
        return BorvDevInfo();
    }
    return sources->GetCamInfo(IntRole(index, VA_ROLE_CRV_ID), IntRole(index, VA_ROLE_CAM_ID_ON_HOST), 0, 0);
}

}  // namespace VATaskDelegateFile

VATaskDelegate::VATaskDelegate(QObject *parent, int flags)
    : BorvListDelegate(parent, flags), m_snapshots(new VATaskSnapshotController(this))
{
}

VATaskDelegate::~VATaskDelegate() = default;

// The server is found through the parent widget, so the delegate should be created with a widget
// as its parent. With another parent the result is 0, and the callers then skip their check that
// the server is online.
int VATaskDelegate::AppCrvId() const
{
    const auto *widget = qobject_cast<const QWidget *>(parent());
    return widget ? GetAppCrvId(widget) : 0;
}

int VATaskDelegate::CameraStatus(const QModelIndex &index)
{
    return VATaskDelegateFile::Camera(index).camStatus;
}

// Whether the task is at work as far as its server, its switch and its schedule tell. A transient
// problem such as a low frame rate does not count against it, so such a row keeps its picture and
// play button while its title warns.
bool VATaskDelegate::IsTaskNormal(const QModelIndex &index) const
{
    const int crvId = AppCrvId();
    if (crvId != 0) {
        BorvServerList *servers = GlobalStore::GetServerList();
        if (!servers || !servers->IsRecServOnline(crvId)) {
            return false;
        }
    }
    if (VATaskDelegateFile::BoolRole(index, VA_ROLE_DELETED, false)) {
        return false;
    }
    // The parameter adjuster disables the task while it holds it, so a disabled task that is being
    // adjusted passes here. It still has to be inside its schedule: adjusting with the schedule
    // off gives false.
    if (!VATaskDelegateFile::BoolRole(index, VA_ROLE_ENABLED, true) && VATaskDelegateFile::IntRole(index, VA_ROLE_TRANSIENT_STS) != kTransientAdjusting) {
        return false;
    }
    return VATaskDelegateFile::BoolRole(index, VA_ROLE_SCHEDULE_ON, false);
}

// The first matching case wins, so the order is the priority. A disabled task with transient state
// 1 reads as disabled, without an alert, and an enabled one outside its schedule with state 2
// reads as waiting for the schedule. An empty text means nothing to report, and DrawTitle then
// adds nothing to the name.
VATaskDelegate::StatusInfo VATaskDelegate::GetStatusStringColorPair(const QModelIndex &index) const
{
    const int crvId = AppCrvId();
    if (crvId != 0) {
        BorvServerList *servers = GlobalStore::GetServerList();
        if (!servers || !servers->IsRecServOnline(crvId)) {
            return {StrTable::LoadStr(StrTable::vtry_common_status_unknown), VATaskDelegateFile::GeneralColour(SKIN_GENERAL::STATUS_TEXT_RED_COLOR),
                    false};
        }
    }
    // Comes before the deleted, disabled and schedule cases, so for these tasks the text hides all
    // three. IsTaskNormal does not look at the owner, so picture and play button still follow the
    // task's real state.
    if (VATaskDelegateFile::IntRole(index, VA_ROLE_OWNER_APP) == 1) {
        return {StrTable::LoadStr(StrTable::video_analytics_task_added_by_system),
                VATaskDelegateFile::GeneralColour(SKIN_GENERAL::ABNORMAL_ORANGE_COLOR), false};
    }
    if (VATaskDelegateFile::BoolRole(index, VA_ROLE_DELETED, false)) {
        return {StrTable::LoadStr(StrTable::vtry_common_status_deleted),
                VATaskDelegateFile::GeneralColour(SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR), false};
    }
    const int transient = VATaskDelegateFile::IntRole(index, VA_ROLE_TRANSIENT_STS);
    if (!VATaskDelegateFile::BoolRole(index, VA_ROLE_ENABLED, true)) {
        if (transient == kTransientAdjusting) {
            return {StrTable::LoadStr(StrTable::video_analytics_status_simulating),
                    VATaskDelegateFile::GeneralColour(SKIN_GENERAL::ABNORMAL_ORANGE_COLOR), false};
        }
        return {StrTable::LoadStr(StrTable::vtry_common_common_disabled),
                VATaskDelegateFile::GeneralColour(SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR), false};
    }
    if (!VATaskDelegateFile::BoolRole(index, VA_ROLE_SCHEDULE_ON, false)) {
        return {StrTable::LoadStr(StrTable::archive_pending_dueto_schedule),
                VATaskDelegateFile::GeneralColour(SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR), false};
    }
    // The only case with the alert flag set, which makes DrawTitle draw the icon and note its
    // rectangle; the reason itself appears only in the tooltip from GetTransientAlertString.
    if (transient != 0) {
        return {StrTable::LoadStr(StrTable::video_analytics_defective), VATaskDelegateFile::GeneralColour(SKIN_GENERAL::STATUS_TEXT_RED_COLOR),
                true};
    }
    return {QString(), VATaskDelegateFile::GeneralColour(SKIN_GENERAL::SECONDARY_TEXT_COLOR), false};
}

// State 1 names the analysis type and the minimum frame rate in its hint, state 2 needs no values
// filled in. Any other state gives an empty text.
QString VATaskDelegate::GetTransientAlertString(const QModelIndex &index)
{
    switch (VATaskDelegateFile::IntRole(index, VA_ROLE_TRANSIENT_STS)) {
        case 2:
            return StrTable::LoadStr(StrTable::video_analytics_low_fetch_fps_hint);
        case 1:
            return StrTable::LoadStr(StrTable::video_analytics_low_cam_fps_hint)
                .replace(QStringLiteral("{0}"), VAUtils::AnalyticsType2Str(VATaskDelegateFile::IntRole(index, VA_ROLE_ANALYZE_TYPE, -1)))
                .replace(QStringLiteral("{1}"), QLatin1String(VATaskDelegateFile::kMinFps));
        default:
            return QString();
    }
}

// One line for each parameter of the type, one more for the stream profile that GetExpListRows
// puts first, then the fixed schedule part. With a line height of 24 and three parameters that is
// 4 * 24 + 266 = 362.
int VATaskDelegate::GetExpListHight(const QModelIndex &index)
{
    const int type = VATaskDelegateFile::IntRole(index, VA_ROLE_ANALYZE_TYPE, -1);
    return (VAUtils::GetAnalyzeParameterCount(type) + 1) * VATaskDelegateFile::LineHeight() + VATaskDelegateFile::kScheduleHeight;
}

// Detected objects and detected target share one role. A parameter added to the enumeration needs
// a case here, or its row is logged and read through the empty role.
int VATaskDelegate::VaType2RoleEnum(int parameter)
{
    switch (parameter) {
        case VA_PARAM_SENSITIVITY:
            return VA_ROLE_PARAM_SENSITIVITY;
        case VA_PARAM_DETECTED_OBJECTS:
        case VA_PARAM_DETECTED_TARGET:
            return VA_ROLE_PARAM_OBJECTS;
        case VA_PARAM_CROWD:
            return VA_ROLE_PARAM_CROWD;
        case VA_PARAM_HEAD_SIZE:
            return VA_ROLE_PARAM_HEAD_SIZE;
        case VA_PARAM_OBJECT_SIZE:
            return VA_ROLE_PARAM_OBJECT_SIZE;
        case VA_PARAM_IGNORE_BG_EVENTS:
            return VA_ROLE_PARAM_BG_EVENTS;
        case VA_PARAM_MIN_DURATION:
            return VA_ROLE_PARAM_MIN_DURATION;
        case VA_PARAM_PIR:
            return VA_ROLE_PARAM_PIR;
        case VA_PARAM_TAMPERING:
            return VA_ROLE_PARAM_TAMPERING;
        default:
            VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_WARNING, "Use undefined VA_ANALYZE_PARAMETER type [%d]",
                     parameter);
            return VA_ROLE_PARAM_NONE;
    }
}

// Returns two lists of equal length, label i belonging to value i; DrawTexts draws nothing when
// the lengths differ. Add to both or to neither.
QPair<QStringList, QStringList> VATaskDelegate::GetExpListRows(const QModelIndex &index)
{
    QStringList labels{StrTable::LoadStr(StrTable::video_analytics_stream_profile)};
    QStringList values{index.data(VA_ROLE_STREAM_TEXT).toString()};
    const int type = VATaskDelegateFile::IntRole(index, VA_ROLE_ANALYZE_TYPE, -1);
    // With several regions the sensitivity has a value for the centre and one for the border, and
    // these two rows take the place of the whole parameter list below.
    if (VAUtils::IsMultiRegionParam(type, VATaskDelegateFile::IntRole(index, VA_ROLE_REGION_TYPE), VATaskDelegateFile::IntRole(index, VA_ROLE_REGION_COUNT))) {
        const QString sensitivity = StrTable::LoadStr(StrTable::liveview_analytics_sensitivity);
        labels << QStringLiteral("%1 (%2)").arg(sensitivity, StrTable::LoadStr(StrTable::video_analytics_common_central))
               << QStringLiteral("%1 (%2)").arg(sensitivity, StrTable::LoadStr(StrTable::video_analytics_common_border));
        values << index.data(VA_ROLE_PARAM_SENSITIVITY).toString()
               << index.data(VA_ROLE_PARAM_SENSITIVITY_BORDER).toString();
        return {labels, values};
    }
    const int flags = VAUtils::GetAnalyzeParameterFlag(type);
    // The parameters are bits in the type's flags, while the sequence on screen comes from
    // GetOrder and not from the bit values. A type with two bits set gives three rows, the stream
    // profile included.
    for (VA_ANALYZE_PARAMETER parameter : VAUtils::GetOrder<VA_ANALYZE_PARAMETER>()) {
        if (flags & parameter) {
            labels << VAUtils::Type2Str(parameter);
            values << index.data(VaType2RoleEnum(parameter)).toString();
        }
    }
    return {labels, values};
}

// Zero has a sentence of its own instead of the number template. DrawDescRight relies on that
// split: it draws zero as plain text and only other counts with a link.
QString VATaskDelegate::GetEvtCntText(int count)
{
    if (count == 0) {
        return StrTable::LoadStr(StrTable::video_analytics_no_evt_today);
    }
    return StrTable::LoadStr(StrTable::video_analytics_evt_cnt_today).replace(QStringLiteral("{0}"), QString::number(count));
}

// Must show the same characters as GetEvtCntText, since DrawDescRight measures that plain text to
// place this one. Only colours and the underline may differ, because a change of font or weight
// would move the digits away from their clickable rectangle.
QString VATaskDelegate::GetEvtCntHtml(int count)
{
    const QString link = QStringLiteral("<span style='color:%1;text-decoration: underline;'>%2</span>")
                             .arg(VATaskDelegateFile::GeneralColour(SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR).name(), QString::number(count));
    // The template is the catalogue's: only its "{0}" is mark-up to be.
    const QString text = StrTable::LoadStr(StrTable::video_analytics_evt_cnt_today).toHtmlEscaped();
    // The template is escaped before the link goes in, so the link's own tags survive. Both
    // arguments are given to one arg call, which fills them in a single pass, so a percent sign in
    // the translated text is not taken for a place marker.
    return QStringLiteral("<span style='color:%1'>%2</span>")
        .arg(VATaskDelegateFile::GeneralColour(SKIN_GENERAL::SECONDARY_TEXT_COLOR).name(), QString(text).replace(QStringLiteral("{0}"), link));
}

// Qt tooltips guess whether a text is rich text, so a task or camera named like a tag would be
// rendered instead of shown. The conversion escapes such characters, and normal white space lets a
// long name wrap.
QString VATaskDelegate::PlainTip(const QString &text)
{
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

// The width is the base class's; the height is always set here. Since it depends on the expanded
// role, the view has to lay out its rows again when that role changes.
QSize VATaskDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = BorvListDelegate::sizeHint(option, index);
    int height = VATaskDelegateFile::Int(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ITEM_HEIGHT);
    if (IsShowExpList(index)) {
        height += GetExpListHight(index);
    }
    size.setHeight(height);
    return size;
}

// The same condition under which DrawIcon shows a snapshot, so the play button and the camera
// picture are offered together.
bool VATaskDelegate::IsShowPlayBtn(const QModelIndex &index) const
{
    return IsTaskNormal(index) && IsValidToGetSnapshot(CameraStatus(index));
}

bool VATaskDelegate::IsShowExpListBtn(const QModelIndex &) const
{
    return true;
}

bool VATaskDelegate::IsShowExpList(const QModelIndex &index) const
{
    return index.data(kExpandedRole).toBool();
}

bool VATaskDelegate::HasCustomBtn() const
{
    return true;
}

// Tests the position against the rectangles of the last paint, so position and painting must share
// coordinates. A click counts on release; moving only changes the cursor. An index without a
// stored rectangle yields an empty one, which contains no point.
void VATaskDelegate::HandleCustomBtn(QEvent::Type type, const QModelIndex &index, const QPoint &pos)
{
    // Cleared before the event type is checked, so the hand does not stay after the mouse has left
    // a link or when some other event arrives.
    m_handCursor = false;
    if (type != QEvent::MouseButtonRelease && type != QEvent::MouseMove) {
        return;
    }
    // The camera name is tested first and wins should the two rectangles ever overlap. Its signal
    // carries the index, the event count's the task id.
    if (m_cameraRects.value(index).contains(pos)) {
        m_handCursor = true;
        if (type == QEvent::MouseButtonRelease) {
            emit SigCameraNameClicked(index);
        }
    } else if (m_evtCntRects.value(index).contains(pos)) {
        m_handCursor = true;
        if (type == QEvent::MouseButtonRelease) {
            emit SigTodayEvtCntClicked(VATaskDelegateFile::IntRole(index, VA_ROLE_TASK_ID));
        }
    }
}

// Gives the result of the latest HandleCustomBtn, so it has to be asked after that call for the
// same mouse position.
bool VATaskDelegate::IsShowHandCursor() const
{
    return m_handCursor;
}

// The rectangle is the one DrawTitle stored in the model; a row without the icon has an invalid
// value there and so no tip.
bool VATaskDelegate::IsShowCustomTip(const QModelIndex &index, const QPoint &pos)
{
    const QVariant rect = index.data(VA_ROLE_ALERT_RECT);
    return rect.isValid() && rect.toRect().contains(pos);
}

QString VATaskDelegate::GetCustomTip(const QModelIndex &index, const QPoint &pos)
{
    if (!IsShowCustomTip(index, pos)) {
        return QString();
    }
    // The tag makes Qt treat the tip as rich text, which wraps a long hint over several lines. The
    // hint is therefore escaped first.
    return QStringLiteral("<a>%1</a>").arg(GetTransientAlertString(index).toHtmlEscaped());
}

// Shows the snapshot when one is held and the placeholder otherwise. A missing snapshot is
// requested during painting, and this paint goes on with the placeholder.
void VATaskDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    const int status = CameraStatus(index);
    const bool normal = IsTaskNormal(index);
    QPixmap snapshot;
    if (normal && IsValidToGetSnapshot(status)) {
        if (m_snapshots->IsContainValidSnapshot(index)) {
            snapshot = m_snapshots->GetSnapshot(index);
        } else {
            m_snapshots->LoadSnapshot(index);
        }
    } else {
        // Dropped as soon as the task or camera no longer qualifies, so that an outdated picture
        // does not come back when it recovers; a new one is requested then.
        m_snapshots->RemoveSnapshot(index);
    }
    if (!snapshot.isNull()) {
        painter->drawPixmap(rect, snapshot);
        return;
    }
    painter->fillRect(rect, VATaskDelegateFile::GeneralColour(SKIN_GENERAL::THUMBNAIL_BG_COLOR));
    // The error symbol is kept for a working task whose camera is disconnected. When the task
    // itself is not normal, the disabled symbol is used whatever the camera's state.
    const QPixmap placeholder = VATaskDelegateFile::Picture(SKIN_MODULE::CAMERA, normal && IsCamDisconnectSts(status)
                                                                  ? SKIN_CAMERA::ICON_ERROR_PATH
                                                                  : SKIN_CAMERA::ICON_DISABLE_PATH);
    // The placeholder is a symbol, not a picture of the camera: at its own size (smaller only when
    // the place is smaller) in the middle of the fill.
    const QSize size = LogicalSize(placeholder).boundedTo(rect.size());
    // Bounding the size first means the symbol is never enlarged. At 48 x 48 in a place of 120 x
    // 68 it stays as it is; at 100 x 100 in 80 x 45 the bound is 80 x 45, and keeping the
    // proportions gives 45 x 45.
    QRect place(QPoint(0, 0), LogicalSize(placeholder).scaled(size, Qt::KeepAspectRatio));
    place.moveCenter(rect.center());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(place, placeholder);
}

// Draws name, status and alert icon one after the other, with the status directly behind the name.
// Space for the status and icon is set aside first, so a long name is shortened and the status
// stays readable.
void VATaskDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    const StatusInfo status = GetStatusStringColorPair(index);
    const QString part = status.text.isEmpty() ? QString() : QStringLiteral(" - %1").arg(status.text);
    const int gap = VATaskDelegateFile::Int(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_PADDING);
    const int iconSize = VATaskDelegateFile::AlertIconSize();
    int reserve = 0;
    if (!part.isEmpty()) {
        // The status is measured in the normal font it is drawn with; measuring after the switch
        // to bold would give a wrong width.
        SetPainterFont(painter, QFont::Normal, VATaskDelegateFile::FontSize());
        reserve = painter->fontMetrics().horizontalAdvance(part);
        if (status.alert) {
            reserve += iconSize + gap;
        }
    }
    QRect nameRect = rect;
    // In a rectangle from 0 to 299 with a status 80 wide, an icon of 16 and a gap of 4, the
    // reserve is 100 and the name ends at 199. A name filling its 200 puts the status at 200 to
    // 279 and the icon at 284 to 299, exactly at the edge.
    nameRect.setRight(rect.right() - reserve);
    SetPainterFont(painter, QFont::Bold, VATaskDelegateFile::FontSize());
    const QString name = index.data(VA_ROLE_TASK_NAME).toString();
    const QPair<int, QString> drawn = DrawText(painter, nameRect, name);
    SetElideToolTip(ELIDE_TOOLTIP_TITLE, nameRect, index, PlainTip(name), drawn.second, true);
    int statusWidth = 0;
    if (!part.isEmpty()) {
        // Keeps the status colour and font inside this block. The width is held at zero or more in
        // case the name already fills the row.
        PainterSaver colour(painter);
        SetPainterFont(painter, QFont::Normal, VATaskDelegateFile::FontSize());
        painter->setPen(status.colour);
        const int x = rect.left() + drawn.first;
        statusWidth = DrawText(painter, QRect(x, rect.top(), qMax(0, rect.right() - x + 1), rect.height()), part).first;
    }
    const QRect icon(rect.left() + drawn.first + statusWidth + gap, rect.top() + (rect.height() - iconSize) / 2,
                     iconSize, iconSize);
    if (status.alert) {
        painter->drawPixmap(icon, VATaskDelegateFile::Picture(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_UNRECOGNIZED_PATH));
    }
    // A row that shows no alert icon keeps no rectangle: a task that recovered shows no tooltip.
    const QVariant noted = index.data(VA_ROLE_ALERT_RECT);
    const QVariant now = status.alert ? QVariant(icon) : QVariant();
    // Written only when it differs. This runs while painting, and a model that reports each write
    // as a change would otherwise cause another paint every time, without end.
    if (noted != now) {
        if (QAbstractItemModel *model = const_cast<QAbstractItemModel *>(index.model())) {
            model->setData(index, now, VA_ROLE_ALERT_RECT);
        }
    }
}

void VATaskDelegate::DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, VATaskDelegateFile::FontSize());
    DrawText(painter, rect, VAUtils::AnalyticsType2Str(VATaskDelegateFile::IntRole(index, VA_ROLE_ANALYZE_TYPE, -1)));
}

// Draws the camera name as a link and stores where it can be clicked. Only the stretch covered by
// the drawn text is stored, so the empty part of the cell to its left does not react.
void VATaskDelegate::DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, VATaskDelegateFile::FontSize());
    const QString known = VATaskDelegateFile::Camera(index).name;
    if (known.isEmpty()) {
        // A camera this client does not hold (on a server it does not list): nothing to open,
        // so no link, the "--" in plain text.
        painter->setPen(VATaskDelegateFile::GeneralColour(SKIN_GENERAL::SECONDARY_TEXT_COLOR));
        DrawText(painter, rect, QString(), Qt::AlignRight);
        // The row may have shown a known camera before; without the removal its old rectangle
        // would still react to clicks.
        m_cameraRects.remove(index);
        return;
    }
    SetPainterFontUnderline(painter, true);
    painter->setPen(VATaskDelegateFile::GeneralColour(SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR));
    const QString name = VATaskDelegateFile::Camera(index).name;
    const QPair<int, QString> drawn = DrawText(painter, rect, name, Qt::AlignRight);
    m_cameraRects.insert(index, QRect(QPoint(rect.right() - drawn.first, rect.top()),
                                      QPoint(rect.right() - 1, rect.bottom())));
    SetElideToolTip(ELIDE_TOOLTIP_TITLE_RIGHT, rect, index, PlainTip(name), drawn.second, true);
}

// Draws the day's event count at the right edge, with only the number looking and acting like a
// link. A plain text call cannot mix colours, so a small HTML document is drawn, while plain font
// metrics give its position and the number's rectangle.
void VATaskDelegate::DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, VATaskDelegateFile::FontSize());
    const int count = VATaskDelegateFile::IntRole(index, VA_ROLE_TODAY_EVT_CNT);
    const QString text = GetEvtCntText(count);
    SetElideToolTip(ELIDE_TOOLTIP_DESC_RIGHT, rect, index, PlainTip(text), QString(), true);
    if (count == 0) {
        DrawText(painter, rect, text, Qt::AlignRight);
        return;
    }
    const QString pattern = StrTable::LoadStr(StrTable::video_analytics_evt_cnt_today);
    const QFontMetrics metrics = painter->fontMetrics();
    const QString digits = QString::number(count);
    // The width of the text before the number. If the template has no brace, indexOf gives -1 and
    // the prefix is empty instead of the whole text.
    const int prefix = metrics.horizontalAdvance(pattern.left(qMax(0, pattern.indexOf(QLatin1Char('{')))));
    const int width = metrics.horizontalAdvance(text);
    // Aligns by hand, since the document draws from its left edge. With a right edge of 299 and a
    // text 120 wide, x is 180; a prefix of 50 then puts the number at 230.
    const int x = rect.right() + 1 - width;
    if (x < rect.left()) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_WARNING, "Text width [%d] is exceed the limit of Rect [%d %d]",
                 width, rect.left(), rect.right());
    }
    QTextDocument document;
    // The document must use the font that was measured, and no margin: Qt's default margin would
    // shift the text away from the computed place and rectangle.
    document.setDefaultFont(painter->font());
    document.setDocumentMargin(0);
    document.setHtml(GetEvtCntHtml(count));
    const int top = rect.top() + (rect.height() - metrics.height()) / 2;
    painter->translate(x, top);
    document.drawContents(painter);
    // Given in the coordinates of the row and not of the translated painter, because mouse
    // positions are compared with it.
    m_evtCntRects.insert(index, QRect(x + prefix, rect.top(), metrics.horizontalAdvance(digits), rect.height()));
}

// Draws the two columns and returns the y below the last value, where the caller goes on. Lists of
// different length draw nothing and return 0.
int VATaskDelegate::DrawTexts(QPainter *painter, const QPoint &origin, int labelWidth, int valueWidth,
                              const QStringList &labels, const QStringList &values) const
{
    if (labels.size() != values.size()) {
        return 0;
    }
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, VATaskDelegateFile::FontSize());
    int y = origin.y();
    QList<int> starts;
    // The values go first because their wrapped height decides where each row starts. From y 100
    // with heights of 20, 40 and 20 the rows start at 100, 120 and 160, and 180 is returned.
    // Values are escaped because they are drawn as rich text.
    for (const QString &value : values) {
        starts << y;
        y += DrawRichTextWordWrap(painter, QPoint(origin.x() + labelWidth, y), valueWidth,
                                  (value.isEmpty() ? QStringLiteral("--") : value).toHtmlEscaped());
    }
    SetPainterFont(painter, QFont::Bold, VATaskDelegateFile::FontSize());
    painter->setPen(VATaskDelegateFile::GeneralColour(SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    // Each label takes the start noted for its value, which keeps the two level even after a value
    // that wrapped.
    for (int i = 0; i < labels.size(); ++i) {
        DrawRichTextWordWrap(painter, QPoint(origin.x(), starts[i]), labelWidth, labels[i].toHtmlEscaped());
    }
    return y;
}

// The rectangle covers the whole row, so the content starts below the normal item height that the
// closed part uses. The same skin value is used in sizeHint, and both have to change together.
void VATaskDelegate::DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    const int x = rect.left() + VATaskDelegateFile::Int(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::VIEW_CONTENT_PADDING_LEFT);
    const int top = rect.top() + VATaskDelegateFile::Int(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ITEM_HEIGHT) +
                    VATaskDelegateFile::Int(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TOP_PADDING);
    const int labelWidth = rect.width() / 3;
    // The values take the rest of the row after the label column.
    const int valueWidth = qMax(0, rect.right() + 1 - x - labelWidth);
    const QPair<QStringList, QStringList> rows = GetExpListRows(index);
    const int y = DrawTexts(painter, QPoint(x, top), labelWidth, valueWidth, rows.first, rows.second);
    SetPainterFont(painter, QFont::Bold, VATaskDelegateFile::FontSize());
    painter->setPen(VATaskDelegateFile::Colour(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::PRIMARY_TITLE_COLOR));
    // Follows the bottom of the drawn values, so a wrapped value pushes the schedule down instead
    // of running into it. With y at 180 and a line height of 24, the heading is at 192 and the
    // strip at 192 + 24 + 4 = 220.
    const int headingTop = y + VATaskDelegateFile::kScheduleGap;
    DrawText(painter, QRect(x, headingTop, labelWidth, VATaskDelegateFile::LineHeight()), StrTable::LoadStr(StrTable::vtry_common_schedule));
    DrawSchedule(painter, QPoint(x, headingTop + VATaskDelegateFile::LineHeight() + VATaskDelegateFile::kScheduleStripGap),
                 index.data(VA_ROLE_SCHEDULE).toString(), ScheduleDefs::GeneralColorList());
}
