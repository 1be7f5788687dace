// The camera list's pure parts: the camera item's roles from a server record (typed defaults for
// missing members and members of another type, role 258, empty hosts, the snapshot path kept
// while the address stays, the sort keys in both orders with deleted cameras), the request of
// each category entry with its conflicts and "sortInfo", the membership of pushed cameras per
// filter key, the row delegate's display texts, row heights, the storage-unavailable rule and
// the icon-rectangle role that follows the row's state.

#include <memory>

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <json/json.h>

#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/list/CamListDelegate.h"
#include "apps/camera/list/CamListItem.h"
#include "apps/camera/list/CamListWidget.h"
#include "apps/camera/list/CameraController.h"
#include "core/VTRYJson.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/TestSupport.h"
#include "widget/itemview/BorvListView.h"

using TestSupport::ParseJsonOk;

namespace {

// Turns a JSON value into text so that QCOMPARE can compare two values and print both on a
// mismatch. The result and the expectation in requestParams() both pass through here, and
// Json::Value keeps object members sorted by name, so the member order in the fixture texts does
// not matter.
QString Write(const Json::Value &value)
{
    return QString::fromStdString(VTRYJson::Write(value));
}

// Plain ints, because the sort order columns are ints that also hold -1 for "no order". Qt's two
// values are 0 and 1, so -1 cannot be mistaken for one of them.
const int kAsc = Qt::AscendingOrder;
const int kDesc = Qt::DescendingOrder;

}  // namespace

// QtTest pairs the slots by name: it calls x_data() first and then x() once for each row added
// there. The functions under test are mostly static ones of CamListWidget and CamListDelegate, fed
// with JSON text, so no server connection or visible window is involved.
class tst_CamList : public QObject
{
    Q_OBJECT
private slots:
    // Runs before the other slots. If the check fails here, QtTest runs none of the tests, so a
    // broken environment is not reported as many wrong results.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void itemRoles_data();
    void itemRoles();
    void snapshotPath_data();
    void snapshotPath();
    void orderKeys_data();
    void orderKeys();
    void sortedRows_data();
    void sortedRows();
    void listItemChanges();
    void requestParams_data();
    void requestParams();
    void inEntry_data();
    void inEntry();
    void displayTexts_data();
    void displayTexts();
    void rowHeights_data();
    void rowHeights();
    void storageUnavailable();
    void iconRectFollowsTheRow();
    void defaultIconAtItsSize_data();
    void defaultIconAtItsSize();
};

// A row is a server record, the role to read back and the value that role must hold. The roles are
// cast to int because QtTest insists that a streamed value has exactly the column's type, and an
// enum would not match.
void tst_CamList::itemRoles_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");

    // The record "{}" has no members, so the expected values of these rows are the defaults that
    // FillItem() puts in. They are not uniformly zero: the port becomes 80 and the device type 1.
    QTest::newRow("defaults: id") << "{}" << int(CAM_ROLE_ID) << QVariant(0);
    QTest::newRow("defaults: port 80") << "{}" << int(CAM_ROLE_PORT) << QVariant(80);
    QTest::newRow("defaults: device type 1") << "{}" << int(CAM_ROLE_DEVICE_TYPE) << QVariant(1);
    QTest::newRow("defaults: not enabled") << "{}" << int(CAM_ROLE_ENABLED) << QVariant(false);
    QTest::newRow("defaults: no third stream") << "{}" << int(CAM_ROLE_THIRD_STREAM) << QVariant(false);
    // ownerCrvId decides which id is taken. With owner 0 the camera's own id 7 wins although
    // camIdOnRecServer is present; with owner 3 in the next row the result is 99.
    QTest::newRow("258 own id on the host") << R"({"id":7,"camIdOnRecServer":99,"ownerCrvId":0})" << int(CAM_ROLE_ID_ON_REC) << QVariant(7);
    QTest::newRow("258 id on the recording server") << R"({"id":7,"camIdOnRecServer":99,"ownerCrvId":3})" << int(CAM_ROLE_ID_ON_REC)
                                                    << QVariant(99);
    // The record does carry a host, yet the role must be an empty text for this vendor. The port
    // is still used, as the address key in the next row shows.
    QTest::newRow("Netatmo has no host") << R"({"vendor":"Netatmo","host":"10.0.0.1","port":443})" << int(CAM_ROLE_HOST)
                                         << QVariant(QString());
    QTest::newRow("Netatmo address key") << R"({"vendor":"Netatmo","host":"10.0.0.1","port":443})" << int(CAM_ROLE_ADDRESS_KEY)
                                         << QVariant(QStringLiteral("1:443"));
    QTest::newRow("address key without dots") << R"({"host":"10.0.0.1","port":8080})" << int(CAM_ROLE_ADDRESS_KEY)
                                              << QVariant(QStringLiteral("0010000000001:8080"));
    // 12.5 has an exact float representation, so the comparison needs no tolerance.
    QTest::newRow("volume as a number") << R"({"volume_space":12.5})" << int(CAM_ROLE_VOLUME_SPACE) << QVariant(12.5f);
    // A text where a number belongs reads as the default instead of throwing.
    QTest::newRow("volume as a text") << R"({"volume_space":"12.5"})" << int(CAM_ROLE_VOLUME_SPACE) << QVariant(0.0f);
    // The text "1" is not converted to the number 1. A member of the wrong type counts as missing
    // and gives the default 0.
    QTest::newRow("status of another type") << R"({"camStatus":"1"})" << int(CAM_ROLE_STATUS) << QVariant(0);
    // The two limits have their own switches, and a limit is shown when its switch is true. The
    // line break inside the raw string is plain white space to the JSON parser.
    QTest::newRow("rotation both") << R"({"is_rotated_by_space":true,"rotation_by_space":200,
        "is_rotated_by_date":true,"rotation_by_date":30})" << int(CAM_ROLE_ROTATION) << QVariant(QStringLiteral("200 (GB) / 30 (days)"));
    // The value 200 is present but its switch is missing, which reads as false, so dashes appear
    // instead of the number.
    QTest::newRow("rotation none") << R"({"rotation_by_space":200})" << int(CAM_ROLE_ROTATION) << QVariant(QStringLiteral("-- (GB) / -- (days)"));
    // The roles of one stream property are consecutive: the base role is the first stream, and
    // base + 1 reads stm_info[1]. Inserting another role between them would break this arithmetic.
    QTest::newRow("stream 2 resolution") << R"({"stm_info":[{"resolution":"a"},{"resolution":"b","fps":15}]})" << int(CAM_ROLE_RESOLUTION + 1)
                                         << QVariant(QStringLiteral("b"));
    QTest::newRow("stream 2 fps") << R"({"stm_info":[{"resolution":"a"},{"resolution":"b","fps":15}]})" << int(CAM_ROLE_FPS + 1)
                                  << QVariant(15);
    // Index 2 lies past the end of an array of one, and the role must then hold 0.
    QTest::newRow("stream 3 missing") << R"({"stm_info":[{"fps":1}]})" << int(CAM_ROLE_FPS + 2) << QVariant(0);
    // An object in place of the array is ignored as a whole. Its own "fps" of 1 must not be taken
    // for the first stream's.
    QTest::newRow("streams not an array") << R"({"stm_info":{"fps":1}})" << int(CAM_ROLE_FPS) << QVariant(0);
    // A broken first element does not shift the others: the second stream is still read from index
    // 1 and gives 9.
    QTest::newRow("stream not an object") << R"({"stm_info":[5,{"fps":9}]})" << int(CAM_ROLE_FPS + 1) << QVariant(9);
    // Folding lowers the letters but keeps "ß" as one character and does not expand it to "ss", so
    // the key has the same length as the name.
    QTest::newRow("name key case-folded") << R"({"name":"Straße LOBBY"})" << int(CAM_ROLE_NAME_KEY)
                                          << QVariant(QStringLiteral("straße lobby"));
    // This text does not come from the record. It is stored with the item, where the delegate can
    // read it like the camera's other roles.
    QTest::newRow("constant format") << "{}" << int(CAM_ROLE_OCCUPIED_FORMAT) << QVariant(QStringLiteral("%1 : %2 (%3)"));
}

// Fills a plain QStandardItem and a CamListItem from the same record and reads the same role from
// both, so the two ways of storing roles cannot drift apart. The arguments -1, -1 mean that no
// sort type and no sort order are set.
void tst_CamList::itemRoles()
{
    QFETCH(QString, record);
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    QStandardItem item;
    CamListWidget::FillItem(&item, ParseJsonOk(record), -1, -1);
    QCOMPARE(item.data(role), expected);
    // The list's own rows hold the same.
    CamListItem row;
    CamListWidget::FillItem(&row, ParseJsonOk(record), -1, -1);
    QCOMPARE(row.data(role), expected);
}

// The address is host and port together. The first refill repeats both, and the other two change
// one of them, so a comparison of the host or the port alone would fail a row.
void tst_CamList::snapshotPath_data()
{
    QTest::addColumn<QString>("refill");
    QTest::addColumn<QString>("expected");
    QTest::newRow("same address keeps the old path")
        << R"({"host":"10.0.0.1","port":80,"snapshot_path":"/new.jpg"})" << "/old.jpg";
    QTest::newRow("another port takes the new path")
        << R"({"host":"10.0.0.1","port":81,"snapshot_path":"/new.jpg"})" << "/new.jpg";
    QTest::newRow("another host takes the new path")
        << R"({"host":"10.0.0.2","port":80,"snapshot_path":"/new.jpg"})" << "/new.jpg";
}

void tst_CamList::snapshotPath()
{
    QFETCH(QString, refill);
    QFETCH(QString, expected);
    QStandardItem item;
    CamListWidget::FillItem(&item, ParseJsonOk(R"({"host":"10.0.0.1","port":80,"snapshot_path":"/old.jpg"})"), -1, -1);
    CamListWidget::FillItem(&item, ParseJsonOk(refill), -1, -1);
    QCOMPARE(item.data(CAM_ROLE_SNAPSHOT_PATH).toString(), expected);
}

// The key has three fields: the owning server at five digits, a mark for deleted cameras and the
// id at eight digits. In the first row owner 3, status 1 and id 42 give "00003-0-00000042". The
// padding makes text order equal number order within these widths.
void tst_CamList::orderKeys_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("sortType");
    QTest::addColumn<int>("sortOrder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("unknown order: ascending form") << R"({"id":42,"ownerCrvId":3,"camStatus":1})" << -1 << -1
                                                   << "00003-0-00000042";
    QTest::newRow("ascending deleted") << R"({"id":42,"camStatus":2})" << int(CAM_ROLE_ORDER_KEY) << kAsc << "00000-1-00000042";
    // A descending sort reverses the whole text, so the fields that must not be reversed are
    // turned round beforehand. Server 0 becomes 99999, and a deleted camera gets mark 0 where a
    // normal one gets 1. The id stays as it is and so runs downwards.
    QTest::newRow("descending deleted") << R"({"id":42,"camStatus":2})" << int(CAM_ROLE_ORDER_KEY) << kDesc << "99999-0-00000042";
    QTest::newRow("descending normal") << R"({"id":42,"camStatus":1})" << int(CAM_ROLE_ORDER_KEY) << kDesc << "99999-1-00000042";
    // The widths are minimums. Longer numbers are written in full and not cut, since a cut id
    // could make two cameras share a key.
    QTest::newRow("numbers past their widths")
        << R"({"id":1234567890,"ownerCrvId":123456,"camStatus":1})" << -1 << -1 << "123456-0-1234567890";
    QTest::newRow("zero id") << R"({"id":0,"ownerCrvId":0,"camStatus":2})" << -1 << -1 << "00000-1-00000000";
    // The turned form belongs to the descending sort by this key alone. When the list is sorted by
    // name, the key keeps its ascending form even though the order is descending.
    QTest::newRow("descending by name keeps the ascending form") << R"({"id":42,"ownerCrvId":5,"camStatus":2})"
                                                                 << int(CAM_ROLE_NAME_KEY) << kDesc << "00005-1-00000042";
}

// The sort type and order are arguments of the fill, so a row holds the key that fits the sort it
// was filled for. After a change between the two forms the key has to be written again before
// sorting.
void tst_CamList::orderKeys()
{
    QFETCH(QString, record);
    QFETCH(int, sortType);
    QFETCH(int, sortOrder);
    QFETCH(QString, expected);
    QStandardItem item;
    CamListWidget::FillItem(&item, ParseJsonOk(record), sortType, sortOrder);
    QCOMPARE(item.data(CAM_ROLE_ORDER_KEY).toString(), expected);
}

void tst_CamList::sortedRows_data()
{
    QTest::addColumn<int>("sortOrder");
    QTest::addColumn<bool>("listRows");
    QTest::addColumn<QList<int>>("ids");
    // Servers ascending and deleted cameras last in both orders; ids follow the order.
    QTest::newRow("ascending") << kAsc << false << QList<int>{1, 5, 3, 2, 7};
    // Traced: cameras 5 and 1 have keys starting "99999-1-" and camera 3 one starting "99999-0-",
    // so reversed text order gives 5, 1, 3. Cameras 2 and 7 belong to server 3, whose first field
    // is smaller, and follow with the deleted camera 7 last.
    QTest::newRow("descending") << kDesc << false << QList<int>{5, 1, 3, 2, 7};
    QTest::newRow("ascending, list rows") << kAsc << true << QList<int>{1, 5, 3, 2, 7};
    QTest::newRow("descending, list rows") << kDesc << true << QList<int>{5, 1, 3, 2, 7};
}

// Joins the two halves of the sort: FillItem() writes the keys and the model compares them as
// text. The same order must be passed to both, because a key of one form sorted the other way puts
// deleted cameras first.
void tst_CamList::sortedRows()
{
    QFETCH(int, sortOrder);
    QFETCH(bool, listRows);
    QFETCH(QList<int>, ids);
    // Server 0 has two normal cameras and a deleted one, server 3 one of each. Status 2 marks the
    // deleted ones.
    const char *records[] = {R"({"id":1,"ownerCrvId":0,"camStatus":1})", R"({"id":5,"ownerCrvId":0,"camStatus":1})",
                             R"({"id":3,"ownerCrvId":0,"camStatus":2})", R"({"id":2,"ownerCrvId":3,"camStatus":1})",
                             R"({"id":7,"ownerCrvId":3,"camStatus":2})"};
    QStandardItemModel model;
    for (const char *record : records) {
        // Either kind of item converts to the base pointer. The model takes ownership in
        // appendRow(), so nothing is deleted here.
        QStandardItem *item = listRows ? new CamListItem : new QStandardItem;
        CamListWidget::FillItem(item, ParseJsonOk(record), CAM_ROLE_ORDER_KEY, sortOrder);
        model.appendRow(item);
    }
    // The role has to be set before sort(); by default the model compares the display texts, which
    // these items do not have.
    model.setSortRole(CAM_ROLE_ORDER_KEY);
    model.sort(0, Qt::SortOrder(sortOrder));
    QList<int> got;
    for (int row = 0; row < model.rowCount(); ++row)
        got << model.index(row, 0).data(CAM_ROLE_ID).toInt();
    QCOMPARE(got, ids);
}

// Checks which writes to a list row reach the views as dataChanged. A refill of unchanged records
// should cost no repaint, while a real change must not be lost.
void tst_CamList::listItemChanges()
{
    const char *record = R"({"id":4,"name":"Gate","host":"10.0.0.4","port":80,"camStatus":1})";
    QStandardItemModel model;
    auto *row = new CamListItem;
    CamListWidget::FillItem(row, ParseJsonOk(record), -1, -1);
    row->setText(QStringLiteral("shown"));
    model.appendRow(row);
    // The spy is created after the row was filled and added, so the counts below start from zero
    // and cover later writes alone.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // A refill with the same record and a write of the same value change nothing.
    CamListWidget::FillItem(row, ParseJsonOk(record), -1, -1);
    // Writing an equal value still returns true: the call succeeded, there was just nothing to
    // report.
    QVERIFY(model.setData(row->index(), QStringLiteral("Gate"), CAM_ROLE_NAME));
    QCOMPARE(changed.count(), 0);
    // A new value of a camera role, or one of another type, is reported once each.
    QVERIFY(model.setData(row->index(), QStringLiteral("Dock"), CAM_ROLE_NAME));
    QCOMPARE(changed.count(), 1);
    // The role held the number 4 and now gets the text "4". A comparison that converts between
    // types would call them equal and drop the write, so the type has to be compared as well; the
    // check of userType() below confirms that the text was stored.
    QVERIFY(model.setData(row->index(), QStringLiteral("4"), CAM_ROLE_ID));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(model.index(0, 0).data(CAM_ROLE_NAME).toString(), QStringLiteral("Dock"));
    QCOMPARE(model.index(0, 0).data(CAM_ROLE_ID).userType(), int(QMetaType::QString));
    // Clearing a role leaves it unset; the item's other roles are its own.
    QVERIFY(model.setData(row->index(), QVariant(), CAM_ROLE_HOST));
    // Cleared means an invalid QVariant, not an empty text, so a reader can tell an unset role
    // from an empty host.
    QVERIFY(!model.index(0, 0).data(CAM_ROLE_HOST).isValid());
    QCOMPARE(model.index(0, 0).data(Qt::DisplayRole).toString(), QStringLiteral("shown"));

    // A copy holds every role; changing it leaves the row as it was.
    std::unique_ptr<QStandardItem> copy(row->clone());
    // QStandardItem's own clone() creates a plain QStandardItem, so the type is compared as well
    // as the roles.
    QCOMPARE(copy->type(), row->type());
    QCOMPARE(copy->data(CAM_ROLE_NAME).toString(), QStringLiteral("Dock"));
    QCOMPARE(copy->data(CAM_ROLE_PORT).toInt(), 80);
    QCOMPARE(copy->text(), QStringLiteral("shown"));
    copy->setData(QStringLiteral("Yard"), CAM_ROLE_NAME);
    QCOMPARE(row->data(CAM_ROLE_NAME).toString(), QStringLiteral("Dock"));
    // Three changes in total: the name "Dock", the id as text and the cleared host. The write to
    // the copy adds none, because the copy belongs to no model.
    QCOMPARE(changed.count(), 3);
}

// A row gives the filter already set, the chosen category entry and the sort, then the complete
// request expected from them and whether the entry contradicts the filter.
void tst_CamList::requestParams_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("sortType");
    QTest::addColumn<int>("sortOrder");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("conflict");

    const QString none = R"({"blStatusChecked":false,"camStatus":1})";
    // The entry "-1" stands for the whole category, so the filter passes through unchanged and its
    // check mark stays off.
    QTest::newRow("all entry adds nothing") << none << R"({"category":"cam_status","entry":"-1"})" << -1 << -1
                                            << R"({"blStatusChecked":false,"camStatus":1})" << false;
    // A null entry is accepted like "-1" and adds nothing.
    QTest::newRow("empty entry of the count") << none << "null" << -1 << -1
                                              << R"({"blStatusChecked":false,"camStatus":1})" << false;
    QTest::newRow("status entry") << none << R"({"category":"cam_status","entry":"3"})" << -1 << -1
                                  << R"({"blStatusChecked":true,"camStatus":3})" << false;
    // The entry replaces the filter's value and the clash is only reported: status 3 becomes 1 and
    // the conflict is true. This entry is a number where the rows around it use text, and both
    // forms must work.
    QTest::newRow("status entry against the filter")
        << R"({"blStatusChecked":true,"camStatus":3})" << R"({"category":"cam_status","entry":1})" << -1 << -1
        << R"({"blStatusChecked":true,"camStatus":1})" << true;
    QTest::newRow("status entry agreeing") << R"({"blStatusChecked":true,"camStatus":1})"
                                           << R"({"category":"cam_status","entry":"1"})" << -1 << -1
                                           << R"({"blStatusChecked":true,"camStatus":1})" << false;
    // Groups are the exception: entry 1 replaces group 2 without a conflict, whereas a status or a
    // server that differs in this way reports one.
    QTest::newRow("group entry never conflicts") << R"({"blGroupChecked":true,"groupId":2})"
                                                 << R"({"category":"cam_group","entry":"1"})" << -1 << -1
                                                 << R"({"blGroupChecked":true,"groupId":1})" << false;
    // A device entry is stored as cameraType and switches on two check marks, the device type's as
    // well as the camera type's. The conflict comes from comparing 8 with the filter's 4.
    QTest::newRow("device entry against the camera type")
        << R"({"blCameraTypeChecked":true,"cameraType":4})" << R"({"category":"cam_device","entry":"8"})" << -1 << -1
        << R"({"blCameraTypeChecked":true,"blDeviceTypeChecked":true,"cameraType":8})" << true;
    QTest::newRow("brand entry as text") << R"({"blVendorChecked":false,"vendor":""})"
                                         << R"({"category":"cam_brand","entry":"ONVIF"})" << -1 << -1
                                         << R"({"blVendorChecked":true,"vendor":"ONVIF"})" << false;
    QTest::newRow("brand entry against the vendor") << R"({"blVendorChecked":true,"vendor":"Korvix"})"
                                                    << R"({"category":"cam_brand","entry":"ONVIF"})" << -1 << -1
                                                    << R"({"blVendorChecked":true,"vendor":"ONVIF"})" << true;
    // An owner of -1 means every server, so choosing server 3 narrows the filter and does not
    // contradict it. With owner 5 in the next row it does.
    QTest::newRow("server entry with all servers") << R"({"blServerChecked":true,"ownerCrvId":-1})"
                                                   << R"({"category":"server","entry":"3"})" << -1 << -1
                                                   << R"({"blServerChecked":true,"ownerCrvId":3})" << false;
    QTest::newRow("server entry against the server") << R"({"blServerChecked":true,"ownerCrvId":5})"
                                                     << R"({"category":"server","entry":"3"})" << -1 << -1
                                                     << R"({"blServerChecked":true,"ownerCrvId":3})" << true;
    // Entries as the server sends them: a number beyond a signed integer is still a key, a
    // whole real too; a boolean or a fraction is none.
    QTest::newRow("brand entry beyond a signed integer")
        << R"({"blVendorChecked":false,"vendor":""})" << R"({"category":"cam_brand","entry":18446744073709551615})"
        << -1 << -1 << R"({"blVendorChecked":true,"vendor":"18446744073709551615"})" << false;
    // JSON true must not slip through as the number 1, which would be a valid status.
    QTest::newRow("boolean entry adds nothing") << none << R"({"category":"cam_status","entry":true})" << -1 << -1
                                                << none << false;
    // The key 3.0 is written back as the integer 3, the same request as for the text "3".
    QTest::newRow("whole real entry is a key") << none << R"({"category":"cam_status","entry":3.0})" << -1 << -1
                                               << R"({"blStatusChecked":true,"camStatus":3})" << false;
    // A fraction is refused and not rounded; cutting 3.5 down would ask for status 3, which nobody
    // chose.
    QTest::newRow("fraction entry adds nothing") << none << R"({"category":"cam_status","entry":3.5})" << -1 << -1
                                                 << none << false;
    QTest::newRow("unknown category") << "{}" << R"({"category":"date","entry":"3"})" << -1 << -1 << "{}" << false;
    // "sortInfo" is a field name and a direction joined by a comma. The name key becomes "name",
    // the address key "ip" and the order key "id".
    QTest::newRow("sort by name descending") << "{}" << "null" << int(CAM_ROLE_NAME_KEY) << kDesc << R"({"sortInfo":"name,desc"})"
                                             << false;
    QTest::newRow("sort by address ascending") << "{}" << "null" << int(CAM_ROLE_ADDRESS_KEY) << kAsc << R"({"sortInfo":"ip,asc"})"
                                               << false;
    QTest::newRow("sort by creation order") << "{}" << "null" << int(CAM_ROLE_ORDER_KEY) << kAsc << R"({"sortInfo":"id,asc"})"
                                            << false;
    // Both parts are needed: with a valid sort type but order -1 the member is left out.
    QTest::newRow("sort order unknown") << "{}" << "null" << int(CAM_ROLE_ORDER_KEY) << -1 << "{}" << false;
}

void tst_CamList::requestParams()
{
    QFETCH(QString, filter);
    QFETCH(QString, entry);
    QFETCH(int, sortType);
    QFETCH(int, sortOrder);
    QFETCH(QString, expected);
    QFETCH(bool, conflict);
    // Starts with the opposite of the expected value, so the test passes only if BuildListParams()
    // writes the flag in both cases. A function that set it just on a conflict would fail the rows
    // without one.
    bool gotConflict = !conflict;
    const Json::Value params = CamListWidget::BuildListParams(ParseJsonOk(filter),
                                                              ParseJsonOk(entry), sortType, sortOrder,
                                                              gotConflict);
    // The whole request is compared, so a member added by mistake fails the row as surely as a
    // missing one.
    QCOMPARE(Write(params), Write(ParseJsonOk(expected)));
    QCOMPARE(gotConflict, conflict);
}

// Decides whether a camera pushed by the server belongs to the list on screen. The category entry
// and the filter must both accept it; the rows mostly hold one of them open to test the other.
void tst_CamList::inEntry_data()
{
    QTest::addColumn<QString>("camera");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("expected");

    // The open entry: it accepts the camera, which leaves the decision to the filter.
    const QString all = R"({"entry":"-1"})";
    const QString cam = R"({"id":4,"ownerCrvId":0,"name":"Gate","camStatus":16,"deviceType":4,"vendor":"ONVIF",
        "model":"Generic_ONVIF","host":"10.3.0.14","analyticsType":2,"rec_storage_status":1})";
    QTest::newRow("no filter: all") << cam << all << "cam_status" << "null" << true;
    QTest::newRow("status entry matches") << cam << R"({"entry":"16"})" << "cam_status" << "null" << true;
    QTest::newRow("status entry differs") << cam << R"({"entry":"1"})" << "cam_status" << "null" << false;
    // An entry matches a class of states as well as an exact one: this camera has status 16, and
    // both "16" and "3" accept it. The row before shows that "1" does not.
    QTest::newRow("status class entry") << cam << R"({"entry":"3"})"
                                        << "cam_status"
                                        << "null" << true;
    // Class 1 covers more than status 1: 9 belongs to it here, and 14 does in a filter row further
    // down.
    QTest::newRow("normal class takes activating") << R"({"camStatus":9})"
                                                   << R"({"entry":"1"})"
                                                   << "cam_status"
                                                   << "null" << true;
    QTest::newRow("device entry") << cam << R"({"entry":"4"})" << "cam_device" << "null" << true;
    QTest::newRow("brand entry") << cam << R"({"entry":"Korvix"})" << "cam_brand" << "null" << false;
    QTest::newRow("server entry") << cam << R"({"entry":"3"})" << "server" << "null" << false;
    QTest::newRow("unknown group entry") << cam << R"({"entry":"9"})" << "cam_group" << "null" << false;
    QTest::newRow("status class disconnected") << cam << all << "cam_status"
                                               << R"({"blStatusChecked":true,"camStatus":3})" << true;
    QTest::newRow("status class normal") << cam << all << "cam_status" << R"({"blStatusChecked":true,"camStatus":1})"
                                         << false;
    // The value counts only while its check mark is set. Status 1 would refuse this camera, as the
    // row before shows, but unchecked it is ignored.
    QTest::newRow("status unchecked ignores its value") << cam << all << "cam_status"
                                                        << R"({"blStatusChecked":false,"camStatus":1})" << true;
    QTest::newRow("status class others") << R"({"camStatus":13})" << all << "cam_status"
                                         << R"({"blStatusChecked":true,"camStatus":12})" << true;
    QTest::newRow("status normal takes stopping") << R"({"camStatus":14})" << all << "cam_status"
                                                  << R"({"blStatusChecked":true,"camStatus":1})" << true;
    QTest::newRow("keyword any case in the host") << cam << all << "cam_status"
                                                  << R"({"blKeywordChecked":true,"keyword":"10.3"})" << true;
    // The keyword is searched in several members and without regard to case: "generic" is found in
    // the model "Generic_ONVIF".
    QTest::newRow("keyword in the model") << cam << all << "cam_status"
                                          << R"({"blKeywordChecked":true,"keyword":"generic"})" << true;
    QTest::newRow("keyword missing") << cam << all << "cam_status" << R"({"blKeywordChecked":true,"keyword":"dock"})"
                                     << false;
    QTest::newRow("vendor and model") << cam << all << "cam_status"
                                      << R"({"blVendorChecked":true,"vendor":"ONVIF","model":"Generic_ONVIF"})" << true;
    // Unlike the keyword, the model has to match exactly, so a difference in case is enough to
    // refuse the camera.
    QTest::newRow("model differs in case") << cam << all << "cam_status"
                                           << R"({"blVendorChecked":true,"vendor":"ONVIF","model":"generic_onvif"})"
                                           << false;
    QTest::newRow("analytics") << cam << all << "cam_status"
                               << R"({"blAnalyticsTypeChecked":true,"analyticsType":1})" << false;
    QTest::newRow("storage") << cam << all << "cam_status"
                             << R"({"blRecStorageStatusChecked":true,"rec_storage_status":1})" << true;
    QTest::newRow("camera type") << cam << all << "cam_status"
                                 << R"({"blDeviceTypeChecked":true,"blCameraTypeChecked":true,"cameraType":4})" << true;
    QTest::newRow("device video server") << cam << all << "cam_status"
                                         << R"({"blDeviceTypeChecked":true,"deviceType":2})" << false;
    // The filter's deviceType is a class and not the camera's own number: this camera has
    // deviceType 4 and is accepted under 1 but refused under 2. Its exact number is compared
    // through cameraType, two rows up.
    QTest::newRow("device IP camera") << cam << all << "cam_status" << R"({"blDeviceTypeChecked":true,"deviceType":1})"
                                      << true;
    // Membership of a group cannot be read from the camera record. Without the list that would
    // tell, the answer is no, and the same holds for layouts in the next row.
    QTest::newRow("group without source list") << cam << all << "cam_status"
                                               << R"({"blGroupChecked":true,"groupId":1})" << false;
    QTest::newRow("layout without layouts") << cam << all << "cam_status" << R"({"blLayoutChecked":true,"layout":1})"
                                            << false;
    QTest::newRow("server: host camera off a central host") << cam << all << "cam_status"
                                                            << R"({"blServerChecked":true,"ownerCrvId":0})" << true;
    // Even the filter for all servers refuses this camera, because the test does not run as a
    // central host and owner 3 is then not accepted. The host's own camera, with owner 0, passes
    // in the row above.
    QTest::newRow("server: recording-server camera off a central host")
        << R"({"id":4,"ownerCrvId":3})" << all << "cam_status" << R"({"blServerChecked":true,"ownerCrvId":-1})" << false;
}

void tst_CamList::inEntry()
{
    QFETCH(QString, camera);
    QFETCH(QString, entry);
    QFETCH(QString, category);
    QFETCH(QString, filter);
    QFETCH(bool, expected);
    // Kept in a local variable because a pointer to it is passed on. The text "null" stands for no
    // filter and becomes a null pointer, which is a different case from an empty filter object.
    const Json::Value filterValue = ParseJsonOk(filter);
    QCOMPARE(CamListWidget::IsCameraInEntry(ParseJsonOk(camera), ParseJsonOk(entry),
                                            category, filterValue.isNull() ? nullptr : &filterValue),
             expected);
}

// One table serves several text functions. The first column picks the function, and the columns
// that function does not use hold 0 or an empty text.
void tst_CamList::displayTexts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("fps");
    QTest::addColumn<QString>("expected");
    // With flag 1 the stored vendor and model are not shown, although both are present.
    QTest::newRow("model unknown flags") << "model" << 1 << "Korvix" << "KX" << 0 << "Unknown";
    QTest::newRow("model both empty") << "model" << 0 << "" << "" << 0 << "Unknown";
    // Vendor and model are joined with a space even if the model is empty, so the expected text
    // ends in one.
    QTest::newRow("model only vendor") << "model" << 0 << "Korvix" << "" << 0 << "Korvix ";
    // The vendor "User" replaces the whole text; the model "Custom" does not appear.
    QTest::newRow("model user define") << "model" << 0 << "User" << "Custom" << 0 << "User Define";
    QTest::newRow("model onvif full") << "model" << 0 << "ONVIF" << "Generic_ONVIF" << 0 << "ONVIF All functions";
    QTest::newRow("model onvif streaming") << "model" << 0 << "ONVIF" << "Other" << 0 << "ONVIF Streaming only";
    // The special texts need the exact spelling "ONVIF". In lower case the vendor is treated like
    // an ordinary one and the model is shown as it is.
    QTest::newRow("model lower-case onvif") << "model" << 0 << "onvif" << "Generic_ONVIF" << 0 << "onvif Generic_ONVIF";
    QTest::newRow("video unknown") << "video" << 1 << "" << "H.264" << 0 << "Unknown";
    QTest::newRow("video as is") << "video" << 0 << "" << "H.264" << 0 << "H.264";
    QTest::newRow("resolution unknown") << "resolution" << 1 << "" << "1920x1080" << 0 << "Unknown";
    // The user-defined case is tested before the flags: the same flags and rate give "--" here and
    // "Unknown" for another vendor in the next row.
    QTest::newRow("fps user defined") << "fps" << 1 << "User" << "" << 30 << "--";
    QTest::newRow("fps unknown") << "fps" << 1 << "Korvix" << "" << 30 << "Unknown";
    QTest::newRow("fps zero") << "fps" << 0 << "Korvix" << "" << 0 << "--";
    QTest::newRow("fps value") << "fps" << 0 << "Korvix" << "" << 25 << "25";
    QTest::newRow("server listed") << "server" << 0 << "" << "Lobby NVR" << 0 << "[Lobby NVR]";
    QTest::newRow("server not listed") << "server" << 0 << "" << "" << 0 << "[Unknown]";
}

// The last branch takes the remaining kind, "fps". GetDisplayFps() gets a yes or no for the vendor
// "User" and not the vendor's name.
void tst_CamList::displayTexts()
{
    QFETCH(QString, kind);
    QFETCH(int, flags);
    QFETCH(QString, vendor);
    QFETCH(QString, value);
    QFETCH(int, fps);
    QFETCH(QString, expected);
    QString got;
    if (kind == QLatin1String("model"))
        got = CamListDelegate::GetDisplayVendorModel(flags, vendor, value);
    else if (kind == QLatin1String("video"))
        got = CamListDelegate::GetDisplayVideoFormat(flags, value);
    else if (kind == QLatin1String("resolution"))
        got = CamListDelegate::GetDisplayResolution(flags, value);
    else if (kind == QLatin1String("server"))
        got = CamListDelegate::GetDisplayServer(value);
    else
        got = CamListDelegate::GetDisplayFps(flags, vendor == QLatin1String("User"), fps);
    QCOMPARE(got, expected);
}

void tst_CamList::rowHeights_data()
{
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<bool>("thirdStream");
    QTest::addColumn<int>("height");
    // The third stream is set here on purpose: a collapsed row has the same height with or without
    // it.
    QTest::newRow("collapsed") << false << true << 68;
    // The client's skin: 4 px above and below the texts, 28 px lines, 32 + 1 px table rows.
    QTest::newRow("two streams") << true << false << 347;
    // One more stream adds one table row of 32 + 1 px: 347 + 33 = 380.
    QTest::newRow("three streams") << true << true << 380;
}

// Checks the height twice, from the static function and through sizeHint(). The second way shows
// that the delegate reads the expanded state and the third stream from the item's roles.
void tst_CamList::rowHeights()
{
    QFETCH(bool, expanded);
    QFETCH(bool, thirdStream);
    QFETCH(int, height);
    QCOMPARE(CamListDelegate::RowHeight(expanded, thirdStream), height);
    QStandardItemModel model;
    auto *item = new QStandardItem;
    // The expanded state is stored in the item under this role; a different number here would
    // leave the row collapsed for the delegate.
    item->setData(expanded, Qt::UserRole + 5555);
    item->setData(thirdStream, CAM_ROLE_THIRD_STREAM);
    model.appendRow(item);
    CamListDelegate delegate(nullptr, nullptr);
    QCOMPARE(delegate.sizeHint(QStyleOptionViewItem(), model.index(0, 0)).height(), height);
}

// The first argument decides: 1 means unavailable with either second value, while 0 and 2 do not.
void tst_CamList::storageUnavailable()
{
    QVERIFY(CamListDelegate::IsStorageUnavailable(1, 0));
    QVERIFY(CamListDelegate::IsStorageUnavailable(1, 3));
    QVERIFY(!CamListDelegate::IsStorageUnavailable(0, 0));
    QVERIFY(!CamListDelegate::IsStorageUnavailable(2, 0));
}

// The icon after the status leaves its rectangle in role 304 for the tooltip; once the camera
// recovers, the rectangle (and with it the tooltip) goes.
void tst_CamList::iconRectFollowsTheRow()
{
    // The roles are set by hand instead of through FillItem(), including the three format texts,
    // because the delegate takes those from the item too.
    QStandardItemModel model;
    auto *item = new QStandardItem;
    item->setData(QStringLiteral("Gate"), CAM_ROLE_NAME);
    item->setData(15, CAM_ROLE_STATUS);
    item->setData(0, CAM_ROLE_STATUS_FLAGS);
    item->setData(QStringLiteral("%1:%2"), CAM_ROLE_ADDRESS_FORMAT);
    item->setData(QStringLiteral("%1 : %2 (%3)"), CAM_ROLE_OCCUPIED_FORMAT);
    item->setData(QStringLiteral("[%1]"), CAM_ROLE_SERVER_FORMAT);
    model.appendRow(item);
    BorvListView view;
    view.setModel(&model);
    CameraController controller;
    CamListDelegate delegate(nullptr, &controller);
    view.SetItemDelegate(&delegate);
    delegate.SetListView(&view);
    view.resize(800, 200);

    // Paints one collapsed row of 68 px at the origin, so the rectangle the delegate stores is in
    // the same coordinates as the row. The painter is declared after the image and therefore ends
    // before the image is destroyed.
    auto paint = [&] {
        QImage image(800, 68, QImage::Format_ARGB32);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 800, 68);
        delegate.paint(&painter, option, model.index(0, 0));
    };
    // Painting writes to the model here: the tip rectangle does not exist until the row has been
    // drawn once, so the tooltip checks have to come after it.
    paint();
    const QRect rect = model.index(0, 0).data(CAM_ROLE_TIP_RECT).toRect();
    QVERIFY(rect.isValid());
    QVERIFY(delegate.IsShowCustomTip(model.index(0, 0), rect.center()));
    QVERIFY(delegate.GetCustomTip(model.index(0, 0), rect.center()).contains(QStringLiteral("IP address")));
    // A point 5 px beyond the corner must give an empty text; the tip belongs to the icon and not
    // to the row.
    QCOMPARE(delegate.GetCustomTip(model.index(0, 0), rect.bottomRight() + QPoint(5, 5)), QString());

    item->setData(1, CAM_ROLE_STATUS);
    paint();
    // The role must be unset and not merely left alone. With the old rectangle still stored, the
    // healthy camera would go on showing the error tip at that place.
    QVERIFY(!model.index(0, 0).data(CAM_ROLE_TIP_RECT).isValid());
    QVERIFY(!delegate.IsShowCustomTip(model.index(0, 0), rect.center()));

    // Unstable: the troubleshooting icon with the image-quality hint.
    item->setData(0x80, CAM_ROLE_STATUS_FLAGS);
    // The status is still 1, so it is the flag 0x80 alone that brings the icon back, now with a
    // different text.
    paint();
    const QRect unstable = model.index(0, 0).data(CAM_ROLE_TIP_RECT).toRect();
    QVERIFY(unstable.isValid());
    QVERIFY(delegate.GetCustomTip(model.index(0, 0), unstable.center()).contains(QStringLiteral("image quality")));
}

namespace {
// Paints a row's snapshot place alone.
class IconProbe : public CamListDelegate
{
public:
    // The using-declaration below puts the inherited DrawIcon() into the public part, so a test
    // can call it without painting a whole row.
    IconProbe(CameraController *controller) : CamListDelegate(nullptr, controller) {}
    using CamListDelegate::DrawIcon;
};
}  // namespace

void tst_CamList::defaultIconAtItsSize_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("disconnected") << 15;
    QTest::newRow("disabled") << 7;
}

// A camera without a snapshot shows its small default icon at the icon's own size in the middle
// of the place, not stretched over it.
void tst_CamList::defaultIconAtItsSize()
{
    QFETCH(int, status);
    QStandardItemModel model;
    auto *item = new QStandardItem;
    // The status is the one role set. With no snapshot path there is no picture to load, and the
    // default icon for the status is drawn.
    item->setData(status, CAM_ROLE_STATUS);
    model.appendRow(item);
    CameraController controller;
    IconProbe delegate(&controller);
    const QRect place(10, 7, 96, 54);
    QImage image(120, 68, QImage::Format_ARGB32);
    // A new QImage has undefined contents. White also serves as the mark for "not painted" in the
    // check of the background below.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        delegate.DrawIcon(&painter, place, model.index(0, 0));
    }
    // The top left pixel is taken as the background that DrawIcon() lays over the place. The other
    // three corners must match it, which a picture stretched over the place could not be relied on
    // to do.
    const QRgb background = image.pixel(place.topLeft());
    QVERIFY(background != qRgb(255, 255, 255));
    for (const QPoint &corner : {place.topRight(), place.bottomLeft(), place.bottomRight()})
        QCOMPARE(image.pixel(corner), background);
    // The pixels the icon changed lie in one square of the icon's size around the middle.
    const QRect drawn = TestSupport::ChangedRect(image, place, background);
    // Without this check an icon that was not drawn at all would pass the size limit that follows.
    QVERIFY(!drawn.isEmpty());
    QVERIFY2(drawn.width() <= 16 && drawn.height() <= 16,
             qPrintable(QStringLiteral("%1x%2").arg(drawn.width()).arg(drawn.height())));
    // The middle of the place is (57, 33) in whole pixels. The tolerance of 8 allows for an icon
    // whose visible part does not fill its square evenly.
    QVERIFY(qAbs(drawn.center().x() - place.center().x()) <= 8);
    QVERIFY(qAbs(drawn.center().y() - place.center().y()) <= 8);
}

// Supplies main() with an application object, which the list view and the painting need. The moc
// output is included below because the class with Q_OBJECT is declared in this source file and not
// in a header.
QTEST_MAIN(tst_CamList)
#include "tst_CamList.moc"
