// A text made on its first read: nothing is made until a holder reads it, and the one production
// serves every copy and every thread, however many read at once.
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

#include "core/DeferredText.h"

class TestDeferredTextConcurrency : public QObject
{
    Q_OBJECT
private slots:
    void madeOnceOnFirstRead_data();
    void madeOnceOnFirstRead();
    void knownTextIsMade();
};

void TestDeferredTextConcurrency::madeOnceOnFirstRead_data()
{
    QTest::addColumn<int>("threads");
    QTest::newRow("read by its own thread") << 0;
    QTest::newRow("copies read by one other thread") << 1;
    QTest::newRow("copies read by eight threads at once") << 8;
}

void TestDeferredTextConcurrency::madeOnceOnFirstRead()
{
    QFETCH(int, threads);
    std::atomic<int> made{0};
    std::atomic<bool> go{false};
    const DeferredText text = DeferredText::Later([&made, &go] {
        ++made;
        // Held until every reader has started, so that they meet the production under way.
        while (!go.load())
            std::this_thread::yield();
        return QStringLiteral("secret");
    });
    const DeferredText handedOn = text;
    QCOMPARE(made.load(), 0);
    QVERIFY(!text.IsMade());
    QVERIFY(!handedOn.IsMade());

    if (threads == 0) {
        go = true;
        QCOMPARE(handedOn.Get(), QStringLiteral("secret"));
    } else {
        std::vector<QString> read(static_cast<size_t>(threads));
        std::vector<std::thread> readers;
        std::atomic<int> started{0};
        for (int i = 0; i < threads; ++i) {
            readers.emplace_back([copy = handedOn, &read, &started, i] {
                ++started;
                read[static_cast<size_t>(i)] = copy.Get();
            });
        }
        while (started.load() < threads)
            std::this_thread::yield();
        go = true;
        for (std::thread &reader : readers)
            reader.join();
        for (const QString &one : read)
            QCOMPARE(one, QStringLiteral("secret"));
    }
    QCOMPARE(made.load(), 1);
    QVERIFY(text.IsMade());
    QCOMPARE(text.Get(), QStringLiteral("secret"));
    QCOMPARE(made.load(), 1);
}

void TestDeferredTextConcurrency::knownTextIsMade()
{
    QVERIFY(DeferredText().IsMade());
    QCOMPARE(DeferredText().Get(), QString());
    const DeferredText known(QStringLiteral("plain"));
    QVERIFY(known.IsMade());
    QCOMPARE(known.Get(), QStringLiteral("plain"));
}

QTEST_APPLESS_MAIN(TestDeferredTextConcurrency)
#include "tst_DeferredTextConcurrency.moc"
