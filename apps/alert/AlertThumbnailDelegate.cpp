/*
 * Fills an alert card by reading numbers, texts and the snapshot from the row's item roles, and
 * asks the skin for sizes, colours and pictures on each call, so no card state is kept between
 * paints. IsPreviewable is the shared gate: it decides whether DrawTitle paints the name as a
 * link, whether the name counts as clickable and whether TitleToggled opens a preview.
 * MakePreviewParam then turns the same roles into the player's parameters. GetThumbnailRect fixes
 * the place of the picture, and DrawTitle hangs the name below it. EventLine serves both the
 * subtitle and its tooltip, so the two show the same words.
 */
#include "apps/alert/AlertThumbnailDelegate.h"

#include <QPainter>
#include <QPixmap>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "widget/WidgetUtils.h"
#include "widget/window/WindowLookups.h"
#include "player/preview/PreviewPlayerWidget.h"

namespace AlertThumbnailDelegateFile {

// Item roles as plain numbers; Qt::UserRole is 256, so 257 is Qt::UserRole + 1. They must equal
// the roles under which the model stores these values, and a mismatch would show up only at run
// time, not when compiling.
constexpr int kRoleDevType = 257;
constexpr int kRoleDevIdOnHost = 259;
constexpr int kRoleDevIdOnRec = 260;
constexpr int kRolePlayCrvId = 261;
constexpr int kRolePlayCamId = 262;
constexpr int kRoleCamName = 269;
constexpr int kRoleLocked = 283;
constexpr int kRoleRecording = 284;
constexpr int kRolePlayable = 288;
constexpr int kRoleStartText = 289;
constexpr int kRoleEventTexts = 298;
constexpr int kRoleTaskId = 318;
// These are values of the device type role, not roles themselves, although 256 lies close to the
// role numbers above. Any type besides these three is handled as a camera.
constexpr int kIoModule = 16;
constexpr int kPos = 256;
constexpr int kAnalytics = 1024;
constexpr int kCamPrivLiveView = 1;

int Geometry(int module, int key)
{
    return GetSkinInstance()->GetInt(module, key);
}

QColor Colour(int module, int key)
{
    return GetSkinInstance()->GetColor(module, key);
}

// A value that is missing or cannot be converted yields 0, as QVariant::toInt does. Callers depend
// on it: without a device type the row counts as a camera, and without a playable flag it gets no
// play button.
int IntRole(const QModelIndex &index, int role)
{
    return index.data(role).toInt();
}

}  // namespace AlertThumbnailDelegateFile

// The widget goes to the base class and is also kept here, because TitleToggled needs it to find
// the window for the preview. It is not deleted here.
AlertThumbnailDelegate::AlertThumbnailDelegate(QWidget *parent)
    : BorvThumbnailDelegate(parent), m_pParent(parent)
{
}

bool AlertThumbnailDelegate::IsDrawHoverBackground() const
{
    return true;
}

bool AlertThumbnailDelegate::IsShowExpListBtn() const
{
    return false;
}

bool AlertThumbnailDelegate::IsShowExpList(const QModelIndex &) const
{
    return false;
}

bool AlertThumbnailDelegate::IsDrawTime() const
{
    return true;
}

bool AlertThumbnailDelegate::IsDrawSeparator() const
{
    return true;
}

// Paints nothing, in step with IsShowExpListBtn and IsShowExpList, which answer false for each
// row.
void AlertThumbnailDelegate::DrawExpListBasic(QPainter *, const QRect &, const QModelIndex &) const
{
}

bool AlertThumbnailDelegate::IsShowPlayBtn(const QModelIndex &index) const
{
    return AlertThumbnailDelegateFile::IntRole(index, AlertThumbnailDelegateFile::kRolePlayable) == 1;
}

// The replacement works on the temporary string that toString returns, so the model's own text
// keeps its line breaks. Two lines "Motion" and "Audio" become "Motion, Audio".
QString AlertThumbnailDelegate::EventLine(const QModelIndex &index)
{
    return index.data(AlertThumbnailDelegateFile::kRoleEventTexts)
        .toString()
        .replace(QLatin1Char('\n'), QStringLiteral(", "));
}

QString AlertThumbnailDelegate::GetMouseOverTip(const QModelIndex &index, MOUSEOVER_POS pos) const
{
    if (pos == MOUSEOVER_TITLE) {
        return index.data(AlertThumbnailDelegateFile::kRoleCamName).toString();
    }
    if (pos == MOUSEOVER_SUBTITLE) {
        return EventLine(index);
    }
    // Positions other than the title and the subtitle have no text here and get a null string.
    return QString();
}

QRect AlertThumbnailDelegate::GetThumbnailRect(const QRect &cell) const
{
    using namespace AlertThumbnailDelegateFile;
    const int width = Geometry(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::THUMBNAIL_WIDTH);
    const int border =
        Geometry(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::THUMBNAIL_DEFAULT_BORDER_WIDTH);
    // The border is counted on both sides before the free width is halved. With a cell 240 wide, a
    // thumbnail of 200 and a border of 4, the left edge lies (240 - 208) / 2 = 16 pixels into the
    // cell. The rectangle has the size of the picture without its border.
    return QRect(
        cell.left() + (cell.width() - (width + 2 * border)) / 2,
        cell.top() + Geometry(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::ALERT_THUMBNAIL_PADDING_TOP),
        width, Geometry(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::THUMBNAIL_HEIGHT));
}

bool AlertThumbnailDelegate::IsPreviewable(const QModelIndex &index) const
{
    using namespace AlertThumbnailDelegateFile;
    const int type = IntRole(index, kRoleDevType);
    const int camId = IntRole(index, kRolePlayCamId);
    // An I/O module without a camera is refused before the source list is asked. For other types a
    // camera id of 0 goes on to the lookup below.
    if (type == kIoModule && camId <= 0) {
        return false;
    }
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!sources) {
        return false;
    }
    // A camera the source list does not know has no privilege to show (its empty record's default
    // would allow everything).
    const BorvDevInfo cam = sources->GetCamInfo(IntRole(index, kRolePlayCrvId), camId, 0, 0);
    // The privilege is tested as a bit, not compared as a number, so further bits do no harm: 3 &
    // 1 is 1 and passes, 2 & 1 is 0 and refuses.
    return cam.id != 0 && (cam.privilege & kCamPrivLiveView) != 0;
}

bool AlertThumbnailDelegate::IsTitleClickable(const QModelIndex &index) const
{
    return IsPreviewable(index);
}

PreviewPlayerParam AlertThumbnailDelegate::MakePreviewParam(const QModelIndex &index)
{
    using namespace AlertThumbnailDelegateFile;
    PreviewPlayerParam param;
    // The camera id and the name are set for each type; the switch adds what differs. Fields a
    // case does not set keep the values PreviewPlayerParam starts with.
    param.camIdOnHost = IntRole(index, kRolePlayCamId);
    param.name = index.data(kRoleCamName).toString();
    switch (IntRole(index, kRoleDevType)) {
        // Role 261 ends up in different fields: a point-of-sale row puts it in posServerId, an
        // analytics row in camServerId.
        case kPos:
            param.type = PREVIEW_PLAYER_POS;
            param.posServerId = static_cast<unsigned>(IntRole(index, kRolePlayCrvId));
            param.posIdOnHost = IntRole(index, kRoleDevIdOnHost);
            param.posIdOnRec = static_cast<unsigned>(IntRole(index, kRoleDevIdOnRec));
            break;
        case kIoModule:
            param.type = PREVIEW_PLAYER_IOMODULE;
            break;
        case kAnalytics:
            param.type = PREVIEW_PLAYER_VA_TASK;
            param.camServerId = static_cast<unsigned>(IntRole(index, kRolePlayCrvId));
            param.vaTaskId = IntRole(index, kRoleTaskId);
            break;
        default:
            // A camera: its id on the host says which one.
            param.type = PREVIEW_PLAYER_DEFAULT;
            param.camServerId = 0;
            break;
    }
    return param;
}

void AlertThumbnailDelegate::TitleToggled(const QModelIndex &index)
{
    using namespace AlertThumbnailDelegateFile;
    // The test is repeated at the click because the source list is asked afresh on each call, and
    // the camera or its privilege may have changed since the name was painted as a link.
    if (!IsPreviewable(index)) {
        return;
    }
    PreviewPlayerWidget::OpenPreviewerWin(GetBaseWindow(m_pParent), MakePreviewParam(index));
}

void AlertThumbnailDelegate::DrawThumbnail(QPainter *painter, const QRect &rect,
                                           const QModelIndex &index) const
{
    using namespace AlertThumbnailDelegateFile;
    // The pixmap is null when the role is empty or holds something that is not an image, and that
    // selects the device picture below. A real snapshot is stretched to fill the rectangle,
    // whatever its own proportions.
    const QPixmap snapshot = index.data(Qt::DecorationRole).value<QPixmap>();
    if (!snapshot.isNull()) {
        painter->drawPixmap(rect, snapshot);
        return;
    }
    DrawDevicePicture(painter, rect, IntRole(index, kRoleDevType));
}

void AlertThumbnailDelegate::DrawDevicePicture(QPainter *painter, const QRect &rect, int devType)
{
    using namespace AlertThumbnailDelegateFile;
    // Without a snapshot the place shows what kind of device raised the alert: a camera (or an
    // analytics task, which watches one) by the camera symbol. The symbol keeps its own size in
    // the middle of the place; stretched it would be blocky.
    QString path;
    if (devType == kIoModule) {
        path = GetSkinInstance()->GetPath(SKIN_MODULE::IOMODULE,
                                          SKIN_IOMODULE::ALERT_HISTORY_IO_MODULE_THUMB_LARGE);
    } else if (devType == kPos) {
        path = GetSkinInstance()->GetPath(SKIN_MODULE::TRANSACTIONS, SKIN_TRANSACTIONS::THUMB_LARGE);
    } else {
        path = GetSkinInstance()->GetPath(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_CAMERA_THUMBNAIL);
    }
    // The background is filled before the picture is loaded, so a picture that fails to load still
    // leaves an evenly coloured place.
    painter->fillRect(rect, Colour(SKIN_MODULE::GENERAL, SKIN_GENERAL::THUMBNAIL_BG_COLOR));
    const QPixmap picture = LoadSkinPixmap(path);
    if (picture.isNull()) {
        return;
    }
    // boundedTo caps the target at the picture's own size, so the picture can shrink but not grow.
    // One of 96 x 96 in a 160 x 90 place is bounded to 96 x 90 and scaled to 90 x 90; one of 48 x
    // 48 keeps its size.
    QRect place(QPoint(0, 0), LogicalSize(picture).scaled(LogicalSize(picture).boundedTo(rect.size()),
                                                          Qt::KeepAspectRatio));
    place.moveCenter(rect.center());
    PainterSaver saver(painter);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(place, picture);
}

void AlertThumbnailDelegate::DrawTime(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using namespace AlertThumbnailDelegateFile;
    const QString text = index.data(kRoleStartText).toString();
    const int width = painter->fontMetrics().horizontalAdvance(text);
    const int padding =
        Geometry(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_TIME_TOTAL_PADDING);
    // QRect::right() is the last pixel inside, hence the + 1. For a picture from x = 0 with width
    // 200, a text 50 wide and a padding of 6, the box starts at 199 + 1 - 50 - 6 = 144 and leaves
    // 6 pixels free on the right.
    const QRect box(
        rect.right() + 1 - width - padding,
        rect.top() + Geometry(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_TIME_Y_IN_THUMBNAIL),
        width, Geometry(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_TIME_H));
    painter->fillRect(box, Colour(SKIN_MODULE::RECORDING, SKIN_RECORDING::ICON_DUR_BG_COLOR));
    DrawText(painter, box, text, Qt::AlignHCenter, Colour(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_WHITE),
             Geometry(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_TIME_FONT_SZ), false, false);
}

void AlertThumbnailDelegate::DrawIconStatus(QPainter *painter, const QRect &cell,
                                            const QModelIndex &index) const
{
    using namespace AlertThumbnailDelegateFile;
    QString path;
    // Recording wins over locked, so a row that is both shows the recording icon alone. A row that
    // is neither returns before an icon is loaded.
    if (index.data(kRoleRecording).toBool()) {
        path = GetSkinInstance()->GetPath(SKIN_MODULE::RECORDING, SKIN_RECORDING::ICON_RECORDING_PATH);
    } else if (index.data(kRoleLocked).toBool()) {
        path = GetSkinInstance()->GetPath(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::ICON_ON_SCREEN_LOCK);
    } else {
        return;
    }
    const QPixmap icon = LoadSkinPixmap(path);
    if (icon.isNull()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Failed to load icon from file [%s].", qUtf8Printable(path));
        return;
    }
    painter->drawPixmap(GetIconStatusRect(cell, true), icon);
}

// The colour passed in stays unnamed and unused, because the title's colour follows from
// IsPreviewable instead.
void AlertThumbnailDelegate::DrawTitle(QPainter *painter, const QRect &cell, const QModelIndex &index,
                                       const QColor &) const
{
    using namespace AlertThumbnailDelegateFile;
    const QRect thumb = GetThumbnailRect(cell);
    const QRect title(
        thumb.left(),
        thumb.bottom() + Geometry(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::THUMBNAIL_PADDING_BOTTOM),
        Geometry(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::THUMBNAIL_WIDTH),
        Geometry(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::TEXT_HEIGHT));
    // Save and restore enclose the font change; without them the underline would stay on the
    // painter and reach texts drawn after the title.
    painter->save();
    QColor colour = Colour(SKIN_MODULE::GENERAL, SKIN_GENERAL::SECONDARY_TEXT_COLOR);
    if (IsPreviewable(index)) {
        QFont font = painter->font();
        font.setUnderline(true);
        painter->setFont(font);
        colour = Colour(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::TITLE_HOVER_COLOR_DEFAULT);
    }
    DrawText(painter, title, index.data(kRoleCamName).toString(), Qt::AlignHCenter, colour,
             Geometry(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_EVT_TYPE_FONT_SZ), true,
             true);
    painter->restore();
}

void AlertThumbnailDelegate::DrawSubTitle(QPainter *painter, const QRect &cell,
                                          const QModelIndex &index) const
{
    using namespace AlertThumbnailDelegateFile;
    // Several events share this one line, separated by commas. Unlike the title, its colour does
    // not depend on whether a preview is possible.
    DrawText(painter, GetSubTitleRect(cell), EventLine(index), Qt::AlignHCenter,
             Colour(SKIN_MODULE::GENERAL, SKIN_GENERAL::SECONDARY_TEXT_COLOR),
             Geometry(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_EVT_TYPE_FONT_SZ), false,
             true);
}
