// The application's end with a reply still queued for the GUI thread: Qt frees the queued events
// while it holds their list's lock, and the last reference to a load's callback holder may go
// with one of them. The process must end (a deletion posted from there waited for ever). Runs in
// a process of its own, which starts a second one that ends with such an event queued.

#include <QCoreApplication>
#include <QProcess>
#include <QSharedPointer>
#include <QtTest>

#include "webapi/BorvWebApiStore.h"
#include "webapi/Destructible.h"

namespace StoreCallbackExitFile {

const char kChild[] = "VANTORY_STORE_EXIT_CHILD";

}  // namespace StoreCallbackExitFile
using namespace StoreCallbackExitFile;

class tst_StoreCallbackExit : public QObject
{
    Q_OBJECT
private slots:
    void processEndsWithAHolderQueued();
    // The second process's part, run only by the test above.
    void holderQueuedAtTheEnd();
};

void tst_StoreCallbackExit::processEndsWithAHolderQueued()
{
    if (qEnvironmentVariableIsSet(kChild))
        QSKIP("the second process's own run");
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChild), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("holderQueuedAtTheEnd")});
    QVERIFY(child.waitForStarted());
    const bool ended = child.waitForFinished(30000);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    QVERIFY2(ended, "the process hung at its end");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
}

void tst_StoreCallbackExit::holderQueuedAtTheEnd()
{
    if (!qEnvironmentVariableIsSet(kChild))
        QSKIP("run by processEndsWithAHolderQueued in a process of its own");
    // The only reference to the holder travels in a call queued to this thread, which the
    // application's end frees unrun.
    QSharedPointer<Destructible> holder(new StoreCallbackHolder(new BorvWebApiStoreCallback));
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [holder] { Q_UNUSED(holder) }, Qt::QueuedConnection);
}

QTEST_GUILESS_MAIN(tst_StoreCallbackExit)
#include "tst_StoreCallbackExit.moc"
