// Source tree: sort keys and the category order both ways, row records, category texts, the
// support mask and selection of each mode, the arrangement of each view, the order of a load, of
// a view switch and of a layout refresh, the row builders of
// each kind from the fixture stores, the filters (text, exclusion list, e-map items, empty
// parents, empty panel), painting with its hit areas and tooltips, the drag MIME data, a
// foreign scope refused, the end of a drag, and the panel's header (title, server entries by
// id, sort entries, layout-type switches, the veil). The stores are filled without a server;
// requests are not sent (no web-API manager), so the server lists stay empty here (see
// tst_SrcTreeSim for them).

#include <algorithm>
#include <memory>

#include <QDragEnterEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QThreadPool>
#include <QToolTip>
#include <QtTest>

#include <json/json.h>

#include "store/BorvCamExtraCfg.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/StoreLinks.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvTickButton.h"
#include "widget/interface/DragDropManagerIf.h"
#include "widget/itemview/BorvListEmptyPanel.h"
#include "widget/srctree/BorvSrcHeaderWidget.h"
#include "widget/srctree/BorvSrcListWidget.h"
#include "widget/srctree/BorvSrcTreeWidget.h"
#include "widget/srctree/EmapPlacedItem.h"
#include "widget/srctree/SrcTreeItem.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/testsupport/SrcTreeFixture.h"

namespace {

const auto TopNames = &SrcTreeFixture::TopNames;
const auto ChildNames = &SrcTreeFixture::ChildNames;
const auto FindRow = &SrcTreeFixture::FindRow;

// An item placed on the map being edited, as the source tree reads it.
class PlacedRecord : public EmapPlacedItem
{
public:
    explicit PlacedRecord(const Json::Value &record) : m_record(record) {}
    Json::Value GetItemData() const override { return m_record; }

private:
    Json::Value m_record;
};

class RecordingDragManager : public DragDropManagerIf
{
public:
    void CreateDragLabel(int count) override { calls << QStringLiteral("create %1").arg(count); }
    void DeleteDragItem() override { calls << QStringLiteral("delete"); }
    void SetDragItemValid(bool valid) override { calls << QStringLiteral("valid %1").arg(valid); }
    void MoveDragItem(QWidget *, const QPoint &) override { calls << QStringLiteral("move"); }
    QStringList calls;
};

class DragDialog : public FakeMainDialog
{
public:
    DragDialog() : FakeMainDialog({QRect(0, 0, 900, 700)}, 0) {}
    DragDropManagerIf *GetDragDropManagerIf() override { return &manager; }
    RecordingDragManager manager;
};

QStringList VisibleNames(const QTreeWidget *tree)
{
    QStringList names;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it) {
        bool shown = !(*it)->isHidden();
        for (QTreeWidgetItem *p = (*it)->parent(); shown && p; p = p->parent()) {
            shown = !p->isHidden();
        }
        if (shown) {
            names << (*it)->text(COL_NAME);
        }
    }
    return names;
}

QTreeWidgetItem *Row(int type, int crvId, int itemId)
{
    auto *row = new QTreeWidgetItem();
    row->setData(COL_TYPE, Qt::EditRole, type);
    row->setData(COL_CRV_ID, Qt::EditRole, crvId);
    row->setData(COL_ITEM_ID, Qt::EditRole, itemId);
    return row;
}

// A top-level row of a kind (its place among the kinds), in the list of top rows.
QTreeWidgetItem *AddTop(QList<QTreeWidgetItem *> &tops, const QString &name, int kindOrder, int level)
{
    QTreeWidgetItem *top = BorvSrcTreeWidget::InsertItemToList(tops, name);
    BorvSrcTreeWidget::SetParentItemSortData(top, kindOrder, qMakePair(0, name), level);
    return top;
}

// A camera row named and given its sort keys, under parent.
QTreeWidgetItem *AddCamera(QTreeWidgetItem *parent, const QString &name, int id)
{
    QTreeWidgetItem *row = Row(EMAP_ITEM_CAMERA, 0, id);
    row->setText(COL_NAME, name);
    BorvSrcTreeWidget::SetItemSortData(row, TYPE_ORDER_CAMERA, id, name);
    parent->addChild(row);
    return row;
}

// Every row of a tree, parents before their children: depth, name, kind, ids, and whether it
// is expanded, hidden or selectable.
QStringList Dump(const QTreeWidget *tree)
{
    QStringList rows;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it) {
        int depth = 0;
        for (QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
            ++depth;
        const QTreeWidgetItem *row = *it;
        rows << QStringLiteral("%1 %2 [%3 %4 %5] %6%7%8")
                    .arg(depth)
                    .arg(row->text(COL_NAME))
                    .arg(row->data(COL_TYPE, Qt::EditRole).toInt())
                    .arg(row->data(COL_CRV_ID, Qt::EditRole).toInt())
                    .arg(row->data(COL_ITEM_ID, Qt::EditRole).toInt())
                    .arg(row->isExpanded() ? QStringLiteral("open ") : QString())
                    .arg(row->isHidden() ? QStringLiteral("hidden ") : QString())
                    .arg(row->flags() & Qt::ItemIsSelectable ? QStringLiteral("selectable") : QString());
    }
    return rows;
}

BorvSrcTreeWidget::ListMode ListModeOf(SRC_TREE_VIEW view)
{
    switch (view) {
        case TREE_VIEW_ALL_SERVERS:
            return BorvSrcTreeWidget::LIST_MODE_ALL_SERVERS;
        case TREE_VIEW_REC_SERVER:
            return BorvSrcTreeWidget::LIST_MODE_REC_SERVER;
        case TREE_VIEW_CAM_GROUP:
            return BorvSrcTreeWidget::LIST_MODE_CAM_GROUP;
        case TREE_VIEW_LAYOUT:
            return BorvSrcTreeWidget::LIST_MODE_LAYOUT;
        case TREE_VIEW_LOCAL_HOST:
            break;
    }
    return BorvSrcTreeWidget::LIST_MODE_LOCAL_HOST;
}

// A row that notes the thread it was deleted on.
class NotingRow : public QTreeWidgetItem
{
public:
    explicit NotingRow(std::shared_ptr<QThread *> deletedOn) : m_deletedOn(std::move(deletedOn)) {}
    ~NotingRow() override { *m_deletedOn = QThread::currentThread(); }

private:
    std::shared_ptr<QThread *> m_deletedOn;
};

}  // namespace

class tst_SrcTree : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void sortKeys_data();
    void sortKeys();
    void sortKeepsCategoryOrder_data();
    void sortKeepsCategoryOrder();
    void sortAgainAfterRowsChange_data();
    void sortAgainAfterRowsChange();
    void srcItem_data();
    void srcItem();
    void categoryTexts();
    void supportMask_data();
    void supportMask();
    void selection();
    void selectedRows_data();
    void selectedRows();
    void arrangement_data();
    void arrangement();
    void rowBuilders_data();
    void rowBuilders();
    void layoutRows();
    void lookupsFollowRowChanges();
    void oldRowsDeletedOffTheGuiThread_data();
    void oldRowsDeletedOffTheGuiThread();
    void portRowsOutsideEmap();
    void textAndExclusionFilter();
    void emapFilter();
    void keySetFilter();
    void filterAfterNarrowingAndWidening_data();
    void filterAfterNarrowingAndWidening();
    void filterSeesRenamedRow();
    void filterAcrossRowChanges_data();
    void filterAcrossRowChanges();
    void filterKeepsSelection_data();
    void filterKeepsSelection();
    void keySetFilterAfterTextChanges();
    void equalNamesKeepTheirOrder_data();
    void equalNamesKeepTheirOrder();
    void loadOrderAsSortAfterFill_data();
    void loadOrderAsSortAfterFill();
    void viewSwitchAsSortAfterFill_data();
    void viewSwitchAsSortAfterFill();
    void slicedLoad_data();
    void slicedLoad();
    void cameraRowsBuiltOncePerChange_data();
    void cameraRowsBuiltOncePerChange();
    void cameraRowsSharedByTrees_data();
    void cameraRowsSharedByTrees();
    void cameraRowsShownFromCopiesMadeAhead_data();
    void cameraRowsShownFromCopiesMadeAhead();
    void layoutRefreshAsFreshLoad_data();
    void layoutRefreshAsFreshLoad();
    void hidingKeysAsShowingTheRest_data();
    void hidingKeysAsShowingTheRest();
    void hitAreasAndTooltips();
    void dragMime_data();
    void dragMime();
    void foreignScopeRefused();
    void dropFromLayout();
    void finishDrag();
    void headerOnHost();
    void headerOnPlainServer();
    void sameNameServers();
    void layoutTypeSwitch();
    void veil();

private:
    BorvSrcListWidget *MakePanel(SRC_LIST_MODE mode);

    DragDialog *m_dialog = nullptr;
};

void tst_SrcTree::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    GlobalStore::InitGlobalStore();
    qRegisterMetaType<Qt::SortOrder>();
    // The host is an analytics server: the tree lists analytics tasks.
    StoreLinks::isCrvHasQva = [](int serverId) { return serverId == 0; };
    m_dialog = new DragDialog();
    m_dialog->show();
}

void tst_SrcTree::cleanupTestCase()
{
    delete m_dialog;
}

void tst_SrcTree::cleanup()
{
    qDeleteAll(m_dialog->findChildren<BorvSrcListWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

BorvSrcListWidget *tst_SrcTree::MakePanel(SRC_LIST_MODE mode)
{
    auto *panel = new BorvSrcListWidget(m_dialog, mode);
    panel->setGeometry(10, 10, 320, 600);
    panel->show();
    return panel;
}

void tst_SrcTree::sortKeys_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("keys");  // name ascending, name descending, time ascending, descending
    QTest::newRow("first kind") << 0 << 12
                                << QStringList{"000-Gate", "012-Gate", "000-00000012", "012-00000012"};
    QTest::newRow("id zero") << 4 << 0 << QStringList{"004-Gate", "008-Gate", "004-00000000", "008-00000000"};
    QTest::newRow("id of eight digits")
        << 11 << 98765432 << QStringList{"011-Gate", "001-Gate", "011-98765432", "001-98765432"};
    QTest::newRow("id past eight digits")
        << 1 << 1234567890 << QStringList{"001-Gate", "011-Gate", "001-1234567890", "011-1234567890"};
    QTest::newRow("negative id") << 2 << -42
                                 << QStringList{"002-Gate", "010-Gate", "002--0000042", "010--0000042"};
    QTest::newRow("order past the kinds")
        << 14 << 7 << QStringList{"014-Gate", "-02-Gate", "014-00000007", "-02-00000007"};
}

void tst_SrcTree::sortKeys()
{
    QFETCH(int, order);
    QFETCH(int, id);
    QFETCH(QStringList, keys);
    QTreeWidgetItem row;
    BorvSrcTreeWidget::SetItemSortData(&row, order, id, QStringLiteral("Gate"));
    QCOMPARE(QStringList({row.text(COL_SORT_NAME_ASC), row.text(COL_SORT_NAME_DESC),
                          row.text(COL_SORT_TIME_ASC), row.text(COL_SORT_TIME_DESC)}),
             keys);
    QTreeWidgetItem parent;
    BorvSrcTreeWidget::SetParentItemSortData(&parent, 3, qMakePair(0, QStringLiteral("I/O Module")), 1);
    QCOMPARE(parent.text(COL_SORT_NAME_ASC), QStringLiteral("001-003-I/O Module"));
    QCOMPARE(parent.text(COL_SORT_NAME_DESC), QStringLiteral("001-010-I/O Module"));
    QCOMPARE(parent.text(COL_SORT_TIME_DESC), QStringLiteral("001-010-00000000"));
}

void tst_SrcTree::sortKeepsCategoryOrder_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("tops");
    QTest::addColumn<QStringList>("cameras");
    QTest::newRow("name ascending") << int(Qt::AscendingOrder) << int(SRC_TREE_SORT_NAME)
                                    << QStringList{"Local Host", "Cameras", "I/O Module"}
                                    << QStringList{"A", "B", "C"};
    QTest::newRow("name descending") << int(Qt::DescendingOrder) << int(SRC_TREE_SORT_NAME)
                                     << QStringList{"Local Host", "Cameras", "I/O Module"}
                                     << QStringList{"C", "B", "A"};
    QTest::newRow("time ascending") << int(Qt::AscendingOrder) << int(SRC_TREE_SORT_TIME)
                                    << QStringList{"Local Host", "Cameras", "I/O Module"}
                                    << QStringList{"B", "C", "A"};
    QTest::newRow("time descending") << int(Qt::DescendingOrder) << int(SRC_TREE_SORT_TIME)
                                     << QStringList{"Local Host", "Cameras", "I/O Module"}
                                     << QStringList{"A", "C", "B"};
}

void tst_SrcTree::sortKeepsCategoryOrder()
{
    QFETCH(int, order);
    QFETCH(int, type);
    QFETCH(QStringList, tops);
    QFETCH(QStringList, cameras);
    BorvSrcTreeWidget tree(nullptr, SRC_LIST_MODE_LIVEVIEW);
    QList<QTreeWidgetItem *> parents;
    AddTop(parents, QStringLiteral("I/O Module"), 3, 1);
    QTreeWidgetItem *cams = AddTop(parents, QStringLiteral("Cameras"), 1, 1);
    AddTop(parents, QStringLiteral("Local Host"), 0, 0);
    tree.addTopLevelItems(parents);
    AddCamera(cams, QStringLiteral("C"), 20);
    AddCamera(cams, QStringLiteral("A"), 30);
    AddCamera(cams, QStringLiteral("B"), 10);
    tree.SortByKey(Qt::SortOrder(order), SRC_TREE_SORT_TYPE(type));
    QCOMPARE(TopNames(&tree), tops);
    QCOMPARE(ChildNames(cams), cameras);
}

// Sorting again by the key the tree is sorted by is skipped (a filter pass only hides rows); a
// row added, renamed or moved in between must still be sorted into place.
void tst_SrcTree::sortAgainAfterRowsChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("cameras");
    QTest::newRow("added") << "added" << QStringList{"A", "B", "C", "D"};
    QTest::newRow("renamed") << "renamed" << QStringList{"B", "C", "E"};
    QTest::newRow("sorted by another key") << "other key" << QStringList{"A", "B", "C"};
}

void tst_SrcTree::sortAgainAfterRowsChange()
{
    QFETCH(QString, change);
    QFETCH(QStringList, cameras);
    BorvSrcTreeWidget tree(nullptr, SRC_LIST_MODE_LIVEVIEW);
    QList<QTreeWidgetItem *> parents;
    QTreeWidgetItem *cams = AddTop(parents, QStringLiteral("Cameras"), 1, 1);
    tree.addTopLevelItems(parents);
    AddCamera(cams, QStringLiteral("C"), 20);
    AddCamera(cams, QStringLiteral("A"), 30);
    AddCamera(cams, QStringLiteral("B"), 10);
    tree.SortByKey(Qt::AscendingOrder, SRC_TREE_SORT_NAME);
    QCOMPARE(ChildNames(cams), QStringList({"A", "B", "C"}));
    if (change == "added") {
        AddCamera(cams, QStringLiteral("D"), 40);
        cams->insertChild(0, cams->takeChild(cams->childCount() - 1));
    } else if (change == "renamed") {
        QTreeWidgetItem *first = cams->child(0);
        first->setText(COL_NAME, QStringLiteral("E"));
        BorvSrcTreeWidget::SetItemSortData(first, TYPE_ORDER_CAMERA, 30, QStringLiteral("E"));
    } else {
        tree.SortByKey(Qt::AscendingOrder, SRC_TREE_SORT_TIME);
        QCOMPARE(ChildNames(cams), QStringList({"B", "C", "A"}));
    }
    tree.SortByKey(Qt::AscendingOrder, SRC_TREE_SORT_NAME);
    QCOMPARE(ChildNames(cams), cameras);
}

void tst_SrcTree::srcItem_data()
{
    QTest::addColumn<int>("mountId");
    QTest::addColumn<int>("regionId");
    QTest::addColumn<bool>("port");
    QTest::addColumn<int>("subId");
    QTest::newRow("plain camera") << 0 << 0 << false << 0;
    QTest::newRow("region -1 reads 0") << 0 << -1 << false << 0;
    QTest::newRow("region id") << 0 << 2 << false << 2;
    QTest::newRow("mount wins over region") << 3 << 2 << false << 3;
    QTest::newRow("port") << 0 << 0 << true << 0;
}

void tst_SrcTree::srcItem()
{
    QFETCH(int, mountId);
    QFETCH(int, regionId);
    QFETCH(bool, port);
    QFETCH(int, subId);
    QScopedPointer<QTreeWidgetItem> row(Row(EMAP_ITEM_CAMERA, 3, 12));
    row->setData(COL_MOUNT_ID, Qt::EditRole, mountId);
    row->setData(COL_REGION_ID, Qt::EditRole, regionId);
    if (port) {
        row->setData(COL_IS_IO_PORT, Qt::EditRole, 1);
        row->setData(COL_PORT_IDX, Qt::EditRole, 1);
        row->setData(COL_PORT_TYPE, Qt::EditRole, 3);
    }
    const BorvSrcItem item = BorvSrcTreeWidget::GetSrcItem(row.data());
    QCOMPARE(item.GetSubId(), subId);
    QCOMPARE(item.GetCrvId(), 3);
    QCOMPARE(item.GetItemIdOnHost(), 12);
    // A port differs from its device although type and ids are the same.
    QCOMPARE(item == BorvSrcItem(EMAP_ITEM_CAMERA, 3, subId, 12, 0), !port);

    QList<QTreeWidgetItem *> parents;
    BorvSrcTreeWidget::InsertItemToList(parents, QStringLiteral("Cameras"));
    const BorvSrcItem parent = BorvSrcTreeWidget::GetSrcItem(parents.first());
    QCOMPARE(parent, BorvSrcItem(-1, -1, 0, -1, 0));
    QCOMPARE(parents.first()->data(COL_TOOLTIPS, Qt::EditRole).toStringList(), QStringList({"", "Cameras"}));
    qDeleteAll(parents);
}

void tst_SrcTree::categoryTexts()
{
    QCOMPARE(GetCategoryName(EMAP_ITEM_CAMERA), QStringLiteral("Cameras"));
    QCOMPARE(GetCategoryName(EMAP_ITEM_VA_TASK), QStringLiteral("Neuravue"));
    QCOMPARE(GetCategoryName(7), QStringLiteral("UNKNOWN_TYPE"));
    QCOMPARE(GetPosStatusText(0), QString());
    QCOMPARE(GetPosStatusText(1), QStringLiteral("(Disconnected)"));
    QCOMPARE(BorvSrcTreeWidget::GetFisheyeIconToolTip(2), QStringLiteral("Double Panorama"));
    QCOMPARE(BorvSrcTreeWidget::GetFisheyeIconToolTip(9), QString());
    // A deleted camera's region is disabled whatever the hover flag.
    QVERIFY(BorvSrcTreeWidget::GetFisheyeIconPath(2, 1, true).endsWith("icon_fisheye_panorama_disabled.png"));
    QVERIFY(BorvSrcTreeWidget::GetFisheyeIconPath(1, 1, true).endsWith("icon_fisheye_panorama_hover.png"));
    QVERIFY(CaseInsensitiveStringCompare(QStringLiteral("alpha"), QStringLiteral("Beta")));
}

void tst_SrcTree::supportMask_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("selection");
    QTest::newRow("e-map") << 0 << 0xD35 << int(QAbstractItemView::SingleSelection);
    QTest::newRow("camera group") << 1 << 0x1 << int(QAbstractItemView::ExtendedSelection);
    QTest::newRow("live view") << 2 << 0x1F17 << int(QAbstractItemView::ExtendedSelection);
    QTest::newRow("timeline") << 3 << 0x4B << int(QAbstractItemView::ExtendedSelection);
    QTest::newRow("sequence") << 4 << 0x1F17 << int(QAbstractItemView::ExtendedSelection);
    QTest::newRow("decoder") << 5 << 0x7 << int(QAbstractItemView::ExtendedSelection);
    QTest::newRow("archive cameras") << 6 << 0x80 << int(QAbstractItemView::ExtendedSelection);
    QTest::newRow("speaker") << 7 << 0x400 << int(QAbstractItemView::ExtendedSelection);
    QTest::newRow("camera select") << 8 << 0x1 << int(QAbstractItemView::ExtendedSelection);
    QTest::newRow("unknown") << 42 << 0 << int(QAbstractItemView::NoSelection);
}

void tst_SrcTree::supportMask()
{
    QFETCH(int, mode);
    QFETCH(int, mask);
    QFETCH(int, selection);
    BorvSrcTreeWidget tree(nullptr, SRC_LIST_MODE(mode));
    tree.InitSupportType();
    QCOMPARE(tree.GetSupportMask(), mask);
    tree.SetSelectEnable(true);
    QCOMPARE(int(tree.selectionMode()), selection);
    if (mode == SRC_LIST_MODE_CAM_ARCHIVE) {
        QVERIFY(tree.IsTypeSupported(EMAP_ITEM_CAMERA));
        QVERIFY(tree.IsTypeSupported(EMAP_ITEM_ARCHIVE));
        QVERIFY(!tree.IsTypeSupported(EMAP_ITEM_MOUNT));
    }
}

void tst_SrcTree::selection()
{
    SrcTreeFixture::FillSmall(false);
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE_EMAP);
    BorvSrcTreeWidget *tree = panel->GetTree();
    panel->LoadSrcList();
    tree->SetSelectEnable(false);
    QCOMPARE(tree->selectionMode(), QAbstractItemView::NoSelection);
    QVERIFY(!tree->acceptDrops());
    FindRow(tree, QStringLiteral("Gate"))->setHidden(true);
    tree->SetSelectEnable(true);
    QCOMPARE(tree->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!FindRow(tree, QStringLiteral("Gate"))->isHidden());
    // The camera-group view selects one row even in an extended-selection mode.
    BorvSrcListWidget *live = MakePanel(SRC_LIST_MODE_LIVEVIEW);
    live->LoadSrcList();
    live->GetTree()->SetListMode(BorvSrcTreeWidget::LIST_MODE_CAM_GROUP, QString());
    live->GetTree()->UpdateSelectionMode();
    QCOMPARE(live->GetTree()->selectionMode(), QAbstractItemView::SingleSelection);
}

void tst_SrcTree::selectedRows_data()
{
    // Steps on the live view's "Cameras" rows (Attic, Door intercom, Fish eye, Gate, Lobby):
    // "range a-b" selects rows a to b as one range (a shift-click), "row n" selects one more row,
    // "hide n" hides a row, "disable n" makes it unselectable.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("count");
    QTest::newRow("one range") << QStringList{"range 1-3"} << 3;
    QTest::newRow("rows picked one by one, out of order") << QStringList{"row 4", "row 0", "row 2"} << 3;
    QTest::newRow("overlapping ranges list a row once") << QStringList{"range 0-2", "range 1-4"} << 5;
    QTest::newRow("a hidden row is left out") << QStringList{"range 0-4", "hide 2"} << 4;
    QTest::newRow("an unselectable row in a range is left out") << QStringList{"disable 1", "range 0-3"} << 3;
    QTest::newRow("nothing") << QStringList{} << 0;
}

void tst_SrcTree::selectedRows()
{
    QFETCH(QStringList, steps);
    QFETCH(int, count);
    SrcTreeFixture::FillSmall(false);
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE_LIVEVIEW);
    panel->LoadSrcList();
    BorvSrcTreeWidget *tree = panel->GetTree();
    QTreeWidgetItem *cameras = tree->topLevelItem(0);
    QVERIFY(cameras && cameras->childCount() >= 5);
    const auto index = [&](int row, int column) { return tree->model()->index(row, column, tree->model()->index(0, 0)); };
    for (const QString &step : steps) {
        const QStringList parts = step.split(QLatin1Char(' '));
        const QStringList rows = parts.at(1).split(QLatin1Char('-'));
        const int first = rows.first().toInt();
        const int last = rows.last().toInt();
        if (parts.at(0) == QLatin1String("hide")) {
            cameras->child(first)->setHidden(true);
        } else if (parts.at(0) == QLatin1String("disable")) {
            cameras->child(first)->setFlags(cameras->child(first)->flags() & ~Qt::ItemIsSelectable);
        } else {
            const QItemSelection range(index(first, 0), index(last, tree->columnCount() - 1));
            tree->selectionModel()->select(range, QItemSelectionModel::Select);
        }
    }
    // The same rows in the same order as the tree's own list of selected items.
    QCOMPARE(tree->GetSelectedRows(), tree->selectedItems());
    QCOMPARE(panel->GetSelectedItems().size(), count);
}

void tst_SrcTree::arrangement_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("cms");
    QTest::addColumn<int>("listMode");
    QTest::addColumn<QStringList>("tops");
    QTest::addColumn<QString>("firstChildren");
    QTest::addColumn<bool>("flat");
    // Loads end sorted by name, ascending. Doors and I/O modules come from requests (none here).
    QTest::newRow("live view, host")
        << 2 << false << int(BorvSrcTreeWidget::LIST_MODE_LOCAL_HOST)
        << QStringList{"Cameras", "Camera Group", "E-Map", "Door", "Transaction Device", "Neuravue", "Speaker",
                       "Speaker Group"}
        << "Attic,Door intercom,Fish eye,Gate,Lobby" << false;
    QTest::newRow("e-map, host")
        << 0 << false << int(BorvSrcTreeWidget::LIST_MODE_LOCAL_HOST)
        << QStringList{"Cameras", "I/O Module", "E-Map", "Door", "Transaction Device", "Speaker", "Speaker Group"}
        << "Attic,Back yard,Door intercom,Fish eye,Gate,Lobby" << false;
    QTest::newRow("timeline, host")
        << 3 << false << int(BorvSrcTreeWidget::LIST_MODE_LOCAL_HOST)
        << QStringList{"Cameras", "Mount", "Archiving Task"}
        << "Attic,Back yard,Door intercom,Fish eye,Gate,Lobby,Old camera" << false;
    QTest::newRow("camera picker is flat")
        << 8 << false << int(BorvSrcTreeWidget::LIST_MODE_LOCAL_HOST)
        << QStringList{"Attic", "Back yard", "Door intercom", "Fish eye", "Gate", "Lobby"} << "" << true;
    QTest::newRow("all servers, sequence: cameras only")
        << 4 << true << int(BorvSrcTreeWidget::LIST_MODE_ALL_SERVERS)
        << QStringList{"Local Host", "Lobby NVR", "Lobby NVR", "Local Host", "Warehouse NVR"}
        << "Attic,Back yard,Door intercom,Fish eye,Gate,Lobby" << false;
    QTest::newRow("camera groups") << 2 << false << int(BorvSrcTreeWidget::LIST_MODE_CAM_GROUP)
                                   << QStringList{"Docks", "Entrances"} << "" << true;
    QTest::newRow("layouts") << 2 << false << int(BorvSrcTreeWidget::LIST_MODE_LAYOUT)
                             << QStringList{"Auto", "Entrance group", "Grid 4"} << "" << false;
}

void tst_SrcTree::arrangement()
{
    QFETCH(int, mode);
    QFETCH(bool, cms);
    QFETCH(int, listMode);
    QFETCH(QStringList, tops);
    QFETCH(QString, firstChildren);
    QFETCH(bool, flat);
    SrcTreeFixture::FillSmall(cms);
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE(mode));
    BorvSrcTreeWidget *tree = panel->GetTree();
    QSignalSpy done(panel, &BorvSrcListWidget::SigListLoadDone);
    panel->LoadSrcList();
    QCOMPARE(done.count(), 1);
    if (listMode != BorvSrcTreeWidget::LIST_MODE_LOCAL_HOST || cms) {
        panel->UpdateSrcTree(BorvSrcTreeWidget::ListMode(listMode), QString());
    }
    // The default sort (by name, ascending) sorts the tree once.
    QSignalSpy sorts(panel->GetHeader(), &BorvSrcHeaderWidget::SigChangeSort);
    panel->GetHeader()->SlotSelDefaultSort();
    QCOMPARE(sorts.count(), 1);
    QCOMPARE(tree->sortColumn(), int(COL_SORT_NAME_ASC));
    QCOMPARE(TopNames(tree), tops);
    QCOMPARE(tree->IsFlatList(), flat);
    if (!firstChildren.isEmpty()) {
        QCOMPARE(ChildNames(tree->topLevelItem(0)).join(','), firstChildren);
    }
}

void tst_SrcTree::rowBuilders_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<QStringList>("tooltips");
    QTest::addColumn<QStringList>("children");
    QTest::newRow("normal camera") << 2 << "Gate" << true << QStringList{"Camera", "Gate"} << QStringList();
    QTest::newRow("disconnected camera")
        << 2 << "Attic" << true << QStringList{"Camera (Disconnected)", "Attic (Disconnected)"} << QStringList();
    QTest::newRow("deleted camera apart") << 2 << "Old camera" << false << QStringList() << QStringList();
    QTest::newRow("deleted camera in timeline")
        << 3 << "Old camera" << true << QStringList{"Camera (Deleted)", "Old camera (Deleted)"} << QStringList();
    QTest::newRow("migrating camera apart") << 3 << "Moving" << false << QStringList() << QStringList();
    QTest::newRow("unrecognized camera apart") << 2 << "Unknown model" << false << QStringList() << QStringList();
    QTest::newRow("fisheye regions in live view")
        << 2 << "Fish eye" << true << QStringList{"Panoramic Camera", "Fish eye"}
        << QStringList{"Panorama view", "Quad view"};
    QTest::newRow("no regions in the e-map editor")
        << 0 << "Fish eye" << true << QStringList{"Panoramic Camera", "Fish eye"} << QStringList();
    QTest::newRow("ports in the e-map editor")
        << 0 << "Door intercom" << true << QStringList{"Intercom camera", "Door intercom"}
        << QStringList{"Door switch", "Door lock"};
    QTest::newRow("no live privilege") << 2 << "Back yard" << false << QStringList() << QStringList();
    QTest::newRow("analytics task waiting")
        << 2 << "Night watch" << true
        << QStringList{"Neuravue (Pending due to schedule)", "Night watch (Pending due to schedule)"} << QStringList();
    QTest::newRow("deleted analytics task apart") << 2 << "Removed task" << false << QStringList() << QStringList();
    QTest::newRow("disconnected transaction device")
        << 2 << "Till 2" << true << QStringList{"Transaction Device(Disconnected)", "Till 2(Disconnected)"}
        << QStringList();
    QTest::newRow("deleted transaction device") << 2 << "Old till" << false << QStringList() << QStringList();
    QTest::newRow("disconnected speaker")
        << 2 << "Yard speaker" << true << QStringList{"Speaker (Disconnected)", "Yard speaker (Disconnected)"}
        << QStringList();
    QTest::newRow("speaker group") << 2 << "All halls" << true << QStringList{"Speaker group", "All halls"}
                                   << QStringList();
    QTest::newRow("mount with its camera")
        << 3 << "Archive 2023" << true << QStringList{"Mount", "Archive 2023"} << QStringList{"Old lobby"};
    QTest::newRow("archiving task with cameras")
        << 3 << "Nightly pull" << true << QStringList{"Archiving Task", "Nightly pull"}
        << QStringList{"Gate (arch)", "Lobby (arch)"};
}

void tst_SrcTree::rowBuilders()
{
    QFETCH(int, mode);
    QFETCH(QString, name);
    QFETCH(bool, placed);
    QFETCH(QStringList, tooltips);
    QFETCH(QStringList, children);
    SrcTreeFixture::FillSmall(false);
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE(mode));
    panel->LoadSrcList();
    QTreeWidgetItem *row = FindRow(panel->GetTree(), name);
    QCOMPARE(row != nullptr, placed);
    if (!placed) {
        return;
    }
    QCOMPARE(row->data(COL_TOOLTIPS, Qt::EditRole).toStringList(), tooltips);
    QCOMPARE(ChildNames(row), children);
}

// The look-ups go through a table of the rows, made once: whatever happens to the rows after it
// (an id given to another row, a row made earlier in the order, a row deleted, a reload), each
// answers the first row of GetAllSrcItems that is the item, as a walk of the rows would.
void tst_SrcTree::lookupsFollowRowChanges()
{
    SrcTreeFixture::FillSmall(false);
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE_LIVEVIEW);
    panel->LoadSrcList();
    BorvSrcTreeWidget *tree = panel->GetTree();
    const auto walked = [tree](const BorvSrcItem &item) -> QTreeWidgetItem * {
        for (QTreeWidgetItem *row : tree->GetAllSrcItems()) {
            if (BorvSrcTreeWidget::GetSrcItem(row) == item)
                return row;
        }
        return nullptr;
    };
    const BorvSrcItem camera(EMAP_ITEM_CAMERA, 0, 10);
    QTreeWidgetItem *row = tree->FirstEqual(camera);
    QVERIFY(row);
    QCOMPARE(row, walked(camera));
    // Another row given the camera's id and type, the camera's row another id.
    QTreeWidgetItem *other = nullptr;
    for (QTreeWidgetItem *candidate : tree->GetAllSrcItems()) {
        if (candidate != row && BorvSrcTreeWidget::GetSrcItem(candidate).GetType() == EMAP_ITEM_CAMERA &&
            BorvSrcTreeWidget::GetSrcItem(candidate) != camera) {
            other = candidate;
            break;
        }
    }
    QVERIFY(other);
    const BorvSrcItem otherItem = BorvSrcTreeWidget::GetSrcItem(other);
    QVERIFY(tree->FirstEqual(otherItem) == other);
    row->setData(COL_ITEM_ID, Qt::EditRole, 777);
    QCOMPARE(tree->FirstEqual(camera), walked(camera));
    QCOMPARE(tree->FirstEqual(BorvSrcItem(EMAP_ITEM_CAMERA, 0, 777)), walked(BorvSrcItem(EMAP_ITEM_CAMERA, 0, 777)));
    QVERIFY(tree->FirstEqual(BorvSrcItem(EMAP_ITEM_CAMERA, 0, 777)));
    row->setData(COL_ITEM_ID, Qt::EditRole, 10);
    QCOMPARE(tree->FirstEqual(camera), row);
    // A copy of the camera's row made under the first row of the lists: it comes first now.
    const QList<QTreeWidgetItem *> all = tree->GetAllSrcItems();
    QTreeWidgetItem *first = all.first();
    auto *copy = static_cast<QTreeWidgetItem *>(row->clone());
    first->insertChild(0, copy);
    QCOMPARE(tree->FirstEqual(camera), walked(camera));
    QCOMPARE(tree->FirstEqual(camera), copy);
    // Deleted again: the table holds no deleted row.
    delete copy;
    QCOMPARE(tree->FirstEqual(camera), walked(camera));
    QCOMPARE(tree->FirstEqual(camera), row);
    // A reload makes every row anew.
    panel->LoadSrcList();
    QVERIFY(tree->FirstEqual(camera));
    QCOMPARE(tree->FirstEqual(camera), walked(camera));
    QCOMPARE(tree->FirstEqual(otherItem), walked(otherItem));
    QCOMPARE(tree->GetItemName(BorvSrcItem(EMAP_ITEM_CAMERA, 0, 999)), QString());
}

void tst_SrcTree::oldRowsDeletedOffTheGuiThread_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("a listed row") << false;
    QTest::newRow("a row of the tree") << true;
}

// A load replaces 10,000 cameras' rows: the old ones, listed and shown, are deleted on a pool
// thread, not in the GUI thread's turn that starts the load (35 ms).
void tst_SrcTree::oldRowsDeletedOffTheGuiThread()
{
    QFETCH(bool, shown);
    SrcTreeFixture::FillSmall(false);
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE_LIVEVIEW);
    panel->LoadSrcList();
    BorvSrcTreeWidget *tree = panel->GetTree();
    QTreeWidgetItem *old = shown ? tree->topLevelItem(0) : tree->GetCategoryRows(BorvSrcTreeWidget::SLOT_LAYOUT).value(0);
    QVERIFY(old);
    auto deletedOn = std::make_shared<QThread *>(nullptr);
    old->addChild(new NotingRow(deletedOn));
    panel->LoadSrcList();
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    QVERIFY(*deletedOn);
    QVERIFY(*deletedOn != QThread::currentThread());
}

void tst_SrcTree::layoutRows()
{
    SrcTreeFixture::FillSmall(false);
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE_LIVEVIEW);
    panel->LoadSrcList();
    BorvSrcTreeWidget *tree = panel->GetTree();
    const QList<QTreeWidgetItem *> &layouts = tree->GetCategoryRows(BorvSrcTreeWidget::SLOT_LAYOUT);
    QStringList names;
    for (const QTreeWidgetItem *row : layouts) {
        names << row->text(COL_NAME);
    }
    // The sequence gets no row; the layout of a camera group carries type -2.
    QCOMPARE(names, QStringList({"Auto", "Grid 4", "Entrance group"}));
    QCOMPARE(layouts.at(2)->data(COL_LAYOUT_TYPE, Qt::EditRole).toInt(), -2);
    // The automatic layout (id 0) sorts first among layouts.
    QVERIFY(layouts.at(0)->text(COL_SORT_NAME_ASC).startsWith("000-"));
    QVERIFY(layouts.at(1)->text(COL_SORT_NAME_ASC).startsWith("011-"));
    // Rows listed apart are found by the lookups but never placed.
    QCOMPARE(tree->GetItemName(BorvSrcItem(EMAP_ITEM_CAMERA, 0, 4)), QStringLiteral("Old camera"));
    QCOMPARE(tree->GetItemStatus(BorvSrcItem(EMAP_ITEM_SPEAKER, 0, 42)), 3);
    QCOMPARE(tree->GetItemStatus(BorvSrcItem(EMAP_ITEM_SPEAKER_GROUP, 0, 51)), 1);
    QCOMPARE(tree->GetItemDeviceType(BorvSrcItem(EMAP_ITEM_CAMERA, 0, 10)), 8);
    QCOMPARE(tree->GetItemName(BorvSrcItem(EMAP_ITEM_CAMERA, 0, 999)), QString());
    // A layout's channels asked at once: each as asked alone, a missing one 0, one asked twice
    // twice.
    const QList<BorvSrcItem> channels{BorvSrcItem(EMAP_ITEM_SPEAKER, 0, 42), BorvSrcItem(EMAP_ITEM_CAMERA, 0, 999),
                                      BorvSrcItem(EMAP_ITEM_SPEAKER_GROUP, 0, 51), BorvSrcItem(EMAP_ITEM_CAMERA, 0, 10),
                                      BorvSrcItem(EMAP_ITEM_SPEAKER, 0, 42), BorvSrcItem(EMAP_ITEM_SPEAKER, 1, 42)};
    QList<int> alone;
    for (const BorvSrcItem &channel : channels) {
        alone.append(tree->GetItemStatus(channel));
    }
    QCOMPARE(tree->GetItemStatuses(channels), alone);
    QCOMPARE(alone.mid(0, 3), QList<int>({3, 0, 1}));
    QCOMPARE(tree->GetItemStatuses({}), QList<int>());
    // A layout store change rebuilds the layouts only in a mode that lists them.
    QSignalSpy done(tree, &BorvSrcTreeWidget::SigListLoadDone);
    tree->SlotRefreshLayoutList();
    QCOMPARE(done.count(), 1);
    BorvSrcListWidget *picker = MakePanel(SRC_LIST_MODE_CAM_SELECT);
    picker->LoadSrcList();
    QSignalSpy pickerDone(picker->GetTree(), &BorvSrcTreeWidget::SigListLoadDone);
    picker->GetTree()->SlotRefreshLayoutList();
    QCOMPARE(pickerDone.count(), 0);
}

void tst_SrcTree::portRowsOutsideEmap()
{
    SrcTreeFixture::FillSmall(false);
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE_EMAP);
    panel->LoadSrcList();
    BorvSrcTreeWidget *tree = panel->GetTree();
    QCOMPARE(ChildNames(FindRow(tree, QStringLiteral("Door intercom"))).size(), 2);
    // The owner switches the mode: the next rearrangement drops the port rows, once.
    panel->SetSrcListMode(SRC_LIST_MODE_SEQUENCE);
    QVERIFY(tree->IsReloadNeeded());
    panel->UpdateSrcList();
    QVERIFY(!tree->IsReloadNeeded());
    QVERIFY(ChildNames(FindRow(tree, QStringLiteral("Door intercom"))).isEmpty());
    // The lists keep their rows: the lookups still find a port.
    BorvSrcItem port(EMAP_ITEM_CAMERA, 0, 11);
    port.SetIOPortInfo(1, 1);
    QCOMPARE(tree->GetItemName(port), QStringLiteral("Door lock"));
}

void tst_SrcTree::textAndExclusionFilter()
{
    SrcTreeFixture::FillSmall(false);
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE_LIVEVIEW);
    panel->LoadSrcList();
    BorvSrcTreeWidget *tree = panel->GetTree();
    QSignalSpy refilter(panel, &BorvSrcListWidget::SigRequestReFilter);
    panel->SlotFilterTextChanged(QStringLiteral("GA"));
    QCOMPARE(refilter.count(), 1);
    // Setting the text alone changes no row; the owner filters again.
    QVERIFY(VisibleNames(tree).contains(QStringLiteral("Lobby")));
    panel->SetListFilter(QList<BorvSrcItem>());
    QStringList visible = VisibleNames(tree);
    QVERIFY(visible.contains(QStringLiteral("Gate")));
    QVERIFY(visible.contains(QStringLiteral("Cameras")));
    QVERIFY(!visible.contains(QStringLiteral("Lobby")));
    QVERIFY(!visible.contains(QStringLiteral("E-Map")));
    QVERIFY(!tree->GetEmptyPanel()->isVisible());

    // The only match excluded: nothing is left and the empty panel covers the tree.
    panel->SetListFilter(QList<BorvSrcItem>{BorvSrcItem(EMAP_ITEM_CAMERA, 0, 1)});
    QVERIFY(VisibleNames(tree).isEmpty());
    QVERIFY(tree->GetEmptyPanel()->isVisible());
    QCOMPARE(tree->GetEmptyPanel()->geometry(), tree->rect());

    // Without a text, a parent whose children are all excluded stays.
    panel->SlotFilterTextChanged(QString());
    panel->SetListFilter(QList<BorvSrcItem>{BorvSrcItem(EMAP_ITEM_CAMERA, 0, 1)});
    visible = VisibleNames(tree);
    QVERIFY(!tree->GetEmptyPanel()->isVisible());
    QVERIFY(!visible.contains(QStringLiteral("Gate")));
    QVERIFY(visible.contains(QStringLiteral("Lobby")));
    QVERIFY(visible.contains(QStringLiteral("Door")));
    // A camera with region rows is only made unselectable, never hidden.
    panel->SetListFilter(QList<BorvSrcItem>{BorvSrcItem(EMAP_ITEM_CAMERA, 0, 10)});
    QTreeWidgetItem *fish = FindRow(tree, QStringLiteral("Fish eye"));
    QVERIFY(!fish->isHidden());
    QVERIFY(!(fish->flags() & Qt::ItemIsSelectable));
}

void tst_SrcTree::emapFilter()
{
    SrcTreeFixture::FillSmall(false);
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE_EMAP);
    panel->LoadSrcList();
    BorvSrcTreeWidget *tree = panel->GetTree();
    Json::Value gate(Json::objectValue);
    gate["type"] = 0;
    gate["crvId"] = 0;
    gate["name"] = "Gate";
    gate["id"] = 1;
    PlacedRecord placedGate(gate);
    QList<const EmapPlacedItem *> placed{&placedGate};
    QPair<EMAP_ITEM_TYPE, QString> edited(EMAP_ITEM_EMAP, QStringLiteral("Site"));
    panel->SlotFilterTextChanged(QStringLiteral("a"));
    panel->SetListFilter(placed, edited);
    const QStringList visible = VisibleNames(tree);
    // The map being edited and the camera already on it are hidden even when they match.
    QVERIFY(!visible.contains(QStringLiteral("Site")));
    QVERIFY(!visible.contains(QStringLiteral("Gate")));
    QVERIFY(visible.contains(QStringLiteral("Hall")));
    QVERIFY(visible.contains(QStringLiteral("Attic")));
}

void tst_SrcTree::keySetFilter()
{
    SrcTreeFixture::FillSmall(false);
    BorvSrcListWidget *picker = MakePanel(SRC_LIST_MODE_CAM_SELECT);
    picker->LoadSrcList();
    picker->SetListFilter(QSet<QString>{QStringLiteral("1_0"), QStringLiteral("2_0")});
    QCOMPARE(VisibleNames(picker->GetTree()), QStringList({"Gate", "Lobby"}));
    picker->GetTree()->SetFilterText(QStringLiteral("zzz"));
    picker->SetListFilter(QSet<QString>());
    QVERIFY(VisibleNames(picker->GetTree()).isEmpty());
    QVERIFY(picker->GetTree()->GetEmptyPanel()->isVisible());
}

// Every filter pass starts from the rows the previous one left: the rows shown after a run of
// texts (and exclusions) are those a fresh tree shows for the last of them.
void tst_SrcTree::filterAfterNarrowingAndWidening_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("excludeGate");
    QTest::addColumn<QStringList>("mustShow");
    QTest::newRow("narrowed") << QStringList{"a", "at", "att"} << false << QStringList{"Cameras", "Attic"};
    QTest::newRow("widened to nothing typed") << QStringList{"att", "at", ""} << false
                                              << QStringList{"Cameras", "Attic", "Gate", "Lobby", "E-Map"};
    QTest::newRow("narrowed then widened") << QStringList{"o", "ob", "o"} << false
                                           << QStringList{"Lobby", "Door intercom"};
    QTest::newRow("other case") << QStringList{"gate", "GATE"} << false << QStringList{"Cameras", "Gate"};
    QTest::newRow("a region's name") << QStringList{"view", "pano"} << false
                                     << QStringList{"Cameras", "Fish eye", "Panorama view"};
    QTest::newRow("nothing, then a match") << QStringList{"zzz", "lob"} << false << QStringList{"Lobby"};
    QTest::newRow("excluded while narrowing") << QStringList{"a", "ga", "a"} << true
                                              << QStringList{"Cameras", "Attic"};
    QTest::newRow("widened at the front")
        << QStringList{"gate", "ate", "te"} << false << QStringList{"Cameras", "Gate"};
    QTest::newRow("neither narrower nor wider")
        << QStringList{"ga", "lo", "at"} << false << QStringList{"Cameras", "Attic", "Gate"};
    QTest::newRow("the same text again") << QStringList{"ob", "ob"} << false << QStringList{"Lobby"};
}

void tst_SrcTree::filterAfterNarrowingAndWidening()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, excludeGate);
    QFETCH(QStringList, mustShow);
    SrcTreeFixture::FillSmall(false);
    const QList<BorvSrcItem> gate{BorvSrcItem(EMAP_ITEM_CAMERA, 0, 1)};
    BorvSrcListWidget *typed = MakePanel(SRC_LIST_MODE_LIVEVIEW);
    typed->LoadSrcList();
    for (int i = 0; i < texts.size(); ++i) {
        typed->SlotFilterTextChanged(texts.at(i));
        // The exclusion comes and goes with the steps.
        typed->SetListFilter(excludeGate && i % 2 == 0 ? gate : QList<BorvSrcItem>());
    }
    BorvSrcListWidget *fresh = MakePanel(SRC_LIST_MODE_LIVEVIEW);
    fresh->LoadSrcList();
    fresh->SlotFilterTextChanged(texts.last());
    fresh->SetListFilter(excludeGate && (texts.size() - 1) % 2 == 0 ? gate : QList<BorvSrcItem>());
    const QStringList visible = VisibleNames(typed->GetTree());
    QCOMPARE(visible, VisibleNames(fresh->GetTree()));
    for (const QString &name : mustShow) {
        QVERIFY2(visible.contains(name), qPrintable(name));
    }
    QCOMPARE(visible.contains(QStringLiteral("Gate")), !excludeGate && QString("gate").contains(texts.last(), Qt::CaseInsensitive));
    QCOMPARE(typed->GetTree()->GetEmptyPanel()->isVisible(), fresh->GetTree()->GetEmptyPanel()->isVisible());
}

// A row renamed after a filter pass is matched by its new name in the next one.
void tst_SrcTree::filterSeesRenamedRow()
{
    SrcTreeFixture::FillSmall(false);
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE_LIVEVIEW);
    panel->LoadSrcList();
    BorvSrcTreeWidget *tree = panel->GetTree();
    panel->SlotFilterTextChanged(QStringLiteral("yard"));
    panel->SetListFilter(QList<BorvSrcItem>());
    QVERIFY(!VisibleNames(tree).contains(QStringLiteral("Gate")));
    FindRow(tree, QStringLiteral("Gate"))->setText(COL_NAME, QStringLiteral("Yard gate"));
    panel->SetListFilter(QList<BorvSrcItem>());
    QVERIFY(VisibleNames(tree).contains(QStringLiteral("Yard gate")));
    panel->SlotFilterTextChanged(QStringLiteral("gate"));
    panel->SetListFilter(QList<BorvSrcItem>());
    QCOMPARE(VisibleNames(tree), QStringList({"Cameras", "Yard gate"}));
}

namespace {

// One change of the rows between two keystrokes.
void ChangeRows(BorvSrcListWidget *panel, const QString &change)
{
    BorvSrcTreeWidget *tree = panel->GetTree();
    if (change == QLatin1String("sort")) {
        panel->SlotChangeSort(Qt::DescendingOrder, SRC_TREE_SORT_TIME);
    } else if (change == QLatin1String("rename")) {
        FindRow(tree, QStringLiteral("Gate"))->setText(COL_NAME, QStringLiteral("Attic gate"));
    } else if (change == QLatin1String("remove")) {
        delete FindRow(tree, QStringLiteral("Attic"));
    } else if (change == QLatin1String("reload")) {
        panel->LoadSrcList();
    }
}

}  // namespace

// Keystrokes go on across a change of the rows (a sort, a rename, a removal, a load): each
// later keystroke shows what a tree given the same change and only that text shows, clearing
// the text included.
void tst_SrcTree::filterAcrossRowChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    const QStringList after{"t", "at", "a", ""};
    QTest::newRow("sorted by time, descending") << "sort" << QStringList{"a", "at"} << after;
    QTest::newRow("renamed while hidden") << "rename" << QStringList{"a", "at"} << after;
    QTest::newRow("renamed while shown") << "rename" << QStringList{"at", "a"} << after;
    QTest::newRow("removed while shown") << "remove" << QStringList{"a", "at"} << after;
    QTest::newRow("loaded again") << "reload" << QStringList{"o", "a"} << QStringList{"o", "", "t"};
    QTest::newRow("sorted, nothing matching") << "sort" << QStringList{"zzz"} << QStringList{"zz", "a"};
    QTest::newRow("sorted before typing") << "sort" << QStringList{""} << after;
}

void tst_SrcTree::filterAcrossRowChanges()
{
    QFETCH(QString, change);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    SrcTreeFixture::FillSmall(false);
    BorvSrcListWidget *typed = MakePanel(SRC_LIST_MODE_LIVEVIEW);
    typed->LoadSrcList();
    for (const QString &text : before) {
        typed->SlotFilterTextChanged(text);
        typed->SetListFilter(QList<BorvSrcItem>());
    }
    ChangeRows(typed, change);
    for (const QString &text : after) {
        typed->SlotFilterTextChanged(text);
        typed->SetListFilter(QList<BorvSrcItem>());
        BorvSrcListWidget *fresh = MakePanel(SRC_LIST_MODE_LIVEVIEW);
        fresh->LoadSrcList();
        ChangeRows(fresh, change);
        fresh->SlotFilterTextChanged(text);
        fresh->SetListFilter(QList<BorvSrcItem>());
        QCOMPARE(VisibleNames(typed->GetTree()), VisibleNames(fresh->GetTree()));
        QCOMPARE(typed->GetTree()->GetEmptyPanel()->isVisible(),
                 fresh->GetTree()->GetEmptyPanel()->isVisible());
        delete fresh;
    }
}

// The row selected before typing stays selected through the keystrokes that hide and show it,
// and is the tree's selection again once the text is cleared.
void tst_SrcTree::filterKeepsSelection_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("hidden, then shown") << QStringList{"lob", "ga", "lob", ""};
    QTest::newRow("kept shown") << QStringList{"a", "ga", ""};
    QTest::newRow("nothing matching") << QStringList{"zzz", "zz", ""};
}

void tst_SrcTree::filterKeepsSelection()
{
    QFETCH(QStringList, texts);
    SrcTreeFixture::FillSmall(false);
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE_LIVEVIEW);
    panel->LoadSrcList();
    BorvSrcTreeWidget *tree = panel->GetTree();
    QTreeWidgetItem *gate = FindRow(tree, QStringLiteral("Gate"));
    gate->setSelected(true);
    QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem *>{gate});
    for (const QString &text : texts) {
        panel->SlotFilterTextChanged(text);
        panel->SetListFilter(QList<BorvSrcItem>());
        // The tree lists only the selected rows it shows.
        QVERIFY(gate->isSelected());
        QCOMPARE(tree->selectedItems(),
                 gate->isHidden() ? QList<QTreeWidgetItem *>() : QList<QTreeWidgetItem *>{gate});
    }
    QVERIFY(!gate->isHidden());
    QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem *>{gate});
}

// The camera picker's key set and the text change in turns: each pass shows exactly the rows
// whose key is in the set and whose name matches.
void tst_SrcTree::keySetFilterAfterTextChanges()
{
    SrcTreeFixture::FillSmall(false);
    BorvSrcListWidget *picker = MakePanel(SRC_LIST_MODE_CAM_SELECT);
    picker->LoadSrcList();
    BorvSrcTreeWidget *tree = picker->GetTree();
    const QSet<QString> all{"1_0", "2_0", "3_0", "10_0", "11_0"};
    picker->SetListFilter(all);
    const QStringList everything = VisibleNames(tree);
    tree->SetFilterText(QStringLiteral("a"));
    picker->SetListFilter(QSet<QString>{"1_0", "2_0"});
    QCOMPARE(VisibleNames(tree), QStringList({"Gate"}));
    tree->SetFilterText(QString());
    picker->SetListFilter(QSet<QString>{"1_0", "2_0"});
    QCOMPARE(VisibleNames(tree), QStringList({"Gate", "Lobby"}));
    picker->SetListFilter(all);
    QCOMPARE(VisibleNames(tree), everything);
    QVERIFY(!tree->GetEmptyPanel()->isVisible());
}

// Cameras of one name keep one order whatever the sort by name: by their ids, as the rows were
// sorted by creation when they joined the tree, not in the order the store lists them.
void tst_SrcTree::equalNamesKeepTheirOrder_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("name ascending") << int(Qt::AscendingOrder) << QList<int>{10, 20, 30, 5};
    QTest::newRow("name descending") << int(Qt::DescendingOrder) << QList<int>{5, 10, 20, 30};
}

void tst_SrcTree::equalNamesKeepTheirOrder()
{
    QFETCH(int, order);
    QFETCH(QList<int>, ids);
    SrcTreeFixture::FillCameras({{30, "Lobby"}, {5, "Yard"}, {10, "Lobby"}, {20, "Lobby"}});
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE_LIVEVIEW);
    panel->LoadSrcList();
    BorvSrcTreeWidget *tree = panel->GetTree();
    auto idsUnderCameras = [tree] {
        QList<int> found;
        QTreeWidgetItem *cameras = FindRow(tree, QStringLiteral("Cameras"));
        for (int i = 0; cameras && i < cameras->childCount(); ++i) {
            found << cameras->child(i)->data(COL_ITEM_ID, Qt::EditRole).toInt();
        }
        return found;
    };
    QCOMPARE(idsUnderCameras(), QList<int>({10, 20, 30, 5}));
    tree->SortByKey(Qt::SortOrder(order), SRC_TREE_SORT_NAME);
    QCOMPARE(idsUnderCameras(), ids);
    // A view switch arranges the rows again and sorts them by the header's choice.
    panel->UpdateSrcTree(BorvSrcTreeWidget::LIST_MODE_LOCAL_HOST, QString());
    QCOMPARE(idsUnderCameras(), QList<int>({10, 20, 30, 5}));
}

enum Fixture
{
    SMALL_ON_HOST,
    SMALL_ON_CENTRAL_HOST,
    LARGE,
    EQUAL_NAMES,
    COLLATION
};

void FillFixture(int fixture)
{
    switch (fixture) {
        case SMALL_ON_HOST:
            SrcTreeFixture::FillSmall(false);
            break;
        case SMALL_ON_CENTRAL_HOST:
            SrcTreeFixture::FillSmall(true);
            break;
        case LARGE:
            SrcTreeFixture::FillLarge(60, 4, 5);
            break;
        case COLLATION:
            // Names that order differently by case, by letters or code points, with digits and
            // dashes in other places, and empty, each against creation order.
            SrcTreeFixture::FillCameras({{1, "b"},
                                         {2, "B"},
                                         {3, "a"},
                                         {4, "A"},
                                         {5, ""},
                                         {6, "12-3"},
                                         {7, "1-23"},
                                         {8, "Camera 10"},
                                         {9, "camera 2"},
                                         {10, "Camera 2"},
                                         {11, QString::fromUtf8("\xf0\x9f\x98\x80")},
                                         {12, QString::fromUtf8("\xee\x80\x80")},
                                         {13, QString::fromUtf8("e\xcc\x81")},
                                         {14, QString::fromUtf8("\xc3\xa9")},
                                         {15, "f"},
                                         {16, ""}});
            break;
        default:
            SrcTreeFixture::FillCameras({{30, "Lobby"}, {5, "yard"}, {10, "lobby"}, {20, "Lobby"}, {7, "Yard"},
                                         {8, QString::fromUtf8("\xc3\x84pfel")},
                                         {9, "apfel"}, {6, "Lobby"}});
            break;
    }
}

// A panel's load ends with its header's sort by name: the rows stand as a tree filled for the
// same view and then sorted by name stands, at every level, equal names included.
void tst_SrcTree::loadOrderAsSortAfterFill_data()
{
    QTest::addColumn<int>("fixture");
    QTest::addColumn<int>("mode");
    // The camera rows built in slices of this many (0: the tree's own), so that each load's
    // fill is ordered by a plan, the second's from the rows the first kept.
    QTest::addColumn<int>("slice");
    for (int slice : {0, 2}) {
        const QByteArray in = slice > 0 ? ", in slices" : "";
        QTest::newRow("host, live view" + in) << int(SMALL_ON_HOST) << int(SRC_LIST_MODE_LIVEVIEW) << slice;
        QTest::newRow("host, e-map" + in) << int(SMALL_ON_HOST) << int(SRC_LIST_MODE_EMAP) << slice;
        QTest::newRow("central host, live view" + in)
            << int(SMALL_ON_CENTRAL_HOST) << int(SRC_LIST_MODE_LIVEVIEW) << slice;
        QTest::newRow("central host, timeline" + in)
            << int(SMALL_ON_CENTRAL_HOST) << int(SRC_LIST_MODE_TIMELINE) << slice;
        QTest::newRow("servers, live view" + in) << int(LARGE) << int(SRC_LIST_MODE_LIVEVIEW) << slice;
        QTest::newRow("servers, picker" + in) << int(LARGE) << int(SRC_LIST_MODE_CAM_SELECT) << slice;
        QTest::newRow("equal names, live view" + in) << int(EQUAL_NAMES) << int(SRC_LIST_MODE_LIVEVIEW) << slice;
        QTest::newRow("equal names, picker" + in) << int(EQUAL_NAMES) << int(SRC_LIST_MODE_CAM_SELECT) << slice;
        QTest::newRow("collation, live view" + in) << int(COLLATION) << int(SRC_LIST_MODE_LIVEVIEW) << slice;
        QTest::newRow("collation, picker" + in) << int(COLLATION) << int(SRC_LIST_MODE_CAM_SELECT) << slice;
    }
}

void tst_SrcTree::loadOrderAsSortAfterFill()
{
    QFETCH(int, fixture);
    QFETCH(int, mode);
    QFETCH(int, slice);
    FillFixture(fixture);
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE(mode));
    if (slice > 0)
        panel->GetTree()->SetLoadSliceRows(slice);
    QSignalSpy done(panel, &BorvSrcListWidget::SigListLoadDone);
    panel->LoadSrcList();
    QTRY_COMPARE(done.count(), 1);
    // Loaded twice: the second load drops the rows of the first.
    panel->LoadSrcList();
    QTRY_COMPARE(done.count(), 2);
    BorvSrcTreeWidget *tree = panel->GetTree();
    QVERIFY(tree->topLevelItemCount() > 0);

    BorvSrcTreeWidget plain(m_dialog, SRC_LIST_MODE(mode));
    plain.Load();
    plain.SetListMode(ListModeOf(tree->GetView()), QString(), tree->GetChosenRecServer());
    plain.SortByKey(Qt::AscendingOrder, SRC_TREE_SORT_NAME);
    QCOMPARE(Dump(tree), Dump(&plain));
    QCOMPARE(tree->header()->sortIndicatorSection(), int(COL_SORT_NAME_ASC));
    QCOMPARE(tree->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    // The other sorts still reorder the rows.
    tree->SortByKey(Qt::DescendingOrder, SRC_TREE_SORT_TIME);
    plain.SortByKey(Qt::DescendingOrder, SRC_TREE_SORT_TIME);
    QCOMPARE(Dump(tree), Dump(&plain));
}

// A view switch ends with its header's sort (whatever the header shows): the rows stand as a tree
// filled for the same view and then sorted by that key stands, at every level, equal names
// included; and so they do after switching back to the view of the load.
void tst_SrcTree::viewSwitchAsSortAfterFill_data()
{
    QTest::addColumn<int>("fixture");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("listMode");
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("crvId");
    // The header's sort entries clicked before the switch (name, time, ascending, descending).
    QTest::addColumn<QList<int>>("clicks");
    const int host = BorvSrcTreeWidget::LIST_MODE_LOCAL_HOST;
    const int servers = BorvSrcTreeWidget::LIST_MODE_ALL_SERVERS;
    const int server = BorvSrcTreeWidget::LIST_MODE_REC_SERVER;
    const int live = SRC_LIST_MODE_LIVEVIEW;
    QTest::newRow("central host to host, name ascending")
        << int(SMALL_ON_CENTRAL_HOST) << live << host << QString() << 0 << QList<int>();
    QTest::newRow("central host to host, name descending")
        << int(SMALL_ON_CENTRAL_HOST) << live << host << QString() << 0 << QList<int>{3};
    QTest::newRow("central host to host, time ascending")
        << int(SMALL_ON_CENTRAL_HOST) << live << host << QString() << 0 << QList<int>{1};
    QTest::newRow("central host to host, time descending")
        << int(SMALL_ON_CENTRAL_HOST) << live << host << QString() << 0 << QList<int>{1, 3};
    QTest::newRow("central host, timeline, to camera groups")
        << int(SMALL_ON_CENTRAL_HOST) << int(SRC_LIST_MODE_TIMELINE)
        << int(BorvSrcTreeWidget::LIST_MODE_CAM_GROUP) << QString() << -1 << QList<int>();
    QTest::newRow("central host to layouts, time descending")
        << int(SMALL_ON_CENTRAL_HOST) << live << int(BorvSrcTreeWidget::LIST_MODE_LAYOUT) << QString() << -1
        << QList<int>{1, 3};
    QTest::newRow("servers to host, name ascending")
        << int(LARGE) << live << host << QString() << 0 << QList<int>();
    QTest::newRow("servers to a server, time ascending")
        << int(LARGE) << live << server << QStringLiteral("Recorder 2") << 102 << QList<int>{1};
    QTest::newRow("servers, picker, to host, name descending")
        << int(LARGE) << int(SRC_LIST_MODE_CAM_SELECT) << host << QString() << 0 << QList<int>{3};
    QTest::newRow("equal names to all servers")
        << int(EQUAL_NAMES) << live << servers << QString() << -1 << QList<int>();
    QTest::newRow("equal names to host, name descending")
        << int(EQUAL_NAMES) << live << host << QString() << 0 << QList<int>{3};
    QTest::newRow("equal names, picker, to host, time descending")
        << int(EQUAL_NAMES) << int(SRC_LIST_MODE_CAM_SELECT) << host << QString() << 0 << QList<int>{1, 3};
    QTest::newRow("collation to all servers")
        << int(COLLATION) << live << servers << QString() << -1 << QList<int>();
    QTest::newRow("collation to host, name descending")
        << int(COLLATION) << live << host << QString() << 0 << QList<int>{3};
    QTest::newRow("collation, picker, to host, time descending")
        << int(COLLATION) << int(SRC_LIST_MODE_CAM_SELECT) << host << QString() << 0 << QList<int>{1, 3};
}

void tst_SrcTree::viewSwitchAsSortAfterFill()
{
    QFETCH(int, fixture);
    QFETCH(int, mode);
    QFETCH(int, listMode);
    QFETCH(QString, server);
    QFETCH(int, crvId);
    QFETCH(QList<int>, clicks);
    FillFixture(fixture);
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE(mode));
    panel->LoadSrcList();
    BorvSrcTreeWidget *tree = panel->GetTree();
    const SRC_TREE_VIEW loaded = tree->GetView();
    const int loadedServer = tree->GetChosenRecServer();
    BorvSrcHeaderWidget *header = panel->GetHeader();
    const QList<BorvTickButton *> sort = header->GetSortEntries();
    for (int entry : clicks)
        sort.at(entry)->click();

    BorvSrcTreeWidget plain(m_dialog, SRC_LIST_MODE(mode));
    plain.Load();
    const auto compare = [&] {
        plain.SetListMode(ListModeOf(tree->GetView()), QString(), tree->GetChosenRecServer());
        plain.SortByKey(header->GetSortOrder(), header->GetSortType());
        QCOMPARE(Dump(tree), Dump(&plain));
        QCOMPARE(tree->header()->sortIndicatorSection(), plain.header()->sortIndicatorSection());
        QCOMPARE(tree->header()->sortIndicatorOrder(), plain.header()->sortIndicatorOrder());
    };
    panel->UpdateSrcTree(BorvSrcTreeWidget::ListMode(listMode), server, crvId);
    QVERIFY(tree->GetAllTreeItems().size() > 1);
    compare();
    if (QTest::currentTestFailed())
        return;
    panel->UpdateSrcTree(ListModeOf(loaded), QString(), loadedServer);
    compare();
    if (QTest::currentTestFailed())
        return;
    // A sort chosen afterwards still reorders the rows.
    sort.at(3)->click();
    plain.SortByKey(header->GetSortOrder(), header->GetSortType());
    QCOMPARE(Dump(tree), Dump(&plain));
}

enum DuringLoad
{
    NOTHING,
    NEWER_LOAD,
    NEWER_SMALL_LOAD,
    FILTER,
    VIEW_SWITCH,
    LAYOUTS_CHANGED,
    DESTROYED
};

// A long camera list is built in slices, a turn of the event loop each: until the load ends its
// owner sees no camera and no end of the load, and whatever it does meanwhile (a newer load of
// other cameras, long or short; a filter typed; a view switch; a change of the layouts, which
// fills the tree at once; deleting the panel) ends as it ends after a load built at once, the
// load ending once. A newer load's rows are the only ones listed, and a deleted
// panel's slices stop.
void tst_SrcTree::slicedLoad_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("during");
    const int live = SRC_LIST_MODE_LIVEVIEW;
    QTest::newRow("live view") << live << int(NOTHING);
    QTest::newRow("picker") << int(SRC_LIST_MODE_CAM_SELECT) << int(NOTHING);
    QTest::newRow("e-map") << int(SRC_LIST_MODE_EMAP) << int(NOTHING);
    QTest::newRow("timeline") << int(SRC_LIST_MODE_TIMELINE) << int(NOTHING);
    QTest::newRow("newer load overtakes") << live << int(NEWER_LOAD);
    QTest::newRow("newer short load overtakes") << live << int(NEWER_SMALL_LOAD);
    QTest::newRow("picker, newer short load overtakes")
        << int(SRC_LIST_MODE_CAM_SELECT) << int(NEWER_SMALL_LOAD);
    QTest::newRow("filtered while loading") << live << int(FILTER);
    QTest::newRow("view switch while loading") << live << int(VIEW_SWITCH);
    QTest::newRow("layouts changed before the rows go in") << live << int(LAYOUTS_CHANGED);
    QTest::newRow("destroyed while loading") << live << int(DESTROYED);
}

void tst_SrcTree::slicedLoad()
{
    QFETCH(int, mode);
    QFETCH(int, during);
    FillFixture(LARGE);
    QPointer<BorvSrcListWidget> panel = MakePanel(SRC_LIST_MODE(mode));
    panel->GetTree()->SetLoadSliceRows(7);
    QSignalSpy done(panel.data(), &BorvSrcListWidget::SigListLoadDone);
    panel->LoadSrcList();
    QVERIFY(panel->GetTree()->IsBuildingCameras());
    QCoreApplication::processEvents();
    QVERIFY(panel->GetTree()->IsBuildingCameras());
    QCOMPARE(done.count(), 0);
    QVERIFY(panel->GetTree()->GetAllSrcItems().isEmpty());

    // What the owner does while the cameras are built, and again on a panel loaded at once.
    const auto act = [&](BorvSrcListWidget *target) {
        switch (during) {
            case NEWER_LOAD:
                FillFixture(COLLATION);
                target->LoadSrcList();
                break;
            case NEWER_SMALL_LOAD:
                FillFixture(EQUAL_NAMES);
                target->GetTree()->SetLoadSliceRows(BorvSrcTreeWidget::kLoadSliceRows);
                target->LoadSrcList();
                break;
            case FILTER:
                target->SlotFilterTextChanged(QStringLiteral("7"));
                break;
            case VIEW_SWITCH:
                target->UpdateSrcTree(BorvSrcTreeWidget::LIST_MODE_LOCAL_HOST, QString(), 0);
                break;
            case LAYOUTS_CHANGED:
                // The cameras built, their rows not yet in: the refresh fills the tree itself.
                while (target->GetTree()->IsBuildingCameras())
                    QCoreApplication::processEvents();
                emit GlobalStore::GetLayoutInfo()->SigLvLayoutUpdated();
                break;
            default:
                break;
        }
    };
    if (during == DESTROYED) {
        delete panel.data();
    } else {
        act(panel);
    }

    // More turns than the first load's slices would take: nothing of a load given up lands.
    const auto turns = [] {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    };
    if (during == DESTROYED) {
        turns();
        QVERIFY(panel.isNull());
        return;
    }
    QTRY_COMPARE(done.count(), 1);
    turns();
    QCOMPARE(done.count(), 1);
    QVERIFY(!panel->GetTree()->IsBuildingCameras());
    const auto apart = [](const BorvSrcTreeWidget *tree) {
        QStringList names;
        for (const QTreeWidgetItem *row : tree->GetApartRows())
            names << QStringLiteral("%1 %2")
                         .arg(row->text(COL_NAME))
                         .arg(row->data(COL_TYPE, Qt::EditRole).toInt());
        return names;
    };
    // Read before the stores are filled again for the other panel (a change of the layouts
    // fills every tree again).
    const QStringList rows = Dump(panel->GetTree());
    const QStringList apartRows = apart(panel->GetTree());
    const int sortColumn = panel->GetTree()->header()->sortIndicatorSection();

    FillFixture(LARGE);
    BorvSrcListWidget *atOnce = MakePanel(SRC_LIST_MODE(mode));
    atOnce->LoadSrcList();
    act(atOnce);
    QVERIFY(atOnce->GetTree()->GetAllSrcItems().size() > 1);
    QCOMPARE(rows, Dump(atOnce->GetTree()));
    QCOMPARE(apartRows, apart(atOnce->GetTree()));
    QCOMPARE(sortColumn, atOnce->GetTree()->header()->sortIndicatorSection());
}

// Hiding the chosen keys shows what being given the key of every other listed row showed: rows
// of another kind sharing a hidden key hide too, and category rows at the top stay hidden.
// A change of the layouts fills the tree again from its lists, in the view shown: every row
// stands as in a panel loaded afresh and switched to that view, in the same place, open, hidden
// and selectable as there (a central host opens the first row of a flat list by time).
// A load keeps the camera rows the last one built while nothing they are built from has changed
// (a window opened again over thousands of cameras); any change builds them again. Either way the
// tree shows what a new panel loaded from the same stores shows, the rows listed apart included.
void tst_SrcTree::cameraRowsBuiltOncePerChange_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("kept");
    // Built in slices of three rows (the fill of a reload that keeps them then comes in turns
    // of its own and is ordered by a plan).
    QTest::addColumn<bool>("sliced");
    for (int mode : {int(SRC_LIST_MODE_LIVEVIEW), int(SRC_LIST_MODE_EMAP), int(SRC_LIST_MODE_TIMELINE)}) {
        const QByteArray name = QByteArray::number(mode) + ": ";
        QTest::newRow(name + "nothing changed") << mode << "none" << true << false;
        QTest::newRow(name + "cameras listed again") << mode << "list" << false << false;
    }
    QTest::newRow("a camera's status") << int(SRC_LIST_MODE_LIVEVIEW) << "status" << false << false;
    QTest::newRow("fisheye regions") << int(SRC_LIST_MODE_LIVEVIEW) << "regions" << false << false;
    QTest::newRow("another mode") << int(SRC_LIST_MODE_LIVEVIEW) << "mode" << false << false;
    QTest::newRow("language") << int(SRC_LIST_MODE_LIVEVIEW) << "language" << false << false;
    QTest::newRow("sliced, nothing changed") << int(SRC_LIST_MODE_LIVEVIEW) << "none" << true << true;
    QTest::newRow("sliced, a camera's status") << int(SRC_LIST_MODE_LIVEVIEW) << "status" << false << true;
}

void tst_SrcTree::cameraRowsBuiltOncePerChange()
{
    QFETCH(int, mode);
    QFETCH(QString, change);
    QFETCH(bool, kept);
    QFETCH(bool, sliced);
    SrcTreeFixture::FillSmall(false);
    QPointer<BorvSrcListWidget> panel = MakePanel(SRC_LIST_MODE(mode));
    BorvSrcTreeWidget *tree = panel->GetTree();
    if (sliced)
        tree->SetLoadSliceRows(3);
    QSignalSpy done(panel.data(), &BorvSrcListWidget::SigListLoadDone);
    panel->LoadSrcList();
    QTRY_COMPARE(done.count(), 1);
    QVERIFY(!tree->BuildsCameraRows());
    const QList<QTreeWidgetItem *> built = tree->GetCategoryRows(BorvSrcTreeWidget::SLOT_CAMERA);
    QVERIFY(!built.isEmpty());
    int finalMode = mode;
    if (change == QLatin1String("list")) {
        SrcTreeFixture::FillCameras({{1, QStringLiteral("Gate")}, {7, QStringLiteral("Porch")}});
    } else if (change == QLatin1String("status")) {
        GlobalStore::GetSrcList()->UpdateCameraStatus(0, {QStringLiteral("1")}, DEVICE_STATUS(3));
    } else if (change == QLatin1String("regions")) {
        Json::Value regions(Json::arrayValue);
        Json::Value region(Json::objectValue);
        region["id"] = 3;
        region["name"] = "Single view";
        region["type"] = 1;
        regions.append(region);
        GlobalStore::GetCamExtraCfg()->InsertRegion(0, 10, regions);
    } else if (change == QLatin1String("mode")) {
        finalMode = SRC_LIST_MODE_TIMELINE;
        panel->SetSrcListMode(SRC_LIST_MODE(finalMode));
    } else if (change == QLatin1String("language")) {
        panel->RetranslateUi();
    }
    QCOMPARE(tree->BuildsCameraRows(), !kept);
    panel->LoadSrcList();
    if (sliced) {
        // More rows than a slice, kept or built again: they go into the tree at turns of their
        // own, not in the step that loads.
        QCOMPARE(done.count(), 1);
        QVERIFY(tree->GetAllTreeItems().isEmpty());
    }
    QTRY_COMPARE(done.count(), 2);
    QVERIFY(!tree->IsBuildingCameras());
    if (kept)
        QCOMPARE(tree->GetCategoryRows(BorvSrcTreeWidget::SLOT_CAMERA), built);

    // Beside a tree that builds its own (told the language changed, the tree drops the rows its
    // mode shares).
    panel->RetranslateUi();
    QPointer<BorvSrcListWidget> fresh = MakePanel(SRC_LIST_MODE(finalMode));
    QVERIFY(fresh->GetTree()->BuildsCameraRows());
    QSignalSpy freshDone(fresh.data(), &BorvSrcListWidget::SigListLoadDone);
    fresh->LoadSrcList();
    QTRY_COMPARE(freshDone.count(), 1);
    QCOMPARE(Dump(tree), Dump(fresh->GetTree()));
    const auto tooltips = [](const BorvSrcTreeWidget *of) {
        QStringList texts;
        for (QTreeWidgetItem *row : of->GetAllSrcItems())
            texts << row->data(COL_TOOLTIPS, Qt::EditRole).toStringList().join(QLatin1Char('|'));
        return texts;
    };
    QCOMPARE(tooltips(tree), tooltips(fresh->GetTree()));
    const auto apart = [](const BorvSrcTreeWidget *of) {
        QStringList names;
        for (QTreeWidgetItem *row : of->GetApartRows())
            names << row->text(COL_NAME);
        return names;
    };
    QCOMPARE(apart(tree), apart(fresh->GetTree()));
}

void tst_SrcTree::cameraRowsSharedByTrees_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("shared");
    for (int mode : {int(SRC_LIST_MODE_LIVEVIEW), int(SRC_LIST_MODE_EMAP), int(SRC_LIST_MODE_TIMELINE)}) {
        const QByteArray name = QByteArray::number(mode) + ": ";
        QTest::newRow(name + "nothing changed") << mode << "none" << true;
        QTest::newRow(name + "cameras listed again") << mode << "list" << false;
    }
    QTest::newRow("a camera's status") << int(SRC_LIST_MODE_LIVEVIEW) << "status" << false;
    QTest::newRow("fisheye regions") << int(SRC_LIST_MODE_LIVEVIEW) << "regions" << false;
    QTest::newRow("another mode") << int(SRC_LIST_MODE_LIVEVIEW) << "mode" << false;
    QTest::newRow("retranslated") << int(SRC_LIST_MODE_LIVEVIEW) << "language" << false;
    QTest::newRow("sliced, nothing changed") << int(SRC_LIST_MODE_LIVEVIEW) << "sliced" << true;
}

// A tree of the mode another tree has built camera rows for, from the lists as they are, takes
// copies of them (its own rows, listed and shown as a build would list and show them).
void tst_SrcTree::cameraRowsSharedByTrees()
{
    QFETCH(int, mode);
    QFETCH(QString, change);
    QFETCH(bool, shared);
    SrcTreeFixture::FillSmall(false);
    const bool sliced = change == QLatin1String("sliced");
    QPointer<BorvSrcListWidget> first = MakePanel(SRC_LIST_MODE(mode));
    if (sliced)
        first->GetTree()->SetLoadSliceRows(3);
    QSignalSpy firstDone(first.data(), &BorvSrcListWidget::SigListLoadDone);
    first->LoadSrcList();
    QTRY_COMPARE(firstDone.count(), 1);
    int otherMode = mode;
    if (change == QLatin1String("list")) {
        SrcTreeFixture::FillCameras({{1, QStringLiteral("Gate")}, {7, QStringLiteral("Porch")}});
    } else if (change == QLatin1String("status")) {
        GlobalStore::GetSrcList()->UpdateCameraStatus(0, {QStringLiteral("1")}, DEVICE_STATUS(3));
    } else if (change == QLatin1String("regions")) {
        Json::Value regions(Json::arrayValue);
        Json::Value region(Json::objectValue);
        region["id"] = 3;
        region["name"] = "Single view";
        region["type"] = 1;
        regions.append(region);
        GlobalStore::GetCamExtraCfg()->InsertRegion(0, 10, regions);
    } else if (change == QLatin1String("mode")) {
        otherMode = SRC_LIST_MODE_TIMELINE;
    } else if (change == QLatin1String("language")) {
        first->RetranslateUi();
    }

    QPointer<BorvSrcListWidget> second = MakePanel(SRC_LIST_MODE(otherMode));
    BorvSrcTreeWidget *tree = second->GetTree();
    if (sliced)
        tree->SetLoadSliceRows(3);
    QCOMPARE(tree->BuildsCameraRows(), !shared);
    QSignalSpy done(second.data(), &BorvSrcListWidget::SigListLoadDone);
    second->LoadSrcList();
    if (sliced) {
        // Copies of more rows than a slice go into the tree at turns of their own.
        QCOMPARE(done.count(), 0);
        QVERIFY(tree->GetAllTreeItems().isEmpty());
    }
    QTRY_COMPARE(done.count(), 1);
    QVERIFY(!tree->IsBuildingCameras());
    QVERIFY(!tree->BuildsCameraRows());
    const QList<QTreeWidgetItem *> rows = tree->GetCategoryRows(BorvSrcTreeWidget::SLOT_CAMERA);
    QVERIFY(!rows.isEmpty());
    for (QTreeWidgetItem *row : first->GetTree()->GetCategoryRows(BorvSrcTreeWidget::SLOT_CAMERA))
        QVERIFY(!rows.contains(row));

    // Beside a tree that built its own from the same lists.
    QPointer<BorvSrcListWidget> built = MakePanel(SRC_LIST_MODE(otherMode));
    QSignalSpy builtDone(built.data(), &BorvSrcListWidget::SigListLoadDone);
    built->GetTree()->SetLoadSliceRows(3);
    // Told the language changed, the trees drop what their modes share.
    first->RetranslateUi();
    tree->RetranslateUi();
    QVERIFY(built->GetTree()->BuildsCameraRows());
    built->LoadSrcList();
    QTRY_COMPARE(builtDone.count(), 1);
    QCOMPARE(Dump(tree), Dump(built->GetTree()));
    const auto tooltips = [](const BorvSrcTreeWidget *of) {
        QStringList texts;
        for (QTreeWidgetItem *row : of->GetAllSrcItems())
            texts << row->data(COL_TOOLTIPS, Qt::EditRole).toStringList().join(QLatin1Char('|'));
        return texts;
    };
    QCOMPARE(tooltips(tree), tooltips(built->GetTree()));
    const auto apart = [](const BorvSrcTreeWidget *of) {
        QStringList names;
        for (QTreeWidgetItem *row : of->GetApartRows())
            names << row->text(COL_NAME);
        return names;
    };
    QCOMPARE(apart(tree), apart(built->GetTree()));

    // The copies are the tree's own: a value set on one leaves the rows they were copied from.
    const auto names = [](const BorvSrcTreeWidget *of) {
        QStringList texts;
        for (QTreeWidgetItem *row : of->GetCategoryRows(BorvSrcTreeWidget::SLOT_CAMERA))
            texts << row->text(COL_NAME);
        return texts;
    };
    const QStringList before = names(first->GetTree());
    for (QTreeWidgetItem *row : rows)
        row->setData(COL_NAME, Qt::EditRole, QStringLiteral("Renamed"));
    QCOMPARE(names(first->GetTree()), before);
}

void tst_SrcTree::cameraRowsShownFromCopiesMadeAhead_data()
{
    // What is done to the tree's first camera row between the load that took the copies and its
    // fill (-1: nothing).
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::newRow("nothing") << -1 << 0;
    QTest::newRow("its name") << int(COL_NAME) << int(Qt::EditRole);
    QTest::newRow("its status") << int(COL_STATUS) << int(Qt::EditRole);
    QTest::newRow("its tooltip role") << int(COL_NAME) << int(Qt::ToolTipRole);
    QTest::newRow("its flags") << -2 << 0;
}

// A tree taking another tree's camera rows takes copies made ahead on a pool thread, and a second
// copy of each to show: its fill shows those while the rows they stand for are unwritten, and a
// clone of the row as it is now once one was written since.
void tst_SrcTree::cameraRowsShownFromCopiesMadeAhead()
{
    QFETCH(int, column);
    QFETCH(int, role);
    SrcTreeFixture::FillSmall(false);
    QPointer<BorvSrcListWidget> first = MakePanel(SRC_LIST_MODE_LIVEVIEW);
    QSignalSpy firstDone(first.data(), &BorvSrcListWidget::SigListLoadDone);
    first->LoadSrcList();
    QTRY_COMPARE(firstDone.count(), 1);
    // The copies for the next tree are made.
    QThreadPool::globalInstance()->waitForDone();

    QPointer<BorvSrcListWidget> second = MakePanel(SRC_LIST_MODE_LIVEVIEW);
    BorvSrcTreeWidget *tree = second->GetTree();
    tree->SetLoadSliceRows(3);
    QVERIFY(!tree->BuildsCameraRows());
    QSignalSpy done(second.data(), &BorvSrcListWidget::SigListLoadDone);
    second->LoadSrcList();
    // The fill comes at turns of its own.
    QCOMPARE(done.count(), 0);
    QTreeWidgetItem *row = tree->GetCategoryRows(BorvSrcTreeWidget::SLOT_CAMERA).value(0);
    QVERIFY(row);
    const int itemId = row->data(COL_ITEM_ID, Qt::EditRole).toInt();
    if (column == -2) {
        row->setFlags(row->flags() & ~Qt::ItemIsDragEnabled);
    } else if (column >= 0) {
        const QVariant value = column == COL_STATUS ? QVariant(7) : QVariant(QStringLiteral("Written"));
        row->setData(column, role, value);
    }
    QTRY_COMPARE(done.count(), 1);

    QTreeWidgetItem *shown = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->data(COL_TYPE, Qt::EditRole).toInt() == EMAP_ITEM_CAMERA &&
            (*it)->data(COL_ITEM_ID, Qt::EditRole).toInt() == itemId)
            shown = *it;
    }
    QVERIFY(shown);
    QVERIFY(shown != row);
    if (column == -1) {
        // As the tree the rows came from shows them.
        QCOMPARE(Dump(tree), Dump(first->GetTree()));
    } else if (column == -2) {
        QVERIFY(!(shown->flags() & Qt::ItemIsDragEnabled));
    } else {
        QCOMPARE(shown->data(column, role), row->data(column, role));
    }
    // Every other camera as the first tree shows it.
    const auto others = [itemId](QTreeWidget *of) {
        QStringList rows = Dump(of);
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [itemId](const QString &dumped) {
                                      return dumped.contains(QStringLiteral(" %1] ").arg(itemId)) ||
                                             dumped.endsWith(QStringLiteral(" %1]").arg(itemId));
                                  }),
                   rows.end());
        return rows;
    };
    QCOMPARE(others(tree), others(first->GetTree()));
}

void tst_SrcTree::layoutRefreshAsFreshLoad_data()
{
    QTest::addColumn<int>("fixture");
    QTest::addColumn<int>("mode");
    // The view switched to after the load (-1: the load's own), and the server it names.
    QTest::addColumn<int>("listMode");
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("crvId");
    // Cameras per slice of the refreshed panel's load (0: built at once).
    QTest::addColumn<int>("slice");
    const int live = SRC_LIST_MODE_LIVEVIEW;
    const int sequence = SRC_LIST_MODE_SEQUENCE;
    const int groups = BorvSrcTreeWidget::LIST_MODE_CAM_GROUP;
    QTest::newRow("host, live view") << int(SMALL_ON_HOST) << live << -1 << QString() << -1 << 0;
    QTest::newRow("host, sequence") << int(SMALL_ON_HOST) << sequence << -1 << QString() << -1 << 0;
    QTest::newRow("host, camera groups") << int(SMALL_ON_HOST) << live << groups << QString() << -1 << 0;
    QTest::newRow("central host, live view")
        << int(SMALL_ON_CENTRAL_HOST) << live << -1 << QString() << -1 << 0;
    QTest::newRow("central host, camera groups")
        << int(SMALL_ON_CENTRAL_HOST) << live << groups << QString() << -1 << 0;
    QTest::newRow("central host, sequence, camera groups")
        << int(SMALL_ON_CENTRAL_HOST) << sequence << groups << QString() << -1 << 0;
    QTest::newRow("central host, layouts")
        << int(SMALL_ON_CENTRAL_HOST) << live << int(BorvSrcTreeWidget::LIST_MODE_LAYOUT) << QString() << -1
        << 0;
    QTest::newRow("central host to host")
        << int(SMALL_ON_CENTRAL_HOST) << live << int(BorvSrcTreeWidget::LIST_MODE_LOCAL_HOST) << QString()
        << 0 << 0;
    QTest::newRow("servers, live view") << int(LARGE) << live << -1 << QString() << -1 << 0;
    QTest::newRow("servers, loaded in slices") << int(LARGE) << live << -1 << QString() << -1 << 7;
    QTest::newRow("servers to a server") << int(LARGE) << live << int(BorvSrcTreeWidget::LIST_MODE_REC_SERVER)
                                         << QStringLiteral("Recorder 2") << 102 << 0;
    QTest::newRow("equal names, live view") << int(EQUAL_NAMES) << live << -1 << QString() << -1 << 0;
}

void tst_SrcTree::layoutRefreshAsFreshLoad()
{
    QFETCH(int, fixture);
    QFETCH(int, mode);
    QFETCH(int, listMode);
    QFETCH(QString, server);
    QFETCH(int, crvId);
    QFETCH(int, slice);
    FillFixture(fixture);
    const auto load = [&](BorvSrcListWidget *panel) {
        QSignalSpy done(panel, &BorvSrcListWidget::SigListLoadDone);
        panel->LoadSrcList();
        QTRY_COMPARE(done.count(), 1);
        if (listMode >= 0)
            panel->UpdateSrcTree(BorvSrcTreeWidget::ListMode(listMode), server, crvId);
    };
    BorvSrcListWidget *refreshed = MakePanel(SRC_LIST_MODE(mode));
    if (slice > 0)
        refreshed->GetTree()->SetLoadSliceRows(slice);
    load(refreshed);
    if (QTest::currentTestFailed())
        return;
    QSignalSpy done(refreshed, &BorvSrcListWidget::SigListLoadDone);
    emit GlobalStore::GetLayoutInfo()->SigLvLayoutUpdated();
    QCOMPARE(done.count(), 1);
    BorvSrcListWidget *fresh = MakePanel(SRC_LIST_MODE(mode));
    load(fresh);
    QVERIFY(fresh->GetTree()->GetAllTreeItems().size() > 1);
    QCOMPARE(Dump(refreshed->GetTree()), Dump(fresh->GetTree()));
    QCOMPARE(refreshed->GetTree()->header()->sortIndicatorSection(),
             fresh->GetTree()->header()->sortIndicatorSection());
    QCOMPARE(refreshed->GetTree()->header()->sortIndicatorOrder(),
             fresh->GetTree()->header()->sortIndicatorOrder());
}

void tst_SrcTree::hidingKeysAsShowingTheRest_data()
{
    QTest::addColumn<int>("fixture");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("hidden");
    const QStringList some{"1_0", "2_0", "10_0", "101_101", "3_102"};
    QTest::newRow("picker, host") << int(SMALL_ON_HOST) << int(SRC_LIST_MODE_CAM_SELECT) << -1 << QString() << some;
    QTest::newRow("picker, host, typed") << int(SMALL_ON_HOST) << int(SRC_LIST_MODE_CAM_SELECT) << -1
                                         << QStringLiteral("a") << some;
    QTest::newRow("live view, central host") << int(SMALL_ON_CENTRAL_HOST) << int(SRC_LIST_MODE_LIVEVIEW) << -1
                                             << QString() << some;
    QTest::newRow("live view, central host's own rows")
        << int(SMALL_ON_CENTRAL_HOST) << int(SRC_LIST_MODE_LIVEVIEW) << int(BorvSrcTreeWidget::LIST_MODE_LOCAL_HOST)
        << QString() << some;
    QTest::newRow("servers, nothing hidden") << int(LARGE) << int(SRC_LIST_MODE_LIVEVIEW) << -1 << QString()
                                             << QStringList();
    QTest::newRow("servers, typed") << int(LARGE) << int(SRC_LIST_MODE_LIVEVIEW) << -1 << QStringLiteral("1")
                                    << QStringList{"2_102", "3_103", "4_0", "5_101"};
}

void tst_SrcTree::hidingKeysAsShowingTheRest()
{
    QFETCH(int, fixture);
    QFETCH(int, mode);
    QFETCH(int, view);
    QFETCH(QString, text);
    QFETCH(QStringList, hidden);
    FillFixture(fixture);
    const QSet<QString> hiddenKeys(hidden.cbegin(), hidden.cend());
    QList<BorvSrcListWidget *> panels{MakePanel(SRC_LIST_MODE(mode)), MakePanel(SRC_LIST_MODE(mode))};
    for (BorvSrcListWidget *panel : panels) {
        panel->LoadSrcList();
        if (view >= 0)
            panel->UpdateSrcTree(BorvSrcTreeWidget::ListMode(view), QString());
        panel->SlotFilterTextChanged(text);
    }
    QSet<QString> rest;
    for (const QTreeWidgetItem *row : panels.at(0)->GetTree()->GetAllTreeItems()) {
        const QString key = QString::number(row->data(COL_ITEM_ID, Qt::EditRole).toInt()) + QLatin1Char('_') +
                            QString::number(row->data(COL_CRV_ID, Qt::EditRole).toInt());
        if (!hiddenKeys.contains(key))
            rest.insert(key);
    }
    panels.at(0)->SetListFilter(rest);
    panels.at(1)->SetListFilterHiding(hiddenKeys);
    QCOMPARE(Dump(panels.at(1)->GetTree()), Dump(panels.at(0)->GetTree()));
    QCOMPARE(panels.at(1)->GetTree()->GetEmptyPanel()->isVisible(),
             panels.at(0)->GetTree()->GetEmptyPanel()->isVisible());
    // Hidden keys shown again.
    panels.at(1)->SetListFilterHiding(QSet<QString>());
    for (const QTreeWidgetItem *row : panels.at(0)->GetTree()->GetAllTreeItems()) {
        rest.insert(QString::number(row->data(COL_ITEM_ID, Qt::EditRole).toInt()) + QLatin1Char('_') +
                    QString::number(row->data(COL_CRV_ID, Qt::EditRole).toInt()));
    }
    panels.at(0)->SetListFilter(rest);
    QCOMPARE(Dump(panels.at(1)->GetTree()), Dump(panels.at(0)->GetTree()));
}

void tst_SrcTree::hitAreasAndTooltips()
{
    SrcTreeFixture::FillSmall(false);
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE_LIVEVIEW);
    panel->LoadSrcList();
    BorvSrcTreeWidget *tree = panel->GetTree();
    FindRow(tree, QStringLiteral("Gate"))->setText(COL_NAME, QStringLiteral("Gate ") + QString(80, QLatin1Char('x')));
    tree->viewport()->grab();
    QTreeWidgetItem *gate = tree->topLevelItem(0)->child(3);
    const QVariantList rects = gate->data(COL_HIT_RECTS, Qt::EditRole).toList();
    QCOMPARE(rects.size(), 2);
    const QRect icon = rects.at(0).toRect();
    const QRect text = rects.at(1).toRect();
    QCOMPARE(icon.size(), QSize(16, 16));
    // The long name is cut: the text area ends inside the row.
    QVERIFY(text.right() < tree->viewport()->width());
    QVERIFY(text.width() < 300);
    QVERIFY(text.left() > icon.right());

    QHelpEvent overText(QEvent::ToolTip, text.center(), tree->viewport()->mapToGlobal(text.center()));
    QVERIFY(QCoreApplication::sendEvent(tree->viewport(), &overText));
    // The tooltip is the full name the row was built with.
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Gate"));
    QHelpEvent overIcon(QEvent::ToolTip, icon.center(), tree->viewport()->mapToGlobal(icon.center()));
    QCoreApplication::sendEvent(tree->viewport(), &overIcon);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Camera"));
    // The icon area of a category row has no tooltip.
    const QRect parentIcon = tree->topLevelItem(0)->data(COL_HIT_RECTS, Qt::EditRole).toList().at(0).toRect();
    QHelpEvent overParent(QEvent::ToolTip, parentIcon.center(), tree->viewport()->mapToGlobal(parentIcon.center()));
    QCoreApplication::sendEvent(tree->viewport(), &overParent);
    QTRY_VERIFY(!QToolTip::isVisible());
}

void tst_SrcTree::dragMime_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("port");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("idOnRec");
    const QStringList head{"text/plain",   "DragFromSrcList", "DragScopeId", "ItemSelectedCount", "ItemType",
                           "ItemDeviceType", "ItemCrvId",     "ItemId",      "ItemIdOnRecServer"};
    QTest::newRow("camera") << "Gate" << false << head + QStringList{"ItemCamStatus"} << "1";
    QTest::newRow("camera port: port keys before the status")
        << "Door lock" << true << head + QStringList{"IOPortIdx", "IOPortType", "IsIOPort", "PairedCamId", "ItemCamStatus"}
        << "11";
    QTest::newRow("camera group: no status") << "Entrances" << false << head << "";
    QTest::newRow("speaker group") << "All halls" << false << head + QStringList{"ItemSpeakerStatus"} << "51";
}

void tst_SrcTree::dragMime()
{
    QFETCH(QString, name);
    QFETCH(bool, port);
    QFETCH(QStringList, keys);
    QFETCH(QString, idOnRec);
    SrcTreeFixture::FillSmall(false);
    BorvSrcListWidget *panel = MakePanel(port ? SRC_LIST_MODE_EMAP : SRC_LIST_MODE_LIVEVIEW);
    panel->SetDragScopeId("scope-1");
    panel->LoadSrcList();
    BorvSrcTreeWidget *tree = panel->GetTree();
    if (name == QLatin1String("Entrances")) {
        tree->SetListMode(BorvSrcTreeWidget::LIST_MODE_CAM_GROUP, QString());
    }
    QTreeWidgetItem *row = FindRow(tree, name);
    QVERIFY(row);
    QScopedPointer<QMimeData> mime(tree->CreateDragMimeData(row, 3));
    QCOMPARE(mime->formats(), keys);
    QCOMPARE(mime->text(), name);
    QCOMPARE(mime->data("DragScopeId"), QByteArray("scope-1"));
    QCOMPARE(mime->data("ItemSelectedCount"), QByteArray("3"));
    QCOMPARE(QString::fromLatin1(mime->data("ItemIdOnRecServer")), idOnRec);
    if (port) {
        QCOMPARE(mime->data("IsIOPort"), QByteArray("1"));
        QCOMPARE(mime->data("IOPortType"), QByteArray("1"));
    }
}

void tst_SrcTree::foreignScopeRefused()
{
    SrcTreeFixture::FillSmall(false);
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE_LIVEVIEW);
    panel->SetDragScopeId("mine");
    panel->LoadSrcList();
    BorvSrcTreeWidget *tree = panel->GetTree();
    tree->setAcceptDrops(true);
    m_dialog->manager.calls.clear();
    for (const QByteArray &scope : {QByteArray("theirs"), QByteArray("mine")}) {
        QMimeData mime;
        mime.setData("DragFromSelectedList", QByteArray());
        mime.setData("DragScopeId", scope);
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        enter.ignore();
        QCoreApplication::sendEvent(tree->viewport(), &enter);
        QCOMPARE(enter.isAccepted(), scope == "mine");
    }
    QCOMPARE(m_dialog->manager.calls, QStringList({"valid 1"}));
}

void tst_SrcTree::dropFromLayout()
{
    SrcTreeFixture::FillSmall(false);
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE_LIVEVIEW);
    panel->LoadSrcList();
    BorvSrcTreeWidget *tree = panel->GetTree();
    tree->setAcceptDrops(true);
    tree->SetItemAvailable(BorvSrcItem(EMAP_ITEM_CAMERA, 0, 1), false);
    QVERIFY(FindRow(tree, QStringLiteral("Gate"))->isHidden());
    for (const QString &filter : {QStringLiteral("lobby"), QString()}) {
        tree->SetFilterText(filter);
        QMimeData mime;
        mime.setData("DragFromLayoutDisplay", QByteArray());
        mime.setData("ItemName", QByteArray("Gate\0junk", 9));
        mime.setData("ItemType", "0");
        mime.setData("ItemCrvId", "0");
        mime.setData("ItemId", "1");
        // A drop reaches only the widget that took the drag when it entered.
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tree->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(20, 20), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tree->viewport(), &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(drop.dropAction(), Qt::MoveAction);
        // The channel comes back unless the text filter hides its name.
        QCOMPARE(FindRow(tree, QStringLiteral("Gate"))->isHidden(), !filter.isEmpty());
    }
}

void tst_SrcTree::finishDrag()
{
    SrcTreeFixture::FillSmall(false);
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE_LIVEVIEW);
    panel->LoadSrcList();
    BorvSrcTreeWidget *tree = panel->GetTree();
    tree->SetSelectEnable(true);
    QTreeWidgetItem *gate = FindRow(tree, QStringLiteral("Gate"));
    QTreeWidgetItem *lobby = FindRow(tree, QStringLiteral("Lobby"));
    gate->setSelected(true);
    lobby->setSelected(true);
    tree->FinishDrag({gate, lobby}, gate, Qt::CopyAction, true, false);
    QVERIFY(!gate->isSelected() && !gate->isHidden());
    gate->setSelected(true);
    tree->FinishDrag({gate}, gate, Qt::MoveAction, true, false);
    QVERIFY(!gate->isSelected() && gate->isHidden());
    QSignalSpy dropped(panel, &BorvSrcListWidget::SigItemDrop);
    tree->FinishDrag({lobby}, lobby, Qt::IgnoreAction, false, false);
    QCOMPARE(dropped.count(), 1);
    QCOMPARE(tree->currentItem(), lobby);
    // A category row starts no drag.
    QSignalSpy count(tree, &BorvSrcTreeWidget::SigItemSelectedCount);
    tree->clearSelection();
    tree->SlotItemPressed(tree->topLevelItem(0));
    QCOMPARE(count.count(), 0);
}

void tst_SrcTree::headerOnHost()
{
    SrcTreeFixture::FillSmall(true);
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE_TIMELINE);
    panel->LoadSrcList();
    BorvSrcHeaderWidget *header = panel->GetHeader();
    QCOMPARE(header->GetTitle(), QStringLiteral("All Servers"));
    QStringList entries;
    for (BorvTickButton *entry : header->GetModeEntries()) {
        entries << entry->GetCompleteText();
    }
    QCOMPARE(entries, QStringList({"All Servers", "Local Host", "Lobby NVR", "Warehouse NVR", "Lobby NVR", "Local Host",
                                   "Camera Group", "Layout"}));
    QVERIFY(header->IsServerPartVisible());
    // Descending re-sorts at once and unchecks ascending; the next load returns to name, ascending.
    const QList<BorvTickButton *> sort = header->GetSortEntries();
    QVERIFY(sort.at(0)->isChecked() && sort.at(2)->isChecked());
    QTreeWidgetItem *host = panel->GetTree()->topLevelItem(0);
    const QStringList ascending = ChildNames(host);
    sort.at(3)->click();
    QVERIFY(sort.at(3)->isChecked() && !sort.at(2)->isChecked());
    // Names run backwards within each kind; the kinds keep their order (cameras, mounts, tasks).
    const QStringList after = ChildNames(host);
    QCOMPARE(after.size(), ascending.size());
    QVERIFY(after.indexOf(QStringLiteral("Lobby")) < after.indexOf(QStringLiteral("Gate")));
    QVERIFY(ascending.indexOf(QStringLiteral("Lobby")) > ascending.indexOf(QStringLiteral("Gate")));
    QVERIFY(after.indexOf(QStringLiteral("Attic")) < after.indexOf(QStringLiteral("Archive 2023")));
    QVERIFY(after.indexOf(QStringLiteral("Archive 2023")) < after.indexOf(QStringLiteral("Nightly pull")));
    // The host's row stays ahead of the recording servers.
    QCOMPARE(TopNames(panel->GetTree()).first(), QStringLiteral("Local Host"));
    panel->LoadSrcList();
    QVERIFY(sort.at(0)->isChecked() && sort.at(2)->isChecked() && !sort.at(3)->isChecked());
}

void tst_SrcTree::headerOnPlainServer()
{
    SrcTreeFixture::FillSmall(false);
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE_TIMELINE);
    panel->LoadSrcList();
    QCOMPARE(panel->GetHeader()->GetTitle(), QStringLiteral("Local Host"));
    QVERIFY(!panel->GetHeader()->IsServerPartVisible());
}

void tst_SrcTree::sameNameServers()
{
    SrcTreeFixture::FillSmall(true);
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE_LIVEVIEW);
    panel->LoadSrcList();
    BorvSrcTreeWidget *tree = panel->GetTree();
    // Each server row carries its own id and receives its own server's cameras.
    QCOMPARE(tree->topLevelItem(1)->data(COL_CRV_ID, Qt::EditRole).toInt(), 3);
    QCOMPARE(ChildNames(tree->topLevelItem(1)), QStringList({"Dock", "Docks"}));
    QCOMPARE(tree->topLevelItem(2)->data(COL_CRV_ID, Qt::EditRole).toInt(), 6);
    QCOMPARE(ChildNames(tree->topLevelItem(2)), QStringList({"Dock east", "Dock west"}));
    // Choosing the second "Lobby NVR" (status 14, normal) shows server 6, not server 3.
    panel->UpdateSrcTree(BorvSrcTreeWidget::LIST_MODE_REC_SERVER, QStringLiteral("Lobby NVR"), 6);
    QCOMPARE(tree->GetChosenRecServer(), 6);
    QCOMPARE(ChildNames(tree->topLevelItem(0)), QStringList({"Dock east", "Dock west"}));
    // A name alone picks the first server of that name; no server of the name gives the host's.
    tree->SetListMode(BorvSrcTreeWidget::LIST_MODE_REC_SERVER, QStringLiteral("Lobby NVR"));
    QCOMPARE(tree->GetChosenRecServer(), 3);
    tree->SetListMode(BorvSrcTreeWidget::LIST_MODE_REC_SERVER, QStringLiteral("Nowhere"));
    QCOMPARE(tree->GetChosenRecServer(), 0);
    QVERIFY(ChildNames(tree->topLevelItem(0)).contains(QStringLiteral("Gate")));
    // A server that is not in normal state keeps the view and shows the message.
    const SRC_TREE_VIEW before = tree->GetView();
    const int boxes = VisibleChildren<BorvMsgWidget>(m_dialog).size();
    panel->UpdateSrcTree(BorvSrcTreeWidget::LIST_MODE_REC_SERVER, QStringLiteral("Warehouse NVR"), 5);
    QCOMPARE(tree->GetView(), before);
    QCOMPARE(VisibleChildren<BorvMsgWidget>(m_dialog).size(), boxes + 1);
    for (BorvMsgWidget *box : VisibleChildren<BorvMsgWidget>(m_dialog)) {
        box->close();
    }
}

void tst_SrcTree::layoutTypeSwitch()
{
    SrcTreeFixture::FillSmall(true);
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE_TIMELINE);
    panel->LoadSrcList();
    BorvSrcHeaderWidget *header = panel->GetHeader();
    panel->UpdateSrcTree(BorvSrcTreeWidget::LIST_MODE_LOCAL_HOST, QString());
    header->GetModeEntries().at(1)->setChecked(true);
    panel->SetCategByLayoutType(-2);
    QCOMPARE(header->GetTitle(), QStringLiteral("Camera Group"));
    QCOMPARE(panel->GetTree()->GetView(), TREE_VIEW_CAM_GROUP);
    QVERIFY(!header->IsServerPartVisible());
    panel->SetCategByLayoutType(4);
    QCOMPARE(header->GetTitle(), QStringLiteral("Local Host"));
    QCOMPARE(panel->GetTree()->GetView(), TREE_VIEW_LOCAL_HOST);
    QVERIFY(header->IsServerPartVisible());
    // With an archiving task the server part stays hidden whatever the layout type.
    panel->SetArchMode(81);
    panel->SetCategByLayoutType(4);
    QVERIFY(!header->IsServerPartVisible());
}

void tst_SrcTree::veil()
{
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE_LIVEVIEW);
    QVERIFY(!panel->IsVeilShown());
    panel->setEnabled(false);
    QVERIFY(panel->IsVeilShown());
    panel->setEnabled(true);
    QVERIFY(!panel->IsVeilShown());
}

QTEST_MAIN(tst_SrcTree)
#include "tst_SrcTree.moc"
