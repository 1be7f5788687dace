// The camera capability sources against the simulator. ONVIF: a probe per camera key and the
// second refresh answered from the cache (with the signal of the call that asked only), another
// address and back, a probe still in flight dropped when the next key is answered from the cache
// (its reply would land in that key's entry), a port typed with a leading zero as another key,
// the editor's raw vendor (item data) and its camera id by server, the password travelling only
// encrypted and never in the journal, and a missing editor or editor field leaving the record as
// it was. Model database: one preload per sign-in (again after a sign-out, and after a failed or
// refused one), the legacy vendor dropped and the vendor order; a preloaded model, a model fetched
// once and a capability another source fetched all answered from the cache without a request,
// whatever the channel. User-defined: the probe with its two error texts, the password sent only
// encrypted and never in the journal.
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include "SimSignIn.h"
#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/OnvifCapInfo.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/capability/UserDefinedCapInfo.h"
#include "apps/testsupport/FakeCameraEdit.h"
#include "player/camera/CapRefreshParams.h"
#include "store/CameraVendorInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"

#include <json/json.h>

namespace tst_CamCapSim_ {

const int kWaitMs = 20000;

// A camera editor with the seven fields the record reads filled in.
class FakeEditor : public FakeCameraEdit
{
public:
    FakeEditor(int crvId, bool withPassword = true)
    {
        SetCrvId(crvId);
        SetCamIds(4, 1004);
        Combo(EDITOR_IDX_BRAND)->addItem(QStringLiteral("[ONVIF]"), QStringLiteral("ONVIF"));
        Combo(EDITOR_IDX_MODEL)->addItem(QStringLiteral("All functions"), QStringLiteral("Generic_ONVIF"));
        Combo(EDITOR_IDX_CHANNEL)->addItem(QStringLiteral("2"));
        Line(EDITOR_IDX_IP)->setText(QStringLiteral("10.1.1.9"));
        Line(EDITOR_IDX_PORT)->setText(QStringLiteral("80"));
        Line(EDITOR_IDX_USER)->setText(QStringLiteral("admin"));
        Line(EDITOR_IDX_PASSWORD)->setText(QStringLiteral("probe-secret"));
        if (!withPassword)
            RemoveEditor(EDITOR_IDX_PASSWORD);
    }
};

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

const char kStreamSecret[] = "stream-secret";

CameraVendorInfo *Vendors()
{
    return GlobalStore::GetCamVendorInfo();
}

// An editor on a model of the database, its firmware box filled as the firmware commands do.
void SetModel(FakeCameraEdit &editor, const QString &vendor, const QString &model,
              const QStringList &firmwares)
{
    BorvComboBox *vendors = editor.Combo(EDITOR_IDX_BRAND);
    vendors->clear();
    vendors->addItem(vendor, vendor);
    BorvComboBox *models = editor.Combo(EDITOR_IDX_MODEL);
    models->clear();
    models->addItem(model, model);
    BorvComboBox *box = editor.Combo(EDITOR_IDX_FIRMWARE);
    box->clear();
    if (!firmwares.isEmpty())
        box->addItem(QStringLiteral("< FW %1").arg(firmwares.first()), QString());
    for (const QString &firmware : firmwares)
        box->addItem(QStringLiteral(">= FW %1").arg(firmware), firmware);
    if (editor.Combo(EDITOR_IDX_CHANNEL)->count() == 0) {
        editor.Combo(EDITOR_IDX_CHANNEL)->addItem(QStringLiteral("1"));
        editor.Combo(EDITOR_IDX_CHANNEL)->addItem(QStringLiteral("2"));
    }
}

}  // namespace tst_CamCapSim_

using namespace tst_CamCapSim_;

class tst_CamCapSim : public QObject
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

    void onePreloadPerSignIn();
    void failedPreloadAskedAgain_data();
    void failedPreloadAskedAgain();
    void cacheHitsSendNothing();
    void userDefinedProbe_data();
    void userDefinedProbe();

private:
    Json::Value Probes();
    bool RefreshAndWait(OnvifCapInfo &info, const CapRefreshParams &params);
    Json::Value State();
    int Count(const char *method);
    bool Preload();
    bool Fetch(CameraCapInfo &info);
    QTranslator m_english;
    SimServer m_sim;
};

void tst_CamCapSim::initTestCase()
{
    StrTable::InitStrTable();
    QVERIFY(m_english.load(QStringLiteral(":/enu.qm")));
    QCoreApplication::installTranslator(&m_english);
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

void tst_CamCapSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_CamCapSim::init()
{
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignIn(m_sim));
}

Json::Value tst_CamCapSim::Probes()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/camdetail/state"))["data"]["probes"];
}

bool tst_CamCapSim::RefreshAndWait(OnvifCapInfo &info, const CapRefreshParams &params)
{
    QSignalSpy done(&info, &CameraCapInfo::SigRefreshed);
    info.Refresh(params);
    if (done.isEmpty() && !done.wait(kWaitMs))
        return false;
    return done.count() == 1 && done.at(0).at(0).toBool();
}

void tst_CamCapSim::secondRefreshFromTheCache()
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
    QCOMPARE(probes.size(), 1u);
    // The password reached the server, encrypted only, and nowhere in the journal.
    QVERIFY(probes[0]["passwordMatched"].asBool());
    QCOMPARE(probes[0]["camPort"].asString(), std::string("80"));
    QVERIFY(journal.Contains(QStringLiteral("Json is already fetched")));
    for (const QString &line : journal.Lines())
        QVERIFY2(!line.contains(QLatin1String("probe-secret")), qPrintable(line));
    for (const Json::Value &entry : m_sim.Log())
        QVERIFY(entry.toStyledString().find("probe-secret") == std::string::npos);
}

void tst_CamCapSim::otherAddressAndBack()
{
    OnvifCapInfo info;
    QVERIFY(RefreshAndWait(info, Params(QStringLiteral("10.1.1.9"), 80)));
    QVERIFY(RefreshAndWait(info, Params(QStringLiteral("10.1.1.10"), 80)));
    QVERIFY(RefreshAndWait(info, Params(QStringLiteral("10.1.1.9"), 80)));
    QCOMPARE(Probes().size(), 2u);
}

void tst_CamCapSim::probeInFlightDroppedByCacheHit()
{
    OnvifCapInfo info;
    QVERIFY(RefreshAndWait(info, Params(QStringLiteral("10.1.1.10"), 80)));
    Json::Value slow;
    slow["match"]["api"] = "BORV.Vantory.CameraCap";
    slow["match"]["method"] = "CamCapRemote";
    slow["hang"] = true;
    QVERIFY(m_sim.Script(slow));
    info.Refresh(Params(QStringLiteral("10.1.1.9"), 80));
    const int inFlight = info.PendingRequest();
    QVERIFY(inFlight > 0);
    QSignalSpy removed(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqRemoved);
    QSignalSpy aborted(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqAborted);
    QSignalSpy refreshed(&info, &CameraCapInfo::SigRefreshed);
    info.Refresh(Params(QStringLiteral("10.1.1.10"), 80));
    QCOMPARE(info.PendingRequest(), 0);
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
    QCOMPARE(refreshed.count(), 1);
    QVERIFY(refreshed.at(0).at(0).toBool());
    QCOMPARE(QString::fromStdString(info.GetCurrentCameraCap()["ip"].asString()),
             QStringLiteral("10.1.1.10"));
}

void tst_CamCapSim::leadingZeroIsAnotherKey()
{
    FakeEditor editor(0);
    OnvifCapInfo info;
    info.SetCameraEdit(&editor);
    CapRefreshParams params = Params(QStringLiteral("10.1.1.9"), 80);
    QVERIFY(RefreshAndWait(info, params));
    editor.Line(EDITOR_IDX_PORT)->setText(QStringLiteral("080"));
    QSignalSpy done(&info, &CameraCapInfo::SigRefetch);
    info.Refetch();
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(done.last().at(0).value<CAMERA_CAP_REFETCH_STATE>(), CAMERA_CAP_REFETCH_SUCCESS);
    QCOMPARE(Probes().size(), 2u);
    QCOMPARE(Probes()[1]["camPort"].asString(), std::string("080"));
    // Again from the cache: the refetch signal alone, at once.
    done.clear();
    QSignalSpy refreshed(&info, &CameraCapInfo::SigRefreshed);
    info.Refetch();
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(0).value<CAMERA_CAP_REFETCH_STATE>(), CAMERA_CAP_REFETCH_SUCCESS);
    QCOMPARE(refreshed.count(), 0);
    QCOMPARE(Probes().size(), 2u);
}

void tst_CamCapSim::editorFieldsAndCameraId_data()
{
    QTest::addColumn<int>("crvId");
    QTest::addColumn<int>("camId");
    QTest::newRow("camera of the host") << 0 << 4;
    QTest::newRow("camera of a recording server") << 3 << 1004;
}

void tst_CamCapSim::editorFieldsAndCameraId()
{
    QFETCH(int, crvId);
    QFETCH(int, camId);
    FakeEditor editor(crvId);
    OnvifCapInfo info(&editor);
    QCOMPARE(info.GetCrvId(), crvId);
    info.LoadParams();
    const Json::Value &params = info.RequestParams();
    QCOMPARE(params["camId"].asInt(), camId);
    // The raw vendor and model (item data), not the bracketed display names.
    QCOMPARE(params["vendor"].asString(), std::string("ONVIF"));
    QCOMPARE(params["model"].asString(), std::string("Generic_ONVIF"));
    QCOMPARE(params["camChannel"].asString(), std::string("2"));
    QCOMPARE(params["camCapCmd"].asInt(), 0);
    info.SetCommand(OnvifCapInfo::COMMAND_RENEWED);
    info.LoadParams();
    QCOMPARE(info.RequestParams()["camCapCmd"].asInt(), 1);
}

void tst_CamCapSim::missingEditorOrFieldKeepsTheRecord()
{
    JournalCapture journal;
    OnvifCapInfo info;
    info.LoadParams(Params(QStringLiteral("10.1.1.9"), 80));
    info.LoadParams();
    QVERIFY(journal.Contains(QStringLiteral("Load params with null camera edit")));
    QCOMPARE(info.RequestParams()["camIP"].asString(), std::string("10.1.1.9"));
    FakeEditor editor(0, false);
    info.SetCameraEdit(&editor);
    editor.Line(EDITOR_IDX_IP)->setText(QStringLiteral("10.9.9.9"));
    info.LoadParams();
    QVERIFY(journal.Contains(QStringLiteral("Password line edit is null")));
    QCOMPARE(info.RequestParams()["camIP"].asString(), std::string("10.1.1.9"));
}

Json::Value tst_CamCapSim::State()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/cameracap/state"))["data"];
}

int tst_CamCapSim::Count(const char *method)
{
    return State()["counts"][method].asInt();
}

// The preload of a sign-in, waited for until its reply is handled.
bool tst_CamCapSim::Preload()
{
    Vendors()->SlotPreload();
    if (Vendors()->PendingRequest() == 0)
        return Vendors()->IsRefreshed();
    return QTest::qWaitFor([] { return Vendors()->PendingRequest() == 0; }, kWaitMs) &&
           Vendors()->IsRefreshed();
}

// Refetch, waited for until the reply is handled; true when the capability is there.
bool tst_CamCapSim::Fetch(CameraCapInfo &info)
{
    QSignalSpy refetched(&info, &CameraCapInfo::SigRefetch);
    info.Refetch();
    if (refetched.isEmpty() && !refetched.wait(kWaitMs))
        return false;
    return refetched.count() == 1 && refetched.at(0).at(0).value<CAMERA_CAP_REFETCH_STATE>() == 0;
}

void tst_CamCapSim::onePreloadPerSignIn()
{
    QVERIFY(Preload());
    // Signed in again without signing out: nothing is asked.
    QVERIFY(SimSignIn::SignIn(m_sim));
    Vendors()->SlotPreload();
    QCOMPARE(Vendors()->PendingRequest(), 0);
    QCOMPARE(Count("CamModelCapPreload"), 1);
    QCOMPARE(Vendors()->GetVendorList(), (QStringList{"ONVIF", "User", "Ambrel", "AMCREST", "AXIS", "Borvath",
                                                      "Korvix", "Netatmo", "Vista", "Vista Optics"}));
    QCOMPARE(Vendors()->GetModelList(QStringLiteral("Korvix")),
             (QStringList{"KX-210", "KX-410 PTZ", "KX-100", "KX-IC1", "KX-320"}));
    QVERIFY(Vendors()->GetModelList(QStringLiteral("PSIA")).isEmpty());
    const QList<Json::Value> caps = Vendors()->GetPreloadCap();
    QVERIFY(caps.size() >= 10);
    QVERIFY(
        std::all_of(caps.begin(), caps.end(), [](const Json::Value &cap) { return cap["id"].isString(); }));
    // Signed out and in: asked again.
    GlobalStore::Reset();
    QVERIFY(Vendors()->GetVendorList().isEmpty());
    QVERIFY(SimSignIn::SignIn(m_sim));
    QVERIFY(Preload());
    QCOMPARE(Count("CamModelCapPreload"), 2);
    const Json::Value calls = State()["calls"];
    QCOMPARE(calls[0u]["blAppendCamId"], Json::Value(true));
}

void tst_CamCapSim::failedPreloadAskedAgain_data()
{
    QTest::addColumn<QString>("switchName");
    QTest::newRow("request failed") << "fail";
    QTest::newRow("reply failing the rule") << "invalid";
}

void tst_CamCapSim::failedPreloadAskedAgain()
{
    QFETCH(QString, switchName);
    Json::Value body;
    if (switchName == QLatin1String("fail"))
        body["fail"] = "CamModelCapPreload";
    else
        body["invalid"] = 1;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/cameracap"), body)["success"].asBool());
    QVERIFY(!Preload());
    QVERIFY(Vendors()->GetVendorList().isEmpty());
    QVERIFY(Preload());
    QCOMPARE(Count("CamModelCapPreload"), 2);
}

void tst_CamCapSim::cacheHitsSendNothing()
{
    QVERIFY(Preload());
    FakeCameraEdit editor;
    UpnpCapInfo info(&editor);
    info.PreloadCap(Vendors());
    // A preloaded model, below its first firmware version: from the preload.
    SetModel(editor, QStringLiteral("Korvix"), QStringLiteral("KX-210"),
             {QStringLiteral("1.2"), QStringLiteral("2.0")});
    QVERIFY(Fetch(info));
    QCOMPARE(Count("CamCap"), 0);
    QCOMPARE(info.GetCamDeviceCap()->videoCapList, (QStringList{"H.264", "MJPEG"}));
    // Its second firmware is asked once; going back and forth asks nothing more.
    editor.Combo(EDITOR_IDX_FIRMWARE)->setCurrentIndex(2);
    QVERIFY(Fetch(info));
    QCOMPARE(Count("CamCap"), 1);
    QCOMPARE(info.GetCamDeviceCap()->videoCapList, (QStringList{"H.264", "H.265", "MJPEG"}));
    editor.Combo(EDITOR_IDX_FIRMWARE)->setCurrentIndex(0);
    QVERIFY(Fetch(info));
    editor.Combo(EDITOR_IDX_FIRMWARE)->setCurrentIndex(2);
    editor.Combo(EDITOR_IDX_CHANNEL)->setCurrentIndex(1);
    QVERIFY(Fetch(info));
    QCOMPARE(info.GetCamDeviceCap()->videoCapList, (QStringList{"H.264", "H.265", "MJPEG"}));
    QCOMPARE(Count("CamCap"), 1);
    const Json::Value asked = State()["calls"][1u];
    QCOMPARE(asked["firmware"].asString(), std::string("2.0"));
    QCOMPARE(asked["channel"].asString(), std::string("1"));
    // A vendor with a blank in its name is found in the preload.
    CapRefreshParams vista;
    vista.vendor = QStringLiteral("Vista Optics");
    vista.model = QStringLiteral("VO 200");
    QSignalSpy refreshed(&info, &CameraCapInfo::SigRefreshed);
    info.Refresh(vista);
    QCOMPARE(refreshed.count(), 1);
    QCOMPARE(info.GetCamDeviceCap()->streamCnt, 2);
    // A model outside the preload: asked with the default firmware; a source made later has it.
    SetModel(editor, QStringLiteral("Korvix"), QStringLiteral("KX-100"), {});
    QVERIFY(Fetch(info));
    QCOMPARE(Count("CamCap"), 2);
    FakeCameraEdit later;
    UpnpCapInfo next(&later);
    next.PreloadCap(Vendors());
    SetModel(later, QStringLiteral("Korvix"), QStringLiteral("KX-100"), {});
    QVERIFY(Fetch(next));
    QCOMPARE(Count("CamCap"), 2);
}

void tst_CamCapSim::userDefinedProbe_data()
{
    QTest::addColumn<int>("sourceType");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");  // the error text; empty on success
    QTest::newRow("stream found")
        << 1 << QStringLiteral("admin:%1@10.0.5.20/live/main").arg(QLatin1String(kStreamSecret)) << "";
    QTest::newRow("wrong password") << 1 << "admin:guess@10.0.5.20/live/main"
                                    << "Camera test failed.";
    QTest::newRow("no file chosen") << 3 << ""
                                    << "Please select a file.";
}

void tst_CamCapSim::userDefinedProbe()
{
    QFETCH(int, sourceType);
    QFETCH(QString, path);
    QFETCH(QString, text);
    JournalCapture journal;
    FakeCameraEdit editor;
    editor.Combo(EDITOR_IDX_BRAND)->addItem(QStringLiteral("[User Define]"), QStringLiteral("User"));
    editor.Combo(EDITOR_IDX_MODEL)->addItem(QStringLiteral("Custom"), QStringLiteral("Custom"));
    editor.Combo(EDITOR_IDX_SOURCE_TYPE)->addItem(QStringLiteral("source"), sourceType);
    editor.Line(EDITOR_IDX_SOURCE_PATH)->setText(path);
    UserDefinedCapInfo info(&editor);
    QSignalSpy refreshed(&info, &CameraCapInfo::SigRefreshed);
    QSignalSpy refetched(&info, &CameraCapInfo::SigRefetch);
    QSignalSpy failed(&info, &UserDefinedCapInfo::SlgUserCapInfoRefreshError);
    QVERIFY(info.Refetch());
    QVERIFY(refreshed.wait(kWaitMs));
    QCOMPARE(refreshed.at(0).at(0).toBool(), text.isEmpty());
    if (text.isEmpty()) {
        QCOMPARE(refetched.count(), 1);
        QCOMPARE(info.GetCamDeviceCap()->videoCapList, QStringList{"H.264"});
        QCOMPARE(info.GetCamDeviceCap()->userDefineReso, QStringLiteral("1920x1080"));
    } else {
        QCOMPARE(refetched.count(), 0);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), text);
    }
    const Json::Value calls = State()["calls"];
    QCOMPARE(calls.size(), 1u);
    if (sourceType == 1)
        QCOMPARE(calls[0u]["passwordMatched"].asBool(), text.isEmpty());
    QCOMPARE(calls[0u]["camUser"].asString(), std::string(sourceType == 1 ? "admin" : ""));
    // The password went only inside the encrypted block: never in the clear, never logged.
    QVERIFY(journal.Contains(QStringLiteral("Sending camera cap web api to crv [0]")));
    for (const QString &line : journal.Lines()) {
        QVERIFY2(!line.contains(QLatin1String(kStreamSecret)) && !line.contains(QLatin1String("guess")),
                 qPrintable(line));
        QVERIFY2(!line.contains(QLatin1String("camPass")), qPrintable(line));
    }
    for (const Json::Value &entry : m_sim.Log())
        QVERIFY(entry.toStyledString().find(kStreamSecret) == std::string::npos);
}

QTEST_MAIN(tst_CamCapSim)
#include "tst_CamCapSim.moc"
