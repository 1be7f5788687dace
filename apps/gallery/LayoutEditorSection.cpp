// Gallery sections "Layout editor list", "Layout editor masks" and "Layout editor grid": the
// editor's layout list (type icons, the automatic layout pinned on top, the default layout's
// name marked) beside the form of an editable layout; the form in the states that cover its edit
// zone: the automatic layout's hint for a user who may add layouts (with the "add" link) and for
// one who may not, a layout the user may not edit, and a layout type the editor does not
// support; then the grid of a 4 x 4 layout with an expanded intercom, a wrapped long name and
// status texts, the same in preview mode (snapshots and the placeholders of each kind) and the
// cells a drop would fill highlighted; the customise grid with merged cells and its hint; the
// camera-group display's tree, its preview of a few and of 64 cameras and its empty state; the
// sequence display in an editor window, as its rotation list and as its preview. The stores come from the source-tree fixture; the rights
// are set for each form as it is built.

#include <QCoreApplication>
#include <QGridLayout>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QMouseEvent>
#include <QStandardItem>
#include <QTimer>
#include <QVBoxLayout>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/liveview/layouteditor/BaseLayoutEditor.h"
#include "apps/liveview/layouteditor/CustomizeLayoutDisplayWidget.h"
#include "apps/liveview/layouteditor/DragDropLayoutDisplayWidget.h"
#include "apps/liveview/layouteditor/GroupLayoutDisplayWidget.h"
#include "apps/liveview/layouteditor/LayoutGridButton.h"
#include "apps/liveview/layouteditor/SeqViewDisplayWidget.h"
#include "store/BorvLayoutInfo.h"
#include "apps/liveview/layouteditor/LayoutEditorLayoutPanel.h"
#include "apps/liveview/layouteditor/LayoutForm.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/BorvSortInfo.h"
#include "store/GlobalStore.h"
#include "store/BorvSrcList.h"
#include "storeutil/LayoutUtils.h"
#include "strings/StrTable.h"
#include "widget/itemview/BorvAddDelListViewModel.h"
#include "widget/testsupport/SrcTreeFixture.h"

namespace LayoutEditorSectionFile {

// Shared by every form on these pages, the sequence forms included; the layout list takes its
// height from it so that it lines up with the form beside it.
const QSize kFormSize(900, 520);

QLabel *Caption(const char *text, QWidget *parent)
{
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    label->setStyleSheet(QStringLiteral("font-weight: bold; padding-top: 8px;"));
    return label;
}

// Writes the rights into the global stores, not into a form, so each call holds for whatever is
// built after it until the next call. Call it after Init and before Form.
void SetRights(int userPriv, bool edit, bool add)
{
    GlobalStore::GetGlobalInfo()->SetUserPriv(userPriv);
    // One character stands for one right, and the sense is reversed: '1' denies and '0' allows.
    // SetRights(2, true, false) leaves position 25 at '0' (may edit) and puts '1' at position 26
    // (may not add); all other positions stay '0'.
    QString flags(67, QLatin1Char('0'));
    flags[25] = edit ? QLatin1Char('0') : QLatin1Char('1');
    flags[26] = add ? QLatin1Char('0') : QLatin1Char('1');
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), flags);
}

// Builds a channel whose item is the camera itself, so itemId and camId are equal, with status 1.
// Channel starts from this and overrides what differs for other kinds and states.
LayoutInfo::ChannelElement Camera(int id, int location, const char *name)
{
    LayoutInfo::ChannelElement e;
    e.itemType = LAYOUT_ITEM_CAMERA;
    e.itemId = id;
    e.camId = id;
    e.location = location;
    e.name = QString::fromUtf8(name);
    e.status = 1;
    return e;
}

// Gives every layout the same three channels, whatever its type. Location 2 is left out, so there
// is a gap between occupied cells, and camera 1 appears twice, at 0 and 3. Callers that need other
// channels build their own LayoutInfo.
LayoutInfo Layout(int id, const char *name, int type, int privilege)
{
    LayoutInfo layout;
    layout.id = id;
    layout.name = QString::fromUtf8(name);
    layout.type = type;
    layout.privilege = privilege;
    layout.channels = {Camera(1, 0, "Lobby"), Camera(2, 1, "Parking Lot"), Camera(1, 3, "Lobby")};
    return layout;
}

// A live-view form showing layout at position index of the list.
LayoutForm *Form(QWidget *parent, int index, const LayoutInfo &layout)
{
    // The e-map and source lists are loaded before the layout is selected, so they are in place
    // when its channels are shown. The stores and the rights must be set before this function is
    // called, as the form is filled from them.
    auto *form = new LayoutForm(parent, LAYOUT_APP_LIVEVIEW);
    form->setFixedSize(kFormSize);
    form->UpdateEmapList(false);
    form->LoadSrcList();
    form->LayoutSelected(index, layout);
    form->UpdateUi(layout, true);
    return form;
}

QWidget *ListPanel(QWidget *parent)
{
    // One list entry of the fixture. type picks the icon, and isDefault changes nothing but the
    // text colour.
    struct Row
    {
        int id;
        const char *name;
        int type;
        bool isDefault;
    };
    // The entries are not in display order: "auto" comes last here, and the sort and pin settings
    // below decide where each one appears.
    const Row rows[] = {{11, "Lobby and parking", 4, true}, {12, "Irregular", 6, false}, {13, "Custom", 9, false},
                        {14, "Entrances group", -2, false}, {16, "Tour", 0, false},  {17, "Alert watch", -3, false},
                        {19, "Sixteen", 16, false},         {0, "auto", 4, false}};
    auto *panel = new LayoutEditorLayoutPanel(parent, LAYOUT_APP_LIVEVIEW);
    panel->setFixedSize(242, kFormSize.height());
    const Skin *skin = GetSkinInstance();
    int index = 0;
    for (const Row &row : rows) {
        auto *item = new QStandardItem(QString::fromUtf8(row.name));
        item->setData(QColor(skin->GetString(SKIN_MODULE::GENERAL, row.isDefault ? SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR
                                                                              : SKIN_GENERAL::PRIMARY_TEXT_COLOR)),
                      Qt::ForegroundRole);
        // Only the row named "auto" is pinned, so it stays on top although "Alert watch" sorts
        // before it by name.
        item->setData(QString::fromUtf8(row.name) == QLatin1String("auto"), BorvAddDelListViewModel::BORV_ROLE_PINNED);
        // Only the height, taken from the skin, matters in this size hint; the width is left at 0.
        item->setData(QSize(0, skin->GetInt(SKIN_MODULE::BORV_ADD_DEL_GRID_PANEL,
                                            SKIN_BORV_ADD_DEL_GRID_PANEL::LIST_ITEM_HEIGHT)),
                      Qt::SizeHintRole);
        item->setData(QPixmap(LayoutUtils::GetLayoutIconPath(row.type, LAYOUT_APP_LIVEVIEW)), Qt::DecorationRole);
        // Keeps the entry's insertion position, which no longer matches its visible row after
        // sorting. It is read before index is advanced in SetItem below, so both use the same
        // number: layout 11 gets 0, layout 12 gets 1.
        item->setData(index, Qt::UserRole);
        item->setData(row.id, BORV_SORT_ROLE_ID);
        item->setData(QString::fromUtf8(row.name), BORV_SORT_ROLE_NAME);
        item->setData(row.type, BORV_SORT_ROLE_TYPE);
        panel->SetItem(index++, item);
    }
    panel->SetSortRole(BORV_SORT_ROLE_NAME);
    panel->SetSortOrder(Qt::AscendingOrder);
    // The row is found by layout id and only after the sort settings are made, because a position
    // in the table above says nothing about the row in the sorted list.
    panel->SetSelectItem(panel->GetItem(QVariant(12), BORV_SORT_ROLE_ID).row());
    return panel;
}

// Declared ahead of its definition because Init calls it.
void FillGroups();

// Every page fills the stores again when it is built; the camera groups come with them, so that
// a group page refreshed after a later page was built still finds its cameras.
void Init()
{
    // The global store has to exist before anything is put into it. The fixture's sources come
    // next, and FillGroups follows so that its own version of the camera groups is the last one
    // handed to the source list.
    GlobalStore::InitGlobalStore();
    SrcTreeFixture::FillSmall(false);
    FillGroups();
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
}

// The list and the form are not connected on this page. They agree only because ListPanel selects
// id 12 and the form is given a layout with the same id, name and type; change one and the other
// must follow.
QWidget *ListPage(QWidget *parent)
{
    Init();
    SetRights(1, true, true);
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->addWidget(Caption("Layout list (sorted by name) and an editable layout", page), 0, 0, 1, 2);
    grid->addWidget(ListPanel(page), 1, 0);
    grid->addWidget(Form(page, 2, Layout(12, "Irregular", 6, 3)), 1, 1);
    // The stretch goes to an empty row and an empty column, which take up spare space so that the
    // fixed-size widgets stay together at the top left.
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget *MaskPage(QWidget *parent)
{
    Init();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    // All four forms share one set of global rights, so each SetRights call has to stand directly
    // before the form it is meant for. Moving a form past the next call would show it with another
    // user's rights.
    SetRights(1, true, true);
    grid->addWidget(Caption("The automatic layout, the user may add layouts", page), 0, 0);
    grid->addWidget(Form(page, 0, Layout(0, "auto", 4, 3)), 1, 0);
    SetRights(2, true, false);
    grid->addWidget(Caption("The automatic layout, the user may not add layouts", page), 0, 1);
    grid->addWidget(Form(page, 0, Layout(0, "auto", 4, 3)), 1, 1);
    SetRights(4, false, false);
    grid->addWidget(Caption("A layout the user may not edit", page), 2, 0);
    // Two things are denied here: the user lacks the edit right, and the layout itself has
    // privilege 0 where the editable ones have 3.
    grid->addWidget(Form(page, 3, Layout(18, "Locked", 4, 0)), 3, 0);
    SetRights(1, true, true);
    grid->addWidget(Caption("A layout type the editor does not support", page), 2, 1);
    // Type 7 is the one that stands for an unsupported layout; the rights are fully granted again,
    // so they are not what blocks editing.
    grid->addWidget(Form(page, 4, Layout(30, "Strange", 7, 3)), 3, 1);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

// Takes the item id and the camera id separately, since they differ for items that are not
// cameras: "Till 1" is item 31 with camera 1, and "Side door" is item 91 with camera id 0.
LayoutInfo::ChannelElement Channel(int type, int id, int camId, int location, const char *name, int status)
{
    LayoutInfo::ChannelElement e = Camera(id, location, name);
    e.itemType = type;
    e.camId = camId;
    e.status = status;
    return e;
}

// A 4 x 4 layout: an intercom expanded over cells 0, 1, 4 and 5, cameras in several states, a
// door, a transaction device, a speaker, an e-map and a long name.
LayoutInfo GridLayout()
{
    LayoutInfo layout;
    layout.id = 40;
    layout.name = QStringLiteral("Front office");
    layout.type = 16;
    layout.privilege = 3;
    LayoutInfo::ChannelElement intercom = Channel(LAYOUT_ITEM_CAMERA, 11, 11, 0, "Door intercom", 1);
    intercom.deviceType = 128;
    // Location is the cell number, counted row by row from 0. Cells 1, 4 and 5 have no channel
    // because the intercom covers them; 14 and 15 are really empty, and GridPage uses these two as
    // drop targets.
    layout.channels = {intercom,
                       Channel(LAYOUT_ITEM_CAMERA, 1, 1, 2, "Gate", 1),
                       Channel(LAYOUT_ITEM_CAMERA, 3, 3, 3, "Attic", 3),
                       Channel(LAYOUT_ITEM_CAMERA, 12, 12, 6,
                               "Back yard camera above the loading bay door, north wall", 1),
                       Channel(LAYOUT_ITEM_CAMERA, 4, 4, 7, "Old camera", 7),
                       Channel(LAYOUT_ITEM_DOOR, 91, 0, 8, "Side door", 1),
                       Channel(LAYOUT_ITEM_POS, 31, 1, 9, "Till 1", 1),
                       Channel(LAYOUT_ITEM_IPSPEAKER, 41, 0, 10, "Hall speaker", 3),
                       Channel(LAYOUT_ITEM_EMAP, 1, 1, 11, "Site", 1),
                       Channel(LAYOUT_ITEM_IOMODULE, 21, 21, 12, "I/O box", 1),
                       Channel(LAYOUT_ITEM_CAMERA, 2, 2, 13, "Lobby", 1)};
    // There is one rectangle for each cell, and its index in the list is the cell number. x and y
    // are column and row, width and height count cells, and a covered cell has size 0 x 0. Cell 0
    // spans 2 x 2 and so hides cell 1 here and cells 4 and 5 in the loop.
    layout.customRects = {QRect(0, 0, 2, 2), QRect(1, 0, 0, 0)};
    for (int i = 2; i < 16; ++i) {
        // With four columns, cell 6 becomes QRect(2, 1, 1, 1), and the covered cell 4 becomes
        // QRect(0, 1, 0, 0). The loop adds 14 entries to the two above, which makes the 16 a type
        // 16 layout needs.
        layout.customRects.append(i == 4 || i == 5 ? QRect(i % 4, i / 4, 0, 0) : QRect(i % 4, i / 4, 1, 1));
    }
    return layout;
}

// Draws a plain coloured picture with its label in the middle, so that it can be seen which
// picture ended up in which cell.
QImage Snapshot(const QColor &colour, const char *label)
{
    QImage image(320, 180, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(28);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::fromUtf8(label));
    return image;
}

LayoutForm *GridForm(QWidget *parent, bool preview)
{
    LayoutForm *form = Form(parent, 2, GridLayout());
    if (preview) {
        // The ids match cameras in GridLayout. Cameras 2, 3 and 4 get no picture on purpose of the
        // page, which also shows placeholders.
        form->SetCamPreviewImage(0, 11, Snapshot(QColor(60, 90, 120), "Intercom"));
        form->SetCamPreviewImage(0, 1, Snapshot(QColor(40, 120, 80), "Gate"));
        form->SetCamPreviewImage(0, 12, Snapshot(QColor(120, 80, 40), "Back yard"));
        // Camera 1 and e-map 1 share the same number, so the e-map's picture goes in through its
        // own call and does not replace that of "Gate".
        form->SetEmapPreviewImage(0, 1, Snapshot(QColor(200, 200, 190), "Site plan"));
        form->SlotPreviewOnOff();
        // No server answers here: the pictures above stand for the answers.
    }
    return form;
}

QWidget *GridPage(QWidget *parent)
{
    Init();
    SetRights(1, true, true);
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->addWidget(Caption("Texts: an expanded intercom, states and a wrapped long name", page), 0, 0);
    grid->addWidget(GridForm(page, false), 1, 0);
    grid->addWidget(Caption("Preview: snapshots and the placeholders of each kind", page), 0, 1);
    grid->addWidget(GridForm(page, true), 1, 1);
    grid->addWidget(Caption("A drag over the grid: the cells the drop would fill", page), 2, 0);
    // This form needs its own instance, as the highlight set below would otherwise appear in the
    // text view above.
    LayoutForm *dragging = GridForm(page, false);
    grid->addWidget(dragging, 3, 0);
    DragDropLayoutDisplayWidget *display = dragging->GetGridDisplay();
    // The cells are made checkable first, then the two empty cells of the last row are
    // highlighted. No drag takes place; the drop style is set directly.
    display->SetAllGridCheckable(true);
    display->ShowDropTargetStyle({14, 15});
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);
    return page;
}


// A customise grid over the 4 x 4 layout with two merged blocks made by drags sent to its cells;
// withTip leaves the hint box up.
QWidget *CustomizeGrid(QWidget *parent, bool withTip)
{
    // The holder owns both the grid and the form. The form is never seen, but the grid is
    // constructed with it and takes its layout from there, so it has to live as long as the grid.
    auto *holder = new QWidget(parent);
    holder->setFixedSize(560, 360);
    LayoutInfo layout = GridLayout();
    // Removes the intercom's 2 x 2 block, so that the only merged cells are those made by the
    // drags below.
    layout.customRects.clear();
    LayoutForm *form = Form(holder, 2, layout);
    form->hide();
    auto *grid = new CustomizeLayoutDisplayWidget(form, holder);
    grid->setGeometry(0, 0, 560, 360);
    grid->SetLayout();
    // Plays a mouse drag from one cell to another. All three events go to the cell that was
    // pressed, as Qt itself does while a button is held, and sendEvent handles each before it
    // returns, so events on the stack are enough.
    const auto drag = [grid](int from, int to) {
        LayoutGridButton *pressed = grid->GridButton(from);
        const QPoint start = pressed->rect().center();
        // Mouse positions are local to the pressed cell, while geometry() and pos() are relative
        // to the parent. With cells of 140 x 90, cell 5 lies at (140, 90) and the centre of cell
        // 10 at (350, 225), which gives (210, 135).
        const QPoint end = grid->GridButton(to)->geometry().center() - pressed->pos();
        QMouseEvent press(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pressed, &press);
        // A move is caused by no button, but the left one must be listed as held, or it would not
        // count as a drag. In the release below it is the other way round.
        QMouseEvent move(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pressed, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pressed, &release);
    };
    // The two cells are opposite corners of the block. Cell 5 is column 1, row 1 and cell 10 is
    // column 2, row 2, so 5, 6, 9 and 10 merge; 3 to 7 merges two cells of the last column.
    drag(5, 10);
    drag(3, 7);
    if (withTip) {
        // The text is set before ResizeTip, so that the box is measured for the text it will show.
        grid->GetTipLabel()->setText(StrTable::LoadStr(StrTable::vtry_common_common_custom_layout_desc));
        grid->ResizeTip();
        grid->ShowTip();
    }
    return holder;
}

QWidget *CustomizePage(QWidget *parent)
{
    Init();
    SetRights(1, true, true);
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->addWidget(Caption("Customise: cells 5, 6, 9, 10 and 3, 7 merged", page), 0, 0);
    QWidget *merged = CustomizeGrid(page, false);
    grid->addWidget(merged, 1, 0);
    // The hint shows at the first show; this one is hidden once it is up.
    QTimer::singleShot(0, merged, [merged]() {
        // Runs from the event loop, after this function has returned. With merged as the timer's
        // context, the call is dropped if that widget is destroyed first.
        if (auto *customise = merged->findChild<CustomizeLayoutDisplayWidget *>()) {
            customise->HideTip();
        }
    });
    grid->addWidget(Caption("The hint at the first show", page), 0, 1);
    grid->addWidget(CustomizeGrid(page, true), 1, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

// Group 1 of the fixture with members of every status, and group 9 of 64 members.
void FillGroups()
{
    Json::Value groups(Json::objectValue);
    // Uses one number as both id and camIdOnRecServer, with crvId 0 throughout.
    const auto member = [](int id, const char *name, int status) {
        Json::Value camera(Json::objectValue);
        camera["id"] = id;
        camera["crvId"] = 0;
        camera["camIdOnRecServer"] = id;
        camera["name"] = name;
        camera["status"] = status;
        return camera;
    };
    Json::Value entrances(Json::objectValue);
    entrances["id"] = 1;
    entrances["crvId"] = 0;
    entrances["name"] = "Entrances";
    entrances["privilege"] = 3;
    // The statuses 1, 13 and 3 are mixed so that the preview has more than one kind of status
    // picture to show.
    for (const Json::Value &m : {member(1, "Gate", 1), member(2, "Lobby", 13), member(3, "Attic", 3),
                                 member(10, "Fish eye", 1), member(12, "Back yard", 1)}) {
        // The first append turns the missing "camList" into an array, so it needs no setup; "data"
        // below works the same way.
        entrances["camList"].append(m);
    }
    groups["data"].append(entrances);
    Json::Value many(Json::objectValue);
    many["id"] = 9;
    many["crvId"] = 0;
    many["name"] = "Whole site";
    many["privilege"] = 3;
    for (int i = 0; i < 64; ++i) {
        // Even positions are camera 1 and odd ones camera 12, 32 of each. These are the two ids
        // GroupForm supplies pictures for, so all 64 cells can show one.
        many["camList"].append(member(i % 2 == 0 ? 1 : 12, i % 2 == 0 ? "Gate" : "Back yard", 1));
    }
    groups["data"].append(many);
    GlobalStore::GetSrcList()->UpdateCamGroup(groups, false);
}

LayoutForm *GroupForm(QWidget *parent, int groupId, bool preview)
{
    // groupId decides which cameras are shown: 1 has five members, 9 has 64, and -1 matches no
    // group, which gives the empty state. The layout id and name stay the same in each case.
    LayoutInfo layout = Layout(14, "Entrances group", LAYOUT_TYPE_CAM_GROUP, 3);
    layout.camGrpId = groupId;
    LayoutForm *form = Form(parent, 4, layout);
    if (preview) {
        // Cameras 2, 3 and 10 of group 1 get no picture, which leaves them to the status pictures.
        form->SetCamPreviewImage(0, 1, Snapshot(QColor(40, 120, 80), "Gate"));
        form->SetCamPreviewImage(0, 12, Snapshot(QColor(120, 80, 40), "Back yard"));
        form->SlotPreviewOnOff();
    }
    return form;
}

QWidget *GroupPage(QWidget *parent)
{
    Init();
    SetRights(1, true, true);
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->addWidget(Caption("Camera group: the bound group's cameras", page), 0, 0);
    grid->addWidget(GroupForm(page, 1, false), 1, 0);
    grid->addWidget(Caption("Preview: snapshots and status pictures (5 cameras, 3 x 3)", page), 0, 1);
    grid->addWidget(GroupForm(page, 1, true), 1, 1);
    grid->addWidget(Caption("Preview of 64 cameras", page), 2, 0);
    grid->addWidget(GroupForm(page, 9, true), 3, 0);
    grid->addWidget(Caption("No group bound, preview", page), 2, 1);
    grid->addWidget(GroupForm(page, -1, true), 3, 1);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

// An editor window whose layout list is the page's own, without a server.
class GalleryEditor : public BaseLayoutEditor
{
public:
    GalleryEditor() : BaseLayoutEditor(LAYOUT_APP_LIVEVIEW, nullptr) {}
    // The three overrides do nothing, so no request is sent when the editor loads, saves or
    // deletes. Their callbacks are not called either; the list comes in through Open instead.
    void LoadLayout(bool) override {}
    void DoSaveLayout(QSharedPointer<BorvWebApiCallback>) override {}
    void DoDeleteLayout(const std::list<int> &, QSharedPointer<BorvWebApiCallback>) override {}
    void Open(const Json::Value &layouts, int preselect)
    {
        GetLayoutForm()->UpdateEmapList(false);
        GetLayoutForm()->LoadSrcList();
        // The layout to select and the load flag are set before the list is handed over, because
        // LoadLayoutListByJson is the step that uses them.
        SetInitSelectLayoutId(preselect);
        SetLoadDataFlags(LOAD_FLAG_LAYOUT_LIST);
        LoadLayoutListByJson(layouts);
    }
};

Json::Value SequenceLayouts()
{
    Json::Value list(Json::arrayValue);
    // Returns a reference to the copy inside the list, since changes to the local layout after
    // append would be lost. Each reference is used up before the next add call.
    const auto add = [&list](int id, const char *name, int type) -> Json::Value & {
        Json::Value layout(Json::objectValue);
        layout["id"] = id;
        layout["name"] = name;
        layout["type"] = type;
        layout["privilege"] = 3;
        layout["Channels"] = Json::Value(Json::arrayValue);
        list.append(layout);
        return list[list.size() - 1];
    };
    add(0, "auto", 4);
    Json::Value &lobby = add(11, "Lobby and parking", 4);
    const char *names[] = {"Gate", "Lobby", "Attic", "Back yard"};
    const int ids[] = {1, 2, 3, 12};
    // These four cameras fill the 2 x 2 layout 11, the first stop of the tour, and so are what the
    // sequence preview shows.
    for (int i = 0; i < 4; ++i) {
        Json::Value channel(Json::objectValue);
        channel["itemType"] = 0;
        channel["location"] = i;
        channel["idOnHost"] = ids[i];
        channel["id"] = ids[i];
        channel["crvId"] = 0;
        channel["name"] = names[i];
        lobby["Channels"].append(channel);
    }
    add(12, "Warehouse", 9);
    add(13, "Entrances group", LAYOUT_TYPE_CAM_GROUP)["camGrpId"] = 1;
    add(14, "Sixteen", 16);
    Json::Value &tour = add(20, "Night tour", LAYOUT_TYPE_SEQUENCE);
    tour["interval"] = 10;
    int location = 0;
    // The entries of a sequence are layouts, not cameras: idOnHost holds the id of a layout added
    // above, and location gives its place in the rotation, from 0 to 3.
    for (int id : {11, 12, 13, 14}) {
        Json::Value channel(Json::objectValue);
        channel["itemType"] = 6;
        channel["location"] = location++;
        channel["idOnHost"] = id;
        tour["Channels"].append(channel);
    }
    return list;
}

QWidget *SequenceEditor(QWidget *parent, bool preview)
{
    // The same layouts go to two places: the global layout store here and the editor's own list
    // through Open. The store is filled first, so that the tour's entries can be looked up by id
    // when the tour is selected.
    Json::Value data(Json::objectValue);
    data["layout"] = SequenceLayouts();
    GlobalStore::GetLayoutInfo()->LoadLiveviewLayoutListDone(true, data, Json::Value(), QSharedPointer<Destructible>());
    auto *editor = new GalleryEditor;
    // Qt::Widget makes the editor a child instead of a window of its own, and the parent now
    // deletes it.
    editor->setParent(parent, Qt::Widget);
    editor->hide();
    // Id 20 is "Night tour", so the form opens on the sequence.
    editor->Open(SequenceLayouts(), 20);
    // The form alone is shown; the hidden editor stays its editor.
    LayoutForm *shown = editor->GetLayoutForm();
    shown->setParent(parent);
    shown->setFixedSize(kFormSize);
    // Pictures are given for three of the four cameras of layout 11; camera 3, "Attic", has none.
    if (preview) {
        LayoutForm *form = editor->GetLayoutForm();
        form->SetCamPreviewImage(0, 1, Snapshot(QColor(40, 120, 80), "Gate"));
        form->SetCamPreviewImage(0, 2, Snapshot(QColor(60, 90, 120), "Lobby"));
        form->SetCamPreviewImage(0, 12, Snapshot(QColor(120, 80, 40), "Back yard"));
        form->SlotPreviewOnOff();
    }
    return shown;
}

QWidget *SequencePage(QWidget *parent)
{
    Init();
    SetRights(1, true, true);
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->addWidget(Caption("Sequence: the rotation list", page), 0, 0);
    grid->addWidget(SequenceEditor(page, false), 1, 0);
    grid->addWidget(Caption("Sequence preview: the first entry's layout", page), 2, 0);
    grid->addWidget(SequenceEditor(page, true), 3, 0);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

}  // namespace LayoutEditorSectionFile

// Built during static initialisation, when no QApplication exists yet, so it is given the page as
// a function pointer and not as a finished widget.
static const GallerySection kLayoutEditorList(QStringLiteral("Layout editor list"), &LayoutEditorSectionFile::ListPage);
static const GallerySection kLayoutEditorMasks(QStringLiteral("Layout editor masks"),
                                               &LayoutEditorSectionFile::MaskPage);
static const GallerySection kLayoutEditorGrid(QStringLiteral("Layout editor grid"), &LayoutEditorSectionFile::GridPage);
static const GallerySection kLayoutEditorCustomize(QStringLiteral("Layout editor customise"),
                                                   &LayoutEditorSectionFile::CustomizePage);
static const GallerySection kLayoutEditorSequence(QStringLiteral("Layout editor sequence"),
                                                  &LayoutEditorSectionFile::SequencePage);
static const GallerySection kLayoutEditorGroup(QStringLiteral("Layout editor camera group"),
                                               &LayoutEditorSectionFile::GroupPage);
