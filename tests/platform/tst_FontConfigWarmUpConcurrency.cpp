// fontconfig's warm-up: waiting before anything started it returns at once, and when several
// threads start it and wait for it at the same time, each returns once the one reading has ended,
// with the library mapped and its configuration read. Work handed to the reading runs once, on
// the reading's thread, after it; with no reading running nothing is taken.
#include <QtTest>

#include <dlfcn.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/FontConfigWarmUp.h"

class TestFontConfigWarmUpConcurrency : public QObject
{
    Q_OBJECT
private slots:
    // Runs first: nothing in this program has started the warm-up yet.
    void waitBeforeStartReturns();
    // Runs second: its start is the program's only one.
    void handedWorkRunsOnceAfterTheReading();
    void startersAndWaitersAllReturnOnceRead();
};

namespace {

// Whether fontconfig's configuration has been read in this process.
bool ConfigurationRead()
{
    void *lib = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!lib) {
        return false;
    }
    using CurrentFn = void *(*)();
    auto current = reinterpret_cast<CurrentFn>(dlsym(lib, "FcConfigGetCurrent"));
    const bool read = current && current();
    dlclose(lib);
    return read;
}

}  // namespace

void TestFontConfigWarmUpConcurrency::waitBeforeStartReturns()
{
    FontConfigWarmUp::Wait();
    FontConfigWarmUp::Wait();
    bool ran = false;
    QVERIFY(!FontConfigWarmUp::RunAfter([&ran] { ran = true; }));
    QVERIFY(!ran);
}

void TestFontConfigWarmUpConcurrency::handedWorkRunsOnceAfterTheReading()
{
    std::mutex lock;
    std::condition_variable done;
    int runs = 0;
    bool readBefore = false;
    std::thread::id where;
    FontConfigWarmUp::Start();
    // Taken unless the reading ended already (it takes milliseconds; this follows at once).
    const bool taken = FontConfigWarmUp::RunAfter([&] {
        const bool read = ConfigurationRead();
        std::lock_guard<std::mutex> guard(lock);
        readBefore = read;
        where = std::this_thread::get_id();
        ++runs;
        done.notify_all();
    });
    if (taken) {
        std::unique_lock<std::mutex> guard(lock);
        QVERIFY(done.wait_for(guard, std::chrono::seconds(30), [&runs] { return runs > 0; }));
        QVERIFY(readBefore);
        QVERIFY(where != std::this_thread::get_id());
    }
    FontConfigWarmUp::Wait();
    QVERIFY(ConfigurationRead());
    // Once the reading has ended nothing more is taken, and what was taken ran once.
    QVERIFY(!FontConfigWarmUp::RunAfter([&runs] { ++runs; }));
    std::lock_guard<std::mutex> guard(lock);
    QCOMPARE(runs, taken ? 1 : 0);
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
    QVERIFY2(ConfigurationRead(), "the warm-up did not map the library and read its configuration");

    // A later start finds it done and starts nothing that a wait would wait for.
    FontConfigWarmUp::Start();
    FontConfigWarmUp::Wait();
}

QTEST_GUILESS_MAIN(TestFontConfigWarmUpConcurrency)
#include "tst_FontConfigWarmUpConcurrency.moc"
