// The ONVIF capability record against the simulator: a probe per camera key and the second refresh
// answered from the cache (with the signal of the call that asked only), another address and
// back, a probe still in flight dropped when the next key is answered from the cache (its reply
// would land in that key's entry), a port typed with a leading zero as another key, the editor's
// raw vendor (item data) and its camera id by server, the password travelling only encrypted and
// never in the journal, and a missing editor or editor field leaving the record as it was.
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include "SimSignIn.h"
#include "apps/camera/OnvifCapInfo.h"
#include "apps/testsupport/FakeCameraEdit.h"
#include "common/JournalCapture.h"
#include "common/SimServer.h"
#include "player/camera/CapRefreshParams.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvLineEdit.h"

#include <json/json.h>

namespace tst_OnvifCapInfoSim_ {

// Upper limit in milliseconds; a wait ends as soon as its signal or condition arrives, so a high
// value costs time only when a test fails.
const int kWaitMs = 20000;

// A camera editor with the seven fields the record reads filled in.
class FakeEditor : public FakeCameraEdit
{
public:
    // Passing false for withPassword fills the password field and then removes it, which gives an
    // editor that lacks exactly one of the fields the record reads.
    FakeEditor(int crvId, bool withPassword = true)
    {
        SetCrvId(crvId);
        // The two ids differ so that a test can tell which was taken: 4 goes with server id 0,
        // 1004 with a recording server.
        SetCamIds(4, 1004);
        // Display text and item data differ on purpose; were they equal, reading the wrong one
        // would go unnoticed.
        Combo(CAMERA_EDITOR_VENDOR)->addItem(QStringLiteral("[ONVIF]"), QStringLiteral("ONVIF"));
        Combo(CAMERA_EDITOR_MODEL)->addItem(QStringLiteral("All functions"), QStringLiteral("Generic_ONVIF"));
        Combo(CAMERA_EDITOR_CHANNEL)->addItem(QStringLiteral("2"));
        Line(CAMERA_EDITOR_IP)->setText(QStringLiteral("10.1.1.9"));
        Line(CAMERA_EDITOR_PORT)->setText(QStringLiteral("80"));
        Line(CAMERA_EDITOR_USER)->setText(QStringLiteral("admin"));
        Line(CAMERA_EDITOR_PASSWORD)->setText(QStringLiteral("probe-secret"));
        if (!withPassword)
            RemoveEditor(CAMERA_EDITOR_PASSWORD);
    }
};

// Two calls with the same address and port give equal parameters, and so the same cache key. The
// port is an int here, so a typed "080" cannot be expressed and has to come from an editor.
CapRefreshParams Params(const QString &ip, int port)
{
    CapRefreshParams p;
    p.crvId = 0;
    p.camId = 7;
    p.vendor = QStringLiteral("ONVIF");
    p.model = QStringLiteral("Generic_ONVIF");
    p.ip = ip;
    p.port = port;
    p.channel = QStringLiteral("1");
    p.user = QStringLiteral("admin");
    p.password = QStringLiteral("probe-secret");
    return p;
}

}  // namespace tst_OnvifCapInfoSim_

using namespace tst_OnvifCapInfoSim_;

// SigRefreshed comes for a probe and for a cache hit alike, so the tests tell the two apart by
// asking the simulator through Probes() how many probes reached it. The exact counts rely on
// init() resetting the stores and the simulator before each test and each data row.
class tst_OnvifCapInfoSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void secondRefreshFromTheCache();
    void otherAddressAndBack();
    void probeInFlightDroppedByCacheHit();
    void leadingZeroIsAnotherKey();
    void editorFieldsAndCameraId_data();
    void editorFieldsAndCameraId();
    void missingEditorOrFieldKeepsTheRecord();

private:
    Json::Value Probes();
    bool RefreshAndWait(OnvifCapInfo &info, const CapRefreshParams &params);
    QTranslator m_english;
    SimServer m_sim;
};

void tst_OnvifCapInfoSim::initTestCase()
{
    StrTable::InitStrTable();
    QVERIFY(m_english.load(QStringLiteral(":/enu.qm")));
    // installTranslator() does not take ownership, so the translator is a member and outlives the
    // tests that compare texts.
    QCoreApplication::installTranslator(&m_english);
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

void tst_OnvifCapInfoSim::cleanupTestCase()
{
    // The clients are shut down first and the simulator last, so nothing is still connected when
    // the server stops.
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_OnvifCapInfoSim::init()
{
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignIn(m_sim));
}

// Asks the simulator anew on each call and returns the probes in order of arrival, so index 1 is
// the second one sent.
Json::Value tst_OnvifCapInfoSim::Probes()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/camdetail/state"))["data"]["probes"];
}

bool tst_OnvifCapInfoSim::RefreshAndWait(OnvifCapInfo &info, const CapRefreshParams &params)
{
    // The spy must exist before Refresh(), because a cache hit can emit the signal inside that
    // call.
    QSignalSpy done(&info, &CameraCapInfo::SigRefreshed);
    info.Refresh(params);
    // QSignalSpy::wait() returns true only for a signal that arrives after it is called. Without
    // the isEmpty() check a cache hit would sit out the full 20 seconds and then count as a
    // failure.
    if (done.isEmpty() && !done.wait(kWaitMs))
        return false;
    // Exactly one signal, and a successful one: a doubled signal fails the helper too.
    return done.count() == 1 && done.at(0).at(0).toBool();
}

void tst_OnvifCapInfoSim::secondRefreshFromTheCache()
{
    JournalCapture journal;
    OnvifCapInfo info;
    QVERIFY(!info.IsJsonReady());
    QVERIFY(RefreshAndWait(info, Params(QStringLiteral("10.1.1.9"), 80)));
    QVERIFY(info.IsJsonReady());
    QCOMPARE(info.IsDataReady(), info.IsJsonReady());
    QCOMPARE(QString::fromStdString(info.GetCurrentCameraCap()["ip"].asString()), QStringLiteral("10.1.1.9"));
    QSignalSpy refetched(&info, &CameraCapInfo::SigRefetch);
    QVERIFY(RefreshAndWait(info, Params(QStringLiteral("10.1.1.9"), 80)));
    QCOMPARE(refetched.count(), 0);
    const Json::Value probes = Probes();
    // Two refreshes, one probe: the second never reached the server.
    QCOMPARE(probes.size(), 1u);
    // The password reached the server, encrypted only, and nowhere in the journal.
    QVERIFY(probes[0]["passwordMatched"].asBool());
    QCOMPARE(probes[0]["camPort"].asString(), std::string("80"));
    QVERIFY(journal.Contains(QStringLiteral("Json is already fetched")));
    // Both refreshes ran while the journal was being captured, so this covers the probe and the
    // cache hit.
    for (const QString &line : journal.Lines())
        QVERIFY2(!line.contains(QLatin1String("probe-secret")), qPrintable(line));
    for (const Json::Value &entry : m_sim.Log())
        QVERIFY(entry.toStyledString().find("probe-secret") == std::string::npos);
}

void tst_OnvifCapInfoSim::otherAddressAndBack()
{
    OnvifCapInfo info;
    QVERIFY(RefreshAndWait(info, Params(QStringLiteral("10.1.1.9"), 80)));
    QVERIFY(RefreshAndWait(info, Params(QStringLiteral("10.1.1.10"), 80)));
    QVERIFY(RefreshAndWait(info, Params(QStringLiteral("10.1.1.9"), 80)));
    // Three refreshes, two probes: the first address is still held after the second was fetched,
    // so the cache keeps more than the latest key.
    QCOMPARE(Probes().size(), 2u);
}

void tst_OnvifCapInfoSim::probeInFlightDroppedByCacheHit()
{
    OnvifCapInfo info;
    QVERIFY(RefreshAndWait(info, Params(QStringLiteral("10.1.1.10"), 80)));
    Json::Value slow;
    slow["match"]["api"] = "BORV.Vantory.CameraCap";
    slow["match"]["method"] = "CamCapRemote";
    slow["hang"] = true;
    QVERIFY(m_sim.Script(slow));
    info.Refresh(Params(QStringLiteral("10.1.1.9"), 80));
    // The id is saved now because PendingRequest() drops to 0 once the probe is given up.
    const int inFlight = info.PendingRequest();
    QVERIFY(inFlight > 0);
    QSignalSpy removed(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqRemoved);
    QSignalSpy aborted(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqAborted);
    QSignalSpy refreshed(&info, &CameraCapInfo::SigRefreshed);
    info.Refresh(Params(QStringLiteral("10.1.1.10"), 80));
    // Checked with no event loop turn in between: the record forgets the probe within Refresh()
    // itself.
    QCOMPARE(info.PendingRequest(), 0);
    // The manager's signals can concern other requests as well, so the first argument is matched
    // against the saved id instead of counting signals.
    const auto ended = [inFlight](const QSignalSpy &spy) {
        for (const QList<QVariant> &args : spy) {
            if (args.at(0).toInt() == inFlight)
                return true;
        }
        return false;
    };
    // The simulator never answers the probe: only the abort ends it.
    QTRY_VERIFY_WITH_TIMEOUT(ended(removed), kWaitMs);
    QVERIFY(ended(aborted));
    // One signal, for the cache hit; the aborted probe adds no failure of its own.
    QCOMPARE(refreshed.count(), 1);
    QVERIFY(refreshed.at(0).at(0).toBool());
    QCOMPARE(QString::fromStdString(info.GetCurrentCameraCap()["ip"].asString()), QStringLiteral("10.1.1.10"));
}

void tst_OnvifCapInfoSim::leadingZeroIsAnotherKey()
{
    FakeEditor editor(0);
    OnvifCapInfo info;
    info.SetCameraEdit(&editor);
    CapRefreshParams params = Params(QStringLiteral("10.1.1.9"), 80);
    QVERIFY(RefreshAndWait(info, params));
    // "080" and "80" are the same number but different text, and the text is what makes the key.
    editor.Line(CAMERA_EDITOR_PORT)->setText(QStringLiteral("080"));
    QSignalSpy done(&info, &CameraCapInfo::SigRefetch);
    info.Refetch();
    QVERIFY(done.wait(kWaitMs));
    // Only the last state is compared, so an earlier state signal would not disturb the test.
    QCOMPARE(done.last().at(0).value<CAMERA_CAP_REFETCH_STATE>(), CAMERA_CAP_REFETCH_SUCCESS);
    QCOMPARE(Probes().size(), 2u);
    QCOMPARE(Probes()[1]["camPort"].asString(), std::string("080"));
    // Again from the cache: the refetch signal alone, at once.
    done.clear();
    QSignalSpy refreshed(&info, &CameraCapInfo::SigRefreshed);
    info.Refetch();
    // No wait here: the signal has to arrive within Refetch() itself.
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(0).value<CAMERA_CAP_REFETCH_STATE>(), CAMERA_CAP_REFETCH_SUCCESS);
    QCOMPARE(refreshed.count(), 0);
    QCOMPARE(Probes().size(), 2u);
}

void tst_OnvifCapInfoSim::editorFieldsAndCameraId_data()
{
    QTest::addColumn<int>("crvId");
    QTest::addColumn<int>("camId");
    QTest::newRow("camera of the host") << 0 << 4;
    QTest::newRow("camera of a recording server") << 3 << 1004;
}

void tst_OnvifCapInfoSim::editorFieldsAndCameraId()
{
    QFETCH(int, crvId);
    QFETCH(int, camId);
    FakeEditor editor(crvId);
    OnvifCapInfo info(&editor);
    QCOMPARE(info.GetCrvId(), crvId);
    info.LoadParams();
    const Json::Value &params = info.RequestParams();
    // Server id 0 takes the first id given to SetCamIds(), 4; server id 3 takes the second, 1004.
    QCOMPARE(params["camId"].asInt(), camId);
    // The raw vendor and model (item data), not the bracketed display names.
    QCOMPARE(params["vendor"].asString(), std::string("ONVIF"));
    QCOMPARE(params["model"].asString(), std::string("Generic_ONVIF"));
    QCOMPARE(params["camChannel"].asString(), std::string("2"));
    QCOMPARE(params["camCapCmd"].asInt(), 0);
    info.SetCommand(OnvifCapInfo::COMMAND_RENEWED);
    info.LoadParams();
    // A changed command is looked for after another LoadParams(), which rebuilds the request: 0
    // becomes 1.
    QCOMPARE(info.RequestParams()["camCapCmd"].asInt(), 1);
}

void tst_OnvifCapInfoSim::missingEditorOrFieldKeepsTheRecord()
{
    JournalCapture journal;
    OnvifCapInfo info;
    info.LoadParams(Params(QStringLiteral("10.1.1.9"), 80));
    info.LoadParams();
    QVERIFY(journal.Contains(QStringLiteral("Load params with null camera edit")));
    QCOMPARE(info.RequestParams()["camIP"].asString(), std::string("10.1.1.9"));
    FakeEditor editor(0, false);
    info.SetCameraEdit(&editor);
    editor.Line(CAMERA_EDITOR_IP)->setText(QStringLiteral("10.9.9.9"));
    info.LoadParams();
    QVERIFY(journal.Contains(QStringLiteral("Password line edit is null")));
    QCOMPARE(info.RequestParams()["camIP"].asString(), std::string("10.1.1.9"));
}

QTEST_MAIN(tst_OnvifCapInfoSim)
#include "tst_OnvifCapInfoSim.moc"
