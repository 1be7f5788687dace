/*
 * Builds a page of e-map cells, analytics task cells, traversal buttons and a sheet of map items,
 * fed with made-up records and states instead of server data. The add-on services are switched on
 * in the global store first, then the cells are built and driven through the calls that deliver
 * live states. Records and states are matched by item type and id, so the numbers in a cell's item
 * list and in its status calls must agree. Some captions are put together from what the finished
 * cell reports, so they tell its real state and not the expected one.
 */
#include "player/gallery/EmapCellsPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/VTRYJson.h"
#include "player/BorvPlayer.h"
#include "player/camera/CameraUtils.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/emap/EmapItemWidget.h"
#include "player/emap/EmapViewWidget.h"
#include "player/view/BorvEmapView.h"
#include "player/view/BorvIvaView.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/GlobalStore.h"

namespace EmapCellsPageFile {

// A floor plan: rooms framed by walls on a light floor.
QImage FloorPlan()
{
    // A new QImage has undefined pixels, so the fill has to come before the walls are drawn.
    // Neighbouring rooms share an edge, for example x = 220 between the upper two, so their walls
    // coincide.
    QImage image(480, 320, QImage::Format_RGB32);
    image.fill(QColor(0xF2, 0xEF, 0xE6));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0x5B, 0x67, 0x70), 4));
    for (const QRect &room : {QRect(20, 20, 200, 140), QRect(220, 20, 240, 140), QRect(20, 160, 440, 140)}) {
        painter.drawRect(room);
    }
    return image;
}

// The position is written under both pairs of keys with the same values. The unique id is just the
// id, so two items of one map should not be given the same id.
Json::Value Item(int type, int id, int crvId, const char *name, int x, int y)
{
    Json::Value item;
    item["type"] = type;
    item["id"] = id;
    item["uniqueId"] = id;
    item["crvId"] = crvId;
    item["name"] = name;
    item["x"] = x;
    item["y"] = y;
    item["iconCenterX"] = x;
    item["iconCenterY"] = y;
    return item;
}

CameraStatusInfo CameraStatus(int id, int conn)
{
    CameraStatusInfo status(ItemIdentifier(LAYOUT_ITEM_CAMERA, id, 0));
    status.connStatus = conn;
    return status;
}

BorvEmapView *WalkingCell(QWidget *parent)
{
    auto *cell = qobject_cast<BorvEmapView *>(BorvBaseView::CreateView(VIEW_TYPE_EMAP, parent));
    cell->setFixedSize(520, 380);
    // Building > Floor 1 > Room 101, back on Floor 1: both buttons apply.
    cell->SetRootEmapId(10);
    // The ids are 10 for the building, 11 for Floor 1 and 12 for Room 101. Going on to 12 and then
    // one step back leaves 11 as the current map, with 10 behind it and 12 ahead; stopping at 11
    // would leave nothing ahead.
    cell->TraverseEmap(11);
    cell->TraverseEmap(12);
    cell->SlotEmapPrev();
    EmapViewWidget *viewer = cell->GetEmapViewer();
    viewer->SetImage(FloorPlan());
    // The items have to exist before the calls below, because states, alerts and the selection are
    // applied to the items the view holds at that time. The first number is the item type: 0
    // camera, 1 sub-map, 2 door, 3 I/O module, 5 speaker.
    viewer->SetViewItemsAndAttr({Item(0, 1, 0, "Front camera", 110, 80), Item(0, 2, 0, "Lobby camera", 330, 70),
                                 Item(0, 3, 0, "Yard camera", 400, 120), Item(3, 21, 0, "Lobby IO", 300, 120),
                                 Item(2, 31, 0, "Main door", 240, 280), Item(5, 41, 0, "Hall speaker", 60, 250),
                                 Item(1, 12, 0, "Room 101", 420, 250)},
                                false, false);
    cell->UpdateCamStatus(CameraStatus(1, 1));
    // Connection status 5 is what makes the lobby camera appear disabled; the other two cameras
    // get 1, the normal state.
    cell->UpdateCamStatus(CameraStatus(2, 5));
    cell->UpdateCamStatus(CameraStatus(3, 1));
    IoModuleStatusInfo io(ItemIdentifier(LAYOUT_ITEM_IOMODULE, 21, 0));
    io.status = 1;
    cell->UpdateIoModuleStatus(io);
    viewer->UpdateItemStatus(ItemIdentifier(LAYOUT_ITEM_DOOR, 31, 0), 1);
    // The returned set is dropped; the call is made for its effect, which is to mark camera 3, the
    // yard camera, as alerting.
    cell->GetIntersectedAlertItemSet({ItemIdentifier(LAYOUT_ITEM_CAMERA, 3, 0)});
    cell->SlotHighlightSelect(ItemIdentifier(LAYOUT_ITEM_CAMERA, 1, 0));
    cell->GetPlayer()->HideMask();
    cell->SlotUpdateEmapName(QStringLiteral("Floor 1"));
    cell->ShowInfoBar(true);
    cell->SetFocus(true, true);
    return cell;
}

// No image and no items are set here, so the cell has nothing but its message to show. Background
// style 1 is the black one.
BorvEmapView *MissingMapCell(QWidget *parent)
{
    auto *cell = qobject_cast<BorvEmapView *>(BorvBaseView::CreateView(VIEW_TYPE_EMAP_PREVIEW, parent));
    cell->setFixedSize(300, 200);
    cell->SlotPlayerBgColorChanged(1);
    cell->ShowNotExist(true);
    return cell;
}

// The task status is a plain number: the page passes 1 for a running task and 5 for one out of its
// schedule. The camera reported normal below has id 1, the same as in the media info, so the
// status belongs to this cell's camera.
BorvIvaView *TaskCell(QWidget *parent, const char *name, int taskStatus)
{
    auto *cell = qobject_cast<BorvIvaView *>(BorvBaseView::CreateView(VIEW_TYPE_IVA, parent));
    cell->setFixedSize(300, 200);
    sMediaInfo info;
    info.itemType = LAYOUT_ITEM_IVA_TASK;
    info.cameraId = 1;
    info.lvInfo.itemId = 71;
    // No stream: the cell shows the state of its task and camera only.
    cell->GetPlayer()->SetMediaInfo(info);
    cell->GetPlayer()->HideMask();
    cell->SetVaTaskSts(taskStatus);
    cell->UpdateCamStatus(CameraStatus(1, 1));
    cell->SetInfoBarTitle(QString::fromLatin1(name), QString());
    cell->ShowInfoBar(true);
    return cell;
}

// One item of every kind in every state, at the normal and the small size, as a map draws it.
QGroupBox *ItemSheet()
{
    // Lays out a table with a row for each of the 12 kinds and a column for each of the 6 states.
    // Each cell holds a normal and a small item, which makes 144 item widgets.
    auto *box = new QGroupBox(QStringLiteral("E-map items (normal size, then small)"));
    box->setStyleSheet(QStringLiteral("QGroupBox { background: #767B80; color: #FFFFFF; }"));
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(6);
    // Each record carries only the keys that matter for its kind. The two camera rows with a
    // direction differ in that key alone, and the input and output rows are I/O module records
    // with a port added.
    const struct
    {
        const char *caption;
        const char *record;
    } kinds[] = {
        {"camera", R"({"type": 0, "id": 1, "direction": 4})"},
        {"camera north", R"({"type": 0, "id": 1, "direction": 2})"},
        {"fisheye", R"({"type": 0, "id": 1, "deviceType": 8})"},
        {"intercom", R"({"type": 0, "id": 1, "deviceType": 128})"},
        {"input", R"({"type": 3, "id": 21, "portIdx": 0, "portType": 3})"},
        {"output", R"({"type": 3, "id": 21, "portIdx": 1, "portType": 1})"},
        {"door", R"({"type": 2, "id": 31})"},
        {"I/O module", R"({"type": 3, "id": 21})"},
        {"sub-map", R"({"type": 1, "id": 11})"},
        {"POS", R"({"type": 4, "id": 61})"},
        {"speaker", R"({"type": 5, "id": 41})"},
        {"group", R"({"type": 6, "id": 51})"},
    };
    // The status number is cast to EMAP_ITEM_STATUS, so it must be a value of that enumeration.
    // Selection and alerting are set apart from it, and the alerting column is selected as well.
    const struct
    {
        const char *caption;
        int status;
        bool selected;
        bool alerting;
    } states[] = {{"normal", 0, false, false},       {"disabled", 1, false, false}, {"offline", 2, false, false},
                  {"server offline", 3, false, false}, {"selected", 0, true, false},  {"alerting", 0, true, true}};
    // Column 0 is kept for the kind captions and row 0 for the state heads, so both counters start
    // at 1, and the column goes back to 1 for each kind.
    int column = 1;
    for (const auto &state : states) {
        auto *head = new QLabel(QString::fromLatin1(state.caption));
        head->setStyleSheet(QStringLiteral("color: #FFFFFF;"));
        grid->addWidget(head, 0, column++);
    }
    int row = 1;
    for (const auto &kind : kinds) {
        auto *caption = new QLabel(QString::fromLatin1(kind.caption));
        caption->setStyleSheet(QStringLiteral("color: #FFFFFF;"));
        grid->addWidget(caption, row, 0);
        column = 1;
        for (const auto &state : states) {
            auto *cell = new QWidget();
            auto *pair = new QHBoxLayout(cell);
            pair->setContentsMargins(0, 0, 0, 0);
            for (bool small : {false, true}) {
                Json::Value record;
                VTRYJson::Parse(kind.record, record);
                auto *item = new EmapItemWidget(cell, EMAP_VIEW_MODE_LIVEVIEW);
                // Has to come first, since the type and the direction used for the icon below are
                // read back from the item.
                item->SetItemData(record);
                // Names are hidden, as the records have none; only the size differs within a pair.
                item->SetAttr(true, small);
                // A record without a direction falls back to 7; the "camera north" row passes its
                // own 2.
                item->SetIcon(item->GetType(), JsonIn(item->GetItemData(), "direction", 7), -1);
                item->SetTextPos(0);
                item->UpdateEmapItemStatus(static_cast<EMAP_ITEM_STATUS>(state.status));
                item->setChecked(state.selected);
                item->SetAlerting(state.alerting);
                pair->addWidget(item, 0, Qt::AlignCenter);
            }
            grid->addWidget(cell, row, column++);
        }
        ++row;
    }
    return box;
}

// The layout makes the widget a child of the box, so cells created with a null parent get their
// owner here.
QWidget *Captioned(QWidget *widget, const QString &caption)
{
    auto *box = new QWidget();
    auto *column = new QVBoxLayout(box);
    column->addWidget(widget);
    column->addWidget(new QLabel(caption));
    return box;
}

}  // namespace EmapCellsPageFile

using namespace EmapCellsPageFile;

QWidget *MakeEmapCellsPage()
{
    // The add-ons of the map's devices are on, as a signed-in server reports them.
    GlobalStore::InitGlobalStore();
    // Done before any cell is built, so that items of these add-ons find their service enabled
    // when they are created and updated.
    for (ADDON_SERVICE service : {ADDON_SERVICE_DOOR, ADDON_SERVICE_IOMODULE, ADDON_SERVICE_TRANSACTIONS,
                                  ADDON_SERVICE_IPSPEAKER}) {
        GlobalStore::GetAppsStatus()->SetServiceStatus(service, true);
    }
    auto *page = new QWidget();
    auto *row = new QHBoxLayout(page);

    auto *emapBox = new QGroupBox(QStringLiteral("E-map cells"));
    auto *emapColumn = new QVBoxLayout(emapBox);
    emapColumn->addWidget(Captioned(WalkingCell(nullptr),
                                    QStringLiteral("Floor 1 in a walk (focused): front camera selected, lobby camera "
                                                   "disabled, yard camera alerting, I/O module and door normal")));
    emapColumn->addWidget(
        Captioned(MissingMapCell(nullptr), QStringLiteral("viewer cell: a map without image")));
    row->addWidget(emapBox);

    auto *rightColumn = new QVBoxLayout();
    auto *taskBox = new QGroupBox(QStringLiteral("Analytics task cells"));
    auto *taskColumn = new QVBoxLayout(taskBox);
    // The cell is kept in a variable because the caption asks its panel whether it is shown, which
    // can be answered only after the states have been applied.
    BorvIvaView *running = TaskCell(nullptr, "Door count (running)", 1);
    taskColumn->addWidget(Captioned(running, QStringLiteral("task running: analytics panel %1")
                                                 .arg(running->GetVAPanel()->IsShownByView() ? "shown" : "hidden")));
    BorvIvaView *stopped = TaskCell(nullptr, "Door count (out of schedule)", 5);
    // The calls to arg fill the placeholders in order: the camera status goes into %1 and the
    // panel's state into %2.
    taskColumn->addWidget(Captioned(stopped, QStringLiteral("task stopped, camera normal: status %1, panel %2")
                                                 .arg(stopped->GetLatestCameraStatus())
                                                 .arg(stopped->GetVAPanel()->IsShownByView() ? "shown" : "hidden")));
    rightColumn->addWidget(taskBox);

    auto *buttonBox = new QGroupBox(QStringLiteral("Traversal buttons"));
    auto *grid = new QGridLayout(buttonBox);
    QString pattern;
    // The check lets the page be built without a skin; the pattern then holds no path, and the
    // buttons show just their background and border.
    if (Skin *skin = GetSkinInstance()) {
        pattern = skin->GetPath(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::BTN_EMAP_TRAVERSE);
    }
    int column = 0;
    for (const char *state : {"normal", "hover", "pressed"}) {
        grid->addWidget(new QLabel(QString::fromLatin1(state)), 0, column);
        // Each state has a column with its name in row 0; the back button goes into row 1 and the
        // next button into row 2.
        int r = 1;
        for (const char *direction : {"back", "next"}) {
            auto *button = new QLabel();
            // Uses the size constants of the real cell, so these samples follow when the buttons
            // there change size.
            button->setFixedSize(BorvEmapView::kTraverseBtnWidth, BorvEmapView::kTraverseBtnHeight);
            button->setAlignment(Qt::AlignCenter);
            button->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 0.5); border: 1px solid #C8CDD1;"));
            // Both placeholders of the path are filled in one call, direction first and state
            // second; the first sample gets "back" and "normal".
            button->setPixmap(QPixmap(pattern.arg(QLatin1String(direction), QLatin1String(state))));
            grid->addWidget(button, r++, column);
        }
        ++column;
    }
    rightColumn->addWidget(buttonBox);
    rightColumn->addWidget(ItemSheet());
    rightColumn->addStretch();
    row->addLayout(rightColumn);
    return page;
}
