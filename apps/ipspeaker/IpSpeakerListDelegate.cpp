/*
 * Turns a row's model roles into the texts, colours, icon and height that the base list delegate
 * needs to lay out and paint the speaker list. Static functions decide from a status, flags or an
 * index what is shown, and the protected Draw functions fetch that decision and put it on the
 * painter. Camera details are not kept in the row: they are looked up in the global source list at
 * each call, so a repaint shows what that list holds now. The test that leaves the icon area empty
 * in IconKindOf and the one that asks for the animation in IsShowLoadingIcon have to stay the
 * same.
 */
#include "apps/ipspeaker/IpSpeakerListDelegate.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

#include "apps/ipspeaker/IpSpeakerDefs.h"
#include "core/JournalSender.h"
#include "desktop/CmsUtil.h"
#include "player/camera/CameraUtils.h"
#include "skin/Skin.h"
#include "store/BorvDevInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/CamStatusUtils.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/BorvListTitleDelegateHelper.h"

namespace IpSpeakerListDelegateFile {

int ListInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, key);
}

int FontSize()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
}

// A skin image, loaded once per path.
QPixmap Icon(SKIN_MODULE::Id module, int key)
{
    // Keyed by path and not by module and key, so if the skin gives another path for the same key,
    // that picture gets an entry of its own. Entries stay until the program ends.
    static QHash<QString, QPixmap> cache;
    const QString path = GetSkinInstance()->GetPath(module, key);
    const auto found = cache.constFind(path);
    if (found != cache.constEnd()) {
        return found.value();
    }
    const QPixmap pixmap = LoadSkinPixmap(path);
    // A picture that failed to load is not kept, so the next paint tries the path again instead of
    // finding a null pixmap here.
    if (!pixmap.isNull()) {
        cache.insert(path, pixmap);
    }
    return pixmap;
}

// Looks the camera up by the row's owner server id and paired camera id. Without a source list the
// result is a default BorvDevInfo, which is why IconKindOf tests the id before it uses the
// camera's status.
BorvDevInfo PairedCamera(const QModelIndex &index)
{
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    return sources ? sources->GetCamInfo(index.data(IPSPK_ROLE_OWNER_CRV_ID).toInt(), 0,
                                         index.data(IPSPK_ROLE_PAIRED_CAM_ID).toInt(), 0)
                   : BorvDevInfo();
}

}  // namespace IpSpeakerListDelegateFile

IpSpeakerListDelegate::IpSpeakerListDelegate(QObject *parent) : BorvListDelegate(parent, 0)
{
}

// Statuses 2 and 11 share one text, while 4, 6 and 7 have no case and end at the default, like any
// unlisted number. GetStatusInfo puts other texts in place of these for 2, 10 and 11, so a change
// here to those three does not reach the row's title.
QString IpSpeakerListDelegate::GetIpSpeakerStatusStr(int status)
{
    switch (status) {
        case 0:
            return StrTable::LoadStr(StrTable::camera_conn_status_normal);
        case 1:
            return StrTable::LoadStr(StrTable::camera_conn_status_disabled);
        case 2:
        case 11:
            return StrTable::LoadStr(StrTable::camera_conn_status_failed);
        case 3:
            return StrTable::LoadStr(StrTable::camera_conn_status_others);
        case 5:
            return StrTable::LoadStr(StrTable::camera_conn_status_setting);
        case 8:
            return StrTable::LoadStr(StrTable::camera_conn_status_stopping);
        case 9:
            return StrTable::LoadStr(StrTable::camera_conn_status_unrecognized);
        case 10:
            return StrTable::LoadStr(StrTable::camera_conn_status_server_disconn);
        default:
            return StrTable::LoadStr(StrTable::notification_status_error);
    }
}

// The order of the tests is the priority, since the first bit found decides: a row that is both
// deleting and disabling reads as deleting. Activating and starting are separate bits that give
// the same text.
QString IpSpeakerListDelegate::GetStatusFlagString(int statusFlags)
{
    if (statusFlags & IPSPK_FLAG_DELETING) {
        return StrTable::LoadStr(StrTable::camera_conn_status_deleting);
    }
    if (statusFlags & IPSPK_FLAG_ACTIVATING) {
        return StrTable::LoadStr(StrTable::camera_conn_status_setting);
    }
    if (statusFlags & IPSPK_FLAG_DISABLING) {
        return StrTable::LoadStr(StrTable::camera_conn_status_disabling);
    }
    if (statusFlags & IPSPK_FLAG_CONFIGURING) {
        return StrTable::LoadStr(StrTable::camera_conn_status_configuring);
    }
    if (statusFlags & IPSPK_FLAG_STARTING) {
        return StrTable::LoadStr(StrTable::camera_conn_status_setting);
    }
    // Reached when none of the bits tested above is set; the raw value goes to the log because the
    // text shown no longer tells it.
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_NOTICE, "StatusFlag = %d", statusFlags);
    return StrTable::LoadStr(StrTable::camera_conn_status_unknown);
}

IpSpeakerListDelegate::StatusInfo IpSpeakerListDelegate::GetStatusInfo(int status, int statusFlags, bool)
{
    StatusInfo info;
    info.status = status;
    // An operation under way hides the status itself: status 0 with a flag set gives the flag's
    // text in the disabled colour, not the normal text. Zero and negative flags go on to the
    // status.
    if (statusFlags > 0) {
        info.text = GetStatusFlagString(statusFlags);
        info.colour = COLOUR_DISABLED;
        return info;
    }
    switch (status) {
        case 0:
            info.text = GetIpSpeakerStatusStr(status);
            info.colour = COLOUR_PRIMARY;
            break;
        case 1:
            info.text = StrTable::LoadStr(StrTable::camera_conn_status_disabled);
            info.colour = COLOUR_DISABLED;
            break;
        // The title says disconnected here, where GetIpSpeakerStatusStr would say failed for the
        // same two numbers.
        case 2:
        case 11:
            info.text = StrTable::LoadStr(StrTable::vtry_common_status_disconnected);
            info.colour = COLOUR_RED;
            break;
        case 5:
        case 8:
            info.text = GetIpSpeakerStatusStr(status);
            info.colour = COLOUR_DISABLED;
            break;
        // Here too the title has its own text: unknown, instead of the server disconnected text of
        // GetIpSpeakerStatusStr.
        case 10:
            info.text = StrTable::LoadStr(StrTable::camera_conn_status_unknown);
            info.colour = COLOUR_RED;
            break;
        // Takes 3 and 9, which have texts of their own, and numbers such as 4, 6 and 7, which get
        // the error text; all of them are red.
        default:
            info.text = GetIpSpeakerStatusStr(status);
            info.colour = COLOUR_RED;
            break;
    }
    return info;
}

// Asks the skin at each call and keeps nothing, so a changed skin colour shows with the next
// repaint. A value outside the enumeration falls back to the primary text colour.
QColor IpSpeakerListDelegate::ColourOf(STATUS_COLOUR colour)
{
    const Skin *skin = GetSkinInstance();
    switch (colour) {
        case COLOUR_DISABLED:
            return skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR);
        case COLOUR_RED:
            return skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_RED_COLOR);
        case COLOUR_PRIMARY:
        default:
            return skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR);
    }
}

int IpSpeakerListDelegate::GetIconKey(int status)
{
    switch (status) {
        case 1:
            return SKIN_IP_SPEAKER::ICON_THUMB_DISABLED;
        case 4:
        case 9:
        case 10:
        case 11:
            return SKIN_IP_SPEAKER::ICON_THUMB_DISCONNECTED;
        default:
            return SKIN_IP_SPEAKER::ICON_THUMB_NORMAL;
    }
}

QString IpSpeakerListDelegate::GetIconPath(int status)
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::IP_SPEAKER, GetIconKey(status));
}

// Decides in steps, each relying on the one before: first whether the animation has the place,
// then whether the speaker itself or its camera is pictured, then which camera picture. DrawIcon
// and its snapshot branch both follow this result.
IpSpeakerListDelegate::ICON_KIND IpSpeakerListDelegate::IconKindOf(const QModelIndex &index)
{
    const int status = index.data(IPSPK_ROLE_STATUS).toInt();
    const int flags = index.data(IPSPK_ROLE_STATUS_FLAGS).toInt();
    // The same condition as in IsShowLoadingIcon. If one were changed alone, a row could show both
    // an icon and the animation, or neither. Statuses 5 to 8 count even without a flag; 9 does
    // not.
    if (flags > 0 || (status >= 5 && status <= 8)) {
        return ICON_NONE;
    }
    const BorvDevInfo camera = IpSpeakerListDelegateFile::PairedCamera(index);
    // The camera stands for the speaker only when the speaker's status is 0, the pairing is
    // enabled and the camera was found; if one of the three is missing, the speaker icon is drawn.
    if (status != 0 || !index.data(IPSPK_ROLE_PAIRED_CAM_ENABLED).toBool() || camera.id < 1) {
        return ICON_SPEAKER;
    }
    // A camera with camStatus 1 whose snapshot has not come in yet goes on to the last line and
    // gets a placeholder there until the role is filled.
    if (camera.camStatus == 1 && !index.data(IPSPK_ROLE_SNAPSHOT).value<QPixmap>().isNull()) {
        return ICON_SNAPSHOT;
    }
    return IsCamDisconnectSts(camera.camStatus) ? ICON_CAMERA_ERROR : ICON_CAMERA_DISABLED;
}

QString IpSpeakerListDelegate::TitleRightOf(const QModelIndex &index)
{
    // A paired camera id of 0, which is also what an unset role reads as, means no camera. For
    // another id the name comes from the source list at the time of the call.
    if (index.data(IPSPK_ROLE_PAIRED_CAM_ID).toInt() == 0) {
        return QStringLiteral("--");
    }
    return IpSpeakerListDelegateFile::PairedCamera(index).name;
}

// Joins host and port, so "hall" and 80 give "hall:80". An unset port role reads as 0 and is still
// written.
QString IpSpeakerListDelegate::DescOf(const QModelIndex &index)
{
    return index.data(IPSPK_ROLE_HOSTNAME).toString() + QLatin1Char(':') +
           QString::number(index.data(IPSPK_ROLE_PORT).toInt());
}

QString IpSpeakerListDelegate::DescRightOf(const QModelIndex &index)
{
    return QStringLiteral("[%1]").arg(CmsUtil::CrvId2Name(index.data(IPSPK_ROLE_OWNER_CRV_ID).toInt()));
}

// The order, model and then audio format, must match the labels in DrawExpListBasic: both lists
// are drawn from the same top, and nothing else ties a value to its label.
QStringList IpSpeakerListDelegate::ExpandedValuesOf(const QModelIndex &index)
{
    return {index.data(IPSPK_ROLE_MODEL).toString(), AdoType2Str(index.data(IPSPK_ROLE_AUDIO_TYPE).toInt())};
}

QSize IpSpeakerListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The skin's item height replaces the height that QStyledItemDelegate suggests; only the width
    // is taken from it. With an item height of 60, say, an open row is 60 + 80 = 140 high.
    const int row = IpSpeakerListDelegateFile::ListInt(SKIN_BORV_LIST::ITEM_HEIGHT);
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(),
                 IsShowExpList(index) ? row + kExpandedExtra : row);
}

// Looks at the status alone, not at the flags. SlotPlay in the list widget makes the same test
// again before it opens a preview.
bool IpSpeakerListDelegate::IsShowPlayBtn(const QModelIndex &index) const
{
    return index.data(IPSPK_ROLE_STATUS).toInt() == IPSPK_STATUS_NORMAL;
}

bool IpSpeakerListDelegate::IsShowExpListBtn(const QModelIndex &) const
{
    return true;
}

bool IpSpeakerListDelegate::IsShowExpList(const QModelIndex &index) const
{
    return index.data(IPSPK_ROLE_EXPANDED).toBool();
}

bool IpSpeakerListDelegate::IsShowLoadingIcon(const QModelIndex &index) const
{
    const int status = index.data(IPSPK_ROLE_STATUS).toInt();
    return index.data(IPSPK_ROLE_STATUS_FLAGS).toInt() > 0 || (status >= 5 && status <= 8);
}

void IpSpeakerListDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using IpSpeakerListDelegateFile::Icon;
    QPixmap image;
    switch (IconKindOf(index)) {
        case ICON_NONE:
            return;
        case ICON_SPEAKER:
            image = Icon(SKIN_MODULE::IP_SPEAKER, GetIconKey(index.data(IPSPK_ROLE_STATUS).toInt()));
            break;
        case ICON_SNAPSHOT:
            image = index.data(IPSPK_ROLE_SNAPSHOT).value<QPixmap>();
            break;
        case ICON_CAMERA_ERROR:
            image = Icon(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_ERROR_PATH);
            break;
        case ICON_CAMERA_DISABLED:
            image = Icon(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_DISABLE_PATH);
            break;
    }
    // Without a picture, or without room for one, the area is left unpainted.
    if (image.isNull() || rect.isEmpty()) {
        return;
    }
    PainterSaver saver(painter);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // A snapshot fills the whole area, whatever its own proportions, unlike the icons below.
    if (IconKindOf(index) == ICON_SNAPSHOT) {
        painter->drawPixmap(rect, image);
        return;
    }
    // An icon keeps its shape, centred: stretched over the area it would read as a grey box.
    const qreal ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    // The pixel size is divided by the device pixel ratio and then fitted into the area. A 64 by
    // 64 picture at ratio 2 counts as 32 by 32, and in an area of 100 by 60 it becomes 60 by 60.
    const QSize size = (QSizeF(image.size()) / ratio).toSize().scaled(rect.size(), Qt::KeepAspectRatio);
    // QRect::center is the middle of inclusive pixels, so half of (size - 1) is taken off. An area
    // 100 by 60 at the origin has its centre at 49, 29; a 60 by 60 icon then starts at 49 - 29 =
    // 20 and 29 - 29 = 0, with 20 pixels free on either side.
    const QPoint centre = rect.center();
    painter->drawPixmap(
        QRect(centre.x() - (size.width() - 1) / 2, centre.y() - (size.height() - 1) / 2, size.width(), size.height()),
        image);
}

void IpSpeakerListDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const QString name = index.data(IPSPK_ROLE_NAME).toString();
    const StatusInfo info =
        GetStatusInfo(index.data(IPSPK_ROLE_STATUS).toInt(), index.data(IPSPK_ROLE_STATUS_FLAGS).toInt(),
                      !index.data(IPSPK_ROLE_ENABLED).toBool());
    BorvListTitleDelegateHelper::TitleParts parts;
    parts.insert(BorvListTitleDelegateHelper::TITLE_MAIN, qMakePair(name, ColourOf(COLOUR_PRIMARY)));
    // The status part is left out by comparing the text, not the status number, so GetStatusInfo
    // has to give exactly this string for a normal speaker. With a flag set, status 0 therefore
    // still gets a status part.
    if (info.text != StrTable::LoadStr(StrTable::camera_conn_status_normal)) {
        parts.insert(BorvListTitleDelegateHelper::TITLE_STATUS, qMakePair(info.text, ColourOf(info.colour)));
    }
    bool cut = false;
    BorvListTitleDelegateHelper::PaintTitle(painter, rect, parts, false, &cut);
    // PaintTitle reports that it cut the title but not what it drew, so an empty drawn text goes
    // along when it was cut, and the full name when it was not.
    SetElideToolTip(ELIDE_TOOLTIP_TITLE, rect, index, name, cut ? QString() : name, cut);
}

void IpSpeakerListDelegate::DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, IpSpeakerListDelegateFile::FontSize());
    painter->setPen(ColourOf(COLOUR_PRIMARY));
    DrawText(painter, rect, DescOf(index));
}

void IpSpeakerListDelegate::DrawTitleRight(QPainter *painter, const QRect &rect,
                                           const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, IpSpeakerListDelegateFile::FontSize());
    painter->setPen(ColourOf(COLOUR_PRIMARY));
    DrawText(painter, rect, TitleRightOf(index), Qt::AlignRight);
}

void IpSpeakerListDelegate::DrawDescRight(QPainter *painter, const QRect &rect,
                                          const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, IpSpeakerListDelegateFile::FontSize());
    painter->setPen(ColourOf(COLOUR_PRIMARY));
    const QString text = DescRightOf(index);
    const QPair<int, QString> drawn = DrawText(painter, rect, text, Qt::AlignRight);
    // DrawText returns the text it drew as the second value; the tooltip code gets it together
    // with the full text. The description on the left and the right-hand title set no tooltip.
    SetElideToolTip(ELIDE_TOOLTIP_DESC_RIGHT, rect, index, text, drawn.second);
}

void IpSpeakerListDelegate::DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    DrawExpListBasic(painter, rect, index);
}

// Draws two columns under the closed row's part: bold labels, and the values 250 pixels to the
// right of them. `rect` is the whole row, so the start is moved down by the item height, and the
// lines have to fit into the kExpandedExtra that sizeHint adds.
void IpSpeakerListDelegate::DrawExpListBasic(QPainter *painter, const QRect &rect,
                                             const QModelIndex &index) const
{
    using IpSpeakerListDelegateFile::ListInt;
    constexpr int kColumn = 250;
    PainterSaver saver(painter);
    // The text starts past the icon and its padding on both sides: a padding of 10 and an icon of
    // 80 give 100 from the row's edge.
    const int left = rect.left() + ListInt(SKIN_BORV_LIST::ICON_PADDING_LEFT) +
                     ListInt(SKIN_BORV_LIST::ICON_WIDTH) + ListInt(SKIN_BORV_LIST::ICON_PADDING_LEFT);
    const int top =
        rect.top() + ListInt(SKIN_BORV_LIST::ITEM_HEIGHT) + ListInt(SKIN_BORV_LIST::EXPLIST_TOP_PADDING);
    const int line = ListInt(SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT);
    painter->setPen(ColourOf(COLOUR_PRIMARY));
    SetPainterFont(painter, QFont::Bold, IpSpeakerListDelegateFile::FontSize());
    DrawTexts(painter, QRect(left, top, kColumn, line),
              {StrTable::LoadStr(StrTable::vtry_common_model),
               StrTable::LoadStr(StrTable::camera_camera_audio_format)},
              0);
    SetPainterFont(painter, QFont::Normal, IpSpeakerListDelegateFile::FontSize());
    // A narrow row can end before the value column begins: with `left` at 100 and a right edge at
    // 300 the difference is -50, and the width becomes 0 instead of negative.
    const int valueWidth = qMax(0, rect.right() - (left + kColumn));
    DrawTexts(painter, QRect(left + kColumn, top, valueWidth, line), ExpandedValuesOf(index), 0);
}
