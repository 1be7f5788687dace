// fontconfig's warm-up started from a static constructor: the reading's thread reads the
// configuration while the starter still holds the dynamic loader's lock (the program's
// constructors run so at its start, a module's while it is loaded), instead of waiting for the
// constructors to end. Here a module's constructor starts the reading and waits for it: if the
// reading's thread needed the lock, neither would ever go on.
#include <QtTest>

#include <dlfcn.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class TestFontConfigWarmUpLoaderLock : public QObject
{
    Q_OBJECT
private slots:
    void readingStartedByALoadingModuleEnds();
};

namespace {

struct Load
{
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    void *handle = nullptr;
    QByteArray error;
};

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

void TestFontConfigWarmUpLoaderLock::readingStartedByALoadingModuleEnds()
{
    QVERIFY(!ConfigurationRead());
    auto load = std::make_shared<Load>();
    // On a thread of its own, so that this one can give up on a load that never ends (the
    // thread is then left behind, stuck in the loader).
    std::thread([load] {
        void *handle = dlopen(VANTORY_WARMUP_MODULE, RTLD_NOW | RTLD_LOCAL);
        const char *error = handle ? nullptr : dlerror();
        std::lock_guard<std::mutex> guard(load->lock);
        load->handle = handle;
        load->error = error ? QByteArray(error) : QByteArray();
        load->done = true;
        load->ended.notify_all();
    }).detach();
    std::unique_lock<std::mutex> guard(load->lock);
    QVERIFY2(load->ended.wait_for(guard, std::chrono::seconds(60), [&load] { return load->done; }),
             "the module's load never ended: the reading waited for the loader's lock");
    QVERIFY2(load->handle, load->error.constData());
    QVERIFY(ConfigurationRead());
}

QTEST_GUILESS_MAIN(TestFontConfigWarmUpLoaderLock)
#include "tst_FontConfigWarmUpLoaderLock.moc"
