// The I/O port window (app type 24): its tabs built from the camera's port counts, the default
// tab and its fallback, an intercom's door ports handed to the pages; and against the simulator:
// opened for a camera-list row, one window per camera (a second opening only switches the tab),
// a failed camera record, Save on the current page, and the window's fixed frame.

#include <QPointer>
#include <QStandardItemModel>
#include <QtTest>
#include <json/json.h>

#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/camera/editor/ioport/DIEdit.h"
#include "apps/camera/editor/ioport/DOEdit.h"
#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/record/CamInfo.h"
#include "apps/io_port/CamDigitalIoApp.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvFootnoteLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowDefs.h"

using TestSupport::kWaitMs;

// Checks the window in two ways: tabsByCounts hands a model row straight to a window it builds
// itself, while the tests after it open windows through OpenIoApp and wait for the simulator's
// answers. One simulator serves the whole run; init() resets it, signs in and builds a new
// desktop, and cleanup() takes that desktop down again. A simulator test opens a window, waits in
// Loaded() until it is usable, then compares its pages and the calls in the simulator's log. The
// exact call counts expected there depend on the reset before each test.
class tst_CamDigitalIoAppSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void tabsByCounts_data();
    void tabsByCounts();
    void loadedFromTheServer_data();
    void loadedFromTheServer();
    void secondOpeningSwitchesTab();
    void failedRecordLeavesNoTabs();
    void saveGoesToTheCurrentPage();
    void fixedFrame();

private:
    CamDigitalIoApp *Open(int camId, const QString &name, DEVICE_IO_TAB tab);
    bool Loaded(CamDigitalIoApp *app);
    static QStringList TabTexts(CamDigitalIoApp *app);
    static QString CurrentTab(CamDigitalIoApp *app);
    int GetInfoCalls();
    // Calls of a method (of the API, when named) the simulator received.
    int ApiCalls(const char *method, const char *api = nullptr);

    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
};

void tst_CamDigitalIoAppSim::initTestCase()
{
    // Queued connections can carry a Json::Value only once the type is registered; without this Qt
    // drops such a call with a warning.
    qRegisterMetaType<Json::Value>("Json::Value");
    QVERIFY(InitKitTestEnv());
    // On failure this returns from the slot, and Qt Test then runs none of the test functions.
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
}

void tst_CamDigitalIoAppSim::cleanupTestCase()
{
    // The client side goes down first and the simulator it talks to last.
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

// Qt Test runs this before each data row as well as each plain test, so no row sees the windows or
// stores of the row before it. The stores are emptied ahead of the sign-in, and the dialog exists
// before the managers and app types are set up.
void tst_CamDigitalIoAppSim::init()
{
    GlobalStore::Reset();
    CMSInfo::GetInstance()->Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignInWithStores(m_sim, QStringLiteral("admin")));
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

void tst_CamDigitalIoAppSim::cleanup()
{
    // Message boxes a test left open, such as the one from a failed record, go first. allWidgets()
    // returns a list by value, so closing a box does not disturb the loop.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget)) {
            box->close();
        }
    }
    for (CamDigitalIoApp *app : CamDigitalIoApp::GetIoAppList()) {
        app->SlotClose();
    }
    // Runs the deletions that closing has posted, for all receivers, at once. They would otherwise
    // wait for an event loop, and the managers freed below would go before the windows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    // Should a later init() stop before it makes a dialog, the delete above then gets a null
    // pointer and does nothing.
    m_dialog = nullptr;
    // A second pass, for deletions posted while the managers and the dialog were taken down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A window still listed here would be found by the next test, which may open the same camera
    // and counts the list.
    QTRY_VERIFY_WITH_TIMEOUT(CamDigitalIoApp::GetIoAppList().isEmpty(), kWaitMs);
}

// Returns the camera's existing window when it has one, so the result is not necessarily new.
CamDigitalIoApp *tst_CamDigitalIoAppSim::Open(int camId, const QString &name, DEVICE_IO_TAB tab)
{
    return CamDigitalIoApp::OpenIoApp(m_dialog, camId, name, tab);
}

// True once the camera record is ready and the loading mask is off, false if that takes longer
// than kWaitMs. This says nothing of the data each page loads for itself.
bool tst_CamDigitalIoAppSim::Loaded(CamDigitalIoApp *app)
{
    // Events run during the wait and may delete the window. The guarded pointer then turns null
    // and the condition stays false, as it does for a null app.
    QPointer<CamDigitalIoApp> guard(app);
    return QTest::qWaitFor([guard] { return guard && guard->GetCamInfo()->IsDataReady() && !guard->IsMasking(); },
                           kWaitMs);
}

QStringList tst_CamDigitalIoAppSim::TabTexts(CamDigitalIoApp *app)
{
    QStringList texts;
    for (int i = 0; i < app->GetTabs()->count(); ++i) {
        texts << app->GetTabs()->tabText(i);
    }
    return texts;
}

QString tst_CamDigitalIoAppSim::CurrentTab(CamDigitalIoApp *app)
{
    // The index is -1 when there are no tabs, which gives the empty text the "neither" row
    // expects.
    const int index = app->GetTabs()->currentIndex();
    return index < 0 ? QString() : app->GetTabs()->tabText(index);
}

// Counts the camera record reads the simulator has noted; the size of a null Json::Value is 0, so
// an absent list counts as none.
int tst_CamDigitalIoAppSim::GetInfoCalls()
{
    return int(m_sim.Control("GET", QStringLiteral("/__sim/camdetail/state"))["data"]["getinfo"].size());
}

int tst_CamDigitalIoAppSim::ApiCalls(const char *method, const char *api)
{
    int calls = 0;
    const Json::Value log = m_sim.Log();
    for (const Json::Value &entry : log) {
        // The API name matters for a method name that several APIs can share: "Enum" is counted
        // only together with the digital output API, while "DIEnum" is looked up alone.
        if (JsonIn(entry, "api_method", "") == method && (!api || JsonIn(entry, "api", "") == api))
            ++calls;
    }
    return calls;
}

// ---- Tabs from a camera description ------------------------------------------------------------

void tst_CamDigitalIoAppSim::tabsByCounts_data()
{
    QTest::addColumn<int>("inputs");
    QTest::addColumn<int>("outputs");
    // Cast to DEVICE_IO_TAB in the test: 0 asks for the first tab, 1 for inputs, 2 for outputs.
    QTest::addColumn<int>("defaultTab");
    QTest::addColumn<QString>("tabs");     // tab texts joined by "|"
    QTest::addColumn<QString>("current");  // the current tab's text ("" for none)

    const QString in = QStringLiteral("Digital Input");
    const QString out = QStringLiteral("Digital Output");
    QTest::newRow("inputs only") << 2 << 0 << 0 << in << in;
    QTest::newRow("outputs only") << 0 << 1 << 0 << out << out;
    QTest::newRow("both, first tab") << 2 << 1 << 0 << in + "|" + out << in;
    QTest::newRow("both, outputs asked") << 2 << 1 << 2 << in + "|" + out << out;
    QTest::newRow("both, inputs asked") << 2 << 1 << 1 << in + "|" + out << in;
    // The asked tab is missing here: with 2 inputs, 0 outputs and 2 asked for, the window falls
    // back to the input tab, the only one it has.
    QTest::newRow("outputs asked, none there") << 2 << 0 << 2 << in << in;
    QTest::newRow("inputs asked, none there") << 0 << 2 << 1 << out << out;
    QTest::newRow("neither") << 0 << 0 << 1 << QString() << QString();
    // Counts below zero mean no ports: -1 and -3 give no tabs, and neither page is built.
    QTest::newRow("negative counts") << -1 << -3 << 0 << QString() << QString();
}

void tst_CamDigitalIoAppSim::tabsByCounts()
{
    QFETCH(int, inputs);
    QFETCH(int, outputs);
    QFETCH(int, defaultTab);
    QFETCH(QString, tabs);
    QFETCH(QString, current);
    CamDigitalIoApp app(0, nullptr);
    // The id 77 is given only here and the row below has none, so the pages must take it from the
    // window. The ids 9 and 3 come from the row.
    app.SetCamData(QStringLiteral("Yard"), 77, DEVICE_IO_TAB(defaultTab));
    QStandardItemModel model;
    auto *item = new QStandardItem;
    item->setData(inputs, CAM_ROLE_DI_NUM);
    item->setData(outputs, CAM_ROLE_DO_NUM);
    item->setData(9, CAM_ROLE_ID_ON_REC);
    item->setData(3, CAM_ROLE_OWNER_CRV_ID);
    // The item has a valid index only once it is in a model, so this comes before UpdateTab. The
    // model also takes ownership of it.
    model.appendRow(item);
    // Built twice, as a refresh does: the pages are added once each.
    app.UpdateTab(item->index());
    app.UpdateTab(item->index());
    // A page added twice would show here: 2 inputs would read "Digital Input|Digital Input".
    QCOMPARE(TabTexts(&app).join(QLatin1Char('|')), tabs);
    QCOMPARE(CurrentTab(&app), current);
    // Only a page the camera has is built (and loads).
    QCOMPARE(app.GetDIPage()->IsUIInited(), inputs > 0);
    QCOMPARE(app.GetDOPage()->IsUIInited(), outputs > 0);
    if (inputs > 0) {
        QCOMPARE(app.GetDIPage()->GetCamId(), 77);
        QCOMPARE(app.GetDIPage()->GetCamIdOnRecServer(), 9);
        QCOMPARE(app.GetDIPage()->GetOwnerCrvId(), 3);
        // Without the multiple-input flag one input stands for all of them.
        QCOMPARE(app.GetDIPage()->GetDINum(), 1);
        // The window is never shown, so isVisible() would be false whatever the page does;
        // isVisibleTo() asks whether the footnote would appear along with its page.
        QVERIFY(app.GetDIPage()->GetFootnote()->isVisibleTo(app.GetDIPage()));
    }
    if (outputs > 0) {
        QCOMPARE(app.GetDOPage()->GetCamId(), 77);
        QCOMPARE(app.GetDOPage()->GetDONum(), outputs);
        QVERIFY(app.GetDOPage()->GetFieldSets().size() >= outputs);
    }
    QCOMPARE(app.GetAppTitle(), QStringLiteral("I/O Port - Yard"));
}

// ---- Against the simulator ---------------------------------------------------------------------

void tst_CamDigitalIoAppSim::loadedFromTheServer_data()
{
    QTest::addColumn<int>("camId");
    QTest::addColumn<QString>("tabs");
    QTest::addColumn<int>("inputs");
    QTest::addColumn<bool>("multiDI");
    QTest::addColumn<bool>("setDI");
    QTest::addColumn<int>("doorButton");
    QTest::addColumn<int>("outputs");
    QTest::addColumn<bool>("setDO");
    QTest::addColumn<int>("doorLock");

    QTest::newRow("Lobby: inputs and an output") << 1 << "Digital Input|Digital Output" << 2 << true << true << 0 << 1
                                                 << true << 0;
    // The record has 2 inputs but no multiple-input flag, so the page is expected to report 1.
    // Input 1 is the door button and output 2 the door lock.
    QTest::newRow("intercom: its door ports in use") << 9 << "Digital Input|Digital Output" << 2 << false << true
                                                     << 1 << 2 << true << 2;
    // With 0 inputs the three input columns after the count are not compared.
    QTest::newRow("Reception: outputs that cannot be set") << 19 << "Digital Output" << 0 << false << false << 0 << 2
                                                           << false << 0;
    QTest::newRow("Back Door: no ports") << 5 << "" << 0 << false << false << 0 << 0 << false << 0;
}

void tst_CamDigitalIoAppSim::loadedFromTheServer()
{
    QFETCH(int, camId);
    QFETCH(QString, tabs);
    QFETCH(int, inputs);
    QFETCH(bool, multiDI);
    QFETCH(bool, setDI);
    QFETCH(int, doorButton);
    QFETCH(int, outputs);
    QFETCH(bool, setDO);
    QFETCH(int, doorLock);
    // A camera-list row: its id and name; a new window opens on its first tab.
    QStandardItemModel model;
    auto *row = new QStandardItem;
    row->setData(camId, CAM_ROLE_ID);
    row->setData(QStringLiteral("Camera %1").arg(camId), CAM_ROLE_NAME);
    model.appendRow(row);
    CamDigitalIoApp *app = CamDigitalIoApp::OpenIoApp(m_dialog, row->index());
    QVERIFY(app);
    QVERIFY(Loaded(app));
    QVERIFY(app->isVisible());
    // The title keeps the name from the row even after the record has loaded.
    QCOMPARE(app->GetAppTitle(), QStringLiteral("I/O Port - Camera %1").arg(camId));
    QCOMPARE(TabTexts(app).join(QLatin1Char('|')), tabs);
    DIEdit *in = app->GetDIPage();
    DOEdit *out = app->GetDOPage();
    if (inputs > 0) {
        QCOMPARE(in->GetDINum(), multiDI ? inputs : 1);
        QCOMPARE(in->IsMultiDI(), multiDI);
        QCOMPARE(in->GetSetDICap(), setDI);
        QCOMPARE(in->GetDoorButtonId(), doorButton);
        QCOMPARE(in->GetCamId(), camId);
    }
    // The page sends this request itself, so it may reach the log after the record is ready; hence
    // the wait.
    QTRY_COMPARE_WITH_TIMEOUT(ApiCalls("DIEnum"), inputs > 0 ? 1 : 0, kWaitMs);
    if (outputs > 0) {
        QCOMPARE(out->GetDONum(), outputs);
        QCOMPARE(out->GetSetDOCap(), setDO);
        QCOMPARE(out->GetDoorLockId(), doorLock);
    }
    QTRY_COMPARE_WITH_TIMEOUT(ApiCalls("Enum", "BORV.Vantory.DigitalOutput"), outputs > 0 ? 1 : 0, kWaitMs);
    QVERIFY(app->GetBottomBar()->GetStatusWidget()->isHidden());
}

void tst_CamDigitalIoAppSim::secondOpeningSwitchesTab()
{
    CamDigitalIoApp *first = Open(1, QStringLiteral("Lobby"), DEVICE_IO_TAB_FIRST);
    QVERIFY(Loaded(first));
    QCOMPARE(CurrentTab(first), QStringLiteral("Digital Input"));
    // Taken once the first load is over, so that any further record read caused by the tab
    // switches shows as a difference.
    const int calls = GetInfoCalls();
    QCOMPARE(Open(1, QStringLiteral("Lobby"), DEVICE_IO_TAB_DO), first);
    QCOMPARE(CurrentTab(first), QStringLiteral("Digital Output"));
    QCOMPARE(Open(1, QStringLiteral("Lobby"), DEVICE_IO_TAB_DI), first);
    QCOMPARE(CurrentTab(first), QStringLiteral("Digital Input"));
    QCOMPARE(CamDigitalIoApp::GetIoAppList().size(), 1);
    // Nothing reloads.
    QCOMPARE(GetInfoCalls(), calls);
    QCOMPARE(ApiCalls("DIEnum"), 1);
    CamDigitalIoApp *second = Open(9, QStringLiteral("Front Intercom"), DEVICE_IO_TAB_DO);
    // The null check is needed because a null pointer also differs from the first window.
    QVERIFY(second && second != first);
    QVERIFY(Loaded(second));
    QCOMPARE(CurrentTab(second), QStringLiteral("Digital Output"));
    QCOMPARE(CamDigitalIoApp::GetIoAppList().size(), 2);
}

void tst_CamDigitalIoAppSim::failedRecordLeavesNoTabs()
{
    // The failure is set before the window opens, since opening it starts the read.
    Json::Value body;
    body["variant"] = "fail";
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camdetail"), body)["success"].asBool());
    CamDigitalIoApp *app = Open(1, QStringLiteral("Lobby"), DEVICE_IO_TAB_DO);
    QVERIFY(app);
    BorvMsgWidget *box = nullptr;
    // The macro evaluates its expression repeatedly, so the lambda searches all widgets anew on
    // each try. Hidden boxes are passed over, and the visible one is kept in box for the checks
    // below.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (QWidget *widget : QApplication::allWidgets()) {
                if (auto *found = qobject_cast<BorvMsgWidget *>(widget)) {
                    box = found->isVisible() ? found : box;
                }
            }
            return box != nullptr;
        }(),
        kWaitMs);
    QVERIFY(!box->GetMsgLabel()->text().isEmpty());
    QCOMPARE(app->GetTabs()->count(), 0);
    // The mask must come off after a failure too, and the error appears in the box, not in the
    // bottom bar.
    QVERIFY(!app->IsMasking());
    QVERIFY(app->GetBottomBar()->GetStatusWidget()->isHidden());
    QCOMPARE(ApiCalls("DIEnum"), 0);
}

void tst_CamDigitalIoAppSim::saveGoesToTheCurrentPage()
{
    CamDigitalIoApp *app = Open(1, QStringLiteral("Lobby"), DEVICE_IO_TAB_DO);
    QVERIFY(Loaded(app));
    // Loaded() covers only the camera record. The output page reads its ports separately, and Save
    // is to meet a page that has its data.
    QTRY_VERIFY_WITH_TIMEOUT(app->GetDOPage()->IsDataLoaded(), kWaitMs);
    app->SlotSave();
    BorvStatusWidget *status = app->GetBottomBar()->GetStatusWidget();
    QVERIFY(status->isVisible());
    QCOMPARE(status->GetTextLabel()->GetCompleteText(), QStringLiteral("No settings were changed."));
    QVERIFY(!app->IsMasking());
    // Nothing changed, so nothing is sent.
    QCOMPARE(ApiCalls("SaveMulti") + ApiCalls("DIParamSave"), 0);
}

void tst_CamDigitalIoAppSim::fixedFrame()
{
    CamDigitalIoApp *app = Open(1, QStringLiteral("Lobby"), DEVICE_IO_TAB_FIRST);
    QVERIFY(Loaded(app));
    // Equal minimum and maximum sizes keep the window from being resized.
    QCOMPARE(app->minimumSize(), QSize(680, 540));
    QCOMPARE(app->maximumSize(), QSize(680, 540));
    const int flags = app->GetWindowFlag();
    // The result is 0 only if none of the three flags is set; other flags are not looked at.
    QCOMPARE(flags & (WINDOW_FLAG_MAXIMIZE | WINDOW_FLAG_RESIZABLE | WINDOW_FLAG_APP_STATE), 0);
    // The largest 32-bit int, so in practice the number of windows is not capped.
    QCOMPARE(CamDigitalIoApp::GetMaxInstance(), 2147483647);
    // Help follows the current tab, here the input page since camera 1 has inputs. The next check
    // shows that the two pages differ in their index, without which this match would prove
    // nothing.
    QCOMPARE(app->GetHelpIndex(), app->GetDIPage()->GetHelpIndex());
    QVERIFY(app->GetHelpIndex() != app->GetDOPage()->GetHelpIndex());
}

QTEST_MAIN(tst_CamDigitalIoAppSim)
#include "tst_CamDigitalIoAppSim.moc"
