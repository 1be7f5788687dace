// Intercom log records as rows: the item roles of a record (host actions, missing and mistyped
// members), the full descriptions and compact titles per type, the default icons per type and
// form, the play button and the icon's hover text in both forms (the compact rich text escapes
// the user name), the doorbell calls of a push, and snapshots that are too long or no JPEG
// falling back to the default icon.

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QtTest>

#include <json/json.h>

#include "core/VTRYJson.h"
#include "tests/common/KitTestEnv.h"
#include "widget/intercom/IntercomListDelegate.h"
#include "widget/intercom/IntercomUtils.h"
#include "widget/itemview/BorvListView.h"

using IntercomCalls = QList<QPair<int, int>>;

namespace tst_IntercomRows_ {

// Turns a JSON literal into the value that the functions under test take. Rows that hold their
// JSON as QString pass it as UTF-8 bytes.
Json::Value ParseRows(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Encodes a picture of the given size at run time and returns it as base64 text, the form in which
// a record carries its snapshot. The size limit can thus be tested without an image file.
QString JpegBase64(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels; filling it makes the encoded bytes the same on each
    // run.
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return QString::fromLatin1(bytes.toBase64());
}

}  // namespace tst_IntercomRows_

using namespace tst_IntercomRows_;

// Checks the way of a record from JSON to the screen: IntercomUtils writes its members into item
// roles, and IntercomListDelegate reads those roles back through a model index. Tests of the first
// half feed JSON; tests of the second may set just the roles they need. The delegate's second
// constructor argument chooses the compact form (true) or the full form (false).
class tst_IntercomRows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void recordToItem_data();
    void recordToItem();
    void descriptionsAndTitles_data();
    void descriptionsAndTitles();
    void defaultIcons_data();
    void defaultIcons();
    void playButtonAndHoverText_data();
    void playButtonAndHoverText();
    void doorbellCallsOfAPush_data();
    void doorbellCallsOfAPush();
    void snapshotsFromOutside_data();
    void snapshotsFromOutside();
};

void tst_IntercomRows::recordToItem_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QVariantList>("roles");  // camera id, id, time, user, snapshot, type

    // The expected list follows the column's order, not the JSON's: camera id 9 comes before
    // record id 7.
    QTest::newRow("full") << R"({"id":7,"camera_id":9,"timestamp":1704096060,"log_user":"admin",
        "snapshot_medium":"abc","type":3,"is_from_host":false})"
                          << QVariantList{9, 7, 1704096060, "admin", "abc", 3};
    // The host flag overrides the logged user, so "admin" gives way to the host's name.
    QTest::newRow("host names the host server") << R"({"id":1,"log_user":"admin","type":2,"is_from_host":true})"
                                                << QVariantList{0, 1, 0, "Host server", "", 2};
    QTest::newRow("missing members") << "{}" << QVariantList{0, 0, 0, "", "", 0};
    // A member of the wrong type counts as missing and is not converted: "7" does not become 7,
    // 4.5 is not cut to 4, and "yes" does not mark the record as coming from the host.
    QTest::newRow("mistyped members") << R"({"id":"7","camera_id":[9],"timestamp":"now","log_user":5,
        "snapshot_medium":{},"type":4.5,"is_from_host":"yes"})"
                                      << QVariantList{0, 0, 0, "", "", 0};
    // In jsoncpp, asking an array for a named member is an error, so the record must be known to
    // be an object before its members are read.
    QTest::newRow("no object") << "[1,2]" << QVariantList{0, 0, 0, "", "", 0};
}

void tst_IntercomRows::recordToItem()
{
    QFETCH(QString, record);
    QFETCH(QVariantList, roles);
    QStandardItem item;
    // The temporary byte array lives until the end of this statement, so the pointer stays valid
    // while the text is parsed.
    IntercomUtils::SetItemData(&item, ParseRows(record.toUtf8().constData()));
    QCOMPARE(item.data(IntercomUtils::ROLE_CAMERA_ID).toInt(), roles.at(0).toInt());
    QCOMPARE(item.data(IntercomUtils::ROLE_ID).toInt(), roles.at(1).toInt());
    QCOMPARE(item.data(IntercomUtils::ROLE_TIME).toInt(), roles.at(2).toInt());
    QCOMPARE(item.data(IntercomUtils::ROLE_USER).toString(), roles.at(3).toString());
    QCOMPARE(item.data(IntercomUtils::ROLE_SNAPSHOT).toString(), roles.at(4).toString());
    QCOMPARE(item.data(IntercomUtils::ROLE_TYPE).toInt(), roles.at(5).toInt());
}

void tst_IntercomRows::descriptionsAndTitles_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("compact");
    QTest::addColumn<QString>("compactUser");

    // The full description prints the user as stored, even when empty, while the compact form
    // replaces an empty user with "Physical".
    QTest::newRow("1 empty user keeps the brackets")
        << 1 << "" << "Door was locked by []." << "Manual Lock" << "Physical";
    QTest::newRow("2 host") << 2 << "Host server" << "Door was unlocked by [Host server]." << "Manual Unlock"
                            << "Host server";
    QTest::newRow("3") << 3 << "admin" << "Door was accessed by [admin]." << "Manual Access" << "admin";
    QTest::newRow("4") << 4 << "" << "Doorbell rang." << "Doorbell" << "Physical";
    QTest::newRow("5") << 5 << "" << "REX button was pressed." << "REX" << "Physical";
    QTest::newRow("6") << 6 << "" << "Door was physically locked." << "Door Lock" << "Physical";
    QTest::newRow("7") << 7 << "" << "Door was physically unlocked." << "Door Unlock" << "Physical";
    // Types 0 and 8 lie just outside the known range 1 to 7 and share one fallback text. The user
    // is not affected: "x" is still returned as it is.
    QTest::newRow("0 unknown") << 0 << "x" << "Unknown" << "Unknown" << "x";
    QTest::newRow("8 unknown") << 8 << "" << "Unknown" << "Unknown" << "Physical";
}

void tst_IntercomRows::descriptionsAndTitles()
{
    QFETCH(int, type);
    QFETCH(QString, user);
    QFETCH(QString, full);
    QFETCH(QString, compact);
    QFETCH(QString, compactUser);
    QCOMPARE(IntercomUtils::GetFullDescription(type, user), full);
    QCOMPARE(IntercomUtils::GetCompactTitle(type), compact);
    QStandardItemModel model;
    auto *item = new QStandardItem;
    // Nothing but the user role is set, so the name must come from that role alone, whatever the
    // record's type.
    item->setData(user, IntercomUtils::ROLE_USER);
    // The delegate takes a model index, so the item has to sit in a model, which also takes
    // ownership of it.
    model.appendRow(item);
    IntercomListDelegate compactForm(nullptr, true);
    IntercomListDelegate fullForm(nullptr, false);
    QCOMPARE(compactForm.GetUserName(model.index(0, 0)), compactUser);
    QCOMPARE(fullForm.GetUserName(model.index(0, 0)), user);
}

// Type 4 gets the calling icon, while a lock event and an unknown type share the door icon. The
// ending of the file name follows the form: w for full, s for compact.
void tst_IntercomRows::defaultIcons_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<QString>("file");

    QTest::newRow("doorbell full") << 4 << false << "icon_intercom_calling_w.png";
    QTest::newRow("doorbell compact") << 4 << true << "icon_intercom_calling_s.png";
    QTest::newRow("lock full") << 1 << false << "icon_intercom_door_w.png";
    QTest::newRow("unknown compact") << 8 << true << "icon_intercom_door_s.png";
}

void tst_IntercomRows::defaultIcons()
{
    QFETCH(int, type);
    QFETCH(bool, compact);
    QFETCH(QString, file);
    IntercomListDelegate delegate(nullptr, compact);
    const QString path = delegate.GenDefaultIconPath(type);
    // The folder between the prefix and Thumb is left open on purpose of the check: just the start
    // and the end of the path are fixed.
    QVERIFY2(path.startsWith(QLatin1String(":/Camera/images/")) && path.endsWith(QLatin1String("/Thumb/") + file),
             qPrintable(path));
    // A well-formed path can still name a resource that was not built in; loading the image shows
    // that it exists.
    QVERIFY2(!QImage(path).isNull(), qPrintable(path));
}

// The play button follows the snapshot in both forms. The hover text also depends on the panel's
// width: a compact row with a snapshot shows the rich text at 76 pixels and none at 300.
void tst_IntercomRows::playButtonAndHoverText_data()
{
    QTest::addColumn<bool>("compact");
    QTest::addColumn<bool>("snapshot");
    QTest::addColumn<int>("panelWidth");
    QTest::addColumn<bool>("play");
    QTest::addColumn<QString>("tip");  // "*" a rich text with the escaped user

    QTest::newRow("full without snapshot") << false << false << 400 << false << "There is no recording to play.";
    QTest::newRow("full with snapshot") << false << true << 400 << true << "";
    QTest::newRow("compact 76 wide") << true << true << 76 << true << "*";
    QTest::newRow("compact other width, no snapshot")
        << true << false << 300 << false << "There is no recording to play.";
    QTest::newRow("compact other width, snapshot") << true << true << 300 << true << "";
}

void tst_IntercomRows::playButtonAndHoverText()
{
    QFETCH(bool, compact);
    QFETCH(bool, snapshot);
    QFETCH(int, panelWidth);
    QFETCH(bool, play);
    QFETCH(QString, tip);
    QWidget panel;
    // The size is fixed, not merely requested, so showing the window cannot change the width on
    // which the hover text depends.
    panel.setFixedSize(panelWidth, 300);
    auto *view = new BorvListView(&panel);
    view->setGeometry(0, 0, panelWidth, 300);
    QStandardItemModel model;
    auto *item = new QStandardItem;
    // The user name contains markup so that the rich text can be checked for escaping.
    IntercomUtils::SetItemData(item, ParseRows(snapshot ? R"({"id":1,"type":4,"log_user":"<b>eve</b>",
        "snapshot_medium":"abc","timestamp":1704096060})"
                                                       : R"({"id":1,"type":4,"log_user":"<b>eve</b>"})"));
    model.appendRow(item);
    view->setModel(&model);
    auto *delegate = new IntercomListDelegate(view, compact);
    view->SetItemDelegate(delegate);
    panel.show();
    // The icon's rectangle comes from the laid-out view, so the window has to be on screen before
    // it is asked for.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    const QModelIndex index = model.index(0, 0);
    QCOMPARE(delegate->IsShowPlayBtn(index), play);
    const QRect icon = delegate->GetDispalyIconRect(index);
    QVERIFY(!icon.isEmpty());
    // The compact form has one fixed icon width; in the full form the width is left free.
    QCOMPARE(icon.width(), compact ? IntercomListDelegate::kCompactIconWidth : icon.width());
    const QString shown = delegate->GetCustomTip(index, icon.center());
    if (tip == QLatin1String("*")) {
        QVERIFY2(shown.contains(QLatin1String("<b>Type:</b> Doorbell<br>")), qPrintable(shown));
        // The name's angle brackets must arrive as entities; left as they are, a user name could
        // format the tooltip.
        QVERIFY2(shown.contains(QLatin1String("&lt;b&gt;eve&lt;/b&gt;")), qPrintable(shown));
        QVERIFY2(!shown.contains(QLatin1String("<b>eve</b>")), qPrintable(shown));
    } else {
        QCOMPARE(shown, tip);
    }
    // Outside the icon there is no hover text.
    QCOMPARE(delegate->GetCustomTip(index, icon.bottomRight() + QPoint(40, 40)), QString());
}

// A call is a pair of crvId and camera id, one per doorbell entry of the push, in the order of the
// array.
void tst_IntercomRows::doorbellCallsOfAPush_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<IntercomCalls>("calls");

    // The entry of type 1 is skipped, so the two entries give the single call {2, 7}.
    QTest::newRow("doorbell and lock")
        << R"({"intercomlog":[{"type":4,"crvId":2,"camera_id":7},{"type":1,"crvId":2,"camera_id":7}]})"
        << IntercomCalls{{2, 7}};
    // The first entry has no crvId and gets 0, which gives {0, 9}; the second gives {3, 1001}.
    QTest::newRow("two bells in order")
        << R"({"intercomlog":[{"type":4,"camera_id":9},{"type":4,"crvId":3,"camera_id":1001}]})"
        << IntercomCalls{{0, 9}, {3, 1001}};
    QTest::newRow("no intercomlog") << R"({"camId":9})" << IntercomCalls{};
    QTest::newRow("intercomlog no array") << R"({"intercomlog":{"type":4}})" << IntercomCalls{};
    // Elements that are not objects are skipped, and a nested array is not searched although it
    // holds a doorbell.
    QTest::newRow("elements no objects") << R"({"intercomlog":[4,"x",null,[{"type":4}]]})"
                                         << IntercomCalls{};
    QTest::newRow("data no object") << R"([{"type":4}])" << IntercomCalls{};
}

void tst_IntercomRows::doorbellCallsOfAPush()
{
    QFETCH(QString, data);
    QFETCH(IntercomCalls, calls);
    QCOMPARE(IntercomUtils::NeedShowAnimatedPanel(ParseRows(data.toUtf8().constData())), calls);
}

void tst_IntercomRows::snapshotsFromOutside_data()
{
    QTest::addColumn<QString>("snapshot");
    QTest::addColumn<bool>("decoded");

    QTest::newRow("jpeg") << JpegBase64(320, 180) << true;
    QTest::newRow("not base64 jpeg") << QStringLiteral("bm90IGFuIGltYWdl") << false;
    QTest::newRow("png is no jpeg") << QStringLiteral("iVBORw0KGgo=") << false;
    // Base64 comes in groups of four characters, so this text passes the limit by one group.
    QTest::newRow("too long") << QString(IntercomUtils::kMaxSnapshotChars + 4, QLatin1Char('A')) << false;
    // The width is one pixel over the limit; the small height keeps the encoded text short.
    QTest::newRow("picture too large") << JpegBase64(IntercomUtils::kMaxSnapshotSide + 1, 8) << false;
}

// Checks the decoder by itself and then the icon that a row really gets: the decoded snapshot or
// the default icon, but not a null image in either case.
void tst_IntercomRows::snapshotsFromOutside()
{
    QFETCH(QString, snapshot);
    QFETCH(bool, decoded);
    QCOMPARE(!IntercomUtils::DecodeSnapshot(snapshot).isNull(), decoded);
    QStandardItemModel model;
    auto *item = new QStandardItem;
    item->setData(snapshot, IntercomUtils::ROLE_SNAPSHOT);
    // Type 4 makes the row fall back to the same file that is loaded below for comparison.
    item->setData(4, IntercomUtils::ROLE_TYPE);
    model.appendRow(item);
    IntercomListDelegate delegate(nullptr, false);
    const QImage fallback(delegate.GenDefaultIconPath(4));
    // Twice: the second paint comes from the cache.
    for (int pass = 0; pass < 2; ++pass) {
        const QImage icon = delegate.GetRowIcon(model.index(0, 0));
        QVERIFY(!icon.isNull());
        // Images of different formats do not compare equal, so the default icon is converted to
        // the row icon's format first. The row must equal it exactly when the snapshot could not
        // be decoded.
        QCOMPARE(icon.size() == fallback.size() && icon == fallback.convertToFormat(icon.format()), !decoded);
    }
}

QTEST_MAIN(tst_IntercomRows)
#include "tst_IntercomRows.moc"
