/*
 * Draws one camera's cell and answers the hover questions about it, reading the model roles afresh
 * on each call, so the delegate keeps no state per camera. DrawThumbnail asks the controller for a
 * picture, which may start a load whose result shows only in a later paint. DrawSubTitle leaves
 * the alert icon's rectangle in the model, and IsShowCustomTip later tests the mouse position
 * against it. DrawExpListBasic and DrawExpListStm each work out the same vertical offsets, so the
 * stream table lands under the heading that the first one draws.
 */
#include "apps/camera/list/CamThumbnailDelegate.h"

#include <QPainter>
#include <QPixmap>

#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/list/CamListDelegate.h"
#include "apps/camera/list/CameraController.h"
#include "core/JournalSender.h"
#include "player/camera/CameraUtils.h"
#include "skin/Skin.h"
#include "storeutil/CamStatusUtils.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/interface/CmsUtilIf.h"

namespace CamThumbnailDelegateFile {

using CamItemRoles::IntRole;
using CamItemRoles::TextRole;

const Skin *SkinOf()
{
    return GetSkinInstance();
}

// Sizes are looked up in the current skin at each call and not cached, so each paint works from
// the values the skin gives at that moment.
int Geometry(int module, int key)
{
    return SkinOf()->GetInt(module, key);
}

QPixmap LoadSkinPicture(int module, int key)
{
    return LoadSkinPixmap(SkinOf()->GetPath(module, key));
}

using CamItemRoles::KeepTipRect;

// "Volume 2" for ".../volume2"; "Remote folder" for a remote mount.
QString StorageKind(const QModelIndex &index)
{
    // The mount type is tested first, so a remote folder never reaches the path parsing below.
    if (IntRole(index, CAM_ROLE_MOUNT_TYPE) != 0)
        return StrTable::LoadStr(StrTable::share_folder_remote_folder);
    QString path = TextRole(index, CAM_ROLE_REC_VOLUME);
    // The last match counts, and 6 is the length of "volume": for "/volume1/volume2" the match is
    // at 9 and mid(15) leaves "2". Text after the number is kept as well, and a path without the
    // word is shown whole.
    const int at = path.lastIndexOf(QLatin1String("volume"));
    if (at >= 0)
        path = path.mid(at + 6);
    return StrTable::LoadStr(StrTable::camera_recording_volume) + QLatin1Char(' ') + path;
}

}  // namespace CamThumbnailDelegateFile

using namespace CamThumbnailDelegateFile;

// The controller is held as a plain pointer that this class never deletes, so it must stay alive
// as long as cells are painted. Null is accepted: DrawThumbnail then draws placeholder pictures
// only.
CamThumbnailDelegate::CamThumbnailDelegate(QObject *parent, CameraController *controller)
    : BorvThumbnailDelegate(parent), m_controller(controller)
{
}

bool CamThumbnailDelegate::IsShowPlayBtn(const QModelIndex &index) const
{
    // DrawIconStatus demands the same status value, so the play button and the recording icon are
    // limited to the same state.
    return IntRole(index, CAM_ROLE_STATUS) == 1;
}

bool CamThumbnailDelegate::IsShowLoadingIcon(const QModelIndex &index) const
{
    return IsPreviewShowLoadingIcon(IntRole(index, CAM_ROLE_STATUS), IntRole(index, CAM_ROLE_STATUS_FLAGS));
}

QString CamThumbnailDelegate::GetCustomTip(const QModelIndex &index, const QPoint &) const
{
    // The position is ignored because the text depends on the status alone; IsShowCustomTip is
    // what ties the tip to the icon.
    return GetDisconnectedStatusTip(IntRole(index, CAM_ROLE_STATUS));
}

bool CamThumbnailDelegate::IsShowCustomTip(const QModelIndex &index, const QPoint &pos) const
{
    // The role has no valid value until a rectangle has been stored for the item, and an empty
    // rectangle contains no point, so in both cases no tip is shown.
    const QVariant rect = index.data(CAM_ROLE_TIP_RECT);
    return rect.isValid() && rect.toRect().contains(pos);
}

QString CamThumbnailDelegate::GetMouseOverTip(const QModelIndex &index, MOUSEOVER_POS pos) const
{
    if (pos == MOUSEOVER_TITLE)
        return TextRole(index, CAM_ROLE_NAME);
    if (pos == MOUSEOVER_SUBTITLE) {
        const int status = IntRole(index, CAM_ROLE_STATUS);
        // The unstable case must be tested before the fallback, because GetDisconnectedStatusTip
        // receives only the status and cannot see the flags.
        if (IsCamNoramUnstable(status, IntRole(index, CAM_ROLE_STATUS_FLAGS)))
            return QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::camera_img_unstable));
        return GetDisconnectedStatusTip(status);
    }
    return QString();
}

int CamThumbnailDelegate::GetExpGridRowCnt(const QModelIndex &index) const
{
    // DrawExpListStm uses this count to index a table of four row labels, so a larger result needs
    // a longer table there. An item without the role converts to false and gets 3.
    return index.data(CAM_ROLE_THIRD_STREAM).toBool() ? 4 : 3;
}

void CamThumbnailDelegate::DrawLoadingIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    // The frame is sized from the skin and centred in the cell's rectangle, so it keeps its size
    // when the rectangle differs.
    const QSize size(Geometry(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::THUMBNAIL_WIDTH),
                     Geometry(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::THUMBNAIL_HEIGHT));
    DrawLoadingFrame(painter, GetRectCenterAlign(rect, size), index);
}

void CamThumbnailDelegate::DrawThumbnail(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    // This test comes before the controller is asked, so a camera in the loading state neither
    // starts a snapshot request nor has its cached picture dropped by this paint.
    if (IsShowLoadingIcon(index)) {
        DrawLoadingIcon(painter, rect, index);
        return;
    }
    const int status = IntRole(index, CAM_ROLE_STATUS);
    // A null picture is a normal result here: the status may not allow a snapshot, or a load may
    // have just begun. The placeholder below covers both cases.
    QPixmap picture = m_controller ? m_controller->GetSnapshotToPaint(index, status) : QPixmap();
    if (picture.isNull()) {
        picture = LoadSkinPicture(SKIN_MODULE::CAMERA, IsCamDisconnectSts(status) ? SKIN_CAMERA::ICON_ERROR_LARGE_PATH
                                                                                  : SKIN_CAMERA::ICON_DISABLE_LARGE_PATH);
        if (picture.isNull()) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Failed to load default icon from file.");
            return;
        }
    }
    painter->drawPixmap(rect, picture);
}

void CamThumbnailDelegate::DrawIconStatus(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    if (IntRole(index, CAM_ROLE_STATUS) != 1)
        return;
    // A recording status of zero or less means no icon, and a transient state hides it even when
    // the recording status is positive.
    if (IntRole(index, CAM_ROLE_REC_STATUS) <= 0 || IsCamTransientSts(IntRole(index, CAM_ROLE_STATUS_FLAGS)))
        return;
    const QPixmap icon = LoadSkinPicture(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_RECORDING_PATH);
    if (icon.isNull()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Failed to load rec mode icon from file.");
        return;
    }
    painter->drawPixmap(GetIconStatusRect(rect, true), icon);
}

void CamThumbnailDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index,
                                     const QColor &color) const
{
    // The title hangs from the thumbnail's rectangle and not from the cell's. QRect::bottom() is
    // top + height - 1, so a thumbnail at top 10 with height 90 and a padding of 6 puts the title
    // at y = 105.
    const QRect thumbnail = GetThumbnailRect(rect);
    const QRect title(thumbnail.left() + Geometry(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::TITLE_PADDING_LEFT),
                      thumbnail.bottom() +
                          Geometry(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::THUMBNAIL_PADDING_BOTTOM),
                      Geometry(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::TITLE_WIDTH),
                      Geometry(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::TEXT_HEIGHT));
    DrawText(painter, title, TextRole(index, CAM_ROLE_NAME), Qt::AlignHCenter, color,
             Geometry(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL), true, true);
}

void CamThumbnailDelegate::DrawSubTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const QRect sub = GetSubTitleRect(rect);
    const int status = IntRole(index, CAM_ROLE_STATUS);
    const int flags = IntRole(index, CAM_ROLE_STATUS_FLAGS);
    const CamConnStatusInfo conn = GetCamConnStatus(status, flags, IntRole(index, CAM_ROLE_STORAGE_STATUS),
                                                    index.data(CAM_ROLE_REC_DISABLED).toBool(), status == 2, status != 7);
    QPixmap icon;
    QSize iconSize;
    QRect textRect = sub;
    if (IsShowAlertSts(status, flags)) {
        icon = IsCamNoramUnstable(status, flags) ? LoadSkinPicture(SKIN_MODULE::ICON, SKIN_ICON::ICON_TRBL)
                                                 : LoadSkinPicture(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_UNRECOGNIZED_PATH);
        if (!icon.isNull()) {
            iconSize = LogicalSize(icon);
            // The text gives up the icon's width on both sides, not just on the right, so it stays
            // centred in the subtitle. With a subtitle 200 wide and an icon 16 wide, the text gets
            // the middle 168.
            textRect.adjust(iconSize.width(), 0, -iconSize.width(), 0);
        }
    }
    const int width = DrawText(painter, textRect, conn.text, Qt::AlignCenter, conn.color,
                               Geometry(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL), false, true);
    if (icon.isNull()) {
        // Storing an empty rectangle clears the one left by an earlier paint; otherwise the tip
        // would still appear where the icon used to be.
        KeepTipRect(index, QRect());
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The icon starts where the centred text ends: half the drawn width, rounded up, right of the
    // centre. A centre of 99 and a width of 61 give 99 + 31 = 130.
    const int textRight = textRect.center().x() + (width + 1) / 2;
    const QRect iconRect(textRight, sub.top() + (sub.height() - iconSize.height()) / 2, iconSize.width(),
                         iconSize.height());
    painter->drawPixmap(iconRect, icon);
    painter->restore();
    KeepTipRect(index, iconRect);
}

void CamThumbnailDelegate::DrawExpListBasic(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const int pad = Geometry(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::EXPLIST_PADDING_LEFT_RIGHT);
    // A third of the padded width, rounded down: a width of 620 with a padding of 10 gives columns
    // of 200. DrawExpListStm divides the width in the same way, so the columns of both parts line
    // up.
    const int column = (rect.width() - 2 * pad) / 3;
    const int line = Geometry(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT);
    const int top = rect.top() + Geometry(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::EXPLIST_PADDING_TOP);
    const int font = Geometry(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
    const QColor primary = SkinOf()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR);
    const int left = rect.left() + pad;

    // The order here fixes the row numbers passed to value() below. Adding or moving a label also
    // means changing those numbers, the loop bound of 8 and the factor 8 in the heading offset
    // here and in DrawExpListStm.
    const StrTable::StringID labels[] = {
        StrTable::vtry_common_ip,           StrTable::camera_camera_attr_model, StrTable::camera_camera_attr_video_type,
        StrTable::camera_camera_audio_format, StrTable::camera_occupied_size,  StrTable::vtry_common_wardex_server,
        StrTable::camera_limit_to,          StrTable::camera_recording_storage};
    for (int i = 0; i < 8; ++i)
        DrawText(painter, QRect(left, top + i * line, column, line), StrTable::LoadStr(labels[i]), Qt::AlignLeft,
                 primary, font, true, true);
    const int headingTop = top + 8 * line + Geometry(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TOP_PADDING);
    DrawText(painter,
             QRect(left, headingTop, column, Geometry(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TITLE_LINE_HEIGHT)),
             StrTable::LoadStr(StrTable::vtry_common_stream), Qt::AlignLeft, primary, font, true, true);

    const int flags = IntRole(index, CAM_ROLE_STATUS_FLAGS);
    const int status = IntRole(index, CAM_ROLE_STATUS);
    // Values may use the two columns to the right, so that a share and its volume stay readable.
    const int valueWidth =
        qMax(Geometry(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::EXPLIST_TABLE_COL_CONTENT_WIDTH), 2 * column);
    // Values start one column in. With columns of 200 they are at least 400 wide, which reaches
    // the right edge of the third column.
    auto value = [&](int row, const QString &text, const QColor &color) {
        DrawText(painter, QRect(left + column, top + row * line, valueWidth, line), text, Qt::AlignLeft, color, font,
                 false, true);
    };
    value(0, TextRole(index, CAM_ROLE_HOST), primary);
    value(1, CamListDelegate::GetDisplayVendorModel(flags, TextRole(index, CAM_ROLE_VENDOR), TextRole(index, CAM_ROLE_MODEL)), primary);
    value(2, CamListDelegate::GetDisplayVideoFormat(flags, TextRole(index, CAM_ROLE_VIDEO_CODEC)), primary);
    value(3, CamListDelegate::GetDisplayAudioFormat(flags, TextRole(index, CAM_ROLE_AUDIO_CODEC)), primary);
    // Either condition alone replaces the size with the removed-storage notice, so no size is
    // shown next to it.
    if (status == 13 || IntRole(index, CAM_ROLE_STORAGE_STATUS) == 1) {
        value(4, StrTable::LoadStr(StrTable::camera_cam_rec_storage_removed),
              SkinOf()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::ABNORMAL_ORANGE_COLOR));
    } else {
        // The size is rounded to one decimal, so 12.34 reads "12.3", followed by the unit in
        // parentheses.
        value(4,
              QStringLiteral("%1 (%2)")
                  .arg(QString::number(index.data(CAM_ROLE_VOLUME_SPACE).toDouble(), 'f', 1),
                       StrTable::LoadStr(StrTable::vtry_common_size_gb)),
              primary);
    }
    CmsUtilIf *cms = CmsUtilIf::GetInstance();
    // Without a CmsUtilIf instance the row keeps its label and gets an empty value.
    value(5, cms ? cms->CrvId2Name(IntRole(index, CAM_ROLE_OWNER_CRV_ID)) : QString(), primary);
    value(6, TextRole(index, CAM_ROLE_ROTATION), primary);
    const QString share = TextRole(index, CAM_ROLE_REC_SHARE);
    // The two-argument arg() fills both places in one pass, so a share name that itself contains
    // "%2" is shown as it is.
    value(7, share.isEmpty() ? QStringLiteral("--") : QStringLiteral("%1 (%2)").arg(share, StorageKind(index)), primary);
}

void CamThumbnailDelegate::DrawExpListStm(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const int pad = Geometry(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::EXPLIST_PADDING_LEFT_RIGHT);
    const int width = rect.width() - 2 * pad;
    const int column = width / 3;
    const int left = rect.left() + pad;
    // This offset repeats the layout of DrawExpListBasic: eight rows, the gap and the heading
    // line. Given the same rectangle, the table starts directly below the heading, so both sums
    // must change together.
    const int top = rect.top() + Geometry(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::EXPLIST_PADDING_TOP) +
                    8 * Geometry(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT) +
                    Geometry(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TITLE_LINE_HEIGHT) +
                    Geometry(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TOP_PADDING);
    const int rowHeight = Geometry(SKIN_MODULE::CAMERA, SKIN_CAMERA::EXPLIST_GRID_HEIGHT);
    const int lineWidth = Geometry(SKIN_MODULE::CAMERA, SKIN_CAMERA::EXPLIST_LINE_HEIGHT);
    const int rows = GetExpGridRowCnt(index);
    // Each row is preceded by one grid line. With top 100, rows of 24 and lines of 1, row 0 starts
    // at 101 and row 1 at 126, leaving y = 125 for the line between them.
    auto rowTop = [&](int row) { return top + row * (rowHeight + lineWidth) + lineWidth; };

    painter->save();
    painter->fillRect(QRect(left, rowTop(0), width, rowHeight),
                      SkinOf()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::TABLE_HEADER_BG_COLOR));
    // Backgrounds are filled before the grid, so that the lines are drawn on top of them.
    for (int row = 1; row < rows; ++row)
        painter->fillRect(QRect(left, rowTop(row), width, rowHeight),
                          SkinOf()->GetColor(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::EXPLIST_GRID_BG_COLOR));
    QPen pen(SkinOf()->GetColor(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TABLE_LINE_COLOR));
    pen.setWidth(lineWidth);
    painter->setPen(pen);
    painter->drawLine(left, top, left + width, top);
    for (int row = 0; row < rows; ++row) {
        const int y = rowTop(row) + rowHeight;
        painter->drawLine(left, y, left + width, y);
    }
    const int bottom = rowTop(rows - 1) + rowHeight;
    painter->drawLine(left + column, top, left + column, bottom);
    painter->drawLine(left + 2 * column, top, left + 2 * column, bottom);
    painter->restore();

    const int flags = IntRole(index, CAM_ROLE_STATUS_FLAGS);
    const bool userDefined = IsUserDefinedCamera(TextRole(index, CAM_ROLE_VENDOR));
    const int font = Geometry(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
    const QColor primary = SkinOf()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR);
    // Entry 0 is the header of the first column; entries 1 to 3 name the stream rows, so the row
    // number serves directly as the index.
    const StrTable::StringID types[] = {StrTable::vtry_common_common_type, StrTable::camera_profile_high_quality,
                                        StrTable::camera_profile_balanced, StrTable::camera_profile_low_bandwidth};
    auto cell = [&](int row, int col, const QString &text) {
        DrawText(painter, QRect(left + col * column, rowTop(row), column, rowHeight), text, Qt::AlignCenter, primary,
                 font, false, true);
    };
    cell(0, 0, StrTable::LoadStr(types[0]));
    cell(0, 1, StrTable::LoadStr(StrTable::camera_camera_attr_resolution));
    cell(0, 2, StrTable::LoadStr(StrTable::camera_stm_info_fps));
    for (int row = 1; row < rows; ++row) {
        cell(row, 0, StrTable::LoadStr(types[row]));
        // Row 1 reads CAM_ROLE_RESOLUTION itself, row 2 the next role and row 3 the one after. The
        // three resolution roles, and likewise the three frame rate roles, must therefore stay
        // consecutive and in the order of the labels.
        cell(row, 1, CamListDelegate::GetDisplayResolution(flags, TextRole(index, CAM_ROLE_RESOLUTION - 1 + row)));
        cell(row, 2, CamListDelegate::GetDisplayFps(flags, userDefined, IntRole(index, CAM_ROLE_FPS - 1 + row)));
    }
}
