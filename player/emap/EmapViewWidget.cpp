/*
 * Draws a map image with item widgets over it, for live viewing or for editing by drag and drop.
 * Canvas and items are both children of one container, so an item's place is the canvas offset
 * plus a point on the drawn image. ScaleOutputImage fits the image into the container and
 * UpdateItemPos then places the items from their records; the image must be set before the items,
 * whose setters read its size. In the editor a drop ends in AdjustItemPos, which rewrites the
 * record that change detection compares. In the live view, presses open previews, and status and
 * alerts reach items by identifier.
 */
#include "player/emap/EmapViewWidget.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QCursor>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/desk/DragDropManager.h"
#include "desktop/drag/DragUtil.h"
#include "player/camera/CamStatusMgr.h"
#include "player/emap/EmapCanvas.h"
#include "player/emap/EmapItemWidget.h"
#include "player/emap/EmapViewRules.h"
#include "player/preview/PreviewPlayerWidget.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "widget/window/WindowLookups.h"

namespace EmapViewWidgetLocal {

// Tells whether alerts from the map's tree of maps count for this view; false while there is no
// global info.
bool IsEmapTraverse()
{
    const BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    return info && info->IsEmapTraverse();
}

// The direction an item starts with: a camera's own (a fisheye has none), 7 for every other kind.
int StartDirection(const Json::Value &record)
{
    // A record without a deviceType reads as 0, so a camera still passes and takes its direction,
    // or 0 if it has none. A record without a type reads as -1 and gets 7.
    if (JsonIn(record, "type", -1) == EMAP_ITEM_CAMERA && JsonIn(record, "deviceType", 0) != 8) {
        return JsonIn(record, "direction", 0);
    }
    return 7;
}

QColor Background(int color)
{
    // -1 is the light grey the editor starts with and 1 is black; any other value, 0 included,
    // gives the dark grey.
    switch (color) {
    case -1:
        return QColor(0xF2, 0xF4, 0xF5);
    case 1:
        return QColor(0x00, 0x00, 0x00);
    default:
        return QColor(0x52, 0x56, 0x59);
    }
}

// MIME formats of the program's own drags. The first two tell a new item from the source tree from
// one already on a map; the third carries the scope id that dragEnterEvent compares with the
// view's own.
const QByteArray kFromSrcList("DragFromSrcList");
const QByteArray kFromEmapView("DragFromEmapView");
const QByteArray kScopeId("DragScopeId");

}  // namespace EmapViewWidgetLocal

using namespace EmapViewWidgetLocal;

EmapViewWidget::EmapViewWidget(QWidget *parent, EMAP_VIEW_MODE mode) : QWidget(parent), m_mode(mode)
{
    // The editor's background does not follow the user's setting. A live view takes that setting,
    // and keeps the member's initial value if there is no settings manager.
    if (m_mode == EMAP_VIEW_MODE_EDIT) {
        m_bgColor = -1;
    } else if (const UserSettingMgr *settings = UserSettingMgr::GetInstance()) {
        m_bgColor = settings->GetPlayerBgColor();
    }
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("EmapViewWidget"));
    m_container->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    m_canvas = new EmapCanvas(m_container);
    auto *inner = new QVBoxLayout(m_container);
    inner->setSpacing(0);
    // The editor's margin is the pixel in which paintEvent draws the frame. It goes with the 2 px
    // that ScaledImageSize takes off each dimension in edit mode, so the two must change together.
    const int margin = m_mode == EMAP_VIEW_MODE_EDIT ? 1 : 0;
    inner->setContentsMargins(margin, margin, margin, margin);
    inner->setAlignment(Qt::AlignCenter);
    inner->addWidget(m_canvas);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_container);
    setAcceptDrops(m_mode == EMAP_VIEW_MODE_EDIT);
    // Only a live view gets a group, so other methods test m_btnGroup for null. Being exclusive,
    // it lets at most one item be checked.
    if (m_mode == EMAP_VIEW_MODE_LIVEVIEW) {
        m_btnGroup = new QButtonGroup(this);
        m_btnGroup->setExclusive(true);
    }
}

EmapViewWidget::~EmapViewWidget() = default;

// ---- image -------------------------------------------------------------------------------------

void EmapViewWidget::SetBgColor(int color)
{
    if (color == m_bgColor) {
        return;
    }
    m_bgColor = color;
    // Polishing again makes the style work out the container's look afresh. The colour itself is
    // filled in by paintEvent, which update() schedules.
    style()->unpolish(m_container);
    style()->polish(m_container);
    update();
}

void EmapViewWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.fillRect(rect(), Background(m_bgColor));
    // The canvas's image is tested, not m_image, because ResetToDefault shows a placeholder while
    // m_image is null.
    if (m_mode == EMAP_VIEW_MODE_EDIT && !m_canvas->GetImage().isNull()) {
        // The editor's one-pixel frame round the canvas.
        painter.setPen(QColor(0xC8, 0xCD, 0xD1));
        // With a 1 px pen drawRect covers one pixel more than the width it is given: a canvas at x
        // 1 and 400 wide gets lines at x 0 and x 401, just outside it. The canvas position is
        // relative to the container, so the container's own offset is added.
        painter.drawRect(m_container->geometry().topLeft().x() + m_canvas->x() - 1,
                         m_container->geometry().topLeft().y() + m_canvas->y() - 1, m_canvas->width() + 1,
                         m_canvas->height() + 1);
    }
}

// Gathers all that the scaled size depends on, apart from the source, into a plain value.
// ScaleInto then needs nothing from the widget, and a scaled image can be prepared before SetImage
// is called.
EmapViewWidget::ScaleRoom EmapViewWidget::GetScaleRoom() const
{
    ScaleRoom room;
    room.ratio = devicePixelRatioF();
    room.container = m_container->size();
    room.fixedAspectRatio = m_fixedAspectRatio;
    room.editMode = m_mode == EMAP_VIEW_MODE_EDIT;
    return room;
}

QImage EmapViewWidget::ScaleInto(const QImage &source, const ScaleRoom &room)
{
    // The image is scaled to the screen's device pixels, so that it stays sharp at any scale.
    const QSize size =
        EmapViewRules::ScaledImageSize(source.size(), room.ratio, room.container, room.fixedAspectRatio, room.editMode);
    // The proportions were settled when the size was computed, so the scaling itself ignores them.
    // An empty size gives a null image, which the canvas is then handed.
    QImage scaled = size.isEmpty() ? QImage() : source.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // With the ratio set, painting takes device pixels for logical ones: 600 px at ratio 1.5 are
    // drawn 400 wide.
    scaled.setDevicePixelRatio(room.ratio);
    return scaled;
}

// Fits the source into the container's present room. While m_image is null the source goes to the
// canvas at its own size, which is how the placeholder gets through unscaled.
void EmapViewWidget::ScaleOutputImage(const QImage &source, const QImage &prescaled)
{
    QImage scaled = source;
    if (!m_image.isNull()) {
        const ScaleRoom room = GetScaleRoom();
        const QSize size = EmapViewRules::ScaledImageSize(source.size(), room.ratio, room.container,
                                                          room.fixedAspectRatio, room.editMode);
        // A prescaled image is used only if it still fits: the view may have been resized, or
        // moved to a screen with another ratio, since the image was made. Otherwise it is scaled
        // again here.
        if (!prescaled.isNull() && prescaled.size() == size && prescaled.devicePixelRatio() == room.ratio) {
            scaled = prescaled;
        } else {
            scaled = ScaleInto(source, room);
        }
    }
    if (m_mode == EMAP_VIEW_MODE_EDIT) {
        // The editor's canvas is the image's size at most, never at least: a window made smaller
        // gives the container less room, and the next scaling fits the image into it.
        m_canvas->setMinimumSize(0, 0);
        // Widget limits are in logical pixels: an image of 1200 x 900 at ratio 1.5 caps the canvas
        // at 800 x 600.
        m_canvas->setMaximumSize(EmapViewRules::LogicalSize(scaled.size(), scaled.devicePixelRatio()));
    }
    m_canvas->DrawImage(scaled);
}

// A null image is refused and the former one stays. Items already on the map are not moved here;
// they keep their places until the next UpdateItemPos.
void EmapViewWidget::SetImage(const QImage &image, const QImage &scaled)
{
    if (image.isNull()) {
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_ERROR, "Emap image is null");
        return;
    }
    // Must be set before the scaling, since ScaleOutputImage leaves its source unscaled while
    // m_image is null.
    m_image = image;
    ScaleOutputImage(m_image, scaled);
}

// Leaves the items alone, unlike ResetToDefault.
void EmapViewWidget::ClearImage()
{
    m_image = QImage();
    m_canvas->DrawImage(QImage());
}

void EmapViewWidget::ResetToDefault()
{
    // Dropped first, so that the placeholder below is drawn unscaled and later resizes, which test
    // m_image, do not scale it either.
    m_image = QImage();
    m_fixedAspectRatio = false;
    if (m_mode == EMAP_VIEW_MODE_EDIT) {
        const Skin *skin = GetSkinInstance();
        const QImage placeholder(skin ? skin->GetPath(SKIN_MODULE::EMAP, SKIN_EMAP::EMAP_DEFAULT) : QString());
        if (!placeholder.isNull()) {
            ScaleOutputImage(placeholder);
        }
    }
    ClearItems();
}

void EmapViewWidget::SetFixedAspectRatio(bool fixed)
{
    if (fixed == m_fixedAspectRatio) {
        return;
    }
    m_fixedAspectRatio = fixed;
    if (!m_image.isNull()) {
        ScaleOutputImage(m_image);
        // The drawn image has changed size, so the items are placed again to stay over the same
        // spots of the map.
        UpdateItemPos();
    }
}

// Logical, like the drawn size it is used with: an image of 2000 x 1000 with ratio 2 counts as
// 1000 x 500. Without an image the result is 0 x 0.
QSize EmapViewWidget::GetOriginImageSize() const
{
    return EmapViewRules::LogicalSize(m_image.size(), m_image.devicePixelRatio());
}

// The result is in the view's coordinates; each term adds the offset of one level: container in
// view, canvas in container, image in canvas.
QRect EmapViewWidget::GetDrawnImageRect() const
{
    return QRect(m_container->pos() + m_canvas->pos() + m_canvas->GetImagePos(), m_canvas->GetImageSize());
}

void EmapViewWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The container follows the view at once, so that the image is scaled to its new room.
    if (QLayout *box = layout()) {
        box->setGeometry(rect());
    }
    if (!m_image.isNull()) {
        ScaleOutputImage(m_image);
        if (QLayout *inner = m_container->layout()) {
            // The canvas takes its new size now and not at the next pass of the event loop,
            // because UpdateItemPos below reads where the image stands in it and how large it is.
            inner->setGeometry(m_container->rect());
        }
    }
    // Icons are renewed before places are worked out, so that placing deals with the icons now
    // shown.
    UpdateItemSize();
    UpdateItemPos();
}

void EmapViewWidget::showEvent(QShowEvent *event)
{
    if (!m_items.isEmpty()) {
        UpdateItemSize();
        UpdateItemPos();
    }
    QWidget::showEvent(event);
}

// ---- items -------------------------------------------------------------------------------------

void EmapViewWidget::ConnectViewItem(EmapItemWidget *item)
{
    // The press signals differ in their arguments, so only the one for the item's type is
    // connected. A map item's press is passed on as the view's own signal, as is the focus signal
    // below for all types; the other presses end in slots here that open a preview.
    switch (item->GetType()) {
    case EMAP_ITEM_CAMERA:
        connect(item, &EmapItemWidget::SigCamItemPress, this, &EmapViewWidget::SlotCamItemPress);
        break;
    case EMAP_ITEM_EMAP:
        connect(item, &EmapItemWidget::SigEmapItemPress, this, &EmapViewWidget::SigEmapItemPress);
        break;
    case EMAP_ITEM_DOOR:
        connect(item, &EmapItemWidget::SigDoorItemPress, this, &EmapViewWidget::SlotDoorItemPress);
        break;
    case EMAP_ITEM_IOMODULE:
        connect(item, &EmapItemWidget::SigIOModuleItemPress, this, &EmapViewWidget::SlotIOModuleItemPress);
        break;
    case EMAP_ITEM_POS:
        connect(item, &EmapItemWidget::SigPosItemPress, this, &EmapViewWidget::SlotPosItemPress);
        break;
    case EMAP_ITEM_SPEAKER:
        connect(item, &EmapItemWidget::SigSpeakerItemPress, this, &EmapViewWidget::SlotSpeakerItemPress);
        break;
    case EMAP_ITEM_SPEAKER_GRP:
        connect(item, &EmapItemWidget::SigSpeakerGrpItemPress, this, &EmapViewWidget::SlotSpeakerGrpItemPress);
        break;
    default:
        break;
    }
    connect(item, &EmapItemWidget::SigSetFocus, this, &EmapViewWidget::SigSetFocus);
}

void EmapViewWidget::SetViewItemsAndAttr(const QList<Json::Value> &items, bool hideItemName, bool smallItemSize)
{
    m_hideItemName = hideItemName;
    m_smallItemSize = smallItemSize;
    // The setters replace and do not add: the old items go, and the edited flag with them.
    ClearItems();
    const QSize origin = GetOriginImageSize();
    for (const Json::Value &record : items) {
        // Entries that are not JSON objects, null included, are skipped, so the map may hold fewer
        // items than the list.
        if (!record.isObject()) {
            continue;
        }
        auto *item = new EmapItemWidget(m_container, m_mode);
        // The record goes in before the signals and the icon, since both depend on the item's
        // type.
        item->SetItemData(record);
        ConnectViewItem(item);
        // GetItemData returns a copy. The const reference keeps that copy alive to the end of the
        // loop pass, but it does not follow later changes to the item's record.
        const Json::Value &data = item->GetItemData();
        item->SetText(QString::fromStdString(JsonIn(data, "name", "")));
        item->SetIcon(item->GetType(), StartDirection(data), -1);
        item->SetAttr(hideItemName, smallItemSize);
        item->SetTextPos(JsonIn(data, "txtPos", 0));
        // The item is a child of the container, hence the canvas position is added to the image's
        // place inside the canvas.
        item->AdjustPosition(m_canvas->pos() + m_canvas->GetImagePos(), m_canvas->GetImageSize(), origin);
        // A child made under a parent that is already visible stays hidden until it is shown.
        item->show();
        m_items.append(item);
        if (m_btnGroup) {
            m_btnGroup->addButton(item);
        }
    }
}

// Makes an editor item with its two signals connected, but with no record, place or entry in
// m_items; the caller has to supply those.
EmapItemWidget *EmapViewWidget::NewEditItem()
{
    auto *item = new EmapItemWidget(m_container, EMAP_VIEW_MODE_EDIT);
    connect(item, &EmapItemWidget::SigReturnToSrcList, this, &EmapViewWidget::SigReturnToSrcList);
    connect(item, &EmapItemWidget::SigItemRemove, this, &EmapViewWidget::SlotRemove);
    return item;
}

void EmapViewWidget::SetEditItemsAndAttr(const QList<Json::Value> &items, bool hideItemName, bool smallItemSize)
{
    m_hideItemName = hideItemName;
    m_smallItemSize = smallItemSize;
    ClearItems();
    const QSize origin = GetOriginImageSize();
    for (const Json::Value &record : items) {
        if (!record.isObject()) {
            continue;
        }
        EmapItemWidget *item = NewEditItem();
        item->SetItemData(record);
        // This is the id that dragEnterEvent checks on an incoming drag.
        item->SetDragScopeId(m_dragScopeId);
        const Json::Value &data = item->GetItemData();
        item->SetText(QString::fromStdString(JsonIn(data, "name", "")));
        item->SetIcon(item->GetType(), StartDirection(data), -1);
        item->SetAttr(hideItemName, smallItemSize);
        item->SetTextPos(JsonIn(data, "txtPos", 0));
        item->show();
        item->AdjustPosition(m_canvas->pos(), m_canvas->GetImageSize(), origin);
        m_items.append(item);
    }
}

void EmapViewWidget::UpdateAllItems(bool hideItemName, bool smallItemSize)
{
    m_hideItemName = hideItemName;
    m_smallItemSize = smallItemSize;
    for (EmapItemWidget *item : m_items) {
        item->SetAttr(hideItemName, smallItemSize);
    }
}

// Notes the two settings for items dropped later and leaves those already on the map as they are;
// UpdateAllItems does both.
void EmapViewWidget::SetAttr(bool hideItemName, bool smallItemSize)
{
    m_hideItemName = hideItemName;
    m_smallItemSize = smallItemSize;
}

void EmapViewWidget::ClearItems()
{
    for (EmapItemWidget *item : m_items) {
        // Hidden at once because deleteLater only frees the item when control is back in the event
        // loop. The delay matters when the item's own event or signal led here: its code is still
        // running and must not lose its object.
        item->hide();
        if (m_btnGroup) {
            m_btnGroup->removeButton(item);
        }
        item->deleteLater();
    }
    m_items.clear();
    // Clearing is not an edit: a newly set list starts with no removals noted.
    m_itemEdited = false;
}

void EmapViewWidget::UpdateItemSize()
{
    for (EmapItemWidget *item : m_items) {
        // Type and direction are passed again so that the icon is set afresh; a record without a
        // direction gives 7, and the status -1 leaves the item's state as it is.
        item->SetIcon(item->GetType(), JsonIn(item->GetItemData(), "direction", 7), -1);
    }
}

void EmapViewWidget::UpdateItemPos()
{
    // The same three values serve all items, so they are read once, after any scaling has been
    // done.
    const QPoint offset = GetEditorOffset() + m_canvas->GetImagePos();
    const QSize display = m_canvas->GetImageSize();
    const QSize origin = GetOriginImageSize();
    for (EmapItemWidget *item : m_items) {
        item->AdjustPosition(offset, display, origin);
    }
}

QPoint EmapViewWidget::GetEditorOffset() const
{
    if (m_mode != EMAP_VIEW_MODE_EDIT) {
        return QPoint(0, 0);
    }
    // Worked out from the sizes and not read from the canvas, so it does not wait for the layout
    // to move the canvas. A view 805 wide with a canvas 800 wide gives 2.
    return QPoint((width() - m_canvas->width()) / 2, (height() - m_canvas->height()) / 2);
}

// ---- editor: placing and drops -----------------------------------------------------------------

int EmapViewWidget::GetInsideArea(EmapItemWidget *item, QPoint corner) const
{
    // The corner is the label's top left in canvas coordinates, not the container's.
    return EmapViewRules::InsideArea(QRect(corner, item->GetTextSize()), m_canvas->size());
}

// Takes a position in container coordinates, writes it into the item's record and then draws the
// item from that record, so that the record and the screen agree.
void EmapViewWidget::AdjustItemPos(EmapItemWidget *item, QPoint pos)
{
    const QSize icon = item->GetIconSize();
    // With the canvas at (10, 20) and a 40 x 40 icon, a drop at (12, 22) is (2, 2) on the canvas
    // and is moved in to (20, 20).
    const QPoint centre = EmapViewRules::ClampedCentre(pos - m_canvas->pos(), m_canvas->size(), icon);
    item->SetJsonPosition(centre, m_canvas->GetImageSize(), GetOriginImageSize());
    // The side is chosen from the clamped centre, so the room for the name is judged where the
    // icon will stand and not where the pointer was.
    item->SetTextPos(EmapViewRules::ChooseTextPos(centre, icon, item->GetTextSize(), m_canvas->size()));
    // Runs after both writes above, because it may replace the new centre and name side with the
    // kept ones. The item is placed only afterwards, from whichever values remain.
    item->KeepPlaceWhenUnmoved(m_canvas->GetImageSize(), GetOriginImageSize());
    item->AdjustPosition(GetEditorOffset() + m_canvas->GetImagePos(), m_canvas->GetImageSize(), GetOriginImageSize());
}

// A drop from the source tree makes a new item. As it was never kept, it makes IsItemEdited true
// by itself until CommitChanged or its removal.
void EmapViewWidget::SetItemsFromDrop(const QMimeData *data, const QPoint &pos)
{
    EmapItemWidget *item = NewEditItem();
    // A missing or unreadable field reads as 0.
    const int type = data->data(QByteArrayLiteral("ItemType")).toInt();
    const int device = data->data(QByteArrayLiteral("ItemDeviceType")).toInt();
    // Only a camera whose device type is neither 8 nor 128 starts with direction 0.
    const int direction = device == 8 || device == 128 || type != EMAP_ITEM_CAMERA ? 7 : 0;
    item->SetItemData(data);
    // Text, icon and attributes are set before AdjustItemPos, which measures icon and label to
    // clamp the centre and choose the name's side. The text position 0 below is just a start value
    // that it replaces.
    item->SetText(data->text());
    item->SetIcon(type, direction, -1);
    item->SetAttr(m_hideItemName, m_smallItemSize);
    item->SetTextPos(0);
    AdjustItemPos(item, pos);
    item->show();
    m_items.append(item);
}

void EmapViewWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // A file from outside is handled before the scope check, which is meant for the program's own
    // drags. It is taken as a copy, so the source does not give the file up.
    if (DragUtil::IsDraggingExternFile(event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        if (DragDropManager *manager = DragDropManager::GetInstance()) {
            manager->SlotSetExternDragStarted();
        }
        return;
    }
    const QMimeData *mime = event->mimeData();
    // Once the enter event is refused, Qt sends this widget no move events for that drag, so
    // dragMoveEvent does not compare the ids again.
    if (mime->data(kScopeId) != m_dragScopeId) {
        event->ignore();
        return;
    }
    DragDropManager *manager = DragDropManager::GetInstance();
    if (mime->hasFormat(QString::fromLatin1(kFromSrcList))) {
        event->accept();
        if (manager) {
            // The dragged item counts as valid only over the canvas. The pointer is mapped into
            // the container first, because the canvas geometry is relative to it.
            manager->SetDragItemValid(m_canvas->geometry().contains(m_container->mapFrom(this, event->pos())));
        }
    } else if (mime->hasFormat(QString::fromLatin1(kFromEmapView))) {
        event->accept();
        if (manager) {
            manager->MoveDragItem(this, event->pos());
        }
    } else {
        event->ignore();
    }
}

void EmapViewWidget::dragMoveEvent(QDragMoveEvent *event)
{
    const QMimeData *mime = event->mimeData();
    DragDropManager *manager = DragDropManager::GetInstance();
    if (manager && mime->hasFormat(QString::fromLatin1(kFromSrcList))) {
        manager->SetDragItemValid(m_canvas->geometry().contains(m_container->mapFrom(this, event->pos())));
        manager->MoveDragItem(this, event->pos());
    } else if (manager && mime->hasFormat(QString::fromLatin1(kFromEmapView))) {
        manager->MoveDragItem(this, event->pos());
    }
    // Accepted over the whole view, outside the canvas too, so that move events keep coming;
    // dropEvent is what refuses a place off the canvas.
    event->accept();
}

void EmapViewWidget::dropEvent(QDropEvent *event)
{
    if (DragUtil::IsDraggingExternFile(event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        const QList<QUrl> urls = event->mimeData()->urls();
        // The path is empty if the drag holds no URL or the first one is not a local file. Further
        // files are ignored.
        emit SigExternImageDropped(urls.isEmpty() ? QString() : urls.first().toLocalFile());
        return;
    }
    const QPoint inContainer = m_container->mapFrom(this, event->pos());
    if (!m_canvas->geometry().contains(inContainer)) {
        event->ignore();
        return;
    }
    const QMimeData *mime = event->mimeData();
    if (mime->hasFormat(QString::fromLatin1(kFromSrcList))) {
        SetItemsFromDrop(mime, inContainer);
    } else if (mime->hasFormat(QString::fromLatin1(kFromEmapView))) {
        // source() is null for a drag from another program, and the cast gives null for any other
        // kind of widget. The list test then leaves only items that belong to this view.
        auto *item = qobject_cast<EmapItemWidget *>(event->source());
        if (!item || !m_items.contains(item)) {
            event->ignore();
            return;
        }
        // Changing a widget's parent hides it, so show() has to follow; raise() puts the item
        // above those it now overlaps.
        item->setParent(m_container);
        item->show();
        item->raise();
        AdjustItemPos(item, inContainer);
    } else {
        event->ignore();
        return;
    }
    // Tells the source of the drag that the item was moved and not copied.
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void EmapViewWidget::AcceptDropEvent(QDropEvent *event, QPoint pos)
{
    m_dropPos = pos;
    dropEvent(event);
    m_dropPos = QPoint(0, 0);
}

void EmapViewWidget::SlotRemove()
{
    // sender() is null when this is called outside a signal, and then nothing happens. An item
    // that signals twice is handled once, since removeOne fails the second time.
    auto *item = qobject_cast<EmapItemWidget *>(sender());
    if (item && m_items.removeOne(item)) {
        // Removing a kept item is an edit. One that was dropped and removed again before any
        // CommitChanged sets no flag, since the kept state never had it.
        m_itemEdited = m_itemEdited || item->IsKept();
        item->deleteLater();
    }
}

// Edits are found in two ways: removals by the flag, as a removed item can no longer be compared,
// and additions or changes by comparing records. An item moved away and put back on its kept place
// therefore stops counting as changed.
bool EmapViewWidget::IsItemEdited() const
{
    return m_itemEdited ||
           std::any_of(m_items.cbegin(), m_items.cend(), [](const EmapItemWidget *item) { return item->IsChanged(); });
}

// Makes the present items the state that later edits are measured against, and forgets earlier
// removals.
void EmapViewWidget::CommitChanged()
{
    m_itemEdited = false;
    for (EmapItemWidget *item : m_items) {
        item->KeepRecord();
    }
}

// ---- presses -----------------------------------------------------------------------------------

void EmapViewWidget::SlotCamItemPress(int CamId, QString strName)
{
    PreviewPlayerParam param;
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    // Device type 128 opens the intercom player; every other camera, and any camera while there is
    // no source list, gets the default one.
    param.type = sources && sources->GetCamInfo(-1, CamId, 0, 0).deviceType == 128 ? PREVIEW_PLAYER_INTERCOM
                                                                                    : PREVIEW_PLAYER_DEFAULT;
    param.camIdOnHost = CamId;
    param.name = strName;
    PreviewPlayerWidget::OpenPreviewerWin(GetBaseWindow(this), param);
}

void EmapViewWidget::SlotIOModuleItemPress(int PairedCamId, QString strCamName)
{
    // Without a paired camera that passes this test nothing opens, whereas a door or POS item
    // opens with camera id 0.
    if (!BorvSrcList::IsCamLvAble(-1, PairedCamId, 0)) {
        return;
    }
    PreviewPlayerParam param;
    param.type = PREVIEW_PLAYER_IOMODULE;
    param.camIdOnHost = PairedCamId;
    param.name = strCamName;
    PreviewPlayerWidget::OpenPreviewerWin(GetBaseWindow(this), param);
}

void EmapViewWidget::SlotDoorItemPress(int DoorId, int CamId, QString strName)
{
    PreviewPlayerParam param;
    param.type = PREVIEW_PLAYER_DOOR;
    param.doorId = DoorId;
    // The door preview opens in any case; a camera that fails the test is passed as 0.
    param.camIdOnHost = BorvSrcList::IsCamLvAble(0, CamId, 0) ? CamId : 0;
    param.name = strName;
    param.appServerId = static_cast<unsigned>(GetAppCrvId(this));
    PreviewPlayerWidget::OpenPreviewerWin(GetBaseWindow(this), param);
}

void EmapViewWidget::SlotPosItemPress(int CrvId, int PosIdOnHost, int PosIdOnRec, int CamIdOnHost, QString strName)
{
    PreviewPlayerParam param;
    param.type = PREVIEW_PLAYER_POS;
    // One server id serves for both the camera and the POS device, so the paired camera is also
    // checked on that server below.
    param.camServerId = static_cast<unsigned>(CrvId);
    param.posServerId = static_cast<unsigned>(CrvId);
    param.posIdOnHost = PosIdOnHost;
    param.posIdOnRec = static_cast<unsigned>(PosIdOnRec);
    param.camIdOnHost = BorvSrcList::IsCamLvAble(CrvId, CamIdOnHost, 0) ? CamIdOnHost : 0;
    param.name = strName;
    PreviewPlayerWidget::OpenPreviewerWin(GetBaseWindow(this), param);
}

void EmapViewWidget::SlotSpeakerItemPress(int SpeakerIdOnHost)
{
    // The signal carries only the id, so the name is left at its default, as it is for a speaker
    // group.
    PreviewPlayerParam param;
    param.type = PREVIEW_PLAYER_IPSPEAKER;
    param.speakerIdOnHost = SpeakerIdOnHost;
    PreviewPlayerWidget::OpenPreviewerWin(GetBaseWindow(this), param);
}

void EmapViewWidget::SlotSpeakerGrpItemPress(int SpeakerGrpId)
{
    PreviewPlayerParam param;
    param.type = PREVIEW_PLAYER_IPSPEAKER_GRP;
    param.speakerGrpId = SpeakerGrpId;
    PreviewPlayerWidget::OpenPreviewerWin(GetBaseWindow(this), param);
}

// ---- live state --------------------------------------------------------------------------------

void EmapViewWidget::UpdateItemStatus(const CameraStatusInfo &info)
{
    VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_DEBUG, "Update cam status, cam id = '%d', status = '%d'", info.key.GetDevId(),
             info.connStatus);
    // Later rules win: the connection status is the base, a POS device uses its own status
    // instead, and an offline server overrides both.
    EMAP_ITEM_STATUS status = EmapUtils::CamStatus2EmapStatus(static_cast<CAM_CONN_STATUS>(info.connStatus));
    if (info.key.GetType() == LAYOUT_ITEM_POS) {
        status = EmapUtils::PosStatus2EmapStatus(info.posStatus);
    }
    if (EmapItemWidget::IsServerDisconnect(info.key.GetCrvId())) {
        status = EMAP_ITEM_STATUS_SERVER_DISCONNECTED;
    }
    for (EmapItemWidget *item : m_items) {
        // The loop does not stop at a match, so a device that stands on the map more than once is
        // updated everywhere.
        if (item->GetItemIdentifier().IsSameDevice(info.key)) {
            item->UpdateEmapItemStatus(status);
        }
    }
}

void EmapViewWidget::UpdateItemStatus(const IoModuleStatusInfo &info)
{
    VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_DEBUG, "Update io module status, io module id = '%d', status = '%d'",
             info.key.GetDevId(), info.status);
    // An I/O module's status is numbered as a camera's and read with the camera's table.
    EMAP_ITEM_STATUS status = EmapUtils::CamStatus2EmapStatus(static_cast<CAM_STATUS>(info.status));
    // As for cameras, an offline server overrides whatever status the module reported.
    if (EmapItemWidget::IsServerDisconnect(info.key.GetCrvId())) {
        status = EMAP_ITEM_STATUS_SERVER_DISCONNECTED;
    }
    for (EmapItemWidget *item : m_items) {
        if (item->GetItemIdentifier().IsSameDevice(info.key)) {
            item->UpdateEmapItemStatus(status);
        }
    }
}

void EmapViewWidget::UpdateItemStatus(const ItemIdentifier &door, int doorStatus)
{
    VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_DEBUG, "Door Update");
    // The status is the same for all matching items, so it is converted once, before the loop.
    const EMAP_ITEM_STATUS status = EmapUtils::DoorStatus2EmapStatus(doorStatus);
    for (EmapItemWidget *item : m_items) {
        if (item->GetItemIdentifier().IsSameDevice(door)) {
            item->UpdateEmapItemStatus(status);
        }
    }
}

void EmapViewWidget::UpdateItemStatus(ADDON_SERVICE service, bool enabled)
{
    Q_UNUSED(enabled)
    VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_DEBUG, "Update service, service id '%d'", static_cast<int>(service));
    for (EmapItemWidget *item : m_items) {
        // Only items whose type belongs to the service are refreshed. They are not handed the new
        // state; each works out its visibility in SlotUpdateVisible.
        if (EmapUtils::EmapType2ServiceType(static_cast<EMAP_ITEM_TYPE>(item->GetType())) == service) {
            item->SlotUpdateVisible();
        }
    }
}

void EmapViewWidget::UpdateItemStatus(const QList<int> &crvIds)
{
    VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_DEBUG, "Update record server status");
    for (EmapItemWidget *item : m_items) {
        const ItemIdentifier key = item->GetItemIdentifier();
        if (!crvIds.contains(key.GetCrvId())) {
            continue;
        }
        // An offline server marks its items at once. For one that is online no status is known
        // here, so the status manager is asked to send out the device's status.
        if (EmapItemWidget::IsServerDisconnect(key.GetCrvId())) {
            item->UpdateEmapItemStatus(EMAP_ITEM_STATUS_SERVER_DISCONNECTED);
        } else if (CamStatusMgr *manager = CamStatusMgr::GetInstance()) {
            manager->SlotEmitStatusInfo(key, false);
        }
        item->SlotUpdateVisible();
    }
}

// ---- alerts ------------------------------------------------------------------------------------

QSet<ItemIdentifier> EmapViewWidget::UpdateItemAlerting(const QSet<ItemIdentifier> &alerting)
{
    // Collects the alerts that light at least one visible item, so the caller can tell them from
    // those this map does not show. Each search stops at its first match, so an item adds one
    // member at most.
    QSet<ItemIdentifier> shown;
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    for (EmapItemWidget *item : m_items) {
        // A hidden item is passed over and its alerting flag stays as it was.
        if (!item->IsItemVisible()) {
            continue;
        }
        const ItemIdentifier key = item->GetItemIdentifier();
        bool on = false;
        if (key.GetType() == LAYOUT_ITEM_EMAP) {
            // With the traverse setting off, or without a source list, a map item is set to not
            // alerting.
            if (IsEmapTraverse() && sources) {
                for (const ItemIdentifier &member : alerting) {
                    if (sources->IsEmapTreeHasItem(m_emapId, member, true)) {
                        shown.insert(member);
                        on = true;
                        break;
                    }
                }
            }
        } else if (key.GetType() == LAYOUT_ITEM_IOMODULE) {
            // A module with port bits 6 answers to an alert with bits 4, as 6 & 4 is 4, but not to
            // one with bits 1; with no bits it answers to any port. The alert's own identifier
            // goes into the result, not the item's.
            for (const ItemIdentifier &member : alerting) {
                if (member.IsSameDevice(key) &&
                    (key.GetDIPortIdx() == 0 || (member.GetDIPortIdx() & key.GetDIPortIdx()) != 0)) {
                    shown.insert(member);
                    on = true;
                    break;
                }
            }
        } else if (alerting.contains(key)) {
            shown.insert(key);
            on = true;
        } else {
            // The exact lookup above is a quick hash test. Only when it fails is the set searched
            // for the same device with other port bits.
            const ItemIdentifier found = FindDIAlertingItem(alerting, key);
            if (found.IsValid()) {
                shown.insert(found);
                on = true;
            }
        }
        // Set for visible items whether on or off, so an alert that has left the set goes out on
        // the next call.
        item->SetAlerting(on);
    }
    return shown;
}

ItemIdentifier EmapViewWidget::FindDIAlertingItem(const QSet<ItemIdentifier> &alerting, const ItemIdentifier &item)
{
    return EmapViewRules::FindDIAlertingItem(alerting, item);
}

ItemIdentifier EmapViewWidget::FindSpeakerAlertingItem(const QSet<ItemIdentifier> &alerting, EmapItemWidget *item)
{
    // The match is made on the paired camera, but the speaker's own identifier is returned. A null
    // item matches nothing and gives the invalid identifier.
    for (const ItemIdentifier &member : alerting) {
        if (item && item->IsSpeakerPairedCam(member)) {
            return item->GetItemIdentifier();
        }
    }
    return ItemIdentifier(LAYOUT_ITEM_TYPE(-2), 0, 0);
}

// Looks for the exact identifier among the visible items first, and then, if the traverse setting
// is on, in the map's tree. HasItem stops after the first step.
bool EmapViewWidget::HasAlertItem(const ItemIdentifier &item) const
{
    for (const EmapItemWidget *placed : m_items) {
        if (placed->IsItemVisible() && placed->GetItemIdentifier() == item) {
            return true;
        }
    }
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    return IsEmapTraverse() && sources && sources->IsEmapTreeHasItem(m_emapId, item, true);
}

bool EmapViewWidget::HasItem(const ItemIdentifier &item) const
{
    // An invalid identifier is turned away before the search, so it cannot equal that of an item
    // which is itself invalid.
    if (!item.IsValid()) {
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_WARNING, "Finding item with invalid identifier");
        return false;
    }
    for (const EmapItemWidget *placed : m_items) {
        if (placed->IsItemVisible() && placed->GetItemIdentifier() == item) {
            return true;
        }
    }
    return false;
}

// ---- selection and the item under the mouse pointer --------------------------------------------

void EmapViewWidget::HighlightSelect(const ItemIdentifier &item)
{
    if (!m_btnGroup) {
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_WARNING, "Liveview btn gropu is not available, abort");
        return;
    }
    // An exclusive group does not let its checked button be unchecked directly, so a selection
    // could not be cleared. The rule is lifted while the items are updated and put back
    // afterwards.
    m_btnGroup->setExclusive(false);
    for (EmapItemWidget *placed : m_items) {
        placed->UpdateSelect(item);
    }
    m_btnGroup->setExclusive(true);
}

EmapItemWidget *EmapViewWidget::FindItemFromGlbPos() const
{
    // Items are children of the container, so their geometry is compared with the pointer in its
    // coordinates.
    const QPoint local = m_container->mapFromGlobal(QCursor::pos());
    for (EmapItemWidget *item : m_items) {
        // isVisibleTo leaves out items that are hidden themselves, whether or not the view is on
        // screen. Where items overlap, the first in m_items wins, whatever their stacking order.
        if (item->isVisibleTo(this) && item->geometry().contains(local)) {
            return item;
        }
    }
    return nullptr;
}

bool EmapViewWidget::HighlightSelectFromGlbPos()
{
    EmapItemWidget *item = FindItemFromGlbPos();
    if (!item) {
        return false;
    }
    // An item already checked is not pressed again, but the result is still true: it tells that an
    // item is under the pointer, not that the selection changed.
    if (!item->isChecked()) {
        const QPoint global = QCursor::pos();
        // The press goes through the item's own handler, so it takes the path of a real one.
        // sendEvent delivers it at once and does not take ownership, so the event can live on the
        // stack. No release follows.
        QMouseEvent press(QEvent::MouseButtonPress, item->mapFromGlobal(global), global, Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(item, &press);
    }
    return true;
}

bool EmapViewWidget::OpenSelectedItemPrivewFromGlbPos()
{
    EmapItemWidget *item = FindItemFromGlbPos();
    if (!item) {
        return false;
    }
    // Opens the preview directly, without a press, so the selection is not touched here.
    item->OpenItemPreviewer();
    return true;
}

CURSOR_TYPE EmapViewWidget::GetCursorTypeFromGlbPos() const
{
    const EmapItemWidget *item = FindItemFromGlbPos();
    // Without an item under the pointer the result is the enum value 0.
    return item ? item->GetItemCursorType() : CURSOR_TYPE(0);
}

QString EmapViewWidget::GetTooltipFromGlbPos() const
{
    const EmapItemWidget *item = FindItemFromGlbPos();
    return item ? item->GetItemTooltip() : QString();
}
