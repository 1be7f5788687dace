// The camera-group display without a server: binding, replacing and unbinding a group by drops
// and drags sent to the widgets (only camera-group rows bind; a drag-out that lands nowhere keeps
// the group), drags of other scopes, the edit-mode tree and its icons, and the preview grid by
// member count with its snapshots and tool tips.
#include <QtTest>

#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QStackedWidget>
#include <QTreeWidgetItem>

#include <json/json.h>

#include <memory>

#include "apps/liveview/layouteditor/GroupLayoutDisplayWidget.h"
#include "apps/liveview/layouteditor/GroupPreviewWidget.h"
#include "apps/liveview/layouteditor/GrpCamListTreeWidget.h"
#include "apps/liveview/layouteditor/GrpLayoutDragHoverWidget.h"
#include "apps/liveview/layouteditor/LayoutForm.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/WidgetUtils.h"
#include "widget/srctree/BorvSrcListWidget.h"
#include "widget/srctree/BorvSrcTreeWidget.h"
#include "widget/testsupport/SrcTreeFixture.h"

namespace {

// Sends synthetic drag and drop events to a group display and then checks the display, its form
// and the form's source tree. Open() builds a LayoutForm holding a camera-group layout and a
// TestDisplay working on that form; SelectRows() picks rows in the form's tree, and Drop() sends
// events whose data names no row, so the selection decides what gets bound. Drags in the other
// direction reach TestDisplay::RunDrag(), which returns a prepared outcome. The preview tests
// build their own GroupPreviewWidget and read the groups that FillGroups() put into the global
// store.
const char kScope[] = "scope-g";

// One number serves as both id and camIdOnRecServer. The record carries no device type, so the 8
// that editTree() finds on Fish eye does not come from here.
Json::Value Member(int id, int crvId, const QString &name, int status)
{
    Json::Value camera(Json::objectValue);
    camera["id"] = id;
    camera["crvId"] = crvId;
    camera["camIdOnRecServer"] = id;
    camera["name"] = name.toStdString();
    camera["status"] = status;
    return camera;
}

// Groups 1 "Entrances" (Gate, Lobby, Attic and Fish eye of the host) and 2 "Docks" (one camera),
// and group 9 of n generated members.
void FillGroups(int generated)
{
    Json::Value groups(Json::objectValue);
    Json::Value entrances(Json::objectValue);
    entrances["id"] = 1;
    entrances["crvId"] = 0;
    entrances["name"] = "Entrances";
    entrances["privilege"] = 3;
    entrances["camList"].append(Member(1, 0, "Gate", 1));
    entrances["camList"].append(Member(2, 0, "Lobby", 13));
    entrances["camList"].append(Member(3, 0, "Attic", 3));
    entrances["camList"].append(Member(10, 0, "Fish eye", 1));
    groups["data"].append(entrances);
    Json::Value docks(Json::objectValue);
    docks["id"] = 2;
    docks["crvId"] = 0;
    docks["name"] = "Docks";
    docks["privilege"] = 3;
    docks["camList"].append(Member(12, 0, "Back yard", 1));
    groups["data"].append(docks);
    Json::Value many(Json::objectValue);
    many["id"] = 9;
    many["crvId"] = 0;
    many["name"] = "Many";
    many["privilege"] = 3;
    // Made an array up front: with generated 0 the loop appends nothing, and camList would be
    // missing instead of empty.
    many["camList"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < generated; ++i) {
        // Ids start at 500, clear of the named cameras, and the name carries the position: with 70
        // members the last one is id 569, named "M69".
        many["camList"].append(Member(500 + i, 0, QStringLiteral("M%1").arg(i), 1));
    }
    groups["data"].append(many);
    GlobalStore::GetSrcList()->UpdateCamGroup(groups, true);
}

// A display whose drag-out ends where the test says.
class TestDisplay : public GroupLayoutDisplayWidget
{
public:
    explicit TestDisplay(LayoutForm *form) : GroupLayoutDisplayWidget(form, nullptr) {}
    // Takes the place of a real drag, which would wait for the pointer. It copies the offered
    // formats and the item id while the drag object is at hand, then reports the prepared drop
    // target and action as the outcome.
    Qt::DropAction RunDrag(QDrag *drag, QObject *&target) override
    {
        ++drags;
        formats = drag->mimeData()->formats();
        itemId = drag->mimeData()->data(QStringLiteral("ItemId"));
        target = dropTarget;
        return action;
    }
    // With the defaults, no target and IgnoreAction, a drag ends as if released where nothing
    // takes it. A test sets both members before StartDragOut() to choose another ending.
    QObject *dropTarget = nullptr;
    Qt::DropAction action = Qt::IgnoreAction;
    int drags = 0;
    QStringList formats;
    QByteArray itemId;
};

}  // namespace

// QtTest runs init() before and cleanup() after each test function and each of its data rows, so
// tests share no groups, form or display. m_display is declared after m_form, so it is also
// destroyed first and never outlives the form it was given.
class TestGroupLayoutDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bindReplaceAndUnbind();
    void onlyGroupRowsBind();
    void dragOut();
    void dropsOfOtherScopes();
    void editTree();
    void cameraIcons_data();
    void cameraIcons();
    void previewGrid_data();
    void previewGrid();
    void snapshotScaling();

private:
    void Open(int groupId);
    void SelectRows(const QStringList &names);
    bool Drop(const QByteArray &scope = kScope, bool fromTree = true);

    std::unique_ptr<LayoutForm> m_form;
    std::unique_ptr<TestDisplay> m_display;
};

void TestGroupLayoutDisplay::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    GlobalStore::InitGlobalStore();
}

void TestGroupLayoutDisplay::init()
{
    // The cameras of the small tree come first, then the groups that refer to them. 70 generated
    // members are more than the 64 cells a preview shows, which the "seventy" row of previewGrid()
    // needs.
    SrcTreeFixture::FillSmall(false);
    FillGroups(70);
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
}

void TestGroupLayoutDisplay::cleanup()
{
    // The display goes first because it was built on the form.
    m_display.reset();
    m_form.reset();
}

// Starts over with a new form and display. A groupId of -1 stands for a layout that never had a
// group, and 77 in the tests for a group the store does not know. As the display is new, its drag
// counter starts at 0 again.
void TestGroupLayoutDisplay::Open(int groupId)
{
    m_display.reset();
    m_form.reset(new LayoutForm(nullptr, LAYOUT_APP_LIVEVIEW));
    m_form->resize(1000, 600);
    m_form->LoadSrcList();
    LayoutInfo layout;
    layout.id = 41;
    layout.type = LAYOUT_TYPE_CAM_GROUP;
    layout.privilege = 3;
    layout.camGrpId = groupId;
    m_form->LayoutSelected(1, layout);
    m_form->UpdateUi(layout, true);
    // A display of the test's own, separate from those the form makes for itself; what it binds is
    // read back from the form.
    m_display.reset(new TestDisplay(m_form.get()));
    m_display->SetDragScopeId(kScope);
    m_display->resize(600, 400);
    m_display->UpdateLayoutAndText();
}

void TestGroupLayoutDisplay::SelectRows(const QStringList &names)
{
    BorvSrcTreeWidget *tree = m_form->GetSrcListWidget()->GetTree();
    tree->clearSelection();
    for (const QString &name : names) {
        QTreeWidgetItem *row = SrcTreeFixture::FindRow(tree, name);
        // A failed check here leaves this helper but not the calling test, which goes on with the
        // rows selected so far.
        QVERIFY2(row, qPrintable(name));
        row->setSelected(true);
    }
}

// Plays one drag over the display and tells whether it was taken to the end: the enter event
// accepted, the overlay in its hover state, the drop accepted and the hover state gone again.
// SelectRows() has to run before it.
bool TestGroupLayoutDisplay::Drop(const QByteArray &scope, bool fromTree)
{
    QMimeData mime;
    if (fromTree) {
        // An empty value is enough: the presence of the format marks a drag from the source tree.
        mime.setData(QStringLiteral("DragFromSrcList"), QByteArray());
    }
    mime.setData(QStringLiteral("DragScopeId"), scope);
    const QPoint at(50, 50);
    QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_display.get(), &enter);
    // A refused enter ends the drag here, as Qt sends no drop to a widget that did not accept the
    // enter.
    if (!enter.isAccepted()) {
        return false;
    }
    if (!m_display->GetOverlay()->IsDragHover()) {
        return false;
    }
    QDropEvent drop(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_display.get(), &drop);
    return drop.isAccepted() && !m_display->GetOverlay()->IsDragHover();
}

void TestGroupLayoutDisplay::bindReplaceAndUnbind()
{
    Open(-1);
    // Without a group the camera tree is still the page shown, just with no rows.
    QCOMPARE(m_display->GetStack()->currentWidget(), m_display->GetCamTree());
    QCOMPARE(m_display->GetCamTree()->topLevelItemCount(), 0);
    BorvSrcTreeWidget *tree = m_form->GetSrcListWidget()->GetTree();
    QVERIFY(!SrcTreeFixture::FindRow(tree, QStringLiteral("Entrances"))->isHidden());

    LayoutInfo::ChannelElement stray;
    stray.itemType = LAYOUT_ITEM_CAMERA;
    stray.itemId = 1;
    // A camera left over in the channel list, put in by hand so that the empty list after the drop
    // shows that binding a group clears it.
    m_form->ChannelListRef().append(stray);
    SelectRows({QStringLiteral("Entrances")});
    QVERIFY(Drop());
    QCOMPARE(m_form->GetCamGrpId(), 1);
    QVERIFY(m_form->GetChannelList().isEmpty());
    QCOMPARE(m_display->GetBoundGroup().name, QStringLiteral("Entrances"));
    QVERIFY(SrcTreeFixture::FindRow(tree, QStringLiteral("Entrances"))->isHidden());
    QVERIFY(m_form->IsDirty());

    // A second group replaces the first, which the tree lists again.
    SelectRows({QStringLiteral("Docks")});
    QVERIFY(Drop());
    QCOMPARE(m_form->GetCamGrpId(), 2);
    QVERIFY(SrcTreeFixture::FindRow(tree, QStringLiteral("Docks"))->isHidden());
    QVERIFY(!SrcTreeFixture::FindRow(tree, QStringLiteral("Entrances"))->isHidden());

    m_display->SlotDropToSrcList();
    // Unbinding leaves 0, not the -1 the layout opened with, so both values stand for "no group".
    QCOMPARE(m_form->GetCamGrpId(), 0);
    QCOMPARE(m_display->GetCamTree()->topLevelItemCount(), 0);
    QVERIFY(!SrcTreeFixture::FindRow(tree, QStringLiteral("Docks"))->isHidden());
}

void TestGroupLayoutDisplay::onlyGroupRowsBind()
{
    Open(2);
    // A row of another kind (a camera row with the id of a group) selected alone changes nothing.
    BorvSrcTreeWidget *tree = m_form->GetSrcListWidget()->GetTree();
    auto *other = new QTreeWidgetItem;
    other->setData(0, Qt::EditRole, QStringLiteral("Not a group"));
    // Column 1 holds the kind of a row and column 3 its id. Kind 0 differs from the 10 of a group
    // row, while id 9 is the id of "Many", so a check of the id alone would bind group 9.
    other->setData(1, Qt::EditRole, 0);
    other->setData(3, Qt::EditRole, 9);
    // Placed at the top, so that it comes before the group rows when several rows are selected.
    tree->insertTopLevelItem(0, other);
    tree->clearSelection();
    other->setSelected(true);
    Drop();
    QCOMPARE(m_form->GetCamGrpId(), 2);
    // With rows of several kinds the first camera-group row binds.
    SelectRows({QStringLiteral("Entrances"), QStringLiteral("Many")});
    // Selected after SelectRows(), which clears the selection first. The rows are now the foreign
    // one, Entrances and Many, and group 1 is expected.
    other->setSelected(true);
    QVERIFY(Drop());
    QCOMPARE(m_form->GetCamGrpId(), 1);
    // Nothing selected: nothing happens.
    SelectRows({});
    Drop();
    QCOMPARE(m_form->GetCamGrpId(), 1);
}

void TestGroupLayoutDisplay::dragOut()
{
    Open(1);
    QWidget *tree = m_form->GetSrcListWidget()->GetTree();

    // Ending outside the client keeps the group, even with another group selected.
    SelectRows({QStringLiteral("Docks")});
    m_display->StartDragOut();
    QCOMPARE(m_display->drags, 1);
    // The drag carries the bound group 1, not the selected Docks, whose id is 2.
    QCOMPARE(m_display->itemId, QByteArray("1"));
    for (const char *format : {"DragScopeId", "DragFromLayoutDisplay", "ItemName", "ItemType", "ItemCrvId", "ItemId",
                               "ItemSelectedCount"}) {
        QVERIFY2(m_display->formats.contains(QString::fromLatin1(format)), format);
    }
    QCOMPARE(m_form->GetCamGrpId(), 1);

    // Dropped onto the display itself: nothing changes.
    m_display->dropTarget = m_display.get();
    // The action is now a move, as it is for the tree below, so the target alone makes the
    // difference between keeping and unbinding the group.
    m_display->action = Qt::MoveAction;
    m_display->StartDragOut();
    QCOMPARE(m_form->GetCamGrpId(), 1);

    // Moved onto the tree: unbound and listed again.
    m_display->dropTarget = tree;
    m_display->StartDragOut();
    QCOMPARE(m_form->GetCamGrpId(), 0);
    QVERIFY(!SrcTreeFixture::FindRow(m_form->GetSrcListWidget()->GetTree(), QStringLiteral("Entrances"))->isHidden());

    // Nothing bound, or a group without cameras: no drag.
    m_display->StartDragOut();
    // Still 3 from the three drags above: with group 0 bound, RunDrag() is not reached.
    QCOMPARE(m_display->drags, 3);
    Open(77);
    m_display->StartDragOut();
    QCOMPARE(m_display->drags, 0);
}

void TestGroupLayoutDisplay::dropsOfOtherScopes()
{
    Open(-1);
    SelectRows({QStringLiteral("Entrances")});
    // A false result means the drag ended at the enter event or without the hover state, so no
    // drop event was sent.
    QVERIFY(!Drop("other"));
    QVERIFY(!Drop(kScope, false));  // not from the tree
    QCOMPARE(m_form->GetCamGrpId(), -1);
}

void TestGroupLayoutDisplay::editTree()
{
    Open(1);
    GrpCamListTreeWidget *tree = m_display->GetCamTree();
    QCOMPARE(m_display->GetStack()->currentWidget(), tree);
    QCOMPARE(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *group = tree->topLevelItem(0);
    QVERIFY(group->isExpanded());
    QCOMPARE(group->data(0, Qt::EditRole).toString(), QStringLiteral("Entrances"));
    // 10 is the kind of a camera-group row; onlyGroupRowsBind() uses 0 for a row of another kind.
    QCOMPARE(group->data(1, Qt::EditRole).toInt(), 10);
    QCOMPARE(group->data(3, Qt::EditRole).toInt(), 1);
    QCOMPARE(group->childCount(), 4);
    QCOMPARE(group->child(1)->data(0, Qt::EditRole).toString(), QStringLiteral("Lobby"));
    QCOMPARE(group->child(0)->data(24, Qt::EditRole).toInt(), 1);
    QCOMPARE(group->child(0)->data(4, Qt::EditRole).toInt(), 1);
    QCOMPARE(group->child(3)->data(8, Qt::EditRole).toInt(), 8);  // the fisheye camera

    // An unknown group: a row without a name or cameras.
    Open(77);
    // Group 77 still gets its top-level row, unlike the layout with group -1, whose tree is empty.
    QCOMPARE(m_display->GetCamTree()->topLevelItem(0)->data(0, Qt::EditRole).toString(), QString());
    QCOMPARE(m_display->GetCamTree()->topLevelItem(0)->childCount(), 0);

    // Painted rows record their icon and text rectangles.
    Open(1);
    m_display->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_display.get()));
    // The rectangles are written while painting, so the display has to be on screen and the check
    // is repeated until the first paint has run. The two entries are the icon's and the text's.
    QTRY_VERIFY(m_display->GetCamTree()->topLevelItem(0)->child(0)->data(11, Qt::EditRole).toList().size() == 2);
    m_display->hide();
}

void TestGroupLayoutDisplay::cameraIcons_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<int>("key");
    QTest::newRow("live") << 1 << 0 << int(SKIN_BORV_SRC_LIST::STW_ICON_CAM);
    // Status 13 gets the ordinary icon here, although the preview in snapshotScaling() shows its
    // error picture for a camera of the same status.
    QTest::newRow("live fisheye") << 13 << 8 << int(SKIN_BORV_SRC_LIST::STW_ICON_CAM_FISHEYE);
    QTest::newRow("disabled") << 7 << 0 << int(SKIN_BORV_SRC_LIST::STW_ICON_CAM_DISABLE);
    // A deleted camera (2) shares the disabled picture with a disabled one (7); a device type of 8
    // picks the fisheye variant.
    QTest::newRow("deleted fisheye") << 2 << 8 << int(SKIN_BORV_SRC_LIST::STW_ICON_CAM_FISHEYE_DISABLE);
    QTest::newRow("disconnected") << 3 << 0 << int(SKIN_BORV_SRC_LIST::STW_ICON_CAM_UNAVAILABLE);
    QTest::newRow("disconnected fisheye") << 3 << 8 << int(SKIN_BORV_SRC_LIST::STW_ICON_CAM_FISHEYE_UNAVAILABLE);
}

void TestGroupLayoutDisplay::cameraIcons()
{
    QFETCH(int, status);
    QFETCH(int, deviceType);
    QFETCH(int, key);
    QCOMPARE(GrpCamListTreeWidget::CameraIconKey(status, deviceType), key);
}

// The cells form the smallest square grid that holds the members, from 1 up to 64. 5 members do
// not fit into 2 x 2 and get 3 x 3 = 9; 17 are one too many for 4 x 4 and get 25; 70 stay at 8 x
// 8, with six members left out.
void TestGroupLayoutDisplay::previewGrid_data()
{
    QTest::addColumn<int>("members");
    QTest::addColumn<int>("cells");
    QTest::newRow("empty") << 0 << 1;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("four") << 4 << 4;
    QTest::newRow("five") << 5 << 9;
    QTest::newRow("seventeen") << 17 << 25;
    QTest::newRow("sixty-four") << 64 << 64;
    QTest::newRow("seventy") << 70 << 64;
}

void TestGroupLayoutDisplay::previewGrid()
{
    QFETCH(int, members);
    QFETCH(int, cells);
    GroupPreviewWidget preview(nullptr, nullptr);
    preview.resize(800, 800);
    // A larger group first: its labels and tool tips must not linger.
    BorvSrcInfo big = GlobalStore::GetSrcList()->GetGroupSrcMap().value(9);
    preview.UpdateUi(false, big, nullptr);
    BorvSrcInfo group = big;
    // The first members of the big group keep their names, so the label at position i is expected
    // to show "M" followed by i.
    group.cameras = big.cameras.mid(0, members);
    preview.UpdateUi(false, group, nullptr);
    QCOMPARE(preview.GetCellCount(), cells);
    int shown = 0;
    int tips = 0;
    for (QLabel *label : preview.GetLabels()) {
        // isHidden() tells whether the label itself was hidden. isVisible() would be false for all
        // labels, since the preview is never shown.
        shown += label->isHidden() ? 0 : 1;
        tips += label->toolTip().isEmpty() ? 0 : 1;
    }
    QCOMPARE(shown, cells);
    // The empty group shows one cell but no tool tip, so the two counts differ there.
    QCOMPARE(tips, qMin(members, 64));
    if (members > 0) {
        // The last filled cell: 5 members give position 4 and "M4", 70 give position 63 and "M63".
        QCOMPARE(preview.GetLabels().at(qMin(members, 64) - 1)->toolTip(), QStringLiteral("M%1").arg(qMin(members, 64) - 1));
    }
}

void TestGroupLayoutDisplay::snapshotScaling()
{
    const BorvSrcInfo group = GlobalStore::GetSrcList()->GetGroupSrcMap().value(1);
    QMap<int, QMap<int, QImage>> previews;
    QImage snapshot(160, 90, QImage::Format_RGB32);
    snapshot.fill(Qt::darkCyan);
    // The outer key is the crvId of the member, here 0, and the inner one its camera id.
    previews[0][1] = snapshot;   // Gate, live
    previews[0][3] = snapshot;   // Attic, disconnected: not shown
    GroupPreviewWidget preview(nullptr, nullptr);
    preview.resize(402, 402);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    preview.UpdateUi(false, group, &previews);
    const QList<QLabel *> &labels = preview.GetLabels();
    QCOMPARE(preview.GetCellCount(), 4);
    // The picture may take the label's size less 2 pixels each way.
    const QSize room = labels.at(0)->size() - QSize(2, 2);
    QCOMPARE(labels.at(0)->pixmap()->size(), room);  // stretched into the cell
    preview.UpdateUi(true, group, &previews);
    QCOMPARE(labels.at(0)->pixmap()->width(), room.width());
    // With the first argument true the 160 x 90 picture is limited by the cell's width: 198 pixels
    // of width would give about 111 of height.
    QVERIFY(labels.at(0)->pixmap()->height() < room.height());  // proportions kept
    // Lobby (13) and Attic (3) are not live, Fish eye is live without a snapshot: status pictures.
    const QImage disabled = LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::LAYOUT_VIEW_ICON_DISABLED)).toImage();
    const QImage error = LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::LAYOUT_VIEW_ICON_ERROR)).toImage();
    // Both sides are brought to one format because QImage compares unequal when the formats
    // differ, even with the same pixels.
    QCOMPARE(labels.at(3)->pixmap()->toImage().convertToFormat(QImage::Format_ARGB32),
             disabled.convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(labels.at(1)->pixmap()->toImage().convertToFormat(QImage::Format_ARGB32),
             error.convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(labels.at(2)->pixmap()->toImage().convertToFormat(QImage::Format_ARGB32),
             error.convertToFormat(QImage::Format_ARGB32));
    // Tool tips by position name the cell's camera.
    QCOMPARE(preview.GetGridToolTipByPos(labels.at(2)->mapToGlobal(QPoint(5, 5))), QStringLiteral("Attic"));
    // A point left of and above the widget lies in no cell and gives an empty text.
    QCOMPARE(preview.GetGridToolTipByPos(preview.mapToGlobal(QPoint(-10, -10))), QString());
}

QTEST_MAIN(TestGroupLayoutDisplay)
#include "tst_GroupLayoutDisplay.moc"
