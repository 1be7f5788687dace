/*
 * Paints the parts of a snapshot tile, each from the roles of the model index passed in. Sizes,
 * colours and icon paths are looked up in the skin during each paint, so nothing is cached between
 * calls. StatusIcons decides which marks a tile has and in which order; DrawIconStatus places
 * them, and DrawThumbStatusIcon turns each name into a pixmap. The file-local helpers sit in a
 * named namespace, which the drawing methods open with a using directive.
 */
#include "apps/snapshot/SnapshotThumbnailDelegate.h"

#include <QPainter>
#include <QPixmap>

#include "apps/snapshot/SnapshotDefs.h"
#include "apps/snapshot/SnapshotRules.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"

namespace SnapshotThumbnailDelegateFile {

constexpr int kIconGap = 4;

int ThumbGeo(int module, int key)
{
    return GetSkinInstance()->GetInt(module, key);
}

QColor ThumbPrimary()
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR);
}

void DrawThumbStatusIcon(QPainter *painter, const QRect &rect, const QString &name)
{
    // Only "lock" is matched by name; any other name, "modified" included, gets the edited mark.
    // The -1 just selects the snapshot module's icon in the next statement and is never passed to
    // GetPath.
    const int key = name == QLatin1String("lock") ? SKIN_LIVEVIEW::ICON_ON_SCREEN_LOCK : -1;
    const QString path = key >= 0 ? GetSkinInstance()->GetPath(SKIN_MODULE::LIVEVIEW, key)
                                  : GetSkinInstance()->GetPath(SKIN_MODULE::SNAPSHOT, SKIN_SNAPSHOT::ICON_INDICATOR_MODIFY);
    const QPixmap icon = LoadSkinPixmap(path);
    // A skin image that does not load is left out without disturbing the rest of the tile.
    if (!icon.isNull()) {
        painter->drawPixmap(rect, icon);
    }
}

}  // namespace SnapshotThumbnailDelegateFile

SnapshotThumbnailDelegate::SnapshotThumbnailDelegate(QObject *parent) : BorvThumbnailDelegate(parent) {}

QString SnapshotThumbnailDelegate::GetMouseOverTip(const QModelIndex &index, MOUSEOVER_POS pos) const
{
    // Only the title has a tooltip; over any other position the empty string is returned.
    return pos == MOUSEOVER_TITLE ? index.data(SNAPSHOT_ROLE_CAM_NAME).toString() : QString();
}

bool SnapshotThumbnailDelegate::IsShowPlayBtn(const QModelIndex &) const
{
    return true;
}

// The list order is the drawing order, and there are at most two entries. A snapshot that is
// edited but not locked gives just "modified", which then takes the first place on the tile.
QStringList SnapshotThumbnailDelegate::StatusIcons(const QModelIndex &index)
{
    QStringList icons;
    if (index.data(SNAPSHOT_ROLE_LOCKED).toBool()) {
        icons << QStringLiteral("lock");
    }
    // Any count other than zero sets the mark; the number itself is not shown.
    if (index.data(SNAPSHOT_ROLE_MODIFIED_CNT).toInt() != 0) {
        icons << QStringLiteral("modified");
    }
    return icons;
}

void SnapshotThumbnailDelegate::DrawThumbnail(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
    // A row without a picture, or whose decoration is not a pixmap, yields a null pixmap here and
    // gets the disabled-camera image instead.
    if (picture.isNull()) {
        picture =
            LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_DISABLE_LARGE_PATH));
    }
    // The pixmap is stretched to fill the rectangle whatever its own proportions, so smooth
    // scaling is asked for first.
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(rect, picture);
}

void SnapshotThumbnailDelegate::DrawIconStatus(QPainter *painter, const QRect &cell, const QModelIndex &index) const
{
    using namespace SnapshotThumbnailDelegateFile;
    const QStringList icons = StatusIcons(index);
    if (icons.isEmpty()) {
        return;
    }
    const int size = ThumbGeo(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ICON_STATUS_L_SIZE);
    const QRect status = GetIconStatusRect(cell, true);
    PainterSaver saver(painter);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    DrawThumbStatusIcon(painter, status, icons.first());
    // The second mark stands kIconGap pixels to the right of the first: with a first rectangle at
    // left 10 and width 16, it starts at 10 + 16 + 4 = 30. Its size comes from the skin, while the
    // first mark fills the rectangle it was given. A third status would need a loop here, since
    // only two entries are drawn.
    if (icons.size() > 1) {
        DrawThumbStatusIcon(painter, QRect(QPoint(status.left() + status.width() + kIconGap, status.top()), QSize(size, size)),
                 icons.at(1));
    }
}

void SnapshotThumbnailDelegate::DrawTitle(QPainter *painter, const QRect &cell, const QModelIndex &index,
                                          const QColor &color) const
{
    using namespace SnapshotThumbnailDelegateFile;
    const QRect thumb = GetThumbnailRect(cell);
    // The title hangs below the picture. QRect::bottom() is top + height - 1, so a picture at top
    // 10 with height 90 ends at 99, and a padding of 6 puts the title at 105.
    const QRect title(thumb.left() + ThumbGeo(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::TITLE_PADDING_LEFT),
                      thumb.bottom() + ThumbGeo(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::THUMBNAIL_PADDING_BOTTOM),
                      ThumbGeo(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::TITLE_WIDTH),
                      ThumbGeo(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::TEXT_HEIGHT));
    DrawText(painter, title, index.data(SNAPSHOT_ROLE_CAM_NAME).toString(), Qt::AlignHCenter, color,
             ThumbGeo(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL), true, true);
}

void SnapshotThumbnailDelegate::DrawSubTitle(QPainter *painter, const QRect &cell, const QModelIndex &index) const
{
    using namespace SnapshotThumbnailDelegateFile;
    DrawText(painter, GetSubTitleRect(cell), index.data(SNAPSHOT_ROLE_DISPLAY_TEXT).toString(), Qt::AlignHCenter,
             ThumbPrimary(), ThumbGeo(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_SMALL), false, true);
}

void SnapshotThumbnailDelegate::DrawExpListBasic(QPainter *painter, const QRect &panel, const QModelIndex &index) const
{
    using namespace SnapshotThumbnailDelegateFile;
    const int side = ThumbGeo(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::EXPLIST_PADDING_LEFT_RIGHT);
    // A third of the width between the side paddings goes to the labels: a 320 wide panel with
    // padding 10 gives (320 - 20) / 3 = 100, so labels start at 10 and values at 110 from the
    // panel's left. The value width is a skin value of its own and does not follow the panel.
    const int column = (panel.width() - 2 * side) / 3;
    const int rowHeight = ThumbGeo(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT);
    const int contentWidth = ThumbGeo(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::EXPLIST_TABLE_COL_CONTENT_WIDTH);
    const int fontSize = ThumbGeo(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
    const int top = panel.top() + ThumbGeo(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::EXPLIST_PADDING_TOP);
    // The role's text is a pattern whose place markers are filled with width, then height: "%1x%2"
    // with 1920 and 1080 gives "1920x1080".
    const QString resolution = index.data(SNAPSHOT_ROLE_RESOLUTION)
                                   .toString()
                                   .arg(index.data(SNAPSHOT_ROLE_WIDTH).toInt())
                                   .arg(index.data(SNAPSHOT_ROLE_HEIGHT).toInt());
    const QString rows[2][2] = {
        {StrTable::LoadStr(StrTable::camera_camera_attr_resolution), resolution},
        {StrTable::LoadStr(StrTable::vtry_common_common_filesize),
         SnapshotRules::FileSizeDisplay(index.data(SNAPSHOT_ROLE_BYTE_SIZE).toInt())}};
    PainterSaver saver(painter);
    for (int row = 0; row < 2; ++row) {
        const int y = top + row * rowHeight;
        DrawText(painter, QRect(panel.left() + side, y, column, rowHeight), rows[row][0], Qt::AlignLeft, ThumbPrimary(),
                 fontSize, true, true);
        DrawText(painter, QRect(panel.left() + side + column, y, contentWidth, rowHeight), rows[row][1],
                 Qt::AlignLeft, ThumbPrimary(), fontSize, false, true);
    }
}
