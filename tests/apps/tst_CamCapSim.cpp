// The camera capability sources against the simulator's model database: one preload per sign-in
// (again after a sign-out, and after a failed or refused one), the legacy vendor dropped and the
// vendor order; a preloaded model, a model fetched once and a capability another source fetched
// all answered from the cache without a request, whatever the channel; the user-defined probe
// with its two error texts, the password sent only encrypted and never in the journal.
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include "SimSignIn.h"
#include "apps/camera/CamDeviceCap.h"
#include "apps/camera/UpnpCapInfo.h"
#include "apps/camera/UserDefinedCapInfo.h"
#include "apps/testsupport/FakeCameraEdit.h"
#include "common/JournalCapture.h"
#include "common/SimServer.h"
#include "player/camera/CapRefreshParams.h"
#include "store/CameraVendorInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvElideLabel.h"
#include "widget/BorvLineEdit.h"

#include <json/json.h>

namespace tst_CamCapSim_ {

const int kWaitMs = 20000;
const char kStreamSecret[] = "stream-secret";

CameraVendorInfo *Vendors()
{
    return GlobalStore::GetCamVendorInfo();
}

// An editor on a model of the database, its firmware box filled as the firmware commands do.
void SetModel(FakeCameraEdit &editor, const QString &vendor, const QString &model,
              const QStringList &firmwares)
{
    BorvComboBox *vendors = editor.Combo(CAMERA_EDITOR_VENDOR);
    vendors->clear();
    vendors->addItem(vendor, vendor);
    BorvComboBox *models = editor.Combo(CAMERA_EDITOR_MODEL);
    models->clear();
    models->addItem(model, model);
    BorvComboBox *box = editor.Combo(CAMERA_EDITOR_FIRMWARE);
    box->clear();
    if (!firmwares.isEmpty())
        box->addItem(QStringLiteral("< FW %1").arg(firmwares.first()), QString());
    for (const QString &firmware : firmwares)
        box->addItem(QStringLiteral(">= FW %1").arg(firmware), firmware);
    if (editor.Combo(CAMERA_EDITOR_CHANNEL)->count() == 0) {
        editor.Combo(CAMERA_EDITOR_CHANNEL)->addItem(QStringLiteral("1"));
        editor.Combo(CAMERA_EDITOR_CHANNEL)->addItem(QStringLiteral("2"));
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

    void onePreloadPerSignIn();
    void failedPreloadAskedAgain_data();
    void failedPreloadAskedAgain();
    void cacheHitsSendNothing();
    void userDefinedProbe_data();
    void userDefinedProbe();

private:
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
             (QStringList{"KX-210", "KX-410 PTZ", "KX-100", "KX-IC1"}));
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
    editor.Combo(CAMERA_EDITOR_FIRMWARE)->setCurrentIndex(2);
    QVERIFY(Fetch(info));
    QCOMPARE(Count("CamCap"), 1);
    QCOMPARE(info.GetCamDeviceCap()->videoCapList, (QStringList{"H.264", "H.265", "MJPEG"}));
    editor.Combo(CAMERA_EDITOR_FIRMWARE)->setCurrentIndex(0);
    QVERIFY(Fetch(info));
    editor.Combo(CAMERA_EDITOR_FIRMWARE)->setCurrentIndex(2);
    editor.Combo(CAMERA_EDITOR_CHANNEL)->setCurrentIndex(1);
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
    editor.Combo(CAMERA_EDITOR_VENDOR)->addItem(QStringLiteral("[User Define]"), QStringLiteral("User"));
    editor.Combo(CAMERA_EDITOR_MODEL)->addItem(QStringLiteral("Custom"), QStringLiteral("Custom"));
    editor.Combo(CAMERA_EDITOR_SOURCE_TYPE)->addItem(QStringLiteral("source"), sourceType);
    editor.Line(CAMERA_EDITOR_STREAM_PATH)->setText(path);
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
