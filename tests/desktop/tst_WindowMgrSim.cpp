// The window manager against the simulator: when the server's add-on states are reloaded, every
// open app whose add-on went off is closed, the others stay.

#include <QtTest>

#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"

namespace {
// Upper bound in milliseconds for one signal wait. The wait ends as soon as the signal arrives, so
// only a failing run takes the full time.
const int kWaitMs = 15000;
}  // namespace

// One simulator serves the whole run. Its sign-in reply supplies the session id that goes into the
// global store with the simulator's port, and control posts then change server state between two
// loads of the add-on states.
class TestWindowMgrSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
    }
    void cleanupTestCase()
    {
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }

    void disabledAddOnClosesItsApp()
    {
        SignIn(QStringLiteral("admin"));
        GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
        FakeMainDialog dialog({QRect(0, 0, 1000, 700)}, 30);
        dialog.show();
        dialog.SetUserSignIn(true);
        BorvScreenMaskMgr::CreateInstance();
        BorvAppFactory::Install();
        WindowMgr *windows = WindowMgr::GetInstance();
        windows->SlotActivatePendingApp();

        BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
        // The spy exists before the first load, so its signal cannot be missed. It also serves the
        // second load, because wait() counts only emissions that arrive while it is waiting.
        QSignalSpy loaded(apps, &BorvAppsStatus::SigLoadAppsStatusDone);
        QVERIFY(apps->LoadAppsStatus() > 0);
        QVERIFY(loaded.wait(kWaitMs));
        // QPointer turns null when the window is deleted, so the later lookups never receive a
        // dangling pointer.
        QPointer<BorvBaseWindow> archiving =
            windows->CreateApp(dialog.GetScreen(0), APP_ARCHIVING, 0, nullptr);
        QPointer<BorvBaseWindow> speaker =
            windows->CreateApp(dialog.GetScreen(0), APP_IP_SPEAKER, 0, nullptr);
        // Without this check, a window that never opened would later pass as one that was closed.
        QVERIFY(archiving && speaker);

        Control(QStringLiteral("/__sim/stores/apps"), R"({"appsStatus":{"Archiving":false}})");
        QVERIFY(apps->LoadAppsStatus() > 0);
        QVERIFY(loaded.wait(kWaitMs));
        QVERIFY(!windows->IsAppExist(qobject_cast<BorvAppWindow *>(archiving.data())));
        QVERIFY(windows->IsAppExist(qobject_cast<BorvAppWindow *>(speaker.data())));
        // A disabled add-on's app does not open again.
        QVERIFY(!windows->CreateApp(dialog.GetScreen(0), APP_ARCHIVING, 0, nullptr));

        // Teardown reverses the setup order, and the stack-allocated dialog outlives all three
        // steps.
        WindowMgr::FreeInstance();
        BorvAppFactory::Uninstall();
        BorvScreenMaskMgr::FreeInstance();
    }

private:
    Json::Value Control(const QString &path, const QByteArray &body)
    {
        int status = 0;
        QByteArray reply;
        Json::Value json;
        // The checks short-circuit: the body is parsed only after a completed call with status
        // 200. Any failure yields a null value.
        if (!m_sim.Call("POST", path, body, &status, &reply) || status != 200 ||
            VTRYJson::Parse(reply.toStdString(), json) != 0) {
            return Json::Value();
        }
        return json["data"];
    }
    void SignIn(const QString &account)
    {
        const Json::Value data = Control(QStringLiteral("/__sim/stores/signin"),
                                         QStringLiteral("{\"account\":\"%1\"}").arg(account).toUtf8());
        // If the control call failed, data is null, its "sid" reads as null too, and asString()
        // turns that into an empty session id.
        const QString sid = QString::fromStdString(data["sid"].asString());
        GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(), sid, false,
                                                        QString(), QString());
    }

    SimServer m_sim;
};

QTEST_MAIN(TestWindowMgrSim)
#include "tst_WindowMgrSim.moc"
