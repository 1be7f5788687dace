// The home-mode map in its web view module, under a private X server, over the simulator's map
// script: the overview's "Show Map" draws the home position and the fence, and hides it again;
// the geofence editor's map moves its marker to a found address, resizes the fence with the
// radius and gives the dropped marker's position and address to the fields, which OK saves; what
// the page hands over that is no position in range is dropped; a map script that fails to load
// is said in words. The key is in no journal line.
#include <QApplication>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QtTest>

#include <unistd.h>

#include <cstdio>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/homemode/GeofenceEditWin.h"
#include "apps/homemode/HomeModeAppWidget.h"
#include "apps/homemode/HomeModeOverviewWidget.h"
#include "apps/homemode/HomeModeWebMapView.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/HomeModeUtils.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "platform/ClientSettingsStore.h"
#include "platform/WebEngineSandbox.h"
#include "store/GlobalStore.h"
#include "store/HomeModeInfo.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "tests/common/XvfbDisplay.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJsonOk;

namespace {
const char kKey[] = "AIzaSecretKeyOfTheMapTest-7";

// Runs a script in the view's page and waits for its answer.
QVariant RunScript(HomeModeMapView *view, const QString &script)
{
    auto *web = qobject_cast<HomeModeWebMapView *>(view);
    if (!web) {
        return QVariant();
    }
    auto answer = QSharedPointer<QVariant>::create();
    auto done = QSharedPointer<bool>::create(false);
    web->GetPage()->runJavaScript(script, [answer, done](const QVariant &result) {
        *answer = result;
        *done = true;
    });
    QTest::qWaitFor([done] { return *done; }, kWaitMs);
    return *answer;
}
}  // namespace

class tst_HomeModeMapXvfb : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void overviewMap();
    void editorMap();
    void mapScriptFails();

private:
    HomeModeOverviewWidget *OpenOverview();
    bool WaitForMap(HomeModeMapView *view);
    void Close();

    QTemporaryDir m_home;
    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    QPointer<HomeModeAppWidget> m_app;
};

void tst_HomeModeMapXvfb::initTestCase()
{
    QVERIFY(m_home.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    ClientSettingsStore::Open()->setValue(QLatin1String(HomeModeUtils::kMapServiceAddressKey), m_sim.BaseUrl());
    HomeModeUtils::SetGoogleMapsQueryKey(QLatin1String(kKey));
}

void tst_HomeModeMapXvfb::cleanupTestCase()
{
    Close();
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

HomeModeOverviewWidget *tst_HomeModeMapXvfb::OpenOverview()
{
    Close();
    RecSimSession::SignIn(m_sim, "admin", false);
    if (QTest::currentTestFailed() || !RecSimSession::OpenPushSocket(m_sim, kWaitMs)) {
        return nullptr;
    }
    GlobalStore::GetHomeModeInfo()->ResetToDefault();
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    m_app = qobject_cast<HomeModeAppWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_HOME_MODE, 0, nullptr));
    if (!m_app) {
        return nullptr;
    }
    m_app->Show(nullptr);
    HomeModeOverviewWidget *overview = m_app->GetOverview();
    if (!QTest::qWaitFor([overview] { return overview->IsMapServiceOk(); }, kWaitMs)) {
        return nullptr;
    }
    return overview;
}

bool tst_HomeModeMapXvfb::WaitForMap(HomeModeMapView *view)
{
    return view && QTest::qWaitFor([view] { return view->isVisible(); }, kWaitMs) &&
           QTest::qWaitFor([view] { return RunScript(view, QStringLiteral("__simMaps.markers.length")).toInt() == 1; },
                           kWaitMs);
}

void tst_HomeModeMapXvfb::Close()
{
    if (!m_dialog) {
        return;
    }
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *app = qobject_cast<BorvAppWindow *>(widget)) {
            app->close();
        }
    }
    QTest::qWait(50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
}

void tst_HomeModeMapXvfb::overviewMap()
{
    JournalCapture journal;
    HomeModeOverviewWidget *overview = OpenOverview();
    QVERIFY(overview);
    QVERIFY(!overview->GetMapBox()->isVisible());
    QVERIFY(overview->GetShowMapButton()->isEnabled());
    overview->GetShowMapButton()->click();
    QVERIFY(overview->GetShowMapButton()->isChecked());
    QVERIFY(overview->GetMapBox()->isVisible());
    QVERIFY(WaitForMap(overview->GetMapView()));
    HomeModeMapView *view = overview->GetMapView();
    const Json::Value info = GlobalStore::GetHomeModeInfo()->GetJson(0);
    QCOMPARE(RunScript(view, QStringLiteral("__simMaps.markers[0].getPosition().lat()")).toDouble(),
             info["geo_lat"].asDouble());
    QCOMPARE(RunScript(view, QStringLiteral("__simMaps.markers[0].getPosition().lng()")).toDouble(),
             info["geo_lng"].asDouble());
    QCOMPARE(RunScript(view, QStringLiteral("__simMaps.circles[0].getRadius()")).toInt(), info["geo_radius"].asInt());
    QCOMPARE(RunScript(view, QStringLiteral("__simMaps.markers[0]._div.title")).toString(), QStringLiteral("Home"));
    // The page is the map's own size, within the box.
    QCOMPARE(overview->GetMapBox()->size(), QSize(720, 400));
    overview->GetShowMapButton()->click();
    QVERIFY(!overview->GetMapBox()->isVisible());
    for (const QString &line : journal.Lines()) {
        QVERIFY2(!line.contains(QLatin1String(kKey)), qPrintable(line));
    }
}

void tst_HomeModeMapXvfb::editorMap()
{
    HomeModeOverviewWidget *overview = OpenOverview();
    QVERIFY(overview);
    overview->GetSetLocationButton()->click();
    QPointer<GeofenceEditWin> editor;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *each = qobject_cast<GeofenceEditWin *>(widget)) {
            editor = each;
        }
    }
    QVERIFY(editor);
    QTRY_VERIFY_WITH_TIMEOUT(editor->GetMapView(), kWaitMs);
    HomeModeMapView *view = editor->GetMapView();
    QVERIFY(WaitForMap(view));
    QTRY_VERIFY_WITH_TIMEOUT(editor->GetAddress()->text().contains(QLatin1String("Taipei City")), kWaitMs);
    QVERIFY(!editor->IsDirty());

    // Another radius resizes the fence.
    editor->GetRadius()->setCurrentIndex(editor->GetRadius()->findData(400));
    QTRY_COMPARE_WITH_TIMEOUT(RunScript(view, QStringLiteral("__simMaps.circles[0].getRadius()")).toInt(), 400, kWaitMs);

    // A found address moves the marker (and the fence with it).
    editor->GetAddress()->setText(QStringLiteral("Avenue Anatole France"));
    editor->GetLookupTimer()->stop();
    editor->SlotQueryGeoCode();
    QTRY_COMPARE_WITH_TIMEOUT(editor->GetLatitude()->text(), QStringLiteral("48.8584"), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(RunScript(view, QStringLiteral("__simMaps.markers[0].getPosition().lat()")).toDouble(),
                              48.8584, kWaitMs);
    QCOMPARE(RunScript(view, QStringLiteral("__simMaps.circles[0].getCenter().lng()")).toDouble(), 2.2945);

    // What the page hands over that is no position in range is dropped.
    const QStringList hostile = {QStringLiteral("95, 0"), QStringLiteral("0, -181"), QStringLiteral("'north', 0"),
                                 QStringLiteral("NaN, 0"), QStringLiteral("[1], 2"), QStringLiteral("null, 1"),
                                 QStringLiteral("true, 1")};
    QSignalSpy moved(view, &HomeModeMapView::SigMarkerMoved);
    for (const QString &args : hostile) {
        RunScript(view, QStringLiteral("bridge.SlotUpdateAddrByMarkDragEnd(%1)").arg(args));
    }
    // A drop the view takes comes after them on the same channel: by then each was dropped.
    RunScript(view, QStringLiteral("__simMaps.drag(25.0478, 121.5319)"));
    QTRY_COMPARE_WITH_TIMEOUT(editor->GetLatitude()->text(), QStringLiteral("25.0478"), kWaitMs);
    QCOMPARE(editor->GetLongitude()->text(), QStringLiteral("121.5319"));
    QCOMPARE(moved.count(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(editor->GetAddress()->text().contains(QLatin1String("Taipei City")), kWaitMs);
    // A typed position moves the marker when its field is left, and its address follows.
    editor->GetLatitude()->setText(QStringLiteral("48.8584"));
    emit editor->GetLatitude()->editingFinished();
    editor->GetLongitude()->setText(QStringLiteral("2.2945"));
    emit editor->GetLongitude()->editingFinished();
    QTRY_COMPARE_WITH_TIMEOUT(RunScript(view, QStringLiteral("__simMaps.markers[0].getPosition().lng()")).toDouble(),
                              2.2945, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(editor->GetAddress()->text().contains(QLatin1String("Champ de Mars")), kWaitMs);
    QVERIFY(!editor->GetLookupTimer()->isActive());
    // A drop where the service knows no address leaves none (not the last place's), and says so.
    RunScript(view, QStringLiteral("__simMaps.drag(-33.45, -70.66)"));
    QTRY_COMPARE_WITH_TIMEOUT(editor->GetLatitude()->text(), QStringLiteral("-33.45"), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(editor->GetAddress()->text(), QString(), kWaitMs);
    QCOMPARE(editor->GetBottomBar()->GetStatusWidget()->GetTextLabel()->text(),
             QStringLiteral("No address was found for this position."));
    editor->GetButton(BOTTOM_BTN_OK)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!editor, kWaitMs);
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/homemode"), Json::Value());
    const Json::Value &record = state["data"]["records"]["0"];
    QCOMPARE(record["geo_lat"].asDouble(), -33.45);
    QCOMPARE(record["geo_lng"].asDouble(), -70.66);
    QCOMPARE(record["geo_radius"].asInt(), 400);
}

void tst_HomeModeMapXvfb::mapScriptFails()
{
    HomeModeOverviewWidget *overview = OpenOverview();
    QVERIFY(overview);
    // The check answered; the script then fails to load in the page.
    m_sim.Control("POST", QStringLiteral("/__sim/mapservice"), ParseJsonOk(R"({"script_http": 503})"));
    overview->GetShowMapButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(overview->GetMapNote()->text(),
                              QStringLiteral("The map could not be loaded from the map service."), kWaitMs);
    QVERIFY(overview->GetMapNote()->isVisible());
    m_sim.Control("POST", QStringLiteral("/__sim/mapservice"), ParseJsonOk(R"({"script_http": null})"));
}

static int RunHomeModeMapXvfb(int argc, char **argv)
{
    const int scale = qMax(1, qEnvironmentVariableIntValue("QT_SCALE_FACTOR"));
    // The engine keeps its files under the home folder: a private one for this test.
    QTemporaryDir home;
    if (!home.isValid()) {
        return 1;
    }
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    // The engine's sandbox cannot run as root (a container's user); a user's run keeps it.
    WebEngineSandbox::DecideForProcess();
    XvfbDisplay display;
    if (!display.Start(QSize(1600, 1000) * scale)) {
        std::fprintf(stderr, "tst_HomeModeMapXvfb: Xvfb could not be started\n");
        return 1;
    }
    QApplication app(argc, argv);
    tst_HomeModeMapXvfb test;
    return QTest::qExec(&test, argc, argv);
}
VANTORY_TEST_MAIN(RunHomeModeMapXvfb)

#include "tst_HomeModeMapXvfb.moc"
