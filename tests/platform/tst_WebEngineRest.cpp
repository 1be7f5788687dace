// The web engine's pump rests once the last web view is gone and wakes with the next: a stand-in of
// the engine's scheduler (of its class name, found as the engine's is, by its first event) arms
// one timer for its next delayed task, as the engine's does, and counts the work it runs. At rest
// its armed timer is off the event loop, a firing of it runs nothing, work posted for at once still
// runs (and the timer it arms is held at its first firing), and nothing warns; the next view runs
// the work left for later and arms the timer again. A view made within the grace keeps it running.
#include <QAbstractEventDispatcher>
#include <QtTest>

#include "platform/WebEngineRest.h"

// Named as the engine's scheduler is, so that the rest finds it the same way.
class QWebEngineMessagePumpScheduler : public QObject
{
    Q_OBJECT
public:
    int work = 0;
    int timerId = 0;

    // The engine's rule: a delay below zero drops the timer; a delay shorter than the time left
    // (or no timer) arms it anew.
    void Arm(int ms)
    {
        if (ms < 0) {
            killTimer(timerId);
            timerId = 0;
        } else if (!timerId || ms < QAbstractEventDispatcher::instance()->remainingTime(timerId)) {
            killTimer(timerId);
            timerId = startTimer(ms);
        }
    }
    void PostWork() { QCoreApplication::postEvent(this, new QTimerEvent(0)); }
    // What the event loop sends when the armed timer runs out.
    void Fire(int id)
    {
        QTimerEvent event(id);
        QCoreApplication::sendEvent(this, &event);
    }
    int Registered() { return QAbstractEventDispatcher::instance()->registeredTimers(this).size(); }

protected:
    void timerEvent(QTimerEvent *) override
    {
        killTimer(timerId);
        timerId = 0;
        ++work;
        // The next delayed task is far off: only the test's own Fire makes the timer run out.
        Arm(600000);
    }
};

namespace {

QStringList g_warnings;

void Collect(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        g_warnings << text;
    }
}

}  // namespace

class TestWebEngineRest : public QObject
{
    Q_OBJECT

private slots:
    void restsAfterTheLastViewAndWakesWithTheNext()
    {
        WebEngineRest *rest = WebEngineRest::Instance();
        rest->SetGraceMs(0);
        QtMessageHandler previous = qInstallMessageHandler(Collect);
        QWebEngineMessagePumpScheduler scheduler;

        // The first view: the scheduler is found by the first event it gets.
        rest->ViewMade();
        scheduler.PostWork();
        QCoreApplication::sendPostedEvents(&scheduler);
        QCOMPARE(scheduler.work, 1);
        QCOMPARE(rest->Scheduler(), &scheduler);
        QCOMPARE(scheduler.Registered(), 1);

        // One of two views gone: the pump runs on.
        rest->ViewMade();
        rest->ViewGone();
        QCoreApplication::processEvents();
        QVERIFY(!rest->IsResting());
        QCOMPARE(scheduler.Registered(), 1);

        // The last gone: at rest the armed timer is off the loop and its firing runs nothing.
        rest->ViewGone();
        QTRY_VERIFY(rest->IsResting());
        QCOMPARE(scheduler.Registered(), 0);
        const int armed = scheduler.timerId;
        scheduler.Fire(armed);
        QCOMPARE(scheduler.work, 1);
        // A delayed task scheduled meanwhile arms nothing.
        scheduler.Arm(10);
        QCOMPARE(scheduler.Registered(), 0);

        // Work posted for at once still runs; the timer it arms is held at its first firing.
        scheduler.PostWork();
        QCoreApplication::sendPostedEvents(&scheduler);
        QCOMPARE(scheduler.work, 2);
        QCOMPARE(scheduler.Registered(), 1);
        scheduler.Fire(scheduler.timerId);
        QCOMPARE(scheduler.work, 2);
        QCOMPARE(scheduler.Registered(), 0);

        // The next view: the work left for later runs and the timer is armed again.
        rest->ViewMade();
        QVERIFY(!rest->IsResting());
        QCoreApplication::sendPostedEvents(&scheduler);
        QCOMPARE(scheduler.work, 3);
        QCOMPARE(scheduler.Registered(), 1);
        scheduler.Fire(scheduler.timerId);
        QCOMPARE(scheduler.work, 4);

        // A view made within the grace keeps the pump running.
        rest->SetGraceMs(600000);
        rest->ViewGone();
        rest->ViewMade();
        rest->SetGraceMs(0);
        QCoreApplication::processEvents();
        QVERIFY(!rest->IsResting());
        QCOMPARE(scheduler.Registered(), 1);
        rest->ViewGone();
        QTRY_VERIFY(rest->IsResting());

        qInstallMessageHandler(previous);
        QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));
        rest->SetGraceMs(WebEngineRest::kGraceMs);
    }
};

QTEST_GUILESS_MAIN(TestWebEngineRest)
#include "tst_WebEngineRest.moc"
