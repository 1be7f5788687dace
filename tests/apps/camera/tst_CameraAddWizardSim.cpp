// The add-camera wizard: the setup pages' next page per wizard type, mode and host kind; the
// quick add's parameters and the full add's overrides; what the journal may show; the complete
// page's rows; the server chooser table's rows, enabling and selection against the simulator's
// recording-server list (also malformed and refused), and the refused list on the server pages of
// the other wizards that pick a server (POS device, I/O module, IP speaker, camera import); and the
// wizard itself driven against the
// simulator: quick and full adds, a refusal that keeps page and values, closing mid-request, the
// server page of a central-management host and its absence elsewhere, the order of connection test
// and capability per path, the channel question of a generic multi-channel camera asked once,
// switched paths keeping each editor and its values, the intercom page of an intercom model, and
// the information page following the chosen server's shares.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTextDocumentFragment>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/camera/addwizard/CamAddModeSelectPage.h"
#include "apps/camera/addwizard/CameraAddWizard.h"
#include "apps/camera/addwizard/CameraInfoPage.h"
#include "apps/camera/addwizard/CompletePage.h"
#include "apps/camera/batch/CamAddCapTypeSelectPage.h"
#include "apps/camera/batch/CamServerSelectPage.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/QuickCameraEdit.h"
#include "apps/camera/editor/device/DeviceEdit.h"
#include "apps/camera/editor/device/VideoEdit.h"
#include "apps/camera/importexport/ImportServerSelector.h"
#include "apps/camera/picker/ServerTable.h"
#include "apps/iomodule/IOModuleServerSelectPage.h"
#include "apps/ipspeaker/IpSpeakerServerSelectPage.h"
#include "apps/testsupport/FakeCameraSelector.h"
#include "apps/transactions/Wizard/ServerSelectPage.h"
#include "desktop/WindowMgr.h"
#include "player/camera/CamSearchFilterParams.h"
#include "store/CMSInfo.h"
#include "store/CameraVendorInfo.h"
#include "store/GlobalStore.h"
#include "store/sMediaInfo.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvFootnoteLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/panel/TablePanel.h"
#include "widget/panel/TablePanelList.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWizard.h"
#include "widget/window/BorvWizardPage.h"

namespace tst_CameraAddWizardSim_ {

// The upper limit of a single wait, in milliseconds. The waits poll and end as soon as their
// condition holds, so a passing run takes far less; the limit is reached when something expected
// does not happen.
const int kWaitMs = 30000;

// A wizard frame that hosts the pages under test and finishes nothing.
class PageHost : public BorvWizard
{
public:
    void DoFinish() override {}
};

// Turns a literal from a test into a JSON value. The reader's error text is not passed on, so a
// slip in a literal shows up later, as a member that is missing where the test or the code under
// test reads it.
Json::Value Parse(const char *text)
{
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const std::string source(text);
    reader->parse(source.data(), source.data() + source.size(), &value, &errors);
    return value;
}

// Sets both members together, as central management counts as on with enable true and mode 1 here.
// CMSInfo is one object shared by all tests in this run, so the tests that switch it to false set
// it to true again at their end.
void SetCmsHost(bool host)
{
    Json::Value info(Json::objectValue);
    info["central_enable"] = host;
    info["central_mode"] = host ? 1 : 0;
    CMSInfo::GetInstance()->UpdateCmsInfo(info, false);
}

// The message boxes opened and not answered yet (shown or waiting for their window).
QList<BorvMsgWidget *> VisibleBoxes()
{
    return MsgBoxes();
}

void CloseBoxes()
{
    DropMsgBoxes();
}

// The open message box of that object name, null when none is.
BorvMsgWidget *Box(const QString &name)
{
    for (BorvMsgWidget *box : MsgBoxes()) {
        if (box->objectName() == name)
            return box;
    }
    return nullptr;
}

// A missing field gives the text "<no field>" rather than an empty one, so a comparison can tell
// "the editor has no such field" from "the field is empty".
QString LineText(AbstractCameraEdit *editor, CAMERA_EDITOR_IDX index)
{
    auto *line = qobject_cast<QLineEdit *>(editor->GetEditor(index, {}));
    return line ? line->text() : QStringLiteral("<no field>");
}

// Reads the display text of one column from top to bottom. Callers take single rows with value(),
// which gives an empty text while the rows are not there yet and so can be polled.
QStringList Column(const TablePanel *panel, int column)
{
    QStringList texts;
    for (int row = 0; row < panel->GetModel()->rowCount(); ++row)
        texts << panel->GetModel()->index(row, column).data().toString();
    return texts;
}

}  // namespace tst_CameraAddWizardSim_

using namespace tst_CameraAddWizardSim_;

Q_DECLARE_METATYPE(QVariantHash)

class tst_CameraAddWizardSim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    // ---- Setup pages ----
    void modePageNextId_data();
    void modePageNextId();
    void serverPageNextId_data();
    void serverPageNextId();
    void capTypePage_data();
    void capTypePage();

    // ---- Request parameters and the journal ----
    void quickParams_data();
    void quickParams();
    void quickEncryptedNames_data();
    void quickEncryptedNames();
    void fullOverrides();
    void loggedParamsHideSecrets_data();
    void loggedParamsHideSecrets();

    // ---- Complete page ----
    void completeRows_data();
    void completeRows();
    void completeTablesAddedOnce();

    // ---- Server table against the simulator ----
    void serverRows();
    void serverRowTitles_data();
    void serverRowTitles();
    void serverAddedCount_data();
    void serverAddedCount();
    void serverSelectionAcrossRefresh();
    void serverListMalformed_data();
    void serverListMalformed();
    void serverListRefused();
    void otherServerPagesSayListFailed_data();
    void otherServerPagesSayListFailed();
    void importServerPageAsksAgain();

    // ---- The wizard against the simulator ----
    void quickAddOnCmsHost();
    void quickAddRefusedKeepsPage();
    void quickAddWithoutCmsHost();
    void infoPageSharesOfChosenServer();
    void fullAdd();
    void fullAddPagesFilledWhenShown_data();
    void fullAddPagesFilledWhenShown();
    void refusedNextNamesTheField();
    void devicePageTitleWhole_data();
    void devicePageTitleWhole();
    void checkOrderPerPath_data();
    void checkOrderPerPath();
    void channelAskedOnce_data();
    void channelAskedOnce();
    void probedCameraAddedWithItsFormats_data();
    void probedCameraAddedWithItsFormats();
    void probedCameraWithoutFormatStays_data();
    void probedCameraWithoutFormatStays();
    void switchedPathsKeepEditors_data();
    void switchedPathsKeepEditors();
    void intercomBranch_data();
    void intercomBranch();
    void closeMidRequest();

private:
    bool StartSim();
    bool Control(const QString &path, const char *json);
    bool ListsOnNextEntry(PageHost &host, BorvWizardPage *page, ServerTable *table, QSignalSpy &refreshed);
    Json::Value SaveRequests();
    CameraAddWizard *OpenWizard();
    bool WaitIdle(BorvWizard *wizard);
    bool ClickNext(BorvWizard *wizard);
    bool ReachInfoPage(CameraAddWizard *wizard, bool cmsHost);
    bool ReachDevicePage(CameraAddWizard *wizard);
    bool ChooseModel(AbstractCameraEdit *editor, const QString &vendor, const QString &model);
    bool PassRecordPage(CameraAddWizard *wizard);
    int Probes();
    bool LoadVendorList();

    // One simulator serves the whole run. StartSim() resets it for each test that needs it, so
    // settings and recorded requests do not carry over.
    SimServer m_sim;
    // True once the simulator, the web API and the stores exist. StartSim() skips the costly part
    // by it, and cleanupTestCase() takes down just what was built, for example nothing when a
    // single setup page test was run.
    bool m_simStarted = false;
    FakeMainDialog *m_dialog = nullptr;
    // Becomes null by itself when the wizard deletes itself after Finish or closing. Tests wait
    // for that null to see that the wizard is gone, and deleting a null pointer is harmless, so
    // StartSim() and OpenWizard() need no check.
    QPointer<CameraAddWizard> m_wizard;
};

void tst_CameraAddWizardSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    // The refresh signal carries this enum. Registering it by name lets the signal spies record
    // the argument and later give it back as a value.
    qRegisterMetaType<SERVER_TABLE_REFRESH_STATE>("SERVER_TABLE_REFRESH_STATE");
}

void tst_CameraAddWizardSim::cleanupTestCase()
{
    // Takes things down in the reverse of StartSim()'s order: the wizard, the notifier, the window
    // and mask managers, the main dialog they work with, then the web API and last the simulator
    // that answers it. Another order would leave an object alive whose base is already gone.
    delete m_wizard;
    if (m_simStarted) {
        WebSocketNotifier::GetInstance()->DeActivate();
        WindowMgr::FreeInstance();
        BorvScreenMaskMgr::FreeInstance();
        delete m_dialog;
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }
}

bool tst_CameraAddWizardSim::StartSim()
{
    // This block runs once per run. The simulator comes first because the rest talks to it, and
    // the flag is set after the web API and the stores exist, so that the cleanup may rely on
    // them.
    if (!m_simStarted) {
        if (!m_sim.Start())
            return false;
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        m_simStarted = true;
        m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
        m_dialog->show();
        m_dialog->SetUserSignIn(true);
        BorvScreenMaskMgr::CreateInstance();
        WindowMgr::GetInstance();
    }
    // From here on the steps belong to every call. A wizard or message box left by an earlier test
    // goes first, before the stores it reads are reset; then the simulator returns to its defaults
    // and a new sign-in fills the stores. Settings sent with Control() must therefore come after
    // StartSim().
    delete m_wizard;
    CloseBoxes();
    GlobalStore::Reset();
    return m_sim.Reset() && SimSignIn::SignInWithStores(m_sim);
}

bool tst_CameraAddWizardSim::Control(const QString &path, const char *json)
{
    // A reply without "success" reads as false, so an unknown path or a refused setting fails the
    // caller's QVERIFY instead of passing unnoticed.
    return m_sim.Control("POST", path, Parse(json))["success"].asBool();
}

Json::Value tst_CameraAddWizardSim::SaveRequests()
{
    // The save requests the simulator has recorded since its last reset, oldest first. Tests that
    // expect a single one compare the size, the others read the last entry.
    return m_sim.Control("GET", QStringLiteral("/__sim/camsaveall/state"))["data"]["requests"];
}

// ---- Setup pages ----

void tst_CameraAddWizardSim::modePageNextId_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("quick");
    QTest::addColumn<bool>("cmsHost");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("serverIdAfter");  // -1: the field stays as it was (7)

    // Without a central host there is no server to choose: the page skips the server page, going
    // to 2 for quick or 3 for full, and sets the server id to 0, the local host. With a central
    // host the next page is 1 and the id stays untouched, as the server page will write it.
    QTest::newRow("single quick, plain server") << 0 << true << false << 2 << 0;
    QTest::newRow("single full, plain server") << 0 << false << false << 3 << 0;
    QTest::newRow("single quick, central host") << 0 << true << true << 1 << -1;
    QTest::newRow("single full, central host") << 0 << false << true << 1 << -1;
    // In the batch wizard the quick way goes to page 1 whatever the host is, because the
    // capability type comes before the server there. The server page has number 2 in that wizard,
    // so the same number means different pages in the two wizard types.
    QTest::newRow("batch quick, plain server") << 1 << true << false << 1 << 0;
    QTest::newRow("batch quick, central host") << 1 << true << true << 1 << -1;
    QTest::newRow("batch full, central host") << 1 << false << true << 2 << -1;
    QTest::newRow("batch full, plain server") << 1 << false << false << 3 << 0;
    // A type outside the two known ones has no next page, -1, and leaves the server id alone;
    // validation still passes and stores the mode.
    QTest::newRow("unknown wizard type") << 5 << true << true << -1 << -1;
}

void tst_CameraAddWizardSim::modePageNextId()
{
    QFETCH(int, type);
    QFETCH(bool, quick);
    QFETCH(bool, cmsHost);
    QFETCH(int, next);
    QFETCH(int, serverIdAfter);
    SetCmsHost(cmsHost);
    PageHost host;
    auto *page = new CamAddModeSelectPage(static_cast<CAM_WIZARD_TYPE>(type));
    host.SetPage(0, page);
    // 7 is a value the page does not write itself, so "left alone" and "set to 0" can be told
    // apart afterwards.
    host.OnFieldChanged(QStringLiteral("camServerId"), 7);
    (quick ? page->GetQuickButton() : page->GetFullButton())->setChecked(true);
    // Created after the button was checked, so the single signal counted below comes from the
    // calls to NextId() and ValidatePage() and not from the choice itself.
    QSignalSpy selected(page, &CamAddModeSelectPage::SigModeSelected);

    QCOMPARE(page->NextId(), next);
    QCOMPARE(page->ValidatePage(), VALIDATE_PASS);
    QCOMPARE(host.Field(QStringLiteral("setup_mode")).toInt(), quick ? 0 : 1);
    QCOMPARE(host.Field(QStringLiteral("camServerId")).toInt(), serverIdAfter < 0 ? 7 : serverIdAfter);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toInt(), quick ? 0 : 1);
    SetCmsHost(true);
}

void tst_CameraAddWizardSim::serverPageNextId_data()
{
    QTest::addColumn<int>("type");
    // A QVariant rather than an int, so that a row can leave the mode out or give it a wrong type.
    QTest::addColumn<QVariant>("mode");
    QTest::addColumn<int>("next");

    // Full is the special case: mode 1 leads to page 3, and whatever else is stored takes the
    // quick way to page 2. A missing mode, 7 and the text "quick", which converts to 0, all end
    // there.
    QTest::newRow("single, mode missing") << 0 << QVariant() << 2;
    QTest::newRow("single, quick") << 0 << QVariant(0) << 2;
    QTest::newRow("single, full") << 0 << QVariant(1) << 3;
    QTest::newRow("single, other mode") << 0 << QVariant(7) << 2;
    QTest::newRow("single, mode no number") << 0 << QVariant(QStringLiteral("quick")) << 2;
    // The batch wizard follows the same rule with page 4 instead of 2 as the quick way.
    QTest::newRow("batch, mode missing") << 1 << QVariant() << 4;
    QTest::newRow("batch, quick") << 1 << QVariant(0) << 4;
    QTest::newRow("batch, full") << 1 << QVariant(1) << 3;
    QTest::newRow("unknown type") << 9 << QVariant(0) << -1;
}

void tst_CameraAddWizardSim::serverPageNextId()
{
    QFETCH(int, type);
    QFETCH(QVariant, mode);
    QFETCH(int, next);
    PageHost host;
    auto *page = new CamServerSelectPage(static_cast<CAM_WIZARD_TYPE>(type));
    host.SetPage(1, page);
    // For the missing mode the field is not written at all, which differs from writing 0.
    if (mode.isValid())
        host.OnFieldChanged(QStringLiteral("setup_mode"), mode);
    QCOMPARE(page->NextId(), next);
}

void tst_CameraAddWizardSim::capTypePage_data()
{
    QTest::addColumn<bool>("onvif");
    QTest::addColumn<bool>("cmsHost");
    QTest::addColumn<int>("next");

    // The capability type page does the same as the mode page: on a plain server it passes over
    // the server page and goes to 4, on a central host it goes to 2.
    QTest::newRow("supported cameras, plain server") << false << false << 4;
    QTest::newRow("ONVIF, central host") << true << true << 2;
}

void tst_CameraAddWizardSim::capTypePage()
{
    QFETCH(bool, onvif);
    QFETCH(bool, cmsHost);
    QFETCH(int, next);
    SetCmsHost(cmsHost);
    PageHost host;
    auto *page = new CamAddCapTypeSelectPage;
    host.SetPage(1, page);
    // The field starts as an invalid QVariant, so a value that converts to CamSearchFilterParams
    // below must have been stored by ValidatePage().
    host.OnFieldChanged(QStringLiteral("filter_params"), QVariant());
    // The supported cameras are what the page starts with: the other row checks no button and
    // still expects type 0.
    if (onvif)
        page->GetOnvifButton()->setChecked(true);
    QCOMPARE(page->NextId(), next);
    QCOMPARE(page->ValidatePage(), VALIDATE_PASS);
    const QVariant stored = host.Field(QStringLiteral("filter_params"));
    QVERIFY(stored.canConvert<CamSearchFilterParams>());
    const CamSearchFilterParams params = stored.value<CamSearchFilterParams>();
    QCOMPARE(params.type, onvif ? 1 : 0);
    QVERIFY(params.vendor.isEmpty());
    QVERIFY(params.model.isEmpty());
    SetCmsHost(true);
}

// ---- Request parameters ----

void tst_CameraAddWizardSim::quickParams_data()
{
    QTest::addColumn<QVariantHash>("fields");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("resolution");  // "absent": no "stream1"

    // The expected path of cameras that are no stream source. It is taken from the string table,
    // the way the other texts are.
    const QString defaultPath = StrTable::LoadStr(StrTable::camera_camera_default_path);
    QVariantHash plain{{"vendor", "Korvix"}, {"model", "KX-100"}, {"ip", "10.1.2.3"}, {"port", "8080"},
                       {"userName", "admin"}, {"password", "pw"}, {"camSourceType", 0}};
    QTest::newRow("plain camera, default path") << plain << "10.1.2.3" << 8080 << "admin" << "pw" << defaultPath
                                                << "absent";
    // An empty address becomes 127.0.0.1. "80x" is no number, so its conversion gives 0, which
    // goes out as the port; the request is built all the same.
    QVariantHash empty = plain;
    empty["ip"] = QString();
    empty["port"] = QStringLiteral("80x");
    QTest::newRow("empty address, port not a number") << empty << "127.0.0.1" << 0 << "admin" << "pw" << defaultPath
                                                      << "absent";
    QVariantHash cloud{{"vendor", "NETATMO"},       {"model", "Welcome"}, {"ip", "10.9.9.9"},
                       {"port", "80"},              {"camClientId", "cid"}, {"camClientSecret", "csecret"},
                       {"userDefineReso", "1920x1080"}};
    QTest::newRow("cloud camera, vendor in capitals") << cloud << "cid,csecret" << 443 << "" << "" << defaultPath
                                                      << "1920x1080";
    // The path of an RTSP source holds host, port and path in one text:
    // "cam.example:8554/live/main?profile=2" is split into cam.example, 8554 and the rest from the
    // slash on, query included. User and password come from this text too, so the filled user and
    // password fields are not used and both go out empty.
    QVariantHash rtsp{{"vendor", "User"},           {"model", "Stream"},
                      {"camSourceType", 1},         {"userName", "field-user"},
                      {"password", "field-pw"},     {"userDefinePath", "cam.example:8554/live/main?profile=2"}};
    QTest::newRow("RTSP stream with port, no credentials")
        << rtsp << "cam.example" << 8554 << "" << "" << "/live/main?profile=2" << "absent";
    // With "viewer:p%40ss@" in front, the credentials are cut off at the @ and the percent code is
    // decoded, giving "p@ss". No port is written, so the RTSP default 554 is used.
    QVariantHash rtspAuth = rtsp;
    rtspAuth["userDefinePath"] = QStringLiteral("viewer:p%40ss@10.0.0.9/h264");
    QTest::newRow("RTSP stream without port, credentials in the path")
        << rtspAuth << "10.0.0.9" << 554 << "viewer" << "p@ss" << "/h264" << "absent";
    // The same splitting for source type 2, where the default port is 80.
    QVariantHash http = rtsp;
    http["camSourceType"] = 2;
    http["userDefinePath"] = QStringLiteral("10.0.0.7/mjpg/video.cgi");
    QTest::newRow("HTTP stream without port") << http << "10.0.0.7" << 80 << "" << "" << "/mjpg/video.cgi"
                                              << "absent";
    // Source type 3 is not split: the path goes out whole, and address, port and credentials come
    // from their own fields.
    QVariantHash file = rtsp;
    file["camSourceType"] = 3;
    file["ip"] = QStringLiteral("10.0.0.5");
    file["port"] = QStringLiteral("5000");
    file["userDefinePath"] = QStringLiteral("file:/volume1/clips/yard.mp4");
    file["userDefineReso"] = QStringLiteral("1280x720");
    QTest::newRow("file source keeps path and credentials")
        << file << "10.0.0.5" << 5000 << "field-user" << "field-pw" << "file:/volume1/clips/yard.mp4" << "1280x720";
    QVariantHash lower = rtsp;
    lower["vendor"] = QStringLiteral("user");
    QTest::newRow("vendor \"user\" is no user-defined source")
        << lower << "127.0.0.1" << 0 << "field-user" << "field-pw" << "cam.example:8554/live/main?profile=2"
        << "absent";
}

void tst_CameraAddWizardSim::quickParams()
{
    QFETCH(QVariantHash, fields);
    QFETCH(QString, ip);
    QFETCH(int, port);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, path);
    QFETCH(QString, resolution);
    // Values that are the same for every row are added here, so the rows above list just what
    // matters for them.
    fields.insert(QStringLiteral("camServerId"), 3);
    fields.insert(QStringLiteral("name"), QStringLiteral("Gate"));
    fields.insert(QStringLiteral("tvStandard"), QStringLiteral("PAL"));
    fields.insert(QStringLiteral("audioType"), 2);
    // The builder is static and asks for its fields through a function, so no wizard has to be
    // opened. A name that is not in the hash gives an invalid QVariant, as an unset wizard field
    // would. The last argument comes back as actFromHost.
    const Json::Value params = CameraAddWizard::BuildQuickAddParams(
        [&fields](const QString &name) { return fields.value(name); }, true);
    QCOMPARE(QString::fromStdString(params["ip"].asString()), ip);
    QCOMPARE(params["port"].asInt(), port);
    QCOMPARE(QString::fromStdString(params["userName"].asString()), user);
    QCOMPARE(QString::fromStdString(params["password"].asString()), password);
    QCOMPARE(QString::fromStdString(params["userDefinePath"].asString()), path);
    // The resolution travels inside "stream1". Without a resolution the whole member must be
    // missing, not merely be empty, hence the check with isMember().
    QCOMPARE(params.isMember("stream1") ? QString::fromStdString(params["stream1"]["resolution"].asString())
                                        : QStringLiteral("absent"),
             resolution);
    QCOMPARE(params["crvId"].asInt(), 3);
    QCOMPARE(params["newName"].asString(), std::string("Gate"));
    QCOMPARE(params["actFromHost"].asBool(), true);
    QCOMPARE(params["audioCodec"].asInt(), 2);
    // The field holds the text "PAL", while the request needs a number: the type shows that it was
    // translated.
    QVERIFY(params["tvStandard"].isInt());
    QVERIFY(params["videoCodec"].isInt());
}

void tst_CameraAddWizardSim::quickEncryptedNames_data()
{
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("plain camera") << "Korvix" << QStringList{"password"};
    // The address of such a camera is the client id and secret in one text, so "ip" joins
    // "password" among the names that are sent encrypted. The decision rests on the vendor in the
    // parameters.
    QTest::newRow("cloud camera: its address carries the secret") << "Netatmo" << QStringList{"password", "ip"};
}

void tst_CameraAddWizardSim::quickEncryptedNames()
{
    QFETCH(QString, vendor);
    QFETCH(QStringList, names);
    Json::Value params(Json::objectValue);
    params["vendor"] = vendor.toStdString();
    QStringList got;
    for (const std::string &name : CameraAddWizard::QuickAddEncryptedNames(params))
        got << QString::fromStdString(name);
    QCOMPARE(got, names);
}

void tst_CameraAddWizardSim::fullOverrides()
{
    // Each member starts with a value other than the expected one, as if it came from an editor
    // that held an existing camera: id 27 must become 0 for a new camera, the edit mark must be
    // cleared, and server 9 must give way to the chosen 3. The name stands for the members that
    // pass through unchanged.
    Json::Value data(Json::objectValue);
    data["camId"] = 27;
    data["blEditBeforeEn"] = true;
    data["camServerId"] = 9;
    data["userDefineReso"] = "640x480";
    data["name"] = "Kept";
    CameraAddWizard::ApplyFullAddOverrides(data, QStringLiteral("1920x1080"), 3);
    QCOMPARE(data["camId"].asInt(), 0);
    QCOMPARE(data["blEditBeforeEn"].asBool(), false);
    QCOMPARE(data["camServerId"].asInt(), 3);
    QCOMPARE(data["userDefineReso"].asString(), std::string("1920x1080"));
    QCOMPARE(data["name"].asString(), std::string("Kept"));
}

void tst_CameraAddWizardSim::loggedParamsHideSecrets_data()
{
    QTest::addColumn<QString>("params");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("quick add") << R"({"vendor": "Korvix", "ip": "10.1.1.1", "password": "pw-1", "newName": "Gate"})"
                               << QStringList{"pw-1"} << QStringList{"10.1.1.1", "Gate"};
    // The secret sits in the second half of the address here, so masking the members named as
    // passwords is not enough; the vendor tells whether the address needs it as well.
    QTest::newRow("quick add of a cloud camera")
        << R"({"vendor": "Netatmo", "ip": "cid-1,csecret-1", "password": "pw-2"})" << QStringList{"csecret-1", "pw-2"}
        << QStringList{"Netatmo"};
    // In the full add the camera lies one level deeper, under "data", and the secret occurs twice,
    // in the address and in its own member.
    QTest::newRow("full add")
        << R"({"actFromHost": false, "data": {"vendor": "Netatmo", "ip": "cid,cs-3", "password": "pw-3",
             "camClientId": "cid", "camClientSecret": "cs-3", "name": "Porch"}})"
        << QStringList{"cs-3", "pw-3"} << QStringList{"Porch"};
    // The reply uses other names and nesting: the address is camIP and the vendor camVendor,
    // inside detailInfo of each entry of an array. The password lies beside detailInfo, not in it.
    QTest::newRow("full add reply")
        << R"({"camId": 5, "camera": [{"name": "Porch", "password": "pw-4",
             "detailInfo": {"camVendor": "Netatmo", "camIP": "cid,cs-4"}}]})"
        << QStringList{"cs-4", "pw-4"} << QStringList{"Porch"};
}

void tst_CameraAddWizardSim::loggedParamsHideSecrets()
{
    QFETCH(QString, params);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, shown);
    const QString text =
        QString::fromStdString(CameraAddWizard::LoggedParams(Parse(params.toUtf8().constData())));
    for (const QString &secret : hidden)
        QVERIFY2(!text.contains(secret), qPrintable(text));
    // The opposite check: a text that hid everything would pass the loop above and be of no use in
    // the journal.
    for (const QString &plain : shown)
        QVERIFY2(text.contains(plain), qPrintable(text));
}

// ---- Complete page ----

void tst_CameraAddWizardSim::completeRows_data()
{
    // The mode decides how the record is read: 1 is the stored camera the server returns after a
    // full add, 0 the parameters of the quick add request, whose members have other names.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("basic");
    QTest::addColumn<QStringList>("streams");
    QTest::addColumn<bool>("cloud");

    // The text a stream row shows when there is no resolution to show.
    const QString same = StrTable::LoadStr(StrTable::camera_camera_field_disable_msg);
    // Three cases of a stream row: 25 frames give "1920x1080 @ 25 FPS", 0 frames leave the
    // resolution alone, and an empty resolution shows the replacement text even though a rate of
    // 15 is given.
    QTest::newRow("full: streams with and without frame rate")
        << 1
        << R"({"name": "Yard", "port": 554, "camAudioType": 0,
             "detailInfo": {"camIP": "10.0.0.8", "camVendor": "Korvix", "camModel": "KX-210", "camVideoType": "H.264"},
             "stm_info": [{"resolution": "1920x1080", "fps": 25}, {"resolution": "1280x720", "fps": 0},
                          {"resolution": "", "fps": 15}]})"
        << QStringList{"Yard", "10.0.0.8", "554", "Korvix", "KX-210"}
        << QStringList{"1920x1080 @ 25 FPS", "1280x720", same} << false;
    // Two entries where three are needed: the list is then not used at all, so even the first two
    // rows show the replacement text. The missing camModel becomes an empty value, keeping the
    // rows at five.
    QTest::newRow("full: short stm_info")
        << 1
        << R"({"name": "Yard", "port": 80, "detailInfo": {"camIP": "10.0.0.8", "camVendor": "Korvix"},
             "stm_info": [{"resolution": "1920x1080", "fps": 25}, {"resolution": "1280x720", "fps": 10}]})"
        << QStringList{"Yard", "10.0.0.8", "80", "Korvix", ""} << QStringList{same, same, same} << false;
    // A quick add sets one stream for the camera, and its resolution and rate are repeated in all
    // three stream rows.
    QTest::newRow("quick: the first stream in every row")
        << 0
        << R"({"newName": "Gate", "ip": "10.0.0.9", "port": 8080, "vendor": "Korvix", "model": "KX-100",
             "videoCodec": 3, "audioCodec": 0, "stream1": {"resolution": "640x480", "fps": 30}})"
        << QStringList{"Gate", "10.0.0.9", "8080", "Korvix", "KX-100"}
        << QStringList{"640x480 @ 30 FPS", "640x480 @ 30 FPS", "640x480 @ 30 FPS"} << false;
    QTest::newRow("quick: no resolution")
        << 0 << R"({"newName": "Gate", "ip": "10.0.0.9", "port": 80, "vendor": "Korvix", "model": "KX-100"})"
        << QStringList{"Gate", "10.0.0.9", "80", "Korvix", "KX-100"} << QStringList{same, same, same} << false;
    // The address is split at the comma into the rows for client id and secret, which take the
    // place of address and port; the five rows remain five. The secret is replaced by the fixed
    // mask before it reaches the table.
    QTest::newRow("quick: cloud camera split, secret masked")
        << 0 << R"({"newName": "Porch", "ip": "client-77,very-long-client-secret", "port": 443, "vendor": "Netatmo",
                   "model": "Welcome"})"
        << QStringList{"Porch", "Netatmo", "Welcome", "client-77", QString::fromLatin1(CompletePage::kSecretMask)}
        << QStringList{same, same, same} << true;
    // Without a comma the whole text is the client id. The secret's row is empty rather than
    // masked, as a mask would claim that there is one.
    QTest::newRow("quick: cloud camera without secret")
        << 0 << R"({"newName": "Porch", "ip": "client-77", "vendor": "netatmo", "model": "Welcome"})"
        << QStringList{"Porch", "netatmo", "Welcome", "client-77", ""} << QStringList{same, same, same} << true;
    // Members of the wrong type must neither stop the page nor be converted: the number 5 gives an
    // empty name, the text "80" gives port 0, and an array or object in the wrong place counts as
    // missing.
    QTest::newRow("hostile record: members of other types")
        << 1 << R"({"name": 5, "port": "80", "detailInfo": [1], "stm_info": {"0": {}}})"
        << QStringList{"", "", "0", "", ""} << QStringList{same, same, same} << false;
}

void tst_CameraAddWizardSim::completeRows()
{
    QFETCH(int, mode);
    QFETCH(QString, record);
    QFETCH(QStringList, basic);
    QFETCH(QStringList, streams);
    QFETCH(bool, cloud);
    const CompletePage::Rows rows =
        CompletePage::BuildRows(static_cast<CAM_WIZARD_MODE>(mode), Parse(record.toUtf8().constData()));
    QCOMPARE(rows.basicValues, basic);
    QCOMPARE(rows.basicTitles.size(), 5);
    // The title lists are checked both ways: the secret's title must appear exactly for the cloud
    // cameras and the port's title exactly for the others.
    QCOMPARE(rows.basicTitles.contains(QStringLiteral("client_secret")), cloud);
    QCOMPARE(rows.basicTitles.contains(StrTable::LoadStr(StrTable::camera_camera_attr_port)), !cloud);
    // The first two rows of the video table are not about streams; from index 2 on come the three
    // stream rows.
    QCOMPARE(rows.videoValues.mid(2), streams);
}

void tst_CameraAddWizardSim::completeTablesAddedOnce()
{
    CompletePage page;
    page.show();
    // Server 3 is a recording server, not the local host, and that is what the check of the
    // analytics hint below depends on.
    page.SetData(CAM_WIZARD_MODE_QUICK, 3,
                 Parse(R"({"newName": "Gate", "ip": "10.0.0.9", "port": 80, "vendor": "Korvix", "model": "M"})"));
    const QList<TablePanel *> tables = page.GetTableList()->GetTables();
    QCOMPARE(tables.size(), 2);
    // Polled, so it does not matter whether the rows are entered by SetData() itself or in a later
    // turn of the event loop. Column 2 holds the values.
    QTRY_COMPARE(Column(tables.at(0), 2), (QStringList{"Gate", "10.0.0.9", "80", "Korvix", "M"}));
    // A camera of a recording server never offers the analytics task.
    QVERIFY(!page.GetAnalyticsHint());
    page.show();
    QVERIFY(page.GetFootnote()->isHidden());
}

// ---- Server table ----

void tst_CameraAddWizardSim::serverRows()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    // Asks the simulator for a server list with records of different states. It has to be set
    // before Refresh(), which sends the request.
    QVERIFY(Control(QStringLiteral("/__sim/cameraadd"), R"({"varied": true})"));
    ServerTable table(nullptr, SERVER_TABLE_SELECT);
    QSignalSpy refreshed(&table, &ServerTable::SigRefresh);
    QCOMPARE(table.GetSelectedCrvId(), -1);
    table.Refresh();
    // The list arrives asynchronously, and the table reports the end of a refresh with this
    // signal, whether it worked or not; the state in its argument tells which.
    QTRY_COMPARE_WITH_TIMEOUT(refreshed.count(), 1, kWaitMs);
    QCOMPARE(refreshed.first().first().value<SERVER_TABLE_REFRESH_STATE>(), SERVER_TABLE_REFRESH_OK);

    // Collected by server id instead of by row. QMap returns its keys sorted, so the comparison
    // below checks which servers are listed without fixing their order.
    QMap<int, bool> enabled;
    QMap<int, QString> tips;
    for (int row = 0; row < table.rowCount(); ++row) {
        const int id = table.item(row, 0)->data(ServerTable::ROLE_CRV_ID).toInt();
        enabled[id] = table.item(row, 0)->isEnabled();
        tips[id] = table.item(row, 0)->toolTip();
    }
    // Status 5 (server 5 is in state 3), status 1 (41) and slave mode 1 (42) are not listed.
    QCOMPARE(enabled.keys(), (QList<int>{0, 3, 43, 44, 45}));
    // Row 0 is the local host with id 0. Its model may be missing from the data, and then the
    // title must not end in empty brackets.
    QVERIFY(table.item(0, 1)->text().startsWith(StrTable::LoadStr(StrTable::vtry_common_local_host)));
    QVERIFY(!table.item(0, 1)->text().contains(QLatin1String("[]")));
    QCOMPARE(table.item(1, 1)->text(), QStringLiteral("Lobby NVR [CRV-920]"));
    QCOMPARE(table.item(1, 2)->text(), QStringLiteral("192.168.10.31"));
    // The role holds what is left, 28, not the total of 40.
    QCOMPARE(table.item(1, 0)->data(ServerTable::ROLE_AVAIL_DEV_COUNT).toInt(), 40 - 12);
    QVERIFY(enabled[0] && enabled[3]);
    for (int failedOver : {43, 44, 45}) {
        QVERIFY(!enabled[failedOver]);
        QCOMPARE(tips[failedOver], StrTable::LoadStr(StrTable::failover_op_not_allow));
    }
    // A click on a failed-over row chooses nothing.
    const int row43 = 2;
    table.SlotRowSelected(table.GetModel()->index(row43, 0));
    QCOMPARE(table.GetSelectedCrvId(), -1);
    // The click lands in column 1 although the id is kept in column 0: a click anywhere in the row
    // counts for the row.
    table.SlotRowSelected(table.GetModel()->index(1, 1));
    QCOMPARE(table.GetSelectedCrvId(), 3);
}

// A server's title in the picker (the add wizards' and the migration wizard's destination list):
// the name, a space and the model in brackets; a server without a model is named alone.
void tst_CameraAddWizardSim::serverRowTitles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("title");
    QTest::newRow("a model") << "Lobby NVR" << "CRV-920" << "Lobby NVR [CRV-920]";
    QTest::newRow("no model") << "OTP NVR" << "" << "OTP NVR";
    // Two spaces count as no model, so the title must not become "OTP NVR [  ]".
    QTest::newRow("a blank model") << "OTP NVR" << "  " << "OTP NVR";
}

void tst_CameraAddWizardSim::serverRowTitles()
{
    QFETCH(QString, name);
    QFETCH(QString, model);
    QFETCH(QString, title);
    QCOMPARE(ServerTable::RowTitle(name, model), title);
    // The same title is checked on a row of a real table as well, in both the text and the
    // tooltip, which helps when the column is too narrow for the text. AddRow() fills it directly,
    // so no simulator is needed.
    ServerTable table(nullptr, SERVER_TABLE_SELECT);
    table.AddRow(name, QStringLiteral("10.0.0.1"), model, 7, 0);
    QCOMPARE(table.item(0, 1)->text(), title);
    QCOMPARE(table.item(0, 1)->toolTip(), title);
}

void tst_CameraAddWizardSim::serverAddedCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("tip");
    QTest::newRow("one camera already there") << 1 << static_cast<int>(StrTable::camera_migration_camera_added);
    QTest::newRow("all cameras already there") << 3 << static_cast<int>(StrTable::camera_migration_all_camera_added);
}

void tst_CameraAddWizardSim::serverAddedCount()
{
    QFETCH(int, count);
    QFETCH(int, tip);
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    ServerTable table(nullptr, SERVER_TABLE_SELECT);
    // Tells the table how many of the cameras in question server 3 already holds. It comes before
    // Refresh(), because the rows are built from the reply and take their tooltip and state from
    // this map then.
    table.SetCrvIdCamCntMap({{3, count}});
    QSignalSpy refreshed(&table, &ServerTable::SigRefresh);
    table.Refresh();
    QTRY_COMPARE_WITH_TIMEOUT(refreshed.count(), 1, kWaitMs);
    // The simulator's default list gives two rows: the local host in row 0 and server 3 in row 1.
    QCOMPARE(table.rowCount(), 2);
    QCOMPARE(table.item(1, 0)->toolTip(), StrTable::LoadStr(static_cast<StrTable::StringID>(tip)));
    // The base rule enables the rows it lists, but never a server that already holds the cameras.
    QVERIFY(!table.item(1, 0)->isEnabled());
    QVERIFY(table.item(0, 0)->isEnabled());
}

void tst_CameraAddWizardSim::serverSelectionAcrossRefresh()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    ServerTable table(nullptr, SERVER_TABLE_SELECT);
    QSignalSpy refreshed(&table, &ServerTable::SigRefresh);
    table.Refresh();
    QTRY_COMPARE_WITH_TIMEOUT(refreshed.count(), 1, kWaitMs);
    // Row 1 is server 3 in the default list. The table keeps the choice by the server's id, which
    // is what makes the rest of this test possible.
    table.SlotRowSelected(table.GetModel()->index(1, 0));
    QCOMPARE(table.GetSelectedCrvId(), 3);
    // The next list is longer and lists server 3 later; the choice follows the server.
    QVERIFY(Control(QStringLiteral("/__sim/cms/federation"), R"({"on": true})"));
    table.Refresh();
    // Checked directly after Refresh(), before the reply can be handled: while the list is loading
    // nothing counts as selected. The former choice is remembered and set again once the reply
    // contains that server.
    QCOMPARE(table.GetSelectedCrvId(), -1);
    QTRY_COMPARE_WITH_TIMEOUT(refreshed.count(), 2, kWaitMs);
    QVERIFY(table.rowCount() > 2);
    QCOMPARE(table.GetSelectedCrvId(), 3);
    // -1 means that no request is outstanding, so the refresh has been closed off properly.
    QCOMPARE(table.GetPendingReqId(), -1);
}

void tst_CameraAddWizardSim::serverListMalformed_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("rows");
    // One row means that just the local host is left. It does not depend on the reply, so a list
    // that cannot be read still leaves a server to choose.
    QTest::newRow("null") << "null" << "jsonReply is null" << 1;
    QTest::newRow("array") << "array" << "jsonReply is not an object" << 1;
    QTest::newRow("slaveds no array") << "slaveds" << "jsonReply[\"slaveds\"] is not an array" << 1;
    QTest::newRow("total no integer") << "total" << "jsonReply[\"total\"] is not an int" << 1;
    // Members of other types read as their defaults: status and mode 0, so the record is listed.
    QTest::newRow("members of other types") << "members" << "" << 3;
}

void tst_CameraAddWizardSim::serverListMalformed()
{
    QFETCH(QString, mode);
    QFETCH(QString, line);
    QFETCH(int, rows);
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    // The row's word is put into the JSON text. qPrintable() points into a temporary that lives
    // until the end of this full expression, which covers the call; keeping the pointer for later
    // would not work.
    QVERIFY(Control(QStringLiteral("/__sim/cameraadd"), qPrintable(QStringLiteral(R"({"slaveds": "%1"})").arg(mode))));
    JournalCapture journal;
    ServerTable table(nullptr, SERVER_TABLE_SELECT);
    QSignalSpy refreshed(&table, &ServerTable::SigRefresh);
    table.Refresh();
    QTRY_COMPARE_WITH_TIMEOUT(refreshed.count(), 1, kWaitMs);
    // A reply of the wrong shape still ends as OK, unlike a refusal, which ends as FAILED: the
    // request itself was answered. The journal line tells what was wrong with it.
    QCOMPARE(refreshed.first().first().value<SERVER_TABLE_REFRESH_STATE>(), SERVER_TABLE_REFRESH_OK);
    QCOMPARE(table.rowCount(), rows);
    if (!line.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(journal.Contains(line), kWaitMs);
    if (mode == QLatin1String("members")) {
        // The odd record's id reads as 0 as well, so row 1 carries the same id as the local host
        // in row 0.
        QCOMPARE(table.item(1, 0)->data(ServerTable::ROLE_CRV_ID).toInt(), 0);
        // Neither a name nor a model: no empty brackets.
        QCOMPARE(table.item(1, 1)->text(), QString());
    }
}

// After a refused list, the page's next entry asks again and, the host answering now, lists the
// recording servers, unmasked.
bool tst_CameraAddWizardSim::ListsOnNextEntry(PageHost &host, BorvWizardPage *page, ServerTable *table,
                                              QSignalSpy &refreshed)
{
    if (!Control(QStringLiteral("/__sim/cameraadd"), R"({"slaveds": "ok"})"))
        return false;
    // The number so far is taken before the page is entered, so the helper works for callers whose
    // spy has already counted a refused attempt.
    const int before = refreshed.count();
    page->InitializePage();
    if (!QTest::qWaitFor([&refreshed, before] { return refreshed.count() == before + 1; }, kWaitMs))
        return false;
    // More than one row means that recording servers are listed besides the local host. The mask
    // must be gone too, or the page could not be used in spite of its full table.
    return refreshed.last().first().value<SERVER_TABLE_REFRESH_STATE>() == SERVER_TABLE_REFRESH_OK &&
           table->rowCount() > 1 && !host.IsMasking();
}

void tst_CameraAddWizardSim::serverListRefused()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    QVERIFY(Control(QStringLiteral("/__sim/cameraadd"), R"({"slaveds": "refuse"})"));
    PageHost host;
    auto *page = new CamServerSelectPage(CAM_WIZARD_SINGLE);
    // The page needs a frame around it: the mask, the status line and the field camServerId all
    // belong to the wizard, not to the page.
    host.SetPage(1, page);
    host.SetStartId(1);
    host.show();
    QSignalSpy refreshed(page->GetServerTable(), &ServerTable::SigRefresh);
    page->InitializePage();
    QTRY_COMPARE_WITH_TIMEOUT(refreshed.count(), 1, kWaitMs);
    QCOMPARE(refreshed.first().first().value<SERVER_TABLE_REFRESH_STATE>(), SERVER_TABLE_REFRESH_FAILED);
    // A page that lifted its mask on success alone would lock the wizard here.
    QVERIFY(!host.IsMasking());
    // Said in the status line; no box covers the page.
    QCOMPARE(WizardStatus(&host), QStringLiteral("The operation failed."));
    // One more turn of the event loop, so that a message box opened by a delayed call would be
    // there for the next check.
    QCoreApplication::processEvents();
    QCOMPARE(VisibleBoxes().size(), 0);
    // The local host stays selectable; with nothing chosen the page stays, says why beside the
    // table and puts no box over it.
    QCOMPARE(page->GetServerTable()->rowCount(), 1);
    QVERIFY(page->GetServerTable()->item(0, 0)->isEnabled());
    // Nothing is chosen yet, so the page refuses to go on. The reason has to hang on the server
    // table, the place where the user can put it right.
    QCOMPARE(page->ValidatePage(), VALIDATE_STAY);
    QVERIFY(VisibleBoxes().isEmpty());
    QCOMPARE(ShownReasonField(&host), static_cast<QWidget *>(page->GetServerTable()));
    QCOMPARE(ShownReason(&host), StrTable::LoadStr(StrTable::camera_select_server_alert));
    // With the local host chosen the same page passes and stores 0 as the server: a refused list
    // does not stop an add to this host.
    page->GetServerTable()->SlotRowSelected(page->GetServerTable()->GetModel()->index(0, 0));
    QCOMPARE(page->ValidatePage(), VALIDATE_PASS);
    QCOMPARE(host.Field(QStringLiteral("camServerId")).toInt(), 0);
    QVERIFY(ListsOnNextEntry(host, page, page->GetServerTable(), refreshed));
}

// The other wizards' server pages when the host refuses its server list: the page unmasks,
// says "The operation failed." in the wizard's status line and opens no box; the local host's
// row stays to go on with.
void tst_CameraAddWizardSim::otherServerPagesSayListFailed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("POS device") << QStringLiteral("transactions");
    QTest::newRow("I/O module") << QStringLiteral("iomodule");
    QTest::newRow("IP speaker") << QStringLiteral("ipspeaker");
    QTest::newRow("camera import") << QStringLiteral("import");
}

void tst_CameraAddWizardSim::otherServerPagesSayListFailed()
{
    QFETCH(QString, kind);
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    QVERIFY(Control(QStringLiteral("/__sim/cameraadd"), R"({"slaveds": "refuse"})"));
    PageHost host;
    BorvWizardPage *page = nullptr;
    ServerTable *table = nullptr;
    // The four pages come from different wizards and have no common way to reach their table,
    // hence one branch each. What is checked after that is the same ServerTable behaviour for all
    // of them.
    if (kind == QLatin1String("transactions")) {
        auto *pos = new ServerSelectPage(nullptr);
        page = pos;
        table = pos->GetTable();
    } else if (kind == QLatin1String("iomodule")) {
        auto *io = new IOModuleServerSelectPage;
        page = io;
        table = io->GetTable();
    } else if (kind == QLatin1String("ipspeaker")) {
        auto *speaker = new IpSpeakerServerSelectPage(nullptr);
        page = speaker;
        table = speaker->GetTable();
    } else {
        auto *import = new ImportServerSelector(nullptr);
        page = import;
        table = import->GetServerTable();
    }
    host.SetPage(0, page);
    host.SetStartId(0);
    // The spy has to exist before show(): showing the frame enters its start page, which asks for
    // the list by itself. No call to InitializePage() is made here.
    QSignalSpy refreshed(table, &ServerTable::SigRefresh);
    host.show();
    QTRY_COMPARE_WITH_TIMEOUT(refreshed.count(), 1, kWaitMs);
    QCOMPARE(refreshed.first().first().value<SERVER_TABLE_REFRESH_STATE>(), SERVER_TABLE_REFRESH_FAILED);
    QVERIFY(!host.IsMasking());
    // Checked twice on purpose: once against the status value, which shows that the right one was
    // set, and once against the English words the user reads.
    QCOMPARE(WizardStatus(&host), BorvStatusWidget::StatusText(STATUS_WARN_OPERATION_FAILED));
    QCOMPARE(WizardStatus(&host), QStringLiteral("The operation failed."));
    QCoreApplication::processEvents();
    QCOMPARE(VisibleBoxes().size(), 0);
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 0)->data(ServerTable::ROLE_CRV_ID).toInt(), 0);
    QVERIFY(table->item(0, 0)->isEnabled());
}

// The camera import page loads its list once, but after a refusal it asks again the next time it
// shows (Back, then Next) and lists the recording servers once the host answers.
void tst_CameraAddWizardSim::importServerPageAsksAgain()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    QVERIFY(Control(QStringLiteral("/__sim/cameraadd"), R"({"slaveds": "refuse"})"));
    PageHost host;
    auto *page = new ImportServerSelector(nullptr);
    host.SetPage(0, page);
    host.SetStartId(0);
    QSignalSpy refreshed(page->GetServerTable(), &ServerTable::SigRefresh);
    host.show();
    QTRY_COMPARE_WITH_TIMEOUT(refreshed.count(), 1, kWaitMs);
    QCOMPARE(page->GetServerTable()->rowCount(), 1);
    QVERIFY(ListsOnNextEntry(host, page, page->GetServerTable(), refreshed));
    // Loaded now, it is not asked again.
    page->InitializePage();
    QCoreApplication::processEvents();
    QCOMPARE(refreshed.count(), 2);
    QCOMPARE(page->GetServerTable()->GetPendingReqId(), -1);
}

// ---- The wizard ----

CameraAddWizard *tst_CameraAddWizardSim::OpenWizard()
{
    // A wizard still open from before goes first, so at most one exists and m_wizard refers to it.
    // The test gets a plain pointer, which stays usable until the wizard is deleted.
    delete m_wizard;
    m_wizard = new CameraAddWizard;
    m_wizard->show();
    return m_wizard;
}

bool tst_CameraAddWizardSim::WaitIdle(BorvWizard *wizard)
{
    // The mask lies over the wizard while it waits for an answer, so its absence means that the
    // wizard is ready for the next step. A null wizard ends the wait at once and gives false. The
    // pointer is a plain copy and is not cleared when the wizard goes away, so this is meant for
    // wizards that stay open.
    return QTest::qWaitFor([wizard] { return !wizard || !wizard->IsMasking(); }, kWaitMs) && wizard;
}

// Fills the device page's name and address (the name is required).
QLineEdit *FillDevice(DeviceEdit *device, const QString &name, const QString &address)
{
    auto *nameEdit = qobject_cast<QLineEdit *>(device->GetEditor(EDITOR_IDX_NAME));
    auto *ip = qobject_cast<QLineEdit *>(device->GetEditor(EDITOR_IDX_IP));
    auto *port = qobject_cast<QLineEdit *>(device->GetEditor(EDITOR_IDX_PORT));
    // Null if any of the three fields is missing, which lets the caller stop with QVERIFY;
    // otherwise the address field is returned, for checks on it later.
    if (!nameEdit || !ip || !port)
        return nullptr;
    nameEdit->setText(name);
    ip->setText(address);
    // A port that the chosen model has already filled in stays as it is.
    if (port->text().isEmpty())
        port->setText(QStringLiteral("80"));
    return ip;
}

bool tst_CameraAddWizardSim::ClickNext(BorvWizard *wizard)
{
    BorvBaseButton *next = wizard->GetBottomBarButton(BOTTOM_BTN_NEXT);
    // click() on a disabled button does nothing, and the test would fail much later in a wait for
    // the next page. Returning false names the right place. True means that the button was
    // pressed, not that the page has changed, as most pages first wait for the server.
    if (!next || !next->isVisible() || !next->isEnabled())
        return false;
    next->click();
    return true;
}

bool tst_CameraAddWizardSim::ReachInfoPage(CameraAddWizard *wizard, bool cmsHost)
{
    // The mode page is left with what it starts with, which is the quick way; the helper checks no
    // button.
    if (!ClickNext(wizard))
        return false;
    if (cmsHost) {
        // With a central host the server page comes in between. Its list must have arrived before
        // a row can be chosen, hence the wait for the mask to go. Row 0 is the local host.
        if (!WaitIdle(wizard) || wizard->CurrentPage() != wizard->GetServerPage())
            return false;
        ServerTable *table = wizard->GetServerPage()->GetServerTable();
        table->SlotRowSelected(table->GetModel()->index(0, 0));
        if (!ClickNext(wizard))
            return false;
    }
    // Two waits, because the page change and the end of the requests made on entering it are
    // separate events. Fields filled in before the second one could still be overwritten by the
    // model's data.
    return QTest::qWaitFor([wizard] { return wizard->CurrentPage() == wizard->GetInfoPage(); }, kWaitMs) &&
           WaitIdle(wizard);
}

void tst_CameraAddWizardSim::quickAddOnCmsHost()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    SetCmsHost(true);
    // Started before the wizard opens, so that the check for the password near the end covers the
    // whole run, connection test and save included.
    JournalCapture journal;
    CameraAddWizard *wizard = OpenWizard();
    QSignalSpy done(wizard, &CameraAddWizard::SigAddCameraDone);
    QVERIFY(ReachInfoPage(wizard, true));
    QCOMPARE(wizard->Field(QStringLiteral("camServerId")).toInt(), 0);
    DeviceEdit *device = wizard->GetQuickEdit()->GetDeviceEdit();
    QVERIFY(FillDevice(device, QStringLiteral("Gate"), QStringLiteral("10.20.30.40")));
    auto *password = qobject_cast<QLineEdit *>(device->GetEditor(EDITOR_IDX_PASSWORD));
    QVERIFY(password);
    password->setText(QStringLiteral("probe-secret"));
    // One click sets off the whole chain of the quick page: the connection test, the capability
    // and the save follow one another, and the complete page appears when the save is answered.
    // That is why the wait is for that page and not for a step in between.
    QVERIFY(ClickNext(wizard));
    QTRY_VERIFY_WITH_TIMEOUT(wizard->CurrentPage() == wizard->GetCompletePage(), kWaitMs);
    QVERIFY(WaitIdle(wizard));
    QCOMPARE(done.count(), 1);

    const Json::Value requests = SaveRequests();
    QVERIFY(requests.size() >= 1);
    // The last request is the camera's own save; earlier entries are allowed. This is a reference
    // into requests, which therefore has to stay alive.
    const Json::Value &save = requests[requests.size() - 1];
    QCOMPARE(save["method"].asString(), std::string("Save"));
    QCOMPARE(save["version"].asInt(), 9);
    QVERIFY(save["passwordSent"].asBool());
    // The request lists which of its parameters are encrypted. For an ordinary camera that is the
    // password alone, so the address can still be read in plain form in the next check.
    QCOMPARE(save["encrypted"], Parse(R"(["password"])"));
    QCOMPARE(save["params"]["ip"].asString(), std::string("10.20.30.40"));
    QCOMPARE(save["params"]["crvId"].asInt(), 0);

    const QList<TablePanel *> tables = wizard->GetCompletePage()->GetTableList()->GetTables();
    QCOMPARE(tables.size(), 2);
    // The table's second row is the address. value(1) gives an empty text while the rows are
    // missing, which lets the check poll instead of stopping on an index out of range.
    QTRY_COMPARE(Column(tables.at(0), 2).value(1), QStringLiteral("10.20.30.40"));
    // The complete page offers Finish only.
    QVERIFY(!wizard->GetBottomBarButton(BOTTOM_BTN_PREVIOUS)->isVisible());
    QVERIFY(!wizard->GetBottomBarButton(BOTTOM_BTN_CANCEL)->isEnabled());
    QVERIFY(!journal.Contains(QStringLiteral("probe-secret")));
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    // The wizard deletes itself after Finish, and the QPointer shows it by turning null. The local
    // pointer must not be used from here on.
    QTRY_VERIFY_WITH_TIMEOUT(!m_wizard, kWaitMs);
}

void tst_CameraAddWizardSim::quickAddRefusedKeepsPage()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    SetCmsHost(false);
    // The simulator refuses the first Save with code 117 and lets later ones through, so one test
    // can cover the refusal and the second try.
    QVERIFY(Control(QStringLiteral("/__sim/cameraadd"), R"({"fail": {"Save": 1}, "code": 117})"));
    CameraAddWizard *wizard = OpenWizard();
    QSignalSpy done(wizard, &CameraAddWizard::SigAddCameraDone);
    QVERIFY(ReachInfoPage(wizard, false));
    QLineEdit *ip = FillDevice(wizard->GetQuickEdit()->GetDeviceEdit(), QStringLiteral("Gate"),
                               QStringLiteral("10.20.30.41"));
    QVERIFY(ip);
    QVERIFY(ClickNext(wizard));
    QTRY_COMPARE_WITH_TIMEOUT(VisibleBoxes().size(), 1, kWaitMs);
    QVERIFY(WaitIdle(wizard));
    // After the refusal the wizard has to be just as it was before Next: the same page, the
    // address still typed in, no signal that a camera was added, and the mask gone so that the
    // user can correct something.
    QCOMPARE(wizard->CurrentPage(), wizard->GetInfoPage());
    QCOMPARE(ip->text(), QStringLiteral("10.20.30.41"));
    QCOMPARE(done.count(), 0);
    CloseBoxes();
    // Next again: the second try goes through.
    QVERIFY(ClickNext(wizard));
    QTRY_VERIFY_WITH_TIMEOUT(wizard->CurrentPage() == wizard->GetCompletePage(), kWaitMs);
    // One signal for two tries: it belongs to the success, not to the attempt.
    QCOMPARE(done.count(), 1);
    SetCmsHost(true);
}

void tst_CameraAddWizardSim::quickAddWithoutCmsHost()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    SetCmsHost(false);
    CameraAddWizard *wizard = OpenWizard();
    // A server id left from elsewhere. The mode page has to replace it with 0, because no server
    // page follows that could do so.
    wizard->OnFieldChanged(QStringLiteral("camServerId"), 5);
    QVERIFY(ReachInfoPage(wizard, false));
    QCOMPARE(wizard->Field(QStringLiteral("camServerId")).toInt(), 0);
    // Page 1, the server page, is missing from the history, so Previous leads straight back to the
    // mode page.
    QCOMPARE(wizard->GetHistory(), (QList<int>{0, 2}));
    // Back to the mode page and on the full path: its editor and pages are made once.
    wizard->GetBottomBarButton(BOTTOM_BTN_PREVIOUS)->click();
    QCOMPARE(wizard->CurrentPage(), wizard->GetModePage());
    wizard->GetModePage()->GetFullButton()->setChecked(true);
    QVERIFY(ClickNext(wizard));
    // The full editor is created on the first way into the full path, and the quick one is kept
    // beside it. Going back took page 2 out of the history, which is why it now reads 0, 3.
    QVERIFY(wizard->GetFullEdit());
    QVERIFY(wizard->GetQuickEdit());
    QCOMPARE(wizard->GetHistory(), (QList<int>{0, 3}));
    QCOMPARE(wizard->Field(QStringLiteral("setup_mode")).toInt(), 1);
    SetCmsHost(true);
}

// The quick editor's server and the shares its folder-name check reads follow the server chosen
// on page 1, on every entry; the editor's own values stay.
void tst_CameraAddWizardSim::infoPageSharesOfChosenServer()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    SetCmsHost(true);
    CameraAddWizard *wizard = OpenWizard();
    // The server id of the latest share request the simulator saw. -2 stands for "no request so
    // far", a value that no server has and that cannot be taken for the table's -1 either.
    auto lastShareCall = [this] {
        const Json::Value calls = m_sim.Control("GET", QStringLiteral("/__sim/share"))["data"]["calls"];
        return calls.empty() ? -2 : calls[calls.size() - 1]["crvId"].asInt();
    };
    // Chooses by server id, since the row of a server depends on the list. False when the server
    // is not listed.
    auto choose = [wizard](int crvId) {
        ServerTable *table = wizard->GetServerPage()->GetServerTable();
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 0)->data(ServerTable::ROLE_CRV_ID).toInt() == crvId) {
                table->SlotRowSelected(table->GetModel()->index(row, 0));
                return true;
            }
        }
        return false;
    };
    QVERIFY(ClickNext(wizard));
    QVERIFY(WaitIdle(wizard));
    QCOMPARE(wizard->CurrentPage(), wizard->GetServerPage());
    QTRY_VERIFY_WITH_TIMEOUT(wizard->GetServerPage()->GetServerTable()->rowCount() > 1, kWaitMs);
    QVERIFY(choose(3));
    QVERIFY(ClickNext(wizard));
    QTRY_VERIFY_WITH_TIMEOUT(wizard->CurrentPage() == wizard->GetInfoPage(), kWaitMs);
    QVERIFY(WaitIdle(wizard));
    // The share request goes out when the page is entered and is recorded by the simulator on its
    // own time, so it is polled even though the wizard is idle.
    QTRY_COMPARE_WITH_TIMEOUT(lastShareCall(), 3, kWaitMs);
    QCOMPARE(wizard->GetQuickEdit()->GetCrvId(), 3);
    QVERIFY(FillDevice(wizard->GetQuickEdit()->GetDeviceEdit(), QStringLiteral("Shares"),
                       QStringLiteral("10.20.30.99")));

    wizard->GetBottomBarButton(BOTTOM_BTN_PREVIOUS)->click();
    QCOMPARE(wizard->CurrentPage(), wizard->GetServerPage());
    QVERIFY(WaitIdle(wizard));
    QVERIFY(choose(0));
    QVERIFY(ClickNext(wizard));
    QTRY_VERIFY_WITH_TIMEOUT(wizard->CurrentPage() == wizard->GetInfoPage(), kWaitMs);
    QVERIFY(WaitIdle(wizard));
    // Entering the page a second time has to ask again, now for server 0. An editor that loaded
    // its shares just once would keep those of server 3.
    QTRY_COMPARE_WITH_TIMEOUT(lastShareCall(), 0, kWaitMs);
    QCOMPARE(wizard->GetQuickEdit()->GetCrvId(), 0);
    // What was typed before going back must survive the change of server, which rules out making a
    // new editor for each server.
    QCOMPARE(LineText(wizard->GetQuickEdit(), EDITOR_IDX_NAME), QStringLiteral("Shares"));
    QCOMPARE(LineText(wizard->GetQuickEdit(), EDITOR_IDX_IP), QStringLiteral("10.20.30.99"));
    delete m_wizard;
}

void tst_CameraAddWizardSim::fullAdd()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    SetCmsHost(false);
    CameraAddWizard *wizard = OpenWizard();
    QSignalSpy done(wizard, &CameraAddWizard::SigAddCameraDone);
    wizard->GetModePage()->GetFullButton()->setChecked(true);
    QVERIFY(ClickNext(wizard));
    QTRY_VERIFY_WITH_TIMEOUT(wizard->CurrentPage() && wizard->GetHistory().last() == CameraAddWizard::PAGE_DEVICE,
                             kWaitMs);
    QVERIFY(WaitIdle(wizard));
    DeviceEdit *device = wizard->GetFullEdit()->GetDeviceEdit();
    QVERIFY(FillDevice(device, QStringLiteral("Yard"), QStringLiteral("10.20.30.50")));
    QVERIFY(ClickNext(wizard));
    // Capabilities first, then the connection test, then the video page.
    QTRY_COMPARE_WITH_TIMEOUT(wizard->GetHistory().last(), static_cast<int>(CameraAddWizard::PAGE_VIDEO), kWaitMs);
    // Each value is the page that the next click should lead to, not the page the wizard is on. In
    // the first round the wizard stands on the video page, in the second on the recording page,
    // whose fields have to be filled before it can be left.
    for (int page : {CameraAddWizard::PAGE_RECORD, CameraAddWizard::PAGE_SCHEDULE}) {
        QVERIFY(WaitIdle(wizard));
        if (page == CameraAddWizard::PAGE_SCHEDULE) {
            // The recording page of a new camera starts without times and folder.
            const QList<QPair<CAMERA_EDITOR_IDX, QString>> values{{EDITOR_IDX_PRERECORD_TIME, "5"},
                                                                  {EDITOR_IDX_POSTRECORD_TIME, "5"},
                                                                  {EDITOR_IDX_RECORD_FOLDER, "Yard"},
                                                                  {EDITOR_IDX_RECORD_PREFIX, "Yard"}};
            for (const auto &value : values) {
                auto *field = qobject_cast<QLineEdit *>(wizard->GetFullEdit()->GetEditor(value.first, {}));
                // Values that the page has filled in by itself are kept; the list serves just the
                // fields still empty.
                if (field && field->text().isEmpty())
                    field->setText(value.second);
            }
        }
        QVERIFY(ClickNext(wizard));

        QTRY_COMPARE_WITH_TIMEOUT(wizard->GetHistory().last(), page, kWaitMs);
    }
    QVERIFY(WaitIdle(wizard));
    // This Next leaves the schedule page. The model has no intercom, so this page is the last
    // before the end and sends the add.
    QVERIFY(ClickNext(wizard));
    QTRY_VERIFY_WITH_TIMEOUT(wizard->CurrentPage() == wizard->GetCompletePage(), kWaitMs);
    QCOMPARE(done.count(), 1);
    const Json::Value requests = SaveRequests();
    const Json::Value &save = requests[requests.size() - 1];
    QCOMPARE(save["method"].asString(), std::string("CamSaveAll"));
    // The full add encrypts "data", the whole camera, as one piece, whereas the quick add names
    // single parameters.
    QCOMPARE(save["encrypted"], Parse(R"(["data"])"));
    // These are the overrides of ApplyFullAddOverrides() seen from the far end: the camera arrives
    // with id 0 and without the edit mark, whatever the editor held.
    QCOMPARE(save["params"]["data"]["camId"].asInt(), 0);
    QCOMPARE(save["params"]["data"]["blEditBeforeEn"].asBool(), false);
    QCOMPARE(save["params"]["data"]["ip"].asString(), std::string("10.20.30.50"));
    const QList<TablePanel *> tables = wizard->GetCompletePage()->GetTableList()->GetTables();
    QCOMPARE(tables.size(), 2);
    QTRY_COMPARE(Column(tables.at(0), 2).value(1), QStringLiteral("10.20.30.50"));
    SetCmsHost(true);
}

// The add wizard builds the video and recording pages only when it shows them, after the
// model's capability arrived: each is filled from it then, with the model's streams and the
// recording defaults, so that Next passes without typing: for the model the list starts on and
// for one chosen.
void tst_CameraAddWizardSim::fullAddPagesFilledWhenShown_data()
{
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("path");
    // Empty vendor and model mean that the model the list starts on is kept; a path marks the row
    // as a user-defined stream.
    QTest::newRow("the first model") << QString() << QString() << QString();
    QTest::newRow("a model chosen") << QStringLiteral("Korvix") << QStringLiteral("KX-100") << QString();
    QTest::newRow("a user-defined stream") << QStringLiteral("User") << QStringLiteral("Custom")
                                           << QStringLiteral("admin:stream-secret@10.0.5.20:554/live/main");
}

void tst_CameraAddWizardSim::fullAddPagesFilledWhenShown()
{
    QFETCH(QString, vendor);
    QFETCH(QString, model);
    QFETCH(QString, path);
    const bool userDefined = !path.isEmpty();
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    SetCmsHost(false);
    // Has to follow StartSim(), which resets the stores, and precede the wizard, whose model list
    // is filled from this store.
    QVERIFY(LoadVendorList());
    CameraAddWizard *wizard = OpenWizard();
    wizard->GetModePage()->GetFullButton()->setChecked(true);
    QVERIFY(ClickNext(wizard));
    QTRY_VERIFY_WITH_TIMEOUT(wizard->CurrentPage() && wizard->GetHistory().last() == CameraAddWizard::PAGE_DEVICE,
                             kWaitMs);
    QVERIFY(WaitIdle(wizard));
    FullCameraEdit *editor = wizard->GetFullEdit();
    // The model's streams as the rule engine answers them (its module is the client's).
    auto *selector = new FakeCameraSelector(editor);
    // The current values are the second entries of their lists, 1280x720 and 30. A page that
    // ignored the engine and took the first entries would show 1920x1080 and 15 and fail below.
    // The selector is in place before a model is chosen, so that the answers are there when the
    // page asks.
    selector->streams = {1};
    selector->stream[1].resolutions = QStringList{QStringLiteral("1920x1080"), QStringLiteral("1280x720")};
    selector->stream[1].reso = QStringLiteral("1280x720");
    selector->stream[1].fps = QStringList{QStringLiteral("15"), QStringLiteral("30")};
    selector->stream[1].curFps = QStringLiteral("30");
    editor->SetDpCameraSelector(selector);
    if (!model.isEmpty()) {
        QVERIFY(ChooseModel(editor, vendor, model));
        QVERIFY(WaitIdle(wizard));
    }
    // Makes sure that the test reaches the case it is about: at this point the video page has not
    // been built, so nothing could have been filled in earlier.
    QVERIFY(!editor->GetVideoEdit()->IsUIInited());
    QVERIFY(FillDevice(editor->GetDeviceEdit(), QStringLiteral("Yard"), QStringLiteral("10.20.30.50")));
    if (!path.isEmpty()) {
        auto *type = qobject_cast<QComboBox *>(editor->GetEditor(EDITOR_IDX_SOURCE_TYPE, {}));
        auto *source = qobject_cast<QLineEdit *>(editor->GetEditor(EDITOR_IDX_SOURCE_PATH, {}));
        QVERIFY(type && source);
        // Looked up by its data, so the position in the list does not matter. The value 1 is the
        // RTSP source, the same as camSourceType in the quick add.
        type->setCurrentIndex(type->findData(1));
        source->setText(path);
    }
    QVERIFY(ClickNext(wizard));
    QTRY_COMPARE_WITH_TIMEOUT(wizard->GetHistory().last(), static_cast<int>(CameraAddWizard::PAGE_VIDEO), kWaitMs);
    QVERIFY(WaitIdle(wizard));
    QVERIFY(editor->GetVideoEdit()->IsUIInited());
    // The second argument picks the stream, here stream 1; fields that exist once for the camera
    // are fetched with an empty list.
    auto *resolution = qobject_cast<BorvComboBox *>(editor->GetEditor(EDITOR_IDX_STREAM_RESOLUTION, {1}));
    QVERIFY(resolution);
    QCOMPARE(resolution->currentText(), QStringLiteral("1280x720"));
    auto *fps = qobject_cast<BorvComboBox *>(editor->GetEditor(EDITOR_IDX_STREAM_FPS, {1}));
    QVERIFY(fps);
    QCOMPARE(fps->currentText(), QStringLiteral("30"));
    if (userDefined) {
        // A stream offers the format it was probed with, and only that.
        auto *format = qobject_cast<QComboBox *>(editor->GetEditor(EDITOR_IDX_VIDEO_FORMAT, {}));
        QVERIFY(format);
        QCOMPARE(format->count(), 1);
        QVERIFY(!format->currentText().isEmpty());
        QVERIFY(!format->isEnabled());
    }

    QVERIFY(ClickNext(wizard));
    QTRY_COMPARE_WITH_TIMEOUT(wizard->GetHistory().last(), static_cast<int>(CameraAddWizard::PAGE_RECORD), kWaitMs);
    QVERIFY(WaitIdle(wizard));
    // A new camera's two recording times must come from the defaults. The index in the message
    // tells which one is empty.
    for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_PRERECORD_TIME, EDITOR_IDX_POSTRECORD_TIME}) {
        auto *field = qobject_cast<BorvLineEdit *>(editor->GetEditor(index, {}));
        QVERIFY(field);
        QVERIFY2(!field->text().isEmpty(), qPrintable(QString::number(index)));
    }
    // The recording storage lists the server's shares; the folder and prefix fields left to
    // follow the camera's name are disabled and not framed as invalid.
    auto *share = qobject_cast<QComboBox *>(editor->GetEditor(EDITOR_IDX_RECORD_STORAGE, {}));
    QVERIFY(share);
    // Entries alone are not enough: one has to be selected, or the page would not let the user on
    // without a choice.
    QVERIFY(share->count() > 0);
    QVERIFY(share->currentIndex() >= 0);
    for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_RECORD_FOLDER, EDITOR_IDX_RECORD_PREFIX}) {
        auto *field = qobject_cast<BorvLineEdit *>(editor->GetEditor(index, {}));
        QVERIFY(field);
        QVERIFY(!field->isEnabled());
        QVERIFY2(field->IsLegal(), qPrintable(QString::number(index)));
    }
    // The defaults pass: Next goes on without a word typed.
    QVERIFY(ClickNext(wizard));
    QTRY_COMPARE_WITH_TIMEOUT(wizard->GetHistory().last(), static_cast<int>(CameraAddWizard::PAGE_SCHEDULE),
                              kWaitMs);
    SetCmsHost(true);
}

void tst_CameraAddWizardSim::refusedNextNamesTheField()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    SetCmsHost(false);
    CameraAddWizard *wizard = OpenWizard();
    wizard->GetModePage()->GetFullButton()->setChecked(true);
    QVERIFY(ClickNext(wizard));
    QTRY_VERIFY_WITH_TIMEOUT(wizard->CurrentPage() && wizard->GetHistory().last() == CameraAddWizard::PAGE_DEVICE,
                             kWaitMs);
    QVERIFY(WaitIdle(wizard));
    // A name but no address: Next stays, focuses the address and names it.
    QLineEdit *ip = FillDevice(wizard->GetFullEdit()->GetDeviceEdit(), QStringLiteral("Yard"), QString());
    QVERIFY(ip);
    QVERIFY(ClickNext(wizard));
    // Checked without waiting: a blank field is found before any request goes out, so the page has
    // already decided when the click returns.
    QCOMPARE(wizard->GetHistory().last(), static_cast<int>(CameraAddWizard::PAGE_DEVICE));
    // Asks the window for its focus widget instead of calling hasFocus(), which is true in an
    // active window only and would depend on the desktop the test runs on.
    QCOMPARE(ip->window()->focusWidget(), static_cast<QWidget *>(ip));
    // Two texts in two places: the status line carries the general refusal, and the message next
    // to the field names the field and the reason.
    QCOMPARE(wizard->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
    QCOMPARE(RefusalShown(wizard), QStringLiteral("IP address: ") + StrTable::LoadStr(StrTable::extlang_fieldblank));
    SetCmsHost(true);
}

void tst_CameraAddWizardSim::devicePageTitleWhole_data()
{
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("model");
    QTest::newRow("a known model") << QStringLiteral("Korvix") << QStringLiteral("KX-210");
    // Its stream's rows and the footnote under them are taller than the page.
    QTest::newRow("a user-defined stream") << QStringLiteral("User") << QStringLiteral("Custom");
}

void tst_CameraAddWizardSim::devicePageTitleWhole()
{
    // The device page's title "Information" keeps its whole height whatever the fields under it
    // need: they scroll.
    QFETCH(QString, vendor);
    QFETCH(QString, model);
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    SetCmsHost(false);
    QVERIFY(LoadVendorList());
    CameraAddWizard *wizard = OpenWizard();
    wizard->GetModePage()->GetFullButton()->setChecked(true);
    QVERIFY(ClickNext(wizard));
    QTRY_VERIFY_WITH_TIMEOUT(wizard->CurrentPage() && wizard->GetHistory().last() == CameraAddWizard::PAGE_DEVICE,
                             kWaitMs);
    QVERIFY(WaitIdle(wizard));
    FullCameraEdit *editor = wizard->GetFullEdit();
    // Choosing the model changes which rows the page shows, and with that the height the fields
    // ask for, which is what could squeeze the title.
    QVERIFY(ChooseModel(editor, vendor, model));
    QVERIFY(WaitIdle(wizard));
    auto *page = qobject_cast<BorvWizardPage *>(wizard->CurrentPage());
    QVERIFY(page);
    QCOMPARE(page->GetPageTitle(), StrTable::LoadStr(StrTable::camera_camera_device));
    QLabel *title = page->GetTitleLabel();
    QTRY_VERIFY(title->isVisible());
    // (Once the layout has taken the fields of the model chosen.)
    QTRY_VERIFY2(title->height() >= title->sizeHint().height(),
                 qPrintable(QStringLiteral("%1 of %2").arg(title->height()).arg(title->sizeHint().height())));
    // A full height does not help if the title has been pushed out at the top, so its position is
    // checked as well.
    QVERIFY(title->y() >= 0);
    // The fields and the footnote stay within the page.
    QWidget *content = editor->GetDeviceEdit();
    QVERIFY2(content->geometry().bottom() <= page->height(),
             qPrintable(QStringLiteral("%1 in %2").arg(content->geometry().bottom()).arg(page->height())));
    SetCmsHost(true);
}

void tst_CameraAddWizardSim::checkOrderPerPath_data()
{
    QTest::addColumn<bool>("full");
    QTest::addColumn<QStringList>("order");
    // The quick page tests the connection first and loads the capabilities after; the full
    // path's device page loads the capabilities first and tests the connection after.
    QTest::newRow("quick") << false << QStringList{"test", "cap"};
    QTest::newRow("full") << true << QStringList{"cap", "test"};
}

void tst_CameraAddWizardSim::checkOrderPerPath()
{
    QFETCH(bool, full);
    QFETCH(QStringList, order);
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    SetCmsHost(false);
    CameraAddWizard *wizard = OpenWizard();
    DeviceEdit *device = nullptr;
    QStringList seen;
    // The connections are kept so that they can be cut as soon as the target page is reached. The
    // handlers write to the local list seen, and a late signal must not reach it after that.
    QList<QMetaObject::Connection> recorders;
    if (full) {
        wizard->GetModePage()->GetFullButton()->setChecked(true);
        QVERIFY(ClickNext(wizard));
        QTRY_VERIFY_WITH_TIMEOUT(wizard->GetHistory().last() == CameraAddWizard::PAGE_DEVICE, kWaitMs);
        QVERIFY(WaitIdle(wizard));
        device = wizard->GetFullEdit()->GetDeviceEdit();
        // Connected before Next, so these run ahead of the page's own handlers.
        recorders << connect(wizard->GetFullEdit(), &FullCameraEdit::SigRefresh, this, [&seen](int) { seen << "cap"; });
    } else {
        QVERIFY(ReachInfoPage(wizard, false));
        device = wizard->GetQuickEdit()->GetDeviceEdit();
        recorders << connect(wizard->GetQuickEdit(), &QuickCameraEdit::SigRefresh, this, [&seen](int) { seen << "cap"; });
    }
    recorders << connect(device, &DeviceEdit::SigConnectionTested, this, [&seen](const QString &) { seen << "test"; });
    QVERIFY(FillDevice(device, QStringLiteral("Order"), QStringLiteral("10.20.30.60")));
    QVERIFY(ClickNext(wizard));
    const int next = full ? CameraAddWizard::PAGE_VIDEO : CameraAddWizard::PAGE_COMPLETE;
    QTRY_COMPARE_WITH_TIMEOUT(wizard->GetHistory().last(), next, kWaitMs);
    for (const QMetaObject::Connection &recorder : recorders)
        disconnect(recorder);
    // Just the first two entries are compared. The same signals may come again later on the way,
    // and that says nothing about the order of the first checks.
    QCOMPARE(seen.mid(0, order.size()), order);
    delete m_wizard;
    SetCmsHost(true);
}

bool tst_CameraAddWizardSim::ReachDevicePage(CameraAddWizard *wizard)
{
    // Works on the way back from the quick path too: it checks the full button itself and does not
    // rely on what was chosen before.
    wizard->GetModePage()->GetFullButton()->setChecked(true);
    if (!ClickNext(wizard))
        return false;
    return QTest::qWaitFor([wizard] { return wizard->GetHistory().last() == CameraAddWizard::PAGE_DEVICE; },
                           kWaitMs) &&
           WaitIdle(wizard);
}

// Picks brand and model on the editor's device page (once the vendor list has filled it) and
// waits for the model's capability.
bool tst_CameraAddWizardSim::ChooseModel(AbstractCameraEdit *editor, const QString &vendor, const QString &model)
{
    // Brand before model, since the models on offer depend on the brand. Each box is polled until
    // it has the wanted entry, because the lists are filled after a request. The lookup goes by
    // item data and not by the text shown.
    for (const auto &choice : {qMakePair(EDITOR_IDX_BRAND, vendor), qMakePair(EDITOR_IDX_MODEL, model)}) {
        auto *box = qobject_cast<QComboBox *>(editor->GetEditor(choice.first, {}));
        if (!box || !QTest::qWaitFor([box, &choice] { return box->findData(choice.second) >= 0; }, kWaitMs))
            return false;
        box->setCurrentIndex(box->findData(choice.second));
    }
    // No capability object yet and a request still running both count as "not ready". Going on
    // earlier would let the answer arrive on top of what the test types next.
    return QTest::qWaitFor([editor] { return editor->GetCapInfo() && editor->GetCapInfo()->PendingRequest() <= 0; },
                           kWaitMs);
}

// On the record page: fills what a new camera starts without, then Next to the schedule page.
bool tst_CameraAddWizardSim::PassRecordPage(CameraAddWizard *wizard)
{
    const QList<QPair<CAMERA_EDITOR_IDX, QString>> values{{EDITOR_IDX_PRERECORD_TIME, "5"},
                                                          {EDITOR_IDX_POSTRECORD_TIME, "5"},
                                                          {EDITOR_IDX_RECORD_FOLDER, "Door"},
                                                          {EDITOR_IDX_RECORD_PREFIX, "Door"}};
    for (const auto &value : values) {
        auto *field = qobject_cast<QLineEdit *>(wizard->GetFullEdit()->GetEditor(value.first, {}));
        // Keeps what the page has filled in, so the helper also works for models that bring their
        // own recording times.
        if (field && field->text().isEmpty())
            field->setText(value.second);
    }
    return ClickNext(wizard) &&
           QTest::qWaitFor([wizard] { return wizard->GetHistory().last() == CameraAddWizard::PAGE_SCHEDULE; },
                           kWaitMs) &&
           WaitIdle(wizard);
}

// The model database's vendors and models, as the signed-in desktop holds them before the
// wizard opens.
bool tst_CameraAddWizardSim::LoadVendorList()
{
    CameraVendorInfo *vendors = GlobalStore::GetCamVendorInfo();
    // Starts the loading and returns at once, hence the wait. It needs the sign-in made by
    // StartSim().
    vendors->SlotPreload();
    return QTest::qWaitFor([vendors] { return vendors->IsRefreshed(); }, kWaitMs);
}

// The capability probes of ONVIF and generic cameras so far.
int tst_CameraAddWizardSim::Probes()
{
    // The number counts from the simulator's reset, so tests take it before and after a step and
    // compare the difference.
    return static_cast<int>(m_sim.Control("GET", QStringLiteral("/__sim/camdetail/state"))["data"]["probes"].size());
}

void tst_CameraAddWizardSim::channelAskedOnce_data()
{
    QTest::addColumn<bool>("full");
    QTest::addColumn<int>("channels");
    QTest::addColumn<bool>("modify");  // Yes to the question: stay, then Next again
    QTest::newRow("quick, one channel: no question") << false << 1 << false;
    QTest::newRow("quick, two channels, keep channel 1") << false << 2 << false;
    QTest::newRow("quick, two channels, modify then Next") << false << 2 << true;
    // The full path repeats the three quick cases because its page checks in another order,
    // capability before connection test, and could lose the answer to the question at a different
    // point.
    QTest::newRow("full, one channel: no question") << true << 1 << false;
    QTest::newRow("full, two channels, keep channel 1") << true << 2 << false;
    QTest::newRow("full, two channels, modify then Next") << true << 2 << true;
}

void tst_CameraAddWizardSim::channelAskedOnce()
{
    QFETCH(bool, full);
    QFETCH(int, channels);
    QFETCH(bool, modify);
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    SetCmsHost(false);
    // What the generic camera reports when probed: its formats and its channels.
    Json::Value control = Parse(R"({"cap": {"videoCapList": [{"vt": "H.264", "stList": ["RTSP"]}]}})");
    // Builds the channel list, for two channels [{"channel": "1"}, {"channel": "2"}], and states
    // the number once more in cntChanl. The numbers inside the list are texts, the count is an
    // integer.
    for (int n = 1; n <= channels; ++n) {
        Json::Value channel(Json::objectValue);
        channel["channel"] = std::to_string(n);
        control["cap"]["ChanlList"].append(channel);
    }
    control["cap"]["cntChanl"] = channels;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camremotecap"), control)["success"].asBool());
    QVERIFY(LoadVendorList());
    CameraAddWizard *wizard = OpenWizard();
    AbstractCameraEdit *editor = nullptr;
    DeviceEdit *device = nullptr;
    if (full) {
        QVERIFY(ReachDevicePage(wizard));
        editor = wizard->GetFullEdit();
        device = wizard->GetFullEdit()->GetDeviceEdit();
    } else {
        QVERIFY(ReachInfoPage(wizard, false));
        editor = wizard->GetQuickEdit();
        device = wizard->GetQuickEdit()->GetDeviceEdit();
    }
    const int page = wizard->GetHistory().last();
    QVERIFY(ChooseModel(editor, QStringLiteral("AXIS"), QStringLiteral("Generic_AXIS")));
    QVERIFY(WaitIdle(wizard));
    QVERIFY(FillDevice(device, QStringLiteral("Channels"), QStringLiteral("10.20.30.80")));
    // Taken after the model was chosen and its capability had arrived, so that what is counted at
    // the end are the probes caused by leaving the page.
    const int probesBefore = Probes();
    QVERIFY(ClickNext(wizard));
    const int next = full ? CameraAddWizard::PAGE_VIDEO : CameraAddWizard::PAGE_COMPLETE;
    if (channels > 1) {
        QTRY_VERIFY_WITH_TIMEOUT(Box(QStringLiteral("multiChannelQuestion")), kWaitMs);
        BorvMsgWidget *question = Box(QStringLiteral("multiChannelQuestion"));
        if (modify) {
            // The signal is sent directly instead of clicking a button, so the box does not close
            // by itself; CloseBoxes() removes it. Yes means that the user wants to change the
            // channel and stays on the page, No goes on with channel 1.
            emit question->SigYesClicked();
            CloseBoxes();
            // The operator stays to pick another channel, then presses Next again.
            QVERIFY(WaitIdle(wizard));
            QCOMPARE(wizard->GetHistory().last(), page);
            // The second Next has to remember that the question was answered. If it asked again,
            // the wizard would stay here and the wait for the next page would run out.
            QVERIFY(ClickNext(wizard));
        } else {
            emit question->SigNoClicked();
            CloseBoxes();
        }
    }
    // A second question would hold the wizard on the page.
    QTRY_COMPARE_WITH_TIMEOUT(wizard->GetHistory().last(), next, kWaitMs);
    QVERIFY(!Box(QStringLiteral("multiChannelQuestion")));
    if (full) {
        // Back on the device page and on again: the capability stays renewed, nothing is asked.
        QVERIFY(WaitIdle(wizard));
        wizard->GetBottomBarButton(BOTTOM_BTN_PREVIOUS)->click();
        QCOMPARE(wizard->GetHistory().last(), static_cast<int>(CameraAddWizard::PAGE_DEVICE));
        QVERIFY(WaitIdle(wizard));
        QVERIFY(ClickNext(wizard));
        QTRY_COMPARE_WITH_TIMEOUT(wizard->GetHistory().last(), next, kWaitMs);
        QVERIFY(!Box(QStringLiteral("multiChannelQuestion")));
    }
    // The camera was probed once, however often the page was left.
    QCOMPARE(Probes() - probesBefore, 1);
    delete m_wizard;
    SetCmsHost(true);
}

// An ONVIF or generic camera added without Load Capability or Test Connection: leaving the
// device page probes the camera (once), and what it reports fills the video page and goes into
// the add request and onto the complete page.
void tst_CameraAddWizardSim::probedCameraAddedWithItsFormats_data()
{
    QTest::addColumn<bool>("full");
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("model");
    QTest::newRow("ONVIF all functions, full path") << true << "ONVIF" << "Generic_ONVIF";
    QTest::newRow("ONVIF streaming only, full path") << true << "ONVIF" << "Generic_ONVIF_StreamingOnly";
    QTest::newRow("generic AXIS, full path") << true << "AXIS" << "Generic_AXIS";
    // The quick path has no video page, so what the probe found can be seen just in the request
    // and on the complete page.
    QTest::newRow("ONVIF all functions, quick path") << false << "ONVIF" << "Generic_ONVIF";
}

void tst_CameraAddWizardSim::probedCameraAddedWithItsFormats()
{
    QFETCH(bool, full);
    QFETCH(QString, vendor);
    QFETCH(QString, model);
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    SetCmsHost(false);
    QVERIFY(LoadVendorList());
    CameraAddWizard *wizard = OpenWizard();
    AbstractCameraEdit *editor = nullptr;
    DeviceEdit *device = nullptr;
    if (full) {
        QVERIFY(ReachDevicePage(wizard));
        editor = wizard->GetFullEdit();
        device = wizard->GetFullEdit()->GetDeviceEdit();
    } else {
        QVERIFY(ReachInfoPage(wizard, false));
        editor = wizard->GetQuickEdit();
        device = wizard->GetQuickEdit()->GetDeviceEdit();
    }
    QVERIFY(ChooseModel(editor, vendor, model));
    QVERIFY(WaitIdle(wizard));
    QVERIFY(FillDevice(device, QStringLiteral("Hall East"), QStringLiteral("10.0.0.51")));
    const int probesBefore = Probes();
    QVERIFY(ClickNext(wizard));
    if (full) {
        QTRY_COMPARE_WITH_TIMEOUT(wizard->GetHistory().last(), static_cast<int>(CameraAddWizard::PAGE_VIDEO),
                                  kWaitMs);
        QVERIFY(WaitIdle(wizard));
        // The general set shows the camera's formats, its preferred one chosen, and its audio.
        auto *format = qobject_cast<BorvComboBox *>(editor->GetEditor(EDITOR_IDX_VIDEO_FORMAT, {}));
        QVERIFY(format);
        // The rows follow the capability once the page is built (within the same turn of events).
        QTRY_VERIFY(format->isVisible());
        // The simulator's camera reports two formats. Both must be offered, and the preferred
        // H.264 must be current; an empty box here would mean that the probe's answer did not
        // reach the page.
        QCOMPARE(format->count(), 2);
        QCOMPARE(format->currentText(), QStringLiteral("H.264"));
        auto *audio = qobject_cast<BorvComboBox *>(editor->GetEditor(EDITOR_IDX_AUDIO_FORMAT, {}));
        QVERIFY(audio);
        QTRY_VERIFY(audio->isVisible());
        QCOMPARE(audio->currentText(), QStringLiteral("G711"));
        QVERIFY(ClickNext(wizard));
        QTRY_COMPARE_WITH_TIMEOUT(wizard->GetHistory().last(), static_cast<int>(CameraAddWizard::PAGE_RECORD),
                                  kWaitMs);
        QVERIFY(WaitIdle(wizard));
        // From the recording page to the schedule page; the Next after it sends the add.
        QVERIFY(PassRecordPage(wizard));
        QVERIFY(ClickNext(wizard));
    }
    QTRY_VERIFY_WITH_TIMEOUT(wizard->CurrentPage() == wizard->GetCompletePage(), kWaitMs);
    QCOMPARE(Probes() - probesBefore, 1);
    const Json::Value requests = SaveRequests();
    QVERIFY(requests.size() > 0);
    const Json::Value &save = requests[requests.size() - 1];
    // The two requests write the format differently: the full add as a text in videoType, the
    // quick add as a number in videoCodec.
    if (full) {
        QCOMPARE(save["method"].asString(), std::string("CamSaveAll"));
        QCOMPARE(QString::fromStdString(save["params"]["data"]["videoType"].asString()), QStringLiteral("H.264"));
    } else {
        QCOMPARE(save["method"].asString(), std::string("Save"));
        QCOMPARE(save["params"]["videoCodec"].asInt(), static_cast<int>(VIDEO_TYPE_H264));
    }
    // The complete page names the format the server stored.
    const QList<TablePanel *> tables = wizard->GetCompletePage()->GetTableList()->GetTables();
    QCOMPARE(tables.size(), 2);
    QCOMPARE(Column(tables.at(1), 2).value(0), QStringLiteral("H.264"));
    delete m_wizard;
    SetCmsHost(true);
}

// A probe the server answers without a video format found nothing to add the camera with: the
// page stays with the capability error, and no camera is added with an empty format.
void tst_CameraAddWizardSim::probedCameraWithoutFormatStays_data()
{
    QTest::addColumn<bool>("full");
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("model");
    QTest::newRow("ONVIF, full path") << true << "ONVIF" << "Generic_ONVIF";
    QTest::newRow("generic AXIS, full path") << true << "AXIS" << "Generic_AXIS";
    QTest::newRow("ONVIF, quick path") << false << "ONVIF" << "Generic_ONVIF";
}

void tst_CameraAddWizardSim::probedCameraWithoutFormatStays()
{
    QFETCH(bool, full);
    QFETCH(QString, vendor);
    QFETCH(QString, model);
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    SetCmsHost(false);
    // The camera answers the probe with its identity alone.
    QVERIFY(Control(QStringLiteral("/__sim/camremotecap"), R"({"cap": {}})"));
    QVERIFY(LoadVendorList());
    CameraAddWizard *wizard = OpenWizard();
    QSignalSpy done(wizard, &CameraAddWizard::SigAddCameraDone);
    AbstractCameraEdit *editor = nullptr;
    DeviceEdit *device = nullptr;
    if (full) {
        QVERIFY(ReachDevicePage(wizard));
        editor = wizard->GetFullEdit();
        device = wizard->GetFullEdit()->GetDeviceEdit();
    } else {
        QVERIFY(ReachInfoPage(wizard, false));
        editor = wizard->GetQuickEdit();
        device = wizard->GetQuickEdit()->GetDeviceEdit();
    }
    const int page = wizard->GetHistory().last();
    QVERIFY(ChooseModel(editor, vendor, model));
    QVERIFY(WaitIdle(wizard));
    QVERIFY(FillDevice(device, QStringLiteral("Hall East"), QStringLiteral("10.0.0.51")));
    const int probesBefore = Probes();
    QVERIFY(ClickNext(wizard));
    const QString error = StrTable::LoadStr(StrTable::camera_cam_cap_error);
    // The label may hold rich text, so it is turned into plain text before the comparison. All
    // open boxes are searched, as another one could be in front.
    auto errorShown = [&error] {
        for (BorvMsgWidget *box : VisibleBoxes()) {
            if (box->GetMsgLabel() &&
                QTextDocumentFragment::fromHtml(box->GetMsgLabel()->text()).toPlainText() == error)
                return true;
        }
        return false;
    };
    // A third of the usual limit, 10 seconds, so that a missing message shows sooner.
    QTRY_VERIFY_WITH_TIMEOUT(errorShown(), kWaitMs / 3);
    CloseBoxes();
    QVERIFY(WaitIdle(wizard));
    // Four things together make up "stays": the same page, a single probe, no signal that a camera
    // was added, and no save request at the simulator.
    QCOMPARE(wizard->GetHistory().last(), page);
    QCOMPARE(Probes() - probesBefore, 1);
    QCOMPARE(done.count(), 0);
    // The size of a JSON array is unsigned and QCOMPARE needs the same type on both sides, hence
    // 0u.
    QCOMPARE(SaveRequests().size(), 0u);
    delete m_wizard;
    SetCmsHost(true);
}

void tst_CameraAddWizardSim::switchedPathsKeepEditors_data()
{
    QTest::addColumn<bool>("endFull");
    QTest::newRow("quick, full, back to quick: the quick add") << false;
    QTest::newRow("quick, full, quick, back to full: the full pages") << true;
}

void tst_CameraAddWizardSim::switchedPathsKeepEditors()
{
    QFETCH(bool, endFull);
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    SetCmsHost(false);
    CameraAddWizard *wizard = OpenWizard();
    QSignalSpy done(wizard, &CameraAddWizard::SigAddCameraDone);
    QVERIFY(ReachInfoPage(wizard, false));
    // The pointers are kept to compare them later: getting the same address back shows that the
    // editor was kept and not built anew with the same values.
    QuickCameraEdit *quick = wizard->GetQuickEdit();
    QVERIFY(FillDevice(quick->GetDeviceEdit(), QStringLiteral("Quick gate"), QStringLiteral("10.20.30.90")));
    wizard->GetBottomBarButton(BOTTOM_BTN_PREVIOUS)->click();
    QCOMPARE(wizard->CurrentPage(), wizard->GetModePage());
    QVERIFY(ReachDevicePage(wizard));
    FullCameraEdit *fullEdit = wizard->GetFullEdit();
    // Each path has its own device page. If they shared one, the values typed on one path would
    // show up on the other.
    QVERIFY(fullEdit->GetDeviceEdit() != quick->GetDeviceEdit());
    QVERIFY(fullEdit->GetDeviceEdit()->isVisible());
    QVERIFY(!quick->GetDeviceEdit()->isVisible());
    QVERIFY(FillDevice(fullEdit->GetDeviceEdit(), QStringLiteral("Full yard"), QStringLiteral("10.20.30.91")));
    wizard->GetBottomBarButton(BOTTOM_BTN_PREVIOUS)->click();
    QCOMPARE(wizard->CurrentPage(), wizard->GetModePage());

    wizard->GetModePage()->GetQuickButton()->setChecked(true);
    QVERIFY(ClickNext(wizard));
    QTRY_VERIFY_WITH_TIMEOUT(wizard->CurrentPage() == wizard->GetInfoPage(), kWaitMs);
    QVERIFY(WaitIdle(wizard));
    // The same editors, each with its own values: a return refreshes neither.
    QCOMPARE(wizard->GetQuickEdit(), quick);
    QCOMPARE(wizard->GetFullEdit(), fullEdit);
    QVERIFY(quick->GetDeviceEdit()->isVisible());
    QCOMPARE(LineText(quick, EDITOR_IDX_NAME), QStringLiteral("Quick gate"));
    QCOMPARE(LineText(quick, EDITOR_IDX_IP), QStringLiteral("10.20.30.90"));
    // The full editor is not on show at this moment, but its values can still be read and must be
    // those typed earlier.
    QCOMPARE(LineText(fullEdit, EDITOR_IDX_NAME), QStringLiteral("Full yard"));
    if (!endFull) {
        QVERIFY(ClickNext(wizard));
        QTRY_VERIFY_WITH_TIMEOUT(wizard->CurrentPage() == wizard->GetCompletePage(), kWaitMs);
        QCOMPARE(done.count(), 1);
        const Json::Value requests = SaveRequests();
        // Exactly one request, with the quick path's values: what was entered on the full path
        // must not be sent along.
        QCOMPARE(requests.size(), 1u);
        QCOMPARE(requests[0]["method"].asString(), std::string("Save"));
        QCOMPARE(requests[0]["params"]["newName"].asString(), std::string("Quick gate"));
        QCOMPARE(requests[0]["params"]["ip"].asString(), std::string("10.20.30.90"));
    } else {
        wizard->GetBottomBarButton(BOTTOM_BTN_PREVIOUS)->click();
        QVERIFY(ReachDevicePage(wizard));
        QCOMPARE(wizard->GetFullEdit(), fullEdit);
        QVERIFY(fullEdit->GetDeviceEdit()->isVisible());
        QCOMPARE(LineText(fullEdit, EDITOR_IDX_NAME), QStringLiteral("Full yard"));
        QCOMPARE(LineText(fullEdit, EDITOR_IDX_IP), QStringLiteral("10.20.30.91"));
        QVERIFY(ClickNext(wizard));
        QTRY_COMPARE_WITH_TIMEOUT(wizard->GetHistory().last(), static_cast<int>(CameraAddWizard::PAGE_VIDEO),
                                  kWaitMs);
        QCOMPARE(wizard->Field(QStringLiteral("setup_mode")).toInt(), 1);
        // The history describes the current path alone: the detours over page 2 have left no trace
        // in it, so Previous would lead from 4 to 3 to 0.
        QCOMPARE(wizard->GetHistory(), (QList<int>{0, 3, 4}));
        QCOMPARE(done.count(), 0);
        QCOMPARE(SaveRequests().size(), 0u);
    }
    delete m_wizard;
    SetCmsHost(true);
}

void tst_CameraAddWizardSim::intercomBranch_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QList<int>>("history");
    // Page 7 is the intercom page. It lies between the schedule page 6 and the complete page 8 and
    // moves the sending of the add by one page; without it the schedule page is the last one to be
    // filled in.
    QTest::newRow("intercom: the intercom page sends the add") << "KX-IC1" << QList<int>{0, 3, 4, 5, 6, 7, 8};
    QTest::newRow("no intercom: the schedule page sends it") << "KX-100" << QList<int>{0, 3, 4, 5, 6, 8};
}

void tst_CameraAddWizardSim::intercomBranch()
{
    QFETCH(QString, model);
    QFETCH(QList<int>, history);
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    SetCmsHost(false);
    QVERIFY(LoadVendorList());
    CameraAddWizard *wizard = OpenWizard();
    QSignalSpy done(wizard, &CameraAddWizard::SigAddCameraDone);
    QVERIFY(ReachDevicePage(wizard));
    QVERIFY(ChooseModel(wizard->GetFullEdit(), QStringLiteral("Korvix"), model));
    QVERIFY(WaitIdle(wizard));
    QVERIFY(FillDevice(wizard->GetFullEdit()->GetDeviceEdit(), QStringLiteral("Door"),
                       QStringLiteral("10.20.30.95")));
    QVERIFY(ClickNext(wizard));
    QTRY_COMPARE_WITH_TIMEOUT(wizard->GetHistory().last(), static_cast<int>(CameraAddWizard::PAGE_VIDEO), kWaitMs);
    QVERIFY(WaitIdle(wizard));
    QVERIFY(ClickNext(wizard));
    QTRY_COMPARE_WITH_TIMEOUT(wizard->GetHistory().last(), static_cast<int>(CameraAddWizard::PAGE_RECORD), kWaitMs);
    QVERIFY(WaitIdle(wizard));
    QVERIFY(PassRecordPage(wizard));
    QVERIFY(ClickNext(wizard));
    // The expected history also decides which way the test goes, so a row needs no further column
    // for it.
    if (history.contains(CameraAddWizard::PAGE_INTERCOM)) {
        QTRY_COMPARE_WITH_TIMEOUT(wizard->GetHistory().last(), static_cast<int>(CameraAddWizard::PAGE_INTERCOM),
                                  kWaitMs);
        QCOMPARE(wizard->CurrentPage()->GetPageTitle(), StrTable::LoadStr(StrTable::camera_intercom_camera));
        // Nothing is sent before the intercom page is left.
        QCOMPARE(SaveRequests().size(), 0u);
        QCOMPARE(done.count(), 0);
        QVERIFY(WaitIdle(wizard));
        QVERIFY(ClickNext(wizard));
    }
    QTRY_VERIFY_WITH_TIMEOUT(wizard->CurrentPage() == wizard->GetCompletePage(), kWaitMs);
    // Compares the whole way, so a page visited twice or out of order would be noticed too.
    QCOMPARE(wizard->GetHistory(), history);
    QCOMPARE(done.count(), 1);
    const Json::Value requests = SaveRequests();
    QCOMPARE(requests.size(), 1u);
    QCOMPARE(requests[0]["method"].asString(), std::string("CamSaveAll"));
    QCOMPARE(QString::fromStdString(requests[0]["params"]["data"]["model"].asString()), model);
    delete m_wizard;
    SetCmsHost(true);
}

void tst_CameraAddWizardSim::closeMidRequest()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    SetCmsHost(false);
    // The simulator holds back the answer to the connection test for 400 milliseconds. That leaves
    // time to close the wizard while the request is certainly still open.
    QVERIFY(Control(QStringLiteral("/__sim/cameracap"), R"({"delay": "CameraTest", "ms": 400})"));
    CameraAddWizard *wizard = OpenWizard();
    QSignalSpy done(wizard, &CameraAddWizard::SigAddCameraDone);
    QVERIFY(ReachInfoPage(wizard, false));
    QVERIFY(FillDevice(wizard->GetQuickEdit()->GetDeviceEdit(), QStringLiteral("Gate"),
                       QStringLiteral("10.20.30.42")));
    QVERIFY(ClickNext(wizard));
    // Shows that the request is under way. Without it the test could close an idle wizard and
    // prove nothing.
    QVERIFY(wizard->IsMasking());
    wizard->SlotClose();
    // The wizard has to delete itself although an answer is outstanding. From here on wizard
    // points to nothing valid; the spy keeps its count even after the sender is gone.
    QTRY_VERIFY_WITH_TIMEOUT(!m_wizard, kWaitMs);
    // The answer of the test still on its way reaches nobody: no add goes out, no box opens.
    QCoreApplication::processEvents();
    QCOMPARE(done.count(), 0);
    QVERIFY(VisibleBoxes().isEmpty());
    const Json::Value requests = SaveRequests();
    // Other saves may be on record. A quick add is recognised by the method Save together with the
    // member newName, and that combination must not occur.
    for (const Json::Value &request : requests)
        QVERIFY(request["method"].asString() != "Save" || !request["params"].isMember("newName"));
    SetCmsHost(true);
}

QTEST_MAIN(tst_CameraAddWizardSim)
#include "tst_CameraAddWizardSim.moc"
