// fontconfig's warm-up: waiting before anything started it returns at once, and when several
// threads start it and wait for it at the same time, each returns once the one reading has ended,
// with the library mapped and its configuration read.
#include <QtTest>

#include <dlfcn.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/FontConfigWarmUp.h"

class TestFontConfigWarmUpConcurrency : public QObject
{
    Q_OBJECT
private slots:
    // Runs first: nothing in this program has started the warm-up yet.
    void waitBeforeStartReturns();
    void startersAndWaitersAllReturnOnceRead();
};

void TestFontConfigWarmUpConcurrency::waitBeforeStartReturns()
{
    FontConfigWarmUp::Wait();
    FontConfigWarmUp::Wait();
}

void TestFontConfigWarmUpConcurrency::startersAndWaitersAllReturnOnceRead()
{
    constexpr int kThreads = 8;
    std::atomic<int> returned{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&returned, i] {
            // Half of them only wait, so that some waiters may come before any start.
            if (i % 2 == 0) {
                FontConfigWarmUp::Start();
            }
            FontConfigWarmUp::Wait();
            ++returned;
        });
    }
    for (std::thread &thread : threads) {
        thread.join();
    }
    QCOMPARE(returned.load(), kThreads);

    FontConfigWarmUp::Wait();
    void *lib = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD);
    QVERIFY2(lib, "the warm-up did not map the library");
    using CurrentFn = void *(*)();
    auto current = reinterpret_cast<CurrentFn>(dlsym(lib, "FcConfigGetCurrent"));
    QVERIFY(current);
    QVERIFY(current());
    dlclose(lib);

    // A later start finds it done and starts nothing that a wait would wait for.
    FontConfigWarmUp::Start();
    FontConfigWarmUp::Wait();
}

QTEST_GUILESS_MAIN(TestFontConfigWarmUpConcurrency)
#include "tst_FontConfigWarmUpConcurrency.moc"
