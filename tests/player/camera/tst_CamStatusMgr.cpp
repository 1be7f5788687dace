// The camera status manager without streams: change detection of camera and I/O module records
// (first record, unchanged, raw values only, deleted, DI alert, alert texts and I/O alert bits),
// records emitted again for a client on the next event-loop pass, newer alert times, the reset of
// a failing server's items, registration while inactive, and sign-out clearing everything.
#include <QtTest>

#include "player/camera/CamStatusMgr.h"
#include "tests/common/JournalCapture.h"

namespace tst_CamStatusMgr_ {

// The default server id 3 is the same as in Record, so Camera(12) and a record whose group starts
// with 12 refer to the same key.
ItemIdentifier Camera(int id, int crvId = 3)
{
    return ItemIdentifier(LAYOUT_ITEM_CAMERA, id, crvId);
}

// Parses one group of blank-separated fields. In "12 1 0 0 50 0 0001 0000 0", 12 is the device id,
// 1 the connection status, 50 the volume, 0001 the item alert text and 0000 the triggered events.
CameraStatusInfo Record(const QString &group, int crvId = 3)
{
    return CameraStatusInfo::ImportFromString(crvId, group);
}

// Every signal of the manager as one line, in emission order.
class Recorder : public QObject
{
public:
    // Every connection uses this object as its context, so deleting the recorder ends them all.
    // The tests emit on the recorder's own thread, which makes the lambdas run inside the emitting
    // call: lines are complete when a slot returns.
    explicit Recorder(CamStatusMgr *mgr)
    {
        connect(mgr, &CamStatusMgr::SigCamStatusChanged, this, [this](const CameraStatusInfo &s) {
            lines << QStringLiteral("cam %1 %2").arg(s.key.GetDevId()).arg(s.connStatus);
        });
        connect(mgr, &CamStatusMgr::SigIoModuleStatusChanged, this, [this](const IoModuleStatusInfo &s) {
            lines << QStringLiteral("io %1 %2").arg(s.key.GetDevId()).arg(s.status);
        });
        // Prints the key as device id and DI port, then the text. With an empty text the line ends
        // in a blank, as in "detect 12:0 ", and the expected strings must keep that blank.
        connect(mgr, &CamStatusMgr::SigAlertDetectTypeChanged, this, [this](const ItemIdentifier &i, const QString &t) {
            lines << QStringLiteral("detect %1:%2 %3").arg(i.GetDevId()).arg(i.GetDIPortIdx()).arg(t);
        });
        connect(mgr, &CamStatusMgr::SigItemAlertChanged, this, [this](const ItemIdentifier &i, const QString &t) {
            lines << QStringLiteral("alert %1:%2 %3").arg(i.GetDevId()).arg(i.GetDIPortIdx()).arg(t);
        });
        connect(mgr, &CamStatusMgr::SigAllTrigEvtChanged, this, [this](const CameraStatusInfo &s) {
            lines << QStringLiteral("trig %1 %2").arg(s.key.GetDevId()).arg(s.allTrigEvt);
        });
        connect(mgr, &CamStatusMgr::SigNeedToReloadAlert, this,
                [this](bool force) { lines << QStringLiteral("reload %1").arg(force); });
    }
    // Returns the lines gathered so far and empties the list, so each comparison covers just the
    // signals since the previous call.
    QStringList Take()
    {
        QStringList out;
        out.swap(lines);
        return out;
    }
    // Read directly where a test waits for signals to arrive without consuming them.
    QStringList lines;
};

}  // namespace tst_CamStatusMgr_

using namespace tst_CamStatusMgr_;

class TestCamStatusMgr : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cameraChanges_data();
    void cameraChanges();
    void ioModuleChanges_data();
    void ioModuleChanges();
    void alertTimes();
    void clientRecordsSentAgain();
    void failingServerItemsReset();
    void inactiveRefusesAndSignOutClears();

private:
    Recorder *m_recorder = nullptr;
};

// QtTest calls this before each test function and before each data row, so stored records, clients
// and alert times do not pass from one row to the next.
void TestCamStatusMgr::init()
{
    CamStatusMgr::CreateInstance();
    m_recorder = new Recorder(CamStatusMgr::GetInstance());
}

// The recorder goes first, so nothing the manager may emit while being freed is recorded.
void TestCamStatusMgr::cleanup()
{
    delete m_recorder;
    CamStatusMgr::FreeInstance();
}

// A row stores the "before" records one after another, then hands in "group" with the DI value
// "di" and lists the signals expected from that last update, in emission order.
void TestCamStatusMgr::cameraChanges_data()
{
    QTest::addColumn<QStringList>("before");  // camera groups handed in first
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("di");
    QTest::addColumn<QStringList>("signals");
    const QString base = QStringLiteral("12 1 0 0 50 0 0001 0000 0");
    QTest::newRow("first record: all four") << QStringList{} << base << 0
                                            << QStringList{"cam 12 1", "detect 12:0 ", "alert 12:0 0001", "trig 12 0000"};
    QTest::newRow("unchanged: nothing") << QStringList{base} << base << 0 << QStringList{};
    // The third, fourth and ninth fields differ from the base (0 to 7, 0 to 1, 0 to 1). The test
    // function still expects the new record to be stored, though nothing is emitted.
    QTest::newRow("raw values only: nothing") << QStringList{base} << "12 1 7 1 50 0 0001 0000 1" << 0 << QStringList{};
    QTest::newRow("connection") << QStringList{base} << "12 3 0 0 50 0 0001 0000 0" << 0 << QStringList{"cam 12 3"};
    // A new volume goes out through the same signal as a new connection status, hence a "cam" line
    // with the status still 1.
    QTest::newRow("volume") << QStringList{base} << "12 1 0 0 60 0 0001 0000 0" << 0 << QStringList{"cam 12 1"};
    QTest::newRow("item alert") << QStringList{base} << "12 1 0 0 50 0 0011 0000 0" << 0
                                << QStringList{"alert 12:0 0011"};
    QTest::newRow("triggered events") << QStringList{base} << "12 1 0 0 50 0 0001 0100 0" << 0
                                      << QStringList{"trig 12 0100"};
    // The group still carries 0001, yet the alert signal has an empty text, so a view drops the
    // alert of a deleted camera.
    QTest::newRow("deleted: alert texts emptied") << QStringList{base} << "12 -100 0 0 50 0 0001 0000 0" << 0
                                                  << QStringList{"cam 12 -100", "alert 12:0 "};
    QTest::newRow("DI alert: all four with the DI port") << QStringList{base} << base << 2
                                                          << QStringList{"cam 12 1", "detect 12:2 ", "alert 12:2 0001",
                                                                         "trig 12 0000"};
    // The stored record already has DI value 2 and the new one is identical. A DI value other than
    // 0 gets past the check for changes, so repeated alerts are reported each time.
    QTest::newRow("DI alert again: all four again") << QStringList{base, base + "#2"} << base << 2
                                                     << QStringList{"cam 12 1", "detect 12:2 ", "alert 12:2 0001",
                                                                    "trig 12 0000"};
    // Going from DI value 2 back to 0 reports the item alert alone, now with port 0.
    QTest::newRow("DI alert gone: the alert") << QStringList{base + "#2"} << base << 0
                                              << QStringList{"alert 12:0 0001"};
}

void TestCamStatusMgr::cameraChanges()
{
    QFETCH(QStringList, before);
    QFETCH(QString, group);
    QFETCH(int, di);
    CamStatusMgr *mgr = CamStatusMgr::GetInstance();
    // "#n" after a group sets its DI alert value.
    auto make = [](const QString &text) {
        // "12 1 ... 0#2" splits into the group and "2". Without a "#" there is one part, and the
        // DI value stays as the import set it.
        const QStringList parts = text.split('#');
        CameraStatusInfo info = Record(parts.first());
        if (parts.size() > 1)
            info.diAlert = parts.at(1).toInt();
        return info;
    };
    for (const QString &text : before) {
        const CameraStatusInfo info = make(text);
        // Each record gets its own map and call: a single map would keep one value per key, and
        // the rows with two records for camera 12 would lose a step.
        mgr->SlotUpdateCameraStatusMap(CameraStatusInfoMap{{info.key, info}});
    }
    // Drops the signals caused by the preparation, so that just the update under test is compared.
    m_recorder->Take();
    CameraStatusInfo info = make(group);
    // The row's "di" column decides here, since the "group" texts carry no "#" part.
    info.diAlert = di;
    mgr->SlotUpdateCameraStatusMap(CameraStatusInfoMap{{info.key, info}});
    QTEST(m_recorder->Take(), "signals");
    // The new record is stored whole, under its own key.
    QCOMPARE(mgr->GetCameraStatus(Camera(12)), info);
    // Compared on its own, so the test does not depend on the record's equality operator covering
    // the DI value.
    QCOMPARE(mgr->GetCameraStatus(Camera(12)).diAlert, di);
}

// A group here is the module id, its status and its alert bits. The two alert texts expected are
// 80 characters long, one flag per position.
void TestCamStatusMgr::ioModuleChanges_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("signals");
    const QString flags80 = QString(80, '0');
    // Expected texts for the alert value 8195, which is 0x2003: a '1' at position 3 of the detect
    // text, and '1's at positions 0 and 1 of the alert text. The signals also name port 3.
    QString detect3 = flags80;
    detect3[3] = '1';
    QString bits3 = flags80;
    bits3[0] = bits3[1] = '1';
    QTest::newRow("first record: all three") << QStringList{} << "4 1 0" << QStringList{"io 4 1", "detect 4:0 " + flags80,
                                                                                       "alert 4:0 " + flags80};
    QTest::newRow("unchanged") << QStringList{"4 1 0"} << "4 1 0" << QStringList{};
    QTest::newRow("status") << QStringList{"4 1 0"} << "4 2 0" << QStringList{"io 4 2"};
    // The status stays 1, yet the "io" signal is expected too: changed alert bits make the whole
    // record count as new.
    QTest::newRow("alert bits: a new change key") << QStringList{"4 1 0"} << "4 1 8195"
                                                  << QStringList{"io 4 1", "detect 4:3 " + detect3, "alert 4:3 " + bits3};
    // As with a camera's DI alert, an identical record is reported again while its alert bits are
    // set. With bits 0, as in "unchanged" above, it is not.
    QTest::newRow("alert bits set: every part emits all three")
        << QStringList{"4 1 8195"} << "4 1 8195"
        << QStringList{"io 4 1", "detect 4:3 " + detect3, "alert 4:3 " + bits3};
}

void TestCamStatusMgr::ioModuleChanges()
{
    QFETCH(QStringList, before);
    QFETCH(QString, group);
    CamStatusMgr *mgr = CamStatusMgr::GetInstance();
    // One list per record, so that each is a separate update from server 3.
    for (const QString &text : before)
        mgr->SlotUpdateIoModuleStatusList({IoModuleStatusInfo::ImportFromString(3, text)});
    m_recorder->Take();
    mgr->SlotUpdateIoModuleStatusList({IoModuleStatusInfo::ImportFromString(3, group)});
    QTEST(m_recorder->Take(), "signals");
}

// The two times are tracked separately: a newer first one gives "reload 1", a newer second one
// "reload 0".
void TestCamStatusMgr::alertTimes()
{
    CamStatusMgr *mgr = CamStatusMgr::GetInstance();
    mgr->SlotUpdateAlertTime(100, 50);
    QCOMPARE(m_recorder->Take(), (QStringList{"reload 1", "reload 0"}));
    mgr->SlotUpdateAlertTime(100, 50);
    // Older times must be ignored and also not stored. Had 90 replaced 100, the later call with
    // 100 and 51 would give "reload 1" as well.
    mgr->SlotUpdateAlertTime(90, 40);
    QVERIFY(m_recorder->Take().isEmpty());
    mgr->SlotUpdateAlertTime(100, 51);
    QCOMPARE(m_recorder->Take(), (QStringList{"reload 0"}));
}

void TestCamStatusMgr::clientRecordsSentAgain()
{
    JournalCapture journal;
    CamStatusMgr *mgr = CamStatusMgr::GetInstance();
    // Registration is refused while the manager is inactive, so this has to come before
    // RegisterClient.
    mgr->SetActivate(true);
    const CameraStatusInfo info = Record(QStringLiteral("12 1 0 0 50 0 0 0 0"));
    mgr->SlotUpdateCameraStatusMap(CameraStatusInfoMap{{info.key, info}});
    // The record is stored and its first signals are dropped before any client exists. Whatever
    // arrives after registration is therefore a repetition of stored data.
    m_recorder->Take();
    QObject view;
    QObject emap;
    // Camera 13 has no stored record, and the lines expected below contain nothing for it.
    mgr->RegisterClient(&view, {Camera(12), Camera(13)}, nullptr);
    // No address of server 3 is registered: no stream, and the records still go out.
    QVERIFY(journal.Contains(QStringLiteral("Needed crv info for multipart fetch is not available, CrvId = '3'")));
    QVERIFY(mgr->GetStreamServers().isEmpty());
    // Nothing may go out during RegisterClient itself. The QTRY_VERIFY that follows runs the event
    // loop until the queued records arrive.
    QVERIFY(m_recorder->Take().isEmpty());
    QTRY_VERIFY(!m_recorder->lines.isEmpty());
    QCOMPARE(m_recorder->Take(), (QStringList{"cam 12 1", "detect 12:0 ", "alert 12:0 0", "trig 12 0"}));
    // A client registered with the view as related one: the view's update covers it too.
    const CameraStatusInfo other = Record(QStringLiteral("14 3 0 0 50 0 0 0 0"));
    mgr->SlotUpdateCameraStatusMap(CameraStatusInfoMap{{other.key, other}});
    mgr->RegisterClient(&emap, {Camera(14)}, &view);
    // Lets the records queued by the second registration go out, so that the next Take removes
    // them and they do not mix with those of UpdateClient.
    QCoreApplication::processEvents();
    m_recorder->Take();
    // Unlike a registration, this emits before returning: the lines are taken without running the
    // event loop in between.
    mgr->UpdateClient(&view, false);
    QStringList lines = m_recorder->Take();
    // Sorted because the order between the two clients' items is not part of what is tested.
    lines.sort();
    QCOMPARE(lines, (QStringList{"alert 12:0 0", "alert 14:0 0", "cam 12 1", "cam 14 3", "detect 12:0 ", "detect 14:0 ",
                                 "trig 12 0", "trig 14 0"}));
    mgr->UpdateClient(this, false);
    QVERIFY(journal.Contains(QStringLiteral("The client to update is not registered in cam status manager")));
    // The client string lists a client by its address, as 0x and at least eight hex digits padded
    // with zeros.
    QVERIFY(mgr->GetClientString().contains(QStringLiteral("0x%1").arg(quintptr(&view), 8, 16, QLatin1Char('0'))));
}

void TestCamStatusMgr::failingServerItemsReset()
{
    JournalCapture journal;
    CamStatusMgr *mgr = CamStatusMgr::GetInstance();
    mgr->SetActivate(true);
    // Volume 70 differs from the 50 expected after the reset, so the check below can tell a reset
    // record from an untouched one.
    const CameraStatusInfo camera = Record(QStringLiteral("12 1 0 0 70 1 0 0 0"));
    mgr->SlotUpdateCameraStatusMap(CameraStatusInfoMap{{camera.key, camera}});
    mgr->SlotUpdateIoModuleStatusList({IoModuleStatusInfo::ImportFromString(3, QStringLiteral("4 1 0"))});
    QObject view;
    // The reset works on the items that clients have registered for a server, so one item of each
    // kind is registered here, all on server 3.
    mgr->RegisterClient(&view,
                        {Camera(12), ItemIdentifier(LAYOUT_ITEM_IOMODULE, 4, 3), ItemIdentifier(LAYOUT_ITEM_POS, 7, 3),
                         ItemIdentifier(LAYOUT_ITEM_IPSPEAKER, 9, 3), ItemIdentifier(LAYOUT_ITEM_IVA_TASK, 2, 3)},
                        nullptr);
    QCoreApplication::processEvents();
    m_recorder->Take();
    mgr->SlotResetCrvItems(3);
    QStringList lines = m_recorder->Take();
    // Looked up one by one, because the reset may emit further lines and their order is left open.
    // The POS item 7 and the speaker 9 are reported by the camera signal too, with status 0, while
    // the I/O module gets status 4.
    QVERIFY(lines.contains(QStringLiteral("cam 12 0")));
    QVERIFY(lines.contains(QStringLiteral("cam 7 0")));
    QVERIFY(lines.contains(QStringLiteral("cam 9 0")));
    QVERIFY(lines.contains(QStringLiteral("io 4 4")));
    // The 7 in this message is an item type, not the id of the POS item registered above.
    QVERIFY(journal.Contains(QStringLiteral("Unhandled reset of item, type = '7'")));
    const CameraStatusInfo reset = mgr->GetCameraStatus(Camera(12));
    QCOMPARE(reset.posStatus, 9);
    QCOMPARE(reset.speakerStatus, 10);
    QCOMPARE(reset.volume, 50);
    // No record was ever handed in for this POS item, so the reset itself must have created one.
    QCOMPARE(mgr->GetCameraStatus(ItemIdentifier(LAYOUT_ITEM_POS, 7, 3)).posStatus, 9);
    // The server's next good part shows as a change again.
    mgr->SlotUpdateCameraStatusMap(CameraStatusInfoMap{{camera.key, camera}});
    // This is the same record as at the start of the test. It counts as a change just because the
    // reset replaced the stored one; otherwise nothing would be emitted and the list would be
    // empty.
    QCOMPARE(m_recorder->Take().first(), QStringLiteral("cam 12 1"));
    mgr->SlotResetCrvItems(8);
    QVERIFY(journal.Contains(QStringLiteral("Items of crv id '8' can not be found on cam status manager")));
}

void TestCamStatusMgr::inactiveRefusesAndSignOutClears()
{
    CamStatusMgr *mgr = CamStatusMgr::GetInstance();
    QObject view;
    // Without activation the call leaves no client behind, as the empty client string shows.
    mgr->RegisterClient(&view, {Camera(12)}, nullptr);
    QVERIFY(mgr->GetClientString().isEmpty());
    mgr->SetActivate(true);
    mgr->RegisterClient(&view, {Camera(12)}, nullptr);
    QVERIFY(!mgr->GetClientString().isEmpty());
    const CameraStatusInfo info = Record(QStringLiteral("12 1 0 0 50 0 0 0 0"));
    mgr->SlotUpdateCameraStatusMap(CameraStatusInfoMap{{info.key, info}});
    // Sets high alert times on purpose: if they survived the sign-out, the later update with 1 and
    // 1 would be ignored as older.
    mgr->SlotUpdateAlertTime(100, 100);
    mgr->SetActivate(false);
    QVERIFY(mgr->GetClientString().isEmpty());
    QVERIFY(!mgr->HasStatus(Camera(12)));
    // Alert times start again from nothing.
    m_recorder->Take();
    mgr->SlotUpdateAlertTime(1, 1);
    QCOMPARE(m_recorder->Take(), (QStringList{"reload 1", "reload 0"}));
    // A destroyed client is forgotten.
    mgr->SetActivate(true);
    {
        QObject shortLived;
        mgr->RegisterClient(&shortLived, {Camera(12)}, nullptr);
        // Proves that the client was registered, without which the empty string after the block
        // would show nothing.
        QVERIFY(!mgr->GetClientString().isEmpty());
    }
    // The client went with its scope, with no call to unregister it. The empty string also shows
    // that the view registered before the sign-out did not come back with the new activation.
    QVERIFY(mgr->GetClientString().isEmpty());
}

// No pixmaps or widgets are used here, so a core application is enough. It is still needed for the
// event loop that delivers the queued records.
QTEST_GUILESS_MAIN(TestCamStatusMgr)
#include "tst_CamStatusMgr.moc"
