// The camera list's own rows (CamListItem, as CamListWidget::FillItems makes them) against plain
// QStandardItems filled by setData from the same records: every camera role of every row with
// the same type and value, the same order after the list's sort and the model's, the same rows
// through a role filter, the same selection, and the same roles after writes and refills (the
// status flags a command marks, the painters' tip rectangle, the snapshot path kept while the
// address stays).

#include <algorithm>
#include <memory>

#include <QImage>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QtTest>

#include <json/json.h>

#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/list/CamListDelegate.h"
#include "apps/camera/list/CamListItem.h"
#include "apps/camera/list/CamListWidget.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/itemview/BorvListDelegate.h"
#include "widget/itemview/BorvListView.h"

using TestSupport::ParseJsonOk;

namespace {

// Held as ints because the test columns and the fill functions take ints, where -1 means no order.
// Qt's ascending order is 0, so a given order has to be tested with >= 0, not for being non-zero.
const int kAsc = Qt::AscendingOrder;
const int kDesc = Qt::DescendingOrder;

// Records of every member the rows read, hostile ones among them (members of another type, a
// Netatmo camera with a host, streams that are not objects, a record that is not an object).
const char *const kRecords[] = {
    R"({"id":12,"name":"Lobby","host":"10.0.0.12","port":80,"vendor":"Korvix","model":"KX-210","ownerCrvId":0,
        "camIdOnRecServer":512,"camStatus":1,"status_flags":0,"recStatus":6,"enabled":true,"volume_space":12.5,
        "type":3,"audioType":2,"is_rotated_by_space":true,"rotation_by_space":200,"is_rotated_by_date":true,
        "rotation_by_date":30,"camRecShare":"share","camRecVolume":"/volume1","stm_info":[{"resolution":"1920x1080",
        "fps":30},{"resolution":"640x480","fps":15},{"resolution":"320x240","fps":5}],"audioOut":true,"presetNum":4,
        "ptzCap":7,"snapshot_path":"/snap/12.jpg","blDisableRec":false,"update_time":1700000000,
        "camRecStorageStatus":1,"camRecShareMountType":2,"enableMulticast":true,"blPtzShowIcon":true,"privilege":3,
        "DINum":2,"DONum":1,"blThirdStream":true,"stmFisheyeType":1,"deviceType":4})",
    // The same limits as the first, of other values: a row reads its own.
    R"({"id":8,"name":"Dock","host":"10.0.0.8","is_rotated_by_space":true,"rotation_by_space":100,
        "is_rotated_by_date":true,"rotation_by_date":30,"camStatus":1})",
    R"({"id":3,"name":"straße Nord","host":"192.168.1.3","port":8080,"vendor":"ONVIF","ownerCrvId":2,
        "camIdOnRecServer":77,"camStatus":2,"status_flags":128,"stm_info":[{"resolution":"a"}]})",
    R"({"id":40,"name":"yard","host":"cam.example","port":443,"vendor":"Netatmo","camStatus":7,
        "stm_info":{"fps":1}})",
    R"({"id":"9","name":5,"host":["x"],"port":"80","volume_space":"12.5","camStatus":"1","enabled":1,
        "stm_info":[5,{"fps":"9","resolution":3}],"deviceType":null})",
    R"({"id":7,"name":"Lobby","host":"10.0.0.7","port":80,"ownerCrvId":2,"camStatus":1,"type":99,"audioType":6})",
    R"({"id":-4,"name":"","ownerCrvId":-1,"camStatus":2})",
    R"({})",
    R"([1,2,3])",
};

// Parses the texts anew on every call, so a test gets records of its own. The texts are read as
// UTF-8 because one name holds a non-ASCII letter.
RecordPtrList StoreRecords()
{
    RecordPtrList records;
    for (const char *text : kRecords) {
        auto record = QSharedPointer<Record>::create();
        record->data = ParseJsonOk(QString::fromUtf8(text));
        records.append(record);
    }
    return records;
}

// The list's rows of the records, put in at once as the list puts them.
void FillListModel(QStandardItemModel &model, const RecordPtrList &records, int fillType, int fillOrder,
                   int sortRole, int sortOrder)
{
    // The sort role and order go to FillItems, and the model's own sort is not called, so the row
    // order seen afterwards is the one the list's code produced. The model takes ownership of the
    // appended items.
    model.invisibleRootItem()->appendRows(
        CamListWidget::FillItems(records, fillType, fillOrder, sortRole, sortOrder));
}

// Plain items filled one by one, then sorted by the model itself.
void FillPlainModel(QStandardItemModel &model, const RecordPtrList &records, int fillType, int fillOrder,
                    int sortRole, int sortOrder)
{
    // The items are appended in record order, so the sort below starts from the same sequence that
    // FillItems receives. The model owns the items once they are appended.
    for (const QSharedPointer<Record> &record : records) {
        auto *item = new QStandardItem;
        CamListWidget::FillItem(item, record->data, fillType, fillOrder);
        model.appendRow(item);
    }
    // The role has to be set before the sort, as sort() compares by the role in force at that
    // moment. With either argument at -1 the rows keep the record order.
    if (sortRole >= 0 && sortOrder >= 0) {
        model.setSortRole(sortRole);
        model.sort(0, Qt::SortOrder(sortOrder));
    }
}

// Why two values of a role differ, or "" when they hold the same type and value.
QString Difference(const QVariant &got, const QVariant &expected)
{
    // The type is compared apart from the value because QVariant finds numbers of different types
    // equal, such as a float 12.5 and a double 12.5. Two invalid values count as the same.
    if (got.isValid() != expected.isValid() || got.userType() != expected.userType() || got != expected) {
        // All four texts go into one arg() call, which replaces the markers in a single pass. Some
        // roles hold texts such as "%1:%2", and with chained calls the markers inside such a value
        // would be filled by the next argument.
        return QStringLiteral("%1 (%2) against %3 (%4)")
            .arg(got.toString(), QString::fromLatin1(got.typeName()), expected.toString(),
                 QString::fromLatin1(expected.typeName()));
    }
    return QString();
}

// Every camera role, the display role and one past the camera roles, of two indexes.
QString RowDifference(const QModelIndex &got, const QModelIndex &expected)
{
    // The two extra roles check that both kinds of row also agree outside the camera range. The
    // loop below walks the numbers from CAM_ROLE_ID to CAM_ROLE_DEVICE_TYPE, so a role added
    // beyond that end is compared only if the bound moves with it.
    QList<int> roles{Qt::DisplayRole, CAM_ROLE_DEVICE_TYPE + 1};
    for (int role = CAM_ROLE_ID; role <= CAM_ROLE_DEVICE_TYPE; ++role)
        roles << role;
    for (int role : roles) {
        const QString difference = Difference(got.data(role), expected.data(role));
        if (!difference.isEmpty())
            return QStringLiteral("role %1: %2").arg(role).arg(difference);
    }
    return QString();
}

// The ids in row order, for a source model or a filter on one. An id that cannot be read as a
// number gives 0, so several rows may show 0: here the record with the id "9" as text, the empty
// object and the array.
QList<int> Ids(const QAbstractItemModel &model)
{
    QList<int> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.index(row, 0).data(CAM_ROLE_ID).toInt();
    return ids;
}

}  // namespace

// QtTest runs the private slots in the order they are declared. A slot whose name ends in _data is
// not a test: it is called before the slot of the same name, which then runs once for each row it
// added.
class tst_CamListItem : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // If this check fails, QtTest does not go on to the test functions, and the store below is
        // not initialised either.
        QVERIFY(InitKitTestEnv());
        GlobalStore::InitGlobalStore();
    }

    void rolesOfAFullRecord_data();
    void rolesOfAFullRecord();
    void sameRowsAsPlainItems_data();
    void sameRowsAsPlainItems();
    void sameFilterAndSelection_data();
    void sameFilterAndSelection();
    void writesAndRefills_data();
    void writesAndRefills();
    void paintsAsPlainItems_data();
    void paintsAsPlainItems();
};

void tst_CamListItem::rolesOfAFullRecord_data()
{
    // Each role of the first record, in the type its readers take.
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");
    // The implicit conversion to QVariant fixes the expected type from the literal, and the test
    // compares types too: 12.5f expects a float, true a bool and 0 an int. Writing 12.5 instead
    // would make the volume row fail.
    const auto row = [](const char *name, int role, const QVariant &value) {
        QTest::newRow(name) << role << value;
    };
    row("id", CAM_ROLE_ID, 12);
    // The record gives camIdOnRecServer as 512, yet 12 is expected: with an ownerCrvId of 0 this
    // role holds the camera's own id.
    row("id on the recording server", CAM_ROLE_ID_ON_REC, 12);
    row("name", CAM_ROLE_NAME, QStringLiteral("Lobby"));
    row("host", CAM_ROLE_HOST, QStringLiteral("10.0.0.12"));
    row("address key", CAM_ROLE_ADDRESS_KEY, QStringLiteral("0010000000012:80"));
    row("port", CAM_ROLE_PORT, 80);
    row("volume space", CAM_ROLE_VOLUME_SPACE, 12.5f);
    row("owner", CAM_ROLE_OWNER_CRV_ID, 0);
    row("recording status", CAM_ROLE_REC_STATUS, 6);
    row("status", CAM_ROLE_STATUS, 1);
    row("enabled", CAM_ROLE_ENABLED, true);
    row("status flags", CAM_ROLE_STATUS_FLAGS, 0);
    row("address format", CAM_ROLE_ADDRESS_FORMAT, QStringLiteral("%1:%2"));
    row("occupied format", CAM_ROLE_OCCUPIED_FORMAT, QStringLiteral("%1 : %2 (%3)"));
    row("server format", CAM_ROLE_SERVER_FORMAT, QStringLiteral("[%1]"));
    row("vendor", CAM_ROLE_VENDOR, QStringLiteral("Korvix"));
    row("model", CAM_ROLE_MODEL, QStringLiteral("KX-210"));
    row("video codec", CAM_ROLE_VIDEO_CODEC, QStringLiteral("H.264"));
    row("audio codec", CAM_ROLE_AUDIO_CODEC, QStringLiteral("G711"));
    row("rotation", CAM_ROLE_ROTATION, QStringLiteral("200 (GB) / 30 (days)"));
    row("recording share", CAM_ROLE_REC_SHARE, QStringLiteral("share"));
    row("recording volume", CAM_ROLE_REC_VOLUME, QStringLiteral("/volume1"));
    row("resolution 1", CAM_ROLE_RESOLUTION, QStringLiteral("1920x1080"));
    row("resolution 2", CAM_ROLE_RESOLUTION + 1, QStringLiteral("640x480"));
    row("resolution 3", CAM_ROLE_RESOLUTION + 2, QStringLiteral("320x240"));
    row("fps 1", CAM_ROLE_FPS, 30);
    row("fps 2", CAM_ROLE_FPS + 1, 15);
    row("fps 3", CAM_ROLE_FPS + 2, 5);
    row("audio out", CAM_ROLE_AUDIO_OUT, true);
    row("presets", CAM_ROLE_PRESET_NUM, 4);
    row("ptz capability", CAM_ROLE_PTZ_CAP, 7);
    row("snapshot path", CAM_ROLE_SNAPSHOT_PATH, QStringLiteral("/snap/12.jpg"));
    row("recording disabled", CAM_ROLE_REC_DISABLED, false);
    // The owner comes first in five digits and the id last in eight, so text order follows the
    // numbers: id 8 sorts before id 12 within one owner.
    row("order key", CAM_ROLE_ORDER_KEY, QStringLiteral("00000-0-00000012"));
    row("update time", CAM_ROLE_UPDATE_TIME, 1700000000);
    row("storage status", CAM_ROLE_STORAGE_STATUS, 1);
    row("mount type", CAM_ROLE_MOUNT_TYPE, 2);
    row("multicast", CAM_ROLE_MULTICAST, true);
    row("ptz icon", CAM_ROLE_PTZ_ICON, true);
    // The key is the name in lower case, so a sort by it puts "yard" and "Lobby" in alphabetical
    // order whatever their capitals.
    row("name key", CAM_ROLE_NAME_KEY, QStringLiteral("lobby"));
    row("privilege", CAM_ROLE_PRIVILEGE, 3);
    row("inputs", CAM_ROLE_DI_NUM, 2);
    row("outputs", CAM_ROLE_DO_NUM, 1);
    row("third stream", CAM_ROLE_THIRD_STREAM, true);
    row("fisheye type", CAM_ROLE_FISHEYE_TYPE, 1);
    row("device type", CAM_ROLE_DEVICE_TYPE, 4);
    // The roles a fill leaves unset.
    row("after the inputs", CAM_ROLE_DI_NUM + 1, QVariant());
    row("after the outputs", CAM_ROLE_DO_NUM + 1, QVariant());
    row("two after the outputs", CAM_ROLE_DO_NUM + 2, QVariant());
    row("tip rectangle", CAM_ROLE_TIP_RECT, QVariant());
}

// Checks both kinds of item against literal values. The other tests mostly compare one kind with
// the other, which alone would not notice a role that is wrong in both.
void tst_CamListItem::rolesOfAFullRecord()
{
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    RecordPtrList records = StoreRecords().mid(0, 1);
    QStandardItemModel list;
    FillListModel(list, records, -1, -1, -1, -1);
    // This item may live on the stack because it is not given to a model; a model would delete it
    // as its own.
    QStandardItem plain;
    CamListWidget::FillItem(&plain, records.first()->data, -1, -1);
    QCOMPARE(Difference(list.index(0, 0).data(role), expected), QString());
    QCOMPARE(Difference(plain.data(role), expected), QString());
}

void tst_CamListItem::sameRowsAsPlainItems_data()
{
    QTest::addColumn<int>("fillType");
    QTest::addColumn<int>("fillOrder");
    QTest::addColumn<int>("sortRole");
    QTest::addColumn<int>("sortOrder");
    // A streamed value must have exactly the type its column was declared with, hence this int and
    // the int() casts around the role constants in the rows below.
    const int order = CAM_ROLE_ORDER_KEY;
    QTest::newRow("record order") << -1 << -1 << -1 << -1;
    QTest::newRow("creation order ascending") << order << kAsc << order << kAsc;
    QTest::newRow("creation order descending") << order << kDesc << order << kDesc;
    // The fill order and the sort order are separate arguments, and here they disagree, so a sort
    // that took its direction from the fill order would show.
    QTest::newRow("filled ascending, sorted descending") << order << kAsc << order << kDesc;
    QTest::newRow("name ascending") << int(CAM_ROLE_NAME_KEY) << kAsc << int(CAM_ROLE_NAME_KEY) << kAsc;
    QTest::newRow("name descending") << int(CAM_ROLE_NAME_KEY) << kDesc << int(CAM_ROLE_NAME_KEY) << kDesc;
    QTest::newRow("address ascending")
        << int(CAM_ROLE_ADDRESS_KEY) << kAsc << int(CAM_ROLE_ADDRESS_KEY) << kAsc;
    QTest::newRow("address descending")
        << int(CAM_ROLE_ADDRESS_KEY) << kDesc << int(CAM_ROLE_ADDRESS_KEY) << kDesc;
    // A role no row holds: the sort keeps the records' order.
    QTest::newRow("a role of none") << -1 << -1 << int(CAM_ROLE_TIP_RECT) << kAsc;
}

void tst_CamListItem::sameRowsAsPlainItems()
{
    QFETCH(int, fillType);
    QFETCH(int, fillOrder);
    QFETCH(int, sortRole);
    QFETCH(int, sortOrder);
    const RecordPtrList records = StoreRecords();
    QStandardItemModel list;
    QStandardItemModel plain;
    FillListModel(list, records, fillType, fillOrder, sortRole, sortOrder);
    FillPlainModel(plain, records, fillType, fillOrder, sortRole, sortOrder);

    // Nine records must give nine rows, so the record that is an array and the empty object get a
    // row too. The cast makes both sides int, as QCOMPARE needs equal types.
    QCOMPARE(list.rowCount(), int(sizeof(kRecords) / sizeof(kRecords[0])));
    // Ties matter here: ids 12 and 7 have the same name key, and both models must put them in the
    // same order in either direction. Rows that share the id 0 look alike in this check and are
    // told apart by the role comparison below.
    QCOMPARE(Ids(list), Ids(plain));
    for (int row = 0; row < list.rowCount(); ++row) {
        // Without this check the comparison would also pass if FillItems returned plain items.
        QVERIFY(list.item(row)->type() == CamListItem::kType);
        const QString difference = RowDifference(list.index(row, 0), plain.index(row, 0));
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("row %1, %2").arg(row).arg(difference)));
    }
    // The rows' copies hold the same.
    for (int row = 0; row < list.rowCount(); ++row) {
        // The pointer owns the copy until release() hands it to the model, which deletes it at the
        // end of the round. The copy is read through a model index, as the views read it, and
        // compared with the plain row rather than with its source.
        std::unique_ptr<QStandardItem> copy(list.item(row)->clone());
        QStandardItemModel copies;
        copies.appendRow(copy.release());
        const QString difference = RowDifference(copies.index(0, 0), plain.index(row, 0));
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("copy of row %1, %2").arg(row).arg(difference)));
    }
}

// The ids are expected in record order, as nothing is sorted here. Every row must let at least one
// record through, because the test marks the first row that passed and reads ids.first().
void tst_CamListItem::sameFilterAndSelection_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("vendor") << int(CAM_ROLE_VENDOR) << "^ONVIF$" << QList<int>{3};
    QTest::newRow("deleted status") << int(CAM_ROLE_STATUS) << "^2$" << QList<int>{3, -4};
    // The capitals of "straße Nord" are lowered but its ß stays, so the pattern has to spell it
    // with ß and not with ss.
    QTest::newRow("name key folded") << int(CAM_ROLE_NAME_KEY) << "^(lobby|straße nord)$"
                                     << QList<int>{12, 3, 7};
    QTest::newRow("address key") << int(CAM_ROLE_ADDRESS_KEY) << ":443$" << QList<int>{40};
    // Id 40 is listed although its record has a host: its vendor is Netatmo, and its host role is
    // empty. The first 0 is the record whose host is an array; the last two are the empty object
    // and the array record.
    QTest::newRow("no host") << int(CAM_ROLE_HOST) << "^$" << QList<int>{40, 0, -4, 0, 0};
    QTest::newRow("order key of server 2") << int(CAM_ROLE_ORDER_KEY) << "^00002-" << QList<int>{3, 7};
    // The filter matches against the text of the value, and a bool reads as "true".
    QTest::newRow("third stream") << int(CAM_ROLE_THIRD_STREAM) << "^true$" << QList<int>{12};
}

void tst_CamListItem::sameFilterAndSelection()
{
    QFETCH(int, role);
    QFETCH(QString, pattern);
    QFETCH(QList<int>, ids);
    const RecordPtrList records = StoreRecords();
    QStandardItemModel list;
    QStandardItemModel plain;
    FillListModel(list, records, -1, -1, -1, -1);
    FillPlainModel(plain, records, -1, -1, -1, -1);
    QSortFilterProxyModel listFilter;
    QSortFilterProxyModel plainFilter;
    listFilter.setSourceModel(&list);
    plainFilter.setSourceModel(&plain);
    // Both filters get the same settings, and the literal ids below are checked on each, so the
    // two cannot pass by being wrong in the same way.
    for (QSortFilterProxyModel *filter : {&listFilter, &plainFilter}) {
        filter->setFilterRole(role);
        filter->setFilterRegularExpression(pattern);
    }
    QCOMPARE(Ids(listFilter), ids);
    QCOMPARE(Ids(plainFilter), ids);

    // Selecting the rows that passed, then marking one as a command does, keeps the same selection
    // and the same roles on both.
    QItemSelectionModel listSelection(&list);
    QItemSelectionModel plainSelection(&plain);
    for (int row = 0; row < listFilter.rowCount(); ++row) {
        listSelection.select(listFilter.mapToSource(listFilter.index(row, 0)), QItemSelectionModel::Select);
        plainSelection.select(plainFilter.mapToSource(plainFilter.index(row, 0)),
                              QItemSelectionModel::Select);
    }
    const QModelIndex first = listFilter.mapToSource(listFilter.index(0, 0));
    // The flag is added to those the row already has. Id 3 starts with 128 and ends at 144; the
    // other first rows start at 0 and end at 16. The write does not touch the role being filtered
    // on, so the row stays in the filter.
    QVERIFY(list.setData(first, first.data(CAM_ROLE_STATUS_FLAGS).toInt() | 16, CAM_ROLE_STATUS_FLAGS));
    const QModelIndex plainFirst = plainFilter.mapToSource(plainFilter.index(0, 0));
    QVERIFY(plain.setData(plainFirst, plainFirst.data(CAM_ROLE_STATUS_FLAGS).toInt() | 16,
                          CAM_ROLE_STATUS_FLAGS));
    QModelIndexList listSelected = listSelection.selectedRows();
    QModelIndexList plainSelected = plainSelection.selectedRows();
    QCOMPARE(listSelected.size(), ids.size());
    QCOMPARE(plainSelected.size(), ids.size());
    // The order in which a selection returns its rows is not something to rely on, so both lists
    // are sorted by position before they are compared pair by pair.
    std::sort(listSelected.begin(), listSelected.end());
    std::sort(plainSelected.begin(), plainSelected.end());
    for (int i = 0; i < listSelected.size(); ++i) {
        QCOMPARE(listSelected.at(i).row(), plainSelected.at(i).row());
        const QString difference = RowDifference(listSelected.at(i), plainSelected.at(i));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
    // The marked row still passes a filter on its flags.
    for (QSortFilterProxyModel *filter : {&listFilter, &plainFilter}) {
        filter->setFilterRole(CAM_ROLE_STATUS_FLAGS);
        filter->setFilterRegularExpression(QStringLiteral("^(16|144)$"));
    }
    // No record carries 16 or 144 of its own, so exactly the marked row may pass. This also shows
    // that the filters read the written value and not the one from the fill.
    QCOMPARE(Ids(listFilter), QList<int>{ids.first()});
    QCOMPARE(Ids(plainFilter), QList<int>{ids.first()});
}

// The roles and values are parallel lists written in order, so they must be equally long. The last
// column says whether the refill has to change anything in the row as the writes left it, not
// whether it differs from the first fill.
void tst_CamListItem::writesAndRefills_data()
{
    // Writes to the row in the model (role, value) before a refill with another record.
    QTest::addColumn<QList<int>>("roles");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("refill");
    QTest::addColumn<bool>("changes");
    const QString lobby = QString::fromUtf8(kRecords[0]);
    QTest::newRow("same record, nothing written") << QList<int>{} << QVariantList{} << lobby << false;
    // The write leaves the flags at 16 and the record says 0, so the refill has to change them
    // back. In the next row the second write has already restored 0, and the same refill finds
    // nothing to do.
    QTest::newRow("a command's flags, then the push")
        << QList<int>{CAM_ROLE_STATUS_FLAGS} << QVariantList{16} << lobby << true;
    QTest::newRow("flags then the same flags")
        << QList<int>{CAM_ROLE_STATUS_FLAGS, CAM_ROLE_STATUS_FLAGS} << QVariantList{16, 0} << lobby << false;
    // A fill does not write this role, so the rectangle survives and the refill counts as no
    // change.
    QTest::newRow("tip rectangle stays through a refill")
        << QList<int>{CAM_ROLE_TIP_RECT} << QVariantList{QRect(4, 5, 16, 16)} << lobby << false;
    QTest::newRow("tip rectangle cleared") << QList<int>{CAM_ROLE_TIP_RECT, CAM_ROLE_TIP_RECT}
                                           << QVariantList{QRect(4, 5, 16, 16), QVariant()} << lobby << false;
    // The text "12" replaces the int 12. A difference in type alone counts as a change, so the
    // refill must put the int back.
    QTest::newRow("a role of another type")
        << QList<int>{CAM_ROLE_ID} << QVariantList{QStringLiteral("12")} << lobby << true;
    QTest::newRow("a role cleared") << QList<int>{CAM_ROLE_HOST} << QVariantList{QVariant()} << lobby << true;
    QTest::newRow("a role past the filled ones")
        << QList<int>{CAM_ROLE_DI_NUM + 1} << QVariantList{3} << lobby << false;
    QTest::newRow("new name") << QList<int>{} << QVariantList{}
                              << R"({"id":12,"name":"Dock","host":"10.0.0.12","port":80})" << true;
    // Host and port match the first record, so the row keeps /snap/12.jpg rather than taking
    // /new.jpg. A change is still expected, as this shorter record lacks the name and many other
    // members.
    QTest::newRow("same address keeps the snapshot")
        << QList<int>{} << QVariantList{}
        << R"({"id":12,"host":"10.0.0.12","port":80,"snapshot_path":"/new.jpg"})" << true;
    QTest::newRow("written snapshot kept at the same address")
        << QList<int>{CAM_ROLE_SNAPSHOT_PATH} << QVariantList{QStringLiteral("/taken.jpg")}
        << R"({"id":12,"host":"10.0.0.12","port":80,"snapshot_path":"/new.jpg"})" << true;
    QTest::newRow("another port takes the new snapshot")
        << QList<int>{} << QVariantList{}
        << R"({"id":12,"host":"10.0.0.12","port":81,"snapshot_path":"/new.jpg"})" << true;
    // The record is the same, but the test fills it with a descending order key, and that alone
    // must change the row.
    QTest::newRow("refill ordered descending") << QList<int>{} << QVariantList{} << lobby << true;
}

void tst_CamListItem::writesAndRefills()
{
    QFETCH(QList<int>, roles);
    QFETCH(QVariantList, values);
    QFETCH(QString, refill);
    QFETCH(bool, changes);
    // The descending refill is chosen by the row's tag, so this text has to match the name in the
    // data function exactly; after a rename there the row would run as an ordinary refill.
    const bool descending = QByteArray(QTest::currentDataTag()) == "refill ordered descending";
    const Json::Value first = ParseJsonOk(QString::fromUtf8(kRecords[0]));
    QStandardItemModel list;
    QStandardItemModel plain;
    // Both pointers stay usable after the models take the items over, and the refill below goes
    // through them directly, while the writes go through the models as a view or a command would
    // make them.
    auto *row = new CamListItem;
    auto *item = new QStandardItem;
    CamListWidget::FillItem(row, first, -1, -1);
    CamListWidget::FillItem(item, first, -1, -1);
    list.appendRow(row);
    plain.appendRow(item);
    for (int i = 0; i < roles.size(); ++i) {
        QVERIFY(list.setData(list.index(0, 0), values.at(i), roles.at(i)));
        QVERIFY(plain.setData(plain.index(0, 0), values.at(i), roles.at(i)));
        const QString difference = RowDifference(list.index(0, 0), plain.index(0, 0));
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("after write %1, %2").arg(i).arg(difference)));
    }
    // The spies start after the writes, whose own signals would otherwise be counted with those of
    // the refill.
    QSignalSpy listChanged(&list, &QAbstractItemModel::dataChanged);
    QSignalSpy plainChanged(&plain, &QAbstractItemModel::dataChanged);
    const int sortType = descending ? int(CAM_ROLE_ORDER_KEY) : -1;
    const int sortOrder = descending ? kDesc : -1;
    CamListWidget::FillItem(row, ParseJsonOk(refill), sortType, sortOrder);
    CamListWidget::FillItem(item, ParseJsonOk(refill), sortType, sortOrder);
    const QString difference = RowDifference(list.index(0, 0), plain.index(0, 0));
    QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("after the refill, %1").arg(difference)));
    // A refill that changes any role tells the views once; one that changes none, never.
    QCOMPARE(plainChanged.isEmpty(), !changes);
    // The counts differ by design: a plain item can signal for each role that setData changes, so
    // above it only matters whether it signalled, while the list's row has to gather its changes
    // into one signal.
    QCOMPARE(listChanged.count(), changes ? 1 : 0);
    if (changes)
        QCOMPARE(listChanged.first().at(0).value<QModelIndex>(), list.index(0, 0));
}

void tst_CamListItem::paintsAsPlainItems_data()
{
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<QList<int>>("selected");
    // The row that gets a status flag, or -1 for none. Row 0 is given 0x80 and any other row 16,
    // which is how the last two cases draw different states.
    QTest::addColumn<int>("flaggedRow");
    QTest::newRow("rows") << false << QList<int>{} << -1;
    QTest::newRow("rows expanded") << true << QList<int>{} << -1;
    QTest::newRow("selected rows") << false << QList<int>{0, 2} << -1;
    QTest::newRow("a row being deleted") << false << QList<int>{1} << 1;
    QTest::newRow("expanded, selected, unstable") << true << QList<int>{0} << 0;
}

void tst_CamListItem::paintsAsPlainItems()
{
    QFETCH(bool, expanded);
    QFETCH(QList<int>, selected);
    QFETCH(int, flaggedRow);
    const RecordPtrList records = StoreRecords();
    QStandardItemModel list;
    QStandardItemModel plain;
    FillListModel(list, records, -1, -1, -1, -1);
    FillPlainModel(plain, records, -1, -1, -1, -1);
    // The list view and its delegate, drawn whole, on each model.
    QImage pictures[2];
    QStandardItemModel *models[] = {&list, &plain};
    for (int i = 0; i < 2; ++i) {
        QStandardItemModel &model = *models[i];
        for (int row = 0; row < model.rowCount(); ++row)
            model.setData(model.index(row, 0), expanded, BorvListDelegate::kExpandedRole);
        if (flaggedRow >= 0)
            model.setData(model.index(flaggedRow, 0), flaggedRow == 0 ? 0x80 : 16, CAM_ROLE_STATUS_FLAGS);
        BorvListView view;
        view.setModel(&model);
        CamListDelegate delegate(&view, nullptr);
        view.SetItemDelegate(&delegate);
        delegate.SetListView(&view);
        view.setFixedSize(1000, 900);
        for (int row : selected)
            view.selectionModel()->select(model.index(row, 0), QItemSelectionModel::Select);
        view.grab();  // the painters keep their icon rectangles, which the next drawing reads
        pictures[i] = view.grab().toImage();
    }
    // Two null images compare equal, so a grab that produced nothing has to be ruled out before
    // the pictures are compared.
    QVERIFY(!pictures[0].isNull());
    QVERIFY(pictures[0] == pictures[1]);
    // Drawing can write to the rows as well as read them, so the roles are compared once more
    // after both models have been painted.
    for (int row = 0; row < list.rowCount(); ++row) {
        const QString difference = RowDifference(list.index(row, 0), plain.index(row, 0));
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("row %1 after drawing, %2").arg(row).arg(difference)));
    }
}

// Supplies main() with the application object that the widgets need. The moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_CamListItem)
#include "tst_CamListItem.moc"
