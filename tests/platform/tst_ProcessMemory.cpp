// The heap's memory given back (ProcessMemory::GiveBack): a request gives it back at once, and
// once more when the requests have been quiet for the settle time, what the deferred deletions
// of a burst of player stops free after the last stop; requests from a worker thread too. Work
// given to GiveBackThen comes after a round of its own, on the application's thread, and not at
// all once its context went. Threads started after Configure make no GLib main context, and a
// variable added to the environment afterwards leaves the array other threads may be reading whole.
// Small blocks freed after Configure are merged as they go, none left in glibc's fast bins for
// a later request to merge all at once. The heap grows in large steps while the program starts
// and in glibc's own small ones after it. The arenas are bounded by the processors (one each and
// the application thread's, never fewer than the least bound), and threads allocating at once
// after Configure get arenas of their own up to that bound.
#include <QtTest>

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThread>

#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ProcessMemory.h"

namespace {

constexpr int kSettleMs = 200;
// A coarse timer may fire up to a twentieth early.
constexpr int kSettledFromMs = kSettleMs - kSettleMs / 10;

// The times (ms on one clock) of the rounds run.
struct Rounds
{
    std::mutex lock;
    std::vector<qint64> at;
    QElapsedTimer clock;

    qint64 Last()
    {
        std::lock_guard<std::mutex> locker(lock);
        return at.empty() ? -1 : at.back();
    }
};

#if defined(__GLIBC__)
// The arenas the heap holds now, as glibc's report lists them.
int ArenaCount()
{
    char *text = nullptr;
    size_t size = 0;
    FILE *out = open_memstream(&text, &size);
    if (!out)
        return -1;
    malloc_info(0, out);
    std::fclose(out);
    int count = 0;
    for (const char *at = text; (at = std::strstr(at, "<heap nr=")) != nullptr; ++at)
        ++count;
    std::free(text);
    return count;
}
#endif

}  // namespace

class tst_ProcessMemory : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void settledRoundFollowsTheLastRequest_data();
    void settledRoundFollowsTheLastRequest();
    void workAfterARound_data();
    void workAfterARound();
    void threadsAfterConfigureMakeNoGlibContext();
    void variableAddedAfterConfigureLeavesTheEnvironmentInUseWhole();
    void smallBlocksFreedAfterConfigureWaitForNoMerge_data();
    void smallBlocksFreedAfterConfigureWaitForNoMerge();
    void heapGrowthStepEndsWithTheStartUp_data();
    void heapGrowthStepEndsWithTheStartUp();
    void arenasBoundedByTheProcessors_data();
    void arenasBoundedByTheProcessors();
    void threadsAllocatingAtOnceGetArenasUpToTheBound();

private:
    Rounds *m_rounds = nullptr;
};

void tst_ProcessMemory::init()
{
    m_rounds = new Rounds();
    m_rounds->clock.start();
    Rounds *rounds = m_rounds;
    ProcessMemory::SetTrimmer([rounds] {
        std::lock_guard<std::mutex> locker(rounds->lock);
        rounds->at.push_back(rounds->clock.elapsed());
    });
    ProcessMemory::SetSettleMs(kSettleMs);
}

void tst_ProcessMemory::cleanup()
{
    // Rounds still queued finish on the global pool before the record goes.
    QThreadPool::globalInstance()->waitForDone();
    ProcessMemory::SetTrimmer(nullptr);
    ProcessMemory::SetSettleMs(0);
    delete m_rounds;
    m_rounds = nullptr;
}

void tst_ProcessMemory::settledRoundFollowsTheLastRequest_data()
{
    QTest::addColumn<bool>("fromWorker");
    QTest::addColumn<int>("requests");
    QTest::newRow("one request") << false << 1;
    QTest::newRow("a burst longer than the settle time") << false << 6;
    QTest::newRow("a burst from a worker thread") << true << 6;
}

void tst_ProcessMemory::settledRoundFollowsTheLastRequest()
{
    QFETCH(bool, fromWorker);
    QFETCH(int, requests);
    // Requests every half settle time: each restarts the wait, so that the settled round comes
    // only after the last.
    qint64 lastRequest = -1;
    for (int i = 0; i < requests; ++i) {
        if (i > 0) {
            const qint64 next = lastRequest + kSettleMs / 2;
            QTRY_VERIFY(m_rounds->clock.elapsed() >= next);
        }
        lastRequest = m_rounds->clock.elapsed();
        if (fromWorker) {
            std::thread worker([] { ProcessMemory::GiveBack(); });
            worker.join();
        } else {
            ProcessMemory::GiveBack();
        }
        // The round at once.
        QTRY_VERIFY(m_rounds->Last() >= lastRequest);
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_rounds->Last() >= lastRequest + kSettledFromMs, 15000);
    std::lock_guard<std::mutex> locker(m_rounds->lock);
    // No round came a settle time after a request that was not the last (the round at once of
    // the last may come late on a loaded machine).
    for (qint64 at : m_rounds->at) {
        QVERIFY2(at < lastRequest + kSettleMs / 4 || at >= lastRequest + kSettledFromMs,
                 qPrintable(QString::number(at)));
    }
}

void tst_ProcessMemory::workAfterARound_data()
{
    QTest::addColumn<int>("calls");
    QTest::addColumn<bool>("contextGoes");
    QTest::newRow("one") << 1 << false;
    QTest::newRow("three at once") << 3 << false;
    QTest::newRow("the context goes first") << 1 << true;
}

void tst_ProcessMemory::workAfterARound()
{
    QFETCH(int, calls);
    QFETCH(bool, contextGoes);
    // Each call's work sees the rounds run so far: at least one per call made before it.
    std::atomic<int> trims{0};
    ProcessMemory::SetTrimmer([&trims] { ++trims; });
    auto context = std::make_unique<QObject>();
    QList<int> seen;
    QList<bool> onAppThread;
    for (int i = 0; i < calls; ++i) {
        ProcessMemory::GiveBackThen(context.get(), [&] {
            seen << trims.load();
            onAppThread << (QThread::currentThread() == QCoreApplication::instance()->thread());
        });
    }
    // Nothing runs within the call.
    QVERIFY(seen.isEmpty());
    if (contextGoes) {
        context.reset();
    }
    QTRY_COMPARE(trims.load() >= calls, true);
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    if (contextGoes) {
        QVERIFY(seen.isEmpty());
        return;
    }
    QTRY_COMPARE(seen.size(), calls);
    for (int i = 0; i < calls; ++i) {
        QVERIFY(seen[i] >= 1);
        QVERIFY(onAppThread[i]);
    }
}

void tst_ProcessMemory::threadsAfterConfigureMakeNoGlibContext()
{
    // The kind of event dispatcher a thread started now makes for itself.
    const auto startedThreadsDispatcher = [] {
        QThread thread;
        QString kind;
        QObject::connect(&thread, &QThread::started, [&kind] {
            kind = QString::fromLatin1(QAbstractEventDispatcher::instance()->metaObject()->className());
            QThread::currentThread()->quit();
        });
        thread.start();
        thread.wait();
        return kind;
    };
    const QString before = startedThreadsDispatcher();
    if (before != QLatin1String("QEventDispatcherGlib")) {
        QSKIP("threads here make no GLib main context anyway");
    }
    ProcessMemory::Configure();
    const QString after = startedThreadsDispatcher();
    QVERIFY2(!after.isEmpty() && after != before, qPrintable(after));
    // The application's own thread is left as it was.
    QCOMPARE(QString::fromLatin1(QAbstractEventDispatcher::instance()->metaObject()->className()), before);
}

void tst_ProcessMemory::variableAddedAfterConfigureLeavesTheEnvironmentInUseWhole()
{
    // Configure adds its variable anew here, as at the program's start.
    qunsetenv("QT_NO_THREADED_GLIB");
    ProcessMemory::Configure();
    QCOMPARE(qgetenv("QT_NO_THREADED_GLIB"), QByteArray("1"));
    // What a thread reading the environment now holds.
    char **const held = environ;
    std::vector<char *> entries;
    for (char **entry = held; *entry != nullptr; ++entry) {
        entries.push_back(*entry);
    }
    qputenv("VANTORY_ADDED_AFTER_CONFIGURE", "1");
    QCOMPARE(qgetenv("VANTORY_ADDED_AFTER_CONFIGURE"), QByteArray("1"));
    for (size_t i = 0; i < entries.size(); ++i) {
        QVERIFY2(held[i] == entries[i], qPrintable(QString::number(i)));
    }
    QVERIFY(held[entries.size()] == nullptr);
    QCOMPARE(qgetenv("QT_NO_THREADED_GLIB"), QByteArray("1"));
    qunsetenv("VANTORY_ADDED_AFTER_CONFIGURE");
}

void tst_ProcessMemory::smallBlocksFreedAfterConfigureWaitForNoMerge_data()
{
    QTest::addColumn<int>("bytes");
    QTest::newRow("a few words") << 16;
    QTest::newRow("a short text") << 64;
    QTest::newRow("glibc's largest fast-bin request") << 120;
}

void tst_ProcessMemory::smallBlocksFreedAfterConfigureWaitForNoMerge()
{
#if defined(__GLIBC__)
    QFETCH(int, bytes);
    ProcessMemory::Configure();
    // Many more than the thread's own cache keeps of one size, as rows taken apart free them.
    constexpr int kBlocks = 2000;
    const size_t before = mallinfo2().fsmblks;
    std::vector<volatile char *> blocks;
    blocks.reserve(kBlocks);
    for (int i = 0; i < kBlocks; ++i) {
        blocks.push_back(static_cast<volatile char *>(malloc(size_t(bytes))));
        blocks.back()[0] = char(i);
    }
    for (volatile char *block : blocks) {
        free(const_cast<char *>(block));
    }
    const size_t after = mallinfo2().fsmblks;
    QVERIFY2(after <= before,
             qPrintable(QStringLiteral("%1 bytes in fast bins, %2 before").arg(after).arg(before)));
#else
    QSKIP("glibc's allocator only");
#endif
}

void tst_ProcessMemory::heapGrowthStepEndsWithTheStartUp_data()
{
    QTest::addColumn<bool>("started");
    QTest::newRow("while starting") << false;
    QTest::newRow("after the start") << true;
}

void tst_ProcessMemory::heapGrowthStepEndsWithTheStartUp()
{
#if defined(__GLIBC__)
    QFETCH(bool, started);
    ProcessMemory::Configure();
    if (started)
        ProcessMemory::EndStartUp();
    // Blocks below the mapping size come from the main heap; the first that does not fit its
    // top makes it grow by the block and the pad.
    constexpr size_t kBlock = ProcessMemory::kMapFromBytes / 2;
    std::vector<void *> blocks;
    const auto cleanUp = qScopeGuard([&blocks] {
        for (void *block : blocks)
            free(block);
        ProcessMemory::EndStartUp();
    });
    const char *top = static_cast<const char *>(sbrk(0));
    long long grown = 0;
    for (int i = 0; i < 1000 && grown == 0; ++i) {
        blocks.push_back(malloc(kBlock));
        grown = static_cast<const char *>(sbrk(0)) - top;
    }
    QVERIFY(grown > 0);
    if (started)
        QVERIFY2(grown < ProcessMemory::kStartUpPadBytes, qPrintable(QString::number(grown)));
    else
        QVERIFY2(grown >= ProcessMemory::kStartUpPadBytes, qPrintable(QString::number(grown)));
#else
    QSKIP("glibc's allocator only");
#endif
}

void tst_ProcessMemory::arenasBoundedByTheProcessors_data()
{
    QTest::addColumn<int>("processors");
    QTest::addColumn<int>("arenas");
    QTest::newRow("one processor") << 1 << ProcessMemory::kMinArenas;
    QTest::newRow("one fewer than the least bound") << ProcessMemory::kMinArenas - 1 << ProcessMemory::kMinArenas;
    QTest::newRow("as many as the least bound") << ProcessMemory::kMinArenas << ProcessMemory::kMinArenas + 1;
    QTest::newRow("fifteen") << 15 << 16;
    QTest::newRow("sixty-four") << 64 << 65;
}

void tst_ProcessMemory::arenasBoundedByTheProcessors()
{
    QFETCH(int, processors);
    QFETCH(int, arenas);
    QCOMPARE(ProcessMemory::MaxArenas(processors), arenas);
}

void tst_ProcessMemory::threadsAllocatingAtOnceGetArenasUpToTheBound()
{
#if defined(__GLIBC__)
    ProcessMemory::Configure();
    const int bound = ProcessMemory::MaxArenas(QThread::idealThreadCount());
    // More threads than the bound, each holding a block while the others allocate theirs (a
    // thread that goes frees its arena for the next one to take).
    const int count = bound + 4;
    std::atomic<int> holding{0};
    std::atomic<bool> release{false};
    std::vector<std::thread> threads;
    threads.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&holding, &release] {
            volatile char *block = static_cast<volatile char *>(std::malloc(64));
            block[0] = 1;
            ++holding;
            while (!release.load())
                std::this_thread::yield();
            std::free(const_cast<char *>(block));
        });
    }
    while (holding.load() < count)
        std::this_thread::yield();
    const int arenas = ArenaCount();
    release = true;
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(arenas, bound);
#else
    QSKIP("glibc's allocator only");
#endif
}

QTEST_GUILESS_MAIN(tst_ProcessMemory)
#include "tst_ProcessMemory.moc"
