// The widgets of an e-map: an item shows the image of its kind, direction, size, state,
// selection and alert (from the client's own resources) with the disconnected mark, keeps its
// icon centre where it was when the item set turns small, answers a press or a double click by
// the view's mode and names its state in its tooltip; the view scales the map image to its room
// (stretched or kept to its proportions, centred), places items at their stored centres and
// checks every placement of a selected device in live view.

#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

#include "core/VTRYJson.h"
#include "player/emap/EmapCanvas.h"
#include "player/emap/EmapItemWidget.h"
#include "player/emap/EmapViewWidget.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"

namespace tst_EmapItems_ {

// Turns a row's JSON text into the record type the widgets take. The parser's result is not looked
// at, so a mistyped record shows up only in the comparisons a test makes afterwards.
Json::Value Parse(const QString &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

// An item as the view makes it from a record.
std::unique_ptr<EmapItemWidget> Item(const QString &record, EMAP_VIEW_MODE mode = EMAP_VIEW_MODE_PREVIEW,
                                     bool small = false)
{
    // The item starts without a parent, so the returned pointer owns it; a test that gives it a
    // parent has to settle which of the two deletes it.
    auto item = std::make_unique<EmapItemWidget>(nullptr, mode);
    item->SetItemData(Parse(record));
    // The record is read back from the item after SetItemData, not taken from the text, so the
    // name, direction and text position set below are those the item holds. SetItemData has to
    // come first for that, and for GetType.
    const Json::Value data = item->GetItemData();
    item->SetText(QString::fromStdString(JsonIn(data, "name", "")));
    // A record without a direction gets 7, which is why the rows for doors, maps, modules and
    // speaker groups expect 7 at the end.
    item->SetIcon(item->GetType(), JsonIn(data, "direction", 7), -1);
    item->SetAttr(false, small);
    item->SetTextPos(JsonIn(data, "txtPos", 0));
    return item;
}

// Direction 4 is the one drawn with the "east" images, and one turn makes it 5. Tests that need a
// direction, an id or the name "Front" count on these values.
const char *const kCamera = R"({"type": 0, "crvId": 0, "id": 1, "uniqueId": 1, "name": "Front", "direction": 4})";

// The editor's view at 502 x 402 showing a 1000 x 800 image at half size, kept to its
// proportions (a 500 x 400 canvas); false when it does not show.
bool ShowEditorMap(EmapViewWidget &view)
{
    // Two pixels more than the canvas each way: the editor's view leaves one pixel free on every
    // side, so 502 x 402 gives a room of 500 x 400, exactly half of the image.
    view.resize(502, 402);
    view.SetFixedAspectRatio(true);
    QImage image(1000, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    view.SetImage(image);
    view.show();
    // Positions are measured only after the window is exposed, when its layout has been applied.
    // The wait gives up after a timeout and returns false, so callers wrap the call in QVERIFY.
    return QTest::qWaitForWindowExposed(&view);
}

}  // namespace tst_EmapItems_

using namespace tst_EmapItems_;

// Qt Test finds the private slots through the meta-object: initTestCase runs once before the
// others, and a slot whose name ends in _data fills the table for the test of the same name, which
// then runs once for each row. A slot left out of this list is not run.
class TestEmapItems : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void icons_data();
    void icons();
    void smallSetKeepsIconCentre();
    void presses_data();
    void presses();
    void tooltips_data();
    void tooltips();
    void viewScalesAndPlaces_data();
    void viewScalesAndPlaces();
    void selectionChecksEveryPlacement();
    void selectedItemDrawsNoBackground();
    void editorDropNearTheLowerEdge();
    void editorChangeUndone_data();
    void editorChangeUndone();
    void editorShrinksAfterGrowing_data();
    void editorShrinksAfterGrowing();

private:
    // The application keeps only a pointer to an installed translator, so it is a member and lives
    // as long as the tests do, not just as long as initTestCase.
    QTranslator m_english;
};

// Loads what the widgets draw and say: strings, skin, English translation and the global store.
// When a check fails here, Qt Test skips the test functions.
void TestEmapItems::initTestCase()
{
    StrTable::InitStrTable();
    GetSkinInstance()->LoadSkin(QStringLiteral(":/skin/vtryc/vtryc_geometry.json"),
                                QStringLiteral(":/skin/vtryc/vtryc_color.json"),
                                QStringLiteral(":/skin/vtryc/vtryc_image.json"));
    // The tooltip rows compare whole English sentences, so a missing translation stops the run
    // here instead of failing those rows one by one.
    QVERIFY(m_english.load(QStringLiteral(":/enu.qm")));
    QCoreApplication::installTranslator(&m_english);
    GlobalStore::InitGlobalStore();
}

// Each row gives a record, the states laid over it and the image that must win. Images of the
// normal set lie in "B/", those of the small set in "A/".
void TestEmapItems::icons_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("status");  // given after the record; -1 none
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("alerting");
    QTest::addColumn<bool>("small");
    QTest::addColumn<QString>("image");  // the file the icon shows
    QTest::addColumn<bool>("mark");
    QTest::addColumn<int>("direction");  // the direction the record keeps
    const QString camera = QString::fromLatin1(kCamera);
    QTest::newRow("camera looking east") << camera << -1 << false << false << false << "B/icon_emap_cam_east.png"
                                         << false << 4;
    // Status 2 and status 3 leave the plain image and add the mark, while status 1 changes the
    // image itself to "_unlink" and adds no mark.
    QTest::newRow("camera offline: its image and the mark")
        << camera << 2 << false << false << false << "B/icon_emap_cam_east.png" << true << 4;
    QTest::newRow("server offline: the mark") << camera << 3 << false << false << false << "B/icon_emap_cam_east.png"
                                              << true << 4;
    QTest::newRow("disabled, small set") << camera << 1 << false << false << true << "A/icon_emap_cam_east_unlink.png"
                                         << false << 4;
    // This row and the next fix the precedence when states meet: alert beats selected, and
    // selected beats disabled. Here the camera is both checked and alerting, and the "_alert"
    // image shows.
    QTest::newRow("selected and alerting: alert") << camera << 0 << true << true << false
                                                  << "B/icon_emap_cam_east_alert.png" << false << 4;
    QTest::newRow("disabled and selected: selected")
        << camera << 1 << true << false << false << "B/icon_emap_cam_east_selected.png" << false << 4;
    // The image depends on deviceType 8 and has no direction in its name, yet the record's
    // direction 3 must survive, unlike the port in the next row.
    QTest::newRow("fisheye has no direction")
        << R"({"type": 0, "id": 2, "deviceType": 8, "name": "Dome", "direction": 3})" << -1 << false << false
        << false << "B/icon_emap_fisheye.png" << false << 3;
    // The record says direction 2, but an item for a port is set back to 7, so the value read at
    // the end is not the one put in.
    QTest::newRow("camera output port keeps direction 7")
        << R"({"type": 0, "id": 3, "portIdx": 1, "portType": 1, "name": "Relay", "direction": 2})" << -1 << false
        << false << false << "B/icon_emap_do_port.png" << false << 7;
    QTest::newRow("module input") << R"({"type": 3, "id": 21, "portIdx": 0, "portType": 3, "name": "Contact"})" << -1
                                  << false << false << false << "B/icon_emap_di_port.png" << false << 7;
    // The state comes from the record's own "status" field here: the column is -1, so the test
    // makes no status update and the unlinked image has to follow from the record alone.
    QTest::newRow("door disabled") << R"({"type": 2, "id": 31, "name": "Main door", "status": 65536})" << -1 << false
                                   << false << false << "B/icon_emap_door_unlink.png" << false << 7;
    // There is no unlinked map image: the map keeps the image it had.
    QTest::newRow("sub-map disabled keeps its image")
        << R"({"type": 1, "id": 11, "uniqueId": 11, "name": "Floor 1"})" << 1 << false << false << false
        << "B/icon_emap_map.png" << false << 7;
    QTest::newRow("speaker group, small") << R"({"type": 6, "id": 51, "name": "All halls"})" << -1 << false << false
                                          << true << "A/icon_emap_speakergrp.png" << false << 7;
}

void TestEmapItems::icons()
{
    QFETCH(QString, record);
    QFETCH(int, status);
    QFETCH(bool, checked);
    QFETCH(bool, alerting);
    QFETCH(bool, small);
    QFETCH(QString, image);
    QFETCH(bool, mark);
    QFETCH(int, direction);
    // Rows with a selected item build it in live view, the mode in which a press selects; the
    // others use the preview mode.
    auto item = Item(record, checked ? EMAP_VIEW_MODE_LIVEVIEW : EMAP_VIEW_MODE_PREVIEW, small);
    // A negative status means no update at all, which leaves the state the record brought with it.
    if (status >= 0) {
        item->UpdateEmapItemStatus(static_cast<EMAP_ITEM_STATUS>(status));
    }
    // Selection and alert are applied after the status, so the icon path checked below must have
    // been worked out anew from the three together.
    item->setChecked(checked);
    item->SetAlerting(alerting);
    QVERIFY2(item->GetIconPath().endsWith(QStringLiteral("/Emap/") + image), qPrintable(item->GetIconPath()));
    QCOMPARE(item->GetIconSize(), small ? QSize(22, 22) : QSize(32, 32));
    QCOMPARE(item->IsDisconnectedMarkShown(), mark);
    // The fallback -1 is no direction a row expects, so a record that lost its direction fails
    // here.
    QCOMPARE(JsonIn(item->GetItemData(), "direction", -1), direction);
}

void TestEmapItems::smallSetKeepsIconCentre()
{
    // Declared before the item on purpose: locals are destroyed in reverse order, so the item goes
    // first and leaves its parent. The other way round the parent would delete its child and the
    // unique_ptr would delete it again.
    QWidget parent;
    auto item = Item(QString::fromLatin1(kCamera));
    item->setParent(&parent);
    item->move(100, 80);
    // The hotspot is relative to the item, so adding the item's position gives the centre in the
    // parent's coordinates. Only this sum may stay put; the item itself has to move when its icon
    // shrinks from 32 to 22 pixels.
    const QPoint before = item->pos() + item->GetIconCenterHotspotPoint();
    item->SetAttr(false, true);
    QCOMPARE(item->GetIconSize(), QSize(22, 22));
    const QPoint after = item->pos() + item->GetIconCenterHotspotPoint();
    // One pixel in total, over x and y together, is allowed for rounding.
    QVERIFY2((after - before).manhattanLength() <= 1,
             qPrintable(QStringLiteral("%1,%2 -> %3,%4").arg(before.x()).arg(before.y()).arg(after.x()).arg(after.y())));
}

// The same camera is pressed in different modes and states, and each row names the one signal that
// may come out of it, or none.
void TestEmapItems::presses_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("twice");     // a double click, else a press
    QTest::addColumn<QString>("signal");  // "camera", "map", "focus", "edited" or "" for none
    const int preview = EMAP_VIEW_MODE_PREVIEW;
    const int live = EMAP_VIEW_MODE_LIVEVIEW;
    const int edit = EMAP_VIEW_MODE_EDIT;
    const QString camera = QString::fromLatin1(kCamera);
    const QString map = QStringLiteral(R"({"type": 1, "id": 11, "uniqueId": 11, "name": "Floor 1"})");
    QTest::newRow("viewer: a press opens a usable camera") << preview << camera << 0 << false << "camera";
    QTest::newRow("viewer: an offline camera does nothing") << preview << camera << 2 << false << "";
    QTest::newRow("viewer: a map opens whatever its state") << preview << map << 2 << false << "map";
    QTest::newRow("live view: a press selects") << live << camera << 0 << false << "focus";
    // Only the double-click event is sent in this row, without the press that comes before it in
    // real use, so no "focus" signal is expected beside "camera".
    QTest::newRow("live view: a double click opens") << live << camera << 0 << true << "camera";
    QTest::newRow("editor: a double click turns a camera") << edit << camera << 0 << true << "edited";
    QTest::newRow("editor: a fisheye is not turned")
        << edit << R"({"type": 0, "id": 2, "deviceType": 8, "name": "Dome"})" << 0 << true << "";
}

void TestEmapItems::presses()
{
    QFETCH(int, mode);
    QFETCH(QString, record);
    QFETCH(int, status);
    QFETCH(bool, twice);
    QFETCH(QString, signal);
    auto item = Item(record, static_cast<EMAP_VIEW_MODE>(mode));
    item->UpdateEmapItemStatus(static_cast<EMAP_ITEM_STATUS>(status));
    // The spies have to be connected before the event is sent, since they record only what is
    // emitted from then on. Watching four signals also catches an extra one, not just a missing
    // one.
    QSignalSpy camera(item.get(), &EmapItemWidget::SigCamItemPress);
    QSignalSpy map(item.get(), &EmapItemWidget::SigEmapItemPress);
    QSignalSpy focus(item.get(), &EmapItemWidget::SigSetFocus);
    QSignalSpy edited(item.get(), &EmapItemWidget::SigItemEdited);
    const int direction = JsonIn(item->GetItemData(), "direction", -1);
    // The event is delivered straight to the item, which is never shown; (5, 5) is a point in the
    // item's own coordinates.
    QMouseEvent event(twice ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(item.get(), &event);
    QCOMPARE(camera.count(), signal == QLatin1String("camera") ? 1 : 0);
    QCOMPARE(map.count(), signal == QLatin1String("map") ? 1 : 0);
    QCOMPARE(focus.count(), signal == QLatin1String("focus") ? 1 : 0);
    QCOMPARE(edited.count(), signal == QLatin1String("edited") ? 1 : 0);
    if (signal == QLatin1String("focus")) {
        QVERIFY(item->isChecked());
    }
    if (signal == QLatin1String("map")) {
        // The map signal carries the map's id first and its name second.
        QCOMPARE(map.first().at(0).toInt(), 11);
        QCOMPARE(map.first().at(1).toString(), QStringLiteral("Floor 1"));
    }
    // A turn moves one step on and wraps after 7: the camera at 4 must end at 5, and one at 7
    // would end at 0. Without an "edited" signal the direction must be the one read before the
    // event.
    QCOMPARE(JsonIn(item->GetItemData(), "direction", -1),
             signal == QLatin1String("edited") ? (direction + 1) % 8 : direction);
}

// The text depends on mode and status together: a usable item says what a click does in that mode,
// the other states put a word in brackets after the name.
void TestEmapItems::tooltips_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("tooltip");
    const QString camera = QString::fromLatin1(kCamera);
    QTest::newRow("viewer, usable") << int(EMAP_VIEW_MODE_PREVIEW) << camera << 0 << "Click to preview Front";
    QTest::newRow("live view, usable") << int(EMAP_VIEW_MODE_LIVEVIEW) << camera << 0 << "Double click to view Front";
    QTest::newRow("offline") << int(EMAP_VIEW_MODE_PREVIEW) << camera << 2 << "Front (Disconnected)";
    QTest::newRow("disabled") << int(EMAP_VIEW_MODE_LIVEVIEW) << camera << 1 << "Front (Disabled)";
    QTest::newRow("server offline") << int(EMAP_VIEW_MODE_PREVIEW) << camera << 3 << "Front (Unknown)";
    QTest::newRow("editor, a camera") << int(EMAP_VIEW_MODE_EDIT) << camera << 0 << "Double-click to change direction";
    QTest::newRow("a module without preview: its name")
        << int(EMAP_VIEW_MODE_PREVIEW) << R"({"type": 3, "id": 21, "name": "Lobby IO"})" << 0 << "Lobby IO";
    // Type 44 belongs to no kind used elsewhere in these tests; the name and the state must still
    // be shown.
    QTest::newRow("an unknown kind") << int(EMAP_VIEW_MODE_PREVIEW) << R"({"type": 44, "id": 7, "name": "Gadget"})"
                                     << 1 << "Gadget (Disabled)";
}

void TestEmapItems::tooltips()
{
    QFETCH(int, mode);
    QFETCH(QString, record);
    QFETCH(int, status);
    QFETCH(QString, tooltip);
    auto item = Item(record, static_cast<EMAP_VIEW_MODE>(mode));
    item->UpdateEmapItemStatus(static_cast<EMAP_ITEM_STATUS>(status));
    QCOMPARE(item->GetItemTooltip(), tooltip);
    // The computed text must also have been handed to the widget by the status update, because Qt
    // shows the widget's own property.
    QCOMPARE(item->toolTip(), tooltip);
}

// A 2000 x 1000 image goes into a 500 x 400 view. Stretched, the scales are 0.25 and 0.4, so
// (1000, 500) lands at (250, 200).
void TestEmapItems::viewScalesAndPlaces_data()
{
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<QRect>("drawn");  // in the view
    QTest::addColumn<QPoint>("centre");  // the icon centre of the item stored at (1000, 500)
    QTest::newRow("stretched") << false << QRect(0, 0, 500, 400) << QPoint(250, 200);
    // The smaller scale, 0.25, holds for both axes: the image becomes 500 x 250 and the 150 pixels
    // left over are split into 75 above and below. The centre is then at 500 * 0.25 + 75 = 200,
    // the same point as when stretched.
    QTest::newRow("kept to its proportions, centred") << true << QRect(0, 75, 500, 250) << QPoint(250, 200);
}

void TestEmapItems::viewScalesAndPlaces()
{
    QFETCH(bool, fixed);
    QFETCH(QRect, drawn);
    QFETCH(QPoint, centre);
    EmapViewWidget view(nullptr, EMAP_VIEW_MODE_PREVIEW);
    view.resize(500, 400);
    view.SetFixedAspectRatio(fixed);
    QImage image(2000, 1000, QImage::Format_RGB32);
    image.fill(Qt::white);
    view.SetImage(image);
    view.SetViewItemsAndAttr(
        {Parse(R"({"type": 0, "id": 1, "name": "Front", "x": 250, "y": 125, "iconCenterX": 1000, "iconCenterY": 500})")},
        false, false);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.GetDrawnImageRect(), drawn);
    QCOMPARE(view.GetCanvas()->GetImageSize(), drawn.size());
    // value(0) yields a null pointer for an empty list, so the next check reports a missing item
    // where an index would assert.
    EmapItemWidget *item = view.GetItems().value(0);
    QVERIFY(item);
    // mapTo adds up the offsets of the widgets between item and view, so the centre is compared in
    // the same coordinates as the drawn rectangle.
    QCOMPARE(item->mapTo(&view, item->GetIconCenterHotspotPoint()), centre);
}

// Two records share id 1 under different names and a third has id 2, so the selection has to go by
// the device's identifier and not stop at the first match.
void TestEmapItems::selectionChecksEveryPlacement()
{
    EmapViewWidget view(nullptr, EMAP_VIEW_MODE_LIVEVIEW);
    view.resize(400, 300);
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    view.SetImage(image);
    view.SetViewItemsAndAttr({Parse(R"({"type": 0, "id": 1, "name": "Front", "x": 50, "y": 50,
                                        "iconCenterX": 100, "iconCenterY": 100})"),
                              Parse(R"({"type": 0, "id": 1, "name": "Front again", "x": 150, "y": 100,
                                        "iconCenterX": 300, "iconCenterY": 200})"),
                              Parse(R"({"type": 0, "id": 2, "name": "Dock", "x": 200, "y": 50,
                                        "iconCenterX": 400, "iconCenterY": 100})")},
                             false, false);
    const QList<EmapItemWidget *> items = view.GetItems();
    // Checked before the list is indexed below, where a shorter list would be read past its end.
    QCOMPARE(items.size(), 3);
    view.HighlightSelect(ItemIdentifier(LAYOUT_ITEM_CAMERA, 1, 0));
    QVERIFY(items[0]->isChecked() && items[1]->isChecked() && !items[2]->isChecked());
    QVERIFY(items[0]->GetIconPath().endsWith(QStringLiteral("_selected.png")));
    // Choosing another device must also clear both earlier placements and give them back their
    // plain image, not only check the new one.
    view.HighlightSelect(ItemIdentifier(LAYOUT_ITEM_CAMERA, 2, 0));
    QVERIFY(!items[0]->isChecked() && !items[1]->isChecked() && items[2]->isChecked());
    QVERIFY(!items[0]->GetIconPath().endsWith(QStringLiteral("_selected.png")));
}

void TestEmapItems::selectedItemDrawsNoBackground()
{
    // Only the icon and the name are drawn: a selected button fills nothing round them.
    QWidget parent;
    parent.setStyleSheet(QStringLiteral("background: #FFFFFF;"));
    parent.resize(200, 120);
    // The item is released from its unique_ptr because the parent set on the next line deletes its
    // children; keeping both owners would delete it twice.
    auto *item = Item(QString::fromLatin1(kCamera), EMAP_VIEW_MODE_LIVEVIEW).release();
    item->setParent(&parent);
    // A name wider than the icon leaves an empty corner beside the icon, which is where the pixel
    // is sampled.
    item->SetText(QStringLiteral("A camera with a long name"));
    item->move(10, 10);
    item->setChecked(true);
    // The parent is shown after the item has joined it: setParent hides a widget, and showing the
    // parent brings up its children with it.
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    const QImage shot = parent.grab().toImage();
    // Beside the icon, above the name: the parent's white.
    QCOMPARE(QColor(shot.pixel(item->x() + 2, item->y() + 2)), QColor(Qt::white));
    // Proves that the item was drawn as selected; otherwise the white pixel would say nothing
    // about the selected state.
    QVERIFY(item->GetIconPath().endsWith(QStringLiteral("_selected.png")));
}

void TestEmapItems::editorDropNearTheLowerEdge()
{
    // A camera dragged from the source tree and dropped just above the map's lower edge: its icon
    // centre stays half an icon inside the map, its name goes to the left (the place below is cut
    // by the edge), the stored centre is in the image's pixels and the map counts as edited.
    EmapViewWidget view(nullptr, EMAP_VIEW_MODE_EDIT);
    QVERIFY(ShowEditorMap(view));
    EmapCanvas *canvas = view.GetCanvas();
    QCOMPARE(canvas->size(), QSize(500, 400));
    QVERIFY(!view.IsItemEdited());
    // Imitates what the source tree puts into a drag: the name as text, a marker format with empty
    // data, and the item's numbers written as decimal text, each under its own format.
    QMimeData mime;
    mime.setText(QStringLiteral("Gate"));
    mime.setData(QStringLiteral("DragFromSrcList"), QByteArray());
    mime.setData(QStringLiteral("ItemType"), "0");
    mime.setData(QStringLiteral("ItemDeviceType"), "0");
    mime.setData(QStringLiteral("ItemCrvId"), "0");
    mime.setData(QStringLiteral("ItemIdOnRecServer"), "5");
    mime.setData(QStringLiteral("ItemId"), "5");
    // The point is 2 pixels above the lower edge of the 400 pixel high canvas. An icon of 32
    // centred there would reach down to 414, so the centre has to be pulled up to 384.
    view.SetItemsFromDrop(&mime, canvas->pos() + QPoint(250, 398));
    QCOMPARE(view.GetItems().size(), 1);
    EmapItemWidget *item = view.GetItems().first();
    QCOMPARE(item->GetText(), QStringLiteral("Gate"));
    QCOMPARE(item->GetIconSize(), QSize(32, 32));
    const Json::Value record = item->GetItemData();
    QCOMPARE(JsonIn(record, "x", 0), 250);
    QCOMPARE(JsonIn(record, "y", 0), 400 - 16);
    // Canvas pixels are doubled into image pixels, as the 1000 x 800 image is drawn at 500 x 400:
    // 250 becomes 500 and 384 becomes 768.
    QCOMPARE(JsonIn(record, "iconCenterX", 0), 500);
    QCOMPARE(JsonIn(record, "iconCenterY", 0), 768);
    QCOMPARE(item->GetTextPos(), 2);
    QCOMPARE(item->GetItemIdentifier(), ItemIdentifier(LAYOUT_ITEM_CAMERA, 5, 0));
    QVERIFY(view.IsItemEdited());
    // The record could be right while the widget sits elsewhere, so the drawn centre is compared
    // too, with one pixel allowed for rounding.
    const QPoint centre = item->mapTo(view.GetContainer(), item->GetIconCenterHotspotPoint());
    QVERIFY2((centre - (canvas->pos() + QPoint(250, 384))).manhattanLength() <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
}

void TestEmapItems::editorChangeUndone_data()
{
    // A loaded camera moved by (dx, dy), then back when back is set; turned by a double click
    // turns times (eight go round).
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<bool>("back");
    QTest::addColumn<int>("turns");
    QTest::addColumn<bool>("edited");
    QTest::newRow("untouched") << QPoint() << false << 0 << false;
    QTest::newRow("moved") << QPoint(90, 60) << false << 0 << true;
    QTest::newRow("moved and back") << QPoint(90, 60) << true << 0 << false;
    // From about (166, 210) this move aims at (566, -90), outside the 500 x 400 canvas on both
    // axes. Wherever the item ends up, putting it back must count as no change.
    QTest::newRow("moved beyond the edge and back") << QPoint(400, -300) << true << 0 << false;
    QTest::newRow("turned") << QPoint() << false << 1 << true;
    QTest::newRow("turned round") << QPoint() << false << 8 << false;
    QTest::newRow("moved back, turned") << QPoint(90, 60) << true << 3 << true;
}

void TestEmapItems::editorChangeUndone()
{
    // The editor asks on Close only while the map differs from the loaded one: an item moved and
    // put back where it was drawn, or turned round, is no change, although the centre the drop
    // measures back in the image's pixels is not the stored one (the map is drawn at half size).
    QFETCH(QPoint, move);
    QFETCH(bool, back);
    QFETCH(int, turns);
    QFETCH(bool, edited);
    EmapViewWidget view(nullptr, EMAP_VIEW_MODE_EDIT);
    QVERIFY(ShowEditorMap(view));
    // The stored centre is odd on purpose: 333 and 421 halve to 166.5 and 210.5, and a whole
    // canvas pixel doubled is always even, for example 166 * 2 = 332. Measuring back therefore
    // cannot return the stored numbers.
    const Json::Value record = Parse(QStringLiteral(R"({"type": 0, "crvId": 0, "id": 1, "uniqueId": 1,
        "name": "Front", "deviceType": 0, "direction": 4, "x": 166, "y": 210, "iconCenterX": 333,
        "iconCenterY": 421, "txtPos": 1})"));
    view.SetEditItemsAndAttr({record}, false, false);
    // Makes the state just loaded the one that later edits are compared with, so it has to follow
    // the loading and come before the first move.
    view.CommitChanged();
    QCOMPARE(view.GetItems().size(), 1);
    EmapItemWidget *item = view.GetItems().first();
    // Taken from the widget as drawn, not from the record, because "back" means back to the same
    // pixel on screen.
    const QPoint centre = item->mapTo(view.GetContainer(), item->GetIconCenterHotspotPoint());
    if (!move.isNull()) {
        view.AdjustItemPos(item, centre + move);
        // Checked between the two moves, so that a view which never notices a move cannot pass the
        // "back" rows.
        QVERIFY(view.IsItemEdited());
    }
    if (back) {
        view.AdjustItemPos(item, centre);
        QCOMPARE(item->mapTo(view.GetContainer(), item->GetIconCenterHotspotPoint()), centre);
    }
    // Each double click adds one step modulo 8. Eight turns lead from 4 round to 4 again, which is
    // no change; three lead to 7, which is one even after the item was moved back.
    for (int i = 0; i < turns; ++i) {
        QTest::mouseDClick(item, Qt::LeftButton, Qt::NoModifier, item->GetIconCenterHotspotPoint());
    }
    QCOMPARE(view.IsItemEdited(), edited);
    // An undone change must bring back the stored values themselves: 333 and not the 332 or 334 a
    // measurement would give, and text position 1 even if the move put the name elsewhere.
    if (!edited) {
        QCOMPARE(JsonIn(item->GetItemData(), "iconCenterX", 0), 333);
        QCOMPARE(item->GetTextPos(), 1);
    }
}

void TestEmapItems::editorShrinksAfterGrowing_data()
{
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<QRect>("drawn");  // in the view, back at 502 x 402
    // One free pixel on each side of 502 x 402 leaves 500 x 400, starting at (1, 1). Kept to its
    // proportions the image is 500 x 250, and half of the remaining 150 plus that pixel gives y =
    // 76.
    QTest::newRow("stretched") << false << QRect(1, 1, 500, 400);
    QTest::newRow("kept to its proportions") << true << QRect(1, 76, 500, 250);
}

void TestEmapItems::editorShrinksAfterGrowing()
{
    // A window holding the editor's map, enlarged and then made smaller again: the map's image,
    // scaled to the larger room, does not hold the window at that size.
    QWidget window;
    auto *box = new QVBoxLayout(&window);
    // Without margins the view fills the window, so the expected rectangles can be worked out from
    // the window's size.
    box->setContentsMargins(0, 0, 0, 0);
    auto *view = new EmapViewWidget(&window, EMAP_VIEW_MODE_EDIT);
    box->addWidget(view);
    QFETCH(bool, fixed);
    QFETCH(QRect, drawn);
    view->SetFixedAspectRatio(fixed);
    window.resize(502, 402);
    QImage image(2000, 1000, QImage::Format_RGB32);
    image.fill(Qt::white);
    view->SetImage(image);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const QSize size : {QSize(1202, 902), QSize(502, 402)}) {
        window.resize(size);
        // A changed size hint reaches the layout through a posted LayoutRequest. Delivering it at
        // once makes the layout renew the window's minimum size before the sizes are compared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        // A layout does not let a window become smaller than its contents' minimum. If the
        // enlarged image set that minimum, the second pass would stay near 1202 x 902 and fail
        // here.
        QCOMPARE(window.size(), size);
        // The two pixels are the free ones at the left and right: at most 1200 after growing and
        // 500 after shrinking.
        QVERIFY(view->GetDrawnImageRect().width() <= size.width() - 2);
    }
    QCOMPARE(view->GetDrawnImageRect(), drawn);
    QCOMPARE(view->GetCanvas()->GetImageSize(), drawn.size());
}

// Supplies main() with the application object that widgets need. The class with Q_OBJECT is
// declared in this .cpp and not in a header, so moc's output has to be included after it.
QTEST_MAIN(TestEmapItems)
#include "tst_EmapItems.moc"
