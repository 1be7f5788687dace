// Row painting of the source tree: background, the kind's icon in the device's state (or the
// expand indicator of a parent row), the expand indicator in front of rows with children, and
// the name elided to the room left. The icon and text areas are recorded in COL_HIT_RECTS for
// the tooltips. Images are loaded once per path and pixel ratio: the scroll path repaints every
// visible row per frame.

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QSignalBlocker>

#include <optional>

#include "skin/Skin.h"
#include "store/ArchivingUtil.h"
#include "storeutil/SpeakerUtils.h"
#include "storeutil/LayoutUtils.h"
#include "widget/WidgetUtils.h"
#include "widget/srctree/BorvSrcTreeWidget.h"
#include "widget/srctree/SrcTreeRow.h"

using namespace SrcTreeRow;

namespace BorvSrcTreePaintFile {

int SrcListInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_SRC_LIST, key);
}

// Fills both place markers of the skin's path template in one arg() call, so kind and state must
// be given in that order: IconArgs("door", "disabled") puts "door" in the lower-numbered marker.
QString IconArgs(const char *kind, const char *state)
{
    return GetSkinInstance()
        ->GetPath(SKIN_MODULE::TREE_WIDGET, SKIN_TREE_WIDGET::ICON_ARGS)
        .arg(QString::fromLatin1(kind), QString::fromLatin1(state));
}

// A status not listed here reads as disconnected, 0 included, so a new working status has to be
// added to the normal group or its cameras look offline.
const char *CameraState(int status)
{
    if (status == 2 || status == 7 || status == 8) {
        return "disabled";
    }
    if (status == 1 || status == 13) {
        return "normal";
    }
    return "disconnected";
}

// The fallback is the opposite of CameraState's: an unlisted status shows as normal, and only 3
// and 7 stand out.
const char *IoModuleState(int status)
{
    if (status == 3) {
        return "disconnected";
    }
    return status == 7 ? "disabled" : "normal";
}

// Like CameraState, this falls back to disconnected: 1 and 3, which no case names, end there.
const char *PosState(int status)
{
    switch (status) {
        case 0:
        case 4:
        case 5:
        case 6:
        case 8:
            return "normal";
        case 2:
        case 7:
            return "disabled";
        default:
            return "disconnected";
    }
}

}  // namespace BorvSrcTreePaintFile

// The skin values and the row font drawRow paints with, read once per paint of the viewport
// instead of once per row. The font and its metrics are taken from the painter by the first row
// (every row starts from the same painter state).
struct BorvSrcTreeWidget::PaintMetrics
{
    PaintMetrics()
    {
        using BorvSrcTreePaintFile::SrcListInt;
        Skin *skin = GetSkinInstance();
        indicator = SrcListInt(SKIN_BORV_SRC_LIST::STW_INDICATOR_ICON_SIZE);
        textLeftPadding = SrcListInt(SKIN_BORV_SRC_LIST::STW_ITEM_TEXT_LEFT_PADDING);
        iconLeftPadding = SrcListInt(SKIN_BORV_SRC_LIST::STW_ITEM_ICON_LEFT_PADDING);
        iconSize = SrcListInt(SKIN_BORV_SRC_LIST::STW_ICON_SIZE);
        secondaryBias = SrcListInt(SKIN_BORV_SRC_LIST::STW_SECONARY_ITEM_BIAS);
        titleIconLeft = SrcListInt(SKIN_BORV_SRC_LIST::STW_TITLE_ICON_LEFT_PADDING);
        titleTextLeft = SrcListInt(SKIN_BORV_SRC_LIST::STW_TITLE_TEXT_LEFT_PADDING);
        layoutOffset = SrcListInt(SKIN_BORV_SRC_LIST::STW_LAYOUT_ICON_OFFSET);
        listOnlyIconLeft = SrcListInt(SKIN_BORV_SRC_LIST::LIST_ONLY_ICON_LEFT_PADDING);
        iconTextSpacing = SrcListInt(SKIN_BORV_SRC_LIST::ITEM_ICON_TEXT_SPACING);
        rowColor = skin->GetColor(SKIN_MODULE::BORV_TREE_VIEW, SKIN_BORV_TREE_VIEW::TREE_ROW_COLOR);
        selectedColor = skin->GetColor(SKIN_MODULE::BORV_TREE_VIEW, SKIN_BORV_TREE_VIEW::TREE_ROW_SELECTED_COLOR);
        textColor = skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BLACK_COLOR_HEX);
    }

    // Sets the row font and pen on painter; the first call takes the font and its metrics.
    const QFontMetrics &ApplyFont(QPainter *painter)
    {
        // An empty fontMetrics marks the first call. Later rows set the kept font again and skip
        // both SetPainterFont and the building of metrics. The returned reference points into this
        // object and is valid only as long as it lives.
        if (!fontMetrics) {
            SetPainterFont(painter, 50, -1);
            font = painter->font();
            fontMetrics.emplace(painter->fontMetrics());
        } else {
            painter->setFont(font);
        }
        SetPainterPenColor(painter, textColor);
        return *fontMetrics;
    }

    int indicator;
    int textLeftPadding;
    int iconLeftPadding;
    int iconSize;
    int secondaryBias;
    int titleIconLeft;
    int titleTextLeft;
    int layoutOffset;
    int listOnlyIconLeft;
    int iconTextSpacing;
    QColor rowColor;
    QColor selectedColor;
    QColor textColor;
    QFont font;
    // Optional because QFontMetrics has no default constructor and there is no painter to take it
    // from until the first row is drawn.
    std::optional<QFontMetrics> fontMetrics;
};

// The base paintEvent calls drawRow for the rows to be painted, and they find the shared values
// through m_paintMetrics. The pointer refers to a local object, so it must be null again before
// this method returns; a later direct call of drawRow would otherwise read a dead stack object.
void BorvSrcTreeWidget::paintEvent(QPaintEvent *event)
{
    PaintMetrics metrics;
    m_paintMetrics = &metrics;
    QTreeWidget::paintEvent(event);
    m_paintMetrics = nullptr;
}

// Picks the icon by the row's type first, then by the status column that belongs to that type.
// Types without an icon here, among them those drawRow handles in its own switch cases, give an
// empty path.
QString BorvSrcTreeWidget::RowIconPath(const QTreeWidgetItem *row) const
{
    using namespace BorvSrcTreePaintFile;
    const bool isPort = row->data(COL_IS_IO_PORT, Qt::EditRole).toBool();
    switch (IntCol(row, COL_TYPE)) {
        case EMAP_ITEM_CAMERA: {
            const int status = IntCol(row, COL_STATUS);
            // The region test comes before the port and device type tests, so a row with a region
            // id gets the fisheye icon whatever its other columns say.
            if (IntCol(row, COL_REGION_ID) > 0) {
                return GetFisheyeIconPath(status, IntCol(row, COL_REGION_TYPE), false);
            }
            if (isPort) {
                return IconArgs(IntCol(row, COL_PORT_TYPE) == 1 ? "do_port" : "di_port", CameraState(status));
            }
            const int deviceType = IntCol(row, COL_DEVICE_TYPE);
            const char *kind = deviceType == 8 ? "camera_fisheye" : (deviceType == 128 ? "intercom" : "camera");
            return IconArgs(kind, CameraState(status));
        }
        case EMAP_ITEM_EMAP:
            return IconArgs("emap", "normal");
        case EMAP_ITEM_DOOR: {
            // The status is compared as a whole value, not bit by bit; whatever equals none of the
            // three constants keeps the normal icon.
            const int status = IntCol(row, COL_DOOR_STATUS);
            const char *state = "normal";
            if (status == 0x10000) {
                state = "disabled";
            } else if (status == 0x20000 || status == 0x8000) {
                state = "disconnected";
            }
            return IconArgs("door", state);
        }
        case EMAP_ITEM_IO_MODULE: {
            const char *state = IoModuleState(IntCol(row, COL_IOMODULE_STATUS));
            if (isPort) {
                return IconArgs(IntCol(row, COL_PORT_TYPE) == 1 ? "do_port" : "di_port", state);
            }
            return IconArgs("io_module", state);
        }
        case EMAP_ITEM_POS:
            return IconArgs("pos", PosState(IntCol(row, COL_POS_STATUS)));
        case EMAP_ITEM_SPEAKER:
            return SpeakerUtils::GetSpeakerTreeIconPath(IntCol(row, COL_SPEAKER_STATUS));
        case EMAP_ITEM_SPEAKER_GROUP:
            return GetSkinInstance()->GetPath(SKIN_MODULE::IP_SPEAKER, SKIN_IP_SPEAKER::ICON_SPEAKER_GROUP_NORMAL);
        case EMAP_ITEM_CAM_GROUP:
            return IconArgs("camera_group", "normal");
        case EMAP_ITEM_VA_TASK:
            return IconArgs("qva", IntCol(row, COL_VA_STATUS) == 1 ? "normal" : "disabled");
        default:
            return QString();
    }
}

// Paints the whole row itself and never calls the base drawRow, so item delegates and the view's
// own branch drawing take no part. The switch settles positions and icon, the flat list may then
// override them, and only after that is anything but the background drawn.
void BorvSrcTreeWidget::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    using namespace BorvSrcTreePaintFile;
    QTreeWidgetItem *row = itemFromIndex(index);
    if (!row) {
        return;
    }
    // Called outside the view's paintEvent (directly), the row reads the values itself.
    std::optional<PaintMetrics> own;
    if (!m_paintMetrics) {
        own.emplace();
    }
    PaintMetrics &m = m_paintMetrics ? *m_paintMetrics : *own;
    const QRect rect = option.rect;
    const int type = IntCol(row, COL_TYPE);
    // Rows of type -1 keep the plain row colour even when selected.
    painter->fillRect(rect, (row->treeWidget() && row->isSelected() && type != -1) ? m.selectedColor : m.rowColor);

    const int height = rect.bottom() - rect.top() + 1;
    // The indicator ends where the icon column starts: with a text padding of 40 and an indicator
    // of 16 it begins 24 pixels from the row's left edge.
    QPoint indicatorPos(rect.left() + m.textLeftPadding - m.indicator, rect.top() + (height - m.indicator) / 2);
    bool drawIndicator = false;
    QRect textRect = rect;
    QString iconPath;
    QPoint iconPos;
    bool halfOpacity = false;

    // Stands before ApplyFont because font, pen and possibly opacity change from here on, and the
    // next row must not inherit them.
    PainterSaver saver(painter);
    const QFontMetrics &metrics = m.ApplyFont(painter);

    // The icon starts at the indicator's right edge. An offset lifts it by half its value: in a
    // row 30 high, a 20 pixel icon sits 5 below the top with offset 0 and 3 below with offset 4.
    auto placeIcon = [&](int offset) {
        iconPos = QPoint(indicatorPos.x() + m.indicator, rect.top() + (height - m.iconSize - offset) / 2);
    };
    auto placeText = [&](int offset) { textRect.setLeft(rect.left() + m.iconLeftPadding + offset); };

    switch (type) {
        case -1:
            // For these rows the expand indicator takes the icon's place, so it is centred by the
            // indicator's size and drawIndicator stays false; setting it would draw a second one.
            iconPath = GetIndicatorIconPath(row);
            iconPos = QPoint(rect.left() + m.titleIconLeft, rect.top() + (height - m.indicator) / 2);
            textRect.setLeft(rect.left() + m.titleTextLeft);
            break;
        case EMAP_ITEM_MOUNT:
            iconPath = IconArgs("mount", "normal");
            placeIcon(0);
            placeText(0);
            // Set whether or not the row has children, unlike the camera and I/O module rows
            // below.
            drawIndicator = true;
            break;
        case EMAP_ITEM_ARCHIVE: {
            const char *state = "normal";
            // Disabled wins over error: the task's status is looked at only when the task is
            // enabled.
            if (!row->data(COL_ARCH_ENABLED, Qt::EditRole).toBool()) {
                state = "disabled";
            } else if (ArchivingUtil::IsTaskAbnormalSts(IntCol(row, COL_ARCH_STATUS))) {
                state = "error";
            }
            iconPath = IconArgs("archiving", state);
            placeIcon(0);
            placeText(0);
            drawIndicator = true;
            break;
        }
        case EMAP_ITEM_LAYOUT:
            iconPath = LayoutUtils::GetLayoutIconPath(IntCol(row, COL_LAYOUT_TYPE), LAYOUT_APP_LIVEVIEW);
            placeIcon(m.layoutOffset);
            placeText(m.layoutOffset);
            break;
        default: {
            int bias = 0;
            const QTreeWidgetItem *parent = row->parent();
            // A row without a parent counts as type -1, so at the top level only a region id can
            // indent it.
            const int parentType = parent ? IntCol(parent, COL_TYPE) : -1;
            if (IntCol(row, COL_REGION_ID) > 0 ||
                (parent && (parentType == EMAP_ITEM_CAMERA || parentType == EMAP_ITEM_IO_MODULE ||
                            parentType == EMAP_ITEM_MOUNT || parentType == EMAP_ITEM_ARCHIVE))) {
                bias = m.secondaryBias;
            }
            iconPos = QPoint(rect.left() + m.textLeftPadding + bias, rect.top() + (height - m.iconSize) / 2);
            iconPath = RowIconPath(row);
            const bool isPort = row->data(COL_IS_IO_PORT, Qt::EditRole).toBool();
            if (type == EMAP_ITEM_CAMERA || (type == EMAP_ITEM_IO_MODULE && !isPort)) {
                drawIndicator = row->childCount() > 0;
                // A camera or I/O module row that cannot be selected is dimmed.
                halfOpacity = !(row->flags() & Qt::ItemIsSelectable);
            }
            textRect.setLeft(rect.left() + m.iconLeftPadding + bias);
            // Bottom minus top is the height less one, so an odd difference means an even height.
            // The text area then grows by one pixel to an odd height: top 0 and bottom 23 (24
            // high) becomes bottom 24 (25 high).
            if ((textRect.bottom() - textRect.top()) % 2 != 0) {
                textRect.setBottom(textRect.bottom() + 1);
            }
            break;
        }
    }
    // Replaces only the horizontal positions, so the indent chosen above is lost while the
    // vertical centring stays. With an icon padding of 8, an icon size of 20 and a spacing of 6,
    // the text starts at 34.
    if (m_flatList) {
        iconPos.setX(rect.left() + m.listOnlyIconLeft);
        textRect.setLeft(rect.left() + m.listOnlyIconLeft + m.iconSize + m.iconTextSpacing);
        if (type == -1 || type == EMAP_ITEM_MOUNT || type == EMAP_ITEM_ARCHIVE || type == EMAP_ITEM_LAYOUT) {
            halfOpacity = false;
        }
    }

    // Drawn before the opacity is lowered, so the indicator stays at full strength while the icon
    // and the name fade together.
    if (drawIndicator) {
        painter->drawPixmap(indicatorPos, LoadSkinPixmap(GetIndicatorIconPath(row)));
    }
    if (halfOpacity) {
        painter->setOpacity(0.5);
    }
    const QPixmap icon = LoadSkinPixmap(iconPath);
    if (!icon.isNull()) {
        painter->drawPixmap(iconPos, icon);
    }
    // Has to follow the flat list's adjustment, as the room for the name depends on the final left
    // edge.
    const QString text = metrics.elidedText(row->text(COL_NAME), Qt::ElideRight, textRect.right() - textRect.left() + 1);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);

    // Stays an empty rectangle when there is no icon, so the recorded list still has two entries
    // and the text area remains the second.
    QRect iconRect;
    if (!icon.isNull()) {
        // A pixmap's size is in device pixels while the row is laid out in logical ones: 40 pixels
        // at a ratio of 2 cover 20.
        const qreal ratio = icon.devicePixelRatio();
        iconRect = QRect(iconPos, QSize(qRound(icon.width() / ratio), qRound(icon.height() / ratio)));
    }
    // Measured from the elided text, so the area covers what is drawn and not the rest of the row.
    const QRect textHit = metrics.boundingRect(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    // Recording the hit areas is no change the view needs to hear about (it would repaint).
    const QSignalBlocker blocker(model());
    // The areas are in the viewport's coordinates as of this paint; they hold until the row moves
    // and are renewed when it is painted again. The order is icon first, then text.
    row->setData(COL_HIT_RECTS, Qt::EditRole, QVariantList{iconRect, textHit});
}
