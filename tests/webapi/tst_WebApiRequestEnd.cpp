// How a request ends when its requester aborts it (or all requests) from inside its own
// callback: the request has ended with its callback, so it is removed once and never also
// reported as aborted.

#include <QSignalSpy>
#include <QtTest>

#include "WebApiSim.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/RawReplyCallbackAdapter.h"

using TestSupport::kWaitMs;

// Acts as both the test and the receiver of the replies, so the handlers can abort requests
// through the members that the running row has set.
class tst_WebApiRequestEnd : public QObject
{
    Q_OBJECT
public:
    // Reply handlers of the requests under test: count the call, then abort as the row asks.
    void JsonBack(bool, const Json::Value &, const Json::Value &, QSharedPointer<Destructible>)
    {
        ++m_callbacks;
        AbortFromCallback();
    }
    void RawBack(QByteArray, QNetworkReply::NetworkError, QList<QPair<QByteArray, QByteArray>>,
                 QSharedPointer<Destructible>)
    {
        ++m_callbacks;
        AbortFromCallback();
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void abortInsideCallback_data();
    void abortInsideCallback();

private:
    void AbortFromCallback();

    SimServer m_sim;
    int m_callbacks = 0;
    // Assigned when SendWebApi returns and read by the handler, so the test relies on the reply
    // arriving later, from the event loop.
    int m_reqId = 0;
    bool m_abortAll = false;
};

void tst_WebApiRequestEnd::initTestCase()
{
    // The simulated server has to be running before the sign-in that uses it.
    QVERIFY2(WebApiSim::Start(m_sim), qPrintable(m_sim.ErrorText()));
    WebApiSim::SignIn(m_sim, QStringLiteral("sid-request-end"));
}

void tst_WebApiRequestEnd::cleanupTestCase()
{
    WebApiSim::Stop(m_sim);
}

// Runs while the manager is still delivering the reply, which is the moment under test.
void tst_WebApiRequestEnd::AbortFromCallback()
{
    if (m_abortAll) {
        BorvWebApiMgr::GetInstance()->AbortAllWebReq();
    } else {
        AbortReq(m_reqId);
    }
}

void tst_WebApiRequestEnd::abortInsideCallback_data()
{
    QTest::addColumn<bool>("raw");
    QTest::addColumn<bool>("abortAll");
    QTest::newRow("JSON reply, aborts its own request") << false << false;
    QTest::newRow("JSON reply, aborts all requests") << false << true;
    QTest::newRow("raw reply, aborts its own request") << true << false;
    QTest::newRow("raw reply, aborts all requests") << true << true;
}

void tst_WebApiRequestEnd::abortInsideCallback()
{
    QFETCH(bool, raw);
    QFETCH(bool, abortAll);
    // The rows share one test object, so the counter has to start from zero in each.
    m_callbacks = 0;
    m_abortAll = abortAll;
    BorvWebApiMgr *mgr = BorvWebApiMgr::GetInstance();
    // Both spies are connected before sending, so no signal of this request can be missed.
    QSignalSpy aborted(mgr, &BorvWebApiMgr::SigReqAborted);
    QSignalSpy removed(mgr, &BorvWebApiMgr::SigReqRemoved);
    QSharedPointer<BorvWebApiCallback> callback;
    if (raw) {
        // Both adapters are held through the same base pointer, so the raw and the JSON rows share
        // one sending path.
        callback.reset(
            new RawReplyCallbackAdapter<tst_WebApiRequestEnd>(this, &tst_WebApiRequestEnd::RawBack));
    } else {
        callback.reset(
            new BorvWebApiCallbackAdapter<tst_WebApiRequestEnd>(this, &tst_WebApiRequestEnd::JsonBack));
    }
    m_reqId = SendWebApi(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), 1, 0,
                         Json::Value(Json::objectValue), callback);
    QVERIFY(m_reqId > 0);
    // Runs the event loop until the removal is seen or the time limit passes; the reply is handled
    // in here.
    QTRY_COMPARE_WITH_TIMEOUT(removed.count(), 1, kWaitMs);
    // One more pass lets events still queued come through, so a second removal or a late abort
    // signal would show up in the counts below.
    QCoreApplication::processEvents();
    QCOMPARE(m_callbacks, 1);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).toInt(), m_reqId);
    QCOMPARE(aborted.count(), 0);
    // The id must also be gone from the manager's list, not just have been reported as removed.
    QVERIFY(!mgr->GetReqIdList(false).contains(m_reqId));
}

// Unlike the crypto tests, this one needs an application object, since replies and the timed wait
// depend on an event loop.
QTEST_MAIN(tst_WebApiRequestEnd)
#include "tst_WebApiRequestEnd.moc"
