/*
 * Turns the item roles of a folder into text, icon keys and painted rows. The static helpers
 * choose words and skin keys without a painter, and sizeHint and the Draw methods must agree on
 * the number of detail lines. DrawExpList also stores where it painted the camera count;
 * HandleCustomBtn tests mouse positions against that rectangle and keeps the hover and press
 * state. SavePrevCustomBtnStatus has to run before HandleCustomBtn, because IsNeedUpdate compares
 * the state before and after it.
 */
#include "apps/recording/storage/RecStorageListDelegate.h"

#include <QPainter>
#include <QPixmap>

#include "apps/recording/storage/RecStorageRoles.h"
#include "core/JournalSender.h"
#include "desktop/CmsUtil.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"

namespace RecStorageListDelegateFile {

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

// Zero means a local folder; every other mount type counts as remote, including one
// MountTypeToString has no name for. Such a row still gets the five remote detail lines, with "--"
// as its protocol.
bool IsRemote(const QModelIndex &index)
{
    return index.data(STORAGE_ROLE_MOUNT_TYPE).toInt() != 0;
}

}  // namespace RecStorageListDelegateFile

RecStorageListDelegate::RecStorageListDelegate(QObject *parent) : BorvListDelegate(parent, 0)
{
    SetIconBorderVisible(false);
}

QString RecStorageListDelegate::VolumnSizeToString(double quota)
{
    // A negative quota gives an empty string, which DrawLines paints as "--"; zero is a real value
    // and is formatted as 0.00.
    if (quota < 0)
        return QString();
    return QStringLiteral("%1 (%2)").arg(QString::number(quota, 'f', 2),
                                         StrTable::LoadStr(StrTable::vtry_common_size_gb));
}

QString RecStorageListDelegate::VolumnSizeToString(const QModelIndex &index)
{
    return VolumnSizeToString(index.data(STORAGE_ROLE_QUOTA).toDouble());
}

QString RecStorageListDelegate::FsTypeToString(int type)
{
    // The position in the table is the type code, so names may be appended but not reordered: 3
    // gives BTRFS, 14 gives NFS, and 15 falls past the end, is logged and reads as unknown.
    static const char *const kNames[] = {"FAT",       "EXT3",  "EXT4",    "BTRFS", "ZFS",
                                         "NTFS",      "CIFS",  "HFSPLUS", "ISO",   "UDF",
                                         "GLUSTERFS", "UBIFS", "GVFS",    "AUFS",  "NFS"};
    if (type >= 0 && type < int(sizeof(kNames) / sizeof(kNames[0])))
        return QString::fromLatin1(kNames[type]);
    VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_WARNING, "Unknown FS type %d", type);
    return StrTable::LoadStr(StrTable::vtry_common_status_unknown);
}

QString RecStorageListDelegate::MountTypeToString(int type)
{
    switch (type) {
        case 1:
            return QStringLiteral("NFS");
        case 2:
            return QStringLiteral("CIFS");
        default:
            VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_WARNING, "Unknown mount type %d", type);
            return QString();
    }
}

// The order of the tests decides when several states hold: a migrating folder that is also
// disconnected reads as migrating, in orange. With no word to show, orange still becomes true, so
// callers should look at the returned text first.
QString RecStorageListDelegate::StatusWord(const QModelIndex &index, bool *orange)
{
    bool warm = true;
    QString word;
    if (CmsUtil::IsCrvUnderFailover(index.data(STORAGE_ROLE_CRV_ID).toInt())) {
        word = StrTable::LoadStr(StrTable::rec_storage_failed_over);
    } else if (index.data(STORAGE_ROLE_MIGRATING).toBool()) {
        word = StrTable::LoadStr(StrTable::camera_migrating);
    } else if (index.data(STORAGE_ROLE_MOUNT_STATUS).toInt() != 0) {
        word = StrTable::LoadStr(StrTable::vtry_common_status_disconnected);
        warm = false;
    } else if (index.data(STORAGE_ROLE_ENC_TYPE).toInt() == 1) {
        word = StrTable::LoadStr(StrTable::rec_storage_unmounted);
    }
    if (orange)
        *orange = warm;
    return word;
}

// Encryption is tested before the connection, so a disconnected folder with encryption type 1
// keeps the icon for an unmounted encrypted folder. For types other than 1 and 2, any mount status
// but zero selects the disconnected thumbnail.
int RecStorageListDelegate::IconKey(const QModelIndex &index)
{
    const int enc = index.data(STORAGE_ROLE_ENC_TYPE).toInt();
    if (enc == 2)
        return SKIN_RECORDING::ICON_ENC_MOUNT_PATH;
    if (enc == 1)
        return SKIN_RECORDING::ICON_ENC_UNMOUNT_PATH;
    const bool remote = RecStorageListDelegateFile::IsRemote(index);
    if (index.data(STORAGE_ROLE_MOUNT_STATUS).toInt() != 0)
        return remote ? SKIN_RECORDING::THUMB_REMOTE_STORAGE_DISCONNECTED
                      : SKIN_RECORDING::THUMB_LOCAL_STORAGE_DISCONNECTED;
    return remote ? SKIN_RECORDING::THUMB_REMOTE_STORAGE_NORMAL : SKIN_RECORDING::THUMB_LOCAL_STORAGE_NORMAL;
}

// Each list has one label more than ExpValues has values: the last label belongs to the camera
// count, which DrawExpList paints apart as a link. Adding a line means changing both lists and the
// line counts in sizeHint.
QStringList RecStorageListDelegate::ExpLabels(const QModelIndex &index)
{
    if (RecStorageListDelegateFile::IsRemote(index)) {
        return {StrTable::LoadStr(StrTable::rec_storage_file_protocol),
                StrTable::LoadStr(StrTable::rec_storage_capacity),
                StrTable::LoadStr(StrTable::share_folder_remote_folder),
                StrTable::LoadStr(StrTable::rec_storage_auto_mount),
                StrTable::LoadStr(StrTable::vtry_common_cameras)};
    }
    return {StrTable::LoadStr(StrTable::rec_storage_file_system),
            StrTable::LoadStr(StrTable::rec_storage_capacity),
            StrTable::LoadStr(StrTable::vtry_common_cameras)};
}

QStringList RecStorageListDelegate::ExpValues(const QModelIndex &index)
{
    if (RecStorageListDelegateFile::IsRemote(index)) {
        return {MountTypeToString(index.data(STORAGE_ROLE_MOUNT_TYPE).toInt()), VolumnSizeToString(index),
                index.data(STORAGE_ROLE_MOUNT_SOURCE).toString(),
                StrTable::LoadStr(index.data(STORAGE_ROLE_AUTO_MOUNT).toBool()
                                      ? StrTable::vtry_common_common_yes
                                      : StrTable::vtry_common_common_no)};
    }
    return {FsTypeToString(index.data(STORAGE_ROLE_VOLUME_FORMAT).toInt()), VolumnSizeToString(index)};
}

QSize RecStorageListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    using namespace RecStorageListDelegateFile;
    const int width = QStyledItemDelegate::sizeHint(option, index).width();
    int height = ListInt(SKIN_BORV_LIST::ITEM_HEIGHT);
    if (index.data(STORAGE_ROLE_EXPANDED).toBool()) {
        // The 5 and 3 are the lengths of the remote and local ExpLabels lists. With a text height
        // of 20 the lines take 100 or 60 pixels on top of the paddings.
        height += ListInt(SKIN_BORV_LIST::EXPLIST_TOP_PADDING) +
                  GetSkinInstance()->GetInt(SKIN_MODULE::RECORDING,
                                            SKIN_RECORDING::STORAGE_EXPLIST_STM_TOP_PADDING) +
                  ListInt(SKIN_BORV_LIST::EXPLIST_BOTTOM_PADDING) +
                  ListInt(SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT) * (IsRemote(index) ? 5 : 3);
    }
    return QSize(width, height);
}

bool RecStorageListDelegate::IsShowExpListBtn(const QModelIndex &) const
{
    return true;
}

// Asking about a collapsed row also forgets its link rectangle, so the place where the count used
// to be no longer reacts to the mouse. The map is mutable because this method and DrawExpList are
// const.
bool RecStorageListDelegate::IsShowExpList(const QModelIndex &index) const
{
    const bool expanded = index.data(STORAGE_ROLE_EXPANDED).toBool();
    if (!expanded)
        m_linkRects.remove(index);
    return expanded;
}

bool RecStorageListDelegate::HasCustomBtn() const
{
    return true;
}

void RecStorageListDelegate::SavePrevCustomBtnStatus()
{
    m_prevLinkState = m_linkState;
}

void RecStorageListDelegate::HandleCustomBtn(QEvent::Type type, const QModelIndex &index, const QPoint &pos)
{
    const auto it = m_linkRects.constFind(index);
    if (it == m_linkRects.constEnd())
        return;
    // Off the link only the look is reset. m_pressed stays, so pressing, sliding off and coming
    // back before the release still counts as a click.
    if (!it.value().contains(pos)) {
        m_linkState = QStyle::State_Off;
        return;
    }
    switch (type) {
        case QEvent::MouseButtonPress:
        // Qt sends a double click in place of the second press, so it has to count as a press too;
        // otherwise the second release would report nothing.
        case QEvent::MouseButtonDblClick:
            m_linkState = QStyle::State_On;
            m_pressed = index;
            break;
        case QEvent::MouseButtonRelease:
            m_linkState = QStyle::State_MouseOver;
            // A persistent index turns invalid when its row is removed, so a reload between press
            // and release drops the click. It is cleared before the signal, so events handled
            // while a slot runs find no pending press.
            if (m_pressed.isValid() && m_pressed == QPersistentModelIndex(index)) {
                m_pressed = QPersistentModelIndex();
                emit SigCamCntClicked();
            }
            break;
        case QEvent::MouseMove:
            if (m_linkState != QStyle::State_On)
                m_linkState = QStyle::State_MouseOver;
            break;
        default:
            break;
    }
}

bool RecStorageListDelegate::IsShowHandCursor() const
{
    return m_linkState == QStyle::State_On || m_linkState == QStyle::State_MouseOver;
}

bool RecStorageListDelegate::IsNeedUpdate() const
{
    return m_linkState != m_prevLinkState;
}

void RecStorageListDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const QPixmap image(GetSkinInstance()->GetPath(SKIN_MODULE::RECORDING, IconKey(index)));
    if (image.isNull())
        return;
    // The image is scaled up or down to fit, then centred with the same rounding as QRect::center.
    // A 64x32 image in a 40x40 rectangle at 0,0 becomes 40x20; the centre is 19,19, so it is drawn
    // at 0,10 with ten free rows above and below.
    const QSize size = image.size().scaled(rect.size(), Qt::KeepAspectRatio);
    const QPoint centre = rect.center();
    painter->drawPixmap(
        QRect(QPoint(centre.x() - (size.width() - 1) / 2, centre.y() - (size.height() - 1) / 2), size),
        image);
}

void RecStorageListDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using namespace RecStorageListDelegateFile;
    painter->save();
    bool orange = true;
    const QString status = StatusWord(index, &orange);
    const QString separator = QStringLiteral(" - ");
    QRect nameRect = rect;
    SetPainterFont(painter, 50, FontSize());
    const QFontMetrics normal(painter->font());
    // Room for separator and status is set aside first, measured in the normal weight they are
    // painted in, so a long name gives way and the status keeps its place.
    if (!status.isEmpty())
        nameRect.setRight(rect.right() - normal.horizontalAdvance(separator + status));
    SetPainterFont(painter, 75, FontSize());
    const QString name = index.data(STORAGE_ROLE_SHARE_NAME).toString();
    const QPair<int, QString> drawn = DrawText(painter, nameRect, name);
    SetElideToolTip(ELIDE_TOOLTIP_TITLE, nameRect, index, name, drawn.second, true);
    if (!status.isEmpty()) {
        SetPainterFont(painter, 50, FontSize());
        // The status follows the name as drawn, not the right edge: with the rectangle starting at
        // 100 and a name 80 pixels wide, the separator begins at 180.
        QRect rest(rect.left() + drawn.first, rect.top(), rect.width() - drawn.first, rect.height());
        const int gap = DrawText(painter, rest, separator).first;
        rest.setLeft(rest.left() + gap);
        SetPainterPenColor(painter, General(orange ? SKIN_GENERAL::ABNORMAL_ORANGE_COLOR
                                                   : SKIN_GENERAL::STATUS_TEXT_RED_COLOR));
        DrawText(painter, rest, status);
    }
    painter->restore();
}

void RecStorageListDelegate::DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    painter->save();
    SetPainterFont(painter, 50, RecStorageListDelegateFile::FontSize());
    DrawText(painter, rect, index.data(STORAGE_ROLE_SHARE_PATH).toString());
    painter->restore();
}

void RecStorageListDelegate::DrawTitleRight(QPainter *painter, const QRect &rect,
                                            const QModelIndex &index) const
{
    painter->save();
    SetPainterFont(painter, 50, RecStorageListDelegateFile::FontSize());
    DrawText(painter, rect,
             GetFormatedVolumeName(index.data(STORAGE_ROLE_SHARE_VOLUME).toString(),
                                   index.data(STORAGE_ROLE_MOUNT_TYPE).toInt(),
                                   index.data(STORAGE_ROLE_CRV_ID).toInt()),
             Qt::AlignRight);
    painter->restore();
}

QString RecStorageListDelegate::ServerText(const QModelIndex &index)
{
    const QString name = index.data(STORAGE_ROLE_SERVER_NAME).toString();
    return QStringLiteral("[%1]").arg(name.isEmpty() ? StrTable::LoadStr(StrTable::vtry_common_status_unknown) : name);
}

void RecStorageListDelegate::DrawDescRight(QPainter *painter, const QRect &rect,
                                           const QModelIndex &index) const
{
    painter->save();
    SetPainterFont(painter, 50, RecStorageListDelegateFile::FontSize());
    const QString text = ServerText(index);
    const QPair<int, QString> drawn = DrawText(painter, rect, text, Qt::AlignRight);
    SetElideToolTip(ELIDE_TOOLTIP_DESC_RIGHT, rect, index, text, drawn.second, true);
    painter->restore();
}

// Paints the texts below one another, one rect height apart. An empty text becomes "--" and still
// takes its line, which keeps values level with their labels. The narrow option leaves a gap at
// the right of a column; the link does without it, since its rectangle is fitted to the number.
void RecStorageListDelegate::DrawLines(QPainter *painter, const QRect &rect, const QStringList &texts,
                                       bool narrow) const
{
    QRect line = rect;
    if (narrow)
        line.setRight(line.right() - GetSkinInstance()->GetInt(SKIN_MODULE::RECORDING,
                                                               SKIN_RECORDING::STORAGE_EXPLIST_RIGHT_MARGIN));
    for (const QString &text : texts) {
        DrawText(painter, line, text.isEmpty() ? QStringLiteral("--") : text);
        line.translate(0, rect.height());
    }
}

void RecStorageListDelegate::DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using namespace RecStorageListDelegateFile;
    const int padLeft = ListInt(SKIN_BORV_LIST::ICON_PADDING_LEFT);
    const int iconWidth = ListInt(SKIN_BORV_LIST::ICON_WIDTH);
    const int lineHeight = ListInt(SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT);
    const int left = rect.left() + 2 * padLeft + iconWidth;
    const int usable = rect.width() - 2 * padLeft - iconWidth - ListInt(SKIN_BORV_LIST::ITEM_PADDING_RIGHT);
    // Two columns of two fifths each leave the last fifth of the usable width free. For a row 600
    // wide with icon padding 10, icon width 48 and right padding 12, usable is 520 and each column
    // 208.
    const int column = int(usable / 2.5);
    const int top =
        rect.top() + ListInt(SKIN_BORV_LIST::ITEM_HEIGHT) + ListInt(SKIN_BORV_LIST::EXPLIST_TOP_PADDING);
    const QStringList values = ExpValues(index);
    painter->save();
    SetPainterPenColor(painter, General(SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    SetPainterFont(painter, 75, FontSize());
    DrawLines(painter, QRect(left, top, column, lineHeight), ExpLabels(index), true);
    SetPainterFont(painter, 50, FontSize());
    DrawLines(painter, QRect(left + column, top, column, lineHeight), values, true);
    const QString count = QString::number(index.data(STORAGE_ROLE_CAM_CNT).toInt());
    SetPainterFontUnderline(painter, true);
    SetPainterPenColor(painter, General(SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR));
    const QFontMetrics metrics(painter->font());
    // The count goes on the line after the last value, level with the cameras label: line index 4
    // for a remote folder, 2 for a local one.
    const QRect link(left + column, top + lineHeight * values.size(), metrics.horizontalAdvance(count) + 1,
                     lineHeight);
    DrawLines(painter, link, {count}, false);
    // Stored again at each paint, because scrolling or expanding another row moves the link.
    m_linkRects.insert(index, link);
    painter->restore();
}
