// The sequence display inside the layout editor's form, without a server: entries added by drops
// from the source tree (before the row under the pointer, at the end, onto the preview), reordered
// inside the list and removed, with their locations renumbered and the tree hiding what the
// sequence holds; the preview's rotation on its timer (ticks sent by the test), the drag of the
// shown layout out of the preview, and drags of other scopes.
#include <QtTest>

#include <QDrag>
#include <QMimeData>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeWidgetItem>

#include <json/json.h>

#include <memory>

#include "apps/camera/picker/SelectedCamListWidget.h"
#include "apps/liveview/layouteditor/BaseLayoutEditor.h"
#include "apps/liveview/layouteditor/GroupPreviewWidget.h"
#include "apps/liveview/layouteditor/LayoutDisplayWidget.h"
#include "apps/liveview/layouteditor/LayoutForm.h"
#include "apps/liveview/layouteditor/SeqViewDisplayWidget.h"
#include "apps/liveview/layouteditor/SeqViewPreviewSenseArea.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "widget/input/BorvComboBox.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/srctree/BorvSrcListWidget.h"
#include "widget/srctree/BorvSrcTreeWidget.h"
#include "widget/testsupport/SrcTreeFixture.h"

using TestSupport::ParseJsonOk;

namespace {

// The layouts every test here works with, loaded twice: init() puts them into the store for the
// source tree, and Open() hands the same text to the editor, so ids in tree and form agree.
// Sequence 20 holds 11, 12 and 13 at locations 0 to 2, sequence 21 holds nothing, and 14 and 15
// are in neither, which leaves them free to be dropped. Changing a name here breaks the row
// lookups by text.
const char kLayouts[] = R"([
    {"id": 0, "name": "auto", "type": 4, "privilege": 3, "Channels": []},
    {"id": 11, "name": "Lobby", "type": 4, "privilege": 3, "Channels": []},
    {"id": 12, "name": "Parking", "type": 9, "privilege": 3, "Channels": []},
    {"id": 13, "name": "Gate group", "type": -2, "camGrpId": 1, "privilege": 3, "Channels": []},
    {"id": 14, "name": "Yard", "type": 16, "privilege": 3, "Channels": []},
    {"id": 15, "name": "Roof", "type": 1, "privilege": 3, "Channels": []},
    {"id": 20, "name": "Tour", "type": 0, "interval": 10, "privilege": 3, "Channels": [
        {"itemType": 6, "location": 0, "idOnHost": 11, "name": "Lobby"},
        {"itemType": 6, "location": 1, "idOnHost": 12, "name": "Parking"},
        {"itemType": 6, "location": 2, "idOnHost": 13, "name": "Gate group"}]},
    {"id": 21, "name": "Empty tour", "type": 0, "interval": 5, "privilege": 3, "Channels": []}
])";

// An editor cut off from any server: loading, saving and deleting do nothing, and the layouts come
// in through Open(). An edit therefore changes the form's state alone, and no test has to wait for
// an answer.
class TestEditor : public BaseLayoutEditor
{
public:
    TestEditor() : BaseLayoutEditor(LAYOUT_APP_LIVEVIEW, nullptr) {}
    void LoadLayout(bool) override {}
    void DoSaveLayout(QSharedPointer<BorvWebApiCallback>) override {}
    void DoDeleteLayout(const std::list<int> &, QSharedPointer<BorvWebApiCallback>) override {}
    // The layout to show and the load flag are set before the list is handed over, because
    // LoadLayoutListByJson() is the last step and nothing afterwards would select the layout. The
    // fixture's Open() checks the outcome by comparing the saved layout's id.
    void Open(const Json::Value &layouts, int preselect)
    {
        GetLayoutForm()->UpdateEmapList(false);
        SetInitSelectLayoutId(preselect);
        SetLoadDataFlags(LOAD_FLAG_LAYOUT_LIST);
        LoadLayoutListByJson(layouts);
    }
};


// Keeps list order and drops nothing, so one comparison covers which entries are there, their
// order and any duplicate.
QList<int> Ids(const QList<LayoutInfo::ChannelElement> &entries)
{
    QList<int> ids;
    for (const LayoutInfo::ChannelElement &e : entries) {
        ids << e.itemId;
    }
    return ids;
}

// Read apart from the ids because the location is a member stored in the entry, not its index.
// After any edit the list must read 0, 1, 2 and so on; a move that forgot to renumber would pass
// Ids() and fail here.
QList<int> Locations(const QList<LayoutInfo::ChannelElement> &entries)
{
    QList<int> out;
    for (const LayoutInfo::ChannelElement &e : entries) {
        out << e.location;
    }
    return out;
}

}  // namespace

// Drives the sequence display through a real layout form. A test calls Open(), picks rows in the
// source tree or the entry list, calls the display's drop slots or sends drag events to the
// preview, then compares the form's channel list, the list's rows and the tree. Store and tree are
// filled anew by init() for each data row, so no edit carries over.
class TestSeqViewDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void editList();
    void dropInsertsBeforeTheRow_data();
    void dropInsertsBeforeTheRow();
    void reorder_data();
    void reorder();
    void remove_data();
    void remove();
    void previewRotation();
    void dropOntoThePreview();
    void previewFrameFollowsTheDrag_data();
    void previewFrameFollowsTheDrag();
    void dragOutOfThePreview();
    void otherScopes();

private:
    void Open(int layoutId);
    SeqViewDisplayWidget *Display() const;
    void SelectRows(const QStringList &names);
    void SelectListRows(const QList<int> &rows);
    QStringList RowNames() const;
    // The caller owns the returned object; the tests put it in a unique_ptr that outlives the
    // events built on it, since a drag event keeps just the pointer.
    QMimeData *TreeMime(const QByteArray &scope) const;

    // Replaced by Open() and destroyed in cleanup(). Pointers taken from it (form, display, list,
    // tree) die with it and must be fetched again after another Open().
    std::unique_ptr<TestEditor> m_editor;
};

void TestSeqViewDisplay::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    GlobalStore::InitGlobalStore();
}

void TestSeqViewDisplay::init()
{
    // QtTest calls init() before every data row, so tree contents, user and layout list return to
    // the same state even when the previous row failed halfway.
    SrcTreeFixture::FillSmall(false);
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    // The source tree lists the layouts of the store.
    Json::Value data(Json::objectValue);
    data["layout"] = ParseJsonOk(kLayouts);
    // The store's reply handler is called directly with a success flag, which fills the layout
    // list as an answered request would, without a server.
    GlobalStore::GetLayoutInfo()->LoadLiveviewLayoutListDone(true, data, Json::Value(), QSharedPointer<Destructible>());
}

void TestSeqViewDisplay::cleanup()
{
    m_editor.reset();
}

// Builds a new editor for one layout and gives the display a fixed size. A failed comparison in
// here returns from this helper alone, and the calling test goes on.
void TestSeqViewDisplay::Open(int layoutId)
{
    m_editor.reset(new TestEditor);
    m_editor->resize(1200, 760);
    m_editor->GetLayoutForm()->LoadSrcList();
    m_editor->Open(ParseJsonOk(kLayouts), layoutId);
    QCOMPARE(m_editor->GetLayoutForm()->GetSavedLayout().id, layoutId);
    // The 600 by 400 size matters to dropInsertsBeforeTheRow(), which takes the point (10, 390) as
    // lying below the last row; rows also need a laid-out view before visualRect() gives usable
    // places.
    Display()->resize(600, 400);
    Display()->UpdateLayoutAndText();
}

SeqViewDisplayWidget *TestSeqViewDisplay::Display() const
{
    // The cast gives null when the form's display for sequences is of another class, which
    // editList() checks before using it.
    return qobject_cast<SeqViewDisplayWidget *>(m_editor->GetLayoutForm()->GetLayoutDisplayByType(LAYOUT_TYPE_SEQUENCE));
}

// The drop slots take a point and no rows, so the tree's selection is what gets dropped. The old
// selection is cleared first; then setSelected() adds up the named rows. An unknown name fails
// with that name in the message.
void TestSeqViewDisplay::SelectRows(const QStringList &names)
{
    BorvSrcTreeWidget *tree = m_editor->GetLayoutForm()->GetSrcListWidget()->GetTree();
    tree->clearSelection();
    for (const QString &name : names) {
        QTreeWidgetItem *row = SrcTreeFixture::FindRow(tree, name);
        QVERIFY2(row, qPrintable(name));
        row->setSelected(true);
    }
}

// Plain Select without a clearing flag adds to the selection, hence the explicit clear first. The
// indexes come from the view's own model, the one its selection model belongs to.
void TestSeqViewDisplay::SelectListRows(const QList<int> &rows)
{
    BorvAddDelListView *view = Display()->GetEntryList()->GetListView();
    view->clearSelection();
    for (int row : rows) {
        view->selectionModel()->select(view->model()->index(row, 0), QItemSelectionModel::Select);
    }
}

QStringList TestSeqViewDisplay::RowNames() const
{
    QStringList names;
    QStandardItemModel *model = Display()->GetEntryList()->GetListView()->GetSourceModel();
    for (int i = 0; i < model->rowCount(); ++i) {
        names << model->item(i)->text();
    }
    return names;
}

// Two formats make a tree drag: an empty "DragFromSrcList" entry, where the presence alone counts,
// and "DragScopeId" with the id of the form the drag began in. otherScopes() leaves out the first
// or changes the second to get a refusal.
QMimeData *TestSeqViewDisplay::TreeMime(const QByteArray &scope) const
{
    auto *mime = new QMimeData;
    mime->setData(QStringLiteral("DragFromSrcList"), QByteArray());
    mime->setData(QStringLiteral("DragScopeId"), scope);
    return mime;
}

void TestSeqViewDisplay::editList()
{
    Open(20);
    SeqViewDisplayWidget *display = Display();
    QVERIFY(display);
    QCOMPARE(display->GetStack()->currentWidget(), display->GetEntryList());
    QVERIFY(display->GetSenseArea()->isHidden());
    QCOMPARE(RowNames(), (QStringList{"Lobby", "Parking", "Gate group"}));
    QCOMPARE(display->GetEntryList()->GetTitleLabel()->text(), QStringLiteral("Rotation Sequence"));
    // The tree offers neither the entries nor the edited layout.
    BorvSrcTreeWidget *tree = m_editor->GetLayoutForm()->GetSrcListWidget()->GetTree();
    for (const char *name : {"Lobby", "Parking", "Gate group", "Tour"}) {
        QTreeWidgetItem *row = SrcTreeFixture::FindRow(tree, QString::fromLatin1(name));
        // A row may be missing from the tree or be there and hidden; both mean the user cannot
        // drag it, so both pass.
        QVERIFY2(!row || row->isHidden(), name);
    }
    QVERIFY(!SrcTreeFixture::FindRow(tree, QStringLiteral("Yard"))->isHidden());
}

void TestSeqViewDisplay::dropInsertsBeforeTheRow_data()
{
    QTest::addColumn<int>("row");  // -1: below the rows
    QTest::addColumn<QList<int>>("ids");
    // Starting from 11, 12, 13 the row at index 1 is 12. The two dropped layouts go in before it
    // in tree order, giving 11, 14, 15, 12, 13.
    QTest::newRow("onto the second row") << 1 << QList<int>{11, 14, 15, 12, 13};
    QTest::newRow("onto the first row") << 0 << QList<int>{14, 15, 11, 12, 13};
    QTest::newRow("below the rows") << -1 << QList<int>{11, 12, 13, 14, 15};
}

void TestSeqViewDisplay::dropInsertsBeforeTheRow()
{
    QFETCH(int, row);
    QFETCH(QList<int>, ids);
    Open(20);
    SelectRows({QStringLiteral("Yard"), QStringLiteral("Roof")});
    BorvAddDelListView *view = Display()->GetEntryList()->GetListView();
    // The centre of a row is a point surely inside it. With three short rows in a view 400 pixels
    // high, y = 390 hits no row, and the drop then appends.
    const QPoint at = row >= 0 ? view->visualRect(view->model()->index(row, 0)).center() : QPoint(10, 390);
    Display()->SlotDropFromSrcList(at);
    const QList<LayoutInfo::ChannelElement> entries = m_editor->GetLayoutForm()->GetChannelList();
    QCOMPARE(Ids(entries), ids);
    QCOMPARE(Locations(entries), (QList<int>{0, 1, 2, 3, 4}));
    // The expected list doubles as the index: indexOf(14) is 1, 0 or 3 in the three cases, so the
    // same line finds the new entry wherever it was put.
    QCOMPARE(entries.value(ids.indexOf(14)).itemType, int(LAYOUT_ITEM_LAYOUT));
    QCOMPARE(RowNames().size(), 5);
    QCOMPARE(RowNames().at(ids.indexOf(15)), QStringLiteral("Roof"));
    BorvSrcTreeWidget *tree = m_editor->GetLayoutForm()->GetSrcListWidget()->GetTree();
    QVERIFY(SrcTreeFixture::FindRow(tree, QStringLiteral("Yard"))->isHidden());
    QVERIFY(m_editor->GetLayoutForm()->IsDirty());
}

void TestSeqViewDisplay::reorder_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("target");
    QTest::addColumn<QList<int>>("ids");
    // Rows of 11, 12, 13, 14, 15.
    QTest::newRow("row 4 onto row 1") << QList<int>{4} << 1 << QList<int>{11, 15, 12, 13, 14};
    // A row moved down lands after its target: 12 leaves 11, 13, 14, 15 and goes behind 15. The
    // case above moves up and lands before the target, 15 going in front of 12. The target row
    // makes way in the direction the dragged row came from.
    QTest::newRow("row 1 onto row 4") << QList<int>{1} << 4 << QList<int>{11, 13, 14, 15, 12};
    QTest::newRow("onto itself") << QList<int>{2} << 2 << QList<int>{11, 12, 13, 14, 15};
    // Rows 0 and 1 travel together and keep their order. Without 11 and 12 the list is 13, 14, 15;
    // the target 14 is passed downwards, so both go behind it: 13, 14, 11, 12, 15.
    QTest::newRow("two rows down") << QList<int>{0, 1} << 3 << QList<int>{13, 14, 11, 12, 15};
}

void TestSeqViewDisplay::reorder()
{
    QFETCH(QList<int>, selected);
    QFETCH(int, target);
    QFETCH(QList<int>, ids);
    Open(20);
    SelectRows({QStringLiteral("Yard"), QStringLiteral("Roof")});
    // Called without a point the drop appends, which yields the five rows 11 to 15 that the row
    // numbers of the data refer to.
    Display()->SlotDropFromSrcList();
    SelectListRows(selected);
    BorvAddDelListView *view = Display()->GetEntryList()->GetListView();
    Display()->SlotDropFromLocal(view->visualRect(view->model()->index(target, 0)).center());
    const QList<LayoutInfo::ChannelElement> entries = m_editor->GetLayoutForm()->GetChannelList();
    QCOMPARE(Ids(entries), ids);
    QCOMPARE(Locations(entries), (QList<int>{0, 1, 2, 3, 4}));
    QStringList names;
    for (const LayoutInfo::ChannelElement &e : entries) {
        names << e.name;
    }
    QCOMPARE(RowNames(), names);  // the rows moved with their entries
}

void TestSeqViewDisplay::remove_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("rows 3 and 1") << QList<int>{3, 1} << QList<int>{11, 13, 15};
    // The same rows in the other order. Taking row 1 out first moves 14 up to index 2, and a plain
    // removal of index 3 would then hit 15; the result must be 11, 13, 15 for both orders.
    QTest::newRow("rows 1 and 3") << QList<int>{1, 3} << QList<int>{11, 13, 15};
    // Row 4 is named twice and two numbers lie outside the list. Just 15 may go; removing index 4
    // a second time, or trusting -1 or 9, would cost another entry or run past the end.
    QTest::newRow("repeated and outside") << QList<int>{4, 4, -1, 9} << QList<int>{11, 12, 13, 14};
}

void TestSeqViewDisplay::remove()
{
    QFETCH(QList<int>, rows);
    QFETCH(QList<int>, ids);
    Open(20);
    SelectRows({QStringLiteral("Yard"), QStringLiteral("Roof")});
    Display()->SlotDropFromSrcList();
    // The list removes the rows from its view and reports them.
    Display()->GetEntryList()->SlotRemoveCamItems(rows);
    const QList<LayoutInfo::ChannelElement> entries = m_editor->GetLayoutForm()->GetChannelList();
    QCOMPARE(Ids(entries), ids);
    QList<int> locations;
    for (int i = 0; i < ids.size(); ++i) {
        locations << i;
    }
    QCOMPARE(Locations(entries), locations);
    QCOMPARE(RowNames().size(), ids.size());
    // What left the sequence is offered again.
    BorvSrcTreeWidget *tree = m_editor->GetLayoutForm()->GetSrcListWidget()->GetTree();
    // Parking is entry 12: the first two cases remove it and the tree must show it again, the
    // third keeps it and the tree must still hide it.
    QCOMPARE(SrcTreeFixture::FindRow(tree, QStringLiteral("Parking"))->isHidden(), ids.contains(12));
}

void TestSeqViewDisplay::previewRotation()
{
    Open(20);
    LayoutForm *form = m_editor->GetLayoutForm();
    SeqViewDisplayWidget *display = Display();
    form->SlotPreviewOnOff();
    QVERIFY(form->IsPreviewMode());
    QTimer *timer = display->GetRotationTimer();
    QVERIFY(timer->isActive());
    // The sequence's interval is 10 seconds in the JSON and the timer counts milliseconds, hence
    // 10000.
    QCOMPARE(timer->interval(), 10000);
    QVERIFY(!display->GetSenseArea()->isHidden());
    QCOMPARE(display->GetStack()->currentWidget(), display->GetLayoutPreview());
    QCOMPARE(display->GetLayoutPreview()->GetLayoutInfo().id, 11);
    QCOMPARE(display->GetSenseArea()->toolTip(), QStringLiteral("Lobby"));

    // Ticks sent by the test: 0, 1, 2 (a camera-group layout: its preview), 0.
    QList<int> shown;
    for (int i = 0; i < 3; ++i) {
        // The signal is raised by name with a direct connection, so the rotation has happened when
        // the call returns. The real count-down of ten seconds stays out of the result.
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        shown << display->GetPreviewIndex();
        QVERIFY(timer->isActive());
    }
    QCOMPARE(shown, (QList<int>{1, 2, 0}));
    // The loop ended at index 0; two more ticks reach index 2, the camera-group entry, which is
    // shown by another widget of the stack.
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    QCOMPARE(display->GetStack()->currentWidget(), display->GetGroupPreview());
    QCOMPARE(display->GetSenseArea()->toolTip(), QStringLiteral("Gate group"));

    // A refresh with the same interval leaves the count-down alone; a new interval restarts it.
    timer->setInterval(10000);
    // A restarted QTimer registers with the event loop again under a new id, while an untouched
    // one keeps it. Equal ids therefore show that the refresh did not push the next rotation back.
    const int id = timer->timerId();
    display->UpdateLayoutAndText();
    QCOMPARE(timer->timerId(), id);
    form->GetIntervalCmb()->SelectByData(30, -1);
    display->UpdateLayoutAndText();
    QCOMPARE(timer->interval(), form->GetInterval() * 1000);

    // Back in edit mode the timer stops and the preview starts again at entry 0.
    form->SlotPreviewOnOff();
    QVERIFY(!timer->isActive());
    QCOMPARE(display->GetPreviewIndex(), 0);
    QVERIFY(display->GetSenseArea()->isHidden());

    // One entry: the first tick stops the timer for good.
    form->ChannelListRef() = form->ChannelListRef().mid(0, 1);
    // The list is cut to one entry through the reference before the preview opens, so the timer
    // starts as usual and the tick itself has to discover that there is nothing to rotate to.
    form->SlotPreviewOnOff();
    QVERIFY(timer->isActive());
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    QVERIFY(!timer->isActive());
    QCOMPARE(display->GetPreviewIndex(), 0);
}

void TestSeqViewDisplay::dropOntoThePreview()
{
    Open(21);
    LayoutForm *form = m_editor->GetLayoutForm();
    SeqViewDisplayWidget *display = Display();
    form->SlotPreviewOnOff();
    QVERIFY(display->GetStack()->isHidden());  // nothing to show
    SeqViewPreviewSenseArea *area = display->GetSenseArea();
    SelectRows({QStringLiteral("Yard")});
    std::unique_ptr<QMimeData> mime(TreeMime(form->GetDragScopeId()));
    // Qt sends a drag-enter before a drop, and the area's blue border depends on the pair: on
    // after the enter, off after the drop. Keep the order when adding cases.
    QDragEnterEvent enter(QPoint(20, 20), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &enter);
    QVERIFY(enter.isAccepted());
    QVERIFY(area->IsBlueBorderStyle());
    QDropEvent drop(QPoint(20, 20), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &drop);
    QVERIFY(drop.isAccepted());
    QVERIFY(!area->IsBlueBorderStyle());
    QCOMPARE(Ids(form->GetChannelList()), QList<int>{14});
    QVERIFY(!display->GetStack()->isHidden());
    // The first entry dropped on an empty preview must be shown at once, without waiting for a
    // tick.
    QCOMPARE(display->GetLayoutPreview()->GetLayoutInfo().id, 14);
    // A second one is appended.
    SelectRows({QStringLiteral("Roof")});
    QCoreApplication::sendEvent(area, &enter);
    QCoreApplication::sendEvent(area, &drop);
    QCOMPARE(Ids(form->GetChannelList()), (QList<int>{14, 15}));
    QCOMPARE(Locations(form->GetChannelList()), (QList<int>{0, 1}));
}

void TestSeqViewDisplay::previewFrameFollowsTheDrag_data()
{
    QTest::addColumn<bool>("ownScope");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("framed");
    QTest::newRow("own drag hovering") << true << QString() << true;
    QTest::newRow("own drag gone") << true << QStringLiteral("leave") << false;
    QTest::newRow("own drag dropped") << true << QStringLiteral("drop") << false;
    QTest::newRow("other form's drag hovering") << false << QString() << false;
}

// The frame is drawn by the application style sheet, which picks the preview's inner widget by
// its name and property: the picture of the preview, not the property alone, shows the frame.
void TestSeqViewDisplay::previewFrameFollowsTheDrag()
{
    QFETCH(bool, ownScope);
    QFETCH(QString, after);
    QFETCH(bool, framed);
    Open(21);
    LayoutForm *form = m_editor->GetLayoutForm();
    form->SlotPreviewOnOff();
    SeqViewPreviewSenseArea *area = Display()->GetSenseArea();
    area->resize(200, 120);
    // The border widget is given the whole area by hand, which fixes the pixels read below: for
    // 200 by 120, (1, 60) lies on the left edge, (100, 1) on the top edge and (100, 60) in the
    // middle.
    area->GetBorder()->setGeometry(area->rect());
    SelectRows({QStringLiteral("Yard")});
    // The scope is the one thing that tells the last case from the first: a drag begun in another
    // form must not light the frame.
    std::unique_ptr<QMimeData> mime(TreeMime(ownScope ? form->GetDragScopeId() : QByteArray("another form")));
    QDragEnterEvent enter(QPoint(20, 20), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &enter);
    if (after == QLatin1String("leave")) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(area, &leave);
    } else if (after == QLatin1String("drop")) {
        QDropEvent drop(QPoint(20, 20), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(area, &drop);
    }
    const QImage picture = area->grab().toImage();
    const QColor blue(0x2D, 0xA3, 0xFF);
    // The frame's edge and, three pixels in, the ground inside it.
    QCOMPARE(picture.pixelColor(1, 60) == blue, framed);
    QCOMPARE(picture.pixelColor(100, 1) == blue, framed);
    // The middle must stay free of the colour in all cases; otherwise a filled rectangle would
    // pass as a frame.
    QVERIFY(picture.pixelColor(100, 60) != blue);
}

void TestSeqViewDisplay::dragOutOfThePreview()
{
    Open(20);
    LayoutForm *form = m_editor->GetLayoutForm();
    // Two entries remain, 11 and 12. The first drag takes 11 out, so 12 moves to location 0 and
    // fills the preview at index 0; the second leaves the list empty and hides the stack.
    form->ChannelListRef() = form->ChannelListRef().mid(0, 2);
    SeqViewDisplayWidget *display = Display();
    form->SlotPreviewOnOff();
    QCOMPARE(display->GetPreviewIndex(), 0);
    display->DragLayoutToSrcList();
    QCOMPARE(Ids(form->GetChannelList()), QList<int>{12});
    QCOMPARE(Locations(form->GetChannelList()), QList<int>{0});
    QCOMPARE(display->GetLayoutPreview()->GetLayoutInfo().id, 12);
    BorvSrcTreeWidget *tree = form->GetSrcListWidget()->GetTree();
    QVERIFY(!SrcTreeFixture::FindRow(tree, QStringLiteral("Lobby"))->isHidden());
    display->DragLayoutToSrcList();
    QVERIFY(form->GetChannelList().isEmpty());
    QVERIFY(display->GetStack()->isHidden());
    QVERIFY(!display->GetSenseArea()->isHidden());  // still takes drops
}

void TestSeqViewDisplay::otherScopes()
{
    Open(21);
    LayoutForm *form = m_editor->GetLayoutForm();
    form->SlotPreviewOnOff();
    SeqViewPreviewSenseArea *area = Display()->GetSenseArea();
    SelectRows({QStringLiteral("Yard")});
    // The widget, the selected row and the events are those of an accepted drop; just the scope id
    // differs, so the refusal can come from nothing else.
    std::unique_ptr<QMimeData> mime(TreeMime("another form"));
    QDragEnterEvent enter(QPoint(20, 20), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &enter);
    QVERIFY(!enter.isAccepted());
    QDropEvent drop(QPoint(20, 20), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &drop);
    QVERIFY(!drop.isAccepted());
    // Own scope but not from the tree: refused too.
    QMimeData local;
    local.setData(QStringLiteral("DragScopeId"), form->GetDragScopeId());
    QDropEvent localDrop(QPoint(20, 20), Qt::MoveAction, &local, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &localDrop);
    QVERIFY(!localDrop.isAccepted());
    QVERIFY(form->GetChannelList().isEmpty());
}

QTEST_MAIN(TestSeqViewDisplay)
#include "tst_SeqViewDisplay.moc"
