// Sample pool: eight buffers, a taker waits for a returned one, and callers that need two
// buffers at once never wait on each other.
#include <QtTest>
#include <thread>

#include "media/AudioPool.h"

class tst_AudioPoolConcurrency : public QObject
{
    Q_OBJECT
private slots:
    void eightBuffersOfFullSize();
    void ninthTakerGetsReturnedBuffer();
    void pairTakersNeverDeadlock();
};

void tst_AudioPoolConcurrency::eightBuffersOfFullSize()
{
    AudioPool pool;
    QCOMPARE(pool.GetSize(), 192000);
    QSet<unsigned char *> buffers;
    QVector<unsigned char **> handles;
    for (int i = 0; i < 8; ++i) {
        unsigned char **h = pool.GetMem();
        QVERIFY(h && *h);
        // Every byte of the 384000 is usable.
        (*h)[0] = 1;
        (*h)[383999] = 2;
        buffers.insert(*h);
        handles.append(h);
    }
    QCOMPARE(buffers.size(), 8);
    QCOMPARE(pool.FreeCount(), 0);
    for (unsigned char **h : handles)
        pool.ReleaseMem(h);
    QCOMPARE(pool.FreeCount(), 8);
}

void tst_AudioPoolConcurrency::ninthTakerGetsReturnedBuffer()
{
    AudioPool pool;
    QVector<unsigned char **> handles;
    for (int i = 0; i < 8; ++i)
        handles.append(pool.GetMem());
    unsigned char **ninth = nullptr;
    std::thread taker([&] { ninth = pool.GetMem(); });
    pool.ReleaseMem(handles[3]);
    taker.join();
    QCOMPARE(ninth, handles[3]);
    handles[3] = ninth;
    for (unsigned char **h : handles)
        pool.ReleaseMem(h);
}

void tst_AudioPoolConcurrency::pairTakersNeverDeadlock()
{
    // Eight resamplers each needing two buffers: taken one by one they could each hold one
    // and wait for ever; taken as a pair they all finish.
    AudioPool pool;
    std::vector<std::thread> threads;
    std::atomic<int> rounds{0};
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 300; ++i) {
                unsigned char **a = nullptr;
                unsigned char **b = nullptr;
                pool.GetMemPair(a, b);
                (*a)[0] = static_cast<unsigned char>(i);
                (*b)[0] = static_cast<unsigned char>(i);
                pool.ReleaseMem(a);
                pool.ReleaseMem(b);
                unsigned char **c = pool.GetMem();
                pool.ReleaseMem(c);
                ++rounds;
            }
        });
    }
    for (std::thread &t : threads)
        t.join();
    QCOMPARE(rounds.load(), 8 * 300);
    QCOMPARE(pool.FreeCount(), 8);
}

QTEST_GUILESS_MAIN(tst_AudioPoolConcurrency)
#include "tst_AudioPoolConcurrency.moc"
