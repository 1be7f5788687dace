/*
 * Measures and paints the rows of the camera list from the roles stored in each item. The title
 * part writes back the rectangle of the status icon it has drawn, and the tooltip methods later
 * test the mouse position against it. RowHeight and DrawExpList use the same skin measures and
 * must change together, or the expanded part no longer fits its row. The static text helpers turn
 * raw role values into what is shown, with a common text for values that are not known.
 */
#include "apps/camera/list/CamListDelegate.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/list/CameraController.h"
#include "core/JournalSender.h"
#include "player/camera/CamCapUtils.h"
#include "player/camera/CameraUtils.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "storeutil/CamStatusUtils.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/interface/CmsUtilIf.h"
#include "widget/itemview/BorvListView.h"
#include "widget/window/MainDialogBase.h"

namespace CamListDelegateFile {

// The common text for values that can't be shown; the display helpers below return it for flag 1.
QString Unknown()
{
    return StrTable::LoadStr(StrTable::camera_conn_status_unknown);
}

using CamItemRoles::IntRole;
using CamItemRoles::TextRole;

// Module and key are plain integers, so keys from the different skin enums pass through one
// helper.
int Geometry(int module, int key)
{
    return GetSkinInstance()->GetInt(module, key);
}

QColor Colour(int module, int key)
{
    return GetSkinInstance()->GetColor(module, key);
}

// May return a null pixmap when the picture can't be loaded; DrawIcon checks for that.
QPixmap Picture(int module, int key)
{
    return LoadSkinPixmap(GetSkinInstance()->GetPath(module, key));
}

// The plain background a camera without a snapshot shows behind its default icon.
QColor PlaceholderColor()
{
    return QColor(0xE6, 0xE6, 0xE6);
}

// The status icon's edge: the skin keeps it as a size.
int IconSize()
{
    // Only the width is used, as the icon is drawn square. If the skin yields no valid size for
    // the key, the same key is read as a plain number.
    const QSize size = GetSkinInstance()->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_UNRECOGNIZED_SIZE);
    return size.isValid() ? size.width() : Geometry(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_UNRECOGNIZED_SIZE);
}

int FontSize()
{
    return Geometry(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
}

// The title names every status but the normal one and a removed storage (the right side says so).
bool IsTitleStatus(const CamConnStatusInfo &conn)
{
    // The status is recognised by its displayed text, not by a code, so both sides must come from
    // the same string table. A removed storage is left out here because DrawTitleRight reports it.
    return conn.text != StrTable::LoadStr(StrTable::camera_conn_status_normal) &&
           conn.text != StrTable::LoadStr(StrTable::camera_cam_rec_storage_removed);
}

using CamItemRoles::KeepTipRect;

}  // namespace CamListDelegateFile


// The controller may be null; the rows then show the default icon in place of a snapshot.
CamListDelegate::CamListDelegate(QObject *parent, CameraController *controller)
    : BorvListDelegate(parent, 0), m_controller(controller)
{
}

int CamListDelegate::RowHeight(bool expanded, bool thirdStream)
{
    int height = CamListDelegateFile::Geometry(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ITEM_HEIGHT);
    if (!expanded)
        return height;
    const int top = CamListDelegateFile::Geometry(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TOP_PADDING);
    // The table's header counts as a row, so two streams need 3 rows and three need 4; DrawExpList
    // computes the same number.
    const int rows = thirdStream ? 4 : 3;
    height += top + 6 * CamListDelegateFile::Geometry(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT) + top +
              rows * (CamListDelegateFile::Geometry(SKIN_MODULE::CAMERA, SKIN_CAMERA::EXPLIST_GRID_HEIGHT) +
                      CamListDelegateFile::Geometry(SKIN_MODULE::CAMERA, SKIN_CAMERA::EXPLIST_LINE_HEIGHT)) +
              CamListDelegateFile::Geometry(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_BOTTOM_PADDING);
    return height;
}

QSize CamListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A camera row paints its own texts and icons: without the item's own text or icon its width
    // is the style's for an empty item, the same for every row, measured once for the view's font
    // (a list of 10,000 rows is laid out in a frame).
    if (index.data(Qt::DisplayRole).isValid() || index.data(Qt::DecorationRole).isValid() ||
        index.data(Qt::CheckStateRole).isValid()) {
        // An item with its own text, icon or check box can differ in width from the others, so it
        // is measured each time and leaves the cached width alone.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(),
                     RowHeight(index.data(kExpandedRole).toBool(), index.data(CAM_ROLE_THIRD_STREAM).toBool()));
    }
    // A negative width means not measured yet. The font is kept with the width, so a changed view
    // font causes one new measurement.
    if (m_emptyWidth < 0 || option.font != m_emptyWidthFont) {
        m_emptyWidth = QStyledItemDelegate::sizeHint(option, index).width();
        m_emptyWidthFont = option.font;
    }
    const int width = m_emptyWidth;
    // The height is worked out per row even when the width is cached, since it depends on whether
    // this row is expanded and has a third stream.
    return QSize(width, RowHeight(index.data(kExpandedRole).toBool(), index.data(CAM_ROLE_THIRD_STREAM).toBool()));
}

// Status 1 is also what DrawIconStatus requires before it shows the recording mark.
bool CamListDelegate::IsShowPlayBtn(const QModelIndex &index) const
{
    return CamListDelegateFile::IntRole(index, CAM_ROLE_STATUS) == 1;
}

bool CamListDelegate::IsShowExpListBtn(const QModelIndex &) const
{
    return true;
}

// Reads the same role as sizeHint, so a row is given the expanded height exactly when its details
// are to be painted.
bool CamListDelegate::IsShowExpList(const QModelIndex &index) const
{
    return index.data(kExpandedRole).toBool();
}

// The rectangle comes from the last painting of the row, so the position must be in the same
// coordinates. A row not yet painted, or painted without an icon, has no valid value and gives no
// tip.
bool CamListDelegate::IsShowCustomTip(const QModelIndex &index, const QPoint &pos)
{
    const QVariant rect = index.data(CAM_ROLE_TIP_RECT);
    return rect.isValid() && rect.toRect().contains(pos);
}

// Tests the position again itself, so a call for a point off the icon returns an empty text.
QString CamListDelegate::GetCustomTip(const QModelIndex &index, const QPoint &pos)
{
    if (!IsShowCustomTip(index, pos))
        return QString();
    const int status = CamListDelegateFile::IntRole(index, CAM_ROLE_STATUS);
    // Instability is checked first, as in DrawTitle, so the tip explains the icon that was drawn.
    if (IsCamNoramUnstable(status, CamListDelegateFile::IntRole(index, CAM_ROLE_STATUS_FLAGS)))
        return QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::camera_img_unstable));
    return GetDisconnectedStatusTip(status);
}

// A storage status of 1 settles it at once. Otherwise the mode of the owning server counts: owner
// 5 is looked up in the server list, while owner 0, the signed-in server, is asked through the
// main dialog. When the list or dialog doesn't exist, the storage counts as available.
bool CamListDelegate::IsStorageUnavailable(int storageStatus, int ownerCrvId)
{
    if (storageStatus == 1)
        return true;
    if (ownerCrvId != 0) {
        BorvServerList *servers = GlobalStore::GetServerList();
        return servers && servers->GetServerInfo(ownerCrvId).IsNonRecMode();
    }
    MainDialogBase *dialog = MainDialogBase::GetInstance();
    return dialog && dialog->IsNonRecMode();
}

// Gives the status as plain text, or an empty string when the title would name none. DrawTitle
// makes the same GetCamConnStatus call because it also needs the colour, so the arguments must be
// kept alike in both places.
QString CamListDelegate::TitleStatusText(int status, int flags, int storageStatus, bool recDisabled)
{
    const CamConnStatusInfo conn = GetCamConnStatus(status, flags, storageStatus, recDisabled, status == 2, status != 7);
    return CamListDelegateFile::IsTitleStatus(conn) ? conn.text : QString();
}

void CamListDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    // The saver restores the painter on each way out, so the early returns leave no changed state
    // for the next part of the row.
    PainterSaver saver(painter);
    const int status = CamListDelegateFile::IntRole(index, CAM_ROLE_STATUS);
    // A null snapshot means there is no picture to paint, and the default icon below takes its
    // place.
    const QPixmap snapshot = m_controller ? m_controller->GetSnapshotToPaint(index, status) : QPixmap();
    if (!snapshot.isNull()) {
        painter->drawPixmap(rect, snapshot);
        return;
    }
    // Disconnected cameras get the error symbol; all others without a snapshot get the disabled
    // one.
    const QPixmap icon = CamListDelegateFile::Picture(
        SKIN_MODULE::CAMERA,
        IsCamDisconnectSts(status) ? SKIN_CAMERA::ICON_ERROR_PATH : SKIN_CAMERA::ICON_DISABLE_PATH);
    if (icon.isNull()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Failed to load default icon from file.");
        return;
    }
    // The default icon is a small symbol, not a picture of the camera: it sits at its own size
    // (smaller only when the place is smaller) in the middle of a plain placeholder.
    painter->fillRect(rect, CamListDelegateFile::PlaceholderColor());
    // Limits the icon to the free place without enlarging or distorting it. A 48 x 48 icon stays
    // that size in a place of 120 x 68, but in one of 40 x 30 it is scaled to 30 x 30.
    const QSize size = LogicalSize(icon).boundedTo(rect.size());
    QRect place(QPoint(0, 0), LogicalSize(icon).scaled(size, Qt::KeepAspectRatio));
    place.moveCenter(rect.center());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(place, icon);
}

// The mark needs three things at once: status 1, a recording status of at least 1, and no
// transition under way. While a row is marked as changing, its recording state is not shown.
void CamListDelegate::DrawIconStatus(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    if (CamListDelegateFile::IntRole(index, CAM_ROLE_STATUS) != 1 || CamListDelegateFile::IntRole(index, CAM_ROLE_REC_STATUS) < 1 || IsCamTransientSts(CamListDelegateFile::IntRole(index, CAM_ROLE_STATUS_FLAGS)))
        return;
    PainterSaver saver(painter);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(GetIconStatusRect(rect, index, false), CamListDelegateFile::Picture(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_RECORDING_PATH));
}

// Places the icon one padding to the right of x, the end of the text drawn so far, and centres it
// in the title's height. With x 100, padding 4, title top 10, height 24 and size 16, it lands at
// 104, 14.
void CamListDelegate::DrawStatusIcon(QPainter *painter, const QRect &title, int x, bool unstable,
                                     const QModelIndex &index) const
{
    const int size = CamListDelegateFile::IconSize();
    const QRect icon(x + CamListDelegateFile::Geometry(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_PADDING),
                     title.top() + (title.height() - size) / 2, size, size);
    painter->drawPixmap(icon, unstable ? CamListDelegateFile::Picture(SKIN_MODULE::ICON, SKIN_ICON::ICON_TRBL)
                                       : CamListDelegateFile::Picture(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_UNRECOGNIZED_PATH));
    // Painting writes to the model here, which is acceptable only because KeepTipRect skips an
    // unchanged rectangle.
    CamListDelegateFile::KeepTipRect(index, icon);
}

// Draws from left to right: the name in bold, then either the unstable icon alone or a dash, the
// coloured status and, for an alert, its icon. Room for the status is set aside first, so a long
// name is shortened and the status stays readable.
void CamListDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    const int status = CamListDelegateFile::IntRole(index, CAM_ROLE_STATUS);
    const int flags = CamListDelegateFile::IntRole(index, CAM_ROLE_STATUS_FLAGS);
    const CamConnStatusInfo conn =
        GetCamConnStatus(status, flags, CamListDelegateFile::IntRole(index, CAM_ROLE_STORAGE_STATUS), index.data(CAM_ROLE_REC_DISABLED).toBool(), status == 2, status != 7);
    const bool unstable = IsCamNoramUnstable(status, flags);
    const bool alert = IsShowAlertSts(status, flags);
    const bool showStatus = CamListDelegateFile::IsTitleStatus(conn);
    // The same padding and icon size that DrawStatusIcon uses; a change there has to be followed
    // here, or the reserved space is wrong.
    const int iconSpace = CamListDelegateFile::Geometry(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_PADDING) +
                          CamListDelegateFile::IconSize();

    QRect nameRect = rect;
    if (showStatus) {
        // The status is measured in the normal font because it is drawn in that one; measuring
        // after the switch to bold would reserve the wrong width.
        SetPainterFont(painter, QFont::Normal, CamListDelegateFile::FontSize());
        int reserve = painter->fontMetrics().horizontalAdvance(QStringLiteral(" - %1").arg(conn.text));
        if (alert)
            reserve += iconSpace;
        // With a right edge of 300, a status text 90 wide and an alert icon needing 20, the name
        // has to end at 190; without the alert it may reach 210.
        nameRect.setRight(rect.right() - reserve);
    }
    SetPainterFont(painter, QFont::Bold, CamListDelegateFile::FontSize());
    const QString name = CamListDelegateFile::TextRole(index, CAM_ROLE_NAME);
    const QPair<int, QString> drawn = DrawText(painter, nameRect, name);
    // Receives both the full name and the text really drawn, along with the narrowed rectangle the
    // name was fitted into.
    SetElideToolTip(ELIDE_TOOLTIP_TITLE, nameRect, index, name, drawn.second, true);
    // Continues from the width the name really took, so the status follows a short name directly
    // instead of standing at the right edge.
    int x = rect.left() + drawn.first;

    bool iconDrawn = false;
    // The unstable icon comes first and replaces the status text, so only one icon is drawn per
    // row and one tip rectangle is enough.
    if (unstable) {
        DrawStatusIcon(painter, rect, x, true, index);
        iconDrawn = true;
    } else if (showStatus) {
        SetPainterFont(painter, QFont::Normal, CamListDelegateFile::FontSize());
        // When the texts have already used up the row, the remaining width would turn negative; it
        // is held at 0.
        x += DrawText(painter, QRect(x, rect.top(), qMax(0, rect.right() - x), rect.height()), QStringLiteral(" - ")).first;
        {
            // Limits the status colour to this one text; the dash before it keeps the row's own
            // pen.
            PainterSaver colour(painter);
            painter->setPen(conn.color);
            x += DrawText(painter, QRect(x, rect.top(), qMax(0, rect.right() - x), rect.height()), conn.text).first;
        }
        if (alert) {
            DrawStatusIcon(painter, rect, x, false, index);
            iconDrawn = true;
        }
    }
    // Removes the rectangle left by an earlier painting, for instance after a camera has
    // recovered, so that no tip answers at the old place.
    if (!iconDrawn)
        CamListDelegateFile::KeepTipRect(index, QRect());
}

// The item carries the format, so "%1:%2" with host cam1 and port 554 gives "cam1:554". A camera
// without a host gets an empty line, not a lone colon and port.
void CamListDelegate::DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, CamListDelegateFile::FontSize());
    const QString host = CamListDelegateFile::TextRole(index, CAM_ROLE_HOST);
    const QString text = host.isEmpty() ? QString() : CamListDelegateFile::TextRole(index, CAM_ROLE_ADDRESS_FORMAT).arg(host).arg(CamListDelegateFile::IntRole(index, CAM_ROLE_PORT));
    DrawText(painter, rect, text);
}

// Shows either the storage warning or the space used, never both.
void CamListDelegate::DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, CamListDelegateFile::FontSize());
    if (IsStorageUnavailable(CamListDelegateFile::IntRole(index, CAM_ROLE_STORAGE_STATUS), CamListDelegateFile::IntRole(index, CAM_ROLE_OWNER_CRV_ID))) {
        painter->setPen(CamListDelegateFile::Colour(SKIN_MODULE::GENERAL, SKIN_GENERAL::ABNORMAL_ORANGE_COLOR));
        DrawText(painter, rect, StrTable::LoadStr(StrTable::camera_cam_rec_storage_removed), Qt::AlignRight);
        return;
    }
    // The number is rounded to one decimal, so 12.34 appears as 12.3. All three values are filled
    // in by one call, so a percent sign within one of them is not taken for a placeholder.
    const QString text = CamListDelegateFile::TextRole(index, CAM_ROLE_OCCUPIED_FORMAT).arg(StrTable::LoadStr(StrTable::vtry_common_occupied),
                                                 QString::number(index.data(CAM_ROLE_VOLUME_SPACE).toDouble(), 'f', 1),
                                                 StrTable::LoadStr(StrTable::vtry_common_size_gb));
    DrawText(painter, rect, text, Qt::AlignRight);
}

// The server's name is looked up from its id at each painting, not stored in the row. A blank name
// is replaced by the unknown text before the brackets are added.
void CamListDelegate::DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, CamListDelegateFile::FontSize());
    const QString name = CmsUtilIf::GetInstance()->CrvId2Name(CamListDelegateFile::IntRole(index, CAM_ROLE_OWNER_CRV_ID));
    const QString text = CamListDelegateFile::TextRole(index, CAM_ROLE_SERVER_FORMAT).arg(GetDisplayServerName(name));
    const QPair<int, QString> drawn = DrawText(painter, rect, text, Qt::AlignRight);
    SetElideToolTip(ELIDE_TOOLTIP_DESC_RIGHT, rect, index, text, drawn.second, true);
}

// Paints the details below the normal row: five lines of labels and values, a heading, and a table
// with a header and two or three streams. The total height must equal what RowHeight reserves.
void CamListDelegate::DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    // The details are indented past the row's icon, by its width and the padding on both sides.
    const int left = rect.left() + 2 * CamListDelegateFile::Geometry(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ICON_PADDING_LEFT) +
                     CamListDelegateFile::Geometry(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ICON_WIDTH);
    const int width = rect.width() - (left - rect.left()) - CamListDelegateFile::Geometry(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ITEM_PADDING_RIGHT);
    // Whole-number division: a width of 400 gives columns of 133, and the pixel left over stays at
    // the right of the table.
    const int column = width / 3;
    const int topPadding = CamListDelegateFile::Geometry(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TOP_PADDING);
    const int textHeight = CamListDelegateFile::Geometry(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT);
    // The rectangle covers the whole expanded row, so the height of the normal part is skipped
    // first.
    const int top = rect.top() + CamListDelegateFile::Geometry(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ITEM_HEIGHT) + topPadding;
    const QColor primary = CamListDelegateFile::Colour(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR);
    const int flags = CamListDelegateFile::IntRole(index, CAM_ROLE_STATUS_FLAGS);
    const QString vendor = CamListDelegateFile::TextRole(index, CAM_ROLE_VENDOR);
    const bool thirdStream = index.data(CAM_ROLE_THIRD_STREAM).toBool();

    painter->setPen(primary);
    SetPainterFont(painter, QFont::Bold, CamListDelegateFile::FontSize());
    // The order of these labels must match the order of the values drawn in the second column
    // below, since they are paired only by position.
    DrawTexts(painter, QRect(left, top, column, textHeight),
              {StrTable::LoadStr(StrTable::camera_camera_attr_model), StrTable::LoadStr(StrTable::camera_camera_attr_video_type),
               StrTable::LoadStr(StrTable::camera_camera_audio_format), StrTable::LoadStr(StrTable::camera_limit_to),
               StrTable::LoadStr(StrTable::camera_recording_storage)},
              0);
    // The heading is the sixth text line, set apart from the five above by one more padding; both
    // are counted in RowHeight.
    DrawText(painter, QRect(left, top + 5 * textHeight + topPadding, column, textHeight),
             StrTable::LoadStr(StrTable::vtry_common_stream));

    const QString share = CamListDelegateFile::TextRole(index, CAM_ROLE_REC_SHARE);
    // Without a recording share the volume is left out too, and only "--" is shown.
    const QString storage = share.isEmpty()
                                ? QStringLiteral("--")
                                : QStringLiteral("%1 (%2)").arg(share, GetFormatedVolumeName(CamListDelegateFile::TextRole(index, CAM_ROLE_REC_VOLUME), CamListDelegateFile::IntRole(index, CAM_ROLE_MOUNT_TYPE),
                                                                                             CamListDelegateFile::IntRole(index, CAM_ROLE_OWNER_CRV_ID)));
    SetPainterFont(painter, QFont::Normal, CamListDelegateFile::FontSize());
    DrawTexts(painter, QRect(left + column, top, column, textHeight),
              {GetDisplayVendorModel(flags, vendor, CamListDelegateFile::TextRole(index, CAM_ROLE_MODEL)), GetDisplayVideoFormat(flags, CamListDelegateFile::TextRole(index, CAM_ROLE_VIDEO_CODEC)),
               GetDisplayAudioFormat(flags, CamListDelegateFile::TextRole(index, CAM_ROLE_AUDIO_CODEC)), CamListDelegateFile::TextRole(index, CAM_ROLE_ROTATION), storage},
              0);

    // The stream table: a header row and one row per stream.
    const int line = CamListDelegateFile::Geometry(SKIN_MODULE::CAMERA, SKIN_CAMERA::EXPLIST_LINE_HEIGHT);
    const int grid = CamListDelegateFile::Geometry(SKIN_MODULE::CAMERA, SKIN_CAMERA::EXPLIST_GRID_HEIGHT);
    const int rows = thirdStream ? 4 : 3;
    // With the measures used at RowHeight, top is 68 and the table starts at 68 + 144 + 8 = 220.
    // Its 75 pixels end at 295, which leaves exactly the bottom padding of 10.
    const int tableTop = top + 6 * textHeight + topPadding;
    painter->fillRect(QRect(left, tableTop + line, width, grid), CamListDelegateFile::Colour(SKIN_MODULE::GENERAL, SKIN_GENERAL::TABLE_HEADER_BG_COLOR));
    painter->fillRect(QRect(left, tableTop + line + grid + line, width, (rows - 1) * (grid + line) - line),
                      CamListDelegateFile::Colour(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TABLE_BG_COLOR));
    {
        PainterSaver lines(painter);
        painter->setPen(QPen(CamListDelegateFile::Colour(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TABLE_LINE_COLOR), line));
        // The loop includes the last value because 3 rows need 4 lines: above, below and between
        // them.
        for (int i = 0; i <= rows; ++i)
            painter->drawLine(left, tableTop + i * (grid + line), left + width, tableTop + i * (grid + line));
        // The column separators are drawn through the header row only.
        painter->drawLine(left + column, tableTop, left + column, tableTop + grid + line);
        painter->drawLine(left + 2 * column, tableTop, left + 2 * column, tableTop + grid + line);
    }
    const bool userDefined = IsUserDefinedCamera(vendor);
    // Each list begins with its column's heading, followed by one entry per stream. The three
    // lists must keep the same length and stream order, as the rows are formed only by position.
    QStringList types{StrTable::LoadStr(StrTable::vtry_common_common_type), StrTable::LoadStr(StrTable::camera_profile_high_quality),
                      StrTable::LoadStr(StrTable::camera_profile_balanced)};
    // The resolutions of the streams lie in consecutive roles, so adding 1 or 2 to the first role
    // reaches the next streams; the frame rates work the same way.
    QStringList resolutions{StrTable::LoadStr(StrTable::camera_camera_attr_resolution),
                            GetDisplayResolution(flags, CamListDelegateFile::TextRole(index, CAM_ROLE_RESOLUTION)), GetDisplayResolution(flags, CamListDelegateFile::TextRole(index, CAM_ROLE_RESOLUTION + 1))};
    QStringList rates{StrTable::LoadStr(StrTable::camera_stm_info_fps), GetDisplayFps(flags, userDefined, CamListDelegateFile::IntRole(index, CAM_ROLE_FPS)),
                      GetDisplayFps(flags, userDefined, CamListDelegateFile::IntRole(index, CAM_ROLE_FPS + 1))};
    // Tied to the row count above: the fourth table row exists only when these entries are added.
    if (thirdStream) {
        types << StrTable::LoadStr(StrTable::camera_profile_low_bandwidth);
        resolutions << GetDisplayResolution(flags, CamListDelegateFile::TextRole(index, CAM_ROLE_RESOLUTION + 2));
        rates << GetDisplayFps(flags, userDefined, CamListDelegateFile::IntRole(index, CAM_ROLE_FPS + 2));
    }
    // The first cell starts just below the top line. Passing the line width as the gap gives the
    // texts the same step, grid plus line, as the lines drawn above.
    const QRect cell(left, tableTop + line, column, grid);
    DrawTexts(painter, cell, types, line, Qt::AlignCenter);
    DrawTexts(painter, cell.translated(column, 0), resolutions, line, Qt::AlignCenter);
    DrawTexts(painter, cell.translated(2 * column, 0), rates, line, Qt::AlignCenter);
}

// The order matters: flag 1 or a row with neither vendor nor model gives the unknown text first,
// then user-defined cameras get their fixed name. Only ONVIF cameras have the model name mapped;
// for others vendor A and model B1 simply give "A B1".
QString CamListDelegate::GetDisplayVendorModel(const int &flags, const QString &vendor, const QString &model)
{
    if (flags == 1 || (vendor.isEmpty() && model.isEmpty()))
        return CamListDelegateFile::Unknown();
    if (IsUserDefinedCamera(vendor))
        return StrTable::LoadStr(StrTable::camera_camera_model_u_define);
    if (IsOnvifCamera(vendor))
        return QStringLiteral("%1 %2").arg(vendor, CamCapUtils::MapOnvifModelName(model));
    return QStringLiteral("%1 %2").arg(vendor, model);
}

// A name made only of spaces counts as missing; any other name is returned as it is, without
// trimming.
QString CamListDelegate::GetDisplayServerName(const QString &name)
{
    return name.trimmed().isEmpty() ? StrTable::LoadStr(StrTable::camera_conn_status_unknown) : name;
}

QString CamListDelegate::GetDisplayServer(const QString &name)
{
    return QStringLiteral("[%1]").arg(GetDisplayServerName(name));
}

// Also serves audio formats and resolutions, so a change here affects all three. An empty format
// is returned empty and is not replaced.
QString CamListDelegate::GetDisplayVideoFormat(const int &flags, const QString &format)
{
    return flags == 1 ? CamListDelegateFile::Unknown() : format;
}

QString CamListDelegate::GetDisplayAudioFormat(const int &flags, const QString &format)
{
    return GetDisplayVideoFormat(flags, format);
}

QString CamListDelegate::GetDisplayResolution(const int &flags, const QString &resolution)
{
    return GetDisplayVideoFormat(flags, resolution);
}

// User-defined cameras are tested before flag 1, so they show "--" even when unrecognized, whereas
// GetDisplayVendorModel lets the flag win. For other cameras a rate of 0 counts as not known and
// also gives "--", while 25 gives "25".
QString CamListDelegate::GetDisplayFps(const int &flags, const bool &userDefined, const int &fps)
{
    if (userDefined)
        return QStringLiteral("--");
    if (flags == 1)
        return CamListDelegateFile::Unknown();
    return fps != 0 ? QString::number(fps) : QStringLiteral("--");
}
