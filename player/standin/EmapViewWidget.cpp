#include "player/standin/EmapViewWidget.h"

#include <QCursor>
#include <QPainter>

#include "player/camera/CameraUtils.h"
#include "player/emap/EmapItemRules.h"
#include "player/preview/PreviewPlayerWidget.h"
#include "player/standin/EmapItemWidget.h"
#include "skin/CursorMgr.h"

namespace EmapViewWidgetLocal {

const QColor kNormal(0x4c, 0xaf, 0x50);
const QColor kOff(0x9a, 0x9f, 0xa4);

// The colour of an item's state: green usable, grey disabled, and offline (the device or its
// server) as a camera that lost its connection.
QColor StatusColor(EMAP_ITEM_STATUS status)
{
    switch (status) {
    case EMAP_ITEM_STATUS_NORMAL:
        return kNormal;
    case EMAP_ITEM_STATUS_DISCONNECTED:
    case EMAP_ITEM_STATUS_SERVER_DISCONNECTED:
        return GetCamConnStatus(0, 0, 0, false, false, true).color;
    default:
        return kOff;
    }
}

}  // namespace EmapViewWidgetLocal

using namespace EmapViewWidgetLocal;

EmapViewWidget::EmapViewWidget(QWidget *parent, EMAP_VIEW_MODE mode) : QWidget(parent), m_mode(mode)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

EmapViewWidget::~EmapViewWidget() = default;

void EmapViewWidget::SetImage(const QImage &image)
{
    m_image = image;
    PlaceItems();
    update();
}

void EmapViewWidget::ClearImage()
{
    m_image = QImage();
    update();
}

void EmapViewWidget::ClearItems()
{
    qDeleteAll(m_items);
    m_items.clear();
}

void EmapViewWidget::ResetToDefault()
{
    ClearItems();
    m_emapId = 0;
    m_doorServiceOn = true;
    update();
}

void EmapViewWidget::SetViewItemsAndAttr(const QList<Json::Value> &items, bool hideItemName, bool smallItemSize)
{
    ClearItems();
    for (const Json::Value &record : items) {
        auto *item = new EmapItemWidget(record, this);
        item->SetNameHidden(hideItemName);
        item->SetSmallSize(smallItemSize);
        item->setVisible(m_doorServiceOn || item->GetEmapItemType() != EMAP_ITEM_DOOR);
        m_items.append(item);
    }
    PlaceItems();
}

void EmapViewWidget::SetBackgroundStyle(int style)
{
    m_bgStyle = style;
    update();
}

void EmapViewWidget::SetFixedAspectRatio(bool fixed)
{
    m_fixedAspect = fixed;
    PlaceItems();
    update();
}

QRect EmapViewWidget::GetImageRect() const
{
    if (m_image.isNull()) {
        return QRect();
    }
    if (!m_fixedAspect) {
        return rect();
    }
    const QSize size = m_image.size().scaled(this->size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

QPoint EmapViewWidget::ItemAnchorInView(const EmapItemWidget *item) const
{
    return item->geometry().topLeft() + item->GetAnchor();
}

void EmapViewWidget::PlaceItems()
{
    const QRect target = GetImageRect();
    if (target.isEmpty()) {
        return;
    }
    for (EmapItemWidget *item : m_items) {
        item->move(EmapItemRules::PlacedTopLeft(item->GetItemData(), target.topLeft(), target.size(), m_image.size(),
                                                item->GetAnchor()));
    }
}

void EmapViewWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    PlaceItems();
}

void EmapViewWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.fillRect(rect(), m_bgStyle == 1 ? QColor(0x25, 0x28, 0x2b) : QColor(0x76, 0x7b, 0x80));
    if (!m_image.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(GetImageRect(), m_image);
    }
}

void EmapViewWidget::HighlightSelect(const ItemIdentifier &key)
{
    for (EmapItemWidget *item : m_items) {
        item->setChecked(m_mode == EMAP_VIEW_MODE_LIVEVIEW && item->GetEmapItemType() != EMAP_ITEM_EMAP &&
                         item->GetItemIdentifier().IsSameDevice(key));
    }
}

EmapItemWidget *EmapViewWidget::ItemAtGlobal(const QPoint &global) const
{
    const QPoint local = mapFromGlobal(global);
    // The last item is drawn on top.
    for (int i = m_items.size() - 1; i >= 0; --i) {
        EmapItemWidget *item = m_items[i];
        if (item->isVisibleTo(this) && item->geometry().contains(local)) {
            return item;
        }
    }
    return nullptr;
}

void EmapViewWidget::PressItem(EmapItemWidget *item)
{
    if (item->GetEmapItemType() == EMAP_ITEM_EMAP) {
        emit SigEmapItemPress(item->GetSubEmapId(), item->GetName());
        return;
    }
    if (m_mode == EMAP_VIEW_MODE_LIVEVIEW) {
        for (EmapItemWidget *other : m_items) {
            other->setChecked(other == item);
        }
    }
    emit SigSetFocus(item->GetItemIdentifier());
}

bool EmapViewWidget::HighlightSelectFromGlbPos()
{
    EmapItemWidget *item = ItemAtGlobal(QCursor::pos());
    if (!item) {
        return false;
    }
    if (!item->isChecked()) {
        PressItem(item);
    }
    return true;
}

bool EmapViewWidget::OpenSelectedItemPrivewFromGlbPos()
{
    EmapItemWidget *item = ItemAtGlobal(QCursor::pos());
    if (!item || item->GetEmapItemType() == EMAP_ITEM_EMAP) {
        return item != nullptr;
    }
    PreviewPlayerParam param;
    param.camIdOnHost = item->GetItemIdentifier().GetDevId();
    param.name = item->GetName();
    PreviewPlayerWidget::OpenPreviewerWin(this, param);
    return true;
}

int EmapViewWidget::GetCursorTypeFromGlbPos() const
{
    return ItemAtGlobal(QCursor::pos()) ? CURSOR_POINTING_HAND : CURSOR_ARROW;
}

QString EmapViewWidget::GetTooltipFromGlbPos() const
{
    const EmapItemWidget *item = ItemAtGlobal(QCursor::pos());
    if (!item) {
        return QString();
    }
    return item->GetStatusText().isEmpty() ? item->GetName()
                                           : QStringLiteral("%1 (%2)").arg(item->GetName(), item->GetStatusText());
}

bool EmapViewWidget::HasAlertItem(const ItemIdentifier &key) const
{
    for (const EmapItemWidget *item : m_items) {
        if (item->IsAlerting() && item->GetItemIdentifier() == key) {
            return true;
        }
    }
    return false;
}

QSet<ItemIdentifier> EmapViewWidget::UpdateItemAlerting(const QSet<ItemIdentifier> &alerting)
{
    QSet<ItemIdentifier> shown;
    for (EmapItemWidget *item : m_items) {
        const ItemIdentifier key = item->GetItemIdentifier();
        const bool on = item->GetEmapItemType() != EMAP_ITEM_EMAP && alerting.contains(key);
        item->SetAlerting(on);
        if (on) {
            shown.insert(key);
        }
    }
    return shown;
}

void EmapViewWidget::UpdateItemStatus(const CameraStatusInfo &status)
{
    const CamConnStatusInfo shown = GetCamConnStatus(status.connStatus, 0, 0, false, false, true);
    for (EmapItemWidget *item : m_items) {
        const ItemIdentifier key = item->GetItemIdentifier();
        if (key.GetType() == status.key.GetType() && key.IsSameDevice(status.key)) {
            item->SetStatus(status.connStatus == 1 ? kNormal : shown.color, shown.text);
        }
    }
}

void EmapViewWidget::UpdateItemStatus(const IoModuleStatusInfo &status)
{
    // An I/O module's status is numbered as a camera's and read with the camera's table.
    const QColor color = StatusColor(EmapUtils::CamStatus2EmapStatus(static_cast<CAM_STATUS>(status.status)));
    for (EmapItemWidget *item : m_items) {
        if (item->GetItemIdentifier().IsSameDevice(status.key)) {
            item->SetStatus(color, QString());
        }
    }
}

void EmapViewWidget::UpdateItemStatus(const ItemIdentifier &door, int status)
{
    const QColor color = StatusColor(EmapUtils::DoorStatus2EmapStatus(status));
    for (EmapItemWidget *item : m_items) {
        if (item->GetEmapItemType() == EMAP_ITEM_DOOR && item->GetItemIdentifier().IsSameDevice(door)) {
            item->SetStatus(color, QString());
        }
    }
}

void EmapViewWidget::UpdateItemStatus(ADDON_SERVICE service, bool enabled)
{
    if (service != ADDON_SERVICE_DOOR) {
        return;
    }
    m_doorServiceOn = enabled;
    for (EmapItemWidget *item : m_items) {
        if (item->GetEmapItemType() == EMAP_ITEM_DOOR) {
            item->setVisible(enabled);
        }
    }
}

void EmapViewWidget::UpdateItemStatus(const QList<int> &serverIds)
{
    for (EmapItemWidget *item : m_items) {
        const ItemIdentifier key = item->GetItemIdentifier();
        if (item->GetEmapItemType() != EMAP_ITEM_EMAP && key.GetCrvId() != 0 && serverIds.contains(key.GetCrvId())) {
            item->setVisible(key.IsVisibleOnEmap());
        }
    }
}
