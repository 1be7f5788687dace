// The layout editor's grid without a server: channels made from every kind of source-tree row,
// cell texts with their status suffixes, the cell geometry (the edge pixels of no cell, cells
// merged away), the custom position list read back, the preview image of every kind and state,
// wrapped and elided cell texts, the camera-group rotation, the expansion search (candidate
// order, cells at the edges), the positions of mixed drops over free and occupied cells, drops
// from the source tree, swaps with re-expansion and a cell dragged out onto the tree, all through
// drag events sent to the widgets.
#include <QtTest>

#include <QAbstractButton>
#include <QBuffer>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QTimer>
#include <QTreeWidgetItem>

#include <memory>
#include <vector>

#include "apps/liveview/layouteditor/DragDropLayoutDisplayWidget.h"
#include "apps/liveview/layouteditor/LayoutForm.h"
#include "apps/liveview/layouteditor/LayoutGridButton.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/HostileImages.h"
#include "tests/common/KitTestEnv.h"
#include "widget/WidgetUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/srctree/BorvSrcItem.h"
#include "widget/srctree/BorvSrcListWidget.h"
#include "widget/srctree/BorvSrcTreeWidget.h"
#include "widget/testsupport/SrcTreeFixture.h"

// Lets a channel travel inside a QVariant, which the QtTest data tables need for their columns. It
// stands outside the unnamed namespace because the macro specialises a Qt template in the global
// scope.
Q_DECLARE_METATYPE(LayoutInfo::ChannelElement)

namespace {

// The alias is needed as well as handy: QFETCH is a macro, and the comma inside QPair<int,
// QVariant> would split its argument in two.
typedef QList<QPair<int, QVariant>> Columns;
typedef DragDropLayoutDisplayWidget::ItemDescriptor Item;

// On a 4 x 4 layout this gives cells of 530 / 4 = 132 by 328 / 4 = 82 pixels. The width does not
// divide evenly, so two pixel columns are left over on the right; the expected rectangles below
// all rest on these numbers.
const QSize kGrid(530, 328);
// Open gives this id to the grid and TreeMime puts it into the drag data. The two have to agree,
// since a drag with another id is refused (see dragsOfOtherScopes).
const char kScope[] = "scope-a";

// Sets itemId and camId to the same id, which suits cameras. A test that needs a device paired
// with another camera, or with none, overwrites camId afterwards. The default status 1 is the
// normal state, which adds no suffix to the text.
LayoutInfo::ChannelElement Channel(int type, int id, int location, const QString &name, int status = 1)
{
    LayoutInfo::ChannelElement e;
    e.itemType = type;
    e.itemId = id;
    e.camId = id;
    e.location = location;
    e.name = name;
    e.status = status;
    return e;
}

// Loads a placeholder picture through the skin, so the tests compare with whatever picture the
// current skin supplies instead of a copy kept here.
QImage SkinImage(int module, int key)
{
    return LoadSkinPixmap(GetSkinInstance()->GetPath(module, key)).toImage();
}

// A one-colour picture stands for a snapshot: two of them compare equal only when their colours
// do, so a test can tell whose picture it was given.
QImage Solid(const QColor &colour)
{
    QImage image(64, 36, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Flattens the positions to cell numbers in the order of the dropped items, with -1 for an item
// that found no place.
QList<int> Cells(const QList<DragDropLayoutDisplayWidget::DropPosition> &positions)
{
    QList<int> cells;
    for (const DragDropLayoutDisplayWidget::DropPosition &p : positions) {
        cells << (p.valid ? p.gridIdx : -1);
    }
    return cells;
}

// Keyed by cell, so two channels on one cell would show up as one entry, the later in the list.
// Where that matters the tests also compare the size of the channel list.
QMap<int, QString> NamesByCell(const LayoutForm &form)
{
    QMap<int, QString> names;
    for (const LayoutInfo::ChannelElement &channel : form.GetChannelList()) {
        names.insert(channel.location, channel.name);
    }
    return names;
}

// A grid whose cell drags end where the test says: the drag's run sends the enter, move and drop
// events to that widget at that point, as a real drag would, and reports it as the target.
class TestGrid : public DragDropLayoutDisplayWidget
{
public:
    explicit TestGrid(LayoutForm *form) : DragDropLayoutDisplayWidget(form, nullptr) {}
    // Runs synchronously inside the press of a cell. It records what the drag carried, plays the
    // events and returns the resulting action; target stays null unless the drop was accepted, and
    // that is how the grid learns where its channel went.
    Qt::DropAction RunDrag(QDrag *drag, QObject *&target) override
    {
        // Counted before any early return, so a test can tell a drag that was refused from one
        // that never started.
        ++drags;
        lastText = drag->mimeData()->text();
        lastFormats = drag->mimeData()->formats();
        lastName = drag->mimeData()->data(QStringLiteral("ItemName"));
        target = nullptr;
        // A null widget stands for letting go outside the program: no event is sent and the drag
        // ends without an action.
        if (!dropTarget) {
            return Qt::IgnoreAction;
        }
        // The enter has to come first and be accepted, as in a real drag: a widget that refuses it
        // gets neither move nor drop. The position is in the coordinates of the target widget.
        QDragEnterEvent enter(dropAt, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(dropTarget, &enter);
        if (!enter.isAccepted()) {
            return Qt::IgnoreAction;
        }
        QDragMoveEvent move(dropAt, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(dropTarget, &move);
        QDropEvent drop(dropAt, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(dropTarget, &drop);
        // A target may accept the enter and still refuse this very point, so the drop's own answer
        // decides whether the drag counts as taken.
        if (!drop.isAccepted()) {
            return Qt::IgnoreAction;
        }
        target = dropTarget;
        return drop.dropAction();
    }
    // Presses cell from and lets the drag end at `at` of `to`.
    void DragCell(int from, QWidget *to, const QPoint &at)
    {
        dropTarget = to;
        dropAt = at;
        emit GridButton(from)->pressed();
    }

    // Null means that the drag ends outside the program.
    QWidget *dropTarget = nullptr;
    QPoint dropAt;
    int drags = 0;
    QString lastText;
    QStringList lastFormats;
    // The raw bytes stored under the "ItemName" format, compared in dragOutToTree.
    QByteArray lastName;
};

}  // namespace

class TestLayoutGridDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void createChnElement_data();
    void createChnElement();
    void chnText_data();
    void chnText();
    void decodeEmapPreview_data();
    void decodeEmapPreview();
    void geometry();
    void cellsMadeWhenALayoutUsesThem();
    void genCustomPosList();
    void channelImage_data();
    void channelImage();
    void cellText_data();
    void cellText();
    void groupRotation();
    void locationsOutsideTheGrid();
    void expansion_data();
    void expansion();
    void dropPositions_data();
    void dropPositions();
    void dropFromTree();
    void dragMovesChangeOnlyTheCellsThatChange();
    void dragsOfOtherScopes();
    void swapAndReExpand();
    void dragOutToTree();

private:
    // A form on a 4 x 4 layout (or type) holding channels, and a grid of kGrid over it.
    void Open(const QList<LayoutInfo::ChannelElement> &channels, LAYOUT_TYPE type = 16,
              const QList<QRect> &custom = QList<QRect>());
    // Sends enter, move and drop without looking at the answers in between, unlike
    // TestGrid::RunDrag. A test that uses it judges the outcome by the state of the form.
    void SendDrop(QWidget *target, const QPoint &at, QMimeData *mime, Qt::DropAction action = Qt::CopyAction);
    // The caller owns the result. It carries no channel data, so what gets dropped depends on the
    // rows selected in the tree; SelectRows has to be called before the drop.
    QMimeData *TreeMime() const;
    void SelectRows(const QStringList &names);

    // Declared before the grid on purpose: members are destroyed in reverse order, so the grid,
    // which was given a plain pointer to the form, goes first.
    std::unique_ptr<LayoutForm> m_form;
    std::unique_ptr<TestGrid> m_grid;
};

void TestLayoutGridDisplay::initTestCase()
{
    // A failure here stops the run before any test function. The global store is set up next
    // because init() already reads from it.
    QVERIFY(InitKitTestEnv());
    GlobalStore::InitGlobalStore();
}

// Runs before each test function and each row of its data, so the source tree, the mode flag and
// the user's rights start out the same whatever the previous row did to them.
void TestLayoutGridDisplay::init()
{
    SrcTreeFixture::FillSmall(false);
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
}

void TestLayoutGridDisplay::cleanup()
{
    // The grid goes before the form, because it was built on a plain pointer to that form.
    m_grid.reset();
    m_form.reset();
}

void TestLayoutGridDisplay::Open(const QList<LayoutInfo::ChannelElement> &channels, LAYOUT_TYPE type,
                                 const QList<QRect> &custom)
{
    // Dropped before the form is replaced: resetting the form first would leave the old grid with
    // a dangling pointer for a moment. Open may therefore be called twice in one test, as
    // locationsOutsideTheGrid does.
    m_grid.reset();
    m_form.reset(new LayoutForm(nullptr, LAYOUT_APP_LIVEVIEW));
    m_form->resize(1000, 600);
    // Fills the form's source tree, where SelectRows later looks up rows by name.
    m_form->LoadSrcList();
    LayoutInfo layout;
    // cellsMadeWhenALayoutUsesThem uses the same id and privilege for its later layouts, so that
    // only the type and the channels differ between them.
    layout.id = 40;
    layout.type = type;
    layout.privilege = 3;
    layout.channels = channels;
    layout.customRects = custom;
    // The form must hold the layout before the grid is laid out, since the grid takes its type,
    // channels and customised cells from the form.
    m_form->LayoutSelected(1, layout);
    m_form->UpdateUi(layout, true);
    m_grid.reset(new TestGrid(m_form.get()));
    m_grid->SetDragScopeId(kScope);
    m_grid->resize(kGrid);
    // Comes after the resize, because the pixel geometry of the cells is worked out from the
    // widget's size.
    m_grid->UpdateLayoutAndText();
}

void TestLayoutGridDisplay::SendDrop(QWidget *target, const QPoint &at, QMimeData *mime, Qt::DropAction action)
{
    QDragEnterEvent enter(at, action, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, action, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(at, action, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

QMimeData *TestLayoutGridDisplay::TreeMime() const
{
    auto *mime = new QMimeData;
    // The value is empty; it is the presence of the format that marks the drag as coming from the
    // source tree.
    mime->setData(QStringLiteral("DragFromSrcList"), QByteArray());
    mime->setData(QStringLiteral("DragScopeId"), kScope);
    return mime;
}

void TestLayoutGridDisplay::SelectRows(const QStringList &names)
{
    BorvSrcTreeWidget *tree = m_form->GetSrcListWidget()->GetTree();
    // Without this the rows of an earlier call would stay selected and be dropped again along with
    // the new ones.
    tree->clearSelection();
    for (const QString &name : names) {
        QTreeWidgetItem *row = SrcTreeFixture::FindRow(tree, name);
        // A name missing from the fixture is reported here by name, instead of showing up later as
        // a puzzling drop result.
        QVERIFY2(row, qPrintable(name));
        row->setSelected(true);
    }
}

// ---- Channels from tree rows ----

void TestLayoutGridDisplay::createChnElement_data()
{
    QTest::addColumn<Columns>("columns");
    QTest::addColumn<int>("itemType");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("camId");
    QTest::addColumn<int>("crvId");
    QTest::addColumn<int>("jsonServerId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("regionName");
    QTest::addColumn<int>("regionId");
    QTest::addColumn<int>("regionType");
    QTest::addColumn<int>("mountId");

    // A braced list cannot stand on the right of the << operator, so this lambda turns it into a
    // Columns value first.
    const auto row = [](std::initializer_list<QPair<int, QVariant>> cells) { return Columns(cells); };
    QTest::newRow("host camera") << row({{COL_NAME, "Gate"}, {COL_TYPE, EMAP_ITEM_CAMERA}, {COL_CRV_ID, 0},
                                         {COL_ITEM_ID, 1}, {COL_ID_ON_REC_SERVER, 1}, {COL_STATUS, 3}})
                                 << int(LAYOUT_ITEM_CAMERA) << 3 << 1 << 0 << 0 << "Gate" << "" << 0 << -1 << 0;
    // The camera has two ids: 20 in the tree and 1020 on its recording server. camId must be the
    // second, while itemId stays 20, which the last comparison in createChnElement checks. The
    // JSON server follows the recording server, 3.
    QTest::newRow("recording server camera: its id there")
        << row({{COL_NAME, "Dock"}, {COL_TYPE, EMAP_ITEM_CAMERA}, {COL_CRV_ID, 3}, {COL_ITEM_ID, 20},
                {COL_ID_ON_REC_SERVER, 1020}, {COL_STATUS, 1}})
        << int(LAYOUT_ITEM_CAMERA) << 1 << 1020 << 3 << 3 << "Dock" << "" << 0 << -1 << 0;
    // Two names are involved: the row's own, "North", becomes the region name, and the parent's,
    // "Lobby", the channel name. With no id on a recording server set, camId falls back to the
    // item id 10.
    QTest::newRow("fisheye region: named after its camera")
        << row({{COL_NAME, "North"}, {COL_TYPE, EMAP_ITEM_CAMERA}, {COL_CRV_ID, 0}, {COL_ITEM_ID, 10},
                {COL_REGION_ID, 2}, {COL_REGION_TYPE, 4}, {COL_PARENT_NAME, "Lobby"}, {COL_STATUS, 1}})
        << int(LAYOUT_ITEM_CAMERA) << 1 << 10 << 0 << 0 << "Lobby" << "North" << 2 << 4 << 0;
    QTest::newRow("mounted recording camera")
        << row({{COL_NAME, "Old lobby"}, {COL_TYPE, EMAP_ITEM_CAMERA}, {COL_ITEM_ID, 901}, {COL_MOUNT_ID, 61},
                {COL_STATUS, 1}})
        << int(LAYOUT_ITEM_CAMERA) << 1 << 901 << 0 << 0 << "Old lobby" << "" << 0 << -1 << 61;
    // Three ids must not be mixed up here: the door is item 91 on server 0, its camera is 12, and
    // that camera is on server 3, which goes to jsonServerId and not to crvId. The door status
    // 0x10000 becomes channel status 7.
    QTest::newRow("door: its own server, the paired camera and that camera's server")
        << row({{COL_NAME, "Side door"}, {COL_TYPE, EMAP_ITEM_DOOR}, {COL_CRV_ID, 0}, {COL_ITEM_ID, 91},
                {COL_CAM_ID, 12}, {COL_CAM_CRV_ID, 3}, {COL_DOOR_STATUS, 0x10000}})
        << int(LAYOUT_ITEM_DOOR) << 7 << 12 << 0 << 3 << "Side door" << "" << 0 << -1 << 0;
    // A device reports its state in a column of its own, with its own numbers: a transaction
    // status of 1 turns into channel status 3. jsonServerId is 5, the server of the paired camera,
    // while crvId stays 0.
    QTest::newRow("transaction device")
        << row({{COL_NAME, "Till 1"}, {COL_TYPE, EMAP_ITEM_POS}, {COL_ITEM_ID, 31}, {COL_PAIRED_CAM_ID, 1},
                {COL_CAM_CRV_ID, 5}, {COL_POS_STATUS, 1}})
        << int(LAYOUT_ITEM_POS) << 3 << 1 << 0 << 5 << "Till 1" << "" << 0 << -1 << 0;
    // No server is given for the paired camera, so the task's own server 3 is used for both crvId
    // and jsonServerId.
    QTest::newRow("analytics task")
        << row({{COL_NAME, "Door count"}, {COL_TYPE, EMAP_ITEM_VA_TASK}, {COL_CRV_ID, 3}, {COL_ITEM_ID, 71},
                {COL_PAIRED_CAM_ID, 2}, {COL_VA_STATUS, 7}})
        << int(LAYOUT_ITEM_IVA_TASK) << 7 << 2 << 3 << 3 << "Door count" << "" << 0 << -1 << 0;
    QTest::newRow("speaker")
        << row({{COL_NAME, "Hall speaker"}, {COL_TYPE, EMAP_ITEM_SPEAKER}, {COL_ITEM_ID, 41},
                {COL_PAIRED_CAM_ID, 1}, {COL_STATUS, 3}})
        << int(LAYOUT_ITEM_IPSPEAKER) << 3 << 1 << 0 << 0 << "Hall speaker" << "" << 0 << -1 << 0;
    // The row carries status 3 and the channel must still come out as 1. The paired camera 0 means
    // that there is none.
    QTest::newRow("speaker group: always normal")
        << row({{COL_NAME, "All halls"}, {COL_TYPE, EMAP_ITEM_SPEAKER_GROUP}, {COL_ITEM_ID, 51},
                {COL_PAIRED_CAM_ID, 0}, {COL_STATUS, 3}})
        << int(LAYOUT_ITEM_IPSPEAKER_GRP) << 1 << 0 << 0 << 0 << "All halls" << "" << 0 << -1 << 0;
    // As with the speaker group, the row's status 3 is dropped in favour of 1. camId is the map's
    // own item id, as there is no camera to pair.
    QTest::newRow("e-map") << row({{COL_NAME, "Site"}, {COL_TYPE, EMAP_ITEM_EMAP}, {COL_ITEM_ID, 1}, {COL_STATUS, 3}})
                           << int(LAYOUT_ITEM_EMAP) << 1 << 1 << 0 << 0 << "Site" << "" << 0 << -1 << 0;
    // An item type of -1 marks a row that the layout cannot show; the other fields are filled in
    // all the same.
    QTest::newRow("kind without a layout counterpart")
        << row({{COL_NAME, "Archive"}, {COL_TYPE, EMAP_ITEM_ARCHIVE}, {COL_ITEM_ID, 81}})
        << -1 << 1 << 81 << 0 << 0 << "Archive" << "" << 0 << -1 << 0;
}

void TestLayoutGridDisplay::createChnElement()
{
    QFETCH(Columns, columns);
    QTreeWidgetItem item;
    for (const QPair<int, QVariant> &cell : columns) {
        // The item belongs to no tree, which is enough here: CreateChnElement gets the item itself
        // and reads its columns.
        item.setData(cell.first, Qt::EditRole, cell.second);
    }
    const LayoutInfo::ChannelElement channel = LayoutDisplayBaseWidget::CreateChnElement(7, &item);
    QCOMPARE(channel.location, 7);
    QTEST(channel.itemType, "itemType");
    QTEST(channel.status, "status");
    QTEST(channel.camId, "camId");
    QTEST(channel.crvId, "crvId");
    QTEST(channel.jsonServerId, "jsonServerId");
    QTEST(channel.name, "name");
    QTEST(channel.regionName, "regionName");
    QTEST(channel.regionId, "regionId");
    QTEST(channel.regionType, "regionType");
    QTEST(channel.mountId, "mountId");
    // Compared with the item and not with a table column, because itemId must be the tree's id for
    // every kind of row, also where camId differs from it.
    QCOMPARE(channel.itemId, item.data(COL_ITEM_ID, Qt::EditRole).toInt());
}

// One element is changed from row to row and copied into the table each time, so a field set once
// stays set in the rows below it. Moving or removing a row can change what the following ones
// test.
void TestLayoutGridDisplay::chnText_data()
{
    QTest::addColumn<LayoutInfo::ChannelElement>("channel");
    QTest::addColumn<QString>("text");

    LayoutInfo::ChannelElement e = Channel(LAYOUT_ITEM_CAMERA, 20, 0, QStringLiteral("Gate"), 3);
    // A channel on a recording server shows that server's name before the status; "Lobby NVR" is
    // the fixture's name for server 3. With server 0, the host, this part is left out.
    e.crvId = 3;
    QTest::newRow("recording server, disconnected") << e << "Gate (Lobby NVR) (Disconnected)";
    e.crvId = 0;
    QTest::newRow("host, disconnected") << e << "Gate (Disconnected)";
    e.status = 16;
    QTest::newRow("status 16") << e << "Gate (Disconnected)";
    e.status = 1;
    QTest::newRow("normal") << e << "Gate";
    e.status = 2;
    QTest::newRow("deleted") << e << "Gate (Deleted)";
    e.status = 7;
    QTest::newRow("disabled") << e << "Gate (Disabled)";
    e.status = 10;
    QTest::newRow("unknown") << e << "Gate (Unknown)";
    e.status = 99;
    QTest::newRow("any other") << e << "Gate (Unavailable)";
    // The status is still 99 from the row above, which would read "(Unavailable)". The plain name
    // proves that a mounted recording suppresses the suffix, and the archive row below repeats
    // this with the same status.
    e.mountId = 61;
    QTest::newRow("mounted recording: no suffix") << e << "Gate";
    e.mountId = 0;
    e.archId = 4;
    QTest::newRow("archive: no suffix") << e << "Gate";
    // Starts from a fresh element, so that neither the archive id nor the status 99 reaches the
    // fisheye row.
    e = Channel(LAYOUT_ITEM_CAMERA, 10, 0, QStringLiteral("Lobby"));
    e.regionId = 2;
    e.regionName = QStringLiteral("North");
    QTest::newRow("fisheye region") << e << "Lobby - North";
    QTest::newRow("camera group: never a suffix") << Channel(LAYOUT_ITEM_CAM_GROUP, 1, 0, "Entrances", 3)
                                                  << "Entrances";
    QTest::newRow("I/O module") << Channel(LAYOUT_ITEM_IOMODULE, 21, 0, "I/O box") << "I/O box (Not supported)";
    QTest::newRow("layout") << Channel(LAYOUT_ITEM_LAYOUT, 3, 0, "Grid 4") << "Grid 4 (Not supported)";
    // This row and the next have the same type and status 7, yet want different suffixes. The
    // status alone does not decide: the task, looked up by its id 72 or 71, has to tell whether a
    // schedule is holding it back.
    QTest::newRow("task waiting for its schedule") << Channel(LAYOUT_ITEM_IVA_TASK, 72, 0, "Night watch", 7)
                                                   << "Night watch (Pending due to schedule)";
    QTest::newRow("task on schedule, disabled") << Channel(LAYOUT_ITEM_IVA_TASK, 71, 0, "Door count", 7)
                                                << "Door count (Disabled)";
}

void TestLayoutGridDisplay::chnText()
{
    QFETCH(LayoutInfo::ChannelElement, channel);
    QString text;
    QString tip;
    // With the last argument true the text carries the status and the tooltip must equal it.
    LayoutDisplayBaseWidget::GetChnText(channel, text, tip, true);
    QTEST(text, "text");
    QCOMPARE(tip, text);
    LayoutDisplayBaseWidget::GetChnText(channel, text, tip, false);
    // With the argument false, a channel on the host must lose its "(Disconnected)" suffix. For a
    // channel on a recording server, crvId not 0, the check lets either text pass.
    QVERIFY(!text.endsWith(QLatin1String("(Disconnected)")) || channel.crvId != 0);
}

// ---- E-map pictures ----

void TestLayoutGridDisplay::decodeEmapPreview_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QSize>("size");

    // Twice as wide as the 320 pixel square it has to fit: 640 x 400 halved is 320 x 200, so the
    // expected size also shows that the proportions are kept.
    QImage plan(640, 400, QImage::Format_RGB32);
    plan.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    plan.save(&buffer, "PNG");
    const QByteArray text = png.toBase64();
    // The file size is spliced in as raw text, so a row can pass a number, a negative number or a
    // quoted string and the reply remains valid JSON.
    const auto reply = [&text](const QByteArray &filesize) {
        return QByteArray(R"({"emap": [{"id": 1, "imageData": ")") + text + R"(", "filesize": )" + filesize + "}]}";
    };
    // The file size counts the bytes of the decoded picture and not the longer base64 text around
    // it.
    QTest::newRow("picture scaled into the square") << reply(QByteArray::number(png.size())) << QSize(320, 200);
    QTest::newRow("filesize beyond the text: the text is read") << reply("2147483647") << QSize(320, 200);
    // Only 40 bytes of the picture are used, too few to decode it, so no image may come back even
    // though the text holds all of it.
    QTest::newRow("filesize cuts the picture short") << reply("40") << QSize();
    QTest::newRow("filesize 0") << reply("0") << QSize();
    QTest::newRow("filesize negative") << reply("-5") << QSize();
    QTest::newRow("filesize a text") << reply("\"900\"") << QSize();
    QTest::newRow("image data a number") << QByteArray(R"({"emap": [{"imageData": 5, "filesize": 9}]})") << QSize();
    QTest::newRow("emap an object") << QByteArray(R"({"emap": {"imageData": "AAAA", "filesize": 3}})") << QSize();
    QTest::newRow("no emap") << QByteArray(R"({"total": 1})") << QSize();
    // The screen of 16383 x 16383 is about 268 million pixels, some 1 GiB at four bytes each,
    // while the data itself is tiny. The decoder must answer with no image.
    const QByteArray gif = HostileImages::Gif(16383, 16383, 8, 6);
    QTest::newRow("a small frame on a huge screen")
        << QByteArray(R"({"emap": [{"imageData": ")") + gif.toBase64() + R"(", "filesize": )" +
               QByteArray::number(gif.size()) + "}]}"
        << QSize();
    QTest::newRow("not a picture") << QByteArray(R"({"emap": [{"imageData": "bm90IGFuIGltYWdl", "filesize": 12}]})")
                                   << QSize();
}

void TestLayoutGridDisplay::decodeEmapPreview()
{
    QFETCH(QByteArray, reply);
    QFETCH(QSize, size);
    Json::Value value;
    // Parsing must succeed for all rows, so that a null image can only come from DecodeEmapPreview
    // and not from broken JSON.
    QCOMPARE(VTRYJson::Parse(reply.toStdString(), value), 0);
    const QImage image = LayoutForm::DecodeEmapPreview(value, 320);
    // An invalid QSize() in the table stands for no image at all.
    QCOMPARE(image.isNull(), !size.isValid());
    if (size.isValid()) {
        QCOMPARE(image.size(), size);
    }
}

// ---- Geometry ----

void TestLayoutGridDisplay::geometry()
{
    // Cell 1 merged away (0 x 0), cell 0 a 2 x 1 block.
    QList<QRect> custom = {QRect(0, 0, 2, 1), QRect(1, 0, 0, 0)};
    for (int i = 2; i < 16; ++i) {
        // A customised position is counted in cells and not pixels: cell i is in column i % 4 and
        // row i / 4. The list needs an entry for all 16 cells, merged ones included.
        custom << QRect(i % 4, i / 4, 1, 1);
    }
    Open({Channel(LAYOUT_ITEM_CAMERA, 1, 2, "Gate")}, 16, custom);
    QCOMPARE(m_grid->GetGridCount(), 16);
    // Cell 5 is in column 1 and row 1, so it starts at 1 x 132 and 1 x 82.
    QCOMPARE(m_grid->GridButton(5)->geometry(), QRect(132, 82, 132, 82));
    QCOMPARE(m_grid->GridButton(0)->geometry(), QRect(0, 0, 264, 82));
    QVERIFY(m_grid->GridButton(1)->isHidden());
    QVERIFY(!m_grid->GridButton(0)->isHidden());
    // Number 16 is past the last cell of this layout; asking for it yields a hidden button and not
    // a null pointer.
    QVERIFY(m_grid->GridButton(16)->isHidden());
    // The two rightmost pixel columns belong to no cell.
    QCOMPARE(m_grid->GetGridIdxByPostion(QPoint(527, 10)), 3);
    QCOMPARE(m_grid->GetGridIdxByPostion(QPoint(528, 10)), -1);
    QCOMPARE(m_grid->GetGridIdxByPostion(QPoint(529, 300)), -1);
    // The last pixel inside the grid: cell 15 spans 396 to 527 across and 246 to 327 down. The
    // height of 328 divides evenly by four, so there is no dead row at the bottom.
    QCOMPARE(m_grid->GetGridIdxByPostion(QPoint(527, 327)), 15);
    // The merged-away cell's place is the block's.
    QCOMPARE(m_grid->GetGridIdxByPostion(QPoint(140, 10)), 0);
    // A type outside the size table is one cell.
    QCOMPARE(m_grid->GetLayoutSize(7), QSize(1, 1));
    QCOMPARE(m_grid->GetLayoutSize(6), QSize(3, 3));
    // The shape of type 6 depends on two things: the application of the form and the last
    // constructor argument of the grid. For this application it is 3 x 2 with false, and 3 x 3
    // again with true.
    LayoutForm lmx(nullptr, LAYOUT_APP_LMX);
    LayoutDisplayWidget lmxGrid(&lmx, nullptr, false);
    QCOMPARE(lmxGrid.GetLayoutSize(6), QSize(3, 2));
    LayoutDisplayWidget own(&lmx, nullptr, true);
    QCOMPARE(own.GetLayoutSize(6), QSize(3, 3));
}

// A grid makes a cell the first time a layout uses it, not all hundred up front: a smaller
// layout afterwards hides what it does not use, and a cell made later is set up as the first
// ones were (checkable while a drag highlights, its press starting a drag).
void TestLayoutGridDisplay::cellsMadeWhenALayoutUsesThem()
{
    // Counts the buttons that really exist by searching the direct children, instead of asking the
    // grid for them one by one.
    const auto cells = [this] {
        return m_grid->findChildren<LayoutGridButton *>(QString(), Qt::FindDirectChildrenOnly);
    };
    const auto shown = [&cells] {
        int count = 0;
        for (const LayoutGridButton *cell : cells()) {
            // isHidden is the right question here: the grid itself is never shown, so isVisible
            // would be false for every cell.
            count += cell->isHidden() ? 0 : 1;
        }
        return count;
    };
    // Changes the layout on the existing form and grid. Open would build a new grid and lose the
    // cells whose reuse is being tested.
    const auto show = [this](LAYOUT_TYPE type, const QList<LayoutInfo::ChannelElement> &channels) {
        LayoutInfo layout;
        layout.id = 40;
        layout.type = type;
        layout.privilege = 3;
        layout.channels = channels;
        m_form->LayoutSelected(1, layout);
        m_form->UpdateUi(layout, true);
        m_grid->UpdateLayoutAndText();
    };
    Open({}, 1);
    QCOMPARE(cells().size(), 1);
    QCOMPARE(shown(), 1);
    show(16, {});
    QCOMPARE(cells().size(), 16);
    QCOMPARE(shown(), 16);
    QCOMPARE(m_grid->GridButton(15)->geometry(), QRect(396, 246, 132, 82));
    // Going from 16 cells to 4 deletes nothing: the 16 buttons stay for later use and 12 of them
    // are hidden.
    show(4, {});
    QCOMPARE(cells().size(), 16);
    QCOMPARE(shown(), 4);

    // Switched on before the layout grows, so that cells 16 to 63 are made while highlighting is
    // active and have to take over that state on their own.
    m_grid->SetAllGridCheckable(true);
    // The channel is put on cell 40, one of the cells made in this step, so that the drag below
    // starts from a late cell.
    show(64, {Channel(LAYOUT_ITEM_CAMERA, 1, 40, "Gate")});
    QCOMPARE(cells().size(), 64);
    QCOMPARE(shown(), 64);
    QVERIFY(m_grid->GridButton(63)->isCheckable());
    QCOMPARE(m_grid->GridButton(63)->focusPolicy(), Qt::NoFocus);
    m_grid->SetAllGridCheckable(false);
    m_grid->DragCell(40, m_grid.get(), m_grid->GridButton(41)->geometry().center());
    // Exactly one drag: a late cell whose press was not connected would give 0, one connected
    // twice would give 2.
    QCOMPARE(m_grid->drags, 1);
    QCOMPARE(NamesByCell(*m_form), (QMap<int, QString>{{41, QStringLiteral("Gate")}}));
}

void TestLayoutGridDisplay::genCustomPosList()
{
    Open({});
    // A leftover entry that must not survive the call: for a layout without merged cells the list
    // has to come back empty.
    QList<QRect> list{QRect(9, 9, 9, 9)};
    m_grid->GenCustomPosList(list, false, QSize());
    QVERIFY(list.isEmpty());  // the plain layout of its type

    // Merges by hand: 264 x 164 is two cells wide and two high. The three cells it covers, 1, 4
    // and 5, are then given size 0, and the grid reads the merge back from these button sizes.
    m_grid->GridButton(0)->setFixedSize(264, 164);
    for (int i : {1, 4, 5}) {
        m_grid->GridButton(i)->setFixedSize(0, 0);
    }
    m_grid->GenCustomPosList(list, false, QSize());
    QCOMPARE(list.size(), 16);
    QCOMPARE(list.at(0), QRect(0, 0, 2, 2));
    // A cell merged away keeps its own column and row and has size 0 x 0, so the index in the list
    // still equals the cell number.
    QCOMPARE(list.at(1), QRect(1, 0, 0, 0));
    QCOMPARE(list.at(4), QRect(0, 1, 0, 0));
    QCOMPARE(list.at(5), QRect(1, 1, 0, 0));
    QCOMPARE(list.at(15), QRect(3, 3, 1, 1));

    // After a resize the old geometry is scaled to the new size.
    m_form->SetCustomPosList(list);
    // Lays the merged block out at the old size first, so that the resize below has an earlier
    // geometry to start from.
    m_grid->UpdateCustomLayoutAndText();
    m_grid->resize(kGrid * 2);
    m_grid->UpdateCustomLayoutAndText();
    QCOMPARE(m_grid->GridButton(0)->geometry(), QRect(0, 0, 530, 328));
    // The widget is now 1060 x 656, giving cells of 265 x 164, and cell 15 starts at 3 x 265 = 795
    // and 3 x 164 = 492. Doubling the old cell width would have given only 264, so the sizes have
    // to come from the new widget size.
    QCOMPARE(m_grid->GridButton(15)->geometry(), QRect(795, 492, 265, 164));
}

// ---- Preview images ----

void TestLayoutGridDisplay::channelImage_data()
{
    QTest::addColumn<LayoutInfo::ChannelElement>("channel");
    QTest::addColumn<QImage>("image");
    // The wanted return value of GetChannelImage. It is not the same as having an image: it is
    // also true for a camera that answered with no image.
    QTest::addColumn<bool>("snapshot");

    // These two colours must match the ones channelImage gives to the form, as the pictures are
    // compared by their pixels.
    const QImage snapshot = Solid(Qt::darkGreen);
    const QImage emap = Solid(Qt::yellow);
    const QImage disabled = SkinImage(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::LAYOUT_VIEW_ICON_DISABLED);
    const QImage error = SkinImage(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::LAYOUT_VIEW_ICON_ERROR);
    // The item id is always 5 while the camera varies, so a picture looked up by the item's id
    // instead of the camera's would not be found.
    const auto camera = [](int type, int camId, int status) {
        LayoutInfo::ChannelElement e = Channel(type, 5, 0, QStringLiteral("x"), status);
        e.camId = camId;
        return e;
    };
    // Camera 1 on the host has a snapshot, camera 2 a null one, e-map 1 a picture.
    LayoutInfo::ChannelElement e = camera(LAYOUT_ITEM_CAMERA, 1, 1);
    // Camera 1 has a snapshot and normal status, so the placeholder shows that the mount is looked
    // at before the snapshot. The archive and the unsupported kind below test the same order.
    e.mountId = 3;
    QTest::newRow("mounted") << e << disabled << false;
    e.mountId = 0;
    e.archId = 2;
    QTest::newRow("archive") << e << disabled << false;
    QTest::newRow("not supported") << camera(LAYOUT_ITEM_IOMODULE, 1, 1) << disabled << false;
    QTest::newRow("disabled device")
        << camera(LAYOUT_ITEM_POS, 1, 2) << SkinImage(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::ICON_TRANSACTION_DISABLE_M)
        << false;
    QTest::newRow("disabled door") << camera(LAYOUT_ITEM_DOOR, 1, 7)
                                   << SkinImage(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::LAYOUT_PREVIEW_DOOR_DISABLED) << false;
    QTest::newRow("disabled speaker") << camera(LAYOUT_ITEM_IPSPEAKER, 1, 7)
                                      << SkinImage(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::ICON_SPEAKER_DISABLE_M)
                                      << false;
    QTest::newRow("disabled camera") << camera(LAYOUT_ITEM_CAMERA, 1, 2) << disabled << false;
    QTest::newRow("abnormal device")
        << camera(LAYOUT_ITEM_POS, 1, 3) << SkinImage(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::ICON_TRANSACTION_ABNORMAL_M)
        << false;
    QTest::newRow("abnormal door") << camera(LAYOUT_ITEM_DOOR, 1, 3)
                                   << SkinImage(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::LAYOUT_PREVIEW_DOOR_DISCONNECT) << false;
    QTest::newRow("abnormal speaker") << camera(LAYOUT_ITEM_IPSPEAKER, 1, 3)
                                      << SkinImage(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::ICON_SPEAKER_ABNORMAL_M)
                                      << false;
    QTest::newRow("abnormal camera") << camera(LAYOUT_ITEM_CAMERA, 1, 3) << error << false;
    QTest::newRow("camera with a snapshot") << camera(LAYOUT_ITEM_CAMERA, 1, 1) << snapshot << true;
    QTest::newRow("task with a snapshot") << camera(LAYOUT_ITEM_IVA_TASK, 1, 1) << snapshot << true;
    // Camera 2 was asked and had no image, camera 3 was never asked. The first gives true with a
    // null image, the second false with a placeholder, and the two must stay apart.
    QTest::newRow("camera whose answer was no image") << camera(LAYOUT_ITEM_CAMERA, 2, 1) << QImage() << true;
    QTest::newRow("camera without a snapshot") << camera(LAYOUT_ITEM_CAMERA, 3, 1) << disabled << false;
    LayoutInfo::ChannelElement map = Channel(LAYOUT_ITEM_EMAP, 1, 0, QStringLiteral("Site"));
    QTest::newRow("e-map with its picture") << map << emap << true;
    map.itemId = 2;
    QTest::newRow("e-map without") << map << disabled << false;
    QTest::newRow("door with a camera's snapshot") << camera(LAYOUT_ITEM_DOOR, 1, 1) << snapshot << true;
    // The same null answer that leaves a camera's cell empty becomes the error picture for a
    // device. Having no entry at all, as for the speaker in the next row, gives that picture too.
    QTest::newRow("device whose camera's answer was no image") << camera(LAYOUT_ITEM_POS, 2, 1) << error << false;
    QTest::newRow("speaker whose camera has none") << camera(LAYOUT_ITEM_IPSPEAKER, 3, 1) << error << false;
    // Camera 0 means that nothing is paired. That is no error, so these rows expect the picture of
    // the device's own kind.
    QTest::newRow("door without a camera") << camera(LAYOUT_ITEM_DOOR, 0, 1)
                                           << SkinImage(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::LAYOUT_PREVIEW_DOOR_NO_CAM) << false;
    QTest::newRow("device without a camera")
        << camera(LAYOUT_ITEM_POS, 0, 1) << SkinImage(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::ICON_TRANSACTION_NORMAL_M)
        << false;
    QTest::newRow("speaker without a camera")
        << camera(LAYOUT_ITEM_IPSPEAKER, 0, 1) << SkinImage(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::ICON_SPEAKER_NORMAL_M)
        << false;
    QTest::newRow("speaker group without a camera")
        << camera(LAYOUT_ITEM_IPSPEAKER_GRP, 0, 1)
        << SkinImage(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::ICON_SPEAKERGRP_NORMAL_M) << false;
    // A group has no picture itself; groupRotation covers the pictures of its members.
    QTest::newRow("camera group: nothing of its own") << camera(LAYOUT_ITEM_CAM_GROUP, 1, 1) << QImage() << false;
}

void TestLayoutGridDisplay::channelImage()
{
    QFETCH(LayoutInfo::ChannelElement, channel);
    QFETCH(QImage, image);
    Open({});
    // Set after Open, because Open creates a new form and pictures given to the old one would be
    // lost. Camera 2 gets a null image on purpose, and camera 3 gets none.
    m_form->SetCamPreviewImage(0, 1, Solid(Qt::darkGreen));
    m_form->SetCamPreviewImage(0, 2, QImage());
    m_form->SetEmapPreviewImage(0, 1, Solid(Qt::yellow));
    QImage shown;
    QTEST(m_grid->GetChannelImage(channel, shown), "snapshot");
    QCOMPARE(shown.isNull(), image.isNull());
    QVERIFY(shown == image);

    // On a cell: a snapshot fills the cell's inside, a placeholder is only ever scaled down.
    LayoutGridButton button(nullptr);
    // One cell of the usual grid. Its inside is 130 x 80, one pixel less on every side.
    button.resize(132, 82);
    m_grid->SetPreviewImgToGrid(channel, button);
    QFETCH(bool, snapshot);
    if (snapshot && !image.isNull()) {
        // The snapshot is only 64 x 36, so this size also proves that snapshots are enlarged, and
        // stretched to the cell without keeping their proportions.
        QCOMPARE(button.iconSize(), QSize(130, 80));
    } else if (!image.isNull()) {
        // On a screen with scaling the skin's picture may have more pixels than its logical size.
        // The icon size is logical, so the pixels are divided by the ratio first, then limited to
        // the cell's inside.
        const qreal dpr = image.devicePixelRatio();
        QCOMPARE(button.iconSize(), QSize(qRound(image.width() / dpr), qRound(image.height() / dpr))
                                        .boundedTo(QSize(130, 80)));
    } else {
        QVERIFY(button.icon().isNull());
    }
}

// ---- Cell texts ----

void TestLayoutGridDisplay::cellText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("elided");

    QTest::newRow("fits on one line") << "Gate" << QSize(132, 82) << 1 << false;
    QTest::newRow("wraps at words")
        << "Back yard camera above the loading bay door" << QSize(132, 82) << 3 << false;
    QTest::newRow("two lines high: the second elided")
        << "Back yard camera above the loading bay door on the north wall" << QSize(132, 48) << 2 << true;
    QTest::newRow("one word longer than a line breaks anywhere")
        << "Abcdefghijklmnopqrstuvwxyzabcdefghij" << QSize(132, 82) << 2 << false;
    // Here the height sets the limit: 20 pixels hold a single line, so the text that wraps to
    // three lines in the taller cell above has to be cut.
    QTest::newRow("too low for two lines: one elided line") << "Back yard camera above the loading bay door"
                                                            << QSize(132, 20) << 1 << true;
    QTest::newRow("markup is text") << "<b>Gate</b>" << QSize(132, 82) << 1 << false;
}

void TestLayoutGridDisplay::cellText()
{
    QFETCH(QString, text);
    QFETCH(QSize, size);
    LayoutGridButton button(nullptr);
    button.resize(size);
    button.SetText(text);
    button.UpdateDisplayText();
    const QString shown = button.GetLabel()->text();
    // A trailing break would add an empty line and push the text off the centre.
    QVERIFY2(!shown.endsWith(QLatin1String("<br>")), qPrintable(shown));
    QTEST(shown.count(QStringLiteral("<br>")) + 1, "lines");
    // U+2026 is the ellipsis character that marks a shortened text.
    QTEST(shown.contains(QChar(0x2026)), "elided");
    // The label shows rich text, so markup in a name has to arrive escaped; a raw tag here would
    // mean that it is interpreted.
    QVERIFY(!shown.contains(QLatin1String("<b>")));
    QString plain = shown;
    plain.remove(QStringLiteral("<br>"));
    // Turns the escaped text back into plain characters, so that for example &lt; reads as <
    // again. The line breaks are removed beforehand, otherwise they would come back as newlines.
    QTextDocument doc;
    doc.setHtml(plain);
    if (!shown.contains(QChar(0x2026))) {
        // Spaces are ignored on both sides because a break at a word replaces the space there.
        // What remains must match letter for letter, so wrapping may lose nothing. Elided texts
        // are left out, as they are incomplete by design.
        QCOMPARE(doc.toPlainText().remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' ')));
    }
}

void TestLayoutGridDisplay::groupRotation()
{
    LayoutInfo::ChannelElement group = Channel(LAYOUT_ITEM_CAM_GROUP, 1, 5, QStringLiteral("Entrances"));
    for (int i = 1; i <= 3; ++i) {
        // The members carry location 0 although the group sits on cell 5: the group's own location
        // decides where they are shown.
        group.members << Channel(LAYOUT_ITEM_CAMERA, i, 0, QStringLiteral("m%1").arg(i));
    }
    Open({group});
    for (int i = 1; i <= 3; ++i) {
        m_form->SetCamPreviewImage(0, i, Solid(QColor(i * 60, 0, 0)));
    }
    // The form opens in text mode; this call turns the preview on and the one at the end of the
    // test turns it off again.
    m_form->SlotPreviewOnOff();
    m_grid->UpdateLayoutAndText();
    QTimer *timer = m_grid->GetPreviewTimer();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 10000);  // the saved interval (10 s)
    QList<int> shown;
    for (int step = 0; step < 4; ++step) {
        shown << m_form->GetChannelList().at(0).shownMemberIdx;
        // Fires the timer at once instead of waiting ten seconds a step. It goes by name because
        // timeout is a private signal, which code outside QTimer cannot emit directly.
        QMetaObject::invokeMethod(timer, "timeout");
    }
    // The index is noted before each step, so the list begins with the member shown at the start:
    // 0, 1, 2, and then the wrap back to 0 after the third of three members.
    QCOMPARE(shown, QList<int>({0, 1, 2, 0}));
    QVERIFY(timer->isActive());
    // The group shrank below the member shown: the index is wrapped before use.
    QList<LayoutInfo::ChannelElement> channels = m_form->GetChannelList();
    // Index 2 was valid for three members. After the two removals one is left, so the only index
    // allowed is 0, and using the old one would read past the end of the list.
    channels[0].shownMemberIdx = 2;
    channels[0].members.removeLast();
    channels[0].members.removeLast();
    m_form->SetChannelList(channels);
    m_grid->UpdateLayoutAndText();
    QCOMPARE(m_form->GetChannelList().at(0).shownMemberIdx, 0);
    QVERIFY(!m_grid->GridButton(5)->icon().isNull());
    // Text mode stops the rotation and starts again at the first member.
    m_form->SlotPreviewOnOff();
    m_grid->UpdateLayoutAndText();
    QVERIFY(!timer->isActive());
    QCOMPARE(m_grid->GridButton(5)->GetText(), QStringLiteral("Entrances"));
}

void TestLayoutGridDisplay::locationsOutsideTheGrid()
{
    // The 16 cells are numbered 0 to 15, so -1 and 16 are the first numbers outside on either
    // side, and 15 is the last one that must still be shown.
    Open({Channel(LAYOUT_ITEM_CAMERA, 1, -1, "Before"), Channel(LAYOUT_ITEM_CAMERA, 2, 16, "After"),
          Channel(LAYOUT_ITEM_CAMERA, 3, 15, "Last")});
    QCOMPARE(m_grid->GridButton(15)->GetText(), QStringLiteral("Last"));
    // Runs past the 16 cells in use up to the most a grid can have, so a channel put into the
    // hidden cell 16 would be found as well.
    for (int i = 0; i < LayoutDisplayWidget::kMaxGrids; ++i) {
        const QString text = m_grid->GridButton(i)->GetText();
        QVERIFY2(text != QLatin1String("Before") && text != QLatin1String("After"), qPrintable(text));
    }
    // Customised cells with numbers beyond any grid are bounded before they are laid out.
    QList<QRect> custom{QRect(-7, 0, 1000000, 1), QRect(0, 2000000, 1, -3)};
    for (int i = 2; i < 16; ++i) {
        custom << QRect(i % 4, i / 4, 1, 1);
    }
    Open({Channel(LAYOUT_ITEM_CAMERA, 1, 0, "Wide")}, 16, custom);
    // The column -7 is brought up to 0 and the width of 1000000 cells down to 100, which makes 100
    // x 132 pixels. Cell 1, with its height of -3, ends up hidden.
    QCOMPARE(m_grid->GridButton(0)->geometry(), QRect(0, 0, 100 * 132, 82));
    QVERIFY(m_grid->GridButton(1)->isHidden());
}

// ---- Drop positions ----

void TestLayoutGridDisplay::expansion_data()
{
    // The columns hold the widget's size, the layout type, the cell to start from, the rectangles
    // already taken, and then the wanted block: the number of its top left cell and its pixels.
    QTest::addColumn<QSize>("widget");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<QRect>>("taken");
    QTest::addColumn<int>("gridIdx");
    QTest::addColumn<QRect>("rect");

    // Cells of 100 x 100: right-down, left-down, right-up, left-up; cells 100 wide and 101 high:
    // right-down, right-up, left-down, left-up (the truncating centres). Each marker sits in one
    // candidate block only.
    const QSize square(400, 400);
    // One taken pixel is enough to rule out a block. Start cell 5 lies at (100, 100), so its
    // right-down block covers 100 to 299 both ways and contains (250, 250), while the other three
    // blocks end at 199 in at least one direction.
    const QRect rd(250, 250, 1, 1);
    QTest::newRow("100x100: right-down first") << square << 16 << 5 << QList<QRect>() << 5 << QRect(100, 100, 200, 200);
    QTest::newRow("100x100: then left-down") << square << 16 << 5 << QList<QRect>{rd} << 4 << QRect(0, 100, 200, 200);
    QTest::newRow("100x100: then right-up") << square << 16 << 5 << QList<QRect>{rd, QRect(50, 250, 1, 1)} << 1
                                            << QRect(100, 0, 200, 200);
    // With the three other blocks ruled out only the left-up one remains. It starts at cell 0, so
    // the result need not begin at the start cell, only contain it.
    QTest::newRow("100x100: then left-up")
        << square << 16 << 5 << QList<QRect>{rd, QRect(50, 250, 1, 1), QRect(250, 50, 1, 1)} << 0
        << QRect(0, 0, 200, 200);
    const QSize tall(400, 404);
    const QRect rdTall(250, 280, 1, 1);
    QTest::newRow("100x101: then right-up") << tall << 16 << 5 << QList<QRect>{rdTall} << 1 << QRect(100, 0, 200, 202);
    QTest::newRow("100x101: then left-down") << tall << 16 << 5 << QList<QRect>{rdTall, QRect(250, 50, 1, 1)} << 4
                                             << QRect(0, 101, 200, 202);
    // Cells 150 x 100: the nearer centre decides, right-up before left-down.
    QTest::newRow("150x100: then right-up") << QSize(600, 400) << 16 << 5 << QList<QRect>{QRect(400, 250, 1, 1)} << 1
                                            << QRect(150, 0, 300, 200);
    // Edges of the 530 x 328 widget.
    QTest::newRow("cell 0") << kGrid << 16 << 0 << QList<QRect>() << 0 << QRect(0, 0, 264, 164);
    // A block to the right of or below the last cell would leave the grid. Only cells 10, 11, 14
    // and 15 remain, and the first of them is returned.
    QTest::newRow("cell 15: left and up") << kGrid << 16 << 15 << QList<QRect>() << 10 << QRect(264, 164, 264, 164);
    QTest::newRow("cell 3: left and down") << kGrid << 16 << 3 << QList<QRect>() << 2 << QRect(264, 0, 264, 164);
    // Nothing around the start free: later cells are tried.
    QTest::newRow("blocked around the start") << kGrid << 16 << 0 << QList<QRect>{QRect(0, 0, 264, 164)} << 2
                                              << QRect(264, 0, 264, 164);
    // 5 x 5 expands to 3 x 3, centred on the cell first.
    QTest::newRow("5x5 centred") << QSize(600, 500) << 25 << 12 << QList<QRect>() << 6 << QRect(120, 100, 360, 300);
    // A cell already as large as a block is taken as it is, whatever is taken.
    QTest::newRow("2x2 stays one cell") << kGrid << 4 << 3 << QList<QRect>{QRect(0, 0, 530, 328)} << 3
                                        << QRect(265, 164, 265, 164);
    // When nothing fits, the result is -1 with an empty rectangle, and the position must be marked
    // as not valid.
    QTest::newRow("nowhere free") << kGrid << 16 << 0 << QList<QRect>{QRect(0, 0, 530, 328)} << -1 << QRect();
}

void TestLayoutGridDisplay::expansion()
{
    QFETCH(QSize, widget);
    QFETCH(int, type);
    QFETCH(int, start);
    QFETCH(QList<QRect>, taken);
    Open({}, type);
    // Clears the grid's minimum size, which could otherwise keep resize from reaching the size the
    // row asks for.
    m_grid->setMinimumSize(0, 0);
    m_grid->resize(widget);
    // The cells have to be laid out again for the new size before the search looks at their
    // rectangles.
    m_grid->UpdateLayoutAndText();
    QRegion region;
    for (const QRect &r : taken) {
        region = region.united(r);
    }
    const DragDropLayoutDisplayWidget::DropPosition p = m_grid->GetExpandedPosition(start, region);
    QTEST(p.gridIdx, "gridIdx");
    QTEST(p.rect, "rect");
    // The flag and the number must agree: valid exactly when there is a cell.
    QCOMPARE(p.valid, p.gridIdx >= 0);
}

void TestLayoutGridDisplay::dropPositions_data()
{
    QTest::addColumn<QList<int>>("occupied");
    QTest::addColumn<int>("target");
    QTest::addColumn<QList<Item>>("items");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QList<int>>("cells");

    // An item is a type and a device type. The 128 marks the intercom, a camera that takes a block
    // of cells like the door and the till; swapAndReExpand uses the same number.
    const Item cam(LAYOUT_ITEM_CAMERA, 0);
    const Item door(LAYOUT_ITEM_DOOR, 0);
    const Item intercom(LAYOUT_ITEM_CAMERA, 128);
    const Item till(LAYOUT_ITEM_POS, 0);
    // The target is free, so the drop avoids what is there: cell 3 is skipped and the other two
    // cameras go to 4 and 5.
    QTest::newRow("three cameras on a free cell, the next occupied")
        << QList<int>{3} << 2 << QList<Item>{cam, cam, cam} << false << QList<int>{2, 4, 5};
    // With an occupied target the drop may overwrite, so cell 3 is taken as well instead of being
    // skipped.
    QTest::newRow("three cameras on an occupied cell") << QList<int>{2, 3} << 2 << QList<Item>{cam, cam, cam} << false
                                                        << QList<int>{2, 3, 4};
    // The door is placed before the cameras although it comes second: it gets the target and
    // covers cells 0, 1, 4 and 5. The cameras follow on 2 and 3. The answer is still in the order
    // of the items, hence 2, 0, 3.
    QTest::newRow("a door and two cameras on cell 0") << QList<int>() << 0 << QList<Item>{cam, door, cam} << false
                                                      << QList<int>{2, 0, 3};
    QTest::newRow("an intercom and a till") << QList<int>() << 0 << QList<Item>{intercom, till} << false
                                            << QList<int>{0, 2};
    // The search does not start over at cell 0 after the last cell, so the third camera gets no
    // place even though cells 0 to 13 are free.
    QTest::newRow("more cameras than free cells") << QList<int>() << 14 << QList<Item>{cam, cam, cam} << false
                                                  << QList<int>{14, 15, -1};
    QTest::newRow("preview: occupied cells count as free") << QList<int>{3} << 2 << QList<Item>{cam, cam, cam} << true
                                                           << QList<int>{2, 3, 4};
}

void TestLayoutGridDisplay::dropPositions()
{
    QFETCH(QList<int>, occupied);
    QFETCH(int, target);
    QFETCH(QList<Item>, items);
    QFETCH(bool, preview);
    QList<LayoutInfo::ChannelElement> channels;
    for (int cell : occupied) {
        channels << Channel(LAYOUT_ITEM_CAMERA, 100 + cell, cell, QStringLiteral("Camera %1").arg(cell));
    }
    Open(channels);
    if (preview) {
        m_form->SlotPreviewOnOff();
        m_grid->UpdateLayoutAndText();
    }
    // Overwriting is allowed when the target holds a channel. In the preview row the target 2 is
    // free and this is false, so the use of cell 3 there must come from the preview mode itself.
    const bool allowOccupied = m_grid->GetChannelListIdx(target) != -1;
    QTEST(Cells(m_grid->ComputeDropPositions(target, items, allowOccupied)), "cells");
}

// ---- Drops and drags ----

void TestLayoutGridDisplay::dropFromTree()
{
    // Cell 1 will be covered by the intercom's 2 x 2 block and cell 6 will not, which tests both
    // what a drop removes and what it must leave alone.
    Open({Channel(LAYOUT_ITEM_CAMERA, 99, 1, "Placed"), Channel(LAYOUT_ITEM_CAMERA, 98, 6, "Kept")});
    SelectRows({QStringLiteral("Door intercom"), QStringLiteral("Gate"), QStringLiteral("Lobby")});
    std::unique_ptr<QMimeData> mime(TreeMime());
    const QPoint cell0(20, 20);
    // Offers both actions, as a real drag may. The grid has to choose copying, because the rows
    // stay in the tree after the drop.
    QDragEnterEvent enter(cell0, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_grid.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(cell0, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_grid.get(), &move);
    // The intercom's block and the two next free cells are highlighted.
    QList<int> checked;
    for (int i = 0; i < 16; ++i) {
        // During the drag the checked state of a cell is its highlight.
        if (m_grid->GridButton(i)->isChecked()) {
            checked << i;
        }
    }
    QCOMPARE(checked, QList<int>({0, 1, 2, 3, 4, 5}));
    QDropEvent drop(cell0, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_grid.get(), &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(drop.dropAction(), Qt::CopyAction);

    // The intercom took cells 0, 1, 4 and 5 (the camera of cell 1 is gone); the cameras 2 and 3.
    QMap<int, QString> names = NamesByCell(*m_form);
    QCOMPARE(names.value(0), QStringLiteral("Door intercom"));
    QCOMPARE(names.value(2), QStringLiteral("Gate"));
    QCOMPARE(names.value(3), QStringLiteral("Lobby"));
    QCOMPARE(names.value(6), QStringLiteral("Kept"));
    QVERIFY(!names.contains(1));
    const QList<QRect> custom = m_form->GetCustomPosList();
    QCOMPARE(custom.size(), 16);
    QCOMPARE(custom.at(0), QRect(0, 0, 2, 2));
    QCOMPARE(custom.at(1), QRect(1, 0, 0, 0));
    QCOMPARE(custom.at(4), QRect(0, 1, 0, 0));
    QCOMPARE(custom.at(5), QRect(1, 1, 0, 0));
    QCOMPARE(m_grid->GridButton(0)->size(), QSize(264, 164));
    QCOMPARE(m_grid->GridButton(2)->GetText(), QStringLiteral("Gate"));
    for (int i = 0; i < 16; ++i) {
        // The drop must also end the highlighting, or a click on a cell would go on toggling it.
        QVERIFY(!m_grid->GridButton(i)->isCheckable());
    }
    // What the layout holds stays in the tree: one camera may fill another cell.
    BorvSrcTreeWidget *tree = m_form->GetSrcListWidget()->GetTree();
    QVERIFY(!SrcTreeFixture::FindRow(tree, QStringLiteral("Gate"))->isHidden());
    QVERIFY(!SrcTreeFixture::FindRow(tree, QStringLiteral("Attic"))->isHidden());
    SelectRows({QStringLiteral("Gate")});
    mime.reset(TreeMime());
    SendDrop(m_grid.get(), m_grid->GridButton(7)->geometry().center(), mime.get());
    names = NamesByCell(*m_form);
    QCOMPARE(names.value(2), QStringLiteral("Gate"));
    QCOMPARE(names.value(7), QStringLiteral("Gate"));
    // Five channels: the intercom, Lobby, Kept and Gate twice. The map above would not reveal two
    // channels on one cell, but this count would.
    QCOMPARE(m_form->GetChannelList().size(), 5);

    // Dropped on the occupied cell 2, a camera replaces its channel.
    SelectRows({QStringLiteral("Attic")});
    mime.reset(TreeMime());
    SendDrop(m_grid.get(), m_grid->GridButton(2)->geometry().center(), mime.get());
    names = NamesByCell(*m_form);
    QCOMPARE(names.value(2), QStringLiteral("Attic"));
    QCOMPARE(names.value(7), QStringLiteral("Gate"));
    QCOMPARE(m_form->GetChannelList().size(), 5);
    // Outside every cell nothing changes.
    SelectRows({QStringLiteral("Gate")});
    mime.reset(TreeMime());
    // The x position 529 lies in the two left-over pixel columns, inside the widget but in no
    // cell.
    SendDrop(m_grid.get(), QPoint(529, 10), mime.get());
    QCOMPARE(NamesByCell(*m_form), names);
}

// Every mouse move of a drag from the tree highlights its cells again: a cell that stays
// highlighted (or dark) is not set again, so the move repaints only the cells that change.
void TestLayoutGridDisplay::dragMovesChangeOnlyTheCellsThatChange()
{
    Open({});
    SelectRows({QStringLiteral("Gate"), QStringLiteral("Lobby")});
    std::unique_ptr<QMimeData> mime(TreeMime());
    const QPoint cell0 = m_grid->GridButton(0)->geometry().center();
    QDragEnterEvent enter(cell0, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_grid.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent first(cell0, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_grid.get(), &first);
    QVERIFY(m_grid->GridButton(0)->isChecked() && m_grid->GridButton(1)->isChecked());
    // The spies are set up after the first move, so the toggles that built the first highlight are
    // not counted. They sit behind pointers because a QSignalSpy cannot be copied or moved into
    // the vector.
    std::vector<std::unique_ptr<QSignalSpy>> toggles;
    for (int i = 0; i < 16; ++i) {
        toggles.emplace_back(new QSignalSpy(m_grid->GridButton(i), &QAbstractButton::toggled));
    }
    // Within the same cell: no cell changes.
    QDragMoveEvent same(cell0 + QPoint(3, 2), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_grid.get(), &same);
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(toggles.at(size_t(i))->count(), 0);
    }
    // On cell 1: cells 1 and 2 are highlighted, only cells 0 and 2 change.
    QDragMoveEvent next(m_grid->GridButton(1)->geometry().center(), Qt::CopyAction, mime.get(), Qt::LeftButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(m_grid.get(), &next);
    QList<int> changed;
    QList<int> checked;
    for (int i = 0; i < 16; ++i) {
        if (toggles.at(size_t(i))->count() > 0) {
            // Exactly one toggle: a cell cleared and set again would count two and be repainted
            // for nothing.
            QCOMPARE(toggles.at(size_t(i))->count(), 1);
            changed << i;
        }
        if (m_grid->GridButton(i)->isChecked()) {
            checked << i;
        }
    }
    QCOMPARE(checked, QList<int>({1, 2}));
    // The highlight goes from cells 0 and 1 to cells 1 and 2. Cell 0 goes dark and cell 2 lights
    // up, while cell 1 belongs to both and must not toggle.
    QCOMPARE(changed, QList<int>({0, 2}));
}

void TestLayoutGridDisplay::dragsOfOtherScopes()
{
    Open({});
    SelectRows({QStringLiteral("Gate")});
    std::unique_ptr<QMimeData> mime(TreeMime());
    // Replaces the id that TreeMime set, so the scope is the only difference from a drag that is
    // accepted.
    mime->setData(QStringLiteral("DragScopeId"), "scope-b");
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_grid.get(), &enter);
    QVERIFY(!enter.isAccepted());
    // A refused enter must not switch on the highlighting, since no drop would follow to switch it
    // off.
    QVERIFY(!m_grid->GridButton(0)->isCheckable());
}

void TestLayoutGridDisplay::swapAndReExpand()
{
    LayoutInfo::ChannelElement intercom = Channel(LAYOUT_ITEM_CAMERA, 11, 0, "Door intercom");
    // The device type makes this camera expand when it is dropped. Open places it as it is, on
    // cell 0 alone, because no customised cells are given.
    intercom.deviceType = 128;
    Open({Channel(LAYOUT_ITEM_CAMERA, 1, 2, "Gate"), Channel(LAYOUT_ITEM_CAMERA, 2, 3, "Lobby"), intercom});
    TestGrid *grid = m_grid.get();

    // Onto itself: nothing changes.
    grid->DragCell(2, grid, grid->GridButton(2)->geometry().center());
    QCOMPARE(grid->drags, 1);
    QCOMPARE(grid->lastText, QStringLiteral("Gate"));
    QVERIFY(grid->lastFormats.contains(QStringLiteral("DragFromLayoutDisplay")));
    QCOMPARE(NamesByCell(*m_form).value(2), QStringLiteral("Gate"));
    // The pressed cell is forgotten once the drag is over, whatever its result.
    QCOMPARE(grid->GetPressedIdx(), -1);

    // Onto an occupied cell: the two swap.
    grid->DragCell(2, grid, grid->GridButton(3)->geometry().center());
    QMap<int, QString> names = NamesByCell(*m_form);
    QCOMPARE(names.value(2), QStringLiteral("Lobby"));
    QCOMPARE(names.value(3), QStringLiteral("Gate"));
    // Swapping two ordinary cameras merges nothing, so the layout keeps the plain form of its
    // type.
    QVERIFY(m_form->GetCustomPosList().isEmpty());

    // The intercom moved onto cell 15 (swapping with nothing) is re-expanded around it: the
    // block of cells 10, 11, 14 and 15.
    grid->DragCell(0, grid, grid->GridButton(15)->geometry().center());
    names = NamesByCell(*m_form);
    QCOMPARE(names.value(10), QStringLiteral("Door intercom"));
    QVERIFY(!names.contains(0));
    QList<QRect> custom = m_form->GetCustomPosList();
    QCOMPARE(custom.size(), 16);
    QCOMPARE(custom.at(10), QRect(2, 2, 2, 2));
    // The cell under the mouse is now merged away itself: it keeps column 3 and row 3 and has no
    // size.
    QCOMPARE(custom.at(15), QRect(3, 3, 0, 0));
    QCOMPARE(grid->GridButton(10)->geometry(), QRect(264, 164, 264, 164));

    // A camera swapped into the block's cell with the intercom: the intercom goes to cell 2 and
    // is re-expanded there, taking cells 2, 3, 6 and 7; the camera of cell 3 is merged away.
    grid->DragCell(10, grid, grid->GridButton(2)->geometry().center());
    names = NamesByCell(*m_form);
    QCOMPARE(names.value(2), QStringLiteral("Door intercom"));
    QCOMPARE(names.value(10), QStringLiteral("Lobby"));
    // Gate had been moved to cell 3 by the earlier swap, and that cell is now part of the
    // intercom's block.
    QVERIFY(!names.values().contains(QStringLiteral("Gate")));
    custom = m_form->GetCustomPosList();
    QCOMPARE(custom.at(2), QRect(2, 0, 2, 2));
    QCOMPARE(custom.at(3), QRect(3, 0, 0, 0));

    // A press on an empty cell starts no drag.
    const int drags = grid->drags;
    // Cell 0 has been empty since the intercom left it, so the press must end before RunDrag is
    // reached and the count stays the same.
    grid->DragCell(0, grid, grid->GridButton(1)->geometry().center());
    QCOMPARE(grid->drags, drags);
}

void TestLayoutGridDisplay::dragOutToTree()
{
    Open({Channel(LAYOUT_ITEM_CAMERA, 1, 2, "Gate"), Channel(LAYOUT_ITEM_CAMERA, 2, 3, "Lobby")});
    m_form->FilterSrcList();
    TestGrid *grid = m_grid.get();
    // Replaces the id from Open by the form's own, so that the grid's drags belong to the same
    // scope as the form's source tree and the tree can accept them.
    grid->SetDragScopeId(m_form->GetDragScopeId());
    BorvSrcTreeWidget *treeWidget = m_form->GetSrcListWidget()->GetTree();
    // A tree widget is a scroll area, and its drag events arrive at the viewport and not at the
    // widget itself.
    QWidget *tree = treeWidget->viewport();
    QVERIFY(!SrcTreeFixture::FindRow(treeWidget, QStringLiteral("Gate"))->isHidden());
    // Dropped elsewhere outside the grid (nowhere in the program): the channel stays.
    grid->DragCell(2, nullptr, QPoint());
    QCOMPARE(m_form->GetChannelList().size(), 2);
    // Onto a widget that refuses the drop: it stays.
    QWidget other;
    grid->DragCell(2, &other, QPoint(5, 5));
    QCOMPARE(m_form->GetChannelList().size(), 2);
    // Onto the source tree: the tree takes it back and the channel leaves the layout.
    grid->DragCell(2, tree, QPoint(5, 5));
    QCOMPARE(grid->lastName, QByteArray("Gate"));
    // Only the channel on cell 3 is left. The previous two attempts kept both, so it is the
    // accepted drop on the tree that removes a channel, not the end of a drag.
    QCOMPARE(NamesByCell(*m_form).keys(), QList<int>({3}));
    QCOMPARE(grid->GridButton(2)->GetText(), QString());
    QCOMPARE(grid->GetPressedIdx(), -1);
    QVERIFY(!SrcTreeFixture::FindRow(treeWidget, QStringLiteral("Gate"))->isHidden());
}

// Supplies main() with a QApplication, which widgets need. The generated moc file has to be
// included after it because the test class, with its Q_OBJECT macro, is defined in this source
// file and not in a header.
QTEST_MAIN(TestLayoutGridDisplay)
#include "tst_LayoutGridDisplay.moc"
