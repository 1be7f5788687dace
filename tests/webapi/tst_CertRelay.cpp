// The certificate relay: a changed certificate met by a request-path manager on any thread is
// heard once on the main thread; managers with a fixed certificate stay out of it.

#include <QThread>
#include <QtTest>

#include "webapi/BorvNetworkCertRelay.h"
#include "webapi/BorvNetworkMgr.h"

class TestCertRelay : public QObject
{
    Q_OBJECT
private slots:
    void changeOnAWorkerThreadReachesTheMainThread()
    {
        BorvNetworkCertRelay *relay = BorvNetworkMgr::CertRelay();
        QCOMPARE(relay->thread(), QCoreApplication::instance()->thread());
        QThread *heardOn = nullptr;
        int heard = 0;
        connect(relay, &BorvNetworkCertRelay::SigSslCertChanged, this, [&heardOn, &heard]() {
            heardOn = QThread::currentThread();
            ++heard;
        });
        QThread worker;
        QObject inWorker;
        inWorker.moveToThread(&worker);
        worker.start();
        BorvNetworkMgr *session = nullptr;
        BorvNetworkMgr *fixed = nullptr;
        QMetaObject::invokeMethod(
            &inWorker,
            [&session, &fixed]() {
                session = new BorvNetworkMgr(nullptr, false);
                fixed = new BorvNetworkMgr(nullptr, true);
                emit session->SigSslCertChanged();
                emit fixed->SigSslCertChanged();
            },
            Qt::BlockingQueuedConnection);
        QTRY_COMPARE(heard, 1);
        QCOMPARE(heardOn, QThread::currentThread());
        QCoreApplication::processEvents();
        QCOMPARE(heard, 1);  // the fixed manager was not relayed
        // Clearing reaches the manager in its own thread without trouble, and a manager gone
        // is simply no longer connected.
        emit relay->SigClearCert();
        QMetaObject::invokeMethod(
            &inWorker,
            [&session, &fixed]() {
                delete session;
                delete fixed;
            },
            Qt::BlockingQueuedConnection);
        emit relay->SigClearCert();
        QMetaObject::invokeMethod(
            &inWorker, [&inWorker]() { inWorker.moveToThread(qApp->thread()); },
            Qt::BlockingQueuedConnection);
        worker.quit();
        worker.wait();
    }
};

QTEST_MAIN(TestCertRelay)
#include "tst_CertRelay.moc"
