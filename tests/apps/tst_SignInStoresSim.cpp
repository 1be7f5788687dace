// The tests' sign-in helper against the simulator leaves the stores as the client's own sign-in
// does: the host's record in the server list takes the session's model, memory and volume size,
// so that what an app reads of the host (an analytics model, a wide recording limit) is the
// server's.
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvServerInfo.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"

class tst_SignInStoresSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void hostRecordFromTheSession_data();
    void hostRecordFromTheSession();

private:
    SimServer m_sim;
};

void tst_SignInStoresSim::initTestCase()
{
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

void tst_SignInStoresSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_SignInStoresSim::init()
{
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
}

void tst_SignInStoresSim::hostRecordFromTheSession_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("withStores");
    QTest::newRow("the fixture's analytics model") << QString() << false;
    QTest::newRow("the fixture's model, with the stores") << QString() << true;
    QTest::newRow("another model") << QStringLiteral("CRV-920") << false;
}

void tst_SignInStoresSim::hostRecordFromTheSession()
{
    QFETCH(QString, model);
    QFETCH(bool, withStores);
    if (!model.isEmpty()) {
        Json::Value body;
        body["model"] = model.toStdString();
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/stores/host"), body)["success"].asBool());
    }
    QVERIFY(withStores ? SimSignIn::SignInWithStores(m_sim) : SimSignIn::SignIn(m_sim));
    const BorvServerInfo &host = GlobalStore::GetServerList()->GetLocalhost();
    // data/stores.json's session: "CRV_MODEL_NAME", "RAM_SIZE", "SERVICE_VOL_SIZE".
    QCOMPARE(host.GetModel(), model.isEmpty() ? QStringLiteral("NV-DL8") : model);
    QCOMPARE(host.GetRamSize(), 8388608);
    QCOMPARE(host.GetVolSize(), 1862.5);
}

QTEST_MAIN(tst_SignInStoresSim)
#include "tst_SignInStoresSim.moc"
