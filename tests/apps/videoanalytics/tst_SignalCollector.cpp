// The signal collector: one SigAllFinished after the last watched signal whatever the order, a
// signal fired twice counting once, two signals of one sender both waited for, and a signal the
// sender lacks refused when added, so that nothing waits for it for ever.
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include "apps/videoanalytics/SignalCollector.h"
#include "tests/common/JournalCapture.h"

class Job : public QObject
{
    Q_OBJECT
signals:
    void SigLoadDone();
    void SigAcquireDone();
    void SigProgress(int percent);
};

class tst_SignalCollector : public QObject
{
    Q_OBJECT
private slots:
    void finishesAfterTheLastWhateverTheOrder_data();
    void finishesAfterTheLastWhateverTheOrder();
    void unknownSignalRefused_data();
    void unknownSignalRefused();
};

void tst_SignalCollector::finishesAfterTheLastWhateverTheOrder_data()
{
    // Each letter an emission: a and b the two loaders' SigLoadDone, c the reservation's
    // SigAcquireDone, p the reservation's SigProgress (not watched).
    QTest::addColumn<QString>("emissions");
    QTest::addColumn<int>("finishedAfter");
    QTest::newRow("in order") << "abc" << 3;
    QTest::newRow("reservation first") << "cab" << 3;
    QTest::newRow("a signal twice counts once") << "aacb" << 4;
    QTest::newRow("an unwatched signal does not count") << "apcpb" << 5;
    QTest::newRow("one still missing") << "aacc" << 0;
}

void tst_SignalCollector::finishesAfterTheLastWhateverTheOrder()
{
    QFETCH(QString, emissions);
    QFETCH(int, finishedAfter);
    Job loaderA, loaderB, reservation;
    QPointer<SignalCollector> collector = new SignalCollector;
    QVERIFY(collector->AddSignal(SIGNAL(SigLoadDone()), &loaderA));
    QVERIFY(collector->AddSignal(SIGNAL(SigLoadDone()), &loaderB));
    QVERIFY(collector->AddSignal(SIGNAL(SigAcquireDone()), &reservation));
    // Two signals of one sender are both waited for.
    QVERIFY(collector->AddSignal(SIGNAL(SigLoadDone()), &reservation));
    QCOMPARE(collector->PendingCount(), 4);
    QSignalSpy finished(collector.data(), &SignalCollector::SigAllFinished);
    emit reservation.SigLoadDone();
    int finishedAt = 0;
    for (int i = 0; i < emissions.size(); ++i) {
        switch (emissions.at(i).toLatin1()) {
        case 'a': emit loaderA.SigLoadDone(); break;
        case 'b': emit loaderB.SigLoadDone(); break;
        case 'c': emit reservation.SigAcquireDone(); break;
        default: emit reservation.SigProgress(50); break;
        }
        if (finished.count() == 1 && finishedAt == 0)
            finishedAt = i + 1;
    }
    QCOMPARE(finishedAt, finishedAfter);
    QCOMPARE(finished.count(), finishedAfter > 0 ? 1 : 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(collector.isNull(), finishedAfter > 0);
    delete collector.data();
}

void tst_SignalCollector::unknownSignalRefused_data()
{
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<bool>("known");
    QTest::newRow("known") << QByteArray(SIGNAL(SigLoadDone())) << true;
    QTest::newRow("blanks in the signature") << QByteArray("2SigProgress( int )") << true;
    QTest::newRow("no such signal") << QByteArray(SIGNAL(SigLoaded())) << false;
    QTest::newRow("a slot's code") << QByteArray(SLOT(SigLoadDone())) << false;
    QTest::newRow("arguments differ") << QByteArray(SIGNAL(SigProgress(QString))) << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void tst_SignalCollector::unknownSignalRefused()
{
    QFETCH(QByteArray, signal);
    QFETCH(bool, known);
    JournalCapture journal;
    Job job;
    SignalCollector collector;
    QCOMPARE(collector.AddSignal(signal.constData(), &job), known);
    QCOMPARE(collector.PendingCount(), known ? 1 : 0);
    QCOMPARE(journal.Contains(QStringLiteral("to wait for on [Job]")), !known);
}

QTEST_MAIN(tst_SignalCollector)

#include "tst_SignalCollector.moc"
