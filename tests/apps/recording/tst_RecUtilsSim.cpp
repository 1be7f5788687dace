// The recording helpers against the simulator: the request for one camera's recordings per
// source kind, the refusal without the play privilege, the player opened on the clipped reply
// (or the empty-reply message), the playback log entries in the server's request log, viewer
// audio by the camera's privilege in the source list, and the reply's malformed records.

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/recording/RecPlayerOpener.h"
#include "apps/recording/RecUtils.h"
#include "apps/recording/RecordingLoader.h"
#include "apps/recording_player/RecordingPlayerWidget.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "player/RecordingLoaderIf.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "store/TimeInfo.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/interface/AppFactoryIf.h"
#include "widget/interface/AppFactoryStandIn.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"

using TestSupport::kWaitMs;

namespace {

// Checks the recording helpers end to end: one simulator, web API manager, global store, dialog
// and player factory serve the whole run, and an admin sign-in precedes each test row. Most tests
// go through Load, which sends a request by way of RecordingLoaderIf, waits for the Receiver's
// signal and leaves the reply in the Receiver. The test then hands that reply to the code that
// clips, parses or plays it, or looks into the simulator's request log to see what was sent. Times
// in the requests are offsets in seconds from this constant.
constexpr qint64 kMoment = 1704096000;  // 2024-01-01 08:00:00 UTC, the fixture's first recording

// Receives one reply of a recordings request.
class Receiver : public QObject
{
    Q_OBJECT
public:
    // Keeps the three parts of the reply before it emits SigDone, so whoever waits on the signal
    // finds them complete.
    void Back(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible>)
    {
        m_ok = ok;
        m_data = data;
        m_params = params;
        emit SigDone();
    }
    QSharedPointer<BorvWebApiCallback> Callback()
    {
        return QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<Receiver>(this, &Receiver::Back));
    }
    bool m_ok = false;
    Json::Value m_data;
    Json::Value m_params;
signals:
    void SigDone();
};

}  // namespace

class tst_RecUtilsSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void requestPerSourceKind_data();
    void requestPerSourceKind();
    void refusedWithoutPlayPrivilege();
    void playerOpensOnClippedReply();
    void emptyReplyOpensNothing();
    void playbackLog_data();
    void playbackLog();
    void viewerAudioFollowsCameraPrivilege();
    void malformedRecordsReadAsDefaults();

private:
    Json::Value LastRequest(const char *api, const char *method);
    QStringList PlayLogs();
    // True says only that a reply came in time; whether it is a success is in receiver.m_ok.
    bool Load(Receiver &receiver, int crvId, int camera, qint64 from, qint64 to, int kind, int limit = 50);

    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    // Installed by address, so cleanupTestCase has to uninstall it before this object is
    // destroyed.
    AppFactoryStandIn m_factory;
};

void tst_RecUtilsSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    m_dialog = new FakeMainDialog({QRect(0, 0, 1200, 800)}, 0);
    m_dialog->show();
    m_factory.Register(
        APP_RECORDING_PLAYER,
        [](int serverId, ScreenBaseIf *screen) { return new RecordingPlayerWidget(serverId, screen); }, 2, true,
        QString());
    AppFactoryIf::Install(&m_factory);
    // Load fetches the loader through RecordingLoaderIf::GetInstance(), so this has to come before
    // the first request.
    RecordingLoader::Install();
    RecPlayerOpener::Install(&RecordingPlayerWidget::OpenPlayerWin);
}

void tst_RecUtilsSim::cleanupTestCase()
{
    RecordingLoaderIf::Install(nullptr);
    RecPlayerOpener::Install(nullptr);
    // playerOpensOnClippedReply leaves its window open. Such windows are deleted while the
    // factory, the dialog and the web API manager still exist.
    for (BorvAppWindow *window : WindowMgrIf::GetInstance()->RetrieveAppListByType(APP_RECORDING_PLAYER, 0)) {
        delete window;
    }
    AppFactoryIf::Install(nullptr);
    delete m_dialog;
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_RecUtilsSim::init()
{
    // Qt Test calls init before each test function and each data row, so changes to the session in
    // one test are followed by a new sign-in.
    RecSimSession::SignIn(m_sim, "admin", true);
    // A check that fails inside SignIn returns only from SignIn; asking currentTestFailed() stops
    // this function as well.
    QVERIFY(!QTest::currentTestFailed());
    // The client's own clock and zone, as after a sign-in.
    GlobalStore::GetTimeInfo()->SetTimeSource(true);
}

// Searches from the newest entry back, so earlier calls of the same method do not matter. Without
// a match it returns a null value, whose members read as 0 or empty, so the caller's comparison
// fails instead of crashing.
Json::Value tst_RecUtilsSim::LastRequest(const char *api, const char *method)
{
    const Json::Value log = m_sim.Log();
    for (int i = int(log.size()) - 1; i >= 0; --i) {
        const Json::Value &entry = log[i];
        if (entry["api"].asString() == api && entry["api_method"].asString() == method) {
            return entry;
        }
    }
    return Json::Value();
}

QStringList tst_RecUtilsSim::PlayLogs()
{
    // Entries to the host arrive as they are; those to a recording server inside the host's
    // redirect call.
    QStringList entries;
    const Json::Value log = m_sim.Log();
    for (const Json::Value &entry : log) {
        int server = 0;
        Json::Value params = entry["params"];
        if (entry["api_method"].asString() == "Redirect") {
            // A copy, not a reference: params is overwritten below while call is still being read.
            const Json::Value call = params["webAPI"];
            if (call["method"].asString() != "AddLogFromPlugin") {
                continue;
            }
            server = params["crvId"].asInt();
            // The inner call may carry its arguments in a params object or directly beside its
            // method name; both forms are accepted.
            params = call.isMember("params") && call["params"].isObject() ? call["params"] : call;
        } else if (entry["api_method"].asString() != "AddLogFromPlugin") {
            continue;
        }
        // Text is taken as it is. Anything else is written as JSON, because asString() throws on
        // an object or array.
        auto text = [&](const char *key) {
            return params[key].isString() ? QString::fromStdString(params[key].asString())
                                          : QString::fromStdString(VTRYJson::Write(params[key]));
        };
        // The last arg() fills %3 to %6 in one pass, so a percent sign in a file or server name is
        // not taken for a placeholder. A server of 0 stands for the host.
        entries << QStringLiteral("%1@%2/%3/%4/%5/%6")
                       .arg(params["logType"].asInt())
                       .arg(server)
                       .arg(text("param1"), text("param2"), text("param3"), text("param4"));
    }
    return entries;
}

// An id of 0 means that the loader refused, and then there is no waiting. QSignalSpy::wait()
// counts only signals emitted after it starts, so this depends on the reply arriving through the
// event loop, not inside LoadRecording.
bool tst_RecUtilsSim::Load(Receiver &receiver, int crvId, int camera, qint64 from, qint64 to, int kind, int limit)
{
    QSignalSpy done(&receiver, &Receiver::SigDone);
    const int id = RecordingLoaderIf::GetInstance()->LoadRecording(m_dialog, crvId, camera, from, to, kind,
                                                                   receiver.Callback(), limit);
    return id > 0 && done.wait(kWaitMs);
}

// Only the plain recording list keeps the asked range and order 1; the other kinds are widened and
// use order 2. For the door row the asked range 1704096100 to 1704096200 goes out as 1704096090 to
// 1704096220. The direct flag is set for kinds 16, 32 and 128 but not for 256 and 1024, and the
// source type is 2 only where a recording server is named.
void tst_RecUtilsSim::requestPerSourceKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("crvId");
    QTest::addColumn<int>("widenBefore");
    QTest::addColumn<int>("widenAfter");
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("direct");
    QTest::addColumn<int>("srcType");
    QTest::newRow("recording list") << 1 << 0 << 0 << 0 << 1 << false << 1;
    QTest::newRow("I/O module") << 16 << 0 << 10 << 20 << 2 << true << 1;
    QTest::newRow("door") << 32 << 0 << 10 << 20 << 2 << true << 1;
    QTest::newRow("intercom on a recording server") << 128 << 3 << 10 << 20 << 2 << true << 2;
    QTest::newRow("transactions") << 256 << 0 << 10 << 20 << 2 << false << 1;
    QTest::newRow("analytics") << 1024 << 0 << 10 << 20 << 2 << false << 1;
}

void tst_RecUtilsSim::requestPerSourceKind()
{
    QFETCH(int, kind);
    QFETCH(int, crvId);
    QFETCH(int, widenBefore);
    QFETCH(int, widenAfter);
    QFETCH(int, order);
    QFETCH(bool, direct);
    QFETCH(int, srcType);
    Receiver receiver;
    // Camera 14 goes with the recording server row, camera 1 with the host rows. The limit of 1
    // caps the reply, hence the single event checked at the end.
    QVERIFY(Load(receiver, crvId, crvId ? 14 : 1, kMoment + 100, kMoment + 200, kind, 1));
    QVERIFY(receiver.m_ok);
    const Json::Value sent = LastRequest("BORV.Vantory.Recording", "List");
    QCOMPARE(sent["version"].asInt(), 5);
    const Json::Value &params = sent["params"];
    QCOMPARE(QString::fromStdString(params["cameraIds"].asString()), QString::number(crvId ? 14 : 1));
    QCOMPARE(params["evtSrcId"].asInt(), crvId);
    QCOMPARE(params["evtSrcType"].asInt(), srcType);
    QCOMPARE(params["fromTime"].asInt64(), kMoment + 100 - widenBefore);
    QCOMPARE(params["toTime"].asInt64(), kMoment + 200 + widenAfter);
    QCOMPARE(params["orderMethod"].asInt(), order);
    QCOMPARE(params["blDirectDownloadCilp"].asBool(), direct);
    // A missing member also reads as false, so the line above cannot tell absent from false; this
    // one requires the member to be left out when it does not apply.
    QCOMPARE(params.isMember("blDirectDownloadCilp"), direct);
    QCOMPARE(params["limit"].asInt(), 1);
    QCOMPARE(params["getTimeOverlapped"].asBool(), true);
    QCOMPARE(params["blIncludeSnapshot"].asBool(), true);
    QCOMPARE(params["includeAllCam"].asBool(), false);
    QCOMPARE(params["locked"].asInt(), 0);
    QCOMPARE(params["recording"].asInt(), 0);
    QVERIFY(params["reason"].isString() || params["reason"].isNull());
    QVERIFY(params.isMember("timezoneOffset"));
    // The server holding the camera answers through the signed-in host.
    QCOMPARE(receiver.m_data["events"].size(), 1u);
}

void tst_RecUtilsSim::refusedWithoutPlayPrivilege()
{
    QString operations = GlobalStore::GetSession()->GetStrData(QStringLiteral("INA_OPER"), QString());
    QVERIFY(operations.size() > 2);
    // Only the client's session is changed and the simulator is not told, so the refusal has to
    // come from the client.
    operations[2] = QLatin1Char('1');
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), operations);
    const int before = int(m_sim.Log().size());
    Receiver receiver;
    QCOMPARE(RecUtils::LoadRecording(m_dialog, 0, 1, kMoment, kMoment + 60, 1, receiver.Callback(), 50), 0);
    // Runs the event loop for a moment, so that a request sent by mistake could reach the log
    // before the count is compared.
    QTest::qWait(50);
    QCOMPARE(int(m_sim.Log().size()), before + 0);
}

void tst_RecUtilsSim::playerOpensOnClippedReply()
{
    Receiver receiver;
    // The range starts 300 s into the first recording, so its entry has to begin at kMoment + 300
    // with an offset of 300 into the file.
    QVERIFY(Load(receiver, 0, 1, kMoment + 300, kMoment + 900, 1));
    // Three recordings overlap; the first and the second are clipped to the asked range.
    QCOMPARE(receiver.m_data["events"].size(), 2u);
    // Windows from earlier tests may still be open, so the new count is compared with this one.
    const int open = WindowMgrIf::GetInstance()->RetrieveAppListByType(APP_RECORDING_PLAYER, 0).size();
    RecordingLoaderIf::GetInstance()->LoadRecordingBack(receiver.m_ok, receiver.m_data, receiver.m_params, m_dialog,
                                                        false, false, nullptr, QStringLiteral("Lobby at eight"), false,
                                                        1);
    const QList<BorvAppWindow *> players = WindowMgrIf::GetInstance()->RetrieveAppListByType(APP_RECORDING_PLAYER, 0);
    QCOMPARE(players.size(), open + 1);
    auto *player = qobject_cast<RecordingPlayerWidget *>(players.last());
    QVERIFY(player);
    QStandardItemModel *playlist = player->GetPlaylistModel();
    QCOMPARE(playlist->rowCount(), 2);
    const QModelIndex first = playlist->index(0, 0);
    QCOMPARE(first.data(REC_ROLE_ID).toInt(), 1501);
    QCOMPARE(first.data(REC_ROLE_START_TIME).toLongLong(), kMoment + 300);
    QCOMPARE(first.data(REC_ROLE_OFFSET_TIME).toInt(), 300);
    QCOMPARE(first.data(REC_ROLE_SIZE).toDouble(), 15.0);
    QVERIFY(!first.data(Qt::DecorationRole).value<QPixmap>().isNull());
    const QModelIndex second = playlist->index(1, 0);
    QCOMPARE(second.data(REC_ROLE_STOP_TIME).toLongLong(), kMoment + 900);
    QCOMPARE(second.data(REC_ROLE_LOCKED).toBool(), true);
    QCOMPARE(second.data(REC_ROLE_BKM_COUNT).toInt(), 2);
    // No playback log was asked for.
    QCOMPARE(m_sim.Control("GET", QStringLiteral("/__sim/taskbar/logs"))["data"].size(), 0u);
}

void tst_RecUtilsSim::emptyReplyOpensNothing()
{
    Receiver receiver;
    // This hour ends 3600 s before the first recording: the request succeeds, with an empty list.
    QVERIFY(Load(receiver, 0, 1, kMoment - 7200, kMoment - 3600, 1));
    QCOMPARE(receiver.m_data["events"].size(), 0u);
    const int open = WindowMgrIf::GetInstance()->RetrieveAppListByType(APP_RECORDING_PLAYER, 0).size();
    RecUtils::LoadRecordingBack(true, receiver.m_data, receiver.m_params, m_dialog, false, false, nullptr, QString(),
                                true, 1);
    QCOMPARE(WindowMgrIf::GetInstance()->RetrieveAppListByType(APP_RECORDING_PLAYER, 0).size(), open);
    // A failed reply is only logged.
    RecUtils::LoadRecordingBack(false, receiver.m_data, receiver.m_params, m_dialog, false, true, nullptr, QString(),
                                true, 1);
    QCOMPARE(WindowMgrIf::GetInstance()->RetrieveAppListByType(APP_RECORDING_PLAYER, 0).size(), open);
    QCOMPARE(m_sim.Control("GET", QStringLiteral("/__sim/taskbar/logs"))["data"].size(), 0u);
}

void tst_RecUtilsSim::playbackLog_data()
{
    // A row sets at most one of the three ids, and it decides the entry's type and layout. A
    // mounted or archived recording has the name of its mount or archive first and the file name
    // second.
    QTest::addColumn<int>("crvId");
    QTest::addColumn<int>("mountId");
    QTest::addColumn<int>("archId");
    QTest::addColumn<QString>("expected");
    // Entries as "type@server/param1/param2/param3/param4". Entries for two servers go out on
    // two connections at once, so they are compared in sorted order.
    QTest::newRow("host recording") << 0 << 0 << 0 << "321913209@0/Lobby-1501.mp4///";
    // Two entries for one playback: server 3 gets the file name alone, the host gets it with the
    // recording server's name as the third parameter.
    QTest::newRow("recording server: logged on the host too")
        << 3 << 0 << 0 << "321913209@3/Lobby-1501.mp4///;321913237@0/Lobby-1501.mp4//Lobby NVR/";
    QTest::newRow("mounted") << 0 << 61 << 0 << "321913211@0/Archive 2023/Lobby-1501.mp4//";
    QTest::newRow("archived") << 0 << 0 << 81 << "321913210@0/Nightly pull/Lobby-1501.mp4//";
}

void tst_RecUtilsSim::playbackLog()
{
    QFETCH(int, crvId);
    QFETCH(int, mountId);
    QFETCH(int, archId);
    QFETCH(QString, expected);
    QStandardItemModel model;
    auto *item = new QStandardItem();
    Json::Value rec(Json::objectValue);
    rec["id"] = 1501;
    rec["crvId"] = crvId;
    rec["mountId"] = mountId;
    rec["archId"] = archId;
    rec["name"] = "Lobby/20240101AM/Lobby-1501.mp4";
    RecUtils::SetItemData(item, rec, false, false, 1, false);
    model.appendRow(item);
    RecUtils::LogPlayRec(model.index(0, 0));
    QStringList rows = expected.split(QLatin1Char(';'));
    QStringList got;
    // got is assigned inside the polled expression, so after the wait it holds the entries that
    // satisfied the count.
    QTRY_VERIFY_WITH_TIMEOUT((got = PlayLogs()).size() == rows.size(), kWaitMs);
    rows.sort();
    got.sort();
    QCOMPARE(got, rows);
}

void tst_RecUtilsSim::viewerAudioFollowsCameraPrivilege()
{
    RecSimSession::SignIn(m_sim, "viewer", true);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(PrivUtils::IsViewer());
    // A viewer may not play here; the record is the fixture's first one.
    Json::Value rec(Json::objectValue);
    rec["id"] = 1501;
    rec["cameraId"] = 1;
    // The audio format stays the same for both items and only the camera changes, so the different
    // results come from the camera's privilege.
    rec["audio_format"] = "AAC";
    QStandardItem lobby;
    RecUtils::SetItemData(&lobby, rec, false, false, 1, false);
    QCOMPARE(lobby.data(REC_ROLE_HAS_AUDIO).toBool(), true);
    // Camera 2 lacks the privilege bit 8 that lets viewers hear recordings.
    rec["cameraId"] = 2;
    QStandardItem parking;
    RecUtils::SetItemData(&parking, rec, false, false, 1, false);
    QCOMPARE(parking.data(REC_ROLE_HAS_AUDIO).toBool(), false);
}

void tst_RecUtilsSim::malformedRecordsReadAsDefaults()
{
    Receiver receiver;
    QVERIFY(Load(receiver, 0, 98, kMoment - 10, kMoment + 600, 1));
    QCOMPARE(receiver.m_data["events"].size(), 3u);
    QStandardItemModel model;
    // Parsing keeps a row for each of the three elements, the malformed ones included, and fills
    // what is missing with defaults. ConfirmRange below is stricter and keeps one of the same
    // three.
    QCOMPARE(RecUtils::ParseRespToModel(receiver.m_data, model), 3);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.index(0, 0).data(REC_ROLE_SIZE).toDouble(), 0.0);
    QCOMPARE(model.index(0, 0).data(REC_ROLE_CAM_NAME).toString(), QString());
    const Json::Value clipped = RecUtils::ConfirmRange(receiver.m_data["events"], kMoment - 10, kMoment + 600, false);
    // The record without a stop time and the element that is no object do not overlap.
    QCOMPARE(clipped.size(), 1u);
    QCOMPARE(clipped[0]["eventSize"].asDouble(), 0.0);
}

// Both Q_OBJECT classes are defined in this source file, so its own moc output has to be included
// after them.
QTEST_MAIN(tst_RecUtilsSim)
#include "tst_RecUtilsSim.moc"
