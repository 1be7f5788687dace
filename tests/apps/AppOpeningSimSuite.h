#pragma once
// What the tests that open the main menu's apps against the simulator share: the process-wide
// parts (a home of the test's own for the configuration and the settings, the kit, the web API,
// the stores and the task queue), the administrator signed in to the simulator's central host,
// a main dialog of one screen with the app factory installed; a window opened as the main menu
// opens it and closed again once the work it started has ended; and the end of the suite once no
// request is left in flight.
// Header-only; Start uses QVERIFY, so call it inside initTestCase and check
// QTest::currentTestFailed() afterwards.
//     initTestCase:    AppOpeningSimSuite::Start(m_sim, m_home, &m_dialog, QSize(1920, 1080));
//     cleanupTestCase: QVERIFY2(AppOpeningSimSuite::Stop(m_sim, &m_dialog), "requests still in flight ...");

#include <QCoreApplication>
#include <QPointer>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>
#include <QtTest>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "common/WebApiIdle.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBaseWindow.h"

namespace AppOpeningSimSuite {

// Starts the simulator and signs in; *dialog is the signed-in main dialog of one screen of the
// size, with every app registered. home holds the configuration and the settings.
inline void Start(SimServer &sim, const QTemporaryDir &home, FakeMainDialog **dialog, const QSize &screen)
{
    QVERIFY(home.isValid());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       home.filePath(QStringLiteral("settings")));
    QVERIFY(InitKitTestEnv());
    QVERIFY2(sim.Start(), qPrintable(sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    RecSimSession::SignIn(sim, "admin", true);
    if (QTest::currentTestFailed()) {
        return;
    }
    *dialog = new FakeMainDialog({QRect(QPoint(0, 0), screen)}, 30);
    (*dialog)->show();
    (*dialog)->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

// Ends what Start began; false when requests were still in flight at the end (they are awaited
// for the usual bound first).
inline bool Stop(SimServer &sim, FakeMainDialog **dialog)
{
    const bool idle = WebApiIdle::Wait();
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete *dialog;
    *dialog = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    return idle;
}

// The app's window on the dialog's first screen, made as the main menu makes it (not shown yet);
// null when the factory made none.
inline BorvBaseWindow *CreateApp(FakeMainDialog *dialog, int appType)
{
    return qobject_cast<BorvBaseWindow *>(
        WindowMgr::GetInstance()->CreateApp(dialog->GetScreen(0), BORV_APP(appType), 0, nullptr));
}

// Closes the window (when there is one) and waits until it is deleted and what it started has
// ended; false when either did not happen in time.
inline bool CloseApp(QPointer<BorvBaseWindow> &app)
{
    if (app) {
        app->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return QTest::qWaitFor([&app] { return app.isNull(); }, TestSupport::kWaitMs) && WebApiIdle::Wait();
}

}  // namespace AppOpeningSimSuite
