// The personal options window as the taskbar's personal menu opens it, through the window
// manager, against the simulator: it opens where it was closed each time (not one cascade step
// further at every opening), and Escape closes it as its Close button does.
#include <QPointer>
#include <QtTest>

#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/options/OptionsWidget.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvGlobalInfo.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;

// Each test starts signed in against a freshly reset simulator: the managers that init creates are
// freed again in cleanup, while those of initTestCase serve the whole run. Open and Closed bracket
// the life of one window, and the tests hold it in a QPointer because closing is expected to
// destroy it.
class tst_OptionsWindowSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void reopensWhereItWas();
    void escapeCloses();

private:
    // The window the personal menu opens, shown and loaded.
    OptionsWidget *Open();
    void Closed(QPointer<OptionsWidget> &window);

    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
};

void tst_OptionsWindowSim::initTestCase()
{
    // A failed QVERIFY returns from this function at once, so nothing below runs without the test
    // environment or a started simulator.
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    UserSettingMgr::CreateInstance();
}

void tst_OptionsWindowSim::cleanupTestCase()
{
    UserSettingMgr::FreeInstance();
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_OptionsWindowSim::init()
{
    // Stores are emptied before the sign-in, which would otherwise add to what the previous test
    // left.
    GlobalStore::Reset();
    CMSInfo::GetInstance()->Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignInWithStores(m_sim, QStringLiteral("admin")));
    UserSettingMgr::GetInstance()->BlockUpdate(true);
    UserSettingMgr::GetInstance()->ResetVariable();
    // An empty settings object means that no window place from an earlier test can decide where
    // the window opens.
    UserSettingMgr::GetInstance()->SetUserSetting(Json::Value(Json::objectValue));
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

void tst_OptionsWindowSim::cleanup()
{
    // findChildren returns a list of its own, so closing a box does not disturb the loop. The
    // boxes go while the dialog that owns them still exists.
    for (BorvMsgWidget *box : m_dialog->findChildren<BorvMsgWidget *>()) {
        box->close();
    }
    // Objects given to deleteLater are destroyed here, before the managers they may still use are
    // freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

OptionsWidget *tst_OptionsWindowSim::Open()
{
    BorvBaseWindow *window =
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_PERSONAL_SETTINGS, 0, nullptr);
    auto *options = qobject_cast<OptionsWidget *>(window);
    // The cast gives null both for no window and for a window of another class.
    if (!options) {
        return nullptr;
    }
    options->Show(nullptr);
    if (!QTest::qWaitFor([options] { return options->IsActivated() && options->isVisible(); }, kWaitMs)) {
        return nullptr;
    }
    return options;
}

// The first pass destroys a window already due for deletion, the wait covers one that closes
// later, and the last pass destroys what was scheduled meanwhile. A failure here leaves just this
// helper, so callers check the pointer themselves.
void tst_OptionsWindowSim::Closed(QPointer<OptionsWidget> &window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY_WITH_TIMEOUT(!window || !window->isVisible(), kWaitMs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The window has no place of its own until the user moves it: it cascades once, and comes back
// there at each opening, also after being moved.
void tst_OptionsWindowSim::reopensWhereItWas()
{
    QPointer<OptionsWidget> first = Open();
    QVERIFY(first);
    // The position is copied now because the window is gone after Closed.
    const QPoint at = first->pos();
    first->SlotClose();
    Closed(first);
    QVERIFY(!first);
    for (int opening = 2; opening <= 3; ++opening) {
        QPointer<OptionsWidget> again = Open();
        QVERIFY(again);
        QCOMPARE(again->pos(), at);
        again->SlotClose();
        Closed(again);
    }
    // Moved by its header, it opens where the user left it.
    QPointer<OptionsWidget> moved = Open();
    QVERIFY(moved);
    moved->move(at + QPoint(37, 21));
    moved->SlotUpdateSizePos();
    moved->SlotClose();
    Closed(moved);
    QPointer<OptionsWidget> last = Open();
    QVERIFY(last);
    QCOMPARE(last->pos(), at + QPoint(37, 21));
    last->SlotClose();
    Closed(last);
}

void tst_OptionsWindowSim::escapeCloses()
{
    QPointer<OptionsWidget> window = Open();
    QVERIFY(window);
    window->activateWindow();
    // The key goes to the tab widget inside the window, so Escape must work while a child receives
    // the keys.
    QTest::keyClick(static_cast<QWidget *>(window->GetTabs()), Qt::Key_Escape);
    Closed(window);
    QVERIFY(!window);
}

QTEST_MAIN(tst_OptionsWindowSim)
#include "tst_OptionsWindowSim.moc"
