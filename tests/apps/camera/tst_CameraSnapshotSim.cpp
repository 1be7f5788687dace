// Camera details and snapshots against the simulator: a detail refresh from the host, the reply
// variants (two cameras, none, an object, a failure), a second refresh aborting the first and the
// password absent from the journal; snapshots of host cameras directly and of recording-server
// cameras through the redirect, one request per device, a reset aborting what is pending, an
// error page caching nothing and the back-off before the device is asked again, and the fixed
// snapshot size; a plain snapshot download cut off once it grows past the bound its caller gives.
#include <QBuffer>
#include <QImage>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTranslator>
#include <QtTest>

#include "SimSignIn.h"
#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/list/CameraController.h"
#include "apps/camera/list/SnapShotUtils.h"
#include "apps/camera/record/CamInfo.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApi.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiUtils.h"
#include "webapi/WebSocketNotifier.h"

#include <json/json.h>

namespace tst_CameraSnapshotSim_ {

// The longest any one signal wait may take, in milliseconds. It is a ceiling, not a delay: a wait
// returns as soon as its signal arrives, and a missing answer fails the test instead of hanging
// it.
const int kWaitMs = 20000;

// A camera row as the camera list model gives it: host id (257), recording-server id (258) and
// owning server (264).
QList<QStandardItem *> Row(int hostId, int recId, int crvId)
{
    // The item is created without an owner and passes to the model through appendRow. Row(2, 1002,
    // 3) is camera 2 on the host and camera 1002 on server 3; a camera of the host itself passes 0
    // as its server.
    auto *item = new QStandardItem(QStringLiteral("camera %1").arg(hostId));
    item->setData(hostId, CAM_ROLE_ID);
    item->setData(recId, CAM_ROLE_ID_ON_REC);
    item->setData(crvId, CAM_ROLE_OWNER_CRV_ID);
    return {item};
}

// Waits until no web-API request is in flight: every one has answered or was aborted, so none
// can still call back.
bool RequestsEnded()
{
    BorvWebApiMgr *mgr = BorvWebApiMgr::GetInstance();
    QSignalSpy removed(mgr, &BorvWebApiMgr::SigReqRemoved);
    // The list is read again after each removal, because several requests may be in flight at
    // once. With nothing pending the result is true without a wait; false means that no request
    // ended within kWaitMs while some were still listed.
    while (!mgr->GetReqIdList(false).isEmpty()) {
        if (!removed.wait(kWaitMs))
            return false;
    }
    return true;
}

}  // namespace tst_CameraSnapshotSim_

using namespace tst_CameraSnapshotSim_;

// Each test drives CamInfo, CameraController or the snapshot helpers and, where requests matter,
// compares what the object reports with what the simulator counted. One simulator serves the whole
// run, so init() has to reset it and sign in again before each test and each data row.
class tst_CameraSnapshotSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void detailsFromTheHost();
    void replyVariants_data();
    void replyVariants();
    void secondRefreshAbortsTheFirst();
    void snapshotAddresses_data();
    void snapshotAddresses();
    void snapshotsDirectAndRedirected();
    void oneRequestPerDevice();
    void resetAbortsPending();
    void errorPageWaitsTheBackoff();
    void plainDownloadBounded_data();
    void plainDownloadBounded();

private:
    int SnapshotCount(const QString &key);
    // Kept as a member because installTranslator stores the pointer without taking ownership; the
    // translator has to live as long as texts are looked up.
    QTranslator m_english;
    SimServer m_sim;
};

void tst_CameraSnapshotSim::initTestCase()
{
    StrTable::InitStrTable();
    QVERIFY(m_english.load(QStringLiteral(":/enu.qm")));
    QCoreApplication::installTranslator(&m_english);
    // The snapshot width and height that snapshotsDirectAndRedirected compares against come from
    // this skin.
    GetSkinInstance()->LoadSkin(QStringLiteral(":/skin/vtryc/vtryc_geometry.json"),
                                QStringLiteral(":/skin/vtryc/vtryc_color.json"),
                                QStringLiteral(":/skin/vtryc/vtryc_image.json"));
    // A failed check in initTestCase makes QtTest skip the tests, so none of them runs into
    // timeouts against a simulator that did not start.
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

void tst_CameraSnapshotSim::cleanupTestCase()
{
    // The client side goes down first, while the simulator still runs, so neither the notifier nor
    // the request manager is left talking to a stopped server.
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_CameraSnapshotSim::init()
{
    // Client stores and simulator are both reset before the sign-in, so each test starts from the
    // same state. The exact request counts compared below rely on this: a count left by an earlier
    // test would add to them.
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignIn(m_sim));
}

// Reads the simulator's own count of snapshot requests, which shows what reached the server and
// not just what the controller reports. The key is "host:1" for camera 1 of the host and "3:1002"
// for camera 1002 of server 3. A key the simulator has not counted yet gives 0.
int tst_CameraSnapshotSim::SnapshotCount(const QString &key)
{
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/camdetail/state"));
    return state["data"]["snapshots"].get(key.toStdString(), 0).asInt();
}

void tst_CameraSnapshotSim::detailsFromTheHost()
{
    // Created before the refresh, so the lines searched at the end cover both the request and its
    // reply.
    JournalCapture journal;
    CamInfo info;
    info.SetCamId(101);
    QSignalSpy done(&info, &CamInfo::SigCamInfoRefresh);
    info.Refresh(false);
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(done.last().at(0).toBool(), true);
    QCOMPARE(info.GetCamDeviceInfo().name, QStringLiteral("Front door"));
    QCOMPARE(info.GetCamVideoInfo().activeStmNo, (QList<int>{1, 2, 3}));
    QCOMPARE(info.GetCamVideoInfo().GetStmInfo(2).resolution, QStringLiteral("1280x720"));
    QCOMPARE(info.GetCamRecScheduleInfo().recSchedule.size(), 7);
    QCOMPARE(info.GetCamDiDoInfo().doNames.value(0), QStringLiteral("Siren"));
    // The request as the server saw it: version 8 and the camera id as an integer.
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/camdetail/state"));
    // The first entry is this test's own request, since the simulator was reset in init().
    // jsoncpp's asInt does not convert strings, so an id sent as "101" would not pass the check
    // below.
    const Json::Value &asked = state["data"]["getinfo"][0];
    QCOMPARE(asked["version"].asInt(), 8);
    QCOMPARE(asked["cameraIds"].asInt(), 101);
    for (const QString &line : journal.Lines())
        QVERIFY2(!line.contains(QLatin1String("front-door-secret")), qPrintable(line));
}

void tst_CameraSnapshotSim::replyVariants_data()
{
    // The four variants share one expectation: the refresh reports failure with a message and
    // leaves the record alone. The string is handed to the simulator as it stands, so it has to
    // match a name the simulator knows.
    QTest::addColumn<QString>("variant");
    QTest::newRow("two cameras") << QStringLiteral("two");
    QTest::newRow("no camera") << QStringLiteral("none");
    QTest::newRow("cameras an object") << QStringLiteral("typed");
    QTest::newRow("failure") << QStringLiteral("fail");
}

void tst_CameraSnapshotSim::replyVariants()
{
    QFETCH(QString, variant);
    CamInfo info;
    info.SetCamId(101);
    QSignalSpy done(&info, &CamInfo::SigCamInfoRefresh);
    // A good refresh comes first, under the default reply. It fills the record, without which the
    // last check could not tell a kept record from an empty one.
    info.Refresh(true);
    QVERIFY(done.wait(kWaitMs));
    Json::Value body;
    body["variant"] = variant.toStdString();
    m_sim.Control("POST", QStringLiteral("/__sim/camdetail"), body);
    info.Refresh(true);
    // The spy has already recorded the first refresh. wait() returns on a new signal, so last()
    // below belongs to the variant reply; its arguments are the success flag and the error text.
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(done.last().at(0).toBool(), false);
    QVERIFY(!done.last().at(1).toString().isEmpty());
    // The previous record stays.
    QCOMPARE(info.GetCamDeviceInfo().name, QStringLiteral("Front door"));
}

void tst_CameraSnapshotSim::secondRefreshAbortsTheFirst()
{
    CamInfo info;
    info.SetCamId(101);
    QSignalSpy done(&info, &CamInfo::SigCamInfoRefresh);
    info.Refresh(true);
    // No event loop runs between the two Refresh calls, so the request for camera 101 is still
    // pending when the one for 102 starts.
    info.SetCamId(102);
    info.Refresh(true);
    QVERIFY(done.wait(kWaitMs));
    // The first signal alone does not prove the abort. Waiting until all requests have ended gives
    // a late answer for camera 101 its chance to show up as a second signal before the count is
    // compared.
    QVERIFY(RequestsEnded());
    QCOMPARE(done.count(), 1);
    QCOMPARE(info.GetCamDeviceInfo().name, QStringLiteral("Lobby"));
    // The detail members decide the active streams of a list without a comma.
    QCOMPARE(info.GetCamVideoInfo().activeStmNo, (QList<int>{2, 1, 1}));
}

void tst_CameraSnapshotSim::snapshotAddresses_data()
{
    QTest::addColumn<int>("crvId");
    QTest::addColumn<int>("camId");
    QTest::addColumn<QString>("api");
    QTest::addColumn<QString>("embedded");
    QTest::newRow("host camera") << 0 << 12 << QStringLiteral("BORV.Vantory.Camera") << QString();
    QTest::newRow("recording server camera")
        << 5 << 12 << QStringLiteral("BORV.Vantory.CMS")
        << QStringLiteral("{\"api\":\"BORV.Vantory.Camera\",\"method\":\"GetSnapshot\",\"version\":\"1\","
                          "\"cameraId\":\"12\",\"timestamp\":\"%1\",\"preview\":\"true\", \"camStm\":\"1\"}");
}

void tst_CameraSnapshotSim::snapshotAddresses()
{
    QFETCH(int, crvId);
    QFETCH(int, camId);
    QFETCH(QString, api);
    QFETCH(QString, embedded);
    // The address the controller asks, on the host's own root.
    const QUrl url = WebApiUtils::GetSnapshotUrl(BorvWebApi::GetSchemeAuthorityPath(0), crvId, camId,
                                                 QDateTime::currentSecsSinceEpoch());
    QVERIFY(url.isValid());
    QVERIFY(url.path().endsWith(QLatin1String("entry.cgi")));
    // Exactly one occurrence shows that the script name was not appended to a root that already
    // had it.
    QCOMPARE(url.path().count(QLatin1String("entry.cgi")), 1);
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue(QStringLiteral("api"), QUrl::FullyDecoded), api);
    if (crvId == 0) {
        QCOMPARE(query.queryItemValue(QStringLiteral("cameraId")), QString::number(camId));
        QCOMPARE(query.queryItemValue(QStringLiteral("camStm")), QStringLiteral("1"));
    } else {
        QCOMPARE(query.queryItemValue(QStringLiteral("crvId")), QString::number(crvId));
        QCOMPARE(query.queryItemValue(QStringLiteral("isImage")), QStringLiteral("true"));
        // Takes the time out of the address, because it comes from the clock and cannot be written
        // into the data row. From a text with "timestamp":"1700","preview" the first section keeps
        // what follows the opening quote, and the second cuts at the next quote, leaving 1700.
        const QString time = query.queryItemValue(QStringLiteral("webAPI"), QUrl::FullyDecoded)
                                 .section(QStringLiteral("\"timestamp\":\""), 1)
                                 .section(QLatin1Char('"'), 0, 0);
        // The embedded request is compared as text, so the order of its members and even the blank
        // before "camStm" matter.
        QCOMPARE(query.queryItemValue(QStringLiteral("webAPI"), QUrl::FullyDecoded), embedded.arg(time));
    }
}

void tst_CameraSnapshotSim::snapshotsDirectAndRedirected()
{
    QStandardItemModel model;
    model.appendRow(Row(1, 1, 0));
    model.appendRow(Row(2, 1002, 3));
    CameraController controller;
    QSignalSpy ready(&controller, &CameraController::SigThumbnailReady);
    controller.LoadSnapshot(model.index(0, 0));
    controller.LoadSnapshot(model.index(1, 0));
    // The two answers may arrive in either order, so the test polls for the count and does not
    // wait for one signal after another.
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 2, kWaitMs);
    QVERIFY(controller.IsContainValidSnapshot(model.index(0, 0)));
    const QPixmap host = controller.GetSnapshot(model.index(0, 0));
    const QPixmap rec = controller.GetSnapshot(model.index(1, 0));
    const Skin *skin = GetSkinInstance();
    const QSize size(skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::SNAPSHOT_WIDTH),
                     skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::SNAPSHOT_HEIGHT));
    QCOMPARE(host.size(), size);
    QCOMPARE(rec.size(), size);
    // Different pixels show that each row received its own camera's picture; the sizes alone are
    // equal for both.
    QVERIFY(host.toImage().pixel(1, 1) != rec.toImage().pixel(1, 1));
    QCOMPARE(SnapshotCount(QStringLiteral("host:1")), 1);
    QCOMPARE(SnapshotCount(QStringLiteral("3:1002")), 1);
}

void tst_CameraSnapshotSim::oneRequestPerDevice()
{
    QStandardItemModel model;
    model.appendRow(Row(1, 1, 0));
    model.appendRow(Row(1, 1, 0));  // the same device in a second row
    CameraController controller;
    QSignalSpy ready(&controller, &CameraController::SigThumbnailReady);
    // All three calls run before the event loop does, so the first request is still pending when
    // the other two arrive. The second repeats the index, the third reaches the same device
    // through another row.
    controller.LoadSnapshot(model.index(0, 0));
    controller.LoadSnapshot(model.index(0, 0));
    controller.LoadSnapshot(model.index(1, 0));
    QVERIFY(ready.wait(kWaitMs));
    QVERIFY(RequestsEnded());
    QCOMPARE(ready.count(), 1);
    QCOMPARE(SnapshotCount(QStringLiteral("host:1")), 1);
    // Row 1 finds the picture although row 0 started the request: the picture is kept per device,
    // not per model index.
    QVERIFY(controller.IsContainValidSnapshot(model.index(1, 0)));
    // An invalid index asks nothing.
    JournalCapture journal;
    controller.LoadSnapshot(QModelIndex());
    QVERIFY(journal.Contains(QStringLiteral("LoadSnapshot index is invalid.")));
}

void tst_CameraSnapshotSim::resetAbortsPending()
{
    QStandardItemModel model;
    model.appendRow(Row(1, 1, 0));
    CameraController controller;
    QSignalSpy ready(&controller, &CameraController::SigThumbnailReady);
    controller.LoadSnapshot(model.index(0, 0));
    // The reset comes before any event is processed, so it meets a request that cannot have been
    // answered yet.
    controller.SlotResetSnapshotMaps();
    QVERIFY(RequestsEnded());
    QCOMPARE(ready.count(), 0);
    // Nothing is pending any more: the next paint asks again.
    controller.LoadSnapshot(model.index(0, 0));
    QVERIFY(ready.wait(kWaitMs));
    QCOMPARE(ready.count(), 1);
}

void tst_CameraSnapshotSim::errorPageWaitsTheBackoff()
{
    Json::Value body;
    // The simulator answers one request for this key with an error page; the retry at the end of
    // the test then gets a picture.
    body["snapshotError"] = "host:1";
    body["count"] = 1;
    m_sim.Control("POST", QStringLiteral("/__sim/camdetail"), body);
    QStandardItemModel model;
    model.appendRow(Row(1, 1, 0));
    CameraController controller;
    qint64 now = 1000;
    // The controller reads the time through this function, which captures now by reference. The
    // test passes the back-off by adding to now, without sleeping.
    controller.SetClock([&now]() { return now; });
    QSignalSpy ready(&controller, &CameraController::SigThumbnailReady);
    controller.LoadSnapshot(model.index(0, 0));
    QVERIFY(RequestsEnded());
    QCOMPARE(SnapshotCount(QStringLiteral("host:1")), 1);
    QCOMPARE(ready.count(), 0);
    QVERIFY(!controller.IsContainValidSnapshot(model.index(0, 0)));
    // Repaints within the back-off ask nothing.
    now += CameraController::kRetryBackoffMs - 1;
    // The failure happened at 1000, so the clock now stands one millisecond before the back-off
    // ends, the last moment at which no request is expected.
    controller.LoadSnapshot(model.index(0, 0));
    QVERIFY(BorvWebApiMgr::GetInstance()->GetReqIdList(false).isEmpty());
    QCOMPARE(SnapshotCount(QStringLiteral("host:1")), 1);
    // After it, the device is asked again and its picture arrives.
    now += 1;
    // Now exactly kRetryBackoffMs after the failure: the limit itself already counts as elapsed.
    // The total of 2 below is the failed request plus this one.
    controller.LoadSnapshot(model.index(0, 0));
    QVERIFY(ready.wait(kWaitMs));
    QCOMPARE(SnapshotCount(QStringLiteral("host:1")), 2);
}

void tst_CameraSnapshotSim::plainDownloadBounded_data()
{
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<bool>("whole");
    // The picture the server sends is 6 MiB: a JPEG and the bytes a decoder leaves after it.
    QTest::newRow("within the bound") << qint64(8 * 1024 * 1024) << true;
    // The bound is 256 KiB, a twenty-fourth of the 6 MiB body, while the other row's 8 MiB leaves
    // room for all of it.
    QTest::newRow("past the bound") << qint64(256 * 1024) << false;
}

void tst_CameraSnapshotSim::plainDownloadBounded()
{
    QFETCH(qint64, maxBytes);
    QFETCH(bool, whole);
    QImage picture(64, 36, QImage::Format_RGB32);
    picture.fill(QColor(20, 120, 200));
    QByteArray body;
    QBuffer buffer(&body);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(picture.save(&buffer, "JPEG"));
    // Pads the small JPEG with zero bytes to exactly 6291456. A JPEG decoder stops at the
    // end-of-image marker, so the padding adds size without changing the picture.
    body.append(QByteArray(6 * 1024 * 1024 - body.size(), '\0'));
    Json::Value script;
    // Only a request matching both api and method gets this scripted body. The picture travels as
    // base64 because JSON cannot carry raw bytes.
    script["match"]["api"] = "BORV.Vantory.Camera";
    script["match"]["method"] = "GetSnapshot";
    script["body_base64"] = body.toBase64().toStdString();
    script["content_type"] = "image/jpeg";
    QVERIFY(m_sim.Script(script));

    QNetworkReply *reply = SnapShotUtils::GetSnapshotReply(0, 1, maxBytes);
    QVERIFY(reply);
    qint64 received = 0;
    // Records how far the download got, since the reply's error code alone does not tell how much
    // was transferred before the cut.
    connect(reply, &QNetworkReply::downloadProgress, this, [&received](qint64 bytes, qint64) { received = bytes; });
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(kWaitMs));
    if (whole) {
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        const QImage got = QImage::fromData(reply->readAll(), "JPEG");
        QCOMPARE(got.size(), picture.size());
    } else {
        // Cut off on the way: the 6 MiB never read whole.
        QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
        QVERIFY2(received < body.size(), qPrintable(QString::number(received)));
    }
    // A QNetworkReply belongs to the code that asked for it. Deleting it directly works here
    // because finished has been handled and no slot of the reply is running.
    delete reply;
}

QTEST_MAIN(tst_CameraSnapshotSim)
#include "tst_CameraSnapshotSim.moc"
