// Two-list camera picker: adding by the right arrow, removing by the left arrow, by a row's
// remove icon (through the list's slot) and by a drag out, the removal signals and their order,
// the source tree hiding chosen cameras, drags accepted only from the picker's own scope and
// only tree drops adding cameras, auto-sort by the sort role, the standalone list's empty
// picture, duplicate rows of UpdateSelectedCamList, the ordering of camera records and the row
// geometry of the delegate. The stores are filled by the source-tree fixture, without a server.

#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include "apps/camera/picker/CamGroupCamSelectWidget.h"
#include "apps/camera/record/CamInfoLessThan.h"
#include "apps/camera/picker/SelectedCamListViewDelegate.h"
#include "apps/camera/picker/SelectedCamListWidget.h"
#include "apps/camera/picker/SelectedCamRoles.h"
#include "skin/Skin.h"
#include "store/BorvDevInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvButton.h"
#include "widget/WidgetUtils.h"
#include "widget/interface/DragDropManagerIf.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/srctree/BorvSrcListWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/testsupport/SrcTreeFixture.h"

namespace {

// Stands in for the drag manager of the main window. The calls that would draw or remove a drag
// label do nothing, while each validity report is appended to a list, so a test can check both its
// value and how often it came.
class CountingDragManager : public DragDropManagerIf
{
public:
    void CreateDragLabel(int) override {}
    void DeleteDragItem() override {}
    void SetDragItemValid(bool valid) override { valids << valid; }
    void MoveDragItem(QWidget *, const QPoint &) override { ++moves; }
    // Entries pile up in call order across tests, because the owning dialog lives for the whole
    // run. init() empties the list, and drops() relies on that when it compares the whole list.
    QList<bool> valids;
    int moves = 0;
};

// Host window for the pickers that hands out the recording drag manager. The manager is a plain
// member returned by address, so a picker must not outlive its dialog.
class DragDialog : public FakeMainDialog
{
public:
    DragDialog() : FakeMainDialog({QRect(0, 0, 1200, 800)}, 0) {}
    DragDropManagerIf *GetDragDropManagerIf() override { return &manager; }
    CountingDragManager manager;
};

// Builds a record with just the fields these tests need and leaves the rest at their defaults. The
// two ids together identify a camera: Cam(3, 20) appears in the chosen ids as "3_20".
BorvDevInfo Cam(int crvId, int id, const QString &name = QString(), int idOnRec = 0)
{
    BorvDevInfo camera{name};
    camera.crvId = crvId;
    camera.id = id;
    camera.idOnRec = idOnRec;
    return camera;
}

// Reads the names back from the picker's records in the order GetSelectedCamList returns them, so
// comparing the result checks row order as well as content.
QStringList RowNames(const CamGroupCamSelectWidget *picker)
{
    QStringList names;
    for (const BorvDevInfo &camera : picker->GetSelectedCamList())
        names << camera.name;
    return names;
}

// isHidden() reports only the item's own flag, and a child of a hidden folder still answers false.
// The walk therefore goes up through all parents, and one hidden ancestor is enough to count the
// row as not shown. Collapsed parents make no difference here.
bool IsShown(const QTreeWidgetItem *row)
{
    for (const QTreeWidgetItem *p = row; p; p = p->parent()) {
        if (p->isHidden())
            return false;
    }
    return true;
}

// Filters the given names down to those visible in the tree. The result keeps the order of the
// names argument, not the tree's order, and a name with no row counts as not shown instead of
// failing the test.
QStringList ShownCameras(BorvSrcListWidget *tree, const QStringList &names)
{
    QStringList shown;
    for (const QString &name : names) {
        const QTreeWidgetItem *row = SrcTreeFixture::FindRow(tree->GetTree(), name);
        if (row && IsShown(row))
            shown << name;
    }
    return shown;
}

// Builds the payload of a drag. The format entry has no bytes, so its name alone tells the kind of
// drag, and DragScopeId carries the picker the drag claims to come from. The caller owns the
// returned object and must keep it alive as long as the events that point to it.
QMimeData *Mime(const QByteArray &scope, const char *format)
{
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(format), QByteArray());
    mime->setData(QStringLiteral("DragScopeId"), scope);
    mime->setData(QStringLiteral("ItemSelectedCount"), "1");
    return mime;
}

}  // namespace

// QtTest finds the slots by name: a slot ending in _data fills the table for the slot of the same
// name, and init() and cleanup() run around every table row. Each row thus starts with a new
// picker and freshly filled stores, while the dialog is shared by the whole run.
class tst_CamPicker : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void addByArrowHidesInTree();
    void selectionAfterAdd();
    void leftArrowRemovesWithoutSignal();
    void removeRowsSignals_data();
    void removeRowsSignals();
    void removeIconThenTreeShowsAgain();
    void drops_data();
    void drops();
    void autoSort_data();
    void autoSort();
    void standaloneEmptyPicture();
    void emptyPictureKeepsItsSize_data();
    void emptyPictureKeepsItsSize();
    void updateWithDuplicate();
    void clearShowsEverything();
    void lessThan_data();
    void lessThan();
    void rowGeometry_data();
    void rowGeometry();
    void maskFromSetEnabled();
    void rowRoles_data();
    void rowRoles();
    void background_data();
    void background();

private:
    CamGroupCamSelectWidget *MakePicker();
    void Select(BorvSrcListWidget *tree, const QStringList &names);

    // Created once in initTestCase() and parent of each picker, so it has to be deleted last.
    DragDialog *m_dialog = nullptr;
    // Valid only between init() and cleanup(). Lists that a test builds on the stack with this
    // picker as parent are gone before cleanup() deletes it, so they are not deleted twice.
    CamGroupCamSelectWidget *m_picker = nullptr;
};

// The environment and the global store are set up before the first widget is built. The dialog is
// shown here because a child widget becomes visible only inside a visible window.
void tst_CamPicker::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    GlobalStore::InitGlobalStore();
    m_dialog = new DragDialog();
    m_dialog->show();
}

void tst_CamPicker::cleanupTestCase()
{
    delete m_dialog;
}

// Runs before every test and every table row. The stores are refilled first, so the picker is
// built over known cameras and changes from an earlier test don't carry over.
void tst_CamPicker::init()
{
    // A central-management host: the tree lists the recording servers' cameras too.
    SrcTreeFixture::FillSmall(true);
    m_dialog->manager.valids.clear();
    m_picker = MakePicker();
}

// QtTest calls this after a failed test too, so a check that returns early from a test leaves no
// picker behind in the shared dialog.
void tst_CamPicker::cleanup()
{
    delete m_picker;
    m_picker = nullptr;
}

// The fixed size of 900 by 600 gives the drop position and the sampled background pixels a known
// place. The explicit show() is needed because Qt does not show a child added to an already
// visible parent.
CamGroupCamSelectWidget *tst_CamPicker::MakePicker()
{
    auto *picker = new CamGroupCamSelectWidget(m_dialog, SRC_LIST_MODE_CAM_SELECT);
    picker->setGeometry(0, 0, 900, 600);
    picker->show();
    return picker;
}

// Replaces the tree's selection with the named rows. A failed QVERIFY2 leaves only this helper,
// not the calling test, which goes on with a partial selection although the failure is already
// recorded.
void tst_CamPicker::Select(BorvSrcListWidget *tree, const QStringList &names)
{
    tree->ClearSelection();
    for (const QString &name : names) {
        QTreeWidgetItem *row = SrcTreeFixture::FindRow(tree->GetTree(), name);
        QVERIFY2(row, qPrintable(name));
        row->setSelected(true);
    }
}

void tst_CamPicker::addByArrowHidesInTree()
{
    BorvSrcListWidget *tree = m_picker->GetCamSrcListWidget();
    QVERIFY(!m_picker->GetRightArrow()->isEnabled());
    QVERIFY(m_picker->GetSelectedCamListWidget()->IsEmptyPictureShown());
    Select(tree, {"Gate", "Dock"});
    QVERIFY(m_picker->GetRightArrow()->isEnabled());
    // The spy watches the source model, where rows are really inserted, and is created before the
    // click so that it sees the whole add.
    QSignalSpy inserted(m_picker->GetSelectedCamListWidget()->GetListView()->GetSourceModel(),
                        &QAbstractItemModel::rowsInserted);
    QTest::mouseClick(m_picker->GetRightArrow(), Qt::LeftButton);

    // One insertion for the chosen rows, however many: the list is sorted and drawn once.
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(RowNames(m_picker), QStringList({"Gate", "Dock"}));
    // An id is the server id and the camera id joined by an underscore. Gate on server 0 with
    // camera id 1 gives "0_1", and Dock on server 3 with id 20 gives "3_20".
    QCOMPARE(m_picker->GetChosenIds(), QSet<QString>({"0_1", "3_20"}));
    QCOMPARE(ShownCameras(tree, {"Gate", "Dock", "Lobby"}), QStringList({"Lobby"}));
    QVERIFY(tree->GetSelectedItems().isEmpty());
    QVERIFY(!m_picker->GetSelectedCamListWidget()->IsEmptyPictureShown());
    // The records carry the ids, the name and the server; the server name is on the row.
    const BorvDevInfo dock = m_picker->GetSelectedCamList().at(1);
    QCOMPARE(dock.crvId, 3);
    QCOMPARE(dock.id, 20);
    QCOMPARE(dock.folder, QString());
    const QModelIndex row = m_picker->GetSelectedCamListWidget()->GetListView()->GetSourceModel()->index(1, 0);
    QCOMPARE(row.data(Qt::SizeHintRole).toSize(), QSize(0, 29));
    QCOMPARE(row.data(SELECTED_CAM_ROLE_CRV_NAME).toString(), QStringLiteral("Lobby NVR"));
}

// After an add the tree holds no selection, in its model or on any row (a row painted as
// selected reads its own state), the change is announced, and a new selection adds just that row.
void tst_CamPicker::selectionAfterAdd()
{
    BorvSrcListWidget *tree = m_picker->GetCamSrcListWidget();
    Select(tree, {"Gate", "Dock"});
    // Created after Select(), so the count covers only changes caused by the click and not the
    // selection made by the test itself.
    QSignalSpy changed(tree, &BorvSrcListWidget::SigItemSelectionChanged);
    QTest::mouseClick(m_picker->GetRightArrow(), Qt::LeftButton);
    QVERIFY(changed.count() >= 1);
    QVERIFY(!tree->GetTree()->selectionModel()->hasSelection());
    QVERIFY(tree->GetTree()->selectedItems().isEmpty());
    for (QTreeWidgetItemIterator it(tree->GetTree()); *it; ++it)
        QVERIFY2(!(*it)->isSelected(), qPrintable((*it)->text(COL_NAME)));
    QVERIFY(!m_picker->GetRightArrow()->isEnabled());

    Select(tree, {"Lobby"});
    QVERIFY(m_picker->GetRightArrow()->isEnabled());
    // Exactly one selected item shows that Gate and Dock, now hidden in the tree, did not stay
    // selected. If they had, the next click would add them a second time.
    QCOMPARE(tree->GetSelectedItems().size(), 1);
    QTest::mouseClick(m_picker->GetRightArrow(), Qt::LeftButton);
    QCOMPARE(RowNames(m_picker), QStringList({"Gate", "Dock", "Lobby"}));
    QCOMPARE(ShownCameras(tree, {"Gate", "Dock", "Lobby"}), QStringList());
    QVERIFY(!tree->GetTree()->selectionModel()->hasSelection());
    // Removing a camera offers it again, unselected.
    m_picker->SlotRemoveSelectedCamItem({QStringLiteral("0_1")});
    QCOMPARE(ShownCameras(tree, {"Gate", "Dock", "Lobby"}), QStringList({"Gate"}));
    QVERIFY(!SrcTreeFixture::FindRow(tree->GetTree(), QStringLiteral("Gate"))->isSelected());
}

void tst_CamPicker::leftArrowRemovesWithoutSignal()
{
    m_picker->UpdateSelectedCamList({Cam(0, 1, "Gate"), Cam(0, 2, "Lobby"), Cam(3, 20, "Dock")});
    SelectedCamListWidget *list = m_picker->GetSelectedCamListWidget();
    // SigRemoveCamItems has two overloads, one with ids and one with row numbers, so the wanted
    // one must be named by its argument type.
    QSignalSpy ids(list, QOverload<const QStringList &>::of(&SelectedCamListWidget::SigRemoveCamItems));
    BorvAddDelListView *view = list->GetListView();
    // A selection model works only with indexes of its own model, so they are taken from
    // view->model() and not from GetSourceModel(). Rows 0 and 2 leave a gap, which would expose a
    // removal that lets the second index shift after the first row is gone.
    view->selectionModel()->select(view->model()->index(0, 0), QItemSelectionModel::Select);
    view->selectionModel()->select(view->model()->index(2, 0), QItemSelectionModel::Select);
    QVERIFY(m_picker->GetLeftArrow()->isEnabled());
    QTest::mouseClick(m_picker->GetLeftArrow(), Qt::LeftButton);
    QCOMPARE(RowNames(m_picker), QStringList({"Lobby"}));
    // The left arrow removes rows without emitting the id signal, unlike SlotRemoveCamItems(). The
    // tree must still be updated on this path, which the next check covers.
    QCOMPARE(ids.count(), 0);
    QCOMPARE(ShownCameras(m_picker->GetCamSrcListWidget(), {"Gate", "Lobby", "Dock"}), QStringList({"Gate", "Dock"}));
}

void tst_CamPicker::removeRowsSignals_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("removedIds");
    QTest::addColumn<QList<int>>("signalRows");
    QTest::addColumn<QStringList>("left");
    // Rows are handled from the highest down, so a removal never shifts a row still to be removed.
    // The input 4, 1, 2 becomes 4, 2, 1, which gives Back yard (0_12), Attic (0_3) and Lobby
    // (0_2), and leaves Gate and Old camera.
    QTest::newRow("4, 1, 2") << QList<int>{4, 1, 2} << QStringList{"0_12", "0_3", "0_2"} << QList<int>{4, 2, 1}
                             << QStringList{"Gate", "Old camera"};
    // Row 9 does not exist in a list of five. It yields no id and removes nothing, yet the row
    // signal still reports it, so receivers of that signal must cope with numbers outside the
    // list.
    QTest::newRow("beyond the list") << QList<int>{9, 0} << QStringList{"0_1"} << QList<int>{9, 0}
                                     << QStringList{"Lobby", "Attic", "Old camera", "Back yard"};
}

void tst_CamPicker::removeRowsSignals()
{
    QFETCH(QList<int>, rows);
    m_picker->UpdateSelectedCamList(
        {Cam(0, 1, "Gate"), Cam(0, 2, "Lobby"), Cam(0, 3, "Attic"), Cam(0, 4, "Old camera"), Cam(0, 12, "Back yard")});
    SelectedCamListWidget *list = m_picker->GetSelectedCamListWidget();
    // Both overloads write to this one list with a prefix of their own. Two separate spies would
    // show the contents but not that the ids are announced before the rows.
    QStringList order;
    connect(list, QOverload<const QStringList &>::of(&SelectedCamListWidget::SigRemoveCamItems), this,
            [&](const QStringList &ids) { order << QStringLiteral("ids:") + ids.join(QLatin1Char(',')); });
    connect(list, QOverload<const QList<int> &>::of(&SelectedCamListWidget::SigRemoveCamItems), this,
            [&](const QList<int> &removed) {
                QStringList text;
                for (int row : removed)
                    text << QString::number(row);
                order << QStringLiteral("rows:") + text.join(QLatin1Char(','));
            });
    list->SlotRemoveCamItems(rows);

    QFETCH(QStringList, removedIds);
    QFETCH(QList<int>, signalRows);
    QStringList rowText;
    for (int row : signalRows)
        rowText << QString::number(row);
    QCOMPARE(order, QStringList({QStringLiteral("ids:") + removedIds.join(QLatin1Char(',')),
                                 QStringLiteral("rows:") + rowText.join(QLatin1Char(','))}));
    QFETCH(QStringList, left);
    QCOMPARE(RowNames(m_picker), left);
    for (const QString &id : removedIds)
        QVERIFY(!m_picker->GetChosenIds().contains(id));
}

void tst_CamPicker::removeIconThenTreeShowsAgain()
{
    m_picker->UpdateSelectedCamList({Cam(0, 1, "Gate")});
    QCOMPARE(ShownCameras(m_picker->GetCamSrcListWidget(), {"Gate"}), QStringList());
    auto *delegate = qobject_cast<SelectedCamListViewDelegate *>(
        m_picker->GetSelectedCamListWidget()->GetListView()->GetItemDelegate());
    QVERIFY(delegate);
    // Emitting the delegate's signal takes the place of a click on the icon of row 0, so the test
    // covers the connection from delegate to list to tree without depending on where the icon is
    // painted.
    emit delegate->SigRemoveCamItem(0);
    QVERIFY(m_picker->GetSelectedCamList().isEmpty());
    QVERIFY(m_picker->GetSelectedCamListWidget()->IsEmptyPictureShown());
    QCOMPARE(ShownCameras(m_picker->GetCamSrcListWidget(), {"Gate"}), QStringList({"Gate"}));
}

void tst_CamPicker::drops_data()
{
    // The columns give the drag's origin and kind, whether the list allows local moving, whether
    // the enter event is accepted, the names afterwards, and how many local-move signals are
    // expected.
    QTest::addColumn<bool>("ownScope");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("localMovable");
    QTest::addColumn<bool>("entered");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("fromLocal");
    // Gate is selected in the tree while Lobby is already chosen.
    QTest::newRow("tree drop adds the tree's selection")
        << true << QByteArray("DragFromSrcList") << false << true << QStringList{"Lobby", "Gate"} << 0;
    QTest::newRow("own rows add nothing") << true << QByteArray("DragFromSelectedList") << false << true
                                          << QStringList{"Lobby"} << 0;
    QTest::newRow("own rows, local moving") << true << QByteArray("DragFromSelectedList") << true << true
                                            << QStringList{"Lobby"} << 1;
    QTest::newRow("another picker's drag") << false << QByteArray("DragFromSrcList") << false << false
                                           << QStringList{"Lobby"} << 0;
    QTest::newRow("another format") << true << QByteArray("DragFromLayoutDisplay") << false << false
                                    << QStringList{"Lobby"} << 0;
}

void tst_CamPicker::drops()
{
    QFETCH(bool, ownScope);
    QFETCH(QByteArray, format);
    QFETCH(bool, localMovable);
    // Lobby is already chosen and Gate is only selected in the tree. The payload names no camera,
    // so when Gate appears after a tree drop it must have come from the tree's current selection.
    m_picker->UpdateSelectedCamList({Cam(0, 2, "Lobby")});
    Select(m_picker->GetCamSrcListWidget(), {"Gate"});
    SelectedCamListWidget *list = m_picker->GetSelectedCamListWidget();
    list->SetLocalMovable(localMovable);
    QSignalSpy localSpy(list, &SelectedCamListWidget::SigItemFromLocal);
    QSignalSpy dropped(list, &SelectedCamListWidget::SigItemDrop);
    const QByteArray scope = ownScope ? m_picker->GetDragScopeId() : QByteArray("{another-picker}");
    std::unique_ptr<QMimeData> mime(Mime(scope, format.constData()));
    const QPoint at(100, 100);
    // Qt sends a drop to the widget that accepted the preceding drag enter, so the enter event has
    // to go first. When it is refused, the drop that follows finds no target.
    QDragEnterEvent enter(at, Qt::MoveAction | Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &enter);
    QFETCH(bool, entered);
    QCOMPARE(enter.isAccepted(), entered);
    // An accepted enter reports valid exactly once to the drag manager, and a refused one reports
    // nothing at all, not even false.
    QCOMPARE(m_dialog->manager.valids, entered ? QList<bool>{true} : QList<bool>{});
    QDropEvent drop(at, Qt::MoveAction | Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &drop);

    QFETCH(QStringList, rows);
    QCOMPARE(RowNames(m_picker), rows);
    QFETCH(int, fromLocal);
    QCOMPARE(localSpy.count(), fromLocal);
    // The signal carries the position relative to the area below the title, so the title's height
    // is subtracted from y: with a title of height t, the drop at (100, 100) is reported as (100,
    // 100 - t).
    if (fromLocal > 0)
        QCOMPARE(localSpy.at(0).at(0).toPoint(), at - QPoint(0, list->GetTitleLabel()->height()));
    QCOMPARE(dropped.count(), entered ? 1 : 0);
    // A drop of own rows is refused as a move, so the origin keeps them.
    if (format == "DragFromSelectedList")
        QVERIFY(!drop.isAccepted());
}

void tst_CamPicker::autoSort_data()
{
    QTest::addColumn<bool>("autoSort");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("off keeps insertion order") << false << QStringList{"Gate", "Lobby", "Attic"};
    QTest::newRow("on sorts by the sort value") << true << QStringList{"Lobby", "Attic", "Gate"};
}

void tst_CamPicker::autoSort()
{
    QFETCH(bool, autoSort);
    // Sorting is switched on before the first insertion, so each new row has to find its place as
    // it arrives. The sort values c, a, b for Gate, Lobby, Attic give Lobby, Attic, Gate, which
    // differs from both insertion order and name order.
    m_picker->GetSelectedCamListWidget()->SetAutoSortEnable(autoSort, SELECTED_CAM_ROLE_SORT_VALUE);
    m_picker->InsertToSelectedCamList(Cam(0, 1, "Gate"), QStringLiteral("c"));
    m_picker->InsertToSelectedCamList(Cam(0, 2, "Lobby"), QStringLiteral("a"));
    m_picker->InsertToSelectedCamList(Cam(0, 3, "Attic"), QStringLiteral("b"));
    QFETCH(QStringList, rows);
    QCOMPARE(RowNames(m_picker), rows);
}

void tst_CamPicker::emptyPictureKeepsItsSize_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("key");
    QTest::newRow("camera group") << int(SKIN_MODULE::CAMERA) << int(SKIN_CAMERA::THUMB_CAMERA_GROUP);
    QTest::newRow("speaker group") << int(SKIN_MODULE::IP_SPEAKER) << int(SKIN_IP_SPEAKER::ICON_GROUP_EMPTY);
}

// The empty list's picture is the skin's icon at its own size, not stretched to the room.
void tst_CamPicker::emptyPictureKeepsItsSize()
{
    QFETCH(int, module);
    QFETCH(int, key);
    // The expected picture is loaded through the same skin lookup that supplies the path to the
    // list, so the test holds for whatever size the skin's icon has.
    const QString path = GetSkinInstance()->GetPath(module, key);
    const QPixmap source = LoadSkinPixmap(path);
    QVERIFY(!source.isNull());
    SelectedCamListWidget list(m_picker, false);
    list.SetEmptyImage(path);
    list.show();
    QVERIFY(list.IsEmptyPictureShown());
    const QPixmap *shown = nullptr;
    // The picture is found by looking through the list's labels for one with a non-null pixmap.
    // The pointer belongs to that label, so it is valid only while the list exists.
    for (QLabel *label : list.findChildren<QLabel *>()) {
        if (label->pixmap() && !label->pixmap()->isNull())
            shown = label->pixmap();
    }
    QVERIFY(shown);
    // Sizes are compared after dividing by the device pixel ratio, so a pixmap 200 pixels wide
    // with ratio 2 equals one 100 pixels wide with ratio 1. Comparing raw pixels would fail on
    // scaled displays.
    QCOMPARE(shown->size() / shown->devicePixelRatio(), source.size() / source.devicePixelRatio());
}

void tst_CamPicker::standaloneEmptyPicture()
{
    // With true as the second argument the picture shows only until the first item arrives.
    // Neither removing the last row nor SetListEmpty(true) brings it back.
    SelectedCamListWidget list(m_dialog, true);
    list.show();
    QVERIFY(list.IsEmptyPictureShown());
    list.SetItem(0, new QStandardItem(QStringLiteral("Gate")));
    QVERIFY(!list.IsEmptyPictureShown());
    list.RemoveRow(0);
    QVERIFY(!list.IsEmptyPictureShown());
    list.SetListEmpty(true);
    QVERIFY(!list.IsEmptyPictureShown());

    // With false, as for a list inside a picker, the picture returns as soon as the last row is
    // removed.
    SelectedCamListWidget inPicker(m_picker, false);
    inPicker.SetItem(0, new QStandardItem(QStringLiteral("Gate")));
    inPicker.RemoveRow(0);
    QVERIFY(inPicker.IsEmptyPictureShown());
}

void tst_CamPicker::updateWithDuplicate()
{
    // Rows form a list but chosen ids form a set, so the same camera twice gives two rows and one
    // id. Removing one of the rows makes the tree offer Gate again although the other row stays.
    m_picker->UpdateSelectedCamList({Cam(0, 1, "Gate"), Cam(0, 1, "Gate")});
    QCOMPARE(RowNames(m_picker), QStringList({"Gate", "Gate"}));
    QCOMPARE(m_picker->GetChosenIds(), QSet<QString>({"0_1"}));
    m_picker->GetSelectedCamListWidget()->SlotRemoveCamItem(0);
    QCOMPARE(RowNames(m_picker), QStringList({"Gate"}));
    QCOMPARE(ShownCameras(m_picker->GetCamSrcListWidget(), {"Gate"}), QStringList({"Gate"}));
}

void tst_CamPicker::clearShowsEverything()
{
    m_picker->UpdateSelectedCamList({Cam(0, 1, "Gate"), Cam(3, 20, "Dock")});
    // A selection is made on both sides so that both arrows are enabled before the clear.
    // Otherwise the later checks that they are disabled would pass even if clearing left the
    // selections alone.
    Select(m_picker->GetCamSrcListWidget(), {"Lobby"});
    BorvAddDelListView *view = m_picker->GetSelectedCamListWidget()->GetListView();
    view->selectionModel()->select(view->model()->index(0, 0), QItemSelectionModel::Select);
    QVERIFY(m_picker->GetRightArrow()->isEnabled());
    QVERIFY(m_picker->GetLeftArrow()->isEnabled());
    m_picker->ClearSelectedCamList();
    QVERIFY(m_picker->GetSelectedCamList().isEmpty());
    QVERIFY(m_picker->GetSelectedCamListWidget()->IsEmptyPictureShown());
    QVERIFY(!m_picker->GetRightArrow()->isEnabled());
    QVERIFY(!m_picker->GetLeftArrow()->isEnabled());
    QCOMPARE(ShownCameras(m_picker->GetCamSrcListWidget(), {"Gate", "Dock"}), QStringList({"Gate", "Dock"}));
}

void tst_CamPicker::lessThan_data()
{
    QTest::addColumn<int>("crvA");
    QTest::addColumn<int>("idA");
    QTest::addColumn<int>("crvB");
    QTest::addColumn<int>("idB");
    QTest::addColumn<bool>("less");
    // The expected results follow the joined ids compared as text. "10_3" comes before "1_5"
    // because the character 0 sorts before the underscore, while comparing numbers would put
    // server 1 first.
    QTest::newRow("text, not numbers") << 10 << 3 << 1 << 5 << true;
    QTest::newRow("reverse") << 1 << 5 << 10 << 3 << false;
    // Equal ids must give false even though the two records have different names. A sort needs a
    // strict ordering, in which no element is less than its equal.
    QTest::newRow("same ids") << 3 << 17 << 3 << 17 << false;
    // "0_12" sorts before "0_2" because 1 comes before 2 in the first differing character.
    QTest::newRow("camera id") << 0 << 12 << 0 << 2 << true;
}

void tst_CamPicker::lessThan()
{
    QFETCH(int, crvA);
    QFETCH(int, idA);
    QFETCH(int, crvB);
    QFETCH(int, idB);
    QFETCH(bool, less);
    QCOMPARE(CamInfoLessThan(Cam(crvA, idA, "a"), Cam(crvB, idB, "b")), less);
}

void tst_CamPicker::rowGeometry_data()
{
    // In the sums below, h is the step from one name column to the next, and each name is 18
    // pixels narrower than that. At 400 wide the second column starts at 10 + 186 = 196, and each
    // name is 186 - 18 = 168 wide. The 8 pixel icon starts at 399 - 10 - 8 = 381 and at y = (29 -
    // 8) / 2 = 10, rounded down.
    QTest::addColumn<QRect>("row");
    QTest::addColumn<QRect>("camName");
    QTest::addColumn<QRect>("crvName");
    QTest::addColumn<QRect>("icon");
    // h = (399 - 10 - 0 - 10 - 8 + 1) / 2 = 186.
    QTest::newRow("400 wide") << QRect(0, 0, 400, 29) << QRect(QPoint(10, 0), QPoint(177, 28))
                              << QRect(QPoint(196, 0), QPoint(363, 28)) << QRect(381, 10, 8, 8);
    // h = (250 - 10 - 1 - 10 - 8 + 1) / 2 = 111.
    QTest::newRow("offset, odd room") << QRect(1, 30, 250, 29) << QRect(QPoint(11, 30), QPoint(103, 58))
                                      << QRect(QPoint(122, 30), QPoint(214, 58)) << QRect(232, 40, 8, 8);
}

void tst_CamPicker::rowGeometry()
{
    QFETCH(QRect, row);
    // The rectangles depend only on the row passed in, so the delegate needs no view here.
    SelectedCamListViewDelegate delegate(nullptr);
    QTEST(delegate.GetCamNameRect(row), "camName");
    QTEST(delegate.GetCrvNameRect(row), "crvName");
    QTEST(delegate.GetIconRect(row), "icon");
}

void tst_CamPicker::maskFromSetEnabled()
{
    QVERIFY(!m_picker->IsMasked());
    // This is the picker's own SetEnabled(), spelled with a capital, and not
    // QWidget::setEnabled(). The mask is tied to it in both directions.
    m_picker->SetEnabled(false);
    QVERIFY(m_picker->IsMasked());
    m_picker->SetEnabled(true);
    QVERIFY(!m_picker->IsMasked());
}

// Each chosen-list row holds its own camera's roles, whatever row was made before it, and
// exactly the roles a row has.
void tst_CamPicker::rowRoles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("crvId");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("idOnRec");
    QTest::addColumn<QString>("sortValue");
    QTest::newRow("host camera") << QStringLiteral("Gate") << 0 << 1 << 1 << QString();
    QTest::newRow("recorder's camera, sort value") << QStringLiteral("Dock") << 101 << 7 << 1007
                                                   << QStringLiteral("0042");
    // An empty name and zero ids are still values: the row must carry those roles and not leave
    // them out, because the key comparison in rowRoles() expects the full set.
    QTest::newRow("no name, zero ids") << QString() << 0 << 0 << 0 << QString();
}

void tst_CamPicker::rowRoles()
{
    QFETCH(QString, name);
    QFETCH(int, crvId);
    QFETCH(int, id);
    QFETCH(int, idOnRec);
    QFETCH(QString, sortValue);
    // A row made first with other values of every role.
    BorvDevInfo other{QStringLiteral("Other camera")};
    other.crvId = 102;
    other.id = 99;
    other.idOnRec = 1099;
    // The first row is thrown away at once; its only purpose is to leave traces if row creation
    // kept state between calls. The caller owns the returned item, hence the delete here and the
    // unique_ptr below.
    delete m_picker->MakeSelectedCamItem(other, QStringLiteral("zz"));
    BorvDevInfo camera{name};
    camera.crvId = crvId;
    camera.id = id;
    camera.idOnRec = idOnRec;
    QHash<int, QString> crvNames;
    std::unique_ptr<QStandardItem> row(m_picker->MakeSelectedCamItem(camera, sortValue, &crvNames));
    QMap<int, QVariant> expected;
    expected.insert(Qt::DisplayRole, name);
    expected.insert(SELECTED_CAM_ROLE_CRV_NAME, CamGroupCamSelectWidget::GetCrvName(crvId));
    expected.insert(SELECTED_CAM_ROLE_CAM_ID, id);
    expected.insert(SELECTED_CAM_ROLE_ID_ON_REC, idOnRec);
    expected.insert(SELECTED_CAM_ROLE_CRV_ID, crvId);
    expected.insert(Qt::SizeHintRole, QSize(0, 29));
    expected.insert(Qt::ForegroundRole,
                    GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    expected.insert(SELECTED_CAM_ROLE_SORT_VALUE, sortValue);
    // An item already placed in a model would be owned by it, and the unique_ptr would then delete
    // it a second time.
    QCOMPARE(row->model(), nullptr);
    // QStandardItem has no call that lists its roles, but a model's itemData() does. A clone goes
    // into the temporary model, which deletes it, so the row itself keeps its single owner.
    const QMap<int, QVariant> roles = [&row] {
        QStandardItemModel model;
        model.appendRow(row->clone());
        return model.itemData(model.index(0, 0));
    }();
    // Both maps sort their keys, so this comparison fails on a missing role as well as on an extra
    // one. The loop after it then only has to compare values.
    QCOMPARE(roles.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(roles.value(it.key()), it.value());
    // The row keeps the flags of a plain item, so any flag switched on or off during creation
    // shows up here.
    QCOMPARE(row->flags(), QStandardItem(QString()).flags());
}

// The picker's own grey behind its lists, or what lies under it once it is made transparent
// (here after it showed).
void tst_CamPicker::background_data()
{
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QColor>("corner");
    QTest::newRow("opaque") << false << QColor(0xE3, 0xE6, 0xE8);
    QTest::newRow("transparent") << true << QColor(Qt::magenta);
}

void tst_CamPicker::background()
{
    QFETCH(bool, transparent);
    QFETCH(QColor, corner);
    m_picker->SetTransparentBg(transparent);
    QImage image(m_picker->size(), QImage::Format_ARGB32_Premultiplied);
    // Magenta plays the part of whatever lies beneath the picker, so a transparent picker must
    // leave it untouched at the sampled points.
    image.fill(Qt::magenta);
    // The flags leave out DrawWindowBackground, which render() uses by default. With it, Qt would
    // first fill the picker's area with its window background and hide the magenta.
    m_picker->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Inside the picker's margin, clear of both lists.
    QCOMPARE(image.pixelColor(4, 4), corner);
    // The point opposite the first one, also four pixels in from the edges: in a picker of 900 by
    // 600 this is (895, 595).
    QCOMPARE(image.pixelColor(m_picker->width() - 5, m_picker->height() - 5), corner);
}

QTEST_MAIN(tst_CamPicker)
#include "tst_CamPicker.moc"
