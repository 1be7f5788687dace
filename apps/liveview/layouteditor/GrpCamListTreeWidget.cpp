/*
 * Paints the rows of a camera-group tree itself: column 0 is shown, and hidden columns carry the
 * data that decides how a row looks. drawRow reads type, status and device type from the item,
 * places icon and text by skin sizes, and stores the rectangles it used back in the item. The two
 * Update methods open protected event handlers to the display that passes its events down.
 */
#include "apps/liveview/layouteditor/GrpCamListTreeWidget.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>

#include <cmath>

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"

namespace GrpCamListTreeWidgetFile {

// These numbers must equal the COL_ and EMAP_ITEM_ values with which GroupLayoutDisplayWidget
// fills the rows, since drawRow looks the data up by them.
const int kColName = 0;
const int kColType = 1;
const int kColDeviceType = 8;
const int kColRects = 11;
const int kColStatus = 24;
const int kTypeGroup = 10;
const int kTypeCamera = 0;
const int kFisheye = 8;

int G(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::LAYOUT, key);
}

// The icon sizes are square sizes in the skin; their side is the value used.
int Side(int key)
{
    return GetSkinInstance()->GetSize(SKIN_MODULE::LAYOUT, key).height();
}

QPixmap SrcListImage(int key)
{
    return LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::BORV_SRC_LIST, key));
}

}  // namespace GrpCamListTreeWidgetFile

GrpCamListTreeWidget::GrpCamListTreeWidget(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(25);
    for (int i = 1; i < 25; ++i) {
        setColumnHidden(i, true);
    }
    // drawRow paints the arrow and sets the offsets itself, so the tree's own decoration and
    // indentation are off.
    setRootIsDecorated(false);
    setIndentation(0);
    setFrameShape(QFrame::NoFrame);
}

void GrpCamListTreeWidget::UpdateWheelEvent(QWheelEvent *event)
{
    wheelEvent(event);
}

// The event's position must already be in viewport coordinates, because QTreeWidget looks up the
// row under it there.
void GrpCamListTreeWidget::UpdateMousePressEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

// Statuses outside both lists, 0 among them, give the unavailable icon. Status 1 with device type
// 8 gives STW_ICON_CAM_FISHEYE, with device type 0 STW_ICON_CAM.
int GrpCamListTreeWidget::CameraIconKey(int status, int deviceType)
{
    const bool fisheye = deviceType == GrpCamListTreeWidgetFile::kFisheye;
    if (status == 2 || status == 7 || status == 8) {
        return fisheye ? SKIN_BORV_SRC_LIST::STW_ICON_CAM_FISHEYE_DISABLE : SKIN_BORV_SRC_LIST::STW_ICON_CAM_DISABLE;
    }
    if (status == 1 || status == 13) {
        return fisheye ? SKIN_BORV_SRC_LIST::STW_ICON_CAM_FISHEYE : SKIN_BORV_SRC_LIST::STW_ICON_CAM;
    }
    return fisheye ? SKIN_BORV_SRC_LIST::STW_ICON_CAM_FISHEYE_UNAVAILABLE : SKIN_BORV_SRC_LIST::STW_ICON_CAM_UNAVAILABLE;
}

// The base drawRow is not called, so selection, hover and the other columns leave no mark on the
// row.
void GrpCamListTreeWidget::drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    using namespace GrpCamListTreeWidgetFile;
    QTreeWidgetItem *item = itemFromIndex(index);
    if (!item) {
        return;
    }
    const Skin *skin = GetSkinInstance();
    const int type = item->data(kColType, Qt::EditRole).toInt();
    const QRect row = option.rect;
    painter->fillRect(row, skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BORV_BACKGROUND_COLOR));
    const QString name = item->data(kColName, Qt::EditRole).toString();
    QRect textRect = row;

    painter->save();
    QFont font = painter->font();
    font.setPixelSize(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    painter->setFont(font);
    painter->setPen(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BLACK_COLOR_HEX));

    QPixmap icon;
    QPoint iconPos(0, 0);
    if (type == kTypeGroup) {
        // A QRect's bottom is top + height - 1, hence the + 1 when centring: a row of height 30 at
        // top 0 and an icon of 16 give (29 - 16 + 1) / 2 = 7.
        const QPoint arrowPos(row.left() + G(SKIN_LAYOUT::GROUP_LAYOUT_TITLE_ICON_LEFT_PADDING),
                              row.top() + (row.bottom() - row.top() - Side(SKIN_LAYOUT::GROUP_LAYOUT_OPEN_ICON_SIZE) + 1) / 2);
        const QPixmap arrow = SrcListImage(item->isExpanded() ? SKIN_BORV_SRC_LIST::STW_ICON_EXPAND
                                                              : SKIN_BORV_SRC_LIST::STW_ICON_COLLAPSE);
        painter->drawPixmap(arrowPos, arrow);
        iconPos = QPoint(arrowPos.x() + Side(SKIN_LAYOUT::GROUP_LAYOUT_OPEN_ICON_SIZE),
                         row.top() + (row.bottom() - row.top() - Side(SKIN_LAYOUT::GROUP_LAYOUT_ICON_SIZE) + 1) / 2);
        icon = SrcListImage(SKIN_BORV_SRC_LIST::STW_ICON_CAM_GROUP);
        textRect.setLeft(row.left() + G(SKIN_LAYOUT::GROUP_LAYOUT_TITLE_TEXT_LEFT_PADDING));
    } else if (type == kTypeCamera) {
        iconPos = QPoint(row.left() + G(SKIN_LAYOUT::GROUP_LAYOUT_ITEM_TEXT_LEFT_PADDING),
                         row.top() + (row.bottom() - row.top() - Side(SKIN_LAYOUT::GROUP_LAYOUT_ICON_SIZE) + 1) / 2);
        icon = SrcListImage(CameraIconKey(item->data(kColStatus, Qt::EditRole).toInt(),
                                          item->data(kColDeviceType, Qt::EditRole).toInt()));
        textRect.setLeft(row.left() + G(SKIN_LAYOUT::GROUP_LAYOUT_ITEM_ICON_LEFT_PADDING));
        // Makes the text height odd: with top 0 and bottom 29 the difference is odd, so bottom
        // becomes 28 and the height 29.
        if ((textRect.bottom() - textRect.top()) % 2 != 0) {
            textRect.setBottom(textRect.bottom() - 1);
        }
    }
    // A row of any other type has no icon, and its name starts at the row's left edge.
    if (!icon.isNull()) {
        painter->drawPixmap(iconPos, icon);
    }
    const QFontMetrics metrics(font);
    const QString elided = metrics.elidedText(name, Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, elided);
    const qreal dpr = icon.devicePixelRatio() > 0 ? icon.devicePixelRatio() : 1.0;
    const QRect iconRect(iconPos, QSize(int(std::lround(icon.width() / dpr)), int(std::lround(icon.height() / dpr))));
    const QRect drawnText = metrics.boundingRect(textRect, Qt::AlignLeft | Qt::AlignVCenter, elided);
    // The order is icon, then text, both in viewport coordinates. QTreeWidgetItem drops an equal
    // value, so repainting an unmoved row reports no change.
    item->setData(kColRects, Qt::EditRole, QVariantList{iconRect, drawnText});
    painter->restore();
}
