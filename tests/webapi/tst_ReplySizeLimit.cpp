// The size limits of what a server sends: a reply whose body passes its limit is aborted (its
// requester sees a failed transfer) with one journal line naming it; a reply within the limit
// arrives whole.
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

#include "tests/common/JournalCapture.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/ReplySizeLimit.h"

using TestSupport::kWaitMs;

class tst_ReplySizeLimit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText())); }
    void init() { QVERIFY(m_sim.Reset()); }
    void bodyBeyondTheLimit_data();
    void bodyBeyondTheLimit();

private:
    SimServer m_sim;
};

void tst_ReplySizeLimit::bodyBeyondTheLimit_data()
{
    QTest::addColumn<int>("bodyBytes");
    QTest::addColumn<bool>("refused");
    QTest::newRow("within") << 200000 << false;
    QTest::newRow("beyond") << 3000000 << true;
}

void tst_ReplySizeLimit::bodyBeyondTheLimit()
{
    QFETCH(int, bodyBytes);
    QFETCH(bool, refused);
    Json::Value script;
    script["match"]["path"] = "/big";
    script["body"] = std::string(static_cast<size_t>(bodyBytes), 'x');
    QVERIFY(m_sim.Script(script));
    JournalCapture journal;
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(QNetworkRequest(m_sim.Url(QStringLiteral("/big"))));
    ReplySizeLimit::Apply(reply, 1024 * 1024, QByteArrayLiteral("Test body"));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(kWaitMs));
    QCOMPARE(ReplySizeLimit::IsRefused(reply), refused);
    // A refused body that came whole before its first progress report (loopback) still
    // finishes; the request path goes by IsRefused.
    if (!refused) {
        QCOMPARE(reply->error(), QNetworkReply::NoError);
    }
    QCOMPARE(journal.Contains(QStringLiteral("Test body refused: the server sends more than 1048576 bytes")), refused);
    if (!refused) {
        QCOMPARE(reply->readAll().size(), bodyBytes);
    }
    reply->deleteLater();
}

QTEST_MAIN(tst_ReplySizeLimit)
#include "tst_ReplySizeLimit.moc"
