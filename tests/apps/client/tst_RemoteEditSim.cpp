// A remote edit of this client end to end: the simulator pushes "clientAppEdit" on the session's
// push channel, and the remote management renames the client and opens the named layouts in live
// view windows on the named screens of a two-screen main dialog, keeping the state of members
// left at -1.
#include <QtTest>

#include <QAbstractButton>
#include <QSettings>
#include <QTemporaryDir>

#include <json/json.h>

#include <memory>

#include "LiveviewSimSession.h"
#include "apps/client/RemoteManageCtrler.h"
#include "apps/liveview/LiveviewWidget.h"
#include "desktop/BorvAppDefs.h"
#include "platform/ClientSettingsStore.h"
#include "store/GlobalStore.h"
#include "storeutil/ClientAppUtils.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "widget/interface/AppFactoryIf.h"
#include "widget/interface/AppFactoryStandIn.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/interface/WindowMgrStandIn.h"
#include "widget/testsupport/FakeMainDialog.h"

using TestSupport::kWaitMs;

class TestRemoteEditSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void pushedEditRenamesAndPlacesLayouts();
    void pushedFullScreenShowsFullScreen();
    void pushedEditOfNothingOpensNothing();

private:
    bool Push(const Json::Value &body);
    QList<LiveviewWidget *> Windows();

    SimServer m_sim;
    std::unique_ptr<FakeMainDialog> m_dialog;
    QTemporaryDir m_dir;
    AppFactoryStandIn m_factory;
    WindowMgrStandIn m_windows;
    int m_loginInfoSent = 0;
};

void TestRemoteEditSim::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    LiveviewSimSession::StartSuite(m_sim, m_dialog);
    m_dialog.reset(new FakeMainDialog({QRect(0, 0, 1280, 800), QRect(1280, 0, 1280, 800)}, 0));
    m_dialog->show();
    m_factory.RegisterApp<LiveviewWidget>(APP_LIVEVIEW, QString());
    AppFactoryIf::Install(&m_factory);
    WindowMgrIf::Install(&m_windows);
}

void TestRemoteEditSim::init()
{
    ClientSettingsStore::Open()->clear();
    LiveviewSimSession::ResetSim(m_sim);
    LiveviewSimSession::SignIn(m_sim, kWaitMs);
    LiveviewSimSession::OpenPush(m_sim, kWaitMs);
    RemoteManageCtrler::CreateInstance();
    m_loginInfoSent = 0;
    RemoteManageCtrler::GetInstance()->SetLoginInfoSender([this]() { ++m_loginInfoSent; });
}

void TestRemoteEditSim::cleanup()
{
    RemoteManageCtrler::FreeInstance();
    const QList<LiveviewWidget *> windows = Windows();
    m_windows.Clear();
    qDeleteAll(windows);
    qDeleteAll(m_dialog->findChildren<QWidget *>(QStringLiteral("TaskQueueAnimatedPanelParent"),
                                                 Qt::FindDirectChildrenOnly));
    LiveviewSimSession::Finish(kWaitMs);
}

void TestRemoteEditSim::cleanupTestCase()
{
    WindowMgrIf::Install(nullptr);
    AppFactoryIf::Install(nullptr);
    LiveviewSimSession::StopSuite(m_sim, m_dialog);
}

bool TestRemoteEditSim::Push(const Json::Value &body)
{
    Json::Value control(Json::objectValue);
    control["body"] = body;
    return m_sim.Control("POST", QStringLiteral("/__sim/client_edit/push"), control)["data"]["sockets"]
               .asInt() == 1;
}

QList<LiveviewWidget *> TestRemoteEditSim::Windows()
{
    QList<LiveviewWidget *> windows;
    for (BorvAppWindow *window : m_windows.RetrieveAppListByType(APP_LIVEVIEW, 0)) {
        if (auto *liveview = qobject_cast<LiveviewWidget *>(window)) {
            windows << liveview;
        }
    }
    return windows;
}

void TestRemoteEditSim::pushedEditRenamesAndPlacesLayouts()
{
    // First screen: layout 12, its alert panel expanded. Second: layout 11, full screen and panel
    // left as they are.
    Json::Value body(Json::objectValue);
    body["client_name"] = "Front desk";
    Json::Value first(Json::objectValue);
    first["monitor"] = 0;
    first["layoutId"] = 12;
    first["fullscreen"] = -1;
    first["alertPanel"] = 1;
    Json::Value second(Json::objectValue);
    second["monitor"] = 1;
    second["layoutId"] = 11;
    body["layoutConf"].append(first);
    body["layoutConf"].append(second);
    QVERIFY(Push(body));
    QTRY_COMPARE_WITH_TIMEOUT(Windows().size(), 2, kWaitMs);
    QCOMPARE(ClientAppUtils::GetName(false), QStringLiteral("Front desk"));
    QCOMPARE(m_loginInfoSent, 1);
    QMap<int, LiveviewWidget *> byScreen;
    for (LiveviewWidget *window : Windows()) {
        byScreen.insert(window->GetScreen()->GetScreenId(), window);
        QVERIFY(window->isVisible());
        QVERIFY(!window->IsFullScreen());
    }
    QCOMPARE(byScreen.keys(), (QList<int>{0, 1}));
    QTRY_COMPARE_WITH_TIMEOUT(byScreen[0]->GetCurLayoutId(), 12, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(byScreen[1]->GetCurLayoutId(), 11, kWaitMs);

    // A second edit for the first screen reuses its window; an empty name keeps the name.
    Json::Value again(Json::objectValue);
    again["client_name"] = "";
    Json::Value element(Json::objectValue);
    element["monitor"] = 0;
    element["layoutId"] = 11;
    again["layoutConf"].append(element);
    QVERIFY(Push(again));
    QTRY_COMPARE_WITH_TIMEOUT(byScreen[0]->GetCurLayoutId(), 11, kWaitMs);
    QCOMPARE(Windows().size(), 2);
    QCOMPARE(ClientAppUtils::GetName(false), QStringLiteral("Front desk"));
    QCOMPARE(m_loginInfoSent, 1);
}

// A pushed "full screen" shows the new window in full screen over its screen, and it stays so
// once its layout has loaded.
void TestRemoteEditSim::pushedFullScreenShowsFullScreen()
{
    Json::Value body(Json::objectValue);
    Json::Value element(Json::objectValue);
    element["monitor"] = 1;
    element["layoutId"] = 12;
    element["fullscreen"] = 1;
    element["alertPanel"] = -1;
    body["layoutConf"].append(element);
    QVERIFY(Push(body));
    QTRY_COMPARE_WITH_TIMEOUT(Windows().size(), 1, kWaitMs);
    LiveviewWidget *window = Windows().constFirst();
    QTRY_COMPARE_WITH_TIMEOUT(window->GetCurLayoutId(), 12, kWaitMs);
    QTest::qWait(50);
    QVERIFY(window->isVisible());
    QVERIFY(window->IsFullScreen());
    QVERIFY(window->GetFullScreenBtn()->isChecked());
    QCOMPARE(window->geometry(), window->GetScreen()->AsWidget()->geometry());
}

// A save that changed nothing of this client's live view (every member "as it is", no name)
// opens no window.
void TestRemoteEditSim::pushedEditOfNothingOpensNothing()
{
    Json::Value body(Json::objectValue);
    body["client_name"] = "";
    for (int monitor = 0; monitor < 2; ++monitor) {
        Json::Value element(Json::objectValue);
        element["monitor"] = monitor;
        element["layoutId"] = -1;
        element["fullscreen"] = -1;
        element["alertPanel"] = -1;
        body["layoutConf"].append(element);
    }
    QVERIFY(Push(body));
    QTest::qWait(200);
    QCOMPARE(Windows().size(), 0);
}

QTEST_MAIN(TestRemoteEditSim)
#include "tst_RemoteEditSim.moc"
