// Status records and the status stream's part reader: the camera, POS, speaker and I/O module
// groups, equality and reset; parts with and without their optional keys, without a required
// one, empty, with pairs for unlisted cameras, analytics application regions and triggers, and
// the reset of every record of a server reported abnormal.
#include <QtTest>

#include "player/camera/CamStatusMetaTypes.h"
#include "player/camera/CrvMfPartParser.h"
#include "storeutil/ServerLookupUtils.h"
#include "tests/common/JournalCapture.h"

namespace tst_CamStatusRecords_ {

// The arguments keep the ItemIdentifier order of type, id, server. Tests use the key
// (LAYOUT_ITEM_NONE, 0, 0) as the sign that a group was rejected.
ItemIdentifier Key(LAYOUT_ITEM_TYPE type, int id, int crvId)
{
    return ItemIdentifier(type, id, crvId);
}

// A whole part: every key in order, with the given contents.
QByteArray Part(const QByteArray &alerts, const QByteArray &cameras, const QByteArray &ioModules,
                const QByteArray &servers, const QByteArray &alertTimes, const QByteArray &dis, const QByteArray &pos,
                const QByteArray &speakers)
{
    // The key names matter beyond this function: parts_data() makes its defective parts by
    // replacing "&speakerStatus=", "alertdetecttype=" or "timestamp=" in the result. After a
    // renaming here those replacements would find nothing, and the rows would test a whole part
    // instead.
    return "alertdetecttype=" + alerts + "&status=" + cameras + "&doorStatus=&iomoduleStatus=" + ioModules +
           "&crvStatus=" + servers + "&timestamp=1700000000&alertlasttime=" + alertTimes + "&camAlertDIs=" + dis +
           "&posStatus=" + pos + "&speakerStatus=" + speakers + "&ivaStatus=";
}

// Nine numbers, the count a camera group needs. The seventh is a string of flags whose only 1
// stands at index 13.
const QByteArray kCamera12 = "[12 1 0 0 50 0 0000000000000100 0 0]";

}  // namespace tst_CamStatusRecords_

using namespace tst_CamStatusRecords_;

// Feeds hand-written text straight to the record importers and to CrvMfPartParser, with no stream
// or simulator. Tests build their own records and parsers; what they share is the process-wide
// list of server states, which abnormalServerResetsRecords() fills and clears again.
class TestCamStatusRecords : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls a slot with the _data suffix to fill the table for the test of the same name,
    // then runs that test once per row. The two names must stay paired.
    void cameraGroups_data();
    void cameraGroups();
    void posGroups();
    void speakerGroups_data();
    void speakerGroups();
    void ioModuleGroups_data();
    void ioModuleGroups();
    void pairsOnlyReachListedCameras();
    void equalityAndReset();
    void parts_data();
    void parts();
    void analyticsApplications();
    void abnormalServerResetsRecords();
    void stopsAtTheFirstZeroByte();
};

// Each row must stream its values in the order and with the types of the columns. The text itself
// reads: id, connStatus, rawValue2, rawFlag3, volume, mute, itemAlert, allTrigEvt, rawFlag8.
void TestCamStatusRecords::cameraGroups_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<ItemIdentifier>("key");
    QTest::addColumn<int>("connStatus");
    QTest::addColumn<int>("volume");
    QTest::addColumn<bool>("mute");
    QTest::addColumn<QString>("itemAlert");
    QTest::addColumn<QString>("allTrigEvt");
    QTest::addColumn<int>("raw2");
    QTest::addColumn<bool>("raw3");
    QTest::addColumn<bool>("raw8");
    // The 1 at index 13 of the seventh field comes out as 0, while the string keeps its 16
    // characters.
    QTest::newRow("camera 12 of server 3, alarm flag cleared")
        << "12 1 0 0 50 0 0000000000000100 0 0" << Key(LAYOUT_ITEM_CAMERA, 12, 3) << 1 << 50 << false
        << QString(16, '0') << "0" << 0 << false << false;
    // Signs are accepted: -100 stays negative and +80 reads as 80. The last field, -2, gives true
    // because it is not zero. Index 13 is cleared in allTrigEvt too, here its last character; the
    // one-character itemAlert does not reach that far and keeps its 1.
    QTest::newRow("muted, raw values, signs")
        << "7 -100 4 1 +80 1 1 00000000000001 -2" << Key(LAYOUT_ITEM_CAMERA, 7, 3) << -100 << 80 << true << "1"
        << QString(14, '0') << 4 << true << true;
    // An unreadable id does not reject the group: the count of nine still holds, so the key is
    // camera 0 of server 3 and the other fields are read as usual.
    QTest::newRow("no number reads as 0") << "x 1 0 0 50 0 0 0 0" << Key(LAYOUT_ITEM_CAMERA, 0, 3) << 1 << 50 << false
                                          << "0"
                                          << "0" << 0 << false << false;
    // Any count but nine, here eight and below ten, leaves a default record: no item type,
    // connStatus 0, volume 50 and empty strings. Callers can tell it by its key.
    QTest::newRow("eight numbers") << "12 1 0 0 50 0 0 0" << Key(LAYOUT_ITEM_NONE, 0, 0) << 0 << 50 << false << ""
                                   << "" << 0 << false << false;
    QTest::newRow("ten numbers") << "12 1 0 0 50 0 0 0 0 0" << Key(LAYOUT_ITEM_NONE, 0, 0) << 0 << 50 << false << ""
                                 << "" << 0 << false << false;
}

void TestCamStatusRecords::cameraGroups()
{
    QFETCH(QString, text);
    QFETCH(ItemIdentifier, key);
    const CameraStatusInfo info = CameraStatusInfo::ImportFromString(3, text);
    QCOMPARE(info.key, key);
    QTEST(info.connStatus, "connStatus");
    QTEST(info.volume, "volume");
    QTEST(info.mute, "mute");
    QTEST(info.itemAlert, "itemAlert");
    QTEST(info.allTrigEvt, "allTrigEvt");
    QTEST(info.rawValue2, "raw2");
    QTEST(info.rawFlag3, "raw3");
    QTEST(info.rawFlag8, "raw8");
    // A camera group carries neither of these, so they show the defaults, in rejected groups as
    // well. A record reset for an abnormal server has posStatus 9 instead of 1.
    QCOMPARE(info.posStatus, 1);
    QCOMPARE(info.speakerStatus, 10);
    QVERIFY(info.alertDetectType.isEmpty());
}

// A POS group is id, status, alert bits. Bits become characters with the lowest first, so 3 gives
// "11" and then thirty zeros. Bit 13 (8192) is taken out of itemAlert and shows as two flags, at
// 18 and 19, in the 80 characters of alertDetectType.
void TestCamStatusRecords::posGroups()
{
    const CameraStatusInfo alarm = CameraStatusInfo::ParsePosStatusFromString(2, QStringLiteral("7 0 8192"));
    QCOMPARE(alarm.key, Key(LAYOUT_ITEM_POS, 7, 2));
    QCOMPARE(alarm.posStatus, 0);
    QString detect(80, '0');
    detect[18] = detect[19] = '1';
    QCOMPARE(alarm.alertDetectType, detect);
    QCOMPARE(alarm.itemAlert, QString(32, '0'));
    const CameraStatusInfo plain = CameraStatusInfo::ParsePosStatusFromString(2, QStringLiteral("7 5 3"));
    QCOMPARE(plain.alertDetectType, QString(80, '0'));
    QCOMPARE(plain.itemAlert, "11" + QString(30, '0'));
    // With two numbers instead of three the group is rejected, even though id and status are both
    // there.
    QCOMPARE(CameraStatusInfo::ParsePosStatusFromString(2, QStringLiteral("7 5")).key, Key(LAYOUT_ITEM_NONE, 0, 0));
}

// The group is id, then status. The status is kept as it came in speakerStatus and also translated
// to the connStatus scale of cameras, so 0 becomes 1 and 5 becomes 8. A value without a
// translation, such as 9, gives connStatus 0.
void TestCamStatusRecords::speakerGroups_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("speakerStatus");
    QTest::addColumn<int>("connStatus");
    QTest::newRow("normal") << "9 0" << 0 << 1;
    QTest::newRow("disabled") << "9 1" << 1 << 5;
    QTest::newRow("others") << "9 3" << 3 << -1;
    QTest::newRow("activating") << "9 5" << 5 << 8;
    QTest::newRow("unrecognized") << "9 9" << 9 << 0;
}

void TestCamStatusRecords::speakerGroups()
{
    QFETCH(QString, text);
    const CameraStatusInfo info = CameraStatusInfo::ParseSpeakerStatusFromString(4, text);
    QCOMPARE(info.key, Key(LAYOUT_ITEM_IPSPEAKER, 9, 4));
    QTEST(info.speakerStatus, "speakerStatus");
    QTEST(info.connStatus, "connStatus");
    QCOMPARE(info.posStatus, 1);
}

void TestCamStatusRecords::ioModuleGroups_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<ItemIdentifier>("key");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("detectFlag");
    // 8195 is 8192 + 3: bit 13 is taken out and turns detectFlag to 3, and the remaining 3 is
    // stored as the alert bits. Without bit 13 the flag stays -1, as in the next row.
    QTest::newRow("alarm bit") << "4 1 8195" << Key(LAYOUT_ITEM_IOMODULE, 4, 6) << 1 << 3 << 3;
    QTest::newRow("no alarm") << "4 1 3" << Key(LAYOUT_ITEM_IOMODULE, 4, 6) << 1 << 3 << -1;
    // The 4 in the status column is the default of a rejected record, not the id 4 from the text;
    // Reset() gives the same status.
    QTest::newRow("two numbers") << "4 1" << Key(LAYOUT_ITEM_NONE, 0, 0) << 4 << 0 << -1;
}

void TestCamStatusRecords::ioModuleGroups()
{
    QFETCH(QString, text);
    const IoModuleStatusInfo info = IoModuleStatusInfo::ImportFromString(6, text);
    QTEST(info.key, "key");
    QTEST(info.status, "status");
    QTEST(info.alertBits, "bits");
    QTEST(info.alertDetectFlag, "detectFlag");
}

// The importers of pairs update records already in the map and never add one. The alert types
// stand ahead of the cameras in a part, so the camera records have to be in the map before these
// calls.
void TestCamStatusRecords::pairsOnlyReachListedCameras()
{
    CameraStatusInfoMap map;
    const CameraStatusInfo camera = CameraStatusInfo::ImportFromString(3, QStringLiteral("12 1 0 0 50 0 0 0 0"));
    map.insert(camera.key, camera);
    CameraStatusInfo::ImportAlertDetectType(map, 3, QStringLiteral("12 0101"));
    CameraStatusInfo::ImportAlertDetectType(map, 3, QStringLiteral("13 1111"));
    // Same camera id, other server: the lookup uses the whole key, so camera 12 of server 3 keeps
    // "0101".
    CameraStatusInfo::ImportAlertDetectType(map, 4, QStringLiteral("12 1111"));
    CameraStatusInfo::ImportDIStatus(map, 3, QStringLiteral("12 2"));
    // Three numbers are no pair, so the 5 is not taken and diAlert stays 2.
    CameraStatusInfo::ImportDIStatus(map, 3, QStringLiteral("12 2 5"));
    QCOMPARE(map.size(), 1);
    QCOMPARE(map.first().alertDetectType, QStringLiteral("0101"));
    QCOMPARE(map.first().diAlert, 2);
}

void TestCamStatusRecords::equalityAndReset()
{
    CameraStatusInfo a = CameraStatusInfo::ImportFromString(3, QStringLiteral("12 1 0 0 50 0 0 0 0"));
    a.appTriggers.insert(1, true);
    a.appRegions[1].showAreaFlag = 3;
    CameraStatusInfo b = a;
    b.diAlert = 4;
    QVERIFY(a == b);  // the DI alert takes no part
    // diAlert still differs here as well, but the line above showed that it does not count, so the
    // inequality comes from rawValue2 alone. The later steps copy a afresh to change one field at
    // a time.
    b.rawValue2 = 1;
    QVERIFY(a != b);
    b = a;
    b.key.SetDIPortIdx(1);
    QVERIFY(a != b);  // keys compare in all five fields
    b = a;
    b.appTriggers.insert(2, false);
    QVERIFY(a != b);
    a.connStatus = 3;
    a.volume = 7;
    a.mute = true;
    a.itemAlert = QStringLiteral("1");
    // Reset() restores the status fields to their defaults but keeps the key, so the record still
    // tells clients which item it is for.
    a.Reset();
    QCOMPARE(a.connStatus, 0);
    QCOMPARE(a.volume, 50);
    QVERIFY(!a.mute);
    QVERIFY(a.itemAlert.isEmpty());
    QCOMPARE(a.key, Key(LAYOUT_ITEM_CAMERA, 12, 3));
    QCOMPARE(a.appTriggers.size(), 1);  // the analytics maps stay
    QCOMPARE(a.appRegions.value(1).showAreaFlag, 3);

    IoModuleStatusInfo m = IoModuleStatusInfo::ImportFromString(3, QStringLiteral("4 1 8195"));
    IoModuleStatusInfo n = m;
    QVERIFY(m == n);
    n.alertBits = 0;
    QVERIFY(m != n);
    m.Reset();
    QCOMPARE(m.status, 4);
    QCOMPARE(m.alertDetectFlag, -1);
    QCOMPARE(m.alertBits, 0);
}

// The records column lists the expected keys in the sorted order of the parser's map. POS and
// speaker records share that map with the cameras; I/O modules have their own and are only
// counted.
void TestCamStatusRecords::parts_data()
{
    QTest::addColumn<QByteArray>("part");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QList<ItemIdentifier>>("records");
    QTest::addColumn<int>("ioModules");
    QTest::addColumn<bool>("alertTime");
    QTest::addColumn<QString>("log");
    const QList<ItemIdentifier> cam12{Key(LAYOUT_ITEM_CAMERA, 12, 0)};
    // I/O modules come without brackets, in runs of three numbers: "4 1 3 5 0 8192" is module 4
    // and module 5. Cameras and pairs use square brackets, POS and speakers braces.
    QTest::newRow("every key") << Part("[12 0000]", kCamera12, "4 1 3 5 0 8192", "", "1700000000,1700000001",
                                       "[12 0]", "{7 0 0}", "{9 0}")
                               << true
                               << QList<ItemIdentifier>{Key(LAYOUT_ITEM_CAMERA, 12, 0), Key(LAYOUT_ITEM_POS, 7, 0),
                                                        Key(LAYOUT_ITEM_IPSPEAKER, 9, 0)}
                               << 2 << true << "";
    QByteArray noSpeakers = Part("", kCamera12, "", "", "1,2", "", "", "");
    noSpeakers.replace("&speakerStatus=", "&");
    QTest::newRow("without speakerStatus") << noSpeakers << true << cam12 << 0 << true << "";
    QByteArray noAlerts = Part("", kCamera12, "", "", "1,2", "", "", "");
    noAlerts.replace("alertdetecttype=", "");
    QTest::newRow("without alertdetecttype") << noAlerts << true << cam12 << 0 << true << "";
    QByteArray noTimestamp = Part("", kCamera12, "", "", "1,2", "", "", "");
    noTimestamp.replace("timestamp=", "time=");
    // A missing required key fails the whole part: the good camera group in it leaves no record.
    QTest::newRow("without timestamp") << noTimestamp << false << QList<ItemIdentifier>{} << 0 << false
                                       << "Incorrect multipart data";
    QTest::newRow("empty text") << QByteArray() << false << QList<ItemIdentifier>{} << 0 << false
                                << "Incorrect multipart data";
    // A bad alert time costs only the alert time. The part still counts as good and its camera
    // record is kept.
    QTest::newRow("alert times without a comma")
        << Part("", kCamera12, "", "", "1700000000", "", "", "") << true << cam12 << 0 << false
        << "Alert time string format error";
    // Malformed groups are skipped one by one: of the cameras only 13 has nine numbers, the last
    // bracket never closes, "{1 2}" is one number short for a POS and "{x}" for a speaker. Parse()
    // still returns true.
    QTest::newRow("brackets without nine numbers and empty ones")
        << Part("", "[][12 1 0][x][13 1 0 0 50 0 0 0 0][", "", "", "1,2", "", "{}{1 2}", "{x}") << true
        << QList<ItemIdentifier>{Key(LAYOUT_ITEM_CAMERA, 13, 0)} << 0 << true << "";
    QTest::newRow("a later record of the same camera wins")
        << Part("", "[12 1 0 0 50 0 0 0 0][12 3 0 0 50 0 0 0 0]", "", "", "1,2", "", "", "") << true << cam12 << 0
        << true << "";
    // Server 77 is not in the list of remembered servers, so its report is logged and the rest of
    // the part is used.
    QTest::newRow("unknown servers are logged") << Part("", kCamera12, "", "77 1", "1,2", "", "", "") << true << cam12
                                                << 0 << true << "Can't find crv with id = '77'";
}

void TestCamStatusRecords::parts()
{
    QFETCH(QByteArray, part);
    QFETCH(bool, ok);
    QFETCH(QList<ItemIdentifier>, records);
    QFETCH(int, ioModules);
    QFETCH(bool, alertTime);
    QFETCH(QString, log);
    JournalCapture journal;
    CrvMfPartParser parser;
    QCOMPARE(parser.Parse(0, part), ok);
    QCOMPARE(parser.cameras.keys(), records);
    QCOMPARE(parser.ioModules.size(), ioModules);
    QCOMPARE(parser.hasAlertTime, alertTime);
    // Rows with no expected line leave the journal unchecked, so they do not prove that nothing
    // was logged.
    if (!log.isEmpty())
        QVERIFY2(journal.Contains(log), qPrintable(journal.Lines().join('\n')));
}

void TestCamStatusRecords::analyticsApplications()
{
    // Camera 12's triggered-event flags carry application 1 at position 65.
    const QByteArray allTrig = QByteArray(65, '0') + "1";
    // The application text follows the ninth number inside the same bracket, and the group is
    // still accepted although ten plain numbers are not. Each application gives its index, its
    // flag and then its points as x,y pairs.
    const QByteArray cameras = "[12 1 0 0 50 0 0 " + allTrig + " 0 appIdx=1&showAreaFlag=3 x=0.5,y=-0.5 x=1,y=1]";
    CrvMfPartParser parser;
    QVERIFY(parser.Parse(0, Part("[12 0011]", cameras, "", "", "5,6", "[12 2]", "", "")));
    const CameraStatusInfo info = parser.cameras.value(Key(LAYOUT_ITEM_CAMERA, 12, 0));
    QCOMPARE(info.appRegions.value(1).showAreaFlag, 3);
    QCOMPARE(info.appRegions.value(1).points, (QList<QPointF>{QPointF(0.5, -0.5), QPointF(1, 1)}));
    QCOMPARE(info.appTriggers, (QMap<int, bool>{{1, true}}));
    QCOMPARE(info.alertDetectType, QStringLiteral("0011"));
    QCOMPARE(info.diAlert, 2);
    // The alert times "5,6" are split at the comma: the first is alertTime, the second
    // alertDelayedTime.
    QCOMPARE(parser.alertTime, qint64(5));
    QCOMPARE(parser.alertDelayedTime, qint64(6));
}

void TestCamStatusRecords::abnormalServerResetsRecords()
{
    // Server 3 has to be in the list beforehand, since a report for an unknown server is only
    // logged. Volume 30 and mute 1 in the part differ from the defaults, so a reset is visible.
    SetRecCrvStatus(QStringLiteral("3"), 0);
    const QByteArray part = Part("", "[12 1 0 0 30 1 0 0 0]", "4 1 8195", "3 2", "1,2", "", "{7 0 0}", "{9 0}");
    CrvMfPartParser parser;
    QVERIFY(parser.Parse(3, part));
    // The part itself reported server 3 abnormal: its records go out reset.
    QCOMPARE(GetRecCrvStatus(QStringLiteral("3")), 2);
    // The camera, the POS and the speaker. A reset changes their contents but does not drop them,
    // so clients still hear about each item.
    QCOMPARE(parser.cameras.size(), 3);
    for (const CameraStatusInfo &info : qAsConst(parser.cameras)) {
        QCOMPARE(info.connStatus, 0);
        QCOMPARE(info.volume, 50);
        QCOMPARE(info.posStatus, 9);
        QCOMPARE(info.speakerStatus, 10);
    }
    QCOMPARE(parser.ioModules.first().status, 4);
    QCOMPARE(parser.ioModules.first().key, Key(LAYOUT_ITEM_IOMODULE, 4, 3));
    // Back to normal; the host's stream never counts as abnormal.
    QVERIFY(parser.Parse(3, Part("", "[12 1 0 0 30 1 0 0 0]", "", "3 0", "1,2", "", "", "")));
    // The same parser is used again, so this also shows that a new part replaces the reset record
    // of camera 12.
    QCOMPARE(parser.cameras.first().volume, 30);
    // Even a stored state of 5 for server 0 must not reset the host's records: volume stays 30
    // rather than going back to 50.
    SetRecCrvStatus(QStringLiteral("0"), 5);
    QVERIFY(parser.Parse(0, Part("", "[12 1 0 0 30 1 0 0 0]", "", "", "1,2", "", "", "")));
    QCOMPARE(parser.cameras.first().volume, 30);
    // The list outlives the test, so the states set here would otherwise reach the tests after it.
    ClearRecCrvStatusList();
}

void TestCamStatusRecords::stopsAtTheFirstZeroByte()
{
    // The zero byte goes in right after the camera groups, ahead of "timestamp=". Reading ends
    // there, the required key is not found, and the part fails although its bytes are all present.
    QByteArray part = Part("", kCamera12, "", "", "1,2", "", "", "");
    part.insert(part.indexOf("&doorStatus"), QByteArray(1, '\0'));
    CrvMfPartParser parser;
    QVERIFY(!parser.Parse(0, part));
}

QTEST_GUILESS_MAIN(TestCamStatusRecords)
#include "tst_CamStatusRecords.moc"
