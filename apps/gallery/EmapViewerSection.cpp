// The apps gallery's e-map viewer windows: a map with its devices in their states (usable,
// disconnected, alerting) named after the map once loaded; a viewer tied to a live view with a
// sub-map walked into; and a viewer whose map could not be shown.

#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/emap/EmapPreviewWidget.h"
#include "player/BorvPlayer.h"
#include "player/emap/EmapViewWidget.h"
#include "player/view/BorvEmapView.h"
#include "store/BorvAppsStatus.h"
#include "store/GlobalStore.h"

namespace EmapViewerSectionFile {

// Shows the viewer window in three conditions without loading a map from a server. Viewer builds a
// window, puts a drawn plan and four items into its map view directly and hides the player's mask;
// ViewerPage then pushes statuses and alerts into it, and Cell embeds it. A status reaches an item
// by type, id and crvId, so these must agree with what Item wrote. The global store has to be
// initialized, and the door service switched on, before the viewers are made.
QImage Plan()
{
    QImage image(480, 320, QImage::Format_RGB32);
    image.fill(QColor(0xf2, 0xef, 0xe6));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0x5b, 0x67, 0x70), 4));
    painter.drawRect(20, 20, 200, 140);
    painter.drawRect(220, 20, 240, 140);
    painter.drawRect(20, 160, 440, 140);
    return image;
}

// Type 0 is used for a camera, 1 for a sub-map and 2 for a door. The icon's centre is set to the
// item's own point.
Json::Value Item(int type, int id, const char *name, int x, int y)
{
    Json::Value item;
    item["type"] = type;
    item["id"] = id;
    item["uniqueId"] = id;
    item["crvId"] = 0;
    item["name"] = name;
    item["x"] = x;
    item["y"] = y;
    item["iconCenterX"] = x;
    item["iconCenterY"] = y;
    return item;
}

CameraStatusInfo Camera(int id, int conn)
{
    // The last 0 matches the crvId that Item writes; with another value the status would name a
    // different device.
    CameraStatusInfo status(ItemIdentifier(LAYOUT_ITEM_CAMERA, id, 0));
    status.connStatus = conn;
    return status;
}

QWidget *Cell(QWidget *page, QGridLayout *grid, int row, int column, const QString &label, QWidget *content)
{
    auto *cell = new QWidget(page);
    auto *layout = new QVBoxLayout(cell);
    layout->addWidget(new QLabel(label, cell));
    // Without flags, setParent also resets the window type, so the viewer becomes a child of the
    // cell rather than a window of its own.
    content->setParent(cell);
    layout->addWidget(content);
    layout->addStretch();
    grid->addWidget(cell, row, column);
    return cell;
}

EmapPreviewWidget *Viewer(const char *name)
{
    auto *window = new EmapPreviewWidget(0, nullptr);
    window->SetEmapId(10);
    window->setFixedSize(640, 420);
    BorvEmapView *cell = window->GetView();
    EmapViewWidget *map = cell->GetEmapViewer();
    // The points lie inside the 480 x 320 plan: the cameras at (110, 80) and (400, 60) are in the
    // two upper rooms, the door and the sub-map in the lower one.
    map->SetImage(Plan());
    map->SetViewItemsAndAttr({Item(0, 1, "Front camera", 110, 80), Item(0, 2, "Dock camera", 400, 60),
                              Item(2, 31, "Main door", 240, 280), Item(1, 11, "Floor 1", 420, 250)},
                             false, false);
    cell->GetPlayer()->HideMask();
    window->SlotUpdateEmapName(QString::fromLatin1(name));
    window->setVisible(true);
    return window;
}

QWidget *ViewerPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    // The door add-on is on, as a signed-in server reports it: the door items show.
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_DOOR, true);
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);

    EmapPreviewWidget *states = Viewer("Building");
    states->SlotUpdateCamStatus(Camera(1, 1));
    states->SlotUpdateCamStatus(Camera(2, 0));
    // Cameras go through the window's slot, while the door's status is set on the map view itself.
    // Door 31 is the type 2 item added by Viewer.
    states->GetView()->GetEmapViewer()->UpdateItemStatus(ItemIdentifier(LAYOUT_ITEM_DOOR, 31, 0), 0x8004);
    Cell(page, grid, 0, 0, QStringLiteral("A map's devices: usable, disconnected, a closed door offline"), states);

    EmapPreviewWidget *alerting = Viewer("Floor 1");
    alerting->GetView()->SetRootEmapId(10);
    // 11 is the id of the sub-map item on map 10, so the root is set first and the walk goes one
    // level down. The mask that Viewer hid is hidden again after this step.
    alerting->GetView()->TraverseEmap(11);
    alerting->GetView()->GetPlayer()->HideMask();
    alerting->SlotUpdateItemAlerting({ItemIdentifier(LAYOUT_ITEM_CAMERA, 1, 0)}, true, false);
    alerting->GetView()->SetFocus(true, true);
    Cell(page, grid, 0, 1, QStringLiteral("A sub-map walked into, a camera alerting"), alerting);

    // Not made by Viewer, because this window must have no map id, image or items.
    auto *missing = new EmapPreviewWidget(0, nullptr);
    missing->setFixedSize(640, 420);
    missing->GetView()->ShowNotExist(true);
    missing->setVisible(true);
    Cell(page, grid, 1, 0, QStringLiteral("A map that cannot be shown"), missing);
    return page;
}

}  // namespace EmapViewerSectionFile

static const GallerySection kEmapViewer(QStringLiteral("E-map viewer"), &EmapViewerSectionFile::ViewerPage);
