// The privilege model without a server: the sections a profile editor shows per app and
// central-management state; advanced operations (texts, flags, defaults, bindings, the add-on
// service or analytics engine they need); authorised objects (section, names, group names,
// validity per type, visibility and forced values per class, defaults) also over records with
// members of other types; profile records (validity, names, defaults, field counts).
#include <QtTest>

#include "apps/privilege/AuthObject.h"
#include "apps/privilege/ProfileData.h"
#include "desktop/Privilege.h"
#include "strings/StrTable.h"
#include "tests/apps/support/PrivilegeFixture.h"
#include "tests/common/KitTestEnv.h"

using namespace Privilege;
using namespace PrivilegeFixture;

namespace {

// Turns the enum list into plain numbers, keeping its order, because QTEST needs the actual value
// to have the column's own type, which is QList<int> in the data tables. A failed comparison is
// then also about numbers that can be looked up in the rows.
QList<int> Ints(const QList<SECTION> &sections)
{
    QList<int> values;
    for (SECTION section : sections) {
        values.append(int(section));
    }
    return values;
}

// The same conversion for operations, used for the bound operations of the "binds" column. The
// order is kept here too, so a binding list with the right members in another order fails.
QList<int> Ints(const QList<ADVANCED_OPERATION> &ops)
{
    QList<int> values;
    for (ADVANCED_OPERATION op : ops) {
        values.append(int(op));
    }
    return values;
}

}  // namespace

class tst_PrivilegeModel : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. A failed check here makes Qt Test skip the tests, so none
    // of them runs on a half-prepared environment.
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        GlobalStore::InitGlobalStore();
        SetDefaults();
    }
    // Qt Test calls this before each data row as well as before each plain test. What a row
    // changes through SetCmsHost, SetApps, SetServices or SetHostModel is therefore followed by
    // SetDefaults before the next row starts.
    void init() { SetDefaults(); }

    // Section 0 follows the central-management host, 2 the I/O app, 3 the door app and 4 the
    // speaker app, while 1, 5, 6 and 7 appear in every row. With a host and speakers alone that
    // gives 0, 1, 4, 5, 6, 7.
    void sectionList_data()
    {
        QTest::addColumn<bool>("cmsHost");
        QTest::addColumn<bool>("io");
        QTest::addColumn<bool>("door");
        QTest::addColumn<bool>("speaker");
        QTest::addColumn<QList<int>>("sections");
        QTest::newRow("host, every app") << true << true << true << true << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("no host, every app") << false << true << true << true << QList<int>{1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("no host, no app") << false << false << false << false << QList<int>{1, 5, 6, 7};
        QTest::newRow("host, no door app") << true << true << false << true << QList<int>{0, 1, 2, 4, 5, 6, 7};
        QTest::newRow("host, speakers only") << true << false << false << true << QList<int>{0, 1, 4, 5, 6, 7};
    }
    void sectionList()
    {
        QFETCH(bool, cmsHost);
        QFETCH(bool, io);
        QFETCH(bool, door);
        QFETCH(bool, speaker);
        SetCmsHost(cmsHost);
        SetApps(io, door, speaker);
        // Compares the order as well as the members: switching an app off closes the gap and does
        // not reorder the remaining sections.
        QTEST(Ints(GetSectionList()), "sections");
    }

    // Guards the lookup tables that are keyed by section. A missing key in a QMap or QHash gives a
    // default value and no error, so a section added without its entries would otherwise show up
    // as blank text.
    void sectionTables()
    {
        for (int value = 0; value <= 7; ++value) {
            const auto section = SECTION(value);
            // The loop is not data driven, so the message carries the section number; without it a
            // failure would not tell which of the eight values lacks its key.
            QVERIFY2(!SectionJsonKeys.value(section).isEmpty(), qPrintable(QString::number(value)));
            QVERIFY(!StrTable::LoadStr(SectionTabNameIds.value(section)).isEmpty());
            QVERIFY(!StrTable::LoadStr(SectionEmptyMessageIds.value(section)).isEmpty());
            QVERIFY(GetTabIconPath(section).contains(QLatin1String("/user/tab_icon_")));
        }
        // 8 is one past the last section. The path has to be empty and not a file name built from
        // the number.
        QVERIFY(GetTabIconPath(SECTION(8)).isEmpty());
        QCOMPARE(SectionJsonKeys.value(SECTION_ADVANCED), QStringLiteral("authPrivOper"));
        QCOMPARE(StrTable::LoadStr(SectionEmptyMessageIds.value(SECTION_DOOR)), QStringLiteral("No authorized doors."));
        QCOMPARE(StrTable::LoadStr(SectionWizardPageNameIds.value(SECTION_CAMERA)), QStringLiteral("Camera Privilege"));
        // The "all speakers" entry stands for two types, the single speaker and the speaker group,
        // in this order. The extra parentheses keep the comma inside the braces from being read as
        // a separator of macro arguments.
        QCOMPARE(ObjectMasterSlaveMap.value(OBJECT_TYPE_ALL_SPEAKERS),
                 (QList<OBJECT_TYPE>{OBJECT_TYPE_IP_SPEAKER, OBJECT_TYPE_SPEAKER_GROUP}));
        // The reverse map does not cover every type: a camera group has no entry, so callers have
        // to allow for a missing key.
        QVERIFY(!ObjectSlaveMasterMap.contains(OBJECT_TYPE_CAMERA_GROUP));
    }

    // The number of permission columns depends on class and section together: cameras have 1 for
    // class 1 but 5 for class 2, whereas doors have 4 for both. A class or section outside the
    // known range gives -1, which keeps it apart from a real count.
    void fieldCounts_data()
    {
        QTest::addColumn<int>("cls");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("count");
        QTest::newRow("manager cameras") << 1 << 1 << 1;
        QTest::newRow("spectator cameras") << 2 << 1 << 5;
        QTest::newRow("manager doors") << 1 << 3 << 4;
        QTest::newRow("spectator doors") << 2 << 3 << 4;
        QTest::newRow("spectator e-maps") << 2 << 5 << 2;
        QTest::newRow("manager layouts") << 1 << 6 << 1;
        QTest::newRow("spectator advanced") << 2 << 7 << 1;
        QTest::newRow("class 0") << 0 << 1 << -1;
        QTest::newRow("section 8") << 1 << 8 << -1;
    }
    void fieldCounts()
    {
        QFETCH(int, cls);
        QFETCH(int, section);
        // The casts let the rows pass numbers that are no valid enumerators, such as class 0 and
        // section 8, to reach the -1 result.
        QTEST(ProfileData::AuthObjectFieldCountOfSection(PRIVILEGE_CLASS(cls), SECTION(section)), "count");
    }

    // One row holds all that the separate tables say about an operation. An empty text means that
    // there is nothing to show for it, as for 6 and 8, a service of 0 that it needs no add-on
    // service, and an empty list that no other operation is bound to it.
    void operations_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("service");
        QTest::addColumn<bool>("analytics");
        QTest::addColumn<bool>("defaultValue");
        QTest::addColumn<QList<int>>("binds");
        QTest::newRow("0") << 0 << "Manual recording" << 0 << 0 << false << true << QList<int>{};
        QTest::newRow("2") << 2 << "Play recordings" << 0x03 << 0 << false << true << QList<int>{};
        QTest::newRow("6") << 6 << "" << 0x1B << 0 << false << true << QList<int>{};
        QTest::newRow("8") << 8 << "" << 0x1B << 0 << false << true << QList<int>{};
        QTest::newRow("10") << 10 << "View snapshots" << 0 << 0 << false << true << QList<int>{11, 12, 13, 14};
        QTest::newRow("18") << 18 << "Add / Delete Camera" << 0x05 << 0 << false << false << QList<int>{};
        QTest::newRow("20") << 20 << "Add / Delete E-map" << 0x05 << 0 << false << false << QList<int>{};
        QTest::newRow("21") << 21 << "Edit I/O module" << 0x05 << 16 << false << true << QList<int>{22};
        QTest::newRow("23") << 23 << "Clear log" << 0x05 << 0 << false << false << QList<int>{};
        QTest::newRow("28") << 28 << "Edit Home Mode" << 0x2D << 0 << false << true << QList<int>{};
        // Operation 66 is bound to 30 although its number is far from 31, and it has a row of its
        // own below. Bindings cannot be derived from neighbouring numbers.
        QTest::newRow("30") << 30 << "Edit Neuravue Tasks" << 0x05 << 0 << true << true << QList<int>{31, 66};
        // The bound list has gaps: 35 needs the same service 5 but is not bound to 33, and its own
        // row shows that it is off by default. Replacing the list by the range 34 to 44 would tie
        // it in.
        QTest::newRow("33") << 33 << "View the Axis Door Controller application" << 0 << 5 << false << true
                            << QList<int>{34, 36, 37, 40, 41, 42, 43, 44};
        QTest::newRow("35") << 35 << "Add / Delete Controller" << 0x05 << 5 << false << false << QList<int>{};
        QTest::newRow("45") << 45 << "Manual Lock" << 0 << 0 << false << true << QList<int>{};
        // The same pattern as for 33: operation 52 shares service 7 but stays out of the list and
        // is off by default.
        QTest::newRow("50") << 50 << "View transactions" << 0 << 7 << false << true
                            << QList<int>{51, 53, 54, 55, 56, 57};
        QTest::newRow("52") << 52 << "Add / Delete Transaction Device" << 0x05 << 7 << false << false << QList<int>{};
        QTest::newRow("58") << 58 << "Edit Speaker" << 0x05 << 9 << false << true << QList<int>{59};
        QTest::newRow("61") << 61 << "Edit Task" << 0x05 << 8 << false << true << QList<int>{};
        QTest::newRow("63") << 63 << "View detection results" << 0x0A << 0 << true << true << QList<int>{64, 65};
        QTest::newRow("66") << 66 << "Delete Neuravue detection results" << 0x11 << 0 << true << true << QList<int>{};
    }
    void operations()
    {
        QFETCH(int, op);
        const auto oper = ADVANCED_OPERATION(op);
        // Asks contains() first, so that an operation without a string entry reads as empty text
        // and no string is loaded for a default id.
        QTEST(OperationStringIds.contains(oper) ? StrTable::LoadStr(OperationStringIds.value(oper)) : QString(), "text");
        // The flags are keyed by section and raw number, since the same number may mean a
        // different thing in another section. An operation without an entry reads as 0, which is
        // what rows 0, 10, 33, 45 and 50 expect.
        QTEST(AuthObjectFlags.value(qMakePair(SECTION_ADVANCED, op), 0), "flags");
        QTEST(int(GetPrivOperDependentService(oper)), "service");
        QTEST(IsPrivOperVa(oper), "analytics");
        QTEST(AdvSettingDefaultValue(oper), "defaultValue");
        // Bindings are stored under the pair of operation and access change. They are expected
        // under ACCESS_BIND_DISABLE, and the check below makes sure that the same operation has
        // none under ACCESS_BIND_NONE.
        QTEST(Ints(AccessBindChkMap.value(qMakePair(oper, ACCESS_BIND_DISABLE))), "binds");
        QVERIFY(AccessBindChkMap.value(qMakePair(oper, ACCESS_BIND_NONE)).isEmpty());
    }

    // An operation depends on one thing at most. 33, 58 and 62 follow the services and ignore the
    // engine, 30 and 63 follow the engine and ignore the services, and 0 and 48 stay enabled with
    // both off. The rows set the two switches against each other to show which one counts.
    void availability_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<bool>("services");
        QTest::addColumn<bool>("analyticsHost");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("door app, service off") << 33 << false << true << false;
        QTest::newRow("door app, service on") << 33 << true << false << true;
        QTest::newRow("va task ignores services") << 30 << false << true << true;
        QTest::newRow("va task, no engine") << 30 << true << false << false;
        QTest::newRow("va result, no engine") << 63 << true << false << false;
        QTest::newRow("manual recording, nothing on") << 0 << false << false << true;
        QTest::newRow("intercom log needs nothing") << 48 << false << false << true;
        QTest::newRow("speaker, service off") << 58 << false << true << false;
        QTest::newRow("time lapse, service on") << 62 << true << false << true;
    }
    void availability()
    {
        QFETCH(int, op);
        QFETCH(bool, services);
        SetServices(services);
        QFETCH(bool, analyticsHost);
        SetHostModel(analyticsHost);
        QTEST(IsPrivOperEnableByServices(ADVANCED_OPERATION(op), 0), "enabled");
    }

    // Two results are checked that do not follow from each other: whether the operation is shown
    // for the class, and which access value the class forces on it. Operation 2 is hidden for
    // class 2 and forced on, 5 is hidden and forced off, and 63 is hidden for class 1 with its
    // access left alone.
    void classVisibility_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<int>("cls");
        QTest::addColumn<bool>("analyticsHost");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("accessAfter");  // "t", "f" or "-" (left as it was: absent)
        QTest::newRow("2 manager") << 2 << 1 << false << true << "-";
        QTest::newRow("2 spectator") << 2 << 2 << false << false << "t";
        QTest::newRow("5 spectator") << 5 << 2 << false << false << "f";
        QTest::newRow("5 manager") << 5 << 1 << false << true << "-";
        QTest::newRow("6 manager") << 6 << 1 << false << false << "t";
        QTest::newRow("28 manager") << 28 << 1 << false << false << "f";
        QTest::newRow("63 manager") << 63 << 1 << true << false << "-";
        // With the engine missing in the next row the operation disappears, yet its access is
        // still forced to true. The engine affects what is shown and not what is stored.
        QTest::newRow("63 spectator, engine") << 63 << 2 << true << true << "t";
        QTest::newRow("63 spectator, no engine") << 63 << 2 << false << false << "t";
        QTest::newRow("66 manager") << 66 << 1 << true << true << "t";
        QTest::newRow("66 spectator") << 66 << 2 << true << false << "-";
        // Class 0 hides neither 2 nor 5, but it forces the same values on them as class 2 does:
        // true for 2 and false for 5.
        QTest::newRow("2 class 0") << 2 << 0 << false << true << "t";
        QTest::newRow("5 class 0") << 5 << 0 << false << true << "f";
    }
    void classVisibility()
    {
        QFETCH(int, op);
        QFETCH(int, cls);
        QFETCH(bool, analyticsHost);
        SetHostModel(analyticsHost);
        // The record has no access member on purpose. If ChangeForPrivilegeClass leaves the
        // operation alone the member stays absent, which could not be told from a forced value if
        // the record started with one.
        AuthObject object(PrivilegeFixture::Record(QStringLiteral(R"({"objId":%1,"groupId":0})").arg(op)));
        // Visibility is asked before the class change, so the answer cannot depend on an access
        // value written by it.
        QTEST(object.IsVisible(PRIVILEGE_CLASS(cls), 0), "visible");
        object.ChangeForPrivilegeClass(PRIVILEGE_CLASS(cls));
        const QVariant access = object.Data().value(QStringLiteral("access"));
        // An absent member gives an invalid QVariant, and toBool() on that is false. Without the
        // isValid() test "left alone" would look the same as "forced off".
        QTEST(access.isValid() ? QString(access.toBool() ? "t" : "f") : QStringLiteral("-"), "accessAfter");
    }

    // The group name is looked up differently per kind. Operations use their own groups (0 is
    // "Camera", 7 is "Recording"), layouts have 0 "Live View" and 1 "Timeline", and devices use
    // the name of the server. A group number that is unknown for operations or layouts is shown as
    // the number itself.
    void objects_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("groupName");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("groupId");
        QTest::newRow("no type: operation") << R"({"objId":17,"groupId":0})" << 7 << "Edit Camera" << "Camera" << true << 0;
        // Type -1 marks an operation just as a missing type does. Operation 6 has no text, which
        // leaves the name empty and makes the record invalid.
        QTest::newRow("operation 6") << R"({"objId":6,"type":-1,"groupId":7})" << 7 << "" << "Recording" << false << 7;
        QTest::newRow("unknown op group") << R"({"objId":0,"groupId":8})" << 7 << "Manual recording" << "8" << true << 8;
        // Type 13 belongs to none of the known kinds here: it falls into section 0, keeps its own
        // name and shows its group as a number.
        QTest::newRow("type 13") << R"({"objId":4,"type":13,"name":"Odd"})" << 0 << "Odd" << "0" << true << 0;
        QTest::newRow("e-map") << R"({"objId":2,"type":3,"name":"Floor","groupId":3})" << 5 << "Floor" << "Local Host" << true << 3;
        QTest::newRow("all e-maps") << R"({"objId":0,"type":5,"groupId":0})" << 5 << "All e-maps" << "Local Host" << true << 0;
        QTest::newRow("timeline layout") << R"({"objId":1,"type":4,"name":"Archive","groupId":1})" << 6 << "Archive" << "Timeline" << true << 1;
        QTest::newRow("live view layout by groupingId") << R"({"objId":1,"type":4,"name":"Lobby","groupingId":0})" << 6 << "Lobby" << "Live View" << true << 0;
        QTest::newRow("layout group 5") << R"({"objId":1,"type":4,"name":"L","groupId":5})" << 6 << "L" << "5" << true << 5;
        QTest::newRow("camera of server 3") << R"({"objId":7,"type":0,"name":"Gate","groupId":3})" << 1 << "Gate" << "Lobby NVR" << true << 3;
        // The name may also arrive as objName. A device in group 0 has an empty group name, while
        // one of a server that is not known, as in the next row, is shown under "Local Host".
        QTest::newRow("camera of the host") << R"({"objId":7,"type":0,"objName":"Gate","groupId":0})" << 1 << "Gate" << "" << true << 0;
        QTest::newRow("camera of an unknown server") << R"({"objId":7,"type":0,"name":"Gate","groupId":9})" << 1 << "Gate" << "Local Host" << true << 9;
        // Without a name the id is shown in its place, but the record still counts as invalid. A
        // non-empty Name() is therefore no proof of a valid record.
        QTest::newRow("nameless camera") << R"({"objId":12,"type":0,"groupId":0})" << 1 << "12" << "" << false << 0;
        QTest::newRow("all cameras") << R"({"objId":0,"type":2,"groupId":5})" << 1 << "All cameras" << "Warehouse NVR" << true << 5;
        QTest::newRow("server") << R"({"objId":3,"type":9})" << 0 << "Lobby NVR" << "" << true << 0;
        // The name comes from the server list and is empty for an id not found there. Unlike a
        // nameless camera the record stays valid, so validity depends on the type.
        QTest::newRow("unknown server") << R"({"objId":44,"type":9})" << 0 << "" << "" << true << 0;
        QTest::newRow("all servers") << R"({"objId":0,"type":10})" << 0 << "All Servers" << "" << true << 0;
        QTest::newRow("speaker group") << R"({"objId":2,"type":16,"name":"Hall","groupId":3})" << 4 << "Hall" << "Lobby NVR" << true << 3;
        QTest::newRow("door") << R"({"objId":2,"type":11,"name":"Back","groupId":0})" << 3 << "Back" << "" << true << 0;
        QTest::newRow("all I/O modules") << R"({"objId":0,"type":8,"groupId":3})" << 2 << "All I/O Modules" << "Lobby NVR" << true << 3;
        // Members of other types read as the defaults.
        QTest::newRow("type as text") << R"({"objId":17,"type":"0","groupId":0})" << 7 << "Edit Camera" << "Camera" << true << 0;
        // The text "17" is not converted: the id reads as 0, which is why the name is that of
        // operation 0 and not "Edit Camera". A plain QVariant::toInt() would have turned it into
        // 17.
        QTest::newRow("id as text") << R"({"objId":"17","type":-1,"groupId":0})" << 7 << "Manual recording" << "Camera" << true << 0;
        // A list in place of the name counts as no name, so the row ends like the nameless camera:
        // the id as text, and invalid.
        QTest::newRow("name as list") << R"({"objId":5,"type":0,"name":["x"],"groupId":0})" << 1 << "5" << "" << false << 0;
        QTest::newRow("group as object") << R"({"objId":5,"type":0,"name":"A","groupId":{"a":1}})" << 1 << "A" << "" << true << 0;
        // 99999999999 does not fit into a 32-bit int. The row makes sure that such an id does not
        // spoil the other members: name, group and validity read as usual.
        QTest::newRow("huge id") << R"({"objId":99999999999,"type":0,"name":"A","groupId":3})" << 1 << "A" << "Lobby NVR" << true << 3;
    }
    void objects()
    {
        QFETCH(QString, record);
        const AuthObject object(PrivilegeFixture::Record(record));
        QTEST(int(object.Section()), "section");
        QTEST(object.Name(), "name");
        QTEST(object.GroupName(), "groupName");
        QTEST(object.IsItemValid(), "valid");
        QTEST(object.GroupId(), "groupId");
    }

    // The second record shows the fallbacks: a status given as text reads as 0, a missing device
    // type as 1 and not 0, and "yes" as false. QVariant::toBool() would take "yes" for true, so
    // the type of the member has to be checked before it is converted.
    void deviceQueries()
    {
        const AuthObject camera(PrivilegeFixture::Record(R"({"objId":1,"type":0,"name":"A","status":3,"isFisheye":true,"deviceType":8})"));
        QVERIFY(camera.IsDeviceType());
        QCOMPARE(camera.DeviceStatus(), 3);
        QVERIFY(camera.IsFisheye());
        QCOMPARE(camera.DevType(), 8);
        const AuthObject layout(PrivilegeFixture::Record(R"({"objId":1,"type":4,"name":"A","status":"x","isFisheye":"yes"})"));
        QVERIFY(!layout.IsDeviceType());
        QCOMPARE(layout.DeviceStatus(), 0);
        QVERIFY(!layout.IsFisheye());
        QCOMPARE(layout.DevType(), 1);
    }

    // Each digit is one permission column of the record's section, in the order of
    // SectionTableColumnJsonKeys. In the door row the number 1 counts as set, giving "1100",
    // whereas in the camera row the text "yes" does not, giving "10001". Defaults turn a server
    // and operation 17 on, and doors, cameras, layouts and operation 18 off.
    void fieldsAndDefaults_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("fieldsBefore");
        QTest::addColumn<QString>("fieldsAfterDefault");
        QTest::newRow("door") << R"({"objId":1,"type":11,"name":"D","authorize":true,"manualLock":1})" << "1100" << "0000";
        QTest::newRow("server") << R"({"objId":3,"type":9,"access":false})" << "0" << "1";
        QTest::newRow("op 18") << R"({"objId":18,"access":true})" << "1" << "0";
        QTest::newRow("op 17") << R"({"objId":17,"access":false})" << "0" << "1";
        QTest::newRow("camera") << R"({"objId":1,"type":0,"name":"C","liveview":true,"audio":"yes","digitalOut":true})" << "10001" << "00000";
        QTest::newRow("layout") << R"({"objId":1,"type":4,"name":"L","edit":true,"access":true})" << "11" << "00";
    }
    void fieldsAndDefaults()
    {
        QFETCH(QString, record);
        AuthObject object(PrivilegeFixture::Record(record));
        // Captures the object by reference, so the same lambda reads the state before and after
        // SetToDefault. The number of digits comes from the section and follows the table if a
        // column is added.
        auto fields = [&object] {
            QString text;
            for (int i = 0; i < SectionTableColumnJsonKeys.value(object.Section()).size(); ++i) {
                text += object.Field(i) ? '1' : '0';
            }
            return text;
        };
        QTEST(fields(), "fieldsBefore");
        // The widest section in these rows has five columns, so 7 and -1 are outside all of them.
        // Such a column reads as false, which lets callers ask without a range check.
        QVERIFY(!object.Field(7));
        QVERIFY(!object.Field(-1));
        object.SetToDefault();
        QTEST(fields(), "fieldsAfterDefault");
        // Column 0 exists in each section used here, so after the reset to defaults it can be set
        // again whatever the row.
        object.SetField(0, true);
        QVERIFY(object.Field(0));
        object.SetField(9, true);  // outside the section: nothing written
        QCOMPARE(object.Data().size(), AuthObject(object.Data()).Data().size());
    }

    // Profiles 1 and 2 are built in: their names come from the string table, whatever name is
    // passed or stored. Other ids, including -1 for a profile not saved yet, keep the given name.
    void profileNames()
    {
        QCOMPARE(GetProfileNameWithCurLang(1, QStringLiteral("whatever")), QStringLiteral("All-Object Manager"));
        QCOMPARE(GetProfileNameWithCurLang(2, QString()), QStringLiteral("All-Object Spectator"));
        QCOMPARE(GetProfileNameWithCurLang(3, QStringLiteral("Night")), QStringLiteral("Night"));
        QCOMPARE(GetProfileNameWithCurLang(-1, QStringLiteral("New")), QStringLiteral("New"));
        const ProfileData builtIn(PrivilegeFixture::Record(R"({"id":2,"name":"stored","privilege":2})"));
        QCOMPARE(builtIn.Name(), QStringLiteral("All-Object Spectator"));
        // The stored name stays reachable beside the shown one, so reading Name() does not change
        // the record.
        QCOMPARE(builtIn.OriName(), QStringLiteral("stored"));
        QCOMPARE(builtIn.PrivilegeClassName(), QStringLiteral("Spectator"));
        const ProfileData custom(PrivilegeFixture::Record(R"({"id":7,"name":"Night","privilege":1,"userNum":4})"));
        QCOMPARE(custom.Name(), QStringLiteral("Night"));
        QCOMPARE(custom.PrivilegeClassName(), QStringLiteral("Manager"));
        QCOMPARE(custom.NumberOfUser(), 4);
        // Shows the defaults of missing members: id -1, class 0. The class name falls back to
        // "Spectator" for class 0, so it cannot be used to tell the two apart.
        const ProfileData bare(PrivilegeFixture::Record(R"({"name":"x"})"));
        QCOMPARE(bare.Id(), -1);
        QCOMPARE(bare.PrivilegeClass(), 0);
        QCOMPARE(bare.PrivilegeClassName(), QStringLiteral("Spectator"));
        // Members of other types read as the defaults.
        const ProfileData hostile(PrivilegeFixture::Record(R"({"id":"5","name":7,"privilege":[1],"userNum":{},"authCamList":{"data":[]},)"
                                         R"("authPrivOper":"[]"})"));
        // The text "5" is not taken for an id; it reads as missing, like the number given as name
        // and the list given as privilege.
        QCOMPARE(hostile.Id(), -1);
        QCOMPARE(hostile.OriName(), QString());
        QCOMPARE(hostile.PrivilegeClass(), 0);
        QCOMPARE(hostile.NumberOfUser(), 0);
        // An object with a list inside it is no list, and the text "[]" in the next check is not
        // parsed as one. Both sections read as empty, and so does section 9, which has no key.
        QVERIFY(hostile.AuthData(SECTION_CAMERA).isEmpty());
        QVERIFY(hostile.AuthData(SECTION_ADVANCED).isEmpty());
        QVERIFY(hostile.AuthData(SECTION(9)).isEmpty());
    }

    void profileValidity()
    {
        // The lists are all empty, because validity asks whether the list of each shown section is
        // present and not whether it holds anything.
        const QVariantMap withoutServers = PrivilegeFixture::Record(
            R"({"id":4,"authCamList":[],"authIOList":[],"authDoorList":[],"authIPSpeakerList":[],"authEmapList":[],)"
            R"("authLayoutList":[],"authPrivOper":[]})");
        SetCmsHost(false);
        QVERIFY(ProfileData(withoutServers).IsValid());
        // The same record turns invalid once the host is on, as section 0 is now shown and
        // authServerList is missing. Validity depends on the current state of the application as
        // well as on the record.
        SetCmsHost(true);
        QVERIFY(!ProfileData(withoutServers).IsValid());
        // Works on a copy with the server list added, so the single thing missing in the checks
        // below is the list that is removed on purpose.
        QVariantMap full = withoutServers;
        full.insert(QStringLiteral("authServerList"), QVariantList());
        QVERIFY(ProfileData(full).IsValid());
        full.remove(QStringLiteral("authDoorList"));
        // Without its door list: valid only while the door app is off.
        SetApps(true, false, true);
        QVERIFY(ProfileData(full).IsValid());
        SetApps(true, true, true);
        QVERIFY(!ProfileData(full).IsValid());
    }

    // Checks what a reset must leave alone as much as what it changes: the order and number of
    // entries, entries that are no records, members it does not know, names, and sections that are
    // not shown.
    void profileDefaults()
    {
        SetCmsHost(false);
        ProfileData profile(PrivilegeFixture::Record(
            R"({"id":5,"privilege":2,"extra":"kept",)"
            R"("authCamList":[{"objId":2,"type":0,"name":"B","liveview":true,"playback":true},)"
            R"({"objId":1,"type":0,"name":"A","lens":true},"junk"],)"
            R"("authLayoutList":[{"objId":1,"type":4,"name":"L","edit":true,"access":true}],)"
            R"("authPrivOper":[{"objId":17,"access":false},{"objId":18,"access":true}],)"
            R"("authServerList":[{"objId":3,"type":9,"access":false}]})"));
        profile.SetToDefault();
        const QVariantList cams = profile.AuthData(SECTION_CAMERA);
        // The third entry is text and no record, but it has to keep its place; dropping it would
        // change the list's size. The ids 2 and 1 below show that the records are not sorted
        // either.
        QCOMPARE(cams.size(), 3);
        QCOMPARE(AuthObject(cams.at(0)).Id(), 2);
        QCOMPARE(AuthObject(cams.at(1)).Id(), 1);
        QCOMPARE(cams.at(2).toString(), QStringLiteral("junk"));
        // Stops before the third entry, which has no fields. Five is the number of camera columns
        // for class 2, the class of this profile.
        for (int i = 0; i < 2; ++i) {
            for (int field = 0; field < 5; ++field) {
                QVERIFY(!AuthObject(cams.at(i)).Field(field));
            }
        }
        QVERIFY(!AuthObject(profile.AuthData(SECTION_LAYOUT).at(0)).Field(0));
        QVERIFY(!AuthObject(profile.AuthData(SECTION_LAYOUT).at(0)).Field(1));
        // The default is decided per operation and not per section: 17 goes from false to true,
        // and 18 in the next line from true to false.
        QVERIFY(AuthObject(profile.AuthData(SECTION_ADVANCED).at(0)).Field(0));
        QVERIFY(!AuthObject(profile.AuthData(SECTION_ADVANCED).at(1)).Field(0));
        // The server section is not shown off a central-management host: left as it was.
        QVERIFY(!AuthObject(profile.AuthData(SECTION_SERVER).at(0)).Field(0));
        QCOMPARE(profile.Data().value(QStringLiteral("extra")).toString(), QStringLiteral("kept"));
        // The reset rewrites the permission fields of a record and keeps the members that identify
        // it.
        QCOMPARE(AuthObject(cams.at(0)).Name(), QStringLiteral("B"));
    }
};

// Expands to a main() that creates the application and runs the slots. As the class is declared in
// this source file and uses Q_OBJECT, its moc output has to be included as well, or the
// meta-object code would be missing at link time.
QTEST_MAIN(tst_PrivilegeModel)
#include "tst_PrivilegeModel.moc"
