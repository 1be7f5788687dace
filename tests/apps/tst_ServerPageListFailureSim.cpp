// The server pages of the add wizards that pick a server of a central-management host (POS
// device, I/O module, IP speaker, camera import) when the host refuses its server list: the page
// unmasks, says "The operation failed." in the wizard's status line and opens no box; the local
// host's row stays to go on with. The camera import page, which loads its list once, asks again
// the next time it shows after a failure, and lists the recording servers once the host answers.
#include <QSignalSpy>
#include <QStandardItem>
#include <QtTest>

#include <json/json.h>

#include <functional>

#include "SimSignIn.h"
#include "apps/camera/importexport/ImportServerSelector.h"
#include "apps/camera/picker/ServerTable.h"
#include "apps/iomodule/IOModuleServerSelectPage.h"
#include "apps/ipspeaker/IpSpeakerServerSelectPage.h"
#include "apps/transactions/Wizard/ServerSelectPage.h"
#include "desktop/WindowMgr.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWizard.h"

namespace tst_ServerPageListFailureSim_ {

const int kWaitMs = 30000;

// A wizard frame that hosts the page under test and finishes nothing.
class PageHost : public BorvWizard
{
public:
    void DoFinish() override {}
};

struct Page
{
    BorvWizardPage *page = nullptr;
    ServerTable *table = nullptr;
};

Page MakePage(const QString &kind)
{
    if (kind == QLatin1String("transactions")) {
        auto *page = new ServerSelectPage(nullptr);
        return {page, page->GetTable()};
    }
    if (kind == QLatin1String("iomodule")) {
        auto *page = new IOModuleServerSelectPage;
        return {page, page->GetTable()};
    }
    if (kind == QLatin1String("ipspeaker")) {
        auto *page = new IpSpeakerServerSelectPage(nullptr);
        return {page, page->GetTable()};
    }
    auto *page = new ImportServerSelector(nullptr);
    return {page, page->GetServerTable()};
}

}  // namespace tst_ServerPageListFailureSim_

using namespace tst_ServerPageListFailureSim_;

class tst_ServerPageListFailureSim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void listRefused_data();
    void listRefused();
    void importAsksAgain();

private:
    bool StartSim();
    bool ServerList(const char *mode);

    SimServer m_sim;
    bool m_simStarted = false;
    FakeMainDialog *m_dialog = nullptr;
};

void tst_ServerPageListFailureSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    qRegisterMetaType<SERVER_TABLE_REFRESH_STATE>("SERVER_TABLE_REFRESH_STATE");
}

void tst_ServerPageListFailureSim::cleanupTestCase()
{
    if (m_simStarted) {
        WebSocketNotifier::GetInstance()->DeActivate();
        WindowMgr::FreeInstance();
        BorvScreenMaskMgr::FreeInstance();
        delete m_dialog;
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }
}

bool tst_ServerPageListFailureSim::StartSim()
{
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
    DropMsgBoxes();
    GlobalStore::Reset();
    return m_sim.Reset() && SimSignIn::SignInWithStores(m_sim);
}

// How the host answers its next server lists: "refuse" (error 117) or "ok".
bool tst_ServerPageListFailureSim::ServerList(const char *mode)
{
    Json::Value body(Json::objectValue);
    body["slaveds"] = mode;
    return m_sim.Control("POST", QStringLiteral("/__sim/cameraadd"), body)["success"].asBool();
}

void tst_ServerPageListFailureSim::listRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("POS device") << QStringLiteral("transactions");
    QTest::newRow("I/O module") << QStringLiteral("iomodule");
    QTest::newRow("IP speaker") << QStringLiteral("ipspeaker");
    QTest::newRow("camera import") << QStringLiteral("import");
}

void tst_ServerPageListFailureSim::listRefused()
{
    QFETCH(QString, kind);
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    QVERIFY(ServerList("refuse"));
    PageHost host;
    const Page page = MakePage(kind);
    host.SetPage(0, page.page);
    host.SetStartId(0);
    QSignalSpy refreshed(page.table, &ServerTable::SigRefresh);
    host.show();
    QTRY_COMPARE_WITH_TIMEOUT(refreshed.count(), 1, kWaitMs);
    QCOMPARE(refreshed.first().first().value<SERVER_TABLE_REFRESH_STATE>(), SERVER_TABLE_REFRESH_FAILED);
    QVERIFY(!host.IsMasking());
    QCOMPARE(WizardStatus(&host), BorvStatusWidget::StatusText(STATUS_WARN_OPERATION_FAILED));
    QCOMPARE(WizardStatus(&host), QStringLiteral("The operation failed."));
    QCoreApplication::processEvents();
    QCOMPARE(MsgBoxes().size(), 0);
    // The local host is left to go on with.
    QCOMPARE(page.table->rowCount(), 1);
    QCOMPARE(page.table->item(0, 0)->data(ServerTable::ROLE_CRV_ID).toInt(), 0);
    QVERIFY(page.table->item(0, 0)->isEnabled());
}

void tst_ServerPageListFailureSim::importAsksAgain()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    QVERIFY(ServerList("refuse"));
    PageHost host;
    auto *page = new ImportServerSelector(nullptr);
    host.SetPage(0, page);
    host.SetStartId(0);
    QSignalSpy refreshed(page->GetServerTable(), &ServerTable::SigRefresh);
    host.show();
    QTRY_COMPARE_WITH_TIMEOUT(refreshed.count(), 1, kWaitMs);
    QCOMPARE(page->GetServerTable()->rowCount(), 1);

    // Shown again (Back, then Next) once the host answers: the list is asked for and the
    // recording servers join the local host.
    QVERIFY(ServerList("ok"));
    page->InitializePage();
    QTRY_COMPARE_WITH_TIMEOUT(refreshed.count(), 2, kWaitMs);
    QCOMPARE(refreshed.last().first().value<SERVER_TABLE_REFRESH_STATE>(), SERVER_TABLE_REFRESH_OK);
    QVERIFY(page->GetServerTable()->rowCount() > 1);
    QVERIFY(!host.IsMasking());
    // Loaded now, it is not asked again.
    page->InitializePage();
    QCoreApplication::processEvents();
    QCOMPARE(refreshed.count(), 2);
    QCOMPARE(page->GetServerTable()->GetPendingReqId(), -1);
}

QTEST_MAIN(tst_ServerPageListFailureSim)
#include "tst_ServerPageListFailureSim.moc"
