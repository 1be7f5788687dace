// The rules of an item placed on an e-map: the icon image by kind, direction, size, state,
// selection and alert; the disconnected mark and the icon centre inside the item; the stored
// centre placed on a drawn map (new records in image pixels, old ones on the editor's default
// area) and taken back from it; the cursor, the device named and the live-view selection; the
// record a drag from the source tree carries and the data of an item dragged in the editor. And
// the rules of the map view: the image scaled to its space, centred; a dropped item's centre and
// the side its name goes to; the alerting member that names a placed device.

#include <QMimeData>
#include <QtTest>

#include <memory>

#include "core/VTRYJson.h"
#include "player/emap/EmapItemRules.h"
#include "player/emap/EmapViewRules.h"

namespace tst_EmapRules_ {

// Filled in order with the size folder, the kind, the direction and the state, so "B", "cam",
// "_west" and "" give B/icon_emap_cam_west.png. "%x" is no place marker of QString::arg, so it is
// still there in the paths expected below.
const QString kPattern = QStringLiteral(":/skin/%x/Emap/%1/icon_emap_%2%3%4.png");

// The parser's result code is dropped, so a mistyped record does not fail here. It shows up later
// as a wrong value in the calling test, which is why the literals must be valid JSON.
Json::Value Parse(const QString &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

}  // namespace tst_EmapRules_

using namespace tst_EmapRules_;

// Qt Test runs the private slots in the order declared, and a slot named like a test plus "_data"
// fills that test's table first. The test then runs once for each row, and QFETCH finds a column
// by its name and exact type, so a renamed or retyped column must change in both slots. The rules
// under test are called as static functions, and no row depends on another.
class TestEmapRules : public QObject
{
    Q_OBJECT
private slots:
    void icons_data();
    void icons();
    void marksAndHotspots_data();
    void marksAndHotspots();
    void directions();
    void places_data();
    void places();
    void storedCentre_data();
    void storedCentre();
    void behaviour_data();
    void behaviour();
    void selection_data();
    void selection();
    void dragFromSourceTree();
    void dragInsideEditor();
    void imageScaling_data();
    void imageScaling();
    void dropPlaces_data();
    void dropPlaces();
    void alertingMembers();
};

// The first six columns after the row name are the input in the order ChooseIcon takes it, and the
// last four are the expected result. Directions count round the compass from west in eighths: 0 is
// west, 2 north, 4 east, 6 south and 7 west-south.
void TestEmapRules::icons_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("status");  // -1 keeps the current state (normal)
    QTest::addColumn<bool>("small");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("alerting");
    QTest::addColumn<QString>("path");  // below :/skin/%x/Emap/; empty: no image
    QTest::addColumn<int>("usedDirection");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("mark");
    QTest::newRow("camera west") << 0 << "{}" << 0 << -1 << false << false << false << "B/icon_emap_cam_west.png"
                                 << 0 << 0 << false;
    QTest::newRow("camera west-south, small") << 0 << "{}" << 7 << -1 << true << false << false
                                              << "A/icon_emap_cam_west_south.png" << 7 << 0 << false;
    // 9 lies outside 0 to 7: the name loses its direction part, but the number itself comes back
    // unchanged.
    QTest::newRow("camera of no direction") << 0 << "{}" << 9 << -1 << false << false << false
                                            << "B/icon_emap_cam.png" << 9 << 0 << false;
    // A camera's port has no direction in its image name, yet the direction given (2 here, 4 in
    // the next row) comes back as 7. Port type 3 selects the input image and 1 the output image.
    QTest::newRow("camera input port keeps direction 7")
        << 0 << R"({"portIdx": 0, "portType": 3})" << 2 << -1 << false << false << false
        << "B/icon_emap_di_port.png" << 7 << 0 << false;
    QTest::newRow("camera output port") << 0 << R"({"portIdx": 1, "portType": 1})" << 4 << -1 << false << false
                                        << false << "B/icon_emap_do_port.png" << 7 << 0 << false;
    // Unlike a port, a fisheye keeps the number it was given: 3 goes in and 3 comes out, although
    // the image name does not use it.
    QTest::newRow("fisheye has no direction") << 0 << R"({"deviceType": 8})" << 3 << -1 << false << false << false
                                              << "B/icon_emap_fisheye.png" << 3 << 0 << false;
    QTest::newRow("intercom") << 0 << R"({"deviceType": 128})" << 3 << -1 << false << false << false
                              << "B/icon_emap_intercom.png" << 3 << 0 << false;
    // The disabled state changes the image through its "_unlink" ending and shows no mark. The
    // disconnected state in the next row does the reverse: plain image, with the mark.
    QTest::newRow("disabled camera") << 0 << "{}" << 2 << 1 << false << false << false
                                     << "B/icon_emap_cam_north_unlink.png" << 2 << 1 << false;
    QTest::newRow("disconnected camera: the mark") << 0 << "{}" << 2 << 2 << false << false << false
                                                   << "B/icon_emap_cam_north.png" << 2 << 2 << true;
    QTest::newRow("server offline: the mark") << 2 << "{}" << 0 << 3 << false << false << false
                                              << "B/icon_emap_door.png" << 0 << 3 << true;
    // Only one ending fits in the name, so selection replaces "_unlink". The returned state is
    // still 1, because the choice of image does not alter it.
    QTest::newRow("disabled and selected shows selected") << 0 << "{}" << 4 << 1 << false << true << false
                                                          << "B/icon_emap_cam_east_selected.png" << 4 << 1 << false;
    // Alert ranks above selection, which ranks above disabled.
    QTest::newRow("selected and alerting shows alert") << 0 << "{}" << 4 << 0 << false << true << true
                                                       << "B/icon_emap_cam_east_alert.png" << 4 << 0 << false;
    QTest::newRow("map") << 1 << "{}" << 0 << -1 << false << false << false << "B/icon_emap_map.png" << 0 << 0
                         << false;
    QTest::newRow("I/O module") << 3 << "{}" << 0 << -1 << false << false << false << "B/icon_emap_iomodule.png"
                                << 0 << 0 << false;
    // The forced direction 7 belongs to camera ports: the port of an I/O module keeps its 0. The
    // small size takes folder A in place of B.
    QTest::newRow("I/O module output port") << 3 << R"({"portIdx": 2, "portType": 1})" << 0 << -1 << true << false
                                            << false << "A/icon_emap_do_port.png" << 0 << 0 << false;
    QTest::newRow("point of sale") << 4 << "{}" << 0 << -1 << false << false << false << "B/icon_emap_pos.png"
                                   << 0 << 0 << false;
    QTest::newRow("speaker") << 5 << "{}" << 0 << -1 << false << false << false << "B/icon_emap_speaker.png" << 0
                             << 0 << false;
    QTest::newRow("speaker group") << 6 << "{}" << 0 << -1 << false << false << false
                                   << "B/icon_emap_speakergrp.png" << 0 << 0 << false;
    // The state asked for is 0, but the unsupported kind turns it into 1, disabled.
    QTest::newRow("unsupported: disabled, no image") << -1 << "{}" << 0 << 0 << false << false << false << "" << 0
                                                     << 1 << false;
    // An unknown kind keeps its state 2, and still shows no mark: without an image there is
    // nothing to lay the mark on.
    QTest::newRow("unknown kind: no image") << 9 << "{}" << 0 << 2 << false << false << false << "" << 0 << 2
                                            << false;
}

void TestEmapRules::icons()
{
    QFETCH(int, type);
    QFETCH(QString, record);
    QFETCH(int, direction);
    QFETCH(int, status);
    QFETCH(bool, small);
    QFETCH(bool, checked);
    QFETCH(bool, alerting);
    QFETCH(QString, path);
    QFETCH(int, usedDirection);
    QFETCH(int, state);
    QFETCH(bool, mark);
    // The normal state passed here is the item's current one. Rows with status -1 fall back to it,
    // which is why they expect state 0.
    const EmapItemRules::IconChoice choice =
        EmapItemRules::ChooseIcon(kPattern, Parse(record), static_cast<EMAP_ITEM_TYPE>(type), direction, status,
                                  EMAP_ITEM_STATUS_NORMAL, small, checked, alerting);
    // An empty path in the table means that no image was chosen, so the folder must not be put in
    // front of it.
    QCOMPARE(choice.path, path.isEmpty() ? QString() : QStringLiteral(":/skin/%x/Emap/") + path);
    QCOMPARE(choice.direction, usedDirection);
    QCOMPARE(static_cast<int>(choice.status), state);
    QCOMPARE(choice.showMark, mark);
}

// One table serves two functions, and "what" decides which of them reads "value". In these rows
// only the x of the mark depends on the direction; its y stays 11.
void TestEmapRules::marksAndHotspots_data()
{
    QTest::addColumn<QString>("what");  // "mark" (direction in value) or "hotspot" (txtPos in value)
    QTest::addColumn<int>("value");
    QTest::addColumn<QPoint>("expected");
    // An icon of 33 x 27 with a mark 10 wide, in an item of 81 x 52.
    QTest::newRow("mark west") << "mark" << 0 << QPoint(8, 11);
    QTest::newRow("mark south") << "mark" << 6 << QPoint(8, 11);
    QTest::newRow("mark north") << "mark" << 2 << QPoint(14, 11);
    QTest::newRow("mark west-south") << "mark" << 7 << QPoint(14, 11);
    QTest::newRow("mark of no direction") << "mark" << 9 << QPoint(16, 11);
    // With the name below, the icon sits at the top in the middle: 81 / 2 gives 40 and 27 / 2
    // gives 13, both truncated.
    QTest::newRow("name below") << "hotspot" << 0 << QPoint(40, 13);
    // The name takes the top, so the icon centre is measured from the bottom: 52 - 13 = 39.
    QTest::newRow("name above") << "hotspot" << 1 << QPoint(40, 39);
    // The icon is against the right edge, 81 - 16 = 65, where 16 is half of its width 33,
    // truncated. With the name on the right it is against the left edge, at 16.
    QTest::newRow("name left") << "hotspot" << 2 << QPoint(65, 13);
    QTest::newRow("name right") << "hotspot" << 3 << QPoint(16, 13);
    // 4 is past the last known place, and the answer is the item's own corner.
    QTest::newRow("no place") << "hotspot" << 4 << QPoint(0, 0);
}

void TestEmapRules::marksAndHotspots()
{
    QFETCH(QString, what);
    QFETCH(int, value);
    QFETCH(QPoint, expected);
    const QSize icon(33, 27);
    if (what == QLatin1String("mark")) {
        QCOMPARE(EmapItemRules::DisconnectedMarkPos(icon, 10, value), expected);
    } else {
        QCOMPARE(EmapItemRules::IconCenterHotspot(value, QSize(81, 52), icon), expected);
    }
}

// The direction steps round eight values. Anything outside them starts again at 0 and is not
// wrapped: 12 gives 0, where counting modulo 8 would give 5.
void TestEmapRules::directions()
{
    QCOMPARE(EmapItemRules::NextDirection(0), 1);
    QCOMPARE(EmapItemRules::NextDirection(6), 7);
    QCOMPARE(EmapItemRules::NextDirection(7), 0);
    QCOMPARE(EmapItemRules::NextDirection(12), 0);
    QCOMPARE(EmapItemRules::NextDirection(-3), 0);
}

// The two kinds of record are told apart by their numbers. In the old rows "x", "y" equal the icon
// centre on both axes; in the new ones at least one axis differs, as x does in the second row
// while y is 0 in both members.
void TestEmapRules::places_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QSize>("display");
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QPoint>("centre");  // the icon centre from the drawn map's corner
    // New records scale from image pixels to the drawn size: 502 * 500 / 1000 = 251 and 80 * 400 /
    // 800 = 40.
    QTest::newRow("new, half size") << R"({"x": 251, "y": 40, "iconCenterX": 502, "iconCenterY": 80})"
                                    << QSize(500, 400) << QSize(1000, 800) << QPoint(251, 40);
    // 836 * 300 / 1000 is 250.8 and becomes 250: new records are truncated, while old ones are
    // rounded.
    QTest::newRow("new, 0.3 of the size") << R"({"x": 251, "y": 0, "iconCenterX": 836, "iconCenterY": 0})"
                                          << QSize(300, 240) << QSize(1000, 800) << QPoint(250, 0);
    // Each axis has its own scale: 100 doubles to 200 across and halves to 50 down.
    QTest::newRow("new, stretched") << R"({"x": 1, "y": 1, "iconCenterX": 100, "iconCenterY": 100})"
                                    << QSize(400, 100) << QSize(200, 200) << QPoint(200, 50);
    // Old records: measured on the 495 x 384 area; a smaller image stood there at its own size.
    QTest::newRow("old, small image") << R"({"x": 100, "y": 50, "iconCenterX": 100, "iconCenterY": 50})"
                                      << QSize(800, 400) << QSize(400, 200) << QPoint(200, 100);
    // 1200 x 900 was fitted to 495 x 371 there: 100 of 495 on 600 is 121.2, 300 of 371 on 450 is 363.9.
    QTest::newRow("old, large image") << R"({"x": 100, "y": 300, "iconCenterX": 100, "iconCenterY": 300})"
                                      << QSize(600, 450) << QSize(1200, 900) << QPoint(121, 364);
    // The exact results are 0.5 and 1.5. Truncation would give (0, 1) and rounding halves to even
    // (0, 2), so the row pins the rounding to (1, 2).
    QTest::newRow("old, halves away from zero") << R"({"x": 1, "y": 3, "iconCenterX": 1, "iconCenterY": 3})"
                                                << QSize(200, 100) << QSize(400, 200) << QPoint(1, 2);
    // Both centres 0: the top-left "x", "y" plus the hotspot (10, 12) stand for them.
    QTest::newRow("old, no centre") << R"({"x": 0, "y": 0})" << QSize(400, 200) << QSize(400, 200)
                                    << QPoint(10, 12);
}

void TestEmapRules::places()
{
    QFETCH(QString, record);
    QFETCH(QSize, display);
    QFETCH(QSize, image);
    QFETCH(QPoint, centre);
    // The drawn map's corner and the hotspot differ on both axes, so a swapped axis or a forgotten
    // term changes the result.
    const QPoint offset(7, 5);
    const QPoint hotspot(10, 12);
    // The function returns the item's corner, not the icon centre, so the hotspot is taken off
    // again. For the first row that is (7 + 251 - 10, 5 + 40 - 12) = (248, 33).
    QCOMPARE(EmapItemRules::PlacedTopLeft(Parse(record), offset, display, image, hotspot), offset + centre - hotspot);
}

// This is the way back from places(): a centre on the drawn map becomes image pixels, each axis by
// its own scale.
void TestEmapRules::storedCentre_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QSize>("display");
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QPoint>("stored");
    QTest::newRow("half size") << QPoint(251, 40) << QSize(500, 400) << QSize(1000, 800) << QPoint(502, 80);
    // 251 * 1000 / 300 is 836.7 and 100 * 800 / 240 is 333.3, both cut down. Since placing
    // truncates too, a stored 836 is drawn at 250 again, one pixel from where it was taken.
    QTest::newRow("0.3, truncated") << QPoint(251, 100) << QSize(300, 240) << QSize(1000, 800) << QPoint(836, 333);
    QTest::newRow("same size") << QPoint(17, 9) << QSize(400, 300) << QSize(400, 300) << QPoint(17, 9);
}

void TestEmapRules::storedCentre()
{
    QFETCH(QPoint, pos);
    QFETCH(QSize, display);
    QFETCH(QSize, image);
    QFETCH(QPoint, stored);
    QCOMPARE(EmapItemRules::OriginFromDisplay(pos, display, image), stored);
}

void TestEmapRules::behaviour_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("noPreviewer");
    QTest::addColumn<int>("previewCursor");   // in the viewer, normal
    QTest::addColumn<int>("offlineCursor");   // in the viewer, disconnected
    QTest::addColumn<int>("liveviewCursor");  // in a live-view cell, disconnected
    // The columns hold int, so the cursor values are copied into int here and cast to int again in
    // behaviour().
    const int arrow = CURSOR_ARROW;
    const int hand = CURSOR_POINTING_HAND;
    // For an item that can be previewed, a lost connection takes the hand away in the viewer but
    // not in a live-view cell.
    QTest::newRow("camera") << 0 << "{}" << false << hand << arrow << hand;
    QTest::newRow("map") << 1 << "{}" << false << hand << arrow << hand;
    QTest::newRow("door") << 2 << "{}" << false << hand << arrow << hand;
    QTest::newRow("I/O module") << 3 << "{}" << true << arrow << arrow << arrow;
    // A paired camera id of 0 means that no camera is paired, so the port has nothing to preview.
    // With id 4 in the next row it behaves like a camera.
    QTest::newRow("I/O port without camera") << 3 << R"({"portIdx": 0, "pairedCamId": 0})" << true << arrow << arrow
                                             << arrow;
    QTest::newRow("I/O port with camera") << 3 << R"({"portIdx": 0, "pairedCamId": 4})" << false << hand << arrow
                                          << hand;
    QTest::newRow("point of sale") << 4 << "{}" << false << hand << arrow << hand;
    QTest::newRow("speaker group") << 6 << "{}" << false << hand << arrow << hand;
    QTest::newRow("unsupported") << -1 << "{}" << true << arrow << arrow << arrow;
    QTest::newRow("unknown kind") << 7 << "{}" << true << arrow << arrow << arrow;
}

void TestEmapRules::behaviour()
{
    QFETCH(int, type);
    QFETCH(QString, record);
    QFETCH(bool, noPreviewer);
    QFETCH(int, previewCursor);
    QFETCH(int, offlineCursor);
    QFETCH(int, liveviewCursor);
    // The answer is handed on to CursorType below, so a wrong one here would also upset the
    // cursors that follow.
    const bool none = EmapItemRules::IsNoPreviewerItem(Parse(record), static_cast<EMAP_ITEM_TYPE>(type));
    QCOMPARE(none, noPreviewer);
    QCOMPARE(static_cast<int>(EmapItemRules::CursorType(EMAP_VIEW_MODE_PREVIEW, none, EMAP_ITEM_STATUS_NORMAL)),
             previewCursor);
    QCOMPARE(static_cast<int>(EmapItemRules::CursorType(EMAP_VIEW_MODE_PREVIEW, none,
                                                         EMAP_ITEM_STATUS_DISCONNECTED)),
             offlineCursor);
    QCOMPARE(static_cast<int>(EmapItemRules::CursorType(EMAP_VIEW_MODE_LIVEVIEW, none,
                                                         EMAP_ITEM_STATUS_DISCONNECTED)),
             liveviewCursor);
    // The editor points at every item.
    QCOMPARE(EmapItemRules::CursorType(EMAP_VIEW_MODE_EDIT, none, EMAP_ITEM_STATUS_DISABLED), CURSOR_POINTING_HAND);
}

// The record uses the e-map's own kinds and the selection the layout's kinds, so the numbers
// differ: I/O module 3 is 4 there and speaker 5 is 8. Selection bits hold one bit for each input,
// not an index.
void TestEmapRules::selection_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("selType");
    QTest::addColumn<int>("selId");
    QTest::addColumn<int>("selCrv");
    QTest::addColumn<int>("selBits");
    QTest::addColumn<bool>("selected");
    QTest::newRow("camera") << R"({"type": 0, "id": 4, "crvId": 3})" << 0 << 4 << 3 << 0 << true;
    QTest::newRow("camera of another server") << R"({"type": 0, "id": 4, "crvId": 3})" << 0 << 4 << 0 << 0
                                              << false;
    // Port index 2 is bit 1 << 2 = 4. The record has no "crvId", which counts as 0 and so matches
    // the selection's server.
    QTest::newRow("camera's port by its bit") << R"({"type": 0, "id": 4, "portIdx": 2})" << 0 << 4 << 0 << 4
                                              << true;
    QTest::newRow("port not by the whole device") << R"({"type": 0, "id": 4, "portIdx": 2})" << 0 << 4 << 0 << 0
                                                  << false;
    QTest::newRow("whole device not by a port") << R"({"type": 3, "id": 21})" << 4 << 21 << 0 << 1 << false;
    QTest::newRow("speaker by its layout kind") << R"({"type": 5, "id": 41})" << 8 << 41 << 0 << 0 << true;
    // Text is not converted to numbers. "0" would otherwise be a camera; instead the kind becomes
    // -2 and the id 0, and a selection with just those values matches.
    QTest::newRow("members of other types") << R"({"type": "0", "id": "4"})" << -2 << 0 << 0 << 0 << true;
}

void TestEmapRules::selection()
{
    QFETCH(QString, record);
    QFETCH(int, selType);
    QFETCH(int, selId);
    QFETCH(int, selCrv);
    QFETCH(int, selBits);
    QFETCH(bool, selected);
    ItemIdentifier selection(static_cast<LAYOUT_ITEM_TYPE>(selType), selId, selCrv);
    // The constructor takes only kind, device and server, so the input bits have to be set
    // afterwards.
    selection.SetDIPortIdx(selBits);
    QCOMPARE(EmapItemRules::IsSelectedBy(Parse(record), selection), selected);
}

void TestEmapRules::dragFromSourceTree()
{
    // An I/O module's input row of recording server 3: numbers as text, one of them no number.
    QMimeData mime;
    mime.setText(QStringLiteral("Dock IO - Door contact"));
    // The payload is empty: this format only marks where the drag comes from.
    mime.setData(QStringLiteral("DragFromSrcList"), QByteArray());
    mime.setData(QStringLiteral("DragScopeId"), "scope-1");
    mime.setData(QStringLiteral("ItemCrvId"), "3");
    // This number becomes "id" and "ItemIdOnRec" in the record, while "ItemId" below goes to
    // "uniqueId". The two must not be swapped, since Identifier() takes its device from "id".
    mime.setData(QStringLiteral("ItemIdOnRecServer"), "7");
    mime.setData(QStringLiteral("ItemId"), "22");
    mime.setData(QStringLiteral("ItemDeviceType"), "16");
    mime.setData(QStringLiteral("ItemType"), "3");
    mime.setData(QStringLiteral("IsIOPort"), "1");
    mime.setData(QStringLiteral("IOPortIdx"), "0");
    mime.setData(QStringLiteral("IOPortType"), "3");
    // Text that is no number is stored as 0, which is also the value for no paired camera.
    mime.setData(QStringLiteral("PairedCamId"), "five");
    mime.setData(QStringLiteral("ItemIOModuleStatus"), "3");
    // The record is not empty beforehand, to show that merging leaves members alone which the drag
    // does not carry.
    Json::Value record = Parse(R"({"name": "kept", "direction": 7})");
    QString text;
    QByteArray scope;
    // The module's status is returned in the e-map's own terms and is not written to the record.
    QCOMPARE(EmapItemRules::MergeDragData(&mime, record, &text, &scope), static_cast<int>(EMAP_ITEM_STATUS_DISCONNECTED));
    QCOMPARE(text, QStringLiteral("Dock IO - Door contact"));
    QCOMPARE(scope, QByteArray("scope-1"));
    // Json::Value compares types as well as values, so the text of the drag must arrive as
    // integers and "blIOPort" as a boolean.
    const Json::Value expected = Parse(R"({"name": "kept", "direction": 7, "crvId": 3, "id": 7, "uniqueId": 22,
        "deviceType": 16, "type": 3, "ItemIdOnRec": 7, "blIOPort": true, "portIdx": 0, "portType": 3,
        "pairedCamId": 0})");
    QCOMPARE(record, expected);
    const ItemIdentifier key = EmapItemRules::Identifier(record);
    QCOMPARE(key.GetType(), LAYOUT_ITEM_IOMODULE);
    QCOMPARE(key.GetDevId(), 7);
    QCOMPARE(key.GetCrvId(), 3);
    // Port index 0 turns into bit 1 << 0 = 1, so an identifier with 0 bits stands for the whole
    // device.
    QCOMPARE(key.GetDIPortIdx(), 1);
    QCOMPARE(key.GetPortType(), 3);

    // "IsIOPort" other than exactly 1 is no port; without a status the state is left alone.
    QMimeData camera;
    camera.setData(QStringLiteral("ItemType"), "0");
    // "10" begins with 1 and would pass a test of the first character only. Because it is refused,
    // the port index that follows is ignored too.
    camera.setData(QStringLiteral("IsIOPort"), "10");
    camera.setData(QStringLiteral("IOPortIdx"), "2");
    Json::Value plain;
    // Both output pointers may be null when the caller wants neither the text nor the scope.
    QCOMPARE(EmapItemRules::MergeDragData(&camera, plain, nullptr, nullptr), -1);
    QVERIFY(!plain.isMember("portIdx"));
    QCOMPARE(EmapItemRules::Identifier(plain).GetDIPortIdx(), 0);
}

void TestEmapRules::dragInsideEditor()
{
    const Json::Value record = Parse(R"({"type": 0, "deviceType": 1, "crvId": 2, "id": 9, "uniqueId": 40})");
    // DragData hands over a new object that the caller owns, so it is held in a unique_ptr.
    std::unique_ptr<QMimeData> mime(EmapItemRules::DragData(record, QStringLiteral("Gate"), "scope-2", QPoint(12, 30)));
    QCOMPARE(mime->text(), QStringLiteral("Gate"));
    QVERIFY(mime->hasFormat(QStringLiteral("DragFromEmapView")));
    QVERIFY(!mime->hasFormat(QStringLiteral("DragFromSrcList")));
    QCOMPARE(mime->data(QStringLiteral("DragScopeId")), QByteArray("scope-2"));
    QCOMPARE(mime->data(QStringLiteral("ItemType")), QByteArray("0"));
    QCOMPARE(mime->data(QStringLiteral("ItemDeviceType")), QByteArray("1"));
    QCOMPARE(mime->data(QStringLiteral("ItemCrvId")), QByteArray("2"));
    // Here "ItemId" carries the record's "id" 9 and not its "uniqueId" 40, unlike a drag from the
    // source tree, where the same format fills "uniqueId".
    QCOMPARE(mime->data(QStringLiteral("ItemId")), QByteArray("9"));
    QCOMPARE(mime->data(QStringLiteral("ItemOffsetHotSpotX")), QByteArray("12"));
    QCOMPARE(mime->data(QStringLiteral("ItemOffsetHotSpotY")), QByteArray("30"));
}

// The container is in logical units, while the scaled image is in device pixels, "ratio" times as
// many. Dividing by the ratio gives the size that is centred.
void TestEmapRules::imageScaling_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("container");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QSize>("logical");
    QTest::addColumn<QPoint>("pos");  // centred in a canvas of the container's size
    QTest::newRow("stretched") << QSize(2000, 1000) << 1.0 << QSize(500, 400) << false << false << QSize(500, 400)
                               << QSize(500, 400) << QPoint(0, 0);
    // The width decides: 2000 to 500 is a quarter, so the height is 250 and (400 - 250) / 2 = 75
    // is left above.
    QTest::newRow("kept to its proportions") << QSize(2000, 1000) << 1.0 << QSize(500, 400) << true << false
                                             << QSize(500, 250) << QSize(500, 250) << QPoint(0, 75);
    // The editor keeps one pixel free on each side, so the image is fitted to 498 x 398. The gap
    // above is (400 - 249) / 2 = 75.5, truncated to 75.
    QTest::newRow("editor's frame") << QSize(2000, 1000) << 1.0 << QSize(500, 400) << true << true
                                    << QSize(498, 249) << QSize(498, 249) << QPoint(1, 75);
    QTest::newRow("stretched in the editor: inside its frame")
        << QSize(2000, 1000) << 1.0 << QSize(500, 400) << false << true << QSize(498, 398) << QSize(498, 398)
        << QPoint(1, 1);
    QTest::newRow("scale 2") << QSize(2000, 1000) << 2.0 << QSize(500, 400) << true << false << QSize(1000, 500)
                             << QSize(500, 250) << QPoint(0, 75);
    // 101 * 1.5 = 151.5 goes up to 152 pixels, and 152 / 1.5 = 101.3 comes back to 101, so the
    // image still fills its container exactly.
    QTest::newRow("scale 1.5, halves away from zero") << QSize(300, 300) << 1.5 << QSize(101, 101) << false
                                                      << false << QSize(152, 152) << QSize(101, 101) << QPoint(0, 0);
    QTest::newRow("tall image") << QSize(100, 400) << 1.0 << QSize(500, 400) << true << false << QSize(100, 400)
                                << QSize(100, 400) << QPoint(200, 0);
}

void TestEmapRules::imageScaling()
{
    QFETCH(QSize, source);
    QFETCH(qreal, ratio);
    QFETCH(QSize, container);
    QFETCH(bool, fixed);
    QFETCH(bool, edit);
    QFETCH(QSize, pixels);
    QFETCH(QSize, logical);
    QFETCH(QPoint, pos);
    const QSize scaled = EmapViewRules::ScaledImageSize(source, ratio, container, fixed, edit);
    QCOMPARE(scaled, pixels);
    QCOMPARE(EmapViewRules::LogicalSize(scaled, ratio), logical);
    // The expected logical size is used here rather than the computed one, so this check does not
    // depend on LogicalSize.
    QCOMPARE(EmapViewRules::CentredPos(container, logical), pos);
}

// The centre is kept half an icon from each edge, so x stays in 16 to 384 and y in 16 to 284. The
// name is tried below first, then left, then right; no row here leads to the place above.
void TestEmapRules::dropPlaces_data()
{
    QTest::addColumn<QPoint>("drop");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<int>("txtPos");
    // A canvas of 400 x 300, an icon of 32 x 32 and a name label of 80 x 20.
    QTest::newRow("middle: below") << QPoint(200, 150) << QPoint(200, 150) << 0;
    // Near the lower edge the place below (one label height under the icon) is cut first.
    QTest::newRow("near the lower edge: left") << QPoint(200, 250) << QPoint(200, 250) << 2;
    // Left needs 96 as well, but only 30 is there, so the name goes to the right.
    QTest::newRow("near the lower-left corner: right") << QPoint(30, 260) << QPoint(30, 260) << 3;
    QTest::newRow("near the lower-right corner: left") << QPoint(380, 260) << QPoint(380, 260) << 2;
    QTest::newRow("at the lower edge: half an icon inside, left") << QPoint(200, 299) << QPoint(200, 284) << 2;
    QTest::newRow("past the corner: clamped") << QPoint(-50, 900) << QPoint(16, 284) << 3;
    QTest::newRow("at the top: below") << QPoint(200, 0) << QPoint(200, 16) << 0;
}

void TestEmapRules::dropPlaces()
{
    QFETCH(QPoint, drop);
    QFETCH(QPoint, centre);
    QFETCH(int, txtPos);
    const QSize canvas(400, 300);
    const QSize icon(32, 32);
    const QPoint at = EmapViewRules::ClampedCentre(drop, canvas, icon);
    QCOMPARE(at, centre);
    // The side is chosen from the clamped centre and not from the drop point, which may lie
    // outside the canvas.
    QCOMPARE(EmapViewRules::ChooseTextPos(at, icon, QSize(80, 20), canvas), txtPos);
}

void TestEmapRules::alertingMembers()
{
    ItemIdentifier input(LAYOUT_ITEM_CAMERA, 2, 0);
    input.SetDIPortIdx(4);  // the camera's third input
    ItemIdentifier other(LAYOUT_ITEM_CAMERA, 2, 0);
    other.SetDIPortIdx(1);
    const ItemIdentifier camera(LAYOUT_ITEM_CAMERA, 2, 0);
    // This is the value returned when no member names the device.
    const ItemIdentifier invalid(LAYOUT_ITEM_NONE, 0, 0);
    // An input item alerts for its own bit, not for another input of the same camera.
    QCOMPARE(EmapViewRules::FindDIAlertingItem({input}, input), input);
    QCOMPARE(EmapViewRules::FindDIAlertingItem({other}, input), invalid);
    ItemIdentifier both(input);
    // 5 is bits 4 and 1 together. One shared bit is enough, and the answer is the member from the
    // list with all its bits, not the item asked about.
    both.SetDIPortIdx(5);
    QCOMPARE(EmapViewRules::FindDIAlertingItem({both}, input), both);
    // A whole camera alerts for any member naming it; another server's camera does not.
    QCOMPARE(EmapViewRules::FindDIAlertingItem({other}, camera), other);
    QCOMPARE(EmapViewRules::FindDIAlertingItem({ItemIdentifier(LAYOUT_ITEM_CAMERA, 2, 3)}, camera), invalid);
    // The device number 2 is the same, but numbers are only comparable within one kind.
    QCOMPARE(EmapViewRules::FindDIAlertingItem({ItemIdentifier(LAYOUT_ITEM_IOMODULE, 2, 0)}, camera), invalid);
}

// The class is declared in a .cpp file, so the code that moc generates for it has to be included
// after the class, as the next line does.
QTEST_MAIN(TestEmapRules)
#include "tst_EmapRules.moc"
